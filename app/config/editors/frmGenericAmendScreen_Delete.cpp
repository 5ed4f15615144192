// The generic amend screen's Delete, once the user has confirmed it, under
// the Control lock: the milk price open in the detail frame; the 'official'
// event open there, a passport receipt's birth offered again for
// registration when the user wants it; the weekly check open there.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/startup/DataSetGlobals.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QApplication>

// Delete acts on the record that m_rsEdit holds open, and m_strRptType picks the handler; a list
// type with no branch here does nothing. The milk price, official event and weekly check handlers
// keep one order: refuse when there is no current record, ask, take the Control lock, delete, then
// call afterChangeRefresh. A vb::Error from the delete gives the lock back before it is passed on,
// so a failed attempt does not leave Control locked.
void frmGenericAmendScreen::cmdDelete_Click()
{
    if (m_strRptType == QLatin1String("MPM")) deleteMilkPrice();
    else if (m_strRptType == QLatin1String("VAB")) deleteOfficialEvent();
    else if (m_strRptType == QLatin1String("PSWC")) deleteWeeklyCheck();
    else if (m_strRptType == QLatin1String("APS")) deleteStandingOrder();
    else if (m_strRptType == QLatin1String("BAU")) deleteBlockUsage();
    else if (m_strRptType == QLatin1String("AP")) deletePayment();
    // The other lists have nothing to delete.
}

void frmGenericAmendScreen::deleteMilkPrice()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_blnAdding || m_rsEdit->EOF_()) {
        cmdDelete->Enabled(false);
        return;
    }
    // The second button, Cancel, is the default, so pressing Enter by reflex deletes nothing.
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Milk Price Entry"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lock is taken after the question, so Control is not held while the user decides. When it
    // is refused the record stays and Delete is switched off.
    if (!pf.LockControl(QStringLiteral("Delete MPME"), QString())) {
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        cmdDelete->Enabled(false);
        return;
    }
    try {
        m_rsEdit->Delete();
    } catch (const vb::Error&) {
        pf.UnlockControl();
        QApplication::restoreOverrideCursor();
        throw;
    }
    afterChangeRefresh();
    cmdDelete->Enabled(false);
    QApplication::restoreOverrideCursor();
}

void frmGenericAmendScreen::deleteOfficialEvent()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_rsEdit->EOF_() || chkBlockSet->Value() == 1) {
        // A block set has nothing of its own to delete.
        cmdDelete->Enabled(false);
        return;
    }
    const QString event = cboEvent->Text().trimmed();
    // A receipt needs the event text PASSPORT, in any letter case, and a home country that is
    // neither O nor I. The flag steers both the prompt and the registration step below.
    const bool passportReceipt = event.toUpper() == QLatin1String("PASSPORT") && g.g_strHomeCountry != QLatin1String("O") &&
                                 g.g_strHomeCountry != QLatin1String("I");
    // For the event Passport the prompt reads "Confirm Delete of Passport Receipt Record." when
    // automatic marking is off, and "Confirm Delete of Passport Record." when it is on.
    const bool autoMark = xavora::g_blnAutoMarkAsReceived;
    const QString prompt = QStringLiteral("Confirm Delete of ") + event +
                           (passportReceipt && !autoMark ? QStringLiteral(" Receipt") : QString()) + QStringLiteral(" Record.");
    if (modResize::MsgBoxCenterOnForm(prompt, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2,
                                      g.g_strProgName, this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool locked = pf.LockControl(QStringLiteral("Delete BSPS Event"), QString());
    cmdDelete->Enabled(false);
    if (!locked) {
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        return;
    }
    bool reRegister = false;
    // With automatic marking the birth is offered again without asking; otherwise the user
    // decides, with No as the default. The Control lock is already held during this question.
    if (passportReceipt) {
        if (autoMark) {
            reRegister = true;
        } else {
            // The hourglass is lifted for the question and set again after it, so the restore
            // calls further down still match.
            QApplication::restoreOverrideCursor();
            reRegister = modResize::MsgBoxCenterOnForm(
                             QStringLiteral("Do you want to reapply to BCMS for this passport (if required)?"),
                             forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                             this) == forms::vbYes;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    // The deletion and the birth's new registration status succeed or fail together. The
    // transaction opens only after the question, so it does not wait on the user's answer.
    g.WSDll->BeginTrans();
    try {
        // Read before the delete, since the animal's number comes from the record about to go.
        const long animal = vb::NzLng(m_rsEdit->Fields(QStringLiteral("UseLSID")).Value());
        m_rsEdit->Delete();
        if (reRegister) {
            // Zero means there is no birth movement to offer, and the event is then deleted
            // without a status change.
            const std::int32_t birth = Animal_Functions::GetBirthMovementID(animal);
            if (birth != 0)
                Temp_Shared_Stuff::UpdateMoveRegStatus(birth, false, false, false,
                                                       Temp_Shared_Stuff::MoveRegValues::All(0, QString(), MRS_READY),
                                                       QString(), MRS_NONE_SET, false, false);
        }
        g.WSDll->CommitTrans();
    } catch (const vb::Error&) {
        g.WSDll->Rollback();
        pf.UnlockControl();
        QApplication::restoreOverrideCursor();
        throw;
    }
    afterChangeRefresh();
    // Reached only after the commit, so a delete that was rolled back does not raise this flag.
    if (xavora::g_blnScheduleSwitches[3]) g.g_blnSchUp = true;
    QApplication::restoreOverrideCursor();
}

void frmGenericAmendScreen::deleteWeeklyCheck()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_blnAdding || m_rsEdit->EOF_()) {
        cmdDelete->Enabled(false);
        return;
    }
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Selected Weekly Check"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    const bool locked = pf.LockControl(QStringLiteral("Delete PSWC"), QString());
    // Switched off whether or not the lock was granted; a refusal leaves the record in place.
    cmdDelete->Enabled(false);
    if (!locked) {
        cmdAbandon->SetFocus();
        return;
    }
    try {
        m_rsEdit->Delete();
    } catch (const vb::Error&) {
        pf.UnlockControl();
        throw;
    }
    afterChangeRefresh();
}
