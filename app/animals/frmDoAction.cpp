// The Do Action dialog: its controls, set-up, focus check, busy frame and the
// events created from the uses of a treatment or observation item.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/imports/driver/CImportFile.h"
#include "libs/shared/state/ErrorBox.h"
#include "app/ui/CProgressBar.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Reads from the row rs currently stands on, so the caller must have checked that the recordset is
// not at its end.
QString actionField(const jet::RecordsetPtr& rs, const char* name)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value());
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to a
// scope keeps them matched when the block is left early or by an exception.
struct CursorGuard {
    CursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorGuard() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmDoAction::frmDoAction() : forms::Form(QStringLiteral("frmDoAction"))
{
    Caption(QStringLiteral("Do Action"));
    BorderStyle(forms::vbFixedDialog);
    StartUpPosition(forms::vbStartUpOwner);
    Width(6420);
    Height(3600);
    // Lets the form see keys before the focused control does; the KeyDown handler below depends on
    // it.
    KeyPreview(true);
    buildControls();
    Load = [this] { wrap(); };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmDoAction"); };
    Unload = [this](int&) {
        m_rsGroups.reset();
        m_rsMRO.reset();
        m_rsHerds.reset();
        // These recordsets are closed explicitly before being dropped. Close may raise an error,
        // which is swallowed so that one failure cannot stop the rest of the unload.
        for (auto* rs : {&m_rsOperators, &m_rsOtherMoves, &m_rsCreate, &m_rsFrom}) {
            if (*rs) {
                try { (*rs)->Close(); } catch (const vb::Error&) {}
            }
            rs->reset();
        }
        // The importer's callbacks use m_progress through this form, so the importer goes before
        // unwrap() destroys the progress bar wrapper.
        m_CImport.reset();
        unwrap();
        // The focus-check state is global and FocusCheck puts this form's name in it. Clearing it
        // here keeps the next form from finding the name of a closed one.
        xavora::g->ValidationObjList = AutoNew<vb::Collection>();
        xavora::g->strCurValidationList.clear();
    };
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmDoAction Terminated"));
    };
    KeyDown = [this](int& KeyCode, int Shift) {
        // Setting KeyCode to 0 marks the key as used, so the focused control does not act on it as
        // well. Leaving goes through the Abandon button, which keeps a single way out of the
        // dialog.
        if (xavora::pf && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            KeyCode = 0;
            cmdAbandon->Value(true);
            return;
        }
        // The key is worked out as an offset from A: 65 + 14 = 79, the code for O. The same
        // keystroke means something different in each mode, so both branches also test m_strMode.
        if (KeyCode == forms::vbKeyA + ('O' - 'A') && Shift == forms::vbCtrlMask && m_strMode == QLatin1String("SAB")) {
            KeyCode = 0;
            recorderExportCtrlO();
            return;
        }
        if (KeyCode == forms::vbKeyA + ('O' - 'A') && Shift == forms::vbCtrlMask && m_strMode == QLatin1String("LSG")) {
            KeyCode = 0;
            // The question names the scope being switched to, not the current one: scope 0 offers
            // all enterprises, scope 1 offers only the one in m_strParameterOne. Cancel is the
            // default button.
            const QString scope = m_groupScope == 0 ? QStringLiteral("ALL Enterprises")
                                                    : m_strParameterOne + QStringLiteral(" Only");
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Show groups for ") + scope + QStringLiteral("?"),
                                              forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2,
                                              xavora::g->g_strProgName, this) != forms::vbOK)
                return;
            // The selected text is saved before the list is refilled. It is put back only if the
            // new list still holds it, and positionOn then also moves m_rsGroups to that row.
            const QString chosen = cboLSGroup->Text();
            m_groupScope = m_groupScope == 0 ? 1 : 0;
            fillGroupList();
            if (positionOn(m_rsGroups, "FullDescription", chosen)) cboLSGroup->Text(chosen);
        }
    };
}

