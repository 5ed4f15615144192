// The diary's system reminders written afresh for a 3,000-cow herd (goal:
// under 1 s at the data-set opening): ten years of purchases, a recent
// arrival starting a standstill, calvings, vaccinations and the parameters,
// in a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace SystemReminders_bench {

namespace {

// Times ScheduleSystemUpdateTest::ScheduleSystemUpdate on a copy of the blank data set that
// makeHerd has filled. The benchmark creates the globals, opens the copy as the current data set
// and fixes the date and the switches, and only then makes the herd, whose purchases and events
// are dated back from that date. Each pass drops the kept fertility list first, so that it is
// timed as an opening would be. After the loop a query confirms that a reminder was really
// written. Once the data set is open, each way out resets ulvanimals::g and clears the open data
// set, so that neither lingers for another benchmark.
constexpr int kCows = 3000;

void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

// A table of the herd made only where the data set has none of that name.
void create(jet::Database& db, const QString& sql)
{
    // The name is the third word of the statement, so the SQL must keep single spaces up to the
    // name and one after it. "CREATE TABLE [Parameters] (PRMName ..." gives "[Parameters]", and
    // without its brackets Parameters, the bare name to look for.
    const QString name = sql.section(QLatin1Char(' '), 2, 2).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // A table already in the data set keeps its own columns, which may be more than those listed
    // here or in another order. That is why the inserts below name their columns.
    if (!db.TableExists(name)) run(db, sql);
}

void makeHerd(jet::Database& db, vb::Date today)
{
    create(db, "CREATE TABLE Livestock (LSIDNo LONG PRIMARY KEY, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), "
            "LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSGroup LONG, LSDamID LONG, "
            "LSGenDamID LONG, LSSireID LONG, LSBreed TEXT(4), LSComment TEXT(60), LSColour TEXT(4), LSDepType TEXT(2), "
            "LSName TEXT(30), LSPedNo TEXT(20))");
    create(db, "CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    create(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveOperator SINGLE DEFAULT 0, MoveEMailFlag LONG DEFAULT 0, "
            "MoveDesc TEXT(30), MoveSource LONG DEFAULT 0, MoveDestination LONG DEFAULT 0, MoveDocNo TEXT(15), "
            "MoveInvID LONG DEFAULT 0, MoveQty SINGLE DEFAULT 1, MoveTrans TEXT(30), MoveIDMark TEXT(30), "
            "MovePrevID LONG DEFAULT 0, MoveIDType TEXT(2), MoveLastType TEXT(2), MoveRegRow LONG DEFAULT 0, "
            "MoveRegTID TEXT(14), MoveRegStatus LONG DEFAULT 0, MoveRegRow2 LONG DEFAULT 0, MoveRegTID2 TEXT(15), "
            "MoveRegStatus2 LONG DEFAULT 0, MoveTransReg TEXT(20), MoveTransHours SINGLE DEFAULT 0, "
            "MoveDummy YESNO DEFAULT False)");
    create(db, "CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvNom TEXT(4), InvSorDestID LONG, InvNet CURRENCY, "
            "InvPaidInd TEXT(1), InvVATClaim LONG, InvDate DATETIME)");
    create(db, "CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NAMAFFHold TEXT(20), NABusName TEXT(40))");
    create(db, "CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSFixed TEXT(2), DSLTypeUse TEXT(10))");
    create(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG)");
    create(db, "CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20), SexReal TEXT(1))");
    // The groups the fertility lists name each animal's group from.
    create(db, "CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30))");
    // This table comes from the conversion step's own routine, so its columns are defined in one
    // place.
    if (!db.TableExists(QStringLiteral("GroupMove"))) Update_DataSet::CreateTableGroupMove(db);
    create(db, "CREATE TABLE XavSchedule (SchID COUNTER PRIMARY KEY, SchDate DATETIME, SchGroup LONG, SchDesc TEXT(100), "
            "SchDone YESNO, SchSys YESNO, SchSysType TEXT(10), SchAddInfo LONG, SchSStatus SHORT)");
    create(db, "CREATE TABLE Control (CFVATQuarterly YESNO)");
    run(db, "UPDATE Control SET CFVATQuarterly = True");
    create(db, "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    create(db, "CREATE TABLE XavInfDiseases (XavInfCode TEXT(5), XavInfDesc TEXT(15), XavInfProcess TEXT(12), "
            "XavInfNextVax DATETIME, XavInfSortOrder SHORT)");
    run(db, "INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfNextVax, XavInfSortOrder) VALUES ('BVD', 'BVD', 'Booster', " + ulvshared::SqlDate(vb::Today() + 10) + ", 1)");
    // Clears rows whose keys or names would collide with those inserted next, as the copied data
    // set may bring its own. The upper id 3000 is written out here and has to move together with
    // kCows.
    for (const char* clear : {"DELETE FROM Customers WHERE NAID IN (1, 3) OR NABusName IN ('Home Farm', 'Neighbour')",
                              "DELETE FROM Livestock WHERE LSIDNo BETWEEN 1 AND 3000",
                              "DELETE FROM Deadstock WHERE DSIDNo = 1", "DELETE FROM Sex WHERE Sex = 'C'",
                              "DELETE FROM StockLocGroup WHERE SLGNo = 1"})
        run(db, QString::fromLatin1(clear));
    run(db, "INSERT INTO Customers (NAID, NARecType, NAMAFFHold, NABusName) VALUES (1, '^B', '12/345/6789', 'Home Farm')");
    run(db, "INSERT INTO Customers (NAID, NARecType, NAMAFFHold, NABusName) VALUES (3, 'B', '44/444/4444', 'Neighbour')");
    run(db, "INSERT INTO Deadstock (DSIDNo, DSIDType, DSFixed, DSLTypeUse) VALUES (1, 'ZZ', 'B', 'B')");
    run(db, "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 1, 'Milking')");
    run(db, "INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('B', 'C', 'Cow', 'F')");
    // Three inserts per cow and the late arrival, 9,001 in all, go in as one transaction.
    db.BeginTrans();
    for (int id = 1; id <= kCows; ++id) {
        // Purchases lie one day apart: cow 1 came 31 days before today and cow 3000 came 3,030
        // days before. No cow of this loop arrived within the last 30 days, which leaves the extra
        // movement after it as the only recent arrival. The remainder would first wrap at id 3650.
        const vb::Date bought = today - 30.0 - (id % 3650);
        // %1 is filled in twice, as id and as management code. The number is padded to five
        // digits, so cow 7 has the tag UK123456000007, and each cow is born 700 days before she is
        // bought.
        run(db, QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSDeleteInd, LSDOB, LSSex) "
                               "VALUES (%1, 'B1', 'UK1234560%2', '%1', '', %3, 'C')")
                    .arg(id).arg(id, 5, 10, QLatin1Char('0')).arg(ulvshared::SqlDate(bought - 700.0)));
        run(db, QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                               "MoveDestination, MoveIDType) VALUES ('B1', %1, 'M', 'A', %2, 1, 'PE')")
                    .arg(id).arg(ulvshared::SqlDate(bought)));
        // The event falls 200 days after the purchase, which is today + 170 - id: cow 170 has hers
        // today, cow 3000 hers 2,830 days ago. It refers to Deadstock row 1, inserted above.
        run(db, QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseDate, UseDSID) "
                               "VALUES ('B1', %1, 'U', %2, 1)")
                    .arg(id).arg(ulvshared::SqlDate(bought + 200.0)));
    }
    // A heifer bought four days ago.
    run(db, QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                           "MoveDestination, MoveIDType) VALUES ('B1', 1, 'M', 'A', %1, 1, 'PE')")
                .arg(ulvshared::SqlDate(today - 4.0)));
    db.CommitTrans();
}

