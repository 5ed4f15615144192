// Ear-tag checks and formats.
#include "app/animals/rules/EarTags.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <algorithm>

namespace IndividualAnimalStatusModule {

namespace {

// "UK" is in the list as well, but CheckEarTag deals with it before looking here. In
// ValidateEarTag the list decides whether a tag still needs a prefix.
const QStringList& CountryCodes()
{
    static const QStringList codes = {"UK", "AT", "BE", "CZ", "CY", "DK", "EE", "FI", "FR", "DE", "EL", "HU", "IE",
                                      "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "SI", "SK", "ES", "SE"};
    return codes;
}

// Classes 1 to 4 are digit, printable ASCII except the vertical bar (124), unaccented letter and
// space. A negative class stands for one exact character by its code, so -47 accepts only "/". Any
// other class matches nothing.
bool CharOfClass(QChar c, int intClass)
{
    const ushort u = c.unicode();
    switch (intClass) {
    case 1: return u >= '0' && u <= '9';
    case 2: return u >= 32 && u <= 126 && u != 124;
    case 3: return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    case 4: return u == ' ';
    default: return intClass < 0 && u == static_cast<ushort>(-intClass);
    }
}

// Each position of the layout names the class of the tag character there:
// "0" a digit, "C" printable, "A" a letter, " " a space.
bool FitsLayout(const QString& strText, const QString& strLayout)
{
    // Text shorter than the layout fails, because the missing position yields an empty piece.
    // Characters beyond the layout's end are not looked at, which is why CheckUKTag tests the
    // tails of its shorter layouts separately.
    for (int i = 0; i < strLayout.size(); ++i) {
        const QChar l = strLayout.at(i);
        const int cls = l == QLatin1Char('0') ? 1 : l == QLatin1Char('C') ? 2 : l == QLatin1Char('A') ? 3 : 4;
        if (!CheckTagChars(strText.mid(i, 1), cls, 1)) return false;
    }
    return true;
}

// An empty text passes, so callers that need at least one digit must test for emptiness
// themselves.
bool AllDigits(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Gives a digit from 1 to 7: the herd followed by a five-digit number, taken modulo 7, plus 1. The
// factor 5 is 100000 modulo 7, which stands for shifting the herd five places. Herd 123456 leaves
// 4, so number 1 gives (4 * 5 + 1) % 7 + 1 = 1 and number 2 gives 2.
int CheckDigit(qlonglong herd, qlonglong number) { return static_cast<int>(((herd % 7) * 5 + number % 7) % 7 + 1); }

// Tries the layouts in order against what follows "UK". The order matters, because a twelve-digit
// tag also fits the later nine-digit layout. The short form stops after the first three.
bool CheckUKTag(const QString& strTag, bool blnShortForm)
{
    const QString rest = strTag.mid(2);
    static const char* const layouts[] = {" A0000 00000", "AA0000 00000", "000000000000", "   000 0", "  0000 0",
                                          " 00000 0",     "000000 0",     "000000000",    "000000 00", "00000  00",
                                          "0000   00"};
    const int last = blnShortForm ? 3 : 11;
    for (int n = 1; n <= last; ++n) {
        if (!FitsLayout(rest, QString::fromLatin1(layouts[n - 1]))) continue;
        if (n <= 2) return true;
        // Six herd digits, the check digit, then five for the animal: UK123456100001 passes, as
        // herd 123456 with number 1 gives 1. The result is returned either way; going on would let
        // the nine-digit layout accept a tag whose check digit is wrong.
        if (n == 3) {
            const qlonglong herd = rest.left(6).toLongLong();
            const int check = rest.mid(6, 1).toInt();
            return check == CheckDigit(herd, rest.mid(7, 5).toLongLong());
        }
        if (n <= 7) {
            // From the tag's 11th character: one to four, all but the last digits.
            const QString tail = strTag.mid(10);
            // These layouts cover the tag's first ten characters. In "UK  1234 56A" the tail is
            // "6A": the 6 must be a digit, while the last character is free, as a letter may stand
            // there.
            if (tail.size() >= 1 && tail.size() <= 4 && AllDigits(tail.left(tail.size() - 1))) return true;
            continue;
        }
        // The remaining layouts cover eleven characters, so whatever follows must be digits.
        // Nothing following is accepted too: UK123456789 passes.
        if (AllDigits(strTag.mid(11))) return true;
    }
    return false;
}

// The prefix that a cattle tag without a country code gets.
QString CountryPrefix(const QString& strTag)
{
    // Turns a small pattern notation into an anchored expression: # is a digit, [A-Z] a capital
    // letter, and anything else stands for itself. The whole tag must match, not just its start.
    auto fits = [&](const char* pattern) {
        QString re = QStringLiteral("^");
        for (const char* p = pattern; *p; ++p) {
            if (*p == '#') re += QStringLiteral("[0-9]");
            else if (*p == '[') {
                re += QStringLiteral("[A-Z]");
                // Skips the rest of the five-character "[A-Z]"; the loop's own step takes the last
                // one.
                p += 4;
            } else re += QRegularExpression::escape(QString(QLatin1Char(*p)));
        }
        re += QLatin1Char('$');
        return QRegularExpression(re).match(strTag).hasMatch();
    };
    // The spaces in the prefix right-align a short herd number so that it ends at the tag's eighth
    // character, where CheckUKTag's layouts expect it. "12345 6A" becomes "UK 12345 6A", "1234 5A"
    // becomes "UK  1234 5A" and "123 4A" becomes "UK   123 4A".
    static const char* const group1[] = {"[A-Z]#### #####", "##### #[A-Z]", "##### ##[A-Z]", "##### ###[A-Z]",
                                         "##### ####[A-Z]"};
    static const char* const group2[] = {"[A-Z][A-Z]#### #####", "###### #[A-Z]", "###### ##[A-Z]", "###### ###[A-Z]",
                                         "###### ####[A-Z]", "############", "#########", "##########", "###########",
                                         "###### ##", "###### ###", "###### ####", "###### #####", "#####  ##",
                                         "#####  ###", "#####  ####", "#####  #####", "####   ##", "####   ###",
                                         "####   ####", "####   #####"};
    static const char* const group3[] = {"### #[A-Z]", "### ##[A-Z]", "### ###[A-Z]", "### ####[A-Z]"};
    static const char* const group4[] = {"#### #[A-Z]", "#### ##[A-Z]", "#### ###[A-Z]", "#### ####[A-Z]"};
    for (const char* p : group1)
        if (fits(p)) return QStringLiteral("UK ");
    for (const char* p : group2)
        if (fits(p)) return QStringLiteral("UK");
    for (const char* p : group3)
        if (fits(p)) return QStringLiteral("UK   ");
    for (const char* p : group4)
        if (fits(p)) return QStringLiteral("UK  ");
    // A tag of no known shape gets the plain prefix, and it is left to the later check to refuse
    // it.
    return QStringLiteral("UK");
}

// Tests the shape only, two, three and four digits as in 12/345/6789.
bool IsHoldingNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}/[0-9]{3}/[0-9]{4}$"));
    return re.match(s).hasMatch();
}

// Tests the shape dd/mm/yyyy only, not whether such a day exists.
bool IsDateText(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    return re.match(s).hasMatch();
}

bool FirstTwoDigits(const QString& s) { return s.size() >= 2 && AllDigits(s.left(2)); }

// An empty text passes, since no characters are then tested.
bool AllOfClass(const QString& s, int intClass) { return CheckTagChars(s, intClass, s.size()); }

} // namespace

bool CheckTagChars(const QString& strText, int intClass, int intCount)
{
    // Class 0 raises whatever the text or count, even when there would be nothing to test.
    if (intClass == 0) vb::Raise(2003, QStringLiteral("Bad Test Case = 0 in ValidateEartag1"));
    for (int i = 0; i < intCount; ++i) {
        // Text that ends before intCount characters fails; text that runs on is accepted.
        if (i >= strText.size() || !CharOfClass(strText.at(i), intClass)) return false;
    }
    return true;
}

// strFormatted is the tag itself, except for a tag without a country code, which comes back behind
// two spaces and padded to 14 characters. It is set even when the result is false. With validation
// switched off, any tag passes, including an empty one.
bool CheckEarTag(const QString& strTag, bool blnShortForm, QString& strFormatted)
{
    strFormatted = strTag;
    if (xavora::g->g_blnNoETagValidation) return true;
    if (strTag.startsWith(QLatin1String("UK"))) return CheckUKTag(strTag, blnShortForm);
    if (CountryCodes().contains(strTag.left(2))) {
        const QString rest = strTag.mid(2);
        // Tags of the other countries need only some printable text after the code, and never pass
        // as a short form.
        return !blnShortForm && !rest.isEmpty() && AllOfClass(rest, 2);
    }
    strFormatted = (QStringLiteral("  ") + strTag).leftJustified(14, QLatin1Char(' '));
    if (blnShortForm || strTag.isEmpty() || strTag.size() > 12) return false;
    // The padding lets a tag of up to eleven printable characters fit the second layout. One of
    // twelve needs a space in seventh place or at its end: "ABCDEF 12345" passes, "ABCDEF123456"
    // does not.
    return FitsLayout(strFormatted, QStringLiteral("  CCCCCC CCCCC")) || FitsLayout(strFormatted, QStringLiteral("  CCCCCCCCCCC "));
}

// Normalises the tag in place and then checks it. An early refusal leaves strTag as it was, but
// when the final check fails it already holds the normalised text, so callers must go by the
// result.
bool ValidateEarTag(QString& strTag, vb::Date dtmDOB, bool blnAllowUnknown, const QString& strStockType)
{
    // Accepted before any change, so such a tag keeps its case and spaces.
    if (blnAllowUnknown && strTag.contains(QLatin1String("UNKNOWN"), Qt::CaseInsensitive)) return true;
    QString tag = strTag.trimmed().toUpper();
    if (tag.isEmpty()) return false;
    const bool checkOn = !xavora::g->g_blnNoETagValidation;
    // Other stock, or cattle with validation off, get only the trimming and capitals; no layout is
    // applied.
    if (!strStockType.startsWith(QLatin1Char('B')) || !checkOn) {
        strTag = tag;
        return true;
    }
    // Separators become spaces, which the layouts can match: "A1234/12345" turns into "A1234
    // 12345".
    for (QChar& c : tag) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                        || c == QLatin1Char(' ');
        if (!ok) c = QLatin1Char(' ');
    }
    // A zero serial means no birth date is known, and both rules that depend on the date are then
    // skipped.
    const bool hasDOB = dtmDOB.serial != 0;
    if (hasDOB && dtmDOB >= vb::DateSerial(1998, 9, 1)) {
        // Cattle born on or after 1 September 1998 must carry a country code, so a missing one is
        // added: "A1234 12345" becomes "UK A1234 12345".
        if (!CountryCodes().contains(tag.left(2))) tag = CountryPrefix(tag) + tag;
        // From 2001 a UK tag is "UK" and twelve digits.
        static const QRegularExpression ukNew(QStringLiteral("^UK[0-9]{12}$"));
        if (tag.startsWith(QLatin1String("UK")) && dtmDOB >= vb::DateSerial(2001, 1, 1) && !ukNew.match(tag).hasMatch())
            return false;
    }
    strTag = tag;
    QString formatted;
    return CheckEarTag(tag, false, formatted);
}

