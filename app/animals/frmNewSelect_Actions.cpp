// The launcher's per-code parameters, their validation and what "&Go ---->"
// runs: the livestock reconciliation, the event CSV merge, the milk-recording
// merge and the events created from treatments.
#include "app/animals/frmNewSelect.h"

#include "app/Globals.h"
#include "app/animals/LauncherLists.h"
#include "app/animals/frmDoActionEntry.h"
#include "app/comms/EmailPBCMSWeb.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/clsCTS_CattleHoldings.h"
#include "app/imports/driver/CImportFile.h"
#include "libs/shared/state/ErrorBox.h"
#include "app/imports/driver/HerdFileChoice.h"
#include "app/main/frmIntroEntry.h"
#include "app/main/frmUserPasswordEntry.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/reports/queries/ExtensificationReportTest.h"
#include "app/startup/VarSet.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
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
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// Null and Empty are both ruled out before CBool runs, so a flag field that was not filled in
// counts as false.
bool actionIsTrue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }

// Trims the field because findSource compares the result with a trimmed title. Stray blanks in the
// table would otherwise stop a match.
QString actionText(const jet::ado::Recordset& rs, const char* field)
{
    return vb::NzStr(rs.Fields(field).Value()).trimmed();
}

// For these source codes applySource offers a holding list in place of the date. Codes 2, 3 and 4
// are run for the date in dtpFrom.
bool needsHolding(long source) { return source == 1 || source == 5 || source == 6; }

const QString kReportingOnly = QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.\r\r"
                                              "Please contact your Administrator / Ulvor for further assistance if required.");

} // namespace

// ---- Per-code set-up ---------------------------------------------------------------

void frmNewSelect::resetParameters()
{
    // The caption also carries state: cmdCommit_Click reads "&Cancel" as a running request, so the
    // normal caption has to be back before Go can start an action.
    cmdCommit->Caption(QStringLiteral("&Go ---->"));
    // The reconciliation set-up moves the date controls to row 2, so each reset has to bring them
    // back to row 1.
    placeDateRange(1);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblDateFrom, dtpFrom, lblDateTo, dtpTo})
        c->Visible(false);
    dtpFrom->Format(forms::dtpShortDate);
    if (m_dtpFrom) m_dtpFrom->Enabled(true);
    if (m_dtpTo) m_dtpTo->Enabled(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblParam1, txtParam1, lblParam2, txtParam2})
        c->Visible(false);
    if (m_txtParam1) m_txtParam1->Enabled(false);
    if (m_txtParam2) m_txtParam2->Enabled(false);
    // This tag says what cboParamOne holds: "LR" for reconciliation sources, "B+" for user
    // reports. While it is empty, the click handler and ValidateControl ignore the combo.
    m_cboParamOneMode.clear();
    cboParamOne->Visible(false);
    if (m_cboOne) m_cboOne->Enabled(false);
    cboParamTwo->Visible(false);
    if (m_cboTwo) m_cboTwo->Enabled(false);
    lblParamTwo->Visible(false);
    txtActionAmount->Visible(false);
    if (m_txtAmount) m_txtAmount->Enabled(false);
    lblParamOne->Visible(false);
    lblParamOne->Caption(QStringLiteral("Date"));
    dtpExtraDate->Visible(false);
    if (m_dtpExtra) m_dtpExtra->Enabled(false);
    lblExtraDate->Visible(false);
    lblExtraInfo->Visible(false);
}

// Positions the date controls on one of two rows and renumbers their tab order to suit. Any row
// other than 1 is laid out as row 2.
void frmNewSelect::placeDateRange(int row)
{
    // Row 2 lies 390 below row 1 for labels and boxes alike (4200 to 4590, 4140 to 4530). In both
    // rows the boxes start 60 above the labels.
    const double labelTop = row == 1 ? 4200 : 4590, boxTop = row == 1 ? 4140 : 4530;
    // Three consecutive tab positions are used from here: 10, 11 and 12 on row 1, or 16, 17 and 18
    // on row 2.
    const int tab = row == 1 ? 10 : 16;
    chkUseDate->Move(150, labelTop, 1065, 255);
    lblDateFrom->Top(labelTop);
    lblDateTo->Top(labelTop);
    dtpFrom->Top(boxTop);
    dtpTo->Top(boxTop);
    dtpFrom->Left(cboParamOne->Left());
    chkUseDate->TabIndex(tab);
    dtpFrom->TabIndex(tab + 1);
    dtpTo->TabIndex(tab + 2);
}

