// The sheep and goat movement book: the holding register (one record for each
// movement of each listed animal), the movement lines (one for each group of
// animals that moved together, with the running totals at home and on the
// keep), and the numbers at home and on the keep at 30 month ends.  The
// individually recorded animals are walked one by one; the flock recorded as
// groups gives its movement lines whole, each with its number of head.  The
// book is read from the data set and handed back as recordsets in memory; the
// sheep report screens read their fields by name and in the order below.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "platform/jet/ado/AdoTypes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QHash>

#include <algorithm>

#include <vector>

namespace {

namespace movebookado = jet::ado;

// The movement kinds in book order: a kind's sort number is the place of its
// letter here (1 birth ... 10 death), 0 for a letter not in it.
const QString kMoveBookEventOrder = QStringLiteral("BPATEIRDYZ");
constexpr int kMoveBookCells = 21;

struct MoveBookColumn {
    const char* name;
    movebookado::DataTypeEnum type;
    long size;
};

constexpr movebookado::DataTypeEnum kMoveBookInt = movebookado::adBigInt;
constexpr movebookado::DataTypeEnum kMoveBookText = movebookado::adVarChar;
constexpr movebookado::DataTypeEnum kMoveBookSng = movebookado::adSingle;

const std::vector<MoveBookColumn> kMoveBookRegisterLayout = {
    {"LSIDNo", kMoveBookInt, 0},         {"MoveID", kMoveBookInt, 0},         {"MoveDate", kMoveBookText, 8},
    {"MoveDateSort", kMoveBookInt, 0},   {"EID", kMoveBookText, 20},          {"DOB", kMoveBookText, 8},
    {"DOBSort", kMoveBookInt, 0},        {"BreedCode", kMoveBookText, 5},     {"BreedDesc", kMoveBookText, 30},
    {"EventType", kMoveBookText, 15},    {"EventTypeSort", kMoveBookInt, 0},  {"HaulierName", kMoveBookText, 30},
    {"SourceNAID", kMoveBookInt, 0},     {"SourceName", kMoveBookText, 35},   {"DestNAID", kMoveBookInt, 0},
    {"DestName", kMoveBookText, 35},     {"OnDate", kMoveBookText, 8},        {"OnDateSort", kMoveBookInt, 0},
};

const std::vector<MoveBookColumn> kMoveBookLineLayout = {
    {"MoveOrdinal", kMoveBookInt, 0},    {"TotalHome", kMoveBookInt, 0},      {"TotalKeep", kMoveBookInt, 0},
    {"MoveDate", kMoveBookText, 8},      {"MoveDateSort", kMoveBookInt, 0},   {"NumberOn", kMoveBookInt, 0},
    {"NumberOff", kMoveBookInt, 0},      {"EventType", kMoveBookText, 15},    {"EventTypeSort", kMoveBookInt, 0},
    {"Head", kMoveBookInt, 0},           {"BreedCode", kMoveBookText, 5},     {"BreedDesc", kMoveBookText, 30},
    {"SourceNAID", kMoveBookInt, 0},     {"SourceName", kMoveBookText, 35},   {"DestNAID", kMoveBookInt, 0},
    {"DestName", kMoveBookText, 35},     {"HaulierName", kMoveBookText, 30},  {"Comment", kMoveBookText, 30},
    {"HomeOrKeep", kMoveBookText, 1},    {"MoveDocNo", kMoveBookText, 18},    {"HaulierReg", kMoveBookText, 20},
    {"HaulierHours", kMoveBookSng, 0},
};

bool MoveBookBlank(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() || (v.IsString() && v.StringRef().trimmed().isEmpty());
}

// A date as the book's whole day number (days since 30/12/1899, to the
// nearest day); a missing date is day 0.
std::int32_t MoveBookDay(const vb::Variant& v)
{
    if (MoveBookBlank(v)) return 0;
    return vb::CLng(vb::Variant(vb::CDate(v)));
}

std::int32_t MoveBookDay(vb::Date d)
{
    return vb::CLng(vb::Variant(d));
}

QString MoveBookDateText(const vb::Variant& v)
{
    if (MoveBookBlank(v)) return QString();
    return vb::Format(vb::Variant(vb::CDate(v)), QStringLiteral("dd/mm/yy"));
}

// The kind's letter: the first character of MoveIDType in upper case.
QChar MoveBookLetter(const vb::Variant& moveIDType)
{
    const QString s = vb::NzStr(moveIDType);
    return s.isEmpty() ? QChar() : s.at(0).toUpper();
}


// Whether a holding's record type marks the farm's own main address.
bool MoveBookIsHome(const vb::Variant& recType)
{
    return !recType.IsNull() && vb::NzStr(recType).contains(QLatin1Char('^'));
}

// The markers of an internal move in its upper-cased document number.
bool MoveBookOffPrimary(const QString& docUpper, const QString& primary)
{
    return docUpper.contains(QStringLiteral("**") + primary + QStringLiteral(" TO "));
}

bool MoveBookOnPrimary(const QString& docUpper, const QString& primary)
{
    return docUpper.contains(QStringLiteral(" TO ") + primary + QStringLiteral("**"));
}

QString MoveBookPrimary()
{
    return ulvanimals::g ? ulvanimals::g->g_sPrimaryEnterprise : QString();
}

QString MoveBookSecondary()
{
    return ulvanimals::g ? ulvanimals::g->g_sSecondaryEnterprise : QString();
}

// A value for a field of the book: Null becomes the empty text or 0 and a
// text is cut to its field's width, so that a long comment or a missing breed
// never stops the book.
vb::Variant MoveBookFieldValue(const MoveBookColumn& c, const vb::Variant& v)
{
    if (c.type == kMoveBookText) return vb::Variant(vb::NzStr(v).left(static_cast<qsizetype>(c.size)));
    if (MoveBookBlank(v)) return vb::Variant(0);
    return v;
}

void MoveBookSet(movebookado::Recordset& rs, const std::vector<MoveBookColumn>& layout, int index, const vb::Variant& v)
{
    rs.Fields(index) = MoveBookFieldValue(layout[static_cast<std::size_t>(index)], v);
}

QString MoveBookRegisterLabel(const vb::Variant& moveType, const vb::Variant& moveIDType)
{
    const QString type = vb::NzStr(moveType);
    const QChar letter = MoveBookLetter(moveIDType);
    if (type == QLatin1String("M")) {
        switch (letter.unicode()) {
        case 'B': return QStringLiteral("Birth");
        case 'P': return QStringLiteral("Purchase");
        case 'Y': return QStringLiteral("Sold");
        case 'Z': return QStringLiteral("Died");
        case 'T': return QStringLiteral("To Keep");
        case 'R': return QStringLiteral("Return");
        case 'I': return QStringLiteral("Internal");
        case 'E': return QStringLiteral("External");
        default: break;
        }
    } else if (type == QLatin1String("N")) {
        if (letter == QLatin1Char('A')) return QStringLiteral("Retag On");
        if (letter == QLatin1Char('D')) return QStringLiteral("Retag Off");
    }
    return QStringLiteral("??????");
}

// The walk's view of one movement: its kind and where it took place.
struct MoveBookKind {
    bool movement = false;   // MoveType "M"
    bool retag = false;      // MoveType "N"
    QChar letter;
    QString docUpper;
};

MoveBookKind MoveBookKindOf(const jet::Recordset& rm)
{
    MoveBookKind k;
    const QString type = vb::NzStr(rm(QStringLiteral("MoveType")));
    k.movement = type == QLatin1String("M");
    k.retag = type == QLatin1String("N");
    k.letter = MoveBookLetter(rm(QStringLiteral("MoveIDType")));
    k.docUpper = vb::NzStr(rm(QStringLiteral("MoveDocNo"))).toUpper();
    return k;
}

// Whether the movement took place at home; a retag of another letter keeps
// the place of the movement before it.
bool MoveBookPlaceHome(const MoveBookKind& k, const jet::Recordset& rm, bool lastPlaceHome)
{
    const vb::Variant source = rm(QStringLiteral("NARecTypeSource"));
    const vb::Variant dest = rm(QStringLiteral("NARecTypeDest"));
    const QString primary = MoveBookPrimary();
    if (k.movement) {
        switch (k.letter.unicode()) {
        case 'B':
        case 'P':
        case 'R':
            return MoveBookIsHome(dest);
        case 'I':
            if (MoveBookOffPrimary(k.docUpper, primary)) return MoveBookIsHome(source);
            if (MoveBookOnPrimary(k.docUpper, primary)) return MoveBookIsHome(dest);
            return true;
        default:
            return MoveBookIsHome(source);
        }
    }
    if (k.retag) {
        if (k.letter == QLatin1Char('A')) return MoveBookIsHome(dest);
        if (k.letter == QLatin1Char('D')) return MoveBookIsHome(source);
    }
    return lastPlaceHome;
}

// The 30 month ends of the monthly numbers, oldest first (index 1 to 30).
std::array<vb::Date, 31> MoveBookMonthEnds(vb::Date reference)
{
    std::array<vb::Date, 31> ends{};
    vb::Date next = vb::DateSerial(vb::Year(reference), vb::Month(reference) + 1, 1);
    for (int row = 30; row >= 1; --row) {
        ends[static_cast<std::size_t>(row)] = next - 1.0;
        next = vb::DateSerial(vb::Year(ends[static_cast<std::size_t>(row)]), vb::Month(ends[static_cast<std::size_t>(row)]), 1);
    }
    return ends;
}

void MoveBookStartNumbers(CAniReports::MovementBookNumbers& numbers, const std::array<vb::Date, 31>& ends)
{
    for (auto& row : numbers) row.fill(vb::Variant());
    for (int row = 1; row <= 30; ++row) {
        auto& r = numbers[static_cast<std::size_t>(row)];
        r[1] = vb::Variant(vb::Format(vb::Variant(ends[static_cast<std::size_t>(row)]), QStringLiteral("MMM-YY")));
        r[2] = vb::Variant(0);
        r[3] = vb::Variant(0);
    }
}

void MoveBookCount(CAniReports::MovementBookNumbers& numbers, int row, bool home, int placeChange, int otherChange)
{
    auto& r = numbers[static_cast<std::size_t>(row)];
    const int own = home ? 2 : 3, other = home ? 3 : 2;
    r[own] = vb::Variant(vb::CLng(r[own]) + placeChange);
    r[other] = vb::Variant(vb::CLng(r[other]) + otherChange);
}

// The change a movement makes to the numbers: (place, other place).
std::pair<int, int> MoveBookNumbersChange(const MoveBookKind& k, bool underBook)
{
    const QString primary = MoveBookPrimary();
    if (k.movement) {
        switch (k.letter.unicode()) {
        case 'B':
        case 'P':
            return underBook ? std::pair{1, 0} : std::pair{0, 0};
        case 'R':
            return underBook ? std::pair{1, -1} : std::pair{0, 0};
        case 'Y':
        case 'Z':
            return underBook ? std::pair{-1, 0} : std::pair{0, 0};
        case 'T':
            return underBook ? std::pair{-1, 1} : std::pair{0, 0};
        case 'I':
            if (MoveBookOffPrimary(k.docUpper, primary)) return {-1, 0};
            if (MoveBookOnPrimary(k.docUpper, primary)) return {1, 0};
            return {0, 0};
        default:
            return {0, 0};
        }
    }
    if (k.retag && k.letter == QLatin1Char('D') && underBook) return {-1, 0};
    return {0, 0};
}

// One movement line being gathered, with its key and its animals.
struct MoveBookLine {
    QString key;
    vb::VariantArray cells;
};

vb::VariantArray MoveBookNewLine(std::int32_t ordinal)
{
    vb::VariantArray cells(kMoveBookCells, vb::Variant(QString()));
    cells[0] = vb::Variant(ordinal);
    for (int i : {2, 3, 4, 9, 13, 14, 20}) cells[static_cast<std::size_t>(i)] = vb::Variant(0);
    cells[15] = vb::Variant(QStringLiteral("K"));
    return cells;
}

QString MoveBookKeyPart(const vb::Variant& v)
{
    return v.IsNull() ? QString() : vb::CStr(v);
}

// The builder's state for one call.
struct MoveBookBuild {
    std::vector<MoveBookLine> lines;
    QHash<QString, std::size_t> lineIndex;
    vb::Dictionary lineEIDs;
    vb::Dictionary* animalMoves = nullptr;
    std::int32_t nextOrdinal = 1;
};

long MoveBookNumberOf(const vb::Variant& v)
{
    return vb::CLng(v);
}

// Merges one movement of the current animal into its movement line.
void MoveBookMergeLine(MoveBookBuild& b, const jet::Recordset& ra, const jet::Recordset& rm, const MoveBookKind& k,
                       bool placeHome)
{
    const QString species = vb::NzStr(ra(QStringLiteral("LSIDType"))).left(1).toUpper();
    const std::int32_t day = MoveBookDay(rm(QStringLiteral("MoveDate")));
    // The destination is part of the key: sales to two buyers on one day are
    // two lines of the book.
    const QStringList parts = {species,
                               QString::number(day),
                               vb::NzStr(rm(QStringLiteral("MoveIDType"))).toUpper(),
                               MoveBookKeyPart(rm(QStringLiteral("NAIDSource"))),
                               MoveBookKeyPart(rm(QStringLiteral("MoveTrans"))),
                               MoveBookKeyPart(rm(QStringLiteral("MoveTransReg"))),
                               MoveBookKeyPart(rm(QStringLiteral("MoveTransHours"))),
                               MoveBookKeyPart(rm(QStringLiteral("MoveDesc"))),
                               MoveBookKeyPart(rm(QStringLiteral("MoveDocNo"))),
                               MoveBookKeyPart(rm(QStringLiteral("NAIDDest")))};
    const QString key = parts.join(QLatin1Char('|'));
    auto found = b.lineIndex.constFind(key);
    std::size_t at;
    if (found == b.lineIndex.constEnd()) {
        at = b.lines.size();
        b.lines.push_back({key, MoveBookNewLine(b.nextOrdinal++)});
        b.lineIndex.insert(key, at);
    } else {
        at = found.value();
    }
    vb::VariantArray& c = b.lines[at].cells;
    const vb::Variant ordinal = c[0];

    // Every merged movement lists its animal's identification (empty for an
    // animal without one), so that the EID filter counts the animals that
    // match.
    const QString eid = vb::NzStr(ra(QStringLiteral("LSEID")));
    const vb::Variant* listed = b.lineEIDs.Find(ordinal);
    b.lineEIDs.SetItem(ordinal, vb::Variant((listed ? vb::NzStr(*listed) : QString()) + eid + QLatin1Char('|')));

    c[1] = vb::Variant(MoveBookDateText(rm(QStringLiteral("MoveDate"))));
    c[2] = vb::Variant(day);
    const QString primary = MoveBookPrimary();
    auto on = [&c] { c[3] = vb::Variant(MoveBookNumberOf(c[3]) + 1); };
    auto off = [&c] { c[4] = vb::Variant(MoveBookNumberOf(c[4]) + 1); };
    auto label = [&c](const char* text) { c[5] = vb::Variant(QString::fromLatin1(text)); };
    if (k.movement) {
        switch (k.letter.unicode()) {
        case 'B': on(); label("Birth"); break;
        case 'P': on(); label("Purchase"); break;
        case 'R': on(); off(); label("Return"); break;
        case 'T': on(); off(); label("To Keep"); break;
        case 'Y': off(); label("Sale"); break;
        case 'Z': off(); label("Death"); break;
        case 'E': on(); off(); label("External"); break;
        case 'I':
            if (MoveBookOffPrimary(k.docUpper, primary)) off();
            else if (MoveBookOnPrimary(k.docUpper, primary)) on();
            label("Internal");
            break;
        default: break;
        }
    } else if (k.retag) {
        if (k.letter == QLatin1Char('A')) { on(); off(); label("Retag On"); }
        else if (k.letter == QLatin1Char('D')) { off(); label("Retag Off"); }
    }
    c[6] = rm(QStringLiteral("MoveSort"));

    const vb::Variant brdCode = ra(QStringLiteral("BrdCode"));
    if (c[7].IsString() && c[7].StringRef().isEmpty()) {
        c[7] = brdCode;
        c[8] = ra(QStringLiteral("BrdDesc"));
    } else if (!c[7].IsNull() && !brdCode.IsNull() && vb::NzStr(c[7]) != QLatin1String("MIXED")
               && vb::NzStr(brdCode) != vb::NzStr(c[7])) {
        c[7] = vb::Variant(QStringLiteral("MIXED"));
        c[8] = vb::Variant(QStringLiteral("Mixed Breed"));
    }
    c[9] = rm(QStringLiteral("NAIDSource"));
    c[10] = rm(QStringLiteral("NABusNameSource"));
    c[11] = rm(QStringLiteral("MoveTrans"));
    c[12] = rm(QStringLiteral("MoveDesc"));
    c[13] = vb::Variant(0);
    c[14] = vb::Variant(0);
    c[15] = vb::Variant(placeHome ? QStringLiteral("H") : QStringLiteral("K"));
    c[16] = rm(QStringLiteral("MoveDocNo"));
    c[17] = rm(QStringLiteral("NAIDDest"));
    c[18] = rm(QStringLiteral("NABusNameDest"));
    c[19] = rm(QStringLiteral("MoveTransReg"));
    c[20] = rm(QStringLiteral("MoveTransHours"));

    if (b.animalMoves) {
        vb::VariantArray pair(3, vb::Variant(QString()));
        if (const vb::Variant* had = b.animalMoves->Find(ordinal)) pair = had->ArrayRef();
        QString animals = vb::NzStr(pair[1]), moves = vb::NzStr(pair[2]);
        if (!animals.isEmpty()) animals += QLatin1Char('|');
        animals += vb::CStr(ra(QStringLiteral("LSIDNo")));
        if (!moves.isEmpty()) moves += QLatin1Char('|');
        moves += vb::CStr(rm(QStringLiteral("MoveID")));
        pair[1] = vb::Variant(animals);
        pair[2] = vb::Variant(moves);
        b.animalMoves->SetItem(ordinal, vb::Variant(std::move(pair)));
    }
}

QString MoveBookAnimalSql()
{
    return QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEID, Livestock.LSEarTag, Livestock.LSDOB, "
        "Breed.BrdDesc, Breed.BrdCode "
        "FROM (Livestock LEFT JOIN Breed ON Livestock.LSBreed = Breed.BrdCode) "
        "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType "
        "WHERE StockTypes.STBNoFlag = True AND Livestock.LSIDType LIKE '[SG]*' "
        "ORDER BY Left(Livestock.LSIDType, 1), Livestock.LSIDNo");
}

