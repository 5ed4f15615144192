// The general parameter dialog: its layout by the set-up's arguments, the
// limit checks when a box is left, the answers left in the dialog-answer
// globals by each way of closing, the mode words, and the on-line backup pages.
#include "app/reports/chooser/frmGetParams.h"

#include "app/startup/InMemoryLists.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/os/Settings.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the parameter dialog, mostly without showing it. A test calls the set-up, puts texts into
// the boxes, calls the Validate or KeyDown handlers directly and presses buttons by setting their
// Value to true. It then reads the result from the global answers, from Loaded and from the
// controls. The answers and the beep handler are shared by the whole process, so the fixture
// resets them before and after a test. Tests that depend on the focus, or on a function that opens
// the dialog itself, queue a WhileModal callback that acts while it is open. A second fixture adds
// a database table for lists read from a data set.
class frmGetParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearAnswers();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler set in SetUp points at this fixture's counter, so it must be gone before the
        // fixture is destroyed.
        forms::SetBeepHandler({});
        clearAnswers();
    }
    static void clearAnswers()
    {
        // A new Variant is Empty, which the tests tell apart from an empty text: an abandoned
        // dialog leaves Empty, a blank that was committed leaves "".
        xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = xavora::g_vntAnswerFour =
            vb::Variant();
    }
    // Leaves a box towards a control that checks it: false when the focus is kept.
    static bool leave(forms::Control* c)
    {
        // The Validate handler is called directly and reports a refusal by setting cancel. A
        // control without a handler can always be left.
        bool cancel = false;
        if (c->Validate) c->Validate(cancel);
        return !cancel;
    }
    // Types text into a box: the keys hide a limit message, then the text stands.
    static void type(forms::TextBox* t, const QString& text)
    {
        // The handler gets the first character's code, or 8, the backspace, when the text is
        // empty. Calling it does not put the text into the box, so the text is set separately.
        int key = text.isEmpty() ? 8 : text.at(0).unicode();
        if (t->KeyPress) t->KeyPress(key);
        t->Text(text);
    }

    xavtest::ProgramFolder home;
    int beeps = 0;
};

std::shared_ptr<jet::ado::Recordset> units()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 4}, {"FullDescription", jet::ado::adVarChar, 30}});
    // The code carries a trailing blank on purpose: the combo test expects the answer "KG" without
    // it.
    VarSet::AddListRow(*rs, {vb::Variant("KG "), vb::Variant("Kilograms")});
    VarSet::AddListRow(*rs, {vb::Variant("LT"), vb::Variant("Litres")});
    // Adding rows moves the list's position, so it is put back to the first row before a combo
    // gets the list.
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace

