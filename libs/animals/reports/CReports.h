#pragma once
// The animal library's report presentation: holds the identity and the data
// of the report a screen shows, and lays report data into that screen's
// grids.  The Johne's test details of one animal have their own layout; the
// other report lists are laid plainly, one column per field, until their own
// layouts come.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/HerdHealthData.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace forms {
class Control;
class Form;
class FlexGrid;
} // namespace forms
namespace chart { class MSChart; }
namespace jet::ado { class Recordset; }
class clsAniSelectSQL;

// The sort and highlight settings of one of the screen's grid wrappers
// ("ulvmsgReport", "ulvflexReport") as the report object sets them.  Every
// member does nothing here; the screen hands out a wrapper that acts.
class CReportsGridWrapper {
public:
    virtual ~CReportsGridWrapper() = default;
    virtual void SortLinks(const QString&) {}
    virtual void SetFixedSortColumns(long /*lngSortColIn*/, long /*lngNumSubColsIn*/) {}
    virtual void SortColumn(const QString&) {}
    virtual void SortColumn_DataAlreadySorted(const QString&) {}
    virtual void ClearSortColArrow(long) {}
    virtual void AllowSort(bool) {}
    virtual void SortRow(long) {}
    virtual void NoHighlight(bool) {}
    virtual void ResetStoredState() {}
    // Rows take the colour held in their cell of the colour column as back colour.
    virtual void ColouredLines(bool) {}
    virtual void LineColourCol(long) {}
    // The sort the wrapper remembers (empty: none) and putting it back.
    virtual QString StoredSortColumn() const { return {}; }
    virtual bool SetToStoredState(bool /*blnFindOnly*/, bool /*blnDefaultLastRow*/) { return false; }
    // The sort-link partner of a column (the column itself when it has none)
    // and the direction of the coming sort.
    virtual long GetSortLinkCol(long lngSortColIn) const { return lngSortColIn; }
    virtual bool SortDirectionAscending() const { return true; }
    // Taggable rows: the column of the tag picture and of the tag text.
    virtual void TagGrid(bool) {}
    virtual void TagCol(long) {}
    virtual void TagTextCol(long) {}
    // The health and feed lists: the columns sorted by the wrapper's own
    // comparison, their tie-breaking columns, and the sort arrow moved to
    // another column without sorting.
    virtual void SortSpecial(const QString&) {}
    virtual void SortSpecialSubCol(const QString&) {}
    virtual void SwapSortColumn(long) {}
};

// The same for any wrapper class with those members (the screen's grid
// wrappers): forwards each call.
template <class W>
class CReportsGridWrapperOf : public CReportsGridWrapper {
public:
    explicit CReportsGridWrapperOf(W* w = nullptr) : m_w(w) {}
    void wrap(W* w) { m_w = w; }
    void SortLinks(const QString& s) override { if (m_w) m_w->SortLinks(s); }
    void SetFixedSortColumns(long c, long n) override { if (m_w) m_w->SetFixedSortColumns(c, n); }
    void SortColumn(const QString& s) override { if (m_w) m_w->SortColumn(s); }
    void SortColumn_DataAlreadySorted(const QString& s) override { if (m_w) m_w->SortColumn_DataAlreadySorted(s); }
    void ClearSortColArrow(long c) override { if (m_w) m_w->ClearSortColArrow(c); }
    void AllowSort(bool on) override { if (m_w) m_w->AllowSort(on); }
    void SortRow(long r) override { if (m_w) m_w->SortRow(r); }
    void NoHighlight(bool on) override { if (m_w) m_w->NoHighlight(on); }
    void ResetStoredState() override { if (m_w) m_w->ResetStoredState(); }
    void ColouredLines(bool on) override
    {
        if constexpr (requires(W& w) { w.ColouredLines(true); }) {
            if (m_w) m_w->ColouredLines(on);
        }
    }
    void LineColourCol(long c) override
    {
        if constexpr (requires(W& w) { w.LineColourCol(1L); }) {
            if (m_w) m_w->LineColourCol(c);
        }
    }
    QString StoredSortColumn() const override
    {
        if constexpr (requires(const W& w) { w.StoredSortColumn(); }) {
            if (m_w) return m_w->StoredSortColumn();
        }
        return {};
    }
    bool SetToStoredState(bool blnFindOnly, bool blnDefaultLastRow) override
    {
        if constexpr (requires(W& w) { w.SetToStoredState(true, true); }) {
            if (m_w) return m_w->SetToStoredState(blnFindOnly, blnDefaultLastRow);
        }
        return false;
    }
    long GetSortLinkCol(long c) const override
    {
        if constexpr (requires(const W& w) { w.GetSortLinkCol(1L); }) {
            if (m_w) return m_w->GetSortLinkCol(c);
        }
        return c;
    }
    bool SortDirectionAscending() const override
    {
        if constexpr (requires(const W& w) { w.SortDirectionAscending(); }) {
            if (m_w) return m_w->SortDirectionAscending();
        }
        return true;
    }
    void TagGrid(bool on) override
    {
        if constexpr (requires(W& w) { w.TagGrid(true); }) {
            if (m_w) m_w->TagGrid(on);
        }
    }
    void TagCol(long c) override
    {
        if constexpr (requires(W& w) { w.TagCol(1L); }) {
            if (m_w) m_w->TagCol(c);
        }
    }
    void TagTextCol(long c) override
    {
        if constexpr (requires(W& w) { w.TagTextCol(1L); }) {
            if (m_w) m_w->TagTextCol(c);
        }
    }
    void SortSpecial(const QString& s) override
    {
        if constexpr (requires(W& w) { w.SortSpecial(s); }) {
            if (m_w) m_w->SortSpecial(s);
        }
    }
    void SortSpecialSubCol(const QString& s) override
    {
        if constexpr (requires(W& w) { w.SortSpecialSubCol(s); }) {
            if (m_w) m_w->SortSpecialSubCol(s);
        }
    }
    void SwapSortColumn(long c) override
    {
        if constexpr (requires(W& w) { w.SwapSortColumn(1L); }) {
            if (m_w) m_w->SwapSortColumn(c);
        }
    }

private:
    W* m_w;
};

// The events a report object raises to the screen that shows it while it lays
// out a report.  The report object calls the Helper_ members; each raises the
// event of the same name without "Helper_" (the screen sets the handlers it
// needs, an unset one does nothing).  The screen's callback object derives
// from this one and may instead override the Helper_ members themselves.
class CReportsEvents : public vb::Object {
public:
    // ---- Total rows under the report's rows
    std::function<void()> AddTotals;
    std::function<void()> RemoveTotals;
    // ---- Painting of the screen's window stopped and allowed again
    std::function<void()> LockWindow;
    std::function<void()> UnLockWindow;
    // ---- The report charts
    std::function<void()> ResetChart;
    std::function<void(std::int16_t intFlag)> ScrubGraph;
    std::function<void(vb::DictionaryPtr& dicChartSettings)> GenGraph;
    std::function<void(chart::MSChart* graChart, vb::Variant& vntGraphDetail)> SetCowsHeifersCalvedDueGraph;
    std::function<void(vb::Date dtmReportDate, std::shared_ptr<jet::ado::Recordset>& rsFertility,
                       chart::MSChart*& graChart, bool blnWideScaling, bool blnLimitedSpace)>
        GenerateFertilityEfficiencyGraph;
    std::function<void(vb::Variant& vntArg1, vb::Variant& vntArg2, vb::Variant& vntArg3)>
        GenerateHerdYieldSummaryGraph;
    // A click on a point of a report chart (series and point number, from 1).
    std::function<void(long lngSeries, long lngPoint)> ChartPointSelected;
    // ---- The chart control's enumerations: upper-case name to value
    std::function<void(vb::DictionaryPtr&)> InitChartType, InitAxisOrientation, InitLegendLocation,
        InitLabelLocation, InitSeriesType, InitAxisID, InitAxisScaleType, InitChartMousePointer, InitFillStyle,
        InitFrameStyle, InitPenType, InitSeriesMarkerStyle;
    // ---- Raised by reports of other areas
    std::function<void(const QString& strFileName, const QString& strFilePath, const QString& strNode,
                       const QString& strAttribute, vb::Variant& vntResult)>
        GetNodeText;
    std::function<void(long& lngCount)> LoadNOAHReminders;
    std::function<void()> SetResizerControlProperties;

