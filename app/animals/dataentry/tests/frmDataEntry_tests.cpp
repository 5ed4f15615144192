// The bulk data entry screen's frame on a copy of the blank data set: its
// set-up in every mode, the focus gate over the criteria, the stock-take date
// window, cells typed with real keys, checked and stored, the figures worked
// out from a row, the form's keys, Clear and closing.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace frmDataEntry_tests {

namespace {

// Takes the day first, so the tables below read as British dates: dmy(31, 12, 2023) is 31 December
// 2023. DateSerial wants the year first.
vb::Date dmy(int d, int m, int y) { return vb::DateSerial(y, m, d); }

// Keys typed one by one into whichever widget has the focus as each arrives.
void TypeKeys(const QString& keys)
{
    // The focus is looked up again for each character, because the first key on the grid opens the
    // editor and the rest must go there. Handling events after each key lets that move of the
    // focus finish before the next one. Some widget must have the focus, and characters outside
    // Latin-1 cannot be typed this way.
    for (QChar ch : keys) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QApplication::processEvents();
    }
}

// A control's widget may hold the widget that really takes the keys, so focus on a child inside it
// counts as focus on the control.
bool HasFocus(forms::Control* c)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == c->widget() || c->widget()->isAncestorOf(f));
}

// Gives each test its own loaded form on a blank data set, with the formats and year ends fixed so
// that the expected texts do not depend on what ran before. The helpers drive the form's own
// members directly, so many tests can set strMode and lay in a grid without going through a mode's
// set-up.
class DataEntryTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal failure inside a helper leaves that helper only. The macro makes SetUp stop too,
        // before a form is built on a data set that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_bAlwaysShowDataName = false;
        // The expected cell texts follow these formats: a price typed as 2.5 is stored as 2.50,
        // and 1,250.5 as 1250.50. A test that wants thousands separators changes the format
        // itself.
        g.strQtyFormat = QStringLiteral("0.00");
        g.strCurFormat = QStringLiteral("0.00");
        g.g_blnDaysView = false;
        // With these two year ends the current year runs from 01/01/24 to 31/12/24, which the
        // stock-take dates below are measured against.
        g.g_dtmLastYE = dmy(31, 12, 2023);
        g.g_dtmThisYE = dmy(31, 12, 2024);
        // The handler counts into this fixture, so TearDown has to take it away before the fixture
        // goes.
        forms::SetBeepHandler([this] { ++beeps; });
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, so there may be no form, and a test may
        // have closed the form itself. The quiet flag goes on before the unload because a test can
        // leave blnDataChanged set, and closing would then ask about the changes.
        if (form && form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        // The form goes first, while the beep handler and the data set are still there for
        // anything its destruction touches.
        form.reset();
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Runs a mode's real set-up with a fixed filter and intro mode, and hands back the form's
    // answer. Tests that only need the screen in a mode ignore that answer, since RPR gives false
    // although it is a known mode.
    bool SetUpMode(const char* mode)
    {
        frmDataEntryArgs a;
        a.strModeIn = QString::fromLatin1(mode);
        a.strFilterIn = QStringLiteral("a filter");
        a.strIntroModeIn = QStringLiteral("M");
        return form->frmDataEntrySetUpParams(a);
    }
    void Show()
    {
        form->Show();
        form->activateWindow();
        // Keys are sent to the application's focus widget, which is null until one of its windows
        // is active, so the helper waits for that. After five seconds it goes on regardless, and
        // the test's own checks then report the trouble.
        QElapsedTimer t;
        t.start();
        while (!form->isActiveWindow() && t.elapsed() < 5000) QApplication::processEvents();
    }
    // Lays rows into the grid as a loader would: a heading row of keys, the
    // column map, the editable range of each data row.
    void Grid(const QStringList& keys, const std::vector<QStringList>& rows, long rowData = 0)
    {
        forms::FlexGrid& grid = *form->msgStock;
        // The heading row counts as a row: two data rows make three grid rows, with the data in
        // rows 1 and 2.
        grid.Rows(long(rows.size()) + 1);
        grid.Cols(keys.size());
        grid.FixedRows(1);
        grid.FixedCols(1);
        // The map is built anew with every grid, because ColOf finds columns by it. A map left
        // from an earlier layout would send a store to the wrong column.
        form->dicCols = std::make_shared<vb::Dictionary>();
        for (int c = 0; c < keys.size(); ++c) {
            grid.TextMatrix(0, c, keys[c]);
            // Every column starts visible at the same width. A width of 0 hides a column, which
            // the tests on yields, ages and prices make use of.
            grid.ColWidth(c, 1000);
            form->dicCols->Add(vb::Variant(keys[c]), vb::Variant(std::int32_t(c)));
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A row may be shorter than the heading row. Its further cells are not written here,
            // nor cleared.
            for (int c = 0; c < rows[r].size(); ++c) grid.TextMatrix(long(r) + 1, c, rows[r][c]);
            grid.RowData(long(r) + 1, rowData);
        }
    }
    // Reads a cell by its column key, so the expectations stay right when a test lays its columns
    // out differently.
    QString Cell(long row, const char* key) const
    {
        return form->msgStock->TextMatrix(row, form->ColOf(QString::fromLatin1(key)));
    }
    // Stores text typed into the editor on a cell, as the editor's loss of
    // focus does; false when the value was refused.
    bool Store(long row, const char* key, const QString& text)
    {
        // StoreGridValue works on the cell named by lngEditRow and lngEditCol and on the editor's
        // text, so all of these are set before the call.
        form->lngEditRow = row;
        form->lngEditCol = form->ColOf(QString::fromLatin1(key));
        form->txtGridAmend->Visible(true);
        form->txtGridAmend->Text(text);
        // Marks the text as typed. Without it an empty text could pass for an editor opened and
        // left alone, which keeps the old value instead of clearing it.
        form->blnEditorTyped = true;
        const bool stored = form->StoreGridValue();
        // After a refusal the editor stays open with its text, so a test can check that nothing
        // the user typed was lost.
        if (stored) form->txtGridAmend->Visible(false);
        return stored;
    }
    // The status choice every animal mode's set-up fills: "ALL" chosen.
    void AllStatuses()
    {
        // The entry has to be in the list before the next line can choose it by its text.
        form->ulvcboStatus->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
        form->cboStatus->Text(QStringLiteral("ALL"));
    }

    // Owned by the fixture. Tests that need a fresh screen assign a new one here, and TearDown
    // copes with a form that is already unloaded.
    std::unique_ptr<frmDataEntry> form;
    // Counts from the start of the test, so a test interested in one step notes the count before
    // it and compares.
    int beeps = 0;
};

