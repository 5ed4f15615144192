// The bulk data entry screen's controls, load, set-up by mode and closing.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/ui/Screen_Handling.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"

#include <algorithm>
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// The program log's control code for a line written only once the program's
// end has been logged.
constexpr std::int32_t kLogOnlyAfterEnd = 4;

// Runs one form that does several data entry jobs, picked by a mode string. The constructor makes
// the controls and hooks up their events, Form_Load wraps the controls and fills the field lists,
// and frmDataEntrySetUpParams then stores its arguments, resets the layout and hands over to the
// mode's own SetUp method. That order matters, since set-up uses the resizer made at load.
// Form_Unload asks about unsaved entries and then lets go of wrappers, recordsets and
// dictionaries. The flags blnSettingUp, blnDataChanged and blnQuietUnload link these stages.
void closeDAO(jet::RecordsetPtr& rs)
{
    if (rs) {
        try { rs->Close(); } catch (const vb::Error&) {}
    }
    rs.reset();
}

// Closing an ADO recordset that is already closed raises an error, so State is tested first; 0
// means closed. An error from the close is swallowed so that the rest of the unload goes on, and
// the pointer is dropped in either case. A null pointer is accepted.
void closeADO(std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (rs) {
        try {
            if (rs->State() != 0) rs->Close();
        } catch (const vb::Error&) {}
    }
    rs.reset();
}

} // namespace

// The controls must exist before wireHandlers runs, because it assigns handlers through the member
// pointers that buildControls fills. Neither step depends on a mode, which is not known until
// frmDataEntrySetUpParams is called.
frmDataEntry::frmDataEntry() : forms::Form(QStringLiteral("frmDataEntry"))
{
    Caption(QStringLiteral("Data Entry"));
    // Lets the form see a key before the control that has the focus, so Form_KeyDown can act on it
    // from anywhere on the screen.
    KeyPreview(true);
    buildControls();
    Load = [this] { RunGuarded(QStringLiteral("Form_Load"), [this] { Form_Load(); }); };
    Activate = [this] { RunGuarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); }); };
    Resize = [this] { Form_Resize(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    // Captures nothing from the form, since it runs when the form is going away. The global pf is
    // tested because it may be gone by then as well.
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(kLogOnlyAfterEnd, QStringLiteral("frmDataEntry Terminate"));
    };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    wireHandlers();
}

// Defined here and not in the header because destroying the unique_ptr members needs the complete
// wrapper types, which this file includes.
frmDataEntry::~frmDataEntry() = default;

// ---- Controls ---------------------------------------------------------------------------

