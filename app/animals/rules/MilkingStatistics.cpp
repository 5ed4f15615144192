/*
 * Fills a table of monthly milking figures from daily bulk tank yields, the animals' lactation
 * dates and their movements, and separately looks up single fields of a breed. The monthly work
 * first groups movements by animal, then loads the yields, which also fix the period. Each
 * lactation is cut to the days the animal was present, and those days are added to the daily
 * yields and to monthly sets of animals. The daily values are summed into months last, because the
 * counting writes into them.
 */
#include "app/animals/rules/MilkingStatistics.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace Animal_Functions {

namespace {

// Stands for a date that never comes. As a departure it means the animal has not left; as an
// arrival it puts the start after the period, so nothing is counted.
const vb::Date kNoDate = vb::DateSerial(9999, 12, 31);

// A date of the cows recordset; 0 when missing or not above 0.
vb::Date StatisticsDateOf(const vb::Variant& v)
{
    // Unusable values become date zero instead of raising, and callers test for a serial above 0.
    if (v.IsNull() || v.IsEmpty() || !vb::IsDate(v)) return vb::Date();
    const vb::Date d = vb::DateOnly(vb::CDate(v));
    return d.serial > 0 ? d : vb::Date();
}

struct Movement {
    vb::Date date;
    bool arrival;
};

// Holds a reference to the daily yields and adds head counts straight into them, so they must
// outlive it. Month vectors have 13 elements, with index 0 unused.
struct Counter {
    Vorlen::DailyYields& days;
    vb::Date first, last;
    std::vector<vb::Date> monthStarts;   // index 1 to 12
    // Sets, so that an animal milked on thirty days of a month counts once for that month.
    std::vector<std::set<std::int32_t>> cows, heifers;

    // Gives the last month starting on or before the day, which needs monthStarts in ascending
    // order. A day before the first month falls into month 1, one after the period into month 12.
    std::size_t MonthOf(double day) const
    {
        std::size_t m = 1;
        for (std::size_t i = 1; i < monthStarts.size(); ++i)
            if (monthStarts[i].serial <= day) m = i;
        return m;
    }

    // Both end dates count. The range is cut to the period first, so an open end of kNoDate does
    // not make the loop run on for thousands of years.
    void Count(std::int32_t lsid, vb::Date from, vb::Date to, std::int32_t lactNo)
    {
        if (!(to >= first && from <= last)) return;
        const double a = std::max(from.serial, first.serial), b = std::min(to.serial, last.serial);
        for (double d = a; d <= b; d += 1) {
            const std::size_t m = MonthOf(d);
            // An animal counted as a heifer earlier in the month is not added again as a cow, so
            // the two sets do not share her. This needs the earlier lactation to be counted first.
            if (lactNo == 1)
                heifers[m].insert(lsid);
            else if (!cows[m].count(lsid) && !heifers[m].count(lsid))
                cows[m].insert(lsid);
            // A day without a yield entry gets no head count, though the animal is still in the
            // month's set. The daily count goes by the lactation on that day: element 3 for the
            // first, element 2 for others.
            auto it = days.find(static_cast<std::int32_t>(d));
            if (it != days.end()) it->second[lactNo == 1 ? 3 : 2] += 1;
        }
    }
};

} // namespace

