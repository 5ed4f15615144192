// The passport applications on a small herd: the births still to apply for,
// the web-service states, the paper route (CPP12), the animal-status
// caller's question, and the notification form with its status texts and
// the submission date read from the transaction id.
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"

#include <gtest/gtest.h>

namespace CAniReports_Passports_tests {

// Checks which animals a passport query returns and in what order, over calves that each stand at
// a different stage of the application. SetUp builds those stages through calf and claim, and the
// tests move single animals on to a later stage before asking again. The working form and the
// notification form come from the same PassportQuery call, chosen by its later arguments, so the
// position of each flag matters.
class Passports : public movements_test::MovementsHerd {
protected:
    void SetUp() override
    {
        MovementsHerd::SetUp();
        Invoice(31, 1, 0);
        Animal(1, "UK100001", D(2018, 1, 1));
        // Calf 20 is unsent, 21 is sent with a receipt, 22 is confirmed (state 6) and 23 is
        // applied for on paper (state 3, no transaction id).
        calf(20, D(2024, 5, 20), 0, "");
        calf(21, D(2024, 4, 1), 0, "20240402001");
        calf(22, D(2024, 3, 1), 6, "20240302001");
        calf(23, D(2024, 2, 1), 3, "");
        Animal(24, "UK100024", D(2024, 1, 1), "B");
        // Bought in and never sent, so the lists must take in purchases as well as births.
        Move(24, D(2024, 1, 20), "PE", 1, "A", 31);
        calf(25, D(2024, 1, 5), 0, "");
        // Calf 25 is as unsent as calf 20 but was sold on 1 May, so no list below contains it.
        Move(25, D(2024, 5, 1), "YE", 4, "Y");
        run("INSERT INTO MoveRegTransactions VALUES ('20240402001', 'R9')");
        run("INSERT INTO MoveRegTransactions VALUES ('20240302001', 'R8')");
        claim(23, "C");
    }
    // Adds a home-born calf with its birth movement and registration state. Animal 1 is set as
    // dam, which is where DamEarTag gets UK100001. The id needs two digits to make a tag of the
    // same length as the others, such as UK100020.
    void calf(long id, vb::Date born, int status, const char* tid)
    {
        Animal(id, QStringLiteral("UK1000%1").arg(id), born, "H");
        run(QStringLiteral("UPDATE Livestock SET LSDamID = 1, LSGenDamID = 1 WHERE LSIDNo = %1").arg(id));
        const long m = Move(id, born, "BE", 1, "A", 31);
        run(QStringLiteral("UPDATE Movements SET MoveRegStatus = %1, MoveRegTID = '%2' WHERE MoveID = %3")
                .arg(status)
                .arg(QLatin1String(tid))
                .arg(m));
    }
    // Records a scheme event in Usage: C goes with the paper application, P is the passport
    // received. The fixed date literal is month first, so it means 1 May 2024.
    void claim(long id, const char* sub)
    {
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseLSIDType, UseType, UseSubType, UseDate) VALUES "
                           "(%1, 'B1', 'S', '%2', #05/01/2024#)")
                .arg(id)
                .arg(QLatin1String(sub)));
    }
    std::string Ids(const QString& sql) { return Rows(sql, {QStringLiteral("LSIDNo")}); }
    CAniReports reports;
};

