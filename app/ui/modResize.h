#pragma once
// Form resizing and the message box centred on its owner form.
#include <QString>

namespace forms { class Form; }

namespace modResize {

// The message box centred over the owner (default: the visible form named by
// g.strLastForm), title defaulting to the program's name; the button pressed
// (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No).
int MsgBoxCenterOnForm(const QString& prompt, int buttons = 0, const QString& title = QString(),
                       forms::Form* owner = nullptr);

} // namespace modResize
