// The conception, service and heat walk of the fertility performance report
// over a 3,000-cow herd with ten years of calvings, heats, services and
// diagnoses (goal: under 1 s).  Without XAVORA_BENCH_HERD the herd is written
// set-wise into a scratch data set; XAVORA_BENCH_HERD names a fixture data set
// (such as the one MakeHerd writes) to measure instead, on a copy: its female
// cattle, or (the second case) only those on the farm.  With
// XAVORA_BENCH_DUMP naming a folder, every row and field the walk gives back
// is written there as text after the run, one file per case, to compare the
// output of two builds.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace ConceptionServiceHeat_bench {

namespace {

// Times one call, GatherConceptionServiceHeatData, over a herd prepared outside the timed loop.
// The benchmark function builds a Herd, which sets the shared globals and either fills a new
// database through makeHerd or opens a copy of the fixture. Herd then hands over the name of a
// saved query, and in the fixture case a candidate table, which the walk takes as its input. The
// results of the last walk feed the counters and the optional text dump. The globals must stay set
// for as long as walks run, so the Herd has to outlive them.
constexpr int kCows = 3000;

// dbFailOnError turns a failed statement into an error, so a half-written herd stops the set-up
// instead of being measured.
void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

// Each cow: bought in, then ten lactations of calving, heat, two services
// three weeks apart and a positive diagnosis.
void makeHerd(jet::Database& db, vb::Date today)
{
    run(db, "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG PRIMARY KEY, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSDOB DATETIME, LSSex TEXT(1), LSBreed TEXT(5))");
    run(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveInvID LONG)");
    run(db, "CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    run(db, "CREATE TABLE Invoice (InvID LONG PRIMARY KEY, InvBatchNo TEXT(20))");
    run(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
    run(db, "CREATE INDEX UseLSID ON Usage (UseLSID)");
    run(db, "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG PRIMARY KEY, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSChkInterval LONG)");
    run(db, "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    // The second column is the item number that the Step rows below refer to: 1 for calving, 2 for
    // the AI service, 3 for the diagnosis and 4 for heat. Change a number here and the Step rows
    // must change with it.
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 1, 'Calving', 'B', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZI', 2, 'AI Holstein', '', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 3, 'PD', 'P', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 4, 'Heat', 'H', 0, 0, 0)");
    // One row per lactation, 0 to 9. Joined with Livestock and Step, it lets a single statement
    // write all the events instead of one insert per event.
    run(db, "CREATE TABLE Lact (N LONG)");
    for (int n = 0; n < 10; ++n) run(db, QStringLiteral("INSERT INTO Lact VALUES (%1)").arg(n));
    // Each row is one event of a lactation, with its offset in days from the calving. The services
    // at 60 and 81 are the three weeks apart, and Result ends up in UseSubType.
    run(db, "CREATE TABLE Step (Days LONG, Item LONG, ItemType TEXT(2), Result TEXT(1))");
    run(db, "INSERT INTO Step VALUES (0, 1, 'ZZ', '')");
    run(db, "INSERT INTO Step VALUES (40, 4, 'ZZ', '')");
    run(db, "INSERT INTO Step VALUES (60, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (81, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (125, 3, 'ZZ', '+')");

    // The digits 0 to 9, joined to themselves four times to count out the cows.
    run(db, "CREATE TABLE Num (N LONG)");
    for (int n = 0; n < 10; ++n) run(db, QStringLiteral("INSERT INTO Num VALUES (%1)").arg(n));
    // A, B, C and D are the units, tens, hundreds and thousands of a number. D below 3 gives 0 to
    // 2999, hence cows 1 to 3000. The birth date leaves D out, so cows 1, 1001 and 2001 are all
    // born on 1 January 2013.
    run(db, QStringLiteral("INSERT INTO Livestock SELECT 'B1', 1 + A.N + 10 * B.N + 100 * C.N + 1000 * D.N, "
                           "'UK' & (1000000 + A.N + 10 * B.N + 100 * C.N + 1000 * D.N), "
                           "CStr(1 + A.N + 10 * B.N + 100 * C.N + 1000 * D.N), '', "
                           "%1 + ((A.N + 10 * B.N + 100 * C.N) Mod 365), 'C', 'HO' "
                           "FROM Num AS A, Num AS B, Num AS C, Num AS D WHERE D.N < 3")
                .arg(ulvshared::SqlDate(vb::DateSerial(2013, 1, 1))));
    // Each cow gets one movement, dated on her day of birth. It reads Livestock, so it must follow
    // the insert above.
    run(db, "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveInvID) "
            "SELECT 'B1', LSIDNo, 'M', LSDOB, 'PE', 0 FROM Livestock");
    // The first calving falls 730 days after birth and the others 365 days apart. A cow born on 1
    // January 2013 calves first on 1 January 2015 and for the tenth time on 30 December 2023. The
    // WHERE drops events after today: a cow born on 31 December 2013 would calve for the tenth
    // time on 28 December 2024, so with a working date of 1 June 2024 she has only nine calvings.
    run(db, QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) "
                           "SELECT Step.ItemType, Step.Item, 'B1', Livestock.LSIDNo, 'U', Step.Result, "
                           "Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days, 0, 0, '', 0, 0, False "
                           "FROM Livestock, Lact, Step WHERE Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days <= ") +
                ulvshared::SqlDate(today));
    // Gives the made herd the column names the walk is handed, without running the animal
    // selection. SexReal is fixed at 'F' here because LSSex holds 'C'. The name must match the one
    // open() puts in query.
    db.CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"),
                      QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSMgtCode AS XLSMgtCode, "
                                     "LSMgtCode AS XLSMgtCodeSort, LSIDType AS XLSIDType, LSDOB AS XLSDOB, "
                                     "'F' AS SexReal, LSSex AS Sex, LSBreed AS BrdOfficial, LSName AS XLSName, "
                                     "LSName AS XLSNameSort, 0 AS DateOffFarmSort, 1 AS BrdNMREqu FROM Livestock"));
}

