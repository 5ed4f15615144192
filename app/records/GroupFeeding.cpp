// Group feed usages: recorded per feeding period, deleted, replaced and
// recounted by marker.
#include "app/records/GroupFeeding.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/records/Data_Handling.h"
#include "app/records/FeedPeriods.h"
#include "app/records/Stock_Valuation.h"
#include "platform/forms/Form.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>

namespace {

jet::Database& GroupFeedDb() { return *xavora::g_dbDataSet; }

// Name of the Usage column that holds the feed type, UseNAID when the setting is empty.
// DeleteGroupFeeds and LoadGroupFeedMarkersRS splice it into their SQL as a column name, so it
// must be a valid one.
QString GroupFeedHolder()
{
    return xavora::g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID")
                                                     : xavora::g->g_cnstFeedTypeHolder.ToString();
}

// Columns may differ in length, so a cell outside the lines reads as Empty instead of failing. The
// result is a reference into the caller's lines or to the shared empty value and must not outlive
// the lines.
const vb::Variant& GroupFeedCell(const Animal_Functions::FeedLines& lines, int col, int line)
{
    static const vb::Variant empty;
    if (col < 0 || col >= int(lines.size())) return empty;
    const auto& c = lines[std::size_t(col)];
    return line >= 0 && line < int(c.size()) ? c[std::size_t(line)] : empty;
}

// Index 0 of a column is unused, so the longest column less one gives the count: columns of 0, 4
// and 3 cells make 3 lines. Starting at 0 keeps an empty column from giving -1.
int GroupFeedLineCount(const Animal_Functions::FeedLines& lines)
{
    int n = 0;
    for (const auto& c : lines) n = std::max(n, int(c.size()) - 1);
    return n;
}

// The cattle stock types: those whose livestock kind is cattle ("B") or
// individually numbered.
QString CattleStockTypes()
{
    return QStringLiteral("SELECT STType FROM StockTypes LEFT JOIN LDTypes ON Left(StockTypes.STType, 1) = "
                          "LDTypes.LDSCode WHERE LDTypes.LDSType = 'L' AND (LDTypes.LDSCode = 'B' OR "
                          "StockTypes.STBNoFlag)");
}

// The set holds an item once however many lines or rows named it, so each is revalued a single
// time.
void RevalueFeedItems(const std::set<std::int32_t>& items)
{
    for (const std::int32_t item : items) {
        bool revalued = false;
        Stock_Valuation::SV_UpdateStockVal(revalued, item, QStringLiteral("Usage"));
    }
}

} // namespace

