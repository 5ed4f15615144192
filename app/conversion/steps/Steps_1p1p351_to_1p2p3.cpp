// Steps 1.1.351 to 1.2.3: crop records, the usage key, system item costs,
// split fields, LERAPS flags, revenue stock and its opening-balance lines.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

namespace {

// Builds a non-text column whose default is a Jet expression held as text, such as "0" or
// "#1/1/1961#". The size stays 0 because only text columns need one.
xavdefs::FieldSpec req(const char* name, jet::JetType type, const char* def)
{
    return {name, type, 0, true, false, def};
}
// Differs from req in the second flag, which is true here so that a text column can hold the empty
// string it gets as its default.
xavdefs::FieldSpec reqText(const char* name, int size) { return {name, xavdefs::Text, size, true, true, xavdefs::EmptyText}; }

// The layout is a function-local static, so it is built on the first call and later calls return a
// reference to the same object.
const xavdefs::TableSpec& fepaSpec()
{
    static const xavdefs::TableSpec layout{"FEPA", {
        req("FEID", xavdefs::Long, "1"), reqText("FEWeather", 20), reqText("FEWind", 20),
        req("FEAppRate", xavdefs::Double, "0"), req("FETimeIn", xavdefs::DateTime, "#1/1/1961#"),
        req("FETimeOut", xavdefs::DateTime, "#1/1/1961#"), reqText("FEGrowth", 20),
    }, {{"PrimaryKey", {"FEID"}, xavdefs::Primary | xavdefs::Unique | xavdefs::Required}}};
    return layout;
}

const xavdefs::TableSpec& fertAnSpec()
{
    // The lambda runs once, at initialisation. It lets the ten FA columns be appended in a loop
    // while the finished layout is still const. With FAID and FADSID the table has twelve columns,
    // and the unique index on FADSID allows one row for each FADSID value.
    static const xavdefs::TableSpec layout = [] {
        xavdefs::TableSpec t{"FertAn", {req("FAID", xavdefs::Long, "1"), req("FADSID", xavdefs::Long, "1")},
                             {{"FADSID", {"FADSID"}, xavdefs::Unique},
                              {"PrimaryKey", {"FAID"}, xavdefs::Primary | xavdefs::Unique | xavdefs::Required}}};
        static const char* const names[] = {"FA01", "FA02", "FA03", "FA04", "FA05",
                                            "FA06", "FA07", "FA08", "FA09", "FA10"};
        for (const char* n : names) t.fields.push_back(req(n, xavdefs::Single, "0"));
        return t;
    }();
    return layout;
}

} // namespace