QString MoveBookMovementSql()
{
    // The source: none for a birth, the seller of a purchase, else the place
    // the previous movement went to.
    const QString birth = QStringLiteral("Movements.MoveIDType = 'B'");
    const QString purchase = QStringLiteral("Movements.MoveIDType LIKE 'P*'");
    auto source = [&](const QString& purch, const QString& from, const QString& forBirth) {
        return QStringLiteral("IIf(") + birth + QStringLiteral(", ") + forBirth + QStringLiteral(", IIf(") + purchase
               + QStringLiteral(", ") + purch + QStringLiteral(", ") + from + QStringLiteral("))");
    };
    auto hold = [](const QString& alias) {
        return QStringLiteral("IIf(Trim(Nz(") + alias + QStringLiteral(".NAMAFFHold, '')) > '', ") + alias
               + QStringLiteral(".NAMAFFHold, ") + alias + QStringLiteral(".NABusName)");
    };
    const QString moveSort = QStringLiteral(
        "IIf(Len(Nz(Movements.MoveIDType, '')) = 0, 0, InStr(1, 'BPATEIRDYZ', Left(Movements.MoveIDType, 1)))");
    return QStringLiteral(
               "SELECT Movements.MoveID, Movements.MoveLSID, Movements.MoveLSIDType, Movements.MoveDate, "
               "Movements.MoveType, Movements.MoveIDType, Movements.MoveTrans, Movements.MoveTransReg, "
               "Movements.MoveTransHours, Movements.MoveDesc, Movements.MoveDocNo, ")
           + source(QStringLiteral("CustomersPurch.NAID"), QStringLiteral("CustomersFrom.NAID"), QStringLiteral("0"))
           + QStringLiteral(" AS NAIDSource, ")
           + source(hold(QStringLiteral("CustomersPurch")), hold(QStringLiteral("CustomersFrom")), QStringLiteral("''"))
           + QStringLiteral(" AS NAMAFFHoldSource, ")
           + source(QStringLiteral("CustomersPurch.NABusName"), QStringLiteral("CustomersFrom.NABusName"), QStringLiteral("''"))
           + QStringLiteral(" AS NABusNameSource, ")
           + source(QStringLiteral("CustomersPurch.NARecType"), QStringLiteral("CustomersFrom.NARecType"), QStringLiteral("'^'"))
           + QStringLiteral(" AS NARecTypeSource, CustomersTo.NAID AS NAIDDest, ") + hold(QStringLiteral("CustomersTo"))
           + QStringLiteral(" AS NAMAFFHoldDest, CustomersTo.NABusName AS NABusNameDest, "
                            "CustomersTo.NARecType AS NARecTypeDest, ")
           + moveSort
           + QStringLiteral(" AS MoveSort, Livestock.LSIDType AS AnimalLSIDType "
                            "FROM ((((((Movements LEFT JOIN Customers AS CustomersTo ON CustomersTo.NAID = Movements.MoveDestination) "
                            "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = Movements.MovePrevID) "
                            "LEFT JOIN Customers AS CustomersFrom ON CustomersFrom.NAID = MoveFrom.MoveDestination) "
                            "LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID) "
                            "LEFT JOIN Customers AS CustomersPurch ON CustomersPurch.NAID = Invoice.InvSorDestID) "
                            "LEFT JOIN Livestock ON Livestock.LSIDNo = Movements.MoveLSID) "
                            "WHERE Movements.MoveType LIKE '[MN]' AND Movements.MoveLSIDType LIKE '[SG]*' "
                            "ORDER BY Left(Livestock.LSIDType, 1), Movements.MoveLSID, CLng(Movements.MoveDate), ")
           + moveSort;
}

