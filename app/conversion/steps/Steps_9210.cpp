// Steps 1.6.53 to 2.6.52: weekly store checks, descriptions as memo, tag
// logger port, sheep ageing item and lamb sexes, usage texts and invoice
// analysis, quota limit, system item tidying, the milk bulk tank, customer
// type letters, the payroll diary group and the PAYE amounts.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0_3_to_2_6.h"
#include "app/conversion/steps/Steps_0_3_to_2_6_Support.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

using namespace steps5;
using jet::JetType;

namespace Update_DataSet {

// Alters tables and rows of the data set in small steps that take no arguments. The steps reach
// the data through shared helpers such as db(), Run and AddField, so these must already point to
// the data set being converted. New items take their number from Control.CFNextStockID or
// CFNextSLGNo, and the counter is moved on within the same step. Step 1.8.57 also stores the home
// customer number in the global object, where it outlives the step. The registrations at the end
// tie the version numbers to the functions.
void Step1p6p53() { AddField("ProduceStoreWeeklyChecks", TextField("PSWCDesc", 60)); }

void Step1p6p55()
{
    // Changes the column type by way of a second column: the old one steps aside under a new name,
    // the memo takes over the name DesDesc, and the text is copied. The drop must come last,
    // because until the copy has run the old column holds the only text.
    RenameField("Description", "DesDesc", "DesDescOld");
    NewField f{"DesDesc", JetType::Memo, 0, kEmpty};
    f.zeroLength = 1;
    f.position = 4;
    AddField("Description", f);
    Run("UPDATE Description SET DesDesc = DesDescOld");
    Run("ALTER TABLE Description DROP COLUMN DesDescOld");
    // The column was dropped through SQL, not through the TableDefs objects, so the collection is
    // refreshed to show the table as it now is.
    db().TableDefs().Refresh();
}

void Step1p6p60()
{
    AddField("Control", NumField("CFTagLoggerComPort", JetType::Long, "0"));
    // A Jet column default serves rows inserted later; the row already in Control gets its value
    // from this update.
    Run("UPDATE Control SET CFTagLoggerComPort = 0");
}

void Step1p7p51()
{
    // The field list becomes the value list of a copy: names left in it carry the source value
    // over, while the replaced ones supply a constant or the next stock number. The replacement is
    // plain text search, so it would also hit a longer field name containing one of these names.
    QString values = FieldList("Deadstock");
    values.replace("DSFixed", "'Y'");
    values.replace("DSDesc", "'Ageing'");
    values.replace("DSLTypeUse", "'S'");
    values.replace("DSIDNo", "(Control.CFNextStockID)");
    CopyDeadstockItems(values, "(strcomp(DSFixed, 'M', 0) = 0)");
    // Must follow the copy, which reads the same counter for DSIDNo. It moves on by one, which
    // fits a single copied item.
    Run("UPDATE Control SET CFNextStockID = (CFNextStockID + 1)");
    Run("UPDATE StockTypes SET STBNoFlag = False WHERE STType like 'S*'");
    // The inserts name no columns, so they depend on Sex having exactly five columns in this order
    // at this version.
    Run("INSERT INTO Sex VALUES ( 'S', 'L', 'Ewe Lamb', 'F', 'F')");
    Run("INSERT INTO Sex VALUES ( 'S', 'M', 'Ram Lamb', 'M', 'M')");
}

void Step1p7p52() { Run("UPDATE LDTypes SET LDSDesc = 'Bovine' WHERE LDSType = 'L' AND LDSCode = 'B'"); }

void Step1p7p54()
{
    AddField("Usage", TextField("UseTrans", 30));
    AddField("Usage", TextField("UseIDMark", 30));
    using namespace xavdefs;
    TableSpec t{"InvoiceAn", {{"IAInvID", Long, 0, true, false, "0"}}, {{"PrimaryKey", {"IAInvID"}, Primary | Unique | Required}}};
    // The amount columns are appended to the spec before CreateTable reads it. IAInvID is a
    // required unique key, so the table holds at most one row per value.
    static const char* const names[] = {"IACur1", "IACur2", "IACur3", "IACur4"};
    for (const char* n : names) t.fields.push_back({n, Currency, 0, true, false, "0"});
    t.fields.push_back({"IASng1", Single, 0, true, false, "0"});
    CreateTable(t);
}

void Step1p7p60()
{
    // The default and the update differ on purpose of effect: a Control row inserted later starts
    // with 1, while the existing one is set to 0.
    AddField("Control", NumField("CFSDQuotaLimit", JetType::Long, "1"));
    Run("UPDATE Control SET CFSDQuotaLimit = 0");
}

void Step1p7p62() { Run("DELETE FROM Deadstock WHERE DSFixed = 'X'"); }

// The pattern '[DW]' matches a single character, so 'D' and 'W' qualify but 'DW' does not.
void Step1p8p52() { Run("UPDATE Deadstock SET DSCost = -1 WHERE DSFixed like '[DW]'"); }

void Step1p8p54()
{
    // Covers types that begin with S or B. Step 1.8.65 later writes '3' to the same selection,
    // while the column default set here stays as it is.
    Run("UPDATE Livestock SET LSDepType = '' WHERE (LSIDType like '[SB]*')");
    SetDefault("Livestock", "LSDepType", kEmpty);
}

void Step1p8p57()
{
    jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Customers WHERE NARecType LIKE '*^*'", jet::dbOpenDynaset);
    rs->MoveFirst();
    // Kept in the global object because the StockTypes row below needs it.
    xavora::g->g_lngHomeNAID = rs->Fields("NAID").Value().ToLong();
    rs->Close();
    Run("INSERT INTO LDTypes VALUES ( 'L', 'M', 'Milk Bulk Tank', True, 1, 9, True, 'WZ', '', '', '')");
    Run(QString("INSERT INTO StockTypes VALUES ( 'M1', 0, %1, '', '', '', 'WZ', True, False, '', 'Bulk Tank 1', '', '')")
            .arg(xavora::g->g_lngHomeNAID));
    // Reads the number first and then advances the counter, so n belongs to the tank alone. With n
    // = 250 the counter becomes 251, and the tank gets number 250 and ear tag '#250', since arg
    // fills both %1 markers.
    const std::int32_t n = ControlValue("CFNextStockID").ToLong();
    SetControl("CFNextStockID", n + 1);
    Run(QString("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSName ) VALUES ( 'M1',%1, '#%1', 'Bulk Tank 1')").arg(n));
}

void Step1p8p65() { Run("UPDATE Livestock SET LSDepType = '3' WHERE (LSIDType like '[SB]*')"); }

void Step1p9p2()
{
    NewField f{"CFAFEvents", JetType::Memo, 0, kEmpty};
    f.zeroLength = 1;
    AddField("Control", f);
    Run("UPDATE Control SET CFAFEvents = ''");
}

void Step1p9p52()
{
    jet::RecordsetPtr rs =
        db().OpenRecordset("SELECT NARecType FROM Customers WHERE NARecType like '*P*'", jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        rs->Edit();
        // DAO accepts the new value only between Edit and Update, and moving on without Update
        // would lose it.
        rs->Fields("NARecType").SetValue(rs->Fields("NARecType").Value().ToString().replace("P", ""));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

void Step1p9p62() { xavora::DAO_ADO->DBDeleteTempTable("TEMP_PAYE_CALCULATED_AMOUNTS", &xavora::g_dbDataSet); }

void Step2p0p6()
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        "SELECT * FROM StockLocGroup WHERE SLGType = 'NR' AND UCase(SLGDesc) = 'PAYROLL'", jet::dbOpenSnapshot);
    // The result is taken before the recordset closes. A group number is drawn only when no
    // payroll group exists, so a data set that has one keeps its counter unchanged.
    const bool present = !rs->EOF_();
    rs->Close();
    if (!present) {
        const std::int32_t n = ControlValue("CFNextSLGNo").ToLong();
        SetControl("CFNextSLGNo", n + 1);
        Run(QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Payroll', 0, False,'')").arg(n));
    }
    AddField("PREmployeeDetails", TextField("PREPensionPolicyNo", 20));
    NewField quote = NumField("CFNextQuoteNo", JetType::Long, "1");
    AddField("Control", quote);
    AddField("Control", NumField("CFNextGoodsNo", JetType::Long, "1"));
    // These updates fill the rows that existed before the columns were added; both number series
    // start at 1.
    Run("UPDATE PREmployeeDetails SET PREPensionPolicyNo = ''");
    Run("UPDATE Control SET CFNextQuoteNo = 1");
    Run("UPDATE Control SET CFNextGoodsNo = 1");
}

void Step2p0p52() { xavora::DAO_ADO->DBDeleteTempTable("TEMP_PAYE_CALCULATED_AMOUNTS", &xavora::g_dbDataSet); }

void Step2p6p52()
{
    // Rounds through text with two decimals, so 12.3456 is written back as 12.35.
    Run("UPDATE PRUpdatedMonths SET PRUpdatedMonths.PRMTotalToPAYE = format(PRUpdatedMonths.PRMTotalToPAYE, '0.00')");
}

} // namespace Update_DataSet

// Both lambda arguments go unused here, because the steps work on the data set behind the helpers.
// Version text and function name must agree, as in "1.6.53" with Step1p6p53.
XAV_CONVERSION_STEP("1.6.53", [](jet::Database&, bool) { Update_DataSet::Step1p6p53(); })
XAV_CONVERSION_STEP("1.6.55", [](jet::Database&, bool) { Update_DataSet::Step1p6p55(); })
XAV_CONVERSION_STEP("1.6.60", [](jet::Database&, bool) { Update_DataSet::Step1p6p60(); })
XAV_CONVERSION_STEP("1.7.51", [](jet::Database&, bool) { Update_DataSet::Step1p7p51(); })
XAV_CONVERSION_STEP("1.7.52", [](jet::Database&, bool) { Update_DataSet::Step1p7p52(); })
XAV_CONVERSION_STEP("1.7.54", [](jet::Database&, bool) { Update_DataSet::Step1p7p54(); })
XAV_CONVERSION_STEP("1.7.60", [](jet::Database&, bool) { Update_DataSet::Step1p7p60(); })
XAV_CONVERSION_STEP("1.7.62", [](jet::Database&, bool) { Update_DataSet::Step1p7p62(); })
XAV_CONVERSION_STEP("1.8.52", [](jet::Database&, bool) { Update_DataSet::Step1p8p52(); })
XAV_CONVERSION_STEP("1.8.54", [](jet::Database&, bool) { Update_DataSet::Step1p8p54(); })
XAV_CONVERSION_STEP("1.8.57", [](jet::Database&, bool) { Update_DataSet::Step1p8p57(); })
XAV_CONVERSION_STEP("1.8.65", [](jet::Database&, bool) { Update_DataSet::Step1p8p65(); })
XAV_CONVERSION_STEP("1.9.2", [](jet::Database&, bool) { Update_DataSet::Step1p9p2(); })
XAV_CONVERSION_STEP("1.9.52", [](jet::Database&, bool) { Update_DataSet::Step1p9p52(); })
XAV_CONVERSION_STEP("1.9.62", [](jet::Database&, bool) { Update_DataSet::Step1p9p62(); })
XAV_CONVERSION_STEP("2.0.6", [](jet::Database&, bool) { Update_DataSet::Step2p0p6(); })
XAV_CONVERSION_STEP("2.0.52", [](jet::Database&, bool) { Update_DataSet::Step2p0p52(); })
XAV_CONVERSION_STEP("2.6.52", [](jet::Database&, bool) { Update_DataSet::Step2p6p52(); })
