// The data entry screen's cell editor by real clicks and keys: it opens only
// over the cell it fills, in view; a click off the cell (a fixed column, a
// cell that cannot be edited, after a scroll) never leaves typing to go to a
// row out of sight; a cow calved lately takes her code and lactation with the
// colour option on; and Enter typed fast down the codes grid stays in the
// grid.  Run offscreen and under the pictures run at a real display.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/dataentry/tests/DataEntryHerd.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace frmDataEntry_Editor_tests {

namespace {

class DataEntryEditor : public xavtest::DataEntryHerdTest {
protected:
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        xavtest::DataEntryHerdTest::TearDown();
    }
    // Cows UK400001 ... with no code and no calving, and every box answered
    // and kept.
    void MakeCows(int n, const QStringList& more = {})
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("2020-03-01 purchase UK4%1 sex=C dob=2018-01-10").arg(i, 5, 10, QLatin1Char('0'));
        lines << more;
        ASSERT_NO_FATAL_FAILURE(MakeHerd(lines));
        AnswerBoxes();
    }
    void AnswerBoxes()
    {
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            said << r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            if (r.kind == forms::DialogKind::ModalForm && r.form) {
                previews << r.form->Name() + QStringLiteral(" (the focus on ") +
                                QString::fromStdString(xavtest::WidgetName(QApplication::focusWidget())) + QLatin1Char(')');
                r.form->Hide();
            }
            return a;
        });
    }
    // The stock take of items 501 to 560, each counted by location.
    void OpenStockTake()
    {
        ASSERT_NO_FATAL_FAILURE(MakeCows(1));
        auto& g = *xavora::g;
        g.strQtyFormat = QStringLiteral("#,##0.000");
        g.strCurFormat = QStringLiteral("#,##0.00");
        g.g_strOptionsDataMax = QStringLiteral("2222222222");
        DataSetSettings::LoadYearEnds(*db);
        g.g_dtmLastYE = vb::DateSerial(2023, 12, 31);
        g.g_dtmThisYE = vb::DateSerial(2024, 12, 31);
        for (int id = 501; id <= 560; ++id)
            Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, "
                               "DSStkFlag, DSLTypeUse, DSRetailPrice) VALUES ('ZF', %1, 'Item %1', 1, 3, 2, 12, True, 'R', 9.5)")
                    .arg(id));
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("AST");
        a.strFilterIn = QStringLiteral("ALL");
        form->frmDataEntrySetUpParams(a);
        Show();
    }
    static QString Tag(int i) { return QStringLiteral("UK4%1").arg(i, 5, 10, QLatin1Char('0')); }
    void OpenCodes()
    {
        CloseForm();
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("MCODE");
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        a.strIntroModeIn = QStringLiteral("M");
        ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
        form->cmdContinue_Click();
        Show();
        ASSERT_TRUE(form->isActiveWindow());
    }
    static void Keys(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void Press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    bool ClickOn(long row, const char* key)
    {
        const bool ok = xavtest::ClickCell(*form->msgStock, row, form->ColOf(QString::fromLatin1(key)));
        QCoreApplication::processEvents();
        return ok;
    }
    // The grid scrolled by its scroll bar until the row is the top one.
    void ScrollTo(long row)
    {
        form->msgStock->verticalScrollBar()->setValue(int(row));
        QCoreApplication::processEvents();
    }
    // A shown editor lies over the cell it fills, inside the grid's view.
    void ExpectEditorOverItsCell(const char* when)
    {
        SCOPED_TRACE(when);
        if (!form->txtGridAmend->Visible()) return;
        forms::FlexGrid& g = *form->msgStock;
        const QRect cell = g.cellRect(form->lngEditRow, form->lngEditCol);
        ASSERT_FALSE(cell.isEmpty()) << "the edited cell " << form->lngEditRow << "," << form->lngEditCol
                                     << " is out of view";
        QWidget* box = form->txtGridAmend->widget();
        const QPoint at = g.viewport()->mapFromGlobal(box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2)));
        EXPECT_TRUE(cell.contains(at)) << "the box's middle " << at.x() << "," << at.y() << " is off its cell "
                                       << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
    }
    QString CodeOf(int i)
    {
        return Rows(QStringLiteral("SELECT LSMgtCode FROM Livestock WHERE LSEarTag = '%1'").arg(Tag(i))).value(0);
    }
    QStringList said, previews;
};