// Defined here and not in the header because the unique_ptr members point to classes the header
// only forward-declares; destroying them needs the full types.
frmDoAction::~frmDoAction() = default;

// All labels share one name and are told apart by index, so an index used in buildControls must
// stay unique across the frames.
forms::Label* frmDoAction::lblDoAction(int index) const { return Find<forms::Label>(QStringLiteral("lblDoAction"), index); }

// The frames share one area of the form. Each starts hidden and parked at Left -20000, and set-up
// or showBusy moves the needed one to 60. Heights, widths and positions here are only the starting
// layout.
void frmDoAction::buildControls()
{
    auto label = [this](forms::Control* in, int index, const QString& caption, double left, double top, double width) {
        auto* l = Add<forms::Label>(QStringLiteral("lblDoAction"), in, index);
        l->Caption(caption);
        l->Move(left, top, width, 255);
        return l;
    };
    fraLSGroup = Add<forms::Frame>(QStringLiteral("fraLSGroup"));
    fraLSGroup->Move(-20000, 60, 6135, 2400);
    fraLSGroup->Visible(false);
    label(fraLSGroup, 0, QStringLiteral("Date"), 120, 300, 1200);
    dtpLSGroupDate = Add<forms::DTPicker>(QStringLiteral("dtpLSGroupDate"), fraLSGroup);
    dtpLSGroupDate->Format(forms::dtpShortDate);
    dtpLSGroupDate->Move(1440, 240, 1455, 315);
    // Ignores the changes that set-up itself makes to the date while m_loading is set. Afterwards
    // the date matters to the "Group From" list only when an existing record is being amended and
    // m_blnParameterOne is off.
    dtpLSGroupDate->Change = [this] {
        if (!m_loading && m_amend && !m_blnParameterOne) refreshGroupFrom();
    };
    label(fraLSGroup, 1, QStringLiteral("Operator"), 120, 720, 1200);
    cboLSGroupOperator = Add<forms::ComboBox>(QStringLiteral("cboLSGroupOperator"), fraLSGroup);
    cboLSGroupOperator->Move(1440, 660, 4500, 315);
    // The "Group From" label and combo sit at the same position as the "Group To" pair added next,
    // so only one pair should be visible at a time. This pair starts hidden.
    label(fraLSGroup, 9, QStringLiteral("Group From"), 120, 1140, 1200)->Visible(false);
    cboLSGroupFrom = Add<forms::ComboBox>(QStringLiteral("cboLSGroupFrom"), fraLSGroup);
    cboLSGroupFrom->Move(1440, 1080, 4500, 315);
    cboLSGroupFrom->Visible(false);
    label(fraLSGroup, 7, QStringLiteral("Group To"), 120, 1140, 1200);
    cboLSGroup = Add<forms::ComboBox>(QStringLiteral("cboLSGroup"), fraLSGroup);
    cboLSGroup->Move(1440, 1080, 4500, 315);
    label(fraLSGroup, 6, QStringLiteral("Comment"), 120, 1560, 1200);
    txtLSGroupComment = Add<forms::TextBox>(QStringLiteral("txtLSGroupComment"), fraLSGroup);
    txtLSGroupComment->MaxLength(30);
    txtLSGroupComment->Move(1440, 1500, 4500, 315);
    auto* linked = label(fraLSGroup, 8,
                         QStringLiteral("You cannot amend the date or delete this record as it is linked to a birth or purchase."),
                         120, 1920, 5900);
    linked->ForeColor(forms::vbRed);
    linked->Visible(false);
    auto* none = label(fraLSGroup, 12, QStringLiteral("(No Livestock Exist)"), 3000, 300, 2000);
    none->ForeColor(forms::vbRed);
    none->Visible(false);

    fraCreateFrom = Add<forms::Frame>(QStringLiteral("fraCreateFrom"));
    fraCreateFrom->Move(-20000, 60, 6135, 2400);
    fraCreateFrom->Visible(false);
    label(fraCreateFrom, 2, QStringLiteral("Create"), 120, 300, 1200);
    cboCreateFromCreate = Add<forms::ComboBox>(QStringLiteral("cboCreateFromCreate"), fraCreateFrom);
    cboCreateFromCreate->Move(1440, 240, 4500, 315);
    label(fraCreateFrom, 3, QStringLiteral("From"), 120, 720, 1200);
    cboCreateFromFrom = Add<forms::ComboBox>(QStringLiteral("cboCreateFromFrom"), fraCreateFrom);
    cboCreateFromFrom->Move(1440, 660, 4500, 315);
    auto* noDup = label(fraCreateFrom, 4,
                        QStringLiteral("No duplicate event will be created for the selected treatment/observation"),
                        120, 1260, 5900);
    noDup->ForeColor(forms::vbRed);
    noDup->FontBold(true);
    noDup->Alignment(2);

    buildRecorderExportControls();

    fraProcessing = Add<forms::Frame>(QStringLiteral("fraProcessing"));
    fraProcessing->Move(-20000, 60, 6135, 2400);
    fraProcessing->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(2600, 300, 900, 900);
    prgProgress = Add<forms::ProgressBar>(QStringLiteral("prgProgress"), fraProcessing);
    prgProgress->Move(300, 1800, 5500, 255);
    prgProgress->Visible(false);
    label(fraProcessing, 14, QStringLiteral("Do Action..."), 120, 1320, 5900)->Alignment(2);

    auto button = [this](forms::CommandButton*& b, const char* name, const QString& caption, double left) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(caption);
        b->Move(left, 2640, 1395, 405);
    };
    button(cmdCommit, "cmdCommit", QStringLiteral("&Proceed"), 120);
    button(cmdAbandon, "cmdAbandon", QStringLiteral("&Abandon"), 1620);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    button(cmdDelete, "cmdDelete", QStringLiteral("&Delete"), 3120);
    button(cmdHelp, "cmdHelp", QStringLiteral("F1  Help"), 4620);
    cmdAbandon->CausesValidation(false);
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { forms::Unload(*this); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    CD = Add<forms::CommonDialog>(QStringLiteral("CD"));

    // Entering one of these controls checks the ones before it. Abandon, Delete and Help are left
    // out, so a bad entry does not hold the user back from them. The lambda copies c because the
    // loop variable changes.
    for (forms::Control* c : std::initializer_list<forms::Control*>{dtpLSGroupDate, cboLSGroupOperator, cboLSGroup,
                                                                   cboLSGroupFrom, txtLSGroupComment,
                                                                   cboCreateFromCreate, cboCreateFromFrom, cmdCommit})
        c->GotFocus = [this, c] { FocusCheck(c); };
}

