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

// Plain digits with blanks around them: the common case of a numeric field,
// read without the general conversion.  -1 when the text is anything else.
long long plainDigits(const QString& s, int& digitCount)
{
    const QChar* c = s.constData();
    int i = 0, n = int(s.size());
    while (i < n && c[i] == QLatin1Char(' ')) ++i;
    while (n > i && c[n - 1] == QLatin1Char(' ')) --n;
    digitCount = n - i;
    if (digitCount == 0 || digitCount > 15) return -1;
    long long value = 0;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < u'0' || u > u'9') return -1;
        value = value * 10 + (u - u'0');
    }
    return value;
}

// A whole number held as text in the element map (start, length, decimals).
int mapNumber(const vb::Variant& v)
{
    if (v.IsString()) {
        int digits = 0;
        const long long n = plainDigits(v.StringRef(), digits);
        if (n >= 0 && n <= 32767) return int(n);
    }
    return vb::CInt(v);
}

// The text of whole / 10^decimals, as the double's default text gives it
// (the exact decimal for up to 15 digits and up to 4 decimals).
QString scaledText(long long whole, int decimals)
{
    QString digits = QString::number(whole);
    if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    QString text = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    return text;
}

bool allQuestionMarks(const QString& s, int length)
{
    if (s.size() != length) return false;
    for (QChar c : s)
        if (c != QLatin1Char('?')) return false;
    return true;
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
    const int start = mapNumber(entry.at(1));
    const int fieldLength = mapNumber(entry.at(2));
    const int decimals = mapNumber(entry.at(3));

    QString value = start > sLineIn.size() ? QString() : vb::Mid(sLineIn, start, fieldLength);
    if (allQuestionMarks(value, fieldLength))
        return (bNumeric || decimals > 0) ? QStringLiteral("0") : QString();
    int digitCount = 0;
    const long long plain = plainDigits(value, digitCount);
    if (decimals > 0 && decimals <= 4 && plain >= 0) {
        value = scaledText(plain, decimals);
    } else if (decimals > 0) {
        double number = 0;
        if (vb::TryParseNumber(value, number)) {
            const std::int32_t divisor = vb::CLng(vb::Variant(QStringLiteral("1") + QString(decimals, QLatin1Char('0'))));
            value = vb::DoubleToString(number / divisor);
        } else {
            value = QStringLiteral("0");
        }
    }
    value = vb::Trim(value);
    if (bNumeric && (decimals > 0 || plain < 0) && !isNumericText(value)) return QStringLiteral("0");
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
