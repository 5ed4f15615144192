// Splitting running feed records at a date.
#include "app/records/FeedPeriods.h"

#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <vector>

namespace Database_Update_Orvex_Only {

// Cuts feed records in two by copying the Usage row to start the day after the split and
// shortening the original. The numbers are collected first, because the loop adds rows to the
// table being searched. Record types run from 0 to 6 in the holder field, and type 6 is left out.
// The function opens no transaction, so a caller that needs all records or none must provide one.
void SplitFeedRecordsAtDate(vb::Date dtmSplit, std::int32_t lngDSIDNo)
{
    jet::Database& db = *xavora::g_dbDataSet;
    const QString holder = xavora::g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID")
                                                                       : xavora::g->g_cnstFeedTypeHolder.ToString();
    const vb::Date d = vb::DateOnly(dtmSplit);
    const QString date = QStringLiteral("#") + xavora::pf->DateToUSstr(d) + QStringLiteral("#");
    // Types 0 and 4 qualify whatever their day count; the others need a last day after the split.
    // Ten days from 1 March end on 10 March, so a split on 9 March takes the record and one on 10
    // March does not.
    QString where = QStringLiteral("Usage.UseType = 'U' AND Usage.UseDSIDType = 'ZG' AND Usage.UseDate <= %1 AND "
                                   "(Usage.%2 IN (0, 4) OR (Usage.UseDate + Usage.UseDays - 1 > %1 AND Usage.%2 <> 6)) AND ")
                        .arg(date, holder) +
                    xavora::pf->FeedIndiWhereClause(QStringLiteral("0,1,2,3"), QStringLiteral("4,5"));
    if (lngDSIDNo != 0) where += QStringLiteral(" AND Usage.UseDSID = ") + QString::number(lngDSIDNo);
    std::vector<std::int32_t> ids;
    {
        jet::RecordsetPtr sel = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT Usage.UseID FROM Usage LEFT JOIN StockLocGroup ON Usage.UseAddInfo1 = "
                           "StockLocGroup.SLGNo WHERE ") +
                where,
            jet::dbOpenSnapshot);
        for (; !sel->EOF_(); sel->MoveNext()) ids.push_back(vb::NzLng(sel->Fields(0L).Value()));
        sel->Close();
    }
    for (const std::int32_t id : ids) {
        jet::RecordsetPtr r = db.OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = ") + QString::number(id),
                                               jet::dbOpenDynaset);
        if (r->EOF_()) {
            r->Close();
            continue;
        }
        const vb::Date start = vb::DateOnly(vb::CDate(r->Fields(QStringLiteral("UseDate")).Value()));
        const std::int32_t days = vb::NzLng(r->Fields(QStringLiteral("UseDays")).Value());
        const std::int32_t size = vb::NzLng(r->Fields(QStringLiteral("UseLSSize")).Value());
        const std::int32_t type = vb::NzLng(r->Fields(holder).Value());
        // Days up to and including the split: from 1 March to 10 March k is 10. Of 15 recorded
        // days, the new record then gets 5.
        const std::int32_t k = static_cast<std::int32_t>(d - start) + 1;
        const bool runsOn = start.serial + days - 1 > d.serial;

        // The new record: a copy of the old one from the day after the split.
        jet::RecordsetPtr n = db.OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = -1"), jet::dbOpenDynaset);
        // The copy is made before the old row changes, so the new record keeps the old type and
        // all other values. UseID is skipped because the new row needs its own.
        n->AddNew();
        for (long i = 0; i < r->Fields().Count(); ++i) {
            const QString name = r->Fields(i).Name();
            if (name.compare(QLatin1String("UseID"), Qt::CaseInsensitive) == 0) continue;
            n->Fields(name).SetValue(r->Fields(i).Value());
        }
        n->Fields(QStringLiteral("UseDate")).SetValue(d + 1);
        r->Edit();
        // For types 2 and 3 UseLSSize is divided as well: 30 with k at 10 becomes 10 and 20. The
        // other types get k as their day count even if fewer days were recorded.
        if (type == 2 || type == 3) {
            n->Fields(QStringLiteral("UseDays")).SetValue(runsOn ? days - k : 0);
            if (runsOn) r->Fields(QStringLiteral("UseDays")).SetValue(k);
            if (size > 0) {
                n->Fields(QStringLiteral("UseLSSize")).SetValue(size - k);
                r->Fields(QStringLiteral("UseLSSize")).SetValue(k);
            }
        } else {
            n->Fields(QStringLiteral("UseDays")).SetValue(runsOn ? days - k : 0);
            r->Fields(QStringLiteral("UseDays")).SetValue(k);
        }
        // Types 0 to 5 come in pairs, running and ended, and the old record takes the odd, ended
        // one.
        r->Fields(holder).SetValue(type <= 1 ? 1 : type <= 3 ? 3 : 5);
        r->Update();
        n->Update();
        // After AddNew and Update the cursor is not on the new row; the bookmark moves there so
        // its UseID can be read.
        n->SetBookmark(n->LastModified());
        const std::int32_t newId = vb::NzLng(n->Fields(QStringLiteral("UseID")).Value());
        n->Close();
        r->Close();
        if (type == 4 || type == 5) {
            Temp_Shared_Stuff::RecalcGroupFeedUsage(id, 0);
            Temp_Shared_Stuff::RecalcGroupFeedUsage(newId, 0);
        }
    }
}

} // namespace Database_Update_Orvex_Only
