// The user-designed report screen on a small herd: its set-up, the field
// lists, the run and its change test, the saved definition file written and
// read back (with its error levels and its checks on outside input), print
// preview's paper and header, the temporary queries at closing, and the main
// road through real clicks and key presses.
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/designer/tests/DesignerScreenFixture.h"

#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ParamPrompt.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QMouseEvent>
#include <iostream>
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using xavtest::Click;

// An empty list gives an empty string here, because QStringList::last() must not be called on a
// list without entries. A check on the last message then fails as an ordinary comparison when
// nothing was shown.
QString Last(const QStringList& l) { return l.isEmpty() ? QString() : l.last(); }

// A test gets its herd and its message handlers from SetUp but opens the screen itself through
// Open(). It can therefore change the data set or write a definition file first, and the screen
// reads both as they stand at that moment. What the program says is collected in shown and titles,
// and what would end the program is counted in ends.
class DesignerScreen : public xavtest::DesignerScreenTest {
protected:
    // The order of purchase, 3, 1, 2, differs from both the tag order and the birth order, so a
    // list that comes out in order has been sorted and not merely read. The default status "Alive"
    // leaves four animals, and "Female" on top of it leaves three.
    void SetUp() override
    {
        // Three live cows born 2019 to 2021, a bull and a dead cow.
        ASSERT_NO_FATAL_FAILURE(SetUpHerd("2022-01-10 purchase UK100003 sex=C dob=2021-02-01\n"
                                          "2022-01-10 purchase UK100001 sex=C dob=2019-04-01\n"
                                          "2022-01-10 purchase UK100002 sex=C dob=2020-03-01\n"
                                          "2022-01-10 purchase UK100004 sex=B dob=2020-05-01\n"
                                          "2022-01-10 purchase UK100005 sex=C dob=2019-06-01\n"
                                          "2023-05-01 death UK100005\n"));
        // Every question is answered "Yes", so a deletion or an overwrite goes ahead unless the
        // test scripts its own answers with forms::ScriptedDialogs. Prompt and title are added
        // together, so equal positions in the two lists belong to the same dialog.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            titles << r.title;
            return forms::DialogAnswer{forms::vbYes};
        });
        // Counting takes the place of ending the program, so a test can go on after a serious
        // error and check at its end that ends is still 0.
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    // The screen closes while the handlers are still in place, so a question asked on closing is
    // still answered. Both handlers capture this fixture and have to be taken off before it is
    // destroyed.
    void TearDown() override
    {
        CloseScreen();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        ScratchDataSetTest::TearDown();
    }
    // The type is "B" for cattle, "S" for sheep or "CUST" for customers. The saved name goes
    // without prefix and extension: "Heifers" with type "B" opens BMARHeifers.ULV. With a saved
    // report, criteria true stops on the criteria tab and false goes straight to the report; a new
    // report opens on its criteria either way. Assigning form destroys the screen it held before.
    void Open(const QString& type = QStringLiteral("B"), const QString& saved = QString(), bool criteria = false)
    {
        // The order matters: the form is made, loaded so that its controls exist, and then told
        // its type and saved report, which fills those controls.
        form = std::make_unique<frmReportingModule>();
        forms::Load(*form);
        form->frmReportingModuleSetUpParams(type, saved, false, criteria);
    }
    // Picks a field of the Choose list and adds it to To Print.
    void AddField(const QString& key)
    {
        // List positions count from 1, so a result of 0 or less means that the Choose list does
        // not offer the key. The assertion leaves AddField alone and not the calling test, which
        // goes on with the failure recorded.
        const long at = frmReportingModule::FindItemByKey(*form->lvFrom, key);
        ASSERT_GT(at, 0) << key.toStdString();
        form->lvFrom->SelectedItem(form->lvFrom->ListItems().Item(static_cast<int>(at)));
        form->AddToPrint();
    }
    // The keys come in the order shown, so comparing the result checks the order of a list as well
    // as its contents.
    QStringList Keys(forms::ListView& lv)
    {
        QStringList keys;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) keys << lv.ListItems().Item(i)->Key();
        return keys;
    }
    // Collects the cells under a heading from the rows whose RowData is 0, which are the rows of
    // data; the summary row carries 1 and is left out. An unknown heading gives an empty list, and
    // a heading that stands twice would give both columns one after the other.
    QStringList Column(forms::FlexGrid& grid, const QString& header)
    {
        QStringList out;
        for (long c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(0, c) == header)
                for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
                    if (grid.RowData(r) == 0) out << grid.TextMatrix(r, c);
        return out;
    }
    // Saved definitions lie in "Advanced Reports" below the scratch program folder. The name
    // passed in must carry the prefix and the extension, as in "BMARHeifers.ULV".
    QString DefinitionPath(const QString& file) const
    {
        return QDir(home.path()).filePath(QStringLiteral("Advanced Reports/") + file);
    }
    // Puts a definition in place as if it had been saved earlier. The folder is made first because
    // it need not exist before the first save, and mkpath does no harm when it does.
    void WriteDefinition(const QString& file, const QStringList& lines)
    {
        QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("Advanced Reports")));
        vb::WriteTextLines(DefinitionPath(file), lines);
    }
    // QueryDefs counts from 0, unlike the ListItems of the lists, which count from 1.
    bool QueryExists(const QString& name)
    {
        auto& defs = xavora::g->DBDll->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name() == name) return true;
        return false;
    }

    // Both lists grow through the whole test, so a test that looks at the messages of one step
    // clears them before that step.
    QStringList shown, titles;
    int ends = 0;
};

// ---- Set-up ------------------------------------------------------------------------------------

TEST_F(DesignerScreen, ANewCattleReportOpensOnItsCriteriaWithTheSetUpsDefaults)
{
    Open();
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_EQ(form->cmdCommit->Caption(), QStringLiteral("Report"));
    EXPECT_FALSE(form->cmdPrint->Enabled());
    EXPECT_FALSE(form->cmdDelete->Enabled()) << "nothing saved yet";
    EXPECT_EQ(form->cboBasicSel5->Text(), QStringLiteral("Alive"));
    EXPECT_EQ(form->cboBasicSel1->Text(), QStringLiteral("Dairy Herd"));
    EXPECT_FALSE(form->cboBasicSel1->Enabled());
    // The date criteria share one index across tick box, from-date and to-date: 1 is D-o-B, 2 On
    // Farm, 3 Date Off and 4 the last calving. A new cattle report ticks D-o-B alone.
    EXPECT_EQ(form->chkBasic[1]->Value(), 1);
    // The range starts six years before its end: the definition saved from these defaults in a
    // later test reads 15/06/2018|15/06/2024. The unticked ranges run over the calendar year 2024
    // instead.
    EXPECT_EQ(vb::CDate(form->dtpBasicFrom[1]->Value()), vb::DateSerial(2018, 6, 15));
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(form->chkBasic[i]->Value(), 0) << i;
        EXPECT_EQ(vb::CDate(form->dtpBasicFrom[i]->Value()), vb::DateSerial(2024, 1, 1)) << i;
        EXPECT_EQ(vb::CDate(form->dtpBasicTo[i]->Value()), vb::DateSerial(2024, 12, 31)) << i;
    }
    // Last calving depends on the sex criterion, so its box stays closed until "Female" is chosen.
    EXPECT_FALSE(form->chkBasic[4]->Enabled()) << "no sex chosen: no last calving";
    EXPECT_EQ(form->txtRptTitle->Text(), QStringLiteral("New Report"));
    EXPECT_EQ(form->txtRptInset->Text(), QStringLiteral("0.000"));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("User Designed Report (Bovine)")));
    EXPECT_EQ(form->lvDUZCriteriaGrp->ListItems().Count(), 3);
}

// Sheep use the same controls as cattle with other captions: chkBasic[4] is the last-calving box
// of a cattle report. The enterprise also starts differently, at "ALL" where cattle show "Dairy
// Herd".
TEST_F(DesignerScreen, ASheepReportSpeaksOfLambingAndSeasons)
{
    Open(QStringLiteral("S"));
    EXPECT_EQ(form->chkBasic[4]->Caption(), QStringLiteral("Last Lambed"));
    EXPECT_EQ(form->lblBasicSel[14]->Caption(), QStringLiteral("Season No."));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("(Sheep)")));
    EXPECT_EQ(form->cboBasicSel1->Text(), QStringLiteral("ALL"));
}

TEST_F(DesignerScreen, ChoosingFemaleOpensTheLactationAndLastCalvingCriteria)
{
    Open();
    form->cboBasicSel4->Text(QStringLiteral("Female"));
    // The change handler is called outright after the text is set, so the check covers what the
    // handler does with the new sex without relying on how the box raises the event.
    form->cboBasicSel4_Change();
    EXPECT_TRUE(form->chkBasic[4]->Enabled());
    EXPECT_TRUE(form->cboBasicSel10->Enabled());
    form->cboBasicSel4->Text(QStringLiteral("ANY"));
    form->cboBasicSel4_Change();
    // Back at "ANY" the box has to be unticked as well as closed. A tick left in a closed box
    // would be a limit the user could see but not take away.
    EXPECT_FALSE(form->chkBasic[4]->Enabled());
    EXPECT_EQ(form->chkBasic[4]->Value(), 0);
}

// ---- Field lists --------------------------------------------------------------------------------

TEST_F(DesignerScreen, FieldsMoveBetweenTheListsAndTheirHeadingsFollow)
{
    Open();
    auto& from = *form->lvFrom;
    // A category heading is a row of the Choose list like the fields below it. The second column
    // tells them apart: it starts with the category's letters and, for a heading, ends in "000".
    const long heading = frmReportingModule::FindCategoryHeading(from, QStringLiteral("AAA"));
    ASSERT_GT(heading, 0);
    // A heading moves its whole category, in catalogue order, and goes.
    from.SelectedItem(from.ListItems().Item(static_cast<int>(heading)));
    // The fields are counted before the move, since afterwards they are no longer in the Choose
    // list. The heading itself is not counted because it does not go into To Print.
    int inCategory = 0;
    for (int i = 1; i <= from.ListItems().Count(); ++i)
        if (from.ListItems().Item(i)->SubItems(1).startsWith(QLatin1String("AAA")) &&
            !from.ListItems().Item(i)->SubItems(1).endsWith(QLatin1String("000")))
            ++inCategory;
    form->AddToPrint();
    EXPECT_EQ(form->lvTo->ListItems().Count(), inCategory);
    EXPECT_EQ(frmReportingModule::FindCategoryHeading(from, QStringLiteral("AAA")), -1);
    // Index counts from 1, so the last row's index equals the number of fields moved.
    EXPECT_EQ(form->lvTo->SelectedItem()->Index(), inCategory) << "the last field added is selected";
    EXPECT_TRUE(form->MSG1->Enabled());
    // Any field coming back brings its heading back, in its catalogue place.
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(1));
    form->RemoveFromPrint();
    EXPECT_GT(frmReportingModule::FindCategoryHeading(from, QStringLiteral("AAA")), 0);
    // The last field out leaves no columns and an empty Sequence.
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(1));
    // The field goes into the Sequence first, so the emptying below also shows that taking a field
    // out of To Print takes its sort key with it.
    form->AddToSequence();
    EXPECT_EQ(form->lvSort->ListItems().Count(), 1);
    // The first row is taken each time because the list closes up after a removal. The loop relies
    // on each RemoveFromPrint making the list one row shorter.
    while (form->lvTo->ListItems().Count() > 0) {
        form->lvTo->SelectedItem(form->lvTo->ListItems().Item(1));
        form->RemoveFromPrint();
    }
    EXPECT_EQ(form->lvSort->ListItems().Count(), 0);
    // With no field left the example grid has no column at all and is disabled, so there is
    // nothing to drag or select in it.
    EXPECT_EQ(form->MSG1->Cols(), 0);
    EXPECT_FALSE(form->MSG1->Enabled());
}

