/*
 * Puts list controls with indexed items, sorting, item data and selection on top of QComboBox and
 * QListWidget. Qt's signals become Click, Change, ItemCheck and Scroll events. Methods that alter
 * the widget from code set m_inCode around the change to mute those signals, then raise the events
 * they want themselves. Indexes are checked before Qt sees them: most misuse raises 380 or 381,
 * while reading the text of an item out of range gives an empty string.
 */
#include "platform/forms/ComboBox.h"

#include "platform/vb/Error.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace forms {

namespace {
// Callers use these two helpers as guards and carry on as if the value were valid, so they must
// not return: 380 is for a bad value, 381 for a bad index.
[[noreturn]] void invalidValue(const char* prop)
{
    vb::Raise(380, QString::fromLatin1(prop), QStringLiteral("Invalid property value"));
}
[[noreturn]] void invalidIndex(const char* prop)
{
    vb::Raise(381, QString::fromLatin1(prop), QStringLiteral("Invalid property array index"));
}

class VbCombo : public QComboBox {
public:
    std::function<void()> onPopup;
    bool locked = false;
    void showPopup() override
    {
        // A locked combo does not open at all, so DropDown is not raised either.
        if (locked)
            return;
        // Runs before the list opens, so a DropDown handler can still fill it.
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};
} // namespace

// ------------------------------------------------------------------- combo

ComboBox::ComboBox()
{
    auto* c = new VbCombo;
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(8);
    c->onPopup = [this] { Raise(DropDown); };
    setWidget(c);
    QObject::connect(c, &QComboBox::currentIndexChanged, [this](int) {
        if (!m_inCode)
            Raise(Click);
    });
    // The text also changes when an item is picked, so a user's choice in an editable combo can
    // raise Change besides Click. The drop-down list style has no Change.
    QObject::connect(c, &QComboBox::editTextChanged, [this](const QString&) {
        if (!m_inCode && m_style != vbComboDropdownList)
            Raise(Change);
    });
    BackColor(0x80000005);
    ForeColor(0x80000008);
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget()); }

void ComboBox::Style(int v)
{
    if (v < 0 || v > 2)
        invalidValue("Style");
    m_style = v;
    m_inCode = true;
    // Switching the edit part on or off must not lose the selection, so the index is kept and set
    // again, with the signals muted.
    const int idx = combo()->currentIndex();
    combo()->setEditable(v != vbComboDropdownList);
    if (combo()->isEditable())
        combo()->setInsertPolicy(QComboBox::NoInsert);
    combo()->setCurrentIndex(idx);
    m_inCode = false;
    Control::setWidget(combo());   // the edit part is new: it needs the key handling too
}