TEST_F(frmGetParamsTest, LayoutFollowsTheParametersAsked)
{
    {
        // Without parameter two, row one sits 90 lower and its combo lines up with the text box.
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Pick", "Unit", "", "T", {}, {}, 1, {}, {}, {}, {}, {}, false, "Combo");
        EXPECT_TRUE(dlg.cboParamOne->Visible());
        EXPECT_FALSE(dlg.txtParamOne->Visible());
        EXPECT_FALSE(dlg.lblParamTwo->Visible());
        EXPECT_FALSE(dlg.txtParamTwo->Visible());
        // The label stands 60 below the top of its box, 300 against 240, and both move down by the
        // same 90. The controls that can take the box's place share its top, whichever of them is
        // shown.
        EXPECT_EQ(dlg.lblParamOne->Top(), 210 + 90);
        EXPECT_EQ(dlg.txtParamOne->Top(), 150 + 90);
        EXPECT_EQ(dlg.cboParamOne->Top(), 150 + 90);
        EXPECT_EQ(dlg.dtpParamOne->Top(), 150 + 90);
        // The seventh argument is 1 here and the button reads "&Proceed"; the next dialog passes 0
        // and gets "&Commit".
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&Proceed");
        EXPECT_EQ(dlg.Caption(), "Xavora - Pick");
        // The bottom buttons sit on the form's bottom line.
        EXPECT_EQ(dlg.cmdCommit->Top() + dlg.cmdCommit->Height(), dlg.ScaleHeight() - 85);
    }
    {
        // A long caption wraps onto two lines; "&Commit"; a date picker and a check box.
        frmGetParams dlg;
        // The start value is a date given as its serial number in text. The picker must hold
        // exactly that serial, with no time of day added.
        dlg.frmGetParamsSetUpParams("Dates", "A caption far too wide to stand on one line", "46371", "T", {}, {}, 0,
                                    vb::Variant("Include culled"), "1", "CheckBox", {}, {}, false, "Date");
        EXPECT_FALSE(dlg.lblParamOne->AutoSize());
        // The two-line label starts level with the box, at 150, instead of 60 lower as a one-line
        // label does.
        EXPECT_EQ(dlg.lblParamOne->Top(), 150);
        EXPECT_EQ(dlg.lblParamOne->Height(), 405);
        EXPECT_EQ(dlg.lblParamOne->Width(), 1515);
        EXPECT_TRUE(dlg.dtpParamOne->Visible());
        EXPECT_EQ(vb::CDate(dlg.dtpParamOne->Value()).serial, 46371.0);
        EXPECT_TRUE(dlg.chkParamTwo->Visible());
        EXPECT_FALSE(dlg.lblParamTwo->Visible());
        EXPECT_EQ(dlg.chkParamTwo->Value(), forms::vbChecked);
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&Commit");
    }
    {
        // A third row "KT": the check box 390 below parameter two's label, the text box another 390 lower.
        frmGetParams dlg;
        // One argument carries both captions of the third row, split at the bar: the part after it
        // becomes the label of the third text box. The last argument, "14", is that box's start
        // value and comes back as answer four.
        dlg.frmGetParamsSetUpParams("Treat", "Animals", "3", "Q0", {}, {}, 1, vb::Variant("Product"), "", "T", {}, {},
                                    false, "Text", false, {}, false, false, false, false, false, false, "Code",
                                    "FullDescription", "Code", "FullDescription",
                                    "Predict Treatment?|Future Vet Action (days)", 0, 1515, "KT", "Q0", "14");
        EXPECT_EQ(dlg.chkParamThree->Top(), dlg.lblParamTwo->Top() + 390);
        EXPECT_EQ(dlg.lblParamThree->Top(), dlg.lblParamTwo->Top() + 780);
        EXPECT_EQ(dlg.txtParamThree->Top(), dlg.lblParamThree->Top() - 60);
        EXPECT_EQ(dlg.lblParamThree->Caption(), "Future Vet Action (days)");
        dlg.txtParamTwo->Text("Penicillin");
        dlg.chkParamThree->Value(forms::vbChecked);
        // Setting Value to true runs the button's click, so the dialog commits and unloads without
        // ever being shown.
        dlg.cmdCommit->Value(true);
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "3");
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerTwo), "Penicillin");
        // The third row fills two answers: the tick comes back as the number 1 in answer three,
        // the text box beside it in answer four.
        EXPECT_EQ(vb::CLng(xavora::g_vntAnswerThree), 1);
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerFour), "14");
    }
}

