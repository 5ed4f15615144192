/*
 * Keeps stock items in an ordered vector and answers lookups through indexes laid over it. Item,
 * Exists, Remove and Add share find, which takes a number as a position and tries a text as key,
 * description and then item number. The description and number maps hold keys, not positions, so
 * their hits are resolved again through positionOfKey. A change to the vector must be followed by
 * itemsChanged, which makes the next key lookup rebuild the folded index.
 */
#include "libs/animals/model/CDeadstockList.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <limits>

namespace {

// A number selects by position (from 1); a text by key.
bool isPosition(const vb::Variant& v) { return v.IsNumericType() && !v.IsString(); }

} // namespace

std::shared_ptr<CDeadstock> CDeadstockList::Deadstock()
{
    if (!m_spare) m_spare = std::make_shared<CDeadstock>();
    return m_spare;
}

QString CDeadstockList::foldedKey(const QString& key)
{
    // Each character folded as QString::compare(..., Qt::CaseInsensitive)
    // folds it, so two keys fold alike exactly when they compare equal.
    // (Plain ASCII folds A-Z to a-z, without the general table.)
    const qsizetype length = key.size();
    QString out(length, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(key.constData());
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            to[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
            continue;
        }
        // Empty here means unfoldable, so callers also test key.isEmpty() to tell it from a key
        // that is itself empty.
        if (QChar::isSurrogate(c)) return {};
        to[i] = static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c)));
    }
    return out;
}

int CDeadstockList::positionOfKey(const QString& key) const
{
    if (m_foldedKeysDue) {
        m_byFoldedKey.clear();
        m_anyUnfolded = false;
        for (size_t i = 0; i < m_items.size(); ++i) {
            // The first of several equal keys keeps the entry, as in the linear search below. One
            // key with a surrogate pair turns the index off for the whole list, since a folded
            // miss would no longer prove absence.
            const QString folded = foldedKey(m_items[i].first);
            if (folded.isEmpty() && !m_items[i].first.isEmpty()) m_anyUnfolded = true;
            else if (!m_byFoldedKey.contains(folded)) m_byFoldedKey.insert(folded, static_cast<int>(i));
        }
        // Remembered positions, and remembered misses (-1), are void once entries have moved.
        m_byText.clear();
        m_foldedKeysDue = false;
    }
    // A text asked for before has the same answer until the items change.
    if (const auto known = m_byText.constFind(key); known != m_byText.constEnd()) return known.value();
    int position = -1;
    const QString folded = foldedKey(key);
    if (!m_anyUnfolded && (!folded.isEmpty() || key.isEmpty())) {
        const auto it = m_byFoldedKey.constFind(folded);
        if (it != m_byFoldedKey.constEnd()) position = it.value();
    } else {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].first.compare(key, Qt::CaseInsensitive) == 0) {
                position = static_cast<int>(i);
                break;
            }
    }
    m_byText.insert(key, position);
    return position;
}

CDeadstockList::Match CDeadstockList::find(const vb::Variant& Index) const
{
    if (Index.IsEmpty() || Index.IsNull() || Index.IsObject()) return {};
    if (isPosition(Index)) {
        const double n = Index.ToDouble();
        const long pos = static_cast<long>(vb::Round(n));
        if (pos >= 1 && pos <= static_cast<long>(m_items.size())) return {Found::ByKey, static_cast<int>(pos - 1)};
        return {};
    }
    const QString text = Index.ToString();
    if (int p = positionOfKey(text); p >= 0) return {Found::ByKey, p};

    // A description entry can outlive its item; the second lookup by key turns such a leftover
    // into a miss instead of a wrong position.
    if (auto it = m_byDescription.constFind(vb::UCase(text)); it != m_byDescription.constEnd())
        if (int p = positionOfKey(it.value()); p >= 0) return {Found::ByDescription, p};

    if (m_allowMatchOnDSID && ulvanimals::pf->NumericMgtCode(text) && !text.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        // The range test comes before the cast, which would otherwise turn 4294967297 into 1 and
        // find a different item.
        if (ok && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
            if (auto it = m_byNumber.constFind(static_cast<std::int32_t>(n)); it != m_byNumber.constEnd())
                if (int p = positionOfKey(it.value()); p >= 0) return {Found::ByNumber, p};
        }
    }
    return {};
}