void frmDataEntry::buildControls()
{
    // Positions below are in these form units and count from the control's container. The right
    // edge of the layout is 11355, which leaves a margin of 90: cmdCommit, for instance, starts at
    // 9660 and is 1695 wide.
    ScaleWidth(11445);
    ScaleHeight(7455);

    // These helpers take the member pointer by reference, so a call both creates the control and
    // fills the member. The name string is the control's name on the form. A null container puts
    // the control on the form itself, as the bottom buttons do.
    auto label = [this](forms::Label*& c, const char* name, forms::Control* in, double l, double t, double w,
                        const char* caption) {
        c = Add<forms::Label>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 255);
        c->Caption(QString::fromLatin1(caption));
    };
    auto combo = [this](forms::ComboBox*& c, const char* name, forms::Control* in, double l, double t, double w) {
        c = Add<forms::ComboBox>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 315);
    };
    auto check = [this](forms::CheckBox*& c, const char* name, forms::Control* in, double l, double t, double w,
                        const char* caption) {
        c = Add<forms::CheckBox>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 255);
        c->Caption(QString::fromLatin1(caption));
    };
    auto option = [this](forms::OptionButton*& c, const char* name, forms::Control* in, double l, double t, double w,
                         const char* caption) {
        c = Add<forms::OptionButton>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 255);
        c->Caption(QString::fromLatin1(caption));
    };
    auto button = [this](forms::CommandButton*& c, const char* name, forms::Control* in, double l, double t,
                         double w, const char* caption) {
        c = Add<forms::CommandButton>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 375);
        c->Caption(QString::fromLatin1(caption));
    };

    // The milk recording tabs lie under the criteria and the grid.
    tabDataEntry = Add<forms::TabStrip>(QStringLiteral("tabDataEntry"));
    tabDataEntry->Move(45, 45, 11355, 6765);
    // Form_Unload finds the tabs by the keys DETAIL and CRITERIA, so the captions can be reworded
    // freely but the keys cannot.
    tabDataEntry->Add(0, QStringLiteral("DETAIL"), QStringLiteral("De&tail"));
    tabDataEntry->Add(0, QStringLiteral("CRITERIA"), QStringLiteral("C&riteria"));
    tabDataEntry->Visible(false);

    // Criteria of the stock, price, feed and milk modes: two rows.
    fraSel1 = Add<forms::Frame>(QStringLiteral("fraSel1"));
    // Has the same place as fraSel2, fraSel3 and the processing parameters. They would cover one
    // another, so Form_Load and ResetLayout hide these frames before a mode is set up.
    fraSel1->Move(90, 90, 11265, 795);
    fraSel1->Caption(QStringLiteral("Only Show Stock Items With - "));
    label(lblParamOne, "lblParamOne", fraSel1, 120, 345, 600, "Type");
    combo(cboType, "cboType", fraSel1, 720, 300, 2535);
    label(lblDate, "lblDate", fraSel1, 3375, 345, 480, "Date");
    dtpStkDate = Add<forms::DTPicker>(QStringLiteral("dtpStkDate"), fraSel1);
    dtpStkDate->Move(3855, 300, 1455, 315);
    label(lblFeed, "lblFeed", fraSel1, 5430, 345, 480, "Feed");
    combo(cboParamOne, "cboParamOne", fraSel1, 5910, 300, 2415);
    // Lies exactly over cboType (720, 300, width 2535), so the two must not be visible together.
    combo(cboStkValDates, "cboStkValDates", fraSel1, 720, 300, 2535);
    cboStkValDates->Visible(false);
    rtbWarning = Add<forms::RichTextBox>(QStringLiteral("rtbWarning"), fraSel1);
    // Runs from 5430 to 11145 and so covers the feed label, the feed combo and picFeedDates. It
    // starts hidden for that reason.
    rtbWarning->Move(5430, 240, 5715, 495);
    rtbWarning->Visible(false);
    picFeedDates = Add<forms::PictureBox>(QStringLiteral("picFeedDates"), fraSel1);
    picFeedDates->Move(8445, 240, 2700, 510);
    picFeedDates->BorderStyle(0);
    option(optFeedStart, "optFeedStart", picFeedDates, 60, 0, 2520, "From Start");
    option(optFeedSpecific, "optFeedSpecific", picFeedDates, 60, 255, 2520, "From Specific");
    picFeedDates->Visible(false);
    // Milk recording's options, one under another below the cows and the
    // enterprise when milk recording makes the frame its criteria panel.
    label(lblCowID, "lblCowID", fraSel1, 150, 1500, 1530, "Cow ID Method");
    combo(cboCowID, "cboCowID", fraSel1, 1740, 1440, 3255);
    label(lblNoRecs, "lblNoRecs", fraSel1, 150, 1890, 1530, "No. of Recordings");
    combo(cboNoRecs, "cboNoRecs", fraSel1, 1740, 1830, 1080);
    check(chkFatProtein, "chkFatProtein", fraSel1, 150, 2310, 4845, "Analyse Fat/Protein");
    check(chkCellCounts, "chkCellCounts", fraSel1, 150, 2640, 4845, "Analyse Cell Counts");
    check(chkSampleIDs, "chkSampleIDs", fraSel1, 150, 2970, 4845, "Input Sample IDs");
    check(chkLactose, "chkLactose", fraSel1, 150, 3300, 4845, "Analyse Lactose");
    // These controls begin at 1440, well below the frame's normal height of 795. They stay hidden
    // until the frame has been made tall enough to hold them.
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblCowID, cboCowID, lblNoRecs, cboNoRecs,
                                                                    chkFatProtein, chkCellCounts, chkSampleIDs,
                                                                    chkLactose})
        c->Visible(false);

    // The date range, shown by no mode.
    fraSel2 = Add<forms::Frame>(QStringLiteral("fraSel2"));
    fraSel2->Move(90, 90, 4095, 795);
    fraSel2->Caption(QStringLiteral("Range "));
    dtpFrom = Add<forms::DTPicker>(QStringLiteral("dtpFrom"), fraSel2);
    dtpFrom->Move(120, 270, 1815, 315);
    dtpTo = Add<forms::DTPicker>(QStringLiteral("dtpTo"), fraSel2);
    dtpTo->Move(2115, 270, 1815, 315);

    // Fields, groups and statuses.
    fraSel3 = Add<forms::Frame>(QStringLiteral("fraSel3"));
    fraSel3->Move(90, 90, 11265, 795);
    fraSel3->Caption(QStringLiteral("Only Show Fields With -"));
    label(lblEnterprise, "lblEnterprise", fraSel3, 120, 345, 960, "Enterprise");
    combo(cboEnterprise, "cboEnterprise", fraSel3, 1080, 300, 2535);
    label(lblGroup, "lblGroup", fraSel3, 3795, 345, 600, "Group");
    combo(cboGroup, "cboGroup", fraSel3, 4395, 300, 2535);
    label(lblStatus, "lblStatus", fraSel3, 7110, 345, 600, "Status");
    combo(cboStatus, "cboStatus", fraSel3, 7710, 300, 2535);

    // The recording organisation's processing parameters.
    fraOZRIMRECProcessingParams = Add<forms::Frame>(QStringLiteral("fraOZRIMRECProcessingParams"));
    fraOZRIMRECProcessingParams->Move(90, 90, 11265, 795);
    fraOZRIMRECProcessingParams->Caption(QStringLiteral("Processing Parameters: "));
    // Option buttons exclude one another within their container. The yield choice and the order
    // choice therefore each need a picture box of their own; placed directly in the frame, picking
    // an order would clear the chosen recording.
    picOZRIYieldFor = Add<forms::PictureBox>(QStringLiteral("picOZRIYieldFor"), fraOZRIMRECProcessingParams);
    picOZRIYieldFor->Move(120, 270, 5655, 375);
    picOZRIYieldFor->BorderStyle(0);
    label(lblOZRIInput, "lblOZRIInput", picOZRIYieldFor, 60, 60, 1380, "Input Yield for ");
    option(optOZRIInput1, "optOZRIInput1", picOZRIYieldFor, 1440, 60, 660, "1st");
    option(optOZRIInput2, "optOZRIInput2", picOZRIYieldFor, 2100, 60, 660, "2nd");
    option(optOZRIInput3, "optOZRIInput3", picOZRIYieldFor, 2760, 60, 660, "3rd");
    option(optOZRIInputAll, "optOZRIInputAll", picOZRIYieldFor, 3420, 60, 660, "All");
    label(lblOZRIInputRec, "lblOZRIInputRec", picOZRIYieldFor, 4140, 60, 1440, "Recording(s)");
    picOZRIOrderBy = Add<forms::PictureBox>(QStringLiteral("picOZRIOrderBy"), fraOZRIMRECProcessingParams);
    picOZRIOrderBy->Move(5895, 270, 3315, 375);
    picOZRIOrderBy->BorderStyle(0);
    label(lblOZRIOrder, "lblOZRIOrder", picOZRIOrderBy, 60, 60, 900, "Order by");
    option(optOZRIOrderSeq, "optOZRIOrderSeq", picOZRIOrderBy, 960, 60, 1020, "Seq No");
    option(optOZRIOrderLine, "optOZRIOrderLine", picOZRIOrderBy, 2040, 60, 1200, "Line No");
    button(cmdFactor, "cmdFactor", fraOZRIMRECProcessingParams, 9330, 240, 1815, "&Factor Yields");

    // The grids.
    fraStock = Add<forms::Frame>(QStringLiteral("fraStock"));
    fraStock->Move(90, 960, 11265, 5805);
    fraStock->Caption(QString());
    msgStock = Add<forms::FlexGrid>(QStringLiteral("msgStock"), fraStock);
    msgStock->Move(85, 240, 11095, 5430);
    // Takes the same rectangle as msgStock, so one of the two grids has to be hidden while the
    // other is in use. ResetLayout goes back to msgStock.
    flexReport = Add<forms::HFlexGrid>(QStringLiteral("flexReport"), fraStock);
    flexReport->Move(85, 240, 11095, 5430);
    flexReport->Visible(false);
    fraGrid2 = Add<forms::Frame>(QStringLiteral("fraGrid2"));
    // Covers the right-hand end of fraStock: both frames end at 11355 (8085 + 3270 and 90 +
    // 11265). Showing it calls for a narrower stock frame.
    fraGrid2->Move(8085, 960, 3270, 5805);
    fraGrid2->Caption(QString());
    fraGrid2->Visible(false);
    mhgGrid2 = Add<forms::HFlexGrid>(QStringLiteral("mhgGrid2"), fraGrid2);
    mhgGrid2->Move(85, 240, 3100, 5430);
    msgPrint = Add<forms::FlexGrid>(QStringLiteral("msgPrint"));
    msgPrint->Move(90, 960, 1000, 600);
    msgPrint->Visible(false);

    // The editor laid over the current cell, in form coordinates.
    txtGridAmend = Add<forms::TextBox>(QStringLiteral("txtGridAmend"));
    txtGridAmend->Move(0, 0, 1000, 285);
    txtGridAmend->Visible(false);
    msgStock->CellEditor(txtGridAmend);

    // The animal detail panel (the management-code mode; not wired to its
    // grid).
    fraFullAniSummary = Add<forms::Frame>(QStringLiteral("fraFullAniSummary"));
    // Like fraGrid2, this panel ends at 11355 and lies over the right-hand part of fraStock, so it
    // starts hidden.
    fraFullAniSummary->Move(7965, 960, 3390, 5805);
    fraFullAniSummary->Caption(QStringLiteral("Animal Detail"));
    fraFullAniSummary->Visible(false);
    picAniDetail = Add<forms::PictureBox>(QStringLiteral("picAniDetail"), fraFullAniSummary);
    picAniDetail->Move(90, 240, 3210, 1455);
    picAniDetail->BorderStyle(0);
    label(lblFullAniSummary, "lblFullAniSummary", picAniDetail, 0, 0, 3210, "");
    label(lblEarTag, "lblEarTag", picAniDetail, 0, 285, 3210, "");
    label(lblDOB, "lblDOB", picAniDetail, 0, 570, 1560, "");
    label(lblSex, "lblSex", picAniDetail, 1620, 570, 1560, "");
    label(lblAge, "lblAge", picAniDetail, 0, 855, 1020, "");
    label(lblAniAgeUnit, "lblAniAgeUnit", picAniDetail, 1080, 855, 960, "");
    label(lblColour, "lblColour", picAniDetail, 0, 1140, 3210, "");
    check(chkOnFarm, "chkOnFarm", fraFullAniSummary, 90, 1755, 3210, "On Farm");
    fraOnFarm = Add<forms::Frame>(QStringLiteral("fraOnFarm"), fraFullAniSummary);
    fraOnFarm->Move(90, 2070, 3210, 1095);
    fraOnFarm->Caption(QStringLiteral("On Farm"));
    txtMgtCode = Add<forms::TextBox>(QStringLiteral("txtMgtCode"), fraOnFarm);
    txtMgtCode->Move(120, 285, 1200, 285);
    txtCowName = Add<forms::TextBox>(QStringLiteral("txtCowName"), fraOnFarm);
    txtCowName->Move(120, 660, 2970, 285);
    fraOffFarm = Add<forms::Frame>(QStringLiteral("fraOffFarm"), fraFullAniSummary);
    fraOffFarm->Move(90, 3225, 3210, 1935);
    fraOffFarm->Caption(QStringLiteral("Off Farm"));
    label(lblDOF, "lblDOF", fraOffFarm, 120, 300, 1020, "Date");
    dtpOffFarm = Add<forms::DTPicker>(QStringLiteral("dtpOffFarm"), fraOffFarm);
    dtpOffFarm->Move(1200, 255, 1890, 315);
    combo(cboDestination, "cboDestination", fraOffFarm, 120, 660, 2970);
    combo(cboReason, "cboReason", fraOffFarm, 120, 1035, 2970);
    combo(cboComment, "cboComment", fraOffFarm, 120, 1410, 2970);
    button(cmdSaveAnimal, "cmdSaveAnimal", fraFullAniSummary, 1950, 5250, 1350, "Sa&ve");

    // The welcome frame of the management-code mode.
    fraIntro = Add<forms::Frame>(QStringLiteral("fraIntro"));
    // Covers the criteria and the grids but not the bottom buttons: it ends at 90 + 6675 = 6765,
    // level with fraStock (960 + 5805), while the buttons start at 6930.
    fraIntro->Move(90, 90, 11265, 6675);
    fraIntro->Caption(QString());
    fraIntro->Visible(false);
    lblIntroHeading = Add<forms::Label>(QStringLiteral("lblIntroHeading"), fraIntro);
    lblIntroHeading->Move(1290, 360, 8685, 375);
    lblIntroHeading->Alignment(2);
    rtbIntroText = Add<forms::RichTextBox>(QStringLiteral("rtbIntroText"), fraIntro);
    rtbIntroText->Move(1290, 855, 8685, 4800);
    // Centred in its frame: (11265 - 1350) / 2 = 4957.5, rounded up to 4958. The summary and
    // calculating frames below are centred on the form in the same way, for example (11445 - 4080)
    // / 2 = 3682.5, giving 3683.
    button(cmdContinue, "cmdContinue", fraIntro, 4958, 5895, 1350, "&Continue");

    // The payroll-days summary and the data sources: shown by no mode.
    fraCalSummary = Add<forms::Frame>(QStringLiteral("fraCalSummary"));
    fraCalSummary->Move(4163, 6870, 3120, 495);
    fraCalSummary->Caption(QStringLiteral("Summary"));
    fraCalSummary->Visible(false);
    fraData = Add<forms::Frame>(QStringLiteral("fraData"));
    fraData->Move(90, 960, 2415, 795);
    fraData->Caption(QStringLiteral("Data Sources"));
    fraData->Visible(false);
    fraCalculating = Add<forms::Frame>(QStringLiteral("fraCalculating"));
    fraCalculating->Move(3683, 3000, 4080, 1215);
    fraCalculating->Caption(QString());
    fraCalculating->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraCalculating);
    aniPie->Move(240, 240, 735, 735);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraCalculating);
    lblAction->Move(1095, 450, 2865, 255);

    // Bottom buttons.
    constexpr double kButtonTop = 6930, kButtonWidth = 1695;
    button(cmdPrint, "cmdPrint", nullptr, 90, kButtonTop, kButtonWidth, "&Print Stk Sheet");
    button(cmdHelp, "cmdHelp", nullptr, 1905, kButtonTop, kButtonWidth, "F1 Help");
    button(cmdDelete, "cmdDelete", nullptr, 6195, kButtonTop, kButtonWidth, "&Delete");
    // The caption is more than a label here: cmdAbandon_Click reads it to decide what the button
    // does.
    button(cmdAbandon, "cmdAbandon", nullptr, 7935, kButtonTop, kButtonWidth, "&Exit");
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    button(cmdCommit, "cmdCommit", nullptr, 9660, kButtonTop, kButtonWidth, "&Commit");
}

