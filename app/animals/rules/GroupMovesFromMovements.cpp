// The movement chain and group-move rebuild of individually recorded animals.
#include "app/animals/rules/GroupMovesFromMovements.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/animals/rules/NumberedRows.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ToolKit {

namespace {

const vb::Date kOpenLeaveDate = vb::DateSerial(1961, 1, 1);
// The two streams merge by animal and calendar day: the animal number as ten
// digits followed by the day as YYYYMMDD, compared as text (a negative
// number keeps its sign in front of nine digits).  An exhausted stream comes
// after every animal.  An animal number of 0 or more with a day of the years
// 100 to 9999 compares by the two numbers, in the same order as the text;
// the text is made only where one of the two keys compared is another.
struct MergeKey {
    bool end = false;     // an exhausted stream
    bool plain = false;   // lsid and day tell the order
    std::int32_t lsid = 0;
    std::int64_t day = 0;
    std::array<char, 24> text{};
    int Compare(const MergeKey& o) const;
    bool operator<(const MergeKey& o) const { return Compare(o) < 0; }
    bool operator<=(const MergeKey& o) const { return Compare(o) <= 0; }
};
MergeKey StreamEnd()
{
    MergeKey k;
    k.end = true;
    std::snprintf(k.text.data(), k.text.size(), "~~~~~~~~~~");
    return k;
}
// Writes the number with at least the given count of digits.
char* PutDigits(char* out, unsigned long long value, int minDigits)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n < minDigits) digits[n++] = '0';
    while (n > 0) *out++ = digits[--n];
    return out;
}
void PutText(std::array<char, 24>& text, std::int32_t lsid, int year, int month, int day)
{
    char* p = text.data();
    const long long n = lsid;
    if (n < 0) {
        *p++ = '-';
        p = PutDigits(p, static_cast<unsigned long long>(-n), 9);
    } else {
        p = PutDigits(p, static_cast<unsigned long long>(n), 10);
    }
    p = PutDigits(p, static_cast<unsigned long long>(std::max(year, 0)), 4);
    p = PutDigits(p, static_cast<unsigned long long>(std::max(month, 0)), 2);
    p = PutDigits(p, static_cast<unsigned long long>(std::max(day, 0)), 2);
    *p = '\0';
}
// The calendar days of the years 100 to 9999, by their day numbers.
constexpr std::int64_t kFirstPlainDay = -657434;   // 1 January 100
constexpr std::int64_t kLastPlainDay = 2958465;    // 31 December 9999
// The text of a key compared by its numbers.
std::array<char, 24> TextOf(const MergeKey& k)
{
    if (!k.plain) return k.text;
    std::array<char, 24> text{};
    const vb::Date d(static_cast<double>(k.day));
    PutText(text, k.lsid, vb::Year(d), vb::Month(d), vb::Day(d));
    return text;
}
int MergeKey::Compare(const MergeKey& o) const
{
    if (end || o.end) return end == o.end ? 0 : (end ? 1 : -1);
    if (plain && o.plain) {
        if (lsid != o.lsid) return lsid < o.lsid ? -1 : 1;
        return day == o.day ? 0 : (day < o.day ? -1 : 1);
    }
    return std::strcmp(TextOf(*this).data(), TextOf(o).data());
}
MergeKey KeyOf(std::int32_t lsid, int year, int month, int day)
{
    MergeKey k;
    PutText(k.text, lsid, year, month, day);
    return k;
}
// The calendar day of a date as the date functions take it: its whole part,
// and the next day when its time rounds to the second up to midnight.
MergeKey KeyOf(std::int32_t lsid, vb::Date d)
{
    if (lsid >= 0 && d.serial >= static_cast<double>(kFirstPlainDay) - 1.0
        && d.serial <= static_cast<double>(kLastPlainDay) + 1.0) {
        const double whole = std::trunc(d.serial);
        std::int64_t dayNo = static_cast<std::int64_t>(whole);
        if (std::llround(std::fabs(d.serial - whole) * 86400.0) >= 86400) dayNo += 1;
        if (dayNo >= kFirstPlainDay && dayNo <= kLastPlainDay) {
            MergeKey k;
            k.plain = true;
            k.lsid = lsid;
            k.day = dayNo;
            return k;
        }
    }
    return KeyOf(lsid, vb::Year(d), vb::Month(d), vb::Day(d));
}
// The last day of an animal's stream.
MergeKey LastKeyOf(std::int32_t lsid)
{
    if (lsid >= 0) {
        MergeKey k;
        k.plain = true;
        k.lsid = lsid;
        k.day = kLastPlainDay;
        return k;
    }
    return KeyOf(lsid, 9999, 12, 31);
}

// A business is one of the farm's own holdings when its record type holds
// "^" (the main address) or "@" (an associated holding).
bool IsOwnHolding(const QString& recType)
{
    return recType.contains(QLatin1Char('@')) || recType.contains(QLatin1Char('^'));
}

QString Text(const jet::RecordsetPtr& rs, const QString& field) { return vb::NzStr((*rs)(field)); }
QString Text(const jet::Field* f) { return vb::NzStr(f->Value()); }
// A whole number held as one is read without making its Variant; any other
// value goes through NzLng.
std::int32_t Number(const jet::Field* f)
{
    double n = 0;
    if (f->NumberValue(n) && n >= -2147483648.0 && n <= 2147483647.0 && n == std::trunc(n))
        return static_cast<std::int32_t>(n);
    return vb::NzLng(f->Value());
}
// A date field's date, read the same way; any other value through CDate.
vb::Date DateField(const jet::Field* f)
{
    double serial = 0;
    if (f->Type() == jet::JetType::Date && f->NumberValue(serial)) return vb::Date(serial);
    return vb::CDate(f->Value());
}

// Whether a field already holds what would be written to it: a value of
// another kind or Null always counts as a change.
bool Holds(const vb::Variant& stored, const vb::Variant& value)
{
    if (stored.IsNull() || stored.IsEmpty()) return false;
    if (value.IsString()) return stored.IsString() && stored.ToString() == value.ToString();
    if (value.IsDateType()) return stored.IsDateType() && vb::CDate(stored).serial == vb::CDate(value).serial;
    if (value.IsNumericType()) return stored.IsNumericType() && stored.ToDouble() == value.ToDouble();
    return false;
}

// The rewrite of the current row: only fields whose value changes are
// written, and a row that keeps every value is not written at all.
class RowWrite {
public:
    explicit RowWrite(const jet::RecordsetPtr& rs) : m_rs(rs) {}
    RowWrite(const RowWrite&) = delete;
    RowWrite& operator=(const RowWrite&) = delete;
    ~RowWrite()
    {
        if (m_editing) m_rs->CancelUpdate();
    }
    void Set(const QString& field, const vb::Variant& value)
    {
        // A movement's registration fields may have gone in with its insert,
        // worked out from the chain it then had.
        const bool chain = field == QLatin1String("MovePrevID");
        if (!m_editing || chain) {
            const bool holds = Holds((*m_rs)(field), value);
            if (chain && !holds) m_prevChanged = true;
            if (!m_editing && holds) return;
        }
        if (!m_editing) {
            m_rs->Edit();
            m_editing = true;
        }
        m_rs->Fields(field).SetValue(value);
    }
    void Save()
    {
        if (!m_editing) return;
        const std::int32_t movedChain = m_prevChanged ? vb::NzLng((*m_rs)(QStringLiteral("MoveID"))) : 0;
        m_rs->Update();
        m_editing = false;
        m_prevChanged = false;
        if (movedChain > 0) Temp_Shared_Stuff::FoldedMoveRegInputChanged(movedChain);
    }

private:
    const jet::RecordsetPtr& m_rs;
    bool m_editing = false;
    bool m_prevChanged = false;
};

// The fields a walk step sets on a movement, kept to be written together
// with the movement's last-movement mark at the end of the animal: the row is
// then written once.  Played back into a RowWrite in the order they were set.
struct DeferredRow {
    vb::Variant bookmark;
    std::int32_t moveID = 0;   // of a movement's row
    std::vector<std::pair<QString, vb::Variant>> sets;
    void Set(const QString& field, const vb::Variant& value) { sets.emplace_back(field, value); }
    void PlayInto(RowWrite& row) const
    {
        for (const auto& s : sets) row.Set(s.first, s.second);
    }
};

// Puts the recordset back on a row read by Bookmark, or past its end when
// the bookmark is empty.
void ReturnTo(const jet::RecordsetPtr& rs, const vb::Variant& bookmark)
{
    if (!bookmark.IsEmpty()) {
        rs->SetBookmark(bookmark);
        return;
    }
    rs->MoveLast();
    rs->MoveNext();
}

// What a movement's invoice line and businesses tell about it.
struct MovementContext {
    QString InvType, InvNom;
    std::int32_t InvSorDestID = 0;
    QString SourceNARecType, DestNARecType;
};

// The stock type of each stock nominal code (by its upper-cased code).
QHash<QString, QString> ReadNominalStockTypes()
{
    QHash<QString, QString> types;
    jet::RecordsetPtr noms;
    xavora::pf->LoadNominalCodes(noms, QStringLiteral("S"), true);
    for (; !noms->EOF_(); noms->MoveNext())
        types.insert(Text(noms, QStringLiteral("Code")).trimmed().toUpper(), Text(noms, QStringLiteral("NomStkType")));
    noms->Close();
    return types;
}

// What a ChainRebuildBatch keeps (for its data set only).
struct RebuildMemory {
    const jet::Database* db = nullptr;
    bool read = false;
    QHash<QString, QString> nominalStockTypes;
};
int g_rebuildBatchDepth = 0;
RebuildMemory g_rebuildMemory;

QHash<QString, QString> NominalStockTypes()
{
    if (g_rebuildBatchDepth == 0) return ReadNominalStockTypes();
    if (g_rebuildMemory.db != xavora::g_dbDataSet.get() || !g_rebuildMemory.read) {
        g_rebuildMemory.db = xavora::g_dbDataSet.get();
        g_rebuildMemory.nominalStockTypes = ReadNominalStockTypes();
        g_rebuildMemory.read = true;
    }
    return g_rebuildMemory.nominalStockTypes;
}

