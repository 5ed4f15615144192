// The herd fertility summary page: its design and its report start.
#include "app/reports/summaries/rptFertilitySummary.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Format.h"

#include <algorithm>

using summarydata::FertilityDates;

namespace {

// In the four-column tables the row captions start at 150 and end at 3050, clear of the first
// figure column at 3400. A wider caption eats into that gap of 350.
constexpr int kCaptionWidth = 2900;
constexpr int kColumnWidth = 1100;
// Left edges of the four figure columns, 1550 apart for cells 1100 wide; the last one ends at
// 9150, inside the 9640 of the page titles. The last two edges, 6500 and 8050, are written out
// again for the herd composition table, so moving them here alone breaks the alignment between the
// blocks.
const std::vector<int> kColumns = {3400, 4950, 6500, 8050};

} // namespace

// The design has to exist before the report runs, because RunSummary looks up its labels and
// charts by name.
rptFertilitySummary::rptFertilitySummary()
    : rptSummaryPage(QStringLiteral("rptFertilitySummary"), QStringLiteral("Herd Fertility Summary"),
                     QStringLiteral("Herd Fertility Summary"), 2332)
{
    layOut();
}

rptFertilitySummary::~rptFertilitySummary() = default;

// Whole days are compared, so a time of day does not make today's date count as later: with a
// working date of 45000.0, a date of 45000.6 is kept with its time, while 45001.0 becomes 45000.0.
// Without the globals there is no working date to compare with, and the given date is kept as it
// is.
void rptFertilitySummary::ReportDate(vb::Date dtmDate)
{
    const vb::Date today = xavora::g ? xavora::g->g_dtmToday : dtmDate;
    m_reportDate = std::floor(dtmDate.serial) > std::floor(today.serial) ? today : dtmDate;
}