// Runs at Load, after the constructor has built the controls. The array positions carry meaning:
// m_cbo[1] must stay the wrapper of cboLSGroup, because the refresh handler below is attached by
// index.
void frmDoAction::wrap()
{
    forms::ComboBox* combos[] = {cboLSGroupOperator, cboLSGroup, cboLSGroupFrom, cboCreateFromCreate, cboCreateFromFrom};
    for (int i = 0; i < 5; ++i) {
        m_cbo[i] = std::make_unique<ulvCombo>();
        m_cbo[i]->Client(combos[i]);
    }
    m_cbo[1]->DataSetRefresh = [this] {
        // The group list is filled only for a group move, so a refresh in another mode is ignored.
        // After refilling, the item named in g_strLastAmendedItem is selected if the list has it;
        // otherwise the combo text is not set here.
        if (m_strMode != QLatin1String("LSG")) return;
        fillGroupList();
        const QString last = xavora::g->g_strLastAmendedItem;
        if (positionOn(m_rsGroups, "FullDescription", last)) cboLSGroup->Text(last);
    };
    m_dtp = std::make_unique<UlvDTPicker>();
    m_dtp->Client(dtpLSGroupDate);
    m_txtComment = std::make_unique<UlvTextBox>();
    m_txtComment->Client(txtLSGroupComment);
    forms::CommandButton* buttons[] = {cmdCommit, cmdAbandon, cmdDelete, cmdHelp};
    for (int i = 0; i < 4; ++i) {
        m_cmd[i] = std::make_unique<UlvCommand>();
        m_cmd[i]->Client(buttons[i]);
        if (buttons[i] == cmdHelp) m_cmd[i]->Use(QStringLiteral("HELP"));
    }
    m_progress = std::make_unique<CProgressBar>();
    m_progress->prgProgressBar(prgProgress);
    forms::ComboBox* sabCombos[] = {cboSABOrganisation, cboSABHerds};
    forms::DTPicker* sabDates[] = {dtpSABRecDate, dtpSABRecsFrom};
    for (int i = 0; i < 2; ++i) {
        m_cboSAB[i] = std::make_unique<ulvCombo>();
        m_cboSAB[i]->Client(sabCombos[i]);
        m_dtpSAB[i] = std::make_unique<UlvDTPicker>();
        m_dtpSAB[i]->Client(sabDates[i]);
    }
    m_chkSAB = std::make_unique<ulvCheckBox>();
    m_chkSAB->Client(chkSABReOutput);
}