TEST_F(DesignerScreen, TheSequenceTakesEightKeysAndMovesSortTheExample)
{
    Open();
    // Nine fields: the first of the Choose list each time.
    for (int n = 0; n < 9; ++n) {
        // Skips the heading rows, whose second column ends in "000", and stops at the first real
        // field. Each AddField takes that field out of the Choose list, so the same search finds
        // another one in the next round.
        int i = 1;
        while (form->lvFrom->ListItems().Item(i)->SubItems(1).endsWith(QLatin1String("000"))) ++i;
        AddField(form->lvFrom->ListItems().Item(i)->Key());
    }
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(1));
    form->AddToSequence();
    // The first row was added and the selection moved on to the second, so the user can press
    // again without touching the list.
    EXPECT_EQ(form->lvTo->SelectedItem()->Index(), 2) << "repeated presses walk down To Print";
    // Adding a key already there adds nothing but still walks down To Print.
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(1));
    form->AddToSequence();
    EXPECT_EQ(form->lvSort->ListItems().Count(), 1);
    EXPECT_EQ(form->lvTo->SelectedItem()->Index(), 2);
    // One key is already there and the selection stands on row 2. Seven presses add rows 2 to 8,
    // which makes eight keys, and the eighth press offers row 9 and is refused.
    for (int i = 0; i < 8; ++i) form->AddToSequence();
    EXPECT_EQ(form->lvSort->ListItems().Count(), 8) << "the ninth key only beeps";
    // Ctrl+Up on the first entry does nothing; on the second it swaps them
    // and the selection marks the entry that moved down.
    const QStringList before = Keys(*form->lvSort);
    form->lvSort->SelectedItem(form->lvSort->ListItems().Item(1));
    // The handler takes the key code by reference and may change it, so the code has to be a
    // variable and is set again before the second call.
    int key = forms::vbKeyUp;
    form->lvSort_KeyDown(key, forms::vbCtrlMask);
    EXPECT_EQ(Keys(*form->lvSort), before);
    form->lvSort->SelectedItem(form->lvSort->ListItems().Item(2));
    key = forms::vbKeyUp;
    form->lvSort_KeyDown(key, forms::vbCtrlMask);
    // Moving the second entry up turns the first two keys, a and b, into b and a. The selection is
    // then on a, the entry that went down, and not on the one that was moved.
    EXPECT_EQ(Keys(*form->lvSort).mid(0, 2), (QStringList{before[1], before[0]}));
    EXPECT_EQ(form->lvSort->SelectedItem()->Key(), before[0]);
    // The engine's sort list holds the field numbers separated by commas, without the "A" in front
    // of a list key; mid(1) takes that letter off for the comparison.
    EXPECT_EQ(form->GetSequenceFieldList().split(QLatin1Char(',')).first(), before[1].mid(1));
}

// ---- The run ---------------------------------------------------------------------------------------

TEST_F(DesignerScreen, TheReportRunsOnlyWhenSomethingItReadsChanged)
{
    // m_intDataRuns counts how often the data was read. The opening of the report tab, three
    // changed limits, the changed days view and one forced run make six, while an unchanged screen
    // and a new column width add nothing.
    Open();
    AddField(QStringLiteral("A38"));
    form->SelectTab(QStringLiteral("REPORT"));
    EXPECT_EQ(form->m_intDataRuns, 1);
    EXPECT_EQ(form->cmdCommit->Caption(), QStringLiteral("&Save"));
    EXPECT_TRUE(form->cmdPrint->Enabled());
    // Nothing changed: no run.
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 1);
    // Each of source, destination and a report-group limit reads the data again.
    form->cboBasicSel8->Text(QStringLiteral("Hill Farm"));
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 2) << "source";
    form->cboBasicSel9->Text(QStringLiteral("Hill Farm"));
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 3) << "destination";
    form->lvDUZCriteriaGrp->ListItems().Item(2)->Checked(true);
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 4) << "report group B";
    // A width of the example grid alone only lays the grid out again.
    form->MSG1->ColWidth(1, form->MSG1->ColWidth(1) + 300);
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 4);
    EXPECT_EQ(form->m_strLastRunAction, QStringLiteral("Re-formatting Data Grid"));
    // The days view reads the data again; a forced run always does.
    form->SwitchDaysView(false);
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_intDataRuns, 5);
    // The first argument set to true runs the report although nothing has changed since the run
    // before.
    form->RefreshReportData(true, false);
    EXPECT_EQ(form->m_intDataRuns, 6);
}

TEST_F(DesignerScreen, ReportingTheFemalesListsTheLiveCowsAndTheirTotal)
{
    Open();
    // The bull goes out by his sex and UK100005 by the default status "Alive", since she died in
    // 2023. That leaves three cows of the five animals.
    form->cboBasicSel4->Text(QStringLiteral("Female"));
    form->cboBasicSel4_Change();
    AddField(QStringLiteral("A38"));
    AddField(QStringLiteral("A28"));
    form->SelectTab(QStringLiteral("REPORT"));
    QStringList tags = Column(*form->flexReport, QStringLiteral("EarTag"));
    // No sort key is set in this report, so the tags are sorted here and their order in the grid
    // is left unchecked.
    tags.sort();
    EXPECT_EQ(tags, (QStringList{QStringLiteral("UK100001"), QStringLiteral("UK100002"), QStringLiteral("UK100003")}));
    EXPECT_EQ(form->m_strRptLSSummary, QStringLiteral("Total Animals: 3")) << shown.join(QLatin1Char('|')).toStdString();
    // The summary row is the grid's last row, below a spacer.
    const long last = form->flexReport->Rows() - 1;
    // RowData 1 is the mark by which Column() leaves the summary row out of a column's values.
    EXPECT_EQ(form->flexReport->RowData(last), 1);
    EXPECT_TRUE(form->flexReport->TextMatrix(last, 1).contains(QStringLiteral("Total Animals: 3")));
}

// Every animal row of every shown column is aligned as its heading (the ages
// to the right), on the first run and on the runs after it, one of which
// followed a run that found nobody.
TEST_F(DesignerScreen, EveryRowOfAColumnIsAlignedAsItsHeading)
{
    Open();
    AddField(QStringLiteral("A38"));
    AddField(QStringLiteral("A0"));
    form->SelectTab(QStringLiteral("REPORT"));
    forms::FlexGrid& grid = *form->flexReport;
    // Returns an empty text when all is well, and otherwise names the column, the row and both
    // alignments of each cell that differs, so a failure can be read without a debugger. Row 0
    // holds the headings.
    const auto misaligned = [&grid] {
        QStringList out;
        for (long c = 0; c < grid.Cols(); ++c) {
            // A column of width 0 is hidden, such as the age in days while the months are shown,
            // and its alignment is not looked at.
            if (grid.ColWidth(c) <= 0) continue;
            const long heading = grid.effectiveAlignment(0, c);
            for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
                if (grid.RowData(r) == 0 && grid.effectiveAlignment(r, c) != heading)
                    out << QStringLiteral("%1 row %2: %3, heading %4")
                               .arg(grid.TextMatrix(0, c)).arg(r).arg(grid.effectiveAlignment(r, c)).arg(heading);
        }
        return out.join(QStringLiteral("; ")).toStdString();
    };
    const auto ages = [&] { return Column(grid, QStringLiteral("Age (M)")); };
    // Three live cows and the bull. The dead cow is left out by the default status.
    EXPECT_EQ(ages().size(), 4);
    EXPECT_EQ(misaligned(), "") << "the first run";
    // Females only, then nobody, then the females again.
    form->cboBasicSel4->Text(QStringLiteral("Female"));
    form->cboBasicSel4_Change();
    form->RefreshReportData(false, false);
    EXPECT_EQ(ages().size(), 3);
    EXPECT_EQ(misaligned(), "") << "a second run";
    // A name no animal has makes a run without rows. The next run has to fill and align the grid
    // anew after it, which is the case checked below.
    form->txtBasicSel[1]->Text(QStringLiteral("Nobody Of That Name"));
    form->RefreshReportData(false, false);
    EXPECT_EQ(form->m_strRptLSSummary, QString()) << "nobody found";
    form->txtBasicSel[1]->Text(QString());
    form->RefreshReportData(false, false);
    EXPECT_EQ(ages().size(), 3);
    EXPECT_EQ(misaligned(), "") << "the run after the one that found nobody";
    // misaligned() compares the rows with their heading and would be content if both were wrong
    // together. This fixes the heading itself: the ages stand to the right, which is alignment 7.
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == QLatin1String("Age (M)")) EXPECT_EQ(grid.effectiveAlignment(0, c), 7);
}

// ---- Saved definitions ----------------------------------------------------------------------------

