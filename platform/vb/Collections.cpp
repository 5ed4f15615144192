// The scripting runtime's Dictionary and the language's Collection.
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

namespace vb {

struct Dictionary::Impl {
    std::vector<std::pair<Variant, Variant>> items;
    int mode = 0;
};

Dictionary::Dictionary() : d(std::make_unique<Impl>()) {}
Dictionary::~Dictionary() = default;
Dictionary::Dictionary(const Dictionary& o) : Object(), d(std::make_unique<Impl>(*o.d)) {}
Dictionary& Dictionary::operator=(const Dictionary& o) { *d = *o.d; return *this; }
void Dictionary::Add(const Variant& key, const Variant& item) { if (Exists(key)) Raise(457); d->items.emplace_back(key, item); }
bool Dictionary::Exists(const Variant& key) const { return Find(key) != nullptr; }
Variant& Dictionary::Item(const Variant& key)
{
    for (auto& [k, v] : d->items) if (SameKey(k, key, d->mode)) return v;
    d->items.emplace_back(key, Variant());
    return d->items.back().second;
}
const Variant* Dictionary::Find(const Variant& key) const
{
    for (auto& [k, v] : d->items) if (SameKey(k, key, d->mode)) return &v;
    return nullptr;
}
void Dictionary::SetItem(const Variant& key, const Variant& item) { Item(key) = item; }
void Dictionary::Remove(const Variant&) { Raise(32811); }
void Dictionary::RemoveAll() { d->items.clear(); }
long Dictionary::Count() const { return long(d->items.size()); }
std::vector<Variant> Dictionary::Keys() const { std::vector<Variant> r; for (auto& p : d->items) r.push_back(p.first); return r; }
std::vector<Variant> Dictionary::Items() const { std::vector<Variant> r; for (auto& p : d->items) r.push_back(p.second); return r; }
void Dictionary::ChangeKey(const Variant&, const Variant&) { Raise(5); }
void Dictionary::SetCompareMode(int mode) { d->mode = mode; }
int Dictionary::CompareMode() const { return d->mode; }

struct Collection::Impl {
    std::vector<std::pair<QString, Variant>> items;
};

Collection::Collection() : d(std::make_unique<Impl>()) {}
Collection::~Collection() = default;
Collection::Collection(const Collection& o) : Object(), d(std::make_unique<Impl>(*o.d)) {}
Collection& Collection::operator=(const Collection& o) { *d = *o.d; return *this; }
void Collection::Add(const Variant& item, const QString& key, const Variant&, const Variant&) { d->items.emplace_back(key, item); }
Variant& Collection::Item(const Variant& indexOrKey) { long i = CLng(indexOrKey); if (i < 1 || i > Count()) Raise(9); return d->items[i - 1].second; }
bool Collection::Contains(const QString&) const { return false; }
void Collection::Remove(const Variant&) { Raise(5); }
void Collection::Clear() { d->items.clear(); }
long Collection::Count() const { return long(d->items.size()); }

} // namespace vb