// Rebuilds the parameter area for the grid row now selected. Without blnForce it returns early
// when area and code are unchanged, and it postpones the work while the list is not active.
void frmNewSelect::SetUpForCode(bool blnForce)
{
    // An empty grid gives an empty code, which matches none of the special cases below, so only
    // the default state is shown.
    const QString code = msgStats->Rows() > 0 ? msgStats->TextMatrix(msgStats->Row(), 0).trimmed() : QString();
    // Only six characters are compared. The codes that runAction handles still differ at that
    // length: XavLRE, XavICS, XavIET and XavIRE. A new code must differ from its neighbours within
    // its first six characters to get its own set-up.
    const QString cacheKey = code.left(6).trimmed();
    // Skipping the rebuild keeps what the user has already entered for this code. A pending set-up
    // must not be skipped, because the last call left the parameters hidden.
    if (!blnForce && !m_setUpPending && m_area == m_cacheArea && cacheKey == m_cacheCode) return;
    // The guard lasts until the function returns, early return included, so the whole
    // hide-and-show sequence falls within it.
    API_Calls::LockedWindowGuard freeze(Visible() ? this : nullptr);
    resetParameters();
    if (!blnForce && !listActive()) {
        // Clearing the cached code and setting the pending flag make the next call do the full
        // set-up even if the same row is still selected. Go stays disabled until then.
        m_cacheCode.clear();
        cmdCommit->Enabled(false);
        m_setUpPending = true;
        return;
    }
    m_setUpPending = false;
    cmdCommit->Enabled(true);
    if (m_area == QLatin1String("OT")) {
        static const QStringList runnable{QStringLiteral("LM"),   QStringLiteral("MM"),     QStringLiteral("QM"),
                                          QStringLiteral("EXPR"), QStringLiteral("EXPEI"),  QStringLiteral("XavSL"),
                                          QStringLiteral("EXPA"), QStringLiteral("OZRImR"), QStringLiteral("OZRImA")};
        // In area OT, Go is enabled only for the other modes listed above, or for plain report
        // mode with no other mode.
        const bool ok = runnable.contains(m_otherMode) || (m_mode == QLatin1String("RPT") && m_otherMode.isEmpty());
        cmdCommit->Enabled(ok);
    }
    if (m_mode == QLatin1String("RPT") && m_otherMode.isEmpty() && code == QLatin1String("UDDR")) {
        m_cboParamOneMode = QStringLiteral("B+");
        loadUserReports();
        lblParamOne->Caption(QStringLiteral("Report"));
        lblParamOne->Visible(true);
        cboParamOne->Visible(true);
        if (m_cboOne) m_cboOne->Enabled(true);
    } else if (m_mode == QLatin1String("ACT") && m_otherMode == QLatin1String("XavSL") &&
               code == QLatin1String("XavLREC")) {
        m_cboParamOneMode = QStringLiteral("LR");
        if (m_cboOne) m_cboOne->Enabled(true);
        cboParamOne->Clear();
        cboParamOne->Visible(true);
        lblParamOne->Caption(QStringLiteral("Rec. Type"));
        lblParamOne->Visible(true);
        // The sources and holdings must be loaded before applySource below: it needs the selected
        // source title and the number of holdings.
        loadSources();
        loadHoldings();
        // On the second row, applySource shows either dtpFrom or the holding list, and captions
        // lblParamTwo to match.
        placeDateRange(2);
        lblParamTwo->Visible(true);
        dtpFrom->Value(vb::Variant(xavora::g->g_dtmToday));
        applySource(chosenSource());
    }
    m_currentCode = code;
    // The cache is written only once the set-up is complete. A postponed call returns before this
    // point and leaves m_setUpPending set instead.
    m_cacheArea = m_area;
    m_cacheCode = cacheKey;
}

void frmNewSelect::loadSources()
{
    // The recordset is kept in a member because findSource later searches it to turn the title
    // shown in the combo back into its code.
    m_rsSources = ExtensificationReportTest::GetReconciliationSources(QStringLiteral("LREC"), true);
    cboParamOne->Clear();
    // The counter moves in step with the rows added, so it can serve as a list index. With home
    // country "I", the row whose code is 5 is preselected; otherwise the first row is.
    int preselect = 0, i = 0;
    for (m_rsSources->MoveFirst(); !m_rsSources->EOF_(); m_rsSources->MoveNext(), ++i) {
        cboParamOne->AddItem(actionText(*m_rsSources, "FullDescription"));
        if (xavora::g->g_strHomeCountry == QLatin1String("I") && vb::CLng(m_rsSources->Fields("Code").Value()) == 5)
            preselect = i;
    }
    // An empty list has no row 0 to select, hence the test.
    if (cboParamOne->ListCount() > 0) cboParamOne->ListIndex(preselect);
}