TEST_F(DesignerScreen, ASavedDefinitionWritesItsHeadingsAndReadsBackWithItsSort)
{
    Open();
    form->cboBasicSel4->Text(QStringLiteral("Female"));
    form->cboBasicSel4_Change();
    // The criterion starts with an equals sign's neighbour and is written as "Age=>=12". A reader
    // must part the line at its first "=" for ">=12" to come back whole.
    form->cboBasicSel6->Text(QStringLiteral(">=12"));
    form->chkBasic[2]->Value(1);
    form->txtBasicSel[1]->Text(QStringLiteral("O'Neill's Rose"));
    AddField(QStringLiteral("A38"));
    AddField(QStringLiteral("A28"));
    // D-o-B, the second field, becomes the one sort key. Its line in the file therefore ends in
    // direction 1 and priority 1, and the ear tag's in 0 and 0.
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(2));
    form->AddToSequence();
    form->SelectTab(QStringLiteral("REPORT"));
    // The answers are used in the order of the questions: first the name typed into the prompt,
    // then OK to the message that the report has been saved.
    forms::ScriptedDialogs dialogs;
    xavtest::TypeInParamPrompt(dialogs, QStringLiteral("Heifers"));
    dialogs.Answer(forms::vbOK);
    form->cmdCommit_Click();
    const QStringList lines = vb::ReadTextLines(DefinitionPath(QStringLiteral("BMARHeifers.ULV")));
    // A field line holds number, heading, width, alignment, sort direction, sort priority and
    // unit. The numbers are the file's own: key A38 is written as 36 and A28 as 26. Criteria
    // without a limit, such as breed and weight, get no line. The ear tag's line stands in for
    // itself here because its width varies, and it is checked by a pattern below.
    const QStringList expected = {
        QStringLiteral("#Saved From Xavora"),
        QStringLiteral("#Orvex Data Version"),
        QStringLiteral("7.4.051"),
        QStringLiteral("#Advanced Reports Data Version"),
        QStringLiteral("0.0.001"),
        QStringLiteral("#Selection Criteria"),
        QStringLiteral("Enterprise=Dairy Herd"),
        QStringLiteral("Sex=Female"),
        QStringLiteral("Status=Alive"),
        QStringLiteral("Age=>=12"),
        QStringLiteral("DOB=15/06/2018|15/06/2024"),
        QStringLiteral("Date On=01/01/2024|31/12/2024"),
        QStringLiteral("Pedigree Name=O'Neill's Rose"),
        QStringLiteral("#Report Fields"),
        lines.value(14),
        QStringLiteral("26|D-o-B|900|C|1|1|"),
        QStringLiteral("#Report Title"),
        QStringLiteral("Heifers"),
        QStringLiteral("#Report Inset"),
        QStringLiteral(" 0 "),
        QStringLiteral("#Report Criteria"),
        QStringLiteral(" 1 "),
        QStringLiteral("#Report Days View"),
        QStringLiteral("False")};
    EXPECT_EQ(lines, expected);
    // The ear tag's width follows the tag length in use; it is not sorted.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^36\\|EarTag\\|\\d+\\|L\\|0\\|0\\|$")).match(lines.value(14)).hasMatch())
        << lines.value(14).toStdString();
    EXPECT_EQ(form->DefinitionFile(), QStringLiteral("BMARHeifers"));
    EXPECT_TRUE(form->cmdDelete->Enabled());
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Advanced Report 'Heifers' has been saved."));

    // Read back: the same lists, criteria (On Farm ticked again) and sort.
    forms::Unload(*form);
    // The name in capitals finds the file saved as "BMARHeifers.ULV", so the case of a report's
    // name makes no difference when it is opened.
    Open(QStringLiteral("B"), QStringLiteral("HEIFERS"), true);
    EXPECT_EQ(form->m_intLastLoadErrorLevel, 0);
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_EQ(Keys(*form->lvTo), (QStringList{QStringLiteral("A38"), QStringLiteral("A28")}));
    EXPECT_EQ(Keys(*form->lvSort), QStringList{QStringLiteral("A28")});
    EXPECT_EQ(form->cboBasicSel4->Text(), QStringLiteral("Female"));
    EXPECT_EQ(form->cboBasicSel6->Text(), QStringLiteral(">=12"));
    EXPECT_EQ(form->chkBasic[2]->Value(), 1);
    EXPECT_EQ(form->txtBasicSel[1]->Text(), QStringLiteral("O'Neill's Rose"));
    // The Sequence shows A28, but the engine sorts on field 29, a companion column that the lists
    // do not show. Both must come back from the single D-o-B line in the file.
    bool sortedOnCompanion = false;
    for (const ReportColumnFormat& c : form->m_vntColFormat)
        if (c.FieldNo == 29) sortedOnCompanion = c.SortDirection == 1 && c.SortPriority == 1;
    EXPECT_TRUE(sortedOnCompanion) << "D-o-B sorts through its companion again";
    EXPECT_TRUE(form->cmdDelete->Enabled());
    // A quote in a text criterion is quoted: the query opens (no cow has
    // that pedigree name, so no rows).
    shown.clear();
    form->SelectTab(QStringLiteral("REPORT"));
    // The recordset exists even though it has no rows. If the apostrophe ended the text early, the
    // query could not be opened and there would be no recordset.
    EXPECT_NE(form->m_rsRptData, nullptr) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(DesignerScreen, SavingAsksForANameAndBeforeOverwriting)
{
    Open();
    AddField(QStringLiteral("A38"));
    form->SelectTab(QStringLiteral("REPORT"));
    const QString file = DefinitionPath(QStringLiteral("BMARHeifers.ULV"));
    {
        // The name prompt abandoned: nothing is written.
        forms::ScriptedDialogs dialogs;
        // Unloading the prompt while it is open stands for a user who closes it without an answer.
        // The title must stay "New Report", so that the next save asks for a name again.
        dialogs.WhileModal([](forms::Form& f) { forms::Unload(f); });
        form->cmdCommit_Click();
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(form->ReportTitle(), QStringLiteral("New Report"));
    }
    {
        // A name that cannot be a file name writes nothing.
        forms::ScriptedDialogs dialogs;
        // The "/" would point into another folder, so the name is refused and the scripted OK
        // answers the message that says so.
        xavtest::TypeInParamPrompt(dialogs, QStringLiteral("Heifers/2024"));
        dialogs.Answer(forms::vbOK);
        form->cmdCommit_Click();
        EXPECT_TRUE(QDir(QDir(home.path()).filePath(QStringLiteral("Advanced Reports"))).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("cannot be used as a file name")));
    }
    // Written after the two blocks above because the second of them expects the folder to be
    // empty.
    WriteDefinition(QStringLiteral("BMARHeifers.ULV"), {QStringLiteral("old")});
    {
        // An existing report: "No" to the overwrite question keeps the old file.
        form->txtRptTitle->Text(QStringLiteral("Heifers"));
        // ValidateControl runs the check that leaving the box would run. With a title other than
        // "New Report" the save asks for no name and goes straight to the question about
        // overwriting.
        form->ValidateControl(QStringLiteral("txtRptTitle"), true);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        form->cmdCommit_Click();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("An advanced report called 'Heifers' has previously been saved.")));
        EXPECT_EQ(vb::ReadTextLines(file), QStringList{QStringLiteral("old")});
    }
}

