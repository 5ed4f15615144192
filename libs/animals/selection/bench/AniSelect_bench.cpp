// The animal selection with every column flag on over a 3,000-cow herd with
// ten years of records (goal: under 1 s): building and saving the queries,
// and opening the result.  Each cow calves, is served twice, scanned, dried
// off and weighed every year and milk recorded every month.
#include "libs/animals/Identify.h"
#include "libs/animals/selection/bench/FixtureHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/SelectionDump.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include <sqlite3.h>
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AniSelect_bench {

namespace {

// XAVORA_BENCH_COWS sets a smaller herd for a quick look.
const int kCows = qEnvironmentVariableIsSet("XAVORA_BENCH_COWS") ? qEnvironmentVariableIntValue("XAVORA_BENCH_COWS") : 3000;
// The last calving, at y = 9, falls 3,285 days after 1 March 2011, on 27 February 2020, and its
// last recording 330 days later, on 22 January 2021. All of that lies before the working date of 1
// June 2021; an eleventh year would put records after it.
constexpr int kYears = 10;

// A made-up herd in a new database, with the helper objects the library works through. The
// constructor builds tables, indexes and rows once; Bind can then be called as often as needed to
// point the library back at this herd, since a benchmark on the other herd may have run in
// between.
struct SelectionHerd {
    // Declared first, so it is destroyed after the other members; its destructor deletes the
    // folder with the database file in it.
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    std::shared_ptr<DAO_ADO_Functions> dao = std::make_shared<DAO_ADO_Functions>();

    SelectionHerd()
    {
        g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("bench.VDF")), QString());
        // The settings below are made after binding and the library still sees them, because Bind
        // shares the object that g points to and does not copy it.
        Bind();
        g->g_strPCID = QStringLiteral("PC1");
        g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        g->g_sngMonthsFactor = 30.4f;
        // Both dictionaries are filled for the letter B alone, which is the LSIDType the
        // selections in this benchmark ask for.
        g->g_dicGest->Add(QStringLiteral("B"), 283);
        g->g_dicPredictDue->Add(QStringLiteral("B"), 0);
        jet::Database& db = *g->DBDll;
        // dbFailOnError turns a failed statement into an error, so a mistake in a table or an
        // insert stops the set-up instead of leaving a herd with rows missing.
        auto run = [&](const QString& sql) { db.Execute(sql, jet::dbFailOnError); };
        run("CREATE TABLE Livestock (LSIDNo LONG PRIMARY KEY, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(4), LSColour TEXT(4), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG, "
            "LSComment TEXT(100))");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(30), BrdNMREqu TEXT(4), "
            "BrdEngEqu TEXT(4))");
        run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1), ClrDesc TEXT(20))");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER)");
        // MoveID, like UseID and MAID below, is a counter. The inserts that fill these tables name
        // their columns and leave it out, so the engine numbers the rows.
        run("CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSID LONG, MoveLastType TEXT(4), MoveInvID LONG, "
            "MoveDestination LONG, MoveSubType TEXT(1), MoveDate DATETIME, MoveType TEXT(1), MoveIDType TEXT(2), "
            "MoveDesc TEXT(30), MoveIDMark TEXT(20), MoveDocNo TEXT(20), MoveTrans TEXT(10))");
        run("CREATE INDEX MoveLSID ON Movements (MoveLSID)");
        run("CREATE TABLE Invoice (InvID LONG PRIMARY KEY, InvSorDestID LONG, InvNet CURRENCY, InvVAT CURRENCY, "
            "InvNAID LONG)");
        run("CREATE TABLE Customers (NAID LONG PRIMARY KEY, NARecType TEXT(4), NABusName TEXT(40))");
        run("CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseLSID LONG, UseDSID LONG, UseDSLoc LONG, UseType TEXT(1), "
            "UseSubType TEXT(1), UseDate DATETIME, UseDSIDType TEXT(2), UseNAID LONG, UseDesc TEXT(50), "
            "UseQtyPerDay DOUBLE, UseDays LONG, UseBatchNo TEXT(20), UseAddInfo1 DOUBLE)");
        run("CREATE INDEX UseLSID ON Usage (UseLSID)");
        run("CREATE TABLE Deadstock (DSIDNo LONG PRIMARY KEY, DSFixed TEXT(2), DSIDType TEXT(2), DSDesc TEXT(30), "
            "DSMeatQDays LONG, DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG, DSLTypeUse TEXT(10))");
        run("CREATE TABLE MilkAn (MAID COUNTER PRIMARY KEY, MALSID LONG, MADate DATETIME, MAQty1 DOUBLE, MAQty2 DOUBLE, "
            "MAQty3 DOUBLE, MAFat DOUBLE, MAProtein DOUBLE, MACellCount LONG)");
        run("CREATE INDEX MALSID ON MilkAn (MALSID)");
        // LSAddInfo, MROLineNos and GroupMove, like Invoice above, get no rows in this herd.
        // Queries that join them find nothing there, so the synthetic figures show such a join at
        // its cheapest.
        run("CREATE TABLE LSAddInfo (LSALSID LONG, LSABWEBV TEXT(10), LSAGLEBV TEXT(10), LSACEEBV TEXT(10), "
            "LSACV TEXT(10), LSA2DMEBV TEXT(10), LSA2DGEBV TEXT(10), LSA4DGEBV TEXT(10), LSAMSEBV TEXT(10), "
            "LSAMDEBV TEXT(10), LSABFEBV TEXT(10), LSABV TEXT(10), LSAPV TEXT(10))");
        run("CREATE TABLE MROLineNos (MROLSID LONG, MROLNo LONG)");
        run("CREATE TABLE GroupMove (GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, GPMLDate DATETIME)");
        // The indexes of the program's data set on the tables the selection reads.
        for (const char* index :
             {"CREATE INDEX UseDSID ON Usage (UseDSID)", "CREATE INDEX UseDSIDType ON Usage (UseDSIDType)",
              "CREATE INDEX UseType ON Usage (UseType)", "CREATE UNIQUE INDEX MAIndex ON MilkAn (MALSID, MADate)",
              "CREATE INDEX LivestockLSDamID ON Livestock (LSDamID)", "CREATE INDEX LivestockLSSireID ON Livestock (LSSireID)",
              "CREATE INDEX LSIDType ON Livestock (LSIDType)", "CREATE INDEX LSGroup ON Livestock (LSGroup)",
              "CREATE UNIQUE INDEX LSEarTag ON Livestock (LSEarTag)", "CREATE INDEX MoveType ON Movements (MoveType)",
              "CREATE INDEX DSIDType ON Deadstock (DSIDType)", "CREATE INDEX Code ON Sex (Sex)",
              "CREATE INDEX SexAT ON Sex (SexAT)", "CREATE UNIQUE INDEX BrdIndex ON Breed (BrdCode, BrdLiveType)",
              "CREATE UNIQUE INDEX ClrIndex ON Colour (ClrCode, ClrLiveType)", "CREATE INDEX SLGNo ON StockLocGroup (SLGNo)",
              "CREATE UNIQUE INDEX STType ON StockTypes (STType)", "CREATE UNIQUE INDEX MROLSID ON MROLineNos (MROLSID)"})
            run(QString::fromLatin1(index));
        // Pads the code with blanks on the left to ten places, so that text order is number order
        // for this herd's codes: 9 sorts before 10. This is not the text of
        // StandardMgtCodeSortSql, whose key for 42 would be 000042@@.
        db.CreateQueryDef(QStringLiteral("MgtCodeSort"),
                          QStringLiteral("SELECT Livestock.LSIDNo, Right('          ' & Livestock.LSMgtCode, 10) AS "
                                         "MgtCodeSort, '' AS MROCodeSort FROM Livestock"));
        // The codes in these rows are the ones the cows are given below: sex C, breed HO, colour
        // BW, group 1, type B1, and customer 1 as the destination of their move. If one side
        // changes without the other, the look-up finds no row.
        run("INSERT INTO Sex VALUES ('B', 'C', 'F', 'Cow')");
        run("INSERT INTO Breed VALUES ('HO', 'B', 'Holstein', '01', 'HOL')");
        run("INSERT INTO Colour VALUES ('BW', 'B', 'Black and White')");
        run("INSERT INTO StockLocGroup VALUES ('B', 1, 'Milkers')");
        run("INSERT INTO StockTypes VALUES ('B1', False, 2)");
        run("INSERT INTO Customers VALUES (1, '^', 'Home Farm')");
        // The first number is the item that use() is called with further down, and the third value
        // is the type that call repeats as UseDSIDType: item 1 goes with ZB, item 20 with ZI. The
        // two must agree, as nothing checks them against each other.
        const char* items[] = {"(1, 'B', 'ZB', 'Calving', 0, 0, 0, 0, 'B')", "(2, 'D', 'ZD', 'Dry Off', 0, 0, 0, 0, 'B')",
                               "(3, 'V', 'ZV', 'Weight', 0, 0, 0, 0, 'B')", "(5, 'P', 'ZP', 'PD', 0, 0, 0, 0, 'B')",
                               "(20, '', 'ZI', 'Bull AI', 0, 2, 0, 0, 'B')"};
        for (const char* item : items) run(QStringLiteral("INSERT INTO Deadstock VALUES ") + QString::fromLatin1(item));

        // A table of numbers multiplies the rows of one cow over the herd.
        run("CREATE TABLE Nums (N LONG PRIMARY KEY)");
        // One transaction round the single-row inserts means one commit for the table and not one
        // for each number.
        db.BeginTrans();
        for (int n = 1; n <= kCows; ++n) run(QStringLiteral("INSERT INTO Nums VALUES (%1)").arg(n));
        db.CommitTrans();
        // No columns are named, so the seventeen values go in by position and a column added to
        // Livestock needs a value here. Each N makes one cow: 42 becomes animal 42 with ear tag
        // UK000042 and code 42. The padded number keeps ear tags different, as the unique index on
        // LSEarTag requires.
        run("INSERT INTO Livestock SELECT N, 'B1', 'UK' & Right('000000' & N, 6), N & '', '', '', '', '', #01/01/2009#, "
            "'C', 'HO', 'BW', 1, 0, 0, 0, '' FROM Nums");
        // One move for each cow, on her day of birth. Its MoveLastType has no S in it, so
        // WriteDumps finds no departed animals in this herd. The first of January reads the same
        // whichever of day and month comes first.
        run("INSERT INTO Movements (MoveLSID, MoveLastType, MoveInvID, MoveDestination, MoveSubType, MoveDate, MoveType, "
            "MoveIDType) SELECT N, 'PM', 0, 1, '', #01/01/2009#, 'M', 'B' FROM Nums");
        const vb::Date first = vb::DateSerial(2011, 3, 1);
        for (int y = 0; y < kYears; ++y) {
            // A year is a flat 365 days, so the dates slip back by one for each leap day passed:
            // the second calving falls on 29 February 2012.
            const double calving = first.serial + 365.0 * y;
            // Adds one event for the whole herd in a single statement, since selecting from Nums
            // gives a row for each cow. The day is a date serial that CDate turns into a date.
            // Seven calls a year over ten years make 210,000 usage rows at 3,000 cows.
            auto use = [&](int item, double day, const char* sub, const char* dsType, double qty) {
                run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseDSLoc, UseType, UseSubType, UseDate, "
                                   "UseDSIDType, UseNAID, UseDesc, UseQtyPerDay, UseDays, UseBatchNo, UseAddInfo1) "
                                   "SELECT N, %1, 0, 'U', '%2', CDate(%3), '%4', 0, '', %5, 1, '', 0 FROM Nums")
                        .arg(item)
                        .arg(QString::fromLatin1(sub))
                        .arg(day)
                        .arg(QString::fromLatin1(dsType))
                        .arg(qty));
            };
            // The offsets are days after the calving and stay below 365, so each cycle ends before
            // the next one starts. Dry-off at day 300 leaves 65 days to the next calving.
            use(1, calving, "", "ZB", 0);
            use(20, calving + 60, "", "ZI", 0);
            use(20, calving + 81, "", "ZI", 0);
            // The scan is the one event here with a sub-type, the plus sign; the others pass an
            // empty one.
            use(5, calving + 120, "+", "ZP", 0);
            use(2, calving + 300, "", "ZD", 0);
            // Weights travel in the quantity, which is 0 for the other events. Two of them in each
            // cycle, 600 and then 650, give the weight columns a first and a last value that
            // differ.
            use(3, calving + 10, "", "ZV", 600);
            use(3, calving + 200, "", "ZV", 650);
            // Twelve recordings 30 days apart end at day 330, short of the next calving, so no cow
            // has two on one date and the unique index on MALSID and MADate holds. At 3,000 cows
            // this makes 360,000 rows.
            for (int m = 0; m < 12; ++m)
                run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, "
                                   "MACellCount) SELECT N, CDate(%1), 12, 11, 0, 4.1, 3.2, 150 FROM Nums")
                        .arg(calving + 30.0 * m));
        }
        // The planner's figures, as a data set in use has them.
        db.Analyze();
    }

    // Makes this herd the one the library works on.
    void Bind()
    {
        // The library reads its data set and helpers from these shared pointers, not from
        // arguments. A benchmark therefore binds its herd before it builds a selection; otherwise
        // the queries could be built against the herd of the benchmark before it.
        ulvshared::g = g;
        pf->Setg(g);
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = dao;
    }
};

