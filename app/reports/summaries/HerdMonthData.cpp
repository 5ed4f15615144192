// The herd-month build: one merge over the herd's animals, movements,
// fertility events and milk recordings (each sorted by stock type, animal and
// date) that gives every animal of a stock type its month records for the
// last ten report months, the herd's services and expected calving dates,
// the days-on-farm records and, for herds without individual recordings,
// the bulk-tank litres per month.
#include "app/reports/summaries/HerdMonthData.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/main/UnattendedRuns.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>


namespace xavora {

std::map<std::int32_t, vb::Date> g_dicDueDates;

} // namespace xavora

namespace Xav_Functions_Vorlen {

namespace {

constexpr int kSlots = 9;   // slots 0 to 9
constexpr int kAnimalText = 179, kFertText = 49, kMilkText = 18;
// The recordings read reach this many days before the oldest slot: enough
// for the 305-day yield of the lactation before one running in that slot.
constexpr int kMilkDaysBefore = 1100;

using Day = std::int32_t;

Day dayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    const double s = vb::CDate(v).serial;
    return static_cast<Day>(std::floor(s));
}
Day dayOf(vb::Date d) { return static_cast<Day>(std::floor(d.serial)); }
// A serial inside the calendar, which CDate takes as it is.
bool inCalendar(double d) { return d >= -657434.0 && d < 2958466.0; }
// The day of the current row's field, read without a Variant where it can be.
Day dayOf(const jet::Field& f)
{
    double d = 0;
    if (f.NumberValue(d) && inCalendar(d)) return static_cast<Day>(std::floor(d));
    return dayOf(f.Value());
}
// An animal number (Null as 0), read without a Variant where it can be.
std::int32_t idOf(const jet::Field& f)
{
    double d = 0;
    if (f.NumberValue(d) && d == std::floor(d) && std::abs(d) <= 2147483647.0) return static_cast<std::int32_t>(d);
    return static_cast<std::int32_t>(vb::NzLng(f.Value()));
}

// The fields are written in place: each record is made at its full width
// first, so a field always lies inside it.
// A text left-aligned in a field of its width (cut to it).
void putLeft(QString& rec, int pos, int width, QStringView text)
{
    QChar* d = rec.data() + (pos - 1);
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    std::copy_n(text.data(), n, d);
    std::fill(d + n, d + width, QLatin1Char(' '));
}
// A number right-aligned in its field; the rightmost characters when wider.
void putRight(QString& rec, int pos, int width, QStringView text)
{
    QChar* d = rec.data() + (pos - 1);
    const qsizetype n = text.size();
    if (n >= width) {
        std::copy_n(text.data() + (n - width), width, d);
    } else {
        std::fill(d, d + (width - n), QLatin1Char(' '));
        std::copy_n(text.data(), n, d + (width - n));
    }
}
void putNum(QString& rec, int pos, int width, long long n)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    const qsizetype len = end - buf;
    QChar* d = rec.data() + (pos - 1);
    const qsizetype skip = len > width ? len - width : 0;   // the rightmost characters
    const qsizetype lead = len < width ? width - len : 0;
    std::fill(d, d + lead, QLatin1Char(' '));
    for (qsizetype i = skip; i < len; ++i) d[lead + i - skip] = QLatin1Char(buf[i]);
}
void putFlag(QString& rec, int pos, bool on) { rec[pos - 1] = on ? QLatin1Char('1') : QLatin1Char('0'); }

QString dmyyyy(Day d)
{
    if (d <= 0) return QString();
    // The day, month and year worked out at once from the day number (the
    // calendar's own reckoning; a date's parts each worked it out again).
    const std::int64_t z = std::int64_t(d) - 25569 + 719468;   // from 1 Mar 0000
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    if (year < 0 || year > 9999)
        return QStringLiteral("%1/%2/%3")
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year, 4, 10, QLatin1Char('0'));
    const char text[10] = {char('0' + day / 10),          char('0' + day % 10),         '/',
                           char('0' + month / 10),        char('0' + month % 10),       '/',
                           char('0' + year / 1000),       char('0' + year / 100 % 10),  char('0' + year / 10 % 10),
                           char('0' + year % 10)};
    return QString::fromLatin1(text, 10);
}

// An ear tag's sort key as the engine works out EarTagSortKeySql's
// expression, Left(Right(Space(14) & tag, 14), 8) & Right(Right(Space(14) &
// tag, 14), 5), of the tag read (a Null tag as a blank one): the first eight
// and the last five of the fourteen characters that end the padded tag.
struct EarTagSortKey {
    explicit EarTagSortKey(QStringView tag)
    {
        const qsizetype n = tag.size();
        const auto at = [&](qsizetype i) { return n - 14 + i >= 0 ? tag[n - 14 + i].unicode() : u' '; };
        for (int i = 0; i < 8; ++i) key[i] = at(i);
        for (int i = 0; i < 5; ++i) key[8 + i] = at(9 + i);
    }
    QStringView view() const { return QStringView(key, 13); }
    char16_t key[13];
};

// Whether two texts are alike as the engine's text collation compares them:
// case ignored (ASCII letters in place, any other text as Qt compares it
// case-blind), trailing blanks ignored.
bool sameJetText(QStringView a, QStringView b)
{
    while (!a.isEmpty() && a.back() == u' ') a.chop(1);
    while (!b.isEmpty() && b.back() == u' ') b.chop(1);
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z') x = char16_t(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = char16_t(y - u'A' + u'a');
        if (x != y) return false;
    }
    return a.size() == b.size();
}

// Whether a table has a unique index on the one column.
bool uniqueOn(jet::Database& db, const QString& table, const QString& column)
{
    try {
        jet::Indexes& indexes = db.TableDefs()(table)->Indexes();
        for (long i = 0; i < indexes.Count(); ++i) {
            const jet::IndexPtr index = indexes.Item(i);
            if ((index->Unique() || index->Primary()) && index->Fields().Count() == 1
                && index->Fields().Item(0).Name().compare(column, Qt::CaseInsensitive) == 0)
                return true;
        }
    } catch (const vb::Error&) {
    }
    return false;
}

// Stock type then animal number: the order every merged list shares.
int compareKey(const QString& typeA, std::int32_t idA, const QString& typeB, std::int32_t idB)
{
    const int c = typeA.compare(typeB, Qt::CaseInsensitive);
    if (c != 0) return c;
    return idA < idB ? -1 : (idA > idB ? 1 : 0);
}

struct Movement {
    QString type;
    std::int32_t id = 0;
    Day date = 0;
    QChar kind;   // B, P, Y or Z
};

struct MilkRow {
    std::int32_t id = 0;
    Day date = 0;
    double cells = 0;
};

// A 305-day yield worked out once per lactation.
struct Yield305 {
    enum State { NotComputed, None, Value } state = NotComputed;
    std::int32_t kg = 0;
};

struct Lactation {
    Day calved = 0;
    Day end = 0;
    bool endIsDryOff = false;
    bool sentForEarlierStay = false;
};

struct MonthRow {
    QString animal, fert, milk;
    bool filled = false;
    int firstStaySlotOwner = -1;
};

class Builder {
public:
    explicit Builder(const QString& strLSIDType) : m_type(strLSIDType), m_species(strLSIDType.left(1)) {}
    void Run();

private:
    // Set-up
    void ReadMonthEnds();
    // typeOf: the stock type of each animal walked, when the movements need
    // not look their animals up (nullptr: they do).
    void ReadMovements(jet::Database& db, const std::unordered_map<std::int32_t, QString>* typeOf);
    void ReadMovementsQuery(jet::Database& db, const std::unordered_map<std::int32_t, QString>* typeOf,
                            std::vector<std::pair<double, Movement>>& read);
    // walked: the walked animals' stock types when an animal number is one
    // animal's (nullptr: it need not be).
    void ReadMilk(jet::Database& db, const std::unordered_map<std::int32_t, QString>* walked);
    void ReadRecordingDates(CAniHandling& handling);
    // The sexes for the animals' real sexes (false: the animals' read joins them).
    bool ReadSexes(jet::Database& db);
    void FillBulkTank();

    // The slot of a date, walking down from a starting slot.
    int SlotOf(Day d, int from) const
    {
        int s = from;
        while (s >= 0 && d > m_me[size_t(s)]) --s;
        return s;
    }
    Day ME(int k) const { return m_me[size_t(k)]; }

