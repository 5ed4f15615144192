// Stock items, stock locations and groups, units of measure and stock types:
// single-value lookups and the pick-list recordsets of the stock side.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QStringList>

using ulvshared::SqlQuote;
using stocksql::CountRows;

namespace {

QString numText(std::int32_t n) { return QString::number(n); }

// The conditions are joined without brackets, so one that contains OR must bring its own. An empty
// list gives empty text, which callers test before adding WHERE.
QString andJoin(const QStringList& conditions)
{
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace

// ---- Units of measure

QString PublicFunctions::GetUoMCode(std::int32_t lngUoMNoIn)
{
    auto rs = db().OpenRecordset(QStringLiteral("SELECT UoMCode FROM UoM WHERE UoMNo = ") + numText(lngUoMNoIn),
                                 jet::dbOpenSnapshot);
    return (*rs)(QStringLiteral("UoMCode")).ToString();
}

std::int32_t PublicFunctions::GetUoMNo(const QString& strUoMCodeIn, std::int32_t lngDefaultUoMReturn)
{
    // The whole table is read and compared here, so the code never becomes part of the SQL. Null
    // codes are passed over, letter case is ignored, the first match wins, and the default comes
    // back when nothing matches.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT UoMNo, UoMCode FROM UoM"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant code = (*rs)(QStringLiteral("UoMCode"));
        if (!code.IsNull() && code.ToString().compare(strUoMCodeIn, Qt::CaseInsensitive) == 0)
            return (*rs)(QStringLiteral("UoMNo")).ToLong();
    }
    return lngDefaultUoMReturn;
}

// ---- Locations and groups

std::int32_t PublicFunctions::GetSLGID(const QString& strSLGTypeIn, const QString& strSLGDescIn, bool blnSilent,
                                       bool blnReturnWhereRecords, bool blnGroupsOnly)
{
    // What is raised inside the try block is caught below, shown in the error box and turned into
    // 0. To the caller, 0 can therefore mean no match, several matches or a failed query.
    const QString source = QStringLiteral("GetSLGID");
    try {
        // The length test does not look at blnSilent, so a type that is not two characters long
        // brings up the error box even in a silent call.
        if (strSLGTypeIn.size() != 2)
            vb::Raise(33415, source, strSLGTypeIn + QStringLiteral(" - is an Invalid StockType"));
        QStringList where{QStringLiteral("SLGType = ") + SqlQuote(strSLGTypeIn)};
        // The description is compared with LIKE, so wildcards in it take effect. Left empty, it
        // lets every description of the type match.
        if (!strSLGDescIn.isEmpty()) where << QStringLiteral("SLGDesc LIKE ") + SqlQuote(strSLGDescIn);
        // The lowest number that counts as a group depends on the type: 80 for ZZ, 101 for the
        // others.
        if (blnGroupsOnly)
            where << (strSLGTypeIn == QStringLiteral("ZZ") ? QStringLiteral("SLGNo >= 80")
                                                            : QStringLiteral("SLGNo >= 101"));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE ") + andJoin(where),
                                     jet::dbOpenSnapshot);
        const long n = CountRows(*rs);
        if (n == 1) return (*rs)(QStringLiteral("SLGNo")).ToLong();
        if (n == 0) {
            if (blnSilent) return 0;
            vb::Raise(33415, source, QStringLiteral("No Record returned."));
        }
        // Several matches are an error unless the caller asked for a choice among them. Silent
        // calls get 0 instead of the message.
        if (!blnReturnWhereRecords) {
            if (blnSilent) return 0;
            vb::Raise(33416, source, QStringLiteral("Multiple Records returned."));
        }
        // Kept from the first query as the fallback. The query has no ORDER BY, so which of the
        // matching rows this is depends on the engine.
        const std::int32_t first = (*rs)(QStringLiteral("SLGNo")).ToLong();
        where << QStringLiteral("SLGDFalt = True");
        // The same conditions run again with the default flag added. A flagged row wins over the
        // first one found, and without any flagged row the saved number is returned.
        auto rsDefault = db().OpenRecordset(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE ") + andJoin(where),
                                            jet::dbOpenSnapshot);
        if (rsDefault->EOF_()) return first;
        return (*rsDefault)(QStringLiteral("SLGNo")).ToLong();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return 0;
    }
}

