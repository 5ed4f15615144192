// What the books charge or credit to cost centres and cost-centre groups:
// invoice lines coded to a cost centre, the two cost-centre legs of usage
// records and transfers between cost centres, each amount taken at the cost
// centre's share of the group reported; and the summary of each cost
// centre's shares in the groups.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <cmath>

namespace {

// The number of a cost-centre or group code: the text after its letter,
// taken to the nearest whole number (0 for an empty code).
long costRecordsCodeNumber(const QString& code)
{
    if (code.isEmpty()) return 0;
    // QString::mid counts from 0, so mid(1) drops the leading letter: "M12" gives "12" and so 12.
    // A code of a letter alone leaves an empty text, which Val reads as 0.
    return vb::CLng(vb::Variant(vb::Val(code.mid(1))));
}

// The test is for a capital G. An empty code or one with any other first letter counts as a single
// cost centre.
bool costRecordsIsGroup(const QString& code) { return code.startsWith(QLatin1Char('G')); }

// One usage member: the cost-centre field and the nominal field of Usage it
// pairs, its line type and sort letter, and the sign of a revenue nominal.
struct CostRecordsUsageLeg {
    // Name of the Usage field holding the cost-centre code. It is pasted into the SQL after
    // "Usage.", so it must match the table's field exactly.
    const char* costCentreField;
    const char* nominalField;
    const char* lineType;
    const char* typeSort;
    // Factor applied to UseValue when the nominal starts with R. Any other nominal takes the
    // opposite factor, so only 1 or -1 makes sense here.
    int revenueSign;
};

} // namespace

