// Program updates: see ProgramUpdate.h.
#include "app/backup/ProgramUpdate.h"

#include "app/Globals.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/MakersSignature.h"
#include "app/ui/modAPITimers.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "platform/os/Settings.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cerrno>

namespace ProgramUpdate {

namespace {

QString underProgramFolder(const char* name) { return os::joinPath(os::appPath(), QString::fromLatin1(name)); }

void deleteIfThere(const QString& path)
{
    if (os::fileExists(path)) os::deleteFile(path, true);
}

// The canonical form of a path, or its absolute form when it does not exist.
QString canonicalUpdatePath(const QString& path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

bool liesInUpdateFolder(const QString& native)
{
    const QString folder = canonicalUpdatePath(UpdateFolder());
    const QString file = canonicalUpdatePath(native);
    return file.startsWith(folder + QLatin1Char('/')) && QFileInfo(file).isFile();
}

bool runMakersProgram(const QString& program, const QStringList& arguments, bool wait, QString* why)
{
    const QString native = os::nativePath(program);
    if (!liesInUpdateFolder(native)) {
        const QString reason = QStringLiteral("the program is not in the update folder: ") + program;
        ProgramLog::Write(QStringLiteral("Command refused: ") + reason);
        if (why) *why = reason;
        return false;
    }
    if (wait) {
        const os::ProcessResult r = os::runProgram(native, arguments, UpdateFolder());
        if (!r.started) {
            ProgramLog::Write(QStringLiteral("Command could not be started: ") + program + QStringLiteral(" (") +
                              r.error + QLatin1Char(')'));
            if (why) *why = r.error;
            return false;
        }
        return true;
    }
    QString error;
    if (!os::startDetached(native, arguments, UpdateFolder(), nullptr, &error)) {
        ProgramLog::Write(QStringLiteral("Command could not be started: ") + program + QStringLiteral(" (") + error +
                          QLatin1Char(')'));
        if (why) *why = error;
        return false;
    }
    return true;
}

QStringList readUpdateTextLines(const QString& path)
{
    QFile f(os::nativePath(path));
    if (!f.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("ReadLines"), QStringLiteral("File not found: ") + path);
    QStringList lines = vb::FromOutsideText(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The archive in the spool folder after its download or copy, and its
// signature beside it.
void dropArchive()
{
    deleteIfThere(SpoolArchive());
    deleteIfThere(MakersSignature::SignatureFileOf(SpoolArchive()));
}

// The kept signed archive and its signature.
void dropKeptArchive()
{
    deleteIfThere(KeptArchive());
    deleteIfThere(MakersSignature::SignatureFileOf(KeptArchive()));
}

// Deletes the older update program and the help index before unpacking.
void clearBeforeUnpacking()
{
    for (const char* name : {"Tarnbuck.exe", "Orvex.GID"}) {
        const QString path = underProgramFolder(name);
        for (int i = 0; i < 5 && os::fileExists(path); ++i) os::deleteFile(path, true);
    }
}

} // namespace

QString SpoolArchive() { return os::joinPath(underProgramFolder("SPOOL"), QStringLiteral("Orvex.zip.at")); }
QString KeptArchive() { return os::joinPath(underProgramFolder("SPOOL"), QStringLiteral("OrvexUI.zip")); }
QString UpdateFolder() { return underProgramFolder("Update"); }
QString MessageFile() { return underProgramFolder("Orvex.tarn.message"); }
QString ProgramFileName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
QString StagedProgram() { return os::joinPath(UpdateFolder(), ProgramFileName() + QStringLiteral(".tarn")); }

bool NoUpdateValue(const QString& path, bool* found)
{
    bool any = false, value = false;
    for (const QString& line : readUpdateTextLines(path)) {
        if (!line.toUpper().startsWith(QStringLiteral("NOUPDATE:"))) continue;
        const QString text = line.mid(9).trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
            any = true, value = true;
        } else if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
            any = true, value = false;
        } else {
            bool number = false;
            const double d = text.toDouble(&number);
            if (number) any = true, value = d != 0;
        }
    }
    if (found) *found = any;
    return value;
}

QString UpdateProgram()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("UpdateProgram"));
}

void SetUpdateProgram(const QString& program)
{
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("UpdateProgram"), program);
}