    // One animal
    // The animals' fields, found once for the recordset.
    // The ear tag's sort key and the real sex are fields of the read unless
    // they are worked out here (nullptr).
    struct AnimalFields {
        AnimalFields(jet::Recordset& a, bool tagSortRead, bool sexRealRead)
            : id(a.Fields(QStringLiteral("LSIDNo"))), type(a.Fields(QStringLiteral("LSIDType"))),
              dob(a.Fields(QStringLiteral("LSDOB"))),
              sexReal(sexRealRead ? &a.Fields(QStringLiteral("SexReal")) : nullptr),
              tag(a.Fields(QStringLiteral("LSEarTag"))), code(a.Fields(QStringLiteral("LSMgtCode"))),
              breed(a.Fields(QStringLiteral("LSBreed"))),
              tagSort(tagSortRead ? &a.Fields(QStringLiteral("LSEarTagSort")) : nullptr),
              codeSort(a.Fields(QStringLiteral("LSMgtCodeSort"))), eid(a.Fields(QStringLiteral("LSEID"))),
              sex(a.Fields(QStringLiteral("LSSex"))), name(a.Fields(QStringLiteral("LSName"))),
              pedNo(a.Fields(QStringLiteral("LSPedNo")))
        {
        }
        jet::Field &id, &type, &dob;
        jet::Field* sexReal;
        jet::Field &tag, &code, &breed;
        jet::Field* tagSort;
        jet::Field &codeSort, &eid, &sex, &name, &pedNo;
    };
    void DoAnimal(const AnimalFields& a);
    void FillSlots(int from, int to);
    void FillSlot(int m);
    void WriteFertility(QString& fert, int m);
    void WriteMilk(QString& milk, int m, Day ws, Day we);
    void WriteDaysDryAndInMilk(QString& animal, Day ws, Day we);
    void RecordingFlags(int firstSlot, int lastSlot);
    bool Compute305(Day from, Day to, std::int32_t& kg);
    void StoreMonthRecords();

    QString m_type, m_species;
    QString m_runAnimals;   // bracketed SELECT of the animals of the month slots
    // The sort key of a management code of digits alone worked out here,
    // not read from the saved query MgtCodeSort.
    bool m_digitsCodeSort = false;
    // The other codes' keys read apart from the animals (no key: none).
    bool m_codeSortApart = false;
    std::unordered_map<std::int32_t, QString> m_otherCodeSort;
    // The sexes' rows (stock type letter, sex, real sex), when the animals'
    // real sexes are looked up here in place of the read's join.
    struct SexRow {
        QString at, sex, real;
    };
    std::vector<SexRow> m_sexes;
    // (typeText and sexText: the texts of type and sex.)
    QString sexRealOf(const vb::Variant& type, const QString& typeText, const vb::Variant& sex,
                      const QString& sexText) const;
    QString otherCodeSort(std::int32_t id) const
    {
        const auto it = m_otherCodeSort.find(id);
        return it == m_otherCodeSort.end() ? QString() : it->second;
    }
    Declarations& g = *xavora::g;
    PublicFunctions& pf = *xavora::pf;
    std::vector<Day> m_me;   // ME(0) .. ME(kSlots + 1)
    Day m_today = 0;

    CFertility m_fert;
    CAniHandling m_handling;

    std::vector<Movement> m_moves;
    size_t m_movePos = 0;
    // The events as plain rows, in animal order, and the next one to take.
    const std::vector<CFertility::EventRow>* m_events = nullptr;
    size_t m_eventPos = 0;
    jet::RecordsetPtr m_rsMilk;
    // The recordings the recording days were worked out from, when that read
    // kept them; and the milk rows taken from them (in place of m_rsMilk, in
    // the same order as m_milk), when they were.
    CAniHandling::RecordingsRead m_kept;
    // The walked animals' management movements as the recording days' read
    // read them, when it did.
    CAniHandling::MovementsRead m_keptMoves;
    std::vector<CAniHandling::PlainRecording> m_plainMilk;
    std::vector<MilkRow> m_milk;
    size_t m_milkPos = 0;
    std::vector<Day> m_herdDates;   // ascending
    std::shared_ptr<jet::ado::Recordset> m_rsHerdDates;   // ascending, for the 305-day yields
    size_t m_herdDateStart = 0;
    Vorlen::LactationCurveTable m_curve;
    bool m_curveFilled = false;

    // The animal
    std::int32_t m_id = 0;
    Day m_dob = 0;
    bool m_female = false;
    QString m_animalBase, m_animalType;
    std::vector<MonthRow> m_rows;
    Day m_arrival = 0, m_departure = 0;
    QString m_departText;
    long m_firstMilk = -1;       // index of her first milk row; -1 none
    long m_milkEnd = -1;         // one past her last milk row
    Yield305 m_cur305, m_prev305;
    std::vector<Lactation> m_lacts;   // index = lactation number
    Day m_preceding = 0;
    bool m_high = false, m_tested = false;
    int m_stayFirstSlot = kSlots;
    int m_nextSlot = kSlots;
    std::vector<xavora::AnimalService>* m_services = nullptr;

    // A national benchmarking run's head counts: each calved cow's latest
    // calving and her movements (date, arrival or not).
    struct BenchCow {
        Day lastCalved = 0;
        std::vector<std::pair<Day, bool>> moves;
    };
    std::vector<BenchCow> m_benchCows;
    void FillBenchHerdMonths();

    // The month table the previous build left, taken over at the start:
    // each animal's entry reuses one of its entries (the tree node, the
    // vector and the texts' storage), in place of freeing the whole table
    // and allocating it again.  What is left of it goes with the builder.
    std::map<std::int32_t, xavora::MonthlyAnimalRecords> m_previousRecords;
};

// The text made a copy of src, written into the storage it already has when
// that is its own and large enough.
void copyInto(QString& dst, const QString& src)
{
    if (!dst.isDetached() || dst.capacity() < src.size()) {
        dst = src;
        return;
    }
    dst.resize(src.size());
    std::copy_n(src.constData(), src.size(), dst.data());
}

void Builder::ReadMonthEnds()
{
    m_me.assign(kSlots + 2, 0);
    for (int k = 0; k <= kSlots + 1; ++k) m_me[size_t(k)] = dayOf(g.GetReportMonthEnd(k));
}

void Builder::ReadMovements(jet::Database& db, const std::unordered_map<std::int32_t, QString>* typeOf)
{
    // A movement is only ever taken by the walk for its own animal, whose
    // stock type (an animal number being one animal's) is the one its row
    // gives: with the walked animals' types at hand, the movements of other
    // animals are left out and no movement looks its animal up.
    std::vector<std::pair<double, Movement>> read;
    if (typeOf && m_keptMoves.complete) {
        // The movements the recording days' read took, of the walked animals,
        // tested here as the query below tests them: a stock type like the
        // species' letter and anything, a kind whose first character is B,
        // P, Y or Z as the engine compares texts, a day up to the working
        // date.
        const QString pattern = m_species + QLatin1Char('*');
        const auto kindTaken = [](const vb::Variant& v) {
            if (v.IsNull()) return false;
            QString first = vb::Left(vb::CStr(v), 1);
            while (!first.isEmpty() && first.back() == u' ') first.chop(1);
            if (first.size() != 1) return false;
            for (const char* k : {"B", "P", "Y", "Z"})
                if (first.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        for (const CAniHandling::MovementRead& r : m_keptMoves.rows) {
            if (!(r.day <= double(m_today))) continue;
            if (r.lsidType.IsNull() || !vb::Like(vb::CStr(r.lsidType), pattern, true)) continue;
            if (!kindTaken(r.idType)) continue;
            const auto it = typeOf->find(r.lsid);
            if (it == typeOf->end()) continue;
            Movement m;
            m.id = r.lsid;
            m.type = it->second;
            m.date = static_cast<Day>(std::floor(r.day));
            m.kind = vb::NzStr(r.idType).left(1).toUpper().at(0);
            read.emplace_back(r.day, std::move(m));
        }
        m_keptMoves = {};
    } else {
        ReadMovementsQuery(db, typeOf, read);
    }
    // Put in the merge's order here (stock type, animal, moment, kind):
    // movements alike in all four are alike in all that is kept of them.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
        if (const int c = compareKey(a.second.type, a.second.id, b.second.type, b.second.id); c != 0) return c < 0;
        if (a.first != b.first) return a.first < b.first;
        return a.second.kind < b.second.kind;
    });
    m_moves.reserve(read.size());
    for (auto& r : read) m_moves.push_back(std::move(r.second));
}

