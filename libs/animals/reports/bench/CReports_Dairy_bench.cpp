// The dairy reports of the whole milking herd of the data set that
// XAVORA_BENCH_HERD names (copied first): the dairy cost records of the
// herd's cows (the selection's own time apart), the dairy margins laid out
// and filled in the cow and the month view (each cow's milk and feed worked
// out in the run), the milk performance list of the latest recording
// bound and laid out, the yield performance of the latest seven
// recordings built and laid out, and its view by month of calving.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace CReports_Dairy_bench {

namespace {

// Creates the process's single QApplication and leaves it alive, so later calls find the instance
// and do nothing. It has to run before a Screen is built, because Qt widgets need an application
// object.
void ensureApplication()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so these are static
    // and not locals of the call.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // Qt picks its platform plugin while the application is constructed, so the variable has
        // to be set before that. With offscreen no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

class Screen : public forms::Form {
public:
    // The tab keys PERF and BRINK are what the benchmarks use to choose a view, so a key changed
    // here must change there too.
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        tabs = Add<forms::TabStrip>("tabRptView");
        tabs->Add(0, QStringLiteral("PERF"), QStringLiteral("Cows"));
        tabs->Add(0, QStringLiteral("BRINK"), QStringLiteral("Months"));
        // Walks the addresses of the two members, so one body creates both grids and the address
        // decides the name. With flexFillRepeat a text or format set on a selection reaches each
        // selected cell, not just the current one.
        for (forms::FlexGrid** g : {&msgReport, &flexReport}) {
            *g = Add<forms::FlexGrid>(g == &msgReport ? "msgReport" : "flexReport");
            (*g)->FillStyle(forms::flexFillRepeat);
        }
    }
    forms::TabStrip* tabs;
    forms::FlexGrid *msgReport = nullptr, *flexReport = nullptr;
};

// The bench copy of the herd, bound as the animal library's state.
class Herd {
public:
    // Gives false once SkipWithError has been called, and the caller must then return without
    // entering its timing loop. The state pointers are set only after the copy has succeeded.
    bool open(benchmark::State& state)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            state.SkipWithError("XAVORA_BENCH_HERD names no data set");
            return false;
        }
        ensureApplication();
        // Work goes to a copy in the temporary directory, so queries or records written during a
        // run leave the fixture as it was.
        const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
        if (!QFile::copy(fixture, copy)) {
            state.SkipWithError("the fixture data set cannot be copied");
            return false;
        }
        // QFile::copy carries the source's permissions over, so a read-only fixture would
        // otherwise give a copy that cannot be written.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g = std::make_shared<Declarations>();
        pf = std::make_shared<PublicFunctions>();
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        pf->Setg(g);
        // Both libraries read their state through global pointers of their own. They get the same
        // Declarations object here, and so share one open database.
        ulvshared::g = g;
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // The same text ends the SubQueryName set in cows(), so the two should be changed
        // together.
        g->g_strPCID = QStringLiteral("BENCH0000001");
        // A fixed day keeps whatever is reckoned from g_dtmToday the same on whichever day the
        // bench runs.
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->g_sngMonthsFactor = 30.4f;
        g->g_blnDaysView = true;
        return true;
    }
    // Also runs after an open() that failed early, when g is still null, hence the test. The
    // database is closed here in the body, before the members go and the temporary directory is
    // removed with the copy. Since the globals are cleared too, two Herds must not be alive at
    // once.
    ~Herd()
    {
        if (g && g->DBDll) g->DBDll->Close();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvshared::g.reset();
    }
    // Gives a new selection at each call. Benchmarks that should include the selection's cost call
    // it inside their loop, the others once before it.
    static std::shared_ptr<clsAniSelectSQL> cows()
    {
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCH0000001");
        s->Selection->LSIDType = QStringLiteral("B1");
        s->Selection->Status = ASL_ALIVE;
        return s;
    }
    // Declared first and so destroyed last, after g and pf have let go of the database.
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g;
    std::shared_ptr<PublicFunctions> pf;
};