// The codes grid: a lactation typed and its code left by Escape, then a click
// on another cow's ear tag (with and without a scroll to her) and 7 typed with
// Enter: nothing goes to the first cow, and Save All stores no code out of
// sight.
TEST_F(DataEntryEditor, TypingAfterAClickOnAnotherCowsEartagGoesToNoCowOutOfSight)
{
    ASSERT_NO_FATAL_FAILURE(MakeCows(60));
    struct Road {
        const char* name;
        int cow;
        bool scroll;
    };
    for (const Road road : {Road{"without a scroll", 5, false}, Road{"scrolled to cow 50", 50, true}}) {
        SCOPED_TRACE(road.name);
        Run("UPDATE Livestock SET LSMgtCode = ''");
        ASSERT_NO_FATAL_FAILURE(OpenCodes());
        const long first = RowOf("LSEarTag", Tag(1)), other = RowOf("LSEarTag", Tag(road.cow));
        ASSERT_GT(first, 0);
        ASSERT_GT(other, first);
        ASSERT_TRUE(ClickOn(first, "LactNo"));
        Keys(QStringLiteral("3"));
        Press(Qt::Key_Return);
        ExpectEditorOverItsCell("after Enter");
        Press(Qt::Key_Escape);
        if (road.scroll) ScrollTo(other - 2);
        ASSERT_TRUE(ClickOn(other, "LSEarTag"));
        ExpectEditorOverItsCell("after the click");
        Keys(QStringLiteral("7"));
        ExpectEditorOverItsCell("typing");
        if (form->txtGridAmend->Visible()) EXPECT_EQ(form->lngEditRow, other) << "typing goes to the cow clicked";
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(first, "LSMgtCode"), QString());
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QCoreApplication::processEvents();
        EXPECT_EQ(CodeOf(1), QString()) << "the first cow takes no code";
        const QString otherCode = CodeOf(road.cow);
        EXPECT_TRUE(otherCode.isEmpty() || otherCode == QLatin1String("7")) << otherCode.toStdString();
    }
}

// The stock take: a count typed on one item, then a click on the name (a
// fixed column) of an item far down and 7 typed with Enter: nothing goes to
// the first item.  A key typed with the current cell scrolled away opens the
// editor over it, brought back into view; a scroll with the editor open
// leaves it, the value stored.
TEST_F(DataEntryEditor, TheStockTakeTypesOnlyIntoTheItemShown)
{
    ASSERT_NO_FATAL_FAILURE(OpenStockTake());
    forms::FlexGrid& grid = *form->msgStock;
    const auto rowOf = [&](int id) {
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == QString::number(id)) return r;
        return -1L;
    };
    const long first = rowOf(501), far = rowOf(550);
    ASSERT_GT(first, 0);
    ASSERT_GT(far, first + 30);
    ASSERT_TRUE(xavtest::ClickCell(grid, first, 7));
    Keys(QStringLiteral("3"));
    Press(Qt::Key_Return);
    ExpectEditorOverItsCell("after Enter");
    ScrollTo(far - 2);
    ASSERT_TRUE(xavtest::ClickCell(grid, far, 6));   // its name
    Keys(QStringLiteral("7"));
    ExpectEditorOverItsCell("typed after a click on a name");
    if (form->txtGridAmend->Visible()) EXPECT_EQ(form->lngEditRow, far);
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(first, 7), QStringLiteral("3.000"));
    for (long r = first + 1; r < far; ++r) EXPECT_EQ(grid.TextMatrix(r, 7), QString()) << r;

    // A cell scrolled away: the key opens it back in view.
    ASSERT_TRUE(xavtest::ClickCell(grid, far, 7));
    ScrollTo(first);
    Keys(QStringLiteral("5"));
    ASSERT_TRUE(form->txtGridAmend->Visible());
    EXPECT_EQ(form->lngEditRow, far);
    ExpectEditorOverItsCell("opened by a key");
    ScrollTo(first);
    EXPECT_FALSE(form->txtGridAmend->Visible()) << "the scroll left the editor";
    EXPECT_EQ(grid.TextMatrix(far, 7), QStringLiteral("5.000"));
    EXPECT_EQ(grid.TextMatrix(first, 7), QStringLiteral("3.000"));

    // A count refused as the scroll leaves it keeps its editor over its cell.
    ASSERT_TRUE(xavtest::ClickCell(grid, far, 7));
    Keys(QStringLiteral("x"));
    said.clear();
    ScrollTo(first);
    EXPECT_EQ(said.size(), 1);
    ASSERT_TRUE(form->txtGridAmend->Visible());
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("x"));
    EXPECT_EQ(form->lngEditRow, far);
    ExpectEditorOverItsCell("kept by a refusal");
    Press(Qt::Key_Escape);
    EXPECT_EQ(grid.TextMatrix(far, 7), QStringLiteral("5.000")) << "the refused text dropped";
}