void Builder::ReadMovementsQuery(jet::Database& db, const std::unordered_map<std::int32_t, QString>* typeOf,
                                 std::vector<std::pair<double, Movement>>& read)
{
    const QString sql =
        (typeOf ? QStringLiteral("SELECT Movements.MoveDate, Movements.MoveLSID, Movements.MoveIDType FROM Movements "
                                 "WHERE Movements.MoveLSIDType LIKE ")
                : QStringLiteral("SELECT Movements.MoveDate, Movements.MoveLSID, Movements.MoveIDType, Livestock.LSIDType "
                                 "FROM Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo "
                                 "WHERE Movements.MoveLSIDType LIKE "))
        + ulvshared::SqlQuote(m_species + QLatin1Char('*'))
        + QStringLiteral(" AND Movements.MoveLSID IN ") + m_runAnimals
        + QStringLiteral(" AND Movements.MoveType = 'M' AND Left(Movements.MoveIDType, 1) IN ('B', 'P', 'Y', 'Z') "
                         "AND Movements.MoveDate <= #")
        + pf.DateToUSstr(vb::Date(m_today))
        + QLatin1Char('#');
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    jet::Field& fDate = rs->Fields(QStringLiteral("MoveDate"));
    jet::Field& fId = rs->Fields(QStringLiteral("MoveLSID"));
    jet::Field& fKind = rs->Fields(QStringLiteral("MoveIDType"));
    jet::Field* fType = typeOf ? nullptr : &rs->Fields(QStringLiteral("LSIDType"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        Movement m;
        m.id = idOf(fId);
        if (fType) {
            m.type = vb::NzStr(fType->Value());
        } else if (const auto it = typeOf->find(m.id); it != typeOf->end()) {
            m.type = it->second;
        } else {
            continue;
        }
        double moment = 0;
        if (fDate.NumberValue(moment) && inCalendar(moment)) {
            m.date = static_cast<Day>(std::floor(moment));
        } else {
            const vb::Variant date = fDate.Value();
            m.date = dayOf(date);
            moment = date.IsNull() || date.IsEmpty() ? -1e300 : vb::CDate(date).serial;
        }
        m.kind = vb::NzStr(fKind.Value()).left(1).toUpper().at(0);
        read.emplace_back(moment, std::move(m));
    }
    rs->Close();
}

bool Builder::ReadSexes(jet::Database& db)
{
    m_sexes.clear();
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Sex.SexAT, Sex.Sex, Sex.SexReal FROM Sex"),
                                            jet::dbOpenSnapshot);
    jet::Field& fAt = rs->Fields(0L);
    jet::Field& fSex = rs->Fields(1L);
    jet::Field& fReal = rs->Fields(2L);
    bool plain = true;
    for (; plain && !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant at = fAt.Value(), sex = fSex.Value();
        // A Null letter or sex joins no animal.
        if (at.IsNull() || sex.IsNull()) continue;
        plain = at.IsString() && sex.IsString();
        if (plain) m_sexes.push_back({vb::CStr(at), vb::CStr(sex), vb::NzStr(fReal.Value())});
    }
    rs->Close();
    for (size_t i = 0; plain && i < m_sexes.size(); ++i)
        for (size_t j = i + 1; plain && j < m_sexes.size(); ++j)
            plain = !(sameJetText(m_sexes[i].at, m_sexes[j].at) && sameJetText(m_sexes[i].sex, m_sexes[j].sex));
    if (!plain) m_sexes.clear();
    return plain;
}

// The real sex the join gives an animal: that of the sex of her stock type's
// first letter and her sex, compared as the engine compares texts (none: a
// blank one, as the join's Null reads).
QString Builder::sexRealOf(const vb::Variant& type, const QString& typeText, const vb::Variant& sex,
                           const QString& sexText) const
{
    if (type.IsNull() || sex.IsNull()) return QString();
    const QStringView letter = QStringView(typeText).left(1);
    for (const SexRow& r : m_sexes)
        if (sameJetText(letter, r.at) && sameJetText(sexText, r.sex)) return r.real;
    return QString();
}

void Builder::ReadRecordingDates(CAniHandling& handling)
{
    std::shared_ptr<jet::ado::Recordset> picker, all;
    handling.GetRecordingDatesRS1(m_type, picker, all, false, false, 0, QString(), QString(), false, true);
    m_herdDates.clear();
    if (all && all->State() == jet::ado::adStateOpen && all->RecordCount() > 0) {
        for (all->MoveFirst(); !all->EOF_(); all->MoveNext())
            m_herdDates.push_back(dayOf(all->Fields(QStringLiteral("MADate")).Value()));
        std::sort(m_herdDates.begin(), m_herdDates.end());
        m_herdDates.erase(std::unique(m_herdDates.begin(), m_herdDates.end()), m_herdDates.end());
    }
    // The same dates, ascending, for the lactation figures.
    m_rsHerdDates = std::make_shared<jet::ado::Recordset>();
    m_rsHerdDates->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    m_rsHerdDates->Open();
    for (Day d : m_herdDates) {
        m_rsHerdDates->AddNew();
        m_rsHerdDates->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::Date(d)));
        m_rsHerdDates->Update();
    }
}

void Builder::ReadMilk(jet::Database& db, const std::unordered_map<std::int32_t, QString>* walked)
{
    // The cut-off: the second herd recording after the working date (the
    // first when only one is later, the working date when none is).
    Day cutOff = m_today;
    {
        std::vector<Day> later;
        for (Day d : m_herdDates)
            if (d > m_today) later.push_back(d);
        if (later.size() >= 2) cutOff = later[1];
        else if (later.size() == 1) cutOff = later[0];
    }
    if (walked && m_kept.complete) {
        // The recordings the recording days were worked out from, read once
        // in stored order with every value a plain number, give the rows of
        // the query below that the walk takes: those of the walked animals in
        // its window, put in animal and day order (the walk passes over the
        // rows of any other animal).  No row of a walked animal (whether the
        // query has any decides on the bulk-tank figures), or two rows of one
        // animal and day (whose order would be the engine's), send the build
        // to the query.
        const double from = ME(kSlots + 1) - kMilkDaysBefore;
        std::vector<const CAniHandling::PlainRecording*> taken;
        std::int32_t lo = 0, hi = 0;
        for (const CAniHandling::PlainRecording& r : m_kept.rows) {
            if (!(r.day <= cutOff && r.day > from && walked->count(r.lsid) != 0)) continue;
            lo = taken.empty() ? r.lsid : std::min(lo, r.lsid);
            hi = taken.empty() ? r.lsid : std::max(hi, r.lsid);
            taken.push_back(&r);
        }
        // Placed by animal in one counting pass over the animal numbers (in
        // a narrow range), each animal's rows as read, then put in day order
        // (they mostly come in it); wider numbers are sorted.
        const auto byDay = [](const CAniHandling::PlainRecording* a, const CAniHandling::PlainRecording* b) {
            return a->day < b->day;
        };
        std::vector<const CAniHandling::PlainRecording*> placed;
        if (!taken.empty() && double(hi) - double(lo) <= 4.0 * double(taken.size()) + 65536.0) {
            std::vector<std::size_t> at(static_cast<std::size_t>(std::int64_t(hi) - lo) + 2, 0);
            for (const auto* r : taken) ++at[static_cast<std::size_t>(std::int64_t(r->lsid) - lo) + 1];
            for (std::size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
            placed.resize(taken.size());
            for (const auto* r : taken) placed[at[static_cast<std::size_t>(std::int64_t(r->lsid) - lo)]++] = r;
            for (auto first = placed.begin(); first != placed.end();) {
                auto last = first + 1;
                while (last != placed.end() && (*last)->lsid == (*first)->lsid) ++last;
                if (!std::is_sorted(first, last, byDay)) std::stable_sort(first, last, byDay);
                first = last;
            }
        } else {
            placed = std::move(taken);
            std::stable_sort(placed.begin(), placed.end(), [](const auto* a, const auto* b) {
                return a->lsid < b->lsid || (a->lsid == b->lsid && a->day < b->day);
            });
        }
        m_plainMilk.reserve(placed.size());
        for (const auto* r : placed) m_plainMilk.push_back(*r);
        const bool distinct = std::adjacent_find(m_plainMilk.begin(), m_plainMilk.end(), [](const auto& a, const auto& b) {
                                  return a.lsid == b.lsid && a.day == b.day;
                              }) == m_plainMilk.end();
        if (!m_plainMilk.empty() && distinct) {
            m_milk.reserve(m_plainMilk.size());
            for (const CAniHandling::PlainRecording& r : m_plainMilk)
                m_milk.push_back({r.lsid, static_cast<Day>(std::floor(r.day)), r.cells});
            m_kept = {};
            return;
        }
        m_plainMilk.clear();
    }
    m_kept = {};
    // The official flags of the rows (two of the yield, fat, protein and
    // lactose above nought, Null as nought) are worked out by the lactation
    // figures from the values read (see Compute305), not by the query.
    const QString sql =
        QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3, MilkAn.MAFat, "
                       "MilkAn.MAProtein, MilkAn.MALactose, MilkAn.MACellCount FROM MilkAn WHERE MilkAn.MADate <= #")
        + pf.DateToUSstr(vb::Date(cutOff)) + QStringLiteral("# AND MilkAn.MADate > #")
        + pf.DateToUSstr(vb::Date(ME(kSlots + 1) - kMilkDaysBefore))
        // The animals of the stock type among the run's are picked once (an
        // animal number is one animal's), in place of joining each recording
        // to its animal.
        + QStringLiteral("# AND MilkAn.MALSID IN (SELECT Livestock.LSIDNo FROM Livestock WHERE Livestock.LSIDType = ")
        + ulvshared::SqlQuote(m_type) + QStringLiteral(" AND Livestock.LSIDNo IN ") + m_runAnimals
        + QStringLiteral(") ORDER BY MilkAn.MALSID, MilkAn.MADate");
    m_rsMilk = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    jet::Field& fId = m_rsMilk->Fields(QStringLiteral("MALSID"));
    jet::Field& fDate = m_rsMilk->Fields(QStringLiteral("MADate"));
    jet::Field& fCells = m_rsMilk->Fields(QStringLiteral("MACellCount"));
    for (; !m_rsMilk->EOF_(); m_rsMilk->MoveNext()) {
        MilkRow r;
        r.id = idOf(fId);
        r.date = dayOf(fDate);
        if (!fCells.NumberValue(r.cells)) r.cells = vb::NzDbl(fCells.Value());
        m_milk.push_back(r);
    }
    if (!m_milk.empty()) m_rsMilk->MoveFirst();
}

