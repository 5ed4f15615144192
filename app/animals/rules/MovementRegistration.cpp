// Registration fields of movements.
#include "app/animals/rules/MovementRegistration.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/NumberedRows.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Error.h"
#include "platform/jet/DaoConstants.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Temp_Shared_Stuff {

namespace {

// A transaction identifier from a service, as checked before it is stored:
// at most the field's length, printable characters only.
QString CheckedTID(const QString& strTID, int intMaxLength, const QString& source)
{
    const QString tid = strTID.trimmed();
    bool printable = true;
    for (const QChar c : tid)
        if (!c.isPrint()) printable = false;
    if (tid.size() > intMaxLength || !printable)
        vb::Raise(5, source, QStringLiteral("Invalid transaction identifier: ") + QString(tid).replace(QRegularExpression(QStringLiteral("[^[:print:]]")), QStringLiteral("?")));
    return tid;
}

// The SET list of one registration set ("" or "2").
QStringList SetList(const std::optional<MoveRegValues>& values, bool blnReady, const QString& suffix)
{
    QStringList set;
    if (!values) {
        set << QStringLiteral("MoveRegStatus") + suffix + QStringLiteral(" = ") + QString::number(blnReady ? MRS_READY : MRS_CONFIRMED_CLEARDOWN_OR_USER);
        return set;
    }
    if (values->blnSetRow) set << QStringLiteral("MoveRegRow") + suffix + QStringLiteral(" = ") + QString::number(values->lngRow);
    if (values->blnSetTID)
        set << QStringLiteral("MoveRegTID") + suffix + QStringLiteral(" = ")
                   + ulvshared::SqlQuote(CheckedTID(values->strTID, suffix.isEmpty() ? 14 : 15, QStringLiteral("UpdateMoveRegStatus")));
    if (values->blnSetStatus) set << QStringLiteral("MoveRegStatus") + suffix + QStringLiteral(" = ") + QString::number(values->lngStatus);
    return set;
}

const QString kNoN = QStringLiteral("InStr(Nz(%1.NARecType, ''), 'N') = 0");
QString HasOwnOrHired(const QString& alias)
{
    return QStringLiteral("(InStr(Nz(%1.NARecType, ''), 'H') > 0 OR InStr(Nz(%1.NARecType, ''), '@') > 0 "
                          "OR InStr(Nz(%1.NARecType, ''), '^') > 0)").arg(alias);
}

// The tables the rules of both sets read of a movement: its animal, its
// destination, the movement before it in its chain and that one's
// destination (where it comes from), and the sex codes of its kind.
const QString kMovementSides = QStringLiteral(
    "(((Movements AS M LEFT JOIN Livestock AS L ON M.MoveLSID = L.LSIDNo) "
    "LEFT JOIN Customers AS Dest ON M.MoveDestination = Dest.NAID) "
    "LEFT JOIN Movements AS Prev ON M.MovePrevID = Prev.MoveID) "
    "LEFT JOIN Customers AS Src ON Prev.MoveDestination = Src.NAID");
const QString kChosenFrom = QStringLiteral("(") + kMovementSides
                            + QStringLiteral(") INNER JOIN Sex ON Sex.SexAT = Left(L.LSIDType, 1)");

// The rules of a set over the tables above: the first set takes movements
// that need an "on" report, the second those that need an "off" report.
// The sex code a set's animal kind must have: as the join's condition, or,
// without the join, as whether the kind has it.
QString SexCode(bool blnFirstSet) { return blnFirstSet ? QStringLiteral("'B'") : QStringLiteral("'S'"); }
QString KindHasSexCode(bool blnFirstSet)
{
    return QStringLiteral("EXISTS (SELECT Sex.Sex FROM Sex WHERE Sex.SexAT = Left(L.LSIDType, 1) AND Sex.Sex = ")
           + SexCode(blnFirstSet) + QStringLiteral(")");
}
QString SetRules(bool blnFirstSet, const QString& sexTerm)
{
    const QString srcOpen = QStringLiteral("(Nz(Src.NAMAFFHold, '') = '' OR ") + kNoN.arg(QStringLiteral("Src")) + QStringLiteral(")");
    if (blnFirstSet)
        return sexTerm + QStringLiteral(" AND Nz(M.MoveSubType, '') NOT IN ('Y', 'Z') AND ") + srcOpen + QStringLiteral(" AND ")
               + HasOwnOrHired(QStringLiteral("Dest")) + QStringLiteral(" AND ") + kNoN.arg(QStringLiteral("Dest"));
    return sexTerm + QStringLiteral(" AND ") + kNoN.arg(QStringLiteral("Dest")) + QStringLiteral(" AND ")
           + HasOwnOrHired(QStringLiteral("Src")) + QStringLiteral(" AND ") + srcOpen;
}
QString SetRules(bool blnFirstSet) { return SetRules(blnFirstSet, QStringLiteral("Sex.Sex = ") + SexCode(blnFirstSet)); }

// The movements the rules of a set choose, as a subquery of MoveIDs; narrow,
// when given, limits it to the records chosen (a condition on M) so that one
// movement's update reads one movement, not the whole table.
QString ChosenMovements(bool blnFirstSet, const QString& narrow)
{
    QString where = SetRules(blnFirstSet);
    if (!narrow.isEmpty()) where = narrow + QStringLiteral(" AND ") + where;
    return QStringLiteral("SELECT M.MoveID FROM ") + kChosenFrom + QStringLiteral(" WHERE ") + where;
}

// Cattle's first movements with no departure and no claim event.
QString FirstRegistrations(const QString& narrow)
{
    return QStringLiteral(
        "SELECT M.MoveID FROM Movements AS M INNER JOIN Livestock AS L ON M.MoveLSID = L.LSIDNo "
        "WHERE ") + (narrow.isEmpty() ? QString() : narrow + QStringLiteral(" AND ")) + QStringLiteral("M.MoveType = 'M' AND Nz(M.MovePrevID, 0) = 0 AND InStr(L.LSIDType, 'B') > 0 "
        "AND Nz(L.LSDeleteInd, '') = '' "
        "AND NOT EXISTS (SELECT D.MoveID FROM Movements AS D WHERE D.MoveLSID = L.LSIDNo AND D.MoveType = 'M' "
        "AND (Nz(D.MoveIDType, '') LIKE 'Y*' OR Nz(D.MoveIDType, '') LIKE 'Z*')) "
        "AND NOT EXISTS (SELECT U.UseID FROM Usage AS U WHERE U.UseLSID = L.LSIDNo AND U.UseType = 'S')");
}

} // namespace

