/*
 * Holds livestock in mCol under a main identification, with dictionaries beside it that lead from
 * key to formatted ear tag, from tag to key and from electronic identification to key. Look-ups
 * try the key as given, then its formatted form, then the tag dictionaries. Several
 * identifications may share one tag and so reach the same animal. Whoever changes mCol has to call
 * collectionChanged() first, as Add, Remove, Clear and Create do, and keep the dictionaries in
 * step.
 */
#include "libs/animals/model/CAnimals.h"

#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Strings.h"

#include <cmath>

XAVORA_REGISTER_CLASS(UlvAnimals, CAnimals, CAnimals)

namespace {

// An ear tag in the form animals are indexed by: no leading "UK", no spaces,
// "/", "\" or "-".
QString formatTag(const QString& tag)
{
    // As PublicFunctions::FormatEartag formats it, without its lists.
    QStringView rest(tag);
    // Only a leading capital "UK" is dropped: "UK 12-345" gives "12345", while "uk12345" stays as
    // it is.
    const bool uk = rest.startsWith(u"UK");
    if (uk) rest = rest.mid(2);
    const auto separator = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('-');
    };
    qsizetype first = 0;
    while (first < rest.size() && !separator(rest[first])) ++first;
    // With nothing to drop, the caller's own shared string goes back uncopied; Item() uses that
    // sharing to skip a repeated look-up.
    if (first == rest.size()) return uk ? rest.toString() : tag;
    QString out;
    out.reserve(rest.size());
    for (const QChar c : rest)
        if (!separator(c)) out.append(c);
    return out;
}

// A few digits alone (most tags' numbers) read as a number without the
// general reading.
bool plainDigits(const QString& text)
{
    // False here means undecided, not "no number": readsAsNumber passes empty, longer or other
    // text on to vb::IsNumeric.
    if (text.isEmpty() || text.size() > 15) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool readsAsNumber(const QString& text) { return plainDigits(text) || vb::IsNumeric(vb::Variant(text)); }

// The constructor's query spells this prefix out again, so the two have to change together.
const QString kInvalid = QStringLiteral("INVALID");

} // namespace

// Placeholder numbering carries on above the highest one stored. With INVALID3 and INVALID12 in
// Livestock the next is INVALID13; a bare INVALID is skipped, and with no usable number the count
// starts at 1.
CAnimals::CAnimals()
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll) return;
    const jet::ResultSet rs = ulvanimals::g->DBDll->Query(
        QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSEarTag LIKE 'INVALID*'"));
    bool any = false;
    double highest = 0;
    for (const auto& row : rs.rows) {
        if (row.empty() || row[0].IsNull()) continue;
        const QString rest = row[0].ToString().mid(kInvalid.size());
        double number = 0;
        if (rest.isEmpty() || !vb::TryParseNumber(rest, number)) continue;
        number = std::floor(number);
        if (!any || number > highest) highest = number;
        any = true;
    }
    m_InvalidNo = any ? static_cast<std::int32_t>(highest) + 1 : 1;
}

// Each call uses up a number, whether or not the caller stores the result.
QString CAnimals::GetNextInvalidNumber() { return kInvalid + QString::number(m_InvalidNo++); }

// Made on first use and then shared by later callers; this animal is not entered in mCol.
std::shared_ptr<CLivestock> CAnimals::Livestock()
{
    if (!m_Livestock) m_Livestock = std::make_shared<CLivestock>();
    return m_Livestock;
}

// v is rewritten to the form last tried, so after true it is a key mCol holds. Callers that still
// need the original text pass a copy.
bool CAnimals::ExistsByKey(QString& v) const
{
    if (mCol.Contains(v)) return true;
    v = formatTag(v);
    return mCol.Contains(v);
}

bool CAnimals::ExistsByTag(QString& v) const
{
    // The first pass takes v as given, the second as a formatted tag. A dictionary entry alone is
    // not enough: the key it leads to must also be in mCol.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) v = formatTag(v);
        if (dicKeyToTag.contains(v)) {
            const QString t = dicKeyToTag.value(v);
            if (mCol.Contains(dicTagToKey.value(t, t))) return true;
        } else if (dicTagToKey.contains(v)) {
            if (mCol.Contains(dicTagToKey.value(v))) return true;
        }
    }
    return false;
}

// Expects v as a successful ExistsByTag left it. If "B" was entered as a second identification for
// tag "123" of animal "A", "B" leads to "123" and from there to "A".
QString CAnimals::KeyOfTagIndex(const QString& v) const
{
    if (dicKeyToTag.contains(v) && dicTagToKey.contains(dicKeyToTag.value(v)))
        return dicTagToKey.value(dicKeyToTag.value(v));
    if (dicTagToKey.contains(v)) return dicTagToKey.value(v);
    return dicKeyToTag.value(v);
}