// Fills both m_holdings and the combo. They differ when there are no holdings: the combo then has
// one blank row while m_holdings stays empty, so code that needs the real count must use
// m_holdings.
void frmNewSelect::loadHoldings()
{
    m_holdings.clear();
    cboParamTwo->Clear();
    if (xavora::g_dbDataSet) {
        jet::RecordsetPtr rs;
        VarSet::LoadHoldingNumbers(rs);
        // The pointer is tested as well as the end of the data, so a load that supplies no
        // recordset simply gives no holdings.
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const QString h = vb::NzStr(rs->Fields(QStringLiteral("NAMAFFHold")).Value()).trimmed();
            if (!h.isEmpty()) m_holdings << h;
        }
        if (rs) rs->Close();
    }
    if (m_holdings.isEmpty()) {
        cboParamTwo->AddItem(QString());
        cboParamTwo->ListIndex(0);
    } else {
        for (const QString& h : m_holdings) cboParamTwo->AddItem(h);
        cboParamTwo->ListIndex(0);
    }
}

// Reloads the saved reports and keeps the current choice by its title. If that title has gone, the
// first row is selected.
void frmNewSelect::loadUserReports()
{
    const QString current = cboParamOne->Text();
    m_rsParamList = LauncherLists::BuildUserReportList();
    // cboParamOne_KeyDown uses a combo index directly in this list, so the file names must stay in
    // the same order as the titles added below.
    m_reportFiles = LauncherLists::UserReportFileNames();
    cboParamOne->Clear();
    int pos = 0, i = 0;
    for (m_rsParamList->MoveFirst(); !m_rsParamList->EOF_(); m_rsParamList->MoveNext(), ++i) {
        const QString title = actionText(*m_rsParamList, "FullDescription");
        cboParamOne->AddItem(title);
        if (title == current) pos = i;
    }
    if (cboParamOne->ListCount() > 0) cboParamOne->ListIndex(pos);
}

// Looks up a source by its displayed title. It moves the current row of m_rsSources, and leaves
// the caller's code untouched when nothing matches or no sources are loaded.
bool frmNewSelect::findSource(const QString& title, long* code) const
{
    if (!m_rsSources || m_rsSources->RecordCount() == 0) return false;
    for (m_rsSources->MoveFirst(); !m_rsSources->EOF_(); m_rsSources->MoveNext())
        if (actionText(*m_rsSources, "FullDescription") == title.trimmed()) {
            if (code) *code = vb::CLng(m_rsSources->Fields("Code").Value());
            return true;
        }
    return false;
}

// Returns 0 when the text matches no source. applySource then falls back to the date layout, and
// runReconciliation returns without running anything.
long frmNewSelect::chosenSource() const
{
    long code = 0;
    return findSource(cboParamOne->Text(), &code) ? code : 0;
}

void frmNewSelect::applySource(long source)
{
    if (needsHolding(source)) {
        dtpFrom->Visible(false);
        if (m_dtpFrom) m_dtpFrom->Enabled(false);
        cboParamTwo->Visible(true);
        // With a single holding there is nothing to choose, so the list shows it but stays
        // disabled. It is enabled from two holdings upwards.
        if (m_cboTwo) m_cboTwo->Enabled(m_holdings.size() >= 2);
        lblParamTwo->Caption(QStringLiteral("Holding No."));
    } else {
        dtpFrom->Visible(true);
        if (m_dtpFrom) {
            m_dtpFrom->Enabled(true);
            m_dtpFrom->HideContents(false);
        }
        cboParamTwo->Visible(false);
        lblParamTwo->Caption(QStringLiteral("Date"));
    }
}

