// The maintenance screen's transfer mail: a data set sent to the makers'
// support office, the technical vet support or a recipient of the data set,
// the transfer mail collected, and the message and command a transfer brings.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/ProgramUpdate.h"
#include "app/backup/TranInMessage.h"
#include "app/backup/frmEMailDataEntry.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/MakersSignature.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/startup/VarSet.h"
#include "app/ui/modAPITimers.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// What an attachment of a transfer mail is.  Only these are taken in; any
// other file stays in the spool folder, logged.
enum class TranMailKind { DataSet, DataSetArchive, Update, Message, Signature, Other };

// The data sets an archive holds (none when it cannot be read).
QStringList tranMailDataSetsIn(const QString& archive)
{
    QStringList out;
    try {
        for (const os::ZipEntry& e : os::zipList(archive))
            if (!e.isFolder && e.name.toUpper().endsWith(QStringLiteral(".VDF"))) out << e.name;
    } catch (const vb::Error&) {
        out.clear();
    }
    return out;
}

// The kind by the attachment's name (without ".at"): the makers' update
// archive, the transfer-in message and command, a signature beside one of
// them, a data set, or an archive (a name ending in "Z" or "ZIP") that holds
// a data set.
TranMailKind tranMailKindOf(const QString& name, const QString& stored)
{
    const QString upper = name.toUpper();
    const QString update = os::fileName(ProgramUpdate::SpoolArchive());
    if (upper == update.left(update.size() - 3).toUpper()) return TranMailKind::Update;
    if (upper == QLatin1String("ORVEX.TRANIN.MESSAGE") || upper == QLatin1String("DOTHING.TXT"))
        return TranMailKind::Message;
    if (upper.endsWith(QStringLiteral(".SIG"))) {
        const TranMailKind of = tranMailKindOf(name.left(name.size() - 4), QString());
        return of == TranMailKind::Update || of == TranMailKind::Message ? TranMailKind::Signature
                                                                           : TranMailKind::Other;
    }
    if (upper.endsWith(QStringLiteral(".VDF"))) return TranMailKind::DataSet;
    if (!upper.endsWith(QLatin1Char('Z')) && !upper.endsWith(QStringLiteral("ZIP"))) return TranMailKind::Other;
    if (stored.isEmpty()) return TranMailKind::Other;
    if (!tranMailDataSetsIn(stored).isEmpty()) return TranMailKind::DataSetArchive;
    // A transfer file that cannot be read is refused when it is taken in.
    try {
        os::zipList(stored);
    } catch (const vb::Error&) {
        if (upper.endsWith(QStringLiteral(".VDZ")) || upper.endsWith(QStringLiteral(".ZIP")))
            return TranMailKind::DataSetArchive;
    }
    return TranMailKind::Other;
}

// Tells the user why a file received was not taken in.
void tranMailRefused(const QString& what, const QString& name, const QString& why, forms::Form* owner)
{
    modResize::MsgBoxCenterOnForm(what + QStringLiteral("\r\n\r\n") + name + QStringLiteral("\r\n\r\n") + why,
                                  forms::vbExclamation, xavora::g->g_strProgName, owner);
}

// What became of a file received by mail.
enum class TranMailOutcome { Placed, Dropped, Waiting };

// The note kept beside a stored archive refused for its size or content, so
// that it is not unpacked again: the cause, then the stored file's size and
// time (a file that arrives again under that name is tried afresh).
QString tranMailRefusalNote(const QString& stored) { return stored + QStringLiteral(".refused"); }

QByteArray tranMailStoredStamp(const QString& stored)
{
    const QFileInfo fi(os::nativePath(stored));
    return QByteArray::number(fi.size()) + ' ' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch());
}

void tranMailRememberRefusal(const QString& stored, const QString& cause)
{
    os::replaceFile(tranMailRefusalNote(stored), cause.toUtf8() + '\n' + tranMailStoredStamp(stored));
}