TEST_F(frmGetParamsTest, LimitsOfParameterOneShowTheirMessage)
{
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams("Copies", "Copies", "5", "Q0", vb::Variant(4), vb::Variant(10));
    struct Case {
        const char* typed;
        bool passes;
        const char* message;   // nullptr: the red label stays hidden
    };
    // Both limits are inclusive, so 4 and 10 pass while 3 and 12 name the limit they cross. A text
    // that is no number is refused with a beep but no message, and blanks around a number do no
    // harm.
    const Case cases[] = {
        {"3", false, "Min = 4"}, {"12", false, "Max = 10"}, {"abc", false, nullptr},
        {"4", true, nullptr},    {"10", true, nullptr},     {" 7 ", true, nullptr},
    };
    for (const Case& c : cases) {
        beeps = 0;
        // Typing comes before leaving because it hides the message of the case before. "abc"
        // follows "Max = 10" and expects the red label hidden, which would fail if the old message
        // were still standing.
        type(dlg.txtParamOne, QString::fromLatin1(c.typed));
        EXPECT_EQ(leave(dlg.txtParamOne), c.passes) << c.typed;
        EXPECT_EQ(beeps, c.passes ? 0 : 1) << c.typed;
        EXPECT_EQ(dlg.lblInvalidParamOne->Visible(), c.message != nullptr) << c.typed;
        if (c.message) {
            EXPECT_EQ(dlg.lblInvalidParamOne->Caption(), QString::fromLatin1(c.message));
            EXPECT_EQ(dlg.lblInvalidParamOne->ForeColor(), forms::vbRed);
        }
    }
    // Typing again hides the message; a value out of range cannot be committed.
    type(dlg.txtParamOne, "12");
    // The box has not been left since the typing, so the commit has to check the limits itself: 12
    // is above 10, the dialog stays and no answer is written.
    dlg.cmdCommit->Value(true);
    EXPECT_TRUE(dlg.Loaded());
    EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
    // "1" is out of range too, yet no message shows: the limits are checked when the box is left
    // or the dialog committed, not while typing.
    type(dlg.txtParamOne, "1");
    EXPECT_FALSE(dlg.lblInvalidParamOne->Visible());
    type(dlg.txtParamOne, "8");
    dlg.cmdCommit->Value(true);
    EXPECT_FALSE(dlg.Loaded());
    EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "8");
}

TEST_F(frmGetParamsTest, TextFormatLimitsLengthAndParameterTwoNeedsBothLimits)
{
    frmGetParams dlg;
    // Parameter one "T" with a maximum of 4: a length, no number range.
    dlg.frmGetParamsSetUpParams("Codes", "Code", "", "T", {}, vb::Variant(4), 1, vb::Variant("Number"), "", "T",
                                vb::Variant(1), vb::Variant(99));
    // With the format "T" the maximum of parameter one counts characters, so "AB-1", four
    // characters and not a number, may be left.
    EXPECT_EQ(dlg.txtParamOne->MaxLength(), 4);
    type(dlg.txtParamOne, "AB-1");
    EXPECT_TRUE(leave(dlg.txtParamOne));
    // Parameter two "T" with 1 to 99: at most 99 characters and only numbers from 1 to 99.
    EXPECT_EQ(dlg.txtParamTwo->MaxLength(), 99);
    // For parameter two the same format with both limits also checks the number: 100 has only
    // three characters, well inside the length of 99, and is still refused as above 99.
    for (const auto& [typed, passes, message] : std::vector<std::tuple<QString, bool, QString>>{
             {"0", false, "Min = 1"}, {"100", false, "Max = 99"}, {"x", false, ""}, {"99", true, ""}}) {
        type(dlg.txtParamTwo, typed);
        EXPECT_EQ(leave(dlg.txtParamTwo), passes) << typed.toStdString();
        EXPECT_EQ(dlg.lblInvalidParamTwo->Visible() ? dlg.lblInvalidParamTwo->Caption() : QString(), message);
    }

    // A minimum without a maximum puts no check on parameter two.
    frmGetParams other;
    // The minimum of 1 alone has no effect, so 0 passes. A caller that wants a lower limit on
    // parameter two must give an upper one as well.
    other.frmGetParamsSetUpParams("Codes", "Code", "", "T", {}, {}, 1, vb::Variant("Number"), "", "Q0", vb::Variant(1));
    type(other.txtParamTwo, "0");
    EXPECT_TRUE(leave(other.txtParamTwo));
}

