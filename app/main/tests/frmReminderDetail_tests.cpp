// The reminder detail form: a note added, amended and deleted, the
// synchronisation status kept at vet module levels 1 and 4, the type lists of
// the three modes, and the refusals.
#include "app/main/frmReminderDetail.h"
#include "app/main/tests/DiaryFixture.h"
#include "app/tests/RealInput.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests drive the form through its own controls and then read the table back with SQL, so what
// counts is what was stored and not what the form shows.
class frmReminderDetailTest : public xavtest::DiaryFixture {
protected:
    // Returns the entries in list order, so a comparison with a QStringList checks the order as
    // well as the content. An empty box gives an empty list.
    QStringList items(forms::ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
};

TEST_F(frmReminderDetailTest, ANewNoteForTomorrowIsStoredTrimmedInTheChosenGroup)
{
    // The record is opened before the form is set up, in this order in each test: 0 for a new
    // note, the SchID of a row for an amendment.
    xavora::OpenScheduleRecord(0);
    frmReminderDetail f;
    // The three flags are new note, payroll mode and ledger mode. Both modes false means the farm
    // diary.
    f.frmReminderDetailSetUpParams(true, false, false);
    EXPECT_TRUE(f.Caption().endsWith(QStringLiteral("Add New Reminder")));
    // Farm mode offers every diary group but the payroll and ledger ones, and
    // starts on the working date with the default group.
    EXPECT_EQ(items(f.cboSchGroup), (QStringList{QStringLiteral("BIRTHDAYS"), QStringLiteral("General"),
                                                 QStringLiteral("Group Treatments (NOAH)"), QStringLiteral("Vet")}));
    EXPECT_EQ(f.cboSchGroup->Text(), QStringLiteral("General"));
    EXPECT_EQ(vb::CDate(f.dtpScheduleDate->Value()), xavora::g->g_dtmToday);
    // With no description typed there is nothing to save, and a new note has no row to delete, so
    // both buttons start disabled.
    EXPECT_FALSE(f.cmdCommit->Enabled());
    EXPECT_FALSE(f.cmdDelete->Enabled());

    f.dtpScheduleDate->Value(vb::Variant(xavora::g->g_dtmToday + 1));
    f.cboSchGroup->Text(QStringLiteral("Vet"));
    // The spaces at both ends must be gone from the stored text, while the apostrophe inside must
    // come through the save unchanged.
    f.txtScheduleDescription->Text(QStringLiteral("  Check the heifers' feet  "));
    f.chkScheduleComplete->Value(1);
    f.cmdCommit_Click();

    // A save leaves this word in the shared state for the caller. The diary picks it up after the
    // dialog closes and empties it again, which its own tests check.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Reminder"));
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT SchDesc FROM XavSchedule")), QStringLiteral("Check the heifers' feet"));
    // 106 is the number of the Vet group: the box shows names, the row keeps the number.
    EXPECT_EQ(Long(QStringLiteral("SELECT SchGroup FROM XavSchedule")), 106);
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT SchDate FROM XavSchedule"))), xavora::g->g_dtmToday + 1);
    EXPECT_TRUE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule")).ToBool());
    // A note entered by hand is no system entry, so the system flag stays false and its type code
    // empty.
    EXPECT_FALSE(Value(QStringLiteral("SELECT SchSys FROM XavSchedule")).ToBool());
    EXPECT_EQ(Text(QStringLiteral("SELECT SchSysType FROM XavSchedule")), QString());
    EXPECT_EQ(Long(QStringLiteral("SELECT SchSStatus FROM XavSchedule")), 0);
}

// Each case takes one row through amend and delete, with a new note added in between. At level 1 a
// row of status 2 goes to 1 when amended and to 3 when deleted, and the new note gets 2. At levels
// 0 and 2 the status stays 0 and the delete removes the row.
TEST_F(frmReminderDetailTest, AmendAndDeleteKeepTheSynchronisationStatusAtVetLevelsOneAndFour)
{
    struct Case { int level; int statusBefore; long afterAmend; long afterAdd; bool deleteKeepsRow; };
    const Case cases[] = {{0, 0, 0, 0, false}, {1, 2, 1, 2, true}, {4, 0, 1, 2, true}, {2, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case starts on a fresh data set. Otherwise the note called New from the case before
        // would still be there, and the query by description could read the wrong row.
        OpenScratchDataSet();
        PrepareDataSet();
        xavora::g->g_intXavLevel = c.level;
        // The row starts with the status of the case, so the amendment is seen to replace a 2 as
        // well as a 0. The id is kept because the row is opened twice, to amend and to delete.
        const long id = AddRow(3, 104, QStringLiteral("Worm calves"), false, false, QString(), c.statusBefore);

        // Amend: the fields are read in, changed and written back.
        ASSERT_TRUE(xavora::OpenScheduleRecord(id));
        {
            // The inner block ends the life of this form before the table is read and the next
            // record is opened for another form.
            frmReminderDetail f;
            f.frmReminderDetailSetUpParams(false, false, false);
            EXPECT_TRUE(f.Caption().endsWith(QStringLiteral("Amend Reminder")));
            EXPECT_EQ(f.txtScheduleDescription->Text(), QStringLiteral("Worm calves"));
            EXPECT_EQ(f.cboSchGroup->Text(), QStringLiteral("General"));
            EXPECT_TRUE(f.cmdDelete->Enabled());
            f.txtScheduleDescription->Text(QStringLiteral("Worm all calves"));
            f.cmdCommit_Click();
        }
        EXPECT_EQ(Text(QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchID = %1").arg(id)),
                  QStringLiteral("Worm all calves"));
        EXPECT_EQ(Long(QStringLiteral("SELECT SchSStatus FROM XavSchedule WHERE SchID = %1").arg(id)), c.afterAmend);

        // A new one.
        xavora::OpenScheduleRecord(0);
        {
            frmReminderDetail f;
            f.frmReminderDetailSetUpParams(true, false, false);
            f.txtScheduleDescription->Text(QStringLiteral("New"));
            f.cmdCommit_Click();
        }
        EXPECT_EQ(Long(QStringLiteral("SELECT SchSStatus FROM XavSchedule WHERE SchDesc = 'New'")), c.afterAdd);

        // Delete: kept marked 3, or gone.
        xavora::g->g_strLastAmendedItem.clear();
        ASSERT_TRUE(xavora::OpenScheduleRecord(id));
        {
            frmReminderDetail f;
            f.frmReminderDetailSetUpParams(false, false, false);
            f.cmdDelete_Click();
            EXPECT_FALSE(f.Loaded());
        }
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Reminder"));
        // A kept row is read for its status and a removed one is counted, since there is no status
        // left to read.
        if (c.deleteKeepsRow)
            EXPECT_EQ(Long(QStringLiteral("SELECT SchSStatus FROM XavSchedule WHERE SchID = %1").arg(id)), 3);
        else
            EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule WHERE SchID = %1").arg(id)), 0);
    }
}

// The same form is set up once for each mode. Its own group is the starting choice, but the box
// stays enabled so that BIRTHDAYS can be chosen instead.
TEST_F(frmReminderDetailTest, PayrollAndLedgerModesOfferTheirGroupAndBirthdays)
{
    struct Case { bool pr, lm; QString start; };
    const Case cases[] = {{true, false, QStringLiteral("PAYROLL")}, {false, true, QStringLiteral("LEDGER")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        xavora::OpenScheduleRecord(0);
        frmReminderDetail f;
        f.frmReminderDetailSetUpParams(true, c.pr, c.lm);
        EXPECT_EQ(items(f.cboSchGroup), (QStringList{QStringLiteral("BIRTHDAYS"), c.start}));
        EXPECT_EQ(f.cboSchGroup->Text(), c.start);
        EXPECT_TRUE(f.cboSchGroup->Enabled());
        // Nothing was committed, so the form is still loaded and has to be unloaded by hand before
        // the next mode is tried.
        forms::Unload(f);
    }
    // With BIRTHDAYS the default group, a new payroll note starts on it.
    Run(QStringLiteral("UPDATE StockLocGroup SET SLGDFalt = (SLGNo = 103)"));
    xavora::OpenScheduleRecord(0);
    frmReminderDetail f;
    f.frmReminderDetailSetUpParams(true, true, false);
    EXPECT_EQ(f.cboSchGroup->Text(), QStringLiteral("BIRTHDAYS"));
}

// Both refusals carry the same number, so the description is what tells no recordset from a
// recordset with more than one row. The same form object is used for both, after a first set-up
// that failed.
TEST_F(frmReminderDetailTest, AmendingWithoutOneOpenRowRaises34244)
{
    frmReminderDetail f;
    xavora::g_rsScheduleRecord.reset();
    try {
        f.frmReminderDetailSetUpParams(false, false, false);
        // Reached when the set-up raises nothing; FAIL then ends the test at once.
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 34244);
        EXPECT_EQ(e.Description(), QStringLiteral("No Current Reminder Loaded"));
    }
    AddRow(0, 104, QStringLiteral("a"));
    AddRow(0, 104, QStringLiteral("b"));
    // Put in place directly and not through OpenScheduleRecord, which takes one id: this recordset
    // holds both rows.
    xavora::g_rsScheduleRecord = db->OpenRecordset(QStringLiteral("SELECT * FROM XavSchedule"), jet::dbOpenDynaset);
    try {
        f.frmReminderDetailSetUpParams(false, false, false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 34244);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Current Reminder Loaded"));
    }
}

TEST_F(frmReminderDetailTest, AReportingOnlyUserCannotSaveOrDelete)
{
    const long id = AddRow(0, 104, QStringLiteral("Keep me"));
    xavora::g->g_blnRPT = true;
    ASSERT_TRUE(xavora::OpenScheduleRecord(id));
    frmReminderDetail f;
    f.frmReminderDetailSetUpParams(false, false, false);
    forms::ScriptedDialogs dialogs;
    // Two answers are queued, one for the refused delete and one for the refused save.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    f.cmdDelete_Click();
    // The text is changed before the save is tried, so the row keeping its old description shows
    // that the refusal came before any write.
    f.txtScheduleDescription->Text(QStringLiteral("Changed"));
    f.cmdCommit_Click();
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    for (const auto& asked : dialogs.Asked())
        EXPECT_TRUE(asked.prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    EXPECT_EQ(Text(QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchID = %1").arg(id)), QStringLiteral("Keep me"));
}

TEST_F(frmReminderDetailTest, TypesOutsideTheListAreRefusedAndGroupTreatmentsShowTheHints)
{
    xavora::OpenScheduleRecord(0);
    frmReminderDetail f;
    f.frmReminderDetailSetUpParams(true, false, false);
    f.Show();
    // Setting the text is enough to switch the hint labels; no validation or focus move is needed.
    f.cboSchGroup->Text(QStringLiteral("Group Treatments (NOAH)"));
    EXPECT_TRUE(f.lblDescHint->Visible());
    EXPECT_TRUE(f.lblDescHintText->Visible());
    EXPECT_EQ(f.lblDescHintText->Caption(), QStringLiteral("Treatment, Animal(s), Person, Qty, Units, Batch No., Source"));
    f.cboSchGroup->Text(QStringLiteral("Vet"));
    EXPECT_FALSE(f.lblDescHint->Visible());

    // The payroll group is not offered in the farm diary: nothing is written.
    f.cboSchGroup->Text(QStringLiteral("PAYROLL"));
    // Validate reports through its argument, so it starts false and a true afterwards can only
    // come from the refusal.
    bool cancel = false;
    f.cboSchGroup->Validate(cancel);
    EXPECT_TRUE(cancel);
    // With a description filled in, the group is the one thing left for Commit to refuse.
    f.txtScheduleDescription->Text(QStringLiteral("x"));
    // Counted from here because Validate has run already; a beep from that call must not pass for
    // one from Commit.
    const int before = beeps;
    f.cmdCommit_Click();
    EXPECT_GT(beeps, before);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule")), 0);
    // Descriptions stop at 100 characters.
    EXPECT_EQ(f.txtScheduleDescription->MaxLength(), 100);
    forms::Unload(f);
}

TEST_F(frmReminderDetailTest, AbandonWritesNothing)
{
    const long id = AddRow(0, 104, QStringLiteral("Keep me"));
    ASSERT_TRUE(xavora::OpenScheduleRecord(id));
    frmReminderDetail f;
    f.frmReminderDetailSetUpParams(false, false, false);
    f.txtScheduleDescription->Text(QStringLiteral("Changed"));
    // Setting a command button's Value to true presses it, so the click goes through the button
    // and not straight to the handler.
    f.cmdAbandon->Value(true);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    // Abandon also lets go of the shared record, so no later form finds this row still open.
    EXPECT_EQ(xavora::g_rsScheduleRecord, nullptr);
    EXPECT_EQ(Text(QStringLiteral("SELECT SchDesc FROM XavSchedule WHERE SchID = %1").arg(id)), QStringLiteral("Keep me"));
}

// The date box emptied by the keys (a space over the refused text, Delete),
// then Commit by its access key, Enter or a click: nothing is saved, the
// focus stays in the box; a date typed again is the date saved.  Run
// offscreen and under the pictures run at a real display.
class ReminderRefusals : public frmReminderDetailTest {};

// Two ways of emptying the box times four ways of leaving it make eight passes over one form. Each
// pass must leave the form loaded with a valid date in the box, or the next one could not start.
TEST_F(ReminderRefusals, AnEmptiedDateSavesNothingOnAnyRoad)
{
    xavora::OpenScheduleRecord(0);
    frmReminderDetail f;
    f.frmReminderDetailSetUpParams(true, false, false);
    f.Show();
    f.activateWindow();
    // Keys are sent to the widget that has the focus, and without an active window there is none.
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::Click(f.txtScheduleDescription));
    xavtest::Type(f.txtScheduleDescription, QStringLiteral("Check the heifers' feet"));
    ASSERT_TRUE(f.cmdCommit->Enabled());
    // Asked anew at each call, because the focus moves between the steps.
    const auto focused = [] { return QApplication::focusWidget(); };
    // The picker's widget may hand the focus to a child, so a descendant counts as being in the
    // box too.
    const auto inBox = [&] {
        QWidget* w = focused();
        return w && (w == f.dtpScheduleDate->widget() || f.dtpScheduleDate->widget()->isAncestorOf(w));
    };
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"Alt+C", [&] { QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier); }},
        {"Enter", [&] { QTest::keyClick(focused(), Qt::Key_Return); }},
        {"a click on Commit", [&] { xavtest::Click(f.cmdCommit); }},
        {"Tab", [&] { QTest::keyClick(focused(), Qt::Key_Tab); }},
    };
    for (const char* how : {"a space over the refused text", "Delete"}) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(how) + ", then " + road.name);
            ASSERT_TRUE(xavtest::Click(f.dtpScheduleDate));
            ASSERT_TRUE(inBox());
            // Compared as a std::string: two char pointers would compare addresses and not text.
            if (std::string(how) == "Delete") {
                QTest::keyClick(focused(), Qt::Key_Delete);
            } else {
                // February has no 31st day, so the Tab is refused and the text is left selected.
                // The space then replaces all of it.
                QTest::keyClicks(focused(), QStringLiteral("31/02/2026"));
                QTest::keyClick(focused(), Qt::Key_Tab);   // refused, the text selected
                QTest::keyClick(focused(), Qt::Key_Space);
            }
            QCoreApplication::processEvents();
            // Trimmed because on one of the two ways the space itself is still in the box.
            ASSERT_EQ(f.dtpScheduleDate->Text().trimmed(), QString());
            // Cleared after the emptying, so the beep for the refused text is not counted as one
            // for the road taken next.
            beeps = 0;
            road.take();
            QCoreApplication::processEvents();
            QTest::qWait(200);   // an access key's press lands a moment later
            EXPECT_GE(beeps, 1);
            EXPECT_TRUE(f.Loaded());
            EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule")), 0) << "nothing saved";
            EXPECT_TRUE(inBox()) << xavtest::WidgetName(focused());
            QTest::keyClicks(focused(), QStringLiteral("15/05/2024"));   // a date again
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(f.Loaded());
    // No Tab follows the typing this time: Alt+C comes while the box is still being edited, and
    // the save must take 20 May and not the 15 May left by the last pass.
    ASSERT_TRUE(xavtest::Click(f.dtpScheduleDate));
    QTest::keyClicks(focused(), QStringLiteral("20/05/2024"));
    QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule")), 1);
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT SchDate FROM XavSchedule"))), vb::DateSerial(2024, 5, 20));
}

} // namespace
