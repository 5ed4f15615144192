/*
 * Keeps a report-style list in a QTreeWidget and wraps its rows and columns in ListItem and
 * ColumnHeader objects. Texts, widths, ticks and selection live in the widget, while keys, tags
 * and the look settings live in the wrappers; m_byItem leads from a row back to its wrapper. Item
 * positions come from the widget's row order, as m_items stays in the order of adding. Adding or
 * removing an item must therefore update the tree, m_items and m_byItem together. While Sorted is
 * on, a change to the sort column's text or to the sort settings ends in sortNow.
 */
#include "platform/forms/ListView.h"

#include "platform/forms/Colors.h"
#include "platform/vb/Error.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace forms {

namespace {
constexpr double kDefaultColumnWidth = 1440;   // twips

Qt::Alignment qtAlignment(int a)
{
    return Qt::AlignVCenter | (a == lvwColumnRight ? Qt::AlignRight : a == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}
} // namespace

// ---------------------------------------------------------------- column headers

int ColumnHeader::Index() const { return m_view->m_headers.indexOf(this); }

QString ColumnHeader::Text() const { return m_view->tree()->headerItem()->text(Index() - 1); }
void ColumnHeader::Text(const QString& v) { m_view->tree()->headerItem()->setText(Index() - 1, v); }
double ColumnHeader::Width() const { return PixelsToTwips(m_view->tree()->columnWidth(Index() - 1)); }

void ColumnHeader::Width(double twips)
{
    if (twips < 0)
        vb::Raise(380, QStringLiteral("Width"), QStringLiteral("Invalid property value"));
    m_view->tree()->setColumnWidth(Index() - 1, TwipsToPixels(twips));
}

void ColumnHeader::Alignment(int v)
{
    // Left is 0, right 1 and center 2, so center is the upper end of the range.
    if (v < lvwColumnLeft || v > lvwColumnCenter)
        vb::Raise(380, QStringLiteral("Alignment"), QStringLiteral("Invalid property value"));
    m_alignment = v;
    m_view->applyHeaders();
}

// The index, alignment and key are checked before anything is changed, so a refused call leaves
// the columns as they were.
ColumnHeader* ColumnHeaders::Add(int index, const QString& key, const QString& text, double width, int alignment)
{
    const int at = m_view.m_headers.placeForAdd(index);
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter)
        vb::Raise(380, QStringLiteral("ColumnHeaders.Add"), QStringLiteral("Invalid property value"));
    m_view.m_headers.checkKeyFree(key);
    // Widths and texts live in the widget: keep them while the columns shift.
    QStringList texts;
    std::vector<int> widths;
    // This must run before the insert below, while Count() still gives the old number of columns.
    for (int i = 0; i < Count(); ++i) {
        texts << m_view.tree()->headerItem()->text(i);
        widths.push_back(m_view.tree()->columnWidth(i));
    }
    auto h = std::make_unique<ColumnHeader>();
    h->m_view = &m_view;
    h->m_key = key;
    h->m_alignment = alignment;
    ColumnHeader* raw = m_view.m_headers.insert(at, std::move(h));
    texts.insert(at, text);
    // A width of 0 is kept as it is; a negative one takes the default. The list is now in step
    // with texts, with one entry for each column.
    widths.insert(widths.begin() + at, TwipsToPixels(width < 0 ? kDefaultColumnWidth : width));
    // Sub-items move with their columns when a column is put in before them.
    if (at < Count() - 1)
        for (const auto& item : m_view.m_items) {
            // Runs from the right so that no text is overwritten before it has moved. With three
            // columns and a new one at 1, Count() is 4: column 3 takes the text of 2, column 2
            // that of 1, and column 1 is emptied.
            for (int c = Count() - 1; c > at; --c)
                item->m_item->setText(c, item->m_item->text(c - 1));
            item->m_item->setText(at, QString());
        }
    m_view.tree()->setColumnCount(Count());
    m_view.tree()->setHeaderLabels(texts);
    // Widths are set again for the whole row of columns, since those after the new one now belong
    // to a different position.
    for (int i = 0; i < Count(); ++i)
        m_view.tree()->setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    m_view.applyHeaders();
    return raw;
}

int ColumnHeaders::Count() const { return m_view.m_headers.Count(); }
ColumnHeader* ColumnHeaders::Item(int index) const { return m_view.m_headers.Item(index); }
ColumnHeader* ColumnHeaders::Item(const QString& key) const { return m_view.m_headers.Item(key); }

