#include "libs/shared/mail/clsOutlookFunctions.h"

#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/loader/Loader.h"
#include "platform/os/Process.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QUrl>

XAVORA_REGISTER_CLASS(UlvShared, clsOutlookFunctions, clsOutlookFunctions)

namespace {

bool StartMailProgram(const QString& program, const QStringList& arguments, QString* error)
{
    return os::startDetached(program, arguments, {}, nullptr, error);
}

clsOutlookFunctions::Launcher& CurrentLauncher()
{
    static clsOutlookFunctions::Launcher launcher = StartMailProgram;
    return launcher;
}

// The addresses of a recipient line: separated by ";" or ",", blanks trimmed.
QStringList Addresses(const QString& line)
{
    QStringList out;
    for (const QString& part : line.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (!address.isEmpty()) out << address;
    }
    return out;
}

// The attachment paths of a comma-separated list, in order.
QStringList AttachmentPaths(const QString& list)
{
    QStringList out;
    if (list.isEmpty()) return out;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString path = part.trimmed();
        if (!path.isEmpty()) out << path;
    }
    return out;
}

} // namespace

QString clsOutlookFunctions::MailProgram()
{
    return QStringLiteral("xdg-email");
}

void clsOutlookFunctions::SetLauncher(Launcher launcher)
{
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(StartMailProgram);
}

QStringList clsOutlookFunctions::MailArguments(const QString& strEmailTo, const QString& strSubjectIn,
                                               const QString& strBody, const QString& strEmailCC,
                                               const QString& strEmailBCC, const QString& strAttachments)
{
    // Every value follows its option as one argument of its own; the
    // recipients go in one mailto: address, so no text is ever read as an option.
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& a : Addresses(strEmailCC)) args << QStringLiteral("--cc") << a;
    for (const QString& a : Addresses(strEmailBCC)) args << QStringLiteral("--bcc") << a;
    if (!strSubjectIn.isEmpty()) args << QStringLiteral("--subject") << strSubjectIn;
    if (!strBody.isEmpty()) args << QStringLiteral("--body") << strBody;
    for (const QString& path : AttachmentPaths(strAttachments)) args << QStringLiteral("--attach") << path;
    const QStringList to = Addresses(strEmailTo);
    if (!to.isEmpty()) {
        QStringList encoded;
        for (const QString& a : to) encoded << QString::fromLatin1(QUrl::toPercentEncoding(a, "@+"));
        args << QStringLiteral("mailto:") + encoded.join(QLatin1Char(','));
    }
    return args;
}

bool clsOutlookFunctions::SendEmail(const QString& strEmailTo, const QString& strSubjectIn, const QString& strBody,
                                    bool blnHidden, const QString& strEmailCC, const QString& strEmailBCC,
                                    const QString& strOnBehalfOf, const QString& strAttachments, bool bHTMLBody)
{
    Q_UNUSED(bHTMLBody);   // the mail client takes the body as it is given
    int step = 0;
    bool displaying = false;
    try {
        // The recipients and the sender.
        step = 3;
        Declarations& g = ulvshared::G();
        if (strOnBehalfOf.isEmpty() && g.conOZRIM == 0) {
            // The farm's own main address must be there to send from.
            std::shared_ptr<clsCustomerFunctions> customers = g.C_customerFunctions;
            if (!customers) customers = std::make_shared<clsCustomerFunctions>();
            if (customers->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NAEMailAdd")).isEmpty())
                vb::Raise(39399, QStringLiteral("SendEmail"),
                          QStringLiteral("Main Email Address is blank - cannot use as the 'From' address."));
        }
        // The attachments, each a file that is there.
        step = 4;
        for (const QString& path : AttachmentPaths(strAttachments))
            if (!os::fileExists(path)) vb::Raise(53, QStringLiteral("SendEmail"), QStringLiteral("File not found: ") + path);
        step = 5;
        const QStringList args = MailArguments(strEmailTo, strSubjectIn, strBody, strEmailCC, strEmailBCC, strAttachments);
        // Handing over: the client shows the e-mail for the user to send, also
        // when sending at once was asked for.
        if (!blnHidden) {
            displaying = true;
            step = 6;
        }
        QString error;
        if (!CurrentLauncher()(MailProgram(), args, &error))
            vb::Raise(429, QStringLiteral("SendEmail"),
                      QStringLiteral("The mail program could not be started") + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QStringLiteral(")")));
        return true;
    } catch (const vb::Error& e) {
        forms::MsgBox((displaying ? QStringLiteral("Unable to Display email:") : QStringLiteral("Unable to Send email:"))
                          + QStringLiteral("\n\n") + e.Description() + QStringLiteral("; Step = ") + QString::number(step),
                      forms::vbCritical | forms::vbOKOnly);
        return false;
    }
}

bool clsOutlookFunctions::SetOutlookFolder(vb::ObjectPtr& mfFolder, const QString& strFolderNameIn)
{
    Q_UNUSED(mfFolder);
    Q_UNUSED(strFolderNameIn);
    // The desktop mail client offers no folders: never found.
    return false;
}

bool clsOutlookFunctions::MoveEmail(const QString& strFolderTo, const vb::ObjectPtr& MM)
{
    Q_UNUSED(MM);
    vb::ObjectPtr folder;
    SetOutlookFolder(folder, strFolderTo);
    // Moving into a folder that was not found fails.
    return folder != nullptr;
}

long clsOutlookFunctions::GetEmailCount(const QString& strFolder)
{
    vb::ObjectPtr folder;
    if (!SetOutlookFolder(folder, strFolder))
        vb::Raise(91, QStringLiteral("GetEmailCount"), QStringLiteral("Mail folder not found: ") + strFolder);
    return 0;
}
