// The actions and events to follow up on the generic amend screen: the
// cattle's treatments whose item asks for a follow-up check and that are not
// yet checked, narrowed to one event; a double-click ticks and clears a
// row's "Checked" mark; by clicks and keys on the shown screen.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_FollowUp_tests {

namespace {

using FollowUpDialogs = xavtest::AmendScreenDialogs;

class AmendScreenFollowUp : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 10), false));
        // Two items asking for a check after 14 and 7 days, one asking for none.
        item(9201, "Mastitis Tube", 14);
        item(9202, "Wormer Drench", 7);
        item(9203, "Foot Spray", 0);
        animal(401, "UK 123456 700004");
        animal(402, "UK 123456 100005");
        use(931, 401, 9201, "06/01/2024", false);
        use(932, 402, 9202, "06/03/2024", false);
        use(933, 402, 9201, "05/01/2024", true);   // checked already
        use(934, 401, 9203, "06/02/2024", false);  // nothing to check
    }
    void item(long id, const char* desc, long days)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSLTypeUse, DSChkInterval) VALUES "
                           "('ZM', %1, False, '%2', 'B', %3)")
                .arg(id)
                .arg(QLatin1String(desc))
                .arg(days));
    }
    void animal(long id, const char* tag)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode, LSBreed) VALUES "
                           "('B1', %1, '%2', 'F', #01/01/2022#, '%3', 'HO')")
                .arg(id)
                .arg(QLatin1String(tag))
                .arg(id % 100));
    }
    void use(long id, long animal, long item, const char* usDate, bool checked)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseChecked) "
                           "VALUES (%1, 'ZM', %2, 'B1', %3, 'U', #%4#, %5)")
                .arg(id)
                .arg(item)
                .arg(animal)
                .arg(QLatin1String(usDate), checked ? QStringLiteral("True") : QStringLiteral("False")));
    }
    static void typeInto(forms::Control* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    // Ear tag, date, event, check date and mark of each row.
    static std::string shown(const frmGenericAmendScreen& f)
    {
        QStringList out;
        const forms::FlexGrid& grid = *f.flexReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList cells;
            for (const char* key : {"LSEarTag", "UseDate", "DSDesc", "CheckDate", "TagText"})
                cells << grid.TextMatrix(r, f.ColOf(QString::fromLatin1(key))).trimmed();
            out << cells.join(u'|');
        }
        return out.join(u';').toStdString();
    }
    static QStringList listed(const forms::ComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->ListCount(); ++i) out << combo->List(i).trimmed();
        return out;
    }
    void openScreen(FollowUpDialogs& dialogs, const char* code, const char* kind, const std::function<void(frmGenericAmendScreen&)>& steps)
    {
        dialogs.whileShown = steps;
        frmGenericAmendScreenArgs a;
        a.strMode = QString::fromLatin1(code);
        a.strType = QString::fromLatin1(kind);
        frmGenericAmendScreenShow(a, nullptr);
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
    }
};

} // namespace

