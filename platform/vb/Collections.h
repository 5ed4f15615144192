#pragma once
// The scripting runtime's Dictionary and the language's Collection.
#include "Object.h"
#include "Strings.h"   // vbBinaryCompare / vbTextCompare
#include "Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace vb {

// Keys are Variants compared with SameKey (5 and "5" differ); insertion order
// is kept.  Add of an existing key raises 457; reading a missing key through
// Item/operator[] inserts it with an Empty item; Remove of a missing key raises 32811.
class Dictionary : public Object {
public:
    Dictionary();
    ~Dictionary() override;
    Dictionary(const Dictionary&);
    Dictionary& operator=(const Dictionary&);

    void Add(const Variant& key, const Variant& item);
    bool Exists(const Variant& key) const;
    Variant& Item(const Variant& key);            // inserts a missing key
    Variant& operator[](const Variant& key) { return Item(key); }
    const Variant* Find(const Variant& key) const; // no insertion; nullptr when missing
    void SetItem(const Variant& key, const Variant& item); // adds or replaces
    void Remove(const Variant& key);
    void RemoveAll();
    long Count() const;
    std::vector<Variant> Keys() const;
    std::vector<Variant> Items() const;
    void ChangeKey(const Variant& oldKey, const Variant& newKey); // the original's Key(old) = new
    // vbBinaryCompare (default) or vbTextCompare; only while the dictionary is empty (else 5).
    void SetCompareMode(int mode);
    int CompareMode() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
using DictionaryPtr = std::shared_ptr<Dictionary>;

// The key as a Collection compares it: case folded.  A key of plain ASCII
// is folded A-Z to a-z without the general folding, and one with nothing to
// fold is the key itself.
QString CaseFoldedKey(const QString& key);

// 1-based; keys are texts compared case-insensitively.  A missing key raises
// 5 (Invalid procedure call or argument) on Item and Remove, an index out of
// range 9 (Subscript out of range); a duplicate key raises 457.
class Collection : public Object {
public:
    Collection();
    ~Collection() override;
    Collection(const Collection&);
    Collection& operator=(const Collection&);

    // before/after: a 1-based index or a key; at most one of them.
    void Add(const Variant& item, const QString& key = {}, const Variant& before = Variant(),
             const Variant& after = Variant());
    Variant& Item(const Variant& indexOrKey);
    Variant& operator[](const Variant& indexOrKey) { return Item(indexOrKey); }
    bool Contains(const QString& key) const;
    // The item under key; nullptr when none (nothing raised).
    const Variant* Find(const QString& key) const;
    void Remove(const Variant& indexOrKey);
    void Clear();
    long Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
using CollectionPtr = std::shared_ptr<Collection>;

} // namespace vb