namespace {

// One movement's registration fields waiting in a MoveRegStatusBatch: the
// SET lists of its two sets (empty: the set is not written).
struct WaitingMove {
    std::int32_t moveID = 0;
    QStringList firstSet, secondSet;
};
// The SET lists of the values last waited for: an import's movements
// mostly take the same values one after another.
struct LastSetLists {
    bool firstKnown = false, secondKnown = false;
    std::optional<MoveRegValues> values;
    QStringList firstSet, secondSet;
    static bool same(const std::optional<MoveRegValues>& a, const std::optional<MoveRegValues>& b)
    {
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        return a->blnSetRow == b->blnSetRow && a->lngRow == b->lngRow && a->blnSetTID == b->blnSetTID
               && a->strTID == b->strTID && a->blnSetStatus == b->blnSetStatus && a->lngStatus == b->lngStatus;
    }
};
struct WaitingMoves {
    std::vector<WaitingMove> moves;
    std::unordered_set<std::int32_t> animals;
    LastSetLists last;
};
int g_moveRegBatchDepth = 0;
WaitingMoves g_waiting;

// The movements whose registration fields went in with their insert, and
// what the rules read of the businesses and sex codes when they were worked
// out (every row of the two small tables, read again whenever the
// transaction's write counts show either written).
struct Business {
    QString recType, holding;
    // What the rules ask of it, worked out once.
    bool markedN = false, ownOrHired = false, noHolding = false;
    bool operator==(const Business& o) const { return recType == o.recType && holding == o.holding; }
};
struct FoldedMoves {
    const jet::Database* db = nullptr;
    bool read = false;
    jet::Database::TableWriteCount customers, sexes;
    QHash<std::int32_t, Business> businesses;
    std::vector<std::pair<QString, QString>> sexCodes;   // SexAT, Sex
    // Whether a kind (its first letter) has the codes B and S, as asked.
    QHash<QString, std::pair<bool, bool>> kindCodes;
    struct Move {
        std::int32_t lsid = 0;
        FoldedMoveReg reg;
        // The movement of the same animal noted before this one (0: none).
        std::int32_t earlierOfAnimal = 0;
    };
    animalrules::NumberedRows<Move> moves;   // by MoveID
    // By animal, the movement of it noted last: the animal's movements are
    // found from there through each one's earlierOfAnimal.
    animalrules::NumberedRows<std::int32_t> lastOfAnimal;
    // A movement noted again for another animal is that one's as well.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> alsoOfAnimal;
    // Folded movements to choose again: some, or all of them.
    std::unordered_set<std::int32_t> recheck;
    bool recheckAll = false;
};
FoldedMoves g_folded;

// Whether any movement of the animal was noted folded.
bool FoldedMovesOf(std::int32_t lngLSIDNo)
{
    return g_folded.lastOfAnimal.contains(lngLSIDNo) || g_folded.alsoOfAnimal.count(lngLSIDNo);
}

// Text equality as the data set compares text: capitals as small letters,
// trailing blanks left out.
QString WithoutTrailingBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}
bool SameText(const QString& a, const QString& b)
{
    return WithoutTrailingBlanks(a).compare(WithoutTrailingBlanks(b), Qt::CaseInsensitive) == 0;
}

