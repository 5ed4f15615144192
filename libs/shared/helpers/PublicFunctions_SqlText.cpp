// SQL and date text: date literals, quoting, query fragments and small
// text and date converters.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

// "mm/dd/yyyy hh:nn:ss": the date-time literal without its # delimiters.
QString usDateText(vb::Date d)
{
    const QString literal = ulvshared::SqlDateTime(d);
    return literal.mid(1, literal.size() - 2);
}

// Empty text or text of blanks only is refused before the parser sees it, and both failures raise
// error 13, the type mismatch. A caller that allows a missing date must therefore test for empty
// text first, as WhereCreator does.
vb::Date textToDate(const QString& text)
{
    vb::Date d;
    if (vb::Trim(text).isEmpty() || !vb::TryParseDate(text, d)) vb::Raise(13);
    return d;
}

// A nominal bound: its type letter and the whole number after it.
std::int32_t boundNumber(const QString& bound)
{
    // "S1200" gives 1200. A bare letter leaves no text to convert, so it ends in error 13. The
    // number is read as 64 bits so that one too large for 32 bits is caught by the range test
    // rather than wrapped.
    const QString rest = bound.mid(1);
    bool ok = false;
    const qlonglong n = vb::Trim(rest).toLongLong(&ok);
    if (!ok || n > INT32_MAX || n < INT32_MIN) vb::Raise(13);
    return static_cast<std::int32_t>(n);
}

// The letters become a character class: "ERA" gives LIKE '[ERA]', which matches a one-letter
// NomType that is E, R or A.
QString typeClass(const QString& letters)
{
    return QStringLiteral(" (NominalCodes.NomType LIKE ")
        + ulvshared::SqlQuote(QLatin1Char('[') + letters + QLatin1Char(']')) + QStringLiteral(") ");
}

// The number applies only to rows of the bound's own type. For the other types in the range the
// iif yields 0, so with a bound of R200 an R row needs 200 or more while an A row passes from 0
// upwards.
QString lowerBound(const QString& type, std::int32_t number)
{
    return QStringLiteral(" AND NominalCodes.NomNo >= iif(NominalCodes.NomType = ") + ulvshared::SqlQuote(type)
        + QStringLiteral(",") + QString::number(number) + QStringLiteral(",0) ");
}

// The mirror of lowerBound: rows of other types get True, so the number cuts off only the last
// type of the range.
QString upperBound(const QString& type, std::int32_t number)
{
    return QStringLiteral(" AND iif(NominalCodes.NomType = ") + ulvshared::SqlQuote(type)
        + QStringLiteral(",NominalCodes.NomNo <= ") + QString::number(number)
        + QStringLiteral(",True) ");
}

} // namespace

QString PublicFunctions::DateToUSstr(const QString& strInDate)
{
    return usDateText(textToDate(strInDate));
}

QString PublicFunctions::DateToUSstr(vb::Date dtmIn)
{
    return usDateText(dtmIn);
}

// One day is 1.0 in a vb::Date, so the time of day is kept: 31 January 10:00 becomes 02/01
// 10:00:00 of the same year.
QString PublicFunctions::DateToUSstrP1(const QString& strInDate)
{
    return usDateText(textToDate(strInDate) + 1.0);
}

QString PublicFunctions::ConvertStrforSQLExactWrite(const QString& strIn)
{
    QString s = strIn;
    // Both replacements must come before SqlEscape, so that the apostrophes they put in are
    // doubled too. Done afterwards, they would end the SQL text early.
    s.replace(QString::fromUtf8("\u00E2\u20AC\u02DC"), QStringLiteral("'"));
    s.replace(QString::fromUtf8("\u00E2\u20AC\u2122"), QStringLiteral("'"));
    return ulvshared::SqlEscape(s);
}

