// Payment search: payments of invoice lines and of both sides of the member
// ledger in one layout, one payment opened for editing, and the count per
// customer of payments that carry a reference.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Error.h"

#include <QStringList>
#include <QThread>

namespace {

// The columns every branch shares from PayDate on.
QString paymentsSharedColumns(const QString& fmt)
{
    // The day serial is padded to ten digits so that text order equals date order: 1 January 2020
    // is 43831 and becomes '0000043831'.
    const QString day = QStringLiteral("format(clng(Payments.PayDate),'0000000000')");
    // Padding to a fixed width keeps the parts of the joined key aligned, so 'B1' takes four
    // characters as 'B123' does. Joining with & also turns a null into blanks.
    const QString nom = QStringLiteral("left(Payments.PayNom & '    ',4)");
    const QString ref = QStringLiteral("left(Payments.PayRef & '          ',10)");
    QString sql = QStringLiteral("format(Payments.PayDate,'dd/mm/yy') AS PayDate, ");
    // Sorts by day, then nominal, then reference. 'B1' with reference 'DD01' on 1 January 2020
    // starts 'A0000043831B1  DD01'.
    sql += QStringLiteral("'A' & ") + day + QStringLiteral(" & ") + nom + QStringLiteral(" & ") + ref + QStringLiteral(" AS PayDateSort, ");
    // PayBRec has three states here: above zero shows 'Y', below zero shows 'In', and zero shows
    // nothing.
    sql += QStringLiteral("Payments.PayNom AS PayNom, "
                          "Payments.PayRef AS PayRef, "
                          "Payments.PayBRec AS PayBRec, "
                          "iif(Payments.PayBRec > 0, 'Y', iif(Payments.PayBRec < 0, 'In', '')) AS [Rec'ed], ");
    // The format goes inside a quoted SQL literal, so the caller must pass it already escaped.
    sql += QStringLiteral("format(Payments.PayAmnt,'") + fmt + QStringLiteral("') AS PayAmnt, ");
    // The plain number stands beside the formatted text because text would put '10.00' before
    // '9.00'.
    sql += QStringLiteral("Payments.PayAmnt AS PayAmntSort, ");
    return sql;
}

QString paymentsSortColumns()
{
    // The same three padded parts as in paymentsSharedColumns, joined in other orders; the widths
    // must agree in both places for the keys to sort alike.
    const QString day = QStringLiteral("format(clng(Payments.PayDate),'0000000000')");
    const QString nom = QStringLiteral("left(Payments.PayNom & '    ',4)");
    const QString ref = QStringLiteral("left(Payments.PayRef & '          ',10)");
    // The payment and receipt totals are constants that only hold their place in the layout.
    // PayNomSort runs nominal, day, reference, and PayRefSort runs reference, nominal, day.
    return QStringLiteral("'' AS PaymentTotalPayment, 0 AS PaymentTotalPaymentSort, "
                          "'' AS PaymentTotalReceipt, 0 AS PaymentTotalReceiptSort, ")
           + nom + QStringLiteral(" & ") + day + QStringLiteral(" & ") + ref + QStringLiteral(" AS PayNomSort, ")
           + QStringLiteral("'A' & ") + ref + QStringLiteral(" & ") + nom + QStringLiteral(" & ") + day
           + QStringLiteral(" AS PayRefSort, ");
}

} // namespace

