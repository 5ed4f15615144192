// Conversion steps of depreciation settings, rounding of VAT and payment
// amounts, cost centres carried on transfer nominals and the tax-office
// names and VAT markers of non-trading lines.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

namespace Update_DataSet {

using namespace schema;

// 4.0.55: re-creates Control.CFDepNom; re-creates NominalCodes.NomDepType; updates Control
void ConvertTo4p0p55(jet::Database& db)
{
    // The update reads CFDepNomOld, so the previous column has to exist under that name while the
    // statement runs. Trim drops the surrounding blanks from each code as it is carried into the
    // new field.
    RecreateField(db, "Control", TextField("CFDepNom", 4), true,
                  QStringLiteral("UPDATE [Control] SET [CFDepNom] = Trim(CFDepNomOld)"));
    // No copy statement is handed over here, unlike the call before; the field definition just
    // brings the default NO.
    RecreateField(db, "NominalCodes", TextField("NomDepType", 2, "NO"), true);
}

// 4.1.4: adds Control.CFEWSMode; updates Control, NominalCodes; deletes rows of Invoice
void ConvertTo4p1p4(jet::Database& db)
{
    AddField(db, "Control", TextField("CFEWSMode", 10));
    Exec(db, "UPDATE Control SET CFEWSMode = 'TT2'");
    // A missing table or field raises 3265 here rather than reading past the definition.
    db.TableDefs("NominalCodes")->Fields("NomDepType").SetDefaultValue("\"NO\"");

    // Zero automatic depreciation transfers of assets that are not depreciated.
    jet::RecordsetPtr noms = db.OpenRecordset("SELECT NomType & NomNo FROM NominalCodes WHERE NomType = 'A' AND NomDepType = '0'",
                                                jet::dbOpenSnapshot);
    // The codes are read out and the snapshot closed before any Invoice work starts. NomType and
    // NomNo are joined into one string, so type A with number 123 gives A123, the form that InvNom
    // is compared with below.
    QStringList codes;
    while (!noms->EOF_()) {
        codes << noms->Fields(0L).Value().ToString();
        noms->MoveNext();
    }
    noms->Close();
    for (const QString& code : codes) {
        jet::RecordsetPtr lines = db.OpenRecordset(
            QStringLiteral("SELECT A.InvID, B.InvID FROM Invoice AS A INNER JOIN Invoice AS B ON B.InvID = IIf(A.InvType = 'F', "
                           "A.InvID + 1, A.InvID - 1) WHERE (A.InvType = 'F' OR A.InvType = 'T') AND A.InvVATClaim = -5 AND "
                           "A.InvPRCreated = 'L' AND (A.InvNom = %1 OR B.InvNom = %1) AND A.InvNet = 0 AND B.InvNet = 0")
                .arg(SqlQuote(code)),
            jet::dbOpenSnapshot);
        // The ids of both halves are gathered before the first delete, because the inner join
        // needs both lines to be present to find either of them.
        std::vector<long> ids;
        while (!lines->EOF_()) {
            ids.push_back(lines->Fields(0L).Value().ToLong());
            lines->MoveNext();
        }
        lines->Close();
        for (long id : ids) Exec(db, QStringLiteral("DELETE FROM Invoice WHERE InvID = %1").arg(id));
    }
    // This has to follow the loop: the codes above are selected by NomDepType '0', which this
    // statement replaces with NO.
    Exec(db, "UPDATE NominalCodes SET NomDepType = 'NO', NomDepRate = 0 WHERE NomDepType = '0' OR NomDesc = '@Empty'");
}

// 4.4.6: updates Invoice, Payments
void ConvertTo4p4p6(jet::Database& db)
{
    // Formatting rounds half away from zero (0.125 gives 0.13), unlike Round.
    ExecFail(db, "UPDATE Invoice SET InvVAT = Format(InvVAT, '0.00')");
    ExecFail(db, "UPDATE Payments SET PayAmnt = Format(PayAmnt, '0.00')");
}

// 5.6.4: updates Invoice
void ConvertTo5p6p4(jet::Database& db)
{
    ExecFail(db, "UPDATE Invoice SET InvCC = InvNom WHERE (InvType = 'T' OR InvType = 'F') AND InvNom LIKE 'M*'");
    ExecFail(db, "UPDATE Invoice AS T INNER JOIN Invoice AS F ON F.InvID = T.InvID - 1 SET T.InvNom = F.InvCC WHERE "
                 "T.InvType = 'T' "
                 "AND F.InvType = 'F' AND T.InvNom LIKE 'M*'");
    // T.InvNom is already overwritten by now, so F takes the old value from T.InvCC, M2 in the
    // example. The scratch copies are cleared only after this.
    ExecFail(db, "UPDATE Invoice AS T INNER JOIN Invoice AS F ON F.InvID = T.InvID - 1 SET F.InvNom = T.InvCC WHERE "
                 "T.InvType = 'T' "
                 "AND F.InvType = 'F' AND T.InvNom LIKE 'M*'");
    ExecFail(db, "UPDATE Invoice SET InvCC = '' WHERE (InvType = 'T' OR InvType = 'F') AND InvNom LIKE 'M*'");
}

// 6.7.62: updates Customers, Invoice
void ConvertTo6p7p62(jet::Database& db)
{
    // The order decides the name when a customer fits several rules: the general name is set
    // first, PAYE replaces it and NICs, coming last, wins over both.
    Exec(db, "UPDATE Customers SET NABusName = 'HM Revenue & Customs' WHERE NARecType LIKE '*V*'");
    Exec(db, "UPDATE Customers SET NABusName = 'HM Revenue & Customs (PAYE)' WHERE NAID IN (SELECT "
             "PRCFPAYECreditorNAID FROM PRControl)");
    Exec(db, "UPDATE Customers SET NABusName = 'HM Revenue & Customs (NICs)' WHERE NAID IN (SELECT "
             "PRCFNICsCreditorNAID FROM PRControl)");
    // The test for a claim of zero or above makes each line change at most once, since the values
    // written are negative. A stock number found in both Deadstock and Livestock therefore keeps
    // the -1 of the first update. A line whose non-zero number is in neither table keeps its claim
    // value.
    const QString others = "InvType NOT IN ('T', 'F', 'P', 'S') AND InvVatClaim >= 0";
    ExecFail(db, "UPDATE Invoice SET InvVatClaim = -1 WHERE " + others + " AND InvStkID IN (SELECT DSIDNo FROM Deadstock)");
    ExecFail(db, "UPDATE Invoice SET InvVatClaim = -2 WHERE " + others + " AND InvStkID IN (SELECT LSIDNo FROM Livestock)");
    ExecFail(db, "UPDATE Invoice SET InvVatClaim = -1 WHERE " + others + " AND InvStkID = 0");
}

// Each registration ties a version string to its step; the lambda's second argument is ignored by
// all five.
XAV_CONVERSION_STEP("4.0.55", [](jet::Database& db, bool) { ConvertTo4p0p55(db); })
XAV_CONVERSION_STEP("4.1.4", [](jet::Database& db, bool) { ConvertTo4p1p4(db); })
XAV_CONVERSION_STEP("4.4.6", [](jet::Database& db, bool) { ConvertTo4p4p6(db); })
XAV_CONVERSION_STEP("5.6.4", [](jet::Database& db, bool) { ConvertTo5p6p4(db); })
XAV_CONVERSION_STEP("6.7.62", [](jet::Database& db, bool) { ConvertTo6p7p62(db); })

} // namespace Update_DataSet
