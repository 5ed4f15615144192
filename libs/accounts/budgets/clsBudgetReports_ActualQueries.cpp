// The actual money flows the budget reports set against their budget lines:
// as invoiced (each purchase or sale line at its invoice date) or as paid
// (each payment spread over the lines of the invoice it pays), with the
// transfers that move money to and from the payment accounts.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"

#include <QStringList>

namespace {

// What the caller asked for, and the expressions of one line that both
// queries share.  The line is the table "Invoice", its stock item "Deadstock".
struct BudgetFlowRequest {
    // Both days count as part of the period, because period() tests them with BETWEEN.
    vb::Date start, end;
    // Outside VAT mode, net keeps VAT out of the value and reports it in a column of its own.
    // stockValue narrows the lines to S nominals under their own codes, and display adds the
    // descriptive columns and turns the amounts into text.
    bool net = false, stockValue = false, display = false;
    // cc is empty for no restriction, "G" and a number for a group, or a complete centre code such
    // as "M7". An empty newNom or tranType switches that filter off.
    QString cc, newNom, tranType;

    // Asking for a nominal that starts with V or W, in either case, switches the whole query to
    // VAT: base() then yields the VAT amount and newNomExpr() yields V0 or W0 in place of the
    // line's own nominal.
    bool vatMode() const
    {
        const QString first = newNom.left(1).toUpper();
        return first == QLatin1String("V") || first == QLatin1String("W");
    }
    bool group() const { return cc.startsWith(QLatin1Char('G'), Qt::CaseInsensitive); }
    // The whole of cc, letter included, is compared with Invoice.InvCC, so the letter here is part
    // of the stored code and not merely a switch as it is for a group.
    bool oneCentre() const { return cc.startsWith(QLatin1Char('M'), Qt::CaseInsensitive); }
    // The group's number, a whole number whatever follows the letter.
    long groupNo() const
    {
        // Reading stops at the first character that is not a digit: "G12 North" gives 12, and "G"
        // alone gives 0.
        QString digits;
        for (QChar c : cc.mid(1)) {
            if (!c.isDigit()) break;
            digits += c;
        }
        return digits.isEmpty() ? 0 : digits.toLong();
    }
    QString money(const QString& value) const
    {
        // The SQL Format function returns text, so a reader of such a column has to turn
        // "1,234.56" back into a number, as budgetActualAmount does.
        return QStringLiteral("Format(%1, %2)").arg(value, ulvshared::SqlQuote(clsBudgetReports::G().strCurFormat));
    }
    QString month(const QString& date) const
    {
        // DateDiff with 'm' counts calendar month boundaries and ignores the day: from 31 January
        // to 1 February is 1. BudgetActual numbers its months from the same g_dtmPOTranDate, which
        // is what lets PayMonth select a report column directly.
        return QStringLiteral("DateDiff('m', %1, %2)")
            .arg(ulvshared::SqlDateTime(vb::CDate(clsBudgetReports::G().g_dtmPOTranDate)), date);
    }
    QString period(const QString& date) const
    {
        return QStringLiteral("%1 BETWEEN %2 AND %3")
            .arg(date, ulvshared::SqlDateTime(start), ulvshared::SqlDateTime(end));
    }

