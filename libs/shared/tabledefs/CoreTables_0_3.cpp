// Core tables of data version 0.3.2 and the stock-item table of 0.3.3.
// Every field is required unless marked; Text defaults are kept as quoted text.
#include "libs/shared/tabledefs/CoreTables_0_3.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

#include <cstring>

using namespace xavdefs;

namespace {

// Explicit positions in list order, as these definitions set them.
TableSpec numbered(TableSpec t)
{
    int n = 0;
    for (FieldSpec& f : t.fields) f.ordinal = ++n;
    return t;
}

FieldSpec txt(const char* name, int size, const char* def) { return {name, Text, size, true, true, def}; }
FieldSpec num(const char* name, jet::JetType type, const char* def) { return {name, type, 0, true, false, def}; }

std::vector<FieldSpec> deadstockFields(bool fixedAsText)
{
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

const std::vector<IndexSpec> kDeadstockIndexes{
    {"DSIDType", {"DSIDType"}},
    {"DSUserRef", {"DSUserRef"}},
    {"PrimaryKey", {"DSIDNo"}, Primary | Unique | Required},
};

const TableSpec kDeadstock = numbered({"Deadstock", deadstockFields(false), kDeadstockIndexes});
const TableSpec kDeadstock0p3p3 = numbered({"Deadstock", deadstockFields(true), kDeadstockIndexes});

const TableSpec kStockTypes = numbered({"StockTypes", {
    txt("STType", 2, EmptyText), num("STNoLocs", Long, "1"), num("STNAID", Long, "0"),
    txt("STAssetNom", 4, EmptyText), txt("STTradNom", 4, EmptyText), txt("STCC", 4, EmptyText),
    txt("STUseType", 10, "\"Z\""), num("STStkFlag", YesNo, "True"), num("STBNoFlag", YesNo, "False"),
    txt("STDFBreed", 5, EmptyText), txt("STName", 25, EmptyText),
}, {{"STType", {"STType"}, Unique}}});

const TableSpec kLDTypes = numbered({"LDTypes", {
    txt("LDSType", 1, EmptyText), txt("LDSCode", 1, EmptyText), txt("LDSDesc", 20, EmptyText),
    num("LDSAssetYN", YesNo, "True"), num("LDSNoUsed", Long, "0"), num("LDSMaxNo", Long, "1"),
    num("LDSStockYN", YesNo, "True"), txt("LDSUseType", 10, "\"Z\""), txt("LDSBCode", 1, "\"B\""),
}, {{"LDSCode", {"LDSCode"}}, {"LDSType", {"LDSType"}}}});

const TableSpec kNominalCodes = numbered({"NominalCodes", {
    txt("NomType", 1, "\"E\""), txt("NomSeq", 1, "\"E\""), num("NomNo", Long, "0"), num("NomPLGroup", Long, "1"),
    txt("NomStkType", 2, EmptyText), txt("NomDesc", 30, EmptyText), num("NomDFDescNO", Long, "0"),
    txt("NomDFVAT", 2, "\"N1\""), txt("NomDFCostC", 4, EmptyText), num("NomScaleVAT", YesNo, "False"),
    num("NomTaxRef", Single, "0"), num("NomNAID", Long, "0"),
}, {{"Account Code", {"NomNo"}}, {"NomType", {"NomType"}}}});

const TableSpec kBreed = numbered({"Breed", {
    txt("BrdCode", 5, "\"AA\""), txt("BrdDesc", 30, EmptyText), txt("BrdLiveTypes", 12, "\"B\""),
    num("BrdNMREqu", Integer, "29"), txt("BrdEngEqu", 3, "\"OB\""), txt("BrdScoEqu", 3, "\"OB\""),
    txt("BrdWelEqu", 3, "\"OB\""), txt("BrdIreEqu", 3, "\"OB\""),
}, {{"Code", {"BrdCode"}}, {"PrimaryKey", {"BrdCode"}, Primary | Unique | Required}}});

const TableSpec kStockLocGroup = numbered({"StockLocGroup", {
    txt("SLGType", 2, EmptyText), num("SLGNo", Long, "0"), txt("SLGDesc", 25, EmptyText),
    num("SLGNAID", Long, "0"), num("SLGDFalt", YesNo, "False"),
}, {{"SLGNo", {"SLGNo"}}, {"SLGType", {"SLGType"}}}});

const TableSpec kPLBSRptHeadings = numbered({"PLBSRptHeadings", {
    num("RHNo", Long, "0"), txt("RHRptType", 1, "\"P\""), txt("RHDesc", 25, EmptyText), txt("RHSeq", 1, "\"1\""),
    txt("RHType", 1, EmptyText), num("RHPrint", YesNo, "True"),
}, {{"PrimaryKey", {"RHNo"}, Primary | Unique | Required}, {"RHNo", {"RHNo"}, Unique}, {"RHType", {"RHRptType"}}}});

const TableSpec kSchedule = numbered({"Schedule", {
    num("SchDate", DateTime, "#1/1/1961#"), txt("SchType", 1, "\"R\""), txt("SchDesc", 100, EmptyText),
    txt("SchPriority", 1, "\"3\""), num("SchDone", YesNo, "False"), num("SchSys", YesNo, "False"),
    txt("SchSysType", 3, EmptyText),
}, {{"Date", {"SchDate"}}}});

const TableSpec kPayments = numbered({"Payments", {
    num("PayInvID", Long, "0"), txt("PayNom", 4, EmptyText), num("PayDate", DateTime, "#1/1/1961#"),
    num("PayAmnt", Currency, "0"), txt("PayRef", 10, EmptyText), num("PayBRec", Long, "0"),
}, {{"PayDate", {"PayDate"}}, {"PayInvId", {"PayInvID"}}, {"PayNom", {"PayNom"}}}});

const TableSpec kDescription = numbered({"Description", {
    num("DesID", Long, "0"), txt("DesSeq", 1, "\"A\""), txt("DesUse", 1, "\"E\""), txt("DesDesc", 200, EmptyText),
}, {{"DesID", {"DesID"}}, {"DesSeq", {"DesSeq"}}, {"DesUse", {"DesUse"}},
    {"PrimaryKey", {"DesID"}, Primary | Unique | Required}}});

const TableSpec kPLGroups = numbered({"PLGroups", {
    num("PLGroupNo", Long, "0"), txt("PLDesc", 30, EmptyText), txt("PLNomTypes", 3, EmptyText),
    txt("PLSeq", 1, "\"A\""), num("PLRptHeadNo", Long, "1"),
}, {{"PLGroupNo", {"PLGroupNo"}, Unique}, {"PrimaryKey", {"PLGroupNo"}, Primary | Unique | Required}}});

const TableSpec kSex = numbered({"Sex", {
    txt("SexAT", 1, EmptyText), txt("Sex", 1, EmptyText), txt("SexDesc", 15, EmptyText), txt("SexReal", 1, "\"M\""),
    txt("SexOff", 3, "\"M\""),
}, {{"Code", {"Sex"}}, {"SexAT", {"SexAT"}}}});

const TableSpec kVatCodes = numbered({"VatCodes", {
    txt("VatCode", 2, EmptyText), num("VatPerCent", Single, "0"), txt("VatDesc", 20, EmptyText),
    num("VatIncFlag", YesNo, "True"),
}, {{"Code", {"VatCode"}, Unique}, {"PrimaryKey", {"VatCode"}, Primary | Unique | Required}}});

const TableSpec kCostCentre = numbered({"CostCentre", {
    num("CCNo", Long, "21"), txt("CCDesc", 30, EmptyText), txt("CCType", 1, "\"M\""),
}, {{"CCNo", {"CCNo"}, Unique}, {"PrimaryKey", {"CCNo"}, Primary | Unique | Required}}});

const TableSpec kUoM = numbered({"UoM", {
    num("UoMNo", Long, "0"), txt("UoMCode", 6, EmptyText), txt("UoMDesc", 50, EmptyText),
}, {{"PrimaryKey", {"UoMCode"}, Primary | Unique | Required}, {"UoM", {"UoMCode"}, Unique},
    {"UoMNo", {"UoMNo"}, Unique}}});

// Not required; the text refuses empty text although empty text is its default.
const TableSpec kNomTotals = numbered({"NomTotals", {
    {"NomTotNom", Text, 4, false, false, EmptyText},
    {"NomTotCYVal", Currency, 0, false, false, "0"},
    {"NomTotLYVal", Currency, 0, false, false, "0"},
}, {}});

const TableSpec* const kAll0p3p2[] = {
    &kDeadstock, &kStockTypes, &kLDTypes, &kNominalCodes, &kBreed, &kStockLocGroup, &kPLBSRptHeadings, &kSchedule,
    &kPayments, &kDescription, &kPLGroups, &kSex, &kVatCodes, &kCostCentre, &kUoM, &kNomTotals,
};

} // namespace

void TableDefs0p3p2::C0p3p2_Create_TblDef_Deadstock(jet::Database& db) { ApplyTable(db, kDeadstock); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_StockTypes(jet::Database& db) { ApplyTable(db, kStockTypes); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_LDTypes(jet::Database& db) { ApplyTable(db, kLDTypes); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_NominalCodes(jet::Database& db) { ApplyTable(db, kNominalCodes); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Breed(jet::Database& db) { ApplyTable(db, kBreed); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_StockLocGroup(jet::Database& db) { ApplyTable(db, kStockLocGroup); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_PLBSRptHeadings(jet::Database& db) { ApplyTable(db, kPLBSRptHeadings); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Schedule(jet::Database& db) { ApplyTable(db, kSchedule); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Payments(jet::Database& db) { ApplyTable(db, kPayments); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Description(jet::Database& db) { ApplyTable(db, kDescription); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_PLGroups(jet::Database& db) { ApplyTable(db, kPLGroups); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_Sex(jet::Database& db) { ApplyTable(db, kSex); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_VatCodes(jet::Database& db) { ApplyTable(db, kVatCodes); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_CostCentre(jet::Database& db) { ApplyTable(db, kCostCentre); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_UoM(jet::Database& db) { ApplyTable(db, kUoM); }
void TableDefs0p3p2::C0p3p2_Create_TblDef_NomTotals(jet::Database& db) { ApplyTable(db, kNomTotals); }

const TableSpec* TableDefs0p3p2::Definition(const char* table)
{
    for (const TableSpec* t : kAll0p3p2)
        if (std::strcmp(t->name, table) == 0) return t;
    return nullptr;
}

void TableDefs0p3p3::C0p3p3_Create_TblDef_Deadstock(jet::Database& db) { ApplyTable(db, kDeadstock0p3p3); }
const TableSpec& TableDefs0p3p3::Definition() { return kDeadstock0p3p3; }

void CreateCoreTables0p3(jet::Database& db, bool deadstock0p3p3)
{
    for (const TableSpec* t : kAll0p3p2) ApplyTable(db, t == &kDeadstock && deadstock0p3p3 ? kDeadstock0p3p3 : *t);
}
