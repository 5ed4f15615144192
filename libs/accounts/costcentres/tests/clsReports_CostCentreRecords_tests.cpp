// The cost-centre and project records of a range of cost centres or groups,
// and the summary of each cost centre's shares in the groups.
#include "libs/accounts/costcentres/tests/CostCentreDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_CostCentreRecords_tests {

class CostCentreRecords : public costcentretest::CostCentreDataSet {
protected:
    QStringList records(const QString& from, const QString& dateFrom, const QString& dateTo, const QString& to,
                        const QStringList& fields, bool project = false)
    {
        std::shared_ptr<jet::ado::Recordset> rs = reports.GetCostAccRecords(from, dateFrom, dateTo, to, project);
        EXPECT_TRUE(rs);
        return rs ? rows(*rs, fields) : QStringList();
    }
    // Every row of the tables the member reads, as text.
    QString tables()
    {
        QString out;
        for (const char* t : {"Invoice", "Payments", "Usage", "CostCentre", "CostCentreGroup", "CostCentreGroupContents"}) {
            jet::RecordsetPtr rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(t), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (long f = 0; f < rs->Fields().Count(); ++f) out += vb::NzStr(rs->Fields(f).Value()) + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
    QStringList workQueries()
    {
        QStringList out;
        jet::QueryDefs& defs = g->DBDll->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name().startsWith(QStringLiteral("TEMP_"))) out << defs.Item(i)->Name();
        return out;
    }
};

TEST_F(CostCentreRecords, GroupSummaryPercentages)
{
    costCentre(1, "Dairy");
    costCentre(2, "Beef");
    costCentre(3, "Sheep");
    costCentre(4, "@Empty");
    run("INSERT INTO CostCentre (CCNo, CCType) VALUES (5, 'M')");   // no description
    member(3, 1, 0.25);   // 0.25 of group n (3) and 0.5 of another group
    member(8, 1, 0.5);
    member(3, 2, 0.333);  // 33 in group n
    member(8, 2, 0.125);  // 12 (each share taken whole before adding)
    member(3, 4, 1);
    const struct {
        int group;
        QStringList rows;
    } cases[] = {
        {3, {"1|M1 - Dairy|75|50|25", "2|M2 - Beef|45|12|33", "3|M3 - Sheep|0|0|0"}},
        {99, {"1|M1 - Dairy|75|75|0", "2|M2 - Beef|45|45|0", "3|M3 - Sheep|0|0|0"}},   // no such group
    };
    for (const auto& c : cases) {
        jet::RecordsetPtr rs;
        reports.LoadCostGroupSummary(rs, c.group);
        ASSERT_TRUE(rs);
        const QString n = QString::number(c.group);
        QStringList got;
        for (; !rs->EOF_(); rs->MoveNext())
            got << QStringList{vb::NzStr(rs->Fields(QStringLiteral("CCNo")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("Cost Centre")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("TOT %")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("NOT G") + n + QStringLiteral(" %")).Value()),
                               vb::NzStr(rs->Fields(QStringLiteral("G") + n + QStringLiteral(" %")).Value())}
                       .join(QLatin1Char('|'));
        EXPECT_EQ(got, c.rows) << c.group;
        EXPECT_EQ(rs->Fields().Count(), 5);
        EXPECT_THROW(rs->Edit(), vb::Error);   // a read-only snapshot
    }
    EXPECT_EQ(g->DBDll->QueryDefs().Count(), 0);   // nothing stored
}

TEST_F(CostCentreRecords, GroupSummaryErrorLeavesTheRecordsetAsItWas)
{
    costCentre(1, "Dairy");
    run("DROP TABLE CostCentreGroupContents");
    jet::RecordsetPtr rs;
    EXPECT_THROW(reports.LoadCostGroupSummary(rs, 3), vb::Error);
    EXPECT_FALSE(rs);
}

TEST_F(CostCentreRecords, InvoiceLinesTakeTheShareOfTheGroupReported)
{
    costCentre(3, "Dairy", "cow", 100);
    costCentre(5, "Beef");
    costCentre(6, "Arable", "ha", 0);
    group(1, "cow", 40);
    group(2, "acre", 10);
    group(4);   // no cost centres
    member(1, 3, 0.4);
    member(2, 3, 0.5);
    member(2, 5, 1);
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 1000);
    ccLine(2, 2, "04/11/2024", "P1", "P", "E201", "M5", 200);
    ccLine(3, 2, "04/12/2024", "P2", "P", "E201", "M6", 50);
    ccLine(4, 2, "04/12/2024", "P3", "P", "E201", "M9", 70);   // no such cost centre
    const QStringList fields{"LineType", "InvTypeSort", "InvCC", "InvCCSort", "Net", "CostUnit", "CostPerUnit",
                             "CostUnits", "CostCentreNo"};
    const struct {
        const char* from;
        const char* to;
        QStringList rows;
    } cases[] = {
        // Both codes empty: every cost centre at proportion 1, a code that
        // matches none too (empty amounts, cost centre 0).
        {"", "", {"I-|F|M9||||||0", "I+|A|M3|3|1,000.00|cow|10.00|100|3", "I-|F|M5|5|200.00||0.00|0|5",
                  "I-|F|M6|6|50.00|ha|0.00|0|6"}},
        // A group range: 40% under group 1's unit, 50% under group 2's; a
        // cost centre in two groups is listed once per group.
        {"G1", "G4", {"I+|A|M3|3|400.00|cow|10.00|40|3", "I+|A|M3|3|500.00|acre|50.00|10|3", "I-|F|M5|5|200.00|acre|20.00|10|5"}},
        {"G2", "G1", {"I+|A|M3|3|500.00|acre|50.00|10|3", "I-|F|M5|5|200.00|acre|20.00|10|5"}},   // from 2 up
        {"M5", "M3", {"I-|F|M5|5|200.00||0.00|0|5", "I-|F|M6|6|50.00|ha|0.00|0|6"}},                  // from 5 up
        {"", "M5", {"I+|A|M3|3|1,000.00|cow|10.00|100|3", "I-|F|M5|5|200.00||0.00|0|5"}},
        {"M5", "", {"I-|F|M5|5|200.00||0.00|0|5", "I-|F|M6|6|50.00|ha|0.00|0|6"}},
        {"M3", "G1", {"I+|A|M3|3|1,000.00|cow|10.00|100|3", "I-|F|M5|5|200.00||0.00|0|5", "I-|F|M6|6|50.00|ha|0.00|0|6"}},
        {"G2", "M3", {"I+|A|M3|3|1,000.00|cow|10.00|100|3", "I+|A|M3|3|500.00|acre|50.00|10|3",
                      "I-|F|M5|5|200.00|acre|20.00|10|5"}},
        {"G4", "G4", {}},
    };
    for (const auto& c : cases) {
        QStringList got = records(QLatin1String(c.from), {}, {}, QLatin1String(c.to), fields);
        QStringList want = c.rows;
        if (QLatin1String(c.from).startsWith('G')) {   // not ordered by cost centre: compare as sets
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got.join('\n').toStdString(), want.join('\n').toStdString()) << c.from << " to " << c.to;
    }
    EXPECT_TRUE(workQueries().isEmpty());
}

