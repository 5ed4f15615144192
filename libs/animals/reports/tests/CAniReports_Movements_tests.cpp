// The movement query of the animal library without an open data set.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Calls the movement query with nothing open and checks the vb::Error it raises, once with the
// global data set pointer null and once with a freshly made Declarations. Both must give the same
// number, source and description.
TEST(CAniReports_Movements, MovementQueryWithoutADataSetRaisesAClearError)
{
    const auto saved = ulvanimals::g;
    CAniReports reports;
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound);
        ulvanimals::g = bound ? std::make_shared<Declarations>() : nullptr;
        jet::RecordsetPtr rs;
        try {
            reports.MovementQuery8(rs, false, false, 0, QString(), vb::Date(), vb::Date(), QStringLiteral("ON"),
                                   QString(), 0, 0, QString(), QString(), QString());
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 91);
            EXPECT_EQ(e.Source(), QStringLiteral("CAniReports: MovementQuery8"));
            EXPECT_EQ(e.Description(), QStringLiteral("No data set is open"));
        }
        EXPECT_FALSE(rs);
    }
    // Reached even when a check has failed, since ADD_FAILURE and the EXPECT macros do not leave
    // the test.
    ulvanimals::g = saved;
}

} // namespace
