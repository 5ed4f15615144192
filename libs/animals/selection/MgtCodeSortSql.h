#pragma once
// The saved query MgtCodeSort as the data set's conversions write it: each
// animal's management code split at its first blank, and the sort key
// worked out over the code without that blank (its nesting stays within
// what the engine's parser takes), with the milk-recording line numbers'
// key joined or without it.  The herd list and the summaries recognise this
// text to work the sort key out themselves.
#include <QString>
#include <QStringView>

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

// A management code of one to fifteen digits alone: the standard query's
// key for it is the code padded to six places and "@@".
inline bool IsDigitsOnlyMgtCode(QStringView code)
{
    if (code.isEmpty() || code.size() > 15) return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
inline QString DigitsMgtCodeSortKey(QStringView code)
{
    return (QStringLiteral("000000") + code.toString()).right(6) + QStringLiteral("@@");
}

// The same test in the engine's SQL over a code column.  Where the column's
// size is at most fifteen (the engine holds every value to it) the code need
// only be not empty.
inline QString DigitsOnlyMgtCodeSql(const QString& column, bool sizeAtMostFifteen = false)
{
    return column + QStringLiteral(" NOT LIKE '*[!0-9]*' AND ") +
           (sizeAtMostFifteen ? column + QStringLiteral(" <> ''") : QStringLiteral("Len(") + column + QStringLiteral(") BETWEEN 1 AND 15"));
}

// The column XLSMgtCodeSort worked out on each animal's own Livestock row in
// place of the standard query joined: a code of digits alone keyed here, any
// other read from the saved query for that animal alone (all its rows carry
// the same key); no row gives no key, as the join did.
inline QString OwnRowMgtCodeSortColumnSql(bool sizeAtMostFifteen = false)
{
    return QStringLiteral("Nz(IIf(") + DigitsOnlyMgtCodeSql(QStringLiteral("Livestock.LSMgtCode"), sizeAtMostFifteen) +
           QStringLiteral(", Right('000000' & Livestock.LSMgtCode, 6) & '@@', "
                          "(SELECT TOP 1 MgtCodeSort.MgtCodeSort FROM MgtCodeSort "
                          "WHERE MgtCodeSort.LSIDNo = Livestock.LSIDNo)), '') AS XLSMgtCodeSort");
}

} // namespace aniselect