// The synthetic herd, made once for every benchmark that uses it.
SelectionHerd& Synthetic()
{
    // Built on the first call and kept until the process ends. The benchmarks only add saved
    // queries and working tables to it, so they can share it.
    static SelectionHerd herd;
    return herd;
}

// The column flags by name, each setting its columns on.
using Flag = std::pair<const char*, std::function<void(clsAniSelectReturns&)>>;

// The one list of flags for the full selection, the single-flag benchmarks, the dumps and the
// fragments. It is a static inside a function so that it is ready when oneFlagAtATime asks for it
// during static initialisation, before main.
const std::vector<Flag>& ColumnFlags()
{
    static const std::vector<Flag> flags = [] {
        std::vector<Flag> f;
// The member's name serves twice, as the text of the flag and as the member that is set. That text
// is what the environment variables match and what appears in benchmark names, so renaming a
// member changes both. It suits members that can be assigned true; the ones set through a call are
// added by hand below.
#define XAV_FLAG(name) f.emplace_back(#name, [](clsAniSelectReturns& r) { r.name = true; })
        XAV_FLAG(GroupAtDate); XAV_FLAG(ConditionScore); XAV_FLAG(TBTesting); XAV_FLAG(LactNoToDate);
        XAV_FLAG(LactNoAtOnFarm); XAV_FLAG(EID); XAV_FLAG(LastServeOrHeat); XAV_FLAG(LastServe); XAV_FLAG(LastHeat);
        XAV_FLAG(LastPD); XAV_FLAG(LastPDResult); XAV_FLAG(LastSCCRec); XAV_FLAG(CurrentDailyFeed);
        XAV_FLAG(TreatmentToday); XAV_FLAG(LSGroup); XAV_FLAG(MilkingSuspended); XAV_FLAG(PrevDry); XAV_FLAG(LastDry);
        XAV_FLAG(MilkDetail); XAV_FLAG(NoOfOffspring); XAV_FLAG(PrevCalved); XAV_FLAG(FirstCalved);
        XAV_FLAG(CurrentStatus); XAV_FLAG(LastWeaned); XAV_FLAG(DamDetail); XAV_FLAG(GenDamDetail); XAV_FLAG(SireDetail);
        XAV_FLAG(DOBDetail); XAV_FLAG(PedDetail); XAV_FLAG(LSComment); XAV_FLAG(LSType); XAV_FLAG(EarTag);
        XAV_FLAG(SourceData); XAV_FLAG(PurchaseData); XAV_FLAG(DestinationData); XAV_FLAG(SaleData);
        XAV_FLAG(CurrentLocationData); XAV_FLAG(QuaranteenStatus); XAV_FLAG(TreatmentRequired); XAV_FLAG(BSPSStatus);
        XAV_FLAG(RetentionStatus); XAV_FLAG(FirstLWeight); XAV_FLAG(LastLWeight);
        XAV_FLAG(LastDWeight); XAV_FLAG(MilkStatus); XAV_FLAG(LactNo); XAV_FLAG(LastCalved); XAV_FLAG(InCalf);
        XAV_FLAG(DueDate); XAV_FLAG(FertilityStatus); XAV_FLAG(LastFertilityDate); XAV_FLAG(EBVs);
#undef XAV_FLAG
        // DLWG is a setter to be called and not a member to assign, so the macro cannot be used
        // for it.
        f.emplace_back("DLWG", [](clsAniSelectReturns& r) { r.DLWG(true); });
        // Columns worked out from others' columns come with those.
        f.emplace_back("LastSLWeight", [](clsAniSelectReturns& r) {
            r.LastSLWeight = r.LastLWeight = r.DestinationData = true;
        });
        f.emplace_back("DaysOnFarm", [](clsAniSelectReturns& r) {
            r.DaysOnFarm(true);
            r.SourceData = r.DestinationData = true;
        });
        f.emplace_back("LastMilkRecording", [](clsAniSelectReturns& r) { r.LastMilkRecording(true); });
        // MROID takes one of several kinds, so the flag has to pick one instead of setting true.
        f.emplace_back("MROID", [](clsAniSelectReturns& r) { r.MROID = MRO_WITH_MCODE; });
        return f;
    }();
    return flags;
}