std::shared_ptr<CDeadstock> CDeadstockList::Item(const vb::Variant& Index) const
{
    const Match m = find(Index);
    return m.how == Found::None ? nullptr : m_items[m.position].second;
}

bool CDeadstockList::Exists(const vb::Variant& Index) const { return find(Index).how != Found::None; }

void CDeadstockList::Remove(const vb::Variant& Index)
{
    const Match m = find(Index);
    if (m.how == Found::None) return;
    // Key and description are copied before the erase, because dropDescription still needs them
    // once the entry is gone.
    const QString key = m_items[m.position].first;
    const QString desc = vb::UCase(m_items[m.position].second->DSDesc());
    // A description entry goes only with the item it points to.
    auto dropDescription = [&](const QString& d) {
        auto it = m_byDescription.find(d);
        if (it != m_byDescription.end() && it.value().compare(key, Qt::CaseInsensitive) == 0) m_byDescription.erase(it);
    };
    // The text that found the item is dropped rather than its present DSDesc, which SetDSDesc may
    // have changed since the entry was made.
    if (m.how == Found::ByDescription) {
        m_items.erase(m_items.begin() + m.position);
        itemsChanged();
        dropDescription(vb::UCase(Index.ToString()));
        return;
    }
    dropDescription(desc);
    m_items.erase(m_items.begin() + m.position);
    itemsChanged();
    if (m.how == Found::ByNumber) m_byNumber.remove(static_cast<std::int32_t>(Index.ToString().toLongLong()));
}

// Positions outside 1 to count raise 9 and keys not held raise 5; descriptions and item numbers
// are not tried here.
int CDeadstockList::positionOf(const vb::Variant& where) const
{
    if (isPosition(where)) {
        const long pos = static_cast<long>(vb::Round(where.ToDouble()));
        if (pos < 1 || pos > static_cast<long>(m_items.size())) vb::Raise(9, QStringLiteral("CDeadstockList.Add"));
        return static_cast<int>(pos - 1);
    }
    const int p = positionOfKey(where.ToString());
    if (p < 0) vb::Raise(5, QStringLiteral("CDeadstockList.Add"));
    return p;
}

void CDeadstockList::Add(const std::shared_ptr<CDeadstock>& newItem, const QString& key, const vb::Variant& Before,
                         const vb::Variant& After)
{
    const Match m = find(vb::Variant(key));
    if (m.how != Found::None) {
        // Only the entry under the key itself gives way; an item found by
        // description or number keeps its place and the call fails.
        const int p = positionOfKey(key);
        if (p < 0) vb::Raise(5, QStringLiteral("CDeadstockList.Add"));
        // The old entry goes before Before and After are resolved, so positions count the
        // shortened list: in A, B, C, adding A again with After 1 leaves B, C, where 1 is B, and
        // gives B, A, C.
        m_items.erase(m_items.begin() + p);
        itemsChanged();
    }
    // Without Before or After the item goes to the end, even when it replaces one from the middle;
    // Before wins if both are passed.
    int at = static_cast<int>(m_items.size());
    if (!Before.IsEmpty()) at = positionOf(Before);
    else if (!After.IsEmpty()) at = positionOf(After) + 1;
    m_items.insert(m_items.begin() + at, Entry{key, newItem});
    itemsChanged();
}

void CDeadstockList::Clear()
{
    m_items.clear();
    itemsChanged();
    m_byDescription.clear();
    m_byNumber.clear();
}

std::shared_ptr<CDeadstock> CDeadstockList::Create(const QString& strDSDesc, const QString& strFileIdentification,
                                                   std::int32_t lngDSID, const QString& strDSIDType,
                                                   std::int32_t lngDSUseUoM, const QString& strDSUseUoMDesc,
                                                   std::int32_t lngDSPurchUoM, const QString& strDSPurchUoMDesc,
                                                   const QString& strDSGroupDescription, std::int32_t lngDSGroup,
                                                   bool blnBatchNumber, bool blnQuantity, bool blnStocked,
                                                   bool blnOverrideNewDSFlags)
{
    auto item = std::make_shared<CDeadstock>();
    item->Init(strDSDesc, strFileIdentification, lngDSID, strDSIDType, lngDSUseUoM, strDSUseUoMDesc, lngDSPurchUoM,
               strDSPurchUoMDesc, strDSGroupDescription, lngDSGroup, blnBatchNumber, blnQuantity, blnStocked,
               blnOverrideNewDSFlags);
    const QString key = item->FileIdentification();
    // The match may come by description or item number too, not just by key. The new item is then
    // dropped, after Init has already settled its units and group.
    if (auto held = Item(vb::Variant(key))) return held;

    m_items.push_back(Entry{key, item});
    itemsChanged();
    // An identification equal to the upper-case description needs no entry, because the case-blind
    // key search finds it, as with "Penicillin" under "PENICILLIN".
    const QString desc = vb::UCase(strDSDesc);
    // A description already in the lookup keeps its first item; the new item
    // is still found by its key.
    if (desc != strFileIdentification && !m_byDescription.contains(desc)) m_byDescription.insert(desc, key);
    if (lngDSID > 0 && !m_byNumber.contains(lngDSID)) m_byNumber.insert(lngDSID, key);
    return item;
}