void frmNewSelect::cboParamOne_Click()
{
    if (m_cboParamOneMode == QLatin1String("LR")) {
        long code = 0;
        // Text that matches no source leaves the date or holding controls as they were.
        if (findSource(cboParamOne->Text(), &code)) applySource(code);
    } else if (m_cboParamOneMode == QLatin1String("B+")) {
        const QString chosen = cboParamOne->Text().trimmed();
        int found = -1;
        for (int i = 0; i < cboParamOne->ListCount(); ++i)
            if (cboParamOne->List(i) == chosen) found = i;
        if (found < 0) return;
        // The extra parameters are hidden only on first focus or when the area or report has
        // changed. Clicking the same report again leaves them alone.
        if (m_firstFocus || m_area != m_cacheParamArea || chosen != m_cacheParamCode) {
            for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblDateFrom, dtpFrom, lblDateTo, dtpTo,
                                                                           lblParam1, txtParam1, lblParam2, txtParam2,
                                                                           lblParamTwo, cboParamTwo, txtActionAmount})
                c->Visible(false);
            if (m_cboTwo) m_cboTwo->Enabled(false);
            if (m_txtAmount) m_txtAmount->Enabled(false);
            m_cacheParamArea = m_area;
            m_cacheParamCode = chosen;
        }
    }
}

void frmNewSelect::cboParamOne_KeyDown(int& KeyCode, int Shift)
{
    // Ctrl+Delete deletes the saved user-designed report shown.
    if (KeyCode != forms::vbKeyDelete || Shift != forms::vbCtrlMask || m_currentCode != QLatin1String("UDDR")) return;
    const QString title = cboParamOne->Text();
    int found = -1;
    for (int i = 0; i < cboParamOne->ListCount(); ++i)
        if (cboParamOne->List(i) == title) {
            found = i;
            break;
        }
    // The upper bound guards the lookup in m_reportFiles below, which uses the combo's index.
    if (found <= 0 || found >= m_reportFiles.size()) return;   // not listed, or "Design a New Report"
    // Zeroing the key code consumes the keystroke, so the combo does not also apply Delete to its
    // own text.
    KeyCode = 0;
    auto& g = *xavora::g;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure that you want to delete the report ") + title +
                                          QStringLiteral("?"),
                                      forms::vbYesNo | forms::vbQuestion, g.g_strProgName, this) != forms::vbYes)
        return;
    const QString file = os::joinPath(LauncherLists::UserReportFolder(), m_reportFiles[found]);
    try {
        os::deleteFile(file);
    } catch (const vb::Error& e) {
        // A failed delete is reported but does not stop here: the list is still reloaded, so it
        // shows what is really left.
        modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, g.g_strProgName, this);
    }
    // With the text blank, loadUserReports finds no title to keep and selects the first row.
    cboParamOne->Text(QString());
    loadUserReports();
    if (Visible() && cboParamOne->Visible()) cboParamOne->SetFocus();
}

// ---- Validation --------------------------------------------------------------------

bool frmNewSelect::ValidateControl(forms::Control* ctrl)
{
    if (m_mode == QLatin1String("ACT")) {
        if (ctrl == cboParamOne && m_cboParamOneMode == QLatin1String("LR")) {
            long code = 0;
            if (!findSource(cboParamOne->Text(), &code)) return false;
            // Applying the source again makes sure that the date or holding box on show belongs to
            // the title just checked.
            applySource(code);
            return true;
        }
        if (ctrl == cboParamTwo && m_cboParamOneMode == QLatin1String("LR")) {
            const long source = chosenSource();
            const QString typed = cboParamTwo->Text().trimmed();
            // For sources 1 and 5 a typed holding must be one of those loaded, though a blank is
            // accepted. Source 6 has no such check.
            if ((source == 1 || source == 5) && !typed.isEmpty()) return m_holdings.contains(typed);
            return true;
        }
        if (ctrl == txtActionAmount) {
            const QString t = txtActionAmount->Text().trimmed();
            // The amount may not be blank, and text such as "12a" fails the numeric test.
            return !t.isEmpty() && vb::IsNumeric(vb::Variant(t));
        }
        return true;
    }
    if (m_mode == QLatin1String("RPT") && ctrl == cboParamOne && m_cboParamOneMode == QLatin1String("B+")) {
        for (int i = 0; i < cboParamOne->ListCount(); ++i)
            if (cboParamOne->List(i) == cboParamOne->Text()) return true;
        return false;
    }
    return true;
}

