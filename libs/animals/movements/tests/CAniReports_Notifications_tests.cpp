// The notification reports on a small herd: the movement notifications (each
// side with its own state, transaction and submission date), the submission
// date a transaction id gives, the report codes by country, and the
// Northern Ireland births, deaths and still-births in both forms.
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace CAniReports_Notifications_tests {

// Runs the notification queries over a few movements and compares the joined text of the result,
// so row order is checked as well as content. SetUp gives each side of a movement its own state;
// the tests then alter single rows through the ids kept in toOut and death, build SQL with reports
// and read it back through Rows or a recordset. The base SetUp must run first, since the rows here
// are added to its herd.
class Notifications : public movements_test::MovementsHerd {
protected:
    void SetUp() override
    {
        MovementsHerd::SetUp();
        Invoice(41, 3, 0);
        Animal(10, "UK100010", D(2019, 1, 1));
        Animal(11, "UK100011", D(2019, 1, 1));
        Move(10, D(2021, 3, 1), "PE", 1, "A", 41);
        toOut = Move(10, D(2021, 5, 1), "I", 2);
        Move(11, D(2021, 3, 1), "PE", 1, "A", 41);
        death = Move(11, D(2021, 8, 1), "ZD", 5, "Z");
        // One movement row holds both sides: MoveRegStatus and MoveRegTID belong to the arrival,
        // the fields ending in 2 to the departure. The arrival gets state 6 and an id of 2 May,
        // the departure state 0 and an id of 3 May, so they read back as CTS and Pending.
        // Different values on each side make a mix-up of the two visible.
        run(QStringLiteral("UPDATE Movements SET MoveRegStatus = 6, MoveRegTID = '20210502001', MoveRegStatus2 = 0, "
                           "MoveRegTID2 = '20210503002' WHERE MoveID = %1").arg(toOut));
        // A death is only a departure, so its state goes in the second field; 7 reads as Post. It
        // has no transaction id, which leaves its last two columns blank.
        run(QStringLiteral("UPDATE Movements SET MoveRegStatus2 = 7 WHERE MoveID = %1").arg(death));
        run("INSERT INTO MoveRegTransactions VALUES ('20210502001', 'RA')");
        // The blank receipt marks a transaction that was sent but not answered. RA is then the
        // only receipt the receipt filter can match.
        run("INSERT INTO MoveRegTransactions VALUES ('20210503002', '')");
    }
    std::string Notified(const QString& sql)
    {
        return Rows(sql, {QStringLiteral("LSEarTag"), QStringLiteral("Moved"), QStringLiteral("Status"),
                          QStringLiteral("SubmissionDate"), QStringLiteral("TransactionID")});
    }
    long toOut = 0, death = 0;
    CAniReports reports;
};

TEST_F(Notifications, AMovementBetweenHoldingsIsListedOnceEachSide)
{
    // The two purchases are given no state here and are not listed.
    EXPECT_EQ(Notified(reports.EMailMovementNotificationQuery()),
              "UK100011|Off|Post||, UK100010|On|CTS|02/05/21|20210502001, UK100010|Off|Pending|03/05/21|20210503002");
    struct Case { const char* name; std::int32_t status; const char* receipt; vb::Date from; const char* rows; };
    const Case cases[] = {
        {"pending", MNS_PENDING, "", vb::Date(), "UK100010|Off|Pending|03/05/21|20210503002"},
        {"manual or post", MNS_MANUAL, "", vb::Date(), "UK100011|Off|Post||"},
        {"CPP12 reads as notified", MNS_CPP12, "", vb::Date(), "UK100011|Off|Post||, UK100010|On|CTS|02/05/21|20210502001"},
        {"one receipt", MNS_NONE_SET, "RA", vb::Date(), "UK100010|On|CTS|02/05/21|20210502001"},
        // A submitted side by its submission date, the death by its movement date.
        {"from a date", MNS_NONE_SET, "", D(2021, 5, 3), "UK100011|Off|Post||, UK100010|Off|Pending|03/05/21|20210503002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numeric 0 means no date limit, so an unset date is turned into that. In the 3 May case
        // both sides of the move took place on 1 May; only their submission dates, 2 and 3 May,
        // drop the arrival and keep the departure.
        EXPECT_EQ(Notified(reports.EMailMovementNotificationQuery({}, c.from.serial == 0 ? vb::Variant(0) : vb::Variant(c.from),
                                                                  vb::Variant(0), c.status, {}, QString::fromLatin1(c.receipt))),
                  c.rows);
    }
}

// The transaction id begins with the submission date, yyyymmdd; the year is
// 2000 + its third and fourth digits.
TEST_F(Notifications, SubmissionDateOfATransactionId)
{
    struct Case { const char* id; const char* shown; double day; };
    // Eight digits are enough for a date. Seven characters, month 13 or letters among the digits
    // give a blank date and sort value 0, not an error.
    const Case cases[] = {
        {"20080315001", "15/03/08", D(2008, 3, 15).serial},
        {"20991231", "31/12/99", D(2099, 12, 31).serial},
        {"2008031", "", 0},
        {"20081345001", "", 0},
        {"2008AB15001", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The departure is the one side in state 0, so the pending filter below returns exactly
        // one row, whatever id is written here.
        run(QStringLiteral("UPDATE Movements SET MoveRegTID2 = %1 WHERE MoveID = %2").arg(ulvshared::SqlQuote(QString::fromLatin1(c.id))).arg(toOut));
        // Clears the previous case's transaction and keeps the arrival's, so the departure matches
        // only the row inserted next.
        run(QStringLiteral("DELETE FROM MoveRegTransactions WHERE MRTTID <> '20210502001'"));
        run(QStringLiteral("INSERT INTO MoveRegTransactions VALUES (%1, '')").arg(ulvshared::SqlQuote(QString::fromLatin1(c.id))));
        // The sort column is the date's day number as a whole number: 20080315001 gives 15/03/08
        // and 39522.
        EXPECT_EQ(Rows(reports.EMailMovementNotificationQuery({}, vb::Variant(0), vb::Variant(0), MNS_PENDING),
                       {QStringLiteral("SubmissionDate"), QStringLiteral("SubmissionDateSort")}),
                  QStringLiteral("%1|%2").arg(QLatin1String(c.shown)).arg(long(c.day)).toStdString());
    }
}

TEST_F(Notifications, ReportCodesPickTheStatementByCountry)
{
    Invoice(42, 1, 0);
    Animal(12, "UK100012", D(2024, 1, 1), "H");
    const long birth = Move(12, D(2024, 1, 1), "BE", 1, "A", 42);
    run(QStringLiteral("UPDATE Movements SET MoveRegStatus = 6, MoveRegTID = '20240102001' WHERE MoveID = %1").arg(birth));
    run("INSERT INTO MoveRegTransactions VALUES ('20240102001', 'RB')");
    run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Calving', 'B', 'B', 0)");
    // Returns the ear tags in report order. A recordset that is null or not open gives the same
    // empty string as one without rows, so an empty result does not tell these apart.
    auto tags = [&](const char* code) {
        std::shared_ptr<jet::ado::Recordset> rs;
        reports.GetNotificationReportData(rs, QString::fromLatin1(code));
        QStringList out;
        if (rs && rs->State() == jet::ado::adStateOpen)
            for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
        return out.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(tags("PPN"), "UK100012");
    // UK100010 appears twice because its move between holdings has two sides.
    EXPECT_EQ(tags("MMN"), "UK100011, UK100010, UK100010");
    EXPECT_EQ(tags("SBN"), "");
    // The codes are case-sensitive: the lower-case form of a code that has just found a birth
    // yields nothing and raises no error.
    EXPECT_EQ(tags("ppn"), "");
    // In Northern Ireland births and deaths come from the APHIS lists.
    g->g_strHomeCountry = QStringLiteral("I");
    run(QStringLiteral("UPDATE Movements SET MoveRegStatus2 = 4 WHERE MoveID = %1").arg(death));
    // Only the death is left; both sides of the move between holdings have gone from this report.
    EXPECT_EQ(tags("MMN"), "UK100011");
    // The birth is still stored with state 6, yet the code that listed it above now finds nothing.
    EXPECT_EQ(tags("PPN"), "");
}

TEST_F(Notifications, NorthernIrelandRecordsInTheWorkingForm)
{
    Invoice(42, 1, 0);
    Animal(12, "UK100012", D(2024, 1, 1), "H");
    Animal(13, "UK100013", D(2024, 1, 9), "B");
    // An animal without a colour stays in the list, with ERROR in NIColour.
    run("UPDATE Livestock SET LSColour = '' WHERE LSIDNo = 13");
    run(QStringLiteral("UPDATE Movements SET MoveRegStatus2 = 0 WHERE MoveID = %1").arg(death));
    const long sent = Move(12, D(2024, 1, 1), "BE", 1, "A", 42);
    Move(13, D(2024, 1, 9), "BE", 1, "A", 42);
    // Only animal 12 gets a file id, which separates the two births: 12 is sent and has no
    // receipt, 13 is unsent.
    run(QStringLiteral("UPDATE Movements SET MoveRegTID = 'F1' WHERE MoveID = %1").arg(sent));
    run("INSERT INTO MoveRegTransactions VALUES ('F1', '')");
    run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Calving', 'B', 'B', 0)");
    // The still-birth is a Usage row on animal 10, tied to the Calving row by ZZ and 1, and to its
    // transaction by UseBatchNo F2. The date literal is month first, so it means 1 February and
    // shows as 01/02/24. The spaces around the comment check that it comes back trimmed.
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDSLoc, UseBatchNo, UseTrans) "
        "VALUES ('ZZ', 1, 'B1', 10, 'U', #02/01/2024#, 1, 'F2', ' born dead ')");
    run("INSERT INTO MoveRegTransactions VALUES ('F2', 'C2')");
    const QStringList cols{QStringLiteral("LSEarTag"), QStringLiteral("NIColour"), QStringLiteral("SexCode"),
                           QStringLiteral("NIBreed")};
    // Births not sent yet; sent and waiting; the death; a still-birth accepted.
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("B")), cols), "UK100013|ERROR|B|HO");
    // The flags swap the list over: the unsent calf 13 goes and calf 12, waiting in F1, appears.
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("B"), vb::Variant(0), false, false, true, {}, {}, true, false,
                                          false, false, false, false, true),
                   {QStringLiteral("LSEarTag"), QStringLiteral("FileID")}),
              "UK100012|F1");
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("D")), {QStringLiteral("LSEarTag"), QStringLiteral("PlaceOfDisposal")}),
              "UK100011|Knacker");
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("S"), vb::Variant(0), false, true, false, QStringLiteral("C2")),
                   {QStringLiteral("LSEarTag"), QStringLiteral("RecordType"), QStringLiteral("MoveRegReceiptID")}),
              "UK100010|S|C2");
    // A confirmation id only counts with the accept details; else "blank is none" empties the list.
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("B"), vb::Variant(0), false, false, true, QStringLiteral("C2"),
                                          {}, false, false, false, true),
                   cols),
              "");
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("S"), vb::Variant(0), false, false, true, {}, {}, false, false, true),
                   {QStringLiteral("UseID")}),
              "");
    // The notification form of the still-birth: its date, comment and state.
    EXPECT_EQ(Rows(reports.APHISDataQuery(QStringLiteral("S"), vb::Variant(0), false, false, true, {}, {}, false, false,
                                          false, false, false, false, false, {}, true, vb::Variant(0), vb::Variant(0),
                                          MNS_PENDING),
                   {QStringLiteral("Calved"), QStringLiteral("Comment"), QStringLiteral("Status")}),
              "01/02/24|born dead|Pending");
    // An unknown record kind raises an error, unlike the unmatched report code above, which just
    // gives no rows.
    EXPECT_THROW(reports.APHISDataQuery(QStringLiteral("X")), vb::Error);
}

} // namespace CAniReports_Notifications_tests
