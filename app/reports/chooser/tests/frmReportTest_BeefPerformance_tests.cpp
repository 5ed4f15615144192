// The beef performance reports run from the chooser by mouse, on a farm
// with a dairy herd and beef stores bought in beside it.
#include "app/reports/chooser/frmReportTest.h"

#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace frmReportTest_BeefPerformance_tests {

// Two dairy cows; two stores bought into "Stores" of a beef stock type,
// weighed, fed as a group, the first sold.
const char kDairyAndStores[] = R"(
2023-01-10 purchase UK300001 sex=C dob=2020-03-01
2023-01-10 purchase UK300002 sex=C dob=2020-04-01
2024-03-01 purchase UK700001 sex=S dob=2023-03-01 type=B2 group=Stores price=600 seller="Hill Farm"
2024-03-01 purchase UK700002 sex=S dob=2023-04-01 type=B2 group=Stores price=500 seller="Hill Farm"
2024-03-01 weight UK700001 value=300
2024-03-01 weight UK700002 value=250
2024-03-02 groupfeed Stores feed="Beef Nuts" qty=10 days=100 value=500
2024-09-01 weight UK700001 value=600
2024-09-01 weight UK700002 value=500
2024-10-01 sale UK700001 buyer="County Market" price=1500 weight=610
)";

class frmReportTest_BeefPerformance : public xavtest::ChooserReportScreenTest {};

// Each beef report started by "Show Report" (not from its criteria page)
// lists the stores bought in, without the criteria being changed first.
TEST_F(frmReportTest_BeefPerformance, ShownAtOnceTheyListTheStoresBoughtIn)
{
    ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kDairyAndStores, QStringLiteral("BEEF.VDF")));
    struct BeefCase {
        const char* code;
        const char* tag;   // a store the report lists
    };
    const BeefCase cases[] = {
        {"COST", "UK700002"}, {"SALE", "UK700001"}, {"MARG", "UK700001"}, {"PPR", "UK700001"}, {"WEIG", "UK700002"},
    };
    for (const BeefCase& c : cases) {
        SCOPED_TRACE(c.code);
        shown.clear();
        frmGenericAniReport* r = runFrom(QStringLiteral("GAS"), QString::fromLatin1(c.code));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_Reports->m_strRpt, QString::fromLatin1(c.code));
        const forms::FlexGrid& g = *r->msgReport;
        QStringList rows;
        for (long row = g.FixedRows(); row < g.Rows(); ++row) rows << shownRow(g, row);
        EXPECT_TRUE(rows.join('/').contains(QLatin1String(c.tag)))
            << "type " << r->cboType->Text().toStdString() << ": " << rows.join(" / ").toStdString() << " said "
            << shown.join('|').toStdString();
        EXPECT_TRUE(r->cboType->Enabled()) << "the stock type can be chosen";
        forms::Unload(*r);
        if (chooser && chooser->Loaded()) forms::Unload(*chooser);
        chooser.reset();
    }
    EXPECT_EQ(ends, 0);
}

} // namespace frmReportTest_BeefPerformance_tests
