/*
 * Fills a test result in one call; a second Init with only a date puts the other four values back
 * to 0.
 */
#include "libs/animals/model/CJohnes.h"

#include "platform/loader/Loader.h"

void CJohnes::Init(vb::Date dtmTestDate, float sngValue, std::int16_t intResult, float sngThreshold,
                   std::int32_t lngJohnesAnID)
{
    TestDate = dtmTestDate;
    Value = sngValue;
    Threshold = sngThreshold;
    Result = intResult;
    JAID = lngJohnesAnID;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CJohnes, CJohnes)