// Reads the businesses and sex codes again when either table was written
// since they were read (or never were); a business or code that changed or
// went has every folded movement chosen again.  False when the data set
// cannot tell (outside a transaction).
bool FoldedTablesCurrent()
{
    jet::Database& db = *xavora::g_dbDataSet;
    if (g_folded.db != &db) {
        g_folded = FoldedMoves();
        g_folded.db = &db;
    }
    const jet::Database::TableWriteCount customers = db.TableWrites(QStringLiteral("Customers"));
    const jet::Database::TableWriteCount sexes = db.TableWrites(QStringLiteral("Sex"));
    if (customers.rows < 0 || sexes.rows < 0) return false;
    if (g_folded.read && customers.Same(g_folded.customers) && sexes.Same(g_folded.sexes)) return true;
    QHash<std::int32_t, Business> businesses;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT NAID, NARecType, NAMAFFHold FROM Customers"),
                                                jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant naid = rs->Fields(0L).Value();
            if (naid.IsNull() || naid.IsEmpty()) continue;
            Business b;
            b.recType = vb::NzStr(rs->Fields(1L).Value());
            b.holding = vb::NzStr(rs->Fields(2L).Value());
            auto has = [&b](const char* letter) {
                return vb::InStr(b.recType, QString::fromLatin1(letter), vb::vbTextCompare) > 0;
            };
            b.markedN = has("N");
            b.ownOrHired = has("H") || has("@") || has("^");
            b.noHolding = SameText(b.holding, QString());
            businesses.insert(vb::NzLng(naid), std::move(b));
        }
        rs->Close();
    }
    std::vector<std::pair<QString, QString>> sexCodes;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT SexAT, Sex FROM Sex"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant kind = rs->Fields(0L).Value(), code = rs->Fields(1L).Value();
            if (kind.IsNull() || kind.IsEmpty() || code.IsNull() || code.IsEmpty()) continue;
            sexCodes.emplace_back(vb::NzStr(kind), vb::NzStr(code));
        }
        rs->Close();
    }
    if (g_folded.read && !g_folded.moves.empty()) {
        bool changed = sexCodes != g_folded.sexCodes;
        for (auto it = g_folded.businesses.cbegin(); !changed && it != g_folded.businesses.cend(); ++it) {
            const auto now = businesses.constFind(it.key());
            changed = now == businesses.cend() || !(*now == it.value());
        }
        if (changed) g_folded.recheckAll = true;
    }
    g_folded.businesses = std::move(businesses);
    g_folded.sexCodes = std::move(sexCodes);
    g_folded.kindCodes.clear();
    // The counts after the reads: a read does not write.
    g_folded.customers = customers;
    g_folded.sexes = sexes;
    g_folded.read = true;
    return true;
}

// Whether the kind (its first letter) has the sex codes B and S.
std::pair<bool, bool> KindCodes(const QString& lsidType)
{
    const QString letter = lsidType.left(1);
    auto found = g_folded.kindCodes.constFind(letter);
    if (found != g_folded.kindCodes.cend()) return found.value();
    std::pair<bool, bool> codes{false, false};
    for (const auto& kc : g_folded.sexCodes)
        if (SameText(kc.first, letter)) {
            if (SameText(kc.second, QStringLiteral("B"))) codes.first = true;
            if (SameText(kc.second, QStringLiteral("S"))) codes.second = true;
        }
    g_folded.kindCodes.insert(letter, codes);
    return codes;
}

// The movements of one statement at most: a statement of a few hundred
// numbers at most is translated once for its shape.
constexpr std::size_t kMovesPerStatement = 200;

// Which of the movements each set's rules choose, read in one pass over
// them: the rows the subquery of each set's update would give.  A row of
// the join with the sex codes is chosen when the kind has the set's code
// and the rest of the rules hold: each movement is read once, with whether
// its kind has each code.
void ChooseMovements(const std::vector<std::int32_t>& ids, std::unordered_set<std::int32_t>& firstSet,
                     std::unordered_set<std::int32_t>& secondSet)
{
    const QString columns = QStringLiteral("SELECT M.MoveID, IIf(") + SetRules(true, KindHasSexCode(true))
                            + QStringLiteral(", 1, 0) AS FirstSet, IIf(") + SetRules(false, KindHasSexCode(false))
                            + QStringLiteral(", 1, 0) AS SecondSet FROM ") + kMovementSides
                            + QStringLiteral(" WHERE M.MoveID IN (");
    const QString rules = QStringLiteral(")");
    for (std::size_t from = 0; from < ids.size(); from += kMovesPerStatement) {
        QString sql = columns;
        for (std::size_t i = from; i < std::min(ids.size(), from + kMovesPerStatement); ++i) {
            if (i > from) sql += QStringLiteral(", ");
            sql += QString::number(ids[i]);
        }
        sql += rules;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t id = vb::NzLng(rs->Fields(0L).Value());
            if (vb::NzLng(rs->Fields(1L).Value()) != 0) firstSet.insert(id);
            if (vb::NzLng(rs->Fields(2L).Value()) != 0) secondSet.insert(id);
        }
        rs->Close();
    }
}

