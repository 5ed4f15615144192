// The lambing records of individually recorded sheep, walked over a small
// table standing for the lambing query: one row per weighing, sale or neither
// of a lamb, in the order the query gives them.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/AdoTypes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace CAniReports_SheepLambRecords_tests {

// One row of the lambing query; lamb 0 stands for a ewe or ram without lambs
// (no lamb number, no birth date).
struct LambQueryRow {
    long lamb = 0;
    const char* tag = "";
    // An absolute day number, unlike day below. With 0 the birth falls on kDay0, and when lamb is
    // 0 the field is not used, as the birth date is then NULL.
    long dobDay = 0;
    long dam = 0;
    const char* damTag = "";
    long sire = 0;
    const char* sireTag = "";
    // "L" is a live weighing, "D" a deadweight and "SD" a sale. An empty event stands for a lamb
    // or parent with nothing to report, as the query still gives a row for it.
    const char* event = "";
    // Counted from kDay0, so 0 is kDay0 itself and 30 is stored as 45030.
    long day = 0;
    double weight = 0;
    double value = 0;
    const char* buyer = "";
    const char* comment = "";
};

constexpr long kDay0 = 45000;   // a day number in March 2023

// Gives each test empty lambing tables of its own and one report object to run over them. A test
// fills the tables with Add and Lambing, calls Walk with a report code, and compares what Rows
// makes of the result. The data must be in place before Walk, which runs the query there and then.
class LambRecords : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = "PC9";
        // Seq is there only to fix the row order. The text columns are wider than those of the
        // reports (LSComment takes 80 characters, LambComment 35), so a text that comes out
        // shortened was cut by the report and not by this table.
        run("CREATE TABLE LambRows (Seq LONG, LSIDNo LONG, LSEarTag TEXT(30), LSMgtCode TEXT(10), LSDOB TEXT(8), "
            "LSDOBSort LONG, SexDesc TEXT(20), LSComment TEXT(80), DamLSIDNo LONG, DamEarTag TEXT(30), DamMgtCode TEXT(10), "
            "DamGroup TEXT(30), DamDOB TEXT(8), DamDOBSort LONG, DamBreed TEXT(30), SireLSIDNo LONG, SireEarTag TEXT(30), "
            "SireMgtCode TEXT(10), SireName TEXT(40), SireGroup TEXT(30), SireBreed TEXT(30), EventType TEXT(2), "
            "EventDate TEXT(8), EventDateSort LONG, Weight DOUBLE, LambValue CURRENCY, LambDestination TEXT(50))");
        // Deadstock and Usage are not part of the lambing query; they are what the seasons of a
        // ewe are told from. Item 3, marked 'B' and 'S', is the one birth item of sheep, and each
        // row that Lambing writes refers to it.
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSLTypeUse TEXT(10))");
        run("CREATE TABLE Usage (UseID LONG, UseLSID LONG, UseDSID LONG, UseDate DATETIME)");
        run("INSERT INTO Deadstock VALUES (3, 'B', 'S')");
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, so that these namespace-wide pointers do not
        // hold on to this test's objects when the next test starts.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    // Adds rows behind those already there, so a test may call it several times and the query
    // still gives them in the order of the calls. Management codes are made from the numbers: lamb
    // 101 gets C101, ewe 11 D11 and ram 21 R21. The date texts are the same in each row and do not
    // follow the day numbers, so a test about the order of dates has to look at the numeric
    // columns.
    void Add(const std::vector<LambQueryRow>& rows)
    {
        for (const LambQueryRow& r : rows) {
            const auto text = [](const char* s) { return QStringLiteral("'%1'").arg(QString::fromUtf8(s)); };
            // A lamb number of 0 must become NULL and not 0, since a missing lamb is what tells
            // the reports that the row is about a parent alone.
            const QString lamb = r.lamb ? QString::number(r.lamb) : QStringLiteral("NULL");
            const QString dob = r.lamb ? QString::number(r.dobDay ? r.dobDay : kDay0) : QStringLiteral("NULL");
            // Each arg call fills the lowest markers still open, so the order of the calls below
            // is what ties a value to its column. %2, %6 and %8 appear twice, once as the number
            // and once inside the management code. A new column needs its marker and its arg at
            // the same place in both sequences.
            run(QStringLiteral("INSERT INTO LambRows VALUES (%1, %2, %3, 'C%2', '01/03/23', %4, 'Ewe Lamb', %5, %6, %7, "
                               "'D%6', 'Flock A', '01/03/20', 43891, 'Texel', %8, %9, 'R%8', 'Big Ram', 'Rams', 'Suffolk', "
                               "%10, '15/06/23', %11, %12, %13, %14)")
                    .arg(++m_seq)
                    .arg(lamb, r.lamb ? text(r.tag) : QStringLiteral("NULL"), dob, text(r.comment))
                    .arg(r.dam)
                    .arg(text(r.damTag))
                    .arg(r.sire)
                    .arg(text(r.sireTag), text(r.event))
                    .arg(kDay0 + r.day)
                    .arg(r.weight)
                    .arg(r.value)
                    .arg(text(r.buyer)));
        }
    }
    // Records one lambing of a ewe against birth item 3. Here day is an absolute day number, as in
    // dobDay, and not an offset from kDay0.
    void Lambing(long ewe, long day)
    {
        run(QStringLiteral("INSERT INTO Usage VALUES (%1, %2, 3, %3)").arg(++m_use).arg(ewe).arg(day));
    }
    std::shared_ptr<jet::ado::Recordset> Walk(const char* code)
    {
        return reports.SILambsRecordset(QString::fromLatin1(code), QStringLiteral("SELECT * FROM LambRows ORDER BY Seq"));
    }
    // Every row, the named columns of each as text (trimmed; numbers rounded
    // to four places).
    static std::vector<std::map<QString, QString>> Rows(jet::ado::Recordset& rs)
    {
        std::vector<std::map<QString, QString>> out;
        // MoveFirst is an error on an empty ADO recordset, so the empty case has to leave before
        // the loop.
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            std::map<QString, QString> row;
            for (long i = 0; i < rs.Fields().Count(); ++i) {
                const jet::ado::Field f = rs.Fields(static_cast<int>(i));
                const vb::Variant v = f.Value();
                // Fixed-width text comes back padded to its column, hence the trim. Numbers lose
                // their trailing zeros, so a weight of 14 compares as "14", and 4 + 9 * 30 / 28 as
                // "13.6429".
                row[f.Name()] = f.Type() == jet::ado::adChar ? vb::NzStr(v).trimmed()
                                                              : QString::number(vb::Round(vb::CDbl(v), 4), 'g', 12);
            }
            out.push_back(row);
        }
        return out;
    }
    // Each column as name:type:size in column order, with the type as its ADO number: 20 is
    // adBigInt, 129 adChar, 5 adDouble, 4 adSingle and 6 adCurrency. LambEarTag:129:18 is thus
    // fixed text of 18 characters.
    static QStringList Layout(jet::ado::Recordset& rs)
    {
        QStringList out;
        for (long i = 0; i < rs.Fields().Count(); ++i) {
            const jet::ado::Field f = rs.Fields(static_cast<int>(i));
            out << QStringLiteral("%1:%2:%3").arg(f.Name()).arg(int(f.Type())).arg(f.DefinedSize());
        }
        return out;
    }
    CAniReports reports;
    // Runs on over all Add calls of a test; starting again at 1 would mix later rows in among
    // earlier ones.
    long m_seq = 0;
    long m_use = 0;
};