// The flock's lines: the movements of the sheep and goats recorded as
// groups (a group record for each sex and breed, each line carrying its
// number of head), each a line of the book of its own.  They come from the
// flock movement lines (SDMovementDataQuery) of the flock's group records,
// without the ageing pairs (head changing category, not holding) and the
// external moves; an internal move between two of the farm's own holdings
// is a move to or from the keep when one of them is the home holding.
struct MoveBookFlockLine {
    QString species;
    QChar letter;
    bool home = true;
    std::int32_t lsid = 0, moveID = 0, day = 0, on = 0, off = 0;
    vb::VariantArray cells;
};

std::vector<MoveBookFlockLine> MoveBookFlockLines(CAniReports& reports, jet::Database& db)
{
    namespace sh = ulvanimals::sheep;
    const QString flockRecords = QStringLiteral(
        "SELECT Livestock.LSIDNo FROM Livestock LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType "
        "WHERE StockTypes.STBNoFlag = False AND Livestock.LSIDType LIKE '[SG]*'");
    std::vector<MoveBookFlockLine> out;
    // A farm without a flock has no lines of one.
    if (sh::SheepSnapshot(db, flockRecords)->EOF_()) return out;
    QHash<std::int32_t, bool> homeOf;
    {
        jet::RecordsetPtr rc = sh::SheepSnapshot(db, QStringLiteral("SELECT NAID, NARecType FROM Customers"));
        for (; !rc->EOF_(); rc->MoveNext())
            homeOf.insert(vb::NzLng((*rc)(QStringLiteral("NAID"))), MoveBookIsHome((*rc)(QStringLiteral("NARecType"))));
    }
    const QString animals = sh::SheepTempName(QStringLiteral("TEMP_MB_FLOCK"));
    sh::SheepDropQuery(db, animals);
    jet::RecordsetPtr rs;
    try {
        db.CreateQueryDef(animals, flockRecords);
        rs = sh::SheepSnapshot(db, reports.SDMovementDataQuery(animals, {}, {}, {}, {}, 0, 0, {}, 0, false, false, {}, true));
    } catch (const vb::Error&) {
        sh::SheepDropQuery(db, animals);
        throw;
    }
    sh::SheepDropQuery(db, animals);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const jet::Recordset& r = *rs;
        const QString idType = vb::NzStr(r(QStringLiteral("MoveIDType")));
        const std::int32_t from = vb::NzLng(r(QStringLiteral("MoveSource")));
        const std::int32_t to = vb::NzLng(r(QStringLiteral("MoveDest")));
        MoveBookFlockLine line;
        line.letter = idType.isEmpty() ? QChar() : idType.at(0);
        switch (line.letter.unicode()) {
        case 'B':
        case 'P': line.home = homeOf.value(to, false); break;
        case 'Y':
        case 'Z': line.home = homeOf.value(from, false); break;
        case 'I':
            if (homeOf.value(from, false) == homeOf.value(to, false)) continue;
            line.letter = homeOf.value(from, false) ? QLatin1Char('T') : QLatin1Char('R');
            line.home = true;
            break;
        default: continue;
        }
        const QChar l = line.letter;
        const std::int32_t qty = std::max(vb::NzLng(r(QStringLiteral("NoOn"))), vb::NzLng(r(QStringLiteral("NoOff"))));
        line.on = QStringLiteral("BPTR").contains(l) ? qty : 0;
        line.off = QStringLiteral("YZTR").contains(l) ? qty : 0;
        line.species = vb::NzStr(r(QStringLiteral("LSIDType"))).left(1).toUpper();
        line.lsid = vb::NzLng(r(QStringLiteral("LSIDNo")));
        line.moveID = vb::NzLng(r(QStringLiteral("MoveID")));
        line.day = vb::NzLng(r(QStringLiteral("MovementDateSort")));
        vb::VariantArray& c = line.cells = MoveBookNewLine(0);
        c[1] = vb::Variant(vb::NzStr(r(QStringLiteral("MovementDate"))));
        c[2] = vb::Variant(line.day);
        c[3] = vb::Variant(line.on);
        c[4] = vb::Variant(line.off);
        c[5] = vb::Variant(l == QLatin1Char('B')   ? QStringLiteral("Birth")
                           : l == QLatin1Char('P') ? QStringLiteral("Purchase")
                           : l == QLatin1Char('Y') ? QStringLiteral("Sale")
                           : l == QLatin1Char('Z') ? QStringLiteral("Death")
                           : l == QLatin1Char('T') ? QStringLiteral("To Keep")
                                                   : QStringLiteral("Return"));
        c[6] = vb::Variant(static_cast<std::int32_t>(kMoveBookEventOrder.indexOf(l) + 1));
        c[7] = r(QStringLiteral("LSBreed"));
        c[8] = r(QStringLiteral("BrdDesc"));
        c[9] = vb::Variant(l == QLatin1Char('B') ? 0 : from);
        c[10] = vb::Variant(l == QLatin1Char('B') ? QString() : vb::NzStr(r(QStringLiteral("NABusNameSource"))));
        c[11] = r(QStringLiteral("Transport"));
        c[12] = r(QStringLiteral("Comment"));
        c[15] = vb::Variant(line.home ? QStringLiteral("H") : QStringLiteral("K"));
        c[16] = r(QStringLiteral("DocNo"));
        c[17] = vb::Variant(to);
        c[18] = r(QStringLiteral("NABusNameDest"));
        out.push_back(std::move(line));
    }
    return out;
}