// The groups that have group feed records; false (and none) when the data
// set cannot tell.
bool ReadFeedGroups(jet::Database& db, std::unordered_set<std::int32_t>& groups)
{
    groups.clear();
    const QString feedType = xavora::g->g_cnstFeedTypeHolder.ToString();
    if (feedType.isEmpty()
        || !animalrules::TableHasFields(QStringLiteral("Usage"), {"UseType", "UseDSIDType", "UseLSID", "UseAddInfo1"})
        || !animalrules::TableHasField(QStringLiteral("Usage"), feedType))
        return false;
    try {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT UseAddInfo1 FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND "
                           "UseLSID = 0 AND %1 IN (4, 5, 6)")
                .arg(feedType),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) groups.insert(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        return true;
    } catch (const vb::Error&) {
        groups.clear();
        return false;
    }
}

// A kind or letter of a movement as one capital letter (what the data set's
// text order compares as its small letter, as they come in the alphabet);
// 0 for any other value.
char16_t OneCapital(const jet::Field* f)
{
    const vb::Variant v = f->Value();
    if (!v.IsString()) return 0;
    const QString text = v.ToString();
    return text.size() == 1 && text.at(0) >= QLatin1Char('A') && text.at(0) <= QLatin1Char('Z') ? text.at(0).unicode() : 0;
}

// Whether the movements, read by animal and number, come in the walk's own
// order: by animal, date, kind, letter (an age-class change by its number)
// and number.  Checked on each animal's movements one after another: a
// later date, or on one date and time a later kind, or of the same kind
// other than an age-class change a later letter or the same one; anything
// else (a date not held as one, a kind or letter other than one capital,
// an age-class change on another's date) counts as out of order.  The
// recordset is left on its first row.
bool MovesInWalkOrder(const jet::RecordsetPtr& rs)
{
    const jet::Field* lsid = &rs->Fields(QStringLiteral("MoveLSID"));
    const jet::Field* date = &rs->Fields(QStringLiteral("MoveDate"));
    const jet::Field* type = &rs->Fields(QStringLiteral("MoveType"));
    const jet::Field* subType = &rs->Fields(QStringLiteral("MoveSubType"));
    bool inOrder = true, first = true;
    double lastAnimal = 0, lastDate = 0;
    for (; inOrder && !rs->EOF_(); rs->MoveNext()) {
        double serial = 0, animal = 0;
        if (date->Type() != jet::JetType::Date || !date->NumberValue(serial) || !lsid->NumberValue(animal)) {
            inOrder = false;
            break;
        }
        if (!first && animal == lastAnimal && !(lastDate < serial)) {
            inOrder = false;
            if (lastDate == serial) {
                // The row before, on the same date and time.
                rs->MovePrevious();
                const char16_t typeBefore = OneCapital(type), letterBefore = OneCapital(subType);
                rs->MoveNext();
                const char16_t typeNow = OneCapital(type), letterNow = OneCapital(subType);
                if (typeBefore && typeNow && typeBefore != u'Y' && typeNow != u'Y' && letterBefore && letterNow)
                    inOrder = typeBefore < typeNow || (typeBefore == typeNow && letterBefore <= letterNow);
            }
        } else if (!first && animal < lastAnimal) {
            inOrder = false;
        }
        first = false;
        lastAnimal = animal;
        lastDate = serial;
    }
    if (inOrder && !(rs->BOF_() && rs->EOF_())) rs->MoveFirst();
    return inOrder;
}

// Whether the group moves come in the walk's order: by animal, and each
// animal's on later dates one after another (two on one date and time, or
// a date not held as one, count as out of order).  The recordset is left
// on its first row.
bool GroupMovesInWalkOrder(const jet::RecordsetPtr& rs)
{
    const jet::Field* lsid = &rs->Fields(QStringLiteral("GPMLSID"));
    const jet::Field* date = &rs->Fields(QStringLiteral("GPMDate"));
    bool inOrder = true, first = true;
    double lastAnimal = 0, lastDate = 0;
    for (; inOrder && !rs->EOF_(); rs->MoveNext()) {
        double serial = 0, animal = 0;
        if (date->Type() != jet::JetType::Date || !date->NumberValue(serial) || !lsid->NumberValue(animal))
            inOrder = false;
        else if (!first && (animal < lastAnimal || (animal == lastAnimal && !(lastDate < serial))))
            inOrder = false;
        first = false;
        lastAnimal = animal;
        lastDate = serial;
    }
    if (inOrder && !(rs->BOF_() && rs->EOF_())) rs->MoveFirst();
    return inOrder;
}

// The animals a rebuild walks: cattle, and the other animal types whose
// stock type records animals one by one; with the condition given (none:
// every one), by number.
QString RebuiltAnimalsSQL(const QString& animalsOnly)
{
    QString letters = xavora::g->g_cnstValidAniLSTypes.ToString();
    letters.remove(QLatin1Char(','));
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDOB, Livestock.LSSex, "
                                 "Livestock.LSGroup FROM Livestock LEFT JOIN StockTypes ON Livestock.LSIDType = "
                                 "StockTypes.STType WHERE (Livestock.LSIDType LIKE 'B*' OR (Livestock.LSIDType LIKE %1 "
                                 "AND StockTypes.STBNoFlag = True))")
                      .arg(ulvshared::SqlQuote(QLatin1Char('[') + letters + QStringLiteral("]*")));
    if (!animalsOnly.isEmpty()) sql += QStringLiteral(" AND ") + animalsOnly;
    sql += QStringLiteral(" ORDER BY Livestock.LSIDNo");
    return sql;
}

// What the walk sets on an age-class change: the class it came from and the one
// it went to when they change, its kind and stock type.
struct AgeChangeSets {
    bool docNoSet = false, subTypeSet = false;
    QString docNo, subType, idType, lsidType;
};
// What it sets on a group move, written with the stay's leave date once
// that is settled.
struct GroupMoveSets {
    bool primary = false;
    bool sysDelSet = false;
    std::int32_t sysDel = 0;
};
// A group move as the walk reads it, with the date of the animal's next one.
struct GroupMoveRow {
    vb::Date date, readLeave, nextDate;
    std::int32_t group = 0, sysDel = 0;
    bool hasNext = false;
};

// The rules of an animal's chain rebuild, over a source of her rows: the
// rows read from the data set, which it writes, or the rows an insert wrote
// as the queue holds them, which it compares with what the walk works out.
// Rows gives her movements and her group moves, each stream in the walk's
// order with a merge key by animal and day (Key, ordered; EndKey: the last
// of hers), and takes what the walk works out for each row (a movement's
// chain, kind and, when the stock type is known, stock type; else that
// field is left); a call of Rows that answers false stops the walk, and
// Animal then answers false.
template <class Rows>
class ChainWalk {
public:
    explicit ChainWalk(Rows& rows) : m_rows(rows) {}
    bool Animal(std::int32_t lsid, const QString& lsType, vb::Date dob, std::int32_t lsGroup);
    // Hands over the last group move handled, with its leave date, when it is due.
    bool WriteLeaveDate()
    {
        if (!m_leaveDue) return true;
        m_leaveDue = false;
        return m_rows.WriteLastGroupMove(m_groupMoveDue, m_leaveToWrite);
    }
    // The last-movement mark of one of her movements, once she is walked.
    QString LastTypeOf(std::int32_t moveID) const
    {
        QString last;
        if (moveID == m_arrivalID) last = QStringLiteral("P");
        else if (moveID == m_departureID) last = QStringLiteral("S");
        if (moveID == m_lastMoveID) last += QStringLiteral("M");
        return last;
    }
    // Whether her group stays changed (her group feed records follow them).
    bool Changed() const { return m_changed; }

private:
    bool Movement();
    bool AgeChange();
    bool GroupMove();
    void PendingDeparture();
    bool Finish();

    Rows& m_rows;
    // The animal being walked.
    QString m_lsType;
    bool m_isCattle = false;
    vb::Date m_dob;
    std::int32_t m_lsGroup = 0;
    // Walk state of the animal.
    QChar m_location = QLatin1Char('E');
    bool m_hasArrival = false;
    vb::Date m_arrivalDate;
    bool m_hasPendingDeparture = false;
    vb::Date m_pendingDeparture;
    std::int32_t m_arrivalID = 0, m_departureID = 0, m_lastMoveID = 0, m_prevMoveID = 0;
    QString m_stockType;
    bool m_metTypeY = false;
    QString m_prevClass;
    std::int32_t m_group = 0;
    bool m_metGroupMove = false;
    bool m_changed = false;
    MovementContext m_ctx;   // of the movement being walked
    // The animal's last group move handled: its date, the leave date read
    // from it and whether a departure closed it.
    bool m_hasLastGroupMove = false;
    vb::Date m_lastGroupMoveDate, m_lastGroupMoveReadLeave;
    bool m_lastGroupMoveClosedByDeparture = false;
    // The leave date of that group move, handed over once its stay is
    // settled, with what its step set.
    vb::Date m_leaveToWrite;
    bool m_leaveDue = false;
    GroupMoveSets m_groupMoveDue;
};

template <class Rows>
bool ChainWalk<Rows>::Animal(std::int32_t lsid, const QString& lsType, vb::Date dob, std::int32_t lsGroup)
{
    m_lsType = lsType;
    m_isCattle = lsType.startsWith(QLatin1Char('B'));
    m_dob = dob;
    m_lsGroup = lsGroup;
    m_location = QLatin1Char('E');
    m_hasArrival = m_hasPendingDeparture = false;
    m_arrivalDate = m_pendingDeparture = vb::Date();
    m_arrivalID = m_departureID = m_lastMoveID = m_prevMoveID = 0;
    m_stockType.clear();
    m_metTypeY = false;
    m_prevClass.clear();
    m_group = 0;
    m_metGroupMove = m_changed = false;
    m_hasLastGroupMove = false;
    m_lastGroupMoveClosedByDeparture = false;
    m_leaveDue = false;
    m_groupMoveDue = GroupMoveSets();

    const typename Rows::Key endKey = m_rows.EndKey(lsid);
    // Each stream's key is worked out again when it moves on: handling a
    // row leaves both streams where they were, and writes neither the
    // animal nor the date of any row.
    typename Rows::Key moveKey = m_rows.MoveKey(), groupMoveKey = m_rows.GroupMoveKey();
    for (;;) {
        const typename Rows::Key step = std::min(moveKey, groupMoveKey);
        if (endKey < step) break;
        // On one day the movements come before the group moves.
        while (moveKey <= step) {
            if (!Movement()) return false;
            m_rows.NextMove();
            moveKey = m_rows.MoveKey();
        }
        while (groupMoveKey <= step) {
            if (!GroupMove()) return false;
            m_rows.NextGroupMove();
            groupMoveKey = m_rows.GroupMoveKey();
        }
        PendingDeparture();
    }
    return Finish();
}

