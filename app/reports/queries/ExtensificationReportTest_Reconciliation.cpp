// The herd on a date worked out from its movements, and its reconciliation
// against the official herd records.
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "app/animals/rules/CowLists.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace ExtensificationReportTest {

namespace {

// A holding number as the official registers write it: letters, digits,
// blanks and the separators "/", "-" and ".".
bool IsHoldingNumber(const QString& text)
{
    // One to twenty characters. The caller trims and upper-cases the text first, so an empty
    // holding is handled before this test and does not reach it.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9 /.\\-]{1,20}$"));
    return form.match(text).hasMatch();
}

// A saved query's name: letters, digits and "_".
QString CheckedQueryName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The name goes into the SQL as a bare identifier, without brackets or quotes, so a name
    // holding a blank or starting with a digit raises error 5 here instead of breaking the
    // statement.
    if (!plain.match(name).hasMatch())
        vb::Raise(5, QStringLiteral("HerdMovementQuery"), QStringLiteral("Invalid Selection Query: ") + name);
    return name;
}

// Each animal's first calving.  The calving items are found first, so that
// their rows are read through the item index rather than every usage row
// joined to its item.
QString ReconciliationFirstCalvings()
{
    // The item numbers are written into the subquery as a literal IN list, so the list reflects
    // the Deadstock table at the moment the SQL is built, not when it is run.
    QStringList items;
    if (xavora::g_dbDataSet) {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT DISTINCT DSIDNo FROM Deadstock WHERE DSFixed = 'B' AND NOT IsNull(DSIDNo) ORDER BY DSIDNo"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) items << QString::number(vb::CLng(rs->Fields(0L).Value()));
        rs->Close();
    }
    // Without an open data set or without calving items there is nothing to put in the IN list,
    // and an empty list would be invalid SQL. The joined form returns the same two columns,
    // UseLSID and FirstCalf, so the outer query does not depend on which one it got.
    if (items.isEmpty())
        return QStringLiteral("(SELECT Usage.UseLSID, Min(Usage.UseDate) AS FirstCalf FROM Usage INNER JOIN Deadstock ON "
                              "Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseType = 'U' AND Deadstock.DSFixed = 'B' "
                              "GROUP BY Usage.UseLSID)");
    return QStringLiteral("(SELECT Usage.UseLSID, Min(Usage.UseDate) AS FirstCalf FROM Usage WHERE Usage.UseType = 'U' AND "
                          "Usage.UseDSID IN (%1) GROUP BY Usage.UseLSID)")
        .arg(items.join(QLatin1Char(',')));
}

} // namespace

