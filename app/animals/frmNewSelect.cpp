// The launcher's form: controls, modes and captions, area buttons, the code
// list, focus, the busy panel and the memory of the last choices.
#include "app/animals/frmNewSelect.h"

#include "app/Globals.h"
#include "app/animals/LauncherLists.h"
#include "app/comms/clsCTS_CattleHoldings.h"
#include "app/imports/driver/CImportFile.h"
#include "app/main/frmIntroEntry.h"
#include "app/ui/API_Calls.h"
#include "app/ui/CProgressBar.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Null and empty values count as false and do not reach CBool, which in Visual Basic raises an
// error for Null.
bool isTrue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }

// The bytes run blue, green, red: C0 for blue, FF for green and FF for red.
constexpr long kMarkedColour = 0xC0FFFF;   // light yellow
constexpr double kBusyHeight = 4725;

QString text(const jet::ado::Recordset& rs, const char* field)
{
    return vb::NzStr(rs.Fields(field).Value()).trimmed();
}

} // namespace

// Builds the controls and connects the form's events. The wrapper objects do not exist yet;
// Form_Load creates them, so handlers that can run earlier test the pointers first.
frmNewSelect::frmNewSelect() : forms::Form(QStringLiteral("frmNewSelect"))
{
    Caption(QStringLiteral("Select Actions"));
    BorderStyle(forms::vbFixedDialog);
    StartUpPosition(forms::vbStartUpOwner);
    ScaleWidth(8940);
    ScaleHeight(5730);
    // Lets the form see a key before the control with the focus does, which the Escape handling
    // below depends on.
    KeyPreview(true);
    buildControls();
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmNewSelect Terminated"));
    };
    KeyDown = [this](int& KeyCode, int) {
        if (xavora::pf && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            // Clearing the code keeps the key from the active control. Setting the button's value
            // then runs its click, so leaving by key and by button take the same path.
            KeyCode = 0;
            cmdAbandon->Value(true);
        }
    };
}

// Defaulted in this file, where the includes make the wrapper classes complete; unique_ptr needs
// that to destroy them.
frmNewSelect::~frmNewSelect() = default;