void GetMonthlyMilkingStats(jet::ado::Recordset& rsCows, MonthlyMilkingStats& arrStats, const QString& strBreed)
{
    jet::Database& db = *xavora::g_dbDataSet;

    // Arrivals (kinds B and P) and departures (Y and Z) of cattle.
    QString sql;
    if (strBreed.isEmpty())
        sql = QStringLiteral("SELECT MoveLSID, MoveDate, MoveIDType FROM Movements WHERE MoveLSIDType LIKE 'B*' AND "
                             "(MoveIDType LIKE 'B*' OR MoveIDType LIKE 'P*' OR MoveIDType LIKE 'Y*' OR "
                             "MoveIDType LIKE 'Z*') ORDER BY MoveLSID, MoveDate, MoveIDType");
    else
        sql = QStringLiteral("SELECT Movements.MoveLSID, Movements.MoveDate, Movements.MoveIDType FROM Movements "
                             "INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo WHERE "
                             "Movements.MoveLSIDType LIKE 'B*' AND (Movements.MoveIDType LIKE 'B*' OR "
                             "Movements.MoveIDType LIKE 'P*' OR Movements.MoveIDType LIKE 'Y*' OR "
                             "Movements.MoveIDType LIKE 'Z*') AND Livestock.LSBreed = %1 "
                             "ORDER BY Movements.MoveLSID, Movements.MoveDate, Movements.MoveIDType")
                  .arg(ulvshared::SqlQuote(strBreed));
    // The reading below depends on the SQL order: by date within an animal, then by kind, so that
    // on one day arrivals (B, P) come before departures (Y, Z).
    std::map<std::int32_t, std::vector<Movement>> moves;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString kind = vb::NzStr(rs->Fields(2L).Value()).left(1).toUpper();
            moves[vb::NzLng(rs->Fields(0L).Value())].push_back(
                {vb::DateOnly(vb::CDate(vb::Nz(rs->Fields(1L).Value(), 0))),
                 kind == QLatin1String("B") || kind == QLatin1String("P")});
        }
        rs->Close();
    }

    Vorlen::DailyYields days;
    vb::Date periodEnd, periodStart;
    // Also sets the period that the month starts and the counting are based on, so it has to run
    // before both.
    Vorlen::LoadDailyBulkTankYields(days, periodEnd, periodStart, 12);

    arrStats.assign(13, std::array<double, 8>{});
    Counter counter{days, periodStart, periodEnd, std::vector<vb::Date>(13), std::vector<std::set<std::int32_t>>(13),
                    std::vector<std::set<std::int32_t>>(13)};
    for (int m = 1; m <= 12; ++m) {
        // Months beyond 12 run into the next year: for a period starting in September 2023, m = 5
        // asks for month 13, which is January 2024.
        const vb::Date firstDay = vb::DateSerial(vb::Year(periodStart), vb::Month(periodStart) + m - 1, 1);
        const vb::Date nextFirst = vb::DateSerial(vb::Year(periodStart), vb::Month(periodStart) + m, 1);
        counter.monthStarts[static_cast<std::size_t>(m)] = firstDay;
        // Elements 4 and 5 hold the days in the month and the serial of its first day; they are
        // set even for months without yields.
        arrStats[static_cast<std::size_t>(m)][4] = nextFirst - firstDay;
        arrStats[static_cast<std::size_t>(m)][5] = firstDay.serial;
    }

    // With a closed or empty recordset the cows are skipped, and the yields are still summed
    // below.
    if (rsCows.State() == jet::ado::adStateOpen && rsCows.RecordCount() > 0) {
        for (rsCows.MoveFirst(); !rsCows.EOF_(); rsCows.MoveNext()) {
            if (!strBreed.isEmpty() && vb::NzStr(rsCows.Fields("Breed").Value()) != strBreed) continue;
            const std::int32_t lsid = vb::NzLng(rsCows.Fields("LSIDNo").Value());
            static const std::vector<Movement> none;
            auto found = moves.find(lsid);
            const std::vector<Movement>& mine = found == moves.end() ? none : found->second;
            // Shared by both readers below, so the second carries on where the first stopped.
            std::size_t cursor = 0;

            // Before any movement is read, the animal is taken as present from the start and not
            // departed.
            vb::Date a, l = kNoDate;
            // Up to and including the first departure.
            auto readToDeparture = [&] {
                // When several arrivals come before the departure, the latest one stands.
                while (cursor < mine.size()) {
                    const Movement& mv = mine[cursor++];
                    if (mv.arrival) {
                        a = mv.date;
                    } else {
                        l = mv.date;
                        break;
                    }
                }
            };
            // Every remaining movement.
            auto readAll = [&] {
                // Both are reset first, so an animal that left and did not come back has an
                // arrival in 9999 and no further days are counted.
                a = l = kNoDate;
                while (cursor < mine.size()) {
                    const Movement& mv = mine[cursor++];
                    (mv.arrival ? a : l) = mv.date;
                }
            };
            // One lactation from dtmFrom to dtmTo; false when a second cut ends the cow.
            auto countLactation = [&](vb::Date dtmFrom, vb::Date dtmTo, std::int32_t lactNo) {
                vb::Date end = dtmTo;
                // For a lactation over days 1 to 300 with a departure on day 100 and a return on
                // day 150, days 1 to 100 and 150 to 300 are counted. If she leaves again on day
                // 200, the second stretch ends there and false is returned.
                if (l < end) {
                    counter.Count(lsid, std::max(dtmFrom, a), l, lactNo);
                    readAll();
                    counter.Count(lsid, std::max(dtmFrom, a), std::min(end, l), lactNo);
                    return !(l < end);
                }
                counter.Count(lsid, std::max(dtmFrom, a), end, lactNo);
                return true;
            };

            readToDeparture();
            const vb::Date pc = StatisticsDateOf(rsCows.Fields("PCDate").Value());
            const vb::Date lastDry = StatisticsDateOf(rsCows.Fields("LastDryDate").Value());
            const vb::Date lc = StatisticsDateOf(rsCows.Fields("LCDate").Value());
            const vb::Date dry = StatisticsDateOf(rsCows.Fields("DryDate").Value());
            bool goOn = true;
            // Without a LastDryDate the lactation ends the day before LCDate, so no day falls into
            // both lactations.
            if (pc.serial > 0)
                goOn = countLactation(pc, lastDry.serial > 0 ? lastDry : lc - 1,
                                      vb::NzLng(rsCows.Fields("LastLactNo").Value()));
            // Skipped when the animal was found to have left for good; a lactation with no DryDate
            // runs up to today.
            if (goOn && lc.serial > 0)
                countLactation(lc, dry.serial > 0 ? dry : vb::DateOnly(xavora::g->g_dtmToday),
                               vb::NzLng(rsCows.Fields("LactNo").Value()));
        }
    }

    // Must follow the counting, which adds to elements 2 and 3 of the days. Elements 6 and 7 are
    // set to the same set sizes for each day of a month, and stay 0 in a month without yield days.
    for (const auto& [day, values] : days) {
        const std::size_t m = counter.MonthOf(day);
        for (int v = 1; v <= 3; ++v) arrStats[m][static_cast<std::size_t>(v)] += values[static_cast<std::size_t>(v)];
        arrStats[m][6] = static_cast<double>(counter.cows[m].size());
        arrStats[m][7] = static_cast<double>(counter.heifers[m].size());
    }
}

