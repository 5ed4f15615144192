// The question from which year on past records follow a new account: the
// year chosen in the dialog's combo by real input.
#include "app/records/BulkAccountChange.h"
#include "app/records/tests/AccountsRecordsDataSet.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace frmGetParams_AccountChange_tests {

// Drives an account change from the dialog through to the stored records. The set-up leaves two
// usage records, one on each side of 1 April 2021. Answer queues a callback that acts while the
// dialog is open, and ChangeDSTradingAc then opens that dialog, so an answer has to be queued
// before the call it belongs to. The calls in the test build on one another: each starts from the
// accounts the one before it left.
class AccountChangeDialog : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // Cleared first, so that Trading returns just the two rows added here.
        Run("DELETE FROM Usage");
        // Both records belong to 42, the number the test passes on, and start on account E1. A
        // change from 1 April 2021 must leave this one, of May 2020, and move the next, of May
        // 2021.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseType, UseDSID, UseLSIDType, UseDate, UseTradNom) VALUES (1, 'U', "
                           "42, 'B', %1, 'E1')")
                .arg(Lit(D(2020, 5, 1))));
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseType, UseDSID, UseLSIDType, UseDate, UseTradNom) VALUES (2, 'U', "
                           "42, 'B', %1, 'E1')")
                .arg(Lit(D(2021, 5, 1))));
    }
    QStringList Trading() { return Column("SELECT UseTradNom FROM Usage ORDER BY UseID"); }
    // Answers the dialog: picks the combo row by keys, then clicks the button.
    void Answer(forms::ScriptedDialogs& dialogs, int downs, const char* button, QString* info = nullptr,
                QString* label = nullptr)
    {
        // The callback runs after Answer has returned, so it copies its arguments. The strings
        // behind info and label belong to the caller and must still exist when the dialog opens.
        dialogs.WhileModal([=](forms::Form& f) {
            auto& dlg = dynamic_cast<frmGetParams&>(f);
            ASSERT_TRUE(xavtest::WaitUntilActive(dlg));
            if (info) *info = dlg.rtfReason->Text();
            if (label) *label = dlg.lblParamOne->Caption();
            EXPECT_EQ(dlg.cboParamOne->Text(), "ALL");
            // The combo takes the focus on the click; the arrow keys move its choice.
            ASSERT_TRUE(xavtest::Click(dlg.cboParamOne));
            // If the click dropped the list down, the keys must go to that popup, and Return takes
            // the row and closes it. Otherwise the arrow keys change the closed combo directly and
            // no Return is needed.
            if (QWidget* list = QApplication::activePopupWidget()) {
                for (int i = 0; i < downs; ++i) QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Down);
                QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
            } else {
                for (int i = 0; i < downs; ++i) xavtest::Press(dlg.cboParamOne->widget(), Qt::Key_Down);
            }
            QCoreApplication::processEvents();
            if (downs == 2) xavtest::KeepScreenshot(dlg, QStringLiteral("account_change_since.png"));
            xavtest::Click(QString::fromLatin1(button) == QLatin1String("commit") ? dlg.cmdCommit : dlg.cmdAbandon);
        });
    }
};

TEST_F(AccountChangeDialog, TheYearChosenDecidesWhichRecordsFollow)
{
    forms::Dialogs::SetAnswerer({});
    forms::ScriptedDialogs dialogs;
    QString info, label;
    // "ALL", "NONE", then the current year: from 1 April 2021.
    Answer(dialogs, 2, "commit", &info, &label);
    EXPECT_TRUE(Block_Update_Delete::ChangeDSTradingAc(42, QStringLiteral("E4"), nullptr));
    EXPECT_EQ(Trading(), QStringList({"E1", "E4"}));
    EXPECT_TRUE(info.startsWith(QStringLiteral("WARNING - The Trading Nominal A/c controls where the value of usage/")));
    EXPECT_TRUE(info.endsWith(QStringLiteral("Select a date to update all records since.")));
    EXPECT_TRUE(label.startsWith(QStringLiteral("Update Usage/Profit/")));

    // With no step down the combo stays on "ALL", so the 2020 record, still on E1, moves as well.
    Answer(dialogs, 0, "commit");
    EXPECT_TRUE(Block_Update_Delete::ChangeDSTradingAc(42, QStringLiteral("E5"), nullptr));
    EXPECT_EQ(Trading(), QStringList({"E5", "E5"}));

    // Abandoned: nothing changes.
    Answer(dialogs, 0, "abandon");
    EXPECT_FALSE(Block_Update_Delete::ChangeDSTradingAc(42, QStringLiteral("E6"), nullptr));
    EXPECT_EQ(Trading(), QStringList({"E5", "E5"}));
    // A count above zero would mean that one of the calls never opened its dialog.
    EXPECT_EQ(dialogs.Pending(), 0);
}

} // namespace frmGetParams_AccountChange_tests