// Owns the scratch folder, the database and the shared state for one benchmark case. The folder is
// declared first, so it is removed last, after the destructor has closed the database inside it.
struct Herd {
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    QString query;
    QString candidates; // the selection's candidate animals' table, if it made one
    // Empty when the herd opened; the caller must check it before walking.
    QString error;
    bool onFarmOnly = false;

    explicit Herd(bool onFarmOnly)
    {
        // The parameter hides the field of the same name, and open() reads the field, so it has to
        // be set before that call.
        this->onFarmOnly = onFarmOnly;
        // Were the error to leave the constructor, the destructor would not run and the globals
        // would stay set. Catching it here keeps the object whole, so the clean-up still happens.
        try {
            open();
        } catch (const vb::Error& e) {
            error = e.Source() + QStringLiteral(": ") + e.Description();
        }
    }
    void open()
    {
        // The shared state is put in place before any database work, since the animal selection
        // further down belongs to the program's own code.
        pf->Setg(g);
        ulvshared::g = g;
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // The query names used here end in this same text.
        g->g_strPCID = QStringLiteral("BENCHPC");
        g->g_sngMonthsFactor = 30.4f;
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            g->g_dtmToday = vb::DateSerial(2024, 6, 1);
            g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
            makeHerd(*g->DBDll, g->g_dtmToday);
            query = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");
        } else {
            // The fixture's herd ends on 31/12/2025; its cows come from the
            // program's own animal selection.
            g->g_dtmToday = vb::DateSerial(2025, 12, 31);
            // The copy takes the writes, such as the saved query created below, and leaves the
            // fixture as it was.
            const QString copy = dir.filePath(QStringLiteral("HERD.VDF"));
            QFile::copy(fixture, copy);
            // QFile::copy carries the permissions over, so a read-only fixture would give a copy
            // that cannot be written.
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
            g->g_rsControl = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
            clsAniSelectSQL selection;
            selection.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");
            selection.Selection->LSIDType = QStringLiteral("B");
            selection.Selection->RealSex = QStringLiteral("F");
            // Only this branch looks at onFarmOnly; the made herd has no such case.
            if (onFarmOnly) selection.Selection->Status = ASL_ON_FARM;
            selection.Returns->EarTag = true;
            selection.Returns->LSType = true;
            selection.Returns->DOBDetail = true;
            selection.Returns->DestinationData = true;
            query = QStringLiteral("TEMP_CONCEPTION_ANIMALSBENCHPC");
            g->DBDll->CreateQueryDef(query, selection.sql());
            // Asked for after sql() has built the selection, because the table exists only if that
            // step made one.
            candidates = selection.CandidateTable();
        }
    }
    // Lets go of the globals first, then closes the recordset before the database it was opened
    // on. The null checks matter because open() may have failed before either was set.
    ~Herd()
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvshared::g.reset();
        if (g->g_rsControl)
            g->g_rsControl->Close();
        g->g_rsControl = nullptr;
        if (g->DBDll)
            g->DBDll->Close();
    }
};

// Null and empty get their own markers so that they differ from an empty text in the dump. Arrays
// are written recursively, so nested ones keep their shape: a pair of 1 and 2 becomes {1|2}.
QString text(const vb::Variant& v)
{
    if (v.IsNull()) return QStringLiteral("<null>");
    if (v.IsEmpty()) return QStringLiteral("<empty>");
    if (v.IsArray()) {
        QStringList parts;
        for (const vb::Variant& item : v.ArrayRef()) parts << text(item);
        return QLatin1Char('{') + parts.join(QLatin1Char('|')) + QLatin1Char('}');
    }
    return v.ToString();
}

