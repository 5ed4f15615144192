// The report screen's controls, report objects, public entry and life cycle.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "app/utilities/CodeLists.h"

#include <QTreeWidget>

#include <cmath>

namespace {

using xavora::isOneOf;

// The program log's control code for a line written only once the program's
// end has been logged.
constexpr std::int32_t kLogOnlyAfterEnd = 4;

} // namespace

// The controls are built here, so they exist before the form loads; the wrappers, report objects
// and tabs come later, in Form_Load. The handlers are attached after buildControls and hold a
// plain this, so they are valid just as long as the form object is.
frmGenericAniReport::frmGenericAniReport() : forms::Form(QStringLiteral("frmGenericAniReport"))
{
    Caption(QStringLiteral("Report"));
    buildControls();
    Load = [this] { Form_Load(); };
    Activate = [this] { RunGuarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); }); };
    Resize = [this] { Form_Resize(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    // Terminate comes as the object goes, after the unload has let the report
    // object go: the title is kept for it.
    Terminate = [title = m_titleForTerminate] {
        // The handler holds its own copy of the pointer to the title, not of the text, so it logs
        // what KeepTitleForTerminate stored last and doesn't touch the form's members. The log
        // object may be gone or not yet created at this point, hence the test.
        if (xavora::pf)
            xavora::pf->WriteLogFile(kLogOnlyAfterEnd, QStringLiteral("frmGenericAniReport Terminated - ") + *title);
    };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
}

// A destructor's body runs before the members are destroyed, so m_Reports can still be read here.
// If the report object has already been let go, the title stored earlier stands.
frmGenericAniReport::~frmGenericAniReport() { KeepTitleForTerminate(); }

// ---- Controls ---------------------------------------------------------------------------

void frmGenericAniReport::buildControls()
{
    // Sized so that the criteria panel's rows and notices and the buttons below
    // the views lie inside the window, with the notes panel at the right.
    ScaleWidth(17565);
    // Height and width are the design size that Form_Load hands to the resizer as 7935 and 17565.
    // The numbers must be changed in both places together, or the controls are scaled from the
    // wrong base.
    ScaleHeight(7935);

    tabRptView = Add<forms::TabStrip>(QStringLiteral("tabRptView"));
    tabRptView->Move(120, 120, 14325, 6840);
    tabRptView->Click = [this] { RunGuarded(QStringLiteral("tabRptView_Click"), [this] { tabRptView_Click(); }); };
    fraRptView = Add<forms::Frame>(QStringLiteral("fraRptView"));
    // The frame is a child of the form, not of the tab strip, and merely lies over the strip's
    // page area. Its right edge is 180 + 14205 = 14385, inside the strip's 120 + 14325 = 14445.
    fraRptView->Move(180, 480, 14205, 6420);
    fraRptView->Caption(QString());

    // The criteria panel.
    fraRptCriteria = Add<forms::Frame>(QStringLiteral("fraRptCriteria"), fraRptView);
    fraRptCriteria->Move(0, 0, 14205, 6420);
    fraRptCriteria->Caption(QString());
    fraAniCriteriaHolder = Add<forms::Frame>(QStringLiteral("fraAniCriteriaHolder"), fraRptCriteria);
    fraAniCriteriaHolder->Move(120, 120, 6600, 3720);
    fraAniCriteriaHolder->Caption(QStringLiteral("The Animals : (Current Detail)"));
    fraEventCriteriaHolder = Add<forms::Frame>(QStringLiteral("fraEventCriteriaHolder"), fraRptCriteria);
    fraEventCriteriaHolder->Move(6840, 120, 7200, 3720);
    fraEventCriteriaHolder->Caption(QStringLiteral("The Events : "));
    // The vets' action list's settings fill the events frame, as that list
    // has no events to choose.
    fraVAL = Add<forms::Frame>(QStringLiteral("fraVAL"), fraEventCriteriaHolder);
    fraVAL->Move(0, 0, 7200, 3480);
    fraVAL->Caption(QStringLiteral("The Events : "));
    fraVAL->Visible(false);
    // The lag and target panel sits in the events frame, under "Report
    // Treatments": a heading row, then a row per event or lesion type.
    fraHHA = Add<forms::Frame>(QStringLiteral("fraHHA"), fraEventCriteriaHolder);
    // The panel ends at 2400 + 1320 = 3720, exactly the design height of the events frame, so a
    // further row needs both made taller.
    fraHHA->Move(120, 2400, 6960, 1320);
    fraHHA->Caption(QString());
    fraHHA->Visible(false);

    // This and the helpers below store the new control in the pointer passed by reference, so the
    // member can be used on the next line. The sizes are starting values; many callers set another
    // width straight afterwards.
    auto combo = [this](forms::ComboBox*& c, const char* name, forms::Control* in, double l, double t) {
        c = Add<forms::ComboBox>(QString::fromLatin1(name), in);
        c->Move(l, t, 2400, 315);
    };
    auto check = [this](forms::CheckBox*& c, const char* name, forms::Control* in, double l, double t,
                        const char* caption) {
        c = Add<forms::CheckBox>(QString::fromLatin1(name), in);
        c->Move(l, t, 2400, 255);
        c->Caption(QString::fromLatin1(caption));
    };
    auto picker = [this](forms::DTPicker*& c, const char* name, forms::Control* in, double l, double t) {
        c = Add<forms::DTPicker>(QString::fromLatin1(name), in);
        c->Move(l, t, 1500, 315);
    };
    auto text = [this](forms::TextBox*& c, const char* name, forms::Control* in, double l, double t) {
        c = Add<forms::TextBox>(QString::fromLatin1(name), in);
        c->Move(l, t, 800, 315);
    };
    // Labels that pass an index share one name and are told apart by the number; the default of -1
    // is for a label that stands alone.
    auto label = [this](forms::Label*& c, const char* name, forms::Control* in, double l, double t,
                        int index = -1) {
        c = Add<forms::Label>(QString::fromLatin1(name), in, index);
        c->Move(l, t, 1800, 255);
    };

    // Animal criteria: two columns of labelled boxes.
    forms::Control* ani = fraAniCriteriaHolder;
    // These columns fix the label widths too: 1680 - 120 - 60 = 1500 on the left and 5100 - 3840 -
    // 60 = 1200 on the right, which leaves a gap of 60 before each box.
    constexpr double kAniLabel = 120, kAniBox = 1680, kAniBoxWidth = 2040;
    constexpr double kAniLabel2 = 3840, kAniBox2 = 5100, kAniBox2Width = 1380;
    const auto aniRow = [&](forms::Label*& lbl, const char* lblName, forms::ComboBox*& box, const char* boxName,
                            double col, double top, const char* caption) {
        // The label is set 60 lower than its box. As it is 255 high and the box 315, both end on
        // the same line. The col argument is a switch between the two columns, 0 for the left one,
        // not a position.
        label(lbl, lblName, ani, col == 0 ? kAniLabel : kAniLabel2, top + 60);
        lbl->Width((col == 0 ? kAniBox - kAniLabel : kAniBox2 - kAniLabel2) - 60);
        if (caption) lbl->Caption(QString::fromLatin1(caption));
        combo(box, boxName, ani, col == 0 ? kAniBox : kAniBox2, top);
        box->Width(col == 0 ? kAniBoxWidth : kAniBox2Width);
    };
    forms::Label* lblBreed = nullptr;
    forms::Label* lblSex = nullptr;
    forms::Label* lblAge = nullptr;
    aniRow(lblEnterprise, "lblEnterprise", cboType, "cboType", 0, 270, "Enterprise / Animal");
    aniRow(lblGroup, "lblGroup", cboPhysGroup, "cboPhysGroup", 0, 630, "Group");
    aniRow(lblBreed, "Label10", cboBreed, "cboBreed", 0, 990, "Breed");
    aniRow(lblSex, "Label9", cboSex, "cboSex", 0, 1350, "Sex");
    aniRow(lblStatus, "lblStatus", cboStatus, "cboStatus", 0, 1710, "Status");
    // The lactation row, shown for the lactation codes.
    aniRow(lblAniLactNo, "lblAniLactNo", cboLactNo, "cboLactNo", 0, 2070, "Lactation No.");
    lblAniLactNo->Visible(false);
    cboLactNo->Visible(false);
    aniRow(lblAge, "Label4", cboAge, "cboAge", 1, 270, "Age");
    // Narrowed from the 1200 that aniRow gave it, so that the unit label fits between it and the
    // box: the unit starts at 3840 + 480 = 4320 and is 720 wide, ending at 5040, 60 before the
    // box.
    lblAge->Width(450);
    label(lblAgeUnit, "lblAgeUnit", ani, kAniLabel2 + 480, 330);
    lblAgeUnit->Width(kAniBox2 - kAniLabel2 - 540);
    aniRow(lblWeight, "lblWeight", cboWeight, "cboWeight", 1, 630, "Weight (Kgs)");
    check(chkDOB, "chkDOB", ani, kAniLabel2, 1050, "Date of Birth");
    chkDOB->Width(kAniBox2 - kAniLabel2 - 60);
    picker(dtpDoBFrom, "dtpDoBFrom", ani, kAniBox2, 990);
    dtpDoBFrom->Width(kAniBox2Width);
    dtpDoBFrom->Enabled(false);   // while "Date of Birth" is not ticked
    // The "Last Calved" row, offered by no set-up: hidden.
    check(chkLastCalved, "chkLastCalved", ani, 120, 2820, "Last Calved");
    chkLastCalved->Width(1500);
    label(lblLCFrom, "lblLCFrom", ani, 1680, 2820);
    lblLCFrom->Width(480);
    picker(dtpLCFrom, "dtpLCFrom", ani, 2160, 2790);
    label(lblLCTo, "lblLCTo", ani, 3720, 2820);
    lblLCTo->Width(360);
    picker(dtpLCTo, "dtpLCTo", ani, 4080, 2790);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkLastCalved, lblLCFrom, dtpLCFrom, lblLCTo, dtpLCTo})
        c->Visible(false);
    label(lblAniSelInfo, "lblAniSelInfo", ani, 120, 3240);
    lblAniSelInfo->Width(6360);

    // Event criteria.
    forms::Control* ev = fraEventCriteriaHolder;
    // Every event control starts hidden in its column; the set-up of a report
    // shows the ones its request names, row by row from the top.  A date
    // range: its check box, "FROM", the first picker, "TO", the second; the
    // other kinds: a label on the left and the control beside it.
    constexpr double kLabelLeft = 120, kLabelWidth = 2400, kControlLeft = 2580;
    // Lays out one range, always in the first row. The three ranges therefore lie on top of each
    // other until a set-up moves the ones it shows. A null from or to leaves that label out, as
    // the second and third ranges do; a label that is wanted is passed by the address of its
    // pointer, so that it can be filled in.
    const auto dateRange = [&](forms::CheckBox*& chk, const char* chkName, forms::Label** from, forms::DTPicker*& dtpFrom_,
                               const char* fromName, forms::Label** to, forms::DTPicker*& dtpTo_, const char* toName,
                               const char* caption, const char* suffix) {
        check(chk, chkName, ev, kLabelLeft, 390, caption);
        chk->Width(1920);
        if (from) {
            // The joined name is a temporary that lasts until this call ends. That is long enough,
            // since the helper turns it into a QString of its own.
            label(*from, (QByteArray("lblDateFrom") + suffix).constData(), ev, 2055, 390);
            (*from)->Width(510);
        }
        picker(dtpFrom_, fromName, ev, kControlLeft, 330);
        if (to) {
            label(*to, (QByteArray("lblDateTo") + suffix).constData(), ev, 4170, 390);
            (*to)->Width(360);
        }
        picker(dtpTo_, toName, ev, 4560, 330);
    };
    dateRange(chkUseDate, "chkUseDate", &lblDateFrom, dtpFrom, "dtpFrom", &lblDateTo, dtpTo, "dtpTo", "Action Date", "");
    lblDateFrom->Caption(QStringLiteral("FROM"));
    lblDateTo->Caption(QStringLiteral("TO"));
    dateRange(chkUseDate1, "chkUseDate1", nullptr, dtpFrom1, "dtpFrom1", nullptr, dtpTo1, "dtpTo1", "Action Date", "1");
    dateRange(chkUseDate2, "chkUseDate2", nullptr, dtpFrom2, "dtpFrom2", nullptr, dtpTo2, "dtpTo2", "Action Date", "2");
    // Brings a label and its control to the shared first row and replaces the 1800 width from the
    // label helper with 2400, which ends at 120 + 2400 = 2520, just before the control at 2580.
    const auto labelled = [&](forms::Label* lbl, forms::Control* c, const char* caption) {
        lbl->Move(kLabelLeft, 390, kLabelWidth, 255);
        lbl->Caption(QString::fromLatin1(caption));
        c->Move(kControlLeft, 330);
    };
    const char* adoCaptions[] = {"Source", "Destination", "Destination", "Destination"};
    // The event label arrays count from 1 and their entry 0 gets no control here, so loops over
    // them must start at 1. The boxes and captions beside them are plain arrays from 0, hence the
    // i - 1 in the loops below: label 1 goes with adoBoxes[0] and "Source".
    for (int i = 1; i <= 4; ++i) label(lblcboADOEvent[i], "lblcboADOEvent", ev, kLabelLeft, 390, i);
    combo(cboADOEvent1, "cboADOEvent1", ev, kControlLeft, 330);
    combo(cboADOEvent2, "cboADOEvent2", ev, kControlLeft, 330);
    combo(cboADOEvent3, "cboADOEvent3", ev, kControlLeft, 330);
    combo(cboADOEvent4, "cboADOEvent4", ev, kControlLeft, 330);
    forms::ComboBox* adoBoxes[] = {cboADOEvent1, cboADOEvent2, cboADOEvent3, cboADOEvent4};
    for (int i = 1; i <= 4; ++i) labelled(lblcboADOEvent[i], adoBoxes[i - 1], adoCaptions[i - 1]);
    for (int i = 1; i <= 2; ++i) label(lblcboEvent[i], "lblcboEvent", ev, kLabelLeft, 390, i);
    combo(cboEvent1, "cboEvent1", ev, kControlLeft, 330);
    combo(cboEvent2, "cboEvent2", ev, kControlLeft, 330);
    labelled(lblcboEvent[1], cboEvent1, "Event Type");
    labelled(lblcboEvent[2], cboEvent2, "Event");
    for (int i = 1; i <= 3; ++i) label(lbltxtEvent[i], "lbltxtEvent", ev, kLabelLeft, 390, i);
    text(txtEvent1, "txtEvent1", ev, kControlLeft, 330);
    text(txtEvent2, "txtEvent2", ev, kControlLeft, 330);
    text(txtEvent3, "txtEvent3", ev, kControlLeft, 330);
    const char* textCaptions[] = {"Batch No.", "Comment", "Comment"};
    forms::TextBox* texts[] = {txtEvent1, txtEvent2, txtEvent3};
    for (int i = 1; i <= 3; ++i) {
        labelled(lbltxtEvent[i], texts[i - 1], textCaptions[i - 1]);
        // The text helper makes boxes 800 wide; these three take free text such as a comment and
        // get the width of a combo box.
        texts[i - 1]->Width(2400);
    }
    for (int i = 1; i <= 2; ++i) label(lbldtpEvent[i], "lbldtpEvent", ev, kLabelLeft, 390, i);
    picker(dtpEvent1, "dtpEvent1", ev, kControlLeft, 330);
    picker(dtpEvent2, "dtpEvent2", ev, kControlLeft, 330);
    labelled(lbldtpEvent[1], dtpEvent1, "Date Event 1");
    labelled(lbldtpEvent[2], dtpEvent2, "Date Event 2");
    check(chkEvent1, "chkEvent1", ev, kLabelLeft, 390, "View Comment");
    check(chkEvent2, "chkEvent2", ev, kLabelLeft, 390, "View Comment");
    check(chkEvent3, "chkEvent3", ev, kLabelLeft, 390, "View Comment");
    check(chkEvent4, "chkEvent4", ev, kLabelLeft, 390, "View Comment");
    for (forms::CheckBox* c : {chkEvent1, chkEvent2, chkEvent3, chkEvent4}) c->Width(4800);
    // A new event control has to be added to this list. All of them were placed in the same first
    // row, so one left visible would cover or be covered by whatever a set-up shows there. The
    // label arrays are hidden by the loops that follow.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             chkUseDate, lblDateFrom, dtpFrom, lblDateTo, dtpTo, chkUseDate1, dtpFrom1, dtpTo1, chkUseDate2, dtpFrom2,
             dtpTo2, cboADOEvent1, cboADOEvent2, cboADOEvent3, cboADOEvent4, cboEvent1, cboEvent2, txtEvent1, txtEvent2,
             txtEvent3, dtpEvent1, dtpEvent2, chkEvent1, chkEvent2, chkEvent3, chkEvent4})
        c->Visible(false);
    for (int i = 1; i <= 4; ++i) lblcboADOEvent[i]->Visible(false);
    for (int i = 1; i <= 2; ++i) lblcboEvent[i]->Visible(false);
    for (int i = 1; i <= 3; ++i) lbltxtEvent[i]->Visible(false);
    for (int i = 1; i <= 2; ++i) lbldtpEvent[i]->Visible(false);
    // The notices of the events frame, under its rows.
    label(lblGeneralInfo, "lblGeneralInfo", ev, kLabelLeft, 2340);
    lblGeneralInfo->Width(6960);
    lblGeneralInfo->Visible(false);
    // Takes the place of the first criteria row, so it and a row of criteria can't both be shown
    // there.
    label(lblNoEvents, "lblNoEvents", ev, kLabelLeft, 390);
    lblNoEvents->Width(6960);
    lblNoEvents->Visible(false);
    cmdExtraHelp = Add<forms::CommandButton>(QStringLiteral("cmdExtraHelp"), ev);
    cmdExtraHelp->Move(6720, 270, 315, 315);
    cmdExtraHelp->Caption(QStringLiteral("?"));
    cmdExtraHelp->Click = [this] { cmdExtraHelp_Click(); };
    // Shown only by the set-ups whose text box it serves.
    cmdExtraHelp->Visible(false);
    cmdFindCow = Add<forms::CommandButton>(QStringLiteral("cmdFindCow"), ev);
    cmdFindCow->Move(6720, 630, 315, 315);
    cmdFindCow->Visible(false);

    // The views' bands above the grids: the report frame and, in its place,
    // the filter panel (below), each in a band of the report view whose grids
    // stand under it.
    constexpr double kBandHeight = 840;
    Frame2 = Add<forms::Frame>(QStringLiteral("Frame2"), fraRptView);
    Frame2->Move(0, 0, 14205, kBandHeight);
    Frame2->Caption(QStringLiteral("Only Show Records With - "));
    forms::Control* f2 = Frame2;
    label(lblREnterprise, "lblREnterprise", f2, 120, 180);
    lblREnterprise->Caption(QStringLiteral("Enterprise"));
    combo(cboRType, "cboRType", f2, 120, 480);
    label(lblRGroup, "lblRGroup", f2, 2640, 180);
    lblRGroup->Caption(QStringLiteral("Group"));
    combo(cboRPhysGroup, "cboRPhysGroup", f2, 2640, 480);
    label(lblRBreed, "lblRBreed", f2, 5160, 180);
    lblRBreed->Caption(QStringLiteral("Breed"));
    combo(cboRBreed, "cboRBreed", f2, 5160, 480);
    label(lblRSexLact, "lblRSexLact", f2, 7680, 180);
    lblRSexLact->Caption(QStringLiteral("Sex"));
    combo(cboRSex, "cboRSex", f2, 7680, 480);
    check(chkShowLast6WeeksOnly, "chkShowLast6WeeksOnly", f2, 10200, 480, "Show Last 6 Weeks Only");
    chkShowLast6WeeksOnly->Visible(false);
    // The ram filter, in the place of the diary's "Show Last 6 Weeks Only".
    combo(cboGenMale, "cboGenMale", f2, 10200, 480);

    // The vets' action list panel.
    forms::Control* val = fraVAL;
    // One setting a row: its label, its box (a range has two, "To" between
    // them) and the unit.  The labels' indices are the order the printed
    // heading reads them in (date, then each setting's caption, "To" and
    // unit), whatever the rows' order on the screen.
    {
        constexpr double kBox = 2640, kBoxWidth = 600, kTo = 3300, kBox2 = 3660, kUnit = 4380;
        // The pointer is dropped after use: these labels have no member of their own and are found
        // by the name lblVAL and their index.
        const auto valLabel = [&](double l, double t, double w, int index, const char* caption) {
            forms::Label* lbl = nullptr;
            label(lbl, "lblVAL", val, l, t + 60, index);
            lbl->Width(w);
            lbl->Caption(QString::fromLatin1(caption));
        };
        double top = 270;
        valLabel(120, top, kBox - 180, 0, "Date of Visit");
        picker(dtpVALDate, "dtpVALDate", val, kBox, top);
        // Each index leaves room for the labels that follow it. A single box uses two numbers,
        // such as 1 for its caption and 2 for its unit; a range uses three, such as 10, 11 for
        // "To" and 12 for the unit. With 0 for the date, the table fills 0 to 16 without a gap or
        // a repeat, and a new row must keep it so.
        const struct {
            forms::TextBox** box;
            const char* name;
            forms::TextBox** to;
            const char* toName;
            int index;   // of the caption; "To" and the unit follow it
            const char* caption;
            const char* unit;
        } rows[] = {
            {&txtVALNSB, "txtVALNSB", nullptr, nullptr, 1, "Not seen Bulling - Calved", "(Days before Today)"},
            {&txtVALPoNCFrom, "txtVALPoNCFrom", &txtVALPoNCTo, "txtVALPoNCTo", 10, "Post-Natal Check - From",
             "(Days from Calving)"},
            {&txtVALPrNCFrom, "txtVALPrNCFrom", &txtVALPrNCTo, "txtVALPrNCTo", 7, "Pre-Natal Check - From",
             "(Days before Due)"},
            {&txtVALS2PD, "txtVALS2PD", nullptr, nullptr, 5, "Service to PD", "(Days)"},
            {&txtVALVWP, "txtVALVWP", nullptr, nullptr, 3, "Voluntary Waiting Period", "(Days from Calving)"},
            {&txtVALMedInLast, "txtVALMedInLast", nullptr, nullptr, 13, "Show Medication for last", "(Days)"},
            {&txtVALRemainOnRpt, "txtVALRemainOnRpt", nullptr, nullptr, 15, "Remain on Report for", "(Days)"},
        };
        for (const auto& r : rows) {
            top += 360;
            // A working copy that moves on with each label: the caption takes the table's number,
            // "To" the next if there is a second box, and the unit the one after.
            int index = r.index;
            valLabel(120, top, kBox - 180, index++, r.caption);
            text(*r.box, r.name, val, kBox, top);
            (*r.box)->Width(kBoxWidth);
            if (r.to) {
                valLabel(kTo, top, kBox2 - kTo - 60, index++, "To");
                text(*r.to, r.toName, val, kBox2, top);
                (*r.to)->Width(kBoxWidth);
            }
            // Without a second box the unit moves left into the place of "To", at 3300 instead of
            // 4380. The width is reckoned back from 7000, so both forms end at the same right edge
            // inside the 7200 wide panel.
            valLabel(r.to ? kUnit : kTo, top, 7000 - (r.to ? kUnit : kTo), index, r.unit);
        }
        // Seven rows of 360 bring top from 270 to 2790, and this step to 3210. The check boxes are
        // 255 high and so end at 3465, just inside the panel's 3480; another row would push them
        // out of it.
        top += 420;
        check(chkVALDetailed, "chkVALDetailed", val, 120, top, "Detailed Report");
        check(chkVALMedication, "chkVALMedication", val, 2400, top, "Include Medication");
        check(chkVALFertility, "chkVALFertility", val, 4680, top, "Include Current Fertility");
        for (forms::CheckBox* c : {chkVALDetailed, chkVALMedication, chkVALFertility}) c->Width(2220);
    }

    // The herd health analysis panel.
    forms::Control* hha = fraHHA;
    // Unlike the event labels, these arrays count from 0. The second placing of each label
    // replaces the helper's fixed size with the row height that HHARowTop spaces the rows by.
    for (int i = 0; i < 5; ++i) {
        label(lblHHALag[i], "lblHHALag", hha, 120, HHARowTop(i), i);
        lblHHALag[i]->Move(120, HHARowTop(i), 2600, HHARowHeight);
        label(lblHHALagVal[i], "lblHHALagVal", hha, 2800, HHARowTop(i), i);
        lblHHALagVal[i]->Move(2800, HHARowTop(i), 900, HHARowHeight);
    }
    // Headings: the rows, their lag, the rate; then the rate's value and unit.
    const double headerLeft[] = {120, 2800, 3900, 3900, 4800};
    const double headerTop[] = {0, 0, 0, 240, 240};
    const double headerWidth[] = {2600, 1000, 2900, 800, 2000};
    // Headings 0 to 2 stand on the top line and 3 and 4 on a second line, 240 lower. Heading 3 has
    // the same left edge and width as the txtHHATarget box below, so the rate shows either as text
    // or as a box to type in.
    for (int i = 0; i < 5; ++i) {
        label(lblHHAHeader[i], "lblHHAHeader", hha, headerLeft[i], headerTop[i], i);
        lblHHAHeader[i]->Move(headerLeft[i], headerTop[i], headerWidth[i], 210);
    }
    // Lies over the first lag value, lblHHALagVal[0], at the same left edge. The 30 it is raised
    // by makes up for the box being taller than a line of text.
    text(txtHHALag, "txtHHALag", hha, 2800, HHARowTop(0) - 30);
    txtHHALag->Width(800);
    text(txtHHATarget, "txtHHATarget", hha, 3900, 210);
    txtHHATarget->Width(800);

    // The report view: grids, charts and the calculating notice.
    fraRptGridHolder = Add<forms::Frame>(QStringLiteral("fraRptGridHolder"), fraRptView);
    // The holder starts under the band and takes what is left of the view, 6420 - 840 = 5580.
    // Places inside it are reckoned for the whole view, so they have the same 840 taken off: the
    // lower grid stands at 3300 - 840 = 2460 and ends at 5460, like the upper one.
    fraRptGridHolder->Move(0, kBandHeight, 14205, 6420 - kBandHeight);
    fraRptGridHolder->Caption(QString());
    fraRptGridHolder->Visible(false);
    // This grid, flexReport and graReport fill the same place, so the view depends on which is
    // visible. The set-up hides msgReport when m_blnADOMode is on and the two other grids when it
    // is off.
    msgReport = Add<forms::FlexGrid>(QStringLiteral("msgReport"), fraRptGridHolder);
    msgReport->Move(120, 120, 13965, 6180 - kBandHeight);
    flexReport = Add<forms::HFlexGrid>(QStringLiteral("flexReport"), fraRptGridHolder);
    flexReport->Move(120, 120, 13965, 6180 - kBandHeight);
    flexReport1 = Add<forms::HFlexGrid>(QStringLiteral("flexReport1"), fraRptGridHolder);
    flexReport1->Move(120, 3300 - kBandHeight, 13965, 3000);
    flexReport1->Visible(false);
    graReport = Add<chart::MSChart>(QStringLiteral("graReport"), fraRptGridHolder);
    graReport->Move(120, 120, 13965, 6180 - kBandHeight);
    graReport->Visible(false);
    graReport1 = Add<chart::MSChart>(QStringLiteral("graReport1"), fraRptGridHolder);
    graReport1->Move(120, 3300 - kBandHeight, 13965, 3000);
    graReport1->Visible(false);
    // Covers the whole grid holder while shown. It is fitted again in the set-up, because the
    // holder may have shrunk by then.
    fraCalculating = Add<forms::Frame>(QStringLiteral("fraCalculating"), fraRptGridHolder);
    fraCalculating->Move(0, 0, 14205, 6420 - kBandHeight);
    fraCalculating->Caption(QString());
    fraCalculating->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraCalculating);
    aniPie->Move(6600, 2100, 960, 960);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraCalculating);
    lblAction->Move(1200, 3300, 11805, 375);
    lblWarn = Add<forms::Label>(QStringLiteral("lblWarn"), fraEventCriteriaHolder);
    lblWarn->Move(120, 3360, 6960, 255);
    // The cautions run to several lines: the label keeps its width and grows
    // down to show the whole text.
    lblWarn->WordWrap(true);
    lblWarn->AutoSize(true);
    lblWarn->Visible(false);
    // The CuSum's marker over its middle column: a narrow upright bar beside
    // the view's grids, placed over the grid when shown.
    picSplitter = Add<forms::PictureBox>(QStringLiteral("picSplitter"), fraRptGridHolder);
    picSplitter->Move(120, 3240 - kBandHeight, 30, 60);
    picSplitter->BackColor(0);
    picSplitter->Visible(false);
    picTabCover = Add<forms::PictureBox>(QStringLiteral("picTabCover"));
    picTabCover->Move(120, 120, 60, 60);
    picTabCover->Visible(false);
    picRecInterval = Add<forms::PictureBox>(QStringLiteral("picRecInterval"), fraRptCriteria);
    picRecInterval->Move(120, 5920, 6000, 400);
    picRecInterval->Visible(false);
    label(lblRecInterval, "lblRecInterval", picRecInterval, 0, 0);
    optDaily = Add<forms::OptionButton>(QStringLiteral("optDaily"), picRecInterval);
    optWeekly = Add<forms::OptionButton>(QStringLiteral("optWeekly"), picRecInterval);
    optMonthly = Add<forms::OptionButton>(QStringLiteral("optMonthly"), picRecInterval);
    optAll = Add<forms::OptionButton>(QStringLiteral("optAll"), picRecInterval);
    optAtFoot = Add<forms::OptionButton>(QStringLiteral("optAtFoot"), picRecInterval);
    optWeaned = Add<forms::OptionButton>(QStringLiteral("optWeaned"), picRecInterval);
    {
        double l = 1800;
        for (forms::OptionButton* o : {optDaily, optWeekly, optMonthly, optAll, optAtFoot, optWeaned}) {
            o->Move(l, 0, 1000, 255);
            l += 1050;
        }
    }

    // The filter panel and the report-group list.
    fraPembleCriteria = Add<forms::Frame>(QStringLiteral("fraPembleCriteria"), fraRptView);
    fraPembleCriteria->Move(0, 0, 14205, kBandHeight);
    fraPembleCriteria->Caption(QStringLiteral("Only Show Records With - "));
    fraPembleCriteria->Visible(false);
    // Everything in the filter panel starts hidden: each report shows what it
    // uses.  Its first row stands under the caption, a second row 450 lower;
    // the date buttons go below the date box, and the report-group list,
    // given room by the set-up, keeps to the right end.
    forms::Control* pmb = fraPembleCriteria;
    constexpr double kRow1 = 240;
    for (int i = 1; i <= 7; ++i) {
        label(lblPMBCriteria[i], "lblPMBCriteria", pmb, 150, kRow1 + 60, i);
        // The captions differ from report to report, so the labels size themselves to their text.
        lblPMBCriteria[i]->AutoSize(true);
    }
    combo(cboPMBCriteria1, "cboPMBCriteria1", pmb, 1250, kRow1);
    combo(cboPMBCriteria2, "cboPMBCriteria2", pmb, 4350, kRow1);
    combo(cboPMBCriteria3, "cboPMBCriteria3", pmb, 7450, kRow1);
    // The second row runs from 690 to 1005, below the 840 high band. It comes into sight when
    // doVetSetup makes the panel half as tall again, 1260 high. This box and the next share one
    // place, so a report can show just one of them.
    combo(cboPMBCriteria4, "cboPMBCriteria4", pmb, 850, kRow1 + 450);
    combo(cboPMBCriteria5, "cboPMBCriteria5", pmb, 850, kRow1 + 450);
    for (forms::ComboBox* c : {cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4, cboPMBCriteria5})
        c->Width(1925);
    check(chkPMBCriteria, "chkPMBCriteria", pmb, 9350, kRow1 + 30, "");
    chkPMBCriteria->Width(1450);
    check(chkPMBUseDates, "chkPMBUseDates", pmb, 150, kRow1 + 30, "Action Date");
    chkPMBUseDates->Width(1300);
    label(lblPMBCriteriaFrom, "lblPMBCriteriaFrom", pmb, 1500, kRow1 + 60);
    lblPMBCriteriaFrom->Width(560);
    lblPMBCriteriaFrom->Caption(QStringLiteral("FROM"));
    picker(dtpPMBCriteriaFrom, "dtpPMBCriteriaFrom", pmb, 2100, kRow1);
    dtpPMBCriteriaFrom->Width(1300);
    label(lblPMBCriteriaTo, "lblPMBCriteriaTo", pmb, 3450, kRow1 + 60);
    lblPMBCriteriaTo->Width(280);
    lblPMBCriteriaTo->Caption(QStringLiteral("TO"));
    picker(dtpPMBCriteriaTo, "dtpPMBCriteriaTo", pmb, 3750, kRow1);
    dtpPMBCriteriaTo->Width(1300);
    text(txtPMBCriteria1, "txtPMBCriteria1", pmb, 1650, kRow1);
    text(txtPMBCriteria2, "txtPMBCriteria2", pmb, 3200, kRow1);
    label(lblPMBGeneralInfo, "lblPMBGeneralInfo", pmb, 9400, 525);
    lblPMBGeneralInfo->AutoSize(true);
    cmdPMBToggle = Add<forms::CommandButton>(QStringLiteral("cmdPMBToggle"), pmb);
    cmdPMBToggle->Move(7150, kRow1 - 45, 1815, 405);
    cmdPMBToggle->Caption(QStringLiteral("In Calf"));
    cmdDateBack = Add<forms::CommandButton>(QStringLiteral("cmdDateBack"), pmb);
    cmdDateBack->Move(150, kRow1 + 435, 1815, 405);
    cmdDateBack->Caption(QStringLiteral("Date &-"));
    cmdDateForward = Add<forms::CommandButton>(QStringLiteral("cmdDateForward"), pmb);
    cmdDateForward->Move(2070, kRow1 + 435, 1815, 405);
    cmdDateForward->Caption(QStringLiteral("Date &+"));
    lblPMBCriteriaGrp = Add<forms::Label>(QStringLiteral("lblPMBCriteriaGrp"), pmb);
    lblPMBCriteriaGrp->Move(10950, kRow1 + 60, 780, 255);
    lblPMBCriteriaGrp->Caption(QStringLiteral("Limit To"));
    lvPMBCriteriaGrp = Add<forms::ListView>(QStringLiteral("lvPMBCriteriaGrp"), pmb);
    lvPMBCriteriaGrp->Move(11760, kRow1, 2325, 960);
    lvPMBCriteriaGrp->Checkboxes(true);   // a ticked group limits the report to its animals
    // The panel's own list of things to hide: a control added to it and not named here would turn
    // up in each report that shows the panel.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4, cboPMBCriteria5, chkPMBCriteria,
             chkPMBUseDates, lblPMBCriteriaFrom, dtpPMBCriteriaFrom, lblPMBCriteriaTo, dtpPMBCriteriaTo,
             txtPMBCriteria1, txtPMBCriteria2, lblPMBGeneralInfo, cmdPMBToggle, cmdDateBack, cmdDateForward,
             lblPMBCriteriaGrp, lvPMBCriteriaGrp})
        c->Visible(false);
    for (int i = 1; i <= 7; ++i) lblPMBCriteria[i]->Visible(false);
    // A first place; once a box is shown, KeepBandsToTheViews moves it to the strip at the bottom
    // of the holder, whatever height that has by then.
    combo(cboParameter, "cboParameter", fraRptGridHolder, 120, 6000 - kBandHeight);
    combo(cboParameter1, "cboParameter1", fraRptGridHolder, 2640, 6000 - kBandHeight);
    cboParameter->Visible(false);
    cboParameter1->Visible(false);

    // A null parent puts the label on the form itself, outside the views, so it stays in sight
    // when the tab changes.
    label(lblFertIndWarn, "lblFertIndWarn", nullptr, 120, 7020);
    lblFertIndWarn->Width(9000);
    lblFertIndWarn->Caption(
        QStringLiteral("Animal details have changed. Fertility Indices will be updated on return to that screen."));
    lblFertIndWarn->Visible(false);
    label(lblAddInfoLabel, "lblAddInfoLabel", nullptr, 120, 7500);
    label(lblAddInfoLabel1, "lblAddInfoLabel1", nullptr, 2040, 7500);
    // Empty until a view gives them a text.
    lblAddInfoLabel->Visible(false);
    lblAddInfoLabel1->Visible(false);
    picNotesHolder = Add<forms::PictureBox>(QStringLiteral("picNotesHolder"));
    picNotesHolder->Visible(false);
    BuildPrintControls();
    tmrFertIndWarn = Add<forms::Timer>(QStringLiteral("tmrFertIndWarn"));
    tmrFertIndWarn->Interval(750);
    // Created stopped, and stopped again at the start of each set-up, so a warning begun for one
    // report doesn't go on into the next.
    tmrFertIndWarn->Enabled(false);
    tmrFertIndWarn->OnTimer = [this] { tmrFertIndWarn_Timer(); };

    // Buttons.
    auto button = [this](forms::CommandButton*& b, const char* name, double l, double t, const char* caption) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Move(l, t, 1815, 405);
        b->Caption(QString::fromLatin1(caption));
    };
    button(cmdCommit, "cmdCommit", 5040, 7440, "Show Report");
    button(cmdPrint, "cmdPrint", 6960, 7440, "&Print Preview");
    button(cmdDelete, "cmdDelete", 8880, 7440, "&Delete");
    cmdDelete->Visible(false);
    button(cmdHelp, "cmdHelp", 10800, 7440, "&Help");
    button(cmdAbandon, "cmdAbandon", 12720, 7440, "&Exit");
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->CausesValidation(false);
    button(cmdMastitisToggle, "cmdMastitisToggle", 12720, 7020, "");
    cmdMastitisToggle->Visible(false);
    // Places for the time until loading: Form_Load moves these two to the right and makes them
    // less tall.
    button(cmdGraphBack, "cmdGraphBack", 120, 7020, "&<<");
    button(cmdGraphForward, "cmdGraphForward", 2040, 7020, ">&>");
    cmdGraphBack->Visible(false);
    cmdGraphForward->Visible(false);
    cmdCommit->Click = [this] { RunGuarded(QStringLiteral("cmdCommit_Click"), [this] { cmdCommit_Click(); }); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdPrint->Click = [this] { cmdPrint_Click(); };
}

