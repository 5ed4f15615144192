// Conversion steps of the field, arable and produce-store tables: the claim
// lines, store checks, feed-to-yield tables, ground types and crop nutrient
// tables, and the move of sheep semen sources to recorded flocks.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Support.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QSet>

namespace Update_DataSet {

using namespace acc;

namespace {

p_DataDefinition& Defs()
{
    if (!xavora::g->c_DataDefinition) xavora::g->c_DataDefinition = std::make_shared<p_DataDefinition>();
    return *xavora::g->c_DataDefinition;
}

Fld CounterKey(const QString& name, bool required)
{
    Fld f = Counter(name);
    f.required = required;
    return f;
}

} // namespace

void ConvertTo1p0p7()
{
    CreateTable("IACS", {Lng("IALSID", "1"), Txt("IASeq", 5), Txt("IALFA", 1, "\"N\""), YesNo("IASAPS", false),
                         YesNo("IAAAPS", true), YesNo("IAAAPSFibreEtc", false), Txt("IAPartFieldSuffix", 1),
                         Txt("IACropPrefix", 1), Txt("IACropCode", 4), Txt("IAVariety", 15), Sng("IAYieldForecast"),
                         Txt("IAAgEnvCode", 4), Txt("IASetAsideType", 1), Txt("IAGreenCoverCode", 4), Txt("IAHarvNGrow", 15)},
                {PrimaryKey({"IALSID"})});
}

void ConvertTo1p6p52()
{
    std::vector<Fld> f{CounterKey("PSWCID", false), Lng("PSWCStoreLocation"), Dt("PSWCDate"), Lng("PSWCNAID"),
                       YesNo("PSWCBirds", false), YesNo("PSWCRodents", false)};
    for (QChar c : QStringLiteral("ABCDEF")) f.push_back(Sng(QStringLiteral("PSWCTemp%1").arg(c)));
    CreateTable("ProduceStoreWeeklyChecks", f, {PrimaryKey({"PSWCID"})});
}

void ConvertTo1p8p58()
{
    std::vector<Fld> f{CounterKey("FtYTableNo", true), Txt("FtYName", 20), Sng("FtYMplus"), YesNo("FtYFlatYN", true),
                       YesNo("FtYWholeNo", false)};
    AddRange(f, "FtYDays", 1, 5, [](const QString& n, int) { return Lng(n); });
    AddRange(f, "FtYYAdj", 1, 6, [](const QString& n, int) { return Lng(n); });
    AddRange(f, "FtYYield", 1, 5, [](const QString& n, int) { return Lng(n); });
    AddRange(f, "FtYRate", 1, 6, [](const QString& n, int) { return Sng(n); });
    CreateTable("FeedToYield", f, {PrimaryKey({"FtYTableNo"}), Idx("FtY", {"FtYName"}, true, true)});
}

void ConvertTo2p0p65()
{
    DropField("IACS", "IASAPS");
    DropTable("TempIACSData");
    DropTable("TEMP_IACS_CROP_CODES");
    Exec("UPDATE IACS SET IAAgEnvCode = '' WHERE IAAgEnvCode IN ('FA1', 'MU3', 'NR1', 'PH1', 'SA5', 'WB1')");
    Exec("UPDATE IACS SET IAGreenCoverCode = '' WHERE IAGreenCoverCode IN ('FW1', 'GA2', 'OA2', 'SA6', 'SA7', 'TC1', 'WG1')");
}

void ConvertTo2p0p66() { DropTable("TEMP_IACS_CROP_CODES"); }

void ConvertTo3p4p50()
{
    const QString letters = QStringLiteral("ABCDEFGH");
    for (QChar c : letters) {
        const QString name = QStringLiteral("PSWCCheck%1").arg(c);
        const jet::TableInfo* info = Db().catalog().Info("ProduceStoreWeeklyChecks");
        jet::ColumnDef old = info->def.columns[static_cast<size_t>(info->columnIndex(name))];
        old.name = name + "Old";
        Db().AlterColumn("ProduceStoreWeeklyChecks", name, old);
    }
    int pos = 7;
    for (QChar c : letters) AddField("ProduceStoreWeeklyChecks", Txt(QStringLiteral("PSWCCheck%1").arg(c), 10), pos++);
    QStringList sets;
    for (QChar c : letters) sets << QStringLiteral("PSWCCheck%1 = Trim(CStr(PSWCCheck%1Old))").arg(c);
    Exec("UPDATE ProduceStoreWeeklyChecks SET " + sets.join(", "));
    for (QChar c : letters) DropField("ProduceStoreWeeklyChecks", QStringLiteral("PSWCCheck%1Old").arg(c));
}

void ConvertTo3p6p61()
{
    Exec("UPDATE IACS SET IALFA = 'MD' WHERE IALFA = 'DM'");
    Exec("UPDATE IACS SET IALFA = 'MS' WHERE IALFA = 'SDM'");
    AddField("PREEOY", YesNo("PRYTidyEnd", false));
    Exec("UPDATE PREEOY SET PRYTidyEnd = True");
    if (TableExists("Orders")) {
        AddField("Orders", Txt("OrdBatchNo", 15));
        Exec("UPDATE Orders SET OrdBatchNo = ''");
    }

    // Sheep semen whose source ram sits in a flock that is not recorded
    // animal by animal gets a reference copy of the ram in a recorded flock.
    jet::RecordsetPtr src = Db().OpenRecordset(
        "SELECT DISTINCT Livestock.LSIDNo FROM (Livestock INNER JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType) "
        "INNER JOIN Deadstock ON Deadstock.DSAddInfo1 = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'S*' AND "
        "StockTypes.STBNoFlag = False AND Deadstock.DSIDType = 'ZI'",
        jet::dbOpenSnapshot);
    std::vector<long> rams;
    while (!src->EOF_()) {
        rams.push_back(src->Fields(0L).Value().ToLong());
        src->MoveNext();
    }
    src->Close();
    if (rams.empty()) return;
    const QString flock = xavora::pf->GetFirstEnterpriseType("S");
    if (flock.isEmpty()) {
        const QString msg = QStringLiteral("Error In Converting Diary Sheep Semen Sources.\rThere are no Individual Sheep "
                                           "Flocks to add the Semen Source Ram to.\rPlease contact Ulvor for further assistance!");
        forms::MsgBox(msg, forms::vbCritical, QStringLiteral("ConvertDiarySheepSemenSources"));
        throw vb::Error(5, QStringLiteral("ConvertDiarySheepSemenSources"), msg);
    }
    for (long ram : rams) {
        const long newId = ScalarLong("SELECT CFNextStockID FROM Control");
        Exec("UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        jet::RecordsetPtr from = Db().OpenRecordset(QStringLiteral("SELECT * FROM Livestock WHERE LSIDNo = %1").arg(ram),
                                                    jet::dbOpenSnapshot);
        jet::RecordsetPtr to = Db().OpenRecordset("SELECT * FROM Livestock WHERE LSIDNo = -1");
        to->AddNew();
        for (long i = 0; i < from->Fields().Count(); ++i) {
            const QString n = from->Fields(i).Name();
            to->Fields(n).SetValue(from->Fields(i).Value());
        }
        to->Fields("LSIDNo").SetValue(vb::Variant(static_cast<int>(newId)));
        to->Fields("LSIDType").SetValue(vb::Variant(flock));
        to->Fields("LSDeleteInd").SetValue(vb::Variant(QStringLiteral("R")));
        const vb::Variant tag = from->Fields("LSEarTag").Value();
        if (!tag.IsNull() && tag.ToString().trimmed() == "#" + QString::number(ram)) {
            const vb::Variant desc = Scalar(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSIDType = 'ZI' AND "
                                                           "DSAddInfo1 = %1 ORDER BY DSIDNo").arg(ram));
            if (!desc.IsEmpty() && !desc.IsNull() && !desc.ToString().isEmpty())
                to->Fields("LSEarTag").SetValue(vb::Variant(desc.ToString().left(18)));
        }
        to->Update();
        to->Close();
        from->Close();
        Exec(QStringLiteral("UPDATE Deadstock SET DSAddInfo1 = %1 WHERE DSIDType = 'ZI' AND DSAddInfo1 = %2").arg(newId).arg(ram));
    }
}