// The order both queries share: species letter, then animal number.
int MoveBookCompareKey(const QString& letterA, double idA, const QString& letterB, double idB)
{
    const int byLetter = letterA.compare(letterB);
    if (byLetter != 0) return byLetter < 0 ? -1 : 1;
    if (idA == idB) return 0;
    return idA < idB ? -1 : 1;
}

// Whether an animal's electronic identification answers the identification
// filter's pattern; an animal without one (empty or blank) never does.
bool MoveBookEidMatches(const QString& eid, const QString& pattern)
{
    const QString held = eid.trimmed();
    return !held.isEmpty() && vb::Like(held, pattern);
}

} // namespace

void CAniReports::CreateMovementBookRS(std::shared_ptr<jet::ado::Recordset>& rsBook, const QString& sMode)
{
    rsBook = std::make_shared<jet::ado::Recordset>();
    const std::vector<MoveBookColumn>* layout = nullptr;
    if (sMode == QLatin1String("R")) layout = &kMoveBookRegisterLayout;
    else if (sMode == QLatin1String("M")) layout = &kMoveBookLineLayout;
    if (layout) {
        for (const MoveBookColumn& c : *layout)
            rsBook->Fields().Append(QString::fromLatin1(c.name), c.type, c.size, movebookado::adFldUnspecified);
    }
    rsBook->Open();
}

