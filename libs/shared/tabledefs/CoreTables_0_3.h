#pragma once
// The early layouts of the core tables, from which the reference data set and
// every conversion start: the tables as they stood at data version 0.3.2, the
// stock items (Deadstock) of 0.3.3, the Planner of 0.3.16 and the Usage of
// 0.3.22.
//
// Each member builds its table in memory and appends it to db in one step; an
// existing table of the same name makes the engine's error reach the caller
// and the table is left as it was.  No rows are written.
#include "platform/jet/Database.h"

namespace xavdefs { struct TableSpec; }

class TableDefs0p3p2 {
public:
    static void C0p3p2_Create_TblDef_Deadstock(jet::Database& db);
    static void C0p3p2_Create_TblDef_StockTypes(jet::Database& db);
    static void C0p3p2_Create_TblDef_LDTypes(jet::Database& db);
    static void C0p3p2_Create_TblDef_NominalCodes(jet::Database& db);
    static void C0p3p2_Create_TblDef_Breed(jet::Database& db);
    static void C0p3p2_Create_TblDef_StockLocGroup(jet::Database& db);
    static void C0p3p2_Create_TblDef_PLBSRptHeadings(jet::Database& db);
    static void C0p3p2_Create_TblDef_Schedule(jet::Database& db);
    static void C0p3p2_Create_TblDef_Payments(jet::Database& db);
    static void C0p3p2_Create_TblDef_Description(jet::Database& db);
    static void C0p3p2_Create_TblDef_PLGroups(jet::Database& db);
    static void C0p3p2_Create_TblDef_Sex(jet::Database& db);
    static void C0p3p2_Create_TblDef_VatCodes(jet::Database& db);
    static void C0p3p2_Create_TblDef_CostCentre(jet::Database& db);
    static void C0p3p2_Create_TblDef_UoM(jet::Database& db);
    static void C0p3p2_Create_TblDef_NomTotals(jet::Database& db);
    // The five main tables.
    static void C0p3p2_Create_TblDef_Invoice(jet::Database& db);
    static void C0p3p2_Create_TblDef_Livestock(jet::Database& db);
    static void C0p3p2_Create_TblDef_Usage(jet::Database& db);
    static void C0p3p2_Create_TblDef_Control(jet::Database& db);
    static void C0p3p2_Create_TblDef_Customers(jet::Database& db);

    // The definition by table name (the 0.3.2 Deadstock), nullptr when unknown.
    static const xavdefs::TableSpec* Definition(const char* table);
};

class TableDefs0p3p3 {
public:
    static void C0p3p3_Create_TblDef_Deadstock(jet::Database& db);
    static const xavdefs::TableSpec& Definition();
};

class TableDefs0p3p16 {
public:
    static void C0p3p16_Create_TblDef_Planner(jet::Database& db);
    static const xavdefs::TableSpec& Definition();
};

class TableDefs0p3p22 {
public:
    // The 0.3.2 Usage with the animal size of the row (UseLSSize) after it.
    static void C0p3p22_Create_TblDef_Usage(jet::Database& db);
    static const xavdefs::TableSpec& Definition();
};

// The sixteen tables from Deadstock to NomTotals in the order above, with the
// 0.3.3 Deadstock in place of the 0.3.2 one when deadstock0p3p3 is set.
void CreateCoreTables0p3(jet::Database& db, bool deadstock0p3p3 = true);

// Invoice, Livestock, Usage, Control and Customers of 0.3.2, in that order.
void CreateMainTables0p3p2(jet::Database& db);

// Every core table a data set of 0.3.22 starts with: the sixteen with the
// 0.3.3 Deadstock, then the five main tables with the 0.3.22 Usage.
void CreateCoreTables0p3p22(jet::Database& db);
