// The VAT still open at a year end: lines up to the date that no return up to
// the date has claimed, and per return up to the date the VAT it took early
// on lines dated after it.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"

// Builds one Jet statement as text and runs nothing: a select of open lines joined by UNION ALL to
// a select with one row per return. The two must keep the same 16 columns in the same order,
// because a union matches columns by position and takes their names from the first select.
QString clsReports::UnclaimedVATQuery(const QString& strDateToIn)
{
    // The caller's text goes in only as a date (a text that is no date raises).
    const QString date = ulvshared::SqlDate(vb::CDate(vb::Variant(strDateToIn)));
    const QString fmt = ulvshared::SqlQuote(G().strCurFormat);

    // Amounts in the account's own direction: sales of stocks, assets and VAT
    // and transfers out turned.
    const QString turned = QStringLiteral("((Invoice.InvType = 'S' AND Left(Invoice.InvNom,1) LIKE '[ASV]') OR "
                                          "Invoice.InvType = 'F')");
    // Turned means the sign is reversed: a sale of 100 on A1 comes out as -100, while a sale on R1
    // or a purchase on A1 stays 100. The VAT below follows the same test, so net and VAT of a line
    // keep matching signs.
    const QString net = QStringLiteral("IIf(") + turned + QStringLiteral(",-Invoice.InvNet,Invoice.InvNet)");
    const QString vat = QStringLiteral("IIf(") + turned + QStringLiteral(",-Invoice.InvVAT,Invoice.InvVAT)");
    const QString isV0 = QStringLiteral("Invoice.InvNom = 'V0'");

    // A line is open when its claim number is 0 or when the return with that number is dated after
    // the date. For 31/03/2024, a line of 20/03/2024 on a return of 30/04/2024 is listed, and one
    // on a return of 31/03/2024 is not. On V0 lines the net amount goes in the VAT column, and net
    // and gross stay blank.
    const QString details =
        QStringLiteral("SELECT Invoice.InvNom, IIf(") + isV0
        + QStringLiteral(",'VAT Transactions',NominalCodes.NomDesc) AS NomDesc, Invoice.InvType, Invoice.InvID, "
                         "Format(Invoice.InvDate,'dd/mm/yy') AS InvDate, Invoice.InvRef, IIf(")
        + isV0 + QStringLiteral(",'',Format(") + net + QLatin1Char(',') + fmt + QStringLiteral(")) AS InvNetAdj, Format(IIf(")
        + isV0 + QLatin1Char(',') + net + QLatin1Char(',') + vat + QStringLiteral("),") + fmt
        + QStringLiteral(") AS InvVATAdj, IIf(") + isV0 + QStringLiteral(",'',Format(CCur(Format(") + net
        + QStringLiteral(",'0.00')) + CCur(Format(Nz(") + vat + QStringLiteral(",0),'0.00')),") + fmt
        + QStringLiteral(")) AS InvGrossAdj, Invoice.InvDesc, Customers.NABusName, NominalCodes.NomType, "
                         "NominalCodes.NomSeq, NominalCodes.NomNo, CLng(Invoice.InvDate) AS InvDateSort, "
                         "VATPeriodEndInvoices.InvDate AS VATPeriodEndDate FROM ((Invoice LEFT JOIN NominalCodes ON "
                         "NominalCodes.NomType & NominalCodes.NomNo = Invoice.InvNom) LEFT JOIN Customers ON "
                         "Customers.NAID = Invoice.InvNAID) LEFT JOIN (SELECT InvDate, InvVATClaim FROM Invoice WHERE "
                         "InvNom = 'V0' AND (InvType = 'S' OR InvType = 'P') AND InvVATClaim > 0) AS "
                         "VATPeriodEndInvoices ON VATPeriodEndInvoices.InvVATClaim = Invoice.InvVATClaim WHERE "
                         "Invoice.InvVAT <> 0 AND Invoice.InvType LIKE '[PSFT]' AND Invoice.InvVATRate <> 'VX' AND "
                         "Invoice.InvDate <= ")
        + date + QStringLiteral(" AND (Invoice.InvVATClaim = 0 OR VATPeriodEndInvoices.InvDate > ") + date
        + QStringLiteral(")");

    // Per return: the VAT of its claimed lines dated after the date.
    const QString claimed = QStringLiteral("IIf((C.InvType = 'S' AND Left(C.InvNom,1) LIKE '[RASV]') OR C.InvType = "
                                           "'F',IIf(C.InvNom = 'V0',C.InvNet,C.InvVAT),-IIf(C.InvNom = 'V0',"
                                           "C.InvNet,C.InvVAT))");
    // Sales on R, A, S or V accounts and transfers out add, the rest subtract. Later lines with
    // VAT of 20 on a sale and 5 on a purchase give 15, which reads as an over payment on a return
    // of type P and an under claim on one of type S.
    const QString difference = QStringLiteral("Sum(") + claimed + QLatin1Char(')');
    // The conditions on C drop a return without later lines, although the join is a left one. The
    // NOT clause keeps the return's own V0 line out of its sum. Grouping is by claim number, so
    // the other columns have to go through First.
    const QString returns =
        QStringLiteral("SELECT 'V0', 'VAT Transactions', First(R.InvType), First(R.InvID), "
                       "Format(First(R.InvDate),'dd/mm/yy'), First(R.InvRef), '', Format(")
        + difference + QLatin1Char(',') + fmt + QStringLiteral("), '', IIf(") + difference
        + QStringLiteral(" > 0,IIf(First(R.InvType) = 'P','VAT Over Payment','VAT Under Claim'),IIf(First(R.InvType) = "
                         "'P','VAT Under Payment','VAT Over Claim')), First(Customers.NABusName), "
                         "First(NominalCodes.NomType), First(NominalCodes.NomSeq), First(NominalCodes.NomNo), "
                         "CLng(First(R.InvDate)), First(R.InvDate) FROM ((Invoice AS R LEFT JOIN NominalCodes ON "
                         "NominalCodes.NomType & NominalCodes.NomNo = R.InvNom) LEFT JOIN Customers ON Customers.NAID "
                         "= R.InvNAID) LEFT JOIN Invoice AS C ON C.InvVATClaim = R.InvVATClaim WHERE R.InvNom = 'V0' "
                         "AND (R.InvType = 'P' OR R.InvType = 'S') AND R.InvVATClaim > 0 AND R.InvDate <= ")
        + date
        + QStringLiteral(" AND NOT (C.InvNom = 'V0' AND (C.InvType = 'S' OR C.InvType = 'P')) AND C.InvDate > ") + date
        + QStringLiteral(" GROUP BY R.InvVATClaim");

    // UNION ALL keeps rows that happen to be alike, where a plain UNION would merge them. The sort
    // uses InvDateSort, the day number, because InvDate is dd/mm/yy text here and would put
    // 01/04/24 before 31/03/24.
    return QLatin1Char('(') + details + QStringLiteral(") UNION ALL (") + returns
           + QStringLiteral(") ORDER BY NomSeq, NomNo, InvDateSort, InvType, InvRef, NABusName, InvID");
}
