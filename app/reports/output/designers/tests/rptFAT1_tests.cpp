// The fertility action table print: the actions' names against the middle
// of their rows, rule rows, the next-week shading, shared headings, hidden
// columns, and the fortnight's second pass on a new page.
#include "app/reports/output/designers/rptFAT1.h"

#include "app/Globals.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <gtest/gtest.h>

namespace {

// A table grid: Event, EventCode (hidden), one brought-forward column and its
// line, a column and a line per day, and (week table) the next-week column
// and its line.  One heading row.
struct Table {
    forms::FlexGridModel grid;
    // Grid column of each key. Several keys can name the same column: Day1_LSID1 and Day1_Code2
    // both give 4.
    QHash<QString, long> dic;
    // Stays -1 in a fortnight table, which has no such column; row() tests for that before
    // writing. In the week table it is 18, after 4 leading columns and 2 for each of the 7 days.
    long nextWeek = -1;

    explicit Table(bool fortnight)
    {
        const int days = fortnight ? 14 : 7;
        long c = 0;
        // Adds one column: the keys given are all mapped to the current index, while the width and
        // heading wait in heads, because the grid can be sized only once c has counted the
        // columns. A week table ends with 20 columns, a fortnight with 32.
        auto named = [&](std::initializer_list<QString> keys, long width, const QString& heading) {
            for (const QString& k : keys) dic.insert(k, c);
            heads.push_back({width, heading});
            ++c;
        };
        named({QStringLiteral("Event")}, 2000, QStringLiteral("Action"));
        named({QStringLiteral("EventCode")}, 0, QStringLiteral("Code"));
        named({QStringLiteral("BroughtForward_LSID1"), QStringLiteral("BroughtForward_Code6")}, 1000, QStringLiteral("B/F"));
        named({QStringLiteral("BroughtForward_Line")}, 60, QString());
        for (int d = 1; d <= days; ++d) {
            named({QStringLiteral("Day%1_LSID1").arg(d), QStringLiteral("Day%1_Code2").arg(d)}, 1000,
                  QStringLiteral("Day %1").arg(d));
            named({QStringLiteral("Day%1_Line").arg(d)}, 60, QString());
        }
        if (!fortnight) {
            nextWeek = c;
            named({QStringLiteral("NextWeek_LSID1"), QStringLiteral("NextWeek_Code4")}, 1000, QStringLiteral("Next"));
            named({QStringLiteral("NextWeek_Line")}, 60, QString());
        }
        grid.Cols(c);
        grid.Rows(1);
        grid.FixedRows(1);
        grid.FixedCols(0);
        for (long i = 0; i < c; ++i) {
            grid.ColWidth(i, heads[size_t(i)].first);
            grid.TextMatrix(0, i, heads[size_t(i)].second);
        }
    }
    // A data row of an action (code 0 for a row without one).
    long row(int code, const QString& event = {}, long rowData = 0, long height = 240)
    {
        // Row 0 holds the headings, so the first call returns 1 and fills cells such as bf1 and
        // d1r1. The tests find printed rows again by these texts.
        grid.AddItem(QString());
        const long r = grid.Rows() - 1;
        grid.TextMatrix(r, dic.value(QStringLiteral("Event")), event);
        if (code > 0) grid.TextMatrix(r, dic.value(QStringLiteral("EventCode")), QString::number(code));
        grid.TextMatrix(r, dic.value(QStringLiteral("BroughtForward_LSID1")), QStringLiteral("bf%1").arg(r));
        grid.TextMatrix(r, dic.value(QStringLiteral("Day1_LSID1")), QStringLiteral("d1r%1").arg(r));
        // QHash::value gives 0 for a missing key, so without this check a week table would have
        // the event text in column 0 overwritten by the day 8 text.
        if (dic.contains(QStringLiteral("Day8_LSID1")))
            grid.TextMatrix(r, dic.value(QStringLiteral("Day8_LSID1")), QStringLiteral("d8r%1").arg(r));
        if (nextWeek >= 0) grid.TextMatrix(r, nextWeek, QStringLiteral("nw%1").arg(r));
        grid.RowData(r, rowData);
        grid.RowHeight(r, height);
        return r;
    }

private:
    std::vector<std::pair<long, QString>> heads;
};

class rptFAT1Test : public ::testing::Test {
protected:
    void SetUp() override { xavora::CreateGlobalObjects(); }
    // Hands the print its inputs, the grid last. The tests read Actions(), Passes() and the
    // section controls straight after this call, before forms::Load, so the layout must be in
    // place once hgrid returns.
    static void lay(rptFAT1& rpt, Table& t, const char* type)
    {
        rpt.HeaderLines({QStringLiteral("Fertility Action Table")});
        rpt.GriddicDef(t.dic);
        rpt.RptType(QString::fromLatin1(type));
        rpt.hgrid(&t.grid);
    }
    // The Event column's text on each printed row, in order.
    static QStringList eventColumn(const report::Report& r)
    {
        QStringList out;
        // Event is column 0 and prints through fldCol0. Blank texts are kept, so that a place in
        // the list matches a printed row.
        for (const auto& p : xavtest::AllItems(r))
            if (p.item.name == QLatin1String("fldCol0")) out << p.item.text;
        return out;
    }
};

// Action 1 has rows 1 to 3: the first prints blank, the second the name, the third the bracket.
// Action 2 has one row, so its bracket falls on the rule row after it. Action 3 also has one row,
// but the next row belongs to action 4 and shows that action's name, so the bracket of action 3
// does not print. The name keeps the space before its bracket.
TEST_F(rptFAT1Test, AnActionsNamePrintsOnItsMiddleRowAndItsBracketOnTheNext)
{
    Table t(false);
    t.row(1, QStringLiteral("Not Served (over 60 days)"));
    t.row(1);
    t.row(1);
    t.row(2, QStringLiteral("Heat Return (18-24 days)"));
    t.row(0, QString(), 4, 50);
    t.row(3, QStringLiteral("Due to PD (from 35 days)"));
    t.row(4, QStringLiteral("Due to Dry"));
    rptFAT1 rpt;
    lay(rpt, t, "1");
    ASSERT_EQ(rpt.Actions().size(), 4u);
    EXPECT_EQ(rpt.Actions().at(1).rows, 3);
    EXPECT_EQ(rpt.Actions().at(1).middle, 2);
    EXPECT_EQ(rpt.Actions().at(1).name, QStringLiteral("Not Served "));
    EXPECT_EQ(rpt.Actions().at(1).bracket, QStringLiteral("(over 60 days)"));
    EXPECT_EQ(rpt.Actions().at(4).bracket, QString());
    forms::Load(rpt);
    EXPECT_EQ(eventColumn(rpt.Rpt()),
              (QStringList{QString(), QStringLiteral("Not Served "), QStringLiteral("(over 60 days)"),
                           QStringLiteral("Heat Return "), QStringLiteral("(18-24 days)"), QStringLiteral("Due to PD "),
                           QStringLiteral("Due to Dry")}));
}

// The middle counts from 1 within the action's rows and is half their number, rounded up: 5 rows
// give 2.5 and so 3, while 2 rows give 1, the upper of the pair.
TEST_F(rptFAT1Test, MiddleRowsRoundHalfUp)
{
    const int rows[] = {1, 2, 3, 4, 5};
    const int middles[] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        Table t(false);
        for (int k = 0; k < rows[i]; ++k) t.row(7, QStringLiteral("Due to Calve"));
        rptFAT1 rpt;
        lay(rpt, t, "1");
        EXPECT_EQ(rpt.Actions().at(7).middle, middles[i]) << rows[i];
    }
}

