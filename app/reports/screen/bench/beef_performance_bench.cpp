// The beef performance reports over every bovine animal of the fixture herd
// (the records read the cattle types beginning with "B"; the fixture's
// dairy herd, bought in, fed, weighed at sale and sold, stands in for a
// beef herd of that many animals): the records built from the selection,
// the selection alone, and apart from them the grid laid from the records
// and laid out (goal: under 1 s for 10,000 rows).  XAVORA_BENCH_HERD names
// the fixture data set (copied first, never written); run it at two fixture
// sizes to see how the cost grows.
//
// Arg: 0 cost, 1 sales, 2 margin, 3 profit, 4 weight gain.
#include "app/Globals.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <benchmark/benchmark.h>

namespace beef_performance_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);
const QString kQuery = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");

struct Herd {
    benchdataset::OpenedHerd data{kToday};
    bool ok = false;
    Herd()
    {
        if (!data.ok) return;
        ulvanimals::g = xavora::g;
        ulvanimals::DAO_ADO = xavora::DAO_ADO;
        ok = true;
    }
};

bool ready(benchmark::State& state, const Herd& herd)
{
    if (!herd.ok) state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    return herd.ok;
}

// The report screen's selection of a report: every bovine animal, the
// columns the code's records read.
std::unique_ptr<clsAniSelectSQL> selection(long kind)
{
    auto s = std::make_unique<clsAniSelectSQL>();
    s->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
    s->Selection->LSIDType = QStringLiteral("B");
    s->Selection->Status = 0;   // sold and dead animals too
    auto& r = *s->Returns;
    r.SourceData = true;
    if (kind <= 3) {
        r.PurchaseData = r.SaleData = true;
        r.DestinationData = kind != 0;
        r.LastLWeight = kind != 2;
        r.FirstLWeight = kind == 0 || kind == 3;
        r.DLWG(kind == 0 || kind == 3);
        r.LastDWeight = kind == 1 || kind == 3;
        r.LastSLWeight = kind == 1;
        r.DaysOnFarm(kind == 3);
    }
    return s;
}

// The records of the kind, with the group-feed costs of the selection.
jet::RecordsetPtr records(long kind, std::shared_ptr<vb::Dictionary>& feeds, QString* totals = nullptr)
{
    auto sel = selection(kind);
    CReports r;
    CAniReports reports;
    switch (kind) {
    case 0: r.GetCostPerformanceData(kQuery, *sel, feeds); return r.m_rsRptData;
    case 1: r.GetSalePerformanceData(kQuery, *sel, feeds); return r.m_rsRptData;
    case 2: r.GetBuySellMarginReportData(kQuery, *sel, feeds); return r.m_rsRptData;
    case 3: {
        auto rs = reports.GetProfitPerfRecords(kQuery, *sel);
        feeds = std::make_shared<vb::Dictionary>();
        reports.GetPerfGroupFeedCosts(kQuery, feeds);
        return rs;
    }
    default: return reports.GetWeightReportData(kQuery, *sel, totals);
    }
}

// The selection alone: its query saved and its animals read, so that the
// records' own time is the difference.
void BM_BeefSelection(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    long rows = 0;
    for (auto _ : state) {
        auto sel = selection(state.range(0));
        xavora::DAO_ADO->DBDeleteTempQuery(kQuery);
        xavora::g_dbDataSet->CreateQueryDef(kQuery, sel->sql());
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM [") + kQuery + QLatin1Char(']'),
                                                     jet::dbOpenSnapshot);
        rs->MoveLast();
        rows = rs->RecordCount();
    }
    state.counters["animals"] = double(rows);
}

void BM_BeefRecords(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    long rows = 0;
    for (auto _ : state) {
        std::shared_ptr<vb::Dictionary> feeds;
        auto rs = records(state.range(0), feeds);
        rs->MoveLast();
        rows = rs->RecordCount();
    }
    state.counters["records"] = double(rows);
}

void BM_BeefLayout(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    const long kind = state.range(0);
    std::shared_ptr<vb::Dictionary> feeds;
    QString totals;
    auto rs = records(kind, feeds, &totals);
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_msgReport = &grid;
    r.m_strLSType = QStringLiteral("B");
    auto helper = std::make_shared<CReportsEvents>();
    r.HelperClass(helper);
    r.m_rsRptData = rs;
    for (auto _ : state) {
        r.FormatPlainGrid();
        const auto n = std::int32_t(grid.Rows() - grid.FixedRows());
        switch (kind) {
        case 0: r.FormatCostPerfGrid(false, &feeds, n); break;
        case 1: r.FormatSalesPerfGrid(false, &feeds, n); break;
        case 2: r.FormatMarginGrid(&feeds, n); break;
        case 3: r.FormatProfitPerformance(feeds); break;
        default: r.FormatWeightGain(); break;
        }
    }
    state.counters["rows"] = double(grid.Rows());
}

} // namespace

BENCHMARK(BM_BeefSelection)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BeefRecords)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BeefLayout)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace beef_performance_bench
