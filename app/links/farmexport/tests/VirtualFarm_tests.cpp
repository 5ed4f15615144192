// The farm database export on a small scenario herd: the file it writes is
// opened as a plain SQLite file and through the engine and its tables,
// columns, rows and views compared; an existing file keeps what the export
// does not own; the modules decide the tables; failures return False with
// their box and leave no temporary query.  Then the field routines and the
// breeding-company export.
#include "app/links/farmexport/GenusExport.h"
#include "app/links/farmexport/VirtualFarm.h"

#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/modDLLCore.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using xavtest::ScratchDataSetTest;

// The options levels with the cattle, dairy, field and sheep modules at the
// levels given (positions 2 to 5).
QString Modules(int cattle, int dairy, int field, int sheep)
{
    // QString::arg reads up to two digits after a percent sign, so the last marker here is %40 and
    // takes the first zero with it. Markers are filled lowest number first, so sheep still lands
    // in position 5: Modules(1, 1, 0, 1) begins 11101 and goes on in zeros. Each level must be a
    // single digit, or the positions after it would shift.
    return QStringLiteral("1%1%2%3%40000000000000000000000000000000000000000000").arg(cattle).arg(dairy).arg(field).arg(sheep);
}

// What a plain SQLite reader sees of the file: its tables and views (the
// engine's own hidden tables left out), or an error text.
QStringList PlainSchema(const QString& path, const char* type)
{
    sqlite3* db = nullptr;
    QStringList out;
    // SQLite itself opens the file, not the engine, so the result shows what a foreign program
    // would find. Read-only mode also keeps a missing file from being created by the check. A
    // failed open can still hand back a handle, which is why it is closed on that path too.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open")};
    }
    sqlite3_stmt* st = nullptr;
    // An underscore is a wildcard in LIKE, so each one is escaped to match only names that really
    // begin with two underscores, jet and another underscore.
    const QByteArray sql = QByteArray("SELECT name FROM sqlite_master WHERE type = '") + type +
                           "' AND name NOT LIKE '\\_\\_jet\\_%' ESCAPE '\\' ORDER BY name";
    // When the statement cannot be prepared, st stays null, the loop is skipped and the error text
    // becomes the only entry, so the comparison in the test fails with the reason in view.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) out << QString::fromUtf8(sqlite3_errmsg(db));
    while (st && sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement goes before the connection, because sqlite3_close refuses to close a
    // connection that still has statements open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Gives each test a blank data set, a program folder of its own, a fixed day and a record of every
// message box. The tests export into the path in out and then read that file back through the
// helpers below.
class FarmExport : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ScratchDataSetTest::SetUp();
        // An ASSERT inside a helper leaves only that helper. The wrapper passes the failure on, so
        // that the set-up stops here and does not go on without a data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // A fixed day keeps ages, statuses and day counts the same whenever the tests run.
        const vb::Date today = vb::DateSerial(2024, 6, 15);
        HerdFixture::SetFixtureGlobals(today);
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        // The data set's name is also the default name of the export file, which is why out ends
        // in Hill Farm.db.
        xavora::g->g_strCurrentDataSet = QStringLiteral("Hill Farm");
        // Cattle and dairy are on and fields are off. Sheep at level 1 admits no sheep table; the
        // tests that want SHEEP_ACTIONS use level 2.
        xavora::g->g_strOptionsDataMax = Modules(1, 1, 0, 1);
        // Boxes are answered at once with a default answer and their prompts kept, so no test
        // waits for a user and each can check exactly what was said.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
        out = home.filePath(QStringLiteral("Hill Farm.db"));
    }
    void TearDown() override
    {
        // The answerer holds a pointer to this fixture, so it is taken away before the fixture is
        // destroyed.
        forms::Dialogs::SetAnswerer({});
        ScratchDataSetTest::TearDown();
    }
    // Builds three cattle: a cow (99) with milk, a calving, a service and mastitis, her calf
    // (120), and a male (153) bought and later sold for 950. The tests count on these three
    // animals and on their numbers following this order.
    void Herd()
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            "2021-03-10 purchase UK123456100099 sex=C dob=2019-04-02 mgt=99\n"
            "2021-04-01 milk UK123456100099 yield=30 fat=4.1 protein=3.3 cells=120\n"
            "2022-02-08 calving UK123456100099 calf=UK123456100120 sex=H\n"
            "2022-02-08 milk UK123456100099 yield=25\n"
            "2022-05-01 service UK123456100099 sire=\"Longwater Excalibur Supreme the Third\"\n"
            "2022-05-02 purchase UK123456100153 sex=B dob=2020-01-01\n"
            "2022-06-01 mastitis UK123456100099 quarters=FL,BR severity=severe\n"
            "2023-03-11 sale UK123456100153 price=950\n",
            vb::DateSerial(2024, 6, 15)));
        // Set once more after the build, so the export works on this day whatever the build left
        // in the global.
        xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 15);
    }
    // Opens the exported file afresh for each query, so a test sees what was really stored. The
    // rows are held in memory and stay valid after the file is closed.
    jet::ResultSet Rows(const QString& sql)
    {
        auto file = jet::Database::Open(out, QString());
        jet::ResultSet r = file->Query(sql);
        file->Close();
        return r;
    }
    QStringList Columns(const QString& table)
    {
        auto file = jet::Database::Open(out, QString());
        QStringList names;
        for (const auto& [col, ordinal] : file->FieldsOf(table)) names << col.name;
        file->Close();
        return names;
    }
    // Looks at saved queries and at tables alike, because the animal list is kept in a table as
    // well as read through a query. An empty list means the export cleared away both kinds.
    QStringList TempQueriesLeft()
    {
        QStringList left;
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name().startsWith(QLatin1String("TEMP_VIRTUAL_FARM"))) left << db->QueryDefs().Item(i)->Name();
        for (const QString& table : db->TableNames())
            if (table.startsWith(QLatin1String("TEMP_VIRTUAL_FARM"))) left << table;
        return left;
    }
    // The folder the exports are written to; SetUp checks it before anything else is prepared.
    xavtest::ProgramFolder home;
    // Prompts of the boxes in the order shown. Tests that run several exports clear it in between,
    // so that each comparison covers one export.
    QStringList shown;
    QString out;
};