void BM_SystemRemindersAtOpening(benchmark::State& state)
{
    // Declared before the database handle, so that the handle goes first when the function ends
    // and the directory is removed last.
    QTemporaryDir dir;
    xavora::CreateGlobalObjects();
    // The herd's rows go into a copy of the reference data set, so that every
    // table the reminders and the fertility lists read is there.
    const QString path = dir.filePath(QStringLiteral("herd.000"));
    // The blank data set is looked for beside the executable. Without it there is nothing to time,
    // and the run is reported as an error rather than as a very quick result.
    if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path)) {
        state.SkipWithError("no blank data set");
        return;
    }
    // QFile::copy carries over the permissions of its source, so a read-only blank would give a
    // copy that the inserts could not write to.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    ulvanimals::g = xavora::g;
    // A reference to the object itself, so it can only be taken after CreateGlobalObjects.
    auto& g = *xavora::g;
    g.g_dtmToday = vb::DateSerial(2026, 12, 1);
    g.g_strPCID = QStringLiteral("BENCH");
    g.g_intBMLevel = 1;
    // Everything is switched off before element 3 is switched on, so the work timed does not
    // depend on what the array held before.
    xavora::g_blnScheduleSwitches.fill(false);
    xavora::g_blnScheduleSwitches[3] = true;
    // Needs the date set above: every purchase is counted back from 1 December 2026, not from the
    // clock.
    makeHerd(*db, g.g_dtmToday);
    VarSet::LoadFertilityDefaultDays();
    for (auto _ : state) {
        g.g_dicNotSeenBulling = nullptr;   // the fertility lists are built afresh at an opening
        // An error ends the run with its text as the message. The return leaves the function from
        // inside the loop, so the clearing up at the end is repeated here.
        try {
            ScheduleSystemUpdateTest::ScheduleSystemUpdate(g.g_dtmToday);
        } catch (const vb::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            ulvanimals::g.reset();
            xavora::ClearOpenDataSet();
            return;
        }
    }
    // Guards the figure: an update that wrote nothing would look fast. The arrival four days
    // before today is the row meant to bring about a 'CLO' entry.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchSysType = 'CLO'"), jet::dbOpenSnapshot);
    if (rs->EOF_()) state.SkipWithError("no standstill reminder written");
    // The recordset is closed while its data set is still the open one.
    rs->Close();
    ulvanimals::g.reset();
    xavora::ClearOpenDataSet();
}
// The library chooses the number of iterations and may call the function several times. Each call
// builds a new herd, while iterations within a call find the XavSchedule rows left by the one
// before.
BENCHMARK(BM_SystemRemindersAtOpening)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace SystemReminders_bench