template <class Rows>
bool ChainWalk<Rows>::Movement()
{
    const char kind = m_rows.MoveKind();
    if (kind == 'Y') return AgeChange();
    const std::int32_t moveID = m_rows.MoveID();
    const QString subType = m_rows.MoveSubType();
    const vb::Date moveDate = m_rows.MoveDate();
    MovementContext& ctx = m_ctx;
    if (!m_rows.MoveContext(moveID, ctx)) return false;

    if (kind == 'N' && subType != QLatin1String("A"))
        vb::Raise(2134223, QStringLiteral("Update Movements"), QStringLiteral("Unknown SubType of No EarTag Movement"));

    std::int32_t prevID = 0;
    QString idType;
    if (kind == 'N') {
        // Taken on to the records as already on the farm: the start of a chain.
        idType = QStringLiteral("A");
        m_arrivalID = moveID;
        m_departureID = 0;
    } else {
        prevID = m_prevMoveID;
        if (ctx.InvType == QLatin1String("P") || ctx.InvType == QLatin1String("R")) {
            const bool born = moveDate == m_dob
                              && (m_isCattle ? IsOwnHolding(ctx.SourceNARecType)
                                           : ctx.InvSorDestID == m_rows.MoveDestination());
            idType = born ? QStringLiteral("B") : QStringLiteral("P") + m_location;
            m_stockType = m_rows.StockTypeOfNominal(ctx.InvNom);
            m_hasArrival = true;
            m_arrivalDate = moveDate;
            m_arrivalID = moveID;
            m_hasPendingDeparture = false;
            m_departureID = 0;
        } else if (subType == QLatin1String("Y") || subType == QLatin1String("Z")) {
            idType = subType + m_location;
            m_stockType = m_rows.StockTypeOfNominal(ctx.InvNom);
            m_departureID = moveID;
            m_hasPendingDeparture = true;
            m_pendingDeparture = moveDate;
        } else {
            const bool toOwn = IsOwnHolding(ctx.DestNARecType);
            if (m_location == QLatin1Char('I')) idType = toOwn ? QStringLiteral("I") : QStringLiteral("TE");
            else idType = toOwn ? QStringLiteral("RE") : QStringLiteral("EE");
            // A move between enterprises records the change of stock type in
            // its document number, e.g. "**B1 To B2**".
            QString docNo;
            if (!m_rows.MoveDocNo(docNo)) return false;
            const QString letter = QRegularExpression::escape(m_lsType.left(1));
            const QRegularExpression change(QStringLiteral("^\\*\\*%1\\d To %1\\d\\*\\*$").arg(letter));
            if (!letter.isEmpty() && change.match(docNo).hasMatch()) m_stockType = docNo.mid(8, 2);
        }
    }
    if (!m_rows.MovementDue(moveID, prevID, idType, m_stockType)) return false;

    m_prevMoveID = moveID;
    m_lastMoveID = moveID;
    m_location = IsOwnHolding(ctx.DestNARecType) ? QLatin1Char('I') : QLatin1Char('E');
    return true;
}

template <class Rows>
bool ChainWalk<Rows>::AgeChange()
{
    // Each change records the class it came from; the last one ends in the
    // animal's present sex class.
    bool laterY = false;
    if (!m_rows.LaterAgeChange(laterY)) return false;
    AgeChangeSets sets;
    QString docNo = m_prevClass;
    if (!m_metTypeY && !m_rows.MoveDocNo(docNo)) return false;
    const QString subType = laterY ? m_rows.MoveSubType() : m_rows.Sex();
    sets.docNoSet = m_metTypeY;
    sets.docNo = m_prevClass;
    sets.subTypeSet = !laterY;
    sets.subType = subType;
    sets.idType = docNo + subType;
    sets.lsidType = m_stockType;
    if (!m_rows.WriteAgeChange(sets)) return false;
    m_metTypeY = true;
    m_prevClass = subType;
    return true;
}

template <class Rows>
bool ChainWalk<Rows>::GroupMove()
{
    const GroupMoveRow g = m_rows.GroupMoveAt();
    const vb::Date date = g.date;
    m_group = g.group;
    m_metGroupMove = true;
    m_rows.GroupMet(m_group);

    const bool hasPrevious = m_hasLastGroupMove;
    const bool sharesDate = (g.hasNext && g.nextDate == date) || (hasPrevious && m_lastGroupMoveDate == date);

    if (!m_changed && g.hasNext && g.nextDate - 1.0 != g.readLeave) m_changed = true;

    const bool outsideStay = (m_hasPendingDeparture && date > m_pendingDeparture) || (m_hasArrival && date < m_arrivalDate);
    const bool clearMark = !outsideStay && g.sysDel != 0 && !sharesDate;
    // Handed over with the stay's leave date, once that is settled.
    GroupMoveSets sets;
    sets.primary = m_hasArrival && date == m_arrivalDate;
    sets.sysDelSet = outsideStay || clearMark;
    sets.sysDel = outsideStay ? -1 : 0;

    // The stay before ends the day before this one starts, unless a departure
    // already closed it: the animal was off the farm in between.
    if (hasPrevious && !m_lastGroupMoveClosedByDeparture) m_leaveToWrite = date - 1.0;
    if (!WriteLeaveDate()) return false;
    // This stay is open until something ends it.
    m_groupMoveDue = sets;
    m_leaveToWrite = kOpenLeaveDate;
    m_leaveDue = true;
    m_rows.HoldLastGroupMove();
    m_hasLastGroupMove = true;
    m_lastGroupMoveDate = date;
    m_lastGroupMoveReadLeave = g.readLeave;
    m_lastGroupMoveClosedByDeparture = false;
    return true;
}

template <class Rows>
void ChainWalk<Rows>::PendingDeparture()
{
    if (!m_hasPendingDeparture) return;
    m_hasPendingDeparture = false;
    if (!m_hasLastGroupMove || m_lastGroupMoveDate > m_pendingDeparture) return;
    // The last stay before a sale or death ends on its date.
    m_leaveToWrite = m_pendingDeparture;
    m_leaveDue = true;
    if (m_pendingDeparture != m_lastGroupMoveReadLeave) m_changed = true;
    m_lastGroupMoveClosedByDeparture = true;
}

template <class Rows>
bool ChainWalk<Rows>::Finish()
{
    if (!WriteLeaveDate()) return false;
    // The latest stay of an animal still on the farm stays open; when it was
    // read closed, the animal's group feeds change too.
    if (m_hasLastGroupMove && !m_lastGroupMoveClosedByDeparture && m_lastGroupMoveReadLeave != kOpenLeaveDate)
        m_changed = true;
    if (!m_rows.Marks(*this)) return false;
    if (m_metGroupMove && m_group != m_lsGroup) return m_rows.SetGroup(m_group);
    return true;
}

class ChainRebuild {
public:
    explicit ChainRebuild(std::int32_t lngLSIDNo) : m_onlyAnimal(lngLSIDNo > 0 ? lngLSIDNo : 0) {}
    // The animals listed (in LSIDNo order or not), walked one after another.
    explicit ChainRebuild(const std::vector<std::int32_t>& animals) : m_animals(animals) {}
    // The animals listed, read as the range of numbers from the lowest to
    // the highest of them: the rows of an animal in between that is not
    // listed are read and passed by.
    ChainRebuild(const std::vector<std::int32_t>& animals, std::int32_t lowest, std::int32_t highest)
        : m_listed(static_cast<std::size_t>(static_cast<std::int64_t>(highest) - lowest + 1), false),
          m_lowest(lowest), m_highest(highest), m_byRange(true)
    {
        for (std::int32_t id : animals) m_listed[static_cast<std::size_t>(id - lowest)] = true;
    }
    void Run();

private:
    friend class ChainWalk<ChainRebuild>;
    void OpenRecordsets();
    void RebuildAnimal();
    void SaveWhatIsDue();
    void LoadFeedGroups();
    bool FeedsMayChange();

    // The rows the walk reads, as the recordsets stand on them, and what it
    // works out for each, written (or kept to be written with the animal's
    // last-movement marks).  None of them stops the walk.
    using Key = MergeKey;
    Key EndKey(std::int32_t lsid) const { return LastKeyOf(lsid); }
    MergeKey MoveKey() const;
    MergeKey GroupMoveKey() const;
    void NextMove() { m_rsMoves->MoveNext(); }
    void NextGroupMove() { m_rsGroupMoves->MoveNext(); }
    // Of kind Y, N, or else M.
    char MoveKind() const
    {
        const QString type = Text(m_fMoveType);
        return type == QLatin1String("Y") ? 'Y' : (type == QLatin1String("N") ? 'N' : 'M');
    }
    std::int32_t MoveID() const { return Number(m_fMoveID); }
    QString MoveSubType() const { return Text(m_fMoveSubType); }
    vb::Date MoveDate() const { return DateField(m_fMoveDate); }
    std::int32_t MoveDestination() const { return Number(m_fMoveDestination); }
    bool MoveContext(std::int32_t moveID, MovementContext& ctx) const
    {
        ctx = CurrentContext(moveID);
        return true;
    }
    bool MoveDocNo(QString& docNo) const
    {
        docNo = Text(m_fMoveDocNo);
        return true;
    }
    QString Sex() const { return m_lsSex; }
    QString StockTypeOfNominal(const QString& nominal) const
    {
        return m_nominalStockTypes.value(nominal.trimmed().toUpper());
    }
    bool MovementDue(std::int32_t moveID, std::int32_t prevID, const QString& idType, const QString& stockType);
    bool LaterAgeChange(bool& laterY);
    bool WriteAgeChange(const AgeChangeSets& sets);
    GroupMoveRow GroupMoveAt();
    void GroupMet(std::int32_t group)
    {
        if (std::find(m_groupsMet.begin(), m_groupsMet.end(), group) == m_groupsMet.end()) m_groupsMet.push_back(group);
    }
    void HoldLastGroupMove() { m_lastGroupMoveBookmark = m_groupMoveHere; }
    bool WriteLastGroupMove(const GroupMoveSets& sets, vb::Date leave);
    bool Marks(const ChainWalk<ChainRebuild>& walk);
    bool SetGroup(std::int32_t group);