    virtual void Helper_AddTotals() { if (AddTotals) AddTotals(); }
    virtual void Helper_RemoveTotals() { if (RemoveTotals) RemoveTotals(); }
    virtual void Helper_LockWindow() { if (LockWindow) LockWindow(); }
    virtual void Helper_UnLockWindow() { if (UnLockWindow) UnLockWindow(); }
    virtual void Helper_ResetChart() { if (ResetChart) ResetChart(); }
    virtual void Helper_ScrubGraph(std::int16_t intFlag) { if (ScrubGraph) ScrubGraph(intFlag); }
    virtual void Helper_GenGraph(vb::DictionaryPtr& dic) { if (GenGraph) GenGraph(dic); }
    virtual void Helper_SetCowsHeifersCalvedDueGraph(chart::MSChart* graChart, vb::Variant& vntGraphDetail)
    {
        if (SetCowsHeifersCalvedDueGraph) SetCowsHeifersCalvedDueGraph(graChart, vntGraphDetail);
    }
    virtual void Helper_GenerateFertilityEfficiencyGraph(vb::Date dtmReportDate,
                                                         std::shared_ptr<jet::ado::Recordset>& rsFertility,
                                                         chart::MSChart*& graChart, bool blnWideScaling,
                                                         bool blnLimitedSpace)
    {
        if (GenerateFertilityEfficiencyGraph)
            GenerateFertilityEfficiencyGraph(dtmReportDate, rsFertility, graChart, blnWideScaling, blnLimitedSpace);
    }
    virtual void Helper_GenerateHerdYieldSummaryGraph(vb::Variant& a1, vb::Variant& a2, vb::Variant& a3)
    {
        if (GenerateHerdYieldSummaryGraph) GenerateHerdYieldSummaryGraph(a1, a2, a3);
    }
    virtual void Helper_ChartPointSelected(long lngSeries, long lngPoint)
    {
        if (ChartPointSelected) ChartPointSelected(lngSeries, lngPoint);
    }
    virtual void Helper_InitChartType(vb::DictionaryPtr& d) { if (InitChartType) InitChartType(d); }
    virtual void Helper_InitAxisOrientation(vb::DictionaryPtr& d) { if (InitAxisOrientation) InitAxisOrientation(d); }
    virtual void Helper_InitLegendLocation(vb::DictionaryPtr& d) { if (InitLegendLocation) InitLegendLocation(d); }
    virtual void Helper_InitLabelLocation(vb::DictionaryPtr& d) { if (InitLabelLocation) InitLabelLocation(d); }
    virtual void Helper_InitSeriesType(vb::DictionaryPtr& d) { if (InitSeriesType) InitSeriesType(d); }
    virtual void Helper_InitAxisID(vb::DictionaryPtr& d) { if (InitAxisID) InitAxisID(d); }
    virtual void Helper_InitAxisScaleType(vb::DictionaryPtr& d) { if (InitAxisScaleType) InitAxisScaleType(d); }
    virtual void Helper_InitChartMousePointer(vb::DictionaryPtr& d) { if (InitChartMousePointer) InitChartMousePointer(d); }
    virtual void Helper_InitFillStyle(vb::DictionaryPtr& d) { if (InitFillStyle) InitFillStyle(d); }
    virtual void Helper_InitFrameStyle(vb::DictionaryPtr& d) { if (InitFrameStyle) InitFrameStyle(d); }
    virtual void Helper_InitPenType(vb::DictionaryPtr& d) { if (InitPenType) InitPenType(d); }
    virtual void Helper_InitSeriesMarkerStyle(vb::DictionaryPtr& d) { if (InitSeriesMarkerStyle) InitSeriesMarkerStyle(d); }
    virtual void Helper_GetNodeText(const QString& strFileName, const QString& strFilePath, const QString& strNode,
                                    const QString& strAttribute, vb::Variant& vntResult)
    {
        if (GetNodeText) GetNodeText(strFileName, strFilePath, strNode, strAttribute, vntResult);
    }
    virtual void Helper_LoadNOAHReminders(long& lngCount) { if (LoadNOAHReminders) LoadNOAHReminders(lngCount); }
    virtual void Helper_SetResizerControlProperties()
    {
        if (SetResizerControlProperties) SetResizerControlProperties();
    }
    // The screen's grid wrapper of that name ("ulvmsgReport", "ulvflexReport");
    // none: the report object leaves the wrapper's settings to the screen.
    virtual CReportsGridWrapper* Helper_GridWrapper(const QString& /*strName*/) { return nullptr; }

    // Kept for the screen's earlier calls.
    void RaiseAddTotals() { Helper_AddTotals(); }
    void RaiseRemoveTotals() { Helper_RemoveTotals(); }
};

class CReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CReports();
    ~CReports() override;

    // ---- The report's screen, written by the screen
    forms::Form* frmWorking = nullptr;         // the screen the object works for
    forms::FlexGrid* m_flexReport = nullptr;   // hierarchical grid (ADO data)
    forms::FlexGrid* m_msgReport = nullptr;    // plain grid (DAO data)
    // The screen's callback object (set only; a later call replaces it).
    void HelperClass(const std::shared_ptr<CReportsEvents>& helper) { m_helper = helper; }

    // ---- The report's identity, written by the screen
    QString m_strRpt;          // the bare report code
    QString m_strRptSuffix;    // what followed the bare code ("Z" of "HHAZ")
    QString m_strRptTitle;
    QString m_strLSType;       // livestock type letter ("B" cattle, "S" sheep)
    bool m_blnADOMode = false; // true: ADO data in m_flexReport, else DAO data in m_msgReport
    bool m_blnSetUpScreen = false;
    // True while the screen selects a view tab by program: a tabbed layout
    // then leaves the charts and its remembered tab alone.
    bool m_bTabSimulating = false;
    // Spike factor of the mastitis analysis chart.
    std::int32_t m_cnstOZRISpikeLevel = 5;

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

    // ---- Axis scales
    // Rounds each maximum up to whole divisions and gives the number of
    // divisions of each (at most 15); overflow error 6 past the largest
    // 32-bit number.
    void SetGraphScale(std::int32_t& lngMax1, std::int32_t& lngScale1, std::int32_t& lngMax2, std::int32_t& lngScale2);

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
    // has the fertility report data built into m_rsRptData (and for "FVAR"
    // and "FTVA" the listed animals' events into m_rsRptData2) with its
    // total lines.  With blnExtraCriteriaChangeOnly only "FTVA" with open data
    // is spared the build.
    void GetAnimalFertilityReportData(std::shared_ptr<clsAniSelectSQL>& clsAniSelect, bool& blnExtraCriteriaChangeOnly,
                                      const QString& stxtEvent1 = {}, const QString& stxtEvent2 = {},
                                      const vb::Variant& dtmReportDate = vb::Variant(), bool bUseDates = false,
                                      const vb::Variant& dtmFromIn = vb::Variant(),
                                      const vb::Variant& dtmToIn = vb::Variant(), bool bUseDates1 = false,
                                      const vb::Variant& dtmFromIn1 = vb::Variant(),
                                      const vb::Variant& dtmToIn1 = vb::Variant(), bool bUseDates2 = false,
                                      const vb::Variant& dtmFromIn2 = vb::Variant(),
                                      const vb::Variant& dtmToIn2 = vb::Variant(), long lngTickCount1 = 0,
                                      long lngTickCount2 = 0);
    // Lays the fertility list out in m_msgReport (the rows come from the
    // screen's data binding): column map, widths, headings, alignment, then
    // its total lines.
    void FormatFertilityGrid(bool bUseDates, bool bUseDates1, bool bUseDates2);
    // Appends the fertility list's total lines under its rows and formats them
    // (again after every sort).
    void FormatFertilityGrid2(bool bUseDates, bool bUseDates1, bool bUseDates2);
    // Inserts the vet-action lines under each animal of "FVAR" and "FTVA"
    // (stxtEvent1: "FTVA"'s day count); other codes are left alone.
    void FormatFertilityGrid3(const QString& stxtEvent1);

    // ---- Unexpected events after a positive PD
    // Lists the animals of the dictionary (animal number to its events after
    // its first positive PD) in m_msgReport, one row per event.
    void FormatUnexpectedEventsAfterPDPlus(vb::DictionaryPtr& dicUnexpectedEvents);

    // ---- CuSum of services
    // Draws the run of service outcomes of rsServes in m_flexReport, one row
    // per service of the period; sLactRange only chooses the days heading
    // ("Age" when it reads "0").
    void FormatCuSum(std::shared_ptr<jet::ado::Recordset>& rsServes, bool bUseDates, const vb::Variant& dtmFrom,
                     const vb::Variant& dtmTo, const QString& sLactRange, bool bDetailed = false);

    // ---- Lameness action list (CReports_LamenessActionList.cpp)
    // Lays out the hierarchical grid the screen has bound to the list's rows:
    // column map, headings, the score columns headed by the scoring dates of
    // vntRptData (1 the latest, up to 4; a single element 0 when none), the
    // status groups and the total line.
    void FormatLamenessActionList(vb::Variant& vntRptData);
    // After a sort by lngSortColIn: the total line, and the status group
    // header rows when the list is sorted by lameness status.
    void FormatLamenessActionList2(long lngSortColIn, bool blnRedrawIn = true);

