// The data entry screen set up for its stock take, stock valuation, retail
// price and field map modes on a copy of the blank data set: what each shows,
// the grid it loads and the lock the stock take holds.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/animals/dataentry/tests/EntrySheets.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "tests/TestSupport.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace frmDataEntry_StockSetUp_tests {

namespace {

// Takes day, month, year in the order the screen shows them and turns them round for DateSerial,
// so dmy(31, 12, 2024) is 31 December 2024.
vb::Date dmy(int d, int m, int y) { return vb::DateSerial(y, m, d); }

// Gives each test a blank data set, one stock item, a fixed accounting year and a loaded form. The
// revaluation service is replaced by a recorder, so a test can see what a commit asks for, or make
// it fail.
class StockModes : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A failure here returns from SetUp before the form exists, which is why TearDown tests
        // the pointer as well as Loaded().
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.strQtyFormat = QStringLiteral("#,##0.000");
        g.strCurFormat = QStringLiteral("#,##0.00");
        g.g_strCurSymbol = QStringLiteral("\u00a3");
        DataSetSettings::LoadYearEnds(*db);
        // Assigned after LoadYearEnds, so the tests run in the year 01/01/2024 to 31/12/2024
        // whatever year ends the data set holds. Today, 15/03/2024, falls inside it.
        g.g_dtmLastYE = dmy(31, 12, 2023);
        g.g_dtmThisYE = dmy(31, 12, 2024);
        g.g_dtmToday = dmy(15, 3, 2024);
        g.g_blnRPT = false;
        forms::SetBeepHandler([] {});
        // The conversion factor of 12 is what the count tests rest on: 3 typed in the grid is
        // stored as 36. The price of 9.5 is the starting value the reporting-only test expects to
        // find untouched.
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, DSStkFlag, "
            "DSLTypeUse, DSRetailPrice) VALUES ('ZF', 501, 'Dairy Nuts', 1, 3, 2, 12, True, 'R', 9.5)");
        // Raises before it records, so a failed revaluation leaves no entry in revalued. The
        // lambda holds this fixture's pointer and has to be removed before the fixture goes.
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t) {
            if (failRevalue) vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
            revalued << QStringLiteral("%1 %2").arg(id).arg(mode);
        };
        // Made last, once the globals, the item and the service stub are in place. A test that
        // changes what the screen starts from has to unload this form and make another.
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
    }
    void TearDown() override
    {
        // Comes before the unload because the stubs capture this fixture, and in one test that
        // test's own locals, which are already gone when TearDown runs.
        Update_DataSet::ResetServices();
        // A successful commit has already unloaded the form, so only one still loaded is unloaded
        // here.
        if (form && form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        // The form goes first, then any Control lock still held is released one at a time until
        // the count is zero, while the globals the loop reads are still there.
        form.reset();
        while (Locked()) xavora::pf->UnlockControl();
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Returns what the form's set-up returned and shows the form either way. False does not mean
    // the set-up failed: the retail price mode returns false with its grid filled.
    bool SetUpMode(const char* mode, const QString& filter = QString())
    {
        frmDataEntryArgs a;
        a.strModeIn = QString::fromLatin1(mode);
        a.strFilterIn = filter;
        const bool result = form->frmDataEntrySetUpParams(a);
        form->Show();
        return result;
    }
    long ItemRow(int id)
    {
        // Starts at 1 to pass over the heading row. Column 0 holds the item number as text; rows
        // without a match, such as group headings, are skipped, and -1 means the item is not
        // listed, so callers assert a row above 0.
        for (long r = 1; r < form->msgStock->Rows(); ++r)
            if (form->msgStock->TextMatrix(r, 0) == QString::number(id)) return r;
        return -1;
    }
    // This program holds the Control row lock.
    bool Locked()
    {
        auto& g = *xavora::g;
        // Count is read only when the dictionary is set; one that was never set counts as no lock.
        return g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0;
    }
    // Types a value into a grid cell through the cell editor, as a user does.
    void TypeInto(long row, long col, const QString& text)
    {
        // A failed assertion here leaves only this helper. The calling test is marked failed but
        // carries on with its next line.
        ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, row, col));
        // The focus is looked up once for the whole text and again for Return, because the first
        // key opens the cell editor and can move the focus. The callers type a single character.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // One line for each stored count: location, quantity in base units, value. "1 36 0" is
    // location 1, 36 units, no value.
    QStringList Counts() { return Column("SELECT STKDSLoc & ' ' & STKQtySeen & ' ' & STKValueSeen FROM StockTake ORDER BY STKDSLoc"); }
    std::unique_ptr<frmDataEntry> form;
    // One entry for each revaluation that went through, as the item number and the mode, such as
    // "501 STOCKVALUATION".
    QStringList revalued;
    // Read by the stub at each call, so a test can switch it on and off between two commits on the
    // same form.
    bool failRevalue = false;
};

