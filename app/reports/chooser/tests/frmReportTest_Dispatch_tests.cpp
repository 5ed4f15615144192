// The report chooser's action dispatch and herd report dispatcher: what
// each herd report sets up as its basic criteria, what it hands the report
// screen when run, codes no dispatcher runs, errors while running, and the
// checks of the criteria on focus change.
#include "app/reports/chooser/tests/ChooserCriteriaFixture.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "app/ui/API_Calls.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Collections.h"

#include <QApplication>

namespace {

using xavtest::ChooserCriteriaFixture;

// Exercises the chooser's herd reports by their codes. PerformReportAction takes a mode: 2 sets up
// a report's basic criteria, 1 goes to its full criteria and 0 runs it. HerdReportArguments fills
// a ReportScreenArgs from the controls, so what a run would hand over can be checked without
// opening the report screen. A test usually adds enterprises, calls choose(), then reads the
// controls. Globals that steer the set-up, such as the first cattle type, must be set before
// choose().
class frmReportTest_Dispatch : public ChooserCriteriaFixture {
protected:
    void SetUp() override
    {
        // The base set-up prepares the data, so the flag has to be raised before it is called.
        blankDataSet = true;
        ChooserCriteriaFixture::SetUp();
        auto& g = *xavora::g;
        // Each slot holds its own pair of numbers, so an expected value shows which slot it came
        // from: slot 6 gives 60 and 600, the calving interval range checked further down.
        for (int slot = 1; slot <= 11; ++slot)
            g.g_dicFertDefDays->Add(vb::Variant(slot),
                                    vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(slot * 10), vb::Variant(slot * 100)}));
        // These globals outlive a single test, and some tests change them, so each test starts
        // from the same values. The empty recordset also makes the first recording report load its
        // dates afresh.
        xavora::g_strFirstBovineStockType = QStringLiteral("BH");
        xavora::g_intCattleKind = 0;
        g.g_rsRecordingsByEnterprise.reset();
        form->Show(forms::vbModeless);
    }
    // Three cattle enterprises; "Heifers" (BH) is the first cattle type.
    void herd()
    {
        enterprise("BD", "Dairy");
        enterprise("BB", "Beef");
        enterprise("BH", "Heifers");
    }
    // The report chosen in the list and set up as the list's click does.
    void choose(const char* code, const char* title = "A Report")
    {
        // The report has to be in the list before its criteria are set up. Mode 2 only prepares
        // the panel; nothing is run.
        listed(code, title);
        form->PerformReportAction(QString::fromLatin1(code), 2, 0);
    }
    vb::Variant date(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }
    // Passing back the form's present specification and button states asks for the values without
    // changing the selection. The text holds an entry for each criterion, its kind and value
    // parted by a bar and closed by a comma, as in C|ALL,DE|15/12/2026, for a combo and a date.
    QString values() { return form->SetEventsSelection(form->m_strCriteriaSpec, form->cmdGoReport->Enabled(),
                                                       form->cmdReportCriteria->Enabled()); }
};

TEST_F(frmReportTest_Dispatch, VetsActionListCriteriaAndRun)
{
    herd();
    choose("FTVA", "Vets Action List");
    EXPECT_EQ(form->lblcboEvent[1]->Caption(), QStringLiteral("Enterprise"));
    EXPECT_EQ(form->lbldtpEvent[1]->Caption(), QStringLiteral("Date of Visit"));
    EXPECT_TRUE(form->cboEvent1->Visible());
    EXPECT_TRUE(form->dtpEvent1->Visible());
    EXPECT_EQ(values(), QStringLiteral("C|ALL,DE|15/12/2026,"));
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_TRUE(form->cmdReportCriteria->Enabled());
    // Both the set-up flag and the window lock are held only during the set-up. Left on, they
    // would outlast it and affect later work on the form.
    EXPECT_FALSE(form->m_blnSettingUpCriteria);
    EXPECT_EQ(API_Calls::LockedWindow(), 0);
    // "ALL" is no enterprise: the enterprise list stands on its first row.
    EXPECT_EQ(form->m_rsComboDAO[1]->AbsolutePosition(), 0);

    // The run hands the enterprise and visit date the user chose.
    form->cboEvent1->Text(QStringLiteral("Dairy"));
    form->dtpEvent1->Value(date(2026, 12, 1));
    frmReportTest::ReportScreenArgs a;
    // The dates from and to come from their own pickers, while the visit date travels as text in
    // the second criterion, day first: 1 December 2026 becomes 01/12/2026.
    ASSERT_TRUE(form->HerdReportArguments(QStringLiteral("FTVA"), 0, a));
    EXPECT_EQ(a.strCriteria1In, QStringLiteral("Dairy"));
    EXPECT_EQ(a.strCriteria2In, QStringLiteral("01/12/2026"));
    EXPECT_EQ(a.dtmDateFromIn, form->dtpFrom->Value());
    EXPECT_EQ(a.dtmDateTo, form->dtpTo->Value());
    EXPECT_EQ(a.vntUseDateVal, vb::Variant(1));
    EXPECT_EQ(a.strRptTitleIn, QStringLiteral("Vets Action List"));
    // The second argument, 0 here, asks for a run at once; the table test below passes 1 and
    // expects this flag to be true.
    EXPECT_FALSE(a.blnShowReportCriteriaIn);
}