// 1.1.351: adds fields to Control, Deadstock; adds rows to Deadstock, Usage; updates Deadstock, Control
void Step1p1p351(jet::Database& db)
{
    CreateTable(db, fepaSpec());
    CreateTable(db, fertAnSpec());

    // A Jet column default serves rows inserted later, so the existing Control row gets its
    // starting values through the recordset below. The columns must be added before that recordset
    // opens, because SELECT * takes the columns present at that moment.
    AddField(db, "Control", Field("CFNextFEPAID", JetType::Long, 0, "1", kAfterCount));
    AddField(db, "Control", Field("CFNextFertAnID", JetType::Long, 0, "1", kAfterCount));
    // The number is padded to two digits, giving CFFertHead01 to CFFertHead10. The loop that fills
    // the columns must build the names in the same way.
    for (int i = 1; i <= 10; ++i)
        AddField(db, "Control",
                 Field(QString("CFFertHead%1").arg(i, 2, 10, QChar('0')), JetType::Text, 4, EmptyText, kAfterCount));

    jet::RecordsetPtr ctl = db.OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    ctl->MoveFirst();
    // This edit stays pending while the Deadstock rows are inserted. The changes to Control,
    // including the advanced stock counter, are stored only by the Update call further down.
    ctl->Edit();
    ctl->Fields("CFNextFertAnID").SetValue(1);
    ctl->Fields("CFNextFEPAID").SetValue(1);
    for (int i = 1; i <= 10; ++i) {
        static const char* const heads[] = {"N", "P", "K"};
        // Only three headings exist, so the test on i also keeps the array index in range. Columns
        // 04 to 10 are set to an empty string.
        ctl->Fields(QString("CFFertHead%1").arg(i, 2, 10, QChar('0'))).SetValue(QString(i <= 3 ? heads[i - 1] : ""));
    }
    // First free stock number. The four items take s to s + 3 and the counter moves to s + 4: a
    // stored 500 gives items 500 to 503 and leaves 504. The first item, the season start marker,
    // therefore has number s, which the Usage insert at the end relies on.
    const std::int32_t s = ctl->Fields("CFNextStockID").Value().ToLong();
    const std::pair<const char*, const char*> items[] = {
        {"Crop Season Start Marker", "@"}, {"Historical Cost", "E"}, {"Historical Harvest", "I"}, {"Split Field", "S"}};
    // The INSERT names no columns, so it needs one value for each Deadstock column in table order.
    // That is why DSFepaFlag is added only after this loop. The first arg call fills %1, and the
    // second fills %2 and %3 together.
    for (int i = 0; i < 4; ++i)
        Exec(db, QString("INSERT INTO Deadstock VALUES ('ZZ', %1, False, False, 0, '%2', 82, '%3', 'F', 1, 1, 1, 1, 0, 0, 0, 1, "
                    "#04/01/2000#, 0, 0, 0, 0, 0)")
                .arg(s + i)
                .arg(items[i].first, items[i].second));
    ctl->Fields("CFNextStockID").SetValue(s + 4);
    for (const char* f : {"CFLSNextAI1", "CFLSNextAI2", "CFLSNextAI3", "CFDSNextAI1", "CFDSNextAI2", "CFDSNextAI3"})
        ctl->Fields(f).SetValue(1);
    ctl->Update();
    // Jet reads date literals month first, so these are 1 September 1999 when the control value is
    // 2 and 1 September 2000 for other values.
    const QString d = ctl->Fields("CFDemoDataNoIs012IsYes").Value().ToLong() == 2 ? "#09/01/1999#" : "#09/01/2000#";
    ctl->Close();

    AddField(db, "Deadstock", Field("DSFepaFlag", JetType::Boolean, 0, "False", kAfterCount));
    Exec(db, "UPDATE Deadstock SET DSFepaFlag = False");

    // Adds one marker usage for each Livestock number whose type starts with F. In Jet a true
    // comparison is -1, so the join expression is -UseLSID for 'ZS' usages and 0 for the rest: a
    // 'ZS' usage of field 12 gives -12 and matches LSIDNo 12. The highest DSGroup among the
    // matched items goes into UseNAID, or 0 where there is none. The left joins keep fields that
    // have no such usage, and the grouping folds several matches into one row.
    Exec(db, QString("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseAccDate, UseType, UseNAID, "
                "UseDesc, UseLSSize) SELECT 'ZZ', %1, first(Livestock.LSIDType), first(Livestock.LSIDNo), %2, %2, 'U', "
                "max(iif(isnull(Deadstock.DSGroup), 0, Deadstock.DSGroup)), 'System Generated CSSM', "
                "first(Livestock.LSSize) FROM (( Livestock LEFT JOIN Usage ON ((Usage.UseLSID * (Usage.UseDSIDType = "
                "'ZS')) = -Livestock.LSIDNo) ) LEFT JOIN Deadstock ON (Deadstock.DSIDNo = Usage.UseDSID) ) WHERE "
                "(left(Livestock.LSIDType, 1) = 'F') GROUP BY Livestock.LSIDNo")
            .arg(s)
            .arg(d));
}

// 1.1.354: adds Usage.UseID
void Step1p1p354(jet::Database& db)
{
    // UpdateSemenItemFlags later tests UseID for Null to recognise items without a usage row, so
    // this column has to exist before that runs.
    AddAutoNumberKey(db, "Usage", "UseID");
}

// 1.1.356: updates Usage, Deadstock
void Step1p1p356(jet::Database& db)
{
    // The marker usages of step 1.1.351 are of type 'ZZ' and were inserted without a UseDays
    // value. Those still at 0 days are counted as one day here.
    Exec(db, "UPDATE Usage SET Usage.UseDays = 1 WHERE (Usage.UseDSIDType = 'ZZ') AND (Usage.UseDays = 0)");
    // '@' is the letter that step 1.1.351 stored with the Crop Season Start Marker item.
    Exec(db, "UPDATE Deadstock SET Deadstock.DSCost = -1 WHERE (Deadstock.DSFixed IN ('V', '@'))");
}

// 1.1.358: updates Livestock
void Step1p1p358(jet::Database& db)
{
    // Marks a field as 'R' when another field row names it in LSDamID: if some F row has LSDamID
    // 7, field 7 is marked. The alias lets the subquery look at the same table as the update. An
    // indicator that is already filled is kept, and so is a Null one, because trim of Null does
    // not compare equal to ''.
    Exec(db, "UPDATE Livestock SET Livestock.LSDeleteInd = 'R' WHERE (left(Livestock.LSIDType, 1) = 'F') AND "
        "(trim(Livestock.LSDeleteInd) = '') AND (EXISTS ( SELECT Livestock2.LSIDNo FROM Livestock AS Livestock2 WHERE "
        "(left(Livestock2.LSIDType, 1) = 'F') AND (Livestock2.LSDamID = Livestock.LSIDNo) ))");
}