TEST_F(LambRecords, EveryCodeHasItsFixedColumnsAndOtherCodesGiveAnUnopenedRecordset)
{
    // Compared as one joined string, so a column that is moved, renamed, retyped or resized fails
    // the test just as a missing one does.
    const std::map<QString, QString> layouts = {
        {"SLDN", "LambLSIDNo:20:8 LambEarTag:129:18 LambCode:129:6 EweLSIDNo:20:8 EweEarTag:129:18 EweCode:129:6 "
                 "RamLSIDNo:20:8 RamEarTag:129:18 RamCode:129:6 LambDOB:129:8 LambDOBSort:20:8 LambSex:129:15 "
                 "LambWt1:5:8 LambWt2:5:8 LambWt3:5:8 LambKO:4:4 LambSaleDate:129:8 LambDestination:129:35 "
                 "LambValue:6:8 LambComment:129:35"},
        {"SLDT", "EweLSIDNo:20:8 EweEarTag:129:18 EweCode:129:6 EweDOB:129:8 EweDOBSort:20:8 EweGroup:129:25 "
                 "EweBreed:129:30 EweSeason:20:8 NumLambs:20:8 LambDOB:129:8 LambDOBSort:20:8 LambLSIDNo:20:8 "
                 "LambEarTag:129:18 LambCode:129:6 LambSex:129:15 RamLSIDNo:20:8 RamEarTag:129:18 RamCode:129:6 "
                 "RamName:129:40 RamGroup:129:25 LambWt1:5:8 LambWt2:5:8 LambWt3:5:8 LambDestination:129:35 "
                 "LambValue:6:8 LambComment:129:35"},
        {"SEHS", "EweLSIDNo:20:8 EweEarTag:129:18 EweCode:129:6 EweGroup:129:25 EweDOB:129:8 EweDOBSort:20:8 "
                 "EweBreed:129:30 EweSeason:20:8 NumLambs:20:8 AvLWt1:5:8 AvLWt2:5:8 AvLWt3:5:8 AvLValue:6:8 "
                 "LambPercent:5:8"},
        {"SSVP", "RamLSIDNo:20:8 RamEarTag:129:18 RamCode:129:6 RamBreed:129:30 TotLambs:20:8 AvLWt1:5:8 AvLWt2:5:8 "
                 "AvLWt3:5:8"},
        {"SLSW", "LSIDNo:20:8 EarTag:129:18 Code:129:6 Sex:129:15 WtBirth:5:8 Wt30:5:8 Wt60:5:8 Wt90:5:8 Wt120:5:8 "
                 "DLWG:5:8"},
    };
    // No rows: open, the layout's columns, nothing in them.
    for (const auto& [code, layout] : layouts) {
        SCOPED_TRACE(code.toStdString());
        auto rs = Walk(code.toLatin1().constData());
        EXPECT_EQ(rs->State(), jet::ado::adStateOpen);
        EXPECT_EQ(Layout(*rs).join(' '), layout);
        EXPECT_EQ(rs->RecordCount(), 0);
    }
    // With a lamb in the table, the closed recordsets below come from the code alone and not from
    // a lack of rows.
    Add({{.lamb = 101, .tag = "L1", .dam = 11, .damTag = "E1"}});
    // Codes are matched by case, so "sldn" is not SLDN. An unknown code still gives a recordset
    // object, but a closed one without columns, where a known code without rows gives an open one.
    for (const char* code : {"sldn", "XXXX", ""}) {
        SCOPED_TRACE(code);
        auto rs = Walk(code);
        EXPECT_EQ(rs->State(), jet::ado::adStateClosed);
        EXPECT_EQ(rs->Fields().Count(), 0);
    }
    // The query is opened for any code: a bad one fails even then.
    EXPECT_THROW(reports.SILambsRecordset("XXXX", "SELECT * FROM NoSuchTable"), vb::Error);
    EXPECT_THROW(reports.SILambsRecordset("SLDN", "SELECT LSIDNo FROM LambRows"), vb::Error);   // a column missing
}

