// The maintenance screen: its controls, opening, the start page and the tab
// pages, field checks, keys and unloading.  See frmMaintenance.h.
#include "app/backup/frmMaintenance.h"
#include "app/backup/frmMaintenanceEntry.h"

#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/main/frmXavFixDataEntry.h"
#include "app/ui/Resizer.h"
#include "app/ui/ImageList.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCursor>

namespace {

// Pages are hidden by setting Left to this value, not by Visible. They stay visible to the form
// layer, so tabMaintainOption_Click also disables them, and a page comes back when Left is set
// again.
constexpr double kMaintOutOfSight = -20000000;

// The login screen's design, which the form lays itself over when it is
// opened without one (its own tests).
constexpr double kMaintLoginWidth = 10950, kMaintLoginPanelTop = 120, kMaintLoginPanelWidth = 6480,
                 kMaintLoginPanelHeight = 5160, kMaintLoginHelpLeft = 7020, kMaintLoginHelpWidth = 1440;

// The start-page entries: index, caption, design picture.
struct MaintEntry {
    // The subscript of the entry's panel, icon and label in picInit, imginit and lblinit, and the
    // number showtabs gets. 0 is the panel that holds the entries. 5 has no entry: it serves as a
    // mode of openRunScreen, reached through entry 4.
    int index;
    // Label text, so an ampersand to be seen is doubled. showtabs turns the pair back into one
    // before it uses the text in the window title.
    const char* caption;
    const char* picture;
};
// The captions and pictures of 4 and 6 are starting values: Form_Load replaces them according to
// the vet-module level when it shows those entries.
constexpr MaintEntry kMaintEntries[] = {
    {1, "Data Tools (Backup/Restore/Transfer)", "DataTools"},
    {2, "Update Program", "UpdateProgram"},
    {3, "Configuration && General Settings", "Configuration"},
    {4, "Send Data to Server", "SendToServer"},
    {6, "Block Reporting", "Results"},
};

} // namespace

// Builds the controls and ties the form's events to the private methods. Nothing here reads
// m_login, so the caller can set it after construction, as long as it does so before the form is
// loaded.
frmMaintenance::frmMaintenance() : forms::Form(QStringLiteral("frmMaintenance"))
{
    Caption(QStringLiteral("Backup & Restore"));
    BorderStyle(forms::vbFixedDialog);
    // Lets the form see a key before the control that has the focus, which Form_KeyDown needs to
    // catch help and escape from anywhere on the screen.
    KeyPreview(true);
    // The form places itself: Form_Load computes Top and Left from the login screen.
    StartUpPosition(forms::vbStartUpManual);
    Width(7480);
    Height(3495);
    buildControls();

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Unload = [this](int&) { ReleaseAll(); };
    // Raised by the form layer once the screen's own part is gone: it reads
    // nothing of the screen.
    Terminate = [] {
        // Guarded because the program functions object may be gone by the time the form layer
        // raises this.
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmMaintenance Terminated"));
    };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
}

// Repeats the release done on unloading, for a form destroyed without having been unloaded.
// ReleaseAll can run twice: clearing an empty list or resetting an empty pointer does nothing.
frmMaintenance::~frmMaintenance()
{
    ReleaseAll();
}

// Creates the controls at design positions, in twips for the unstretched form. Form_Load later
// calls StretchPages for the new size and moves the bottom row, so a change of position here has
// to be checked against the sums there.
void frmMaintenance::buildControls()
{
    tabMaintainOption = Add<forms::TabStrip>(QStringLiteral("tabMaintainOption"));
    tabMaintainOption->Move(120, 120, 7185, 2280);
    // The settings entry's five tabs fit the strip.
    tabMaintainOption->FontSize(7);
    tabMaintainOption->Click = [this] { tabMaintainOption_Click(); };
    // Enter on the strip acts as Tab and moves on into the page. The key is zeroed first so that
    // it isn't handled a second time as Enter.
    tabMaintainOption->KeyDown = [](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyReturn) {
            KeyCode = 0;
            Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
        }
    };
    buildStartPage();
    buildBackupRestorePages();
    buildTransferUpdatePages();
    buildSettingsPages();
    buildCommsPages();
    buildInfDiseasePage();

    // The processing panel, over the pages while a long job runs.
    fraProcessing = Add<forms::Frame>(QStringLiteral("fraProcessing"));
    fraProcessing->Move(180, 480, 7065, 1800);
    fraProcessing->Visible(false);
    fraProcessing->Enabled(false);
    // Opaque: the page under it is not seen through the busy picture.
    fraProcessing->widget()->setAutoFillBackground(true);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(1260, 570, 720, 720);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraProcessing);
    lblAction->Move(2580, 810, 2595, 495);
    lblAction->WordWrap(true);
    lblAction->FontBold(true);
    fraTransStatus = Add<forms::Frame>(QStringLiteral("fraTransStatus"), fraProcessing);
    fraTransStatus->Caption(QStringLiteral("Transmission Status"));
    fraTransStatus->Move(1560, 810, 5235, 900);
    fraTransStatus->Visible(false);
    txtTransProgress = Add<forms::TextBox>(QStringLiteral("txtTransProgress"), fraTransStatus);
    txtTransProgress->MultiLine(true);
    txtTransProgress->Locked(true);
    txtTransProgress->Move(90, 270, 5055, 540);

    CD = Add<forms::CommonDialog>(QStringLiteral("CD"));

    // Bottom row, right to left: Help, Launch DOS, Exit, Proceed.
    auto button = [this](forms::CommandButton*& b, const char* name, const char* caption, double left) {
        // The pointer member is taken by reference, so creating the button also fills the member.
        // The spacing is 1440 for the button plus a gap of 90: 1425, 2955, 4485, 6015.
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 2520, 1440, 405);
    };
    button(cmdCommit, "cmdCommit", "&Proceed", 1425);
    button(cmdAbandon, "cmdAbandon", "&Exit", 2955);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    button(cmdDOS, "cmdDOS", "Launch &DOS", 4485);
    // Gets no Click handler here, unlike the other three. wrapControls gives it a wrapper with the
    // use "HELP".
    button(cmdHelp, "cmdHelp", "F1  Help", 6015);
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdDOS->Click = [this] { cmdDOS_Click(); };
}

