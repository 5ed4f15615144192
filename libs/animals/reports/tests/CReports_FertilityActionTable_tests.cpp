// The fertility action table: its columns in both displays, the labels and
// separators of the empty table, the band each action falls into, blocks
// grown by extra rows (and the blocks below moved down), the include flags
// and the wrapper's settings.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace CReports_FertilityActionTable_tests {

namespace {

using Rs = std::shared_ptr<jet::ado::Recordset>;

// Each member starts at the opposite of what the layout test expects, or at -1, so a setting that
// is never made fails the test instead of passing by its default.
struct WrapperSpy : CReportsGridWrapper {
    bool coloured = false, allowSort = true, noHighlight = false;
    long colourCol = -1;
    void ColouredLines(bool on) override { coloured = on; }
    void LineColourCol(long c) override { colourCol = c; }
    void AllowSort(bool on) override { allowSort = on; }
    void NoHighlight(bool on) override { noHighlight = on; }
};
// Answers to the one grid name and gives null for any other. Its flex is the wrapper, not the grid
// of the same name in the fixture.
struct ScreenSpy : CReportsEvents {
    WrapperSpy flex;
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvflexReport") ? &flex : nullptr;
    }
};

// Monday 5 January 2026.
const vb::Date kToday = vb::DateSerial(2026, 1, 5);

class CReports_FertilityActionTable : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        // With repeat fill, a format set on the grid goes to the whole selected range instead of
        // the current cell alone.
        flex.FillStyle(forms::flexFillRepeat);
        r.m_flexReport = &flex;
        r.HelperClass(screen);
        // Day counts are kept as text, with their sign: a negative DUEDRY means days before the
        // due date, and the block's label prints it.
        days = std::make_shared<vb::Dictionary>();
        for (const auto& [k, v] : {std::pair{"HEAT", "25"}, {"SERVED", "45"}, {"1STRETURN", "18"},
                                   {"2NDRETURN", "36"}, {"DUEPD", "32"}, {"DUEDRY", "-60"}})
            days->Add(vb::Variant(QString::fromLatin1(k)), vb::Variant(QString::fromLatin1(v)));
        freshActions();
    }
    // Starts an empty list, so one test can run several cases without the earlier actions. The
    // fields have to be appended before the recordset is opened.
    void freshActions()
    {
        actions = std::make_shared<jet::ado::Recordset>();
        for (const char* f : {"LSIDNo", "EventDateSort", "EventCode", "OneWeekDateSort", "TwoWeekDateSort"})
            actions->Fields().Append(QString::fromLatin1(f), jet::ado::adBigInt);
        actions->Fields().Append(QStringLiteral("LSMgtCode"), jet::ado::adVarChar, 6);
        actions->Fields().Append(QStringLiteral("LSMgtCodeSort"), jet::ado::adVarChar, 10);
        actions->Open();
    }
    // An action of code on today + offset for cow id (code "C<id>").
    void action(int id, int code, int offset)
    {
        const long t = long(kToday.serial), d = t + offset;
        // Overdue dates all fold into yesterday: offsets -3 and -30 both give t - 1, so they share
        // one band whatever their age.
        const long before = d < t ? t - 1 : d;
        actions->AddNew();
        actions->Fields("LSIDNo").setValue(vb::Variant(id));
        actions->Fields("EventDateSort").setValue(vb::Variant(d));
        actions->Fields("EventCode").setValue(vb::Variant(code));
        // In the one week display, everything from day 7 on folds into t + 7: offsets 9 and 13
        // both become t + 7, while offset 6 keeps its own day.
        actions->Fields("OneWeekDateSort").setValue(vb::Variant(d >= t + 7 ? t + 7 : before));
        // The two week display has no such band at its end, so future dates stay as they are:
        // offset 13 gives t + 13.
        actions->Fields("TwoWeekDateSort").setValue(vb::Variant(before));
        actions->Fields("LSMgtCode").setValue(vb::Variant(QStringLiteral("C%1").arg(id)));
        // Padding to six digits makes the text order follow the ids: A000009 sorts before A000010,
        // where A9 would sort after A10.
        actions->Fields("LSMgtCodeSort").setValue(vb::Variant(QStringLiteral("A%1").arg(id, 6, 10, QLatin1Char('0'))));
        actions->Update();
    }
    // Binds the current actions and lays out the whole table. The defaults are the one week
    // display with all blocks. The last four flags switch the fertility, PD, drying off and
    // calving blocks.
    void format(bool twoWeeks = false, bool fert = true, bool pd = true, bool dry = true, bool due = true)
    {
        r.m_rsADORptData = actions;
        r.FormatFertilityActionTableData(kToday, days, twoWeeks, fert, pd, dry, due);
    }
    // Indexes belong to the layout made last: LineColour is 59 in one display and 85 in the other,
    // so look a column up again after each format call.
    long fcol(const QString& key) const { return vb::CLng(*r.m_dicDef->Find(key)); }
    // Rows of each code, separators counted, top to bottom: "1:4 2:4 ...".
    QString blocks() const
    {
        // Compares each row with the last entry alone, so rows coded 1, 1, 2 give "1:2 2:1", and a
        // block torn apart would appear twice. The colon in the prefix keeps code 1 from matching
        // an entry for 10.
        QStringList out;
        const long c = fcol("EventCode");
        for (long row = 1; row < flex.Rows(); ++row) {
            const QString code = flex.TextMatrix(row, c);
            if (out.isEmpty() || !out.last().startsWith(code + ':')) out << code + ":0";
            out.last() = code + ':' + QString::number(out.last().section(':', 1).toInt() + 1);
        }
        return out.join(' ');
    }
    // The row (from 1) of the cow's code cell and the key of its column.
    std::pair<long, QString> where(int id) const
    {
        // Matches the whole cell, so C1 is not found in C10. The key is taken by position, which
        // relies on the dictionary keeping its keys in column order. A cow that is not shown gives
        // row -1 and an empty key.
        const QString code = QStringLiteral("C%1").arg(id);
        for (long row = 1; row < flex.Rows(); ++row)
            for (long c = 0; c < flex.Cols(); ++c)
                if (flex.TextMatrix(row, c) == code) return {row, vb::CStr(r.m_dicDef->Keys()[size_t(c)])};
        return {-1, QString()};
    }

    forms::FlexGrid flex;
    vb::DictionaryPtr days;
    Rs actions;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
};