TEST_F(LambRecords, LambDestinationGathersWeightsKillingOutAndTheLastSale)
{
    Add({
        // Only its empty event row.
        {.lamb = 101, .tag = "L1", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .comment = "quiet"},
        // Five live weights (one of 0 between them), a deadweight, then a later live weight.
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 0, .weight = 4},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 10, .weight = 0},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 20, .weight = 9},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 40, .weight = 14},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 60, .weight = 20},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "D", .day = 70, .weight = 15},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 80, .weight = 30},
        {.lamb = 102, .tag = "L2", .dam = 11, .damTag = "E1", .event = "L", .day = 90, .weight = 0},
        // Deadweight but no live weight, after a lamb that had them; sold twice.
        {.lamb = 103, .tag = "L3", .dam = 12, .damTag = "E2", .event = "D", .day = 50, .weight = 18},
        {.lamb = 103, .tag = "L3", .dam = 12, .damTag = "E2", .event = "SD", .day = 51, .value = 60, .buyer = "Mart A"},
        {.lamb = 103, .tag = "L3", .dam = 12, .damTag = "E2", .event = "SD", .day = 52, .value = 75.5, .buyer = "Abattoir B"},
        // A ewe without lambs: no lamb row.
        {.dam = 13, .damTag = "E3"},
        // A comment longer than its column is cut to its width.
        {.lamb = 104, .tag = "L4", .dam = 13, .damTag = "E3",
         .comment = "a very long comment that goes on past thirty-five characters"},
    });
    // L2 fills its three weights with 4, 9 and 14: the 0 is passed over and 20 comes too late. Its
    // killing-out takes the latest live weight above 0, even one after the deadweight: 15 / 30 =
    // 0.5, where the last weight before the deadweight would give 15 / 20 = 0.75.
    auto rs = Walk("SLDN");
    const auto rows = Rows(*rs);
    // Four lambs from fifteen rows, as the row of ewe 13 alone adds none. An assertion rather than
    // an expectation, since the loop below indexes want by the row number.
    ASSERT_EQ(rows.size(), 4u);
    struct Want {
        const char* tag;
        const char* wt1;
        const char* wt2;
        const char* wt3;
        const char* ko;
        const char* value;
        const char* buyer;
        const char* saleDate;
    };
    // L3 has a deadweight of 18 but no live weight, so its killing-out stays 0; had L2's 30 been
    // carried over it would be 0.6. Of its two sales the second replaces the first, in value and
    // buyer alike.
    const Want want[] = {
        {"L1", "0", "0", "0", "0", "0", "", ""},
        {"L2", "4", "9", "14", "0.5", "0", "", ""},   // 15 / 30, the latest live weight
        {"L3", "0", "0", "0", "0", "75.5", "Abattoir B", "15/06/23"},
        {"L4", "0", "0", "0", "0", "0", "", ""},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(want[i].tag);
        // A copy, because operator[] of a map cannot be used on the const rows.
        auto r = rows[i];
        EXPECT_EQ(r["LambEarTag"], want[i].tag);
        EXPECT_EQ(r["LambWt1"], want[i].wt1);
        EXPECT_EQ(r["LambWt2"], want[i].wt2);
        EXPECT_EQ(r["LambWt3"], want[i].wt3);
        EXPECT_EQ(r["LambKO"], want[i].ko);
        EXPECT_EQ(r["LambValue"], want[i].value);
        EXPECT_EQ(r["LambDestination"], want[i].buyer);
        EXPECT_EQ(r["LambSaleDate"], want[i].saleDate);
    }
    EXPECT_EQ(rows[0].at("LambComment"), "quiet");
    EXPECT_EQ(rows[0].at("EweEarTag"), "E1");
    EXPECT_EQ(rows[0].at("RamLSIDNo"), "21");
    EXPECT_EQ(rows[0].at("RamCode"), "R21");
    EXPECT_EQ(rows[0].at("LambDOBSort"), QString::number(kDay0));
    EXPECT_EQ(rows[3].at("LambComment"), "a very long comment that goes on pa");
}