// Builds one clickable panel per row of kMaintEntries inside picInit[0]. The panels lie on top of
// each other at first; Form_Load decides which are shown and stacks them.
void frmMaintenance::buildStartPage()
{
    fraInitialOptions = Add<forms::Frame>(QStringLiteral("fraInitialOptions"));
    fraInitialOptions->BorderStyle(0);
    fraInitialOptions->Move(120, 120, 7185, 2280);
    picInit[0] = Add<forms::PictureBox>(QStringLiteral("picInit"), fraInitialOptions, 0);
    picInit[0]->Move(1200, 120, 4680, 120);
    picInit[0]->BorderStyle(0);
    picInit[0]->Click = [this] { picInit_Click(0); };
    for (const MaintEntry& e : kMaintEntries) {
        const int i = e.index;
        picInit[i] = Add<forms::PictureBox>(QStringLiteral("picInit"), picInit[0], i);
        picInit[i]->BorderStyle(0);
        picInit[i]->Move(60, 60, 4560, 570);
        imginit[i] = Add<forms::Image>(QStringLiteral("imginit"), picInit[i], i);
        imginit[i]->Move(60, 45, 480, 480);
        imginit[i]->Stretch(true);
        imginit[i]->Picture(ProgramPicture(QString::fromLatin1(e.picture), 32, 32));
        lblinit[i] = Add<forms::Label>(QStringLiteral("lblinit"), picInit[i], i);
        lblinit[i]->Move(660, 150, 3840, 285);
        lblinit[i]->FontBold(true);
        lblinit[i]->Caption(QString::fromLatin1(e.caption));
        // 1 to 3 are shown at each level; 4 and 6 wait for Form_Load, which knows the level.
        picInit[i]->Visible(i <= 3);
        picInit[i]->Click = [this, i] { picInit_Click(i); };
        // The icon and the label cover much of the panel and have clicks of their own, so both are
        // tied to the same entry as the panel behind them.
        imginit[i]->Click = [this, i] { showtabs(i); };
        lblinit[i]->Click = [this, i] { showtabs(i); };
    }
}

namespace {

// A page's caption label, set a little below the top of the box it names.
void maintPageLabel(forms::Form& form, forms::Label*& l, const char* name, const char* caption, forms::Control* in,
                    double left, double top, double width)
{
    l = form.Add<forms::Label>(QString::fromLatin1(name), in);
    l->Caption(QString::fromLatin1(caption));
    // The 45 brings the text level with the box beside it, so callers pass the same top for the
    // label and its combo, for example 360 for both on the backup page.
    l->Move(left, top + 45, width, 255);
}

// Creates a combo box, stores it in the member passed by reference and gives it the common height
// of 315. The list itself is attached elsewhere, through the wrapper made in wrapControls.
void maintPageCombo(forms::Form& form, forms::ComboBox*& c, const char* name, forms::Control* in, double left,
                    double top, double width)
{
    c = form.Add<forms::ComboBox>(QString::fromLatin1(name), in);
    c->Move(left, top, width, 315);
}

} // namespace

// Builds the backup page and the restore page, both parked out of sight. The restore page has an
// internal and an external half at the same top, of which one at a time is meant to be in view.
void frmMaintenance::buildBackupRestorePages()
{
    auto label = [this](forms::Label*& l, const char* name, const char* caption, forms::Control* in, double left,
                        double top, double width) { maintPageLabel(*this, l, name, caption, in, left, top, width); };
    auto combo = [this](forms::ComboBox*& c, const char* name, forms::Control* in, double left, double top,
                        double width) { maintPageCombo(*this, c, name, in, left, top, width); };

    fraBackup = Add<forms::Frame>(QStringLiteral("fraBackup"));
    fraBackup->Move(kMaintOutOfSight, 480, 7065, 1800);
    label(lblBackUpDrives, "lblBackUpDrives", "Backup Destination", fraBackup, 240, 360, 1800);
    combo(cboBackUpDrives, "cboBackUpDrives", fraBackup, 2100, 360, 3600);
    chkBackupCycle = Add<forms::CheckBox>(QStringLiteral("chkBackupCycle"), fraBackup);
    chkBackupCycle->Caption(QStringLiteral("Part of Backup Cycle?"));
    chkBackupCycle->Move(2100, 840, 2400, 285);
    // Change and Click share one handler here and on most other combos of these pages, so the page
    // follows the box whichever of the two events reports the new value.
    cboBackUpDrives->Change = [this] { cboBackUpDrives_Change(); };
    cboBackUpDrives->Click = [this] { cboBackUpDrives_Change(); };

    fraRestore = Add<forms::Frame>(QStringLiteral("fraRestore"));
    fraRestore->Move(kMaintOutOfSight, 480, 7065, 1800);
    fraRestoreType = Add<forms::Frame>(QStringLiteral("fraRestoreType"), fraRestore);
    fraRestoreType->Caption(QStringLiteral("Restore From - "));
    fraRestoreType->Move(60, 120, 3000, 600);
    optRestoreExternal = Add<forms::OptionButton>(QStringLiteral("optRestoreExternal"), fraRestoreType);
    optRestoreExternal->Caption(QStringLiteral("External"));
    optRestoreExternal->Move(240, 270, 1200, 255);
    optRestoreInternal = Add<forms::OptionButton>(QStringLiteral("optRestoreInternal"), fraRestoreType);
    optRestoreInternal->Caption(QStringLiteral("Internal"));
    optRestoreInternal->Move(1560, 270, 1200, 255);
    // Set before the Click handlers are attached below, so that choosing the default can't run
    // ShowRestoreSource while the internal and external frames don't exist yet.
    optRestoreInternal->Value(true);
    for (forms::OptionButton* o : {optRestoreExternal, optRestoreInternal}) {
        o->Click = [this] { ShowRestoreSource(); };
        // The button is captured by value as a pointer, so each handler keeps its own button after
        // the loop has moved on.
        o->KeyDown = [this, o](int& KeyCode, int) { optRestore_KeyDown(o, KeyCode); };
    }

    fraRestoreInternal = Add<forms::Frame>(QStringLiteral("fraRestoreInternal"), fraRestore);
    fraRestoreInternal->Caption(QStringLiteral("Internal"));
    fraRestoreInternal->Move(60, 840, 6000, 1020);
    label(lblIntResDataSets, "lblIntResDataSets", "Data Set", fraRestoreInternal, 120, 240, 1000);
    combo(cboIntResDataSets, "cboIntResDataSets", fraRestoreInternal, 1200, 240, 4620);
    label(lblIntResLevel, "lblIntResLevel", "Level", fraRestoreInternal, 120, 600, 1000);
    combo(cboIntResLevel, "cboIntResLevel", fraRestoreInternal, 1200, 600, 4620);
    cboIntResDataSets->Change = [this] { cboIntResDataSets_Change(); };
    cboIntResDataSets->Click = [this] { cboIntResDataSets_Change(); };

    fraRestoreExternal = Add<forms::Frame>(QStringLiteral("fraRestoreExternal"), fraRestore);
    fraRestoreExternal->Caption(QStringLiteral("External"));
    // Starts parked and disabled to agree with the default choice, Internal.
    fraRestoreExternal->Move(kMaintOutOfSight, 840, 6000, 1380);
    fraRestoreExternal->Enabled(false);
    label(lblExtResDrives, "lblExtResDrives", "Source", fraRestoreExternal, 120, 240, 1700);
    combo(cboExtResDrives, "cboExtResDrives", fraRestoreExternal, 1860, 240, 3960);
    label(lblExtResLevel, "lblExtResLevel", "Backup Level", fraRestoreExternal, 120, 600, 1700);
    combo(cboExtResLevel, "cboExtResLevel", fraRestoreExternal, 1860, 600, 3960);
    label(lblExtResDataSets, "lblExtResDataSets", "Data Set to Restore", fraRestoreExternal, 120, 960, 1700);
    combo(cboExtResDataSets, "cboExtResDataSets", fraRestoreExternal, 1860, 960, 3960);
    cboExtResDrives->Validate = [this](bool& Cancel) { cboExtResDrives_Validate(Cancel); };
    cboExtResLevel->Change = [this] { cboExtResLevel_Change(); };
    cboExtResLevel->Click = [this] { cboExtResLevel_Change(); };
    cboExtResLevel->GotFocus = [this] { cboExtResLevel_GotFocus(); };
    cboExtResLevel->LostFocus = [this] { cboExtResLevel_LostFocus(); };
    cboExtResDataSets->Change = [this] { cboExtResDataSets_Change(); };
    cboExtResDataSets->Click = [this] { cboExtResDataSets_Change(); };
    cboExtResDataSets->GotFocus = [this] { cboExtResDataSets_GotFocus(); };
}

