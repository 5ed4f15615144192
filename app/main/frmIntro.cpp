#include "app/main/frmIntro.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/startup/frmDummyMain.h"
#include "app/utilities/Public_Functions.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/CommandButton.h"
#include "platform/os/Process.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace {

std::unique_ptr<frmIntro>& mainScreen()
{
    static std::unique_ptr<frmIntro> form;
    return form;
}

xavora::RestartProgramHandler& restartHandler()
{
    static xavora::RestartProgramHandler handler;
    return handler;
}

std::function<void()>& quitHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Starts the program again from an argument list, never a command line.
void restartProgram(const QStringList& arguments)
{
    const QString program = QCoreApplication::applicationFilePath();
    bool started = false;
    if (restartHandler()) {
        started = restartHandler()(program, arguments);
    } else {
        started = xavora::RestartProgram(arguments);
        if (!started) ProgramLog::Write(QStringLiteral("Restart failed: ") + program);
    }
    if (started) ProgramLog::Write(QStringLiteral("Restarting with ") + arguments.join(QLatin1Char(' ')));
}

void quitProgram()
{
    if (quitHandler()) {
        quitHandler()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

} // namespace

frmIntro::frmIntro() : forms::Form(QStringLiteral("frmIntro"))
{
    Width(6000);
    Height(2400);
    cmdCloseDown = Add<forms::CommandButton>(QStringLiteral("cmdCloseDown"));
    cmdCloseDown->Caption(QStringLiteral("&Closedown"));
    cmdCloseDown->Move(2040, 840, 1800, 495);
    cmdCloseDown->Click = [this] { cmdCloseDown_Click(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
}

void frmIntro::cmdCloseDown_Click()
{
    xavora::g_blnSplitInProgress = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    forms::Unload(*this);
}

void frmIntro::Form_Unload(int& /*Cancel*/)
{
    auto& g = *xavora::g;
    try {
        BackupPMain::CloseDownDataSet();
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Closedown failed: ") + e.Description());
        modResize::MsgBoxCenterOnForm(QStringLiteral("WARNING: An Error occurred during the shutdown process.") +
                                          QStringLiteral("\r\n\r\n(Err No:") + QString::number(e.Number()) +
                                          QStringLiteral(" - ") + e.Description() + QLatin1Char(')'),
                                      forms::vbCritical, g.g_strProgName);
    }
    Hide();
    if (!xavora::g_blnSplitInProgress && !xavora::g_blnHandedOver) {
        if (g.g_blnAutoRunDataSet)
            ProgramLog::Write(QStringLiteral("Unload from AutoRun - Mode = ") + g.g_strAutoRunMode);
        if (!g.g_blnNoReloadOnClosedown) {
            QStringList arguments{QStringLiteral("/R")};
            if (g.g_blnRunGreyMode) arguments << QStringLiteral("/G");
            if (g.g_blnUpdate) arguments << QStringLiteral("/U");
            restartProgram(arguments);
        }
    }
    for (forms::Form* f : forms::Form::Forms()) {
        if (f->Name().compare(QStringLiteral("frmMenus"), Qt::CaseInsensitive) != 0) continue;
        try {
            forms::Unload(*f);
        } catch (const vb::Error&) {
        }
        break;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    quitProgram();
}

namespace xavora {

void ShowMainScreen()
{
    auto& form = mainScreen();
    if (form && form->Loaded()) {
        form->Show();
        return;
    }
    form = std::make_unique<frmIntro>();
    form->Caption(g ? g->g_strProgName + QStringLiteral(" - ") + g->g_strCurrentDataSet : QStringLiteral("Xavora"));
    Public_Functions::HookIntroWindow(form.get());
    form->Show();
}

frmIntro* MainScreen()
{
    auto& form = mainScreen();
    return form && form->Loaded() ? form.get() : nullptr;
}

void SetRestartProgramHandler(RestartProgramHandler handler) { restartHandler() = std::move(handler); }

void SetQuitProgramHandler(std::function<void()> handler) { quitHandler() = std::move(handler); }

} // namespace xavora
