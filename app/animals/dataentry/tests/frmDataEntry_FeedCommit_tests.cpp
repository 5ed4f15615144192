// The parlour feed results screen's Commit: the changed cows' quantities
// become their feed records of the feed item over its feeding periods, all
// or none, and the feeding periods those records follow.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/FeedPeriods.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace frmDataEntry_FeedCommit_tests {

namespace {

// Drives the data entry form in its feed mode over a blank scratch data set and compares the Usage
// rows that a commit leaves. The fixture seeds a feed item and three cows, OpenGrid hands the form
// its parameters, Type fills quantity cells, and FeedRows reads the outcome back as text. Stock
// valuation is replaced by a counter that can raise on a chosen call, which is how a commit is
// made to fail halfway. Records a test wants cut or amended must be inserted before its commit.
// The last test goes round the form and calls the period calculation directly.
vb::Date dmy(int d, int m, int y) { return vb::DateSerial(y, m, d); }

// Holds the form as a member, so TearDown can still unload it and free its locks when an assertion
// ends a test early.
class FeedResults : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal assertion inside a helper returns from that helper alone, so the wrapper is what
        // stops SetUp here when the data set fails to open.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.strQtyFormat = QStringLiteral("#,##0.000");
        DataSetSettings::LoadYearEnds(*db);
        g.g_dtmLastYE = dmy(31, 12, 2023);
        // Feeding with no end date runs to this day: from 02/03/2024 to 31/12/2024, both counted,
        // is 305 days.
        g.g_dtmThisYE = dmy(31, 12, 2024);
        g.g_dtmToday = dmy(15, 3, 2024);
        g.g_blnRPT = false;
        g.g_strLastAmendedItem.clear();
        forms::SetBeepHandler([] {});
        // Emptied first, so that 31/12/2023 is the one year end in the table whatever the blank
        // data set came with.
        Run("DELETE FROM YearEnds");
        Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/2023#)");
        // The item is stored under type ZF, but its feed records in Usage carry ZG with the same
        // number, 501. OpenGrid passes that number too, so the three must be changed together.
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, DSStkFlag) "
            "VALUES ('ZF', 501, 'Dairy Nuts', 1, 3, 2, 12, True)");
        for (const char* row : {"'B1', 90004, '12', 'Daisy', 'UK1'", "'B1', 90005, '3', 'Ruby', 'UK2'",
                                "'B1', 90006, '7', 'Bella', 'UK3'"})
            Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSMgtCode, LSName, LSEarTag) VALUES (%1)")
                    .arg(QString::fromLatin1(row)));
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t, const QString&, std::int32_t) {
            if (++revaluations == failAt) vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
        };
    }
    void TearDown() override
    {
        // Done first, so nothing in the rest of the teardown can call the lambda that points into
        // this fixture.
        Update_DataSet::ResetServices();
        // A successful commit has already unloaded the form, so Unload is called just for one that
        // is still open.
        if (form && form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        // The form is destroyed while the data set is still open; the base class's TearDown comes
        // last.
        form.reset();
        while (Locked()) xavora::pf->UnlockControl();
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    // The feed grid dated 01/03/2024 (amending: of the results entered on
    // 05/03/2024); Daisy had 2.5 and Ruby 0 handed in, Bella nothing.
    void OpenGrid(bool blnAmend = false)
    {
        // When a test opens the grid a second time, the assignment destroys the earlier form once
        // the new one is built.
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("IPZG");
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        // Feeding starts the day after this date: a grid dated 01/03 writes records from 02/03,
        // and one amending 05/03 works on the record of 06/03.
        a.dtmDateIn = vb::Variant(blnAmend ? dmy(5, 3, 2024) : dmy(1, 3, 2024));
        a.blnAmendIn = blnAmend;
        a.dicFeedItemsIn = std::make_shared<vb::Dictionary>();
        a.dicFeedResultsIn = std::make_shared<vb::Dictionary>();
        // All three cows are listed here, but Bella gets no entry in the results below. That is
        // what separates "nothing handed in" from Ruby's zero.
        for (int id : {90004, 90005, 90006}) a.dicFeedItemsIn->Add(vb::Variant(std::int32_t(id)), vb::Variant(0));
        a.dicFeedResultsIn->Add(vb::Variant(std::int32_t(90004)), vb::Variant(2.5));
        // Zero is a real entry: a 3 typed for Ruby counts as a change from 0, while a 7 typed for
        // Bella is ignored.
        a.dicFeedResultsIn->Add(vb::Variant(std::int32_t(90005)), vb::Variant(0.0));
        a.lngFeedIDIn = 501;
        form->frmDataEntrySetUpParams(a);
        form->Show();
    }
    // Writes the cell's text directly, without the edit box or its checks on the typed value. The
    // row is found by animal number, so the grid's sort order does not matter.
    void Type(std::int32_t animal, const char* qty)
    {
        forms::FlexGrid& g = *form->msgStock;
        const long colAnimal = form->ColOf(QStringLiteral("LSIDNo"));
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, colAnimal) == QString::number(animal)) {
                g.TextMatrix(r, form->ColOf(QStringLiteral("FeedQty")), QString::fromLatin1(qty));
                return;
            }
        // Reports a cow missing from the grid instead of passing over her. The failure is not
        // fatal, so the test runs on.
        ADD_FAILURE() << "no row for " << animal;
    }
    // A feed record of the item: animal, first day, days, quantity a day.
    void Feed(std::int32_t animal, vb::Date first, int days, double qty, int type)
    {
        // The date goes in as a month-first literal between # signs, as Jet SQL reads it. In the
        // rows checked below UseNAID is 0 on a record that still runs and 1 on one that has been
        // ended.
        Run(QStringLiteral("INSERT INTO Usage (UseType, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, "
                           "UseQtyPerDay, UseNAID, UseDSLoc) VALUES ('U', 'ZG', 501, 'B1', %1, #%2#, %3, %4, %5, 1)")
                .arg(animal)
                .arg(xavora::pf->DateToUSstr(first))
                .arg(days)
                .arg(qty)
                .arg(type));
    }
    // The feed records, one line each.
    std::string FeedRows()
    {
        // Sorted by cow and then date, so the expected text does not depend on the order of
        // writing. With no feed records the result is an empty string.
        return Column("SELECT UseLSID & ' ' & Format(UseDate, 'dd/mm/yyyy') & ' ' & UseDays & ' ' & UseQtyPerDay & "
                      "' ' & UseNAID & ' ' & UseLSIDType FROM Usage WHERE UseDSIDType = 'ZG' ORDER BY UseLSID, UseDate")
            .join(QLatin1Char('\n'))
            .toStdString();
    }
    bool Locked()
    {
        // The dictionary may not have been set yet, so that is tested before its count is read.
        auto& g = *xavora::g;
        return g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0;
    }

    std::unique_ptr<frmDataEntry> form;
    // Counts from the start of the test and is not reset between commits.
    int revaluations = 0;
    // The number of the revaluation that fails, counted from 1. The count is raised before it is
    // compared, so 0 matches no call.
    int failAt = 0;
};