// 1.1.362: renames Control.CFNextFertAnID
void Step1p1p362(jet::Database& db) { RenameField(db, "Control", "CFNextFertAnID", "CFSpare"); }

// 1.1.452: adds fields to Control, FEPA, Deadstock; rewrites rows of 7 tables
void Step1p1p452(jet::Database& db)
{
    AddField(db, "Control", Field("CFLerapsFlag", JetType::Boolean, 0, "False", kAfterCount));
    jet::RecordsetPtr ctl = db.OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    ctl->MoveFirst();
    // Both counters are copied into locals before the recordset closes. They number the new
    // invoices and the new stock group below, and each counter is moved on separately once its
    // numbers are used.
    const std::int32_t m = ctl->Fields("CFNextInv").Value().ToLong();
    const std::int32_t g = ctl->Fields("CFNextSLGNo").Value().ToLong();
    ctl->Close();
    SetControlValue(db, "CFLerapsFlag", false);

    AddField(db, "FEPA", Field("FELeraps", JetType::Text, 10, EmptyText, kAfterCount));
    Exec(db, "UPDATE FEPA SET FELeraps = ''");
    Exec(db, "UPDATE Livestock SET LSColour = '0000' WHERE (left(LSIDType, 1) = 'F')");
    AddField(db, "Deadstock", Field("DSASV", JetType::Currency, 0, "0", kAfterCount));
    AddField(db, "Deadstock", Field("DSLerapsMaxDose", JetType::Single, 0, "0", kAfterCount));
    Exec(db, "UPDATE Deadstock SET DSASV = 0, DSLerapsMaxDose = 0");
    // Clears the cost centre of 'U' usages that have neither a trading nominal nor a negative one.
    // A Null in either nominal fails the comparison, so such rows keep their cost centre.
    Exec(db, "UPDATE Usage SET UseCCNo = '' WHERE (Usage.UseType = 'U') AND (trim(Usage.UseTradNom) = '') AND "
        "(trim(Usage.UseNegTrad) = '')");
    // The spelling in the WHERE clause is the text held in the data and must stay as it is, or no
    // row is found.
    Exec(db, "UPDATE LDTypes SET LDSDesc = 'Workshop/Spares' WHERE (LDSDesc = 'Workshpo/Spares')");
    Exec(db, "INSERT INTO LDTypes VALUES ('Z', 'R', 'Revenue', True, 1, 1, False, 'BDGPSVF', '', '', '')");
    Exec(db, "INSERT INTO StockLocGroup VALUES ('ZR', 1, 'Default', 3, True)");
    // The new group takes number g, which is also written into DSGroup of the harvest item below.
    Exec(db, QString("INSERT INTO StockLocGroup VALUES ('ZR', %1, 'Revenues', 0, True)").arg(g));
    SetControlValue(db, "CFNextSLGNo", g + 1);

    // Moves the Historical Harvest item of step 1.1.351 from type 'ZZ' to 'ZR'. The left side of
    // the join is always 0 for a filled unit. The right side is -1 + 1 = 0 for a unit code
    // containing TON and 0 + 1 = 1 for others, so 'TONNE' joins and 'KG' does not. Without a match
    // the unit number is Null and unit 1 is used.
    Exec(db, QString("UPDATE Deadstock LEFT JOIN UoM ON (Deadstock.DSUseUoM * 0) = ((instr(ucase(UoM.UoMCode), 'TON') > 0) + 1) "
                "SET DSIDType = 'ZR', DSQtyFlag = True, DSUseUoM = (iif(isnull(UoM.UoMNo), 1, UoM.UoMNo)), DSPurchUoM = "
                "(IIf(IsNull(UoM.UoMNo), 1, UoM.UoMNo)), DSGroup = %1, DSFEPAFlag = True WHERE (DSIDType = 'ZZ') AND "
                "(ucase(DSDesc) = 'HISTORICAL HARVEST')")
            .arg(g));

    // Min is the lowest '@Empty' sales slot numbered 4 or more, with 999999 standing for no such
    // slot. Max is the highest sales number in use, where empty slots count as 0.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT min(iif((NomNo >= 4) AND (NomDesc = '@Empty'), NomNo, 999999)) AS Min, max(iif(NomDesc = '@Empty', 0, "
        "NomNo)) AS Max FROM NominalCodes WHERE (NomType = 'S')",
        jet::dbOpenSnapshot);
    // Without any sales nominal both are Null: the new nominal is then S1.
    const vb::Variant minValue = rs->Fields("Min").Value();
    const vb::Variant maxValue = rs->Fields("Max").Value();
    const std::int32_t minFree = minValue.IsNull() ? 999999 : minValue.ToLong();
    const std::int32_t maxUsed = maxValue.IsNull() ? 0 : maxValue.ToLong();
    rs->Close();
    std::int32_t k;
    // A free slot below the highest used number is reused: with S6 the highest in use and S5
    // empty, k is 5. The placeholder row is deleted first because the insert at the end adds a new
    // row under that number.
    if (minFree <= maxUsed) {
        k = minFree;
        Exec(db, QString("DELETE FROM NominalCodes WHERE (NomType = 'S') AND (NomNo = %1)").arg(k));
    } else {
        // No gap exists, so the nominal goes directly after the last one used: with S6 the
        // highest, k is 7. Only this branch writes opening-balance invoices.
        k = maxUsed + 1;
        // A free slot numbered k is taken rather than left beside the new nominal.
        Exec(db, QString("DELETE FROM NominalCodes WHERE (NomType = 'S') AND (NomNo = %1) AND (NomDesc = '@Empty')").arg(k));
        // The opening balance is a pair of consecutive invoices with the same description: number
        // m is type 'F' on P0, and m + 1 is type 'T' on the new nominal. Step 1.2.3 brings
        // older-style pairs to this same form.
        Exec(db, QString("INSERT INTO Invoice VALUES (%1, 0, #01/01/1961#, 'Profit', 'P0', '', 'F', 'S%2 Opening Balance', 0, 0, "
                    "'VO', 0, 0, '', #01/01/1961#, #01/01/1961#, -2, 0, #01/01/1961#, 'F', 0)")
                .arg(m)
                .arg(k));
        Exec(db, QString("INSERT INTO Invoice VALUES (%1, 0, #01/01/1961#, 'Profit', 'S%2', '', 'T', 'S%2 Opening "
                         "Balance', 0, 0, "
                         "'VO', 0, 0, '', #01/01/1961#, #01/01/1961#, -2, 0, #01/01/1961#, 'F', 0)")
                     .arg(m + 1)
                     .arg(k));
        // Two invoice numbers, m and m + 1, were used.
        Exec(db, "UPDATE Control SET CFNextInv = CFNextInv + 2");
    }
    // Both branches end here. The stock type 'ZR' on this row is what step 1.1.454 selects by to
    // create the matching StockTypes row.
    Exec(db, QString("INSERT INTO NominalCodes VALUES ('S', 'D', %1, 0, 'ZR', 'Revenues', 0, 'VZ', '', False, 0, 0)").arg(k));
}