// A row with row data 4 is a rule, and its height picks the weight: 50 gives the thin one, 60 the
// heavy one. An ordinary row of height 240 adds neither.
TEST_F(rptFAT1Test, RuleRowsPrintAThinOrAHeavyRule)
{
    const struct {
        long rowData, height;
        int thin, heavy;
    } cases[] = {{4, 50, 1, 0}, {4, 60, 0, 1}, {0, 240, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.height);
        Table t(false);
        t.row(1, QStringLiteral("Not Served"), k.rowData, k.height);
        rptFAT1 rpt;
        lay(rpt, t, "1");
        forms::Load(rpt);
        int thin = 0, heavy = 0;
        for (const auto& p : xavtest::AllItems(rpt.Rpt())) {
            // Keeps horizontal lines only, so the upright column lines cannot be counted as rules.
            // The weight then tells thin (4) from heavy (5).
            if (p.item.kind != report::ItemKind::Line || p.item.line.y1() != p.item.line.y2()) continue;
            if (p.item.lineWeight == 4) ++thin;
            if (p.item.lineWeight == 5) ++heavy;
        }
        EXPECT_EQ(thin, k.thin);
        EXPECT_EQ(heavy, k.heavy);
    }
}

TEST_F(rptFAT1Test, TheNextWeekBlockIsGreyForActionsTwoToFour)
{
    Table t(false);
    for (int code = 1; code <= 5; ++code) t.row(code, QStringLiteral("Action %1").arg(code));
    rptFAT1 rpt;
    lay(rpt, t, "1");
    forms::Load(rpt);
    for (int code = 1; code <= 5; ++code) {
        // Rows are added in code order from grid row 1, so the text nw3 belongs to the action with
        // code 3. Codes 1 and 5 check both ends of the shaded range.
        const auto it = xavtest::ItemWithText(rpt.Rpt(), QStringLiteral("nw%1").arg(code));
        EXPECT_EQ(it.opaque && it.backColor == QColor(128, 128, 128), code >= 2 && code <= 4) << code;
    }
}