TEST_F(DataEntryTest, EachModeGetsItsCaptionHelpAndTheStandardGrid)
{
    // modeAfter differs from mode in one case: MRECOZRI becomes MREC, and blnOZRI keeps the
    // difference.
    struct Case { const char* mode; const char* caption; int help; const char* modeAfter; };
    const Case cases[] = {
        {"AST", "Xavora - Stock Take", 254, "AST"},
        {"RPR", "Xavora - Retail Prices", 255, "RPR"},
        {"MREC", "Xavora - Milk Recording", 278, "MREC"},
        {"MRECOZRI", "Xavora - Milk Recording", 278, "MREC"},
        {"IPZG", "Xavora - Feed Results", 0, "IPZG"},
        {"VST", "Xavora - Stock Valuation", 253, "VST"},
        {"FMLL", "Xavora - Field Map Linking", 1106, "FMLL"},
        {"MRO", "Xavora - MRO Translation Table", 289, "MRO"},
        {"MCODE", "Xavora - Set Management Codes", 0, "MCODE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A set-up leaves its caption, flags and grid behind, so each case closes the last form
        // and starts on a new one.
        form->blnQuietUnload = true;
        forms::Unload(*form);
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        forms::ScriptedDialogs dialogs;
        // Eight OK answers are queued so that messages a set-up may show do not wait for a user.
        for (int i = 0; i < 8; ++i) dialogs.Answer(forms::vbOK);
        try {
            // The answer is not checked here, because RPR gives false although its caption and
            // help are set. The next tests cover the answers.
            SetUpMode(c.mode);
        } catch (const vb::Error&) {
            // A mode's own set-up may refuse what it was handed (feed results
            // without a feed): the error reaches the caller, the mode's
            // title and help already set.
            EXPECT_EQ(form->strTitle, QString::fromLatin1(c.caption).mid(9));
            // Caption, window state and strMode are not checked on this path, since the set-up
            // stopped part way. Another kind of exception is not caught here and fails the test.
            EXPECT_EQ(form->HelpContextID(), c.help);
            continue;
        }
        EXPECT_EQ(form->Caption(), QString::fromLatin1(c.caption));
        // "Xavora - " is nine characters long, so mid(9) turns "Xavora - Stock Take" into "Stock
        // Take".
        EXPECT_EQ(form->strTitle, QString::fromLatin1(c.caption).mid(9));
        EXPECT_EQ(form->HelpContextID(), c.help);
        EXPECT_EQ(form->strMode, QString::fromLatin1(c.modeAfter));
        // Wrapping the mode in a QByteArray compares the text; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(form->blnOZRI, QByteArray(c.mode) == "MRECOZRI");
        EXPECT_FALSE(form->blnSettingUp);
        EXPECT_FALSE(form->blnDataChanged);
        EXPECT_FALSE(form->flexReport->Visible());
        // Other messages are allowed during a set-up, but the one for an unknown mode would mean
        // the mode was not recognised.
        for (const auto& asked : dialogs.Asked())
            EXPECT_NE(asked.prompt, QStringLiteral("frmDataEntry - Unknown Mode"));
    }
}

TEST_F(DataEntryTest, AnUnknownOrLowerCaseModeIsRefusedWithTheFilterKept)
{
    // Modes are matched with their case, so "ast" is refused although AST is a mode. SEQ is
    // refused here as well, though the cell checks further down are run with strMode set to it
    // directly.
    for (const char* mode : {"ast", "SEQ", "XYZ"}) {
        SCOPED_TRACE(mode);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(SetUpMode(mode));
        // Asserted, because LastAsked on the next line needs a question to look at.
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("frmDataEntry - Unknown Mode"));
        // The refused text stays in strMode and the filter passed in still reaches the type box,
        // so the screen shows what it was called with.
        EXPECT_EQ(form->strMode, QString::fromLatin1(mode));
        EXPECT_EQ(form->cboType->Text(), QStringLiteral("a filter"));
        EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Xavora - ")));
    }
}

TEST_F(DataEntryTest, RetailPricesAnswerFalseTheFieldAndCodeModesTrue)
{
    // The four set-ups run one after another on the same form, so the eight answers are shared
    // between them.
    forms::ScriptedDialogs dialogs;
    for (int i = 0; i < 8; ++i) dialogs.Answer(forms::vbOK);
    // False does not by itself mean an unknown mode: RPR is one the form knows. A caller must not
    // read this answer as a failure without looking at the mode.
    EXPECT_FALSE(SetUpMode("RPR"));
    EXPECT_TRUE(SetUpMode("FMLL"));
    EXPECT_TRUE(SetUpMode("MRO"));
    EXPECT_TRUE(SetUpMode("MCODE"));
}

// The window of dates a stock take may be entered on, and the words of its
// refusal.
TEST_F(DataEntryTest, StockTakeDateWindowAndItsRefusal)
{
    // lye is the last year end, oye the opening year date and d the date tried. An empty refusal
    // means the date is accepted; warning tells whether the note about last year's accounts must
    // then show.
    struct Case { vb::Date lye, oye, d; const char* refusal; bool warning; };
    // With the last year end 31/12/23, both ends of the current year pass, 01/01/24 and 31/12/24,
    // and so do the two single dates 31/12/21 and 31/12/23. 15/06/23 lies between those two and is
    // refused. When the opening date equals the last year end, the refusal names that date once,
    // in a shorter sentence. The \r is part of the compared text.
    const Case cases[] = {
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(1, 1, 2024), "", false},
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(31, 12, 2024), "", false},
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(31, 12, 2023), "", true},
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(31, 12, 2021), "", false},
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(15, 6, 2023),
         "Stock Take Date must be within the current year (01/01/24 - 31/12/24), \r"
         "on the opening year date (31/12/21) or on last year end (31/12/23).",
         false},
        {dmy(31, 12, 2023), dmy(31, 12, 2021), dmy(5, 1, 2025),
         "Stock Take Date must be within the current year (01/01/24 - 31/12/24), \r"
         "on the opening year date (31/12/21) or on last year end (31/12/23).",
         false},
        {dmy(31, 12, 2023), dmy(31, 12, 2023), dmy(30, 12, 2023),
         "Stock Take Date must be within the current year (01/01/24 - 31/12/24)\r"
         "or on the opening year date (31/12/23).",
         false},
        {dmy(31, 12, 2023), dmy(31, 12, 2023), dmy(31, 12, 2023), "", true},
    };
    SetUpMode("AST");
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::Format(vb::Variant(c.d), QStringLiteral("dd/mm/yyyy")).toStdString());
        // Only the last year end and the opening date change from case to case; this year's end
        // stays at 31/12/24 from SetUp.
        xavora::g->g_dtmLastYE = c.lye;
        form->dtmOpeningYearLYE = vb::Variant(c.oye);
        // StockTakeDateRefusal only gives the words. ValidateControl, called below, also shows
        // them and moves the picker. Standard strings are compared so that a failure prints
        // readable text.
        EXPECT_EQ(form->StockTakeDateRefusal(c.d).toStdString(), std::string(c.refusal));
        form->dtpStkDate->Value(vb::Variant(c.d));
        forms::ScriptedDialogs dialogs;
        // An answer is queued even for dates that should pass, so a message shown by mistake is
        // recorded and fails the check below instead of waiting.
        dialogs.Answer(forms::vbOK);
        const bool accepted = form->ValidateControl(QStringLiteral("dtpStkDate"));
        EXPECT_EQ(accepted, QByteArray(c.refusal).isEmpty());
        if (accepted) {
            EXPECT_TRUE(dialogs.Asked().empty());
            // The warning belongs to the last year end alone: 31/12/23 shows it, while 31/12/21 as
            // an earlier opening date does not. The cases run on one form, so this also checks
            // that the note is hidden again.
            EXPECT_EQ(form->rtbWarning->Visible(), c.warning);
            if (c.warning)
                EXPECT_TRUE(form->rtbWarning->TextRTF().contains(
                    QStringLiteral("Changing these quantities may affect the accounts year ending 31/12/23.")));
        } else {
            ASSERT_EQ(dialogs.Asked().size(), 1u);
            EXPECT_EQ(dialogs.LastAsked().prompt.toStdString(), std::string(c.refusal));
            // The picker goes to the nearest end of the current year.
            const vb::Date reset = c.d.serial <= c.lye.serial ? c.lye + 1 : xavora::g->g_dtmThisYE;
            // After 15/06/23 the picker reads 01/01/24, the day after the last year end; after
            // 05/01/25 it reads 31/12/24. So a refused date does not stay in the picker.
            EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()).serial, reset.serial);
        }
    }
}