TEST_F(CostCentreRecords, DatesUsageLegsTransfersAndTheirOrder)
{
    costCentre(3, "Dairy");
    costCentre(5, "Beef");
    ccLine(1, 1, "02/29/2024", "S1", "S", "R105", "M3", 10);   // on the from-date: left out
    ccLine(2, 1, "04/30/2024", "S2", "S", "R105", "M3", 20);   // on the to-date: in
    // A transfer of 100 from cost centre 3 to cost centre 5.
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT) VALUES "
        "(3, 0, #04/15/2024#, 'T1', 'M3', 'F', 'Move', 100, 0)");
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT) VALUES "
        "(4, 0, #04/15/2024#, 'T1', 'M5', 'T', 'Move', 100, 0)");
    // Stock usage: an earlier month dated on its last day; the to-date's month
    // on the to-date, a time of day on the to-date included; without an item
    // its own date; two of a month, nominal and stock group added together.
    usage(1, "03/10/2024", "M3", "E201", "", "", 5);
    usage(2, "03/20/2024", "M3", "E201", "", "", 7);
    usage(3, "04/30/2024 18:30:00", "M3", "E201", "", "", 2);
    usage(4, "04/10/2024", "M5", "E201", "", "", 3, 0);
    usage(5, "04/10/2024", "M5", "E201", "", "", 4, 50, "U", "", 0, "F1", 1);   // "F" type below status 2
    // A profit record: the revenue leg on M3 (credit) and its mirror on M5.
    usage(6, "04/12/2024", "M3", "R105", "M5", "E201", 30, 50, "P", "S", 12, "F1", 1);
    const QStringList fields{"LineType", "InvTypeSort", "InvID", "InvDate", "InvType", "InvCC", "InvNom",
                             "InvNomSort", "NABusName", "InvDesc", "CostMonth", "Net", "NomDesc", "NomSeq", "GPCHK"};
    const QStringList got = records({}, QStringLiteral("29/02/2024"), QStringLiteral("30/04/2024"), {}, fields);
    EXPECT_EQ(got.join('\n').toStdString(), QStringList({
                       "I+|A|2|30/04/2024|S|M3|R105|105|Hill Farm|Line 2|Apr|20.00|Milk Sales|R1|2",
                       "U-|F|PS|12/04/2024|SP|M3|R105|105|Feeds|Profit on Sale #12|Apr|-30.00|Milk Sales|R1|12",
                       "U-|F|U|31/03/2024|U|M3|E201|201|Feeds|Usage for Month|Mar|12.00|Feed|E1|0",
                       "U-|F|PS|12/04/2024|SP|M3|E201|201|Feeds|Profit on Sale #12|Apr|-30.00|Feed|E1|12",
                       "U-|F|U|30/04/2024|U|M3|E201|201|Feeds|Usage for Month|Apr|2.00|Feed|E1|0",
                       "T-|G|3|15/04/2024|F|M3|M5|3|Transfer TO M5|Move|Apr|100.00|Beef|M|3",
                       "U+|A|PS|12/04/2024|SP|M5|R105|105|Feeds|Profit on Sale #12|Apr|30.00|Milk Sales|R1|12",
                       "U+|A|PS|12/04/2024|SP|M5|E201|201|Feeds|Profit on Sale #12|Apr|30.00|Feed|E1|12",
                       "T+|B|4|15/04/2024|T|M5|M3|5|Transfer FROM M3|Move|Apr|100.00|Dairy|M|4",
                       "U-|F|U|10/04/2024|U|M5|E201|201||Usage for Month|Apr|3.00|Feed|E1|0",
                   }).join('\n').toStdString());
}