void frmNewSelect::buildControls()
{
    // Each row points at the member that receives the new button, so the loop can both create the
    // button and store it.
    struct AreaButton {
        forms::CommandButton** button;
        const char* name;
        const char* caption;
    } areas[] = {{&cmdAccounts, "cmdAccounts", "&Accounts"}, {&cmdCattle, "cmdCattle", "&Cattle"},
                 {&cmdField, "cmdField", "&Fields"},         {&cmdSheep, "cmdSheep", "&Sheep"},
                 {&cmdDeadstock, "cmdDeadstock", "&Deadstock"}, {&cmdOther, "cmdOther", "&Others"}};
    int top = 120;
    for (auto& a : areas) {
        *a.button = Add<forms::CommandButton>(QString::fromLatin1(a.name));
        (*a.button)->Caption(QString::fromLatin1(a.caption));
        (*a.button)->Move(120, top, 2490, 405);
        // A step of 465 for buttons 405 high leaves gaps of 60: the tops run 120, 585, 1050 and so
        // on to 2445.
        top += 465;
        // The handlers keep this copy of the pointer, because the table is gone by the time they
        // run.
        forms::CommandButton* b = *a.button;
        // The area has already changed when the button took the focus, so a click just moves on to
        // the list.
        b->Click = [this] {
            if (msgStats->Visible() && msgStats->Enabled() && Visible()) msgStats->SetFocus();
        };
        b->GotFocus = [this, b] { areaButton_GotFocus(b); };
    }
    // Stays off until frmNewSelectSetUpParams finds a use for it: a report database or one of the
    // other modes.
    cmdOther->Enabled(false);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    cmdAbandon->CausesValidation(false);
    cmdAbandon->Move(120, 4440, 2490, 405);
    cmdAbandon->Click = [this] { forms::Unload(*this); };
    cmdAbandon->GotFocus = [this] {
        auto& g = *xavora::g;
        // An area still remembered from last time is shown once and then cleared, so the next
        // focus takes the other branch.
        if (!g.g_strLastArea.isEmpty()) {
            showArea(g.g_strLastArea);
            g.g_strLastArea.clear();
            FillInBoxes();
        } else {
            msgStats->TabIndex(9);
            if (m_gridStats) {
                m_gridStats->HighlightAlways(false);
                m_gridStats->ResetHighlight();
            }
        }
    };
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->CausesValidation(false);
    cmdHelp->Move(120, 4905, 2490, 405);
    cmdHelp->GotFocus = [this] {
        for (auto* b : {cmdAccounts, cmdCattle, cmdField, cmdSheep, cmdDeadstock, cmdOther}) b->BackColor(forms::vbButtonFace);
        msgStats->TabIndex(9);
        // The wrapper is missing before Form_Load and after unwrap, and a focus event may arrive
        // at either time.
        if (m_gridStats) m_gridStats->HighlightAlways(false);
        txtTabFocus->Visible(false);
    };

    fraStats = Add<forms::Frame>(QStringLiteral("fraStats"));
    fraStats->Caption(QStringLiteral(" Actions"));
    fraStats->Move(2730, 60, 6090, 5100);
    msgStats = Add<forms::FlexGrid>(QStringLiteral("msgStats"), fraStats);
    msgStats->Move(120, 240, 5850, 3780);
    // Column 0 holds the code, 1 the description and 2 a "1" for an invalid entry. fillGrid gives
    // the first and last no width, so the user sees the description alone.
    msgStats->Cols(3);
    msgStats->Rows(1);
    msgStats->FixedRows(0);
    msgStats->FixedCols(0);
    msgStats->GotFocus = [this] { msgStats_GotFocus(); };
    msgStats->RowColChange = [this] { msgStats_RowColChange(); };
    msgStats->DblClick = [this] {
        if (cmdCommit->Enabled()) cmdCommit_Click();
        else forms::Beep();
    };
    msgStats->LostFocus = [this] {
        forms::Control* next = ActiveControl();
        if (!m_gridStats) return;
        // A higher tab index means the focus went forward, towards the parameters, so the chosen
        // row stays marked. Going back to an area button drops the highlight, since that button is
        // about to load another list.
        if (next && next != msgStats && next->TabIndex() > msgStats->TabIndex()) {
            m_gridStats->HighlightAlways(true);
            for (long c = 0; c < msgStats->Cols(); ++c) msgStats->setCellBackColor(msgStats->Row(), c, kMarkedColour);
        } else {
            m_gridStats->HighlightAlways(false);
        }
    };

    lblParamOne = Add<forms::Label>(QStringLiteral("lblParamOne"), fraStats);
    lblParamOne->Caption(QStringLiteral("Date"));
    lblParamOne->Move(150, 4200, 1500, 255);
    cboParamOne = Add<forms::ComboBox>(QStringLiteral("cboParamOne"), fraStats);
    cboParamOne->Move(1770, 4140, 4200, 315);
    cboParamOne->Click = [this] { cboParamOne_Click(); };
    // Visual Basic reports a pick from the list as Click and typed text as Change, so both lead to
    // the same handler.
    cboParamOne->Change = [this] { cboParamOne_Click(); };
    cboParamOne->KeyDown = [this](int& KeyCode, int Shift) { cboParamOne_KeyDown(KeyCode, Shift); };
    lblParamTwo = Add<forms::Label>(QStringLiteral("lblParamTwo"), fraStats);
    lblParamTwo->Move(150, 4590, 1500, 255);
    cboParamTwo = Add<forms::ComboBox>(QStringLiteral("cboParamTwo"), fraStats);
    cboParamTwo->Move(1770, 4530, 4200, 315);

    // This row lies in the same place as cboParamOne and as the txtParam1 pair, and the row below
    // is shared in the same way. One set can be visible at a time.
    chkUseDate = Add<forms::CheckBox>(QStringLiteral("chkUseDate"), fraStats);
    chkUseDate->Caption(QStringLiteral("Serve"));
    chkUseDate->Move(150, 4200, 1065, 255);
    chkUseDate->Click = [this] {
        const bool on = chkUseDate->Value() == 1;
        // Switched through the wrappers, whose Enabled state FillInBoxes tests: with the box
        // unticked, remembered dates are not put back.
        if (m_dtpFrom) m_dtpFrom->Enabled(on);
        if (m_dtpTo) m_dtpTo->Enabled(on);
    };
    lblDateFrom = Add<forms::Label>(QStringLiteral("lblDateFrom"), fraStats);
    lblDateFrom->Caption(QStringLiteral("FROM"));
    lblDateFrom->Move(1230, 4200, 500, 255);
    dtpFrom = Add<forms::DTPicker>(QStringLiteral("dtpFrom"), fraStats);
    dtpFrom->Format(forms::dtpShortDate);
    dtpFrom->Move(1770, 4140, 1455, 315);
    lblDateTo = Add<forms::Label>(QStringLiteral("lblDateTo"), fraStats);
    lblDateTo->Caption(QStringLiteral("TO"));
    lblDateTo->Move(3300, 4200, 400, 255);
    dtpTo = Add<forms::DTPicker>(QStringLiteral("dtpTo"), fraStats);
    dtpTo->Format(forms::dtpShortDate);
    dtpTo->Move(3735, 4140, 1455, 315);
    lblExtraDate = Add<forms::Label>(QStringLiteral("lblExtraDate"), fraStats);
    lblExtraDate->Move(150, 4590, 1500, 255);
    dtpExtraDate = Add<forms::DTPicker>(QStringLiteral("dtpExtraDate"), fraStats);
    dtpExtraDate->Format(forms::dtpShortDate);
    dtpExtraDate->Move(1800, 4530, 1455, 315);
    txtActionAmount = Add<forms::TextBox>(QStringLiteral("txtActionAmount"), fraStats);
    txtActionAmount->Move(1770, 4530, 1455, 315);
    lblExtraInfo = Add<forms::Label>(QStringLiteral("lblExtraInfo"), fraStats);
    lblExtraInfo->Move(3300, 4590, 2500, 255);
    lblParam1 = Add<forms::Label>(QStringLiteral("lblParam1"), fraStats);
    lblParam1->Caption(QStringLiteral("Days From Calving"));
    lblParam1->Move(150, 4200, 1500, 255);
    txtParam1 = Add<forms::TextBox>(QStringLiteral("txtParam1"), fraStats);
    txtParam1->MaxLength(10);
    txtParam1->Move(1770, 4140, 1260, 315);
    lblParam2 = Add<forms::Label>(QStringLiteral("lblParam2"), fraStats);
    lblParam2->Caption(QStringLiteral("TO"));
    lblParam2->Move(3060, 4200, 340, 255);
    txtParam2 = Add<forms::TextBox>(QStringLiteral("txtParam2"), fraStats);
    txtParam2->MaxLength(10);
    txtParam2->Move(3435, 4140, 1260, 315);

    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Go ---->"));
    cmdCommit->Move(7335, 5205, 1485, 405);
    cmdCommit->Enabled(false);
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdCommit->GotFocus = [this] {
        // Moving to Go checks the parameters before it, so bad input is met before a click can
        // start the action.
        ValidationSweep(cmdCommit);
        // Releases a window lock still held from a reopening. msgStats_GotFocus does the same, so
        // whichever of the two gets the focus first lets the screen paint again.
        if (m_reopenPending) {
            m_reopenPending = false;
            API_Calls::SetLockedWindow(0);
        }
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };

    // Every parameter control checks the ones before it as it takes the focus.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboParamTwo, dtpFrom, dtpTo, dtpExtraDate,
                                                                   txtActionAmount, txtParam1, txtParam2})
        c->GotFocus = [this, c] { ValidationSweep(c); };
    cboParamOne->GotFocus = [this] {
        auto& g = *xavora::g;
        if (g.strLastForm != QLatin1String("frmNewSelect")) g.strLastForm = QStringLiteral("frmNewSelect");
        ValidationSweep(cboParamOne);
    };

    fraProcessing = Add<forms::Frame>(QStringLiteral("fraProcessing"));
    fraProcessing->Caption(QStringLiteral("Processing"));
    fraProcessing->Move(-20000, 300, 5850, kBusyHeight);
    fraProcessing->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(2500, 1500, 900, 900);
    prgProgress = Add<forms::ProgressBar>(QStringLiteral("prgProgress"), fraProcessing);
    prgProgress->Move(300, 3000, 5250, 255);
    prgProgress->Visible(false);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraProcessing);
    lblAction->FontBold(true);
    lblAction->Alignment(2);
    lblAction->Move(120, 600, 5610, 600);

    txtProgress = Add<forms::TextBox>(QStringLiteral("txtProgress"));
    txtProgress->Locked(true);
    txtProgress->Move(2850, 4200, 5850, 900);
    txtProgress->Visible(false);
    txtTabFocus = Add<forms::TextBox>(QStringLiteral("txtTabFocus"));
    // Placed out of sight on purpose: it exists to catch the focus and pass it on.
    txtTabFocus->Move(-2000, 0, 100, 100);
    txtTabFocus->Visible(false);
    txtTabFocus->GotFocus = [this] {
        // Shift+Tab out of the list goes back to the current area's button.
        forms::CommandButton* to = areaButton(m_area);
        // With OT as the current area its button may be disabled or hidden, and the focus then
        // goes to Exit.
        if (m_area == QLatin1String("OT") && !(cmdOther->Enabled() && cmdOther->Visible())) to = cmdAbandon;
        if (to && to->Visible() && to->Enabled()) to->SetFocus();
        // Hidden again so that it is no tab stop while the focus is outside the list;
        // msgStats_GotFocus brings it back.
        txtTabFocus->Visible(false);
    };

    fraDairyEnts = Add<forms::Frame>(QStringLiteral("fraDairyEnts"));
    fraDairyEnts->Caption(QStringLiteral("Include Enterprises"));
    fraDairyEnts->Move(-20000, 60, 2500, 3000);
    fraDairyEnts->Visible(false);
    fraDairyEnts->Enabled(false);
    msgDairyEnts = Add<forms::FlexGrid>(QStringLiteral("msgDairyEnts"), fraDairyEnts);
    msgDairyEnts->Move(60, 240, 2380, 2700);

    CD = Add<forms::CommonDialog>(QStringLiteral("CD"));
}