TEST_F(frmReportTest_Dispatch, ShowReportOpensTheReportScreen)
{
    // The animals library keeps its own global pointer, and the report screen relies on that
    // library, so both must point to the same object before the report opens.
    ulvanimals::g = xavora::g;
    xavora::g->g_strPCID = QStringLiteral("TESTPC");
    herd();
    choose("FTVA", "Vets Action List");
    form->cboEvent1->Text(QStringLiteral("Dairy"));
    form->dtpEvent1->Value(date(2026, 12, 1));
    // Raising the event takes the same route as a press of the button. asked() gives back the
    // names of what came up meanwhile, which the next check prints if the chooser stayed open.
    QStringList shown = asked([&] { forms::Control::Raise(form->cmdGoReport->Click); });
    EXPECT_EQ(form->lblAction->Caption(), QStringLiteral("Preparing the Vets Action List Report"));
    EXPECT_FALSE(form->Loaded()) << shown.join(QLatin1Char('|')).toStdString();
    frmGenericAniReport* report = nullptr;
    // The chooser returns no pointer to the screen it opens, so it is sought among the top-level
    // widgets. Those already unloaded are skipped, and report stays null if none is loaded.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) report = r;
    ASSERT_TRUE(report);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTVA"));
    EXPECT_EQ(report->dtpVALDate->Value(), date(2026, 12, 1));
    EXPECT_EQ(report->cboRType->Text(), QStringLiteral("Dairy"));
    // Left loaded, this window could be found by a later test's search in place of its own.
    asked([&] { forms::Unload(*report); });
}

