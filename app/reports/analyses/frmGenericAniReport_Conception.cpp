// The pregnancy-rate analysis ("FTPR") of the report screen: the services of
// each month of a 24-month window with a negative and a positive pregnancy
// diagnosis and the rolling 3-month rate, the monthly rates of all, first and
// return services, the CuSum of the report object, and the services behind a
// point of the first chart.  Also the service-interval bands of the service
// analysis.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/analyses/ConceptionRates.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

using namespace analyses;
using namespace AnalysisCharts;

namespace {

const char* const kConceptionColumns[] = {"LSID",         "Name",          "NameSort",    "Code",       "CodeSort",
                                          "Breed",        "Sex",           "LactNo",      "CalvedDate", "CalvedDateSort",
                                          "ServeDate",    "ServeDateSort", "DaysToServe", "DaysToServeSort",
                                          "NoServes",     "PDResult",      "Sort",        "SubSort1",   "SubSort2"};
// Must match the names above, as it sizes the grid and each row and bounds the loop that numbers
// the columns from 0 to 18.
constexpr long kConceptionColumnCount = 19;

vb::Variant field(jet::ado::Recordset& rs, const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); }

QString dateText(const forms::DTPicker* p)
{
    // A missing picker gives an empty text instead of a date.
    return p ? vb::Format(p->Value(), QStringLiteral("dd/mm/yyyy")) : QString();
}

// The "Report" choice: 'A' all services, 'F' first services, 'R' returns.
char reportChoice(const frmGenericAniReport& f)
{
    // A missing combo, an empty text, "ALL" in either case and the combo's own extra first item
    // all mean 'A'. Of the rest, a text starting with "First" gives 'F' and anything else 'R'.
    if (!f.cboPMBCriteria1) return 'A';
    const QString text = f.cboPMBCriteria1->Text().trimmed();
    const QString all = f.ulvcboPMBCriteria1 ? f.ulvcboPMBCriteria1->EXTRA_FIRST_ITEM() : QString();
    if (text.isEmpty() || text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || (!all.isEmpty() && text == all))
        return 'A';
    return text.startsWith(QLatin1String("First"), Qt::CaseInsensitive) ? 'F' : 'R';
}

// The service record at the recordset's current row.
conceptionrates::Service serviceAt(jet::ado::Recordset& rs)
{
    // The charts and the drill-down both read records through here, which keeps a chart point and
    // its list in step. Null fields become not in calf, 0 serves and month 0.
    conceptionrates::Service s;
    s.counted = vb::NzStr(field(rs, "RecordType")).contains(QLatin1Char('R'));
    s.inCalf = vb::CBool(vb::Nz(field(rs, "InCalf"), false));
    s.serves = vb::CLng(vb::Nz(field(rs, "NoServes"), 0));
    s.month = vb::CLng(vb::Nz(field(rs, "EventMonth"), 0));
    return s;
}

// The service records of the report object.
std::vector<conceptionrates::Service> services(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<conceptionrates::Service> out;
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs)) return out;
    // Leaves the recordset at its end, so each reader has to start with MoveFirst.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out.push_back(serviceAt(*rs));
    return out;
}

// Month labels of the window starting at the picker's month.
QString monthLabel(const frmGenericAniReport& f, long row)
{
    // Row 1 is the picker's own month and row 3 lies two months later. Without a picker the window
    // starts from today's date.
    const vb::Date start = f.dtpEvent1 ? vb::CDate(f.dtpEvent1->Value()) : xavora::g->g_dtmToday;
    return vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), double(row - 1), start)), QStringLiteral("MMM-YY"));
}

} // namespace