QString GetBreedField(const QString& strCodeKind, const QString& strCode, const QString& strField,
                      const QString& strLSType, bool blnQuiet)
{
    // Kinds other than those tested below, an empty one included, search by BrdCode itself.
    QString column = QStringLiteral("BrdCode");
    if (strCodeKind == QLatin1String("I"))
        column = QStringLiteral("BrdIreEqu");
    else if (strCodeKind == QLatin1String("W"))
        column = QStringLiteral("BrdWelEqu");
    else if (strCodeKind == QLatin1String("S"))
        column = QStringLiteral("BrdScoEqu");
    else if (strCodeKind == QLatin1String("O") || strCodeKind == QLatin1String("E"))
        column = QStringLiteral("BrdEngEqu");

    jet::Database& db = *xavora::g_dbDataSet;
    // Only a field of the breed table may be asked for.
    if (!db.FieldExists(QStringLiteral("Breed"), strField))
        vb::Raise(3265, QStringLiteral("GetBreedField"), QStringLiteral("Item not found in this collection."));
    // One arg call fills all four markers in a single pass, so a code that itself contains %1 is
    // not filled in again.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM Breed WHERE BrdLiveType = %2 AND %3 = %4")
                                                .arg(strField, ulvshared::SqlQuote(strLSType), column,
                                                     ulvshared::SqlQuote(strCode)),
                                            jet::dbOpenSnapshot);
    long count = 0;
    QString value;
    // Reads past the first row because a code matching several breeds is treated as a failure, not
    // answered with the first match.
    for (; !rs->EOF_(); rs->MoveNext())
        if (++count == 1) value = vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    if (count == 1) return value;
    // A quiet caller gets a marker text in place of an error, the same for no match and for
    // several.
    if (blnQuiet)
        return strField.compare(QLatin1String("BrdCode"), Qt::CaseInsensitive) == 0 ? QStringLiteral("????")
                                                                                   : QStringLiteral("!Error");
    if (count == 0)
        vb::Raise(34412, QStringLiteral("GetBreedField"), QStringLiteral("No Record returned for Breed -  ") + strCode);
    vb::Raise(34413, QStringLiteral("GetBreedField"), QStringLiteral("Multiple Records returned for Breed - ") + strCode);
}

} // namespace Animal_Functions
