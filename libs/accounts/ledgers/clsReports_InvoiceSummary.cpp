// The invoice summary: one row per invoice (lines of one date, reference and
// customer or supplier) with its final type, net, VAT and gross amounts, what
// was paid up to a status date and what is still due; beside it one row per
// document of the other kinds, the month-end PAYE/NICs creditor and the
// member-ledger invoices.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

// Builds Jet SQL text from one set of search choices and runs it. summaryText turns the request
// into SELECT members with matching columns and joins them with UNION ALL. GetInvoiceSummary first
// saves the payments query, then the union that joins it by name, and then either selects from the
// saved union or hands its name on for the nominal totals. That select gives a DAO or ADO
// recordset and, if asked, a copy in a working table. The two saved queries must exist until the
// last read, so they are deleted or reported to the caller at the very end.
struct clsReports::SummaryRequest {
    std::int32_t naid = 0;
    QString startDate, endDate;   // as the user typed them; empty for none
    QString refBody;              // safe inside a quoted literal
    QString flag;
    vb::Date dueBy;
    bool payments = false;
    bool statusSwitch = false;
    bool prPartiesOnly = false;
    bool payeCreditor = false;
    bool ledger = false;
    QString paidInd;
    bool quantity = false;
    QString statusAt;
    bool runNo = false;
};

