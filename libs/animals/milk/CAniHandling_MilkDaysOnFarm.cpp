// Days on the farm per animal: by report month, by month of age and by
// month of the current and previous lactation (the days at risk of the herd
// health analysis), kept in g.g_dicDaysOnFarm.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Record = std::array<std::vector<std::int32_t>, 5>;

// Unpacks an animal's stored entry into plain integers so that day counts can be changed in place.
// Row 1 holds report months, 2 months of age, 3 the current lactation and 4 the previous one; row
// 0 is unused. An animal with no entry yet gets rows of zeros.
Record loadRecord(vb::Dictionary& dic, std::int32_t key, std::int32_t months)
{
    Record r;
    // One cell more than months, because cell 0 is the part-month and cell months is the oldest
    // full one. Every row gets this width, which is why the loops over age and lactation also test
    // row.size().
    for (auto& row : r) row.assign(static_cast<size_t>(months) + 1, 0);
    if (const vb::Variant* item = dic.Find(vb::Variant(key)); item && item->IsArray()) {
        const vb::VariantArray& rows = item->ArrayRef();
        for (size_t i = 1; i < rows.size() && i < r.size(); ++i) {
            if (!rows[i].IsArray()) continue;
            const vb::VariantArray& cells = rows[i].ArrayRef();
            for (size_t m = 0; m < cells.size() && m < r[i].size(); ++m) r[i][m] = vb::CLng(cells[m]);
        }
    }
    return r;
}

void storeRecord(vb::Dictionary& dic, std::int32_t key, const Record& r)
{
    // Element 0 stays an empty Variant to keep the row numbers; loadRecord starts at 1 and never
    // reads it.
    vb::VariantArray rows(r.size());
    for (size_t i = 1; i < r.size(); ++i) {
        vb::VariantArray cells;
        cells.reserve(r[i].size());
        for (const std::int32_t d : r[i]) cells.emplace_back(d);
        rows[i] = vb::Variant(std::move(cells));
    }
    dic.SetItem(vb::Variant(key), vb::Variant(std::move(rows)));
}

// Drops the time of day so that periods compare and subtract as whole days: 45000.75 becomes
// 45000.
long day(vb::Date d) { return static_cast<long>(std::floor(d.serial)); }

// The date one calendar month on (clamped to a shorter month's last day).
vb::Date monthOn(vb::Date d) { return vb::DateAdd(QStringLiteral("m"), 1, d); }

} // namespace

// Books one stay on the farm, from dtmOnFarm to dtmOffFarm, into the animal's record. With both
// lactation dates set, just row 3 or 4 changes; otherwise the age and report rows do. The record
// is reloaded and stored on each call, so successive stays build on each other.
void CAniHandling::ProcessDaysOnFarmInMonth(std::int32_t lngLSIDNo, vb::Date dtmOnFarm, vb::Date dtmOffFarm,
                                            vb::Date dtmDoB, vb::Date dtmLactStart, vb::Date dtmLactEnd,
                                            bool blnUpdateLact, bool blnCurrentLact)
{
    auto g = ulvanimals::g;
    if (!g) vb::Raise(91, QStringLiteral("CAniHandling.ProcessDaysOnFarmInMonth"));
    const std::int32_t months = g->cnstDaysOnFarmMonthsToReturn;
    vb::Dictionary& dic = *g->g_dicDaysOnFarm;
    Record r = loadRecord(dic, lngLSIDNo, months);
    const long on = day(dtmOnFarm);
    // A zero off date means the animal is still on the farm, so no upper limit applies.
    const bool offSet = day(dtmOffFarm) != 0;
    const long off = day(dtmOffFarm);

    if (dtmLactStart.serial > 0.0 && dtmLactEnd.serial > 0.0) {
        auto& row = r[blnCurrentLact ? 3 : 4];
        // The first stay of a lactation clears old counts; with blnUpdateLact set, a further stay
        // in the same lactation adds to them.
        if (!blnUpdateLact) std::fill(row.begin(), row.begin() + std::min<size_t>(12, row.size()), 0);
        const long lactEnd = day(dtmLactEnd);
        vb::Date s = dtmLactStart;
        for (int m = 0; m <= 11 && m < static_cast<int>(row.size()); ++m) {
            const vb::Date next = monthOn(s);
            // The last cell takes everything up to the lactation's end. A lactation of 400 days
            // from 1 January 2023 ends on 4 February 2024, and cell 11 gets the 66 days from 1
            // December.
            const long e = m == 11 ? lactEnd : day(next) - 1;
            if (!((offSet && day(s) > off) || e < on || day(s) > lactEnd)) {
                const long from = std::max(day(s), on);
                long to = std::min(e, lactEnd);
                if (offSet) to = std::min(to, off);
                // Both end days count, hence the + 1: on the 10th and off the 20th of one month
                // gives 11 days.
                row[m] += static_cast<std::int32_t>(to - from + 1);
            }
            s = next;
        }
    } else {
        // Months of age: each month the period does not reach is cleared.
        auto& age = r[2];
        vb::Date s = dtmDoB;
        for (int m = 0; m <= 71 && m < static_cast<int>(age.size()); ++m) {
            const vb::Date next = monthOn(s);
            const long e = day(next) - 1;
            if ((offSet && day(s) > off) || e < on) {
                age[m] = 0;
            } else {
                const long from = std::max(day(s), on);
                const long to = offSet ? std::min(e, off) : e;
                age[m] = static_cast<std::int32_t>(to - from + 1);
            }
            s = next;
        }
        // Report months, the oldest first; month 0 is the part-month up to the report date.
        auto& report = r[1];
        for (int m = months; m >= 0; --m) {
            const long endOf = day(g->GetReportMonthEnd(m));
            const long endBefore = day(g->GetReportMonthEnd(m + 1));
            // Months run from old to new, so once the animal had left by the end of the month
            // before, no newer month can be reached either. Cells not reached keep what an earlier
            // stay stored.
            if (offSet && off <= endBefore) break;
            if (on <= endOf) {
                const long from = std::max(endBefore + 1, on);
                const long to = offSet ? std::min(endOf, off) : endOf;
                report[static_cast<size_t>(m)] = static_cast<std::int32_t>(to - from + 1);
            }
        }
    }
    storeRecord(dic, lngLSIDNo, r);
}

