// The service and heat-detection analysis of the report screen ("FTSH", and
// the interval, CuSum and drill-down views of "SVPF"): the monthly
// submission, re-service and overall rate charts, the first-service timing
// chart, the service-interval chart and the list of the services behind a
// chart point.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"

#include "app/Globals.h"
#include "app/reports/analyses/HerdAnalysisRules.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <cmath>
#include <map>
#include <unordered_map>

using namespace analyses;
using HerdAnalysisRules::Axis;

namespace {

// Stands in as the upper bound when a date filter is unticked, paired with 0 as the lower bound,
// so the same range test serves filtered and unfiltered views.
constexpr double kOpenEnd = 2958465;   // 31/12/9999

// One record of the service recordset in plain values. Days are date serials, so they can be
// compared and shifted by whole days; a nextServe of 0 or less means that no later service is
// recorded.
struct ServiceRow {
    QString type;
    double eventDay = 0, repeatDay = 0, nextServe = 0;
    QString eventDate;
    bool cancelled = false;
    long srvNo = 0, bullSrvNo = 0, lactNo = 0, daysFromCalve = 0, daysPrev = 0, ageDays = 0, ageMonths = 0;
    QChar success;
    std::int32_t lsid = 0;
};

// Copies the whole recordset into memory so that callers can loop over plain structs. With no
// records it returns an empty list before the cursor is touched.
std::vector<ServiceRow> ReadServiceRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<ServiceRow> out;
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs)) return out;
    RowFields f(rs);
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        ServiceRow s;
        s.type = vb::NzStr(f("EventType"));
        s.eventDay = vb::NzDbl(f("EventDateSort"));
        s.eventDate = vb::NzStr(f("EventDate"));
        s.repeatDay = vb::NzDbl(f("RepeatDateSort"));
        s.nextServe = vb::NzDbl(f("NextServeDateLong"));
        // Null and empty are ruled out before the conversion, so a row without a value counts as
        // not cancelled.
        const vb::Variant c = f("Cancelled");
        s.cancelled = !c.IsNull() && !c.IsEmpty() && vb::CBool(c);
        s.srvNo = vb::CLng(vb::NzDbl(f("SrvNo")));
        s.bullSrvNo = vb::CLng(vb::NzDbl(f("BullSrvNo")));
        s.lactNo = vb::CLng(vb::NzDbl(f("LactNoAtServe")));
        s.daysFromCalve = vb::CLng(vb::NzDbl(f("DaysFromCalve")));
        s.daysPrev = vb::CLng(vb::NzDbl(f("DaysPrevBullSrvCalve")));
        s.ageDays = vb::CLng(vb::NzDbl(f("AgeDays")));
        s.ageMonths = vb::CLng(vb::NzDbl(f("AgeMonths")));
        // Only the first letter is kept. An empty field gives a null character, which equals none
        // of S, U and F and so matches no outcome.
        const QString success = vb::NzStr(f("ServiceSuccess"));
        s.success = success.isEmpty() ? QChar() : success.at(0);
        s.lsid = static_cast<std::int32_t>(vb::CLng(f("LSIDNo")));
        out.push_back(s);
    }
    // The views share one recordset and read it again on each redraw, so the cursor goes back to
    // the first row instead of staying at the end.
    rs->MoveFirst();
    return out;
}

// The V test needs the whole type to match, while the F and S tests look for the letter anywhere.
// A type holding both F and S therefore passes both of those, but a V row can never pass as failed
// or served.
bool isV(const ServiceRow& s) { return s.type == QLatin1String("V"); }
bool isFailed(const ServiceRow& s) { return s.type.contains(QLatin1Char('F')); }
bool isServe(const ServiceRow& s) { return s.type.contains(QLatin1Char('S')); }

// Tells whether the next recorded service falls in the repeat period that RepeatServeInPeriod
// applies to the event day. The rate charts and the drill-down both use it, so a point and its
// list agree on what counts as re-served.
bool ReServedInPeriod(CAniReports& a, const ServiceRow& s)
{
    if (s.nextServe <= 0) return false;
    // A local date is passed, so nothing the call does to its second argument can reach the row.
    vb::Date next(s.nextServe);
    return a.RepeatServeInPeriod(vb::Date(s.eventDay), next);
}

