#pragma once
// The animals an import or the days-on-farm data works on, keyed by each
// animal's main identification.  Outside files name an animal in different
// ways, so beside the keyed animals the collection indexes formatted ear tags,
// alias identifications and electronic identifications, and finds an animal
// by any of them.  It also makes up ear tags ("INVALID" and a number following
// the highest stored in the data set) and main identifications ("LS_MAIN_ID_"
// and a number) for animals that arrive without usable ones.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CLivestock.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CAnimals : public vb::Object, public ulvanimals::HasIdentify {
public:
    // Reads the highest made-up ear tag of the open data set (none open: 1).
    CAnimals();

    QString GetNextInvalidNumber();
    // A spare animal, made on first read and never stored.
    std::shared_ptr<CLivestock> Livestock();
    std::int32_t InvalidNo() const { return m_InvalidNo; }

    // Stores an animal under key; a stored animal with the same ear tag is
    // replaced, and key then names that animal's key.
    void Add(const std::shared_ptr<CLivestock>& newItem, QString& key,
             const vb::Variant& Before = vb::Variant(), const vb::Variant& After = vb::Variant(),
             const QString& EarTag = QString());
    void Remove(const QString& Index);
    // The animal for a key, alias identification or ear tag; nothing when none.
    std::shared_ptr<CLivestock> Item(const QString& Index);
    std::int32_t count() const;
    QString GetMainID(const QString& sEarTag, const QString& sEID,
                      const QString& sExcludePrefix = QString());
    bool Exists(const QString& Index);
    void Clear();
    // Room for n animals in the indexes of tags, keys and electronic
    // identifications (a caller that knows how many it will make).
    void Reserve(std::int32_t n);
    // The animals in the order they were stored.
    std::vector<std::shared_ptr<CLivestock>> NewEnum() const;
    // Makes the animal or returns the stored one it matches; may change the
    // caller's ear tag and main identification.
    std::shared_ptr<CLivestock> Create(QString& strEarTag, const QString& strEID,
                                       QString& strMainIdentification, std::int32_t lngLSID = 0,
                                       bool blnSetDuplicateToCurrent = true);

private:
    bool ExistsByKey(QString& v) const;
    bool ExistsByTag(QString& v) const;
    void RemoveTagEntries(const QString& t);
    // The key an index found by ExistsByTag leads to.
    QString KeyOfTagIndex(const QString& v) const;

    vb::Collection mCol;
    QHash<QString, QString> dicTagToKey;
    QHash<QString, QString> dicKeyToTag;
    QHash<QString, QString> dicEIDToKey;
    std::int32_t m_InvalidNo = 1;
    std::int32_t MainIDNo = 1;
    std::shared_ptr<CLivestock> m_Livestock;
    // The animals in order as last listed, until the collection changes.
    mutable std::vector<std::shared_ptr<CLivestock>> m_listed;
    mutable bool m_listedDue = true;
    void collectionChanged()
    {
        m_listed.clear();
        m_listedDue = true;
    }
};
