// The report designer's fields tab by drag and drop, and its report groups
// menu, on a small herd, each reached as the user reaches it: the mouse's
// press, moves and release go to the screen's window, which hands them to
// the control under the pointer (or, while the button is held, to the
// control pressed); the groups menu opens on a real right click.
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/designer/tests/DesignerScreenFixture.h"

#include "app/main/ReportGroups.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Strings.h"

#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>


namespace {

// A list as text, so that a failure reads.
std::string J(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

// Fails unless the window shows w (or a part of it) at p.
bool Shows(QWidget* w, QPoint p)
{
    if (!w || !w->isVisible()) {
        ADD_FAILURE() << "not on the screen: " << xavtest::WidgetName(w);
        return false;
    }
    QWidget* window = w->window();
    QWidget* hit = window->childAt(w->mapTo(window, p));
    if (!hit) hit = window;
    if (hit != w && !w->isAncestorOf(hit)) {
        ADD_FAILURE() << "the pointer meant for " << xavtest::WidgetName(w) << " is over " << xavtest::WidgetName(hit);
        return false;
    }
    return true;
}

// A drag as the mouse makes it: the left button pressed over `from` at p,
// moved a little along the row, then in steps to `to` at q and released
// there.  during() runs before the release, the pointer at q.
bool Drag(QWidget* from, QPoint p, QWidget* to, QPoint q, const std::function<void()>& during = {})
{
    if (!Shows(from, p) || !Shows(to, q)) return false;
    QWidget* window = from->window();
    QWindow* handle = window->windowHandle();
    const QPoint a = from->mapTo(window, p), b = to->mapTo(window, q);
    QTest::mousePress(handle, Qt::LeftButton, {}, a);
    const QPoint start = a + QPoint(QApplication::startDragDistance() + 2, 0);
    QTest::mouseMove(handle, start);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(handle, start + (b - start) * i / kSteps);
    QTest::mouseMove(handle, b);
    if (during) during();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, b);
    QCoreApplication::processEvents();
    return true;
}

// Places of the screen the pointer goes to.
struct Spot {
    QWidget* widget = nullptr;
    QPoint at;
};

class DesignerDragAndGroups : public xavtest::DesignerScreenTest {
protected:
    void SetUp() override
    {
        // Three live cows and a bull (LSIDNo 1 to 4 in this order), a dead cow.
        ASSERT_NO_FATAL_FAILURE(SetUpHerd("2022-01-10 purchase UK100001 sex=C dob=2019-04-01\n"
                                          "2022-01-10 purchase UK100002 sex=C dob=2020-03-01\n"
                                          "2022-01-10 purchase UK100003 sex=C dob=2021-02-01\n"
                                          "2022-01-10 purchase UK100004 sex=B dob=2020-05-01\n"
                                          "2022-01-10 purchase UK100005 sex=C dob=2019-06-01\n"
                                          "2023-05-01 death UK100005\n"));
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            asked << forms::DialogKindName(r.kind) + QStringLiteral(": ") + r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        forms::SetBeepHandler([this] { ++beeps; });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        CloseScreen();
        forms::SetBeepHandler({});
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        EXPECT_EQ(ends, 0) << "no fault of the screen ends the program";
        ScratchDataSetTest::TearDown();
    }

    // The screen for a new cattle report, shown on its fields tab with the
    // given fields to print and sort by.
    void OpenOnFields(const QStringList& print = {}, const QStringList& sequence = {})
    {
        form = std::make_unique<frmReportingModule>();
        forms::Load(*form);
        form->frmReportingModuleSetUpParams(QStringLiteral("B"), QString(), false, false);
        ASSERT_NO_FATAL_FAILURE(Print(print, sequence));
        form->resize(1280, 1000);
        form->Show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
    }