// Runs from forms::Load, before frmNewSelectSetUpParams. That order matters because FillInBoxes
// skips a field whose wrapper does not exist yet.
void frmNewSelect::Form_Load()
{
    auto& g = *xavora::g;
    Icon(QApplication::windowIcon());
    g.strLastForm = QStringLiteral("frmNewSelect");
    lblParamTwo->Caption(QStringLiteral("Target Balance ") + g.g_strCurSymbol.trimmed());
    wrap();
    cboParamOne->Left(1770);
    cboParamTwo->Left(1770);
    dtpFrom->Left(1770);
    txtActionAmount->Left(1770);
    txtTabFocus->Left(-2000);
    // Without a caption of its own the button keeps the one from buildControls.
    if (!xavora::g_strCattleCaption.isEmpty()) cmdCattle->Caption(xavora::g_strCattleCaption);
    resetParameters();
}

// Gives the controls their wrapper objects, which hold on to the control passed to Client. unwrap
// is the counterpart, and a wrapper added here needs its reset there.
void frmNewSelect::wrap()
{
    forms::CommandButton* buttons[] = {cmdAccounts, cmdCattle, cmdField, cmdSheep, cmdDeadstock,
                                       cmdOther,    cmdAbandon, cmdHelp, cmdCommit};
    // The count has to match the buttons array above and the size of m_cmd.
    for (int i = 0; i < 9; ++i) {
        m_cmd[i] = std::make_unique<UlvCommand>();
        m_cmd[i]->Client(buttons[i]);
        if (buttons[i] == cmdHelp) m_cmd[i]->Use(QStringLiteral("HELP"));
    }
    m_gridStats = std::make_unique<ulvGrid>();
    m_gridStats->Client(msgStats);
    m_gridEnts = std::make_unique<ulvGrid>();
    m_gridEnts->Client(msgDairyEnts);
    m_cboOne = std::make_unique<ulvCombo>();
    m_cboOne->Client(cboParamOne);
    m_cboTwo = std::make_unique<ulvCombo>();
    m_cboTwo->Client(cboParamTwo);
    m_dtpFrom = std::make_unique<UlvDTPicker>();
    m_dtpFrom->Client(dtpFrom);
    m_dtpTo = std::make_unique<UlvDTPicker>();
    m_dtpTo->Client(dtpTo);
    m_dtpExtra = std::make_unique<UlvDTPicker>();
    m_dtpExtra->Client(dtpExtraDate);
    m_txtAmount = std::make_unique<UlvTextBox>();
    m_txtAmount->Client(txtActionAmount);
    m_txtAmount->Use(QStringLiteral("C"));
    m_txtParam1 = std::make_unique<UlvTextBox>();
    m_txtParam1->Client(txtParam1);
    m_txtParam1->Use(QStringLiteral("Q0"));
    m_txtParam2 = std::make_unique<UlvTextBox>();
    m_txtParam2->Client(txtParam2);
    m_txtParam2->Use(QStringLiteral("Q0"));
    m_chkUseDate = std::make_unique<ulvCheckBox>();
    m_chkUseDate->Client(chkUseDate);
    m_progress = std::make_unique<CProgressBar>();
    m_progress->prgProgressBar(prgProgress);
}

