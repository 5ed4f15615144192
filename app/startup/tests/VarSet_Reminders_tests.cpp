// The diary query: which entries each caller's filters keep, in what order,
// with which group names.
#include "app/startup/VarSet_Reminders.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Fills a scratch data set with a small diary around a fixed working date and compares what
// VarSet::LoadReminders returns with exact lists. SetUp builds the two tables and the group
// numbers held in xavora::g before each test, so a test may add rows of its own without touching
// the others. Rows go in through add and come back through listed, which flattens a recordset to
// strings so that one comparison covers selection, order and group name together. A changed seed
// row can therefore alter the expected lists of several tests.
class VarSetReminders : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        Run(QStringLiteral("CREATE TABLE XavSchedule (SchID COUNTER PRIMARY KEY, SchDate DATETIME, SchGroup LONG, "
                           "SchDesc TEXT(100), SchDone YESNO, SchSys YESNO, SchSysType TEXT(10), SchAddInfo LONG, "
                           "SchSStatus SHORT)"));
        Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))"));
        for (const char* row : {"'NR', 100, 'Reminders'", "'NR', 101, 'Actions'", "'NR', 104, 'Payroll'",
                                "'NR', 108, 'Ledger'", "'NR', 109, 'Birthdays'"})
            Run(QStringLiteral("INSERT INTO StockLocGroup VALUES (") + QLatin1String(row) + QLatin1Char(')'));
        auto& g = *xavora::g;
        // Day offsets count from this date and the date filters below are written for it: offset
        // 42 is 21 April 2025, the "4/21/2025" of one case.
        g.g_dtmToday = vb::DateSerial(2025, 3, 10);
        // These three must match the group numbers inserted above, as the payroll and ledger modes
        // are expected to pick their entries by them.
        g.g_lngPRNRGroup = 104;
        g.g_lngLMNRGroup = 108;
        g.g_lngBDayNRGroup = 109;
        // day offset from the working date, group, text, done, system, type, sync status
        add(-5, 100, "Past and open", false, false, "", 0);
        add(-5, 100, "Past and done", true, false, "", 0);
        add(0, 101, "Today open", false, false, "", 0);
        add(0, 100, "Today done", true, false, "", 0);
        add(1, 100, "Tomorrow", false, false, "", 0);
        // The last day of the six-week window; the next row lies one day past it and must drop out
        // of the due list.
        add(42, 100, "Six weeks on", false, false, "", 0);
        add(43, 100, "Six weeks and a day", false, false, "", 0);
        // Open and inside the window, so only its sync status of 3 can keep it out of the due
        // list.
        add(2, 100, "Deleted [old] note", false, false, "", 3);
        add(3, 104, "Payroll note", false, false, "", 0);
        // A system entry in the payroll group is expected under the name "System", whereas the one
        // in the ledger group below keeps "Ledger".
        add(3, 104, "Month end", false, true, "MND", 0);
        add(4, 108, "Ledger note", false, false, "", 0);
        add(4, 108, "Year end", false, true, "YND", 0);
        add(5, 109, "Bob's birthday", false, false, "", 0);
        // Group 0 has no row in StockLocGroup, so the name "System" cannot come from that table.
        // The brackets serve the search cases.
        add(6, 0, "Update ready [v2]", false, true, "UPD", 0);
    }
    void add(int day, long group, const char* text, bool done, bool sys, const char* type, int status)
    {
        // Each arg() fills the lowest marker left in the whole string, inserted text included, so
        // a description must not contain a percent sign followed by a digit. The type goes between
        // bare quotes and must hold no apostrophe.
        Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, "
                           "SchAddInfo, SchSStatus) VALUES (%1, %2, %3, %4, %5, '%6', 0, %7)")
                .arg(ulvshared::SqlDate(xavora::g->g_dtmToday + day))
                .arg(group)
                .arg(ulvshared::SqlQuote(QString::fromUtf8(text)))
                .arg(done ? QStringLiteral("True") : QStringLiteral("False"))
                .arg(sys ? QStringLiteral("True") : QStringLiteral("False"))
                .arg(QLatin1String(type))
                .arg(status));
    }
    // Each row as "description/group name" (with "/Y" or "/N" in ledger mode).
    static QStringList listed(jet::RecordsetPtr rs, bool tagText = false)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString s = vb::NzStr(rs->Fields(QStringLiteral("SchDesc")).Value()) + QLatin1Char('/') +
                        vb::NzStr(rs->Fields(QStringLiteral("GroupDesc")).Value());
            if (tagText) s += QLatin1Char('/') + vb::NzStr(rs->Fields(QStringLiteral("TagText")).Value());
            out << s;
        }
        // The recordset is used up and closed here, so a caller passes a fresh one.
        rs->Close();
        return out;
    }
};

