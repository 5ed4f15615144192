// The fertility action table filled from a herd's planned actions, the
// animal relations grid and the calves at foot layout over bound rows, each
// at two sizes so that the growth of the cost shows.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace CReports_FertilityReports_bench {

struct Globals {
    Globals()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "UlvAnimals_bench";
            static char* argv[] = {name, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QApplication(argc, argv);
        }
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::pf = std::make_shared<PublicFunctions>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    }
    ~Globals()
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
    }
};

constexpr long kToday = 46000;

// The planned actions of a herd of n cows as the fertility engine hands them
// over: each cow has one action, spread over the seven actions and over the
// overdue days and the fortnight ahead.
std::shared_ptr<jet::ado::Recordset> plannedActions(long n)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const char* f : {"LSIDNo", "EventDateSort", "EventCode", "OneWeekDateSort", "TwoWeekDateSort"})
        rs->Fields().Append(QString::fromLatin1(f), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("LSMgtCode"), jet::ado::adVarChar, 6);
    rs->Fields().Append(QStringLiteral("LSMgtCodeSort"), jet::ado::adVarChar, 10);
    rs->Open();
    for (long i = 0; i < n; ++i) {
        const long d = kToday - 10 + (i * 7) % 30;
        rs->AddNew();
        rs->Fields("LSIDNo") = vb::Variant(std::int32_t(1000 + i));
        rs->Fields("EventDateSort") = vb::Variant(std::int32_t(d));
        rs->Fields("EventCode") = vb::Variant(std::int32_t(1 + i % 7));
        rs->Fields("OneWeekDateSort") = vb::Variant(std::int32_t(d < kToday ? kToday - 1 : std::min(d, kToday + 7)));
        rs->Fields("TwoWeekDateSort") = vb::Variant(std::int32_t(d < kToday ? kToday - 1 : d));
        rs->Fields("LSMgtCode") = vb::Variant(QString::number(i + 1));
        rs->Fields("LSMgtCodeSort") = vb::Variant(QStringLiteral("A%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        rs->Update();
    }
    return rs;
}

void BM_FertilityActionTableFilled(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    auto days = std::make_shared<vb::Dictionary>();
    for (const char* k : {"HEAT", "SERVED", "1STRETURN", "2NDRETURN", "DUEPD", "DUEDRY"})
        days->Add(vb::Variant(QString::fromLatin1(k)), vb::Variant(QStringLiteral("21")));
    const auto actions = plannedActions(state.range(0));
    for (auto _ : state) {
        r.m_rsADORptData = actions;
        r.FormatFertilityActionTableData(vb::Date(double(kToday)), days, state.range(1) != 0);
    }
    state.counters["rows"] = double(grid.Rows());
    state.SetLabel(QStringLiteral("%1 cows, %2 display").arg(state.range(0)).arg(state.range(1) ? "two-week" : "one-week").toStdString());
}

// The relations of a sire: n records bound to the grid over ten generations.
void BM_AnimalRelationsGrid(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_msgReport = &grid;
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        grid.Cols(11);
        grid.Rows(n + 1);
        grid.FixedRows(1);
        for (long i = 1; i <= n; ++i) {
            grid.RowData(i, 0);
            grid.TextMatrix(i, 0, QString::number(i == 1 ? 0 : 1 + (i * 10) / (n + 1)));
            grid.TextMatrix(i, 3, QStringLiteral("UK%1").arg(i));
        }
        state.ResumeTiming();
        r.FormatAnimalRelationsGrid();
    }
    state.SetLabel(QStringLiteral("%1 relations").arg(n).toStdString());
}

// The calves at foot of a suckler herd: n calves bound to the grid, one in
// ten fostered.
void BM_CalvesAtFootLayout(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adVarChar, 10);
    rs->Open();
    rs->AddNew();
    rs->Fields("LSIDNo") = vb::Variant(QStringLiteral("1"));
    rs->Update();
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = rs;
    r.HelperClass(std::make_shared<CReportsEvents>());
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        grid.Cols(31);
        grid.Rows(n + 1);
        grid.FixedRows(1);
        for (long i = 1; i <= n; i += 10) grid.TextMatrix(i, 28, QStringLiteral("Y"));
        state.ResumeTiming();
        r.FormatCalvesAtFootReport();
    }
    state.SetLabel(QStringLiteral("%1 calves").arg(n).toStdString());
}

} // namespace CReports_FertilityReports_bench

BENCHMARK(CReports_FertilityReports_bench::BM_FertilityActionTableFilled)
    ->Args({500, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(CReports_FertilityReports_bench::BM_AnimalRelationsGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CReports_FertilityReports_bench::BM_CalvesAtFootLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