    // Fields added to To Print and the Sequence list by the buttons' operations.
    void Print(const QStringList& print, const QStringList& sequence = {})
    {
        for (const QString& key : print) {
            const long at = frmReportingModule::FindItemByKey(*form->lvFrom, key);
            ASSERT_GT(at, 0) << key.toStdString();
            form->lvFrom->SelectedItem(form->lvFrom->ListItems().Item(static_cast<int>(at)));
            form->AddToPrint();
        }
        for (const QString& key : sequence) {
            form->lvTo->SelectedItem(form->lvTo->ListItems().Item(key));
            form->AddToSequence();
        }
    }
    // The first n fields of the Choose list.
    QStringList FirstFields(int n)
    {
        QStringList keys;
        for (int i = 1; i <= form->lvFrom->ListItems().Count() && keys.size() < n; ++i)
            if (!form->lvFrom->ListItems().Item(i)->SubItems(1).endsWith(QLatin1String("000")))
                keys << form->lvFrom->ListItems().Item(i)->Key();
        return keys;
    }
    static QStringList Keys(forms::ListView& lv)
    {
        QStringList keys;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) keys << lv.ListItems().Item(i)->Key();
        return keys;
    }
    // The fields of the example grid's shown columns, as list keys.
    QStringList GridKeys()
    {
        QStringList keys;
        for (long c = 0; c < form->MSG1->Cols() && c < static_cast<long>(form->m_vntColFormat.size()); ++c)
            if (form->MSG1->ColWidth(c) > 0) {
                std::int32_t field = form->m_vntColFormat[static_cast<std::size_t>(c)].FieldNo;
                keys << form->m_cRepModule->ReturnColumnKey(field);
            }
        return keys;
    }

    // An entry of a list, under the pointer.
    Spot Entry(forms::ListView& lv, const QString& key)
    {
        QTreeWidget* tree = lv.tree();
        QTreeWidgetItem* item = tree->topLevelItem(static_cast<int>(frmReportingModule::FindItemByKey(lv, key)) - 1);
        EXPECT_TRUE(item) << key.toStdString();
        if (!item) return {};
        tree->scrollToItem(item);
        const QRect r = tree->visualItemRect(item);
        return {tree->viewport(), QPoint(r.left() + 30, r.center().y())};
    }
    // Empty space under the last entry of a list.
    static Spot BelowTheLast(forms::ListView& lv)
    {
        QTreeWidget* tree = lv.tree();
        int bottom = 0;
        if (int n = tree->topLevelItemCount()) bottom = tree->visualItemRect(tree->topLevelItem(n - 1)).bottom();
        return {tree->viewport(), QPoint(30, std::min(bottom + 25, tree->viewport()->height() - 5))};
    }
    // A cell of the example grid's row (0: the heading), by the column's field key.
    Spot Column(const QString& key, long row = 1)
    {
        const QStringList keys = GridKeys();
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
        for (long c = 0; c < form->MSG1->Cols(); ++c) {
            std::int32_t field = form->m_vntColFormat[static_cast<std::size_t>(c)].FieldNo;
            if (form->MSG1->ColWidth(c) > 0 && form->m_cRepModule->ReturnColumnKey(field) == key) {
                // Scrolled into view first, as a user would.
                if (form->MSG1->cellRect(row, c).isEmpty()) form->MSG1->LeftCol(c);
                return {form->MSG1->viewport(), form->MSG1->cellRect(row, c).center()};
            }
        }
        return {};
    }
    // A row of the example grid right of its last column.
    Spot RightOfTheLastColumn(long row = 1)
    {
        forms::FlexGrid& grid = *form->MSG1;
        long col = grid.Cols() - 1;
        while (col > 0 && grid.ColWidth(col) <= 0) --col;
        const QRect last = grid.cellRect(row, col);
        return {grid.viewport(), QPoint(last.right() + 20, last.center().y())};
    }
    static Spot Middle(forms::Control* c) { return {c->widget(), c->widget()->rect().center()}; }

    bool DragFromTo(const Spot& from, const Spot& to, const std::function<void()>& during = {})
    {
        return Drag(from.widget, from.at, to.widget, to.at, during);
    }

