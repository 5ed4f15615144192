#pragma once
// The windows of the message box and the input box as the dialog service
// shows them, and the line breaks of a shown text.  The system writes a line
// break as CR LF, a lone CR or a lone LF, and each ends one line on the screen:
// the message box, the input box's prompt and a label's caption break there.
#include <QString>
#include <memory>

class QInputDialog;
class QMessageBox;

namespace forms {

struct DialogRequest;

// The text with each CR LF, lone CR and lone LF made one line break.
QString ShownLines(const QString& text);

// The message box of a MsgBox request, ready to be run.
std::unique_ptr<QMessageBox> MakeMessageBox(const DialogRequest& r);
// The input box of an InputBox request, ready to be run.
std::unique_ptr<QInputDialog> MakeInputBox(const DialogRequest& r);

} // namespace forms
