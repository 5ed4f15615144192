#pragma once
// One milk recording of one animal: the yields of up to three milkings on a
// recording day and the laboratory's analysis; the columns of a MilkAn row.
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class CRecording : public vb::Object, public ulvanimals::HasIdentify {
public:
    std::int32_t RecordedDays = 0;   // days the recording stands for, set by the lactation yield
    vb::Date RecordingDate;
    std::int32_t CellCount = 0;
    std::int32_t LSIDNo = 0;         // never set by Init
    std::int32_t MAID = 0;           // record number in MilkAn once written, else 0
    float Fat = 0;
    float Lactose = 0;
    float Protein = 0;
    float Qty1 = 0;
    float Qty2 = 0;
    float Qty3 = 0;
    QString SampleID;

    // The day's yield, the three added in single precision; raises 6 when
    // the sum is beyond single precision.
    float TotQty() const;

    // Sets the recording; LSIDNo and RecordedDays keep their values.
    void Init(vb::Date dtmRecDate, float sngQty1 = 0, float sngQty2 = 0, float sngQty3 = 0,
              float sngFat = 0, float sngLactose = 0, float sngProtein = 0,
              std::int32_t lngCellCount = 0, const QString& strSampleID = {},
              std::int32_t lngMilkAnID = 0);
};