QString HerdMovementQuery(const QString& strHolding, const QString& strDateBefore, const QString& strSelectQuery,
                          bool blnSelectionColumns, bool blnAgeDates)
{
    // Upper-cased and trimmed because the SQL compares it with UCase(Trim(...)) of the stored
    // holding numbers.
    const QString holding = strHolding.trimmed().toUpper();
    if (!holding.isEmpty() && !IsHoldingNumber(holding))
        vb::Raise(5, QStringLiteral("HerdMovementQuery"), QStringLiteral("Invalid Holding Number: ") + strHolding);
    const QString sel = strSelectQuery.trimmed().isEmpty() ? QString() : CheckedQueryName(strSelectQuery.trimmed());

    QString factor;
    if (holding.isEmpty()) {
        // A place missing (no previous movement, no destination) makes its
        // test unknown, which counts as false.
        const QString destOwn = QStringLiteral("(InStr(Dest.NARecType, '^') > 0 OR InStr(Dest.NARecType, '@') > 0)");
        const QString fromOwn = QStringLiteral("(InStr(PrevDest.NARecType, '^') > 0 OR InStr(PrevDest.NARecType, '@') > 0)");
        // The +1 test comes first, so a move between two own places counts +1 for types A, B and
        // P, -1 for Y and Z, and 0 for the rest. With no previous place, NOT %2 is unknown, so an
        // arrival then counts only through its type letter; a missing destination works the same
        // way for -1.
        factor = QStringLiteral("IIf(%1 AND (Left(Movements.MoveIDType, 1) IN ('A', 'B', 'P') OR NOT %2), 1, "
                                "IIf(%2 AND (Left(Movements.MoveIDType, 1) IN ('Y', 'Z') OR NOT %1), -1, 0))")
                     .arg(destOwn, fromOwn);
    } else {
        const QString h = ulvshared::SqlQuote(holding);
        const QString dest = QStringLiteral("UCase(Trim(Dest.NAMAFFHold))");
        // Nz turns a missing place into empty text, which does differ from the holding. So here,
        // unlike in the branch above, a move without a previous place counts +1 and one from the
        // holding without a destination counts -1.
        const QString destOrEmpty = QStringLiteral("UCase(Trim(Nz(Dest.NAMAFFHold, '')))");
        const QString from = QStringLiteral("UCase(Trim(Nz(PrevDest.NAMAFFHold, '')))");
        // A move inside the holding gives 0, except that MoveSubType 'Z' makes it -1. The four
        // texts are filled in by one arg call, so a percent sign inside one of them is not taken
        // for a placeholder of the next.
        factor = QStringLiteral("IIf(%1 = %4 AND %3 <> %4, 1, IIf(%3 = %4 AND (%2 <> %4 OR Movements.MoveSubType = 'Z'), "
                                "-1, 0))")
                     .arg(dest, destOrEmpty, from, h);
    }

    // A male gets no first calving even if usage rows exist for it, so its calf date falls back to
    // the 24-month date and its early-calf flag stays False.
    const QString firstCalf = QStringLiteral("IIf(Sex.SexReal = 'M', Null, FirstCalving.FirstCalf)");
    const QString plus24 = QStringLiteral("DateAdd('m', 24, Livestock.LSDOB)");
    QString cols = QStringLiteral(
        "Movements.MoveDate, Movements.MoveIDType, Livestock.LSIDNo, Livestock.LSEarTag, Livestock.LSMgtCode, "
        "Livestock.LSSex, Livestock.LSDOB, ");
    // Add leans on these columns for the compared types: without them breed, real sex and parents
    // stay empty in Movement and would be compared as empty with the file's values.
    if (!sel.isEmpty() && blnSelectionColumns)
        cols += QStringLiteral("%1.BrdOfficial, %1.GenDamLSID, %1.GenDamEarTag, %1.DamLSID, %1.DamEarTag, %1.SireLSID, "
                               "%1.SireEarTag, %1.BSPSDesc AS BSPSStatus, %1.SexReal, ")
                    .arg(sel);
    // MovementReader tells the two shapes apart by the column Under6MthEndDate, so that name has
    // to be present in the long form and absent from the short one.
    if (!blnAgeDates)
        cols += QStringLiteral("Sex.SexOff, Sex.SexDesc, %1 AS CalfDateIfAny, ").arg(firstCalf);
    else
        cols += QStringLiteral(
                "Sex.SexOff, Sex.SexDesc, "
                "DateAdd('d', 1, IIf(Movements.MoveDate > Livestock.LSDOB, Movements.MoveDate, Livestock.LSDOB)) "
                "AS Under6MthOnDate, "
                "DateAdd('d', -1, DateAdd('m', 6, Livestock.LSDOB)) AS Under6MthEndDate, "
                "DateAdd('m', 12, Livestock.LSDOB) AS TwelveMthPlusDate, "
                "DateAdd('d', -1, DateAdd('m', 12, Livestock.LSDOB)) AS SixMthPlusEndDate, "
                "%2 AS TwentyFourMthPlusDate, "
                "DateAdd('d', -1, %2) AS TwelveMthPlusEndDate, "
                "%1 AS CalfDateIfAny, "
                "IIf(IsNull(%1), %2, %1) AS CalfDate, "
                // Early: a first calving before 24 months and by the move
                // (without one the calf date is the 24-month date, never
                // before itself).
                "IIf(NOT IsNull(%1) AND %1 < %2 AND %1 <= Movements.MoveDate, True, False) "
                "AS EarlyCalf, ")
                .arg(firstCalf, plus24);
    cols += factor + QStringLiteral(" AS Factor");

    // Starting from the selection limits the animals to those it lists. A selected animal without
    // movements gives a row of nulls, which the WHERE conditions on Movements then drop.
    QString from = sel.isEmpty() ? QStringLiteral("Movements")
                                 : QStringLiteral("%1 LEFT JOIN Movements ON %1.XLSIDNo = Movements.MoveLSID").arg(sel);
    // Jet wants nested parentheses around chained joins: the seven opened here are closed one by
    // one, the first after the source table and one after each later join but the last. Adding or
    // removing a join means changing this count too.
    from = QStringLiteral("(((((((") + from +
           QStringLiteral(") LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
                          "LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex)) "
                          "LEFT JOIN ") + ReconciliationFirstCalvings() + QStringLiteral(" AS FirstCalving ON "
                          "FirstCalving.UseLSID = Livestock.LSIDNo) "
                          "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID) "
                          "LEFT JOIN Movements AS PrevMove ON Movements.MovePrevID = PrevMove.MoveID) "
                          "LEFT JOIN Customers AS PrevDest ON PrevMove.MoveDestination = PrevDest.NAID)");

    QString where = QStringLiteral("Movements.MoveLSIDType LIKE 'B*' AND Movements.MoveType = 'M'");
    if (!strDateBefore.trimmed().isEmpty())
        where += QStringLiteral(" AND Movements.MoveDate < ") +
                 ulvshared::SqlDate(vb::CDate(vb::Variant(strDateBefore.trimmed())));
    // Walk keeps a running count per animal, so the rows must come in date order; MoveSubType
    // decides the order of moves with the same date.
    return QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where +
           QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveSubType");
}

QString ReconciliationEarTagSort(const QString& strEarTag)
{
    // The result has 13 characters. "UK123456700123" loses the 7 at position nine and becomes
    // "UK12345600123"; "123" becomes ten blanks and "123", so short tags line up on their last
    // digits.
    const QString t = strEarTag.size() >= 14 ? strEarTag.right(14) : strEarTag.rightJustified(14, QLatin1Char(' '));
    return t.left(8) + t.mid(9, 5);
}

