// Steps 1.6.53 to 2.6.52: weekly store checks, descriptions as memo, tag
// logger port, sheep ageing item and lamb sexes, usage texts and invoice
// analysis, quota limit, system item tidying, the milk bulk tank, customer
// type letters, the payroll diary group and the PAYE amounts.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

// 1.6.53: adds ProduceStoreWeeklyChecks.PSWCDesc
void Step1p6p53(jet::Database& db)
{
    AddField(db, "ProduceStoreWeeklyChecks", Field("PSWCDesc", JetType::Text, 60, EmptyText, kAfterCount));
}

// 1.6.55: re-creates Description.DesDesc as a memo field
void Step1p6p55(jet::Database& db)
{
    // The column type is changed by way of a second column. The old one is moved aside so that the
    // memo column can take the name DesDesc, the texts are copied over, and only then is the old
    // column dropped.
    RenameField(db, "Description", "DesDesc", "DesDescOld");
    FieldSpec f = Field("DesDesc", JetType::Memo, 0, EmptyText, kAfterCount);
    f.zeroLength = true;
    // Sets the position of the new column in the table, which matters to statements that insert
    // values without naming columns.
    f.ordinal = 4;
    AddField(db, "Description", f);
    Exec(db, "UPDATE Description SET DesDesc = DesDescOld");
    Exec(db, "ALTER TABLE Description DROP COLUMN DesDescOld");
    // The column was dropped through SQL, so the DAO collection is refreshed to stop it showing
    // the old set of fields.
    db.TableDefs().Refresh();
}

// 1.6.60: adds Control.CFTagLoggerComPort; updates Control
void Step1p6p60(jet::Database& db)
{
    AddField(db, "Control", Field("CFTagLoggerComPort", JetType::Long, 0, "0", kAfterCount));
    Exec(db, "UPDATE Control SET CFTagLoggerComPort = 0");
}

// 1.7.51: adds rows to Sex, Deadstock; updates Control, StockTypes
void Step1p7p51(jet::Database& db)
{
    // Same technique as in step 1.3.52: replaced names become literals in the select list, and the
    // remaining columns are copied from the template item.
    QString values = FieldNames(db, "Deadstock").join(",");
    values.replace("DSFixed", "'Y'");
    values.replace("DSDesc", "'Ageing'");
    values.replace("DSLTypeUse", "'S'");
    values.replace("DSIDNo", "(Control.CFNextStockID)");
    // Jet's = ignores case in text. strcomp with mode 0 compares exactly, so only an upper-case
    // 'M' item serves as the template and one with 'm' does not.
    CopyDeadstockItems(db, values, "(strcomp(DSFixed, 'M', 0) = 0)");
    // Runs after the copy, which reads the old counter value as the number of the new item.
    Exec(db, "UPDATE Control SET CFNextStockID = (CFNextStockID + 1)");
    // Applies to every stock type whose code starts with S.
    Exec(db, "UPDATE StockTypes SET STBNoFlag = False WHERE STType like 'S*'");
    Exec(db, "INSERT INTO Sex VALUES ( 'S', 'L', 'Ewe Lamb', 'F', 'F')");
    Exec(db, "INSERT INTO Sex VALUES ( 'S', 'M', 'Ram Lamb', 'M', 'M')");
}

// 1.7.52: updates LDTypes
void Step1p7p52(jet::Database& db) { Exec(db, "UPDATE LDTypes SET LDSDesc = 'Bovine' WHERE LDSType = 'L' AND LDSCode = 'B'"); }

// 1.7.54: adds Usage.UseTrans, Usage.UseIDMark
void Step1p7p54(jet::Database& db)
{
    AddField(db, "Usage", Field("UseTrans", JetType::Text, 30, EmptyText, kAfterCount));
    AddField(db, "Usage", Field("UseIDMark", JetType::Text, 30, EmptyText, kAfterCount));
    using namespace xavdefs;
    // The layout is not const, because the four currency columns and the single column are
    // appended to it before the table is created. IAInvID is the primary key, so there is at most
    // one row for each of its values.
    TableSpec t{"InvoiceAn",
                {{"IAInvID", Long, 0, true, false, "0"}},
                {{"PrimaryKey", {"IAInvID"}, Primary | Unique | Required}}};
    static const char* const names[] = {"IACur1", "IACur2", "IACur3", "IACur4"};
    for (const char* n : names) t.fields.push_back({n, Currency, 0, true, false, "0"});
    t.fields.push_back({"IASng1", Single, 0, true, false, "0"});
    CreateTable(db, t);
}

// 1.7.60: adds Control.CFSDQuotaLimit; updates Control
void Step1p7p60(jet::Database& db)
{
    AddField(db, "Control", Field("CFSDQuotaLimit", JetType::Long, 0, "1", kAfterCount));
    // The column default is 1, but the Control row already present is set to 0.
    Exec(db, "UPDATE Control SET CFSDQuotaLimit = 0");
}