TEST_F(FeedResults, ChangedCowsGetFeedRecordsOverTheItemsPeriodsAndTheScreenCloses)
{
    // A stock take of the item cuts the feeding; Ruby is sold on 20/03.
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES (501, 'ZF', #03/10/2024#, 1, 5)");
    // The last feeding day is the one before the sale: 11/03 to 19/03 is 9 days, and the record is
    // written as ended.
    Run("INSERT INTO Movements (MoveType, MoveIDType, MoveLSID, MoveDate) VALUES ('M', 'Y', 90005, #03/20/2024#)");
    // Seeded with 0 days. Ending it on 01/03 gives 29 days of February and 1 of March, the 30
    // expected below.
    Feed(90004, dmy(1, 2, 2024), 0, 2.5, 0);   // Daisy's running record
    OpenGrid();
    Type(90004, "4");
    Type(90005, "3");
    Type(90006, "7");   // not handed in: left alone
    form->CommitFeedResultsStep();

    EXPECT_EQ(FeedRows(), "90004 01/02/2024 30 2.5 1 B1\n"   // ended the day before
                          "90004 02/03/2024 9 4 1 B1\n"
                          "90004 11/03/2024 296 4 0 B1\n"   // runs to the year end
                          "90005 02/03/2024 9 3 1 B1\n"
                          "90005 11/03/2024 9 3 1 B1");      // to the day before the sale
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(form->Loaded());
    // A first entry leaves this empty; amending sets it, as a later test checks.
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
}

// Quantities typed with real keys: Commit is offered while the first one is
// still in its cell and stores it; a quantity below nothing is refused at
// the cell with a word and keeps its text.
TEST_F(FeedResults, AQuantityTypedIsCommittedFromItsCellAndANegativeOneRefused)
{
    OpenGrid();
    // Real keys go to the application's focus widget, so the window must be active before any are
    // sent.
    form->activateWindow();
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    forms::FlexGrid& g = *form->msgStock;
    const auto rowOf = [&](int animal) {
        // Both returns have to be long, or the lambda's return type could not be deduced; hence
        // -1L for a cow not found.
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, form->ColOf(QStringLiteral("LSIDNo"))) == QString::number(animal)) return r;
        return -1L;
    };
    const long qty = form->ColOf(QStringLiteral("FeedQty"));
    // Each key to the widget the focus is in when it comes.
    const auto keys = [](const char* text) {
        for (const char* c = text; *c; ++c) {
            QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*c)));
            // Lets a change of focus, such as from the grid to the edit box, take effect before
            // the next key looks for its target.
            QCoreApplication::processEvents();
        }
    };
    ASSERT_FALSE(form->cmdCommit->Enabled());
    QStringList prompts;
    forms::ScriptedDialogs dialogs;
    // More answers than the one message expected, so an extra prompt is recorded and shows up in
    // the comparison.
    for (int i = 0; i < 5; ++i)
        dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
            prompts << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });

    ASSERT_TRUE(xavtest::ClickCell(g, rowOf(90005), qty));
    keys("-5");
    EXPECT_TRUE(form->cmdCommit->Enabled()) << "offered while typing";
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Feed cannot be negative.")});
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->txtGridAmend->Visible());
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("-5"));
    EXPECT_TRUE(FeedRows().empty());
    // Escape drops it, and Commit goes grey again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->txtGridAmend->Visible());
    EXPECT_FALSE(form->cmdCommit->Enabled());

    ASSERT_TRUE(xavtest::ClickCell(g, rowOf(90004), qty));
    keys("4");
    ASSERT_TRUE(form->cmdCommit->Enabled());
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Loaded());
    // There is no stock take in this test, so the feeding stays in one record.
    EXPECT_EQ(FeedRows(), "90004 02/03/2024 305 4 0 B1");   // to the year end
}

