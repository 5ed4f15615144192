// Conversion steps of the field, arable and produce-store tables: the claim
// lines, store checks, feed-to-yield tables, ground types and crop nutrient
// tables, and the move of sheep semen sources to recorded flocks.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QSet>

namespace Update_DataSet {

using namespace schema;

namespace {

p_DataDefinition& Defs()
{
    if (!xavora::g->c_DataDefinition) xavora::g->c_DataDefinition = std::make_shared<p_DataDefinition>();
    return *xavora::g->c_DataDefinition;
}

FieldSpec CounterKey(const QString& name, bool required)
{
    // Overrides whatever required setting CounterField gave the field, so the caller decides: step
    // 1.6.52 passes false, step 1.8.58 passes true.
    FieldSpec f = CounterField(name);
    f.required = required;
    return f;
}

} // namespace

// 1.0.7: creates IACS
void ConvertTo1p0p7(jet::Database& db)
{
    // IALSID is a plain Long key with default 1, not a counter, so an insert has to bring its own
    // number once a row with 1 exists. The default of IALFA carries its own quotation marks
    // because Jet evaluates a default as an expression. IASAPS lasts only until step 2.0.65, which
    // drops it.
    CreateTable(db,
                Table("IACS",
                      {LongField("IALSID", "1"), TextField("IASeq", 5), TextField("IALFA", 1, "\"N\""),
                       YesNoField("IASAPS", false), YesNoField("IAAAPS", true), YesNoField("IAAAPSFibreEtc", false),
                       TextField("IAPartFieldSuffix", 1), TextField("IACropPrefix", 1), TextField("IACropCode", 4),
                       TextField("IAVariety", 15), SingleField("IAYieldForecast"), TextField("IAAgEnvCode", 4),
                       TextField("IASetAsideType", 1), TextField("IAGreenCoverCode", 4), TextField("IAHarvNGrow", 15)},
                      {PrimaryKey({"IALSID"})}));
}

// 1.6.52: creates ProduceStoreWeeklyChecks
void ConvertTo1p6p52(jet::Database& db)
{
    std::vector<FieldSpec> f{CounterKey("PSWCID", false),    LongField("PSWCStoreLocation"),
                             DateField("PSWCDate"),          LongField("PSWCNAID"),
                             YesNoField("PSWCBirds", false), YesNoField("PSWCRodents", false)};
    // Adds six temperature columns, PSWCTempA to PSWCTempF. Step 1.6.53 then extends the same
    // table with PSWCDesc, so this step has to run first.
    for (QChar c : QStringLiteral("ABCDEF")) f.push_back(SingleField(QStringLiteral("PSWCTemp%1").arg(c)));
    CreateTable(db, Table("ProduceStoreWeeklyChecks", f, {PrimaryKey({"PSWCID"})}));
}

// 1.8.58: creates FeedToYield
void ConvertTo1p8p58(jet::Database& db)
{
    std::vector<FieldSpec> f{CounterKey("FtYTableNo", true), TextField("FtYName", 20), SingleField("FtYMplus"),
                             YesNoField("FtYFlatYN", true), YesNoField("FtYWholeNo", false)};
    // The ranges are not equally long: FtYDays and FtYYield run from 1 to 5, FtYYAdj and FtYRate
    // from 1 to 6. Code that walks them together cannot use one upper bound.
    AddRange(f, "FtYDays", 1, 5, [](const QString& n, int) { return LongField(n); });
    AddRange(f, "FtYYAdj", 1, 6, [](const QString& n, int) { return LongField(n); });
    AddRange(f, "FtYYield", 1, 5, [](const QString& n, int) { return LongField(n); });
    AddRange(f, "FtYRate", 1, 6, [](const QString& n, int) { return SingleField(n); });
    // The second index makes FtYName unique and required, so two tables cannot share a name even
    // though FtYTableNo is the key.
    CreateTable(db,
                Table("FeedToYield", f,
                      {PrimaryKey({"FtYTableNo"}), Index("FtY", {"FtYName"}, xavdefs::Unique | xavdefs::Required)}));
}

// 2.0.65: drops IACS.IASAPS; drops TempIACSData, TEMP_IACS_CROP_CODES; updates IACS
void ConvertTo2p0p65(jet::Database& db)
{
    DropField(db, "IACS", "IASAPS");
    DropTable(db, "TempIACSData");
    DropTable(db, "TEMP_IACS_CROP_CODES");
    // IN compares whole values, so a code that merely begins with one of those listed is left
    // alone.
    Exec(db, "UPDATE IACS SET IAAgEnvCode = '' WHERE IAAgEnvCode IN ('FA1', 'MU3', 'NR1', 'PH1', 'SA5', 'WB1')");
    Exec(db, "UPDATE IACS SET IAGreenCoverCode = '' WHERE IAGreenCoverCode IN ('FW1', 'GA2', 'OA2', 'SA6', 'SA7', 'TC1', 'WG1')");
}

// 2.0.66: drops TEMP_IACS_CROP_CODES
void ConvertTo2p0p66(jet::Database& db) { DropTable(db, "TEMP_IACS_CROP_CODES"); }

// 3.4.50: adds ProduceStoreWeeklyChecks field; updates ProduceStoreWeeklyChecks
void ConvertTo3p4p50(jet::Database& db)
{
    // Turns eight check columns into text of up to 10 characters in separate passes: rename, add,
    // copy, drop. The renames must come first to free the names for the new columns.
    const QString letters = QStringLiteral("ABCDEFGH");
    for (QChar c : letters) {
        const QString name = QStringLiteral("PSWCCheck%1").arg(c);
        RenameField(db, "ProduceStoreWeeklyChecks", name, name + "Old");
    }
    // The new columns go back into consecutive places, PSWCCheckA at 7 through PSWCCheckH at 14.
    int pos = 7;
    for (QChar c : letters)
        AddField(db, "ProduceStoreWeeklyChecks", At(TextField(QStringLiteral("PSWCCheck%1").arg(c), 10), pos++));
    QStringList sets;
    // One marker number fills both places, so letter A gives "PSWCCheckA =
    // Trim(CStr(PSWCCheckAOld))". The eight assignments are joined into one UPDATE, which fills
    // the new columns in a single pass over the table.
    for (QChar c : letters) sets << QStringLiteral("PSWCCheck%1 = Trim(CStr(PSWCCheck%1Old))").arg(c);
    Exec(db, "UPDATE ProduceStoreWeeklyChecks SET " + sets.join(", "));
    for (QChar c : letters) DropField(db, "ProduceStoreWeeklyChecks", QStringLiteral("PSWCCheck%1Old").arg(c));
}

// 3.6.61: adds fields to PREEOY, Orders; updates IACS, PREEOY, Orders, other tables
void ConvertTo3p6p61(jet::Database& db)
{
    Exec(db, "UPDATE IACS SET IALFA = 'MD' WHERE IALFA = 'DM'");
    Exec(db, "UPDATE IACS SET IALFA = 'MS' WHERE IALFA = 'SDM'");
    AddField(db, "PREEOY", YesNoField("PRYTidyEnd", false));
    // Rows that exist now are marked True, while rows added later start from the default False.
    Exec(db, "UPDATE PREEOY SET PRYTidyEnd = True");
    // A data set without an Orders table passes over this part and still gets the semen conversion
    // below.
    if (TableExists(db, "Orders")) {
        AddField(db, "Orders", TextField("OrdBatchNo", 15));
        Exec(db, "UPDATE Orders SET OrdBatchNo = ''");
    }

    // Sheep semen whose source ram sits in a flock that is not recorded
    // animal by animal gets a reference copy of the ram in a recorded flock.
    jet::RecordsetPtr src = db.OpenRecordset(
        "SELECT DISTINCT Livestock.LSIDNo FROM (Livestock INNER JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType) "
        "INNER JOIN Deadstock ON Deadstock.DSAddInfo1 = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'S*' AND "
        "StockTypes.STBNoFlag = False AND Deadstock.DSIDType = 'ZI'",
        jet::dbOpenSnapshot);
    // DISTINCT lists a ram once even if several semen items name it. The numbers are collected and
    // the recordset closed before the loop below changes the tables this query reads.
    std::vector<long> rams;
    while (!src->EOF_()) {
        rams.push_back(src->Fields(0L).Value().ToLong());
        src->MoveNext();
    }
    src->Close();
    // Leaving here means that a data set without such rams needs no individually recorded flock
    // and cannot fail on the check that follows.
    if (rams.empty()) return;
    const QString flock = xavora::pf->GetFirstEnterpriseType("S");
    if (flock.isEmpty()) {
        const QString msg =
            QStringLiteral("Error In Converting Diary Sheep Semen Sources.\rThere are no Individual Sheep "
                           "Flocks to add the Semen Source Ram to.\rPlease contact Ulvor for further assistance!");
        // The user sees the text first; the throw then hands the failure to the driver, so the
        // step does not count as done.
        forms::MsgBox(msg, forms::vbCritical, QStringLiteral("ConvertDiarySheepSemenSources"));
        throw vb::Error(5, QStringLiteral("ConvertDiarySheepSemenSources"), msg);
    }
    for (long ram : rams) {
        // A fresh number is drawn for each ram, and the counter moves on before the copy is
        // written.
        const long newId = LookupLong(db, "SELECT CFNextStockID FROM Control");
        Exec(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        jet::RecordsetPtr from = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo = %1").arg(ram),
                                                    jet::dbOpenSnapshot);
        // Opened only to append: the condition is there to select no row, while the recordset
        // still offers the fields of Livestock.
        jet::RecordsetPtr to = db.OpenRecordset("SELECT * FROM Livestock WHERE LSIDNo = -1");
        to->AddNew();
        // Copies the whole row by field name. The values that must differ, namely number, type and
        // LSDeleteInd, are set after this loop because it would otherwise overwrite them.
        for (long i = 0; i < from->Fields().Count(); ++i) {
            const QString n = from->Fields(i).Name();
            to->Fields(n).SetValue(from->Fields(i).Value());
        }
        to->Fields("LSIDNo").SetValue(vb::Variant(static_cast<int>(newId)));
        to->Fields("LSIDType").SetValue(vb::Variant(flock));
        to->Fields("LSDeleteInd").SetValue(vb::Variant(QStringLiteral("R")));
        const vb::Variant tag = from->Fields("LSEarTag").Value();
        // A tag made of # and the animal's number says nothing once the copy has another number.
        // For ram 412 the tag "#412" is replaced by the first 18 characters of the description of
        // its semen item with the lowest DSIDNo. A real tag is kept, and so is "#412" if no
        // description is found.
        if (!tag.IsNull() && tag.ToString().trimmed() == "#" + QString::number(ram)) {
            const vb::Variant desc = Lookup(db, QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSIDType = 'ZI' AND "
                                                           "DSAddInfo1 = %1 ORDER BY DSIDNo").arg(ram));
            if (!desc.IsEmpty() && !desc.IsNull() && !desc.ToString().isEmpty())
                to->Fields("LSEarTag").SetValue(vb::Variant(desc.ToString().left(18)));
        }
        to->Update();
        to->Close();
        from->Close();
        // Repoints all semen items of this ram at once, which is why one copy per ram is enough.
        // The original animal stays in its flock unchanged.
        Exec(db, QStringLiteral("UPDATE Deadstock SET DSAddInfo1 = %1 WHERE DSIDType = 'ZI' AND DSAddInfo1 = %2")
                     .arg(newId)
                     .arg(ram));
    }
}