// Runs one full cattle export and checks it from the outside in: tables and views, columns and
// their types, then the rows of each table and last the lactation figures that the views work out.
TEST_F(FarmExport, CattleTablesColumnsRowsAndLactationViews)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    // The lactation views know a calving by its item's description "Calved".
    Run(QStringLiteral("UPDATE Deadstock SET DSDesc = 'Calved' WHERE DSFixed = 'B'"));
    // A scheme claim of the cow.
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                       "UseValue, UseDesc) SELECT 'ZZ', 0, 'B1', LSIDNo, 'S', '1', #07/01/2022#, 80, 'Spring claim' "
                       "FROM Livestock WHERE LSEarTag = 'UK123456100099'"));
    // Success alone is not enough: the next checks also want no box shown, no temporary query or
    // table left in the data set and no .compact file beside the export.
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out)) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(TempQueriesLeft().isEmpty());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".compact")));

    // A plain file: any SQLite reader sees the tables and the views.
    EXPECT_EQ(PlainSchema(out, "table"),
              QStringList({"BOVINES", "BOVINE_ACTIONS", "BOVINE_MILKANALYSIS"}));
    EXPECT_EQ(PlainSchema(out, "view"),
              QStringList({"BOVINE_ACTIONS_FULL", "BOVINE_ACTION_LC_LINK", "BOVINE_MILKANALYSIS_LC_LINK"}));

    // The order is compared as well as the names, since the row queries fill the columns by
    // position.
    EXPECT_EQ(Columns(QStringLiteral("BOVINES")),
              QStringList({"AnimalID", "AnimalEarTag", "MgtCode", "LineNo", "EID", "DoB", "CurrEnterprise", "CurrGroup",
                           "SexCode", "SexDesc", "BreedCode", "BreedDesc", "Colour", "PedigreeName", "PedigreeNo",
                           "CurrStatus", "DateOnFarm", "Source", "PurchaseCost", "DateOffFarm", "Destination",
                           "SaleRevenue", "DamEarTag", "DamName", "SireEarTag", "SireName", "AnimalComment"}));
    EXPECT_EQ(Columns(QStringLiteral("BOVINE_ACTIONS")),
              QStringList({"AnimalID", "ActionID", "ActionDate", "ActionType", "ActionGroup", "ActionDesc",
                           "OperatorName", "NoDays", "TotalQty", "UoM", "BatchNo", "TotalCost", "TotalRev",
                           "ActionComment", "DaysAgeAtAction", "FRLeft", "FRRight", "BKLeft", "BKRight",
                           "ActionAddInfo"}));
    EXPECT_EQ(Columns(QStringLiteral("BOVINE_MILKANALYSIS")),
              QStringList({"AnimalID", "MilkAnalysisID", "Date", "Qty1", "Qty2", "Qty3", "Fat", "Protein", "CellCount"}));
    {
        auto file = jet::Database::Open(out, QString());
        // The 30 characters of this column are what cuts the straw's name in the service row
        // checked further down.
        const auto info = *file->FieldSchema(QStringLiteral("BOVINE_ACTIONS"), QStringLiteral("ActionAddInfo"));
        EXPECT_EQ(info.type, jet::JetType::Text);
        EXPECT_EQ(info.size, 30);
        EXPECT_FALSE(info.required);
        EXPECT_EQ(file->FieldSchema(QStringLiteral("BOVINES"), QStringLiteral("LineNo"))->size, 6);
        EXPECT_EQ(file->FieldSchema(QStringLiteral("BOVINES"), QStringLiteral("DateOnFarm"))->type, jet::JetType::Date);
        EXPECT_EQ(file->FieldSchema(QStringLiteral("BOVINE_ACTIONS"), QStringLiteral("FRLeft"))->type, jet::JetType::Boolean);
        EXPECT_TRUE(file->IndexesOf(QStringLiteral("BOVINES")).empty());
        file->Close();
    }

    // One row per animal of the herd's stock type, by id.
    const jet::ResultSet animals =
        Rows(QStringLiteral("SELECT AnimalEarTag, MgtCode, LineNo, SexCode, CurrStatus, Format(DoB, 'dd/mm/yyyy'), "
                            "Format(DateOffFarm, 'dd/mm/yyyy'), SaleRevenue, DamEarTag, DateOffFarm FROM BOVINES ORDER BY AnimalID"));
    // The purchases and the calving gave the numbers in turn, so sorting by AnimalID gives the
    // cow, her calf and then the male. An ASSERT is used because the lines below index into the
    // rows.
    ASSERT_EQ(animals.rows.size(), 3u);
    EXPECT_EQ(animals.rows[0][0].ToString(), QStringLiteral("UK123456100099"));
    EXPECT_EQ(animals.rows[0][1].ToString(), QStringLiteral("99"));
    EXPECT_EQ(animals.rows[0][2].ToString(), QStringLiteral("99"));   // no line number: the management code
    EXPECT_EQ(animals.rows[0][5].ToString(), QStringLiteral("02/04/2019"));
    // The cow is still on the farm, so her leaving date is Null and not the 1961 date that stands
    // in for a missing action date.
    EXPECT_TRUE(animals.rows[0][9].IsNull());
    EXPECT_EQ(animals.rows[1][0].ToString(), QStringLiteral("UK123456100120"));
    EXPECT_EQ(animals.rows[1][8].ToString(), QStringLiteral("UK123456100099"));
    EXPECT_EQ(animals.rows[2][0].ToString(), QStringLiteral("UK123456100153"));
    EXPECT_EQ(animals.rows[2][6].ToString(), QStringLiteral("11/03/2023"));
    EXPECT_DOUBLE_EQ(vb::CDbl(animals.rows[2][7]), 950.0);

    // The male bought and sold without events: one usage row, ActionID 0 on
    // 01/01/1961, no texts, zero amounts and no quarter.
    const jet::ResultSet bare = Rows(QStringLiteral(
        "SELECT BOVINE_ACTIONS.ActionID, Format(ActionDate, 'dd/mm/yyyy'), Nz(ActionDesc, ''), TotalCost, TotalRev, "
        "FRLeft, BKRight, DaysAgeAtAction FROM BOVINE_ACTIONS INNER JOIN BOVINES ON BOVINES.AnimalID = BOVINE_ACTIONS.AnimalID "
        "WHERE AnimalEarTag = 'UK123456100153'"));
    ASSERT_EQ(bare.rows.size(), 1u);
    EXPECT_EQ(vb::CLng(bare.rows[0][0]), 0);
    EXPECT_EQ(bare.rows[0][1].ToString(), QStringLiteral("01/01/1961"));
    EXPECT_EQ(bare.rows[0][2].ToString(), QString());
    EXPECT_EQ(vb::CDbl(bare.rows[0][3]) + vb::CDbl(bare.rows[0][4]), 0.0);
    EXPECT_FALSE(bare.rows[0][5].ToBool());
    EXPECT_FALSE(bare.rows[0][6].ToBool());
    EXPECT_FALSE(bare.rows[0][7].IsNull());   // no age at an event there is none of: 0
    EXPECT_EQ(vb::CLng(bare.rows[0][7]), 0);

    // The cow's events in date order: the service reads "Served" and its
    // straw's long name is cut to the column's 30 characters; the mastitis
    // case marks its quarters.
    const jet::ResultSet cow = Rows(QStringLiteral(
        "SELECT ActionDesc, ActionAddInfo, FRLeft, FRRight, BKLeft, BKRight, Format(ActionDate, 'dd/mm/yyyy'), "
        "DaysAgeAtAction FROM BOVINE_ACTIONS INNER JOIN BOVINES ON BOVINES.AnimalID = BOVINE_ACTIONS.AnimalID "
        "WHERE AnimalEarTag = 'UK123456100099' ORDER BY ActionDate, BOVINE_ACTIONS.ActionID"));
    QStringList descs;
    for (const auto& r : cow.rows) descs << vb::NzStr(r[0]);
    // The loop below checks a row only if its description matches. Without these two assertions it
    // would pass quietly when the service or the calving was missing.
    ASSERT_TRUE(descs.contains(QStringLiteral("Served"))) << descs.join(u'|').toStdString();
    ASSERT_TRUE(descs.contains(QStringLiteral("Calved"))) << descs.join(u'|').toStdString();
    for (const auto& r : cow.rows) {
        if (vb::NzStr(r[0]) == QLatin1String("Served"))
            EXPECT_EQ(vb::NzStr(r[1]), QStringLiteral("Longwater Excalibur Supreme th"));
        // The mastitis was recorded for quarters FL and BR, so the first and last of the four
        // flags are true and the two between them false. The age is 1096 days to 2 April 2022,
        // with the leap day of 2020 among them, and 60 more to 1 June: 1156.
        if (r[6].ToString() == QLatin1String("01/06/2022")) {
            EXPECT_TRUE(r[2].ToBool());
            EXPECT_FALSE(r[3].ToBool());
            EXPECT_FALSE(r[4].ToBool());
            EXPECT_TRUE(r[5].ToBool());
            EXPECT_EQ(vb::CLng(r[7]), 1156);   // born 2 April 2019
            EXPECT_TRUE(vb::NzStr(r[1]).contains(QStringLiteral("Severe"), Qt::CaseInsensitive)) << vb::NzStr(r[1]).toStdString();
        }
    }

    // The claim follows the usage rows as a "Premium" row.
    const jet::ResultSet claim = Rows(QStringLiteral(
        "SELECT ActionDesc, TotalRev, TotalCost, ActionComment, DaysAgeAtAction, FRLeft, Format(ActionDate, 'dd/mm/yyyy') "
        "FROM BOVINE_ACTIONS WHERE ActionType = 'Premium'"));
    // The claim entered above has subtype 1 and reads First Claim. Its 80 counts as revenue with
    // no cost beside it, and its age is 30 days more than at the mastitis: 1186.
    ASSERT_EQ(claim.rows.size(), 1u);
    EXPECT_EQ(claim.rows[0][0].ToString(), QStringLiteral("First Claim"));
    EXPECT_DOUBLE_EQ(vb::CDbl(claim.rows[0][1]), 80.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(claim.rows[0][2]), 0.0);
    EXPECT_EQ(claim.rows[0][3].ToString(), QStringLiteral("Spring claim"));
    EXPECT_EQ(vb::CLng(claim.rows[0][4]), 1186);
    EXPECT_FALSE(claim.rows[0][5].ToBool());
    EXPECT_EQ(claim.rows[0][6].ToString(), QStringLiteral("01/07/2022"));

    // Milk recordings of the female only, and the lactation views through the engine.
    const jet::ResultSet milk = Rows(QStringLiteral(
        "SELECT Format(BM.[Date], 'dd/mm/yyyy'), BM.Qty1, LC.LactNo, Format(LC.PrevCDate, 'dd/mm/yyyy') "
        "FROM BOVINE_MILKANALYSIS AS BM INNER JOIN BOVINE_MILKANALYSIS_LC_LINK AS LC "
        "ON LC.MilkAnalysisID = BM.MilkAnalysisID ORDER BY BM.[Date]"));
    // The cow's two recordings fall on either side of her first calving. The one of April 2021
    // precedes it and belongs to lactation 0.
    ASSERT_EQ(milk.rows.size(), 2u);
    EXPECT_EQ(vb::CLng(milk.rows[0][2]), 0);
    EXPECT_EQ(milk.rows[1][0].ToString(), QStringLiteral("08/02/2022"));
    EXPECT_EQ(vb::CLng(milk.rows[1][2]), 1);    // a recording on the calving day is of the new lactation
    EXPECT_EQ(milk.rows[1][3].ToString(), QStringLiteral("08/02/2022"));
    const jet::ResultSet lact = Rows(QStringLiteral(
        "SELECT ActionDesc, LactNo, DaysFromCalving FROM BOVINE_ACTIONS_FULL WHERE AnimalEarTag = 'UK123456100099' "
        "AND (ActionDesc = 'Calved' OR ActionDesc = 'Served')"));
    ASSERT_EQ(lact.rows.size(), 2u);
    // The calving still counts to the lactation it ends, so it has number 0, while the service
    // after it has number 1. From 8 February to 1 May 2022 is 20 + 31 + 30 + 1 = 82 days.
    for (const auto& r : lact.rows) {
        if (r[0].ToString() == QLatin1String("Calved")) EXPECT_EQ(vb::CLng(r[1]), 0);   // the calving itself
        else {
            EXPECT_EQ(vb::CLng(r[1]), 1);
            EXPECT_EQ(vb::CLng(r[2]), 82);   // 8 February to 1 May
        }
    }
    // Equal counts show that the view's joins neither lose an action without a calving nor repeat
    // one that has several to choose from.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM BOVINE_ACTIONS_FULL")).rows[0][0].ToLong(),
              Rows(QStringLiteral("SELECT Count(*) FROM BOVINE_ACTIONS")).rows[0][0].ToLong());
}

