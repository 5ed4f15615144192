#pragma once
// Conversion steps of the accounts, payroll, stock, usage, field and option
// tables.  Each step brings the data set it is given to the
// data version in its name, takes no arguments the driver relies on, returns
// nothing and leaves every error to the driver (vb::Error).  Steps 6.2.55 and
// 7.2.1 take the driver's no-questions flag.

#include "platform/jet/Database.h"

namespace Update_DataSet {

// Creates the planner table (run for 0.3.31 when the data set has none).
void CreateTablePlanner(jet::Database& db);

// Payroll tables
void ConvertTo1p9p56(jet::Database& db);

// Payroll steps to 3.5.76
void ConvertTo2p0p53(jet::Database& db);
void ConvertTo2p0p54(jet::Database& db);
void ConvertTo2p0p57(jet::Database& db);
void ConvertTo3p5p51(jet::Database& db);
void ConvertTo3p5p53(jet::Database& db);
void ConvertTo3p5p62(jet::Database& db);
void ConvertTo3p5p76(jet::Database& db);

// Payroll steps from 3.8.51
void ConvertTo3p8p51(jet::Database& db);
void ConvertTo3p9p51(jet::Database& db);
void ConvertTo3p9p52(jet::Database& db);
void ConvertTo4p2p53(jet::Database& db);
void ConvertTo4p2p54(jet::Database& db);
void ConvertTo4p3p60(jet::Database& db);
void ConvertTo4p4p50(jet::Database& db);
void ConvertTo4p8p52(jet::Database& db);
void ConvertTo6p3p64(jet::Database& db);
void ConvertTo6p9p57(jet::Database& db);
void ConvertTo7p3p52(jet::Database& db);

// Nominal ledger
void ConvertTo2p1p53(jet::Database& db);
void ConvertTo2p2p1(jet::Database& db);
void ConvertTo2p2p9(jet::Database& db);
void ConvertTo2p4p4(jet::Database& db);
void ConvertTo3p3p54(jet::Database& db);
void ConvertTo3p5p55(jet::Database& db);

// Member ledger
void ConvertTo4p3p70(jet::Database& db);
void ConvertTo4p3p71(jet::Database& db);
void ConvertTo4p3p101(jet::Database& db);
void ConvertTo4p4p4(jet::Database& db);
void ConvertTo4p4p8(jet::Database& db);
void ConvertTo7p2p1(jet::Database& db, bool blnNoQuestions = false);

// Order processing
void ConvertTo3p2p50(jet::Database& db);
void ConvertTo3p2p51(jet::Database& db);
void ConvertTo3p2p62(jet::Database& db);
void ConvertTo3p3p29(jet::Database& db);
void ConvertTo3p3p30(jet::Database& db);
void ConvertTo3p3p31(jet::Database& db);
void ConvertTo3p3p63(jet::Database& db);
void ConvertTo4p0p62(jet::Database& db);
void ConvertTo4p0p63(jet::Database& db);
void ConvertTo4p3p43(jet::Database& db);
void ConvertTo5p0p4(jet::Database& db);

// Printed invoices and tax offices
void ConvertTo3p8p53(jet::Database& db);
void ConvertTo3p9p58(jet::Database& db);
void ConvertTo4p4p51(jet::Database& db);
void ConvertTo4p4p56(jet::Database& db);
void ConvertTo6p8p52(jet::Database& db);
void ConvertTo6p9p2(jet::Database& db);

// Stock items, types and groups
void ConvertTo2p2p3(jet::Database& db);
void ConvertTo2p3p6(jet::Database& db);
void ConvertTo2p3p14(jet::Database& db);
void ConvertTo2p4p1(jet::Database& db);
void ConvertTo2p4p5(jet::Database& db);
void ConvertTo3p3p21(jet::Database& db);
void ConvertTo3p3p26(jet::Database& db);
void ConvertTo3p4p51(jet::Database& db);
void ConvertTo3p8p59(jet::Database& db);
void ConvertTo4p2p1(jet::Database& db);
void ConvertTo4p2p62(jet::Database& db);
void ConvertTo4p7p3(jet::Database& db);
void ConvertTo5p5p50(jet::Database& db);
void ConvertTo5p9p62(jet::Database& db);

// Stock valuation and stock takes
void ConvertTo3p0p4(jet::Database& db);
void ConvertTo3p5p59(jet::Database& db);
void ConvertTo3p5p71(jet::Database& db);
void ConvertTo3p7p56(jet::Database& db);
void ConvertTo5p6p52(jet::Database& db);

// Usage and profit records
void ConvertTo1p8p61(jet::Database& db);
void ConvertTo2p2p5(jet::Database& db);
void ConvertTo2p3p5(jet::Database& db);
void ConvertTo3p5p58(jet::Database& db);
void ConvertTo5p5p55(jet::Database& db);
void ConvertTo5p6p3(jet::Database& db);
void ConvertTo5p9p63(jet::Database& db);

// Planner, budgets, cost centres and report groups
void ConvertTo1p3p57(jet::Database& db);
void ConvertTo2p2p12(jet::Database& db);
void ConvertTo2p3p1(jet::Database& db);
void ConvertTo2p3p2(jet::Database& db);
void ConvertTo3p3p52(jet::Database& db);
void ConvertTo3p7p50(jet::Database& db);
void ConvertTo3p9p50(jet::Database& db);

// Fields, arable and store checks
void ConvertTo1p0p7(jet::Database& db);
void ConvertTo1p6p52(jet::Database& db);
void ConvertTo1p8p58(jet::Database& db);
void ConvertTo2p0p65(jet::Database& db);
void ConvertTo2p0p66();
void ConvertTo3p4p50(jet::Database& db);
void ConvertTo3p6p61(jet::Database& db);
void ConvertTo5p5p56(jet::Database& db);

// Usage event fields
void ConvertTo2p3p4(jet::Database& db);
void ConvertTo5p0p53(jet::Database& db);
void ConvertTo5p1p54(jet::Database& db);
void ConvertTo5p4p3(jet::Database& db);
void ConvertTo5p7p1(jet::Database& db);
void ConvertTo6p7p55(jet::Database& db);

// Control defaults and module versions
void ConvertTo2p8p1(jet::Database& db);
void ConvertTo2p8p52(jet::Database& db);
void ConvertTo5p0p55(jet::Database& db);

// Year end, depreciation and VAT
void ConvertTo3p7p2(jet::Database& db);
void ConvertTo3p7p54(jet::Database& db);
void ConvertTo4p0p51(jet::Database& db);
void ConvertTo4p0p55(jet::Database& db);
void ConvertTo4p1p4(jet::Database& db);
void ConvertTo4p4p6(jet::Database& db);
void ConvertTo5p6p4(jet::Database& db);
void ConvertTo6p2p55(jet::Database& db, bool blnNoQuestions = false);
void ConvertTo6p7p62(jet::Database& db);

} // namespace Update_DataSet