TEST_F(Passports, WorkingFormByStateAndPaperRoute)
{
    struct Case { const char* name; std::int32_t cts; bool incCPP12; bool cpp12Only; const char* ids; };
    const Case cases[] = {
        {"every unregistered birth or purchase still on the farm", CTS_NONE, false, false, "24, 21, 20"},
        {"unsent", CTS_UNSENT, false, false, "24, 20"},
        {"sent, receipt back", CTS_RECEIPT, false, false, "21"},
        {"confirmed, no claim yet", CTS_CONFIRMED, false, false, "22"},
        {"confirmed or applied on paper", CTS_CONFIRMED, true, false, "23, 22"},
        {"paper applications only", CTS_CONFIRMED, true, true, "23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(0), false, false, true, c.cts, {}, c.incCPP12, c.cpp12Only)),
                  c.ids);
    }
    // A passport received ends the wait.
    claim(22, "P");
    // Calf 22 was the only row for this state, so its P event empties the list. The C event of
    // calf 23 did not take it off the paper list.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(0), false, false, true, CTS_CONFIRMED)), "");
    // The columns the sending screen and the amend screen read.
    EXPECT_EQ(Rows(reports.PassportQuery(QStringLiteral("Livestock.LSIDNo = 20"), vb::Variant(0), false, false, true,
                                         CTS_NONE, {}, false, false, true),
                   {QStringLiteral("Days"), QStringLiteral("DamEarTag"), QStringLiteral("BLoc"),
                    QStringLiteral("HomeMAFFHold"), QStringLiteral("BrdEngEqu"), QStringLiteral("CPP12Marker")}),
              "15|UK100001|12/345/6789|12/345/6789|HOL|P");
    // The ids-only flag wins over the extra columns asked for by the last argument: the statement
    // still selects MoveId alone.
    const QString idsOnly = reports.PassportQuery({}, vb::Variant(0), false, true, false, CTS_RECEIPT, {}, false, false, true);
    EXPECT_TRUE(idsOnly.startsWith(QStringLiteral("SELECT UsageMove.MoveID AS MoveId FROM")));
    EXPECT_FALSE(idsOnly.contains(QStringLiteral("ORDER BY")));
    // Running the statement proves that it is valid SQL; calf 21, with its receipt, is there to be
    // found.
    EXPECT_EQ(Rows(idsOnly, {QStringLiteral("MoveId")}).empty(), false);
    // The clear-down: the day itself is left out the first time only.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(D(2024, 4, 1)), true)), "24");
    // Calf 21 was born on 1 April itself, so only this later form includes it. Calf 20, born on 20
    // May, is past the date in both.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(D(2024, 4, 1)), false)), "24, 21");
}

TEST_F(Passports, NotificationFormStatusTextsAndSubmissionDates)
{
    // The 2008 id is far from the calf's birth in 2024, so a date taken from the movement instead
    // of the id would show.
    run("UPDATE Movements SET MoveRegStatus = 0, MoveRegTID = '20080315001' WHERE MoveLSID = 20");
    run("INSERT INTO MoveRegTransactions VALUES ('20080315001', '')");
    run("UPDATE Movements SET MoveRegStatus = 5 WHERE MoveLSID = 21");
    const QString sql = reports.PassportQuery({}, vb::Variant(0), false, false, true, CTS_NONE, {}, false, false, false, true);
    // Rows run by the sort number, not the shown text: 0, 39522, 45353, 45384. As text, 02/03/24
    // would come before 15/03/08. Calf 23 has no transaction id, hence the blank date and 0.
    EXPECT_EQ(Rows(sql, {QStringLiteral("LSIDNo"), QStringLiteral("Status"), QStringLiteral("SubmissionDate"),
                         QStringLiteral("SubmissionDateSort"), QStringLiteral("PassportReceived")}),
              QStringLiteral("23|CPP12||0|No, 20|Pending|15/03/08|%1|No, 22|CTS|02/03/24|%2|No, 21|Emailed|02/04/24|%3|No")
                  .arg(long(D(2008, 3, 15).serial))
                  .arg(long(D(2024, 3, 2).serial))
                  .arg(long(D(2024, 4, 2).serial))
                  .toStdString());
    // Status and id filters; the ids are quoted.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(0), false, false, true, CTS_NONE, {}, false, false, false, true,
                                        vb::Variant(0), vb::Variant(0), MNS_PENDING)),
              "20");
    // The apostrophe would end the SQL string early if it were not doubled. Quoted, the whole text
    // is one receipt id that no row has.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(0), false, false, true, CTS_NONE, {}, false, false, false, true,
                                        vb::Variant(0), vb::Variant(0), MNS_NONE_SET, QString(), QStringLiteral("R' OR 1=1"))),
              "");
    // Emailed (21) and CTS (22) both count as notified, and their submission dates, 2 April and 2
    // March, lie within the range.
    EXPECT_EQ(Ids(reports.PassportQuery({}, vb::Variant(0), false, false, true, CTS_NONE, {}, false, false, false, true,
                                        vb::Variant(D(2024, 3, 1)), vb::Variant(D(2024, 4, 30)), MNS_NOTIFIED)),
              "22, 21");
}

} // namespace CAniReports_Passports_tests