// ---- Load, report objects ---------------------------------------------------------------

void frmGenericAniReport::Form_Load()
{
    // Taken without a test, so the program's global objects have to exist before this form is
    // loaded.
    auto& g = *xavora::g;
    // Clears the mark of an earlier close. While it is set, Form_Activate returns at once.
    m_blnClosing = false;
    // The chart's year steps lie at the right, in the strip between the
    // report view and the command buttons, clear of the view itself.
    cmdGraphBack->Move(10680, 7020, 1815, 285);
    cmdGraphForward->Move(12570, 7020, 1815, 285);
    if (g.strLastForm == QLatin1String("frmGenericAniReport-EMED"))
        fobjResizer = modResize::CreateFormResizer(*this, xavora::MainScreenForm(), true, 7935, 17565);
    else
        fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 7935, 17565);
    modResize::ApplyRulesAndWake(*this);
    // Can leave the screen without report objects. Loading then still goes on to the end, and it
    // is the set-up that refuses to run.
    CreateReportObjects();

    // Ties a wrapper to its combo box. A null for the list field or the extra first item leaves
    // that property as the wrapper has it; the event, criteria and parameter boxes are wrapped
    // that way because what they list differs from report to report.
    auto wrapCombo = [](std::unique_ptr<ulvCombo>& w, forms::ComboBox* c, const char* listField,
                        const char* extraFirst) {
        w = std::make_unique<ulvCombo>();
        w->Client(c);
        if (listField) w->ListField(QString::fromLatin1(listField));
        if (extraFirst) w->EXTRA_FIRST_ITEM(QString::fromLatin1(extraFirst));
    };
    wrapCombo(ulvcboType, cboType, "STName", nullptr);
    wrapCombo(ulvcboRType, cboRType, "STName", nullptr);
    wrapCombo(ulvcboPhysGroup, cboPhysGroup, "SLGDesc", "ANY");
    wrapCombo(ulvcboRPhysGroup, cboRPhysGroup, "SLGDesc", "ANY");
    wrapCombo(ulvcboBreed, cboBreed, "BrdDesc", "ANY");
    wrapCombo(ulvcboRBreed, cboRBreed, "BrdDesc", "ANY");
    wrapCombo(ulvcboGenMale, cboGenMale, "Desc", "ANY");
    // The ram filter starts at its all item.
    cboGenMale->Text(ulvcboGenMale->EXTRA_FIRST_ITEM());
    wrapCombo(ulvcboSex, cboSex, "SexDesc", nullptr);
    wrapCombo(ulvcboRSex, cboRSex, "SexDesc", nullptr);
    wrapCombo(ulvcboStatus, cboStatus, "FullDescription", "ANY");
    wrapCombo(ulvcboAge, cboAge, "Text", "ANY");
    wrapCombo(ulvcboWeight, cboWeight, "Text", "ANY");
    wrapCombo(ulvcboLactNo, cboLactNo, "Text", "ANY");
    wrapCombo(ulvcboEvent1, cboEvent1, nullptr, nullptr);
    wrapCombo(ulvcboEvent2, cboEvent2, nullptr, nullptr);
    wrapCombo(ulvcboADOEvent1, cboADOEvent1, nullptr, nullptr);
    wrapCombo(ulvcboADOEvent2, cboADOEvent2, nullptr, nullptr);
    wrapCombo(ulvcboADOEvent3, cboADOEvent3, nullptr, nullptr);
    wrapCombo(ulvcboADOEvent4, cboADOEvent4, nullptr, nullptr);
    wrapCombo(ulvcboPMBCriteria1, cboPMBCriteria1, nullptr, nullptr);
    wrapCombo(ulvcboPMBCriteria2, cboPMBCriteria2, nullptr, nullptr);
    wrapCombo(ulvcboPMBCriteria3, cboPMBCriteria3, nullptr, nullptr);
    wrapCombo(ulvcboPMBCriteria4, cboPMBCriteria4, nullptr, nullptr);
    wrapCombo(ulvcboPMBCriteria5, cboPMBCriteria5, nullptr, nullptr);
    wrapCombo(ulvcboParameter, cboParameter, nullptr, nullptr);
    wrapCombo(ulvcboParameter1, cboParameter1, nullptr, nullptr);

    auto wrapCheck = [](std::unique_ptr<ulvCheckBox>& w, forms::CheckBox* c) {
        w = std::make_unique<ulvCheckBox>();
        w->Client(c);
    };
    wrapCheck(ulvchkLastCalved, chkLastCalved);
    wrapCheck(ulvchkShowLast6WeeksOnly, chkShowLast6WeeksOnly);
    wrapCheck(ulvchkDOB, chkDOB);
    wrapCheck(ulvchkUseDate, chkUseDate);
    wrapCheck(ulvchkUseDate1, chkUseDate1);
    wrapCheck(ulvchkUseDate2, chkUseDate2);
    wrapCheck(ulvchkEvent1, chkEvent1);
    wrapCheck(ulvchkEvent2, chkEvent2);
    wrapCheck(ulvchkEvent3, chkEvent3);
    wrapCheck(ulvchkEvent4, chkEvent4);
    wrapCheck(ulvchkPMBCriteria, chkPMBCriteria);
    wrapCheck(ulvchkPMBUseDates, chkPMBUseDates);
    wrapCheck(ulvchkVALDetailed, chkVALDetailed);
    wrapCheck(ulvchkVALMedication, chkVALMedication);
    wrapCheck(ulvchkVALFertility, chkVALFertility);

    auto wrapPicker = [](std::unique_ptr<UlvDTPicker>& w, forms::DTPicker* c) {
        w = std::make_unique<UlvDTPicker>();
        w->Client(c);
    };
    wrapPicker(ulvdtpLCFrom, dtpLCFrom);
    wrapPicker(ulvdtpLCTo, dtpLCTo);
    wrapPicker(ulvdtpDoBFrom, dtpDoBFrom);
    wrapPicker(ulvdtpFrom, dtpFrom);
    wrapPicker(ulvdtpTo, dtpTo);
    wrapPicker(ulvdtpFrom1, dtpFrom1);
    wrapPicker(ulvdtpTo1, dtpTo1);
    wrapPicker(ulvdtpFrom2, dtpFrom2);
    wrapPicker(ulvdtpTo2, dtpTo2);
    wrapPicker(ulvdtpEvent1, dtpEvent1);
    wrapPicker(ulvdtpEvent2, dtpEvent2);
    wrapPicker(ulvdtpPMBCriteriaFrom, dtpPMBCriteriaFrom);
    wrapPicker(ulvdtpPMBCriteriaTo, dtpPMBCriteriaTo);
    wrapPicker(ulvdtpVALDate, dtpVALDate);

    // A null mode and a length of 0 leave those settings alone. The settings of the vets' action
    // list pass 3, which holds each of them to three characters, such as 999.
    auto wrapText = [](std::unique_ptr<UlvTextBox>& w, forms::TextBox* c, const char* mode, int maxLen) {
        w = std::make_unique<UlvTextBox>();
        w->Client(c);
        if (mode) w->Use(QString::fromLatin1(mode));
        if (maxLen > 0) c->MaxLength(maxLen);
    };
    wrapText(ulvtxtEvent1, txtEvent1, nullptr, 0);
    wrapText(ulvtxtEvent2, txtEvent2, nullptr, 0);
    wrapText(ulvtxtEvent3, txtEvent3, nullptr, 0);
    wrapText(ulvtxtPMBCriteria1, txtPMBCriteria1, nullptr, 0);
    wrapText(ulvtxtPMBCriteria2, txtPMBCriteria2, nullptr, 0);
    wrapText(ulvtxtVALNSB, txtVALNSB, "Q0", 3);
    wrapText(ulvtxtVALPoNCFrom, txtVALPoNCFrom, "Q0", 3);
    wrapText(ulvtxtVALPoNCTo, txtVALPoNCTo, "Q0", 3);
    wrapText(ulvtxtVALPrNCFrom, txtVALPrNCFrom, "Q0", 3);
    wrapText(ulvtxtVALPrNCTo, txtVALPrNCTo, "Q0", 3);
    wrapText(ulvtxtVALS2PD, txtVALS2PD, "Q0", 3);
    wrapText(ulvtxtVALVWP, txtVALVWP, "Q0", 3);
    wrapText(ulvtxtVALMedInLast, txtVALMedInLast, "Q0", 3);
    wrapText(ulvtxtVALRemainOnRpt, txtVALRemainOnRpt, "Q0", 3);
    wrapText(ulvtxtHHALag, txtHHALag, "Q0", 0);
    wrapText(ulvtxtHHATarget, txtHHATarget, "Q2", 0);

    auto wrapCommand = [](std::unique_ptr<UlvCommand>& w, forms::CommandButton* c) {
        w = std::make_unique<UlvCommand>();
        w->Client(c);
    };
    wrapCommand(ulvcmdHelp, cmdHelp);
    ulvcmdHelp->Use(QStringLiteral("HELP"));
    wrapCommand(ulvcmdAbandon, cmdAbandon);
    wrapCommand(ulvcmdPrint, cmdPrint);
    wrapCommand(ulvcmdDelete, cmdDelete);
    wrapCommand(ulvcmdCommit, cmdCommit);
    wrapCommand(ulvcmdMastitisToggle, cmdMastitisToggle);
    wrapCommand(ulvcmdGraphBack, cmdGraphBack);
    wrapCommand(ulvcmdGraphForward, cmdGraphForward);
    wrapCommand(ulvcmdDateBack, cmdDateBack);
    wrapCommand(ulvcmdDateForward, cmdDateForward);
    wrapCommand(ulvcmdPMBToggle, cmdPMBToggle);

    ulvmsgReport = std::make_unique<ulvGrid>();
    ulvmsgReport->Client(msgReport);
    ulvmsgReport->AllowSort(true);
    ulvflexReport = std::make_unique<ulvHGrid>();
    ulvflexReport->Client(flexReport);
    ulvflexReport->AllowSort(true);
    ulvflexReport->NoReturnTab(true);
    ulvflexReport1 = std::make_unique<ulvHGrid>();
    ulvflexReport1->Client(flexReport1);
    ulvflexReport1->AllowSort(true);

    m_intLast6Weeks = 1;
    // Run after the layout rules have been applied, so that the views share one left edge whatever
    // the rules did to them.
    for (forms::Control* c : std::initializer_list<forms::Control*>{graReport, msgReport, flexReport, flexReport1})
        c->Left(120);
    fraRptView->BorderStyle(0);
    BuildReportTabs();
    // The handlers come after the wrappers and the tabs, so they can count on finding both. The
    // sort benchmark calls this method once more on a loaded screen, so a second call must do no
    // harm.
    AttachReviewHandlers();
    AttachViewHandlers();
}

