#pragma once
// The animal library's report presentation: holds the identity and the data
// of the report a screen shows, and lays report data into that screen's
// grids.  The Johne's test details of one animal have their own layout; the
// other report lists are laid plainly, one column per field, until their own
// layouts come.
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace forms {
class Form;
class FlexGrid;
} // namespace forms
namespace jet::ado { class Recordset; }
namespace chart { class MSChart; }
class clsAniSelectSQL;

// The events a report object raises to the screen that shows it while it lays
// out a report: append the total lines after the rows, take them off again.
// The screen hands its own callback object (derived from this one) to the
// report object.
class CReportsEvents : public vb::Object {
public:
    std::function<void()> AddTotals;
    std::function<void()> RemoveTotals;
    void RaiseAddTotals() { if (AddTotals) AddTotals(); }
    void RaiseRemoveTotals() { if (RemoveTotals) RemoveTotals(); }
};

class CReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CReports();
    ~CReports() override;

    // ---- The report's screen, written by the screen
    forms::Form* frmWorking = nullptr;         // the screen the object works for
    forms::FlexGrid* m_flexReport = nullptr;   // hierarchical grid (ADO data)
    forms::FlexGrid* m_msgReport = nullptr;    // plain grid (DAO data)
    // The screen's callback object (set only).
    void HelperClass(const std::shared_ptr<CReportsEvents>& helper) { m_helper = helper; }

    // ---- The report's identity, written by the screen
    QString m_strRpt;          // the bare report code
    QString m_strRptSuffix;    // what followed the bare code ("Z" of "HHAZ")
    QString m_strRptTitle;
    QString m_strLSType;       // livestock type letter ("B" cattle, "S" sheep)
    bool m_blnADOMode = false; // true: ADO data in m_flexReport, else DAO data in m_msgReport
    bool m_blnSetUpScreen = false;

    // ---- The report's data, written by the data builders
    jet::RecordsetPtr m_rsRptData, m_rsRptData2;
    std::shared_ptr<jet::ado::Recordset> m_rsADORptData, m_rsADORptData1, m_rsADORptData2, m_rsADORptData3;

    // ---- Written by the layouts
    // Column key ("LSIDNo", "LSID", "UseID" ...) to column index (from 0) of
    // the grid last laid out.  Looking a missing key up gives column 0 and
    // leaves the key in the map with an empty value.
    vb::DictionaryPtr m_dicDef;
    // Total lines, cells separated by tab characters.
    QString m_strTotalLine, m_strTotalLine2, m_strTotalLine3, m_strTotalLine4, m_strTotalLine5, m_strTotalLine6;

    // ---- Plain layouts
    // Lays m_rsRptData into m_msgReport: one heading row of field names, one
    // row per record, every field a column keyed by its name in m_dicDef.
    // Every row is marked 0 in the grid's row data.
    void FormatPlainGrid();
    // The same for m_rsADORptData into m_flexReport.
    void FormatPlainADOGrid();
    // Appends a total line (cells separated by tab characters) to the grid,
    // marked 1 in the row data, with "ALL" in the "LSID" column.
    void AppendTotalLine(forms::FlexGrid* grid, const QString& strLine);
    // Takes the total lines (rows marked 1) off the end of the grid.
    void RemoveTotalLines(forms::FlexGrid* grid);

    // ---- Fertility lists
    // Works out the date window of the fertility list named by m_strRpt and
    // has the fertility report data built into m_rsRptData.  With
    // blnExtraCriteriaChangeOnly only "FTVA" with open data is spared the build.
    void GetAnimalFertilityReportData(std::shared_ptr<clsAniSelectSQL>& clsAniSelect, bool& blnExtraCriteriaChangeOnly,
                                      const QString& stxtEvent1, const QString& stxtEvent2,
                                      const vb::Variant& dtmReportDate, bool bUseDates, const vb::Variant& dtmFromIn,
                                      const vb::Variant& dtmToIn, bool bUseDates1, const vb::Variant& dtmFromIn1,
                                      const vb::Variant& dtmToIn1, bool bUseDates2, const vb::Variant& dtmFromIn2,
                                      const vb::Variant& dtmToIn2, long lngTickCount1 = 0, long lngTickCount2 = 0);
    // Lays m_rsRptData into m_msgReport with the columns of the fertility list.
    void FormatFertilityGrid(bool bUseDates, bool bUseDates1, bool bUseDates2);
    // After the fertility list's rows were sorted: takes its total lines off
    // and appends them again, each marked 1, with "ALL" in the "LSID" column.
    void FormatFertilityGrid2(bool bUseDates, bool bUseDates1, bool bUseDates2);
    // Applies the fertility list's row formatting again with the text of the
    // screen's first event box.
    void FormatFertilityGrid3(const QString& stxtEvent1);
    // Lays the animals of the dictionary (animal number to what was found)
    // into m_msgReport.
    void FormatUnexpectedEventsAfterPDPlus(vb::DictionaryPtr& dicUnexpectedEvents);

    // ---- Vets' action list
    // Lays m_rsADORptData into m_flexReport (plainly until the list's own
    // layout comes); "No Vet Actions Required" when it holds no rows.
    void FormatVetsActionList(bool bShowMedicines, bool bShowFertility, long lSortColumn = -1);
    // Lays the list again after a sort by the column (nothing to do plainly).
    void FormatVetsActionList3(long lSortColumnIn, bool bRedraw = true);

    // ---- Johne's test details of one animal
    // Lays the Johne's test details of m_rsADORptData into m_flexReport: one
    // heading row, one line per test, every field a column.
    void FormatJohnesFullTestDetails(bool blnForAnimalRecord, const vb::Variant& dtmTestDate, bool blnRejects,
                                     bool blnByCurrentStatus, vb::DictionaryPtr& dicStatusColours,
                                     bool blnCurrentTest);
    // Lays the same details again (after the days/months switch).
    void FormatJohnesFullTestDetails2(bool blnRedraw);


    // ==== Charts: calving monitor, conception analysis, in-calf rates,
    // conception drill-down, fertility performance chart
    // ---- Calving monitor
    // Builds the calving monitor of the animals of the selection due to calve
    // from lDaysFrom days before the working date to lDaysTo days after it:
    // the calving list into m_rsRptData, the events behind the chart into
    // m_rsADORptData, the 18 months of the chart into vntRptData (month 1 to
    // 18 by item 1 to 5) and the months' dates into dtmGraphDates.  The
    // selection's SQL is stored as the query sAnimalQuery.
    void GetCalvingMonitorData(long lDaysFrom, long lDaysTo, std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                               const QString& sAnimalQuery, vb::Variant& vntRptData,
                               std::vector<vb::Date>& dtmGraphDates);
    // Lays out one view of the calving monitor: "DUEDETAIL" (the due list),
    // "CALVPATTERN" (the chart), "CALMDETAIL" (the monthly table) or
    // "CALMDRILLDOWN" (the events behind the chart point lngParameter2 of
    // series lngParameter1, -1 for every series, of kind strParameter1).  An
    // empty key takes the selected view tab; the view last laid out is laid
    // out again only when forced.
    void FormatCalvingMonitor(const vb::Variant& vntRptData, const std::vector<vb::Date>& dtmGraphDates,
                              long& lngParameter1, long& lngParameter2, QString& strParameter1,
                              const QString& strTabTypeIn = QString(), bool blnForce = false);

    // ---- Conception analysis ("FTCO")
    // Lays out one view of the conception analysis: "REPRO", "EFFICIENCY",
    // "PREGNANCY", "100D", "PERFORM" or "FTCODRILLDOWN"; other keys only set
    // the criteria controls.  strParameter1 and lngParameter2 name the chart
    // point of a drill-down, lngParameter1 the number of calvings; the "100D"
    // view replaces dicReportData1 with the lactations behind each month.
    void FormatConception(const QString& strParameter1, long lngParameter1, long lngParameter2,
                          vb::DictionaryPtr& dicReportData, vb::DictionaryPtr& dicReportData1,
                          vb::DictionaryPtr& dicReportData2, const QString& sServesType, const QString& sInCalfRate,
                          const QString& sHerdOrMonth, long& lMonthStart1, const QString& strTabTypeIn = QString(),
                          bool blnForce = false, bool blnFromValidate = false);
    // The value-axis top of the conception charts rounded to whole divisions:
    // a fraction goes up to the next whole number, 0 becomes 1, above 20 up
    // to a multiple of 5 (M / 5 divisions), else M divisions.
    static void RoundConceptionAxis(double& dblMax, long& lngDivisions);
    // The cow axis of the in-calf rate chart: 0 becomes 1, a fraction goes
    // up; above 100 up to a multiple of 20 with 20 divisions, above 20 up to
    // a multiple of 5 with M / 5 divisions, else M divisions.
    static void RoundCowAxis(double& dblMax, long& lngDivisions);