TEST_F(StockModes, StockTakeTakesTheLockAndListsTheItemsOnTheWorkingDate)
{
    EXPECT_TRUE(SetUpMode("AST", QStringLiteral("ALL")));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("Stock Take")));
    EXPECT_EQ(form->cmdPrint->Caption(), QStringLiteral("&Print Stk Sheet"));
    EXPECT_EQ(form->fraSel1->Caption(), QStringLiteral("Stock Take Details"));
    EXPECT_TRUE(Locked());
    EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()), dmy(15, 3, 2024));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    // Matched whole, so the six-space indent and the unit in brackets are checked along with the
    // description.
    EXPECT_EQ(form->msgStock->TextMatrix(r, 6), QStringLiteral("      Dairy Nuts (tonne)"));
    EXPECT_TRUE(form->cmdPrint->Enabled());
    // An ordinary unload is what is tested here: it has to give the lock back by itself. Where the
    // tests unload quietly, they release any remaining locks in a loop of their own.
    form->blnQuietUnload = false;
    forms::Unload(*form);
    EXPECT_FALSE(Locked());
}

// A date inside the year is kept; one outside is brought to the nearer end. 05/01/2025 becomes
// 31/12/2024, and 31/12/2023, one day too early, becomes 01/01/2024.
TEST_F(StockModes, StockTakeDateFollowsTheAccountingYear)
{
    struct Case { vb::Date today, shown; };
    for (const Case& c : {Case{dmy(15, 3, 2024), dmy(15, 3, 2024)}, Case{dmy(5, 1, 2025), dmy(31, 12, 2024)},
                          Case{dmy(31, 12, 2023), dmy(1, 1, 2024)}}) {
        // Set before the new form is loaded and set up, since the date checked is the one the form
        // starts with.
        xavora::g->g_dtmToday = c.today;
        // Unloading the ordinary way gives back the stock take lock, so the next pass starts
        // without the one this pass took.
        form->blnQuietUnload = false;
        forms::Unload(*form);
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        SetUpMode("AST", QStringLiteral("ALL"));
        EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()), c.shown);
    }
}

TEST_F(StockModes, ValuationNeedsADateAndWarnsOffTheYearEnds)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #03/31/2024#, 1, 24, 60)");
    // No filter is passed: the valuation is chosen by its date in cboStkValDates, and the type
    // choice is hidden. The stock take row is stored beforehand so that there is a date to choose.
    const bool loaded = SetUpMode("VST");
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("Stock Valuation")));
    EXPECT_TRUE(form->cboStkValDates->Visible());
    EXPECT_FALSE(form->cboType->Visible());
    // The newest date is this year's end: no warning, the item listed.
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(form->rtbWarning->Visible());
    EXPECT_GT(ItemRow(501), 0);
}

// An unknown group is not an error: the choice falls back to ALL and the items are still listed.
// Set-up returns false and Commit stays disabled, as nothing has been changed yet.
TEST_F(StockModes, RetailPricesShowAllForAnUnknownGroupAndWaitForAChange)
{
    EXPECT_FALSE(SetUpMode("RPR", QStringLiteral("No Such Group")));
    EXPECT_EQ(form->cboType->Text(), QStringLiteral("ALL"));
    EXPECT_EQ(form->lblDate->Caption(), QStringLiteral("Group"));
    EXPECT_FALSE(form->dtpStkDate->Visible());
    EXPECT_FALSE(form->cmdCommit->Enabled());
    EXPECT_GT(ItemRow(501), 0);
}