protected:
    // ---- Chart settings (for the chart layouts)
    // Refreshes the chart-type, axis-orientation and legend-location
    // enumerations through the screen and resets m_dicChartSettings to the
    // default of every key.
    void SetDefaultChartSettings();
    // The red, green and blue parts of a colour value (red in the low byte).
    static void GetRGBFromColour(std::int32_t lngColour, std::int32_t& lngRed, std::int32_t& lngGreen,
                                 std::int32_t& lngBlue);
    // What a fertility list hands the fertility report data: its date window,
    // report date, the vets' action list's further windows (dates 3 to 8),
    // days in milk and dry days.
    struct FertilityDataRequest {
        vb::Date from, to, reportDate, va3, va4, va5, va6, va7, va8;
        std::int32_t daysInMilk = 0, dryDays = 0;
    };
    // The request of the list named by m_strRpt from the screen's criteria; a
    // day count that is not a whole number raises 13.
    FertilityDataRequest FertilityDataRequestFor(const QString& stxtEvent1, const QString& stxtEvent2,
                                                 const vb::Variant& dtmReportDate, bool bUseDates,
                                                 const vb::Variant& dtmFromIn, const vb::Variant& dtmToIn,
                                                 bool bUseDates1, const vb::Variant& dtmFromIn1,
                                                 const vb::Variant& dtmToIn1, bool bUseDates2,
                                                 const vb::Variant& dtmFromIn2, const vb::Variant& dtmToIn2) const;
    // The screen's control of that name on frmWorking (nullptr without one).
    forms::Control* WorkingControl(const QString& strName, int index = -1) const;
    // The screen's grid wrapper of that name; one that does nothing when the
    // screen hands none out.
    CReportsGridWrapper& GridWrapper(const QString& strName);

    // The chart a layout hands the screen (Helper_GenGraph), key to value;
    // "CHART" holds the name of the chart control to draw into ("graReport").
    vb::DictionaryPtr m_dicChartSettings;
    // The chart control's enumerations, upper-case name to value, each filled
    // by the screen.
    vb::DictionaryPtr m_dicChartType, m_dicAxisOrientation, m_dicLegendLocation, m_dicLabelLocation,
        m_dicSeriesType, m_dicAxisID, m_dicAxisScaleType, m_dicChartMousePointer, m_dicFillStyle, m_dicFrameStyle,
        m_dicPenType, m_dicSeriesMarkerStyle;
    std::shared_ptr<CReportsEvents> m_helper;
public:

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

    // ---- Herd health analysis views
    // Lays one view of the herd health analysis into the screen: the rate
    // charts "24MONTH", "30MONTH", "QUARTERLY", "CLLACT", the incidence plot
    // "INCIDENTS", the score graph "GRAPH", or the event lists "DETAILS" and
    // "LCSRDRILLDOWN".  An empty strTabTypeIn takes the selected view tab; the
    // view last drawn is drawn again only when forced, the target changed or
    // (after a change of a layout list) the list's text changed.  vntRptData5
    // is the month table of the analysis, vntRptData the score table, each as
    // HerdHealthTableRows hands it; the quarterly chart replaces dicDrillDown
    // with its rows' quarter labels.
    void FormatHerdHealthAnalysis(bool bFromOrvex, bool bFromXavora, bool bFromPemble, const QString& sEvent,
                                  long lListOrder, QString& strParameter1, QString& strParameter2,
                                  long& lngParameter2, float& sngParameter1, vb::Variant& vntRptData,
                                  vb::Variant& vntRptData5, long& lngNumberOfSeries, long& lngSeriesMin,
                                  vb::DictionaryPtr& dicReportData, bool& blnDontAddTotals,
                                  vb::DictionaryPtr& dicDrillDown, long& lMonthStart1, long& lMonthStart2,
                                  const QString& sBreedReplace = QString(), const QString& strTabTypeIn = QString(),
                                  bool blnForce = false, bool blnFromValidate = false);
    // A table of the herd health analysis (the month table, the score table)
    // as the views take it: an array of rows indexed by row number, each an
    // array of cells indexed by column number, Empty below the table's
    // bounds; not sized: Empty.
    static vb::Variant HerdHealthTableRows(const HerdHealthTable& table);
    // The value axis of the herd health rate charts: the largest value (at
    // least the target, 0 taken as 1) below the threshold goes up to whole
    // tenths, one division each; above it up to a whole number, 10 divisions
    // for 1, that many below 10, else up to a multiple of 5 with 5 divisions.
    static void RoundChartScale(float sngMaxValue, float sngTarget, float sngThreshold, double& dblAxisMax,
                                long& lngMajorDivisions);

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
    // The herd health views: what was drawn last, the target of the last call
    // and each chart view.
    QString strLastView, strLastQuarterOption, strLastMonthOption, strLastTarget;
    void FormatHerdHealthMonthly(const vb::Variant& D, long lListOrder, long lMonthStart1, float sngTarget);
    void FormatHerdHealthFromBirth(const vb::Variant& D, long lMonthStart2, float sngTarget);
    void FormatHerdHealthQuarterly(const vb::Variant& D, long lListOrder, float sngTarget,
                                   vb::DictionaryPtr& dicDrillDown);
    void FormatHerdHealthLactation(const vb::Variant& D, float sngTarget);
    void FormatHerdHealthIncidents(const vb::Variant& D);
    void FormatHerdHealthScoreGraph(const QString& sEvent, const vb::Variant& vntRptData, long lngNumberOfSeries,
                                    long lngSeriesMin);
    void SetHerdHealthScale(float sngMaxValue, float sngTarget, float sngThreshold);
    QString HerdHealthRateTitle() const;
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

    // ==== Milk production analysis (CReports_MilkProduction*.cpp)
    // What the analysis remembers between calls: the view last prepared and
    // the criteria texts its quality and scatter views were last drawn with.
    struct TabMemory {
        QString strMilkLastTab, strMilkQualityReport, strMilkScatterDate, strMilkScatterReport;
    };
    // Shows one view of the herd's milk production analysis: "MMPDRILLDOWN"
    // (the animals behind a chart point in m_msgReport), "QUALITY" (a quality
    // indicator per official recording), "SCATTERPLOT" (one recording's
    // values against days in milk), "YIELDSUM" (24 months of rolling
    // yields) or "COWYIELD" (the yield per cow the screen draws).  An empty
    // strTabTypeIn takes the selected view tab; the view last prepared is
    // prepared again only when forced.  The scatter plot hands back its point
    // lists (dicReportData1) and point index (dicReportData2); a scatter
    // drill-down of one animal opens her record once the call has returned.
    void FormatMilkProduction(vb::Date& dtmParameter1, vb::DictionaryPtr& dicReportData,
                              vb::DictionaryPtr& dicReportData1, vb::DictionaryPtr& dicReportData2,
                              vb::DictionaryPtr& dicReportData3, vb::DictionaryPtr& dicReportData4,
                              long& lngParameter2, QString& strParameter1, vb::Date& dtmMaxYieldRecording,
                              vb::Date& dtmRecordingDate, long& lRollingMonthsMilk, QString& sReportType,
                              QString& sReportTypeScatter, std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                              std::shared_ptr<jet::ado::Recordset>& rsADOOfficialRecordings, vb::Variant& vntRptData,
                              const QString& strTabTypeIn = QString(), bool blnForce = false,
                              bool blnFromValidate = false);
    const TabMemory& MilkTabMemory() const { return m_tabMemory; }

private:
    TabMemory m_tabMemory;
    void FormatMilkDrillDown(vb::DictionaryPtr& dicReportData, vb::DictionaryPtr& dicReportData3,
                             long lngParameter2, const QString& strParameter1, const QString& sReportTypeScatter,
                             std::shared_ptr<jet::ado::Recordset>& rsRecordingDates);
    void FormatMilkQuality(const vb::Date& dtmRecordingDate, const QString& sReportType,
                           std::shared_ptr<jet::ado::Recordset>& rsADOOfficialRecordings);
    void FormatMilkScatter(vb::DictionaryPtr& dicReportData1, vb::DictionaryPtr& dicReportData2,
                           vb::DictionaryPtr& dicReportData3, vb::DictionaryPtr& dicReportData4,
                           const QString& sReportTypeScatter, std::shared_ptr<jet::ado::Recordset>& rsRecordingDates);
    void FormatMilkYieldSummary(const vb::Date& dtmParameter1, long lRollingMonthsMilk, const vb::Variant& vntRptData);
    void FormatMilkCowYield(vb::Date& dtmParameter1, vb::Variant& vntRptData);