// ---- Load -------------------------------------------------------------------------------

void frmDataEntry::Form_Load()
{
    // ResetLayout passes this resizer on when it places the stock grid, so it has to exist before
    // any set-up. Form_Unload kills it, and makes a new one if the user decides to stay.
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false);
    // No mode shows the summary frame, and milk recording moves the criteria
    // frame into its tab: neither keeps an empty place on the form.
    fobjResizer->BlockGhost(QStringLiteral("fraCalSummary"));
    fobjResizer->BlockGhost(QStringLiteral("fraSel1"));
    blnDataChanged = false;

    // The wrapper belongs to a member of this class, while the control belongs to the form. A
    // wrapper added here also belongs in the reset lists of Form_Unload, which drops the wrappers
    // while their controls still exist.
    auto wrapCombo = [](std::unique_ptr<ulvCombo>& w, forms::ComboBox* c) {
        w = std::make_unique<ulvCombo>();
        w->Client(c);
    };
    wrapCombo(ulvcboType, cboType);
    wrapCombo(ulvcboParamOne, cboParamOne);
    wrapCombo(ulvcboStkValDates, cboStkValDates);
    wrapCombo(ulvcboCowID, cboCowID);
    wrapCombo(ulvcboNoRecs, cboNoRecs);
    wrapCombo(ulvcboStatus, cboStatus);
    wrapCombo(ulvcboEnterprise, cboEnterprise);
    wrapCombo(ulvcboGroup, cboGroup);
    wrapCombo(ulvcboDestination, cboDestination);
    wrapCombo(ulvcboReason, cboReason);
    wrapCombo(ulvcboComment, cboComment);
    auto wrapPicker = [](std::unique_ptr<UlvDTPicker>& w, forms::DTPicker* c) {
        w = std::make_unique<UlvDTPicker>();
        w->Client(c);
    };
    wrapPicker(ulvdtpStkDate, dtpStkDate);
    wrapPicker(ulvdtpFrom, dtpFrom);
    wrapPicker(ulvdtpTo, dtpTo);
    wrapPicker(ulvdtpOffFarm, dtpOffFarm);
    auto wrapCheck = [](std::unique_ptr<ulvCheckBox>& w, forms::CheckBox* c) {
        w = std::make_unique<ulvCheckBox>();
        w->Client(c);
    };
    wrapCheck(ulvchkFatProtein, chkFatProtein);
    wrapCheck(ulvchkLactose, chkLactose);
    wrapCheck(ulvchkCellCounts, chkCellCounts);
    wrapCheck(ulvchkSampleIDs, chkSampleIDs);
    wrapCheck(ulvchkOnFarm, chkOnFarm);
    auto wrapText = [](std::unique_ptr<UlvTextBox>& w, forms::TextBox* c) {
        w = std::make_unique<UlvTextBox>();
        w->Client(c);
    };
    wrapText(ulvtxtCowName, txtCowName);
    wrapText(ulvtxtMgtCode, txtMgtCode);
    auto wrapCommand = [](std::unique_ptr<UlvCommand>& w, forms::CommandButton* c) {
        w = std::make_unique<UlvCommand>();
        w->Client(c);
    };
    wrapCommand(ulvcmdSaveAnimal, cmdSaveAnimal);
    wrapCommand(ulvcmdAbandon, cmdAbandon);
    wrapCommand(ulvcmdPrint, cmdPrint);
    wrapCommand(ulvcmdDelete, cmdDelete);
    wrapCommand(ulvcmdCommit, cmdCommit);
    wrapCommand(ulvcmdContinue, cmdContinue);
    wrapCommand(ulvcmdFactor, cmdFactor);
    wrapCommand(ulvcmdHelp, cmdHelp);
    // wireHandlers gives cmdHelp no Click handler; the button's behaviour comes from its wrapper
    // through this setting.
    ulvcmdHelp->Use(QStringLiteral("HELP"));
    ulvmsgStock = std::make_unique<ulvGrid>();
    ulvmsgStock->Client(msgStock);
    // 2 draws the heavy focus rectangle round the current cell. The second grid below gets 0,
    // which draws none.
    msgStock->FocusRect(2);
    ulvflexReport = std::make_unique<ulvHGrid>();
    ulvflexReport->Client(flexReport);
    ulvmhgGrid2 = std::make_unique<ulvHGrid>();
    ulvmhgGrid2->Client(mhgGrid2);
    mhgGrid2->FocusRect(0);
    // This event belongs to the wrapper and not to the grid, so it cannot be hooked up in
    // wireHandlers: that runs in the constructor, before the wrapper exists.
    ulvmsgStock->SortChange = [this](long& col, bool& asc) { ulvmsgStock_SortChange(col, asc); };

    // The field enterprises and the field groups.
    auto& g = *xavora::g;
    // Without an open DBDll the enterprise and group combos are simply left unfilled and the load
    // carries on.
    if (g.DBDll) {
        // The snapshot stays open after the load because the combo's wrapper has been given it.
        // Form_Unload closes it, after the wrapper has been dropped. The WHERE clause keeps the
        // types whose code begins with F.
        rsStockTypes = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT * FROM StockTypes WHERE Left(STType, 1) = 'F' ORDER BY STName"),
            jet::dbOpenSnapshot);
        // The field to show and the extra first row are named before the recordset is handed over,
        // so both are known when the list is filled from it. The text ANY is chosen last, when
        // that row can be found.
        ulvcboEnterprise->ListField(QStringLiteral("STName"));
        ulvcboEnterprise->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        ulvcboEnterprise->DAORecordset(rsStockTypes);
        cboEnterprise->Text(QStringLiteral("ANY"));
        QString type = QStringLiteral("F");
        // rsFieldGroups is filled by this call and then feeds the group combo in the same way as
        // the enterprises above. It too stays open until Form_Unload.
        xavora::pf->LoadLSGroups(rsFieldGroups, type);
        ulvcboGroup->ListField(QStringLiteral("SLGDesc"));
        ulvcboGroup->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        ulvcboGroup->DAORecordset(rsFieldGroups);
        cboGroup->Text(QStringLiteral("ANY"));
    }

    fraSel1->Height(795);
    fraSel1->Width(11265);
    // Puts the criteria frames back in their shared place, hidden, so that the mode's set-up can
    // show the one it needs. fraSel3 is not in this list; ResetLayout hides it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{fraSel1, fraSel2, fraOZRIMRECProcessingParams}) {
        c->Left(90);
        c->Top(90);
        c->Visible(false);
    }
    // Copies the stock grid's present rectangle instead of repeating the figures from
    // buildControls, so the two grids still match if msgStock is given another place.
    flexReport->Move(msgStock->Left(), msgStock->Top(), msgStock->Width(), msgStock->Height());
    fraCalSummary->Visible(false);
    // Comes last so that the resizer takes over from frames that already have their starting
    // places, sizes and visibility.
    modResize::ApplyRulesAndWake(*this);
}

