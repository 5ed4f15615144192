// Steps 1.2.53 to 1.5.53: document parameter lists, whole-second times, the
// Implant item, group cost centres, keys of Payments and Schedule, printed
// invoices, previous year ends, cost-centre groups, semen item flags, the
// Run with Bull/Ram items, acre units and the trading nominal of items.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

namespace {

// Memo column that accepts an empty string. Without zeroLength Jet would refuse the '' that steps
// such as 1.2.54 write into it.
FieldSpec memo(const QString& name)
{
    FieldSpec f = Field(name, JetType::Memo, 0, EmptyText, kAfterCount);
    f.zeroLength = true;
    return f;
}


} // namespace

// 1.2.53: adds Control field; updates Control
void Step1p2p53(jet::Database& db)
{
    for (const char* f : {"CFInvoiceParams", "CFRemittanceParams", "CFStatementParams", "CFChequeParams", "CFBACSParams"})
        AddField(db, "Control", memo(f));
    // The folder comes from the running program's path, so it can hold an apostrophe. It is
    // escaped before it goes into the SQL text.
    const QString folder = ulvshared::AppPath() + "\\BACS";
    // The lists are positional: ten values for invoices, remittances and statements and thirteen
    // for cheques. CFBACSParams starts as '0,' and the folder, and step 1.2.55 completes it with a
    // file name.
    Exec(db, "UPDATE Control SET CFInvoiceParams = '0,0,0,0,0,0,0,0,0,0', CFRemittanceParams = '0,0,0,0,0,0,0,0,0,0', "
        "CFStatementParams = '0,0,0,0,0,0,0,0,0,0', CFChequeParams = '0,0,0,0,0,0,0,0,0,0,0,0,0', CFBACSParams = "
        "'0," + SqlEscape(folder) + "'");
}

// 1.2.54: adds Control.CFDocHeader; updates Control
void Step1p2p54(jet::Database& db)
{
    AddField(db, "Control", memo("CFDocHeader"));
    Exec(db, "UPDATE Control SET CFDocHeader = ''");
}

// 1.2.55: updates Control
void Step1p2p55(jet::Database& db)
{
    // Ends the folder with a backslash unless it has one. This must come before the file name is
    // appended, since the test looks at the last character of the whole text. '0,C:\App\BACS'
    // becomes '0,C:\App\BACS\' and then '0,C:\App\BACS\,ORVEXBAC.TXT'.
    Exec(db, "UPDATE Control SET CFBACSParams = iif((right(CFBACSParams, 1) = '\\'), CFBACSParams, CFBACSParams & '\\')");
    Exec(db, "UPDATE Control SET CFBACSParams = CFBACSParams & ',ORVEXBAC.TXT'");
}

// 1.2.57: updates Control
void Step1p2p57(jet::Database& db)
{
    // Cuts the last two characters, which are a comma and a one-digit value, so the ten zeros of
    // step 1.2.53 become nine.
    Exec(db, "UPDATE Control SET CFStatementParams = left(CFStatementParams, len(CFStatementParams) - 2)");
    // The added comma opens an eleventh, empty value at the end of the invoice list.
    Exec(db, "UPDATE Control SET CFInvoiceParams = (CFInvoiceParams & ',')");
}

// 1.2.62: updates Control
void Step1p2p62(jet::Database& db)
{
    // Replaces the zeros with working values but keeps the number of positions: ten and a trailing
    // comma for invoices, ten for remittances, nine for statements and thirteen for cheques.
    // CFBACSParams is not touched.
    Exec(db, "UPDATE Control SET CFInvoiceParams = '2,.5,3.7,2.2,.5,4.2,25,10,0.500,10.75,', CFRemittanceParams = "
        "'1,0.5,3.7,2.2,0.5,4.2,28,-1,0.500,0', CFStatementParams = '1,0.5,3.7,2.2,0.5,4.2,28,-1,0.500', CFChequeParams = "
        "'1,0.000,1,1.000,5.000,1.250,0.500,1.750,5.000,1.750,0.500,4.000,2.250'");
}

// 1.2.63: updates Usage, FEPA
void Step1p2p63(jet::Database& db)
{
    // Going through text drops anything finer than a second, so a stored 10:15:30.4 comes back as
    // 10:15:30. In this format 'nn' stands for minutes, because 'mm' is the month.
    Exec(db, "UPDATE Usage SET Usage.UseDate = cdate(format(Usage.UseDate, 'dd/mm/yyyy hh:nn:ss'))");
    Exec(db, "UPDATE FEPA SET FEPA.FETimeIn = cdate(format(FEPA.FETimeIn, 'dd/mm/yyyy hh:nn:ss')), FEPA.FETimeOut = "
        "cdate(format(FEPA.FETimeOut, 'dd/mm/yyyy hh:nn:ss'))");
}