TEST_F(CReports_FertilityActionTable, EmptyTableLayoutInBothDisplays)
{
    format();
    EXPECT_EQ(flex.Cols(), 60);
    EXPECT_EQ(flex.FixedCols(), 3);
    EXPECT_EQ(fcol("LineColour"), 59);
    // Seven blocks of three empty rows and a separator under the heading row.
    EXPECT_EQ(flex.Rows(), 29);
    // Code 6 stands above code 5: the blocks start at rows 1, 5, 9, 13, 17, 21 and 25, so PD is at
    // 17, drying off at 21 and calving at 25.
    EXPECT_EQ(blocks(), "1:4 2:4 3:4 4:4 6:4 5:4 7:4");
    EXPECT_EQ(flex.TextMatrix(1, 0), "1st Heat/Bulling\r\n(@ 25 days)");
    EXPECT_EQ(flex.TextMatrix(21, 0), "Due to Dry\r\n(@ Due Date -60 days)");
    EXPECT_EQ(flex.TextMatrix(25, 0), "Due to Calve");
    EXPECT_EQ(flex.TextMatrix(0, fcol("Day1_Code1")), "Mon 05 Jan");
    EXPECT_EQ(flex.TextMatrix(0, fcol("Day7_Line")), "Sun 11 Jan");
    EXPECT_EQ(flex.TextMatrix(0, fcol("NextWeek_Code4")), "Next Week");
    EXPECT_EQ(flex.ColWidth(fcol("Day3_Code2")), 700);
    EXPECT_EQ(flex.ColWidth(fcol("Day3_LSID2")), 0);
    EXPECT_EQ(flex.ColWidth(fcol("BroughtForward_Line")), 75);
    // Separators: light in the fertility group, dark after it.
    EXPECT_EQ(flex.RowData(4), 4);
    EXPECT_EQ(flex.RowHeight(4), 50);
    // The separator's colour is also kept as text in the last column, LineColour, the column the
    // wrapper is told to take line colours from.
    EXPECT_EQ(flex.TextMatrix(4, 59), "-2147483633");
    EXPECT_EQ(flex.RowHeight(16), 60);
    EXPECT_EQ(flex.TextMatrix(16, 59), "-2147483630");
    EXPECT_EQ(flex.cellFormat(16, 10).backColor, forms::vbButtonText);
    // "Next Week" is shaded for the service and return blocks only.
    EXPECT_EQ(flex.cellFormat(5, fcol("NextWeek_Code1")).backColor, forms::vbButtonShadow);
    EXPECT_EQ(flex.cellFormat(1, fcol("NextWeek_Code1")).backColor, forms::vbWindowBackground);
    EXPECT_TRUE(screen->flex.coloured);
    EXPECT_EQ(screen->flex.colourCol, 59);
    EXPECT_FALSE(screen->flex.allowSort);
    EXPECT_TRUE(screen->flex.noHighlight);
    EXPECT_TRUE(flex.Redraw());
    EXPECT_TRUE(flex.MergeCol(0));

    // The same grid is laid out again: seven more days come in and the Next Week columns go, 26
    // columns more in all.
    format(true);
    EXPECT_EQ(flex.Cols(), 86);
    EXPECT_EQ(fcol("LineColour"), 85);
    EXPECT_EQ(flex.TextMatrix(0, fcol("Day14_Code1")), "Sun 18 Jan");
    EXPECT_FALSE(r.m_dicDef->Find("NextWeek_Line"));
    // The count is read at each format call, and a positive one is printed with a plus sign.
    days->SetItem(vb::Variant(QStringLiteral("DUEDRY")), vb::Variant(QStringLiteral("5")));
    format(true);
    EXPECT_EQ(flex.TextMatrix(21, 0), "Due to Dry\r\n(@ Due Date +5 days)");
}