TEST_F(frmGetParamsTest, AnswersByTheWayTheDialogCloses)
{
    {
        // Blanks allowed: an empty text, not Empty; capitals by the text format.
        frmGetParams dlg;
        // The thirteenth argument, true here, allows blanks; the next dialog leaves it out and is
        // refused. The last argument, ">", turns "ab1" into "AB1" in the answer.
        dlg.frmGetParamsSetUpParams("Name", "Name", "", "T", {}, {}, 1, vb::Variant("Ref"), "ab1", "T", {}, {}, true,
                                    "Text", false, {}, false, false, false, false, false, false, "Code",
                                    "FullDescription", "Code", "FullDescription", {}, 0, 1515, "K", {}, {}, {}, {},
                                    {}, ">");
        dlg.cmdCommit->Value(true);
        EXPECT_FALSE(dlg.Loaded());
        // A caller can tell a blank that was committed from an abandoned dialog by this difference
        // alone, so the answer must not be Empty.
        ASSERT_FALSE(xavora::g_vntAnswerOne.IsEmpty());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "");
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerTwo), "AB1");
    }
    clearAnswers();
    {
        // Blanks not allowed: the commit beeps and the dialog stays.
        frmGetParams dlg;
        // The start value is two blanks, which count as no entry.
        dlg.frmGetParamsSetUpParams("Name", "Name", "  ", "T");
        dlg.cmdCommit->Value(true);
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
        // Abandon empties the first three answers and leaves the fourth.
        xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = xavora::g_vntAnswerFour =
            vb::Variant("old");
        // The typed text must not reach the answers, and the old values in the first three must
        // go. Answer four keeps its value, so a caller cannot use it to detect an abandon.
        type(dlg.txtParamOne, "typed");
        dlg.cmdAbandon->Value(true);
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
        EXPECT_TRUE(xavora::g_vntAnswerTwo.IsEmpty());
        EXPECT_TRUE(xavora::g_vntAnswerThree.IsEmpty());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerFour), "old");
    }
    clearAnswers();
    {
        // The close box leaves every answer as it was; Escape abandons.
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Name", "Name", "x", "T");
        xavora::g_vntAnswerOne = vb::Variant("old");
        // Unlike the abandon button, the close box writes nothing. A caller that does not empty
        // the answers before it shows the dialog would read the earlier value as a new one.
        dlg.close();
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "old");
        frmGetParams esc;
        esc.frmGetParamsSetUpParams("Name", "Name", "x", "T");
        int key = 27;
        esc.KeyDown(key, 0);
        EXPECT_FALSE(esc.Loaded());
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
    }
}

TEST_F(frmGetParamsTest, ComboAnswersTheCodeOfTheRowItsTextNames)
{
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams("Unit", "Unit", "", "T", {}, {}, 1, vb::Variant("Factor"), "1", "Q2", {}, {}, false,
                                "Combo");
    // The list shows the descriptions, while the answer comes from the code column of the row
    // whose description matches the text.
    dlg.ulvGPcboParamOne()->ListField("FullDescription");
    dlg.ulvGPcboParamOne()->ADORecordset(units());
    dlg.cboParamOne->Text("Kilogramz");
    EXPECT_FALSE(leave(dlg.cboParamOne));
    // The commit repeats the check on the combo's text, so a dialog cannot be closed with a text
    // that matches no row, even when the box was never left.
    dlg.cmdCommit->Value(true);
    EXPECT_TRUE(dlg.Loaded()) << "a text not in the list is refused";
    dlg.cboParamOne->Text("Litres");
    EXPECT_TRUE(leave(dlg.cboParamOne));
    dlg.cboParamOne->Text("Kilograms");
    dlg.cmdCommit->Value(true);
    EXPECT_FALSE(dlg.Loaded());
    // The code is stored as "KG " and answered without its trailing blank.
    EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "KG");
    EXPECT_EQ(vb::CStr(xavora::g_vntAnswerTwo), "1");
}