std::shared_ptr<CLivestock> CAnimals::Item(const QString& Index)
{
    try {
        // By key, as given or as a formatted ear tag (ExistsByKey), found once.
        if (const vb::Variant* byKey = mCol.Find(Index)) return byKey->As<CLivestock>();
        QString v = formatTag(Index);
        if (!v.isSharedWith(Index))
            if (const vb::Variant* byKey = mCol.Find(v)) return byKey->As<CLivestock>();
        // Starts again from the raw index, because dicKeyToTag holds identifications as they were
        // given, separators included.
        v = Index;
        if (ExistsByTag(v)) return mCol.Item(KeyOfTagIndex(v)).As<CLivestock>();
    } catch (const vb::Error&) {
    }
    return nullptr;
}

bool CAnimals::Exists(const QString& Index)
{
    QString byKey = Index;
    if (ExistsByKey(byKey)) return true;
    QString byTag = Index;
    return ExistsByTag(byTag);
}

std::int32_t CAnimals::count() const { return static_cast<std::int32_t>(mCol.Count()); }

void CAnimals::Add(const std::shared_ptr<CLivestock>& newItem, QString& key,
                   const vb::Variant& Before, const vb::Variant& After, const QString& EarTag)
{
    const QString t = EarTag.isEmpty() ? QString() : formatTag(EarTag);
    bool found = Exists(key);
    // A known tag wins over a new key: key is changed to the one in use, and the caller sees that
    // change.
    if (!found && dicTagToKey.contains(t)) {
        key = dicTagToKey.value(t);
        found = Exists(key);
    }
    // The old animal has to go first, since a collection takes a key only once. A numeric Before
    // or After therefore counts positions without it.
    if (found) Remove(key);
    collectionChanged();
    mCol.Add(vb::Variant(newItem), key, Before, After);
    // The key is entered even without a tag, but an empty tag is kept out of dicTagToKey, so
    // untagged animals are not taken for one another.
    dicKeyToTag.insert(key, t);
    if (!t.isEmpty()) dicTagToKey.insert(t, key);
    if (newItem && !newItem->EID.isEmpty()) dicEIDToKey.insert(newItem->EID, key);
}

// Walks the whole dictionary because Create may have entered several identifications for one tag.
void CAnimals::RemoveTagEntries(const QString& t)
{
    for (auto it = dicKeyToTag.begin(); it != dicKeyToTag.end();) {
        if (it.value() == t)
            it = dicKeyToTag.erase(it);
        else
            ++it;
    }
}

void CAnimals::Remove(const QString& Index)
{
    QString v = Index;
    if (ExistsByKey(v)) {
        const auto animal = mCol.Item(v).As<CLivestock>();
        const QString id = animal ? animal->Identifier : QString();
        if (dicKeyToTag.contains(id)) {
            const QString t = dicKeyToTag.value(id);
            dicTagToKey.remove(t);
            RemoveTagEntries(t);
        }
        collectionChanged();
        mCol.Remove(v);
        return;
    }
    v = Index;
    if (ExistsByTag(v)) {
        const QString t = dicKeyToTag.contains(v) ? dicKeyToTag.value(v) : v;
        // The key must be worked out before the tag's entry is removed, as KeyOfTagIndex reads
        // that entry.
        const QString k = KeyOfTagIndex(v);
        dicTagToKey.remove(t);
        collectionChanged();
        mCol.Remove(k);
        RemoveTagEntries(t);
    }
}

// An animal found by tag goes before one found by electronic identification; the result is empty
// when neither is known.
QString CAnimals::GetMainID(const QString& sEarTag, const QString& sEID,
                            const QString& sExcludePrefix)
{
    if (vb::Trim(sEarTag).isEmpty() && vb::Trim(sEID).isEmpty()) return QString();
    const QString tag = formatTag(sEarTag);
    const QString eid = vb::Trim(sEID);
    const QString byEID = dicEIDToKey.value(eid);
    QString byTag;
    if (dicTagToKey.contains(tag)) {
        byTag = dicTagToKey.value(tag);
    } else if (readsAsNumber(tag)) {
        byTag = dicTagToKey.value(QStringLiteral("UK") + tag);
    } else {
        // Splits a tag such as "IE12345" into "IE" and "12345" and looks up the digits alone. The
        // excluded prefix, INVALID or an empty sExcludePrefix rules this out, leaving just the
        // electronic identification.
        qsizetype firstDigit = 0;
        while (firstDigit < tag.size() && !tag.at(firstDigit).isDigit()) ++firstDigit;
        const QString prefix = tag.left(firstDigit).toUpper();
        const QString rest = tag.mid(firstDigit);
        if (prefix == sExcludePrefix.toUpper() || prefix == kInvalid || sExcludePrefix.isEmpty()
            || !readsAsNumber(rest))
            return byEID;
        byTag = dicTagToKey.value(rest);
    }
    return byTag.isEmpty() ? byEID : byTag;
}

