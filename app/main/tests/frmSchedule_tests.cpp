// The diary: what it lists in the farm, payroll and ledger modes, its
// filters, tags and colours, a note added for tomorrow, amended and deleted
// through the reminder detail form, the refusals of a "Reporting Only" user,
// system entries run from it, and its disease panel.
#include "app/main/frmSchedule.h"
#include "app/main/DiaryDiseasePanel.h"
#include "app/main/DiaryEntries.h"
#include "app/main/DiaryPrint.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/main/frmGenericInput.h"
#include "app/main/frmReminderDetail.h"
#include "app/main/tests/DiaryFixture.h"
#include "app/startup/VarSet_Reminders.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/blocks/BlockEditors.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Col = frmSchedule::DiaryColumn;

// Counts the events of one kind that a widget gets.
class EventWatch : public QObject {
public:
    // The callback runs at each event of the chosen type, before the target handles it. The target
    // is kept as a plain pointer, so it must outlive the watch.
    EventWatch(QObject* target, QEvent::Type type, std::function<void()> seen)
        : m_target(target), m_type(type), m_seen(std::move(seen))
    {
        m_target->installEventFilter(this);
    }
    // Takes the filter off the target, which is why the target must still exist here. In the test
    // below the watch goes at the end of the test body, before TearDown unloads the diary.
    ~EventWatch() override { m_target->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type) m_seen();
        // False lets the event go on to the target, so watching changes nothing in what the form
        // does.
        return false;
    }

private:
    QObject* m_target;
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The diary form is not held by the tests: it is asked for through ScheduleForm, which gives null
// when there is none. What the fixture does own is the form that the diary was opened from.
class frmScheduleTest : public xavtest::DiaryFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the reminders are loaded on the data set that it prepares.
        DiaryFixture::SetUp();
        try {
            VarSet::LoadReminders(false);
        } catch (const vb::Error& e) {
            // Error 438 turns into a skip; any other error is thrown on and fails the test.
            // TearDown runs after a skip as well.
            if (e.Number() == 438) GTEST_SKIP() << "the diary query is not there yet";
            throw;
        }
    }
    void TearDown() override
    {
        // Null when the test was skipped or never opened the diary; then there is nothing to
        // unload.
        if (frmSchedule* f = xavora::ScheduleForm()) {
            xavora::g->g_blnUpdate = true;   // unloads even with an entry waiting
            forms::Unload(*f);
            xavora::g->g_blnUpdate = false;
        }
        // The base comes last, so the diary is gone before the fixture is taken down.
        DiaryFixture::TearDown();
    }

    // The diary shown over a stand-in owner of that name.
    frmSchedule* open(const QString& ownerName = QStringLiteral("frmIntro"))
    {
        // Kept in a member because the diary goes on using its owner after this method returns. A
        // second call destroys the owner before, so a test that opens the diary again for another
        // mode unloads it first.
        owner = std::make_unique<forms::Form>(ownerName);
        // The owner's name decides the mode: frmPRIntro gives the payroll notes, frmLMIntro the
        // ledger notes and frmIntro the farm diary.
        xavora::ShowSchedule(owner.get());
        return xavora::ScheduleForm();
    }
    // The descriptions listed (the add row left out).
    QSet<QString> listed(frmSchedule* f)
    {
        // A set drops the order and merges equal descriptions; tests that care about the order
        // look at the row numbers instead.
        QSet<QString> out;
        // Row 0 holds the headings. An ordinary row has row data 0 and the add row has
        // kAddRowData, and that is what keeps the add row out.
        for (long r = 1; r < f->msgSchedule->Rows(); ++r)
            if (f->msgSchedule->RowData(r) == 0) out.insert(f->msgSchedule->TextMatrix(r, Col::colSchDesc));
        return out;
    }
    // The text colour of a cell (black when the grid's own).
    static long colourOf(frmSchedule* f, long r, long c)
    {
        const long colour = f->msgSchedule->cellFormat(r, c).foreColor;
        // A negative colour means that the cell has none of its own. Returning 0 for it lets the
        // tests compare with plain black.
        return colour < 0 ? 0 : colour;
    }
    // Gives the first row with exactly this description, the add row included, or -1 when there is
    // none. Callers that index the grid with the result should first check that it is above 0.
    long rowOf(frmSchedule* f, const QString& desc)
    {
        for (long r = 1; r < f->msgSchedule->Rows(); ++r)
            if (f->msgSchedule->TextMatrix(r, Col::colSchDesc) == desc) return r;
        return -1;
    }
    // One row of each kind the modes tell apart.
    void addMixedRows()
    {
        // The first number is days from the working date, 15/05/2024 in these tests: -1 is 14 May,
        // 1 is 16 May. The second is the group: 101 payroll, 102 ledger, 103 birthdays, 104
        // General, 106 Vet, and 0 for system entries without a group.
        AddRow(-1, 104, QStringLiteral("Worm calves"));
        AddRow(1, 104, QStringLiteral("Order feed"));
        AddRow(0, 104, QStringLiteral("Foot trim done"), true);
        AddRow(2, 106, QStringLiteral("Vet visit"));
        AddRow(0, 101, QStringLiteral("Pay wages"));
        AddRow(0, 102, QStringLiteral("Pay VAT"));
        AddRow(3, 103, QStringLiteral("Tom's 21st Birthday"));
        AddRow(0, 0, QStringLiteral("Voluntary Waiting Period = 45 days"), false, true, QStringLiteral("PVWP"));
        // A system entry that also belongs to the payroll group, so it is expected in both the
        // farm and the payroll lists.
        AddRow(0, 101, QStringLiteral("Month end"), false, true, QStringLiteral("MND"));
        AddRow(0, 0, QStringLiteral("Passport overdue"), false, true, QStringLiteral("BAPD"));
        // Status 3 marks a row deleted but kept for the synchronisation. None of the modes may
        // list it.
        AddRow(0, 104, QStringLiteral("Deleted at the vet's"), false, false, QString(), 3);
    }

    std::unique_ptr<forms::Form> owner;
};

