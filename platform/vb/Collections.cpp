// The scripting runtime's Dictionary and the language's Collection.
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QHash>
#include <list>
#include <vector>

namespace vb {

// Dictionary -----------------------------------------------------------------------
// Entries live in a list (insertion order, stable references).  An open table
// of slots finds them: each slot holds an entry's hash beside it, so a probe
// compares keys only where the hashes agree, and walks neighbouring slots in
// place of a chain of nodes.

struct Dictionary::Impl {
    struct Entry {
        Variant key;
        Variant item;
    };
    using Iter = std::list<Entry>::iterator;

    struct Slot {
        std::size_t hash = 0;   // 0: empty (a key's hash is never 0)
        Iter entry;
    };

    int mode = vbBinaryCompare;
    std::list<Entry> entries;
    std::vector<Slot> table;    // a power of two of them, or none

    Impl() = default;
    Impl(const Impl& o) : mode(o.mode) { CopyFrom(o); }
    Impl& operator=(const Impl& o)
    {
        if (this != &o) {
            mode = o.mode;
            CopyFrom(o);
        }
        return *this;
    }

    void CopyFrom(const Impl& o)
    {
        entries.clear();
        table.clear();
        Reserve(o.entries.size());
        for (const Entry& e : o.entries)
            Append(e.key, e.item, HashOf(e.key));
    }

    std::size_t HashOf(const Variant& key) const
    {
        std::size_t h = KeyHash(key, mode != 0);
        // Spread every bit into the low ones the table's mask keeps.
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return h ? h : 1;
    }

    std::size_t Mask() const { return table.size() - 1; }

    // Room for n entries at most three quarters full.
    void Reserve(std::size_t n)
    {
        std::size_t size = table.empty() ? 16 : table.size();
        while (n * 4 > size * 3) size *= 2;
        if (size == table.size()) return;
        std::vector<Slot> old(size);
        old.swap(table);
        const std::size_t mask = Mask();
        for (const Slot& s : old) {
            if (!s.hash) continue;
            std::size_t i = s.hash & mask;
            while (table[i].hash) i = (i + 1) & mask;
            table[i] = s;
        }
    }

    // The slot holding key (of hash h), or the empty slot where it would go.
    std::size_t Probe(const Variant& key, std::size_t h) const
    {
        const std::size_t mask = Mask();
        const bool text = mode != 0;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& s = table[i];
            if (!s.hash || (s.hash == h && SameKey(s.entry->key, key, text))) return i;
        }
    }

    Iter Append(const Variant& key, const Variant& item, std::size_t h)
    {
        Reserve(entries.size() + 1);
        entries.push_back(Entry{key, item});
        auto it = std::prev(entries.end());
        std::size_t i = h & Mask();
        while (table[i].hash) i = (i + 1) & Mask();
        table[i] = Slot{h, it};
        return it;
    }

    // The slot of key; npos when it is missing.
    static constexpr std::size_t npos = std::size_t(-1);
    std::size_t Find(const Variant& key, std::size_t h) const
    {
        if (table.empty()) return npos;
        const std::size_t i = Probe(key, h);
        return table[i].hash ? i : npos;
    }

    Iter* Lookup(const Variant& key)
    {
        const std::size_t i = Find(key, HashOf(key));
        return i == npos ? nullptr : &table[i].entry;
    }

    // Empties slot i, moving later table of the run back so that every key
    // stays reachable from its home slot.
    void Vacate(std::size_t i)
    {
        const std::size_t mask = Mask();
        for (std::size_t j = (i + 1) & mask; table[j].hash; j = (j + 1) & mask) {
            const std::size_t home = table[j].hash & mask;
            // Slot j may move to i when its home is not within (i, j].
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!between) {
                table[i] = table[j];
                i = j;
            }
        }
        table[i] = Slot{};
    }
};

Dictionary::Dictionary() : d(std::make_unique<Impl>()) {}
Dictionary::~Dictionary() = default;
Dictionary::Dictionary(const Dictionary& o) : Object(), d(std::make_unique<Impl>(*o.d)) {}
Dictionary& Dictionary::operator=(const Dictionary& o)
{
    *d = *o.d;
    return *this;
}

void Dictionary::Add(const Variant& key, const Variant& item)
{
    const std::size_t h = d->HashOf(key);
    if (d->Find(key, h) != Impl::npos)
        Raise(457);
    d->Append(key, item, h);
}

bool Dictionary::Exists(const Variant& key) const { return d->Lookup(key) != nullptr; }

Variant& Dictionary::Item(const Variant& key)
{
    const std::size_t h = d->HashOf(key);
    const std::size_t i = d->Find(key, h);
    if (i != Impl::npos)
        return d->table[i].entry->item;
    return d->Append(key, Variant(), h)->item;
}

const Variant* Dictionary::Find(const Variant& key) const
{
    if (auto* it = d->Lookup(key))
        return &(*it)->item;
    return nullptr;
}

void Dictionary::SetItem(const Variant& key, const Variant& item) { Item(key) = item; }

void Dictionary::Remove(const Variant& key)
{
    const std::size_t i = d->Find(key, d->HashOf(key));
    if (i == Impl::npos)
        Raise(32811);
    d->entries.erase(d->table[i].entry);
    d->Vacate(i);
}

void Dictionary::RemoveAll()
{
    d->table.clear();
    d->entries.clear();
}

long Dictionary::Count() const { return static_cast<long>(d->entries.size()); }

std::vector<Variant> Dictionary::Keys() const
{
    std::vector<Variant> r;
    r.reserve(d->entries.size());
    for (const auto& e : d->entries)
        r.push_back(e.key);
    return r;
}