public:
    // ==== end of the milk production analysis

    // ==== Herd health analysis (CReports_HerdHealth*.cpp)
    // Gathers the herd health analysis of the animals of the saved selection
    // query strAniQueryIn (columns XLSIDNo, XLSName, XLSNameSort, XLSMgtCode,
    // XLSMgtCodeSort, BrdOfficial, Sex; each animal's last and previous
    // calving are worked out from its calvings as the selection's
    // LastCalvedDate and PrevCalvedDate give them) for one kind of event
    // (lngEventIn, a stock item; 0 any).  Needs the
    // days-on-farm records (g_dicDaysOnFarm) and report month ends built
    // beforehand; an animal without a days-on-farm record contributes
    // nothing, and a selected animal without any event gives no row.
    //   rsEventDetail: one record per occurrence, in animal and date order:
    //     LSIDNo, EventDate ("dd/mm/yy"), EventDateSort (day number),
    //     EventMonth (report month 0-71, else -1), NewIncidence,
    //     ThisLactMonth, LastLactMonth (0-11, 12 none of the first twelve,
    //     else -1), BirthMonth (0-72, else -1), Incidences (the animal's new
    //     cases in the two-year window, at most 10), Quarter ("Q1-24"),
    //     Season ("WIN-23"), Score ("###0.0"), DayOfWeek, DayOfWeekSort,
    //     LactNo, LCDate, Operator, QuarterText, Quarters, SeverityLesion,
    //     DaysCalved, DaysCalvedSort, AgeDays, AgeMonths, Cost, CostSort,
    //     Comment, LastCalved, PrevCalved, UseID, UseDSID, UseDSLoc.
    //   dicAnimalDetail: animal number to an array 1..9 (positions hhani::*).
    //   vntReportDetailOut ("HHA"): the month table, rows 0-71, columns
    //     1-10 (hhcol::*).  vntLCSGraphOut ("LCSR"): the score table, rows
    //     1..r, column 1 the date label, column b+1 the share of band b.
    //   strIncidentsTitleOut, strDetailTotalLineOut: the two-year and the
    //     event-window summary lines.
    //   strBaseSQLOut + strBaseSQLOrderOut: the event query that was run.
    // The four graph outputs are accepted and left as passed.  Database and
    // service errors pass to the caller.
    void GetHerdHealthAnalysisData(const QString& strAniQueryIn, vb::Date dtmReportDate,
                                   std::shared_ptr<jet::ado::Recordset>& rsEventDetail,
                                   vb::DictionaryPtr& dicAnimalDetail, jet::RecordsetPtr* rsDataOut = nullptr,
                                   vb::Variant* vnt24MonthGraphOut = nullptr,
                                   vb::Variant* vntCurLastLactGraphOut = nullptr,
                                   vb::Variant* vntIncidentsGraphOut = nullptr,
                                   vb::Variant* vnt30MonthGraphOut = nullptr, QString* strIncidentsTitleOut = nullptr,
                                   QString* strDetailTotalLineOut = nullptr,
                                   const vb::Variant& vntLastCalvedFrom = vb::Variant(),
                                   const vb::Variant& vntLastCalvedTo = vb::Variant(), std::int32_t lngQuarterIn = -1,
                                   std::int32_t lngEventIn = 0, const vb::Variant& vntEventFrom = vb::Variant(),
                                   const vb::Variant& vntEventTo = vb::Variant(), const QString& strCommentIn = {},
                                   const QString& strRptIn = QStringLiteral("HHA"),
                                   HerdHealthTable* vntLCSGraphOut = nullptr, std::int32_t* lngSeriesMin = nullptr,
                                   std::int32_t* lngSeriesSelected = nullptr, QString* strBaseSQLOut = nullptr,
                                   QString* strBaseSQLOrderOut = nullptr, std::int32_t lngSeverityLesionIn = -1,
                                   std::int32_t lngEventLagIn = 0, HerdHealthTable* vntReportDetailOut = nullptr,
                                   jet::RecordsetPtr* rsAnimalsOut = nullptr, const QString& sSpecialSearch = {});
    // The treatments (usages of "ZM" items) of every animal, by animal and
    // date: LSIDNo, DSDesc, EventDate (a date), Operator, Qty, UseDays, UoM,
    // Cost, Comment.  The event bounds limit the treatment date (both ends
    // included); the last-calved bounds keep the treatments of the animals
    // of strAniQueryIn whose last calving lies in the range.
    void GetHerdHealthAnalysisTreatmentData(const QString& strAniQueryIn, jet::RecordsetPtr& rsDataOut,
                                            const vb::Variant& vntLastCalvedFrom = vb::Variant(),
                                            const vb::Variant& vntLastCalvedTo = vb::Variant(),
                                            const vb::Variant& vntEventFrom = vb::Variant(),
                                            const vb::Variant& vntEventTo = vb::Variant());
    // The calendar quarter label of a date ("Q1-24") and its season label
    // ("WIN-23": a winter carries the year of its December), from the month
    // lists g_strCalendarQuarter and g_strSeasonalQuarter.
    static QString HerdHealthQuarterLabel(vb::Date dtmEvent);
    static QString HerdHealthSeasonLabel(vb::Date dtmEvent);
    // ==== end of the herd health analysis

    // ==== Herd health event lists
    // Lists the events of the herd health analysis (m_rsADORptData, animal
    // details in dicReportData) in m_msgReport for the view key "DETAILS" or
    // "LCSRDRILLDOWN": all of them for the code "D" (an empty strParameter1
    // of "DETAILS"), else those behind the chart point the code names; lays
    // the total line into m_strTotalLine and, ticked "Report Treatments",
    // the treatments of m_rsRptData2 under their events.  The analysis's
    // dispatch calls it after rebuilding m_dicDef; blnRedrawWas is the
    // grid's redraw state it found.
    void FormatHerdHealthDetails(const QString& strView, bool bFromOrvex, bool bFromXavora, bool bFromPemble,
                                 const QString& sEvent, long lListOrder, QString& strParameter1,
                                 QString& strParameter2, long& lngParameter2, float& sngParameter1,
                                 vb::Variant& vntRptData, long& lngNumberOfSeries, long& lngSeriesMin,
                                 vb::DictionaryPtr& dicReportData, bool& blnDontAddTotals,
                                 const QString& sBreedReplace, bool blnRedrawWas);
    // Shows the age column g_blnDaysView asks for (days or months); with
    // blnLoadRpt False it stops the grid's drawing around the change.
    void FormatHerdHealthAnalysis2(bool blnLoadRpt = false);

    // ---- Udder-health lists on the plain grid (CReports_CellCounts.cpp,
    // CReports_DryingOffList.cpp).  Each lays m_rsRptData into m_msgReport
    // under two heading rows.
    // The individual cell counts; sRecDate the chosen recording ("To " and a
    // date, or the date).
    void FormatISCCReport(const QString& sRecDate);
    // After each sort: the cow count in m_strTotalLine and, ordered by the
    // count column, one bold header row (row data 5) above each count band.
    void FormatISCCReport2(long lngSortColIn, bool blnRedrawIn = true);
    // The drying-off list; rsRecordingDates the herd's recording dates
    // (Code, latest first) whose first three head the count columns.
    void FormatDryingOffListReport(std::shared_ptr<jet::ado::Recordset>& rsRecordingDates);

private:
    // The treatment rows of m_rsRptData2 under each animal's events of one
    // date in the listed events.
    void AddHerdHealthEventRows(const QString& sEvent);
    void InsertHerdHealthTreatments(long lngAnimal, long lngDay, long& lngRow, const QString& sEvent);