QString PublicFunctions::GetSLGField(std::int32_t lngIDNoIn, const QString& strSLGTypeIn, const QString& strFieldRqdIn,
                                     bool blnSilent, bool blnMatchSLGNoOnly)
{
    const QString source = QStringLiteral("GetSLGField");
    try {
        // With blnMatchSLGNoOnly the type is neither checked nor used in the WHERE clause, and the
        // number alone must identify the row.
        if (!blnMatchSLGNoOnly && strSLGTypeIn.size() != 2)
            vb::Raise(33415, source, strSLGTypeIn + QStringLiteral(" - is an Invalid StockType"));
        // A column name cannot be passed as a quoted value, so it is checked before it is joined
        // into the SQL. A refusal raises an error that ends in the catch block below.
        ulvshared::RequireSafeFieldName(strFieldRqdIn, source);
        QString sql = QStringLiteral("SELECT ") + strFieldRqdIn + QStringLiteral(" FROM StockLocGroup WHERE SLGNo = ")
                      + numText(lngIDNoIn);
        if (!blnMatchSLGNoOnly) sql += QStringLiteral(" AND SLGType = ") + SqlQuote(strSLGTypeIn);
        auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
        const long n = CountRows(*rs);
        // Exactly one row is required. In a silent call both none and several give empty text
        // without a message.
        if (n != 1) {
            if (blnSilent) return QString();
            if (n == 0) vb::Raise(33415, source, QStringLiteral("No Record returned for SLGType ") + strSLGTypeIn);
            vb::Raise(33416, source, QStringLiteral("Multiple Records returned for ") + strSLGTypeIn
                                         + QStringLiteral(" - No ") + numText(lngIDNoIn));
        }
        // A Null field also becomes empty text, so a silent caller cannot tell an empty field from
        // a missing row.
        return rs->Fields(0).Value().IsNull() ? QString() : rs->Fields(0).Value().ToString();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return QString();
    }
}

std::int32_t PublicFunctions::GetDefaultStockLoc(const QString& strDSIDTypeIn, QString* strSLGDescOut)
{
    // The join gives a location once for each stocked item of its type. The repeats do no harm
    // because only the first row is read, but a type without any stocked item yields no location
    // at all.
    QString sql = QStringLiteral("SELECT StockLocGroup.SLGNo, StockLocGroup.SLGDesc FROM Deadstock INNER JOIN StockLocGroup "
                                 "ON StockLocGroup.SLGType = Deadstock.DSIDType "
                                 "WHERE Deadstock.DSStkFlag AND StockLocGroup.SLGNo < 80 AND StockLocGroup.SLGDFalt");
    if (!vb::Trim(strDSIDTypeIn).isEmpty())
        sql += QStringLiteral(" AND StockLocGroup.SLGType = ") + SqlQuote(strDSIDTypeIn);
    // Descending order makes the first row the highest-numbered default location, when several
    // types or several defaults qualify.
    sql += QStringLiteral(" ORDER BY StockLocGroup.SLGNo DESC");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        // The output is cleared as well, so the caller does not keep a description from an earlier
        // call beside the 0.
        if (strSLGDescOut) strSLGDescOut->clear();
        return 0;
    }
    if (strSLGDescOut) *strSLGDescOut = (*rs)(QStringLiteral("SLGDesc")).ToString();
    return (*rs)(QStringLiteral("SLGNo")).ToLong();
}

std::int32_t PublicFunctions::MaxDSItemLocations(std::int32_t lngDSIDIn, const QString& strDSIDTypeIn)
{
    // The result is the highest location number below 80, not a count of locations: with locations
    // 1, 2 and 5 it is 5. An item number of 0 and a blank type each leave their condition out, and
    // no match gives 0.
    QString sql = QStringLiteral("SELECT StockLocGroup.SLGNo FROM Deadstock INNER JOIN StockLocGroup "
                                 "ON StockLocGroup.SLGType = Deadstock.DSIDType "
                                 "WHERE Deadstock.DSStkFlag AND StockLocGroup.SLGNo < 80");
    if (lngDSIDIn != 0) sql += QStringLiteral(" AND Deadstock.DSIDNo = ") + numText(lngDSIDIn);
    if (!vb::Trim(strDSIDTypeIn).isEmpty())
        sql += QStringLiteral(" AND Deadstock.DSIDType = ") + SqlQuote(strDSIDTypeIn);
    sql += QStringLiteral(" ORDER BY StockLocGroup.SLGNo DESC");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    return rs->EOF_() ? 0 : (*rs)(QStringLiteral("SLGNo")).ToLong();
}

