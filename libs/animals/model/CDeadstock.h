#pragma once
// One stock item that an import names (a medicine, a semen straw, a product
// or an event item), already in the data set or to be added after the import,
// with the rules that give a new item its stock flags, units and group.
#include "libs/animals/Identify.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class CDeadstock : public vb::Object, public ulvanimals::HasIdentify {
public:
    QString SireHBN() const { return m_SireHBN; }
    void SetSireHBN(const QString& v) { m_SireHBN = v; }
    QString SireBreed() const { return m_SireBreed; }
    // A numeric breed also sets SireBreedNMR, rounded to the nearest whole number.
    void SetSireBreed(const QString& v);
    std::int32_t SireBreedNMR() const { return m_SireBreedNMR; }
    void SetSireBreedNMR(std::int32_t v) { m_SireBreedNMR = v; }
    QString SireAINumber() const { return m_SireAINumber; }
    void SetSireAINumber(const QString& v) { m_SireAINumber = v; }
    QString SireEarTag() const { return m_SireEarTag; }
    void SetSireEarTag(const QString& v) { m_SireEarTag = v; }
    bool BatchNumber() const { return m_BatchNumber; }
    void SetBatchNumber(bool v) { m_BatchNumber = v; }
    bool Quantity() const { return m_Quantity; }
    // For "ZR" items counted and stocked exclude each other.
    void SetQuantity(bool v);
    bool Stocked() const { return m_Stocked; }
    void SetStocked(bool v);
    QString DSPurchUoMDesc() const { return m_DSPurchUoMDesc; }
    void SetDSPurchUoMDesc(const QString& v) { m_DSPurchUoMDesc = v; }
    QString DSUseUoMDesc() const { return m_DSUseUoMDesc; }
    void SetDSUseUoMDesc(const QString& v) { m_DSUseUoMDesc = v; }
    QString DSGroupDescription() const { return m_DSGroupDescription; }
    void SetDSGroupDescription(const QString& v) { m_DSGroupDescription = v; }
    std::int32_t DSGroup() const { return m_DSGroup; }
    void SetDSGroup(std::int32_t v) { m_DSGroup = v; }
    std::int32_t DSUseUoM() const { return m_DSUseUoM; }
    void SetDSUseUoM(std::int32_t v) { m_DSUseUoM = v; }
    std::int32_t DSPurchUoM() const { return m_DSPurchUoM; }
    void SetDSPurchUoM(std::int32_t v) { m_DSPurchUoM = v; }
    std::int32_t DSIDNo() const { return m_DSIDNo; }
    void SetDSIDNo(std::int32_t v) { m_DSIDNo = v; }
    QString DSDesc() const { return m_DSDesc; }
    void SetDSDesc(const QString& v) { m_DSDesc = v; }
    QString DSIDType() const { return m_DSIDType; }
    void SetDSIDType(const QString& v) { m_DSIDType = v; }
    QString FileIdentification() const { return m_FileIdentification; }
    void SetFileIdentification(const QString& v) { m_FileIdentification = v; }

    // Sets the item; a new item (no number) gets the stock flags of its type
    // or, with blnOverrideNewDSFlags, the flags passed.  Unit codes and group
    // descriptions are looked up in the data set.
    void Init(const QString& strDSDesc, const QString& strFileIdentification, std::int32_t lngDSID = 0,
              const QString& strDSIDType = QStringLiteral("ZZ"), std::int32_t lngDSUseUoM = 1,
              const QString& strDSUseUoMDesc = {}, std::int32_t lngDSPurchUoM = 1,
              const QString& strDSPurchUoMDesc = {}, const QString& strDSGroupDescription = {},
              std::int32_t lngDSGroup = 0, bool blnBatchNumber = false, bool blnQuantity = false,
              bool blnStocked = false, bool blnOverrideNewDSFlags = false);

private:
    QString m_SireHBN, m_SireBreed, m_SireAINumber, m_SireEarTag;
    std::int32_t m_SireBreedNMR = 0;
    bool m_BatchNumber = false, m_Quantity = false, m_Stocked = false;
    QString m_DSPurchUoMDesc, m_DSUseUoMDesc, m_DSGroupDescription;
    std::int32_t m_DSGroup = 0, m_DSUseUoM = 0, m_DSPurchUoM = 0, m_DSIDNo = 0;
    QString m_DSDesc, m_DSIDType, m_FileIdentification;
};
