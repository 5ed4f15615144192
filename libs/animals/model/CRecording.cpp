/*
 * Fills a milk recording from its arguments and adds up its yields on demand, so the total follows
 * later changes to the three quantities.
 */
#include "libs/animals/model/CRecording.h"

#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <cmath>

float CRecording::TotQty() const
{
    const float total = Qty1 + Qty2 + Qty3;
    // An overflowing float sum becomes infinity without any error of its own, so it is tested
    // here; a yield that is not a number raises 6 too.
    if (!std::isfinite(total)) throw vb::Error(6, QStringLiteral("TotQty"));
    return total;
}

void CRecording::Init(vb::Date dtmRecDate, float sngQty1, float sngQty2, float sngQty3, float sngFat,
                      float sngLactose, float sngProtein, std::int32_t lngCellCount,
                      const QString& strSampleID, std::int32_t lngMilkAnID)
{
    RecordingDate = dtmRecDate;
    Qty1 = sngQty1;
    Qty2 = sngQty2;
    Qty3 = sngQty3;
    Fat = sngFat;
    Lactose = sngLactose;
    Protein = sngProtein;
    CellCount = lngCellCount;
    SampleID = strSampleID;
    MAID = lngMilkAnID;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CRecording, CRecording)
