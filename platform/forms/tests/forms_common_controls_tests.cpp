// The tree view, list view, status bar and toolbar on a form: keyed
// collections, placement, events from the user, sorting and their errors.
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include "tests/TestSupport.h"

namespace forms_common_controls_tests {

using namespace forms;

namespace {
// The texts of the tree's items, depth-first, children indented by a dot.
QStringList shape(QTreeWidgetItem* item, const QString& indent = {})
{
    // The item passed in is not listed itself, so starting from the invisible root gives just the
    // visible nodes.
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i) {
        out << indent + item->child(i)->text(0);
        // Each level adds a dot: a child of a top node reads ".Cows", its own child "..Dry".
        out << shape(item->child(i), indent + ".");
    }
    return out;
}
} // namespace

TEST(TreeView, NodesPlacedByRelativeAndRelationship)
{
    Form f("frmTree");
    auto* tv = f.Add<TreeView>("tvwGroups");
    tv->Move(0, 0, 3000, 3000);
    EXPECT_EQ(f.Controls().Item("tvwGroups"), tv);
    Nodes& n = tv->Nodes();
    // With no relative a node goes among the top ones, so Accounts, added as first, lands ahead of
    // Herd.
    Node* herd = n.Add(nullptr, tvwLast, "H", "Herd");
    n.Add(nullptr, tvwFirst, "A", "Accounts");
    Node* cows = n.Add(herd, tvwChild, "C", "Cows");
    // The relative may be given by key or by node. Bulls goes straight after Cows, and Youngstock,
    // next, straight before it.
    n.Add("C", tvwNext, "B", "Bulls");
    n.Add(cows, tvwPrevious, "Y", "Youngstock");
    // First and last are taken among the relative's siblings, not its children: F and L become
    // children of Herd, at its two ends. Only tvwChild goes a level down, as with Dry under Cows.
    n.Add(cows, tvwFirst, "F", "First");
    n.Add(cows, tvwLast, "L", "Last");
    n.Add(cows, tvwChild, "D", "Dry");
    EXPECT_EQ(shape(tv->tree()->invisibleRootItem()),
              (QStringList{"Accounts", "Herd", ".First", ".Youngstock", ".Cows", "..Dry", ".Bulls", ".Last"}));
    EXPECT_EQ(n.Count(), 8);
    // Cows was the third node added, though it is fifth in the order shown.
    EXPECT_EQ(n.Item(3), cows) << "Index is the order added";
    EXPECT_EQ(n.Item("D")->Parent(), cows);
    // Direct children only: First, Youngstock, Cows, Bulls and Last. Dry belongs to Cows and is
    // not counted.
    EXPECT_EQ(herd->Children(), 5);
    EXPECT_EQ(herd->Child()->Key(), "F");
    EXPECT_EQ(cows->Next()->Text(), "Bulls");
    EXPECT_EQ(herd->Parent(), nullptr);

    // Errors: key in use, unknown key or index, bad relationship.
    EXPECT_EQ(xavtest::ErrorOf([&] { n.Add(nullptr, tvwLast, "H"); }), 35602);
    EXPECT_EQ(xavtest::ErrorOf([&] { n.Add("nope", tvwChild, "Z"); }), 35601);
    EXPECT_EQ(xavtest::ErrorOf([&] { n.Item(9); }), 35600);
    // 7 is no relationship, and gives the general error 5 rather than one of the collection's
    // 356xx numbers.
    EXPECT_EQ(xavtest::ErrorOf([&] { n.Add(herd, 7, "Z"); }), 5);
    EXPECT_EQ(n.Count(), 8) << "a failed Add adds nothing";

    // Removing a node takes its children; its key is free again.
    n.Remove("C");
    // Cows and its child Dry are gone, so 8 becomes 6.
    EXPECT_EQ(n.Count(), 6);
    EXPECT_EQ(xavtest::ErrorOf([&] { n.Item("D"); }), 35601);
    n.Add(herd, tvwChild, "C", "Cows again");
    // The node comes back as the newest of seven; it does not regain its old index 3.
    EXPECT_EQ(n.Item("C")->Index(), 7);
}

