// The postings to the nominal accounts of a data set as one query: invoice
// and transfer lines, usage postings by month, stock-take gains and losses,
// year-end revaluations and payments.
#include "app/reports/queries/Report_Functions.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"

#include <QStringList>

namespace Report_Functions {

namespace {

// The join of an account on a nominal field written as type and number.
QString NominalJoin(const QString& field)
{
    // The join compares the whole code as text, so 'A12' meets NomType 'A' with NomNo 12. Callers
    // put LEFT JOIN in front and the closing bracket behind. The field may also be a quoted
    // constant, as the revaluation part passes 'W1'.
    return QStringLiteral("NominalCodes ON ") + field + QStringLiteral(" = (NominalCodes.NomType & CStr(NominalCodes.NomNo))");
}

// Each member holds a piece of SQL, not a value. Select pastes them in unchecked, so a member left
// empty that the flags ask for would leave a bare comma in the statement.
struct Columns {
    QString nom, nomDesc, type, id, date, ref, net, vat, gross, desc, busName, paid, nomType, nomSeq, nomNo, gpchk,
        dateSort, useID;
    QString nAID, audNo, gtDir, cc;                              // audit
    QString vatRate, transID, ccType, ccNo, ccDesc, custName;   // VAT and cost centre
};

// Every part of the union must go through here with the same two flags, because UNION ALL matches
// columns by position. The column count is 18, plus 4 for audit and 6 for VAT and cost centre.
QString Select(const Columns& c, bool audit, bool vatCC, bool first)
{
    // A union takes its column names from its first SELECT, so the aliases are written just there.
    // The final ORDER BY relies on those names.
    auto as = [first](const QString& expr, const char* name) {
        return first ? expr + QStringLiteral(" AS ") + QLatin1String(name) : expr;
    };
    QStringList cols{as(c.nom, "InvNom"),      as(c.nomDesc, "NomDesc"), as(c.type, "InvType"),
                     as(c.id, "InvID"),        as(c.date, "InvDate"),    as(c.ref, "InvRef"),
                     as(c.net, "InvNetAdj"),   as(c.vat, "InvVATAdj"),   as(c.gross, "InvGrossAdj"),
                     as(c.desc, "InvDesc"),    as(c.busName, "NABusName"), as(c.paid, "InvPaid"),
                     as(c.nomType, "NomType"), as(c.nomSeq, "NomSeq"),   as(c.nomNo, "NomNo"),
                     as(c.gpchk, "GPCHK"),     as(c.dateSort, "InvDateSort"), as(c.useID, "UseUnqID")};
    if (audit)
        cols << as(c.nAID, "InvNAID") << as(c.audNo, "AudNo") << as(c.gtDir, "GTDir") << as(c.cc, "InvCC");
    if (vatCC)
        cols << as(c.vatRate, "InvVATRate") << as(c.transID, "TransID") << as(c.ccType, "CCType") << as(c.ccNo, "CCNo")
             << as(c.ccDesc, "CCDesc") << as(c.custName, "CustName");
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "));
}

// Turns the criteria text for a table into something that can be appended to an existing WHERE. No
// criteria gives an empty string, so callers need no test of their own.
QString AndCriteria(const QString& table)
{
    // Trimming comes first, as a trailing blank would hide the dangling AND. "x = 1 AND " becomes
    // "x = 1" and is returned as " AND (x = 1)". The brackets keep an OR inside the criteria from
    // loosening the caller's other conditions.
    QString c = xavora::pf->WhereCreator(false, table).trimmed();
    if (c.endsWith(QLatin1String(" AND"))) c.chop(4);
    return c.isEmpty() ? QString() : QStringLiteral(" AND (") + c + QStringLiteral(")");
}

} // namespace

// Builds and returns the SQL text without running it. A negative lngVATClaim gives all ten parts
// under the table criteria. Zero or more gives the invoice part alone, for that claim number.
// intCashAccounting comes in by reference but is only read.
QString NominalTransactionsQuery(std::int32_t lngVATClaim, vb::Date dtmPeriodEnd, const QString& strUsageCutOff,
                                 std::int16_t& intCashAccounting, bool blnAudit, bool blnVATAndCC)
{
    const auto& g = *xavora::g;
    // The format goes into the SQL as a quoted literal. An empty setting falls back to two
    // decimals.
    const QString fmt = ulvshared::SqlQuote(g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat);
    // Format returns text, so the amount columns of the result are strings. Any sign or sum has to
    // be worked out inside the expression passed in.
    auto money = [&](const QString& expr) { return QStringLiteral("Format(") + expr + QStringLiteral(", ") + fmt + QLatin1Char(')'); };
    const bool claim = lngVATClaim >= 0;
    const bool vatCC = blnVATAndCC;
    QStringList parts;

    // ---- 1. Invoice and transfer lines.
    {
        // 'S' lines on nominals starting with A, S or V, and 'F' lines on any nominal, change
        // sign. An 'S' line of 100 on 'S1' shows -100, on an 'L' nominal it stays 100, and a 'P'
        // line of 100 stays 100.
        const QString sign = QStringLiteral("IIf((Invoice.InvType = 'S' AND Left(Invoice.InvNom, 1) IN ('A', 'S', 'V')) OR "
                                            "Invoice.InvType = 'F', -1, 1)");
        Columns c;
        c.nom = QStringLiteral("Invoice.InvNom");
        // V0 gets a fixed wording whatever the nominal table holds. Other codes take the joined
        // description, which is Null when the code has no match.
        c.nomDesc = QStringLiteral("IIf(Invoice.InvNom = 'V0', 'VAT Transactions', NominalCodes.NomDesc)");
        c.type = QStringLiteral("Invoice.InvType");
        c.id = QStringLiteral("Invoice.InvID");
        c.date = QStringLiteral("Format(Invoice.InvDate, 'dd/mm/yy')");
        c.ref = QStringLiteral("Invoice.InvRef");
        c.net = money(sign + QStringLiteral(" * Invoice.InvNet"));
        c.vat = money(sign + QStringLiteral(" * Nz(Invoice.InvVAT, 0)"));
        c.gross = money(sign + QStringLiteral(" * (Invoice.InvNet + Nz(Invoice.InvVAT, 0))"));
        c.desc = QStringLiteral("Invoice.InvDesc");
        c.busName = QStringLiteral("Customers.NABusName");
        // For 'P' and 'S' lines, any indicator other than F, P or O, Null included, reads as 'Not
        // Paid'. Transfer lines get an empty text.
        c.paid = QStringLiteral("IIf(Invoice.InvType IN ('P', 'S'), IIf(Invoice.InvPaidInd = 'F', 'Fully Paid', "
                                "IIf(Invoice.InvPaidInd = 'P', 'Part Paid', IIf(Invoice.InvPaidInd = 'O', 'Over Paid', "
                                "'Not Paid'))), '')");
        c.nomType = QStringLiteral("NominalCodes.NomType");
        c.nomSeq = QStringLiteral("NominalCodes.NomSeq");
        c.nomNo = QStringLiteral("NominalCodes.NomNo");
        c.gpchk = QStringLiteral("Invoice.InvID");
        // The shown date is text in day-first order and would not sort by time. This whole day
        // number does, and dropping the time puts two lines of the same day level, so the next
        // sort keys decide.
        c.dateSort = QStringLiteral("CLng(Int(Invoice.InvDate))");
        c.useID = QStringLiteral("0");
        c.nAID = QStringLiteral("Invoice.InvNAID");
        c.audNo = QStringLiteral("Invoice.InvID");
        // Tests whether the other half of a transfer sits on the nominal held in the Control
        // table. It names OtherHalf, which is joined for audit only, and the direction column that
        // uses it is also selected for audit only.
        const QString depOther = QStringLiteral("OtherHalf.InvNom = (SELECT First(Control.CFDepNom) FROM Control)");
        // The tests run in order and the first match wins. An 'F' line on an 'A' nominal gives
        // 'L', and a 'T' line there gives 'G', when the other half is on the Control nominal.
        // After that an 'L' nominal swaps the direction: 'F' on 'L3' gives 'T', and other types
        // there give 'F'. Anything else keeps its own type.
        c.gtDir = QStringLiteral("IIf(Invoice.InvType = 'F' AND Left(Invoice.InvNom, 1) = 'A' AND %1, 'L', "
                                 "IIf(Invoice.InvType = 'T' AND Left(Invoice.InvNom, 1) = 'A' AND %1, 'G', "
                                 "IIf(Left(Invoice.InvNom, 1) = 'L', IIf(Invoice.InvType = 'F', 'T', 'F'), Invoice.InvType)))")
                      .arg(depOther);
        c.cc = QStringLiteral("Invoice.InvCC");
        c.vatRate = QStringLiteral("Invoice.InvVATRate");
        c.transID = QStringLiteral("Invoice.InvID");
        c.ccType = QStringLiteral("CostCentre.CCType");
        c.ccNo = QStringLiteral("CostCentre.CCNo");
        c.ccDesc = QStringLiteral("CostCentre.CCDesc");
        c.custName = QStringLiteral("Customers.NABusName");
        // Jet wants each nested join in brackets, so every further join wraps the text built so
        // far. LEFT JOIN keeps lines whose nominal or account has no match.
        QString from = QStringLiteral("(Invoice LEFT JOIN ") + NominalJoin(QStringLiteral("Invoice.InvNom")) +
                       QStringLiteral(") LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID");
        if (blnAudit)
            from = QStringLiteral("(") + from +
                   QStringLiteral(") LEFT JOIN Invoice AS OtherHalf ON OtherHalf.InvID = IIf(Invoice.InvType = 'F', "
                                  "Invoice.InvID + 1, IIf(Invoice.InvType = 'T', Invoice.InvID - 1, Invoice.InvID))");
        else if (vatCC)
            from = QStringLiteral("(") + from +
                   QStringLiteral(") LEFT JOIN CostCentre ON Invoice.InvCC = (CostCentre.CCType & CStr(CostCentre.CCNo))");
        // Nz matters here, because comparing a Null nominal with 'M' would give Null and drop the
        // line. With it, lines without a nominal stay and those on 'M' nominals go.
        QString where = QStringLiteral("Invoice.InvType IN ('P', 'S', 'T', 'F') AND Left(Nz(Invoice.InvNom, ''), 1) <> 'M'");
        if (claim) {
            // The nominal's type must occur in the list of valid nominals. The test for an empty
            // type has to stand beside it, since InStr finds an empty text in any list and would
            // let such lines through.
            const QString noms = g.g_cnstValidNoms.ToString();
            where += QStringLiteral(" AND Nz(NominalCodes.NomType, '') <> '' AND InStr(") + ulvshared::SqlQuote(noms) +
                     QStringLiteral(", NominalCodes.NomType) > 0 AND Invoice.InvVATClaim = %1").arg(lngVATClaim);
            // Claim 0 alone is bounded by the period end. Any other claim number selects its lines
            // by that number, whatever their date.
            if (lngVATClaim == 0) {
                // A template filled once for Invoice and once for Paid. It drops lines whose net
                // and VAT both round to 0.00 and whose rate is 'VO', so 0.004 counts as nothing,
                // while a zero line at another rate stays.
                const QString notEmpty = QStringLiteral(
                    "NOT (Format(%1.InvNet, '0.00') = '0.00' AND Format(Nz(%1.InvVAT, 0), '0.00') = '0.00' AND "
                    "%1.InvVATRate = 'VO')");
                where += QStringLiteral(" AND Invoice.InvDate <= ") + ulvshared::SqlDate(dtmPeriodEnd) +
                         QStringLiteral(" AND ") + notEmpty.arg(QStringLiteral("Invoice"));
                if (intCashAccounting == -1)
                    where += QStringLiteral(" AND (Invoice.InvType IN ('T', 'F') OR Invoice.InvID IN (SELECT Lines.InvID "
                                            "FROM Invoice AS Lines, Invoice AS Paid, Payments WHERE Payments.PayInvID = "
                                            "Paid.InvID AND Lines.InvNAID = Paid.InvNAID AND Lines.InvDate = Paid.InvDate "
                                            "AND Lines.InvRef = Paid.InvRef AND Paid.InvVATClaim = 0 AND ") +
                             notEmpty.arg(QStringLiteral("Paid")) + QStringLiteral(" AND Payments.PayDate <= ") +
                             ulvshared::SqlDate(dtmPeriodEnd) + QStringLiteral("))");
            }
        } else {
            where += AndCriteria(QStringLiteral("Invoice"));
        }
        // This is the part that carries the column names, so it has to stay first in the list.
        parts << Select(c, blnAudit, vatCC, true) + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where;
    }

    // A claim ends with the invoice lines. The remaining nine parts are added for the full list
    // only.
    if (!claim) {
        // ---- 2-5. Usage postings: stock items by month (to the cut-off).
        QString e;
        // Day 0 of the following month is the last day of this one, so stock usage on 14 March is
        // dated 31 March. December works too, as month 13 rolls into the next year. Usage without
        // a stock item keeps its own date.
        if (strUsageCutOff.trimmed().isEmpty()) {
            e = QStringLiteral("IIf(Usage.UseDSID > 0, DateSerial(Year(Usage.UseDate), Month(Usage.UseDate) + 1, 0), "
                               "Usage.UseDate)");
        } else {
            const QString cut = ulvshared::SqlDate(vb::CDate(vb::Variant(strUsageCutOff.trimmed())));
            // Months before the cut-off's month still move to their month end, and everything
            // later lands on the cut-off. With a cut-off of 20 March 2023, usage on 14 February
            // goes to 28 February, while 5 March and 25 March both go to 20 March. This dates the
            // rows and does not filter them.
            e = QStringLiteral("IIf(Usage.UseDSID > 0, IIf(DateSerial(Year(Usage.UseDate), Month(Usage.UseDate), 1) < "
                               "DateSerial(Year(%1), Month(%1), 1), DateSerial(Year(Usage.UseDate), Month(Usage.UseDate) + "
                               "1, 0), %1), Usage.UseDate)")
                    .arg(cut);
        }
        // Only 'U' rows show the month's date. The others show the day they were entered, although
        // the grouping below uses the month expression for both.
        const QString day = QStringLiteral("IIf(Usage.UseType = 'U', ") + e + QStringLiteral(", Usage.UseDate)");
        // Used as a grouping key. The constant 0 lets the month's 'U' rows merge, while other rows
        // stay apart by their size, which their description also prints.
        const QString size = QStringLiteral("IIf(Usage.UseType <> 'U', Usage.UseLSSize, 0)");
        // Other rows put the subtype before the type, so subtype 'P' with type 'P' gives 'PP', the
        // value the direction test below looks for.
        const QString useType = QStringLiteral("IIf(Usage.UseType = 'U', 'U', Usage.UseSubType & Usage.UseType)");
        const QString busName = QStringLiteral("IIf(Usage.UseDSID > 0, StockLocGroup.SLGDesc, ' ')");
        // Each usage row can post to four nominals, and the table drives one part for each. The
        // last two carry the minus sign, so a value of 50 with all four filled gives 50, 50, -50
        // and -50. A null cc marks the asset fields, and the loop tests it for that.
        const struct {
            const char* field;
            int sign;
            const char* cc;   // the cost centre of a trading part
        } usages[] = {{"UseTradNom", 1, "UseCCNo"}, {"UseAssetNom", 1, nullptr}, {"UseNegTrad", -1, "UseNegCC"},
                      {"UseNegAsset", -1, nullptr}};
        for (const auto& u : usages) {
            const QString field = QStringLiteral("Usage.") + QLatin1String(u.field);
            const QString amount = QStringLiteral("Sum(%1 * Usage.UseValue)").arg(u.sign);
            Columns c;
            // In a grouped query each selected field must be aggregated or grouped. Rows of a
            // group share this nominal, so First simply returns it.
            c.nom = QStringLiteral("First(") + field + QLatin1Char(')');
            c.nomDesc = QStringLiteral("First(NominalCodes.NomDesc)");
            c.type = QStringLiteral("First(") + useType + QLatin1Char(')');
            c.id = QStringLiteral("' '");
            c.date = QStringLiteral("Format(First(") + day + QStringLiteral("), 'dd/mm/yy')");
            c.ref = QStringLiteral("First(Usage.UseBatchNo)");
            c.net = c.gross = money(amount);
            c.vat = money(QStringLiteral("0"));
            // A subtype 'S' row with a negative daily quantity and size 12 reads "Profit on Sale
            // Credit #12". 'U' rows have one fixed text, as they may stand for many entries.
            c.desc = QStringLiteral("First(IIf(Usage.UseType = 'U', 'Usage for Month', 'Profit on ' & "
                                    "IIf(Usage.UseSubType = 'S', 'Sale', 'Purchase') & IIf(Usage.UseQtyPerDay < 0, "
                                    "' Credit', '') & ' #' & Usage.UseLSSize))");
            c.busName = QStringLiteral("First(") + busName + QLatin1Char(')');
            c.paid = QStringLiteral("''");
            c.nomType = QStringLiteral("First(NominalCodes.NomType)");
            c.nomSeq = QStringLiteral("First(NominalCodes.NomSeq)");
            c.nomNo = QStringLiteral("First(NominalCodes.NomNo)");
            c.gpchk = QStringLiteral("First(") + size + QLatin1Char(')');
            c.dateSort = QStringLiteral("CLng(Int(First(") + day + QStringLiteral(")))");
            c.useID = QStringLiteral("First(Usage.UseID)");
            c.nAID = QStringLiteral("0");
            c.audNo = QStringLiteral("First(Usage.UseID)");
            // Trading parts are always 'A'. An asset part is 'A' for 'U' rows on a nominal of
            // stock type 'ZR' and for 'PP' rows, otherwise 'D'.
            c.gtDir = u.cc ? QStringLiteral("'A'")
                           : QStringLiteral("IIf((First(NominalCodes.NomStkType) = 'ZR' AND First(Usage.UseType) = 'U') OR "
                                            "First(") + useType + QStringLiteral(") = 'PP', 'A', 'D')");
            c.cc = u.cc ? QStringLiteral("First(Usage.") + QLatin1String(u.cc) + QLatin1Char(')') : QStringLiteral("''");
            c.vatRate = QStringLiteral("'VO'");
            c.transID = QStringLiteral("First(Usage.UseID)");
            // The CostCentre fields may be named only when that table is joined further down, so
            // this one flag steers both. Without it constants fill the columns and the union keeps
            // its width.
            const bool withCC = vatCC && !blnAudit && u.cc;
            c.ccType = withCC ? QStringLiteral("First(CostCentre.CCType)") : QStringLiteral("''");
            c.ccNo = withCC ? QStringLiteral("First(CostCentre.CCNo)") : QStringLiteral("Null");
            c.ccDesc = withCC ? QStringLiteral("First(CostCentre.CCDesc)") : QStringLiteral("''");
            c.custName = c.busName;
            QString from = QStringLiteral("((Usage LEFT JOIN ") + NominalJoin(field) +
                           QStringLiteral(") LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) LEFT JOIN "
                                          "StockLocGroup ON Deadstock.DSGroup = StockLocGroup.SLGNo");
            if (withCC)
                from = QStringLiteral("(") + from + QStringLiteral(") LEFT JOIN CostCentre ON Usage.") +
                       QLatin1String(u.cc) + QStringLiteral(" = (CostCentre.CCType & CStr(CostCentre.CCNo))");
            // Rows with this nominal blank post nothing in this part. 'U' rows whose UseLSIDType
            // starts with 'F' are held back until their status reaches 2, and a Null status counts
            // as 0.
            const QString where = QStringLiteral("Trim(Nz(") + field +
                                  QStringLiteral(", '')) <> '' AND NOT (Left(Usage.UseLSIDType, 1) = 'F' AND "
                                                 "Usage.UseType = 'U' AND Nz(Usage.UseStatus, 0) < 2)") +
                                  AndCriteria(QStringLiteral("Usage"));
            // Two usages on 3 and 14 March of items in one stock group, on the same nominal,
            // become a single line dated 31 March with their values added. Changing a key here
            // changes which postings merge.
            parts << Select(c, blnAudit, vatCC, false) + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") +
                         where + QStringLiteral(" GROUP BY ") + size + QStringLiteral(", ") + e + QStringLiteral(", ") +
                         field + QStringLiteral(", StockLocGroup.SLGNo");
        }

        // The columns every stock-take line shares: no VAT, dated and numbered
        // by its stock take, its nominal code's description and order.
        auto stockTakeColumns = [&](const QString& type) {
            // The caller still has to set nom, net, gross, desc, busName, custName and gtDir. The
            // First calls assume that the caller groups by stock-take date.
            Columns c;
            c.nomDesc = QStringLiteral("First(NominalCodes.NomDesc)");
            c.type = type;
            c.id = QStringLiteral("' '");
            c.date = QStringLiteral("Format(First(StockTake.STKDate), 'dd/mm/yy')");
            c.ref = QStringLiteral("''");
            c.vat = money(QStringLiteral("0"));
            c.paid = QStringLiteral("''");
            c.nomType = QStringLiteral("First(NominalCodes.NomType)");
            c.nomSeq = QStringLiteral("First(NominalCodes.NomSeq)");
            c.nomNo = QStringLiteral("First(NominalCodes.NomNo)");
            c.gpchk = QStringLiteral("0");
            c.dateSort = QStringLiteral("CLng(Int(First(StockTake.STKDate)))");
            c.useID = QStringLiteral("0");
            c.nAID = QStringLiteral("0");
            c.audNo = QStringLiteral("First(StockTake.STKNo)");
            c.cc = QStringLiteral("''");
            c.vatRate = QStringLiteral("'VO'");
            c.transID = QStringLiteral("First(StockTake.STKNo)");
            c.ccType = c.ccDesc = QStringLiteral("''");
            c.ccNo = QStringLiteral("Null");
            return c;
        };

        // ---- 6-7. Stock-take gains and losses.
        const QString stkFrom = QStringLiteral("((StockTake LEFT JOIN %1) LEFT JOIN Deadstock ON StockTake.STKDSID = "
                                               "Deadstock.DSIDNo) LEFT JOIN StockLocGroup ON Deadstock.DSGroup = "
                                               "StockLocGroup.SLGNo");
        const QString stkName = QStringLiteral("First(IIf(StockTake.STKDSID > 0, StockLocGroup.SLGDesc, ' '))");
        for (int part = 6; part <= 7; ++part) {
            const QString field = part == 6 ? QStringLiteral("StockTake.STKAssetNom") : QStringLiteral("StockTake.STKTradNom");
            // The asset side takes the gain as it is and the trading side takes the opposite,
            // except for 'ZR' items. A gain of 30 posts 30 and -30, but 30 and 30 for 'ZR'.
            const QString amount = part == 6 ? QStringLiteral("Sum(StockTake.STKValueGain)")
                                             : QStringLiteral("Sum(IIf(StockTake.STKDSIDType = 'ZR', 1, -1) * "
                                                              "StockTake.STKValueGain)");
            Columns c = stockTakeColumns(QStringLiteral("'ST'"));
            c.nom = QStringLiteral("First(") + field + QLatin1Char(')');
            c.net = c.gross = money(amount);
            // The wording follows the summed quantity, while the audit direction of the asset part
            // follows the summed value.
            c.desc = QStringLiteral("'Stock Take ' & IIf(Sum(StockTake.STKQtyGain) >= 0, 'Gain', 'Loss')");
            c.busName = c.custName = stkName;
            c.gtDir = part == 6 ? QStringLiteral("IIf(Sum(StockTake.STKValueGain) >= 0, 'A', 'D')") : QStringLiteral("'A'");
            // Lines without value are dropped before the grouping, but a group whose gains and
            // losses cancel out still shows with a zero amount.
            parts << Select(c, blnAudit, vatCC, false) + QStringLiteral(" FROM ") + stkFrom.arg(NominalJoin(field)) +
                         QStringLiteral(" WHERE Nz(StockTake.STKValueGain, 0) <> 0 AND Trim(Nz(") + field +
                         QStringLiteral(", '')) <> ''") + AndCriteria(QStringLiteral("StockTake")) +
                         QStringLiteral(" GROUP BY StockTake.STKDate, ") + field + QStringLiteral(", StockLocGroup.SLGNo");
        }

        // ---- 8-9. Year-end revaluations.
        for (int part = 8; part <= 9; ++part) {
            const bool asset = part == 8;
            // A constant in place of a field joins every row to the one nominal W1. Being constant
            // it needs no place in the GROUP BY, which is why only the asset part adds its nominal
            // there.
            const QString field = asset ? QStringLiteral("StockTake.STKAssetNom") : QStringLiteral("'W1'");
            Columns c = stockTakeColumns(QStringLiteral("'SR'"));
            c.nom = asset ? QStringLiteral("First(StockTake.STKAssetNom)") : QStringLiteral("'W1'");
            // The two parts mirror each other: a revaluation of 25 posts -25 to the asset nominal
            // and 25 to W1.
            c.net = c.gross = money(asset ? QStringLiteral("-Sum(StockTake.STKRevalue)") : QStringLiteral("Sum(StockTake.STKRevalue)"));
            c.desc = QStringLiteral("'Deadstock Revaluation'");
            c.busName = c.custName =
                QStringLiteral("First(Deadstock.DSDesc & ' (' & StockLocGroup.SLGDesc & ')')");
            c.gtDir = asset ? QStringLiteral("'D'") : QStringLiteral("'A'");
            // Both parts demand an asset nominal, so W1 never gets an amount without its
            // counterpart. Grouping by item gives a line per item and date, which lets the
            // description name the item.
            parts << Select(c, blnAudit, vatCC, false) + QStringLiteral(" FROM ") + stkFrom.arg(NominalJoin(field)) +
                         QStringLiteral(" WHERE StockTake.STKYERec = True AND Nz(StockTake.STKRevalue, 0) <> 0 AND "
                                        "Trim(Nz(StockTake.STKAssetNom, '')) <> '' GROUP BY StockTake.STKDate, ") +
                         (asset ? QStringLiteral("StockTake.STKAssetNom, ") : QString()) + QStringLiteral("Deadstock.DSIDNo");
        }

        // ---- 10. Payments against purchases and sales.
        {
            // Payments on a purchase are negative and on a sale positive, and an 'L' nominal
            // reverses both. Paying 80 on a purchase gives -80, or 80 when the nominal starts with
            // 'L'.
            const QString amount = QStringLiteral("IIf(Left(Payments.PayNom, 1) = 'L', IIf(Invoice.InvType = 'P', "
                                                  "Payments.PayAmnt, -Payments.PayAmnt), IIf(Invoice.InvType = 'P', "
                                                  "-Payments.PayAmnt, Payments.PayAmnt))");
            Columns c;
            c.nom = QStringLiteral("Payments.PayNom");
            c.nomDesc = QStringLiteral("NominalCodes.NomDesc");
            // With VAT and cost centre columns payments get types of their own, so they can be
            // told from the invoice lines. This also affects the order, as InvType is a sort key.
            c.type = vatCC ? QStringLiteral("IIf(Invoice.InvType = 'P', 'MP', 'MR')") : QStringLiteral("Invoice.InvType");
            c.id = QStringLiteral("Invoice.InvID");
            c.date = QStringLiteral("Format(Payments.PayDate, 'dd/mm/yy')");
            c.ref = QStringLiteral("Payments.PayRef");
            c.net = c.gross = money(amount);
            c.vat = QStringLiteral("'0.00'");
            c.desc = vatCC ? QStringLiteral("IIf(Invoice.InvType = 'P', 'Payment', 'Receipt')")
                           : QStringLiteral("'Against Ref: ' & Invoice.InvRef");
            c.busName = QStringLiteral("' '");
            c.paid = QStringLiteral("''");
            c.nomType = QStringLiteral("NominalCodes.NomType");
            c.nomSeq = QStringLiteral("NominalCodes.NomSeq");
            c.nomNo = QStringLiteral("NominalCodes.NomNo");
            c.gpchk = QStringLiteral("Payments.PayID");
            c.dateSort = QStringLiteral("CLng(Int(Payments.PayDate))");
            c.useID = QStringLiteral("0");
            c.nAID = QStringLiteral("0");
            c.audNo = QStringLiteral("Payments.PayID");
            c.gtDir = QStringLiteral("Invoice.InvType");
            c.cc = QStringLiteral("''");
            c.vatRate = QStringLiteral("'VO'");
            c.transID = QStringLiteral("Payments.PayInvID");
            c.ccType = c.ccDesc = QStringLiteral("''");
            c.ccNo = QStringLiteral("Null");
            c.custName = vatCC ? QStringLiteral("Customers.NABusName") : QStringLiteral("''");
            QString from = QStringLiteral("(Payments LEFT JOIN ") + NominalJoin(QStringLiteral("Payments.PayNom")) +
                           QStringLiteral(") LEFT JOIN Invoice ON Payments.PayInvID = Invoice.InvID");
            // The customer's name is selected under this same flag, so the join and the column
            // must change together.
            if (vatCC)
                from = QStringLiteral("(") + from + QStringLiteral(") LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID");
            // The type test also removes payments whose invoice is not found, since the LEFT JOIN
            // leaves their type Null.
            parts << Select(c, blnAudit, vatCC, false) + QStringLiteral(" FROM ") + from +
                         QStringLiteral(" WHERE Invoice.InvType IN ('P', 'S')") + AndCriteria(QStringLiteral("Payments"));
        }
    }

    // UNION ALL keeps equal rows, which matters because two identical postings are both real
    // amounts. The ORDER BY stands after the last part and sorts the whole result.
    return parts.join(QStringLiteral(" UNION ALL ")) +
           (claim ? QStringLiteral(" ORDER BY NomSeq, NomNo, InvDate, InvType, InvRef, NABusName, InvID")
                  : QStringLiteral(" ORDER BY NomSeq, NomNo, InvDateSort, InvType, InvRef, NABusName, InvID, GPCHK"));
}

} // namespace Report_Functions
