// SQL of the accounts reports that the calling form runs itself: the
// selective report of transaction lines, the standing orders, the payments
// and receipts report and the bank reconciliation at a date.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

namespace {

// The format is placed inside quoted SQL literals by the queries below, so quotes in it have to be
// escaped first.
QString reportQueriesMoney() { return ulvshared::SqlEscape(clsReports::G().strCurFormat); }

// A code of a letter and a number as a sort key.
QString reportQueriesCodeSort(const QString& field)
{
    // Multiplying the letter's code by 10000 leaves room for the number: 'B12' gives 66 * 10000 +
    // 12 = 660012, after 'B2' at 660002. The letters stay apart as long as the number is below
    // 10000. An empty or null code gives 0 and sorts first.
    return QStringLiteral("iif(") + field + QStringLiteral(" <> '', (ASC(Left$(") + field
           + QStringLiteral(", 1)) * 10000) + Mid$(") + field + QStringLiteral(", 2), 0)");
}

} // namespace

// Returns SQL text only and opens nothing. strWhereIn is a bare condition without the word WHERE,
// unlike the one PayReportQuery takes, and no ORDER BY is added.
QString clsReports::SelReportQuery(const QString& strWhereIn)
{
    const QString fmt = reportQueriesMoney();
    // Matches the three types that carry real money columns: 'S', 'P' and 'T'. The other types
    // show blanks, zeros or a label in those columns.
    const QString spt = QStringLiteral("Invoice.InvType like '[SPT]'");
    // A line without a stock item has no Deadstock row, so the factor comes back null and 1 is
    // used, which leaves the quantity unchanged.
    const QString conv = QStringLiteral("iif(isnull(Deadstock.DSUoMConv),1,Deadstock.DSUoMConv)");
    // IDs and dates are padded to ten digits behind an 'A' so that they sort correctly as text:
    // 123 becomes 'A0000000123'. A transfer has its source nominal in place of a customer name.
    QString sql = QStringLiteral("SELECT Invoice.InvID AS InvID, "
                                 "('A' & right('0000000000' & cstr(Invoice.InvID), 10)) AS InvIDSort, "
                                 "Invoice.InvType AS InvType, "
                                 "iif(Invoice.InvType = 'T', 'From : ' & InvoiceF.InvNom, Customers.NABusName) AS NAName, "
                                 "format(Invoice.InvDate,'dd/mm/yy') AS InvDate, "
                                 "('A' & right('0000000000' & cstr(clng(Invoice.InvDate)), 10)) AS InvDateSort, "
                                 "Invoice.InvRef AS InvRef, "
                                 "Invoice.InvNom AS InvNom, ");
    sql += reportQueriesCodeSort(QStringLiteral("Invoice.InvNom")) + QStringLiteral(" AS InvNomSort, ");
    sql += QStringLiteral("Invoice.InvCC AS InvCC, ");
    sql += reportQueriesCodeSort(QStringLiteral("Invoice.InvCC")) + QStringLiteral(" AS InvCCSort, ");
    sql += QStringLiteral("format(Invoice.InvQty / ") + conv + QStringLiteral(",'#,###,##0.0##') AS InvQtyPUoM, ");
    sql += QStringLiteral("Invoice.InvDesc AS InvDesc, ");
    // Price per converted unit: a quantity of 24 with factor 12 is 2 units, so a net of 60 shows
    // 30. The test for zero quantity keeps zero out of the divisor.
    sql += QStringLiteral("format(iif(Invoice.InvNet = 0 or Invoice.InvQty = 0, 0, Invoice.InvNet / (Invoice.InvQty / ")
           + conv + QStringLiteral(")),'") + fmt + QStringLiteral("') AS InvPUoMNet, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(" or Invoice.InvNet <> 0, format(Invoice.InvNet,'0.00'), '') AS InvNet, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(" or Invoice.InvNet <> 0, format(Invoice.InvNet,'0.00'), 0) AS InvNetSort, ");
    // Lines without VAT use the column for their status. The WHERE below lets in eight types, so
    // the last label, 'Despatched', is reached only by 'D'.
    sql += QStringLiteral("iif(") + spt
           + QStringLiteral(", format(Invoice.InvVat,'0.00'), iif(Invoice.InvType = 'O', 'P.Order', "
                            "iif(Invoice.InvType = 'R', 'Received', iif(Invoice.InvType = 'Q', 'Quote', "
                            "iif(Invoice.InvType = 'C', 'S.Order', 'Despatched'))))) AS InvVAT, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(", format(Invoice.InvVat,'0.00'), 0) AS InvVATSort, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(", Invoice.InvVATRate, '') AS InvVATRate, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(", format(Invoice.InvNet + Invoice.InvVat,'0.00'), '') AS InvGross, ");
    sql += QStringLiteral("iif(") + spt + QStringLiteral(", format(Invoice.InvNet + Invoice.InvVat,'0.00'), 0) AS InvGrossSort, ");
    // The paid state is given for sales and purchases only, and an unknown indicator reads 'Not
    // Paid'. 1 January 1961 serves as the mark for no date: it shows blank and sorts as 0.
    sql += QStringLiteral("iif(Invoice.InvType like '[SP]', iif(Invoice.InvPaidInd = 'F', 'Fully Paid', "
                          "iif(Invoice.InvPaidInd = 'P', 'Part Paid', iif(Invoice.InvPaidInd = 'O', 'Over Paid', "
                          "'Not Paid'))), '') AS InvPaid, "
                          "iif(Invoice.InvOFDate = #01/01/1961#, '', format(Invoice.InvOFDate,'dd/mm/yy')) AS InvOFDate, "
                          "iif(Invoice.InvOFDate = #01/01/1961#, 0, clng(Invoice.InvOFDate)) AS InvOFDateSort, "
                          "iif(Invoice.InvDueDate = #01/01/1961#, '', format(Invoice.InvDueDate,'dd/mm/yy')) AS InvDueDate, "
                          "iif(Invoice.InvDueDate = #01/01/1961#, 0, clng(Invoice.InvDueDate)) AS InvDueDateSort ");
    sql += QStringLiteral("FROM (((Invoice "
                          "LEFT JOIN Customers ON (Invoice.InvNAID = Customers.NAID)) "
                          "LEFT JOIN Deadstock ON (Invoice.InvStkID = Deadstock.DSIDNo)) "
                          "LEFT JOIN Invoice AS InvoiceF ON (Invoice.InvID = InvoiceF.InvID + 1 "
                          "AND (Invoice.InvType = 'T') = (InvoiceF.InvID = InvoiceF.InvID) "
                          "AND (InvoiceF.InvType = 'F') = (Invoice.InvType = 'T'))) ");
    // 'F' is missing from the list, so a transfer appears once, as its 'T' line.
    sql += QStringLiteral("WHERE (Invoice.InvType like '[QCRSODPT]')");
    // The brackets keep an OR in the caller's condition from getting round the type list.
    if (!strWhereIn.isEmpty()) sql += QStringLiteral(" AND (") + strWhereIn + QStringLiteral(")");
    return sql;
}

