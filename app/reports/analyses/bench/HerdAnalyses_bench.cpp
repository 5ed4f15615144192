// The service, milk and condition-score analyses of the report screen on the
// fixture herd (about 3,000 cows, ten years): the selection of the cows on
// its own, each analysis' data loading, and each view drawn from the loaded
// data (goal: under 200 ms a view).  XAVORA_BENCH_HERD names the fixture
// data set; it is copied first and never written.
#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/startup/bench/BenchDataSet.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"


#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace HerdAnalyses_bench {

namespace {

// Fixes the day given to the opened data set at 31 December 2025, so runs on different dates work
// to the same day. Test ok before building a Screen, which reads the program's globals at once.
struct Herd : benchdataset::OpenedHerd {
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31)) {}
};

// A report screen set for the code on its criteria tab.
struct Screen {
    frmGenericAniReport form;
    // Empty until Select() has run; the load callbacks dereference it, so Select() must come
    // first.
    std::shared_ptr<clsAniSelectSQL> selection;
    explicit Screen(const QString& code)
    {
        forms::Load(form);
        form.resize(1280, 1024);
        // One day serves as both date arguments. It comes from the program's globals, so the herd
        // has to be opened before a Screen is made.
        const vb::Variant day(xavora::g->g_dtmToday);
        form.frmGenericAniReportSetUpParams(code, QStringLiteral("B"), day, day, QString(), vb::Variant(false), 305, 600,
                                            QString(), 0, QString(), false, true);
    }
    // The cows of the criteria, as a run selects them.
    void Select()
    {
        // Each call makes a new selection object and drops the former one, so a repeated run does
        // not carry on with the last pass's object.
        selection = std::dynamic_pointer_cast<clsAniSelectSQL>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
        selection->SubQueryName = frmGenericAniReport::TempName(QStringLiteral("TEMP_ANI_SELECT_SUBBASE"));
        std::int32_t id = 0;
        form.LoadRptData(selection, id, QString(), 0);
    }
    ~Screen()
    {
        // Also runs when a vb::Error leaves the benchmark body, because the Screen is a local of
        // that body. A form that is no longer loaded is left alone.
        if (form.Loaded()) forms::Unload(form);
    }
};

// Runs the body and turns a vb::Error into a skipped benchmark carrying the error's description,
// so the remaining benchmarks still run. Other exception types pass through.
template <class Body> void Guarded(benchmark::State& state, Body body)
{
    try {
        body();
    } catch (const vb::Error& e) {
        state.SkipWithError(e.Description().toStdString().c_str());
    }
}