    MovementContext ContextFrom(const jet::Field* invType, const jet::Field* invNom, const jet::Field* invSorDest,
                                const jet::Field* destination) const;
    MovementContext CurrentContext(std::int32_t moveID) const;

    // The condition on a column of the animal's number: one animal, the
    // animals listed, or none (every animal).
    QString AnimalCondition(const QString& column) const;
    // Over a range, whether the animal is one of those listed.
    bool Listed(std::int32_t lsid) const
    {
        return lsid >= m_lowest && lsid <= m_highest && m_listed[static_cast<std::size_t>(lsid - m_lowest)];
    }

    std::int32_t m_onlyAnimal = 0;
    std::vector<std::int32_t> m_animals;
    std::vector<bool> m_listed;   // over a range: by the number's place from the lowest
    std::int32_t m_lowest = 0, m_highest = 0;
    bool m_byRange = false;
    mutable QString m_animalList;   // their numbers, as the condition lists them
    jet::Database* m_db = nullptr;
    jet::RecordsetPtr m_rsAnimals, m_rsMoves, m_rsGroupMoves;
    // The fields the walk reads, found once.
    jet::Field *m_fLSIDNo = nullptr, *m_fLSIDType = nullptr, *m_fLSSex = nullptr, *m_fLSDOB = nullptr,
               *m_fLSGroup = nullptr;
    jet::Field* m_fMoveLSID = nullptr;
    jet::Field* m_fMoveDate = nullptr;
    jet::Field *m_fMoveID = nullptr, *m_fMoveType = nullptr, *m_fMoveSubType = nullptr, *m_fMoveDestination = nullptr,
               *m_fMoveDocNo = nullptr;
    jet::Field* m_fGPMLSID = nullptr;
    jet::Field* m_fGPMDate = nullptr;
    jet::Field *m_fGPMLDate = nullptr, *m_fGPMGroup = nullptr, *m_fGPMSysDel = nullptr;
    // The last merge key worked out of each stream, by the values it came from.
    mutable std::int32_t m_keyMoveLSID = 0, m_keyGPMLSID = 0;
    mutable double m_keyMoveDay = -1e300, m_keyGPMDay = -1e300;
    mutable MergeKey m_keyMove, m_keyGPM;
    bool m_hasGroupMove = false;
    QHash<QString, QString> m_nominalStockTypes;           // nominal code -> NomStkType
    // What each movement's invoice line and businesses tell: by MoveID, or
    // over a range read from the movement's own row.
    std::unordered_map<std::int32_t, MovementContext> m_context;
    QHash<std::int32_t, QString> m_recordTypes;                   // NAID -> NARecType
    jet::Field *m_fInvType = nullptr, *m_fInvNom = nullptr, *m_fInvSorDestID = nullptr;
    // The groups that have group feed records, read when the first animal
    // changes; unknown when the data set could not tell, and then every
    // changed animal's feeds are recounted.
    bool m_feedGroupsRead = false, m_feedGroupsKnown = false;
    std::unordered_set<std::int32_t> m_feedGroups;

    ChainWalk<ChainRebuild> m_walk{*this};
    // The animal being walked.
    std::int32_t m_lsid = 0;
    QString m_lsSex;
    vb::Variant m_firstMoveBookmark;
    // Where the group move the walk reads stands, and the last one it handled.
    vb::Variant m_groupMoveHere, m_lastGroupMoveBookmark;
    // The animal's movements handled so far whose last-movement mark is
    // emptied, with the chain fields their step set: the end of the animal
    // writes the marks of all of them at once, each row with its fields.
    std::vector<DeferredRow> m_marksDue;
    std::vector<std::int32_t> m_groupsMet;   // the groups she stayed in
    // The entry of a movement in m_marksDue (its latest), or nullptr.
    DeferredRow* DueOf(std::int32_t moveID)
    {
        for (auto it = m_marksDue.rbegin(); it != m_marksDue.rend(); ++it)
            if (it->moveID == moveID) return &*it;
        return nullptr;
    }
};

QString ChainRebuild::AnimalCondition(const QString& column) const
{
    if (m_onlyAnimal) return column + QStringLiteral(" = ") + QString::number(m_onlyAnimal);
    if (m_byRange)
        return column + QStringLiteral(" >= ") + QString::number(m_lowest) + QStringLiteral(" AND ") + column
               + QStringLiteral(" <= ") + QString::number(m_highest);
    if (m_animals.empty()) return QString();
    // The list is the same for each table: made once.
    if (m_animalList.isEmpty()) {
        for (std::int32_t id : m_animals) {
            if (!m_animalList.isEmpty()) m_animalList += QStringLiteral(", ");
            m_animalList += QString::number(id);
        }
    }
    return column + QStringLiteral(" IN (") + m_animalList + QLatin1Char(')');
}

void ChainRebuild::OpenRecordsets()
{
    m_db = xavora::g_dbDataSet.get();
    if (!xavora::g_dbDataSet) vb::Raise(91, QStringLiteral("DBTempTableExists"));
    m_hasGroupMove = animalrules::TableHasFields(QStringLiteral("GroupMove"), {});

    m_rsAnimals = m_db->OpenRecordset(RebuiltAnimalsSQL(AnimalCondition(QStringLiteral("Livestock.LSIDNo"))),
                                      jet::dbOpenSnapshot);
    m_fLSIDNo = &m_rsAnimals->Fields(QStringLiteral("LSIDNo"));
    m_fLSIDType = &m_rsAnimals->Fields(QStringLiteral("LSIDType"));
    m_fLSSex = &m_rsAnimals->Fields(QStringLiteral("LSSex"));
    m_fLSDOB = &m_rsAnimals->Fields(QStringLiteral("LSDOB"));
    m_fLSGroup = &m_rsAnimals->Fields(QStringLiteral("LSGroup"));
    // No animal to walk (a group record, or a number not on file): her
    // movements and group moves are not read at all.
    if (m_rsAnimals->EOF_()) return;

    const QString movesOnly = AnimalCondition(QStringLiteral("Movements.MoveLSID"));
    // The movements of the animals asked for are reached through the
    // animal's index whatever the planner's figures say: their kind is
    // compared as text made from it, which no index serves.
    const QString moveWhere =
        movesOnly.isEmpty() ? QStringLiteral(" WHERE Movements.MoveType IN ('M', 'N', 'Y')")
                            : QStringLiteral(" WHERE ") + movesOnly +
                                  QStringLiteral(" AND Movements.MoveType & '' IN ('M', 'N', 'Y')");
    // The walk reads and writes these fields of a movement and no other: the
    // rest of the row is neither read nor sorted.  Over a range of animals
    // what its invoice line tells comes with it (read, never written), in
    // place of a second read of the same movements.
    const QString movesSelect =
        QStringLiteral("SELECT Movements.MoveID, Movements.MoveLSIDType, Movements.MoveLSID, Movements.MoveType, "
                       "Movements.MoveSubType, Movements.MoveDate, Movements.MoveDestination, Movements.MoveDocNo, "
                       "Movements.MovePrevID, Movements.MoveIDType, Movements.MoveLastType")
        + (m_byRange ? QStringLiteral(", Invoice.InvType, Invoice.InvNom, Invoice.InvSorDestID FROM Movements "
                                      "LEFT JOIN Invoice ON Movements.MoveInvID = Invoice.InvID")
                     : QStringLiteral(" FROM Movements"))
        + moveWhere;
    m_rsMoves.reset();
    if (m_byRange) {
        // An import's movements mostly come in the animals' index by their
        // numbers already in the walk's order.  Read so, unsorted; only
        // where they do not are they read again sorted.
        m_rsMoves = m_db->OpenRecordset(movesSelect + QStringLiteral(" ORDER BY Movements.MoveLSID, Movements.MoveID"),
                                        jet::dbOpenDynaset);
        if (!MovesInWalkOrder(m_rsMoves)) {
            m_rsMoves->Close();
            m_rsMoves.reset();
        }
    }
    if (!m_rsMoves)
        m_rsMoves = m_db->OpenRecordset(
            movesSelect
                + QStringLiteral(" ORDER BY Movements.MoveLSID, Movements.MoveDate, Movements.MoveType, "
                                 "IIf(Movements.MoveType = 'Y', Movements.MoveID, 0), "
                                 "IIf(Movements.MoveType = 'Y', '', Movements.MoveSubType), Movements.MoveID"),
            jet::dbOpenDynaset);
    m_fMoveLSID = &m_rsMoves->Fields(QStringLiteral("MoveLSID"));
    m_fMoveDate = &m_rsMoves->Fields(QStringLiteral("MoveDate"));
    m_fMoveID = &m_rsMoves->Fields(QStringLiteral("MoveID"));
    m_fMoveType = &m_rsMoves->Fields(QStringLiteral("MoveType"));
    m_fMoveSubType = &m_rsMoves->Fields(QStringLiteral("MoveSubType"));
    m_fMoveDestination = &m_rsMoves->Fields(QStringLiteral("MoveDestination"));
    m_fMoveDocNo = &m_rsMoves->Fields(QStringLiteral("MoveDocNo"));
    // The businesses' record types, read once (a handful of rows) in place
    // of a look-up for each movement's source and destination.
    QHash<std::int32_t, QString>& recordTypes = m_recordTypes;
    recordTypes.clear();
    {
        jet::RecordsetPtr rs = m_db->OpenRecordset(QStringLiteral("SELECT NAID, NARecType FROM Customers"),
                                                   jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant naid = rs->Fields(0L).Value();
            if (!naid.IsNull() && !naid.IsEmpty()) recordTypes.insert(vb::NzLng(naid), vb::NzStr(rs->Fields(1L).Value()));
        }
        rs->Close();
    }
    if (m_byRange) {
        // Each movement's invoice line is read from its own row as the walk reaches it.
        m_fInvType = &m_rsMoves->Fields(QStringLiteral("InvType"));
        m_fInvNom = &m_rsMoves->Fields(QStringLiteral("InvNom"));
        m_fInvSorDestID = &m_rsMoves->Fields(QStringLiteral("InvSorDestID"));
    } else {
        jet::RecordsetPtr ctx = m_db->OpenRecordset(
            QStringLiteral("SELECT Movements.MoveID, Invoice.InvType, Invoice.InvNom, Invoice.InvSorDestID, "
                           "Movements.MoveDestination FROM Movements LEFT JOIN Invoice ON Movements.MoveInvID = Invoice.InvID")
                + moveWhere
                // Ordered by animal so that the animals' index is the way in
                // whatever the planner's figures say (an import's new rows are
                // not in them): the rows go into a map, their order unused.
                + (movesOnly.isEmpty() ? QString() : QStringLiteral(" ORDER BY Movements.MoveLSID")),
            jet::dbOpenSnapshot);
        {
            const jet::Field* id = &ctx->Fields(QStringLiteral("MoveID"));
            const jet::Field* invType = &ctx->Fields(QStringLiteral("InvType"));
            const jet::Field* invNom = &ctx->Fields(QStringLiteral("InvNom"));
            const jet::Field* invSorDest = &ctx->Fields(QStringLiteral("InvSorDestID"));
            const jet::Field* destination = &ctx->Fields(QStringLiteral("MoveDestination"));
            for (; !ctx->EOF_(); ctx->MoveNext())
                m_context[Number(id)] = ContextFrom(invType, invNom, invSorDest, destination);
        }
        ctx->Close();
    }

    if (m_hasGroupMove) {
        const QString groupMovesSelect =
            QStringLiteral("SELECT * FROM GroupMove")
            + (m_onlyAnimal || !m_animals.empty() || m_byRange
                   ? QStringLiteral(" WHERE ") + AnimalCondition(QStringLiteral("GPMLSID"))
                   : QString());
        m_rsGroupMoves.reset();
        if (m_byRange) {
            // An import's group moves mostly come as they were written in
            // the walk's order already: read so, unsorted, and sorted only
            // where they do not.
            m_rsGroupMoves = m_db->OpenRecordset(groupMovesSelect, jet::dbOpenDynaset);
            if (!GroupMovesInWalkOrder(m_rsGroupMoves)) {
                m_rsGroupMoves->Close();
                m_rsGroupMoves.reset();
            }
        }
        if (!m_rsGroupMoves)
            m_rsGroupMoves = m_db->OpenRecordset(
                groupMovesSelect + QStringLiteral(" ORDER BY GPMLSID, GPMDate, IIf(GPMSysDel <> 0, 1, 0), GPMID"),
                jet::dbOpenDynaset);
        m_fGPMLSID = &m_rsGroupMoves->Fields(QStringLiteral("GPMLSID"));
        m_fGPMDate = &m_rsGroupMoves->Fields(QStringLiteral("GPMDate"));
        m_fGPMLDate = &m_rsGroupMoves->Fields(QStringLiteral("GPMLDate"));
        m_fGPMGroup = &m_rsGroupMoves->Fields(QStringLiteral("GPMGroup"));
        m_fGPMSysDel = &m_rsGroupMoves->Fields(QStringLiteral("GPMSysDel"));
    }

    m_nominalStockTypes = NominalStockTypes();
}