// 1.3.52: adds Control.CFGest, Control.CFScheduleParams; adds rows to Deadstock; updates Control
void Step1p3p52(jet::Database& db)
{
    // The list of column names serves as a select list. Names replaced by a literal get a new
    // value, and the others copy the source item: 'DSIDNo,DSFixed,DSGroup' turns into
    // "(Control.CFNextStockID),'U',DSGroup". The replacement is case-sensitive and works on any
    // matching part of the text, so names must be spelled as the table has them.
    QString values = FieldNames(db, "Deadstock").join(",");
    values.replace("DSFixed", "'U'");
    values.replace("DSCost", "-1");
    values.replace("DSBNoFlag", "-1");
    values.replace("DSDesc", "'Implant'");
    values.replace("DSIDNo", "(Control.CFNextStockID)");
    // The 'B' item is the template for the new one. The copy reads CFNextStockID from Control, so
    // the counter may only be advanced afterwards, as the last statement of this step does.
    CopyDeadstockItems(db, values, "(Deadstock.DSFixed = 'B')");
    AddField(db, "Control", memo("CFGest"));
    AddField(db, "Control", memo("CFScheduleParams"));
    Exec(db, "UPDATE Control SET CFGest = '283', CFScheduleParams = '1,1,1,1,1', CFNextStockID = (CFNextStockID + 1)");
}

// 1.3.53: adds fields to StockLocGroup, Control, Payments, Schedule; updates StockLocGroup, Control
void Step1p3p53(jet::Database& db)
{
    AddField(db, "StockLocGroup", Field("SLGCC", JetType::Text, 4, EmptyText, kAfterCount));
    // Groups of a two-character type starting with B or S take the cost centre of their own stock
    // type. For type 'ZS' numbered 100 or more it comes from the second join: mid('ZSF1', 3, 2) is
    // 'F1', so StockTypesB is the F1 row. Other groups get an empty string.
    Exec(db, "UPDATE (StockLocGroup LEFT JOIN StockTypes ON (StockLocGroup.SLGType = StockTypes.STType)) LEFT JOIN StockTypes "
        "AS StockTypesB ON (StockTypesB.STType = mid(StockLocGroup.SLGType & 'F1', 3, 2)) SET StockLocGroup.SLGCC = "
        "iif((StockLocGroup.SLGType like '[BS]?'), StockTypes.STCC, iif(((StockLocGroup.SLGType = 'ZS') AND "
        "(StockLocGroup.SLGNo >= 100)), StockTypesB.STCC, ''))");
    AddAutoNumberKey(db, "Payments", "PayID");
    AddAutoNumberKey(db, "Schedule", "SchID");
    AddField(db, "Control", Field("CFNextPLGroupNo", JetType::Long, 0, "0", kAfterCount));
    // Both sides of the join are 0, so the Control row is paired with every PLGroups row. NOT
    // EXISTS then keeps only the group with no higher number, and the counter becomes that number
    // plus one: 72 as the highest gives 73.
    Exec(db, "UPDATE Control LEFT JOIN PLGroups ON ((Control.CFNextInv * 0) = (PLGroups.PLGroupNo * 0)) SET "
        "Control.CFNextPLGroupNo = (PLGroups.PLGroupNo + 1) WHERE NOT EXISTS (SELECT PLGroupsX.PLGroupNo FROM PLGroups As "
        "PLGroupsX WHERE (PLGroupsX.PLGroupNo > PLGroups.PLGroupNo))");
}