// Drops the wrappers while the controls they were given still exist. The Unload handler calls this
// after the importer is gone, and a later Load creates them afresh through wrap().
void frmDoAction::unwrap()
{
    for (auto& c : m_cbo) c.reset();
    m_dtp.reset();
    m_txtComment.reset();
    for (auto& c : m_cmd) c.reset();
    m_progress.reset();
    for (auto& c : m_cboSAB) c.reset();
    for (auto& d : m_dtpSAB) d.reset();
    m_chkSAB.reset();
}

// ---- Set-up ------------------------------------------------------------------------

bool frmDoAction::frmDoActionSetUpParams(const QString& strMode, bool blnParameterOne, long lngParameterOne,
                                         const QString& strParameterOne, long lngParameterTwo)
{
    // The arguments are stored before anything else because the set-up steps and the later
    // handlers read them from the members, above all m_strMode, which picks the frame, the checks
    // and the Proceed action.
    m_strMode = strMode;
    m_blnParameterOne = blnParameterOne;
    m_lngParameterOne = lngParameterOne;
    m_strParameterOne = strParameterOne;
    m_lngParameterTwo = lngParameterTwo;
    // Holds back change handlers while controls are being filled. Each way out of this method must
    // clear it again, the early failure returns included, or date changes would stay ignored.
    m_loading = true;
    Height(3600);
    QString caption = Caption();
    forms::Frame* frame = nullptr;
    if (strMode == QLatin1String("LSG")) {
        frame = fraLSGroup;
        if (!setUpGroupMove()) {
            m_loading = false;
            return false;
        }
    } else if (strMode == QLatin1String("ETO")) {
        frame = fraCreateFrom;
        if (!setUpEventsFromTreatment()) {
            m_loading = false;
            return false;
        }
    } else if (strMode == QLatin1String("SAB")) {
        frame = fraRecorderExport;
        if (!setUpRecorderExport()) {
            m_loading = false;
            return false;
        }
    }
    // Only the chosen mode's frame is enabled, shown and moved into view; the others stay parked.
    // This happens after its set-up succeeded, so a refused dialog never shows a half-filled
    // frame.
    if (frame) {
        HelpContextID(0);
        frame->Enabled(true);
        frame->Visible(true);
        frame->Left(60);
    }
    // The buttons are placed from the height as it stands after the mode's set-up. With the
    // standard 3600 this gives 3600 - 960 = 2640, the same Top that buildControls uses.
    for (auto* b : {cmdCommit, cmdAbandon, cmdDelete, cmdHelp}) b->Top(Height() - 960);
    // Must follow the mode's set-up, which may have set its own caption, such as "Create Event",
    // for SetTitle to work on.
    if (xavora::pf) Caption(xavora::pf->SetTitle(Caption()));
    m_loading = false;
    Resizer::SmallForm_SetSize(*this, ScaleWidth(), ScaleHeight(), true);
    return true;
}