namespace {

using jet::ado::adBigInt;
using jet::ado::adBoolean;
using jet::ado::adChar;
using jet::ado::adInteger;
using jet::ado::adSmallInt;

// Takes its argument by value because QString::remove changes the string in place; the caller's
// text stays as it was.
QString NoBlanks(QString s) { return s.remove(QLatin1Char(' ')); }
QString Dmy(const vb::Variant& v)
{
    // A date of the calendar's four-digit years is written as its day, month
    // and year; any other value as Format writes it.
    if (v.IsDateType()) {
        const vb::Date d = vb::CDate(v);
        if (d.serial >= -657434.0 && d.serial < 2958466.0) {
            const int y = vb::Year(d);
            if (y >= 1000) {
                const int day = vb::Day(d), month = vb::Month(d);
                // The digits are written straight into a buffer: 7 March 2024 gives "07/03/2024".
                // The leading zeros matter, as Add compares this text with the file's date
                // character by character. The buffer has no terminator, so its length is passed
                // along.
                const char16_t text[10] = {char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),  u'/',
                                           char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                                           char16_t(u'0' + y / 1000),   char16_t(u'0' + y / 100 % 10),
                                           char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
                return QString(reinterpret_cast<const QChar*>(text), 10);
            }
        }
    }
    // Null and values that are not dates give an empty text, which then counts as a difference if
    // the file does hold a date.
    return vb::IsDate(v) && !v.IsNull() ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : QString();
}
long long DayOf(const vb::Variant& v)
{
    // Day 0 stands for "no date" throughout the reconciliation. It sorts before later days, and in
    // the comparisons with the report day it acts as a date long past.
    if (v.IsNull() || v.IsEmpty() || !vb::IsDate(v)) return 0;
    // The time of day is dropped, so two moments on the same date give the same number and limits
    // can be compared as whole days.
    return static_cast<long long>(vb::DateOnly(vb::CDate(v)).serial);
}
long long DayOfText(const QString& t) { return DayOf(vb::Variant(t.trimmed())); }

// The Northern Ireland status codes the reconciliation shows.
QString StatusText(const QString& code)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("IDQ"), QStringLiteral("ID Query")},
        {QStringLiteral("VDP"), QStringLiteral("Valid Dam Pending")},
        {QStringLiteral("UNCOR"), QStringLiteral("Uncorrelated Retag")},
        {QStringLiteral("RETAG"), QStringLiteral("Uncorrelated Retag")},
        {QStringLiteral("DOBQ"), QStringLiteral("DOB Query")},
        {QStringLiteral("LNO"), QStringLiteral("Late Birth Notification")},
        {QStringLiteral("NNO"), QStringLiteral("No Birth Notification")},
        {QStringLiteral("BHR"), QStringLiteral("Bad Herd Register")},
        {QStringLiteral("LMN"), QStringLiteral("Late Movement Notification")},
        {QStringLiteral("NMN"), QStringLiteral("No Movement Notification")},
        {QStringLiteral("BMT"), QStringLiteral("Bad Movement Trace")}};
    // A code not in the table gives an empty text; Add leaves such codes out, so they neither show
    // in FileStatus nor raise flag 5.
    return texts.value(code);
}

// One row of the herd movement query.
struct Movement {
    vb::Variant moveDate, dob, calfIfAny;
    QString moveIDType, earTag, mgtCode, sexOff, sexDesc, sexReal, breed, bsps;
    QString genDamTag, damTag, sireTag;
    std::int32_t lsid = 0, genDamLSID = 0, damLSID = 0, sireLSID = 0, factor = 0;
    // Whole day numbers: the first counted day, then the last days before 6, 12 and 24 months of
    // age. 0 means unknown.
    long long onDay = 0, u6End = 0, s6End = 0, t12End = 0;
    bool earlyCalf = false;
};

// One file record of the official herd file.
struct FileRow {
    QString recType, earTag, breed, sex, dob, genDam, surDam, sire, onDate, status;
    // 0 is a file record not tied to an animal of the program; FileOnly reports it with flag 1.
    std::int32_t lsid = 0;
};

// The fields of a reconciliation record, in the order of their names.
enum OutField : int {
    // The order must match kOutNames entry by entry: the enum value is both the slot in Out and
    // the index of the name. A field added to one list must be added at the same place in the
    // other.
    kTag, kTagText, kReconciliationFlag, kLSIDNo, kCount, kMainType, kMoveType, kSexOff, kLSEarTag, kLSEarTagSort, kLSMgtCode, kDOB, kDOBError, kDOBSort, kBreed, kBreedError, kSexDesc, kSexDescError, kAge, kGeneticDamID, kGeneticDamIDError, kSurrogateDamID, kSurrogateDamIDError, kSireID, kSireIDError, kBSPSStatus, kDateOn, kDateOnSort, kDateOnError, kCalfDate, kCalfDateSort, kX, kToday, kEmpty1, kEarlyCalf, kFirstCalvedLater, kFileStatus,
    kOutFields
};
// Result finds a recordset field's slot by comparing these texts, so they must be spelled exactly
// as in its add calls; a name that does not match leaves its field unfilled without an error.
constexpr const char* kOutNames[kOutFields] = {"Tag", "TagText", "ReconciliationFlag", "LSIDNo", "Count", "MainType", "MoveType", "SexOff", "LSEarTag", "LSEarTagSort", "LSMgtCode", "DOB", "DOBError", "DOBSort", "Breed", "BreedError", "SexDesc", "SexDescError", "Age", "GeneticDamID", "GeneticDamIDError", "SurrogateDamID", "SurrogateDamIDError", "SireID", "SireIDError", "BSPSStatus", "DateOn", "DateOnSort", "DateOnError", "CalfDate", "CalfDateSort", "X", "Today", "Empty1", "EarlyCalf", "FirstCalvedLater", "FileStatus"};

// A record being built; a field left Empty is not written.
struct Out {
    std::array<vb::Variant, kOutFields> v;
    // Dropped records are marked, not erased, because m_current holds positions in the record list
    // and erasing one would shift those behind it.
    bool removed = false;
};

