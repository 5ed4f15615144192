// Back-dated calvings written for an animal that needs lactations before the
// first one on file.
#include "app/links/milkrecording/RecordingDates.h"

#include "app/animals/rules/tests/TradeDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace {

// Each test runs AddAdditionalLactationCalvings for the one animal inserted here, number 7001, and
// reads the result back from the Usage table. Calvings() checks the fixed columns of each row as
// it goes and hands back the dates alone, so a single list comparison covers the number of
// calvings, their dates and their order.
class AdditionalLactationCalvings : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function only; without this macro
        // the insert would still run.
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDOB, LSDeleteInd) "
            "VALUES (7001, 'B1', 'UK123456700001', 'C', #01/01/2004#, '')");
    }
    // The calvings written for the animal, newest first, as dd/mm/yyyy.
    std::vector<std::string> Calvings()
    {
        std::vector<std::string> out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT UseDate, UseDesc, UseDSIDType, UseDSID, UseType, UseDays "
                                                   "FROM Usage WHERE UseLSID = 7001 ORDER BY UseDate DESC"));
        const long calving = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            // These are EXPECT checks because a fatal ASSERT needs a function returning void; a
            // wrong column is reported and the date is still listed.
            EXPECT_EQ(rs->Fields(QStringLiteral("UseDesc")).Value().ToString(), "Additional Lact Calving");
            EXPECT_EQ(rs->Fields(QStringLiteral("UseDSIDType")).Value().ToString(), "ZZ");
            EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("UseDSID")).Value()), calving);
            EXPECT_EQ(rs->Fields(QStringLiteral("UseType")).Value().ToString(), "U");
            out.push_back(vb::Format(rs->Fields(QStringLiteral("UseDate")).Value(), QStringLiteral("dd/mm/yyyy"))
                              .toStdString());
        }
        return out;
    }
};

TEST_F(AdditionalLactationCalvings, RunBackOneIntervalApartAndOneDayApartAtTheLimit)
{
    // With an empty limit date the first calving falls on the given date and the others lie 365
    // days apart. 2008 is a leap year, so 365 days before 01/01/2009 is 02/01/2008, not the first
    // of January.
    NMR_Handling::AddAdditionalLactationCalvings(7001, D(2010, 1, 1), 3, 365, vb::Date(), QStringLiteral("B1"));
    EXPECT_EQ(Calvings(), (std::vector<std::string>{"01/01/2010", "01/01/2009", "02/01/2008"}));
    Run("DELETE FROM Usage WHERE UseLSID = 7001");
    // Steps of 365 days would reach 01/01/2009, before the limit of 01/06/2009. The run then
    // starts on the day before the given date and goes back a day at a time.
    NMR_Handling::AddAdditionalLactationCalvings(7001, D(2010, 1, 1), 3, 365, D(2009, 6, 1), QStringLiteral("B1"));
    EXPECT_EQ(Calvings(), (std::vector<std::string>{"31/12/2009", "30/12/2009", "29/12/2009"}));
}

} // namespace