void Builder::FillBulkTank()
{
    // Each day's bulk-tank litres go to its slot and the three after it.
    Vorlen::DailyYields days;
    vb::Date end, start;
    Vorlen::LoadDailyBulkTankYields(days, end, start, 0, vb::Date(ME(kSlots + 1) + 1), vb::Date(ME(0)));
    for (const auto& [day, v] : days) {
        const int s = SlotOf(day, kSlots + 1);
        if (s < 0 || s > kSlots + 1) continue;
        for (int k = s; k >= s - 3 && k >= 0; --k)
            if (k <= kSlots) xavora::g_sngBulkTankMilk4Month[size_t(k)] += static_cast<float>(v[1]);
    }
    Vorlen::FillLactationCurveTable(m_curve);
    m_curveFilled = true;
}

bool Builder::Compute305(Day from, Day to, std::int32_t& kg)
{
    if (m_firstMilk < 0) return false;
    // Her first milk row dated after the calving, searching from her first row.
    long pos = m_firstMilk;
    while (pos < m_milkEnd && m_milk[size_t(pos)].date <= from) ++pos;
    std::int32_t y305 = 0;
    if (pos < m_milkEnd) {
        // The milk rows are a snapshot nothing is deleted from, so a row's
        // bookmark is its position + 1: a direct move, where the absolute
        // position walks the rows from the first.
        const bool plain = !m_plainMilk.empty();
        if (!plain) m_rsMilk->SetBookmark(vb::Variant(static_cast<int>(pos + 1)));
        m_handling.GetCowLactationMilkDetails(m_id, m_animalType, vb::Date(from), vb::Date(to), nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &y305, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, false, nullptr, false, nullptr,
                                              false, m_rsHerdDates, m_rsMilk, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, false, false, false, vb::Date(), vb::Date(), vb::Date(), false,
                                              nullptr, true, plain ? m_plainMilk.data() + pos : nullptr,
                                              plain ? static_cast<std::size_t>(m_milkEnd - pos) : 0);
    } else {
        // No recording of hers after the calving: nothing to work out from.
        y305 = 0;
    }
    kg = y305;
    return y305 >= 1;
}

void Builder::WriteMilk(QString& milk, int m, Day ws, Day we)
{
    putRight(milk, 1, 5, QString());
    putFlag(milk, 6, false);
    const std::int32_t lact = m_fert.LactNo();
    const Day lastCalved = dayOf(m_fert.LastCalved());
    if (!m_milk.empty() && m_firstMilk >= 0 && lact > 0) {
        std::int32_t shown = 0;
        bool have = false;
        if (m_cur305.state == Yield305::Value) {
            shown = m_cur305.kg;
            have = true;
        } else if (m_cur305.state == Yield305::NotComputed && 1 + (ME(m) - lastCalved) >= 305) {
            std::int32_t kg = 0;
            if (Compute305(lastCalved, ME(m), kg)) {
                m_cur305 = {Yield305::Value, kg};
                shown = kg;
                have = true;
            } else {
                m_cur305 = {Yield305::None, 0};
            }
        } else if (m_cur305.state == Yield305::NotComputed && lact > 1) {
            if (m_prev305.state == Yield305::NotComputed) {
                const Day prevCalved = dayOf(m_fert.PreviousCalved());
                const Day lastDry = dayOf(m_fert.LastDry());
                std::int32_t kg = 0;
                if (prevCalved > 0 && Compute305(prevCalved, lastDry > 0 ? lastDry : lastCalved - 1, kg))
                    m_prev305 = {Yield305::Value, kg};
                else
                    m_prev305 = {Yield305::None, 0};
            }
            if (m_prev305.state == Yield305::Value) {
                shown = m_prev305.kg;
                have = true;
            }
        }
        if (have) {
            putNum(milk, 1, 5, shown);
            putFlag(milk, 6, true);
        }
        return;
    }
    if (!m_female) return;
    // Expected-yield weights from the lactation curve.
    if (lact <= 0) {
        putNum(milk, 14, 5, 0);
        return;
    }
    auto factor = [this](int row, Day dol) {
        if (!m_curveFilled) return 0.0;
        return m_curve.Value(row, std::clamp<Day>(dol, 1, 305)) / 100.0;
    };
    double amount = 0;
    const Day lastDry = dayOf(m_fert.LastDry());
    const Day prevCalved = dayOf(m_fert.PreviousCalved());
    if (lastCalved > ws && lastCalved <= we && (lastDry == 0 || lastDry >= ws) && lact > 1) {
        const int row = m_fert.LastLactNo() > 1 ? 1 : 2;
        const Day to = lastDry > 0 ? lastDry : lastCalved - 1;
        for (Day d = std::max(ws, prevCalved); d <= to; ++d) amount += factor(row, 1 + d - prevCalved);
        if (m_fert.LastLactNo() == 1) {
            putNum(milk, 14, 5, std::llround(amount * 1000));
            amount = 0;
        }
    }
    const Day dry = dayOf(m_fert.Dry());
    const Day to = dry > 0 ? std::min(we, dry) : we;
    const int row = lact > 1 ? 1 : 2;
    for (Day d = std::max(ws, lastCalved); d <= to; ++d) amount += factor(row, 1 + d - lastCalved);
    putNum(milk, lact > 1 ? 9 : 14, 5, std::llround(amount * 1000));
}