// Works in two phases that share the m_wc fields. A set-up call stores the dates and the nominal
// condition and returns empty text. Later calls with blnSetUp false use only the table alias and
// build the clause from what was stored, so one set-up serves several tables until the next one
// replaces it.
QString PublicFunctions::WhereCreator(bool blnSetUp, const QString& strTableAlias,
                                      const QString& strMatchNomFrom, const QString& strMatchNomTo,
                                      const QString& strDateFromIn, const QString& strDateToIn,
                                      const QString& strNomInString)
{
    if (blnSetUp) {
        m_wcNomCondition.clear();
        m_wcSetUp = true;
        m_wcDateFrom = strDateFromIn;
        m_wcDateTo = strDateToIn;

        // The order of the letters matters as well as their presence: a range of types runs along
        // this string from left to right.
        const QString valid = g ? g->g_cnstValidNoms.ToString() : QStringLiteral("SERALVW");
        const QString& from = strMatchNomFrom;
        const QString& to = strMatchNomTo;
        QString cond;
        // A list of type letters takes precedence: the from and to bounds are then not looked at.
        if (!strNomInString.isEmpty()) {
            cond = typeClass(strNomInString);
        } else if (from.isEmpty()) {
            cond = typeClass(valid);
        } else {
            const QString fromType = from.left(1);
            const int fromPos = valid.indexOf(fromType) + 1;  // 0 when not a valid type
            const QString toType = to.left(1);
            // indexOf finds an empty text at index 0, so without this test a missing upper bound
            // would count as the first valid type.
            const int toPos = to.isEmpty() ? 0 : valid.indexOf(toType) + 1;
            const bool sameType = !to.isEmpty() && fromType == toType;
            // A lower type outside the valid letters is accepted only when the upper bound has the
            // same type, since that case needs no position in the list. Otherwise error 5 is
            // raised.
            if (fromPos == 0 && !sameType) vb::Raise(5);
            // The lower type and everything after it: with "SERALVW" and a lower type of A this is
            // "ALVW".
            const QString fromRun = fromPos > 0 ? valid.mid(fromPos - 1) : fromType;

            if (to.isEmpty() && from.length() == 1) {
                // A lone letter means that one type, so the equality narrows the class: "A" keeps
                // A rows only, with no limit on the number.
                cond = typeClass(fromRun) + QStringLiteral(" AND NominalCodes.NomType = ")
                    + ulvshared::SqlQuote(from) + QStringLiteral(" ");
            } else if (to.isEmpty()) {
                // A letter with a number and no upper bound is open-ended: "A200" keeps A from 200
                // and then L, V and W from 0.
                cond = typeClass(fromRun) + lowerBound(fromType, boundNumber(from));
            } else if (sameType) {
                const std::int32_t fromNo = boundNumber(from);
                const std::int32_t toNo = boundNumber(to);
                cond = typeClass(fromType) + lowerBound(fromType, fromNo);
                // With reversed numbers, such as E500 to E100, the upper bound is left out and the
                // result is E from 500 upwards instead of an empty range.
                if (fromNo <= toNo) cond += upperBound(toType, toNo);
            } else if (toPos == 0 || fromPos > toPos) {
                // An upper type that is not in the list, or stands before the lower one, is
                // ignored, and the range runs on to the last valid type.
                cond = typeClass(fromRun) + lowerBound(fromType, boundNumber(from));
            } else {
                // E100 to A50 in "SERALVW" has positions 2 and 4, so mid(1, 3) gives "ERA": E from
                // 100, R from 0 upwards, and A up to 50.
                cond = typeClass(valid.mid(fromPos - 1, toPos - fromPos + 1))
                    + lowerBound(fromType, boundNumber(from)) + upperBound(toType, boundNumber(to));
            }
        }
        m_wcNomCondition = cond;
        return {};
    }

    // Before the first set-up the answer is empty text, which adds no filter.
    if (!m_wcSetUp) return {};
    // Brackets and letter case are removed only for the comparison below. The SQL uses the alias
    // exactly as it was passed.
    QString table = strTableAlias;
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')) && table.size() >= 2)
        table = table.mid(1, table.size() - 2);
    table = table.toUpper();
    QString dateField;
    if (table == QLatin1String("INVOICE")) dateField = QStringLiteral("InvDate");
    else if (table == QLatin1String("PAYMENTS")) dateField = QStringLiteral("PayDate");
    else if (table == QLatin1String("USAGE")) dateField = QStringLiteral("UseDate");
    else if (table == QLatin1String("STOCKTAKE")) dateField = QStringLiteral("STKDate");
    else vb::Raise(10000, QStringLiteral("Audit Trail - Where Creator"),
                   QStringLiteral("Table Alias not Handled"));

    // Each date test ends in AND because the nominal condition follows it. The dates were stored
    // as text and are parsed only here, so an unreadable date raises error 13 in this call and not
    // during set-up.
    QString result;
    if (!m_wcDateFrom.isEmpty())
        result += QStringLiteral(" (") + strTableAlias + QLatin1Char('.') + dateField
            + QStringLiteral(" >= ") + ulvshared::SqlDateTime(textToDate(m_wcDateFrom)) + QStringLiteral(") AND ");
    if (!m_wcDateTo.isEmpty())
        result += QStringLiteral(" (") + strTableAlias + QLatin1Char('.') + dateField
            + QStringLiteral(" <= ") + ulvshared::SqlDateTime(textToDate(m_wcDateTo)) + QStringLiteral(") AND ");
    return result + m_wcNomCondition;
}