std::vector<Variant> Dictionary::Items() const
{
    std::vector<Variant> r;
    r.reserve(d->entries.size());
    for (const auto& e : d->entries)
        r.push_back(e.item);
    return r;
}

void Dictionary::ChangeKey(const Variant& oldKey, const Variant& newKey)
{
    const std::size_t i = d->Find(oldKey, d->HashOf(oldKey));
    if (i == Impl::npos)
        Raise(32811);
    const std::size_t h = d->HashOf(newKey);
    // Same identity (e.g. another spelling in text mode): the new form is kept.
    if (!SameKey(oldKey, newKey, d->mode != 0) && d->Find(newKey, h) != Impl::npos)
        Raise(457);
    Impl::Iter entry = d->table[i].entry;
    d->Vacate(i);
    entry->key = newKey;
    std::size_t j = h & d->Mask();
    while (d->table[j].hash) j = (j + 1) & d->Mask();
    d->table[j] = Impl::Slot{h, entry};
}

void Dictionary::SetCompareMode(int mode)
{
    if (!d->entries.empty() || mode < 0 || mode > 2)
        Raise(5);
    d->mode = mode;
}

int Dictionary::CompareMode() const { return d->mode; }

QString CaseFoldedKey(const QString& key)
{
    const char16_t* text = reinterpret_cast<const char16_t*>(key.constData());
    const qsizetype length = key.size();
    qsizetype first = 0;   // the first letter to fold
    for (; first < length; ++first) {
        const char16_t c = text[first];
        if (c >= 0x80) return key.toCaseFolded();
        if (c >= u'A' && c <= u'Z') break;
    }
    if (first == length) return key;
    QString folded(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < first; ++i) out[i] = text[i];
    for (qsizetype i = first; i < length; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80) return key.toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return folded;
}

// Collection -----------------------------------------------------------------------
// Items in order (1-based for callers); keys case-insensitive through a hash
// of the case-folded key.

struct Collection::Impl {
    struct Entry {
        QString key;   // as given; empty when none
        Variant item;
    };
    std::vector<std::unique_ptr<Entry>> items;
    QHash<QString, Entry*> byKey;

    Impl() = default;
    Impl(const Impl& o) { CopyFrom(o); }
    Impl& operator=(const Impl& o)
    {
        if (this != &o)
            CopyFrom(o);
        return *this;
    }
    void CopyFrom(const Impl& o)
    {
        items.clear();
        byKey.clear();
        for (const auto& e : o.items) {
            items.push_back(std::make_unique<Entry>(*e));
            if (!e->key.isEmpty())
                byKey.insert(CaseFoldedKey(e->key), items.back().get());
        }
    }

    // 0-based position of an index or key; 9 for an index out of range, 5 for
    // a missing key.
    std::size_t Position(const Variant& indexOrKey) const
    {
        if (indexOrKey.IsNull())
            Raise(94);
        if (indexOrKey.IsObject() || indexOrKey.IsArray())
            Raise(13);
        if (indexOrKey.IsString()) {
            const Entry* e = byKey.value(CaseFoldedKey(indexOrKey.StringRef()), nullptr);
            if (!e)
                Raise(5);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].get() == e)
                    return i;
            Raise(5);
        }
        const std::int32_t i = CLng(indexOrKey);
        if (i < 1 || static_cast<std::size_t>(i) > items.size())
            Raise(9);
        return static_cast<std::size_t>(i - 1);
    }
};

Collection::Collection() : d(std::make_unique<Impl>()) {}
Collection::~Collection() = default;
Collection::Collection(const Collection& o) : Object(), d(std::make_unique<Impl>(*o.d)) {}
Collection& Collection::operator=(const Collection& o)
{
    *d = *o.d;
    return *this;
}

void Collection::Add(const Variant& item, const QString& key, const Variant& before, const Variant& after)
{
    if (!before.IsEmpty() && !after.IsEmpty())
        Raise(5);
    const QString folded = CaseFoldedKey(key);
    if (!key.isEmpty() && d->byKey.contains(folded))
        Raise(457);
    std::size_t at = d->items.size();
    if (!before.IsEmpty())
        at = d->Position(before);
    else if (!after.IsEmpty())
        at = d->Position(after) + 1;
    auto entry = std::make_unique<Impl::Entry>(Impl::Entry{key, item});
    Impl::Entry* raw = entry.get();
    d->items.insert(d->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    if (!key.isEmpty())
        d->byKey.insert(folded, raw);
}

Variant& Collection::Item(const Variant& indexOrKey)
{
    if (indexOrKey.IsString()) {
        Impl::Entry* e = d->byKey.value(CaseFoldedKey(indexOrKey.StringRef()), nullptr);
        if (!e)
            Raise(5);
        return e->item;
    }
    return d->items[d->Position(indexOrKey)]->item;
}

bool Collection::Contains(const QString& key) const { return d->byKey.contains(CaseFoldedKey(key)); }

const Variant* Collection::Find(const QString& key) const
{
    const Impl::Entry* e = d->byKey.value(CaseFoldedKey(key), nullptr);
    return e ? &e->item : nullptr;
}

void Collection::Remove(const Variant& indexOrKey)
{
    const std::size_t at = d->Position(indexOrKey);
    const QString& key = d->items[at]->key;
    if (!key.isEmpty())
        d->byKey.remove(CaseFoldedKey(key));
    d->items.erase(d->items.begin() + static_cast<std::ptrdiff_t>(at));
}

void Collection::Clear()
{
    d->byKey.clear();
    d->items.clear();
}

long Collection::Count() const { return static_cast<long>(d->items.size()); }

} // namespace vb
