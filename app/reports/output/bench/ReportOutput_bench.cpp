// The report output over a 10,000-row report grid of ten columns (texts,
// numbers, a hidden column, a few wide total rows): laid out by the grid
// designer and previewed to its last page (goal: under 2 s), then exported
// to PDF (under 3 s), to a spreadsheet (under 2 s) and to CSV (under 0.3 s).
// The report is laid out and run once before the export cases; each export
// writes a fresh file into a temporary folder.
#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Report.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace ReportOutput_bench {

namespace {

constexpr long kRows = 10000;

void fillGrid(forms::FlexGrid& g)
{
    g.Redraw(false);
    g.Cols(10);
    g.Rows(kRows + 1);
    g.FixedRows(1);
    const char* heads[] = {"Ear Tag", "Code", "Hidden", "Lact", "Calved", "Days", "Yield", "Fat %", "Status", "Comment"};
    for (long c = 0; c < 10; ++c) {
        g.TextMatrix(0, c, QString::fromLatin1(heads[c]));
        g.ColWidth(c, c == 2 ? 0 : (c == 9 ? 2000 : 900));
    }
    for (long r = 1; r <= kRows; ++r) {
        if (r % 500 == 0) {
            for (long c = 0; c < 10; ++c) g.TextMatrix(r, c, QStringLiteral("Subtotal %1").arg(r / 500));
            g.RowData(r, 1);
            g.MergeRow(r, true);
            continue;
        }
        g.TextMatrix(r, 0, QStringLiteral("UK 123456 %1").arg(100000 + r));
        g.TextMatrix(r, 1, QString::number(r % 997));
        g.TextMatrix(r, 2, QStringLiteral("x"));
        g.TextMatrix(r, 3, QString::number(r % 9 + 1));
        g.TextMatrix(r, 4, QStringLiteral("%1/%2/2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')).arg(r % 12 + 1, 2, 10, QLatin1Char('0')));
        g.TextMatrix(r, 5, QString::number(r % 400));
        g.TextMatrix(r, 6, QString::number(r * 0.37, 'f', 1));
        g.TextMatrix(r, 7, QString::number(3.5 + (r % 20) / 10.0, 'f', 2));
        g.TextMatrix(r, 8, r % 3 ? QStringLiteral("In calf") : QStringLiteral("Open"));
        g.TextMatrix(r, 9, r % 7 ? QString() : QStringLiteral("Check feet"));
    }
    g.Redraw(true);
}

struct Setup {
    Setup()
    {
        qputenv("XAVORA_HOME", dir.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::SetStartUpValues(*xavora::g);
        xavora::g->g_strCurrentDataSetName = QStringLiteral("Bench Farm");
        fillGrid(grid);
    }
    std::unique_ptr<rptGenericFlexReport> designer()
    {
        auto rpt = std::make_unique<rptGenericFlexReport>();
        rpt->HeaderLines({QStringLiteral("Cows Not Served"), QStringLiteral("Group : All"), QStringLiteral("Lactation : 1-9")});
        rpt->OrientationLandscape();
        rpt->SetShadedLines(5000, 2);
        rpt->GridControl(&grid);
        rpt->hgrid(&grid);
        return rpt;
    }
    QTemporaryDir dir;
    forms::FlexGrid grid;
    // The report the exports write, laid out once.
    std::unique_ptr<rptGenericFlexReport> ran;
};

Setup& setup() { return benchdataset::KeptForRun<Setup>(); }

void BM_LayOutAndPreviewToTheLastPage(benchmark::State& state)
{
    Setup& s = setup();
    long pages = 0;
    for (auto _ : state) {
        auto rpt = s.designer();
        rpt->RunReport();
        pages = long(rpt->Report().Pages().size());
        benchmark::DoNotOptimize(rpt->Report().Pages().back().items().size());
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_LayOutAndPreviewToTheLastPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void exportCase(benchmark::State& state, int kind, const char* ext)
{
    Setup& s = setup();
    std::unique_ptr<rptGenericFlexReport>& ran = s.ran;
    if (!ran) {
        ran = s.designer();
        ran->RunReport();
    }
    int n = 0;
    for (auto _ : state) {
        const QString file = s.dir.filePath(QStringLiteral("out%1.%2").arg(++n).arg(QLatin1String(ext)));
        Active_Reports_Functions::WriteExport(kind, ran->Report(), &s.grid, -1, file);
    }
}

void BM_ExportPdf(benchmark::State& state) { exportCase(state, Active_Reports_Functions::ekPdf, "pdf"); }
void BM_ExportXlsx(benchmark::State& state) { exportCase(state, Active_Reports_Functions::ekExcel, "xlsx"); }
void BM_ExportCsv(benchmark::State& state) { exportCase(state, Active_Reports_Functions::ekCsv, "csv"); }
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace ReportOutput_bench
