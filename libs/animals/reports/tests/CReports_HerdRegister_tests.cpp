// The herd register grids: the blocks of the plain register (details once,
// the sire's tag under the dam's, re-tag pairs, blank lines, the footer) and
// the Northern Ireland register's headings and amendment lines.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_HerdRegister_tests {

namespace {

const std::vector<const char*> kRegister = {
    "LSIDNo",      "MovementDate",  "MovementDateSort", "AgeInDays",   "AgeInMonths",      "LSIDType",
    "LSEarTag",    "LSEarTagSort",  "LSMgtCode",        "LSDoB",       "LSDoBSort",        "LSSex",
    "BrdOfficial", "ClrCode",       "LSEarTagDam",      "LSEarTagDamSort", "MovementType", "NAMAFFHoldSource",
    "NAMAFFHoldDest", "LSEarTagSire", "UseBatchNo",     "MoveDesc",    "UseLSIDNo",        "UseType",
    "UseSubType",  "UseLSSize",     "UseID",            "MoveIDType",  "MoveSource",       "MoveDest",
    "UseIDMark"};
const std::vector<const char*> kIrish = {"RowType", "LSIDNo", "LSEarTag", "Retag",    "ClrCode", "Breed", "SexDesc",
                                         "LSDOB",   "LSDamEarTag", "ADate", "FromText", "DDate", "ToText"};

class CReports_HerdRegister : public ulvtest::MovementGridFixture {
protected:
    void SetUp() override
    {
        MovementGridFixture::SetUp();
        r.m_msgReport = &grid;
    }
    static std::map<QString, QString> move(int id, const char* event, const char* type = "M")
    {
        return {{"LSIDNo", QString::number(id)}, {"LSEarTag", QStringLiteral("UK%1").arg(id)},
                {"LSMgtCode", QString::number(id)}, {"LSEarTagDam", "DAM"}, {"LSEarTagSire", "SIRE"},
                {"MovementType", event}, {"UseType", type}, {"ClrCode", "BW"}, {"MovementDate", "15/03/2021"}};
    }
    // Each row as "tag|dam|source|dest".
    QStringList lines() const
    {
        QStringList out;
        for (long i = 1; i < grid.Rows(); ++i)
            out << QStringList({grid.TextMatrix(i, col("LSEarTag")), grid.TextMatrix(i, col("LSEarTagDam")),
                                grid.TextMatrix(i, col("NAMAFFHoldSource")), grid.TextMatrix(i, col("NAMAFFHoldDest"))})
                       .join(u'|');
        return out;
    }
};

TEST_F(CReports_HerdRegister, BlocksPerAnimalWithSireAndReTagLines)
{
    auto retag = move(2, "Re-Tag", "R");
    retag["UseBatchNo"] = QStringLiteral("OLD2");
    retag["UseIDMark"] = QStringLiteral("NEW2");
    auto onlyRetag = move(3, "Re-Tag", "R");
    onlyRetag["UseIDMark"] = QStringLiteral("NEW3");
    bind(grid, kRegister,
         {move(1, "Birth"), move(1, "Purchase"), move(1, "Sold"), move(2, "Birth"), retag, onlyRetag, move(4, "Birth")});
    r.FormatHerdBook(false);
    EXPECT_EQ(lines(), QStringList({"UK1|DAM||", "|SIRE||", "|||", "|||", "UK2|DAM||", "|SIRE|OldTag:|OLD2",
                                    "||NewTag:|NEW2", "|||", "UK3|DAM|OldTag:|", "|SIRE|NewTag:|NEW3", "|||",
                                    "UK4|DAM||", "|SIRE||", "4 Animals|||"}));
    // The first line's tag in blue; the colour code on every line; the
    // details once; the dates shortened; the re-tag's document cell emptied.
    EXPECT_EQ(grid.cellFormat(1, col("LSEarTag")).foreColor, 16711680);
    EXPECT_EQ(grid.TextMatrix(3, col("ClrCode")), QStringLiteral("BW"));
    EXPECT_EQ(grid.TextMatrix(2, col("LSMgtCode")), QString());
    EXPECT_EQ(grid.TextMatrix(1, col("LSMgtCode")), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, col("MovementDate")), QStringLiteral("15/03/21"));
    EXPECT_EQ(grid.TextMatrix(6, col("UseBatchNo")), QString());
    EXPECT_EQ(grid.cellFormat(6, col("NAMAFFHoldSource")).alignment, 7);
    // The footer: always plural, blue and underlined, marked 1.
    const long last = grid.Rows() - 1;
    EXPECT_EQ(grid.TextMatrix(last, col("LSEarTag")), QStringLiteral("4 Animals"));
    EXPECT_EQ(grid.RowData(last), 1);
    EXPECT_EQ(grid.cellFormat(last, 0).underline, 1);
    EXPECT_EQ(grid.cellFormat(last, 30).foreColor, 16711680);