// Brings a tag into its stored form and returns it only if it passes the full check; otherwise the
// result is empty.
QString FormatCheckedEarTag(const QString& strTag)
{
    QString prefix;
    const QString rest = xavora::pf->FormatEartag(strTag, false, false, prefix);
    QString stored;
    // When prefix and rest join up to the tag given, it is already in stored form and is taken as
    // it stands.
    if (prefix + rest == strTag) {
        stored = strTag;
    } else {
        QString ignored;
        const bool separator = xavora::pf->FormatEartag(strTag, true, true, ignored) == QLatin1String("True");
        // A tag that has to be rebuilt is accepted only when the rest is all digits and the second
        // call does not answer "True".
        if (separator || rest.isEmpty() || !AllDigits(rest)) return QString();
        stored = prefix + rest;
    }
    // This is a reference to the global switch. It is turned off for the one check, as CheckEarTag
    // would otherwise accept anything, and must be put back on every way out, including when the
    // check raises.
    bool& noCheck = xavora::g->g_blnNoETagValidation;
    const bool saved = noCheck;
    noCheck = false;
    QString formatted;
    bool valid = false;
    try {
        valid = CheckEarTag(stored, false, formatted);
    } catch (...) {
        noCheck = saved;
        throw;
    }
    noCheck = saved;
    return valid ? stored : QString();
}