TEST_F(frmReportTest_Dispatch, RunArgumentsByCode)
{
    herd();
    // The controls are filled directly, with no choose(), so that every code reads the same panel.
    // Nearly every control holds a different value, which makes a value taken from the wrong one
    // show up.
    form->FillCriteriaCombo(1, QStringLiteral("STName"), enterprises(), nullptr, QStringLiteral("ALL"));
    form->cboEvent1->Text(QStringLiteral("Beef"));
    form->cboEvent2->Text(QStringLiteral("01/06/2026"));
    form->cboEvent3->Text(QStringLiteral("Result"));
    form->dtpEvent1->Value(date(2026, 11, 30));
    form->txtRangeEventFrom->Text(QStringLiteral("40"));
    form->txtRangeEventTo->Text(QStringLiteral("100"));
    form->txtEvent1->Text(QStringLiteral("56"));
    form->chkUseDate->Value(0);
    form->m_strReportTitle = QStringLiteral("Title");
    // zero is the default date, expected where a report hands over no end date. The use-date
    // argument likewise has distinct forms: none is an empty variant, unchecked a 0 and no a
    // false.
    const vb::Variant from = form->dtpFrom->Value(), to = form->dtpTo->Value(), zero{vb::Date()};
    const vb::Variant today{vb::Today()}, unchecked{0}, none, no{false};
    // Each row gives the arguments expected for one code. MAIC takes 40 and 100 from the range
    // boxes; HLMA takes 56 from txtEvent1 as its end and its start date from dtpEvent1. The other
    // rows expect 305 and 600 whatever those boxes hold. HHA puts the first combo's text in the
    // second criterion, and MBCS ignores the date pickers in favour of today.
    struct Case {
        const char* code;
        vb::Variant from, to, useDate;
        long dryStart, dryEnd;
        const char *c1, *c2, *c3, *tab;
    } cases[] = {
        {"FTCO", from, to, unchecked, 305, 600, "", "", "", ""},
        {"MHPS", from, to, unchecked, 305, 600, "Beef", "", "", ""},
        {"MAIC", from, to, unchecked, 40, 100, "Beef", "", "", ""},
        {"HLMA", date(2026, 11, 30), zero, unchecked, 305, 56, "Beef", "", "", ""},
        {"SCCAL", from, to, none, 305, 600, "Beef", "", "", ""},
        {"MACON", from, to, none, 305, 600, "Beef", "30/11/2026", "", ""},
        {"MOLA", from, to, none, 305, 600, "", "", "", ""},
        {"HHA", from, to, unchecked, 305, 600, "", "Beef", "", "24MONTH"},
        {"MBCS", today, today, no, 305, 600, "", "", "", ""},
        {"JCSR", from, to, unchecked, 305, 600, "Beef", "30/11/2026", "", ""},
        {"JFTD", from, to, unchecked, 305, 600, "Beef", "01/06/2026", "", ""},
        {"JRBY", from, to, unchecked, 305, 600, "Beef", "01/06/2026", "Result", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        frmReportTest::ReportScreenArgs a;
        ASSERT_TRUE(form->HerdReportArguments(QString::fromLatin1(c.code), 1, a));
        EXPECT_EQ(a.strRptIn, QString::fromLatin1(c.code));
        EXPECT_EQ(a.strLSTypeIn, QStringLiteral("B"));
        EXPECT_EQ(a.dtmDateFromIn, c.from);
        EXPECT_EQ(a.dtmDateTo, c.to);
        // Emptiness is compared on its own first, since an empty variant converts to false and
        // would pass for an unticked box. The values are then compared as booleans, so that 0 and
        // false count as equal.
        EXPECT_EQ(a.vntUseDateVal.IsEmpty(), c.useDate.IsEmpty());
        if (!c.useDate.IsEmpty()) EXPECT_EQ(vb::CBool(a.vntUseDateVal), vb::CBool(c.useDate));
        EXPECT_EQ(a.lngDryStartIn, c.dryStart);
        EXPECT_EQ(a.lngDryEndIn, c.dryEnd);
        EXPECT_EQ(a.strCriteria1In, QString::fromLatin1(c.c1));
        EXPECT_EQ(a.strCriteria2In, QString::fromLatin1(c.c2));
        EXPECT_EQ(a.strCriteria3In, QString::fromLatin1(c.c3));
        EXPECT_EQ(a.strTabRequiredIn, QString::fromLatin1(c.tab));
        EXPECT_TRUE(a.blnShowReportCriteriaIn);
        EXPECT_EQ(a.strRptTitleIn, QStringLiteral("Title"));
    }
    frmReportTest::ReportScreenArgs a;
    // A false result tells the caller that this dispatcher does not handle the code.
    EXPECT_FALSE(form->HerdReportArguments(QStringLiteral("HERDS"), 0, a));
}

TEST_F(frmReportTest_Dispatch, ReportsNotYetRunShowTheNotice)
{
    herd();
    // A code no dispatcher claims, one kept among the favourites from
    // another area say.  (The summaries, the action chart and the block
    // print run in the report screen: their own tests follow them there.)
    listed("PL", "Profit & Loss");
    EXPECT_EQ(asked([&] { form->PerformReportAction(QStringLiteral("PL"), 0, 0); }), QStringList{"frmNotYet"});
    // A single ampersand in a caption marks an access key, so the title's own is doubled to be
    // displayed as one.
    EXPECT_EQ(form->lblAction->Caption(), QStringLiteral("Preparing the Profit && Loss Report"));
    // The notice ends the run: the processing panel is taken down again and the chooser stays open
    // for another choice.
    EXPECT_FALSE(form->fraProcessing->Visible());
    EXPECT_TRUE(form->Loaded());
    // Choosing it, or running the chart on its full criteria, says nothing.
    EXPECT_EQ(asked([&] { choose("PL"); }), QStringList());
    EXPECT_EQ(asked([&] { form->PerformReportAction(QStringLiteral("FTAC"), 1, 0); }), QStringList());
    // A code no dispatcher claims leaves the panel as the reset left it.
    EXPECT_FALSE(form->lblNoEvents->Visible());
}

TEST_F(frmReportTest_Dispatch, TheHerdSummariesOpenInTheReportScreen)
{
    ulvanimals::g = xavora::g;
    xavora::g->g_strPCID = QStringLiteral("TESTPC");
    herd();
    // The full criteria run nothing for a summary.
    choose("FTSUM", "Herd Fertility Summary");
    // Mode 1 leaves the chooser loaded with its criteria intact, so the run below can go on from
    // the same panel.
    EXPECT_EQ(asked([&] { form->PerformReportAction(QStringLiteral("FTSUM"), 1, 0); }), QStringList());
    EXPECT_TRUE(form->Loaded());
    // "Show Report" runs the summary into the report screen's viewer.
    form->dtpEvent1->Value(date(2026, 11, 30));
    const QStringList shown = asked([&] { forms::Control::Raise(form->cmdGoReport->Click); });
    // Other messages may come up while the summary is built, so only the notice is ruled out, not
    // every entry.
    EXPECT_FALSE(shown.contains(QStringLiteral("frmNotYet"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(form->Loaded());
    frmGenericAniReport* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) report = r;
    ASSERT_TRUE(report);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTSUM"));
    EXPECT_TRUE(report->ARViewer->Visible());
    asked([&] { forms::Unload(*report); });
}

TEST_F(frmReportTest_Dispatch, ErrorWhileRunningShowsInThePanel)
{
    herd();
    choose("MAIC", "Calving Interval");
    EXPECT_EQ(form->txtRangeEventFrom->Text(), QStringLiteral("60"));
    EXPECT_EQ(form->txtRangeEventTo->Text(), QStringLiteral("600"));
    // An empty text cannot be converted to a number, so reading the range raises error 13 once the
    // run has begun.
    form->txtRangeEventFrom->Text(QString());
    form->PerformReportAction(QStringLiteral("MAIC"), 0, 0);
    // The error is caught inside PerformReportAction: nothing reaches the caller, the chooser
    // stays loaded and its text goes to the panel. Both buttons are disabled, and the processing
    // panel does not stay up over the message.
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->lblNoEvents->Visible());
    EXPECT_EQ(form->lblNoEvents->Caption(),
              QStringLiteral("Error 13 (Type mismatch) in procedure PerformReportAction of Form frmReportTest"));
    EXPECT_FALSE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());
    EXPECT_FALSE(form->fraProcessing->Visible());
}

TEST_F(frmReportTest_Dispatch, EmptyListAndRecordingDates)
{
    // Nothing listed: the panel says so and the window is not left frozen.
    form->PerformReportAction(QString(), 2, 0);
    // This half must come first, because the list is empty only until choose() adds a report to
    // it.
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("There are no reports available in this area"));
    EXPECT_FALSE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());
    EXPECT_EQ(API_Calls::LockedWindow(), 0);

    // The first report of the recording dates says it loads them, and takes
    // the panel away again.
    herd();
    // The set-up emptied the recordset of recording dates, so this report has to load them, which
    // is what the caption left in lblAction shows.
    choose("SCCAL", "Udder Health Action List");
    EXPECT_EQ(form->lblAction->Caption(), QStringLiteral("Loading Recording Dates"));
    EXPECT_FALSE(form->fraProcessing->Visible());
    // No recordings: the disabled recording combo says so on row 1; only
    // Show Report runs.
    EXPECT_EQ(form->lblcboEvent[2]->Caption(), QStringLiteral("Recording Date"));
    EXPECT_TRUE(form->cboEvent2->Visible());
    EXPECT_FALSE(form->cboEvent2->Enabled());
    // A top of 330 is the first row of the panel. The recording combo moves up to it because the
    // enterprise combo is hidden.
    EXPECT_EQ(form->cboEvent2->Top(), 330);
    EXPECT_EQ(form->cboEvent2->Text(), QStringLiteral("No Available Recordings"));
    EXPECT_FALSE(form->cboEvent1->Visible());
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());
    // No later enterprise has recordings: the last one stays chosen.
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Heifers"));

    // The caption from the first load is still there; cleared, it can only be filled again by a
    // new load.
    form->lblAction->Caption(QString());
    // The rows do not matter here. A recordset already held counts as loaded, so HPSCC must leave
    // the caption empty.
    xavora::g->g_rsRecordingsByEnterprise = db->OpenRecordset(QStringLiteral("SELECT * FROM StockTypes"), jet::dbOpenSnapshot);
    choose("HPSCC");
    EXPECT_EQ(form->lblAction->Caption(), QString());
}