// The same eleven rows are opened from three owners. The farm diary lists eight of them: it leaves
// out the wages, the VAT note and the deleted row. Payroll lists three and ledger two, and the
// birthday is in all three lists.
TEST_F(frmScheduleTest, EachModeListsItsOwnGroups)
{
    addMixedRows();
    struct Case { QString owner; QString caption; int help; QString type; bool typeEnabled; QSet<QString> rows; };
    const QSet<QString> farm{QStringLiteral("Worm calves"), QStringLiteral("Order feed"), QStringLiteral("Foot trim done"),
                             QStringLiteral("Vet visit"), QStringLiteral("Tom's 21st Birthday"),
                             QStringLiteral("Voluntary Waiting Period = 45 days"), QStringLiteral("Month end"),
                             QStringLiteral("Passport overdue")};
    const Case cases[] = {
        {QStringLiteral("frmIntro"), QStringLiteral("Key Herd Reminders"), 402, QStringLiteral("ALL"), true, farm},
        {QStringLiteral("frmPRIntro"), QStringLiteral("View Payroll Notes/Reminders"), 320, QStringLiteral("PAYROLL"), false,
         {QStringLiteral("Pay wages"), QStringLiteral("Tom's 21st Birthday"), QStringLiteral("Month end")}},
        {QStringLiteral("frmLMIntro"), QStringLiteral("View Ledger Notes/Reminders"), 1200, QStringLiteral("LEDGER"), false,
         {QStringLiteral("Pay VAT"), QStringLiteral("Tom's 21st Birthday")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.toStdString());
        frmSchedule* f = open(c.owner);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Visible());
        // The diary takes the place of its owner on the screen, so the owner must be hidden while
        // it shows.
        EXPECT_FALSE(owner->Visible());
        EXPECT_TRUE(f->Caption().endsWith(c.caption));
        EXPECT_EQ(f->HelpContextID(), c.help);
        EXPECT_EQ(f->cboType->Text(), c.type);
        EXPECT_EQ(f->cboType->Enabled(), c.typeEnabled);
        EXPECT_EQ(listed(f), c.rows);
        // The add row stands last, in red, after the rows sorted by date.
        const long last = f->msgSchedule->Rows() - 1;
        EXPECT_EQ(f->msgSchedule->TextMatrix(last, Col::colSchDesc), frmSchedule::kAddRowText);
        EXPECT_EQ(f->msgSchedule->RowData(last), frmSchedule::kAddRowData);
        // Colours are held with red in the lowest byte: 255 is red, and the 0xFF0000 used for
        // system entries is blue.
        EXPECT_EQ(colourOf(f, last, 0), 255);
        xavora::g->g_blnUpdate = true;
        // The mode belongs to the opening, so the diary is unloaded before the next owner is
        // tried. The update flag is put back at once, so that it does not change how the next
        // diary behaves.
        forms::Unload(*f);
        xavora::g->g_blnUpdate = false;
    }
}