// Called from Form_Unload while the controls still exist. Afterwards the pointers are null, and
// the handlers that test them do nothing more with the wrappers.
void frmNewSelect::unwrap()
{
    for (auto& c : m_cmd) c.reset();
    m_gridStats.reset();
    m_gridEnts.reset();
    m_cboOne.reset();
    m_cboTwo.reset();
    m_dtpFrom.reset();
    m_dtpTo.reset();
    m_dtpExtra.reset();
    m_txtAmount.reset();
    m_txtParam1.reset();
    m_txtParam2.reset();
    m_chkUseDate.reset();
    m_progress.reset();
}

// ---- Set-up ------------------------------------------------------------------------

vb::Variant frmNewSelect::frmNewSelectSetUpParams(const QString& strMode, bool blnUseOther,
                                                  const QString& strOtherMode, bool blnAllOptions, bool blnFlag5)
{
    // Expects a loaded form that is not yet shown. It picks the mode, list, area and row, but can
    // only note which control should get the focus; Form_Activate sets it once the form is on
    // screen.
    auto& g = *xavora::g;
    m_mode = strMode;
    m_allOptions = blnAllOptions;
    m_flag5 = blnFlag5;
    if (blnUseOther && !strOtherMode.isEmpty()) {
        // A remembered area survives when it belongs to this kind of launcher: with another mode
        // just OT is kept, and in the branch below OT is dropped for actions.
        if (g.g_strLastArea != QLatin1String("OT")) g.g_strLastArea.clear();
        m_otherMode = strOtherMode;
        if (m_otherMode == QLatin1String("LM") && m_mode == QLatin1String("ACT")) {
            cmdCommit->Left(1872);
            for (forms::Control* c : std::initializer_list<forms::Control*>{cboParamOne, cboParamTwo, txtActionAmount, lblExtraInfo})
                c->Left(1370);
            fraStats->Width(5065);
            msgStats->Width(4705);
            msgStats->Height(3090);
            msgStats->ColWidth(1, 4705);
            // The busy panel follows the narrower list: 4705 plus 195 gives 4900.
            fraProcessing->Width(msgStats->Width() + 195);
        }
        if (m_otherMode != QLatin1String("QM")) g.g_strLastEnterprise.clear();
    } else {
        if (g.g_strLastArea == QLatin1String("OT") && m_mode == QLatin1String("ACT")) g.g_strLastArea.clear();
        m_otherMode.clear();
        g.g_strLastEnterprise.clear();
    }
    // Must be set before buildList, which passes the area on to choose the entries.
    m_area = g.g_strLastArea;

    if (m_mode == QLatin1String("RPT")) {
        Caption(QStringLiteral("View Report"));
        HelpContextID(900);
    } else {
        Caption(QStringLiteral("Action / Usage"));
        HelpContextID(204);
    }
    buildList();
    if (m_rsList && m_rsList->RecordCount() > 0 && !g.g_strLastArea.isEmpty()) {
        const QString remembered = m_mode == QLatin1String("RPT") ? g.g_LastReportArea : g.g_LastActionArea;
        // Counted from 1, while grid rows count from 0: a match on the third entry gives 3 and
        // selects row 2. Without a match the first entry is used.
        m_rememberedPos = 1;
        long pos = 1;
        for (m_rsList->MoveFirst(); !m_rsList->EOF_(); m_rsList->MoveNext(), ++pos)
            if (text(*m_rsList, "FullDescription") == remembered.trimmed()) {
                m_rememberedPos = pos;
                break;
            }
        m_activationPending = true;
        m_firstFocus = true;
        showArea(m_area);
        // Needed after showArea, which goes to the top row while the form is not visible.
        selectRow(m_rememberedPos - 1);
        // The parameters of the entry have to be in place before FillInBoxes, because that fills
        // just those that are enabled.
        SetUpForCode(true);
        FillInBoxes();
        msgStats->TabIndex(9);
        txtTabFocus->Visible(true);
        m_focusAtActivation = msgStats;
        markArea();
    } else {
        // With no remembered area or an empty list, SetDefaultArea supplies the area, and its
        // button, not the list, is noted for the first focus.
        m_firstFocus = true;
        m_activationPending = true;
        m_rememberedPos = 1;
        QString area = m_area;
        Shared_Orvex_Data_Functions().SetDefaultArea(area, m_otherMode);
        showArea(area);
        SetUpForCode(true);
        msgStats->TabIndex(areaTabIndex(area));
        txtTabFocus->Visible(true);
        m_focusAtActivation = areaButton(area);
    }
    if (m_mode == QLatin1String("RPT"))
        cmdOther->Enabled(xavora::pf && xavora::pf->TranslateParamString(g.g_strOptionsDataMax, PSC_DATABASE) > 0);

    // A negative level switches the area on just as a positive one does; 0 alone switches it off.
    cmdAccounts->Enabled(std::abs(g.g_intACCLevel) > 0);
    cmdCattle->Enabled(std::abs(g.g_intBMLevel) > 0);
    cmdField->Enabled(std::abs(g.g_intFMLevel) > 0);
    cmdSheep->Enabled(std::abs(g.g_intSMLevel) > 0);
    // Deadstock is off in one case: no livestock and no stock control either.
    cmdDeadstock->Enabled(!g.g_blnNoLStock || g.g_blnStockControl);

    struct OtherCaption {
        const char* mode;
        const char* act;
        const char* rpt;
        int helpAct, helpRpt;
        const char* button;
    } others[] = {{"LM", "Ledger Processes", "Ledger Reports", 1200, 1200, "&Ledger"},
                  {"MM", "Trasco Processes", "Trasco Reports", 0, 0, "&Trasco"},
                  {"QM", "Quota Processes", "Quota Reports", 0, 460, "&Quota"},
                  {"OZRImA", "Laboratory Processes", "Laboratory Processes", 0, 0, nullptr},
                  {"OZRImR", "OZRI Reports", "OZRI Reports", 0, 0, nullptr},
                  {"EXPR", "Reports", "Reports", 1560, 1560, nullptr},
                  {"EXPA", "Milk Records", "Milk Records", 1510, 1510, nullptr},
                  {"EXPEI", "Other Software Links", "Other Software Links", 1520, 1520, nullptr},
                  {"XavSL", "Create / Merge Additional Data", "Create / Merge Additional Data", 2060, 2060, nullptr}};
    // The first row that fits m_otherMode turns the form into a launcher for a single area: the
    // five area buttons go, and Exit and Help move up to the first two places. A mode without a
    // row here keeps the normal layout.
    for (const auto& o : others) {
        if (m_otherMode != QLatin1String(o.mode)) continue;
        const bool rpt = m_mode == QLatin1String("RPT");
        Caption(QString::fromLatin1(rpt ? o.rpt : o.act));
        HelpContextID(rpt ? o.helpRpt : o.helpAct);
        if (o.button) cmdOther->Caption(QString::fromLatin1(o.button));
        for (auto* b : {cmdAccounts, cmdCattle, cmdField, cmdSheep, cmdDeadstock}) {
            b->Enabled(false);
            b->Visible(false);
        }
        cmdOther->Enabled(true);
        cmdAbandon->Top(cmdAccounts->Top());
        cmdHelp->Top(cmdCattle->Top());
        // The focus cannot be moved yet, so hiding cmdOther is left to Form_Activate.
        m_otherLayout = true;
        break;
    }
    // Done last, because the caption may have been changed twice above.
    if (xavora::pf) Caption(xavora::pf->SetTitle(Caption()));
    return vb::Variant();
}