std::int32_t PublicFunctions::NumberOfStockedItems(const QString& strDSIDTypeIn)
{
    // Count without GROUP BY returns one row even when nothing matches, so a type with no stocked
    // items gives 0 from N itself.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Count(DSIDNo) AS N FROM Deadstock WHERE DSStkFlag AND DSIDType = ")
                                     + SqlQuote(strDSIDTypeIn),
                                 jet::dbOpenSnapshot);
    return rs->EOF_() ? 0 : (*rs)(QStringLiteral("N")).ToLong();
}

// ---- Stock items

vb::Variant PublicFunctions::GetDSField(std::int32_t lngDSIDNo, const QString& strFieldRqd, bool* vntNotFoundOut)
{
    // Errors raised below end in the error box and an empty Variant, so a caller that must tell a
    // missing item from a failed query has to pass vntNotFoundOut.
    const QString source = QStringLiteral("GetDSField");
    try {
        ulvshared::RequireSafeFieldName(strFieldRqd, source);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + strFieldRqd
                                         + QStringLiteral(" FROM Deadstock WHERE DSIDNo = ") + numText(lngDSIDNo),
                                     jet::dbOpenSnapshot);
        const long n = CountRows(*rs);
        if (n == 0) {
            // Passing the pointer turns a missing item from a shown error into a quiet return. The
            // flag is only ever set to true here, so the caller must set it to false before the
            // call.
            if (vntNotFoundOut) {
                *vntNotFoundOut = true;
                return vb::Variant();
            }
            vb::Raise(35425, source, QStringLiteral("No Records returned for DSIDNo ") + numText(lngDSIDNo));
        }
        if (n > 1) vb::Raise(35425, source, QStringLiteral("Multiple Records returned for DSIDNo ") + numText(lngDSIDNo));
        // The value is handed back unconverted, so a Null in the table reaches the caller as Null.
        return rs->Fields(0).Value();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return vb::Variant();
    }
}

std::int32_t PublicFunctions::GetDSFixedNo(const QString& strDSFixedItemIn, const QString& strDSFixedUseIn,
                                           bool blnSilent)
{
    // There is no catch in this method, so error 78250 and query errors go to the caller, unlike
    // in GetDSField, which shows them and carries on.
    QString sql = QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock WHERE DSFixed = ") + SqlQuote(strDSFixedItemIn);
    if (!strDSFixedUseIn.isEmpty())
        sql += QStringLiteral(" AND DSLTypeUse LIKE ") + stocksql::ContainsPattern(strDSFixedUseIn);
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    // The engine compares text without regard to case: the code itself must match exactly.
    std::int32_t found = 0;
    // Matches are counted after the exact comparison instead of from the recordset. If the table
    // holds both "a" and "A", the query returns two rows, but asking for "A" counts one and
    // succeeds.
    int matches = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if ((*rs)(QStringLiteral("DSFixed")).ToString() != strDSFixedItemIn) continue;
        ++matches;
        found = (*rs)(QStringLiteral("DSIDNo")).ToLong();
    }
    if (matches == 1) return found;
    // No match and several matches are treated alike: 0 in a silent call, otherwise an error.
    if (blnSilent) return 0;
    vb::Raise(78250, QStringLiteral("GetDSFixedNo"),
              QStringLiteral("Multiple or No Records Returned for ") + strDSFixedItemIn);
}

std::int32_t PublicFunctions::GetDSDescNo(const QString& strDSDescIn, const QString& strWhereIn)
{
    QString sql = QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSDesc = ") + SqlQuote(strDSDescIn);
    // The extra condition is SQL supplied by the caller. The brackets keep an OR inside it from
    // bypassing the description test.
    if (!strWhereIn.isEmpty()) sql += QStringLiteral(" AND (") + strWhereIn + QStringLiteral(")");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    // An ambiguous description gives 0 just as an unknown one does, without a message.
    if (CountRows(*rs) != 1) return 0;
    return (*rs)(QStringLiteral("DSIDNo")).ToLong();
}