void ColumnHeaders::Clear()
{
    m_view.m_headers.clear();
    // The tree keeps one unnamed column so that item texts still have a place to show. Count() is
    // then 0, and the first Add takes over that column.
    m_view.tree()->setColumnCount(1);
    m_view.tree()->setHeaderLabels({QString()});
}

// ---------------------------------------------------------------- list items

QString ListItem::Text() const { return m_item->text(0); }
void ListItem::Text(const QString& v)
{
    m_item->setText(0, v);
    // Column 0 is the item's text, so a new text can change the order just when SortKey is 0.
    // Index() may differ after this call.
    if (m_view->m_sorted && m_view->m_sortKey == 0)
        m_view->sortNow();
}

// Sub-items start at 1 because column 0 is Text. With three headers 1 and 2 pass while 0 and 3
// raise 380; with one header or none, no index passes.
void ListItem::checkSubItem(int i) const
{
    if (i < 1 || i >= std::max(1, m_view->ColumnHeaders().Count()))
        vb::Raise(380, QStringLiteral("SubItems"), QStringLiteral("Invalid property value"));
}

QString ListItem::SubItems(int i) const
{
    checkSubItem(i);
    return m_item->text(i);
}

void ListItem::SubItems(int i, const QString& v)
{
    checkSubItem(i);
    m_item->setText(i, v);
    // The setters for the look walk the columns the row holds at that time; this gives the look to
    // a column that is filled later.
    applyLook(i);
    if (m_view->m_sorted && m_view->m_sortKey == i)
        m_view->sortNow();
}

bool ListItem::Checked() const { return m_item->checkState(0) == Qt::Checked; }
void ListItem::Checked(bool v) { m_item->setCheckState(0, v ? Qt::Checked : Qt::Unchecked); }
bool ListItem::Selected() const { return m_item->isSelected(); }
void ListItem::Selected(bool v) { m_item->setSelected(v); }
// The place in the widget, so it changes when rows are sorted, added or removed.
int ListItem::Index() const { return m_view->tree()->indexOfTopLevelItem(m_item) + 1; }
void ListItem::SmallIcon(const QString& key, const QIcon& picture)
{
    m_smallIcon = key;
    m_item->setIcon(0, picture);
}

// Ghosted comes before ForeColor, but m_foreColor is kept, so the colour returns when Ghosted is
// switched off. The value -1 stands for no colour of its own: the role is cleared and the view's
// normal text colour applies.
void ListItem::applyLook(int column) const
{
    QFont f = m_item->font(column);
    f.setBold(m_bold);
    m_item->setFont(column, f);
    if (m_ghosted)
        m_item->setForeground(column, ToQColor(vbGrayText));
    else if (m_foreColor != -1)
        m_item->setForeground(column, ToQColor(m_foreColor));
    else
        m_item->setData(column, Qt::ForegroundRole, QVariant());
}

void ListItem::Bold(bool v)
{
    m_bold = v;
    for (int c = 0; c < m_item->columnCount(); ++c) applyLook(c);
}

void ListItem::ForeColor(long colour)
{
    m_foreColor = colour;
    for (int c = 0; c < m_item->columnCount(); ++c) applyLook(c);
}

void ListItem::Ghosted(bool v)
{
    m_ghosted = v;
    for (int c = 0; c < m_item->columnCount(); ++c) applyLook(c);
}

// The index and key are checked before the row is made, so an error leaves no row behind without a
// wrapper.
ListItem* ListItems::Add(int index, const QString& key, const QString& text)
{
    // The place is in the order shown; the collection keeps the order added.
    const int at = m_view.m_items.placeForAdd(index);
    m_view.m_items.checkKeyFree(key);
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
    // A row shows a tick box once it has a check state, so without Checkboxes none is set here.
    if (m_view.m_checkboxes)
        item->setCheckState(0, Qt::Unchecked);
    // The new row takes the alignment of the existing columns; later changes reach it through
    // applyHeaders.
    for (int c = 0; c < m_view.ColumnHeaders().Count(); ++c)
        item->setTextAlignment(c, qtAlignment(m_view.m_headers[static_cast<std::size_t>(c)]->m_alignment));
    m_view.tree()->insertTopLevelItem(at, item);
    auto li = std::make_unique<ListItem>();
    li->m_view = &m_view;
    li->m_item = item;
    li->m_key = key;
    // Appended whatever the index was, as row order is the tree's matter.
    ListItem* raw = m_view.m_items.insert(Count(), std::move(li));
    m_view.m_byItem[item] = raw;
    // With sorting on, the row moves to its sorted place and the index asked for no longer counts.
    if (m_view.m_sorted)
        m_view.sortNow();
    return raw;
}