// A changed animal's feed recount only finds the group feed records of the
// groups it stayed in: the groups having any are read once.
void ChainRebuild::LoadFeedGroups() { m_feedGroupsKnown = ReadFeedGroups(*m_db, m_feedGroups); }

bool ChainRebuild::FeedsMayChange()
{
    if (!m_feedGroupsRead) {
        m_feedGroupsRead = true;
        LoadFeedGroups();
    }
    if (!m_feedGroupsKnown) return true;
    for (std::int32_t group : m_groupsMet)
        if (m_feedGroups.count(group)) return true;
    return false;
}

MergeKey ChainRebuild::MoveKey() const
{
    if (m_rsMoves->EOF_()) return StreamEnd();
    const std::int32_t lsid = Number(m_fMoveLSID);
    const vb::Date day = DateField(m_fMoveDate);
    if (lsid != m_keyMoveLSID || day.serial != m_keyMoveDay) {
        m_keyMove = KeyOf(lsid, day);
        m_keyMoveLSID = lsid;
        m_keyMoveDay = day.serial;
    }
    return m_keyMove;
}

MergeKey ChainRebuild::GroupMoveKey() const
{
    if (!m_hasGroupMove || m_rsGroupMoves->EOF_()) return StreamEnd();
    const std::int32_t lsid = Number(m_fGPMLSID);
    const vb::Date day = DateField(m_fGPMDate);
    if (lsid != m_keyGPMLSID || day.serial != m_keyGPMDay) {
        m_keyGPM = KeyOf(lsid, day);
        m_keyGPMLSID = lsid;
        m_keyGPMDay = day.serial;
    }
    return m_keyGPM;
}

void ChainRebuild::Run()
{
    OpenRecordsets();
    // One transaction for the whole rebuild; when it stops on an error, what
    // was saved before the error is kept.  Inside a transaction already (an
    // import) it would be released whatever happens: its writes simply join
    // that one.
    const bool own = m_db->TransactionLevel() == 0;
    if (own) m_db->BeginTrans();
    try {
        for (; !m_rsAnimals->EOF_(); m_rsAnimals->MoveNext()) {
            if (m_byRange && !Listed(Number(m_fLSIDNo))) continue;
            RebuildAnimal();
            // The animal's group feed records follow its changed group stays.
            if (m_walk.Changed() && FeedsMayChange()) Temp_Shared_Stuff::RecalcAnimalGroupFeeds(m_lsid);
        }
    } catch (...) {
        try {
            SaveWhatIsDue();
        } catch (...) {
        }
        if (own) m_db->CommitTrans();
        throw;
    }
    if (own) m_db->CommitTrans();
    m_rsAnimals->Close();
    if (m_rsMoves) m_rsMoves->Close();
    if (m_rsGroupMoves) m_rsGroupMoves->Close();
}

void ChainRebuild::RebuildAnimal()
{
    m_lsid = Number(m_fLSIDNo);
    const QString lsType = Text(m_fLSIDType);
    m_lsSex = Text(m_fLSSex);
    const vb::Date dob = vb::CDate(vb::Nz(m_fLSDOB->Value(), 0));
    const std::int32_t lsGroup = Number(m_fLSGroup);
    m_firstMoveBookmark = vb::Variant();
    m_lastGroupMoveBookmark = vb::Variant();
    m_marksDue.clear();
    m_groupsMet.clear();

    while (!m_rsMoves->EOF_() && Number(m_fMoveLSID) < m_lsid) m_rsMoves->MoveNext();
    if (m_hasGroupMove)
        while (!m_rsGroupMoves->EOF_() && Number(m_fGPMLSID) < m_lsid)
            m_rsGroupMoves->MoveNext();
    if (!m_rsMoves->EOF_() && Number(m_fMoveLSID) == m_lsid)
        m_firstMoveBookmark = m_rsMoves->Bookmark();
    m_walk.Animal(m_lsid, lsType, dob, lsGroup);
}

MovementContext ChainRebuild::ContextFrom(const jet::Field* invType, const jet::Field* invNom,
                                          const jet::Field* invSorDest, const jet::Field* destination) const
{
    auto recordType = [this](const vb::Variant& naid) {
        return naid.IsNull() || naid.IsEmpty() ? QString() : m_recordTypes.value(vb::NzLng(naid));
    };
    MovementContext c;
    c.InvType = Text(invType).trimmed();
    c.InvNom = Text(invNom);
    const vb::Variant source = invSorDest->Value();
    c.InvSorDestID = vb::NzLng(source);
    c.SourceNARecType = recordType(source);
    c.DestNARecType = recordType(destination->Value());
    return c;
}

MovementContext ChainRebuild::CurrentContext(std::int32_t moveID) const
{
    if (m_byRange) return ContextFrom(m_fInvType, m_fInvNom, m_fInvSorDestID, m_fMoveDestination);
    const auto found = m_context.find(moveID);
    return found == m_context.end() ? MovementContext() : found->second;
}


bool ChainRebuild::MovementDue(std::int32_t moveID, std::int32_t prevID, const QString& idType, const QString& stockType)
{
    DeferredRow row;
    row.sets.reserve(3);   // its chain, its kind and its stock type
    row.Set(QStringLiteral("MovePrevID"), prevID);
    row.Set(QStringLiteral("MoveIDType"), idType);
    if (!stockType.isEmpty()) row.Set(QStringLiteral("MoveLSIDType"), stockType);
    row.bookmark = m_rsMoves->Bookmark();
    row.moveID = moveID;
    m_marksDue.push_back(std::move(row));
    return true;
}

// Whether there is a later age-class change of the animal.
bool ChainRebuild::LaterAgeChange(bool& laterY)
{
    const vb::Variant here = m_rsMoves->Bookmark();
    laterY = false;
    for (m_rsMoves->MoveNext(); !m_rsMoves->EOF_() && Number(m_fMoveLSID) == m_lsid;
         m_rsMoves->MoveNext()) {
        if (Text(m_rsMoves, QStringLiteral("MoveType")) == QLatin1String("Y")) {
            laterY = true;
            break;
        }
    }
    m_rsMoves->SetBookmark(here);
    return true;
}

bool ChainRebuild::WriteAgeChange(const AgeChangeSets& sets)
{
    RowWrite row(m_rsMoves);
    if (sets.docNoSet) row.Set(QStringLiteral("MoveDocNo"), sets.docNo);
    if (sets.subTypeSet) row.Set(QStringLiteral("MoveSubType"), sets.subType);
    row.Set(QStringLiteral("MoveIDType"), sets.idType);
    if (!sets.lsidType.isEmpty()) row.Set(QStringLiteral("MoveLSIDType"), sets.lsidType);
    row.Save();
    return true;
}

