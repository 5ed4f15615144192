// The individual-sheep lambing reports on a hierarchical grid holding the
// report's records under two heading rows: lambing details grouped by ewe,
// lamb destinations with their totals, lamb weights, and the ewe history
// and ram performance totals.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace CReports_SheepLambing_tests {

namespace {

// The position of a key here is its column number on the grid, and the tests below address cells
// by those literal numbers: LambWt1 is 20, LambDestination 23, LambValue 24. Inserting or moving a
// key shifts every later index, so the expectations have to move with it.
const std::vector<const char*> kLambingDetails = {
    "EweLSIDNo",  "EweEarTag", "EweCode",    "EweDOB",    "EweDOBSort", "EweGroup",  "EweBreed",
    "EweSeason",  "NumLambs",  "LambDOB",    "LambDOBSort", "LambLSIDNo", "LambEarTag", "LambCode",
    "LambSex",    "RamLSIDNo", "RamEarTag",  "RamCode",   "RamName",    "RamGroup",  "LambWt1",
    "LambWt2",    "LambWt3",   "LambDestination", "LambValue", "LambComment"};
// Twenty keys, numbered from 0 in the same way: LambSex is 11, the three weights 12 to 14,
// LambValue 18 and LambComment 19.
const std::vector<const char*> kLambDestination = {
    "LambLSIDNo", "LambEarTag", "LambCode", "EweLSIDNo", "EweEarTag", "EweCode", "RamLSIDNo",
    "RamEarTag",  "RamCode",    "LambDOB",  "LambDOBSort", "LambSex", "LambWt1", "LambWt2",
    "LambWt3",    "LambKO",     "LambSaleDate", "LambDestination", "LambValue", "LambComment"};
const std::vector<const char*> kLambWeights = {"LSIDNo", "EarTag", "Code", "Sex", "WtBirth",
                                               "Wt30",   "Wt60",   "Wt90", "Wt120", "DLWG"};
const std::vector<const char*> kEweHistory = {"EweLSIDNo", "EweEarTag", "EweCode", "EweGroup", "EweDOB",
                                              "EweDOBSort", "EweBreed", "EweSeason", "TotLambs", "AvWt1",
                                              "AvWt2",     "AvWt3",    "AvValue", "LambPercent"};
const std::vector<const char*> kRamPerformance = {"RamLSIDNo", "RamEarTag", "RamCode", "RamBreed",
                                                  "TotLambs",  "AvWt1",     "AvWt2",   "AvWt3"};

} // namespace

// Shared by all the tests below: each binds records to the grid, runs one report, then reads the
// cells back as text through these helpers.
class SheepLambing : public ulvtest::MovementGridFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the currency symbol below is assigned on top of whatever
        // state it prepares.
        MovementGridFixture::SetUp();
        // The blanks around the symbol are deliberate: the value heading is expected as "Value
        // (£)", so the report has to trim it.
        g->g_strCurSymbol = QStringLiteral(" £ ");
    }
    // Takes every column, including those of zero width, so an index into the result equals the
    // grid's column number.
    QStringList row(long r) const
    {
        QStringList out;
        for (long c = 0; c < flex.Cols(); ++c) out << flex.TextMatrix(r, c);
        return out;
    }
    // Starts below the heading rows, so with two of them entry 0 is grid row 2. Rows the report
    // appends, such as blank and totals rows, are included. The key is looked up at the time of
    // the call, which matters because a report can rename columns.
    QStringList column(const char* key) const
    {
        QStringList out;
        for (long r = flex.FixedRows(); r < flex.Rows(); ++r) out << flex.TextMatrix(r, col(key));
        return out;
    }
    bool blueUnderlined(long r, long c) const
    {
        // 16711680 is hexadecimal FF0000; VB colours keep blue in the high byte, so this is pure
        // blue.
        return flex.cellFormat(r, c).foreColor == 16711680 && flex.cellFormat(r, c).underline == 1;
    }
    // One lamb's record. The ewe's number also supplies her tag and code (5 gives "UK5"), and the
    // ram's number his name. Each record starts with a NumLambs of 1, which the report replaces
    // with a count per ewe.
    static std::map<QString, QString> lamb(const char* ewe, const char* season, const char* ram, const char* wt1,
                                           const char* value)
    {
        return {{"EweLSIDNo", ewe}, {"EweEarTag", QStringLiteral("UK%1").arg(ewe)}, {"EweCode", ewe},
                {"EweSeason", season}, {"NumLambs", "1"}, {"RamLSIDNo", ram},
                {"RamName", QStringLiteral("Ram %1").arg(ram)}, {"LambWt1", wt1}, {"LambWt2", "0"},
                {"LambWt3", "0"}, {"LambValue", value}};
    }
};

