// The feed one cow ate over a lactation window, split into A and B feed.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

namespace {

// Reads the feed uses booked to one cow, or to a list of cows in a single query, and adds up what
// falls inside a lactation window. Both readers share this column list and put the raw field
// values into FeedUse records through milkFeedUse. The SQL tests no date, so the window is applied
// in the overload that takes the records. That overload also converts the values and raises an
// error on a missing number.
const char* const kMilkFeedColumns =
    "SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDays, Usage.UseNAID, Usage.UseQtyPerDay, "
    "Deadstock.DSCost FROM Usage LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) WHERE ";

CAniHandling::FeedUse milkFeedUse(jet::Recordset& rs)
{
    return {rs(QStringLiteral("UseDate")), rs(QStringLiteral("UseDays")), rs(QStringLiteral("UseNAID")),
            rs(QStringLiteral("UseQtyPerDay")), rs(QStringLiteral("DSCost"))};
}

} // namespace

void CAniHandling::GetCowLactationFeedDetails(std::int32_t lngLSIDNoIn, vb::Date dtmLactStartIn, vb::Date dtmLactEndIn,
                                              std::int32_t& lngKgOut, std::int32_t& lngValueOut, float& sngAKgOut,
                                              float& sngBKgOut)
{
    jet::Database& db = milk::database("GetCowLactationFeedDetails");
    auto rs = db.CreateQueryDef(QString(), QString::fromLatin1(kMilkFeedColumns) + QStringLiteral("(Usage.UseLSID = ") +
                                               QString::number(lngLSIDNoIn) +
                                               QStringLiteral(") AND (Usage.UseDSIDType = 'ZG')"))
                  ->OpenRecordset(jet::dbOpenSnapshot);
    std::vector<FeedUse> uses;
    for (; !rs->EOF_(); rs->MoveNext()) uses.push_back(milkFeedUse(*rs));
    rs->Close();
    GetCowLactationFeedDetails(uses, dtmLactStartIn, dtmLactEndIn, lngKgOut, lngValueOut, sngAKgOut, sngBKgOut);
}

CAniHandling::HerdFeedUses CAniHandling::ReadHerdFeedUses(const std::vector<std::int32_t>& animals)
{
    jet::Database& db = milk::database("GetCowLactationFeedDetails");
    HerdFeedUses out;
    // Without this return the query would hold an empty IN (), which Jet rejects.
    if (animals.empty()) return out;
    auto rs = db.OpenRecordset(QString::fromLatin1(kMilkFeedColumns) + QStringLiteral("(Usage.UseLSID IN (") +
                                   milk::NumberList(animals) +
                                   QStringLiteral(")) AND (Usage.UseDSIDType = 'ZG') ORDER BY Usage.UseLSID, Usage.UseID"),
                               jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out[vb::NzLng((*rs)(QStringLiteral("UseLSID")))].push_back(milkFeedUse(*rs));
    rs->Close();
    return out;
}

void CAniHandling::GetCowLactationFeedDetails(const std::vector<FeedUse>& uses, vb::Date dtmLactStartIn,
                                              vb::Date dtmLactEndIn, std::int32_t& lngKgOut,
                                              std::int32_t& lngValueOut, float& sngAKgOut, float& sngBKgOut)
{
    // A field without a value stops the sum, as a type mismatch would.
    auto number = [](const vb::Variant& v) {
        if (v.IsNull() || v.IsEmpty()) vb::Raise(94, QStringLiteral("GetCowLactationFeedDetails"), QStringLiteral("Invalid use of Null"));
        return vb::CDbl(v);
    };
    double aKg = 0, bKg = 0, value = 0;
    // Feed is counted from one day before the lactation starts.
    const vb::Date dayBeforeStart = dtmLactStartIn - 1.0;
    for (const FeedUse& use : uses) {
        vb::Date from = vb::CDate(use.date);
        vb::Date to = from + (number(use.days) - 1.0);
        if (from < dayBeforeStart) from = dayBeforeStart;
        if (to > dtmLactEndIn) to = dtmLactEndIn;
        // Leaves before quantity and cost are read, so a Null in those fields raises an error only
        // when the use touches the window.
        if (to < from) continue;
        // Both end days count. A use from day 5 for 8 days ends on day 12; with a lactation from
        // day 10 to 20 it is cut to days 9 to 12, so 2.5 kg a day gives 4 * 2.5 = 10 kg.
        const double kg = (to - from + 1.0) * number(use.qtyPerDay);
        value += kg * number(use.cost);
        // A missing feed type counts as B feed, as does one above 1.
        if (!use.feedType.IsNull() && !use.feedType.IsEmpty() && vb::CDbl(use.feedType) <= 1) aKg += kg;
        else bKg += kg;
    }
    lngKgOut = milk::RoundLong(aKg + bKg);
    lngValueOut = milk::RoundLong(value);
    sngAKgOut = static_cast<float>(aKg);
    sngBKgOut = static_cast<float>(bKg);
}
