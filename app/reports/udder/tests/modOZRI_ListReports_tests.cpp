// The individual cell-count list and the drying-off list read from a working
// table filled directly: their columns, texts, sort values, order, filters
// and the treatment suggestion.
#include "app/reports/udder/modOZRI_ReportData.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using xavtest::UdderReportTables;

// Fills the working table with eight cows that differ in count, yield, recording flag and recent
// mastitis, so that one listing shows a plain count, a missing one, an absence, a case and a cow
// with no recording. The tests read the list from these rows without running the engine.
class CellCountList : public UdderReportTables {
protected:
    void SetUp() override
    {
        UdderReportTables::SetUp();
        ulvanimals::g = xavora::g;
        workingTable("ISCC");
        selectionTable();
        // Cow: count, yield, recorded, mastitis within seven days, lactation.
        struct Cow {
            long id;
            const char* code;
            long count;
            double yield;
            int recorded;
            bool mastitis;
            long lact;
            const char* inf;
        };
        // The herd share is count times yield over the sum of those products: 450 x 20 = 9000, 200
        // x 30 = 6000 and 150 x 10 = 1500 make 16500, so cow 1 holds 54.545 per cent. A count of
        // 99999 marks an absent cow; the codes are padded to ten characters, as the working table
        // stores them.
        const Cow cows[] = {
            {1, "0003", 450, 20, 1, false, 1, "COINF     "}, {2, "0002", 200, 30, 1, false, 2, "COUNINF   "},
            {3, "0006", 150, 10, 1, false, 2, "COUNINF   "}, {4, "0005", 0, 12, 1, false, 2, "COUNINF   "},
            {5, "0004", 0, 0, 1, true, 2, "COUNINF   "},    {6, "0007", 99999, 0, 1, false, 2, "COUNINF   "},
            {7, "0008", 99999, 0, 1, true, 2, "COUNINF   "}, {8, "0001", 0, 0, 0, false, 2, "COUNINF   "}};
        for (const Cow& c : cows) {
            selected(c.id, QLatin1String(c.code), c.id == 2 ? QStringLiteral("Bella") : QString(),
                     QStringLiteral("UK10%1").arg(c.id));
            // The values are SQL literals, so texts carry their own quotes and numbers do not.
            // Month 0 is the recording being listed; higher months lie further back.
            workingRow({{"LSIDNo", QString::number(c.id)},
                        {"Month", "0"},
                        {"CurrentStatus", QStringLiteral("'%1'").arg(QLatin1String(c.inf))},
                        {"CurrentINF", QStringLiteral("'%1'").arg(QLatin1String(c.inf))},
                        {"PreviousINF", "'CODPNOCU  '"},
                        {"CalvingINF", "'CODPNEW   '"},
                        {"CurrentCellCount", QString::number(c.count)},
                        {"CurrentYield", QString::number(c.yield)},
                        {"CurrentRecording", QString::number(c.recorded)},
                        {"MastitisInSevenDays", c.mastitis ? "True" : "False"},
                        {"LactationNo", QString::number(c.lact)},
                        {"DiM", "40"},
                        {"SCCOver200CountLact", c.id == 1 ? "2" : "0"},
                        {"AbsentCountLact", c.id == 1 ? "1" : "0"},
                        {"CMCowCasesToDate", c.mastitis ? "1" : "0"},
                        {"CMLastDate", c.mastitis ? QString::number(long(vb::DateSerial(2024, 4, 5).serial)) : "0"},
                        {"LameDate", "0"}});
        }
        // An older month of the first cow is never listed.
        workingRow({{"LSIDNo", "1"}, {"Month", "1"}, {"CurrentCellCount", "900"}, {"CurrentYield", "25"},
                    {"CurrentRecording", "1"}});
    }
};