// Can be called again at no cost: the flag is set at the very end, once both objects exist and are
// tied to the screen. After a failure it stays false, so a later call tries again and the set-up
// can tell that there is nothing to work with.
void frmGenericAniReport::CreateReportObjects()
{
    if (m_blnReportObjects) return;
    // The cast gives null both when the object could not be made and when it is of another type,
    // so the one test below covers the two cases.
    m_Reports = std::dynamic_pointer_cast<CReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CReports")));
    m_AniReports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    if (!m_Reports || !m_AniReports) return;   // the loader has told the user
    // The report object gets this screen and its grids to work on directly. It must not be used on
    // them once the screen has gone.
    m_Reports->frmWorking = this;
    m_Reports->m_flexReport = flexReport;
    m_Reports->m_msgReport = msgReport;
    m_ReportsHelper = std::make_shared<GenericAnimalReportsHelper>();
    // This is the way back from the report code to the screen: the helper is handed to m_Reports
    // below, and through these two calls the report side can have the total line taken off or put
    // back without knowing the screen's methods.
    m_ReportsHelper->AddTotals = [this] { m_ReportsHelper_AddTotals(); };
    m_ReportsHelper->RemoveTotals = [this] { m_ReportsHelper_RemoveTotals(); };
    m_ReportsHelper->Attach(this);
    m_Reports->HelperClass(m_ReportsHelper);
    m_blnReportObjects = true;
}

