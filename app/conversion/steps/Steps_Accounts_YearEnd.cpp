// Conversion steps of depreciation settings, rounding of VAT and payment
// amounts, cost centres carried on transfer nominals and the tax-office
// names and VAT markers of non-trading lines.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Support.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

namespace Update_DataSet {

using namespace acc;

void ConvertTo4p0p55()
{
    RecreateField("Control", Txt("CFDepNom", 4), "Trim(CFDepNomOld)", true);
    RecreateField("NominalCodes", Txt("NomDepType", 2, "NO"), {}, true);
}

void ConvertTo4p1p4()
{
    AddField("Control", Txt("CFEWSMode", 10));
    Exec("UPDATE Control SET CFEWSMode = 'TT2'");
    // A missing table or field raises 3265 here rather than reading past the definition.
    Db().TableDefs("NominalCodes")->Fields("NomDepType").SetDefaultValue("\"NO\"");

    // Zero automatic depreciation transfers of assets that are not depreciated.
    jet::RecordsetPtr noms = Db().OpenRecordset("SELECT NomType & NomNo FROM NominalCodes WHERE NomType = 'A' AND NomDepType = '0'",
                                                jet::dbOpenSnapshot);
    QStringList codes;
    while (!noms->EOF_()) {
        codes << noms->Fields(0L).Value().ToString();
        noms->MoveNext();
    }
    noms->Close();
    for (const QString& code : codes) {
        jet::RecordsetPtr lines = Db().OpenRecordset(
            QStringLiteral("SELECT A.InvID, B.InvID FROM Invoice AS A INNER JOIN Invoice AS B ON B.InvID = IIf(A.InvType = 'F', "
                           "A.InvID + 1, A.InvID - 1) WHERE (A.InvType = 'F' OR A.InvType = 'T') AND A.InvVATClaim = -5 AND "
                           "A.InvPRCreated = 'L' AND (A.InvNom = %1 OR B.InvNom = %1) AND A.InvNet = 0 AND B.InvNet = 0")
                .arg(Q(code)),
            jet::dbOpenSnapshot);
        std::vector<long> ids;
        while (!lines->EOF_()) {
            ids.push_back(lines->Fields(0L).Value().ToLong());
            lines->MoveNext();
        }
        lines->Close();
        for (long id : ids) Exec(QStringLiteral("DELETE FROM Invoice WHERE InvID = %1").arg(id));
    }
    Exec("UPDATE NominalCodes SET NomDepType = 'NO', NomDepRate = 0 WHERE NomDepType = '0' OR NomDesc = '@Empty'");
}

void ConvertTo4p4p6()
{
    ExecFail("UPDATE Invoice SET InvVAT = Round(InvVAT, 2)");
    ExecFail("UPDATE Payments SET PayAmnt = Round(PayAmnt, 2)");
}

void ConvertTo5p6p4()
{
    ExecFail("UPDATE Invoice SET InvCC = InvNom WHERE (InvType = 'T' OR InvType = 'F') AND InvNom LIKE 'M*'");
    ExecFail("UPDATE Invoice AS T INNER JOIN Invoice AS F ON F.InvID = T.InvID - 1 SET T.InvNom = F.InvCC WHERE T.InvType = 'T' "
             "AND F.InvType = 'F' AND T.InvNom LIKE 'M*'");
    ExecFail("UPDATE Invoice AS T INNER JOIN Invoice AS F ON F.InvID = T.InvID - 1 SET F.InvNom = T.InvCC WHERE T.InvType = 'T' "
             "AND F.InvType = 'F' AND T.InvNom LIKE 'M*'");
    ExecFail("UPDATE Invoice SET InvCC = '' WHERE (InvType = 'T' OR InvType = 'F') AND InvNom LIKE 'M*'");
}

void ConvertTo6p7p62()
{
    Exec("UPDATE Customers SET NABusName = 'HM Revenue & Customs' WHERE NARecType LIKE '*V*'");
    Exec("UPDATE Customers SET NABusName = 'HM Revenue & Customs (PAYE)' WHERE NAID IN (SELECT PRCFPAYECreditorNAID FROM PRControl)");
    Exec("UPDATE Customers SET NABusName = 'HM Revenue & Customs (NICs)' WHERE NAID IN (SELECT PRCFNICsCreditorNAID FROM PRControl)");
    const QString others = "InvType NOT IN ('T', 'F', 'P', 'S') AND InvVatClaim >= 0";
    ExecFail("UPDATE Invoice SET InvVatClaim = -1 WHERE " + others + " AND InvStkID IN (SELECT DSIDNo FROM Deadstock)");
    ExecFail("UPDATE Invoice SET InvVatClaim = -2 WHERE " + others + " AND InvStkID IN (SELECT LSIDNo FROM Livestock)");
    ExecFail("UPDATE Invoice SET InvVatClaim = -1 WHERE " + others + " AND InvStkID = 0");
}

XAV_CONVERSION_STEP("4.0.55", [](jet::Database&, bool) { ConvertTo4p0p55(); })
XAV_CONVERSION_STEP("4.1.4", [](jet::Database&, bool) { ConvertTo4p1p4(); })
XAV_CONVERSION_STEP("4.4.6", [](jet::Database&, bool) { ConvertTo4p4p6(); })
XAV_CONVERSION_STEP("5.6.4", [](jet::Database&, bool) { ConvertTo5p6p4(); })
XAV_CONVERSION_STEP("6.7.62", [](jet::Database&, bool) { ConvertTo6p7p62(); })

} // namespace Update_DataSet