// strOut receives the trimmed, capitalised value even when the item is refused; for item 100
// CheckEarTag may replace it with the padded form. Items 101 and 104 may be blank, and 102 passes
// when blank because no character is tested. An unknown item number raises.
bool ValidateMovementItem(const QString& strValue, int intItem, QString& strOut)
{
    const QString v = strValue.trimmed().toUpper();
    strOut = v;
    switch (intItem) {
    case 100: return !v.isEmpty() && CheckEarTag(v, false, strOut);
    case 101: return v.isEmpty() || (v.size() == 15 && AllDigits(v));
    case 102: return AllOfClass(v, 2);
    case 103: return IsHoldingNumber(v);
    case 104: return v.isEmpty() || FirstTwoDigits(v);
    case 105: return v == QLatin1String("2") || v == QLatin1String("3") || v == QLatin1String("7");
    case 106: return IsDateText(v);
    default:
        vb::Raise(2057, QStringLiteral("ValidateMovementItem - Invalid Case: ") + QString::number(intItem));
    }
}

// Works like ValidateMovementItem with its own numbering. Item 0 is the only one checked as a
// short form, so it accepts just UK tags of the first three layouts while validation is on. Items
// 5 and 6 require a tag, whereas 7 may be left blank.
bool ValidatePassportItem(const QString& strValue, int intItem, QString& strOut)
{
    const QString v = strValue.trimmed().toUpper();
    strOut = v;
    switch (intItem) {
    case 0: return CheckEarTag(v, true, strOut);
    case 1: return IsDateText(v);
    case 2: return v.isEmpty() || v == QLatin1String("M") || v == QLatin1String("F");
    case 3: return !v.isEmpty();
    case 4: return v.isEmpty() || (v.size() <= 20 && AllOfClass(v, 2));
    case 5:
    case 6: return !v.isEmpty() && CheckEarTag(v, false, strOut);
    case 7: return v.isEmpty() || CheckEarTag(v, false, strOut);
    case 8:
    case 10: return IsHoldingNumber(v);
    case 9:
    case 11: return v.isEmpty() || FirstTwoDigits(v);
    default:
        vb::Raise(2057, QStringLiteral("ValidatePassportItem - Invalid Case: ") + QString::number(intItem));
    }
}