GroupMoveRow ChainRebuild::GroupMoveAt()
{
    const jet::RecordsetPtr& rs = m_rsGroupMoves;
    m_groupMoveHere = rs->Bookmark();
    GroupMoveRow g;
    g.date = DateField(m_fGPMDate);
    g.readLeave = DateField(m_fGPMLDate);
    g.group = Number(m_fGPMGroup);
    g.sysDel = Number(m_fGPMSysDel);
    // The next group move of the animal, if any.
    rs->MoveNext();
    if (!rs->EOF_() && Number(m_fGPMLSID) == m_lsid) {
        g.hasNext = true;
        g.nextDate = DateField(m_fGPMDate);
    }
    rs->SetBookmark(m_groupMoveHere);
    return g;
}

// Writes the last group move handled: what its step set and its leave date.
bool ChainRebuild::WriteLastGroupMove(const GroupMoveSets& sets, vb::Date leave)
{
    const vb::Variant here = m_rsGroupMoves->EOF_() ? vb::Variant() : m_rsGroupMoves->Bookmark();
    m_rsGroupMoves->SetBookmark(m_lastGroupMoveBookmark);
    RowWrite row(m_rsGroupMoves);
    row.Set(QStringLiteral("GPMPrimary"), sets.primary);
    if (sets.sysDelSet) row.Set(QStringLiteral("GPMSysDel"), sets.sysDel);
    row.Set(QStringLiteral("GPMLDate"), leave);
    row.Save();
    ReturnTo(m_rsGroupMoves, here);
    return true;
}

// When the rebuild stops on an error: the values the animal's rows hold at
// that point (a group stay's leave date, emptied last-movement marks).
void ChainRebuild::SaveWhatIsDue()
{
    if (m_hasGroupMove) m_walk.WriteLeaveDate();
    if (m_marksDue.empty()) return;
    const vb::Variant here = m_rsMoves->EOF_() ? vb::Variant() : m_rsMoves->Bookmark();
    for (const DeferredRow& due : m_marksDue) {
        m_rsMoves->SetBookmark(due.bookmark);
        RowWrite row(m_rsMoves);
        due.PlayInto(row);
        row.Set(QStringLiteral("MoveLastType"), QString());
        row.Save();
    }
    m_marksDue.clear();
    ReturnTo(m_rsMoves, here);
}

// The animal's movements written with their last-movement marks, each row
// with what its step set.
bool ChainRebuild::Marks(const ChainWalk<ChainRebuild>& walk)
{
    if (!m_firstMoveBookmark.IsEmpty()) {
        const vb::Variant here = m_rsMoves->EOF_() ? vb::Variant() : m_rsMoves->Bookmark();
        m_rsMoves->SetBookmark(m_firstMoveBookmark);
        for (; !m_rsMoves->EOF_() && Number(m_fMoveLSID) == m_lsid; m_rsMoves->MoveNext()) {
            const std::int32_t id = Number(m_fMoveID);
            DeferredRow* due = DueOf(id);
            const QString last = walk.LastTypeOf(id);
            RowWrite row(m_rsMoves);
            if (due) {
                due->PlayInto(row);
                due->sets.clear();
            }
            // Age-class changes keep their mark.
            if (!(last.isEmpty() && Text(m_fMoveType) == QLatin1String("Y")))
                row.Set(QStringLiteral("MoveLastType"), last);
            row.Save();
        }
        ReturnTo(m_rsMoves, here);
    }
    // A handled movement the walk above did not reach keeps its fields.
    for (const DeferredRow& due : m_marksDue) {
        if (due.sets.empty()) continue;
        const vb::Variant here = m_rsMoves->EOF_() ? vb::Variant() : m_rsMoves->Bookmark();
        m_rsMoves->SetBookmark(due.bookmark);
        RowWrite row(m_rsMoves);
        due.PlayInto(row);
        row.Save();
        ReturnTo(m_rsMoves, here);
    }
    m_marksDue.clear();
    return true;
}

bool ChainRebuild::SetGroup(std::int32_t group)
{
    m_db->Execute(QStringLiteral("UPDATE Livestock SET LSGroup = %1 WHERE LSIDNo = %2").arg(group).arg(m_lsid),
                  jet::dbFailOnError);
    return true;
}

} // namespace

ChainRebuildBatch::ChainRebuildBatch()
{
    if (g_rebuildBatchDepth++ == 0) g_rebuildMemory = RebuildMemory();
}

ChainRebuildBatch::~ChainRebuildBatch()
{
    if (--g_rebuildBatchDepth == 0) g_rebuildMemory = RebuildMemory();
}

namespace {

// The animals whose new movement's chain waits in a ChainRebuildQueue.
struct WaitingChains {
    const jet::Database* db = nullptr;
    bool feedGroupsRead = false, noFeedGroups = false;
    std::vector<std::int32_t> animals;
    // By animal: whether it waits, and whether a new taking-on movement is
    // among its waiting ones.
    struct Waiting {
        bool takenOn = false;
    };
    animalrules::NumberedRows<Waiting> waiting;
    // By animal, while the queue lives: its movements as they were written,
    // while they are all it has and nothing else wrote them since.
    struct Written {
        bool known = true;
        std::vector<WrittenMovement> moves;
    };
    animalrules::NumberedRows<Written> written;
    // The count of writes to Movements after the first movement written
    // through the insert (or the rebuild after it); once another write is
    // seen nothing held is used.
    bool movesCounted = false, movesWrittenElsewhere = false;
    jet::Database::TableWriteCount moves;
    std::int64_t movesInserted = 0;   // by the insert since that count
};
int g_chainQueueDepth = 0;
WaitingChains g_chains;

// The animals of one rebuild at most, when they are listed by number.
constexpr std::size_t kAnimalsPerRebuild = 200;

// Rebuilds the animals' chains: numbers that lie close together (as an
// import's new animals do) in one walk over the range they span, read once;
// scattered ones in walks of a list of numbers each.
void RebuildAnimals(const std::vector<std::int32_t>& animals)
{
    if (animals.empty()) return;
    const auto [lowest, highest] = std::minmax_element(animals.begin(), animals.end());
    const double span = static_cast<double>(*highest) - static_cast<double>(*lowest) + 1.0;
    if (*lowest > 0 && animals.size() > kAnimalsPerRebuild / 4 && span <= 2.0 * static_cast<double>(animals.size())) {
        ChainRebuild rebuild(animals, *lowest, *highest);
        rebuild.Run();
        return;
    }
    for (std::size_t from = 0; from < animals.size(); from += kAnimalsPerRebuild) {
        ChainRebuild rebuild(std::vector<std::int32_t>(
            animals.begin() + static_cast<std::ptrdiff_t>(from),
            animals.begin() + static_cast<std::ptrdiff_t>(std::min(animals.size(), from + kAnimalsPerRebuild))));
        rebuild.Run();
    }
}

// The calendar day of a date as the rebuild's merge takes it, when it is
// one of the years 100 to 9999.
bool PlainDay(vb::Date d, std::int64_t& day)
{
    const MergeKey k = KeyOf(0, d);
    day = k.day;
    return k.plain;
}

// The waiting animals whose movements the queue holds as they were written,
// checked on what it holds: their rows, group moves, invoice lines and the
// businesses read again, and walked by the rebuild's own walk (ChainWalk)
// over what it holds.  An animal whose rebuild would write nothing is left
// alone; any other (or one the check cannot tell) is left to the rebuild.
// Only movements of the common shapes are walked here: purchases, sales and
// deaths on days one after another, with group moves on days one after
// another.
class HeldChainCheck {
public:
    explicit HeldChainCheck(jet::Database& db) : m_db(db) {}
    // The animals listed that still need their rebuild.
    std::vector<std::int32_t> Unsettled(const std::vector<std::int32_t>& animals);

private:
    struct AnimalFacts {
        bool read = false;
        // Her group moves are m_stays[firstStay, firstStay + stays), when
        // they came one after another and her rows were read as the
        // rebuild reads them (else unclear).
        bool unclear = false;
        std::uint32_t firstStay = 0, stays = 0;
        std::uint32_t movesRead = 0;   // her movements on file
        QString lsType;
        vb::Variant dob;
        std::int32_t group = 0;
    };
    struct GroupMoveFacts {
        GroupMoveRow row;   // as the walk reads it, without the next one
        vb::Variant primary, sysDelValue, leaveValue;
    };
    struct InvoiceFacts {
        bool read = false, twice = false;
        QString type, nominal;
        vb::Variant source;
    };
    class HeldRows;
    bool Candidate(const WaitingChains::Written& memory) const;
    bool Read(std::int32_t lowest, std::int32_t highest, std::int32_t firstInvoice, std::int32_t lastInvoice);
    // Whether the rebuild of the animal would write nothing.
    bool WritesNothing(std::int32_t lsid, const std::vector<WrittenMovement>& moves);
    // (The lines of an import mostly share a few codes: the last one is kept.)
    QString StockTypeOf(const QString& nominal)
    {
        if (!m_lastNominalSet || nominal != m_lastNominal) {
            m_lastNominal = nominal;
            m_lastNominalSet = true;
            m_lastStockType = m_nominalStockTypes.value(nominal.trimmed().toUpper());
        }
        return m_lastStockType;
    }
    bool m_lastNominalSet = false;
    QString m_lastNominal, m_lastStockType;
    QString RecordType(const vb::Variant& naid) const
    {
        return naid.IsNull() || naid.IsEmpty() ? QString() : m_recordTypes.value(vb::NzLng(naid));
    }