TEST_F(StockModes, FieldMapLinkingListsTheMapsBesideTheFields)
{
    // The field holds its maps as pairs in one comma-separated text, a key and then a path, so
    // this is two maps. The doubled backslashes are C++ escapes for single ones.
    Run("UPDATE Control SET CFMapFiles = 'a,C:\\Maps\\North.shp,b,C:\\Maps\\South.shp'");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSName, LSEarTag, LSAddInfo1) VALUES ('F1', 90001, 'Long Acre', "
        "'F90001', 2)");
    EXPECT_TRUE(SetUpMode("FMLL"));
    EXPECT_TRUE(form->fraGrid2->Visible());
    // A heading row and two maps. The name listed is the file's own, without its folder or
    // extension: C:\Maps\South.shp shows as South.
    EXPECT_EQ(form->mhgGrid2->Rows(), 3);
    EXPECT_EQ(form->mhgGrid2->TextMatrix(2, 1), QStringLiteral("South"));
    ASSERT_EQ(form->msgStock->Rows(), 2);
    EXPECT_EQ(form->msgStock->TextMatrix(1, 2), QStringLiteral("Long Acre"));
    // The row passes as loaded. With 3 in its map number column, one past the two maps listed, the
    // check has to fail.
    EXPECT_TRUE(form->ValidateMapNumbers());
    form->msgStock->TextMatrix(1, 3, QStringLiteral("3"));
    EXPECT_FALSE(form->ValidateMapNumbers());
}

TEST_F(StockModes, FeedResultsListTheCowsByCodeWithTheirQuantities)
{
    // Inserted out of code order, so the rows can only come out as 3, 7, 12 by sorting on the
    // number. Sorted as text, 12 would come first.
    for (const char* row : {"'B1', 90004, '12', 'Daisy', 'UK1'", "'B1', 90005, '3', '', 'UK2'",
                            "'B1', 90006, '7', 'Bella', 'UK3'"})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSMgtCode, LSName, LSEarTag) VALUES (%1)")
                .arg(QString::fromLatin1(row)));
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("IPZG");
    a.dtmDateIn = vb::Variant(dmy(1, 3, 2024));
    a.dicFeedItemsIn = std::make_shared<vb::Dictionary>();
    a.dicFeedResultsIn = std::make_shared<vb::Dictionary>();
    // The items dictionary says which cows are listed; the results dictionary holds quantities,
    // here for 90004 alone. The other two cows must still get a row.
    for (int id : {90004, 90005, 90006}) a.dicFeedItemsIn->Add(vb::Variant(std::int32_t(id)), vb::Variant(0));
    a.dicFeedResultsIn->Add(vb::Variant(std::int32_t(90004)), vb::Variant(2.5));
    a.lngFeedIDIn = 501;
    // False again goes with a filled grid, as the rows checked below show.
    EXPECT_FALSE(form->frmDataEntrySetUpParams(a));
    EXPECT_EQ(form->cboParamOne->Text(), QStringLiteral("Dairy Nuts"));
    EXPECT_EQ(form->cmdDelete->Caption(), QStringLiteral("&Recalculate"));
    forms::FlexGrid& g = *form->msgStock;
    // The heading row and three cows.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedCols(), 4);
    // Codes 3, 7 and 12 in their sort order; a cow without a name shows her tag.
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("UK2"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("Bella"));
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("Daisy"));
    // The cow in row 1 has no entry in the results and shows No, while Daisy in row 3 is 90004 and
    // shows her 2.5.
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("No"));
    EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("2.5"));
    form->Show();
    // The events are processed after the resize so that the layout has settled before it is
    // measured and the picture taken.
    form->resize(1280, 1024);
    QCoreApplication::processEvents();
    EXPECT_EQ(xavtest::LayoutFaults(*form), QStringList());
    xavtest::KeepScreenshot(*form, QStringLiteral("frmDataEntry_IPZG.png"));

    form->blnQuietUnload = true;
    forms::Unload(*form);
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    // Everything else in the arguments stays as in the set-up that worked, so the error can only
    // come from the feed number of 0. It is raised, not reported through the return value.
    a.lngFeedIDIn = 0;
    const vb::Error e = xavtest::ErrorRaised([&] { form->frmDataEntrySetUpParams(a); });
    EXPECT_EQ(e.Number(), 94934);
    EXPECT_EQ(e.Description(), QStringLiteral("Invalid Feed IDNo"));
}