// ---- The public entry -------------------------------------------------------------------

void frmGenericAniReport::frmGenericAniReportSetUpParams(
    const QString& strRptIn, const QString& strLSTypeIn, const vb::Variant& dtmDateFromIn,
    const vb::Variant& dtmDateTo, const QString& strEarTagIn, const vb::Variant& vntUseDateVal, long lngDryStartIn,
    long lngDryEndIn, const QString& strBCMSFileNameIn, long ertReconciliationTypeIn, const QString& strExtraIn,
    bool blnExtraIn, bool blnShowReportCriteriaIn, const QString& strCriteria1In, const QString& strCriteria2In,
    const QString& strCriteria3In, const QString& strCriteria4In, const QString& strCriteria5In,
    const QString& strRptTitleIn, const QString& strTabRequiredIn, report::Report* rptActiveReportIn,
    const vb::Variant& varLHSHeaderofAR, const vb::Variant& varRHSHeaderofAR, const QString& strPDFNameIn,
    const QString& /*sOZRIProgType*/, const vb::DictionaryPtr& dicParameterOne)
{
    try {
        // Thrown inside the try block on purpose of the flow: it ends in the handler below like
        // any other set-up error, before a member of the null m_Reports is touched.
        if (!m_blnReportObjects) vb::Raise(91, QStringLiteral("frmGenericAniReportSetUpParams"),
                                           QStringLiteral("Object variable or With block variable not set"));
        // The resizer sleeps while bands and grids are moved about and is woken near the end. Work
        // that depends on the final sizes has to come after the waking.
        if (fobjResizer) fobjResizer->Sleep(true);
        // Stays on while the criteria are filled. In the report branch it goes off before LoadData
        // runs, and it is cleared once more at the end for the branch that shows a finished
        // summary.
        m_Reports->m_blnSetUpScreen = true;
        // A negative number means that no tab has been chosen. TabIndexOf returns the same -1 for
        // a key that isn't there, so a tab that this report lacks also counts as no choice.
        long lngStartTab = -1;
        tmrFertIndWarn->Enabled(false);
        m_Reports->m_blnADOMode = false;
        m_Reports->m_strRpt = strRptIn;
        m_Reports->m_strRptTitle = strRptTitleIn.trimmed();
        m_Reports->m_strLSType = strLSTypeIn;
        m_varLHSHeader = varLHSHeaderofAR;
        m_varRHSHeader = varRHSHeaderofAR;
        m_strPDFName = strPDFNameIn;
        m_dicParameterOne = dicParameterOne;
        // A screen set up afresh forgets the criteria of its last run, and
        // its set-up decides afresh which bands its views show.
        ResetCriteriaSnapshot();
        // Forgets bands put away for the criteria page of the last report; otherwise
        // KeepBandsToTheViews would bring back a band that the new report doesn't use.
        m_blnPembleAwayForCriteria = m_blnFrame2AwayForCriteria = false;
        // Nor does it keep the last report's heading row to sort by: each
        // report's set-up names its own, the first row when it names none.
        for (GridWrapper* w : std::initializer_list<GridWrapper*>{ulvmsgReport.get(), ulvflexReport.get(), ulvflexReport1.get()})
            if (w) w->SortRow(0);
        dtpFrom->Value(dtmDateFromIn);
        dtpTo->Value(dtmDateTo);
        // An argument left empty ticks the box, as does true; false clears it. The test for empty
        // must come first, because CBool turns an empty value into false.
        chkUseDate->Value(vntUseDateVal.IsEmpty() || vb::CBool(vntUseDateVal) ? 1 : 0);
        doVetSetup();

        // A report that is already made goes straight to the viewer: no criteria are set up, no
        // data is loaded and no start tab is picked.
        if (rptActiveReportIn) {
            ShowSummaryReport(rptActiveReportIn);
        } else {
            // Must come before the rest of this branch, which compares m_strRpt with the bare
            // codes and would not know one that still has its suffix.
            SplitCodeSuffix();
            // Called directly so that the date boxes follow the tick set above, whether or not
            // setting the value changed it.
            chkUseDate_Click();
            LoadStatusList();
            SetUpCriteriaCombos(strEarTagIn);
            // The three set-ups are tried in turn and the first to return true ends the search, so
            // a code known to an earlier one doesn't reach the later ones. If all three return
            // false, the error is raised. The second is given the code with its suffix cut off,
            // not the one the caller passed.
            if (!SetUpCodeScreen(strLSTypeIn, dtmDateFromIn, strEarTagIn, lngDryStartIn, lngDryEndIn, strExtraIn,
                                 strCriteria1In) &&
                !SetCodeCriteria(m_Reports->m_strRpt, strLSTypeIn, dtmDateFromIn, dtmDateTo, strEarTagIn,
                                 vntUseDateVal, lngDryStartIn, lngDryEndIn, strBCMSFileNameIn,
                                 ertReconciliationTypeIn, strExtraIn, blnExtraIn, blnShowReportCriteriaIn,
                                 strCriteria1In, strCriteria2In, strCriteria3In, strCriteria4In, strCriteria5In,
                                 strRptTitleIn, strTabRequiredIn, rptActiveReportIn) &&
                !SetUpAnimalReportScreen())
                vb::Raise(88001, QStringLiteral("frmGenericAniReportSetUpParams"),
                          QStringLiteral("Unknown Report Type"));
            // The herd health analysis opens on its criteria.
            if (m_Reports->m_strRpt == QLatin1String("HHA")) lngStartTab = TabIndexOf(QStringLiteral("CRITERIA"));
            // May replace the tab chosen just above: the herd health analysis stays on its
            // criteria if the caller asked for them and otherwise goes to its incidents.
            ApplyStartCriteria(lngStartTab, blnShowReportCriteriaIn, strCriteria1In, strCriteria2In,
                               strCriteria3In, strCriteria4In, strCriteria5In);
            if (m_blnLastCalvedOn) cboSex_Change();
            m_Reports->m_blnSetUpScreen = false;
            modResize::QueueShiftControl(*this, fobjResizer.get(), *fraCalculating, fraRptGridHolder, false, false,
                                         fraRptView->Top(), kShiftUnset, kShiftUnset, kShiftUnset);
            // Fitted to the holder as it is now, since doVetSetup may have lowered it and taken
            // height from it.
            fraCalculating->Move(fraCalculating->Left(), fraCalculating->Top(), fraRptGridHolder->Width(),
                                 fraRptGridHolder->Height());
            const QString& code = m_Reports->m_strRpt;
            // Loads here just when no start tab was found and the code isn't one that waits for
            // its tab. In the other cases SelectStartTab, further down, opens the view. The setup
            // flag is already off at this point.
            if (!RunsOnTabOnly(code) && lngStartTab < 0) LoadData(true, false, false);
            Caption(m_Reports->m_strRptTitle);
            // Reads back the caption set on the line before and replaces it with what SetTitle
            // makes of it, so the two lines can't change places.
            Caption(xavora::pf->SetTitle(Caption()));
            if (m_Reports->m_blnADOMode) {
                msgReport->Visible(false);
            } else {
                flexReport->Visible(false);
                flexReport1->Visible(false);
            }
            SelectStartTab(blnShowReportCriteriaIn, lngStartTab, strTabRequiredIn);
        }
        m_Reports->m_blnSetUpScreen = false;
        m_blnForceFormat = false;
        // The criteria frame lies in the same place as the views, so it has to be brought to the
        // front when its tab is the one selected.
        if (forms::Tab* tab = tabRptView->SelectedItem(); tab && tab->Key() == QLatin1String("CRITERIA"))
            fraRptCriteria->ZOrder(0);
        picNotesHolder->Visible(true);
        SetUpNotesPanel();
        if (fobjResizer) fobjResizer->WakeUp(false);
        // Last, after the waking: the layout rules can show the filter panel again, and this call
        // puts it away if the criteria page is open.
        KeepBandsToTheViews();
    } catch (vb::Error& e) {
        // Puts this method's name in front of the source, so the message shows the path the error
        // took. The error is caught by reference so that the change is in what gets shown, and the
        // run state is reset first because the next call may end the program.
        e.source = QStringLiteral("GenericAniReport - SetUpParams | ") + e.source;
        ResetRunState();
        ErrorHandling::ShowErrorAndEnd(e);
    }
}