void ConvertTo5p5p56()
{
    if (xavora::pf->LockControl("Add Soil Analysis", xavora::g->g_strPCID, false, true)) {
        const long id = ScalarLong("SELECT CFNextStockID FROM Control");
        const long group = xavora::pf->GetSLGID("ZZ", "Arable Physical Actions", true);
        ExecFail(QStringLiteral(
                     "INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, "
                     "DSLTypeUse, DSUseUoM, DSPurchUoM, DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, "
                     "DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, "
                     "DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom, DSRetailPrice, DSDiscount, DSCC, DSAvPDate) "
                     "VALUES ('ZZ', %1, False, False, '', 'Soil Analysis', %2, 'J', 'F', 1, 1, 1, 1, 0, 0, -1, 1, #04/01/1999#, "
                     "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', #01/01/1961#)")
                     .arg(id).arg(group));
        Exec("UPDATE Control SET CFNextStockID = CFNextStockID + 1");
        xavora::pf->UnlockControl();
    }
    AddField("Control", Memo("CFFMParams"));
    ExecFail("UPDATE Control SET CFFMParams = '1'");

    jet::Database& db = Db();
    Defs().Create_TblDef_GroundTypes(db);
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DISTINCT LSEID FROM Livestock WHERE LSIDType LIKE 'F*' AND LSEID <> '' "
                                            "ORDER BY LSEID", jet::dbOpenSnapshot);
    QSet<QString> seen;
    while (!rs->EOF_()) {
        const QString v = rs->Fields(0L).Value().ToString();
        if (!seen.contains(v.toUpper())) {
            seen.insert(v.toUpper());
            ExecFail("INSERT INTO GroundTypes (GTDesc) VALUES (" + Q(v) + ")");
        }
        rs->MoveNext();
    }
    rs->Close();
    jet::RecordsetPtr gt = db.OpenRecordset("SELECT GTID, GTDesc FROM GroundTypes", jet::dbOpenSnapshot);
    while (!gt->EOF_()) {
        ExecFail(QStringLiteral("UPDATE Livestock SET LSAddInfo2 = %1, LSEID = '' WHERE LSIDType LIKE 'F*' AND LSEID = %2")
                     .arg(gt->Fields(0L).Value().ToString(), Q(gt->Fields(1L).Value().ToString())));
        gt->MoveNext();
    }
    gt->Close();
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

XAV_CONVERSION_STEP("1.0.7", [](jet::Database&, bool) { ConvertTo1p0p7(); })
XAV_CONVERSION_STEP("1.6.52", [](jet::Database&, bool) { ConvertTo1p6p52(); })
XAV_CONVERSION_STEP("1.8.58", [](jet::Database&, bool) { ConvertTo1p8p58(); })
XAV_CONVERSION_STEP("2.0.65", [](jet::Database&, bool) { ConvertTo2p0p65(); })
XAV_CONVERSION_STEP("2.0.66", [](jet::Database&, bool) { ConvertTo2p0p66(); })
XAV_CONVERSION_STEP("3.4.50", [](jet::Database&, bool) { ConvertTo3p4p50(); })
XAV_CONVERSION_STEP("3.6.61", [](jet::Database&, bool) { ConvertTo3p6p61(); })
XAV_CONVERSION_STEP("5.5.56", [](jet::Database&, bool) { ConvertTo5p5p56(); })

} // namespace Update_DataSet
