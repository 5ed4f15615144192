#pragma once
// The layout of the core tables as they stood at data versions 0.3.2 and
// 0.3.3, for building the reference data set from which conversion starts.
// Each member creates one table in the database given; an existing table of
// the same name makes the engine's error reach the caller, the table untouched.
#include "platform/jet/Database.h"

namespace xavdefs { struct TableSpec; }

class TableDefs0p3p2 {
public:
    void C0p3p2_Create_TblDef_Deadstock(jet::Database& db);
    void C0p3p2_Create_TblDef_StockTypes(jet::Database& db);
    void C0p3p2_Create_TblDef_LDTypes(jet::Database& db);
    void C0p3p2_Create_TblDef_NominalCodes(jet::Database& db);
    void C0p3p2_Create_TblDef_Breed(jet::Database& db);
    void C0p3p2_Create_TblDef_StockLocGroup(jet::Database& db);
    void C0p3p2_Create_TblDef_PLBSRptHeadings(jet::Database& db);
    void C0p3p2_Create_TblDef_Schedule(jet::Database& db);
    void C0p3p2_Create_TblDef_Payments(jet::Database& db);
    void C0p3p2_Create_TblDef_Description(jet::Database& db);
    void C0p3p2_Create_TblDef_PLGroups(jet::Database& db);
    void C0p3p2_Create_TblDef_Sex(jet::Database& db);
    void C0p3p2_Create_TblDef_VatCodes(jet::Database& db);
    void C0p3p2_Create_TblDef_CostCentre(jet::Database& db);
    void C0p3p2_Create_TblDef_UoM(jet::Database& db);
    void C0p3p2_Create_TblDef_NomTotals(jet::Database& db);

    // The definition by table name (the 0.3.2 Deadstock), nullptr when unknown.
    static const xavdefs::TableSpec* Definition(const char* table);
};

class TableDefs0p3p3 {
public:
    void C0p3p3_Create_TblDef_Deadstock(jet::Database& db);
    static const xavdefs::TableSpec& Definition();
};

// The sixteen tables in the order above, with the 0.3.3 Deadstock in place of
// the 0.3.2 one when deadstock0p3p3 is set.
void CreateCoreTables0p3(jet::Database& db, bool deadstock0p3p3 = true);
