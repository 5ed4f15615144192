/*
 * Turns single values into the text of comma-separated CDL records. The free functions keep
 * nothing between calls and return one field, a whole line or, for the breeds, a list of lines.
 * What is remembered is the counter in AnimalNumbering, so one object has to serve a whole export
 * and be asked in the order in which the animals are to be numbered. Missing values become empty
 * fields, which keeps the later fields in their places. Fields are not quoted, so free text loses
 * its commas before it is written.
 */
#include "app/links/milkrecording/CdlRecords.h"

#include "app/Globals.h"
#include "app/utilities/UnquotedCsvFields.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace NMR_Handling::cdl {

QString Ymd(vb::Date d)
{
    if (d.serial == 0.0) return {};
    int y = 0, m = 0, day = 0;
    vb::ToQDate(d).getDate(&y, &m, &day);
    // The digit arithmetic below has room for four year digits; a year outside 0 to 9999 goes to
    // Qt's own formatter.
    if (y < 0 || y > 9999) return vb::ToQDate(d).toString(QStringLiteral("yyyyMMdd"));
    // For 7 March 2024 the year gives 2, 0, 2, 4, the month 0, 3 and the day 0, 7: "20240307".
    const QChar digits[8] = {QChar(u'0' + y / 1000), QChar(u'0' + y / 100 % 10), QChar(u'0' + y / 10 % 10),
                             QChar(u'0' + y % 10),   QChar(u'0' + m / 10),       QChar(u'0' + m % 10),
                             QChar(u'0' + day / 10), QChar(u'0' + day % 10)};
    return QString(digits, 8);
}

QString Ymd(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return {};
    // A true date value is converted directly. Anything else is taken as text and tested first, so
    // unreadable text gives an empty field and not a conversion error.
    if (v.IsDateType()) return Ymd(vb::CDate(v));
    const QString text = v.ToString().trimmed();
    if (text.isEmpty() || !vb::IsDate(vb::Variant(text))) return {};
    return Ymd(vb::CDate(vb::Variant(text)));
}

QString Plain(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return {};
    return v.ToString();
}

QString Fixed(double value, int decimals)
{
    static const QString patterns[] = {QStringLiteral("###0"), QStringLiteral("###0.0"), QStringLiteral("###0.00")};
    // The clamp keeps the index inside the table: 5 decimals are written as 2, and a negative
    // count as none. The value 3.5 with 2 decimals gives "3.50".
    return vb::Format(vb::Variant(value), patterns[std::clamp(decimals, 0, 2)]);
}

QString HeaderLine(vb::Date today, vb::Date clock, const QString& program, const QString& version)
{
    // Each part is padded to two digits, so 09:05:07 becomes "090507".
    const QString time = QStringLiteral("%1%2%3")
                             .arg(vb::Hour(clock), 2, 10, QLatin1Char('0'))
                             .arg(vb::Minute(clock), 2, 10, QLatin1Char('0'))
                             .arg(vb::Second(clock), 2, 10, QLatin1Char('0'));
    // Thirteen fields; the empty strings hold their places, because join still writes a comma for
    // each of them.
    return QStringList{QStringLiteral("990001"), QStringLiteral("DD002"), QString(), Ymd(today), time,
                       QStringLiteral("0"), csvfields::WithoutCommas(program), QString(),
                       csvfields::WithoutCommas(version), QString(), QString(), QString(), QString()}
        .join(QLatin1Char(','));
}

