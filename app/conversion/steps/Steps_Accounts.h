#pragma once
// Conversion steps of the accounts, payroll, stock, usage, field and option
// tables.  Each step brings the open data set (*xavora::g_dbDataSet) to the
// data version in its name, takes no arguments the driver relies on, returns
// nothing and leaves every error to the driver (vb::Error).  Steps 6.2.55 and
// 7.2.1 take the driver's no-questions flag.

namespace Update_DataSet {

// Creates the planner table (run for 0.3.31 when the data set has none).
void CreateTablePlanner();

// Payroll tables
void ConvertTo1p9p56();

// Payroll steps to 3.5.76
void ConvertTo2p0p53();
void ConvertTo2p0p54();
void ConvertTo2p0p57();
void ConvertTo3p5p51();
void ConvertTo3p5p53();
void ConvertTo3p5p62();
void ConvertTo3p5p76();

// Payroll steps from 3.8.51
void ConvertTo3p8p51();
void ConvertTo3p9p51();
void ConvertTo3p9p52();
void ConvertTo4p2p53();
void ConvertTo4p2p54();
void ConvertTo4p3p60();
void ConvertTo4p4p50();
void ConvertTo4p8p52();
void ConvertTo6p3p64();
void ConvertTo6p9p57();
void ConvertTo7p3p52();

// Nominal ledger
void ConvertTo2p1p53();
void ConvertTo2p2p1();
void ConvertTo2p2p9();
void ConvertTo2p4p4();
void ConvertTo3p3p54();
void ConvertTo3p5p55();

// Member ledger
void ConvertTo4p3p70();
void ConvertTo4p3p71();
void ConvertTo4p3p101();
void ConvertTo4p4p4();
void ConvertTo4p4p8();
void ConvertTo7p2p1(bool blnNoQuestions = false);

// Order processing
void ConvertTo3p2p50();
void ConvertTo3p2p51();
void ConvertTo3p2p62();
void ConvertTo3p3p29();
void ConvertTo3p3p30();
void ConvertTo3p3p31();
void ConvertTo3p3p63();
void ConvertTo4p0p62();
void ConvertTo4p0p63();
void ConvertTo4p3p43();
void ConvertTo5p0p4();

// Printed invoices and tax offices
void ConvertTo3p8p53();
void ConvertTo3p9p58();
void ConvertTo4p4p51();
void ConvertTo4p4p56();
void ConvertTo6p8p52();
void ConvertTo6p9p2();

// Stock items, types and groups
void ConvertTo2p2p3();
void ConvertTo2p3p6();
void ConvertTo2p3p14();
void ConvertTo2p4p1();
void ConvertTo2p4p5();
void ConvertTo3p3p21();
void ConvertTo3p3p26();
void ConvertTo3p4p51();
void ConvertTo3p8p59();
void ConvertTo4p2p1();
void ConvertTo4p2p62();
void ConvertTo4p7p3();
void ConvertTo5p5p50();
void ConvertTo5p9p62();

// Stock valuation and stock takes
void ConvertTo3p0p4();
void ConvertTo3p5p59();
void ConvertTo3p5p71();
void ConvertTo3p7p56();
void ConvertTo5p6p52();

// Usage and profit records
void ConvertTo1p8p61();
void ConvertTo2p2p5();
void ConvertTo2p3p5();
void ConvertTo3p5p58();
void ConvertTo5p5p55();
void ConvertTo5p6p3();
void ConvertTo5p9p63();

// Planner, budgets, cost centres and report groups
void ConvertTo1p3p57();
void ConvertTo2p2p12();
void ConvertTo2p3p1();
void ConvertTo2p3p2();
void ConvertTo3p3p52();
void ConvertTo3p7p50();
void ConvertTo3p9p50();

// Fields, arable and store checks
void ConvertTo1p0p7();
void ConvertTo1p6p52();
void ConvertTo1p8p58();
void ConvertTo2p0p65();
void ConvertTo2p0p66();
void ConvertTo3p4p50();
void ConvertTo3p6p61();
void ConvertTo5p5p56();

// Usage event fields
void ConvertTo2p3p4();
void ConvertTo5p0p53();
void ConvertTo5p1p54();
void ConvertTo5p4p3();
void ConvertTo5p7p1();
void ConvertTo6p7p55();

// Control defaults and module versions
void ConvertTo2p8p1();
void ConvertTo2p8p52();
void ConvertTo5p0p55();

// Year end, depreciation and VAT
void ConvertTo3p7p2();
void ConvertTo3p7p54();
void ConvertTo4p0p51();
void ConvertTo4p0p55();
void ConvertTo4p1p4();
void ConvertTo4p4p6();
void ConvertTo5p6p4();
void ConvertTo6p2p55(bool blnNoQuestions = false);
void ConvertTo6p7p62();

} // namespace Update_DataSet