// The milk recordings go by ear tag, read in Jet's order (any case), and by
// day, whatever the order of the cows' numbers and of the recordings: the
// heifer, numbered after the cow, has a tag in small letters that comes first.
TEST_F(FarmExport, MilkRecordingsGoByEarTagInAnyCaseThenByDay)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    // In a comparison by character code the small letters would sort after the capitals and put
    // this animal last. Its tag ends in 98 and the cow's in 99, so it comes first only if case is
    // ignored.
    Run(QStringLiteral("UPDATE Livestock SET LSEarTag = 'uk123456100098' WHERE LSEarTag = 'UK123456100120'"));
    // Jet reads a date between # signs with the month first, so 05/02/2023 is 2 May and 12/01/2022
    // is 1 December. The yields 0, 1 and 2 number the recordings by day, though they are entered
    // as 1, 2, 0.
    const auto record = [&](const char* day, int yield) {
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) SELECT LSIDNo, #%1#, %2 FROM Livestock "
                           "WHERE LSEarTag = 'uk123456100098'")
                .arg(QLatin1String(day)).arg(yield));
    };
    record("05/01/2023", 1);
    record("05/02/2023", 2);
    record("12/01/2022", 0);
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out)) << shown.join(u'|').toStdString();
    QStringList yields;
    // The query has no ORDER BY on purpose of the check: it reads the rows as the file holds them,
    // which is the order the export wrote them in.
    for (const auto& r : Rows(QStringLiteral("SELECT Qty1 FROM BOVINE_MILKANALYSIS")).rows) yields << r[0].ToString();
    EXPECT_EQ(yields, QStringList({"0", "1", "2", "30", "25"}));
}

