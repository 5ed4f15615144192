// The movements to report to the cattle tracing service on a small herd:
// the on and off rows of purchases, sales, deaths and moves between
// holdings, the parties that are never reported, the state filters, one
// transaction, the birth check, the clear-down and the statement's forms.
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"

#include <gtest/gtest.h>

namespace CAniReports_MovementReporting_tests {

class MovementReporting : public movements_test::MovementsHerd {
protected:
    void SetUp() override
    {
        MovementsHerd::SetUp();
        Customer(6, "Hired Grazing", "66/666/6666", "H");
        Customer(8, "No Reports Farm", "88/888/8888", "BN");
        Customer(9, "Out Farm Two", "12/345/0001", "@");
        Invoice(21, 3, 0);
        Invoice(22, 8, 0);
        Invoice(23, 1, 0);
        Animal(10, "UK100010", D(2019, 1, 1));
        Animal(11, "UK100011", D(2019, 1, 1));
        Animal(12, "UK100012", D(2019, 1, 1));
        Animal(13, "UK100013", D(2019, 1, 1));
        Animal(14, "UK100014", D(2021, 2, 1), "H");
        bought = Move(10, D(2021, 3, 1), "PE", 1, "A", 21);
        Move(11, D(2021, 3, 1), "PE", 1, "A", 21);
        Move(12, D(2021, 3, 1), "PE", 1, "A", 22);   // from a party marked "no moves to CTS"
        Move(13, D(2021, 3, 1), "PE", 1, "A", 21);
        birth = Move(14, D(2021, 2, 1), "BE", 1, "A", 23);
        Move(13, D(2021, 4, 1), "I", 6);              // to a hired holding
        toOut = Move(10, D(2021, 5, 1), "I", 2);
        Move(10, D(2021, 6, 1), "I", 9);              // between two own holdings of one number
        Move(10, D(2021, 7, 1), "YE", 4, "Y");
        Move(11, D(2021, 8, 1), "ZD", 5, "Z");
    }
    // The rows sorted (the on and off rows of one movement tie in the order).
    std::string List(const QString& sql)
    {
        return Sorted(Rows(sql, {QStringLiteral("LSEarTag"), QStringLiteral("MoveType"), QStringLiteral("HoldingID")}));
    }
    static std::string Sorted(const std::string& rows)
    {
        QStringList l = QString::fromStdString(rows).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        l.sort();
        return l.join(QStringLiteral(", ")).toStdString();
    }
    long bought = 0, birth = 0, toOut = 0;
    CAniReports reports;
};

TEST_F(MovementReporting, EachSideOfAMovementOnOrOffAnOwnHoldingIsARow)
{
    EXPECT_EQ(List(reports.EMailMovementQuery()),
              Sorted("UK100010|On|12/345/6789, UK100011|On|12/345/6789, UK100013|On|12/345/6789, "
                     "UK100013|Off|12/345/6789, UK100013|On|66/666/6666, "
                     "UK100010|Off|12/345/6789, UK100010|On|12/345/0001, "
                     "UK100010|Off|12/345/0001, UK100011|Death|12/345/6789"));
    // The birth, dated on the day of birth, only with the birth check.
    EXPECT_EQ(List(reports.EMailMovementQuery({}, vb::Variant(0), false, false, true, CTS_NONE, {}, false, false, false,
                                              false, false, true)),
              "UK100014|On|12/345/6789");
    const QString unordered = reports.EMailMovementQuery({}, vb::Variant(0), false, true, false);
    EXPECT_FALSE(unordered.contains(QStringLiteral("ORDER BY")));
    EXPECT_TRUE(unordered.startsWith(QStringLiteral("SELECT Movements.MoveID AS MoveId FROM")));
}

TEST_F(MovementReporting, StateFiltersSidesAndOneTransaction)
{
    run("INSERT INTO MoveRegTransactions VALUES ('T1', 'R1')");
    run("INSERT INTO MoveRegTransactions VALUES ('T''2', '')");
    run(QStringLiteral("UPDATE Movements SET MoveRegTID = 'T1' WHERE MoveID = %1").arg(bought));
    run(QStringLiteral("UPDATE Movements SET MoveRegTID2 = 'T''2', MoveRegStatus2 = -1 WHERE MoveID = %1").arg(toOut));
    run(QStringLiteral("UPDATE Movements SET MoveRegTID = 'T''2', MoveRegStatus = 6 WHERE MoveID = %1").arg(toOut));
    const QStringList ids{QStringLiteral("MoveId"), QStringLiteral("ReceiptId")};
    struct Case { const char* name; std::int32_t cts; bool transaction; bool onOnly; bool offOnly; const char* rows; };
    const QString b = QString::number(bought), t = QString::number(toOut);
    const Case cases[] = {
        {"receipt", CTS_RECEIPT, false, false, false, "B|R1"},
        {"unconfirmed", CTS_UNCONFIRMED, false, false, false, "T|"},
        {"confirmed", CTS_CONFIRMED, false, false, false, "T|"},
        {"confirmed with a receipt", CTS_CONFIRMED, true, false, false, ""},
        {"receipt, off side only", CTS_RECEIPT, false, false, true, ""},
        {"unconfirmed, both side flags", CTS_UNCONFIRMED, false, true, true, ""},
        {"a state outside the list", 7, false, true, false, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = reports.EMailMovementQuery(QStringLiteral("Movements.MoveID IN (%1, %2)").arg(b, t),
                                                       vb::Variant(0), false, true, false, c.cts, {}, false, false,
                                                       c.transaction, c.onOnly, c.offOnly);
        QString want = QString::fromLatin1(c.rows);
        want.replace(QStringLiteral("B|"), b + QLatin1Char('|')).replace(QStringLiteral("T|"), t + QLatin1Char('|'));
        if (want == QLatin1String("*")) want = b + QStringLiteral("|R1, ") + t + QStringLiteral("|");
        EXPECT_EQ(Rows(sql, ids), want.toStdString());
    }
    // One transaction, its id quoted: the rows of either side sent in it whose state is below ready.
    EXPECT_EQ(List(reports.EMailMovementQuery({}, vb::Variant(0), false, false, true, CTS_NONE, QStringLiteral("T'2"))),
              "UK100010|Off|12/345/6789");
    // The registration details of one movement.
    EXPECT_EQ(Sorted(Rows(reports.EMailMovementQuery(QStringLiteral("Movements.MoveID = ") + t, vb::Variant(0), false,
                                                     false, true, CTS_NONE, {}, true, true),
                          {QStringLiteral("StatusON"), QStringLiteral("Status"), QStringLiteral("RegTID")})),
              "-1|6|T'2, 0|-1|T'2");
}

TEST_F(MovementReporting, ClearDownDateExcludesItselfOnlyTheFirstTime)
{
    const QString first = reports.EMailMovementQuery({}, vb::Variant(D(2021, 5, 1)), true);
    const QString later = reports.EMailMovementQuery({}, vb::Variant(D(2021, 5, 1)), false);
    EXPECT_EQ(List(first), Sorted("UK100010|On|12/345/6789, UK100011|On|12/345/6789, UK100013|On|12/345/6789, "
                                  "UK100013|Off|12/345/6789, UK100013|On|66/666/6666"));
    EXPECT_EQ(List(later), Sorted(List(first) + ", UK100010|Off|12/345/6789, UK100010|On|12/345/0001"));
}

} // namespace CAniReports_MovementReporting_tests