    // The fields of a category of the Choose list, in catalogue order: the
    // first heading with two to four fields.
    QString SmallCategory(QStringList& fields)
    {
        forms::ListView& lv = *form->lvFrom;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) {
            forms::ListItem* h = lv.ListItems().Item(i);
            if (!h->SubItems(1).endsWith(QLatin1String("000"))) continue;
            QStringList keys;
            for (int j = i + 1; j <= lv.ListItems().Count() &&
                                !lv.ListItems().Item(j)->SubItems(1).endsWith(QLatin1String("000"));
                 ++j)
                keys << lv.ListItems().Item(j)->Key();
            if (keys.size() >= 2 && keys.size() <= 4) {
                fields = keys;
                return h->Key();
            }
        }
        ADD_FAILURE() << "no small category in the catalogue";
        return QString();
    }

    // The animals of a report group, by number.
    static QStringList Members(const char* letter)
    {
        QStringList out;
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT XavRGLSID FROM [") +
                                                         Xav_Functions::ReportGroupTable() + QStringLiteral("] WHERE XavRG") +
                                                         QLatin1String(letter) + QStringLiteral(" = True ORDER BY XavRGLSID"),
                                                     jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::CStr(rs->Fields(0).Value());
        return out;
    }
    QStringList LimitTo()
    {
        QStringList out;
        for (int i = 1; i <= form->lvDUZCriteriaGrp->ListItems().Count(); ++i)
            out << form->lvDUZCriteriaGrp->ListItems().Item(i)->Text();
        return out;
    }

    QStringList asked;
    int beeps = 0, ends = 0;
};

const QString A38 = QStringLiteral("A38"), A28 = QStringLiteral("A28"), A0 = QStringLiteral("A0"),
              A8 = QStringLiteral("A8"), A10 = QStringLiteral("A10");

// ---- The To Print and Sequence lists ---------------------------------------------------------

TEST_F(DesignerDragAndGroups, AToPrintEntryLandsWhereTheInsertionLineStood)
{
    struct Case {
        const char* what;
        int dragged;   // position in To Print
        int onto;      // 0: the empty space under the last entry
        QStringList after;
    } const cases[] = {
        {"on itself", 2, 2, {A38, A28, A0, A8}},
        {"on the entry right below it", 2, 3, {A38, A28, A0, A8}},
        {"on the entry above it", 2, 1, {A28, A38, A0, A8}},
        {"below the last entry", 1, 0, {A28, A0, A8, A38}},
        {"on the first entry", 4, 1, {A8, A38, A28, A0}},
        {"two entries down", 1, 3, {A28, A38, A0, A8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28, A0, A8}));
        forms::ListView& to = *form->lvTo;
        const QString key = to.ListItems().Item(c.dragged)->Key();
        bool lineShown = false;
        ASSERT_TRUE(DragFromTo(Entry(to, key), c.onto ? Entry(to, to.ListItems().Item(c.onto)->Key()) : BelowTheLast(to),
                               [&] { lineShown = form->picInsetLine->Visible(); }));
        EXPECT_TRUE(lineShown) << "the insertion line shows during the drag";
        EXPECT_EQ(J(Keys(to)), J(c.after));
        EXPECT_EQ(J(GridKeys()), J(c.after)) << "the example grid follows";
        EXPECT_FALSE(form->picInsetLine->Visible()) << "never left showing after a drop";
        EXPECT_FALSE(form->m_ctlDragSource);
        forms::Unload(*form);
    }
}

TEST_F(DesignerDragAndGroups, ChooseEntriesDroppedOnToPrintComeInFrontOfTheEntryOrAtTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28}));
    QStringList fields;
    const QString heading = SmallCategory(fields);
    // A heading on a To Print entry: its fields in catalogue order in front
    // of it, and the heading leaves the Choose list.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, heading), Entry(*form->lvTo, A28)));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A38} + fields + QStringList{A28})));
    EXPECT_EQ(frmReportingModule::FindItemByKey(*form->lvFrom, heading), 0);
    EXPECT_EQ(form->lvTo->SelectedItem()->Key(), fields.last()) << "the last field added is selected";
    // A field on the empty space under the last entry: the last column.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A0), BelowTheLast(*form->lvTo)));
    EXPECT_EQ(Keys(*form->lvTo).last(), A0);
    EXPECT_EQ(J(GridKeys()), J(Keys(*form->lvTo)));
    EXPECT_FALSE(form->picInsetLine->Visible());
}