namespace {

// Jet reads a literal between # signs month first, so the typed date goes through DateToUSstr.
// Callers test for an empty date before they come here.
QString summaryDateLiteral(const QString& userDate)
{
    return QLatin1Char('#') + clsReports::PF().DateToUSstr(userDate) + QLatin1Char('#');
}

// Both names carry the computer's identifier, so two computers on one data set don't replace each
// other's queries. The members write the payments name into their SQL, so the saved query and the
// joins must take it from here.
QString summaryPaymentsName() { return QStringLiteral("TempSumPayments") + clsReports::G().g_strPCID; }
QString summaryMainName() { return QStringLiteral("TempMainInvoiceSummary") + clsReports::G().g_strPCID; }

// Cuts a trailing "AND " or, failing that, a trailing "WHERE ".
void summaryCutTrailing(QString& sql)
{
    // Only one ending is cut. "... WHERE (x) AND " keeps its condition and loses 4 characters,
    // while a select that got no condition loses the bare "WHERE ". A text that ends in a finished
    // condition stays as it is.
    if (sql.endsWith(QLatin1String("AND "))) sql.chop(4);
    else if (sql.endsWith(QLatin1String("WHERE "))) sql.chop(6);
}

QString summaryMoneyFormat() { return clsReports::G().strCurFormat; }

// The payroll parties: employees and tax offices, and the pension providers.
QString summaryPayrollParties(const QString& naidField)
{
    // The outer brackets hold the OR together, because callers put this text next to other
    // conditions with AND. The field name is a parameter because invoices and ledger lines keep
    // the customer number in different columns.
    return QStringLiteral("(Customers.NARecType LIKE '*[PT]*' "
                          "OR ")
           + naidField
           + QStringLiteral(" IN "
                            "   (SELECT DISTINCT "
                            "       PREPensionProviderNAID "
                            "    FROM "
                            "       PREmployeeDetails "
                            "    WHERE "
                            "       PREPensionProviderNAID <> 0) "
                            ") ");
}

// Table names come from the caller: written as bracketed names.
QString summaryTableName(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

} // namespace

// Totals the payments of each invoice line up to the status date, one row per InvID. strRefBody
// must arrive ready for a quoted literal, since nothing is escaped here.
QString clsReports::paymentsSummaryText(std::int32_t lngNAIDIn, const QString& strStartDate,
                                        const QString& strEndDate, const QString& strRefBody,
                                        const QString& strTypeFlagIn, const QString& strStatusAtDate,
                                        bool blnStatusDCsOnly)
{
    QString sql = QStringLiteral("    SELECT "
                                 "   InvTot.InvID, "
                                 "   Sum(PayTot.PayAmnt) AS TotPay, "
                                 "   Count(*) AS NoPayments "
                                 "FROM Invoice AS InvTot "
                                 "   RIGHT JOIN Payments AS PayTot ON InvTot.InvID = PayTot.PayInvID ");
    const bool hasStart = !strStartDate.isEmpty(), hasEnd = !strEndDate.isEmpty();
    // The WHERE is opened only when one of these five choices will add a term, which the cut of
    // the last "AND " below relies on. A new kind of term needs its place in this test too.
    if (hasStart || lngNAIDIn > 0 || hasEnd || !strRefBody.isEmpty() || !strTypeFlagIn.isEmpty()) {
        QString w = QStringLiteral("WHERE (");
        if (lngNAIDIn > 0) w += QStringLiteral("((InvTot.InvNAID)=%1) AND ").arg(lngNAIDIn);
        if (hasStart && hasEnd)
            w += QStringLiteral("(InvTot.InvDate BETWEEN ") + summaryDateLiteral(strStartDate)
                 + QStringLiteral(" AND ") + summaryDateLiteral(strEndDate) + QStringLiteral(") AND ");
        else if (hasStart)
            w += QStringLiteral("(InvTot.InvDate >= ") + summaryDateLiteral(strStartDate) + QStringLiteral(") AND ");
        else if (hasEnd)
            w += QStringLiteral("(InvTot.InvDate <= ") + summaryDateLiteral(strEndDate) + QStringLiteral(") AND ");
        if (!strRefBody.isEmpty())
            w += QStringLiteral("((InvTot.InvRef) LIKE '") + strRefBody + QStringLiteral("') AND ");
        // R and D are taken literally. Any other flag only leaves those two types out:
        // Instr('DR','R') is 2 and Instr('DR','S') is 0. Asking for sales therefore still totals
        // payments on purchase lines, which is needed because one invoice can hold both kinds and
        // gets its final type only after grouping.
        if (strTypeFlagIn == QLatin1String("R") || strTypeFlagIn == QLatin1String("D"))
            w += QStringLiteral("(InvTot.InvType = '") + strTypeFlagIn + QStringLiteral("') AND ");
        else if (!strTypeFlagIn.isEmpty())
            w += QStringLiteral("(Instr('DR',InvTot.InvType) = 0) AND ");
        if (!strStatusAtDate.isEmpty())
            w += QStringLiteral("(PayTot.PayDate <= ") + summaryDateLiteral(strStatusAtDate) + QStringLiteral(") AND ");
        // Each term ends in "AND ", so four characters go before the bracket is closed.
        w.chop(4);
        w += QStringLiteral(") ");
        // Adds payments made by the status date on invoices dated after it, which the end date in
        // the first bracket would shut out. This second bracket does not repeat the customer,
        // reference or type; the member that joins the result applies its own conditions.
        if (blnStatusDCsOnly && !strStatusAtDate.isEmpty()) {
            const QString at = summaryDateLiteral(strStatusAtDate);
            w += QStringLiteral(" OR ( "
                                "    (PayTot.PayDate <=")
                 + at + QStringLiteral(") "
                                       "    AND "
                                       "    (InvTot.InvDate > ")
                 + at + QStringLiteral(") "
                                       ") ");
        }
        sql += w;
    }
    // One row per InvID keeps the later join from multiplying invoice lines. Payments of 40 and 60
    // on one line become one row with TotPay 100 and NoPayments 2; joined singly they would count
    // the line's net twice.
    sql += QStringLiteral("GROUP BY InvTot.InvID");
    return sql;
}

// Gives the payments SQL as text and runs nothing. The reference is escaped here because
// paymentsSummaryText expects it ready for quoting.
vb::Variant clsReports::GetPaymentsSummary(std::int32_t lngNAIDIn, const QString& strInvStartDateIn,
                                           const QString& strInvEndDateIn, const QString& strInvRefIn,
                                           const QString& strTypeFlagIn, const QString& strStatusAtDate,
                                           bool blnStatusDCsOnly)
{
    return vb::Variant(paymentsSummaryText(lngNAIDIn, strInvStartDateIn, strInvEndDateIn,
                                           ulvshared::SqlEscape(strInvRefIn), strTypeFlagIn, strStatusAtDate,
                                           blnStatusDCsOnly));
}

// Groups sale and purchase lines into invoices. The SELECT leans on Jet letting one column use the
// alias of another, even one written further down, so NetSort, GrossSort and Due£Sort can be used
// before they appear.
QString clsReports::salesPurchasesMember(const SummaryRequest& r)
{
    // The format goes inside a quoted SQL literal, so any quote in it has to be escaped.
    const QString fmt = ulvshared::SqlEscape(summaryMoneyFormat());
    const QString S = summaryPaymentsName();
    // The end date is written into the PrePaid test, so the switch alone is not enough. The other
    // members use the same condition, which keeps the PrePaid column in all of them or in none.
    const bool statusEnd = r.statusSwitch && !r.endDate.isEmpty();
    QString sql = QStringLiteral("SELECT ");
    // NetP counts purchases as plus and sales as minus; InitInvNet turns that to the view of the
    // first line. A negative result swaps the type only if the invoice mixes both kinds. First
    // line sale 100, second purchase 150: NetP is 50, InitInvNet is -50, one of two lines is P, so
    // the final type is 'P' with net 50. A lone sale line of -30 is not mixed, stays 'S' and is
    // labelled 'Sale (Credit)'.
    sql += QStringLiteral("    Invoice.InvNAID AS NAID, "
                          "    'A' AS RecType, "
                          "    First(Invoice.InvID) AS InvID, "
                          "    First(Customers.NABusName) AS [Customer],"
                          "   First(left(Customers.NASeq & '   ',3) & Customers.NABusName) AS NABusNameSort, "
                          "    First(format(Invoice.InvDate,'dd/mm/yy')) AS [Date],"
                          "    First(clng(Invoice.InvDate)) AS [DateSort],"
                          "    First(Invoice.InvRef) AS Ref,"
                          "    First(Invoice.InvType) AS [First InvType],"
                          "    iif([First InvType] = 'S',"
                          "       iif(sgn(InitInvNet) = -1 and ([No Lines] - [No P Lines] > 0 and [No Lines] <> [No P Lines] and [No P Lines] > 0),"
                          "           'P',"
                          "               'S'),"
                          "           iif(sgn(InitInvNet) = -1 and ([No Lines] - [No P Lines] > 0 and [No Lines] <> [No P Lines] and [No P Lines] > 0),"
                          "               'S',"
                          "                   'P')) AS [Final InvType],"
                          "    iif([Final InvType] = 'P',"
                          "       iif(([No P Lines] = [No Lines] and sgn([Net £]) = -1),"
                          "           'Purchase (Credit)',"
                          "               'Purchase'),"
                          "       iif(([No P Lines] = 0 and sgn([Net £]) = -1),"
                          "           'Sale (Credit)',"
                          "               'Sale')) AS [Type],"
                          "    Sum(iif(Invoice.InvType = 'P',Invoice.InvNet,-Invoice.InvNet)) AS NetP,"
                          "    Sum(iif(Invoice.InvType = 'P',Invoice.InvVAT,-Invoice.InvVat)) AS VATP,"
                          "    iif([First InvType] = 'S',-NetP,NetP) AS InitInvNet,"
                          "    iif([First InvType] = 'S',-VATP,VATP) AS InitInvVAT,");
    // The money columns are formatted text for display; the matching Sort columns near the end
    // keep the plain numbers for sorting and sums.
    sql += QStringLiteral("    format(NetSort,'") + fmt + QStringLiteral("') AS [Net £],");
    sql += QStringLiteral("    format(VatSort,'") + fmt + QStringLiteral("') AS [VAT £],");
    // The lowest and highest claim mark tell whether the lines agree: 0 and 0 give 'N', 1 and 1
    // give 'Y', and 0 with 1 gives 'P' for a partly claimed invoice.
    sql += QStringLiteral("    min(Invoice.InvVatClaim ) AS LowVAT, "
                          "    Max(Invoice.InvVatClaim ) AS HighVAT, "
                          "    iif(LowVAT + HighVAT = 0, 'N', iif(LowVAT <> HighVAT,'P','Y')) AS [Vat Claimed], ");
    sql += QStringLiteral("    format(GrossSort,'") + fmt + QStringLiteral("') AS [Gross £],");
    // The paid mark comes from the first line only, and any value other than 'N' shows as 'Y'. The
    // two line counts feed the final type above.
    sql += QStringLiteral("    First(iif(Invoice.InvPaidInd = 'N','N','Y')) AS Paid,"
                          "    Count(Invoice.InvID) AS [No Lines],"
                          "    sum(iif(Invoice.InvType ='P',1,0)) AS [No P Lines], "
                          "    First(format(Invoice.InvDueDate,'dd/mm/yy')) AS [DueDate],  "
                          "    First(clng(Invoice.InvDueDate)) AS [DueDateSort]  ");
    if (r.payments) {
        sql += QStringLiteral(", ");
        // PayP has the same signs as NetP, so sale and purchase lines can be added together. The
        // left join leaves TotPay null for a line without payments; without the zero, an invoice
        // with no payments at all would get a null total and a null amount due.
        sql += QStringLiteral("Sum(iif(Invoice.InvType = 'P',iif(isnull(") + S + QStringLiteral(".TotPay),0,") + S
               + QStringLiteral(".TotPay),iif(isnull(") + S + QStringLiteral(".TotPay),0,-") + S
               + QStringLiteral(".TotPay))) AS [PayP], ");
        // Turned by the final type just as the net is: a sale paid with 60 has PayP -60 and PayTot
        // 60, which can then be taken from the gross.
        sql += QStringLiteral("iif([Final InvType] = 'S',-PayP,PayP) AS [PayTot], "
                              "'' AS [Tag], "
                              "'N' AS [TagText], ");
        sql += QStringLiteral("format(Due£Sort,'") + fmt + QStringLiteral("') AS [Due £], ");
        // An invoice dated after the end date is not yet owed, so what counts is the money already
        // paid on it. With gross 100 and 40 paid, it shows 40, while one dated within the period
        // shows 100 - 40 = 60. The PrePaid column below uses the same test and tells the two
        // meanings apart.
        if (statusEnd)
            sql += QStringLiteral("iif( "
                                  "    (Invoice.InvDate > ")
                   + summaryDateLiteral(r.endDate)
                   + QStringLiteral("), "
                                    "    ([PayTot]), "
                                    "    (GrossSort - [PayTot]) "
                                    ") AS Due£Sort ");
        else
            sql += QStringLiteral("GrossSort - [PayTot] AS Due£Sort ");
    }
    sql += QStringLiteral(", "
                          "First(Invoice.InvPRCreated) AS InvPRCreated ");
    // Only invoices whose first InvPRCreated is exactly 'L' or 'S' give a batch number, the
    // highest of their lines; the others give 0.
    if (r.runNo)
        sql += QStringLiteral(", "
                              "iif(First(Invoice.InvPRCreated) LIKE '[LS]', Max(Invoice.InvBatchNo), 0) As LMRunNo ");
    if (statusEnd)
        sql += QStringLiteral(", "
                              "iif( "
                              "    (Invoice.InvDate > ")
               + summaryDateLiteral(r.endDate)
               + QStringLiteral("), "
                                "    True, "
                                "    False "
                                ") AS PrePaid ");
    // Amounts signed by the final type. The order of columns from here to the end must match the
    // other members, as a union pairs columns by position.
    sql += QStringLiteral(", "
                          "iif([Final InvType] = 'S',-NetP,NetP) AS NetSort, "
                          "iif([Final InvType] = 'S',-VATP,VATP) AS VATSort, "
                          "NetSort + VATSort AS GrossSort, "
                          "'' AS Sort, "
                          "NABusNameSort AS SubSort1, "
                          "DueDateSort AS SubSort2 ");
    if (r.quantity) sql += QStringLiteral(", Sum(Invoice.InvQty) AS InvQty ");

    // A left join, so that lines whose customer number has no match in Customers still count.
    sql += QStringLiteral("FROM (Invoice "
                          "LEFT JOIN Customers on Invoice.InvNAID = Customers.NAID) ");
    if (r.payments)
        sql += QStringLiteral("LEFT JOIN ") + S + QStringLiteral(" on Invoice.InvId = ") + S + QStringLiteral(".InvID ");
    // Both kinds of line are read even when the flag names one of them. Dropping the purchase
    // lines of a mixed invoice here would change its net and its final type, so GetInvoiceSummary
    // filters on the finished [Type] instead.
    sql += QStringLiteral("WHERE instr('PS',Invoice.InvType) > 0 ");
    // A chosen customer takes precedence: the payroll parties condition is then not added.
    if (r.naid != 0)
        sql += QStringLiteral("AND (Invoice.InvNAID)= %1 ").arg(r.naid);
    else if (r.prPartiesOnly)
        sql += QStringLiteral("AND ") + summaryPayrollParties(QStringLiteral("Invoice.InvNAID"));
    const bool hasStart = !r.startDate.isEmpty(), hasEnd = !r.endDate.isEmpty();
    if (hasStart && hasEnd)
        sql += QStringLiteral("AND (Invoice.InvDate BETWEEN ") + summaryDateLiteral(r.startDate) + QStringLiteral(" AND ")
               + summaryDateLiteral(r.endDate) + QStringLiteral(") ");
    else if (hasStart)
        sql += QStringLiteral("AND (Invoice.InvDate >= ") + summaryDateLiteral(r.startDate) + QStringLiteral(") ");
    else if (hasEnd) {
        // The extra bracket opened here is closed below, after the optional OR. Without it the OR
        // would also get round the customer condition and let in prepaid invoices of other
        // parties.
        sql += QStringLiteral("AND ((Invoice.InvDate <= ") + summaryDateLiteral(r.endDate) + QStringLiteral(") ");
        // Lines with payments counted: the invoices paid before they were dated.
        if (r.statusSwitch && r.payments)
            sql += QStringLiteral(" OR ") + QStringLiteral(" (not(isnull(") + S + QStringLiteral(".InvID))) ");
        sql += QStringLiteral(") ");
    }
    if (!r.refBody.isEmpty()) sql += QStringLiteral("AND Invoice.InvRef LIKE '") + r.refBody + QStringLiteral("' ");
    // A zero serial stands for no due limit. Lines marked 'F' are left out only when there is a
    // limit.
    if (r.dueBy.serial != 0.0)
        sql += QStringLiteral("AND (Invoice.InvDueDate <= #") + PF().DateToUSstr(r.dueBy)
               + QStringLiteral("# AND Invoice.InvPaidInd <> 'F') ");
    // Like the other conditions here, this works on single lines before grouping, so an invoice
    // with differing marks is summed from its matching lines alone.
    if (!r.paidInd.isEmpty())
        sql += QStringLiteral("AND (Invoice.InvPaidInd = '") + ulvshared::SqlEscape(r.paidInd) + QStringLiteral("') ");
    // These three fields make an invoice: the same reference on another date, or for another
    // party, becomes a separate row.
    sql += QStringLiteral("GROUP BY Invoice.InvDate, Invoice.InvRef, Invoice.InvNAID ");
    sql += QStringLiteral("ORDER BY Invoice.InvDate, Invoice.InvRef ");
    return sql;
}

// Builds the rows for one document letter with the columns of salesPurchasesMember in the same
// order. The aliases are repeated because this member comes first in the union when no sales or
// purchases are asked for, and the first member names the columns.
QString clsReports::documentMember(const SummaryRequest& r, QChar letter, const QString& label)
{
    const QString fmt = ulvshared::SqlEscape(summaryMoneyFormat());
    const QString S = summaryPaymentsName();
    const bool statusEnd = r.statusSwitch && !r.endDate.isEmpty();
    QString sql = QStringLiteral("SELECT "
                                 "    Invoice.InvNAID AS NAID, "
                                 "    'A' AS RecType, "
                                 "    First(Invoice.InvID) AS InvID, "
                                 "    First(Customers.NABusName) AS [Customer],"
                                 "   First(left(Customers.NASeq & '   ',3) & Customers.NABusName) AS NABusNameSort, "
                                 "    First(format(Invoice.InvDate,'dd/mm/yy')) AS [Date],"
                                 "    First(clng(Invoice.InvDate)) AS [DateSort],"
                                 "    First(Invoice.InvRef) AS Ref,"
                                 "    First(Invoice.InvType) AS [First InvType],"
                                 "    First(Invoice.InvType) AS [Final InvType],");
    // The label is put between quotes without escaping, so the texts in summaryText's table must
    // not contain an apostrophe.
    sql += QStringLiteral("    '") + label + QStringLiteral("' AS [Type],");
    // Documents carry a net amount only. The VAT and gross texts are empty, while GrossSort below
    // repeats the net so that the numeric column stays filled.
    sql += QStringLiteral("    Sum(Invoice.InvNet) AS NetP,"
                          "    '' AS VATP,"
                          "    NetP AS InitInvNet,"
                          "    '' AS InitInvVAT,");
    sql += QStringLiteral("    format(NetP,'") + fmt + QStringLiteral("') AS [Net £],");
    sql += QStringLiteral("    '' AS [VAT £],"
                          "    0 AS LowVAT, "
                          "    0 AS HighVAT, "
                          "    'N' AS [Vat Claimed], "
                          "    '' AS [Gross £],"
                          "    'N' AS Paid,"
                          "    Count(Invoice.InvID) AS [No Lines],"
                          "    0 AS [No P Lines], "
                          "    First(format(Invoice.InvDueDate,'dd/mm/yy')) AS [DueDate],  "
                          "    First(clng(Invoice.InvDueDate)) AS [DueDateSort]  ");
    // Payments are not worked out for documents, so the paid and due columns are fixed at zero and
    // only hold the places that the union needs.
    if (r.payments)
        sql += QStringLiteral(", 0 AS [PayP], 0 AS [PayTot], '' AS [Tag], 'N' AS [TagText], 0 AS [Due £], 0 AS Due£Sort ");
    sql += QStringLiteral(", First(Invoice.InvPRCreated) AS InvPRCreated ");
    // Placeholders keep the union's columns aligned when the sales member has them.
    if (r.runNo) sql += QStringLiteral(", 0 AS LMRunNo ");
    if (statusEnd) sql += QStringLiteral(", False AS PrePaid ");
    sql += QStringLiteral(", NetP AS NetSort, 0 AS VATSort, NetP AS GrossSort, '' AS Sort, "
                          "NABusNameSort AS SubSort1, DueDateSort AS SubSort2 ");
    if (r.quantity) sql += QStringLiteral(", Sum(Invoice.InvQty) AS InvQty ");
    sql += QStringLiteral("FROM (Invoice "
                          "LEFT JOIN Customers on Invoice.InvNAID = Customers.NAID) ");
    if (r.payments)
        sql += QStringLiteral("LEFT JOIN ") + S + QStringLiteral(" on Invoice.InvId = ") + S + QStringLiteral(".InvID ");
    sql += QStringLiteral("WHERE instr('") + letter + QStringLiteral("',Invoice.InvType) > 0 ");
    if (r.naid != 0)
        sql += QStringLiteral("AND (Invoice.InvNAID)= %1 ").arg(r.naid);
    else if (r.prPartiesOnly)
        sql += QStringLiteral("AND ") + summaryPayrollParties(QStringLiteral("Invoice.InvNAID"));
    // The dates limit the documents strictly, with no exception for early payments. The request's
    // due-by date and paid mark are not applied to documents.
    const bool hasStart = !r.startDate.isEmpty(), hasEnd = !r.endDate.isEmpty();
    if (hasStart && hasEnd)
        sql += QStringLiteral("AND (Invoice.InvDate BETWEEN ") + summaryDateLiteral(r.startDate) + QStringLiteral(" AND ")
               + summaryDateLiteral(r.endDate) + QStringLiteral(") ");
    else if (hasStart)
        sql += QStringLiteral("AND (Invoice.InvDate >= ") + summaryDateLiteral(r.startDate) + QStringLiteral(") ");
    else if (hasEnd)
        sql += QStringLiteral("AND (Invoice.InvDate <= ") + summaryDateLiteral(r.endDate) + QStringLiteral(") ");
    if (!r.refBody.isEmpty()) sql += QStringLiteral("AND Invoice.InvRef LIKE '") + r.refBody + QStringLiteral("' ");
    sql += QStringLiteral("GROUP BY Invoice.InvDate, Invoice.InvRef, Invoice.InvNAID ");
    return sql;
}

// Gives one row for each payroll month not yet marked as paid, or empty text if PRControl has no
// row or the chosen customer is neither of its two creditors. The caller leaves an empty text out
// of the union.
QString clsReports::monthEndCreditorMember(const SummaryRequest& r)
{
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(QString(), QStringLiteral("SELECT * FROM PRControl"));
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    bool build = false;
    QString liability;
    std::int32_t nicsCreditor = 0;
    if (!rs->EOF_()) {
        nicsCreditor = vb::CLng(rs->Fields(QStringLiteral("PRCFNICsCreditorNAID")).Value());
        const std::int32_t payeCreditor = vb::CLng(rs->Fields(QStringLiteral("PRCFPAYECreditorNAID")).Value());
        // With no customer chosen the creditor belongs in the list; otherwise either of the two
        // creditor numbers will do.
        build = r.naid == 0 || r.naid == nicsCreditor || r.naid == payeCreditor;
        const QString liab = rs->Fields(QStringLiteral("PRCFLiability")).Value().ToString();
        const QString tax = rs->Fields(QStringLiteral("PRCFLiabilityTax")).Value().ToString();
        // Equal values are written once, different ones with a slash: 'A1' and 'B2' give 'A1/B2'.
        // The result fills the InvID column, so InvID in these rows is text and not the number of
        // an invoice line.
        liability = tax == liab ? liab : liab + QLatin1Char('/') + tax;
    }
    rs->Close();
    if (!build) return QString();

    const QString fmt = ulvshared::SqlEscape(summaryMoneyFormat());
    // Used for the gross, the due amount and both sort columns, so they cannot drift apart. 300
    // NICs plus 200 PAYE less 50 used gives 450.
    const QString amount = QStringLiteral("(PRMNICsAmnt + PRMPAYEAmnt - PRMFreeUsed)");
    // Going back five days puts a month that ends on the 5th into the calendar month before; one
    // month on, the 19th is the due date. A PRMDate of 5 May goes to 30 April, then 30 May, and is
    // due on 19 May. The Ref column takes off the same five days and names that row month 04.
    const QString due = QStringLiteral("dateserial(year(dateadd('m',1,dateadd('d',-5,PRMDate))),"
                                       "month(dateadd('m',1,dateadd('d',-5,PRMDate))),19)");
    const bool statusEnd = r.statusSwitch && !r.endDate.isEmpty();
    QString sql = QStringLiteral("SELECT PRControl.PRCFNICsCreditorNAID AS NAID, 'A' AS RecType, ");
    sql += ulvshared::SqlQuote(liability) + QStringLiteral(" AS InvID, ");
    sql += r.naid == 0 ? QStringLiteral("'Inland Revenue (PAYE/NICs) Creditor' AS [Customer], ")
                       : QStringLiteral("'I.R. (PAYE/NICs) Creditor' AS [Customer], ");
    sql += QStringLiteral("'PAYInland Revenue' AS NABusNameSort, "
                          "format(PRMDate,'dd/mm/yy') AS [Date], clng(PRMDate) AS [DateSort], "
                          "'M-End ' & Format(dateadd('d',-5,PRMDate), 'mm/yy') AS Ref, "
                          "'P' AS [First InvType], 'P' AS [Final InvType], 'M-End Creditor' AS [Type], "
                          "'' AS NetP, '' AS VATP, '' AS InitInvNet, '' AS InitInvVAT, '' AS [Net £], '' AS [VAT £], "
                          "0 AS LowVAT, 0 AS HighVAT, 'N' AS [Vat Claimed], ");
    sql += QStringLiteral("format(") + amount + QStringLiteral(",'") + fmt + QStringLiteral("') AS [Gross £], ");
    sql += QStringLiteral("'N' AS Paid, 1 AS [No Lines], 0 AS [No P Lines], ");
    sql += QStringLiteral("format(") + due + QStringLiteral(",'dd/mm/yy') AS [DueDate], ");
    sql += QStringLiteral("clng(") + due + QStringLiteral(") AS [DueDateSort] ");
    // Nothing is counted as paid here, so the whole amount is due.
    if (r.payments)
        sql += QStringLiteral(", 0 AS [PayP], 0 AS [PayTot], '' AS [Tag], 'N' AS [TagText], format(") + amount
               + QStringLiteral(",'") + fmt + QStringLiteral("') AS [Due £], ") + amount + QStringLiteral(" AS Due£Sort ");
    // The month's PRMID stays in this text, which ties the row to its record in PRUpdatedMonths.
    sql += QStringLiteral(", 'MEID' & PRMID AS InvPRCreated ");
    if (r.runNo) sql += QStringLiteral(", 0 AS LMRunNo ");
    if (statusEnd) sql += QStringLiteral(", False AS PrePaid ");
    sql += QStringLiteral(", 0 AS NetSort, 0 AS VATSort, ") + amount
           + QStringLiteral(" AS GrossSort, '' AS Sort, 'PAYInland Revenue' AS SubSort1, clng(") + due
           + QStringLiteral(") AS SubSort2 ");
    if (r.quantity) sql += QStringLiteral(", 0 AS InvQty ");
    // Both sides of the join come to zero, so each month is paired with each row of PRControl.
    // This relies on PRControl holding a single row; a second one would list the months twice. The
    // request's dates and due limit are not applied to these months.
    sql += QStringLiteral("FROM "
                          "   PRUpdatedMonths "
                          "   LEFT JOIN PRControl ON PRControl.PRCFCurrentYear - PRControl.PRCFCurrentYear  = "
                          "PRUpdatedMonths.PRMID - PRUpdatedMonths.PRMID "
                          "WHERE "
                          "   PRMPaid = False ");
    return sql;
}

// One ledger invoice has two parties, and each call builds the rows for one of them: a purchase
// from the supplier or a sale to the member. summaryText calls it once for each side.
QString clsReports::memberLedgerMember(const SummaryRequest& r, bool supplierSide)
{
    const QString fmt = ulvshared::SqlEscape(summaryMoneyFormat());
    const QString naid = supplierSide ? QStringLiteral("LMInvoices.LMSNAID") : QStringLiteral("LMInvoices.LMMNAID");
    // The minus gives the member side the sign that sales have in NetP. A net of 100 is NetP 100
    // for the supplier and -100 for the member, and the second minus in NetSort brings the
    // member's back to 100.
    const QString sign = supplierSide ? QString() : QStringLiteral("-");
    const bool statusEnd = r.statusSwitch && !r.endDate.isEmpty();
    QString sql = QStringLiteral("SELECT ") + naid + QStringLiteral(" AS NAID, 'L' AS RecType, "
                                                                    "First(LMInvoices.LMID) AS InvID, "
                                                                    "First(Customers.NABusName) AS [Customer], "
                                                                    "First(left(Customers.NASeq & '   ',3) & Customers.NABusName) AS NABusNameSort, "
                                                                    "First(format(LMInvoices.LMInvDate,'dd/mm/yy')) AS [Date], "
                                                                    "First(clng(LMInvoices.LMInvDate)) AS [DateSort], "
                                                                    "First(LMInvoices.LMRef) AS Ref, ");
    sql += supplierSide ? QStringLiteral("'P' AS [First InvType], 'P' AS [Final InvType], 'Ledger (Supplier)' AS [Type], ")
                        : QStringLiteral("'S' AS [First InvType], 'S' AS [Final InvType], 'Ledger (Member)' AS [Type], ");
    sql += QStringLiteral("Sum(") + sign + QStringLiteral("LMInvoices.LMNet) AS NetP, ");
    sql += QStringLiteral("Sum(") + sign + QStringLiteral("LMInvoices.LMVat) AS VATP, ");
    sql += sign + QStringLiteral("NetP AS InitInvNet, ") + sign + QStringLiteral("VATP AS InitInvVAT, ");
    sql += QStringLiteral("format(NetSort,'") + fmt + QStringLiteral("') AS [Net £], ");
    sql += QStringLiteral("format(VATSort,'") + fmt + QStringLiteral("') AS [VAT £], ");
    sql += QStringLiteral("0 AS LowVAT, 0 AS HighVAT, 'Y' AS [Vat Claimed], ");
    sql += QStringLiteral("format(GrossSort,'") + fmt + QStringLiteral("') AS [Gross £], ");
    // A value above zero is the number of the payment that settled this side, as the join to LMPay
    // further down shows. This mark ignores the status date, so a row can say 'Y' and still have
    // an amount due at that date.
    sql += supplierSide ? QStringLiteral("iif(First(LMInvoices.LMSPaid) > 0,'Y','N') AS Paid, ")
                        : QStringLiteral("iif(First(LMInvoices.LMStatus) > 0,'Y','N') AS Paid, ");
    sql += QStringLiteral("Count(LMInvoices.LMID) AS [No Lines], 1 AS [No P Lines], "
                          "First(format(LMInvoices.LMDueDate,'dd/mm/yy')) AS [DueDate], "
                          "First(clng(LMInvoices.LMDueDate)) AS [DueDateSort] ");
    if (r.payments) {
        // A ledger line is either paid in full or not at all: if its payment is found, the whole
        // net plus VAT counts. With net 100 and VAT 20, the supplier side has 120 paid, or 0 if
        // the payment falls after the status date.
        sql += QStringLiteral(", Sum(iif(isnull(LMPay.PayID),0,") + sign
               + QStringLiteral("(LMInvoices.LMNet + LMInvoices.LMVat))) AS [PayP], ");
        sql += sign + QStringLiteral("PayP AS [PayTot], '' AS [Tag], 'N' AS [TagText], ");
        sql += QStringLiteral("format(Due£Sort,'") + fmt + QStringLiteral("') AS [Due £], ");
        if (statusEnd)
            sql += QStringLiteral("iif((LMInvoices.LMInvDate > ") + summaryDateLiteral(r.endDate)
                   + QStringLiteral("), ([PayTot]), (GrossSort - [PayTot])) AS Due£Sort ");
        else
            sql += QStringLiteral("GrossSort - [PayTot] AS Due£Sort ");
    }
    sql += QStringLiteral(", '' AS InvPRCreated ");
    if (r.runNo) sql += QStringLiteral(", 0 AS LMRunNo ");
    if (statusEnd)
        sql += QStringLiteral(", iif((LMInvoices.LMInvDate > ") + summaryDateLiteral(r.endDate)
               + QStringLiteral("), True, False) AS PrePaid ");
    sql += QStringLiteral(", ") + sign + QStringLiteral("NetP AS NetSort, ") + sign
           + QStringLiteral("VATP AS VATSort, NetSort + VATSort AS GrossSort, '' AS Sort, "
                            "NABusNameSort AS SubSort1, DueDateSort AS SubSort2 ");
    if (r.quantity) sql += QStringLiteral(", Sum(LMInvoices.LMQty) AS InvQty ");
    sql += QStringLiteral("FROM (LMInvoices "
                          "LEFT JOIN Customers on ")
           + naid + QStringLiteral(" = Customers.NAID) ");
    // The status date limits the payments inside the subquery. As a condition on the whole SELECT
    // it would remove the invoices without a payment by that date, which are the ones still due.
    if (r.payments) {
        QString pay = QStringLiteral("       SELECT "
                                     "   * "
                                     "FROM "
                                     "   Payments "
                                     "WHERE "
                                     "   PayLMInvID > 0 ");
        if (!r.statusAt.isEmpty())
            pay += QStringLiteral("AND "
                                  "PayDate <= ")
                   + summaryDateLiteral(r.statusAt) + QStringLiteral(" ");
        sql += QStringLiteral("LEFT JOIN (") + pay + QStringLiteral(") AS LMPay ");
        sql += supplierSide ? QStringLiteral("   ON LMPay.PayID = LMInvoices.LMSPaid ")
                            : QStringLiteral("   ON LMPay.PayID = LMInvoices.LMStatus ");
    }
    // This member has no fixed condition, so the terms are collected apart and WHERE is written
    // only if there are some. Each term must end in "AND " for the cut below.
    QString w;
    if (r.naid != 0) w += QStringLiteral("(") + naid + QStringLiteral(")= %1 AND ").arg(r.naid);
    else if (r.prPartiesOnly) w += summaryPayrollParties(naid) + QStringLiteral(" AND ");
    const bool hasStart = !r.startDate.isEmpty(), hasEnd = !r.endDate.isEmpty();
    if (hasStart && hasEnd)
        w += QStringLiteral("(LMInvoices.LMInvDate BETWEEN ") + summaryDateLiteral(r.startDate) + QStringLiteral(" AND ")
             + summaryDateLiteral(r.endDate) + QStringLiteral(") AND ");
    else if (hasStart)
        w += QStringLiteral("(LMInvoices.LMInvDate >= ") + summaryDateLiteral(r.startDate) + QStringLiteral(") AND ");
    else if (hasEnd)
        w += QStringLiteral("((LMInvoices.LMInvDate <= ") + summaryDateLiteral(r.endDate) + QStringLiteral(") ) AND ");
    if (!r.refBody.isEmpty()) w += QStringLiteral("LMInvoices.LMRef LIKE '") + r.refBody + QStringLiteral("' AND ");
    // Unlike the limit for ordinary invoices, this one has no test of a paid mark.
    if (r.dueBy.serial != 0.0)
        w += QStringLiteral("(LMInvoices.LMDueDate <= #") + PF().DateToUSstr(r.dueBy) + QStringLiteral("#) AND ");
    if (!w.isEmpty()) {
        w.chop(4);
        sql += QStringLiteral("WHERE ") + w;
    }
    // The party is part of the group, so lines with the same date and reference stay apart for
    // different suppliers or members.
    sql += QStringLiteral("GROUP BY LMInvoices.LMInvDate, LMInvoices.LMRef, ") + naid + QStringLiteral(" ");
    return sql;
}

// Chooses the union's members from the flag, which is read as a set of letters; an empty flag
// takes all kinds. "OC", for example, gives the purchase orders and customer orders without sales
// or purchases.
QString clsReports::summaryText(const SummaryRequest& request, bool* blnIncLedgerOut)
{
    SummaryRequest r = request;
    // Works on a copy, so the caller's request keeps its own ledger choice. The ledger is used
    // only if this check agrees too, and blnIncLedgerOut, which may be null, reports the outcome.
    r.ledger = r.ledger && DoContractorsLedgerOrderProcessingExist(2);
    if (blnIncLedgerOut) *blnIncLedgerOut = r.ledger;

    QStringList members;
    // Z also needs the sales and purchases, because GetInvoiceSummary picks the credits out of
    // them by their negative net.
    const QString& flag = r.flag;
    if (flag.isEmpty() || flag.contains(QLatin1Char('S')) || flag.contains(QLatin1Char('P'))
        || flag.contains(QLatin1Char('Z')))
        members << salesPurchasesMember(r);
    // Each letter is the InvType to look for and also the letter that asks for it in the flag. The
    // label becomes the [Type] text of the rows.
    const struct {
        char letter;
        const char* label;
    } documentKinds[] = {{'R', "Goods Received"}, {'O', "Purchase Order"}, {'D', "Goods Despatched"},
                         {'C', "Customer Order"}, {'Q', "Sales Quotation"}};
    for (const auto& kind : documentKinds)
        if (flag.isEmpty() || flag.contains(QLatin1Char(kind.letter)))
            members << documentMember(r, QLatin1Char(kind.letter), QString::fromLatin1(kind.label));
    if (G().conOrvex > 0) {
        // monthEndCreditorMember does not test the reference, so a search by reference leaves it
        // out; otherwise unpaid months would turn up in the result of any such search.
        if (r.refBody.isEmpty() && r.payeCreditor) {
            const QString creditor = monthEndCreditorMember(r);
            if (!creditor.isEmpty()) members << creditor;
        }
        if (r.ledger) {
            members << memberLedgerMember(r, true);
            members << memberLedgerMember(r, false);
        }
    }
    // The separator has no blank in front, so each member must end in one; without it the last
    // word would run into UNION. If the flag picks no member, the text is empty.
    return members.join(QStringLiteral("UNION ALL "));
}

// Gives the union as text and saves nothing. With blnIncPayments the text joins the payments query
// by name, so the caller must have saved that query before running it. The dates are used as
// given; the adjustments for the status switch are made in GetInvoiceSummary.
QString clsReports::InvoiceSummaryQuery(std::int32_t lngNAIDIn, const QString& strStartDateIn,
                                        const QString& strEndDateIn, const QString& strInvRefIn,
                                        const QString& strTypeFlagIn, vb::Date dtmDueBy, bool blnIncPayments,
                                        bool blnStatusDCsOnly, bool blnPRNAIDsOnly, bool blnIncPRPAYECreditor,
                                        bool blnIncLedger, const QString& strInvPaidIndIn, bool* blnIncLedgerOut,
                                        bool blnIncQuantity, const QString& strStatusAtDate, bool blnIncLMRunNoIn)
{
    SummaryRequest r;
    r.naid = lngNAIDIn;
    r.startDate = strStartDateIn;
    r.endDate = strEndDateIn;
    r.refBody = ulvshared::SqlEscape(strInvRefIn);
    r.flag = strTypeFlagIn;
    r.dueBy = dtmDueBy;
    r.payments = blnIncPayments;
    r.statusSwitch = blnStatusDCsOnly;
    r.prPartiesOnly = blnPRNAIDsOnly;
    r.payeCreditor = blnIncPRPAYECreditor;
    r.ledger = blnIncLedger;
    r.paidInd = strInvPaidIndIn;
    r.quantity = blnIncQuantity;
    r.statusAt = strStatusAtDate;
    r.runNo = blnIncLMRunNoIn;
    return summaryText(r, blnIncLedgerOut);
}

// Settles the dates, saves the payments query and the union, and then either updates the nominal
// totals or opens the filtered result. The output pointers may be null when the caller doesn't
// need them.
void clsReports::GetInvoiceSummary(jet::RecordsetPtr* rsOut, std::int32_t lngNAIDIn, const QString& strStartDateIn,
                                   const QString& strEndDateIn, const QString& strInvRefIn,
                                   const QString& strTypeFlagIn, bool /*blnUseAccParams*/, vb::Date dtmDueBy,
                                   bool blnIncPayments, const QString& strStatusAtDate, bool blnStatusDCsOnly,
                                   bool blnPRNAIDsOnly, bool blnIncPRPAYECreditor,
                                   std::int32_t lngUpdateNomTotsYRNoIn, const QString& strNomTotsTableNameIn,
                                   bool blnIncLedger, const QString& strQueryDefIn, const QString& strInvPaidIndIn,
                                   bool blnDeleteTempQueries, QStringList* vntTempQueriesToDeleteOut,
                                   bool* blnIncLedgerOut, bool blnIncQuantity, const QString& strTableDefIn,
                                   bool blnIncLMRunNoIn, bool blnADOOut,
                                   std::shared_ptr<jet::ado::Recordset>* rsadoOut, bool blnIncOrderBy)
{
    Declarations& g = G();
    DAO_ADO_Functions& dao = DAO();
    // The name is later written between square brackets, so one that contains "]" is refused: it
    // would end the bracketed name early. The check comes before any query or table is touched.
    const QString tableDef = strTableDefIn.trimmed();
    // A copy table is a working table of this computer: its name ends with the
    // computer's identifier, so that no other table of the data set is replaced.
    if (!tableDef.isEmpty() && (!tableDef.endsWith(g.g_strPCID, Qt::CaseInsensitive) || tableDef.contains(QLatin1Char(']'))))
        vb::Raise(5, QStringLiteral("GetInvoiceSummary"),
                  QStringLiteral("Invalid working table name: ") + tableDef);

    // An update of the nominal totals asks for the ledger whatever the caller passed; summaryText
    // can still turn it down.
    if (lngUpdateNomTotsYRNoIn != 0) blnIncLedger = true;

    QString startDate = strStartDateIn, endDate = strEndDateIn;
    // A status list needs every older invoice that may still be open, so the start date and due
    // limit are dropped and payments are always counted. The earlier of the two dates becomes the
    // end: an end of 30 June with status 31 May gives 31 May, while an end of 30 April stays.
    if (blnStatusDCsOnly) {
        dtmDueBy = vb::Date();
        startDate.clear();
        if (endDate.isEmpty() || vb::CDate(vb::Variant(endDate)).serial > vb::CDate(vb::Variant(strStatusAtDate)).serial)
            endDate = strStatusAtDate;
        blnIncPayments = true;
    }
    const QString refBody = dao.ConvertStrforSQLExactNew(strInvRefIn);

    const QString paymentsName = summaryPaymentsName();
    const QString mainName = summaryMainName();
    if (blnIncPayments) {
        QString pay = paymentsSummaryText(lngNAIDIn, startDate, endDate, refBody, strTypeFlagIn, strStatusAtDate,
                                          blnStatusDCsOnly);
        // An earlier call may have left its query behind for the caller to delete, so the old one
        // goes before the new one takes its name. It is saved ahead of the main query, which joins
        // it.
        dao.DBDeleteTempQuery(paymentsName);
        if (blnADOOut) pay = dao.SetSQLForADOQuery(pay);
        dao.CreateQueryDefX(paymentsName, pay);
    }

    SummaryRequest r;
    r.naid = lngNAIDIn;
    // The adjusted dates go in, not the caller's, so that the union and the payments query cover
    // the same period.
    r.startDate = startDate;
    r.endDate = endDate;
    r.refBody = refBody;
    r.flag = strTypeFlagIn;
    r.dueBy = dtmDueBy;
    r.payments = blnIncPayments;
    r.statusSwitch = blnStatusDCsOnly;
    r.prPartiesOnly = blnPRNAIDsOnly;
    r.payeCreditor = blnIncPRPAYECreditor;
    r.ledger = blnIncLedger;
    r.paidInd = strInvPaidIndIn;
    r.quantity = blnIncQuantity;
    r.statusAt = strStatusAtDate;
    r.runNo = blnIncLMRunNoIn;
    // Kept in a local because the caller's pointer may be null and the sort order below needs the
    // answer.
    bool ledgerOut = false;
    QString summary = summaryText(r, &ledgerOut);
    if (blnIncLedgerOut) *blnIncLedgerOut = ledgerOut;
    dao.DBDeleteTempQuery(mainName);
    if (blnADOOut) summary = dao.SetSQLForADOQuery(summary);
    // Saving the union lets the next SELECT test [Type] and [Due £], which exist only once the
    // lines have been grouped.
    dao.CreateQueryDefX(mainName, summary);

    // The totals helper reads the saved union by name. On this path no recordset is opened, no
    // working table is made, and the status date must be one that CDate can read.
    if (lngUpdateNomTotsYRNoIn != 0) {
        UpdateNomTotsMonthlyDCsHelper(lngUpdateNomTotsYRNoIn, vb::CDate(vb::Variant(strStatusAtDate)),
                                      strNomTotsTableNameIn, mainName);
    } else {
        QString sel = QStringLiteral("    SELECT * FROM ") + mainName + QStringLiteral(" ") + QStringLiteral("WHERE ");
        // Types are compared by their first letters so that credits come too: 'Purchase (Credit)'
        // also begins with the 8 letters of 'Purchase'. Only a flag of exactly "P" or "S" is
        // narrowed this way; a combined flag such as "PS" keeps what the union holds.
        if (strTypeFlagIn.contains(QLatin1Char('Z')))
            sel += QStringLiteral("sgn([Net £]) = -1 AND ");
        else if (strTypeFlagIn == QLatin1String("P"))
            sel += blnIncPRPAYECreditor
                       ? QStringLiteral("(Left([Type],8) = 'Purchase' OR Left([Type],14) = 'M-End Creditor') AND ")
                       : QStringLiteral("(Left([Type],8) = 'Purchase') AND ");
        else if (strTypeFlagIn == QLatin1String("S"))
            sel += QStringLiteral("(Left([Type],4) = 'Sale') AND ");
        if (blnStatusDCsOnly) sel += QStringLiteral("[Due £] <> 0 ");
        // Without any condition "WHERE " is still hanging at the end and must go before ORDER BY
        // is added.
        summaryCutTrailing(sel);

        if (blnADOOut) {
            // Jet holds True as -1, so not(PrePaid) is -1 for ordinary rows and 0 for prepaid
            // ones, which puts the prepaid rows last. Among those, sales sort as 'A' and come
            // before purchases; among the others 'P' comes before 'S'. The PrePaid column exists
            // only with the status switch and an end date, so this order needs both.
            if (blnIncOrderBy) {
                sel += QStringLiteral(" ORDER BY "
                                      "not(PrePaid), iif(PrePaid,iif([Final InvType] = 'S','A',[Final InvType]),[Final InvType]),");
                // Puts the ordinary rows ('A') ahead of the ledger rows ('L') within the same
                // type; without the ledger all rows have 'A'.
                if (ledgerOut) sel += QStringLiteral("RecType,");
                sel += QStringLiteral("NABusNameSort,DueDateSort, InvID");
            }
            sel = dao.SetSQLForADOQuery(sel);
            // Stands in when the caller gave no place for the recordset, and is let go at the end
            // of this block.
            std::shared_ptr<jet::ado::Recordset> ownAdo;
            dao.OpenReportADORecordset(rsadoOut ? *rsadoOut : ownAdo, sel, true);
        } else {
            // With a name, the select is stored as a query that remains after the call; with an
            // empty name DAO makes a temporary one that is not saved. The stored query reads the
            // main query by name, so it can be opened again only while that one exists.
            // blnIncOrderBy has no effect on this path.
            const QString queryDef = strQueryDefIn.trimmed();
            jet::QueryDefPtr qd;
            if (!queryDef.isEmpty()) {
                dao.DBDeleteTempQuery(queryDef);
                qd = g.DBDll->CreateQueryDef(queryDef, sel);
            } else {
                qd = g.DBDll->CreateQueryDef(QString(), sel);
            }
            jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
            if (rsOut) *rsOut = rs;
        }

        // Copies the same selection into the working table, after either kind of recordset. The
        // make-table statement below creates its table anew, so an existing one is emptied and
        // removed first.
        if (!tableDef.isEmpty()) {
            if (dao.TempTableExists(tableDef)) {
                g.DBDll->Execute(QStringLiteral("DELETE * FROM ") + summaryTableName(tableDef));
                dao.DBDeleteTempTable(tableDef);
            }
            g.DBDll->TableDefs().Refresh();
            QString makeTable = sel;
            // The first star is the one in "SELECT *", and INTO has to stand between it and FROM:
            // "SELECT * INTO [name] FROM ...".
            const int star = makeTable.indexOf(QLatin1Char('*'));
            makeTable.insert(star + 1, QStringLiteral(" INTO ") + summaryTableName(tableDef) + QStringLiteral(" "));
            g.DBDll->Execute(makeTable);
            // Refreshed again so that the new table shows up in the collection.
            g.DBDll->TableDefs().Refresh();
        }
    }

    // Comes last because the recordset, the totals helper and the working table all read these
    // queries. If they are to stay, the caller gets their names and has to delete them; the
    // payments query is named only if this call made it.
    if (blnDeleteTempQueries) {
        if (blnIncPayments) dao.DBDeleteTempQuery(paymentsName);
        dao.DBDeleteTempQuery(mainName);
    } else if (vntTempQueriesToDeleteOut) {
        *vntTempQueriesToDeleteOut = QStringList{mainName};
        if (blnIncPayments) *vntTempQueriesToDeleteOut << paymentsName;
    }
}
