// The fertility list table of the cows not served ("FTNS") over a 3,000-cow
// herd with ten years of calvings, services, diagnoses and dryings-off (goal:
// under 1 s).  XAVORA_BENCH_HERD names a fixture data set to measure instead
// (it is copied first; the copy is what the list writes to).
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCows = 3000;

void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

// Each cow: born between 2014 and 2016, a lactation a year from two years
// old: calving, two services, a positive diagnosis, drying off; the events
// of the last lactation stop at the working date.
void makeHerd(jet::Database& db, vb::Date today)
{
    run(db, "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG PRIMARY KEY, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSGroup LONG, LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(5))");
    run(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveLastType TEXT(2))");
    run(db, "CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    run(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
    run(db, "CREATE INDEX UseLSID ON Usage (UseLSID)");
    run(db, "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG PRIMARY KEY, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSChkInterval LONG)");
    run(db, "CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1))");
    run(db, "CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    run(db, "INSERT INTO StockTypes VALUES ('B1', False)");
    run(db, "INSERT INTO Sex VALUES ('B', 'C', 'Cow', 'F')");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 1, 'Calving', 'B', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZI', 2, 'AI Holstein', '', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 3, 'PD', 'P', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 5, 'Dry off', 'D', 0, 0, 0)");
    run(db, "CREATE TABLE Lact (N LONG)");
    for (int n = 0; n < 10; ++n) run(db, QStringLiteral("INSERT INTO Lact VALUES (%1)").arg(n));
    run(db, "CREATE TABLE Step (Days LONG, Item LONG, ItemType TEXT(2), Result TEXT(1))");
    run(db, "INSERT INTO Step VALUES (0, 1, 'ZZ', '')");
    run(db, "INSERT INTO Step VALUES (60, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (81, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (125, 3, 'ZZ', '+')");
    run(db, "INSERT INTO Step VALUES (300, 5, 'ZZ', '')");

    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock"), jet::dbOpenDynaset);
    const vb::Date firstBirth = vb::DateSerial(2014, 1, 1);
    for (int id = 1; id <= kCows; ++id) {
        rs->AddNew();
        rs->Fields(QStringLiteral("LSIDType")) = vb::Variant(QStringLiteral("B1"));
        rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(id);
        rs->Fields(QStringLiteral("LSEarTag")) = vb::Variant(QStringLiteral("UK%1").arg(id, 8, 10, QLatin1Char('0')));
        rs->Fields(QStringLiteral("LSMgtCode")) = vb::Variant(QString::number(id));
        rs->Fields(QStringLiteral("LSDeleteInd")) = vb::Variant(QString());
        rs->Fields(QStringLiteral("LSGroup")) = vb::Variant(1);
        rs->Fields(QStringLiteral("LSDOB")) = vb::Variant(firstBirth + double(id % 1000));
        rs->Fields(QStringLiteral("LSSex")) = vb::Variant(QStringLiteral("C"));
        rs->Fields(QStringLiteral("LSBreed")) = vb::Variant(QStringLiteral("HO"));
        rs->Update();
    }
    rs->Close();
    run(db, "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveLastType) "
            "SELECT 'B1', LSIDNo, 'M', LSDOB, 'BE', 'M' FROM Livestock");
    run(db, QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) "
                           "SELECT Step.ItemType, Step.Item, 'B1', Livestock.LSIDNo, 'U', Step.Result, "
                           "Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days, 0, 0, '', 0, 0, False "
                           "FROM Livestock, Lact, Step WHERE Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days <= ") +
                ulvshared::SqlDate(today));
    selectiontest::AddBaseQuerySources(db);
}

void BM_FertilityListNotServed(benchmark::State& state)
{
    QTemporaryDir dir;
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    const QString herd = qEnvironmentVariable("XAVORA_BENCH_HERD");
    try {
        if (!herd.isEmpty()) {
            const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
            if (!QFile::copy(herd, copy)) {
                state.SkipWithError("the named herd could not be copied");
                return;
            }
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
            g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        } else {
            g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
            g->g_dtmToday = vb::DateSerial(2024, 6, 1);
            makeHerd(*g->DBDll, g->g_dtmToday);
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(e.Description().toStdString().c_str());
        return;
    }
    pf->Setg(g);
    ulvshared::g = g;
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_strPCID = QStringLiteral("BENCHPC");
    g->g_sngMonthsFactor = 30.4f;
    g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(60));
    CAniReports reports;
    long listed = 0;
    for (auto _ : state) {
        auto selection = std::make_shared<clsAniSelectSQL>();
        selection->SubQueryName = QStringLiteral("TEMP_BENCH_SELBENCHPC");
        // The list's usual selection: the female cattle on the farm (the
        // made herd has only those).
        selection->Selection->LSIDType = QStringLiteral("B");
        selection->Selection->RealSex = QStringLiteral("F");
        if (!herd.isEmpty()) selection->Selection->Status = ASL_ON_FARM;
        QString line1, line2;
        try {
            auto rs = reports.GetFertilityReportData(QStringLiteral("FTNS"), {}, {}, selection, line1, line2);
            listed = rs->RecordCount();
            rs->Close();
        } catch (const vb::Error& e) {
            state.SkipWithError(e.Description().toStdString().c_str());
            break;
        }
    }
    state.counters["listed"] = static_cast<double>(listed);
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    ulvshared::g.reset();
    g->DBDll->Close();
}
BENCHMARK(BM_FertilityListNotServed)->Unit(benchmark::kMillisecond);

} // namespace