TEST_F(DesignerDragAndGroups, SequenceDropsKeepOneCopyOfEachKeyAndAtMostEightFromToPrint)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28}, {A28}));
    const QStringList nine = QStringList{A38, A28} + FirstFields(7);
    ASSERT_NO_FATAL_FAILURE(Print(nine.mid(2)));
    forms::ListView &to = *form->lvTo, &sort = *form->lvSort;
    // Already a sort key: nothing changes.
    ASSERT_TRUE(DragFromTo(Entry(to, A28), BelowTheLast(sort)));
    EXPECT_EQ(J(Keys(sort)), J(QStringList{A28}));
    // Dropped on a Sequence entry: in front of it.
    ASSERT_TRUE(DragFromTo(Entry(to, A38), Entry(sort, A28)));
    EXPECT_EQ(J(Keys(sort)), J((QStringList{A38, A28})));
    // Reordered within the Sequence list.
    ASSERT_TRUE(DragFromTo(Entry(sort, A38), BelowTheLast(sort)));
    EXPECT_EQ(J(Keys(sort)), J((QStringList{A28, A38})));
    for (int i = 2; i < 8; ++i) ASSERT_TRUE(DragFromTo(Entry(to, nine[i]), BelowTheLast(sort)));
    ASSERT_EQ(sort.ListItems().Count(), 8);
    EXPECT_EQ(beeps, 0);
    // A ninth from To Print is refused with a beep.
    ASSERT_TRUE(DragFromTo(Entry(to, nine[8]), BelowTheLast(sort)));
    EXPECT_EQ(sort.ListItems().Count(), 8);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(form->picInsetLine->Visible());
}

TEST_F(DesignerDragAndGroups, ASequenceEntryLeavesOnlyWhenDroppedOnAToPrintEntry)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28, A0}, {A28, A0}));
    ASSERT_TRUE(DragFromTo(Entry(*form->lvSort, A28), BelowTheLast(*form->lvTo)));
    EXPECT_EQ(J(Keys(*form->lvSort)), J((QStringList{A28, A0}))) << "empty space of To Print";
    ASSERT_TRUE(DragFromTo(Entry(*form->lvSort, A28), Entry(*form->lvTo, A38)));
    EXPECT_EQ(J(Keys(*form->lvSort)), J(QStringList{A0}));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A38, A28, A0}))) << "still printed";
}

TEST_F(DesignerDragAndGroups, AToPrintEntryDroppedOnTheChooseListGoesBackUnderItsHeading)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38}));
    QStringList fields;
    const QString heading = SmallCategory(fields);
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, heading), Entry(*form->lvTo, A38)));
    ASSERT_EQ(frmReportingModule::FindItemByKey(*form->lvFrom, heading), 0);
    // Dropped on any Choose entry, it finds its catalogue place.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvTo, fields.first()), Entry(*form->lvFrom, A28)));
    const long at = frmReportingModule::FindItemByKey(*form->lvFrom, heading);
    ASSERT_GT(at, 0) << "the heading is back";
    EXPECT_EQ(frmReportingModule::FindItemByKey(*form->lvFrom, fields.first()), at + 1);
    EXPECT_EQ(frmReportingModule::FindItemByKey(*form->lvTo, fields.first()), 0);
}

// ---- The example grid ----------------------------------------------------------------------------

TEST_F(DesignerDragAndGroups, ChooseEntriesDroppedOnTheExampleGridPrintAtTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28}));
    // Right of the last column: the last column.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A0), RightOfTheLastColumn()));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A38, A28, A0})));
    // On a column: in front of it.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A8), Column(A28)));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A38, A8, A28, A0})));
    // A heading on a column: its fields in reverse catalogue order in front of it.
    QStringList fields;
    const QString heading = SmallCategory(fields);
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, heading), Column(A8, 0)));
    QStringList reversed(fields.rbegin(), fields.rend());
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A38} + reversed + QStringList{A8, A28, A0})));
    EXPECT_EQ(frmReportingModule::FindItemByKey(*form->lvFrom, heading), 0);
    EXPECT_EQ(J(GridKeys()), J(Keys(*form->lvTo)));
}