// Lists the standing orders in Planner with one row for each, taking the details from the invoice
// line whose ID is in PLNIndex.
QString clsReports::SOReportQuery()
{
    const QString fmt = reportQueriesMoney();
    const QString isTransfer = QStringLiteral("Invoice.InvType = 'F'");
    // For a transfer the amounts come from the 'T' partner, TranTo, while the planner points at
    // the 'F' line.
    const QString net = QStringLiteral("iif(") + isTransfer + QStringLiteral(", TranTo.InvNet, Invoice.InvNet)");
    const QString vat = QStringLiteral("iif(") + isTransfer + QStringLiteral(", TranTo.InvVAT, Invoice.InvVAT)");
    // PLNJan holds the interval: up to 12 it is months, above 12 it is weeks plus 12. So 3 adds
    // three months to the invoice date and 14 adds two weeks.
    const QString due = QStringLiteral("dateadd(iif(Planner.PLNJan > 12, 'ww', 'm'), Planner.PLNJan - "
                                       "iif(Planner.PLNJan > 12, 12, 0),Invoice.InvDate)");
    QString sql = QStringLiteral("SELECT Planner.PLNIndex AS PLNIndex, ");
    sql += QStringLiteral("iif(") + isTransfer + QStringLiteral(", TranTo.InvType, Invoice.InvType) AS InvType, ");
    sql += QStringLiteral("iif(") + isTransfer + QStringLiteral(", 'From : ' & Invoice.InvNom, Customers.NABusName) AS NABusName, ");
    // 13 reads 'Weekly' and 14 reads '2 Weekly', since the subtraction is done before the & joins
    // the text. Month counts other than 3, 6 and 12 all read 'Monthly'.
    sql += QStringLiteral("iif(Planner.PLNJan = 12, 'Yearly', iif(Planner.PLNJan = 6, 'Half Yearly', "
                          "iif(Planner.PLNJan = 3, 'Quarterly', iif(Planner.PLNJan > 12, "
                          "iif(Planner.PLNJan = 13, '', Planner.PLNJan - 12 & ' ') & 'Weekly', 'Monthly')))) AS [Freq], ");
    sql += QStringLiteral("Planner.PLNJan AS PLNJan, ");
    sql += QStringLiteral("format(") + due + QStringLiteral(",'dd/mm/yy') AS [NEXTDueDate], ");
    // The day number goes with the formatted date because 'dd/mm/yy' text would sort by day of the
    // month first.
    sql += QStringLiteral("clng(") + due + QStringLiteral(") AS [NEXTDueDateSort], ");
    sql += QStringLiteral("Invoice.InvRef AS InvRef, ");
    sql += QStringLiteral("iif(") + isTransfer + QStringLiteral(", TranTo.InvNom, Invoice.InvNom) AS InvNom, ");
    sql += QStringLiteral("Invoice.InvCC AS InvCC, ");
    sql += QStringLiteral("format(") + net + QStringLiteral(",'") + fmt + QStringLiteral("') AS InvNet, ");
    sql += QStringLiteral("format(") + vat + QStringLiteral(",'") + fmt + QStringLiteral("') AS InvVAT, ");
    sql += QStringLiteral("format(") + net + QStringLiteral(" + ") + vat + QStringLiteral(",'") + fmt
           + QStringLiteral("') AS [InvGross] ");
    // One text comparison checks both type and ID of the partner: for invoice 500 it looks for
    // 'T501'. The left joins keep a planner row even when its invoice is not found.
    sql += QStringLiteral("FROM (((Planner "
                          "LEFT JOIN Invoice ON Invoice.InvID = Planner.PLNIndex) "
                          "LEFT JOIN Invoice AS TranTo ON (('T' & (Invoice.InvID +1)) = TranTo.InvType & TranTo.InvID)) "
                          "LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID) ");
    sql += QStringLiteral("WHERE Planner.PLNType = 'S'");
    return sql;
}