TEST_F(CellCountList, ListsMonthZeroByCountWithTextsSortValuesAndShares)
{
    auto rs = modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL"), QString(), QString(), QString());
    ASSERT_EQ(rs->Fields().Count(), 25);
    EXPECT_EQ(rs->Fields(23).Name(), QStringLiteral("Sort"));
    // ISCCSort puts numbers behind the texts: -1 for a recorded cow without a count, -3 for an
    // absent one, -4 for one with no recording. Mastitis replaces the text but leaves the number,
    // so cow 5 has -1 and cow 7 has -3. The order is not simply ISCCSort descending: cow 8 at -4,
    // code 0001, precedes cows 6 and 7 at -3. "2 (+1)" joins two counts over 200 with one absence.
    EXPECT_EQ(rows(rs, {"LSIDNo", "AnimalID", "ISCC", "ISCCSort", "Over200Count", "ContribnToHerd", "ContribnToHerdSort",
                        "CurrentStatus", "PreviousStatus", "CalvingStatus", "CMLastDate"}),
              (std::vector<std::string>{"1|UK101|450|450|2 (+1)|54.5|54.545|Infected|Fail (Dry)|New (Dry)|",
                           "2|Bella|200|200|0|36.4|36.364|Uninfected|Fail (Dry)|New (Dry)|",
                           "3|UK103|150|150|0|9.1|9.091|Uninfected|Fail (Dry)|New (Dry)|",
                           "5|UK105|Mastitis|-1|0|0.0|0|Uninfected|Fail (Dry)|New (Dry)|05/04/24",
                           "4|UK104|No Test|-1|0|0.0|0|Uninfected|Fail (Dry)|New (Dry)|",
                           "8|UK108||-4|0||0|Uninfected|Fail (Dry)|New (Dry)|",
                           "6|UK106|Absent|-3|0||0|Uninfected|Fail (Dry)|New (Dry)|",
                           "7|UK107|Mastitis|-3|0||0|Uninfected|Fail (Dry)|New (Dry)|05/04/24"}));
}

TEST_F(CellCountList, FiltersTakeTheHerdFigureOverTheFilteredCowsOnly)
{
    // A padded stored code matches the plain one; the one cow is the whole herd.
    auto rs = modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL"), QString(), QString(), QStringLiteral("COINF"));
    EXPECT_EQ(rows(rs, {"LSIDNo", "ContribnToHerd"}), std::vector<std::string>{"1|100.0"});
    // The lactation range drops cow 1, and the second range keeps the other seven, whose DiM is
    // 40. The herd total falls to 6000 + 1500 = 7500, which lifts cow 2 from 36.4 to 80.0 per
    // cent.
    rs = modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL"), QStringLiteral("2+"), QStringLiteral("<= 40"),
                                                 QString());
    EXPECT_EQ(rows(rs, {"LSIDNo", "ContribnToHerd"}).front(), "2|80.0");
    EXPECT_EQ(rs->RecordCount(), 7);
    // Outside texts that are no code, range or name never reach a statement.
    EXPECT_THROW(modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL"), QString(), QString(),
                                                         QStringLiteral("COINF' OR 'a'='a")),
                 vb::Error);
    EXPECT_THROW(modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL"), QStringLiteral("1) OR (1=1"), QString(),
                                                         QString()),
                 vb::Error);
    EXPECT_THROW(modOZRI_Indices::detail::OpenISCCReport(QStringLiteral("SEL] AS TQ; x"), QString(), QString(),
                                                         QString()),
                 vb::Error);
}