// ---- Set-up -----------------------------------------------------------------------------

bool frmDataEntry::frmDataEntrySetUpParams(
    const QString& strModeIn, const QString& strFilterIn, const QString& strEnterpriseTypeIn,
    const vb::Variant& dtmDateIn, const QString& strEarTagIn, const vb::DictionaryPtr& dicFeedResultsIn,
    const vb::DictionaryPtr& dicFeedItemsIn, const vb::Variant& vntFeedCalcIn, const jet::RecordsetPtr& rsFeedUsageIn,
    std::int32_t lngFeedIDIn, std::int32_t lngNAIDIn, const QString& strRecQueryIn, bool blnParlourLinksIn,
    bool blnShowDetailIn, const QString& strIntroModeIn, std::int32_t lngSampleCountIn,
    std::int32_t lngRecordingCountIn, std::int32_t lngBoxNumberIn, std::int32_t lngDiskIDIn,
    const QString& strProgTypeIn, std::int32_t lngHerdIDIn, bool blnFirstRecordingIn, bool blnSeqDoneIn,
    bool blnYieldsDoneIn, const vb::Variant& varLeftHeadersIn, const vb::Variant& varRightHeadersIn,
    const vb::Variant& dtmLastRecordingIn, bool blnSingleYieldIn, float sngHoursSinceLastIn,
    const vb::Variant& dtmRecTimeIn, forms::Form* frmOwnerIn, bool blnAmendIn)
{
    // Packs the long argument list into the struct and calls the other overload, which does the
    // work. A new parameter must be copied here too, or set-up would see the struct's default
    // instead of the caller's value.
    frmDataEntryArgs a;
    a.strModeIn = strModeIn;
    a.strFilterIn = strFilterIn;
    a.strEnterpriseTypeIn = strEnterpriseTypeIn;
    a.dtmDateIn = dtmDateIn;
    a.strEarTagIn = strEarTagIn;
    a.dicFeedResultsIn = dicFeedResultsIn;
    a.dicFeedItemsIn = dicFeedItemsIn;
    a.vntFeedCalcIn = vntFeedCalcIn;
    a.rsFeedUsageIn = rsFeedUsageIn;
    a.lngFeedIDIn = lngFeedIDIn;
    a.lngNAIDIn = lngNAIDIn;
    a.strRecQueryIn = strRecQueryIn;
    a.blnParlourLinksIn = blnParlourLinksIn;
    a.blnShowDetailIn = blnShowDetailIn;
    a.strIntroModeIn = strIntroModeIn;
    a.lngSampleCountIn = lngSampleCountIn;
    a.lngRecordingCountIn = lngRecordingCountIn;
    a.lngBoxNumberIn = lngBoxNumberIn;
    a.lngDiskIDIn = lngDiskIDIn;
    a.strProgTypeIn = strProgTypeIn;
    a.lngHerdIDIn = lngHerdIDIn;
    a.blnFirstRecordingIn = blnFirstRecordingIn;
    a.blnSeqDoneIn = blnSeqDoneIn;
    a.blnYieldsDoneIn = blnYieldsDoneIn;
    a.varLeftHeadersIn = varLeftHeadersIn;
    a.varRightHeadersIn = varRightHeadersIn;
    a.dtmLastRecordingIn = dtmLastRecordingIn;
    a.blnSingleYieldIn = blnSingleYieldIn;
    a.sngHoursSinceLastIn = sngHoursSinceLastIn;
    a.dtmRecTimeIn = dtmRecTimeIn;
    a.frmOwnerIn = frmOwnerIn;
    a.blnAmendIn = blnAmendIn;
    return frmDataEntrySetUpParams(a);
}