TEST_F(LambRecords, LambingDetailsSortByEweAndCountTheEwesSeasons)
{
    // Ewe 11 (tag E2) lambed on day 0 and day 365; ewe 12 (tag E1) once.
    Lambing(11, kDay0);
    // The second lambing, a year on, is what puts L3 in season 1; births on the day of the first
    // lambing are in season 0.
    Lambing(11, kDay0 + 365);
    Lambing(12, kDay0);
    // Given out of order on purpose, and with the tags crossed: ewe 11 carries E2 and ewe 12
    // carries E1. Sorting by ewe number, or keeping the query's order, would therefore not give
    // the expected sequence.
    Add({
        {.lamb = 103, .tag = "L3", .dobDay = kDay0 + 365, .dam = 11, .damTag = "E2", .event = "L", .weight = 5},
        {.lamb = 103, .tag = "L3", .dobDay = kDay0 + 365, .dam = 11, .damTag = "E2", .event = "D", .weight = 20},
        {.lamb = 103, .tag = "L3", .dobDay = kDay0 + 365, .dam = 11, .damTag = "E2", .event = "SD", .value = 80,
         .buyer = "Mart A"},
        {.lamb = 101, .tag = "L1", .dobDay = kDay0, .dam = 11, .damTag = "E2"},
        {.lamb = 104, .tag = "L4", .dobDay = kDay0, .dam = 12, .damTag = "E1"},
        {.lamb = 102, .tag = "L2", .dobDay = kDay0, .dam = 11, .damTag = "E2"},
        {.dam = 13, .damTag = "E0"},   // a ewe without lambs adds no row
    });
    auto rs = Walk("SLDT");
    EXPECT_EQ(rs->Sort(), "EweEarTag, EweSeason, LambEarTag");
    const auto rows = Rows(*rs);
    ASSERT_EQ(rows.size(), 4u);
    // Ewe tag, season and lamb tag, in the order of the sort keys. NumLambs is 1 in each row, also
    // for L1 and L2, which share ewe and birth day: it counts the lamb of that row and not the
    // litter.
    const char* const order[][3] = {{"E1", "0", "L4"}, {"E2", "0", "L1"}, {"E2", "0", "L2"}, {"E2", "1", "L3"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].at("EweEarTag"), order[i][0]);
        EXPECT_EQ(rows[i].at("EweSeason"), order[i][1]);
        EXPECT_EQ(rows[i].at("LambEarTag"), order[i][2]);
        EXPECT_EQ(rows[i].at("NumLambs"), "1");
    }
    EXPECT_EQ(rows[3].at("LambWt1"), "5");
    EXPECT_EQ(rows[3].at("LambValue"), "80");
    EXPECT_EQ(rows[3].at("LambDestination"), "Mart A");
    EXPECT_EQ(rows[3].at("RamName"), "Big Ram");
    EXPECT_EQ(rows[3].at("EweGroup"), "Flock A");
    // Without one birth item of the sheep the season cannot be told.
    run("INSERT INTO Deadstock VALUES (4, 'B', 'S')");
    // Caught by hand because the error number matters too, which EXPECT_THROW would not check.
    // This part stays last, since the second birth item remains in the table until the test ends.
    try {
        Walk("SLDT");
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 78250);
    }
}

