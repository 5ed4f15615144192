// The calves at foot layout on a bound grid: its 31 columns, the tag widths,
// fostered calves in green, the sort links, the days/months switch and the
// totals; and the animal query the data call accepts.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace CReports_CalvesAtFoot_tests {

namespace {

// Stands in for the grid wrapper. The texts in links and alreadySorted are what the report hands
// over, stored is what a test sets for the report to find, and restored counts the requests to
// bring the stored sort back.
struct WrapperSpy : CReportsGridWrapper {
    QString links, alreadySorted, stored;
    int restored = 0;
    void SortLinks(const QString& s) override { links = s; }
    void SortColumn_DataAlreadySorted(const QString& s) override { alreadySorted = s; }
    QString StoredSortColumn() const override { return stored; }
    bool SetToStoredState(bool, bool) override { ++restored; return true; }
};
// Counts the requests for totals and lends its wrapper under the name "ulvflexReport"; another
// name gets null.
struct ScreenSpy : CReportsEvents {
    WrapperSpy flex;
    int totals = 0;
    void Helper_AddTotals() override { ++totals; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvflexReport") ? &flex : nullptr;
    }
};

// Gives the report object a real grid and a recording screen. Every test starts in the days view
// with tags of 14 characters; a test that needs something else changes the globals before it
// formats.
class CReports_CalvesAtFoot : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        // With the repeat fill style a format set on a selection reaches all its cells, not just
        // the current one. The green of a fostered calf is checked over a whole row.
        flex.FillStyle(forms::flexFillRepeat);
        r.m_flexReport = &flex;
        r.HelperClass(screen);
        g->g_blnDaysView = true;
        g->g_lngETagLength = 14;
    }
    // One calf per entry, "Y" marking a fostered one.
    void bind(std::initializer_list<const char*> fostered)
    {
        // The calves are put in twice, as records and as grid lines, so that both hold the same
        // number in the same order, as a bound grid would. Of the 31 text fields only the first is
        // given a value, a running number from 1.
        auto rs = std::make_shared<jet::ado::Recordset>();
        for (int f = 0; f < 31; ++f) rs->Fields().Append(QStringLiteral("F%1").arg(f), jet::ado::adVarChar, 20);
        rs->Open();
        flex.Cols(31);
        // Going back to one row drops the calves of an earlier call, so a test can bind a second
        // set.
        flex.Rows(1);
        flex.FixedRows(1);
        flex.FixedCols(0);
        int n = 0;
        for (const char* mark : fostered) {
            rs->AddNew();
            rs->Fields(0).setValue(vb::Variant(++n));
            rs->Update();
            QStringList cells;
            // Column 28 carries the fostered mark; the others hold "v" and their column number.
            // AddItem splits the line at the tabs, so each text lands in the column it names.
            for (int c = 0; c < 31; ++c) cells << (c == 28 ? QString::fromLatin1(mark) : QStringLiteral("v%1").arg(c));
            flex.AddItem(cells.join('\t'));
        }
        r.m_rsADORptData = rs;
    }

    forms::FlexGrid flex;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
};

TEST_F(CReports_CalvesAtFoot, LayoutFosteredCalvesAndSortLinks)
{
    // The mark is on the second calf, which is grid row 2; row 1 serves as the plain one for
    // comparison.
    bind({"", "Y", ""});
    r.FormatCalvesAtFootReport();
    EXPECT_EQ(r.m_dicDef->Count(), 31);
    EXPECT_EQ(flex.Cols(), 31);
    EXPECT_EQ(flex.TextMatrix(0, 3), "Cow EarTag");
    EXPECT_EQ(flex.ColWidth(3), 1500);
    EXPECT_EQ(flex.ColWidth(12), 1500);
    EXPECT_EQ(flex.TextMatrix(0, 28), "F");
    // The mark's column is shown because at least one calf is fostered. The second half of the
    // test binds none and expects the width 0.
    EXPECT_EQ(flex.ColWidth(28), 250);
    for (long c : {0, 2, 4, 8, 11, 13, 18, 19, 22, 23}) EXPECT_EQ(flex.ColWidth(c), 0) << c;
    EXPECT_EQ(flex.ColWidth(9), 800);
    EXPECT_EQ(flex.ColWidth(10), 0);
    // The whole row turns green, its hidden columns included.
    for (long c = 0; c < 31; ++c) EXPECT_EQ(flex.cellFormat(2, c).foreColor, forms::RGB(0, 192, 0)) << c;
    EXPECT_NE(flex.cellFormat(1, 5).foreColor, forms::RGB(0, 192, 0));
    EXPECT_EQ(flex.cellFormat(1, 5).alignment, 7);
    EXPECT_EQ(flex.cellFormat(1, 7).alignment, 4);
    // The list reads in pairs, a column followed by the hidden one it goes with: 3 with 4, 12 with
    // 13, 7 with 8. The days column 9 and the months column 10 share column 11, which is why 11
    // comes twice.
    EXPECT_EQ(screen->flex.links, "3,4,12,13,7,8,9,11,10,11");
    EXPECT_EQ(screen->totals, 1);
    // No sort is stored yet, so the wrapper is merely told that the data already stands in the
    // order of column 3.
    EXPECT_EQ(screen->flex.alreadySorted, "3");

    // Months view, long electronic tags, a stored sort and no foster.
    g->g_blnDaysView = false;
    g->g_lngETagLength = 15;
    // With a stored sort column the report asks the wrapper to restore it. The count of 1 further
    // down also shows that the first formatting did not ask.
    screen->flex.stored = "7";
    bind({"", ""});
    r.FormatCalvesAtFootReport();
    // One character more, 15 instead of 14, moves the tag column from 1500 to 1800.
    EXPECT_EQ(flex.ColWidth(3), 1800);
    EXPECT_EQ(flex.ColWidth(28), 0);
    EXPECT_EQ(flex.ColWidth(9), 0);
    EXPECT_EQ(flex.ColWidth(10), 800);
    EXPECT_EQ(screen->flex.restored, 1);
    g->g_blnDaysView = true;
    r.FormatCalvesAtFootReport2();
    EXPECT_EQ(flex.ColWidth(9), 800);
    EXPECT_EQ(flex.ColWidth(10), 0);
}

TEST_F(CReports_CalvesAtFoot, NoCalvesNoTotals)
{
    // With the heading row alone, the sort links are still set, but neither the totals nor the
    // sorted state is reported.
    bind({});
    r.FormatCalvesAtFootReport();
    EXPECT_EQ(flex.Rows(), 1);
    EXPECT_EQ(screen->totals, 0);
    EXPECT_EQ(screen->flex.links, "3,4,12,13,7,8,9,11,10,11");
    EXPECT_TRUE(screen->flex.alreadySorted.isEmpty());
}

TEST_F(CReports_CalvesAtFoot, AnimalQueryMustBeAStoredNameOfTheDataSet)
{
    // Livestock exists here, and the first text below begins with its name. It is refused all the
    // same, with the same error 5 as an unknown and an empty name: the whole text must match, not
    // its start.
    run("CREATE TABLE Livestock (LSIDNo LONG)");
    for (const char* name : {"Livestock] WHERE 1=1 --", "NoSuchQuery", ""}) {
        SCOPED_TRACE(name);
        try {
            r.GetCalvesAtFootData(QString::fromLatin1(name), {}, "B", 0, {}, {}, vb::Date(), vb::Date(), false);
            // Reached when no error was raised. ADD_FAILURE lets the loop go on to the remaining
            // names, where FAIL would leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
}

} // namespace

} // namespace CReports_CalvesAtFoot_tests
