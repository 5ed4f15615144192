// ADIS lines: the element map of a definition line, one field cut out of a
// value line, and the key of an animal already in the data set.
#include "libs/animals/imports/cImport_Functions.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace {

constexpr int kItemWidth = 11;
constexpr int kMaxPosition = 32767; // positions are 16-bit, as the file readers keep them

// A text that reads as a number; the one fixed locale ("." decimals) of the
// platform's conversions, whatever the machine's settings.
bool isNumericText(const QString& s)
{
    double ignored = 0;
    return vb::TryParseNumber(s, ignored);
}

int checkedPosition(long long position)
{
    if (position > kMaxPosition) vb::Raise(6);
    return static_cast<int>(position);
}

} // namespace

vb::DictionaryPtr cImport_Functions::SetADISDictionary(const QString& sCodes, std::int16_t iStart)
{
    auto map = std::make_shared<vb::Dictionary>();
    const int length = sCodes.size();
    long long d = iStart;
    long long v = iStart;
    while (d <= length) {
        const int at = static_cast<int>(d);
        const QString fieldLength = vb::Mid(sCodes, at + 8, 2);
        const QString decimals = vb::Mid(sCodes, at + 10, 1);
        vb::VariantArray entry(4);
        entry[1] = vb::CStr(vb::Variant(static_cast<int>(v)));
        entry[2] = fieldLength;
        entry[3] = decimals;
        map->Add(vb::Mid(sCodes, at, 8), vb::Variant(std::move(entry)));
        v = checkedPosition(v + vb::CInt(vb::Variant(fieldLength)));
        d = checkedPosition(d + kItemWidth);
    }
    return map;
}

QString cImport_Functions::GetADIDDataElement(const QString& sCodeIn, const QString& sLineIn,
                                              const vb::Dictionary& dicMapIn, bool bNumeric)
{
    const vb::Variant* found = dicMapIn.Find(vb::Variant(sCodeIn));
    if (!found) return bNumeric ? QStringLiteral("0") : QString();
    const vb::VariantArray& entry = found->ArrayRef();
    const int start = vb::CInt(entry.at(1));
    const int fieldLength = vb::CInt(entry.at(2));
    const int decimals = vb::CInt(entry.at(3));

    QString value = start > sLineIn.size() ? QString() : vb::Mid(sLineIn, start, fieldLength);
    if (value == QString(fieldLength, QLatin1Char('?')))
        return (bNumeric || decimals > 0) ? QStringLiteral("0") : QString();
    if (decimals > 0) {
        double number = 0;
        if (vb::TryParseNumber(value, number)) {
            const std::int32_t divisor = vb::CLng(vb::Variant(QStringLiteral("1") + QString(decimals, QLatin1Char('0'))));
            value = vb::DoubleToString(number / divisor);
        } else {
            value = QStringLiteral("0");
        }
    }
    value = vb::Trim(value);
    if (bNumeric && !isNumericText(value)) return QStringLiteral("0");
    return value;
}

QString cImport_Functions::CreateExistingAnimalKey(const QString& sEarTag)
{
    QString prefix;
    if (ulvanimals::pf) return ulvanimals::pf->FormatEartag(sEarTag, false, false, prefix);
    // Before the program binds the library its own helper object does the same work.
    PublicFunctions helper;
    return helper.FormatEartag(sEarTag, false, false, prefix);
}

XAVORA_REGISTER_CLASS(UlvAnimals, cImport_Functions, cImport_Functions)
