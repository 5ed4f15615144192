#include "app/ui/UlvCommand.h"

#include "app/ui/tests/WrapperTestForm.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/Error.h"

using xavtest::WrapperFormTest;

class UlvCommandTest : public WrapperFormTest {};

TEST_F(UlvCommandTest, HelpUseSendsTheHelpKeyToTheForm)
{
    struct Case { const char* use; bool help; };
    const Case cases[] = {{"HELP", true}, {"help", true}, {"MENUHELP", true}, {"MENU", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        QList<int> keys;
        int clicks = 0;
        form.KeyPreview(true);
        form.KeyDown = [&](int& KeyCode, int) { keys << KeyCode; };
        form.cmdHelp->Click = [&] { ++clicks; };   // the form's own click handler
        UlvCommand cmd;
        cmd.Client(form.cmdHelp);
        cmd.Use(QString::fromLatin1(c.use));
        form.cmdHelp->SetFocus();
        static_cast<QAbstractButton*>(form.cmdHelp->widget())->click();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(keys, c.help ? QList<int>{forms::vbKeyF15} : QList<int>{});
    }
}

TEST_F(UlvCommandTest, AUseOfNeitherMenuNorHelpIsRefused)
{
    UlvCommand cmd;
    cmd.Client(form.cmdHelp);
    try {
        cmd.Use(QStringLiteral("PRINT"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Source(), QStringLiteral("UlvCommand.Client"));
        EXPECT_EQ(e.Description(), QStringLiteral("Error Setting Use of cmdHelp"));
    }
    cmd.Enabled(false);
    EXPECT_FALSE(form.cmdHelp->Enabled());
}