void CAniReports::AddMovementBookRows(jet::ado::Recordset& rsBook, const jet::Recordset* rsAnimal,
                                      const jet::Recordset* rsMove, const vb::VariantArray* vntLine,
                                      const QString& sMode, vb::Date dtmOnDate)
{
    rsBook.AddNew();
    if (sMode == QLatin1String("R")) {
        const jet::Recordset& ra = *rsAnimal;
        const jet::Recordset& rm = *rsMove;
        const auto& L = kMoveBookRegisterLayout;
        const vb::Variant eid = ra(QStringLiteral("LSEID"));
        const vb::Variant dob = ra(QStringLiteral("LSDOB"));
        const bool unknownBirth = !MoveBookBlank(dob) && MoveBookDay(dob) == MoveBookDay(vb::DateSerial(1961, 1, 1));
        const vb::Variant sourceID = rm(QStringLiteral("NAIDSource"));
        const vb::Variant destID = rm(QStringLiteral("NAIDDest"));
        MoveBookSet(rsBook, L, 0, ra(QStringLiteral("LSIDNo")));
        MoveBookSet(rsBook, L, 1, rm(QStringLiteral("MoveID")));
        MoveBookSet(rsBook, L, 2, vb::Variant(MoveBookDateText(rm(QStringLiteral("MoveDate")))));
        MoveBookSet(rsBook, L, 3, vb::Variant(MoveBookDay(rm(QStringLiteral("MoveDate")))));
        MoveBookSet(rsBook, L, 4, MoveBookBlank(eid) ? ra(QStringLiteral("LSEarTag")) : eid);
        MoveBookSet(rsBook, L, 5, vb::Variant(unknownBirth ? QStringLiteral("Unknown") : MoveBookDateText(dob)));
        MoveBookSet(rsBook, L, 6, vb::Variant(MoveBookDay(dob)));
        MoveBookSet(rsBook, L, 7, ra(QStringLiteral("BrdCode")));
        MoveBookSet(rsBook, L, 8, ra(QStringLiteral("BrdDesc")));
        MoveBookSet(rsBook, L, 9,
                    vb::Variant(MoveBookRegisterLabel(rm(QStringLiteral("MoveType")), rm(QStringLiteral("MoveIDType")))));
        MoveBookSet(rsBook, L, 10, rm(QStringLiteral("MoveSort")));
        MoveBookSet(rsBook, L, 11, rm(QStringLiteral("MoveTrans")));
        MoveBookSet(rsBook, L, 12, sourceID.IsNull() ? vb::Variant(0) : sourceID);
        MoveBookSet(rsBook, L, 13, sourceID.IsNull() ? vb::Variant(QString()) : rm(QStringLiteral("NAMAFFHoldSource")));
        MoveBookSet(rsBook, L, 14, destID.IsNull() ? vb::Variant(0) : destID);
        MoveBookSet(rsBook, L, 15, destID.IsNull() ? vb::Variant(QString()) : rm(QStringLiteral("NAMAFFHoldDest")));
        MoveBookSet(rsBook, L, 16, vb::Variant(MoveBookDateText(vb::Variant(dtmOnDate))));
        MoveBookSet(rsBook, L, 17, vb::Variant(MoveBookDay(dtmOnDate)));
    } else if (sMode == QLatin1String("M")) {
        const vb::VariantArray& c = *vntLine;
        const auto& L = kMoveBookLineLayout;
        auto set = [&](const char* field, const vb::Variant& v) {
            for (std::size_t i = 0; i < L.size(); ++i)
                if (qstrcmp(L[i].name, field) == 0) return MoveBookSet(rsBook, L, static_cast<int>(i), v);
        };
        set("MoveOrdinal", c[0]);
        set("MoveDate", c[1]);
        set("MoveDateSort", c[2]);
        set("NumberOn", c[3]);
        set("NumberOff", c[4]);
        const long on = vb::CLng(rsBook.Fields("NumberOn").Value());
        set("Head", on != 0 ? rsBook.Fields("NumberOn").Value() : rsBook.Fields("NumberOff").Value());
        set("EventType", c[5]);
        set("EventTypeSort", c[6]);
        set("BreedCode", c[7]);
        set("BreedDesc", c[8]);
        set("SourceNAID", c[9].IsNull() ? vb::Variant(0) : c[9]);
        set("SourceName", c[10].IsNull() ? vb::Variant(QString()) : c[10]);
        set("DestNAID", c[17].IsNull() ? vb::Variant(0) : c[17]);
        set("DestName", c[18].IsNull() ? vb::Variant(QString()) : c[18]);
        set("HaulierName", c[11]);
        set("Comment", c[12]);
        set("TotalHome", c[13]);
        set("TotalKeep", c[14]);
        set("HomeOrKeep", c[15]);
        set("MoveDocNo", c[16]);
        set("HaulierReg", c[19]);
        set("HaulierHours", c[20]);
    }
    rsBook.Update();
}