// One run of the selection of the cows with the columns set by `set`: the
// queries built and saved, and every row of the result read.
void RunSelection(benchmark::State& state, jet::Database& db, const std::function<void(clsAniSelectReturns&)>& set,
                  const std::function<void(clsAniSelectSelections&)>& criteria = {})
{
    long rows = 0;
    // The pages the runs read from the file (decrypted and checked as they
    // come): the first run of a process reads what later runs find in the
    // engine's page cache.
    int miss = 0, high = 0;
    // The final 1 sets the connection's count of cache misses back to zero, so what is read after
    // the loop belongs to this benchmark alone.
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_MISS, &miss, &high, 1);
    for (auto _ : state) {
        // A new builder in each run, so that no run starts from flags or criteria left by the one
        // before.
        clsAniSelectSQL s;
        s.SubQueryName = QStringLiteral("PC1TEMP_ANI_SELECT_SUBBASE");
        s.Selection->LSIDType = QStringLiteral("B");
        set(*s.Returns);
        if (criteria) criteria(*s.Selection);
        const QString sql = s.sql();
        // With XAVORA_SELECTION_SQL naming a file, writes each saved query and then the
        // selection's own text to it. This has to follow sql(), which saves those queries. The
        // file is overwritten each time, so it ends up holding the last selection run. The writing
        // is inside the timed loop, so leave the variable unset when the time matters.
        if (qEnvironmentVariableIsSet("XAVORA_SELECTION_SQL")) {
            QFile out(qEnvironmentVariable("XAVORA_SELECTION_SQL"));
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                for (int i = 0; i < db.QueryDefs().Count(); ++i)
                    out.write((db.QueryDefs().Item(i)->Name() + QStringLiteral(":\n") + db.QueryDefs().Item(i)->SQL() + QStringLiteral("\n\n")).toUtf8());
                out.write(sql.toUtf8());
            }
        }
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        rows = 0;
        // Walks to the end so that the time covers fetching the rows and not just opening the
        // recordset.
        while (!rs->EOF_()) {
            ++rows;
            rs->MoveNext();
        }
        rs->Close();
        benchmark::DoNotOptimize(rows);
    }
    // The row count of the last run. Comparing it between flags shows whether a column's joins
    // have added or lost rows.
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_MISS, &miss, &high, 0);
    state.counters["pages_read"] = static_cast<double>(miss);
}