TEST_F(frmGetParamsTest, ModeWordsChangeTheirOneBehaviour)
{
    {
        // "RPTTO": a contact kind fills and disables parameter two, which then answers an empty text.
        frmGetParams dlg;
        // The mode word is the sixteenth argument here and in the dialogs that follow.
        dlg.frmGetParamsSetUpParams("Report To", "Send To", "", "T", {}, {}, 1, vb::Variant("E-mail"), "", "T", {}, {},
                                    false, "Combo", false, "RPTTO");
        dlg.cboParamOne->Text("VET (Mr Jones)");
        EXPECT_EQ(dlg.txtParamTwo->Text(), "Set by contact details");
        EXPECT_FALSE(dlg.txtParamTwo->Enabled());
        dlg.cmdCommit->Value(true);
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "VET (Mr Jones)");
        // The words shown in the disabled box are only a notice to the user and must not come back
        // as an address.
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerTwo), "");
        frmGetParams again;
        // This dialog starts on a contact kind and then moves to "OTHER", so parameter two has to
        // end up empty and enabled for the user to type in.
        again.frmGetParamsSetUpParams("Report To", "Send To", "VET", "T", {}, {}, 1, vb::Variant("E-mail"), "", "T", {},
                                      {}, false, "Combo", false, "RPTTO");
        again.cboParamOne->Text("OTHER");
        EXPECT_EQ(again.txtParamTwo->Text(), "");
        EXPECT_TRUE(again.txtParamTwo->Enabled());
    }
    clearAnswers();
    {
        // "LREC": ticking the first box unticks and disables the second.
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Labels", "All", "0", "", {}, {}, 1, vb::Variant("Selected"), "1", "CheckBox", {},
                                    {}, false, "K", false, "LREC");
        dlg.chkParamOne->Value(forms::vbChecked);
        EXPECT_EQ(dlg.chkParamTwo->Value(), forms::vbUnchecked);
        EXPECT_FALSE(dlg.chkParamTwo->Enabled());
        // Taking the first tick away must free the second box again, or the user could no longer
        // choose it.
        dlg.chkParamOne->Value(forms::vbUnchecked);
        EXPECT_TRUE(dlg.chkParamTwo->Enabled());
    }
    {
        // "HDSUM": a commit while parameter two's list is empty is refused with answer one Empty.
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Summary", "Enterprise", "", "T", {}, {}, 1, vb::Variant("Recording"), "", "Combo",
                                    {}, {}, false, "Combo", false, "HDSUM");
        // The list has its columns but no rows, which is the state in which the commit must be
        // refused.
        auto empty = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 4}, {"FullDescription", jet::ado::adVarChar, 30}});
        dlg.ulvGPcboParamTwo()->ListField("FullDescription");
        dlg.ulvGPcboParamTwo()->ADORecordset(empty);
        // A value is put in first to show that the refused commit empties answer one, rather than
        // leaving it as it was.
        xavora::g_vntAnswerOne = vb::Variant("old");
        dlg.cmdCommit->Value(true);
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
    }
}

TEST_F(frmGetParamsTest, BackupReminderNamesTheDaysSinceTheLastBackup)
{
    // Counted back from today, so that the "(10 days ago)" expected below holds on whatever day
    // the test runs.
    const vb::Date last = vb::Today() - 10;
    frmGetParams dlg;
    // The word "OLB" in the title's place selects the reminder page, and the third argument then
    // carries the date of the last backup. It is passed with a four-digit year and shown with two.
    dlg.frmGetParamsSetUpParams("OLB", "", vb::Format(vb::Variant(last), "dd/mm/yyyy"), "");
    EXPECT_EQ(dlg.Caption(), "Xavora - Backups");
    EXPECT_EQ(dlg.HelpContextID(), 17);
    EXPECT_FALSE(dlg.txtParamOne->Visible());
    EXPECT_TRUE(dlg.fraReason->Visible());
    EXPECT_EQ(dlg.rtfReason->Text(), "\r\nWeekly ULVOR On-Line Backup \r\n\r\nYou have not done an On-Line Backup to \r\n"
                                     "ULVOR since " + vb::Format(vb::Variant(last), "dd/mm/yy") + " (10 days ago)");
    EXPECT_EQ(dlg.cmdCommit->Caption(), "&Backup NOW");
    EXPECT_EQ(dlg.cmdAbandon->Caption(), "B&ackup Later");
    EXPECT_FALSE(dlg.cmdHelp->Visible());
    EXPECT_EQ(dlg.cmdCommit->Width(), 1500);
    // The gap between the two buttons: the left edge of the second less the right edge of the
    // first, which is its left edge plus the width of 1500.
    EXPECT_EQ(dlg.cmdAbandon->Left() - (dlg.cmdCommit->Left() + 1500), 400);
    dlg.cmdCommit->Value(true);
    EXPECT_FALSE(dlg.Loaded());
    // Answer one is 6 for a backup now. The confirmation page of the backup offer gives the same
    // 6, and its "&No Thanks" gives 7.
    EXPECT_EQ(vb::CLng(xavora::g_vntAnswerOne), 6);
}