// Reads the rows of the herd movement query, its columns found once.
class MovementReader {
public:
    explicit MovementReader(jet::Recordset& rs) : m_rs(rs)
    {
        // Names are stored in upper case so that the lookup does not depend on how the query
        // spells its columns.
        for (long i = 0; i < rs.Fields().Count(); ++i) m_index.insert(rs.Fields(i).Name().toUpper(), i);
        // One column stands for its whole group: HerdMovementQuery adds the selection columns
        // together, and likewise the age-band dates.
        m_withSelection = m_index.contains(QStringLiteral("GENDAMEARTAG"));
        m_withAgeDates = m_index.contains(QStringLiteral("UNDER6MTHENDDATE"));
    }
    // The animal, date and factor of the current row.
    void ReadKey(Movement& m)
    {
        m.moveDate = At("MoveDate");
        m.lsid = Lng("LSIDNo");
        m.factor = Lng("Factor");
    }
    // The rest of the row.
    void ReadRest(Movement& m)
    {
        m.dob = At("LSDOB");
        m.calfIfAny = At("CalfDateIfAny");
        m.moveIDType = Text("MoveIDType");
        m.earTag = Text("LSEarTag");
        m.mgtCode = Text("LSMgtCode");
        m.sexOff = Text("SexOff");
        m.sexDesc = Text("SexDesc");
        // Both branches fill the same five members, so the rest of the build does not care whether
        // the query or this class worked them out. A change to one calculation has to be made in
        // the other as well.
        if (m_withAgeDates) {
            m.onDay = DayOf(At("Under6MthOnDate"));
            m.u6End = DayOf(At("Under6MthEndDate"));
            m.s6End = DayOf(At("SixMthPlusEndDate"));
            m.t12End = DayOf(At("TwelveMthPlusEndDate"));
            m.earlyCalf = vb::CBool(vb::Nz(At("EarlyCalf"), vb::Variant(false)));
        } else {
            AgeDates(m);
        }
        if (m_withSelection) {
            m.sexReal = Text("SexReal");
            m.breed = Text("BrdOfficial");
            m.bsps = Text("BSPSStatus");
            m.genDamTag = Text("GenDamEarTag");
            m.damTag = Text("DamEarTag");
            m.sireTag = Text("SireEarTag");
            m.genDamLSID = Lng("GenDamLSID");
            m.damLSID = Lng("DamLSID");
            m.sireLSID = Lng("SireLSID");
        }
    }

private:
    // The age-band limits and the early-calf flag as the query's columns give
    // them: the day after the move (or after the birth when the move came
    // first); the days before 6, 12 and 24 months of age; early when the
    // first calving came before 24 months and by the move.  Without a birth
    // date each is unknown (no day, not early).
    void AgeDates(Movement& m)
    {
        m.onDay = m.u6End = m.s6End = m.t12End = 0;
        m.earlyCalf = false;
        if (!IsDateValue(m.dob)) return;
        const vb::Date dob = vb::CDate(m.dob);
        // The bits of the date serial are the key, so births on the same day with different times
        // are separate entries, each with its own exact 24-month moment.
        const auto key = std::bit_cast<std::uint64_t>(dob.serial);
        auto known = m_byBirth.find(key);
        if (known == m_byBirth.end()) {
            // For a birth on 15 January 2023 the limits are 14 July 2023, 14 January 2024 and 14
            // January 2025, and plus24 is 15 January 2025. The months are added before the day is
            // taken off, as in the query.
            auto dayBefore = [](vb::Date d) { return DayOf(vb::Variant(vb::DateAdd(QStringLiteral("d"), -1, d))); };
            ByBirth b;
            b.plus24 = vb::DateAdd(QStringLiteral("m"), 24, dob);
            b.u6End = dayBefore(vb::DateAdd(QStringLiteral("m"), 6, dob));
            b.s6End = dayBefore(vb::DateAdd(QStringLiteral("m"), 12, dob));
            b.t12End = dayBefore(b.plus24);
            known = m_byBirth.emplace(key, b).first;
        }
        const ByBirth& b = known->second;
        m.u6End = b.u6End;
        m.s6End = b.s6End;
        m.t12End = b.t12End;
        if (IsDateValue(m.moveDate)) {
            const vb::Date moved = vb::CDate(m.moveDate);
            // A calf born on 15 January and moved on 20 March counts from 21 March; with a move
            // dated before the birth it counts from 16 January.
            m.onDay = DayOf(vb::Variant(vb::DateAdd(QStringLiteral("d"), 1, moved.serial > dob.serial ? moved : dob)));
            if (IsDateValue(m.calfIfAny)) {
                const double calf = vb::CDate(m.calfIfAny).serial;
                // With birth on 15 January 2023, a first calving on 10 December 2024 is early for
                // a move on 20 December 2024, but not for one on 1 December 2024, because it had
                // not happened by then.
                m.earlyCalf = calf < b.plus24.serial && calf <= moved.serial;
            }
        } else {
            m.onDay = DayOf(vb::Variant(vb::DateAdd(QStringLiteral("d"), 1, dob)));
        }
    }
    static bool IsDateValue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::IsDate(v); }

    // The field of a column named by the text given; each text is looked up
    // once, on its first row.
    vb::Variant At(const char* name)
    {
        // The map is keyed by the pointer, not by the characters. Names must therefore be string
        // literals; a buffer reused for another name would find the earlier column.
        auto known = m_places.find(name);
        if (known == m_places.end()) {
            const long i = m_index.value(QString::fromLatin1(name).toUpper(), -1);
            // A column the query lacks stops the build with error 3265 instead of reading as
            // empty.
            if (i < 0) vb::Raise(3265, QStringLiteral("BuildReconciliationRecords"),
                                 QStringLiteral("Item not found in this collection: ") + QLatin1String(name));
            known = m_places.emplace(name, i).first;
        }
        return m_rs.Fields(known->second).Value();
    }
    QString Text(const char* name) { return vb::NzStr(At(name)); }
    std::int32_t Lng(const char* name) { return static_cast<std::int32_t>(vb::NzLng(At(name))); }

    jet::Recordset& m_rs;
    QHash<QString, long> m_index;
    // The same literal may have different addresses in different places; that costs one more
    // lookup in m_index and gives the same column.
    std::unordered_map<const char*, long> m_places;
    bool m_withSelection = false;
    bool m_withAgeDates = false;
    // The limits of each birth date met, by its exact value.
    struct ByBirth {
        vb::Date plus24;
        long long u6End = 0, s6End = 0, t12End = 0;
    };
    std::unordered_map<std::uint64_t, ByBirth> m_byBirth;
};

