/*
 * Keeps usages under their day-and-item keys and announces each one to a single listener. Create
 * builds the key and stores a usage only if that key is free, while Add stores under the caller's
 * key and replaces. Both store first and announce second, so a listener can already find the key.
 */
#include "libs/animals/model/CUsages.h"

#include "platform/loader/Loader.h"

std::shared_ptr<CUsage> CUsages::Usage()
{
    // One shared object: a caller's changes to it show in later calls, and Clear leaves it alone.
    if (!m_usage) m_usage = std::make_shared<CUsage>();
    return m_usage;
}

std::shared_ptr<CUsage>
CUsages::Create(vb::Date dtmUseDate, std::int32_t lngUseDSID, const QString& strDSIdentifier,
                const QString& strUseSubType, std::int32_t lngUseID, const QString& strUseDSIDType,
                const QString& strUseDesc, double dblUseQty, std::int32_t lngUseAddInfo1,
                const QString& strUseBatchNo, std::int32_t lngUseQuarterBL,
                std::int32_t lngUseQuarterBR, std::int32_t lngUseQuarterFL,
                std::int32_t lngUseQuarterFR, std::int32_t lngUseDays, vb::Currency curUseValue,
                std::int32_t lngUseNAID, const QString& strUseNAIDDesc, std::int32_t lngUseDSLoc,
                const QString& strImplantSire, float sngUseLSSize, const QString& strImplantDam)
{
    const QString key = CUsage::UsageKey(dtmUseDate, lngUseDSID, strDSIdentifier);
    bool made = false;
    std::shared_ptr<CUsage> result = FindOrAppend(
        key,
        [&] {
            // Runs only for a new key. It must not touch this collection: past 16 items,
            // FindOrAppend holds a reference into its hash meanwhile.
            auto usage = std::make_shared<CUsage>();
            usage->Init(dtmUseDate, lngUseDSID, strDSIdentifier, strUseSubType, lngUseID, strUseDSIDType,
                        strUseDesc, dblUseQty, lngUseAddInfo1, strUseBatchNo, lngUseQuarterBL, lngUseQuarterBR,
                        lngUseQuarterFL, lngUseQuarterFR, lngUseDays, curUseValue, lngUseNAID, strUseNAIDDesc,
                        lngUseDSLoc, strImplantSire, sngUseLSSize, strImplantDam);
            return usage;
        },
        made);
    // Carries this call's identifier, which may differ from that of the kept usage returned.
    raiseUsageAdded(dtmUseDate, key, strDSIdentifier);
    return result;
}

void CUsages::Add(const std::shared_ptr<CUsage>& newItem, const QString& key,
                  const vb::Variant& Before, const vb::Variant& After)
{
    // Error 5 from a bad Before or After leaves here, so nothing is announced.
    Store(newItem, key, Before, After);
    raiseUsageAdded(newItem ? newItem->UseDate : vb::Date(), key,
                    newItem ? newItem->DSIdentifier : QString());
}

void CUsages::raiseUsageAdded(vb::Date date, const QString& key, const QString& identifier)
{
    // Calling an empty std::function would throw.
    if (m_onAdded) m_onAdded(date, key, identifier);
}

XAVORA_REGISTER_CLASS(UlvAnimals, CUsages, CUsages)
