// The fertility action table filled from a herd's planned actions (at two
// sizes), and over a copy of the herd that XAVORA_BENCH_HERD names the
// animal relations grid of its most fruitful cow and the calves at foot of
// its living cows, each read from the herd, bound and laid out.  Run on
// herds of two sizes (MakeHerd --cows 750 and 3000) to see the growth.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

namespace CReports_FertilityReports_bench {

struct Globals {
    static void application()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "UlvAnimals_bench";
            static char* argv[] = {name, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QApplication(argc, argv);
        }
    }
    Globals()
    {
        application();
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

// The bench copy of the herd that XAVORA_BENCH_HERD names, bound as the
// animal library's state.
class FertilityBenchHerd {
public:
    bool open(benchmark::State& state)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            state.SkipWithError("XAVORA_BENCH_HERD names no data set");
            return false;
        }
        Globals::application();
        const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
        if (!QFile::copy(fixture, copy)) {
            state.SkipWithError("the fixture data set cannot be copied");
            return false;
        }
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g = std::make_shared<Declarations>();
        pf = std::make_shared<PublicFunctions>();
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        pf->Setg(g);
        ulvshared::g = g;
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("BENCH0000001");
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->g_sngMonthsFactor = 30.4f;
        g->g_blnDaysView = true;
        return true;
    }
    ~FertilityBenchHerd()
    {
        if (g && g->DBDll) g->DBDll->Close();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvshared::g.reset();
    }
    // The first field of the first row, 0 when there is none.
    long first(const QString& sql) const
    {
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long v = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g;
    std::shared_ptr<PublicFunctions> pf;
};

// The records of an in-memory report recordset as rows under one heading
// row, one column per field, as the report screen binds them.
void fertilityBenchBind(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    grid.FillStyle(forms::flexFillRepeat);
    grid.Rows(1);
    grid.FixedRows(1);
    grid.FixedCols(0);
    grid.LeftCol(0);
    grid.Cols(std::max(fields, 1L));
    for (long f = 0; f < fields; ++f) grid.TextMatrix(0, f, rs->Fields(static_cast<int>(f)).Name());
    if (rs->RecordCount() != 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        rs->MoveFirst();
    }
    grid.Redraw(true);
}

// The relations of the herd's most fruitful cow, five generations down as
// the report screen asks: her descendants read from the herd (the records'
// own time reported apart), laid into the grid and formatted.
void BM_AnimalRelationsGrid(benchmark::State& state)
{
    FertilityBenchHerd herd;
    if (!herd.open(state)) return;
    // The cow with the most calves on file, and her line.
    const long cow = herd.first(QStringLiteral(
        "SELECT TOP 1 LSGenDamID FROM Livestock WHERE LSGenDamID > 0 GROUP BY LSGenDamID ORDER BY Count(*) DESC, LSGenDamID"));
    if (cow == 0) {
        state.SkipWithError("the data set holds no calves with their dams");
        return;
    }
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_msgReport = &grid;
    CAniReports data;
    double recordsSeconds = 0;
    long records = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        r.m_rsRptData = data.AnimalRelationsRecordset(static_cast<std::int32_t>(cow), 5, true, QStringLiteral("B"));
        recordsSeconds += timer.nsecsElapsed() / 1e9;
        records = r.m_rsRptData->RecordCount();
        r.FormatPlainGrid();
        r.FormatAnimalRelationsGrid(false);
    }
    state.counters["records"] = double(records);
    state.counters["rows"] = double(grid.Rows());
    state.counters["records_s"] = benchmark::Counter(recordsSeconds, benchmark::Counter::kAvgIterations);
    state.counters["herd"] = double(herd.first(QStringLiteral("SELECT Count(*) FROM Livestock")));
}

// The calves at foot of the herd's living cows: the calves born from 2024
// on, each beside its dam since her last calving, gathered from the herd
// (the gathering's own time reported apart), bound and laid out.
void BM_CalvesAtFootLayout(benchmark::State& state)
{
    FertilityBenchHerd herd;
    if (!herd.open(state)) return;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_strLSType = QStringLiteral("B1");
    r.HelperClass(std::make_shared<CReportsEvents>());
    const QString pc = herd.g->g_strPCID;
    const QString calvesQuery = QStringLiteral("TEMP_CAF_CALVES") + pc;
    double gatherSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            clsAniSelectSQL calves;
            calves.Selection->LSIDType = QStringLiteral("B1");
            calves.Selection->Status = ASL_ALIVE;
            calves.Selection->DOBFrom = QStringLiteral("01/01/2024");
            calves.SubQueryName = QStringLiteral("TEMP_CAF_SUBBASE") + pc;
            ulvanimals::DAO_ADO->DBDeleteTempQuery(calvesQuery);
            herd.g->DBDll->CreateQueryDef(calvesQuery, calves.sql());
        }
        r.GetCalvesAtFootData(calvesQuery, QString(), QStringLiteral("B1"), 0, QString(), QString(), vb::Date(), vb::Date(),
                              true);
        ulvanimals::DAO_ADO->DBDeleteTempQuery(calvesQuery);
        ulvanimals::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_CAF_SUBBASE") + pc);
        gatherSeconds += timer.nsecsElapsed() / 1e9;
        if (!r.m_rsADORptData) {
            state.SkipWithError("the calves at foot were not gathered");
            return;
        }
        fertilityBenchBind(grid, r.m_rsADORptData);
        r.FormatCalvesAtFootReport();
    }
    state.counters["calves"] = double(r.m_rsADORptData->RecordCount());
    state.counters["rows"] = double(grid.Rows());
    state.counters["gather_s"] = benchmark::Counter(gatherSeconds, benchmark::Counter::kAvgIterations);
    state.counters["herd"] = double(herd.first(QStringLiteral("SELECT Count(*) FROM Livestock")));
}

} // namespace CReports_FertilityReports_bench

BENCHMARK(CReports_FertilityReports_bench::BM_FertilityActionTableFilled)
    ->Args({500, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(CReports_FertilityReports_bench::BM_AnimalRelationsGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CReports_FertilityReports_bench::BM_CalvesAtFootLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
