#pragma once
// The program's application object.  An error that escapes a control's or a
// form's event while the event loop delivers it (a key, a click, a timer, a
// queued call) does not end the program: it is handed to the event-error
// handler, which tells the user, and the loop goes on with the next event.
// Events that code sends itself (showing, closing, resizing a form from
// code) leave their errors to that code, as a call does.
#include "platform/vb/Error.h"

#include <QApplication>
#include <functional>

namespace forms {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

using EventErrorHandler = std::function<void(const vb::Error&)>;

// The handler of errors that escape an event; an empty handler restores the
// form layer's own, which shows the error box.
void SetEventErrorHandler(EventErrorHandler handler);

// Hands an error that escaped an event to the handler in force.  Never raises.
void ReportEventError(const vb::Error& error);

// Whether an error raised while the event is delivered is the event loop's to
// report: events of the window system (input, as the test tools send them
// too), timers and queued calls.
bool EventComesFromTheLoop(const QEvent& event);

} // namespace forms
