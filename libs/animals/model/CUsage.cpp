#include "libs/animals/model/CUsage.h"

#include "libs/animals/model/EntityCollection.h"
#include "platform/loader/Loader.h"

#include <algorithm>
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
    // The day number and "|" written out in one piece (a day number has at
    // most twenty characters, its sign among them).
    char16_t text[32];
    int length = 0;
    {
        const long long day = ulvanimals::DayValue(dtmUseDate);
        unsigned long long n = day < 0 ? 0ULL - static_cast<unsigned long long>(day) : static_cast<unsigned long long>(day);
        char16_t digits[20];
        int d = 0;
        do {
            digits[d++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (day < 0) text[length++] = u'-';
        while (d > 0) text[length++] = digits[--d];
        text[length++] = u'|';
    }
    if (lngUseDSID > 0) {
        // The item number in ten digits, zeros in front (a whole number above
        // nought has at most ten).
        auto n = static_cast<std::uint32_t>(lngUseDSID);
        for (int i = 9; i >= 0; --i, n /= 10) text[length + i] = static_cast<char16_t>(u'0' + n % 10);
        return QString(reinterpret_cast<const QChar*>(text), length + 10);
    }
    // The identifier's last width characters, "A"s in front to the width,
    // written after the day in one piece.  Padding with "A" would make an
    // identifier that begins with "A" one with its leading letters A
    // dropped ("AB" and "B"); its length (under the width: two digits at
    // most) tells them apart.
    const qsizetype size = strDSIdentifier.size();
    const qsizetype kept = size < width ? size : width;
    const char16_t* identifier = reinterpret_cast<const char16_t*>(strDSIdentifier.constData()) + (size - kept);
    const bool marked = kept > 0 && kept < width && (identifier[0] == u'A' || identifier[0] == u'a');
    const qsizetype marks = marked ? (kept >= 10 ? 3 : 2) : 0;
    QString key(length + width + marks, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    out = std::copy(text, text + length, out);
    out = std::fill_n(out, width - kept, u'A');
    out = std::copy(identifier, identifier + kept, out);
    if (marked) {
        *out++ = u'|';
        if (kept >= 10) *out++ = char16_t(u'0' + kept / 10);
        *out++ = char16_t(u'0' + kept % 10);
    }
    return key;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CUsage, CUsage)