    jet::Database& m_db;
    // By number from the lowest read.
    std::int32_t m_lowest = 0, m_firstInvoice = 0;
    std::vector<AnimalFacts> m_animals;
    std::vector<GroupMoveFacts> m_stays;
    std::vector<InvoiceFacts> m_invoices;
    AnimalFacts* AnimalAt(std::int32_t lsid)
    {
        const std::int64_t at = static_cast<std::int64_t>(lsid) - m_lowest;
        return at >= 0 && at < static_cast<std::int64_t>(m_animals.size()) ? &m_animals[static_cast<std::size_t>(at)] : nullptr;
    }
    InvoiceFacts* InvoiceAt(std::int32_t invID)
    {
        const std::int64_t at = static_cast<std::int64_t>(invID) - m_firstInvoice;
        return at >= 0 && at < static_cast<std::int64_t>(m_invoices.size()) ? &m_invoices[static_cast<std::size_t>(at)] : nullptr;
    }
    QHash<std::int32_t, QString> m_recordTypes;
    QHash<QString, QString> m_nominalStockTypes;
};

bool HeldChainCheck::Candidate(const WaitingChains::Written& memory) const
{
    if (!memory.known || memory.moves.empty()) return false;
    // In the walk's order as written: on later dates, or at one date and
    // time by their letters (single capitals) in order.
    auto capital = [](const QString& t) { return t.size() == 1 && t.at(0) >= QLatin1Char('A') && t.at(0) <= QLatin1Char('Z'); };
    for (std::size_t i = 0; i < memory.moves.size(); ++i) {
        const WrittenMovement& m = memory.moves[i];
        std::int64_t day = 0;
        if (m.type != QLatin1String("M") || m.invID <= 0 || !m.chainSet || !PlainDay(m.date, day)) return false;
        if (i == 0) continue;
        const WrittenMovement& before = memory.moves[i - 1];
        if (!(before.date.serial < m.date.serial
              || (before.date.serial == m.date.serial && capital(before.subType) && capital(m.subType)
                  && before.subType <= m.subType)))
            return false;
    }
    return true;
}

bool HeldChainCheck::Read(std::int32_t lowest, std::int32_t highest, std::int32_t firstInvoice,
                          std::int32_t lastInvoice)
{
    if (!animalrules::TableHasFields(QStringLiteral("GroupMove"),
                                     {"GPMLSID", "GPMDate", "GPMLDate", "GPMGroup", "GPMSysDel", "GPMPrimary"})
        || !animalrules::TableHasFields(QStringLiteral("Invoice"), {"InvID", "InvType", "InvNom", "InvSorDestID"}))
        return false;
    // The lines are kept by number: only where they lie close together.
    if (static_cast<double>(lastInvoice) - firstInvoice + 1.0 > 4.0 * (static_cast<double>(highest) - lowest + 1.0) + 1024.0)
        return false;
    m_lowest = lowest;
    m_firstInvoice = firstInvoice;
    m_animals.assign(static_cast<std::size_t>(static_cast<std::int64_t>(highest) - lowest + 1), AnimalFacts());
    m_invoices.assign(static_cast<std::size_t>(static_cast<std::int64_t>(lastInvoice) - firstInvoice + 1), InvoiceFacts());
    m_stays.reserve(m_animals.size());
    const QString range = QStringLiteral(" >= %1 AND %2 <= %3");
    {
        jet::RecordsetPtr rs = m_db.OpenRecordset(
            RebuiltAnimalsSQL(QStringLiteral("Livestock.LSIDNo") + range.arg(lowest).arg(QStringLiteral("Livestock.LSIDNo")).arg(highest)),
            jet::dbOpenSnapshot);
        const jet::Field* id = &rs->Fields(QStringLiteral("LSIDNo"));
        const jet::Field* type = &rs->Fields(QStringLiteral("LSIDType"));
        const jet::Field* dob = &rs->Fields(QStringLiteral("LSDOB"));
        const jet::Field* group = &rs->Fields(QStringLiteral("LSGroup"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            AnimalFacts* found = AnimalAt(Number(id));
            if (!found) continue;
            AnimalFacts& a = *found;
            a.read = true;
            a.lsType = Text(type);
            a.dob = dob->Value();
            a.group = Number(group);
        }
        rs->Close();
    }
    {
        jet::RecordsetPtr rs = m_db.OpenRecordset(
            QStringLiteral("SELECT GPMLSID, GPMDate, GPMLDate, GPMGroup, GPMSysDel, GPMPrimary FROM GroupMove WHERE GPMLSID")
                + range.arg(lowest).arg(QStringLiteral("GPMLSID")).arg(highest),
            jet::dbOpenSnapshot);
        const jet::Field* id = &rs->Fields(QStringLiteral("GPMLSID"));
        const jet::Field* date = &rs->Fields(QStringLiteral("GPMDate"));
        const jet::Field* leave = &rs->Fields(QStringLiteral("GPMLDate"));
        const jet::Field* group = &rs->Fields(QStringLiteral("GPMGroup"));
        const jet::Field* sysDel = &rs->Fields(QStringLiteral("GPMSysDel"));
        const jet::Field* primary = &rs->Fields(QStringLiteral("GPMPrimary"));
        std::int32_t lastAnimal = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t lsid = Number(id);
            AnimalFacts* a = AnimalAt(lsid);
            if (!a) continue;
            double serial = 0, leaveSerial = 0;
            if (date->Type() != jet::JetType::Date || !date->NumberValue(serial) || leave->Type() != jet::JetType::Date
                || !leave->NumberValue(leaveSerial) || (a->stays > 0 && lastAnimal != lsid)) {
                a->unclear = true;
                continue;
            }
            lastAnimal = lsid;
            if (a->stays == 0) a->firstStay = static_cast<std::uint32_t>(m_stays.size());
            ++a->stays;
            GroupMoveFacts g;
            g.row.date = vb::Date(serial);
            g.row.readLeave = vb::Date(leaveSerial);
            g.row.group = Number(group);
            g.sysDelValue = sysDel->Value();
            g.row.sysDel = Number(sysDel);
            g.primary = primary->Value();
            g.leaveValue = leave->Value();
            m_stays.push_back(std::move(g));
        }
        rs->Close();
    }
    {
        // Each movement's invoice line, read as the rebuild reads it (by the
        // animals' index, the line by its number); and the animals'
        // movements counted.
        jet::RecordsetPtr rs = m_db.OpenRecordset(
            QStringLiteral("SELECT Movements.MoveID, Movements.MoveLSID, Movements.MoveInvID, Invoice.InvType, "
                           "Invoice.InvNom, Invoice.InvSorDestID FROM Movements LEFT JOIN Invoice ON "
                           "Movements.MoveInvID = Invoice.InvID WHERE Movements.MoveLSID")
                + range.arg(lowest).arg(QStringLiteral("Movements.MoveLSID")).arg(highest)
                + QStringLiteral(" AND Movements.MoveType & '' IN ('M', 'N', 'Y') ORDER BY Movements.MoveLSID, "
                                 "Movements.MoveID"),
            jet::dbOpenSnapshot);
        const jet::Field* moveID = &rs->Fields(QStringLiteral("MoveID"));
        const jet::Field* lsid = &rs->Fields(QStringLiteral("MoveLSID"));
        const jet::Field* id = &rs->Fields(QStringLiteral("MoveInvID"));
        const jet::Field* type = &rs->Fields(QStringLiteral("InvType"));
        const jet::Field* nominal = &rs->Fields(QStringLiteral("InvNom"));
        const jet::Field* source = &rs->Fields(QStringLiteral("InvSorDestID"));
        std::int32_t lastMove = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t move = Number(moveID);
            const bool again = move == lastMove;
            lastMove = move;
            if (AnimalFacts* a = AnimalAt(Number(lsid))) {
                ++a->movesRead;
                if (again) a->unclear = true;   // two lines of one number
            }
            InvoiceFacts* found = InvoiceAt(Number(id));
            if (!found) continue;
            if (found->read) {
                found->twice = true;
                continue;
            }
            found->read = true;
            found->type = Text(type).trimmed();
            found->nominal = Text(nominal);
            found->source = source->Value();
        }
        rs->Close();
    }
    {
        jet::RecordsetPtr rs = m_db.OpenRecordset(QStringLiteral("SELECT NAID, NARecType FROM Customers"),
                                                  jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant naid = rs->Fields(0L).Value();
            if (!naid.IsNull() && !naid.IsEmpty()) m_recordTypes.insert(vb::NzLng(naid), vb::NzStr(rs->Fields(1L).Value()));
        }
        rs->Close();
    }
    m_nominalStockTypes = NominalStockTypes();
    return true;
}

// The rows of one animal as the queue holds them, for the rebuild's walk:
// what the walk works out is compared with what they hold, and any change
// stops it.  Her group moves on days one after another (no two on one date
// and time), eight at most; of her movements, those of the shapes the
// check takes (see Candidate).  What the rows cannot tell (an age-class
// change, a move between holdings, a last-movement mark that is empty)
// counts as a change.
class HeldChainCheck::HeldRows {
public:
    HeldRows(HeldChainCheck& check, const AnimalFacts& animal, const std::vector<WrittenMovement>& moves)
        : m_check(check), m_moves(moves), m_gms(check.m_stays.data() + animal.firstStay), m_gmCount(animal.stays)
    {
    }
    // Whether her group moves are of the shape walked here.
    bool Ready()
    {
        if (m_gmCount > m_gmDays.size()) return false;
        for (std::size_t i = 0; i < m_gmCount; ++i) {
            if (!PlainDay(m_gms[i].row.date, m_gmDays[i])) return false;
            if (i > 0 && !(m_gms[i - 1].row.date.serial < m_gms[i].row.date.serial)) return false;
        }
        return true;
    }

    // Each stream by the day of its rows (all hers), and after them its end.
    using Key = std::int64_t;
    static constexpr Key kEnd = std::numeric_limits<Key>::max();
    Key EndKey(std::int32_t) const { return kEnd - 1; }
    Key MoveKey() const
    {
        std::int64_t day = kEnd;
        if (m_mi < m_moves.size()) PlainDay(m_moves[m_mi].date, day);
        return day;
    }
    Key GroupMoveKey() const { return m_gi < m_gmCount ? m_gmDays[m_gi] : kEnd; }
    void NextMove() { ++m_mi; }
    void NextGroupMove() { ++m_gi; }