TEST_F(frmReportTest_Dispatch, RecordingReportsFindAnEnterpriseWithRecordings)
{
    ulvanimals::g = xavora::g;
    xavora::g->g_strPCID = QStringLiteral("TESTPC");
    herd();
    // One cow of "Dairy" milk recorded twice; "Beef", where the set-up
    // starts, has none.
    xavora::g_strFirstBovineStockType = QStringLiteral("BB");
    // Dates in the SQL text are written month first, unlike those the form displays.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSEID, LSDeleteInd, LSDOB, LSSex, "
                       "LSGroup, LSDamID, LSGenDamID, LSSireID) VALUES (1, 'BD', 'UK123456000001', '', '', '', "
                       "#01/01/2018#, 'C', 0, 0, 0, 0)"));
    Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, "
                       "MoveInvID, MoveIDType) VALUES ('BD', 1, 'M', 'A', #01/01/2020#, 1, 0, 'PE')"));
    // These are 10 November and 8 December 2026. The later one is what the recording combo shows
    // as To 08/12/26; read day first, it would come out as 12 August.
    for (const char* day : {"#11/10/2026#", "#12/08/2026#"})
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount, "
                           "MALactose) VALUES (1, %1, 25, 0, 0, 4.1, 3.2, 120, 4.5)")
                .arg(QLatin1String(day)));

    choose("SCCAL", "Udder Health Action List");
    // The set-up starts on Beef, finds no recordings and moves on to the enterprise that has some.
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Dairy"));
    // The combo is hidden but still carries the recording chosen, so its text can be read all the
    // same.
    EXPECT_FALSE(form->cboEvent2->Visible());
    EXPECT_EQ(form->cboEvent2->Text(), QStringLiteral("To 08/12/26"));
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_TRUE(form->cmdReportCriteria->Enabled());
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("No Basic Selections are available for this Report"));

    // The summaries keep the recording combo shown, on the newest
    // recording of the enterprise chosen; one without recordings says so.
    choose("PRSUM", "Herd Production Summary");
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Dairy"));
    EXPECT_TRUE(form->cboEvent2->Visible());
    // Changing the enterprise refills the recording combo at once. Unlike the set-up, a choice
    // made by hand is kept even when it has no recordings; the second combo is then disabled, and
    // going back to Dairy enables it again.
    form->cboEvent1->Text(QStringLiteral("Heifers"));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Heifers"));
    EXPECT_EQ(form->cboEvent2->Text(), QStringLiteral("No Available Recordings"));
    EXPECT_FALSE(form->cboEvent2->Enabled());
    form->cboEvent1->Text(QStringLiteral("Dairy"));
    EXPECT_EQ(form->cboEvent2->Text(), QStringLiteral("To 08/12/26"));
    EXPECT_TRUE(form->cboEvent2->Enabled());
    EXPECT_EQ(form->cboEvent2->Top(), 330);
}