TEST_F(DataEntryTest, TheFocusGateSendsTheUserBackToTheFirstInvalidCriterion)
{
    // The set-up comes first, and the valid criteria go in after it, so the first pass through the
    // gate has nothing to object to.
    SetUpMode("AST");
    form->dtmOpeningYearLYE = vb::Variant(dmy(31, 12, 2021));
    form->ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    form->cboType->Text(QStringLiteral("ALL"));
    form->dtpStkDate->Value(vb::Variant(dmy(1, 3, 2024)));
    Show();
    // Another form's list in the global list: the first gate builds its own.
    xavora::g->strCurValidationList = QStringLiteral("frmOther");
    xavora::g->ValidationObjList->Add(vb::Variant(QStringLiteral("cboNowhere")));
    // The gate checks the criteria that stand before the control the user is going to, and answers
    // whether the user may go on. The target itself is left out, which is why the last check of
    // this test passes with the type still invalid.
    EXPECT_TRUE(form->ValidateBefore(form->cboParamOne));
    EXPECT_EQ(xavora::g->strCurValidationList, QStringLiteral("frmDataEntry"));
    // An exact count, so the foreign entry "cboNowhere" must be gone and not merely joined by the
    // form's own. A control added to or taken from the form's list changes this number.
    EXPECT_EQ(xavora::g->ValidationObjList->Count(), 28);
    EXPECT_EQ(beeps, 0);

    // Both the date and the type invalid: the date, which stands first.
    form->cboType->Text(QStringLiteral("No such type"));
    form->dtpStkDate->Value(vb::Variant(dmy(15, 6, 2023)));
    {
        // The refused date shows its message, so an answer must be ready before the gate is tried.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(form->ValidateBefore(form->cboParamOne));
    }
    // At least one beep is asked for, not an exact number.
    EXPECT_GE(beeps, 1);
    EXPECT_TRUE(HasFocus(form->dtpStkDate));

    // A hidden control before the target is never checked.
    form->dtpStkDate->Visible(false);
    // The refusal above has already set the date back to 01/01/24, and the picker is now hidden,
    // so the type is the first criterion left to stop at.
    EXPECT_FALSE(form->ValidateBefore(form->cboParamOne));
    EXPECT_TRUE(HasFocus(form->cboType));
    // Nothing invalid before the type itself.
    EXPECT_TRUE(form->ValidateBefore(form->cboType));
}

// Line numbers typed with real keys on the grid: the editor opens on the
// first digit, Enter stores the number as four digits and moves down; the
// number another animal holds is refused and Escape leaves the cell as it
// was; Clear asks first and starts again.
TEST_F(DataEntryTest, ACellTypedWithRealKeysIsCheckedStoredAndCleared)
{
    // The set-up runs before the rows are laid in, so nothing it does to the grid can take their
    // place.
    SetUpMode("MRO");
    AllStatuses();
    Grid({"LSIDNo", "LSEarTag", "MROLine"},
         {{"101", "UK 1", ""}, {"102", "UK 2", ""}, {"103", "UK 3", ""}});
    Show();
    forms::FlexGrid& grid = *form->msgStock;
    // A real click gives the grid the focus and makes the cell current, and the keys below depend
    // on both.
    ASSERT_TRUE(xavtest::ClickCell(grid, 1, 2));
    ASSERT_EQ(grid.Row(), 1);
    ASSERT_EQ(grid.Col(), 2);
    // The 1 goes to the grid, which opens the editor with it; the 2 goes to the editor. The text
    // "12" shows that the first digit was neither lost nor doubled.
    TypeKeys(QStringLiteral("12"));
    EXPECT_TRUE(form->txtGridAmend->Visible());
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Line numbers are padded to four digits, so 12 is stored as 0012, and a later 12 must be
    // recognised as the same number.
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("0012"));
    EXPECT_FALSE(form->txtGridAmend->Visible());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(form->blnDataChanged);
    // The one button has two jobs. With unsaved values it reads "Cl&ear" and empties the entries;
    // without them it reads "&Abandon".
    EXPECT_EQ(form->cmdAbandon->Caption(), QStringLiteral("Cl&ear"));
    EXPECT_TRUE(form->cmdCommit->Enabled());

    // A letter is taken with the rest, and the whole text refused with a
    // message; the first animal's number is refused for the second.
    grid.Col(2);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        TypeKeys(QStringLiteral("1x2"));
        EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("1x2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral(" must be a number, such as 12 or 1,500.")))
            << dialogs.LastAsked().prompt.toStdString();
        EXPECT_EQ(grid.TextMatrix(2, 2), QString());
        EXPECT_TRUE(form->txtGridAmend->Visible());
        // All three characters are selected after the refusal, so the next key replaces the text
        // instead of adding to it.
        EXPECT_EQ(form->txtGridAmend->SelLength(), 3);
    }
    // The count is taken here because the steps before this one may have beeped; only the refusal
    // of the duplicate is measured.
    const int before = beeps;
    TypeKeys(QStringLiteral("12"));   // over the selected text
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("12"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral(": two animals cannot share a line number.")))
            << dialogs.LastAsked().prompt.toStdString();
    }
    // The refused number does not reach the cell, and the editor stays open with its two
    // characters selected, ready to be typed over.
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    EXPECT_TRUE(form->txtGridAmend->Visible());
    EXPECT_EQ(form->txtGridAmend->SelLength(), 2);
    EXPECT_EQ(beeps, before + 1);
    // Escape in the editor gives up the typed text only. The key must not travel on to the form,
    // where it would press the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form->txtGridAmend->Visible());
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    EXPECT_TRUE(form->Loaded());   // Escape in the box closes nothing

    // The first animal's own number again is accepted; once it takes
    // another, 12 is free for the second.
    EXPECT_TRUE(Store(1, "MROLine", QStringLiteral("12")));
    // Moving the first animal from 0012 to 0007 must also release 0012. If the old number stayed
    // taken, the store for the second animal below would be refused.
    EXPECT_TRUE(Store(1, "MROLine", QStringLiteral("7")));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("0007"));
    EXPECT_TRUE(Store(2, "MROLine", QStringLiteral("12")));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("0012"));

    // Escape presses the button, now "Cl&ear", once, also from a control
    // that leaves the key to the form.
    for (forms::Control* from : std::initializer_list<forms::Control*>{form->msgStock, form->cmdCommit}) {
        SCOPED_TRACE(from->Name().toStdString());
        forms::ScriptedDialogs dialogs;
        // Two Cancels are queued although one question is expected. If both the control and the
        // form acted on the key, the second question would be answered and show up as a count of
        // 2.
        dialogs.Answer(forms::vbCancel).Answer(forms::vbCancel);
        from->SetFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(form->Loaded());
    }
    // Clear: Cancel keeps everything, OK starts again.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Are you sure you wish to clear all values entered?"));
        // Cancel must leave the changed flag and the caption alone, or the entries could later be
        // dropped without a question.
        EXPECT_TRUE(form->blnDataChanged);
        EXPECT_EQ(form->cmdAbandon->Caption(), QStringLiteral("Cl&ear"));
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
        // After OK the form is back in its starting state but still open: nothing counts as
        // changed, there is nothing to commit, and the button reads "&Abandon" again.
        EXPECT_FALSE(form->blnDataChanged);
        EXPECT_EQ(form->cmdAbandon->Caption(), QStringLiteral("&Abandon"));
        EXPECT_FALSE(form->cmdCommit->Enabled());
        EXPECT_TRUE(form->Loaded());
    }
}

