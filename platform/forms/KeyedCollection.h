#pragma once
// The keyed, 1-based collection behind the Tabs, Buttons, Panels,
// ColumnHeaders, ListItems and Nodes of the common controls: it owns the
// items in their order, finds them by place or by key (T::Key()), and raises
// the controls' errors with the collection's name as the source:
//   35600 "Index out of bounds"             ("<name>" / "<name>.Add")
//   35601 "Element not found"               ("<name>")
//   35602 "Key is not unique in collection" ("<name>.Add")
// The control keeps its widget in step with the items itself.
#include "platform/vb/Error.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace forms {

template <class T>
class KeyedCollection {
public:
    using Items = std::vector<std::unique_ptr<T>>;

    explicit KeyedCollection(QString name) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }

    // The 0-based place of an item added at index (0 = at the end, 1 .. Count() + 1
    // before the item of that index); 35600 from "<name>.Add" otherwise.
    int placeForAdd(int index) const
    {
        if (index < 0 || index > Count() + 1)
            vb::Raise(35600, m_name + QStringLiteral(".Add"), QStringLiteral("Index out of bounds"));
        return index == 0 ? Count() : index - 1;
    }

    // 35602 from "<name>.Add" when a non-empty key is in use already.
    void checkKeyFree(const QString& key) const
    {
        if (key.isEmpty())
            return;
        for (const auto& item : m_items)
            if (item->Key() == key)
                vb::Raise(35602, m_name + QStringLiteral(".Add"), QStringLiteral("Key is not unique in collection"));
    }

    // 35600 from "<name>" unless 1 <= index <= Count().
    void checkIndex(int index) const
    {
        if (index < 1 || index > Count())
            vb::Raise(35600, m_name, QStringLiteral("Index out of bounds"));
    }

    [[noreturn]] void raiseNotFound() const
    {
        vb::Raise(35601, m_name, QStringLiteral("Element not found"));
    }

    // 1-based.
    T* Item(int index) const
    {
        checkIndex(index);
        return m_items[static_cast<std::size_t>(index - 1)].get();
    }

    T* Item(const QString& key) const
    {
        for (const auto& item : m_items)
            if (item->Key() == key)
                return item.get();
        raiseNotFound();
    }

    // The 1-based index of the item, 0 when it is not in the collection.
    int indexOf(const T* item) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Puts the item at the 0-based place (as placeForAdd gives it).
    T* insert(int place, std::unique_ptr<T> item)
    {
        T* raw = item.get();
        m_items.insert(m_items.begin() + place, std::move(item));
        return raw;
    }

    // Removes the item of the 1-based index (checked as Item(index)).
    void erase(int index)
    {
        checkIndex(index);
        m_items.erase(m_items.begin() + (index - 1));
    }

    // Removes the item if it is in the collection.
    void erase(const T* item)
    {
        if (const int i = indexOf(item))
            m_items.erase(m_items.begin() + (i - 1));
    }

    void clear() { m_items.clear(); }

    // 0-based, unchecked: for the control's own walks over its items.
    T* operator[](std::size_t i) const { return m_items[i].get(); }
    typename Items::const_iterator begin() const { return m_items.begin(); }
    typename Items::const_iterator end() const { return m_items.end(); }

private:
    QString m_name;
    Items m_items;
};

} // namespace forms