namespace {

// The pieces of the payments report queries, with or without the member ledger.
struct PayReportParts {
    // Set this before calling any method. It decides whether the Supplier and Member aliases
    // exist, and the expressions and the joins of one query must agree on that.
    bool ledger = false;
    QString outgoing() const
    {
        // With the ledger, a payment that has no invoice but matches a supplier entry also counts
        // as money out.
        QString out = QStringLiteral("(Invoice.InvType = 'P' or Invoice.InvType = 'F'");
        if (ledger) out += QStringLiteral(" or (isnull(Invoice.InvID) and not isnull(Supplier.LMID))");
        return out + QStringLiteral(")");
    }
    QString net() const
    {
        // Signs each payment before adding, so 100 paid out and 30 received in one group give -70.
        return QStringLiteral("Sum(iif(") + outgoing() + QStringLiteral(", -Payments.PayAmnt, Payments.PayAmnt))");
    }
    QString typeCondition() const
    {
        // Also drops payments that match neither an invoice nor, with the ledger, an entry on
        // either side.
        if (!ledger) return QStringLiteral("(Invoice.InvType IN ('T','F','P','S'))");
        return QStringLiteral("(Invoice.InvType IN ('T','F','P','S') OR (isnull(Invoice.InvID) AND "
                              "(not isnull(Supplier.LMID) OR not isnull(Member.LMID))))");
    }
    QString joins(bool names) const
    {
        QString from = QStringLiteral("Payments LEFT JOIN Invoice ON Payments.PayInvID = Invoice.InvID");
        if (ledger) {
            // LMInvoices is joined twice, once for each side. The payment ID in the condition
            // means the alias is filled only for the side that this payment settled.
            from = QLatin1Char('(') + from
                   + QStringLiteral(") LEFT JOIN LMInvoices AS Supplier ON (Payments.PayLMInvID = Supplier.LMID AND "
                                    "Payments.PayID = Supplier.LMSPaid)");
            from = QLatin1Char('(') + from
                   + QStringLiteral(") LEFT JOIN LMInvoices AS Member ON (Payments.PayLMInvID = Member.LMID AND "
                                    "Payments.PayID = Member.LMStatus)");
        }
        // Payments keep the nominal as one code, so type and number are joined to compare: 'B' & 1
        // matches 'B1'.
        from = QLatin1Char('(') + from
               + QStringLiteral(") LEFT JOIN NominalCodes ON Payments.PayNom = NominalCodes.NomType & NominalCodes.NomNo");
        // The customer tables are needed only by queries that show names. An expression that uses
        // Customers, SCustomer or MCustomer requires names to be true.
        if (names) {
            from = QLatin1Char('(') + from + QStringLiteral(") LEFT JOIN Customers ON Customers.NAID = Invoice.InvNAID");
            if (ledger) {
                from = QLatin1Char('(') + from
                       + QStringLiteral(") LEFT JOIN Customers AS SCustomer ON Supplier.LMSNAID = SCustomer.NAID");
                from = QLatin1Char('(') + from
                       + QStringLiteral(") LEFT JOIN Customers AS MCustomer ON Member.LMMNAID = MCustomer.NAID");
            }
        }
        return QStringLiteral("FROM ") + from + QStringLiteral(" ");
    }
    // The first of the invoice line's value, the supplier's and the member's.
    QString byKind(const QString& invoice, const QString& supplier, const QString& member) const
    {
        // Without the ledger the other two values must not appear in the SQL at all, because their
        // tables are not joined. With it, the invoice wins over the supplier and the supplier over
        // the member.
        if (!ledger) return invoice;
        return QStringLiteral("iif(not isnull(Invoice.InvID), ") + invoice + QStringLiteral(", iif(not isnull(Supplier.LMID), ")
               + supplier + QStringLiteral(", ") + member + QStringLiteral("))");
    }
};

// Gives the select list both payment reports share, without a comma at the end. With
// withBankColumns it leaves three % markers in the text that the caller must replace before the
// SQL is run.
QString payReportShared(const PayReportParts& p, const QString& fmt, bool withBankColumns)
{
    // A row stands for a group of payments, so the ID is that of one of them and not a key to the
    // whole row.
    QString sql = QStringLiteral("First(Payments.PayID) AS PayID, ");
    if (withBankColumns) sql += QStringLiteral("%NAME% ");
    sql += QStringLiteral("format(Payments.PayDate,'dd/mm/yy') AS PayDateFormat, "
                          "clng(Payments.PayDate) AS PayDateSort, ");
    sql += QStringLiteral("format(") + p.net() + QStringLiteral(",'") + fmt + QStringLiteral("') AS PayTot, ");
    sql += QStringLiteral("Payments.PayNom AS PayNom, ");
    if (withBankColumns) sql += QStringLiteral("%BREC% ");
    // Letter and number are split so that B10 comes after B9. The clng needs digits after the
    // first character.
    sql += QStringLiteral("left(Payments.PayNom,1) AS PayNomSort1, "
                          "clng(mid(Payments.PayNom,2)) AS PayNomSort2, "
                          "Payments.PayRef AS PayRef, ");
    if (withBankColumns) sql += QStringLiteral("%BRECDISPLAY% ");
    // The signed total goes to one column or the other: -70 shows as 70 under TotPayment with
    // TotReceipt blank. A total of exactly zero counts as a receipt.
    sql += QStringLiteral("iif(") + p.net() + QStringLiteral(" < 0, format(-") + p.net() + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS TotPayment, ");
    sql += QStringLiteral("iif(") + p.net() + QStringLiteral(" >= 0, format(") + p.net() + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS TotReceipt, ");
    sql += QStringLiteral("First(NominalCodes.NomDesc) AS NomDesc ");
    return sql;
}

} // namespace

