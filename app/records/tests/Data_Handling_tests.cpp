// The record layer: diary rows, the main address, logins and operators.
#include "app/records/Data_Handling.h"
#include "app/startup/DataSetGlobals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/Passwords.h"

#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Tests the record layer against a scratch database. SetUp creates the Customers, Logins and
// XavSchedule tables, and a test fills them with SQL through Run or with customer. It then calls
// Data_Handling or DataBase_Update_Functions and checks the result either by querying the tables
// or by flattening a returned recordset with rows. The last test also goes through the globals in
// xavora::g, so it sets the date, the option levels and the schedule switches itself before
// calling.
class Data_HandlingTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        Run(QStringLiteral("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NASeq TEXT(3), NABusName TEXT(35))"));
        // The 15 characters of LOPermissions matter to a test: SaveLoginHashesReplacesAndDeletes
        // overruns them on purpose to make an insert fail.
        Run(QStringLiteral("CREATE TABLE Logins (LONAID LONG NOT NULL, LOPassword TEXT(120) NOT NULL, "
                           "LOPermissions TEXT(15) NOT NULL)"));
        Run(QStringLiteral("CREATE TABLE XavSchedule (SchID COUNTER PRIMARY KEY, SchDate DATETIME, SchGroup LONG, "
                           "SchDesc TEXT(100), SchDone YESNO, SchSys YESNO, SchSysType TEXT(10), SchAddInfo LONG, "
                           "SchSStatus SHORT)"));
    }
    // The INSERT names no columns, so the arguments have to follow the column order of the CREATE
    // TABLE above. The texts go between single quotes as they are, so a name passed here must not
    // contain an apostrophe.
    void customer(long id, const char* type, const char* seq, const char* name)
    {
        Run(QStringLiteral("INSERT INTO Customers VALUES (%1, '%2', '%3', '%4')")
                .arg(id).arg(QLatin1String(type), QLatin1String(seq), QLatin1String(name)));
    }
    // Reads from the current row to the end and gives one string a row, with the fields joined by
    // '|' in the order asked for. An empty value leaves an empty cell, as in "7|Ann|False|". The
    // recordset is closed here, so the caller cannot read it again.
    QStringList rows(jet::RecordsetPtr rs, const QStringList& fields)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            out << cells.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }
};

TEST_F(Data_HandlingTest, OpenScheduleRecordFindsTheRowOrOffersAnEmptyOne)
{
    Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, "
                       "SchSStatus) VALUES (#1/2/2025#, 100, 'Worm calves', False, False, '', 0, 0)"));
    // SchID is a counter, so the number is read back rather than assumed. The table holds one row,
    // which makes the query unambiguous.
    const long id = Long(QStringLiteral("SELECT SchID FROM XavSchedule"));
    jet::RecordsetPtr rs;
    ASSERT_TRUE(Data_Handling::OpenScheduleRecord(id, rs));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("SchDesc")).Value()), QStringLiteral("Worm calves"));
    // Editing through the returned recordset and reading the table separately shows that it is
    // updatable and that the change reaches the database.
    rs->Edit();
    rs->Fields(QStringLiteral("SchDone")).SetValue(vb::Variant(true));
    rs->Update();
    EXPECT_TRUE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule")).ToBool());
    // With a single row in the table, id + 1 belongs to no entry and the call reports false.
    EXPECT_FALSE(Data_Handling::OpenScheduleRecord(id + 1, rs));
    // Zero is a case of its own: the call succeeds with an empty recordset, whereas an unknown
    // number gives false.
    ASSERT_TRUE(Data_Handling::OpenScheduleRecord(0, rs));
    EXPECT_TRUE(rs->EOF_());
}

