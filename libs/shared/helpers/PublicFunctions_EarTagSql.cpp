// Ear-tag and management-code sort keys written as SQL, so that the database
// engine gives every animal (or every code) its key, and the check of a field's
// name among the farm's fields.
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/EarTagSortSql.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace {

// Every {} in the pattern is replaced by the same text, so a formula that reads one column several
// times is written once. The pattern is taken by value because replace changes it in place.
QString sub(QString pattern, const QString& x)
{
    return pattern.replace(QStringLiteral("{}"), x);
}

// The management-code key of the stripped code c (an SQL expression), by the
// same ten rules as AnimalTagSort in management-code mode.
QString mgtCodeKeyExpr(const QString& c)
{
    // The length is itself an SQL expression, worked out by the engine for each row and not here.
    const QString l = QStringLiteral("Len(") + c + QStringLiteral(")");
    auto num = [](const QString& e) { return QStringLiteral("IsNumeric(") + e + QStringLiteral(")"); };
    // The usual key is eight characters wide: six for the number, two for trailing letters, with
    // '@' where a letter is absent. '123' becomes '000123@@', '12A' becomes '000012A@' and '12AB'
    // becomes '000012AB', so the digits stand in the same six places and compare by value.
    const QString r1 = QStringLiteral("Right('000000' & ") + c + QStringLiteral(", 6) & '@@'");
    const QString r2 = c + QStringLiteral(" & '@@'");
    const QString r3 = QStringLiteral("Right('00000000' & ") + c + QStringLiteral(", 7) & '@'");
    const QString r4 = QStringLiteral("Right('00000000' & ") + c + QStringLiteral(", 8)");
    // A code of one letter and digits keeps its letter in front and pads only the digits: 'A12'
    // gives 'A00012@@'. The next formula does the same for two letters, so 'AB12' gives
    // 'AB0012@@'.
    const QString r6 = QStringLiteral("Left(") + c + QStringLiteral(", 1) & Right('00000' & Mid(") + c
                       + QStringLiteral(", 2), 5) & '@@'");
    const QString r7 = QStringLiteral("Left(") + c + QStringLiteral(", 2) & Right('0000' & Mid(") + c
                       + QStringLiteral(", 3), 4) & '@@'");
    const QString r10 = r1;
    const QString first = QStringLiteral("Left(") + c + QStringLiteral(", 1)");
    const QString second = QStringLiteral("Mid(") + c + QStringLiteral(", 2, 1)");
    const QString third = QStringLiteral("Mid(") + c + QStringLiteral(", 3, 1)");
    // The order of the tests matters. The empty code and the single character are settled before
    // Left(c, Len - 2) is reached, where their length would be negative. Wholly numeric codes go
    // first, as they would also pass the later prefix tests. The length limits (more than 5, more
    // than 4) leave long mixed codes unpadded, with only '@@' added.
    return QStringLiteral("iif(") + c + QStringLiteral(" = '', '', iif(") + num(c) + QStringLiteral(", ") + r1
           + QStringLiteral(", iif(") + l + QStringLiteral(" = 1, ") + r2 + QStringLiteral(", iif(")
           + num(QStringLiteral("Left(") + c + QStringLiteral(", ") + l + QStringLiteral(" - 1)")) + QStringLiteral(", ")
           + r3 + QStringLiteral(", iif(")
           + num(QStringLiteral("Left(") + c + QStringLiteral(", ") + l + QStringLiteral(" - 2)")) + QStringLiteral(", ")
           + r4 + QStringLiteral(", iif(NOT ") + num(first) + QStringLiteral(", iif(") + num(second)
           + QStringLiteral(", iif(") + l + QStringLiteral(" > 5, ") + r2 + QStringLiteral(", ") + r6
           + QStringLiteral("), iif(") + num(third) + QStringLiteral(", ") + r7 + QStringLiteral(", ") + r2
           + QStringLiteral(")), iif(") + l + QStringLiteral(" > 4, ") + r2 + QStringLiteral(", ") + r10
           + QStringLiteral(")))))))");
}

// The fourteen-character key of the ear tag in column t: the tag
// right-aligned in fourteen, its first eight characters and its last five.
QString fourteenKey(const QString& t)
{
    // Eight and five make thirteen, so the ninth of the fourteen characters is left out. In
    // 'UK123456 00123' that is the blank, and the key is 'UK12345600123'. A shorter tag is filled
    // with blanks on the left, which keeps the key thirteen wide.
    return sub(QStringLiteral("Left(Right(Space(14) & {}, 14), 8) & Right(Right(Space(14) & {}, 14), 5)"), t);
}

// The cattle key of a Northern Ireland data set, from the tag's herd and
// animal numbers, worked out in steps over the animals the inner SELECT
// gives (XLSIDNo, ETTag and any further columns passed on): one derived
// table per step, each reading the plain columns of the step before, so
// that no expression nests deeper than the engine's parser allows.
// Gives XLSIDNo, ET1 (the tag's middle part), TagPartOne, TagPartTwo and
// EarTagSort, and the columns passed on.
QString tagPartsKeySelect(const QString& inner, const QString& passOn)
{
    const QString t = QStringLiteral("ETTag");
    // The middle part of the tag: without the country prefix (and "9" of a
    // Northern Ireland tag) and without a check character at the end.
    const QString check = sub(QStringLiteral("({} LIKE '* #' OR {} LIKE '*-#' OR {} LIKE '* [A-Z]' OR {} LIKE '*-[A-Z]')"), t);
    // 'UK' and 'UK 9' on their own are kept out of the prefix branch, because the length worked
    // out for Mid would be negative: for 'UK' it is 2 - 3 = -1.
    const QString uk = sub(QStringLiteral("({} LIKE 'UK*' AND {} <> 'UK' AND {} <> 'UK 9')"), t);
    const QString start = sub(QStringLiteral("iif({} LIKE 'UK 9*', 5, 3)"), t);
    // With a check character, 'UK 9 1234 0056 7' has length 16 and start 5, so Mid takes 16 - 1 -
    // 5 = 10 characters, and Trim leaves '1234 0056'. A tag without the UK prefix is read from its
    // first character and loses its last two when it ends in a check character.
    const QString middle = QStringLiteral("Trim(iif(") + uk + QStringLiteral(", Mid(") + t + QStringLiteral(", ") + start
                           + QStringLiteral(", iif(") + check + QStringLiteral(", len(") + t + QStringLiteral(") - 1 - ")
                           + start + QStringLiteral(", len(") + t + QStringLiteral(") - ") + start
                           + QStringLiteral(")), Mid(") + t + QStringLiteral(", 1, iif(") + check
                           + QStringLiteral(", len(") + t + QStringLiteral(") - 2, len(") + t + QStringLiteral(")))))");
    // Split at the first blank, or at the first dash when it comes first or
    // there is no blank.
    const QString e = QStringLiteral("ET1");
    // InStr counts from 1 and gives 0 when nothing is found, so this flag is 1 only for a middle
    // part that has neither separator.
    const QString none = sub(QStringLiteral("iif(InStr({}, ' ') = 0 AND InStr({}, '-') = 0, 1, 0)"), e);
    // For '12-34 56' the dash is at 3 and the blank at 6, so the split is at 3. With neither
    // present the result is 0, which the step that cuts the parts must not use; it looks at ETNone
    // first.
    const QString sep = sub(QStringLiteral("iif(InStr({}, ' ') = 0 OR (InStr({}, '-') > 0 AND InStr({}, '-') < "
                                           "InStr({}, ' ')), InStr({}, '-'), InStr({}, ' '))"),
                            e);
    // The comma belongs to the passed-on columns, so that an empty list adds nothing. These names
    // are repeated at each level, so they must be plain column names that the inner SELECT gives.
    const QString on = passOn.isEmpty() ? QString() : QStringLiteral(", ") + passOn;
    const QString a = QStringLiteral("SELECT XLSIDNo, ETTag, ") + middle + QStringLiteral(" AS ET1") + on
                      + QStringLiteral(" FROM (") + inner + QStringLiteral(") AS ETA");
    const QString b = QStringLiteral("SELECT XLSIDNo, ETTag, ET1, ") + none + QStringLiteral(" AS ETNone, ") + sep
                      + QStringLiteral(" AS ETSep") + on + QStringLiteral(" FROM (") + a + QStringLiteral(") AS ETB");
    // Testing ETNone first avoids Left(ET1, -1) for a tag that cannot be split. Both parts are
    // then empty, and since empty text is not numeric, the key falls back to the
    // fourteen-character form.
    const QString c = QStringLiteral("SELECT XLSIDNo, ETTag, ET1, iif(ETNone = 1, '', Trim(Left(ET1, ETSep - 1))) AS "
                                     "TagPartOne, iif(ETNone = 1, '', Trim(Mid(ET1, ETSep + 1))) AS TagPartTwo")
                      + on + QStringLiteral(" FROM (") + b + QStringLiteral(") AS ETC");
    // Two numeric parts give a key of fixed width: two digits, then four, then four. Parts '1234'
    // and '0056' of a 'UK 9' tag give 'UK 9 ' & '12' & '0034' & '0056'. The fallback reads the
    // whole tag and not its middle part, which is why ETTag is carried through each step.
    const QString key = QStringLiteral("iif(IsNumeric(TagPartOne) AND IsNumeric(TagPartTwo), iif(ETTag LIKE 'UK 9*', "
                                       "'UK 9 ', '') & Left(TagPartOne, 2) & Right('0000' & Mid(TagPartOne, 3), 4) & "
                                       "Right('0000' & TagPartTwo, 4), ")
                        + fourteenKey(t) + QStringLiteral(")");
    return QStringLiteral("SELECT XLSIDNo, ET1, TagPartOne, TagPartTwo, ") + key + QStringLiteral(" AS EarTagSort") + on
           + QStringLiteral(" FROM (") + c + QStringLiteral(") AS ETD");
}

// A FROM item written by a caller: a table or query name with an optional alias.
bool isSafeTableItem(const QString& text)
{
    // The name is either a plain word or bracketed text without quotes, semicolons or nested
    // brackets, and an alias needs the word AS. '[My Query] AS Q' passes; 'Livestock L', a list of
    // tables and a subquery do not. The pattern is static, so it is built once.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\[\]'";]+\])(?:\s+AS\s+[A-Za-z_][A-Za-z0-9_]*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

} // namespace

// The column text goes into the SQL as given, twice, so it must be a column or expression that may
// be repeated. This is the plain key, without the split into herd and animal numbers.
QString ulvshared::EarTagSortKeySql(const QString& earTagColumn)
{
    return fourteenKey(earTagColumn);
}

// Builds a SELECT with one row per animal and, unless bNoJoin is set, wraps it as a LEFT JOIN on
// LSIDNo under the caller's alias. The two names are checked only when they are written into the
// SQL; with bNoJoin they are ignored. Both forms of the SELECT give the same columns, so callers
// can read XLSIDNo, ET1, TagPartOne, TagPartTwo and EarTagSort either way.
QString PublicFunctions::EarTagSortJoin(const QString& strLSTableToJoinIn, const QString& strLSIDTypeIn,
                                        bool blnDiaryStyleIn, const QString& strLSETJoinNameIn, std::int32_t lLSIDNo,
                                        bool bNoJoin, bool bIncludeMgtCodeSort)
{
    if (!bNoJoin) {
        ulvshared::RequireSafeFieldName(strLSTableToJoinIn, QStringLiteral("EarTagSortJoin"));
        ulvshared::RequireSafeFieldName(strLSETJoinNameIn, QStringLiteral("EarTagSortJoin"));
    }
    // The split key is used only if all of these hold: not diary style, an animal type that is
    // empty or begins with a capital B, and home country "I". Without the global object g the
    // plain key is used.
    const bool compute = !blnDiaryStyleIn
                         && (strLSIDTypeIn.isEmpty() || strLSIDTypeIn.startsWith(QLatin1Char('B')))
                         && g && g->g_strHomeCountry == QStringLiteral("I");

    // Zero or a negative number means all animals. The fragments are simply strung together, so
    // the blank at the end of each one keeps the SQL words apart.
    const QString where =
        lLSIDNo > 0 ? QStringLiteral("WHERE Livestock.LSIDNo = ") + QString::number(lLSIDNo) + QStringLiteral(" ") : QString();
    // A LEFT JOIN keeps animals that have no row in MgtCodeSort; their sort key then comes out as
    // Null.
    const QString mgtJoin =
        bIncludeMgtCodeSort ? QStringLiteral("LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo ") : QString();
    QString sql = bNoJoin ? QString() : QStringLiteral("LEFT JOIN (");
    if (compute) {
        // The X in XLSIDNo and XMgtCodeSort keeps the names apart from LSIDNo and MgtCodeSort in
        // the query this is joined to, where a bare column name would otherwise be ambiguous.
        const QString inner = QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag AS ETTag")
                              + (bIncludeMgtCodeSort ? QStringLiteral(", MgtCodeSort.MgtCodeSort AS XMgtCodeSort")
                                                     : QString())
                              + QStringLiteral(" FROM Livestock ") + mgtJoin + where;
        sql += QLatin1Char(' ')
               + tagPartsKeySelect(inner, bIncludeMgtCodeSort ? QStringLiteral("XMgtCodeSort") : QString())
               + QLatin1Char(' ');
    } else {
        // The three empty columns stand in for the parts that are not worked out here, so that a
        // query naming them still runs.
        sql += QStringLiteral(" SELECT Livestock.LSIDNo AS XLSIDNo, '' AS ET1, '' AS TagPartOne, '' AS TagPartTwo, ")
               + fourteenKey(QStringLiteral("Livestock.LSEarTag")) + QStringLiteral(" AS EarTagSort ");
        if (bIncludeMgtCodeSort) sql += QStringLiteral("   ,MgtCodeSort.MgtCodeSort AS XMgtCodeSort ");
        sql += QStringLiteral("FROM Livestock ") + mgtJoin + where;
    }
    if (bNoJoin) return sql;
    return sql + QStringLiteral(") AS ") + strLSETJoinNameIn + QStringLiteral(" ON ") + strLSTableToJoinIn
           + QStringLiteral(".LSIDNo = ") + strLSETJoinNameIn + QStringLiteral(".XLSIDNo ");
}

// Gives a bracketed SELECT without an alias, to be placed in a caller's FROM clause. For the code
// 'AB 12' the steps give the parts 'AB' and '12', then the stripped code 'AB12', then the key
// 'AB0012@@'.
QString PublicFunctions::JohnesANCDBMgtCodeSortSelectQuery(const QString& sCodeTable, const QString& sCodeField)
{
    // Table and field names cannot be passed as quoted values, so both are checked before any SQL
    // is built. Error 5 is VB's invalid procedure call.
    if (!isSafeTableItem(sCodeTable))
        vb::Raise(5, QStringLiteral("JohnesANCDBMgtCodeSortSelectQuery"), QStringLiteral("Not a table name: ") + sCodeTable);
    ulvshared::RequireSafeFieldName(sCodeField, QStringLiteral("JohnesANCDBMgtCodeSortSelectQuery"));
    // One level per step, so that the key formula reads a plain column and
    // stays within the engine's parser depth.
    const QString f = QStringLiteral("JACode");
    // Only the first blank splits the code. Without one the whole code is the left part and the
    // right part is empty, which also avoids Left with a length of -1.
    const QString left = sub(QStringLiteral("iif(InStr({}, ' ') = 0, Trim({}), Trim(Left({}, InStr({}, ' ') - 1)))"), f);
    const QString right = sub(QStringLiteral("iif(InStr({}, ' ') = 0, '', Trim(Mid({}, InStr({}, ' ') + 1)))"), f);
    // Grouping by the field that First reads gives one row per distinct code, however many rows of
    // the table hold it.
    const QString firsts = QStringLiteral("SELECT First(") + sCodeField + QStringLiteral(") AS JACode FROM ") + sCodeTable
                           + QStringLiteral(" GROUP BY ") + sCodeField;
    const QString parts = QStringLiteral("SELECT JACode, ") + left + QStringLiteral(" AS MgtCodeLeft, ") + right
                          + QStringLiteral(" AS MgtCodeRight FROM (") + firsts + QStringLiteral(") AS JAFirst");
    const QString stripped = QStringLiteral("SELECT JACode, MgtCodeLeft, MgtCodeRight, MgtCodeLeft & MgtCodeRight AS "
                                            "MgtCodeStripped FROM (")
                             + parts + QStringLiteral(") AS JAParts");
    return QStringLiteral("(SELECT JACode, MgtCodeLeft, MgtCodeRight, MgtCodeStripped, ")
           + mgtCodeKeyExpr(QStringLiteral("MgtCodeStripped")) + QStringLiteral(" AS MgtCodeSort FROM (") + stripped
           + QStringLiteral(") AS JAStripped) ");
}

// Searches the database first and then, if given, the lines held in memory. lngIDNoOut is set only
// on a database match; a match in memory returns true and leaves it as it was.
bool PublicFunctions::CheckFieldNameExists(const QString& strNameIn, const QString& strTypeIn,
                                           std::int32_t& lngIDNoOut, std::int32_t lngIgnoreArrayLine,
                                           const std::vector<std::vector<vb::Variant>>* vntArrayIn)
{
    const QString type = strTypeIn.trimmed();
    // A type of one character matches every type that begins with it, any other type must match
    // exactly. Wildcards in the character are bracketed to stand for themselves. The '[' has to be
    // replaced first, or the brackets added for '*', '?' and '#' would be escaped in turn.
    const QString typeTest = type.size() == 1
                                 ? QStringLiteral("Livestock.LSIDType LIKE ")
                                       + ulvshared::SqlQuote(QString(type).replace(QStringLiteral("["), QStringLiteral("[[]"))
                                                                 .replace(QStringLiteral("*"), QStringLiteral("[*]"))
                                                                 .replace(QStringLiteral("?"), QStringLiteral("[?]"))
                                                                 .replace(QStringLiteral("#"), QStringLiteral("[#]"))
                                                             + QStringLiteral("*"))
                                 : QStringLiteral("Livestock.LSIDType = ") + ulvshared::SqlQuote(strTypeIn);
    auto rs = db().OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDNo, iif(IsNull(GroundTypes.GTDesc), '', GroundTypes.GTDesc) AS LSEID, "
                       "Livestock.LSEarTag FROM Livestock LEFT JOIN GroundTypes ON Livestock.LSAddInfo2 = "
                       "GroundTypes.GTID WHERE ")
            + typeTest + QStringLiteral(" AND Livestock.LSName = ") + ulvshared::SqlQuote(strNameIn),
        jet::dbOpenSnapshot);
    // BOF and EOF are both true only for an empty recordset. If several animals match, the number
    // of the first row is returned.
    if (!(rs->BOF_() && rs->EOF_())) {
        lngIDNoOut = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        rs->Close();
        return true;
    }
    rs->Close();
    // The outer index is the column and the inner one the line. Names are in column 7, so at least
    // eight columns are needed.
    if (!vntArrayIn || vntArrayIn->size() < 8) return false;
    const std::vector<vb::Variant>& names = (*vntArrayIn)[7];
    for (size_t i = 1; i < names.size(); ++i) {
        if (static_cast<std::int32_t>(i) == lngIgnoreArrayLine) continue;
        if (!names[i].IsNull() && names[i].ToString() == strNameIn) return true;
    }
    return false;
}