// What each mode makes of a typed value.
TEST_F(DataEntryTest, TypedValuesAreCheckedAndFormattedByModeAndColumn)
{
    // A null stored means the text is refused. An empty string is different: the value is accepted
    // and the cell ends up empty.
    struct Case { const char* mode; const char* column; long row; const char* typed; const char* stored; };
    // Some values are brought into range and others refused: a discount of 150 becomes 99.9 and -5
    // becomes 0.0, but a fat of 10.5 is refused where 10 passes. Commas count only as thousands
    // separators, so 1,250.5 is 1250.50 while 1,5 is refused. 2.505 has one decimal more than a
    // price can show and is refused, not rounded.
    const Case cases[] = {
        {"RPR", "Discount", 1, "150", "99.9"},
        {"RPR", "Discount", 1, "-5", "0.0"},
        {"RPR", "Discount", 1, "", "0.0"},
        {"RPR", "RetailPrice", 1, "", "0.00"},
        {"RPR", "RetailPrice", 1, "abc", nullptr},
        {"MREC", "MAQty1", 1, "120", nullptr},        // a cow
        {"MREC", "MAQty1", 2, "120", "120.0"},        // a bulk tank
        {"MREC", "MAFat", 1, "10", "10.00"},
        {"MREC", "MAFat", 1, "10.5", nullptr},
        {"MREC", "MACellTBC", 1, "10000", nullptr},
        {"MREC", "MACellTBC", 1, "250", "250"},
        {"MREC", "MASampleID", 1, "S1", "S1"},
        {"MREC", "MASampleID", 2, "S1", nullptr},     // held by the first cow
        {"MCODE", "LastCalvedDate", 1, "3/4/2023", "03/04/2023"},
        {"MCODE", "LastCalvedDate", 1, "no date", nullptr},
        {"MCODE", "LastCalvedDate", 1, "", ""},
        {"MCODE", "LactNo", 1, "3", "3"},
        {"IPZG", "FeedQty", 1, "N", "No"},
        {"IPZG", "FeedQty", 1, "", "0.00"},
        {"IPZG", "FeedQty", 2, "N", nullptr},         // has feed results
        {"VST", "Value", 1, "25", "0.00"},           // a row without stock
        {"VST", "Qty", 2, "3", "3.00"},
        {"FMLL", "MapNo", 1, "7", "7"},
        {"FMLL", "MapNo", 1, "A1", nullptr},
        {"FMLL", "MapNo", 1, "abc", nullptr},
        {"FMLL", "MapNo", 1, "40000", nullptr},
        // What a column cannot hold exactly is refused, never read as
        // another number; a negative only where the column takes one.
        {"RPR", "RetailPrice", 1, "-2.50", "-2.50"},
        {"RPR", "RetailPrice", 1, "1,5", nullptr},
        {"RPR", "RetailPrice", 1, "1,250.5", "1250.50"},
        {"RPR", "RetailPrice", 1, "2.505", nullptr},
        {"RPR", "RetailPrice", 1, "$5", nullptr},
        {"IPZG", "FeedQty", 1, "-1.5", nullptr},
        {"IPZG", "FeedQty", 1, "+1.5", "1.50"},
        {"IPZG", "FeedQty", 1, "abc", nullptr},
        {"IPZG", "FeedQty", 1, "1e3", nullptr},
        {"VST", "Qty", 2, "-3", nullptr},
        {"VST", "Qty", 2, "99999999999", nullptr},
        {"FMLL", "MapNo", 1, "-5", nullptr},
        {"FMLL", "MapNo", 1, "1.5", nullptr},
        {"FMLL", "MapNo", 1, "1,5", nullptr},
        {"FMLL", "MapNo", 1, "", ""},                 // unlinked
    };
    // A text a column cannot hold is also named in a message.
    forms::ScriptedDialogs dialogs;
    // One answer for each message that may come. 21 of the cases are refusals, so forty is enough;
    // add to it if the table grows far.
    for (int i = 0; i < 40; ++i) dialogs.Answer(forms::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.column + " " + c.typed);
        // The mode is set directly, without its set-up, so whatever the set-up would have reset is
        // reset by hand here.
        form->strMode = QString::fromLatin1(c.mode);
        form->blnOZRI = false;
        // These two lookups belong to the last case's grid. Left in place, a sample ID or number
        // from that grid could count as taken in this one.
        form->dicKeyByAnimal.reset();
        form->dicAnimalByKey.reset();
        const QString mode = form->strMode;
        if (mode == QLatin1String("RPR"))
            Grid({"DSIDNo", "Desc", "RetailPrice", "Discount"}, {{"1", "Wormer", "2.50", "5.0"}});
        else if (mode == QLatin1String("MREC"))
            Grid({"LSIDNo", "LSIDType", "LSMgtCode", "MASampleID", "MAQty1", "MAQty2", "MAQty3", "MAFat",
                  "MAProtein", "MALactose", "MACellTBC"},
                 {{"11", "DC", "1"}, {"12", "MB", "TANK"}});
        else if (mode == QLatin1String("MCODE"))
            Grid({"LSIDNo", "LSMgtCode", "LactNo", "LastCalvedDate"}, {{"11", "1", "2", "01/01/23"}});
        else if (mode == QLatin1String("IPZG")) {
            // Animal 12 in row 2 gets a feed result and animal 11 in row 1 does not. That is why
            // "N" becomes "No" in row 1 and is refused in row 2.
            Grid({"LSIDNo", "FeedQty"}, {{"11", ""}, {"12", ""}});
            form->dicFeedResults = std::make_shared<vb::Dictionary>();
            form->dicFeedResults->Add(vb::Variant(std::int32_t(12)), vb::Variant(2.0));
        } else if (mode == QLatin1String("VST"))
            Grid({"DSIDNo", "Qty", "UoMConv", "UnitValue", "Value", "ValueGain"},
                 {{"1", "0", "1", "", "", ""}, {"2", "0", "1", "", "", ""}});
        else if (mode == QLatin1String("FMLL"))
            Grid({"LSIDNo", "FieldName", "MapNo"}, {{"11", "Top Field", ""}});
        // Neither valuation row has stock. The special valuation is switched on for row 2 only, so
        // row 1 shows a value of 25 falling to 0.00 and row 2 shows a quantity being typed.
        form->blnSpecialValuation = mode == QLatin1String("VST") && c.row == 2;
        // The first cow has to hold S1 before the second tries it, or there is no duplicate to
        // refuse.
        if (mode == QLatin1String("MREC") && c.row == 2 && QByteArray(c.column) == "MASampleID")
            ASSERT_TRUE(Store(1, "MASampleID", QStringLiteral("S1")));
        // Cleared after the preparing store above, which sets it, so the flag tells about the
        // value under test alone.
        form->blnDataChanged = false;
        const QString before = Cell(c.row, c.column);
        const int beepsBefore = beeps;
        const bool stored = Store(c.row, c.column, QString::fromLatin1(c.typed));
        // The answer, the cell, the changed flag and the beep are checked together. A refusal must
        // leave the cell as it was, beep once and not mark the data as changed.
        EXPECT_EQ(stored, c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(Cell(c.row, c.column), QString::fromLatin1(c.stored));
            EXPECT_TRUE(form->blnDataChanged);
        } else {
            EXPECT_EQ(Cell(c.row, c.column), before);
            EXPECT_EQ(beeps, beepsBefore + 1);
            EXPECT_FALSE(form->blnDataChanged);
        }
    }
}