// One row for each day, nominal and reference. blnforGT adds the party, type and description, and
// with them the customer joins, so a condition on customer fields works only when it is set.
QString clsReports::PayReportQuery(const QString& strWhereIn, bool blnforGT)
{
    PayReportParts p;
    p.ledger = DoContractorsLedgerOrderProcessingExist(2);
    const QString fmt = reportQueriesMoney();
    QString sql = QStringLiteral("SELECT ") + payReportShared(p, fmt, false);
    if (blnforGT) {
        sql += QStringLiteral(", Payments.PayDate AS PayDate, First(Payments.PayInvID) AS AudNo, ");
        // These columns are not grouped on, so First picks one payment's value; a group with
        // several parties shows just one of them.
        sql += QStringLiteral("First(") + p.byKind(QStringLiteral("Invoice.InvNAID"), QStringLiteral("Supplier.LMSNAID"),
                                                    QStringLiteral("Member.LMMNAID"))
               + QStringLiteral(") AS TmpNAID, ");
        sql += QStringLiteral("First(") + p.byKind(QStringLiteral("Customers.NABusName"), QStringLiteral("SCustomer.NABusName"),
                                                    QStringLiteral("MCustomer.NABusName"))
               + QStringLiteral(") AS TmpBusName, ");
        // Ledger payments have no invoice type, so suppliers are given 'P' and members 'S', in
        // line with the signs used in outgoing().
        sql += QStringLiteral("First(") + p.byKind(QStringLiteral("Invoice.InvType"), QStringLiteral("'P'"), QStringLiteral("'S'"))
               + QStringLiteral(") AS TmpInvType, ");
        sql += QStringLiteral("First(") + p.byKind(QStringLiteral("Invoice.InvDesc"), QStringLiteral("'Ledger Supplier'"),
                                                    QStringLiteral("'Ledger Member'"))
               + QStringLiteral(") AS PayDesc ");
    }
    sql += p.joins(blnforGT);
    // The caller's text must bring its own WHERE. It is not bracketed here, and AND binds tighter
    // than OR, so an OR in it needs brackets from the caller.
    sql += strWhereIn.isEmpty() ? QStringLiteral("WHERE ") : strWhereIn + QStringLiteral(" AND ");
    sql += p.typeCondition() + QStringLiteral(" ");
    sql += QStringLiteral("GROUP BY Payments.PayDate, Payments.PayNom, Payments.PayRef ");
    // Sorts by the number in the code and by the day serial, not by the text shown.
    sql += QStringLiteral("ORDER BY left(Payments.PayNom,1), clng(mid(Payments.PayNom,2)), clng(Payments.PayDate), "
                          "Payments.PayRef");
    return sql;
}

