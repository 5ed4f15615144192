#pragma once
// Conversion steps of data versions 1.8.53 to 7.4.51 (the first group of the
// chain's step procedures) and the field-area decoding of the driver's step
// to 0.4.3.  Each step works on the data set it is given,
// has no error handling of its own and is registered with the chain by its
// version.  The steps that the chain hands its pass-on flag take it and
// ignore it.
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace Update_DataSet {

// The first four characters of an old field record's breed text (padded
// with blanks) taken as the four bytes of a single-precision number, the
// first the lowest.  A character outside 0..255 in the ANSI code page
// raises 6 (Overflow).
float ConvertTo0p4p3(const QString& strIn);

void ConvertTo1p8p53(jet::Database& db);
void ConvertTo1p8p62(jet::Database& db);
void ConvertTo2p2p15(jet::Database& db);
void ConvertTo2p4p2(jet::Database& db);
void ConvertTo2p5p3(jet::Database& db);
void ConvertTo2p8p53(jet::Database& db);
void ConvertTo2p9p0(jet::Database& db);
void ConvertTo2p9p3(jet::Database& db);
void ConvertTo2p9p4(jet::Database& db);
void ConvertTo2p9p55(jet::Database& db);
void ConvertTo2p9p58(jet::Database& db);
void ConvertTo3p1p8(jet::Database& db);
void ConvertTo3p2p52(jet::Database& db);
void ConvertTo3p3p24(jet::Database& db);
void ConvertTo3p3p33(jet::Database& db);
void ConvertTo3p4p55(jet::Database& db);
void ConvertTo3p6p1(jet::Database& db);
void ConvertTo3p6p3(jet::Database& db);
void ConvertTo3p6p5(jet::Database& db);
void ConvertTo3p7p55(jet::Database& db);
void ConvertTo3p8p3(jet::Database& db);
void ConvertTo3p8p50(jet::Database& db);
void ConvertTo3p8p52(jet::Database& db);
void ConvertTo3p9p53(jet::Database& db);
void ConvertTo4p0p50(jet::Database& db);
void ConvertTo4p0p52(jet::Database& db);
void ConvertTo4p0p53(jet::Database& db);
void ConvertTo4p2p50(jet::Database& db);
void ConvertTo4p2p51(jet::Database& db);
void ConvertTo4p2p55(jet::Database& db);
void ConvertTo4p3p72(jet::Database& db);
void ConvertTo4p3p74(jet::Database& db);
void ConvertTo4p3p102(jet::Database& db);
void ConvertTo4p3p107(jet::Database& db);
void ConvertTo4p4p52(jet::Database& db);
void ConvertTo4p5p51(jet::Database& db);
void ConvertTo4p5p53(jet::Database& db);
void ConvertTo4p6p2(jet::Database& db);
void ConvertTo4p6p3(jet::Database& db);
void ConvertTo4p6p4(jet::Database& db);
void ConvertTo4p6p5(jet::Database& db);
void ConvertTo4p6p51(jet::Database& db);
void ConvertTo4p6p52(jet::Database& db);
void ConvertTo4p6p57(jet::Database& db);
void ConvertTo4p6p58(jet::Database& db);
void ConvertTo4p6p59(jet::Database& db);
void ConvertTo4p7p1(jet::Database& db);
void ConvertTo4p7p2(jet::Database& db);
void ConvertTo4p7p4(jet::Database& db);
void ConvertTo4p8p6(jet::Database& db);
void ConvertTo4p8p7(jet::Database& db);
void ConvertTo4p8p55(jet::Database& db);
void ConvertTo4p9p1(jet::Database& db);
void ConvertTo4p9p2(jet::Database& db);
void ConvertTo4p9p4(jet::Database& db);
void ConvertTo4p9p50(jet::Database& db);
void ConvertTo5p0p50(jet::Database& db);
void ConvertTo5p0p51(jet::Database& db);
void ConvertTo5p0p52(jet::Database& db);
void ConvertTo5p1p52(jet::Database& db);
void ConvertTo5p1p53(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p1p66(jet::Database& db);
void ConvertTo5p2p1(jet::Database& db);
void ConvertTo5p2p50(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p52(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p53(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p54(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p55(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p56(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p58(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p59(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p2p60(jet::Database& db);
void ConvertTo5p3p7(jet::Database& db);
void ConvertTo5p3p9(jet::Database& db);
void ConvertTo5p4p2(jet::Database& db, bool blnPassOnIn);
void ConvertTo5p5p54(jet::Database& db);
void ConvertTo5p6p51(jet::Database& db);
void ConvertTo5p7p63(jet::Database& db);
void ConvertTo5p7p68(jet::Database& db);
void ConvertTo5p8p60(jet::Database& db);
void ConvertTo5p8p61(jet::Database& db);
void ConvertTo5p9p61(jet::Database& db);
void ConvertTo5p9p65(jet::Database& db);
void ConvertTo6p2p51(jet::Database& db);
void ConvertTo6p2p52(jet::Database& db);
void ConvertTo6p3p4(jet::Database& db);
void ConvertTo6p3p5(jet::Database& db);
void ConvertTo6p3p54(jet::Database& db);
void ConvertTo6p3p56(jet::Database& db);
void ConvertTo6p3p68(jet::Database& db);
void ConvertTo6p5p52(jet::Database& db);
void ConvertTo6p5p56(jet::Database& db);
void ConvertTo6p7p11(jet::Database& db, bool blnPassOnIn);
void ConvertTo6p8p65(jet::Database& db, bool blnPassOnIn);
void ConvertTo7p0p51(jet::Database& db);
void ConvertTo7p1p2(jet::Database& db);
void ConvertTo7p1p58(jet::Database& db);
void ConvertTo7p4p51(jet::Database& db);

} // namespace Update_DataSet