TEST_F(LambRecords, EweAndRamSummariesAverageFirstSecondAndThirdWeights)
{
    Lambing(11, kDay0);
    Add({
        // Ewe 11 by ram 21: lamb A weighed 4, 9, 14 (and 0, and a fourth), lamb B 5 and 11.
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 4},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 0},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 9},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 14},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 40},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "D", .weight = 30},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "SD", .value = 60},
        {.lamb = 101, .tag = "A", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "SD", .value = 70},
        {.lamb = 102, .tag = "B", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 5},
        {.lamb = 102, .tag = "B", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "L", .weight = 11},
        {.lamb = 102, .tag = "B", .dam = 11, .damTag = "E1", .sire = 21, .sireTag = "R1", .event = "SD", .value = 0},
        // Ewe 12: three lambs never weighed nor sold.
        {.lamb = 103, .tag = "C", .dam = 12, .damTag = "E2", .sire = 22, .sireTag = "R2"},
        {.lamb = 104, .tag = "D", .dam = 12, .damTag = "E2", .sire = 22, .sireTag = "R2"},
        {.lamb = 105, .tag = "E", .dam = 12, .damTag = "E2", .sire = 22, .sireTag = "R2"},
        // Ewe 13 and ram 23 without lambs: listed with none.
        {.dam = 13, .damTag = "E3", .sire = 23, .sireTag = "R3"},
    });
    struct Want {
        const char* key;
        const char* lambs;
        const char* av1;
        const char* av2;
        const char* av3;
        const char* value;   // SEHS: average sale value; SSVP: none
        const char* percent;
    };
    // First weights 4 and 5 average 4.5, second weights 9 and 11 average 10. Lamb B has no third
    // weight and is left out, so the third average is 14 and not 7. Sales of 60 and 70 give 65,
    // the sale at 0 not counting. Two lambs of one ewe make 200 percent.
    const Want ewes[] = {
        {"11", "2", "4.5", "10", "14", "65", "200"},
        {"12", "3", "0", "0", "0", "0", "300"},
        {"13", "0", "0", "0", "0", "0", "0"},
    };
    {
        const auto rows = Rows(*Walk("SEHS"));
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(ewes[i].key);
            auto r = rows[i];
            EXPECT_EQ(r["EweLSIDNo"], ewes[i].key);
            EXPECT_EQ(r["NumLambs"], ewes[i].lambs);
            EXPECT_EQ(r["AvLWt1"], ewes[i].av1);
            EXPECT_EQ(r["AvLWt2"], ewes[i].av2);
            EXPECT_EQ(r["AvLWt3"], ewes[i].av3);
            EXPECT_EQ(r["AvLValue"], ewes[i].value);
            EXPECT_EQ(r["LambPercent"], ewes[i].percent);
            EXPECT_EQ(r["EweSeason"], "0");
        }
        EXPECT_EQ(rows[0].at("EweBreed"), "Texel");
        EXPECT_EQ(rows[0].at("EweCode"), "D11");
    }
    {
        // The rams are checked against the ewes' figures. That works because each ram is paired
        // with one ewe (21 with 11, 22 with 12, 23 with 13), so both have the same lambs; a lamb
        // by another ram would need a table of its own.
        const auto rows = Rows(*Walk("SSVP"));
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            auto r = rows[i];
            EXPECT_EQ(r["RamLSIDNo"], QString::number(21 + i));
            EXPECT_EQ(r["TotLambs"], ewes[i].lambs);
            EXPECT_EQ(r["AvLWt1"], ewes[i].av1);
            EXPECT_EQ(r["AvLWt2"], ewes[i].av2);
            EXPECT_EQ(r["AvLWt3"], ewes[i].av3);
        }
        EXPECT_EQ(rows[0].at("RamBreed"), "Suffolk");
    }
}

