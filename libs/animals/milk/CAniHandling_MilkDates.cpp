// The herd's milk-recording dates: the recordings-by-enterprise table shared
// on g, the valid dates of one enterprise (kept by the object between calls)
// and the picker lists of them.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

XAVORA_REGISTER_CLASS(UlvAnimals, CAniHandling, CAniHandling)

namespace {

using milk::database;

std::shared_ptr<jet::ado::Recordset> newValidDates()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

std::shared_ptr<jet::ado::Recordset> newPickerList()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 20);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

void addPickerRow(jet::ado::Recordset& rs, long day, const QString& text)
{
    rs.AddNew();
    rs.Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(day));
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(text);
    rs.Update();
}

QString dmy(long day) { return vb::Format(vb::Variant(vb::Date(static_cast<double>(day))), QStringLiteral("dd/mm/yy")); }

// One management movement of an animal, as the recordings-by-enterprise pass
// needs it.
struct Movement {
    double lsid = 0;
    double day = 0;
    // Its place among the rows read (its sub-type and stock type are read
    // from there when the walk takes it).
    long row = 0;
    // The date as read when it was no plain number (Empty: the date of day).
    vb::Variant date;
    vb::Variant dateRead() const { return date.IsEmpty() ? vb::Variant(vb::Date(day)) : date; }
};

// The engine's text order: case-insensitive, trailing blanks ignored.
int compareText(QStringView a, QStringView b)
{
    while (!a.isEmpty() && a.back() == u' ') a.chop(1);
    while (!b.isEmpty() && b.back() == u' ') b.chop(1);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Puts items in animal and day order, items of one animal and day in the
// order given.  Animal numbers are whole numbers in a narrow range, so the
// items are placed by animal in one counting pass and each animal's few are
// then put in day order (mostly they come in it); other numbers are sorted.
template <class T, class AnimalOf, class DayOf>
void orderByAnimalAndDay(std::vector<T>& items, AnimalOf animalOf, DayOf dayOf)
{
    if (items.size() < 2) return;
    double lo = animalOf(items.front()), hi = lo;
    bool whole = true;
    for (const T& t : items) {
        const double a = animalOf(t);
        whole = whole && a == std::floor(a);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    if (!whole || hi - lo > 4.0 * static_cast<double>(items.size()) + 65536.0) {
        std::stable_sort(items.begin(), items.end(), [&](const T& x, const T& y) {
            return animalOf(x) < animalOf(y) || (animalOf(x) == animalOf(y) && dayOf(x) < dayOf(y));
        });
        return;
    }
    const auto slot = [&](const T& t) { return static_cast<std::size_t>(animalOf(t) - lo); };
    std::vector<std::size_t> at(static_cast<std::size_t>(hi - lo) + 2, 0);
    for (const T& t : items) ++at[slot(t) + 1];
    for (std::size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
    std::vector<T> placed(items.size());
    for (T& t : items) placed[at[slot(t)]++] = std::move(t);
    const auto byDay = [&](const T& x, const T& y) { return dayOf(x) < dayOf(y); };
    for (auto first = placed.begin(); first != placed.end();) {
        auto last = first + 1;
        while (last != placed.end() && animalOf(*last) == animalOf(*first)) ++last;
        if (!std::is_sorted(first, last, byDay)) std::stable_sort(first, last, byDay);
        first = last;
    }
    items = std::move(placed);
}

void dropTable(jet::Database& db, const QString& name)
{
    jet::TableDefs& defs = db.TableDefs();
    for (long i = 0; i < defs.Count(); ++i) {
        if (defs.Item(i)->Name() == name) {
            defs.Delete(name);
            break;
        }
    }
}

} // namespace

namespace milk {

jet::Database& database(const char* op)
{
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniHandling.") + QString::fromLatin1(op));
    return *g->DBDll;
}

long DayNumber(vb::Date d) { return static_cast<long>(vb::Round(d.serial)); }

long WeekCount(vb::Date from, vb::Date to)
{
    // Serial 1 (31 December 1899) is a Sunday: weeks start on Sundays.
    auto week = [](vb::Date d) {
        const double s = std::floor(d.serial);
        return static_cast<long>(std::floor((s - 1.0) / 7.0));
    };
    return week(to) - week(from);
}

bool OpenRecordset(const jet::RecordsetPtr& rs)
{
    try {
        return rs && !rs->Name().isEmpty();
    } catch (...) {
        return false;
    }
}

bool HoldsRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    try {
        return rs && rs->State() == jet::ado::adStateOpen && rs->RecordCount() != 0 && !(rs->BOF_() && rs->EOF_());
    } catch (...) {
        return false;
    }
}

QString NumberList(const std::vector<std::int32_t>& numbers)
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(numbers.size()));
    for (std::int32_t n : numbers) parts << QString::number(n);
    return parts.join(u',');
}

