/*
 * Wraps each QTreeWidgetItem in a Node and keeps three things in step: the widget's tree, which
 * holds the shape and texts, m_nodes, which owns the Nodes in the order they were added, and
 * m_byItem, which leads from an item back to its Node. Node answers questions about its relatives
 * by asking the widget and translating the item with nodeOf(). Adding, removing and clearing must
 * therefore update all three.
 */
#include "platform/forms/TreeView.h"

#include "platform/forms/Colors.h"
#include "platform/vb/Error.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace forms {

QString Node::Text() const { return m_item->text(0); }
void Node::Text(const QString& v) { m_item->setText(0, v); }
bool Node::Expanded() const { return m_item->isExpanded(); }
void Node::Expanded(bool v) { m_item->setExpanded(v); }
bool Node::Checked() const { return m_item->checkState(0) == Qt::Checked; }
void Node::Checked(bool v) { m_item->setCheckState(0, v ? Qt::Checked : Qt::Unchecked); }
bool Node::Selected() const { return m_tree->SelectedItem() == this; }
// A root's parent item is null, which is never in the map, so nodeOf() returns nullptr.
Node* Node::Parent() const { return m_tree->nodeOf(m_item->parent()); }
int Node::Children() const { return m_item->childCount(); }
Node* Node::Child() const { return m_item->childCount() ? m_tree->nodeOf(m_item->child(0)) : nullptr; }

// Roots have no parent item to ask, so their siblings are looked up on the tree widget.
Node* Node::Next() const
{
    QTreeWidgetItem* p = m_item->parent();
    if (p) {
        const int i = p->indexOfChild(m_item);
        return i + 1 < p->childCount() ? m_tree->nodeOf(p->child(i + 1)) : nullptr;
    }
    QTreeWidget* t = m_tree->tree();
    const int i = t->indexOfTopLevelItem(m_item);
    return i + 1 < t->topLevelItemCount() ? m_tree->nodeOf(t->topLevelItem(i + 1)) : nullptr;
}

// The place in the collection, which follows the order of adding and not the position on screen.
int Node::Index() const { return m_tree->m_nodes.indexOf(this); }
void Node::Image(const QString& key, const QIcon& picture)
{
    m_image = key;
    m_item->setIcon(0, picture);
}

void Node::ForeColor(long colour)
{
    m_foreColor = colour;
    m_item->setForeground(0, ToQColor(colour));
}

// Finds a parent and a place for the new item, inserts it in the widget, then registers its Node.
// Arguments are checked first, so an error leaves no stray item behind.
Node* Nodes::Add(Node* relative, int relationship, const QString& key, const QString& text)
{
    if (relationship < tvwFirst || relationship > tvwChild)
        vb::Raise(5, QStringLiteral("Nodes.Add"), QStringLiteral("Invalid procedure call or argument"));
    if (relative && relative->m_tree != &m_tree)
        m_tree.m_nodes.raiseNotFound();
    m_tree.m_nodes.checkKeyFree(key);
    auto* item = new QTreeWidgetItem(QStringList{text});
    // An item shows a check box only once it has a check state, so a new one needs it set.
    if (m_tree.m_checkboxes)
        item->setCheckState(0, Qt::Unchecked);
    QTreeWidget* t = m_tree.tree();
    // Where the new item goes: a parent (nullptr = the roots) and a place among its children.
    QTreeWidgetItem* parent = nullptr;
    int at = -1;
    if (!relative) {
        // Without a relative the item becomes a root: at the top for tvwFirst, at the end for any
        // other relationship.
        at = relationship == tvwFirst ? 0 : t->topLevelItemCount();
    } else if (relationship == tvwChild) {
        parent = relative->m_item;
        at = parent->childCount();
    } else {
        parent = relative->m_item->parent();
        const int count = parent ? parent->childCount() : t->topLevelItemCount();
        const int pos = parent ? parent->indexOfChild(relative->m_item) : t->indexOfTopLevelItem(relative->m_item);
        // Say the relative is at position 1 of three siblings: tvwFirst gives 0, tvwLast 3 and
        // tvwNext 2. The remaining case gives 1, which takes the relative's place and pushes it
        // down.
        at = relationship == tvwFirst ? 0 : relationship == tvwLast ? count
           : relationship == tvwNext ? pos + 1 : pos;
    }
    if (parent)
        parent->insertChild(at, item);
    else
        t->insertTopLevelItem(at, item);
    auto node = std::make_unique<Node>();
    node->m_tree = &m_tree;
    node->m_item = item;
    node->m_key = key;
    // Added at the end wherever the item sits in the tree, so the indexes of existing nodes do not
    // change.
    Node* raw = m_tree.m_nodes.insert(Count(), std::move(node));
    m_tree.m_byItem[item] = raw;
    return raw;
}

