// An animal's event opened on the amend screen and its date typed over the
// one it holds, each of the ways people write dates, the box reached as the
// screen leaves it, by a click or by Tab: the date typed is the event's date
// once committed.  A date that cannot be is refused and not committed.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_TypedEventDate_tests {

namespace {

class AmendScreenTypedEventDate : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30)));
        auto& g = *xavora::g;
        g.g_strHomeCountry = QStringLiteral("E");
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode, LSBreed) VALUES "
                           "('B1', 301, 'UK 123456 700003', 'F', #01/01/2022#, '1', 'HO')"));
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) VALUES "
                           "(911, 'B1', 301, 'S', '1', #05/03/2024#, 40)"));
        // The cow's passport, the claim type the screen opens on.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) VALUES "
                           "(914, 'B1', 301, 'S', 'P', #04/01/2024#, 0)"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::AmendScreenTest::TearDown();
    }
    static QString storedDate()
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT UseDate FROM Usage WHERE UseID = 911"), jet::dbOpenSnapshot);
        return vb::Format(rs->Fields(0L).Value(), QStringLiteral("dd/mm/yyyy"));
    }
    // The event opened from its row, as a user opens it: the claim type typed
    // into the selection, then a double-click on the animal's row.
    static void openTheEvent(frmGenericAmendScreen& f)
    {
        ASSERT_TRUE(xavtest::Click(f.cboSelEvent));
        if (QWidget* w = xavtest::FocusIn(f.cboSelEvent->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.cboSelEvent, QStringLiteral("First Claim"));
        ASSERT_TRUE(xavtest::Click(f.msgReport));
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 5, true));
        ASSERT_TRUE(f.Amending());
    }
    int beeps = 0;
};

} // namespace

TEST_F(AmendScreenTypedEventDate, TheDateTypedIsTheEventsDate)
{
    enum class Reach { AsOpened, Click, BackTab };
    struct Case {
        const char* typed;
        Reach reach;
        const char* stored;
    };
    // Each over the date the one before left.
    const Case cases[] = {
        {"30/09/2024", Reach::Click, "30/09/2024"},   {"31/12/2024", Reach::AsOpened, "31/12/2024"},
        {"1/9/24", Reach::BackTab, "01/09/2024"},     {"30-10-2024", Reach::Click, "30/10/2024"},
        {"30092024", Reach::AsOpened, "30/09/2024"},  {"15/6/2024", Reach::BackTab, "15/06/2024"},
    };
    xavtest::AmendScreenDialogs dialogs;
    dialogs.whileShown = [&](frmGenericAmendScreen& f) {
        QString held = QStringLiteral("03/05/2024");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " over " + held.toStdString());
            ASSERT_NO_FATAL_FAILURE(openTheEvent(f));
            EXPECT_EQ(f.dtpActionDate->Text(), held);
            if (c.reach == Reach::Click) {
                QWidget* w = f.dtpActionDate->widget();
                ASSERT_TRUE(xavtest::Click(w, QPoint(12, w->height() / 2)));
            } else if (c.reach == Reach::BackTab) {
                ASSERT_TRUE(xavtest::Click(f.txtPremium));
                xavtest::Press(f.txtPremium->widget(), Qt::Key_Backtab);
            }
            xavtest::Type(f.dtpActionDate, QString::fromLatin1(c.typed));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_FALSE(f.Amending());
            EXPECT_EQ(storedDate(), QString::fromLatin1(c.stored));
            held = QString::fromLatin1(c.stored);
        }
        EXPECT_EQ(beeps, 0);

        // A date that cannot be: Commit is not pressed, the box shows it.
        ASSERT_NO_FATAL_FAILURE(openTheEvent(f));
        xavtest::Type(f.dtpActionDate, QStringLiteral("31/02/2024"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(f.Amending()) << "the event is still open";
        EXPECT_EQ(f.dtpActionDate->Text(), QStringLiteral("31/02/2024"));
        EXPECT_NE(xavtest::FocusIn(f.dtpActionDate->widget()), nullptr);
        EXPECT_EQ(storedDate(), QStringLiteral("15/06/2024"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-VAB-date-refused.png"));
        xavtest::Type(f.dtpActionDate, QStringLiteral("29/2/24"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(storedDate(), QStringLiteral("29/02/2024"));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    };
    frmGenericAmendScreenArgs a;
    a.strMode = QStringLiteral("VAB");
    a.strType = QStringLiteral("B");
    a.blnUseDate = true;
    frmGenericAmendScreenShow(a, nullptr);
    EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen")));
}

} // namespace frmGenericAmendScreen_TypedEventDate_tests
