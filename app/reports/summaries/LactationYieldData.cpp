// The herd's monthly milk figures over a period: litres (bulk-tank
// collections where the data set has them, else the cows' recorded daily
// yields), cow-days in milk, their lactation-curve weight, and the average
// calving interval, lactation length and dry period.  Every cow's days are
// walked once through a day table; the queries are merged by animal number.
#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/reports/summaries/HerdMonthData.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Xav_Functions_Vorlen {

namespace {

using Day = std::int32_t;

using summarydata::DayOf;

double whole(double v) { return vb::Format(vb::Variant(v), QStringLiteral("###0")).toDouble(); }

struct YieldLactation {
    Day calved = 0, end = 0, next = 0;
    bool first = false;
};

} // namespace

void BuildLactationYieldData(std::vector<std::vector<double>>& table, vb::Date dtmStart, vb::Date dtmEnd,
                             const QString& strStockType, int intMonthCount,
                             const std::vector<summarydata::AnimalMove>* pCattleMoves,
                             const std::vector<summarydata::ItemUse>* pCattleUsages)
{
    Declarations& g = *xavora::g;
    PublicFunctions& pf = *xavora::pf;
    jet::Database& db = *g.DBDll;
    const Day start = static_cast<Day>(std::floor(dtmStart.serial));
    const Day end = static_cast<Day>(std::floor(dtmEnd.serial));

    long months = 1 + vb::DateDiff(QStringLiteral("m"), dtmStart, dtmEnd);
    if (months < 1) months = 23 + intMonthCount;
    table.assign(size_t(months + 1), std::vector<double>(7, 0.0));
    if (end < start) return;

    bool ok = false;
    Day dryLength = static_cast<Day>(pf.GetParameterField(QStringLiteral("BMDryPLen"), true, false, QStringLiteral("60"))
                                         .trimmed()
                                         .toDouble(&ok));
    if (!ok) dryLength = 60;

    const QString type = strStockType.trimmed().isEmpty() ? QStringLiteral("B") : strStockType.trimmed();
    const QString typeTest = type.size() == 1
                                 ? QStringLiteral(" LIKE ") + ulvshared::SqlQuote(stocksql::LikeLiteral(type) + QLatin1Char('*'))
                                 : QStringLiteral(" = ") + ulvshared::SqlQuote(type);

    // The cows, put in number order here (a Null number, read as 0, before
    // every number, as the query's sort puts it): the query's sort reads
    // them through the number index at more than the cost of the read.
    // The sex is tested through Nz (an animal without a sex row is no cow
    // either way): a plain test of the joined row lets the engine read the
    // sexes first and every animal once for each female sex.
    std::vector<std::int32_t> cows;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSDOB FROM Livestock LEFT JOIN Sex ON "
                           "(Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex) WHERE Livestock.LSIDType")
                + typeTest + QStringLiteral(" AND Nz(Sex.SexReal, '') = 'F' AND Nz(Livestock.LSDeleteInd, '') = ''"),
            jet::dbOpenSnapshot);
        std::size_t withoutNumber = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant no = rs->Fields(0L).Value();
            if (no.IsNull()) ++withoutNumber;
            else cows.push_back(static_cast<std::int32_t>(vb::NzLng(no)));
        }
        rs->Close();
        std::sort(cows.begin(), cows.end());
        cows.insert(cows.begin(), withoutNumber, 0);
    }
    std::vector<summarydata::AnimalMove> moves;
    if (pCattleMoves && (cows.empty() || cows.front() > 0)) {
        // The caller's, read with the selection's (those without an animal
        // number left out: no cow is numbered 0).
        moves = *pCattleMoves;
    } else {
        // Put in order once read, by animal, moment and kind; the kinds of
        // arrival and departure are picked as they are read.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT MoveDate, MoveLSID, MoveIDType FROM Movements WHERE MoveType = 'M' AND "
                           "MoveLSIDType LIKE 'B*'"),
            jet::dbOpenSnapshot);
        moves = summarydata::ReadMovesInOrder(*rs, rs->Fields(0L), rs->Fields(1L), rs->Fields(2L), true);
    }
    struct Use {
        std::int32_t id;
        Day date;
        bool calving;
    };
    std::vector<Use> uses;
    {
        // The calving and drying-off items first, then the usages picked by
        // their numbers: a join with the items costs the engine a scan of
        // them per usage.
        std::map<std::int32_t, bool> calvingItem;
        QStringList itemNumbers;
        {
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed IN ('B', 'D')"), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant no = rs->Fields(0L).Value();
                calvingItem[static_cast<std::int32_t>(vb::NzLng(no))] = vb::NzStr(rs->Fields(1L).Value()) == QLatin1String("B");
                if (!no.IsNull()) itemNumbers << QString::number(vb::NzLng(no));
            }
            rs->Close();
        }
        // Put in order here, by animal, moment and kind (usages alike in all
        // three are alike in all that is kept of them): a query's sort reads
        // the usages in the animals' order at many times the cost.  The
        // items' numbers just read are written into the query, in place of
        // the items read again for it (no item, no usage).
        // The caller's usages, when given, are those the query reads.
        std::vector<std::pair<double, Use>> read;
        auto take = [&](const vb::Variant& item, const vb::Variant& date, auto animal) {
            const auto kind = calvingItem.find(static_cast<std::int32_t>(vb::NzLng(item)));
            if (item.IsNull() || kind == calvingItem.end()) return;
            read.emplace_back(summarydata::MomentOf(date),
                              Use{static_cast<std::int32_t>(vb::NzLng(animal())), DayOf(date), kind->second});
        };
        if (pCattleUsages) {
            if (!itemNumbers.isEmpty())
                for (const summarydata::ItemUse& u : *pCattleUsages)
                    take(u.item, u.date, [&]() -> const vb::Variant& { return u.id; });
        } else {
            jet::RecordsetPtr rs = itemNumbers.isEmpty()
                                       ? nullptr
                                       : db.OpenRecordset(QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSID "
                                                                         "FROM Usage WHERE Usage.UseDSID IN (")
                                                              + itemNumbers.join(QStringLiteral(", "))
                                                              + QStringLiteral(") AND Usage.UseLSIDType LIKE 'B*'"),
                                                          jet::dbOpenSnapshot);
            for (; rs && !rs->EOF_(); rs->MoveNext())
                take(rs->Fields(2L).Value(), rs->Fields(1L).Value(), [&] { return rs->Fields(0L).Value(); });
            if (rs) rs->Close();
        }
        std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
            if (a.second.id != b.second.id) return a.second.id < b.second.id;
            if (a.first != b.first) return a.first < b.first;
            return a.second.calving && !b.second.calving;
        });
        uses.reserve(read.size());
        for (const auto& r : read) uses.push_back(r.second);
    }

    // Bulk-tank cover: from the day after the first collection to the last, within the period.
    Day bulkStart = 0, bulkEnd = -1;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Min(MilkAn.MADate) AS F, Max(MilkAn.MADate) AS L FROM MilkAn INNER JOIN Livestock ON "
                           "MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType = 'M1'"),
            jet::dbOpenSnapshot);
        const Day first = DayOf(rs->Fields(0L).Value()), last = DayOf(rs->Fields(1L).Value());
        rs->Close();
        if (first > 0) {
            bulkStart = std::max(first + 1, start);
            bulkEnd = std::min(last, end);
        }
    }
    const bool bulk = bulkEnd >= bulkStart && bulkStart > 0;
    // Recording cover, unless the bulk tank covers the whole period.
    Day recStart = 0, recEnd = -1;
    if (!(bulk && bulkStart == start && bulkEnd == end)) {
        // The first and last day of each animal of the type are found in
        // the recordings' index by animal and day (an animal number is one
        // animal's): a join of every recording with its animal costs a
        // look-up for each recording.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Min(T.F) AS F, Max(T.L) AS L FROM (SELECT (SELECT Min(M.MADate) FROM MilkAn AS M "
                           "WHERE M.MALSID = Livestock.LSIDNo) AS F, (SELECT Max(M.MADate) FROM MilkAn AS M WHERE "
                           "M.MALSID = Livestock.LSIDNo) AS L FROM Livestock WHERE Livestock.LSIDType")
                + typeTest + QStringLiteral(") AS T"),
            jet::dbOpenSnapshot);
        const Day first = DayOf(rs->Fields(0L).Value()), last = DayOf(rs->Fields(1L).Value());
        rs->Close();
        if (first > 0) {
            recEnd = std::min(last, end);
            if (first <= start) {
                recStart = start;
            } else {
                // From the earliest last calving of the cows recorded on the first recording day.
                const QString firstDay = QStringLiteral("#") + pf.DateToUSstr(vb::Date(first)) + QLatin1Char('#');
                jet::RecordsetPtr c = db.OpenRecordset(
                    QStringLiteral("SELECT Usage.UseLSID, Max(Usage.UseDate) AS LastCalved FROM Usage INNER JOIN Deadstock "
                                   "ON Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed = 'B' AND Usage.UseDate <= ")
                        + firstDay
                        + QStringLiteral(" AND Usage.UseLSID IN (SELECT MALSID FROM MilkAn WHERE MADate = ") + firstDay
                        + QStringLiteral(") GROUP BY Usage.UseLSID ORDER BY Max(Usage.UseDate)"),
                    jet::dbOpenSnapshot);
                recStart = c->EOF_() ? first : std::max(start, DayOf(c->Fields(1L).Value()));
                c->Close();
            }
        }
    }
    const bool recorded = recEnd >= recStart && recStart > 0;

    // The day table: accumulators 1 to 8.
    const size_t nDays = size_t(end - start + 1);
    std::vector<std::array<double, 9>> days(nDays, std::array<double, 9>{});
    // The whole-number sums of each day (accumulators 2 and 4 to 8) as the
    // changes from the day before: a run of days adds its value at its first
    // day and takes it away after its last.  Every value added is a whole
    // number, so the sums are exact and the same in any order.
    std::vector<std::array<double, 9>> steps(nDays + 1, std::array<double, 9>{});
    auto addOver = [&](int k, Day from, Day to, double v) {
        if (from > to) return;
        steps[size_t(from - start)][size_t(k)] += v;
        steps[size_t(to - start) + 1][size_t(k)] -= v;
    };
    if (bulk) {
        Vorlen::DailyYields dic;
        vb::Date e, s;
        Vorlen::LoadDailyBulkTankYields(dic, e, s, 0, vb::Date(bulkStart), vb::Date(bulkEnd));
        for (const auto& [d, v] : dic)
            if (d >= bulkStart && d <= bulkEnd && d >= start && d <= end) days[size_t(d - start)][1] = v[1];
    }
    struct Rec {
        std::int32_t id;
        Day date;
        double yield;
    };
    std::vector<Rec> recs;
    if (recorded) {
        const QString yield = QStringLiteral("Nz(MilkAn.MAQty1, 0) + Nz(MilkAn.MAQty2, 0) + Nz(MilkAn.MAQty3, 0)");
        const QString period = QStringLiteral("MilkAn.MADate >= #") + pf.DateToUSstr(vb::Date(recStart))
                               + QStringLiteral("# AND MilkAn.MADate <= #") + pf.DateToUSstr(vb::Date(recEnd))
                               + QLatin1Char('#');
        // The cows of a cattle type are all of the recorded stock type: their
        // recordings of the period are read in stored order, without each
        // being joined to its animal, and those of other animals passed over
        // (only the cows' are walked).  An animal's days are unique, so the
        // order by animal and day is made here alike.
        const bool cowsAreCattle = type.startsWith(QLatin1Char('B'), Qt::CaseInsensitive);
        jet::RecordsetPtr rs = db.OpenRecordset(
            cowsAreCattle
                ? QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, ") + yield + QStringLiteral(" AS Yield FROM MilkAn WHERE ")
                      + yield + QStringLiteral(" > 0 AND ") + period
                : QStringLiteral("SELECT MilkAn.MALSID, MilkAn.MADate, ") + yield
                      + QStringLiteral(" AS Yield FROM MilkAn INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE ")
                      + yield + QStringLiteral(" > 0 AND Livestock.LSIDType LIKE 'B*' AND ") + period
                      + QStringLiteral(" ORDER BY MilkAn.MALSID, MilkAn.MADate"),
            jet::dbOpenSnapshot);
        jet::Field& fId = rs->Fields(0L);
        jet::Field& fDate = rs->Fields(1L);
        jet::Field& fYield = rs->Fields(2L);
        std::vector<std::pair<double, Rec>> read;
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Read without a Variant where the engine gives the field as a
            // number (as NzLng, MomentOf, DayOf and NzDbl of its value give it).
            double x = 0;
            const auto id = fId.NumberValue(x) && x == std::floor(x) && std::fabs(x) < 2147483647.0
                                ? static_cast<std::int32_t>(x)
                                : static_cast<std::int32_t>(vb::NzLng(fId.Value()));
            if (cowsAreCattle && !std::binary_search(cows.begin(), cows.end(), id)) continue;
            double moment = 0;
            Day day = 0;
            if (fDate.NumberValue(moment)) {
                day = static_cast<Day>(std::floor(moment));
            } else {
                const vb::Variant date = fDate.Value();
                moment = summarydata::MomentOf(date);
                day = DayOf(date);
            }
            double yieldValue = 0;
            if (!fYield.NumberValue(yieldValue)) yieldValue = vb::NzDbl(fYield.Value());
            read.emplace_back(moment, Rec{id, day, yieldValue});
        }
        rs->Close();
        if (cowsAreCattle)
            std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
                return a.second.id != b.second.id ? a.second.id < b.second.id : a.first < b.first;
            });
        recs.reserve(read.size());
        for (const auto& r : read) recs.push_back(r.second);
    }
    Vorlen::LactationCurveTable curve;
    Vorlen::FillLactationCurveTable(curve);
    // Each curve's day weight as the day table adds it (the curve's value
    // over a hundred), for days in milk 0 to 305.
    std::array<std::array<double, 306>, 3> curveDays{};
    for (int row = 1; row <= 2; ++row)
        for (Day d = 0; d <= 305; ++d) curveDays[size_t(row)][size_t(d)] = curve.Value(row, d) / 100.0;

    size_t movePos = 0, usePos = 0, recPos = 0;
    for (const std::int32_t id : cows) {
        if (movePos >= moves.size() || usePos >= uses.size()) break;
        while (movePos < moves.size() && moves[movePos].id < id) ++movePos;
        while (usePos < uses.size() && uses[usePos].id < id) ++usePos;
        while (recPos < recs.size() && recs[recPos].id < id) ++recPos;
        // Her stays.
        std::vector<std::pair<Day, Day>> stays;
        {
            Day arr = 0;
            for (; movePos < moves.size() && moves[movePos].id == id; ++movePos) {
                const summarydata::AnimalMove& m = moves[movePos];
                if (m.kind == QLatin1Char('B') || m.kind == QLatin1Char('P')) {
                    arr = m.date;
                } else if (arr > 0) {
                    stays.emplace_back(arr, m.date);
                    arr = 0;
                }
            }
            if (arr > 0) stays.emplace_back(arr, 0);
        }
        // Her lactations.
        std::vector<YieldLactation> lacts;
        for (; usePos < uses.size() && uses[usePos].id == id; ++usePos) {
            const Use& u = uses[usePos];
            if (u.calving) {
                if (!lacts.empty()) {
                    lacts.back().next = u.date;
                    if (lacts.back().end == 0) lacts.back().end = u.date - dryLength;
                }
                lacts.push_back({u.date, 0, 0, lacts.empty()});
            } else if (!lacts.empty() && lacts.back().end == 0) {
                lacts.back().end = u.date;
            }
        }
        const std::vector<Rec> cowRecs(recs.begin() + long(recPos),
                                       std::find_if(recs.begin() + long(recPos), recs.end(),
                                                    [id](const Rec& r) { return r.id != id; }));
        recPos += cowRecs.size();
        if (stays.empty() || lacts.empty()) continue;
        if (const auto due = xavora::g_dicDueDates.find(id); due != xavora::g_dicDueDates.end()) {
            const Day d = static_cast<Day>(std::floor(due->second.serial));
            if (d > lacts.back().calved) {
                lacts.back().next = d;
                lacts.back().end = d - dryLength;
            }
        }
        // Her recordings in day order (as they are read): each lactation's
        // are found once and the day's place among them moves on with the
        // days, in place of a walk from her first recording for every day.
        const bool inDayOrder = std::is_sorted(cowRecs.begin(), cowRecs.end(),
                                               [](const Rec& a, const Rec& b) { return a.date < b.date; });
        const YieldLactation* placed = nullptr;
        size_t lactFirst = 0, lactEnd = 0, next = 0;
        size_t stay = 0, lact = 0;
        bool done = false;
        // What holds for as long as her stay and her lactation do: worked
        // out again when either changes, not for every day.
        size_t heldStay = stays.size(), heldLact = lacts.size();
        Day arr = 0, dep = 0;
        const YieldLactation* held = nullptr;
        const double* curveOfLactation = nullptr;
        bool interval = false;
        double calvingInterval = 0, lactationLength = 0, dryPeriod = 0;
        for (Day day = start; day <= end && !done; ++day) {
            while (stays[stay].second > 0 && day > stays[stay].second) {
                if (++stay >= stays.size()) {
                    done = true;
                    break;
                }
            }
            if (done) break;
            while (lacts[lact].end > 0 && day > lacts[lact].end) {
                if (++lact >= lacts.size()) {
                    done = true;
                    break;
                }
            }
            if (done) break;
            if (stay != heldStay || lact != heldLact) {
                heldStay = stay;
                heldLact = lact;
                arr = stays[stay].first;
                dep = stays[stay].second;
                held = &lacts[lact];
                curveOfLactation = held->first ? curveDays[2].data() : curveDays[1].data();
                const YieldLactation* c = held->next > 0 ? held : (lact > 0 ? &lacts[lact - 1] : nullptr);
                interval = c && c->next > 0;
                if (interval) {
                    calvingInterval = 1 + (c->next - c->calved);
                    lactationLength = 1 + (c->end - c->calved);
                    dryPeriod = c->next - c->end;
                }
            }
            // Her stay and lactation hold to the first of her departure and
            // the lactation's end: the days to it are walked here, those
            // before her arrival (and, without bulk-tank days, those outside
            // the recording cover) passed over, as they add nothing.
            Day runEnd = end;
            if (dep > 0) runEnd = std::min(runEnd, dep);
            if (held->end > 0) runEnd = std::min(runEnd, held->end);
            Day first = std::max(day, arr), last = runEnd;
            if (!bulk) {
                if (!recorded) last = first - 1;
                first = std::max(first, recStart);
                last = std::min(last, recEnd);
            }
            if (first <= last) {
                const YieldLactation& L = *held;
                // The whole-number sums (days in milk and the interval's
                // figures) added over the run at once; the litres and the
                // curve's weights a day at a time, cow after cow as before.
                if (interval) {
                    addOver(4, first, last, calvingInterval);
                    addOver(5, first, last, 1);
                    addOver(6, first, last, lactationLength);
                    addOver(7, first, last, dryPeriod);
                    addOver(8, first, last, 1);
                }
                // In milk from her calving (the run ends by the lactation's end).
                const Day milkFirst = std::max(first, L.calved);
                addOver(2, milkFirst, last, 1);
                for (Day d = milkFirst; d <= last; ++d) {
                    const bool bulkDay = bulk && d >= bulkStart && d <= bulkEnd;
                    if (!bulkDay && !(recorded && d >= recStart && d <= recEnd)) continue;
                    auto& acc = days[size_t(d - start)];
                    if (!bulkDay) {
                        // Her latest recording of the lactation on or before the day (the first one before it).
                        double y = 0;
                        if (inDayOrder) {
                            // The lactation's recordings run from the first on
                            // or after her calving to the last before the next
                            // calving; the day's place among them is after the
                            // last one on or before the day.
                            if (placed != &L) {
                                placed = &L;
                                lactFirst = 0;
                                while (lactFirst < cowRecs.size() && cowRecs[lactFirst].date < L.calved) ++lactFirst;
                                lactEnd = lactFirst;
                                while (lactEnd < cowRecs.size() && !(L.next > 0 && cowRecs[lactEnd].date >= L.next))
                                    ++lactEnd;
                                next = lactFirst;
                            }
                            while (next < lactEnd && cowRecs[next].date <= d) ++next;
                            if (next > lactFirst) y = cowRecs[next - 1].yield;
                            else if (next < lactEnd) y = cowRecs[next].yield;
                        } else {
                            bool any = false;
                            for (const Rec& r : cowRecs) {
                                if (r.date < L.calved) continue;
                                if (L.next > 0 && r.date >= L.next) break;
                                if (r.date > d) {
                                    if (!any) y = r.yield;
                                    any = true;
                                    break;
                                }
                                y = r.yield;
                                any = true;
                            }
                        }
                        acc[1] += y;
                    }
                    acc[3] += curveOfLactation[std::min<Day>(1 + d - L.calved, 305)];
                }
            }
            day = runEnd;
        }
    }

    // A day neither the bulk tank nor the recordings cover counts nothing.
    {
        std::array<double, 9> run{};
        for (size_t i = 0; i < nDays; ++i) {
            const Day d = start + Day(i);
            const bool counted = (bulk && d >= bulkStart && d <= bulkEnd) || (recorded && d >= recStart && d <= recEnd);
            for (int k : {2, 4, 5, 6, 7, 8}) {
                run[size_t(k)] += steps[i][size_t(k)];
                if (counted) days[i][size_t(k)] += run[size_t(k)];
            }
        }
    }

    // Month by month.
    std::vector<std::array<double, 9>> sums(size_t(months + 1), std::array<double, 9>{});
    for (size_t i = 0; i < nDays; ++i) {
        const long m = 1 + vb::DateDiff(QStringLiteral("m"), dtmStart, vb::Date(double(start + Day(i))));
        if (m < 1 || m > months) continue;
        for (int k = 1; k <= 8; ++k) sums[size_t(m)][size_t(k)] += days[i][size_t(k)];
    }
    for (long m = 1; m <= months; ++m) {
        const auto& s = sums[size_t(m)];
        auto& row = table[size_t(m)];
        row[1] = s[1];
        row[2] = s[2];
        row[3] = whole(s[3]);
        row[4] = s[5] > 0 ? whole(s[4] / s[5]) : 0;
        row[5] = s[8] > 0 ? whole(s[6] / s[8]) : 0;
        row[6] = s[8] > 0 ? whole(s[7] / s[8]) : 0;
    }
}

} // namespace Xav_Functions_Vorlen