// A negative intHelp leaves the help topic as it was: Feed Results passes -1, while Set Management
// Codes passes 0, which is stored. strTitle keeps the plain caption, because the end of set-up
// runs the form's Caption through SetTitle.
void frmDataEntry::SetModeCaption(const QString& strCaption, int intHelp)
{
    strTitle = strCaption;
    Caption(strTitle);
    if (intHelp >= 0) HelpContextID(intHelp);
}

// Undoes what an earlier mode may have left behind, so that each SetUp method starts from the same
// picture: the stock grid showing, the other grids and the field and processing criteria hidden,
// and the stock frame with plain text and no caption.
void frmDataEntry::ResetLayout()
{
    msgStock->Visible(true);
    // 85 is the grid's left edge inside its frame as buildControls sets it. The value passed is
    // that figure less the frame's own left, so 85 - 90 = -5 with the frame in its usual place.
    // The sides given as kShiftUnset carry no position.
    modResize::QueueShiftControl(*this, fobjResizer.get(), *msgStock, fraStock, false, false, kShiftUnset,
                                 85 - fraStock->Left(), kShiftUnset, kShiftUnset);
    for (forms::Control* c : std::initializer_list<forms::Control*>{flexReport, fraGrid2, mhgGrid2, fraSel3,
                                                                    fraOZRIMRECProcessingParams})
        c->Visible(false);
    fraStock->FontBold(false);
    fraStock->ForeColor(forms::vbButtonText);
    fraStock->Caption(QString());
    ResetStockFrame();
}