TEST_F(StockModes, PrintedSheetsCarryTheirHeaderLinesAndPaperWidths)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, DSStkFlag, "
        "DSLTypeUse, DSRetailPrice, DSTradNom) VALUES ('ZR', 502, 'Logs', 108, 10, 10, 1, True, 'R', 4, 'R1')");
    // Type and sequence are joined to match the code the new item carries in DSTradNom, so this
    // changes the nominal that item 502 uses.
    Run("UPDATE NominalCodes SET NomDFVAT = 'G1' WHERE NomType & NomSeq = 'R1'");
    // False is the normal result for retail prices, so the test goes on only when it gets it.
    ASSERT_FALSE(SetUpMode("RPR"));
    QStringList headers;
    QString widths;
    int inset = 0;
    // Fills the three variables and lays out msgPrint from the screen's grid. The same variables
    // are passed again for the valuation below, so that call has to replace what this one left.
    form->BuildPrintSheet(headers, widths, inset);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Retail Prices Summary"), QString()}));
    EXPECT_EQ(inset, 750);
    forms::FlexGrid& p = *form->msgPrint;
    const long item = form->ColOf(QStringLiteral("RetailItem"));
    // The print grid has the same column order as the screen's, so ColOf serves both. A width of 0
    // keeps the item number off the paper while its text stays in the grid, where the loop below
    // reads it.
    EXPECT_EQ(p.ColWidth(form->ColOf(QStringLiteral("DSIDNo"))), 0);
    EXPECT_EQ(p.ColWidth(item), 3500);
    // A row with nothing in column 0 is a group heading and has to print bold; item rows are not
    // checked.
    for (long r = 1; r < p.Rows(); ++r)
        if (p.TextMatrix(r, 0).isEmpty()) EXPECT_EQ(p.cellFormat(r, item).bold, 1) << r;   // group headings

    form->blnQuietUnload = true;
    forms::Unload(*form);
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 1, 24, 60)");
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    ASSERT_TRUE(SetUpMode("VST"));
    form->BuildPrintSheet(headers, widths, inset);
    // The second line is blank for retail prices but carries the chosen valuation date here. The
    // literal #12/31/2024# is month first and comes out as 31/12/2024.
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Stock Valuation"), QStringLiteral("31/12/2024 (End)")}));
    EXPECT_EQ(widths, QStringLiteral("0,0,0,0,0,0,1125,200,200,200,200,0"));
    // The row found in the screen's grid is used on the print grid too, so this also holds the two
    // to the same row numbering.
    const long r = ItemRow(501);
    EXPECT_EQ(form->msgPrint->TextMatrix(r, form->ColOf(QStringLiteral("Value"))), QStringLiteral("60.00"));
}