int ListItems::Count() const { return m_view.m_items.Count(); }

// Goes by the shown order: the row is found in the tree and then led back to its wrapper. The
// check comes first, so the row exists when it is looked up.
ListItem* ListItems::Item(int index) const
{
    m_view.m_items.checkIndex(index);
    return m_view.itemOf(m_view.tree()->topLevelItem(index - 1));
}

ListItem* ListItems::Item(const QString& key) const { return m_view.m_items.Item(key); }

void ListItems::Remove(int index)
{
    ListItem* li = Item(index);
    // The row pointer is read from the wrapper before the wrapper is erased. References to the row
    // are dropped before it is deleted, and the delete also takes it out of the tree.
    QTreeWidgetItem* item = li->m_item;
    if (m_view.m_dropHighlight == item) m_view.m_dropHighlight = nullptr;
    m_view.m_byItem.erase(item);
    m_view.m_items.erase(li);
    delete item;
}

// The key is turned into the shown index, which is what Remove(int) expects.
void ListItems::Remove(const QString& key) { Remove(Item(key)->Index()); }

void ListItems::Clear()
{
    // The highlight and the map hold plain pointers to rows, and tree()->clear() deletes those
    // rows, so they are let go first.
    m_view.m_dropHighlight = nullptr;
    m_view.m_byItem.clear();
    m_view.m_items.clear();
    m_view.tree()->clear();
}

// ---------------------------------------------------------------- the view

ListView::ListView()
{
    auto* t = new QTreeWidget;
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    // The widget's own sorting stays off, as sortNow sets the order and Add relies on the place it
    // inserts at.
    t->setSortingEnabled(false);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->header()->setSectionsClickable(true);
    // Without this the last column would be stretched to the edge and its Width would not be the
    // one set.
    t->header()->setStretchLastSection(false);
    setWidget(t);
    // Needs the widget to be in place, since tree() reads it.
    ColumnHeaders().Clear();
    // A click on an entry (its tick box too): ItemClick, then Click, each
    // once the entry's tick and selection have changed.
    QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
        if (ItemClick)
            if (ListItem* li = itemOf(item))
                ItemClick(li);
        Control::Raise(Click);
    });
    QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this](int section) {
        // With no headers the tree still has its one unnamed column, and a click on it has no
        // ColumnHeader to report.
        if (ColumnClick && section >= 0 && section < m_headers.Count())
            ColumnClick(m_headers[static_cast<std::size_t>(section)]);
    });
}

ListView::~ListView()
{
    m_byItem.clear();
}

QTreeWidget* ListView::tree() const { return static_cast<QTreeWidget*>(widget()); }

// Gives nullptr for a null row or one that is not in the map.
ListItem* ListView::itemOf(QTreeWidgetItem* item) const
{
    auto it = m_byItem.find(item);
    return it == m_byItem.end() ? nullptr : it->second;
}

// Sets the header cells and the existing rows alike; called after a column is added or its
// alignment changes.
void ListView::applyHeaders()
{
    for (std::size_t c = 0; c < static_cast<std::size_t>(m_headers.Count()); ++c) {
        const Qt::Alignment a = qtAlignment(m_headers[c]->m_alignment);
        tree()->headerItem()->setTextAlignment(int(c), a);
        for (const auto& item : m_items)
            item->m_item->setTextAlignment(int(c), a);
    }
}

ListItem* ListView::SelectedItem() const
{
    QTreeWidgetItem* cur = tree()->currentItem();
    // The current row can be unselected, for instance after a Ctrl click, and then does not count
    // as the selected item.
    return cur && cur->isSelected() ? itemOf(cur) : nullptr;
}

void ListView::SelectedItem(ListItem* item)
{
    // An item of another list view is refused, as its row is not in this tree.
    if (!item || item->m_view != this)
        vb::Raise(380, QStringLiteral("SelectedItem"), QStringLiteral("Invalid property value"));
    tree()->setCurrentItem(item->m_item);
    item->m_item->setSelected(true);
}