void CAniReports::SetMovementBookTotals(jet::ado::Recordset& rsMoves, std::array<std::array<std::int32_t, 3>, 3>& lTotals,
                                        vb::Date dtmMoveDateFrom, vb::Date dtmMoveDateTo, const QString& sMoveType,
                                        const QString& sEventOrder, const QString& sEID,
                                        const vb::Dictionary& dicLineEIDs, std::int32_t lSourceOrDest, int iSpecies)
{
    rsMoves.setSort(QStringLiteral("MoveDateSort,EventTypeSort,SourceName,DestName,HaulierName,Comment"));
    if (rsMoves.RecordCount() == 0) return;
    auto& totals = lTotals[static_cast<std::size_t>(iSpecies)];
    const std::int32_t dayFrom = dtmMoveDateFrom.serial > 0 ? MoveBookDay(dtmMoveDateFrom) : 0;
    const std::int32_t dayTo = dtmMoveDateTo.serial > 0 ? MoveBookDay(dtmMoveDateTo) : 0;
    const QString direction = sMoveType.trimmed().toUpper();
    const QString eid = sEID.trimmed();
    const QString eidPattern = QStringLiteral("*") + vb::LikeTyped(eid) + QStringLiteral("*");
    auto placeOf = [&sEventOrder](QChar letter) { return static_cast<std::int32_t>(sEventOrder.indexOf(letter) + 1); };
    const QString primary = MoveBookPrimary();

    rsMoves.MoveFirst();
    while (!rsMoves.EOF_()) {
        const vb::Variant sortValue = rsMoves.Fields("EventTypeSort").Value();
        const std::int32_t sort = sortValue.IsNull() ? 0 : vb::CLng(sortValue);
        const QChar letter = sort > 0 && sort <= sEventOrder.size() ? sEventOrder.at(sort - 1) : QChar();
        const bool home = vb::NzStr(rsMoves.Fields("HomeOrKeep").Value()) == QLatin1String("H");
        const std::size_t own = home ? 1 : 2, other = home ? 2 : 1;
        const std::int32_t on = vb::CLng(rsMoves.Fields("NumberOn").Value());
        const std::int32_t off = vb::CLng(rsMoves.Fields("NumberOff").Value());
        if (letter == QLatin1Char('T')) {
            totals[own] -= off;
            totals[other] += on;
        } else if (letter == QLatin1Char('R')) {
            totals[own] += on;
            totals[other] -= off;
        } else {
            totals[own] += on - off;
        }

        const std::int32_t day = vb::CLng(rsMoves.Fields("MoveDateSort").Value());
        bool pass = (dayFrom <= 0 || day >= dayFrom) && (dayTo <= 0 || day <= dayTo);
        if (pass && !direction.isEmpty()) {
            if (direction == QLatin1String("ON"))
                pass = sort != placeOf(QLatin1Char('D')) && sort != placeOf(QLatin1Char('Y')) && sort != placeOf(QLatin1Char('Z'));
            else
                pass = sort != placeOf(QLatin1Char('B')) && sort != placeOf(QLatin1Char('P')) && sort != placeOf(QLatin1Char('A'));
        }
        if (pass && !eid.isEmpty()) {
            const vb::Variant* listed = dicLineEIDs.Find(vb::Variant(vb::CLng(rsMoves.Fields("MoveOrdinal").Value())));
            bool found = false;
            if (listed) {
                const QStringList pieces = vb::NzStr(*listed).split(QLatin1Char('|'));
                const QString doc = vb::NzStr(rsMoves.Fields("MoveDocNo").Value()).toUpper();
                for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
                    if (MoveBookEidMatches(pieces.at(i), eidPattern)) {
                        found = true;
                        continue;
                    }
                    // One animal of the line fails the filter: take it off
                    // the line's numbers.
                    bool takeOn = false, takeOff = false;
                    switch (letter.unicode()) {
                    case 'B': case 'P': takeOn = true; break;
                    case 'R': case 'T': case 'E': case 'A': takeOn = takeOff = true; break;
                    case 'Y': case 'Z': case 'D': takeOff = true; break;
                    case 'I':
                        if (MoveBookOffPrimary(doc, primary)) takeOff = true;
                        else if (MoveBookOnPrimary(doc, primary)) takeOn = true;
                        break;
                    default: break;
                    }
                    if (takeOn)
                        rsMoves.Fields("NumberOn") = vb::Variant(vb::CLng(rsMoves.Fields("NumberOn").Value()) - 1);
                    if (takeOff)
                        rsMoves.Fields("NumberOff") = vb::Variant(vb::CLng(rsMoves.Fields("NumberOff").Value()) - 1);
                    if (takeOn || takeOff) rsMoves.Update();
                }
            }
            pass = found;
        }
        if (pass && lSourceOrDest > 0) {
            pass = vb::CLng(rsMoves.Fields("SourceNAID").Value()) == lSourceOrDest
                   || vb::CLng(rsMoves.Fields("DestNAID").Value()) == lSourceOrDest;
        }
        if (pass) {
            rsMoves.Fields("TotalHome") = vb::Variant(totals[1]);
            rsMoves.Fields("TotalKeep") = vb::Variant(totals[2]);
            rsMoves.Update();
        } else {
            rsMoves.Delete();
        }
        rsMoves.MoveNext();
    }
}