// Works in three stages: a saved query of the cost centres covered with their shares, a union of
// invoice, usage and transfer members that each join it as TQ, and the opening of that union as an
// ADO recordset. With blnForProjectReportIn the single Net column gives way to revenue and expense
// columns for net, gross and paid, which are the fields the project grid looks up by name. An
// empty date leaves that end of the period open, and two empty codes cover every cost centre.
std::shared_ptr<jet::ado::Recordset> clsReports::GetCostAccRecords(const QString& strCostAccCodeFromIn,
                                                                   const QString& strDateFrom,
                                                                   const QString& strDateToIn,
                                                                   const QString& strCostAccCodeToIn,
                                                                   bool blnForProjectReportIn)
{
    DAO_ADO_Functions& dao = DAO();
    Declarations& g = G();
    // The work queries are saved in the database under names ending in g_strPCID, so sessions with
    // different values there do not overwrite each other's queries.
    const QString costName = QStringLiteral("TEMP_COST_QUERY") + g.g_strPCID;
    const QString payName = QStringLiteral("TEMP_PAY_QUERY") + g.g_strPCID;
    const bool project = blnForProjectReportIn;

    // A query left over under the same name would make CreateQueryDef fail, so it goes first.
    dao.DBDeleteTempQuery(costName);
    if (project) dao.DBDeleteTempQuery(payName);

    // The work queries go again when a step fails, so that a refused call
    // leaves nothing of its own behind.
    auto dropWorkQueries = [&] {
        // An error raised while dropping is swallowed, so that on the failure path the caller
        // still receives the error that stopped the report and not one from the clean-up.
        try {
            dao.DBDeleteTempQuery(costName);
            if (project) dao.DBDeleteTempQuery(payName);
        } catch (const vb::Error&) {
        }
    };

    std::shared_ptr<jet::ado::Recordset> rs;
    try {
        // The two ends are judged separately, so a range may run from a group to a cost centre or
        // the other way round. The numbers f and t are then compared without their letters.
        const bool fromGroup = costRecordsIsGroup(strCostAccCodeFromIn);
        const bool toGroup = costRecordsIsGroup(strCostAccCodeToIn);
        const long f = costRecordsCodeNumber(strCostAccCodeFromIn);
        const long t = costRecordsCodeNumber(strCostAccCodeToIn);
        // False only when both codes are empty. The choice of cost centres and the filter on the
        // records both depend on it.
        const bool anyCode = !strCostAccCodeFromIn.isEmpty() || !strCostAccCodeToIn.isEmpty();

        // The cost centres the report covers, one row per group membership.
        QString share;
        // The join starts from the group, so a group without contents still gives one row, with a
        // null cost centre that matches no record. From G2 to G5 takes the contents of groups 2 to
        // 5.
        if (fromGroup) {
            share = QStringLiteral("SELECT CostCentreGroupContents.CCGCCostCentreNo AS CCGCCostCentreNo, "
                                   "CostCentreGroupContents.CCGCCostProportion AS CCGCCostProportion, "
                                   "CostCentreGroup.CCGCostUnit AS CCGCostUnit, CostCentreGroup.CCGNoOfUnits AS CCGNoOfUnits "
                                   "FROM CostCentreGroup LEFT JOIN CostCentreGroupContents ON "
                                   "(CostCentreGroup.CCGNo = CostCentreGroupContents.CCGCCCGNo) WHERE (CostCentreGroup.CCGNo >= %1)")
                        .arg(f);
            // An upper group below the lower one is ignored: G5 to G2 reads group 5 and everything
            // above it.
            if (toGroup && t >= f) share += QStringLiteral(" AND (CostCentreGroup.CCGNo <= %1)").arg(t);
        }
        // Cost centres are also read directly unless both ends are groups. Each comes with a share
        // of 1, so its amounts are taken in full and its unit data come from CostCentre itself.
        if (!(fromGroup && toGroup)) {
            QString direct = QStringLiteral("SELECT CostCentre.CCNo AS CCGCCostCentreNo, 1 AS CCGCCostProportion, "
                                            "CostCentre.CCCostUnit AS CCGCostUnit, CostCentre.CCNoOfUnits AS CCGNoOfUnits "
                                            "FROM CostCentre");
            QStringList conditions;
            if (anyCode) {
                // From M4 to M9 gives numbers 4 to 9. From M4 to an empty code makes t 0, which is
                // below f, so only the lower limit stays. From G3 to M7 gives the groups from 3 up
                // together with the cost centres up to 7.
                if (!fromGroup) conditions << QStringLiteral("(CostCentre.CCNo >= %1)").arg(f);
                if (!toGroup && (fromGroup || t >= f)) conditions << QStringLiteral("(CostCentre.CCNo <= %1)").arg(t);
            }
            if (!conditions.isEmpty()) direct += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
            // UNION drops identical rows but keeps a cost centre that occurs with different
            // shares. One held at 0.4 in a group and also read directly at 1 has two rows, so an
            // invoice line of 100 comes out once as 40 and once as 100.
            share = share.isEmpty() ? direct : share + QStringLiteral(" UNION ") + direct;
        }
        g.DBDll->CreateQueryDef(costName, share);

        // Only the project report needs to know what has been paid. The invoice summary is saved
        // under payName and joined further down as TQ2, which supplies NetP, VatP and PayP.
        if (project) {
            const QString payments = GetPaymentsSummary(0, strDateFrom, strDateToIn).ToString();
            const QString sumName = QStringLiteral("TempSumPayments") + g.g_strPCID;
            dao.DBDeleteTempQuery(sumName);
            g.DBDll->CreateQueryDef(sumName, dao.SetSQLForADOQuery(payments));
            const QString summary = InvoiceSummaryQuery(0, strDateFrom, strDateToIn, QString(), QString(), vb::Date(), true);
            g.DBDll->CreateQueryDef(payName, dao.SetSQLForADOQuery(summary));
        }

        // The format goes into the SQL between single quotes, so it has to be escaped for a
        // literal.
        const QString fmt = ulvshared::SqlEscape(g.strCurFormat);
        // Wraps an SQL expression in format(), which means the amounts reach the reader as text in
        // the currency format. Further arithmetic on such an expression needs cdbl around it, as
        // the paid amounts below do.
        auto money = [&](const QString& expr) { return QStringLiteral("format(") + expr + QStringLiteral(",'") + fmt + QStringLiteral("')"); };
        // Jet reads a date between # signs month first, whatever the regional settings, hence the
        // conversion before the date goes into the SQL.
        const QString from = strDateFrom.isEmpty() ? QString() : PF().DateToUSstr(strDateFrom);
        const QString to = strDateToIn.isEmpty() ? QString() : PF().DateToUSstr(strDateToIn);
        // Usage dates can carry a time of day, so usage is limited by "before the following day".
        // With an end date of 31 March, a record of 31 March 15:30 is still before 1 April and
        // counts.
        const QString dayAfter = strDateToIn.isEmpty() ? QString() : PF().DateToUSstr(vb::CDate(vb::Variant(strDateToIn)) + 1.0);
        // TQ is joined with LEFT JOINs, so records outside the chosen range arrive with a null
        // cost centre and this condition removes them. Without any code they stay in, and costNo
        // gives them the number 0.
        const QString codeCondition = anyCode ? QStringLiteral(" AND (not(isnull(TQ.CCGCCostCentreNo)))") : QString();
        // The lower limit is exclusive and the upper one inclusive: an invoice dated exactly on
        // strDateFrom is left out, one dated on strDateToIn is kept. Invoice lines and transfers
        // share this text.
        auto invoiceDates = [&] {
            QString c;
            if (!from.isEmpty()) c += QStringLiteral(" AND (Invoice.InvDate > #") + from + QStringLiteral("#)");
            if (!to.isEmpty()) c += QStringLiteral(" AND (Invoice.InvDate <= #") + to + QStringLiteral("#)");
            return c;
        };
        // Counts months from January 1961, so that months of different years sort properly: a date
        // in March 1962 gives 14. The base date reads the same day first or month first.
        const QString monthAbs = QStringLiteral("Datediff('m',cdate('01/01/1961'),%1)");
        const QString costNo = QStringLiteral("iif(isnull(TQ.CCGCCostCentreNo),0,TQ.CCGCCostCentreNo)");

        // ---- Sale and purchase lines coded to a cost centre.
        const QString invAmount = QStringLiteral("Invoice.InvNet * TQ.CCGCCostProportion");
        // This member comes first in the union and so names the columns. The usage and transfer
        // members must list the same columns in the same order, because a union matches them by
        // position; a column added here has to be added there too. InvTypeSort places the kinds of
        // line: A for sales and usage credits, B for transfers in, F for purchases and usage
        // charges, G for transfers out.
        QString inv = QStringLiteral("SELECT iif(Invoice.InvType = 'S','I+','I-') AS LineType, "
                                     "iif(Invoice.InvType = 'S','A','F') AS InvTypeSort, Invoice.InvID AS InvID, "
                                     "Invoice.InvDate AS InvDate, Invoice.InvRef AS InvRef, Invoice.InvType AS InvType, "
                                     "Invoice.InvCC AS InvCC, CostCentre.CCNo AS InvCCSort, CostCentre.CCDesc AS CCDesc, "
                                     "Invoice.InvNom AS InvNom, clng(mid(Invoice.InvNom, 2)) AS InvNomSort, "
                                     "Customers.NABusName AS NABusName, "
                                     "left(Customers.NASeq & '   ',3) & Customers.NABusName AS NABusNameSort, "
                                     "Invoice.InvDesc AS InvDesc, format(Invoice.InvDate,'mmm') AS CostMonth, "
                                     "clng(Invoice.InvDate) AS CostMonthSort, ");
        if (project) {
            // The cost centre's share applies to VAT as well as net: net 50 and VAT 10 at a share
            // of 0.5 give a gross of 30.
            const QString gross = QStringLiteral("(Invoice.InvNet + Invoice.InvVAT) * TQ.CCGCCostProportion");
            const QString revenue = QStringLiteral("left(Invoice.InvNom,1) = 'R'");
            // PMultiply is the part of the invoice that has been paid: 60 paid on 100 net and 20
            // VAT gives 0.5. An invoice totalling zero counts as fully paid if there is a payment
            // and as 0 if there is none; the inner iif puts 1 in place of a zero divisor.
            inv += QStringLiteral("iif(TQ2.NetP + TQ2.VatP = 0 and TQ2.PayP <> 0, 1, TQ2.PayP / "
                                  "iif(TQ2.NetP + TQ2.VatP = 0, 1, TQ2.NetP + TQ2.VatP)) AS PMultiply, ");
            const QString paid = QStringLiteral("iif(TQ2.NetP + TQ2.VatP = 0 and TQ2.PayP <> 0, 1, TQ2.PayP / "
                                                "iif(TQ2.NetP + TQ2.VatP = 0, 1, TQ2.NetP + TQ2.VatP))");
            // A nominal starting with R fills the three R columns and leaves 0 in the E columns,
            // and any other nominal does the reverse. Paid is the formatted gross times the paid
            // part, so a gross of 30 with half paid gives 15. All four texts go in through one arg
            // call, so none of them is searched for place markers.
            inv += QStringLiteral("iif(%1, %2, 0) AS RNet, iif(%1, %3, 0) AS RGross, iif(%1, %4, 0) AS RPaid, "
                                  "iif(%1, 0, %2) AS ENet, iif(%1, 0, %3) AS EGross, iif(%1, 0, %4) AS EPaid, ")
                       .arg(revenue, money(invAmount), money(gross),
                            money(QStringLiteral("cdbl(") + money(gross) + QStringLiteral(") * ") + paid));
        } else {
            inv += money(invAmount) + QStringLiteral(" AS Net, ");
        }
        inv += QStringLiteral("'' AS Period, '' AS Cumltve, NominalCodes.NomDesc AS NomDesc, NominalCodes.NomSeq AS NomSeq, "
                              "NominalCodes.NomNo AS NomNo, ")
               + monthAbs.arg(QStringLiteral("Invoice.InvDate")) + QStringLiteral(" AS CostMonthAbs, Invoice.InvID AS GPCHK, "
                                                                                 "TQ.CCGCostUnit AS CostUnit, ");
        // The cost per unit divides the shared amount by the number of units: net 200 at a share
        // of 0.25 over 10 units gives 5. Zero units give a formatted 0 instead of a division by
        // zero.
        inv += QStringLiteral("iif(TQ.CCGNoOfUnits = 0, ") + money(QStringLiteral("0")) + QStringLiteral(", ")
               + money(invAmount + QStringLiteral(" / TQ.CCGNoOfUnits")) + QStringLiteral(") AS CostPerUnit, ");
        inv += QStringLiteral("TQ.CCGNoOfUnits AS CostUnits, ") + costNo + QStringLiteral(" AS CostCentreNo ");
        // Jet wants nested joins in brackets, so a further table needs another pair around the
        // whole. The joins are outer, so a line stays even if its customer or nominal is not
        // found. A cost centre with several rows in TQ repeats the line once for each row.
        QString invFrom = QStringLiteral("((((Invoice LEFT JOIN CostCentre ON (CostCentre.CCNo = clng(mid(Invoice.InvCC,2)))) "
                                         "LEFT JOIN Customers ON (Customers.NAID = Invoice.InvNAID)) "
                                         "LEFT JOIN [%1] AS TQ ON (CostCentre.CCNo = TQ.CCGCCostCentreNo)) "
                                         "LEFT JOIN NominalCodes ON ((NominalCodes.NomType & NominalCodes.NomNo) = Invoice.InvNom))")
                              .arg(costName);
        // The summary has no invoice number to join on here; account, whole-day date and reference
        // together identify the invoice. Where no summary row matches, PayP is null and so is the
        // paid part.
        if (project)
            invFrom = QStringLiteral("(") + invFrom
                      + QStringLiteral(" LEFT JOIN [%1] AS TQ2 ON ((Invoice.InvNAID = TQ2.NAID) AND "
                                       "(clng(Invoice.InvDate) = TQ2.DateSort) AND (Invoice.InvRef = TQ2.Ref)))")
                            .arg(payName);
        inv += QStringLiteral("FROM ") + invFrom
               + QStringLiteral(" WHERE (Invoice.InvType like '[SP]') AND (trim(Invoice.InvCC) > '')") + codeCondition
               + invoiceDates();

        // ---- Usage records, one member per pairing of a cost-centre leg with a nominal leg.
        const QString lastDay = QStringLiteral("DateAdd('d',-1,Dateserial(DatePart('yyyy',Usage.UseDate),"
                                               "DatePart('m',Usage.UseDate) + 1,1))");
        // Usage with a UseDSID is shown at the end of its month, or at the report's end date if it
        // falls in that month or later. With an end date of 15 March, usage of 10 February 2023
        // shows 28 February and usage of 3 March shows 15 March. The last day is the first of the
        // next month less one day, and Dateserial carries month 13 into January.
        const QString stockDate = to.isEmpty()
                                      ? QStringLiteral("iif(Usage.UseDSID > 0, %1, Usage.UseDate)").arg(lastDay)
                                      : QStringLiteral("iif(Usage.UseDSID > 0, iif((DateDiff('m',Usage.UseDate,#%2#) > 0), %1, #%2#), "
                                                       "Usage.UseDate)")
                                            .arg(lastDay, to);
        // A record can fill up to four of these pairings. The signs make opposite nominal legs
        // cancel: a value of 100 on UseCCNo gives 100 on an expense UseTradNom and -100 on an
        // expense UseNegTrad, while revenue nominals take the reverse. The UseNegCC rows mirror
        // both signs.
        const CostRecordsUsageLeg legs[] = {{"UseCCNo", "UseTradNom", "U-", "F", -1},
                                            {"UseCCNo", "UseNegTrad", "U-", "F", 1},
                                            {"UseNegCC", "UseTradNom", "U+", "A", 1},
                                            {"UseNegCC", "UseNegTrad", "U+", "A", -1}};
        QStringList members{inv};
        // Each turn adds one grouped SELECT. Columns outside the grouping have to be wrapped in
        // First or Sum, or Jet refuses the query.
        for (const CostRecordsUsageLeg& leg : legs) {
            const QString c = QStringLiteral("Usage.") + QLatin1String(leg.costCentreField);
            const QString n = QStringLiteral("Usage.") + QLatin1String(leg.nominalField);
            const QString sign = QStringLiteral("iif(left(%1,1) = 'R', %2, %3)").arg(n).arg(leg.revenueSign).arg(-leg.revenueSign);
            const QString amount = QStringLiteral("Sum(") + sign + QStringLiteral(" * Usage.UseValue * TQ.CCGCCostProportion)");
            // The nominal is one of the grouping columns, so First returns the value that the
            // whole group shares.
            const QString revenue = QStringLiteral("left(First(%1),1) = 'R'").arg(n);
            const QString busName = QStringLiteral("First(iif(Usage.UseDSID > 0, StockLocGroup.SLGDesc, ''))");
            QString u = QStringLiteral("SELECT '%1' AS LineType, '%2' AS InvTypeSort, ")
                            .arg(QLatin1String(leg.lineType), QLatin1String(leg.typeSort));
            // For usage this column holds type letters, not an invoice number.
            u += QStringLiteral("First(iif(Usage.UseType = 'U','U',Usage.UseType & Usage.UseSubType)) AS InvID, ");
            u += QStringLiteral("First(iif(Usage.UseType = 'U', ") + stockDate + QStringLiteral(", Usage.UseDate)) AS InvDate, ");
            u += QStringLiteral("First(Usage.UseBatchNo) AS InvRef, "
                                "First(iif(Usage.UseType = 'U','U',Usage.UseSubType & Usage.UseType)) AS InvType, ");
            // The '0' put before the digits keeps clng from failing on a nominal that has no
            // number after its letter; such a nominal sorts as 0.
            u += QStringLiteral("First(%1) AS InvCC, First(CostCentre.CCNo) AS InvCCSort, First(CostCentre.CCDesc) AS CCDesc, "
                                "First(%2) AS InvNom, First(clng('0' & mid(%2,2))) AS InvNomSort, ")
                     .arg(c, n);
            u += busName + QStringLiteral(" AS NABusName, ") + busName + QStringLiteral(" AS NABusNameSort, ");
            u += QStringLiteral("First(iif(Usage.UseType = 'U','Usage for Month','Profit on ' & "
                                "iif(Usage.UseSubType = 'S','Sale ','Purchase ') & '#' & Usage.UseLSSize)) AS InvDesc, ");
            // int removes the time of day before clng, which would otherwise round an afternoon up
            // to the next day.
            u += QStringLiteral("First(format(Usage.UseDate,'mmm')) AS CostMonth, "
                                "First(clng(int(Usage.UseDate))) AS CostMonthSort, ");
            if (project) {
                // Usage has no VAT and no payment to wait for, so net, gross and paid all carry
                // the same amount and PMultiply is 1.
                u += QStringLiteral("1 AS PMultiply, iif(%1, %2, 0) AS RNet, iif(%1, %2, 0) AS RGross, iif(%1, %2, 0) AS RPaid, "
                                    "iif(%1, 0, %2) AS ENet, iif(%1, 0, %2) AS EGross, iif(%1, 0, %2) AS EPaid, ")
                         .arg(revenue, money(amount));
            } else {
                u += money(amount) + QStringLiteral(" AS Net, ");
            }
            u += QStringLiteral("'' AS Period, '' AS Cumltve, First(NominalCodes.NomDesc) AS NomDesc, "
                                "First(NominalCodes.NomSeq) AS NomSeq, First(NominalCodes.NomNo) AS NomNo, ");
            u += QStringLiteral("First(") + monthAbs.arg(QStringLiteral("Usage.UseDate")) + QStringLiteral(") AS CostMonthAbs, ");
            // GPCHK repeats the first grouping expression: 0 for type U, which lets a month's
            // usage add up, and UseLSSize for the other types, which keeps those records apart by
            // that value.
            u += QStringLiteral("First(iif(Usage.UseType = 'U',0,Usage.UseLSSize)) AS GPCHK, First(TQ.CCGCostUnit) AS CostUnit, ");
            u += QStringLiteral("iif(First(TQ.CCGNoOfUnits) = 0, ") + money(QStringLiteral("0")) + QStringLiteral(", ")
                 + money(amount + QStringLiteral(" / First(TQ.CCGNoOfUnits)")) + QStringLiteral(") AS CostPerUnit, ");
            u += QStringLiteral("First(TQ.CCGNoOfUnits) AS CostUnits, First(") + costNo + QStringLiteral(") AS CostCentreNo ");
            u += QStringLiteral("FROM ((((Usage LEFT JOIN CostCentre ON (CostCentre.CCNo = clng(mid(%1, 2)))) "
                                "LEFT JOIN Deadstock ON (Deadstock.DSIDNo = Usage.UseDSID)) "
                                "LEFT JOIN StockLocGroup ON (Deadstock.DSGroup = StockLocGroup.SLGNo)) "
                                "LEFT JOIN [%2] AS TQ ON (CostCentre.CCNo = TQ.CCGCCostCentreNo)) "
                                "LEFT JOIN NominalCodes ON ((NominalCodes.NomType & cstr(NominalCodes.NomNo)) = %3) ")
                     .arg(c, costName, n);
            // Both fields of the pairing must be filled, which removes the unused ones among the
            // four. Type U records whose UseLSIDType starts with F count only from status 2; the
            // iif lets other records through.
            u += QStringLiteral("WHERE (trim(%1) > '') AND (trim(%2) > '') AND "
                                "iif(Usage.UseLSIDType LIKE 'F*' AND Usage.UseType = 'U', Usage.UseStatus >= 2, True)")
                     .arg(c, n)
                 + codeCondition;
            if (!from.isEmpty()) u += QStringLiteral(" AND (Usage.UseDate > #") + from + QStringLiteral("#)");
            if (!dayAfter.isEmpty()) u += QStringLiteral(" AND (Usage.UseDate < #") + dayAfter + QStringLiteral("#)");
            // Grouped by cost centre as well, so that usage of several cost
            // centres in one month, nominal and stock group stays apart.
            u += QStringLiteral(" GROUP BY iif(Usage.UseType = 'U',0,Usage.UseLSSize), ")
                 + monthAbs.arg(QStringLiteral("Usage.UseDate")) + QStringLiteral(", %1, StockLocGroup.SLGNo, %2").arg(n, c);
            members << u;
        }

        // ---- Transfers between cost centres: each row with its partner.
        const QString trAmount = QStringLiteral("Invoice.InvNet * TQ.CCGCCostProportion");
        // InvoiceX is the other half of the transfer, so an F row names the cost centre the money
        // goes to and a T row the one it comes from.
        const QString trName = QStringLiteral("iif(Invoice.InvType = 'F','Transfer TO ','Transfer FROM ') & InvoiceX.InvNom");
        // A transfer row keeps its own cost centre in Invoice.InvNom, so that field fills InvCC,
        // and the partner's code takes the place of the nominal.
        QString tr = QStringLiteral("SELECT iif(Invoice.InvType = 'F','T-','T+') AS LineType, "
                                    "iif(Invoice.InvType = 'F','G','B') AS InvTypeSort, Invoice.InvID AS InvID, "
                                    "Invoice.InvDate AS InvDate, Invoice.InvRef AS InvRef, Invoice.InvType AS InvType, "
                                    "Invoice.InvNom AS InvCC, CostCentre.CCNo AS InvCCSort, CostCentre.CCDesc AS CCDesc, "
                                    "InvoiceX.InvNom AS InvNom, clng(mid(Invoice.InvNom, 2)) AS InvNomSort, ");
        tr += trName + QStringLiteral(" AS NABusName, ") + trName + QStringLiteral(" AS NABusNameSort, ");
        tr += QStringLiteral("Invoice.InvDesc AS InvDesc, format(Invoice.InvDate,'mmm') AS CostMonth, "
                             "clng(Invoice.InvDate) AS CostMonthSort, ");
        if (project) {
            // The T row is the receiving side and counts as revenue; the F row is the giving side
            // and counts as expense.
            tr += QStringLiteral("1 AS PMultiply, iif(%1, %2, 0) AS RNet, iif(%1, %2, 0) AS RGross, iif(%1, %2, 0) AS RPaid, "
                                 "iif(%1, 0, %2) AS ENet, iif(%1, 0, %2) AS EGross, iif(%1, 0, %2) AS EPaid, ")
                      .arg(QStringLiteral("Invoice.InvType = 'T'"), money(trAmount));
        } else {
            tr += money(trAmount) + QStringLiteral(" AS Net, ");
        }
        tr += QStringLiteral("'' AS Period, '' AS Cumltve, CostCentreX.CCDesc AS NomDesc, 'M' AS NomSeq, CostCentreX.CCNo AS NomNo, ")
              + monthAbs.arg(QStringLiteral("Invoice.InvDate"))
              + QStringLiteral(" AS CostMonthAbs, Invoice.InvID AS GPCHK, TQ.CCGCostUnit AS CostUnit, ");
        tr += QStringLiteral("iif(TQ.CCGNoOfUnits = 0, ") + money(QStringLiteral("0")) + QStringLiteral(", ")
              + money(trAmount + QStringLiteral(" / TQ.CCGNoOfUnits")) + QStringLiteral(") AS CostPerUnit, ");
        tr += QStringLiteral("TQ.CCGNoOfUnits AS CostUnits, ") + costNo + QStringLiteral(" AS CostCentreNo ");
        // The two halves of a transfer have consecutive numbers with F first: F row 100 looks for
        // 101, and T row 101 looks for 100. Anything that writes transfers has to keep that order.
        tr += QStringLiteral("FROM (((Invoice LEFT JOIN CostCentre ON (CostCentre.CCNo = clng(mid(Invoice.InvNom, 2)))) "
                             "LEFT JOIN Invoice AS InvoiceX ON (InvoiceX.InvID = Invoice.InvID + iif(Invoice.InvType = 'F', 1, -1))) "
                             "LEFT JOIN CostCentre AS CostCentreX ON (CostCentreX.CCNo = clng(mid(InvoiceX.InvNom, 2)))) "
                             "LEFT JOIN [%1] AS TQ ON (CostCentre.CCNo = TQ.CCGCCostCentreNo) ")
                  .arg(costName);
        // Only T and F rows whose InvNom is a cost-centre code, with the letter M, are read as
        // transfers between cost centres.
        tr += QStringLiteral("WHERE (Invoice.InvType like '[TF]') AND (left(Invoice.InvNom, 1) = 'M')") + codeCondition
              + invoiceDates();
        // The members are joined with UNION ALL because a plain UNION would merge two genuine
        // records that happen to be alike in every column.
        members << tr;

        // The union is ordered from outside: the engine orders a union only
        // by columns of a table.
        QString sql = QStringLiteral("SELECT * FROM (") + members.join(QStringLiteral(" UNION ALL "))
                      + QStringLiteral(") AS CostRecords ORDER BY ");
        // The project order puts the cost centre first because the grid starts a new heading and
        // total when it changes. The other report leaves the cost centre out of the order when the
        // range starts with a group, so the group's members run together by type and nominal.
        if (project)
            sql += QStringLiteral("CostCentreNo, InvDate, NABusNameSort, InvTypeSort, InvNom");
        else
            sql += (fromGroup ? QString() : QStringLiteral("CostCentreNo, "))
                   + QStringLiteral("InvTypeSort, NomNo, CostMonthAbs, NABusNameSort, InvID, GPCHK");

        sql = dao.SetSQLForADOQuery(sql);
        // Takes out the brackets that the conversion puts round Usage inside the description text.
        // It therefore has to run after SetSQLForADOQuery.
        sql.replace(QStringLiteral("[Usage] for Month"), QStringLiteral("Usage for Month"));
        dao.OpenReportADORecordset(rs, sql);
    } catch (...) {
        dropWorkQueries();
        throw;
    }
    // The work queries may go only once the recordset is open, since its SQL reads them by name.
    dropWorkQueries();
    return rs;
}