// Works out which reconciliation came first after the date, then lists the bank payments up to
// that date which were not reconciled before it. The lookup runs at once; the report itself is
// only returned as SQL.
QString clsReports::YEBankRecQuery(const QString& strDateToIn, const QString& strMatchPayNom)
{
    PayReportParts p;
    // The test here is whether the table exists, since the joins name LMInvoices directly.
    p.ledger = DAO().TempTableExists(QStringLiteral("LMInvoices"));
    const QString dateTo = QLatin1Char('#') + PF().DateToUSstr(strDateToIn) + QLatin1Char('#');

    // The first reconciliation after the date: the lowest one used by a
    // payment dated after it, else one past the highest so far.
    std::int16_t firstRec = 0;
    {
        // Sorted upwards, so the first row has the lowest number. If later payments were
        // reconciled in 12 and 13, this gives 12.
        jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(
            QString(), QStringLiteral("SELECT * FROM Payments WHERE PayDate > ") + dateTo
                           + QStringLiteral(" AND PayBRec > 0 ORDER BY PayBRec"));
        jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            firstRec = vb::CInt((*rs)(QStringLiteral("PayBRec")));
        } else {
            rs->Close();
            jet::QueryDefPtr maxQd =
                G().DBDll->CreateQueryDef(QString(), QStringLiteral("SELECT  max(PayBRec) AS RecNo FROM Payments"));
            rs = maxQd->OpenRecordset(jet::dbOpenSnapshot);
            const vb::Variant recNo = (*rs)(QStringLiteral("RecNo"));
            // The maximum is null when there is nothing to take it from, and 0 is used then.
            // Otherwise a highest of 12 gives 13, a number no payment has yet, so only
            // unreconciled ones are listed.
            firstRec = recNo.IsNull() ? std::int16_t(0) : std::int16_t(vb::CInt(recNo) + 1);
        }
        rs->Close();
    }
    const QString n = QString::number(firstRec);
    const QString fmt = reportQueriesMoney();
    const QString transferLine = QStringLiteral("(Invoice.InvType = 'F' or Invoice.InvType = 'T')");
    const QString nameExpr = p.byKind(QStringLiteral("iif(") + transferLine + QStringLiteral(", 'Transfer', Customers.NABusName)"),
                                      QStringLiteral("SCustomer.NABusName"), QStringLiteral("MCustomer.NABusName"));
    // Transfers get ID 0 so that they compare as one party when the group is checked for mixed
    // names.
    const QString idExpr = p.byKind(QStringLiteral("iif(") + transferLine + QStringLiteral(", 0, Customers.NAID)"),
                                    QStringLiteral("SCustomer.NAID"), QStringLiteral("MCustomer.NAID"));
    // Puts payments reconciled later before those still at zero.
    const QString brecSort = QStringLiteral("iif(Payments.PayBRec = 0, 2, 1)");
    // Counts from the first reconciliation after the date: with 12 as the first, 12 reads 'Rec +
    // 1' and 14 reads 'Rec + 3'. Payments at zero read 'NoRec'.
    const QString brecDisplay = QStringLiteral("iif(Payments.PayBRec >= ") + n + QStringLiteral(", 'Rec + ' & (1 + Payments.PayBRec - ")
                                + n + QStringLiteral("), 'NoRec')");

    QString columns = payReportShared(p, fmt, true);
    // The markers must match payReportShared to the letter, trailing space included. IDs 5 and 9
    // in one group show 'Various'; when lowest and highest agree, the name is shown.
    columns.replace(QStringLiteral("%NAME% "), QStringLiteral("iif(Max(") + idExpr + QStringLiteral(") <> Min(") + idExpr
                                                   + QStringLiteral("), 'Various', First(") + nameExpr
                                                   + QStringLiteral(")) AS NABusName, "));
    columns.replace(QStringLiteral("%BREC% "), QStringLiteral("Payments.PayBRec AS PayBRec, ") + brecSort
                                                   + QStringLiteral(" AS PayBRecSort, "));
    columns.replace(QStringLiteral("%BRECDISPLAY% "), brecDisplay + QStringLiteral(" AS PayBRecDisplay, "));
    QString sql = QStringLiteral("SELECT ") + columns;
    // The shared list ends without a comma, so this part starts with one.
    sql += QStringLiteral(", First(") + nameExpr + QStringLiteral(") AS Name, Min(") + idExpr + QStringLiteral(") AS MinID, Max(")
           + idExpr + QStringLiteral(") AS MaxID ");
    // Names are always joined here because nameExpr and idExpr use the customer aliases.
    sql += p.joins(true);
    // A payment dated by the end date but reconciled in firstRec or later was still open then, so
    // it is listed with those never reconciled.
    sql += QStringLiteral("WHERE Payments.PayDate <= ") + dateTo + QStringLiteral(" AND (Payments.PayBRec >= ") + n
           + QStringLiteral(" OR Payments.PayBRec = 0) AND Payments.PayNom LIKE 'B*' AND ");
    if (!strMatchPayNom.isEmpty()) sql += QStringLiteral("Payments.PayNom = ") + ulvshared::SqlQuote(strMatchPayNom) + QStringLiteral(" AND ");
    sql += p.typeCondition() + QStringLiteral(" ");
    // Jet requires each output expression that is not an aggregate to be grouped on, so the same
    // strings are used again here. Payments alike in day, nominal and reference but with different
    // PayBRec values stay on separate rows.
    sql += QStringLiteral("GROUP BY Payments.PayDate, Payments.PayNom, Payments.PayRef, Payments.PayBRec, ") + brecSort
           + QStringLiteral(", ") + brecDisplay + QStringLiteral(" ");
    // Within each bank nominal, payments reconciled later come first in order of reconciliation,
    // then the open ones by date.
    sql += QStringLiteral("ORDER BY left(Payments.PayNom,1), clng(mid(Payments.PayNom,2)), ") + brecSort
           + QStringLiteral(", Payments.PayBRec, clng(Payments.PayDate), Payments.PayRef");
    return sql;
}