TEST_F(DesignerDragAndGroups, AGridColumnIsMovedMadeASortKeyOrTakenOutByDragging)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28, A0, A8}, {A38}));
    // Onto another column: it takes that column's place.
    ASSERT_TRUE(DragFromTo(Column(A38), Column(A0)));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A28, A0, A38, A8})));
    EXPECT_EQ(J(GridKeys()), J(Keys(*form->lvTo)));
    // Onto the Sequence list: a sort key at the drop position.
    ASSERT_TRUE(DragFromTo(Column(A8), Entry(*form->lvSort, A38)));
    EXPECT_EQ(J(Keys(*form->lvSort)), J((QStringList{A8, A38})));
    // Onto the Choose list: out of the report and of the sort keys.
    ASSERT_TRUE(DragFromTo(Column(A8, 0), Entry(*form->lvFrom, A10)));
    EXPECT_EQ(J(Keys(*form->lvTo)), J((QStringList{A28, A0, A38})));
    EXPECT_EQ(J(Keys(*form->lvSort)), J(QStringList{A38}));
    EXPECT_GT(frmReportingModule::FindItemByKey(*form->lvFrom, A8), 0);
}

TEST_F(DesignerDragAndGroups, APressOnAHeadingsBorderWidensTheColumnInsteadOfDraggingIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28, A0}));
    forms::FlexGrid& grid = *form->MSG1;
    const Spot heading = Column(A28, 0);
    long col = -1, row = -1;
    ASSERT_TRUE(grid.cellAt(heading.at, row, col));
    const long before = grid.ColWidth(col);
    const QRect cell = grid.cellRect(0, col);
    const QPoint border(cell.left() + cell.width(), cell.center().y());
    ASSERT_TRUE(Drag(grid.viewport(), border, grid.viewport(), border + QPoint(40, 0)));
    EXPECT_GT(grid.ColWidth(col), before);
    EXPECT_EQ(J(Keys(*form->lvTo)), J({A38, A28, A0})) << "no column moved";
    EXPECT_FALSE(form->m_ctlDragSource);
}

TEST_F(DesignerDragAndGroups, AGridColumnBecomesANinthSortKey)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields());
    const QStringList nine = FirstFields(9);
    ASSERT_NO_FATAL_FAILURE(Print(nine, nine.mid(0, 8)));
    ASSERT_EQ(form->lvSort->ListItems().Count(), 8);
    ASSERT_TRUE(DragFromTo(Column(nine[8]), BelowTheLast(*form->lvSort)));
    EXPECT_EQ(J(Keys(*form->lvSort)), J(nine));
    EXPECT_EQ(beeps, 0);
}

TEST_F(DesignerDragAndGroups, ADragEndedElsewhereChangesNothingAndLeavesAnEmptyGridDisabled)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields());
    ASSERT_FALSE(form->MSG1->Enabled());
    const QStringList choose = Keys(*form->lvFrom);
    bool enabledDuringDrag = false;
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A38), Middle(form->lblQuickView),
                           [&] { enabledDuringDrag = form->MSG1->Enabled(); }));
    EXPECT_TRUE(enabledDuringDrag) << "the empty grid takes a drop from the Choose list";
    EXPECT_FALSE(form->MSG1->Enabled());
    EXPECT_EQ(J(Keys(*form->lvFrom)), J(choose));
    EXPECT_TRUE(Keys(*form->lvTo).isEmpty());
    // Dropped on the empty grid itself, the field is its first column.
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A38), Middle(form->MSG1)));
    EXPECT_EQ(J(Keys(*form->lvTo)), J(QStringList{A38}));
    EXPECT_TRUE(form->MSG1->Enabled());
}

