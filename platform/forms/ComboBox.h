#pragma once
// Combo box (Style 0 drop-down combo with an editable text, 1 simple combo,
// 2 drop-down list) and list box, with the original's list members:
// AddItem(item, index), RemoveItem, Clear, List(i), ListCount, ListIndex (-1
// none), ItemData(i), NewIndex, Sorted (case ignored), TopIndex.
#include "platform/forms/Control.h"

class QComboBox;
class QListWidget;

namespace forms {

constexpr int vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2;

class ComboBox : public Control {
public:
    ComboBox();
    QString TypeName() const override { return QStringLiteral("ComboBox"); }

    int Style() const { return m_style; }
    void Style(int v);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;          // "" outside the list, as the original
    void List(int index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    // Selects an item (-1: none) and raises Click; outside -1..ListCount-1 raises 380.
    void ListIndex(int v);
    long ItemData(int index) const;         // raises 381 outside the list
    void ItemData(int index, long v);
    int NewIndex() const { return m_newIndex; }
    bool Sorted() const { return m_sorted; }
    void Sorted(bool v);
    // Style 0: the edit text.  Style 2: the selected item; setting it selects
    // the item of that text (case ignored) or raises 383 when there is none.
    QString Text() const;
    void Text(const QString& v);
    int SelStart() const;
    void SelStart(int v);
    int SelLength() const;
    void SelLength(int v);
    QString SelText() const;
    bool Locked() const { return m_locked; }
    void Locked(bool v);
    int TopIndex() const { return 0; }
    int ListWidth() const { return m_listWidth; }
    void ListWidth(int twips);

    std::function<void()> Change;
    std::function<void()> DropDown;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

    QComboBox* combo() const;

protected:
    void copyFrom(const Control& src) override;
    QWidget* focusWidget() const override { return widget(); }

private:
    int sortedPosition(const QString& item) const;
    int m_style = vbComboDropdown;
    bool m_sorted = false;
    bool m_locked = false;
    int m_newIndex = -1;
    int m_listWidth = 0;
    bool m_inCode = false;
};

class ListBox : public Control {
public:
    ListBox();
    QString TypeName() const override { return QStringLiteral("ListBox"); }

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void List(int index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    void ListIndex(int v);
    long ItemData(int index) const;
    void ItemData(int index, long v);
    int NewIndex() const { return m_newIndex; }
    bool Sorted() const { return m_sorted; }
    void Sorted(bool v);
    // 0 none, 1 simple, 2 extended.
    int MultiSelect() const { return m_multiSelect; }
    void MultiSelect(int v);
    bool Selected(int index) const;
    void Selected(int index, bool v);
    int SelCount() const;
    int TopIndex() const;
    void TopIndex(int v);
    QString Text() const;
    // 0 standard, 1 check boxes.
    int Style() const { return m_style; }
    void Style(int v);

    std::function<void()> Scroll;
    std::function<void(int Item)> ItemCheck;

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

    QListWidget* list() const;

protected:
    void copyFrom(const Control& src) override;

private:
    int sortedPosition(const QString& item) const;
    bool m_sorted = false;
    int m_multiSelect = 0;
    int m_newIndex = -1;
    int m_style = 0;
    bool m_inCode = false;
};

} // namespace forms