TEST_F(frmReportTest_Dispatch, BasicCriteriaOfTheFixedEnterpriseReports)
{
    herd();
    // The enterprise row stands hidden; its value still leads the values.
    choose("HPMA", "Mastitis Analysis");
    EXPECT_FALSE(form->cboEvent1->Visible());
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("No Basic Selections are available for this Report"));
    EXPECT_EQ(values(), QStringLiteral("C|Heifers,"));

    choose("FTAC", "Fertility Action Chart");
    EXPECT_FALSE(form->cboEvent1->Visible());
    EXPECT_TRUE(form->cboEvent2->Visible());
    // With the first combo hidden, the second takes over its row at 330.
    EXPECT_EQ(form->cboEvent2->Top(), 330);
    EXPECT_EQ(form->lblcboEvent[2]->Caption(), QStringLiteral("Predict"));
    EXPECT_EQ(form->cboEvent2->Text(), QStringLiteral("Full Details"));
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());

    choose("FTSUM", "Herd Fertility Summary");
    EXPECT_EQ(form->lbldtpEvent[1]->Caption(), QStringLiteral("Report Date"));
    EXPECT_EQ(form->dtpEvent1->Top(), 330);
    // The picker stops at today, so the summary cannot be asked for a later date.
    EXPECT_EQ(form->dtpEvent1->MaxDate(), xavora::g->g_dtmToday);

    // Kept criteria: the range comes from the fertility defaults whatever
    // was saved, the enterprise from the saved values.
    choose("MAIC");
    EXPECT_EQ(form->cboEvent1->Top(), 330);
    // The second row lies at 720, that is 390 below the first.
    EXPECT_EQ(form->txtRangeEventFrom->Top(), 720);
    // The saved text must be in the global before the restore reads it. Its C|Dairy is taken up,
    // while the range 1 to 2 in TR|1|2 gives way to 60 and 600.
    xavora::g_strReportCriteriaValues = QStringLiteral("C|Dairy,TR|1|2,");
    form->RestoreCriteriaValues();
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Dairy"));
    EXPECT_EQ(form->txtRangeEventFrom->Text(), QStringLiteral("60"));
    EXPECT_EQ(form->txtRangeEventTo->Text(), QStringLiteral("600"));

    choose("MHPS");
    // The period starts as the single day of today, with the use of dates ticked.
    EXPECT_EQ(form->dtpFrom->Value(), vb::Variant(xavora::g->g_dtmToday));
    EXPECT_EQ(form->dtpTo->Value(), vb::Variant(xavora::g->g_dtmToday));
    EXPECT_EQ(form->chkUseDate->Value(), 1);

    choose("HLMA");
    // This agrees with the 500 that the set-up put in slot 5 of the fertility defaults.
    EXPECT_EQ(form->txtEvent1->Text(), QStringLiteral("500"));
    EXPECT_EQ(form->lbltxtEvent[1]->Caption(), QStringLiteral("Dry Days"));
}