// Returns the tag with its animal number raised by one and the check digit worked out again where
// the layout has one. A tag whose number cannot be found comes back unchanged, so an unchanged
// result means there was no next tag.
QString NextEarTag(const QString& strTag, const QString& strStockType)
{
    if (!strStockType.startsWith(QLatin1Char('B'))) {
        int i = strTag.size();
        while (i > 0 && strTag.at(i - 1).isDigit()) --i;
        // Without digits at the end there is nothing to count up.
        if (i == strTag.size()) return strTag;
        return strTag.left(i) + QString::number(strTag.mid(i).toULongLong() + 1);
    }
    if (xavora::g->g_strHomeCountry == QLatin1String("I")) {
        // The parts are two digits, the herd, the animal's number and an optional check digit.
        // NextEarTagForHerd relies on that last part being optional, since it passes a tag without
        // one.
        static const QRegularExpression ni(QStringLiteral("^UK 9 ([0-9]{2})([0-9]+) ([0-9]+)( ?[0-9])?$"));
        const QRegularExpressionMatch m = ni.match(strTag);
        if (!m.hasMatch()) return strTag;
        const QString two = m.captured(1);
        const QString herdText = m.captured(2);
        const qlonglong herd = herdText.toLongLong();
        const qlonglong number = m.captured(3).toLongLong() + 1;
        const QString herd4 = QString::number(herd).rightJustified(4, QLatin1Char('0'));
        const QString number4 = QString::number(number).rightJustified(4, QLatin1Char('0'));
        // The check digit is the eleven digits modulo 7, plus 1, always taken from the padded
        // parts. "UK 9 123456 0001 5" moves to 91234560002, which leaves 5, giving "UK 9 123456
        // 0002 6".
        const int check = static_cast<int>((QStringLiteral("9") + two + herd4 + number4).toLongLong() % 7 + 1);
        // The new tag follows the old one's style: a herd part of up to three digits without a
        // leading zero stays unpadded. "UK 9 12345 7" gives "UK 9 12345 8 7".
        const bool padded = herdText.size() > 3 || herdText.startsWith(QLatin1Char('0'));
        return QStringLiteral("UK 9 ") + two + (padded ? herd4 : QString::number(herd)) + QLatin1Char(' ')
               + (padded ? number4 : QString::number(number)) + QLatin1Char(' ') + QString::number(check);
    }
    // The animal's number starts at the tenth character, after "UK", six herd digits and one place
    // for the check digit or a separator.
    const QString tail = strTag.mid(9);
    if (tail.isEmpty() || !AllDigits(tail)) return strTag;
    const qlonglong next = tail.toLongLong() + 1;
    // Only five digits are kept, so 99999 is followed by 00000.
    const QString five = QString::number(next).rightJustified(5, QLatin1Char('0')).right(5);
    static const QRegularExpression uk(QStringLiteral("^UK([0-9]{6}).([0-9]{5})$"));
    const QRegularExpressionMatch m = uk.match(strTag);
    // The ninth character may be anything here and is replaced by the new check digit: "UK123456
    // 00001" gives UK123456200002. Other layouts keep their first nine characters.
    if (m.hasMatch()) return strTag.left(8) + QString::number(CheckDigit(m.captured(1).toLongLong(), five.toLongLong())) + five;
    return strTag.left(9) + five;
}