void EveryFlag(clsAniSelectReturns& r)
{
    // Entries only switch columns on, so those that overlap can both be applied: LastSLWeight sets
    // LastLWeight, which also has an entry of its own.
    for (const Flag& f : ColumnFlags()) f.second(r);
}

void BM_SelectionWithEveryColumnFlag(benchmark::State& state)
{
    // The herd is made before the timed loop begins, so the cost of building it, paid by whichever
    // benchmark asks first, stays out of the figures.
    SelectionHerd& herd = Synthetic();
    herd.Bind();
    RunSelection(state, *herd.g->DBDll, EveryFlag);
    state.SetLabel("goal < 1 s at 3,000 cows");
}
// One iteration, as the library would otherwise repeat the run until it had gathered enough time.
BENCHMARK(BM_SelectionWithEveryColumnFlag)->Unit(benchmark::kMillisecond)->Iterations(1);

// The animals alive today (on the holding) only.
void AliveToday(clsAniSelectSelections& s) { s.Status = ASL_ALIVE; }

// Differs from the benchmark above in its criteria alone, so the two figures can be compared
// directly.
void BM_SelectionWithEveryColumnFlagAliveToday(benchmark::State& state)
{
    SelectionHerd& herd = Synthetic();
    herd.Bind();
    RunSelection(state, *herd.g->DBDll, EveryFlag, AliveToday);
}
BENCHMARK(BM_SelectionWithEveryColumnFlagAliveToday)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same on the fixture herd named by XAVORA_BENCH_HERD (its last day the
// working date).
benchherd::FixtureHerd& Fixture()
{
    // Opened on the first call. Callers test ok() before they bind it and report or skip a herd
    // that could not be opened.
    static benchherd::FixtureHerd herd(vb::DateSerial(2025, 12, 31));
    return herd;
}

void BM_SelectionWithEveryColumnFlagOnTheFixtureHerd(benchmark::State& state)
{
    benchherd::FixtureHerd& herd = Fixture();
    if (!herd.ok()) {
        state.SkipWithError(herd.error.c_str());
        return;
    }
    herd.Bind();
    RunSelection(state, *herd.g->DBDll, EveryFlag);
    state.SetLabel("goal < 1.5 s");
}

// The same flags and herd as the benchmark above, narrowed to the animals alive, and with its own
// goal.
void BM_SelectionWithEveryColumnFlagAliveTodayOnTheFixtureHerd(benchmark::State& state)
{
    benchherd::FixtureHerd& herd = Fixture();
    if (!herd.ok()) {
        state.SkipWithError(herd.error.c_str());
        return;
    }
    herd.Bind();
    RunSelection(state, *herd.g->DBDll, EveryFlag, AliveToday);
    state.SetLabel("goal < 1 s");
}

// With XAVORA_SELECTION_DUMPS naming a folder: every row and field of the
// selection with every column flag (or the flags XAVORA_SELECTION_DUMPS_FLAGS
// names, comma-separated), for each criteria set, written there
// (synthetic_<set>.txt, and fixture_<set>.txt when a fixture is named), so
// that two builds can be compared file by file.
void WriteDumps(jet::Database& db, const QString& stem, const QString& date)
{
    // This runs only when the variable is set, as the benchmark that calls it is not registered
    // otherwise.
    const QString folder = qEnvironmentVariable("XAVORA_SELECTION_DUMPS");
    QDir().mkpath(folder);
    // The largest location group, and a few animals gone from the holding
    // and a few still on it.
    std::map<long, long> groups;
    QStringList gone, on;
    // The fixed order by animal number matters: it makes two builds choose the same animals,
    // without which their files could not be compared.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT LSIDNo, LSGroup FROM Livestock ORDER BY LSIDNo"),
                                            jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        const vb::Variant group = (*rs)(QStringLiteral("LSGroup"));
        // Animals with no group, null or 0, are left out of the count, so 0 can stand for no group
        // found.
        if (!group.IsNull() && vb::CLng(group) != 0) ++groups[vb::CLng(group)];
        if (on.size() < 3) on << QString::number(vb::CLng((*rs)(QStringLiteral("LSIDNo"))));
        rs->MoveNext();
    }
    rs->Close();
    // Picks the animals whose last-move type contains an S, five at most. The synthetic herd has
    // none, so its list of animals comes out as 1,2,3.
    rs = db.OpenRecordset(QStringLiteral("SELECT MoveLSID FROM Movements WHERE MoveLastType LIKE '*S*' ORDER BY MoveLSID"),
                          jet::dbOpenSnapshot);
    while (!rs->EOF_() && gone.size() < 5) {
        gone << QString::number(vb::CLng((*rs)(QStringLiteral("MoveLSID"))));
        rs->MoveNext();
    }
    rs->Close();
    // Starting from -1 lets the first group win, and the strict comparison keeps the lower number
    // on a tie, since the map runs in ascending order. With counts of 40, 55 and 55 for groups 1,
    // 2 and 3 the choice is 2. With no groups it stays 0.
    long group = 0, most = -1;
    for (const auto& [g, n] : groups)
        if (n > most) most = n, group = g;
    for (const selectiondump::Criteria& c : selectiondump::CriteriaSets(std::int32_t(group), (gone + on).join(QLatin1Char(',')), date)) {
        QFile file(folder + QLatin1Char('/') + stem + QLatin1Char('_') + c.name + QStringLiteral(".txt"));
        // A file that cannot be opened is passed over and the other sets are still written.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        QString dump;
        try {
            // Names have to match the texts in ColumnFlags exactly, including case; a name that
            // matches none sets nothing.
            const QStringList named =
                qEnvironmentVariable("XAVORA_SELECTION_DUMPS_FLAGS").split(QLatin1Char(','), Qt::SkipEmptyParts);
            // Left empty when no flags are named, which leaves the choice of columns to Dump.
            std::function<void(clsAniSelectReturns&)> flags;
            if (!named.isEmpty())
                flags = [named](clsAniSelectReturns& r) {
                    for (const Flag& f : ColumnFlags())
                        if (named.contains(QLatin1String(f.first))) f.second(r);
                };
            dump = selectiondump::Dump(db, c, QStringLiteral("PC1TEMP_ANI_SELECT_SUBBASE"), QString(), nullptr, flags);
        } catch (const vb::Error& e) {
            // The error's text becomes the content of the file, so a set that fails still leaves
            // something to compare and does not stop the sets after it.
            dump = QStringLiteral("error: ") + e.Description() + QLatin1Char('\n');
        }
        file.write(dump.toUtf8());
    }
}