// Validates the controls that come before ctrl in the list below, but not ctrl itself. On failure
// it beeps, moves the focus to the earliest failing control and returns false.
bool frmNewSelect::ValidationSweep(forms::Control* ctrl)
{
    auto& g = *xavora::g;
    g.strCurValidationList = QStringLiteral("frmNewSelect");
    const std::vector<forms::Control*> order{cboParamOne, cboParamTwo, dtpFrom, dtpTo, txtActionAmount,
                                             dtpExtraDate, txtParam1, txtParam2, cmdCommit};
    auto at = std::find(order.begin(), order.end(), ctrl);
    // A control outside the list passes without any checks.
    if (at == order.end()) return true;
    forms::Control* firstFailing = nullptr;
    // The walk goes backwards and overwrites firstFailing each time, so the earliest failure wins.
    // Starting from cmdCommit with both txtActionAmount and cboParamOne wrong, the focus goes to
    // cboParamOne.
    for (auto it = at; it != order.begin();) {
        --it;
        forms::Control* c = *it;
        // Hidden or disabled controls do not belong to the current code, and the user could not
        // correct them anyway.
        if (!c->Visible() || !c->Enabled()) continue;
        if (!ValidateControl(c)) firstFailing = c;
    }
    if (!firstFailing) return true;
    forms::Beep();
    if (Visible() && firstFailing->Visible() && firstFailing->Enabled()) firstFailing->SetFocus();
    return false;
}

// ---- "&Go ---->" ---------------------------------------------------------------------