// ---- The code list -----------------------------------------------------------------

void frmNewSelect::buildList()
{
    // Passed by pointer, so BuildCodeList can replace the frame's caption along with the list.
    QString caption = fraStats->Caption();
    m_rsList = LauncherLists::BuildCodeList(m_mode, m_otherMode, m_area, m_allOptions, &caption);
    fraStats->Caption(caption);
}

void frmNewSelect::fillGrid()
{
    msgStats->Rows(0);
    if (!m_rsList || m_rsList->RecordCount() == 0) {
        // A placeholder row with the code "NO" keeps the grid from being empty, so selectRow still
        // finds a row 0 to stand on.
        msgStats->Rows(1);
        msgStats->TextMatrix(0, 0, QStringLiteral("NO"));
        msgStats->TextMatrix(0, 1, QStringLiteral("No Actions Found"));
        msgStats->TextMatrix(0, 2, QString());
    } else {
        msgStats->Rows(m_rsList->RecordCount());
        // Grid rows and records run in the same order; the remembered position counts on it.
        long row = 0;
        for (m_rsList->MoveFirst(); !m_rsList->EOF_(); m_rsList->MoveNext(), ++row) {
            const bool invalid = isTrue(m_rsList->Fields("Invalid").Value());
            msgStats->TextMatrix(row, 0, text(*m_rsList, "Code"));
            msgStats->TextMatrix(row, 1, vb::NzStr(m_rsList->Fields("FullDescription").Value()));
            msgStats->TextMatrix(row, 2, invalid ? QStringLiteral("1") : QString());
            if (invalid) {
                // Colour and italics apply to the current cell, so the cell has to be selected
                // first. This moves the current row, which showArea puts right with selectRow
                // afterwards.
                msgStats->Row(row);
                for (long c = 0; c < 3; ++c) {
                    msgStats->Col(c);
                    msgStats->CellForeColor(forms::vbGrayText);
                    msgStats->CellFontItalic(true);
                }
            }
        }
        m_rsList->MoveFirst();
    }
    msgStats->ColWidth(0, 0);
    msgStats->ColWidth(2, 0);
    // Comes after the two hidden columns are set, so that the description can take the width that
    // is left.
    if (xavora::pf) xavora::pf->CalcFinalColWidth(*msgStats, 1);
}

