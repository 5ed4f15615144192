// The block amendment of usage records on the generic amend screen: one
// day's treatments with one medicine listed with their total; a new total
// shared over the rows in proportion (the last row taking what is left), a
// batch number and comment written into every row; a delete of every
// listed row but a cancelled pair; each by clicks and keys on the shown
// screen.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_BlockUsage_tests {

namespace {

using BlockDialogs = xavtest::AmendScreenDialogs;

class AmendScreenBlockUsage : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 10), false));
        auto& g = *xavora::g;
        g.strQtyFormat = QStringLiteral("0.000");
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 12, 31), vb::DateSerial(2023, 12, 31), QStringLiteral("31/12/2022"));
        // An unstocked wormer that asks for quantities and batch numbers.
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSLTypeUse, DSQtyFlag, DSBNoFlag, "
                           "DSTradNom, DSCost) VALUES ('ZM', 9101, False, 'Wormer Drench', 'B', True, True, 'E6', 0)"));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (960, 'Jim Hand', 'O')"));
        animal(301, "UK 123456 700003");
        animal(302, "UK 123456 100002");
        animal(303, "UK 123456 500001");
        // Three days at 1 and two days at 1 on the day shown; a treatment
        // cancelled by its counter-record; one on another day.
        use(921, 301, "06/10/2024", 1, 3);
        use(922, 302, "06/10/2024", 1, 2);
        use(923, 303, "06/10/2024", 1, 2);
        use(924, 303, "06/10/2024", -1, 2);
        use(925, 301, "05/01/2024", 1, 1);
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::AmendScreenTest::TearDown();
    }
    void animal(long id, const char* tag)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode, LSBreed) VALUES "
                           "('B1', %1, '%2', 'F', #01/01/2022#, '%3', 'HO')")
                .arg(id)
                .arg(QLatin1String(tag))
                .arg(id % 100));
    }
    void use(long id, long animal, const char* usDate, double perDay, double days)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseQtyPerDay, "
                           "UseDays, UseStatus) VALUES (%1, 'ZM', 9101, 'B1', %2, 'U', #%3#, %4, %5, 2)")
                .arg(id)
                .arg(animal)
                .arg(QLatin1String(usDate))
                .arg(perDay)
                .arg(days));
    }
    // "UseID=quantity per day x days batch comment" of the wormer's rows.
    std::string stored()
    {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT UseID, UseQtyPerDay, UseDays, UseBatchNo, UseDesc FROM Usage WHERE UseDSID = 9101 ORDER BY UseID"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1=%2x%3 %4 %5")
                       .arg(vb::NzLng(rs->Fields(0L).Value()))
                       .arg(vb::NzDbl(rs->Fields(1L).Value()))
                       .arg(vb::NzDbl(rs->Fields(2L).Value()))
                       .arg(vb::NzStr(rs->Fields(3L).Value()), vb::NzStr(rs->Fields(4L).Value()))
                       .trimmed();
        return out.join(u';').toStdString();
    }
    QString lockHolder() { return xavtest::AmendScreenLockHolder(); }
    static void typeInto(forms::Control* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    // Ear tag, quantity and batch of each row.
    static std::string shown(const frmGenericAmendScreen& f)
    {
        QStringList out;
        const forms::FlexGrid& grid = *f.msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            out << (grid.TextMatrix(r, f.ColOf(QStringLiteral("LSEarTag"))) + u'|' + grid.TextMatrix(r, f.ColOf(QStringLiteral("Qty"))) +
                    u'|' + grid.TextMatrix(r, f.ColOf(QStringLiteral("UseBatchNo"))))
                       .trimmed();
        return out.join(u';').toStdString();
    }
    void openScreen(BlockDialogs& dialogs, const std::function<void(frmGenericAmendScreen&)>& steps)
    {
        dialogs.whileShown = [steps, this](frmGenericAmendScreen& f) {
            // The wormer chosen as the user types it; the grid lists its rows of the day.
            typeInto(f.cboBlockSelEvent, QStringLiteral("Wormer Drench"));
            ASSERT_TRUE(xavtest::Click(f.msgReport));
            steps(f);
        };
        frmGenericAmendScreenArgs a;
        a.strMode = QStringLiteral("BAU");
        a.strType = QStringLiteral("B");
        a.blnUseDate = true;
        frmGenericAmendScreenShow(a, nullptr);
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
    }
    int beeps = 0;
};

} // namespace

// A total of 10 over the rows of 3 and 2 days at 1 (old total 5, the
// cancelled pair adding nothing): the first gets 2 a day, the last (10 - 6)
// / 2 = 2 a day; the cancelled pair keeps its quantities but takes the batch
// and comment too.  The lock is free afterwards.
TEST_F(AmendScreenBlockUsage, ANewTotalIsSharedOverTheListedRows)
{
    BlockDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("Block Amend Usage for B")));
        EXPECT_FALSE(dialogs.asked.join(u' ').contains(QStringLiteral("Error"))) << dialogs.asked.join(u'\n').toStdString();
        EXPECT_EQ(shown(f), "UK 123456 700003|3.000|;UK 123456 100002|2.000|;UK 123456 500001|2.000|;"
                            "UK 123456 500001|-2.000|;4 Actions|5.000|");
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-BAU-list.png"));
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, f.msgReport->Rows() - 1, 2, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.txtBlockQty->Text(), QStringLiteral("NO CHANGE"));
        EXPECT_EQ(f.cboBlockOperator->Text(), QStringLiteral("NO CHANGE"));
        typeInto(f.txtBlockQty, QStringLiteral("10"));
        typeInto(f.txtBlockBatchNo, QStringLiteral("B42"));
        typeInto(f.txtBlockComment, QStringLiteral("Autumn dose"));
        EXPECT_EQ(f.txtBlockQty->Text(), QStringLiteral("10.000")) << "the quantity in the quantity format";
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-BAU-amending.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(stored(), "921=2x3 B42 Autumn dose;922=2x2 B42 Autumn dose;923=1x2 B42 Autumn dose;"
                        "924=-1x2 B42 Autumn dose;925=1x1");
}

// A quantity of 0 is refused with a beep and nothing stored.
TEST_F(AmendScreenBlockUsage, ANoughtTotalIsRefused)
{
    BlockDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 2));
        xavtest::Press(f.msgReport->widget(), Qt::Key_Return);
        ASSERT_TRUE(f.Amending());
        typeInto(f.txtBlockQty, QStringLiteral("0"));
        const int before = beeps;
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_GT(beeps, before);
        EXPECT_EQ(f.txtBlockQty->Text(), QStringLiteral("0.000"));
        EXPECT_TRUE(f.Amending());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(stored(), "921=1x3;922=1x2;923=1x2;924=-1x2;925=1x1");
}

// Delete asks first; OK deletes every listed row but the cancelled pair,
// in one go, and frees the lock.
TEST_F(AmendScreenBlockUsage, DeleteLeavesTheCancelledPair)
{
    BlockDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, f.msgReport->Rows() - 1, 2, true));
        ASSERT_TRUE(f.Amending());
        dialogs.answers = {forms::vbCancel};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of ALL Displayed Records");
        EXPECT_EQ(stored(), "921=1x3;922=1x2;923=1x2;924=-1x2;925=1x1");
        dialogs.answers = {forms::vbOK};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(stored(), "923=1x2;924=-1x2;925=1x1");
}

} // namespace frmGenericAmendScreen_BlockUsage_tests
