// Speed of the flex grid model as report formatting drives it: filling
// 10,000 rows x 30 columns through TextMatrix must stay under 200 ms.
#include "platform/forms/grid/FlexGridModel.h"

#include <benchmark/benchmark.h>

using forms::FlexGridModel;

namespace {

constexpr long kRows = 10000;
constexpr long kCols = 30;

// Texts made up front so the benchmark measures the grid, not the formatting.
const std::vector<QString>& sampleTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int i = 0; i < 997; ++i)
            t.push_back(i % 3 ? QString::number(i * 17.25, 'f', 2) : QStringLiteral("UK 123456 %1").arg(i));
        return t;
    }();
    return texts;
}

void fillGrid(FlexGridModel& g)
{
    const auto& texts = sampleTexts();
    g.Redraw(false);
    g.Cols(kCols);
    g.Rows(kRows + 1);
    size_t k = 0;
    for (long r = 1; r <= kRows; ++r)
        for (long c = 0; c < kCols; ++c)
            g.TextMatrix(r, c, texts[k++ % texts.size()]);
    g.Redraw(true);
}

void BM_FillTextMatrix(benchmark::State& state)
{
    for (auto _ : state) {
        FlexGridModel g;
        fillGrid(g);
        benchmark::DoNotOptimize(g.TextMatrix(kRows, kCols - 1));
    }
}
BENCHMARK(BM_FillTextMatrix)->Unit(benchmark::kMillisecond);

// The same fill with AddItem rows, as some reports build their grids.
void BM_FillAddItem(benchmark::State& state)
{
    const auto& texts = sampleTexts();
    std::vector<QString> lines;
    for (long r = 0; r < 100; ++r) {
        QStringList cells;
        for (long c = 0; c < kCols; ++c)
            cells << texts[size_t(r * kCols + c) % texts.size()];
        lines.push_back(cells.join(QLatin1Char('\t')));
    }
    for (auto _ : state) {
        FlexGridModel g;
        g.Redraw(false);
        g.Cols(kCols);
        g.Rows(1);
        for (long r = 0; r < kRows; ++r)
            g.AddItem(lines[size_t(r % 100)]);
        benchmark::DoNotOptimize(g.Rows());
    }
}
BENCHMARK(BM_FillAddItem)->Unit(benchmark::kMillisecond);

// Formatting over ranges with FillStyle repeat: every data row aligned, every
// fifth row bold and coloured across the row, every column's alignment set.
void BM_FormatRanges(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FlexGridModel g;
        fillGrid(g);
        g.Redraw(false);
        state.ResumeTiming();

        g.FillStyle(forms::flexFillRepeat);
        for (long c = 0; c < kCols; ++c) {
            g.Row(1);
            g.Col(c);
            g.RowSel(kRows);
            g.CellAlignment(c % 2 ? forms::flexAlignRightCenter : forms::flexAlignLeftCenter);
        }
        for (long r = 1; r <= kRows; r += 5) {
            g.Row(r);
            g.Col(0);
            g.ColSel(kCols - 1);
            g.CellFontBold(true);
            g.CellForeColor(0x0000FF);
            g.CellBackColor(0xE0E0E0);
        }
        g.Redraw(true);
        benchmark::DoNotOptimize(g.cellFormat(kRows, 0).alignment);
    }
}
BENCHMARK(BM_FormatRanges)->Unit(benchmark::kMillisecond);

void BM_SortNumeric(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FlexGridModel g;
        fillGrid(g);
        state.ResumeTiming();
        g.Col(1);
        g.Sort(forms::flexSortNumericDescending);
        benchmark::DoNotOptimize(g.TextMatrix(1, 1));
    }
}
BENCHMARK(BM_SortNumeric)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