// Switches the list to an area in a fixed order: area, entries, grid, row, parameters. The guard
// holds back painting meanwhile if the form is visible.
void frmNewSelect::showArea(const QString& area)
{
    API_Calls::LockedWindowGuard freeze(Visible() ? this : nullptr);
    m_area = area;
    buildList();
    fillGrid();
    // The first call on a visible form with the activation still pending goes to the remembered
    // row and ends the pending state. Other calls start at the top.
    if (Visible() && m_activationPending) {
        if (m_rememberedPos > 0) selectRow(m_rememberedPos - 1);
        SetUpForCode(false);
        m_activationPending = false;
    } else {
        selectRow(0);
        SetUpForCode(true);
    }
}

// A row outside the grid becomes row 0. The caller has to run SetUpForCode afterwards, since the
// change handler does not do so here.
void frmNewSelect::selectRow(long row)
{
    if (row < 0 || row >= msgStats->Rows()) row = 0;
    // Set aside because moving the row and then the column would otherwise run the handler in the
    // middle of the move.
    auto keep = msgStats->RowColChange;
    msgStats->RowColChange = nullptr;
    msgStats->Row(row);
    msgStats->Col(1);
    msgStats->RowColChange = keep;
    // The code comes from the hidden first column, so it follows the selected row whatever the
    // description says.
    m_currentCode = msgStats->TextMatrix(row, 0).trimmed();
}

// On success the recordset stays on the entry, so the caller can read its fields. After false
// there is no current entry to read.
bool frmNewSelect::positionOnCode(const QString& code)
{
    if (!m_rsList || m_rsList->RecordCount() == 0) return false;
    for (m_rsList->MoveFirst(); !m_rsList->EOF_(); m_rsList->MoveNext())
        if (text(*m_rsList, "Code") == code) return true;
    return false;
}

// An unknown or empty area gives null, so callers test the result. areaOf is the reverse mapping
// and has to be changed together with this one.
forms::CommandButton* frmNewSelect::areaButton(const QString& area) const
{
    if (area == QLatin1String("ACC")) return cmdAccounts;
    if (area == QLatin1String("BM")) return cmdCattle;
    if (area == QLatin1String("FM")) return cmdField;
    if (area == QLatin1String("SM")) return cmdSheep;
    if (area == QLatin1String("DS")) return cmdDeadstock;
    if (area == QLatin1String("OT")) return cmdOther;
    return nullptr;
}

QString frmNewSelect::areaOf(forms::CommandButton* b) const
{
    if (b == cmdAccounts) return QStringLiteral("ACC");
    if (b == cmdCattle) return QStringLiteral("BM");
    if (b == cmdField) return QStringLiteral("FM");
    if (b == cmdSheep) return QStringLiteral("SM");
    if (b == cmdDeadstock) return QStringLiteral("DS");
    // Anything not matched above counts as OT, which covers cmdOther.
    return QStringLiteral("OT");
}

// Gives the list's tab position for an area: ACC gives 1, FM gives 3 and OT gives 6. An unknown
// area gives 9, the position the list also gets when it takes the focus.
int frmNewSelect::areaTabIndex(const QString& area) const
{
    static const QStringList order{QStringLiteral("ACC"), QStringLiteral("BM"), QStringLiteral("FM"),
                                   QStringLiteral("SM"),  QStringLiteral("DS"), QStringLiteral("OT")};
    const int i = int(order.indexOf(area));
    return i < 0 ? 9 : i + 1;
}

void frmNewSelect::markArea()
{
    // All six are reset first, so at most one button is marked; with an unknown area none is.
    for (auto* b : {cmdAccounts, cmdCattle, cmdField, cmdSheep, cmdDeadstock, cmdOther}) b->BackColor(forms::vbButtonFace);
    if (forms::CommandButton* b = areaButton(m_area)) b->BackColor(kMarkedColour);
}

bool frmNewSelect::listActive() const { return ActiveControl() == msgStats; }

// ---- Focus -----------------------------------------------------------------------

void frmNewSelect::areaButton_GotFocus(forms::CommandButton* button)
{
    auto& g = *xavora::g;
    if (button == cmdSheep && !Visible()) return;
    API_Calls::LockedWindowGuard freeze(Visible() ? this : nullptr);
    // The first focus after opening must not reload anything, as the set-up has already filled the
    // list. It is used up here, along with the remembered area.
    if (m_firstFocus) {
        m_firstFocus = false;
        g.g_strLastArea.clear();
    } else if (!g.g_strLastArea.isEmpty()) {
        showArea(g.g_strLastArea);
        g.g_strLastArea.clear();
        FillInBoxes();
    } else {
        msgStats->TabIndex(areaTabIndex(areaOf(button)));
        if (m_gridStats) {
            m_gridStats->HighlightAlways(false);
            m_gridStats->ResetHighlight();
        }
        // Taking the focus is enough to change the area, so moving through the buttons with Tab
        // changes the list as well.
        showArea(areaOf(button));
    }
}

