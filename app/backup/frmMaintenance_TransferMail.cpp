// The maintenance screen's transfer mail: a data set sent to the makers'
// support office, the technical vet support or a recipient of the data set,
// the transfer mail collected, and the message and command a transfer brings.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/TranInMessage.h"
#include "app/backup/frmEMailDataEntry.h"
#include "app/comms/EmailPMain.h"
#include "app/startup/VarSet.h"
#include "app/ui/modAPITimers.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QStringList>

namespace {

// The makers' mail domain of the no-reply sender (an installation setting).
QString tranMailNoReplyDomain()
{
    return frmEMailDataSupportAddress().mid(frmEMailDataSupportAddress().indexOf(QLatin1Char('@')) + 1);
}

// Zips a file of the program folder into "backup" when it is there; True
// when the zip was made.
// A settings line that holds a password or its hash ("Password=...",
// "OBSSMTPPWD=...") stays at home.
bool tranMailIsPasswordLine(const QByteArray& line)
{
    const int eq = line.indexOf('=');
    if (eq <= 0) return false;
    const QByteArray key = line.left(eq).trimmed().toUpper();
    return key.contains("PASSWORD") || key.endsWith("PWD");
}

// Zips a settings file of the program folder into backup\<zip> for the
// support office, without its password lines.
bool tranMailZipCompanion(const QString& file, const QString& zip)
{
    const QString app = os::toOriginal(os::appPath());
    const QString source = app + QLatin1Char('\\') + file;
    const QString target = app + QStringLiteral("\\backup\\") + zip;
    if (!os::fileExists(source)) return false;
    if (os::fileExists(target)) os::deleteFile(target, true);
    QFile in(os::nativePath(source));
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray kept;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (!tranMailIsPasswordLine(line)) kept += line + '\n';
    in.close();
    if (kept.endsWith('\n')) kept.chop(1);
    const QString copy = app + QStringLiteral("\\backup\\") + file;
    QFile out(os::nativePath(copy));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = out.write(kept) == kept.size();
    out.close();
    const bool zipped = written && xavora::fp->zipfile(copy, vb::Variant(target));
    os::deleteFile(copy, true);
    return zipped;
}

} // namespace

bool frmMaintenance::EmailTransfer(const QString& strDataSetName, long lngDestination, const QString& strAttachment,
                                   const QString& strAttachment2)
{
    Declarations& g = *xavora::g;
    const QString app = os::toOriginal(os::appPath());
    const QString domain = g.ULVHQ_EADDRESS.ToString();
    const QString noReply = QStringLiteral("No_Reply_User_") + g.MY_USER_NO + QLatin1Char('@') + tranMailNoReplyDomain();
    QString to, from, subject, body;
    QStringList companions;
    auto logLine = [&] {
        ProgramLog::Write(QStringLiteral("Email Transfer ") + strDataSetName + QStringLiteral(" to ") + to);
    };
    try {
        if (lngDestination == 0 || lngDestination == -1) {
            to = lngDestination == 0 ? g.MY_USER_NO + QLatin1Char('.') + g.ULVHQ_USER_NO.ToString() +
                                           QLatin1Char('@') + domain
                                     : frmEMailDataSupportAddress();
            from = g.MY_USER_NO + QLatin1Char('@') + domain;
            bool log = false, list = false, settings = false;
            if (lngDestination == -1) list = tranMailZipCompanion(QStringLiteral("FileData.ulv"), QStringLiteral("FileData.ulz"));
            logLine();
            log = tranMailZipCompanion(QStringLiteral("Orvex.Log"), QStringLiteral("Orvex.loz"));
            if (lngDestination == 0) list = tranMailZipCompanion(QStringLiteral("FileData.ulv"), QStringLiteral("FileData.ulz"));
            settings = tranMailZipCompanion(QStringLiteral("xavsettings.ulv"), QStringLiteral("xavsettings.ulz"));
            if (log) companions << QStringLiteral("Orvex.loz");
            if (list) companions << QStringLiteral("FileData.ulz");
            if (settings) companions << QStringLiteral("xavsettings.ulz");
            body = QStringLiteral("Attachments");
        } else {
            const auto recipients = VarSet::TransferRecipientList();
            if (lngDestination >= 1 && static_cast<std::size_t>(lngDestination) <= recipients.size())
                to = recipients[lngDestination - 1].address;
            bool found = false;
            for (const auto& e : VarSet::GetDataSetList()) {
                if (e.name.compare(strDataSetName, Qt::CaseInsensitive) != 0) continue;
                found = true;
                // The data-set list in memory keeps no mail address of its own yet.
                from = noReply;
                subject = e.businessName.isEmpty()
                              ? QStringLiteral("Data for ") + g.g_strProgName + QStringLiteral(" program.")
                              : e.businessName + QStringLiteral(" Data for ") + g.g_strProgName +
                                    QStringLiteral(" program.");
                break;
            }
            if (!found) from = noReply;
            EMailDataTransferMail mail{to, from, subject, QString()};
            if (!frmEMailDataAskTransfer(mail, this)) return false;
            to = mail.to;
            from = mail.from;
            subject = mail.subject;
            body = mail.bodyText + QStringLiteral("\r\r*************************************\r\r") +
                   VarSet::GetDataEmailText();
            if (from.isEmpty() || from == noReply) {
                from = noReply;
                body += QStringLiteral("\r\rPLEASE DO NOT REPLY TO THIS EMAIL - CONTACT THE USER DIRECTLY");
            }
            logLine();
        }

        ShowProcessingPanel(QStringLiteral("MAIL"));
        aniPie->Move(90, 570);
        lblAction->Move(1560, 360, 5235);
        const QString shortName = Shared_Functions::ReplaceText(g.g_strProgName, QStringLiteral("Ulvor "), QString());
        lblAction->Caption(QStringLiteral("Transferring ") + shortName +
                           (lngDestination == 0    ? QStringLiteral(" Data to Ulvor")
                            : lngDestination == -1 ? QStringLiteral(" Data to OZRI")
                                                   : QStringLiteral(" Data via Email")));
        fraTransStatus->Visible(true);
        tabMaintainOption->Enabled(false);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));

        Public_Functions::ClearSpoolOutFiles();
        QStringList lines{QStringLiteral("To: ") + to, QStringLiteral("From: ") + from, QStringLiteral("Cc:")};
        if (!subject.isEmpty()) lines << QStringLiteral("Subject:") + subject;
        lines << QStringLiteral("X-ulvor-attachment: ") + app + QStringLiteral("\\BACKUP\\") + strDataSetName +
                     QStringLiteral(".VDZ");
        for (const QString& c : companions) lines << QStringLiteral("X-ulvor-attachment: ") + app + QStringLiteral("\\BACKUP\\") + c;
        for (const QString& a : {strAttachment, strAttachment2})
            if (!a.isEmpty()) lines << QStringLiteral("X-ulvor-attachment: ") + a;
        lines << QString();
        for (QString piece : body.split(QLatin1Char('\r'))) lines << piece.remove(QLatin1Char('\n'));
        QByteArray text;
        for (const QString& l : lines) text += l.toLatin1() + "\r\n";
        os::replaceFile(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("SPOOL")), QStringLiteral("TRANSFER.OUT")),
                        text);

        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::SendSpool;
        return EmailPMain::EmailPTransmit(requests, this, txtTransProgress);
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("frmMaintenance.EmailTransfer"));
        throw;
    }
}

