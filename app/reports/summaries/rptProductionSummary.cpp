// The herd production summary page: its design and its report start.
#include "app/reports/summaries/rptProductionSummary.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kProductionCaptionWidth = 2900;
constexpr int kProductionColumnWidth = 1100;
// Left edges of the four figure columns, 1550 apart. With a width of 1100 each leaves 450 clear
// before the next, and the last ends at 9150, inside the 9640 of the title. Captions that start at
// 150 with a width of 2900 end at 3050, short of the first column.
const std::vector<int> kProductionColumns = {3400, 4950, 6500, 8050};

// Makes the label names of one table row as "lbl", column, stem: the stem "TYD" with the column
// "Cur" gives "lblCurTYD". RunSummary finds the labels by these names, so a changed stem or column
// leaves its figure blank without an error. A null column gives an empty name that keeps its
// place, so later names stay in their columns.
QStringList names(const char* stem, std::initializer_list<const char*> cols)
{
    QStringList out;
    for (const char* c : cols) out << (c ? QStringLiteral("lbl") + QLatin1String(c) + QLatin1String(stem) : QString());
    return out;
}

} // namespace

rptProductionSummary::rptProductionSummary()
    : rptSummaryPage(QStringLiteral("rptProductionSummary"), QStringLiteral("Herd Production Summary"),
                     QStringLiteral("Production Summary"), 2328)
{
    // The design is built here so that the labels and charts already exist when RunSummary looks
    // them up by name.
    layOut();
}

rptProductionSummary::~rptProductionSummary() = default;

