#pragma once
// The report screen's callback object: handed to the screen's report object,
// which raises its events while it lays a report out.  The screen handles the
// total rows; this object draws the report charts on the screen's chart
// controls from the report object's chart settings, resets and tidies them,
// fills the chart enumerations, hands out the screen's grid wrappers, locks
// the window's painting, and turns clicks on chart points into the
// "&Details" drill-down tab of the calving monitor and the conception
// analysis.
#include "libs/animals/reports/CReports.h"

#include <memory>

class clsAniSelectSQL;
class frmGenericAniReport;
class ulvGrid;
class ulvHGrid;

class GenericAnimalReportsHelper : public CReportsEvents {
public:
    GenericAnimalReportsHelper();
    ~GenericAnimalReportsHelper() override;

    // The screen whose charts, grids and window this object works on; also
    // takes the clicks on its report chart.
    void Attach(frmGenericAniReport* form);

    // ---- The chart enumerations (upper-case name to the chart control's value)
    void Helper_InitChartType(vb::DictionaryPtr& d) override;
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override;
    void Helper_InitLegendLocation(vb::DictionaryPtr& d) override;
    void Helper_InitLabelLocation(vb::DictionaryPtr& d) override;
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override;
    void Helper_InitAxisID(vb::DictionaryPtr& d) override;
    void Helper_InitAxisScaleType(vb::DictionaryPtr& d) override;
    void Helper_InitChartMousePointer(vb::DictionaryPtr& d) override;
    void Helper_InitFillStyle(vb::DictionaryPtr& d) override;
    void Helper_InitFrameStyle(vb::DictionaryPtr& d) override;
    void Helper_InitPenType(vb::DictionaryPtr& d) override;
    void Helper_InitSeriesMarkerStyle(vb::DictionaryPtr& d) override;

    // ---- Painting of the window
    void Helper_LockWindow() override;
    void Helper_UnLockWindow() override;

    // ---- The report charts
    // The charts of the report code back to blank, as wide as the report
    // frame less 240 twips, shown, hidden and sized for its views.
    void Helper_ResetChart() override;
    // Zero cells of line and XY series become blank, blank cells of other
    // series 0 (series named in the last settings' "CHARTNOSCRUBSERIES" are
    // left alone): 0 both charts, 1 graReport, 2 graReport1.
    void Helper_ScrubGraph(std::int16_t intFlag) override;
    // Sets the chart named by "CHART" (graReport when none) up from every
    // key of the chart settings.
    void Helper_GenGraph(vb::DictionaryPtr& dic) override;
    // The calving monitor's 18 months of cows and heifers calved and due.
    void Helper_SetCowsHeifersCalvedDueGraph(chart::MSChart* graChart, vb::Variant& vntGraphDetail) override;
    // The efficiency graph: cows eligible, served and found pregnant in each
    // of the 19 three-week periods before the report date, oldest first.
    void Helper_GenerateFertilityEfficiencyGraph(vb::Date dtmReportDate,
                                                 std::shared_ptr<jet::ado::Recordset>& rsFertility,
                                                 chart::MSChart*& graChart, bool blnWideScaling,
                                                 bool blnLimitedSpace) override;

    // The resizing rules of the mastitis analysis's two charts side by side.
    void Helper_SetResizerControlProperties() override;
    // ---- Raised by reports of other areas
    // The text of a node of an XML file.
    void Helper_GetNodeText(const QString& strFileName, const QString& strFilePath, const QString& strNode,
                            const QString& strAttribute, vb::Variant& vntResult) override;
    // The diary's group treatments for "NOAHH" into the program's schedule.
    void Helper_LoadNOAHReminders(long& lngNOAHRemindersGroup) override;

    // ---- The screen's grid wrappers ("ulvmsgReport", "ulvflexReport")
    CReportsGridWrapper* Helper_GridWrapper(const QString& strName) override;