// 5.5.56: creates GroundTypes, RB209GroundTypes, RB209Crop, other tables; adds fields to Control
void ConvertTo5p5p56(jet::Database& db)
{
    // The lock covers reading the stock counter, using the number and advancing it. If the lock is
    // not granted, the Soil Analysis item is not added and the step carries on with the tables
    // below.
    if (xavora::pf->LockControl("Add Soil Analysis", xavora::g->g_strPCID, false, true)) {
        const long id = LookupLong(db, "SELECT CFNextStockID FROM Control");
        const long group = xavora::pf->GetSLGID("ZZ", "Arable Physical Actions", true);
        // Jet reads dates between # signs month first, so #04/01/1999# is 1 April 1999.
        ExecFail(db, QStringLiteral(
                     "INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, "
                     "DSLTypeUse, DSUseUoM, DSPurchUoM, DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, "
                     "DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, "
                     "DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom, DSRetailPrice, DSDiscount, DSCC, DSAvPDate) "
                     "VALUES ('ZZ', %1, False, False, '', 'Soil Analysis', %2, 'J', 'F', 1, 1, 1, 1, 0, 0, -1, 1, #04/01/1999#, "
                     "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', #01/01/1961#)")
                     .arg(id).arg(group));
        Exec(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        xavora::pf->UnlockControl();
    }
    AddField(db, "Control", MemoField("CFFMParams"));
    ExecFail(db, "UPDATE Control SET CFFMParams = '1'");

    Defs().Create_TblDef_GroundTypes(db);
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DISTINCT LSEID FROM Livestock WHERE LSIDType LIKE 'F*' AND LSEID <> '' "
                                            "ORDER BY LSEID", jet::dbOpenSnapshot);
    // Descriptions that differ only in case count as one, so 'Clay' and 'CLAY' give a single
    // GroundTypes row holding the spelling met first.
    QSet<QString> seen;
    while (!rs->EOF_()) {
        const QString v = rs->Fields(0L).Value().ToString();
        if (!seen.contains(v.toUpper())) {
            seen.insert(v.toUpper());
            ExecFail(db, "INSERT INTO GroundTypes (GTDesc) VALUES (" + SqlQuote(v) + ")");
        }
        rs->MoveNext();
    }
    rs->Close();
    // Read back from the table because the rows were inserted with a description only and the GTID
    // values are needed now.
    jet::RecordsetPtr gt = db.OpenRecordset("SELECT GTID, GTDesc FROM GroundTypes", jet::dbOpenSnapshot);
    while (!gt->EOF_()) {
        // Replaces the text by the id of its ground type and clears the text in the same
        // statement. Jet compares text without regard to case, so the row for 'Clay' also catches
        // fields marked 'CLAY'. Both arguments go into one arg call, so a percent sign in a
        // description is not taken for a marker.
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSAddInfo2 = %1, LSEID = '' WHERE LSIDType LIKE 'F*' AND LSEID = %2")
                     .arg(gt->Fields(0L).Value().ToString(), SqlQuote(gt->Fields(1L).Value().ToString())));
        gt->MoveNext();
    }
    gt->Close();
    // From here on each table is created before its seed rows are inserted; the setup texts come
    // from the same object as the layouts and have to match them.
    p_DataDefinition& d = Defs();
    d.Create_TblDef_RB209GroundTypes(db);
    xavdefs::InsertSeedRows(db, "RB209GroundTypes", d.strRB209GroundTypes_Setup());
    d.Create_TblDef_RB209Crop(db);
    xavdefs::InsertSeedRows(db, "RB209Crop", d.strRB209Crop_Setup());
    d.Create_TblDef_RB209CropGroup(db);
    xavdefs::InsertSeedRows(db, "RB209CropGroup", d.strRB209CropGroup_Setup());
    d.Create_TblDef_RBCropInfo1(db);
    xavdefs::InsertSeedRows(db, "RBCropInfo1", d.strRBCropInfo1_Setup());
    d.Create_TblDef_RBCropInfo2(db);
    xavdefs::InsertSeedRows(db, "RBCropInfo2", d.strRBCropInfo2_Setup());
}

// The lambdas pass on the driver's database and drop the flag, which no step here uses.
XAV_CONVERSION_STEP("1.0.7", [](jet::Database& db, bool) { ConvertTo1p0p7(db); })
XAV_CONVERSION_STEP("1.6.52", [](jet::Database& db, bool) { ConvertTo1p6p52(db); })
XAV_CONVERSION_STEP("1.8.58", [](jet::Database& db, bool) { ConvertTo1p8p58(db); })
XAV_CONVERSION_STEP("2.0.65", [](jet::Database& db, bool) { ConvertTo2p0p65(db); })
XAV_CONVERSION_STEP("2.0.66", [](jet::Database& db, bool) { ConvertTo2p0p66(db); })
XAV_CONVERSION_STEP("3.4.50", [](jet::Database& db, bool) { ConvertTo3p4p50(db); })
XAV_CONVERSION_STEP("3.6.61", [](jet::Database& db, bool) { ConvertTo3p6p61(db); })
XAV_CONVERSION_STEP("5.5.56", [](jet::Database& db, bool) { ConvertTo5p5p56(db); })

} // namespace Update_DataSet
