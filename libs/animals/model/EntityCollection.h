#pragma once
// What the animal model's collections have in common: items kept in the order
// they were added, each under one text key that compares without regard to
// letter case; an index is a position (a number, from 1) or a key (a text).
// Also the day number of a date, on which most of their keys are built.
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <cmath>
#include <memory>
#include <vector>

namespace ulvanimals {

// The date's count of days rounded to the nearest whole number (an exact half
// to the even one), in decimal: 1 January 2010 gives "40179".
QString DayNumber(vb::Date date);
// That count as a number.
long long DayValue(vb::Date date);

// The key as the collections compare it: case folded.  A key of plain ASCII
// (every key the import makes: day numbers, item numbers, ear tags) is
// folded here, A-Z to a-z, and one with nothing to fold is the key itself.
QString FoldedKeyOfAny(const QString& key);
inline QString FoldedKey(const QString& key)
{
    // Most keys (day and item numbers) have nothing to fold: seen here.
    const char16_t* text = reinterpret_cast<const char16_t*>(key.constData());
    for (qsizetype i = 0, length = key.size(); i < length; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80 || (c >= u'A' && c <= u'Z')) return FoldedKeyOfAny(key);
    }
    return key;
}

template <class T> class EntityCollection : public vb::Object, public HasIdentify {
public:
    using ItemPtr = std::shared_ptr<T>;

    // The item at a position or under a key; no object when nothing matches.
    ItemPtr Item(const vb::Variant& Index) const
    {
        const long at = find(Index);
        return at < 0 ? nullptr : m_items[static_cast<std::size_t>(at)].item;
    }
    bool Exists(const vb::Variant& Index) const { return find(Index) >= 0; }
    // Removes the item at a position or under a key; nothing matching raises 5.
    void Remove(const vb::Variant& Index)
    {
        const long at = find(Index);
        if (at < 0) throw vb::Error(5);
        removeAt(static_cast<std::size_t>(at));
    }
    long count() const { return static_cast<long>(m_items.size()); }
    void Clear()
    {
        m_items.clear();
        m_positions.clear();
        m_indexed = false;
    }
    // The items in order.
    std::vector<ItemPtr> NewEnum() const
    {
        std::vector<ItemPtr> out;
        out.reserve(m_items.size());
        for (const auto& e : m_items) out.push_back(e.item);
        return out;
    }
    // Hands each item in order to f, without making a list of them.
    template <class F> void ForEachItem(F&& f) const
    {
        for (const auto& e : m_items) f(*e.item);
    }

protected:
    // Stores newItem under key, replacing an item stored under it; before or
    // after (a key or a position) places it, otherwise it goes at the end.
    // A before or after that matches nothing raises 5.
    void Store(const ItemPtr& newItem, const QString& key, const vb::Variant& Before = {},
               const vb::Variant& After = {})
    {
        const QString folded = FoldedKey(key);
        std::size_t at = m_items.size();
        if (!Before.IsEmpty() || !After.IsEmpty()) {
            const bool before = !Before.IsEmpty();
            const long anchor = find(before ? Before : After);
            if (anchor < 0) throw vb::Error(5);
            const QString anchorKey = m_items[static_cast<std::size_t>(anchor)].folded;
            const long taken = findFolded(folded);
            if (taken >= 0) {
                if (taken == anchor) throw vb::Error(5);
                removeAt(static_cast<std::size_t>(taken));
            }
            at = static_cast<std::size_t>(findFolded(anchorKey)) + (before ? 0 : 1);
        } else if (!m_indexed) {
            const long taken = findFolded(folded);
            if (taken >= 0) removeAt(static_cast<std::size_t>(taken));
            at = m_items.size();
        } else {
            // The key found or its place made in one look-up: a new key's
            // item goes at the end.
            const qsizetype before = m_positions.size();
            long& place = m_positions[folded];
            if (m_positions.size() != before) {
                appendAt(place, newItem, folded);
                return;
            }
            const long taken = place;
            removeAt(static_cast<std::size_t>(taken));
            at = m_items.size();
        }
        insertAt(at, newItem, folded);
    }

    // The item stored under key; if none, make() gives one, stored at the
    // end under key (as Store would).  made tells which.  make() makes the
    // item only, touching no collection.
    template <class Make> ItemPtr FindOrAppend(const QString& key, Make&& make, bool& made)
    {
        const QString folded = FoldedKey(key);
        if (!m_indexed) {
            const long at = findFolded(folded);
            made = at < 0;
            if (!made) return m_items[static_cast<std::size_t>(at)].item;
            ItemPtr item = make();
            insertAt(m_items.size(), item, folded);
            return item;
        }
        // Found, or its place made, in one look-up.
        const qsizetype before = m_positions.size();
        long& place = m_positions[folded];
        made = m_positions.size() != before;
        if (!made) return m_items[static_cast<std::size_t>(place)].item;
        ItemPtr item;
        try {
            item = make();
        } catch (...) {
            m_positions.remove(folded);
            throw;
        }
        appendAt(place, item, folded);
        return item;
    }

    long findKey(const QString& key) const { return findFolded(FoldedKey(key)); }

private:
    // An item under its key as compared (the key as given is not kept).
    struct Entry {
        QString folded;
        ItemPtr item;
    };

    // A collection of a few items (most of an animal's) is searched item by
    // item; a larger one keeps its keys' positions in a hash.
    static constexpr std::size_t kSearchedUpTo = 16;

    long findFolded(const QString& folded) const
    {
        if (!m_indexed) {
            // Keys of a collection mostly differ in their first characters
            // (day numbers): compared from the front, here.
            const qsizetype size = folded.size();
            const QChar* text = folded.constData();
            for (std::size_t i = 0; i < m_items.size(); ++i) {
                const QString& held = m_items[i].folded;
                if (held.size() != size) continue;
                const QChar* other = held.constData();
                qsizetype c = 0;
                while (c < size && other[c] == text[c]) ++c;
                if (c == size) return static_cast<long>(i);
            }
            return -1;
        }
        const auto it = m_positions.constFind(folded);
        return it == m_positions.cend() ? -1 : it.value();
    }
    // Puts an item at the end whose key's place the positions have just
    // made (place, written here); the place goes again should that fail.
    void appendAt(long& place, const ItemPtr& newItem, const QString& folded)
    {
        place = static_cast<long>(m_items.size());
        try {
            m_items.push_back(Entry{folded, newItem});
        } catch (...) {
            m_positions.remove(folded);
            throw;
        }
    }
    void insertAt(std::size_t at, const ItemPtr& newItem, QString folded)
    {
        if (!m_indexed) {
            // Room for a few from the first (an animal's collections mostly
            // hold a few).
            if (m_items.capacity() == 0) m_items.reserve(4);
            if (at == m_items.size()) m_items.push_back(Entry{std::move(folded), newItem});
            else m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(folded), newItem});
            if (m_items.size() > kSearchedUpTo) {
                // Grown past a few: its keys' positions indexed from now on.
                m_indexed = true;
                reindexFrom(0);
            }
            return;
        }
        if (at == m_items.size()) {
            // At the end: only the new item's place to index.
            m_positions.insert(folded, static_cast<long>(at));
            m_items.push_back(Entry{std::move(folded), newItem});
            return;
        }
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(folded), newItem});
        reindexFrom(at);
    }
    long find(const vb::Variant& Index) const
    {
        if (Index.IsString()) return findKey(Index.StringRef());
        if (!Index.IsNumericType()) return -1;
        const double n = Index.ToDouble();
        const long position = static_cast<long>(std::nearbyint(n));
        if (position < 1 || position > count()) return -1;
        return position - 1;
    }
    void removeAt(std::size_t at)
    {
        if (m_indexed) m_positions.remove(m_items[at].folded);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at));
        if (m_indexed) reindexFrom(at);
    }
    void reindexFrom(std::size_t at)
    {
        for (std::size_t i = at; i < m_items.size(); ++i)
            m_positions.insert(m_items[i].folded, static_cast<long>(i));
    }

    std::vector<Entry> m_items;
    QHash<QString, long> m_positions;   // while m_indexed
    bool m_indexed = false;
};

} // namespace ulvanimals
