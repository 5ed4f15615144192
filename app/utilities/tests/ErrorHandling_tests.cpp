// The program's error box: its text by number, its buttons and icon, and the
// end of the program after it through the replaceable end.
#include "app/utilities/ErrorHandling.h"

#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "platform/forms/Application.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Counts the program ends instead of letting them end the test run. The handler holds this
// object's address, so the destructor takes it out again before the object goes.
struct EndCatcher {
    int ends = 0;
    EndCatcher() { ErrorHandling::SetProgramEndHandler([this] { ++ends; }); }
    ~EndCatcher() { ErrorHandling::SetProgramEndHandler({}); }
};

} // namespace

TEST(ErrorHandling, TextsByNumber)
{
    // textOrSource is the message itself for number 0 and the error's source for 5537; the "x" of
    // the numbers with a fixed text must not show up in the prompt.
    struct Case {
        long number;
        QString textOrSource;
        QString prompt;
        int buttons;
    };
    const Case cases[] = {
        {101, QStringLiteral("x"), QStringLiteral("No Record Matched"), forms::vbCritical | forms::vbOKOnly},
        {3261, QStringLiteral("x"), QStringLiteral("A table you are trying to acess is locked by another user"),
         forms::vbCritical | forms::vbRetryCancel},
        {0, QStringLiteral("Something went wrong"), QStringLiteral("Something went wrong"),
         forms::vbCritical | forms::vbOKOnly},
        {0, QString(), QStringLiteral("An Unknown Error Occured."), forms::vbCritical | forms::vbOKOnly},
        {5537, QStringLiteral("modDLLCore.VerifyDLL"),
         QStringLiteral("Error - 5537\r\rError Source - modDLLCore.VerifyDLL (Too old)"),
         forms::vbCritical | forms::vbOKOnly},
    };
    // Every case gets the same description, "Too old", yet only the general form of 5537 shows it.
    // The number is printed on failure to tell which case it was.
    for (const Case& c : cases) {
        const auto box = ErrorHandling::ErrorText(c.number, c.textOrSource, QStringLiteral("Too old"));
        EXPECT_EQ(box.prompt, c.prompt) << c.number;
        EXPECT_EQ(box.buttons, c.buttons) << c.number;
    }
}

TEST(ErrorHandling, ShowsTheBoxThenEndsTheProgram)
{
    xavtest::ProgramFolder home;
    EndCatcher end;
    forms::ScriptedDialogs dialogs;
    // One answer for each of the three boxes below, in the order they are shown.
    dialogs.Answer(forms::vbOK).Answer(forms::vbCancel).Answer(forms::vbOK);

    // From a handler, the description is the caught error's.
    try {
        vb::Raise(3021, QStringLiteral("VarSet.LoadDataSet"), QStringLiteral("No current record."));
    } catch (const vb::Error& e) {
        // Only number and source are handed over, so the "No current record." expected below can
        // come only from the error being handled at this moment.
        ErrorHandling::ShowErrorAndEnd(e.Number(), e.Source());
    }
    EXPECT_EQ(dialogs.Asked().at(0).prompt,
              QStringLiteral("Error - 3021\r\rError Source - VarSet.LoadDataSet (No current record.)"));
    EXPECT_EQ(dialogs.Asked().at(0).title, QStringLiteral("Xavora"));
    // The count runs on through the test: 1, 2, then 3, one end for each box.
    EXPECT_EQ(end.ends, 1);

    // Cancel on the table-locked box ends the program as well.
    ErrorHandling::ShowErrorAndEnd(3261, QString());
    // Checks that the box offered Retry and Cancel, so that the Cancel scripted second was a real
    // choice.
    EXPECT_EQ(dialogs.Asked().at(1).buttons, forms::vbCritical | forms::vbRetryCancel);
    EXPECT_EQ(end.ends, 2);

    // Outside a handler, the number's own description.
    ErrorHandling::ShowErrorAndEnd(vb::Error(53, QStringLiteral("Test")));
    // The error was made without a description, so "File not found" has to come from the number
    // 53.
    EXPECT_EQ(dialogs.Asked().at(2).prompt, QStringLiteral("Error - 53\r\rError Source - Test (File not found)"));
    EXPECT_EQ(end.ends, 3);
}

// An error that escapes a button's click, clicked as the user does, is
// written to the log and shown in the program's error box; the program goes
// on and the screen answers the next click.
TEST(ErrorHandling, AnErrorEscapingAClickIsLoggedAndShownAndTheProgramGoesOn)
{
    xavtest::ProgramFolder home;
    EndCatcher end;
    ErrorHandling::InstallEventErrorHandler();
    // Declared before the form, so it is destroyed after it: the event handler stays in place
    // until the form is gone and does not reach into later tests.
    struct Restore {
        ~Restore() { forms::SetEventErrorHandler({}); }
    } restore;
    forms::Form f(QStringLiteral("frmSample"));
    f.Move(0, 0, 4500, 3000);
    auto* cmdFail = f.Add<forms::CommandButton>(QStringLiteral("cmdFail"));
    // This button ends at 120 + 375 = 495 and the next starts at 600, so the two do not overlap
    // and each click lands on the button it is meant for.
    cmdFail->Move(120, 120, 1500, 375);
    cmdFail->Caption(QStringLiteral("Fail"));
    cmdFail->Click = [] { vb::Raise(13, QStringLiteral("frmSample.cmdFail_Click"), QStringLiteral("Type mismatch")); };
    auto* cmdNext = f.Add<forms::CommandButton>(QStringLiteral("cmdNext"));
    cmdNext->Move(120, 600, 1500, 375);
    cmdNext->Caption(QStringLiteral("Next"));
    int next = 0;
    cmdNext->Click = [&next] { ++next; };
    f.Show();
    // Lets the events of showing the form run before the first click.
    QCoreApplication::processEvents();

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    {
        // Kept in its own block so that it covers just the click that fails; the second click
        // below runs without it.
        xavtest::ErrorEscapingQt escaping;
        ASSERT_TRUE(xavtest::Click(cmdFail));
    }
    // Exactly one box: the error is shown once, not again by another handler on its way out. The
    // assertion stops the test here, as the next lines read that box.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Error - 13\r\rError Source - frmSample.cmdFail_Click (Type mismatch)"));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
    // Unlike ShowErrorAndEnd above, an error in an event shows the same kind of box but leaves the
    // program running.
    EXPECT_EQ(end.ends, 0);
    // The second button proves that events still reach the form after the error.
    ASSERT_TRUE(xavtest::Click(cmdNext));
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(f.isVisible());

    xavora::pf->WriteLogFile(6, QString());
    QFile log(home.filePath(QStringLiteral("Orvex.Log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Searches for the line within the whole log, so other entries do not disturb the test.
    EXPECT_TRUE(log.readAll().contains("Error - 13 in an event: frmSample.cmdFail_Click (Type mismatch)"));
}