QStringList BreedTableLines()
{
    struct Breed {
        const char* name;
        const char* code;
    };
    // The position in this table is the breed number, so a row inserted or moved renumbers those
    // after it. One-letter codes carry a space to fill two characters. Codes repeat ("HF" stands
    // against many names), so a code does not identify a row.
    static const Breed breeds[] = {
        {"HOLSTEIN", "HF"},
        {"DAIRY SHORTHORN", "DS"},
        {"AYRSHIRE", "A "},
        {"JERSEY", "J "},
        {"GUERNSEY", "G "},
        {"SOUTH DEVON", "SD"},
        {"RED POLL / BRITISH DANE", "RP"},
        {"WELSH BLACK", "WB"},
        {"LINCOLN RED", "LR"},
        {"KERRY", "K "},
        {"BR.WHITE/W.PARK/CHARTLEY", "BW"},
        {"BRITISH HOLSTEIN", "HF"},
        {"NZ/AUSTRALIAN SHORTHORN", "DS"},
        {"DEXTER / GLAMORGAN", "DX"},
        {"RED & WHITE FRIESIAN", "HF"},
        {"DEVON", "D "},
        {"DANISH RED/RED DANE", "DR"},
        {"CHAROLAIS", "CH"},
        {"HEREFORD", "H "},
        {"BRITISH FRIESIAN", "BF"},
        {"ABERDEEN ANGUS", "AA"},
        {"SCANDINAVIAN RED -UK BORN", "RD"},
        {"SIMMENTAL/FLECKVIEH", "SM"},
        {"MEUSE-RHINE-ISSEL", "MR"},
        {"BLONDE D'AQUITAINE", "BL"},
        {"MAINE ANJOU", "MA"},
        {"MISC.OTHER BREEDS(CATTLE)", "MS"},
        {"MONTBELIARDE", "MB"},
        {"NOT KNOWN (CATTLE)", "NK"},
        {"GLOUCESTER / GLAMORGAN", "GL"},
        {"BROWN SWISS", "BS"},
        {"SUSSEX", "SX"},
        {"LIMOUSIN", "LN"},
        {"MURRAY GREY", "MG"},
        {"GELBVIEH", "GV"},
        {"NORMANDE", "N "},
        {"BELGIAN BLUE", "BB"},
        {"BEEF SHORTHORN", "SB"},
        {"CHIANINA", "CN"},
        {"OTHER SHORTHORN", "OS"},
        {"LONGHORN", "LH"},
        {"WATER BUFFALO", "BU"},
        {"CZECH HOLSTEIN FRIESIAN", "HF"},
        {"ROMAGNOLA", "R "},
        {"GALLOWAY", "GY"},
        {"IRISH HOLSTEIN FRIESIAN", "HF"},
        {"AUSTRALIAN HOLSTEIN-FR.", "HF"},
        {"POLISH HOLSTEIN-FRIESIAN", "HF"},
        {"ANGLER", "AL"},
        {"SHETLAND", "SL"},
        {"BLUE ALBION", "BU"},
        {"SCANDINAVIAN HOLSTEIN", "HF"},
        {"ROTBUNTE", "RB"},
        {"SPANISH HOLSTEIN FRIESIAN", "HF"},
        {"PIEMONTESE", "PM"},
        {"SALERS", "SA"},
        {"HIGHLAND/LUING", "HL"},
        {"IRISH MOILED", "IM"},
        {"SCANDINAVIAN RED - IMPORT", "SR"},
        {"GERMAN HOLSTEIN-FRIESIAN", "HF"},
        {"DANISH HOLSTEIN-FRIESIAN", "HF"},
        {"NEW ZEALAND HOLSTEIN-FR.", "HF"},
        {"DUTCH HOLSTEIN FRIESIAN", "HF"},
        {"CANADIAN HOLSTEIN", "HF"},
        {"AMERICAN HOLSTEIN", "HF"},
        {"EUROPEAN JERSEY", "JE"},
        {"NORTH AMERICAN GUERNSEY", "GA"},
        {"NZ / AUSTRALIAN JERSEY", "JZ"},
        {"NORTH AMERCIAN SHORTHORN", "SU"},
        {"NORTH AMERICAN AYRSHIRE", "AU"},
        {"FRENCH HOLSTEIN FRIESIAN", "HF"},
        {"ITALIAN HOLSTEIN-FRIESIAN", "HF"},
        {"FINNISH AYRSHIRE", "A "},
        {"ISLAND JERSEY", "JI"},
        {"ISLAND GUERNSEY", "GI"},
        {"NORTH AMERICAN JERSEY", "JA"},
        {"NORWEGIAN RED / AYRSHIRE", "NR"},
        {"NZ / AUSTRALIAN AYRSHIRE", "AZ"},
        {"NZ / AUSTRALIAN GUERNSEY", "GZ"},
        {"BGS HERD BOOK", "HB"},
        {"ANGLO-NUBIAN", "AN"},
        {"SAANEN", "S "},
        {"TOGGENBERG", "T "},
        {"BRITISH ALPINE", "BA"},
        {"BRITISH SAANEN", "BS"},
        {"BRITISH TOGGENBURG", "BT"},
        {"GOLDEN GUERNSEY", "GG"},
        {"ENGLISH GUERNSEY", "EG"},
        {"OTHER BREEDS (GOATS)", "OG"},
        {"BGS FOUNDATION BOOK", "FR"},
        {"Goats (LP305)", "LP"},
        {"BGS IDENTITY REGISTER (G)", "IG"},
        {"BGS SUPPLEMENTARY REG'R", "SR"},
        {"IDENTIFICATION REGISTER", "IR"},
        {"MILKSHEEP", "BM"},
        {"FRIESLAND", "BF"},
        {"OLDENBERG", "BO"},
        {"DORSET", "DO"},
        {"OTHER BREEDS (SHEEP)", "OS"},
    };
    QStringList lines;
    int number = 0;
    // Thirty-five empty fields after the four filled ones; the first line is
    // "091017,1,HOLSTEIN,HF" followed by these commas.
    const QString tail(35, QLatin1Char(','));
    for (const Breed& b : breeds)
        lines << QStringLiteral("091017,%1,%2,%3").arg(++number).arg(QString::fromLatin1(b.name), QString::fromLatin1(b.code)) +
                     tail;
    return lines;
}

QString ShortNameWithSeparator(const QString& pedName)
{
    const QString name = csvfields::WithoutCommas(pedName);
    // The comma is added before shortening, so it is part of the text the limit of 24 is applied
    // to. A caller must not add a separator of its own.
    return xavora::pf->ShortenNameWithInitials(name + QLatin1Char(','), 24);
}

bool AnimalNumbering::Next(const QString& mroid, long lactNo, const QString& earTag, QString& number)
{
    // The animal's own number comes first, even when numbering is on, and using it does not move
    // the counter.
    if (!mroid.isEmpty()) {
        const QString digits = xavora::pf->GetNumberFromString(mroid);
        bool ok = false;
        const qlonglong value = digits.left(18).toLongLong(&ok);
        // At most 18 digits are converted, which fits the 64-bit value, and the length test keeps
        // a longer run from being judged by its beginning. "0042" has the value 42 and is returned
        // as "0042"; "12345" is out of range and falls through to the rules below.
        if (ok && digits.size() <= 18 && value >= 1 && value <= 9999) {
            number = digits;
            return true;
        }
    }
    // The caller's number is left untouched in this case.
    if (!m_number) return false;
    if (lactNo > 0) {
        number = QString::number(m_counter);
        // The counter stops at 1, so it never yields 0 or a negative number.
        if (m_counter > 1) --m_counter;
        return true;
    }
    const QString tail = earTag.trimmed().right(5);
    // A tag ending in "00123" gives "00123" with its zeros; an empty tag gives "0". These numbers
    // are not checked for being unique.
    number = vb::IsNumeric(vb::Variant(tail)) ? tail : QStringLiteral("0");
    return true;
}

} // namespace NMR_Handling::cdl
