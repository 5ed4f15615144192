// The feeding periods of a feed item, cut at year ends and stock takes, and
// for one animal at its arrival and departure.
#include "app/records/FeedPeriods.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"

namespace DeadStockTest {

namespace {

// Turns a feeding span into a list of periods without gaps. GetFeedPeriodEnd first narrows the
// span by the animal's movements, then walks the cut dates from LoadFeedPeriodEndsRS; a cut closes
// the running period and opens the next one the day after. OpenEnd bounds the cut dates and also
// closes a feeding that has no end of its own.
jet::Database& Db() { return *xavora::g_dbDataSet; }

// The later of today and the current year end.
vb::Date OpenEnd()
{
    const auto& g = *xavora::g;
    return vb::DateOnly(g.g_dtmToday > g.g_dtmThisYE ? g.g_dtmToday : g.g_dtmThisYE);
}

} // namespace

jet::RecordsetPtr LoadFeedPeriodEndsRS(std::int32_t lngDSIDNo, std::optional<vb::Date> dtmStart,
                                       std::optional<vb::Date> dtmEnd)
{
    auto window = [&](const QString& field) {
        QString w = QStringLiteral(" AND %1 < %2").arg(field, ulvshared::SqlDate(OpenEnd()));
        if (dtmStart) w += QStringLiteral(" AND %1 >= %2").arg(field, ulvshared::SqlDate(vb::DateOnly(*dtmStart)));
        if (dtmEnd) w += QStringLiteral(" AND %1 <= %2").arg(field, ulvshared::SqlDate(vb::DateOnly(*dtmEnd)));
        return w;
    };
    // UNION drops repeated dates, so a stock take on the year-end day cuts once and leaves no
    // empty period behind.
    const QString sql =
        QStringLiteral("SELECT YEDate AS PeriodEnd FROM YearEnds WHERE YEDate IS NOT NULL%1 UNION SELECT DISTINCT "
                       "STKDate AS PeriodEnd FROM StockTake WHERE STKDSID = %2%3 ORDER BY PeriodEnd ASC")
            .arg(window(QStringLiteral("YEDate")))
            .arg(lngDSIDNo)
            .arg(window(QStringLiteral("STKDate")));
    return Db().OpenRecordset(sql, jet::dbOpenSnapshot);
}

FeedPeriods GetFeedPeriodEnd(std::int32_t lngDSIDNo, vb::Date dtmStart, std::optional<vb::Date> dtmEnd,
                             bool blnFirstOnly, std::int32_t lngLSIDNo, bool& blnMovedOff)
{
    blnMovedOff = false;
    vb::Date start = vb::DateOnly(dtmStart);
    std::optional<vb::Date> end;
    if (dtmEnd) end = vb::DateOnly(*dtmEnd);
    if (lngLSIDNo != 0) {
        // Arrivals (purchase, birth) restart the feeding; departures (sale,
        // death) end it the day before.
        QString sql = QStringLiteral("SELECT MoveIDType, MoveDate FROM Movements WHERE MoveType = 'M' AND "
                                     "Left(MoveIDType, 1) IN ('P', 'B', 'Z', 'Y') AND MoveLSID = %1 AND MoveDate > %2")
                          .arg(lngLSIDNo)
                          .arg(ulvshared::SqlDate(start));
        // Movements on the start or end day itself do not count; both limits are exclusive.
        if (end) sql += QStringLiteral(" AND MoveDate < %1").arg(ulvshared::SqlDate(*end));
        sql += QStringLiteral(" ORDER BY MoveDate, MoveID");
        jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString kind = vb::NzStr((*rs)(QStringLiteral("MoveIDType"))).left(1).toUpper();
            const vb::Date day = vb::DateOnly(vb::CDate((*rs)(QStringLiteral("MoveDate"))));
            if (kind == QLatin1String("P") || kind == QLatin1String("B")) {
                start = day;
            } else {
                // Kinds Z and Y arrive here. A departure on 10 May makes 9 May the last day fed.
                end = day - 1;
                blnMovedOff = true;
            }
        }
        rs->Close();
    }

    // The default end date is a placeholder, filled in on each path before the list is returned.
    FeedPeriods periods{{start, vb::Date()}};
    bool closed = false;
    jet::RecordsetPtr ends = LoadFeedPeriodEndsRS(lngDSIDNo, start, end);
    for (; !ends->EOF_(); ends->MoveNext()) {
        const vb::Date periodEnd = vb::DateOnly(vb::CDate((*ends)(QStringLiteral("PeriodEnd"))));
        // A cut on or after the end makes no further period. From 1 January to 30 June with cuts
        // at 31 March and 30 June, the result is 1 January to 31 March and 1 April to 30 June.
        if (end && periodEnd >= *end) {
            periods.back().dtmEnd = *end;
            closed = true;
            break;
        }
        periods.back().dtmEnd = periodEnd;
        if (blnFirstOnly) {
            closed = true;
            break;
        }
        periods.push_back({periodEnd + 1, vb::Date()});
    }
    ends->Close();
    // Reached when the cuts ran out first. They all lie before OpenEnd, so an open period that
    // follows a cut has at least one day.
    if (!closed) periods.back().dtmEnd = end ? *end : OpenEnd();
    return periods;
}

} // namespace DeadStockTest