void ListView::Checkboxes(bool v)
{
    m_checkboxes = v;
    for (const auto& i : m_items) {
        if (v)
            i->m_item->setCheckState(0, Qt::Unchecked);
        else
            i->m_item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void ListView::FullRowSelect(bool v)
{
    m_fullRowSelect = v;
    tree()->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

bool ListView::MultiSelect() const { return tree()->selectionMode() == QAbstractItemView::ExtendedSelection; }
void ListView::MultiSelect(bool v)
{
    tree()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::Sorted(bool v)
{
    m_sorted = v;
    if (v)
        sortNow();
}

void ListView::SortKey(int v)
{
    // There is no upper limit: a column that does not exist has empty texts, which compare equal,
    // so the rows keep their order.
    if (v < 0)
        vb::Raise(380, QStringLiteral("SortKey"), QStringLiteral("Invalid property value"));
    m_sortKey = v;
    if (m_sorted)
        sortNow();
}

void ListView::SortOrder(int v)
{
    if (v != lvwAscending && v != lvwDescending)
        vb::Raise(380, QStringLiteral("SortOrder"), QStringLiteral("Invalid property value"));
    m_sortOrder = v;
    if (m_sorted)
        sortNow();
}

ListItem* ListView::DropHighlight() const { return m_dropHighlight ? itemOf(m_dropHighlight) : nullptr; }

void ListView::DropHighlight(ListItem* item)
{
    if (item && item->m_view != this)
        vb::Raise(380, QStringLiteral("DropHighlight"), QStringLiteral("Invalid property value"));
    QTreeWidgetItem* next = item ? item->m_item : nullptr;
    if (next == m_dropHighlight) return;
    const int columns = std::max(1, m_headers.Count());
    // The old mark is taken off before the new one is set, so at most one row is marked. Passing
    // nullptr just clears it.
    if (m_dropHighlight)
        for (int c = 0; c < columns; ++c) m_dropHighlight->setBackground(c, QBrush());
    m_dropHighlight = next;
    if (next) {
        QColor colour = tree()->palette().color(QPalette::Highlight);
        // Alpha 90 of 255 lets the row's background show through, which sets the mark apart from a
        // real selection.
        colour.setAlpha(90);
        for (int c = 0; c < columns; ++c) next->setBackground(c, QBrush(colour));
    }
}

// Puts the widget's rows in order of the sort column; equal texts keep their order.
void ListView::sortNow()
{
    QTreeWidget* t = tree();
    QTreeWidgetItem* current = t->currentItem();
    std::vector<std::pair<QTreeWidgetItem*, bool>> rows;
    // Taking a row out loses its selection, so the state is noted first. The rows are not deleted:
    // until they are added back, this list alone holds them.
    while (t->topLevelItemCount() > 0) {
        QTreeWidgetItem* it = t->topLevelItem(0);
        rows.emplace_back(it, it->isSelected());
        t->takeTopLevelItem(0);
    }
    const int col = m_sortKey;
    const bool descending = m_sortOrder == lvwDescending;
    std::stable_sort(rows.begin(), rows.end(), [col, descending](const auto& a, const auto& b) {
        const int cmp = QString::compare(a.first->text(col), b.first->text(col), Qt::CaseInsensitive);
        // Descending swaps the test and does not reverse the result, so equal texts keep their
        // order both ways. From "b", "A", "a" ascending gives "A", "a", "b" and descending gives
        // "b", "A", "a".
        return descending ? cmp > 0 : cmp < 0;
    });
    for (const auto& r : rows)
        t->addTopLevelItem(r.first);
    // NoUpdate moves the focus without touching the selection, which is put back row by row below.
    if (current)
        t->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (const auto& r : rows)
        r.first->setSelected(r.second);
}

// Takes over handlers and settings, not columns or items. The sort fields are set directly and
// Sorted comes last, so there is at most one sort, with both values in place.
void ListView::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    if (auto* v = dynamic_cast<const ListView*>(&src)) {
        ItemClick = v->ItemClick;
        ColumnClick = v->ColumnClick;
        Checkboxes(v->m_checkboxes);
        FullRowSelect(v->m_fullRowSelect);
        m_sortKey = v->m_sortKey;
        m_sortOrder = v->m_sortOrder;
        Sorted(v->m_sorted);
    }
}

} // namespace forms