void frmNewSelect::cmdCommit_Click()
{
    // A service request is running: hurry its time-out on.
    if (cmdCommit->Caption() == QLatin1String("&Cancel")) {
        EmailPBCMSWeb::BCMS_WEB_State(3);
        return;
    }
    // A list with no actions has nothing to run.
    if (!m_rsList || m_rsList->RecordCount() == 0) return;
    forms::Control* active = ActiveControl();
    // The grid is not in the sweep's list and would pass unchecked, so cmdCommit stands in for it.
    // Being last in the list, it has the sweep cover all the parameters.
    if (!ValidationSweep(active && active != msgStats ? active : cmdCommit)) return;
    // The code is read again from the selected row, so what runs is the row the user sees.
    m_currentCode = msgStats->TextMatrix(msgStats->Row(), 0).trimmed();
    if (m_mode == QLatin1String("ACT")) {
        runAction();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = positionOnCode(m_currentCode);
    hideBusy();
    QApplication::restoreOverrideCursor();
    if (!found)
        vb::Raise(13301, QStringLiteral("Select Report|Show Report"), QStringLiteral("Unable to match Report Code!"));
}

// Returns true when the action must not go on, after telling the user why. The merges and the
// events from treatments ask it first; the reconciliation does not.
bool frmNewSelect::refuseReportingOnly()
{
    auto& g = *xavora::g;
    if (!g.g_blnRPT) return false;
    modResize::MsgBoxCenterOnForm(kReportingOnly, forms::vbCritical | forms::vbOKOnly, g.g_strProgName, this);
    return true;
}

void frmNewSelect::runAction()
{
    // The destructor restores the cursor on every way out, including the error raised just below.
    struct CursorGuard {
        CursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~CursorGuard() { QApplication::restoreOverrideCursor(); }
    } cursor;
    if (!positionOnCode(m_currentCode))
        vb::Raise(13301, QStringLiteral("Select Report|Show Report"), QStringLiteral("Unable to match Report Code!"));
    if (m_area.startsWith(QLatin1Char('O')) && m_otherMode == QLatin1String("XavSL")) {
        // This reads the current row of m_rsList, so positionOnCode has to have succeeded first.
        if (actionIsTrue(m_rsList->Fields("Invalid").Value())) {
            m_reopenPending = true;
            Public_Functions::ShowNotYetAvailable(this);
        } else if (m_currentCode == QLatin1String("XavLREC")) {
            runReconciliation();
        } else if (m_currentCode == QLatin1String("XavICSV")) {
            if (!refuseReportingOnly()) runEventMerge();
        } else if (m_currentCode == QLatin1String("XavIETO")) {
            if (!refuseReportingOnly()) runEventsFromTreatments();
        } else if (m_currentCode == QLatin1String("XavIREC")) {
            if (!refuseReportingOnly()) runRecordingMerge();
        }
    }
    // Opening a report can unload this form through the callback it is given, so the busy display
    // is touched only if the form is still loaded.
    if (Loaded()) hideBusy();
}

void frmNewSelect::openReconciliationReport(const QString& code, const vb::Variant& from, const QString& file,
                                            long recType, const QString& extra)
{
    frmGenericAniReportArgs args;
    args.strRptIn = code;
    args.dtmDateFromIn = from;
    // Both ends of the range get the same date, as a reconciliation is made for a single day.
    args.dtmDateTo = from;
    args.strBCMSFileNameIn = file;
    args.ertReconciliationTypeIn = recType;
    args.strExtraIn = extra;
    // The report receives two callbacks: one unloads this launcher, the other hides the main
    // screen if there is one.
    const bool shown = frmGenericAniReportShow(args, [this] { forms::Unload(*this); }, [] {
        if (forms::Form* intro = xavora::MainScreenForm()) intro->Hide();
    });
    if (!shown) {
        // Nothing to show: the launcher stays open.
        hideBusy();
        return;
    }
}

// Works in one of three ways. Sources 2, 3 and 4 go straight to the report with the chosen date.
// Source 6 fetches CTS data into a file, and sources 1 and 5 use a file the user picks; these then
// share the last steps.
void frmNewSelect::runReconciliation()
{
    auto& g = *xavora::g;
    const long source = chosenSource();
    QString file;
    if (source == 2 || source == 3 || source == 4) {
        showBusy(QStringLiteral("Livestock Reconciliation Report"));
        openReconciliationReport(QStringLiteral("LREC"), dtpFrom->Value(), QString(), source, QString());
        return;
    }
    if (source == 6) {
        showBusy(QStringLiteral("Getting CTS Data"));
        // The object is shared because EmailPBCMSWeb is also given it for the transfer. The member
        // keeps it alive afterwards, when the count and results are read.
        m_clsCTS_CattleHoldings = std::make_shared<clsCTS_CattleHoldings>();
        m_clsCTS_CattleHoldings->StatusUpdated = [this](const QString& t) { lblAction->Caption(t); };
        m_clsCTS_CattleHoldings->CTSWarning = [this](const QString& t) {
            modResize::MsgBoxCenterOnForm(t, forms::vbCritical, QStringLiteral("CTS Direct Error"), this);
            EmailPBCMSWeb::BCMS_WEB_State(4);
        };
        m_clsCTS_CattleHoldings->CTSResultsReceived = [] {};
        auto stop = [this, &g] {
            hideBusy();
            g.strLastForm = QStringLiteral("frmNewSelect");
        };
        if (m_clsCTS_CattleHoldings->strServiceName().isEmpty()) {
            stop();
            return;
        }
        // The stored login is read, used and dropped here: never shown or logged.
        auto readLogin = [](QString& user, QString& pwd) {
            user = CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("CTSSenderID")));
            pwd = CRCStuff::UnHash(xavora::pf->GetParameterField(QStringLiteral("CTSPwd")));
        };
        QString user, pwd;
        readLogin(user, pwd);
        if (user.isEmpty() || pwd.isEmpty()) {
            m_reopenPending = true;
            // The callback reads the login again into the local variables it captures by
            // reference, so it must run before this call returns. If either value is still blank
            // after that, the fetch is given up.
            frmUserPasswordShow({QStringLiteral("CTS"), 1, false, this, [&] { readLogin(user, pwd); }});
            g.strLastForm = QStringLiteral("frmNewSelect");
            if (user.isEmpty() || pwd.isEmpty()) {
                stop();
                return;
            }
        }
        // Once this lock is taken, both the failed and the completed fetch below must release it
        // with UnlockControl. A new return added in between needs to do the same.
        if (!xavora::pf->LockControl(QStringLiteral("Gathering CTS Data"), QString())) {
            hideBusy();
            return;
        }
        m_clsCTS_CattleHoldings->SetCTSUsername(user);
        m_clsCTS_CattleHoldings->SetCTSPassword(pwd);
        pwd.fill(QLatin1Char(' '));
        const QString holding = cboParamTwo->Text();
        // The holding is split at its first dash: "12/345/6789-01" gives location "12/345/6789"
        // and sub-location "01". Without a dash the whole text is the location, and a dash at the
        // end sets no sub-location.
        const int dash = int(holding.indexOf(QLatin1Char('-')));
        m_clsCTS_CattleHoldings->SetCTSLocation(dash < 0 ? holding : holding.left(dash));
        if (dash >= 0 && dash + 1 < holding.size()) m_clsCTS_CattleHoldings->SetCTSSubLocation(holding.mid(dash + 1));
        EmailPBCMSWeb::SetCattleHoldings(m_clsCTS_CattleHoldings);
        // From here a click on the button takes the cancel branch at the top of cmdCommit_Click
        // instead of starting a second action.
        cmdCommit->Caption(QStringLiteral("&Cancel"));
        txtProgress->Visible(true);
        txtProgress->ZOrder(0);
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::CattleMovementService;
        EmailPMain::EmailPTransmit(requests, this, txtProgress);
        // EmailPBCMSWeb needs the object only during the transfer, so its reference is dropped
        // before the results are used.
        EmailPBCMSWeb::SetCattleHoldings(nullptr);
        // Only -1 stands for failure. A count of 0 is a valid answer and goes on to the report.
        if (m_clsCTS_CattleHoldings->CowCountFromCTS() == -1) {
            modResize::MsgBoxCenterOnForm(lblAction->Caption() + QStringLiteral("\r\n") +
                                              QStringLiteral("Unable to get information from CTS"),
                                          forms::vbOKOnly, g.g_strProgName, this);
            hideBusy();
            txtProgress->Visible(false);
            cmdCommit->Caption(QStringLiteral("Go ->"));
            xavora::pf->UnlockControl();
            return;
        }
        FileAndPath().checkBackupDir(QStringLiteral("Spool"));
        file = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("Spool")), QStringLiteral("CTS.txt"));
        // The empty argument is padded to 15 blanks, so the column text is "CHD", 15 blanks, the
        // list from ",A,8" to "7", and then 20 commas.
        const QString columns = QStringLiteral("CHD%1,A,8,0,2,3,1,4,5,6,7").arg(QString(), 15, QLatin1Char(' ')) +
                                QString(20, QLatin1Char(','));
        m_clsCTS_CattleHoldings->CTSResults_CSV(columns, false, file);
        xavora::pf->UnlockControl();
    } else if (source == 1 || source == 5) {
        file = Animal_Functions::FindImportFile(*CD, source == 5);
    } else {
        return;
    }
    // A blank name means that no file was chosen, so the action ends without a message.
    if (file.trimmed().isEmpty()) return;
    // The CTS data was already requested for one holding, so source 6 passes none on. Sources 1
    // and 5 hand the selected holding to the report.
    const QString holding = source == 6 ? QString() : cboParamTwo->Text().trimmed();
    if (!os::fileExists(file)) return;
    showBusy(source == 5 ? QStringLiteral("NI Herd List File Reconciliation Report")
                         : QStringLiteral("BCMS File Reconciliation Report"));
    // The date box is hidden for these sources, so today's date is used. Source 5 opens "NIHL";
    // sources 1 and 6 both open "BCMS".
    openReconciliationReport(source == 5 ? QStringLiteral("NIHL") : QStringLiteral("BCMS"), vb::Variant(g.g_dtmToday),
                             file, 0, holding);
}

