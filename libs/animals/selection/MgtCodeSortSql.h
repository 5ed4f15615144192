#pragma once
// The saved query MgtCodeSort as the data set's conversions write it: each
// animal's management code split at its first blank, and the sort key
// worked out over the code without that blank (its nesting stays within
// what the engine's parser takes), with the milk-recording line numbers'
// key joined or without it.  The herd list recognises this text to work the
// sort key out itself.
#include <QString>

namespace aniselect {

inline QString StandardMgtCodeSortSql(bool withLineNumbers)
{
    const QString source = QStringLiteral(
        "(SELECT LSIDNo, LSMgtCode, "
        "Trim(IIf(InStr(LSMgtCode, ' ') > 0, Left(LSMgtCode, InStr(LSMgtCode, ' ') - 1), LSMgtCode)) AS MgtCodeLeft, "
        "Trim(IIf(InStr(LSMgtCode, ' ') > 0, Mid(LSMgtCode, InStr(LSMgtCode, ' ') + 1), '')) AS MgtCodeRight, "
        "Trim(IIf(InStr(LSMgtCode, ' ') > 0, Left(LSMgtCode, InStr(LSMgtCode, ' ') - 1), LSMgtCode)) & "
        "Trim(IIf(InStr(LSMgtCode, ' ') > 0, Mid(LSMgtCode, InStr(LSMgtCode, ' ') + 1), '')) AS MgtCodeStripped "
        "FROM Livestock) AS Livestock");
    // The key's rules in order: empty; numeric; one character; numeric
    // without the last character; numeric without the last two; a digit
    // first; a digit second; a digit third; otherwise.
    const QString s = QStringLiteral("Livestock.MgtCodeStripped");
    auto r = [&](const char* pattern) { return QString::fromLatin1(pattern).replace(QStringLiteral("S"), s); };
    const QString key =
        QStringLiteral("IIf(%1 = '', '', ").arg(s) + r("IIf(IsNumeric(S), Right('000000' & S, 6) & '@@', ") +
        r("IIf(Len(S) = 1, S & '@@', ") + r("IIf(IsNumeric(Left(S, Len(S) - 1)), Right('00000000' & S, 7) & '@', ") +
        r("IIf(Len(S) > 2 And IsNumeric(Left(S, IIf(Len(S) > 2, Len(S) - 2, 1))), Right('00000000' & S, 8), ") +
        r("IIf(Left(S, 1) LIKE '[0-9]', IIf(Len(S) <= 4, Right('000000' & S, 6) & '@@', S & '@@'), ") +
        r("IIf(Mid(S, 2, 1) LIKE '[0-9]', IIf(Len(S) <= 5, Left(S, 1) & Right('00000' & Mid(S, 2), 5) & '@@', S & '@@'), ") +
        r("IIf(Mid(S, 3, 1) LIKE '[0-9]', Left(S, 2) & Right('0000' & Mid(S, 3), 4) & '@@', ") +
        r("S & '@@'))))))))") + QStringLiteral(" As MgtCodeSort ");
    const QString head = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSMgtCode, Livestock.MgtCodeLeft, "
                                        "Livestock.MgtCodeRight, Livestock.MgtCodeStripped, ") +
                         key;
    if (withLineNumbers)
        return head + QStringLiteral(", Iif(MROLNo > 0,  right$('000000' + CStr(MROLNo), 6) & '@@', '') AS MROCodeSort FROM ") +
               source + QStringLiteral(" LEFT JOIN MROLineNos ON MROLineNos.MROLSID = Livestock.LSIDNo ");
    return head + QStringLiteral(" From ") + source + QStringLiteral(" ");
}

} // namespace aniselect