// The cause of the stored file's remembered refusal; empty when there is none
// (a note of an earlier file of that name goes).
QString tranMailRememberedRefusal(const QString& stored)
{
    const QString note = tranMailRefusalNote(stored);
    if (!os::fileExists(note)) return {};
    const QList<QByteArray> lines = os::readFile(note).split('\n');
    if (lines.size() == 2 && lines[1] == tranMailStoredStamp(stored)) return QString::fromUtf8(lines[0]);
    os::deleteFile(note, true);
    return {};
}

// How a refused archive is listed while it waits.
QString tranMailRefusedWhy(const QString& cause)
{
    QString text = BackupPMain::RefusalText(cause);
    const QString unchanged = QStringLiteral(" Nothing has been changed.");
    if (text.endsWith(unchanged)) text.chop(unchanged.size());
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return QStringLiteral("refused, it ") + text;
}

// A data set, or an archive of one, received by mail goes through the
// extract area as a transfer in does: read whole, and put in place only over
// a data set that nothing has open.  Put in place, the stored attachment
// goes.  A damaged one is refused, told and dropped; one that was not taken
// in otherwise (its data set is in use, say) stays in the spool folder, with
// the reason in `why`, for the next collection.
TranMailOutcome tranMailTakeDataSet(const QString& file, const QString& name, bool archive, forms::Form* owner,
                                    QString* why, const QStringList& alsoArriving)
{
    try {
        if (archive) {
            // Refused before for its size or content, it waits as it is.
            QString refusal = tranMailRememberedRefusal(file);
            if (!refusal.isEmpty()) {
                *why = tranMailRefusedWhy(refusal);
                return TranMailOutcome::Waiting;
            }
            try {
                os::zipList(file);
            } catch (const vb::Error& e) {
                ProgramLog::Write(QStringLiteral("Transfer refused (") + name + QStringLiteral("): ") + e.Description());
                os::deleteFile(file, true);
                tranMailRefused(QStringLiteral("The transfer file received"), name,
                                QStringLiteral("cannot be used: ") + e.Description(), owner);
                return TranMailOutcome::Dropped;
            }
            BackupPMain::ArrivalOutcome outcome;
            outcome.alsoArriving = alsoArriving;
            if (!BackupPInternal::RestoreFromExternalZip(file, QString(), false, false, name, &outcome)) {
                if (outcome.refusal.isEmpty()) {
                    *why = QStringLiteral("has not been taken in");
                } else {
                    tranMailRememberRefusal(file, outcome.refusal);
                    ProgramLog::Write(QStringLiteral("Mailed archive refused (") + outcome.refusal +
                                      QStringLiteral("), left in the spool folder and not unpacked again: ") + name);
                    *why = tranMailRefusedWhy(outcome.refusal);
                }
                return TranMailOutcome::Waiting;
            }
            TranInMessage::TakeFromExtractArea();
        } else {
            const QString refusal = BackupPMain::RefusalOfDataSet(file);
            if (!refusal.isEmpty()) {
                ProgramLog::Write(QStringLiteral("Transfer refused (") + refusal + QStringLiteral("): ") + name);
                os::deleteFile(file, true);
                tranMailRefused(QStringLiteral("The data set received"), name, BackupPMain::RefusalText(refusal), owner);
                return TranMailOutcome::Dropped;
            }
            BackupPMain::PrepareExtractArea();
            os::copyFile(file, os::joinPath(BackupPMain::ExtractFolder(), name), true);
            BackupPMain::ArrivalOutcome outcome;
            outcome.alsoArriving = alsoArriving;
            if (!BackupPMain::MoveFromExtractArea(QString(), false, false, &outcome)) {
                *why = QStringLiteral("has not been taken in");
                return TranMailOutcome::Waiting;
            }
        }
    } catch (const vb::Error& e) {
        // Refused with error 70 because the data set it would replace is open.
        bool inUse = false;
        for (const QString& dataSet : archive ? tranMailDataSetsIn(file) : QStringList{name})
            if (!dataSet.contains(QLatin1Char('/')) && os::LockFile::isLocked(os::joinPath(os::nativePath(os::appPath()), dataSet)))
                inUse = true;
        if (e.Number() != 70 || !inUse) throw;
        ProgramLog::Write(QStringLiteral("Mailed file left in the spool folder (its data set is in use): ") + name +
                          QStringLiteral(": ") + e.Description());
        *why = QStringLiteral("would replace a data set that is open");
        return TranMailOutcome::Waiting;
    }
    os::deleteFile(file, true);
    return TranMailOutcome::Placed;
}