TEST_F(frmGetParamsTest, BackupOfferMovesThroughTermsToConfirmation)
{
    xavora::g->g_strProgName = QStringLiteral("Ulvor Herd");
    // The word "OLBS1" selects the offer. Its three pages share the same buttons, so the captions
    // tell which page stands: "&More Detail", then "&Backup NOW", then "&Confirm".
    auto open = [](frmGetParams& dlg) { dlg.frmGetParamsSetUpParams("OLBS1", "", "", ""); };
    {
        frmGetParams dlg;
        open(dlg);
        EXPECT_EQ(dlg.Width(), 6050);
        EXPECT_TRUE(dlg.rtfReason->Text().contains("ULVOR Herd data"));
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&More Detail");
        EXPECT_EQ(dlg.cmdAbandon->Caption(), "&Exit");
        EXPECT_TRUE(dlg.cmdHelp->Visible());
        dlg.cmdCommit->Value(true);   // to the terms
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&Backup NOW");
        EXPECT_EQ(dlg.cmdOther->Caption(), "&No Thanks");
        EXPECT_TRUE(dlg.cmdOther->Visible());
        EXPECT_TRUE(dlg.cmdHelp->Visible());
        EXPECT_EQ(dlg.HelpContextID(), 17);
        EXPECT_TRUE(dlg.rtfReason->Text().contains(QStringLiteral("\u00A3" "104 + VAT")));
        QCoreApplication::processEvents();
        xavtest::KeepScreenshot(dlg, QStringLiteral("backup_terms_page.png"));
        dlg.cmdCommit->Value(true);   // to the confirmation
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&Confirm");
        EXPECT_FALSE(dlg.cmdOther->Visible());
        EXPECT_FALSE(dlg.cmdHelp->Visible());
        int esc = 27;
        // On the confirmation page Escape steps back one page and keeps the dialog loaded, while
        // in an ordinary parameter dialog it abandons.
        dlg.KeyDown(esc, 0);          // Escape goes back to the terms
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_EQ(dlg.cmdCommit->Caption(), "&Backup NOW");
        dlg.cmdCommit->Value(true);
        dlg.cmdAbandon->Value(true);  // "B&ack"
        EXPECT_EQ(dlg.cmdOther->Caption(), "&No Thanks");
        // Two presses are needed from here: the first goes from the terms to the confirmation, the
        // second confirms and closes the dialog.
        dlg.cmdCommit->Value(true);
        dlg.cmdCommit->Value(true);   // "&Confirm"
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CLng(xavora::g_vntAnswerOne), 6);
    }
    clearAnswers();
    {
        frmGetParams dlg;
        open(dlg);
        dlg.cmdCommit->Value(true);
        dlg.cmdOther->Value(true);    // "&No Thanks"
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CLng(xavora::g_vntAnswerOne), 7);
    }
    // Zero presses leave from the first page, one press from the terms. Both must empty answer
    // one, and the value put in beforehand shows that it really was overwritten.
    for (int pressesBeforeExit : {0, 1}) {
        xavora::g_vntAnswerOne = vb::Variant("old");
        frmGetParams dlg;
        open(dlg);
        for (int i = 0; i < pressesBeforeExit; ++i) dlg.cmdCommit->Value(true);
        dlg.cmdAbandon->Value(true);  // "&Exit"
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty()) << pressesBeforeExit;
    }
}

TEST_F(frmGetParamsTest, ATypedPasswordIsTakenOutOfTheAnswerAndNeverLogged)
{
    // The settings go to a file in the test's own folder. The path is reset at the end so that
    // later tests do not go on using it.
    os::setSettingsFile(home.filePath("settings.ini"));
    forms::ScriptedDialogs dialogs;
    QString mask;
    // GetSysPwd opens the dialog itself and returns only once it has closed, so the typing and the
    // commit are queued before the call.
    dialogs.WhileModal([&mask](forms::Form& f) {
        auto& dlg = dynamic_cast<frmGetParams&>(f);
        mask = dlg.txtParamOne->PasswordChar();
        dlg.txtParamOne->Text("Sesame-77");
        dlg.cmdCommit->Value(true);
    });
    // Queued after the dialog's callback because the message comes second, once the password has
    // been refused.
    dialogs.Answer(forms::vbOK);   // "Invalid Password"
    EXPECT_FALSE(Public_Functions::GetSysPwd("Login", nullptr, 0));
    EXPECT_EQ(mask, "*");
    EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty()) << "the answer is emptied once read";
    QFile log(home.filePath("Orvex.Log"));
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    EXPECT_FALSE(text.contains("Sesame-77"));
    os::setSettingsFile({});
}