void BM_SelectionDumps(benchmark::State& state)
{
    // Each herd is bound just before its own dumps, because Dump builds its queries through the
    // library's shared pointers.
    for (auto _ : state) {
        SelectionHerd& herd = Synthetic();
        herd.Bind();
        // The date is written day first and lies inside the herd's records, which run from 2011 to
        // early 2021.
        WriteDumps(*herd.g->DBDll, QStringLiteral("synthetic"), QStringLiteral("01/06/2016"));
        // Without a usable fixture the benchmark ends here, with the synthetic files already
        // written.
        if (benchherd::NamedFixture().isEmpty()) continue;
        benchherd::FixtureHerd& fixture = Fixture();
        if (!fixture.ok()) continue;
        fixture.Bind();
        WriteDumps(*fixture.g->DBDll, QStringLiteral("fixture"), QStringLiteral("30/06/2023"));
    }
}


// XAVORA_SELECTION_FRAGMENTS_RUNS sets how often each fragment runs (3).
int FragmentRuns()
{
    // A value that is not a whole number reads as 0. The timed queries are then not run at all,
    // and their lines show -1 ms.
    return qEnvironmentVariableIsSet("XAVORA_SELECTION_FRAGMENTS_RUNS")
               ? qEnvironmentVariableIntValue("XAVORA_SELECTION_FRAGMENTS_RUNS")
               : 3;
}