// Each stock mode's sheet opens, previews, prints and exports as a user
// does it: the grid sheets in a preview the screen hides behind until its
// close box brings it back, the feeding sheet in its own layout (the feed
// by cow, five across) over the screen, which stays shown.
TEST_F(StockModes, EachSheetPreviewsPrintsAndExports)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 1, 24, 60)");
    for (const char* row : {"'B1', 90004, '12', 'Daisy', 'UK1'", "'B1', 90005, '3', '', 'UK2'"})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSMgtCode, LSName, LSEarTag) VALUES (%1)")
                .arg(QString::fromLatin1(row)));
    struct Case {
        const char* mode;
        const char* designer;
        const char* title;
        // True for a preview shown over the screen, which stays visible; false for one the screen
        // hides behind.
        bool modal;
    };
    const Case cases[] = {
        {"AST", "rptGenericReport", "Stock Take", false},
        {"VST", "rptGenericReport", "Stock Valuation", false},
        {"RPR", "rptGenericReport", "Retail Prices Summary", false},
        {"IPZG", "rptRecordingSheet", "In-Parlour Feeding Sheet", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Drops the form left by SetUp or by the pass before. The unload is quiet, so the locks
        // are released by hand before the next form is made.
        if (form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        while (Locked()) xavora::pf->UnlockControl();
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        const QString mode = QString::fromLatin1(c.mode);
        // Feeding needs a date, a feed number and the two dictionaries, which SetUpMode has no way
        // to pass, so its arguments are built here.
        if (mode == QLatin1String("IPZG")) {
            frmDataEntryArgs a;
            a.strModeIn = mode;
            a.dtmDateIn = vb::Variant(dmy(1, 3, 2024));
            a.dicFeedItemsIn = std::make_shared<vb::Dictionary>();
            a.dicFeedResultsIn = std::make_shared<vb::Dictionary>();
            for (int id : {90004, 90005}) a.dicFeedItemsIn->Add(vb::Variant(std::int32_t(id)), vb::Variant(0));
            a.dicFeedResultsIn->Add(vb::Variant(std::int32_t(90004)), vb::Variant(2.5));
            a.lngFeedIDIn = 501;
            form->frmDataEntrySetUpParams(a);
            form->Show();
        } else {
            SetUpMode(c.mode, mode == QLatin1String("VST") ? QString() : QStringLiteral("ALL"));
        }
        form->activateWindow();
        // Real clicks and keys need the window to be active, so the pass stops here if it does not
        // become so.
        ASSERT_TRUE(xavtest::WaitUntilActive(*form));
        ASSERT_TRUE(form->cmdPrint->Enabled());
        xavtest::PrintedSheet sheet;
        // Handed to PrintEntrySheet to check the open preview. It holds the case by reference,
        // which is sound because the sheet and the callback last only for this pass.
        sheet.look = [&c](ReportDesigner& preview) {
            const report::Report& r = preview.Report();
            EXPECT_FALSE(xavtest::ItemWithText(r, QString::fromLatin1(c.title)).rect.isNull()) << "the title prints";
            // Leaves the callback, not the test: the grid sheets have only their title checked,
            // and the cow texts belong to the feeding sheet.
            if (!c.modal) return;
            // Both cows are counted, although only Daisy has a feed result.
            EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("2 Cows Selected")).rect.isNull());
            EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("2.5")).rect.isNull()) << "Daisy's feed";
        };
        // Runs the whole round of preview, print and export and records it in sheet, which the
        // checks below read. The PDF is named after the mode, so the passes do not overwrite each
        // other's.
        xavtest::PrintEntrySheet(*form, dir.filePath(mode + QStringLiteral(".pdf")), sheet);
        EXPECT_EQ(sheet.designer, QString::fromLatin1(c.designer));
        EXPECT_EQ(sheet.modal, c.modal);
        EXPECT_EQ(sheet.screenShown, c.modal) << "the screen hides behind a grid sheet";
        EXPECT_GT(sheet.pages, 0);
        EXPECT_EQ(sheet.printJobs, 1);
        EXPECT_GT(sheet.exported, 0);
        EXPECT_TRUE(sheet.screenBack) << "the screen comes back";
        EXPECT_TRUE(sheet.said.isEmpty()) << sheet.said.join('|').toStdString();
        EXPECT_TRUE(form->Loaded());
    }
}

