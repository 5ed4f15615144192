// The label run's options asked in the parameter dialog: the counts typed by
// real keys are whole numbers a Long holds, or refused in words.
#include "app/reports/output/labels/Label_Printing.h"

#include "app/reports/chooser/frmGetParams.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the label options from the typed text to the two numbers the caller gets back. A callback
// queued before GetLabelPrintOptions works the open dialog: for each box it types the refused
// texts, checks the message for each, then leaves a valid count and goes on. The last commit
// closes the dialog, and the call returns with the counts. The beep handler is replaced for the
// length of a test, so refusals make no sound.
class LabelPrintOptions : public ::testing::Test {
protected:
    void SetUp() override { forms::SetBeepHandler([] {}); }
    void TearDown() override { forms::SetBeepHandler({}); }
    xavtest::ProgramFolder home;
};

// End, then Shift+Home, selects the whole line, so Delete empties the box before the new text is
// typed. Without that the text would be added to what the box already holds.
void TypeOver(forms::TextBox* box, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(box));
    if (QWidget* w = xavtest::FocusIn(box->widget())) {
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }
    QApplication::processEvents();
}

TEST_F(LabelPrintOptions, TheCountsAreWholeNumbersALongHoldsOrRefusedInWords)
{
    // (The skip box takes four characters.)
    const std::vector<const char*> skipRefused = {"-1", "1.5", "abc"};
    // 2147483648 is one more than a 32-bit Long holds. The longest texts have ten characters, and
    // the check that they are kept as typed also shows that this box takes that many.
    const std::vector<const char*> copiesRefused = {"2147483648", "5000000000", "-1", "1.5", "16777217.5", "abc"};
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& dlg = dynamic_cast<frmGetParams&>(form);
        (void)xavtest::WaitUntilActive(dlg);
        struct Box {
            forms::TextBox* box;
            const char* caption;
            const char* kept;
            const std::vector<const char*>& refused;
        };
        for (const Box& b : {Box{dlg.txtParamOne, "No. Labels to Skip", "2", skipRefused},
                             Box{dlg.txtParamTwo, "No. of Copies", "2147483647", copiesRefused}}) {
            for (const char* text : b.refused) {
                SCOPED_TRACE(text);
                TypeOver(b.box, QString::fromLatin1(text));
                // The message box opens inside the click on commit, so its OK must be waiting
                // beforehand. The count taken next shows that one refusal asks exactly once.
                dialogs.Answer(forms::vbOK);
                const size_t asked = dialogs.Asked().size();
                ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
                ASSERT_TRUE(dlg.Visible()) << "refused";
                ASSERT_EQ(dialogs.Asked().size(), asked + 1);
                EXPECT_EQ(dialogs.LastAsked().prompt,
                          QString::fromLatin1(b.caption) + QStringLiteral(" must be a whole number from 0 to 2147483647."));
                EXPECT_EQ(b.box->Text(), QString::fromLatin1(text)) << "kept as typed";
            }
            // A valid count is left behind before the next box is tried, so that the refusals
            // there are about that box's own caption.
            TypeOver(b.box, QString::fromLatin1(b.kept));
        }
        ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
    });
    std::int32_t skip = 0, copies = 0;
    EXPECT_TRUE(Label_Printing::GetLabelPrintOptions(0, nullptr, skip, copies, false, false));
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(skip, 2);
    // The largest Long itself is accepted, so the upper limit is inclusive.
    EXPECT_EQ(copies, 2147483647);
}

} // namespace
