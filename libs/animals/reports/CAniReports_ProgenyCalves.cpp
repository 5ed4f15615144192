// Progeny summary: the pass over the calves and their events, the weights at
// 100 to 500 days, and the walk over the dam's calvings after the last calf.
#include "libs/animals/reports/CAniReports_ProgenyRun.h"

#include <vector>

namespace ulvanimals::progeny {

namespace {

// Walks the progeny rows once, turning each run of rows with the same LSIDNo into one output row.
// mainLoop opens a row when LSIDNo changes and leaves it open while that calf's weighing and
// dead-weight rows update the fields of Run; finishCalfRow completes it when the next calf
// appears, or closingSteps does so for the last one. weightAtAge works between two weighings, so
// it depends on the previous weighing still being in Run. walkCalvings runs from closingSteps,
// after the last calf, and needs the event list still open.
const QString kSortDigits = QStringLiteral("000000000000");
const QString kShortDate = QStringLiteral("dd/mm/yy");

} // namespace

void Run::mainLoop()
{
    while (!prog->EOF_()) {
        const long lsid = vb::NzLng(col("LSIDNo"));
        const vb::Variant lactV = col("LactNo");
        const bool hasLact = !lactV.IsNull() && !lactV.IsEmpty();
        const long lact = hasLact ? vb::CLng(lactV) : 0;
        // The old calf is finished before anything is overwritten, because finishCalfRow reads its
        // weights, dates and foster flag from Run. On the first row curCalf is 0 and it returns at
        // once.
        if (lsid != curCalf) {
            finishCalfRow();
            // curLact still belongs to the previous calf here, so two calves with the same LactNo
            // stay in one lambing, and a different number closes it.
            if (hasLact && lact > -1 && lact != curLact) {
                stillBirthRow();
                lambingAverageRow();
            }
            out->AddNew();
            set("LSIDNo", lsid);
            set("CalfEarTag", vb::NzStr(col("LSEarTag")));
            const vb::Variant dob = col("LSDOB");
            const QString dobText = dob.IsNull() ? QString() : vb::Format(vb::Variant(vb::CDate(dob)), kShortDate);
            // Zero padding makes text order follow number order: 36526 becomes A000000036526.
            const QString dobSort = QStringLiteral("A") + vb::Format(col("LSDOBSort"), kSortDigits);
            if (!atFoot) {
                set("CalfDate", dobText);
                set("CalfDateSort", dobSort);
            } else {
                set("CalfEarTagSort", vb::NzStr(col("XLSEarTagSort")));
                set("AgeD", col("AgeInDays"));
                set("AgeM", col("AgeInMonths"));
                set("AgeSort", col("AgeInDays"));
                set("DoB", dobText);
                set("DoBSort", dobSort);
            }
            set("Sex", vb::NzStr(col("SexDesc")));
            const QString foster = vb::NzStr(col("Foster")).trimmed();
            set("FosterCol", foster.isEmpty() ? QString() : fosterStyle == 1 ? QStringLiteral("Y") : foster);
            set("PedNo", vb::NzStr(col("LSPedNo")));
            set("Sire", vb::NzStr(col("Sire")));

            curCalf = lsid;
            calvingDate = DayNo(dob);
            if (atFoot) {
                cowNo = vb::NzLng(col("CowLSID"));
                cowDob = DayNo(col("CowDOB"));
                cowTag = vb::NzStr(col("CowEarTag"));
                cowTagSort = vb::NzStr(col("CowEarTagSort"));
            }
            fosterOn = foster == QLatin1String("ON");
            if (sheep) {
                deathDate = col("DeadDate");
                lambComment = vb::NzStr(col("LambingComment"));
            }
            // A calf without weighings must start from zero here, or its row would show the
            // weights of the calf before it.
            firstWeighDate = prevWeighDate = 0;
            prevWeight = birthWeight = deadWeight = 0.0;
            deadGrade.clear();
            lastGrade.clear();
            curLact = 0;
            noWeighYet = true;
            weighed = false;
            band.fill(false);
        } else if (curLact > 0 && hasLact && lact != curLact) {
            stillBirthRow();
            lambingAverageRow();
        }
        if (hasLact && lact > -1) curLact = lact;

        const QString sub = vb::NzStr(col("UseSubType"));
        if (sub == QLatin1String("L")) {
            const long weighDate = DayNo(col("UseDate"));
            const double weight = vb::NzDbl(col("UseQtyPerDay"));
            // The first weighing serves as birth weight and as day 0 for ages. Cattle get no band
            // from it, as there is no earlier point to draw a line from; for sheep band[1] just
            // records that a weight exists.
            if (noWeighYet) {
                firstWeighDate = weighDate;
                birthWeight = weight;
                noWeighYet = false;
                weighed = true;
                if (sheep) band[1] = true;
            } else if (!sheep) {
                weightAtAge(weighDate, weight);
            } else {
                band[1] = true;
            }
            // Moved on only after weightAtAge, which needs the earlier weighing as its starting
            // point.
            prevWeighDate = weighDate;
            prevWeight = weight;
            lastGrade = vb::NzStr(col("UseBatchNo"));
        } else if (sub == QLatin1String("D")) {
            deadWeight = vb::NzDbl(col("UseQtyPerDay"));
            deadGrade = vb::NzStr(col("UseBatchNo"));
        }
        prog->MoveNext();
    }
}

// The straight line through the previous and this weighing, read at the age
// of the band this weighing falls in (ages counted from the first weighing).
void Run::weightAtAge(long weighDate, double weight)
{
    const long age = weighDate - firstWeighDate;
    const long bandDays = age < 80 ? 0 : age < 180 ? 100 : age < 280 ? 200 : age < 380 ? 300 : age < 480 ? 400 : 500;
    // Days from the previous weighing to the band's age. With 180 at age 150 and 240 at age 210,
    // the band is 200, lead is 50 and span 60, so Wt200 becomes 180 + 60 / 60 * 50 = 230.
    const long lead = bandDays - (prevWeighDate - firstWeighDate);
    // A previous weighing five days or less before the band's age, or past it, leaves the column
    // as it is.
    if (lead <= 5) return;
    long end = weighDate;
    if (weighDate > calvingDate + 730) end = calvingDate + 730;
    const long span = end - prevWeighDate;
    // Also stops a division by zero when two weighings share a day.
    if (span <= 0) return;
    const double value = prevWeight + (weight - prevWeight) / static_cast<double>(span) * static_cast<double>(lead);
    set(QStringLiteral("Wt") + QString::number(bandDays), vb::Format(vb::Variant(value), QStringLiteral("0")));
    // finishCalfRow reads the Wt column back into the averages only where this flag is set.
    band[static_cast<std::size_t>(bandDays / 100)] = true;
}

// The still-birth rows (and for sheep the lambing rows) of the dam's
// calvings from the last calf's on; dam mode only.
void Run::walkCalvings()
{
    if (atFoot) return;
    struct Birth {
        long still, date, useId;
    };
    std::vector<Birth> births;
    if (!(events->EOF_() && events->BOF_())) {
        events->MoveFirst();
        for (; !events->EOF_(); events->MoveNext())
            if (vb::NzStr(events->Fields(QStringLiteral("DSFixed")).Value()) == QLatin1String("B"))
                births.push_back({vb::NzLng(events->Fields(QStringLiteral("UseDSLoc")).Value()),
                                  DayNo(events->Fields(QStringLiteral("UseDate")).Value()),
                                  vb::NzLng(events->Fields(QStringLiteral("UseID")).Value())});
    }
    const long start = sheep ? curLact + 1 : (curLact == -1 ? 0 : curLact);
    for (long i = std::max(0L, start); i < static_cast<long>(births.size()); ++i) {
        const Birth& b = births[static_cast<std::size_t>(i)];
        // The row writers take no arguments, so each calving is loaded into the fields they read.
        stillCount = b.still;
        calvingDate = b.date;
        calvEventNo = b.useId;
        curLact = i;
        // A count of one lets lambingAverageRow write its row and divide by 1. The lambing totals
        // are already cleared, so its averages come out as empty text.
        litterCount = 1;
        stillBirthRow();
        if (sheep) lambingAverageRow();
    }
}

} // namespace ulvanimals::progeny
