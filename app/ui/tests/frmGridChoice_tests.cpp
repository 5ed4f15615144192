// The tick-list dialog: the check-and-reset choice handed back in the first
// answer variable, the refusal of an empty choice, and the herd choice of an
// import.
#include "app/ui/frmGridChoice.h"
#include "app/tests/Screenshots.h"

#include "app/tests/ProgramFolder.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs the tick-list dialog in two modes, ticking rows by their text, pressing a button and
// reading what the dialog leaves behind. Each run keeps one order: the mode is set, the form is
// loaded, rows are ticked, then OK or Cancel is pressed. The check-and-reset mode answers through
// the global g_vntAnswerOne, the herd mode through the static strHerdChoice. Both outlive the
// form, so a value from one run is still there in the next unless something clears it.
void tick(frmGridChoice& form, const QStringList& captions)
{
    auto& items = form.lvwChoice->ListItems();
    // List items count from 1. Each row is written, so one that is not named loses its tick, and a
    // caption that matches no row is passed over silently.
    for (int i = 1; i <= items.Count(); ++i)
        items.Item(i)->Checked(captions.contains(items.Item(i)->Text()));
}

} // namespace

TEST(frmGridChoice, CheckAndResetHandsBackTheTickedCodes)
{
    xavtest::ProgramFolder home;
    // Emptied first, so that the IsEmpty check after the refused OK cannot fail on a value left by
    // an earlier test.
    xavora::g_vntAnswerOne = vb::Variant();
    QString mode = QStringLiteral("CHKR");
    frmGridChoice form;
    form.frmGridChoiceSetUpParams(mode);
    forms::Load(form);
    EXPECT_EQ(form.Caption(), QStringLiteral("Check and Reset"));
    auto& items = form.lvwChoice->ListItems();
    ASSERT_EQ(items.Count(), 10);
    EXPECT_EQ(items.Item(1)->Text(), QStringLiteral("Invoice Values"));
    EXPECT_EQ(items.Item(10)->Text(), QStringLiteral("Orphan Payments"));

    // Nothing ticked: the message, and the dialog stays.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form.cmdOK->Value(true);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("No Check and Reset options have been selected!"));
        EXPECT_TRUE(form.Loaded());
        EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
    }
    tick(form, {QStringLiteral("Invoice Values"), QStringLiteral("Individual Animal Genealogy"),
                QStringLiteral("Orphan Payments")});
    form.Show();
    xavtest::KeepScreenshot(form, QStringLiteral("frmGridChoice.png"));
    form.cmdOK->Value(true);
    EXPECT_FALSE(form.Loaded());
    // The codes come back, not the captions, with a bar before, between and after them: three
    // ticks give four bars.
    EXPECT_EQ(vb::CStr(xavora::g_vntAnswerOne), QStringLiteral("|IV|AG|OP|"));

    // Abandoned: the answer is left for the caller as it was.
    xavora::g_vntAnswerOne = vb::Variant();
    frmGridChoice again;
    again.frmGridChoiceSetUpParams(mode);
    forms::Load(again);
    tick(again, {QStringLiteral("Group Usage")});
    again.cmdCancel->Value(true);
    EXPECT_FALSE(again.Loaded());
    EXPECT_TRUE(xavora::g_vntAnswerOne.IsEmpty());
}

TEST(frmGridChoice, HerdChoiceOfAnImport)
{
    xavtest::ProgramFolder home;
    // Each herd is an array of three: the first value becomes the row's text, the other two its
    // sub-items, so the number 40 reads back as the text "40".
    const vb::Variant herds(vb::VariantArray{
        vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("3")), vb::Variant(QStringLiteral("Home")),
                                     vb::Variant(std::int32_t(120))}),
        vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("7")), vb::Variant(QStringLiteral("Hill")),
                                     vb::Variant(std::int32_t(40))}),
    });
    QString mode = QStringLiteral("IHHS");
    frmGridChoice form;
    form.frmGridChoiceSetUpParams(mode, herds);
    forms::Load(form);
    EXPECT_EQ(form.lblInfo->Caption(), QStringLiteral("Please select the herd(s) you wish to import."));
    ASSERT_EQ(form.lvwChoice->ListItems().Count(), 2);
    EXPECT_EQ(form.lvwChoice->ListItems().Item(2)->SubItems(1), QStringLiteral("Hill"));
    EXPECT_EQ(form.lvwChoice->ListItems().Item(2)->SubItems(2), QStringLiteral("40"));
    tick(form, {QStringLiteral("3"), QStringLiteral("7")});
    form.cmdOK->Value(true);
    EXPECT_EQ(frmGridChoice::strHerdChoice, QStringLiteral("3,7"));

    frmGridChoice cancelled;
    cancelled.frmGridChoiceSetUpParams(mode, herds);
    forms::Load(cancelled);
    tick(cancelled, {QStringLiteral("7")});
    cancelled.cmdCancel->Value(true);
    // The first form left "3,7" in this static, so an empty string here shows that the old choice
    // does not survive a cancelled run.
    EXPECT_EQ(frmGridChoice::strHerdChoice, QString());
}