QString PublicFunctions::QueryAndLikeCommaString(const QString& strFieldNameIn,
                                                 const QString& strMatchCommaStringIn,
                                                 bool blnExcludeFirstAND)
{
    // Values go between apostrophes: an apostrophe inside one is doubled.
    return QueryAndAndOrCommaString(ulvshared::SqlEscape(strMatchCommaStringIn),
                                    strFieldNameIn + QStringLiteral(" like '#?#'"), blnExcludeFirstAND);
}

// The list "a,b" with the logic "X = #?#" gives " AND ((X = a) OR (X = b) ) ". Items go in as they
// stand, neither trimmed nor quoted, so the caller supplies any quoting. An empty list gives empty
// text and so no restriction.
QString PublicFunctions::QueryAndAndOrCommaString(const QString& strMatchCommaStringIn,
                                                  const QString& strLogicIn,
                                                  bool blnExcludeFirstAND)
{
    if (strMatchCommaStringIn.isEmpty()) return {};
    QString out = blnExcludeFirstAND ? QStringLiteral(" (") : QStringLiteral(" AND (");
    const QStringList items = strMatchCommaStringIn.split(QLatin1Char(','));
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) out += QStringLiteral("OR ");
        QString cond = strLogicIn;
        cond.replace(QStringLiteral("#?#"), items[i]);
        out += QLatin1Char('(') + cond + QStringLiteral(") ");
    }
    return out + QStringLiteral(") ");
}

QString PublicFunctions::FeedIndiWhereClause(const QString& sIndiMarkerIN, const QString& sGrpMarkerIN)
{
    const QString holder = g ? g->g_cnstFeedTypeHolder.ToString() : QStringLiteral("UseNAID");
    // This text closes two brackets more than it opens: the IN list it completes and the half of
    // the OR that contains it. Both uses below depend on that balance.
    const QString sub = QStringLiteral("         SELECT ") + QStringLiteral("            STType ")
        + QStringLiteral("         FROM ") + QStringLiteral("            StockTypes ")
        + QStringLiteral("            LEFT JOIN ") + QStringLiteral("               LDTypes ")
        + QStringLiteral("               ON (left(StockTypes.STType, 1) = LDTypes.LDSCode) ")
        + QStringLiteral("         WHERE ") + QStringLiteral("            (LDTypes.LDSType = 'L') ")
        + QStringLiteral("            AND ")
        + QStringLiteral("            (LDTypes.LDSCode = 'B' OR StockTypes.STBNoFlag) ) ")
        + QStringLiteral("       ) ");
    return QStringLiteral("   ( ") + QStringLiteral("      (Usage.") + holder + QStringLiteral(" IN (")
        + sIndiMarkerIN + QStringLiteral(") ") + QStringLiteral("       AND")
        + QStringLiteral("       Usage.UseLSIDType IN ( ") + sub + QStringLiteral("      OR ")
        + QStringLiteral("      (Usage.") + holder + QStringLiteral(" IN (") + sGrpMarkerIN
        + QStringLiteral(") ") + QStringLiteral("       AND")
        + QStringLiteral("       StockLocGroup.SLGType IN ( ") + sub + QStringLiteral("   ) ");
}

QString PublicFunctions::ReplaceXMLEntities(const QString& strIn)
{
    QString s = strIn;
    // The ampersand must go first. If it came later, the "&lt;" made from "<" would turn into
    // "&amp;lt;".
    s.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
    s.replace(QStringLiteral("'"), QStringLiteral("&apos;"));
    s.replace(QStringLiteral("<"), QStringLiteral("&lt;"));
    s.replace(QStringLiteral(">"), QStringLiteral("&gt;"));
    s.replace(QStringLiteral("\""), QStringLiteral("&quot;"));
    return s;
}

QString PublicFunctions::NoNull(const vb::Variant& inField)
{
    if (inField.IsNull() || inField.IsEmpty()) return {};
    return inField.ToString();
}

bool PublicFunctions::isBST(vb::Date dtmIn)
{
    const int month = vb::Month(dtmIn);
    if (month >= 4 && month <= 9) return true;
    if (month != 3 && month != 10) return false;
    const bool inMarch = month == 3;
    const int day = vb::Day(dtmIn);
    // The last Sunday of a 31-day month falls between the 25th and the 31st, so an earlier day is
    // still winter time in March and still summer time in October.
    if (day < 25) return !inMarch;
    const int lastDayWeekday = vb::Weekday(vb::DateSerial(vb::Year(dtmIn), month, 31));
    // Weekday counts Sunday as 1. If the 31st is a Wednesday (4), the last Sunday is 31 - 3 = 28;
    // a Saturday (7) gives 25.
    const int lastSunday = 31 - (lastDayWeekday - 1);
    bool summer;
    // On the changeover Sunday itself the hour decides, with 01:00 as the limit in both months:
    // summer time starts then in March and has ended by then in October.
    if (day < lastSunday) summer = !inMarch;
    else if (day > lastSunday) summer = inMarch;
    else summer = inMarch ? vb::Hour(dtmIn) >= 1 : vb::Hour(dtmIn) < 1;
    return summer;
}