// Places the blocks from top to bottom with top as a running position: each block is set relative
// to it and then moves it on, so inserting or resizing a block shifts all that follows in the
// detail section. Labels made with an empty caption are places for text that is filled in later.
void rptProductionSummary::layOut()
{
    report::Report& r = Rpt();
    report::Section& h = r.PageHeader();
    h.Height = 900;
    AddLabel(h, QStringLiteral("lblTitle"), 0, 0, 9640, 500, QStringLiteral("Production Summary"), 18, true, 2);
    AddLabel(h, QStringLiteral("lblTitle2"), 0, 520, 9640, 360, QStringLiteral("Herd Summary"), 12, true, 2);

    report::Section& d = r.Detail();
    int top = 0;
    AddHeading(d, top, QStringLiteral("HERD DETAILS"));
    top += 280;
    // The herd details: captions in a column wide enough for the longest,
    // "This Recording Date :", the values beside them up to the herd table.
    constexpr int kDetailCaptionWidth = 1800, kDetailValueLeft = 1850, kDetailValueWidth = 4550 - kDetailValueLeft;
    AddCaption(d, 0, top, kDetailCaptionWidth, 200, QStringLiteral("Herd Number:"));
    AddLabel(d, QStringLiteral("lblHerdNo"), kDetailValueLeft, top, 2400, 200, QString());
    AddCaption(d, 0, top + 220, kDetailCaptionWidth, 200, QStringLiteral("Address :"));
    AddLabel(d, QStringLiteral("lblName"), kDetailValueLeft, top + 220, kDetailValueWidth, 200, QString(), 8, true);
    report::Label* address =
        AddLabel(d, QStringLiteral("lblAddress"), kDetailValueLeft, top + 430, kDetailValueWidth, 820, QString());
    // The address may run over several lines. Its box ends at 430 + 820 = 1250, just above the
    // recording date at 1270.
    address->WordWrap = true;
    AddCaption(d, 0, top + 1270, kDetailCaptionWidth, 200, QStringLiteral("This Recording Date :"));
    AddLabel(d, QStringLiteral("lblThisRecDate"), kDetailValueLeft, top + 1270, 1500, 200, QString());
    AddLabel(d, QStringLiteral("lblDetailThisYear"), 6500, top, kProductionColumnWidth, 200, QString(), 8, true, 1);
    AddLabel(d, QStringLiteral("lblDetailLastYear"), 8050, top, kProductionColumnWidth, 200, QString(), 8, true, 1);
    AddTable(d, top + 220, 4700, 1700, {6500, 8050}, kProductionColumnWidth,
             {{QStringLiteral("Heifers-in-Milk"), names("HiM", {"This", "Last"})},
              {QStringLiteral("Cows-in-Milk"), names("CiM", {"This", "Last"})},
              {QStringLiteral("Heifers Dry"), names("HDry", {"This", "Last"})},
              {QStringLiteral("Cows Dry"), names("CDry", {"This", "Last"})},
              {QStringLiteral("In-Calf Replacements"), names("InCalfRep", {"This", "Last"})},
              {QStringLiteral("Total Herd"), names("TotalHerd", {"This", "Last"})}});
    // A fixed step, not the position AddTable returns: the left column decides it, as its last
    // line ends at 1270 + 200 = 1470. A further row in the herd table does not move the next
    // heading.
    top += 1520;

    AddHeading(d, top, QStringLiteral(" KEY HERD PARAMETERS"));
    top += 280;
    AddCaption(d, 0, top, kProductionColumns[0] - 100, 200, QStringLiteral("PRODUCTION PERFORMANCE SUMMARY"), 8, true);
    AddLabel(d, QStringLiteral("lblThisRec"), kProductionColumns[0], top, kProductionColumnWidth, 200, QString(), 8, true, 1);
    AddLabel(d, QStringLiteral("lblLastRec"), kProductionColumns[1], top, kProductionColumnWidth, 200, QString(), 8, true, 1);
    AddLabel(d, QStringLiteral("lbl3RecRolling"), kProductionColumns[2], top, kProductionColumnWidth, 200, QStringLiteral("3 Rec Ave"), 8,
             true, 1);
    AddLabel(d, QStringLiteral("lblLastYearRec"), kProductionColumns[3], top, kProductionColumnWidth, 200, QString(), 8, true, 1);
    top += 200;
    AddCaption(d, kProductionColumns[2], top, kProductionColumnWidth, 200, QStringLiteral("3 Rec Rolling"), 7, false, 1);
    AddCaption(d, kProductionColumns[3], top, kProductionColumnWidth, 200, QStringLiteral("Rolling Annual"), 7, false, 1);
    // auto makes this a std::initializer_list, whose strings stay valid as long as the variable
    // does, so the same list can serve each row below.
    const auto four = {"Cur", "Prev", "3Mth", "12Mth"};
    // The days-in-milk names are written out because they change case between columns ("DiM", then
    // "DIM"), which a single stem cannot give. The returned position is where the next block
    // starts.
    top = AddTable(d, top + 220, 150, kProductionCaptionWidth, kProductionColumns, kProductionColumnWidth,
                   {{QStringLiteral("Total Yield / Day"), names("TYD", four)},
                    {QStringLiteral("Yield / Cow / Day"), names("YCD", four)},
                    {QStringLiteral("Average No. Days-in-Milk"),
                     {QStringLiteral("lblCurDiM"), QStringLiteral("lblPrevDiM"), QStringLiteral("lbl3MthDIM"),
                      QStringLiteral("lbl12MthDIM")}},
                    {QStringLiteral("Average No. of Days Dry"), names("Dry", four)},
                    {QStringLiteral("Butterfat (%)"), names("Fat", four)},
                    {QStringLiteral("Protein (%)"), names("Prot", four)},
                    {QStringLiteral("SCC"), names("SCC", four)},
                    {QStringLiteral("305 Day Yield : Cow"), names("305Cow", four)},
                    {QStringLiteral("305 Day Yield : Heifer"), names("305Hef", four)},
                    {QStringLiteral("305 Day Yield (Both)"), names("305Both", four)},
                    {QStringLiteral("Lactation Yield : Cow"), names("LYCow", four)},
                    {QStringLiteral("Lactation Yield : Heifer"), names("LYHef", four)},
                    {QStringLiteral("365 Day Yield / Cow"), names("365Yield", four)}});
    top += 60;
    AddCaption(d, 0, top, kProductionCaptionWidth, 200, QStringLiteral("Fertility:"), 8, true);
    const char* dates[] = {"lblFert50Day", "lblFert3Mth", "lblFert6Mth", "lblFert12Mth"};
    // Pairs each date label with the column of the same index, so the order of dates must match
    // the order of snaps below: 50 days, then 3, 6 and 12 months.
    for (int k = 0; k < 4; ++k)
        AddLabel(d, QString::fromLatin1(dates[k]), kProductionColumns[std::size_t(k)], top, kProductionColumnWidth, 200, QString(), 8,
                 true, 1);
    const auto snaps = {"50D", "3Mth", "6Mth", "12Mth"};
    top = AddTable(d, top + 220, 150, kProductionCaptionWidth, kProductionColumns, kProductionColumnWidth,
                   {{QStringLiteral("Calving Index (Projected)"), names("CI", snaps)},
                    {QStringLiteral("% Herd yet to conceive(>73DiM)"), names("YTC", snaps)},
                    {QStringLiteral("100d in Calf Rate"), names("100d", snaps)},
                    {QStringLiteral("200d in Calf Rate"), names("200d", snaps)},
                    {QStringLiteral("300d Fail to conceive Rate"),
                     {QStringLiteral("lbl50D300d"), QStringLiteral("lbl3Mth300d"), QStringLiteral("lbl6Mth300D"),
                      QStringLiteral("lbl12Mth300d")}}});
    top += 60;
    AddCaption(d, kProductionColumns[0], top, kProductionColumnWidth, 200, QStringLiteral("Mean"), 7, true, 1);
    AddCaption(d, kProductionColumns[1], top, kProductionColumnWidth, 200, QStringLiteral("Rolling 3 Rec"), 7, true, 1);
    // Widened by 400 to the left for its longer text: it starts at 6100, 50 past the end of the
    // column before, and its right edge stays at 7600 like the figures beneath it.
    AddCaption(d, kProductionColumns[2] - 400, top, kProductionColumnWidth + 400, 200, QStringLiteral("12 Month Rolling"), 7, true, 1);
    AddLabel(d, QStringLiteral("lblThisRecFert"), kProductionColumns[3], top, kProductionColumnWidth, 200, QString(), 7, true, 1);
    // The empty first name leaves the first column without a figure in this row and keeps the
    // 3-month figure under "Rolling 3 Rec".
    top = AddTable(d, top + 220, 150, kProductionCaptionWidth, kProductionColumns, kProductionColumnWidth,
                   {{QStringLiteral("No.Days Calving>Conception"),
                     {QString(), QStringLiteral("lbl3MthCtC"), QStringLiteral("lbl12MthCtC")}},
                    {QStringLiteral("Mastitis Incidence Rate (/100 c/y)"), names("MIR", {"Cur", "3Mth", "12Mth"})},
                    {QStringLiteral("% Herd > 200,000 cells/ml"), names("Cellsml", {"Cur", "3Mth", "12Mth"})},
                    {QStringLiteral("Lame: Overall Rate (/100 cows/yr)"),
                     {QStringLiteral("lblCurOLR"), QStringLiteral("lbl3MthOLR"), QStringLiteral("lbl12mthOLR")}}});
    top += 60;

    // The yield chart and the twelve-month block.
    AddHeading(d, top, QStringLiteral("Yield / Cow / Day"), 0, 5500);
    AddHeading(d, top, QStringLiteral("Yield/Rate/Yr"), 5700, 3940);
    top += 280;
    AddChart(d, QStringLiteral("graFertEff"), 0, top, 5500, 2600);
    AddCaption(d, 6850, top, 1350, 200, QStringLiteral("Current 12 Months"), 6.5, true, 1);
    AddCaption(d, 8250, top, 1390, 200, QStringLiteral("Previous 12 Months"), 6.5, true, 1);
    AddTable(d, top + 220, 5900, 950, {6900, 8340}, 1300,
             {{QStringLiteral("Mastitis"), {QStringLiteral("lblCur365Mast"), QStringLiteral("lblPrev365Mast")}},
              {QStringLiteral("Lameness"), {QStringLiteral("lblCur365Lame"), QStringLiteral("lblPrev365Lame")}},
              {QStringLiteral("Infertility"), {QStringLiteral("lblCur365Infert"), QStringLiteral("lblPrev365Infert")}}});
    // Draws one colour square of the legend. It reads top by reference, so it has to be called
    // before top moves on past the chart block.
    auto key = [&](const char* name, int left, long colour) {
        auto* s = d.add<report::Shape>(QString::fromLatin1(name));
        s->Left = left;
        s->Top = top + 880;
        s->Width = 160;
        s->Height = 160;
        s->BackStyle = 1;
        s->BackColor = colour;
    };
    // These colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and
    // 0x0080FF is orange (255, 128, 0). They must match the series colours that RunSummary sets on
    // the rates chart.
    key("shpMast", 5750, 0xFF0000);
    key("shpLame", 5750 + 1300, 0x008000);
    key("shpInfert", 5750 + 2600, 0x0080FF);
    AddCaption(d, 5950, top + 860, 1000, 200, QStringLiteral("Mastitis"), 7);
    AddCaption(d, 7250, top + 860, 1000, 200, QStringLiteral("Lameness"), 7);
    AddCaption(d, 8550, top + 860, 1000, 200, QStringLiteral("Infertility"), 7);
    AddChart(d, QStringLiteral("gra365Rates"), 5700, top + 1100, 3940, 1300);
    AddCaption(d, 5900, top + 2400, 1600, 200, QStringLiteral("Curr 12 Mths"), 7, false, 2);
    AddCaption(d, 7800, top + 2400, 1600, 200, QStringLiteral("Prev 12 Mths"), 7, false, 2);
    // Both halves of the block end at 2600: the yield chart is 2600 high, and on the right the
    // rates chart ends at 1100 + 1300 = 2400 with a caption line of 200 under it. The other 40 is
    // a margin.
    top += 2640;
    d.Height = top;
}