namespace Animal_Functions {

// Works in two passes, because an item's quantity must be summed over all its lines before the
// first row carrying it is written. Recounting, revaluing and raising the season counter follow
// once all the rows exist.
void AddGroupFeeds(const vb::Dictionary& dicGroups, const FeedLines& vntLines, bool blnLockHeld,
                   std::int32_t lngSeasonNo, bool blnSeasonMode, bool blnKeepType)
{
    const int lineCount = GroupFeedLineCount(vntLines);
    if (lineCount < 1) return;
    auto& g = *xavora::g;
    // A refused lock returns before the guard below exists, so a lock that was not obtained is not
    // released.
    if (!blnLockHeld && !xavora::pf->LockControl(QStringLiteral("Add Group Feeds"), g.g_strPCID)) return;
    // Frees the lock on every way out, including an exception from the record layer, but only when
    // it was taken here. Errors while unlocking are swallowed because an exception leaving a
    // destructor would end the program.
    struct Unlock {
        bool own;
        ~Unlock()
        {
            if (own) {
                try { xavora::pf->UnlockControl(); } catch (...) {}
            }
        }
    } unlock{!blnLockHeld};

    std::int32_t season = lngSeasonNo;
    // A season number given by the caller is used as it is and leaves the counter in Control
    // alone; only 0 in season mode draws a new one.
    const bool seasonFromControl = blnSeasonMode && season == 0;
    if (seasonFromControl) {
        if (!g.g_rsControl) vb::Raise(91, QStringLiteral("AddGroupFeeds"));
        g.g_rsControl->MoveFirst();
        season = vb::NzLng((*g.g_rsControl)(QStringLiteral("CFNextGroupUsageNo")));
    }

    // One array serves every row: the slots set here stay the same for all of them, and the second
    // pass overwrites the rest. The resize makes sure the slots up to 32 exist.
    Data_Handling::UsageArray usage = Data_Handling::NewUsageArray();
    usage.resize(std::max<std::size_t>(usage.size(), 38));
    usage[4] = 0;
    usage[3] = QString();
    usage[5] = QStringLiteral("U");
    usage[6] = QString();
    usage[11] = GroupFeedCell(vntLines, 6, 1);
    usage[14] = GroupFeedCell(vntLines, 8, 1);
    usage[32] = 2;
    if (blnSeasonMode || blnKeepType) usage[13] = GroupFeedCell(vntLines, 7, 1);
    if (blnSeasonMode) usage[25] = season;

    // First pass: each item's summed quantity and its feeding periods.
    std::map<std::int32_t, double> quantity;
    std::map<std::int32_t, DeadStockTest::FeedPeriods> periods;
    for (int line = 1; line <= lineCount; ++line) {
        const std::int32_t item = vb::NzLng(GroupFeedCell(vntLines, 1, line));
        const vb::Variant& q = GroupFeedCell(vntLines, 4, line);
        quantity[item] += vb::IsNumeric(q) && !q.IsEmpty() ? vb::NzDbl(q) : 0.0;
        // The dates of an item are taken from its first line; later lines of the same item add
        // only their quantity.
        if (periods.count(item)) continue;
        const vb::Date first = vb::DateOnly(vb::CDate(GroupFeedCell(vntLines, 3, line)));
        const std::int32_t days = vb::NzLng(GroupFeedCell(vntLines, 5, line));
        if (blnSeasonMode) {
            // Both ends are feeding days, hence the - 1: 10 days from 1 March end on 10 March.
            periods[item] = {{first, first + (days - 1)}};
        } else {
            std::optional<vb::Date> last;
            // The end date is handed over only for a line of type 5 or when the types are kept;
            // otherwise GetFeedPeriodEnd gets no last day.
            if (vb::NzLng(GroupFeedCell(vntLines, 7, line)) == 5 || blnKeepType) last = first + (days - 1);
            bool movedOff = false;
            periods[item] = DeadStockTest::GetFeedPeriodEnd(item, first, last, false, 0, movedOff);
        }
    }

    // Second pass: a row per group, line and period.
    std::vector<std::int32_t> newIds;
    std::set<std::int32_t> items;
    // Groups are the outer loop, so in season mode the quantity of an item lands on the first
    // group's row and the other groups' rows carry 0.
    for (const vb::Variant& group : dicGroups.Keys()) {
        for (int line = 1; line <= lineCount; ++line) {
            const std::int32_t item = vb::NzLng(GroupFeedCell(vntLines, 1, line));
            items.insert(item);
            const DeadStockTest::FeedPeriods& ps = periods[item];
            for (std::size_t j = 0; j < ps.size(); ++j) {
                usage[1] = GroupFeedCell(vntLines, 2, line);
                usage[2] = item;
                usage[21] = GroupFeedCell(vntLines, 9, line);
                usage[26] = vb::CLng(group);
                usage[7] = ps[j].dtmStart;
                usage[8] = ps[j].dtmStart;
                // Counts both ends: 1 to 10 March is 9 + 1 = 10 days. An end before the start
                // gives 0 rather than a negative number.
                const std::int32_t days =
                    std::max<std::int32_t>(0, static_cast<std::int32_t>(vb::DateOnly(ps[j].dtmEnd) - vb::DateOnly(ps[j].dtmStart)) + 1);
                usage[10] = days;
                if (blnSeasonMode) {
                    // 400 over 10 days is stored as 40 a day. Clearing the quantity afterwards
                    // keeps the next group's row from counting the same feed again; the test on
                    // days avoids dividing by zero.
                    usage[9] = days > 0 ? quantity[item] / days : 0.0;
                    quantity[item] = 0;
                    usage[29] = 0.0;
                } else {
                    usage[9] = 0.0;
                    usage[29] = quantity[item];
                    // A single period keeps the type of its line. With several, only the last is
                    // type 4: three periods become 5, 5, 4.
                    if (!blnKeepType)
                        usage[13] = ps.size() == 1 ? GroupFeedCell(vntLines, 7, line)
                                                   : vb::Variant(j + 1 == ps.size() ? 4 : 5);
                }
                std::int32_t id = 0;
                Data_Handling::CreateSimpleUsageRecord(usage, nullptr, false, false, true, &id);
                newIds.push_back(id);
            }
        }
    }

    // Runs after the last insert, since a season is recounted as a whole by its number (second
    // argument -1), while daily rows are recounted one by one by UseID (second argument 0).
    if (blnSeasonMode) Temp_Shared_Stuff::RecalcGroupFeedUsage(season, -1);
    else
        for (const std::int32_t id : newIds) Temp_Shared_Stuff::RecalcGroupFeedUsage(id, 0);
    RevalueFeedItems(items);
    // The counter moves on last and still under the lock, so an error in the steps before leaves
    // it at the number that was read.
    if (seasonFromControl) {
        g.g_rsControl->Edit();
        g.g_rsControl->Fields(QStringLiteral("CFNextGroupUsageNo")).SetValue(season + 1);
        g.g_rsControl->Update();
    }
}

// Reads the keys and items into memory and closes the snapshot before the first delete, so the
// list does not depend on rows that are going away. The items are needed afterwards for the
// revaluation.
void DeleteGroupFeeds(std::int32_t lngNumber, bool blnBySeason)
{
    const QString holder = GroupFeedHolder();
    const QString which = blnBySeason ? QStringLiteral("%1 = 6 AND UseSeasonNo = %2").arg(holder).arg(lngNumber)
                                      : QStringLiteral("%1 IN (4, 5) AND UseID = %2").arg(holder).arg(lngNumber);
    // No animal number and a blank animal type restrict this to rows recorded for a group; a row
    // of a single animal with the same number is not touched.
    jet::RecordsetPtr ids = GroupFeedDb().OpenRecordset(
        QStringLiteral("SELECT UseID, UseDSID FROM Usage WHERE UseType = 'U' AND UseLSID = 0 AND "
                       "(UseLSIDType = '' OR UseLSIDType IS NULL) AND ") +
            which + QStringLiteral(" ORDER BY UseSeasonNo, UseQtyPerDay DESC, UseID"),
        jet::dbOpenSnapshot);
    std::vector<std::int32_t> rows;
    std::set<std::int32_t> items;
    for (; !ids->EOF_(); ids->MoveNext()) {
        rows.push_back(vb::NzLng(ids->Fields(0L).Value()));
        items.insert(vb::NzLng(ids->Fields(1L).Value()));
    }
    ids->Close();
    for (const std::int32_t id : rows) {
        jet::RecordsetPtr rs = GroupFeedDb().OpenRecordset(
            QStringLiteral("SELECT * FROM Usage WHERE UseID = ") + QString::number(id), jet::dbOpenDynaset);
        // Each row is opened again by its key, and one that is no longer there is passed over.
        if (!rs->EOF_()) Data_Handling::DeleteSimpleUsageRecord(rs, true);
        rs->Close();
    }
    RevalueFeedItems(items);
}

void ReplaceGroupFeeds(std::int32_t lngNumber, const vb::Dictionary& dicGroups, const FeedLines& vntLines,
                       bool blnLockHeld, bool blnBySeason)
{
    DeleteGroupFeeds(lngNumber, blnBySeason);
    // Passing lngNumber on makes the new season rows keep the old season number without raising
    // the counter. Daily rows do not use it and get new UseIDs.
    AddGroupFeeds(dicGroups, vntLines, blnLockHeld, lngNumber, blnBySeason, true);
}

} // namespace Animal_Functions