// 1.1.454: adds rows to StockTypes
void Step1p1p454(jet::Database& db)
{
    // The & operator joins letter and number as text, so type S with number 7 gives the asset
    // nominal 'S7'. The insert yields one row for each nominal of stock type 'ZR', and none if
    // there is no such nominal.
    Exec(db, "INSERT INTO StockTypes ( STType, STNoLocs, STNAID, STAssetNom, STTradNom, STCC, STUseType, STStkFlag, STBNoFlag, "
        "STDFBreed, STName, STDFBarM, STDFBarF ) SELECT 'ZR', 1, 0, (NomType & NomNo), '', '', 'BDGPSVF', True, True, '', "
        "'Revenues', '', '' FROM NominalCodes WHERE (NominalCodes.NomStkType = 'ZR')");
}

// 1.1.455: adds Deadstock.DSLerapsRating; updates Deadstock
void Step1p1p455(jet::Database& db)
{
    AddField(db, "Deadstock", Field("DSLerapsRating", JetType::Long, 0, "0", kAfterCount));
    Exec(db, "UPDATE Deadstock SET DSLerapsRating = iif((DSIDType = 'ZC'), 1, 0)");
}

// 1.1.458: adds Deadstock.DSBNoFlag; updates Deadstock
void Step1p1p458(jet::Database& db)
{
    AddField(db, "Deadstock", Field("DSBNoFlag", JetType::Boolean, 0, "False", kAfterCount));
    // Rows without a stock type keep the default rather than a Null.
    Exec(db, "UPDATE Deadstock SET DSBNoFlag = False");
    // Copies the flag of the stock type to its items. Items of type 'ZR' get True from the row
    // that step 1.1.454 inserted.
    Exec(db, "UPDATE Deadstock LEFT JOIN StockTypes ON (Deadstock.DSIDType = StockTypes.STType) SET Deadstock.DSBNoFlag = "
        "StockTypes.STBNoFlag");
}

