/*
 * Builds Johne's results and files them by test day. Create works out the key from the date, while
 * Add trusts the key it is given, so its caller must use the same day number.
 */
#include "libs/animals/model/CJohnesTests.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CJohnes> CJohnesTests::Create(vb::Date dtmTestDate, float sngValue,
                                              std::int16_t intResult, float sngThreshold,
                                              std::int32_t lngJohnesAnID, bool blnOverwriteExisting)
{
    auto result = std::make_shared<CJohnes>();
    result->Init(dtmTestDate, sngValue, intResult, sngThreshold, lngJohnesAnID);
    const QString key = ulvanimals::DayNumber(dtmTestDate);
    // The key is looked up before storing, because Store would replace the day's earlier result.
    if (findKey(key) >= 0 && !blnOverwriteExisting) return result;
    Store(result, key);
    return result;
}

void CJohnesTests::Add(const std::shared_ptr<CJohnes>& newItem, const QString& key,
                       const vb::Variant& Before, const vb::Variant& After)
{
    Store(newItem, key, Before, After);
}

XAVORA_REGISTER_CLASS(UlvAnimals, CJohnesTests, CJohnesTests)
