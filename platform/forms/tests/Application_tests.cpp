// The application object: an error escaping an event the loop delivers is
// reported and the program goes on; one raised by an event that code sends
// itself reaches that code.
#include "platform/forms/Application.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks where an error raised in an event handler ends up, using a form with one button that
// raises error 5 and one that counts its clicks. Errors from a mouse click or a timer must reach
// the message box or the handler that was set, while an error from Load must come back to the
// caller of Show. Scripted dialogs record the boxes asked for, so the tests can look at them
// afterwards.
class frmFaulty : public forms::Form {
public:
    frmFaulty() : Form(QStringLiteral("frmFaulty"))
    {
        Move(0, 0, 4500, 3000);
        cmdFail = Add<forms::CommandButton>(QStringLiteral("cmdFail"));
        cmdFail->Move(120, 120, 1500, 375);
        cmdFail->Caption(QStringLiteral("Fail"));
        cmdFail->Click = [] { vb::Raise(5, QStringLiteral("cmdFail_Click"), QStringLiteral("Invalid procedure call")); };
        cmdCount = Add<forms::CommandButton>(QStringLiteral("cmdCount"));
        cmdCount->Move(120, 600, 1500, 375);
        cmdCount->Caption(QStringLiteral("Count"));
        cmdCount->Click = [this] { ++clicks; };
    }
    forms::CommandButton* cmdFail = nullptr;
    forms::CommandButton* cmdCount = nullptr;
    int clicks = 0;
};

TEST(Application, TheTestsRunUnderTheProgramsApplicationObject)
{
    EXPECT_NE(dynamic_cast<forms::Application*>(QCoreApplication::instance()), nullptr);
}

TEST(Application, AnErrorRaisedByAClickIsShownAndTheFormGoesOn)
{
    frmFaulty f;
    f.Show();
    QCoreApplication::processEvents();
    forms::ScriptedDialogs dialogs;
    // The answer is queued before the click, since the box is asked for while the click is being
    // delivered.
    dialogs.Answer(forms::vbOK);
    {
        xavtest::ErrorEscapingQt escaping;
        QTest::mouseClick(f.cmdFail->widget(), Qt::LeftButton);
    }
    // ASSERT ends the test here if no box came up, before LastAsked is read.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().kind, forms::DialogKind::MsgBox);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Error - 5\r\rError Source - cmdFail_Click (Invalid procedure call)"));
    EXPECT_TRUE(dialogs.LastAsked().buttons & forms::vbCritical);
    // The form is still there and answers the next click.
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.cmdCount->widget(), Qt::LeftButton);
    EXPECT_EQ(f.clicks, 1);
    // Still one: the second click brought up no further box.
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST(Application, TheHandlerSetHearsTheErrorOfATimer)
{
    std::vector<long> heard;
    forms::SetEventErrorHandler([&heard](const vb::Error& e) { heard.push_back(e.Number()); });
    // Clears the handler however the test ends, as it refers to the local heard. Declared after
    // heard, it is destroyed first; the form, declared later still, goes before both.
    struct Restore {
        ~Restore() { forms::SetEventErrorHandler({}); }
    } restore;
    frmFaulty f;
    auto* tmr = f.Add<forms::Timer>(QStringLiteral("tmrFail"));
    tmr->OnTimer = [tmr] {
        // Switched off before raising, so that one tick gives one error and the list holds exactly
        // one 91.
        tmr->Enabled(false);
        vb::Raise(91, QStringLiteral("tmrFail_Timer"));
    };
    tmr->Interval(1);
    tmr->Enabled(true);
    // Bounds the wait at five seconds, so a timer that never fires fails the comparison below
    // instead of hanging the test.
    QElapsedTimer clock;
    clock.start();
    while (heard.empty() && clock.elapsed() < 5000) QTest::qWait(5);
    EXPECT_EQ(heard, std::vector<long>{91});
}

TEST(Application, AnErrorOfAnEventSentByCodeReachesThatCode)
{
    frmFaulty f;
    f.Load = [] { vb::Raise(380, QStringLiteral("Form_Load")); };
    forms::ScriptedDialogs dialogs;
    try {
        f.Show();
        // Reached only if Show returns normally; without it, a swallowed error would pass
        // unnoticed.
        ADD_FAILURE() << "the error of Load did not reach the caller of Show";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 380);
    }
    // The error went to the caller alone and no box was shown as well.
    EXPECT_TRUE(dialogs.Asked().empty());
}

} // namespace
