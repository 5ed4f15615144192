// The detail lines behind the profit and loss figures of a period, with the
// share of each that falls to a cost centre or cost-centre group.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {

// The group's number: the digits after the letter (0 when there are none).
long plReportGroupNo(const QString& cc)
{
    QString digits;
    // Reading stops at the first character that is not a digit, so G12X gives 12. The first letter
    // is dropped without being checked.
    for (QChar c : cc.mid(1)) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.isEmpty() ? 0 : digits.toLong();
}

} // namespace

// Returns SQL text only and runs nothing. Five SELECTs are joined: invoices, usage on its trading
// nominal, usage on its counter nominal, stock-take differences and revaluations. They must keep
// the same columns in the same order, since a union matches them by position and takes the names
// from the first.
QString clsBudgetReports::PLReportQuery(vb::Date dtmFrom, vb::Date dtmTo, const QString& strCCIn,
                                        const QString& strNewNomIn, const QString& strTranTypeIn)
{
    Declarations& g = G();
    PublicFunctions& pf = PF();
    const QString f = ulvshared::SqlQuote(g.strCurFormat);
    const QString t = ulvshared::SqlDateTime(dtmTo);
    // A cost centre starting with G is a group and one starting with M a single centre, in either
    // case of letter. Anything else, such as an empty text, sets no cost-centre condition.
    const bool group = strCCIn.startsWith(QLatin1Char('G'), Qt::CaseInsensitive);
    const bool centre = strCCIn.startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
    const QString cc = ulvshared::SqlQuote(strCCIn);
    // Built for any input but added only when a group was asked for.
    const QString groupCondition =
        QStringLiteral(" AND (CostCentreGroupContents.CCGCCCGNo = %1)").arg(plReportGroupNo(strCCIn));
    // Group contents store a bare number, so M is put in front to match codes such as M5.
    const QString groupMember = QStringLiteral("'M' & CostCentreGroupContents.CCGCCostCentreNo");

    // Must run before clause is used: it hands over the nominal and the period, while the later
    // calls pass only a table name.
    pf.WhereCreator(true, QString(), strNewNomIn, strNewNomIn, vb::FormatDateTime(vb::Variant(dtmFrom), 2),
                    vb::FormatDateTime(vb::Variant(dtmTo), 2));
    // The result is either empty or starts with AND, so it can be appended to a branch that
    // already has its WHERE.
    const auto clause = [&pf](const char* alias) {
        const QString c = pf.WhereCreator(false, QString::fromLatin1(alias));
        return c.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + c;
    };
    const auto nominalJoin = [](const QString& field) {
        return QStringLiteral("NominalCodes.NomType & CStr(NominalCodes.NomNo) = ") + field;
    };
    // Starts with a comma because it is put directly after the Paid alias as an extra column. It
    // has to be in all five branches or in none.
    const QString share = QStringLiteral(", Format(100 * %1, '##0') & '%' AS GCCAsig");

    // Invoice lines.
    const QString gmA = group ? QStringLiteral("CostCentreGroupContents.CCGCCostProportion") : QStringLiteral("1");
    // InvDate is text and would sort by its day, so InvDateSort carries the date as a number. All
    // texts are filled in by one arg call, which doesn't search the inserted SQL for place markers
    // again.
    QString a = QStringLiteral(
                    "SELECT Invoice.InvID AS InvID, Format(Invoice.InvDate, 'dd/mm/yy') AS InvDate, "
                    "CLng(Invoice.InvDate) AS InvDateSort, Invoice.InvRef AS InvRef, Customers.NABusName AS NABusName, "
                    "Invoice.InvType AS InvType, Invoice.InvNom AS InvNom, Invoice.InvCC AS InvCC, "
                    "Format(IIf(Invoice.InvType = 'F', -Invoice.InvNet, Invoice.InvNet), %1) AS InvNet, "
                    "Format(IIf(Invoice.InvType = 'F', -Invoice.InvVAT, Invoice.InvVAT), %1) AS InvVAT, "
                    "Invoice.InvPaidInd AS Paid%2, Invoice.InvNom AS NewNom, "
                    "Format(Invoice.InvNet * %3 * IIf(Invoice.InvType = 'F', -1, 1), %1) AS ToBUValue, "
                    "Format(Invoice.InvVAT * %3, %1) AS ToBUVATValue, (Invoice.InvNet + Invoice.InvVAT) AS TotInvTotal, "
                    "%3 AS GMultiply, 'I' AS Type")
                    .arg(f, group ? share.arg(QStringLiteral("CostCentreGroupContents.CCGCCostProportion")) : QString(), gmA);
    // Jet wants joins nested in brackets, so the third table for a group needs an opening bracket
    // in front as well.
    a += QStringLiteral(" FROM %1(Invoice LEFT JOIN NominalCodes ON %2) LEFT JOIN Customers ON Customers.NAID = "
                        "Invoice.InvNAID%3")
             .arg(group ? QStringLiteral("(") : QString(), nominalJoin(QStringLiteral("Invoice.InvNom")),
                  group ? QStringLiteral(") LEFT JOIN CostCentreGroupContents ON ") + groupMember
                              + QStringLiteral(" = Invoice.InvCC")
                        : QString());
    a += QStringLiteral(" WHERE Invoice.InvType LIKE '[PSTF]' AND (Left(Invoice.InvNom, 1) <> 'M')");
    // This condition drops invoices without a matching group row, so the LEFT JOIN acts as an
    // inner join here.
    if (group) a += groupCondition;
    else if (centre) a += QStringLiteral(" AND Invoice.InvCC = ") + cc;
    // The transaction type narrows the invoice branch only; usage and stock-take rows come through
    // whatever it is.
    if (strTranTypeIn == QLatin1String("A")) a += QStringLiteral(" AND Invoice.InvType = 'P'");
    else if (strTranTypeIn == QLatin1String("D")) a += QStringLiteral(" AND Invoice.InvType = 'S'");
    a += clause("Invoice");

    // The aggregate branches share their group share.
    const QString gm = group ? QStringLiteral("First(CostCentreGroupContents.CCGCCostProportion)") : QStringLiteral("1");
    const QString aggShare = group ? share.arg(QStringLiteral("First(CostCentreGroupContents.CCGCCostProportion)")) : QString();

    // Usage on its trading nominal, and on its counter nominal.
    const QString period =
        QStringLiteral("IIf((Usage.UseDSID > 0), IIf((DateDiff('m', Usage.UseDate, %1) > 0), DateAdd('d', -1, "
                       "DateSerial(DatePart('yyyy', Usage.UseDate), DatePart('m', Usage.UseDate) + 1, 1)), %1), "
                       "Usage.UseDate)")
            .arg(t);
    const QString useDate = QStringLiteral("First(IIf(Usage.UseType = 'U', %1, Usage.UseDate))").arg(period);
    const auto usage = [&](const QString& nomField, bool counter) {
        // The counter side takes the opposite sign: usage of 80 is 80 on the trading nominal and
        // -80 on the counter nominal.
        const QString value = counter ? QStringLiteral("Sum(-Usage.UseValue)") : QStringLiteral("Sum(Usage.UseValue)");
        // InvDesc stands where the invoice branch has NABusName, so in the union these
        // descriptions appear under that name.
        QString b = QStringLiteral(
                        "SELECT First(IIf(Usage.UseType = 'P', Usage.UseLSSize, ' ')) AS InvID, "
                        "Format(CDate(CLng(%1)), 'dd/mm/yy') AS InvDate, CLng(%1) AS InvDateSort, First('') AS InvRef, "
                        "First(IIf(Usage.UseType = 'U', 'Usage for Month', 'Profit on ' & IIf(Usage.UseSubType = 'S', "
                        "'Sale', 'Purchase') & IIf(Usage.UseQtyPerDay < 0, ' Credit', '') & ' #' & Usage.UseLSSize)) "
                        "AS InvDesc, First(IIf(Usage.UseType = 'U', Usage.UseType, Usage.UseSubType & Usage.UseType)) "
                        "AS InvType, First(%2) AS InvNom, First(' ') AS InvCC, Format(%3, %4) AS InvNet, "
                        "Format(First(0), %4) AS InvVAT, First(' ') AS Paid%5, First(%2) AS NewNom, "
                        "Format(%3 * %6, %4) AS ToBUValue, Format(0, %4) AS ToBUVATValue, "
                        "Sum(Usage.UseValue) AS TotInvTotal, %6 AS GMultiply, 'U' AS Type")
                        .arg(useDate, nomField, value, f, aggShare, gm);
        b += QStringLiteral(" FROM %1Usage LEFT JOIN NominalCodes ON %2%3")
                 .arg(group ? QStringLiteral("(") : QString(), nominalJoin(nomField),
                      group ? QStringLiteral(") LEFT JOIN CostCentreGroupContents ON (%1 = Usage.UseCCNo OR %1 = "
                                             "Usage.UseNegCC)")
                                  .arg(groupMember)
                            : QString());
        // Rows without a nominal on this side are left out. A row with both nominals appears once
        // in each of the two usage branches.
        b += QStringLiteral(" WHERE (Trim(%1) > '')").arg(nomField);
        if (group) b += groupCondition;
        else if (centre) b += QStringLiteral(" AND (Usage.UseCCNo = %1 OR Usage.UseNegCC = %1)").arg(cc);
        b += clause("Usage");
        // Type U rows share the key 0 and merge into one line for each date and nominal; other
        // types stay apart by UseLSSize.
        b += QStringLiteral(" GROUP BY IIf(Usage.UseType = 'U', 0, Usage.UseLSSize), %1, %2").arg(period, nomField);
        return b;
    };

    // Stock-take gains and losses, and year-end revaluations.
    const QString stkGroupJoin = QStringLiteral(") LEFT JOIN CostCentreGroupContents ON ") + groupMember
                                 + QStringLiteral(" = StockTake.STKNegCC");
    // Shared by both stock-take branches, which look at the same cost-centre field.
    const auto stockTakeCc = [&]() {
        if (group) return groupCondition;
        if (centre) return QStringLiteral(" AND StockTake.STKNegCC = ") + cc;
        return QString();
    };
    // ZR rows count with their own sign and the others with the opposite one, so a gain of 40
    // gives 40 or -40. The Gain or Loss wording follows the quantity instead.
    const QString gain = QStringLiteral("Sum(IIf(StockTake.STKDSIDType = 'ZR', 1, -1) * StockTake.STKValueGain)");
    QString d = QStringLiteral(
                    "SELECT First(' ') AS InvID, Format(CDate(CLng(First(StockTake.STKDate))), 'dd/mm/yy') AS InvDate, "
                    "CLng(First(StockTake.STKDate)) AS InvDateSort, First('') AS InvRef, ('Stock Take ' & "
                    "IIf(Sum(StockTake.STKQtyGain) >= 0, 'Gain', 'Loss')) AS InvDesc, First('ST') AS InvType, "
                    "First(StockTake.STKTradNom) AS InvNom, First(StockTake.STKNegCC) AS InvCC, Format(%1, %2) AS InvNet, "
                    "Format(First(0), %2) AS InvVAT, First(' ') AS Paid%3, First(StockTake.STKTradNom) AS NewNom, "
                    "Format(%1 * %4, %2) AS ToBUValue, Format(0, %2) AS ToBUVATValue, %1 AS TotInvTotal, "
                    "%4 AS GMultiply, 'S' AS Type")
                    .arg(gain, f, aggShare, gm);
    d += QStringLiteral(" FROM %1StockTake LEFT JOIN NominalCodes ON %2%3")
             .arg(group ? QStringLiteral("(") : QString(), nominalJoin(QStringLiteral("StockTake.STKTradNom")),
                  group ? stkGroupJoin : QString());
    d += QStringLiteral(" WHERE (Trim(StockTake.STKTradNom) > '') AND (StockTake.STKValueGain <> 0)") + stockTakeCc()
         + clause("StockTake") + QStringLiteral(" GROUP BY StockTake.STKDate, StockTake.STKTradNom");

    QString e = QStringLiteral(
                    "SELECT First(' ') AS InvID, Format(CDate(CLng(First(StockTake.STKDate))), 'dd/mm/yy') AS InvDate, "
                    "CLng(First(StockTake.STKDate)) AS InvDateSort, First('') AS InvRef, First('Deadstock Revaluation') "
                    "AS InvDesc, First('SR') AS InvType, 'W1' AS InvNom, First(StockTake.STKNegCC) AS InvCC, "
                    "Format(Sum(StockTake.STKRevalue), %1) AS InvNet, Format(First(0), %1) AS InvVAT, First(' ') AS Paid%2, "
                    "First('W1') AS NewNom, Format(Sum(StockTake.STKRevalue) * %3, %1) AS ToBUValue, "
                    "Format(0, %1) AS ToBUVATValue, Sum(-StockTake.STKRevalue) AS TotInvTotal, %3 AS GMultiply, "
                    "'S' AS Type")
                    .arg(f, aggShare, gm);
    // The first two characters are W1 whatever the asset nominal holds, so the join looks up
    // nominal W1, the one these lines are reported on.
    e += QStringLiteral(" FROM %1StockTake LEFT JOIN NominalCodes ON %2%3")
             .arg(group ? QStringLiteral("(") : QString(),
                  nominalJoin(QStringLiteral("Left('W1' & StockTake.STKAssetNom, 2)")), group ? stkGroupJoin : QString());
    // Only rows marked STKYERec with an asset nominal and a revaluation other than zero count,
    // summed into one line for each stock-take date.
    e += QStringLiteral(" WHERE (Trim(StockTake.STKAssetNom) > '') AND (StockTake.STKYERec = True) AND "
                        "(StockTake.STKRevalue <> 0)")
         + stockTakeCc() + clause("StockTake") + QStringLiteral(" GROUP BY StockTake.STKDate");

    // UNION ALL keeps equal rows; a plain UNION would merge two identical lines and lose one
    // amount.
    return QStringList{a, usage(QStringLiteral("Usage.UseTradNom"), false), usage(QStringLiteral("Usage.UseNegTrad"), true),
                       d, e}
        .join(QStringLiteral(" UNION ALL "));
}