// Fills the page or delivers benchmark values from the same figures. The dates come first, since
// the event request, the walk and the figures all depend on them; then the events are gathered and
// walked into m_tallies. Only the last step differs: a normal run fills the labels and the rates
// chart, a benchmarking run sends the values. The yield chart is drawn in both cases.
void rptProductionSummary::RunSummary()
{
    const bool benchmarking = Benchmarking();
    if (!benchmarking) FillFarmBlock(true);

    std::shared_ptr<jet::ado::Recordset> rsRecordings;
    // Gives the recording days and also hands back their recordset, which the event request below
    // uses again.
    const std::vector<std::int32_t> recordings = summarydata::RecordingDays(m_enterprise, &rsRecordings);
    m_dates = summarydata::MakeProductionDates(m_reportDate, xavora::g->g_dtmToday,
                                               std::int32_t(Parameter(QStringLiteral("BMSrv2PD"), 50)),
                                               std::int32_t(Parameter(QStringLiteral("BMDryPLen"), 0)), recordings);

    summarydata::EventTableRequest req;
    req.recordingDates = rsRecordings;
    req.cutOff = m_dates.F[1];
    req.reportDay = m_dates.RD;
    // back() needs an entry, so N above 0 has to mean that YearList is filled. The smallest day
    // for yieldsFrom is searched for over the whole list and therefore does not rely on its order;
    // with an empty list the field keeps its default.
    req.earliest = m_dates.N > 0 ? m_dates.YearList.back() : 0;
    // The walk asks the cows' yields at the days of the year list alone.
    if (!m_dates.YearList.empty())
        req.yieldsFrom = *std::min_element(m_dates.YearList.begin(), m_dates.YearList.end());
    req.extraUsage = QStringLiteral("LZ");
    req.projectedCalvings = true;
    req.cattleMoves = true;   // the yield chart's stays
    req.rolling = false;      // no rolling fertility chart on this page
    summarydata::EventTable table = MakeEventStream(true, req);
    // The table must stay in scope after its events are taken, because the yield chart at the end
    // reads its cattle moves and usages through pointers.
    const std::vector<summarydata::SummaryEvent> events = summarydata::TakeSummaryEvents(table);
    m_eventCount = events.size();

    // Dates of birth of the walked animals, read at once: animal and day,
    // put in animal order once read (an animal read twice, as a number
    // without one reads as 0, keeps the day read last).
    std::vector<std::pair<std::int32_t, std::int32_t>> births;
    {
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSDOB FROM Livestock WHERE LSDOB IS NOT NULL"), jet::dbOpenSnapshot);
        // The two field references are taken once and give the values of the current row after
        // each MoveNext.
        jet::Field& fId = rs->Fields(0L);
        jet::Field& fDob = rs->Fields(1L);
        // Read without a Variant where the engine gives the field as a
        // number (as NzDbl and CDate of its value give it).
        for (; !rs->EOF_(); rs->MoveNext()) {
            double id = 0, dob = 0;
            if (!fId.NumberValue(id)) id = vb::NzDbl(fId.Value());
            births.emplace_back(std::int32_t(id), fDob.NumberValue(dob) ? summarydata::DayOf(vb::Date(dob))
                                                                       : summarydata::DayOf(vb::CDate(fDob.Value())));
        }
        // The sort must be stable, or rows of one animal could change places and the day read last
        // would be lost. Rows (7, 100), (5, 90), (7, 120) become (5, 90), (7, 100), (7, 120).
        std::stable_sort(births.begin(), births.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // The lookup steps back one from the first entry above the animal's number. In the sorted rows
    // (5, 90), (7, 100), (7, 120), animal 7 gets 120, while animal 6 lands on the entry of 5,
    // which does not match, and gets 0 for no known birth date. births is captured by reference
    // and so has to outlive the walk.
    m_tallies = summarydata::WalkProductionEvents(events, m_dates, summarydata::ProgramAnimalYields(m_animals),
                                                  [&births](std::int32_t lsid) {
                                                      // The last read of the animal.
                                                      const auto it = std::upper_bound(
                                                          births.begin(), births.end(), lsid,
                                                          [](std::int32_t id, const auto& b) { return id < b.first; });
                                                      return it == births.begin() || (it - 1)->first != lsid ? 0
                                                                                                             : (it - 1)->second;
                                                  });

    if (!benchmarking) {
        const summarydata::ProductionPage page = summarydata::ProductionPageFigures(m_dates, m_tallies);
        // Figures go to labels by name, and a name without a label on the page is skipped.
        for (auto it = page.labels.cbegin(); it != page.labels.cend(); ++it)
            if (report::Label* l = PageLabel(it.key())) l->Caption = it.value();
        if (chart::MSChart* bars = Chart(QStringLiteral("gra365Rates"))) {
            Report_Functions::ChartSetUp s;
            // Rows and columns from 1; column 1 holds the row's label.
            Report_Functions::ChartArray data(2);
            // Row 0 stays empty, as does element 0 of this row. Element 1 is the blank row label,
            // so the rates start at element 2.
            data[1] = {vb::Variant(), vb::Variant(QString())};
            for (double v : page.rates) data[1].push_back(vb::Variant(v));
            s.ChartData = data;
            s.ChartType = 1;
            s.ShowLegend = 0;
            Report_Functions::SetUpChart(*bars, s);
            const int colours[3][3] = {{0, 0, 255}, {0, 128, 0}, {255, 128, 0}};
            for (int i = 0; i < 7 && i < bars->ColumnCount(); ++i) {
                // The fourth series is the gap between the two years' groups. It must be skipped,
                // since 3 % 4 would index past the three colours.
                if (i == 3) continue;
                // Series 0 to 2 and 4 to 6 share colours: 4 % 4 = 0 gives blue for mastitis again,
                // 5 gives green for lameness and 6 orange for infertility.
                const int* c = colours[i % 4];
                bars->Plot().SeriesCollection(i + 1).DataPoints(-1).Brush().FillColor().Set(c[0], c[1], c[2]);
            }
            bars->Enabled(false);
        }
    } else {
        SendBenchmarks(summarydata::ProductionBenchmarkValues(m_dates, m_tallies));
    }
    // The yield per cow chart over 26 months to the newest recording.
    if (chart::MSChart* yield = Chart(QStringLiteral("graFertEff")); yield && m_dates.d1) {
        const summarydata::Span span = summarydata::YieldChartSpan(m_dates.d1);
        std::vector<std::vector<double>> months;
        // A null pointer is passed for the moves or usages if the table holds none.
        Xav_Functions_Vorlen::BuildLactationYieldData(months, summarydata::DateOfDay(span.start),
                                                      summarydata::DateOfDay(span.end), QStringLiteral("B"), 3,
                                                      table.cattleMoves ? &*table.cattleMoves : nullptr,
                                                      table.cattleUsages ? &*table.cattleUsages : nullptr);
        // Takes the same start day as the build above, since the month rows are passed with no
        // other date to place them.
        Xav_Functions_Vorlen::DrawYieldPerCowChart(*yield, months, summarydata::DateOfDay(span.start));
    }
    FitTitles();
}
