// The data check and repair run on a copy of the reference data set: which
// steps run, what they tidy and report, the lock and the end of the run.
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/Data_Handling.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace DataCheck_tests {

// Runs CheckAndResetData with different step lists and checks what it repairs, which boxes it
// shows and whether the Control lock is free afterwards. SetUp replaces two outside parts with
// recorders: the dialog answerer adds every prompt to boxes, and the stock valuation service adds
// every call to valued. The tests then compare those lists, in order, with what the steps should
// have caused. Some tests put in their own service or answerer to raise an error or to press
// Cancel. TearDown removes the recorders, since they write into the fixture.
class DataCheck : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // Sets the earlier year ends, two as dates and the older ones as a text list, so the years
        // a run goes through do not depend on today's date.
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31),
                                       QStringLiteral("31/03/2022,31/03/2021"));
        xavora::g->g_blnAutoDepreciate = false;
        // Notes the prompt and returns a default answer, so no box can hold up a run and none goes
        // unnoticed.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
        // Stands in for the real valuation: a call is only written down as item, mode and year
        // number, such as "900 CHECKRESET -2".
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t n) {
            valued << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(n);
        };
    }
    void TearDown() override
    {
        // Both recorders hold a pointer to this fixture. They are taken out before it is
        // destroyed, or a later test would call into an object that is gone.
        Update_DataSet::ResetServices();
        forms::Dialogs::SetAnswerer({});
        ScratchDataSetTest::TearDown();
    }
    bool LockFree()
    {
        auto& g = *xavora::g;
        // The dictionary of locks may never have been made, which counts as free just like an
        // empty one.
        return !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() == 0;
    }
    QStringList boxes;
    QStringList valued;
};

// Shown by a run that reaches its end, even after warnings; its absence shows that a run stopped
// early.
const QString kDataCheckDone = QStringLiteral("Data has been Checked and Reset where necessary");

// A text naming no known step does nothing at all.
TEST_F(DataCheck, NoKnownStepDoesNothing)
{
    // A step counts only in capitals and between bars, so "IV" without bars and "|iv|" name
    // nothing. Not even the closing box appears.
    for (const char* steps : {"|XX|", "IV", "|iv|"}) {
        EXPECT_TRUE(Data_Handling::CheckAndResetData(nullptr, QString::fromLatin1(steps))) << steps;
        EXPECT_TRUE(boxes.isEmpty()) << steps;
        EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0);
    }
}

// Money is rounded to two places; payments too.
TEST_F(DataCheck, InvoiceAndPaymentValuesAreRoundedToPence)
{
    Run("DELETE FROM Invoice");
    Run("DELETE FROM Payments");
    Run("INSERT INTO Invoice (InvID, InvType, InvNet, InvVAT, InvDate) VALUES (1, 'Q', 12.3456, 1.004, #6/1/2023#)");
    Run("INSERT INTO Payments (PayID, PayInvID, PayAmnt) VALUES (1, 1, 3.3351)");
    // Neighbouring steps share the bar between them. None of the amounts lies exactly halfway
    // between two pence, so the results do not depend on how halves are rounded: 3.3351 goes up to
    // 3.34 and 1.004 down to 1.
    EXPECT_TRUE(Data_Handling::CheckAndResetData(nullptr, QStringLiteral("|PV|IV|")));
    EXPECT_DOUBLE_EQ(Num("SELECT InvNet FROM Invoice WHERE InvID = 1"), 12.35);
    EXPECT_DOUBLE_EQ(Num("SELECT InvVAT FROM Invoice WHERE InvID = 1"), 1.0);
    EXPECT_DOUBLE_EQ(Num("SELECT PayAmnt FROM Payments WHERE PayID = 1"), 3.34);
    // Two steps ran, but the closing box comes once for the whole run.
    EXPECT_EQ(boxes, QStringList{kDataCheckDone});
    EXPECT_TRUE(LockFree());
}

// Each stocked item is revalued from the oldest year on; unstocked ones never.
TEST_F(DataCheck, StockedItemsAreRevaluedYearByYear)
{
    // Clears the flag on the items already there, so that 900 is the only stocked one and the list
    // of calls is exact.
    Run("UPDATE Deadstock SET DSStkFlag = False");
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (900, 'ZM', 'Stocked', True)");
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (901, 'ZM', 'Not stocked', False)");
    EXPECT_TRUE(Data_Handling::CheckAndResetData(nullptr, QStringLiteral("|SI|")));
    // One call for each of three years, from -2 up to 0, the oldest first. Item 901 does not
    // appear.
    EXPECT_EQ(valued.join(','), "900 CHECKRESET -2,900 CHECKRESET -1,900 CHECKRESET 0");
    EXPECT_EQ(boxes, QStringList{kDataCheckDone});
}