// 1.7.62: deletes rows of Deadstock
void Step1p7p62(jet::Database& db) { Exec(db, "DELETE FROM Deadstock WHERE DSFixed = 'X'"); }

// 1.8.52: updates Deadstock
void Step1p8p52(jet::Database& db) { Exec(db, "UPDATE Deadstock SET DSCost = -1 WHERE DSFixed like '[DW]'"); }

// 1.8.54: sets the default of Livestock.LSDepType; updates Livestock
void Step1p8p54(jet::Database& db)
{
    // The update clears existing rows of types starting with S or B, and the new default covers
    // rows added later. Step 1.8.65 then gives the same group of rows the value '3'.
    Exec(db, "UPDATE Livestock SET LSDepType = '' WHERE (LSIDType like '[SB]*')");
    SetDefault(db, "Livestock", "LSDepType", EmptyText);
}

// 1.8.57: adds rows to LDTypes, StockTypes, Livestock
void Step1p8p57(jet::Database& db)
{
    // Finds the customer whose record type contains '^', which is an ordinary character in a Jet
    // pattern. MoveFirst raises an error on an empty recordset, so the step depends on such a
    // customer being there.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Customers WHERE NARecType LIKE '*^*'", jet::dbOpenDynaset);
    rs->MoveFirst();
    // The number is stored in a global, so it remains set after this step has ended. Here it goes
    // into the StockTypes row below.
    xavora::g->g_lngHomeNAID = rs->Fields("NAID").Value().ToLong();
    rs->Close();
    Exec(db, "INSERT INTO LDTypes VALUES ( 'L', 'M', 'Milk Bulk Tank', True, 1, 9, True, 'WZ', '', '', '')");
    Exec(db, QString("INSERT INTO StockTypes VALUES ( 'M1', 0, %1, '', '', '', 'WZ', True, False, '', 'Bulk Tank 1', '', '')")
            .arg(xavora::g->g_lngHomeNAID));
    // The number is kept in n and the counter is advanced before the row is inserted. With 612 as
    // the next number, the tank gets LSIDNo 612 and ear tag '#612', and the counter stands at 613.
    const std::int32_t n = ControlValue(db, "CFNextStockID").ToLong();
    SetControlValue(db, "CFNextStockID", n + 1);
    // Only four columns are named, so the others take their defaults. Type 'M1' refers to the
    // StockTypes row inserted just above.
    Exec(db,
         QString("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSName ) VALUES ( 'M1',%1, '#%1', 'Bulk Tank 1')")
             .arg(n));
}

// 1.8.65: updates Livestock
void Step1p8p65(jet::Database& db) { Exec(db, "UPDATE Livestock SET LSDepType = '3' WHERE (LSIDType like '[SB]*')"); }

// 1.9.2: adds Control field; updates Control
void Step1p9p2(jet::Database& db)
{
    FieldSpec f = Field("CFAFEvents", JetType::Memo, 0, EmptyText, kAfterCount);
    // Needed for the empty string written below, which Jet would otherwise refuse.
    f.zeroLength = true;
    AddField(db, "Control", f);
    Exec(db, "UPDATE Control SET CFAFEvents = ''");
}