public:

    // ==== Udder health and mastitis (CReports_Mastitis*.cpp, CReports_UdderHealthLists.cpp)
    // The arrays these layouts read are arrays of row arrays counted from 1
    // (element 0 of the outer array and of each row unused), as the
    // producers hand them; an animal's details likewise an array 1..7.
    //
    // Herd mastitis analysis: draws the tab strTabTypeIn (empty: the
    // selected tab) from the eight arrays: "CMAC", "CMAQ", "MAS", "LOCM",
    // "DOCM", "OOCM" and "CCCM" the charts, "MADETAIL" the month table and
    // "MADRILLDOWN" the case lines of m_rsADORptData behind the chart point
    // strParameter1 / lngParameter1 / lngParameter2.  The tab drawn last is
    // drawn again only when forced (or while m_bTabSimulating is set).
    // blnParameter1: no official recordings, so no cure rates.
    void FormatMastitisAnalysis(bool& blnParameter1, long& lngParameter1, long& lngParameter2,
                                QString& strParameter1, vb::DictionaryPtr& dicReportData, vb::Variant& vntRptData,
                                vb::Variant& vntRptData2, vb::Variant& vntRptData3, vb::Variant& vntRptData4,
                                vb::Variant& vntRptData5, vb::Variant& vntRptData6, vb::Variant& vntRptData7,
                                vb::Variant& vntRptData8, const QString& strTabTypeIn = QString(),
                                bool blnForce = false);
    // Mastitis contribution analysis: "CLINICAL", "SUBCLINICAL" and "SCC"
    // the share charts, "MACONDETAIL" the month table, "MACONDRILLDOWN" the
    // case lines of m_rsADORptData behind the chosen bar.  vntRptData is the
    // 18 x 10 month table.
    void FormatMastitisContribution(long& lngParameter1, long& lngParameter2, QString& strParameter1,
                                    vb::DictionaryPtr& dicReportData, vb::Variant& vntRptData,
                                    const QString& strTabTypeIn = QString(), bool blnForce = false);
    // The contribution case list's age column in days or months, as
    // g_blnDaysView says (only while its tab is selected).
    void FormatMastitisContribution2(bool blnRedraw = true);
    // Monthly cow performance summary: lays out the bound grid (two fixed
    // rows) and hands the screen its total line.
    void FormatMonthlyCowPerformanceReport();
    // Udder-health action list: lays out the bound grid, heads the cell-count
    // columns with the dates of the chosen recording (sRecDate, a
    // FullDescription of rsRecordingDates) and the three before it, then
    // groups the cows by infection status.
    void FormatUdderHealthActionListReport(std::shared_ptr<jet::ado::Recordset>& rsRecordingDates,
                                           const QString& sRecDate);
    // After a sort by lngSortColIn: the total line, and the status group
    // header rows when the list is sorted by infection status.
    void FormatUdderHealthActionListReport2(long lngSortColIn, bool blnRedrawIn = true);

private:
    QString m_strCurrentTabMastitis, m_strCurrentTabContribution;
    void FormatMastitisDetail(bool blnNoRecordings, const vb::Variant& vntRptData3, const vb::Variant& vntRptData4,
                              const vb::Variant& vntRptData5, const vb::Variant& vntRptData8);
    void FormatMastitisDrillDown(long lngParameter1, long lngParameter2, QString& strParameter1,
                                 vb::DictionaryPtr& dicReportData);
    void FormatMastitisMonthly(const QString& strTab, const vb::Variant& vntData);
    void FormatMastitisRolling(const vb::Variant& vntRptData2, const vb::Variant& vntRptData7);
    void FormatMastitisRates(const QString& strTab, const vb::Variant& vntData);
    void FormatContributionDetail(const vb::Variant& vntRptData);
    void FormatContributionChart(const QString& strTab, const vb::Variant& vntRptData);
    void FormatContributionDrillDown(long lngParameter1, long lngParameter2, const QString& strParameter1,
                                     vb::DictionaryPtr& dicReportData);
    long DefCol(const QString& key) const;
public:
    // ==== end of udder health and mastitis

    // ==== Common steps of the formats, the event list and the vets' action list
    // ---- Common steps of the list formats (CReports_ListSteps.cpp)
    // One shown column of a list: its key in m_dicDef, its width in twips,
    // its heading and the heading's alignment (1 left, 4 centre, 7 right).
    struct ListHeading {
        const char* key;
        long width;
        const char* heading;
        long alignment;
    };
    // Empties m_dicDef (making it when absent) and enters the keys in their
    // order, each with its position (0 the first).
    void BuildColumnMap(std::initializer_list<const char*> keys);
    void BuildColumnMap(const char* const* keys, std::size_t count);
    // The grid column of a key of m_dicDef; error 5 when the map lacks it.
    long ListCol(const QString& key) const;
    // In row lngRow of the grid, for each heading in turn: its column
    // selected, its width, its text and the cell's alignment.
    void LayListHeadings(forms::FlexGrid& grid, long lngRow, std::initializer_list<ListHeading> headings) const;
    // The wrapper's sort links for pairs of keys: "shown,partner,..." by
    // their columns in m_dicDef.
    QString ListSortLinks(std::initializer_list<std::pair<const char*, const char*>> pairs) const;
    // A total line of lngCols tab-separated fields: empty before lngFirst,
    // the text in lngFirst and every later field.
    static QString ListTotalLine(long lngCols, long lngFirst, const QString& strText);
    // The first column of the grid wider than 0 (the column count when none).
    static long FirstShownColumn(const forms::FlexGrid& grid);
    // Widens every shown column of the grid whose own heading it would cut
    // (a heading repeated over the columns beside it heads them all); hidden
    // columns stay hidden and no column is narrowed.
    static void FitListHeadings(forms::FlexGrid& grid);
    // Days or months: the days column takes lngWidth and the months column
    // 0 while g_blnDaysView is set, the reverse otherwise; with bRedraw the
    // grid's drawing is stopped around the change.  Nothing while the column
    // map lacks either column (the list is not laid out yet).
    void ShowAgeColumns(const QString& strDaysKey, const QString& strMonthsKey, long lngWidth, bool bRedraw);
    // True when g_blnDaysView is set (ages in days).
    static bool ListDaysView();

    // ---- Events for viewing and amending ("EMED", CReports_EventList.cpp)
    // Lays out the event list the screen has bound to m_flexReport (16
    // columns: LSIDNo, RecID, RecType, EventDate, EventDateSort, LSMgtCode,
    // LSMgtCodeSort, Event, Qty, QtySort, UoM, Comment, LactNo, AgeAtRxDays,
    // AgeAtRxMonths, Checked): headings, widths, sort links and the total
    // line ("n Events Listed"), then the ages as g_blnDaysView says.  Header
    // sorting is switched on for bFromXavora, or bFromPemble with bBureaux;
    // otherwise left as it was.  Without records the grid is cleared to its
    // heading row.
    void FormatViewAmendEvents(bool bFromXavora, bool bFromPemble, bool bBureaux);
    // The ages in days or months again, as g_blnDaysView now says.
    void FormatViewAmendEvents2();

    // ---- Vets' action list ("FTVA", CReports_VetsList.cpp)
    // Lays m_rsADORptData (the vets' action list data, one record per listed
    // animal followed by its events) into m_flexReport: a band row and a
    // heading row, one row per animal, and for a detailed list the animal's
    // fertility events (bShowFertility) and treatments (bShowMedicines) in
    // rows below it; otherwise only its first treatment, in its own row.
    // Groups the animals by sex (lSortColumn -1: the list is in code order)
    // and hands the screen its total line; "No Vet Actions Required" when
    // there is nothing to list.
    void FormatVetsActionList(bool bShowMedicines, bool bShowFertility, long lSortColumn = -1);
    // The ages in days or months again, as g_blnDaysView now says.
    void FormatVetsActionList2();
    // After a sort by the column: the sex groups' header and count rows again
    // when the list is in code order, none in any other order.  The message
    // row of an empty list stays.
    void FormatVetsActionList3(long lSortColumnIn, bool bRedraw = true);
    // The short group code in place of the full group name while printing.
    void SetVetsActionListForPrint(bool bForPrint);

private:
    // The vets' action list: the column a sort last laid it out by ("" before
    // the first).
    QString m_strVetsListSortCol;