bool UnpackUpdateArchive(QString* why)
{
    const QString archive = SpoolArchive();
    if (!os::fileExists(archive)) {
        if (why) *why = QStringLiteral("no update archive");
        return false;
    }
    QString reason;
    if (!MakersSignature::IsSignedByMakers(archive, &reason)) {
        ProgramLog::Write(QStringLiteral("Update archive refused (") + reason + QStringLiteral("): ") + archive);
        dropArchive();
        if (why) *why = reason;
        return false;
    }
    clearBeforeUnpacking();
    try {
        // The kept archive goes with the update it was unpacked into.
        dropKeptArchive();
        if (os::folderExists(UpdateFolder())) os::removeFolder(UpdateFolder());
        os::makeFolders(UpdateFolder());
        os::zipExtract(archive, UpdateFolder());
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Update archive not unpacked: ") + e.Description());
        // A name that would reach outside the folder refuses the archive for
        // good; one that cannot be read now is taken up again next time.
        if (e.Number() == 75) dropArchive();
        if (why) *why = e.Description();
        return false;
    }
    // The update message file is read from the program folder at the start.
    const QString message = os::joinPath(UpdateFolder(), QStringLiteral("Orvex.tarn.message"));
    const QString resolved = os::nativePath(message);
    if (os::fileExists(resolved)) os::moveFile(resolved, MessageFile(), true);
    // Kept, signature first, for a pack made for another computer: a pack
    // is made only when both are there.
    os::moveFile(MakersSignature::SignatureFileOf(archive), MakersSignature::SignatureFileOf(KeptArchive()), true);
    os::moveFile(archive, KeptArchive(), true);
    ProgramLog::Write(QStringLiteral("Update unpacked into ") + os::toOriginal(UpdateFolder()));
    return true;
}

bool UpdateForOtherPCAvailable()
{
    return os::fileExists(os::nativePath(StagedProgram())) && os::fileExists(KeptArchive()) &&
           os::fileExists(MakersSignature::SignatureFileOf(KeptArchive()));
}

bool CreateUpdateForOtherPC(const QString& driveLetter, forms::Form* owner)
{
    const QString name = xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora");
    const QString target = driveLetter.trimmed() + QStringLiteral(":\\OrvexUI.zip");
    const QString targetSignature = MakersSignature::SignatureFileOf(target);
    try {
        if (os::fileExists(target)) {
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Replace Existing File?"),
                                              forms::vbQuestion | forms::vbYesNo, name, owner) == forms::vbNo)
                return false;
            deleteIfThere(targetSignature);
            os::deleteFile(target, true);
        }
        deleteIfThere(targetSignature);
        // The archive first: a pack stopped midway has no signature, and the
        // other computer takes nothing of it.
        os::copyFile(KeptArchive(), target, true);
        os::copyFile(MakersSignature::SignatureFileOf(KeptArchive()), targetSignature, true);
    } catch (const vb::Error& e) {
        for (const QString& f : {targetSignature, target}) {
            try {
                deleteIfThere(f);
            } catch (const vb::Error&) {
                // the drive may be gone; the message below says what failed
            }
        }
        ProgramLog::Write(QStringLiteral("Update for another computer not written: ") + e.Description());
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("Could not create update file\r\n") +
                (e.Number() == 52 ? QStringLiteral("Please check the disk/pen and try again")
                                  : QString::number(e.Number()) + QStringLiteral(" - ") + e.Description()),
            forms::vbOKOnly, name, owner);
        return false;
    }
    ProgramLog::Write(QStringLiteral("Update for another computer written to ") + target);
    modResize::MsgBoxCenterOnForm(QStringLiteral("The update was created successfully."),
                                  forms::vbInformation | forms::vbOKOnly, name, owner);
    return true;
}

StartResult StartUpdateProgram(forms::Form* owner)
{
    const qint64 pid = QCoreApplication::applicationPid();
    if (pid == 0)
        vb::Raise(2005, QStringLiteral("Don't know who I am: ") + QString::number(errno), QString());
    const QString program = UpdateProgram().trimmed();
    const QString name = xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora");
    if (program.isEmpty()) {
        ProgramLog::Write(QStringLiteral("Update waiting: no update program is set up"));
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("A ") + name + QStringLiteral(" update is waiting to be installed in") +
                QStringLiteral("\r\n\r\n") + UpdateFolder() + QStringLiteral("\r\n\r\n") +
                QStringLiteral("No update program is set up on this computer. Please ask your supplier to install "
                               "the update."),
            forms::vbInformation, name, owner);
        return StartResult::NoUpdateProgram;
    }
    const QStringList arguments{QString::number(pid), xavora::g ? xavora::g->g_strProgVerNo : QString(),
                                ProgramFileName(), UpdateFolder()};
    QString error;
    if (!os::startDetached(os::nativePath(program), arguments, UpdateFolder(), nullptr, &error)) {
        ProgramLog::Write(QStringLiteral("Update program could not be started: ") + program + QStringLiteral(" (") +
                          error + QLatin1Char(')'));
        modResize::MsgBoxCenterOnForm(QStringLiteral("The update program could not be started:") +
                                          QStringLiteral("\r\n\r\n") + program + QStringLiteral("\r\n") + error,
                                      forms::vbExclamation, name, owner);
        return StartResult::Failed;
    }
    ProgramLog::Write(QStringLiteral("Update program started: ") + program);
    return StartResult::Started;
}