// 1.1.463: adds Deadstock.DSRevNom; updates DeadStock
void Step1p1p463(jet::Database& db)
{
    AddField(db, "Deadstock", Field("DSRevNom", JetType::Text, 4, EmptyText, kAfterCount));
    // The column must hold an empty string and not Null, because step 1.5.53 looks for DSRevNom =
    // '' to decide which items take the nominal of their stock type.
    Exec(db, "UPDATE DeadStock SET DSRevNom = ''");
}

// 1.2.3: updates Invoice
void Step1p2p3(jet::Database& db)
{
    // Three updates rewrite pairs of 'Profit' invoices that carry the same 'ZR' sales nominal on
    // both rows. This one gives the first row of a pair the temporary type 'X'. For example, 40 of
    // type 'T' and 41 of type 'F', both on S7, make 40 an 'X'. The test on NomStkType drops
    // invoices whose nominal is not found.
    Exec(db, "UPDATE Invoice LEFT JOIN NominalCodes ON ((NominalCodes.NomType & NominalCodes.NomNo) = Invoice.InvNom) SET "
        "InvType = 'X' WHERE (left(Invoice.InvNom, 1) = 'S') AND (NominalCodes.NomStkType = 'ZR') AND (Invoice.InvType = "
        "'T') AND (Invoice.InvDesc like 'S*Opening Balance') AND (Invoice.InvNAID = 0) AND (Invoice.InvRef = 'Profit') AND "
        "EXISTS ( SELECT InvoiceX.InvID FROM Invoice AS InvoiceX WHERE (InvoiceX.InvID = (Invoice.InvID + 1)) AND "
        "(InvoiceX.InvDesc = Invoice.InvDesc) AND (InvoiceX.InvNom = Invoice.InvNom) AND (InvoiceX.InvType = 'F') AND "
        "(InvoiceX.InvNAID = 0) AND (InvoiceX.InvRef = 'Profit') )");
    // The second row of the pair is found through the 'X' on the row before it, so 41 becomes 'T'.
    // This has to run while the marker is still in place.
    Exec(db, "UPDATE Invoice SET InvType = 'T' WHERE EXISTS ( SELECT InvoiceX.InvID FROM Invoice AS InvoiceX WHERE "
        "(InvoiceX.InvID = (Invoice.InvID - 1)) AND (InvoiceX.InvType = 'X') )");
    // Removes the marker last: 40 becomes type 'F' on P0, while 41 keeps S7.
    Exec(db, "UPDATE Invoice SET InvType = 'F', InvNom = 'P0' WHERE (InvType = 'X')");
}

} // namespace Update_DataSet

// Each entry ties a version text to its step function. The bool argument is left unnamed because
// these steps do not use it.
XAV_CONVERSION_STEP("1.1.351", [](jet::Database& db, bool) { Update_DataSet::Step1p1p351(db); })
XAV_CONVERSION_STEP("1.1.354", [](jet::Database& db, bool) { Update_DataSet::Step1p1p354(db); })
XAV_CONVERSION_STEP("1.1.356", [](jet::Database& db, bool) { Update_DataSet::Step1p1p356(db); })
XAV_CONVERSION_STEP("1.1.358", [](jet::Database& db, bool) { Update_DataSet::Step1p1p358(db); })
XAV_CONVERSION_STEP("1.1.362", [](jet::Database& db, bool) { Update_DataSet::Step1p1p362(db); })
XAV_CONVERSION_STEP("1.1.452", [](jet::Database& db, bool) { Update_DataSet::Step1p1p452(db); })
XAV_CONVERSION_STEP("1.1.454", [](jet::Database& db, bool) { Update_DataSet::Step1p1p454(db); })
XAV_CONVERSION_STEP("1.1.455", [](jet::Database& db, bool) { Update_DataSet::Step1p1p455(db); })
XAV_CONVERSION_STEP("1.1.458", [](jet::Database& db, bool) { Update_DataSet::Step1p1p458(db); })
XAV_CONVERSION_STEP("1.1.463", [](jet::Database& db, bool) { Update_DataSet::Step1p1p463(db); })
XAV_CONVERSION_STEP("1.2.3", [](jet::Database& db, bool) { Update_DataSet::Step1p2p3(db); })
