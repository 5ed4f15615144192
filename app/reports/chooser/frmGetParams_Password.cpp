// Public_Functions: the password prompt, asked in the parameter dialog.
#include "app/utilities/Public_Functions.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/startup/Logins.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/modResize.h"
#include "app/utilities/Passwords.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace Public_Functions {

// ---- Passwords ----------------------------------------------------------------

namespace {

const QString kDefaultSuperPassword = QStringLiteral("SUPER");

// Whether the typed password matches the installation's password kept under
// key; none kept: the default.  An old stored form is replaced by a new hash.
bool matchesInstallationPassword(const QString& typed, const char* key)
{
    const QString app = QString::fromLatin1(kSysPwdApp), section = QString::fromLatin1(kSysPwdSection);
    const QString stored = os::getSetting(app, section, QString::fromLatin1(key));
    if (stored.isEmpty()) return typed == kDefaultSuperPassword;
    // VerifyPassword reports through this flag that the stored form is out of date. The new hash
    // can be made only at this point, after a match, because the typed text is needed to compute
    // it.
    bool rehash = false;
    if (!xavora::Passwords::VerifyPassword(typed, stored, &rehash)) return false;
    if (rehash) os::saveSetting(app, section, QString::fromLatin1(key), xavora::Passwords::HashPassword(typed));
    return true;
}

bool matchesAdministratorPassword(const QString& typed)
{
    auto& g = *xavora::g;
    // With no database open the password simply does not match; no error is raised.
    if (!g.DBDll) return false;
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT LOPassword FROM Logins WHERE LONAID = %1").arg(g.g_lngHomeNAID), jet::dbOpenSnapshot);
    // The field is read only if a row was found, since an empty recordset has no current record to
    // read from. Without a login for the home number the result is False whatever was typed.
    const bool found = !rs->EOF_();
    const QString stored = found ? vb::NzStr(rs->Fields(0L).Value()) : QString();
    // Closed before the check, because the check may write a new hash to the same login.
    rs->Close();
    // The administrator's password as any user's: trimmed, in capitals, and an
    // old stored form replaced by the hash once it matches.
    return found && Logins::CheckUserPassword(g.g_lngHomeNAID, typed, stored);
}

} // namespace

// Asks for one password and checks it against the source that lngLevel names: 0 the system
// password, -1 the super password or the one supplied by the caller, and the home number the
// administrator's login. Any other level raises an error before a dialog is built. False covers
// both an abandoned dialog and a wrong password, but only the wrong password brings up a message.
bool GetSysPwd(const QString& strFormCaption, forms::Form* frmOwner, long lngLevel, const QString& strNotice,
               const QString& strSuppliedPwd, int lngHelpContextID)
{
    auto& g = *xavora::g;
    QString prompt;
    // The tests run in the same order here and in the check further down; the two chains have to
    // stay in step, or the prompt would ask for one password and the check would compare another.
    if (lngLevel == 0) prompt = QStringLiteral("Enter SYSTEM Password");
    else if (lngLevel == g.g_lngHomeNAID) prompt = QStringLiteral("Enter ADMIN Password");
    else if (lngLevel == -1)
        prompt = QStringLiteral("Enter") + (strSuppliedPwd.isEmpty() ? QStringLiteral(" SUPER") : QString()) + QStringLiteral(" Password");
    else vb::Raise(1000, QStringLiteral("GetSysPwd"), QStringLiteral("Invalid PWD Level"));

    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(strFormCaption, prompt, QString(), QStringLiteral("T"), {}, {}, 1, {}, {}, {}, {}, {},
                                false, QStringLiteral("Text"), false, {}, false, false, false, false, false, false,
                                QStringLiteral("Code"), QStringLiteral("FullDescription"), QStringLiteral("Code"),
                                QStringLiteral("FullDescription"), {}, lngHelpContextID);
    // Typed characters show as asterisks.
    dlg.txtParamOne->PasswordChar(QStringLiteral("*"));
    dlg.txtParamOne->Width(1200);
    if (!strNotice.isEmpty()) {
        // The notice above the entry, bold red when it is a warning.
        const double shift = 960;
        for (forms::Control* c : std::initializer_list<forms::Control*>{dlg.lblParamOne, dlg.txtParamOne,
                                                                         dlg.lblInvalidParamOne, dlg.cmdCommit,
                                                                         dlg.cmdAbandon, dlg.cmdHelp})
            c->Top(c->Top() + shift);
        dlg.Height(dlg.Height() + shift);
        dlg.fraReason->Move(60, 60, 4305, 885);
        dlg.rtfReason->Move(90, 120, 4095, 705);
        dlg.rtfReason->Text(strNotice);
        // The wording alone decides the style: a notice that starts with WARNING in capitals turns
        // bold red, any other stays plain. The formatting works on the selection, which is dropped
        // afterwards so that the text is not left highlighted.
        if (strNotice.startsWith(QLatin1String("WARNING"))) {
            dlg.rtfReason->SelStart(0);
            dlg.rtfReason->SelLength(static_cast<long>(strNotice.size()));
            dlg.rtfReason->SelBold(true);
            dlg.rtfReason->SelColor(forms::vbRed);
            dlg.rtfReason->SelLength(0);
        }
        dlg.fraReason->Visible(true);
    }
    dlg.Show(forms::vbModal, frmOwner);
    // The typed password is taken out of the answer at once and never logged.
    const vb::Variant answer = xavora::g_vntAnswerOne;
    xavora::g_vntAnswerOne = vb::Variant();
    // Nothing was entered for checking, so no message about an invalid password appears.
    if (answer.IsEmpty()) return false;   // abandoned
    const QString typed = vb::NzStr(answer);

    bool ok = false;
    if (lngLevel == 0) ok = matchesInstallationPassword(typed, kSystemPasswordKey);
    else if (lngLevel == -1) ok = strSuppliedPwd.isEmpty() ? matchesInstallationPassword(typed, kSuperPasswordKey)
                                                            : typed == strSuppliedPwd;
    else ok = matchesAdministratorPassword(typed);
    if (!ok) modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid Password"), forms::vbCritical, QString(), frmOwner);
    return ok;
}

} // namespace Public_Functions
