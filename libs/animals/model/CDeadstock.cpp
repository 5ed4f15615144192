/*
 * Works out the state of one stock item from an import's values. Init stores number and type
 * first, lets the setters apply the type's flag rules, and then settles units and group, asking
 * the data set where a description or group has to be resolved. The flag setters read the stored
 * type, so a type set later does not revise flags already set.
 */
#include "libs/animals/model/CDeadstock.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Date.h"
#include "platform/vb/Strings.h"

#include <cmath>
#include <limits>

void CDeadstock::SetSireBreed(const QString& v)
{
    m_SireBreed = v;
    bool ok = false;
    const double n = v.trimmed().toDouble(&ok);
    // Text that is no number, not finite or beyond 32 bits leaves SireBreedNMR as it was: "12.7"
    // gives 13, "HF" changes nothing.
    if (ok && std::isfinite(n)) {
        const double r = vb::Round(n);
        if (r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())
            m_SireBreedNMR = static_cast<std::int32_t>(r);
    }
}

void CDeadstock::SetQuantity(bool v)
{
    m_Quantity = v;
    if (m_DSIDType == QLatin1String("ZR") && v) m_Stocked = false;
}

void CDeadstock::SetStocked(bool v)
{
    m_Stocked = v;
    if (m_DSIDType == QLatin1String("ZR") && v) m_Quantity = false;
}

void CDeadstock::Init(const QString& strDSDesc, const QString& strFileIdentification, std::int32_t lngDSID,
                      const QString& strDSIDType, std::int32_t lngDSUseUoM, const QString& strDSUseUoMDesc,
                      std::int32_t lngDSPurchUoM, const QString& strDSPurchUoMDesc,
                      const QString& strDSGroupDescription, std::int32_t lngDSGroup, bool blnBatchNumber,
                      bool blnQuantity, bool blnStocked, bool blnOverrideNewDSFlags)
{
    m_DSIDNo = lngDSID;
    m_DSDesc = strDSDesc;
    m_DSIDType = strDSIDType;

    if (m_DSIDNo == 0) {
        if (!blnOverrideNewDSFlags) {
            if (m_DSIDType == QLatin1String("ZR") || m_DSIDType == QLatin1String("ZM")) {
                // For ZR the order decides: SetQuantity(true) clears stocked, then
                // SetStocked(true) clears quantity, which leaves batch and stocked on. ZM keeps
                // all three.
                SetBatchNumber(true);
                SetQuantity(true);
                SetStocked(true);
            } else if (m_DSIDType == QLatin1String("ZI")) {
                SetQuantity(true);
            }
        } else {
            SetBatchNumber(blnBatchNumber);
            SetQuantity(blnQuantity);
            SetStocked(blnStocked);
        }
    }

    m_DSUseUoMDesc = strDSUseUoMDesc;
    // A unit description outranks the number passed, which counts only when the description is
    // empty.
    m_DSUseUoM = m_DSUseUoMDesc.isEmpty() ? lngDSUseUoM : ulvanimals::pf->GetUoMNo(m_DSUseUoMDesc, 0);
    m_DSPurchUoMDesc = strDSPurchUoMDesc;
    m_DSPurchUoM = m_DSPurchUoMDesc.isEmpty() ? lngDSPurchUoM : ulvanimals::pf->GetUoMNo(m_DSPurchUoMDesc, 0);

    m_DSGroupDescription = vb::Trim(strDSGroupDescription);
    // A group other than 0 is kept as passed; only 0 can lead to the lookup.
    m_DSGroup = lngDSGroup;
    // A type that is not two letters has no groups (the lookup would only
    // report it as invalid), so such an item stays without a group.
    if (m_DSGroup == 0 && m_DSIDType.size() == 2) {
        if (!m_DSGroupDescription.isEmpty())
            m_DSGroup = ulvanimals::pf->GetSLGID(m_DSIDType, strDSGroupDescription, true);
        else
            m_DSGroup = ulvanimals::pf->GetSLGID(m_DSIDType, QString(), true, true, true);
    }

    m_FileIdentification = strFileIdentification;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CDeadstock, CDeadstock)
