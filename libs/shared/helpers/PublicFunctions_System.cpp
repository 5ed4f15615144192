// Small system services: running a program and waiting for it, drives, files,
// loaded forms, controls, the network connection and system error texts.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/state/Identify.h"
#include "platform/forms/Control.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QtGlobal>

#include <map>

double PublicFunctions::ShellAndWait(const QString& strPathName, const QStringList& arguments, int wsWindowStyle)
{
    // The program is started directly with its argument list: no shell reads
    // any of the texts.  Windows are the program's own affair here.
    Q_UNUSED(wsWindowStyle);
    const os::ProcessResult r = os::runProgram(strPathName, arguments);
    if (!r.started) vb::Raise(53, QStringLiteral("ShellAndWait"), QStringLiteral("File not found: ") + strPathName);
    // The platform reports no process number: a process that ran gives 1.
    return 1;
}

bool PublicFunctions::DriveReady(const QString& strDriveIn, bool blnSilent)
{
    const QString title = g ? g->g_strProgName : QString();
    const QString folder = os::rootMapping(strDriveIn);
    if (folder.isEmpty()) {
        if (!blnSilent)
            forms::MsgBox(QStringLiteral("The specified drive (") + strDriveIn + QStringLiteral(") does not exist."),
                          forms::vbInformation | forms::vbOKOnly, title);
        return false;
    }
    for (;;) {
        if (os::folderExists(folder)) return true;
        if (blnSilent) return false;
        const int answer = forms::MsgBox(QStringLiteral("There is no disk in drive ") + strDriveIn
                                             + QStringLiteral(".\rPlease insert a disk to continue."),
                                         forms::vbExclamation | forms::vbRetryCancel, title);
        if (g) g->g_strResponse = QString::number(answer);
        if (answer == forms::vbCancel) return false;
    }
}

void PublicFunctions::KillFile(const QString& strFileIn)
{
    if (!os::listMatching(strFileIn).isEmpty()) os::deleteMatching(strFileIn);
}

bool PublicFunctions::Is64bitOS()
{
    if (qEnvironmentVariable("ProgramFiles(x86)").size() > 1) return true;
    // Elsewhere the environment does not say: ask the system itself.
    return QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64"));
}

namespace {

const std::vector<forms::Form*>& callerForms()
{
    // The program's forms, once it has handed over its application object.
    if (!ulvshared::CallerGlobal) vb::Raise(91);
    return forms::Form::Forms();
}

} // namespace

bool PublicFunctions::IsFormLoaded(const QString& sName)
{
    for (forms::Form* f : callerForms())
        if (f->Name().compare(sName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString PublicFunctions::whatFormsAreLoaded()
{
    QString out;
    for (forms::Form* f : callerForms()) out += f->Name() + QStringLiteral("\r\n");
    return out;
}

bool PublicFunctions::Exists(const forms::Control* ctrName)
{
    try {
        return ctrName && !ctrName->Name().isEmpty();
    } catch (...) {
        return false;
    }
}

bool PublicFunctions::cxExists()
{
    // Connected when any network interface other than the loopback is up.
    const QDir net(QStringLiteral("/sys/class/net"));
    for (const QString& name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == QStringLiteral("lo")) continue;
        QFile state(net.filePath(name + QStringLiteral("/operstate")));
        if (state.open(QIODevice::ReadOnly) && state.readAll().trimmed() == "up") return true;
    }
    return false;
}

QString PublicFunctions::GetErrorString(std::int32_t inerror)
{
    // The system's texts for the error codes that registry access and backups give.
    static const std::map<std::int32_t, const char*> texts = {
        {0, "The operation completed successfully."},
        {1, "Incorrect function."},
        {2, "The system cannot find the file specified."},
        {3, "The system cannot find the path specified."},
        {4, "The system cannot open the file."},
        {5, "Access is denied."},
        {6, "The handle is invalid."},
        {8, "Not enough storage is available to process this command."},
        {13, "The data is invalid."},
        {15, "The system cannot find the drive specified."},
        {19, "The media is write protected."},
        {21, "The device is not ready."},
        {32, "The process cannot access the file because it is being used by another process."},
        {33, "The process cannot access the file because another process has locked a portion of the file."},
        {39, "The disk is full."},
        {80, "The file exists."},
        {87, "The parameter is incorrect."},
        {112, "There is not enough space on the disk."},
        {123, "The filename, directory name, or volume label syntax is incorrect."},
        {183, "Cannot create a file when that file already exists."},
        {234, "More data is available."},
        {259, "No more data is available."},
        {1009, "The configuration registry database is corrupt."},
        {1010, "The configuration registry key is invalid."},
        {1011, "The configuration registry key could not be opened."},
        {1012, "The configuration registry key could not be read."},
        {1013, "The configuration registry key could not be written."},
        {1018, "Illegal operation attempted on a registry key that has been marked for deletion."},
    };
    const auto it = texts.find(inerror);
    if (it == texts.end()) return QStringLiteral("Error Finding Error Message Error");
    return QString::fromLatin1(it->second) + QStringLiteral("\r\n");
}
