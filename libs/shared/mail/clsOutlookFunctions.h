#pragma once
// Hands e-mail to the desktop mail client.  The e-mail is composed in the
// user's mail client through an argument list (never a shell line) and shown
// there for the user to send: nothing is ever sent without the user seeing
// it.  The desktop client offers no folders to a program, so the folder
// members answer as for a folder that was not found.  One object serves the
// run (g.C_OutlookFunctions).
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"

#include <QString>
#include <QStringList>
#include <functional>

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class clsOutlookFunctions : public vb::Object, public HasIdentify {
public:
    // Starts a program with an argument list without waiting for it; false
    // with a reason in *error when it cannot be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments, QString* error)>;
    // The program the e-mail is handed to ("xdg-email").
    static QString MailProgram();
    // Replaces how the mail program is started (tests); an empty launcher
    // restores the real one.
    static void SetLauncher(Launcher launcher);

    // The argument list that composes this e-mail in the mail client: the
    // recipients (separated by ";" or ","), carbon copies, subject, body and
    // attachments (comma-separated paths, in order).
    static QStringList MailArguments(const QString& strEmailTo, const QString& strSubjectIn, const QString& strBody,
                                     const QString& strEmailCC = {}, const QString& strEmailBCC = {},
                                     const QString& strAttachments = {});

    // Composes the e-mail in the mail client for the user to check and send
    // (blnHidden asks for sending at once, which the client never does without
    // the user).  True when the e-mail was handed over; on failure a box
    // "Unable to Send email:" (or "Unable to Display email:") and False.
    bool SendEmail(const QString& strEmailTo, const QString& strSubjectIn, const QString& strBody,
                   bool blnHidden = true, const QString& strEmailCC = {}, const QString& strEmailBCC = {},
                   const QString& strOnBehalfOf = {}, const QString& strAttachments = {}, bool bHTMLBody = false);

    // The mail folder of a path: False (mfFolder untouched), the desktop
    // client offers no folders.
    bool SetOutlookFolder(vb::ObjectPtr& mfFolder, const QString& strFolderNameIn);
    // Moves a mail item into a folder: False, the folder is never found.
    bool MoveEmail(const QString& strFolderTo, const vb::ObjectPtr& MM);
    // The number of items in a folder: the folder is never found, which is an
    // error to the caller (91).
    long GetEmailCount(const QString& strFolder);
};