// The cattle's event rows are the health events list's rows with weighings
// and feeds, each once: an event whose item has gone is left out as the list
// leaves it out, and claims come only as their "Premium" rows.
TEST_F(FarmExport, EventRowsAreTheEventsListsRows)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    long lost = 0;
    {
        // Picks the latest ordinary usage row; the update below points it to an item number that
        // does not exist, which makes it an event whose item has gone.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(UseID) FROM Usage WHERE UseType = 'U'"), jet::dbOpenSnapshot);
        lost = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
    }
    ASSERT_GT(lost, 0);
    db->Execute(QStringLiteral("UPDATE Usage SET UseDSID = 999999 WHERE UseID = ") + QString::number(lost), jet::dbFailOnError);
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out)) << shown.join(u'|').toStdString();

    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    ASSERT_TRUE(reports);
    // The list is built by the same report class that serves the health events list, so the
    // comparison follows that list's rules and not a copy of them kept in the test.
    const QString events =
        reports->HealthQuery(true, {}, {}, 0, QString(), true, {}, 0, 0, {}, {}, 0, false, false, true);
    QList<long> listed;
    {
        auto rs = db->OpenRecordset(events, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) listed << vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value());
        rs->Close();
    }
    // Premium rows are claims and ActionID 0 marks an animal without events. Neither is in the
    // events list, so both are left out of the comparison.
    QList<long> written;
    for (const auto& r : Rows(QStringLiteral("SELECT ActionID FROM BOVINE_ACTIONS WHERE ActionType <> 'Premium' "
                                             "AND ActionID <> 0")).rows)
        written << vb::CLng(r[0]);
    // The two sides come in different orders, so both are sorted. Duplicates are kept, and an
    // event written twice would therefore still make the lists differ.
    std::sort(listed.begin(), listed.end());
    std::sort(written.begin(), written.end());
    // Guards against two empty lists being equal, and the next line shows that the orphaned event
    // is really absent from the list it is compared with.
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_FALSE(listed.contains(lost));
    EXPECT_EQ(written, listed);
}

// Makes a file with a table of the user's own and a BOVINES table, then exports with cattle
// refused and sheep admitted. The file is made anew for both settings of the drop flag, so the
// second round does not see the result of the first.
TEST_F(FarmExport, AnExistingFileKeepsOtherTablesAndLosesWhatTheModulesRefuse)
{
    // The cattle module off: BOVINES is dropped (drop flag) or emptied.
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop);
        QFile::remove(out);
        {
            auto file = jet::Database::Create(out, QString());
            file->Execute(QStringLiteral("CREATE TABLE Notes (Note TEXT(20))"), jet::dbFailOnError);
            file->Execute(QStringLiteral("INSERT INTO Notes VALUES ('keep me')"), jet::dbFailOnError);
            file->Execute(QStringLiteral("CREATE TABLE BOVINES (AnimalID LONG)"), jet::dbFailOnError);
            file->Execute(QStringLiteral("INSERT INTO BOVINES VALUES (7)"), jet::dbFailOnError);
            file->Close();
        }
        xavora::g->g_strOptionsDataMax = Modules(0, 0, 0, 2);
        shown.clear();
        ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(drop, false, out)) << shown.join(u'|').toStdString();
        const QStringList tables = PlainSchema(out, "table");
        EXPECT_TRUE(tables.contains(QStringLiteral("Notes")));
        EXPECT_TRUE(tables.contains(QStringLiteral("SHEEP_ACTIONS")));
        // With the drop flag BOVINES must be gone; without it the table stays, but its one old row
        // must not, as the next line checks.
        EXPECT_EQ(tables.contains(QStringLiteral("BOVINES")), !drop);
        if (!drop) EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM BOVINES")).rows[0][0].ToLong(), 0);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Note FROM Notes")).rows[0][0].ToString(), QStringLiteral("keep me"));
        // The same number as the items in the sheep row query's select list; a column added to one
        // has to be added to the other.
        EXPECT_EQ(Columns(QStringLiteral("SHEEP_ACTIONS")).size(), 39);
        // No cattle tables: the lactation queries are kept all the same, as
        // their text, and reading one names the table it misses.
        EXPECT_TRUE(PlainSchema(out, "view").isEmpty());
        {
            auto file = jet::Database::Open(out, QString(), true);
            QStringList saved;
            for (long i = 0; i < file->QueryDefs().Count(); ++i) saved << file->QueryDefs().Item(i)->Name();
            // Sorted because the order in which the engine lists its saved queries is not what is
            // being tested.
            saved.sort();
            EXPECT_EQ(saved, QStringList({QStringLiteral("BOVINE_ACTIONS_FULL"), QStringLiteral("BOVINE_ACTION_LC_LINK"),
                                          QStringLiteral("BOVINE_MILKANALYSIS_LC_LINK")}));
            // Error 3078 is the engine's message for an input table or query it cannot find. If
            // the query opens after all, ADD_FAILURE reports it, since no exception would
            // otherwise make the test fail.
            try {
                file->OpenRecordset(QStringLiteral("BOVINE_ACTIONS_FULL"), jet::dbOpenSnapshot);
                ADD_FAILURE() << "read";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Number(), 3078);
            }
        }
    }
}

TEST_F(FarmExport, SheepActionsRepeatTheSheepOnEachEvent)
{
    // Two individually recorded ewes, one with two treatments, the other
    // with none.
    Run(QStringLiteral("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'"));
    // The first ewe has a comment and a health mark, which must appear on both of her event rows.
    // The second has neither, so her row shows how blanks come out.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSComment, LSHealthInd) "
                       "VALUES ('S1', 901, 'UK0901', 'E', #03/01/2022#, 'Lame ewe', 'MV')"));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('S1', 902, 'UK0902', 'E', "
                       "#03/02/2022#)"));
    // Any ZZ item will do, so the first is taken from the blank data set and no number is written
    // into the test.
    const long item = Long(QStringLiteral("SELECT TOP 1 DSIDNo FROM Deadstock WHERE DSIDType = 'ZZ' ORDER BY DSIDNo"));
    for (const char* day : {"05/01/2023", "06/01/2023"})
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseQtyPerDay, "
                           "UseDesc, UseValue) VALUES ('ZZ', %1, 'S1', 901, 'U', #%2#, 1, 'Foot bath', 2.5)")
                .arg(item)
                .arg(QString::fromLatin1(day)));
    xavora::g->g_strOptionsDataMax = Modules(0, 0, 0, 2);
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out)) << shown.join(u'|').toStdString();
    const jet::ResultSet rows = Rows(QStringLiteral(
        "SELECT AnimalEarTag, Format(ActionDate, 'dd/mm/yyyy'), Nz(ActionDesc, ''), AnimalComment, HealthStatus, "
        "TotalCost, ActionComment FROM SHEEP_ACTIONS"));
    QStringList got;
    // The item's description depends on the data set's own contents, so only whether there is one
    // is compared: desc for some text and a dash for none.
    for (const auto& r : rows.rows)
        got << QStringList({r[0].ToString(), r[1].ToString(), vb::NzStr(r[2]).isEmpty() ? QStringLiteral("-") : QStringLiteral("desc"),
                            vb::NzStr(r[3]), vb::NzStr(r[4]), QString::number(vb::NzDbl(r[5])), vb::NzStr(r[6])})
                   .join(u'|');
    // The days were entered month first and come back day first, so 05/01/2023 reads 01/05/2023.
    // The 2.5 stands under TotalCost because a ZZ item is not of type ZR. The ewe without events
    // keeps a single row, dated 01/01/1961 and with a cost of 0.
    EXPECT_EQ(got, QStringList({"UK0901|01/05/2023|desc|Lame ewe|MV|2.5|Foot bath",
                                "UK0901|01/06/2023|desc|Lame ewe|MV|2.5|Foot bath", "UK0902|01/01/1961|-|||0|"}));
}