// The parents shown for the animal: the genetic dam (or the dam when no
// genetic dam is recorded), the dam as surrogate when both are recorded, and
// the sire.
struct Parents {
    QString genDam, surDam, sire;
    std::int32_t genDamLSID = 0, surDamLSID = 0, sireLSID = 0;
};
Parents ParentsOf(const Movement& m)
{
    Parents p;
    // With both tags recorded the genetic dam keeps her place and the dam becomes the surrogate.
    // With just the dam's tag she is shown as genetic dam and the surrogate stays empty.
    if (!m.genDamTag.trimmed().isEmpty()) {
        p.genDam = m.genDamTag;
        p.genDamLSID = m.genDamLSID;
    } else if (!m.damTag.trimmed().isEmpty()) {
        p.genDam = m.damTag;
        p.genDamLSID = m.damLSID;
    }
    if (!m.genDamTag.trimmed().isEmpty() && !m.damTag.trimmed().isEmpty()) {
        p.surDam = m.damTag;
        p.surDamLSID = m.damLSID;
    }
    p.sire = m.sireTag;
    // Without a tag the number is dropped too, so ParentStatus answers "?" without a lookup and
    // the empty tag is not treated as a "#number" placeholder.
    p.sireLSID = m.sireTag.trimmed().isEmpty() ? 0 : m.sireLSID;
    return p;
}

// Builds the records in one pass: the constructor copies the file, Walk turns movements into
// records, FileOnly adds file records without a match, and Result writes them out. FileOnly needs
// the animals Walk has gathered, so the order is fixed, and one Builder serves one build because
// Result also fills m_names.
class Builder {
public:
    Builder(vb::Date date, long type, const std::shared_ptr<jet::ado::Recordset>& file, bool calfSort)
        : m_day(static_cast<long long>(vb::DateOnly(date).serial)), m_date(date), m_type(type),
          m_compared(IsComparedType(type)), m_calfSort(calfSort)
    {
        if (file) {
            // Set even when the file has no records. A compared type then reports the animals as
            // missing from the file (flag 2), whereas with no file at all nothing is compared and
            // the flag stays 0.
            m_withFile = true;
            if (file->RecordCount() > 0) {
                for (file->MoveFirst(); !file->EOF_(); file->MoveNext()) {
                    auto t = [&](const char* n) { return vb::NzStr(file->Fields(n).Value()); };
                    FileRow r;
                    // Trimmed here because Add compares it with "Q" directly; the other texts are
                    // trimmed or stripped of blanks where they are used.
                    r.recType = t("RecType").trimmed();
                    r.lsid = static_cast<std::int32_t>(vb::NzLng(file->Fields("LSIDNo").Value()));
                    r.earTag = t("LSEarTag");
                    r.breed = t("Breed");
                    r.sex = t("Sex");
                    r.dob = t("DOB");
                    r.genDam = t("GeneticDam");
                    r.surDam = t("SurrogateDam");
                    r.sire = t("Sire");
                    r.onDate = t("OnDate");
                    r.status = t("Status");
                    m_file.push_back(r);
                }
                // Puts the caller's recordset back on its first record, since the loop has left it
                // at the end.
                file->MoveFirst();
            }
        }
    }

    // Reads from the current position and leaves the recordset at its end. A null or finished
    // recordset gives no records from movements.
    void Walk(const jet::RecordsetPtr& rs)
    {
        if (!rs || rs->EOF_()) return;
        MovementReader reader(*rs);
        for (; !rs->EOF_(); rs->MoveNext()) {
            Movement m;
            reader.ReadKey(m);
            // Noted before the date and factor tests, so that an animal whose movements are too
            // late or do not count is still known to the program and does not get flag 6 in
            // FileOnly.
            m_moved.insert(m.lsid);
            // The herd is the one at the start of the day: for 10 May, movements up to 9 May count
            // and those of 10 May do not.
            if (DayOf(m.moveDate) >= m_day || m.factor == 0) continue;
            auto it = m_current.find(m.lsid);
            if (it == m_current.end()) {
                reader.ReadRest(m);
                Add(m);
                continue;
            }
            // The reference holds because nothing is added to m_out in this branch; an Add here
            // could move the records in memory.
            Out& o = m_out[it->second];
            const int count = static_cast<int>(vb::NzLng(o.v[kCount])) + m.factor;
            // The animal has left. For a build on 10 May a departure on 9 May stays visible with
            // count 0 and MainType "L", while one on 8 May takes the record out.
            if (count == 0) {
                if (m.factor == -1 && DayOf(m.moveDate) == m_day - 1) {
                    reader.ReadRest(m);
                    o.v[kCount] = vb::Variant(std::int16_t(0));
                    o.v[kMainType] = vb::Variant(QStringLiteral("L"));
                    o.v[kMoveType] = vb::Variant(m.moveIDType);
                } else {
                    o.removed = true;
                    // Forgetting the animal lets a later return start a new record, with the date
                    // on and age band of that return.
                    m_current.erase(it);
                }
            } else {
                o.v[kCount] = vb::Variant(std::int16_t(count));
            }
        }
    }

    void FileOnly()
    {
        // File records without a match have no place in a plain listing, nor is there one to
        // report when no file was given.
        if (!m_compared || !m_withFile) return;
        for (const FileRow& f : m_file) {
            long flag = 0;
            // 1 is a file record without an animal number; 6 is one whose animal has no row at all
            // in the movement query. Animals that do have rows were dealt with by Walk.
            if (f.lsid == 0) flag = 1;
            else if (!m_moved.contains(f.lsid)) flag = 6;
            else continue;
            Out o;
            o.v[kLSIDNo] = vb::Variant(f.lsid);
            o.v[kCount] = vb::Variant(std::int16_t(0));
            o.v[kMainType] = vb::Variant(QString(DayOfText(f.onDate) == m_day ? QStringLiteral("A") : QStringLiteral("E")));
            // Written as empty text, because a slot left Empty would be skipped by Result and the
            // field would stay unset.
            for (OutField n : {kMoveType, kSexOff, kLSMgtCode, kBSPSStatus, kCalfDate}) o.v[n] = vb::Variant(QString());
            o.v[kLSEarTag] = vb::Variant(f.earTag.trimmed());
            o.v[kLSEarTagSort] = vb::Variant(ReconciliationEarTagSort(f.earTag.trimmed()));
            o.v[kBreed] = vb::Variant(f.breed.trimmed());
            o.v[kSexDesc] = vb::Variant(f.sex.trimmed());
            o.v[kGeneticDamID] = vb::Variant(f.genDam.trimmed());
            o.v[kSurrogateDamID] = vb::Variant(f.surDam.trimmed());
            o.v[kSireID] = vb::Variant(f.sire.trimmed());
            o.v[kDOB] = vb::Variant(f.dob.trimmed());
            o.v[kDateOn] = vb::Variant(f.onDate.trimmed());
            const vb::Variant dob(f.dob.trimmed());
            // DateDiff by "m" counts month boundaries, not full months: born 31 January, the age
            // on 1 February is already 1. A birth date that cannot be read gives 0.
            o.v[kAge] = vb::Variant(std::int32_t(vb::IsDate(dob) ? vb::DateDiff(QStringLiteral("m"), vb::CDate(dob), m_date) : 0));
            o.v[kDOBSort] = vb::Variant(static_cast<double>(DayOfText(f.dob)));
            o.v[kDateOnSort] = vb::Variant(static_cast<double>(DayOfText(f.onDate)));
            o.v[kToday] = vb::Variant(std::int16_t(0));
            o.v[kReconciliationFlag] = vb::Variant(std::int32_t(flag));
            m_out.push_back(std::move(o));
        }
    }