void DeleteStoredQuery(jet::Database& db, const QString& name)
{
    jet::QueryDefs& defs = db.QueryDefs();
    for (long i = 0; i < defs.Count(); ++i) {
        if (defs.Item(i)->Name() == name) {
            defs.Delete(name);
            return;
        }
    }
}

} // namespace milk

void CAniHandling::LoadRecordingsByEnterprise()
{
    auto g = ulvanimals::g;
    jet::Database& db = database("LoadRecordingsByEnterprise");
    // One pass over the recordings gives each one's animal, day and which of
    // its parts are above nought, packed in one number (each test made once,
    // a Null part counting as not above nought): the quantities together, fat,
    // protein, lactose, cell count, and the four analysis parts together (so
    // Null when any of them is).  A recording is complete with two of the
    // first four, cell-count-only with a cell count and none of fat, protein
    // and lactose.  The newest recording with any analysis part and the newest
    // recording decide whether only those with the four parts together count.
    enum : int { kQuantity = 1, kFat = 2, kProtein = 4, kLactose = 8, kCellCount = 16, kAnalysed = 32 };
    struct Recording {
        double lsid, day;
        int parts;
        bool complete() const
        {
            return !!(parts & kQuantity) + !!(parts & kFat) + !!(parts & kProtein) + !!(parts & kLactose) >= 2;
        }
        bool cellCountOnly() const { return !(parts & (kFat | kProtein | kLactose)) && (parts & kCellCount); }
    };
    std::vector<Recording> recordings;
    bool noRecentAnalyses = true;
    {
        // The parts are tested here on the values the engine reads plainly
        // (working out the six tests in the query cost more than reading the
        // values): the quantities' sum comes from the query, the analysis
        // parts are added here in the query's order.  A value that is neither
        // Null nor a plain number (which the engine compares and adds by its
        // own rules) sends the whole pass back to the query's own tests.
        bool anyRecording = false, anyAnalysis = false;
        double newest = 0, newestAnalysed = 0;
        auto take = [&](double animal, bool hasAnimal, double day, int parts) {
            if (!anyRecording || day > newest) newest = day;
            anyRecording = true;
            if (parts & (kFat | kProtein | kLactose | kCellCount)) {
                if (!anyAnalysis || day > newestAnalysed) newestAnalysed = day;
                anyAnalysis = true;
            }
            if (hasAnimal) recordings.push_back({animal, day, parts});
        };
        auto readAnimal = [](jet::Field& f, double& animal) {
            if (f.NumberValue(animal)) return true;
            const vb::Variant v = f.Value();
            if (v.IsNull()) return false;
            animal = vb::CDbl(v);
            return true;
        };
        auto readDay = [](jet::Field& f) {
            double day = 0;
            if (!f.NumberValue(day)) day = vb::CDbl(f.Value());
            return day;
        };
        bool plain = true;
        // A caller reading the recordings again takes them from this read:
        // the three quantities come besides, and each row is kept as the
        // numbers its fields give (one that does not give them all leaves
        // the rows incomplete).
        RecordingsRead* keep = m_keepRecordings;
        bool keepable = keep != nullptr;
        if (keep) {
            keep->complete = false;
            keep->rows.clear();
        }
        {
            // Recordings a caller has read already (its own snapshot of them)
            // are walked in place of a read of our own and left at their
            // first row; the quantities' sum is then worked out here, Null
            // when any of the three is.
            const jet::RecordsetPtr given = std::move(m_recordingsFrom);
            m_recordingsFrom.reset();
            jet::RecordsetPtr rs = given;
            if (!rs) {
                rs = db.OpenRecordset(
                    QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 AS Qty, "
                                   "MilkAn.MAFat, MilkAn.MAProtein, MilkAn.MALactose, MilkAn.MACellCount")
                        + (keep ? QStringLiteral(", MilkAn.MAQty1, MilkAn.MAQty2, MilkAn.MAQty3") : QString())
                        + QStringLiteral(" FROM MilkAn"),
                    jet::dbOpenForwardOnly);
            } else if (!rs->BOF_() || !rs->EOF_()) {
                rs->MoveFirst();
            }
            jet::Field* fAnimal = nullptr;
            jet::Field* fDayField = nullptr;
            jet::Field* fPart[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
            jet::Field* fQty[3] = {nullptr, nullptr, nullptr};
            if (given) {
                fAnimal = &rs->Fields(QStringLiteral("MALSID"));
                fDayField = &rs->Fields(QStringLiteral("MADate"));
                fPart[1] = &rs->Fields(QStringLiteral("MAFat"));
                fPart[2] = &rs->Fields(QStringLiteral("MAProtein"));
                fPart[3] = &rs->Fields(QStringLiteral("MALactose"));
                fPart[4] = &rs->Fields(QStringLiteral("MACellCount"));
                fQty[0] = &rs->Fields(QStringLiteral("MAQty1"));
                fQty[1] = &rs->Fields(QStringLiteral("MAQty2"));
                fQty[2] = &rs->Fields(QStringLiteral("MAQty3"));
            } else {
                fAnimal = &rs->Fields(0L);
                fDayField = &rs->Fields(1L);
                for (long k = 0; k < 5; ++k) fPart[k] = &rs->Fields(k + 2);
                if (keep) fQty[0] = &rs->Fields(7L), fQty[1] = &rs->Fields(8L), fQty[2] = &rs->Fields(9L);
            }
            jet::Field& fDay = *fDayField;
            for (; plain && !rs->EOF_(); rs->MoveNext()) {
                double day = 0;
                const bool plainDay = fDay.NumberValue(day);
                if (!plainDay) {
                    // A recording without a date is passed over here (the
                    // query's own test of every row cost more).
                    const vb::Variant date = fDay.Value();
                    if (date.IsNull()) continue;
                    day = vb::CDbl(date);
                }
                // Each part: above nought or not; a Null one is not, and
                // makes the analysis sum Null.
                double v[5] = {0, 0, 0, 0, 0};
                bool null[5] = {false, false, false, false, false};
                if (given) {
                    double q[3] = {0, 0, 0};
                    for (int k = 0; k < 3; ++k) {
                        if (fQty[k]->NumberValue(q[k])) continue;
                        if (!fQty[k]->Value().IsNull()) {
                            plain = false;
                            break;
                        }
                        null[0] = true;
                    }
                    if (!plain) break;
                    if (!null[0]) v[0] = (q[0] + q[1]) + q[2];
                }
                for (int k = given ? 1 : 0; k < 5; ++k) {
                    if (fPart[k]->NumberValue(v[k])) continue;
                    if (!fPart[k]->Value().IsNull()) {
                        plain = false;
                        break;
                    }
                    null[k] = true;
                }
                if (!plain) break;
                int parts = 0;
                for (int k = 0; k < 5; ++k)
                    if (!null[k] && v[k] > 0) parts |= 1 << k;
                if (!null[1] && !null[2] && !null[3] && !null[4] && ((v[1] + v[2]) + v[3]) + v[4] > 0) parts |= kAnalysed;
                double animal = 0;
                const bool plainAnimal = fAnimal->NumberValue(animal);
                const bool hasAnimal = plainAnimal || readAnimal(*fAnimal, animal);
                take(animal, hasAnimal, day, parts);
                if (keepable && (!plainDay || day > keep->fromDay)) {
                    // As the caller's recordset of these rows gives them: a
                    // whole animal number, a day of the calendar, numbers.
                    CAniHandling::PlainRecording k;
                    keepable = plainDay && plainAnimal && animal == std::floor(animal) && std::abs(animal) <= 2147483647.0 &&
                               day >= -657434.0 && day < 2958466.0 && !null[1] && !null[2] && !null[3] && !null[4] &&
                               fQty[0]->NumberValue(k.q1) && fQty[1]->NumberValue(k.q2) && fQty[2]->NumberValue(k.q3);
                    if (keepable) {
                        k.lsid = static_cast<std::int32_t>(animal);
                        k.day = day;
                        k.fat = v[1];
                        k.protein = v[2];
                        k.lactose = v[3];
                        k.cells = v[4];
                        keep->rows.push_back(k);
                    }
                }
            }
            if (!given) rs->Close();
            else if (!rs->BOF_() || !rs->EOF_()) rs->MoveFirst();
        }
        if (keep) {
            keep->complete = plain && keepable;
            if (!keep->complete) keep->rows.clear();
        }
        if (!plain) {
            recordings.clear();
            anyRecording = anyAnalysis = false;
            newest = newestAnalysed = 0;
            auto rs = db.OpenRecordset(
                QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, "
                               "iif(MilkAn.MAQty1 + MilkAn.MAQty2 + MilkAn.MAQty3 > 0, 1, 0) + iif(MilkAn.MAFat > 0, 2, 0) + "
                               "iif(MilkAn.MAProtein > 0, 4, 0) + iif(MilkAn.MALactose > 0, 8, 0) + "
                               "iif(MilkAn.MACellCount > 0, 16, 0) + "
                               "iif(MilkAn.MAFat + MilkAn.MAProtein + MilkAn.MALactose + MilkAn.MACellCount > 0, 32, 0) AS Parts "
                               "FROM MilkAn WHERE MilkAn.MADate Is Not Null"),
                jet::dbOpenForwardOnly);
            jet::Field& fAnimal = rs->Fields(0L);
            jet::Field& fDay = rs->Fields(1L);
            jet::Field& fParts = rs->Fields(2L);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const double day = readDay(fDay);
                double value = 0;
                const int parts = fParts.NumberValue(value) && value == std::floor(value) && std::abs(value) < 1e9
                                      ? static_cast<int>(value)
                                      : static_cast<int>(vb::CLng(fParts.Value()));
                double animal = 0;
                const bool hasAnimal = readAnimal(fAnimal, animal);
                take(animal, hasAnimal, day, parts);
            }
            rs->Close();
        }
        if (anyAnalysis) noRecentAnalyses = milk::WeekCount(vb::Date(newestAnalysed), vb::Date(newest)) > 10;
    }
    if (!noRecentAnalyses)
        std::erase_if(recordings, [](const Recording& r) { return !(r.parts & kAnalysed); });
    // Recordings of one animal and day go to the same group in any order.
    orderByAnimalAndDay(recordings, [](const Recording& r) { return r.lsid; }, [](const Recording& r) { return r.day; });

    // Each recording takes the newest management movement of its animal on or
    // before its day, newest by the key day * 100 + code of the sub-type's first
    // character; movements sharing the top key give the highest sub-type and the
    // highest enterprise (each on its own, so they may come from different
    // movements).  Recordings with no such movement, or whose movement is a sale
    // or a death (sub-type Y or Z), are left out.  Both tables are read once and
    // put in animal and date order, so each animal's movements are walked
    // forward once while its recordings are met.  The keys are built and
    // compared as the engine builds and compares them (its text order ignores
    // case and trailing blanks; Like ignores case only).
    std::vector<Movement> moves;
    // The movements stay read until the walk is done: only the movements it
    // takes have their sub-type and stock type read (most are of animals
    // never recorded, or come after an animal's last recording).  The rows
    // are a snapshot nothing is deleted from, so a row's bookmark is its
    // place + 1.
    // A caller reading the movements again takes those of its animals from
    // this read, with their kinds besides.
    MovementsRead* keepMoves = m_keepMovements;
    if (keepMoves) {
        keepMoves->complete = false;
        keepMoves->rows.clear();
    }
    auto rsMoves = db.OpenRecordset(QStringLiteral("SELECT MoveLSID, MoveDate, MoveSubType, MoveLSIDType")
                                        + (keepMoves ? QStringLiteral(", MoveIDType") : QString())
                                        + QStringLiteral(" FROM Movements WHERE MoveType = 'M' AND MoveLSID Is Not "
                                                         "Null AND MoveDate Is Not Null"),
                                    jet::dbOpenSnapshot);
    jet::Field& fSub = rsMoves->Fields(2L);
    jet::Field& fType = rsMoves->Fields(3L);
    {
        // The animal and the day are read without Variants where they can be.
        jet::Field& fAnimal = rsMoves->Fields(0L);
        jet::Field& fDate = rsMoves->Fields(1L);
        jet::Field* fKind = keepMoves ? &rsMoves->Fields(4L) : nullptr;
        bool keepable = keepMoves != nullptr;
        long row = 0;
        for (; !rsMoves->EOF_(); rsMoves->MoveNext(), ++row) {
            Movement m;
            m.row = row;
            const bool plainAnimal = fAnimal.NumberValue(m.lsid);
            if (!plainAnimal) m.lsid = vb::CDbl(fAnimal.Value());
            const bool plainDay = fDate.NumberValue(m.day);
            if (!plainDay) {
                m.date = fDate.Value();
                m.day = vb::CDbl(m.date);
            }
            // (An animal number read otherwise, or of a fraction, is none of
            // the caller's whole numbers.)
            if (keepable && plainAnimal && m.lsid == std::floor(m.lsid) && std::abs(m.lsid) <= 2147483647.0 &&
                std::binary_search(keepMoves->animals.begin(), keepMoves->animals.end(),
                                   static_cast<std::int32_t>(m.lsid))) {
                keepable = plainDay && m.day >= -657434.0 && m.day < 2958466.0;
                if (keepable)
                    keepMoves->rows.push_back({static_cast<std::int32_t>(m.lsid), m.day, fKind->Value(), fType.Value()});
            }
            moves.push_back(std::move(m));
        }
        if (keepMoves) {
            keepMoves->complete = keepable;
            if (!keepable) keepMoves->rows.clear();
        }
        // Put in animal and day order, movements of one day as read.
        orderByAnimalAndDay(moves, [](const Movement& m) { return m.lsid; }, [](const Movement& m) { return m.day; });
    }
    // The sums of each recording day and enterprise, found through the day's
    // and the enterprise's places (the enterprise changes only with a
    // movement), then put in day and enterprise order.
    struct Sums {
        double complete = 0, cellCountOnly = 0;
        bool used = false;
    };
    std::vector<QString> enterprises;            // in the order met
    std::vector<double> days;                    // in the order met
    // (A day's bits mixed, nought of either sign alike.)
    struct DayHash {
        std::size_t operator()(double d) const
        {
            if (d == 0) return 0;
            const auto bits = std::bit_cast<std::uint64_t>(d);
            return static_cast<std::size_t>((bits ^ (bits >> 32)) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<double, std::size_t, DayHash> dayPlace;
    std::vector<std::vector<Sums>> sums;         // [day place][enterprise place]
    {
        std::size_t next = 0;   // the first movement not yet taken in
        double animal = 0;
        bool haveAnimal = false, found = false, gone = false;
        // Each movement's keys are its twelve-digit number (day * 100 and its
        // sub-type's character code, the rightmost twelve characters of the
        // number after twelve noughts) followed by its stock type or its
        // sub-type; kept as the number and the text, so that the keys are
        // not written out for every movement taken.
        struct Keyed {
            qint64 number = 0;
            QString text;
        };
        // A number of twelve digits or fewer that is not below nought is the
        // key's first twelve characters as they stand; the texts decide
        // between equal numbers.  Any other number is compared as its key.
        const auto keyText = [](qint64 n) { return QStringLiteral("000000000000%1").arg(n).right(12); };
        const auto plainNumber = [](qint64 n) { return n >= 0 && n < 1000000000000LL; };
        const auto compareKeyed = [&](const Keyed& a, const Keyed& b) {
            if (plainNumber(a.number) && plainNumber(b.number)) {
                if (a.number != b.number) return a.number < b.number ? -1 : 1;
                return compareText(a.text, b.text);
            }
            return compareText(keyText(a.number) + a.text, keyText(b.number) + b.text);
        };
        Keyed topType, topSub, byType, bySub;
        std::size_t enterprise = 0;
        for (const Recording& r : recordings) {
            if (!haveAnimal || r.lsid != animal) {
                animal = r.lsid;
                haveAnimal = true;
                found = false;
                while (next < moves.size() && moves[next].lsid < r.lsid) ++next;
            }
            bool changed = false;
            for (; next < moves.size() && moves[next].lsid == r.lsid && moves[next].day <= r.day; ++next) {
                const Movement& m = moves[next];
                rsMoves->SetBookmark(vb::Variant(static_cast<int>(m.row + 1)));
                const vb::Variant subType = fSub.Value(), lsidType = fType.Value();
                const qint64 number = static_cast<qint64>(vb::CLng(m.dateRead())) * 100 + vb::Asc(vb::CStr(subType));
                byType.number = bySub.number = number;
                byType.text = lsidType.IsNull() ? QString() : vb::CStr(lsidType);
                bySub.text = subType.IsNull() ? QString() : vb::CStr(subType);
                if (!found || compareKeyed(byType, topType) > 0) topType = byType;
                if (!found || compareKeyed(bySub, topSub) > 0) topSub = bySub;
                found = changed = true;
            }
            if (!found) continue;
            if (changed) {
                gone = vb::Like(topSub.text, QStringLiteral("[YZ]"), true);
                const QString& name = topType.text;
                enterprise = std::find(enterprises.begin(), enterprises.end(), name) - enterprises.begin();
                if (enterprise == enterprises.size()) enterprises.push_back(name);
            }
            if (gone) continue;
            auto [at, added] = dayPlace.try_emplace(r.day, days.size());
            if (added) {
                days.push_back(r.day);
                sums.emplace_back();
            }
            std::vector<Sums>& ofDay = sums[at->second];
            if (ofDay.size() <= enterprise) ofDay.resize(enterprise + 1);
            Sums& cell = ofDay[enterprise];
            cell.used = true;
            if (r.complete()) cell.complete += 1;
            if (r.cellCountOnly()) cell.cellCountOnly += 1;
        }
    }
    rsMoves->Close();
    struct Group {
        double day;
        std::size_t enterprise;
        const Sums* sums;
    };
    std::vector<Group> groups;
    for (std::size_t d = 0; d < days.size(); ++d)
        for (std::size_t e = 0; e < sums[d].size(); ++e)
            if (sums[d][e].used) groups.push_back({days[d], e, &sums[d][e]});
    std::sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
        if (a.day != b.day) return a.day < b.day;
        return enterprises[a.enterprise] < enterprises[b.enterprise];
    });

    // The grouped rows go through a table of this computer's own, so that
    // callers get the engine's recordset, field types and order as before.
    const QString name = QStringLiteral("TEMP_RECS_BY_ENT") + g->g_strPCID;
    dropTable(db, name);
    try {
        db.Execute(QStringLiteral("CREATE TABLE [") + name +
                       QStringLiteral("] (MADate DATETIME, LSIDTypeAtRecording TEXT(255), IORD DOUBLE, QORD DOUBLE)"),
                   jet::dbFailOnError);
        db.TableDefs().Refresh();
        {
            db.BeginTrans();
            try {
                auto out = db.OpenRecordset(name, jet::dbOpenDynaset, jet::dbAppendOnly);
                for (const Group& group : groups) {
                    out->AddNew();
                    out->Fields(0L) = vb::Variant(vb::Date(group.day));
                    out->Fields(1L) = vb::Variant(enterprises[group.enterprise]);
                    out->Fields(2L) = vb::Variant(group.sums->complete);
                    out->Fields(3L) = vb::Variant(group.sums->cellCountOnly);
                    out->Update();
                }
                out->Close();
                db.CommitTrans();
            } catch (...) {
                db.Rollback();
                throw;
            }
        }
        // Enterprises in two cases on one day are one group, as the engine
        // groups text; the group shows the one written last.
        auto grouped = db.CreateQueryDef(QString(),
                                         QStringLiteral("SELECT TQ.MADate AS MADate, Last(TQ.LSIDTypeAtRecording) AS "
                                                        "LSIDTypeAtRecording, Sum(TQ.IORD) AS IORD, Sum(TQ.QORD) AS QORD "
                                                        "FROM [") +
                                             name +
                                             QStringLiteral("] AS TQ GROUP BY TQ.MADate, TQ.LSIDTypeAtRecording "
                                                            "ORDER BY TQ.MADate DESC"));
        g->g_rsRecordingsByEnterprise = grouped->OpenRecordset(jet::dbOpenSnapshot);
        auto& rs = *g->g_rsRecordingsByEnterprise;
        if (!rs.EOF_()) {
            rs.MoveLast();
            rs.MoveFirst();
        }
    } catch (...) {
        dropTable(db, name);
        throw;
    }
    dropTable(db, name);
}