// Finds the place after all items that sort before or equal to the new one, ignoring case. With
// "Ann" and "bob" in the list, "BOB" gets position 2. The scan stops at the first greater item, so
// it relies on the list being in order.
int ComboBox::sortedPosition(const QString& item) const
{
    int i = 0;
    const int n = combo()->count();
    while (i < n && combo()->itemText(i).compare(item, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

void ComboBox::AddItem(const QString& item, int index)
{
    const int n = combo()->count();
    if (index < -1 || index > n)
        invalidValue("AddItem");
    // An explicit index wins over sorting; -1 means the sorted place, or the end of an unsorted
    // list.
    const int at = index >= 0 ? index : m_sorted ? sortedPosition(item) : n;
    m_inCode = true;
    const QString text = combo()->currentText();
    // Qt selects the first item put into an empty combo, which would also overwrite typed text.
    // Both are noted here and put back after the insertion.
    const bool none = combo()->currentIndex() < 0;
    combo()->insertItem(at, item, QVariant::fromValue<qlonglong>(0));
    // Adding never selects: a list with nothing chosen stays so.
    if (none) {
        combo()->setCurrentIndex(-1);
        if (combo()->isEditable())
            combo()->setEditText(text);
    }
    m_inCode = false;
    m_newIndex = at;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo()->count())
        invalidIndex("RemoveItem");
    m_inCode = true;
    const bool wasCurrent = index == combo()->currentIndex();
    combo()->removeItem(index);
    // Qt would move on to a neighbouring item; here removing the current one leaves nothing
    // selected.
    if (wasCurrent)
        combo()->setCurrentIndex(-1);
    m_inCode = false;
}

void ComboBox::Clear()
{
    m_inCode = true;
    combo()->clear();
    combo()->setCurrentIndex(-1);
    if (combo()->isEditable())
        combo()->setEditText(QString());
    m_inCode = false;
    m_newIndex = -1;
}

QString ComboBox::List(int index) const
{
    // Reading past either end gives an empty string, while writing there raises 381.
    if (index < 0 || index >= combo()->count())
        return {};
    return combo()->itemText(index);
}

void ComboBox::List(int index, const QString& text)
{
    if (index < 0 || index >= combo()->count())
        invalidIndex("List");
    combo()->setItemText(index, text);
}

int ComboBox::ListCount() const { return combo()->count(); }
int ComboBox::ListIndex() const { return combo()->currentIndex(); }

void ComboBox::ListIndex(int v)
{
    if (v < -1 || v >= combo()->count())
        invalidValue("ListIndex");
    const int old = combo()->currentIndex();
    m_inCode = true;
    combo()->setCurrentIndex(v);
    // If nothing was selected before, setCurrentIndex(-1) changes nothing and typed text would
    // stay, so it is cleared explicitly.
    if (v < 0 && combo()->isEditable())
        combo()->setEditText(QString());
    // Cleared before the events are raised, since a handler may change the control again or raise
    // an error that leaves this method.
    m_inCode = false;
    // The combo raises Click on every selection made from code, the list only on a change.
    if (v >= 0 || old != v)
        Raise(Click);
    // Change needs a real move: setting 1 over 1 raises Click alone, setting 2 over 1 raises Click
    // and then Change.
    if (old != v && m_style != vbComboDropdownList)
        Raise(Change);
}

long ComboBox::ItemData(int index) const
{
    if (index < 0 || index >= combo()->count())
        invalidIndex("ItemData");
    // The number is kept as a 64-bit value in the item's user data; AddItem starts it at 0.
    return static_cast<long>(combo()->itemData(index).toLongLong());
}

void ComboBox::ItemData(int index, long v)
{
    if (index < 0 || index >= combo()->count())
        invalidIndex("ItemData");
    combo()->setItemData(index, QVariant::fromValue<qlonglong>(v));
}

void ComboBox::Sorted(bool v)
{
    m_sorted = v;
    if (v) {
        m_inCode = true;
        const QString cur = combo()->currentText();
        const int idx = combo()->currentIndex();
        // Sorting moves whole items, so their ItemData goes with them. Turning Sorted off later
        // leaves the order as it is.
        combo()->model()->sort(0);
        // The selected item has a new row now and is looked up by its text; among items with equal
        // text the first is taken.
        if (idx >= 0)
            combo()->setCurrentIndex(combo()->findText(cur, Qt::MatchFixedString));
        m_inCode = false;
    }
}

QString ComboBox::Text() const { return combo()->currentText(); }

void ComboBox::Text(const QString& v)
{
    // This match ignores case. In the drop-down list style "oslo" therefore selects "Oslo", and a
    // text with no match raises 383.
    const int found = combo()->findText(v, Qt::MatchFixedString);
    if (m_style == vbComboDropdownList) {
        if (found < 0)
            vb::Raise(383, QStringLiteral("Text"), QStringLiteral("'Text' property is read-only"));
        ListIndex(found);
        return;
    }
    if (v == combo()->currentText())
        return;
    m_inCode = true;
    // An editable combo selects an item only on exact spelling: "oslo" beside an item "Oslo"
    // leaves index -1 and the text as given. The index is set first because selecting an item
    // overwrites the edit text.
    combo()->setCurrentIndex(found >= 0 && combo()->itemText(found) == v ? found : -1);
    combo()->setEditText(v);
    m_inCode = false;
    Raise(Change);
}

int ComboBox::SelStart() const
{
    // The drop-down list style has no line edit; the selection properties then read as zero or
    // empty, and setting them does nothing.
    QLineEdit* e = combo()->lineEdit();
    if (!e)
        return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::SelStart(int v)
{
    if (QLineEdit* e = combo()->lineEdit()) {
        // Moving the start drops the selection, so SelStart has to be set before SelLength.
        e->deselect();
        e->setCursorPosition(std::clamp(v, 0, static_cast<int>(e->text().size())));
    }
}

int ComboBox::SelLength() const
{
    QLineEdit* e = combo()->lineEdit();
    return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::SelLength(int v)
{
    // Keeps the present start and changes only the length; Qt cuts it at the end of the text. In
    // "Hamburg", start 3 and length 99 select "burg".
    if (QLineEdit* e = combo()->lineEdit())
        e->setSelection(SelStart(), std::max(0, v));
}

QString ComboBox::SelText() const
{
    QLineEdit* e = combo()->lineEdit();
    return e ? e->selectedText() : QString();
}

void ComboBox::Locked(bool v)
{
    m_locked = v;
    // Two places need the flag: the popup checks this one, while typing is stopped by the line
    // edit's read-only state.
    static_cast<VbCombo*>(combo())->locked = v;
    if (QLineEdit* e = combo()->lineEdit())
        e->setReadOnly(v);
}

void ComboBox::ListWidth(int twips)
{
    m_listWidth = twips;
    combo()->view()->setMinimumWidth(TwipsToPixels(twips));
}

void ComboBox::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const ComboBox&>(src);
    // Style comes before Locked, because it may create the line edit that Locked marks read-only.
    Style(s.m_style);
    m_sorted = s.m_sorted;
    Locked(s.m_locked);
    Change = s.Change;
    DropDown = s.DropDown;
}

vb::Variant ComboBox::Property(const QString& name) const
{
    // Property names are matched without regard to case; those not handled here go to the base
    // class.
    const QString n = name.toLower();
    if (n == u"text") return Text();
    if (n == u"listindex") return ListIndex();
    if (n == u"listcount") return ListCount();
    if (n == u"newindex") return m_newIndex;
    if (n == u"style") return m_style;
    if (n == u"sorted") return m_sorted;
    if (n == u"locked") return m_locked;
    return Control::Property(name);
}

void ComboBox::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"text") Text(vb::CStr(value));
    else if (n == u"listindex") ListIndex(vb::CLng(value));
    else if (n == u"locked") Locked(vb::CBool(value));
    else if (n == u"sorted") Sorted(vb::CBool(value));
    else Control::Property(name, value);
}

// -------------------------------------------------------------------- list

ListBox::ListBox()
{
    auto* l = new QListWidget;
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    setWidget(l);
    QObject::connect(l, &QListWidget::currentRowChanged, [this](int) {
        if (!m_inCode)
            Raise(Click);
    });
    // itemChanged reports other item changes as well as ticks, so it counts only in the check box
    // style and outside changes made by code. ItemCheck is called directly because it needs the
    // row, hence the test for an empty handler.
    QObject::connect(l, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
        if (!m_inCode && m_style == 1 && ItemCheck)
            ItemCheck(list()->row(item));
    });
    // Not muted by m_inCode, so scrolling from code, as TopIndex does, raises Scroll too.
    QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, [this](int) { Raise(Scroll); });
    BackColor(0x80000005);
    ForeColor(0x80000008);
}