    // One animal: "1 Animals"; the days view right away; the entry-level
    // edition hides the type column and its heading.
    g->g_blnDaysView = true;
    bind(grid, kRegister, {move(9, "Birth")});
    r.FormatHerdBook(true);
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, col("LSEarTag")), QStringLiteral("1 Animals"));
    EXPECT_EQ(grid.ColWidth(col("AgeInDays")), 500);
    EXPECT_EQ(grid.ColWidth(col("AgeInMonths")), 0);
    EXPECT_EQ(grid.ColWidth(col("LSIDType")), 0);
    EXPECT_EQ(grid.TextMatrix(0, col("LSIDType")), QString());
    EXPECT_EQ(grid.cellFormat(1, col("LSIDType")).alignment, 7);

    // No rows: the headings and the footer with the count 0.
    bind(grid, kRegister, {});
    r.FormatHerdBook(false);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, col("LSEarTag")), QStringLiteral("0 Animals"));
}

TEST_F(CReports_HerdRegister, NorthernIrelandHeadingsAndAmendments)
{
    const QString long121 = QString(121, QLatin1Char('x')), long120 = QString(120, QLatin1Char('y'));
    bind(flex, kIrish,
         {{{"LSIDNo", "1"}, {"LSEarTag", "UK1"}},
          {{"RowType", "H"}, {"Retag", "Amendments:"}, {"LSDOB", "Action/Reason"}},
          {{"RowType", "A"}, {"LSDOB", long121}},
          {{"RowType", "A"}, {"LSDOB", long120}}},
         2);
    const long normal = flex.RowHeight(4);
    r.FormatIrishHerdBook();
    EXPECT_EQ(flex.TextMatrix(0, col("LSEarTag")), QStringLiteral("Individual Details"));
    EXPECT_EQ(flex.TextMatrix(0, col("ToText")), QStringLiteral("Date and Manner of Disposal"));
    EXPECT_EQ(flex.TextMatrix(1, col("FromText")), QStringLiteral("Purchased From"));
    EXPECT_EQ(flex.cellFormat(0, col("LSEarTag")).alignment, 4);
    EXPECT_EQ(flex.cellFormat(1, col("LSEarTag")).alignment, 1);
    EXPECT_EQ(shown(flex, 1).join(u','),
              QStringLiteral("Ear No=1800,Retag=1700,Clr=800,Breed=510,Sex=700,D-o-B=800,Dam Ear No=1800,"
                             "On Date=800,Purchased From=2250,Off Date=800,Sold/Disposed To=2250"));
    EXPECT_TRUE(flex.MergeRow(0));
    EXPECT_EQ(flex.MergeCells(), 2);
    // The heading line: bold, its text up to the dam column.
    EXPECT_EQ(flex.RowData(3), 5);
    EXPECT_EQ(flex.cellFormat(3, col("ToText")).bold, 1);
    EXPECT_EQ(flex.TextMatrix(3, col("LSDamEarTag")), QStringLiteral("Action/Reason"));
    EXPECT_EQ(flex.TextMatrix(3, col("ADate")), QString());
    // Amendment lines: the text across the row; 121 characters make it higher.
    EXPECT_EQ(flex.TextMatrix(4, col("ToText")), long121);
    EXPECT_EQ(flex.RowHeight(4), static_cast<long>(normal * 1.75));
    EXPECT_EQ(flex.RowHeight(5), normal);
    EXPECT_TRUE(flex.MergeRow(5));
    EXPECT_EQ(flex.RowData(2), 0) << "an animal line is left as it is";
}

} // namespace

} // namespace CReports_HerdRegister_tests