// Turns the month dictionary into a vector indexed by its keys 1 to 79. Slot 0 is unused, and a
// missing, null or empty entry leaves a default date, so a gap never shifts the later months.
std::vector<vb::Date> MonthDates(const vb::DictionaryPtr& d)
{
    std::vector<vb::Date> out(80);
    if (!d) return out;
    for (int k = 1; k < 80; ++k)
        if (const vb::Variant* v = d->Find(vb::Variant(k)); v && !v->IsEmpty() && !v->IsNull())
            out[size_t(k)] = vb::CDate(*v);
    return out;
}

// Drops the time of day, because event days are compared with both ends of the range included. A
// missing picker gives 0.
double pickerDay(const forms::DTPicker* p) { return p ? std::floor(vb::CDate(p->Value()).serial) : 0; }
bool ticked(const forms::CheckBox* c) { return c && c->Value() == 1; }

// The lactation text of the first event combo; empty for its "ANY" item.
void DrawServiceRateChart(frmGenericAniReport& f, const QString& key)
{
    // Draws the submission, re-service or heat detection chart for 24 months: one line for the
    // rolling rate, bars for the monthly rate and bars for the number due.
    CAniReports& a = *f.m_AniReports;
    // The offset counts whole years back, from 0 to 4. Forward lowers it and back raises it, hence
    // the two limits. At 4 the furthest month index is 12 * 4 + 24 = 72, which still fits the 80
    // slots of MonthDates.
    const long o = f.m_lngMonthStart[2];
    if (f.cmdGraphForward) f.cmdGraphForward->Enabled(o > 0);
    if (f.cmdGraphBack) f.cmdGraphBack->Enabled(o < 4);
    // A key that is neither of these is the heat view, which takes both kinds of row.
    const bool sub = key == QLatin1String("SUBRATE"), failed = key == QLatin1String("FAILED");
    std::vector<HerdAnalysisRules::RateRow> rows;
    for (const ServiceRow& s : ReadServiceRows(f.m_Reports->m_rsADORptData)) {
        // V rows count in the month of their event day and score when the service number is 1.
        // Cancelled failed services count in the month the repeat was due and score when re-served
        // in the period. The drill-down filters repeat these rules and must change with them.
        if (!failed && isV(s)) rows.push_back({s.eventDay, s.srvNo == 1});
        else if (!sub && isFailed(s) && s.cancelled) rows.push_back({s.repeatDay, ReServedInPeriod(a, s)});
    }
    // Only the submission view uses the first-service months; the heat view shares the month list
    // of the failed view. The drill-down picks its month list the same way.
    const auto t = HerdAnalysisRules::BuildRateTable(MonthDates(sub ? f.m_dicVWPDates : f.m_dicFailedDates), o, rows);
    const Axis rate = HerdAnalysisRules::RateAxis(t.rateMax);
    const Axis count = HerdAnalysisRules::CountAxis(t.countMax);
    auto data = AnalysisCharts::NewArray(24, 4);
    for (int j = 1; j <= 24; ++j) {
        data[size_t(j)][1] = vb::Variant(t.labels[size_t(j)]);
        data[size_t(j)][2] = vb::Variant(t.rolling[size_t(j)]);
        data[size_t(j)][3] = vb::Variant(t.monthly[size_t(j)]);
        // The number due is plotted against the rate axis, so it is scaled to fit. With a rate top
        // of 100 and a count top of 50, 20 services due are stored as 40, which reads as 20 on the
        // second axis.
        data[size_t(j)][4] = vb::Variant(t.due[size_t(j)] * rate.top / count.top);
    }
    AnalysisCharts::ChartSetUp c;
    c.chartType = 9;
    c.legend = true;
    if (sub) {
        c.xTitle = QStringLiteral("Month 1st Service is Due");
        c.yTitle = QStringLiteral("Submission Rate (%)");
        c.legends = {QStringLiteral("3 month Rolling Rate"), QStringLiteral("Rate"), QStringLiteral("No. of 1st Services Due")};
        c.secondTitle = QStringLiteral("The Cows");
    } else if (failed) {
        c.xTitle = QStringLiteral("Month of Repeat Service/Missed Heat");
        c.yTitle = QStringLiteral("Rate Re-Served @ 18-24 (%)");
        c.legends = {QStringLiteral("3 month Rolling Rate"), QStringLiteral("Rate of Re-Service"), QStringLiteral("No. of Returns Due")};
        c.secondTitle = QStringLiteral("No. of Failed Service");
    } else {
        c.xTitle = QStringLiteral("Month of Service/Missed Heat");
        c.yTitle = QStringLiteral("Rate of Services @ 18-24 days (%)");
        c.legends = {QStringLiteral("3 month Rolling Rate"), QStringLiteral("Heat Detection Rate"), QStringLiteral("No. of Services Due")};
        c.secondTitle = QStringLiteral("Incidence");
    }
    c.secondAxis = true;
    c.secondAuto = false;
    // The second axis must end at the same count top that scaled the bars above, or the bar
    // heights would be read as wrong numbers.
    c.secondMax = count.top;
    c.secondMajor = count.divisions;
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    AnalysisCharts::LineSeries(g, 1, 100, 255, 100);
    AnalysisCharts::SeriesType(g, 2, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 2, 0, 255, 0);
    AnalysisCharts::SeriesType(g, 3, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 3, 128, 128, 255);
    g.Enabled(true);
    Report_Functions::ScrubChartData(g);
    g.Visible(true);
    f.msgReport->Visible(false);
}