// Stores the SET list on the listed movements.
void WriteSet(const QString& set, const std::vector<std::int32_t>& ids)
{
    if (ids.empty()) return;
    const QString head = QStringLiteral("UPDATE Movements SET ") + set + QStringLiteral(" WHERE Movements.MoveID IN (");
    for (std::size_t from = 0; from < ids.size(); from += kMovesPerStatement) {
        QString sql = head;
        for (std::size_t i = from; i < std::min(ids.size(), from + kMovesPerStatement); ++i) {
            if (i > from) sql += QStringLiteral(", ");
            sql += QString::number(ids[i]);
        }
        xavora::g_dbDataSet->Execute(sql + QStringLiteral(")"), jet::dbFailOnError);
    }
}

// Folded movements chosen again where what their rules read changed: each
// set a movement now takes or no longer takes is written (its values, or
// the fields' defaults its insert wrote).
void RecheckFolded()
{
    if (g_folded.moves.empty()) {
        g_folded.recheck.clear();
        g_folded.recheckAll = false;
        return;
    }
    if (g_folded.db == xavora::g_dbDataSet.get()) FoldedTablesCurrent();
    std::vector<std::int32_t> ids;
    if (g_folded.recheckAll) {
        g_folded.moves.forEach([&ids](std::int32_t id, const FoldedMoves::Move&) { ids.push_back(id); });
    } else {
        for (std::int32_t id : g_folded.recheck)
            if (g_folded.moves.contains(id)) ids.push_back(id);
    }
    g_folded.recheck.clear();
    g_folded.recheckAll = false;
    // The first folded movement is chosen again by the rules' own read each
    // time, a check of the fold that also reads the tables the rules read as
    // the update's own choosing did (the analysis after an import takes in
    // the tables read through their indexes).
    if (ids.empty()) {
        std::int32_t lowest = 0;
        bool any = false;
        g_folded.moves.forEach([&](std::int32_t id, const FoldedMoves::Move&) {
            if (!any || id < lowest) lowest = id;
            any = true;
        });
        ids.push_back(lowest);
    }
    std::sort(ids.begin(), ids.end());
    std::unordered_set<std::int32_t> chosenFirst, chosenSecond;
    ChooseMovements(ids, chosenFirst, chosenSecond);
    for (std::int32_t id : ids) {
        FoldedMoveReg& reg = g_folded.moves.at(id).reg;
        QStringList set;
        auto fields = [&](bool takes, const QString& suffix, const QString& tid) {
            set << QStringLiteral("MoveRegRow") + suffix + QStringLiteral(" = ") + QString::number(takes ? reg.lngRow : 0)
                << QStringLiteral("MoveRegTID") + suffix + QStringLiteral(" = ") + ulvshared::SqlQuote(takes ? tid : QString())
                << QStringLiteral("MoveRegStatus") + suffix + QStringLiteral(" = ") + QString::number(takes ? reg.lngStatus : 0);
        };
        const bool first = chosenFirst.count(id) > 0, second = chosenSecond.count(id) > 0;
        if (first != reg.first) fields(first, QString(), reg.strTID);
        if (second != reg.second) fields(second, QStringLiteral("2"), reg.strTID2);
        reg.first = first;
        reg.second = second;
        if (!set.isEmpty())
            xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Movements SET ") + set.join(QStringLiteral(", "))
                                             + QStringLiteral(" WHERE Movements.MoveID = ") + QString::number(id),
                                         jet::dbFailOnError);
    }
}