// One run of an untranslated query, every value of every row read; its own
// function, so that a profiler can be told to count it alone.
[[gnu::noinline]] long RunRawQuery(jet::Database& db, const QByteArray& text, long* steps = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    // On failure the message is printed before anything else touches the connection, as it
    // describes the latest call. The statement is then null, which sqlite3_finalize accepts, and
    // -1 tells the caller that no rows were counted; steps is left as it was.
    if (sqlite3_prepare_v2(db.handle(), text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db.handle()));
        sqlite3_finalize(stmt);
        return -1;
    }
    long rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Each column is asked for, so the loop takes in the values of a row as well as counting
        // it.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) (void)sqlite3_column_value(stmt, c);
        ++rows;
    }
    // Has to be read before the statement is finalized, as the counter belongs to it. The
    // statement is new in each call, so the count is for this run alone.
    if (steps) *steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(stmt);
    return rows;
}

// With XAVORA_SELECTION_FRAGMENTS naming a file of queries (separated by
// lines of "----"): each query run three times on the fixture herd and its
// least time written out.
void BM_SelectionFragments(benchmark::State& state)
{
    for (auto _ : state) {
        benchherd::FixtureHerd& herd = Fixture();
        if (!herd.ok()) continue;
        herd.Bind();
        // The selection with every flag first (alive today with
        // XAVORA_SELECTION_FRAGMENTS_ALIVE, else all animals), so that its
        // candidates' table and helper queries are there to be read.
        {
            // Built here only for what it leaves in the data set. Its result is never opened, so
            // the time printed covers the building and saving of the queries and no reading.
            clsAniSelectSQL s;
            s.SubQueryName = QStringLiteral("PC1TEMP_ANI_SELECT_SUBBASE");
            s.Selection->LSIDType = QStringLiteral("B");
            // XAVORA_SELECTION_FRAGMENTS_FLAGS names the column flags to set
            // (by their names, comma-separated) in place of every flag.
            const QStringList named = qEnvironmentVariable("XAVORA_SELECTION_FRAGMENTS_FLAGS")
                                          .split(QLatin1Char(','), Qt::SkipEmptyParts);
            // With no names given everything is set here and the loop below matches nothing; with
            // names given only the loop sets flags.
            if (named.isEmpty()) EveryFlag(*s.Returns);
            for (const Flag& f : ColumnFlags())
                if (named.contains(QLatin1String(f.first))) f.second(*s.Returns);
            if (qEnvironmentVariableIsSet("XAVORA_SELECTION_FRAGMENTS_ALIVE")) AliveToday(*s.Selection);
            QElapsedTimer t;
            t.start();
            (void)s.sql();
            std::fprintf(stderr, "%6lld ms  building the selection's queries\n", t.elapsed());
        }
        QFile in(qEnvironmentVariable("XAVORA_SELECTION_FRAGMENTS"));
        if (!in.open(QIODevice::ReadOnly)) continue;
        // The separator must stand alone on its line with nothing around it. The pieces are not
        // trimmed before their prefixes are tested, so PLAN, RAWPLAN, SHOW or RAW must be the very
        // first characters of a piece; after a blank line the piece would run as an ordinary
        // query.
        const QStringList queries = QString::fromUtf8(in.readAll()).split(QStringLiteral("\n----\n"));
        for (const QString& q : queries) {
            if (q.trimmed().isEmpty()) continue;
            // PLAN shows how a query in the library's SQL reaches the engine: each statement it is
            // translated into, followed by the engine's plan for it.
            if (q.startsWith(QStringLiteral("PLAN "))) {
                jet::Database& db = *herd.g->DBDll;
                try {
                    // Drops the five characters of the prefix and translates the rest using the
                    // data set's own catalog.
                    const auto t = jet::Translate(q.mid(5), db.catalog(), {});
                    for (const QString& st : t.statements) {
                        std::fprintf(stderr, "SQL: %s\n", qPrintable(st));
                        sqlite3_stmt* stmt = nullptr;
                        // The statements are explained and never run. One that cannot be prepared
                        // leaves a null statement, so there is nothing to finalize before going on
                        // to the next.
                        if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + st).toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                            std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db.handle()));
                            continue;
                        }
                        // Columns 0, 1 and 3 of a plan row are its id, its parent's id and the
                        // description; the ids let the tree be put together from the flat list.
                        while (sqlite3_step(stmt) == SQLITE_ROW)
                            std::fprintf(stderr, "  %d %d %s\n", sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                                         reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
                        sqlite3_finalize(stmt);
                    }
                } catch (const vb::Error& e) {
                    // A query that cannot be translated is reported and the file's next one is
                    // still taken.
                    std::fprintf(stderr, "error %s\n", qPrintable(e.Description()));
                }
                continue;
            }
            // "RAWPLAN " writes the engine's plan of its own SQL.
            if (q.startsWith(QStringLiteral("RAWPLAN "))) {
                jet::Database& db = *herd.g->DBDll;
                sqlite3_stmt* stmt = nullptr;
                // The else further down belongs to this test, as the while between them is a
                // single statement. Both ways lead to the same finalize, which does nothing for a
                // null statement.
                if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + q.mid(8)).toUtf8().constData(), -1, &stmt,
                                       nullptr) == SQLITE_OK)
                    while (sqlite3_step(stmt) == SQLITE_ROW)
                        std::fprintf(stderr, "  %d %d %s\n", sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                                     reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
                else
                    std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db.handle()));
                sqlite3_finalize(stmt);
                continue;
            }
            // "SHOW " writes every row of the engine's own SQL, untranslated.
            if (q.startsWith(QStringLiteral("SHOW "))) {
                jet::Database& db = *herd.g->DBDll;
                sqlite3_stmt* stmt = nullptr;
                // Nothing is timed here; SHOW is for looking at values.
                if (sqlite3_prepare_v2(db.handle(), q.mid(5).toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK)
                    while (sqlite3_step(stmt) == SQLITE_ROW) {
                        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                            // The text pointer is null for an SQL null, which is written as NULL
                            // to tell it from an empty text. A row of 1 and null prints as two
                            // blanks, 1, a tab and NULL.
                            const unsigned char* v = sqlite3_column_text(stmt, c);
                            std::fprintf(stderr, "%s%s", c ? "\t" : "  ", v ? reinterpret_cast<const char*>(v) : "NULL");
                        }
                        std::fprintf(stderr, "\n");
                    }
                else
                    std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db.handle()));
                sqlite3_finalize(stmt);
                continue;
            }
            // "RAW " runs the rest as the engine's own SQL, untranslated.
            if (q.startsWith(QStringLiteral("RAW "))) {
                const QByteArray text = q.mid(4).toUtf8();
                // -1 means no run yet, so the first one is taken whatever its time.
                qint64 best = -1;
                double bestCpu = -1;
                long rows = 0, steps = 0;
                for (int i = 0; i < FragmentRuns(); ++i) {
                    QElapsedTimer t;
                    t.start();
                    // This clock counts only the time this thread spends on the processor. Waiting
                    // for the disk shows in the wall time and not here, so a wide gap between the
                    // two points to reading.
                    timespec c0{}, c1{};
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
                    rows = RunRawQuery(*herd.g->DBDll, text, &steps);
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
                    const qint64 ms = t.elapsed();
                    // Seconds and nanoseconds are subtracted apart and a negative second part
                    // comes out right: from 1 s 900,000,000 ns to 2 s 100,000,000 ns is 1000 - 800
                    // = 200 ms.
                    const double cpu = (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
                    // The two minimums are kept apart and may come from different runs, while rows
                    // and steps are those of the last run.
                    if (best < 0 || ms < best) best = ms;
                    if (bestCpu < 0 || cpu < bestCpu) bestCpu = cpu;
                }
                // Wall time and the thread's own processor time, least of the
                // runs, and the engine's count of the steps of its program.
                std::fprintf(stderr, "%6lld ms %8.1f cpu-ms %7ld rows %10ld steps  RAW %s\n", best, bestCpu, rows, steps,
                             qPrintable(q.mid(4, 150).simplified()));
                continue;
            }
            // A piece without a prefix goes through the library like a query of the program, so
            // its time includes translating it, opening the recordset and walking all its rows.
            qint64 best = -1;
            long rows = 0;
            for (int i = 0; i < FragmentRuns(); ++i) {
                QElapsedTimer t;
                t.start();
                try {
                    jet::RecordsetPtr rs = herd.g->DBDll->OpenRecordset(q, jet::dbOpenSnapshot);
                    rows = 0;
                    while (!rs->EOF_()) {
                        ++rows;
                        rs->MoveNext();
                    }
                    rs->Close();
                } catch (const vb::Error& e) {
                    // Caught inside the run, so a failing query prints its error once for each run
                    // and the remaining pieces still get their turn.
                    std::fprintf(stderr, "error %s\n", qPrintable(e.Description()));
                }
                const qint64 ms = t.elapsed();
                if (best < 0 || ms < best) best = ms;
            }
            // The first 150 characters, with line breaks and runs of blanks squeezed to single
            // blanks, keep each result on one line.
            std::fprintf(stderr, "%6lld ms %7ld rows  %s\n", best, rows, qPrintable(q.left(150).simplified()));
        }
    }
}