public:
    // ==== end of the event list and the vets' action list

    // ==== Johne's disease formats
    // Each lays the Johne's data that CAniHandling::GetJohnesData built (and
    // the caller bound to m_flexReport) into a finished list; dicGraphColours
    // is the colour dictionary that call handed back (key to an array of red,
    // green and blue), only read.  A list without records shows the red row
    // "No Johne's Results".
    //
    // Full test details: one herd test (the report screen: caption row "Test"
    // and the date over value and result, rejected lines of the results file
    // grouped by record type with bIncludeRejects, status column hidden with
    // bByCurrentStatus) or every test of one cow (bForAnimalRecord: the
    // animal record's grid, one heading row, the count line appended by
    // itself).  bCurrentTest heads the status column "Current Status".
    void FormatJohnesFullTestDetails(bool bForAnimalRecord = false, const vb::Variant& dtmTestDate = vb::Variant(),
                                     bool bIncludeRejects = false, bool bByCurrentStatus = false,
                                     const vb::DictionaryPtr& dicGraphColours = nullptr, bool bCurrentTest = false);
    // The age column in days or months as g_blnDaysView says; with bRedraw
    // the grid's drawing stops around the change.
    void FormatJohnesFullTestDetails2(bool bRedraw = true);
    // Current status: each cow's latest test on or before dtmTestDate and the
    // two before it, grouped by status (most serious first) under shaded
    // header rows that count the group, closed by a blue count row.
    // dicColouredLines is replaced by the shaded lines (line number from 1
    // below the headings to its colour) for printing.
    void FormatJohnesCurrentStatus(vb::DictionaryPtr& dicColouredLines, vb::Date dtmTestDate,
                                   bool bCurrentTest = false, const vb::DictionaryPtr& dicGraphColours = nullptr);
    // Herd summary chart: vntReportData rows 1..n (element 0 of the table and
    // of each row unused), columns 1 label and 2-6 the counts of positive,
    // provisionally positive, uncertain, negative and unknown cows; drawn as
    // stacked per-cent bars on the screen's chart.  sOZRIProgType "N" hides
    // the unknown bars and measures against the tested cows.
    void FormatJohnesHerdSummaryGraphical(const std::vector<std::vector<vb::Variant>>& vntReportData,
                                          const vb::DictionaryPtr& dicGraphColours,
                                          const QString& sOZRIProgType = {});
    // The per-cent bars of one row of counts (columns 2-6 of a row as above):
    // each count's share of the five, all 0 when the five add to 0.
    static std::vector<double> JohnesSharesOfCounts(const std::vector<vb::Variant>& row);
    // Results by: code and value of every sample of one test, ordered by code
    // (sResultsBy starting "C" or "c") or by value, highest first.
    // bSortOnly re-orders the rows already laid out and does nothing else.
    void FormatJohnesResultsByReport(const QString& sResultsBy, const vb::DictionaryPtr& dicGraphColours = nullptr,
                                     bool bSortOnly = false);
    // Herd summary: each cow's values at the chosen test and up to seven
    // before it; vJohnesTestDates elements 1..8 (element 0 unused) the dates
    // of those tests, latest first, empty where the herd has none.
    void FormatJohnesHerdSummary(const std::vector<vb::Variant>& vJohnesTestDates,
                                 const vb::DictionaryPtr& dicGraphColours, bool bCurrentTest = false);

private:
    // The wrapper of the grid the Johne's list in hand is laid into.
    CReportsGridWrapper& JohnesWrapper();
    // The full test details with the rejected lines: a header and a count row
    // for each record type, and with bByCurrentStatus the cows counted in the
    // headers and a closing count of the samples tested.
    void GroupJohnesTestDetails(bool bByCurrentStatus);
public:
    // ==== end of Johne's disease formats

    // ==== Movement, herd register, notification, group move and herd
    // reconciliation grids, and the carcass, TB movement and unslaughtered
    // lists.  Each lays out rows the screen has already put into its grid
    // (column i = field i of the list's data) and rebuilds m_dicDef.
    //
    // ---- The sheep and goat movement book (CReports_SheepMovementBook.cpp),
    // on m_flexReport.  "STM_SMOV" and "STM_GMOV": the movement lines the
    // screen bound (two fixed rows, m_rsADORptData their recordset) with the
    // two total lines in m_strTotalLine and m_strTotalLine2; "STM_STATS": the
    // eight latest lines of m_rsADORptData (sheep) and m_rsADORptData1
    // (goats) written into the grid; "STM_SREG" and "STM_GREG": the register
    // the screen bound (one fixed row), grouped by animal.  Other codes
    // change nothing.
    void FormatMerivoReports(const QString& sReportType, long lSortCol = 0, bool blnASC = false);
    // After a sort of a movement view: the running numbers and their heading
    // row shown only while the grid is sorted ascending by date.
    void FormatMerivoReports2(const QString& sReportType, long lSortCol = 0, bool blnASC = false);

    // ---- The flock movement book (CReports_SheepMovementBookFlock.cpp), on
    // m_msgReport with the 33 columns of the flock movement lines the screen
    // bound under two fixed rows: headings, widths and alignment, then the
    // running totals from the opening number and the totals and net lines
    // (marked 1 in the row data, in m_strTotalLine and m_strTotalLine2).
    void FormatSDMovements(std::int32_t lngSDOpeningNumbers);
    // After each sort (lngSortColIn the sort column): the summary lines taken
    // out and added again at the end, the running totals written in the new
    // order and shown only in date order.
    void FormatSDMovements2(std::int32_t lngSDOpeningNumbers, std::int32_t lngSortColIn = 0);

    // ---- Movement history (CReports_MovementHistory.cpp), on m_flexReport.
    // bFromMM False: the herd's own movement list (the movement list query in
    // movement-report form), with a second row under each re-tag and a
    // holding-number row under movements that name holdings.  bFromMM True:
    // the market and abattoir movements, sMMMode "M" the market, else kills
    // (sMoveType "ON" arrivals, "OFF" kills), with holding-number rows
    // (row data 8) and the "n Animals Selected" total line.
    void FormatMovements(QString sMoveType = {}, const QString& sMMMode = {}, bool bMMKillTime = false,
                         bool bMMArrivalTime = false, bool bFromMM = false, bool bFromPemble = false,
                         const QString& sBreedReplace = {});
    // The age in days or in months, as g_blnDaysView says.
    void FormatMovements2(bool bFromMM = false);
    // Around a sort of the market and abattoir list by lngSortColIn: before
    // it (blnReset False) each holding-number row takes its movement's keys,
    // after it (blnReset True) they are taken away again.
    void FormatMovements4(long lngSortColIn, bool blnRedraw, bool blnReset = false);

    // ---- Herd register (CReports_HerdRegister.cpp)
    // The herd register on m_msgReport: one block per animal, its details on
    // its first line, the sire's tag under the dam's, re-tags as an
    // "OldTag:"/"NewTag:" pair, a blank line between animals and the
    // "n Animals" footer (row data 1).
    void FormatHerdBook(bool bFromPemble);
    void FormatHerdBook2();
    // The Northern Ireland herd register on m_flexReport (two fixed rows):
    // group headings, column headings and the amendment lines (row data 5).
    void FormatIrishHerdBook();

    // ---- Notification results (CReports_Notifications.cpp), on m_flexReport.
    // "PPN" passport applications, "SBN" still-births, "MMN" movements; the
    // columns follow g_strHomeCountry ("I" Northern Ireland).  With
    // bShowAcceptDateTime outside Northern Ireland the acceptance time is
    // read from the service's reply files.
    void FormatPassportApplications(bool bShowAcceptDateTime);
    void FormatStillBirthNotifications();
    void FormatMovementNotifications(bool bShowAcceptDateTime);

    // ---- Group moves (CReports_GroupMoveGrid.cpp), on m_msgReport (two fixed
    // rows): ages at dtmFrom (bShowDateInOut) or the working date, the join
    // and leave dates of the window, a title row (row data 5) before each
    // group and a blank row (4) between groups when sGroupEnterprise is empty.
    void FormatGroupMoves(bool bShowDateInOut, vb::Date dtmFrom, vb::Date dtmTo, const QString& sGroupEnterprise);
    void FormatGroupMoves2();

    // ---- Herd reconciliation (CReports_Reconciliation.cpp), on m_flexReport:
    // the reconciliation records of the type (EXT_REPORT_TYPE, 1 to 6) with
    // their groups, sections, counts, colours and for "LREC" the three
    // total lines.
    void FormatExtDetail(long ertReportType = 2);

    // ---- Carcass destination, TB movement status, unslaughtered animals
    // (CReports_KillAndTBLists.cpp)
    void FormatCarcassDestination();
    void FormatTBMovementStatusReport();
    void FormatTBMovementStatusReport2(bool blnRedraw);
    void FormatUnSlaughteredAnimalsReport(bool bMMArrivalTime);
    void FormatUnSlaughteredAnimalsReport2(bool blnRedraw);

    // A service time stamp ("2008-03-15T14:05:09.375") as "15/03/08 14:05:09"
    // and as a date value (single precision); "" and 0 when it has neither.
    static void ConvertXMLDateTime(const QString& strIn, QString& strOut, float& sngOut);
    // A reply file's transaction id: kept only when it holds letters, digits,
    // "-" and "_" alone, so that it can name nothing but a file of the folder.
    static bool IsSafeReplyFileID(const QString& strID);

private:
    void AddMovementSourceRows(bool blnRedraw);
    // Fills the acceptance column from the reply files (strPrefix "4RB"
    // births or "4RM" movements, strNode their results node).
    void FillAcceptDateTimes(const QString& strPrefix, const QString& strNode);