TEST_F(frmReportTest_Dispatch, EventReportsStartOnTheHerdsEvent)
{
    // The blank data set's own lameness and mastitis events.
    const QString lameness = Text(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSFixed = 'L'"));
    // Both descriptions are read from the data, not written out here, so the test holds whatever
    // wording the data set uses.
    const QString mastitis = Text(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSFixed = 'Z'"));
    // Without this check, an empty description would match an empty combo and the comparisons
    // below would prove nothing.
    ASSERT_FALSE(lameness.isEmpty());
    ASSERT_FALSE(mastitis.isEmpty());
    choose("HHA", "Event Incidence Reporter");
    EXPECT_EQ(form->lblcboEvent[1]->Caption(), QStringLiteral("Event"));
    EXPECT_EQ(form->cboEvent1->Text(), mastitis);
    xavora::g_intCattleKind = 1;   // beef only
    choose("HHA");
    EXPECT_EQ(form->cboEvent1->Text(), lameness);

    // The incidence reports name their event by its description.
    frmReportTest::ReportScreenArgs a;
    // The combo still stands on lameness from the step above, so the mastitis event in the second
    // criterion comes from the code HHAZ and not from the user's choice.
    ASSERT_TRUE(form->HerdReportArguments(QStringLiteral("HHAZ"), 0, a));
    EXPECT_EQ(a.strCriteria2In, mastitis);
    EXPECT_EQ(a.strTabRequiredIn, QStringLiteral("24MONTH"));
}

TEST_F(frmReportTest_Dispatch, JohnesReportsOnTheirNewestTest)
{
    herd();
    // Written month first, these are 10 March and 14 September 2026. The second is the newer and
    // is expected as 14/09/26.
    for (const char* day : {"#03/10/2026#", "#09/14/2026#"})
        Run(QStringLiteral("INSERT INTO JohnesAn (JADate) VALUES (%1)").arg(QLatin1String(day)));
    choose("JRBY", "Johne's Results By");
    EXPECT_EQ(form->lblcboEvent[2]->Caption(), QStringLiteral("Test Date"));
    EXPECT_EQ(form->lblcboEvent[3]->Caption(), QStringLiteral("Results By"));
    // A date held in a combo has a two-digit year, while the DE entry of the status report below
    // has four digits.
    EXPECT_EQ(values(), QStringLiteral("C|Beef,C|14/09/26,C|Code,"));
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_TRUE(form->cmdReportCriteria->Enabled());
    choose("JCSR", "Current Johne's Status");
    EXPECT_EQ(form->lbldtpEvent[1]->Caption(), QStringLiteral("Status Date"));
    EXPECT_EQ(values(), QStringLiteral("C|Beef,DE|15/12/2026,"));
}

TEST_F(frmReportTest_Dispatch, ReportsWithoutTheirEnterprises)
{
    // No enterprises are added before this table is run, so each report stops at its own message
    // and leaves both buttons disabled.
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {{"JCSR", "There are no Dairy Enterprises."},
                 {"JFTD", "There are no Dairy Enterprises."},
                 {"CALM", "You have no Dairy Enterprises."},
                 {"PRSUM", "You have no Enterprises with Milk Recordings."}};
    for (const Case& c : cases) {
        choose(c.code);
        EXPECT_EQ(form->lblNoEvents->Caption(), QString::fromLatin1(c.message)) << c.code;
        EXPECT_FALSE(form->cmdGoReport->Enabled()) << c.code;
        EXPECT_FALSE(form->cmdReportCriteria->Enabled()) << c.code;
    }
    // With one enterprise but no Johne's test, nothing runs.
    enterprise("BD", "Dairy");
    // With an enterprise present the first check passes, and the report now stops for want of a
    // test date, with a different message.
    choose("JFTD");
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("This Report is unavailable at this time"));
    EXPECT_FALSE(form->cmdGoReport->Enabled());
}

TEST_F(frmReportTest_Dispatch, ProgressOfLongWorkOnTheChoosersBar)
{
    CShowProgress& progress = *form->clsShowProg;
    // The bar shows a percentage of the range, not the raw count: 50 out of 0 to 200 gives 25.
    // ShowMax fills it to 100 whatever was reached, and ending resets it to 0 and hides it.
    progress.StartProgressDetail(QStringLiteral("Gathering"), 0, 200);
    EXPECT_TRUE(form->prgProgress->Visible());
    progress.UpdateProgressDetail(50);
    EXPECT_EQ(form->prgProgress->Value(), 25);
    progress.ShowMax();
    EXPECT_EQ(form->prgProgress->Value(), 100);
    progress.EndProgressDetail();
    EXPECT_EQ(form->prgProgress->Value(), 0);
    EXPECT_FALSE(form->prgProgress->Visible());
}

TEST_F(frmReportTest_Dispatch, CombosCheckedOnFocusChange)
{
    herd();
    choose("FTVA", "Vets Action List");
    form->cboEvent1->Text(QStringLiteral("Nonsense"));
    // The checks cover the controls that come before the one given, so moving to the date tests
    // the enterprise combo. Its text is not in the list, which gives a false result and one beep.
    EXPECT_FALSE(form->ValidatePriorControls(form->dtpEvent1));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(xavora::g->strCurValidationList, QStringLiteral("frmReportTest"));
    EXPECT_EQ(xavora::g->ValidationObjList->Count(), 3);   // combo, date, Show Report

    // Two combos outside their lists: Show Report beeps for each and runs nothing.
    form->FillCriteriaCombo(2, QStringLiteral("STName"), enterprises(), nullptr, QString());
    // The specification 2C replaces the combo and date of the vets list with two combos, and both
    // buttons are kept enabled so that Show Report can be tried.
    form->SetEventsSelection(QStringLiteral("2C"), true, true);
    form->cboEvent2->Text(QStringLiteral("Nor this"));
    // The earlier failure already beeped, so the count starts again. The caption is cleared as
    // well: if it is still empty afterwards, no run got as far as announcing itself.
    beeps = 0;
    form->lblAction->Caption(QString());
    EXPECT_EQ(asked([&] { form->cmdGoReport_Click(); }), QStringList());
    // (Each failing combo takes the focus back, whose own check may beep
    // again for the combo above it.)
    EXPECT_GE(beeps, 2);
    EXPECT_EQ(form->lblAction->Caption(), QString());

    // A disabled or hidden combo never fails.
    form->m_ulvCboEvent[1].Enabled(false);
    // Both combos keep their wrong texts, so the check can pass only because one is disabled and
    // the other hidden.
    form->cboEvent2->Visible(false);
    beeps = 0;
    EXPECT_TRUE(form->ValidatePriorControls(form->cmdReportCriteria));
    EXPECT_EQ(beeps, 0);
}

} // namespace