// Turns the match arguments into one criteria text, adds it to each SELECT branch, joins the
// branches with UNION ALL and opens the result on the ADO connection. UNION matches columns by
// position, so a column added to the invoice branch needs a partner at the same place in the
// ledger branch, and the other way round.
std::shared_ptr<jet::ado::Recordset>
clsReports::GetPayments(const QString& strMatchPayRef, const QString& strMatchPayNom,
                        const vb::Variant& vardateMatchPayDateFrom, const vb::Variant& vardateMatchPayDateTo,
                        bool blnForBACSIn, bool blnForDDIn, std::int32_t lngPayInvIDIn, QString* strSQLOut,
                        std::int32_t lngPayLMInvIDIn, bool blnLMPaymentsOnly, const QString& strMatchPayType,
                        bool blnWaitForCacheUpdate, bool* blnIncLedgerOut, std::int32_t lngNAIDIn,
                        bool blnForLMSupplierPayments)
{
    QStringList criteria;
    // LIKE lets the caller pass a pattern; text of blanks only adds no condition at all.
    if (!strMatchPayRef.trimmed().isEmpty())
        criteria << QStringLiteral("Trim(Payments.PayRef) LIKE ") + ulvshared::SqlQuote(strMatchPayRef.trimmed());
    if (!strMatchPayNom.trimmed().isEmpty())
        criteria << QStringLiteral("Payments.PayNom = ") + ulvshared::SqlQuote(strMatchPayNom.trimmed());
    // An Empty variant or an empty string means no date limit.
    auto given = [](const vb::Variant& v) { return !v.IsEmpty() && !(v.Type() == vb::VarType::String && v.ToString().isEmpty()); };
    // A variant that holds a real date and one that holds text take different conversions. Jet
    // reads a # literal month first, so #03/04/2020# is 4 March.
    auto dateText = [this](const vb::Variant& v) {
        return v.IsDateType() ? PF().DateToUSstr(vb::CDate(v)) : PF().DateToUSstr(vb::CStr(v));
    };
    // Both limits are inclusive, and either can be given without the other.
    if (given(vardateMatchPayDateFrom))
        criteria << QStringLiteral("Payments.PayDate >= #") + dateText(vardateMatchPayDateFrom) + QLatin1Char('#');
    if (given(vardateMatchPayDateTo))
        criteria << QStringLiteral("Payments.PayDate <= #") + dateText(vardateMatchPayDateTo) + QLatin1Char('#');
    // Zero stands for no filter on either invoice ID.
    if (lngPayInvIDIn != 0) criteria << QStringLiteral("Payments.PayInvID = %1").arg(lngPayInvIDIn);
    if (lngPayLMInvIDIn != 0) criteria << QStringLiteral("Payments.PayLMInvID = %1").arg(lngPayLMInvIDIn);
    // Begins with AND because each branch already opens its WHERE with a condition of its own.
    const QString criteriaText = criteria.isEmpty() ? QString() : QStringLiteral(" AND ") + criteria.join(QStringLiteral(" AND "));
    // Relies on each branch joining a table under the name Customers. Zero or a negative ID means
    // no filter.
    const QString naidCondition = lngNAIDIn > 0 ? QStringLiteral(" AND Customers.NAID = %1").arg(lngNAIDIn) : QString();

    // Decides whether the general search includes the ledger branches. The ledger-only search adds
    // them without looking at this flag, so it needs the LMInvoices table to be there.
    const bool ledgerTable = DAO().TempTableExists(QStringLiteral("LMInvoices"));
    if (blnIncLedgerOut) *blnIncLedgerOut = ledgerTable;

    const QString fmt = ulvshared::SqlEscape(G().strCurFormat);
    const bool bankSearch = blnForBACSIn || blnForDDIn;
    // The sequence is padded to three characters so that the business name starts at the same
    // place in each key.
    const QString sortName = QStringLiteral("left(Customers.NASeq & '   ',3) & Customers.NABusName");

    // One SELECT over payments of invoice lines. With an empty type it takes all of them;
    // otherwise it keeps one invoice type and customers whose NARecType contains recType.
    auto invoiceBranch = [&](const QString& type, const QString& recType) {
        QString sql = QStringLiteral("SELECT 'A' AS RecType, Payments.PayInvID AS PayInvID, "
                                     "iif(Invoice.InvType = 'T', Payments.PayInvID - 1, Payments.PayInvID) AS DispInvID, ");
        // An 'F' line takes its party from the nominal code on its 'T' partner, reached as
        // Customers1. That alias is joined for bank searches only, so the plain form must not
        // mention it.
        if (bankSearch) {
            sql += QStringLiteral("iif(Invoice.InvType = 'F', Customers1.NAID, Customers.NAID) AS NAID, ");
            sql += QStringLiteral("iif(Invoice.InvType = 'F', Customers1.NAUserRef, Customers.NAUserRef) AS CRef, ");
            sql += QStringLiteral("iif(Invoice.InvType = 'F', iif(NominalCodes.NomNAID > 0, Customers1.NABusName, 'TRANSFER'), "
                                  "iif(Invoice.InvNAID > 0, Customers.NABusName, 'TRANSFER')), ");
        } else {
            sql += QStringLiteral("Customers.NAID AS NAID, Customers.NAUserRef AS CRef, "
                                  "iif(Invoice.InvNAID > 0, Customers.NABusName, 'TRANSFER'), ");
        }
        sql += QStringLiteral("format(Invoice.InvDate,'dd/mm/yy'), "
                              "clng(Invoice.InvDate) AS InvDateSort, "
                              "Invoice.InvRef AS InvRef, ");
        sql += paymentsSharedColumns(fmt);
        // Money out is 'P', which covers purchases and the 'F' side of a transfer; everything else
        // counts as 'S'.
        sql += QStringLiteral("iif(Invoice.InvType = 'P' or Invoice.InvType = 'F', 'P', 'S') AS PaymentTotal, ");
        sql += paymentsSortColumns();
        sql += QStringLiteral("iif(Invoice.InvType = 'T' or Invoice.InvType = 'F', 'Y', 'N') AS IsTransfer, "
                              "clng(Invoice.InvDate) AS InvDateReal, "
                              "Payments.PayID AS PayID, ");
        // 'TRATRANSFER' follows the layout of sortName, three characters of sequence and then a
        // name, so transfers sort together among the customers.
        if (bankSearch)
            sql += QStringLiteral("iif(Invoice.InvType = 'F', iif(NominalCodes.NomNAID > 0, "
                                  "left(Customers1.NASeq & '   ',3) & Customers1.NABusName, 'TRATRANSFER'), "
                                  "iif(Invoice.InvNAID > 0, ")
                   + sortName + QStringLiteral(", 'TRATRANSFER')) AS NABusNameSort, ");
        else
            sql += QStringLiteral("iif(Invoice.InvNAID > 0, ") + sortName + QStringLiteral(", 'TRATRANSFER') AS NABusNameSort, ");
        sql += QStringLiteral("'' AS Sort, 'A' AS SubSort1 ");
        QString from = QStringLiteral("Payments LEFT JOIN (Invoice LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID) "
                                      "ON Payments.PayInvID = Invoice.InvID");
        // Jet wants each further join wrapped around the earlier ones in brackets, hence the
        // rebuilding of the text from the inside out.
        if (bankSearch) {
            from = QLatin1Char('(') + from
                   + QStringLiteral(") LEFT JOIN Invoice AS InvoiceT ON (InvoiceT.InvID = Invoice.InvID + 1 AND "
                                    "Invoice.InvType = 'F' AND InvoiceT.InvType = 'T')");
            // Splits a code such as 'X12' into type 'X' and number 12, because NominalCodes keeps
            // the two apart.
            from = QLatin1Char('(') + from
                   + QStringLiteral(") LEFT JOIN (NominalCodes LEFT JOIN Customers AS Customers1 ON "
                                    "NominalCodes.NomNAID = Customers1.NAID) ON (Left(InvoiceT.InvNom,1) = "
                                    "NominalCodes.NomType AND Val(Mid(InvoiceT.InvNom,2)) = NominalCodes.NomNo)");
        }
        sql += QStringLiteral("FROM ") + from + QStringLiteral(" ");
        sql += QStringLiteral("WHERE Payments.PayInvID > 0") + criteriaText;
        // Keeps nominals that start with 'B'. The 'T' side is left out, and an 'F' line stays only
        // if its partner's nominal code belongs to a customer.
        if (bankSearch)
            sql += QStringLiteral(" AND Left(Payments.PayNom,1) = 'B' AND Invoice.InvType IN ('P','S','F') AND "
                                  "(Invoice.InvType <> 'F' OR NominalCodes.NomNAID > 0)");
        if (!type.isEmpty())
            sql += QStringLiteral(" AND Invoice.InvType = '") + type + QStringLiteral("' AND Customers.NARecType LIKE '*")
                   + recType + QStringLiteral("*'");
        sql += naidCondition + QStringLiteral(" ");
        return sql;
    };
    // One LMInvoices row can hold two payments: LMStatus carries the PayID of the member's and
    // LMSPaid that of the supplier's.
    auto ledgerBranch = [&](bool supplier) {
        const QString paidField = supplier ? QStringLiteral("LMInvoices.LMSPaid") : QStringLiteral("LMInvoices.LMStatus");
        const QString partyField = supplier ? QStringLiteral("LMInvoices.LMSNAID") : QStringLiteral("LMInvoices.LMMNAID");
        // Constants fill the invoice columns that a ledger payment lacks, which keeps the
        // positions in step with the invoice branch.
        QString sql = QStringLiteral("SELECT 'L' AS RecType, Payments.PayLMInvID AS PayInvID, '' AS DispInvID, "
                                     "Customers.NAID AS NAID, Customers.NAUserRef AS CRef, "
                                     "Customers.NABusName AS NABusName, '' AS InvDate, 0 AS InvDateSort, '' AS InvRef, ");
        sql += paymentsSharedColumns(fmt);
        sql += supplier ? QStringLiteral("'P' AS PaymentTotal, ") : QStringLiteral("'S' AS PaymentTotal, ");
        sql += paymentsSortColumns();
        sql += QStringLiteral("'N' AS IsTransfer, 0 AS InvDateReal, Payments.PayID AS PayID, ") + sortName
               + QStringLiteral(" AS NABusNameSort, '' AS Sort, 'L' AS SubSort1 ");
        // Joining on the payment ID as well as LMID puts each payment on its own side. If LMStatus
        // is 40 and LMSPaid is 52, payment 40 appears only in the member branch and 52 only in the
        // supplier branch.
        sql += QStringLiteral("FROM (Payments LEFT JOIN LMInvoices ON (Payments.PayLMInvID = LMInvoices.LMID AND Payments.PayID = ")
               + paidField + QStringLiteral(")) LEFT JOIN Customers ON ") + partyField + QStringLiteral(" = Customers.NAID ");
        // A ledger payment whose party is not found in Customers is dropped, unlike an invoice
        // payment, which is kept by the left join in a plain search.
        sql += QStringLiteral("WHERE Payments.PayLMInvID > 0 AND NOT (Customers.NAID IS NULL) AND ") + paidField
               + QStringLiteral(" > 0") + criteriaText;
        // A BACS batch pays suppliers only; a direct-debit batch collects from members only.
        if (supplier ? blnForDDIn : blnForBACSIn) sql += QStringLiteral(" AND (1 = 0)");
        // With blnForBACSIn the member branch is shut by 1 = 0 and stays in the union without
        // rows, while the supplier branch is held to nominals starting with 'B'. For direct debits
        // the roles swap.
        if (supplier ? blnForBACSIn : blnForDDIn) sql += QStringLiteral(" AND Left(Payments.PayNom,1) = 'B'");
        sql += naidCondition + QStringLiteral(" ");
        return sql;
    };

    QStringList selects;
    const QString payType = strMatchPayType;
    if (!blnLMPaymentsOnly) {
        selects << invoiceBranch({}, {});
        if (ledgerTable) selects << ledgerBranch(false) << ledgerBranch(true);
    } else {
        // "S" leaves out members and "F" leaves out suppliers; any other value, empty included,
        // takes both and gives six branches.
        const bool members = payType != QLatin1String("S");
        const bool suppliers = payType != QLatin1String("F");
        if (members)
            selects << ledgerBranch(false) << invoiceBranch(QStringLiteral("S"), QStringLiteral("F"))
                    << invoiceBranch(QStringLiteral("P"), QStringLiteral("F"));
        if (suppliers)
            selects << ledgerBranch(true) << invoiceBranch(QStringLiteral("P"), QStringLiteral("S"))
                    << invoiceBranch(QStringLiteral("S"), QStringLiteral("S"));
    }
    // Each branch ends with a space, which keeps its last word apart from UNION.
    QString sql = selects.join(QStringLiteral("UNION ALL "));
    const bool datedOrder = blnForBACSIn || blnForDDIn || blnForLMSupplierPayments;
    // A union can be ordered only by its output columns, so the sort keys are used there. A lone
    // SELECT, which happens when there is no ledger table, is ordered by the table fields.
    if (selects.size() > 1)
        sql += datedOrder ? QStringLiteral("ORDER BY PayDateSort, PayNomSort, PayRefSort, NABusNameSort")
                          : QStringLiteral("ORDER BY NABusNameSort");
    else
        sql += datedOrder ? QStringLiteral("ORDER BY Payments.PayDate, Payments.PayNom, Payments.PayRef, Customers.NABusName")
                          : QStringLiteral("ORDER BY Customers.NABusName");
    sql += QStringLiteral("; ");
    // Handed over before the query is opened, so the caller has the text even when opening fails.
    if (strSQLOut) *strSQLOut = sql;

    // Opened as the report helper opens it, but a query the engine refuses
    // reaches the caller as its error instead of an unopened recordset.
    if (blnWaitForCacheUpdate) QThread::msleep(600);
    // The connection is dereferenced below, so a missing one is raised here as error 91, which
    // callers can handle like other errors.
    if (!G().ADOcnDll) vb::Raise(91, QStringLiteral("GetPayments"), QStringLiteral("Object variable or With block variable not set"));
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Open(sql, *G().ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    // Going to the end and back fills the cursor and leaves it on the first row. MoveLast fails on
    // an empty recordset, hence the test.
    if (DAO().ADORecordsExistNew(rs)) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

// Takes a comma-separated list of payment IDs and hands the records back through rsOut; the return
// value is an empty Variant and carries no result.
vb::Variant clsReports::GetPaymentRS(jet::RecordsetPtr& rsOut, const QString& strPayIDsIn)
{
    QStringList ids;
    // Passing each ID through CLng means only whole numbers reach the SQL text: "12, 7" becomes IN
    // (12,7).
    for (const QString& id : strPayIDsIn.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << QString::number(vb::CLng(vb::Variant(id.trimmed())));
    // IN () is a syntax error, so an empty list asks for ID 0 instead.
    if (ids.isEmpty()) ids << QStringLiteral("0");
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(
        QString(), QStringLiteral("SELECT * FROM Payments WHERE PayID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(")"));
    // A dynaset lets the caller edit the payments in place.
    rsOut = qd->OpenRecordset(jet::dbOpenDynaset);
    // Finding nothing is an error here, not an empty result. rsOut has already been set by then.
    if (rsOut->RecordCount() <= 0)
        vb::Raise(234433, QStringLiteral("GetPayemntRS"), QStringLiteral("Unable to locate Payment Records"));
    // DAO counts only the rows visited so far, so the full RecordCount needs a trip to the end.
    rsOut->MoveLast();
    rsOut->MoveFirst();
    return vb::Variant();
}

// Collects the payments of three kinds, reduces them to distinct customer, day and reference, and
// counts what is left for each customer.
jet::RecordsetPtr clsReports::GetPaidByRefRS(const QString& sPayRefIn, std::int32_t lngNAIDIn)
{
    // Only an asterisk switches to pattern matching: 'DD*' finds DD01 and DD02, while 'DD01' must
    // match in full.
    const QString refCondition = sPayRefIn.contains(QLatin1Char('*'))
                                     ? QStringLiteral("Payments.PayRef LIKE ") + ulvshared::SqlQuote(sPayRefIn)
                                     : QStringLiteral("Payments.PayRef = ") + ulvshared::SqlQuote(sPayRefIn);
    // The party field differs by kind, so it is passed in and renamed CNAID, which lets the outer
    // query treat all three alike.
    auto inner = [&](const char* kind, const QString& from, const QString& where, const QString& party) {
        return QStringLiteral("SELECT '") + QLatin1String(kind) + QStringLiteral("', Payments.PayID, ") + party
               + QStringLiteral(" AS CNAID, Payments.PayDate, Payments.PayRef FROM ") + from + QStringLiteral(" WHERE ")
               + where + QStringLiteral(" AND ") + refCondition + QStringLiteral(" GROUP BY Payments.PayID, ") + party
               + QStringLiteral(", Payments.PayDate, Payments.PayRef ");
    };
    // The two ledger kinds match on the payment ID as well, so a payment counts for the member or
    // the supplier it belongs to and not for both parties of the row.
    const QString innerSql =
        inner("A", QStringLiteral("Payments LEFT JOIN Invoice ON Invoice.InvID = Payments.PayInvID"),
              QStringLiteral("Payments.PayInvID <> 0"), QStringLiteral("Invoice.InvNAID"))
        + QStringLiteral("Union All ")
        + inner("M", QStringLiteral("Payments LEFT JOIN LMInvoices ON (LMInvoices.LMID = Payments.PayLMInvID AND "
                                    "Payments.PayID = LMInvoices.LMStatus)"),
                QStringLiteral("Payments.PayLMInvID <> 0 AND LMInvoices.LMStatus > 0"), QStringLiteral("LMInvoices.LMMNAID"))
        + QStringLiteral("Union All ")
        + inner("S", QStringLiteral("Payments LEFT JOIN LMInvoices ON (LMInvoices.LMID = Payments.PayLMInvID AND "
                                    "Payments.PayID = LMInvoices.LMSPaid)"),
                QStringLiteral("Payments.PayLMInvID <> 0 AND LMInvoices.LMSPaid > 0"), QStringLiteral("LMInvoices.LMSNAID"));
    // Lines paid together count once. Three payments by one customer on 1 May under DD01 and one
    // on 1 June give a count of 2.
    QString sql = QStringLiteral("SELECT CNAID, Count(CNAID) AS CountDDPays FROM (SELECT CNAID, PayDate, PayRef FROM (")
                  + innerSql + QStringLiteral(") AS PaidByRef GROUP BY CNAID, PayDate, PayRef) AS PaidByRefDays ");
    // Only a negative ID means all customers; zero is a filter like any other, unlike in
    // GetPayments.
    if (lngNAIDIn >= 0) sql += QStringLiteral("WHERE CNAID = %1 ").arg(lngNAIDIn);
    sql += QStringLiteral("GROUP BY CNAID");
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(QString(), sql);
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenDynaset);
    // BOF and EOF together mean no rows. The empty recordset is then returned as it is, without an
    // error.
    if (!(rs->BOF_() && rs->EOF_())) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}
