// The flock lambings and the flock's money by sex over a period, with the
// individually recorded sheep added on request.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"

namespace {

// " AND (field >= #from#)" and " AND (field <= #to#)" for the bounds given.
QString SheepFlockPeriod(const QString& field, const vb::Variant& from, const vb::Variant& to)
{
    namespace sh = ulvanimals::sheep;
    // Both bounds are inclusive, and each is added only if it was given, so with neither the
    // result is empty and no date is shut out. The text begins with AND, so it can only follow a
    // WHERE clause that already has a condition.
    QString sql;
    if (sh::SheepDateGiven(from))
        sql += QStringLiteral(" AND (") + field + QStringLiteral(" >= ") + ulvshared::SqlDateTime(vb::CDate(from)) + QStringLiteral(")");
    if (sh::SheepDateGiven(to))
        sql += QStringLiteral(" AND (") + field + QStringLiteral(" <= ") + ulvshared::SqlDateTime(vb::CDate(to)) + QStringLiteral(")");
    return sql;
}

} // namespace

// Reads one row per matching usage record, with sex, date and size, in date order. With
// blnIncludeIndividual false, strTempSIQueryNameIn is neither checked nor used.
jet::RecordsetPtr CAniReports::SDLambingData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                             const vb::Variant& varDtmMovementDateToIn, bool blnIncludeIndividual,
                                             const QString& strTempSIQueryNameIn, bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDLambingData");
    const QString q = sh::SheepCheckedQueryName(strTempQueryNameIn, source, false);
    // The returned name is not kept here; the call is made for the check alone, before the
    // database is fetched.
    if (blnIncludeIndividual) sh::SheepCheckedQueryName(strTempSIQueryNameIn, source, false);
    jet::Database& db = sh::SheepDataSet(source);
    // The name of the id column depends on how the work query was built: LSIDNo, or XLSIDNo when
    // the prefix flag is set. Both joins below use this key.
    const QString key = q + (blnIncXLSIDPrefix ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
    // Jet needs nested brackets when more than two tables are joined. The joins are outer, but the
    // WHERE on Deadstock.DSFixed drops animals with no matching usage, since a Null there never
    // equals 'B'.
    QString sql = QStringLiteral("SELECT Livestock.LSSex AS LSSex, Usage.UseDate AS UseDate, Usage.UseLSSize AS UseLSSize FROM ((")
                  + q + QStringLiteral(" LEFT JOIN Livestock ON (Livestock.LSIDNo = ") + key
                  + QStringLiteral(")) LEFT JOIN Usage ON (Usage.UseLSID = ") + key
                  + QStringLiteral(")) LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) WHERE (Deadstock.DSFixed = 'B')")
                  + SheepFlockPeriod(QStringLiteral("Usage.UseDate"), varDtmMovementDateFromIn, varDtmMovementDateToIn);
    if (blnIncludeIndividual) {
        // The individual query has to supply three columns in the same order as the flock SELECT,
        // because a union matches columns by position and takes their names from the first SELECT.
        const QString individual = SIReportQueryString(strTempSIQueryNameIn, QStringLiteral("SLAM"), {}, varDtmMovementDateFromIn,
                                                       varDtmMovementDateToIn);
        // The union is ordered by its first column of dates.
        sql = QStringLiteral("SELECT * FROM ((") + sql + QStringLiteral(") UNION ALL (") + individual
              + QStringLiteral(")) ORDER BY UseDate");
    } else {
        // Without the union there is a single SELECT, so the date can be named by its table.
        sql += QStringLiteral(" ORDER BY Usage.UseDate");
    }
    return sh::SheepSnapshot(db, sql);
}