TEST_F(DesignerDragAndGroups, ADragWhoseReleaseIsLostEndsWhenTheWindowGoesToTheBackground)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28}));
    const Spot from = Entry(*form->lvTo, A28);
    QWidget* window = from.widget->window();
    const QPoint a = from.widget->mapTo(window, from.at);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, a);
    QTest::mouseMove(window->windowHandle(), a + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(window->windowHandle(), a + QPoint(0, 40));
    ASSERT_TRUE(form->m_ctlDragSource);
    // The release goes to another window: this one only hears that it is no
    // longer the active one.
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(form.get(), &away);
    EXPECT_FALSE(form->m_ctlDragSource);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(form->picInsetLine->Visible());
    EXPECT_EQ(J(Keys(*form->lvTo)), J({A38, A28}));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, a + QPoint(0, 40));
    EXPECT_EQ(J(Keys(*form->lvTo)), J({A38, A28})) << "a late release drops nothing";
}

TEST_F(DesignerDragAndGroups, TheDragIconSaysWhetherTheControlUnderThePointerTakesTheDrop)
{
    using Place = std::function<Spot()>;
    // The tab's panel, away from its controls.
    const Place panel = [this] {
        return Spot{form->fraRptFields->widget(),
                    QPoint(forms::TwipsToPixels(form->lvTo->Left() + 300),
                           forms::TwipsToPixels(form->lvTo->Top() + form->lvTo->Height() + 150))};
    };
    struct Case {
        const char* what;
        Place from, over;
        const char* icon;
    } const cases[] = {
        {"a list entry over the Sequence list", [this] { return Entry(*form->lvTo, A28); },
         [this] { return BelowTheLast(*form->lvSort); }, "DragDrop"},
        {"a list entry over the To Print list", [this] { return Entry(*form->lvSort, A38); },
         [this] { return BelowTheLast(*form->lvTo); }, "DragDrop"},
        {"a list entry over the grid", [this] { return Entry(*form->lvFrom, A0); },
         [this] { return RightOfTheLastColumn(); }, "DragDrop"},
        {"a list entry over the panel", [this] { return Entry(*form->lvTo, A28); }, panel, "NoDrop"},
        {"a grid column over the To Print list", [this] { return Column(A28); },
         [this] { return Entry(*form->lvTo, A38); }, "NoDrop"},
        {"a grid column over the Choose list", [this] { return Column(A28); },
         [this] { return Entry(*form->lvFrom, A0); }, "DragDrop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28}, {A38}));
        QString icon;
        ASSERT_TRUE(DragFromTo(c.from(), c.over(), [&] {
            icon = form->m_strDragIcon;
            if (QApplication::overrideCursor() == nullptr) ADD_FAILURE() << "the pointer shows no drag icon";
        }));
        EXPECT_EQ(icon, QLatin1String(c.icon));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the drag icon goes with the drop";
        forms::Unload(*form);
    }
}

// ---- The report groups menu ---------------------------------------------------------------------

class DesignerGroupsMenu : public DesignerDragAndGroups {
protected:
    // The report of the herd's live animals on its tab, and their numbers by ear tag.
    void OpenReport()
    {
        ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38}));
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("REPORT")));
        ASSERT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
        forms::FlexGrid& g = *form->flexReport;
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            for (long c = 1; c < g.Cols(); ++c)
                if (g.TextMatrix(r, c).startsWith(QLatin1String("UK1000"))) id[g.TextMatrix(r, c).right(1).toInt()] = g.TextMatrix(r, 0);
        ASSERT_EQ(id.size(), 4u) << "three live cows and the bull";
    }
    // The numbers of the animals UK100001 ... by their last digits.
    QStringList Ids(std::initializer_list<int> tags)
    {
        QStringList out;
        for (int t : tags) out << id[t];
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.toLong() < b.toLong(); });
        return out;
    }
    // The row of the result grid of the animal UK10000n, or the first row of
    // a kind (RowData: 1 summary, 2 total, 4 spacer).
    long RowOfAnimal(int tag)
    {
        forms::FlexGrid& g = *form->flexReport;
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == id[tag]) return r;
        ADD_FAILURE() << "no row of UK10000" << tag;
        return -1;
    }
    long RowOfKind(long kind)
    {
        forms::FlexGrid& g = *form->flexReport;
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.RowData(r) == kind) return r;
        ADD_FAILURE() << "no row of kind " << kind;
        return -1;
    }
    // A right click on a shown cell of the row, answering the menu (when it
    // pops up) with the item named.  The menu's captions as it popped up.
    QStringList RightClick(long row, const QString& item, const std::function<void(forms::Menu&)>& shown = {})
    {
        QStringList captions;
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            for (forms::Control* c : form->controlList())
                if (auto* m = dynamic_cast<forms::Menu*>(c);
                    m && m->ParentMenu() == r.menu && m->Visible() && !m->IsSeparator())
                    captions << m->Caption() + (m->Enabled() ? QString() : QStringLiteral(" [off]"));
            if (shown && r.menu) shown(*r.menu);
            forms::DialogAnswer a;
            a.text = item;
            return a;
        });
        forms::FlexGrid& g = *form->flexReport;
        long col = 1;
        while (col < g.Cols() && g.ColWidth(col) <= 0) ++col;
        EXPECT_TRUE(xavtest::Click(g.viewport(), g.cellRect(row, col).center(), false, Qt::RightButton));
        return captions;
    }
    static QString Group(const char* letter, int size)
    {
        return QStringLiteral("Report Group '%1' (%2)").arg(QLatin1String(letter)).arg(size);
    }

    std::map<int, QString> id;
};

