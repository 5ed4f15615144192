// The diary's system reminders, written afresh on a small data set holding the
// tables they read.
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/startup/DataSetGlobals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace SystemReminders_tests {

namespace {

using ScheduleSystemUpdateTest::BirthdayText;
using ScheduleSystemUpdateTest::ListCountText;
using ScheduleSystemUpdateTest::RemovePluralS;
using ScheduleSystemUpdateTest::ScheduleSystemUpdate;

vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Writes a date as a Jet literal, month first whatever the regional settings: 31 March 2025
// becomes #3/31/2025#. A time of day is dropped.
QString Us(vb::Date d) { return QStringLiteral("#%1/%2/%3#").arg(vb::Month(d)).arg(vb::Day(d)).arg(vb::Year(d)); }

TEST(SystemReminderTexts, CountsBirthdaysAndPlurals)
{
    // This test has no fixture behind it, so it creates the global objects itself.
    xavora::CreateGlobalObjects();
    struct Case {
        int n;
        const char* text;
        bool heifers, animals;
        const char* expected;
    };
    // The count picks singular or plural for the noun alone. The text after it is passed through
    // unchanged, so the caller chooses between "has" and "have".
    const Case cases[] = {
        {1, "Not Seen Bulling", false, false, "1 Cow Not Seen Bulling"},
        {3, "Not Served", false, false, "3 Cows Not Served"},
        {1, "Due to Calve", true, false, "1 Cow / Heifer Due to Calve"},
        {5, "Due for PD", true, false, "5 Cows / Heifers Due for PD"},
        {1, "has", false, true, "1 Animal has"},
        {5, "have", false, true, "5 Animals have"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListCountText(c.n, QString::fromLatin1(c.text), c.heifers, c.animals), QString::fromLatin1(c.expected));

    // The age is named for 21, 40 and 65 but left out for 33. An empty person's name falls back to
    // the business name.
    EXPECT_EQ(BirthdayText(40, "J Veduz", "Veduz Farms"), QStringLiteral("J Veduz's 40th Birthday"));
    EXPECT_EQ(BirthdayText(33, "J Veduz", "Veduz Farms"), QStringLiteral("J Veduz's Birthday"));
    EXPECT_EQ(BirthdayText(21, "", "Veduz Farms"), QStringLiteral("Veduz Farms's 21st Birthday"));
    EXPECT_EQ(BirthdayText(65, "A", ""), QStringLiteral("A's 65th Birthday"));

    // Outer spaces go as well as the final s, and a word that does not end in s is returned
    // unchanged.
    EXPECT_EQ(RemovePluralS(" Cows "), QStringLiteral("Cow"));
    EXPECT_EQ(RemovePluralS("SHEEP"), QStringLiteral("SHEEP"));
    EXPECT_EQ(RemovePluralS("Bags"), QStringLiteral("Bag"));
}

// Adds the tables the update reads to the movement data set, then turns the modules and switches
// off. A test turns on just the section it is about, so rows from other sections do not get into
// its checks.
class SystemReminders : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::MovementDataSetTest::SetUp();
        // SchSys marks the rows the update owns and SchSysType holds their code. The SchID counter
        // records the order of writing, which SystemRows relies on.
        Run("CREATE TABLE XavSchedule (SchID COUNTER, SchDate DATETIME, SchGroup LONG, SchDesc TEXT(100), "
            "SchDone YESNO, SchSys YESNO, SchSysType TEXT(10), SchAddInfo LONG, SchSStatus SHORT)");
        Run("CREATE TABLE Control (CFVATQuarterly YESNO)");
        Run("INSERT INTO Control VALUES (True)");
        // Left empty, so the reminders start from their built-in periods until a test stores its
        // own.
        Run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
        Run("CREATE TABLE XavInfDiseases (XavInfCode TEXT(5), XavInfDesc TEXT(15), XavInfProcess TEXT(12), "
            "XavInfNextVax DATETIME, XavInfSortOrder SHORT)");
        Run("CREATE TABLE PRControl (PRCFCurrentYear LONG, PRCFAccountsLink TEXT(1))");
        // The current payroll year is 2025. The birthday test uses it to leave out an employment
        // of 2024.
        Run("INSERT INTO PRControl VALUES (2025, 'Y')");
        Run("CREATE TABLE PREmployments (PRTID LONG, PRTNAID LONG, PRTPayrollYear LONG, PRTStartDate DATETIME, "
            "PRTEndDateLong LONG)");
        Run("CREATE TABLE PREmployeeDetails (PRENAID LONG, PREDoB DATETIME)");
        Run("ALTER TABLE Customers ADD COLUMN NAName TEXT(60)");
        // The herd list and the herd's month data are built with the fertility data.
        Run("ALTER TABLE Livestock ADD COLUMN LSPedNo TEXT(20)");
        Run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(30), BrdNMREqu TEXT(4), "
            "BrdEngEqu TEXT(4), BrdIreEqu TEXT(4), BrdWelEqu TEXT(4), BrdScoEqu TEXT(4))");
        Run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1), ClrDesc TEXT(20))");
        Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        Run("CREATE TABLE MROLineNos (MROLSID LONG, MROLNo LONG)");
        // Pads the code on the left to ten characters so that numbers sort as numbers: "9" gets
        // nine spaces and "10" gets eight, which puts 9 before 10.
        db->CreateQueryDef(QStringLiteral("MgtCodeSort"),
                           QStringLiteral("SELECT Livestock.LSIDNo, Right('          ' & Livestock.LSMgtCode, 10) AS "
                                          "MgtCodeSort FROM Livestock"));
        auto& g = *xavora::g;
        g.g_dtmToday = Day(2025, 6, 30);
        g.g_intBMLevel = 0;
        g.g_intSMLevel = 0;
        g.g_intACCLevel = 0;
        g.MY_USER_NO.clear();
        g.g_blnGenerateSysRecs = false;
        g.g_blnPR = false;
        // Birthday rows are written under this group, and the birthday test finds them by 77.
        g.g_lngBDayNRGroup = 77;
        g.g_lngPRNRGroup = 78;
        // The switches are kept outside g, and tests that turn one on do not turn it off again.
        // Without this line a setting would carry over into the next test.
        xavora::g_blnScheduleSwitches.fill(false);
    }

    // The diary's system rows as "code|text|dd/mm/yyyy", in the order written.
    QStringList SystemRows()
    {
        QStringList out;
        // A newly opened recordset stands on its first row, or at the end when there is none, so
        // the loop needs no MoveFirst.
        auto rs = db->OpenRecordset("SELECT * FROM XavSchedule WHERE SchSys = True ORDER BY SchID", jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("SchSysType").Value()) + "|" + vb::NzStr(rs->Fields("SchDesc").Value()) + "|" +
                       vb::Format(rs->Fields("SchDate").Value(), "dd/mm/yyyy");
        rs->Close();
        return out;
    }
    // Filters by the start of the line, which is the code: "F" takes the whole fertility section
    // and "F10E" a single kind of row.
    QStringList RowsOfCode(const QString& prefix)
    {
        QStringList out;
        for (const QString& r : SystemRows())
            if (r.startsWith(prefix)) out << r;
        return out;
    }
    // Replaces the list with a new one of n entries, whatever it held before. The entries are just
    // numbers, as the reminders checked here show only the count. With n = 0 the list is built but
    // empty, which differs from the unbuilt state set by nullptr.
    static void Fill(AutoNew<vb::Dictionary>& dic, int n)
    {
        dic = std::make_shared<vb::Dictionary>();
        for (int i = 1; i <= n; ++i) dic->Add(vb::Variant(i), vb::Variant(i));
    }
};