// Draws first services by day as stacked bars split by outcome, with the target period as a band
// behind them. It also leaves behind the start day that the drill-down needs to turn a clicked
// point into a day.
void DrawServiceTimingChart(frmGenericAniReport& f)
{
    // There are two pages, 0 and 1, and forward raises the number, the opposite direction to the
    // year offset of the rate charts.
    const long p = f.m_lngMonthStart[1];
    if (f.cmdGraphForward) f.cmdGraphForward->Enabled(p < 1);
    if (f.cmdGraphBack) f.cmdGraphBack->Enabled(p > 0);
    // A 0 in the lactation text selects heifers: only rows of lactation 0 are kept, the axis
    // counts from birth, and the voluntary waiting period is passed as 0 instead of being read
    // from the settings.
    const bool heifers = f.cboADOEvent1 && f.cboADOEvent1->Text().contains(QLatin1Char('0'));
    const long vwp = heifers ? 0
                             : vb::CLng(vb::Val(xavora::pf->GetParameterField(QStringLiteral("BMVWP"), true, false,
                                                                              QStringLiteral("45"))));
    const bool dates = ticked(f.chkUseDate1);
    const double from = dates ? pickerDay(f.dtpFrom1) : 0, to = dates ? pickerDay(f.dtpTo1) : kOpenEnd;
    std::vector<HerdAnalysisRules::TimingRow> rows;
    for (const ServiceRow& s : ReadServiceRows(f.m_Reports->m_rsADORptData))
        if (isServe(s) && s.srvNo == 1 && s.eventDay >= from && s.eventDay <= to && (!heifers || s.lactNo == 0))
            rows.push_back({double(s.daysFromCalve), s.success});
    const auto t = HerdAnalysisRules::BuildTimingTable(rows, p, heifers, vwp);
    // Kept on the form because the start depends on the rows just read. The drill-down adds 150
    // days per page and the point number to it.
    f.m_lngTimingStartDay = t.startDay;
    const Axis count = HerdAnalysisRules::CountAxis(t.scaleMax);
    auto data = AnalysisCharts::NewArray(153, 5);
    // The table rows run from 0 to 152 and the chart array from 1 to 153. Column 1 holds the
    // label, so the four bar values go to columns 2 to 5.
    for (int r = 0; r <= 152; ++r) {
        auto& row = data[size_t(r + 1)];
        row[1] = vb::Variant(t.labels[size_t(r)]);
        for (int c = 0; c < 4; ++c) row[size_t(c + 2)] = vb::Variant(t.bars[size_t(r)][size_t(c)]);
    }
    AnalysisCharts::ChartSetUp c;
    c.chartType = 1;
    c.xTitle = QStringLiteral("Days ") + (heifers ? QStringLiteral("from Birth") : QStringLiteral("in Milk"));
    c.yTitle = QStringLiteral("No First Serves");
    c.legend = true;
    c.legends = {QStringLiteral("Successful"), QStringLiteral("Uncertain"), QStringLiteral("Failed"), QStringLiteral("Target Period")};
    c.autoScale = false;
    c.yMax = count.top;
    c.yMajor = count.divisions;
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    AnalysisCharts::FillSeries(g, 1, 0, 0, 255);
    AnalysisCharts::FillSeries(g, 2, 0, 170, 255);
    AnalysisCharts::FillSeries(g, 3, 0, 255, 255);
    auto& category = g.Plot().Axis(chart::VtChAxisIdX).CategoryScale();
    // With 153 categories a label on each would be unreadable, so labels and ticks come every
    // tenth one. The setting stays on the shared chart control until another view changes it.
    category.Auto(false);
    category.DivisionsPerLabel(10);
    category.DivisionsPerTick(10);
    category.LabelTick(true);
    // Stacking puts the three outcomes of a day on top of each other, so the full bar height is
    // the number of first services on that day.
    g.Stacking(true);
    g.Enabled(true);
    AnalysisCharts::FillSeries(g, 4, 178, 255, 178);
    AnalysisCharts::SecondAxis(g, 4);
    // The target band is drawn first, behind the day bars.
    if (g.Plot().SeriesCollection().Count() >= 4) g.Plot().SeriesCollection(4).Position().Order(-1);
    // Without gaps the neighbouring bars touch, so the target period reads as one solid band.
    g.Plot().xGap(0);
    g.Visible(true);
    f.msgReport->Visible(false);
}