// A value refused at its cell says which field and which rule: a text where
// a number goes, a quantity below nothing, a number another animal holds, a
// text longer than its field, and a worked-out amount past what money holds.
TEST_F(DataEntryTest, ARefusalNamesTheFieldAndItsRule)
{
    struct Case {
        const char* mode;
        const char* column;
        long row;
        const char* typed;
        const char* message;
    };
    // The messages name the field by the heading text, which in these grids is the column key. The
    // SEQ grid lies the other way round, with the field's name at the start of the row, hence "Cow
    // Number" for column C1. A duplicate is described by its holder: code and ear tag for a line
    // number, management code and name for a sample ID.
    const Case cases[] = {
        {"FMLL", "MapNo", 1, "abc", "MapNo must be a number, such as 12 or 1,500."},
        {"IPZG", "FeedQty", 1, "-5", "FeedQty cannot be negative."},
        {"MRO", "MROLine", 2, "12", "MROLine 0012 is already given to 7 UK1: two animals cannot share a line number."},
        {"MREC", "MASampleID", 2, "S1", "MASampleID S1 is already given to 1 Daisy: two cows cannot share a sample ID."},
        {"MREC", "MASampleID", 2, "12345678901", "MASampleID takes at most 10 characters."},
        {"MCODE", "LSMgtCode", 1, "1234567", "LSMgtCode takes at most 6 characters."},
        {"SEQ", "C1", 2, "1234567", "Cow Number takes at most 6 characters."},
        {"VST", "UnitValue", 1, "1000000000000",
         "UnitValue 1000000000000 makes the Value 1,000,000,000,000,000,000.00, more than the largest amount it can "
         "hold (922,337,203,685,477.50)."},
        {"VST", "Value", 2, "900000000000000",
         "Value 900000000000000 makes the UnitValue 900,000,000,000,000,000.00, more than the largest amount it can "
         "hold (922,337,203,685,477.50)."},
    };
    // The amounts inside the valuation messages are written with the currency format, so the
    // expected texts with their commas need this one.
    xavora::g->strCurFormat = QStringLiteral("#,##0.00");
    // The answers below write into this list, so it is declared before the dialogs object and
    // outlives it.
    QStringList prompts;
    forms::ScriptedDialogs dialogs;
    // Each answer notes the prompt before saying OK, so the whole text of every message can be
    // compared.
    for (int i = 0; i < 20; ++i)
        dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
            prompts << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.column + " " + c.typed);
        form->strMode = QString::fromLatin1(c.mode);
        form->blnOZRI = false;
        form->blnSpecialValuation = false;
        form->dicKeyByAnimal.reset();
        form->dicAnimalByKey.reset();
        const QString mode = form->strMode;
        if (mode == QLatin1String("FMLL")) {
            Grid({"LSIDNo", "FieldName", "MapNo"}, {{"11", "Top Field", ""}});
        } else if (mode == QLatin1String("IPZG")) {
            Grid({"LSIDNo", "FeedQty"}, {{"11", ""}});
            form->dicFeedResults = std::make_shared<vb::Dictionary>();
        } else if (mode == QLatin1String("MRO")) {
            Grid({"LSIDNo", "Code", "EarTag", "MROLine"}, {{"11", "7", "UK1", ""}, {"12", "8", "UK2", ""}});
            // Stores 0012 for animal 11, so that the same number in row 2 meets a holder.
            ASSERT_TRUE(Store(1, "MROLine", QStringLiteral("12")));
        } else if (mode == QLatin1String("MREC")) {
            Grid({"LSIDNo", "LSIDType", "LSMgtCode", "LSName", "MASampleID"},
                 {{"11", "DC", "1", "Daisy"}, {"12", "DC", "2", "Ruby"}});
            ASSERT_TRUE(Store(1, "MASampleID", QStringLiteral("S1")));
        } else if (mode == QLatin1String("MCODE")) {
            Grid({"LSIDNo", "LSMgtCode", "LactNo", "LastCalvedDate"}, {{"11", "", "2", ""}});
        } else if (mode == QLatin1String("SEQ")) {
            Grid({"Row", "C1"}, {{"Sequence Number", "1"}, {"Cow Number", ""}});
        } else if (mode == QLatin1String("VST")) {
            // The quantities push the worked-out amounts past the limit. 1,000,000 at
            // 1,000,000,000,000 each makes 1,000,000,000,000,000,000, and a value of
            // 900,000,000,000,000 over a quantity of 0.001 makes a unit value of
            // 900,000,000,000,000,000. Both typed figures are within the limit themselves, so it
            // is the derived one that is refused.
            Grid({"DSIDNo", "Qty", "UoMConv", "UnitValue", "Value", "ValueGain"},
                 {{"1", "1000000", "1", "", "", ""}, {"2", "0.001", "1", "", "", ""}});
        }
        const QString before = Cell(c.row, c.column);
        // Drops anything the preparing stores may have said, so the list holds only what the
        // refusal says.
        prompts.clear();
        EXPECT_FALSE(Store(c.row, c.column, QString::fromLatin1(c.typed)));
        // Compares the whole list, so a second message is as much a failure as a wrong one.
        EXPECT_EQ(prompts, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(Cell(c.row, c.column), before);
        EXPECT_EQ(form->txtGridAmend->Text(), QString::fromLatin1(c.typed)) << "every character kept";
    }
}