// 1.3.55: creates PrintedInvoice, PrintedInvoiceLines and relates them
void Step1p3p55(jet::Database& db)
{
    using namespace xavdefs;
    // Two shorthands for the layouts below: n makes a non-text column with a given default, and t
    // makes a text or memo column that defaults to, and accepts, an empty string.
    auto n = [](const char* name, jet::JetType t, const char* def) { return FieldSpec{name, t, 0, true, false, def}; };
    auto t = [](const char* name, jet::JetType type, int size) { return FieldSpec{name, type, size, true, true, EmptyText}; };
    FieldSpec piid = Counter("PIID", false, nullptr);
    // PIID is the primary key and the parent side of the relation made below. The other three
    // indexes are not unique, so a customer number, reference or date can occur on several printed
    // invoices.
    const TableSpec printed{"PrintedInvoice", {
        piid, n("PINAID", Long, "0"), t("PIRef", Text, 10), n("PIDate", DateTime, "#1/1/1961#"),
        n("PICreditCharge", Currency, "0"), t("PICreditChargePercent", Text, 1), n("PIDiscount", Currency, "0"),
        t("PIDiscountPercent", Text, 1), n("PIStyle", Long, "0"), t("PITerms", Memo, 0), t("PIAddComment", Memo, 0),
        t("PIType", Text, 1),
    }, {{"PINAID", {"PINAID"}, Required}, {"PIRef", {"PIRef"}, Required}, {"PIDate", {"PIDate"}, Required},
        {"PrimaryKey", {"PIID"}, Primary | Unique | Required}}};
    // The index on PILPIID is not unique, so one printed invoice can have many lines. PILPIID
    // holds the PIID of the invoice the line belongs to.
    const TableSpec lines{"PrintedInvoiceLines", {
        n("PILPIID", Long, "0"), t("PILNom", Text, 4), t("PILCost", Text, 4), t("PILSorP", Text, 1),
        n("PILAQty", Single, "0"), n("PILUnitVal", Currency, "0"), t("PILDesc", Memo, 0), t("PILVATRate", Text, 2),
        n("PILAmount", Currency, "0"), n("PILLineNo", Long, "0"),
    }, {{"PILPIID", {"PILPIID"}, Required}}};
    CreateTable(db, printed);
    CreateTable(db, lines);

    // Both tables have to exist before they can be related. The relation field carries the parent
    // column's name, PIID, and ForeignName gives its counterpart in the lines table.
    jet::RelationPtr rel = db.CreateRelation("PILines", "PrintedInvoice", "PrintedInvoiceLines", 4096);
    jet::FieldPtr f = rel->CreateField("PIID");
    f->SetForeignName("PILPIID");
    rel->Fields().Append(f);
    // The field is appended to the relation first, because DAO takes the definition as it stands
    // when the relation joins the collection.
    db.Relations().Append(rel);
    db.Relations().Refresh();
}

// 1.3.56: updates Deadstock
void Step1p3p56(jet::Database& db) { Exec(db, "UPDATE Deadstock SET DSQtyFlag = True WHERE (DSFixed = 'U')"); }

// 1.3.58: adds Control.CFPreviousYEDates; updates Control
void Step1p3p58(jet::Database& db)
{
    AddField(db, "Control", memo("CFPreviousYEDates"));
    // The column is a memo, so this is stored as text in day-month-year order and not as a date
    // value.
    Exec(db, "UPDATE Control SET CFPreviousYEDates = '31/12/1899'");
}

// 1.3.59: adds rows to CostCentreGroup
void Step1p3p59(jet::Database& db)
{
    // '@Empty' is the same text that marks unused nominal slots in step 1.1.452.
    Exec(db, "INSERT INTO CostCentreGroup VALUES (1, '@Empty')");
    Exec(db, "INSERT INTO CostCentreGroup VALUES (2, '@Empty')");
}

// 1.3.64: updates PLGroups, NominalCodes
void Step1p3p64(jet::Database& db)
{
    // Adds 'S' to groups that have 'A' but not 'S', as long as there is room within four letters:
    // 'AB' becomes 'ABS', while 'ABCD' stays as it is.
    Exec(db, "UPDATE PLGroups SET PLNomTypes = PLNomTypes & 'S' WHERE (PLNomTypes like '*A*') AND (not(PLNomTypes like '*S*')) "
        "AND (len(PLNomTypes) < 4)");
    // This covers the revenue nominal that step 1.1.452 inserted with stock type 'ZR'.
    Exec(db, "UPDATE NominalCodes SET NomPLGroup = 72 WHERE (NomStkType = 'ZR') AND (NomType = 'S')");
}