// Finds the number last used under the herd prefix and lets NextEarTag build the tag after it.
// When no usable number is on file, the prefix itself comes back.
QString NextEarTagForHerd(const QString& strPrefix)
{
    jet::Database& db = *xavora::g_dbDataSet;
    if (xavora::g->g_strHomeCountry == QLatin1String("I")) {
        if (strPrefix.isEmpty()) return strPrefix;
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSEarTag LIKE %1 ORDER BY LSDOB DESC, LSIDNo DESC")
                .arg(ulvshared::SqlQuote(strPrefix + QStringLiteral("*"))),
            jet::dbOpenSnapshot);
        QStringList parts;
        // Only the twenty youngest animals with a usable tag count, so old numbers from an earlier
        // round do not decide the next one.
        for (; !rs->EOF_() && parts.size() < 20; rs->MoveNext()) {
            const QString tag = vb::NzStr(rs->Fields(0L).Value());
            if (!tag.startsWith(strPrefix) || tag.size() <= 11) continue;
            // Cuts out the animal's number between an eleven-character prefix and the closing
            // check digit: from "UK 9 123456 0001 5" this leaves "0001".
            QString part = tag.mid(11).trimmed();
            part.chop(1);
            part = part.trimmed();
            if (part.isEmpty() || !AllDigits(part)) continue;
            parts << part;
        }
        if (parts.isEmpty()) return strPrefix;
        // This sorts as text, which is also numeric order for numbers padded to four digits.
        std::sort(parts.begin(), parts.end());
        qlonglong previous = 0;
        for (const QString& p : parts) {
            const qlonglong n = p.toLongLong();
            // A jump of 1000 or more up to a number above 9899 means the numbering has started
            // again. With 0001, 0002, 9998 and 9999 the jump comes at 9998, so the next tag
            // follows 2 and gets 0003.
            if (previous > 0 && n - previous >= 1000 && n > 9899)
                return NextEarTag(strPrefix + QLatin1Char(' ') + QString::number(previous), QStringLiteral("B"));
            previous = n;
        }
        const qlonglong lastNo = parts.last().toLongLong();
        // When 9999 is the highest and no jump was found, counting starts again at 1.
        return NextEarTag(strPrefix + QLatin1Char(' ') + QString::number(lastNo == 9999 ? 0 : lastNo), QStringLiteral("B"));
    }
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT LSEarTag FROM Livestock WHERE Left(LSEarTag, 8) = %1").arg(ulvshared::SqlQuote(strPrefix.left(8))),
        jet::dbOpenSnapshot);
    // -1 marks that no number was found, since 0 is a possible number.
    qlonglong highest = -1;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString last5 = vb::NzStr(rs->Fields(0L).Value()).right(5);
        if (last5.isEmpty() || !AllDigits(last5)) continue;
        highest = std::max(highest, last5.toLongLong());
    }
    if (highest < 0) return strPrefix;
    // The space fills the check digit's place, so an eight-character prefix yields the layout
    // NextEarTag expects.
    return NextEarTag(strPrefix + QLatin1Char(' ') + QString::number(highest).rightJustified(5, QLatin1Char('0')),
                      QStringLiteral("B"));
}

} // namespace IndividualAnimalStatusModule