// Stores what waits, in the order given: movements one after another that
// take the same values go in one statement for each set, or for both sets
// together on the movements both choose.  The sets write fields that
// neither set's rules read, and fields of their own, so each movement ends
// as its own updates would leave it, and which movements the rules choose
// is read once for all of them first.
void WriteWaiting()
{
    // The rules read each movement's place in its chain: waiting chains first.
    ToolKit::WriteWaitingChains();
    RecheckFolded();
    WaitingMoves waiting = std::move(g_waiting);
    g_waiting = WaitingMoves();
    std::vector<std::int32_t> ids;
    {
        std::unordered_set<std::int32_t> listed;
        for (const WaitingMove& move : waiting.moves)
            if (listed.insert(move.moveID).second) ids.push_back(move.moveID);
    }
    std::unordered_set<std::int32_t> chosenFirst, chosenSecond;
    ChooseMovements(ids, chosenFirst, chosenSecond);
    for (std::size_t from = 0; from < waiting.moves.size();) {
        const WaitingMove& first = waiting.moves[from];
        std::vector<std::int32_t> firstIDs, secondIDs, bothIDs;
        const bool writesFirst = !first.firstSet.isEmpty(), writesSecond = !first.secondSet.isEmpty();
        std::size_t to = from;
        for (; to < waiting.moves.size() && waiting.moves[to].firstSet == first.firstSet
               && waiting.moves[to].secondSet == first.secondSet;
             ++to) {
            const std::int32_t id = waiting.moves[to].moveID;
            const bool inFirst = writesFirst && chosenFirst.count(id), inSecond = writesSecond && chosenSecond.count(id);
            if (inFirst && inSecond) bothIDs.push_back(id);
            else if (inFirst) firstIDs.push_back(id);
            else if (inSecond) secondIDs.push_back(id);
        }
        const QString firstSet = first.firstSet.join(QStringLiteral(", "));
        const QString secondSet = first.secondSet.join(QStringLiteral(", "));
        WriteSet(firstSet + QStringLiteral(", ") + secondSet, bothIDs);
        WriteSet(firstSet, firstIDs);
        WriteSet(secondSet, secondIDs);
        from = to;
    }
}

} // namespace

MoveRegStatusBatch::MoveRegStatusBatch()
{
    if (g_moveRegBatchDepth++ == 0) {
        g_waiting = WaitingMoves();
        g_folded = FoldedMoves();
    }
}

MoveRegStatusBatch::~MoveRegStatusBatch()
{
    if (--g_moveRegBatchDepth == 0) {
        g_waiting = WaitingMoves();
        g_folded = FoldedMoves();
    }
}

bool FoldNewMoveRegStatus(const QString& strLSIDType, const QString& strSubType, std::int32_t lngDestination,
                          std::int32_t lngPrevDestination, const std::optional<MoveRegValues>& regValues,
                          FoldedMoveReg& folded)
{
    folded = FoldedMoveReg();
    if (g_moveRegBatchDepth == 0 || !xavora::g_dbDataSet || !regValues || !regValues->blnSetRow || !regValues->blnSetTID
        || !regValues->blnSetStatus || strLSIDType.isEmpty() || strSubType != strSubType.toUpper())
        return false;
    // An identifier the update would refuse is refused by it, as before.
    const QString tid = regValues->strTID.trimmed();
    bool printable = true;
    for (const QChar c : tid) printable = printable && c.isPrint();
    if (!printable || tid.size() > 14) return false;
    // The businesses and codes are read once and again only for a business
    // not among them: a change to either table meanwhile is found when the
    // batch stores what waits, or a walk asks for the fields, and has every
    // folded movement chosen again then.
    if (g_folded.db != xavora::g_dbDataSet.get() || !g_folded.read) {
        if (!FoldedTablesCurrent()) return false;
    } else if (!g_folded.businesses.contains(lngDestination)
               || (lngPrevDestination >= 0 && !g_folded.businesses.contains(lngPrevDestination))) {
        if (!FoldedTablesCurrent()) return false;
    }
    const auto dest = g_folded.businesses.constFind(lngDestination);
    if (dest == g_folded.businesses.cend()) return false;
    const Business* src = nullptr;
    if (lngPrevDestination >= 0) {
        const auto found = g_folded.businesses.constFind(lngPrevDestination);
        if (found == g_folded.businesses.cend()) return false;
        src = &found.value();
    }
    const Business& to = dest.value();
    // The rules of SetRules, on the values the row and its neighbours hold
    // (a missing movement before it, or business, reads as empty fields).
    const bool srcOpen = !src || src->noHolding || !src->markedN;
    const bool leaves = SameText(strSubType, QStringLiteral("Y")) || SameText(strSubType, QStringLiteral("Z"));
    const std::pair<bool, bool> codes = KindCodes(strLSIDType);
    folded.first = codes.first && !leaves && srcOpen && to.ownOrHired && !to.markedN;
    folded.second = codes.second && !to.markedN && src && src->ownOrHired && srcOpen;
    folded.lngRow = regValues->lngRow;
    folded.lngStatus = regValues->lngStatus;
    folded.strTID = tid;
    folded.strTID2 = tid;
    return true;
}