void frmNewSelect::msgStats_GotFocus()
{
    // Reaching the list counts as the first focus too, so an area button entered later does load
    // its area.
    m_firstFocus = false;
    if (m_reopenPending) {
        m_reopenPending = false;
        API_Calls::SetLockedWindow(0);
    }
    // While the activation is pending the remembered row is not selected yet, so setting up the
    // parameters now would be for the wrong entry.
    if (!m_activationPending) {
        API_Calls::LockedWindowGuard freeze(Visible() ? this : nullptr);
        msgStats->TabIndex(9);
        SetUpForCode(false);
        txtTabFocus->Visible(true);
    }
    markArea();
}

void frmNewSelect::msgStats_RowColChange()
{
    // Row changes made by code while the list is without the focus are ignored; those callers run
    // SetUpForCode themselves.
    if (!m_activationPending && listActive()) SetUpForCode(false);
}

void frmNewSelect::Form_Activate()
{
    auto& g = *xavora::g;
    forms::Control* chosen = nullptr;
    // Activation can happen more than once while the form is open. The pending flag picks out the
    // first one, and clearing the pointer keeps a later one from moving the focus again.
    if (m_activationPending) {
        m_area = g.g_strLastArea.isEmpty() ? m_area : g.g_strLastArea;
        chosen = m_focusAtActivation;
        m_focusAtActivation = nullptr;
    }
    if (m_firstFocus) {
        if (m_activationPending) {
            if (m_rememberedPos > 0) selectRow(m_rememberedPos - 1);
            m_activationPending = false;
        } else {
            selectRow(0);
        }
    }
    // The chosen control takes the focus once the remembered row is selected
    // and the activation is no longer pending: its GotFocus (which runs at
    // once here) consumes the first focus, and the list's own GotFocus then
    // sets up the parameters of its entry.
    if (chosen && chosen->Visible() && chosen->Enabled()) chosen->SetFocus();
    // Runs once for the single-area layout: cmdOther may just have taken the focus, so it is
    // hidden and the focus goes to the list.
    if (m_otherLayout) {
        cmdOther->TabStop(false);
        cmdOther->Visible(false);
        if (msgStats->Visible()) msgStats->SetFocus();
        m_otherLayout = false;
    }
}

// ---- Memory ------------------------------------------------------------------------

void frmNewSelect::FillInBoxes()
{
    // Puts back the values remembered for this mode, reports and actions having separate ones.
    // Each value is tried in its control and checked by ValidateControl, and the previous one
    // returns if it is refused.
    auto& g = *xavora::g;
    const bool rpt = m_mode == QLatin1String("RPT");
    auto restoreCombo = [this](forms::ComboBox* combo, ulvCombo* wrapper, const QString& remembered) {
        if (!wrapper || !wrapper->Enabled()) return;
        const QString kept = combo->Text();
        combo->Text(remembered);
        if (!ValidateControl(combo)) combo->Text(kept);
        else if (!remembered.isEmpty()) combo->Text(remembered);
    };
    restoreCombo(cboParamOne, m_cboOne.get(), rpt ? g.g_LastRptParamOne : g.g_LastActParamOne);
    restoreCombo(cboParamTwo, m_cboTwo.get(), rpt ? g.g_LastRptParamTwo : g.g_LastActParamTwo);
    auto restoreDate = [this](forms::DTPicker* picker, UlvDTPicker* wrapper, const vb::Date& remembered) {
        if (!wrapper || !wrapper->Enabled()) return;
        const vb::Variant kept = picker->Value();
        // A default date means that nothing has been remembered, so the picker keeps its own.
        const bool empty = remembered == vb::Date();
        if (empty) return;
        picker->Value(vb::Variant(remembered));
        if (!ValidateControl(picker)) picker->Value(kept);
    };
    restoreDate(dtpTo, m_dtpTo.get(), rpt ? g.g_LastRptdtpTo : g.g_LastActdtpTo);
    restoreDate(dtpFrom, m_dtpFrom.get(), rpt ? g.g_LastRptdtpFrom : g.g_LastActdtpFrom);
    restoreDate(dtpExtraDate, m_dtpExtra.get(), rpt ? g.g_LastRptdtpExtra : g.g_LastActdtpExtra);
    if (m_txtAmount && m_txtAmount->Enabled()) {
        // Both modes keep the previous amount when the remembered one is empty or invalid.
        const QString kept = txtActionAmount->Text();
        const QString remembered = rpt ? g.g_LastRptText : g.g_LastActText;
        txtActionAmount->Text(remembered);
        if (remembered.isEmpty() || !ValidateControl(txtActionAmount)) txtActionAmount->Text(kept);
    }
}

void frmNewSelect::storeMemory()
{
    auto& g = *xavora::g;
    const bool rpt = m_mode == QLatin1String("RPT");
    // The title is stored, not the code or row number, and the set-up finds the entry again by
    // comparing it with the descriptions.
    const QString title = msgStats->Rows() > 0 ? msgStats->TextMatrix(msgStats->Row(), 1).trimmed() : QString();
    (rpt ? g.g_LastReportArea : g.g_LastActionArea) = title;
    // Hidden fields are skipped, so an entry without a second parameter does not wipe out the
    // value remembered from another entry.
    if (cboParamOne->Visible()) (rpt ? g.g_LastRptParamOne : g.g_LastActParamOne) = cboParamOne->Text();
    if (cboParamTwo->Visible()) (rpt ? g.g_LastRptParamTwo : g.g_LastActParamTwo) = cboParamTwo->Text();
    auto date = [](forms::DTPicker* p) {
        const vb::Variant v = p->Value();
        return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
    };
    if (dtpFrom->Visible()) (rpt ? g.g_LastRptdtpFrom : g.g_LastActdtpFrom) = date(dtpFrom);
    if (dtpTo->Visible()) (rpt ? g.g_LastRptdtpTo : g.g_LastActdtpTo) = date(dtpTo);
    if (dtpExtraDate->Visible()) (rpt ? g.g_LastRptdtpExtra : g.g_LastActdtpExtra) = date(dtpExtraDate);
    if (txtActionAmount->Visible()) (rpt ? g.g_LastRptText : g.g_LastActText) = txtActionAmount->Text();
}