// For these codes the set-up doesn't load data itself, even when no start tab was found. Codes are
// compared whole, so it has to be asked after SplitCodeSuffix.
bool frmGenericAniReport::RunsOnTabOnly(const QString& code)
{
    return isOneOf(code, {"RECS", "SNET", "SNAE", "HHA", "STM", "HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "CALM",
                          "DOLD", "DOLC", "LCSR", "MACON", "FTVA", "HLAL", "JFTD", "JCSR", "JHSG", "JRBY",
                          "JHSF"});
}

// Cuts what a caller hung on to the code and keeps it apart, leaving the bare code in m_strRpt.
// Codes of the other kinds pass through as they are.
void frmGenericAniReport::SplitCodeSuffix()
{
    CReports& r = *m_Reports;
    // A copy, not a reference: r.m_strRpt is written further down while the parts are still being
    // read from here.
    const QString code = r.m_strRpt;
    const QString first3 = code.left(3);
    if (first3 == QLatin1String("HHA") || first3 == QLatin1String("STM")) {
        QString suffix;
        if (code.size() > 3) {
            // With "HHAL|123" the text after the first three letters is "L|123", so the suffix is
            // "L", the caller's tag "123" and the code "HHA". Plain "HHA" gives an empty suffix.
            // Without a bar m_strCallerTag keeps the value it had.
            const QStringList parts = code.mid(3).split(QLatin1Char('|'));
            suffix = parts.value(0);
            if (parts.size() > 1) m_strCallerTag = parts.value(1);
        }
        r.m_strRptSuffix = suffix;
        r.m_strRpt = first3;
    } else if (first3 == QLatin1String("MMP")) {
        // The code itself stays whole here. This runs before ApplyStartCriteria, which reads
        // m_blnHerdRecordingDates to choose between the quality and the yield tab.
        CheckHerdRecordingDates();
    } else if (code.size() > 4 && code.startsWith(QLatin1String("JFTD"))) {
        // "JFTDX" becomes suffix "X" and code "JFTD". The plain code of four letters doesn't come
        // here and leaves the suffix as it was.
        r.m_strRptSuffix = code.mid(4);
        r.m_strRpt = QStringLiteral("JFTD");
    }
}