// Lists the services behind a clicked chart point. It rebuilds the window and the filter of the
// chart the click came from, so its conditions have to stay in step with the chart code and with
// the band counting.
void FormatServiceDrillDown(frmGenericAniReport& f)
{
    CReports& r = *f.m_Reports;
    CAniReports& a = *f.m_AniReports;
    PublicFunctions& pf = *xavora::pf;
    forms::FlexGrid& grid = *f.msgReport;
    const QString kind = f.m_strDrillDownKind;
    const QChar k = kind.isEmpty() ? QChar() : kind.at(0);
    const bool fhv = k == QLatin1Char('F') || k == QLatin1Char('H') || k == QLatin1Char('V');
    // The meaning depends on the source. For S, -1 accepts any outcome; for V, F and H, 2 narrows
    // the list to the rows that scored in the rate.
    const long drillClass = f.m_lngParameter1;
    const long point = f.m_lngDrillDownPeriod;

    ClearListGrid(f, 1);
    Heading(f, 0, "Name", 2500, QStringLiteral("Name"), 1);
    Heading(f, 0, "Code", 800, QStringLiteral("Code"), 1);
    Heading(f, 0, "Breed", 600, QStringLiteral("Breed"), 1);
    Heading(f, 0, "Sex", 400, QStringLiteral("Sex"), 4);
    // A width of 0 hides a column that the source has no use for. The same columns are still
    // filled, so column positions and sorting do not depend on the source.
    Heading(f, 0, "ServeDate", k == QLatin1Char('V') ? 0 : 900,
            k == QLatin1Char('F') || k == QLatin1Char('H') ? QStringLiteral("Prev Srv") : QStringLiteral("Date"),
            k == QLatin1Char('V') ? 7 : 4);
    Heading(f, 0, "RepeatDate", fhv ? 1400 : 0, QStringLiteral("Required"), fhv ? 4 : 7);
    Heading(f, 0, "NextServeDate", fhv ? 900 : 0,
            (k == QLatin1Char('V') ? QStringLiteral("First") : QStringLiteral("Actual")) + QStringLiteral(" Srv"), fhv ? 4 : 7);
    Heading(f, 0, "ServeOutcome", fhv ? 0 : 1500, QStringLiteral("Outcome"), 1);
    Heading(f, 0, "LactNo", 450, QStringLiteral("LC"), 7);
    Heading(f, 0, "DaysCalved", 800, QStringLiteral("Calved"), 7);
    Heading(f, 0, "AgeM", 700, QStringLiteral("Age (M)"), 7);
    Heading(f, 0, "AgeD", 700, QStringLiteral("Age (D)"), 7);
    f.ulvmsgReport->SortRow(0);
    f.ulvmsgReport->SortLinks(QStringLiteral("1,2,3,4,7,8,9,10,11,12,15,16"));
    f.ulvmsgReport->SetFixedSortColumns(Col(f, "Sort"), 1);
    f.ulvmsgReport->ClearSortColArrow(-1);

    r.m_strTotalLine.clear();
    QSet<std::int32_t> animals;
    long events = 0;
    long next = grid.FixedRows();
    const std::vector<ServiceRow> rows = ReadServiceRows(r.m_rsADORptData);
    // With no rows or no source letter the loop is skipped, but the total line and the empty grid
    // are still produced below.
    if (!rows.empty() && !k.isNull()) {
        double from = 0, to = kOpenEnd;
        bool heifers = false;
        if (k == QLatin1Char('I')) {
            if (ticked(f.chkUseDate)) from = pickerDay(f.dtpFrom), to = pickerDay(f.dtpTo);
        } else if (fhv) {
            // Turns the point, 1 to 24 from left to right, into a month index that grows into the
            // past. At offset 0, point 24 gives 1 and point 1 gives 24; at offset 1, point 24
            // gives 13.
            const long m = 12 * f.m_lngMonthStart[2] - point + 25;
            const std::vector<vb::Date> months = MonthDates(k == QLatin1Char('V') ? f.m_dicVWPDates : f.m_dicFailedDates);
            // An index outside the vector falls back to a default date instead of reading past the
            // end.
            vb::Date end = m >= 1 && m < static_cast<long>(months.size()) ? months[size_t(m)] : vb::Date();
            // Day 0 of the next month is the last day of this one, so 15 March becomes 31 March.
            // Month 1 at offset 0 is left out and ends on the date stored for it.
            if (f.m_lngMonthStart[2] > 0 || m > 1) end = vb::DateSerial(vb::Year(end), vb::Month(end) + 1, 0);
            to = std::floor(end.serial);
            // Taken from the adjusted end date, so the window starts on the first day of that same
            // month.
            from = vb::DateSerial(vb::Year(end), vb::Month(end), 1).serial;
        } else if (k == QLatin1Char('S')) {
            // Repeats the heifer test and uses the same pair of date pickers as the timing chart,
            // while the interval source above uses the other pair.
            heifers = f.cboADOEvent1 && f.cboADOEvent1->Text().contains(QLatin1Char('0'));
            if (ticked(f.chkUseDate1)) from = pickerDay(f.dtpFrom1), to = pickerDay(f.dtpTo1);
        }
        auto inWindow = [&](double d) { return d >= from && d <= to; };
        // Class 2 keeps only service number 1, the same test that makes a V row score in the rate
        // chart.
        auto vListed = [&](const ServiceRow& s) {
            return isV(s) && inWindow(s.eventDay) && (drillClass != 2 || s.srvNo == 1);
        };
        // The window is tested against the day the repeat was due, not the service day, because
        // the chart counts failed services in that month.
        auto fListed = [&](const ServiceRow& s) {
            return isFailed(s) && s.cancelled && inWindow(s.repeatDay) && (drillClass != 2 || ReServedInPeriod(a, s));
        };
        std::vector<QString> cells(size_t(grid.Cols()));
        for (const ServiceRow& s : rows) {
            bool listed = false;
            if (k == QLatin1Char('S'))
                listed = isServe(s) && s.srvNo == 1 && inWindow(s.eventDay) && (!heifers || s.lactNo == 0) &&
                         s.daysFromCalve == f.m_lngTimingStartDay + 150 * f.m_lngMonthStart[1] + point &&
                         (drillClass == -1 || (kind.size() > 1 && s.success == kind.at(1)));
            else if (k == QLatin1Char('I'))
                listed = (isServe(s) || s.type == QLatin1String("H")) && inWindow(s.eventDay) && s.bullSrvNo != 1 &&
                         HerdAnalysisRules::IntervalBand(s.daysPrev) == point;
            else if (k == QLatin1Char('V'))
                listed = vListed(s);
            else if (k == QLatin1Char('F'))
                listed = fListed(s);
            else if (k == QLatin1Char('H'))
                listed = fListed(s) || vListed(s);
            if (!listed) continue;
            // Events count rows and the set counts animals, so a cow with two listed services adds
            // two to the first and one to the second.
            ++events;
            animals.insert(s.lsid);
            const bool vRow = isV(s);
            // On these rows the event day is the day a first service was due, not a service, so
            // the service date stays blank and the end of the required window takes its place in
            // the secondary sort.
            const bool due = k == QLatin1Char('V') || (k == QLatin1Char('H') && vRow);
            // The required window: a return 18 to 24 days after a failed
            // service, or 12 days either side of a first service due.
            QString required;
            double requiredEnd = 0;
            std::int32_t span = 0;
            if (fhv) {
                const bool firstDue = k == QLatin1Char('V') || vRow;
                // Both ends are included. For event day 1000 a first service due gives 988 to
                // 1011, which is 24 days, and a failed service gives 1018 to 1024, which is 7
                // days. The same lengths are passed on for the date text.
                const double start = firstDue ? s.eventDay - 12 : s.eventDay + 18;
                requiredEnd = firstDue ? s.eventDay + 11 : s.eventDay + 24;
                required = pf.CreateExtendedDate(vb::Date(start), firstDue ? 24 : 7, span);
            }
            // One buffer serves all rows, so it is cleared first to keep a value of the previous
            // animal from showing up in this row.
            std::fill(cells.begin(), cells.end(), QString());
            auto set = [&](const char* name, const QString& v) { cells[size_t(Col(f, name))] = v; };
            set("LSIDNo", QString::number(s.lsid));
            set("Name", AnimalItem(f.m_dicAnimalLines, s.lsid, 1));
            set("NameSort", AnimalItem(f.m_dicAnimalLines, s.lsid, 2));
            set("Code", AnimalItem(f.m_dicAnimalLines, s.lsid, 3));
            set("CodeSort", AnimalItem(f.m_dicAnimalLines, s.lsid, 4));
            set("Sex", AnimalItem(f.m_dicAnimalLines, s.lsid, 5));
            set("Breed", AnimalItem(f.m_dicAnimalLines, s.lsid, 6));
            set("ServeDate", due ? QString() : vb::Format(vb::Variant(vb::Date(s.eventDay)), QStringLiteral("dd/mm/yy")));
            set("ServeDateSort", due ? QStringLiteral("0") : QString::number(s.eventDay, 'f', 0));
            set("SubSort1", QString::number(due ? requiredEnd : s.eventDay, 'f', 0));
            set("RepeatDate", fhv ? required : QString());
            set("RepeatDateSort", fhv ? QString::number(requiredEnd, 'f', 0) : QStringLiteral("0"));
            // A next service is shown only when one exists, but its sort value is written either
            // way, so rows without one sort together.
            const bool showNext = fhv && s.nextServe > 0;
            set("NextServeDate", showNext ? vb::Format(vb::Variant(vb::Date(s.nextServe)), QStringLiteral("dd/mm/yy")) : QString());
            set("NextServeDateSort", fhv ? QString::number(s.nextServe, 'f', 0) : QStringLiteral("0"));
            QString outcome;
            if (!fhv)
                outcome = s.success == QLatin1Char('S') ? QStringLiteral("Successful")
                          : s.success == QLatin1Char('U') ? QStringLiteral("Uncertain")
                          : s.success == QLatin1Char('F') ? QStringLiteral("Failed")
                                                          : QString();
            set("ServeOutcome", outcome);
            set("LactNo", QString::number(s.lactNo));
            set("DaysCalved", QString::number(s.daysFromCalve));
            set("DaysCalvedSort", QString::number(s.daysFromCalve));
            set("AgeD", QString::number(s.ageDays));
            set("AgeM", QString::number(s.ageMonths));
            // WriteRow moves the counter on, so the row number is kept beforehand for the
            // colouring below.
            const long row = next;
            WriteRow(f, next, cells);
            // A service after the last required day is shown in red. The colour applies to the
            // current cell, so row and column must be set first.
            if (showNext && s.nextServe > requiredEnd) {
                grid.Row(row);
                grid.Col(Col(f, "NextServeDate"));
                grid.CellForeColor(255);
            }
        }
    }
    // The event count is added to the total line only for sources F, H and I, and only when
    // something was listed.
    QString extra;
    if ((k == QLatin1Char('F') || k == QLatin1Char('H') || k == QLatin1Char('I')) && events >= 1)
        extra = QStringLiteral(" with %1 ").arg(events) +
                pf.DoPlural(static_cast<std::int32_t>(events),
                            k == QLatin1Char('I') ? QStringLiteral("serve") : QStringLiteral("incidence"), true);
    r.m_strTotalLine = TotalLine(f, animals.size(), extra);
    f.SetServiceDrillDownAgeColumns(false);
    pf.DoCellAlignment(grid);
    f.ulvmsgReport->AllowSort(true);
    f.ulvmsgReport->SortColumn(QString::number(Col(f, "Code")));
    grid.Redraw(true);
    ShowListGrid(f);
}

} // namespace

