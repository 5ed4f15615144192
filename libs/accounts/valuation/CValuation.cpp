/*
 * Turns an item, a location and an accounting year into the Jet SELECT that reads the matching
 * stock records. The builders share one path: yearEnds settles the two dates, conditions gather in
 * a list, and whereClause joins them ahead of an ORDER BY that starts with the item. Goods-out
 * notes and contractors' orders differ only in column names, so both go through movementsQuery.
 * Only the year-end stock-take check opens a query itself; the rest hand back text.
 */
#include "libs/accounts/valuation/CValuation.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QStringList>

XAVORA_REGISTER_CLASS(UlvAccounts, CValuation, CValuation)

namespace {

// Jet reads a #...# date month first whatever the local settings, so a day-first 5 April would be
// taken as 4 May.
QString dateLiteral(vb::Date d)
{
    return QLatin1Char('#') + ulvshared::PF().DateToUSstr(d) + QLatin1Char('#');
}

// The conditions joined by AND, and the statement's tail.
QString whereClause(const QStringList& conditions)
{
    // The leading space lets the result follow a table name directly, and an empty list gives no
    // WHERE at all.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Prefers the shared object and tests for it on each call, so one that is set later takes over
// from the local fallback.
DAO_ADO_Functions& dao()
{
    if (ulvshared::DAO_ADO)
        return *ulvshared::DAO_ADO;
    static DAO_ADO_Functions own;
    return own;
}

} // namespace

void CValuation::yearEnds(std::int32_t lngYearOrdinalIn, const vb::Variant& vntDtmLastYEIn,
                          const vb::Variant& vntDtmThisYEIn, vb::Date& dtmLastYE, vb::Date& dtmThisYE)
{
    // The dates count only as a pair: if just one is given it is ignored and both come from the
    // ordinal.
    if (vntDtmLastYEIn.IsEmpty() || vntDtmThisYEIn.IsEmpty()) {
        vb::Date previous;
        // GetYEDates fills this year end first and last year end second, the reverse of this
        // method's own parameters. The third date is not needed here.
        ulvshared::PF().GetYEDates(lngYearOrdinalIn, dtmThisYE, dtmLastYE, previous);
    } else {
        dtmLastYE = vb::CDate(vntDtmLastYEIn);
        dtmThisYE = vb::CDate(vntDtmThisYEIn);
    }
}

QString CValuation::yearWindow(const QString& expr, vb::Date dtmLastYE, vb::Date dtmThisYE, bool blnFutureYear)
{
    // For year ends 31 March 2023 and 31 March 2024 this gives > 31 March 2023 AND < 1 April 2024.
    // The added day keeps entries with a time of day on the final date inside the year.
    QString s = expr + QStringLiteral(" > ") + dateLiteral(dtmLastYE);
    if (!blnFutureYear)
        s += QStringLiteral(" AND ") + expr + QStringLiteral(" < ") + dateLiteral(dtmThisYE + 1.0);
    return s;
}

// The future-year flag matters only for lngYearEndRecord 0, and the year-end flag only for the
// other values.
QString CValuation::StockTakeRecordsQuery(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                          std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                          const vb::Variant& vntDtmThisYEIn, std::int32_t lngYearEndRecord,
                                          bool blnFutureYear, bool blnIgnoreYEFlag)
{
    vb::Date lastYE, thisYE;
    yearEnds(lngYearOrdinalIn, vntDtmLastYEIn, vntDtmThisYEIn, lastYE, thisYE);
    QStringList where;
    if (lngDSIDNoIn > 0)
        where << QStringLiteral("STKDSID = %1").arg(lngDSIDNoIn);
    // The year-end cases compare for equality, so they rely on STKDate holding a plain date
    // without a time.
    if (lngYearEndRecord == 0)
        where << yearWindow(QStringLiteral("STKDate"), lastYE, thisYE, blnFutureYear);
    else if (lngYearEndRecord == 1)
        where << QStringLiteral("STKDate = ") + dateLiteral(thisYE);
    else
        where << QStringLiteral("STKDate = ") + dateLiteral(lastYE);
    if (lngYearEndRecord != 0 && !blnIgnoreYEFlag)
        where << QStringLiteral("STKYERec = True");
    // Zero means all locations, but a negative location still filters, unlike the item number,
    // which must be above zero to count.
    if (lngLocationIn != 0)
        where << QStringLiteral("STKDSLoc = %1").arg(lngLocationIn);
    // Within an item: gains first, then none, then losses, each by date.
    return QStringLiteral("SELECT * FROM StockTake") + whereClause(where)
        + QStringLiteral(" ORDER BY STKDSID, Sgn(STKQtyGain) DESC, STKDate, STKDSLoc, STKNo");
}

bool CValuation::DoYEStocktakeRecordsExist(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                           std::int32_t lngLocationIn, bool blnIgnoreYEFlag)
{
    // The Empty dates make the ordinal decide the year, and the 1 asks for stock takes dated on
    // that year's end.
    const QString sql = StockTakeRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, lngLocationIn, vb::Variant(),
                                              vb::Variant(), 1, false, blnIgnoreYEFlag);
    Declarations& g = ulvshared::G();
    if (!g.DBDll)
        vb::Raise(91, QStringLiteral("CValuation.DoYEStocktakeRecordsExist"));
    jet::QueryDefPtr qd = g.DBDll->CreateQueryDef(QString(), sql);
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    // A DAO snapshot's RecordCount need not be the full total before MoveLast, but it is above
    // zero as soon as there is a row, which is enough here.
    const bool exist = rs->RecordCount() != 0;
    rs->Close();
    return exist;
}