// The list opens on every follow-up not yet checked, in ear-tag order; the
// event list holds only the items asking for a check; choosing one narrows
// the rows; a double-click ticks a row (Commit comes on, the choices go
// off) and a second one clears it.  Nothing is written.
TEST_F(AmendScreenFollowUp, TheUncheckedFollowUpsAreListedAndMarkedByDoubleClick)
{
    FollowUpDialogs dialogs;
    openScreen(dialogs, "CEB", "B", [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("Action/Event Follow Up")));
        EXPECT_EQ(f.fraGridHolder->Caption(), QStringLiteral("Actions/Events to Follow Up"));
        EXPECT_TRUE(f.flexReport->Visible());
        EXPECT_FALSE(f.msgReport->Visible());
        EXPECT_FALSE(f.chkUseDate->Visible());
        EXPECT_FALSE(f.dtpSelDFrom->Visible());
        // The blank data set's own follow-up events stand among them.
        const QStringList events = listed(f.cboSelEvent);
        EXPECT_EQ(events.value(0), QStringLiteral("ALL"));
        EXPECT_TRUE(events.contains(QStringLiteral("Mastitis Tube")) && events.contains(QStringLiteral("Wormer Drench")))
            << events.join(u',').toStdString();
        EXPECT_FALSE(events.contains(QStringLiteral("Foot Spray")));
        EXPECT_LT(events.indexOf(QStringLiteral("Mastitis Tube")), events.indexOf(QStringLiteral("Wormer Drench")));
        EXPECT_EQ(f.cboSelEvent->Text(), QStringLiteral("ALL"));
        EXPECT_EQ(shown(f), "UK 123456 700004|01/06/24|Mastitis Tube|15/06/24|;"
                            "UK 123456 100005|03/06/24|Wormer Drench|10/06/24|");
        EXPECT_EQ(f.flexReport->TextMatrix(0, f.ColOf(QStringLiteral("Tag"))), QStringLiteral("Checked"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-CEB-list.png"));

        typeInto(f.cboSelEvent, QStringLiteral("Mastitis Tube"));
        ASSERT_TRUE(xavtest::Click(f.flexReport));
        EXPECT_EQ(shown(f), "UK 123456 700004|01/06/24|Mastitis Tube|15/06/24|");

        ASSERT_TRUE(xavtest::ClickCell(*f.flexReport, 1, f.ColOf(QStringLiteral("LSEarTag")), true));
        EXPECT_EQ(f.flexReport->TextMatrix(1, f.ColOf(QStringLiteral("TagText"))), QStringLiteral("Y"));
        EXPECT_TRUE(f.cmdCommit->Enabled());
        EXPECT_FALSE(f.cboSelEvent->Enabled());
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-CEB-checked.png"));
        ASSERT_TRUE(xavtest::ClickCell(*f.flexReport, 1, f.ColOf(QStringLiteral("DSDesc")), true));
        EXPECT_NE(f.flexReport->TextMatrix(1, f.ColOf(QStringLiteral("TagText"))), QStringLiteral("Y"));
        EXPECT_FALSE(f.cmdCommit->Enabled());
        EXPECT_TRUE(f.cboSelEvent->Enabled());

        typeInto(f.cboSelEvent, QStringLiteral("ALL"));
        ASSERT_TRUE(xavtest::Click(f.flexReport));
        EXPECT_EQ(f.flexReport->Rows() - f.flexReport->FixedRows(), 2);
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseChecked = True"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::NzLng(rs->Fields(0L).Value()), 1);
}

// An event the list does not hold is refused, the focus back on it.
TEST_F(AmendScreenFollowUp, AnEventNotListedIsRefused)
{
    FollowUpDialogs dialogs;
    openScreen(dialogs, "CES", "S", [&](frmGenericAmendScreen& f) {
        EXPECT_FALSE(listed(f.cboSelEvent).contains(QStringLiteral("Wormer Drench"))) << "the cattle's items are not the sheep's";
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-CES-none.png"));
        typeInto(f.cboSelEvent, QStringLiteral("Foot Spray"));
        EXPECT_FALSE(f.ValidateControl(QStringLiteral("cboSelEvent")));
        typeInto(f.cboSelEvent, QStringLiteral("ALL"));
        EXPECT_TRUE(f.ValidateControl(QStringLiteral("cboSelEvent")));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
}

// The follow-up list has nothing of its own to store, yet its Commit first
// checks what stands before it, as every Commit does: the event typed is
// taken (the list narrowed to it), an event not listed is refused with the
// focus back on it and the Commit goes no further.  (On the screen Commit
// comes on with a ticked row, which turns the choices off: Commit is driven
// here with the choices open.)
TEST_F(AmendScreenFollowUp, CommitChecksTheChoicesBeforeIt)
{
    FollowUpDialogs dialogs;
    openScreen(dialogs, "CEB", "B", [&](frmGenericAmendScreen& f) {
        EXPECT_EQ(f.flexReport->Rows() - f.flexReport->FixedRows(), 2);
        auto commit = [&f] {
            f.cmdCommit->Enabled(true);
            f.cmdCommit->SetFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(f.ActiveControl(), f.cmdCommit);
            f.cmdCommit_Click();
        };
        typeInto(f.cboSelEvent, QStringLiteral("Mastitis Tube"));
        commit();
        EXPECT_EQ(shown(f), "UK 123456 700004|01/06/24|Mastitis Tube|15/06/24|") << "the event typed is taken";
        EXPECT_FALSE(f.cmdDelete->Enabled());

        typeInto(f.cboSelEvent, QStringLiteral("Foot Spray"));
        f.cmdDelete->Enabled(true);
        commit();
        EXPECT_EQ(f.ActiveControl(), f.cboSelEvent);
        EXPECT_TRUE(f.cmdDelete->Enabled()) << "a refused check stops the Commit before its closing step";
        typeInto(f.cboSelEvent, QStringLiteral("ALL"));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
}

} // namespace frmGenericAmendScreen_FollowUp_tests
