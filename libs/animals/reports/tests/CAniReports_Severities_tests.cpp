// The mastitis severity list.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace {

// Reads the severity recordset row by row and compares it with the two optional outputs of the
// same call, a semicolon separated list of descriptions and a dictionary. All three must describe
// the same five severities, with the list in the order of the codes 0 to 4.
TEST(CAniReports_Severities, FiveSeveritiesInCodeOrderWithTheirShortCodes)
{
    CAniReports reports;
    QString list;
    vb::Dictionary shortCodes;
    const auto rs = reports.GetMastitisSeverityRS(&list, &shortCodes);
    QStringList rows;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(vb::CLng(rs->Fields(QStringLiteral("Code")).Value()))
                    .arg(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()),
                         vb::NzStr(rs->Fields(QStringLiteral("ShortDescription")).Value()));
    EXPECT_EQ(rows, (QStringList{"0 Unknown ", "1 Mild MI", "2 Moderate MO", "3 Severe SV", "4 Toxic TX"}));
    EXPECT_EQ(list, QStringLiteral("Unknown;Mild;Moderate;Severe;Toxic"));
    EXPECT_EQ(shortCodes.Count(), 5);
    EXPECT_EQ(vb::CLng(shortCodes.Item(QString())), 0);
    // The dictionary works in reverse, from short code to number, so TX leads back to 4.
    EXPECT_EQ(vb::CLng(shortCodes.Item(QStringLiteral("TX"))), 4);
    // No list or dictionary wanted: the recordset alone.
    EXPECT_FALSE(reports.GetMastitisSeverityRS()->EOF_());
}

} // namespace