// Gathers the data once for all the service views, counts the interval bands and then draws the
// current view. Switching views afterwards works from what is stored here, without another query.
void frmGenericAniReport::LoadServiceAnalysis(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    // The timing chart goes back to its first page, since an old page number may not suit the new
    // selection.
    m_lngMonthStart[1] = 0;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    QString servesFrom, servesTo;
    // The gathering is narrowed only if both date filters are on, and then to a range that covers
    // both. 1 January to 31 March and 1 February to 30 June give 1 January to 30 June. If either
    // filter is off, one view needs unrestricted dates, so no limit is set; each view still
    // applies its own range.
    if (ticked(chkUseDate) && ticked(chkUseDate1)) {
        const double from = std::min(pickerDay(dtpFrom), pickerDay(dtpFrom1));
        const double to = std::max(pickerDay(dtpTo), pickerDay(dtpTo1));
        servesFrom = vb::Format(vb::Variant(vb::Date(from)), QStringLiteral("dd/mm/yyyy"));
        servesTo = vb::Format(vb::Variant(vb::Date(to)), QStringLiteral("dd/mm/yyyy"));
    }
    // The call needs these as output arguments, but nothing here reads them afterwards.
    std::shared_ptr<jet::ado::Recordset> conception, inCalf;
    std::int32_t calvings = 0;
    m_AniReports->GatherConceptionServiceHeatData(
        baseQuery, conception, inCalf, r.m_rsADORptData, calvings, m_dicVWPDates, m_dicFailedDates, m_dicAnimalLines,
        QString(), QString(), servesFrom, servesTo, LactationChoice(*this), ticked(chkEvent1), ticked(chkEvent2), QString(),
        nullptr, nullptr, nullptr, nullptr, r.m_strRpt, nullptr, QString(), nullptr, false, nullptr,
        clsAniSelect.CandidateTable());

    // Has to run before the drawing, because the interval chart only copies the bands stored by
    // this count.
    CountServiceIntervals();
    // Forced, because the key may equal the last one drawn although the data behind it has
    // changed.
    FormatServiceAnalysis(QString(), true);
}