TEST_F(frmScheduleTest, RowsShowTheirStateInColourAndTicks)
{
    addMixedRows();
    frmSchedule* f = open();
    struct Case { const char* desc; long colour; bool bold; const char* type; const char* done; };
    // The colour depends on date, done flag and type together. Worm calves is a day late and
    // undone, so it is red; Foot trim done is due today but ticked, so it stays black. Passport
    // overdue is a system entry too, yet its type code BAPD makes it red and bold instead of blue.
    const Case cases[] = {
        {"Worm calves", 255, false, "General", "N"},           // undone, yesterday
        {"Order feed", 0, false, "General", "N"},              // tomorrow
        {"Foot trim done", 0, false, "General", "Y"},          // done today
        {"Voluntary Waiting Period = 45 days", 0xFF0000, false, "System", "N"},
        {"Month end", 0xFF0000, false, "System", "N"},         // a system entry of the payroll group
        {"Passport overdue", 255, true, "System", "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc);
        const long r = rowOf(f, QString::fromLatin1(c.desc));
        // Stops here when the row is not listed, since -1 must not be used as a row index below.
        ASSERT_GT(r, 0);
        EXPECT_EQ(colourOf(f, r, Col::colSchDesc), c.colour);
        EXPECT_EQ(f->msgSchedule->cellFormat(r, Col::colSchDesc).bold == 1, c.bold);
        EXPECT_EQ(f->msgSchedule->TextMatrix(r, Col::colGroupDesc), QString::fromLatin1(c.type));
        EXPECT_EQ(f->msgSchedule->TextMatrix(r, Col::colCompleteText), QString::fromLatin1(c.done));
        // The tick is a picture in a column of its own. It must be there exactly when the text
        // column says Y.
        EXPECT_EQ(f->msgSchedule->cellFormat(r, Col::colComplete).picture.isNull(), QLatin1String(c.done) == "N");
    }
    EXPECT_EQ(f->msgSchedule->TextMatrix(rowOf(f, QStringLiteral("Order feed")), Col::colSchDate), QStringLiteral("16/05/24"));
    // Finding a column by its field name must give the same number as the enumeration, because
    // both ways are used to address the grid.
    EXPECT_EQ(f->Column(QStringLiteral("CompleteText")), Col::colCompleteText);
    // The id column is hidden by a width of 0 but stays in the grid, so the column numbers after
    // it do not shift.
    EXPECT_EQ(f->msgSchedule->ColWidth(Col::colSchID), 0);
    EXPECT_EQ(f->msgSchedule->ColWidth(Col::colTag), 510);
    EXPECT_EQ(f->msgSchedule->TextMatrix(0, Col::colSchDesc), QStringLiteral("Description"));
    xavtest::KeepScreenshot(*f, QStringLiteral("diary_key_herd_reminders.png"));
}

TEST_F(frmScheduleTest, FiltersReloadOnceWhenTheyChange)
{
    addMixedRows();
    // 20 days ahead is 4 June and 70 days back is 6 March, both just outside the default date
    // window tested further down.
    AddRow(20, 104, QStringLiteral("Three weeks ahead"));
    AddRow(-70, 104, QStringLiteral("Ten weeks back"));
    // This text and the next differ only in the brackets, which is what tells a search for a list
    // of characters from a search for the bracket itself.
    AddRow(0, 104, QStringLiteral("Buy [A] grade straw"));
    AddRow(0, 104, QStringLiteral("Buy A grade straw"));
    frmSchedule* f = open();
    EXPECT_TRUE(listed(f).contains(QStringLiteral("Three weeks ahead")));
    EXPECT_TRUE(listed(f).contains(QStringLiteral("Ten weeks back")));

    // A type chosen from the list.
    f->cboType->Text(QStringLiteral("Vet"));
    // Stands in for the user moving on to another control: the control being left is validated
    // first, and a changed filter loads the grid again. It returns false when the value is
    // refused.
    f->ValidateControlsBefore(f->txtSearchText);
    EXPECT_EQ(listed(f), QSet<QString>{QStringLiteral("Vet visit")});
    // A name outside the list beeps and does not reload.
    const int loads = f->LoadCount();
    // PAYROLL is an existing group, but the farm diary does not offer it, so it is refused like
    // any unknown name.
    f->cboType->Text(QStringLiteral("PAYROLL"));
    EXPECT_FALSE(f->ValidateControlsBefore(f->msgSchedule));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(f->LoadCount(), loads);
    // Put back to ALL, or the refused type would get in the way of the searches that follow.
    f->cboType->Text(QStringLiteral("ALL"));

    // Search texts: a single quote; a list is a list, an unclosed "[" taken
    // as written; moving on again without a change does not reload.
    struct Case { QString search; QSet<QString> rows; };
    // In "Buy [A] " the brackets are a list that stands for one character, A, so the text without
    // brackets is found. "[A" never closes its list, so the bracket is searched for as a character
    // and the other text is found.
    const Case cases[] = {
        {QStringLiteral("tom's"), {QStringLiteral("Tom's 21st Birthday")}},
        {QStringLiteral("Buy [A] "), {QStringLiteral("Buy A grade straw")}},
        {QStringLiteral("[A"), {QStringLiteral("Buy [A] grade straw")}},
        {QStringLiteral("PAY"), {}},   // the payroll and ledger notes stay out of the farm diary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        f->txtSearchText->Text(c.search);
        // Taken after the text is set and before the move, so the one reload counted is the one
        // that the move causes.
        const int before = f->LoadCount();
        f->ValidateControlsBefore(f->msgSchedule);
        EXPECT_EQ(f->LoadCount(), before + 1);
        EXPECT_EQ(listed(f), c.rows);
        // A second move with the same text must leave the count where it was.
        f->ValidateControlsBefore(f->cmdPrint);
        EXPECT_EQ(f->LoadCount(), before + 1);
    }
    // No move follows here. The emptied search takes effect with the load that ticking the date
    // box causes, and Worm calves in the list below proves it.
    f->txtSearchText->Text(QString());

    // "Date" with its default dates: two months back to two weeks ahead.
    f->chkUseDate->Value(1);
    EXPECT_TRUE(f->dtpSelDFrom->Visible());
    // The window is worked out from the working date, 15/05/2024: two calendar months back is 15
    // March, 14 days ahead is 29 May.
    EXPECT_EQ(vb::CDate(f->dtpSelDFrom->Value()), vb::DateSerial(2024, 3, 15));
    EXPECT_EQ(vb::CDate(f->dtpSelDTo->Value()), vb::DateSerial(2024, 5, 29));
    EXPECT_FALSE(listed(f).contains(QStringLiteral("Three weeks ahead")));
    EXPECT_FALSE(listed(f).contains(QStringLiteral("Ten weeks back")));
    EXPECT_TRUE(listed(f).contains(QStringLiteral("Worm calves")));
    f->chkUseDate->Value(0);
    EXPECT_FALSE(f->dtpSelDFrom->Visible());
    EXPECT_TRUE(listed(f).contains(QStringLiteral("Three weeks ahead")));

    // Nothing found: only the add row.
    f->txtSearchText->Text(QStringLiteral("no such note"));
    f->ValidateControlsBefore(f->msgSchedule);
    // The two rows are the heading and the add row.
    EXPECT_EQ(f->msgSchedule->Rows(), 2);
    EXPECT_EQ(f->msgSchedule->TextMatrix(1, 0), frmSchedule::kAddRowText);
}

TEST_F(frmScheduleTest, TaggingCountsInTheFrameCaption)
{
    addMixedRows();
    frmSchedule* f = open();
    EXPECT_EQ(f->fraSchedule->Caption(), QStringLiteral("0 Records Tagged"));
    // The rows are tagged through the grid's wrapper, and the caption must follow each change
    // without a reload.
    for (const char* desc : {"Worm calves", "Order feed", "Vet visit"}) f->GridWrapper()->TagRow(rowOf(f, QString::fromLatin1(desc)));
    EXPECT_EQ(f->fraSchedule->Caption(), QStringLiteral("3 Records Tagged"));
    f->GridWrapper()->UnTagRow(rowOf(f, QStringLiteral("Vet visit")));
    EXPECT_EQ(f->fraSchedule->Caption(), QStringLiteral("2 Records Tagged"));
    // The add row stays last after any sort.
    f->GridWrapper()->SortColumn(QStringLiteral("%1,DESC").arg(Col::colSchDesc));
    EXPECT_EQ(f->msgSchedule->TextMatrix(f->msgSchedule->Rows() - 1, 0), frmSchedule::kAddRowText);
    EXPECT_EQ(f->msgSchedule->RowData(f->msgSchedule->Rows() - 1), frmSchedule::kAddRowData);
}

// One note goes through its whole life from the grid. Each step first sets what happens while the
// dialog is open and then double-clicks, because the double-click does not return until the dialog
// has closed.
TEST_F(frmScheduleTest, AReminderForTomorrowIsAddedAmendedAndDeletedFromTheGrid)
{
    frmSchedule* f = open();
    ASSERT_EQ(f->msgSchedule->Rows(), 2);   // the add row only
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([this](forms::Form& form) {
        // A cast to a reference throws when another form has opened, so a wrong dialog fails the
        // test at this point.
        auto& d = dynamic_cast<frmReminderDetail&>(form);
        EXPECT_TRUE(d.Caption().endsWith(QStringLiteral("Add New Reminder")));
        d.dtpScheduleDate->Value(vb::Variant(xavora::g->g_dtmToday + 1));
        d.txtScheduleDescription->Text(QStringLiteral("Move the heifers"));
        d.cmdCommit_Click();
    });
    // In an empty diary the add row is row 1, right below the heading.
    f->msgSchedule->Row(1);
    f->msgSchedule_DblClick();
    EXPECT_EQ(listed(f), QSet<QString>{QStringLiteral("Move the heifers")});
    // The dialog set this when it saved; the diary has reloaded because of it and emptied it
    // again.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    EXPECT_TRUE(f->cmdAbandon->Enabled());
    long r = rowOf(f, QStringLiteral("Move the heifers"));
    EXPECT_EQ(colourOf(f, r, Col::colSchDesc), 0);   // tomorrow: black
    EXPECT_EQ(f->msgSchedule->Row(), f->msgSchedule->Rows() - 1);             // the add row selected

    dialogs.WhileModal([](forms::Form& form) {
        auto& d = dynamic_cast<frmReminderDetail&>(form);
        EXPECT_EQ(d.txtScheduleDescription->Text(), QStringLiteral("Move the heifers"));
        d.txtScheduleDescription->Text(QStringLiteral("Move the heifers to Top Field"));
        d.chkScheduleComplete->Value(1);
        d.cmdCommit_Click();
    });
    f->msgSchedule->Row(r);
    f->msgSchedule_DblClick();
    // Looked up again by the new text, because the reload rebuilt the rows and the old number need
    // not hold.
    r = rowOf(f, QStringLiteral("Move the heifers to Top Field"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(f->msgSchedule->Row(), r);   // the same row selected again
    EXPECT_EQ(f->msgSchedule->TextMatrix(r, Col::colCompleteText), QStringLiteral("Y"));

    dialogs.WhileModal([](forms::Form& form) { dynamic_cast<frmReminderDetail&>(form).cmdDelete->Value(true); });
    // No row is chosen here: the double-click acts on the amended row, which the check above found
    // still selected.
    f->msgSchedule_DblClick();
    EXPECT_TRUE(listed(f).isEmpty());
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavSchedule")), 0);
}

// In the diary the refusal comes earlier than in the detail form: there is a beep and no message,
// and the record is not even opened.
TEST_F(frmScheduleTest, AReportingOnlyUserOnlyHearsABeep)
{
    AddRow(1, 104, QStringLiteral("Order feed"));
    frmSchedule* f = open();
    xavora::g->g_blnRPT = true;
    forms::ScriptedDialogs dialogs;   // nothing may be asked
    f->msgSchedule->Row(rowOf(f, QStringLiteral("Order feed")));
    f->msgSchedule_DblClick();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(xavora::g_rsScheduleRecord, nullptr);
}

TEST_F(frmScheduleTest, SystemEntriesRunFromTheDiaryAndBringItBack)
{
    // The id is kept because this row is deleted later in the test, while the grid still lists it.
    const long vat = AddRow(0, 0, QStringLiteral("VAT Return For 31/03/2024"), false, true, QStringLiteral("AVA"));
    AddRow(1, 0, QStringLiteral("BVD Vaccination Due"), false, true, Diary::DiseaseEntryCode(QStringLiteral("BVD"), 1));
    frmSchedule* f = open();
    forms::ScriptedDialogs dialogs;

    // An entry whose screen is not there yet: the diary hides, the notice is
    // closed, the diary comes back.
    bool diaryHidden = false;
    QString shown;
    // The handler runs while the entry's form is open, so this is the one moment when the diary
    // can be seen to be hidden. Hiding the form ends the modal wait and lets the double-click
    // return.
    dialogs.WhileModal([&](forms::Form& form) {
        diaryHidden = !f->Visible();
        shown = form.Name();
        form.Hide();
    });
    f->msgSchedule->Row(rowOf(f, QStringLiteral("VAT Return For 31/03/2024")));
    f->msgSchedule_DblClick();
    EXPECT_TRUE(diaryHidden);
    EXPECT_EQ(shown, QStringLiteral("frmNotYet"));
    EXPECT_TRUE(f->Loaded());
    EXPECT_TRUE(f->Visible());
    // Both traces of the run must be gone afterwards: the waiting flag on the form and the name in
    // the shared state that says where the entry was started from.
    EXPECT_FALSE(f->SystemEntryWaiting());
    EXPECT_EQ(xavora::g->g_strSysEntryRunFrom, QString());

    // A disease entry run from the diary does nothing more.
    f->msgSchedule->Row(rowOf(f, QStringLiteral("BVD Vaccination Due")));
    f->msgSchedule_DblClick();
    EXPECT_TRUE(f->Visible());
    // The count is still the one from the VAT entry, so the disease entry has asked nothing.
    EXPECT_EQ(dialogs.Asked().size(), 1u);

    // An entry deleted meanwhile cannot run.
    Run(QStringLiteral("DELETE FROM XavSchedule WHERE SchID = %1").arg(vat));
    dialogs.Answer(forms::vbOK);
    f->msgSchedule->Row(rowOf(f, QStringLiteral("VAT Return For 31/03/2024")));
    f->msgSchedule_DblClick();
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Unable to Run this System Entry"));
    EXPECT_TRUE(f->Visible());
}

TEST_F(frmScheduleTest, ADiseaseEntryRunFromTheDiaryOnlyClearsTheWaitingState)
{
    // An earlier row, so the disease entry is not the first in the list and the click has to
    // change the current row.
    AddRow(-3, 104, QStringLiteral("Worm calves"));
    AddRow(1, 0, QStringLiteral("BVD Vaccination Due"), false, true, Diary::DiseaseEntryCode(QStringLiteral("BVD"), 1));
    frmSchedule* f = open();
    QApplication::processEvents();
    // Read after the pending events are handled, so a load still due from opening is not counted
    // against the double-click.
    const int loads = f->LoadCount();
    const long row = rowOf(f, QStringLiteral("BVD Vaccination Due"));
    ASSERT_GE(row, 1);
    int hidden = 0;
    // Counting the hide events also catches a diary that hides and comes straight back, which a
    // look at Visible afterwards would miss.
    EventWatch watch(f, QEvent::Hide, [&] { ++hidden; });
    forms::ScriptedDialogs dialogs;   // nothing is asked
    // A double-click on the row, as the user does it: its first click
    // makes the row the current one.
    ASSERT_NE(f->msgSchedule->Row(), row);
    xavtest::ClickCell(*f->msgSchedule, row, Col::colSchDesc, true);
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(hidden, 0) << "the diary stays on the screen";
    EXPECT_EQ(f->LoadCount(), loads) << "and is not loaded again";
    EXPECT_TRUE(f->Loaded());
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->msgSchedule->Row(), row);
    EXPECT_FALSE(f->SystemEntryWaiting());
    EXPECT_EQ(xavora::g->g_strSysEntryRunFrom, QString());
}

// The diary grown by 1200 by 600 twips through its own resizer: the bottom
// buttons go down and half across, the filter frame stays centred over the
// grid's frame, which grows with the grid, and the disease panel keeps the
// right edge at its width, beside the grid and not under it.
TEST_F(frmScheduleTest, GrownTheLayoutRulesPlaceEveryPart)
{
    // Positions are noted before the form grows and compared after. A control either moves by half
    // or all of the growth, or takes the growth into its own size.
    frmSchedule* f = open();
    ASSERT_NE(f->fobjResizer, nullptr);
    QApplication::processEvents();
    struct Place {
        double left, top, width, height;
    };
    const char* const names[] = {"cmdCommit", "cmdPrint",   "cmdDelete",   "cmdHelp",         "cmdAbandon",
                                 "Frame1",    "fraSchedule", "msgSchedule", "picNotesHolder", "picInnerNoteHolder",
                                 "scrNotes"};
    QHash<QString, forms::Control*> c;
    QHash<QString, Place> before;
    for (const char* n : names) {
        // Found by name, and checked at once because the pointer is used on the next lines and
        // kept for the second half of the test.
        forms::Control* ctl = f->Find(QString::fromLatin1(n));
        ASSERT_NE(ctl, nullptr) << n;
        c.insert(QString::fromLatin1(n), ctl);
        before.insert(QString::fromLatin1(n), {ctl->Left(), ctl->Top(), ctl->Width(), ctl->Height()});
    }
    EXPECT_EQ(f->Find<forms::CommandButton>(QStringLiteral("cmdAbandon"))->Caption(), QStringLiteral("&Exit"));
    EXPECT_EQ(f->Find<forms::CommandButton>(QStringLiteral("cmdPrint"))->Caption(), QStringLiteral("&Print Preview"));
    // The inner size is noted as well, since the controls are placed by it and not by the outer
    // size with its border and title.
    const double innerWidth = f->ScaleWidth(), innerHeight = f->ScaleHeight();

    f->Move(f->Left(), f->Top(), f->Width() + 1200, f->Height() + 600);
    QApplication::processEvents();
    // If the inner area had not grown by exactly these amounts, for instance on a small screen,
    // the exact positions below would mean nothing, so the test stops here.
    ASSERT_EQ(f->ScaleWidth(), innerWidth + 1200);
    ASSERT_EQ(f->ScaleHeight(), innerHeight + 600);

    for (const char* n : {"cmdCommit", "cmdPrint", "cmdDelete", "cmdHelp", "cmdAbandon"}) {
        SCOPED_TRACE(n);
        const Place& was = before[QString::fromLatin1(n)];
        forms::Control* b = c[QString::fromLatin1(n)];
        // Half of the 1200 added to the width is 600, and all of the 600 added to the height goes
        // to the top.
        EXPECT_EQ(b->Left(), was.left + 600);
        EXPECT_EQ(b->Top(), was.top + 600);
        EXPECT_EQ(b->Width(), was.width);
        EXPECT_GE(b->Top(), c["fraSchedule"]->Top() + c["fraSchedule"]->Height()) << "below the grid's frame";
    }
    forms::Control* filter = c["Frame1"];
    forms::Control* frame = c["fraSchedule"];
    EXPECT_EQ(filter->Left(), before["Frame1"].left + 600);
    EXPECT_EQ(filter->Width(), before["Frame1"].width);
    // Comparing the two middles shows that the filter is centred over the grid's frame itself and
    // has not just moved by the right amount.
    EXPECT_EQ(filter->Left() + filter->Width() / 2, frame->Left() + frame->Width() / 2);
    for (const char* n : {"fraSchedule", "msgSchedule"}) {
        SCOPED_TRACE(n);
        const Place& was = before[QString::fromLatin1(n)];
        EXPECT_EQ(c[QString::fromLatin1(n)]->Width(), was.width + 1200);
        EXPECT_EQ(c[QString::fromLatin1(n)]->Height(), was.height + 600);
    }
    forms::Control* panel = c["picNotesHolder"];
    EXPECT_EQ(panel->Width(), 3135);
    // The panel does not grow in width, so its left edge is the inner width less 3135.
    EXPECT_EQ(panel->Left(), f->ScaleWidth() - 3135);
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(panel->Height(), f->ScaleHeight());
    EXPECT_LE(frame->Left() + frame->Width(), panel->Left()) << "the grid's frame stops short of the panel";
    EXPECT_LE(filter->Left() + filter->Width(), panel->Left());
    for (const char* n : {"picInnerNoteHolder", "scrNotes"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(c[QString::fromLatin1(n)]->Height(), before[QString::fromLatin1(n)].height + 600);
        EXPECT_EQ(c[QString::fromLatin1(n)]->Container(), panel);
    }
    EXPECT_EQ(f->PicNote->Container(), c["picInnerNoteHolder"]) << "the tiles are drawn in the inner holder";
}

// Here the diary is not opened by the fixture but by running the entry, as the main screen does
// it.
TEST_F(frmScheduleTest, ADiseaseEntryOnTheMainScreenOpensTheDiary)
{
    const long id = AddRow(1, 0, QStringLiteral("IBR Vaccination Due"), false, true, Diary::DiseaseEntryCode(QStringLiteral("IBR"), 2));
    ASSERT_TRUE(xavora::OpenScheduleRecord(id));
    // Starts true so that the change to false is seen. The caller's screen is not to be shown
    // again, because the diary is now in its place.
    bool reshow = true;
    xavora::g->strLastForm = QStringLiteral("frmIntro");
    EXPECT_FALSE(Public_Functions::RunSystemEntry(xavora::g_rsScheduleRecord, nullptr, false, reshow));
    EXPECT_FALSE(reshow);
    frmSchedule* f = xavora::ScheduleForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(listed(f), QSet<QString>{QStringLiteral("IBR Vaccination Due")});
}

TEST_F(frmScheduleTest, TheDiseasePanelShowsATileForEachDisease)
{
    // Dates between # signs are read month first: the last vaccination is 10 January 2024 and the
    // next 1 June 2024, which the tile shows as 01/06/2024.
    Run(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, XavInfLastVax, "
                       "XavInfNextVax, XavInfSortOrder) VALUES ('BVD', 'BVD', 'Vaccination', 'I', #1/10/2024#, #6/1/2024#, 1)"));
    Run(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, XavInfLastVax, "
                       "XavInfNextVax, XavInfSortOrder) VALUES ('JOHNS', 'Johnes', 'Check', 'N', 0, 0, 1)"));
    Run(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, XavInfLastVax, "
                       "XavInfNextVax, XavInfSortOrder) VALUES ('SCAB', 'Scab', 'Check', 'U', 0, 0, 5)"));
    frmSchedule* f = open();
    auto panel = f->BlockDisplay();
    ASSERT_NE(panel, nullptr);
    QStringList codes;
    // BVD and JOHNS share sort order 1 and SCAB has 5, so SCAB must come last. This is also the
    // order in which the tile controls are numbered from 1.
    for (const auto& entry : panel->dicNotes()) codes << entry.first;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("BVD"), QStringLiteral("JOHNS"), QStringLiteral("SCAB")}));
    auto* bvd = f->Find<forms::Label>(QStringLiteral("lblInfTick"), 1);
    ASSERT_NE(bvd, nullptr);
    EXPECT_EQ(bvd->Caption(), QStringLiteral("Infected"));
    EXPECT_EQ(f->Find<forms::Label>(QStringLiteral("lblInfNextDate"), 1)->Caption(), QStringLiteral("01/06/2024"));
    // The wording follows the process of the row: Johnes has Check, so its label speaks of a check
    // and not of a vaccination.
    EXPECT_EQ(f->Find<forms::Label>(QStringLiteral("lblInfLast"), 2)->Caption(), QStringLiteral("Last Check :"));

    // A "Reporting Only" user is refused before the dialog opens.
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // Index 3 is the Scab tile. The double-click is on the name label, so the parts of a tile
        // must react like the tile itself.
        f->Find(QStringLiteral("lblInfName"), 3)->DblClick();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    }
    // Still 0, so the refused edit has not marked the row as changed.
    EXPECT_EQ(Long(QStringLiteral("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'SCAB'")), 0);

    // Cleared to un-infected without dates, a disease outside the settings' list drops out.
    xavora::g->g_blnRPT = false;
    forms::ScriptedDialogs dialogs;
    QString editorCaption;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& dlg = dynamic_cast<frmGenericInput&>(form);
        editorCaption = dlg.Caption();
        // The row holds the letter U; the dialog shows it in words.
        EXPECT_EQ(dlg.cboParam1->Text(), QStringLiteral("Uncertain"));
        dlg.cmdDelete_Click();   // "&Delete" for a disease outside the list: saved un-infected
    });
    forms::Control* scabTile = nullptr;
    // Searched by the disease code in the Tag, so the test does not depend on the place of the
    // tile in the control array.
    for (forms::Control* c : f->ControlArray(QStringLiteral("PicNote")))
        if (c->Tag() == QLatin1String("SCAB")) scabTile = c;
    ASSERT_NE(scabTile, nullptr);
    scabTile->DblClick();
    EXPECT_EQ(editorCaption, QStringLiteral("Edit Scab"));
    EXPECT_EQ(Text(QStringLiteral("SELECT XavInfStatus FROM XavInfDiseases WHERE XavInfCode = 'SCAB'")), QStringLiteral("N"));
    // The edit sets the synchronisation status to 1, the same mark that an amended reminder gets.
    EXPECT_EQ(Long(QStringLiteral("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'SCAB'")), 1);
    // Opened again, the herd's rows follow the settings' list (its six
    // defaults, written when the list was first read).
    xavora::ShowSchedule(owner.get());
    codes.clear();
    // The form and its panel are asked for again, because showing the diary anew may have replaced
    // what the earlier pointers refer to.
    for (const auto& entry : xavora::ScheduleForm()->BlockDisplay()->dicNotes()) codes << entry.first;
    // Sorted because this check is about which diseases are there and not about their order. SCAB
    // is gone and the four that had no row before have been added.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("BVD"), QStringLiteral("FLUKE"), QStringLiteral("IBR"),
                                  QStringLiteral("JOHNS"), QStringLiteral("LEPTO"), QStringLiteral("LUNGW")}));
}

