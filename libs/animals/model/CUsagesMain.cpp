#include "libs/animals/model/CUsagesMain.h"

#include "platform/loader/Loader.h"

CUsagesMain::CUsagesMain()
    : m_usages(std::make_shared<CUsages>())
{
    m_usages->SetUsageAddedListener(
        [this](vb::Date dtmUseDate, const QString& sKey, const QString& sDSIdentifier) {
            if (m_onAdded) m_onAdded(dtmUseDate, sKey, sDSIdentifier);
        });
}

CUsagesMain::~CUsagesMain()
{
    // The collection may outlive its holder in a caller's hands.
    m_usages->SetUsageAddedListener({});
}

XAVORA_REGISTER_CLASS(UlvAnimals, CUsagesMain, CUsagesMain)