// Starts from Deadstock, so the item filter and the sort use DSIDNo rather than the invoice's own
// stock column.
QString CValuation::StockInvoiceLinesQuery(std::int32_t lngDSIDNoIn, std::int32_t lngYearOrdinalIn,
                                           const vb::Variant& vntDtmLastYEIn, const vb::Variant& vntDtmThisYEIn,
                                           bool blnFutureYear)
{
    // Both ranges end at this year end whatever the future-year flag says.
    (void)blnFutureYear;
    vb::Date lastYE, thisYE;
    yearEnds(lngYearOrdinalIn, vntDtmLastYEIn, vntDtmThisYEIn, lastYE, thisYE);
    // Below accounts level 1 the goods received and despatched notes (R and D) are read as well;
    // from level 1 on, only purchases and sales are.
    const std::int32_t accountsLevel =
        ulvshared::PF().TranslateParamString(ulvshared::G().g_strOptionsDataMax, PSC_ACCOUNTS);
    // BETWEEN includes both ends, so the range starts a day after last year end: 1 April 2023 to
    // 31 March 2024 for March year ends.
    const QString from = dateLiteral(lastYE + 1.0), to = dateLiteral(thisYE);
    QStringList where;
    where << QStringLiteral("InvID Is Not Null");
    where << (accountsLevel < 1 ? QStringLiteral("InvType LIKE '[PSRD]'") : QStringLiteral("InvType LIKE '[PS]'"));
    if (lngDSIDNoIn > 0)
        where << QStringLiteral("DSIDNo = %1").arg(lngDSIDNoIn);
    where << QStringLiteral("InvOFDate BETWEEN %1 AND %2").arg(from, to);
    where << QStringLiteral("InvDate BETWEEN %1 AND %2").arg(from, to);
    // The LEFT JOIN yields a row for items without invoice lines too; the InvID condition drops
    // those. The iif folds R into P, and the remaining types become S.
    return QStringLiteral("SELECT DSIDNo, InvID, InvLoc, InvBatchNo, InvDate, InvOFDate, "
                          "iif(InvType LIKE '[PR]','P','S') AS Type, InvQty, InvNet "
                          "FROM Deadstock LEFT JOIN Invoice ON Invoice.InvStkID = Deadstock.DSIDNo")
        + whereClause(where) + QStringLiteral(" ORDER BY DSIDNo, InvOFDate, InvLoc, InvBatchNo, InvDate, InvID");
}

// Column names and the condition go into the text as they stand, so a MovementTable must be built
// from fixed names and never from user input. Its condition is always added and may not be empty.
QString CValuation::movementsQuery(const MovementTable& t, std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                   std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                   const vb::Variant& vntDtmThisYEIn, bool blnFutureYear)
{
    vb::Date lastYE, thisYE;
    yearEnds(lngYearOrdinalIn, vntDtmLastYEIn, vntDtmThisYEIn, lastYE, thisYE);
    QStringList where;
    if (lngDSIDNoIn > 0)
        where << QStringLiteral("%1 = %2").arg(t.item).arg(lngDSIDNoIn);
    where << yearWindow(t.date, lastYE, thisYE, blnFutureYear);
    if (lngLocationIn != 0)
        where << QStringLiteral("%1 = %2").arg(t.location).arg(lngLocationIn);
    where << t.condition;
    return QStringLiteral("SELECT * FROM ") + t.table + whereClause(where) + QStringLiteral(" ORDER BY ") + t.orderBy;
}