// A disease tile double-clicked by the mouse and saved: the panel is drawn
// again under the mouse, and the click that ends the double-click lands on
// what is there now.
TEST_F(frmScheduleTest, ADiseaseTileDoubleClickedAndSavedIsDrawnAgainUnderTheMouse)
{
    Run(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, XavInfStatus, XavInfLastVax, "
                       "XavInfNextVax, XavInfSortOrder) VALUES ('BVD', 'BVD', 'Vaccination', 'I', #1/10/2024#, #6/1/2024#, 1)"));
    frmSchedule* f = open();
    ASSERT_NE(f, nullptr);
    f->Show();
    QApplication::processEvents();
    int edits = 0;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& form) {
        // Counted, since a click that landed on the new tile as another double-click would open
        // the dialog a second time.
        ++edits;
        dynamic_cast<frmGenericInput&>(form).cmdSave_Click();
    });
    forms::Control* name = f->Find(QStringLiteral("lblInfName"), 1);
    ASSERT_NE(name, nullptr);
    // Sent as mouse events to the widget, unlike the direct DblClick calls above, so the release
    // arrives after the panel has been drawn again.
    ASSERT_TRUE(xavtest::Click(name->widget(), QPoint(-1, -1), true));
    EXPECT_EQ(edits, 1);
    // Looked up anew and not through a pointer taken earlier, as the tiles have been rebuilt
    // since.
    EXPECT_EQ(f->Find<forms::Label>(QStringLiteral("lblInfTick"), 1)->Caption(), QStringLiteral("Infected"));
    // A last click elsewhere shows that the form still takes the mouse after the redraw.
    EXPECT_TRUE(xavtest::Click(f->cmdAbandon));
}