// Gathers the services once for the four views: the pregnancy charts and the drill-down read
// m_rsADORptData, the CuSum view m_rsADORptData3, and the drill-down takes the animals' names and
// codes from m_dicReportData.
void frmGenericAniReport::LoadConceptionAnalysis(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    m_lngMonthStart[1] = 0;
    // These fields are requested before CreateBaseQuery, which builds the query from the
    // selection.
    clsAniSelect.Returns->DOBDetail = true;
    clsAniSelect.Returns->EarTag = true;
    clsAniSelect.Returns->MgtCode = true;
    clsAniSelect.Returns->LSType = true;
    clsAniSelect.Returns->DestinationData = true;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    // "Served" bounds the services gathered; unticked, every service counts.
    const bool window = chkUseDate && chkUseDate->Value() == 1;
    std::int32_t calvings = 0;
    m_dicReportData = std::make_shared<vb::Dictionary>();
    // The services feed the CuSum view: they go to the third recordset, the
    // one it reads.
    r.m_rsADORptData2.reset();
    // The picker dates are passed only when the box is ticked; otherwise both texts are empty. The
    // month window of the charts is a separate matter and comes from dtpEvent1.
    m_AniReports->GatherConceptionServiceHeatData(
        baseQuery, r.m_rsADORptData, r.m_rsADORptData1, r.m_rsADORptData3, calvings, m_dicVWPDates, m_dicFailedDates,
        m_dicReportData, QString(), QString(), window ? dateText(dtpFrom) : QString(),
        window ? dateText(dtpTo) : QString(), LactationChoice(*this), chkEvent1 && chkEvent1->Value() == 1, false,
        dateText(dtpEvent1), nullptr, nullptr, nullptr, &m_rsAnimals, QString(), nullptr, QString(), nullptr, false,
        nullptr, clsAniSelect.CandidateTable());
    if (!m_dicReportData) m_dicReportData = std::make_shared<vb::Dictionary>();
    // Forced, because the tab may be the one already showing the previous run, and with the test
    // for an unchanged choice off, because the data has changed even if the choice has not.
    FormatConceptionAnalysis(QString(), true, false);
}

// Hides the controls that differ between views, then shows those the given view needs, so it can
// be called from any earlier state.
void frmGenericAniReport::ArrangeConceptionCriteria(const QString& strKey)
{
    API_Calls::LockedWindowGuard frozen(this);
    // The date buttons belong to the two views drawn over the month window.
    const bool dated = strKey == QLatin1String("CONCEPTION") || strKey == QLatin1String("RATESUMMARY");
    for (forms::CommandButton* b : {cmdDateBack, cmdDateForward}) {
        if (!b) continue;
        b->Visible(dated);
        b->Enabled(dated);
        if (dtpPMBCriteriaFrom) b->Top(dtpPMBCriteriaFrom->Top() + dtpPMBCriteriaFrom->Height() + 120);
    }
    forms::Label* label = PMBLabel(1);
    if (cboPMBCriteria1) cboPMBCriteria1->Visible(false);
    if (chkPMBCriteria) chkPMBCriteria->Visible(false);
    if (label) {
        label->Visible(false);
        // Undoes the lower position of 750 that the CuSum view gives this label.
        label->Top(360);
    }
    if (flexReport) flexReport->Visible(false);
    if (picSplitter) picSplitter->Visible(false);
    // What follows places the label or sets other controls by it, so nothing remains to be
    // arranged without one.
    if (!label) return;
    if (strKey == QLatin1String("CONCEPTION")) {
        label->AutoSize(false);
        label->Width(1500);
        label->FontBold(false);
        label->Caption(QStringLiteral("Report"));
        label->Visible(true);
        if (cboPMBCriteria1) {
            cboPMBCriteria1->Left(label->Left() + 800);
            cboPMBCriteria1->Visible(true);
            EndLabelBefore(label, cboPMBCriteria1);
        }
    } else if (strKey == QLatin1String("SHCUSUM")) {
        // The caption changes with the dates, so the label sizes itself here, whereas the "Report"
        // label has a fixed width and is ended before the combo.
        label->AutoSize(true);
        label->FontBold(true);
        label->Caption(chkUseDate && chkUseDate->Value() == 1
                           ? QStringLiteral("Served ") + dateText(dtpFrom) + QStringLiteral(" To ") + dateText(dtpTo)
                           : QStringLiteral("Unrestricted Dates"));
        if (cmdDateBack) label->Left(cmdDateBack->Left());
        label->Top(750);
        label->Visible(true);
        if (chkPMBCriteria) chkPMBCriteria->Visible(true);
    }
}