// With the colour option a cow calved within nine months has her Code and
// Lact No (columns from 10 on) open to typing; her Calved stays closed.
TEST_F(DataEntryEditor, ACowCalvedLatelyTakesHerCodeAndLactationWithColours)
{
    ASSERT_NO_FATAL_FAILURE(MakeHerd({
        "2020-03-01 purchase UK500001 sex=C dob=2018-01-10",
        "2023-11-20 calving UK500001 calf=UK500002 sex=H",
    }));
    AnswerBoxes();
    for (const bool colours : {false, true}) {
        SCOPED_TRACE(colours ? "with colours" : "without colours");
        xavora::g->g_blnBColours = colours;
        ASSERT_NO_FATAL_FAILURE(OpenCodes());
        const long cow = RowOf("LSEarTag", QStringLiteral("UK500001"));
        ASSERT_GT(cow, 0);
        ASSERT_FALSE(Cell(cow, "LastCalvedDate").isEmpty());
        ASSERT_TRUE(ClickOn(cow, "LactNo"));
        Keys(QStringLiteral("4"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(cow, "LactNo"), QStringLiteral("4"));
        // Enter moves on to her Code.
        ASSERT_TRUE(form->txtGridAmend->Visible());
        ASSERT_EQ(form->lngEditCol, form->ColOf("LSMgtCode"));
        Keys(QStringLiteral("77"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(cow, "LSMgtCode"), QStringLiteral("77"));
        const QString calved = Cell(cow, "LastCalvedDate");
        if (form->txtGridAmend->Visible()) Press(Qt::Key_Escape);
        ASSERT_TRUE(ClickOn(cow, "LastCalvedDate"));
        if (form->txtGridAmend->Visible()) {
            EXPECT_NE(form->lngEditCol, form->ColOf("LastCalvedDate"));
            EXPECT_EQ(form->lngEditRow, cow);
            Press(Qt::Key_Escape);
        }
        EXPECT_EQ(Cell(cow, "LastCalvedDate"), calved) << "her calving stays";
        EXPECT_EQ(Cell(cow, "LSMgtCode"), QStringLiteral("77"));
    }
    xavora::g->g_blnBColours = false;
}

// Codes typed fast down a long grid (20 ms between keys, Enter after each
// code and past the next cow's Calved and Lact No): every code lands on its
// own cow and Print is never pressed.
TEST_F(DataEntryEditor, CodesTypedFastDownTheGridStayInTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(MakeCows(40));
    ASSERT_NO_FATAL_FAILURE(OpenCodes());
    ASSERT_TRUE(ClickOn(RowOf("LSEarTag", Tag(1)), "LSMgtCode"));
    const int typed = 16;
    for (int i = 1; i <= typed; ++i) {
        for (const QChar c : QString::number(100 + i)) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::qWait(20);
        }
        for (int enter = 0; enter < (i < typed ? 3 : 1); ++enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(20);
        }
        if (xavtest::ShownPreview()) {
            ADD_FAILURE() << "a preview shows after code " << i << ", the focus on "
                          << xavtest::WidgetName(QApplication::focusWidget());
            break;
        }
    }
    QTest::qWait(100);
    EXPECT_TRUE(previews.isEmpty()) << previews.join(' ').toStdString();
    EXPECT_EQ(xavtest::ShownPreview(), nullptr);
    for (int i = 1; i <= typed; ++i) EXPECT_EQ(Cell(RowOf("LSEarTag", Tag(i)), "LSMgtCode"), QString::number(100 + i)) << i;
    EXPECT_EQ(Cell(RowOf("LSEarTag", Tag(typed + 1)), "LSMgtCode"), QString());
}

// Line numbers: a number refused on one cow keeps its editor, and a click on
// a heading then sorts the grid under it.  What is typed next goes to the
// cow whose number was refused, wherever the sort put her, never to the cow
// the sort put in her row.
TEST_F(DataEntryEditor, ALineNumberKeptByARefusalGoesToItsCowWhenTheGridIsSorted)
{
    ASSERT_NO_FATAL_FAILURE(MakeCows(6));
    CloseForm();
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRO");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.strIntroModeIn = QStringLiteral("M");
    ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
    for (auto* combo : {form->ulvcboEnterprise.get(), form->ulvcboGroup.get(), form->ulvcboStatus.get()}) {
        combo->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        combo->Client()->Text(QStringLiteral("ANY"));
    }
    form->LoadGrid(false, true);
    Show();
    forms::FlexGrid& grid = *form->msgStock;
    ASSERT_TRUE(ClickOn(RowOf("EarTag", Tag(1)), "MROLine"));
    Keys(QStringLiteral("12"));
    Press(Qt::Key_Return);
    if (form->txtGridAmend->Visible()) Press(Qt::Key_Escape);
    ASSERT_EQ(Cell(RowOf("EarTag", Tag(1)), "MROLine"), QStringLiteral("0012"));
    // Sorted by ear tag, first to last: the next click on its heading turns the order over.
    ASSERT_TRUE(xavtest::ClickCell(grid, 0, form->ColOf("EarTag")));
    QCoreApplication::processEvents();
    ASSERT_EQ(Cell(grid.FixedRows(), "EarTag"), Tag(1));
    const long second = RowOf("EarTag", Tag(2));
    ASSERT_TRUE(ClickOn(second, "MROLine"));
    Keys(QStringLiteral("12"));
    said.clear();
    Press(Qt::Key_Return);
    ASSERT_EQ(said.size(), 1) << "the number already given is refused";
    ASSERT_TRUE(form->txtGridAmend->Visible());
    ASSERT_TRUE(xavtest::ClickCell(grid, 0, form->ColOf("EarTag")));
    QCoreApplication::processEvents();
    ExpectEditorOverItsCell("after the sort");
    if (form->txtGridAmend->Visible()) {
        form->txtGridAmend->SelStart(0);
        form->txtGridAmend->SelLength(int(form->txtGridAmend->Text().size()));
        Keys(QStringLiteral("34"));
        Press(Qt::Key_Return);
    }
    for (int i = 1; i <= 6; ++i) {
        const QString line = Cell(RowOf("EarTag", Tag(i)), "MROLine");
        if (i == 1) EXPECT_EQ(line, QStringLiteral("0012"));
        else if (i == 2) EXPECT_TRUE(line.isEmpty() || line == QLatin1String("0034")) << line.toStdString();
        else EXPECT_EQ(line, QString()) << Tag(i).toStdString() << " takes no number";
    }
}

// The window made smaller, then larger, with a count being typed in the
// lowest row of the stock take's view: the grid keeps the cell in view and
// the box over it, and the count goes to its own row.
TEST_F(DataEntryEditor, ACountBeingTypedKeepsItsBoxOverItsCellAsTheWindowIsResized)
{
    ASSERT_NO_FATAL_FAILURE(OpenStockTake());
    forms::FlexGrid& grid = *form->msgStock;
    long low = grid.TopRow();
    while (low + 1 < grid.Rows() && grid.RowIsVisible(low + 1) && !grid.cellRect(low + 1, 7).isEmpty() &&
           grid.cellRect(low + 1, 7).bottom() < grid.viewport()->height())
        ++low;
    ASSERT_TRUE(xavtest::ClickCell(grid, low, 7));
    Keys(QStringLiteral("4"));
    ASSERT_TRUE(form->txtGridAmend->Visible());
    const QSize was = form->size();
    form->resize(was.width() - 200, was.height() - 250);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->txtGridAmend->Visible()) << "the box is kept as the window is resized";
    ExpectEditorOverItsCell("smaller");
    form->resize(was.width() + 200, was.height() + 100);
    QCoreApplication::processEvents();
    ExpectEditorOverItsCell("larger");
    Keys(QStringLiteral("2"));
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(low, 7), QStringLiteral("42.000"));
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (r != low && grid.RowData(r) != 0) EXPECT_EQ(grid.TextMatrix(r, 7), QString()) << r;
}

} // namespace

} // namespace frmDataEntry_Editor_tests