private:
    // The view keys last laid out by the calving monitor and the conception
    // analysis, and the criteria texts the conception analysis last used.
    QString m_strCurrentTabCalving, m_strCurrentTabConception;
    QString m_strLastCriteria1, m_strLastCriteria2, m_strLastCriteria3;
    void FormatCalvingDueList();
    void FormatCalvingPattern(const vb::Variant& vntRptData);
    void FormatCalvingMonthTable(const vb::Variant& vntRptData);
    void FormatCalvingDrillDown(long lngParameter1, long lngParameter2, const QString& strParameter1);
    void FormatConceptionRepro(vb::DictionaryPtr& dicReportData2);
    void FormatConceptionEfficiency();
    void FormatConceptionPregnancy(long lMonthStart1);
    void FormatConceptionInCalfRates(vb::DictionaryPtr& dicReportData1, const QString& sInCalfRate,
                                     const QString& sHerdOrMonth);
    void FormatConceptionDrillDown(const QString& strParameter1, long lngParameter2, vb::DictionaryPtr& dicReportData,
                                   vb::DictionaryPtr& dicReportData1, const QString& sServesType);
    void FormatConceptionPerformance(long lngParameter1);
    // The chart layouts' side of the screen's callbacks, the chart
    // enumerations by name and the sorting of the plain grid's wrapper.
    enum class ChartEnum { ChartType, AxisOrientation, LegendLocation, LabelLocation, SeriesType, AxisID,
                           AxisScaleType, MousePointer, FillStyle, FrameStyle, PenType, SeriesMarkerStyle };
    void chRefreshEnums(std::initializer_list<ChartEnum> kinds);
    std::int32_t chEnum(ChartEnum kind, const QString& name);
    void chLockWindow();
    void chUnLockWindow();
    void chResetChart();
    void chGenGraph();
    void chScrubGraph(short flag);
    void chFertilityEfficiencyGraph(vb::Date dtmReportDate, std::shared_ptr<jet::ado::Recordset>& rs,
                                    chart::MSChart* chart, bool blnWide, bool blnLimited);
    void chCalvedDueGraph(chart::MSChart* chart, const vb::Variant& vntDetail);
    void chAddTotals();
    void chSortLinks(const QString& strLinks);
    void chSetFixedSortColumns(long lngSortCol, long lngNumSubCols);
    void chSortColumn(const QString& strSort);
    void chSortColumnAlreadySorted(const QString& strSort);
    void chClearSortColArrow(long lngCol);
    void chAllowSort(bool blnAllow);
    void chSortRow(long lngRow);

public:
    // ==== end of the charts

private:
    std::shared_ptr<CReportsEvents> m_helper;
    bool m_blnForAnimalRecord = false;
    vb::DictionaryPtr m_dicColours;
};
