// Feed records of animals: cutting an animal's feed at a date and bringing
// running feed records up to a date.
#include "app/animals/rules/FeedRecords.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/startup/VarSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <vector>

namespace Temp_Shared_Stuff {

namespace {

// Dereferences the global data set, so it must exist before any call; ExtendOpenFeedRecords tests
// for that itself.
jet::Database& Db() { return *xavora::g_dbDataSet; }
// Drops the time of day, so that comparisons and differences work in whole days.
double DayOf(vb::Date d) { return vb::DateOnly(d).serial; }

// The usage field holding the feed type; only a plain field name is used.
QString FeedTypeField()
{
    // The name is pasted into SQL text as an identifier, so it is checked here before any
    // statement is built.
    const QString holder = xavora::g->g_cnstFeedTypeHolder.ToString();
    ulvshared::RequireSafeFieldName(holder, QStringLiteral("FeedRecords"));
    return holder;
}

// What EndFeedRecordsAtDate needs of a Usage row once its recordset is closed. lastDay counts the
// start day as fed: a start on day 100 with 5 days ends on 104, and with 0 days on 99, before it
// began.
struct FeedRow {
    std::int32_t id = 0;
    vb::Date start;
    std::int32_t days = 0;
    std::int32_t type = 0;
    double lastDay() const { return DayOf(start) + days - 1; }
};

} // namespace

// Works in two passes: the matching rows are read into a list and the snapshot is closed, then
// each is loaded again by its UseID and deleted or amended through the record layer.
void EndFeedRecordsAtDate(std::int32_t lngLSIDNo, vb::Date dteDate, bool blnStartedByDate, const vb::Dictionary*)
{
    const QString holder = FeedTypeField();
    const double day = DayOf(dteDate);
    std::vector<FeedRow> rows;
    {
        jet::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT UseID, UseDate, UseDays, %1 AS FeedType FROM Usage WHERE UseType = 'U' AND "
                           "UseDSIDType = 'ZG' AND UseLSID = %2 ORDER BY UseDate, UseID")
                .arg(holder)
                .arg(lngLSIDNo),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            FeedRow r;
            r.id = vb::NzLng((*rs)(QStringLiteral("UseID")));
            r.start = vb::CDate((*rs)(QStringLiteral("UseDate")));
            r.days = vb::NzLng((*rs)(QStringLiteral("UseDays")));
            r.type = vb::NzLng((*rs)(QStringLiteral("FeedType")));
            // A last day equal to the date still counts as overlapping: for day 110, a row from
            // 100 with 11 days is taken and one with 10 days is not. Type 0 is taken whatever its
            // day count, as it is still running.
            const bool take = blnStartedByDate
                                  ? DayOf(r.start) <= day && (r.type == 0 || (r.type == 1 && r.lastDay() >= day))
                                  : r.type == 0 || r.lastDay() >= day;
            if (take) rows.push_back(r);
        }
        rs->Close();
    }
    const std::int32_t typeIndex = VarSet::GetFeedTypeFieldIndex();
    for (const FeedRow& r : rows) {
        jet::RecordsetPtr rs;
        if (!Data_Handling::LoadUsageRecord(rs, r.id)) continue;
        // Such a row would be left with no fed day at all, so it goes entirely.
        if (DayOf(r.start) >= day) {
            Data_Handling::DeleteSimpleUsageRecord(rs);
            continue;
        }
        // Fed up to the day before the date.
        Data_Handling::UsageArray usage;
        xavora::pf->LoadUsageRecordToArray(rs, usage);
        // Element 0 is unused, hence the extra one. The array must have its full size before the
        // writes by index below.
        if (usage.size() < static_cast<std::size_t>(Data_Handling::kUsageElements + 1))
            usage.resize(Data_Handling::kUsageElements + 1);
        if (rs->Fields().Contains(QStringLiteral("UseLink"))) usage[38] = (*rs)(QStringLiteral("UseLink"));
        // Only a running row changes type; other types keep theirs. An index of 0 or less means
        // there is no element to set.
        if (typeIndex > 0 && vb::NzLng(usage[static_cast<std::size_t>(typeIndex)]) == 0)
            usage[static_cast<std::size_t>(typeIndex)] = 1;
        // A start on day 100 cut at day 110 gives 10 days, 100 to 109.
        usage[10] = static_cast<std::int32_t>(day - DayOf(r.start));
        Data_Handling::AmendSimpleUsageRecord(usage, rs);
    }
}

