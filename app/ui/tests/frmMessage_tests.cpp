// The program's own message box: the buttons of each set, their own captions,
// and the button pressed handed back.
#include "app/ui/frmMessage.h"

#include "app/tests/ProgramFolder.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

// Shows the message box modally once for each case, presses a button from inside the modal loop
// and compares the captions and the answer. A last form, never shown, checks captions supplied by
// the caller, the link label and the title.
TEST(frmMessage, ButtonSetsAndTheAnswer)
{
    xavtest::ProgramFolder home;
    struct Case {
        int set;
        int press;        // 0-based button
        int answer;
        QStringList captions;
    };
    // The same set appears twice with different buttons, which shows that the answer follows the
    // button: in set 3, index 1 gives vbNo and index 2 gives vbCancel.
    const Case cases[] = {
        {0, 0, forms::vbOK, {QStringLiteral("OK")}},
        {3, 1, forms::vbNo, {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}},
        {3, 2, forms::vbCancel, {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}},
        {4, 0, forms::vbYes, {QStringLiteral("&Yes"), QStringLiteral("&No")}},
        {5, 0, forms::vbRetry, {QStringLiteral("&Retry"), QStringLiteral("Cancel")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        frmMessage form;
        form.frmMessageSetUpParams(QStringLiteral("The data set has been saved."), QStringLiteral("Saved"), 0xFF,
                                   QString(), c.set, forms::vbInformation, 0);
        forms::ScriptedDialogs dialogs;
        // The callback has to be registered before the modal Show, which does not return until the
        // form is answered; the press in it is what ends the wait.
        dialogs.WhileModal([&](forms::Form&) {
            QStringList shown;
            for (auto* b : form.cmdButton)
                if (b->Visible()) shown << b->Caption();
            EXPECT_EQ(shown, c.captions);
            form.cmdButton[c.press]->Value(true);
        });
        form.Show(forms::vbModal);
        EXPECT_EQ(form.ButtonPressed, c.answer);
        EXPECT_EQ(vb::CLng(xavora::g_vntAnswerOne), c.answer);
        EXPECT_EQ(form.Caption(), QStringLiteral("Xavora"));
    }
    xavora::g_vntAnswerOne = vb::Variant();

    frmMessage own;
    // Set 4 has two buttons, so the two captions given replace Yes and No, the third is empty and
    // its button stays hidden. 1500 comes back as the link's Top.
    own.frmMessageSetUpParams(QStringLiteral("Send it now?"), QStringLiteral("Mail"), 0, QStringLiteral("Mail"), 4, 32,
                              0, QStringLiteral("&Send"), QStringLiteral("&Later"), QString(),
                              QStringLiteral("What is sent?"), 1500, 840);
    EXPECT_EQ(own.cmdButton[0]->Caption(), QStringLiteral("&Send"));
    EXPECT_EQ(own.cmdButton[1]->Caption(), QStringLiteral("&Later"));
    EXPECT_FALSE(own.cmdButton[2]->Visible());
    EXPECT_TRUE(own.lblLink->Visible());
    EXPECT_EQ(own.lblLink->Top(), 1500);
    EXPECT_EQ(own.Caption(), QStringLiteral("Mail"));
}