void frmNewSelect::Form_Unload(int&)
{
    auto& g = *xavora::g;
    // The refresh comes first because it needs the busy panel. An error in it is written to the
    // log and does not stop the form from closing.
    if (m_dataChanged) {
        showBusy(QStringLiteral("Refreshing ") + g.g_strProgName + QStringLiteral(" Data...."), true);
        if (xavora::MainScreenForm()) {
            try {
                xavora::RefreshMainScreen(true, false);
            } catch (const vb::Error& e) {
                ProgramLog::Write(QStringLiteral("Refresh failed: ") + e.Description());
            }
        }
        hideBusy();
        m_dataChanged = false;
    }
    g.g_strLastArea = m_area;
    // Keeps the first letter: "BM" gives "B" and "SM" gives "S". Other areas leave the last
    // livestock type as it was.
    if (m_area == QLatin1String("SM") || m_area == QLatin1String("BM")) xavora::g_strCurrentLSType = m_area.left(1);
    // Has to come before the releases below, while the fields still hold the user's last choices.
    storeMemory();
    m_rsList.reset();
    m_rsSources.reset();
    m_rsParamList.reset();
    releaseImport();
    m_clsCTS_CattleHoldings.reset();
    unwrap();
    // A new, empty collection means that no validation entries for this form's controls outlive
    // it.
    g.ValidationObjList = AutoNew<vb::Collection>();
    g.strCurValidationList.clear();
}

// ---- Busy panel and progress -------------------------------------------------------

void frmNewSelect::showBusy(const QString& strText, bool blnNoPrefix, bool blnFullHeight)
{
    const bool rpt = m_mode == QLatin1String("RPT");
    // The taller panel needs both report mode and the flag: a list 3780 high gives 3880. The
    // height is set first, because the centring below uses it.
    fraProcessing->Height(rpt && blnFullHeight ? msgStats->Height() + 100 : kBusyHeight);
    fraProcessing->Enabled(true);
    aniPie->Left((fraProcessing->Width() - aniPie->Width()) / 2);
    aniPie->Top((fraProcessing->Height() - aniPie->Height()) / 2);
    prgProgress->Left((fraProcessing->Width() - prgProgress->Width()) / 2);
    fraProcessing->Left(fraStats->Left() + 35);
    fraProcessing->ZOrder(0);
    aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    aniPie->Play();
    fraProcessing->Visible(true);
    QString shown = strText;
    // A caption takes a single ampersand as an access key mark, so "Hay & Straw" is passed as "Hay
    // && Straw" to show one.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    lblAction->Caption(rpt && !blnNoPrefix ? QStringLiteral("Collating Report Data for ") + shown : shown);
    // Lets the panel paint now, as the work that follows may keep the event loop from running.
    QCoreApplication::processEvents();
}

void frmNewSelect::hideBusy()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(60);
    aniPie->Stop();
}

void frmNewSelect::StartProgress(const QString&, long lngMin, long lngMax)
{
    if (lngMax < lngMin) lngMax = lngMin;
    // The order keeps Min from passing Max on the way: going from a range of 0 to 10 to one of 50
    // to 200, setting 50 first would put it above the old 10. Max is at least 1, so an empty job
    // still has a valid range.
    prgProgress->Min(0);
    prgProgress->Max(std::max<long>(lngMax, 1));
    prgProgress->Min(lngMin);
    prgProgress->Value(lngMin);
    prgProgress->Visible(true);
}

void frmNewSelect::UpdateProgress(long lngValue, const QString&)
{
    // Values outside the range are moved to its nearer end: on a bar from 0 to 100, 130 shows as
    // 100 and -5 as 0.
    if (lngValue < prgProgress->Min()) lngValue = long(prgProgress->Min());
    if (lngValue > prgProgress->Max()) lngValue = long(prgProgress->Max());
    prgProgress->Value(lngValue);
}

void frmNewSelect::EndProgress(const QString&)
{
    // Goes back to 0 when Min is 0 or below, else to Min, since 0 would lie outside a range that
    // starts at 50.
    prgProgress->Value(prgProgress->Min() <= 0 ? 0 : prgProgress->Min());
    prgProgress->Visible(false);
}

// Fills the bar whatever value the last update reached, for work that ends before its estimated
// count.
void frmNewSelect::ShowMax(const QString&) { prgProgress->Value(prgProgress->Max()); }

// The form is a local object, so it has to be unloaded before this function returns. The modal
// Show holds the caller until the launcher is closed or hidden, and the last line unloads it if it
// is still loaded.
void xavora::ShowLauncher(forms::Form* owner, const QString& strMode, const QString& strOtherMode, bool blnAllOptions)
{
    frmNewSelect frm;
    forms::Load(frm);
    frm.frmNewSelectSetUpParams(strMode, !strOtherMode.isEmpty(), strOtherMode, blnAllOptions, false);
    frm.Show(forms::vbModal, owner);
    if (frm.Loaded()) forms::Unload(frm);
}