// 1.9.52: updates Customers
void Step1p9p52(jet::Database& db)
{
    // A dynaset fixes its set of rows when it opens, so a record that stops matching after its
    // update does not disturb the loop. With no match the loop body is skipped.
    jet::RecordsetPtr rs =
        db.OpenRecordset("SELECT NARecType FROM Customers WHERE NARecType like '*P*'", jet::dbOpenDynaset);
    while (!rs->EOF_()) {
        rs->Edit();
        // Removes each capital P from the letters, so 'CPS' becomes 'CS'. The replacement is
        // case-sensitive while the Jet pattern is not: a record with only a small p is visited but
        // keeps its text.
        rs->Fields("NARecType").SetValue(rs->Fields("NARecType").Value().ToString().replace("P", ""));
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

// 1.9.62: drops TEMP_PAYE_CALCULATED_AMOUNTS
void Step1p9p62(jet::Database& db)
{
    // The helper takes the address of a database pointer, while the step has only a reference.
    // shared_from_this supplies an owning pointer and needs db to be held by a shared pointer
    // already.
    jet::DatabasePtr dataSet = db.shared_from_this();
    xavora::DAO_ADO->DBDeleteTempTable("TEMP_PAYE_CALCULATED_AMOUNTS", &dataSet);
}

// 2.0.6: adds fields to PREmployeeDetails, Control; rewrites rows of 3 tables
void Step2p0p6(jet::Database& db)
{
    // Looks for a payroll group in any mix of case. If there is one, neither a second row is added
    // nor the group counter moved.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT * FROM StockLocGroup WHERE SLGType = 'NR' AND UCase(SLGDesc) = 'PAYROLL'", jet::dbOpenSnapshot);
    const bool present = !rs->EOF_();
    rs->Close();
    if (!present) {
        const std::int32_t n = ControlValue(db, "CFNextSLGNo").ToLong();
        SetControlValue(db, "CFNextSLGNo", n + 1);
        // StockLocGroup takes six values here, against five in step 1.1.452, because step 1.3.53
        // added SLGCC. The insert names no columns, so the last '' is the empty cost centre.
        Exec(db, QString("INSERT INTO StockLocGroup VALUES ('NR', %1, 'Payroll', 0, False,'')").arg(n));
    }
    AddField(db, "PREmployeeDetails", Field("PREPensionPolicyNo", JetType::Text, 20, EmptyText, kAfterCount));
    FieldSpec quote = Field("CFNextQuoteNo", JetType::Long, 0, "1", kAfterCount);
    AddField(db, "Control", quote);
    AddField(db, "Control", Field("CFNextGoodsNo", JetType::Long, 0, "1", kAfterCount));
    Exec(db, "UPDATE PREmployeeDetails SET PREPensionPolicyNo = ''");
    // The defaults of 1 apply to new rows, so both counters are also set on the existing Control
    // row.
    Exec(db, "UPDATE Control SET CFNextQuoteNo = 1");
    Exec(db, "UPDATE Control SET CFNextGoodsNo = 1");
}

// 2.0.52: drops TEMP_PAYE_CALCULATED_AMOUNTS
void Step2p0p52(jet::Database& db)
{
    jet::DatabasePtr dataSet = db.shared_from_this();
    // Repeats the removal done in step 1.9.62, for data sets in which the table has been created
    // again since.
    xavora::DAO_ADO->DBDeleteTempTable("TEMP_PAYE_CALCULATED_AMOUNTS", &dataSet);
}

// 2.6.52: updates PRUpdatedMonths
void Step2p6p52(jet::Database& db)
{
    // Rounds the stored amount to two decimals by way of text, so 123.456 becomes 123.46.
    Exec(db, "UPDATE PRUpdatedMonths SET PRUpdatedMonths.PRMTotalToPAYE = format(PRUpdatedMonths.PRMTotalToPAYE, '0.00')");
}

} // namespace Update_DataSet

// Pairs each version text with its function. The lambda passes on only the database and ignores
// the flag.
XAV_CONVERSION_STEP("1.6.53", [](jet::Database& db, bool) { Update_DataSet::Step1p6p53(db); })
XAV_CONVERSION_STEP("1.6.55", [](jet::Database& db, bool) { Update_DataSet::Step1p6p55(db); })
XAV_CONVERSION_STEP("1.6.60", [](jet::Database& db, bool) { Update_DataSet::Step1p6p60(db); })
XAV_CONVERSION_STEP("1.7.51", [](jet::Database& db, bool) { Update_DataSet::Step1p7p51(db); })
XAV_CONVERSION_STEP("1.7.52", [](jet::Database& db, bool) { Update_DataSet::Step1p7p52(db); })
XAV_CONVERSION_STEP("1.7.54", [](jet::Database& db, bool) { Update_DataSet::Step1p7p54(db); })
XAV_CONVERSION_STEP("1.7.60", [](jet::Database& db, bool) { Update_DataSet::Step1p7p60(db); })
XAV_CONVERSION_STEP("1.7.62", [](jet::Database& db, bool) { Update_DataSet::Step1p7p62(db); })
XAV_CONVERSION_STEP("1.8.52", [](jet::Database& db, bool) { Update_DataSet::Step1p8p52(db); })
XAV_CONVERSION_STEP("1.8.54", [](jet::Database& db, bool) { Update_DataSet::Step1p8p54(db); })
XAV_CONVERSION_STEP("1.8.57", [](jet::Database& db, bool) { Update_DataSet::Step1p8p57(db); })
XAV_CONVERSION_STEP("1.8.65", [](jet::Database& db, bool) { Update_DataSet::Step1p8p65(db); })
XAV_CONVERSION_STEP("1.9.2", [](jet::Database& db, bool) { Update_DataSet::Step1p9p2(db); })
XAV_CONVERSION_STEP("1.9.52", [](jet::Database& db, bool) { Update_DataSet::Step1p9p52(db); })
XAV_CONVERSION_STEP("1.9.62", [](jet::Database& db, bool) { Update_DataSet::Step1p9p62(db); })
XAV_CONVERSION_STEP("2.0.6", [](jet::Database& db, bool) { Update_DataSet::Step2p0p6(db); })
XAV_CONVERSION_STEP("2.0.52", [](jet::Database& db, bool) { Update_DataSet::Step2p0p52(db); })
XAV_CONVERSION_STEP("2.6.52", [](jet::Database& db, bool) { Update_DataSet::Step2p6p52(db); })