void frmMaintenance::buildTransferUpdatePages()
{
    auto label = [this](forms::Label*& l, const char* name, const char* caption, forms::Control* in, double left,
                        double top, double width) { maintPageLabel(*this, l, name, caption, in, left, top, width); };
    auto combo = [this](forms::ComboBox*& c, const char* name, forms::Control* in, double left, double top,
                        double width) { maintPageCombo(*this, c, name, in, left, top, width); };

    FraTransfer = Add<forms::Frame>(QStringLiteral("FraTransfer"));
    FraTransfer->Move(kMaintOutOfSight, 480, 7065, 1800);
    fraTransferType = Add<forms::Frame>(QStringLiteral("fraTransferType"), FraTransfer);
    fraTransferType->Caption(QStringLiteral("Transfer Type - "));
    fraTransferType->Move(60, 120, 3000, 600);
    // Neither direction is chosen at the start, in contrast to the restore page. The transfer page
    // accordingly opens with Proceed disabled.
    optTransfer[0] = Add<forms::OptionButton>(QStringLiteral("optTransfer"), fraTransferType, 0);
    optTransfer[0]->Caption(QStringLiteral("In"));
    optTransfer[0]->Move(240, 270, 900, 255);
    optTransfer[1] = Add<forms::OptionButton>(QStringLiteral("optTransfer"), fraTransferType, 1);
    optTransfer[1]->Caption(QStringLiteral("Out"));
    optTransfer[1]->Move(1500, 270, 900, 255);
    optTransfer[0]->Click = [this] { optTransfer_Click(0); };
    optTransfer[1]->Click = [this] { optTransfer_Click(1); };

    // The two halves lie in the transfer frame's area, below the type choice.
    fraTransferOut = Add<forms::Frame>(QStringLiteral("fraTransferOut"));
    // A child of the form and not of FraTransfer, so parking FraTransfer doesn't take it along:
    // tabMaintainOption_Click has to park both halves by name. The top of 1230 is FraTransfer's
    // 480 plus 750, the same sum StretchPages uses.
    fraTransferOut->Move(kMaintOutOfSight, 1230, 6945, 1000);
    fraTransferOut->Enabled(false);
    label(lblTranOutDatasets, "lblTranOutDatasets", "Data Set to Transfer", fraTransferOut, 120, 240, 1900);
    combo(cboTranOutDatasets, "cboTranOutDatasets", fraTransferOut, 2100, 240, 3600);
    label(lblTranOutDrives, "lblTranOutDrives", "Transfer Destination", fraTransferOut, 120, 600, 1900);
    combo(cboTranOutDrives, "cboTranOutDrives", fraTransferOut, 2100, 600, 3600);
    chkAddOtherFiles = Add<forms::CheckBox>(QStringLiteral("chkAddOtherFiles"));
    chkAddOtherFiles->Caption(QStringLiteral("Add Other Files"));
    chkAddOtherFiles->Move(kMaintOutOfSight, 1230, 1800, 255);
    // Shown and hidden through Visible, unlike the frames. Code that brings it up must set
    // Visible, Enabled and Left, since it also starts out of sight.
    chkAddOtherFiles->Visible(false);
    chkAddOtherFiles->Enabled(false);
    // Tied to Click alone, so text typed into this box doesn't run the handler by way of Change.
    cboTranOutDatasets->Click = [this] { cboTranOutDatasets_Click(); };
    cboTranOutDrives->Change = [this] { cboTranOutDrives_Change(); };
    cboTranOutDrives->Click = [this] { cboTranOutDrives_Change(); };

    fraTransferIn = Add<forms::Frame>(QStringLiteral("fraTransferIn"));
    fraTransferIn->Move(kMaintOutOfSight, 1230, 6945, 1000);
    fraTransferIn->Enabled(false);
    label(lblTranInDrives, "lblTranInDrives", "Transfer Source", fraTransferIn, 120, 240, 1900);
    combo(cboTranInDrives, "cboTranInDrives", fraTransferIn, 2100, 240, 3600);
    label(lblTranInDatasets, "lblTranInDatasets", "Data Set to Transfer", fraTransferIn, 120, 600, 1900);
    combo(cboTranInDatasets, "cboTranInDatasets", fraTransferIn, 2100, 600, 3600);
    cmdFind = Add<forms::CommandButton>(QStringLiteral("cmdFind"), fraTransferIn);
    cmdFind->Caption(QStringLiteral("&Find File"));
    cmdFind->Move(5760, 600, 1080, 315);
    cboTranInDrives->Change = [this] { cboTranInDrives_Change(); };
    cboTranInDrives->Click = [this] { cboTranInDrives_Change(); };
    cboTranInDrives->Validate = [this](bool& Cancel) { cboTranInDrives_Validate(Cancel); };
    cboTranInDatasets->GotFocus = [this] { cboTranInDatasets_GotFocus(); };
    cboTranInDatasets->Change = [this] { cboTranInDatasets_Change(); };
    cboTranInDatasets->Click = [this] { cboTranInDatasets_Change(); };
    cmdFind->Click = [this] { cmdFind_Click(); };

    fraUpdate = Add<forms::Frame>(QStringLiteral("fraUpdate"));
    fraUpdate->Move(kMaintOutOfSight, 480, 7065, 1800);
    label(lblUpdateDrive, "lblUpdateDrive", "Update Process", fraUpdate, 240, 360, 1800);
    combo(cboUpdateDrive, "cboUpdateDrive", fraUpdate, 2100, 360, 3600);
    label(lblUpdateSource, "lblUpdateSource", "Update Drive", fraUpdate, 240, 780, 1800);
    combo(cboUpdateSource, "cboUpdateSource", fraUpdate, 2100, 780, 3600);
    cboUpdateDrive->Change = [this] { cboUpdateDrive_Change(); };
    cboUpdateDrive->Click = [this] { cboUpdateDrive_Change(); };
    cboUpdateSource->Change = [this] { cboUpdateSource_Change(); };
    cboUpdateSource->Click = [this] { cboUpdateSource_Change(); };
    cboUpdateSource->Validate = [this](bool& Cancel) { cboUpdateSource_Validate(Cancel); };

    // Put Data On Server.
    fraSrvPutToServer = Add<forms::Frame>(QStringLiteral("fraSrvPutToServer"));
    fraSrvPutToServer->Move(kMaintOutOfSight, 480, 6255, 4000);
    lblSrvPutInstruction = Add<forms::Label>(QStringLiteral("lblSrvPutInstruction"), fraSrvPutToServer);
    lblSrvPutInstruction->Caption(QStringLiteral(
        "Please select the sets of data which you would like to put on the server then click Proceed"));
    lblSrvPutInstruction->WordWrap(true);
    lblSrvPutInstruction->Move(180, 150, 5895, 435);
    // Element 0 of a growing list, created hidden. The subscript in the next line relies on the
    // list being empty before, which holds because the controls are built once, from the
    // constructor.
    chkData.push_back(Add<forms::CheckBox>(QStringLiteral("chkData"), fraSrvPutToServer, 0));
    chkData[0]->Move(180, 600, 1395, 255);
    chkData[0]->Visible(false);
}