// These three rows appear with every module and switch off. The old system row goes although it is
// ticked done, while the user's own row, with SchSys False, has to survive the rewrite.
TEST_F(SystemReminders, ParameterRowsAlwaysWrittenAndOldSystemRowsReplaced)
{
    Run("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, SchSStatus) "
        "VALUES (#06/01/2025#, 0, 'old', True, True, 'F01B', 0, 0)");
    Run("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, SchSStatus) "
        "VALUES (#06/01/2025#, 3, 'Call the vet', False, False, '', 0, 0)");
    ScheduleSystemUpdate(xavora::g->g_dtmToday);
    EXPECT_EQ(SystemRows(), (QStringList{"PVWP|Voluntary Waiting Period = 45 days|30/06/2025",
                                         "PVWP|Serve to PD Period = 50 days|30/06/2025",
                                         "PVWP|Assume PD+ after 50 days|30/06/2025"}));
    EXPECT_EQ(Text("SELECT SchDesc FROM XavSchedule WHERE SchSys = False"), QStringLiteral("Call the vet"));
    EXPECT_EQ(Long("SELECT SchGroup FROM XavSchedule WHERE SchSysType = 'PVWP'"), 0);

    // Two of the three periods are stored now, so serve to PD keeps its default of 50. The list
    // still has three rows, which shows that the second run replaced the first run's rows.
    Run("INSERT INTO Parameters VALUES ('BMVWP', '42')");
    Run("INSERT INTO Parameters VALUES ('BMAssumePD', '60')");
    ScheduleSystemUpdate(xavora::g->g_dtmToday);
    EXPECT_EQ(SystemRows(), (QStringList{"PVWP|Voluntary Waiting Period = 42 days|30/06/2025",
                                         "PVWP|Serve to PD Period = 50 days|30/06/2025",
                                         "PVWP|Assume PD+ after 60 days|30/06/2025"}));
}

