// The herd reconciliation grid: the herd's total lines on the holding, the
// groups of a herd-file comparison with their counts and red differences,
// the farm audit's sections, sub-groups and comments, the columns by type
// and an empty reconciliation.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_Reconciliation_tests {

namespace {

// Has 37 columns, with FileStatus last so that tests can cut it off and keep every other position.
// LSEarTag stands at 8, and the sort column of DOB is 13 rather than 12 because the error flag
// lies between them.
const std::vector<const char*> kStatement = {
    "Tag",        "TagText",     "ReconciliationFlag", "LSIDNo",       "Count",       "MainType",  "MoveType",
    "SexOff",     "LSEarTag",    "LSEarTagSort",       "LSMgtCode",    "DOB",         "DOBError",  "DOBSort",
    "Breed",      "BreedError",  "SexDesc",            "SexDescError", "Age",         "GenDamID",  "GenDamIDError",
    "DamID",      "DamIDError",  "SireID",             "SireIDError",  "BSPSStatus",  "DateOn",    "DateOnSort",
    "DateOnError", "FirstCalfDate", "FirstCalfDateSort", "X",          "Today",       "Empty1",    "EarlyCalf",
    "FirstCalvedLater", "FileStatus"};
// The 19 columns of the farm audit. Only the ear tag (5,6) and the first calving date (12,13) have
// sort columns beside them, hence the short link list that test expects.
const std::vector<const char*> kMovement = {"LSIDNo", "Count",  "MainType",      "MoveType",          "SexOff",
                                            "LSEarTag", "LSEarTagSort", "LSMgtCode", "SexDesc",       "Age",
                                            "DOB",    "DateOn", "FirstCalfDate", "FirstCalfDateSort", "X",
                                            "Today",  "Empty1", "EarlyCalf",     "FirstCalvedLater"};

class CReports_Reconciliation : public ulvtest::MovementGridFixture {
protected:
    // A compared animal: its flag, number, sex and tag.
    static std::map<QString, QString> compared(int flag, int id, const char* sex, const char* tag = "UK1")
    {
        return {{"ReconciliationFlag", QString::number(flag)}, {"LSIDNo", QString::number(id)},
                {"SexDesc", QString::fromLatin1(sex)}, {"LSEarTag", QString::fromLatin1(tag)},
                {"DOB", "15/03/2021"}, {"DateOn", "01/04/2021"}, {"Count", "1"}};
    }
    // A farm-audit animal: main type, movement type, band, tag and count.
    static std::map<QString, QString> audited(const char* main, const char* move, int band, const char* tag,
                                              const char* count = "1")
    {
        // Counts on across calls and tests so that audited animals get different numbers. Repeated
        // numbers on neighbouring rows could be taken for one animal. No check depends on the
        // value itself.
        static int id = 100;
        return {{"LSIDNo", QString::number(++id)}, {"MainType", main}, {"MoveType", move}, {"X", QString::number(band)},
                {"LSEarTag", tag},   {"Count", count},   {"Today", "False"}, {"EarlyCalf", "False"},
                {"FirstCalvedLater", "False"}};
    }
};

TEST_F(CReports_Reconciliation, HerdOnTheHoldingGivesThreeTotalLines)
{
    // The report name and the argument of FormatExtDetail choose the layout together: "LREC" with
    // 2 gives the herd statement here, "LREC" with 3 the farm audit further down.
    r.m_strRpt = QStringLiteral("LREC");
    ulvtest::GridRows rows;
    for (int i = 0; i < 5; ++i) rows.push_back(compared(0, 10 + i, "M"));
    // The blank after the F is deliberate: these seven have to be counted as females all the same.
    for (int i = 0; i < 7; ++i) rows.push_back(compared(0, 20 + i, "F "));
    // The same animal on two consecutive rows counts once.
    rows.push_back(compared(0, 26, "F"));
    // Drops FileStatus, which leaves 36 columns and so 36 cells in each total line.
    std::vector<const char*> keys(kStatement.begin(), kStatement.end() - 1);
    // Thirteen rows, but twelve animals: five males numbered 10 to 14, seven females numbered 20
    // to 26, and number 26 once more.
    bind(flex, keys, rows);
    r.FormatExtDetail(2);

    struct Line { const QString& text; const char* expected; } lines[] = {
        {r.m_strTotalLine, "Total Cattle On Holding: 12"},
        {r.m_strTotalLine2, "Total Male Cattle On Holding: 5"},
        {r.m_strTotalLine3, "Total Female Cattle On Holding: 7"}};
    for (const Line& l : lines) {
        // A total line is one tab-separated text with a cell for each grid column. Its caption
        // starts at the ear tag, column 8, and is still there in the last cell, 35.
        const QStringList cells = l.text.split(u'\t');
        ASSERT_EQ(cells.size(), 36);
        EXPECT_EQ(cells[7], QString()) << "empty before the ear-tag column";
        EXPECT_EQ(cells[8], QString::fromLatin1(l.expected));
        EXPECT_EQ(cells[35], QString::fromLatin1(l.expected));
    }
    EXPECT_EQ(screen->totals, 1);
    // No group rows under "LREC", dates shortened, the tag column shown.
    EXPECT_EQ(flex.Rows(), 1 + 13);
    EXPECT_EQ(fcell(1, "DOB"), QStringLiteral("15/03/21"));
    EXPECT_EQ(shown(flex).first(), QStringLiteral("Tag=600"));
    // Pairs of display and sort column: the tag with its text, the ear tag, the first calving
    // date, the date on and the date of birth. The last pair is 11,13 because DOBError lies
    // between.
    EXPECT_EQ(screen->flexWrapper.links, QStringLiteral("0,1,8,9,29,30,26,27,11,13"));
    // Column 26 is DateOn, so the grid is told that its rows already come in that order.
    EXPECT_EQ(screen->flexWrapper.alreadySorted, QStringLiteral("26"));
    EXPECT_EQ(screen->flexWrapper.tagGrid, 1);
    EXPECT_EQ(screen->flexWrapper.tagCol, 0);
    EXPECT_EQ(screen->flexWrapper.tagTextCol, 1);
    EXPECT_EQ(screen->flexWrapper.allowSort, 0);

    // The user-controlled sort may sort; a stored sort is put back instead.
    screen->flexWrapper.storedSort = QStringLiteral("8");
    // The rows are bound again because the first run has already reformatted the grid, its dates
    // for example.
    bind(flex, keys, rows);
    r.FormatExtDetail(4);
    EXPECT_EQ(screen->flexWrapper.allowSort, 1);
    EXPECT_EQ(screen->flexWrapper.storedStateSet, 1);
}

TEST_F(CReports_Reconciliation, HerdFileGroupsCountAndColourTheirAnimals)
{
    r.m_strRpt = QStringLiteral("BCMS");
    // The name is given with blanks around it and a word in front; the expected group headings
    // show just "Xavora".
    g->g_strProgName = QStringLiteral(" Ulvor Xavora ");
    auto mismatch = compared(3, 31, "F", "UK31");
    // The text "True" in an error column is what turns the neighbouring value red. "False" must
    // not, and neither must a missing value, as the second animal of group 3 shows.
    mismatch["DOBError"] = QStringLiteral("True");
    mismatch["BreedError"] = QStringLiteral("False");
    std::vector<const char*> keys(kStatement.begin(), kStatement.end() - 1);
    // Two file-only animals (number 0) count once each; a group of animals
    // of other sexes gets no count lines.
    bind(flex, keys,
         {compared(1, 0, "M", "UKA"), compared(1, 0, "M", "UKB"), compared(2, 21, "F", "UK21"), mismatch,
          compared(3, 32, "X", "UK32")});
    // Each group takes a heading, its animals, two count lines and a closing row. The first group
    // therefore fills rows 1 to 6, the second 7 to 11 and the third 12 to 17, and the fixed row
    // numbers below rest on that.
    r.FormatExtDetail(2);
    const long tag = fcol("LSEarTag");
    // UK32 has the sex "X" and counts on neither line, so the last group lists two animals but
    // totals 0 males and 1 female.
    EXPECT_EQ(column(flex, tag),
              QStringList({"[6] Animals in File but not in Xavora", "UKA", "UKB",
                           "[2] Total Male Cattle in File but not in Xavora: 2",
                           "[2] Total Female Cattle in File but not in Xavora: 0", "[4] ",
                           "[6] Animals in Xavora but not in File", "UK21",
                           "[2] Total Male Cattle in Xavora but not in File: 0",
                           "[2] Total Female Cattle in Xavora but not in File: 1", "[4] ",
                           "[6] Animals in both File and Xavora with non-matching data (Data shown is from File)",
                           "UK31", "UK32", "[2] Total Male Cattle in both File and Xavora with non-matching data: 0",
                           "[2] Total Female Cattle in both File and Xavora with non-matching data: 1", "[4] "}));
    // The heading row: merged, bold, size 10, 100 twips higher.
    EXPECT_TRUE(flex.MergeRow(1));
    EXPECT_EQ(flex.cellFormat(1, 0).bold, 1);
    EXPECT_EQ(flex.cellFormat(1, 0).fontSize, 10.f);
    // Row 2 is an ordinary animal row and serves as the measure for the heading's height.
    EXPECT_EQ(flex.RowHeight(1), flex.RowHeight(2) + 100);
    EXPECT_EQ(flex.TextMatrix(1, tag - 1), QString()) << "nothing before the ear-tag column";
    // Row 4 is the first group's line of male cattle, below the heading and the two animals.
    EXPECT_EQ(flex.cellFormat(4, tag).foreColor, 16711680);
    EXPECT_EQ(flex.cellFormat(4, tag).underline, 1);
    EXPECT_FALSE(flex.MergeRow(2)) << "data rows are not merged";
    // Only the date of birth of the group-3 animal is red.
    EXPECT_EQ(flex.cellFormat(13, fcol("DOB")).foreColor, 255);
    EXPECT_NE(flex.cellFormat(13, fcol("Breed")).foreColor, 255);
    EXPECT_NE(flex.cellFormat(14, fcol("DOB")).foreColor, 255);
    EXPECT_EQ(r.m_strTotalLine, QString()) << "only the herd on the holding has total lines";
    EXPECT_EQ(screen->flexWrapper.tagGrid, 0);

    // The Northern Ireland herd list: the file-status column, red in group 5.
    r.m_strRpt = QStringLiteral("NIHL");
    auto invalid = compared(5, 41, "F", "UK41");
    invalid["FileStatus"] = QStringLiteral("ID Query");
    // Uses the full list this time, since the file status is what is being tested. As that column
    // is the last one, the ear-tag position found earlier still holds.
    bind(flex, kStatement, {invalid});
    r.FormatExtDetail(5);
    EXPECT_EQ(shown(flex).last(), QStringLiteral("File Status=2500"));
    EXPECT_EQ(column(flex, tag).value(0), QStringLiteral("[6] Animals in both File and Xavora with Invalid Status"));
    // Row 2 is the animal below its group heading. No error flag was set for it, so the red comes
    // from the group alone.
    EXPECT_EQ(flex.cellFormat(2, fcol("FileStatus")).foreColor, 255);
}

TEST_F(CReports_Reconciliation, FarmAuditSectionsSubGroupsAndComments)
{
    r.m_strRpt = QStringLiteral("LREC");
    auto today = audited("E", "PE", 6, "UKE2");
    today["Today"] = QStringLiteral("True");
    // A count of "0" marks a broken movement history for an existing animal. Today is set as well,
    // so that two comments compete for the same cell.
    auto wrong = audited("E", "PE", 6, "UKE3", "0");
    wrong["Today"] = QStringLiteral("True");
    auto early = audited("E", "B", 6, "UKE4");
    early["EarlyCalf"] = QStringLiteral("True");
    early["FirstCalvedLater"] = QStringLiteral("True");
    // The rows arrive already ordered by section, movement and age band. In the expected result a
    // new main type opens a section, and a new movement or band opens a sub-group within it.
    bind(flex, kMovement,
         {audited("A", "B", 1, "UKA1"), audited("A", "PE", 4, "UKA2"), audited("A", "PE", 4, "UKA3"),
          audited("E", "B", 6, "UKE1"), today, wrong, early, audited("L", "Y", 7, "UKL1", "0")});
    r.FormatExtDetail(3);
    const long tag = fcol("LSEarTag");
    // Additions and disposals are split by kind of movement, while the existing animals share one
    // sub-group although their movement types differ. The sub-headings count animals, not the
    // Count field: UKE3 and UKL1 have a count of 0 and are still included in "4 Females" and "1
    // Male".
    EXPECT_EQ(column(flex, tag),
              QStringList({"[1] Additions", "[1] Births - 1 Male", "UKA1", "[1] Purchases - 2 Females 6+ Months", "UKA2",
                           "UKA3", "", "[1] Existing", "[1] 4 Females 12+ Months", "UKE1", "UKE2", "UKE3", "UKE4", "",
                           "[1] Disposals", "[1] Sales - 1 Male 24+ Months", "UKL1"}));
    const long comment = fcol("Empty1");
    // Rows 10 to 13 are UKE1 to UKE4, after the two sections' headings and the blank row between
    // them; row 17 is the disposal.
    EXPECT_EQ(flex.TextMatrix(11, comment), QStringLiteral("Changed Age Group Today"));
    EXPECT_EQ(flex.cellFormat(11, 0).foreColor, 16711680);
    EXPECT_EQ(flex.TextMatrix(12, comment), QStringLiteral("ERRORS IN MOVE HISTORY"));
    EXPECT_EQ(flex.cellFormat(12, 0).foreColor, 255) << "the error wins over the age group";
    EXPECT_EQ(flex.TextMatrix(13, comment), QStringLiteral("Early Calver"));
    EXPECT_EQ(flex.cellFormat(13, fcol("FirstCalfDate")).foreColor, 255);
    EXPECT_EQ(flex.cellFormat(13, fcol("FirstCalfDate")).bold, 1);
    EXPECT_EQ(flex.TextMatrix(17, comment), QString()) << "a disposal with a count of 0 is no error";
    // The section heading's look, the six caption cells, the sub-group's.
    EXPECT_EQ(flex.cellFormat(1, 0).underline, 1);
    EXPECT_EQ(flex.RowHeight(1), flex.RowHeight(3) + 100);
    // The caption is repeated from the ear tag, column 5, up to the date of birth, column 10.
    // DateOn at 11 is the first cell beyond it.
    EXPECT_EQ(flex.TextMatrix(1, fcol("DOB")), QStringLiteral("Additions"));
    EXPECT_EQ(flex.TextMatrix(1, fcol("DateOn")), QString());
    EXPECT_EQ(flex.cellFormat(2, 0).bold, 1);
    EXPECT_NE(flex.cellFormat(2, 0).underline, 1);
    EXPECT_EQ(shown(flex), QStringList({"EarTag=1500", "Mgt Code=800", "Sex=700", "Age (M)=700", "D-o-B=900",
                                        "Date On=900", "1st Calved=900", "Comment=2800"}));
    EXPECT_EQ(screen->flexWrapper.links, QStringLiteral("5,6,12,13"));
    EXPECT_EQ(screen->flexWrapper.tagGrid, 0);
    // The herd's total lines stay empty here although the report is "LREC", because the argument
    // is 3.
    EXPECT_EQ(r.m_strTotalLine, QString());
}

TEST_F(CReports_Reconciliation, EmptyReconciliationLaysOnlyTheHeadings)
{
    r.m_strRpt = QStringLiteral("BCMS");
    // The ear-tag length sets the width of the columns that hold tag numbers: 15 gives 1650 for
    // the ear tag, both dams and the sire, while 14 brings the ear tag back to 1500.
    g->g_lngETagLength = 15;
    std::vector<const char*> keys(kStatement.begin(), kStatement.end() - 1);
    bind(flex, keys, {});
    r.FormatExtDetail(2);
    // Just the heading row: without animals there are no group headings and no count lines, and no
    // links or totals are passed on either.
    EXPECT_EQ(flex.Rows(), 1);
    EXPECT_EQ(shown(flex), QStringList({"EarTag=1650", "D-o-B=900", "Breed=550", "Sex=375", "Genetic Dam ID=1650",
                                        "Surrogate Dam ID=1650", "Sire ID=1650", "Status=1050", "Date On=900",
                                        "1st Calved=900"}));
    EXPECT_EQ(screen->flexWrapper.links, QString());
    EXPECT_EQ(screen->totals, 0);

    g->g_lngETagLength = 14;
    // Nothing is bound again, so the second layout is laid over the same empty grid. Its
    // definition has the 19 columns of the audit but shows fewer of them than argument 3 does.
    r.FormatExtDetail(6);
    EXPECT_EQ(r.m_dicDef->Count(), 19);
    EXPECT_EQ(shown(flex), QStringList({"EarTag=1500", "Sex=375", "D-o-B=900", "Date On=900", "1st Calved=900"}));
}

} // namespace

} // namespace CReports_Reconciliation_tests