// The password box's title stands whole in its title bar, beside the
// window's icon and its buttons (about 100 pixels) in the window manager's
// wider bold, however long the caller's title.
TEST_F(frmGetParamsTest, ThePasswordBoxsTitleIsWholeInItsTitleBar)
{
    for (const char* title : {"Login", "Check & Reset System", "Amend Opening Balance", "Change Country Code"}) {
        SCOPED_TRACE(title);
        forms::ScriptedDialogs dialogs;
        int room = 0, needed = 0;
        QString shown;
        dialogs.WhileModal([&](forms::Form& f) {
            auto& dlg = dynamic_cast<frmGetParams&>(f);
            shown = dlg.Caption();
            QFont bar = QApplication::font();
            bar.setBold(true);
            // The text's width is enlarged by three tenths before the 100 pixels are added: a text
            // of 200 pixels needs 260 + 100 = 360. Multiplying by 13 before dividing by 10
            // matters, since 13 / 10 in whole numbers is 1.
            needed = QFontMetrics(bar).horizontalAdvance(shown) * 13 / 10 + 100;
            // Qt's own width() is in pixels, like the needed width. The form's Width() uses the
            // form's units and could not be compared with it.
            room = dlg.width();
            dlg.show();
            // The caption's length makes the file name. The titles have 5, 20, 21 and 19
            // characters, so the four pictures do not overwrite one another as long as new titles
            // differ in length too.
            xavtest::KeepScreenPicture(dlg, QStringLiteral("password-box-%1.png").arg(shown.size()));
            dlg.cmdAbandon->Value(true);
        });
        EXPECT_FALSE(Public_Functions::GetSysPwd(QString::fromLatin1(title), nullptr, 0));
        EXPECT_TRUE(shown.endsWith(QString::fromLatin1(title))) << shown.toStdString();
        EXPECT_GE(room, needed) << shown.toStdString();
    }
}

TEST_F(frmGetParamsTest, HelpButtonOpensTheTopicOfThePage)
{
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams("OLBS1", "", "", "");
    forms::ScriptedDialogs dialogs;
    // The help page is not found in the test, so a message box opens inside the press of the help
    // button and needs its OK waiting.
    dialogs.Answer(forms::vbOK);
    dlg.cmdHelp->Value(true);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, "Sorry - the requested Help Page cannot be found! (Page 17)");
    // Asking for help must not close the dialog or lose the page the user is on.
    EXPECT_TRUE(dlg.Loaded());
}

TEST_F(frmGetParamsTest, KeysOnAShownDialog)
{
    {
        // Ctrl+O in the first date picker, with the override on, closes with "MAXDATEOVERRIDE".
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Date", "From", "46000", "", {}, {}, 1, {}, {}, {}, {}, {}, false, "D");
        // The override is switched on after the set-up and before the dialog is shown.
        dlg.MaxDateOverrideOne(true);
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& shown = dynamic_cast<frmGetParams&>(f);
            // What a key does depends on the control that holds the focus, so the dialog must
            // really be shown, and the events are processed before the key is sent.
            shown.dtpParamOne->SetFocus();
            QCoreApplication::processEvents();
            // The key codes of letters run in order from A, so O is 65 + 14 = 79.
            int key = forms::vbKeyA + ('O' - 'A');
            shown.KeyDown(key, forms::vbCtrlMask);
        });
        // A modal Show returns only when the dialog has closed, so the checks below see its final
        // state.
        dlg.Show(forms::vbModal);
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "MAXDATEOVERRIDE");
    }
    clearAnswers();
    {
        // Escape in a combo box leaves the dialog open.
        frmGetParams dlg;
        dlg.frmGetParamsSetUpParams("Unit", "Unit", "", "", {}, {}, 1, {}, {}, {}, {}, {}, false, "C");
        bool open = false;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&open](forms::Form& f) {
            auto& shown = dynamic_cast<frmGetParams&>(f);
            shown.cboParamOne->SetFocus();
            QCoreApplication::processEvents();
            int key = 27;
            shown.KeyDown(key, 0);
            // Noted before the abandon that follows, because that press unloads the dialog.
            // Without the press the modal Show would not return.
            open = shown.Loaded();
            shown.cmdAbandon->Value(true);
        });
        dlg.Show(forms::vbModal);
        EXPECT_TRUE(open);
    }
}