TEST_F(VarSetReminders, ColumnsInTheGridsOrder)
{
    jet::RecordsetPtr rs = VarSet::LoadReminders(true);
    QStringList names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    EXPECT_EQ(names, (QStringList{"SchID", "TagText", "Tag", "SchDate", "GroupDesc", "Complete", "SchDesc", "SchSys",
                                  "SchDone", "SchDateLng", "SchSysType"}));
    // The first row is the earliest due entry, "Past and open", five days before the working date;
    // its date must also come as a whole serial number.
    EXPECT_EQ(rs->Fields(QStringLiteral("SchDateLng")).Value().ToLong(),
              static_cast<long>((xavora::g->g_dtmToday - 5).serial));
    rs->Close();
}

TEST_F(VarSetReminders, FiltersAsATable)
{
    // Empty text means that filter is off. In the first case the window runs from the past to 21
    // April: "Past and done" goes but "Today done" stays, and the plain payroll and ledger notes
    // are left out while the system entries of those groups remain. A search matches anywhere in
    // the description: "To?ay *e" finds "Today open", although that does not end in e.
    const struct {
        const char* what;
        bool dueOnly;
        const char* groups;
        const char* search;
        const char* from;
        const char* to;
        bool payroll, ledger, doneOnly;
        QStringList expected;
    } cases[] = {
        {"the main screen: due and the next six weeks, farm mode",
         true, "", "", "", "", false, false, false,
         {"Past and open/Reminders", "Today done/Reminders", "Today open/Actions", "Tomorrow/Reminders",
          "Month end/System", "Year end/Ledger", "Bob's birthday/Birthdays", "Update ready [v2]/System",
          "Six weeks on/Reminders"}},
        {"one group", false, "101", "", "", "", false, false, false, {"Today open/Actions"}},
        {"two groups, done only", false, "100, 101", "", "", "", false, false, true,
         {"Past and done/Reminders", "Today done/Reminders"}},
        {"a search with a quote", false, "", "'s birth", "", "", false, false, false, {"Bob's birthday/Birthdays"}},
        {"a search's wildcards keep their meaning", false, "", "To?ay *e", "", "", false, false, false,
         {"Today done/Reminders", "Today open/Actions"}},
        {"a list in a search is a list", false, "", "ready [[]v#]", "", "", false, false, false,
         {"Update ready [v2]/System"}},
        {"a search that is no pattern is sought as written", false, "", "[v", "", "", false, false, false,
         {"Update ready [v2]/System"}},
        {"between two dates, month first", false, "", "", "03/10/2025", "3/11/2025", false, false, false,
         {"Today done/Reminders", "Today open/Actions", "Tomorrow/Reminders"}},
        {"from a date only", false, "", "", "4/21/2025", "", false, false, false, {"Six weeks on/Reminders",
          "Six weeks and a day/Reminders"}},
        {"up to a date only", false, "", "", "", "3/5/2025", false, false, false,
         {"Past and done/Reminders", "Past and open/Reminders"}},
        {"payroll mode: payroll and birthdays (ordered by the stored group name, then the type)", false, "", "", "",
         "", true, false, false,
         {"Payroll note/Payroll", "Month end/System", "Bob's birthday/Birthdays"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(VarSet::LoadReminders(c.dueOnly, QString::fromLatin1(c.groups), QString::fromUtf8(c.search),
                                               QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.payroll,
                                               c.ledger, c.doneOnly)),
                  c.expected);
    }
}

TEST_F(VarSetReminders, LedgerModeTagsDoneEntries)
{
    // Shares its date and group with "Ledger note" and is added last, yet is expected first,
    // tagged Y.
    add(4, 108, "Ledger paid", true, false, "", 0);
    // The last two arguments of LoadReminders switch payroll off and ledger on; the final true
    // belongs to listed and adds the tag.
    EXPECT_EQ(listed(VarSet::LoadReminders(false, QString(), QString(), QString(), QString(), false, true), true),
              (QStringList{"Ledger paid/Ledger/Y", "Ledger note/Ledger/N", "Year end/Ledger/N",
                           "Bob's birthday/Birthdays/N"}));
}

TEST_F(VarSetReminders, BadGroupsAndDatesAreRefused)
{
    // Each pair spoils one argument only: a group list that closes a bracket, a month 31, and a
    // date with a condition after it.
    for (const auto& [groups, from] : {std::pair{"100) OR (1=1", ""}, std::pair{"", "31/31/2025"},
                                       std::pair{"", "#1/1/2025# OR 1=1"}}) {
        SCOPED_TRACE(groups);
        try {
            VarSet::LoadReminders(false, QString::fromLatin1(groups), QString(), QString::fromLatin1(from));
            // Reached only when nothing was thrown; unlike FAIL it does not leave the test, so the
            // remaining pairs still run.
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            // 13 is Visual Basic's "Type mismatch".
            EXPECT_EQ(e.Number(), 13);
        }
    }
}

} // namespace