// Gives one row per cost centre with three percentages: all groups together, all groups except
// lngGroup, and lngGroup alone. A cost centre at 0.4 in group 3 and 0.6 in group 5 shows 100, 60
// and 40 when asked for group 3. The group number is part of two column names, such as [G3 %], so
// readers must build those names the same way.
void clsReports::LoadCostGroupSummary(jet::RecordsetPtr& rsOut, std::int32_t lngGroup)
{
    const QString n = QString::number(lngGroup);
    // Each share is rounded to a whole percentage before it is summed, so three shares of 0.333
    // total 99.
    const QString pct = QStringLiteral("clng(CCGC.CCGCCostProportion * 100)");
    QString sql = QStringLiteral("SELECT first(CostCentre.CCNo) AS CCNo, "
                                 "first(CostCentre.CCType & cstr(CostCentre.CCNo) & ' - ' & CostCentre.CCDesc) AS [Cost Centre], ");
    // A cost centre in no group has one joined row with a null share, which counts as 0 and keeps
    // it in the list.
    sql += QStringLiteral("sum(iif(isnull(CCGC.CCGCCostProportion), 0, %1)) AS [TOT %], ").arg(pct);
    sql += QStringLiteral("sum(iif(isnull(CCGC.CCGCCostProportion), 0, iif(CCGC.CCGCCCGNo = %2, 0, %1))) AS [NOT G%2 %], ")
               .arg(pct, n);
    sql += QStringLiteral("sum(iif(isnull(CCGC.CCGCCostProportion), 0, iif(CCGC.CCGCCCGNo <> %2, 0, %1))) AS [G%2 %] ")
               .arg(pct, n);
    sql += QStringLiteral("FROM CostCentre LEFT JOIN CostCentreGroupContents AS CCGC ON "
                          "(CCGC.CCGCCostCentreNo = CostCentre.CCNO) WHERE (CCDesc <> '@Empty') "
                          "GROUP BY CostCentre.CCNo ORDER BY CostCentre.CCNo");
    jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(QString(), sql);
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    // Handed over only after the query has opened, so a failure leaves the caller's recordset as
    // it was.
    rsOut = rs;
}