// Carries the caller's criteria into the controls and picks the tab to open on, which goes back
// through lngStartTab. A return before the end leaves the caller's number unchanged, and for a
// code named in none of the lists nothing at all is altered.
void frmGenericAniReport::ApplyStartCriteria(long& lngStartTab, bool blnShowReportCriteriaIn,
                                             const QString& strCriteria1In, const QString& strCriteria2In,
                                             const QString&, const QString&, const QString&)
{
    const QString& code = m_Reports->m_strRpt;
    QString key;
    if (isOneOf(code, {"MACON", "MBCS", "HLMOB", "FTSH", "FTCO", "FTSU", "MMP", "MOLA", "FTPR"})) {
        const vb::Variant asDate(strCriteria2In);
        // The text is converted only after it has passed as a date, so an empty or unreadable one
        // leaves the picker at the value the set-up gave it.
        if (!strCriteria2In.isEmpty() && vb::IsDate(asDate)) dtpEvent1->Value(vb::CDate(asDate));
        if (code == QLatin1String("FTSH")) key = QStringLiteral("HEAT");
        else if (code == QLatin1String("MACON")) key = QStringLiteral("CLINICAL");
        else if (code == QLatin1String("FTCO")) key = QStringLiteral("PERFORM");
        else if (code == QLatin1String("FTPR")) key = QStringLiteral("CONCEPTION");
        else if (code == QLatin1String("MMP")) key = m_blnHerdRecordingDates ? QStringLiteral("QUALITY") : QStringLiteral("COWYIELD");
        else if (code == QLatin1String("MOLA")) key = QStringLiteral("DATAINTEGRITY");
        else key = QStringLiteral("SCOREPLOT");
    } else if (code == QLatin1String("FTVA")) {
        // The vets' list runs for the enterprise and the visit date chosen
        // in the report chooser.
        if (m_rsStockTypes && !strCriteria1In.isEmpty() &&
            xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, strCriteria1In, QStringLiteral("STName")))
            cboRType->Text(vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STName")).Value()));
        const vb::Variant visit(strCriteria2In);
        if (!strCriteria2In.isEmpty() && vb::IsDate(visit)) dtpVALDate->Value(vb::CDate(visit));
        // Returns without a tab, so this list opens where SelectStartTab puts it.
        return;
    } else if (code == QLatin1String("HLAL")) {
        key = QStringLiteral("REPORT");
    } else if (code == QLatin1String("HHA") || code == QLatin1String("STM")) {
        if (m_rsEvents && strCriteria2In != cboEvent1->Text()) {
            // The search can fail because the first box limits the events on offer. In that case
            // the box is set to its extra first item, if it has one and isn't already on it, and
            // the search is made again.
            bool found = xavora::DAO_ADO->AlignDAORS(m_rsEvents, strCriteria2In, QStringLiteral("DSDesc"));
            if (!found && ulvcboADOEvent1 && cboADOEvent1->Text() != ulvcboADOEvent1->EXTRA_FIRST_ITEM() &&
                !ulvcboADOEvent1->EXTRA_FIRST_ITEM().isEmpty()) {
                cboADOEvent1->Text(ulvcboADOEvent1->EXTRA_FIRST_ITEM());
                found = xavora::DAO_ADO->AlignDAORS(m_rsEvents, strCriteria2In, QStringLiteral("DSDesc"));
            }
            // Asks where the recordset stands, not whether the search succeeded: past either end
            // there is no row to read, and cboEvent1 keeps its text.
            if (!m_rsEvents->EOF_() && !m_rsEvents->BOF_())
                cboEvent1->Text(vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSDesc")).Value()));
        }
        key = QStringLiteral("INCIDENTS");
    } else if (isOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FTDC", "FDDC", "FDDD", "COST", "DCON", "DCPR",
                              "FTHL", "HRDB", "DLHS", "DLLS", "SVPF", "WEIG", "HPSCC", "HPMA", "MCPS", "SCCAL",
                              "CALM", "DOLC", "DOLD", "ISCC", "SPRM", "SLAM", "SLDN", "SLDT", "SLSW", "SFIN",
                              "SFNS", "SFPD", "SFDL", "SFET", "SFFL", "SSVP", "SEHS", "FAPD", "FNIC", "FVAR",
                              "FTAT"})) {
        // The name is looked up just when it differs from the one in the criteria box; a name that
        // isn't in the list leaves the report view's box alone.
        if (m_rsStockTypes && !strCriteria1In.isEmpty() && strCriteria1In != cboType->Text()) {
            if (xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, strCriteria1In, QStringLiteral("STName")))
                cboRType->Text(vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STName")).Value()));
        }
        // The codes with a tab of their own are named one by one and the rest open on "REPORT".
        // The three that return here have had their enterprise set but keep the caller's tab
        // number.
        if (code == QLatin1String("DCPR")) key = QStringLiteral("PERF");
        else if (code == QLatin1String("SVPF")) key = QStringLiteral("BULLPRF");
        else if (code == QLatin1String("WEIG")) key = QStringLiteral("WLIFE");
        else if (code == QLatin1String("HPSCC")) key = QStringLiteral("LNIR");
        else if (code == QLatin1String("HPMA")) key = QStringLiteral("CMAC");
        else if (code == QLatin1String("CALM")) key = QStringLiteral("CALVPATTERN");
        else if (isOneOf(code, {"SPRM", "SLAM", "SFIN"})) return;
        else key = QStringLiteral("REPORT");
    } else {
        return;
    }
    // A request for the criteria wins over the key found above. If the report has no tab with that
    // key the result is -1, and the set-up then loads the data itself, unless the code is one that
    // waits for its tab.
    lngStartTab = TabIndexOf(blnShowReportCriteriaIn ? QStringLiteral("CRITERIA") : key);
    // For these three the criteria page is noted as the tab last shown though it was never opened,
    // so opening the first view counts as coming from the criteria.
    if ((code == QLatin1String("HHA") || code == QLatin1String("STM") || code == QLatin1String("SVPF")) &&
        !blnShowReportCriteriaIn)
        m_strLastTabKey = QStringLiteral("CRITERIA");
}

