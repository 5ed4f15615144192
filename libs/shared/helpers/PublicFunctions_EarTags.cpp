// Ear tags and animal sort keys: keys that order ear tags and management
// codes correctly as plain text, and small tag and herd-number helpers.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Strings.h"

#include <algorithm>

namespace {

// Converts to a number; the empty text does not.
bool numericText(const QString& s)
{
    // Text made only of blanks counts as empty, so a missing tag part is not taken for a number.
    if (vb::Trim(s).isEmpty()) return false;
    return vb::IsNumeric(vb::Variant(s));
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The start counts from 1, as in VB. A length of zero or less gives empty text, so callers may
// subtract prefix and check character without testing the result first.
QString midSafe(const QString& s, int start, int length)
{
    if (length <= 0 || start < 1) return {};
    return vb::Mid(s, start, length);
}

bool endsInCheckCharacter(const QString& tag)
{
    return vb::Like(tag, QStringLiteral("* #")) || vb::Like(tag, QStringLiteral("*-#"))
        || vb::Like(tag, QStringLiteral("* [A-Z]")) || vb::Like(tag, QStringLiteral("*-[A-Z]"));
}

// Tries the split key first and falls back to the fourteen-character key. For '12345 0067 8' the
// check character goes, the parts are '12345' and '0067', and the key is '12' + '0345' + '0067' =
// '1203450067'.
QString earTagKey(const QString& tag)
{
    const int len = tag.length();
    const bool check = endsInCheckCharacter(tag);
    const bool ni = vb::Like(tag, QStringLiteral("UK 9*"));
    QString middle;
    if (vb::Like(tag, QStringLiteral("UK*")) && tag != QLatin1String("UK") && tag != QLatin1String("UK 9")) {
        const int start = ni ? 5 : 3;
        middle = vb::Trim(midSafe(tag, start, len - start - (check ? 1 : 0)));
    } else {
        middle = vb::Trim(midSafe(tag, 1, len - (check ? 2 : 0)));
    }

    QString partOne, partTwo;
    const int blank = middle.indexOf(QLatin1Char(' '));
    const int dash = middle.indexOf(QLatin1Char('-'));
    if (blank >= 0 || dash >= 0) {
        // indexOf gives -1 for an absent separator, so absence is tested before the positions are
        // compared. Otherwise a missing dash would seem to come first.
        const int sep = (blank < 0 || (dash >= 0 && dash < blank)) ? dash : blank;
        partOne = vb::Trim(middle.left(sep));
        partTwo = vb::Trim(middle.mid(sep));
    }
    if (numericText(partOne) && numericText(partTwo)) {
        return (ni ? QStringLiteral("UK 9 ") : QString()) + partOne.left(2)
            + vb::Right(QStringLiteral("0000") + partOne.mid(2), 4)
            + vb::Right(QStringLiteral("0000") + partTwo, 4);
    }
    // Reached when there is no separator or a part is not numeric. It uses the whole tag, with
    // prefix and check character.
    const QString r = vb::Right(vb::Space(14) + tag, 14);
    return r.left(8) + r.right(5);
}

// The rules are tried from the most numeric code to the least, and the first match decides. The
// filler '@' comes just before 'A' in character order, so '10' ('000010@@') sorts before '10A'
// ('000010A@'), and that before '10AB' ('000010AB').
QString mgtCodeKey(const QString& code)
{
    QString c;
    const int blank = code.indexOf(QLatin1Char(' '));
    if (blank < 0) c = code;
    else c = vb::Trim(code.left(blank)) + vb::Trim(code.mid(blank + 1));
    if (c.isEmpty()) return {};

    const int l = c.length();
    const QString at2 = QStringLiteral("@@");
    if (numericText(c)) return vb::Right(QStringLiteral("000000") + c, 6) + at2;
    // One character must be settled here: the tests below take l - 2 characters, and QString::left
    // returns the whole text for a negative count.
    if (l == 1) return c + at2;
    if (numericText(c.left(l - 1))) return vb::Right(QStringLiteral("00000000") + c, 7) + QStringLiteral("@");
    if (numericText(c.left(l - 2))) return vb::Right(QStringLiteral("00000000") + c, 8);
    const bool n1 = numericText(c.mid(0, 1));
    const bool n2 = numericText(c.mid(1, 1));
    if (!n1 && n2) {
        if (l > 5) return c + at2;
        return c.left(1) + vb::Right(QStringLiteral("00000") + c.mid(1), 5) + at2;
    }
    if (!n1) {
        if (l >= 3 && numericText(c.mid(2, 1)))
            return c.left(2) + vb::Right(QStringLiteral("0000") + c.mid(2), 4) + at2;
        return c + at2;
    }
    // What is left begins with a digit but has letters further in. Up to four characters are
    // padded, so '1AB2' gives '001AB2@@'; longer codes stay as they are.
    if (l > 4) return c + at2;
    return vb::Right(QStringLiteral("000000") + c, 6) + at2;
}

} // namespace

QString PublicFunctions::AnimalTagSort(const QString& sAnimalTag, bool bEarTag)
{
    if (vb::Trim(sAnimalTag).isEmpty()) return {};
    return bEarTag ? earTagKey(sAnimalTag) : mgtCodeKey(sAnimalTag);
}

// Takes off a leading "UK", reports it in sPrefixOut, and removes the separators from the rest:
// 'UK 123-4' gives '1234'. With bExcludeSpace set, blanks are neither removed nor counted as
// separators. In check mode nothing is removed from the rest, and the answer is the text "True" or
// "False"; the prefix is still reported.
QString PublicFunctions::FormatEartag(const QString& sEarTag, bool bCheckOnly, bool bExcludeSpace,
                                      QString& sPrefixOut)
{
    sPrefixOut.clear();
    QString tag = sEarTag;
    if (tag.startsWith(QLatin1String("UK"))) {
        tag = tag.mid(2);
        sPrefixOut = QStringLiteral("UK");
    }
    QStringList separators = {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("-")};
    if (!bExcludeSpace) separators.prepend(QStringLiteral(" "));
    if (bCheckOnly) {
        const bool any = std::any_of(separators.begin(), separators.end(),
                                     [&](const QString& s) { return tag.contains(s); });
        return any ? QStringLiteral("True") : QStringLiteral("False");
    }
    for (const QString& s : separators) tag.remove(s);
    return tag;
}

QString PublicFunctions::FormatFHNo(const QString& sFHNo)
{
    return vb::Trim(sFHNo).remove(QLatin1Char(' '));
}

bool PublicFunctions::NumericMgtCode(const QString& scode)
{
    // This test also turns away empty text, for which all_of would return true. The digit test
    // then refuses numbers written with a sign or a decimal point.
    if (!numericText(scode)) return false;
    return std::all_of(scode.begin(), scode.end(), isDigit);
}
