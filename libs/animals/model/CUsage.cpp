#include "libs/animals/model/CUsage.h"

#include "libs/animals/model/EntityCollection.h"
#include "platform/loader/Loader.h"

#include <cstdint>

void CUsage::Init(vb::Date dtmUseDate, std::int32_t lngUseDSID, const QString& strDSIdentifier,
                  const QString& strUseSubType, std::int32_t lngUseID, const QString& strUseDSIDType,
                  const QString& strUseDesc, double dblUseQty, std::int32_t lngUseAddInfo1,
                  const QString& strUseBatchNo, std::int32_t lngUseQuarterBL,
                  std::int32_t lngUseQuarterBR, std::int32_t lngUseQuarterFL,
                  std::int32_t lngUseQuarterFR, std::int32_t lngUseDays, vb::Currency curUseValue,
                  std::int32_t lngUseNAID, const QString& strUseNAIDDesc, std::int32_t lngUseDSLoc,
                  const QString& strImplantSire, float sngUseLSSize, const QString& strImplantDam)
{
    UseDate = dtmUseDate;
    UseDSID = lngUseDSID;
    DSIdentifier = strDSIdentifier;
    UseSubType = strUseSubType;
    UseDesc = strUseDesc;
    UseDSIDType = strUseDSIDType;
    UseID = lngUseID;
    UseQtyPerDay = dblUseQty;
    UseAddInfo1 = lngUseAddInfo1;
    UseBatchNo = strUseBatchNo;
    UseQuarterBL = lngUseQuarterBL;
    UseQuarterBR = lngUseQuarterBR;
    UseQuarterFL = lngUseQuarterFL;
    UseQuarterFR = lngUseQuarterFR;
    UseDays = lngUseDays;
    UseValue = curUseValue;
    UseNAID = lngUseNAID;
    UseNAIDDesc = strUseNAIDDesc;
    UseDSLoc = lngUseDSLoc;
    ImplantSireName = strImplantSire;
    UseLSSize = sngUseLSSize;
    ImplantDamName = strImplantDam;
}

QString CUsage::UsageKey() const
{
    return UsageKey(UseDate, UseDSID, DSIdentifier);
}

QString CUsage::UsageKey(vb::Date dtmUseDate, std::int32_t lngUseDSID, const QString& strDSIdentifier)
{
    constexpr int width = 50;
    QString key = ulvanimals::DayNumber(dtmUseDate) + QLatin1Char('|');
    if (lngUseDSID > 0) {
        // The item number in ten digits, zeros in front (a whole number above
        // nought has at most ten).
        char16_t digits[10];
        auto n = static_cast<std::uint32_t>(lngUseDSID);
        for (int i = 9; i >= 0; --i, n /= 10) digits[i] = static_cast<char16_t>(u'0' + n % 10);
        return key.append(QStringView(digits, 10));
    }
    const QString identifier = strDSIdentifier.right(width);
    key += identifier.rightJustified(width, QLatin1Char('A'));
    // Padding with "A" would make an identifier that begins with "A" one with
    // its leading letters A dropped ("AB" and "B"); its length tells them apart.
    if (identifier.size() < width && identifier.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        key += QLatin1Char('|') + QString::number(identifier.size());
    return key;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CUsage, CUsage)