TEST(TreeView, SelectionCheckboxesAndNodeClick)
{
    Form f("frmTree");
    auto* tv = f.Add<TreeView>("tvwGroups");
    tv->Move(0, 0, 3000, 3000);
    Node* herd = tv->Nodes().Add(nullptr, tvwLast, "H", "Herd");
    Node* cows = tv->Nodes().Add(herd, tvwChild, "C", "Cows");
    cows->Tag("42");
    QStringList clicked;
    tv->NodeClick = [&](Node* node) { clicked << node->Key(); };

    // Cows is chosen while Herd is still closed, so the selection has to open the parent for
    // itself.
    tv->SelectedItem(cows);
    EXPECT_EQ(tv->SelectedItem(), cows);
    EXPECT_TRUE(herd->Expanded()) << "selecting a node opens its parents";
    EXPECT_TRUE(clicked.isEmpty()) << "no NodeClick for a selection from code";

    // The form is shown before the click, so that the item has a laid-out rectangle to aim at.
    f.Show();
    QTreeWidgetItem* herdItem = tv->tree()->topLevelItem(0);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget around it.
    QTest::mouseClick(tv->tree()->viewport(), Qt::LeftButton, {}, tv->tree()->visualItemRect(herdItem).center());
    EXPECT_EQ(clicked, QStringList{"H"});
    EXPECT_EQ(tv->SelectedItem(), herd);
    EXPECT_EQ(tv->Nodes().Item("C")->Tag(), "42");

    // Boxes are switched on with nodes already present: those start clear, and so does one added
    // afterwards.
    tv->Checkboxes(true);
    EXPECT_FALSE(cows->Checked());
    cows->Checked(true);
    EXPECT_TRUE(cows->Checked());
    EXPECT_TRUE(tv->Nodes().Add(herd, tvwChild, "B", "Bulls")->Checked() == false);
}

TEST(ListView, ColumnsItemsSubItemsAndSorting)
{
    Form f("frmList");
    auto* lv = f.Add<ListView>("lvwAnimals");
    lv->Move(0, 0, 6000, 3000);
    // Index 0 adds at the end, so the columns stand in the order of these calls.
    lv->ColumnHeaders().Add(0, "tag", "Tag", 1500);
    lv->ColumnHeaders().Add(0, "breed", "Breed", 1200, lvwColumnLeft);
    lv->ColumnHeaders().Add(0, "age", "Age", 900, lvwColumnRight);
    EXPECT_EQ(lv->ColumnHeaders().Item(3)->Width(), 900);
    EXPECT_EQ(lv->ColumnHeaders().Item("age")->Alignment(), lvwColumnRight);
    // Widths are given in twips and drawn at 15 to the pixel: 1500 / 15 = 100. The tree's columns
    // count from 0, the headers from 1.
    EXPECT_EQ(lv->tree()->columnWidth(0), 100);

    struct Row { const char* key; const char* tag; const char* breed; const char* age; };
    for (const Row& r : {Row{"k1", "UK 3", "holstein", "4"}, Row{"k2", "UK 1", "Angus", "2"},
                         Row{"k3", "UK 2", "Hereford", "7"}}) {
        ListItem* it = lv->ListItems().Add(0, r.key, r.tag);
        // Sub-item 1 belongs to the second column; the first column shows the item's own text.
        it->SubItems(1, r.breed);
        it->SubItems(2, r.age);
    }
    EXPECT_EQ(lv->ListItems().Item("k2")->SubItems(1), "Angus");
    EXPECT_EQ(lv->ListItems().Item(1)->Text(), "UK 3") << "unsorted: the order added";
    // Three columns leave room for sub-items 1 and 2, so 3 is refused, even for reading.
    EXPECT_EQ(xavtest::ErrorOf([&] { lv->ListItems().Item(1)->SubItems(3); }), 380);
    EXPECT_EQ(xavtest::ErrorOf([&] { lv->ListItems().Add(0, "k1"); }), 35602);
    EXPECT_EQ(xavtest::ErrorOf([&] { lv->ListItems().Item(4); }), 35600);

    // Sorted by a sub-item column, text without regard to case, both ways;
    // Index follows the order shown; a new item takes its place in the order.
    lv->SortKey(1);
    // Sort key 1 is the breed: Angus, Hereford, holstein, which is k2, k3, k1. Key 0 would be the
    // item's own text.
    lv->Sorted(true);
    // Reads through Item by place, so it sees the order the collection reports and not just the
    // order drawn.
    auto keys = [&] {
        QStringList k;
        for (int i = 1; i <= lv->ListItems().Count(); ++i)
            k << lv->ListItems().Item(i)->Key();
        return k;
    };
    EXPECT_EQ(keys(), (QStringList{"k2", "k3", "k1"}));
    // A changed order or key takes effect at once; Sorted is not set again.
    lv->SortOrder(lvwDescending);
    EXPECT_EQ(keys(), (QStringList{"k1", "k3", "k2"}));
    EXPECT_EQ(lv->ListItems().Item("k2")->Index(), 3);
    lv->SortOrder(lvwAscending);
    lv->SortKey(0);
    ListItem* k4 = lv->ListItems().Add(0, "k4", "UK 0");
    // Add asked for the end, but sorting by text puts "UK 0" ahead of "UK 1", so the place is 1.
    EXPECT_EQ(k4->Index(), 1);

    // A column put in before others moves the sub-items with their columns.
    lv->ColumnHeaders().Add(2, "sex", "Sex");
    // The new second column is sub-item 1 and starts empty; the breed moves to sub-item 2, and Age
    // from header 3 to 4.
    EXPECT_EQ(lv->ListItems().Item("k1")->SubItems(1), "");
    EXPECT_EQ(lv->ListItems().Item("k1")->SubItems(2), "holstein");
    EXPECT_EQ(lv->ColumnHeaders().Item(4)->Text(), "Age");

    lv->ListItems().Remove("k4");
    EXPECT_EQ(lv->ListItems().Count(), 3);
    EXPECT_EQ(xavtest::ErrorOf([&] { lv->ListItems().Item("k4"); }), 35601);
}