// One column flag at a time (and none: the fixed columns alone), on the
// synthetic herd and, when named, on the fixture herd: which flags cost what.
struct OneFlagAtATime {
    // The object below exists for this constructor, which registers benchmarks while the program's
    // statics are set up. That is what lets the list depend on ColumnFlags and on the environment,
    // which the BENCHMARK macro alone could not do.
    OneFlagAtATime()
    {
        // The empty entry comes first and gives the base cost; a flag's own cost is its time less
        // this one.
        std::vector<Flag> flags{{"none", [](clsAniSelectReturns&) {}}};
        flags.insert(flags.end(), ColumnFlags().begin(), ColumnFlags().end());
        for (const Flag& f : flags) {
            benchmark::RegisterBenchmark((std::string("BM_SelectionWithOneColumnFlag/") + f.first).c_str(),
                                         [set = f.second](benchmark::State& state) {
                                             SelectionHerd& herd = Synthetic();
                                             herd.Bind();
                                             RunSelection(state, *herd.g->DBDll, set);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        // Registered only on request, so an ordinary run writes no files.
        if (qEnvironmentVariableIsSet("XAVORA_SELECTION_DUMPS"))
            benchmark::RegisterBenchmark("BM_SelectionDumps", BM_SelectionDumps)->Unit(benchmark::kMillisecond)->Iterations(1);
        // What follows needs the fixture herd, the fragments included; without one the list ends
        // here and no benchmark has to report itself as skipped.
        if (benchherd::NamedFixture().isEmpty()) return;
        if (qEnvironmentVariableIsSet("XAVORA_SELECTION_FRAGMENTS"))
            benchmark::RegisterBenchmark("BM_SelectionFragments", BM_SelectionFragments)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("BM_SelectionWithEveryColumnFlagOnTheFixtureHerd",
                                     BM_SelectionWithEveryColumnFlagOnTheFixtureHerd)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_SelectionWithEveryColumnFlagAliveTodayOnTheFixtureHerd",
                                     BM_SelectionWithEveryColumnFlagAliveTodayOnTheFixtureHerd)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        // The same flags under a second name, so that a flag's cost on the even synthetic herd can
        // be set against its cost on the fixture.
        for (const Flag& f : flags) {
            benchmark::RegisterBenchmark((std::string("BM_SelectionWithOneColumnFlagOnTheFixtureHerd/") + f.first).c_str(),
                                         [set = f.second](benchmark::State& state) {
                                             benchherd::FixtureHerd& herd = Fixture();
                                             // A fixture can be named and still fail to open. Each
                                             // benchmark then reports the herd's error and returns
                                             // before binding it.
                                             if (!herd.ok()) {
                                                 state.SkipWithError(herd.error.c_str());
                                                 return;
                                             }
                                             herd.Bind();
                                             RunSelection(state, *herd.g->DBDll, set);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
} oneFlagAtATime;

} // namespace

} // namespace AniSelect_bench