// Sets up the criteria controls, decides whether a redraw is due, numbers the list columns and
// passes on to the view's own method. A key outside the four draws nothing.
void frmGenericAniReport::FormatConceptionAnalysis(const QString& strKey, bool blnForce, bool blnOnlyWhenChanged)
{
    if (!m_Reports) return;
    CReports& r = *m_Reports;
    const QString key = ResolveKey(*this, strKey);
    // Runs before the early returns because the controls must suit the tab even when its picture
    // is kept.
    ArrangeConceptionCriteria(key);
    if (key == m_strLastConceptionTab && !blnForce) {
        // ArrangeConceptionCriteria has just hidden the grid and the splitter, so the kept CuSum
        // view has to bring them back, with the splitter on top.
        if (key == QLatin1String("SHCUSUM")) {
            if (flexReport) flexReport->Visible(true);
            if (picSplitter) {
                picSplitter->Visible(true);
                picSplitter->ZOrder(0);
            }
        }
        return;
    }
    if (key == QLatin1String("CONCEPTION")) {
        const QString choice = cboPMBCriteria1 ? cboPMBCriteria1->Text().trimmed() : QString();
        // This test wins over blnForce: a caller that sets blnOnlyWhenChanged gets no redraw while
        // the "Report" choice is the same as last time.
        if (blnOnlyWhenChanged && choice == m_strLastConceptionChoice) return;
        // A simulated pass does not record the choice, as the next real call would otherwise take
        // it for drawn.
        if (!r.m_bTabSimulating) m_strLastConceptionChoice = choice;
    }
    Rebuilding rebuilding(*this);
    if (!r.m_bTabSimulating) {
        ResetCharts(*this);
        m_strLastConceptionTab = key;
    }
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    // Rebuilt for each view; the drill-down finds its columns by these names.
    for (long c = 0; c < kConceptionColumnCount; ++c)
        r.m_dicDef->SetItem(QString::fromLatin1(kConceptionColumns[c]), std::int32_t(c));

    if (key == QLatin1String("CONCEPTION")) {
        FormatConceptionRates();
    } else if (key == QLatin1String("RATESUMMARY")) {
        FormatConceptionSummary();
    } else if (key == QLatin1String("SHCUSUM")) {
        // Missing pickers are passed as Empty variants and a missing combo as an empty text.
        r.FormatCuSum(r.m_rsADORptData3, chkUseDate && chkUseDate->Value() == 1, dtpFrom ? dtpFrom->Value() : vb::Variant(),
                      dtpTo ? dtpTo->Value() : vb::Variant(), cboADOEvent1 ? cboADOEvent1->Text() : QString(),
                      chkPMBCriteria && chkPMBCriteria->Value() == 1);
    } else if (key == QLatin1String("FTPRDRILLDOWN")) {
        FormatConceptionDrillDown();
    }
}