TEST_F(SheepLambing, LambingDetailsGroupTheLambsByEweWithTotalsAndAverages)
{
    bind(flex, kLambingDetails,
         {lamb("0", "0", "0", "3", "0"),            // no recorded dam: continues the block before the first row
          lamb("5", "1", "7", "4.5", "10"), lamb("5", "1", "7", "0", "20"), lamb("5", "2", "8", "5", "0"),
          lamb("6", "1", "7", "2", "0.004")},
         2);
    r.FormatSILambingDetailsReport();
    // The column was bound as LambDestination; after the report it answers to LambDest at the same
    // position.
    EXPECT_EQ(col("LambDest"), 23);
    EXPECT_EQ(flex.TextMatrix(0, 1), QStringLiteral("Ewe"));
    EXPECT_EQ(flex.TextMatrix(0, 8), QStringLiteral(" "));
    EXPECT_EQ(flex.TextMatrix(0, 21), QStringLiteral("Lamb Weights (Kgs)"));
    EXPECT_EQ(flex.TextMatrix(0, 16), QStringLiteral("Ram"));
    EXPECT_EQ(flex.TextMatrix(1, 24), QStringLiteral("Value (£)"));
    EXPECT_EQ(flex.MergeCells(), 2);
    // A ewe's count stands on the last row of her block: ewe 5 has rows 3 to 5, so 3 appears on
    // row 5 and the two above are blank. Then come an empty row, the total of 5 and the average
    // per ewe.
    EXPECT_EQ(column("NumLambs"), QStringList({"1", "", "", "3", "1", "", "5", "2.50"}));
    EXPECT_TRUE(blueUnderlined(2, 8) && blueUnderlined(5, 8) && blueUnderlined(6, 8));
    EXPECT_FALSE(blueUnderlined(3, 8));
    // Tag and season appear where they first apply and are blanked while they repeat. Season 2
    // shows again within ewe 5 because it changed, and the record with dam 0 shows neither.
    EXPECT_EQ(column("EweEarTag"), QStringList({"", "UK5", "", "", "UK6", "", "", ""}));
    EXPECT_EQ(column("EweSeason"), QStringList({"", "1", "", "2", "1", "", "", ""}));
    EXPECT_EQ(column("RamName"), QStringList({"", "Ram 7", "", "Ram 8", "Ram 7", "", "", ""}))
        << "the sire once per run within a ewe; no sire (0) never shows";
    EXPECT_EQ(column("LambWt1").mid(0, 5), QStringList({"3.00", "4.50", "0.00", "5.00", "2.00"}));
    // 0.004 becomes 0.00 before the averages are taken, so it is not counted as a value: 30.00 is
    // divided by 2, giving 15.00, not by 3.
    EXPECT_EQ(flex.TextMatrix(6, col("LambValue")), QStringLiteral("0.00"));
    // Totals: five lambs, three ewes (the lamb without a dam is no ewe).
    const QStringList totals = row(8), averages = row(9);
    EXPECT_EQ(totals[6], QStringLiteral("Lamb Totals : "));
    EXPECT_EQ(totals[8], QStringLiteral("5"));
    EXPECT_EQ(totals[20], QStringLiteral("14.50"));
    EXPECT_EQ(totals[24], QStringLiteral("30.00"));
    EXPECT_EQ(averages[3], QStringLiteral("Total Ewes:"));
    // Dam 0 is left out here although her lamb is in the total, so the average is 5 / 2 = 2.50.
    EXPECT_EQ(averages[5], QStringLiteral("2"));
    EXPECT_EQ(averages[6], QStringLiteral("Average Lambs: "));
    EXPECT_EQ(averages[8], QStringLiteral("2.50"));
    // Only weights above zero enter the divisor: 3 + 4.5 + 5 + 2 = 14.50 over four lambs is 3.625,
    // shown as 3.63. With no second weights at all, the average is 0.00.
    EXPECT_EQ(averages[20], QStringLiteral("3.63"));
    EXPECT_EQ(averages[21], QStringLiteral("0.00"));
    EXPECT_EQ(averages[24], QStringLiteral("15.00"));
    EXPECT_TRUE(blueUnderlined(8, 0) && blueUnderlined(9, 25));
    EXPECT_EQ(flex.cellFormat(9, 20).alignment, 7);
    EXPECT_EQ(flex.cellFormat(3, 1).alignment, 1);
}