// Sizes and places the form over the login screen, picks the start-page entries for the level,
// stretches the pages, wraps the controls and then opens the first page. The order matters: the
// sizes depend on the number of entries, and the lookups Combo, TextWrapper and CheckWrapper
// return null until wrapControls has run.
void frmMaintenance::Form_Load()
{
    auto& g = *xavora::g;
    // 1. Caption and design size.
    Caption(xavora::pf ? xavora::pf->SetTitle(QStringLiteral("Backup & Restore")) : Caption());
    // The design size is set again because dx and dy below are measured against Width and Height,
    // and the page frames still have their design sizes at this point.
    Width(7480);
    Height(3495);
    fraCommsOuter->Height(fraProcessing->Height());
    fraServers->Height(1755);
    fraDialUp->Height(1755);
    // Takes the update page's design area. This has to come before StretchPages, which grows both
    // frames by the same amount.
    fraSysPassword->Move(fraSysPassword->Left(), fraUpdate->Top(), fraUpdate->Width(), fraUpdate->Height());
    lblConsultVet->Visible(false);

    // 2. Laid over the login's data-set panel.
    const bool haveLogin = m_login.form && m_login.picVetDataSetHolder;
    // Each measure falls back by itself: the Help button's place can come from the design values
    // even when the rest is read from a real login screen.
    const double loginTop = haveLogin ? m_login.form->Top() : 0;
    const double loginLeft = haveLogin ? m_login.form->Left() : 0;
    const double loginWidth = haveLogin ? m_login.form->Width() : kMaintLoginWidth;
    const double panelTop = haveLogin ? m_login.picVetDataSetHolder->Top() : kMaintLoginPanelTop;
    const double panelWidth = haveLogin ? m_login.picVetDataSetHolder->Width() : kMaintLoginPanelWidth;
    const double panelHeight = haveLogin ? m_login.picVetDataSetHolder->Height() : kMaintLoginPanelHeight;
    const double helpLeft = haveLogin && m_login.cmdHelp ? m_login.cmdHelp->Left() : kMaintLoginHelpLeft;
    const double helpWidth = haveLogin && m_login.cmdHelp ? m_login.cmdHelp->Width() : kMaintLoginHelpWidth;
    // The amounts by which the form differs from its design size; either may be negative. With the
    // fallback values dx is 6480 + 160 - 7480 = -840 and dy is 5160 + 600 - 3495 = 2265, giving a
    // form of 6640 by 5760.
    double dx = std::round(panelWidth + 160 - Width());
    double dy = std::round(panelHeight + 600 - Height());

    // 3. The entries shown at this vet-module level.
    const int level = g.g_intXavLevel;
    double grow = 0;
    int shown = 0;
    // Puts an entry in the next free slot or hides it. Slots are 690 apart, a panel of 570 plus a
    // gap of 120, so the tops run 60, 750, 1440 and so on. A hidden entry uses no slot, and the
    // order of the calls is the order on the screen.
    auto place = [&](int i, bool visible) {
        if (!visible) {
            picInit[i]->Visible(false);
            return;
        }
        picInit[i]->Move(60, 60 + shown * 690);
        picInit[i]->Visible(true);
        ++shown;
        grow += picInit[i]->Height();
    };
    place(1, true);
    place(2, true);
    place(3, true);
    // Entry 4 means different things by level: tabs for sending data at level 4, the benchmarking
    // screen at 2 and 9, nothing elsewhere. These conditions must agree with those in showtabs.
    if (level == 4) {
        lblinit[4]->Caption(QStringLiteral("Send Data to Server"));
        place(4, true);
    } else if (level == 2 || level == 9) {
        lblinit[4]->Caption(QStringLiteral("Benchmarking"));
        imginit[4]->Picture(frmMenusGeneralPicture(QStringLiteral("BENCHMARKING")));
        place(4, true);
    } else {
        place(4, false);
    }
    if (level != 3 && level != 9) {
        lblinit[6]->Caption(QStringLiteral("Block Reporting"));
        imginit[6]->Picture(frmMenusGeneralPicture(QStringLiteral("Results")));
        place(6, true);
        // At levels 2 and 4 five entries are shown, so the form gets 450 more height. This must
        // happen before dy is applied to the form, the pages and the buttons.
        if (level == 2 || level == 4) dy += 450;
    } else {
        place(6, false);
    }
    // Fits the holder to the entries shown: three give 2190, four 2880, five 3570. StretchPages
    // reads this height to centre the holder.
    picInit[0]->Height(120.0 + shown * 690);
    (void)grow;
    Height(Height() + dy);
    Width(Width() + dx);
    Top(loginTop + panelTop);
    // Centred across the login screen with the width just set. With the fallback values this is
    // (10950 - 6640) / 2 = 2155.
    Left(loginLeft + (loginWidth - Width()) / 2);

    // 4. Pages to the new size.
    StretchPages(dx, dy);

    // 5. The bottom buttons under the login's Help button.
    for (forms::CommandButton* b : {cmdHelp, cmdDOS, cmdAbandon, cmdCommit}) b->Width(helpWidth);
    // Turns the login's coordinate into one of this form by taking off the form's offset: 7020 -
    // 2155 = 4865 with the fallback values. The other buttons are then chained leftwards, each
    // reading the Left of the one before, at 3335, 1805 and 275.
    cmdHelp->Left(helpLeft - (loginWidth - Width()) / 2);
    cmdDOS->Left(cmdHelp->Left() - 90 - cmdDOS->Width());
    cmdAbandon->Left(cmdDOS->Left() - 90 - cmdAbandon->Width());
    cmdCommit->Left(cmdAbandon->Left() - 90 - cmdCommit->Width());
    // Moves the row down with the form's growth: 2520 + 2265 + 50 = 4835 in the fallback case.
    for (forms::CommandButton* b : {cmdHelp, cmdDOS, cmdAbandon, cmdCommit}) b->Top(b->Top() + dy + 50);

    // 6.
    Resizer::SmallForm_SetSize(*this, std::round(Width()), std::round(Height()), true);

    // 7. and 9. The wrappers and the communications settings.
    wrapControls();
    m_clsEmailP = std::make_unique<CEmailPUlv>();

    // 8. The start page, or the Updates page after an update.
    m_strCurTabKey.clear();
    // showtabs already selects the Updates page, and the SelectTab after it finds that page
    // current and changes nothing. The flag stays set here, because Form_Activate still needs it
    // to place the focus and clears it then.
    if (g.g_blnUpdate) {
        showtabs(2);
        SelectTab(QStringLiteral("PU"));
    } else {
        ShowStartPage();
    }
}