// Builds SQL text only and runs nothing. Three branches give cost lines in one shape: usage,
// invoice net values and invoice deductions. Usage is limited by UseDate, the other two by
// InvDate.
QString CAniReports::SDCostQueryString(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                       const vb::Variant& varDtmMovementDateToIn, bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString q = sh::SheepCheckedQueryName(strTempQueryNameIn, QStringLiteral("SDCostQueryString"), false);
    const QString key = q + (blnIncXLSIDPrefix ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
    // Every branch is wrapped in the same head and tail, so the six columns line up across the
    // union. A column added to one branch must be added to all.
    const QString head = QStringLiteral("SELECT '' AS MoveDate, Livestock.LSSex AS LSSex, ");
    const QString tail = QStringLiteral(", '' AS SexCode, '' AS LSIDNo FROM ");
    // This fragment closes one bracket more than it opens. Whoever uses it must put the opening
    // bracket in front: the invoice branch adds one, and the deductions branch adds two because it
    // joins a further table.
    const QString invoiceFrom = q + QStringLiteral(" LEFT JOIN Livestock ON (Livestock.LSIDNo = ") + key
                                + QStringLiteral(")) LEFT JOIN Invoice ON (Invoice.InvStkID = Livestock.LSIDNo)");
    const QString invoicePeriod = SheepFlockPeriod(QStringLiteral("Invoice.InvDate"), varDtmMovementDateFromIn, varDtmMovementDateToIn);
    // The cost is UseAvValue where DSStkFlag is set on the joined Deadstock row, and UseValue
    // otherwise. The cost type is the usage's own UseDSIDType.
    const QString usage = head
                          + QStringLiteral("Usage.UseDSIDType AS CostType, iif(Deadstock.DSStkFlag, Usage.UseAvValue, "
                                           "Usage.UseValue) AS Cost")
                          + tail + QStringLiteral("((") + q + QStringLiteral(" LEFT JOIN Livestock ON (Livestock.LSIDNo = ") + key
                          + QStringLiteral(")) LEFT JOIN Usage ON (Usage.UseLSID = ") + key
                          + QStringLiteral(")) LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) "
                                           "WHERE (Livestock.LSDeleteInd = '') AND (Usage.UseType = 'U')")
                          + SheepFlockPeriod(QStringLiteral("Usage.UseDate"), varDtmMovementDateFromIn, varDtmMovementDateToIn);
    // The pattern '[PSRD]' matches exactly one character out of the four, so longer type codes do
    // not pass.
    const QString invoice = head + QStringLiteral("Invoice.InvType AS CostType, Invoice.InvNet AS Cost") + tail
                            + QStringLiteral("(") + invoiceFrom + QStringLiteral(" WHERE (Invoice.InvType like '[PSRD]')")
                            + invoicePeriod;
    // Only S and D invoices yield deductions, under the fixed type 'LS'. An S invoice of net 100
    // with amounts 2, 1, 0 and 1 gives an S line of 100 here and an LS line of 4. An invoice with
    // no InvoiceAn row gives a Null cost, which Sum later skips.
    const QString deductions = head
                               + QStringLiteral("'LS' AS CostType, (InvoiceAn.IACur1 + InvoiceAn.IACur2 + InvoiceAn.IACur3 + "
                                                "InvoiceAn.IACur4) AS Cost")
                               + tail + QStringLiteral("((") + invoiceFrom
                               + QStringLiteral(") LEFT JOIN InvoiceAn ON (InvoiceAn.IAInvID = Invoice.InvID) "
                                                "WHERE (Invoice.InvType like '[SD]')")
                               + invoicePeriod;
    return QStringLiteral("( ") + usage + QStringLiteral(" ) UNION ( ") + invoice + QStringLiteral(" ) UNION ( ") + deductions
           + QStringLiteral(") ");
}

// Totals the cost lines into one row per sex. The lines are first stored as a temporary query,
// then grouped by a second statement. The arguments for individual sheep matter only when
// blnIncludeIndividual is true.
jet::RecordsetPtr CAniReports::SDCostData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                          const vb::Variant& varDtmMovementDateToIn, bool blnIncludeIndividual,
                                          const QString& strTempSIQueryNameIn, const QString& strTempSIReportQueryIn,
                                          const QString& strSexCodeIn, const QString& strRealSexIn, const QString& strOffSexIn,
                                          bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDCostData");
    // The names are checked before any work query is created, so a failure here has nothing to
    // clean up.
    sh::SheepCheckedQueryName(strTempQueryNameIn, source, false);
    if (blnIncludeIndividual) {
        sh::SheepCheckedQueryName(strTempSIQueryNameIn, source, false);
        sh::SheepCheckedQueryName(strTempSIReportQueryIn.trimmed(), source);
    }
    jet::Database& db = sh::SheepDataSet(source);
    const QString t = sh::SheepTempName(QStringLiteral("TEMP_SDUSAGEDATA"));
    // A query definition cannot be created under a name already in use, so one left under this
    // name has to go first.
    sh::SheepDropQuery(db, t);
    try {
        QString lines = SDCostQueryString(strTempQueryNameIn, varDtmMovementDateFromIn, varDtmMovementDateToIn, blnIncXLSIDPrefix);
        // The flock union is bracketed as a unit, and UNION ALL then keeps each individual line
        // even if it equals a flock line.
        if (blnIncludeIndividual)
            lines = QStringLiteral("(") + lines + QStringLiteral(") UNION ALL (")
                    + SIReportQueryString(strTempSIQueryNameIn, QStringLiteral("SFIN"), strTempSIReportQueryIn,
                                          varDtmMovementDateFromIn, varDtmMovementDateToIn, {}, 0, {}, strSexCodeIn,
                                          strRealSexIn, strOffSexIn, {}, {}, 0, 0, {}, {}, 0, 0, {}, {}, 0, {}, false,
                                          false, true, QStringLiteral("ANY"), false, {}, blnIncXLSIDPrefix)
                    + QStringLiteral(")");
        db.CreateQueryDef(t, lines);
        // Builds one conditional total, putting the work query's name in place of %1. For FeedCost
        // it gives Sum(iif(t.CostType = 'ZG', t.Cost, 0)), so a sex with no feed lines shows 0 and
        // not Null.
        const auto sum = [&t](const QString& cond, const QString& alias) {
            return QStringLiteral("Sum(iif(") + cond.arg(t) + QStringLiteral(", ") + t + QStringLiteral(".Cost, 0)) AS ") + alias;
        };
        // The conditions do not overlap, so a line counts in one total only. HealthEtcCost takes
        // every type not in its list, which must therefore name all types the other totals use.
        // For one sex, lines of P 500, ZG 40 and an unlisted type 10 give PurchCost 500, FeedCost
        // 40 and HealthEtcCost 10.
        const QString sql = QStringLiteral("SELECT first(") + t + QStringLiteral(".LSSex) AS LSSex, ")
                            + sum(QStringLiteral("%1.CostType LIKE '[PR]'"), QStringLiteral("PurchCost")) + QStringLiteral(", ")
                            + sum(QStringLiteral("not (%1.CostType IN ('P', 'S', 'R', 'D', 'ZR', 'ZG', 'LS'))"),
                                  QStringLiteral("HealthEtcCost"))
                            + QStringLiteral(", ") + sum(QStringLiteral("%1.CostType = 'ZG'"), QStringLiteral("FeedCost"))
                            + QStringLiteral(", ") + sum(QStringLiteral("%1.CostType = 'LS'"), QStringLiteral("LSCost"))
                            + QStringLiteral(", ") + sum(QStringLiteral("%1.CostType LIKE '[SD]'"), QStringLiteral("SaleValue"))
                            + QStringLiteral(", ") + sum(QStringLiteral("%1.CostType = 'ZR'"), QStringLiteral("OtherSalesValue"))
                            + QStringLiteral(" FROM ") + t + QStringLiteral(" GROUP BY ") + t + QStringLiteral(".LSSex");
        // The statement reads from the work query, so the recordset must be opened before that
        // query is dropped.
        jet::RecordsetPtr rs = sh::SheepSnapshot(db, sql);
        sh::SheepDropQuery(db, t);
        return rs;
    } catch (...) {
        // A refused statement leaves no work query behind.
        sh::SheepDropQuery(db, t);
        // Passes the same exception on, so the caller sees the original failure.
        throw;
    }
}