// The records alone: the selection and the event query.
void BM_DairyCostRecords(benchmark::State& state)
{
    // Declared before the reports object so that it is destroyed after it, and the database stays
    // open while the reports are in use.
    Herd herd;
    if (!herd.open(state)) return;
    CAniReports reports;
    long rows = 0;
    for (auto _ : state) {
        auto selection = Herd::cows();
        jet::RecordsetPtr rs = reports.GetDairyCostPeformanceData(selection);
        // A DAO recordset counts only the rows reached so far, so moving to the last one makes
        // RecordCount complete. It also brings the fetching of all rows into the measured time.
        rs->MoveLast();
        rows = rs->RecordCount();
    }
    state.counters["records"] = static_cast<double>(rows);
}
// A fixed count of three passes replaces the library's own search for a stable count, which would
// take long with passes this slow.
BENCHMARK(BM_DairyCostRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// The dairy margins filled from records built once: 0 the cow view, 1 the month view.
void BM_DairyMargins(benchmark::State& state)
{
    Herd herd;
    if (!herd.open(state)) return;
    CAniReports reports;
    auto selection = Herd::cows();
    jet::RecordsetPtr rs = reports.GetDairyCostPeformanceData(selection);
    Screen screen;
    // The call in the loop is given no view, so the tab selected here has to be set first.
    // Argument 0 picks PERF and 1 picks BRINK.
    screen.tabs->SelectedItem(screen.tabs->Item(state.range(0) ? QStringLiteral("BRINK") : QStringLiteral("PERF")));
    CReports r;
    // The report works on plain pointers into the screen, so screen is declared first and outlives
    // it.
    r.frmWorking = &screen;
    r.m_msgReport = screen.msgReport;
    r.HelperClass(std::make_shared<CReportsEvents>());
    r.m_rsRptData = rs;
    for (auto _ : state) {
        // Cuts the grid back to three rows, so each pass starts at the same size whatever the last
        // one left. Rows comes before FixedRows because a FlexGrid needs more rows than fixed
        // ones.
        screen.msgReport->Rows(3);
        screen.msgReport->FixedRows(2);
        r.FormatDairyCostPerformance();
    }
    state.counters["rows"] = static_cast<double>(screen.msgReport->Rows());
}
BENCHMARK(BM_DairyMargins)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The milk performance list of the latest recording, bound and laid out.
void BM_DairyMilkPerformance(benchmark::State& state)
{
    Herd herd;
    if (!herd.open(state)) return;
    CAniReports reports;
    const vb::Date latest = reports.GetCurMRecDate(QStringLiteral("B1"), true);
    auto selection = Herd::cows();
    // Goes empty into MilkPerformanceRS and is then handed to the layout in each pass, so records
    // and headings work from the same variable.
    vb::Variant dates;
    auto rs = reports.MilkPerformanceRS(latest, QStringLiteral("B1"), selection, dates);
    if (!rs || rs->RecordCount() == 0) {
        state.SkipWithError("the data set holds no milk recordings");
        return;
    }
    Screen screen;
    CReports r;
    r.frmWorking = &screen;
    r.m_flexReport = screen.flexReport;
    r.HelperClass(std::make_shared<CReportsEvents>());
    r.m_rsADORptData = rs;
    forms::FlexGrid& grid = *screen.flexReport;
    const long fields = rs->Fields().Count();
    vb::Variant tanks;
    for (auto _ : state) {
        // Painting is held off while the rows go in one at a time.
        grid.Redraw(false);
        grid.Rows(3);
        grid.FixedRows(2);
        // Three rows were needed to make two of them fixed. Dropping the third leaves only the
        // heading rows, so AddItem appends from row 2 and 100 records give 102 rows before the
        // layout.
        grid.Rows(2);
        grid.Cols(fields);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // AddItem splits its text at tabs. Every field gives an entry even when empty, so
            // later columns keep their place: a, nothing and c become a, two tabs, c.
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        r.FormatDairyMilkPerformance(false, QStringLiteral("B1"), QString(), dates, tanks);
    }
    state.counters["rows"] = static_cast<double>(grid.Rows());
}
BENCHMARK(BM_DairyMilkPerformance)->Unit(benchmark::kMillisecond)->Iterations(3);

// The herd's latest seven recording days with yields, newest first.
std::vector<vb::Date> latestYieldDays(Declarations& g)
{
    std::vector<vb::Date> days;
    // Grouping gives each day once however many cows were recorded. Quantities of 12, 0 and 9 add
    // up to 21 and count, while a record with a Null among the three adds up to Null and is left
    // out.
    auto rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT MADate FROM MilkAn WHERE MAQty1 + MAQty2 + MAQty3 > 0 "
                                                    "GROUP BY MADate ORDER BY MADate DESC"),
                                     jet::dbOpenSnapshot);
    // Stops at seven days or at the end of the records, so the list may be shorter or even empty.
    // The newest day is at the front.
    for (; !rs->EOF_() && days.size() < 7; rs->MoveNext()) days.push_back(vb::CDate(rs->Fields(0).Value()));
    return days;
}