TEST_F(LambRecords, LambWeightsAtStandardAgesFromTheFirstWeighing)
{
    struct Case {
        const char* what;
        std::vector<std::pair<long, double>> weighings;   // day from the first, kg
        const char* birth;
        const char* wt30;
        const char* wt60;
        const char* wt90;
        const char* wt120;
        const char* dlwg;
    };
    // The weight at a standard age is carried on at the daily gain between the last two weighings
    // used: 10 at day 20 and 13 at day 28 give 13 + 2 * 3 / 8 = 13.75 at day 30. The DLWG then
    // runs from the first weight to the last standard age filled: (13.75 - 4) / 30 = 0.325, and
    // (37 - 4.5) / 120 = 0.2708 with all ages. Day 18 still counts towards 30, day 17 does not.
    // Two weighings on one day keep the first and give no gain.
    const std::vector<Case> cases = {
        {"30 days apart", {{0, 5}, {30, 15}}, "5", "15", "0", "0", "0", "0.3333"},
        {"extrapolated", {{0, 4}, {25, 12}}, "4", "13.6", "0", "0", "0", "0.32"},
        {"a later weighing replaces", {{0, 4}, {20, 10}, {28, 13}}, "4", "13.75", "0", "0", "0", "0.325"},
        {"gap of two days keeps", {{0, 4}, {28, 13}, {33, 20}}, "4", "13.6429", "0", "0", "0", "0.3214"},
        {"17 days: no standard age", {{0, 4}, {17, 10}}, "4", "0", "0", "0", "0", "0"},
        {"18 days: 30", {{0, 4}, {18, 10}}, "4", "14", "0", "0", "0", "0.3333"},
        {"one weighing", {{0, 6}}, "6", "0", "0", "0", "0", "0"},
        {"none", {}, "0", "0", "0", "0", "0", "0"},
        {"same day twice", {{0, 4}, {0, 5}}, "4", "0", "0", "0", "0", "0"},
        {"every age", {{0, 4.5}, {30, 14}, {60, 22}, {90, 30}, {120, 37}}, "4.5", "14", "22", "30", "37", "0.2708"},
    };
    // Raised before use, so the cases get lambs 101, 102 and so on, which the check of LSIDNo
    // below relies on.
    long lamb = 100;
    for (const Case& c : cases) {
        ++lamb;
        // Kept in a variable because the row holds only a pointer to the text, which must stay
        // alive until Add has built its SQL.
        const QByteArray tag = QByteArray("T") + QByteArray::number(lamb);
        // This sale also gives the case without weighings its only row; without it that lamb would
        // not be in the query and the row count would be one short.
        Add({{.lamb = lamb, .tag = tag.constData(), .event = "SD", .day = 5}});   // ignored
        for (const auto& [day, kg] : c.weighings)
            Add({{.lamb = lamb, .tag = tag.constData(), .event = "L", .day = day, .weight = kg}});
    }
    Add({{.dam = 13, .damTag = "E3"}});   // no lamb, no row
    const auto rows = Rows(*Walk("SLSW"));
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto r = rows[i];
        EXPECT_EQ(r["LSIDNo"], QString::number(101 + i));
        EXPECT_EQ(r["WtBirth"], cases[i].birth);
        EXPECT_EQ(r["Wt30"], cases[i].wt30);
        EXPECT_EQ(r["Wt60"], cases[i].wt60);
        EXPECT_EQ(r["Wt90"], cases[i].wt90);
        EXPECT_EQ(r["Wt120"], cases[i].wt120);
        EXPECT_EQ(r["DLWG"], cases[i].dlwg);
    }
    EXPECT_EQ(rows[0].at("Sex"), "Ewe Lamb");
    EXPECT_EQ(rows[0].at("Code"), "C101");
}

} // namespace CAniReports_SheepLambRecords_tests
