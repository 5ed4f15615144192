// The lesion types of lameness.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace {

// Each row as "Code FullDescription ShortDescription Lag".
QStringList Rows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // Goes to the first row before reading, so the result does not depend on where the recordset
    // was left.
    QStringList out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(vb::CLng(rs->Fields(QStringLiteral("Code")).Value()))
                   .arg(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()),
                        vb::NzStr(rs->Fields(QStringLiteral("ShortDescription")).Value()))
                   .arg(vb::CLng(rs->Fields(QStringLiteral("Lag")).Value()));
    return out;
}

// Codes run on across the kinds, 1 to 4 for B and 5 to 8 for S, while Other is 0 in both with its
// own Lag: 150 for B, 14 for S. A full stock type such as S1 is accepted as well as the single
// letter.
TEST(CAniReports_Lesions, FiveRowsPerKindInCodeOrderWithOtherLast)
{
    CAniReports reports;
    EXPECT_EQ(Rows(reports.GetLameLesionTypeRS(QStringLiteral("B"))),
              (QStringList{"1 Digital Dermatitis DD 7", "2 Foul FO 7", "3 Solar Ulcer SU 150",
                           "4 White Line Lesion WLL 150", "0 Other OT 150"}));
    // The optional dictionary maps each short code to its number. OT is a real entry with the
    // value 0, so a zero must not be taken as a sign that the code is absent.
    vb::Dictionary shortCodes;
    EXPECT_EQ(Rows(reports.GetLameLesionTypeRS(QStringLiteral("S1"), &shortCodes)),
              (QStringList{"5 Claw CL 60", "6 Foot Rot FR 14", "7 Scald SC 7", "8 Strawberry Foot Rot SFR 14",
                           "0 Other OT 14"}));
    EXPECT_EQ(shortCodes.Count(), 5);
    EXPECT_EQ(vb::CLng(shortCodes.Item(QStringLiteral("SFR"))), 8);
    EXPECT_EQ(vb::CLng(shortCodes.Item(QStringLiteral("OT"))), 0);
}

} // namespace