void BM_AnalysisSelection(benchmark::State& state)
{
    // Declared outside the guarded body so that it outlives the Screen, whose form is unloaded
    // while the herd still exists.
    Herd herd;
    if (!herd.ok) return state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    Guarded(state, [&] {
        Screen s(QStringLiteral("FTSH"));
        long rows = 0;
        // The Screen is built before the loop and stays out of the timing. A pass covers selecting
        // the cows, building the base query and reading its rows.
        for (auto _ : state) {
            s.Select();
            const QString query = s.form.CreateBaseQuery(*s.selection);
            auto rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM [") + query + QLatin1Char(']'),
                                                      jet::dbOpenSnapshot);
            // Reset in each pass, so the counter gives the rows of the last pass and not a sum:
            // three passes over 3,000 rows report 3,000, not 9,000.
            rows = 0;
            // Steps through to the end, so the time includes visiting every row and not just
            // opening the recordset.
            for (; !rs->EOF_(); rs->MoveNext()) ++rows;
        }
        state.counters["animals"] = double(rows);
    });
}
BENCHMARK(BM_AnalysisSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the screen holds after a run, written when XAVORA_BENCH_DUMP names a
// folder: the report rows, the animal lines and the grid shown.
void DumpScreen(frmGenericAniReport& f, const QString& name)
{
    // With no dump file for this name nothing is written. The callers dump after their timing
    // loop, so writing files does not count in the results.
    if (udderbench::DumpFile(name).isEmpty()) return;
    if (f.m_Reports->m_rsADORptData) udderbench::Dump(name + QStringLiteral("_rows")).rows(*f.m_Reports->m_rsADORptData);
    if (f.m_dicAnimalLines) udderbench::Dump(name + QStringLiteral("_lines")).dictionary(*f.m_dicAnimalLines);
    if (forms::FlexGrid* grid = f.ReportGrid()) {
        udderbench::Dump cells(name + QStringLiteral("_grid"));
        // Writes one line per grid row, starting at row 0 and column 0, with the cells joined by
        // "|".
        for (long r = 0; r < grid->Rows(); ++r) {
            QStringList row;
            for (long c = 0; c < grid->Cols(); ++c) row << grid->TextMatrix(r, c);
            cells.line(row.join(QLatin1Char('|')));
        }
    }
}

// The data loading of a code (after its selection), then each view drawn
// with force from that data.
void LoadAndDraw(benchmark::State& state, const QString& code, const std::function<void(Screen&)>& load,
                 const std::function<void(frmGenericAniReport&, const QString&)>& draw, const QStringList& views)
{
    Herd herd;
    if (!herd.ok) return state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    Guarded(state, [&] {
        Screen s(code);
        // Selected once and untimed; the load works from this selection.
        s.Select();
        const long view = state.range(0);
        // The benchmark argument chooses what is timed: -1 times the data loading alone, 0 and up
        // is an index into views. For FTSH, -1 is labelled "FTSH data" and 0 draws HEAT.
        if (view < 0) {
            for (auto _ : state) load(s);
            DumpScreen(s.form, code + QStringLiteral("_data"));
            state.SetLabel((code + QStringLiteral(" data")).toStdString());
            return;
        }
        // For a view the data is loaded once before the loop, so only the drawing is timed.
        load(s);
        const QString key = views.at(int(view));
        for (auto _ : state) draw(s.form, key);
        // The code and key keep the dumps of the views apart: FTSH with HEAT gives names such as
        // FTSH_HEAT_grid.
        DumpScreen(s.form, code + QLatin1Char('_') + key);
        state.SetLabel(key.toStdString());
    });
}

void BM_ServiceAnalysis(benchmark::State& state)
{
    LoadAndDraw(
        state, QStringLiteral("FTSH"), [](Screen& s) { s.form.LoadServiceAnalysis(*s.selection); },
        [](frmGenericAniReport& f, const QString& key) {
            // No chart point is clicked here, so the drill-down values are set directly. They are
            // set before every draw, whichever view is drawn, so each pass starts from the same
            // values.
            f.m_strDrillDownKind = QStringLiteral("I");
            f.m_lngParameter1 = -1;
            f.m_lngDrillDownPeriod = 2;
            f.FormatServiceAnalysis(key, true);
        },
        {QStringLiteral("HEAT"), QStringLiteral("SUBRATE"), QStringLiteral("FAILED"), QStringLiteral("TIMING"),
         QStringLiteral("INTERVALS"), QStringLiteral("FTSHDRILLDOWN")});
}
// The range must match the list of views: -1 for the loading, then 0 to 5 for six views. A view
// added to the list is not run until the upper bound is raised.
BENCHMARK(BM_ServiceAnalysis)->DenseRange(-1, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MilkAnalysis(benchmark::State& state)
{
    LoadAndDraw(
        state, QStringLiteral("MMP"), [](Screen& s) { s.form.LoadMilkAnalysis(*s.selection, false); },
        [](frmGenericAniReport& f, const QString& key) {
            f.m_strDrillDownKind = QStringLiteral("Q");
            f.m_lngDrillDownPeriod = 1;
            f.FormatMilkAnalysis(key, true, false);
        },
        {QStringLiteral("QUALITY"), QStringLiteral("YIELDSUM"), QStringLiteral("COWYIELD"), QStringLiteral("SCATTERPLOT"),
         QStringLiteral("MMPDRILLDOWN")});
}
// Five views here, so the last index is 4.
BENCHMARK(BM_MilkAnalysis)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScoreAnalysis(benchmark::State& state)
{
    LoadAndDraw(
        state, QStringLiteral("MBCS"), [](Screen& s) { s.form.LoadScoreAnalysis(*s.selection); },
        [](frmGenericAniReport& f, const QString& key) {
            f.m_strDrillDownKind = QStringLiteral("P");
            f.m_lngDrillDownPeriod = 1;
            // This drill-down takes its value from the float parameter, where the service analysis
            // above sets the long one.
            f.m_sngParameter1 = -1;
            f.FormatScoreAnalysis(key, true, false);
        },
        {QStringLiteral("SCOREPLOT"), QStringLiteral("SCORETREND"), QStringLiteral("SCOREMONTHLY"),
         QStringLiteral("SCOREQUARTERLY"), QStringLiteral("SCORELACTATION"), QStringLiteral("SCOREDETAIL")});
}
BENCHMARK(BM_ScoreAnalysis)->DenseRange(-1, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace HerdAnalyses_bench