std::shared_ptr<jet::ado::Recordset> CAniHandling::GetMilkRecordingDatesRS(const QString& strEnterpriseIn, bool blnQORDIn,
                                                                           bool blnReset, bool blnLoadAllDatesIfNoIORDsIn)
{
    if (blnReset) {
        m_strDatesEnterprise.clear();
        m_rsValidDates.reset();
        m_lngDatesQORDMode = 0;
        m_blnDatesLoadAll = false;
        return nullptr;
    }
    auto g = ulvanimals::g;
    if (!g) vb::Raise(91, QStringLiteral("CAniHandling.GetMilkRecordingDatesRS"));
    const std::int32_t mode = blnQORDIn ? 2 : 1;
    if (!g->g_rsRecordingsByEnterprise) {
        LoadRecordingsByEnterprise();
    } else if (m_rsValidDates && m_strDatesEnterprise == strEnterpriseIn && m_lngDatesQORDMode == mode &&
               m_blnDatesLoadAll == blnLoadAllDatesIfNoIORDsIn) {
        return m_rsValidDates->Clone();
    }
    const double threshold =
        vb::Val(ulvanimals::pf->GetParameterField(QStringLiteral("BMHdForValidRec"), true));
    m_rsValidDates = newValidDates();
    auto& byEnterprise = *g->g_rsRecordingsByEnterprise;
    vb::Date newestRecording, newestValid;
    auto scan = [&](bool allDates) {
        if (byEnterprise.RecordCount() == 0) return;
        byEnterprise.MoveFirst();
        newestRecording = vb::CDate(byEnterprise(QStringLiteral("MADate")));
        bool first = true;
        for (; !byEnterprise.EOF_(); byEnterprise.MoveNext()) {
            if (vb::NzStr(byEnterprise(QStringLiteral("LSIDTypeAtRecording"))) != strEnterpriseIn) continue;
            bool accepted = allDates;
            if (!allDates) {
                const double iord = vb::NzDbl(byEnterprise(QStringLiteral("IORD")));
                const double qord = vb::NzDbl(byEnterprise(QStringLiteral("QORD")));
                accepted = iord > threshold || (blnQORDIn && qord > threshold);
            }
            if (!accepted) continue;
            const vb::Date d = vb::CDate(byEnterprise(QStringLiteral("MADate")));
            m_rsValidDates->AddNew();
            m_rsValidDates->Fields(QStringLiteral("MADate")) = vb::Variant(d);
            m_rsValidDates->Update();
            if (first) newestValid = d;
            first = false;
        }
    };
    scan(false);
    if (blnLoadAllDatesIfNoIORDsIn && milk::WeekCount(newestValid, newestRecording) > 10) {
        m_rsValidDates = newValidDates();
        scan(true);
    }
    m_strDatesEnterprise = strEnterpriseIn;
    m_lngDatesQORDMode = mode;
    m_blnDatesLoadAll = blnLoadAllDatesIfNoIORDsIn;
    return m_rsValidDates->Clone();
}