TEST(ListView, ClicksCheckboxesAndSelection)
{
    Form f("frmList");
    auto* lv = f.Add<ListView>("lvwAnimals");
    lv->Move(0, 0, 6000, 3000);
    lv->FullRowSelect(true);
    lv->Checkboxes(true);
    lv->ColumnHeaders().Add(0, "tag", "Tag");
    lv->ColumnHeaders().Add(0, "breed", "Breed");
    ListItem* a = lv->ListItems().Add(0, "a", "UK 1");
    ListItem* b = lv->ListItems().Add(0, "b", "UK 2");
    b->Tag("x");
    QStringList events;
    lv->ItemClick = [&](ListItem* it) { events << "item " + it->Key(); };
    lv->ColumnClick = [&](ColumnHeader* h) { events << "column " + h->Key(); };
    EXPECT_EQ(lv->SelectedItem(), nullptr);
    // As with the tree, a selection made from code raises no event.
    lv->SelectedItem(a);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(events.isEmpty());

    f.Show();
    QTreeWidgetItem* second = lv->tree()->topLevelItem(1);
    QRect cell = lv->tree()->visualItemRect(second);
    // The item's rectangle spans both columns, so this point is in the last one, away from the
    // tick box. With FullRowSelect a click there still picks the row.
    QTest::mouseClick(lv->tree()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
    QHeaderView* head = lv->tree()->header();
    // Ten pixels into the second section, clear of the edge where a press would start resizing the
    // column.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(1) + 10, head->height() / 2));
    EXPECT_EQ(events, (QStringList{"item b", "column breed"}));
    EXPECT_EQ(lv->SelectedItem(), b);
    EXPECT_EQ(lv->SelectedItem()->Tag(), "x");
    // The click moves the selection: choosing b lets go of a.
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(lv->ListItems().Item(1), a) << "a column click does not sort by itself";

    EXPECT_FALSE(a->Checked());
    a->Checked(true);
    EXPECT_TRUE(a->Checked());
}

// A click on an entry's tick box ticks it and raises ItemClick, then Click,
// each seeing the tick already changed; a Shift-click the same.
TEST(ListView, AClickOnATickBoxRaisesClickWithTheTickChanged)
{
    Form f("frmList");
    auto* lv = f.Add<ListView>("lvwGroups");
    lv->Move(0, 0, 4000, 1500);
    lv->Checkboxes(true);
    lv->ColumnHeaders().Add(0, "name", "Name");
    ListItem* a = lv->ListItems().Add(0, "A", "Group A");
    lv->ListItems().Add(0, "B", "Group B");
    QStringList events;
    lv->ItemClick = [&](ListItem* it) { events << "item " + it->Key() + (it->Checked() ? " ticked" : " clear"); };
    // Click passes no item, so the handler reads the tick from a directly.
    lv->Click = [&] { events << QStringLiteral("click ") + (a->Checked() ? "ticked" : "clear"); };
    f.Show();
    QTreeWidget* tree = lv->tree();
    // The style decides where a tick box is drawn, so the test asks it for the spot instead of
    // assuming an offset. The option describes the cell as the view would.
    QStyleOptionViewItem opt;
    opt.initFrom(tree->viewport());
    // With a single column the item's rectangle is also its cell.
    opt.rect = tree->visualItemRect(tree->topLevelItem(0));
    // Without HasCheckIndicator the style would set aside no room for a box, and there would be no
    // centre to click.
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.widget = tree;
    const QPoint box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(a->Checked());
    // The second click on the same box clears it again, so the events show both directions of the
    // change.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, box);
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(events, (QStringList{"item A ticked", "click ticked", "item A clear", "click clear"}));
}

// The drop highlight marks one row at a time, without selecting it, and
// goes with its row.
TEST(ListView, DropHighlight)
{
    Form f("frmList");
    auto* lv = f.Add<ListView>("lvwCodes");
    // Two columns without keys are allowed; only a key that is given has to be unique.
    lv->ColumnHeaders().Add(0, {}, "Code");
    lv->ColumnHeaders().Add(0, {}, "Description");
    ListItem* head = lv->ListItems().Add(0, {}, "Stocks");
    ListItem* row = lv->ListItems().Add(0, "NOMS1", "S1");
    // Qt counts top-level items from 0, so 1 here is row, the second entry.
    QTreeWidgetItem* w = lv->tree()->topLevelItem(1);
    EXPECT_EQ(lv->DropHighlight(), nullptr);
    lv->DropHighlight(row);
    EXPECT_EQ(lv->DropHighlight(), row);
    // The highlight is the cells' background, and it reaches the second column as well as the
    // first.
    EXPECT_NE(w->background(1), QBrush());
    EXPECT_FALSE(row->Selected());
    lv->DropHighlight(head);
    // Moving the highlight gives the old row its default brush back, so no two rows are marked.
    EXPECT_EQ(w->background(0), QBrush());
    // Item 1 is head, which holds the highlight. After the removal the property must read null,
    // not point to an item that is gone.
    lv->ListItems().Remove(1);
    EXPECT_EQ(lv->DropHighlight(), nullptr);
    // Null clears the highlight, and is accepted when nothing is marked.
    lv->DropHighlight(nullptr);
}

TEST(StatusBar, PanelsByKeyWithWidthAndStyle)
{
    Form f("frmMain");
    auto* sb = f.Add<StatusBar>("sbrMain");
    sb->Move(0, 4000, 6000, 375);
    Panel* user = sb->Panels().Add(0, "user", "Ready");
    // Index 1 puts this panel in front, which moves user to place 2.
    sb->Panels().Add(1, "first", "");
    Panel* date = sb->Panels().Add(0, "date", "", sbrDate);
    user->Width(2400);
    EXPECT_EQ(sb->Panels().Count(), 3);
    EXPECT_EQ(sb->Panels().Item(1)->Key(), "first");
    EXPECT_EQ(sb->Panels().Item("user")->Index(), 2);
    EXPECT_EQ(user->Text(), "Ready");
    EXPECT_EQ(user->Width(), 2400);
    // The panel was added with empty text; its style supplies the date.
    EXPECT_EQ(date->Text(), QDate::currentDate().toString("dd/MM/yyyy"));
    // The style goes back to plain text first, and from then on the panel shows what Text is
    // given.
    date->Style(sbrText);
    date->Text("Herd 1");
    EXPECT_EQ(date->Text(), "Herd 1");
    EXPECT_EQ(xavtest::ErrorOf([&] { sb->Panels().Add(0, "user"); }), 35602);
    EXPECT_EQ(xavtest::ErrorOf([&] { sb->Panels().Item("none"); }), 35601);
    EXPECT_EQ(xavtest::ErrorOf([&] { user->Style(9); }), 380);
    sb->Panels().Remove(1);
    // Places close up after a removal: user goes from 2 to 1.
    EXPECT_EQ(user->Index(), 1);
}

TEST(Toolbar, KeyedButtonsSeparatorAndButtonClick)
{
    Form f("frmPreview");
    auto* tb = f.Add<Toolbar>("tbrTools");
    tb->Move(0, 0, 6000, 600);
    Buttons& b = tb->Buttons();
    Button* print = b.Add(0, "Print", "Print");
    b.Add(0, "Sep1", "", tbrSeparator);
    // Named exportB because export is a C++ keyword.
    Button* exportB = b.Add(0, "Export", "Export");
    Button* lock = b.Add(0, "Lock", "Lock", tbrCheck);
    exportB->Enabled(false);
    print->ToolTipText("Print the report");
    QStringList clicks;
    tb->ButtonClick = [&](Button* btn) { clicks << btn->Key(); };
    f.Show();

    QTest::mouseClick(print->button(), Qt::LeftButton);
    QTest::mouseClick(exportB->button(), Qt::LeftButton);   // disabled: nothing
    QTest::mouseClick(lock->button(), Qt::LeftButton);
    EXPECT_EQ(clicks, (QStringList{"Print", "Lock"}));
    // A check button stays down after one click, while a plain one comes back up.
    EXPECT_EQ(lock->Value(), tbrPressed);
    EXPECT_EQ(print->Value(), tbrUnpressed);
    EXPECT_EQ(b.Item(2)->Style(), tbrSeparator);
    // A separator has no tool button behind it, yet it takes a place: Export is number 3. Code
    // that uses button() has to allow for null.
    EXPECT_EQ(b.Item(2)->button(), nullptr);
    EXPECT_EQ(print->ToolTipText(), "Print the report");
    EXPECT_EQ(b.Item("Export")->Index(), 3);

    exportB->Visible(false);
    EXPECT_FALSE(exportB->Visible());
    EXPECT_EQ(xavtest::ErrorOf([&] { b.Add(0, "Print"); }), 35602);
    EXPECT_EQ(xavtest::ErrorOf([&] { b.Item(9); }), 35600);
    b.Remove(1);
    // With Print gone, Lock moves from 4 to 3. Export is hidden but still counts.
    EXPECT_EQ(lock->Index(), 3);
}

// Every keyed collection raises its errors under its own name, "<name>.Add"
// for the adding, with the same texts.
TEST(KeyedCollections, ErrorsCarryTheCollectionsName)
{
    Form f("frmKeyed");
    auto* tv = f.Add<TreeView>("tvwGroups");
    auto* lv = f.Add<ListView>("lvwList");
    auto* sb = f.Add<StatusBar>("sbrStatus");
    auto* tb = f.Add<Toolbar>("tbrTools");
    auto* ts = f.Add<TabStrip>("tabView");
    // Each collection gets one item with key "k", so in all of them index 2 is outside, place 3 is
    // past Count + 1, and "k" is in use.
    tv->Nodes().Add(nullptr, tvwLast, "k");
    lv->ColumnHeaders().Add(0, "k");
    lv->ListItems().Add(0, "k");
    sb->Panels().Add(0, "k");
    tb->Buttons().Add(0, "k");
    // The tab strip takes these calls on the control itself, yet its errors carry the name "Tabs".
    ts->Add(0, "k");

    struct Case {
        const char* what;
        std::function<void()> act;
        long number;
        const char* source;
        const char* description;
    };
    const char* outside = "Index out of bounds";
    const char* missing = "Element not found";
    const char* inUse = "Key is not unique in collection";
    // Nodes have no "add place" case because they are placed by relative and relationship, not by
    // index. The button and tab index cases go through Remove, showing that it reports the plain
    // collection name; only adding has a suffix.
    const Case cases[] = {
        {"node index", [&] { tv->Nodes().Item(2); }, 35600, "Nodes", outside},
        {"node key", [&] { tv->Nodes().Item("z"); }, 35601, "Nodes", missing},
        {"node key in use", [&] { tv->Nodes().Add(nullptr, tvwLast, "k"); }, 35602, "Nodes.Add", inUse},
        {"column index", [&] { lv->ColumnHeaders().Item(2); }, 35600, "ColumnHeaders", outside},
        {"column key", [&] { lv->ColumnHeaders().Item("z"); }, 35601, "ColumnHeaders", missing},
        {"column add place", [&] { lv->ColumnHeaders().Add(3); }, 35600, "ColumnHeaders.Add", outside},
        {"column key in use", [&] { lv->ColumnHeaders().Add(0, "k"); }, 35602, "ColumnHeaders.Add", inUse},
        {"item index", [&] { lv->ListItems().Item(0); }, 35600, "ListItems", outside},
        {"item key", [&] { lv->ListItems().Item("z"); }, 35601, "ListItems", missing},
        {"item add place", [&] { lv->ListItems().Add(-1); }, 35600, "ListItems.Add", outside},
        {"item key in use", [&] { lv->ListItems().Add(0, "k"); }, 35602, "ListItems.Add", inUse},
        {"panel index", [&] { sb->Panels().Item(2); }, 35600, "Panels", outside},
        {"panel key", [&] { sb->Panels().Item("z"); }, 35601, "Panels", missing},
        {"panel add place", [&] { sb->Panels().Add(3); }, 35600, "Panels.Add", outside},
        {"panel key in use", [&] { sb->Panels().Add(0, "k"); }, 35602, "Panels.Add", inUse},
        {"button index", [&] { tb->Buttons().Remove(2); }, 35600, "Buttons", outside},
        {"button key", [&] { tb->Buttons().Item("z"); }, 35601, "Buttons", missing},
        {"button add place", [&] { tb->Buttons().Add(3); }, 35600, "Buttons.Add", outside},
        {"button key in use", [&] { tb->Buttons().Add(0, "k"); }, 35602, "Buttons.Add", inUse},
        {"tab index", [&] { ts->Remove(2); }, 35600, "Tabs", outside},
        {"tab key", [&] { ts->Item("z"); }, 35601, "Tabs", missing},
        {"tab add place", [&] { ts->Add(3); }, 35600, "Tabs.Add", outside},
        {"tab key in use", [&] { ts->Add(0, "k"); }, 35602, "Tabs.Add", inUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            // The checks are in the catch block, so an act that returned normally would otherwise
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), QString::fromUtf8(c.source));
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.description));
        }
    }
    // Nothing failed half way: each collection still holds its one item.
    EXPECT_EQ(tv->Nodes().Count() + lv->ColumnHeaders().Count() + lv->ListItems().Count() + sb->Panels().Count()
                  + tb->Buttons().Count() + ts->Count(),
              6);
}