// What the result means depends on the mode. For the stock take it tells whether the lock was
// taken; milk recording and stock valuation pass on the answer of their SetUp method; field map
// linking, MRO and management codes give true. Retail prices and feed results give false even when
// they worked, and so does an unknown mode after its message. A caller cannot read false as
// failure without knowing the mode.
bool frmDataEntry::frmDataEntrySetUpParams(const frmDataEntryArgs& a)
{
    // The resizer sleeps while the layout is changed and is woken near the end, so it does not
    // work against half-placed controls. It is null when the form has not been loaded.
    if (fobjResizer) fobjResizer->Sleep(true);
    // While this is set, the Commit and Delete buttons do nothing, so a click cannot act on a grid
    // that is still being built.
    blnSettingUp = true;
    blnDataChanged = false;

    // These arguments are kept because later events need them after this call has returned.
    // Others, such as the feed dictionaries and the sample count, are not stored here; the SetUp
    // methods receive the whole struct and take them from there.
    frmOwner = a.frmOwnerIn;
    blnAmend = a.blnAmendIn;
    strMode = a.strModeIn;
    strEnterpriseType = a.strEnterpriseTypeIn;
    lngNAID = a.lngNAIDIn;
    strRecQuery = a.strRecQueryIn;
    blnParlourLinks = a.blnParlourLinksIn;
    lngDiskID = a.lngDiskIDIn;
    strIntroMode = a.strIntroModeIn;
    strProgType = a.strProgTypeIn;
    blnSeqDone = a.blnSeqDoneIn;
    blnYieldsDone = a.blnYieldsDoneIn;
    varLeftHeaders = a.varLeftHeadersIn;
    varRightHeaders = a.varRightHeadersIn;
    blnSingleYield = a.blnSingleYieldIn;
    sngHoursSinceLast = a.sngHoursSinceLastIn;
    dtmRecTime = a.dtmRecTimeIn;

    ResetLayout();

    bool result = false;
    // A copy, because strMode may be rewritten below: MRECOZRI becomes MREC while the branches are
    // still being chosen by the name that was passed in.
    const QString mode = strMode;
    if (mode == QLatin1String("AST")) {
        SetModeCaption(QStringLiteral("Stock Take"), 254);
        result = SetUpStockTake(a);
        // Its answer says whether it took the Control row lock.
        blnStockTakeLocked = result;
    } else if (mode == QLatin1String("RPR")) {
        SetModeCaption(QStringLiteral("Retail Prices"), 255);
        SetUpRetailPrices(a);
        result = false;
    } else if (mode == QLatin1String("MREC") || mode == QLatin1String("MRECOZRI")) {
        SetModeCaption(QStringLiteral("Milk Recording"), 278);
        // The processing variant is milk recording plus a flag. Both are set before
        // SetUpMilkRecording runs, and later code can test for MREC alone and look at blnOZRI
        // where the variant differs.
        if (mode == QLatin1String("MRECOZRI")) {
            strMode = QStringLiteral("MREC");
            blnOZRI = true;
        }
        result = SetUpMilkRecording(a);
    } else if (mode == QLatin1String("IPZG")) {
        SetModeCaption(QStringLiteral("Feed Results"), -1);
        SetUpFeedResults(a);
        result = false;
    } else if (mode == QLatin1String("VST")) {
        SetModeCaption(QStringLiteral("Stock Valuation"), 253);
        result = SetUpStockValuation(a);
    } else if (mode == QLatin1String("FMLL")) {
        SetModeCaption(QStringLiteral("Field Map Linking"), 1106);
        SetUpFieldMapLinking(a);
        result = true;
    } else if (mode == QLatin1String("MRO")) {
        SetModeCaption(QStringLiteral("MRO Translation Table"), 289);
        SetUpMROLines(a);
        result = true;
    } else if (mode == QLatin1String("MCODE")) {
        SetModeCaption(QStringLiteral("Set Management Codes"), 0);
        SetUpMgtCodes(a);
        result = true;
    } else {
        forms::MsgBox(QStringLiteral("frmDataEntry - Unknown Mode"), forms::vbCritical, xavora::g->g_strProgName);
        cboType->Text(a.strFilterIn);
        result = false;
    }

    // Cleared once the mode's own set-up has returned; from here the buttons respond again.
    blnSettingUp = false;
    Caption(xavora::pf->SetTitle(Caption()));
    if (fobjResizer) fobjResizer->WakeUp(false);
    // The processing starts on its sample sequence sheets until they are
    // done; the yields follow the last box.
    if (strMode == QLatin1String("MREC") && blnOZRI && !blnSeqDone && lngSampleCount > 0) ShowSequenceSheets();
    return result;
}

// ---- Resize, activation, closing --------------------------------------------------------

void frmDataEntry::Form_Resize()
{
    // The resizer is missing before Form_Load has run and after Form_Unload has let it go, and a
    // resize can arrive at either time.
    if (fobjResizer) fobjResizer->resizeControls();
    // In the processing variant the parameters stand above the grid and both
    // stretch with the form: the grid's frame keeps below the parameters and
    // gives up the height they took.
    if (blnOZRI && fraOZRIMRECProcessingParams->Visible()) {
        // With the sizes from buildControls the parameters end at 90 + 795, so below is 975. The
        // stock frame at 960 moves down by 15 and shrinks from 5805 to 5790. The grid may then be
        // 5790 - 240 - 60 = 5490 high, so its 5430 stays.
        const double below = fraOZRIMRECProcessingParams->Top() + fraOZRIMRECProcessingParams->Height() + 90;
        // Moves the frame down but never up: once it is clear of the parameters nothing changes,
        // so repeated resizes do not keep shrinking it. The limits of 0 stop a very small form
        // from giving negative heights.
        if (fraStock->Top() < below) {
            const double shift = below - fraStock->Top();
            fraStock->Move(fraStock->Left(), below, fraStock->Width(), std::max(0.0, fraStock->Height() - shift));
            msgStock->Height(std::max(0.0, std::min(msgStock->Height(), fraStock->Height() - msgStock->Top() - 60)));
        }
    }
}

void frmDataEntry::Form_Activate()
{
    xavora::g->strLastForm = Name();
    // The mode is not known while Form_Load runs, since set-up follows it, so the milk recording
    // check is made on activation.
    if (strMode == QLatin1String("MREC")) MilkRecordingWarning();
}

// The caption decides the action. "Cl&ear" empties the entries and keeps the form open, "&Exit"
// and "&Abandon" close it, and any other caption does nothing. The comparison includes the
// ampersand, so a changed access key must be changed here as well. Closing still goes through the
// question in Form_Unload.
void frmDataEntry::cmdAbandon_Click()
{
    const QString caption = cmdAbandon->Caption();
    if (caption == QLatin1String("Cl&ear")) {
        ClearEntries();
        return;
    }
    if (caption == QLatin1String("&Exit") || caption == QLatin1String("&Abandon")) forms::Unload(*this);
}