void CAniHandling::GetRecordingDatesRS1(const QString& strLSIDTypeIn,
                                        std::shared_ptr<jet::ado::Recordset>& rsThisRecordings,
                                        std::shared_ptr<jet::ado::Recordset>& rsAllRecordings, bool blnUseMonthsIn,
                                        bool blnOnlyLRDInFinalMonthIn, std::int32_t lngTopXRecordsIn,
                                        const QString& strDateFromIn, const QString& strDateToIn,
                                        bool blnDateOnlyasTextIn, bool blnQORDIn, bool blnLoadAllDatesIfNoIORDsIn)
{
    rsAllRecordings = GetMilkRecordingDatesRS(strLSIDTypeIn, blnQORDIn, false, blnLoadAllDatesIfNoIORDsIn);
    rsAllRecordings->setSort(QStringLiteral("MADate DESC"));
    rsThisRecordings = newPickerList();
    vb::Date from, to;
    const bool hasFrom = !strDateFromIn.trimmed().isEmpty() && vb::TryParseDate(strDateFromIn, from);
    const bool hasTo = !strDateToIn.trimmed().isEmpty() && vb::TryParseDate(strDateToIn, to);
    std::vector<long> months;
    std::set<long> recorded;
    long finalMonthEnd = 0;
    if (rsAllRecordings->RecordCount() > 0) {
        long taken = 0;
        for (rsAllRecordings->MoveFirst(); !rsAllRecordings->EOF_(); rsAllRecordings->MoveNext()) {
            // The newest lngTopXRecordsIn + 1 dates of the window are taken.
            if (lngTopXRecordsIn > 0 && taken > lngTopXRecordsIn) break;
            const vb::Date d = vb::CDate(rsAllRecordings->Fields(QStringLiteral("MADate")).Value());
            if ((hasFrom && d < from) || (hasTo && d > to)) continue;
            const long day = milk::DayNumber(d);
            if (!blnUseMonthsIn) {
                addPickerRow(*rsThisRecordings, day, blnDateOnlyasTextIn ? dmy(day) : QStringLiteral("To ") + dmy(day));
            } else {
                const long monthEnd = milk::DayNumber(vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0));
                auto record = [&](long code) {
                    if (recorded.insert(code).second) months.push_back(code);
                };
                if (taken == 0) {
                    record(day);
                    finalMonthEnd = monthEnd;
                } else if (monthEnd != finalMonthEnd) {
                    record(monthEnd);
                } else if (!blnOnlyLRDInFinalMonthIn) {
                    record(day);
                }
            }
            ++taken;
        }
        rsAllRecordings->MoveFirst();
    }
    for (const long code : months) addPickerRow(*rsThisRecordings, code, QStringLiteral("To ") + dmy(code));
    if (rsThisRecordings->RecordCount() > 0) rsThisRecordings->MoveFirst();
}

void CAniHandling::CalcPeriodKg(std::int32_t lngDays, double dblKgPerDay, bool blnComponent, double dblComponent,
                                bool blnPercentage, double& dblResult)
{
    if (!blnComponent) dblResult = lngDays * dblKgPerDay;
    else if (blnPercentage) dblResult = lngDays * (dblKgPerDay * dblComponent / 100.0);
    else dblResult = lngDays * dblKgPerDay * dblComponent;
}