// ---- The report-group list --------------------------------------------------------------

void frmGenericAniReport::doVetSetup()
{
    // Makes room for the report-group list and fills it. The room is made once in the life of the
    // screen, the filling is done at each set-up, also for the three codes that don't show the
    // list. It compares the code as the caller gave it, before any suffix is cut.
    auto& g = *xavora::g;
    const QString& code = m_Reports->m_strRpt;
    if (!isOneOf(code, {"CALM", "FTVA", "EMED"})) {
        if (m_lngGroupStripShift == 0) {
            const double height = fraPembleCriteria->Height();
            // Half the panel's height, so 840 gives 420. It is worked out once, while the value is
            // still 0: after that the panel is taller, and half of 1260 would be 630.
            m_lngGroupStripShift = static_cast<long>(std::nearbyint(height / 2.0));
            modResize::QueueShiftControl(*this, fobjResizer.get(), *fraPembleCriteria, fraPembleCriteria, false,
                                         true, 0, 0, 0, -m_lngGroupStripShift);
            // An awake resizer has applied the rule already: the frame grows once.
            if (fraPembleCriteria->Height() == height) fraPembleCriteria->Height(height + m_lngGroupStripShift);
        }
        // The grids make room once: a second set-up of the same screen would
        // otherwise push them further down each time.
        if (!m_blnGroupStripRoom) {
            m_blnGroupStripRoom = true;
            const double shift = m_lngGroupStripShift;
            // With a shift of 420 the holder goes from 840 down to 1260 and from 5580 to 5160
            // high, so its lower edge stays where it was. The grids and the chart inside lose the
            // same height, and the lower limit of 0 covers a window too small for it.
            fraRptGridHolder->Top(fraRptGridHolder->Top() + shift);
            fraRptGridHolder->Height(std::max(0.0, fraRptGridHolder->Height() - shift));
            for (forms::Control* c : std::initializer_list<forms::Control*>{graReport, msgReport, flexReport})
                c->Height(std::max(0.0, c->Height() - shift));
            // The second chart is shortened just when more than 10 would be left of it; otherwise
            // it keeps its height.
            if (graReport1->Height() - shift > 10) graReport1->Height(graReport1->Height() - shift);
        }
        lblPMBCriteriaGrp->Visible(true);
        lvPMBCriteriaGrp->Visible(true);
    }
    auto& items = lvPMBCriteriaGrp->ListItems();
    // Emptied first, since this runs at each set-up and the three groups would otherwise be listed
    // again. Ticks on the old entries go with them.
    items.Clear();
    // The counts and the keys go together by position: with 12 animals in the first group the
    // entry reads "Report Group 'A' (12)". The numbers are those of this moment and are not
    // followed afterwards.
    const std::int16_t counts[] = {g.g_iAnisInGroupA, g.g_iAnisInGroupB, g.g_iAnisInGroupC};
    const char* keys[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        items.Add(0, QString::fromLatin1(keys[i]),
                  QStringLiteral("Report Group '") + QLatin1String(keys[i]) + QStringLiteral("' (") +
                      QString::number(counts[i]) + QLatin1Char(')'));
    auto& headers = lvPMBCriteriaGrp->ColumnHeaders();
    headers.Clear();
    // The list needs a column to show its text in, even though the heading is hidden on the next
    // line. The 100 taken off keeps the column narrower than the list.
    headers.Add(1, QString(), QStringLiteral("Report Name"), lvPMBCriteriaGrp->Width() - 100);
    lvPMBCriteriaGrp->tree()->setHeaderHidden(true);
    lvPMBCriteriaGrp->Sorted(false);
}

// ---- Activation, "Show Report", resize, close request, termination ----------------------

void frmGenericAniReport::Form_Activate()
{
    // Activation can still arrive while the screen is closing; loading data then would work on
    // objects about to go.
    if (m_blnClosing) return;
    auto& g = *xavora::g;
    // Without report objects the code is empty. It then matches none of the codes below, and the
    // form records itself as the last one.
    const QString code = m_Reports ? m_Reports->m_strRpt : QString();
    // For these six codes the name left by another screen stays in place, so code that asks where
    // the user came from isn't answered with this form.
    if (!isOneOf(code, {"LREC", "BCMS", "NIHL", "EMED", "EREC", "EPRO"})) g.strLastForm = Name();
    // A name left here means that something was changed on another screen, and the report is
    // loaded again to show it. It is cleared after the load, so the load can still read it, and
    // the next activation doesn't repeat the work.
    if (!g.g_strLastAmendedItem.isEmpty()) {
        LoadData(true, false, false);
        g.g_strLastAmendedItem.clear();
    }
    bool keep = true;
    SwitchAH(keep);
    // The request is cleared before the click is carried out, because the click can bring another
    // activation, which would otherwise run it a second time.
    if (m_blnCommitOnActivate) {
        // One "Show Report" asked for by the screen that opened this one.
        m_blnCommitOnActivate = false;
        cmdCommit_Click();
    }
}

// Finds the view that stands for the report and opens it; loading the data is left to the tab's
// own handler. Also called from Form_Activate when another screen asked for the report.
void frmGenericAniReport::cmdCommit_Click()
{
    const QString& code = m_Reports->m_strRpt;
    // These have no view to open, and the button takes them straight to the print preview.
    if (isOneOf(code, {"RECS", "SNET", "SNAE"})) {
        cmdPrint_Click();
        return;
    }
    if (code == QLatin1String("EMED")) {
        DiaryShowReport();
        return;
    }
    const int count = tabRptView->Count();
    forms::Tab* tab = nullptr;
    // The tab is looked for in order: "REPORT", then "DETAILS", then the one after the criteria,
    // then the first. With just the tabs "CRITERIA" and "INCIDENTS" the second is opened; with the
    // criteria alone there is nothing to show and the method ends.
    if (TabIndexOf(QStringLiteral("REPORT")) > 0) tab = tabRptView->Item(QStringLiteral("REPORT"));
    else if (TabIndexOf(QStringLiteral("DETAILS")) > 0) tab = tabRptView->Item(QStringLiteral("DETAILS"));
    else if (count > 0 && tabRptView->Item(1)->Key() == QLatin1String("CRITERIA")) tab = count >= 2 ? tabRptView->Item(2) : nullptr;
    else if (count > 0) tab = tabRptView->Item(1);
    if (!tab) return;
    // "Show Report" on the view already shown shows it again.
    if (tabRptView->SelectedItem() == tab) {
        // Selecting the tab that is already selected would change nothing, so the handler is
        // called directly. The flag has to be set before the call, for it is what tells the
        // handler to go ahead although the tab is the same.
        blnForce = true;
        tabRptView_Click();
    } else {
        tabRptView->SelectedItem(tab);
    }
}

void frmGenericAniReport::Form_Resize()
{
    // The general scaling comes first and the steps below correct its result, so they can't go
    // before it. The handler is attached in the constructor, and a resize may come before
    // Form_Load has made the resizer and the report objects, hence the tests for null.
    if (fobjResizer) fobjResizer->resizeControls();
    // The fertility indices keep their two grids one under the other.
    if (m_Reports && m_Reports->m_strRpt == QLatin1String("FIND") && flexReport1 && flexReport1->Visible())
        LayFertilityIndicesGrids();
    // The criteria page shown follows the screen's height.
    if (fraRptCriteria && fraRptCriteria->Visible()) FitCriteriaHolders();
    // The layout rules show the filter panel again where a report uses it.
    KeepBandsToTheViews();
    // Two charts shown side by side share the report view's width again.
    if (graReport && graReport1 && fraRptGridHolder && graReport->Visible() && graReport1->Visible()) {
        // Takes off a margin of 120 on each side and a gap of 120 and halves the rest: 14205 gives
        // 6922.5. The second chart then starts at 7162.5 and ends at 14085, 120 from the edge. It
        // also takes the first chart's top and height, so the two stay level.
        const double width = std::max(0.0, (fraRptGridHolder->Width() - 240 - 120) / 2);
        graReport->Move(120, graReport->Top(), width, graReport->Height());
        graReport1->Move(120 + width + 120, graReport->Top(), width, graReport->Height());
    }
}

// Stretches the animal and event frames down to 120 above the bottom of the criteria page; it
// changes heights and nothing else. At the design size that is 6420 - 120 - 120 = 6180. The vets'
// panel, which lies inside the events frame, gets the same height.
void frmGenericAniReport::FitCriteriaHolders()
{
    if (!fraRptCriteria || !fraAniCriteriaHolder) return;
    const double bottom = fraRptCriteria->Height() - 120;
    fraAniCriteriaHolder->Height(std::max(0.0, bottom - fraAniCriteriaHolder->Top()));
    if (fraEventCriteriaHolder) fraEventCriteriaHolder->Height(fraAniCriteriaHolder->Height());
    if (fraVAL) fraVAL->Height(fraAniCriteriaHolder->Height());
}

// Puts the two bands away while the criteria page is open and brings them back afterwards. It can
// be called at any time and as often as needed, and it has to follow whatever may show a band
// again, such as a resize or the end of a set-up.
void frmGenericAniReport::KeepBandsToTheViews()
{
    forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
    const bool criteria = tab && tab->Key() == QLatin1String("CRITERIA") && fraRptCriteria->Visible();
    // The flag records that the band was hidden here and not by the report. A visible band is
    // hidden and marked; on leaving the criteria it is shown and the mark is cleared. A band that
    // the report itself keeps hidden is never marked, so it stays hidden.
    const auto keep = [criteria](forms::Frame* band, bool& away) {
        if (!band) return;
        if (criteria) {
            if (band->Visible()) {
                band->Visible(false);
                away = true;
            }
        } else if (away) {
            away = false;
            band->Visible(true);
        }
    };
    keep(fraPembleCriteria, m_blnPembleAwayForCriteria);
    keep(Frame2, m_blnFrame2AwayForCriteria);
    // A chart's layout choice lies in the strip the charts leave free under
    // them, at whatever height the report view has.
    for (forms::ComboBox* c : {cboParameter, cboParameter1})
        if (c && c->Visible() && fraRptGridHolder)
            c->Move(120, fraRptGridHolder->Height() - 340, c->Width());
}

void frmGenericAniReport::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Mode 0 is the user closing the window. Only then is the return from a drill-down tried, and
    // if it gives false the window stays open. In the other modes the call is skipped and the
    // close goes ahead.
    if (UnloadMode == 0 && !ReturnFromDrillDown()) Cancel = 1;
}

