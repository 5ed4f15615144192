// A 10,000-row grid sorted through its wrapper by a heading's sort (goal:
// under 0.2 s): an ear-tag column by its hidden sort key, a number column, a
// date column and a sort through the fixed sort columns.
#include "app/ui/ulvGrid.h"
#include "platform/forms/grid/FlexGrid.h"

#include <benchmark/benchmark.h>

namespace ulvGrid_bench {

namespace {

constexpr long kRows = 10000;
constexpr long kCols = 12;

void fillGrid(forms::FlexGrid& g)
{
    g.Redraw(false);
    g.Cols(kCols);
    g.Rows(kRows + 1);
    for (long r = 1; r <= kRows; ++r) {
        const long k = (r * 7919) % kRows;   // rows in a scrambled order
        g.TextMatrix(r, 0, QString::number(r));
        g.TextMatrix(r, 1, QStringLiteral("UK %1 %2").arg(100000 + k % 977).arg(k, 5, 10, QLatin1Char('0')));
        g.TextMatrix(r, 2, QStringLiteral("%1").arg(k, 8, 10, QLatin1Char('0')));
        g.TextMatrix(r, 3, QString::number((k % 1500) * 1.25, 'f', 2));
        g.TextMatrix(r, 4, QStringLiteral("%1/%2/%3").arg(1 + k % 28, 2, 10, QLatin1Char('0'))
                               .arg(1 + k % 12, 2, 10, QLatin1Char('0')).arg(2000 + k % 25));
        for (long c = 5; c < kCols; ++c)
            g.TextMatrix(r, c, QStringLiteral("Text %1").arg((k * c) % 313));
    }
    g.Redraw(true);
}

void sortBench(benchmark::State& state, const QString& sortText, bool fixedColumns)
{
    forms::FlexGrid grid;
    ulvGrid ulv;
    ulv.Client(&grid);
    ulv.SortLinks(QStringLiteral("1,2"));
    if (fixedColumns)
        ulv.SetFixedSortColumns(10, 1);
    for (auto _ : state) {
        state.PauseTiming();
        fillGrid(grid);
        state.ResumeTiming();
        ulv.SortColumn(sortText);
    }
    state.SetLabel("goal < 0.2 s");
}

void BM_GridSortEarTagByLink(benchmark::State& s) { sortBench(s, QStringLiteral("1"), false); }
void BM_GridSortNumbersDescending(benchmark::State& s) { sortBench(s, QStringLiteral("3,DESC"), false); }
void BM_GridSortDates(benchmark::State& s) { sortBench(s, QStringLiteral("4"), false); }
void BM_GridSortTextFixedColumns(benchmark::State& s) { sortBench(s, QStringLiteral("5"), true); }

} // namespace

BENCHMARK(BM_GridSortEarTagByLink)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridSortNumbersDescending)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridSortDates)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridSortTextFixedColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace ulvGrid_bench