namespace {

// Gives the dialog a real table in a scratch data set, so that its combo reads from a database
// recordset instead of a list in memory. The first two answers, the ones these tests read, are
// emptied before and after.
class frmGetParamsDataSet : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = vb::Variant();
        // UCode is what the dialog answers, UDesc what its list shows, and UoU the unit that
        // appears in the label of parameter two.
        Run("CREATE TABLE Units (UCode TEXT(4), UDesc TEXT(30), UoU TEXT(10))");
        Run("INSERT INTO Units VALUES ('KG', 'Kilograms', 'kg')");
        Run("INSERT INTO Units VALUES ('LT', 'Litres', 'l')");
    }
    void TearDown() override
    {
        xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = vb::Variant();
        ScratchDataSetTest::TearDown();
    }
    // A dialog over the units table with the extra first item "ALL", in the mode "ZGGD".
    void open(frmGetParams& dlg)
    {
        // The last two arguments name the code and description columns, as this table does not use
        // "Code" and "FullDescription". The combo gets its list after the set-up, with the extra
        // item added last.
        dlg.frmGetParamsSetUpParams("Unit", "Unit", "", "", {}, {}, 1, vb::Variant("Factor"), "1", "Q2", {}, {}, false,
                                    "Combo", false, "ZGGD", true, true, false, false, false, false, "UCode", "UDesc");
        dlg.ulvGPcboParamOne()->ListField("UDesc");
        dlg.ulvGPcboParamOne()->DAORecordset(db->OpenRecordset("SELECT * FROM Units ORDER BY UDesc", jet::dbOpenSnapshot));
        dlg.ulvGPcboParamOne()->EXTRA_FIRST_ITEM("ALL");
    }
};

} // namespace

TEST_F(frmGetParamsDataSet, DatabaseListAnswersItsCodeOrZeroForTheExtraFirstItem)
{
    {
        frmGetParams dlg;
        open(dlg);
        EXPECT_EQ(dlg.ulvGPcboParamOne()->Data_Group(), 8);
        // The first two letters of the mode word "ZGGD".
        EXPECT_EQ(dlg.ulvGPcboParamOne()->STR1stAmendParam(), "ZG");
        dlg.cboParamOne->Text("Litres");
        EXPECT_EQ(dlg.lblParamTwo->Caption(), "Factor (l)") << "the unit of the chosen row follows the caption";
        // A text that matches no row must take the unit away again. Otherwise the label would go
        // on showing the litres of the row chosen before.
        dlg.cboParamOne->Text("Litrez");
        EXPECT_EQ(dlg.lblParamTwo->Caption(), "Factor");
        dlg.cboParamOne->Text("Kilograms");
        dlg.cmdCommit->Value(true);
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), "KG");
        EXPECT_EQ(vb::CStr(xavora::g_vntAnswerTwo), "1");
    }
    {
        frmGetParams dlg;
        open(dlg);
        // "ALL" stands in no row of the table, yet the commit accepts it, unlike other texts that
        // match no row.
        dlg.cboParamOne->Text("ALL");
        dlg.cmdCommit->Value(true);
        EXPECT_FALSE(dlg.Loaded());
        // The extra item answers the number 0, where a real row answers its code as text, so a
        // caller has to test for 0 before it looks a code up.
        EXPECT_EQ(vb::CLng(xavora::g_vntAnswerOne), 0);
    }
}
