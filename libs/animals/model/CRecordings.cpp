/*
 * Files milk recordings under the day number of their date. Create and AddAnalysis derive the key
 * in the same way, so an analysis meets the yields of its day whichever arrives first as long as
 * the yields do not replace it; Add uses the caller's key unchecked.
 */
#include "libs/animals/model/CRecordings.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CRecording>
CRecordings::Create(vb::Date dtmRecDate, float sngQty1, float sngQty2, float sngQty3, float sngFat,
                    float sngLactose, float sngProtein, std::int32_t lngCellCount,
                    const QString& strSampleID, std::int32_t lngMilkAnID, bool blnOverwriteExisting)
{
    auto recording = std::make_shared<CRecording>();
    recording->Init(dtmRecDate, sngQty1, sngQty2, sngQty3, sngFat, sngLactose, sngProtein,
                    lngCellCount, strSampleID, lngMilkAnID);
    const QString key = ulvanimals::DayNumber(dtmRecDate);
    if (!blnOverwriteExisting) {
        bool made = false;
        FindOrAppend(key, [&] { return recording; }, made);
        // The caller gets the new object whether or not the day was free, so changes to one that
        // was not stored do not reach the collection.
        return recording;
    }
    Store(recording, key);
    return recording;
}

void CRecordings::Add(const std::shared_ptr<CRecording>& newItem, const QString& key,
                      const vb::Variant& Before, const vb::Variant& After)
{
    Store(newItem, key, Before, After);
}

void CRecordings::AddAnalysis(vb::Date dtmRecDate, float sngFat, float sngLactose, float sngProtein,
                              std::int32_t lngCellCount, const QString& strSampleID)
{
    const QString key = ulvanimals::DayNumber(dtmRecDate);
    // The stored object is changed in place: its yields, date and MAID stay, and whoever else
    // holds it sees the new analysis.
    if (const auto stored = Item(key)) {
        stored->Fat = sngFat;
        stored->Lactose = sngLactose;
        stored->Protein = sngProtein;
        stored->CellCount = lngCellCount;
        stored->SampleID = strSampleID;
        return;
    }
    auto recording = std::make_shared<CRecording>();
    // The yields are 0 and so is MAID, as this recording has no record number yet.
    recording->Init(dtmRecDate, 0, 0, 0, sngFat, sngLactose, sngProtein, lngCellCount, strSampleID, 0);
    Store(recording, key);
}

XAVORA_REGISTER_CLASS(UlvAnimals, CRecordings, CRecordings)