TEST_F(SystemReminders, VaccinationsDueWithinSixWeeksOfTheComputersDate)
{
    // The vaccination window follows the computer's clock and not g_dtmToday, so the dates are
    // built relative to it. Reading it once keeps the inserted and the expected dates the same.
    const vb::Date today = vb::Today();
    Run("INSERT INTO XavInfDiseases VALUES ('BVD', 'BVD', 'Booster', " + Us(today + 10) + ", 1)");
    // Sixty days ahead is beyond the six weeks, or 42 days, so Lepto gives no row.
    Run("INSERT INTO XavInfDiseases VALUES ('LEPTO', 'Lepto', 'Vaccine', " + Us(today + 60) + ", 2)");
    // A date of 0 is Jet's day zero and means no vaccination is planned. It must not be taken for
    // one long overdue, since a date already past, like Flu's below, does give a row.
    Run("INSERT INTO XavInfDiseases VALUES ('IBR', 'IBR', 'Vaccine', 0, 3)");
    Run("INSERT INTO XavInfDiseases VALUES ('FLU', 'Flu', 'Jab', " + Us(today - 3) + ", 12)");
    ScheduleSystemUpdate(xavora::g->g_dtmToday);
    // The code is I, the disease code padded to five characters and the sort order in four digits.
    // BVD with order 1 gives "IBVD  0001", ten characters, which just fills SchSysType.
    EXPECT_EQ(RowsOfCode("I"),
              (QStringList{"IBVD  0001|BVD Booster Due|" + vb::Format(vb::Variant(today + 10), "dd/mm/yyyy"),
                           "IFLU  0012|Flu Jab Due|" + vb::Format(vb::Variant(today - 3), "dd/mm/yyyy")}));
}

