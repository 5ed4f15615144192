// Lactation milk figures of every cow of a 3,000-cow herd over her current
// lactation, walking one recordings recordset and one list of herd
// recording days as a herd report does (goal: under 1 s for the herd).
// XAVORA_BENCH_HERD may name a fixture data set made by the herd maker; it is
// copied first.  Without it a herd of four years of monthly recordings is
// written set-wise into a new data set.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace GetCowLactationMilkDetails_bench {

namespace {

constexpr int kCows = 3000;

void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

void makeHerd(jet::Database& db)
{
    run(db, "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG PRIMARY KEY, LSDOB DATETIME, LSDeleteInd TEXT(1))");
    run(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2), MoveLastType TEXT(2))");
    run(db, "CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    run(db, "CREATE TABLE MilkAn (MAID COUNTER PRIMARY KEY, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, "
            "MAQty3 SINGLE, MAFat SINGLE, MAProtein SINGLE, MALactose SINGLE, MACellCount LONG)");
    run(db, "CREATE INDEX MALSID ON MilkAn (MALSID, MADate)");
    run(db, "CREATE TABLE MilkPrice (MPDate DATETIME, MPPrice SINGLE, MPFat SINGLE, MPProt SINGLE, MPTP SINGLE, "
            "MPSA SINGLE, MPTBC SINGLE)");
    run(db, "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    run(db, "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG PRIMARY KEY, DSFixed TEXT(1))");
    run(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSID LONG, UseLSID LONG, UseDate DATETIME)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 1, 'B')");
    run(db, "INSERT INTO MilkPrice VALUES (#01/01/2020#, 0.3, 0, 0, 0, 0, 0)");
    run(db, "CREATE TABLE Step (N LONG)");
    for (int n = 0; n < 48; ++n) run(db, QStringLiteral("INSERT INTO Step VALUES (%1)").arg(n));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock"), jet::dbOpenDynaset);
    for (int id = 1; id <= kCows; ++id) {
        rs->AddNew();
        rs->Fields(QStringLiteral("LSIDType")) = vb::Variant(QStringLiteral("B1"));
        rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(id);
        rs->Fields(QStringLiteral("LSDOB")) = vb::Variant(vb::DateSerial(2017, 1, 1) + double(id % 300));
        rs->Fields(QStringLiteral("LSDeleteInd")) = vb::Variant(QString());
        rs->Update();
    }
    rs->Close();
    run(db, "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveLastType) "
            "SELECT 'B1', LSIDNo, 'M', 'A', #01/01/2020#, 'PE', 'M' FROM Livestock");
    // A recording every 30 days from 2020 (the herd's test days), each cow
    // calving every twelve months.
    run(db, "INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount) "
            "SELECT LSIDNo, #01/10/2020# + 30 * N, 12 + (LSIDNo + N) Mod 7, 11, 0, 3.8 + (N Mod 5) / 10, 3.2, 4.6, "
            "100 + (LSIDNo Mod 50) * 3 FROM Livestock, Step");
    run(db, "INSERT INTO Usage (UseDSID, UseLSID, UseDate) "
            "SELECT 1, LSIDNo, #01/01/2020# + (LSIDNo Mod 60) + 365 * N FROM Livestock, Step WHERE N < 4");
}

struct Cow {
    std::int32_t lsid;
    vb::Date calved;
};