// Tells the attachments a collection refused for their names: they were not
// stored.
void tranMailTellRefusedNames(const QStringList& names, forms::Form* owner)
{
    if (names.isEmpty()) return;
    QString text = QStringLiteral("Received by mail and refused:\r\n");
    for (const QString& name : names) text += QStringLiteral("\r\n") + name;
    text += QStringLiteral("\r\n\r\nOnly a plain file name is taken (no folder, drive or control character in it): "
                           "nothing has been stored under these.");
    modResize::MsgBoxCenterOnForm(text, forms::vbExclamation, xavora::g->g_strProgName, owner);
}

// Says what a collection left waiting in the spool folder and why; the user
// may discard it, or keep it for the next collection to try again.
void tranMailTellWaiting(const QString& spool, const QList<std::pair<QString, QString>>& waiting, forms::Form* owner)
{
    if (waiting.isEmpty()) return;
    QString text = QStringLiteral("Received by mail and not taken in:\r\n");
    bool refused = false;
    for (const auto& [name, why] : waiting) {
        text += QStringLiteral("\r\n") + name + QStringLiteral(": ") + why;
        refused = refused || os::fileExists(tranMailRefusalNote(os::joinPath(spool, name + QStringLiteral(".at"))));
    }
    text += QStringLiteral("\r\n\r\nThey wait in the spool folder and are tried again at the next collection");
    text += refused ? QStringLiteral(", except those refused, which wait until discarded. ") : QStringLiteral(". ");
    text += QStringLiteral("Discard them now?");
    if (modResize::MsgBoxCenterOnForm(text, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                                      xavora::g->g_strProgName, owner) != forms::vbYes)
        return;
    for (const auto& [name, why] : waiting) {
        const QString stored = os::joinPath(spool, name + QStringLiteral(".at"));
        if (os::fileExists(stored)) os::deleteFile(stored, true);
        if (os::fileExists(tranMailRefusalNote(stored))) os::deleteFile(tranMailRefusalNote(stored), true);
        ProgramLog::Write(QStringLiteral("Mailed file discarded by the user: ") + name);
    }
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
        // The mail spooled and sent, the maintenance form's progress showing;
        // a failure is told over the form given.
        const auto spoolAndSend = [&](forms::Form* over) -> bool {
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

            // Other messages waiting in the spool folder stay and go with this
            // one: it takes a name of its own, and the mail run sends every one.
            xavora::fp->checkBackupDir(QStringLiteral("SPOOL"));
            EmailPMain::SpoolMessage message;
            message.to = to;
            message.from = from;
            message.subject = subject;
            message.attachments << app + QStringLiteral("\\BACKUP\\") + strDataSetName + QStringLiteral(".VDZ");
            for (const QString& c : companions) message.attachments << app + QStringLiteral("\\BACKUP\\") + c;
            for (const QString& a : {strAttachment, strAttachment2})
                if (!a.isEmpty()) message.attachments << a;
            message.body = body;
            EmailPMain::SpoolMessageFile spoolFile = EmailPMain::NewSpoolMessage(message);

            // The progress box goes with the form: a failure is told here, in
            // the session's own last words, and the mail does not wait to go
            // later.
            if (EmailPMain::SendSpooledMessage(spoolFile, this, txtTransProgress)) return true;
            QString failed = QStringLiteral("Transfer Failed");
            const QString why = EmailPMain::EmailPResultText().trimmed();
            if (!why.isEmpty()) failed += QStringLiteral("\r\n\r\n") + why;
            modResize::MsgBoxCenterOnForm(failed, forms::vbCritical, g.g_strProgName, over);
            return false;
        };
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
            // Sent from the e-mail details form, which stays up with what was
            // typed when the send fails.
            EMailDataTransferMail mail{to, from, subject, QString()};
            bool sent = false;
            const auto send = [&](const EMailDataTransferMail& typed, forms::Form* over) {
                to = typed.to;
                from = typed.from;
                subject = typed.subject;
                body = typed.bodyText + QStringLiteral("\r\r*************************************\r\r") +
                       VarSet::GetDataEmailText();
                if (from.isEmpty() || from == noReply) {
                    from = noReply;
                    body += QStringLiteral("\r\rPLEASE DO NOT REPLY TO THIS EMAIL - CONTACT THE USER DIRECTLY");
                }
                logLine();
                sent = spoolAndSend(over);
                return sent;
            };
            if (!frmEMailDataAskTransfer(mail, this, send)) return false;
            return sent;
        }
        return spoolAndSend(this);
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("frmMaintenance.EmailTransfer"));
        throw;
    }
}