TEST_F(SystemReminders, FertilityListCounts)
{
    auto& g = *xavora::g;
    // The fertility rows need both this switch and a cattle level above 0. The end of the test
    // puts the level back to 0 with the switch still on.
    xavora::g_blnScheduleSwitches[3] = true;
    g.g_intBMLevel = 1;
    // Every list left unbuilt: building them gives empty lists and no rows.
    for (auto* dic : {&g.g_dicNotSeenBulling, &g.g_dicNotServed, &g.g_dicReturnList, &g.g_dicDueForPD,
                      &g.g_dicAssumedPDPlus, &g.g_dicDueToDryByDue, &g.g_dicDueToCalve, &g.g_dicNotInCalf,
                      &g.g_dicVetActionRequired, &g.g_dicEventAfterPDPlus})
        *dic = nullptr;
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_TRUE(RowsOfCode("F").isEmpty());
    // The run has to build a missing list itself, so the pointer is set afterwards even though the
    // list is empty.
    EXPECT_TRUE(g.g_dicDueToCalve.isSet());

    // A list that is already built is counted as it stands. The numbers below come from these
    // calls and not from animals in the tables.
    Fill(g.g_dicNotSeenBulling, 1);
    Fill(g.g_dicNotServed, 2);
    Fill(g.g_dicReturnList, 1);
    Fill(g.g_dicDueForPD, 5);
    Fill(g.g_dicAssumedPDPlus, 2);
    // Built but empty, so no row is written for it: the expected codes go from F05A straight to
    // F07C.
    Fill(g.g_dicDueToDryByDue, 0);
    Fill(g.g_dicDueToCalve, 1);
    Fill(g.g_dicNotInCalf, 3);
    Fill(g.g_dicVetActionRequired, 1);
    Fill(g.g_dicEventAfterPDPlus, 5);
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_EQ(RowsOfCode("F"), (QStringList{"F01B|1 Cow Not Seen Bulling|30/06/2025",
                                            "F02S|2 Cows Not Served|30/06/2025",
                                            "F03R|1 Cow / Heifer Due to Return|30/06/2025",
                                            "F04P|5 Cows / Heifers Due for PD|30/06/2025",
                                            "F05A|2 Cows / Heifers Assumed PD+|30/06/2025",
                                            "F07C|1 Cow / Heifer Due to Calve|30/06/2025",
                                            "F08N|3 Cows Not In Calf|30/06/2025",
                                            "F09V|1 Animal with vet action required|30/06/2025",
                                            "F10E|5 Animals have unexpected event(s) after PD+|30/06/2025"}));
    // With one animal the verb changes as well as the noun, from "have" to "has".
    Fill(g.g_dicEventAfterPDPlus, 1);
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_EQ(RowsOfCode("F10E"), QStringList{"F10E|1 Animal has unexpected event(s) after PD+|30/06/2025"});

    // Without the cattle module no fertility row.
    g.g_intBMLevel = 0;
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_TRUE(RowsOfCode("F").isEmpty());
}

