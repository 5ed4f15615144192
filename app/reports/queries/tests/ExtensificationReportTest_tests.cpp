// The reconciliation sources by home country.
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

// The sources depend on the home country in the global object and on the direct flag, so each case
// sets the global, asks afresh and compares the Code column in row order. With I, for example, the
// leading 5 is there when direct is true and gone when it is false.
TEST(ExtensificationReportTest, ReconciliationSourcesByHomeCountry)
{
    xavora::CreateGlobalObjects();
    const struct {
        const char* home;
        bool direct;
        std::vector<int> codes;
    } cases[] = {
        {"E", true, {6, 1, 2, 3, 4}}, {"X", false, {2, 3, 4}}, {"I", true, {5, 3, 4}}, {"I", false, {3, 4}},
        {"O", true, {3, 4}},          {"", true, {6, 1, 2, 3, 4}},  // an empty home country counts as Great Britain
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        xavora::g->g_strHomeCountry = QString::fromLatin1(c.home);
        auto rs = ExtensificationReportTest::GetReconciliationSources(QStringLiteral("LREC"), c.direct);
        std::vector<int> codes;
        for (; !rs->EOF_(); rs->MoveNext()) codes.push_back(int(vb::CLng(rs->Fields("Code").Value())));
        EXPECT_EQ(codes, c.codes);
    }
    // The loop ends with an empty home country in the global, so E is put back before the first
    // row's description is checked.
    xavora::g->g_strHomeCountry = QStringLiteral("E");
    auto rs = ExtensificationReportTest::GetReconciliationSources(QStringLiteral("LREC"), true);
    EXPECT_EQ(vb::NzStr(rs->Fields("FullDescription").Value()), QStringLiteral("CTS Direct")) << "on its first row";
}