TEST_F(DesignerScreen, ADefinitionsErrorLevelsDecideWhetherItOpens)
{
    // The list ends with the "#Report Fields" heading, so the lines of a case can simply be added
    // after it. The criteria section above is left empty.
    const QStringList head = {QStringLiteral("#Saved From Xavora"), QStringLiteral("#Orvex Data Version"),
                              QStringLiteral("7.4.051"), QStringLiteral("#Advanced Reports Data Version"),
                              QStringLiteral("0.0.001"), QStringLiteral("#Selection Criteria"),
                              QStringLiteral("#Report Fields")};
    // The level is the highest one met while loading, and whether the report opens does not follow
    // from its size alone: 1 and 4 open with what could be read, while 3 and 5 do not open.
    struct Case {
        const char* what;
        QStringList fields;
        int level;
        bool opens;
    } cases[] = {
        {"unknown identifier skipped", {QStringLiteral("36|EarTag|1500|L|0|0|"), QStringLiteral("99999|X|900|C|0|0|")},
         1, true},
        // A field twice: the lists refuse the second (level 2), and the
        // example of the doubled column fails too; the highest level shows.
        {"a field twice", {QStringLiteral("36|EarTag|1500|L|0|0|"), QStringLiteral("36|EarTag|1500|L|0|0|")}, 5,
         false},
        {"a field the Choose list does not offer", {QStringLiteral("27|Sort|0|C|0|0|")}, 3, false},
        {"a malformed width", {QStringLiteral("36|EarTag|wide|L|0|0|")}, 4, true},
        {"a short line", {QStringLiteral("36|EarTag")}, 1, true},
        {"clean", {QStringLiteral("36|EarTag|1500|L|0|0|"), QStringLiteral("0|Age|900|C|0|0|M")}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDefinition(QStringLiteral("BMARCase.ULV"), head + c.fields);
        shown.clear();
        titles.clear();
        Open(QStringLiteral("B"), QStringLiteral("Case"), true);
        EXPECT_EQ(form->m_intLastLoadErrorLevel, c.level);
        // Delete is enabled when a saved report has been loaded, which makes it the sign here that
        // the definition opened.
        EXPECT_EQ(form->cmdDelete->Enabled(), c.opens);
        // A clean definition has level 0 and no error message to look for. For the others the
        // level is part of the title, as in "Xavora - Error Level 4".
        if (c.level > 0) {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(Last(shown).startsWith(QStringLiteral("There was an error loading the saved user designed report.\r\n")));
            EXPECT_EQ(Last(titles), QStringLiteral("Xavora - Error Level ") + QString::number(c.level));
        }
        forms::Unload(*form);
    }
}

TEST_F(DesignerScreen, ADefinitionIsOutsideInput)
{
    // A newer format is refused; a range that is not a range and a list text
    // naming no entry fall back to no limit; a file without a status line
    // opens at "ANY" and without a D-o-B line unticks it.
    WriteDefinition(QStringLiteral("BMARNewer.ULV"),
                    {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.002"),
                     QStringLiteral("#Report Fields"), QStringLiteral("36|EarTag|1500|L|0|0|")});
    // The screen reads format 0.0.001, so 0.0.002 is refused as a whole although its field line
    // could be read.
    Open(QStringLiteral("B"), QStringLiteral("Newer"), true);
    EXPECT_TRUE(Last(shown).startsWith(QStringLiteral("The data version of the saved report is")));
    EXPECT_FALSE(form->cmdDelete->Enabled());
    forms::Unload(*form);

    WriteDefinition(QStringLiteral("BMAROdd.ULV"),
                    {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.001"),
                     QStringLiteral("#Selection Criteria"), QStringLiteral("Age=1'); DROP TABLE Livestock; --"),
                     QStringLiteral("Weight=12:abc"), QStringLiteral("Breed=No Such Breed"),
                     QStringLiteral("Group=Milking'--"), QStringLiteral("#Report Fields"),
                     QStringLiteral("36|EarTag|1500|L|0|0|")});
    // Each criterion falls back by itself and the report still runs. The age is neither a number
    // nor a range, and "12:abc" is a range with one bad end; breed and group have to name an entry
    // of their lists.
    Open(QStringLiteral("B"), QStringLiteral("Odd"), false);
    EXPECT_EQ(form->cboBasicSel6->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->cboBasicSel7->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->cboBasicSel3->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->cboBasicSel2->Text(), QStringLiteral("ANY"));
    // A new report starts at "Alive" with D-o-B ticked. A loaded one must not keep those defaults
    // where the file has no line for them, or it would limit the animals more than its file says.
    EXPECT_EQ(form->cboBasicSel5->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(form->chkBasic[1]->Value(), 0);
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_EQ(ends, 0);
    forms::Unload(*form);

    // A name that is not a plain file name reads nothing and writes nothing.
    shown.clear();
    // A name with a path in it is refused before a file is looked for, so the definition written
    // above is not reached by a way around its folder.
    Open(QStringLiteral("B"), QStringLiteral("../BMAROdd"), true);
    EXPECT_EQ(shown.value(0), QStringLiteral("Unable to open saved report file."));
    EXPECT_FALSE(frmReportingModule::IsPlainFileName(QStringLiteral("a/b")));
    EXPECT_FALSE(frmReportingModule::IsPlainFileName(QStringLiteral("a:b")));
    EXPECT_TRUE(frmReportingModule::IsPlainFileName(QStringLiteral("Heifers 2024")));
}

// A definition's numbers out of their ranges take their defaults, the column
// stays in the report, and the next save writes it with what it shows.
TEST_F(DesignerScreen, ADefinitionsNumbersOutOfRangeTakeTheirDefaultsAndSurviveTheNextSave)
{
    const QStringList head = {QStringLiteral("#Saved From Xavora"), QStringLiteral("#Advanced Reports Data Version"),
                              QStringLiteral("0.0.001"), QStringLiteral("#Selection Criteria"),
                              QStringLiteral("#Report Fields")};
    const QStringList tail = {QStringLiteral("#Report Title"), QStringLiteral("Case")};
    // The default width of the ear tag follows the tags in use, so the pattern asks for a positive
    // number without a leading zero and leaves its value open.
    const QString earTag = QStringLiteral("^36\\|EarTag\\|[1-9][0-9]*\\|L\\|0\\|0\\|$");
    // A bad direction leaves the column unsorted, so "3|0" is saved as "0|0", and a direction
    // beyond a Long takes its priority with it: "99999999999|1" also becomes "0|0". A bad priority
    // beside a good direction keeps the sort: "1|-3" becomes "1|1", as the column is the one sort
    // key.
    struct Case {
        const char* what;
        QStringList lines;   // the field line, or the lines after the title
        QString saved;       // a pattern for the saved field line
        int level;
    } cases[] = {
        {"a width of 0", {QStringLiteral("36|EarTag|0|L|0|0|")}, earTag, 4},
        {"a negative width", {QStringLiteral("36|EarTag|-5|L|0|0|")}, earTag, 4},
        {"a width beyond a Long", {QStringLiteral("36|EarTag|99999999999|L|0|0|")}, earTag, 4},
        {"the largest Long as width", {QStringLiteral("36|EarTag|2147483647|L|0|0|")}, earTag, 4},
        {"a width of 1e300", {QStringLiteral("36|EarTag|1e300|L|0|0|")}, earTag, 4},
        {"a width in range", {QStringLiteral("36|EarTag|1500|L|0|0|")}, QStringLiteral("^36\\|EarTag\\|1500\\|L\\|0\\|0\\|$"), 0},
        {"a sort direction of 3", {QStringLiteral("26|D-o-B|900|C|3|0|")},
         QStringLiteral("^26\\|D-o-B\\|900\\|C\\|0\\|0\\|$"), 4},
        {"a sort direction beyond a Long", {QStringLiteral("26|D-o-B|900|C|99999999999|1|")},
         QStringLiteral("^26\\|D-o-B\\|900\\|C\\|0\\|0\\|$"), 4},
        {"a negative sort priority", {QStringLiteral("26|D-o-B|900|C|1|-3|")},
         QStringLiteral("^26\\|D-o-B\\|900\\|C\\|1\\|1\\|$"), 4},
        {"a sort priority of 1e300", {QStringLiteral("26|D-o-B|900|C|2|1e300|")},
         QStringLiteral("^26\\|D-o-B\\|900\\|C\\|2\\|1\\|$"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDefinition(QStringLiteral("BMARCase.ULV"), head + c.lines + tail);
        shown.clear();
        Open(QStringLiteral("B"), QStringLiteral("Case"), false);
        EXPECT_EQ(form->m_intLastLoadErrorLevel, c.level);
        // A number out of range gives level 4, which reports the trouble but still opens the
        // report.
        ASSERT_TRUE(form->cmdDelete->Enabled()) << "the report opens";
        form->SelectTab(QStringLiteral("REPORT"));
        // The title "Case" came from the file, so the save writes to BMARCase.ULV again, and the
        // same path can be read back.
        form->cmdCommit_Click();
        const QStringList lines = vb::ReadTextLines(DefinitionPath(QStringLiteral("BMARCase.ULV")));
        const qsizetype at = lines.indexOf(QStringLiteral("#Report Fields"));
        ASSERT_GE(at, 0);
        EXPECT_TRUE(QRegularExpression(c.saved).match(lines.value(at + 1)).hasMatch()) << lines.value(at + 1).toStdString();
        // The next heading follows directly after the one field line, which shows that the column
        // was neither dropped nor written twice.
        EXPECT_EQ(lines.value(at + 2), QStringLiteral("#Report Title"));
        forms::Unload(*form);
    }

    // An old definition's field number beyond a Long names no field.
    WriteDefinition(QStringLiteral("BMAROld.ULV"), {QStringLiteral("#Report Fields"),
                                                     QStringLiteral("99999999999|EarTag|900|L|0|0|"),
                                                     QStringLiteral("1e300|EarTag|900|L|0|0|")});
    // Both numbers are too large for a Long, whose top is 2147483647. They must count as unknown
    // fields, level 1, and not be cut down to a number that happens to name another field.
    Open(QStringLiteral("B"), QStringLiteral("Old"), false);
    EXPECT_EQ(form->m_intLastLoadErrorLevel, 1);
    forms::Unload(*form);

    // The margin and the print-criteria flag: out of range keeps the new
    // report's margin (0) and tick; both are written as they show.
    struct Setting {
        // Each row gives the two values in the file, what the screen shows for them and what the
        // next save writes. Common number parsers accept "inf" and "nan", so these need a check of
        // their own. The flag takes 0 or 1: the "2" falls back to a tick. Numbers are saved with a
        // space on either side, and " 0.5 " comes back the same.
        const char* margin;
        const char* criteria;
        const char* marginShown;
        int ticked;
        const char* marginSaved;
        const char* criteriaSaved;
    } settings[] = {
        {"1e300", "1e300", "0.000", 1, " 0 ", " 1 "},
        {"inf", "-99999999999", "0.000", 1, " 0 ", " 1 "},
        {"nan", "0", "0.000", 0, " 0 ", " 0 "},
        {"-1", "2", "0.000", 1, " 0 ", " 1 "},
        {" 0.5 ", " 1 ", "0.500", 1, " 0.5 ", " 1 "},
    };
    for (const Setting& m : settings) {
        SCOPED_TRACE(m.margin);
        WriteDefinition(QStringLiteral("BMARCase.ULV"),
                        head + QStringList{QStringLiteral("36|EarTag|1500|L|0|0|")} + tail +
                            QStringList{QStringLiteral("#Report Inset"), QString::fromLatin1(m.margin),
                                        QStringLiteral("#Report Criteria"), QString::fromLatin1(m.criteria)});
        Open(QStringLiteral("B"), QStringLiteral("Case"), false);
        // Unlike the numbers in a field line, a margin or flag out of range is replaced without
        // raising the error level.
        EXPECT_EQ(form->m_intLastLoadErrorLevel, 0);
        EXPECT_EQ(form->txtRptInset->Text(), QString::fromLatin1(m.marginShown));
        EXPECT_EQ(form->chkPrintCriteria->Value(), m.ticked);
        // The margin is part of the printed width, so a negative or meaningless one would show up
        // here.
        EXPECT_GE(form->PrintedWidth(), 0);
        form->SelectTab(QStringLiteral("REPORT"));
        form->cmdCommit_Click();
        const QStringList lines = vb::ReadTextLines(DefinitionPath(QStringLiteral("BMARCase.ULV")));
        EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("#Report Inset")) + 1), QString::fromLatin1(m.marginSaved));
        EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("#Report Criteria")) + 1), QString::fromLatin1(m.criteriaSaved));
        forms::Unload(*form);
    }
}

// Delete works on the report that was loaded. A title that names another report closes the button,
// and the loaded name typed back opens it again, so question and file always speak of the same
// report.
TEST_F(DesignerScreen, DeletingRemovesTheFileItsQuestionNames)
{
    WriteDefinition(QStringLiteral("BMARKeep.ULV"), {QStringLiteral("#Report Fields"),
                                                      QStringLiteral("36|EarTag|1500|L|0|0|")});
    WriteDefinition(QStringLiteral("BMAROther.ULV"), {QStringLiteral("#Report Fields"),
                                                       QStringLiteral("36|EarTag|1500|L|0|0|")});
    Open(QStringLiteral("B"), QStringLiteral("Keep"), true);
    // The title box changed to another report's name: the question still
    // names the loaded report, and that file is the one deleted.
    form->txtRptTitle->Text(QStringLiteral("Other"));
    form->ValidateControl(QStringLiteral("txtRptTitle"), true);
    EXPECT_FALSE(form->cmdDelete->Enabled());
    form->txtRptTitle->Text(QStringLiteral("Keep"));
    form->ValidateControl(QStringLiteral("txtRptTitle"), true);
    ASSERT_TRUE(form->cmdDelete->Enabled());
    // Messages from loading are cleared away so that the first entry is the question about
    // deleting, which the fixture answers with "Yes".
    shown.clear();
    form->cmdDelete_Click();
    EXPECT_EQ(shown.value(0), QStringLiteral("Are you sure you want to delete Advanced Report Keep?"));
    EXPECT_FALSE(QFile::exists(DefinitionPath(QStringLiteral("BMARKeep.ULV"))));
    EXPECT_TRUE(QFile::exists(DefinitionPath(QStringLiteral("BMAROther.ULV"))));
    EXPECT_FALSE(form->Loaded());
}

// ---- Print preview ------------------------------------------------------------------------------

TEST_F(DesignerScreen, PrintPreviewsPaperAndHeaderFollowTheWidthAndCriteria)
{
    Open();
    // Two columns are enough: the first is set to width 0 below, so the sum comes from the second
    // alone.
    form->flexReport->Cols(2);
    // The margin is in inches and the widths are in twips, 1440 to the inch. A margin of 0.25 adds
    // 360, and with a column of 1000 that makes 1360. Without a margin the column's width comes
    // back to the twip.
    struct Case {
        double margin;
        long cols;
        long width;
    } cases[] = {{0, 10450, 10450}, {0, 10451, 10451}, {0.25, 1000, 1360}};
    for (const Case& c : cases) {
        form->txtRptInset->Text(QString::number(c.margin));
        form->ValidateControl(QStringLiteral("txtRptInset"), true);
        form->flexReport->ColWidth(0, 0);
        form->flexReport->ColWidth(1, c.cols);
        EXPECT_EQ(form->PrintedWidth(), c.width);
    }
    form->chkPrintCriteria->Value(0);
    // Without the criteria the header is down to one line.
    EXPECT_EQ(form->PrintHeaderLines().size(), 1);
    form->chkPrintCriteria->Value(1);
    // A criterion of spaces counts as empty and gets no line. The dam's ear tag is printed as
    // typed, so its own leading space follows the separator's and two spaces stand after the
    // colon.
    form->txtBasicSel[1]->Text(QStringLiteral("   "));
    form->txtBasicSel[3]->Text(QStringLiteral(" UK1"));
    const QStringList lines = form->PrintHeaderLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Enterprise/Animal : Dairy Herd")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Status : Alive")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dam Eartag :  UK1")));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("Pedigree Name")));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("Group")));
}