// The diary's selections (first field SchDone) are closed, the rest stay
// open, and a second call finds nothing left to close.
TEST_F(Data_HandlingTest, CloseScheduleRecordsetsClosesOnlyTheDiarysSelections)
{
    Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, "
                       "SchSStatus) VALUES (#1/2/2025#, 100, 'Worm calves', False, False, '', 0, 0)"));
    EXPECT_EQ(Data_Handling::CloseScheduleRecordsets(), 0);
    jet::RecordsetPtr done1 = db->OpenRecordset(QStringLiteral("SELECT SchDone, SchDesc FROM XavSchedule"));
    // The lower-case name and the snapshot type check that neither the spelling of the field nor
    // the kind of recordset keeps a selection from being recognised.
    jet::RecordsetPtr done2 = db->OpenRecordset(QStringLiteral("SELECT schdone FROM XavSchedule"), jet::dbOpenSnapshot);
    jet::RecordsetPtr whole = db->OpenRecordset(QStringLiteral("SELECT * FROM XavSchedule"));
    jet::RecordsetPtr other = db->OpenRecordset(QStringLiteral("SELECT NAID FROM Customers"));
    jet::RecordsetPtr closedBefore = db->OpenRecordset(QStringLiteral("SELECT SchDone FROM XavSchedule"));
    closedBefore->Close();
    {
        // One released by its holder is no longer open.
        jet::RecordsetPtr released = db->OpenRecordset(QStringLiteral("SELECT SchDone FROM XavSchedule"));
    }
    // Of the six selections opened above, done1 and done2 count. The first fields of whole and
    // other are SchID and NAID, closedBefore was already closed, and released went out of scope
    // with its block.
    EXPECT_EQ(Data_Handling::CloseScheduleRecordsets(), 2);
    // The pointers are still held here, but the recordset behind them is closed, so using one
    // raises an error.
    EXPECT_THROW(done1->MoveFirst(), vb::Error);
    EXPECT_THROW(done2->MoveFirst(), vb::Error);
    EXPECT_NO_THROW(whole->MoveFirst()) << "SchDone is not its first field";
    EXPECT_FALSE(whole->EOF_());
    // Customers has no rows in this test, so the check asks for a field name, which needs no
    // current row.
    EXPECT_NO_THROW(other->Fields(0L).Name());
    EXPECT_EQ(Data_Handling::CloseScheduleRecordsets(), 0);
}

TEST_F(Data_HandlingTest, MainAddressMustBeTheOnlyOne)
{
    EXPECT_FALSE(Data_Handling::LoadMainAddress());
    // The type is "^O" and the second address below is plain "^". Both count as a main address, so
    // the mark is recognised inside a longer type as well as alone.
    customer(1, "^O", "", "Hill Farm");
    ASSERT_TRUE(Data_Handling::LoadMainAddress());
    EXPECT_EQ(vb::NzStr(Data_Handling::MainAddressRS()->Fields(QStringLiteral("NABusName")).Value()),
              QStringLiteral("Hill Farm"));
    customer(2, "^", "", "Second Home");
    EXPECT_FALSE(Data_Handling::LoadMainAddress());
    // The failed load also drops the recordset of the earlier successful one, so no caller goes on
    // reading Hill Farm.
    EXPECT_EQ(Data_Handling::MainAddressRS(), nullptr);
}

TEST_F(Data_HandlingTest, LoginUsersHomeFirstThenOperatorsBySequence)
{
    // The rows go in out of order so that the sorting shows. Ann (001) must come before Bob (002),
    // and the home address before both. The merchant has the lowest sequence, 000, but is of type
    // S and must not appear.
    customer(5, "O", "002", "Bob");
    customer(1, "^", "", "Hill Farm");
    customer(7, "O", "001", "Ann");
    customer(9, "S", "000", "Feed Merchant");
    ASSERT_TRUE(DataBase_Update_Functions::SaveLogin(5, QStringLiteral("secret"), QStringLiteral("ABC")));
    bool all = true;
    // The home row is listed as "Administrator" instead of its business name. Bob alone has a
    // Logins row, so PWDSet is True and permissions are filled in for him and nobody else.
    EXPECT_EQ(rows(Data_Handling::GetLoginUsersRS(all), {QStringLiteral("NAID"), QStringLiteral("NABusName"),
                                                          QStringLiteral("PWDSet"), QStringLiteral("LOPermissions")}),
              (QStringList{QStringLiteral("1|Administrator|False|"), QStringLiteral("7|Ann|False|"),
                           QStringLiteral("5|Bob|True|ABC")}));
    all = false;
    // With the flag off, the list shrinks to users who have a stored login, here number 5.
    EXPECT_EQ(rows(Data_Handling::GetLoginUsersRS(all), {QStringLiteral("NAID")}), QStringList{QStringLiteral("5")});
}

TEST_F(Data_HandlingTest, SaveLoginHashesReplacesAndDeletes)
{
    ASSERT_TRUE(DataBase_Update_Functions::SaveLogin(3, QStringLiteral("it's me"), QStringLiteral("1111")));
    const QString stored = Text(QStringLiteral("SELECT LOPassword FROM Logins WHERE LONAID = 3"));
    EXPECT_NE(stored, QStringLiteral("it's me"));
    // The stored text cannot be compared with the password directly; VerifyPassword is what ties
    // the two together.
    EXPECT_TRUE(xavora::Passwords::VerifyPassword(QStringLiteral("it's me"), stored));
    // A stored value goes back unchanged; the old row is replaced.
    ASSERT_TRUE(DataBase_Update_Functions::SaveLogin(3, QString(), QStringLiteral("22'22"), stored));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Logins WHERE LONAID = 3")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT LOPassword FROM Logins")), stored);
    // The apostrophe in the permissions has to survive being written by SQL.
    EXPECT_EQ(Text(QStringLiteral("SELECT LOPermissions FROM Logins")), QStringLiteral("22'22"));
    // A failing insert (permissions too long) rolls the delete back too.
    EXPECT_FALSE(DataBase_Update_Functions::SaveLogin(3, QStringLiteral("x"), QString(40, QLatin1Char('A'))));
    // Forty characters do not fit the 15 of the column. Had the delete been kept, login 3 would be
    // gone and this query would find no "22'22".
    EXPECT_EQ(Text(QStringLiteral("SELECT LOPermissions FROM Logins")), QStringLiteral("22'22"));
    ASSERT_TRUE(DataBase_Update_Functions::DeleteLogin(3));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Logins")), 0);
}