// Applies the form's change of size to the pages. It adds to the current sizes, so a second call
// would stretch them again; Form_Load calls it once. The frames for report parameters, infectious
// diseases, Fertex and the server page keep their design sizes.
void frmMaintenance::StretchPages(double dx, double dy)
{
    // Stops at 0 because dx or dy can be negative and a control can't have a size below nothing.
    auto grow = [dx, dy](forms::Control* c) {
        c->Width(std::max(0.0, c->Width() + dx));
        c->Height(std::max(0.0, c->Height() + dy));
    };
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             tabMaintainOption, fraProcessing, fraBackup, fraRestore, FraTransfer, fraUpdate, fraSync, fraCommsOuter,
             TabComms, fraSysPassword})
        grow(c);
    // These two take half the change each, so together they use up the full dx.
    for (forms::Control* c : std::initializer_list<forms::Control*>{fraDialUp, fraServers}) c->Width(c->Width() + dx / 2);
    for (forms::Control* c : std::initializer_list<forms::Control*>{fraTransferIn, fraTransferOut}) {
        c->Width(c->Width() + dx);
        // The halves lie below the transfer type choice, so they get 800 less than the page. With
        // dy at 2265 the height is 1000 + 2265 - 800 = 2465 and the bottom edge 3695, inside
        // FraTransfer's 4545.
        c->Height(c->Height() + dy - 800);
        c->Top(FraTransfer->Top() + 750);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{fraPassword, fraPracticeEmail})
        c->Width(c->Width() + dx);
    // The start page takes over the strip's area, so this has to follow the growing of the strip
    // above.
    fraInitialOptions->Move(tabMaintainOption->Left(), tabMaintainOption->Top(), tabMaintainOption->Width(),
                            tabMaintainOption->Height());
    // Centres the entries but keeps them at least 60 from the top when they're taller than the
    // room left.
    picInit[0]->Move((fraInitialOptions->Width() - picInit[0]->Width()) / 2,
                     std::max(60.0, (fraInitialOptions->Height() - picInit[0]->Height()) / 2));
}

// Gives the controls their program wrappers and keeps each under its control's name, for the
// lookups below. The lists are appended to, so this is meant to run once per load; ReleaseAll
// empties them.
void frmMaintenance::wrapControls()
{
    // An empty field name or a match length of 0 leaves the wrapper's own default untouched.
    auto combo = [this](forms::ComboBox* c, const QString& field, int matchLen) {
        auto w = std::make_unique<ulvCombo>();
        w->Client(c);
        if (!field.isEmpty()) w->ListField(field);
        if (matchLen) w->MatchLen(matchLen);
        m_combos.emplace_back(c->Name(), std::move(w));
    };
    for (forms::ComboBox* c : {cboIntResDataSets, cboTranOutDatasets}) combo(c, QStringLiteral("Code"), 0);
    for (forms::ComboBox* c : {cboExtResDataSets, cboIntResLevel, cboExtResLevel, cboTranInDatasets})
        combo(c, QStringLiteral("FullDescription"), 0);
    // The drive and update-process boxes are given a match length of 1, unlike the data-set and
    // level boxes above.
    for (forms::ComboBox* c :
         {cboBackUpDrives, cboExtResDrives, cboTranOutDrives, cboTranInDrives, cboUpdateSource, cboUpdateDrive})
        combo(c, QStringLiteral("FullDescription"), 1);
    combo(cboInfDieOrder, QString(), 0);

    m_gridInfDie = std::make_unique<ulvHGrid>();
    m_gridInfDie->Client(msgInfDie);

    auto text = [this](forms::TextBox* t, const QString& use, bool caps) {
        auto w = std::make_unique<UlvTextBox>();
        w->Client(t);
        if (!use.isEmpty()) w->Use(use);
        if (caps) w->CapsOnly(true);
        m_texts.emplace_back(t->Name(), std::move(w));
    };
    text(txtHangupDelay, QStringLiteral("Q0"), false);
    // The report ranges are numbered from 1 to 7; subscript 0 isn't wrapped.
    for (int i = 1; i <= 7; ++i) {
        text(txtRFrom[i], QStringLiteral("Q0"), false);
        text(txtRTo[i], QStringLiteral("Q0"), false);
    }
    for (forms::TextBox* t : {txtVWP, txtServe2PD, txtPredictDue, txtDryPeriod, txtFTexCItarget})
        text(t, QStringLiteral("Q0"), false);
    for (forms::TextBox* t : {txtFTexSCtarget, txtFTexFCCtarget}) text(t, QStringLiteral("Q1"), false);
    for (forms::TextBox* t : {txtFTexCIcost, txtFTexSCcost, txtFTexFCccost}) text(t, QStringLiteral("C"), false);
    text(txtDialPrefix, QString(), true);
    // These boxes get a wrapper with neither a use nor capitals, so that TextWrapper finds them by
    // name like the others.
    for (forms::TextBox* t : {txtInfDieCode, txtinfDieProcess, txtInfDieDescription, txtTelNo, txtUserName, txtPwd,
                              txtPwdC, txtIncMail, txtOutMail, txtServerAcc, txtServerPwd, txtServerPwdC,
                              txtCureTherapy, txtPreventionTherapy, txtSysPassword, txtSysPasswordConfirm,
                              txtPracticeEmailAddress})
        text(t, QString(), false);

    auto command = [this](forms::CommandButton* b, const QString& use) {
        auto w = std::make_unique<UlvCommand>();
        w->Client(b);
        if (!use.isEmpty()) w->Use(use);
        m_commands.emplace_back(b->Name(), std::move(w));
    };
    command(cmdHelp, QStringLiteral("HELP"));
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdDOS, cmdFind, cmdInfDieRemove, cmdInfDieCancel,
                                    cmdInfDieSave, cmdComsReset, cmdPracticeLogoBrowse, cmdPracticeLogoClear,
                                    cmdGroupBrowse, cmdGroupClear})
        command(b, QString());

    for (forms::CheckBox* c : {chkBackupCycle, chkAddOtherFiles, chkNoDial, chkOwnDialing}) {
        auto w = std::make_unique<ulvCheckBox>();
        w->Client(c);
        m_checks.emplace_back(c->Name(), std::move(w));
    }
}