QString PublicFunctions::CreateExtendedDate(vb::Date dtmStartDateIn, std::int32_t lngNoDays,
                                            std::int32_t& lngExtendTypeOut)
{
    if (lngNoDays == 0) {
        lngExtendTypeOut = 0;
        return vb::Format(vb::Variant(dtmStartDateIn), QStringLiteral("dd/mm/yy"));
    }
    // The start day is counted, so three days from the 5th end on the 7th: "05..07/03/24", type 1.
    const vb::Date end = dtmStartDateIn + double(lngNoDays - 1);
    const QString endText = vb::Format(vb::Variant(end), QStringLiteral("dd/mm/yy"));
    // DateDiff with "m" counts month boundaries crossed, not full months. Three days from 30/03/24
    // cross one and give "30/03..01/04/24", type 2.
    if (vb::DateDiff(QStringLiteral("m"), dtmStartDateIn, end) > 0) {
        lngExtendTypeOut = 2;
        return vb::Format(vb::Variant(dtmStartDateIn), QStringLiteral("dd/mm")) + QStringLiteral("..")
            + endText;
    }
    lngExtendTypeOut = 1;
    return vb::Format(vb::Variant(dtmStartDateIn), QStringLiteral("dd")) + QStringLiteral("..") + endText;
}

std::int16_t PublicFunctions::DaysInMonth(vb::Date d)
{
    // Steps back to the first of the month, on to the first of the next, then back one day. Any
    // day in February 2024 leads to 29 February and so to 29, with no leap-year rule needed.
    const vb::Date first = d - double(vb::Day(d)) + 1.0;
    const vb::Date next = vb::DateAdd(QStringLiteral("m"), 1, first);
    return static_cast<std::int16_t>(vb::Day(next - 1.0));
}

// Returns the first run of digits only: "AB12C34" gives "12". Signs and decimal points are not
// kept, so "-3.5" gives "3", and text without digits gives empty text.
QString PublicFunctions::GetNumberFromString(const QString& sValue)
{
    QString digits;
    for (const QChar c : sValue) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
        else if (!digits.isEmpty()) break;
    }
    return digits;
}

QString PublicFunctions::ArrayElement(const vb::Variant& V, std::int32_t lElement, std::int32_t lDimension)
{
    const vb::VariantArray& arr = V.ArrayRef();
    // An lDimension of -1 selects the one-dimensional reading. An element past the end gives empty
    // text, while a negative one raises error 9.
    if (lDimension == -1) {
        if (lElement >= static_cast<std::int32_t>(arr.size())) return {};
        if (lElement < 0) vb::Raise(9);
        return arr[static_cast<size_t>(lElement)].ToString();
    }
    // Two dimensions: an array of rows; the bound test looks at the first dimension.
    if (lElement >= static_cast<std::int32_t>(arr.size())) return {};
    if (lElement < 0 || lDimension < 0 || lDimension >= static_cast<std::int32_t>(arr.size())) vb::Raise(9);
    const vb::VariantArray& row = arr[static_cast<size_t>(lDimension)].ArrayRef();
    if (lElement >= static_cast<std::int32_t>(row.size())) vb::Raise(9);
    return row[static_cast<size_t>(lElement)].ToString();
}

std::int32_t PublicFunctions::GetLongMedianValueValue(const QString& sValues)
{
    const QStringList parts = vb::Split(sValues, QStringLiteral(","));
    if (parts.isEmpty()) vb::Raise(9);
    std::vector<std::int32_t> values;
    for (const QString& p : parts) values.push_back(vb::Variant(p).ToLong());
    if (values.size() == 1) return values[0];
    // Whole numbers sort to one order however they are sorted; a list of a
    // herd's calving intervals runs to thousands.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n % 2 == 1) return values[n / 2];
    const double mean = (double(values[n / 2 - 1]) + double(values[n / 2])) / 2.0;
    // An even count takes the mean of the two middle values, with halves rounded away from zero: 3
    // and 4 give 4, -3 and -4 give -4. Adding them as doubles keeps two large values from
    // overflowing 32 bits.
    return static_cast<std::int32_t>(mean < 0 ? -std::floor(-mean + 0.5) : std::floor(mean + 0.5));
}