// Lays the page out from top to bottom with top as a running position: each block is placed
// relative to it and then moves it on. The names given here are the contract with RunSummary,
// which skips a label or chart it cannot find, so a renamed one stays empty without an error.
void rptFertilitySummary::layOut()
{
    report::Report& r = Rpt();
    report::Section& h = r.PageHeader();
    h.Height = 900;
    AddLabel(h, QStringLiteral("lblTitle"), 0, 0, 9640, 500, QStringLiteral("Fertility Summary"), 18, true, 2);
    AddLabel(h, QStringLiteral("lblTitle2"), 0, 520, 9640, 360, QStringLiteral("Herd Summary"), 12, true, 2);

    report::Section& d = r.Detail();
    int top = 0;
    // Herd details: the farm on the left, the composition on the right.
    AddHeading(d, top, QStringLiteral("HERD DETAILS"));
    top += 280;
    AddCaption(d, 0, top, 1300, 200, QStringLiteral("Herd Number:"));
    AddLabel(d, QStringLiteral("lblHerdNo"), 1350, top, 2400, 200, QString());
    AddCaption(d, 0, top + 220, 1300, 200, QStringLiteral("Address :"));
    AddLabel(d, QStringLiteral("lblName"), 1350, top + 220, 3200, 200, QString(), 8, true);
    // The address has room from 430 to 1250 below the block's top and wraps inside it; the last
    // action date follows at 1270. More height here would run into that line.
    report::Label* address = AddLabel(d, QStringLiteral("lblAddress"), 1350, top + 430, 3200, 820, QString());
    address->WordWrap = true;
    AddCaption(d, 0, top + 1270, 1300, 200, QStringLiteral("Last Action Date :"));
    AddLabel(d, QStringLiteral("lblThisRecDate"), 1350, top + 1270, 1500, 200, QString());
    AddLabel(d, QStringLiteral("lblDetailThisYear"), 6500, top, kColumnWidth, 200, QString(), 8, true, 1);
    AddLabel(d, QStringLiteral("lblDetailLastYear"), 8050, top, kColumnWidth, 200, QString(), 8, true, 1);
    // The bottom that AddTable returns is not used here, since this table stands beside the farm's
    // details. The fixed step of 1520 below clears the left side instead, whose last line ends at
    // 1270 + 200 = 1470.
    AddTable(d, top + 220, 4700, 1700, {6500, 8050}, kColumnWidth,
             {{QStringLiteral("Heifers-in-Milk"), {QStringLiteral("lblThisHiM"), QStringLiteral("lblLastHiM")}},
              {QStringLiteral("Cows-in-Milk"), {QStringLiteral("lblThisCiM"), QStringLiteral("lblLastCiM")}},
              {QStringLiteral("Heifers Dry"), {QStringLiteral("lblThisHDry"), QStringLiteral("lblLastHDry")}},
              {QStringLiteral("Cows Dry"), {QStringLiteral("lblThisCDry"), QStringLiteral("lblLastCDry")}},
              {QStringLiteral("In-Calf Replacements"),
               {QStringLiteral("lblThisInCalfRep"), QStringLiteral("lblLastInCalfRep")}},
              {QStringLiteral("Total Herd"), {QStringLiteral("lblThisTotalHerd"), QStringLiteral("lblLastTotalHerd")}}});
    top += 1520;

    // Production and lameness.
    AddHeading(d, top, QStringLiteral(" KEY HERD PARAMETERS"));
    top += 280;
    AddCaption(d, 0, top, kCaptionWidth, 200, QStringLiteral("Production:"), 8, true);
    AddLabel(d, QStringLiteral("lblThisYear"), kColumns[0], top, kColumnWidth, 200, QString(), 8, true, 1);
    AddLabel(d, QStringLiteral("lblLastYear"), kColumns[1], top, kColumnWidth, 200, QString(), 8, true, 1);
    AddCaption(d, kColumns[2], top, kColumnWidth, 200, QStringLiteral("3 Rec Roll"), 8, true, 1);
    AddCaption(d, kColumns[3], top, kColumnWidth, 200, QStringLiteral("12 Mth Roll"), 8, true, 1);
    // The table's returned bottom becomes the new top, so a row added here pushes every later
    // block down without any other change.
    top = AddTable(
        d, top + 220, 150, kCaptionWidth, kColumns, kColumnWidth,
        {{QStringLiteral("Yield / Cow / Day"),
          {QStringLiteral("lblThisYCD"), QStringLiteral("lblLastYCD"), QStringLiteral("lbl3MthYCD"), QStringLiteral("lbl12MthYCD")}},
         {QStringLiteral("305 Day Yield : Cow"),
          {QStringLiteral("lblThis305Cow"), QStringLiteral("lblLast305Cow"), QStringLiteral("lbl3Mth305Cow"),
           QStringLiteral("lbl12Mth305Cow")}},
         {QStringLiteral("305 Day Yield : Heifer"),
          {QStringLiteral("lblThis305Heif"), QStringLiteral("lblLast305Heif"), QStringLiteral("lbl3Mth305Heif"),
           QStringLiteral("lbl12Mth305Heif")}},
         {QStringLiteral("Average No. Days-in-Milk"),
          {QStringLiteral("lblThisDiM"), QStringLiteral("lblLastDiM"), QStringLiteral("lbl3MthDiM"), QStringLiteral("lbl12MthDiM")}},
         {QStringLiteral("Butterfat (%)"),
          {QStringLiteral("lblThisBfat"), QStringLiteral("lblLastBFat"), QStringLiteral("lbl3MthBFat"), QStringLiteral("lbl12MthBFat")}},
         {QStringLiteral("Protein (%)"),
          {QStringLiteral("lblThisProt"), QStringLiteral("lblLastProt"), QStringLiteral("lbl3MthProt"), QStringLiteral("lbl12MthProt")}},
         {QStringLiteral("SCC"),
          {QStringLiteral("lblThisSCC"), QStringLiteral("lblLastSCC"), QStringLiteral("lbl3MthSCC"), QStringLiteral("lbl12MthSCC")}}});
    AddCaption(d, 0, top + 20, kCaptionWidth, 200, QStringLiteral("Lameness:"), 8, true);
    // Lameness has figures for this year and last year alone, so each row names two labels and the
    // two rolling columns stay empty.
    top = AddTable(d, top + 240, 150, kCaptionWidth, kColumns, kColumnWidth,
                   {{QStringLiteral("Rate /100 cows in 1st 100 DiM"),
                     {QStringLiteral("lblCurrLame100D"), QStringLiteral("lblPrevLame100D")}},
                    {QStringLiteral("Overall Rate /100 cows"),
                     {QStringLiteral("lblCurrLameOverall"), QStringLiteral("lblPrevLameOverall")}}});
    top += 60;

    // Fertility snapshots.
    AddHeading(d, top, QStringLiteral("FERTILITY EFFICIENCY"));
    top += 280;
    AddLabel(d, QStringLiteral("lblFertilityPerfHeader"), 0, top, 9640, 200, QString(), 7);
    top += 200;
    // The order matters: these four headings, the columns in kColumns and the name prefixes in
    // row4 run in parallel, from 50 days to 12 months.
    const char* dates[] = {"lblFert50Day", "lblFert3Mth", "lblFert6Mth", "lblFert12Mth"};
    for (int k = 0; k < 4; ++k)
        AddLabel(d, QString::fromLatin1(dates[k]), kColumns[std::size_t(k)], top, kColumnWidth, 200, QString(), 8,
                 true, 1);
    // Builds a row's four label names from one suffix: "CI" gives lbl50DCI, lbl3MthCI, lbl6MthCI
    // and lbl12MthCI. A third suffix replaces the one of the six-month cell, as in the last row,
    // where that cell is lbl6Mth300D while the other three end in 300d.
    auto row4 = [](const char* caption, const char* suffix, const char* thirdSuffix = nullptr) {
        const QString s = QLatin1String(suffix);
        return Row{QString::fromLatin1(caption),
                   {QStringLiteral("lbl50D") + s, QStringLiteral("lbl3Mth") + s,
                    QStringLiteral("lbl6Mth") + (thirdSuffix ? QLatin1String(thirdSuffix) : s),
                    QStringLiteral("lbl12Mth") + s}};
    };
    top = AddTable(d, top + 220, 150, kCaptionWidth, kColumns, kColumnWidth,
                   {row4("Calving Index (Projected)", "CI"), row4("          Median", "CIM"),
                    row4("Calving Index (Historic)", "CIH"), row4("          Median", "CIHM"),
                    row4("% Herd yet to conceive(>73DiM)", "YTC"), row4("No. Serves per Conception", "SPC"),
                    row4("100d in Calf Rate", "100d"), row4("200d in Calf Rate", "200d"),
                    row4("300d Fail to conceive Rate", "300d", "300D")});
    top += 60;

    // Service windows.
    AddCaption(d, 0, top, 9640, 200,
               QStringLiteral("Figures below are based on the time-frame of \"Last Action Date\""), 7, false);
    top += 220;
    const char* windows[] = {"This Qtr", "Last Qtr", "Last 12 months", "This Qtr Last Year"};
    // These headings are longer than the dates above and get 1400 instead of 1100. That still fits
    // the column step of 1550, and the last one ends at 9450.
    for (int k = 0; k < 4; ++k)
        AddCaption(d, kColumns[std::size_t(k)], top, kColumnWidth + 300, 200, QString::fromLatin1(windows[k]), 8,
                   true, 1);
    top = AddTable(
        d, top + 220, 150, kCaptionWidth, kColumns, kColumnWidth,
        {{QStringLiteral("No.Days Calving>1st Service"),
          {QStringLiteral("lblthisCt1S"), QStringLiteral("lblLastCt1S"), QStringLiteral("lbl12MthCt1S"), QStringLiteral("lblTQLCt1S")}},
         {QStringLiteral("          Median"),
          {QStringLiteral("lblThisCt1SM"), QStringLiteral("lblLastCt1SM"), QStringLiteral("lbl12MCt1SM"), QStringLiteral("lblTQLCt1SM")}},
         {QStringLiteral("No.Days Calving>Conception"),
          {QStringLiteral("lblThisCtC"), QStringLiteral("lblLastCtC"), QStringLiteral("lbl12MthCtC"), QStringLiteral("lblTQLCtC")}},
         {QStringLiteral("          Median"),
          {QStringLiteral("lblThisCtCM"), QStringLiteral("lblLastCtCM"), QStringLiteral("lbl12MthCtCM"), QStringLiteral("lblTQLCtCM")}},
         {QStringLiteral("24 day 1st serve Submission rate (%)"),
          {QStringLiteral("lblThis24d"), QStringLiteral("lblLast24d"), QStringLiteral("lbl12Mth24d"), QStringLiteral("lblTQL24d")}},
         {QStringLiteral("Return to Serve (18-24 day rate) (%)"),
          {QStringLiteral("lblThisRtS"), QStringLiteral("lblLastRtS"), QStringLiteral("lbl12MthRtS"), QStringLiteral("lblTQLRtS")}},
         {QStringLiteral("All Serves Conception Rate"),
          {QStringLiteral("lblThisASCR"), QStringLiteral("lblLastASCR"), QStringLiteral("lbl12MthASCR"), QStringLiteral("lblTQLASCR")}}});
    top += 60;

    // Fertex costs and their pie; the rolling chart.
    AddHeading(d, top, QStringLiteral("Fertex"), 0, 4700);
    AddHeading(d, top, QStringLiteral("FERTILITY PERFORMANCE SUMMARY"), 4900, 4740);
    top += 280;
    AddCaption(d, 1650, top, 1450, 200, QStringLiteral("Current 12months"), 7, true, 1);
    AddCaption(d, 3150, top, 1450, 200, QStringLiteral("Previous 12months"), 7, true, 1);
    AddCaption(d, 4900, top, 2600, 200, QStringLiteral("(shows 3-week periods ending)"), 7);
    // The three row captions are named labels rather than table captions because RunSummary reads
    // their text back for the pie's legend. The table after them therefore gets empty captions of
    // no width, and its rows have to stay level with these labels.
    AddLabel(d, QStringLiteral("lblFtxCI"), 0, top + 220, 1600, 200, QStringLiteral("Calving Index"));
    AddLabel(d, QStringLiteral("lblFtxStC"), 0, top + 440, 1600, 200, QStringLiteral("Serves to Conception"));
    AddLabel(d, QStringLiteral("lblFtxFtC"), 0, top + 660, 1600, 200, QStringLiteral("Failure to Conceive"));
    AddTable(d, top + 220, 0, 0, {1650, 3150}, 1450,
             {{QString(), {QStringLiteral("lblThisFtxCI"), QStringLiteral("lblLastFtxCI")}},
              {QString(), {QStringLiteral("lblThisFtxStC"), QStringLiteral("lblLastFtxStC")}},
              {QString(), {QStringLiteral("lblThisFtxFtC"), QStringLiteral("lblLastFtxFtC")}}});
    AddChart(d, QStringLiteral("graFertex"), 0, top + 900, 4600, 1700);
    AddChart(d, QStringLiteral("graFertEff"), 4900, top + 220, 4740, 2180);
    AddCaption(d, 5200, top + 2420, 1800, 200, QStringLiteral("Current 12 Months"), 7, false, 2);
    AddCaption(d, 7300, top + 2420, 1800, 200, QStringLiteral("Previous 12 Months"), 7, false, 2);
    // The step clears both halves: the pie ends at 900 + 1700 = 2600 and the captions under the
    // rolling chart end at 2420 + 200 = 2620.
    top += 2640;
    // The band takes the height of everything placed above, so a block added without moving top on
    // would reach past its end.
    d.Height = top;
}