TEST_F(DesignerScreen, PrintPreviewWarnsOfAReportTooWideForLandscape)
{
    Open();
    AddField(QStringLiteral("A38"));
    form->SelectTab(QStringLiteral("REPORT"));
    form->Show();
    // A margin of 11 inches takes 15840 twips before the first column, too much even for
    // landscape. Orientation 1 is upright and 2 is across.
    struct Case {
        const char* margin;
        bool warned;
        int orientation;
    } cases[] = {{"0", false, 1}, {"11", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        form->txtRptInset->Text(QString::fromLatin1(c.margin));
        form->ValidateControl(QStringLiteral("txtRptInset"), true);
        shown.clear();
        form->cmdPrint_Click();
        // The preview is held as a general form, so the cast checks that it really is the report
        // preview before its paper and header are read.
        auto* preview = dynamic_cast<ReportDesigner*>(form->m_preview.get());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(shown.contains(QStringLiteral("Report is too wide for a landscape print.\rSome columns may not be displayed.")),
                  c.warned);
        EXPECT_EQ(preview->OrientationCode(), c.orientation);
        EXPECT_EQ(preview->HeaderLines().value(0), form->ReportTitle());
        EXPECT_FALSE(form->Visible()) << "the preview shows in place of the screen";
        // Printing hides the designer, so the preview is closed and the designer shown again
        // before the next case starts from it.
        forms::Unload(*preview);
        form->Show();
    }
}

// The preview is told the program area of the report's subject, by which it
// offers its export and e-mail.
TEST_F(DesignerScreen, ThePreviewIsGivenTheProgramAreaOfItsSubject)
{
    // No field is added in these cases: the run by itself is enough to enable Print, even for a
    // report without columns.
    const char* cases[][2] = {{"B", "BM"}, {"S", "SM"}, {"CUST", "DM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        Open(QString::fromLatin1(c[0]));
        form->SelectTab(QStringLiteral("REPORT"));
        form->Show();
        ASSERT_TRUE(form->cmdPrint->Enabled());
        form->cmdPrint_Click();
        auto* preview = dynamic_cast<ReportDesigner*>(form->m_preview.get());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->ExportArea(), QString::fromLatin1(c[1]));
        forms::Unload(*preview);
        CloseScreen();
    }
}

// ---- Focus-order validation ---------------------------------------------------------------------

TEST_F(DesignerScreen, ABadCriterionHoldsTheFocusAndKeepsTheScreenOnItsCriteria)
{
    Open();
    form->Show();
    // Showing a window and moving the focus are finished by the event loop. Events are processed
    // here, and again after the check, so that ActiveControl() tells where the focus came to rest.
    QCoreApplication::processEvents();
    // Two failing boxes before the clicked control: the focus ends on the earlier.
    form->cboBasicSel2->Text(QStringLiteral("No Such Group"));
    form->cboBasicSel6->Text(QStringLiteral("twelve"));
    // The check covers the boxes that come before the given control. Both faults are found, yet
    // the focus goes to the group and not to the age, so the user mends them from the top down.
    EXPECT_FALSE(form->ValidatePrecedingControls(form->txtBasicSel[1]));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ActiveControl(), form->cboBasicSel2);
    EXPECT_EQ(form->cboBasicSel2->Text(), QStringLiteral("No Such Group")) << "nothing is reset";
    // A tab change whose check fails stays on the criteria.
    form->SelectTab(QStringLiteral("FIELDS"));
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
    // The tab strip has to go back as well as the panel; otherwise the strip would mark one tab
    // while the screen shows another.
    EXPECT_EQ(form->tabReport->SelectedItem()->Key(), QStringLiteral("BASIC"));
    form->cboBasicSel2->Text(QStringLiteral("ANY"));
    form->cboBasicSel6->Text(QStringLiteral(">=12"));
    form->SelectTab(QStringLiteral("FIELDS"));
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("FIELDS"));
}

// A text criterion is matched as a pattern: one the engine's Like cannot
// take is refused on the screen, typed or read from a definition.
TEST_F(DesignerScreen, APatternTheSearchCannotTakeIsRefusedOnTheScreen)
{
    // Every animal is given a name, so the patterns below have text to be compared with when the
    // report runs.
    xavora::g->DBDll->Execute(QStringLiteral("UPDATE Livestock SET LSName = 'Rose'"), jet::dbFailOnError);
    Open();
    AddField(QStringLiteral("A38"));
    form->resize(1280, 960);
    form->Show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(xavtest::Click(form->txtBasicSel[1]));
    // The keys go to the widget that holds the focus after the click, as they would from a
    // keyboard, and not to the text box's own code.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("["));
    shown.clear();
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("REPORT")));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
    // One message and no more: leaving the box and changing the tab both call for a check, but the
    // user must not be told twice.
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Pedigree Name '[' cannot be searched for: a [ must be closed by a ], as in "
                                       "[A-C].\r\nTo find a [ itself, type [[]."));
    EXPECT_EQ(form->ActiveControl(), form->txtBasicSel[1]);
    // Brackets that close are taken, and the report runs.
    for (const char* text : {"[[]", "[A-C]*", "O'N?ill"}) {
        SCOPED_TRACE(text);
        form->txtBasicSel[1]->Text(QString::fromLatin1(text));
        shown.clear();
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("REPORT")));
        QCoreApplication::processEvents();
        EXPECT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        // Back to the criteria, so that the next pattern is checked on a fresh change to the
        // report tab.
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("BASIC")));
    }
    forms::Unload(*form);

    // A definition's pattern that cannot be searched for is left out.
    WriteDefinition(QStringLiteral("BMARBad.ULV"),
                    {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.001"),
                     QStringLiteral("#Selection Criteria"), QStringLiteral("Pedigree Name=["),
                     QStringLiteral("Sire EarTag=UK[1-"), QStringLiteral("Dam EarTag=UK1*"),
                     QStringLiteral("#Report Fields"), QStringLiteral("36|EarTag|1500|L|0|0|")});
    shown.clear();
    // The two patterns with an open bracket are dropped one by one, and "UK1*" beside them stays.
    // The report opens and runs on what is left.
    Open(QStringLiteral("B"), QStringLiteral("Bad"), false);
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_EQ(form->txtBasicSel[1]->Text(), QString());
    EXPECT_EQ(form->txtBasicSel[5]->Text(), QString());
    EXPECT_EQ(form->txtBasicSel[3]->Text(), QStringLiteral("UK1*"));
    for (const QString& m : shown) EXPECT_FALSE(m.contains(QStringLiteral("Error"))) << m.toStdString();
    EXPECT_NE(form->m_rsRptData, nullptr);
    EXPECT_EQ(ends, 0);
}

// A saved date before the date pickers' range is refused with a message and
// the designer opens without that criterion.
TEST_F(DesignerScreen, ASavedDateBeforeThePickersRangeIsRefusedAndTheDesignerOpens)
{
    // D-o-B has its fault in the from-date and On Farm in the to-date. Either end is enough to
    // drop the whole criterion, since half a range would mean something else. Date Off is good and
    // shows that the others do not pull it down.
    WriteDefinition(QStringLiteral("BMAROld.ULV"),
                    {QStringLiteral("#Advanced Reports Data Version"), QStringLiteral("0.0.001"),
                     QStringLiteral("#Selection Criteria"), QStringLiteral("DOB=01/01/1600|01/01/2020"),
                     QStringLiteral("Date On=01/01/2020|31/12/1500"), QStringLiteral("Date Off=01/01/2021|31/12/2021"),
                     QStringLiteral("#Report Fields"), QStringLiteral("36|EarTag|1500|L|0|0|")});
    shown.clear();
    // The date picker cannot hold such a date, so it has to be refused before it is set; an
    // exception here would keep the user out of the report.
    ASSERT_NO_THROW(Open(QStringLiteral("B"), QStringLiteral("Old"), true));
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_TRUE(form->cmdDelete->Enabled()) << "the report opened";
    const QStringList expected = {
        QStringLiteral("The saved report's D-o-B date 01/01/1600 lies before the first date the screen can take "
                       "(01/01/1601).\r\nThe D-o-B criterion has been left out."),
        QStringLiteral("The saved report's On Farm date 31/12/1500 lies before the first date the screen can take "
                       "(01/01/1601).\r\nThe On Farm criterion has been left out.")};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(form->chkBasic[1]->Value(), 0);
    EXPECT_EQ(form->chkBasic[2]->Value(), 0);
    EXPECT_EQ(form->chkBasic[3]->Value(), 1);
    EXPECT_EQ(vb::Format(form->dtpBasicFrom[3]->Value(), QStringLiteral("dd/mm/yyyy")), QStringLiteral("01/01/2021"));
    form->Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST_F(DesignerScreen, AnOfficialBreedCodeIsShownAsItsBreed)
{
    Open();
    // The breed is taken from the reference data and not named here. Its code must differ from its
    // description, or the change from one to the other could not be seen.
    auto rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT BrdDesc, BrdEngEqu FROM Breed WHERE BrdLiveType = 'B' AND BrdEngEqu <> '' AND BrdEngEqu <> BrdDesc"));
    ASSERT_FALSE(rs->EOF_());
    const QString desc = vb::NzStr(rs->Fields(0).Value()).trimmed(), code = vb::NzStr(rs->Fields(1).Value()).trimmed();
    form->cboBasicSel3->Text(code);
    EXPECT_TRUE(form->ValidateControl(QStringLiteral("cboBasicSel3"), true));
    EXPECT_EQ(form->cboBasicSel3->Text(), desc);
}

// ---- Days view ---------------------------------------------------------------------------------------

TEST_F(DesignerScreen, F6ShowsTheOtherAgeColumnWithoutReadingTheData)
{
    Open();
    AddField(QStringLiteral("A0"));
    form->SelectTab(QStringLiteral("REPORT"));
    const int runs = form->m_intDataRuns;
    // Gives -1 for a heading that is not in the grid, so a width of 0 means that the column is
    // there but hidden.
    auto widthOf = [this](const char* header) {
        for (long c = 0; c < form->flexReport->Cols(); ++c)
            if (form->flexReport->TextMatrix(0, c) == QLatin1String(header)) return form->flexReport->ColWidth(c);
        return -1L;
    };
    // One field, A0, brings two columns, months and days, into the grid with one of them at width
    // 0. Because both are already filled, F6 can swap them without a new read, and the run count
    // below stays the same.
    EXPECT_GT(widthOf("Age (M)"), 0);
    EXPECT_EQ(widthOf("Age (D)"), 0);
    int key = forms::vbKeyF6;
    form->Form_KeyDown(key, 0);
    // The handler sets the key code to 0 to say that the key has been dealt with.
    EXPECT_EQ(key, 0) << "swallowed";
    // The days view is kept in the program's shared state and not in the form.
    EXPECT_TRUE(xavora::g->g_blnDaysView);
    EXPECT_EQ(form->lblAgeUnit->Caption(), QStringLiteral("(Days)"));
    EXPECT_GT(widthOf("Age (D)"), 0);
    EXPECT_EQ(widthOf("Age (M)"), 0);
    EXPECT_EQ(form->m_intDataRuns, runs);
}

// ---- Column widths ------------------------------------------------------------------------------------

TEST_F(DesignerScreen, AWidthDraggedInTheExampleHeadingIsKept)
{
    Open();
    AddField(QStringLiteral("A38"));
    form->resize(1280, 960);
    form->Show();
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
    forms::FlexGrid& grid = *form->MSG1;
    long col = -1;
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == QLatin1String("EarTag")) col = c;
    ASSERT_GE(col, 0);
    const long before = grid.ColWidth(col);
    // A column is widened by dragging the right edge of its heading cell, so the press has to land
    // on the cell's last pixel.
    const QRect cell = grid.cellRect(0, col);
    const QPoint edge(cell.right(), cell.center().y());
    QWidget* view = grid.viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, edge);
    // The move is built by hand so that it says the left button is held while no button has just
    // changed. That is what makes it part of a drag and not a plain movement of the mouse.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(20, 0)), view->mapToGlobal(QPointF(edge + QPoint(20, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, edge + QPoint(20, 0));
    QCoreApplication::processEvents();
    EXPECT_GT(grid.ColWidth(col), before);
    // The engine has its own record of each column, with the ear tag under number 38. The grid and
    // that record must agree after a drag, since the engine's figure is the one the report is laid
    // out from.
    long stored = 0;
    for (const ReportColumnFormat& c : form->m_cRepModule->GetColumnFormatArray())
        if (c.FieldNo == 38) stored = static_cast<long>(c.Width.toLong());
    EXPECT_EQ(stored, grid.ColWidth(col)) << "the engine keeps the new width";
}