TEST_F(CReports_FertilityActionTable, EachActionFallsIntoItsBand)
{
    struct Case { int code, offset; bool twoWeeks; const char* key; };
    // Offset 13 is the last day shown: day 14 in the two week display, Next Week in the other.
    // Offset 14 appears in neither. Code 2 at offset 9 has no place either, as its Next Week cells
    // are the shaded ones. An empty key stands for a cow that must not appear.
    const Case cases[] = {
        {1, 0, false, "Day1_Code1"},           {1, -1, false, "BroughtForward_Code1"},
        {1, -30, true, "BroughtForward_Code1"}, {7, 13, true, "Day14_Code1"},
        {7, 13, false, "NextWeek_Code1"},      {7, 9, false, "NextWeek_Code1"},
        {2, 9, false, ""},                     {7, 14, false, ""},
        {7, 14, true, ""},                     {6, 6, false, "Day7_Code1"}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.offset << (c.twoWeeks ? " two weeks" : ""));
        freshActions();
        // A new id for each case, so a cell left over from the case before cannot be taken for
        // this cow.
        action(++id, c.code, c.offset);
        format(c.twoWeeks);
        EXPECT_EQ(where(id).second, c.key);
        // Beside each code column is one for the id: Day1_Code1 pairs with Day1_LSID1, in the same
        // row.
        if (*c.key) EXPECT_EQ(flex.TextMatrix(where(id).first, fcol(QString::fromLatin1(c.key).replace("Code", "LSID"))),
                              QString::number(id));
    }
}