// Connects the import's progress events to this form's progress bar. The handlers capture this
// form, and they are stored in m_CImport, so they go when releaseImport frees it.
void frmNewSelect::hookImportEvents()
{
    CImportFile& imp = *m_CImport;
    imp.Owner(this);
    imp.ReadingFile = [this](long, const QString&) { StartProgress(QString(), 0, 100); };
    // File reading is reported as a percentage on a scale of 0 to 100, and adding 0.5 rounds it:
    // 41.6 shows as 42. The other stages count items up to the total given at their start.
    imp.ReadingFileUpdated = [this](long, const QString&, double pct) { UpdateProgress(long(pct + 0.5), QString()); };
    imp.AnimalsStarted = [this](long n) { StartProgress(QString(), 0, n); };
    imp.AnimalsUpdated = [this](long n, double) { UpdateProgress(n, QString()); };
    // These assignments copy the animal handlers as they stand, so AnimalsStarted and
    // AnimalsUpdated must be set first.
    imp.GenealogyStarted = imp.AnimalsStarted;
    imp.GenealogyUpdated = imp.AnimalsUpdated;
    imp.EventsStarted = imp.AnimalsStarted;
    imp.EventsUpdated = imp.AnimalsUpdated;
    imp.RecordingsStarted = imp.AnimalsStarted;
    imp.RecordingsUpdated = imp.AnimalsUpdated;
}

void frmNewSelect::releaseImport() { m_CImport.reset(); }