    // The fields are laid out first, in two shapes: DOB, for instance, stands before Breed for the
    // compared types and after Age in a listing. Readers that go by position must know the type.
    std::shared_ptr<jet::ado::Recordset> Result()
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        auto& f = rs->Fields();
        auto add = [&](const char* n, jet::ado::DataTypeEnum t, long size = 0) {
            f.Append(QString::fromLatin1(n), t, size);
            // Remembered in the order of the Append calls, so the index in m_names is the field's
            // place in the recordset.
            m_names.push_back(n);
        };
        if (m_compared) {
            add("Tag", adChar, 1);
            add("TagText", adChar, 1);
            add("ReconciliationFlag", adInteger);
        }
        add("LSIDNo", adInteger);
        add("Count", adSmallInt);
        add("MainType", adChar, 1);
        add("MoveType", adChar, 2);
        add("SexOff", adChar, 1);
        add("LSEarTag", adChar, 20);
        add("LSEarTagSort", adChar, 20);
        add("LSMgtCode", adChar, 6);
        if (m_compared) {
            add("DOB", adChar, 10);
            add("DOBError", adBoolean);
            add("DOBSort", adBigInt);
            add("Breed", adChar, 5);
            add("BreedError", adBoolean);
        }
        add("SexDesc", adChar, 15);
        if (m_compared) add("SexDescError", adBoolean);
        add("Age", adInteger);
        if (m_compared) {
            add("GeneticDamID", adChar, 20);
            add("GeneticDamIDError", adBoolean);
            add("SurrogateDamID", adChar, 20);
            add("SurrogateDamIDError", adBoolean);
            add("SireID", adChar, 20);
            add("SireIDError", adBoolean);
            add("BSPSStatus", adChar, 15);
        } else {
            add("DOB", adChar, 10);
        }
        add("DateOn", adChar, 10);
        if (m_compared) {
            add("DateOnSort", adBigInt);
            add("DateOnError", adBoolean);
        }
        add("CalfDate", adChar, 10);
        if (m_calfSort) add("CalfDateSort", adBigInt);
        add("X", adInteger);
        add("Today", adSmallInt);
        add("Empty1", adChar, 1);
        add("EarlyCalf", adBoolean);
        add("FirstCalvedLater", adBoolean);
        if (m_type == ERT_NI_HERD_FILE) add("FileStatus", adChar, 200);
        // An ADO recordset without a connection gets its fields before it is opened, and Sort
        // needs the client-side cursor, so both must come before Open.
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        // The record's fields by their place in the recordset.
        std::vector<std::pair<int, int>> places;
        // The names are matched once, giving pairs of slot and field place, so that no text is
        // compared while the records are written. A slot whose field is not in this layout gets no
        // pair, and its value is passed over.
        for (size_t i = 0; i < m_names.size(); ++i)
            for (int f = 0; f < kOutFields; ++f)
                if (qstrcmp(kOutNames[f], m_names[i]) == 0) places.emplace_back(f, static_cast<int>(i));
        for (Out& o : m_out) {
            if (o.removed) continue;
            rs->AddNew();
            // An Empty slot is left alone instead of being assigned, so the field keeps the state
            // AddNew gave it.
            for (const auto& [f, i] : places)
                if (!o.v[f].IsEmpty()) rs->Fields(i) = o.v[f];
            rs->Update();
        }
        // Compared records are grouped by their flag first. In a listing MainType brings "A"
        // before "E" before "L", then age band and ear tag follow.
        rs->setSort(m_compared ? QStringLiteral("ReconciliationFlag ASC, DateOnSort ASC, SexDesc ASC, LSEarTagSort ASC")
                               : QStringLiteral("MainType ASC, X ASC, LSEarTagSort ASC"));
        if (rs->RecordCount() > 0) rs->MoveFirst();
        return rs;
    }

