// The animal relations grid: headings for cattle and sheep, generation
// headings, the count line, hidden columns painted out, and a second run
// over the same grid.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/forms/Colors.h"

#include <gtest/gtest.h>

namespace CReports_AnimalRelations_tests {

namespace {

class CReports_AnimalRelations : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        grid.FillStyle(forms::flexFillRepeat);
    }
    // The bound grid: one heading row and one row per record, given by its
    // generation (the tag is "T<n>" for the n-th record).
    void bind(std::initializer_list<int> generations, long cols = 11)
    {
        grid.Cols(cols);
        grid.Rows(1);
        grid.FixedRows(1);
        grid.FixedCols(0);
        int n = 0;
        for (int g : generations) {
            QStringList cells{QString::number(g), QString::number(100 + n), "B1", QStringLiteral("T%1").arg(n), "",
                              "M", "", "01/01/20", "43831", "HB", "Name"};
            grid.AddItem(cells.join('\t'));
            ++n;
        }
    }
    // Each row after the headings: its tag column, marked "[1]" when row data says so.
    QStringList rows() const
    {
        QStringList out;
        for (long i = 1; i < grid.Rows(); ++i)
            out << (grid.RowData(i) ? QStringLiteral("[1]") : QString()) + grid.TextMatrix(i, 3);
        return out;
    }
};

TEST_F(CReports_AnimalRelations, GenerationHeadingsAndTheCountLine)
{
    struct Case { std::initializer_list<int> generations; QStringList rows; };
    const Case cases[] = {
        {{0}, {"T0", "[1]", "[1]0 Relations"}},
        {{0, 1}, {"T0", "[1]", "[1]1st Generation", "T1", "[1]", "[1]1 Relation"}},
        {{0, 1, 1, 2, 3, 4, 5},
         {"T0", "[1]", "[1]1st Generation", "T1", "T2", "[1]", "[1]2nd Generation", "T3", "[1]", "[1]3rd Generation",
          "T4", "[1]", "[1]4th Generation", "T5", "[1]", "[1]5th Generation", "T6", "[1]", "[1]6 Relations"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(QLatin1Char(',')).toStdString());
        bind(c.generations);
        r.FormatAnimalRelationsGrid();
        EXPECT_EQ(rows(), c.rows);
        // Run again over the same grid: the same rows, nothing doubled.
        r.FormatAnimalRelationsGrid();
        EXPECT_EQ(rows(), c.rows);
        const long last = grid.Rows() - 1;
        EXPECT_EQ(grid.cellFormat(last, 3).foreColor, forms::RGB(0, 0, 255));
    }
    EXPECT_EQ(grid.cellFormat(3, 3).bold, 1);   // "1st Generation"
}

TEST_F(CReports_AnimalRelations, ColumnsForCattleAndSheep)
{
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    r.m_dicDef->Add(QStringLiteral("Stale"), 7);
    bind({0, 1});
    r.FormatAnimalRelationsGrid();
    EXPECT_EQ(r.m_dicDef->Count(), 12);
    EXPECT_EQ(col("LSHealthInd"), 11);
    EXPECT_EQ(grid.Cols(), 12);
    EXPECT_EQ(grid.TextMatrix(0, 9), "HB Number");
    EXPECT_EQ(grid.ColWidth(11), 0);
    for (long c : {0, 1, 4, 6, 8, 11}) EXPECT_EQ(grid.ColWidth(c), 0) << c;
    EXPECT_EQ(grid.ColWidth(10), 3000);
    // Hidden data cells are painted out, except the generation column's.
    EXPECT_EQ(grid.cellFormat(1, 1).foreColor, forms::vbWindowBackground);
    EXPECT_EQ(grid.cellFormat(1, 8).foreColor, forms::vbWindowBackground);
    EXPECT_NE(grid.cellFormat(1, 0).foreColor, forms::vbWindowBackground);
    EXPECT_EQ(alignmentAt(1, 2), 4);
    EXPECT_EQ(alignmentAt(1, 7), 4);
    EXPECT_EQ(alignmentAt(1, 10), 1);

    bind({0}, 12);
    r.FormatAnimalRelationsGrid(true);
    EXPECT_EQ(grid.TextMatrix(0, 9), "Pedigree No.");
    EXPECT_EQ(grid.TextMatrix(0, 11), "Health Status");
    EXPECT_EQ(grid.ColWidth(11), 1500);

    // No records: headings only, no rows added.
    grid.Rows(1);
    r.FormatAnimalRelationsGrid();
    EXPECT_EQ(grid.Rows(), 1);
}

} // namespace

} // namespace CReports_AnimalRelations_tests