void PublicFunctions::GetDSforLS(jet::RecordsetPtr& rsOut, const QString& strType, const QString& strDSGroups,
                                 const QString& strDSIDType, const QString& vntDSFixedExclude, bool blnWithTag,
                                 bool blnOnlyStocked, const QString& vntDSTypeExclude, std::int32_t lngDSIDForceInclude,
                                 const QString& vntDSFixedInclude, bool blnOrderByDSDescFirst, bool blnEventsToCheck,
                                 bool blnIncAddInfo1, bool blnIncAddInfo2, bool blnIncAddInfo3,
                                 bool blnOrderByDSUserRef)
{
    const QString source = QStringLiteral("GetDSforLS");
    // A two-character type is reduced to its first letter for the use test, so "ZR" searches for
    // "Z". Any other length is used whole.
    const QString kind = strType.size() == 2 ? strType.left(1) : strType;

    QString sql = QStringLiteral("SELECT ");
    // The two empty columns come first and move the positions of all later ones by two, which
    // matters to a reader that takes fields by index.
    if (blnWithTag) sql += QStringLiteral("'' AS Tag, '' AS TagText, ");
    sql += QStringLiteral("Deadstock.DSIDType, Deadstock.DSIDNo, '' AS Heading, Deadstock.DSDesc, "
                          "Deadstock.DSUserRef AS DSUsrRefDisp, Deadstock.DSGroup, StockLocGroup.SLGDesc, "
                          "Deadstock.DSStkFlag, Deadstock.DSQtyFlag, Deadstock.DSFixed, Deadstock.DSUseUoM, "
                          "Deadstock.DSActionDays, Deadstock.DSMilkQDays, Deadstock.DSMeatQDays, Deadstock.DSCost, "
                          "Deadstock.DSUseQty, Deadstock.DSFepaFlag, Deadstock.DSLerapsMaxDose, "
                          "Deadstock.DSLerapsRating, Deadstock.DSBNoFlag, UoM.UoMCode AS UoUCode, Deadstock.DSUserRef");
    // The optional columns are added after the fixed ones, so the positions of the fixed ones do
    // not depend on these flags.
    if (blnIncAddInfo1) sql += QStringLiteral(", Deadstock.DSAddInfo1");
    if (blnIncAddInfo2) sql += QStringLiteral(", Deadstock.DSAddInfo2");
    if (blnIncAddInfo3) sql += QStringLiteral(", Deadstock.DSAddInfo3");
    // Left joins keep items whose group or unit has no matching row; their SLGDesc or UoUCode is
    // then Null. Jet needs the brackets around the first join when a second one follows.
    sql += QStringLiteral(" FROM (Deadstock LEFT JOIN StockLocGroup ON StockLocGroup.SLGNo = Deadstock.DSGroup) "
                          "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM");

    QStringList where;
    if (!kind.isEmpty()) where << QStringLiteral("Deadstock.DSLTypeUse LIKE ") + stocksql::ContainsPattern(kind);
    // A group list of "0" means all groups, the same as an empty list.
    if (!strDSGroups.isEmpty() && strDSGroups != QStringLiteral("0"))
        where << QStringLiteral("Deadstock.DSGroup IN (") + stocksql::NumberList(strDSGroups, source) + QStringLiteral(")");
    if (!strDSIDType.isEmpty()) where << QStringLiteral("Deadstock.DSIDType = ") + SqlQuote(strDSIDType);
    if (!vb::Trim(vntDSFixedExclude).isEmpty()) {
        QStringList codes;
        // Each character is a code of its own: "AB" becomes 'A','B'. Items with an empty DSFixed
        // are kept explicitly, since the exclusion concerns coded items only.
        for (QChar c : vntDSFixedExclude) codes << SqlQuote(QString(c));
        where << QStringLiteral("(Deadstock.DSFixed = '' OR Deadstock.DSFixed NOT IN (") + codes.join(QLatin1Char(','))
                     + QStringLiteral("))");
    }
    if (blnOnlyStocked) where << QStringLiteral("Deadstock.DSStkFlag = True");
    if (!vntDSTypeExclude.isEmpty())
        where << QStringLiteral("Deadstock.DSIDType NOT IN (") + stocksql::QuotedList(vntDSTypeExclude) + QStringLiteral(")");
    if (!vntDSFixedInclude.isEmpty()) {
        // Read one character at a time like the exclusions, but here items with an empty code drop
        // out, because they are not in the list.
        QStringList codes;
        for (QChar c : vntDSFixedInclude) codes << SqlQuote(QString(c));
        where << QStringLiteral("Deadstock.DSFixed IN (") + codes.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    if (blnEventsToCheck) where << QStringLiteral("Deadstock.DSChkInterval > 0");

    QString condition = andJoin(where);
    if (lngDSIDForceInclude != 0) {
        const QString force = QStringLiteral("Deadstock.DSIDNo = ") + numText(lngDSIDForceInclude);
        // The other conditions are bracketed as one block so that the OR lets the forced item in
        // even when it fails all of them.
        condition = condition.isEmpty() ? force : QStringLiteral("(") + condition + QStringLiteral(") OR ") + force;
    }
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;

    // ZZ sorts as empty text and so comes first, while ZR takes over the key 'ZZ' and moves behind
    // the rest: B, ZR, ZS, ZZ come out as ZZ, B, ZS, ZR.
    QStringList order{QStringLiteral("IIf(Deadstock.DSIDType = 'ZZ', '', IIf(Deadstock.DSIDType = 'ZR', 'ZZ', Deadstock.DSIDType))")};
    if (blnOrderByDSDescFirst) {
        order << QStringLiteral("Deadstock.DSDesc");
        // The user reference takes the place after the leading key in both orders, so it sorts
        // within equal descriptions here and within a group below.
        if (blnOrderByDSUserRef) order << QStringLiteral("Deadstock.DSUserRef");
        order << QStringLiteral("StockLocGroup.SLGDesc");
    } else {
        order << QStringLiteral("StockLocGroup.SLGDesc");
        if (blnOrderByDSUserRef) order << QStringLiteral("Deadstock.DSUserRef");
        order << QStringLiteral("Deadstock.DSDesc");
    }
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    CountRows(*rs);
    // Assigned only after the query and the count have succeeded. An error before this point goes
    // to the caller and leaves its recordset unchanged.
    rsOut = rs;
}

// ---- Stock types

vb::Variant PublicFunctions::GetSTField(const QString& strSTTypeIn, const QString& strFieldRqdIn)
{
    // There is no silent mode: no row, several rows or a refused field name each bring up the
    // error box, and the caller receives an empty Variant.
    const QString source = QStringLiteral("GetSTField");
    try {
        ulvshared::RequireSafeFieldName(strFieldRqdIn, source);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + strFieldRqdIn
                                         + QStringLiteral(" FROM StockTypes WHERE STType = ") + SqlQuote(strSTTypeIn),
                                     jet::dbOpenSnapshot);
        const long n = CountRows(*rs);
        if (n == 0) vb::Raise(33410, source, QStringLiteral("No Record returned for STType ") + strSTTypeIn);
        if (n > 1) vb::Raise(33411, source, QStringLiteral("Multiple Records returned for STType ") + strSTTypeIn);
        return rs->Fields(0).Value();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return vb::Variant();
    }
}

