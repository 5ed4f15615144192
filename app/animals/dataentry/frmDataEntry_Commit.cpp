// The Commit button of the bulk data entry screen: the checks every commit
// passes (the focus gate, the set-up still running, a user who may only
// report), then the step of the screen's mode.  Each step writes the grid in
// one transaction and releases the Control row lock on every way out.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace {

const QString kReportingOnly = QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.\r\r"
                                              "Please contact your Administrator / Ulvor for further assistance if required.");

} // namespace

bool frmDataEntry::EntriesLetGo()
{
    // A cell still in edit is stored first; a text it cannot hold keeps it
    // in edit (its message has been shown) and nothing goes on.
    if (txtGridAmend->Visible()) {
        if (!(m_blnRefused && m_strRefusedText == txtGridAmend->Text())) txtGridAmend_LostFocus();
        if (txtGridAmend->Visible()) {
            FocusOn(txtGridAmend);
            return false;
        }
    }
    // The stock take date the focus check has just refused and put right
    // (the click or key that reached this button made that check): the user
    // sees the date put there before anything is stored on it.
    if (m_blnStkDateSetByRefusal) {
        m_blnStkDateSetByRefusal = false;
        if (dtpStkDate->Visible() && dtpStkDate->Enabled()) {
            FocusOn(dtpStkDate);
            return false;
        }
    }
    // The control the focus is in is checked too: a refusal has sent it back
    // there.  A date this check puts right is seen at once: the next press
    // goes on.
    if (strMode == QLatin1String("MCODE") || ValidateBefore(ActiveControl(), true)) return true;
    m_blnStkDateSetByRefusal = false;
    return false;
}

void frmDataEntry::cmdCommit_Click()
{
    RunGuarded(QStringLiteral("cmdCommit_Click"), [this] {
        if (!EntriesLetGo()) return;
        if (blnSettingUp) return;
        if (strMode == QLatin1String("MREC")) CommitMilkRecording();
        else if (strMode == QLatin1String("VST")) CommitStockValuationStep();
        else if (strMode == QLatin1String("MCODE")) CommitMgtCodes();
        else if (strMode == QLatin1String("MRO")) CommitMROLines();
        else if (strMode == QLatin1String("IPZG")) CommitFeedResultsStep();
        else if (strMode == QLatin1String("RPR")) CommitRetailPricesStep();
        else if (strMode == QLatin1String("FMLL")) CommitFieldMapStep();
        else if (strMode == QLatin1String("AST")) CommitStockTakeStep();
        else if (strMode == QLatin1String("SEQ")) CommitSequenceSheet();
    });
}

bool frmDataEntry::MayWriteDataSet()
{
    if (!xavora::g->g_blnRPT) return true;
    modResize::MsgBoxCenterOnForm(kReportingOnly, forms::vbCritical | forms::vbOKOnly, xavora::g->g_strProgName);
    return false;
}

bool frmDataEntry::RunCommitTransaction(const QString& strProcess, const std::function<void()>& writes,
                                        const std::function<void(const vb::Error&)>& onFailure)
{
    auto& g = *xavora::g;
    if (!MayWriteDataSet()) return false;
    const bool locked = !strProcess.isEmpty();
    if (locked && !xavora::pf->LockControl(strProcess, QString())) {
        FocusOn(cmdAbandon);
        return false;
    }
    jet::Database& db = *g.DBDll;
    db.BeginTrans();
    try {
        writes();
        db.CommitTrans();
    } catch (const vb::Error& e) {
        try { db.Rollback(); } catch (const vb::Error&) {}
        if (locked) xavora::pf->UnlockControl();
        onFailure(e);
        return false;
    }
    if (locked) xavora::pf->UnlockControl();
    return true;
}