// Draws the services of the chosen kind as two bars a month with the rolling rate as a line. Here
// the counts own the left axis, so the rate is the series that gets rescaled.
void frmGenericAniReport::FormatConceptionRates()
{
    const char choice = reportChoice(*this);
    const auto rows = conceptionrates::PregnancyRows(services(m_Reports->m_rsADORptData), choice);
    double countLargest = 0, rateLargest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        countLargest = std::max({countLargest, rows[i].negative, rows[i].positive});
        // The first two months of the window do not have three months behind them, so their
        // rolling rates are kept from setting the axis.
        if (i >= 2) rateLargest = std::max(rateLargest, rows[i].rolling);
    }
    const conceptionrates::Axis count = conceptionrates::CountAxis(countLargest);
    const conceptionrates::Axis rate = conceptionrates::RateAxis(rateLargest);
    // The rate is stretched to the count scale: with tops of 40 services and 80 %, a rate of 60 is
    // plotted at 30, level with 60 on the right axis. rate.top is the divisor.
    vb::VariantArray data;
    for (std::size_t i = 0; i < rows.size(); ++i)
        data.emplace_back(vb::VariantArray{vb::Variant(monthLabel(*this, long(i) + 1)), vb::Variant(rows[i].negative),
                                           vb::Variant(rows[i].positive),
                                           vb::Variant(rows[i].rolling * count.top / rate.top)});
    const QString kind = QString::fromLatin1(choice == 'A' ? "All" : choice == 'F' ? "First" : "Return");
    ChartSettings s;
    s.data(std::move(data))
        .set("CHARTTYPE", std::int32_t(chart::VtChChartType2dCombination))
        .set("CHARTYAXISTITLE", QStringLiteral("No.Services"))
        .set("CHARTYAXISORIENTATION", kUpwards)
        .yScale(count.top, count.divisions)
        .set("CHARTSHOWLEGEND", true)
        .set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTopRight))
        .set("CHARTLEGENDTEXT1", QStringLiteral("No. ") + kind + QStringLiteral(" Services PD-ve"))
        .set("CHARTLEGENDTEXT2", QStringLiteral("No. ") + kind + QStringLiteral(" Services PD+ve"))
        .set("CHARTLEGENDTEXT3", QStringLiteral("Rolling 3-month %PD+"))
        .set("CHARTSHOWY2AXIS", true)
        .set("CHARTY2AXISTITLE", QStringLiteral("%"))
        .set("CHARTAXISORIENTATIONY2", kUpwards)
        .yScale(rate.top, rate.divisions, true);
    s.draw(*graReport);
    chart::MSChart& c = *graReport;
    auto& series = c.Plot().SeriesCollection();
    // The types and colours are set by position, so they apply only if all three series came
    // through: red bars for negative, green bars for positive and a green line for the rate.
    if (series.Count() >= 3) {
        series.Item(1).SeriesType(chart::VtChSeriesType2dBar);
        series.Item(1).DataPoints(-1).Brush().FillColor().Set(255, 0, 0);
        series.Item(2).SeriesType(chart::VtChSeriesType2dBar);
        series.Item(2).DataPoints(-1).Brush().FillColor().Set(0, 255, 0);
        series.Item(3).SeriesType(chart::VtChSeriesType2dLine);
        series.Item(3).Pen().VtColor().Set(0, 255, 0);
    }
    c.Enabled(true);
    c.Visible(true);
    msgReport->Visible(false);
    // Now that the third series is a line, months without a rate drop out of it.
    Report_Functions::ScrubChartData(*graReport);
}

// Compares the rates of all, first and return services side by side, so the "Report" choice plays
// no part. All three are percentages and share one axis without rescaling.
void frmGenericAniReport::FormatConceptionSummary()
{
    const auto rows = conceptionrates::SummaryRows(services(m_Reports->m_rsADORptData));
    double largest = 0;
    // One top is taken over the three rates, so no line runs above the others' scale.
    for (const auto& row : rows) largest = std::max({largest, row.all, row.first, row.returns});
    const conceptionrates::Axis axis = conceptionrates::RateAxis(largest);
    vb::VariantArray data;
    for (std::size_t i = 0; i < rows.size(); ++i)
        data.emplace_back(vb::VariantArray{vb::Variant(monthLabel(*this, long(i) + 1)), vb::Variant(rows[i].all),
                                           vb::Variant(rows[i].first), vb::Variant(rows[i].returns)});
    ChartSettings()
        .data(std::move(data))
        .set("CHARTTYPE", std::int32_t(chart::VtChChartType2dLine))
        .set("CHARTYAXISTITLE", QStringLiteral("% PD+ve"))
        .set("CHARTYAXISORIENTATION", kUpwards)
        .yScale(axis.top, axis.divisions)
        .legends({"All Services", "First Service", "Return Services"})
        .set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTopRight))
        .set("CHARTSHOWY2AXIS", false)
        .draw(*graReport);
    chart::MSChart& c = *graReport;
    auto& series = c.Plot().SeriesCollection();
    // Pens in the order of the legends: orange for all, green for first and blue for return
    // services.
    static const int kPens[3][3] = {{255, 128, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int s = 1; s <= 3 && s <= series.Count(); ++s) series.Item(s).Pen().VtColor().Set(kPens[s - 1][0], kPens[s - 1][1], kPens[s - 1][2]);
    c.Enabled(true);
    c.Visible(true);
    msgReport->Visible(false);
}

