// A 10,000-row report in the report screen's grid sorted by a heading with
// its total line kept last (goal: under 1 s): the total taken off, the rows
// sorted, the total put back below them.
#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace report_grid_sort_bench {

namespace {

// Also the modulus of the shuffle in fillReport: a new value must share no factor with 7919, or
// animal numbers would repeat.
constexpr long kRows = 10000;

// Rebuilds the whole grid for each pass, because the sort before it leaves the rows in order and a
// total line at the end.
void fillReport(frmGenericAniReport& screen)
{
    CReports& r = *screen.m_Reports;
    forms::FlexGrid& g = *screen.msgReport;
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    const char* keys[] = {"LSIDNo", "LSID", "LSEarTag", "LactNo", "EventDate", "Days", "Comment"};
    g.Redraw(false);
    g.Clear();
    g.FixedRows(1);
    g.Cols(7);
    g.Rows(kRows + 1);
    for (long c = 0; c < 7; ++c) {
        r.m_dicDef->Add(vb::Variant(QString::fromLatin1(keys[c])), vb::Variant(std::int32_t(c)));
        g.TextMatrix(0, c, QString::fromLatin1(keys[c]));
    }
    for (long row = 1; row <= kRows; ++row) {
        // Scatters the rows without repeats: row 1 gives 7919, row 2 gives 15838 % 10000 = 5838
        // and row 10000 gives 0.
        const long k = (row * 7919) % kRows;
        g.TextMatrix(row, 0, QString::number(k + 1));
        g.TextMatrix(row, 1, QString::number(k + 1));
        g.TextMatrix(row, 2, QStringLiteral("UK %1 %2").arg(100000 + k % 977).arg(k, 5, 10, QLatin1Char('0')));
        g.TextMatrix(row, 3, QString::number(1 + k % 9));
        g.TextMatrix(row, 4, QStringLiteral("%1/%2/%3").arg(1 + k % 28, 2, 10, QLatin1Char('0'))
                                 .arg(1 + k % 12, 2, 10, QLatin1Char('0')).arg(2000 + k % 25));
        g.TextMatrix(row, 5, QString::number(k % 400));
        g.TextMatrix(row, 6, QStringLiteral("Event %1").arg(k % 313));
        // Zero marks an ordinary row; the check after the loop expects 1 on the total line.
        g.RowData(row, 0);
    }
    // Must be set before AddTotals, and its last word is what the closing check looks for.
    r.m_strTotalLine = QStringLiteral("%1 Animals").arg(kRows);
    screen.AddTotals();
    g.Redraw(true);
}

void BM_ReportGridSortWithTotalsKeptLast(benchmark::State& state)
{
    QTemporaryDir home;
    // Set before the global objects are created, so that whatever they read from this variable
    // points to the temporary folder.
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    xavora::CreateGlobalObjects();
    frmGenericAniReport screen;
    try {
        forms::Load(screen);
        screen.AttachReviewHandlers();
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    // The unexpected-events list: a list whose total the sort takes off and puts back.
    screen.m_Reports->m_strRpt = QStringLiteral("FUEX");
    screen.m_Reports->m_blnADOMode = false;
    // With three iterations each of these sorts runs once.
    const QString sorts[] = {QStringLiteral("2"), QStringLiteral("5,DESC"), QStringLiteral("4")};
    int i = 0;
    for (auto _ : state) {
        // Filling 10,000 rows is kept out of the measured time.
        state.PauseTiming();
        fillReport(screen);
        state.ResumeTiming();
        screen.ulvmsgReport->SortColumn(sorts[i++ % 3]);
    }
    forms::FlexGrid& g = *screen.msgReport;
    // One heading, 10,000 rows and one total make 10,002 rows, so the total belongs at index
    // 10,001.
    if (g.Rows() != kRows + 2 || g.RowData(g.Rows() - 1) != 1 ||
        !g.TextMatrix(g.Rows() - 1, 0).endsWith(QLatin1String("Animals")))
        state.SkipWithError("the total line is not the last row");
    state.SetLabel("goal < 1 s");
    forms::Unload(screen);
}

} // namespace

BENCHMARK(BM_ReportGridSortWithTotalsKeptLast)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace report_grid_sort_bench