void Builder::WriteFertility(QString& fert, int m)
{
    const Day me = ME(m);
    const std::int32_t lact = m_fert.LactNo();
    const Day due = dayOf(m_fert.Due());
    if (due > 0) putLeft(fert, 16, 10, dmyyyy(due));
    if (m_female) {
        const Day lastServed = dayOf(m_fert.LastServed());
        const Day lastCalved = dayOf(m_fert.LastCalved());
        bool held = false;
        if (m_fert.PDResult() == QLatin1String("+") && dayOf(m_fert.PD()) > 0 && lastServed > 0) held = true;
        else if (due > 0 && lastServed > 0 && me - lastServed >= m_fert.ServiceHold() - 1) held = true;
        if (!held) {
            if (lact > 1) putNum(fert, 1, 2, m_fert.LastNoServes());
            if (lact > 0 && lastCalved > 0) {
                if (me - lastCalved >= m_fert.ServiceHold() + m_fert.ICRDays() - 1) {
                    putFlag(fert, 3, m_fert.InCalf100());
                    putFlag(fert, 4, true);
                } else if (lact > 1) {
                    putFlag(fert, 3, m_fert.InCalf100Last());
                    putFlag(fert, 4, true);
                }
            }
        } else if (lact > 0) {
            putNum(fert, 1, 2, m_fert.NoServes());
            putFlag(fert, 3, m_fert.InCalf100());
            putFlag(fert, 4, true);
        }
        if (lact > 0) {
            auto interval = [&fert](int pos, Day a, Day b) {
                putNum(fert, pos, 5, a - b);
                putFlag(fert, pos + 5, true);
            };
            const Day firstServed = dayOf(m_fert.FirstServed());
            const Day dry = dayOf(m_fert.Dry());
            const Day lastFirst = dayOf(m_fert.LastFirstServed());
            const Day lastLast = dayOf(m_fert.LastLastServed());
            const Day lastDry = dayOf(m_fert.LastDry());
            const Day prevCalved = dayOf(m_fert.PreviousCalved());
            if (firstServed > 0) {
                interval(26, firstServed, lastCalved);
                if (held) {
                    interval(32, lastServed, firstServed);
                    if (dry > 0) {
                        interval(38, dry, lastServed);
                        if (due > 0) interval(44, due, dry);
                    } else if (lact > 1 && lastFirst > 0 && lastDry > 0) {
                        interval(38, lastDry, lastLast);
                        interval(44, lastCalved, lastDry);
                    }
                } else if (lact > 1 && lastFirst > 0) {
                    interval(32, lastLast, lastFirst);
                    if (lastDry > 0) {
                        interval(38, lastDry, lastLast);
                        interval(44, lastCalved, lastDry);
                    }
                }
            } else if (lact > 1 && lastFirst > 0) {
                interval(26, lastFirst, prevCalved);
                interval(32, lastLast, lastFirst);
                if (lastDry > 0) {
                    interval(38, lastDry, lastLast);
                    interval(44, lastCalved, lastDry);
                }
            }
        }
    }
    putNum(fert, 5, 3, m_fert.MastitisCowCase() - m_fert.LastMastitisCowCase());
    m_fert.UpdateLastMastitisCases();
    putNum(fert, 8, 3, m_fert.LameCowCase() - m_fert.LastLameCowCase());
    m_fert.UpdateLastLameCases();
    const Day lastCalved = dayOf(m_fert.LastCalved());
    if (lact > 0 && lastCalved > 0) {
        const Day days = 1 + (me - lastCalved);
        if (days >= 40 && days <= 100) {
            putNum(fert, 11, 2, m_fert.BCSCalving());
            putNum(fert, 13, 2, m_fert.BCSCurrent());
            putFlag(fert, 15, true);
        }
    }
}

void Builder::WriteDaysDryAndInMilk(QString& animal, Day ws, Day we)
{
    putNum(animal, 176, 2, 0);
    putNum(animal, 178, 2, 0);
    if (m_fert.LactNo() <= 0 || we < ws) return;
    const Day lc = dayOf(m_fert.LastCalved());
    const Day dry = dayOf(m_fert.Dry());
    const Day ld = dayOf(m_fert.LastDry());
    const Day pc = dayOf(m_fert.PreviousCalved());
    long milking = 0, dryDays = 0;
    // Milking from a to the dry-off (all of it without one), dry after it, within [a, b].
    auto span = [&](Day a, Day b, Day dryOff) {
        if (b < a) return;
        if (dryOff <= 0 || dryOff >= b) {
            milking += b - a + 1;
        } else if (dryOff < a) {
            dryDays += b - a + 1;
        } else {
            milking += dryOff - a + 1;
            dryDays += b - dryOff;
        }
    };
    if (lc < ws) {
        span(ws, we, dry);
    } else if (lc <= we) {
        const Day before = lc - 1;
        if (ld > 0) {
            if (ld < ws) dryDays += std::max<Day>(0, before - ws + 1);
            else span(ws, before, ld);
        } else if (pc > 0) {
            milking += std::max<Day>(0, before - ws + 1);
        }
        span(lc, we, dry);
    }
    putNum(animal, 176, 2, dryDays);
    putNum(animal, 178, 2, milking);
}

void Builder::FillSlot(int m)
{
    MonthRow& row = m_rows[size_t(m)];
    const Day ws = std::max(ME(m + 1) + 1, m_arrival);
    const Day we = (m_departure > 0) ? std::min(ME(m), m_departure) : ME(m);
    QString animal = m_animalBase;
    putNum(animal, 147, 2, m_fert.LactNo());
    const bool left = m_departure > 0 && m_departure <= ME(m);
    putLeft(animal, 149, 5, left ? m_departText : QStringLiteral("ALIVE"));
    long days = we - ws + 1;
    if (row.filled) {
        // The slot where the previous stay ended: its days are added to.
        bool ok = false;
        const long before = QStringView(row.animal).mid(173, 2).trimmed().toLong(&ok);
        if (ok) days += before;
    }
    const Day age = we - m_dob;
    putNum(animal, 154, 5, age);
    const float factor = g.g_sngMonthsFactor != 0 ? g.g_sngMonthsFactor : 30.4f;
    putNum(animal, 159, 5, static_cast<long long>(std::trunc(age / static_cast<double>(factor))));
    putNum(animal, 174, 2, days);

    m_fert.DateToday(vb::Date(ME(m)));
    m_fert.UpdateFertilityStatus(true);
    // Each slot's texts start from blank ones made once (the fertility
    // text's flags cleared), copied when first written to.
    static const QString blankFert = [] {
        QString f(kFertText, QLatin1Char(' '));
        for (int p : {3, 4, 15, 31, 37, 43, 49}) putFlag(f, p, false);
        return f;
    }();
    static const QString blankMilk(kMilkText, QLatin1Char(' '));
    QString fert = blankFert;
    WriteFertility(fert, m);
    QString milk = blankMilk;
    WriteMilk(milk, m, ws, we);
    WriteDaysDryAndInMilk(animal, ws, we);
    m_fert.ResetDueToStored();
    putFlag(milk, 7, m_high);
    putFlag(milk, 8, m_tested);
    row.animal = animal;
    row.fert = fert;
    row.milk = milk;
    row.filled = true;
}

void Builder::FillSlots(int from, int to)
{
    for (int m = std::min(from, kSlots); m >= to && m >= 0; --m) FillSlot(m);
}

void Builder::RecordingFlags(int firstSlot, int lastSlot)
{
    // Calvings, herd recordings and dry-offs of her stay, in date order
    // (a calving before a recording before a dry-off on one day).
    struct Ev {
        Day date;
        int kind;   // 0 calving, 1 recording, 2 dry-off
    };
    std::vector<Ev> evs;
    for (size_t l = 1; l < m_lacts.size(); ++l) {
        if (m_lacts[l].calved > 0) evs.push_back({m_lacts[l].calved, 0});
        if (m_lacts[l].end > 0 && m_lacts[l].endIsDryOff) evs.push_back({m_lacts[l].end, 2});
    }
    for (size_t i = m_herdDateStart; i < m_herdDates.size(); ++i) {
        const Day d = m_herdDates[i];
        if (m_departure > 0 && d > m_departure) break;
        evs.push_back({d, 1});
    }
    std::stable_sort(evs.begin(), evs.end(),
                     [](const Ev& a, const Ev& b) { return a.date != b.date ? a.date < b.date : a.kind < b.kind; });
    bool high = false, tested = false;
    auto lactationOn = [this](Day d) -> Day {
        Day calved = 0;
        for (size_t l = 1; l < m_lacts.size(); ++l) {
            const Lactation& L = m_lacts[l];
            if (L.calved <= 0 || L.calved > d) continue;
            if (L.end > 0 && d > L.end) continue;
            calved = std::max(calved, L.calved);
        }
        return calved;
    };
    size_t e = 0;
    for (int m = firstSlot; m >= lastSlot && m >= 0; --m) {
        bool dryInSlot = false;
        for (; e < evs.size() && evs[e].date <= ME(m); ++e) {
            const Ev& ev = evs[e];
            const bool inSlot = ev.date > ME(m + 1);
            if (ev.kind == 0) {
                tested = true;
                high = false;
            } else if (ev.kind == 2) {
                if (inSlot) dryInSlot = true;
                else tested = high = false;
            } else {
                const MilkRow* own = nullptr;
                for (long p = m_firstMilk; p >= 0 && p < m_milkEnd; ++p) {
                    if (m_milk[size_t(p)].date == ev.date) {
                        own = &m_milk[size_t(p)];
                        break;
                    }
                    if (m_milk[size_t(p)].date > ev.date) break;
                }
                if (own) {
                    tested = true;
                    high = own->cells > 200;
                } else if (const Day calved = lactationOn(ev.date); calved > 0) {
                    const Day since = ev.date - calved;
                    if (since > 360) tested = high = false;
                    else if (since > 3) tested = high = true;
                    else {
                        tested = true;
                        high = false;
                    }
                } else {
                    tested = high = false;
                }
            }
        }
        MonthRow& row = m_rows[size_t(m)];
        if (row.filled) {
            putFlag(row.milk, 7, high);
            putFlag(row.milk, 8, tested);
        }
        if (dryInSlot) tested = high = false;
    }
}