// Where Enter in the editor moves to, by mode.
TEST_F(DataEntryTest, EnterStoresAndMovesOnAsTheModeWants)
{
    // Gives the grid and the cell being edited, then the row and column where Enter must land.
    struct Case {
        const char* what;
        const char* mode;
        QStringList keys;
        std::vector<QStringList> rows;
        long rowData;
        long editRow;
        const char* editKey;
        const char* typed;
        long row;
        const char* colKey;
    };
    const QStringList price{"DSIDNo", "Desc", "RetailPrice", "Discount", "Changed"};
    const QStringList milk{"LSIDNo", "MAQty1", "MAQty2", "MAQty3", "MASampleID"};
    const QStringList stock{"DSIDNo", "Desc", "Loc1", "Loc2", "Diff", "Spare", "BaseDiff"};
    const QStringList valuation{"DSIDNo", "Qty", "UoMConv", "UnitValue", "Value", "ValueGain"};
    // In the milk case the cow above has MAQty1 and MASampleID filled, so Enter on MAQty1 in row 2
    // skips MAQty2 and MAQty3. In the valuation case row 2 has a quantity of 0, so Enter goes from
    // row 1 to row 3. On the last price there is no row below, and the cell stays where it is.
    const Case cases[] = {
        {"a price's discount: the next row", "RPR", price, {{"1", "A", "2.00", "1.0", ""}, {"2", "B", "3.00", "", ""}},
         0, 1, "Discount", "5", 2, "Desc"},
        {"the last price's discount: stays", "RPR", price, {{"1", "A", "2.00", "1.0", ""}, {"2", "B", "3.00", "", ""}},
         0, 2, "Discount", "5", 2, "Discount"},
        {"a price: the discount beside it", "RPR", price, {{"1", "A", "2.00", "1.0", ""}}, 0, 1, "RetailPrice", "4",
         1, "Discount"},
        {"the first recorded cow visits every column", "MREC", milk, {{"11", "", "", "", ""}, {"12", "", "", "", ""}},
         0, 1, "MAQty1", "20", 1, "MAQty2"},
        {"a later cow only the columns the cow above filled", "MREC", milk,
         {{"11", "20.0", "", "", "S1"}, {"12", "", "", "", ""}}, 0, 2, "MAQty1", "18", 2, "MASampleID"},
        {"a stock count on the last location: the next row", "AST", stock,
         {{"901", "Hay", "", "", "", "", ""}, {"902", "Straw", "", "", "", "", ""}}, 23, 1, "Loc2", "", 2, "Desc"},
        {"a valuation: the next row with stock, same column", "VST", valuation,
         {{"1", "5", "1", "", "", ""}, {"2", "0", "1", "", "", ""}, {"3", "4", "1", "", "", ""}}, 0, 1, "UnitValue",
         "2", 3, "UnitValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->strMode = QString::fromLatin1(c.mode);
        form->blnGridHasData = false;
        Grid(c.keys, c.rows, c.rowData);
        // Hides the "Changed" column, which leaves Discount as the last visible one. Enter there
        // must go to the next row and not stop in a column the user cannot see.
        if (form->strMode == QLatin1String("RPR")) form->msgStock->ColWidth(4, 0);
        // The current cell is set first, because OpenGridEditor is told nothing about which cell
        // to edit.
        form->msgStock->Row(c.editRow);
        form->msgStock->Col(form->ColOf(QString::fromLatin1(c.editKey)));
        form->OpenGridEditor();
        form->txtGridAmend->Visible(true);
        form->txtGridAmend->Text(QString::fromLatin1(c.typed));
        form->blnEditorTyped = true;
        // Called directly, so the test needs no shown window. It stores the text, closes the
        // editor and moves the current cell.
        form->MoveAfterEnter();
        EXPECT_FALSE(form->txtGridAmend->Visible());
        EXPECT_EQ(form->msgStock->Row(), c.row);
        EXPECT_EQ(form->msgStock->Col(), form->ColOf(QString::fromLatin1(c.colKey)));
    }
}

// Arrow keys on the grid pass over heading rows in the direction of travel,
// and from the first data row upwards move down.
TEST_F(DataEntryTest, ArrowKeysPassOverHeadingRows)
{
    form->strMode = QStringLiteral("FMLL");
    // The criteria as the last load left them: no load when the gate checks them.
    form->m_loaded.strEnterprise = QStringLiteral("ANY");
    form->m_loaded.strFieldGroup = QStringLiteral("0");
    // Rows 1 and 3 are headings with a group name in the first column; rows 2 and 4 are fields
    // that can be edited.
    Grid({"LSIDNo", "FieldName", "MapNo"},
         {{"Arable", "", ""}, {"11", "Top Field", ""}, {"Grass", "", ""}, {"12", "Low Meadow", ""}});
    Show();
    forms::FlexGrid& grid = *form->msgStock;
    ASSERT_TRUE(xavtest::ClickCell(grid, 2, 1));
    ASSERT_EQ(grid.Row(), 2);
    struct Step { Qt::Key key; long row; };
    // Down from row 2 passes heading row 3 and lands on 4, and Up goes back to 2. A further Up
    // finds only heading row 1, so the search turns round and ends on row 2 again instead of
    // resting on a heading.
    for (const Step& step : {Step{Qt::Key_Down, 4}, Step{Qt::Key_Up, 2}, Step{Qt::Key_Up, 2}}) {
        xavtest::Press(grid.widget(), step.key);
        EXPECT_EQ(grid.Row(), step.row);
    }
}

// The grid loads again only when a criterion changed, or when forced.
TEST_F(DataEntryTest, TheGridLoadsAgainOnlyWhenACriterionChanged)
{
    SetUpMode("AST");
    form->ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    form->cboType->Text(QStringLiteral("ALL"));
    form->dtpStkDate->Value(vb::Variant(dmy(1, 3, 2024)));
    // The forced load makes the form remember the present criteria, which the unforced calls below
    // are compared with.
    form->LoadGrid(false, true);
    EXPECT_EQ(form->m_loaded.strType, QStringLiteral("ALL"));
    // Whether a row laid in before the call is still there after it.
    const auto keptAfterLoad = [&](const std::function<void()>& change, bool force) {
        // A real load replaces the rows, so a made-up row that is still there proves that no load
        // ran.
        Grid({"DSIDNo", "Desc"}, {{"1", "a row laid in by the test"}});
        change();
        form->LoadGrid(false, force);
        // The row count is tested first, as a load may leave the heading row alone and then there
        // is no row 1 to read.
        return form->msgStock->Rows() > 1 && form->msgStock->TextMatrix(1, 1) == QStringLiteral("a row laid in by the test");
    };
    EXPECT_TRUE(keptAfterLoad([] {}, false));    // unchanged: no load
    EXPECT_FALSE(keptAfterLoad([] {}, true));    // forced
    // A change of one day in the stock-take date is enough to load again.
    EXPECT_FALSE(keptAfterLoad([&] { form->dtpStkDate->Value(vb::Variant(dmy(2, 3, 2024))); }, false));
    // The load just before took in the new date, so the same criteria now count as unchanged.
    EXPECT_TRUE(keptAfterLoad([] {}, false));
    // Forgetting the criteria makes the next load run.
    form->LoadGrid(true, false);
    // With the first argument true the remembered type is emptied. It then differs from "ALL" on
    // the screen, so the next ordinary call loads although the user changed nothing.
    EXPECT_TRUE(form->m_loaded.strType.isEmpty());
    EXPECT_FALSE(keptAfterLoad([] {}, false));
}

// Which keys open the editor on the grid.
TEST_F(DataEntryTest, KeysThatOpenTheEditorOnTheGrid)
{
    struct Case { const char* mode; bool special; long row; char key; bool opens; };
    // Row 2 has a quantity of 0, so a valuation opens there only when it is a special one. In the
    // feed grid a 7 opens the editor even on animal 12, which has results: refusing is left to the
    // store, which sees the whole text.
    const Case cases[] = {
        {"VST", false, 1, '5', true},  {"VST", false, 2, '5', false}, {"VST", true, 2, '5', true},
        // Any other character but a blank opens it: the store checks the
        // whole text, so no key is dropped to leave another number.
        {"IPZG", false, 1, 'N', true}, {"IPZG", false, 2, 'N', true}, {"IPZG", false, 2, '7', true},
        {"MRO", false, 1, '.', true},  {"RPR", false, 1, '-', true},  {"MREC", false, 1, 'x', true},
        {"MREC", false, 1, '-', true}, {"MREC", false, 1, ' ', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.key);
        form->strMode = QString::fromLatin1(c.mode);
        form->blnSpecialValuation = c.special;
        form->dicFeedResults = std::make_shared<vb::Dictionary>();
        form->dicFeedResults->Add(vb::Variant(std::int32_t(12)), vb::Variant(2.0));
        // One layout serves all the modes. Row 1 has a quantity of 5 and row 2 has none.
        Grid({"LSIDNo", "Qty", "Value"}, {{"11", "5", ""}, {"12", "0", ""}});
        // The stock modes look for DSIDNo and the animal modes for LSIDNo, so both keys point at
        // column 0.
        form->dicCols->Add(vb::Variant(QStringLiteral("DSIDNo")), vb::Variant(std::int32_t(0)));
        // Closed before each case, or an editor left open by the last one would look like one
        // opened by this key.
        form->txtGridAmend->Visible(false);
        form->msgStock->Row(c.row);
        form->msgStock->Col(2);
        int key = c.key;
        form->msgStock_KeyPress(key);
        EXPECT_EQ(form->txtGridAmend->Visible(), c.opens);
        // The key that opens the editor must also be its first character, or the user would have
        // to type it twice.
        if (c.opens) EXPECT_EQ(form->txtGridAmend->Text(), QString(QChar(c.key)));
    }
}

TEST_F(DataEntryTest, AnUnchangedPriceAndAnUntouchedCodeAreNoChange)
{
    form->strMode = QStringLiteral("RPR");
    Grid({"DSIDNo", "Desc", "RetailPrice", "Discount"}, {{"1", "Wormer", "2.50", "5.0"}});
    // 2.5 is formatted to 2.50 before it is compared with the cell, so writing the same price
    // another way does not count as a change.
    EXPECT_TRUE(Store(1, "RetailPrice", QStringLiteral("2.5")));
    EXPECT_FALSE(form->blnDataChanged);

    form->strMode = QStringLiteral("MCODE");
    Grid({"LSIDNo", "LSMgtCode", "LactNo", "LastCalvedDate"}, {{"11", "A12", "2", "01/01/23"}});
    // Done by hand here because Store marks the text as typed, and this case is about an editor
    // that was opened and left alone.
    form->lngEditRow = 1;
    form->lngEditCol = 1;
    form->txtGridAmend->Visible(true);
    form->txtGridAmend->Text(QString());
    form->blnEditorTyped = false;
    // The store succeeds and keeps A12. If the empty, untouched editor were taken as a value,
    // merely passing through the cell would wipe the code.
    EXPECT_TRUE(form->StoreGridValue());
    EXPECT_EQ(Cell(1, "LSMgtCode"), QStringLiteral("A12"));
    EXPECT_FALSE(form->blnDataChanged);
}

TEST_F(DataEntryTest, TheDaysYieldAndItsDifferenceFromThePreviousRecording)
{
    struct Case { const char* q1; const char* q2; const char* q3; const char* prev; const char* total; const char* diff;
                  bool red; };
    // An empty yield counts as nothing: 10.5 and 11 make 21.5. Against 20 the difference is 1.5,
    // or 7.5%, shown as 8%; against 19 it is 2.5, about 13.2%, shown as 13% and in red. Without a
    // previous yield or without one today no percentage is worked out, and the cell keeps its
    // "old" text.
    const Case cases[] = {
        {"10.5", "", "11", "20", "21.5", "8%", false},
        {"10.5", "", "11", "19", "21.5", "13%", true},
        {"10.5", "", "11", "0", "21.5", "old", false},
        {"", "", "", "20", "0.0", "old", false},
    };
    form->strMode = QStringLiteral("MREC");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.q1) + "/" + c.prev);
        Grid({"LSIDNo", "MAQty1", "MAQty2", "MAQty3", "PQtyTot", "CQtyTot", "PDiff"},
             {{"11", c.q1, c.q2, c.q3, c.prev, "", "old"}});
        form->RecalcRowYield(1, false);
        EXPECT_EQ(Cell(1, "CQtyTot"), QString::fromLatin1(c.total));
        EXPECT_EQ(Cell(1, "PDiff"), QString::fromLatin1(c.diff));
        // 255 is red in the platform's colour numbers, which keep red in the lowest byte.
        const long colour = form->msgStock->cellFormat(1, form->ColOf(QStringLiteral("PDiff"))).foreColor;
        if (QByteArray(c.diff) != "old") EXPECT_EQ(colour == 255, c.red);
    }
}