// The next return is counted from the latest VAT posting. Quarterly, 31/03/2025 leads to
// 30/06/2025; monthly, 15/05/2025 leads to the end of the following month, also 30/06/2025. The
// row appears on that day and not on the day before.
TEST_F(SystemReminders, VatReturnDueAfterThePeriod)
{
    auto& g = *xavora::g;
    xavora::g_blnScheduleSwitches[1] = true;
    g.g_intACCLevel = 1;
    struct Case {
        bool quarterly;
        vb::Date last;
        vb::Date run;
        const char* expected;   // empty: no row
    };
    const Case cases[] = {
        {true, Day(2025, 3, 31), Day(2025, 6, 30), "AVA|VAT Return For 30/06/2025|30/06/2025"},
        {true, Day(2025, 3, 31), Day(2025, 6, 29), ""},
        {false, Day(2025, 5, 15), Day(2025, 6, 30), "AVA|VAT Return For 30/06/2025|30/06/2025"},
        {false, Day(2025, 5, 15), Day(2025, 6, 29), ""},
    };
    for (const Case& c : cases) {
        // The invoice numbers are used again in each case, and a posting left from the previous
        // case could be taken for the latest one.
        Run("DELETE FROM Invoice");
        Run(QStringLiteral("UPDATE Control SET CFVATQuarterly = ") + (c.quarterly ? "True" : "False"));
        // An older return, to prove that the latest one counts. In the quarterly cases it falls on
        // 31/12/2024, which would make a return due by 31/03/2025 and wrongly give a row on
        // 29/06/2025.
        Run("INSERT INTO Invoice (InvID, InvDate, InvType, InvNom) VALUES (1, " + Us(c.last - 90) + ", 'P', 'V0')");
        Run("INSERT INTO Invoice (InvID, InvDate, InvType, InvNom) VALUES (2, " + Us(c.last) + ", 'S', 'V0')");
        // Not VAT postings.
        Run("INSERT INTO Invoice (InvID, InvDate, InvType, InvNom) VALUES (3, " + Us(c.run) + ", 'S', 'S1')");
        // V0 alone is not enough; the invoice type matters too. This row and the one above carry
        // the run date, so counting either as the last return would push the next one into the
        // future and lose the expected row.
        Run("INSERT INTO Invoice (InvID, InvDate, InvType, InvNom) VALUES (5, " + Us(c.run) + ", 'Q', 'V0')");
        ScheduleSystemUpdate(c.run);
        const QStringList rows = RowsOfCode("AVA");
        if (QString::fromLatin1(c.expected).isEmpty())
            EXPECT_TRUE(rows.isEmpty()) << vb::CStr(vb::Variant(c.run)).toStdString();
        else
            EXPECT_EQ(rows, QStringList{QString::fromLatin1(c.expected)});
    }
    // No VAT return posted yet; and the installation 1817 never gets one.
    Run("DELETE FROM Invoice WHERE InvNom = 'V0'");
    ScheduleSystemUpdate(Day(2025, 6, 30));
    EXPECT_TRUE(RowsOfCode("AVA").isEmpty());
    // The last case left the setting at monthly, so a return of 31 January is well overdue by 30
    // June. The missing row below is therefore due to the installation number alone, and clearing
    // that number brings the row back.
    Run("INSERT INTO Invoice (InvID, InvDate, InvType, InvNom) VALUES (4, #01/31/2025#, 'S', 'V0')");
    g.MY_USER_NO = QStringLiteral("1817");
    ScheduleSystemUpdate(Day(2025, 6, 30));
    EXPECT_TRUE(RowsOfCode("AVA").isEmpty());
    g.MY_USER_NO.clear();
    ScheduleSystemUpdate(Day(2025, 6, 30));
    EXPECT_EQ(RowsOfCode("AVA").size(), 1);
}

// With the accounts module and the switch on, the debtor and creditor sections do run, and empty
// ledgers must give neither an ADE nor an ACR row.
TEST_F(SystemReminders, NoDebtorsOrCreditorsWhileTheLedgersAreEmpty)
{
    xavora::g_blnScheduleSwitches[2] = true;
    xavora::g->g_intACCLevel = 1;
    // The ledgers' tables as the invoice summary reads them, empty.
    Run("DROP TABLE Invoice");
    // Made again with the columns for amounts, due date and payment that the summary needs, in
    // place of the fixture's own Invoice table.
    Run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(10), InvType TEXT(1), "
        "InvNom TEXT(4), InvSorDestID LONG, InvNet CURRENCY, InvVAT CURRENCY, InvVatClaim LONG, InvPaidInd TEXT(1), "
        "InvDueDate DATETIME, InvPRCreated TEXT(1), InvBatchNo TEXT(10), InvQty SINGLE)");
    Run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4), PayDate DATETIME, PayRef TEXT(10), "
        "PayAmnt CURRENCY, PayBRec LONG, PayLMInvID LONG, PayPRCreated TEXT(1))");
    Run("ALTER TABLE Customers ADD COLUMN NASeq TEXT(10)");
    ScheduleSystemUpdate(xavora::g->g_dtmToday);
    EXPECT_TRUE(RowsOfCode("ADE").isEmpty());
    EXPECT_TRUE(RowsOfCode("ACR").isEmpty());
}

