// The feed one cow ate over a lactation window, split into A and B feed.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"

#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

void CAniHandling::GetCowLactationFeedDetails(std::int32_t lngLSIDNoIn, vb::Date dtmLactStartIn, vb::Date dtmLactEndIn,
                                              std::int32_t& lngKgOut, std::int32_t& lngValueOut, float& sngAKgOut,
                                              float& sngBKgOut)
{
    jet::Database& db = milk::database("GetCowLactationFeedDetails");
    auto rs = db.CreateQueryDef(QString(),
                                QStringLiteral("SELECT Usage.UseDate, Usage.UseDays, Usage.UseNAID, Usage.UseQtyPerDay, "
                                               "Deadstock.DSCost FROM Usage LEFT JOIN Deadstock ON "
                                               "(Usage.UseDSID = Deadstock.DSIDNo) WHERE (Usage.UseLSID = ") +
                                    QString::number(lngLSIDNoIn) + QStringLiteral(") AND (Usage.UseDSIDType = 'ZG')"))
                  ->OpenRecordset(jet::dbOpenSnapshot);
    // A field without a value stops the sum, as a type mismatch would.
    auto number = [](const vb::Variant& v) {
        if (v.IsNull() || v.IsEmpty()) vb::Raise(94, QStringLiteral("GetCowLactationFeedDetails"), QStringLiteral("Invalid use of Null"));
        return vb::CDbl(v);
    };
    double aKg = 0, bKg = 0, value = 0;
    const vb::Date dayBeforeStart = dtmLactStartIn - 1.0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        vb::Date from = vb::CDate((*rs)(QStringLiteral("UseDate")));
        vb::Date to = from + (number((*rs)(QStringLiteral("UseDays"))) - 1.0);
        if (from < dayBeforeStart) from = dayBeforeStart;
        if (to > dtmLactEndIn) to = dtmLactEndIn;
        if (to < from) continue;
        const double kg = (to - from + 1.0) * number((*rs)(QStringLiteral("UseQtyPerDay")));
        value += kg * number((*rs)(QStringLiteral("DSCost")));
        const vb::Variant feedType = (*rs)(QStringLiteral("UseNAID"));
        if (!feedType.IsNull() && !feedType.IsEmpty() && vb::CDbl(feedType) <= 1) aKg += kg;
        else bKg += kg;
    }
    rs->Close();
    lngKgOut = milk::RoundLong(aKg + bKg);
    lngValueOut = milk::RoundLong(value);
    sngAKgOut = static_cast<float>(aKg);
    sngBKgOut = static_cast<float>(bKg);
}