bool StartWaitingUpdateAtStart()
{
    if (!os::fileExists(MessageFile())) return false;
    if (NoUpdateValue(MessageFile())) return false;
    return StartUpdateProgram() == StartResult::Started;
}

bool RunProgramFromMakers(const QString& relativePath, bool wait, QString* why)
{
    return runMakersProgram(os::joinOriginalPath(os::toOriginal(os::appPath()), relativePath), {}, wait, why);
}

bool RunCommandFromMakers(const QString& commandLine, bool wait, QString* why)
{
    QString line = commandLine;
    line.replace(QStringLiteral("<App.Path>"), os::appPath());
    const QStringList parts = QProcess::splitCommand(line);
    if (parts.isEmpty()) {
        if (why) *why = QStringLiteral("empty command");
        return false;
    }
    return runMakersProgram(parts.first(), parts.mid(1), wait, why);
}

void AttemptProgramUpdate(bool blnUseExisting, forms::Form* owner, forms::TextBox* progress)
{
    try {
        modAPITimers::KillUpdateTimers();
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::DownloadUpdate;
        const QString name = xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora");
        const QString crlf = QStringLiteral("\r\n");
        const bool obtained =
            blnUseExisting ? os::fileExists(SpoolArchive()) : EmailPMain::EmailPTransmit(requests, owner, progress);
        // The progress box goes with the processing panel: the user is told
        // what became of the update before it closes.
        if (!obtained) {
            const QString why = EmailPMain::EmailPResultText();
            if (!blnUseExisting && !why.isEmpty() && why != QLatin1String("You cancelled the transmission."))
                modResize::MsgBoxCenterOnForm(QStringLiteral("The update could not be downloaded:") + crlf + crlf + why,
                                              forms::vbExclamation, name, owner);
            return;
        }
        if (!os::fileExists(SpoolArchive())) return;
        QString why;
        if (!UnpackUpdateArchive(&why)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("The update has not been installed:") + crlf + crlf + why,
                                          forms::vbExclamation, name, owner);
            return;
        }
        if (os::fileExists(os::nativePath(StagedProgram())) && StartUpdateProgram(owner) == StartResult::Started) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("The ") + name +
                                              QStringLiteral(" update is ready to install.") + crlf + crlf + name +
                                              QStringLiteral(" will now close while the update is installed, and "
                                                             "then start again."),
                                          forms::vbInformation, name, owner);
            ErrorHandling::EndProgram();
        }
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("AttemptProgramUpdate"));
        throw;
    }
}

bool AttemptAutomaticUpdate(forms::Form* owner, forms::TextBox* progress, bool* updateWaiting, bool* busy)
{
    try {
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::DownloadUpdate;
        if (busy) *busy = true;
        const bool ok = EmailPMain::EmailPTransmit(requests, owner, progress);
        if (busy) *busy = false;
        if (!ok || !os::fileExists(SpoolArchive())) return ok;
        if (!UnpackUpdateArchive()) return ok;
        if (!os::fileExists(os::nativePath(StagedProgram())) || !os::fileExists(MessageFile())) return ok;
        const bool nothingWaits = NoUpdateValue(MessageFile());
        const QString command = os::nativePath(os::joinPath(UpdateFolder(), QStringLiteral("dothing.txt")));
        if (os::fileExists(command)) {
            const QStringList lines = readUpdateTextLines(command);
            os::deleteFile(command, true);
            const bool endAfter = lines.size() > 1 && lines.at(1).trimmed().toDouble() > 0;
            if (!lines.isEmpty() && !lines.first().trimmed().isEmpty()) {
                const bool ran = RunCommandFromMakers(lines.first(), !endAfter);
                if (ran && endAfter) ErrorHandling::EndProgram();
            }
        }
        if (nothingWaits) {
            const QString last = MessageFile() + QStringLiteral(".last");
            deleteIfThere(last);
            os::moveFile(MessageFile(), last, true);
        } else if (updateWaiting) {
            *updateWaiting = true;
        }
        return ok;
    } catch (vb::Error& e) {
        if (busy) *busy = false;
        e.AddSource(QStringLiteral("AttemptProgramUpdate"));
        throw;
    }
}

} // namespace ProgramUpdate