    static QString zStock()
    {
        // The stock item comes from a left join, so DSIDType is Null for a line without one. Nz
        // makes that an empty string, and the test then gives a plain False instead of Null.
        return QStringLiteral("(Invoice.InvNom LIKE 'S*' AND Nz(Deadstock.DSIDType, '') LIKE 'Z*')");
    }
    static QString reversed()
    {
        // Among the Z stock lines, a purchase of type 'ZR' and a sale of any other Z type are
        // reversed. A sale of 'ZR' is not, nor is a purchase of another Z type. The result drives
        // both the sign in revFactor() and the swap of V0 and W0.
        return QStringLiteral("(%1 AND ((Invoice.InvType = 'P' AND Deadstock.DSIDType = 'ZR') OR "
                              "(Invoice.InvType = 'S' AND Deadstock.DSIDType <> 'ZR')))")
            .arg(zStock());
    }
    QString newNomExpr() const
    {
        // The order of the cases matters: a stock value report keeps the line's own nominal before
        // any rerouting is considered. Otherwise Z stock lines move to DSTradNom, and a purchase
        // line booked to a V nominal moves to W0 so that VAT paid stays apart from VAT on sales.
        if (stockValue) return QStringLiteral("Invoice.InvNom");
        if (!vatMode())
            return QStringLiteral("IIf(%1, Deadstock.DSTradNom, IIf(Invoice.InvType = 'P' AND Invoice.InvNom LIKE 'V*', "
                                  "'W0', Invoice.InvNom))")
                .arg(zStock());
        // An ordinary purchase gives W0 and an ordinary sale V0, and a reversed line gives the
        // opposite, so a 'ZR' purchase lands on V0. BudgetActual chooses the line for ToBUVATValue
        // by the same rule, so the two must change together.
        return QStringLiteral("IIf(%1, IIf(Invoice.InvType = 'P', 'V0', 'W0'), IIf(Invoice.InvType = 'P', 'W0', 'V0'))")
            .arg(reversed());
    }
    // Also returned as the column RevFactor, where BudgetActual compares it with -1 to recognise a
    // reversed line.
    static QString revFactor() { return QStringLiteral("IIf(%1, -1, 1)").arg(reversed()); }
    QString gMultiply() const
    {
        // The proportion is a fraction, as groupShare() multiplies it by 100 for show. The column
        // exists only when groupJoin() has been added to the FROM clause.
        return group() ? QStringLiteral("CostCentreGroupContents.CCGCCostProportion") : QStringLiteral("1");
    }
    QString base() const
    {
        // A line booked to a V nominal carries the VAT amount in InvNet, so VAT mode reads that
        // column for it and InvVAT for other lines. The gross form is bracketed because value()
        // multiplies it.
        if (vatMode()) return QStringLiteral("IIf(Invoice.InvNom LIKE 'V*', Invoice.InvNet, Invoice.InvVAT)");
        return net ? QStringLiteral("Invoice.InvNet") : QStringLiteral("(Invoice.InvNet + Invoice.InvVAT)");
    }
    // Value and VAT scaled by the payment share (empty: none), group share
    // and sign.
    QString value(const QString& pMultiply) const
    {
        // A line of 100 net and 20 VAT, half paid, in a centre with a 0.25 share of the group,
        // gives gross (100 + 20) * 0.5 * 0.25 * 1 = 15.
        return QStringLiteral("%1%2 * %3 * %4")
            .arg(base(), pMultiply.isEmpty() ? QString() : QStringLiteral(" * ") + pMultiply, gMultiply(), revFactor());
    }
    QString vat(const QString& pMultiply) const
    {
        // In gross mode the VAT is already inside value(), so a figure here would count it twice.
        if (!net) return QStringLiteral("0");
        return QStringLiteral("Invoice.InvVAT%1 * %2 * %3")
            .arg(pMultiply.isEmpty() ? QString() : QStringLiteral(" * ") + pMultiply, gMultiply(), revFactor());
    }
    // The joins of the cost-centre group, and the shared conditions.
    QString groupJoin() const
    {
        // The contents table holds bare centre numbers while the line holds the prefixed code, so
        // number 7 is matched as 'M7'. The condition on CCGCCCGNo in sharedConditions() then drops
        // lines whose centre is not in the group.
        return group() ? QStringLiteral(" LEFT JOIN CostCentreGroupContents ON 'M' & "
                                        "CostCentreGroupContents.CCGCCostCentreNo = Invoice.InvCC")
                       : QString();
    }
    QString sharedConditions() const
    {
        // Each condition begins with " AND", so the text can only follow a WHERE clause that
        // already has a condition.
        QString where;
        if (group())
            where += QStringLiteral(" AND CostCentreGroupContents.CCGCCCGNo = %1").arg(groupNo());
        else if (oneCentre())
            where += QStringLiteral(" AND Invoice.InvCC = %1").arg(ulvshared::SqlQuote(cc));
        // The filter repeats the whole expression because a WHERE clause in Jet cannot refer to
        // the alias NewNom. It therefore tests the nominal after rerouting, not the one stored on
        // the line.
        if (!newNom.isEmpty()) where += QStringLiteral(" AND %1 = %2").arg(newNomExpr(), ulvshared::SqlQuote(newNom));
        // "A" stands for purchases and "D" for sales on ordinary lines; another value adds no
        // condition here. The transfer parts derive their own A or D and compare it with tranType
        // directly.
        if (tranType == QLatin1String("A")) where += QStringLiteral(" AND Invoice.InvType = 'P'");
        else if (tranType == QLatin1String("D")) where += QStringLiteral(" AND Invoice.InvType = 'S'");
        if (stockValue) where += QStringLiteral(" AND Invoice.InvNom LIKE 'S*'");
        return where;
    }
    QString stockColumns() const
    {
        // These columns need no counterpart in the transfer parts, because both queries return
        // before the UNION when stockValue is set.
        return stockValue ? QStringLiteral(", Invoice.InvType AS InvType, Nz(Deadstock.DSIDNo, 0) AS DSIDNo, "
                                           "Nz(Deadstock.DSDesc, '') AS DSDesc")
                          : QString();
    }
    QString groupShare() const
    {
        // The '%' is followed by a quote and not a digit, so QString::arg does not take it for a
        // place marker.
        return group() ? QStringLiteral(", Format(100 * CostCentreGroupContents.CCGCCostProportion, '##0') & '%' "
                                        "AS GCCAsig")
                       : QString();
    }
    // The line's descriptive columns of the display forms.
    static QString dateText(const QString& date) { return QStringLiteral("Format(%1, 'dd/mm/yy')").arg(date); }
    // The displayed date is day-first text, in which "01/02/24" sorts before "31/01/24". The whole
    // day number beside it gives the true order.
    static QString daySort(const QString& date) { return QStringLiteral("CLng(Int(%1))").arg(date); }
};

} // namespace

