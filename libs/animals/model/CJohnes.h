#pragma once
// One Johne's test result of one animal, with the caller's bookmark of the
// row of the results file it came from.
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <cstdint>

class CJohnes : public vb::Object, public ulvanimals::HasIdentify {
public:
    vb::Date TestDate;
    std::int16_t Result = 0;          // 2 positive, 1 doubtful, 0 other
    std::int32_t LSIDNo = 0;          // never set by Init
    std::int32_t JAID = 0;            // record number in JohnesAn once written, else 0
    float Value = 0;
    float Threshold = 0;
    vb::Variant ResultsRSBookmark;    // kept as given, never set by Init

    // Sets TestDate, Value, Threshold, Result and JAID.
    void Init(vb::Date dtmTestDate, float sngValue = 0, std::int16_t intResult = 0,
              float sngThreshold = 0, std::int32_t lngJohnesAnID = 0);
};