QListWidget* ListBox::list() const { return static_cast<QListWidget*>(widget()); }

int ListBox::sortedPosition(const QString& item) const
{
    int i = 0;
    const int n = list()->count();
    while (i < n && list()->item(i)->text().compare(item, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

void ListBox::AddItem(const QString& item, int index)
{
    const int n = list()->count();
    if (index < -1 || index > n)
        invalidValue("AddItem");
    const int at = index >= 0 ? index : m_sorted ? sortedPosition(item) : n;
    m_inCode = true;
    auto* it = new QListWidgetItem(item);
    it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    // The check box is set up before insertion, while the item belongs to no list and cannot emit
    // itemChanged.
    if (m_style == 1) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    list()->insertItem(at, it);
    m_inCode = false;
    m_newIndex = at;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= list()->count())
        invalidIndex("RemoveItem");
    m_inCode = true;
    // takeItem hands ownership to the caller, so the item must be deleted here. Taking the current
    // row can move the current one, which the flag keeps from raising Click.
    delete list()->takeItem(index);
    m_inCode = false;
}

void ListBox::Clear()
{
    m_inCode = true;
    list()->clear();
    m_inCode = false;
    m_newIndex = -1;
}

QString ListBox::List(int index) const
{
    if (index < 0 || index >= list()->count())
        return {};
    return list()->item(index)->text();
}

void ListBox::List(int index, const QString& text)
{
    if (index < 0 || index >= list()->count())
        invalidIndex("List");
    list()->item(index)->setText(text);
}

int ListBox::ListCount() const { return list()->count(); }
int ListBox::ListIndex() const { return list()->currentRow(); }

void ListBox::ListIndex(int v)
{
    if (v < -1 || v >= list()->count())
        invalidValue("ListIndex");
    const int old = list()->currentRow();
    m_inCode = true;
    if (v < 0) {
        list()->setCurrentRow(-1);
        if (m_multiSelect == 0)
            list()->clearSelection();
    } else {
        // With multiple selection only the current row moves and the selected items stay as they
        // are; with single selection the row also becomes the selected one.
        list()->setCurrentRow(v, m_multiSelect == 0 ? QItemSelectionModel::ClearAndSelect
                                                    : QItemSelectionModel::NoUpdate);
    }
    m_inCode = false;
    // Unlike the combo, setting the same index again raises nothing.
    if (old != v)
        Raise(Click);
}

long ListBox::ItemData(int index) const
{
    if (index < 0 || index >= list()->count())
        invalidIndex("ItemData");
    return static_cast<long>(list()->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::ItemData(int index, long v)
{
    if (index < 0 || index >= list()->count())
        invalidIndex("ItemData");
    list()->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(v));
}

void ListBox::Sorted(bool v)
{
    m_sorted = v;
    if (v) {
        m_inCode = true;
        list()->sortItems();
        m_inCode = false;
    }
}

void ListBox::MultiSelect(int v)
{
    if (v < 0 || v > 2)
        invalidValue("MultiSelect");
    m_multiSelect = v;
    list()->setSelectionMode(v == 0   ? QAbstractItemView::SingleSelection
                             : v == 1 ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::ExtendedSelection);
}

bool ListBox::Selected(int index) const
{
    if (index < 0 || index >= list()->count())
        invalidIndex("Selected");
    // In the check box style "selected" means ticked, whatever row is highlighted.
    if (m_style == 1)
        return list()->item(index)->checkState() == Qt::Checked;
    return list()->item(index)->isSelected();
}

void ListBox::Selected(int index, bool v)
{
    if (index < 0 || index >= list()->count())
        invalidIndex("Selected");
    m_inCode = true;
    if (m_style == 1) {
        list()->item(index)->setCheckState(v ? Qt::Checked : Qt::Unchecked);
    } else if (m_multiSelect == 0) {
        // Single selection: selecting a row makes it current and raises Click if it was not
        // current before. Deselecting the current row clears the highlight but leaves ListIndex,
        // and deselecting another row does nothing.
        const int old = list()->currentRow();
        if (v)
            list()->setCurrentRow(index);
        else if (old == index)
            list()->clearSelection();
        m_inCode = false;
        if (v && old != index)
            Raise(Click);
        return;
    } else {
        // With multiple selection, changes from code raise no Click.
        list()->item(index)->setSelected(v);
    }
    m_inCode = false;
}

int ListBox::SelCount() const
{
    int n = 0;
    // Counts through Selected, so it gives ticked items in the check box style and highlighted
    // ones otherwise.
    for (int i = 0; i < list()->count(); ++i)
        if (Selected(i))
            ++n;
    return n;
}

int ListBox::TopIndex() const
{
    // Looks up the item just inside the top left corner of the visible area; an empty list gives
    // 0.
    QListWidgetItem* it = list()->itemAt(2, 2);
    return it ? list()->row(it) : 0;
}

void ListBox::TopIndex(int v)
{
    // An index out of range is ignored here, not raised as an error.
    if (v < 0 || v >= list()->count())
        return;
    list()->scrollToItem(list()->item(v), QAbstractItemView::PositionAtTop);
}

// With no current row this asks for List(-1), which gives an empty string.
QString ListBox::Text() const { return List(list()->currentRow()); }

void ListBox::Style(int v)
{
    // Affects only items added afterwards, because AddItem gives each one its check box; set it
    // before filling the list.
    m_style = v ? 1 : 0;
}

void ListBox::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const ListBox&>(src);
    m_sorted = s.m_sorted;
    m_style = s.m_style;
    // Uses the setter because the list widget's selection mode has to change along with the field.
    MultiSelect(s.m_multiSelect);
    Scroll = s.Scroll;
    ItemCheck = s.ItemCheck;
}

vb::Variant ListBox::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"text") return Text();
    if (n == u"listindex") return ListIndex();
    if (n == u"listcount") return ListCount();
    if (n == u"newindex") return m_newIndex;
    if (n == u"selcount") return SelCount();
    if (n == u"multiselect") return m_multiSelect;
    return Control::Property(name);
}

void ListBox::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"listindex") ListIndex(vb::CLng(value));
    else Control::Property(name, value);
}

} // namespace forms