// Builds SQL text and runs nothing. The first SELECT takes each P or S line at its invoice date; a
// UNION ALL then adds the halves of transfers, unless a cost centre or stock value is asked for.
// Both SELECTs must list their columns in the same order and number, since a union matches them by
// position and takes the names from the first.
QString clsBudgetReports::BudgetActualInvoiceFlowQuery(vb::Date dtmStartIn, vb::Date dtmEndIn, bool blnNetIn,
                                                       const QString& strCCIn, const QString& strNewNomIn,
                                                       const QString& strTranTypeIn, bool blnStockValueIn,
                                                       bool blnForDisplay)
{
    BudgetFlowRequest r;
    r.start = dtmStartIn;
    r.end = dtmEndIn;
    r.net = blnNetIn;
    r.cc = strCCIn;
    r.newNom = strNewNomIn;
    r.tranType = strTranTypeIn;
    r.stockValue = blnStockValueIn;
    r.display = blnForDisplay;

    QString sql = QStringLiteral("SELECT ");
    if (r.display)
        sql += QStringLiteral("Invoice.InvID AS InvID, %1 AS InvDate, %2 AS InvDateSort, Invoice.InvRef AS InvRef, "
                              "Customers.NABusName AS NABusName, ")
                   .arg(r.dateText(QStringLiteral("Invoice.InvDate")), r.daySort(QStringLiteral("Invoice.InvDate")));
    sql += QStringLiteral("Invoice.InvType AS InvType, ");
    if (r.display)
        sql += QStringLiteral("Invoice.InvNom AS InvNom, Invoice.InvCC AS InvCC, %1 AS InvNet, %2 AS InvVAT, "
                              "Invoice.InvPaidInd AS Paid%3, ")
                   .arg(r.money(QStringLiteral("Invoice.InvNet")), r.money(QStringLiteral("Invoice.InvVAT")),
                        r.groupShare());
    // An empty payment share leaves that factor out, so the whole line counts on its invoice date
    // whether or not it has been paid.
    const QString value = r.value({}), vat = r.vat({});
    // Amounts stay numeric unless display is set, but the transfer SELECT below formats its value
    // in both cases. A reader of ToBUValue has to accept numbers and text.
    sql += QStringLiteral("%1 AS NewNom, %2 AS ToBUValue, %3 AS ToBUVATValue, %4 AS PayMonth, %5 AS GMultiply, "
                          "%6 AS RevFactor, Invoice.InvType AS BUInvType%7")
               .arg(r.newNomExpr(), r.display ? r.money(value) : value, r.display ? r.money(vat) : vat,
                    r.month(QStringLiteral("Invoice.InvDate")), r.gMultiply(), r.revFactor(), r.stockColumns());
    // Jet needs nested joins in brackets, so the group join brings an opening bracket before the
    // existing joins and a closing one before its own LEFT JOIN.
    sql += QStringLiteral(" FROM %1(Invoice LEFT JOIN Customers ON Customers.NAID = Invoice.InvNAID) "
                          "LEFT JOIN Deadstock ON Deadstock.DSIDNo = Invoice.InvStkID%2")
               .arg(r.group() ? QStringLiteral("(") : QString(),
                    r.group() ? QStringLiteral(")") + r.groupJoin() : QString());
    sql += QStringLiteral(" WHERE ") + r.period(QStringLiteral("Invoice.InvDate"))
           + QStringLiteral(" AND Invoice.InvType LIKE '[PS]'") + r.sharedConditions();

    // Transfers carry no cost centre and are no stock movement to be valued, so either request
    // ends the query with the invoice lines.
    if (!r.cc.isEmpty() || r.stockValue) return sql;

    // Each half of a transfer with its other half.
    const QString isL = QStringLiteral("InvoiceThis.InvNom LIKE 'L*'");
    // A half whose partner is not found has Null here, and Nz makes it count as not being an L
    // nominal.
    const QString otherL = QStringLiteral("Nz(InvoiceOther.InvNom, '') LIKE 'L*'");
    // Between two L nominals the receiving half is 'A' and the giving half 'D'. Otherwise an L
    // half is 'A' when it is the F row, and another half is 'A' when it is the T row. From L3 to
    // B1, for example, both rows are 'A'; from B1 to L3, both are 'D'.
    const QString kind = QStringLiteral("IIf(%1 AND %2, IIf(InvoiceThis.InvType = 'T', 'A', 'D'), "
                                        "IIf((%1 AND InvoiceThis.InvType = 'F') OR (NOT %1 AND InvoiceThis.InvType = "
                                        "'T'), 'A', 'D'))")
                             .arg(isL, otherL);
    // The sign turns for an L nominal facing any other kind, and stays for a transfer between two
    // L nominals.
    const QString rev = QStringLiteral("IIf(%1 AND NOT %2, -1, 1)").arg(isL, otherL);
    // S, A, L and T nominals show additions and disposals on separate lines, so the kind already
    // tells the direction. Other nominals have one line, so a 'D' must carry a minus: InvNet 500
    // on an E nominal of kind 'D' becomes -500.
    const QString shown = QStringLiteral("InvoiceThis.InvNet * %1 * IIf(Left(InvoiceThis.InvNom, 1) NOT IN ('S', 'A', "
                                         "'L', 'T') AND %2 = 'D', -1, 1)")
                              .arg(rev, kind);
    sql += QStringLiteral(" UNION ALL SELECT ");
    if (r.display)
        sql += QStringLiteral("InvoiceThis.InvID, %1, %2, InvoiceThis.InvRef, 'Transfer', ")
                   .arg(r.dateText(QStringLiteral("InvoiceThis.InvDate")),
                        r.daySort(QStringLiteral("InvoiceThis.InvDate")));
    sql += kind + QStringLiteral(", ");
    if (r.display)
        sql += QStringLiteral("InvoiceThis.InvNom, '', %1, 0, 'F', ")
                   .arg(r.money(QStringLiteral("InvoiceThis.InvNet * ") + rev));
    // The constants fill the places of columns that do not apply: 0 for ToBUVATValue and 1 for
    // GMultiply.
    sql += QStringLiteral("InvoiceThis.InvNom, %1, 0, %2, 1, %3, %4")
               .arg(r.money(shown), r.month(QStringLiteral("InvoiceThis.InvDate")), rev, kind);
    // The two halves have neighbouring ids, the F row first: F row 41 looks for 42, and T row 42
    // looks for 41. The left join keeps a half even when no row has the other id.
    sql += QStringLiteral(" FROM Invoice AS InvoiceThis LEFT JOIN Invoice AS InvoiceOther ON InvoiceOther.InvID = "
                          "IIf(InvoiceThis.InvType = 'F', InvoiceThis.InvID + 1, InvoiceThis.InvID - 1) "
                          "WHERE InvoiceThis.InvType LIKE '[FT]' AND ")
           + r.period(QStringLiteral("InvoiceThis.InvDate"));
    if (!r.newNom.isEmpty()) sql += QStringLiteral(" AND InvoiceThis.InvNom = ") + ulvshared::SqlQuote(r.newNom);
    if (!r.tranType.isEmpty()) sql += QStringLiteral(" AND %1 = %2").arg(kind, ulvshared::SqlQuote(r.tranType));
    return sql;
}