TEST_F(DataEntryTest, AnItemWithoutACountingUnitOrAValuationWithoutStockHasNoDerivedFigure)
{
    // The stock-take grid below has no conversion column, so the item with its conversion of 0 has
    // to be in the data set.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSUoMConv) VALUES (901, 'ZF', 'Loose', 0)"));
    form->strMode = QStringLiteral("AST");
    Grid({"DSIDNo", "Desc", "Loc1", "Loc2", "Diff", "Spare", "BaseDiff"},
         {{"901", "Loose", "3", "", "old", "old", "old"}}, 23);
    form->dtpStkDate->Value(vb::Variant(dmy(1, 3, 2024)));
    form->frmDataEntryStockTakeUpdateStockDiff(1);
    // Both cells started as "old", so empty cells show that a figure which cannot be worked out is
    // removed and not left standing from before.
    EXPECT_EQ(Cell(1, "Diff"), QString());
    EXPECT_EQ(Cell(1, "BaseDiff"), QString());

    form->strMode = QStringLiteral("VST");
    Grid({"DSIDNo", "Qty", "UoMConv", "UnitValue", "Value", "ValueGain"}, {{"1", "0", "10", "", "40", "old"}});
    form->frmDataEntryStockValueUpdateStockDiff(1);
    // A quantity of 0 makes the value 0.00 whatever stood there, here 40, and the gain is emptied.
    EXPECT_EQ(Cell(1, "Value"), QStringLiteral("0.00"));
    EXPECT_EQ(Cell(1, "ValueGain"), QString());
    // Without a first-in-first-out history the whole value is the gain.
    Grid({"DSIDNo", "Qty", "UoMConv", "UnitValue", "Value", "ValueGain"}, {{"1", "2", "10", "", "40", ""}});
    // The item has no purchases in this blank data set, so there is no cost to take off, and all
    // of the 40 is gain.
    form->frmDataEntryStockValueUpdateStockDiff(1);
    EXPECT_EQ(Cell(1, "ValueGain"), QStringLiteral("40.00"));
}