TEST_F(frmScheduleTest, PrintingTakesTheTaggedRowsOrAllAndTheFilters)
{
    addMixedRows();
    frmSchedule* f = open();
    struct Case { QStringList tagged; bool useDate; QString search; long rows; QStringList header; };
    // With no tags the eight rows of the farm diary are printed. With three tags the finished Foot
    // trim is added, which makes four. The search for feed leaves one row, Order feed.
    const Case cases[] = {
        {{}, false, QString(), 8,
         {QStringLiteral("Notes / Reminders"), QStringLiteral("Type : ALL"), QStringLiteral("Search Text : None Selected"),
          QStringLiteral("Unlimited Dates")}},
        // The tagged rows, and the done reminder in the window: its Done tick prints it as well.
        {{QStringLiteral("Worm calves"), QStringLiteral("Order feed"), QStringLiteral("Vet visit")}, true, QString(), 4,
         {QStringLiteral("Notes / Reminders"), QStringLiteral("Type : ALL"), QStringLiteral("Search Text : None Selected"),
          QStringLiteral("Date From : 15/03/2024"), QStringLiteral("Date To : 29/05/2024")}},
        {{}, false, QStringLiteral("feed"), 1,
         {QStringLiteral("Notes / Reminders"), QStringLiteral("Type : ALL"), QStringLiteral("Search Text : 'feed'"),
          QStringLiteral("Unlimited Dates")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        f->chkUseDate->Value(c.useDate ? 1 : 0);
        f->txtSearchText->Text(c.search);
        f->ValidateControlsBefore(f->msgSchedule);
        // The filters come first and the tags after, because a reload rebuilds the grid and the
        // row numbers used for tagging are valid for the rows now shown.
        f->GridWrapper()->UnTagAll();
        for (const QString& d : c.tagged) f->GridWrapper()->TagRow(rowOf(f, d));
        const Diary::GridPrintSettings s = Diary::DiarySettings(*f);
        EXPECT_EQ(s.HeaderLines, c.header);
        EXPECT_EQ(s.TickCount, long(c.tagged.size()));
        EXPECT_EQ(s.HelpContext, 406);
        EXPECT_EQ(s.FormToReturnTo, QStringLiteral("frmSchedule"));
        auto rpt = Diary::MakeGridDesigner(s, *f->msgSchedule);
        rpt->RunReport();
        // Counted on the finished report and not in the grid, so the choice of rows made while
        // printing is tested too.
        EXPECT_EQ(long(rpt->PrintedRows().size()), c.rows);
        if (!c.tagged.isEmpty()) {
            EXPECT_TRUE(rpt->Report().dump().contains(QStringLiteral("Vet visit")));
        }
    }
    // The preview replaces the diary until it closes.
    f->cmdPrint->Value(true);
    EXPECT_FALSE(f->Visible());
    forms::Form* preview = nullptr;
    // The preview is not handed back by the button, so it is looked for by name among the open
    // forms.
    for (forms::Form* form : forms::Form::Forms())
        if (form->Name() == QLatin1String("rptGenericReport")) preview = form;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Visible());
    // Closing the preview is what brings the diary back, with no further call from the test.
    forms::Unload(*preview);
    EXPECT_TRUE(f->Visible());
}

// A code is the letter I, the disease code filled with spaces to five characters and the order in
// four digits: BVD with order 1 gives I, BVD and two spaces, 0001. These are plain functions, so
// no data set is needed.
TEST(DiaryEntriesTest, DiseaseCodesFillTheTenCharacters)
{
    struct Case { const char* code; int order; const char* expected; };
    const Case cases[] = {{"BVD", 1, "IBVD  0001"}, {"LEPTO", 12, "ILEPTO0012"}, {"FLUKE", 999, "IFLUKE0999"}};
    for (const Case& c : cases) {
        const QString code = Diary::DiseaseEntryCode(QString::fromLatin1(c.code), c.order);
        EXPECT_EQ(code, QString::fromLatin1(c.expected));
        // The fixed length is what lets the parts be told apart by their place, so it is checked
        // for short and full codes alike.
        EXPECT_EQ(code.size(), 10);
        EXPECT_TRUE(Diary::IsDiseaseEntry(code));
    }
    // The type code alone decides these two answers; the date and the done flag of the entry play
    // no part.
    EXPECT_TRUE(Diary::IsShownRedAndBold(QStringLiteral("BAPO")));
    EXPECT_FALSE(Diary::IsShownRedAndBold(QStringLiteral("PVWP")));
    EXPECT_TRUE(Diary::IsShownInFarmDiary(QStringLiteral("YND")));
}

} // namespace