// A status bar on the form keeps to its bottom edge, full width, at the size
// the form is shown at and at any size it takes later.
TEST(StatusBar, KeepsToTheBottomOfItsForm)
{
    Form f("frmStatus");
    // Gives the form a known inner size, from which the expected positions below are worked out.
    f.ScaleWidth(6000);
    f.ScaleHeight(4000);
    auto* sb = f.Add<StatusBar>("staStatus");
    sb->Move(0, 3900, 5000, 375);   // placed a little too low, as a design may
    f.show();
    // The top becomes 4000 - 375 = 3625 instead of the 3900 asked for, and the width 6000 instead
    // of 5000. Only the height is kept from the Move.
    EXPECT_EQ(sb->Top(), 4000 - 375);
    EXPECT_EQ(sb->Width(), 6000);
    // The frame does not change, so the 1500 added outside is also added inside: 5500 high and
    // 7500 wide.
    f.Move(f.Left(), f.Top(), f.Width() + 1500, f.Height() + 1500);
    EXPECT_EQ(sb->Top(), 5500 - 375);
    EXPECT_EQ(sb->Width(), 7500);

    // Sized by the window manager (maximised, or dragged by its edge) after
    // it was laid out: the bar follows the window's new bottom edge.
    f.resize(f.width() + 200, f.height() + 150);
    // Lets any pending resize and layout events through before the bar is measured.
    QCoreApplication::processEvents();
    // QRect's bottom is the last row inside the rectangle, one less than top plus height, hence
    // the - 1.
    EXPECT_EQ(sb->widget()->geometry().bottom(), f.clientArea()->height() - 1);
    EXPECT_EQ(sb->widget()->width(), f.clientArea()->width());
    // The same fact in the form's own units, so the reported Top must follow the moved widget and
    // not keep an earlier value.
    EXPECT_DOUBLE_EQ(sb->Top() + sb->Height(), f.ScaleHeight());
}

} // namespace forms_common_controls_tests
