// The generic amend screen's Delete: the milk price open in the detail
// frame, once the user has confirmed it, under the Control lock.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QApplication>

void frmGenericAmendScreen::cmdDelete_Click()
{
    if (m_strRptType != QLatin1String("MPM")) {
        Public_Functions::ShowNotYetAvailable(this);
        return;
    }
    deleteMilkPrice();
}

void frmGenericAmendScreen::deleteMilkPrice()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    if (!m_rsEdit || m_blnAdding || m_rsEdit->EOF_()) {
        cmdDelete->Enabled(false);
        return;
    }
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Milk Price Entry"),
                                      forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName,
                                      this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
