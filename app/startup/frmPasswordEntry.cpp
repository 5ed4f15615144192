/*
 * Wraps the password dialog in two calls that each make a local form, set it up, show it modally,
 * read its answer and unload it, so that callers never hold the form.
 */
#include "app/startup/frmPasswordEntry.h"

#include "app/startup/frmPassword.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Recordset.h"

frmPasswordResult frmPasswordShow(const frmPasswordArgs& args)
{
    frmPassword dlg;
    dlg.frmPasswordSetUpParams(args.strMode);
    if (args.strMode == QLatin1String("OPR") && dlg.UserList() && dlg.UserList()->EOF_()) {
        forms::Unload(dlg);
        return frmPasswordResult::NoOperator;
    }
    dlg.Show(forms::vbModal, args.owner);
    const bool accepted = dlg.blnFlag();
    forms::Unload(dlg);
    return accepted ? frmPasswordResult::Accepted : frmPasswordResult::Refused;
}

bool frmPasswordAskProgramPassword(forms::Form* owner, QString& typed)
{
    frmPassword prompt;
    prompt.frmPasswordSetUpParams(QStringLiteral("RTN"));
    prompt.Show(forms::vbModal, owner);
    // The text is taken before the unload, and also when the user left, so it counts only when
    // true is returned.
    typed = prompt.txtPassword->Text();
    const bool accepted = prompt.blnFlag();
    forms::Unload(prompt);
    prompt.txtPassword->Text(QString());
    return accepted;
}