TEST_F(DesignerGroupsMenu, ARightClickOffersTheMenuForTheAnimalOrTheWholeReport)
{
    ASSERT_NO_FATAL_FAILURE(OpenReport());
    EXPECT_EQ(J(LimitTo()), J({Group("A", 0), Group("B", 0), Group("C", 0)}));
    // One animal, added to group B.
    const QStringList one = RightClick(RowOfAnimal(2), QStringLiteral("MnuXavGpAdd1"));
    QStringList offered;
    for (const char* g : {"A", "B", "C"}) {
        const QString group = Group(g, 0);
        offered << QStringLiteral("Add this animal to ") + group
                << QStringLiteral("Replace ") + group + QStringLiteral(" with this animal [off]")
                << QStringLiteral("Move this animal into ") + group + QStringLiteral(" [off]")
                << QStringLiteral("Clear Report Group '%1' [off]").arg(QLatin1String(g));
    }
    EXPECT_EQ(J(one), J(offered)) << "no whole-selection entry: this screen has no action for it";
    EXPECT_EQ(J(Members("B")), J(Ids({2})));
    EXPECT_EQ(LimitTo().value(1), Group("B", 1));
    // The summary row: every animal of the report, into group A.
    const QStringList all = RightClick(RowOfKind(1), QStringLiteral("MnuXavGpAdd"));
    EXPECT_EQ(all.value(0), QStringLiteral("Add these animals to ") + Group("A", 0));
    EXPECT_EQ(all.value(2), QStringLiteral("Move these animals into ") + Group("A", 0)) << "enabled: B holds one";
    EXPECT_EQ(J(Members("A")), J(Ids({1, 2, 3, 4})));
    EXPECT_EQ(LimitTo().value(0), Group("A", 4));
}

TEST_F(DesignerGroupsMenu, NoMenuOffTheAnimalRowsNorOnALeftClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenReport());
    const struct {
        const char* what;
        long row;
    } cases[] = {{"the spacer row", RowOfKind(4)}, {"the heading row", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(RightClick(c.row, QStringLiteral("MnuXavGpAdd")).isEmpty()) << "no menu";
        EXPECT_TRUE(Members("A").isEmpty());
    }
    // A left click on an animal.
    asked.clear();
    ASSERT_TRUE(xavtest::ClickCell(*form->flexReport, RowOfAnimal(1), 1));
    EXPECT_TRUE(asked.isEmpty()) << J(asked);
}