void Builder::DoAnimal(const AnimalFields& a)
{
    m_id = idOf(a.id);
    const vb::Variant type = a.type.Value(), sex = a.sex.Value();
    m_animalType = vb::NzStr(type);
    const QString sexText = vb::NzStr(sex);
    m_dob = dayOf(a.dob);
    const QString sexReal = a.sexReal ? vb::NzStr(a.sexReal->Value()) : sexRealOf(type, m_animalType, sex, sexText);
    m_female = sexReal.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    const QString tag = vb::NzStr(a.tag.Value());
    const QString code = vb::NzStr(a.code.Value());
    const QString breed = vb::NzStr(a.breed.Value());

    // 1. The cursors to this animal.
    while (m_movePos < m_moves.size()
           && compareKey(m_moves[m_movePos].type, m_moves[m_movePos].id, m_animalType, m_id) < 0)
        ++m_movePos;
    const size_t firstMove = m_movePos;
    // The events and milk rows are those of animals of the one stock type,
    // in animal order: the animal number alone finds hers.
    if (m_events)
        while (m_eventPos < m_events->size() && (*m_events)[m_eventPos].lsid < m_id) ++m_eventPos;
    while (m_milkPos < m_milk.size() && m_milk[m_milkPos].id < m_id) ++m_milkPos;
    m_firstMilk = -1;
    m_milkEnd = -1;
    if (m_milkPos < m_milk.size() && m_milk[m_milkPos].id == m_id) {
        m_firstMilk = static_cast<long>(m_milkPos);
        while (m_milkPos < m_milk.size() && m_milk[m_milkPos].id == m_id) ++m_milkPos;
        m_milkEnd = static_cast<long>(m_milkPos);
    }

    // 2. The engine.
    m_fert.InitialiseAnimal(m_id, vb::Date(m_dob), tag, code, sexReal, m_animalType, breed);

    // 4. The animal's fixed fields and state.
    m_animalBase = QString(kAnimalText, QLatin1Char(' '));
    putLeft(m_animalBase, 1, 19, tag);
    if (a.tagSort) putLeft(m_animalBase, 20, 19, vb::NzStr(a.tagSort->Value()));
    else putLeft(m_animalBase, 20, 19, EarTagSortKey(tag).view());
    putLeft(m_animalBase, 39, 6, code);
    putLeft(m_animalBase, 45, 8,
            m_digitsCodeSort && aniselect::IsDigitsOnlyMgtCode(code) ? aniselect::DigitsMgtCodeSortKey(code)
            : m_codeSortApart                                         ? otherCodeSort(m_id)
                                                                      : vb::NzStr(a.codeSort.Value()));
    putLeft(m_animalBase, 53, 20, vb::NzStr(a.eid.Value()));
    putLeft(m_animalBase, 73, 1, sexText);
    putLeft(m_animalBase, 74, 1, sexReal);
    putLeft(m_animalBase, 75, 2, breed);
    putLeft(m_animalBase, 77, 40, vb::NzStr(a.name.Value()));
    putLeft(m_animalBase, 117, 20, vb::NzStr(a.pedNo.Value()));
    putLeft(m_animalBase, 137, 10, dmyyyy(m_dob));
    putNum(m_animalBase, 174, 2, 0);
    m_rows.assign(kSlots + 1, MonthRow{});
    m_cur305 = {};
    m_prev305 = {};
    m_lacts.assign(11, Lactation{});
    m_preceding = m_dob;
    m_high = m_tested = false;
    m_services = nullptr;
    bool anyStay = false;
    int prevStayEndSlot = kSlots + 1;
    (void)prevStayEndSlot;

    for (;;) {
        // 5. The next stay.
        m_arrival = 0;
        m_departure = 0;
        m_departText.clear();
        while (m_movePos < m_moves.size() && m_moves[m_movePos].id == m_id
               && m_moves[m_movePos].type.compare(m_animalType, Qt::CaseInsensitive) == 0) {
            const Movement& mv = m_moves[m_movePos++];
            if (mv.kind == QLatin1Char('B') || mv.kind == QLatin1Char('P')) {
                m_arrival = mv.date;
            } else {
                m_departure = mv.date;
                m_departText = mv.kind == QLatin1Char('Y') ? QStringLiteral("SOLD ") : QStringLiteral("DEAD ");
                break;
            }
        }
        if (m_arrival == 0) break;
        anyStay = true;

        // 8. First pass: the events of the stay.
        const int arrivalSlot = SlotOf(m_arrival, kSlots + 1);
        m_stayFirstSlot = std::min(arrivalSlot, kSlots);
        m_nextSlot = m_stayFirstSlot;
        int evSlot = kSlots + 1;
        if (m_events) {
            while (m_eventPos < m_events->size() && (*m_events)[m_eventPos].lsid == m_id) {
                const CFertility::EventRow& event = (*m_events)[m_eventPos];
                const Day d = dayOf(event.date);
                if (m_departure > 0 && d > m_departure) break;
                evSlot = SlotOf(d, std::min(evSlot, kSlots + 1));
                if (m_nextSlot > evSlot && m_nextSlot >= 0) {
                    FillSlots(m_nextSlot, evSlot + 1);
                    m_nextSlot = std::min(m_nextSlot, evSlot);
                }
                m_fert.SetCurrentEvent(&event);
                m_fert.SetEventType();
                m_fert.ProcessFertilityRecord();
                // (Each kind tested is one letter.)
                const QString& kindText = m_fert.EventType();
                const QChar kind = kindText.size() == 1 ? kindText.at(0) : QChar();
                const std::int32_t lact = m_fert.LactNo();
                if (kind == u'B') {
                    const Day calved = d > 0 ? d : dayOf(vb::DateAdd(QStringLiteral("yyyy"), lact + 2, vb::Date(m_dob)));
                    if (lact >= 1) {
                        if (size_t(lact) >= m_lacts.size()) m_lacts.resize(size_t(lact) + 10);
                        m_lacts[size_t(lact)].calved = calved;
                        m_lacts[size_t(lact)].end = 0;
                        m_lacts[size_t(lact)].endIsDryOff = false;
                        if (lact > 1 && m_lacts[size_t(lact - 1)].end == 0) m_lacts[size_t(lact - 1)].end = calved - 1;
                    }
                    m_prev305 = m_cur305;
                    m_cur305 = {};
                    m_preceding = d;
                } else if (kind == u'S') {
                    if (evSlot < kSlots && m_fert.ValidServeForLSType()) {
                        if (!m_services) m_services = &xavora::g_dicAnimalServices[m_id];
                        xavora::AnimalService& service = m_services->emplace_back();
                        service.dtmService = vb::Variant(vb::Date(d));
                        service.dtmPrevious = vb::Variant(m_preceding > 0 ? vb::Date(m_preceding) : vb::Date());
                        service.intMonth = static_cast<std::int32_t>(evSlot);
                    }
                    m_preceding = d;
                } else if (kind == u'D') {
                    if (lact > 0) {
                        if (size_t(lact) >= m_lacts.size()) m_lacts.resize(size_t(lact) + 10);
                        m_lacts[size_t(lact)].end = d;
                        m_lacts[size_t(lact)].endIsDryOff = true;
                    }
                }
                ++m_eventPos;
            }
        }
        const int departSlot = m_departure > 0 ? SlotOf(m_departure, kSlots + 1) : 0;
        if (m_nextSlot >= departSlot) FillSlots(m_nextSlot, departSlot);

        // 9. Second pass: the recording flags.
        if (m_female && !m_herdDates.empty() && m_stayFirstSlot >= departSlot)
            RecordingFlags(m_stayFirstSlot, departSlot);

        if (m_departure == 0) break;
    }
    // The events of a last stay with no arrival after it are passed over.
    if (m_events)
        while (m_eventPos < m_events->size() && (*m_events)[m_eventPos].lsid == m_id) ++m_eventPos;
    if (!anyStay) return;

    if (xavora::g_blnBenchmarkRun && m_female) {
        BenchCow cow;
        for (size_t l = 1; l < m_lacts.size(); ++l) cow.lastCalved = std::max(cow.lastCalved, m_lacts[l].calved);
        if (cow.lastCalved > 0) {
            for (size_t k = firstMove; k < m_movePos; ++k)
                cow.moves.emplace_back(m_moves[k].date,
                                       m_moves[k].kind == QLatin1Char('B') || m_moves[k].kind == QLatin1Char('P'));
            m_benchCows.push_back(std::move(cow));
        }
    }

    // 12. Due date and the month table.
    if (dayOf(m_fert.Due()) > 0) xavora::g_dicDueDates[m_id] = m_fert.Due();
    bool any = false;
    for (const MonthRow& r : m_rows) any = any || r.filled;
    if (any) StoreMonthRecords();
}

