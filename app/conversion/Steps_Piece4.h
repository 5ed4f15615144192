#pragma once
// Conversion steps of data versions 1.8.53 to 7.4.51 (the first group of the
// chain's step procedures) and the field-area decoding of the driver's step
// to 0.4.3.  Each step works on the open data set (xavora::g_dbDataSet),
// has no error handling of its own and is registered with the chain by its
// version.  The steps that the chain hands its pass-on flag take it and
// ignore it.
#include <QString>

namespace Update_DataSet {

// The first four characters of an old field record's breed text (padded
// with blanks) taken as the four bytes of a single-precision number, the
// first the lowest.  A character outside 0..255 in the ANSI code page
// raises 6 (Overflow).
float ConvertTo0p4p3(const QString& strIn);

void ConvertTo1p8p53();
void ConvertTo1p8p62();
void ConvertTo2p2p15();
void ConvertTo2p4p2();
void ConvertTo2p5p3();
void ConvertTo2p8p53();
void ConvertTo2p9p0();
void ConvertTo2p9p3();
void ConvertTo2p9p4();
void ConvertTo2p9p55();
void ConvertTo2p9p58();
void ConvertTo3p1p8();
void ConvertTo3p2p52();
void ConvertTo3p3p24();
void ConvertTo3p3p33();
void ConvertTo3p4p55();
void ConvertTo3p6p1();
void ConvertTo3p6p3();
void ConvertTo3p6p5();
void ConvertTo3p7p55();
void ConvertTo3p8p3();
void ConvertTo3p8p50();
void ConvertTo3p8p52();
void ConvertTo3p9p53();
void ConvertTo4p0p50();
void ConvertTo4p0p52();
void ConvertTo4p0p53();
void ConvertTo4p2p50();
void ConvertTo4p2p51();
void ConvertTo4p2p55();
void ConvertTo4p3p72();
void ConvertTo4p3p74();
void ConvertTo4p3p102();
void ConvertTo4p3p107();
void ConvertTo4p4p52();
void ConvertTo4p5p51();
void ConvertTo4p5p53();
void ConvertTo4p6p2();
void ConvertTo4p6p3();
void ConvertTo4p6p4();
void ConvertTo4p6p5();
void ConvertTo4p6p51();
void ConvertTo4p6p52();
void ConvertTo4p6p57();
void ConvertTo4p6p58();
void ConvertTo4p6p59();
void ConvertTo4p7p1();
void ConvertTo4p7p2();
void ConvertTo4p7p4();
void ConvertTo4p8p6();
void ConvertTo4p8p7();
void ConvertTo4p8p55();
void ConvertTo4p9p1();
void ConvertTo4p9p2();
void ConvertTo4p9p4();
void ConvertTo4p9p50();
void ConvertTo5p0p50();
void ConvertTo5p0p51();
void ConvertTo5p0p52();
void ConvertTo5p1p52();
void ConvertTo5p1p53(bool blnPassOnIn);
void ConvertTo5p1p66(bool blnPassOnIn);
void ConvertTo5p2p1();
void ConvertTo5p2p50(bool blnPassOnIn);
void ConvertTo5p2p52(bool blnPassOnIn);
void ConvertTo5p2p53(bool blnPassOnIn);
void ConvertTo5p2p54(bool blnPassOnIn);
void ConvertTo5p2p55(bool blnPassOnIn);
void ConvertTo5p2p56(bool blnPassOnIn);
void ConvertTo5p2p58(bool blnPassOnIn);
void ConvertTo5p2p59(bool blnPassOnIn);
void ConvertTo5p2p60();
void ConvertTo5p3p7();
void ConvertTo5p3p9();
void ConvertTo5p4p2(bool blnPassOnIn);
void ConvertTo5p5p54();
void ConvertTo5p6p51();
void ConvertTo5p7p63();
void ConvertTo5p7p68();
void ConvertTo5p8p60();
void ConvertTo5p8p61();
void ConvertTo5p9p61();
void ConvertTo5p9p65();
void ConvertTo6p2p51();
void ConvertTo6p2p52();
void ConvertTo6p3p4();
void ConvertTo6p3p5();
void ConvertTo6p3p54();
void ConvertTo6p3p56();
void ConvertTo6p3p68();
void ConvertTo6p5p52();
void ConvertTo6p5p56();
void ConvertTo6p7p11(bool blnPassOnIn);
void ConvertTo6p8p65(bool blnPassOnIn);
void ConvertTo7p0p51();
void ConvertTo7p1p2();
void ConvertTo7p1p58();
void ConvertTo7p4p51();

// The sort-key column of the saved query MgtCodeSort as Jet SQL over the
// column MgtCodeStripped (shared by the steps 5.2.54 and 5.2.59).
QString MgtCodeSortColumnSql();

} // namespace Update_DataSet