// A missing recordset still writes its heading, so the sections of two dumps stay in line. Field
// names come first, then one tab-separated line per row.
void dump(QTextStream& out, const char* name, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    out << "== " << name << "\n";
    if (!rs) return;
    const long fields = rs->Fields().Count();
    for (long f = 0; f < fields; ++f) out << rs->Fields(int(f)).Name() << (f + 1 < fields ? "\t" : "\n");
    const long rows = rs->RecordCount();
    for (long r = 0; r < rows; ++r)
        for (long f = 0; f < fields; ++f) out << text(rs->ValueAt(r, int(f))) << (f + 1 < fields ? "\t" : "\n");
}

// Keys and items are paired by index. They are written in the order the dictionary gives them,
// unsorted, so a change of order also shows up as a difference.
void dump(QTextStream& out, const char* name, const std::shared_ptr<vb::Dictionary>& dic)
{
    out << "== " << name << "\n";
    if (!dic) return;
    const std::vector<vb::Variant> keys = dic->Keys(), items = dic->Items();
    for (std::size_t i = 0; i < keys.size(); ++i) out << text(keys[i]) << "\t" << text(items[i]) << "\n";
}

void BM_ConceptionServiceHeatWholeHerd(benchmark::State& state)
{
    // The made herd has no animals off the farm to leave out, so without a fixture this case is
    // skipped before any herd is built.
    if (state.range(0) == 1 && qEnvironmentVariable("XAVORA_BENCH_HERD").isEmpty()) {
        state.SkipWithError("the case of the animals on the farm reads a fixture data set");
        return;
    }
    // Built before the timed loop, so creating or copying the data set is not part of the figure.
    Herd herd(state.range(0) == 1);
    if (!herd.error.isEmpty()) {
        state.SkipWithError(herd.error.toStdString().c_str());
        return;
    }
    // Declared after herd and therefore destroyed before it, which releases the results while the
    // database is still open.
    std::shared_ptr<jet::ado::Recordset> conception, inCalf, service, periods, firstCalved, movements;
    std::shared_ptr<vb::Dictionary> vwpDates, failedDates, animals;
    std::int32_t calvings = 0;
    CAniReports reports;
    // One lambda serves both the warm-up and the timed loop, so the two make exactly the same
    // call.
    const auto walk = [&] {
        reports.GatherConceptionServiceHeatData(herd.query, conception, inCalf, service, calvings, vwpDates,
                                                failedDates, animals, {}, {}, {}, {}, {}, false, false, {}, nullptr,
                                                nullptr, nullptr, nullptr, QStringLiteral("FTCO"), &periods, {},
                                                &firstCalved, false, &movements, herd.candidates);
    };
    // With XAVORA_BENCH_WARM set, one walk before the timed ones, so that the
    // figures are those of a data set whose pages have been read before
    // (the first walk over a fresh copy reads them from the disk).
    if (!qEnvironmentVariable("XAVORA_BENCH_WARM").isEmpty()) walk();
    for (auto _ : state) {
        walk();
    }
    // The dump comes after the loop, so writing it costs no measured time. The case number goes
    // into the file name, giving conception-0.txt and conception-1.txt, and one case does not
    // overwrite the other.
    if (const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP"); !folder.isEmpty()) {
        QFile file(QDir(folder).filePath(QStringLiteral("conception-%1.txt").arg(state.range(0))));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&file);
            out << "calvings\t" << calvings << "\n";
            dump(out, "conception", conception);
            dump(out, "in calf", inCalf);
            dump(out, "service", service);
            dump(out, "periods", periods);
            dump(out, "first calved", firstCalved);
            dump(out, "movements", movements);
            dump(out, "VWP dates", vwpDates);
            dump(out, "failed dates", failedDates);
            dump(out, "animals", animals);
        }
    }
    // A result the walk left unset counts as 0.
    state.counters["animals"] = double(animals ? animals->Count() : 0);
    state.counters["services"] = double(service ? service->RecordCount() : 0);
    state.counters["lactations"] = double(inCalf ? inCalf->RecordCount() : 0);
    // A walk that finds nothing would be fast but meaningless, so it is reported as an error
    // rather than a good time.
    if (!animals || animals->Count() == 0 || service->RecordCount() == 0)
        state.SkipWithError("the walk found no animals or no services");
}
// Arg(0) takes all the cows and Arg(1) only those on the farm. Each case repeats until at least
// two seconds have been measured, which steadies the average of a slow call.
BENCHMARK(BM_ConceptionServiceHeatWholeHerd)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace ConceptionServiceHeat_bench
