/*
 * Wraps event delivery so that an exception from an event the loop delivers is reported and the
 * loop continues. Events sent directly by code bypass the catch, and their exceptions reach the
 * sender. Reports go to one shared handler, or to a message box while that is empty.
 */
#include "platform/forms/Application.h"

#include "platform/forms/Dialogs.h"

#include <QEvent>
#include <QtDebug>

namespace forms {

namespace {

EventErrorHandler& handler()
{
    static EventErrorHandler h;
    return h;
}

void showErrorBox(const vb::Error& e)
{
    MsgBox(QStringLiteral("Error - ") + QString::number(e.Number()) + QStringLiteral("\r\r") +
               QStringLiteral("Error Source - ") + e.Source() + QStringLiteral(" (") + e.Description() +
               QStringLiteral(")"),
           vbCritical | vbOKOnly);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (!event || !EventComesFromTheLoop(*event))
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::Error& e) {
        ReportEventError(e);
    } catch (const std::exception& e) {
        // Exceptions of other types are turned into error 51, with the what() text as description
        // where there is one.
        ReportEventError(vb::Error(51, QString(), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        ReportEventError(vb::Error(51));
    }
    // A failed event counts as handled.
    return true;
}

bool EventComesFromTheLoop(const QEvent& event)
{
    return event.spontaneous() || event.type() == QEvent::Timer || event.type() == QEvent::MetaCall;
}

void SetEventErrorHandler(EventErrorHandler h) { handler() = std::move(h); }

void ReportEventError(const vb::Error& error)
{
    // The handler runs inside the try as well, so an error it raises ends in the log instead of
    // leaving notify.
    try {
        if (handler())
            handler()(error);
        else
            showErrorBox(error);
    } catch (...) {
        // The box itself failed: the event loop still goes on.
        qWarning("An error escaped an event: %s", error.what());
    }
}

} // namespace forms
