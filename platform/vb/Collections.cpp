// The scripting runtime's Dictionary and the language's Collection.
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QHash>
#include <list>
#include <unordered_map>

namespace vb {

// Dictionary -----------------------------------------------------------------------
// Entries live in a list (insertion order, stable references); a hash table
// finds them by key.

struct Dictionary::Impl {
    struct Entry {
        Variant key;
        Variant item;
    };
    using Iter = std::list<Entry>::iterator;

    struct Hash {
        const Impl* owner;
        std::size_t operator()(const Variant& k) const { return KeyHash(k, owner->mode != 0); }
    };
    struct Eq {
        const Impl* owner;
        bool operator()(const Variant& a, const Variant& b) const { return SameKey(a, b, owner->mode != 0); }
    };

    int mode = vbBinaryCompare;
    std::list<Entry> entries;
    std::unordered_map<Variant, Iter, Hash, Eq> index{16, Hash{this}, Eq{this}};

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
        index.clear();
        index.reserve(o.entries.size());
        for (const Entry& e : o.entries)
            Append(e.key, e.item);
    }

    Iter Append(const Variant& key, const Variant& item)
    {
        entries.push_back(Entry{key, item});
        auto it = std::prev(entries.end());
        index.emplace(key, it);
        return it;
    }

    Iter* Lookup(const Variant& key)
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second;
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
    if (d->Lookup(key))
        Raise(457);
    d->Append(key, item);
}

bool Dictionary::Exists(const Variant& key) const { return d->Lookup(key) != nullptr; }

Variant& Dictionary::Item(const Variant& key)
{
    if (auto* it = d->Lookup(key))
        return (*it)->item;
    return d->Append(key, Variant())->item;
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
    auto it = d->index.find(key);
    if (it == d->index.end())
        Raise(32811);
    d->entries.erase(it->second);
    d->index.erase(it);
}

void Dictionary::RemoveAll()
{
    d->index.clear();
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
    auto it = d->index.find(oldKey);
    if (it == d->index.end())
        Raise(32811);
    if (SameKey(oldKey, newKey, d->mode != 0)) {
        // Same identity (e.g. another spelling in text mode): keep the new form.
        Impl::Iter entry = it->second;
        d->index.erase(it);
        entry->key = newKey;
        d->index.emplace(newKey, entry);
        return;
    }
    if (d->Lookup(newKey))
        Raise(457);
    Impl::Iter entry = it->second;
    d->index.erase(it);
    entry->key = newKey;
    d->index.emplace(newKey, entry);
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