// Finds the wrapper of a combo box by control name, ignoring case. The answer is null for a name
// that wasn't wrapped, before wrapControls and after ReleaseAll. The form keeps ownership, so a
// caller shouldn't hold the pointer past unloading.
ulvCombo* frmMaintenance::Combo(const QString& strName) const
{
    for (const auto& [name, w] : m_combos)
        if (name.compare(strName, Qt::CaseInsensitive) == 0) return w.get();
    return nullptr;
}

// Works like Combo, over the text boxes. Boxes that wrapControls doesn't list, such as the
// transmission progress box, give null.
UlvTextBox* frmMaintenance::TextWrapper(const QString& strName) const
{
    for (const auto& [name, w] : m_texts)
        if (name.compare(strName, Qt::CaseInsensitive) == 0) return w.get();
    return nullptr;
}

// Works like Combo, over the check boxes. Four are wrapped; the data-set boxes of the server page
// aren't among them and give null.
ulvCheckBox* frmMaintenance::CheckWrapper(const QString& strName) const
{
    for (const auto& [name, w] : m_checks)
        if (name.compare(strName, Qt::CaseInsensitive) == 0) return w.get();
    return nullptr;
}

void frmMaintenance::picInit_Click(int Index)
{
    // Index 0 is the holder behind the entries, so a click between two entries does nothing.
    if (Index > 0) showtabs(Index);
}

// Opens a start-page entry. Entries with pages get their tabs, title and Back button, and the
// strip replaces the start page; benchmarking and block reporting open another screen and leave
// the start page as it is. The tab set depends on the level.
void frmMaintenance::showtabs(int intIndex)
{
    const int level = xavora::g->g_intXavLevel;
    const bool tabEntry = intIndex == 1 || intIndex == 2 || intIndex == 3 || (intIndex == 4 && level == 4);
    if (tabEntry) {
        tabMaintainOption->Clear();
        QString caption;
        for (const MaintEntry& e : kMaintEntries)
            if (e.index == intIndex) caption = QString::fromLatin1(e.caption);
        // Read from the label and not from the table, because Form_Load sets this caption by
        // level.
        if (intIndex == 4) caption = lblinit[4]->Caption();
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        Caption(xavora::pf ? xavora::pf->SetTitle(caption) : caption);
        // The same button serves as Back on the tab pages and as Exit on the start page, where
        // tabMaintainOption_Click restores its caption.
        cmdAbandon->Caption(QStringLiteral("&Back"));
    }
    // Tabs are added without their Click running: the page shows once, below.
    switch (intIndex) {
    case 1:
        tabMaintainOption->Add(0, QStringLiteral("BACKUP"), QStringLiteral("Backup"));
        tabMaintainOption->Add(0, QStringLiteral("RESTORE"), QStringLiteral("Restore"));
        tabMaintainOption->Add(0, QStringLiteral("TOTI"), QStringLiteral("Transfer In / Out"));
        break;
    case 2:
        tabMaintainOption->Add(0, QStringLiteral("PU"), QStringLiteral("Updates"));
        break;
    case 3:
        tabMaintainOption->Add(0, QStringLiteral("COMMS"), QStringLiteral("Comms"));
        tabMaintainOption->Add(0, QStringLiteral("BMPARAMS"), QStringLiteral("Report Parameters"));
        tabMaintainOption->Add(0, QStringLiteral("SYSGEN"), QStringLiteral("General"));
        // At levels 1 and 4 Synchronisation goes in front of the tabs already added, yet Comms
        // stays the selected one. The other levels get Infectious Diseases and Fertex Parameters
        // at the end instead, five tabs altogether.
        if (level == 1 || level == 4) {
            tabMaintainOption->Add(1, QStringLiteral("SYNC"), QStringLiteral("Synchronisation"));
        } else {
            tabMaintainOption->Add(0, QStringLiteral("INFDIE"), QStringLiteral("Infectious Diseases"));
            tabMaintainOption->Add(0, QStringLiteral("FERTEX"), QStringLiteral("Fertex Parameters"));
        }
        break;
    case 4:
        if (level == 4) {
            tabMaintainOption->Add(0, QStringLiteral("SRVPUT"), QStringLiteral("Put Data On Server"));
            tabMaintainOption->Add(1, QStringLiteral("SYNC"), QStringLiteral("Server Location"));
        } else if (level == 2 || level == 9) {
            // Mode 5 is benchmarking. tabEntry is false at these levels, so the strip has not been
            // cleared and the method returns below.
            openRunScreen(5);
        }
        break;
    case 6:
        // Tests the level again, although Form_Load hides this entry at levels 3 and 9.
        if (level != 3 && level != 9) openRunScreen(6);
        break;
    default:
        break;
    }
    if (!tabEntry) return;
    // The first tab added is the one selected; one inserted in first place later does not take it.
    const QString first = intIndex == 1   ? QStringLiteral("BACKUP")
                          : intIndex == 2 ? QStringLiteral("PU")
                          : intIndex == 3 ? QStringLiteral("COMMS")
                                          : QStringLiteral("SRVPUT");
    // The strip was parked when the start page came up; the start page, which is hidden through
    // Visible, still holds the right Left.
    tabMaintainOption->Left(fraInitialOptions->Left());
    tabMaintainOption->Enabled(true);
    fraInitialOptions->Visible(false);
    // Without this, a key left from an earlier visit could equal the new one, and
    // tabMaintainOption_Click would take the page as already shown.
    m_strCurTabKey.clear();
    SelectTab(first);
}

