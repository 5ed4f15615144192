#pragma once
// List view in report view: ColumnHeaders (widths in twips, alignment) and
// ListItems (1-based in the order shown, keys unique) with sub-items, check
// boxes, selection, sorting by a column, ItemClick and ColumnClick.
#include "platform/forms/Control.h"
#include "platform/forms/KeyedCollection.h"

#include <QIcon>

#include <unordered_map>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

constexpr int lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2;
constexpr int lvwAscending = 0, lvwDescending = 1;

class ListView;

class ColumnHeader {
public:
    QString Key() const { return m_key; }
    QString Text() const;
    void Text(const QString& v);
    double Width() const;           // twips
    void Width(double twips);
    int Alignment() const { return m_alignment; }
    void Alignment(int v);
    int Index() const;              // 1-based
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }

private:
    friend class ListView;
    friend class ColumnHeaders;
    friend class ListItems;
    ListView* m_view = nullptr;
    QString m_key, m_tag;
    int m_alignment = lvwColumnLeft;
};

class ListItem {
public:
    QString Key() const { return m_key; }
    QString Text() const;
    void Text(const QString& v);
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    // SubItems(i): the text in column i + 1 (1 .. column count - 1); 380 outside.
    QString SubItems(int i) const;
    void SubItems(int i, const QString& v);
    bool Checked() const;
    void Checked(bool v);
    bool Selected() const;
    void Selected(bool v);
    int Index() const;              // 1-based place in the order shown
    // The key of the item's small image in the owner's image list; the
    // picture, when given, is shown beside the text.
    QString SmallIcon() const { return m_smallIcon; }
    void SmallIcon(const QString& key, const QIcon& picture = QIcon());
    // The look of the whole row: bold text, the fore colour (a colour value
    // of Colors.h, system colours included), and ghosted (the text greyed).
    bool Bold() const { return m_bold; }
    void Bold(bool v);
    long ForeColor() const { return m_foreColor; }
    void ForeColor(long colour);
    bool Ghosted() const { return m_ghosted; }
    void Ghosted(bool v);

private:
    friend class ListView;
    friend class ListItems;
    friend class ColumnHeaders;
    void checkSubItem(int i) const;
    void applyLook(int column) const;
    ListView* m_view = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    QString m_key, m_tag, m_smallIcon;
    bool m_bold = false, m_ghosted = false;
    long m_foreColor = -1;
};

class ColumnHeaders {
public:
    explicit ColumnHeaders(ListView& view) : m_view(view) {}
    // Add(index (0 = at the end), key, text, width in twips (< 0: default), alignment).
    ColumnHeader* Add(int index = 0, const QString& key = {}, const QString& text = {},
                      double width = -1, int alignment = lvwColumnLeft);
    int Count() const;
    ColumnHeader* Item(int index) const;            // 1-based; 35600 outside
    ColumnHeader* Item(const QString& key) const;   // 35601
    ColumnHeader* operator()(int index) const { return Item(index); }
    void Clear();

private:
    ListView& m_view;
};

class ListItems {
public:
    explicit ListItems(ListView& view) : m_view(view) {}
    // Add(index (0 = at the end), key, text); a key in use raises 35602.
    ListItem* Add(int index = 0, const QString& key = {}, const QString& text = {});
    int Count() const;
    ListItem* Item(int index) const;            // 1-based; 35600 outside
    ListItem* Item(const QString& key) const;   // 35601
    ListItem* operator()(int index) const { return Item(index); }
    ListItem* operator()(const QString& key) const { return Item(key); }
    void Remove(int index);
    void Remove(const QString& key);
    void Clear();

private:
    ListView& m_view;
};

class ListView : public Control {
public:
    ListView();
    ~ListView() override;
    QString TypeName() const override { return QStringLiteral("ListView"); }

    class ColumnHeaders& ColumnHeaders() { return m_headersCollection; }
    class ListItems& ListItems() { return m_itemsCollection; }

    // The focused item (nullptr when none); setting it selects it, no ItemClick.
    ListItem* SelectedItem() const;
    void SelectedItem(ListItem* item);
    bool Checkboxes() const { return m_checkboxes; }
    void Checkboxes(bool v);
    bool FullRowSelect() const { return m_fullRowSelect; }
    void FullRowSelect(bool v);
    bool MultiSelect() const;
    void MultiSelect(bool v);
    // Sorted keeps the items in order of column SortKey (0 = the item's text),
    // text compared without regard to case, SortOrder lvwAscending/lvwDescending.
    bool Sorted() const { return m_sorted; }
    void Sorted(bool v);
    int SortKey() const { return m_sortKey; }
    void SortKey(int v);
    int SortOrder() const { return m_sortOrder; }
    void SortOrder(int v);

    QTreeWidget* tree() const;
    ListItem* itemOf(QTreeWidgetItem* item) const;

    std::function<void(ListItem* Item)> ItemClick;
    std::function<void(ColumnHeader* ColumnHeader)> ColumnClick;

protected:
    void copyFrom(const Control& src) override;

private:
    friend class forms::ColumnHeaders;
    friend class forms::ListItems;
    friend class ColumnHeader;
    friend class ListItem;
    void sortNow();
    void applyHeaders();

    class ColumnHeaders m_headersCollection{*this};
    class ListItems m_itemsCollection{*this};
    KeyedCollection<ColumnHeader> m_headers{QStringLiteral("ColumnHeaders")};
    KeyedCollection<ListItem> m_items{QStringLiteral("ListItems")};   // in the order added
    std::unordered_map<QTreeWidgetItem*, ListItem*> m_byItem;
    bool m_checkboxes = false;
    bool m_fullRowSelect = false;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
};

} // namespace forms