bool frmDoAction::setUpEventsFromTreatment()
{
    auto& g = *xavora::g;
    // The lameness and mastitis observation items for cattle.
    xavora::pf->GetDSforLS(m_rsCreate, QStringLiteral("B"), {}, {}, {}, false, false, {}, 0, QStringLiteral("LZ"));
    cboCreateFromCreate->Clear();
    // Loading the list walks the recordset to its end, so it is moved back to the first row
    // afterwards to agree with ListIndex 0. A null recordset simply leaves the combo empty.
    for (; m_rsCreate && !m_rsCreate->EOF_(); m_rsCreate->MoveNext()) cboCreateFromCreate->AddItem(actionField(m_rsCreate, "DSDesc"));
    if (m_rsCreate && m_rsCreate->RecordCount() > 0) m_rsCreate->MoveFirst();
    if (cboCreateFromCreate->ListCount() > 0) cboCreateFromCreate->ListIndex(0);

    // Stays 0 when no stock group has this description. The query below then lists only the ZM
    // items, instead of comparing DSGroup with a number that was never found.
    long group = 0;
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGDesc = ") + ulvshared::SqlQuote(QStringLiteral("Livestock Observations")),
            jet::dbOpenSnapshot);
        if (!rs->EOF_()) group = vb::CLng(rs->Fields(QStringLiteral("SLGNo")).Value());
        rs->Close();
    }
    // The outer bracket around the two alternatives is needed because AND binds tighter than OR;
    // without it, items of the group would be listed whatever their DSLTypeUse. Each branch below
    // closes the brackets it has opened.
    QString sql = QStringLiteral("SELECT DSIDNo, DSDesc FROM Deadstock WHERE DSLTypeUse LIKE '*B*' AND (DSIDType = 'ZM'");
    if (group != 0)
        sql += QStringLiteral(" OR (DSGroup = ") + QString::number(group) +
               QStringLiteral(" AND (DSFixed IS NULL OR DSFixed = '')))");
    else
        sql += QStringLiteral(")");
    m_rsFrom = xavora::g_dbDataSet->OpenRecordset(sql + QStringLiteral(" ORDER BY DSDesc"), jet::dbOpenSnapshot);
    // With nothing to create from, the dialog must not open. The recordset stays in its member and
    // is closed by the Unload handler when the caller unloads the form.
    if (m_rsFrom->EOF_()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("No Treatments/Observations to create event from!"), forms::vbCritical,
                                      g.g_strProgName, this);
        return false;
    }
    cboCreateFromFrom->Clear();
    for (; !m_rsFrom->EOF_(); m_rsFrom->MoveNext()) cboCreateFromFrom->AddItem(actionField(m_rsFrom, "DSDesc"));
    m_rsFrom->MoveFirst();
    cboCreateFromFrom->ListIndex(0);
    // This mode only creates events, so there is no record for Delete to act on.
    cmdDelete->Enabled(false);
    prgProgress->Visible(true);
    Caption(QStringLiteral("Create Event"));
    return true;
}

// ---- Focus check -------------------------------------------------------------------

bool frmDoAction::positionOn(const jet::RecordsetPtr& rs, const QString& fieldName, const QString& text)
{
    // Both BOF and EOF set means an empty recordset, on which MoveFirst would fail. On a match the
    // cursor is left on that row, and callers rely on this to read its key. With duplicate texts
    // the first row wins. Without a match it returns to the first row, so a valid row does not by
    // itself mean success.
    if (!rs || (rs->BOF_() && rs->EOF_())) return false;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::NzStr(rs->Fields(fieldName).Value()) == text) return true;
    rs->MoveFirst();
    return false;
}

// Same contract as the overload above, for the ADO recordset that holds the groups: True leaves
// the cursor on the matching row, False leaves it on the first row or the recordset empty.
bool frmDoAction::positionOn(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& fieldName, const QString& text)
{
    if (!rs || rs->RecordCount() == 0) return false;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::NzStr(rs->Fields(fieldName).Value()) == text) return true;
    rs->MoveFirst();
    return false;
}