// The data-set tick screen of benchmarking (5) or block reporting (6), in
// the login screen's place; the start page stays.
void frmMaintenance::openRunScreen(int intMode)
{
    frmXavFixDataArgs args;
    args.intMode = intMode;
    args.owner = this;
    // Without a login screen the data-set screen is laid over this form.
    args.placeOver = m_login.form ? m_login.form : this;
    frmXavFixDataShow(args);
}

// Selects a tab by key and sees to it that its page is shown, whether or not the selection raises
// Click.
void frmMaintenance::SelectTab(const QString& strKey)
{
    forms::Tab* tab = tabMaintainOption->Item(strKey);
    if (tabMaintainOption->SelectedItem() == tab) {
        // Selecting the tab already selected raises no Click: show its page.
        tabMaintainOption_Click();
        return;
    }
    tabMaintainOption->SelectedItem(tab);
    // If the selection raised Click, the current key already matches and the page isn't set up a
    // second time. If it didn't, the handler is run by hand.
    if (m_strCurTabKey != strKey) tabMaintainOption_Click();
}

// The flag makes tabMaintainOption_Click ignore the selected tab and take its start-page branch.
// It is set for the length of this call, so later clicks on the strip show pages again.
void frmMaintenance::ShowStartPage()
{
    m_blnShowStartPage = true;
    tabMaintainOption_Click();
    m_blnShowStartPage = false;
}

// The one place that switches pages: it parks them all, resets the buttons and help number, then
// brings in the start page or the page of the selected key and runs its set-up. A new page needs
// an entry in the list of frames below as well as a branch of its own, or it will stay in view
// behind the next one.
void frmMaintenance::tabMaintainOption_Click()
{
    // The strip is empty until showtabs has filled it, which is the case when Form_Load shows the
    // start page.
    forms::Tab* selected = tabMaintainOption->Count() > 0 ? tabMaintainOption->SelectedItem() : nullptr;
    const QString key = selected ? selected->Key() : QString();
    // 1. The page already shown.
    if (!m_blnShowStartPage && key == m_strCurTabKey && !key.isEmpty()) return;

    // 2. Every page out of sight.
    for (forms::Control* f : std::initializer_list<forms::Control*>{
             fraBMParams, FraInfDie, fraCommsOuter, fraBackup, fraRestore, fraTransferIn, fraTransferOut, fraUpdate,
             fraSync, FraTransfer, fraSysPassword, fraSrvPutToServer, fraFertex}) {
        // Disabled as well as moved, since a frame merely moved away could still take the focus
        // through its controls.
        f->Enabled(false);
        f->Left(kMaintOutOfSight);
    }
    chkAddOtherFiles->Visible(false);
    chkAddOtherFiles->Enabled(false);

    // 3.
    cmdCommit->Caption(QStringLiteral("&Proceed"));
    // Enabled first so that it can take the focus below; the page's own setting follows later.
    cmdCommit->Enabled(true);
    // Takes the focus off the page being left. It ends on the Exit or Back button, which stays
    // enabled, while Proceed may be disabled further down. The tests skip this while the form
    // isn't up yet, as during Form_Load.
    if (Visible() && cmdCommit->Visible()) {
        cmdCommit->SetFocus();
        cmdAbandon->SetFocus();
    }
    HelpContextID(15);

    // 4. The start page.
    if (m_blnShowStartPage || key.isEmpty()) {
        cmdCommit->Enabled(false);
        // Reads the strip's Left before the strip is parked a few lines down. In the other order
        // the start page would be sent out of sight too.
        fraInitialOptions->Left(tabMaintainOption->Left());
        fraInitialOptions->Enabled(true);
        fraInitialOptions->Visible(true);
        tabMaintainOption->Enabled(false);
        tabMaintainOption->Left(kMaintOutOfSight);
        m_strCurTabKey.clear();
        Caption(xavora::pf ? xavora::pf->SetTitle(QStringLiteral("Maintenance")) : QStringLiteral("Maintenance"));
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        return;
    }

    // 5. The page of the selected key.
    auto show = [this](forms::Frame* f, int help, const char* commit, bool enabled) {
        // Brings one frame in at Left 180 and in front, with its help number and the caption and
        // state of the commit button. The set-up runs after it, so a set-up can still change the
        // button. The two transfer halves aren't brought in here.
        f->Enabled(true);
        f->ZOrder(0);
        f->Left(180);
        HelpContextID(help);
        cmdCommit->Caption(QString::fromLatin1(commit));
        cmdCommit->Enabled(enabled);
    };
    // Stored before the set-up runs, because the validation methods read the current page from it.
    m_strCurTabKey = key;
    const QString k = key.toUpper();
    if (k == QLatin1String("BACKUP")) {
        show(fraBackup, 16, "&Proceed", true);
        SetUpBackupPage();
    } else if (k == QLatin1String("RESTORE")) {
        show(fraRestore, 22, "&Proceed", true);
        SetUpRestorePage();
    } else if (k == QLatin1String("TOTI")) {
        // Proceed starts disabled here and on the infectious diseases page, in contrast to the
        // other tab pages.
        show(FraTransfer, 18, "&Proceed", false);
        SetUpTransferPage();
    } else if (k == QLatin1String("PU")) {
        show(fraUpdate, 24, "&Proceed", true);
        SetUpUpdatePage();
    } else if (k == QLatin1String("SYNC")) {
        show(fraSync, 0, "&Save", true);
        SetUpSyncPage();
    } else if (k == QLatin1String("COMMS")) {
        show(fraCommsOuter, 25, "&Save", true);
        SetUpCommsPage();
    } else if (k == QLatin1String("BMPARAMS")) {
        show(fraBMParams, 2010, "&Save", true);
        SetUpBMParamsPage();
    } else if (k == QLatin1String("SYSGEN")) {
        show(fraSysPassword, 2012, "&Save", true);
        SetUpGeneralPage();
    } else if (k == QLatin1String("INFDIE")) {
        show(FraInfDie, 2014, "&Save", false);
        SetUpInfDiseasePage();
    } else if (k == QLatin1String("FERTEX")) {
        show(fraFertex, 2016, "&Save", true);
        SetUpFertexPage();
    } else if (k == QLatin1String("SRVPUT")) {
        show(fraSrvPutToServer, 15, "&Proceed", true);
        SetUpServerPutPage();
    }
    // 6. A set-up may have moved the selection.
    if (tabMaintainOption->Count() > 0 && tabMaintainOption->SelectedItem())
        if (!m_strCurTabKey.isEmpty()) m_strCurTabKey = tabMaintainOption->SelectedItem()->Key();
}

