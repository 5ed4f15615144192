#include "app/startup/frmDummyMain.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/ProgramUpdate.h"
#include "app/config/frmSetUpEntry.h"
#include "app/backup/frmAutomaticUpdateEntry.h"
#include "app/backup/frmEMailDataEntry.h"
#include "app/comms/EmailPUserInterfaceEntry.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/main/frmIntroEntry.h"
#include "app/records/Data_Handling.h"
#include "app/reports/summaries/HerdSummaryRun.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLoginEntry.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/RegistryAccess.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace xavora {

bool g_blnSuppressHooks = false;
long g_lngPRCHelpPage = 0;
long g_lngCommandLineUser = -1;
WindowPlacement g_MainWindowPlacement;

namespace {

const QString kProgName = QStringLiteral("Xavora");
const QString kProgVersion = QStringLiteral("2.3.014");

bool readNumber(const QString& text, long& out)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (!digits.match(text.trimmed()).hasMatch()) return false;
    out = text.trimmed().toLong();
    return true;
}

bool truthy(const QString& text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")
           || t == QLatin1String("-1");
}

bool readAutoRun(const QString& value, AutoRunParts& ar, QString& error)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() > 10) {
        error = QStringLiteral("The auto-run switch takes at most ten parts separated by commas.");
        return false;
    }
    auto part = [&](int n) { return n <= parts.size() ? parts[n - 1].trimmed() : QString(); };
    QString dataSet = part(1);
    if (dataSet.endsWith(QLatin1String(".VDF"), Qt::CaseInsensitive)) dataSet.chop(4);
    if (dataSet.isEmpty() || dataSet.contains(QLatin1Char('/')) || dataSet.contains(QLatin1Char('\\'))
        || dataSet.contains(QLatin1Char(':')) || dataSet.contains(QLatin1String(".."))) {
        error = QStringLiteral("The auto-run switch must name a data set of the program folder.");
        return false;
    }
    ar.dataSet = dataSet;
    ar.dataSetName = part(2);
    if (!part(3).isEmpty() && !readNumber(part(3), ar.user)) {
        error = QStringLiteral("The user on the auto-run switch must be a user number.");
        return false;
    }
    ar.mode = part(4);
    ar.lastModified = part(5);
    ar.lastModified.replace(QLatin1Char('@'), QLatin1String(" at "));
    if (!part(6).isEmpty()) {
        static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const auto m = dmy.match(part(6));
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                                     : QDate();
        if (!d.isValid()) {
            error = QStringLiteral("The working date on the auto-run switch must be a date written dd/mm/yyyy.");
            return false;
        }
        ar.workingDate = vb::DateSerial(d.year(), d.month(), d.day());
    }
    ar.splitLoad = truthy(part(7));
    ar.noReloadOnClosedown = truthy(part(8));
    ar.contractor = part(9);
    ar.returnForm = part(10);
    return true;
}

} // namespace

bool CommandLineNoPasswordApplies(long userNo, long homeNAID)
{
    return userNo > 0 && userNo != homeNAID;
}

StartUpSwitches ParseCommandLine(const QStringList& arguments)
{
    StartUpSwitches s;
    // Each switch with the arguments that follow it, up to the next switch.
    QList<QPair<QString, QStringList>> found;
    for (const QString& arg : arguments) {
        if (arg.startsWith(QLatin1Char('/')))
            found.append({arg.mid(1).toUpper(), {}});
        else if (!found.isEmpty())
            found.last().second.append(arg);
        else if (!arg.trimmed().isEmpty())
            s.unknown.append(arg);
    }
    auto refuse = [&](const QString& text) {
        if (s.error.isEmpty()) s.error = text;
    };
    for (const auto& [name, values] : found) {
        const QString value = values.join(QLatin1Char(' ')).trimmed();
        if (name == QLatin1String("G")) {
            s.grey = true;
        } else if (name == QLatin1String("R")) {
            s.restarted = true;
        } else if (name == QLatin1String("U")) {
            s.afterUpdate = true;
        } else if (name == QLatin1String("SUP")) {
            s.noHooks = true;
        } else if (name == QLatin1String("H")) {
            s.help = true;
            s.helpPage = -1;
            if (!value.isEmpty() && !readNumber(value, s.helpPage))
                refuse(QStringLiteral("The help page on the command line must be a number."));
        } else if (name == QLatin1String("PRC")) {
            s.prc = true;
            if (!readNumber(value, s.prcPage))
                refuse(QStringLiteral("The help page on the command line must be a number."));
        } else if (name == QLatin1String("VER")) {
            s.versionGiven = true;
            s.version = value;
            if (value.isEmpty()) refuse(QStringLiteral("The version switch must give a version."));
        } else if (name == QLatin1String("UID")) {
            s.userGiven = true;
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() > 2 || !readNumber(parts.value(0), s.user))
                refuse(QStringLiteral("The user switch must give a user number."));
            s.noPassword = truthy(parts.value(1)) && s.user != 0;
        } else if (name == QLatin1String("AR")) {
            s.autoRun = true;
            QString error;
            if (!readAutoRun(value, s.ar, error)) refuse(error);
        } else {
            s.unknown.append(QLatin1Char('/') + name);
            s.unknown.append(values);
        }
    }
    return s;
}

} // namespace xavora