// Lists the services behind one bar of the rates chart by filtering the records with the same
// month, result and choice that the bar was counted from.
void frmGenericAniReport::FormatConceptionDrillDown()
{
    CReports& r = *m_Reports;
    forms::FlexGrid& g = *msgReport;
    auto col = [this](const char* name) { return Col(*this, name); };
    g.Redraw(false);
    g.ScrollBars(2);
    g.FixedCols(0);
    g.Cols(kConceptionColumnCount);
    g.Rows(g.FixedRows() + 1);
    const long first = g.FixedRows();
    // Text, colour, underline and width may remain from an earlier view of this shared grid, so
    // each column is reset before the headings set the widths.
    for (long c = 0; c < kConceptionColumnCount; ++c) {
        g.TextMatrix(first, c, QString());
        g.TextMatrix(0, c, QString());
        g.Row(first);
        g.Col(c);
        g.CellForeColor(forms::vbButtonText);
        g.CellFontUnderline(false);
        g.ColWidth(c, 0);
    }
    g.RowData(first, 0);
    // CalvedDate and DaysToServe have width 0 and no caption, and the rows below leave them empty.
    static const ListHeading kHeadings[] = {
        {"Name", 2500, "Name", forms::flexAlignLeftCenter},        {"Code", 800, "Code", forms::flexAlignLeftCenter},
        {"Breed", 600, "Breed", forms::flexAlignLeftCenter},       {"Sex", 400, "Sex", forms::flexAlignCenterCenter},
        {"LactNo", 400, "LC", forms::flexAlignRightCenter},        {"ServeDate", 900, "Srv Date", forms::flexAlignCenterCenter},
        {"NoServes", 650, "Serves", forms::flexAlignRightCenter},  {"PDResult", 400, "PD", forms::flexAlignCenterCenter},
        {"CalvedDate", 0, "", forms::flexAlignRightCenter},       {"DaysToServe", 0, "", forms::flexAlignRightCenter}};
    Headings(*this, kHeadings);
    // Pairs each column with the one holding its sort value, here "1,2,3,4,10,11,8,9,12,13".
    QStringList links;
    for (const char* k : {"Name", "NameSort", "Code", "CodeSort", "ServeDate", "ServeDateSort", "CalvedDate",
                          "CalvedDateSort", "DaysToServe", "DaysToServeSort"})
        links << QString::number(col(k));
    ulvmsgReport->SortLinks(links.join(QLatin1Char(',')));
    // Sort is column 16, directly followed by SubSort1 and SubSort2, which each row fills with its
    // service day and serve number.
    ulvmsgReport->SetFixedSortColumns(col("Sort"), 2);
    ulvmsgReport->ClearSortColArrow(-1);
    r.m_strTotalLine.clear();

    const char choice = reportChoice(*this);
    // Any kind other than "+" lists the negative services.
    const bool positive = m_strDrillDownKind == QLatin1String("+");
    // Points count from the oldest of the 24 months, records from the latest: point 1 is month 24
    // and point 24 is month 1.
    const long month = 25 - m_lngDrillDownPeriod;
    QSet<long> animals;
    bool firstRow = true;
    auto& rs = r.m_rsADORptData;
    if (xavora::DAO_ADO->ADORecordsExistNew(rs)) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const conceptionrates::Service s = serviceAt(*rs);
            if (!s.counted || s.month != month || s.inCalf != positive || !conceptionrates::Passes(s, choice)) continue;
            const long lsid = vb::CLng(field(*rs, "LSIDNo"));
            // Counts animals, not services: a cow with two listed services has two rows but adds
            // one to the total.
            animals.insert(lsid);
            std::vector<QString> cells(static_cast<std::size_t>(kConceptionColumnCount));
            auto put = [&](const char* k, const QString& v) { cells[std::size_t(col(k))] = v; };
            put("LSID", QString::number(lsid));
            const vb::Variant* line = m_dicReportData ? m_dicReportData->Find(vb::Variant(std::int32_t(lsid))) : nullptr;
            const char* lineKeys[] = {"Name", "NameSort", "Code", "CodeSort", "Sex", "Breed"};
            // Element 0 of the animal's line is skipped, so Name comes from element 1 and Breed
            // from element 6. Elements that are missing leave their cells blank.
            for (int i = 0; i < 6; ++i)
                if (line && line->IsArray() && std::size_t(i + 1) < line->ArrayRef().size())
                    put(lineKeys[i], vb::NzStr(line->ArrayRef()[std::size_t(i + 1)]));
            put("ServeDate", vb::Format(field(*rs, "EventDate"), QStringLiteral("dd/mm/yy")));
            const QString day = vb::NzStr(field(*rs, "EventDateSort"));
            put("ServeDateSort", day);
            put("SubSort1", day);
            put("NoServes", QString::number(s.serves));
            put("SubSort2", QString::number(s.serves));
            // The filter has already matched the result to the kind, so the sign is the same for
            // each row.
            put("PDResult", positive ? QStringLiteral("+") : QStringLiteral("-"));
            put("LactNo", vb::NzStr(field(*rs, "LactNoAtCalving")));
            AddListRow(g, first, firstRow, cells);
        }
    }
    r.m_strTotalLine = TotalLine(*this, animals.size());
    xavora::pf->DoCellAlignment(g);
    ulvmsgReport->SortColumn(QString::number(col("Code")));
    g.Redraw(true);
    ulvmsgReport->AllowSort(true);
    if (r.m_bTabSimulating) return;
    g.Visible(true);
    graReport->Visible(false);
}

