// The report chooser: its catalogue of areas, groups and reports, opening
// where the user left it, the user-designed reports and the splitter.
#include "app/reports/chooser/tests/ChooserFixture.h"

#include "app/tests/Screenshots.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

#include <QTreeWidget>

using xavtest::ChooserFixture;

namespace {

// Drives the chooser form through the fixture's open, chooseTab, chooseGroup, chooseReport and
// close, then checks the lists, buttons and shared state. The three fixture classes add nothing to
// ChooserFixture and only sort the tests into catalogue, form and design groups. Messages collect
// in shown and answer holds the reply to a question, so a test that expects silence checks that
// shown is empty. Saved designs are files in designsFolder() and favourites are a text file,
// normally laid down before the opening that should see them. What outlives a form sits in globals
// and static members, which is why some tests open it twice.
class frmReportTestCatalogue : public ChooserFixture {};

// Each list is compared whole and in order, so a missing, extra or misplaced title fails. JOH uses
// short titles: "Current Status" here is "Current Johne's Status" under ALL.
TEST_F(frmReportTestCatalogue, EachGroupListsItsReportsByTitleSorted)
{
    open();
    const struct {
        const char* group;
        QStringList texts;
    } cases[] = {
        {"FER",
         {"Calving Pattern", "Fertility Action Chart", "Fertility Performance", "Heat Detection",
          "Herd Fertility Summary", "Pregnancy Rate", "Vets Action List"}},
        // "MHPS" is never listed; "OZRI " leaves the titles.
        {"NAP", {"Condition Score Analysis", "Herd Production Summary", "Milk Production",
                 "Monthly Cow Performance Summary"}},
        {"LMN", {"Lameness Action List", "Lameness Incidence", "Mobility Analysis", "Score Analysis"}},
        {"MAS",
         {"Herd Mastitis Summary", "Individual Somatic Cell Counts", "Mastitis Analysis", "Mastitis Contribution",
          "Mastitis Incidence", "Somatic Cell Count Analysis", "Udder Health Action List"}},
        {"OTH", {"Event Incidence Reporter"}},
        {"JOH", {"Current Status", "Full Test Details", "Herd Summary", "Individual Cow Summary"}},
        {"SUM", {"Herd Fertility Summary", "Herd Mastitis Summary", "Herd Production Summary", "Herd Summary",
                 "Print/Email All"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        chooseGroup(QString::fromLatin1(c.group));
        EXPECT_EQ(texts(), c.texts);
        // Changing the group must also move the choice to the first row. On an empty list value(0)
        // would give an empty string, but the comparison above has already ruled that out.
        EXPECT_EQ(report(), keys().value(0)) << "the first report is chosen";
    }
    // Checked once for all the groups; joining the texts puts any stray message into the failure
    // output.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
}

// A report that belongs to several groups, such as "Herd Fertility Summary" in FER and SUM, must
// still appear once here. Adding or withdrawing a report changes the count of 57.
TEST_F(frmReportTestCatalogue, AllReportsListsEveryCodeOnceWithTheFullJohnesTitles)
{
    open();
    chooseGroup(QStringLiteral("ALL"));
    QStringList k = keys();
    // The herd reports and the three groups of animal reports.
    EXPECT_EQ(k.size(), 57);
    // removeDuplicates changes k and returns how many entries it took out, so the size has to be
    // checked before it.
    EXPECT_EQ(k.removeDuplicates(), 0);
    EXPECT_FALSE(k.contains(QStringLiteral("BLOCK")));
    EXPECT_FALSE(k.contains(QStringLiteral("MHPS")));
    for (const char* title : {"Johne's Full Test Details", "Current Johne's Status", "Johne's Individual Cow Summary",
                              "Johne's Herd Summary"})
        EXPECT_TRUE(texts().contains(QString::fromLatin1(title))) << title;
    // The expected order is made by sorting a copy without regard to case. QString's own less-than
    // goes by character code and would put every capital A to Z ahead of the small letters.
    QStringList sorted = texts();
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(texts(), sorted);
    // A report listed under its short title still runs under the full one.
    chooseGroup(QStringLiteral("JOH"));
    // The title dictionary is keyed by report code and keeps the full title, although the JOH list
    // shows this report as "Full Test Details".
    EXPECT_EQ(form->m_dicReportTitles.value(QStringLiteral("JFTD")), QStringLiteral("Johne's Full Test Details"));
}

// The settings are changed after the form is open, so this also shows that AddReportItem reads
// them at each call and not once at opening.
TEST_F(frmReportTestCatalogue, TitlesThatDependOnTheInstallation)
{
    open();
    // Clearing the list first makes the added report item 1, the first index of ListItems. A code
    // that is refused leaves the list empty and gives the marker text, so a refusal is never
    // mistaken for an empty title.
    auto titleOf = [this](const QString& code) {
        form->lvListView->ListItems().Clear();
        form->AddReportItem(code);
        return form->lvListView->ListItems().Count() ? form->lvListView->ListItems().Item(1)->Text()
                                                     : QStringLiteral("<not listed>");
    };
    // PPN and PPNNI exclude one another: with "I" PPNNI is listed and PPN is not, and with "E" it
    // is the other way round. HRDB is listed under both and only changes its title.
    xavora::g->g_strHomeCountry = QStringLiteral("I");
    EXPECT_EQ(titleOf(QStringLiteral("HRDB")), QStringLiteral("Herd Register (BT3)"));
    EXPECT_EQ(titleOf(QStringLiteral("PPNNI")), QStringLiteral("Birth Notifications"));
    EXPECT_EQ(titleOf(QStringLiteral("PPN")), QStringLiteral("<not listed>"));
    xavora::g->g_strHomeCountry = QStringLiteral("E");
    EXPECT_EQ(titleOf(QStringLiteral("HRDB")), QStringLiteral("Herd Book"));
    EXPECT_EQ(titleOf(QStringLiteral("PPNNI")), QStringLiteral("<not listed>"));
    EXPECT_EQ(titleOf(QStringLiteral("PPN")), QStringLiteral("Passport Applications"));
    EXPECT_EQ(titleOf(QStringLiteral("VPE")), QStringLiteral("Previous VAT Periods"));
    form->m_blnQLExports = true;
    EXPECT_EQ(titleOf(QStringLiteral("VPE")), QStringLiteral("Previous QL Exports"));
    EXPECT_EQ(titleOf(QStringLiteral("MHPS")), QStringLiteral("<not listed>"));
    // A refused code is left out silently, without a message.
    EXPECT_TRUE(shown.isEmpty());
}

class frmReportTestForm : public ChooserFixture {};

TEST_F(frmReportTestForm, FirstOpeningWithoutFavouritesShowsAllReportsAndMakesTheFavouritesFile)
{
    open();
    // The favourites tab is there even when nothing has been chosen as a favourite; only the area
    // that opens first depends on that.
    EXPECT_EQ(tabs(), (QStringList{"FAV", "VET"}));
    EXPECT_EQ(area(), QStringLiteral("VET"));
    EXPECT_EQ(group(), QStringLiteral("ALL"));
    EXPECT_EQ(groups(), (QStringList{"All Reports", "Fertility", "Nutrition & Production", "Lameness", "Mastitis",
                                     "Other Reports", "Johne's Reports", "Summaries", "Growth & Sales",
                                     "Dairy Performance", "Sheep", "My Favourites"}));
    EXPECT_EQ(report(), keys().value(0));
    EXPECT_EQ(form->Caption().contains(QStringLiteral("Select Report")), true);
    const QStringList lines = vb::SplitLines(favourites());
    // ASSERT stops the test here if the file has another shape, since lines[0] below would
    // otherwise index an empty list. The first line is compared by its start alone because its
    // ending is not fixed.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("#Saved From ")));
    EXPECT_EQ(lines.mid(1), (QStringList{"#Orvex Data Version :7.4.051", "#Favourite Reports Data Version :0.0.001",
                                         "#Favourite Reports Follow"}));
    // The new file has header lines but no [section], so it counts as holding no favourites and
    // VET opens. One section with a report in it is enough to make FAV open first.
    EXPECT_EQ(form->FavIniSectionsUsed(), 0);
    xavtest::KeepScreenshot(*form, QStringLiteral("frmReportTest_AllReports.png"));
}

// Closing writes the place and the criteria to globals and the next opening reads them back, so
// the two halves of this test check both sides of that exchange.
TEST_F(frmReportTestForm, ReopeningReturnsToTheAreaGroupAndReportLeft)
{
    open();
    chooseGroup(QStringLiteral("FER"));
    chooseReport(QStringLiteral("FTVA"));
    form->dtpEvent1->Value(vb::Variant(vb::DateSerial(2026, 11, 2)));
    close();
    // The criteria are stored as text with the day first: 2 November 2026 becomes 02/11/2026. With
    // a day of 12 or less, a swap of day and month would still be a valid date, and the comparison
    // after reopening would show it.
    EXPECT_TRUE(xavora::g_strReportCriteriaValues.contains(QStringLiteral("DE|02/11/2026")))
        << xavora::g_strReportCriteriaValues.toStdString();
    EXPECT_EQ(xavora::g->g_strLastArea, QStringLiteral("VET"));
    EXPECT_EQ(xavora::g->g_LastReportGroup, QStringLiteral("FER"));
    EXPECT_EQ(xavora::g->g_LastReport, QStringLiteral("FTVA"));
    open();
    EXPECT_EQ(area(), QStringLiteral("VET"));
    EXPECT_EQ(group(), QStringLiteral("FER"));
    EXPECT_EQ(report(), QStringLiteral("FTVA"));
    EXPECT_EQ(form->m_strReportCode, QStringLiteral("FTVA"));
    EXPECT_EQ(vb::CDate(form->dtpEvent1->Value()), vb::DateSerial(2026, 11, 2)) << "its criteria come back";
    // Opening uses the saved criteria up, so they cannot be applied a second time to a later
    // opening.
    EXPECT_TRUE(xavora::g_strReportCriteriaValues.isEmpty());
    xavtest::KeepScreenshot(*form, QStringLiteral("frmReportTest_VetsActionList.png"));
}

TEST_F(frmReportTestForm, EscapeClosesTheChooserAndClosingEmptiesTheSharedValidationList)
{
    open();
    // Puts an entry in the list so that closing has something to clear. The check at the end is
    // that the object itself is released, not merely emptied.
    xavora::g->ValidationObjList->Add(vb::Variant(1L));
    int key = 65;   // any other key leaves it open
    form->KeyDown(key, 0);
    EXPECT_TRUE(form->Loaded());
    key = 27;
    form->KeyDown(key, 0);
    EXPECT_FALSE(form->Loaded());
    EXPECT_FALSE(xavora::g->ValidationObjList.isSet());
}

TEST_F(frmReportTestForm, LeavingAnAreaAndComingBackReturnsToItsGroupAndReport)
{
    writeFavourites(QStringLiteral("#x\r\n[VET]\r\nFTCO\r\n"));
    open();
    EXPECT_EQ(area(), QStringLiteral("FAV")) << "favourites open first";
    EXPECT_EQ(texts(), (QStringList{"Fertility Performance"}));
    // The favourites area has no groups to choose from, so the tree is hidden there and comes back
    // with the next area.
    EXPECT_FALSE(form->tvTreeView->Visible());
    chooseTab(QStringLiteral("VET"));
    EXPECT_TRUE(form->tvTreeView->Visible());
    chooseGroup(QStringLiteral("FER"));
    chooseReport(QStringLiteral("FTVA"));
    form->dtpEvent1->Value(vb::Variant(vb::DateSerial(2026, 10, 5)));
    chooseTab(QStringLiteral("FAV"));
    EXPECT_EQ(report(), QStringLiteral("FTCO"));
    // The state is kept per area in a static map, as group, report and the rest parted by
    // backslashes. The rest is checked only through the date that comes back below.
    EXPECT_TRUE(frmReportTest::g_strAreaState.value(QStringLiteral("VET")).startsWith(QStringLiteral("FER\\FTVA\\")));
    chooseTab(QStringLiteral("VET"));
    EXPECT_EQ(group(), QStringLiteral("FER"));
    EXPECT_EQ(report(), QStringLiteral("FTVA"));
    EXPECT_EQ(vb::CDate(form->dtpEvent1->Value()), vb::DateSerial(2026, 10, 5));
}

// The ordinary opening first leaves a remembered report, and the ASSERT makes sure of it. Without
// that, finding the globals empty at the end would prove nothing.
TEST_F(frmReportTestForm, UserDesignedModeShowsOneTabAndForgetsWhereItWasLeft)
{
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    open();
    close();
    ASSERT_FALSE(xavora::g->g_LastReport.isEmpty());
    open(QStringLiteral("RPT|UD"));
    EXPECT_EQ(tabs(), (QStringList{"BM"}));
    EXPECT_EQ(groups(), (QStringList{"User Designed"}));
    EXPECT_EQ(texts(), (QStringList{"Design A New Report", "Weekly"}));
    EXPECT_FALSE(form->lblAddToFav->Visible());
    // "Design A New Report" has nothing to show: "Show &Report" is disabled
    // and the other button opens the designer.
    chooseReport(QStringLiteral("BARN"));
    // The buttons are told apart by caption and not by member, because either may carry "Show
    // &Report" for this entry.
    for (forms::CommandButton* b : {form->cmdGoReport, form->cmdReportCriteria}) {
        SCOPED_TRACE(b->Name().toStdString());
        if (b->Caption() == QLatin1String("Show &Report")) EXPECT_FALSE(b->Enabled());
        else EXPECT_EQ(b->Caption(), QStringLiteral("Show A&ll Criteria"));
    }
    close();
    // Closing in this mode clears the remembered place instead of replacing it, so the place left
    // by the earlier ordinary opening is lost too.
    EXPECT_TRUE(xavora::g->g_strLastArea.isEmpty());
    EXPECT_TRUE(xavora::g->g_LastReportGroup.isEmpty());
    EXPECT_TRUE(xavora::g->g_LastReport.isEmpty());
    EXPECT_TRUE(xavora::g_strReportCriteriaValues.isEmpty());
}

TEST_F(frmReportTestForm, TheSplitterKeepsTheListAtLeast2800TwipsWide)
{
    open();
    // The offsets overshoot in both directions, so the limits do the work: the splitter stays
    // between 1700 and the frame's width less 3000.
    for (double x : {-20000.0, 0.0, 2500.0, 20000.0}) {
        SCOPED_TRACE(x);
        form->imgSplitter_MouseDown(1, 0, 0, 0);
        form->imgSplitter_MouseMove(1, 0, x, 0);
        // The release passes x as 0, yet the splitter must stay where the last move put it; the
        // position comes from the move.
        form->imgSplitter_MouseUp(1, 0, 0, 0);
        EXPECT_GE(form->imgSplitter->Left(), 1700);
        EXPECT_LE(form->imgSplitter->Left(), form->fraChoose->Width() - 3000);
        EXPECT_GE(form->lvListView->Width(), 2800);
    }
    form->imgSplitter_MouseMove(1, 0, -5000, 0);   // not held: nothing moves
    // The last drag in the loop, 20000, left the splitter at its right limit. This exact value
    // shows both that the limit was reached and that the move without a button held was ignored.
    EXPECT_EQ(form->imgSplitter->Left(), form->fraChoose->Width() - 3000);
}

TEST_F(frmReportTestForm, ADoubleClickRunsTheChosenReportOnlyWhileShowReportIsEnabled)
{
    open();
    chooseGroup(QStringLiteral("FER"));
    int runs = 0;
    // Replacing the button's handler counts the runs without producing a report, and shows that
    // the double click goes through the button's own Click.
    form->cmdGoReport->Click = [&] { ++runs; };
    // The button is set by hand in both directions, so the result does not hang on whether the
    // chosen report happens to be ready.
    form->cmdGoReport->Enabled(false);
    form->lvListView_DblClick();
    EXPECT_EQ(runs, 0);
    form->cmdGoReport->Enabled(true);
    form->lvListView_DblClick();
    EXPECT_EQ(runs, 1);
}

// A design named Weekly is the file BMARWeekly.ULV and is listed under the key BMAR|Weekly. BARN
// is the fixed entry for making a new one.
class frmReportTestDesigns : public ChooserFixture {};

TEST_F(frmReportTestDesigns, SavedDesignsAreListedByName)
{
    const QString longName = QStringLiteral("A Design Name Much Longer Than Thirty-Two Characters");
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    makeDesign(QStringLiteral("BMAR") + longName + QStringLiteral(".ULV"));
    makeDesign(QStringLiteral("SMARSheep.ULV"));   // not a cattle design
    open(QStringLiteral("RPT|UD"));
    EXPECT_EQ(keys(), (QStringList{"BMAR|" + longName, "BARN", "BMAR|Weekly"}));
    // Titles are cut to 32 characters, here "A Design Name Much Longer Than T", while the key
    // keeps the whole name. Looking up the file by title would therefore miss long names.
    EXPECT_EQ(texts(), (QStringList{longName.left(32), "Design A New Report", "Weekly"}));
    // The long one is found again by its whole name, so it stays.
    chooseReport(QStringLiteral("BMAR|") + longName);
    EXPECT_EQ(keys().size(), 3);
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_TRUE(form->cmdReportCriteria->Enabled());
}

TEST_F(frmReportTestDesigns, ADesignWhoseFileHasGoneLeavesTheListAndTheFavourites)
{
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    makeDesign(QStringLiteral("BMARMonthly.ULV"));
    open();
    close();
    // Weekly stands in two sections, and both entries must go. When the file is rewritten the [BM]
    // heading stays though nothing is left under it, the blank line inside [VET] is dropped, and
    // one more blank line appears at the top.
    writeFavourites(QStringLiteral("\r\n#x\r\n[BM]\r\nBMAR|Weekly\r\n[VET]\r\n\r\nFTVA\r\nBMAR|Weekly\r\nBMAR|Monthly\r\n"));
    QFile::remove(QDir(designsFolder()).filePath(QStringLiteral("BMARWeekly.ULV")));
    open();
    chooseTab(QStringLiteral("VET"));
    chooseGroup(QStringLiteral("FAV"));
    // Listing the favourites does not look for the files, so the missing design still shows. It is
    // found out when it is chosen.
    EXPECT_EQ(keys(), (QStringList{"BMAR|Monthly", "BMAR|Weekly", "FTVA"}));
    chooseReport(QStringLiteral("BMAR|Weekly"));
    EXPECT_EQ(form->m_strCriteriaMessage, QStringLiteral("The User Designed Report User Designed - Weekly No Longer Exists"));
    EXPECT_EQ(keys(), (QStringList{"BMAR|Monthly", "FTVA"})) << "only the gone design leaves the list";
    EXPECT_FALSE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());
    // Gone from every section of the file.
    EXPECT_EQ(favourites(), QStringLiteral("\r\n\r\n#x\r\n[BM]\r\n[VET]\r\nFTVA\r\nBMAR|Monthly\r\n"));
}

TEST_F(frmReportTestDesigns, AMixedCaseFileIsFoundForItsUpperCaseKeyAndUnsafeNamesNeverAre)
{
    makeDesign(QStringLiteral("BMARWeeklyHerd.ULV"));
    open(QStringLiteral("RPT|UD"));
    // The row is selected under its mixed-case key, while the call below passes the key in
    // capitals. The file must be matched without regard to case even where the file system tells
    // cases apart.
    form->lvListView->SelectedItem(form->lvListView->ListItems().Item(QStringLiteral("BMAR|WeeklyHerd")));
    EXPECT_TRUE(form->PerformUserDesignedReportAction(2, 0, QStringLiteral("BMAR|WEEKLYHERD")));
    EXPECT_TRUE(form->cmdGoReport->Enabled()) << "found";
    // A code without the BMAR prefix is not a user-designed report, and false tells the caller so.
    EXPECT_FALSE(form->PerformUserDesignedReportAction(2, 0, QStringLiteral("FTVA")));

    // Two dots in a row are refused anywhere, as in "a..b", and so is either kind of slash. A
    // single dot as in "Weekly.v2" is allowed.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {{"Weekly", true}, {"Weekly.v2", true}, {"..", false}, {"..\\Blank", false},
                 {"a/b", false},   {"x\\y", false},     {"a..b", false}};
    for (const auto& c : cases) EXPECT_EQ(frmReportTest::IsSafeDesignName(QString::fromLatin1(c.name)), c.safe) << c.name;
    // A name holding a path separator is never looked for, even when a
    // file of that very name is there.
    makeDesign(QStringLiteral("BMARsub\\Blank.ULV"));
    // The row is added by hand, so the choice reaches the name check whatever the listing makes of
    // such a file. Its title "Odd" differs from its key, which shows that the message quotes the
    // title.
    form->lvListView->ListItems().Add(0, QStringLiteral("BMAR|sub\\Blank"), QStringLiteral("Odd"));
    chooseReport(QStringLiteral("BMAR|sub\\Blank"));
    EXPECT_EQ(form->m_strCriteriaMessage, QStringLiteral("The User Designed Report Odd No Longer Exists"));
    EXPECT_FALSE(keys().contains(QStringLiteral("BMAR|sub\\Blank")));
}

// Opening the designer itself: frmReportTest_Designs_tests.cpp.
TEST_F(frmReportTestDesigns, ANewDesignNeedsItsCriteria)
{
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    open(QStringLiteral("RPT|UD"));
    chooseReport(QStringLiteral("BARN"));
    EXPECT_FALSE(form->cmdGoReport->Enabled() && form->cmdReportCriteria->Enabled());
    // True means that the key was recognised as a user-designed entry, not that anything was
    // opened.
    EXPECT_TRUE(form->PerformUserDesignedReportAction(0, 0, QStringLiteral("BARN")));
    EXPECT_TRUE(modal.isEmpty()) << "a new design does nothing in mode 0";
    EXPECT_TRUE(form->Loaded()) << "the chooser stays";
}

TEST_F(frmReportTestDesigns, TheDeleteKeyDeletesASavedDesignOnlyWhenConfirmed)
{
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    open(QStringLiteral("RPT|UD"));
    const QString file = QDir(designsFolder()).filePath(QStringLiteral("BMARWeekly.ULV"));
    chooseReport(QStringLiteral("BMAR|Weekly"));
    // 46 is the Delete key. The same variable serves the later presses, which mean Delete only
    // while it still holds 46.
    int key = 46;
    // The refusal has to come first, because agreeing removes the file that the refusal must leave
    // alone.
    answer = forms::vbNo;
    form->lvListView->KeyDown(key, 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(shown.value(0), QStringLiteral("Are You Sure You Want To Delete\r\nWeekly"));
    answer = forms::vbYes;
    form->lvListView->KeyDown(key, 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(keys(), (QStringList{"BARN"}));
    // A built-in report is never offered for deletion.
    shown.clear();
    chooseReport(QStringLiteral("BARN"));
    form->lvListView->KeyDown(key, 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(frmReportTestDesigns, DeletingAFavouriteDesignTakesOutThatEntryAlone)
{
    makeDesign(QStringLiteral("BMARWeekly.ULV"));
    makeDesign(QStringLiteral("BMARMonthly.ULV"));
    // Weekly and Monthly share the BMAR prefix and the section, so matching on less than the whole
    // key would take out both.
    writeFavourites(QStringLiteral("[VET]\r\nFTVA\r\nBMAR|Weekly\r\nBMAR|Monthly\r\n"));
    open();
    chooseTab(QStringLiteral("VET"));
    chooseGroup(QStringLiteral("FAV"));
    chooseReport(QStringLiteral("BMAR|Weekly"));
    answer = forms::vbYes;
    int key = 46;
    form->lvListView->KeyDown(key, 0);
    EXPECT_FALSE(QFile::exists(QDir(designsFolder()).filePath(QStringLiteral("BMARWeekly.ULV"))));
    EXPECT_TRUE(QFile::exists(QDir(designsFolder()).filePath(QStringLiteral("BMARMonthly.ULV"))));
    EXPECT_EQ(keys(), (QStringList{"BMAR|Monthly", "FTVA"}));
    EXPECT_FALSE(form->IsFavourite(QStringLiteral("BMAR|Weekly")));
    EXPECT_TRUE(form->IsFavourite(QStringLiteral("BMAR|Monthly")));
}

} // namespace
