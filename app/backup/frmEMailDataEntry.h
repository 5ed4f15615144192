#pragma once
// The e-mail details form (frmEMailData) from outside its own files.
#include "app/reports/queries/Report_Functions.h"

#include <QString>

#include <functional>

namespace forms { class Form; }

// Shows the form modally over owner with the details given and puts back
// what the user entered; False (and Abandoned set) when the user left.
bool frmEMailDataAsk(Report_Functions::EmailDetails& details, forms::Form* owner);

// Makes the report module's mail hand-off ask through this form.
void frmEMailDataRegister();

// The support office's mail address (an installation setting).
QString frmEMailDataSupportAddress();

// A data set's transfer mail as the user addresses it.
struct EMailDataTransferMail {
    QString to, from, subject;
    QString bodyText; // what the user wrote, put back
};

// Shows the form modally over owner for a transfer mail ("DS"), the fields
// filled from mail, and puts back what the user entered; False when the user
// left.  With `send`, the form's Send runs it with what was typed and the
// form as the owner of its messages: True (sent) closes the form, False keeps
// it up with what was typed; the answer is then whether it was sent.
bool frmEMailDataAskTransfer(EMailDataTransferMail& mail, forms::Form* owner,
                             const std::function<bool(const EMailDataTransferMail& typed, forms::Form* over)>& send = {});