// More than a test: for the combos backed by a recordset it also moves that recordset to the row
// matching the typed text. Controls not named here, such as the group date and the comment, pass
// without a check.
bool frmDoAction::checkControl(forms::Control* ctrl)
{
    if (ctrl == cboLSGroupOperator) return positionOn(m_rsOperators, QStringLiteral("NABusName"), cboLSGroupOperator->Text());
    if (ctrl == cboLSGroup) return positionOn(m_rsGroups, QStringLiteral("FullDescription"), cboLSGroup->Text());
    if (ctrl == cboCreateFromCreate) return positionOn(m_rsCreate, QStringLiteral("DSDesc"), cboCreateFromCreate->Text());
    if (ctrl == cboCreateFromFrom) return positionOn(m_rsFrom, QStringLiteral("DSDesc"), cboCreateFromFrom->Text());
    if (ctrl == cboSABOrganisation || ctrl == cboSABHerds) return checkRecorderExportControl(ctrl);
    return true;
}

bool frmDoAction::FocusCheck(forms::Control* ctrl)
{
    auto& g = *xavora::g;
    g.strCurValidationList = Name();
    // The order of checking, across all modes. The commit button comes last, so checking from it
    // covers all the fields in use. A control missing from this list passes at once.
    const std::vector<forms::Control*> order{cboSABOrganisation, cboSABHerds, dtpSABRecDate, dtpSABRecsFrom,
                                             chkSABReOutput, dtpLSGroupDate,      cboLSGroupOperator, cboLSGroup,       cboLSGroupFrom,
                                             txtLSGroupComment,   cboCreateFromCreate, cboCreateFromFrom, cmdCommit};
    auto at = std::find(order.begin(), order.end(), ctrl);
    if (at == order.end()) return true;
    forms::Frame* shown = m_strMode == QLatin1String("LSG")   ? fraLSGroup
                          : m_strMode == QLatin1String("ETO") ? fraCreateFrom
                          : m_strMode == QLatin1String("SAB") ? fraRecorderExport
                                                              : nullptr;
    forms::Control* failing = nullptr;
    // Walks back from ctrl and overwrites failing each time, so the earliest failure remains. If
    // both combos of mode ETO are wrong, "From" is found first and then replaced by "Create",
    // which gets the focus. ctrl itself is not checked.
    for (auto it = at; it != order.begin();) {
        --it;
        forms::Control* c = *it;
        // Skips fields of the other modes, which sit in other frames and whose recordsets were not
        // opened for this mode.
        if (!c->Visible() || !c->Enabled() || c->Container() != shown) continue;
        if (!checkControl(c)) failing = c;
    }
    if (!failing) return true;
    forms::Beep();
    // Giving the focus runs this check again for the failing control. That inner call looks only
    // at the controls before it, which have just passed, so it ends without moving the focus
    // further.
    if (Visible() && failing->Visible() && failing->Enabled()) failing->SetFocus();
    return false;
}

// ---- Busy frame --------------------------------------------------------------------

void frmDoAction::showBusy(const QString& text)
{
    // Undone by hideBusy(), which parks the frame again and stops the animation. ZOrder 0 brings
    // the frame in front of the mode's frame, which occupies the same place.
    fraProcessing->Enabled(true);
    fraProcessing->Left(60);
    fraProcessing->ZOrder(0);
    aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    aniPie->Play();
    fraProcessing->Visible(true);
    QString shown = text;
    // A single & in a caption marks an access key and would not be displayed, so it is doubled:
    // "Feet & Legs" becomes "Feet && Legs" and reads as intended.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    lblDoAction(14)->Caption(shown);
    // Lets the frame be painted now; the work that follows runs on this same thread and would
    // otherwise keep it from appearing.
    QCoreApplication::processEvents();
}

void frmDoAction::hideBusy()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(-20000);
    aniPie->Stop();
}