void NoteFoldedMoveReg(std::int32_t lngLSIDNo, std::int32_t lngMoveID, const FoldedMoveReg& folded)
{
    if (g_moveRegBatchDepth == 0 || lngMoveID < 1) return;
    bool added = false;
    FoldedMoves::Move& move = g_folded.moves.at(lngMoveID, &added);
    const bool sameAnimal = !added && move.lsid == lngLSIDNo;
    move.lsid = lngLSIDNo;
    move.reg = folded;
    if (sameAnimal) return;
    if (!added) {
        // It stays among the movements of the animal it was noted for first.
        g_folded.alsoOfAnimal[lngLSIDNo].push_back(lngMoveID);
        return;
    }
    std::int32_t& last = g_folded.lastOfAnimal.at(lngLSIDNo);
    move.earlierOfAnimal = last;
    last = lngMoveID;
}

void FoldedMoveRegInputChanged(std::int32_t lngMoveID)
{
    if (g_moveRegBatchDepth == 0) return;
    const FoldedMoves::Move* found = g_folded.moves.find(lngMoveID);
    if (!found) return;
    g_folded.recheck.insert(lngMoveID);
    // A status walk of the animal that reads the fields has them set right first.
    g_waiting.animals.insert(found->lsid);
}

void FoldedMoveRegInputsOfAnimalChanged(std::int32_t lngLSIDNo)
{
    if (g_moveRegBatchDepth == 0) return;
    if (!FoldedMovesOf(lngLSIDNo)) return;
    if (const std::int32_t* last = g_folded.lastOfAnimal.find(lngLSIDNo)) {
        for (std::int32_t id = *last; id > 0;) {
            g_folded.recheck.insert(id);
            const FoldedMoves::Move* move = g_folded.moves.find(id);
            id = move ? move->earlierOfAnimal : 0;
        }
    }
    if (const auto also = g_folded.alsoOfAnimal.find(lngLSIDNo); also != g_folded.alsoOfAnimal.end())
        for (std::int32_t id : also->second) g_folded.recheck.insert(id);
    g_waiting.animals.insert(lngLSIDNo);
}

void MoveRegStatusBatch::Write() { WriteWaiting(); }

void WriteWaitingMoveRegStatus() { WriteWaiting(); }

bool NewMoveRegStatusWaits() { return g_moveRegBatchDepth > 0; }

void SettleMoveRegStatusOf(std::int32_t lngLSIDNo)
{
    if (g_waiting.animals.count(lngLSIDNo)) {
        WriteWaiting();
        return;
    }
    // A folded movement of the animal is set right first when the businesses
    // or sex codes its rules read have been written since.
    if (g_moveRegBatchDepth > 0 && FoldedMovesOf(lngLSIDNo) && g_folded.db == xavora::g_dbDataSet.get()) {
        jet::Database& db = *xavora::g_dbDataSet;
        if (!db.TableWrites(QStringLiteral("Customers")).Same(g_folded.customers)
            || !db.TableWrites(QStringLiteral("Sex")).Same(g_folded.sexes))
            WriteWaiting();
    }
}

void UpdateNewMoveRegStatus(std::int32_t lngLSIDNo, std::int32_t lngMoveID, const std::optional<MoveRegValues>& regValues,
                            bool blnSkipSecondSet, bool blnSkipFirstSet)
{
    if (g_moveRegBatchDepth == 0 || lngMoveID < 1) {
        UpdateMoveRegStatus(lngMoveID, false, false, false, regValues, QString(), MRS_NONE_SET, blnSkipSecondSet,
                            blnSkipFirstSet);
        return;
    }
    LastSetLists& last = g_waiting.last;
    if (!LastSetLists::same(last.values, regValues)) {
        last.values = regValues;
        last.firstKnown = last.secondKnown = false;
    }
    // Each set's list is made, and its identifier checked, only when written.
    WaitingMove move;
    move.moveID = lngMoveID;
    if (!blnSkipFirstSet) {
        if (!last.firstKnown) {
            last.firstSet = SetList(regValues, false, QString());
            last.firstKnown = true;
        }
        move.firstSet = last.firstSet;
    }
    if (!blnSkipSecondSet) {
        if (!last.secondKnown) {
            last.secondSet = SetList(regValues, false, QStringLiteral("2"));
            last.secondKnown = true;
        }
        move.secondSet = last.secondSet;
    }
    if (move.firstSet.isEmpty() && move.secondSet.isEmpty()) return;
    g_waiting.moves.push_back(std::move(move));
    g_waiting.animals.insert(lngLSIDNo);
}