TEST_F(DesignerGroupsMenu, MoveReplaceAndClearLeaveTheGroupsAsTheMenuSays)
{
    ASSERT_NO_FATAL_FAILURE(OpenReport());
    RightClick(RowOfKind(1), QStringLiteral("MnuXavGpAdd"));
    RightClick(RowOfAnimal(3), QStringLiteral("MnuXavGpAdd2"));
    ASSERT_EQ(J(Members("C")), J(Ids({3})));
    // Moved into B, the animal is in B only.
    RightClick(RowOfAnimal(3), QStringLiteral("MnuXavGpMove1"));
    EXPECT_EQ(J(Members("B")), J(Ids({3})));
    EXPECT_EQ(J(Members("A")), J(Ids({1, 2, 4})));
    EXPECT_TRUE(Members("C").isEmpty());
    // Group C replaced by one animal holds exactly that one.
    RightClick(RowOfAnimal(1), QStringLiteral("MnuXavGpAdd2"));
    RightClick(RowOfAnimal(4), QStringLiteral("MnuXavGpReplace2"));
    EXPECT_EQ(J(Members("C")), J(Ids({4})));
    // Cleared, group A reads 0.
    RightClick(RowOfAnimal(2), QStringLiteral("MnuXavGpClear"));
    EXPECT_TRUE(Members("A").isEmpty());
    EXPECT_EQ(J(LimitTo()), J({Group("A", 0), Group("B", 1), Group("C", 1)}));
}

TEST_F(DesignerGroupsMenu, TheLimitToTipNamesTheGroupAtThePointersHeight)
{
    ASSERT_NO_FATAL_FAILURE(OpenReport());
    RightClick(RowOfAnimal(1), QStringLiteral("MnuXavGpAdd2"));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("BASIC")));
    const struct {
        double y;
        QString tip;
    } cases[] = {{199, Group("A", 0)}, {200, Group("B", 0)}, {539, Group("B", 0)}, {540, Group("C", 1)}};
    for (const auto& c : cases) {
        form->lvDUZCriteriaGrp_MouseMove(0, 0, 100, c.y);
        EXPECT_EQ(form->lvDUZCriteriaGrp->ToolTipText(), c.tip) << c.y;
    }
    // The pointer itself, near the list's foot.
    QWidget* list = form->lvDUZCriteriaGrp->widget();
    ASSERT_TRUE(Shows(list, QPoint(30, list->height() - 6)));
    QWidget* window = list->window();
    QTest::mouseMove(window->windowHandle(), list->mapTo(window, QPoint(30, list->height() - 6)));
    QTest::mouseMove(window->windowHandle(), list->mapTo(window, QPoint(31, list->height() - 5)));
    EXPECT_EQ(form->lvDUZCriteriaGrp->ToolTipText(), Group("C", 1));
}

// ---- Pictures --------------------------------------------------------------------------------

// A drag on the fields tab and the groups menu as the user sees them, kept as
// pictures (the whole screen under the pictures run's X server).
class DesignerDragAndGroupPictures : public DesignerGroupsMenu {};

TEST_F(DesignerDragAndGroupPictures, ADragOntoToPrintAndTheGroupsMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFields({A38, A28, A0, A8}, {A28}));
    ASSERT_TRUE(DragFromTo(Entry(*form->lvFrom, A10), Entry(*form->lvTo, A0), [&] {
        EXPECT_TRUE(form->picInsetLine->Visible());
        xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule_4_drag.png"));
    }));
    EXPECT_EQ(J(Keys(*form->lvTo)), J({A38, A28, A10, A0, A8}));
    forms::Unload(*form);

    ASSERT_NO_FATAL_FAILURE(OpenReport());
    const long row = RowOfAnimal(2);
    QRect menuShown;
    RightClick(row, QStringLiteral("MnuXavGpAdd"), [&](forms::Menu& menu) {
        QMenu* popup = menu.subMenu();
        forms::FlexGrid& g = *form->flexReport;
        popup->popup(g.viewport()->mapToGlobal(g.cellRect(row, 1).center()));
        QCoreApplication::processEvents();
        menuShown = popup->geometry();
        xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule_5_groups_menu.png"));
        popup->hide();
    });
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(menuShown)) << "the whole menu is on the screen";
    EXPECT_EQ(J(Members("A")), J(Ids({2})));
}

} // namespace