// Usage of two cost centres that falls into one month, nominal and stock
// group stays two rows, each under its own cost centre.
TEST_F(CostCentreRecords, UsageOfSeveralCostCentresStaysApart)
{
    costCentre(3, "Dairy");
    costCentre(5, "Beef");
    usage(1, "04/10/2024", "M3", "E201", "", "", 5);
    usage(2, "04/11/2024", "M5", "E201", "", "", 7);
    usage(3, "04/12/2024", "M3", "E201", "", "", 1);
    const QStringList got = records({}, {}, {}, {}, {"InvCC", "InvCCSort", "Net", "CostCentreNo"});
    EXPECT_EQ(got, (QStringList{"M3|3|6.00|3", "M5|5|7.00|5"})) << got.join('\n').toStdString();
}

TEST_F(CostCentreRecords, ProjectFormSplitsRevenueAndExpenseWithThePaidShare)
{
    costCentre(3, "Dairy");
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 1000, 200);   // half paid
    ccLine(2, 1, "04/10/2024", "S1", "S", "R105", "", 1000, 200);     // same invoice, no cost centre
    payment(1, 1, "04/20/2024", 600);
    payment(2, 2, "04/20/2024", 600);
    ccLine(3, 2, "04/11/2024", "P1", "P", "E201", "M3", 100, 20);     // unpaid
    ccLine(4, 2, "04/12/2024", "P2", "P", "E201", "M3", 50, 0);       // nets to 0 but paid
    ccLine(5, 2, "04/12/2024", "P2", "P", "E201", "", -50, 0);
    payment(3, 4, "04/20/2024", 10);
    usage(1, "04/10/2024", "M3", "E201", "", "", 5);
    const QStringList fields{"LineType", "InvID", "PMultiply", "RNet", "RGross", "RPaid", "ENet", "EGross", "EPaid"};
    const QStringList got = records(QStringLiteral("M3"), {}, {}, QStringLiteral("M3"), fields, true);
    EXPECT_EQ(got.join('\n').toStdString(),
              QStringList({"I+|1|0.5|1,000.00|1,200.00|600.00|0|0|0", "I-|3|0|0|0|0|100.00|120.00|0.00",
                           "I-|4|1|0|0|0|50.00|50.00|50.00", "U-|U|1|0|0|0|5.00|5.00|5.00"})
                  .join('\n')
                  .toStdString());
    // The payments summary stays stored for the invoice summary; the call's
    // own work queries are gone.
    EXPECT_TRUE(storedQuery(QStringLiteral("TempSumPaymentsA1B2C3D4E5F6")));
    EXPECT_TRUE(workQueries().isEmpty());
}

// A call the engine refuses changes no table and leaves none of its work
// queries behind: a query that cannot open gives a closed recordset; a
// failure part way raises, after the stored ones are dropped again.
TEST_F(CostCentreRecords, ARefusedCallLeavesTheTablesAndDropsItsWorkQueries)
{
    costCentre(3, "Dairy");
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 1000, 200);
    payment(1, 1, "04/20/2024", 600);
    run("DROP TABLE Deadstock");
    const QString before = tables();
    for (bool project : {false, true}) {
        std::shared_ptr<jet::ado::Recordset> rs = reports.GetCostAccRecords(QStringLiteral("M3"), {}, {}, {}, project);
        ASSERT_TRUE(rs);
        EXPECT_NE(rs->State(), jet::ado::adStateOpen);
        EXPECT_TRUE(workQueries().isEmpty()) << workQueries().join(',').toStdString();
        EXPECT_THROW(reports.GetCostAccRecords(QStringLiteral("M3"), QStringLiteral("not a date"), {}, {}, project),
                     vb::Error);
        EXPECT_TRUE(workQueries().isEmpty()) << workQueries().join(',').toStdString();
        EXPECT_EQ(tables(), before);
    }
}

// Shared amounts are money text: a half penny goes away from zero.
TEST_F(CostCentreRecords, SharedAmountsRoundHalvesAwayFromZero)
{
    costCentre(3, "Dairy");
    group(1);
    member(1, 3, 0.5);
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 0.25);
    ccLine(2, 2, "04/11/2024", "P1", "P", "E201", "M3", -2468.25);
    const QStringList got = records(QStringLiteral("G1"), {}, {}, QStringLiteral("G1"), {"InvID", "Net"});
    EXPECT_EQ(got, (QStringList{"1|0.13", "2|-1,234.13"})) << got.join('\n').toStdString();
}

} // namespace clsReports_CostCentreRecords_tests