// Turns each service record into an interval, lets IntervalBands sort them into bands, and stores
// the labels and shares in m_arrIntervalBands.
void frmGenericAniReport::CountServiceIntervals()
{
    std::vector<conceptionrates::Interval> intervals;
    const std::shared_ptr<jet::ado::Recordset> rs = m_Reports ? m_Reports->m_rsADORptData : nullptr;
    // Defaults wide enough to take in any date, used when the date box is not ticked.
    long from = 0, to = 2958465;   // 31/12/9999
    if (chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo) {
        // Cuts off the time of day, so 45000.75 becomes day 45000 and the limits compare as whole
        // days.
        from = long(std::floor(vb::CDate(dtpFrom->Value()).serial));
        to = long(std::floor(vb::CDate(dtpTo->Value()).serial));
    }
    if (xavora::DAO_ADO->ADORecordsExistNew(rs)) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            conceptionrates::Interval i;
            const QString type = vb::NzStr(field(*rs, "EventType"));
            // An S anywhere in the type counts, but H must be the whole type.
            i.repeatService = type.contains(QLatin1Char('S')) || type == QLatin1String("H");
            i.day = vb::CLng(vb::Nz(field(*rs, "EventDateSort"), 0));
            i.serviceNumber = vb::CLng(vb::Nz(field(*rs, "BullSrvNo"), 0));
            const vb::Variant days = field(*rs, "DaysPrevBullSrvCalve");
            // Keeps a missing interval apart from a real one of 0 days, since both end up with
            // days set to 0.
            i.known = vb::IsNumeric(days);
            i.days = i.known ? vb::CLng(days) : 0;
            intervals.push_back(i);
        }
    }
    const auto bands = conceptionrates::IntervalBands(intervals, from, to);
    // The empty first element here and in each row makes rows and columns count from 1: the label
    // is column 1 and the share column 2.
    vb::VariantArray rows{vb::Variant()};
    for (const auto& [label, share] : bands)
        rows.emplace_back(vb::VariantArray{vb::Variant(), vb::Variant(label), vb::Variant(share)});
    m_arrIntervalBands = vb::Variant(std::move(rows));
}
