#pragma once
// The ordered list of an import's stock items, keyed by the identifier the
// import file uses (compared without regard to letter case), also found by
// description and, while asked for, by item number.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CDeadstock.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class CDeadstockList : public vb::Object, public ulvanimals::HasIdentify {
public:
    using Entry = std::pair<QString, std::shared_ptr<CDeadstock>>;

    bool AllowMatchOnDSID() const { return m_allowMatchOnDSID; }
    void SetAllowMatchOnDSID(bool v) { m_allowMatchOnDSID = v; }

    // A spare item, never stored in the list.
    std::shared_ptr<CDeadstock> Deadstock();

    // Index: a number is a position from 1, a text a key, a description or
    // (while AllowMatchOnDSID) an item number.  Never fail on a missing item.
    std::shared_ptr<CDeadstock> Item(const vb::Variant& Index) const;
    std::shared_ptr<CDeadstock> operator[](const vb::Variant& Index) const { return Item(Index); }
    bool Exists(const vb::Variant& Index) const;
    void Remove(const vb::Variant& Index);

    // Stores newItem under key, replacing what the key holds; makes no lookup
    // entries.  A key that is not held but found by description or number
    // raises 5 and stores nothing.  Before/After: a key or a position.
    void Add(const std::shared_ptr<CDeadstock>& newItem, const QString& key,
             const vb::Variant& Before = vb::Variant(), const vb::Variant& After = vb::Variant());
    void Clear();
    std::int32_t count() const { return static_cast<std::int32_t>(m_items.size()); }
    // The items in order, for walking the list.
    const std::vector<Entry>& NewEnum() const { return m_items; }
    std::vector<Entry>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_items.end(); }

    // The item now held for the identifier: the one already found for it, or
    // a new one made from the arguments (as CDeadstock::Init takes them).
    std::shared_ptr<CDeadstock> Create(const QString& strDSDesc, const QString& strFileIdentification,
                                       std::int32_t lngDSID = 0, const QString& strDSIDType = QStringLiteral("ZZ"),
                                       std::int32_t lngDSUseUoM = 1, const QString& strDSUseUoMDesc = {},
                                       std::int32_t lngDSPurchUoM = 1, const QString& strDSPurchUoMDesc = {},
                                       const QString& strDSGroupDescription = {}, std::int32_t lngDSGroup = 0,
                                       bool blnBatchNumber = false, bool blnQuantity = false,
                                       bool blnStocked = false, bool blnOverrideNewDSFlags = false);

    // Fills the list with the data set's items usable for the livestock type
    // (its first letter), keyed by fixed code or description.
    void LoadExistingDeadstock(const QString& strLSIDType, bool blnKeyOnDSDesc = false,
                               const QString& strDSFixedInclude = {});

private:
    enum class Found { None, ByKey, ByDescription, ByNumber };
    struct Match {
        Found how = Found::None;
        int position = -1;   // 0-based
    };
    Match find(const vb::Variant& Index) const;
    int positionOfKey(const QString& key) const;
    int positionOf(const vb::Variant& where) const;

    // The key of an item as a case-blind comparison sees it; empty when the
    // text holds a surrogate pair, whose items are searched one by one.
    static QString foldedKey(const QString& key);
    void itemsChanged() { m_foldedKeysDue = true; }

    std::vector<Entry> m_items;
    // The first position of each folded key, worked out again after the
    // items change.
    mutable QHash<QString, int> m_byFoldedKey;
    mutable bool m_foldedKeysDue = true;
    mutable bool m_anyUnfolded = false;
    // The answer for each text asked for (as given), kept as long as the
    // folded keys are.
    mutable QHash<QString, int> m_byText;
    QHash<QString, QString> m_byDescription;       // upper-case description -> key
    QHash<std::int32_t, QString> m_byNumber;       // item number -> key
    bool m_allowMatchOnDSID = false;
    std::shared_ptr<CDeadstock> m_spare;
};