void UpdateMoveRegStatus(std::int32_t lngMoveID, bool blnAll, bool blnFirstReg, bool blnReady,
                         const std::optional<MoveRegValues>& regValues, const QString& strCriteria,
                         std::int32_t lngStateLimit, bool blnSkipSecondSet, bool blnSkipFirstSet)
{
    // The records chosen.
    QStringList record;
    QString narrow;
    if (!strCriteria.trimmed().isEmpty()) record << QStringLiteral("(") + strCriteria + QStringLiteral(")");
    if (lngMoveID >= 1) {
        record << QStringLiteral("Movements.MoveID = %1").arg(lngMoveID);
        narrow = QStringLiteral("M.MoveID = %1").arg(lngMoveID);
    } else if (!blnAll) {
        if (!xavora::DAO_ADO->TempTableExists(QStringLiteral("TEMP_MoveRegMoveIDs"))) return;
        record << QStringLiteral("Movements.MoveID IN (SELECT MRMID FROM TEMP_MoveRegMoveIDs)");
    } else if (record.isEmpty()) {
        // All records needs a criterion of its own; without one nothing is changed.
        return;
    }

    auto run = [&](bool firstSet, const QString& chosen) {
        const QString suffix = firstSet ? QString() : QStringLiteral("2");
        const QStringList set = SetList(regValues, blnReady, suffix);
        if (set.isEmpty()) return;
        QStringList where = record;
        where << QStringLiteral("Movements.MoveID IN (") + chosen + QStringLiteral(")");
        if (lngStateLimit != MRS_NONE_SET)
            where << QStringLiteral("Movements.MoveRegStatus") + suffix + QStringLiteral(" <= ") + QString::number(lngStateLimit);
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Movements SET ") + set.join(QStringLiteral(", "))
                                         + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                     jet::dbFailOnError);
    };

    if (blnFirstReg) {
        run(true, FirstRegistrations(narrow));
        return;
    }
    if (!blnSkipFirstSet) run(true, ChosenMovements(true, narrow));
    if (!blnSkipSecondSet) run(false, ChosenMovements(false, narrow));
}

} // namespace Temp_Shared_Stuff

namespace Temp_Shared_Stuff {

bool GetAPHISNotificationState(const QString& strKind, const QString& strCriteria, QString& strCode,
                               QString& strMessage)
{
    strCode.clear();
    strMessage.clear();
    const QString kind = strKind.trimmed().toUpper();
    QString sql, word;
    if (kind == QLatin1String("B")) {
        word = QStringLiteral("birth");
        sql = QStringLiteral("SELECT Movements.MoveRegStatus AS RegState, MoveRegTransactions.MRTRID FROM Movements "
                             "INNER JOIN MoveRegTransactions ON Movements.MoveRegTID = MoveRegTransactions.MRTTID "
                             "WHERE Movements.MoveType = 'M' AND Movements.MoveIDType LIKE 'B*' AND Movements.MoveLSIDType LIKE 'B*'");
    } else if (kind == QLatin1String("D")) {
        word = QStringLiteral("death");
        sql = QStringLiteral("SELECT Movements.MoveRegStatus2 AS RegState, MoveRegTransactions.MRTRID FROM Movements "
                             "INNER JOIN MoveRegTransactions ON Movements.MoveRegTID2 = MoveRegTransactions.MRTTID "
                             "WHERE Movements.MoveType = 'M' AND Movements.MoveSubType = 'Z' AND Movements.MoveLSIDType LIKE 'B*'");
    } else {
        word = QStringLiteral("still-birth");
        const std::int32_t birthItem = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));
        sql = QStringLiteral("SELECT Usage.UseAddInfo1 AS RegState, MoveRegTransactions.MRTRID FROM Usage "
                             "INNER JOIN MoveRegTransactions ON Usage.UseBatchNo = MoveRegTransactions.MRTTID "
                             "WHERE Usage.UseDSID = %1 AND Usage.UseDSLoc > 0 AND Usage.UseLSIDType LIKE 'B*'").arg(birthItem);
    }
    if (!strCriteria.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + strCriteria + QStringLiteral(")");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return true;
    }
    const bool receipt = !vb::NzStr((*rs)(QStringLiteral("MRTRID"))).trimmed().isEmpty();
    const std::int32_t state = vb::NzLng((*rs)(QStringLiteral("RegState")));
    rs->Close();
    if (receipt && state <= 0) {
        strCode = QStringLiteral("U");
        strMessage = QStringLiteral("APHIS ") + word + QStringLiteral(" notification is waiting e-mail confirmation.");
        return false;
    }
    if (receipt) {
        strCode = QStringLiteral("C");
        strMessage = QStringLiteral("The ") + word + QStringLiteral(" notification has been uploaded and confirmed with APHIS.");
        return true;
    }
    strCode = QStringLiteral("U");
    strMessage = QStringLiteral("APHIS upload of this ") + word + QStringLiteral(" notification is incomplete.");
    return false;
}