TEST_F(DataEntryTest, TheYieldColumnsToTypeAndTheAgeInDaysOrMonths)
{
    Grid({"LSIDNo", "LSEarTag", "PDiff", "MAQty1", "MAQty2", "MAQty3", "AgeInDays", "AgeInMonths"},
         {{"11", "UK 1", "", "", "", "", "400", "13"}});
    forms::FlexGrid& grid = *form->msgStock;
    // The yields are columns 3 to 5. With two of them shown the third gets width 0, and columns 0
    // to 3 are fixed, so typing starts at column 4.
    form->ShowYieldColumns(2);
    EXPECT_EQ(grid.FixedCols(), 4);   // up to the first yield: the second is the first to type
    EXPECT_EQ(grid.ColWidth(3), 1000);
    EXPECT_EQ(grid.ColWidth(4), 1000);
    EXPECT_EQ(grid.ColWidth(5), 0);
    // Given 0, the call goes by this count instead: one yield is shown, the other two are hidden,
    // and columns 0 to 2 are fixed, so typing starts at the first yield.
    form->lngRecordingCount = 1;
    form->ShowYieldColumns(0);
    EXPECT_EQ(grid.FixedCols(), 3);
    EXPECT_EQ(grid.ColWidth(3), 1000);
    EXPECT_EQ(grid.ColWidth(4), 0);
    EXPECT_EQ(grid.ColWidth(5), 0);

    // F6 on the management-code grid switches days and months, once a key.
    form->strMode = QStringLiteral("MCODE");
    AllStatuses();
    Show();
    grid.SetFocus();
    QApplication::processEvents();
    // The management-code grid loads afresh whenever its criteria are checked:
    // the columns go in once it has the focus.
    Grid({"LSIDNo", "LSEarTag", "PDiff", "MAQty1", "MAQty2", "MAQty3", "AgeInDays", "AgeInMonths"},
         {{"11", "UK 1", "", "", "", "", "400", "13"}});
    // False chooses months, so column 7 is shown and column 6 hidden. The width of 400 checked
    // below has nothing to do with the text "400", which is the animal's age in days.
    form->ShowAgeColumn(false);
    // Asserted, because the switching below means nothing unless the months column is the one
    // showing.
    ASSERT_EQ(grid.ColWidth(7), 400);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    // The choice lives in the global state, not in the form, and the column widths must follow it
    // at each key.
    EXPECT_TRUE(xavora::g->g_blnDaysView);
    EXPECT_EQ(grid.ColWidth(6), 400);
    EXPECT_EQ(grid.ColWidth(7), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_FALSE(xavora::g->g_blnDaysView);
    EXPECT_EQ(grid.ColWidth(6), 0);
    EXPECT_EQ(grid.ColWidth(7), 400);
    // Outside that mode F6 does nothing.
    form->strMode = QStringLiteral("MRO");
    // The grid still has the focus, so the key arrives as before, and only the mode makes it do
    // nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_FALSE(xavora::g->g_blnDaysView);
}

TEST_F(DataEntryTest, ClosingAsksForUnsavedEntriesAndLeavesTheHandBack)
{
    SetUpMode("RPR");
    form->blnDataChanged = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        // Unload gives false when the user's Cancel keeps the form open, and the unsaved entries
        // stay with it.
        EXPECT_FALSE(forms::Unload(*form));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Do you wish to abandon your changes?"));
        EXPECT_TRUE(form->Loaded());
    }
    // A stock take the caller saw stored asks nothing, and lets the lock its
    // set-up took go.
    SetUpMode("AST");
    // If the set-up did not take the lock, the test takes it here, so there is something for the
    // unload to let go.
    if (!form->blnStockTakeLocked) {
        ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("StockTake"), QString()));
        form->blnStockTakeLocked = true;
    }
    form->blnDataChanged = true;
    // This flag outweighs the changed flag set just before it: the entries are already stored, so
    // there is nothing to ask about.
    xavora::g->g_blnStockTakeSuccess = true;
    {
        forms::ScriptedDialogs dialogs;
        EXPECT_TRUE(forms::Unload(*form));
        EXPECT_TRUE(dialogs.Asked().empty());
        // The unload uses the success flag up. Left set, it would silence the question the next
        // time a screen closes with unsaved entries.
        EXPECT_FALSE(xavora::g->g_blnStockTakeSuccess);
        // A null control recordset shows that the lock is no longer held by this program.
        EXPECT_FALSE(xavora::g->g_rsControl);
    }
    // Escape on the field map grid closes the screen, which returns to no
    // main screen and leaves no marker.
    xavora::g->strLastForm = QStringLiteral("frmDataEntry");
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    form->strMode = QStringLiteral("FMLL");
    Show();
    // The grid gets the focus so that Escape goes through its own key handling first, as it would
    // for a user there.
    form->msgStock->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form->Loaded());
    // Unchanged from the value put in above, so this mode wrote no marker of its own.
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmDataEntry"));
    // Closing the management-code screen leaves its marker for the main screen.
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    form->strMode = QStringLiteral("MCODE");
    // The last marker was "frmDataEntry", so the new text checked next can only come from this
    // unload.
    EXPECT_TRUE(forms::Unload(*form));
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmDataEntry - Code Amend"));
}

} // namespace

namespace {

// The screen as a user sees it in a few of its modes, a value typed on the
// line-number grid (kept as pictures; run under the pictures run for the
// whole screen at 1280x1024).
TEST_F(DataEntryTest, PicturesOfTheScreen)
{
    struct Shot { const char* mode; const char* name; };
    for (const Shot& s : {Shot{"AST", "dataentry-stock-take.png"}, Shot{"MREC", "dataentry-milk-recording.png"},
                          Shot{"FMLL", "dataentry-field-map-linking.png"},
                          Shot{"MRO", "dataentry-line-numbers.png"}}) {
        SCOPED_TRACE(s.mode);
        // On the first pass this is the form from SetUp, later the one from the picture before. It
        // is closed quietly so that a typed value raises no question.
        if (form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        form->dtpStkDate->Value(vb::Variant(dmy(1, 3, 2024)));
        form->ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
        SetUpMode(s.mode);
        form->cboType->Text(QStringLiteral("ALL"));
        AllStatuses();
        // The same rows are used in every mode, laid in after the set-up; the pictures differ in
        // the controls each mode shows around them.
        Grid({"LSIDNo", "LSEarTag", "LSMgtCode", "MROLine"},
             {{"101", "UK 123456 100001", "1", "0001"}, {"102", "UK 123456 100002", "2", ""},
              {"103", "UK 123456 100003", "3", ""}});
        Show();
        EXPECT_TRUE(form->isVisible());
        if (QByteArray(s.mode) == "MRO") {
            // Row 2 has no line number yet. The 27 is typed but not entered, so the picture shows
            // the editor open over the cell.
            ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, 2, 3));
            TypeKeys(QStringLiteral("27"));
            EXPECT_TRUE(form->txtGridAmend->Visible());
        }
        xavtest::KeepScreenPicture(*form, QString::fromLatin1(s.name));
    }
}

} // namespace

// A handler that fails shows its error and the screen goes on with what was
// typed; only a screen that cannot be set up ends the program.
TEST_F(DataEntryTest, AFailingHandlerIsToldAndTheScreenGoesOn)
{
    int ends = 0;
    // The handler stands in for ending the program, so the test can count the ends and carry on.
    ErrorHandling::SetProgramEndHandler([&ends] { ++ends; });
    for (const char* handler : {"cmdCommit_Click", "msgStock_KeyPress", "Form_Activate"}) {
        SCOPED_TRACE(handler);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // RunGuarded catches the error the body raises and shows it under the handler's name,
        // which is how a user's report can be traced to the handler.
        form->RunGuarded(QString::fromLatin1(handler),
                         [] { vb::Raise(3265, QStringLiteral("Fields"), QStringLiteral("Item cannot be found")); });
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(form->Loaded());
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QString::fromLatin1(handler)));
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // The same error number as above, but under the name Form_Load. The name given to RunGuarded
    // decides whether the program goes on or ends, so a renamed handler must keep this one.
    form->RunGuarded(QStringLiteral("Form_Load"), [] { vb::Raise(3265, QStringLiteral("Fields"), QStringLiteral("x")); });
    // Still one in total: the three failures before it added none.
    EXPECT_EQ(ends, 1);
    // Taken away at the end, because the handler refers to a local variable of this test.
    ErrorHandling::SetProgramEndHandler({});
}

} // namespace frmDataEntry_tests
