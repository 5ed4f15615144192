// Invoice, Livestock, Usage, Control and Customers of data version 0.3.2 and
// Planner of 0.3.16.  Every field is required and every text allows empty
// text unless its entry says otherwise; positions follow the list order.
#include "app/conversion/coretables/CoreTables_0_3_2.h"

#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

#include <cstring>

using namespace xavdefs;

namespace {

// Takes the table by value, writes the positions into that copy and hands it back. They count from
// 1 in list order: InvID gets 1 and InvSorDestID, the last of its list, 21. A field put in the
// middle therefore moves every later one up by one.
TableSpec numbered(TableSpec t)
{
    int n = 0;
    for (FieldSpec& f : t.fields) f.ordinal = ++n;
    return t;
}

// The two flags are "required" and "allows empty text". The default is the text of a Jet
// expression, so a text default carries its own quotes: "\"Z\"" stores the single letter Z.
FieldSpec txt(const char* name, int size, const char* def) { return {name, Text, size, true, true, def}; }
FieldSpec txtNoEmpty(const char* name, int size, const char* def) { return {name, Text, size, true, false, def}; }
// Size 0 leaves the length to the type, and the empty-text flag has no meaning for a field that
// isn't text.
FieldSpec num(const char* name, jet::JetType type, const char* def) { return {name, type, 0, true, false, def}; }

// Required date fields can't stay Null, so they start at this date. The driver's stampLastRun
// compares CFXavCreatedDate with the same day and puts the current time in its place.
const char* const kDate1961 = "#1/1/1961#";

// The specs are built once at program start, before main, and are only read afterwards. In an
// index entry the name comes first, then its columns, then any flags; only PrimaryKey is unique
// here, so many invoices can share one InvNAID or InvRef.
const TableSpec kInvoice = numbered({"Invoice", {
    num("InvID", Long, "0"), num("InvNAID", Long, "0"), num("InvDate", DateTime, kDate1961),
    txt("InvRef", 10, EmptyText), txt("InvNom", 4, EmptyText), txt("InvCC", 4, EmptyText),
    txt("InvType", 1, "\"Z\""), txt("InvDesc", 30, EmptyText), num("InvNet", Currency, "0"),
    num("InvVAT", Currency, "0"), txt("InvVATRate", 2, "\"Z\""), num("InvStkID", Long, "0"),
    num("InvLoc", Long, "0"), txt("InvBatchNo", 15, EmptyText), num("InvOFDate", DateTime, kDate1961),
    num("InvDuzDate", DateTime, kDate1961), num("InvVatClaim", Long, "0"), num("InvQty", Single, "0"),
    num("InvDueDate", DateTime, kDate1961), txt("InvPaidInd", 1, "\"N\""), num("InvSorDestID", Long, "0"),
}, {
    {"CustomerSupplier", {"InvNAID"}}, {"InvCC", {"InvCC"}}, {"InvDate", {"InvDate"}}, {"InvNom", {"InvNom"}},
    {"InvoiceRef", {"InvRef"}}, {"InvType", {"InvType"}}, {"PrimaryKey", {"InvID"}, Primary | Unique | Required},
}});

// LSEarTag and LSIDNo have unique indexes, and their defaults count as values like any other. One
// row may keep the default 0 in LSIDNo; a second one is refused as a duplicate, so code that adds
// rows must set both fields itself.
const TableSpec kLivestock = numbered({"Livestock", {
    txt("LSIDType", 2, "\"ZZ\""), num("LSIDNo", Long, "0"), txt("LSEarTag", 14, EmptyText),
    txt("LSMgtCode", 6, EmptyText), txt("LSName", 40, EmptyText), txt("LSPedNo", 20, EmptyText),
    txt("LSEID", 20, EmptyText), txt("LSDeleteInd", 1, EmptyText), num("LSDamID", Long, "0"),
    num("LSGenDamID", Long, "0"), num("LSSireID", Long, "0"), num("LSGroup", Long, "0"),
    num("LSDOB", DateTime, kDate1961), txt("LSSex", 1, "\"Z\""), txt("LSBreed", 5, "\"ZZZZZ\""),
    num("LSSize", Single, "0"), num("LSDepRate", Single, "0"), txt("LSDepType", 2, "\"SL\""),
    num("LSAddInfo1", Long, "0"), num("LSAddInfo2", Long, "0"), num("LSAddInfo3", Long, "0"),
    txt("LSComment", 35, EmptyText),
}, {
    {"EID", {"LSEID"}}, {"LivestockLSDamID", {"LSDamID"}}, {"LivestockLSSireID", {"LSSireID"}},
    {"LSBreed", {"LSBreed"}}, {"LSEarTag", {"LSEarTag"}, Unique}, {"LSGroup", {"LSGroup"}},
    {"LSIDType", {"LSIDType"}}, {"ManCode", {"LSMgtCode"}}, {"Ulvor#", {"LSIDNo"}, Unique},
}});

// No index here is unique and there is no primary key, so the engine accepts two identical rows.
// Code that must change one particular row has no key to find it by.
const TableSpec kUsage = numbered({"Usage", {
    txt("UseDSIDType", 2, EmptyText), num("UseDSID", Long, "0"), txt("UseLSIDType", 2, EmptyText),
    num("UseLSID", Long, "0"), txt("UseType", 1, EmptyText), txt("UseSubType", 1, EmptyText),
    num("UseDate", DateTime, kDate1961), num("UseAccDate", DateTime, kDate1961), num("UseQtyPerDay", Single, "0"),
    num("UseDays", Long, "0"), txt("UseDesc", 30, EmptyText), num("UseValue", Currency, "0"),
    num("UseNAID", Long, "0"), txt("UseBatchNo", 15, EmptyText), txt("UseCCNo", 4, EmptyText),
    txt("UseAssetNom", 4, EmptyText), txt("UseTradNom", 4, EmptyText), txt("UseNegAsset", 4, EmptyText),
    txt("UseNegTrad", 4, EmptyText), txt("UseNegCC", 4, EmptyText), num("UseDSLoc", Long, "0"),
}, {
    {"CostCode", {"UseCCNo"}}, {"UseAssetNom", {"UseAssetNom"}}, {"UseDSID", {"UseDSID"}},
    {"UseDSIDType", {"UseDSIDType"}}, {"UseLSID", {"UseLSID"}}, {"UseLSIDType", {"UseLSIDType"}},
    {"UseNegAsset", {"UseNegAsset"}}, {"UseNegCC", {"UseNegCC"}}, {"UseNegTrad", {"UseNegTrad"}},
    {"UseTradNom", {"UseTradNom"}}, {"UseType", {"UseType"}},
}});

// There is no index, and nothing in the layout limits the table to one row; the driver simply
// works on the first row it reads. Of the two version fields that writeMark looks for, only
// CFVerNo exists in this layout, so the in-progress mark has to fit its 14 characters. CFUserLock
// is written out in full because it may be Null, while the helpers make every field required.
const TableSpec kControl = numbered({"Control", {
    num("CFNextInv", Long, "1"), num("CFNextNA", Long, "1"), num("CFNextDes", Long, "1"),
    num("CFLastVATUD", Long, "0"), num("CFLastBR", Long, "1"), num("CFNextStockID", Long, "1"),
    num("CFLSNextAI1", Long, "1"), num("CFLSNextAI2", Long, "1"), num("CFLSNextAI3", Long, "1"),
    num("CFDSNextAI1", Long, "1"), num("CFDSNextAI2", Long, "1"), num("CFDSNextAI3", Long, "1"),
    txt("CFVerNo", 14, "\"0\""), txt("CFParameters", 50, "\"0\""), txt("CFVatBasis", 1, "\"I\""),
    num("CFVatSplit", YesNo, "False"), txtNoEmpty("CFDefPay", 2, EmptyText), num("CFDefPayPeriod", Long, "0"),
    num("CFNextOrderNo", Long, "1"), num("CFNextSalesNo", Long, "1"), txt("CFCreditPrefix", 2, EmptyText),
    num("CFNextCreditNo", Long, "1"), num("CFB1NextChqNo", Long, "1"), num("CFB1NextPayRef", Long, "1"),
    num("CFB2NextChqNo", Long, "1"), num("CFB2NextPayRef", Long, "1"), txt("CFFullName", 35, EmptyText),
    txt("CFBusinessName", 35, EmptyText), num("CFBSPSYearStartDate", DateTime, "#1/1/2000#"),
    num("CFVATQuarterly", YesNo, "False"), num("CFClockChq", YesNo, "True"), num("CFClockInv", YesNo, "True"),
    num("CFLastYE", DateTime, "#12/31/1999#"), num("CFThisYE", DateTime, "#3/31/2000#"),
    num("CFNextSLGNo", Long, "1"), {"CFUserLock", Text, 20, false, true, EmptyText},
    num("CFNextUoMNo", Long, "12"), txt("CFProcessLock", 30, EmptyText), num("CFForageArea", Double, "1"),
    num("CFSheepPrem", Long, "0"),
}, {}});

// NABusName is unique, so two rows can't both keep the default. The driver's readHomeAddress
// depends on this table: exactly one row must have "^" in NARecType, and it takes NAID,
// NACountryCode and NAOrganic from that row.
const TableSpec kCustomers = numbered({"Customers", {
    num("NAID", Long, "1"), num("NAUserRef", Long, "0"), txt("NARecType", 4, "\"B\""), txt("NASeq", 3, EmptyText),
    txt("NAName", 35, EmptyText), txt("NABusName", 35, EmptyText), txt("NAAdd1", 30, EmptyText),
    txt("NAAdd2", 30, EmptyText), txt("NAVillage", 30, EmptyText), txt("NATown", 30, EmptyText),
    txt("NACounty", 20, EmptyText), txt("NAPostCode", 10, EmptyText), txt("NAWorkTel", 15, EmptyText),
    txt("NAHomeTel", 15, EmptyText), txt("NAMobileTel", 15, EmptyText), txt("NAFaxTel", 15, EmptyText),
    txt("NAEMailAdd", 35, EmptyText), txt("NABankName", 20, EmptyText), txt("NASortCode", 8, EmptyText),
    txt("NAAccNo", 12, EmptyText), txt("NAAutoRef", 10, EmptyText), txt("NAAccName", 35, EmptyText),
    txt("NABeneRef", 30, EmptyText), txt("NADebitCard", 30, EmptyText), txt("NAVATNo", 12, EmptyText),
    txt("NAMAFFHold", 14, EmptyText), txt("NACountryCode", 1, "\"E\""), txt("NAFABBL", 25, EmptyText),
    txt("NAACCS", 25, EmptyText), txt("NAOrganic", 25, EmptyText), txt("NAOtherRef", 25, EmptyText),
    txt("NAComment", 50, EmptyText),
}, {
    {"Code", {"NAUserRef"}}, {"NABusName", {"NABusName"}, Unique},
    {"PrimaryKey", {"NAID"}, Primary | Unique | Required}, {"RecType", {"NARecType"}}, {"SeqCode", {"NASeq"}},
}});

// Builds the list in code because each month has two fields. After the three text fields, the
// month values take positions 4 to 15 and the comments 16 to 27, so a comment stands 12 places
// after its value: PLNMar is 6 and PLNMarComment 18.
TableSpec plannerSpec()
{
    std::vector<FieldSpec> f{txtNoEmpty("PLNType", 1, EmptyText), txtNoEmpty("PLNName", 15, EmptyText),
                             txtNoEmpty("PLNKey", 4, EmptyText)};
    static const char* const months[] = {"PLNJan", "PLNFeb", "PLNMar", "PLNApr", "PLNMay", "PLNJun",
                                         "PLNJul", "PLNAug", "PLNSep", "PLNOct", "PLNNov", "PLNDec"};
    static const char* const comments[] = {
        "PLNJanComment", "PLNFebComment", "PLNMarComment", "PLNAprComment", "PLNMayComment", "PLNJunComment",
        "PLNJulComment", "PLNAugComment", "PLNSepComment", "PLNOctComment", "PLNNovComment", "PLNDecComment"};
    // Two separate loops keep all values ahead of all comments; a single loop would interleave
    // them and change the positions.
    for (const char* m : months) f.push_back(num(m, Single, "0"));
    for (const char* c : comments) f.push_back(txt(c, 60, EmptyText));
    // Numbering comes last, when the list is complete. Neither index is unique, so names and types
    // may repeat.
    return numbered({"Planner", f, {{"Name", {"PLNName"}}, {"Type", {"PLNType"}}}});
}

const TableSpec kPlanner = plannerSpec();

// The order here is the order of creation. Planner is left out because it belongs to 0.3.16, so
// Definition("Planner") gives nullptr and PlannerDefinition is the way to it.
const TableSpec* const kAll[] = {&kInvoice, &kLivestock, &kUsage, &kControl, &kCustomers};

} // namespace