TEST_F(StockModes, ACountTypedAndCommittedIsStoredAndTheScreenCloses)
{
    ASSERT_TRUE(SetUpMode("AST", QStringLiteral("ALL")));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    TypeInto(r, 7, QStringLiteral("3"));
    EXPECT_EQ(form->msgStock->TextMatrix(r, 7).toDouble(), 3.0);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("1 36 0")});   // 3 tonnes of 12 kg
    // Recorded by the stub from SetUp: the commit asked for exactly one revaluation, of the item
    // counted.
    EXPECT_EQ(revalued, QStringList{QStringLiteral("501 STOCKVALUATION")});
    EXPECT_FALSE(form->Loaded());
    EXPECT_FALSE(Locked());
}

TEST_F(StockModes, CountsOutsideTheStockTakeWindowAreRefusedWithItsText)
{
    ASSERT_TRUE(SetUpMode("AST", QStringLiteral("ALL")));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    TypeInto(r, 7, QStringLiteral("3"));
    // Gives the refusal its opening year date, which appears in the message as 31/12/21.
    form->dtmOpeningYearLYE = vb::Variant(dmy(31, 12, 2021));
    // 15/06/2023 is outside 2024 and is neither 31/12/2021 nor 31/12/2023, so none of the three
    // permitted cases applies. With the picker never left, the refusal has to come from Commit.
    form->dtpStkDate->Value(vb::Variant(dmy(15, 6, 2023)));   // set without leaving the picker
    forms::ScriptedDialogs dialogs;
    // The answer is queued before the commit because the message box opens inside that call.
    dialogs.Answer(forms::vbOK);
    form->cmdCommit_Click();
    EXPECT_EQ(dialogs.LastAsked().prompt.toStdString(),
              QStringLiteral("Stock Take Date must be within the current year (01/01/24 - 31/12/24), \ron the "
                             "opening year date (31/12/21) or on last year end (31/12/23).").toStdString());
    // The count of 3 was already in the grid, so an empty table shows that the date stopped the
    // whole commit.
    EXPECT_TRUE(Counts().isEmpty());
    EXPECT_TRUE(form->Loaded());
}

TEST_F(StockModes, AFailedValuationLeavesTheCountsAndTheScreenAsTheyWere)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 1, 24, 60)");
    ASSERT_TRUE(SetUpMode("VST"));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    // Written straight into the grid, so the screen holds 90 while the table still holds 60.
    form->msgStock->TextMatrix(r, form->ColOf(QStringLiteral("Value")), QStringLiteral("90.00"));
    failRevalue = true;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    // The stored value is still 60, so the failed revaluation left no half-made change behind. The
    // form stays open, but the lock must not stay with it.
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("1 24 60")});
    EXPECT_TRUE(form->Loaded());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("No stock valuation"));

    failRevalue = false;
    // The same form is committed again without retyping. Storing 90 proves that the failure kept
    // the user's value in the grid.
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("1 24 90")});
    EXPECT_FALSE(form->Loaded());
}