// Works in one direction: parameters and recording days give the dates, the dates limit the event
// stream, the walk over the events gives the tallies, and page or benchmark figures are taken from
// dates and tallies. A benchmarking run skips the farm block, the page figures and the pie, but
// still sets two captions and draws the rolling chart.
void rptFertilitySummary::RunSummary()
{
    const bool benchmarking = Benchmarking();
    if (!benchmarking) FillFarmBlock(false);

    // Dates, parameters and the recording windows.
    const std::int32_t assumePD = std::int32_t(Parameter(QStringLiteral("BMAssumePD"), 50));
    const std::int32_t srv2PD = std::int32_t(Parameter(QStringLiteral("BMSrv2PD"), 50));
    const QString letter = m_enterprise.left(1).toUpper();
    // The parameter's name begins with the first letter of the enterprise in capitals, so an
    // enterprise starting with "d" reads DMVWP. An empty enterprise leaves plain MVWP.
    const std::int32_t vwp = std::int32_t(Parameter(letter + QStringLiteral("MVWP"), 45));
    // RecordingDays hands back the days as numbers and, through this pointer, the recordset behind
    // them. The days go into the dates and the recordset into the event request, so both work from
    // the same recordings.
    std::shared_ptr<jet::ado::Recordset> rsRecordings;
    const std::vector<std::int32_t> recordings = summarydata::RecordingDays(m_enterprise, &rsRecordings);
    // This must come before the event request and the walk, which read the cut-off, the report
    // day, the earliest day and the counted recordings from m_dates. The service,
    // assumed-pregnancy and waiting values are all plain 32-bit numbers, so swapping two of them
    // would compile without a warning.
    m_dates = summarydata::MakeFertilityDates(m_reportDate, srv2PD, assumePD, vwp, recordings);

    if (report::Label* l = PageLabel(QStringLiteral("lblFertilityPerfHeader")))
        l->Caption = QStringLiteral("Figures assume cow is PD+ve after ") + QString::number(assumePD) +
                     QLatin1Char(' ') + xavora::pf->DoPlural(assumePD, QStringLiteral("day"), true) +
                     QStringLiteral(" from service");
    if (report::Label* l = PageLabel(QStringLiteral("lblThisRecDate")))
        l->Caption = vb::Format(vb::Variant(m_reportDate), QStringLiteral("d mmm 'yy"));

    // The event stream and the walk.
    summarydata::EventTableRequest req;
    req.recordingDates = rsRecordings;
    // The same day, F[1], is the end date of the rolling chart drawn at the end, so the event
    // stream and the chart must keep using the one value.
    req.cutOff = m_dates.F[1];
    req.reportDay = m_dates.RD;
    // The yield start that follows is set just when a recording day is counted, since min_element
    // of an empty list gives nothing that may be read; otherwise the request keeps its default.
    req.earliest = m_dates.E;
    // The walk asks the cows' yields at the counted recording days alone.
    if (!m_dates.Counted.empty())
        req.yieldsFrom = *std::min_element(m_dates.Counted.begin(), m_dates.Counted.end());
    req.extraUsage = QStringLiteral("L");
    req.projectedCalvings = false;
    // The table has to stay alive after its events are taken out, because its rolling part feeds
    // the chart at the end of the run.
    summarydata::EventTable table = MakeEventStream(false, req);
    const std::vector<summarydata::SummaryEvent> events = summarydata::TakeSummaryEvents(table);
    m_eventCount = events.size();
    // Page and benchmark figures both come from this one walk, so the two kinds of run cannot
    // differ in how events are counted. The tallies and dates stay in the object for the accessors
    // after the run.
    m_tallies = summarydata::WalkFertilityEvents(events, m_dates, summarydata::ProgramAnimalYields(m_animals));

    const summarydata::FertexSettings fx = summarydata::ReadFertexSettings();
    if (!benchmarking) {
        const summarydata::FertilityPage page = summarydata::FertilityPageFigures(m_dates, m_tallies, fx);
        // The figures arrive as pairs of label name and text. A name without a label on the page
        // is passed over, so a new figure also needs its label in layOut.
        for (auto it = page.labels.cbegin(); it != page.labels.cend(); ++it)
            if (report::Label* l = PageLabel(it.key())) l->Caption = it.value();
        if (chart::MSChart* pie = Chart(QStringLiteral("graFertex"))) {
            // Index 0 of the rows and of the columns is filled with an empty entry because the
            // chart set-up counts from 1. The three costs therefore sit in columns 2 to 4 of row
            // 1, behind the row's label, and are read from fertexChart[1] to [3].
            Report_Functions::ChartSetUp s;
            // Rows and columns from 1; column 1 holds the row's label.
            s.ChartData = {{},
                           {vb::Variant(), vb::Variant(QStringLiteral("Fertex for Current 12 Months")),
                            vb::Variant(page.fertexChart[1]), vb::Variant(page.fertexChart[2]),
                            vb::Variant(page.fertexChart[3])}};
            s.ChartType = 14;
            s.ShowLegend = Report_Functions::vbTrue;
            s.LegendText1 = LabelText(QStringLiteral("lblFtxCI"));
            s.LegendText2 = LabelText(QStringLiteral("lblFtxStC"));
            s.LegendText3 = LabelText(QStringLiteral("lblFtxFtC"));
            s.LegendLocation = 6;
            Report_Functions::SetUpChart(*pie, s);
            // Row selects the row that RowLabel then writes to, so the two calls must keep this
            // order, and a chart left without rows is not touched.
            if (pie->RowCount() >= 1) {
                pie->Row(1);
                pie->RowLabel(QStringLiteral("Fertex for Current 12 Months"));
            }
            // One colour per cost, in the order of the legend texts. The loop also stops at the
            // chart's column count, so a chart with fewer series is not asked for a missing one;
            // series count from 1, hence i + 1, and DataPoints(-1) addresses all points of a
            // series.
            const int colours[3][3] = {{128, 128, 192}, {128, 0, 128}, {0, 128, 192}};
            for (int i = 0; i < 3 && i < pie->ColumnCount(); ++i)
                pie->Plot().SeriesCollection(i + 1).DataPoints(-1).Brush().FillColor().Set(colours[i][0], colours[i][1],
                                                                                           colours[i][2]);
        }
    } else {
        // Uses the same dates, tallies and Fertex settings as the page branch, so a change to
        // those inputs reaches both outputs.
        SendBenchmarks(summarydata::FertilityBenchmarkValues(m_dates, m_tallies, fx));
    }
    // The rolling fertility chart, from the cut-off date.
    if (chart::MSChart* rolling = Chart(QStringLiteral("graFertEff")))
        Xav_Functions_Vorlen::DrawRollingFertilityChart(summarydata::DateOfDay(m_dates.F[1]), table.rolling, *rolling,
                                                        true, true);
    FitTitles();
}