TEST_F(SheepLambing, LambingDetailsWithoutRecordsLayTheHeadingsOnly)
{
    bind(flex, kLambingDetails, {}, 2);
    r.FormatSILambingDetailsReport();
    // No records means no appended rows either: only the two heading rows remain.
    EXPECT_EQ(flex.Rows(), 2);
    EXPECT_EQ(flex.Cols(), 26);
    EXPECT_EQ(flex.ColWidth(0), 0);
    EXPECT_EQ(flex.ColWidth(25), 2000);

    // A cell compared as a number that holds none: the type-mismatch error.
    bind(flex, kLambingDetails, {lamb("x", "1", "7", "1", "0")}, 2);
    // Caught by hand so that the error number can be checked as well as the throw; returning
    // normally is reported as a failure.
    try {
        r.FormatSILambingDetailsReport();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
}

TEST_F(SheepLambing, LambDestinationTotalsCountTheLambsAndAverageTheValuesAboveZero)
{
    auto destination = [](const char* wt1, const char* value) {
        return std::map<QString, QString>{{"LambWt1", wt1}, {"LambWt2", "0"}, {"LambWt3", "-4"},
                                          {"LambKO", "45.456"}, {"LambValue", value}};
    };
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    // A leftover entry from before the run. The count of 20 afterwards, one per column, shows the
    // dictionary is rebuilt and not added to.
    r.m_dicDef->Add(vb::Variant(QStringLiteral("Old")), vb::Variant(std::int32_t(1)));
    bind(flex, kLambDestination, {destination("20", "10"), destination("0", "20"), destination("30", "0")}, 2);
    r.FormatSILambDestinationReport();
    EXPECT_EQ(r.m_dicDef->Count(), 20);
    EXPECT_EQ(col("LambDest"), 17);
    EXPECT_EQ(flex.TextMatrix(0, 4), QStringLiteral("Ewe"));
    EXPECT_EQ(flex.TextMatrix(0, 1), QStringLiteral("Lamb"));
    EXPECT_EQ(flex.TextMatrix(0, 16), QStringLiteral("Lamb Sale"));
    EXPECT_EQ(flex.TextMatrix(2, col("LambKO")), QStringLiteral("45.46"));
    ASSERT_EQ(flex.Rows(), 8);
    // Twenty empty cells joined give nineteen bars: the spacer row between the lambs and the
    // totals.
    EXPECT_EQ(row(5).join(u'|'), QString(19, u'|'));
    const QStringList totals = row(6), averages = row(7);
    EXPECT_EQ(totals[1], QStringLiteral("Total Lambs: "));
    EXPECT_EQ(totals[2], QStringLiteral("3"));
    EXPECT_EQ(totals[11], QStringLiteral("Totals: "));
    EXPECT_EQ(totals.mid(12, 3), QStringList({"50.00", "0.00", "0.00"})) << "a negative weight is not added";
    EXPECT_EQ(totals[18], QStringLiteral("30.00"));
    EXPECT_EQ(averages[11], QStringLiteral("Averages: "));
    // The lamb weighing 0 is left out of the divisor: 50 / 2 = 25.00. The values work alike, 30 /
    // 2 = 15.00.
    EXPECT_EQ(averages.mid(12, 3), QStringList({"25.00", "0.00", "0.00"}));
    EXPECT_EQ(averages[18], QStringLiteral("15.00"));
    EXPECT_TRUE(blueUnderlined(6, 0) && blueUnderlined(7, 19));
    EXPECT_FALSE(blueUnderlined(5, 0));

    // A first lamb without a first weight: no totals at all.
    bind(flex, kLambDestination, {destination("", "10"), destination("30", "0")}, 2);
    r.FormatSILambDestinationReport();
    // Two headings and two lambs; the second lamb's weight of 30 does not bring the totals back,
    // as the first record decides.
    EXPECT_EQ(flex.Rows(), 4);
}

TEST_F(SheepLambing, LambWeightsFormatTheWeightsAndAddNoRows)
{
    bind(flex, kLambWeights, {{{"WtBirth", "4.5"}, {"Wt30", "12.346"}, {"DLWG", "0.2"}, {"Sex", "Ram Lamb"}}}, 2);
    r.FormatSILambWeightsReport();
    // Bound as Code, the column is found as MgtCode once the report has run.
    EXPECT_EQ(col("MgtCode"), 2);
    EXPECT_EQ(flex.Rows(), 3);
    EXPECT_EQ(row(0), QStringList({" ", " ", " ", " ", "Weights (Kgs)", "Weights (Kgs)", "Weights (Kgs)",
                                   "Weights (Kgs)", "Weights (Kgs)", " "}));
    // Weights missing from the record stay blank and are not turned into 0.00.
    EXPECT_EQ(row(2).mid(3), QStringList({"Ram Lamb", "4.50", "12.35", "", "", "", "0.20"}));
    EXPECT_EQ(flex.TextMatrix(1, 9), QStringLiteral("DLWG (Kgs)"));
}

TEST_F(SheepLambing, EweHistoryTotalsOnceAndCountCellsWithoutNumbersAsZero)
{
    auto ewe = [](const char* lambs, const char* wt1, const char* wt2, const char* value) {
        return std::map<QString, QString>{{"TotLambs", lambs}, {"AvWt1", wt1}, {"AvWt2", wt2}, {"AvWt3", "0"},
                                          {"AvValue", value}, {"LambPercent", "200"}};
    };
    bind(flex, kEweHistory, {ewe("2", "0", "0.004", "10"), ewe("1", "6", "8", "0"), ewe("3", "9", "", "20")}, 2);
    r.FormatSIEweHistorySummary();
    ASSERT_EQ(flex.Rows(), 7);
    EXPECT_EQ(flex.TextMatrix(1, 12), QStringLiteral("Av. Value"));
    EXPECT_EQ(flex.TextMatrix(0, 10), QStringLiteral("Average Weight (Kgs)"));
    EXPECT_EQ(row(2).mid(8), QStringList({"2", "0.00", "0.00", "0.00", "10.00", "200"}));
    EXPECT_EQ(row(4)[10], QStringLiteral("0.00")) << "an empty weight shows as none";
    // Zero, 0.004 (already rounded to 0.00) and empty cells are left out of the averages: first
    // weight (6 + 9) / 2 = 7.50, second 8 / 1 = 8.00, value 30 / 2 = 15.00. The lamb percentage is
    // not totalled.
    EXPECT_EQ(row(6), QStringList({"", "Total Ewes: ", "3", "", "", "", "Total: ", "", "6", "7.50", "8.00", "0.00",
                                   "15.00", ""}));
    EXPECT_TRUE(blueUnderlined(6, 0) && blueUnderlined(6, 13));
    EXPECT_EQ(flex.cellFormat(6, 1).alignment, 1);

    // Laid again on the same grid: the same totals, once.
    r.FormatSIEweHistorySummary();
    // The row count is the telling check: had the totals row been averaged in as a ewe, (6 + 9 +
    // 7.50) / 3 would still give 7.50.
    ASSERT_EQ(flex.Rows(), 7);
    EXPECT_EQ(row(6)[9], QStringLiteral("7.50"));
}

TEST_F(SheepLambing, RamPerformanceHeadsTheLambsPerRamAndTotalsThem)
{
    bind(flex, kRamPerformance,
         {{{"TotLambs", "10"}, {"AvWt1", "0.004"}, {"AvWt2", "5"}, {"AvWt3", "0"}},
          {{"TotLambs", "4"}, {"AvWt1", "6"}, {"AvWt2", "0"}, {"AvWt3", "0"}}},
         2);
    r.FormatSIRamPerformanceReport();
    EXPECT_EQ(flex.TextMatrix(1, 4), QStringLiteral("Lambs Per Ram"));
    ASSERT_EQ(flex.Rows(), 6);
    // The first weight's test comes before its formatting: 0.004 counts.
    EXPECT_EQ(row(5), QStringList({"", "", "", "Total: ", "14", "3.00", "5.00", "0.00"}));

    bind(flex, kRamPerformance, {}, 2);
    r.FormatSIRamPerformanceReport();
    // Without rams no total row is added.
    EXPECT_EQ(flex.Rows(), 2);
}

} // namespace CReports_SheepLambing_tests
