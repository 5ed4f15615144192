// The member ledger's last statement run and direct-debit notifications.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include <gtest/gtest.h>

namespace Shared_Orvex_Data_Functions_MemberLedger_tests {

// Checks the last-run and notification look-ups against scratch tables that SetUp creates empty,
// so the no-run case can be tested before rows go in.
class MemberLedgerRuns : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        run("CREATE TABLE LMUpdatedRuns (LMRRunNo LONG, LMRDate DATETIME, LMRDirectDebitRun YESNO)");
        run("CREATE TABLE LMDDNotification (LMDDNAID LONG)");
    }
};

TEST_F(MemberLedgerRuns, TheLatestRunAndItsDirectDebitFlag)
{
    Shared_Orvex_Data_Functions f;
    // Starts as false, so the true expected below must have been set by the call.
    bool dd = false;
    EXPECT_EQ(f.GetLastLMRun(dd), 0);
    EXPECT_TRUE(dd);   // no run on file
    run("INSERT INTO LMUpdatedRuns VALUES (3, #01/05/2024#, True)");
    run("INSERT INTO LMUpdatedRuns VALUES (12, #02/05/2024#, False)");
    // Added last and with the latest date but a lower number than 12, which shows that the run
    // number decides.
    run("INSERT INTO LMUpdatedRuns VALUES (9, #03/05/2024#, True)");
    EXPECT_EQ(f.GetLastLMRun(dd), 12);
    EXPECT_FALSE(dd);

    EXPECT_FALSE(f.HasDDNotification(7));
    run("INSERT INTO LMDDNotification VALUES (7)");
    EXPECT_TRUE(f.HasDDNotification(7));
    // One member's notification must not count for another.
    EXPECT_FALSE(f.HasDDNotification(8));
}

} // namespace Shared_Orvex_Data_Functions_MemberLedger_tests