// Resets the flags of 'ZI' items from their latest 'M' usage, then clears the nominals of usages
// that carry no value. The order matters because the second update reads the DSStkFlag that the
// first has set. Steps 1.4.60 and 1.5.53 both run it, and a repeat on unchanged data gives the
// same result.
void UpdateSemenItemFlags(jet::Database& db)
{
    // DSAddInfo1 links an item to the UseLSID of usages. The inner query keeps only an 'M' usage
    // with no later one for the same animal. With one of subtype X in March and one of subtype Y
    // in June, June decides and both flags become True. An item with no usage at all also gets
    // True. An item whose usages include no 'M' is left out and keeps its flags.
    Exec(db, "UPDATE Deadstock LEFT JOIN Usage ON (Deadstock.DSAddInfo1 = Usage.UseLSID) SET Deadstock.DSQtyFlag = "
        "(iif(((isnull(Usage.UseID)) OR (Usage.UseSubType like '[YZ]')), True, False)), Deadstock.DSStkFlag = "
        "(iif(((isnull(Usage.UseID)) OR (Usage.UseSubType like '[YZ]')), True, False)), Deadstock.DSAddInfo1 = "
        "Deadstock.DSAddInfo1 WHERE (Deadstock.DSIDType = 'ZI') AND ((isnull(Usage.UseID)) OR ((Usage.UseType = 'M') AND "
        "(NOT EXISTS (SELECT UsageX.UseID FROM Usage AS UsageX WHERE (UsageX.UseLSID = Usage.UseLSID) AND "
        "(UsageX.UseType = 'M') AND (UsageX.UseDate > Usage.UseDate)))))");
    // Below 0.005 either way a value shows as 0.00 at two decimals. If UseValue is Null the
    // condition is not true, and the iif keeps the old nominal.
    const QString worthless = "((abs(Usage.UseValue) < 0.005) AND not(Deadstock.DSStkFlag))";
    QStringList sets;
    // Yields one assignment for each column, such as Usage.UseCCNo = (iif(condition, '',
    // Usage.UseCCNo)), so a row that fails the condition is written back unchanged.
    for (const char* f : {"UseTradNom", "UseNegTrad", "UseAssetNom", "UseNegAsset", "UseCCNo", "UseNegCC"})
        sets << QString("Usage.%1 = (iif(%2, '', Usage.%1))").arg(f, worthless);
    Exec(db, "UPDATE Usage LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) SET " + sets.join(", ") +
        " WHERE (Usage.UseDSIDType = 'ZI') AND (Deadstock.DSIDType = 'ZI')");
}

// 1.4.60: updates Deadstock, Usage
void Step1p4p60(jet::Database& db) { UpdateSemenItemFlags(db); }

// 1.4.61: adds rows to Deadstock; updates Control
void Step1p4p61(jet::Database& db)
{
    // Makes two copies of the same template, the bull item for 'B' and the ram item for 'S'. The
    // first copy gets DSFixed 'R', so the filter on 'H' does not pick it up in the second pass.
    for (int r = 1; r <= 2; ++r) {
        QString values = FieldNames(db, "Deadstock").join(",");
        values.replace("DSFixed", "'R'");
        values.replace("DSDesc", r == 1 ? "'Run with Bull'" : "'Run with Ram'");
        values.replace("DSLTypeUse", r == 1 ? "'B'" : "'S'");
        // The counter is not moved between the passes, so the second copy adds 1 itself. The
        // update after the loop then advances it by 2.
        values.replace("DSIDNo", r == 1 ? "(Control.CFNextStockID)" : "(Control.CFNextStockID + 1)");
        CopyDeadstockItems(db, values, "(Deadstock.DSFixed = 'H') AND (Deadstock.DSLTypeUse = 'B')");
    }
    Exec(db, "UPDATE Control SET CFNextStockID = CFNextStockID + 2");
}