// Builds the SQL for flows as paid. Each payment finds the line it points to (InvoiceLink), and
// through that line's date, account and reference all lines of the same invoice (Invoice). Each of
// these gets the payment's share PMultiply. Transfers follow as further UNION ALL parts, and the
// display form is wrapped in an outer query that names and sorts the nominals.
QString clsBudgetReports::BudgetActualQuery(vb::Date dtmStartIn, vb::Date dtmEndIn, bool blnNetIn,
                                            const QString& strCCIn, const QString& strPayNomIn,
                                            const QString& strNewNomIn, const QString& strTranTypeIn,
                                            bool blnStockValueIn, bool blnForDisplay, std::int32_t lngDSIDNoIn)
{
    BudgetFlowRequest r;
    r.start = dtmStartIn;
    r.end = dtmEndIn;
    r.net = blnNetIn;
    r.cc = strCCIn;
    r.newNom = strNewNomIn;
    r.tranType = strTranTypeIn;
    r.stockValue = blnStockValueIn;
    r.display = blnForDisplay;

    // Lines on the first side: the sign of a line in the invoice total is
    // turned when it is on the other side from the paid line.
    const auto firstSide = [](const QString& t) {
        // A purchase on an S or A nominal gives 1, but a sale on one gives 0. So do nominals
        // outside the listed letters, such as L or W.
        return QStringLiteral("IIf(%1.InvNom LIKE '[BCESAV]*' AND NOT (%1.InvType = 'S' AND %1.InvNom LIKE '[SA]*'), "
                              "1, 0)")
            .arg(t);
    };
    // No single row holds the invoice total, so it is summed over the lines that share date,
    // account and reference. If the linked line is on side 1, a line of 120 on side 1 and one of
    // 20 on side 0 make 120 - 20 = 100.
    const QString total = QStringLiteral("(SELECT Sum((InvoiceTemp.InvNet + InvoiceTemp.InvVAT) * IIf(%1 <> %2, -1, 1)) "
                                         "FROM Invoice AS InvoiceTemp WHERE InvoiceTemp.InvDate = Invoice.InvDate AND "
                                         "InvoiceTemp.InvNAID = Invoice.InvNAID AND InvoiceTemp.InvRef = Invoice.InvRef)")
                              .arg(firstSide(QStringLiteral("InvoiceTemp")), firstSide(QStringLiteral("InvoiceLink")));
    // A payment of 50 on a total of 200 gives 0.25. With a total of 0 or Null, a payment other
    // than 0 counts as the full share 1 and a payment of 0 gives 0 / 1 = 0. The inner IIf keeps 0
    // out of the divisor.
    const QString pm = QStringLiteral("IIf(Nz(%1, 0) = 0 AND Payments.PayAmnt <> 0, 1, Payments.PayAmnt / "
                                      "IIf(Nz(%1, 0) = 0, 1, %1))")
                           .arg(total);
    const QString value = r.value(pm), vat = r.vat(pm);
    const QString payMonth = r.month(QStringLiteral("Payments.PayDate"));

    QString sql = QStringLiteral("SELECT ");
    if (r.display)
        sql += QStringLiteral("'' AS Blank, Invoice.InvID AS InvID, %1 AS InvDate, %2 AS InvDateSort, "
                              "Invoice.InvRef AS InvRef, Customers.NABusName AS NABusName, ")
                   .arg(r.dateText(QStringLiteral("Invoice.InvDate")), r.daySort(QStringLiteral("Invoice.InvDate")));
    sql += QStringLiteral("Invoice.InvType AS InvType, ");
    if (r.display)
        sql += QStringLiteral("Invoice.InvNom AS InvNom, Invoice.InvCC AS InvCC, %1 AS InvNet, %2 AS InvVAT, "
                              "Format(100 * %3, '##0') & '%' AS Paid, %4 AS PayDate, %5 AS PayDateSort, "
                              "Payments.PayNom AS PayNom, Payments.PayRef AS PayRef%6, ")
                   .arg(r.money(QStringLiteral("Invoice.InvNet")), r.money(QStringLiteral("Invoice.InvVAT")), pm,
                        r.dateText(QStringLiteral("Payments.PayDate")), r.daySort(QStringLiteral("Payments.PayDate")),
                        r.groupShare());
    sql += QStringLiteral("%1 AS NewNom, %2 AS ToBUValue, %3 AS ToBUVATValue, %4 AS PayMonth, %5 AS TotInvTotal, "
                          "%6 AS PMultiply, %7 AS GMultiply, %8 AS RevFactor, Invoice.InvType AS BUInvType%9")
               .arg(r.newNomExpr(), r.display ? r.money(value) : value, r.display ? r.money(vat) : vat, payMonth,
                    total, pm, r.gMultiply(), r.revFactor(), r.stockColumns());
    // The joins start from Payments and fan out, one row for each line of the paid invoice. A
    // payment of 50 on lines of 120 and 80 gives two rows with a share of 0.25, worth 30 and 20,
    // which add up to the payment again.
    sql += QStringLiteral(" FROM %1((((Payments LEFT JOIN Invoice AS InvoiceLink ON InvoiceLink.InvID = Payments.PayInvID) "
                          "LEFT JOIN Invoice ON (Invoice.InvDate = InvoiceLink.InvDate AND Invoice.InvNAID = "
                          "InvoiceLink.InvNAID AND Invoice.InvRef = InvoiceLink.InvRef)) "
                          "LEFT JOIN Customers ON Customers.NAID = Invoice.InvNAID) "
                          "LEFT JOIN Deadstock ON Deadstock.DSIDNo = Invoice.InvStkID)%2")
               .arg(r.group() ? QStringLiteral("(") : QString(),
                    r.group() ? r.groupJoin() + QStringLiteral(")") : QString());
    // Without a chosen account, payments through any B or C nominal count. The period tests the
    // payment date, so an invoice from before the period appears when it is paid within it.
    sql += QStringLiteral(" WHERE ")
           + (strPayNomIn.isEmpty() ? QStringLiteral("Payments.PayNom LIKE '[BC]*'")
                                    : QStringLiteral("Payments.PayNom = ") + ulvshared::SqlQuote(strPayNomIn))
           + QStringLiteral(" AND ") + r.period(QStringLiteral("Payments.PayDate"))
           + QStringLiteral(" AND InvoiceLink.InvType LIKE '[PS]'") + r.sharedConditions();
    // Zero means no particular stock item.
    if (lngDSIDNoIn != 0) sql += QStringLiteral(" AND Invoice.InvStkID = %1").arg(lngDSIDNoIn);

    // A stock value request gets the bare SELECT, even for display: no transfers, no NewNomDesc
    // and no sorting.
    if (r.stockValue) return sql;

    // Transfers: the "F" row and the "T" row after it.
    const QString fromNom = QStringLiteral("InvoiceFrom.InvNom"), toNom = QStringLiteral("InvoiceTo.InvNom");
    // A suffix to be put straight after a column name, hence the leading space.
    const QString payAcc = QStringLiteral(" LIKE '[BC]*'");
    // Payments is joined twice just to fetch PayRef for either half, so the plain form leaves
    // these joins out and must not name PaymentsFrom or PaymentsTo.
    const QString transferFrom =
        QStringLiteral(" FROM %1Invoice AS InvoiceFrom LEFT JOIN Invoice AS InvoiceTo ON InvoiceTo.InvID = "
                       "InvoiceFrom.InvID + 1%2")
            .arg(r.display ? QStringLiteral("((") : QString(),
                 r.display ? QStringLiteral(") LEFT JOIN Payments AS PaymentsFrom ON PaymentsFrom.PayInvID = "
                                            "InvoiceFrom.InvID) LEFT JOIN Payments AS PaymentsTo ON "
                                            "PaymentsTo.PayInvID = InvoiceTo.InvID")
                           : QString());
    // Testing InvoiceTo.InvType drops F rows that have no T row after them, in spite of the left
    // join. The date of the F row places the whole transfer.
    const QString transferWhere = QStringLiteral(" WHERE InvoiceFrom.InvType = 'F' AND InvoiceTo.InvType = 'T' AND ")
                                  + r.period(QStringLiteral("InvoiceFrom.InvDate"));
    // One transfer part: the half it speaks of (chosen), the other half, the
    // kind (BUInvType), the sign and the nominal it books to.
    const auto transferPart = [&](const QString& condition, const QString& chosenIsFrom, const QString& newNom,
                                  const QString& shownNet, const QString& rev, const QString& buType,
                                  const QString& invNom, const QString& payNom, const QString& payRef) {
        // 'F' reads as a disposal and 'T' as an addition, the same reading BudgetActual gives to
        // BUInvType.
        const QString invType = QStringLiteral("IIf(%1 = 'F', 'D', 'A')").arg(buType);
        QString part = QStringLiteral(" UNION ALL SELECT ");
        if (r.display)
            part += QStringLiteral("'', InvoiceFrom.InvID, %1, %2, InvoiceFrom.InvRef, 'Transfer', ")
                        .arg(r.dateText(QStringLiteral("InvoiceFrom.InvDate")),
                             r.daySort(QStringLiteral("InvoiceFrom.InvDate")));
        part += invType + QStringLiteral(", ");
        // The order must follow the display columns of the first SELECT exactly. The extra ''
        // stands in for GCCAsig, which is there only for a group.
        if (r.display)
            part += QStringLiteral("%1, '', %2, 0, '100%', %3, %4, %5, %6%7, ")
                        .arg(invNom, r.money(shownNet + QStringLiteral(" * ") + rev),
                             r.dateText(QStringLiteral("InvoiceFrom.InvDate")),
                             r.daySort(QStringLiteral("InvoiceFrom.InvDate")), payNom, payRef,
                             r.group() ? QStringLiteral(", ''") : QString());
        // A transfer is settled in full, so its own amount stands as TotInvTotal, with 1 for both
        // PMultiply and GMultiply.
        part += QStringLiteral("%1, %2, 0, %3, %4, 1, 1, %5, %6")
                    .arg(newNom, r.money(shownNet + QStringLiteral(" * ") + rev),
                         r.month(QStringLiteral("InvoiceFrom.InvDate")), shownNet, rev, buType);
        // The conditions passed in contain OR, so without the brackets the period and the F and T
        // tests would apply to just one of the alternatives.
        part += transferFrom + transferWhere + QStringLiteral(" AND (") + condition + QStringLiteral(")");
        if (!r.newNom.isEmpty()) part += QStringLiteral(" AND %1 = %2").arg(newNom, ulvshared::SqlQuote(r.newNom));
        if (!r.tranType.isEmpty()) part += QStringLiteral(" AND %1 = %2").arg(invType, ulvshared::SqlQuote(r.tranType));
        Q_UNUSED(chosenIsFrom);
        return part;
    };

    if (r.cc.isEmpty()) {
        // Transfers between a payment account and any other account.
        const QString condition =
            strPayNomIn.isEmpty()
                ? QStringLiteral("(%1%3 AND NOT %2%3) OR (NOT %1%3 AND %2%3)").arg(fromNom, toNom, payAcc)
                : QStringLiteral("(%1 = %3 AND NOT %2%4) OR (NOT %1%4 AND %2 = %3)")
                      .arg(fromNom, toNom, ulvshared::SqlQuote(strPayNomIn), payAcc);
        const QString accFrom = fromNom + payAcc;
        // The flow is booked to the account that is not the payment account, as a payment of an
        // invoice would be.
        const QString other = QStringLiteral("IIf(%1, %2, %3)").arg(accFrom, toNom, fromNom);
        const QString otherNet = QStringLiteral("IIf(%1, InvoiceTo.InvNet, InvoiceFrom.InvNet)").arg(accFrom);
        const QString otherL = other + QStringLiteral(" LIKE 'L*'");
        const QString rev = QStringLiteral("IIf(%1, -1, 1)").arg(otherL);
        // Money from B1 to A3 is 'T', an addition to A3; from A3 to B1 it is 'F'. For an L nominal
        // the letters change places, so B1 to L2 is 'F', a disposal, and comes with a RevFactor of
        // -1.
        const QString buType = QStringLiteral("IIf(%1, IIf(%2, 'F', 'T'), IIf(%2, 'T', 'F'))").arg(accFrom, otherL);
        sql += transferPart(condition, accFrom, other, otherNet, rev, buType, other,
                            QStringLiteral("IIf(%1, %2, %3)").arg(accFrom, fromNom, toNom),
                            r.display ? QStringLiteral("IIf(%1, PaymentsFrom.PayRef, PaymentsTo.PayRef)").arg(accFrom)
                                      : QString());
    }
    // This part does not depend on the cost centre. It books to 'T0', which BudgetActual adds up
    // apart from the nominal lines.
    if (!strPayNomIn.isEmpty()) {
        // Transfers between the chosen payment account and another one.
        const QString pay = ulvshared::SqlQuote(strPayNomIn);
        const QString condition = QStringLiteral("(%1 = %3 AND %2%4) OR (%1%4 AND %2 = %3)").arg(fromNom, toNom, pay, payAcc);
        const QString chosenFrom = fromNom + QStringLiteral(" = ") + pay;
        const QString chosenNet = QStringLiteral("IIf(%1, InvoiceFrom.InvNet, InvoiceTo.InvNet)").arg(chosenFrom);
        // Seen from the chosen account: with B1 chosen, B1 to C2 is 'F' and ends as a disposal,
        // while C2 to B1 is 'T' and ends as an addition.
        const QString buType = QStringLiteral("IIf(%1, 'F', 'T')").arg(chosenFrom);
        sql += transferPart(condition, chosenFrom, QStringLiteral("'T0'"), chosenNet, QStringLiteral("1"), buType,
                            QStringLiteral("IIf(%1, %2, %3)").arg(chosenFrom, fromNom, toNom),
                            QStringLiteral("IIf(%1, %2, %3)").arg(chosenFrom, toNom, fromNom),
                            r.display ? QStringLiteral("IIf(%1, PaymentsTo.PayRef, PaymentsFrom.PayRef)").arg(chosenFrom)
                                      : QString());
    }

    if (!r.display) return sql;
    // Lines for W0 get the sort key 'z' in place of their NomSeq. On A and S nominals, purchases
    // and sales are grouped by InvType before the payment date; for other nominals that key is the
    // constant 'A', so the date decides at once.
    return QStringLiteral("SELECT TQ.*, IIf(TQ.NewNom = 'V0', 'V0 - VAT Refunds', IIf(TQ.NewNom = 'W0', "
                          "'W0 - Vat Payments', NominalCodes.NomType & NominalCodes.NomNo & ' - ' & "
                          "NominalCodes.NomDesc)) AS NewNomDesc FROM (")
           + sql
           + QStringLiteral(") AS TQ LEFT JOIN NominalCodes ON NominalCodes.NomType & CStr(NominalCodes.NomNo) = "
                            "TQ.NewNom ORDER BY IIf(TQ.NewNom = 'W0', 'z', NominalCodes.NomSeq), NominalCodes.NomNo, "
                            "IIf(TQ.NewNom LIKE '[AS]*', TQ.InvType, 'A'), TQ.PayDateSort, TQ.InvID");
}