// An lngLSIDNo below 1 rebuilds the whole dictionary for the enterprise; otherwise one animal is
// refreshed. Animals, events and moves are read side by side in a single merge pass, which depends
// on all three queries being sorted by animal number.
void CAniHandling::SetLivestockDaysAtRisk(const QString& strEnterprise, std::int32_t lngLSIDNo)
{
    auto g = ulvanimals::g;
    if (!g) vb::Raise(91, QStringLiteral("CAniHandling.SetLivestockDaysAtRisk"));
    if (g->conXavora) return;
    if (lngLSIDNo < 1) {
        g->g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
    } else {
        if (!g->g_dicDaysOnFarm.isSet()) return;
        // The old entry must go first, since ProcessDaysOnFarmInMonth starts from whatever is
        // stored and would carry stale report months over.
        if (g->g_dicDaysOnFarm->Exists(vb::Variant(lngLSIDNo))) g->g_dicDaysOnFarm->Remove(vb::Variant(lngLSIDNo));
    }
    // One month end more than is reported, because the oldest month needs the end of the month
    // before it to find its first day.
    ulvanimals::pf->CreateReportMonthEnds(g->g_dtmToday, g->cnstDaysOnFarmMonthsToReturn + 1);
    jet::Database& db = milk::database("SetLivestockDaysAtRisk");
    const QString today = ulvshared::SqlDateTime(g->g_dtmToday);
    const QString firstLetter = ulvshared::SqlEscape(strEnterprise.left(1));
    const QString one = QString::number(lngLSIDNo);

    QString animalsWhere;
    if (lngLSIDNo >= 1) animalsWhere = QStringLiteral("Livestock.LSIDNo = ") + one;
    else if (strEnterprise.size() == 1)
        animalsWhere = QStringLiteral("Livestock.LSIDType LIKE '") + ulvshared::SqlEscape(strEnterprise) +
                       QStringLiteral("*' AND Livestock.LSDeleteInd <> 'R'");
    else
        animalsWhere = QStringLiteral("Livestock.LSIDType = ") + ulvshared::SqlQuote(strEnterprise) +
                       QStringLiteral(" AND Livestock.LSDeleteInd <> 'R'");
    auto animals = db.OpenRecordset(QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSDOB FROM Livestock WHERE ") +
                                        animalsWhere + QStringLiteral(" ORDER BY Livestock.LSIDNo"),
                                    jet::dbOpenSnapshot);
    // On equal dates B sorts before D, so a D closes the lactation opened that same day and not
    // the one before it.
    auto events = db.OpenRecordset(
        QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Deadstock.DSFixed FROM Usage LEFT JOIN Deadstock ON "
                       "Usage.UseDSID = Deadstock.DSIDNo WHERE ") +
            (lngLSIDNo >= 1 ? QStringLiteral("Usage.UseLSID = ") + one
                            : QStringLiteral("Usage.UseLSIDType LIKE '") + firstLetter + QStringLiteral("*'")) +
            QStringLiteral(" AND Deadstock.DSFixed LIKE '[BD]' AND Usage.UseDate <= ") + today +
            QStringLiteral(" ORDER BY Usage.UseLSID, Usage.UseDate, InStr(1, 'BD', Deadstock.DSFixed)"),
        jet::dbOpenSnapshot);
    auto moves = db.OpenRecordset(
        QStringLiteral("SELECT Movements.MoveDate, Movements.MoveLSID, Movements.MoveIDType FROM Movements WHERE ") +
            (lngLSIDNo >= 1 ? QStringLiteral("Movements.MoveLSID = ") + one
                            : QStringLiteral("Movements.MoveLSIDType LIKE '") + firstLetter + QStringLiteral("*'")) +
            QStringLiteral(" AND Movements.MoveType = 'M' AND left(Movements.MoveIDType, 1) LIKE '[BPYZ]' AND "
                           "Movements.MoveDate <= ") +
            today + QStringLiteral(" ORDER BY Movements.MoveLSID, Movements.MoveDate, left(Movements.MoveIDType, 1)"),
        jet::dbOpenSnapshot);
    auto idOf = [](jet::Recordset& rs, const char* field) {
        return static_cast<std::int32_t>(vb::NzDbl(rs(QString::fromLatin1(field))));
    };

    // A zero end marks a lactation that is still open.
    struct Lactation {
        vb::Date calved, end;
    };
    for (; !animals->EOF_(); animals->MoveNext()) {
        const std::int32_t lsid = idOf(*animals, "LSIDNo");
        std::vector<Lactation> calvings;
        calvings.reserve(10);
        // Index of the lactation last booked to the previous and the current row, -1 for none. A
        // match tells ProcessDaysOnFarmInMonth to add rather than clear.
        long passedPrevious = -1, passedCurrent = -1;
        while (!moves->EOF_() && idOf(*moves, "MoveLSID") < lsid) moves->MoveNext();
        while (!events->EOF_() && idOf(*events, "UseLSID") < lsid) events->MoveNext();
        bool again = true;
        // One pass per stay. Calvings are kept across passes because a lactation can span several
        // stays.
        while (again) {
            vb::Date on, off;
            for (; !moves->EOF_() && idOf(*moves, "MoveLSID") == lsid;) {
                const QString letter = vb::NzStr((*moves)(QStringLiteral("MoveIDType"))).left(1).toUpper();
                const vb::Date date = vb::CDate((*moves)(QStringLiteral("MoveDate")));
                // Advances before the letter is tested, so that the break on an off move leaves
                // the cursor on the first row of the next stay.
                moves->MoveNext();
                if (letter == QLatin1String("B") || letter == QLatin1String("P")) {
                    // With several B or P rows in succession, the latest date wins.
                    on = date;
                    off = vb::Date();
                } else {
                    off = date;
                    break;
                }
            }
            if (on.serial != 0.0) {
                const vb::Date dob = vb::CDate((*animals)(QStringLiteral("LSDOB")));
                ProcessDaysOnFarmInMonth(lsid, on, off, dob);
                for (; !events->EOF_() && idOf(*events, "UseLSID") == lsid; events->MoveNext()) {
                    const vb::Date date = vb::CDate((*events)(QStringLiteral("UseDate")));
                    // Leaves the event unread for the next stay.
                    if (off.serial != 0.0 && date > off) break;
                    if (vb::NzStr((*events)(QStringLiteral("DSFixed"))) == QLatin1String("B")) {
                        // A new calving ends an open lactation the day before, so no day falls in
                        // both. Every lactation but the last therefore has an end date.
                        if (!calvings.empty() && calvings.back().end.serial == 0.0) calvings.back().end = date - 1.0;
                        calvings.push_back({date, vb::Date()});
                    } else if (!calvings.empty()) {
                        calvings.back().end = date;
                    }
                }
                if (!calvings.empty()) {
                    const long v = static_cast<long>(calvings.size()) - 1;
                    if (v > 0) {
                        ProcessDaysOnFarmInMonth(lsid, on, off, dob, calvings[v - 1].calved, calvings[v - 1].end,
                                                 passedPrevious == v - 1, false);
                        passedPrevious = v - 1;
                    }
                    // An open lactation runs to today. Passing its zero end instead would send the
                    // call into the age and report branch.
                    const vb::Date end = calvings[v].end.serial != 0.0 ? calvings[v].end : g->g_dtmToday;
                    ProcessDaysOnFarmInMonth(lsid, on, off, dob, calvings[v].calved, end, passedCurrent == v, true);
                    passedCurrent = v;
                }
            }
            // Without an off date the inner loop has already used up this animal's moves, so
            // another pass is needed just when a stay was closed and rows remain.
            again = off.serial != 0.0 && !moves->EOF_() && idOf(*moves, "MoveLSID") == lsid;
        }
    }
    animals->Close();
    events->Close();
    moves->Close();
}