namespace Temp_Shared_Stuff {

namespace {

// The kind must already be in capitals and checked, as anything other than "S" or "D" gets the
// last label.
forms::Label* LabelOf(const QString& kind, forms::Label* sire, forms::Label* dam, forms::Label* genDam)
{
    return kind == QLatin1String("S") ? sire : kind == QLatin1String("D") ? dam : genDam;
}

} // namespace

// Returns the id of the one animal on file with the parent's tag, or 0. An id alone does not mean
// success: a parent of the wrong sex sets blnError but still returns its id. blnError is only ever
// set here, so the caller must clear it beforehand. A tag that is not on file, or is there more
// than once, gives 0 without an error.
std::int32_t ValidateParentEarTag(bool& blnError, QString& strParentTag, const QString& strParentKind,
                                  const QString& strStockType, forms::Label* lblSire, forms::Label* lblDam,
                                  forms::Label* lblGenDam, const QString& strOwnTag, const QString& strSireTag,
                                  const QString& strDamTag, const QString& strGenDamTag)
{
    const QString kind = strParentKind.toUpper();
    if (kind != QLatin1String("S") && kind != QLatin1String("D") && kind != QLatin1String("GD"))
        vb::Raise(45505, QStringLiteral("Parent EarTag Validation"), QStringLiteral("Unknown Parent Type"));
    // A blank parent tag looks nothing up.
    if (strParentTag.trimmed().isEmpty()) return 0;
    forms::Label* label = LabelOf(kind, lblSire, lblDam, lblGenDam);
    // Shows the reason on the parent's label and flags the error; the 0 it returns lets a caller
    // refuse and leave in one statement.
    auto refuse = [&](const char* text) {
        Shared_Functions::SetStatusLabel(label, true, QString::fromLatin1(text));
        blnError = true;
        return 0;
    };
    const QString tag = strParentTag.trimmed().toUpper();
    const auto same = [&](const QString& other) { return !other.trimmed().isEmpty() && other.trimmed().toUpper() == tag; };
    // The tag is compared with the others on the form before it is normalised, ignoring case and
    // outer spaces; blank ones never match. A sire is held against both dams and a dam against the
    // sire, but the two dam kinds are not compared with each other.
    if (same(strOwnTag)) return refuse("*PROGENY*");
    if (kind != QLatin1String("S") && same(strSireTag)) return refuse("*SIRE*");
    if (kind == QLatin1String("S") && same(strDamTag)) return refuse("*DAM*");
    if (kind == QLatin1String("S") && same(strGenDamTag)) return refuse("*GEN-DAM*");
    QString normal = strParentTag;
    // No birth date is passed for the parent, and a tag containing UNKNOWN is let through to the
    // lookup.
    if (!IndividualAnimalStatusModule::ValidateEarTag(normal, vb::Date(), true, strStockType)) return refuse("*INVALID*");
    strParentTag = normal;

    AnimalMatch m;
    if (!FindAnimalByEarTag(normal, m) || m.lngMatches != 1) return 0;
    // Only the first letter of the types has to agree, so the parent may be of another type within
    // the same kind.
    if (m.strLSIDType.left(1) != strStockType.left(1)) {
        const QString first = m.strLSIDType.left(1);
        refuse(first == QLatin1String("B") ? "*BOVINE*" : first == QLatin1String("S") ? "*SHEEP*" : "*OTHER ANI*");
        forms::Beep();
        return 0;
    }
    static const QStringList known = {"A", "F", "Z", "Y", "R"};
    // Reached only for a parent of the right kind; a status outside the list raises instead of
    // being shown on the label.
    if (!known.contains(m.strStatus))
        vb::Raise(45506, QStringLiteral("Parent EarTag Validation"), QStringLiteral("Unknown Animal Status"));
    if (kind == QLatin1String("S") && m.strRealSex == QLatin1String("F")) {
        refuse("*FEMALE*");
        forms::Beep();
    } else if (kind != QLatin1String("S") && m.strRealSex == QLatin1String("M")) {
        refuse("*MALE*");
        forms::Beep();
    } else {
        Shared_Functions::SetStatusLabel(label, false, QStringLiteral("On File"));
    }
    return m.lngLSIDNo;
}

// Runs ValidateParentEarTag for one box of a form and stores the id found for that parent; the
// other two ids stay as they are. A blank box sets its id to 0, so an earlier parent does not
// linger.
std::int32_t GenericParentTagValidator(bool& blnError, const QString& strParentKind, const QString& strOwnTag,
                                       forms::TextBox* txtDam, forms::TextBox* txtGenDam, forms::TextBox* txtSire,
                                       forms::Label* lblSire, forms::Label* lblDam, forms::Label* lblGenDam,
                                       std::int32_t& lngDamID, std::int32_t& lngGenDamID, std::int32_t& lngSireID,
                                       const QString& strStockType)
{
    const QString kind = strParentKind.toUpper();
    if (kind != QLatin1String("S") && kind != QLatin1String("D") && kind != QLatin1String("GD"))
        vb::Raise(45505, QStringLiteral("GenericParentTagValidator"), QStringLiteral("Unknown Parent Type"));
    // A form without one of the boxes may pass null, which then reads as a blank tag.
    auto text = [](forms::TextBox* t) { return t ? t->Text() : QString(); };
    forms::TextBox* box = kind == QLatin1String("S") ? txtSire : kind == QLatin1String("D") ? txtDam : txtGenDam;
    std::int32_t& id = kind == QLatin1String("S") ? lngSireID : kind == QLatin1String("D") ? lngDamID : lngGenDamID;
    QString tag = text(box);
    // The box's own text is passed among the other tags too. That does no harm, because the
    // validator never compares a kind with its own tag.
    id = ValidateParentEarTag(blnError, tag, kind, strStockType, lblSire, lblDam, lblGenDam, strOwnTag, text(txtSire),
                              text(txtDam), text(txtGenDam));
    // The normalised tag goes back into the box, but only when it differs from what is shown
    // there.
    if (box && !tag.trimmed().isEmpty() && tag != box->Text()) box->Text(tag);
    return id;
}

} // namespace Temp_Shared_Stuff