// Exports twice into one file. The first call must fill the table that is there and leave its
// additional column alone; the second, with the make-table argument set, must replace the table by
// one with the export's own columns.
TEST_F(FarmExport, ExistingTableKeepsItsColumnsWithoutDropAndMakeTableWritesItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    {
        auto file = jet::Database::Create(out, QString());
        file->Execute(QStringLiteral("CREATE TABLE BOVINES (AnimalID LONG, AnimalEarTag TEXT(30), MgtCode TEXT(10), "
                                     "LineNo TEXT(6), EID TEXT(20), DoB DATETIME, CurrEnterprise TEXT(30), CurrGroup TEXT(30), "
                                     "SexCode TEXT(1), SexDesc TEXT(20), BreedCode TEXT(5), BreedDesc TEXT(30), Colour TEXT(20), "
                                     "PedigreeName TEXT(50), PedigreeNo TEXT(20), CurrStatus TEXT(20), DateOnFarm DATETIME, "
                                     "Source TEXT(50), PurchaseCost CURRENCY, DateOffFarm DATETIME, Destination TEXT(50), "
                                     "SaleRevenue CURRENCY, DamEarTag TEXT(30), DamName TEXT(50), SireEarTag TEXT(30), "
                                     "SireName TEXT(50), AnimalComment MEMO, Extra TEXT(5))"),
                      jet::dbFailOnError);
        file->Close();
    }
    // The existing table has the 27 export columns and then Extra, which the row queries do not
    // supply. Extra being still the last column shows that the table was kept and not made again.
    ASSERT_TRUE(VirtualFarm::ExportTables(out, QStringLiteral("BOVINES"), false, false, {})) << shown.join(u'|').toStdString();
    EXPECT_EQ(Columns(QStringLiteral("BOVINES")).last(), QStringLiteral("Extra"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM BOVINES")).rows[0][0].ToLong(), 3);

    ASSERT_TRUE(VirtualFarm::ExportTables(out, QStringLiteral("BOVINES"), false, true, {})) << shown.join(u'|').toStdString();
    EXPECT_FALSE(Columns(QStringLiteral("BOVINES")).contains(QStringLiteral("Extra")));
    EXPECT_EQ(Columns(QStringLiteral("BOVINES")).size(), 27);
    // Still 3 and not 6: the rows of the earlier export are replaced and not added to.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM BOVINES")).rows[0][0].ToLong(), 3);
}

// Asks the table driver for TRANSACTIONS by name, without going through the choice of tables by
// module. The 17 columns are DBID and the 16 that the row query selects.
TEST_F(FarmExport, TransactionsTableWhenTheDriverIsAskedForIt)
{
    ASSERT_TRUE(VirtualFarm::ExportTables(out, QStringLiteral("TRANSACTIONS"), true, false, {}))
        << shown.join(u'|').toStdString();
    const QStringList cols = Columns(QStringLiteral("TRANSACTIONS"));
    ASSERT_EQ(cols.size(), 17);
    EXPECT_EQ(cols.first(), QStringLiteral("DBID"));
    EXPECT_EQ(cols.last(), QStringLiteral("Customer"));
    EXPECT_TRUE(TempQueriesLeft().isEmpty());
}

// The field tables have no rows to write: they are made with their columns
// and empty, and the user is not warned of data the export cannot read.
TEST_F(FarmExport, FieldTablesAreMadeEmptyWithoutAWarning)
{
    // These two headings name columns of FIELD_ACTIONS. The first is trimmed and added after an
    // underscore, giving FA01_N; the blank one adds nothing and leaves plain FA02.
    Run(QStringLiteral("UPDATE Control SET CFFertHead01 = ' N ', CFFertHead02 = ''"));
    xavora::g->g_strOptionsDataMax = Modules(0, 0, 1, 0);
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out));
    EXPECT_EQ(shown.join(u'|').toStdString(), "");
    const QStringList actions = Columns(QStringLiteral("FIELD_ACTIONS"));
    // Checked with ASSERT, because the next lines read columns 32 and 33 by index.
    ASSERT_EQ(actions.size(), 42);
    EXPECT_EQ(actions[32], QStringLiteral("FA01_N"));
    EXPECT_EQ(actions[33], QStringLiteral("FA02"));
    EXPECT_EQ(Columns(QStringLiteral("FIELD_GM_SUMMARY")).size(), 15);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM FIELD_ACTIONS")).rows[0][0].ToLong(), 0);
}

// Goes through three ways an export can fail: nothing to export, a file in use and a file that is
// no database. Each must return False with one box of its own and leave nothing behind.
TEST_F(FarmExport, RefusalsAndFailuresReturnFalseWithTheirBox)
{
    // No module admits a table: the warning, and no file.
    xavora::g->g_strOptionsDataMax = Modules(0, 0, 0, 1);
    // Sheep at level 1 admits no table, so the export stops at the warning before any file is
    // made.
    EXPECT_FALSE(VirtualFarm::ExportVirtualFarm(true, false, out));
    EXPECT_EQ(shown, QStringList({"Sorry - there is no suitable data to export in this dataset!"}));
    EXPECT_FALSE(QFile::exists(out));

    // The file held by another export.
    xavora::g->g_strOptionsDataMax = Modules(1, 1, 0, 0);
    shown.clear();
    {
        // The lock is a file named after the export with .lck added. The braces end its life
        // before the third case, which needs to get past the lock to reach the bad file.
        os::LockFile other;
        ASSERT_TRUE(other.tryAcquire(out + QStringLiteral(".lck")));
        EXPECT_FALSE(VirtualFarm::ExportVirtualFarm(true, false, out));
    }
    EXPECT_EQ(shown, QStringList({"Unable to export the data.\rSomeone else is currently using the exported database.\r"
                                  "Please try again later."}));

    // A file that is not a database: the error box, nothing reported done.
    QFile::remove(out);
    {
        QFile junk(out);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }
    shown.clear();
    EXPECT_FALSE(VirtualFarm::ExportVirtualFarm(true, false, out));
    // Exactly one box: the error is told once and no message of success follows it. The error
    // number is left out of the comparison, only the text before it counts.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Unable to export the data.\rAn error has occurred during export.Number: ")))
        << shown[0].toStdString();
    EXPECT_TRUE(TempQueriesLeft().isEmpty());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".compact")));
}