void FeedTerminate(std::int32_t lngLSIDNo, vb::Date dteEnd, bool blnIP, bool blnOldDrop, bool blnStartedByDate)
{
    // Refused before any SQL is built, so the choice of kinds below can take "not blnIP" to mean
    // old drop.
    if (!blnIP && !blnOldDrop) vb::Raise(88933, QStringLiteral("FeedTerminate"), QStringLiteral("No Feed Types specified"));
    const QString holder = FeedTypeField();
    // The update relies on this list holding nothing but 0 and 2: it turns 0 into 1 and whatever
    // else it meets into 3. Type 0 keeps its day count in UseDays, type 2 in UseLSSize. A row from
    // the 1st ended on the 10th gets 9 days; one starting on the end date stays with 0, where
    // EndFeedRecordsAtDate would delete it.
    const QString kinds = blnIP && blnOldDrop ? QStringLiteral("0, 2") : blnIP ? QStringLiteral("0") : QStringLiteral("2");
    const QString end = ulvshared::SqlDate(dteEnd);
    // Rows starting after the end date would get a negative number of days:
    // they are left alone.
    QString sql = QStringLiteral("UPDATE Usage SET UseDays = IIf(%1 = 0, DateDiff('d', UseDate, %2), UseDays), "
                                 "UseLSSize = IIf(%1 = 2, DateDiff('d', UseDate, %2), UseLSSize), "
                                 "%1 = IIf(%1 = 0, 1, 3) WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND UseLSID = %3 "
                                 "AND %1 IN (%4) AND UseDate <= %2")
                      .arg(holder, end)
                      .arg(lngLSIDNo)
                      .arg(kinds);
    Q_UNUSED(blnStartedByDate);
    Db().Execute(sql, jet::dbFailOnError);
}

void ExtendOpenFeedRecords(vb::Date dteA, vb::Date dteB, bool blnRecount)
{
    if (!xavora::g_dbDataSet || !xavora::g_dbDataSet->IsOpen()) return;
    const QString holder = FeedTypeField();
    const vb::Date d = vb::DateOnly(dteA < dteB ? dteA : dteB);
    const QString where =
        QStringLiteral("Usage.UseType = 'U' AND Usage.UseDSIDType = 'ZG' AND Usage.UseDate > %1 AND Usage.%2 IN (0, 4) "
                       "AND ")
            .arg(ulvshared::SqlDate(xavora::g->g_dtmLastYE), holder)
        + xavora::pf->FeedIndiWhereClause(QStringLiteral("0"), QStringLiteral("4"));
    const QString from = QStringLiteral("Usage LEFT JOIN StockLocGroup ON Usage.UseAddInfo1 = StockLocGroup.SLGNo");

    // DISTINCT matters because the join can return a Usage row more than once, and a type-4 row
    // would then be recounted repeatedly.
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;   // UseID, feed type
    jet::RecordsetPtr rs = Db().OpenRecordset(
        QStringLiteral("SELECT DISTINCT Usage.UseID, Usage.%1 AS FeedType FROM ").arg(holder) + from
            + QStringLiteral(" WHERE ") + where,
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        rows.emplace_back(vb::NzLng((*rs)(QStringLiteral("UseID"))), vb::NzLng((*rs)(QStringLiteral("FeedType"))));
    rs->Close();
    // The date itself counts as fed here, unlike when a feed is ended: a start on the 1st brought
    // up to the 10th gives 10 days. A row starting after the date is set to 0 instead of a
    // negative count.
    for (const auto& [id, type] : rows)
        Db().Execute(QStringLiteral("UPDATE Usage SET UseDays = IIf(UseDate > %1, 0, DateDiff('d', UseDate, %1) + 1) "
                                    "WHERE UseID = %2")
                         .arg(ulvshared::SqlDate(d))
                         .arg(id),
                     jet::dbFailOnError);
    if (!blnRecount) return;
    // Runs once all day counts are written, and before the feed items are revalued from their
    // usage.
    for (const auto& [id, type] : rows)
        if (type == 4) RecalcGroupFeedUsage(id, 0);
    jet::RecordsetPtr items =
        Db().OpenRecordset(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSIDType = 'ZG' AND DSStkFlag = True"),
                           jet::dbOpenSnapshot);
    std::vector<std::int32_t> ids;
    for (; !items->EOF_(); items->MoveNext()) ids.push_back(vb::NzLng((*items)(QStringLiteral("DSIDNo"))));
    items->Close();
    for (std::int32_t id : ids) {
        bool done = false;
        Stock_Valuation::SV_UpdateStockVal(done, id, QStringLiteral("Usage"));
    }
}

} // namespace Temp_Shared_Stuff
