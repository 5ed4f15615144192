#pragma once
// The early layouts of the core tables the reference data set starts from:
// Invoice, Livestock, Usage, Control and Customers as they stood at data
// version 0.3.2, and Planner as it stood at 0.3.16.  The other core tables of
// 0.3.2 (and the 0.3.3 Deadstock) are in libs/shared/CoreTables_0_3.h.
//
// Each function builds its table in memory and appends it to db in one step;
// an existing table of the same name makes the engine's error reach the
// caller and the table is left as it was.  No rows are written.
#include "platform/jet/Database.h"

namespace xavdefs { struct TableSpec; }

namespace TableDefs0p3p2Program {

void C0p3p2_Create_TblDef_Invoice(jet::Database& db);
void C0p3p2_Create_TblDef_Livestock(jet::Database& db);
void C0p3p2_Create_TblDef_Usage(jet::Database& db);
void C0p3p2_Create_TblDef_Control(jet::Database& db);
void C0p3p2_Create_TblDef_Customers(jet::Database& db);

// The definition by table name ("Invoice", ...), nullptr when unknown.
const xavdefs::TableSpec* Definition(const char* table);

// Invoice, Livestock, Usage, Control and Customers in that order.
void CreateProgramTables0p3p2(jet::Database& db);

} // namespace TableDefs0p3p2Program

namespace TableDefs0p3p16 {

void C0p3p16_Create_TblDef_Planner(jet::Database& db);
const xavdefs::TableSpec& PlannerDefinition();

} // namespace TableDefs0p3p16