// The placeholder counters are not reset, so numbers given out before are not used again by this
// object.
void CAnimals::Clear()
{
    collectionChanged();
    mCol.Clear();
    dicTagToKey.clear();
    dicKeyToTag.clear();
    dicEIDToKey.clear();
}

void CAnimals::Reserve(std::int32_t n)
{
    if (n <= 0) return;
    dicTagToKey.reserve(n);
    dicKeyToTag.reserve(n);
    dicEIDToKey.reserve(n);
}

// Rebuilds the list only when it is due, in collection order. Callers get their own vector, so
// they may add or remove while looping, but the animals in it are shared.
std::vector<std::shared_ptr<CLivestock>> CAnimals::NewEnum() const
{
    if (m_listedDue) {
        m_listed.clear();
        auto& col = const_cast<vb::Collection&>(mCol);
        m_listed.reserve(static_cast<std::size_t>(col.Count()));
        for (long i = 1; i <= col.Count(); ++i) m_listed.push_back(col.Item(vb::Variant(std::int32_t(i))).As<CLivestock>());
        m_listedDue = false;
    }
    return m_listed;
}

// Returns a new animal or, mainly with blnSetDuplicateToCurrent set, the one already known by
// electronic identification, tag or main identification, in that order. Both reference arguments
// may come back changed. An animal already known is not initialised again, so lngLSID then has no
// effect.
std::shared_ptr<CLivestock> CAnimals::Create(QString& strEarTag, const QString& strEID,
                                             QString& strMainIdentification, std::int32_t lngLSID,
                                             bool blnSetDuplicateToCurrent)
{
    if (strEarTag == QLatin1String("000000000000") || strEarTag.isEmpty()
        || (dicTagToKey.contains(formatTag(strEarTag)) && !blnSetDuplicateToCurrent))
        strEarTag = GetNextInvalidNumber();
    QString eid = vb::Trim(strEID);
    const QString t = formatTag(strEarTag);
    // When one text serves as both tag and identification, the key becomes the formatted tag: "UK
    // 12-3" is stored under "123".
    if (strEarTag == strMainIdentification) strMainIdentification = t;
    if (strMainIdentification.isEmpty() || strMainIdentification == QLatin1String("??????????")
        || (dicKeyToTag.contains(strMainIdentification) && !blnSetDuplicateToCurrent))
        strMainIdentification = QStringLiteral("LS_MAIN_ID_") + QString::number(MainIDNo++);
    // An electronic identification already used by an animal with another tag
    // is not taken over.
    if (dicEIDToKey.contains(eid)) {
        const QString k = dicEIDToKey.value(eid);
        if (!dicKeyToTag.contains(k) || dicKeyToTag.value(k) != t) eid.clear();
    }
    // An identification cleared above is empty, and empty ones are not entered in dicEIDToKey, so
    // it falls through to the tag test.
    if (dicEIDToKey.contains(eid)) {
        const QString k = dicEIDToKey.value(eid);
        if (!dicKeyToTag.contains(strMainIdentification)) dicKeyToTag.insert(strMainIdentification, t);
        if (!dicTagToKey.contains(t)) dicTagToKey.insert(t, strMainIdentification);
        return Item(k);
    }
    if (dicTagToKey.contains(t)) {
        const QString k = dicTagToKey.value(t);
        // Enters the given identification as a further way to the same animal; an entry it already
        // has is left alone.
        if (!dicKeyToTag.contains(strMainIdentification)) dicKeyToTag.insert(strMainIdentification, t);
        if (!eid.isEmpty() && !dicEIDToKey.contains(eid)) dicEIDToKey.insert(eid, strMainIdentification);
        return Item(k);
    }
    if (dicKeyToTag.contains(strMainIdentification)) return Item(strMainIdentification);
    auto animal = std::make_shared<CLivestock>();
    // The animal keeps the tag as written while the dictionaries use the formatted t. Init comes
    // before the inserts because they read Identifier.
    animal->Init(strEarTag, eid, strMainIdentification, lngLSID, false);
    collectionChanged();
    mCol.Add(vb::Variant(animal), animal->Identifier);
    dicKeyToTag.insert(animal->Identifier, t);
    dicTagToKey.insert(t, animal->Identifier);
    if (!eid.isEmpty()) dicEIDToKey.insert(eid, animal->Identifier);
    return animal;
}