namespace Feed_Handling {

// A recordset passed in is walked from where it stands, and the two dates are then ignored. After
// a full recount it is left open at its end.
void LoadGroupFeedMarkersRS(const QString& strFrom, const QString& strTo, jet::RecordsetPtr& rsMarkers,
                            bool blnOpenOnly, forms::Form* frmProgress, bool blnShowProgress)
{
    if (!rsMarkers) {
        const QString holder = GroupFeedHolder();
        QString where = QStringLiteral("Usage.UseType = 'U' AND (Usage.UseLSIDType = '' OR Usage.UseLSIDType IS NULL) "
                                       "AND Usage.UseLSID = 0 AND Usage.UseDSIDType = 'ZG' AND Usage.%1 IN (4, 5, 6) "
                                       "AND StockLocGroup.SLGType IN (")
                            .arg(holder) +
                        CattleStockTypes() + QStringLiteral(")");
        const vb::Variant from(strFrom.trimmed()), to(strTo.trimmed());
        const bool hasFrom = !strFrom.trimmed().isEmpty() && vb::IsDate(from);
        const bool hasTo = !strTo.trimmed().isEmpty() && vb::IsDate(to);
        // The last feeding day, counting the first: 3 days from 5 March end on 7 March.
        const QString last = QStringLiteral("(Usage.UseDate + Usage.UseDays - 1)");
        if (hasFrom) {
            // Jet reads a date between # signs as month/day/year whatever the computer's settings,
            // hence the US text.
            const QString f = QStringLiteral("#") + xavora::pf->DateToUSstr(vb::CDate(from)) + QStringLiteral("#");
            QString t;
            if (hasTo) t = QStringLiteral("#") + xavora::pf->DateToUSstr(vb::CDate(to)) + QStringLiteral("#");
            // Tests one day against the window, without an upper limit when there is no end date.
            // It is applied to a usage's first and last day, and either one inside is enough.
            auto inWindow = [&](const QString& day) {
                return hasTo ? QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(day, f, t)
                             : QStringLiteral("%1 >= %2").arg(day, f);
            };
            where += QStringLiteral(" AND (") + inWindow(QStringLiteral("Usage.UseDate")) + QStringLiteral(" OR ") +
                     inWindow(last) + QStringLiteral(")");
        } else if (hasTo) {
            where += QStringLiteral(" AND Usage.UseDate <= #") + xavora::pf->DateToUSstr(vb::CDate(to)) +
                     QStringLiteral("#");
        }
        // DISTINCT folds the rows of a season into one marker: eight rows of season 12 give a
        // single DR12, while the daily row 345 gives DA345.
        rsMarkers = GroupFeedDb().OpenRecordset(
            QStringLiteral("SELECT DISTINCT IIf(Usage.%1 = 6, 'DR' & Usage.UseSeasonNo, 'DA' & Usage.UseID) AS "
                           "GroupUsageMarker FROM Usage LEFT JOIN StockLocGroup ON StockLocGroup.SLGNo = "
                           "Usage.UseAddInfo1 WHERE ")
                    .arg(holder) +
                where,
            jet::dbOpenSnapshot);
        // Going to the end and back makes the record count complete, as in DAO. An empty recordset
        // has no last row to move to.
        if (!rsMarkers->EOF_()) {
            rsMarkers->MoveLast();
            rsMarkers->MoveFirst();
        }
    }
    if (blnOpenOnly) return;
    for (; !rsMarkers->EOF_(); rsMarkers->MoveNext()) {
        const QString marker = vb::NzStr(rsMarkers->Fields(QStringLiteral("GroupUsageMarker")).Value());
        // The number follows the two letters: DR12 recounts season 12 with -1, DA345 recounts row
        // 345 with 0.
        const std::int32_t number = marker.mid(2).toInt();
        Temp_Shared_Stuff::RecalcGroupFeedUsage(number, marker.startsWith(QLatin1String("DR")) ? -1 : 0);
        if (blnShowProgress && frmProgress) {
            // The progress window's bar and labels, by their names.
            auto* bar = frmProgress->Find<forms::ProgressBar>(QStringLiteral("prgInvoices"));
            auto* action = frmProgress->Find<forms::Label>(QStringLiteral("lblAction"));
            auto* overall = frmProgress->Find<forms::Label>(QStringLiteral("lblOverall"));
            // The bar stops at its maximum even when there are more markers than it was set up
            // for.
            if (bar) bar->Value(std::min(bar->Max(), bar->Value() + 1));
            if (action) action->Caption(QStringLiteral("Checking Group Usage....."));
            if (bar && overall) {
                // A maximum of 0 counts as 1 to avoid dividing by zero. Adding 0.5 before cutting
                // off rounds the percentage: 2 of 3 shows 67.
                const double max = bar->Max() > 0 ? bar->Max() : 1;
                overall->Caption(QStringLiteral("Overall Progress (") +
                                 QString::number(static_cast<long>(bar->Value() / max * 100 + 0.5)) +
                                 QStringLiteral("%)"));
            }
            frmProgress->Refresh();
            // Lets the window repaint during the loop. User input is handled here too, so other
            // code may run between two markers.
            QCoreApplication::processEvents();
        }
    }
}

} // namespace Feed_Handling
