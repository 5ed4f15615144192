#include "app/utilities/ErrorHandling.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramEnd.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QtDebug>
#include <cstdlib>
#include <exception>

namespace ErrorHandling {

namespace {

std::function<void()>& endHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The program's end: the log closed, then the process ends at once, as the
// original's End did, whatever forms are still loaded.
void endNow()
{
    try {
        if (xavora::pf) xavora::pf->WriteLogFile(6, QString());
    } catch (...) {
    }
    xavora::CloseDataSetsForExit();
    std::quick_exit(1);
}

// The description of the error being handled when called from a handler.
bool currentErrorDescription(QString& description)
{
    const std::exception_ptr current = std::current_exception();
    if (!current) return false;
    try {
        std::rethrow_exception(current);
    } catch (const vb::Error& e) {
        description = e.Description();
        return true;
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
        return true;
    } catch (...) {
    }
    return false;
}

void showAndEnd(long lngErrNo, const QString& strTextOrSource, const QString& strDescription)
{
    try {
        const ErrorBoxText box = ErrorText(lngErrNo, strTextOrSource, strDescription);
        const QString title = xavora::g ? xavora::g->g_strProgName : QString();
        modResize::MsgBoxCenterOnForm(box.prompt, box.buttons, title);
    } catch (...) {
        // The box could not be shown: the program still ends.
    }
    EndProgram();
}

} // namespace

ErrorBoxText ErrorText(long lngErrNo, const QString& strTextOrSource, const QString& strDescription)
{
    switch (lngErrNo) {
    case 101:
        return {QStringLiteral("No Record Matched"), forms::vbCritical | forms::vbOKOnly};
    case 3261:
        return {QStringLiteral("A table you are trying to acess is locked by another user"),
                forms::vbCritical | forms::vbRetryCancel};
    case 0:
        return {strTextOrSource.isEmpty() ? QStringLiteral("An Unknown Error Occured.") : strTextOrSource,
                forms::vbCritical | forms::vbOKOnly};
    default:
        return {QStringLiteral("Error - ") + QString::number(lngErrNo) + QStringLiteral("\r\r")
                    + QStringLiteral("Error Source - ") + strTextOrSource + QStringLiteral(" (") + strDescription
                    + QStringLiteral(")"),
                forms::vbCritical | forms::vbOKOnly};
    }
}

void ShowErrorAndEnd(long lngErrNo, const QString& strTextOrSource)
{
    QString description;
    if (!currentErrorDescription(description))
        description = vb::ErrorDescription(lngErrNo);
    showAndEnd(lngErrNo, strTextOrSource, description);
}

void ShowErrorAndEnd(const vb::Error& error)
{
    showAndEnd(error.Number(), error.Source(), error.Description());
}

namespace {
void showBox(const vb::Error& error)
{
    try {
        const ErrorBoxText box = ErrorText(error.Number(), error.Source(), error.Description());
        const QString title = xavora::g ? xavora::g->g_strProgName : QString();
        modResize::MsgBoxCenterOnForm(box.prompt, box.buttons, title);
    } catch (...) {
        // The box could not be shown: the program goes on all the same, and
        // the log of warnings says what went untold.
        qWarning("An error box could not be shown: %s", error.what());
    }
}
} // namespace

void ShowHandledError(vb::Error error, const QString& strProcName)
{
    showBox(error.AddSource(strProcName));
}

void ShowEventError(const vb::Error& error)
{
    ProgramLog::Write(QStringLiteral("Error - ") + QString::number(error.Number()) + QStringLiteral(" in an event: ") +
                      error.Source() + QStringLiteral(" (") + error.Description() + QStringLiteral(")"));
    showBox(error);
}

void InstallEventErrorHandler()
{
    forms::SetEventErrorHandler([](const vb::Error& error) { ShowEventError(error); });
}

void SetProgramEndHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

void EndProgram()
{
    if (endHandler())
        endHandler()();
    else
        endNow();
}

} // namespace ErrorHandling