private:
    // The parent's current status letter ("E" deleted, "?" no parent), read
    // once per parent for the build.
    QString ParentStatus(std::int32_t lsid)
    {
        // Answered before the lookup, so no animal is searched under number 0.
        if (lsid == 0) return QStringLiteral("?");
        auto it = m_status.find(lsid);
        if (it != m_status.end()) return it.value();
        const QString status = Animal_Functions::GetAnimalCurrentStatus(lsid);
        // "Deleted" gets a letter of its own, so it cannot be confused with another status
        // beginning with D.
        const QString letter = status == QLatin1String("Deleted") ? QStringLiteral("E") : status.left(1);
        m_status.insert(lsid, letter);
        return letter;
    }

    // Whether the program's parent and the file's differ.
    bool ParentDiffers(const QString& prog, std::int32_t lsid, const QString& file, const QString& alsoAgrees = QString())
    {
        const bool placeholder = lsid != 0 && prog.trimmed() == QLatin1Char('#') + QString::number(lsid);
        // A parent known just as "#" and its number, or named as unknown, agrees with a blank in
        // the file, as neither side gives a real tag.
        if ((placeholder || prog.toUpper().contains(QLatin1String("UNKNOWN"))) && file.trimmed().isEmpty()) return false;
        if (prog.trimmed() == file.trimmed()) return false;
        // A null alsoAgrees means none was given. For the surrogate dam it is the genetic dam, so
        // a file that repeats her as surrogate is not reported as a difference.
        if (!alsoAgrees.isNull() && file.trimmed() == alsoAgrees.trimmed()) return false;
        // Reached once the trimmed texts differ. If the parent's status starts with "A", blanks
        // inside the tag count: "UK 123" against "UK123" differs. For other parents the tags are
        // compared without blanks, and these two agree. This test comes last because it may need a
        // lookup.
        if (ParentStatus(lsid).startsWith(QLatin1Char('A'))) return true;
        return NoBlanks(prog) != NoBlanks(file);
    }

    static QString ParentShown(const QString& prog, std::int32_t lsid, const QString& file, bool error)
    {
        // A difference shows the file's value, or "No Record" if the file has none, so that the
        // reader sees what the official record says.
        if (error) return file.trimmed().isEmpty() ? QStringLiteral("No Record") : file.trimmed();
        if (lsid != 0 && prog.trimmed() == QLatin1Char('#') + QString::number(lsid)) return QStringLiteral("Pedigree Record");
        return prog;
    }

    // Makes the animal's record from the movement that brings it into the count. The flag stays 0
    // when nothing is compared; otherwise it is 2 for no file record, 3 for a difference, 5 for a
    // status text and 7 for record type "Q". An animal that agrees with its file record in full
    // gets no record here.
    void Add(const Movement& m)
    {
        Out o;
        const Parents p = ParentsOf(m);
        long flag = 0;
        bool keep = true;
        QString fileStatus;
        bool dobErr = false, breedErr = false, sexErr = false, onErr = false, gdErr = false, sdErr = false, sireErr = false;
        const FileRow* fr = nullptr;
        const QString dobText = Dmy(m.dob), onText = Dmy(m.moveDate);
        if (m_compared && m_withFile) {
            // The first file record with the animal's number is the one compared; later ones with
            // the same number are not looked at.
            for (const FileRow& f : m_file)
                if (f.lsid == m.lsid) {
                    fr = &f;
                    break;
                }
            if (!fr) {
                flag = 2;
            } else {
                const QString fb = NoBlanks(fr->breed), pb = NoBlanks(m.breed);
                // The Northern Ireland file must match the breed exactly. For the other types FR
                // or FRX in the file also agrees with HF or HFX in the program, but not the other
                // way round.
                if (m_type == ERT_NI_HERD_FILE) breedErr = fb != pb;
                else breedErr = fb != pb && !((fb == QLatin1String("FR") || fb == QLatin1String("FRX")) &&
                                                (pb == QLatin1String("HF") || pb == QLatin1String("HFX")));
                QString fs = NoBlanks(fr->sex);
                // The file's "B" is compared as "M" in this format; without the change, those
                // animals would be reported with a sex difference.
                if (m_type == ERT_NI_HERD_FILE && fs == QLatin1String("B")) fs = QStringLiteral("M");
                sexErr = NoBlanks(m.sexReal) != fs;
                // Dates are compared as text, so the file must write them as dd/mm/yyyy:
                // "7/3/2024" would differ from "07/03/2024".
                dobErr = dobText != NoBlanks(fr->dob);
                onErr = onText != NoBlanks(fr->onDate);
                gdErr = ParentDiffers(p.genDam, p.genDamLSID, fr->genDam);
                sdErr = ParentDiffers(p.surDam, p.surDamLSID, fr->surDam, p.genDam);
                sireErr = ParentDiffers(p.sire, p.sireLSID, fr->sire);
                bool hasStatus = false;
                if (m_type == ERT_NI_HERD_FILE) {
                    QStringList texts;
                    // "DOBQ|LMN" becomes "DOB Query, Late Movement Notification".
                    for (const QString& code : fr->status.trimmed().split(QLatin1Char('|'))) {
                        const QString t = StatusText(code.trimmed());
                        if (!t.isEmpty()) texts << t;
                    }
                    fileStatus = texts.join(QStringLiteral(", "));
                    hasStatus = !texts.isEmpty();
                }
                // The order ranks the reasons: a record with both a difference and a status text
                // gets flag 3, and its status still shows in FileStatus.
                if (breedErr || sexErr || dobErr || onErr || gdErr || sdErr || sireErr) flag = 3;
                else if (hasStatus) flag = 5;
                else if (fr->recType == QLatin1String("Q")) flag = 7;
                else keep = false;
            }
        }
        if (!keep) return;

        o.v[kLSIDNo] = vb::Variant(m.lsid);
        o.v[kCount] = vb::Variant(std::int16_t(m.factor));
        // For a build on 10 May an animal that came on 9 May is "A" and one that came earlier is
        // "E".
        o.v[kMainType] = vb::Variant(QString(DayOf(m.moveDate) == m_day - 1 ? QStringLiteral("A") : QStringLiteral("E")));
        o.v[kMoveType] = vb::Variant(m.moveIDType);
        o.v[kSexOff] = vb::Variant(m.sexOff);
        o.v[kLSEarTag] = vb::Variant(m.earTag);
        o.v[kLSEarTagSort] = vb::Variant(ReconciliationEarTagSort(m.earTag.trimmed()));
        o.v[kLSMgtCode] = vb::Variant(m.mgtCode);
        // Where the dates differ the file's text is shown, with the error field set beside it;
        // otherwise the program's own.
        const QString dobShown = dobErr && fr ? fr->dob.trimmed() : dobText;
        const QString onShown = onErr && fr ? fr->onDate.trimmed() : onText;
        if (m_compared) {
            o.v[kBreed] = vb::Variant(breedErr && fr ? fr->breed.trimmed() : m.breed);
            o.v[kBreedError] = vb::Variant(breedErr);
            o.v[kSexDesc] = vb::Variant(sexErr && fr ? fr->sex.trimmed() : m.sexReal);
            o.v[kSexDescError] = vb::Variant(sexErr);
            o.v[kGeneticDamID] = vb::Variant(ParentShown(p.genDam, p.genDamLSID, fr ? fr->genDam : QString(), gdErr));
            o.v[kGeneticDamIDError] = vb::Variant(gdErr);
            o.v[kSurrogateDamID] = vb::Variant(ParentShown(p.surDam, p.surDamLSID, fr ? fr->surDam : QString(), sdErr));
            o.v[kSurrogateDamIDError] = vb::Variant(sdErr);
            o.v[kSireID] = vb::Variant(ParentShown(p.sire, p.sireLSID, fr ? fr->sire : QString(), sireErr));
            o.v[kSireIDError] = vb::Variant(sireErr);
            o.v[kBSPSStatus] = vb::Variant(m.bsps);
            o.v[kDOBError] = vb::Variant(dobErr);
            // Worked out from the text shown, so the order agrees with the date the reader sees,
            // even when that is the file's.
            o.v[kDOBSort] = vb::Variant(static_cast<double>(TextDay(dobShown)));
            o.v[kDateOnSort] = vb::Variant(static_cast<double>(DayOf(m.moveDate)));
            o.v[kDateOnError] = vb::Variant(onErr);
            o.v[kReconciliationFlag] = vb::Variant(std::int32_t(flag));
            if (m_type == ERT_NI_HERD_FILE) o.v[kFileStatus] = vb::Variant(fileStatus);
        } else {
            o.v[kSexDesc] = vb::Variant(m.sexDesc);
        }
        o.v[kDOB] = vb::Variant(dobShown);
        o.v[kDateOn] = vb::Variant(onShown);
        o.v[kAge] = vb::Variant(std::int32_t(vb::IsDate(m.dob) && !m.dob.IsNull()
                                                  ? vb::DateDiff(QStringLiteral("m"), vb::CDate(m.dob), m_date)
                                                  : 0));
        o.v[kCalfDate] = vb::Variant(Dmy(m.calfIfAny));
        if (m_calfSort) o.v[kCalfDateSort] = vb::Variant(static_cast<double>(DayOf(m.calfIfAny)));
        // The age band and sex on the day, and whether the band began on it.
        const long long g = m_day;
        const bool male = m.sexOff == QLatin1String("M");
        // X stays unset when the birth is not before the day: born on 10 May, the first counted
        // day is 11 May, so a build for 10 May finds no band.
        if (!(g < m.onDay && g <= m.u6End)) {
            // Odd numbers are male and the next even number is for the rest. A heifer born on 15
            // January 2023 is past 14 January 2024 on 1 March 2024, so she gets 5 + 1 = 6. Without
            // a birth date the limits are 0, and a later day falls into 7 or 8.
            int band = g <= m.u6End ? 1 : g <= m.s6End ? 3 : g <= m.t12End ? 5 : 7;
            o.v[kX] = vb::Variant(std::int32_t(band + (male ? 0 : 1)));
        }
        // The day after a limit is the first of the next band: with 14 July as the last day under
        // 6 months, Today is -1 on 15 July and 0 on the days around it.
        const bool changed = g == m.u6End + 1 || g == m.s6End + 1 || g == m.t12End + 1;
        o.v[kToday] = vb::Variant(std::int16_t(changed ? -1 : 0));
        o.v[kEarlyCalf] = vb::Variant(m.earlyCalf);
        // A missing calving is day 0 and so gives False for a report day after it.
        o.v[kFirstCalvedLater] = vb::Variant(DayOf(m.calfIfAny) > g);
        // The size before push_back is the position the record is about to take, so this line must
        // come first. Walk then finds the animal by its number and changes the count in this
        // record, whose date on and age band stay those of this movement.
        m_current[m.lsid] = m_out.size();
        m_out.push_back(std::move(o));
    }

    // The day of a date's text, each text parsed once (birth dates repeat
    // down the herd).
    long long TextDay(const QString& text)
    {
        auto it = m_textDays.constFind(text);
        // Texts that are not dates are kept too, as day 0, so they are not parsed again.
        if (it == m_textDays.constEnd()) it = m_textDays.insert(text, DayOfText(text));
        return it.value();
    }

    QHash<QString, long long> m_textDays;
    long long m_day;
    vb::Date m_date;
    long m_type;
    bool m_compared;
    bool m_calfSort;
    bool m_withFile = false;
    std::vector<FileRow> m_file;
    std::vector<Out> m_out;
    // Animal number to position in m_out, for the animals whose record is still open.
    std::map<std::int32_t, size_t> m_current;
    // The animals met in the movement query, whether or not their movements counted.
    QSet<std::int32_t> m_moved;
    // Status letters by parent number, since one sire or dam can stand behind many animals of the
    // herd.
    QHash<std::int32_t, QString> m_status;
    std::vector<const char*> m_names;
};

} // namespace

std::shared_ptr<jet::ado::Recordset> BuildReconciliationRecords(vb::Date dtmDate, const jet::RecordsetPtr& rsMovements,
                                                                long ertType,
                                                                const std::shared_ptr<jet::ado::Recordset>& rsFile,
                                                                bool blnCalfDateSort)
{
    Builder b(dtmDate, ertType, rsFile, blnCalfDateSort);
    // Must run before FileOnly, which would otherwise find no animal in m_moved and give flag 6 to
    // file records that do have movements.
    b.Walk(rsMovements);
    b.FileOnly();
    return b.Result();
}

} // namespace ExtensificationReportTest