TEST_F(rptFAT1Test, EqualNeighbouringHeadingsShareOneLabelAndHiddenColumnsDoNotPrint)
{
    Table t(false);
    // The line column normally has an empty heading. Giving it the day's own text makes two equal
    // neighbours, which then share the label named after the first of them.
    t.grid.TextMatrix(0, t.dic.value(QStringLiteral("Day1_Line")), QStringLiteral("Day 1"));
    t.row(1, QStringLiteral("Not Served"));
    rptFAT1 rpt;
    lay(rpt, t, "1");
    const report::Section& gh = *rpt.Rpt().Sections(QStringLiteral("GroupHeader1"));
    const long day1 = t.dic.value(QStringLiteral("Day1_LSID1"));
    auto* shared = gh.Item(QStringLiteral("lblHead%1").arg(day1));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Width, 800 + 6);   // the day's 1000 and its line's 60, each at 0.8 and 0.1
    EXPECT_EQ(gh.Item(QStringLiteral("lblHead%1").arg(day1 + 1)), nullptr);
    EXPECT_EQ(rpt.Rpt().Detail().Item(QStringLiteral("fldCol1")), nullptr);   // the hidden code column
    // The Event width of 2000 at 0.8; the hidden code column beside it adds nothing.
    EXPECT_EQ(rpt.EventRight(), 1600);
}

TEST_F(rptFAT1Test, TheFortnightPrintsItsSecondWeekOnANewPageInTheFirstWeeksPlaces)
{
    Table t(true);
    t.row(1, QStringLiteral("Not Served"));
    t.row(2, QStringLiteral("Heat Return"));
    rptFAT1 rpt;
    lay(rpt, t, "2");
    EXPECT_EQ(rpt.Passes(), 2);
    const report::Section& gh = *rpt.Rpt().Sections(QStringLiteral("GroupHeader1"));
    auto* bf = gh.Item(QStringLiteral("lblHead%1").arg(t.dic.value(QStringLiteral("BroughtForward_LSID1"))));
    auto* day8 = gh.Item(QStringLiteral("lblHead%1").arg(t.dic.value(QStringLiteral("Day8_LSID1"))));
    ASSERT_NE(day8, nullptr);
    // Both passes use one set of controls: day 8 is laid over the brought-forward column and
    // starts invisible, so that the first pass shows only the first week there.
    EXPECT_EQ(day8->Left, bf->Left);
    EXPECT_FALSE(day8->Visible);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    ASSERT_GE(r.Pages().size(), 2u);
    int firstPage = 0, secondPage = 0;
    for (const auto& p : xavtest::AllItems(r)) {
        if (p.item.text == QLatin1String("d1r1")) firstPage = p.page;
        if (p.item.text == QLatin1String("d8r1")) secondPage = p.page;
    }
    EXPECT_EQ(firstPage, 1);
    EXPECT_GT(secondPage, firstPage);
    // The Event column prints in both passes.
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Not Served")), 2);
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Day 8")), 1);
    for (const QString& f : xavtest::TextsCutOff(r.Pages())) ADD_FAILURE() << f.toStdString();
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("bf1")), 1);
}

} // namespace
