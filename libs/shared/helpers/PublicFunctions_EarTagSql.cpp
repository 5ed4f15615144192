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

QString sub(QString pattern, const QString& x)
{
    return pattern.replace(QStringLiteral("{}"), x);
}

// The management-code key of the stripped code c (an SQL expression), by the
// same ten rules as AnimalTagSort in management-code mode.
QString mgtCodeKeyExpr(const QString& c)
{
    const QString l = QStringLiteral("Len(") + c + QStringLiteral(")");
    auto num = [](const QString& e) { return QStringLiteral("IsNumeric(") + e + QStringLiteral(")"); };
    const QString r1 = QStringLiteral("Right('000000' & ") + c + QStringLiteral(", 6) & '@@'");
    const QString r2 = c + QStringLiteral(" & '@@'");
    const QString r3 = QStringLiteral("Right('00000000' & ") + c + QStringLiteral(", 7) & '@'");
    const QString r4 = QStringLiteral("Right('00000000' & ") + c + QStringLiteral(", 8)");
    const QString r6 = QStringLiteral("Left(") + c + QStringLiteral(", 1) & Right('00000' & Mid(") + c
                       + QStringLiteral(", 2), 5) & '@@'");
    const QString r7 = QStringLiteral("Left(") + c + QStringLiteral(", 2) & Right('0000' & Mid(") + c
                       + QStringLiteral(", 3), 4) & '@@'");
    const QString r10 = r1;
    const QString first = QStringLiteral("Left(") + c + QStringLiteral(", 1)");
    const QString second = QStringLiteral("Mid(") + c + QStringLiteral(", 2, 1)");
    const QString third = QStringLiteral("Mid(") + c + QStringLiteral(", 3, 1)");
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

// The parts of the ear-tag key over the tag column t: with byTagParts the
// middle part of the tag and its two numbers as well.
struct EarTagKeyParts {
    QString middle, partOne, partTwo, sortKey;
};

EarTagKeyParts earTagKeyParts(const QString& t, bool byTagParts)
{
    const QString fourteen = QStringLiteral("Left(Right(Space(14) & {}, 14), 8) & Right(Right(Space(14) & {}, 14), 5)");
    EarTagKeyParts key;
    if (!byTagParts) {
        key.sortKey = sub(fourteen, t);
        return key;
    }
    // The middle part of the tag: without the country prefix (and "9" of a
    // Northern Ireland tag) and without a check character at the end.
    const QString check = sub(QStringLiteral("({} LIKE '* #' OR {} LIKE '*-#' OR {} LIKE '* [A-Z]' OR {} LIKE '*-[A-Z]')"), t);
    const QString uk = sub(QStringLiteral("({} LIKE 'UK*' AND {} <> 'UK' AND {} <> 'UK 9')"), t);
    const QString start = sub(QStringLiteral("iif({} LIKE 'UK 9*', 5, 3)"), t);
    const QString e = QStringLiteral("Trim(iif(") + uk + QStringLiteral(", Mid(") + t + QStringLiteral(", ") + start
                      + QStringLiteral(", iif(") + check + QStringLiteral(", len(") + t + QStringLiteral(") - 1 - ")
                      + start + QStringLiteral(", len(") + t + QStringLiteral(") - ") + start
                      + QStringLiteral(")), Mid(") + t + QStringLiteral(", 1, iif(") + check + QStringLiteral(", len(")
                      + t + QStringLiteral(") - 2, len(") + t + QStringLiteral(")))))");
    // Split at the first blank, or at the first dash when it comes first or there is no blank.
    const QString none = sub(QStringLiteral("(InStr({}, ' ') = 0 AND InStr({}, '-') = 0)"), e);
    const QString sep = sub(QStringLiteral("iif(InStr({}, ' ') = 0 OR (InStr({}, '-') > 0 AND InStr({}, '-') < "
                                           "InStr({}, ' ')), InStr({}, '-'), InStr({}, ' '))"),
                            e);
    const QString p1 = QStringLiteral("iif(") + none + QStringLiteral(", '', Trim(Left(") + e + QStringLiteral(", ")
                       + sep + QStringLiteral(" - 1)))");
    const QString p2 = QStringLiteral("iif(") + none + QStringLiteral(", '', Trim(Mid(") + e + QStringLiteral(", ")
                       + sep + QStringLiteral(" + 1)))");
    key.middle = e;
    key.partOne = p1;
    key.partTwo = p2;
    key.sortKey = QStringLiteral("iif(IsNumeric(") + p1 + QStringLiteral(") AND IsNumeric(") + p2
                  + QStringLiteral("), iif(") + t + QStringLiteral(" LIKE 'UK 9*', 'UK 9 ', '') & Left(") + p1
                  + QStringLiteral(", 2) & Right('0000' & Mid(") + p1
                  + QStringLiteral(", 3), 4) & Right('0000' & ") + p2 + QStringLiteral(", 4), ")
                  + sub(fourteen, t) + QStringLiteral(")");
    return key;
}

// A FROM item written by a caller: a table or query name with an optional alias.
bool isSafeTableItem(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\[\]'";]+\])(?:\s+AS\s+[A-Za-z_][A-Za-z0-9_]*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

} // namespace

QString ulvshared::EarTagSortKeySql(const QString& earTagColumn, bool byTagParts)
{
    return earTagKeyParts(earTagColumn, byTagParts).sortKey;
}

QString PublicFunctions::EarTagSortJoin(const QString& strLSTableToJoinIn, const QString& strLSIDTypeIn,
                                        bool blnDiaryStyleIn, const QString& strLSETJoinNameIn, std::int32_t lLSIDNo,
                                        bool bNoJoin, bool bIncludeMgtCodeSort)
{
    if (!bNoJoin) {
        ulvshared::RequireSafeFieldName(strLSTableToJoinIn, QStringLiteral("EarTagSortJoin"));
        ulvshared::RequireSafeFieldName(strLSETJoinNameIn, QStringLiteral("EarTagSortJoin"));
    }
    const bool compute = !blnDiaryStyleIn
                         && (strLSIDTypeIn.isEmpty() || strLSIDTypeIn.startsWith(QLatin1Char('B')))
                         && g && g->g_strHomeCountry == QStringLiteral("I");

    QString columns = QStringLiteral("Livestock.LSIDNo AS XLSIDNo, ");
    const EarTagKeyParts key = earTagKeyParts(QStringLiteral("Livestock.LSEarTag"), compute);
    if (compute) {
        columns += key.middle + QStringLiteral(" AS ET1, ") + key.partOne + QStringLiteral(" AS TagPartOne, ") + key.partTwo
                   + QStringLiteral(" AS TagPartTwo, ") + key.sortKey + QStringLiteral(" AS EarTagSort ");
    } else {
        columns += QStringLiteral("'' AS ET1, '' AS TagPartOne, '' AS TagPartTwo, ") + key.sortKey
                   + QStringLiteral(" AS EarTagSort ");
    }
    if (bIncludeMgtCodeSort) columns += QStringLiteral("   ,MgtCodeSort.MgtCodeSort AS XMgtCodeSort ");

    QString sql = bNoJoin ? QString() : QStringLiteral("LEFT JOIN (");
    sql += QStringLiteral(" SELECT ") + columns + QStringLiteral("FROM Livestock ");
    if (bIncludeMgtCodeSort)
        sql += QStringLiteral("LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo ");
    if (lLSIDNo > 0) sql += QStringLiteral("WHERE Livestock.LSIDNo = ") + QString::number(lLSIDNo) + QStringLiteral(" ");
    if (bNoJoin) return sql;
    return sql + QStringLiteral(") AS ") + strLSETJoinNameIn + QStringLiteral(" ON ") + strLSTableToJoinIn
           + QStringLiteral(".LSIDNo = ") + strLSETJoinNameIn + QStringLiteral(".XLSIDNo ");
}

QString PublicFunctions::JohnesANCDBMgtCodeSortSelectQuery(const QString& sCodeTable, const QString& sCodeField)
{
    if (!isSafeTableItem(sCodeTable))
        vb::Raise(5, QStringLiteral("JohnesANCDBMgtCodeSortSelectQuery"), QStringLiteral("Not a table name: ") + sCodeTable);
    ulvshared::RequireSafeFieldName(sCodeField, QStringLiteral("JohnesANCDBMgtCodeSortSelectQuery"));
    // One level per step, so that the key formula reads a plain column and
    // stays within the engine's parser depth.
    const QString f = QStringLiteral("JACode");
    const QString left = sub(QStringLiteral("iif(InStr({}, ' ') = 0, Trim({}), Trim(Left({}, InStr({}, ' ') - 1)))"), f);
    const QString right = sub(QStringLiteral("iif(InStr({}, ' ') = 0, '', Trim(Mid({}, InStr({}, ' ') + 1)))"), f);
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

bool PublicFunctions::CheckFieldNameExists(const QString& strNameIn, const QString& strTypeIn,
                                           std::int32_t& lngIDNoOut, std::int32_t lngIgnoreArrayLine,
                                           const std::vector<std::vector<vb::Variant>>* vntArrayIn)
{
    const QString type = strTypeIn.trimmed();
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
    if (!(rs->BOF_() && rs->EOF_())) {
        lngIDNoOut = vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value());
        rs->Close();
        return true;
    }
    rs->Close();
    if (!vntArrayIn || vntArrayIn->size() < 8) return false;
    const std::vector<vb::Variant>& names = (*vntArrayIn)[7];
    for (size_t i = 1; i < names.size(); ++i) {
        if (static_cast<std::int32_t>(i) == lngIgnoreArrayLine) continue;
        if (!names[i].IsNull() && names[i].ToString() == strNameIn) return true;
    }
    return false;
}