void frmNewSelect::runEventMerge()
{
    m_CImport = std::make_unique<CImportFile>();
    hookImportEvents();
    m_CImport->Init(CImportFile::kUsageCsv);
    m_CImport->AdvancedAnimalMatching(true);
    m_CImport->GetImportFile(*CD);
    m_CImport->Enterprise(QStringLiteral("B"));
    showBusy(QStringLiteral("Import Event Data"));
    try {
        m_CImport->ImportFileData();
    } catch (const vb::Error& e) {
        // An import that cannot run says why; nothing was written.
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
    prgProgress->Visible(false);
    // The flag is only ever raised here, so a change recorded by an earlier action is kept when
    // this import processes no lines.
    if (m_CImport->UsageFileProcessedLines() > 0) m_dataChanged = true;
    releaseImport();
    hideBusy();
}

void frmNewSelect::runEventsFromTreatments()
{
    auto& g = *xavora::g;
    if (frmDoActionShow({QStringLiteral("ETO"), false, 0, QString(), 0, xavora::MainScreenForm(),
                         [this] { m_reopenPending = true; }})) {
        if (!g.g_strLastAmendedItem.isEmpty()) {
            // This is a reference to the global result, not a copy, so it has to be evaluated
            // before the global is reset below. A result of 3 marks the data as changed; 0 or a
            // missing value does not.
            const vb::Variant& result = xavora::g_vntDialogResult;
            if (!result.IsEmpty() && !result.IsNull() && vb::IsNumeric(result) && vb::CDbl(result) > 0)
                m_dataChanged = true;
            xavora::g_vntDialogResult = vb::Variant();
        }
        // Clearing the item keeps a later run from mistaking this result for its own.
        g.g_strLastAmendedItem.clear();
        Refresh();
        if (Visible() && msgStats->Visible()) msgStats->SetFocus();
    } else {
        if (Visible()) cmdAbandon->SetFocus();
    }
}

// Extracts the archive's files into one flat folder, ignoring the folders inside the archive.
// Returns false on the first error, and files already extracted by then stay in place.
bool frmNewSelect::ExtractRecordingArchive(const QString& strArchive, const QString& strFolder)
{
    try {
        os::makeFolders(strFolder);
        const QList<os::ZipEntry> entries = os::zipList(strArchive);
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9 ._-]"));
        for (const os::ZipEntry& e : entries) {
            if (e.isFolder) continue;
            // Only the part after the last slash or backslash is kept, so an entry "data/CDL.DAT"
            // is written as "CDL.DAT" directly in the target folder.
            QString name = e.name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
            // Characters outside the permitted set become underscores, so "MILK#1.DAT" turns into
            // "MILK_1.DAT".
            name.replace(unsafe, QStringLiteral("_"));
            while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
            if (name.trimmed().isEmpty()) continue;
            // The entry is looked up by its original name in the archive, while the cleaned name
            // is used only for the target file.
            os::zipExtractEntry(strArchive, e.name, os::joinPath(strFolder, name));
        }
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

void frmNewSelect::runRecordingMerge()
{
    auto& g = *xavora::g;
    // The second button, Cancel, is the default, so pressing Enter without reading does not start
    // the deletion.
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("ALL existing recording will be deleted as part of this process.") +
                                          QStringLiteral("\r\n\r\nAre you sure you wish to continue?"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK)
        return;
    m_CImport = std::make_unique<CImportFile>();
    hookImportEvents();
    m_CImport->Init(CImportFile::kCDLMilkRecording);
    m_CImport->GetImportFile(*CD);
    const QString chosen = m_CImport->ImportFile();
    // With no file chosen, the import is skipped and control falls through to the clean-up at the
    // end.
    if (!chosen.isEmpty()) {
        bool go = true;
        if (chosen.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive)) {
            // The organisation's self-extracting archive: its files are taken
            // out in-process into the spool folder; nothing in it is run.
            const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
            if (!ExtractRecordingArchive(chosen, spool)) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to Extract the CDL Data file."), forms::vbExclamation,
                                              g.g_strProgName, this);
                if (Visible()) cmdAbandon->SetFocus();
                go = false;
            } else {
                // The import is pointed at the extracted data file instead of the archive, so the
                // rest runs as if the user had picked CDL.DAT.
                m_CImport->ImportFile(os::joinPath(spool, QStringLiteral("CDL.DAT")));
            }
        }
        if (go) {
            m_dataChanged = false;
            if (xavora::g_dbDataSet) {
                jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM MilkAn"),
                                                                         jet::dbOpenSnapshot);
                // Existing recordings are replaced, so rows already in MilkAn count as a change in
                // advance. With 40 rows there and none imported, the flag is still true; with an
                // empty table it depends on the import total below.
                m_dataChanged = !rs->EOF_();
                rs->Close();
            }
            m_CImport->Enterprise(QStringLiteral("B"));
            m_CImport->SpecialRecordingsLoad(true);
            showBusy(QStringLiteral("Import Recording Data"));
            m_CImport->ImportFileData();
            prgProgress->Visible(false);
            if (m_CImport->TotalRecordingsImported() > 0) m_dataChanged = true;
        }
    }
    // A cancelled file choice, a failed extraction and a finished import all come through here, so
    // the import object and busy display are cleared in each case.
    releaseImport();
    hideBusy();
}