// Refills the program-wide validation list with the current page's fields in checking order. Pages
// not named here get an empty list, for which ValidateUpTo has nothing to check and answers True.
void frmMaintenance::BuildValidationList()
{
    auto& g = *xavora::g;
    vb::Collection& list = *g.ValidationObjList;
    while (list.Count() > 0) list.Remove(list.Count());
    const QString key = m_strCurTabKey.toUpper();
    QStringList names;
    if (key == QLatin1String("FERTEX"))
        names = {QStringLiteral("txtFTexCItarget"), QStringLiteral("txtFTexSCtarget"), QStringLiteral("txtFTexFCCtarget"),
                 QStringLiteral("txtFTexCIcost"),   QStringLiteral("txtFTexSCcost"),   QStringLiteral("txtFTexFCccost"),
                 QStringLiteral("cmdCommit")};
    else if (key == QLatin1String("COMMS"))
        names = {QStringLiteral("chkNoDial"),    QStringLiteral("txtDialPrefix"), QStringLiteral("txtTelNo"),
                 QStringLiteral("txtHangupDelay"), QStringLiteral("chkOwnDialing"), QStringLiteral("txtUserName"),
                 QStringLiteral("txtPwd"),       QStringLiteral("txtPwdC"),       QStringLiteral("txtIncMail"),
                 QStringLiteral("txtOutMail"),   QStringLiteral("txtServerAcc"),  QStringLiteral("txtServerPwd"),
                 QStringLiteral("txtServerPwdC"), QStringLiteral("cmdCommit")};
    else if (key == QLatin1String("BMPARAMS"))
        names = {QStringLiteral("cmdCommit")};
    else if (key == QLatin1String("SYSGEN"))
        names = {QStringLiteral("txtPracticeEmailAddress"), QStringLiteral("txtSysPassword"),
                 QStringLiteral("txtSysPasswordConfirm")};
    for (const QString& n : names) list.Add(vb::Variant(n));
    // Marks whose list this is, for example "frmMaintenance|COMMS". ValidateUpTo compares the
    // mark, since the list is shared and may hold another form's or another page's fields.
    g.strCurValidationList = Name() + QLatin1Char('|') + m_strCurTabKey;
}

// Checks the current page's fields that come before ctlUpTo. The first failing one in list order
// gets the focus, with a beep, and the answer is False. With cmdCommit on the Comms page, which is
// 14th, fields 13 down to 1 are checked.
bool frmMaintenance::ValidateUpTo(forms::Control* ctlUpTo)
{
    auto& g = *xavora::g;
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name() + QLatin1Char('|') + m_strCurTabKey)
        BuildValidationList();
    vb::Collection& list = *g.ValidationObjList;
    const long count = list.Count();
    // One past the end, so a null control or one not in the list has the whole list checked. The
    // General page relies on this: its list has no cmdCommit, so the place stays 4 and its three
    // fields are checked.
    long place = count + 1;
    for (long i = 1; i <= count; ++i)
        if (ctlUpTo && list.Item(vb::Variant(i)).ToString().compare(ctlUpTo->Name(), Qt::CaseInsensitive) == 0) {
            place = i;
            break;
        }
    forms::Control* failing = nullptr;
    // Runs backwards without stopping, so the last failure stored is the earliest field. If 2 and
    // 5 both fail, 5 is stored first and then replaced by 2.
    for (long i = place - 1; i >= 1; --i) {
        forms::Control* c = Find(list.Item(vb::Variant(i)).ToString());
        // A name without a control, or a hidden or disabled field, counts as passed, because the
        // user couldn't be sent there to correct it.
        if (!c || !c->Visible() || !c->Enabled()) continue;
        if (!IsControlValid(c->Name())) failing = c;
    }
    if (!failing) return true;
    forms::Beep();
    failing->SetFocus();
    return false;
}

// Asks the communications checks first. They report through known whether the name is one of
// theirs; if not, the settings checks decide.
bool frmMaintenance::IsControlValid(const QString& strControlName)
{
    bool known = false;
    const bool commsResult = IsCommsControlValid(strControlName, known);
    if (known) return commsResult;
    return IsSettingsControlValid(strControlName);
}

void frmMaintenance::Form_Activate()
{
    auto& g = *xavora::g;
    g.strLastForm = Name();
    // After an update the form opened on the Updates page, so Proceed gets the focus. Clearing the
    // flag makes this happen once and lets the next opening begin with the start page.
    if (g.g_blnUpdate) {
        if (cmdCommit->Enabled()) cmdCommit->SetFocus();
        g.g_blnUpdate = false;
    }
}

// Receives keys ahead of the focused control. A key handled here is set to 0 so that the control
// doesn't get it as well.
void frmMaintenance::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == forms::vbKeyF15) {
        KeyCode = 0;
        // The help number is the one tabMaintainOption_Click set for the page in view.
        Shared_Functions::ShowHelpPage(this, HelpContextID());
        return;
    }
    // The decision takes the active control into account, so the same key may be left to that
    // control. When it counts as leaving, it does the same as the Exit or Back button.
    if (xavora::pf && xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode), ActiveControl())) {
        KeyCode = 0;
        cmdAbandon_Click();
    }
}

// A Cancel other than 0 stops the unloading. The way the form is being closed makes no difference.
void frmMaintenance::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)UnloadMode;
    // A communications session still running keeps the form.
    if (EmailPMain::IsEmailPActive()) Cancel = 1;
}

// Frees what the form holds besides its controls: the wrappers, the recordsets behind the lists,
// the list of other files and the communications object. Called on unloading and again from the
// destructor.
void frmMaintenance::ReleaseAll()
{
    m_combos.clear();
    m_texts.clear();
    m_commands.clear();
    m_checks.clear();
    m_gridInfDie.reset();
    for (AdoRs* rs : {&m_rsBackupDrives, &m_rsRestoreDrives, &m_rsIntResDataSets, &m_rsIntResLevels, &m_rsExtResBackups,
                      &m_rsExtResDataSets, &m_rsTranOutDataSets, &m_rsTranOutDrives, &m_rsTranInDrives,
                      &m_rsTranInDataSets, &m_rsUpdateDrives, &m_rsUpdateProcesses})
        rs->reset();
    m_dicOtherFiles.reset();
    m_clsEmailP.reset();
    // The list belongs to the whole program, so it is dropped here and not left holding this
    // form's field names. BuildValidationList and ValidateUpTo use it without a test and must not
    // run until it has been set again.
    if (xavora::g) xavora::g->ValidationObjList = nullptr;
}

// ---- Entry --------------------------------------------------------------------------

void frmMaintenanceShow(const frmMaintenanceLogin& login)
{
    // The form lives on the stack for the length of the call. m_login has to be set between
    // construction and loading, since Form_Load measures the login screen through it; an empty one
    // gives the design measures.
    frmMaintenance form;
    form.m_login = login;
    forms::Load(form);
    form.Show(forms::vbModal, login.form);
    // Show can also return because the form was merely hidden. Unloading it then runs the Unload
    // event, which releases the wrappers and recordsets.
    if (form.Loaded()) forms::Unload(form);
}