TEST_F(CReports_FertilityActionTable, BandsShareTheBlocksRowsAndGrowIt)
{
    // Three cows on day 1 and one on day 2: day 1 takes two rows, day 2 one.
    for (int id : {1, 2, 3}) action(id, 3, 0);
    action(4, 3, 1);
    format();
    // Code 3 is the third block, so it starts at row 1 + 2 * 4 = 9. A day holds two cows to a row,
    // and each band fills from the block's first row on its own.
    EXPECT_EQ(where(1), (std::pair<long, QString>{9, "Day1_Code1"}));
    EXPECT_EQ(where(2), (std::pair<long, QString>{9, "Day1_Code2"}));
    EXPECT_EQ(where(3), (std::pair<long, QString>{10, "Day1_Code1"}));
    EXPECT_EQ(where(4), (std::pair<long, QString>{9, "Day2_Code1"}));

    // Seven overdue cows of one action: the seventh starts the second row.
    freshActions();
    for (int id = 1; id <= 7; ++id) action(id, 1, -3);
    format();
    EXPECT_EQ(where(6), (std::pair<long, QString>{1, "BroughtForward_Code6"}));
    EXPECT_EQ(where(7), (std::pair<long, QString>{2, "BroughtForward_Code1"}));
    // Two rows are needed and every block has three to begin with, so nothing grows.
    EXPECT_EQ(blocks(), "1:4 2:4 3:4 4:4 6:4 5:4 7:4");

    // Forty overdue cows of drying off need seven rows; PD above keeps its
    // place, calving below moves down; eleven calvings on one day need six.
    freshActions();
    for (int id = 1; id <= 40; ++id) action(id, 5, -2);
    action(41, 6, -1);
    for (int id = 50; id < 61; ++id) action(id, 7, 2);
    action(61, 7, -5);
    format();
    // Overdue cows stand six to a row: 40 fill six rows and leave four, so drying off takes rows
    // 21 to 27 and its separator row 28. Calving then starts at 29, and eleven cows at two to a
    // row take six rows, 29 to 34. The counts 8 and 7 include the separators.
    EXPECT_EQ(blocks(), "1:4 2:4 3:4 4:4 6:4 5:8 7:7");
    EXPECT_EQ(where(41).first, 17);
    EXPECT_EQ(where(1).first, 21);
    EXPECT_EQ(where(40), (std::pair<long, QString>{27, "BroughtForward_Code4"}));
    EXPECT_EQ(flex.RowData(28), 4);
    EXPECT_EQ(where(50).first, 29);
    EXPECT_EQ(where(60), (std::pair<long, QString>{34, "Day3_Code1"}));
    EXPECT_EQ(where(61), (std::pair<long, QString>{29, "BroughtForward_Code1"}));
    // An inserted row carries its block's label, code and lines, not the cows.
    EXPECT_EQ(flex.TextMatrix(26, 0), flex.TextMatrix(21, 0));
    EXPECT_EQ(flex.TextMatrix(26, fcol("EventCode")), "5");
    EXPECT_EQ(flex.cellFormat(26, fcol("Day1_Line")).backColor, forms::vbButtonFace);
}

TEST_F(CReports_FertilityActionTable, IncludeFlagsRemoveTheirBlocks)
{
    format(false, false);
    EXPECT_EQ(blocks(), "6:4 5:4 7:4");
    // The fertility blocks must come back here after the first call left them out, so each call
    // has to build the table anew.
    format(false, true, false, true, false);
    EXPECT_EQ(blocks(), "1:4 2:4 3:4 4:4 5:4");
    format(false, false, false, false, false);
    // With every block off, the heading row alone remains.
    EXPECT_EQ(flex.Rows(), 1);
    EXPECT_TRUE(flex.Redraw());
}

TEST_F(CReports_FertilityActionTable, UnknownActionIsAnError)
{
    // No block has code 9, so the action has nowhere to go and the call must fail instead of
    // dropping the cow silently.
    action(1, 9, 0);
    try {
        format();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    // Painting has to be switched on again on the error path too, or the grid would stay frozen on
    // screen.
    EXPECT_TRUE(flex.Redraw());
}

} // namespace

} // namespace CReports_FertilityActionTable_tests