// Shows one view of the loaded data. Buttons and the date label are set on every call; the drawing
// itself is skipped when the same view is already up and no redraw is forced.
void frmGenericAniReport::FormatServiceAnalysis(const QString& strKey, bool blnForce)
{
    CReports& r = *m_Reports;
    const QString key = ResolveKey(*this, strKey);
    const bool timing = key == QLatin1String("TIMING");
    const bool rateTab = key == QLatin1String("SUBRATE") || key == QLatin1String("FAILED") || key == QLatin1String("HEAT");

    // Controls set on every call.
    if (cmdDateBack) {
        // The date buttons belong to the timing view alone and work only while its date filter is
        // ticked, since there is no range to move otherwise.
        cmdDateBack->Visible(timing);
        cmdDateBack->Enabled(timing && ticked(chkUseDate1));
    }
    if (cmdDateForward) {
        cmdDateForward->Visible(timing);
        cmdDateForward->Enabled(timing && ticked(chkUseDate1));
    }
    if (cmdGraphBack) cmdGraphBack->Visible(timing || rateTab);
    if (cmdGraphForward) cmdGraphForward->Visible(timing || rateTab);
    if (chkPMBCriteria) chkPMBCriteria->Visible(false);
    forms::Label* dateLabel = FilterLabel(*this, 1);
    if (dateLabel) {
        dateLabel->Top(360);
        if (timing || key == QLatin1String("INTERVALS")) {
            // Each view reports its own filter: the timing view uses the second pair of pickers
            // and the interval view the first.
            const bool useDates = timing ? ticked(chkUseDate1) : ticked(chkUseDate);
            const forms::DTPicker* pFrom = timing ? dtpFrom1 : dtpFrom;
            const forms::DTPicker* pTo = timing ? dtpTo1 : dtpTo;
            dateLabel->AutoSize(true);
            dateLabel->FontBold(true);
            if (cmdDateBack) dateLabel->Left(cmdDateBack->Left());
            dateLabel->Caption(useDates ? (timing ? QStringLiteral("1st Served ") : QStringLiteral("Served ")) +
                                              vb::Format(pFrom->Value(), QStringLiteral("dd/mm/yyyy")) +
                                              QStringLiteral(" To ") + vb::Format(pTo->Value(), QStringLiteral("dd/mm/yyyy"))
                                        : QStringLiteral("Unrestricted Dates"));
            dateLabel->Visible(true);
            if (timing && dtpPMBCriteriaFrom) {
                const double top = dtpPMBCriteriaFrom->Top() + dtpPMBCriteriaFrom->Height() + 120;
                if (cmdDateBack) cmdDateBack->Top(top);
                if (cmdDateForward) cmdDateForward->Top(top);
            }
        } else {
            dateLabel->Visible(false);
        }
    }
    if (graReport) graReport->Enabled(key != QLatin1String("SRVCOW"));
    // Returns before the charts are reset, so the view already on screen stays as it is.
    if (key == m_strLastServiceTab && !blnForce) return;

    // Common preparation.
    AnalysisCharts::BusyPointer busy;
    // Both guards live until the function returns, so they cover the reset and whichever branch
    // draws.
    API_Calls::LockedWindowGuard frozen(this);
    ResetCharts(*this);
    m_strLastServiceTab = key;
    if (ulvmsgReport) ulvmsgReport->NoHighlight(false);
    if (picSplitter) picSplitter->Visible(false);
    if (flexReport) flexReport->Visible(false);
    // The list code finds its columns by these names, so the map is filled before any drawing. A
    // column used in the drill-down must be named here too.
    FillColumnMap(*this, {"LSIDNo", "Name", "NameSort", "Code", "CodeSort", "Breed", "Sex", "ServeDate", "ServeDateSort",
                          "RepeatDate", "RepeatDateSort", "NextServeDate", "NextServeDateSort", "ServeOutcome", "LactNo",
                          "DaysCalved", "DaysCalvedSort", "AgeM", "AgeD", "Sort", "SubSort1"});

    if (key == QLatin1String("FTSHDRILLDOWN") || key == QLatin1String("SVPFDRILLDOWN")) {
        FormatServiceDrillDown(*this);
    } else if (key == QLatin1String("CUSUM")) {
        // A local pointer is handed over, so the recordset member shared by the other views stays
        // in place whatever the call does with its argument.
        auto rows = r.m_rsADORptData;
        r.FormatCuSum(rows, ticked(chkUseDate), dtpFrom ? dtpFrom->Value() : vb::Variant(),
                      dtpTo ? dtpTo->Value() : vb::Variant(), cboADOEvent1 ? cboADOEvent1->Text() : QString(),
                      ticked(chkPMBCriteria));
    } else if (key == QLatin1String("INTERVALS") || key == QLatin1String("SRVINT")) {
        AnalysisCharts::ChartSetUp s;
        s.chartType = 1;
        s.xTitle = QStringLiteral("Days from Previous");
        s.yTitle = QStringLiteral("%");
        s.yOrientation = 0;
        // The bands CountServiceIntervals filled: rows 1 to 5 of {label, per cent}.
        auto bands = AnalysisCharts::NewArray(5, 2);
        if (m_arrIntervalBands.IsArray()) {
            const vb::VariantArray& rows = m_arrIntervalBands.ArrayRef();
            // Index 0 is skipped because the arrays count from 1. The size checks let a short or
            // missing band array through, and bands without data keep the initial values of the
            // new array.
            for (size_t i = 1; i < rows.size() && i <= 5; ++i)
                if (rows[i].IsArray())
                    for (size_t c = 1; c < rows[i].ArrayRef().size() && c <= 2; ++c) bands[i][c] = rows[i].ArrayRef()[c];
        }
        AnalysisCharts::SetUpChart(*graReport, bands, s);
        // The timing chart turns automatic labels off on this same control. Without turning them
        // on again the five bands could be labelled only at every tenth category.
        graReport->Plot().Axis(chart::VtChAxisIdX).CategoryScale().Auto(true);
        graReport->Enabled(true);
        graReport->Visible(true);
        msgReport->Visible(false);
    } else if (timing) {
        DrawServiceTimingChart(*this);
    } else if (rateTab) {
        DrawServiceRateChart(*this, key);
    }
}