    char MoveKind() const { return 'M'; }   // the only kind a candidate holds
    std::int32_t MoveID() const { return Move().moveID; }
    QString MoveSubType() const { return Move().subType; }
    vb::Date MoveDate() const { return Move().date; }
    std::int32_t MoveDestination() const { return Move().destination; }
    bool MoveContext(std::int32_t, MovementContext& ctx) const
    {
        const WrittenMovement& m = Move();
        const InvoiceFacts* inv = m_check.InvoiceAt(m.invID);
        if (inv && inv->read) {
            if (inv->twice) return false;
            ctx.InvType = inv->type;
            ctx.InvNom = inv->nominal;
            ctx.InvSorDestID = vb::NzLng(inv->source);
            ctx.SourceNARecType = m_check.RecordType(inv->source);
        } else {
            ctx = MovementContext();
        }
        ctx.DestNARecType = m_check.m_recordTypes.value(m.destination);
        return true;
    }
    bool MoveDocNo(QString&) const { return false; }
    QString Sex() const { return QString(); }
    QString StockTypeOfNominal(const QString& nominal) { return m_check.StockTypeOf(nominal); }
    bool MovementDue(std::int32_t, std::int32_t prevID, const QString& idType, const QString& stockType) const
    {
        const WrittenMovement& m = Move();
        return m.prevID == prevID && !m.idType.isEmpty() && m.idType == idType
               && (stockType.isEmpty() || (!m.lsidType.isEmpty() && m.lsidType == stockType));
    }
    bool LaterAgeChange(bool&) const { return false; }
    bool WriteAgeChange(const AgeChangeSets&) const { return false; }

    void GroupMet(std::int32_t) const {}
    GroupMoveRow GroupMoveAt() const
    {
        GroupMoveRow g = m_gms[m_gi].row;
        if (m_gi + 1 < m_gmCount) {
            g.hasNext = true;
            g.nextDate = m_gms[m_gi + 1].row.date;
        }
        return g;
    }
    void HoldLastGroupMove() { m_lastGM = m_gi; }
    bool WriteLastGroupMove(const GroupMoveSets& sets, vb::Date leave) const
    {
        const GroupMoveFacts& g = m_gms[m_lastGM];
        return Holds(g.primary, vb::Variant(sets.primary)) && (!sets.sysDelSet || Holds(g.sysDelValue, vb::Variant(sets.sysDel)))
               && Holds(g.leaveValue, vb::Variant(leave));
    }
    bool Marks(const ChainWalk<HeldRows>& walk) const
    {
        for (const WrittenMovement& m : m_moves) {
            const QString last = walk.LastTypeOf(m.moveID);
            if (last.isEmpty() || m.lastType != last) return false;
        }
        return true;
    }
    bool SetGroup(std::int32_t) const { return false; }

private:
    const WrittenMovement& Move() const { return m_moves[m_mi]; }

    HeldChainCheck& m_check;
    const std::vector<WrittenMovement>& m_moves;
    const GroupMoveFacts* m_gms;
    std::size_t m_gmCount;
    std::array<std::int64_t, 8> m_gmDays{};
    std::size_t m_mi = 0, m_gi = 0, m_lastGM = 0;
};

bool HeldChainCheck::WritesNothing(std::int32_t lsid, const std::vector<WrittenMovement>& moves)
{
    const AnimalFacts* found = AnimalAt(lsid);
    // Not an animal the rebuild walks: it writes nothing for her.
    if (!found || !found->read) return true;
    if (found->unclear || found->movesRead != moves.size()) return false;
    HeldRows rows(*this, *found, moves);
    if (!rows.Ready()) return false;
    ChainWalk<HeldRows> walk(rows);
    // A changed stay recounts the animal's group feeds: left to the rebuild.
    return walk.Animal(lsid, found->lsType, vb::CDate(vb::Nz(found->dob, 0)), found->group) && !walk.Changed();
}

std::vector<std::int32_t> HeldChainCheck::Unsettled(const std::vector<std::int32_t>& animals)
{
    std::vector<std::int32_t> candidates, rest;
    std::int32_t lowest = 0, highest = 0, firstInvoice = 0, lastInvoice = 0;
    for (std::int32_t id : animals) {
        const WaitingChains::Written* memory = g_chains.written.find(id);
        if (id <= 0 || !memory || !Candidate(*memory)) {
            rest.push_back(id);
            continue;
        }
        if (candidates.empty()) lowest = highest = id, firstInvoice = lastInvoice = memory->moves.front().invID;
        candidates.push_back(id);
        lowest = std::min(lowest, id);
        highest = std::max(highest, id);
        for (const WrittenMovement& m : memory->moves) {
            firstInvoice = std::min(firstInvoice, m.invID);
            lastInvoice = std::max(lastInvoice, m.invID);
        }
    }
    // Read by the range of their numbers: only where they lie close
    // together, as an import's do.
    if (candidates.empty()
        || static_cast<double>(highest) - lowest + 1.0 > 2.0 * static_cast<double>(candidates.size()) + 16.0
        || !Read(lowest, highest, firstInvoice, lastInvoice))
        return animals;
    for (std::int32_t id : candidates) {
        bool settled = false;
        try {
            settled = WritesNothing(id, g_chains.written.find(id)->moves);
        } catch (const vb::Error&) {
            settled = false;
        }
        if (!settled) rest.push_back(id);
    }
    return rest;
}

} // namespace

bool ChainTablesThere()
{
    return animalrules::TableHasFields(QStringLiteral("Livestock"), {"LSIDNo", "LSIDType", "LSDOB", "LSSex", "LSGroup"})
           && animalrules::TableHasFields(QStringLiteral("Movements"), {"MoveID", "MoveLSID", "MoveType", "MoveSubType",
                                                                          "MoveDate", "MovePrevID", "MoveIDType", "MoveLastType"});
}

void WriteWaitingChains()
{
    if (g_chains.animals.empty()) return;
    std::vector<std::int32_t> animals = std::move(g_chains.animals);
    g_chains.animals.clear();
    g_chains.waiting = animalrules::NumberedRows<WaitingChains::Waiting>();
    if (!ChainTablesThere()) return;
    jet::Database& db = *xavora::g_dbDataSet;
    // What the queue holds of the movements is used only while nothing but
    // their insert wrote Movements since the queue began.
    const jet::Database::TableWriteCount moves = db.TableWrites(QStringLiteral("Movements"));
    const bool held = g_chains.movesCounted && !g_chains.movesWrittenElsewhere && moves.SameApartFromRows(g_chains.moves)
                      && moves.rows == g_chains.moves.rows + g_chains.movesInserted;
    // Another write may have changed any animal's rows, waiting or not:
    // nothing the queue holds is used again.
    if (g_chains.movesCounted && !held) g_chains.movesWrittenElsewhere = true;
    if (held) animals = HeldChainCheck(db).Unsettled(animals);
    // A rebuilt animal's rows may change: what the queue holds of them goes.
    for (std::int32_t id : animals)
        if (WaitingChains::Written* memory = g_chains.written.find(id)) {
            memory->known = false;
            memory->moves.clear();
        }
    RebuildAnimals(animals);
    // The rebuild's own writes are to the animals just forgotten.
    if (held && !animals.empty()) {
        g_chains.moves = db.TableWrites(QStringLiteral("Movements"));
        g_chains.movesInserted = 0;
    }
}

void SettleChainOf(std::int32_t lngLSIDNo)
{
    if (g_chains.waiting.contains(lngLSIDNo)) WriteWaitingChains();
}

void SettleTakenOnChainOf(std::int32_t lngLSIDNo)
{
    const WaitingChains::Waiting* found = g_chains.waiting.find(lngLSIDNo);
    if (found && found->takenOn) WriteWaitingChains();
}

// Keeps the movement just written for the animal while the queue holds
// every movement she has as written; and counts the writes to Movements.
void NoteWritten(std::int32_t lsid, const WrittenMovement* written)
{
    bool added = false;
    WaitingChains::Written& memory = g_chains.written.at(lsid, &added);
    if (written && written->allOfTheAnimals && (added || memory.known)
        && memory.moves.size() == static_cast<std::size_t>(written->earlier))
        memory.moves.push_back(*written);
    else {
        memory.known = false;
        memory.moves.clear();
    }
    if (!written) {
        g_chains.movesWrittenElsewhere = true;
        return;
    }
    // Counted from the first: every write to the table after it is one of
    // the insert's own, or the count tells otherwise when it is used.
    if (!g_chains.movesCounted) {
        g_chains.moves = xavora::g_dbDataSet->TableWrites(QStringLiteral("Movements"));
        g_chains.movesCounted = true;
    } else {
        ++g_chains.movesInserted;
    }
}

void RebuildNewMovementChain(std::int32_t lngLSIDNo, bool blnTakenOn, const WrittenMovement* written)
{
    if (g_chainQueueDepth > 0 && lngLSIDNo > 0) {
        if (g_chains.db != xavora::g_dbDataSet.get()) {
            g_chains = WaitingChains();
            g_chains.db = xavora::g_dbDataSet.get();
        }
        // An animal's rebuild may recount its group feed records (new rows
        // of their own): it waits only in a data set whose groups have none.
        if (!g_chains.feedGroupsRead) {
            std::unordered_set<std::int32_t> groups;
            g_chains.noFeedGroups = ReadFeedGroups(*xavora::g_dbDataSet, groups) && groups.empty();
            g_chains.feedGroupsRead = true;
        }
        if (g_chains.noFeedGroups) {
            bool added = false;
            WaitingChains::Waiting& waits = g_chains.waiting.at(lngLSIDNo, &added);
            if (added) g_chains.animals.push_back(lngLSIDNo);
            if (blnTakenOn) waits.takenOn = true;
            NoteWritten(lngLSIDNo, written);
            return;
        }
    }
    RebuildGroupMovesFromMovements(lngLSIDNo);
}

ChainRebuildQueue::ChainRebuildQueue()
{
    if (g_chainQueueDepth++ == 0) g_chains = WaitingChains();
}

ChainRebuildQueue::~ChainRebuildQueue()
{
    if (--g_chainQueueDepth == 0) g_chains = WaitingChains();
}

void ChainRebuildQueue::Write() { WriteWaitingChains(); }

void RebuildGroupMovesFromMovements(std::int32_t lngLSIDNo)
{
    // A data set without individually recorded animals' movements has no chain.
    if (!ChainTablesThere()) return;
    ChainRebuild rebuild(lngLSIDNo);
    rebuild.Run();
}

void RebuildGroupMovesOfAnimals(const std::vector<std::int32_t>& animals)
{
    if (animals.empty() || !ChainTablesThere()) return;
    RebuildAnimals(animals);
}

} // namespace ToolKit