void frmDataEntry::Form_Unload(int& Cancel)
{
    auto& g = *xavora::g;
    // The resizer goes first, so that it does not react while the rest is taken apart. The branch
    // for a cancelled close has to build a new one.
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();

    // A quiet unload skips the question, the release of the stock take lock and, at the end, the
    // return to the main screen. The clean-up between them runs in both cases.
    if (!blnQuietUnload) {
        // A stock take that succeeded has nothing left to abandon, so the changed flag is dropped
        // and no question is asked. The global flag is used up here, so that it cannot silence the
        // question for a later stock take.
        if (strMode == QLatin1String("AST") && g.g_blnStockTakeSuccess) {
            g.g_blnStockTakeSuccess = false;
            blnDataChanged = false;
        }
        // A value typed in the cell editor and not yet stored counts as a
        // change: the title bar's close does not take the focus from it.
        const bool typedNotStored = txtGridAmend && txtGridAmend->Visible() && blnEditorTyped;
        if (blnDataChanged || typedNotStored) {
            // vbDefaultButton2 makes Cancel the default, so pressing Enter by habit keeps the
            // entries. OK abandons them.
            const int answer = forms::MsgBox(QStringLiteral("Do you wish to abandon your changes?"),
                                             forms::vbQuestion | forms::vbOKCancel | forms::vbDefaultButton2,
                                             g.g_strProgName);
            if (answer == forms::vbCancel) {
                // Tells the form not to close. The return below comes before any wrapper,
                // recordset or lock is released, so the screen goes on working with all of them.
                Cancel = 1;
                // The form stays: it lays itself out again.
                fobjResizer = modResize::CreateFormResizer(*this, nullptr, false);
                modResize::ApplyRulesAndWake(*this);
                // Takes the user back to the entries. The DETAIL tab is chosen first, because the
                // grid can take the focus only when it is visible. No selected tab is accepted and
                // leaves the tabs as they are.
                if (strMode == QLatin1String("MREC")) {
                    forms::Tab* sel = tabDataEntry->SelectedItem();
                    if (sel && sel->Key() == QLatin1String("CRITERIA"))
                        tabDataEntry->SelectedItem(tabDataEntry->Item(QStringLiteral("DETAIL")));
                    if (msgStock->Visible() && msgStock->Enabled()) FocusOn(msgStock);
                }
                return;
            }
        }
        // Gives back the lock that SetUpStockTake reported as taken. The flag is cleared before
        // the call, so a further unload would not unlock a second time.
        if (strMode == QLatin1String("AST") && blnStockTakeLocked) {
            blnStockTakeLocked = false;
            xavora::pf->UnlockControl();
        }
    }

    // The print preview prints this screen's grid: it goes first.
    ClosePrintPreview();
    // The combo wrappers go before the recordsets closed further down, because some of them were
    // given those recordsets as their source.
    for (auto* w : {&ulvcboType, &ulvcboParamOne, &ulvcboStkValDates, &ulvcboCowID, &ulvcboNoRecs, &ulvcboStatus,
                    &ulvcboEnterprise, &ulvcboGroup, &ulvcboDestination, &ulvcboReason, &ulvcboComment})
        w->reset();
    for (auto* w : {&ulvdtpStkDate, &ulvdtpFrom, &ulvdtpTo, &ulvdtpOffFarm}) w->reset();
    for (auto* w : {&ulvchkFatProtein, &ulvchkLactose, &ulvchkCellCounts, &ulvchkSampleIDs, &ulvchkOnFarm})
        w->reset();
    for (auto* w : {&ulvtxtCowName, &ulvtxtMgtCode}) w->reset();
    for (auto* w : {&ulvcmdSaveAnimal, &ulvcmdAbandon, &ulvcmdPrint, &ulvcmdDelete, &ulvcmdCommit, &ulvcmdContinue,
                    &ulvcmdFactor, &ulvcmdHelp})
        w->reset();
    ulvmsgStock.reset();
    ulvflexReport.reset();
    ulvmhgGrid2.reset();
    dicAnimalEdits.reset();
    // These globals outlive the form. The object list is emptied so that it holds nothing of this
    // screen, while the list's name is cleared only when it is this form's, so that another
    // screen's name survives.
    g.ValidationObjList = nullptr;
    if (g.strCurValidationList == Name()) g.strCurValidationList.clear();

    // The loop goes over the members' addresses, so closeDAO empties the members themselves and
    // not copies. Recordsets that the current mode never opened are null and pass through.
    for (jet::RecordsetPtr* rs : {&rsStockTypes, &rsGroups, &rsFieldGroups, &rsStatus, &rsStkValDates,
                                  &rsDestinations, &rsReasons, &rsComments, &rsFieldMap, &rsGrid})
        closeDAO(*rs);
    for (std::shared_ptr<jet::ado::Recordset>* rs : {&adoStockTypeCodes, &adoStatus, &adoCowID, &adoNoRecs})
        closeADO(*rs);

    if (blnFromInterfaces) g.strLastForm = QStringLiteral("frmCSVInterfaces");
    for (vb::DictionaryPtr* d : {&dicCols, &dicKnownCows, &dicSeqCows, &dicFeedResults, &dicFeedItems,
                                 &dicKeyByAnimal, &dicAnimalByKey})
        d->reset();

    // Field map linking and a quiet unload leave the choice of the next screen to others.
    // strLastForm is set before ReturnToMainScreen, so the new value is in place when that runs;
    // for management codes it replaces the name set just above.
    if (!blnQuietUnload && strMode != QLatin1String("FMLL")) {
        if (strMode == QLatin1String("MCODE")) g.strLastForm = QStringLiteral("frmDataEntry - Code Amend");
        Screen_Handling::ReturnToMainScreen(Name());
    }
}

// A request for focus that cannot be met is ignored instead of raising an error, so callers need
// not check first. Both the form and the control have to be visible, and a null control is
// accepted.
void frmDataEntry::FocusOn(forms::Control* c)
{
    if (!c || !isVisible() || !c->Visible() || !c->Enabled()) return;
    try {
        c->SetFocus();
    } catch (const vb::Error&) {
        // A control inside a hidden or disabled frame cannot take the focus.
    }
}

// Puts the procedure in front of the error's source, so the message shows the route: an error in
// the commit reads "frmDataEntry - cmdCommit_Click | " followed by the inner source. It catches
// vb::Error; other exceptions pass through. The procedure name also picks the outcome, so
// "Form_Load" must stay spelt as it is in the constructor.
void frmDataEntry::RunGuarded(const QString& strProcedure, const std::function<void()>& work)
{
    try {
        work();
    } catch (vb::Error& e) {
        e.source = QStringLiteral("frmDataEntry - ") + strProcedure + QStringLiteral(" | ") + e.source;
        // A screen that cannot be set up ends the program after the box; a
        // grid, a button or a key that fails is told and the screen stays, so
        // that the entries typed so far are not lost with it.
        if (strProcedure == QLatin1String("Form_Load")) ErrorHandling::ShowErrorAndEnd(e);
        else ErrorHandling::ShowEventError(e);
    }
}

// ---- Event wiring -----------------------------------------------------------------------

