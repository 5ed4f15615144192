#pragma once
// Conversion steps of the data versions 0.3.23 to 2.6.52, the step
// procedures 2.2.2, 5.2.51 and 6.8.66, and the routines they share.  Every
// step works on the data set it is given, handles no error and leaves every
// error to the driver.  Each is registered with the chain under its version
// in the .cpp that defines it.
#include "platform/jet/Database.h"

namespace Update_DataSet {

// One function per data version: Step0p3p23 for 0.3.23, and so on.
#define XAV_INLINE_STEP_VERSIONS(X)                                                                        \
    X(0p3p23) X(0p3p25) X(0p3p30) X(0p3p31) X(0p3p34) X(0p3p35)                                          \
    X(0p4p3) X(0p4p4) X(0p4p6) X(0p4p7) X(0p4p9) X(0p4p10) X(0p4p11) X(0p4p13) X(0p4p18) X(0p4p20)      \
    X(1p0p2) X(1p0p3) X(1p0p5) X(1p0p6) X(1p0p12) X(1p0p17) X(1p1p4) X(1p1p201)                          \
    X(1p1p351) X(1p1p354) X(1p1p356) X(1p1p358) X(1p1p362)                                               \
    X(1p1p452) X(1p1p454) X(1p1p455) X(1p1p458) X(1p1p463) X(1p2p3)                                      \
    X(1p2p53) X(1p2p54) X(1p2p55) X(1p2p57) X(1p2p62) X(1p2p63) X(1p3p52) X(1p3p53) X(1p3p55) X(1p3p56)  \
    X(1p3p58) X(1p3p59) X(1p3p64) X(1p4p60) X(1p4p61) X(1p5p52) X(1p5p53)                                \
    X(1p6p53) X(1p6p55) X(1p6p60) X(1p7p51) X(1p7p52) X(1p7p54) X(1p7p60) X(1p7p62) X(1p8p52)            \
    X(1p8p54) X(1p8p57) X(1p8p65) X(1p9p2) X(1p9p52) X(1p9p62) X(2p0p6) X(2p0p52) X(2p6p52)

#define XAV_DECLARE_INLINE_STEP(v) void Step##v(jet::Database& db);
XAV_INLINE_STEP_VERSIONS(XAV_DECLARE_INLINE_STEP)
#undef XAV_DECLARE_INLINE_STEP

// Routines shared by two rows each.
void SetBSPSYearStartDate(jet::Database& db);   // rows 0.4.7 and 1.0.17
void UpdateSemenItemFlags(jet::Database& db);   // rows 1.4.60 and 1.5.53

// Step procedures of the chain.
void ConvertTo2p2p2(jet::Database& db);
void ConvertTo5p2p51(jet::Database& db);
void ConvertTo6p8p66(jet::Database& db);

// The quota feed and cost fields of the QUOTA table (used by step 3.1.8).
void AddQuotaFeedFields(jet::Database& db);

} // namespace Update_DataSet