Node* Nodes::Add(const QString& relativeKey, int relationship, const QString& key, const QString& text)
{
    // An empty relative key makes a new root; any other is looked up by Item().
    return Add(relativeKey.isEmpty() ? nullptr : Item(relativeKey), relationship, key, text);
}

int Nodes::Count() const { return m_tree.m_nodes.Count(); }
Node* Nodes::Item(int index) const { return m_tree.m_nodes.Item(index); }
Node* Nodes::Item(const QString& key) const { return m_tree.m_nodes.Item(key); }

void Nodes::Remove(Node* node)
{
    if (!node || node->m_tree != &m_tree)
        m_tree.m_nodes.raiseNotFound();
    QTreeWidgetItem* item = node->m_item;
    // Must come before the delete, as forget() walks the item's children to find their Nodes.
    m_tree.forget(item);
    delete item;   // takes its children with it
}

void Nodes::Clear()
{
    // The map is emptied first, so nodeOf() cannot return a Node that has been freed.
    m_tree.m_byItem.clear();
    m_tree.m_nodes.clear();
    m_tree.tree()->clear();
}

TreeView::TreeView()
{
    auto* t = new QTreeWidget;
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    setWidget(t);
    QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
        if (NodeClick)
            if (Node* n = nodeOf(item))
                NodeClick(n);
    });
}

TreeView::~TreeView()
{
    m_byItem.clear();
}

QTreeWidget* TreeView::tree() const { return static_cast<QTreeWidget*>(widget()); }

Node* TreeView::nodeOf(QTreeWidgetItem* item) const
{
    auto it = m_byItem.find(item);
    return it == m_byItem.end() ? nullptr : it->second;
}

// Drops the Nodes of an item and of everything below it, children first. The widget's items are
// left alone, so the child count holds still during the loop.
void TreeView::forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    // Looked up before its map entry goes, since the map is the way from item to Node.
    Node* n = nodeOf(item);
    m_byItem.erase(item);
    m_nodes.erase(n);
}

Node* TreeView::SelectedItem() const { return nodeOf(tree()->currentItem()); }

void TreeView::SelectedItem(Node* node)
{
    if (!node || node->m_tree != this)
        vb::Raise(380, QStringLiteral("SelectedItem"), QStringLiteral("Invalid property value"));
    // Opens every ancestor, so the chosen node is not hidden in a closed branch.
    for (QTreeWidgetItem* p = node->m_item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree()->setCurrentItem(node->m_item);
}

void TreeView::Checkboxes(bool v)
{
    m_checkboxes = v;
    for (const auto& n : m_nodes) {
        if (v)
            n->m_item->setCheckState(0, Qt::Unchecked);
        else
            n->m_item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TreeView::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    if (auto* t = dynamic_cast<const TreeView*>(&src)) {
        NodeClick = t->NodeClick;
        // Also sets the flag that Nodes::Add reads, so nodes added to the copy later get their
        // boxes.
        Checkboxes(t->m_checkboxes);
    }
}

} // namespace forms