bool frmMaintenance::EmailTransferIn()
{
    Declarations& g = *xavora::g;
    try {
        modAPITimers::KillUpdateTimers();
        aniPie->Move(90, 570);
        lblAction->Move(fraTransStatus->Left(), 360, fraTransStatus->Width());
        lblAction->Caption(QStringLiteral("Transferring Information from Ulvor"));
        fraTransStatus->Visible(true);
        tabMaintainOption->Enabled(false);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));

        const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
        if (os::folderExists(spool)) os::deleteMatching(os::joinPath(spool, QStringLiteral("*.at")), true);
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::CheckMail;
        requests[0].recipient = g.ULVHQ_USER_NO.ToString() + QLatin1Char('.') +
                                Shared_Functions::PadString(g.MY_USER_NO, 6, QLatin1Char('0'), true);
        requests[0].deleteOnServer = true;
        if (!EmailPMain::EmailPTransmit(requests, this, txtTransProgress)) return false;

        bool result = false;
        for (;;) {
            const QStringList arrived = os::folderExists(spool) ? os::listFolder(spool, QStringLiteral("*.at"), os::Files)
                                                                : QStringList();
            if (arrived.isEmpty()) break;
            const QString file = os::joinPath(spool, arrived.first());
            const QString targetName = arrived.first().left(arrived.first().lastIndexOf(QLatin1Char('.')));
            // An attachment's name never reaches outside the program folder.
            if (targetName.contains(QLatin1Char('/')) || targetName.contains(QLatin1Char('\\')) ||
                targetName.contains(QStringLiteral(".."))) {
                os::deleteFile(file, true);
                continue;
            }
            const QString target = os::joinPath(os::appPath(), targetName);
            const QString upper = targetName.toUpper();
            if (upper.endsWith(QLatin1Char('Z')) || upper.endsWith(QStringLiteral("ZIP"))) {
                if (os::fileExists(target)) os::deleteFile(target, true);
                if (!BackupPInternal::RestoreFromExternalZip(file)) return false;
                TranInMessage::TakeFromExtractArea();
                os::deleteFile(file, true);
            } else {
                // A data set that arrived by mail is read whole before it
                // takes the place of the one there: a damaged one is refused,
                // logged, and the data set in place stays as it was.
                if (upper.endsWith(QStringLiteral(".VDF"))) {
                    try {
                        jet::CheckFileFromOutside(file, ulvshared::DataSetPassword());
                    } catch (const vb::Error& e) {
                        ProgramLog::Write(QStringLiteral("Transfer refused (damaged data set ") + targetName +
                                          QStringLiteral("): ") + e.Description());
                        os::deleteFile(file, true);
                        return false;
                    }
                }
                if (os::fileExists(target)) os::deleteFile(target, true);
                os::moveFile(file, target, true);
            }
            result = true;
        }
        return result;
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("frmMaintenance.EmailTransferIn"));
        throw;
    }
}

void frmMaintenance::RunTranInMessage()
{
    if (TranInMessage::RunTranInMessage(this)) ErrorHandling::EndProgram();
}
