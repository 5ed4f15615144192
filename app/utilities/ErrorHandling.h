#pragma once
// The program's last resort: the error box for an error nothing else can
// handle, after which the program ends.
#include <QString>
#include <functional>

namespace vb { class Error; }

namespace ErrorHandling {

// Shows the program's error box for the error (number, and its text or
// source) and ends the program.  101 "No Record Matched"; 3261 the
// table-locked message with Retry and Cancel; 0 the text itself ("An Unknown
// Error Occured." when empty); any other number "Error - " n, two line breaks,
// "Error Source - " source " (" description ")", the description being that
// of the error being handled when called from a handler, else the number's
// standard text.
void ShowErrorAndEnd(long lngErrNo, const QString& strTextOrSource);
// The same for a caught error: its number, source and description.
void ShowErrorAndEnd(const vb::Error& error);

// The box's text, icon and buttons for an error, as the box shows them.
struct ErrorBoxText {
    QString prompt;
    int buttons = 0;   // forms::MsgBox flags: icon and buttons
};
ErrorBoxText ErrorText(long lngErrNo, const QString& strTextOrSource, const QString& strDescription);

// The error box for an error a procedure's handler caught, the procedure's
// name added to its source; the program goes on.  Never raises.
void ShowHandledError(vb::Error error, const QString& strProcName);

// An error that escaped a control's or a form's event: written to the log and
// shown in the error box; the program goes on.  Never raises.
void ShowEventError(const vb::Error& error);
// Makes ShowEventError the form layer's handler of errors escaping events.
void InstallEventErrorHandler();

// What ends the program after the error box: the program's handler quits the
// application; tests install their own.  An empty handler restores the
// program's.
void SetProgramEndHandler(std::function<void()> handler);
// Ends the program through the handler in force.
void EndProgram();

} // namespace ErrorHandling