TEST_F(FeedResults, UnchangedOrNoQuantitiesWriteNothing)
{
    OpenGrid();
    // The text differs from 2.5 but the value does not, so quantities must be compared as numbers
    // for this to pass.
    Type(90004, "2.50");   // the same as handed in
    Type(90005, "No");
    form->CommitFeedResultsStep();
    EXPECT_TRUE(FeedRows().empty());
    EXPECT_FALSE(Locked());
}

TEST_F(FeedResults, AmendingFromTheStartChangesTheRunningRecordInPlace)
{
    // The result entered on 05/03 started its record on 06/03.
    Feed(90004, dmy(6, 3, 2024), 10, 2.5, 0);
    OpenGrid(true);
    Type(90004, "3");
    form->CommitFeedResultsStep();
    // The record begins on the very day the amendment applies to, so it is not cut: its start, 10
    // days and 0 stay and the quantity alone changes.
    EXPECT_EQ(FeedRows(), "90004 06/03/2024 10 3 0 B1");
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("IPFeed"));

    // A zero amends by deleting the record of that day.
    OpenGrid(true);
    Type(90004, "0");
    xavora::g->g_strLastAmendedItem.clear();
    // The grid shows the present 2.5 handed in, so 0 is a change.
    form->CommitFeedResultsStep();
    EXPECT_TRUE(FeedRows().empty());
    EXPECT_FALSE(Locked());
}