namespace {

// One character as it stands for itself in a LIKE pattern.
QString likeLiteral(QChar c)
{
    // These are special in a Jet LIKE pattern; in brackets each matches itself, so * becomes [*].
    // Other characters, such as a quote, go through SqlEscape for the string literal.
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
        return QStringLiteral("[") + c + QStringLiteral("]");
    return ulvshared::SqlEscape(QString(c));
}

QString textOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString(); }
std::int32_t numberOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.ToLong(); }
bool flagOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? false : v.ToBool(); }

} // namespace

void CDeadstockList::LoadExistingDeadstock(const QString& strLSIDType, bool blnKeyOnDSDesc,
                                           const QString& strDSFixedInclude)
{
    // Only the first letter is used: "RX" asks for '*R*'. An empty type leaves '**', which fits
    // any text but not Null. Rows with an empty DSLTypeUse pass this test whatever the type.
    QString sql = QStringLiteral("SELECT    * FROM    Deadstock WHERE    (   DSLTypeUse LIKE '*");
    if (!strLSIDType.isEmpty()) sql += likeLiteral(strLSIDType.at(0));
    sql += QStringLiteral("*'    OR    DSLTypeUse = ''    ) ");
    if (!strDSFixedInclude.isEmpty()) {
        // The set holds only characters that stand for themselves inside brackets.
        QString set;
        // Inside brackets a hyphen makes a range and a leading ! negates the set. "A-C" is reduced
        // to [AC], which does not match B.
        for (QChar c : strDSFixedInclude)
            if (c != QLatin1Char(']') && c != QLatin1Char('[') && c != QLatin1Char('!') && c != QLatin1Char('-'))
                set += c;
        sql += QStringLiteral("AND    DSFixed LIKE '[") + ulvshared::SqlEscape(set) + QStringLiteral("]'");
    }
    // Rows with a fixed code come first. Create keeps the first item for a key, description or
    // number, so on a clash those rows win.
    sql += QStringLiteral("ORDER BY    iif(DSFixed <> '', 0, 1),    DSFixed,    DSDesc");

    auto rs = ulvanimals::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbReadOnly);
    if (!rs->EOF_()) rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Missing values load as empty, 0 or False: one bad row never stops the list.
        const QString desc = textOf((*rs)(QStringLiteral("DSDesc")));
        const QString fixed = textOf((*rs)(QStringLiteral("DSFixed")));
        // Description "Iodine" with fixed code "jx" is keyed JX, or IODINE when blnKeyOnDSDesc is
        // set or the code is empty.
        const QString key = vb::UCase(!blnKeyOnDSDesc && !fixed.isEmpty() ? fixed : desc);
        // The empty unit descriptions make Init take the numeric codes as they are. A row whose
        // key already finds an item adds nothing, and the list is not cleared first, so items held
        // before the load stay.
        Create(desc, key, numberOf((*rs)(QStringLiteral("DSIDNo"))), textOf((*rs)(QStringLiteral("DSIDType"))),
               numberOf((*rs)(QStringLiteral("DSUseUoM"))), QString(), numberOf((*rs)(QStringLiteral("DSPurchUoM"))),
               QString(), QString(), numberOf((*rs)(QStringLiteral("DSGroup"))),
               flagOf((*rs)(QStringLiteral("DSBNoFlag"))), flagOf((*rs)(QStringLiteral("DSQtyFlag"))),
               flagOf((*rs)(QStringLiteral("DSStkFlag"))), false);
    }
    rs->Close();
}

XAVORA_REGISTER_CLASS(UlvAnimals, CDeadstockList, CDeadstockList)
