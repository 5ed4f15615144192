// The sale lines of flock records for the flock sales report.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"

#include <QStringList>

// Starts from the animals in the caller's query and follows them to their invoices, with weight
// and costs from InvoiceAn. The dates limit the invoice date, not the movement date, in spite of
// the parameter names. Sex arguments and lngSireIn act on the individually recorded half alone.
jet::RecordsetPtr CAniReports::SDSalesReportData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                                 const vb::Variant& varDtmMovementDateToIn, std::int32_t lngDestIn,
                                                 const QString& strDocNoIn, bool blnIncludeIndividual,
                                                 const QString& strTempSIQueryNameIn, const QString& strTempSIReportQueryIn,
                                                 const QString& strSexCodeIn, const QString& strRealSexIn,
                                                 const QString& strOffSexIn, bool blnIncXLSIDPrefix, std::int32_t lngSireIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDSalesReportData");
    // Here the checked name is kept, as it goes straight into the FROM clause below.
    const QString flock = sh::SheepCheckedQueryName(strTempQueryNameIn, source, false);
    sh::SheepCheckedQueryName(strTempSIQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn, source);
    jet::Database& db = sh::SheepDataSet(source);
    QString filter;
    // Each end of the period is optional and inclusive; a date that is not given leaves that end
    // open.
    if (sh::SheepDateGiven(varDtmMovementDateFromIn))
        filter += QStringLiteral(" AND (Invoice.InvDate >= ") + ulvshared::SqlDateTime(vb::CDate(varDtmMovementDateFromIn))
                  + QStringLiteral(") ");
    if (sh::SheepDateGiven(varDtmMovementDateToIn))
        filter += QStringLiteral(" AND (Invoice.InvDate <= ") + ulvshared::SqlDateTime(vb::CDate(varDtmMovementDateToIn))
                  + QStringLiteral(") ");
    // 0 stands for any customer. The document number is matched with LIKE, so it may be a pattern.
    if (lngDestIn != 0) filter += QStringLiteral(" AND (Invoice.InvNAID = %1) ").arg(lngDestIn);
    if (!strDocNoIn.isEmpty())
        filter += QStringLiteral(" AND (Movements.MoveIDMark LIKE ") + ulvshared::SqlQuote(strDocNoIn.trimmed()) + QStringLiteral(") ");
    const QString money = ulvshared::SqlQuote(ulvanimals::g->strCurFormat);
    // IAInvID is Null when the invoice has no InvoiceAn row, because of the left join. Weight and
    // costs then count as 0 instead of turning the figures derived from them into Null.
    const QString w = QStringLiteral("iif(isnull(InvoiceAn.IAInvID),0,InvoiceAn.IASng1)");
    const QString cost = QStringLiteral("(iif(isnull(InvoiceAn.IAInvID),0, InvoiceAn.IACur1 + InvoiceAn.IACur2 + InvoiceAn.IACur3 + "
                                        "InvoiceAn.IACur4))");
    // Amounts and weights leave the query as text in the currency format, so they are for display
    // and not for adding up or sorting.
    const auto fmt = [&money](const QString& e) { return QStringLiteral("format(") + e + QStringLiteral(", ") + money + QStringLiteral(")"); };
    QStringList cols;
    // InvDate is day-first text and would sort by day of the month, hence InvDateSort: the day
    // number padded to twelve digits, so that text order equals date order. Day 45000 becomes
    // 000000045000. The averages test quantity or weight first and give 0 instead of dividing by
    // zero.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType")
         << QStringLiteral("format(Invoice.InvDate, 'dd/mm/yy') AS InvDate")
         << QStringLiteral("format(clng(Invoice.InvDate), '000000000000') AS InvDateSort") << QStringLiteral("Sex.SexDesc AS SexDesc")
         << QStringLiteral("format(Invoice.InvQty, '0') AS InvQty") << QStringLiteral("Customers.NABusName AS NABusName")
         << QStringLiteral("Customers.NASeq AS NASeq") << QStringLiteral("Breed.BrdDesc AS BrdDesc") << fmt(w) + QStringLiteral(" AS Weight")
         << fmt(QStringLiteral("iif((Invoice.InvQty > 0), (") + w + QStringLiteral(" / Invoice.InvQty), 0)")) + QStringLiteral(" AS AvWeight")
         << fmt(QStringLiteral("Invoice.InvNet")) + QStringLiteral(" AS Price")
         << fmt(QStringLiteral("iif((Invoice.InvQty > 0), (Invoice.InvNet / Invoice.InvQty), 0)")) + QStringLiteral(" AS AvPrice")
         << fmt(QStringLiteral("iif(isnull(InvoiceAn.IAInvID), 0, iif((InvoiceAn.IASng1 > 0), (Invoice.InvNet / InvoiceAn.IASng1), 0))"))
                + QStringLiteral(" AS PoundsPerKg");
    // The position in this list decides the source column: Commission reads IACur1, Luck IACur4.
    // Reordering the names would put costs under wrong headings.
    const char* const names[] = {"Commission", "MLC", "MeatInsp", "Luck"};
    for (int i = 0; i < 4; ++i)
        cols << fmt(QStringLiteral("iif(isnull(InvoiceAn.IAInvID),0,InvoiceAn.IACur%1)").arg(i + 1)) + QStringLiteral(" AS ")
                    + QLatin1String(names[i]);
    // TotalCostCur stays a number for calculation, TotalCost is its text. With 20 head, net 1500,
    // weight 800 and costs 100, AvNetPrice is 1400 / 20 = 70 and AvNetPricePerKg 1400 / 800 =
    // 1.75. The union pairs columns by position, so a change to this list has to be matched in the
    // SSAL lines.
    cols << cost + QStringLiteral(" AS TotalCostCur") << fmt(cost) + QStringLiteral(" AS TotalCost")
         << fmt(QStringLiteral("iif((Invoice.InvQty > 0), ((Invoice.InvNet - ") + cost + QStringLiteral(") / Invoice.InvQty), 0)"))
                + QStringLiteral(" AS AvNetPrice")
         << fmt(QStringLiteral("iif(isnull(InvoiceAn.IAInvID),0, iif((InvoiceAn.IASng1 > 0), ((Invoice.InvNet - ") + cost
                + QStringLiteral(") / InvoiceAn.IASng1), 0))"))
                + QStringLiteral(" AS AvNetPricePerKg")
         << QStringLiteral("'' AS SexCode") << QStringLiteral("'' AS MoveDate");
    // The WHERE on MoveSubType makes the invoice and its movement compulsory despite the left
    // joins, as a Null never equals 'Y'. Customer, breed and sex stay optional. Breed and sex
    // codes are looked up together with the first letter of the animal type.
    const QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ((((((") + flock
                        + QStringLiteral(" AS TQ LEFT JOIN Livestock ON (TQ.") + (blnIncXLSIDPrefix ? QStringLiteral("XLSIDNo") : QStringLiteral("LSIDNo"))
                        + QStringLiteral(" = Livestock.LSIDNo)) LEFT JOIN Invoice ON (Livestock.LSIDNo = Invoice.InvStkID)) "
                                         "LEFT JOIN InvoiceAn ON (Invoice.InvID = InvoiceAn.IAInvID)) "
                                         "LEFT JOIN Customers ON (Invoice.InvNAID = Customers.NAID)) "
                                         "LEFT JOIN Movements ON Movements.MoveInvID = Invoice.InvID) "
                                         "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                                         "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT) "
                                         "WHERE (Movements.MoveSubType = 'Y') ")
                        + filter;
    if (!blnIncludeIndividual)
        return db.CreateQueryDef(QString(), sql + QStringLiteral(" ORDER BY Invoice.InvDate"))->OpenRecordset(jet::dbOpenSnapshot);
    // The destination comes before the source here too, with 0 for the source.
    const QString individual =
        SIReportQueryString(strTempSIQueryNameIn, QStringLiteral("SSAL"), strTempSIReportQueryIn, varDtmMovementDateFromIn,
                            varDtmMovementDateToIn, {}, 0, {}, strSexCodeIn, strRealSexIn, strOffSexIn, {}, {}, lngDestIn, 0,
                            strDocNoIn, {}, 0, 0, {}, {}, 0, {}, false, false, true, QStringLiteral("ANY"), false, {},
                            blnIncXLSIDPrefix, 0, lngSireIn);
    // After a union the Invoice table can no longer be named in ORDER BY, so the sort uses the
    // padded date column of the result.
    return db
        .CreateQueryDef(QString(), QStringLiteral("(") + sql + QStringLiteral(") UNION ALL (") + individual
                                       + QStringLiteral(") ORDER BY InvDateSort"))
        ->OpenRecordset(jet::dbOpenSnapshot);
}