void CAniReports::GetMerivoMovementData(std::shared_ptr<jet::ado::Recordset>& rsRegisterSheep,
                                        std::shared_ptr<jet::ado::Recordset>& rsRegisterGoats,
                                        std::shared_ptr<jet::ado::Recordset>& rsMovementsSheep,
                                        std::shared_ptr<jet::ado::Recordset>& rsMovementsGoats,
                                        MovementBookNumbers& vntNumbersSheep, MovementBookNumbers& vntNumbersGoats,
                                        vb::Date dtmMoveDateFrom, vb::Date dtmMoveDateTo, const QString& sMoveType,
                                        const QString& sEID, std::int32_t lSourceOrDest, vb::Date dtmNumbersUpTo,
                                        vb::Dictionary* dicAnimalMovements)
{
    const QString source = QStringLiteral("GetMerivoMovementData");
    vb::Dictionary ownAnimalMoves;
    vb::Dictionary& animalMoves = dicAnimalMovements ? *dicAnimalMovements : ownAnimalMoves;
    animalMoves = vb::Dictionary();

    CreateMovementBookRS(rsRegisterSheep, QStringLiteral("R"));
    CreateMovementBookRS(rsRegisterGoats, QStringLiteral("R"));
    CreateMovementBookRS(rsMovementsSheep, QStringLiteral("M"));
    CreateMovementBookRS(rsMovementsGoats, QStringLiteral("M"));

    if (dtmNumbersUpTo.serial == 0 && ulvanimals::g) dtmNumbersUpTo = ulvanimals::g->g_dtmToday;
    const std::array<vb::Date, 31> monthEnds = MoveBookMonthEnds(dtmNumbersUpTo);
    std::array<std::int32_t, 31> monthEndDays{};
    for (int row = 1; row <= 30; ++row)
        monthEndDays[static_cast<std::size_t>(row)] = MoveBookDay(monthEnds[static_cast<std::size_t>(row)]);
    MoveBookStartNumbers(vntNumbersSheep, monthEnds);
    MoveBookStartNumbers(vntNumbersGoats, monthEnds);

    jet::Database& db = ulvanimals::sheep::SheepDataSet(source);
    // The recorded sheep and goats are walked when both queries hold rows;
    // the flock's lines are the book's either way.
    jet::RecordsetPtr ra = ulvanimals::sheep::SheepSnapshot(db, MoveBookAnimalSql());
    jet::RecordsetPtr rm = ra->EOF_() ? nullptr : ulvanimals::sheep::SheepSnapshot(db, MoveBookMovementSql());
    const bool walked = rm && !rm->EOF_();

    const QString primary = MoveBookPrimary(), secondary = MoveBookSecondary();
    const bool windowGiven = dtmMoveDateFrom.serial > 0 || dtmMoveDateTo.serial > 0;
    const std::int32_t dayFrom = dtmMoveDateFrom.serial > 0 ? MoveBookDay(dtmMoveDateFrom) : 0;
    const std::int32_t dayTo = dtmMoveDateTo.serial > 0 ? MoveBookDay(dtmMoveDateTo) : 0;
    const QString direction = sMoveType.trimmed().toUpper();
    const QString eid = sEID.trimmed();
    const QString eidPattern = QStringLiteral("*") + vb::LikeTyped(eid) + QStringLiteral("*");
    const QString arrivals = QStringLiteral("BPRTAIE"), departures = QStringLiteral("RTYZDIE");

    MoveBookBuild build;
    build.animalMoves = &animalMoves;
    std::array<std::array<std::int32_t, 3>, 3> totals{};
    bool lastPlaceHome = false;
    std::vector<long> positions;

    auto moveLetter = [&rm] { return vb::NzStr(rm->operator()(QStringLiteral("AnimalLSIDType"))).left(1).toUpper(); };
    auto moveAnimal = [&rm] { return vb::NzDbl(rm->operator()(QStringLiteral("MoveLSID"))); };

    for (; walked && !ra->EOF_(); ra->MoveNext()) {
        const QString lsType = vb::NzStr((*ra)(QStringLiteral("LSIDType")));
        const QString letter = lsType.left(1).toUpper();
        const double lsid = vb::NzDbl((*ra)(QStringLiteral("LSIDNo")));
        // The animal's movements: the rows of its number recorded under its
        // species, in date and event order.
        positions.clear();
        while (!rm->EOF_() && MoveBookCompareKey(moveLetter(), moveAnimal(), letter, lsid) < 0) rm->MoveNext();
        while (!rm->EOF_() && MoveBookCompareKey(moveLetter(), moveAnimal(), letter, lsid) == 0) {
            if (vb::NzStr((*rm)(QStringLiteral("MoveLSIDType"))).left(1).toUpper() == letter)
                positions.push_back(rm->AbsolutePosition());
            rm->MoveNext();
        }
        if (positions.empty()) continue;
        const long resumeAt = rm->EOF_() ? -1 : rm->AbsolutePosition();

        // The window test: at least one movement in the window (and of the
        // direction asked for), when a window is given.
        bool inWindow = !windowGiven;
        if (windowGiven) {
            for (long pos : positions) {
                rm->SetAbsolutePosition(pos);
                const QChar l = MoveBookLetter((*rm)(QStringLiteral("MoveIDType")));
                if (!direction.isEmpty()) {
                    const QString& allowed = direction == QLatin1String("ON") ? arrivals : departures;
                    if (l.isNull() || !allowed.contains(l)) continue;
                }
                const std::int32_t day = MoveBookDay((*rm)(QStringLiteral("MoveDate")));
                if ((dayFrom <= 0 || day >= dayFrom) && (dayTo <= 0 || day <= dayTo)) {
                    inWindow = true;
                    break;
                }
            }
        }

        const bool ofBook = lsType == primary || lsType == secondary;
        MovementBookNumbers& numbers = letter == QLatin1String("S") ? vntNumbersSheep : vntNumbersGoats;
        std::shared_ptr<jet::ado::Recordset>& register_ = letter == QLatin1String("S") ? rsRegisterSheep : rsRegisterGoats;
        int monthPos = 1;
        vb::Date onDate;
        for (long pos : positions) {
            rm->SetAbsolutePosition(pos);
            const MoveBookKind k = MoveBookKindOf(*rm);
            const bool home = MoveBookPlaceHome(k, *rm, lastPlaceHome);
            lastPlaceHome = home;
            const vb::Variant moveDate = (*rm)(QStringLiteral("MoveDate"));
            if (onDate.serial == 0
                && ((k.movement && (k.letter == QLatin1Char('B') || k.letter == QLatin1Char('P')))
                    || (k.retag && k.letter == QLatin1Char('A'))))
                onDate = MoveBookBlank(moveDate) ? vb::Date() : vb::CDate(moveDate);

            const std::int32_t day = MoveBookDay(moveDate);
            while (monthPos <= 30 && day > monthEndDays[static_cast<std::size_t>(monthPos)]) ++monthPos;
            if (monthPos <= 30) {
                const QString moveLSType = vb::NzStr((*rm)(QStringLiteral("MoveLSIDType")));
                const bool underBook = moveLSType == primary || moveLSType == secondary;
                const auto [placeChange, otherChange] = MoveBookNumbersChange(k, underBook);
                if (placeChange != 0 || otherChange != 0) MoveBookCount(numbers, monthPos, home, placeChange, otherChange);
            }

            if (!ofBook) continue;
            bool listed = inWindow;
            if (listed && !eid.isEmpty()) listed = MoveBookEidMatches(vb::NzStr((*ra)(QStringLiteral("LSEID"))), eidPattern);
            if (listed && lSourceOrDest > 0) {
                const vb::Variant s = (*rm)(QStringLiteral("NAIDSource")), d = (*rm)(QStringLiteral("NAIDDest"));
                listed = (!s.IsNull() && vb::CLng(s) == lSourceOrDest) || (!d.IsNull() && vb::CLng(d) == lSourceOrDest);
            }
            if (listed) AddMovementBookRows(*register_, ra.get(), rm.get(), nullptr, QStringLiteral("R"), onDate);
            MoveBookMergeLine(build, *ra, *rm, k, home);
        }
        if (resumeAt < 0) {
            rm->MoveLast();
            rm->MoveNext();
        } else {
            rm->SetAbsolutePosition(resumeAt);
        }
    }

    for (MoveBookFlockLine& flock : MoveBookFlockLines(*this, db)) {
        // The month end the line falls by, and its head at its place (a move
        // to or from the keep: between the two).
        int monthPos = 1;
        while (monthPos <= 30 && flock.day > monthEndDays[static_cast<std::size_t>(monthPos)]) ++monthPos;
        if (monthPos <= 30) {
            MovementBookNumbers& numbers = flock.species == QLatin1String("S") ? vntNumbersSheep : vntNumbersGoats;
            if (flock.letter == QLatin1Char('T')) MoveBookCount(numbers, monthPos, true, -flock.off, flock.on);
            else if (flock.letter == QLatin1Char('R')) MoveBookCount(numbers, monthPos, true, flock.on, -flock.off);
            else MoveBookCount(numbers, monthPos, flock.home, flock.on - flock.off, 0);
        }
        const std::int32_t ordinal = build.nextOrdinal++;
        flock.cells[0] = vb::Variant(ordinal);
        if (build.animalMoves) {
            vb::VariantArray pair(3, vb::Variant(QString()));
            pair[1] = vb::Variant(QString::number(flock.lsid));
            pair[2] = vb::Variant(QString::number(flock.moveID));
            build.animalMoves->SetItem(vb::Variant(ordinal), vb::Variant(std::move(pair)));
        }
        build.lines.push_back({flock.species + QStringLiteral("|flock|") + QString::number(flock.moveID),
                               std::move(flock.cells)});
    }
    if (!walked && build.lines.empty()) return;

    for (const MoveBookLine& line : build.lines) {
        auto& book = line.key.startsWith(QLatin1Char('S')) ? rsMovementsSheep : rsMovementsGoats;
        AddMovementBookRows(*book, nullptr, nullptr, &line.cells, QStringLiteral("M"), vb::Date());
    }
    if (!build.lines.empty()) {
        SetMovementBookTotals(*rsMovementsSheep, totals, dtmMoveDateFrom, dtmMoveDateTo, sMoveType, kMoveBookEventOrder,
                              sEID, build.lineEIDs, lSourceOrDest, 1);
        SetMovementBookTotals(*rsMovementsGoats, totals, dtmMoveDateFrom, dtmMoveDateTo, sMoveType, kMoveBookEventOrder,
                              sEID, build.lineEIDs, lSourceOrDest, 2);
    }
    for (MovementBookNumbers* numbers : {&vntNumbersSheep, &vntNumbersGoats}) {
        for (std::size_t row = 2; row <= 30; ++row)
            for (std::size_t col = 2; col <= 3; ++col)
                (*numbers)[row][col] = vb::Variant(vb::CLng((*numbers)[row][col]) + vb::CLng((*numbers)[row - 1][col]));
    }
    if (!walked) return;
    const QString registerOrder = QStringLiteral("OnDateSort,EID,LSIDNo,MoveDateSort,EventTypeSort");
    rsRegisterSheep->setSort(registerOrder);
    rsRegisterGoats->setSort(registerOrder);
}