void Builder::StoreMonthRecords()
{
    auto& table = xavora::g_dicMonthlyAnimalRecords;
    xavora::MonthlyAnimalRecords* recs = nullptr;
    if (table.empty() || std::prev(table.end())->first < m_id) {
        // The animals come in number order: each is put last.
        if (m_previousRecords.empty()) {
            recs = &table.emplace_hint(table.end(), m_id, xavora::MonthlyAnimalRecords())->second;
        } else {
            auto node = m_previousRecords.extract(m_previousRecords.begin());
            node.key() = m_id;
            recs = &table.insert(table.end(), std::move(node))->second;
        }
    } else {
        recs = &table[m_id];
    }
    recs->resize(kSlots + 1);
    for (int m = 0; m <= kSlots; ++m) {
        const MonthRow& r = m_rows[size_t(m)];
        std::array<QString, 3>& texts = (*recs)[size_t(m)];
        if (!r.filled) {
            texts = {};
            continue;
        }
        copyInto(texts[0], r.animal);
        copyInto(texts[1], r.fert);
        copyInto(texts[2], r.milk);
    }
}

void Builder::Run()
{
    jet::Database& db = *xavora::g_dbDataSet;
    m_today = dayOf(g.g_dtmToday);
    if (m_today <= 0) m_today = dayOf(vb::Today());

    // 1. The engine, without report upkeep: the whole-herd run keeps the lists.
    m_fert.Init_Class();
    m_fert.DateToday(vb::Date(m_today));
    m_fert.FertilityReports(false);

    // 2. Month ends and fresh outputs.
    pf.CreateReportMonthEnds(vb::Date(m_today), g.cnstDaysOnFarmMonthsToReturn + 1);
    ReadMonthEnds();
    m_previousRecords.clear();
    m_previousRecords.swap(xavora::g_dicMonthlyAnimalRecords);
    xavora::g_dicAnimalServices.clear();
    xavora::g_dicDueDates.clear();
    // The days on farm of the herd health analysis are built when it first
    // needs them (a run over every animal of the stock type since it came).
    g.g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);

    // The animals whose stays reach into the month slots: those whose last
    // movement keeps them on the farm or came after the oldest slot began (in
    // a benchmarking run after the thirteen months of its head counts began).
    Day windowStart = ME(kSlots + 1) + 1;
    if (xavora::g_blnBenchmarkRun)
        windowStart = std::min(windowStart, dayOf(vb::DateAdd(QStringLiteral("m"), -13, vb::Date(m_today))));
    // They are found once and kept in a table of this computer's own, which
    // every read below picks from: the test of every movement ran again in
    // each of them.
    const QString window = QStringLiteral("(ML.MoveIDType LIKE '[!ZY]*' OR ML.MoveDate >= #")
                           + pf.DateToUSstr(vb::Date(windowStart)) + QStringLiteral("#)");
    const QString runTable = QStringLiteral("TEMP_HERD_MONTH_RUN") + g.g_strPCID;
    struct Dropped {
        QString name;
        bool made = false;
        ~Dropped()
        {
            if (!made) return;
            try {
                xavora::DAO_ADO->DBDeleteTempTable(name, &xavora::g_dbDataSet);
            } catch (...) {
            }
        }
    } dropped{runTable};
    try {
        std::vector<std::int32_t> runIds;
        {
            // The movements are read in stored order and their animals made
            // distinct here: the engine walked the animal index for that and
            // looked every movement up from it.
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT ML.MoveLSID FROM Movements AS ML WHERE ML.MoveLastType LIKE '*M*' AND ") + window,
                jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(QStringLiteral("MoveLSID"));
            for (; !rs->EOF_(); rs->MoveNext()) {
                if (double id = 0; fId.NumberValue(id) && id == std::floor(id) && std::abs(id) <= 2147483647.0)
                    runIds.push_back(static_cast<std::int32_t>(id));
                else if (const vb::Variant v = fId.Value(); !v.IsNull())
                    runIds.push_back(static_cast<std::int32_t>(vb::CLng(v)));
            }
            rs->Close();
            std::sort(runIds.begin(), runIds.end());
            runIds.erase(std::unique(runIds.begin(), runIds.end()), runIds.end());
        }
        xavora::DAO_ADO->DBDeleteTempTable(runTable, &xavora::g_dbDataSet);
        db.Execute(QStringLiteral("CREATE TABLE [") + runTable + QStringLiteral("] (RunLSID LONG)"), jet::dbFailOnError);
        dropped.made = true;
        db.TableDefs().Refresh();
        jet::TableInserter rows(xavora::g_dbDataSet, runTable, {QStringLiteral("RunLSID")});
        for (std::int32_t id : runIds) {
            rows.Set(0, vb::Variant(id));
            rows.Insert();
        }
        rows.Commit();
        m_runAnimals = QStringLiteral("(SELECT RunLSID FROM [") + runTable + QStringLiteral("])");
    } catch (const vb::Error&) {
        // A data set that takes no table of its own: each read tests the movements.
        m_runAnimals = QStringLiteral("(SELECT ML.MoveLSID FROM Movements AS ML WHERE ML.MoveLastType LIKE '*M*' AND ")
                       + window + QLatin1Char(')');
    }
    const QString inWindow = QStringLiteral("Livestock.LSIDNo IN ") + m_runAnimals;

    // 3. Animals.
    const bool byTagParts = g.g_strHomeCountry == QLatin1String("I");
    const bool mgtSort = [&db] {
        try {
            return db.QueryDefs(QStringLiteral("MgtCodeSort")) != nullptr;
        } catch (const vb::Error&) {
            return false;
        }
    }();
    // With an animal number being one animal's, the real sexes are looked up
    // here in the sexes read once, in place of the join's test of every sex
    // for every animal, when no two sexes are alike (the join would give
    // their animals twice) and every stock type and sex is a text or Null
    // (tested as the animals are first walked below).
    const bool byAnimal = uniqueOn(db, QStringLiteral("Livestock"), QStringLiteral("LSIDNo"));
    bool sexesHere = byAnimal && ReadSexes(db);
    // The saved query as the conversions write it gives one row for each
    // animal when the animal numbers and the line numbers' animals are each
    // unique: the key of a code of digits alone is then worked out here, and
    // the saved query is read only for the other codes.
    if (mgtSort) {
        try {
            const QString saved = db.QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
            const bool withLines = saved == aniselect::StandardMgtCodeSortSql(true);
            m_digitsCodeSort = (withLines || saved == aniselect::StandardMgtCodeSortSql(false))
                               && uniqueOn(db, QStringLiteral("Livestock"), QStringLiteral("LSIDNo"))
                               && (!withLines || uniqueOn(db, QStringLiteral("MROLineNos"), QStringLiteral("MROLSID")));
        } catch (const vb::Error&) {
            m_digitsCodeSort = false;
        }
    }
    // The sort keys of the run's animals only (the saved query works one out
    // for every animal).  With the keys of codes of digits alone worked out
    // here, the others are read apart, and only when a run's animal has such
    // a code (the join cost more than the animals' own read).
    const QString otherCodes = QStringLiteral("SELECT LSIDNo AS MSLSIDNo, MgtCodeSort AS XMgtCodeSort FROM MgtCodeSort "
                                              "WHERE LSIDNo IN ")
                               + m_runAnimals + QStringLiteral(" AND (MgtCodeSort.LSMgtCode Is Null OR NOT (")
                               + aniselect::DigitsOnlyMgtCodeSql(QStringLiteral("MgtCodeSort.LSMgtCode"))
                               + QStringLiteral("))");
    const bool joinCodeSort = mgtSort && !m_digitsCodeSort;
    // The animals with the joins asked for (the animals' table alone is
    // written without brackets).
    const auto fromFor = [&](bool sexJoin) {
        QString from = sexJoin ? QStringLiteral("Livestock LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND "
                                                "Livestock.LSSex = Sex.Sex)")
                               : QStringLiteral("Livestock");
        const auto bracketed = [&] { return sexJoin ? QStringLiteral("(") + from + QStringLiteral(")") : from; };
        if (joinCodeSort)
            from = bracketed()
                   + QStringLiteral(" LEFT JOIN (SELECT LSIDNo AS MSLSIDNo, MgtCodeSort AS XMgtCodeSort FROM MgtCodeSort "
                                    "WHERE LSIDNo IN ")
                   + m_runAnimals
                   + (m_digitsCodeSort ? QStringLiteral(" AND (MgtCodeSort.LSMgtCode Is Null OR NOT (")
                                           + aniselect::DigitsOnlyMgtCodeSql(QStringLiteral("MgtCodeSort.LSMgtCode"))
                                           + QStringLiteral("))")
                                     : QString())
                   + QStringLiteral(") AS MS ON Livestock.LSIDNo = MS.MSLSIDNo");
        if (byTagParts)
            from = (sexJoin || joinCodeSort ? QStringLiteral("(") + from + QStringLiteral(")") : from)
                   + QLatin1Char(' ') + pf.EarTagSortJoin(QStringLiteral("Livestock"), QString(), false, QStringLiteral("LSET"));
        return from;
    };
    // Without the tag's parts the ear tag's sort key is worked out here from
    // the tag read, not by the engine for every animal.
    const auto animalsSql = [&](bool sexJoin) {
        return QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, ")
               + (byTagParts ? QStringLiteral("LSET.EarTagSort AS LSEarTagSort, ") : QString())
               + QStringLiteral("Livestock.LSMgtCode, ")
               + (joinCodeSort ? QStringLiteral("Nz(MS.XMgtCodeSort, '')") : QStringLiteral("Livestock.LSMgtCode"))
               + QStringLiteral(" AS LSMgtCodeSort, Livestock.LSEID, Livestock.LSSex, ")
               + (sexJoin ? QStringLiteral("Sex.SexReal, ") : QString())
               + QStringLiteral("Livestock.LSBreed, Livestock.LSName, Livestock.LSPedNo, Livestock.LSDOB FROM ")
               + fromFor(sexJoin)
               + QStringLiteral(" WHERE Livestock.LSIDType = ") + ulvshared::SqlQuote(m_type)
               + QStringLiteral(" AND Nz(Livestock.LSDeleteInd, '') <> 'R' AND ") + inWindow
               + QStringLiteral(" ORDER BY Livestock.LSIDType, Livestock.LSIDNo");
    };
    jet::RecordsetPtr rsAnimals = db.OpenRecordset(animalsSql(!sexesHere), jet::dbOpenSnapshot);
    if (mgtSort && m_digitsCodeSort) {
        m_codeSortApart = true;
        bool others = false;
        if (!rsAnimals->EOF_()) {
            jet::Field& fCode = rsAnimals->Fields(QStringLiteral("LSMgtCode"));
            for (; !others && !rsAnimals->EOF_(); rsAnimals->MoveNext())
                others = !aniselect::IsDigitsOnlyMgtCode(vb::NzStr(fCode.Value()));
            rsAnimals->MoveFirst();
        }
        if (others) {
            // One row for each animal (the saved query's rows are each animal's).
            jet::RecordsetPtr rs = db.OpenRecordset(otherCodes, jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(0L);
            jet::Field& fKey = rs->Fields(1L);
            for (; !rs->EOF_(); rs->MoveNext())
                if (!fId.Value().IsNull()) m_otherCodeSort.emplace(idOf(fId), vb::NzStr(fKey.Value()));
            rs->Close();
        }
    }
    // 4. Events up to the working date, with mastitis, lameness and scores,
    // of the animals of the stock type (the animal order alone is enough),
    // read as plain rows.
    m_events = &m_fert.ReadFertilityEvents(0, m_species, m_runAnimals, false, nullptr, QStringLiteral("ZLQ"),
                                           vb::Format(vb::Variant(vb::Date(m_today)), QStringLiteral("dd/mm/yyyy")));

    // The walked animals' stock types, when an animal number is one animal's.
    std::unordered_map<std::int32_t, QString> typeOf;
    {
        if (byAnimal && !rsAnimals->EOF_()) {
            jet::Field& fId = rsAnimals->Fields(QStringLiteral("LSIDNo"));
            jet::Field& fType = rsAnimals->Fields(QStringLiteral("LSIDType"));
            jet::Field* fSex = sexesHere ? &rsAnimals->Fields(QStringLiteral("LSSex")) : nullptr;
            bool plain = true;
            for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                const vb::Variant type = fType.Value();
                if (fSex && plain) {
                    const vb::Variant sex = fSex->Value();
                    plain = (type.IsNull() || type.IsString()) && (sex.IsNull() || sex.IsString());
                }
                typeOf.emplace(idOf(fId), vb::NzStr(type));
            }
            rsAnimals->MoveFirst();
            if (!plain) {
                // A stock type or sex the engine compares by its own rules: the join.
                rsAnimals->Close();
                sexesHere = false;
                m_sexes.clear();
                rsAnimals = db.OpenRecordset(animalsSql(true), jet::dbOpenSnapshot);
            }
        }
    }
    // The recordings read for the recording days are kept for the milk rows
    // (those after the window's start), and the walked animals' movements
    // read there for the walk's.
    m_kept.fromDay = ME(kSlots + 1) - kMilkDaysBefore;
    m_handling.KeepRecordingsRead(&m_kept);
    m_keptMoves = {};
    if (byAnimal) {
        m_keptMoves.animals.reserve(typeOf.size());
        for (const auto& [id, type] : typeOf) m_keptMoves.animals.push_back(id);
        std::sort(m_keptMoves.animals.begin(), m_keptMoves.animals.end());
        m_handling.KeepMovementsRead(&m_keptMoves);
    }
    ReadRecordingDates(m_handling);
    m_handling.KeepRecordingsRead(nullptr);
    m_handling.KeepMovementsRead(nullptr);
    ReadMovements(db, byAnimal ? &typeOf : nullptr);
    ReadMilk(db, byAnimal ? &typeOf : nullptr);
    if (m_milk.empty()) FillBulkTank();
    xavora::g_dtmLastMilkRecording = vb::Date();
    xavora::g_dtmBlockRunMilkRecording = vb::Date();
    if (!m_herdDates.empty()) {
        xavora::g_dtmLastMilkRecording = vb::Date(m_herdDates.back());
        if (xavora::g_blnBlockReportRun)
            for (Day d : m_herdDates)
                if (d <= m_today) xavora::g_dtmBlockRunMilkRecording = vb::Date(d);
        m_herdDateStart = static_cast<size_t>(
            std::lower_bound(m_herdDates.begin(), m_herdDates.end(), ME(8) + 1) - m_herdDates.begin());
    }

    const AnimalFields fields(*rsAnimals, byTagParts, !sexesHere);
    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) DoAnimal(fields);

    rsAnimals->Close();
    if (m_rsMilk) m_rsMilk->Close();
    if (xavora::g_blnBenchmarkRun) FillBenchHerdMonths();
}