// An export stopped midway leaves the chosen file as it was: missing when it
// is new, with its own tables when it was there.  The export is written under
// another name beside it, readable by its owner alone, and takes the chosen
// name only once finished.
TEST_F(FarmExport, AnExportStoppedMidwayLeavesTheChosenFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    // The milk recordings come after the cattle tables; without them the
    // export stops there, and the error box is shown before the working
    // files are cleared away.
    xavora::g->g_strOptionsDataMax = Modules(1, 1, 0, 0);
    // A folder with nothing else in it, so that listing it shows just the chosen file and whatever
    // the export puts beside it.
    const QString folder = home.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString chosen = QDir(folder).filePath(QStringLiteral("Hill Farm.db"));
    // Gives each file as its name and its permissions in four octal digits, such as Hill Farm.db
    // 0600. Hidden files are listed too, so a working file with a leading dot would not be missed.
    auto modes = [&] {
        QStringList found;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            struct stat info {};
            ::stat(QFile::encodeName(f.filePath()).constData(), &info);
            found << f.fileName() + QStringLiteral(" %1").arg(info.st_mode & 0777, 4, 8, QLatin1Char('0'));
        }
        return found;
    };
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        QFile::remove(chosen);
        if (existing) {
            auto file = jet::Database::Create(chosen, QString());
            file->Execute(QStringLiteral("CREATE TABLE Notes (Note TEXT(20))"), jet::dbFailOnError);
            file->Execute(QStringLiteral("INSERT INTO Notes VALUES ('keep me')"), jet::dbFailOnError);
            file->Close();
            // The owner-only mode is set here because the listing after the failed export is
            // compared with 0600 for the untouched file.
            QFile(chosen).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // The whole content is kept, so the later comparisons notice any change to the file and
        // not only a lost table.
        const QByteArray before = existing ? os::readFile(chosen) : QByteArray();
        QStringList midway;
        // Runs inside the export, while the error box is up, which is the one moment when the
        // working files can be seen. It uses EXPECT because an ASSERT needs a function without a
        // return value.
        forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) -> forms::DialogAnswer {
            shown << r.prompt;
            if (!r.prompt.startsWith(QStringLiteral("Unable to export the data."))) return {};
            midway = modes();
            EXPECT_EQ(QFile::exists(chosen), existing);
            if (existing) {
                EXPECT_EQ(os::readFile(chosen), before);
            }
            return {};
        });
        shown.clear();
        // Renaming the milk table makes its query fail after the cattle tables have been written.
        // It gets its name back straight after the call, ahead of any ASSERT that could end the
        // test early.
        db->RenameTable(QStringLiteral("MilkAn"), QStringLiteral("MilkAnAway"));
        EXPECT_FALSE(VirtualFarm::ExportVirtualFarm(true, false, chosen));
        db->RenameTable(QStringLiteral("MilkAnAway"), QStringLiteral("MilkAn"));
        // An empty list would mean that the error box never came or that nothing was there by
        // then, and the loop below would have nothing to check.
        ASSERT_FALSE(midway.isEmpty());
        // The working files and the lock beside the chosen file are the owner's alone.
        for (const QString& entry : midway) {
            // The space after the name matters: it matches the chosen file's own entry, but not a
            // lock or working file whose name merely begins with Hill Farm.db.
            if (!entry.startsWith(QStringLiteral("Hill Farm.db "))) {
                EXPECT_TRUE(entry.endsWith(QStringLiteral(" 0600"))) << entry.toStdString();
            }
        }
        // After the failure the folder is back to its first state, with neither a lock nor a
        // working file left in it.
        EXPECT_EQ(modes(), existing ? QStringList{QStringLiteral("Hill Farm.db 0600")} : QStringList{});
        if (existing) {
            EXPECT_EQ(os::readFile(chosen), before);
        }
    }
    // The answerer set in the loop refers to variables of the loop that no longer exist, so it
    // must be replaced before the next export can show a box.
    forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
        shown << r.prompt;
        return forms::DialogAnswer{};
    });
    // With the milk table back, the same path exports in full. The finished file takes the place
    // of the old one, is still for the owner alone and has no other file beside it.
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, chosen));
    EXPECT_EQ(modes(), QStringList{QStringLiteral("Hill Farm.db 0600")});
    EXPECT_TRUE(PlainSchema(chosen, "table").contains(QStringLiteral("BOVINES")));
}

TEST_F(FarmExport, DefaultFileAndTheFolderKept)
{
    EXPECT_EQ(QFileInfo(os::nativePath(VirtualFarm::DefaultExportFile())).fileName(), QStringLiteral("Hill Farm.db"));
    ASSERT_NO_FATAL_FAILURE(Herd());
    QDir(home.path()).mkpath(QStringLiteral("chosen"));
    const QString chosen = home.filePath(QStringLiteral("chosen/Hill Farm.db"));
    // This entry point also reports success in a box and remembers the folder. The default file
    // below therefore moves from the program's folder to the chosen one, under the same file name.
    ASSERT_TRUE(VirtualFarm::RunFarmDataExport(chosen));
    EXPECT_EQ(shown.last(), QStringLiteral("Data Exported to ") + chosen);
    EXPECT_EQ(os::nativePath(VirtualFarm::DefaultExportFile()), QFileInfo(chosen).absoluteFilePath());
    // An empty path writes FarmData.db into that folder.
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, QString()));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("chosen/FarmData.db"))));
}