QString CValuation::StockGoodsOutRecordsQuery(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                              std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                              const vb::Variant& vntDtmThisYEIn, bool blnFutureYear)
{
    // The members are set by position and are all strings, so a swapped pair would compile and
    // quietly give a wrong query. Rows are dated by InvOFDate; InvDate only helps to sort them.
    static const MovementTable invoices{QStringLiteral("Invoice"),   QStringLiteral("InvStkID"),
                                        QStringLiteral("InvOFDate"), QStringLiteral("InvLoc"),
                                        QStringLiteral("InvType = 'D'"),
                                        QStringLiteral("InvStkID, InvOFDate, InvLoc, InvDate, InvID")};
    return movementsQuery(invoices, lngYearOrdinalIn, lngDSIDNoIn, lngLocationIn, vntDtmLastYEIn, vntDtmThisYEIn,
                          blnFutureYear);
}

QString CValuation::StockContractorsRecordsQuery(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                                 std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                                 const vb::Variant& vntDtmThisYEIn, bool blnFutureYear)
{
    // Only order lines with OrdStkControl set count as stock movements, placed in the year by
    // their action date.
    static const MovementTable orders{QStringLiteral("Orders"),        QStringLiteral("OrdDSID"),
                                      QStringLiteral("OrdActionDate"), QStringLiteral("OrdLoc"),
                                      QStringLiteral("OrdStkControl = True"),
                                      QStringLiteral("OrdDSID, OrdActionDate, OrdLoc, OrdID")};
    return movementsQuery(orders, lngYearOrdinalIn, lngDSIDNoIn, lngLocationIn, vntDtmLastYEIn, vntDtmThisYEIn,
                          blnFutureYear);
}

// Each filter is added only when its argument asks for it; the year window always applies, to a
// date chosen row by row.
QString CValuation::StockUsageRecordsQuery(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                           std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                           const vb::Variant& vntDtmThisYEIn, const QString& strUseType,
                                           bool blnFutureYear, std::int32_t lngUsageSign)
{
    vb::Date lastYE, thisYE;
    yearEnds(lngYearOrdinalIn, vntDtmLastYEIn, vntDtmThisYEIn, lastYE, thisYE);
    // A profit record counts on its sale's goods date, any other usage on its own.
    const QString rowDate = QStringLiteral("iif(UseType = 'P',InvOFDate,UseDate)");
    QStringList where;
    // Jet takes an unknown column name for a parameter and then fails to open the query, so
    // UseStatus is named only where the table has it. The Is Null tests keep rows whose comparison
    // would give Null. A "U" row with UseLSIDType "F1" is dropped at UseStatus 1 and kept at 2.
    if (dao().DBFieldExists(QStringLiteral("UseStatus"), QStringLiteral("Usage")))
        // Estimated uses on fields do not count: only actual or actualised ones.
        where << QStringLiteral("(UseType <> 'U' OR UseType Is Null OR UseLSIDType Is Null "
                                "OR UseLSIDType NOT LIKE 'F*' OR UseStatus >= 2)");
    if (lngDSIDNoIn > 0)
        where << QStringLiteral("UseDSID = %1").arg(lngDSIDNoIn);
    where << yearWindow(rowDate, lastYE, thisYE, blnFutureYear);
    if (lngLocationIn != 0)
        where << QStringLiteral("UseDSLoc = %1").arg(lngLocationIn);
    if (!strUseType.trimmed().isEmpty()) {
        QStringList types;
        // "U,P" gives two entries in the IN list. The split does not trim them, so the list should
        // be written without spaces.
        for (const QString& t : strUseType.split(QLatin1Char(',')))
            types << ulvshared::SqlQuote(t);
        where << QStringLiteral("UseType IN (") + types.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // A quantity of exactly zero goes with the returns, not with the uses.
    if (lngUsageSign < 0)
        where << QStringLiteral("(UseQtyPerDay <= 0 or UseType = 'P')");
    else if (lngUsageSign > 0)
        where << QStringLiteral("(UseQtyPerDay > 0 or UseType = 'P')");
    // For profit records UseLSSize holds the sale's InvID. One without a matching invoice has a
    // Null date and so falls outside the window, while other usage survives the LEFT JOIN on its
    // own UseDate.
    return QStringLiteral("SELECT Usage.*, Invoice.InvOFDate FROM Usage "
                          "LEFT JOIN Invoice on Invoice.InvID = Usage.UseLSSize")
        + whereClause(where) + QStringLiteral(" ORDER BY UseDSID, ") + rowDate + QStringLiteral(", UseDSLoc, UseID");
}