// 1.5.52: updates Usage, Deadstock, UoM
void Step1p5p52(jet::Database& db)
{
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT * FROM UoM WHERE (ucase(UoMCode) = 'ACRE') OR (ucase(UoMCode) = 'ACRES')", jet::dbOpenSnapshot);
    QStringList numbers;
    while (!rs->EOF_()) {
        numbers << rs->Fields("UoMNo").Value().ToString();
        rs->MoveNext();
    }
    rs->Close();
    // With no acre unit there is nothing to convert, and an empty list would make the IN ()
    // clauses below invalid SQL.
    if (numbers.isEmpty()) return;
    const QString list = numbers.join(",");
    // Seven significant digits suit a single-precision value. QString::number writes a decimal
    // point whatever the locale, as SQL needs.
    const QString factor = QString::number(static_cast<double>(xavora::g->g_sngAcresFactor), 'g', 7);
    // Quantities are divided by the factor unless they equal the size at two decimals. If the
    // factor were 2.5, a quantity of 10 would become 4, but with a size of 10.00 it would stay 10.
    // This must run before the next update, which replaces the unit numbers that the filter relies
    // on.
    Exec(db, "UPDATE Usage LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) SET Usage.UseQtyPerDay = "
        "iif((format(Usage.UseQtyPerDay, '0.00') = format(Usage.UseLSSize, '0.00')), Usage.UseQtyPerDay, "
        "Usage.UseQtyPerDay / " + factor + ") WHERE (Usage.UseType = 'U') AND (Deadstock.DSUseUoM IN (" + list + "))");
    // Items move to unit 1 for use and purchase, with a conversion of 1 between the two.
    Exec(db, "UPDATE Deadstock SET Deadstock.DSUseUoM = 1, Deadstock.DSPurchUoM = 1, Deadstock.DSUoMConv = 1 WHERE "
        "(Deadstock.DSUseUoM IN (" + list + "))");
    // The unit rows are kept under a placeholder code ending in the last digit of their number:
    // unit 12 becomes '@Empt2'.
    Exec(db, "UPDATE UoM SET UoM.UoMCode = '@Empt' & right(cstr(UoM.UoMNo), 1) WHERE (UoM.UoMNo IN (" + list + "))");
}

// 1.5.53: renames DeadStock.DSRevNom; updates DeadStock, Usage
void Step1p5p53(jet::Database& db)
{
    UpdateSemenItemFlags(db);
    // Only items with an empty nominal take the trading nominal of their stock type; one that is
    // already set stays. The update uses the old column name and so comes before the rename.
    Exec(db, "UPDATE DeadStock LEFT JOIN StockTypes ON (DeadStock.DSIDType = StockTypes.STType) SET DeadStock.DSRevNom = "
        "iif(DeadStock.DSRevNom = '', StockTypes.STTradNom, DeadStock.DSRevNom)");
    RenameField(db, "DeadStock", "DSRevNom", "DSTradNom");
}

} // namespace Update_DataSet

// Version texts are paired with their functions one by one. A new step needs its own entry here as
// well as its function.
XAV_CONVERSION_STEP("1.2.53", [](jet::Database& db, bool) { Update_DataSet::Step1p2p53(db); })
XAV_CONVERSION_STEP("1.2.54", [](jet::Database& db, bool) { Update_DataSet::Step1p2p54(db); })
XAV_CONVERSION_STEP("1.2.55", [](jet::Database& db, bool) { Update_DataSet::Step1p2p55(db); })
XAV_CONVERSION_STEP("1.2.57", [](jet::Database& db, bool) { Update_DataSet::Step1p2p57(db); })
XAV_CONVERSION_STEP("1.2.62", [](jet::Database& db, bool) { Update_DataSet::Step1p2p62(db); })
XAV_CONVERSION_STEP("1.2.63", [](jet::Database& db, bool) { Update_DataSet::Step1p2p63(db); })
XAV_CONVERSION_STEP("1.3.52", [](jet::Database& db, bool) { Update_DataSet::Step1p3p52(db); })
XAV_CONVERSION_STEP("1.3.53", [](jet::Database& db, bool) { Update_DataSet::Step1p3p53(db); })
XAV_CONVERSION_STEP("1.3.55", [](jet::Database& db, bool) { Update_DataSet::Step1p3p55(db); })
XAV_CONVERSION_STEP("1.3.56", [](jet::Database& db, bool) { Update_DataSet::Step1p3p56(db); })
XAV_CONVERSION_STEP("1.3.58", [](jet::Database& db, bool) { Update_DataSet::Step1p3p58(db); })
XAV_CONVERSION_STEP("1.3.59", [](jet::Database& db, bool) { Update_DataSet::Step1p3p59(db); })
XAV_CONVERSION_STEP("1.3.64", [](jet::Database& db, bool) { Update_DataSet::Step1p3p64(db); })
XAV_CONVERSION_STEP("1.4.60", [](jet::Database& db, bool) { Update_DataSet::Step1p4p60(db); })
XAV_CONVERSION_STEP("1.4.61", [](jet::Database& db, bool) { Update_DataSet::Step1p4p61(db); })
XAV_CONVERSION_STEP("1.5.52", [](jet::Database& db, bool) { Update_DataSet::Step1p5p52(db); })
XAV_CONVERSION_STEP("1.5.53", [](jet::Database& db, bool) { Update_DataSet::Step1p5p53(db); })
