// The early core tables: the 0.3.2 layouts, the 0.3.3 Deadstock, the 0.3.16
// Planner and the 0.3.22 Usage.  Every field is required and every text allows
// empty text unless its entry says otherwise; Text defaults are kept as quoted
// text; positions follow the list order.
#include "libs/shared/tabledefs/CoreTables_0_3.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

#include <cstring>
#include <iterator>

using namespace xavdefs;

namespace {

// Explicit positions in list order, as these definitions set them.
TableSpec numbered(TableSpec t)
{
    // Counts from 1, because ordinal 0 means "next position" to the table builder. The spec is
    // taken by value, so the caller's copy keeps its old ordinals, and any ordinal already present
    // is overwritten.
    int n = 0;
    for (FieldSpec& f : t.fields) f.ordinal = ++n;
    return t;
}

// The two flags after the size are required and zeroLength. The default is passed on as written,
// so text needs its own inner quotes: "\"ZZ\"" stores a default with quotes around ZZ, and the
// size limits the value without them.
FieldSpec txt(const char* name, int size, const char* def) { return {name, Text, size, true, true, def}; }
// Differs from txt only in refusing empty text. CFDefPay and the first three Planner fields use
// it, and they carry EmptyText as their stored default all the same.
FieldSpec txtNoEmpty(const char* name, int size, const char* def) { return {name, Text, size, true, false, def}; }
// Serves every type other than Text, dates and yes/no fields included. Size is 0 and zeroLength
// false because both settings have a meaning only for text.
FieldSpec num(const char* name, jet::JetType type, const char* def) { return {name, type, 0, true, false, def}; }

// Gives the field list for both Deadstock layouts, which differ in DSFixed alone: a yes/no field
// defaulting to False, or one character of text defaulting to empty. It is the eighth field either
// way, so the positions of the others do not move.
std::vector<FieldSpec> deadstockFields(bool fixedAsText)
{
    // Date defaults are engine date literals with the month first, so #4/1/1999# is 1 April 1999.
    return {
        txt("DSIDType", 2, "\"ZZ\""), num("DSIDNo", Long, "0"), num("DSStkFlag", YesNo, "True"),
        num("DSQtyFlag", YesNo, "True"), num("DSUserRef", Long, "0"), txt("DSDesc", 30, EmptyText),
        num("DSGroup", Long, "0"),
        fixedAsText ? txt("DSFixed", 1, EmptyText) : num("DSFixed", YesNo, "False"),
        txt("DSLTypeUse", 10, EmptyText), num("DSUseUoM", Long, "1"), num("DSPurchUoM", Long, "1"),
        num("DSUoMConv", Single, "1"), num("DSActionDays", Long, "1"), num("DSMilkQDays", Long, "0"),
        num("DSMeatQDays", Long, "0"), num("DSCost", Currency, "0"), num("DSUseQty", Single, "1"),
        num("DSYSDate", DateTime, "#4/1/1999#"), num("DSYSStkQty", Single, "0"), num("DSYSStkValue", Currency, "0"),
        num("DSAddInfo1", Long, "0"), num("DSAddInfo2", Long, "0"), num("DSAddInfo3", Long, "0"),
    };
}

// Shared by both Deadstock layouts, which works because DSFixed is in no index. An entry without
// flags is a plain index that accepts duplicates; Primary | Unique | Required is 1 + 2 + 4 = 7. It
// has to stand above the two specs, since objects in one source file are initialised from top to
// bottom.
const std::vector<IndexSpec> kDeadstockIndexes{
    {"DSIDType", {"DSIDType"}},
    {"DSUserRef", {"DSUserRef"}},
    {"PrimaryKey", {"DSIDNo"}, Primary | Unique | Required},
};

// The address of this object also marks the place in kAll0p3p2 where applyAll puts in the
// Deadstock layout its caller chose.
const TableSpec kDeadstock0p3 = numbered({"Deadstock", deadstockFields(false), kDeadstockIndexes});
const TableSpec kDeadstock0p3p3 = numbered({"Deadstock", deadstockFields(true), kDeadstockIndexes});

// There is no primary key; the unique index on STType is what stops a stock type from being
// entered twice.
const TableSpec kStockTypes0p3 = numbered({"StockTypes", {
    txt("STType", 2, EmptyText), num("STNoLocs", Long, "1"), num("STNAID", Long, "0"),
    txt("STAssetNom", 4, EmptyText), txt("STTradNom", 4, EmptyText), txt("STCC", 4, EmptyText),
    txt("STUseType", 10, "\"Z\""), num("STStkFlag", YesNo, "True"), num("STBNoFlag", YesNo, "False"),
    txt("STDFBreed", 5, EmptyText), txt("STName", 25, EmptyText),
}, {{"STType", {"STType"}, Unique}}});

// Neither index is unique, so the same LDSCode may occur under several LDSType values, and the
// table itself refuses no repeated pair.
const TableSpec kLDTypes0p3 = numbered({"LDTypes", {
    txt("LDSType", 1, EmptyText), txt("LDSCode", 1, EmptyText), txt("LDSDesc", 20, EmptyText),
    num("LDSAssetYN", YesNo, "True"), num("LDSNoUsed", Long, "0"), num("LDSMaxNo", Long, "1"),
    num("LDSStockYN", YesNo, "True"), txt("LDSUseType", 10, "\"Z\""), txt("LDSBCode", 1, "\"B\""),
}, {{"LDSCode", {"LDSCode"}}, {"LDSType", {"LDSType"}}}});

// The index name "Account Code" contains a space, so SQL that names it needs square brackets. It
// is not unique: two rows with the same NomNo are accepted.
const TableSpec kNominalCodes0p3 = numbered({"NominalCodes", {
    txt("NomType", 1, "\"E\""), txt("NomSeq", 1, "\"E\""), num("NomNo", Long, "0"), num("NomPLGroup", Long, "1"),
    txt("NomStkType", 2, EmptyText), txt("NomDesc", 30, EmptyText), num("NomDFDescNO", Long, "0"),
    txt("NomDFVAT", 2, "\"N1\""), txt("NomDFCostC", 4, EmptyText), num("NomScaleVAT", YesNo, "False"),
    num("NomTaxRef", Single, "0"), num("NomNAID", Long, "0"),
}, {{"Account Code", {"NomNo"}}, {"NomType", {"NomType"}}}});

// Both indexes cover BrdCode, and the primary key is the one that makes it unique. As "AA" is the
// default, only one row can be inserted without giving a code.
const TableSpec kBreed0p3 = numbered({"Breed", {
    txt("BrdCode", 5, "\"AA\""), txt("BrdDesc", 30, EmptyText), txt("BrdLiveTypes", 12, "\"B\""),
    num("BrdNMREqu", Integer, "29"), txt("BrdEngEqu", 3, "\"OB\""), txt("BrdScoEqu", 3, "\"OB\""),
    txt("BrdWelEqu", 3, "\"OB\""), txt("BrdIreEqu", 3, "\"OB\""),
}, {{"Code", {"BrdCode"}}, {"PrimaryKey", {"BrdCode"}, Primary | Unique | Required}}});

const TableSpec kStockLocGroup0p3 = numbered({"StockLocGroup", {
    txt("SLGType", 2, EmptyText), num("SLGNo", Long, "0"), txt("SLGDesc", 25, EmptyText),
    num("SLGNAID", Long, "0"), num("SLGDFalt", YesNo, "False"),
}, {{"SLGNo", {"SLGNo"}}, {"SLGType", {"SLGType"}}}});

// The index named RHType covers the field RHRptType; the field RHType has no index of its own.
const TableSpec kPLBSRptHeadings0p3 = numbered({"PLBSRptHeadings", {
    num("RHNo", Long, "0"), txt("RHRptType", 1, "\"P\""), txt("RHDesc", 25, EmptyText), txt("RHSeq", 1, "\"1\""),
    txt("RHType", 1, EmptyText), num("RHPrint", YesNo, "True"),
}, {{"PrimaryKey", {"RHNo"}, Primary | Unique | Required}, {"RHNo", {"RHNo"}, Unique}, {"RHType", {"RHRptType"}}}});

// The date index accepts duplicates, so several entries can fall on one day.
const TableSpec kSchedule0p3 = numbered({"Schedule", {
    num("SchDate", DateTime, "#1/1/1961#"), txt("SchType", 1, "\"R\""), txt("SchDesc", 100, EmptyText),
    txt("SchPriority", 1, "\"3\""), num("SchDone", YesNo, "False"), num("SchSys", YesNo, "False"),
    txt("SchSysType", 3, EmptyText),
}, {{"Date", {"SchDate"}}}});

// No index is unique, so one invoice can have several payment rows and a payment can be entered
// twice without an error from the table.
const TableSpec kPayments0p3 = numbered({"Payments", {
    num("PayInvID", Long, "0"), txt("PayNom", 4, EmptyText), num("PayDate", DateTime, "#1/1/1961#"),
    num("PayAmnt", Currency, "0"), txt("PayRef", 10, EmptyText), num("PayBRec", Long, "0"),
}, {{"PayDate", {"PayDate"}}, {"PayInvId", {"PayInvID"}}, {"PayNom", {"PayNom"}}}});

// DesID alone is the primary key. DesSeq therefore cannot number several lines under one DesID; a
// second row with the same DesID is refused.
const TableSpec kDescription0p3 = numbered({"Description", {
    num("DesID", Long, "0"), txt("DesSeq", 1, "\"A\""), txt("DesUse", 1, "\"E\""), txt("DesDesc", 200, EmptyText),
}, {{"DesID", {"DesID"}}, {"DesSeq", {"DesSeq"}}, {"DesUse", {"DesUse"}},
    {"PrimaryKey", {"DesID"}, Primary | Unique | Required}}});

const TableSpec kPLGroups0p3 = numbered({"PLGroups", {
    num("PLGroupNo", Long, "0"), txt("PLDesc", 30, EmptyText), txt("PLNomTypes", 3, EmptyText),
    txt("PLSeq", 1, "\"A\""), num("PLRptHeadNo", Long, "1"),
}, {{"PLGroupNo", {"PLGroupNo"}, Unique}, {"PrimaryKey", {"PLGroupNo"}, Primary | Unique | Required}}});

// The index named Code covers the field Sex. It accepts duplicates, which lets one letter appear
// once for each SexAT value.
const TableSpec kSex0p3 = numbered({"Sex", {
    txt("SexAT", 1, EmptyText), txt("Sex", 1, EmptyText), txt("SexDesc", 15, EmptyText), txt("SexReal", 1, "\"M\""),
    txt("SexOff", 3, "\"M\""),
}, {{"Code", {"Sex"}}, {"SexAT", {"SexAT"}}}});

const TableSpec kVatCodes0p3 = numbered({"VatCodes", {
    txt("VatCode", 2, EmptyText), num("VatPerCent", Single, "0"), txt("VatDesc", 20, EmptyText),
    num("VatIncFlag", YesNo, "True"),
}, {{"Code", {"VatCode"}, Unique}, {"PrimaryKey", {"VatCode"}, Primary | Unique | Required}}});

// CCNo is unique and defaults to 21, so a second row inserted without a number is refused.
const TableSpec kCostCentre0p3 = numbered({"CostCentre", {
    num("CCNo", Long, "21"), txt("CCDesc", 30, EmptyText), txt("CCType", 1, "\"M\""),
}, {{"CCNo", {"CCNo"}, Unique}, {"PrimaryKey", {"CCNo"}, Primary | Unique | Required}}});

// The primary key is the text UoMCode, not the number. UoMNo is unique as well, so a new row needs
// both a code and a number not yet in use.
const TableSpec kUoM0p3 = numbered({"UoM", {
    num("UoMNo", Long, "0"), txt("UoMCode", 6, EmptyText), txt("UoMDesc", 50, EmptyText),
}, {{"PrimaryKey", {"UoMCode"}, Primary | Unique | Required}, {"UoM", {"UoMCode"}, Unique},
    {"UoMNo", {"UoMNo"}, Unique}}});

// Not required; the text refuses empty text although empty text is its default.
const TableSpec kNomTotals0p3 = numbered({"NomTotals", {
    {"NomTotNom", Text, 4, false, false, EmptyText},
    {"NomTotCYVal", Currency, 0, false, false, "0"},
    {"NomTotLYVal", Currency, 0, false, false, "0"},
}, {}});

// The five main tables of 0.3.2 and the 0.3.16 Planner.
const char* const kDate1961 = "#1/1/1961#";

// InvLoc and InvVatClaim are Long here, while the Invoice of p_DataDefinition has one character of
// text and an Integer. Code that moves rows from one layout to the other has to convert them. That
// layout also lacks the indexes on InvCC, InvNom and InvType.
const TableSpec kInvoice0p3 = numbered({"Invoice", {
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

// There is no primary key; LSIDNo and LSEarTag are each unique instead. The ear tag defaults to
// empty text, which counts as a value in a unique index, so only one animal can be stored without
// a tag. The index name Ulvor# needs square brackets in SQL because of the #.
const TableSpec kLivestock0p3 = numbered({"Livestock", {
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

// None of the eleven indexes is unique, so identical usage rows are accepted. The 0.3.22 layout is
// made from a copy of this one, and a field added, removed or moved here changes both.
const TableSpec kUsage0p3 = numbered({"Usage", {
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

// With no index at all, nothing in the table limits it to one row. CFUserLock is spelled out in
// braces because txt would make it required. CFNextUoMNo starts at 12 where the other CFNext
// counters start at 1. The year-end defaults are month first: #12/31/1999# and #3/31/2000# are 31
// December 1999 and 31 March 2000.
const TableSpec kControl0p3 = numbered({"Control", {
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

// NABusName is unique and defaults to empty text, so a second customer without a business name is
// refused. NAID defaults to 1 and is the primary key, so in practice an insert has to supply it.
const TableSpec kCustomers0p3 = numbered({"Customers", {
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

// Builds 27 fields: three texts, twelve month figures and twelve month comments. PLNJan gets
// position 4, PLNDec 15, PLNJanComment 16 and PLNDecComment 27.
TableSpec plannerSpec()
{
    std::vector<FieldSpec> f{txtNoEmpty("PLNType", 1, EmptyText), txtNoEmpty("PLNName", 15, EmptyText),
                             txtNoEmpty("PLNKey", 4, EmptyText)};
    // The order of the names in both arrays fixes the field positions. FieldSpec keeps only the
    // pointers, which stay valid because they refer to string literals.
    static const char* const months[] = {"PLNJan", "PLNFeb", "PLNMar", "PLNApr", "PLNMay", "PLNJun",
                                         "PLNJul", "PLNAug", "PLNSep", "PLNOct", "PLNNov", "PLNDec"};
    static const char* const comments[] = {
        "PLNJanComment", "PLNFebComment", "PLNMarComment", "PLNAprComment", "PLNMayComment", "PLNJunComment",
        "PLNJulComment", "PLNAugComment", "PLNSepComment", "PLNOctComment", "PLNNovComment", "PLNDecComment"};
    // The two loops stay separate so that all figures come before the first comment; a single loop
    // would alternate them and change the positions.
    for (const char* m : months) f.push_back(num(m, Single, "0"));
    for (const char* c : comments) f.push_back(txt(c, 60, EmptyText));
    return numbered({"Planner", f, {{"Name", {"PLNName"}}, {"Type", {"PLNType"}}}});
}

// Built once, before main starts, as the other specs here are. Initialisers of globals in other
// source files must not use these tables, since the order between source files is not fixed.
const TableSpec kPlanner = plannerSpec();

// Usage as a data set of 0.3.22 has it: the animal size of the row added,
// not required.
TableSpec usage0p3p22Spec()
{
    // Works on a copy, so the 0.3.2 layout keeps its 21 fields.
    TableSpec t = kUsage0p3;
    // Written in braces because num would make the field required. Rows that carry no size remain
    // acceptable.
    t.fields.push_back({"UseLSSize", Single, 0, false, false, "0"});
    // Numbering again leaves 1 to 21 as they were and gives the new field, whose ordinal is still
    // 0, position 22.
    return numbered(t);
}

// Has to stay below kUsage0p3: the function copies that object, which must already be initialised.
const TableSpec kUsage0p3p22 = usage0p3p22Spec();

// The sixteen tables of CreateCoreTables0p3, then the five main tables.
const TableSpec* const kAll0p3p2[] = {
    &kDeadstock0p3, &kStockTypes0p3, &kLDTypes0p3, &kNominalCodes0p3, &kBreed0p3, &kStockLocGroup0p3, &kPLBSRptHeadings0p3, &kSchedule0p3,
    &kPayments0p3, &kDescription0p3, &kPLGroups0p3, &kSex0p3, &kVatCodes0p3, &kCostCentre0p3, &kUoM0p3, &kNomTotals0p3,
    &kInvoice0p3, &kLivestock0p3, &kUsage0p3, &kControl0p3, &kCustomers0p3,
};
// Splits the list by position: entries 0 to 15 are the core tables and 16 to 20 the main ones,
// starting with Invoice. A table added to or taken from the first group has to change this number
// too, or CreateCoreTables0p3 and CreateMainTables0p3p2 would divide the list in the wrong place.
constexpr std::size_t kCoreCount = 16;

// Creates the tables from index from up to, but not including, index to. The last two arguments
// replace the Deadstock and Usage entries at their usual place in the order, and each must be
// non-null if its entry lies within the range.
void applyAll(jet::Database& db, std::size_t from, std::size_t to, const TableSpec* deadstock, const TableSpec* usage)
{
    for (std::size_t i = from; i < to; ++i) {
        const TableSpec* t = kAll0p3p2[i];
        // Compares addresses, not names, so only the very object in the list is replaced.
        if (t == &kDeadstock0p3) t = deadstock;
        if (t == &kUsage0p3) t = usage;
        // An error leaves the loop at once and goes to the caller. Tables appended in earlier
        // rounds stay in the database, so running the same range again would stop at the first of
        // them.
        ApplyTable(db, *t);
    }
}

} // namespace

// These members apply the same spec objects that Definition returns and the bulk functions use, so
// a change to a spec reaches all three. They check nothing for themselves; a table that already
// exists shows up as an error from ApplyTable.
void TableDefs0p3p2::C0p3p2_Create_TblDef_Deadstock(jet::Database& db) { ApplyTable(db, kDeadstock0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_StockTypes(jet::Database& db) { ApplyTable(db, kStockTypes0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_LDTypes(jet::Database& db) { ApplyTable(db, kLDTypes0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_NominalCodes(jet::Database& db) { ApplyTable(db, kNominalCodes0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Breed(jet::Database& db) { ApplyTable(db, kBreed0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_StockLocGroup(jet::Database& db) { ApplyTable(db, kStockLocGroup0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_PLBSRptHeadings(jet::Database& db) { ApplyTable(db, kPLBSRptHeadings0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Schedule(jet::Database& db) { ApplyTable(db, kSchedule0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Payments(jet::Database& db) { ApplyTable(db, kPayments0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Description(jet::Database& db) { ApplyTable(db, kDescription0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_PLGroups(jet::Database& db) { ApplyTable(db, kPLGroups0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Sex(jet::Database& db) { ApplyTable(db, kSex0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_VatCodes(jet::Database& db) { ApplyTable(db, kVatCodes0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_CostCentre(jet::Database& db) { ApplyTable(db, kCostCentre0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_UoM(jet::Database& db) { ApplyTable(db, kUoM0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_NomTotals(jet::Database& db) { ApplyTable(db, kNomTotals0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Invoice(jet::Database& db) { ApplyTable(db, kInvoice0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Livestock(jet::Database& db) { ApplyTable(db, kLivestock0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Usage(jet::Database& db) { ApplyTable(db, kUsage0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Control(jet::Database& db) { ApplyTable(db, kControl0p3); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Customers(jet::Database& db) { ApplyTable(db, kCustomers0p3); }

// The comparison is exact, case included: "Usage" is found, "usage" gives nullptr. Planner is not
// in the list and gives nullptr too, and "Deadstock" and "Usage" yield the 0.3.2 forms, not the
// later ones. The argument must not be null, as strcmp reads it. The result points at a static
// object the caller must not delete.
const TableSpec* TableDefs0p3p2::Definition(const char* table)
{
    for (const TableSpec* t : kAll0p3p2)
        if (std::strcmp(t->name, table) == 0) return t;
    return nullptr;
}

void TableDefs0p3p3::C0p3p3_Create_TblDef_Deadstock(jet::Database& db) { ApplyTable(db, kDeadstock0p3p3); }
// The reference is to an object that lives as long as the program, so callers may keep it.
const TableSpec& TableDefs0p3p3::Definition() { return kDeadstock0p3p3; }

// The only place here that creates the Planner; none of the three bulk functions below includes
// it.
void TableDefs0p3p16::C0p3p16_Create_TblDef_Planner(jet::Database& db) { ApplyTable(db, kPlanner); }
const TableSpec& TableDefs0p3p16::Definition() { return kPlanner; }

void TableDefs0p3p22::C0p3p22_Create_TblDef_Usage(jet::Database& db) { ApplyTable(db, kUsage0p3p22); }
const TableSpec& TableDefs0p3p22::Definition() { return kUsage0p3p22; }

void CreateCoreTables0p3(jet::Database& db, bool deadstock0p3p3)
{
    // Usage is entry 18, outside the range 0 to 15, so the last argument just fills the parameter
    // and has no effect.
    applyAll(db, 0, kCoreCount, deadstock0p3p3 ? &kDeadstock0p3p3 : &kDeadstock0p3, &kUsage0p3);
}

void CreateMainTables0p3p2(jet::Database& db)
{
    // Covers entries 16 to 20. Deadstock is entry 0 and is not reached, so the layout passed for
    // it does not matter here.
    applyAll(db, kCoreCount, std::size(kAll0p3p2), &kDeadstock0p3, &kUsage0p3);
}

void CreateCoreTables0p3p22(jet::Database& db)
{
    // Runs through all 21 entries, so both replacements take effect: Deadstock gets the text
    // DSFixed and Usage gets UseLSSize.
    applyAll(db, 0, std::size(kAll0p3p2), &kDeadstock0p3p3, &kUsage0p3p22);
}