bool frmMaintenance::EmailTransferIn()
{
    Declarations& g = *xavora::g;
    // What the collection unpacks goes with it.
    const BackupPMain::ExtractAreaInUse inUse;
    try {
        modAPITimers::KillUpdateTimers();
        aniPie->Move(90, 570);
        lblAction->Move(fraTransStatus->Left(), 360, fraTransStatus->Width());
        lblAction->Caption(QStringLiteral("Transferring Information from Ulvor"));
        fraTransStatus->Visible(true);
        tabMaintainOption->Enabled(false);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));

        // What arrived before and was not taken in stays in the spool folder
        // and is tried again with what arrives now.
        const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::CheckMail;
        requests[0].recipient = g.ULVHQ_USER_NO.ToString() + QLatin1Char('.') +
                                Shared_Functions::PadString(g.MY_USER_NO, 6, QLatin1Char('0'), true);
        requests[0].deleteOnServer = true;
        const bool collected = EmailPMain::EmailPTransmit(requests, this, txtTransProgress);
        tranMailTellRefusedNames(requests[0].refused, this);
        // A data set whose name was too long to keep is stored under it set
        // right, and the user told so, as on every other road.
        for (const auto& [given, stored] : requests[0].setRight)
            modResize::MsgBoxCenterOnForm(QStringLiteral("The data set received as '") + os::baseName(given) +
                                              QStringLiteral("' has been named '") + os::baseName(stored) +
                                              QStringLiteral("': ") + Temp_Shared_Stuff::DataSetNameRule(),
                                          forms::vbInformation, g.g_strProgName, this);
        if (!collected) return false;

        QStringList arrived = os::folderExists(spool) ? os::listFolder(spool, QStringLiteral("*.at"), os::Files) : QStringList();
        arrived.sort(Qt::CaseInsensitive);
        // The data sets each stored file brings, by the file: a data set
        // arriving under a name of its own keeps it, whatever else of the
        // collection is set right to that name.
        QHash<QString, QStringList> dataSetsOf;
        for (const QString& stored : arrived) {
            const QString name = stored.left(stored.size() - 3);
            const QString file = os::joinPath(spool, stored);
            switch (tranMailKindOf(name, file)) {
            case TranMailKind::DataSet: dataSetsOf[stored] << name; break;
            case TranMailKind::DataSetArchive:
                for (const QString& inside : tranMailDataSetsIn(file)) dataSetsOf[stored] << os::fileName(inside);
                break;
            default: break;
            }
        }
        auto alsoArriving = [&dataSetsOf](const QString& stored) {
            QStringList others;
            for (auto it = dataSetsOf.cbegin(); it != dataSetsOf.cend(); ++it)
                if (it.key() != stored) others << it.value();
            return others;
        };
        bool placed = false;
        bool failed = false;   // a transfer that was not taken in
        QList<std::pair<QString, QString>> waiting;   // what stays, and why
        QStringList messages;   // the transfer-in message and command
        for (const QString& stored : arrived) {
            const QString file = os::joinPath(spool, stored);
            const QString name = stored.left(stored.size() - 3);
            // An attachment's name never reaches outside the program folder.
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))) {
                os::deleteFile(file, true);
                continue;
            }
            if (!os::fileExists(file)) continue;   // taken with the file it signs
            const TranMailKind kind = tranMailKindOf(name, file);
            switch (kind) {
            case TranMailKind::Update: {
                // The makers' update goes into the update folder through its
                // signature check, for the next start to install.
                const QString archive = ProgramUpdate::SpoolArchive();
                const QString signature = os::joinPath(spool, name + QStringLiteral(".sig.at"));
                const QString archiveSignature = MakersSignature::SignatureFileOf(archive);
                if (stored != os::fileName(archive)) os::moveFile(file, archive, true);
                // A signature beside the archive stays until another comes
                // (the check tells one that is not the archive's).
                if (os::fileExists(signature)) {
                    if (os::fileExists(archiveSignature)) os::deleteFile(archiveSignature, true);
                    os::moveFile(signature, archiveSignature, true);
                }
                QString why;
                if (!ProgramUpdate::UnpackUpdateArchive(&why)) {
                    ProgramLog::Write(QStringLiteral("Mailed update left in the spool folder: ") + why);
                    waiting.append({os::fileName(archive).chopped(3), QStringLiteral("has not been installed: ") + why});
                    failed = true;
                    break;
                }
                placed = true;
                break;
            }
            case TranMailKind::DataSet:
            case TranMailKind::DataSetArchive: {
                QString why;
                const TranMailOutcome outcome =
                    tranMailTakeDataSet(file, name, kind == TranMailKind::DataSetArchive, this, &why, alsoArriving(stored));
                if (outcome == TranMailOutcome::Placed) placed = true;
                if (outcome == TranMailOutcome::Waiting) waiting.append({name, why});
                failed = failed || outcome != TranMailOutcome::Placed;
                break;
            }
            case TranMailKind::Message: messages << name; break;
            case TranMailKind::Signature: break;   // taken with the file it signs
            case TranMailKind::Other:
                ProgramLog::Write(QStringLiteral("Mailed file left in the spool folder (not a transfer): ") + name);
                waiting.append({name, QStringLiteral("not a transfer")});
                break;
            }
        }
        // The message and the command of this transfer come after the
        // archives (whose unpacking clears older ones), with their signatures.
        if (!messages.isEmpty()) {
            BackupPMain::PrepareExtractArea();
            for (const QString& name : messages)
                for (const QString& part : {name, MakersSignature::SignatureFileOf(name)}) {
                    const QString stored = os::joinPath(spool, part + QStringLiteral(".at"));
                    if (os::fileExists(stored)) os::moveFile(stored, os::joinPath(BackupPMain::ExtractFolder(), part), true);
                }
            TranInMessage::TakeFromExtractArea();
            placed = true;
        }
        // A signature whose file did not come stays, logged.
        for (const QString& stored : arrived) {
            const QString name = stored.left(stored.size() - 3);
            if (os::fileExists(os::joinPath(spool, stored)) && tranMailKindOf(name, QString()) == TranMailKind::Signature) {
                ProgramLog::Write(QStringLiteral("Mailed file left in the spool folder (not a transfer): ") + name);
                waiting.append({name, QStringLiteral("a signature without the file it signs")});
            }
        }
        // Files that are no transfer are told, but no transfer failed.
        tranMailTellWaiting(spool, waiting, this);
        return placed && !failed;
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("frmMaintenance.EmailTransferIn"));
        throw;
    }
}

void frmMaintenance::RunTranInMessage()
{
    if (TranInMessage::RunTranInMessage(this)) ErrorHandling::EndProgram();
}