namespace {

// The condition that STType matches a code: a one-character code on the first
// character, a longer one anywhere in the type.
QString typeMatches(const QString& code)
{
    // The star is added after LikeLiteral has treated the code, so it still works as a wildcard.
    // "S" matches types that begin with S but not "ZS", whereas the code "ZS" is searched for at
    // any position.
    if (code.size() == 1)
        return QStringLiteral("StockTypes.STType LIKE ") + SqlQuote(stocksql::LikeLiteral(code) + QStringLiteral("*"));
    return QStringLiteral("StockTypes.STType LIKE ") + stocksql::ContainsPattern(code);
}

// " B, ,ZC" gives B and ZC. Blank parts are dropped so that typeMatches never receives an empty
// code.
QStringList codeList(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

} // namespace

void PublicFunctions::LoadStockTypes(jet::RecordsetPtr& rsOut, const QString& strOrderField, const QString& varInclude,
                                     const QString& varExclude, const QString& varUseType, bool blnDynaset,
                                     bool blnExcludeByMainParameters, std::int32_t lngExcludeByMainParametersLevel,
                                     bool blnExcludeDiaryTypes, std::int32_t lngSTBNo2isAllIn, bool blnHasMilkRecsIn,
                                     bool blnTBRestricted)
{
    try {
        // The caller's exclusions and those derived from the main parameters share one list. They
        // are joined to the inclusions with AND, so a type that is on both sides is left out.
        QStringList exclude = codeList(varExclude);
        if (blnExcludeByMainParameters) {
            // Raised inside the try block, so without the global state the method ends quietly and
            // rsOut is not assigned.
            if (!g) vb::Raise(91);
            const int level = lngExcludeByMainParametersLevel;
            // The sign of a level is ignored: with a limit of 1, levels from -1 to 1 count as
            // switched off, and with a limit of 0 only level 0 does.
            const bool noCattle = std::abs(g->g_intBMLevel) <= level;
            const bool noSheep = std::abs(g->g_intSMLevel) <= level;
            if (noCattle) exclude << QStringLiteral("B");
            if (noSheep) exclude << QStringLiteral("S");
            if (std::abs(g->g_intFMLevel) <= level)
                exclude << QStringLiteral("F") << QStringLiteral("ZC") << QStringLiteral("ZS") << QStringLiteral("ZF");
            // These codes are excluded only when cattle and sheep are both off, so either one is
            // enough to keep them.
            if (noCattle && noSheep) exclude << QStringLiteral("ZG") << QStringLiteral("ZM") << QStringLiteral("ZI");
        }
        const QStringList include = codeList(varInclude);

        QString sql;
        if (blnHasMilkRecsIn) {
            // Counts the milk records per livestock type. Count(MilkAn.MAID) skips Nulls, so
            // animals without a record add nothing. Selecting StockTypes.* keeps the count out of
            // the result, which has the same columns as in the plain query.
            sql = QStringLiteral("SELECT StockTypes.* FROM StockTypes LEFT JOIN "
                                 "(SELECT Livestock.LSIDType AS XLSIDType, Count(MilkAn.MAID) AS RecCount "
                                 "FROM Livestock LEFT JOIN MilkAn ON MilkAn.MALSID = Livestock.LSIDNo "
                                 "GROUP BY Livestock.LSIDType) AS LSMREC ON StockTypes.STType = LSMREC.XLSIDType");
        } else {
            sql = QStringLiteral("SELECT * FROM StockTypes");
        }

        QStringList where;
        if (!include.isEmpty()) {
            // One matching code is enough to include a type, so these are joined with OR. The
            // brackets hold them together when further conditions follow with AND.
            QStringList any;
            for (const QString& c : include) any << typeMatches(c);
            where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        }
        if (!exclude.isEmpty()) {
            // Every exclusion must hold, so the negated tests are joined with AND. Excluding "S"
            // and "ZC" drops types that begin with S and types that contain ZC.
            QStringList none;
            for (const QString& c : exclude) none << QStringLiteral("NOT (") + typeMatches(c) + QStringLiteral(")");
            where << QStringLiteral("(") + none.join(QStringLiteral(" AND ")) + QStringLiteral(")");
        }
        if (!varUseType.isEmpty()) where << QStringLiteral("StockTypes.STUseType LIKE ") + stocksql::ContainsPattern(varUseType);
        if (blnExcludeDiaryTypes) {
            QString kinds = g ? g->g_cnstValidAniLSTypes.ToString() : QStringLiteral("B,G,P,D,S,V,O");
            // The commas go so that the letters can form a character class, and B goes so that
            // types beginning with B are not excluded here. The fallback list becomes '[GPDSVO]*'.
            // Types with STBNoFlag set stay in whatever their first letter.
            kinds.remove(QLatin1Char(',')).remove(QLatin1Char('B'));
            where << QStringLiteral("(StockTypes.STType NOT LIKE ")
                         + SqlQuote(QLatin1Char('[') + kinds + QStringLiteral("]*"))
                         + QStringLiteral(" OR StockTypes.STBNoFlag = True)");
        }
        // Three-way switch: 2 applies no test, 0 keeps the types without the flag, and any other
        // value keeps those with it.
        if (lngSTBNo2isAllIn != 2)
            where << (lngSTBNo2isAllIn != 0 ? QStringLiteral("StockTypes.STBNoFlag = True")
                                            : QStringLiteral("StockTypes.STBNoFlag = False"));
        // LSMREC exists only in the joined query, so this test must depend on the same flag as the
        // choice of SELECT above. A type without livestock has a Null count from the left join.
        if (blnHasMilkRecsIn) where << QStringLiteral("(Not IsNull(LSMREC.RecCount) AND LSMREC.RecCount > 0)");
        // Keeps types with one to three in STNoLocs; zero does not qualify.
        if (blnTBRestricted) where << QStringLiteral("(StockTypes.STNoLocs > 0 AND StockTypes.STNoLocs <= 3)");
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + andJoin(where);
        // The order text becomes part of the SQL as it stands, so it is checked first. A refusal
        // raises an error and ends in the catch block before any query is run.
        stocksql::RequireSafeOrder(strOrderField, QStringLiteral("LoadStockTypes"));
        sql += QStringLiteral(" ORDER BY ") + strOrderField;

        auto rs = db().OpenRecordset(sql, blnDynaset ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
        CountRows(*rs);
        // The last step, reached only when the query has opened and been counted. Since errors are
        // not reported, a caller can detect failure only from rsOut being unchanged.
        rsOut = rs;
    } catch (const vb::Error&) {
        // A bad filter or order ends quietly, leaving the caller's recordset as it was.
    }
}