void BM_LactationMilkDetailsWholeHerd(benchmark::State& state)
{
    QTemporaryDir dir;
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (!fixture.isEmpty()) {
        const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
        if (!QFile::copy(fixture, copy)) {
            state.SkipWithError("the fixture data set cannot be copied");
            return;
        }
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
    } else {
        g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
        makeHerd(*g->DBDll);
    }
    pf->Setg(g);
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_strPCID = QStringLiteral("BENCH0000001");
    jet::Database& db = *g->DBDll;
    {
        auto last = db.OpenRecordset(QStringLiteral("SELECT Max(MADate) FROM MilkAn"), jet::dbOpenSnapshot);
        g->g_dtmToday = vb::CDate(last->Fields(0L).Value());
    }
    // The cows on the farm (their last movement neither a sale nor a death),
    // the enterprise with the most recorded cows, and each cow's latest calving.
    const QString onFarm = QStringLiteral(" AND Livestock.LSIDNo IN (SELECT MoveLSID FROM Movements WHERE MoveLastType "
                                          "LIKE '*M*' AND MoveIDType LIKE '[!ZY]*')");
    QString enterprise;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Livestock.LSIDType, Count(*) AS N FROM MilkAn INNER JOIN "
                                                  "Livestock ON MilkAn.MALSID = Livestock.LSIDNo GROUP BY "
                                                  "Livestock.LSIDType ORDER BY Count(*) DESC"),
                                   jet::dbOpenSnapshot);
        if (!rs->EOF_()) enterprise = vb::NzStr(rs->Fields(0L).Value());
    }
    std::vector<Cow> cows;
    {
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseLSID, Max(Usage.UseDate) AS Calved FROM (Usage INNER JOIN Deadstock ON "
                           "Usage.UseDSID = Deadstock.DSIDNo) INNER JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo "
                           "WHERE Deadstock.DSFixed = 'B' AND Livestock.LSIDType = ") +
                ulvshared::SqlQuote(enterprise) + onFarm +
                QStringLiteral(" GROUP BY Usage.UseLSID ORDER BY Usage.UseLSID"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            cows.push_back({static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value())),
                            vb::CDate(rs->Fields(1L).Value())});
    }
    const QString recordings = QStringLiteral("SELECT MilkAn.*, ") + QString::fromLatin1(milk::kRecordingFlags) +
                               QStringLiteral(" FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo "
                                              "WHERE Livestock.LSIDType = ") +
                               ulvshared::SqlQuote(enterprise) + onFarm +
                               QStringLiteral(" ORDER BY MilkAn.MALSID, MilkAn.MADate");
    std::int64_t total = 0;
    double datesMs = 0, openMs = 0, walkMs = 0;
    // Without the argument the shared table is there already, as for every
    // report of a run after the first.
    if (!state.range(0)) CAniHandling().GetMilkRecordingDatesRS(enterprise, false);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CAniHandling handling;
        auto days = handling.GetMilkRecordingDatesRS(enterprise, false);
        days->setSort(QStringLiteral("MADate ASC"));
        datesMs = double(clock.restart());
        auto recs = db.OpenRecordset(recordings, jet::dbOpenSnapshot);
        openMs = double(clock.restart());
        jet::Field& lsid = recs->Fields(QStringLiteral("MALSID"));
        jet::Field& date = recs->Fields(QStringLiteral("MADate"));
        total = 0;
        for (const Cow& cow : cows) {
            // Onto her first recording after the calving.
            while (!recs->EOF_()) {
                const auto id = static_cast<std::int32_t>(vb::NzDbl(lsid.Value()));
                if (id > cow.lsid || (id == cow.lsid && vb::CDate(date.Value()) > cow.calved)) break;
                recs->MoveNext();
            }
            std::int32_t kg = 0, kg305 = 0;
            handling.GetCowLactationMilkDetails(cow.lsid, enterprise, cow.calved, g->g_dtmToday, &kg, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, &kg305, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, false, nullptr, false, nullptr, false, days,
                                                recs);
            total += kg;
        }
        recs->Close();
        walkMs = double(clock.elapsed());
        // With the argument set the shared recordings-by-enterprise table is
        // built again each time, as on the first report after an import.
        if (state.range(0)) g->g_rsRecordingsByEnterprise = nullptr;
    }
    if (cows.empty() || total <= 0) state.SkipWithError("the herd gave no milk");
    state.counters["cows"] = static_cast<double>(cows.size());
    // The last pass's shares: the valid dates, opening the recordings, the walk.
    state.counters["dates_ms"] = datesMs;
    state.counters["open_ms"] = openMs;
    state.counters["walk_ms"] = walkMs;
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    g->DBDll->Close();
}
BENCHMARK(BM_LactationMilkDetailsWholeHerd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace GetCowLactationMilkDetails_bench