// ---- Client lists -------------------------------------------------------------------------------------

TEST_F(DesignerScreen, AClientListHandsItsCriteriaToTheEngine)
{
    Open(QStringLiteral("CUST"));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("(Customer)")));
    EXPECT_TRUE(form->cboNAStatus->Visible());
    EXPECT_EQ(form->cboNAStatus->Text(), QStringLiteral("ANY"));
    // Spaces around the name are taken off and the apostrophe stays. The engine gets plain text
    // here: "Hill's Farm".
    form->txtBusName->Text(QStringLiteral("  Hill's Farm "));
    form->txtAddress1or2->Text(QStringLiteral("Lane"));
    form->cboNAStatus->Text(QStringLiteral("Retired"));
    form->HandOverClientCriteria();
    EXPECT_EQ(form->m_cRepModule->BusName, QStringLiteral("Hill's Farm"));
    EXPECT_EQ(form->m_cRepModule->Address1Or2, QStringLiteral("Lane"));
    // The engine works with the status letter and not with the word in the list. A list left at
    // "ANY" is handed over as an empty text, which sets no limit.
    EXPECT_EQ(form->m_cRepModule->Status, QStringLiteral("R"));
    EXPECT_TRUE(form->m_cRepModule->County.isEmpty()) << "county at ANY";
    // Record-type letters: valid ones once each, in capitals.
    int key = 'k';
    // The handler answers through the key code: a changed code replaces the letter typed, and 0
    // drops it. With "K" already in the box a second k is dropped.
    form->cboNARecType_KeyPress(key);
    EXPECT_EQ(key, 'K');
    form->cboNARecType->Text(QStringLiteral("K"));
    key = 'k';
    form->cboNARecType_KeyPress(key);
    EXPECT_EQ(key, 0) << "already there";
    key = 'W';
    form->cboNARecType_KeyPress(key);
    EXPECT_EQ(key, 0) << "not a record type";
}

// The record-type box keeps the letters the program's own records carry:
// no key deletes or types over "@", "~" or "V"; Enter moves on.
TEST_F(DesignerScreen, TheRecordTypeBoxKeepsTheProgramsOwnLetters)
{
    Open(QStringLiteral("CUST"));
    // Each case gives the text, the selection and the key, and says whether the key is dropped. In
    // "B@K" with the caret at 1, Delete would take "@" and is dropped; at 0 it would take "B" and
    // passes. A selection that covers a kept letter drops the arrow key too, as the case with
    // vbKeyLeft shows.
    struct Case { const char* text; int start, length, key; bool dropped; };
    const Case cases[] = {
        {"B@K", 1, 0, forms::vbKeyDelete, true},  {"B@K", 0, 0, forms::vbKeyDelete, false},
        {"B@K", 0, 2, forms::vbKeyBack, true},    {"B@K", 0, 2, 'A', true},
        {"BK~", 2, 1, forms::vbKeyDelete, true},  {"BVK", 1, 1, 'A', true},
        {"BVK", 2, 1, forms::vbKeyBack, false},   {"BVK", 0, 3, forms::vbKeyLeft, true},
        // Backspace takes the letter before the caret.
        {"B@K", 2, 0, forms::vbKeyBack, true},    {"B@K", 1, 0, forms::vbKeyBack, false},
        {"~", 1, 0, forms::vbKeyBack, true},      {"BK", 0, 0, forms::vbKeyBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << ' ' << c.start << ' ' << c.length << ' ' << c.key);
        form->cboNARecType->Text(QString::fromLatin1(c.text));
        form->cboNARecType->SelStart(c.start);
        form->cboNARecType->SelLength(c.length);
        int key = c.key;
        form->cboNARecType->KeyDown(key, 0);
        EXPECT_EQ(key == 0, c.dropped);
    }
    // Enter also comes back as 0, but for another reason: it has been used up by moving on to the
    // next control.
    int enter = forms::vbKeyReturn;
    form->cboNARecType->KeyDown(enter, 0);
    EXPECT_EQ(enter, 0);
}

// A client list by mouse and keys: a few client fields, a town and a record
// type as its filter over the farm's customers, run, saved and opened again.
TEST_F(DesignerScreen, AClientListOfAFewFieldsFilteredSavedAndOpenedAgain)
{
    jet::Database& data = *xavora::g->DBDll;
    // Town "Ludlow" and type "B" together leave 920 and 924. Customer 921 has the town but the
    // wrong type, and 922 the type but the wrong town, so each limit has one row that it alone
    // keeps out.
    const char* const customers[] = {
        "(920, 'B', 'Ashgrove Farm', 'Ann Ash', 'Ludlow')", "(921, 'K', 'Brook''s End', 'Bob Brook', 'Ludlow')",
        "(922, 'B', 'Far Barn', 'Cy Far', 'Hereford')", "(924, 'B', 'Mill House', 'Di Mill', 'Ludlow')"};
    for (const char* c : customers)
        data.Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NATown) VALUES ") +
                         QString::fromLatin1(c),
                     jet::dbFailOnError);
    Open(QStringLiteral("CUST"));
    form->resize(1280, 1000);
    form->Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    // The filter: the town and the record type "B".
    ASSERT_TRUE(Click(form->txtTown));
    xavtest::Type(form->txtTown, QStringLiteral("Ludlow"));
    // The record type: the tick grid opens on the box, "B" ticked in it.
    ASSERT_TRUE(Click(form->cboNARecType));
    ASSERT_TRUE(form->flexCustType->Visible());
    // In the tick grid column 0 holds the tick, column 2 the name and column 3 the letter. Row 0
    // is the heading, so the search starts at 1.
    long businesses = -1;
    for (long r = 1; r < form->flexCustType->Rows(); ++r)
        if (form->flexCustType->TextMatrix(r, 3) == QLatin1String("B")) businesses = r;
    ASSERT_GT(businesses, 0);
    EXPECT_EQ(form->flexCustType->TextMatrix(businesses, 2), QStringLiteral("Businesses"));
    // Every type a customer row of the data set carries, delivery addresses
    // last; the client types are no part of it.
    QString codes;
    for (long r = 1; r < form->flexCustType->Rows(); ++r) codes += form->flexCustType->TextMatrix(r, 3);
    EXPECT_EQ(codes, QStringLiteral("^@KABOP~VTCMHN><RD"));
    // Scrolls the row to the top first, because a click can only land on a cell that is in view.
    form->flexCustType->TopRow(businesses);
    ASSERT_TRUE(xavtest::ClickCell(*form->flexCustType, businesses, 1));
    EXPECT_EQ(form->flexCustType->TextMatrix(businesses, 0), QStringLiteral("Y"));
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-client-types.png"));
    // A click on another control closes the tick grid, and the letters ticked in it stand in the
    // box.
    ASSERT_TRUE(Click(form->txtPostCode));
    EXPECT_FALSE(form->flexCustType->Visible());
    EXPECT_EQ(form->cboNARecType->Text(), QStringLiteral("B"));
    // The fields: name and town, sorted by name.
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
    ASSERT_EQ(form->CurrentTab(), QStringLiteral("FIELDS"));
    // Both rows are chosen before one press of Add, which moves them together. A179 is the name
    // and A183 the town.
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvFrom, QStringLiteral("A179"), true));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvFrom, QStringLiteral("A183")));
    ASSERT_TRUE(Click(form->cmdAdd));
    EXPECT_EQ(Keys(*form->lvTo), (QStringList{QStringLiteral("A179"), QStringLiteral("A183")}));
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-client-fields.png"));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvTo, QStringLiteral("A179")));
    // Insert on a row of To Print adds that field to the Sequence. The key goes to the tree inside
    // the list, which is the part that holds the focus.
    xavtest::Press(form->lvTo->tree(), Qt::Key_Insert);
    // Run it.
    ASSERT_TRUE(Click(form->cmdCommit));
    ASSERT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("Name/Business")),
              (QStringList{QStringLiteral("Ashgrove Farm"), QStringLiteral("Mill House")}));
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("Town")), (QStringList{QStringLiteral("Ludlow"), QStringLiteral("Ludlow")}));
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-client-list.png"));
    // Saved as "Ludlow Farms".
    forms::ScriptedDialogs dialogs;
    xavtest::TypeInParamPrompt(dialogs, QStringLiteral("Ludlow Farms"));
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(Click(form->cmdCommit));
    // A client list is saved under the prefix "UDDR" where a cattle report has "BMAR". The field
    // number in the file also differs from the key: A179 is written as 1179.
    ASSERT_TRUE(QFile::exists(DefinitionPath(QStringLiteral("UDDRLudlow Farms.ULV"))));
    const QStringList lines = vb::ReadTextLines(DefinitionPath(QStringLiteral("UDDRLudlow Farms.ULV")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1179|Name/Business|3000|L|1|1|"))) << lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Click(form->cmdAbandon));
    EXPECT_FALSE(form->Loaded());

    // Opened again: its fields and sort come back and, with the filter typed
    // again, it lists the same clients.
    shown.clear();
    Open(QStringLiteral("CUST"), QStringLiteral("LUDLOW FARMS"), true);
    form->Show();
    EXPECT_EQ(form->m_intLastLoadErrorLevel, 0) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Keys(*form->lvTo), (QStringList{QStringLiteral("A179"), QStringLiteral("A183")}));
    EXPECT_EQ(Keys(*form->lvSort), QStringList{QStringLiteral("A179")});
    ASSERT_TRUE(Click(form->txtTown));
    xavtest::Type(form->txtTown, QStringLiteral("Ludlow"));
    form->SelectTab(QStringLiteral("REPORT"));
    // The town has been typed again but not the record type, so Brook's End, a "K", comes in as a
    // third name. The order by name comes from the sort key read from the file.
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("Name/Business")),
              (QStringList{QStringLiteral("Ashgrove Farm"), QStringLiteral("Brook's End"), QStringLiteral("Mill House")}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
}

