#pragma once
// Tree view: a Nodes collection (1-based in the order added, keys unique) placed
// by a relative node and a relationship, SelectedItem, check boxes, NodeClick.
#include "platform/forms/Control.h"
#include "platform/forms/KeyedCollection.h"

#include <QIcon>

#include <unordered_map>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

// Relationship argument of Nodes.Add.
constexpr int tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4;

class TreeView;

class Node {
public:
    QString Key() const { return m_key; }
    QString Text() const;
    void Text(const QString& v);
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    bool Expanded() const;
    void Expanded(bool v);
    bool Checked() const;
    void Checked(bool v);
    bool Selected() const;
    int Index() const;            // 1-based place in the Nodes collection
    Node* Parent() const;         // nullptr for a root node
    int Children() const;         // number of child nodes
    Node* Child() const;          // the first child, nullptr when none
    Node* Next() const;           // the next sibling, nullptr when last
    // The key of the node's image in the owner's image list; the picture,
    // when given, is shown beside the text.
    QString Image() const { return m_image; }
    void Image(const QString& key, const QIcon& picture = QIcon());
    // The text's colour (a colour value of Colors.h, system colours included).
    long ForeColor() const { return m_foreColor; }
    void ForeColor(long colour);

private:
    friend class TreeView;
    friend class Nodes;
    TreeView* m_tree = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    QString m_key, m_tag, m_image;
    long m_foreColor = -1;
};

class Nodes {
public:
    explicit Nodes(TreeView& tree) : m_tree(tree) {}
    // Add(relative, relationship, key, text): relative nullptr places a root node
    // (tvwFirst first, otherwise last).  A key in use raises 35602, a relative
    // of another tree 35601, a relationship outside 0..4 raises 5.
    Node* Add(Node* relative = nullptr, int relationship = tvwLast, const QString& key = {},
              const QString& text = {});
    // The relative given by its key.
    Node* Add(const QString& relativeKey, int relationship, const QString& key = {},
              const QString& text = {});
    int Count() const;
    Node* Item(int index) const;            // 1-based; 35600 outside
    Node* Item(const QString& key) const;   // 35601 "Element not found"
    Node* operator()(int index) const { return Item(index); }
    Node* operator()(const QString& key) const { return Item(key); }
    // Removes the node and every node under it.
    void Remove(Node* node);
    void Remove(const QString& key) { Remove(Item(key)); }
    void Clear();

private:
    TreeView& m_tree;
};

class TreeView : public Control {
public:
    TreeView();
    ~TreeView() override;
    QString TypeName() const override { return QStringLiteral("TreeView"); }

    class Nodes& Nodes() { return m_nodesCollection; }
    Node* SelectedItem() const;
    void SelectedItem(Node* node);   // selects from code, raises no NodeClick
    bool Checkboxes() const { return m_checkboxes; }
    void Checkboxes(bool v);

    QTreeWidget* tree() const;
    // The node shown by a widget item (nullptr when none).
    Node* nodeOf(QTreeWidgetItem* item) const;

    // Raised when the user clicks a node.
    std::function<void(Node* node)> NodeClick;

protected:
    void copyFrom(const Control& src) override;

private:
    friend class forms::Nodes;
    friend class Node;
    void forget(QTreeWidgetItem* item);

    class Nodes m_nodesCollection{*this};
    KeyedCollection<Node> m_nodes{QStringLiteral("Nodes")};   // in the order added
    std::unordered_map<QTreeWidgetItem*, Node*> m_byItem;
    bool m_checkboxes = false;
};

} // namespace forms