TEST_F(FarmExport, GrossMarginSummaryTotalsEachCropGroupAndAll)
{
    xavora::g->g_strOptionsDataMax = Modules(0, 0, 1, 0);
    // The export makes FIELD_GM_SUMMARY with its columns but no rows; the summary routine only
    // inserts, so the table has to exist first.
    ASSERT_TRUE(VirtualFarm::ExportVirtualFarm(true, false, out));
    Run(QStringLiteral("CREATE TABLE GM (XCropGroup TEXT(30), XLSName TEXT(30), XLSSizeHa DOUBLE, XVariety TEXT(30), "
                       "XTotFertsBase DOUBLE, XTotSeedsBase DOUBLE, XTotSpraysBase DOUBLE, XTotContractBase DOUBLE, "
                       "XTotOtherBase DOUBLE, XTotTotCostsBase DOUBLE, XTotTotCostsPerHa DOUBLE, XTotRevenuesBase DOUBLE, "
                       "XTotRevenuesPerHa DOUBLE, XTotMarginBase DOUBLE, XTotMarginPerHa DOUBLE, Seq LONG)"));
    // The rows cover a group name in two spellings, a field name with an apostrophe that must get
    // through the SQL text, and a group whose fields have no area.
    const char* rows[] = {"'Wheat', 'Top Field', 10, 'Skyfall', 100, 50, 20, 5, 5, 175, 17.5, 1000, 100, 825, 82.5, 1",
                          "'wheat', 'Long Acre', 5, 'Skyfall', 50, 25, 10, 0, 0, 85, 17, 500, 100, 415, 83, 2",
                          "'Barley', 'Bottom''s End', 0, 'Laureate', 10, 10, 0, 0, 0, 20, 0, 0, 0, -20, 0, 3",
                          "'Barley', 'Dell', 0, 'Laureate', 10, 0, 0, 0, 0, 10, 0, 30, 0, 20, 0, 4"};
    for (const char* r : rows)
        Run(QStringLiteral("INSERT INTO GM VALUES (") + QString::fromLatin1(r) + u')');
    // Seq keeps the rows of a group next to each other; the routine starts a new total at each
    // change of name and does not sort for itself.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM GM ORDER BY Seq"), jet::dbOpenSnapshot);
    VirtualFarm::WriteGrossMarginSummary(rs, out);
    rs->Close();
    const jet::ResultSet gm =
        Rows(QStringLiteral("SELECT LineNo, Crop, FieldName, FieldSizeWorkHa, TotalContract, TotalCost, TotalCostHa, "
                            "TotalMargin FROM FIELD_GM_SUMMARY ORDER BY LineNo"));
    // Four fields, a total for each of the two groups and one for all make seven rows.
    ASSERT_EQ(gm.rows.size(), 7u);
    QStringList crops;
    for (const auto& r : gm.rows) crops << r[0].ToString() + u' ' + vb::NzStr(r[1]);
    EXPECT_EQ(crops, QStringList({"1 Wheat", "2 wheat", "3 Total for Wheat:", "4 Barley", "5 Barley",
                                  "6 Total for Barley:", "7 Total for All:"}));
    EXPECT_EQ(vb::NzStr(gm.rows[4][2]), QStringLiteral("Dell"));
    // Wheat: 15 ha; costs 150 + 75 + 30 + other 5 = 260 (other in the contract column), 260 / 15 a hectare.
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[2][3]), 15.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[2][4]), 5.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[2][5]), 260.0);
    // 260 / 15 is 17.333..., and the totals are written with two decimals.
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[2][6]), 17.33);
    // Barley has no area: its per-hectare figures are the plain sums.
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[5][6]), 30.0);
    // The margins are 825 + 415 for wheat and -20 + 20 for barley, so a negative amount is added
    // like any other and the whole comes to 1240.
    EXPECT_DOUBLE_EQ(vb::CDbl(gm.rows[6][7]), 1240.0);
}

TEST_F(FarmExport, FieldGenealogyQueryAndStatusTable)
{
    // Field 501 split into 502 and 503; 503 split again into 504; 505 alone;
    // 506 sold; 507 marked "R" with an active part 508.
    const char* fields[] = {"501, 0, ''", "502, 501, ''", "503, 501, ''", "504, 503, ''",
                            "505, 0, ''", "506, 0, 'S'",  "507, 0, 'R'",  "508, 507, ''"};
    // Each text holds the number, the field it was split from and the deletion mark. The part
    // before the first comma is used a second time to make the ear tag, as in FLD501.
    for (const char* f : fields)
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSDamID, LSDeleteInd, LSIDType, LSEarTag) VALUES (%1, 'F1', "
                           "'FLD' & %2)")
                .arg(QString::fromLatin1(f), QString::fromLatin1(f).section(u',', 0, 0)));
    xavora::g->DBDll->CreateQueryDef(QStringLiteral("FieldsPC"),
                                     QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE 'F*'"));
    VirtualFarm::BuildFieldGenealogyQuery(QStringLiteral("FieldsPC"), QStringLiteral("FieldTreePC"));
    QStringList got;
    for (const QString& row : Column(QStringLiteral(
             "SELECT XLSIDNo & ':' & ChildCount & ':' & StatusCode & ':' & StatusDesc FROM FieldTreePC ORDER BY XLSIDNo")))
        got << row;
    // 501 has two parts and no parent, hence T, and its blank mark gives Y. 503 is both a part and
    // split itself, hence M. 507 is its own root and marked R, so its third letter is N and it
    // reads Ref, not Split. 508 is a part whatever the mark of its root.
    EXPECT_EQ(got, QStringList({"501:2:ATY:Split", "502:0:ABN:Part", "503:1:AMY:Split", "504:0:ABN:Part",
                                "505:0:ANN:Active", "506:0:SNN:Sold", "507:1:RTN:Ref", "508:0:ABN:Part"}));

    // Built from the same source query but through the genealogy text. Field 505 has no relations,
    // so it shows the Active fallback, and each of the eight fields gets its row.
    VirtualFarm::BuildFieldStatusTable(QStringLiteral("FieldStatusPC"), QStringLiteral("FieldsPC"));
    EXPECT_EQ(Text(QStringLiteral("SELECT FieldStatus FROM FieldStatusPC WHERE XLSIDNo = 505")), QStringLiteral("Active"));
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM FieldStatusPC")), 8);
}