// The additional-information criteria typed into their grid: one row per
// field the data set defines, a typed field's characters and check, Escape,
// and the run listing only the clients whose fields match.
TEST_F(DesignerScreen, AClientListLimitedByItsAdditionalInformationGrid)
{
    jet::Database& data = *xavora::g->DBDll;
    // Field 7 is defined but has no column in the table, so the grid must leave it out. Each
    // client but 933 fails in one place: 930 has another vet, 931 a herd of 60, 932 no extra
    // information at all and 934 another date.
    const char* const sql[] = {
        // Fields of the test's own in place of the new data set's.
        "DROP TABLE Customers_AddInfo_Def", "DROP TABLE Customers_AddInfo",
        "CREATE TABLE Customers_AddInfo_Def (CAIDFNo LONG, CAIDFName TEXT(50), CAIDFType TEXT(1))",
        "CREATE TABLE Customers_AddInfo (CAINAID LONG, CAIF1 TEXT(20), CAIF2 LONG, CAIF3 DATETIME)",
        "INSERT INTO Customers_AddInfo_Def VALUES (1, 'Vet Practice', 'F')",
        "INSERT INTO Customers_AddInfo_Def VALUES (2, 'Herd Size', 'F')",
        "INSERT INTO Customers_AddInfo_Def VALUES (3, 'Joined', 'F')",
        "INSERT INTO Customers_AddInfo_Def VALUES (7, 'Not In The Table', 'F')",
        "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (930, 'B', 'Ashgrove Farm')",
        "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (931, 'B', 'Brook End')",
        "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (932, 'B', 'Far Barn')",
        "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (933, 'B', 'Mill House')",
        "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (934, 'B', 'Oak Lea')",
        "INSERT INTO Customers_AddInfo VALUES (930, 'Hill Vets', 150, #2024-02-01#)",
        "INSERT INTO Customers_AddInfo VALUES (931, 'Vale Vets', 60, #2024-02-01#)",
        "INSERT INTO Customers_AddInfo VALUES (933, 'Vale Vets', 220, #2024-02-01#)",
        "INSERT INTO Customers_AddInfo VALUES (934, 'Vale Vets', 300, #2023-05-09#)"};
    // The tables are replaced before the screen opens, because the grid gets its rows from them
    // while it is being set up.
    for (const char* q : sql) data.Execute(QString::fromLatin1(q), jet::dbFailOnError);
    int beeps = 0;
    forms::SetBeepHandler([&beeps] { ++beeps; });
    Open(QStringLiteral("CUST"));
    form->resize(1280, 1000);
    form->Show();
    QCoreApplication::processEvents();
    // One text box serves as the editor for the whole grid. It appears when a cell is being filled
    // and hides again when the entry is stored or given up.
    forms::FlexGrid& grid = *form->flexAddInfo;
    forms::TextBox& editor = *form->txtGridAmend;
    // One row per field the table holds: number, name, type letter, size.
    ASSERT_EQ(grid.Rows(), 4);
    // Column 2 is where the criterion goes and starts empty. The type letter comes from the
    // table's column, and a size is given for the text field alone, so the shorter rows are
    // compared up to the type.
    const QStringList rows[] = {{"1", "Vet Practice", "", "T", "20"}, {"2", "Herd Size", "", "L"}, {"3", "Joined", "", "E"}};
    for (long r = 1; r <= 3; ++r)
        for (long c = 0; c < rows[r - 1].size(); ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), rows[r - 1][c]) << r << "," << c;
    EXPECT_TRUE(grid.Enabled());
    EXPECT_FALSE(editor.Visible());
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvFrom, QStringLiteral("A179")));
    ASSERT_TRUE(Click(form->cmdAdd));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("BASIC")));

    // Herd size: every character is typed; a criterion that is no number or
    // range, or one whose number the field cannot hold, beeps, names the
    // field and its rule and stays in the editor as typed; Enter stores a
    // good one and moves to the next row.
    ASSERT_TRUE(xavtest::ClickCell(grid, 2, 2));
    // The criterion is refused for its form in the first case and for its number in the others.
    // Herd Size is a Long, so it takes no fraction, and 3000000000 lies above 2147483647 even
    // though it is only the upper end of a range.
    const std::pair<const char*, const char*> refused[] = {
        {">1a00", "Herd Size must be a number or a range of numbers, such as 5, >5, 5+ or 1:10."},
        {"1.5", "Herd Size must be a whole number from -2147483648 to 2147483647."},
        {"1:3000000000", "Herd Size must be a whole number from -2147483648 to 2147483647."},
    };
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed);
        shown.clear();
        // The first character is typed on the grid and opens the editor with that character in it;
        // the rest goes to the editor. ">1a00" is thus sent as ">" and then "1a00".
        xavtest::Type(form->flexAddInfo, QString::fromLatin1(typed).left(1));
        ASSERT_TRUE(editor.Visible());
        xavtest::Type(&editor, QString::fromLatin1(typed).mid(1));
        xavtest::Press(editor.widget(), Qt::Key_Return);
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(message)});
        EXPECT_TRUE(editor.Visible());
        EXPECT_EQ(editor.Text(), QString::fromLatin1(typed));
        // Escape gives the entry up, so the cell is still empty and the next case starts from the
        // same place.
        xavtest::Press(editor.widget(), Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    }
    EXPECT_EQ(beeps, 3);
    // The count starts again at 1, and the single refusal in the steps below brings it to 2.
    beeps = 1;
    xavtest::Type(form->flexAddInfo, QStringLiteral(">"));
    ASSERT_TRUE(editor.Visible());
    xavtest::Type(&editor, QStringLiteral("100"));
    xavtest::Press(editor.widget(), Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral(">100"));
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(grid.Row(), 3);

    // Joined: a date that does not exist beeps, is named and keeps the editor; Escape
    // leaves the cell as it was; a good date is stored in full, and Enter on
    // the last row moves on to the next control.
    xavtest::Type(form->flexAddInfo, QStringLiteral("3"));
    xavtest::Type(&editor, QStringLiteral("1/02/2024"));
    shown.clear();
    xavtest::Press(editor.widget(), Qt::Key_Return);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Joined must be a date, such as 03/04/2023.")});
    shown.clear();
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(editor.Visible());
    EXPECT_NE(xavtest::FocusIn(editor.widget()), nullptr);
    // The ten characters of "31/02/2024" are all selected, so the user can type the right date
    // straight over the wrong one.
    EXPECT_EQ(editor.SelLength(), 10) << "all of it selected";
    xavtest::Press(editor.widget(), Qt::Key_Escape);
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(grid.TextMatrix(3, 2), QString());
    // With its last argument true the click opens the editor at once, without a first character
    // being typed.
    ASSERT_TRUE(xavtest::ClickCell(grid, 3, 2, true));
    ASSERT_TRUE(editor.Visible());
    xavtest::Type(&editor, QStringLiteral("1/2/2024"));
    xavtest::Press(editor.widget(), Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("01/02/2024"));
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(beeps, 2);
    // A month over 12 is no date, never read month first; the cell keeps its date.
    for (const char* typed : {"12/13/2023", "12132023"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(xavtest::ClickCell(grid, 3, 2, true));
        ASSERT_TRUE(editor.Visible());
        // The editor opens with the date the cell holds. Selecting all of it makes the typing
        // replace that date and not add to it.
        editor.SelStart(0);
        editor.SelLength(static_cast<int>(editor.Text().size()));
        xavtest::Type(&editor, QString::fromLatin1(typed));
        shown.clear();
        xavtest::Press(editor.widget(), Qt::Key_Return);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Joined must be a date, such as 03/04/2023.")});
        EXPECT_TRUE(editor.Visible());
        EXPECT_EQ(editor.Text(), QString::fromLatin1(typed));
        xavtest::Press(editor.widget(), Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("01/02/2024"));
    }
    shown.clear();
    // The two refusals in the loop above have raised the count; it is set back so that the next
    // check shows that no further beep came.
    beeps = 2;
    // The same date typed as people type it, over the date the cell holds.
    for (const char* typed : {"01022024", "010224", "1/2/24"}) {
        ASSERT_TRUE(xavtest::ClickCell(grid, 3, 2, true));
        ASSERT_TRUE(editor.Visible());
        editor.SelStart(0);
        editor.SelLength(static_cast<int>(editor.Text().size()));
        xavtest::Type(&editor, QString::fromLatin1(typed));
        xavtest::Press(editor.widget(), Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("01/02/2024")) << typed;
        EXPECT_FALSE(editor.Visible()) << typed;
    }
    EXPECT_EQ(beeps, 2);

    // Vet practice, any text; leaving the editor by a click stores it.
    ASSERT_TRUE(xavtest::ClickCell(grid, 1, 2, true));
    xavtest::Type(&editor, QStringLiteral("vale"));
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-client-addinfo.png"));
    // Leaving the editor by a click elsewhere stores the entry just as Enter does; Escape is the
    // way to drop it.
    ASSERT_TRUE(Click(form->txtTown));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("vale"));
    EXPECT_FALSE(editor.Visible());

    ASSERT_TRUE(Click(form->cmdCommit));
    ASSERT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    // The vet "vale" finds "Vale Vets", so capitals do not matter and part of the text is enough.
    // With a herd over 100 and the date 1 February 2024, Mill House is the one client that meets
    // all three.
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("Name/Business")), QStringList{QStringLiteral("Mill House")});
    forms::SetBeepHandler({});
}

// A new data set offers the extra fields its reference data gives, by their
// names, in the grid and in the Choose list, and a criterion on one lists
// the clients whose field matches.
TEST_F(DesignerScreen, ANewDataSetOffersItsAdditionalInformationFields)
{
    jet::Database& data = *xavora::g->DBDll;
    // Renaming the first field before the screen opens shows that the names come from the data set
    // and not from the program.
    for (const char* q : {"UPDATE Customers_AddInfo_Def SET CAIDFName = 'Vet Practice' WHERE CAIDFNo = 1",
                          "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (930, 'B', 'Ashgrove Farm')",
                          "INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (931, 'B', 'Brook End')",
                          "INSERT INTO Customers_AddInfo (CAINAID, CAIF1) VALUES (930, 'Hill Vets')",
                          "INSERT INTO Customers_AddInfo (CAINAID, CAIF1) VALUES (931, 'Vale Vets')"})
        data.Execute(QString::fromLatin1(q), jet::dbFailOnError);
    Open(QStringLiteral("CUST"));
    form->Show();
    QCoreApplication::processEvents();
    forms::FlexGrid& grid = *form->flexAddInfo;
    EXPECT_TRUE(grid.Enabled());
    // One row for the headings and one for each field. The expected numbers come from the
    // program's own constants, so a change in the number of fields does not have to be made here
    // as well.
    ASSERT_EQ(grid.Rows(), 1 + ulvshared::kAddInfoFieldCount);
    const QStringList first{"1", "Vet Practice", "", "T", QString::number(ulvshared::kAddInfoValueSize)};
    for (long c = 0; c < first.size(); ++c) EXPECT_EQ(grid.TextMatrix(1, c), first[c]) << c;
    EXPECT_EQ(grid.TextMatrix(ulvshared::kAddInfoFieldCount, 1), QStringLiteral("Add.Info %1").arg(ulvshared::kAddInfoFieldCount));
    // The Choose list, as the user sees it: each field by its name.
    QStringList offered;
    for (int i = 1; i <= form->lvFrom->ListItems().Count(); ++i) {
        const auto item = form->lvFrom->ListItems().Item(i);
        // A list key is an "A" followed by the field's code, so the number after the first
        // character can be compared with the range kept for additional information.
        const long code = item->Key().mid(1).toLong();
        if (code >= CReportingModule::kAddInfoFirstField && code <= CReportingModule::kAddInfoLastField)
            offered << item->Key() + QLatin1Char(' ') + item->Text().trimmed();
    }
    ASSERT_EQ(offered.size(), ulvshared::kAddInfoFieldCount) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(offered.first(), QStringLiteral("A%1 Vet Practice").arg(CReportingModule::kAddInfoFirstField));
    // The last field offered has the code one below kAddInfoLastField, while the first has
    // kAddInfoFirstField itself.
    EXPECT_EQ(offered.last(), QStringLiteral("A%1 Add.Info %2")
                                  .arg(CReportingModule::kAddInfoLastField - 1)
                                  .arg(ulvshared::kAddInfoFieldCount));
    // The criterion is put straight into its cell; typing it through the editor is covered by the
    // test before this one.
    grid.TextMatrix(1, 2, QStringLiteral("vale"));
    AddField(QStringLiteral("A179"));
    form->SelectTab(QStringLiteral("REPORT"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("Name/Business")), QStringList{QStringLiteral("Brook End")});
}