// The milk yield performance records of the latest seven recordings alone.
void BM_DairyYieldRecords(benchmark::State& state)
{
    Herd herd;
    if (!herd.open(state)) return;
    const std::vector<vb::Date> days = latestYieldDays(*herd.g);
    CAniReports reports;
    long rows = 0;
    for (auto _ : state) {
        // Selection and dates are made anew in each pass, so none starts from what the one before
        // left in them.
        auto selection = Herd::cows();
        vb::Variant dates;
        auto rs = reports.MilkYieldPerformanceRS(days, selection, dates);
        rows = rs->RecordCount();
    }
    state.counters["records"] = static_cast<double>(rows);
}
BENCHMARK(BM_DairyYieldRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same records bound to the grid and laid out, the records built once.
void BM_DairyYieldPerformance(benchmark::State& state)
{
    Herd herd;
    if (!herd.open(state)) return;
    const std::vector<vb::Date> days = latestYieldDays(*herd.g);
    CAniReports reports;
    auto selection = Herd::cows();
    vb::Variant dates;
    auto rs = reports.MilkYieldPerformanceRS(days, selection, dates);
    if (!rs || rs->RecordCount() == 0) {
        state.SkipWithError("the data set holds no milk recordings");
        return;
    }
    Screen screen;
    CReports r;
    r.frmWorking = &screen;
    r.m_flexReport = screen.flexReport;
    r.HelperClass(std::make_shared<CReportsEvents>());
    r.m_rsADORptData = rs;
    forms::FlexGrid& grid = *screen.flexReport;
    const long fields = rs->Fields().Count();
    vb::Variant tanks;
    for (auto _ : state) {
        grid.Redraw(false);
        grid.Rows(3);
        grid.FixedRows(2);
        grid.Rows(2);
        grid.Cols(fields);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        // The front of the list is the newest recording, the day the report is laid out for.
        r.FormatDairyYieldPerformance(false, days.front(), dates, tanks);
    }
    state.counters["rows"] = static_cast<double>(grid.Rows());
}
BENCHMARK(BM_DairyYieldPerformance)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yields by month calved of the latest four recordings: the lines built
// from the cows' records (the selection included), then bound and laid out.
void BM_DairyYieldByMonthCalved(benchmark::State& state)
{
    Herd herd;
    if (!herd.open(state)) return;
    std::vector<vb::Date> days = latestYieldDays(*herd.g);
    // The list runs newest first, so cutting it keeps the latest four. The test stops resize from
    // padding a shorter list with default dates.
    if (days.size() > 4) days.resize(4);
    CAniReports reports;
    Screen screen;
    screen.tabs->SelectedItem(screen.tabs->Item(QStringLiteral("BRINK")));
    CReports r;
    r.frmWorking = &screen;
    r.m_flexReport = screen.flexReport;
    r.HelperClass(std::make_shared<CReportsEvents>());
    forms::FlexGrid& grid = *screen.flexReport;
    // Calling front() on an empty vector is undefined, so a herd without yields gets a default
    // date.
    const vb::Date reported = days.empty() ? vb::Date() : days.front();
    for (auto _ : state) {
        auto selection = Herd::cows();
        vb::Variant dates;
        auto rs = reports.MilkYieldBrinkmanshipRS(days, selection, dates);
        // The records are rebuilt in each pass, so the report has to be given the new set each
        // time, and the field count is read again too.
        r.m_rsADORptData = rs;
        const long fields = rs->Fields().Count();
        grid.Redraw(false);
        grid.Rows(3);
        grid.FixedRows(2);
        grid.Rows(2);
        grid.Cols(fields);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        // Without records only the two fixed rows are there. One blank row is then added, making
        // three, so the layout has a body row to work on.
        if (grid.Rows() == grid.FixedRows()) grid.Rows(grid.FixedRows() + 1);
        r.FormatDairyYieldBrinkmanship(reported, dates);
    }
    state.counters["rows"] = static_cast<double>(grid.Rows());
}
BENCHMARK(BM_DairyYieldByMonthCalved)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace CReports_Dairy_bench
