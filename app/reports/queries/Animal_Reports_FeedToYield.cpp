// A milking cow's concentrate allowance by one of the data set's feed-to-yield
// tables: a flat rate by stage of lactation, or each band of her yield fed at
// its own rate.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/animals/rules/CalvingOperations.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace Animal_Reports {

namespace {

// The top of the previous band used in the calculation under way.
float g_sngPreviousTop = 0;

// A null column reads as zero, so a blank limit, top, rate or adjustment in the table needs no
// test of its own.
double field(jet::Recordset& rs, const QString& name) { return vb::NzDbl(rs(name)); }

bool flag(jet::Recordset& rs, const char* name)
{
    const vb::Variant v = rs(QString::fromLatin1(name));
    return !v.IsNull() && !v.IsEmpty() && vb::CBool(v);
}

} // namespace

// Feeds the slice of yield between the previous band's top and this one. The previous top is
// carried from call to call, so bands must come in rising order after a call with three zeros.
// With a yield of 25, tops of 10, 20 and 999999 and rates of 0.1, 0.2 and 0.3 give 1, 2 and 1.5,
// in all 4.5.
float FeedForYieldBand(float sngYield, float sngTop, float sngRate)
{
    if (sngYield == 0 && sngTop == 0 && sngRate == 0) {
        g_sngPreviousTop = 0;
        return 0;
    }
    float feed = 0;
    if (sngYield > g_sngPreviousTop) feed = sngRate * (std::min(sngYield, sngTop) - g_sngPreviousTop);
    // The top moves up even when the yield ends below it. A yield of 8 against a top of 10 is fed
    // in full here, and the next band then finds 8 below 10 and adds nothing.
    g_sngPreviousTop = sngTop;
    return feed;
}

float CowFeedToYieldCalc1(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t lngYieldAllowance,
                          jet::Recordset& rsTable)
{
    jet::Database& db = *xavora::g->DBDll;
    const double date = std::floor(dtmDate.serial);

    // The last calving before the date (the birth date when she has no usage at all).
    jet::RecordsetPtr calvings = db.OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, IIf(IsNull(Usage.UseDate), Livestock.LSDOB, Usage.UseDate) AS "
                       "LastCalvedDate FROM (Livestock LEFT JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID) LEFT JOIN "
                       "Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE Livestock.LSIDNo = %1 AND "
                       "(IsNull(Usage.UseDate) OR Deadstock.DSFixed = 'B') ORDER BY Usage.UseDate DESC")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    if (calvings->EOF_())
        vb::Raise(8757, QStringLiteral("CowFeedToYieldCalc1"),
                  QStringLiteral("Cow ") + QString::number(lngLSIDNo) + QStringLiteral(" does not exist"));
    const double condition = Animal_Functions::GetLastConditionScore(lngLSIDNo);
    // The newest row before the date; with none before it the oldest row stands.
    double lastCalved = 0;
    // Rows come newest first, so the first one strictly before the date wins; a calving on the day
    // itself is passed over.
    for (; !calvings->EOF_(); calvings->MoveNext()) {
        lastCalved = std::floor(vb::NzDbl((*calvings)(QStringLiteral("LastCalvedDate"))));
        if (lastCalved < date) break;
    }

    jet::RecordsetPtr milk = db.OpenRecordset(
        QStringLiteral("SELECT MAQty1 + MAQty2 + MAQty3 AS MAQty FROM MilkAn WHERE MALSID = %1 AND MADate <= %2 "
                       "ORDER BY MADate DESC")
            .arg(lngLSIDNo)
            .arg(ulvshared::SqlDate(dtmDate)),
        jet::dbOpenSnapshot);
    const double yield = milk->EOF_() ? 0 : vb::NzDbl((*milk)(QStringLiteral("MAQty")));

    const double days = date - lastCalved;
    // Stage 6 stands when the days exceed all five limits. The limits are inclusive: with 30 and
    // 60 as the first two, day 60 is still stage 2.
    int stage = 6;
    for (int i = 1; i <= 5; ++i)
        if (days <= field(rsTable, QStringLiteral("FtYDays%1").arg(i))) {
            stage = i;
            break;
        }

    double allowance = 0;
    if (flag(rsTable, "FtYFlatYN")) {
        allowance = field(rsTable, QStringLiteral("FtYRate%1").arg(stage));
    } else {
        // A condition score of 3 is neutral; a thinner cow is fed as if she gave more. A yield of
        // 30, score 2.5, yield allowance 5 and stage adjustment 1 give 26.5.
        const double adjusted =
            yield + 3 - condition - lngYieldAllowance + field(rsTable, QStringLiteral("FtYYAdj%1").arg(stage));
        if (adjusted > 0) {
            // Without this reset the open top of 999999 left by the previous cow would make every
            // band feed nothing.
            FeedForYieldBand(0, 0, 0);
            for (int band = 1; band <= 5; ++band) {
                const double top = field(rsTable, QStringLiteral("FtYYield%1").arg(band));
                // A band without a top is skipped, since passing zero would pull the previous top
                // back down and feed the lower yield twice.
                if (top > 0)
                    allowance += FeedForYieldBand(float(adjusted), float(top),
                                                  float(field(rsTable, QStringLiteral("FtYRate%1").arg(band))));
            }
            allowance += FeedForYieldBand(float(adjusted), 999999.0f, float(field(rsTable, QStringLiteral("FtYRate6"))));
        }
    }
    // Formatting to text and reading it back is what rounds the allowance: 4.6 becomes 5 under the
    // whole number format.
    const QString format = flag(rsTable, "FtYWholeNo") ? QStringLiteral("#0") : xavora::g->strQtyFormat;
    return static_cast<float>(
        vb::CDbl(vb::Variant(vb::Format(vb::Variant(float(allowance)), format.isEmpty() ? QStringLiteral("#0.000") : format))));
}

void CowFeedToYieldCalc(jet::RecordsetPtr& rsAnimals, vb::Date dtmDate, std::int32_t lngYieldAllowance,
                        std::int32_t lngTable, std::shared_ptr<vb::Dictionary>& dicAllowances,
                        std::int32_t& lngCountOut)
{
    lngCountOut = 0;
    jet::RecordsetPtr table = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT * FROM FeedToYield WHERE FtYTableNo = %1").arg(lngTable), jet::dbOpenSnapshot);
    // The table is closed before the error is raised, because the close at the end is not reached
    // then.
    if (table->EOF_()) {
        table->Close();
        vb::Raise(8456, QStringLiteral("CowFeedToYieldCalc"),
                  QStringLiteral("FeedToYield table ") + QString::number(lngTable) + QStringLiteral(" does not existW"));
    }
    if (!dicAllowances) dicAllowances = std::make_shared<vb::Dictionary>();
    if (rsAnimals && !(rsAnimals->BOF_() && rsAnimals->EOF_())) {
        for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
            const std::int32_t lsid = vb::CLng((*rsAnimals)(QStringLiteral("XLSIDNo")));
            dicAllowances->SetItem(vb::Variant(lsid),
                                   vb::Variant(CowFeedToYieldCalc1(lsid, dtmDate, lngYieldAllowance, *table)));
        }
    }
    if (rsAnimals) {
        // A DAO recordset gives its full count only after its last record has been visited. The
        // caller gets the recordset back standing there.
        if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) rsAnimals->MoveLast();
        lngCountOut = rsAnimals->RecordCount();
    }
    table->Close();
}

} // namespace Animal_Reports