// A valuation row's gain is its value less the first-in-first-out value of
// its stock at the valuation date; with no such value the whole value shows.
TEST_F(StockModes, AValuationRowsGainIsItsValueLessTheFIFOValueOfItsStock)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 1, 24, 60)");
    // Holds the arguments of the latest call. full starts as true so that the check for false
    // fails if the service was never called.
    struct Asked {
        std::int32_t id = 0;
        float qty = 0;
        vb::Date at{};
        bool full = true;
    } asked;
    double fifo = 0;
    bool raise = false;
    Update_DataSet::Services().GetFIFOStockValue = [&](std::int32_t id, float qty, vb::Date at, vb::Currency& out,
                                                       bool full) {
        // Noted before the error is raised, so the arguments are checked in the failing case as
        // well.
        asked = {id, qty, at, full};
        if (raise) vb::Raise(429, QStringLiteral("GetFIFOStockValue"), QStringLiteral("No stock valuation"));
        out = vb::Currency::FromDouble(fifo);
    };
    ASSERT_TRUE(SetUpMode("VST"));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    auto& grid = *form->msgStock;
    const long valueCol = form->ColOf(QStringLiteral("Value")), gainCol = form->ColOf(QStringLiteral("ValueGain"));
    // Turns the quantity shown back into base units: the stored 24 shows as 2 units of 12, and 2
    // times 12 is the 24 the service should be asked about.
    const double base = vb::CDbl(vb::Variant(grid.TextMatrix(r, form->ColOf(QStringLiteral("Qty"))))) *
                        vb::CDbl(vb::Variant(grid.TextMatrix(r, form->ColOf(QStringLiteral("UoMConv")))));
    // Guards the comparison below: with a base of 0, the cleared quantity in asked would match
    // without any call.
    ASSERT_GT(base, 0);
    struct Case {
        double fifo;
        bool raise;
        const char* gain;
    };
    // With a value of 90.00: less 62.5 is a gain of 27.50, less 120 a loss of 30.00. A FIFO value
    // of 0 and a raised error both leave the full 90.00, the last even though fifo is 62.5.
    for (const Case& c : {Case{62.5, false, "27.50"}, Case{120, false, "-30.00"}, Case{0, false, "90.00"},
                          Case{62.5, true, "90.00"}}) {
        SCOPED_TRACE(c.fifo);
        fifo = c.fifo;
        raise = c.raise;
        // Cleared in each pass so that arguments from the pass before cannot satisfy the checks.
        asked = {};
        grid.TextMatrix(r, valueCol, QStringLiteral("90.00"));
        form->frmDataEntryStockValueUpdateStockDiff(std::int32_t(r));
        EXPECT_EQ(grid.TextMatrix(r, gainCol), QString::fromLatin1(c.gain));
        EXPECT_EQ(asked.id, 501);
        EXPECT_FLOAT_EQ(asked.qty, float(base));
        EXPECT_EQ(asked.at, dmy(31, 12, 2024));
        EXPECT_FALSE(asked.full);
    }
}

TEST_F(StockModes, AReportingOnlyUserCommitsNothing)
{
    EXPECT_FALSE(SetUpMode("RPR"));   // the screen waits for a change before Commit
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    form->msgStock->TextMatrix(r, form->ColOf(QStringLiteral("RetailPrice")), QStringLiteral("11.00"));
    // Enabled by hand, because the price was put into the grid by code and this mode opens with
    // Commit disabled.
    form->cmdCommit->Enabled(true);
    // Set only after the screen is up and changed, so it is the commit itself that has to refuse.
    xavora::g->g_blnRPT = true;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Reporting Only")));
    EXPECT_EQ(Num("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 501"), 9.5);
    EXPECT_FALSE(Locked());

    xavora::g->g_blnRPT = false;
    // The same form and the same edit now go through, which shows that the refusal left the new
    // price in the grid.
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Num("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 501"), 11.0);
}

// The screen in each of these modes at 1280x1024, kept with the test pictures.
TEST_F(StockModes, PicturesOfTheStockModes)
{
    // The stock take row below is in location 2, so that location is given a name for the
    // pictures.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZF', 2, 'Silo')");
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 2, 24, 60)");
    Run("UPDATE Control SET CFMapFiles = 'a,C:\\Maps\\North.shp,b,C:\\Maps\\South.shp'");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSName, LSEarTag, LSAddInfo1) VALUES ('F1', 90001, 'Long Acre', "
        "'F90001', 2)");
    for (const char* mode : {"AST", "VST", "RPR", "FMLL"}) {
        form->blnQuietUnload = true;
        forms::Unload(*form);
        while (Locked()) xavora::pf->UnlockControl();
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        SetUpMode(mode, QStringLiteral("ALL"));
        form->resize(1280, 1024);
        QCoreApplication::processEvents();
        // A grid with only its heading row would pass the layout check and make an empty picture,
        // so at least one more row is required.
        EXPECT_GT(form->msgStock->Rows(), 1) << mode;
        EXPECT_EQ(xavtest::LayoutFaults(*form), QStringList()) << mode;
        xavtest::KeepScreenshot(*form, QStringLiteral("frmDataEntry_%1.png").arg(QString::fromLatin1(mode)));
    }
}

} // namespace

} // namespace frmDataEntry_StockSetUp_tests