bool CheckMovementReported(const QString& strIDs, QString& strCode, QString& strMessage, bool blnEvents,
                           bool blnBirthCheck)
{
    strCode.clear();
    strMessage.clear();
    const QString ids = animalrules::CheckedIDList(strIDs, QStringLiteral("CheckMovementReported"));
    if (ids.isEmpty()) return true;
    const QString field = blnEvents ? QStringLiteral("Usage.UseID") : QStringLiteral("Movements.MoveID");
    const QString criterion = ids.contains(QLatin1Char(',')) ? field + QStringLiteral(" IN (") + ids + QStringLiteral(")")
                                                             : field + QStringLiteral(" = ") + ids;
    if (xavora::g->g_strHomeCountry == QLatin1String("I")) {
        if (blnEvents) return GetAPHISNotificationState(QStringLiteral("S"), criterion, strCode, strMessage);
        bool result = GetAPHISNotificationState(QStringLiteral("B"), criterion, strCode, strMessage);
        if (result) result = GetAPHISNotificationState(QStringLiteral("D"), criterion, strCode, strMessage);
        return result;
    }
    if (!xavora::g->g_blnCTSWS) return true;

    CAniReports reports;
    auto found = [&](std::int32_t state, bool arrivalOnly) {
        const QString sql = reports.EMailMovementQuery(criterion, vb::Variant(0), false, true, false, state, QString(), false,
                                                       false, state == CTS_CONFIRMED, arrivalOnly, false, blnBirthCheck);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const bool any = !rs->EOF_();
        rs->Close();
        return any;
    };
    if (found(CTS_RECEIPT, true) || found(CTS_RECEIPT, false)) {
        strCode = QStringLiteral("U");
        strMessage = QStringLiteral("CTS Web-Services processing is incomplete for the movement record.");
        return false;
    }
    if (found(CTS_CONFIRMED, true) || found(CTS_CONFIRMED, false)) {
        strCode = QStringLiteral("C");
        strMessage = QStringLiteral("The movement record has been submitted and confirmed with CTS Web-Services.");
    }
    return true;
}

} // namespace Temp_Shared_Stuff

namespace Animal_Functions {

void SetRegResultForRecords(std::int32_t lngState, const QString& strTID, const QString& strIDs, bool blnEvents,
                            const QString& strDateLimit)
{
    const QString ids = animalrules::CheckedIDList(strIDs, QStringLiteral("SetRegResultForRecords"));
    if (ids.isEmpty()) return;
    const QString tid = Temp_Shared_Stuff::CheckedTID(strTID, 14, QStringLiteral("SetRegResultForRecords"));
    QString sql = blnEvents ? QStringLiteral("SELECT * FROM Usage WHERE UseID IN (") + ids + QStringLiteral(")")
                            : QStringLiteral("SELECT * FROM Movements WHERE MoveID IN (") + ids + QStringLiteral(")");
    vb::Date limit;
    if (vb::TryParseDate(strDateLimit.trimmed(), limit))
        sql += (blnEvents ? QStringLiteral(" AND UseDate < ") : QStringLiteral(" AND MoveDate < "))
               + ulvshared::SqlDate(vb::DateOnly(limit) + 1.0);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenDynaset);
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (blnEvents) {
            rs->Edit();
            rs->Fields(QStringLiteral("UseAddInfo1")) = vb::Variant(lngState);
            rs->Fields(QStringLiteral("UseBatchNo")) = vb::Variant(tid);
            rs->Update();
            continue;
        }
        const QString kind = vb::NzStr((*rs)(QStringLiteral("MoveIDType")));
        if (kind.startsWith(QLatin1Char('Z'))) {
            rs->Edit();
            rs->Fields(QStringLiteral("MoveRegStatus2")) = vb::Variant(lngState);
            rs->Fields(QStringLiteral("MoveRegTID2")) = vb::Variant(tid);
            rs->Update();
        } else if (kind.startsWith(QLatin1Char('B'))) {
            rs->Edit();
            rs->Fields(QStringLiteral("MoveRegStatus")) = vb::Variant(lngState);
            rs->Fields(QStringLiteral("MoveRegTID")) = vb::Variant(tid);
            rs->Update();
        }
    }
    rs->Close();
}

} // namespace Animal_Functions

namespace Vorlen {

void CreateMoveRegMoveIDsTable()
{
    xavora::g_dbDataSet->Execute(QStringLiteral("CREATE TABLE TEMP_MoveRegMoveIDs (MRMID LONG NOT NULL DEFAULT 0)"),
                                 jet::dbFailOnError);
    xavora::g_dbDataSet->Execute(QStringLiteral("CREATE UNIQUE INDEX MRMPrimary ON TEMP_MoveRegMoveIDs (MRMID)"),
                                 jet::dbFailOnError);
    xavora::g_dbDataSet->Execute(QStringLiteral("CREATE UNIQUE INDEX MRMID ON TEMP_MoveRegMoveIDs (MRMID)"),
                                 jet::dbFailOnError);
}

} // namespace Vorlen