public:
    // ==== end of the movement and reconciliation grids

    // ==== Beef performance grids (CReports_BeefPerformance.cpp,
    // CReports_BeefProfitAndWeights.cpp), on m_msgReport holding the
    // records as laid by FormatPlainGrid (one heading row, column i field i).
    // The Get...Data members store the selection's query as sAnimalQuery
    // for the call, put the records into m_rsRptData and give the selection's
    // group-feed costs (animal number to a currency amount) in a new
    // dictionary.  The formatting members add each animal's group-feed cost
    // (asking the feed records for an animal the dictionary lacks) once: a
    // grid formatted again keeps the costs its rows hold and gets one totals
    // row.  Totals rows carry row data 1 and are drawn blue and underlined.
    //
    // Cost performance: 31 columns, the averages row in m_strTotalLine.
    void GetCostPerformanceData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                std::shared_ptr<vb::Dictionary>& dicFeedCosts, const QString& strCostRangeIn = {},
                                const vb::Variant& vntDOFFromIn = {}, const vb::Variant& vntDOFToIn = {},
                                std::int32_t lngSourceNAIDIn = 0);
    void FormatCostPerfGrid(bool blnSetupOnly = false, std::shared_ptr<vb::Dictionary>* dicFeedCosts = nullptr,
                            std::int32_t lRecordCount = 0);
    void FormatCostPerfGrid2(bool blnFormatTotals = false, std::int32_t lRecordCount = 0);
    // The age in days or in months, as g_blnDaysView says.
    void FormatCostPerfGrid3();
    // Sales performance: 33 columns, the totals row in m_strTotalLine.
    void GetSalePerformanceData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                std::shared_ptr<vb::Dictionary>& dicFeedCosts,
                                const vb::Variant& varDtmMovementDateFromIn = {},
                                const vb::Variant& varDtmMovementDateToIn = {}, std::int32_t lngDestIn = 0,
                                const QString& strProfitRangeIn = {}, std::int32_t lngSourceIn = 0,
                                const QString& strDateType = {});
    void FormatSalesPerfGrid(bool blnSetupOnly = false, std::shared_ptr<vb::Dictionary>* dicFeedCosts = nullptr,
                             std::int32_t lRecordCount = 0);
    void FormatSalesPerfGrid2(bool blnFormatTotals = false, std::int32_t lRecordCount = 0);
    void FormatSalesPerfGrid3();
    // Buy and sell margin: 25 columns, the totals row in m_strTotalLine.
    void GetBuySellMarginReportData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                    std::shared_ptr<vb::Dictionary>& dicFeedCosts, const QString& strMarginRangeIn = {},
                                    const vb::Variant& varDtmMovementDateFromIn = {},
                                    const vb::Variant& varDtmMovementDateToIn = {}, const QString& strDateType = {},
                                    std::int32_t lngSourceNAIDIn = 0, std::int32_t lngDestNAIDIn = 0);
    void FormatMarginGrid(std::shared_ptr<vb::Dictionary>* dicFeedCosts = nullptr, std::int32_t lRecordCount = 0);
    void FormatMarginGrid2(std::int32_t lRecordCount = 0);
    // Profit performance (27 columns keyed in m_dicDef): the identity cells
    // of an animal's second line emptied, the averages at source and at
    // destination in m_strTotalLine and m_strTotalLine2, handed to the
    // screen through Helper_AddTotals.
    void FormatProfitPerformance(std::shared_ptr<vb::Dictionary>& dicFeedCosts);
    void FormatProfitPerformance2();
    // Weight gain (29 columns keyed in m_dicDef, the records' totals row
    // last): headings, sort links, the totals row marked.
    void FormatWeightGain();
    void FormatWeightGain2();

private:
    // An empty totals row after the sales rows.
    void AddSalesPerfTotalRow();
    // Whether the grid's row still holds what the last formatting of the
    // report wrote into it (its group-feed cost already in), and noting
    // what each row holds after a formatting.
    bool BeefRowAdjusted(const QString& strReport, long row) const;
    void RememberBeefRows(const QString& strReport);
    QString m_strBeefAdjustedFor;
    std::vector<QString> m_beefAdjustedRows;
public:
    // ==== end of the beef performance grids
    // ==== Fertility indices, the fertility action table, animal relations
    // and calves at foot
    // ---- Fertility indices (CReports_FertilityIndices.cpp)
    // From the fertility table of "FIND" (TEMP_FERTILITY and the computer's
    // identifier, built first by CAniReports::GetFertilityReportData): the
    // submission rates of the eight 21-day periods and their total (Period,
    // Calved, PeriodEnd, Eligible, Served, SR), the conception table by
    // service number (Description, First .. Fifth, Total) and the nine herd
    // statistics in dblStatsOut[1..9] (element 0 unused).  Rates and counts
    // are texts of ten characters, right-aligned.  An empty table gives two
    // empty recordsets and nine zeros.
    void MakeFertilityIndicesRS(std::shared_ptr<jet::ado::Recordset>& rsADOSubmissionOut,
                                std::shared_ptr<jet::ado::Recordset>& rsADOConceptionOut,
                                std::vector<double>& dblStatsOut, std::int32_t lngWaitIn,
                                vb::Date dtmBreedingStartIn, std::int32_t lServiceHoldDays);
    // Headings, widths and colours of the conception and submission grids
    // the caller has filled from those recordsets.
    void FormatConceptionRate(forms::FlexGrid& flexReportIn);
    void FormatSubmissionRate(forms::FlexGrid& flexReportIn);
    // The animal list behind a figure of the indices, on m_msgReport.
    void FormatFertilityIndicesDrillDown();
    // The service performance footer: m_strTotalLine to m_strTotalLine4 (and
    // m_strTotalLine5 when set) appended as blue, underlined total rows.
    void FormatSrvPerfGrid2();

    // ---- Fertility action table (CReports_FertilityActionTable.cpp)
    // The planned fertility actions of m_rsADORptData (from
    // CAniHandling::GetFertilityActionTableData) laid into m_flexReport as
    // the action chart of the week (or fortnight) from dtmToday: one block
    // of rows per action, one band of columns per day, "Brought Forward" in
    // front and, in the one-week display, "Next Week" behind.  An EventCode
    // outside 1 to 7 raises 5.
    void FormatFertilityActionTableData(vb::Date dtmToday, vb::DictionaryPtr& dicDayParameters,
                                        bool b2WeekDisplay = false, bool bIncFertility = true, bool bIncPD = true,
                                        bool bIncDry = true, bool bIncDue = true, bool bFormatOnly = false);

    // ---- Animal relations (CReports_AnimalRelations.cpp)
    // The descendants of m_rsRptData (CAniReports::AnimalRelationsRecordset)
    // bound to m_msgReport: headings, a bold heading pair before each
    // generation and the count of relations.  A second run takes away the
    // rows an earlier one inserted, its count line included.
    void FormatAnimalRelationsGrid(bool blnSheepRelations = false);

    // ---- Calves at foot (CReports_CalvesAtFoot.cpp)
    // The calves since each selected cow's last calving (bIncAtFoot: since
    // her last weaning), from the stored animal query sAnimalQuery (a plain
    // name of the catalogue; anything else raises 5), into m_rsADORptData
    // with the average line in m_strTotalLine.  When the progeny summary
    // fails the report stays empty.
    void GetCalvesAtFootData(const QString& sAnimalQuery, const QString& sEarTag, const QString& sLSIDType,
                             std::int32_t lGroup, const QString& sPartGroupName, const QString& sLactRange,
                             vb::Date dtmLastCalvedFrom, vb::Date dtmLastCalvedTo, bool bIncAtFoot);
    // Lays out m_flexReport bound to m_rsADORptData: 31 columns, fostered
    // calves in green, sort links and the totals.
    void FormatCalvesAtFootReport();
    // The age in days or in months, as g_blnDaysView says.
    void FormatCalvesAtFootReport2();

private:
    // The fertility action table's two steps and the relations' heading rows.
    void LayOutFertilityActionTable(vb::Date dtmToday, vb::DictionaryPtr& dicDayParameters, bool b2WeekDisplay);
    void FinishFertilityActionTable(bool b2WeekDisplay, bool bIncFertility, bool bIncPD, bool bIncDry,
                                    bool bIncDue);
    void AddGenerationHeaderRows();