void Builder::FillBenchHerdMonths()
{
    auto& rows = xavora::g_lngBenchHerdMonths;
    std::array<Day, 13> date{};
    for (int r = 12; r >= 0; --r) {
        date[size_t(r)] = dayOf(vb::DateAdd(QStringLiteral("m"), r - 12, vb::Date(m_today)));
        rows[size_t(r)] = {0, date[size_t(r)], 0, 0};
    }
    for (const BenchCow& cow : m_benchCows) {
        int r = 0;
        for (const auto& [d, arrival] : cow.moves) {
            while (r <= 12 && date[size_t(r)] < d) ++r;
            if (r > 12) break;
            if (arrival) {
                for (int k = r; k <= 12; ++k)
                    if (date[size_t(k)] >= cow.lastCalved) ++rows[size_t(k)][2];
            } else {
                if (date[size_t(r)] >= cow.lastCalved) ++rows[size_t(r)][3];
                for (int k = r + 1; k <= 12; ++k)
                    if (date[size_t(k)] >= cow.lastCalved) --rows[size_t(k)][2];
            }
        }
    }
}

} // namespace

void BuildHerdMonthData(const QString& strLSIDType)
{
    if (!xavora::g_dbDataSet || !xavora::g || !xavora::pf) return;
    Builder b(strLSIDType);
    b.Run();
}

} // namespace Xav_Functions_Vorlen