// Birthday rows are stored with SchSys False, so clearing the system rows does not remove them.
// The update has to look for an existing reminder itself, or each run would add another.
TEST_F(SystemReminders, BirthdaysOfEmployeesNearTheWorkingDate)
{
    auto& g = *xavora::g;
    xavora::g_blnScheduleSwitches[4] = true;
    // Besides the switch, the section is tested with both of these flags on; the fixture turns
    // them off.
    g.g_blnGenerateSysRecs = true;
    g.g_blnPR = true;
    g.g_dtmToday = Day(2025, 6, 20);
    // Turning 21 on 01/07/2025 (within two weeks), turning 40 on 20/05/2025
    // (more than a month ago), no date of birth, and one of another payroll year.
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (10, 'A Young', 'Young Ltd', 'E')");
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (11, 'B Older', '', 'E')");
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (12, 'C None', '', 'E')");
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (13, 'D Gone', '', 'E')");
    // The literal is month first: 1 July 2004. The 21st birthday is eleven days after the working
    // date of 20 June 2025.
    Run("INSERT INTO PREmployeeDetails VALUES (10, #07/01/2004#)");
    Run("INSERT INTO PREmployeeDetails VALUES (11, #05/20/1985#)");
    Run("INSERT INTO PREmployeeDetails VALUES (12, #01/01/1961#)");
    // 25 June is only five days away, so it is the payroll year 2024 of this employment, and not
    // the date, that keeps the reminder out.
    Run("INSERT INTO PREmployeeDetails VALUES (13, #06/25/1990#)");
    Run("INSERT INTO PREmployments VALUES (1, 10, 2025, #01/01/2020#, 0)");
    Run("INSERT INTO PREmployments VALUES (2, 11, 2025, #01/01/2020#, 0)");
    Run("INSERT INTO PREmployments VALUES (3, 12, 2025, #01/01/2020#, 0)");
    Run("INSERT INTO PREmployments VALUES (4, 13, 2024, #01/01/2020#, 0)");
    // An older, not yet done birthday row of the first employee is replaced.
    Run("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchAddInfo, SchSStatus) "
        "VALUES (#07/01/2024#, 77, 'old', False, False, '', 10, 0)");
    ScheduleSystemUpdate(g.g_dtmToday);
    ScheduleSystemUpdate(g.g_dtmToday);   // a second run adds nothing
    EXPECT_EQ(Column("SELECT SchDesc FROM XavSchedule WHERE SchGroup = 77"), QStringList{"A Young's 21st Birthday"});
    EXPECT_EQ(Text("SELECT Format(SchDate, 'dd/mm/yyyy') FROM XavSchedule WHERE SchGroup = 77"),
              QStringLiteral("01/07/2025"));
    EXPECT_EQ(Long("SELECT SchAddInfo FROM XavSchedule WHERE SchGroup = 77"), 10);
    EXPECT_EQ(Long("SELECT Count(*) FROM XavSchedule WHERE SchGroup = 77 AND SchSys = False"), 1);
    // The lookup goes by employee and exact birthday. The reminder for 2024 is no longer found
    // because its row was replaced.
    EXPECT_TRUE(ScheduleSystemUpdateTest::BirthdayReminderExists(10, Day(2025, 7, 1)));
    EXPECT_FALSE(ScheduleSystemUpdateTest::BirthdayReminderExists(10, Day(2024, 7, 1)));

    // A birthday row already ticked done stops a new one for that birthday.
    Run("UPDATE XavSchedule SET SchDone = True WHERE SchGroup = 77");
    // A row that is ticked done is neither replaced nor repeated, so the count stays at one.
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_EQ(Long("SELECT Count(*) FROM XavSchedule WHERE SchGroup = 77"), 1);

    // Near the new year the table's default of 01/01/1961 and day zero
    // (30/12/1899) fall inside the window: they stand for no date of birth and
    // give no reminder, while a real birthday that near does.
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (14, 'E Zero', '', 'E')");
    Run("INSERT INTO Customers (NAID, NAName, NABusName, NARecType) VALUES (15, 'F Real', '', 'E')");
    Run("INSERT INTO PREmployeeDetails VALUES (14, #12/30/1899#)");
    Run("INSERT INTO PREmployeeDetails VALUES (15, #12/28/1990#)");
    Run("INSERT INTO PREmployments VALUES (5, 14, 2025, #01/01/2020#, 0)");
    Run("INSERT INTO PREmployments VALUES (6, 15, 2025, #01/01/2020#, 0)");
    // From 25 December 2025 the window reaches over the year end: 28 December is three days away,
    // 30 December five and 1 January seven. The date alone would let all three through.
    g.g_dtmToday = Day(2025, 12, 25);
    ScheduleSystemUpdate(g.g_dtmToday);
    EXPECT_EQ(Long("SELECT Count(*) FROM XavSchedule WHERE SchGroup = 77 AND SchAddInfo IN (12, 14)"), 0);
    // This employee turns 35, an age that is not named, so the text is the plain form.
    EXPECT_EQ(Column("SELECT SchDesc FROM XavSchedule WHERE SchGroup = 77 AND SchAddInfo = 15"),
              QStringList{"F Real's Birthday"});
}