// The breeding company's files on a small herd: a cow served twice since
// her calving and found in calf, a heifer served twice and never calved, a
// cow sold before the file date; the farm's name with a comma and its
// address with a line break.
class GenusFiles : public FarmExport {
protected:
    // Runs the farm fixture's set-up first, then adds the herd and the settings that the
    // breeding-company files read.
    void SetUp() override
    {
        FarmExport::SetUp();
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("genus.txt")),
            "2021-01-10 purchase UK100001 sex=C dob=2018-01-01 mgt=1\n"
            "2021-01-10 purchase UK100002 sex=H dob=2020-01-01 mgt=2\n"
            "2021-01-10 purchase UK100003 sex=C dob=2018-01-01 mgt=3\n"
            "2022-03-01 calving UK100001 calf=UK100011 sex=B\n"
            "2022-04-01 milk UK100001 yield=30 fat=4.0 protein=3.2 cells=100\n"
            "2022-05-01 milk UK100001 yield=28 fat=4.2 protein=3.3 cells=150\n"
            "2022-05-01 service UK100001 sire=\"Bull Alpha\"\n"
            "2022-06-01 service UK100001 sire=\"Bull Bravo\"\n"
            "2022-07-20 pd UK100001 result=+\n"
            "2023-03-01 calving UK100003 calf=UK100013 sex=H\n"
            "2023-04-01 service UK100002 sire=\"Bull Alpha\"\n"
            "2023-05-01 service UK100002 sire=\"Bull Bravo\"\n"
            "2023-09-01 sale UK100003\n",
            vb::DateSerial(2024, 6, 15)));
        xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 15);
        Run("UPDATE [Parameters] SET PRMValue = '0' WHERE PRMName = 'BMHdForValidRec'");
        // Ties the B1 stock type to customer 1, whose name and address are changed on the next
        // line; they are the ones expected in the first two fields of the file.
        Run("UPDATE StockTypes SET STNAID = 1 WHERE STType = 'B1'");
        Run("UPDATE Customers SET NABusName = 'Hill Farm, Ltd', NAAdd1 = 'Top Road' & Chr(13) & Chr(10) & 'Dale' "
            "WHERE NAID = 1");
        // Lets go of a recordset the global may still hold, so that recordings read for another
        // herd are not used for this one.
        xavora::g->g_rsRecordingsByEnterprise.reset();
        // The folder is made here because one test puts a file into it before any export has run.
        QDir().mkpath(folder());
    }
    static QString folder() { return os::nativePath(Xav_Functions_Vorlen::GenusExportFolder()); }
    // The file's lines split into fields (the CR LF ends every line).
    static std::vector<QStringList> Lines(const QString& name)
    {
        // The bytes are read as they are, so the line ends can be checked. After the split at LF,
        // chopped(1) removes the CR. Fields are split at every comma, so a comma left inside a
        // value would shift all the fields after it.
        QFile f(QDir(folder()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        std::vector<QStringList> out;
        for (const QByteArray& line : bytes.split('\n'))
            if (!line.isEmpty()) out.push_back(QString::fromLatin1(line).chopped(1).split(QLatin1Char(',')));
        return out;
    }
    void Export(const char* type)
    {
        CAniHandling handling;
        handling.ExportGenusDataFile(QString::fromLatin1(type), Xav_Functions_Vorlen::GenusExportFolder(),
                                     vb::DateSerial(2024, 6, 15), QStringLiteral("B1"), QStringLiteral("Hill"));
    }
};

TEST_F(GenusFiles, GmsAndRmsLinesOfTheHerd)
{
    // The small letter shows that the file type is accepted in either case; b asks for both files.
    Export("b");
    const auto gms = Lines(QStringLiteral("Hill_GMS.CSV"));
    ASSERT_EQ(gms.size(), 2u) << "the heading and the cow that calved";
    EXPECT_EQ(gms[0].join(QLatin1Char(',')).toStdString(),
              "Name,Address,LineNumber,Animal Eartag,AnimalsHbn,DateOfBirth,SireHbn,SireName,Mgs Hbn,MgsSireName,"
              "CurrentLactation,CalvingDate,ProdIndex,Yield,ButterFatPercent,ProteinPercent,CellCount,TestDate,"
              "PreviousLactProdIndex");
    const QStringList& cow = gms[1];
    ASSERT_EQ(cow.size(), 19);
    // The comma becomes a space and joins the one after it, which gives two spaces; in the address
    // CR and LF become a space each. Without this the name would take up two fields and the
    // address two lines.
    EXPECT_EQ(cow[0], QStringLiteral("Hill Farm  Ltd"));
    EXPECT_EQ(cow[1], QStringLiteral("Top Road  Dale"));
    EXPECT_EQ(cow[3], QStringLiteral("UK100001"));
    EXPECT_EQ(cow[5], QStringLiteral("01/01/2018"));
    EXPECT_EQ(cow[10], QStringLiteral("1"));
    EXPECT_EQ(cow[11], QStringLiteral("01/03/2022"));
    // The yield and the fat come from a calculation, so only their form is tested: one decimal for
    // the yield, two decimals and a value from 4 up to 5 for the fat.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d$")).match(cow[13]).hasMatch()) << cow[13].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^4\\.\\d\\d$")).match(cow[14]).hasMatch()) << cow[14].toStdString();
    EXPECT_EQ(cow[17], QStringLiteral("01/05/2022"));

    const auto rms = Lines(QStringLiteral("Hill_RMS.CSV"));
    // The heading and four services, two for each animal served. The cow sold in 2023 has no line.
    ASSERT_EQ(rms.size(), 5u);
    EXPECT_EQ(rms[0][17], QStringLiteral("Sevice Number"));
    // Joins the chosen fields of one line with bars, so that a single comparison shows every
    // difference at once. The field numbers count from 0.
    auto cells = [&](size_t line, std::initializer_list<int> fields) {
        QStringList out;
        for (int f : fields) out << rms[line][f];
        return out.join(QLatin1Char('|')).toStdString();
    };
    // Cow 1: a service superseded by the next, which the diagnosis found in calf;
    // her results at the herd's latest recording on both lines.
    EXPECT_EQ(cells(1, {0, 4, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18}),
              "15/06/2024|UK100001|1|01/03/2022|28|4.2|3.3|150|01/05/2022|01/05/2022|1|-");
    EXPECT_EQ(cells(2, {4, 9, 13, 14, 17, 18}), "UK100001|28|01/05/2022|01/06/2022|2|+");
    // The heifer: never calved; her last service more than the assumed days ago.
    EXPECT_EQ(cells(3, {4, 7, 8, 9, 14, 17, 18}), "UK100002|0|||01/04/2023|1|-");
    // Both of the heifer's services are numbered from 1 although she has no calving to count from,
    // and the first is marked as failed because another followed it.
    EXPECT_EQ(cells(4, {4, 14, 17, 18}), "UK100002|01/05/2023|2|+");
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({"Hill_GMS.CSV", "Hill_RMS.CSV"}))
        << "nothing left under a temporary name";
}

TEST_F(GenusFiles, AFailedExportLeavesTheFileItReplacesAndAWrongTypeWritesNothing)
{
    const QString gms = QDir(folder()).filePath(QStringLiteral("Hill_GMS.CSV"));
    {
        QFile f(gms);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("last month's file\r\n");
    }
    Run("DROP TABLE MilkAn");   // the recordings cannot be read
    // The library lets the error through to its caller and shows no success, so the test expects
    // the exception itself. The file from last month must then still have its old content.
    EXPECT_THROW(Export("G"), vb::Error);
    QFile f(gms);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("last month's file\r\n"));
    f.close();
    // The listing shows that the half-made file was removed as well, and not only that the old one
    // survived.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({"Hill_GMS.CSV"}));

    shown.clear();
    // An unknown type is answered with a box and not with an exception, and the folder is left
    // untouched.
    Export("X");
    EXPECT_EQ(shown, QStringList({"File type must be 'G' - GMS, 'R' - RMS Or 'B' - Both!"}));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({"Hill_GMS.CSV"}));
}

TEST_F(FarmExport, BreedingCompanyExportTellsWhereTheFilesWent)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    // Goes through the program's own routine and not the library class, so it also covers the
    // closing message and the file name, which is taken from the data set's name.
    Xav_Functions_Vorlen::ExportGenusData(QStringLiteral("G"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("Genus (GMS) Output Complete to ") + Xav_Functions_Vorlen::GenusExportFolder() +
                                QLatin1Char('.'));
    EXPECT_TRUE(QFileInfo(os::nativePath(Xav_Functions_Vorlen::GenusExportFolder() + QStringLiteral("\\Hill Farm_GMS.CSV")))
                    .exists());
}

// A file type the library refuses writes nothing, and nothing is said to be
// complete after the library's warning.
TEST_F(FarmExport, ARefusedBreedingCompanyExportIsNotReportedComplete)
{
    ASSERT_NO_FATAL_FAILURE(Herd());
    shown.clear();
    Xav_Functions_Vorlen::ExportGenusData(QStringLiteral("X"));
    // The whole list is compared, so a message of completion after the warning would make the test
    // fail.
    EXPECT_EQ(shown, QStringList({"File type must be 'G' - GMS, 'R' - RMS Or 'B' - Both!"}));
    EXPECT_FALSE(QFileInfo(os::nativePath(Xav_Functions_Vorlen::GenusExportFolder() + QStringLiteral("\\Hill Farm_GMS.CSV")))
                     .exists());
}

} // namespace