namespace TableDefs0p3p2Program {

// These single-table functions use the same specs as CreateProgramTables0p3p2. Calling one of them
// first makes the later call for the whole set fail at that table.
void C0p3p2_Create_TblDef_Invoice(jet::Database& db) { ApplyTable(db, kInvoice); }
void C0p3p2_Create_TblDef_Livestock(jet::Database& db) { ApplyTable(db, kLivestock); }
void C0p3p2_Create_TblDef_Usage(jet::Database& db) { ApplyTable(db, kUsage); }
void C0p3p2_Create_TblDef_Control(jet::Database& db) { ApplyTable(db, kControl); }
void C0p3p2_Create_TblDef_Customers(jet::Database& db) { ApplyTable(db, kCustomers); }

const TableSpec* Definition(const char* table)
{
    // The comparison is exact, so "invoice" finds nothing although Jet itself ignores case in
    // table names. The name must not be null.
    for (const TableSpec* t : kAll)
        if (std::strcmp(t->name, table) == 0) return t;
    return nullptr;
}

void CreateProgramTables0p3p2(jet::Database& db)
{
    // There is no transaction around the loop. If Usage already exists, the error leaves Invoice
    // and Livestock in place and Control and Customers unmade.
    for (const TableSpec* t : kAll) ApplyTable(db, *t);
}

} // namespace TableDefs0p3p2Program

namespace TableDefs0p3p16 {

void C0p3p16_Create_TblDef_Planner(jet::Database& db) { ApplyTable(db, kPlanner); }
const TableSpec& PlannerDefinition() { return kPlanner; }

} // namespace TableDefs0p3p16