QString frmDummyMain::RunLockPath()
{
    return os::joinPath(os::appPath(), QStringLiteral("Xavora.lock"));
}

frmDummyMain::NextStep frmDummyMain::StartUp(const QStringList& arguments)
{
    using namespace xavora;
    m_switches = ParseCommandLine(arguments);
    const StartUpSwitches& s = m_switches;
    if (!s.error.isEmpty()) {
        modResize::MsgBoxCenterOnForm(s.error, forms::vbCritical, kProgName);
        return NextStep::End;
    }
    if (s.versionGiven && !modDLLCore::VersionsMatch(s.version, kProgVersion)) {
        modResize::MsgBoxCenterOnForm(kProgName + QStringLiteral(" is version ") + kProgVersion
                                          + QStringLiteral(", not version ") + s.version
                                          + QStringLiteral(" as was asked for."),
                                      forms::vbCritical, kProgName);
        return NextStep::End;
    }

    // One running copy: the copy that holds the lock in the program folder.
    // A copy restarted by the program waits a little for the one ending.
    // A program folder where the lock cannot be made is told as that.
    if (!m_runLock.acquire(RunLockPath(), s.restarted ? RestartLockWaitMs : 0) && !s.restarted) {
        if (!m_runLock.heldElsewhere()) {
            modResize::MsgBoxCenterOnForm(kProgName + QStringLiteral(" cannot start: its folder cannot be written.") +
                                              QStringLiteral("\r\n\r\n") + os::nativePath(os::appPath()),
                                          forms::vbExclamation, kProgName);
            return NextStep::End;
        }
        modResize::MsgBoxCenterOnForm(kProgName + QStringLiteral(" is already running"), forms::vbExclamation,
                                      kProgName);
        return NextStep::End;
    }

    if (!modDLLCore::BindLibraries()) return NextStep::End;
    Declarations& gs = *g;

    gs.g_blnRunGreyMode = s.grey;
    gs.g_blnReLoad = s.restarted;
    gs.g_blnUpdate = s.afterUpdate;
    if (s.help) gs.g_lngBackFromUpdate = s.helpPage;
    g_lngPRCHelpPage = s.prc ? s.prcPage : 0;
    g_blnSuppressHooks = s.noHooks;
    g_lngCommandLineUser = s.userGiven ? s.user : -1;
    gs.g_blnNoPwdRqd = s.userGiven && s.noPassword;

    gs.strLastDataSet = RegistryAccess::RegGetData(cnstRegLastDataSet);
    auto number = [](const QString& name) { return RegistryAccess::RegGetData(name).toDouble(); };
    g_MainWindowPlacement.left = number(cnstRegWindowLeft);
    g_MainWindowPlacement.top = number(cnstRegWindowTop);
    g_MainWindowPlacement.width = number(cnstRegWindowWidth);
    g_MainWindowPlacement.height = number(cnstRegWindowHeight);
    g_MainWindowPlacement.windowState = static_cast<int>(number(cnstRegWindowState));
    g_blnTwoWeekView = number(cnstRegTwoWeekView) != 0;

    // The data-set list is known sound, or set aside for the temporary one,
    // before anything is registered in it: what the start finishes below
    // (and an unattended run afterwards) registers in the list the login
    // then shows.
    CheckDataSetListSeal();

    // What a restore or transfer in stopped outright left behind goes, and so
    // do the lock files of a close-down stopped outright, while this copy
    // alone works in the program folder.
    if (m_runLock.isHeld()) {
        BackupPMain::RemoveStrayWorkingFiles();
        ulvshared::ClearLeftDataSetLocks(os::appPath());
    }

    // An update unpacked earlier and waiting goes to the update program first.
    if (ProgramUpdate::StartWaitingUpdateAtStart()) return NextStep::End;
    // A new client data set or a server's copy put in place by a run that
    // was stopped before registering it is registered now, in a list known
    // sound (one whose seal failed leaves it to a later start).
    if (gs.g_bIsFileDataValid) {
        Xav_Functions::FinishStoppedAddNewData();
        Xav_Functions::FinishStoppedMakeAvailable();
    }
    // A data set that mail brought while it was open is put in place now,
    // before any data set is opened.
    if (os::fileExists(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ReRunSPOOL")), QStringLiteral("do.it")))) {
        Data_Handling::CheckDownloadedDataSets(true, nullptr);
        gs.g_strCurrentDataSet.clear();
    }

    if (s.autoRun) {
        gs.g_blnAutoRunDataSet = true;
        gs.g_strCurrentDataSet = s.ar.dataSet;
        gs.strLastDataSet = s.ar.dataSet;
        gs.g_strCurrentDataSetName = s.ar.dataSetName;
        if (s.ar.user >= 0) g_lngCommandLineUser = s.ar.user;
        gs.g_strAutoRunMode = s.ar.mode;
        gs.g_strLastModifiedTimeTemp = s.ar.lastModified;
        gs.g_dtmTodayTemp = s.ar.workingDate;
        gs.g_blnSplitLoad = s.ar.splitLoad;
        gs.g_blnNoReloadOnClosedown = s.ar.noReloadOnClosedown;
        gs.g_strCDName = s.ar.contractor;
        gs.strLastForm = s.ar.returnForm;
    }

    try {
        pf->WriteLogFile(1, QStringLiteral("Start"));
        if (!s.unknown.isEmpty())
            ProgramLog::Write(QStringLiteral("Command line not understood: ") + s.unknown.join(QLatin1Char(' ')));
    } catch (const vb::Error&) {
        // A log that cannot be written does not stop the program.
    }

    // An error that escapes an event is shown and the program goes on.
    ErrorHandling::InstallEventErrorHandler();
    // F1 goes to the forms as their help key, unless window hooks are
    // switched off; the time without input is watched from the start.
    if (!g_blnSuppressHooks) modResize::InstallKeyboardHook();
    API_Calls::StartInputWatch();
    // The unattended runs hand each data set's work to the herd summaries.
    Xav_Functions_Vorlen::InstallUnattendedRunHandlers();

    if (s.grey) {
        forms::Form* menus = frmMenusForm();
        forms::Load(*menus);
        menus->Enabled(false);
        menus->WindowState(forms::vbMaximized);
        menus->Show();
    }
    return s.autoRun && !s.ar.splitLoad ? NextStep::OpenAutoRunDataSet : NextStep::ShowLogin;
}

bool frmDummyMain::Form_Load(const QStringList& arguments)
{
    // Mail sent from the reports is addressed in the e-mail details form.
    frmEMailDataRegister();
    // The program's timers open the automatic update and shut-down window.
    frmAutomaticUpdateRegister();
    // A communications run shows its progress in the e-mail status window.
    EmailPUserInterfaceRegister();
    try {
        switch (StartUp(arguments)) {
        case NextStep::End:
            return false;
        case NextStep::ShowLogin:
            xavora::ShowLoginForm();
            return true;
        case NextStep::OpenAutoRunDataSet:
            if (!VarSet::LoadDataSet(os::joinPath(os::appPath(), xavora::g->g_strCurrentDataSet
                                                                     + VarSet::cnstDataSetExtension)))
                return false;
            frmSetUpOfferOnNewDataSet();
            xavora::ShowMainScreen();
            return true;
        }
    } catch (const vb::Error& e) {
        vb::Error error = e;
        ErrorHandling::ShowErrorAndEnd(error.AddSource(QStringLiteral("frmDummyMain.Form_Load")));
    }
    return false;
}