    // ---- The screen's side of the chart views
    // The lists behind the views' choices of a report set up afresh
    // (blnNewReport; its views have no data yet), after its tabs are built.
    void PrepareViewLists(bool blnNewReport);
    // Lays out the view of the selected tab of the calving monitor or the
    // conception analysis from the data already built (False for other
    // codes, or before the report's data exist).
    bool FormatSelectedView(bool blnForce);
    // Builds the conception analysis's data for the animals of the
    // selection (its base query made here, with the animal details the
    // analysis lists) by the criteria of the screen, and lays out its
    // selected view.
    void RunConception(clsAniSelectSQL& clsAniSelect);
    // A click on point lngPoint of series lngSeries of the report chart: the
    // drill-down list behind it on the "&Details" tab, or nothing where the
    // chart or the series has none.  intFlags: the chart's modifier flags
    // (1: every series of the point, where the view offers that).
    void ChartPointClicked(long lngSeries, long lngPoint, int intFlags = 0);
    // The same for a point of either chart, as a double-click on it.
    void PointChosen(bool blnSecondChart, long lngSeries, long lngPoint, int intFlags = 0);
    // The drill-down code of a conception chart's series on a view (empty
    // when the series opens nothing).
    static QString ConceptionDrillCode(const QString& strView, long lngSeries);
    // The conception analysis's calvings count.
    std::int32_t m_lngCalvings = 0;
    bool m_blnConceptionData = false;
    // The calving monitor's data were built by a run.
    bool m_blnCalvingData = false;
    // The herd health analysis's data were built by a run, and its
    // treatments fetched for that run.
    bool m_blnHerdHealthData = false;
    bool m_blnHerdHealthTreatments = false;
    // Lays out the herd health analysis's view of that key from the data of
    // the last run (an event list fetches the treatments first when "Report
    // Treatments" was ticked after the run).
    void FormatHerdHealthView(const QString& strKey, bool blnForce, bool blnFromValidate = false);
    // The drill-down code and numbers of a click on point lngPoint of series
    // lngSeries of a herd health chart view; False where the view has none.
    static bool HerdHealthDrillDown(const QString& strView, long lngSeries, long lngPoint, long lngMonthLayout,
                                    long lMonthStart1, long lMonthStart2, const vb::DictionaryPtr& dicDrillDown,
                                    QString& strKind, long& lngPeriod, QString& strLabel);
    QString m_strConceptionView;   // the chart view a drill-down was opened from
    // Lays out the conception analysis's view of that key from the data.
    void FormatConceptionView(const QString& strKey, bool blnForce, bool blnFromValidate = false);

    // ---- The herd mastitis analysis ("HPMA") and the mastitis contribution ("MACON")
    // Their data are the screen's: the eight tables of the analysis in
    // m_varAnalysisCells .. m_varAnalysisCells8 (the report object's
    // vntRptData .. vntRptData8), the contribution's month table in
    // m_varAnalysisCells, the animals in m_dicReportData, the case lines in
    // the report object; the chosen point in m_strDrillDownKind,
    // m_lngParameter1 and m_lngDrillDownPeriod.
    bool m_blnMastitisData = false;          // the data of a run are there
    bool m_blnMastitisNoRecordings = false;  // the analysis found no recordings
    // After a run: the data are kept, and the selected tab is drawn (the
    // report's first view when the criteria are shown).
    void ShowMastitisData();
    // Lays out the tab of that key (empty: the selected tab) from the data.
    void FormatMastitisView(const QString& strKey, bool blnForce);
    // The drill-down selection of a click on a mastitis chart: strView the
    // tab, blnSecondChart the click was on graReport1; False where the point
    // opens nothing.
    static bool MastitisDrillDown(const QString& strCode, const QString& strView, bool blnSecondChart,
                                  long lngSeries, long lngPoint, int intFlags, QString& strKind,
                                  long& lngSeriesOut, long& lngPointOut);
    // Back from a mastitis drill-down to the tab it was opened from; False
    // when it went back (the screen stays open), True when there was none.
    bool ReturnFromDrillDown();
    // Ages switched between days and months.
    void DaysViewChanged();

    // ---- The cell-count analysis ("HPSCC"): the five month tables of the
    // last run in m_varAnalysisCells .. m_varAnalysisCells5 (lactation new
    // infection, high cell count, fresh calver, dry-period new infection,
    // dry-period cure), the animals behind the points in the report object's
    // m_rsADORptData and the screen's m_dicReportData.
    bool m_blnSCCData = false;   // the data of a run are there
    // Lays out the view of the tab key (empty: the selected tab): the five
    // charts, "SCCDETAIL" the tables, "SCCDRILLDOWN" the animals behind the
    // chosen point.  The view drawn last is drawn again only when forced.
    void FormatSCCView(const QString& strKey, bool blnForce);
    // The drill-down code of a series of a cell-count chart view (empty when
    // the series opens nothing).
    static QString SCCDrillCode(const QString& strView, long lngSeries);
    // Back from the cell-count drill-down to its chart; False when it went
    // back, True when there was none.
    bool ReturnFromSCCDrillDown();

private:
    const vb::Variant& SCCTable(int table) const;
    static int SCCFirstShownRow(const vb::Variant& table);
    void FormatSCCChart(const QString& strKey);
    void FormatSCCDetail();
    void FormatSCCDrillDown();
    void SCCPointClicked(long lngSeries, long lngPoint);
    QString m_strSCCTab, m_strSCCReturnTab, m_strSCCTotalLine;

    frmGenericAniReport* m_form = nullptr;
    std::unique_ptr<CReportsGridWrapperOf<ulvGrid>> m_msgWrapper;
    std::unique_ptr<CReportsGridWrapperOf<ulvHGrid>> m_flexWrapper;
    QString m_strNoScrubSeries;
    void OpenDrillDownTab(const QString& strKey);
    void MastitisPointClicked(bool blnSecondChart, long lngSeries, long lngPoint, int intFlags);
    QString m_strMastitisReturnTab, m_strMastitisTotalLine;
};