// Unloading releases the recordsets and wrappers, so this must be a caller's last step and any
// value needed from them must be read beforehand.
void frmDoAction::finish(const QString& result)
{
    xavora::g->g_strLastAmendedItem = result;
    forms::Unload(*this);
}

// ---- Proceed ----------------------------------------------------------------------

void frmDoAction::cmdCommit_Click()
{
    // A reporting-only user writes nothing, in any mode.
    auto& g = *xavora::g;
    if (g.g_blnRPT) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.\r\r"
                                                     "Please contact your Administrator / Ulvor for further assistance if required."),
                                      forms::vbCritical | forms::vbOKOnly, g.g_strProgName, this);
        return;
    }
    if (m_strMode == QLatin1String("LSG")) proceedGroupMove();
    else if (m_strMode == QLatin1String("ETO")) proceedEventsFromTreatment();
    else if (m_strMode == QLatin1String("SAB")) proceedRecorderExport();
}

void frmDoAction::proceedEventsFromTreatment()
{
    auto& g = *xavora::g;
    // Does two jobs: it refuses entries that are not in the lists, and it leaves m_rsCreate and
    // m_rsFrom on the rows matching the two combos. The DSIDNo values read further down come from
    // those rows, so this call must come first.
    if (!FocusCheck(cmdCommit)) return;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you want to create ") + cboCreateFromCreate->Text() +
                                          QStringLiteral(" from ") + cboCreateFromFrom->Text() + QStringLiteral("?"),
                                      forms::vbQuestion | forms::vbOKCancel, g.g_strProgName, this) != forms::vbOK)
        return;
    // Declared outside the block because it is reported after the import. It stays 0 if the import
    // raises an error.
    long processed = 0;
    {
        // The inner block ends before finish(), so the normal cursor is back before the form
        // unloads.
        CursorGuard cursor;
        showBusy(QStringLiteral("Creating Events from Treatment/Observation"));
        m_CImport = std::make_unique<CImportFile>();
        m_CImport->Owner(this);
        // The importer reports its progress through these callbacks. Each start callback resets
        // the bar to its own scale: the number of events here, a percentage from 0 to 100 for
        // reading a file.
        m_CImport->EventsStarted = [this](long total) {
            m_progress->lngMin(0);
            m_progress->lngMax(total);
            m_progress->lngUpdate(0);
            prgProgress->Visible(true);
        };
        m_CImport->EventsUpdated = [this](long count, double) { m_progress->lngUpdate(count); };
        m_CImport->ReadingFile = [this](long, const QString&) {
            m_progress->lngMin(0);
            m_progress->lngMax(100);
            m_progress->lngUpdate(0);
            prgProgress->Visible(true);
        };
        // Adding 0.5 before the cut to a whole number rounds to the nearest percent: 41.6 becomes
        // 42.1 and shows as 42.
        m_CImport->ReadingFileUpdated = [this](long, const QString&, double pct) { m_progress->lngUpdate(long(pct + 0.5)); };
        m_CImport->Init(CImportFile::kEventsFromTreatment);
        m_CImport->EventToCreateDSID(vb::CLng(m_rsCreate->Fields(QStringLiteral("DSIDNo")).Value()));
        m_CImport->TreatmentDSID(vb::CLng(m_rsFrom->Fields(QStringLiteral("DSIDNo")).Value()));
        try {
            m_CImport->ImportFileData(false);
            processed = m_CImport->UsageFileProcessedLines();
        } catch (const vb::Error& e) {
            // An import that cannot run says why; nothing was written.
            ErrorHandling::ShowErrorBox(e.Number(), e);
        }
        // Released while m_progress still exists, since the callbacks refer to it.
        m_CImport.reset();
        hideBusy();
    }
    // Hands the caller the number of processed lines, set before the form goes away. After an
    // import error this is 0, and the dialog closes in that case too.
    xavora::g_vntDialogResult = vb::Variant(std::int32_t(processed));
    finish(QStringLiteral("Add Event From Treatment"));
}