// A data set without additional-information fields (one made before they
// came) leaves the grid empty and disabled, and a run lists every client.
TEST_F(DesignerScreen, AClientListWithoutAdditionalInformationFields)
{
    for (const char* table : {"Customers_AddInfo_Def", "Customers_AddInfo"})
        xavora::g->DBDll->Execute(QStringLiteral("DROP TABLE ") + QLatin1String(table), jet::dbFailOnError);
    xavora::g->DBDll->Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (930, 'B', 'Ashgrove Farm')"),
                              jet::dbFailOnError);
    Open(QStringLiteral("CUST"));
    form->Show();
    EXPECT_FALSE(form->flexAddInfo->Enabled());
    // The grid keeps an empty row below its heading and does not shrink to the heading alone.
    EXPECT_EQ(form->flexAddInfo->TextMatrix(1, 0), QString());
    AddField(QStringLiteral("A179"));
    form->SelectTab(QStringLiteral("REPORT"));
    // With no fields there is nothing to hand to the engine, and an empty value there sets no
    // limit. The check below looks for one client among the rest, as the data set may hold
    // customers of its own.
    EXPECT_TRUE(form->m_cRepModule->AddInfo.IsEmpty());
    EXPECT_TRUE(Column(*form->flexReport, QStringLiteral("Name/Business")).contains(QStringLiteral("Ashgrove Farm")));
}

// ---- Closing -------------------------------------------------------------------------------------

TEST_F(DesignerScreen, ClosingLeavesNoReportQuery)
{
    Open();
    AddField(QStringLiteral("A38"));
    form->SelectTab(QStringLiteral("REPORT"));
    // The run leaves its query in the data set while the screen is open. That it is there now
    // gives the check after closing its meaning; a second, inner query must be gone as well.
    ASSERT_TRUE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_QTESTPC")));
    form->cmdAbandon_Click();
    EXPECT_FALSE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_QTESTPC")));
    EXPECT_FALSE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_SUBQTESTPC")));
}

// ---- The main road, by mouse and keys --------------------------------------------------------------

TEST_F(DesignerScreen, MainRoadByMouseAndKeys)
{
    Open();
    form->resize(1280, 1000);
    form->Show();
    QCoreApplication::processEvents();
    // Sex "Female".
    ASSERT_TRUE(Click(form->cboBasicSel4));
    // The box already holds a text, so Ctrl+A selects it and what is typed replaces it. The key
    // goes to the part of the box that has the focus.
    if (QWidget* f = xavtest::FocusIn(form->cboBasicSel4->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(form->cboBasicSel4, QStringLiteral("Female"));
    xavtest::Press(form->cboBasicSel4->widget(), Qt::Key_Tab);
    EXPECT_EQ(form->cboBasicSel4->Text(), QStringLiteral("Female"));
    // The fields: EarTag and Date of Birth, D-o-B as the sort key.
    ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
    ASSERT_EQ(form->CurrentTab(), QStringLiteral("FIELDS"));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvFrom, QStringLiteral("A38"), true));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvFrom, QStringLiteral("A28")));
    ASSERT_TRUE(Click(form->cmdAdd));
    EXPECT_EQ(Keys(*form->lvTo), (QStringList{QStringLiteral("A38"), QStringLiteral("A28")}));
    ASSERT_TRUE(xavtest::ClickListItem(*form->lvTo, QStringLiteral("A28")));
    xavtest::Press(form->lvTo->tree(), Qt::Key_Insert);
    EXPECT_EQ(Keys(*form->lvSort), QStringList{QStringLiteral("A28")});
    // Run it.
    ASSERT_TRUE(Click(form->cmdCommit));
    ASSERT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    // This order is not the order of purchase, which was 3, 1, 2. The births in 2019, 2020 and
    // 2021 put the tags at 1, 2, 3, so the list shows that the D-o-B key is at work.
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("EarTag")),
              (QStringList{QStringLiteral("UK100001"), QStringLiteral("UK100002"), QStringLiteral("UK100003")}));
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-road-report.png"));
    // Save as "Heifers".
    forms::ScriptedDialogs dialogs;
    xavtest::TypeInParamPrompt(dialogs, QStringLiteral("Heifers"));
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(Click(form->cmdCommit));
    EXPECT_TRUE(QFile::exists(DefinitionPath(QStringLiteral("BMARHeifers.ULV"))));
    // Kept in a variable because the screen it comes from is about to be closed.
    const QStringList grid = Column(*form->flexReport, QStringLiteral("EarTag"));
    // Reopened, it runs at once with the same grid and sort.
    ASSERT_TRUE(Click(form->cmdAbandon));
    EXPECT_FALSE(form->Loaded());
    Open(QStringLiteral("B"), QStringLiteral("HEIFERS"), false);
    form->Show();
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_EQ(Column(*form->flexReport, QStringLiteral("EarTag")), grid);
    EXPECT_EQ(Keys(*form->lvSort), QStringList{QStringLiteral("A28")});
}

// Each letter a tab's caption underlines chooses it from the Report Fields
// tab, "&Basic Cri&teria"'s second as well as its first, and the chosen tab
// shows its panel.
TEST_F(DesignerScreen, EveryUnderlinedLetterOfATabChoosesItFromTheFieldsTab)
{
    Open();
    AddField(QStringLiteral("A38"));
    form->resize(1280, 960);
    form->Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    // The key is sent to the widget with the focus, as a real key press would be, and to the form
    // itself when nothing has it.
    const auto alt = [this](Qt::Key key) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(form.get());
        QTest::keyClick(to, key, Qt::AltModifier);
        QCoreApplication::processEvents();
    };
    struct Case {
        Qt::Key key;
        const char* tab;
        forms::Frame* panel;
    } cases[] = {{Qt::Key_T, "BASIC", form->fraBasicSelection},
                 {Qt::Key_B, "BASIC", form->fraBasicSelection},
                 {Qt::Key_R, "REPORT", form->fraRptView},
                 {Qt::Key_F, "FIELDS", form->fraRptFields}};
    for (const Case& c : cases) {
        SCOPED_TRACE(char(c.key));
        // Each case starts from the fields tab with the focus in the Choose list, where a plain
        // letter could also be taken as a search in the list.
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QStringLiteral("FIELDS")));
        ASSERT_TRUE(xavtest::Click(form->lvFrom->tree()->viewport())) << "the focus in the Choose list";
        alt(c.key);
        EXPECT_EQ(form->CurrentTab(), QString::fromLatin1(c.tab));
        // The panel on view is the one that is enabled and stands at Left 180, so both are checked
        // along with the name of the tab.
        EXPECT_TRUE(c.panel->Enabled() && c.panel->Left() == 180) << "its panel shown";
    }
}

// Alt+F and Alt+R past a refused criterion: the tab strip's own check
// (its GotFocus, checking the boxes before it) sends the focus back, the
// tab's Click runs not at all, and the focus stays in the refusing box, so
// that what is typed next goes there.  With the criterion put right, the key
// chooses its tab with one Click.
TEST_F(DesignerScreen, ATabsKeyPastARefusedCriterionLeavesTheFocusInTheBox)
{
    Open();
    form->resize(1280, 960);
    form->Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    int clicks = 0;
    // The form's own handler is kept and called after the count. Without that call the click would
    // be counted but the tab would not change.
    form->tabReport->Click = [this, &clicks, own = form->tabReport->Click] {
        ++clicks;
        if (own) own();
    };
    ASSERT_TRUE(xavtest::Click(form->cboBasicSel2));
    xavtest::Type(form->cboBasicSel2, QStringLiteral("No Such Group"));
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_R}) {
        SCOPED_TRACE(key == Qt::Key_F ? "Alt+F" : "Alt+R");
        clicks = 0;
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // Gives the event loop time to deliver focus changes and clicks that were put off, so that
        // a late click would still be counted.
        QTest::qWait(50);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(form->CurrentTab(), QStringLiteral("BASIC"));
        EXPECT_EQ(form->tabReport->SelectedItem()->Key(), QStringLiteral("BASIC"));
        ASSERT_TRUE(xavtest::FocusIn(form->cboBasicSel2->widget())) << "the focus stays in the refused box";
    }
    QWidget* box = xavtest::FocusIn(form->cboBasicSel2->widget());
    ASSERT_TRUE(box);
    // End and then Shift+Home select the whole refused text, so "ANY" replaces it and is not added
    // to its end.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("ANY"));
    EXPECT_EQ(form->cboBasicSel2->Text(), QStringLiteral("ANY")) << "what is typed goes into the box";
    clicks = 0;
    QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
    QTest::qWait(50);
    // Exactly one: with the criterion mended, neither the check nor the key may raise the click a
    // second time.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->CurrentTab(), QStringLiteral("FIELDS"));
}

} // namespace

namespace {

// The designer's three tabs as the user sees them, kept as pictures (whole
// screen under the pictures run's X server).
class DesignerPictures : public DesignerScreen {};

TEST_F(DesignerPictures, TheThreeTabsOfANewCattleReport)
{
    Open();
    form->cboBasicSel4->Text(QStringLiteral("Female"));
    form->cboBasicSel4_Change();
    for (const char* key : {"A38", "A28", "A0", "A8", "A10"}) AddField(QString::fromLatin1(key));
    // The second field, A28, is made the sort key, so the pictures show a filled Sequence as well
    // as a filled To Print list.
    form->lvTo->SelectedItem(form->lvTo->ListItems().Item(2));
    form->AddToSequence();
    form->resize(1280, 960);
    form->Show();
    QCoreApplication::processEvents();
    const char* tabs[][2] = {{"BASIC", "frmReportingModule_1_criteria.png"},
                             {"FIELDS", "frmReportingModule_2_fields.png"},
                             {"REPORT", "frmReportingModule_3_report.png"}};
    // The tabs are taken from left to right. The change to the last one runs the report, so its
    // picture shows the finished grid.
    for (const auto& t : tabs) {
        ASSERT_TRUE(xavtest::ClickTab(*form->tabReport, QString::fromLatin1(t[0])));
        EXPECT_EQ(form->CurrentTab(), QString::fromLatin1(t[0]));
        xavtest::KeepScreenPicture(*form, QString::fromLatin1(t[1]));
    }
}

} // namespace

