// A form's window stands over the owner it is shown with, and never over the
// window of an owner from an earlier showing that has since closed.
#include "platform/forms/Form.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(FormOwner, AWindowStandsOverItsOwnerOfThisShowingOnly)
{
    forms::Form editor(QStringLiteral("frmEditor"));
    editor.Move(0, 0, 3000, 2000);
    auto report = std::make_unique<forms::Form>(QStringLiteral("frmReport"));
    report->Move(0, 0, 6000, 4000);
    forms::Form diary(QStringLiteral("frmDiary"));
    diary.Move(0, 0, 6000, 4000);
    report->Show();
    diary.Show();

    editor.Show(forms::vbModeless, report.get());
    ASSERT_NE(editor.windowHandle(), nullptr);
    EXPECT_EQ(editor.windowHandle()->transientParent(), report->windowHandle());
    forms::Unload(editor);

    // The report screen closes; the editor shown again with no owner, or over
    // the diary, stands over no closed window.
    forms::Unload(*report);
    editor.Show(forms::vbModeless, nullptr);
    EXPECT_EQ(editor.windowHandle()->transientParent(), nullptr);
    forms::Unload(editor);
    editor.Show(forms::vbModeless, &diary);
    EXPECT_EQ(editor.windowHandle()->transientParent(), diary.windowHandle());
    forms::Unload(editor);
    forms::Unload(diary);
}

} // namespace