public:
    // ==== end of the fertility indices, action table, relations and calves at foot
    // ==== Dairy milk and cost reports (CReports_Dairy*.cpp)
    // ---- Dairy cost performance ("DCPR", CReports_DairyCost.cpp), on
    // m_msgReport with two fixed rows: the cow view, or with the view tab
    // "BRINK" the averages by calving month.  Lays out the 41 columns, fills
    // the grid from m_rsRptData (GetDairyCostPeformanceData's records), shows
    // the lactation length in days or months and, in the cow view, has the
    // screen add the totals and averages lines.
    void FormatDairyCostPerformance();
    // The lactation length in days or months, as g_blnDaysView says.
    void FormatDairyCostPerformance3();

    // ---- Dairy milk performance ("DMPR", CReports_DairyMilk.cpp), on
    // m_flexReport (two fixed rows, the records of MilkPerformanceRS below):
    // the three recordings of vntRptData (indices 1 to 3, "" none) side by
    // side, the bulk-tank rows taken out into vntBulkTanks (1..n, or a single
    // empty element 0), the totals and averages lines handed to the screen.
    void FormatDairyMilkPerformance(bool bFromPemble, const QString& sLSIDType, const QString& sRecDate,
                                    vb::Variant& vntRptData, vb::Variant& vntBulkTanks);
    // ---- Dairy yield performance ("DYPR", CReports_DairyYield.cpp): up to
    // seven recordings (vntRptData 1 to 7) with the changes between them,
    // coloured outside their band; bulk tanks and total lines as above.
    void FormatDairyYieldPerformance(bool bFromPemble, vb::Date dtmRecDate, vb::Variant& vntRptData,
                                     vb::Variant& vntBulkTanks, bool blnSetupOnly = false);
    // ---- Yield by month calved (the "BRINK" view of "DYPR"): four
    // recordings per line of cows or heifers by calving month, the averages
    // lines styled.
    void FormatDairyYieldBrinkmanship(vb::Date dtmRecDate, vb::Variant& vntRptData, bool blnSetupOnly = false);
    // ---- Last lactation summary and lactation history summary ("DLLS",
    // "DLHS", CReports_DairyLactation.cpp), on m_flexReport: the 19 columns of
    // the milk summary under one heading row; the second member aligns the
    // rows the grid then holds.
    void FormatLastLactationSummary();
    void FormatLastLactationSummary2();
    // ---- One animal's lactations (the milk grid), on m_flexReport: 15
    // columns, lactation rows drawn as links.
    void FormatMilkGrid();

    // ---- Health treatment list ("MED", "SMED" on m_msgReport, other codes
    // on m_flexReport; CReports_HealthTreatments.cpp), on the column map the
    // caller left in m_dicDef: each animal's identity shown on its first row,
    // sort keys that keep its rows together, withdrawal dates still running
    // in red, and the total row of actions, animals and cost.
    // lngSortColIn: the column sorted by (left of "ActionDesc", -1 included:
    // one identity per animal).
    void FormatHealth(long lngSortColIn, bool blnASC, bool blnForceShowComment = false);
    // The view for the sort column and the age in days or months again.
    void FormatHealth2(long lngSortColIn, bool blnASC);
    // ---- Feed report ("FEED", CReports_HealthFeed.cpp), on m_flexReport and
    // the caller's m_dicDef: identity once per animal block, running feeds
    // blue and incomplete "Q" feeds red, the totals and averages lines.
    // blnAllFeedsComplete (when given) is cleared by an incomplete "Q" feed.
    void FormatFeedReport(long lngSortColIn = -1, bool* blnAllFeedsComplete = nullptr);
    // The identity view for the sort column and the age in days or months.
    void FormatFeedReport3(long lngSortColIn = -1, bool blnASC = true);
    // ---- Medicine record book ("NOAHH", CReports_HealthMedicines.cpp), on
    // m_flexReport (two heading rows) and the caller's m_dicDef: the book's
    // columns and headings, in the wording of medicines for strSTTypeIn "ZM"
    // and of products otherwise.
    void FormatNOAHHealth(bool bIncComment, const QString& strSTTypeIn = QStringLiteral("ZM"));
    // Appends the diary's group treatments ("Group Treatments (NOAH)") that
    // pass the criteria (an empty text: any) as rows of the book, their
    // withdrawal periods worked out from the medicine; lNoahReminders gets
    // the number of rows added.
    void AddNoahRemindersToGrid(long& lNoahReminders, const QString& sBatchNo, const QString& sSTType, long lSLGNo,
                                const QString& sEvent, const QString& sOperator, bool bIncComment);

private:
    // Fills the dairy cost grid (FormatDairyCostPerformance).
    void LoadDairyCostPerformanceGrid();
    // The latest milk recording of the data set with a yield (zero date: none).
    vb::Date GetLastYieldRecordingDate();
    // The dairy cost grid's next row to write.
    long m_lngDairyCostRow = 0;
    // The feed report's row pass and total lines, and its comment column.
    void LoadFeedReportGrid(bool& blnAllFeedsComplete);
    void SetFeedCommentColumns();
public:
    // ==== end of the dairy milk and cost reports
    // ==== Flock reports of a sheep enterprise, on m_msgReport
    // ---- Stock summary (CReports_SheepFlockSummary.cpp): m_rsRptData holds
    // the flock movement records of the window (MoveIDType, NetOn, NetOn
    // positive for sheep joining what is summarised).  strSex names it: one
    // sex class ("E", "R", "G", "L", "M", "S", "U"), the female group "?",
    // the other classes "*", anything else (normally "") the whole flock.
    // Opening stock, born, bought, aged in and out with their lists, died,
    // sold and the closing stock at dtmTo; for ewes also the gimmers at dtmTo
    // (counted with sBreed, sLSIDType, sAnimalQuery and sReportQuery, which
    // is never changed).
    void FormatSDMovementsSummary(vb::Date dtmFrom, vb::Date dtmTo, std::int32_t lngSDOpeningNumbers,
                                  const QString& strSex, const QString& sBreed, const QString& sLSIDType,
                                  const QString& sAnimalQuery, QString& sReportQuery);
    // ---- Lambing summary (CReports_SheepFlockLambing.cpp): m_rsRptData2
    // the lambing records in date order (LSSex, UseDate, UseLSSize; closed at
    // the end), m_rsRptData the flock movement lines (MoveIDType, LSSex,
    // NetOn, MovementDateSort, MoveSubType, MoveType, MovementTypeDisplay).
    // Ewes, gimmers and lambs from the stock at the day before dtmFrom (with
    // bUseDates false: 1 January of the year of the first activity) through
    // the first lambing to the closing numbers.  dtmTo is not read.
    void FormatSDLambing(vb::Date dtmFrom, vb::Date dtmTo, bool bUseDates, const QString& sBreed,
                         const QString& sLSIDType, const QString& sAnimalQuery, QString& sReportQuery);
    // ---- Financial summary, sales and health events
    // (CReports_SheepFlockAccounts.cpp).  Costs and sales per sheep class
    // and their gross margin: m_rsRptData the cost rows (LSSex, PurchCost,
    // HealthEtcCost, FeedCost, LSCost, SaleValue, OtherSalesValue),
    // m_rsRptData2 the animals (XLSIDNo) whose feed costs (dicFeedCosts,
    // animal number to amount) are shared out, limited to the sex code
    // sSexIn ("" or "?" all) and the real sex sRealSexIn ("" all).
    void FormatSDFinancialSummary(const vb::DictionaryPtr& dicFeedCosts, const QString& sSexIn,
                                  const QString& sRealSexIn);
    // The sales lines the screen has put into the grid (two heading rows, 22
    // columns): headings, the count-and-averages row (m_strTotalLine) and the
    // totals row (m_strTotalLine2), both marked 1 in the row data.
    void FormatSDSalesReport();
    // The health events the screen has put into the grid: column map (with
    // "ReportType" "Diary"), headings, widths and alignments.
    void FormatSDHealthEventsReport();
    // ---- Individual-sheep reports (CReports_SheepLambing.cpp), on
    // m_flexReport with two fixed rows (group headings, headings) and the
    // report's records bound below them; m_rsADORptData is that recordset
    // (only its count is read).
    // Lambing details ("SLDT"): one row per lamb grouped by its ewe, the
    // ewe's details and lamb count once per ewe, a lamb totals row and the
    // ewe count and averages.
    void FormatSILambingDetailsReport();
    // Lamb destination ("SLDN"): weights, kill-out, sale, then the totals
    // and averages rows.
    void FormatSILambDestinationReport();
    // Lamb weights ("SLSW"): weights at birth and at 30 to 120 days, daily
    // gain; no totals.
    void FormatSILambWeightsReport();
    // Ewe history summary ("SEHS") and ram performance ("SSVP"): averages
    // per ewe or ram and a totals row (laid afresh on a second call).
    void FormatSIEweHistorySummary();
    void FormatSIRamPerformanceReport();
    // ---- Flock genetics summary ("SFGN", CReports_SheepGenetics.cpp), on
    // m_msgReport: m_rsRptData the pedigree rows of the ewes, m_rsRptData2
    // those of the rams (LSIDNo and fourteen ancestors to the third
    // generation).  One row per ewe, one column per ram, each cell the share
    // of ancestry the pair has in common (" %"), coloured by band; a
    // one-cell message when either list is empty.
    void FormatSIGeneticsSummary();
    // ==== end of the flock reports

private:
    // ---- Vet-action lines: the grid row the walk has reached
    long m_lngVetActionRow = 0;
    bool m_blnForAnimalRecord = false;
    vb::DictionaryPtr m_dicColours;
};
