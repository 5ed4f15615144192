// The movement book layouts over the book of a herd copy with sheep added
// (libs/animals/sheep/bench/MovementBookBenchHerd.h): the register view
// ("STM_SREG", one row per movement, grouped by animal), the movement-lines
// view ("STM_SMOV") and the flock movement book laid over one row per
// movement.  Only the layout is timed; the book is built and laid into the
// grid beforehand (goal: each over 10,000 rows under 1 s).
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/sheep/bench/MovementBookBenchHerd.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The grid is a widget: an application object first (offscreen).
void SheepBookBenchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

struct SheepBookBenchData {
    std::shared_ptr<jet::ado::Recordset> regSheep, regGoats, linesSheep, linesGoats;
};

SheepBookBenchData SheepBookBenchBuild()
{
    SheepBookBenchData d;
    CAniReports reports;
    CAniReports::MovementBookNumbers numSheep, numGoats;
    reports.GetMerivoMovementData(d.regSheep, d.regGoats, d.linesSheep, d.linesGoats, numSheep, numGoats);
    return d;
}

// The records under the fixed rows, one column per field, as the screen
// binds them.
void SheepBookBenchBind(forms::FlexGrid& grid, jet::ado::Recordset& rs, long fixedRows)
{
    grid.Clear();
    const long cols = rs.Fields().Count();
    grid.Cols(cols);
    grid.Rows(fixedRows + rs.RecordCount());
    grid.FixedRows(fixedRows);
    long row = fixedRows;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++row)
        for (long c = 0; c < cols; ++c) grid.TextMatrix(row, c, vb::NzStr(rs.Fields(int(c)).Value()));
}

void BM_SheepBookLayout(benchmark::State& state)
{
    SheepBookBenchApplication();
    movebookbench::MoveBookBenchHerd herd;
    if (!herd.Open(state, static_cast<long>(state.range(1)))) return;
    ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    const SheepBookBenchData data = SheepBookBenchBuild();
    const int view = static_cast<int>(state.range(0));
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_msgReport = &grid;
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (view == 0) {
            SheepBookBenchBind(grid, *data.regSheep, 1);
        } else if (view == 1) {
            SheepBookBenchBind(grid, *data.linesSheep, 2);
            r.m_rsADORptData = data.linesSheep;
        } else {
            // One flock-book row per movement: on or off by its kind.
            grid.Clear();
            grid.Cols(33);
            grid.FixedRows(2);
            grid.Rows(2 + data.regSheep->RecordCount());
            long row = 2;
            for (data.regSheep->MoveFirst(); !data.regSheep->EOF_(); data.regSheep->MoveNext(), ++row) {
                const QString kind = vb::NzStr(data.regSheep->Fields("EventType").Value());
                const bool on = kind == QLatin1String("Purchase") || kind == QLatin1String("Birth");
                const bool off = kind == QLatin1String("Sold") || kind == QLatin1String("Died");
                grid.TextMatrix(row, 1, vb::NzStr(data.regSheep->Fields("MoveDate").Value()));
                grid.TextMatrix(row, 3, kind);
                grid.TextMatrix(row, 4, on ? QStringLiteral("1") : QString());
                grid.TextMatrix(row, 6, off ? QStringLiteral("1") : QString());
                grid.TextMatrix(row, 8, on ? QStringLiteral("1") : off ? QStringLiteral("-1") : QStringLiteral("0"));
            }
        }
        state.ResumeTiming();
        if (view == 0) r.FormatMerivoReports(QStringLiteral("STM_SREG"));
        else if (view == 1) r.FormatMerivoReports(QStringLiteral("STM_SMOV"), 3, true);
        else r.FormatSDMovements(0);
        rows = grid.Rows() - grid.FixedRows();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["movements"] = static_cast<double>(herd.Movements());
    ulvanimals::DAO_ADO.reset();
}
// View 0 the register, 1 the movement lines, 2 the flock movement book; the
// second argument the sheep movements added to the herd copy.
BENCHMARK(BM_SheepBookLayout)
    ->Args({0, 10000})
    ->Args({0, 20000})
    ->Args({1, 20000})
    ->Args({2, 10000})
    ->Args({2, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