class DryingOffList : public UdderReportTables {
protected:
    void SetUp() override
    {
        UdderReportTables::SetUp();
        ulvanimals::g = xavora::g;
        workingTable("DOLR");
        selectionTable();
        run("CREATE TABLE FERT (T00 TEXT(20), T01 TEXT(20), T02 TEXT(20), T03 TEXT(10), T05 TEXT(30), TNS TEXT(5), "
            "T11 TEXT(12), T12 TEXT(12), TLSD TEXT(12), T17 TEXT(10), T19 TEXT(12), T20 TEXT(12))");
    }
    long day(int y, int m, int d) const { return long(vb::DateSerial(y, m, d).serial); }
    // Adds one line of the fertility list, all of it text. The first service (1 June 2023, with
    // its day number 45078), the last service (20 July 2023) and the dry date are the same for all
    // cows, so the number of services decides which service date is listed; drySort gives the
    // order.
    void fertility(const QString& id, const QString& code, const QString& services, const QString& pd,
                   const QString& drySort)
    {
        run(QStringLiteral("INSERT INTO FERT VALUES ('%1', 'UK%1', 'UK%1', '%2', '', '%3', '01/06/2023', '45078', "
                           "'20/07/2023', '%4', '01/03/2024', '%5')")
                .arg(id, code, services, pd, drySort));
    }
    // Adds one recording of a cow: month 0 is the latest, 1 and 2 the two before it. Leaving out a
    // month is itself a case, as with month 1 of cow 102.
    void month(long id, long m, long date, long count, const char* dct = "", long estDry = 0)
    {
        workingRow({{"LSIDNo", QString::number(id)},
                    {"Month", QString::number(m)},
                    {"DateLong", QString::number(date)},
                    {"CurrentStatus", "'COUNINF   '"},
                    {"CurrentCellCount", QString::number(count)},
                    {"CurrentDCT", QStringLiteral("'%1'").arg(QLatin1String(dct))},
                    {"EstDryDate", QString::number(estDry)},
                    {"LactationNo", "3"},
                    {"CMLastDate", "0"}});
    }
};

TEST_F(DryingOffList, SuggestsATreatmentFromTheExpectedDryDateAndKeepsUnmatchedCows)
{
    const vb::Date rec = vb::DateSerial(2024, 4, 10);
    const long r0 = day(2024, 4, 10), r1 = day(2024, 3, 10), r2 = day(2024, 2, 10);
    // 101: uninfected, expected dry 100 days before the report; 102: 101
    // days before; 103: infected, expected after the report; 104: not in the
    // working table; 105: an identity that is not a whole number.
    fertility("101", "A1", "2", "PD +", "0001");
    fertility("102", "A2", "1", "PD -", "0002");
    fertility("103", "A3", "0", "", "0003");
    fertility("104", "A4", "x", "", "0004");
    fertility("10.5", "A5", "1", "", "0005");
    for (long id : {101, 102, 103, 104}) selected(id, QStringLiteral("A%1").arg(id - 100), QString(), QString(), 4);
    month(101, 0, r0, 350, "CODCTUNI  ", r0 - 100);
    month(101, 1, r1, 99999);
    month(101, 2, r2, 0);
    // One day past the limit: 101 days before the report gives no suggestion, whereas cow 101 at
    // exactly 100 days still gets one.
    month(102, 0, r0, 99999, "CODCTUNI  ", r0 - 101);
    month(102, 2, r2, 120);
    month(103, 0, r0, 0, "CODCTINF  ", r0 + 30);
    // A working row for cow 10, who is in neither list. Were the identity 10.5 cut or rounded to
    // 10, that line would pick up her count of 500 instead of reading Off Farm.
    month(10, 0, r0, 500, "CODCTINF  ", r0);

    auto rs = modOZRI_Indices::detail::OpenDOLRReport(rec, QStringLiteral("SEL"), QStringLiteral("FERT"));
    ASSERT_EQ(rs->Fields().Count(), 29);
    // Two services list the last date, one the first, none a blank, and the text "x" counts as 0.
    // A count of 0 is blank although its date stays, 99999 reads Absent, and a missing month is
    // blank. Cow 104 has no working row, so her lactation 4 comes from the selection and her
    // counts read Off Farm.
    EXPECT_EQ(rows(rs, {"LSIDNo", "LactationNo", "NumberServes", "ServiceDate", "PDStatus", "DryDate", "SCCMinus2",
                        "SCCMinus2Date", "SCCMinus1", "SCCCurrent", "SCCCurrentSort", "CurrentStatus",
                        "SuggestedTreatment"}),
              (std::vector<std::string>{"101|3|2|20/07/23|+|01/03/24||10/02/24|Absent|350|350|Uninfected|Select for Prevention",
                           "102|3|1|01/06/23|-|01/03/24|120|10/02/24||Absent|99999|Uninfected|",
                           "103|3|0|||01/03/24|||||0|Uninfected|Select for Cure",
                           "104|4|0|||01/03/24|Off Farm||Off Farm|Off Farm|0||",
                           "10.5||1|01/06/23||01/03/24|Off Farm||Off Farm|Off Farm|0||"}));
}

} // namespace