TEST_F(FeedResults, AFailingCowLeavesTheDataSetAsItWasAndTheLockFree)
{
    Feed(90004, dmy(1, 2, 2024), 0, 2.5, 0);
    // Taken before the commit, so the check covers the start, days and quantity of Daisy's old
    // record as well as the absence of new ones.
    const std::string before = FeedRows();
    OpenGrid();
    Type(90004, "4");
    Type(90005, "3");
    // Daisy's running record is cut and her new one written (two
    // revaluations); Ruby's record then fails to revalue the item.
    failAt = 3;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    form->CommitFeedResultsStep();
    // Shows that the commit got as far as Ruby. Without it, a commit that wrote nothing would also
    // leave the rows equal.
    EXPECT_EQ(revaluations, 3);
    EXPECT_EQ(FeedRows(), before);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("No stock valuation")));
}

TEST_F(FeedResults, AReportingOnlyUserChangesNothing)
{
    OpenGrid();
    Type(90004, "4");
    // Set after the grid is open, so it is the commit that has to refuse.
    xavora::g->g_blnRPT = true;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    form->CommitFeedResultsStep();
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Reporting Only")));
    EXPECT_TRUE(FeedRows().empty());
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(form->Loaded());
}

// The feeding periods, with no animal unless named.
TEST_F(FeedResults, FeedingPeriodsAreCutAtPeriodEndsAndByTheAnimalsMoves)
{
    using DeadStockTest::FeedPeriod;
    using DeadStockTest::FeedPeriods;
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES (501, 'ZF', #03/01/2024#, 1, 5)");
    // A second stock take on the same day at another location must not add a cut: the periods
    // still meet at 01/03 and 02/03.
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES (501, 'ZF', #03/01/2024#, 2, 5)");
    Run("INSERT INTO Movements (MoveType, MoveIDType, MoveLSID, MoveDate) VALUES ('M', 'P', 90006, #01/10/2024#)");
    // Bella is there from 10/01 until the day before this move, so her feeding runs from 10/01 to
    // 09/04, cut once by the stock take.
    Run("INSERT INTO Movements (MoveType, MoveIDType, MoveLSID, MoveDate) VALUES ('M', 'Z', 90006, #04/10/2024#)");
    struct Case {
        const char* name;
        vb::Date start;
        // With no end the periods run on to 31/12/2024, unless the animal leaves earlier.
        std::optional<vb::Date> end;
        bool firstOnly;
        std::int32_t animal;
        FeedPeriods want;
        // True in the one case where the animal's leaving ends the feeding.
        bool movedOff;
    } cases[] = {
        {"two periods", dmy(1, 1, 2024), std::nullopt, false, 0,
         {{dmy(1, 1, 2024), dmy(1, 3, 2024)}, {dmy(2, 3, 2024), dmy(31, 12, 2024)}}, false},
        {"end at the stock take", dmy(1, 1, 2024), dmy(1, 3, 2024), false, 0, {{dmy(1, 1, 2024), dmy(1, 3, 2024)}},
         false},
        {"first only", dmy(1, 1, 2024), std::nullopt, true, 0, {{dmy(1, 1, 2024), dmy(1, 3, 2024)}}, false},
        {"one day on the stock take", dmy(1, 3, 2024), std::nullopt, false, 0,
         {{dmy(1, 3, 2024), dmy(1, 3, 2024)}, {dmy(2, 3, 2024), dmy(31, 12, 2024)}}, false},
        {"past year end", dmy(30, 12, 2023), dmy(5, 1, 2024), false, 0,
         {{dmy(30, 12, 2023), dmy(31, 12, 2023)}, {dmy(1, 1, 2024), dmy(5, 1, 2024)}}, false},
        {"bought then died", dmy(1, 1, 2024), std::nullopt, false, 90006,
         {{dmy(10, 1, 2024), dmy(1, 3, 2024)}, {dmy(2, 3, 2024), dmy(9, 4, 2024)}}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // the check.
        bool movedOff = !c.movedOff;
        EXPECT_EQ(DeadStockTest::GetFeedPeriodEnd(501, c.start, c.end, c.firstOnly, c.animal, movedOff), c.want)
            << c.name;
        EXPECT_EQ(movedOff, c.movedOff) << c.name;
    }
}

} // namespace

} // namespace frmDataEntry_FeedCommit_tests
