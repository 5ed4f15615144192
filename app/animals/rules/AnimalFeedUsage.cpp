// An animal's own feed of one feed item over its feeding periods.
#include "app/animals/rules/AnimalFeedUsage.h"

#include "app/Globals.h"
#include "app/animals/rules/FeedRecords.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <algorithm>

namespace Animal_Functions {

namespace {

// Writes one animal's feed of one item to the Usage table, working through the feeding periods in
// order. What holds for all periods (animal, type, quantity) goes into the shared usage array
// first, and unless existing records are amended, the running ones are ended. Each period then
// puts its dates, day count and feed type into the same array, and its record is amended, deleted
// or created from it. The caller's array is therefore changed when the function returns.
constexpr std::size_t kFeedType = 13;   // UseNAID holds the feed type

} // namespace

void AddGroupFeedUsage(std::int32_t lngLSIDNo, const QString& strLSIDType, double dblQtyPerDay,
                       Data_Handling::UsageArray& vntUsage, const DeadStockTest::FeedPeriods& periods,
                       std::int32_t lngDSIDNo, bool blnAmendExisting, bool blnMovedOff)
{
    // Without periods neither the array nor a record is touched; periods.front() below needs at
    // least one.
    if (periods.empty()) return;
    // Elements are used by number up to kUsageElements, so the array needs one place more.
    const auto fit = [&] {
        if (vntUsage.size() < static_cast<std::size_t>(Data_Handling::kUsageElements + 1))
            vntUsage.resize(Data_Handling::kUsageElements + 1);
    };
    fit();
    vntUsage[3] = strLSIDType;
    vntUsage[4] = lngLSIDNo;
    vntUsage[9] = dblQtyPerDay;
    if (!blnAmendExisting) Temp_Shared_Stuff::EndFeedRecordsAtDate(lngLSIDNo, periods.front().dtmStart, false);

    const QString holder = xavora::g->g_cnstFeedTypeHolder.ToString();
    // The holder goes into the SQL as a column name, which cannot be quoted like a value, so it is
    // checked first.
    ulvshared::RequireSafeFieldName(holder, QStringLiteral("AddGroupFeedUsage"));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const DeadStockTest::FeedPeriod& p = periods[i];
        const vb::Date first = vb::DateOnly(p.dtmStart);
        // Three periods give the codes 1, 1, 0, or 1, 1, 1 for an animal moved off.
        const std::int32_t code = i + 1 == periods.size() && !blnMovedOff ? 0 : 1;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZG' AND UseDSID = %1 AND "
                           "UseLSID = %2 AND %3 IN (0, 1) AND UseDate = %4 ORDER BY UseID")
                .arg(lngDSIDNo)
                .arg(lngLSIDNo)
                .arg(holder, ulvshared::SqlDate(first)),
            jet::dbOpenDynaset);
        vntUsage[7] = first;
        vntUsage[8] = first;
        // Both end days count: the 1st to the 7th gives 7 days, and an end before the start gives
        // 0.
        vntUsage[10] = static_cast<std::int32_t>(std::max(0.0, vb::DateOnly(p.dtmEnd) - first + 1));
        vntUsage[kFeedType] = code;
        const bool exists = !rs->EOF_();
        if (exists && dblQtyPerDay != 0) {
            // The entry keeps its feed type.
            vntUsage[kFeedType] = vb::NzLng((*rs)(holder));
            // Loading puts the stored record into the array, so the size and the new quantity are
            // set again after it.
            if (blnAmendExisting) {
                xavora::pf->LoadUsageRecordToArray(rs, vntUsage);
                fit();
                vntUsage[9] = dblQtyPerDay;
            }
            Data_Handling::AmendSimpleUsageRecord(vntUsage, rs);
        } else if (exists) {
            Data_Handling::DeleteSimpleUsageRecord(rs);
        } else if (dblQtyPerDay > 0) {
            Data_Handling::CreateSimpleUsageRecord(vntUsage, nullptr, false, false, false, nullptr, false, nullptr,
                                                   false, true);
        }
        rs->Close();
    }
}

} // namespace Animal_Functions