TEST_F(SystemReminders, ErrorsCarryTheUpdatesLabel)
{
    // The vaccination section runs whatever the switches say, so a missing table is sure to make
    // the update fail.
    Run("DROP TABLE XavInfDiseases");
    try {
        ScheduleSystemUpdate(xavora::g->g_dtmToday);
        FAIL() << "expected an error";
    } catch (const vb::Error& e) {
        // The update puts its own label in front of the error's source before passing it on. Just
        // the start is compared, as what follows the bar depends on where the error arose.
        EXPECT_TRUE(e.Source().startsWith("<3>ScheduleSystemUpdate: ScheduleSystemUpdate|")) << e.Source().toStdString();
    }
}

// The standstill row depends on the same cattle level and switch as the fertility lists, so those
// are worked out in these runs too. Standstill() picks out the CLO rows to keep them apart.
class StandstillReminder : public SystemReminders {
protected:
    void SetUp() override
    {
        SystemReminders::SetUp();
        xavora::g->g_intBMLevel = 1;
        xavora::g_blnScheduleSwitches[3] = true;
    }
    QStringList Standstill()
    {
        return Column("SELECT SchDesc FROM XavSchedule WHERE SchSysType = 'CLO' AND SchSys = True");
    }
};

// One arrival on 10 March 2021 is seen from three working dates. The row shows on the day itself
// and up to day 14, the 24th, and is gone on the 25th. The standstill in the text ends earlier,
// six days after the arrival, on the 16th.
TEST_F(StandstillReminder, LastArrivalWithinFourteenDays)
{
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(60, "P", 3);
    Move(1, "M", "A", D(2021, 3, 10), 1, 60, "PE");
    struct Case {
        vb::Date today;
        const char* expected;   // empty: no row
    };
    const Case cases[] = {
        {D(2021, 3, 10), "Last On Movement : 10/03/21 (Standstill upto, and including 16/03/2021)"},
        {D(2021, 3, 24), "Last On Movement : 10/03/21 (Standstill upto, and including 16/03/2021)"},
        {D(2021, 3, 25), ""},
    };
    for (const Case& c : cases) {
        // The working date in g and the date passed to the update are moved together, so a case
        // does not mix two days.
        xavora::g->g_dtmToday = c.today;
        ScheduleSystemUpdate(c.today);
        const QStringList rows = Standstill();
        if (QString::fromLatin1(c.expected).isEmpty())
            EXPECT_TRUE(rows.isEmpty()) << rows.join(";").toStdString();
        else
            EXPECT_EQ(rows, QStringList{QString::fromLatin1(c.expected)});
    }
    // Dated on the run date; without the movement check no row.
    xavora::g->g_dtmToday = D(2021, 3, 12);
    ScheduleSystemUpdate(D(2021, 3, 12));
    // The row carries the run date, 12 March, while the arrival date of the 10th stands only in
    // its text.
    EXPECT_EQ(Text("SELECT Format(SchDate, 'dd/mm/yyyy') FROM XavSchedule WHERE SchSysType = 'CLO'"),
              QStringLiteral("12/03/2021"));
    xavora::g_blnScheduleSwitches[3] = false;
    // The run before this one wrote a row, so an empty result shows both that the old row was
    // cleared and that no new one was written.
    ScheduleSystemUpdate(D(2021, 3, 12));
    EXPECT_TRUE(Standstill().isEmpty());
}

} // namespace

} // namespace SystemReminders_tests