void frmGenericAniReport::KeepTitleForTerminate()
{
    // Writes into the text that the Terminate handler shares, instead of replacing the pointer,
    // since the handler would go on holding the old one. Without a report object the last title
    // kept stays.
    if (m_Reports) *m_titleForTerminate = m_Reports->m_strRptTitle;
}

// ---- The callback object's events -------------------------------------------------------

void frmGenericAniReport::m_ReportsHelper_AddTotals() { AddTotals(); }
void frmGenericAniReport::m_ReportsHelper_RemoveTotals() { RemoveTotals(); }

// ---- View tabs ----------------------------------------------------------------------------

long frmGenericAniReport::TabIndexOf(const QString& strKey) const
{
    // Counts from 1, as Item does, and returns the first tab with the key. Index 0 is never a
    // result, so callers can test for above 0 or below 0.
    for (int i = 1; i <= tabRptView->Count(); ++i)
        if (tabRptView->Item(i)->Key() == strKey) return i;
    return -1;
}

void frmGenericAniReport::cmdPrint_Click()
{
    // Reached from its own button and also from cmdCommit_Click, for the codes that go straight to
    // the preview.
    PrintPreview();
}

void frmGenericAniReport::SetUpNotesPanel()
{
    BuildNotesPanel();
}

void frmGenericAniReport::ShowSummaryReport(report::Report* rptActiveReportIn)
{
    ShowSummaryInViewer(rptActiveReportIn, m_summaryDesignerTools);
}