TEST_F(Data_HandlingTest, OperatorsWithTheMainAddressFirst)
{
    customer(4, "O", "003", "Carl");
    customer(2, "O", "001", "#Hidden");
    customer(6, "O^", "009", "Home Op");
    customer(3, "O", "002", "Dee");
    // Number 2 is left out because its name begins with '#'. Number 6 carries the '^' mark and
    // leads although its sequence, 009, is the highest; 3 (002) and 4 (003) follow in order.
    EXPECT_EQ(rows(Data_Handling::GetOperatorsRS(QStringLiteral("NASeq")), {QStringLiteral("NAID")}),
              (QStringList{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("4")}));
    // Sorted by number, 6 would come last, so its first place comes from the mark and not from the
    // sort field.
    EXPECT_EQ(rows(Data_Handling::GetOperatorsRS(QStringLiteral("NAID")), {QStringLiteral("NAID")}),
              (QStringList{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(Data_HandlingTest, RefreshIntroRemindersRegeneratesSystemEntriesOnlyWhenAsked)
{
    // With quarterly VAT off, the other three tables empty and the levels and switches below at
    // zero or false, regeneration comes down to the three entries expected further on.
    Run(QStringLiteral("CREATE TABLE Control (CFVATQuarterly YESNO)"));
    Run(QStringLiteral("INSERT INTO Control VALUES (False)"));
    Run(QStringLiteral("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)"));
    Run(QStringLiteral("CREATE TABLE XavInfDiseases (XavInfCode TEXT(5), XavInfDesc TEXT(15), XavInfProcess TEXT(12), "
                       "XavInfNextVax DATETIME, XavInfSortOrder SHORT)"));
    Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30))"));
    // A system entry (SchSys True) that regeneration would not write itself, so its presence or
    // absence tells whether the old entries were cleared.
    Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, "
                       "SchSStatus) VALUES (#1/2/2025#, 0, 'stale', False, True, 'F01B', 0, 0)"));
    Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, "
                       "SchSStatus) VALUES (#1/2/2025#, 0, 'Worm calves', False, False, '', 0, 0)"));
    auto& g = *xavora::g;
    // A fixed date keeps the outcome independent of the day the test runs.
    g.g_dtmToday = vb::DateSerial(2025, 6, 30);
    g.g_intBMLevel = 0;
    g.g_intSMLevel = 0;
    g.g_intACCLevel = 0;
    g.g_lngPRNRGroup = 78;
    g.g_lngLMNRGroup = 79;
    xavora::g_blnScheduleSwitches.fill(false);
    // An insert that leaves SchSStatus out now stores 0 instead of Null.
    Run(QStringLiteral("ALTER TABLE XavSchedule ALTER COLUMN SchSStatus SHORT DEFAULT 0"));
    // SchID counts upwards, so this order is the order in which the entries were written.
    const QString sys = QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchSys = True ORDER BY SchID");

    bool regenerate = false;
    Data_Handling::RefreshIntroReminders(regenerate);
    // Without regeneration the old system entry stays, yet the list is still loaded into
    // g_rsSchedule.
    EXPECT_EQ(Column(sys), QStringList{QStringLiteral("stale")});
    ASSERT_TRUE(g.g_rsSchedule);

    regenerate = true;
    Data_Handling::RefreshIntroReminders(regenerate);
    // Parameters has no rows, so the 45 and 50 days do not come from there.
    EXPECT_EQ(Column(sys), (QStringList{QStringLiteral("Voluntary Waiting Period = 45 days"),
                                        QStringLiteral("Serve to PD Period = 50 days"),
                                        QStringLiteral("Assume PD+ after 50 days")}));
    // The entry with SchSys False belongs to the user and must outlive the clearing of the system
    // entries.
    EXPECT_EQ(Text(QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchSys = False")), QStringLiteral("Worm calves"));
    // The reloaded list holds the new rows.
    long shown = 0;
    for (; !g.g_rsSchedule->EOF_(); g.g_rsSchedule->MoveNext()) ++shown;
    // Three generated entries and the user's own make four. The loop starts at the current row, so
    // the count also relies on the list being handed over at its first row.
    EXPECT_EQ(shown, 4);
    g.g_rsSchedule->Close();
}

} // namespace