void frmDataEntry::wireHandlers()
{
    // Turns a piece of work into a handler without arguments that reports its errors under the
    // given name. The handler keeps the bare pointer to that name, so it must be a string literal,
    // which lives as long as the program.
    const auto guarded = [this](const char* name, std::function<void()> work) {
        return [this, name, work = std::move(work)] { RunGuarded(QString::fromLatin1(name), work); };
    };
    cmdAbandon->Click = guarded("cmdAbandon_Click", [this] { cmdAbandon_Click(); });
    // The test is made at the moment of the click, not when the handler is hooked up, so the
    // button comes back to life as soon as set-up ends.
    cmdCommit->Click = guarded("cmdCommit_Click", [this] {
        if (!blnSettingUp) cmdCommit_Click();
    });
    cmdDelete->Click = guarded("cmdDelete_Click", [this] {
        if (!blnSettingUp) cmdDelete_Click();
    });
    cmdPrint->Click = guarded("cmdPrint_Click", [this] { cmdPrint_Click(); });
    cmdContinue->Click = guarded("cmdContinue_Click", [this] { cmdContinue_Click(); });
    cmdFactor->Click = guarded("cmdFactor_Click", [this] { cmdFactor_Click(); });
    cmdSaveAnimal->Click = guarded("cmdSaveAnimal_Click", [this] { cmdSaveAnimal_Click(); });
    chkOnFarm->Click = guarded("chkOnFarm_Click", [this] { chkOnFarm_Click(); });
    tabDataEntry->Click = guarded("tabDataEntry_Click", [this] { tabDataEntry_Click(); });
    optOZRIOrderSeq->Click = guarded("optOZRIOrderSeq_Click", [this] { optOZRIOrderSeq_Click(); });
    optOZRIOrderLine->Click = guarded("optOZRIOrderLine_Click", [this] { optOZRIOrderLine_Click(); });
    // The number passed is the recording to enter yields for, 1 to 3; 0 stands for all of them.
    optOZRIInputAll->Click = guarded("optOZRIInputAll_Click", [this] { optOZRIInput_Click(0); });
    optOZRIInput1->Click = guarded("optOZRIInput1_Click", [this] { optOZRIInput_Click(1); });
    optOZRIInput2->Click = guarded("optOZRIInput2_Click", [this] { optOZRIInput_Click(2); });
    optOZRIInput3->Click = guarded("optOZRIInput3_Click", [this] { optOZRIInput_Click(3); });
    optFeedStart->Click = guarded("optFeedStart_Click", [this] { optFeedStart_Click(); });
    optFeedSpecific->Click = guarded("optFeedSpecific_Click", [this] { optFeedSpecific_Click(); });
    // A choice from the list raises Click and a change of the text raises Change; both lead to the
    // same method, so either way of setting the enterprise is noticed.
    cboEnterprise->Click = guarded("cboEnterprise_Click", [this] { cboEnterprise_Change(); });
    cboEnterprise->Change = guarded("cboEnterprise_Change", [this] { cboEnterprise_Change(); });

    // The focus gate of the criteria.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             dtpStkDate, dtpFrom, dtpTo, cboParamOne, cboEnterprise, cboGroup, cboStatus, cboCowID, cboNoRecs,
             chkFatProtein, chkLactose, chkCellCounts, chkSampleIDs, chkOnFarm, cboDestination, cboReason,
             cboComment, cmdSaveAnimal, cmdCommit, cmdAbandon})
        c->GotFocus = guarded("GotFocus", [this] { ValidateBefore(ActiveControl()); });
    // Kept out of the loop above because this combo does more than validate: in the stock take and
    // retail price modes, entering it also reloads the grid. A second assignment to GotFocus would
    // replace the first, so both steps sit in one handler.
    cboType->GotFocus = guarded("cboType_GotFocus", [this] {
        ValidateBefore(cboType);
        if (strMode == QLatin1String("AST") || strMode == QLatin1String("RPR")) LoadGrid(false, false);
    });
    // Does for the valuation dates what the handler above does for the type, in the stock
    // valuation mode.
    cboStkValDates->GotFocus = guarded("cboStkValDates_GotFocus", [this] {
        ValidateBefore(cboStkValDates);
        if (strMode == QLatin1String("VST")) LoadGrid(false, false);
    });
    // Each handler captures its own button by value, so ValidateBefore gets the button that was
    // entered and not the last one of the loop. The dates are highlighted only if the validation
    // lets the user in.
    for (forms::OptionButton* o : {optFeedStart, optFeedSpecific}) {
        o->GotFocus = guarded("optFeed_GotFocus", [this, o] {
            if (ValidateBefore(o)) HighlightFeedDates(true);
        });
        o->LostFocus = [this] { HighlightFeedDates(false); };
    }
    picFeedDates->GotFocus = [this] { HighlightFeedDates(true); };
    picFeedDates->LostFocus = [this] { HighlightFeedDates(false); };
    // The focus can land on the picture box or on one of its options, so all of them switch the
    // same highlight. Moving between two options turns it off and on again.
    for (forms::Control* c : std::initializer_list<forms::Control*>{picOZRIYieldFor, optOZRIInput1, optOZRIInput2,
                                                                    optOZRIInput3, optOZRIInputAll}) {
        c->GotFocus = [this] { HighlightYieldFor(true); };
        c->LostFocus = [this] { HighlightYieldFor(false); };
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{picOZRIOrderBy, optOZRIOrderSeq,
                                                                    optOZRIOrderLine}) {
        c->GotFocus = [this] { HighlightOrderBy(true); };
        c->LostFocus = [this] { HighlightOrderBy(false); };
    }
    txtMgtCode->GotFocus = guarded("txtMgtCode_GotFocus", [this] {
        if (ValidateBefore(txtMgtCode)) txtMgtCode_GotFocus();
    });
    txtCowName->GotFocus = guarded("txtCowName_GotFocus", [this] { ValidateBefore(txtCowName); });

    // The grid and its editor.
    msgStock->KeyPress = [this](int& k) { RunGuarded(QStringLiteral("msgStock_KeyPress"), [&] { msgStock_KeyPress(k); }); };
    // Key handlers get the key by reference, so that the method can change it or set it to 0 to
    // swallow it. The guarded helper passes no arguments, so these call RunGuarded themselves.
    // Capturing by reference is sound because the work runs before the handler returns.
    msgStock->KeyDown = [this](int& k, int s) {
        RunGuarded(QStringLiteral("msgStock_KeyDown"), [&] { msgStock_KeyDown(k, s); });
    };
    msgStock->Click = guarded("msgStock_Click", [this] { msgStock_Click(); });
    msgStock->DblClick = guarded("msgStock_DblClick", [this] { msgStock_DblClick(); });
    msgStock->EnterCell = guarded("msgStock_EnterCell", [this] { msgStock_EnterCell(); });
    msgStock->GotFocus = guarded("msgStock_GotFocus", [this] { msgStock_GotFocus(); });
    msgStock->LostFocus = guarded("msgStock_LostFocus", [this] { msgStock_LostFocus(); });
    mhgGrid2->GotFocus = guarded("mhgGrid2_GotFocus", [this] { mhgGrid2_GotFocus(); });
    txtGridAmend->GotFocus = [this] { txtGridAmend_GotFocus(); };
    txtGridAmend->LostFocus = guarded("txtGridAmend_LostFocus", [this] { txtGridAmend_LostFocus(); });
    txtGridAmend->KeyPress = [this](int& k) {
        RunGuarded(QStringLiteral("txtGridAmend_KeyPress"), [&] { txtGridAmend_KeyPress(k); });
    };
    txtGridAmend->KeyDown = [this](int& k, int s) {
        RunGuarded(QStringLiteral("txtGridAmend_KeyDown"), [&] { txtGridAmend_KeyDown(k, s); });
    };
    txtGridAmend->KeyUp = [this](int& k, int s) { txtGridAmend_KeyUp(k, s); };
}