// The faults that cannot be repaired are reported, and the run goes on.
TEST_F(DataCheck, GroupNumbersAndOrphanPaymentsAreReported)
{
    struct Case {
        const char* name;
        QStringList setUp;
        const char* steps;
        const char* warning;  // empty: none
    };
    // The first two cases differ only in the group number: 150 used under two types is reported,
    // 99 used in the same way is not.
    const Case cases[] = {
        {"duplicate group above 100",
         {"INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 150, 'One')",
          "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZG', 150, 'Two')"},
         "|GF|", "WARNING - Errors detected in Group File Structure."},
        {"duplicates up to 100 are not counted",
         {"INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 99, 'One')",
          "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZG', 99, 'Two')"},
         "|GF|", ""},
        {"payment of a missing document",
         {"DELETE FROM Payments", "INSERT INTO Payments (PayID, PayInvID, PayAmnt) VALUES (7, 99999, 1)"},
         "|OP|", "WARNING - Orphan Payments (Accounts) detected in Payments Table."},
        {"no orphans", {"DELETE FROM Payments"}, "|OP|", ""},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The cases share one data set, so the groups of an earlier case are removed before the
        // next begins; the payment cases empty their own table.
        Run("DELETE FROM StockLocGroup WHERE SLGNo IN (99, 150)");
        for (const QString& sql : c.setUp) Run(sql);
        EXPECT_TRUE(Data_Handling::CheckAndResetData(nullptr, QString::fromLatin1(c.steps))) << c.name;
        QStringList expected;
        // Looks at the first character: an empty text starts with its terminating zero, which
        // means no warning is expected.
        if (*c.warning)
            expected << QString::fromLatin1(c.warning) + "\rCheck/Reset Unable to Repair - Please contact Ulvor!";
        expected << kDataCheckDone;
        // The order counts: the warning comes first, then the closing box that shows the run went
        // on to its end.
        EXPECT_EQ(boxes, expected) << c.name;
        EXPECT_TRUE(LockFree()) << c.name;
    }
}

// An error ends the run with its box and frees the lock.
TEST_F(DataCheck, AnErrorEndsTheRunAndFreesTheLock)
{
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (900, 'ZM', 'Stocked', True)");
    // Takes the place of the recorder from SetUp, so the first valuation raises an error in the
    // middle of a run.
    Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {
        vb::Raise(4839, QStringLiteral("StockValuation: SV_UpdateStockVal"), QStringLiteral("Broken"));
    };
    EXPECT_FALSE(Data_Handling::CheckAndResetData(nullptr, QStringLiteral("|SI|OP|")));
    // One box only: the error ends the run before the closing message.
    ASSERT_EQ(boxes.size(), 1);
    // The box gives the error's number, description and source, in that order, with bars between
    // them.
    EXPECT_EQ(boxes[0], "An Error Occurred: 4839|Broken|StockValuation: SV_UpdateStockVal");
    EXPECT_TRUE(LockFree());
}

// Another computer holding the lock: nothing runs.
TEST_F(DataCheck, LockHeldElsewhereRunsNothing)
{
    // A second set of program state with its own computer name and its own connection to the same
    // file plays the other computer.
    auto g2 = std::make_shared<Declarations>();
    g2->g_strPCID = QStringLiteral("PC2");
    g2->DBDll = jet::Database::Open(db->Name(), ulvshared::DataSetPassword());
    auto pf2 = std::make_shared<PublicFunctions>();
    pf2->Setg(g2);
    ASSERT_TRUE(pf2->LockControl(QStringLiteral("Update Program Options"), QStringLiteral("Bob")));
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (900, 'ZM', 'Stocked', True)");
    // Replaces the recorder from SetUp with one that also presses Cancel, so the run is told to
    // give up when it meets the other computer's lock.
    forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
        boxes << r.prompt;
        forms::DialogAnswer a;
        a.button = forms::vbCancel;
        return a;
    });
    EXPECT_FALSE(Data_Handling::CheckAndResetData(nullptr, QStringLiteral("|SI|")));
    // No valuation was recorded although a stocked item was waiting, so the step never started.
    EXPECT_TRUE(valued.isEmpty());
    EXPECT_FALSE(boxes.contains(kDataCheckDone));
    // The second computer's lock and connection are not the fixture's, so they are let go here,
    // before TearDown.
    pf2->UnlockControl();
    g2->DBDll->Close();
}

} // namespace DataCheck_tests
