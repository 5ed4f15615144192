#pragma once
// The customer record-type box (the customer form and the designer's client
// list): the letters "@", "~" and "V" mark records the program itself keeps,
// so no key may delete or type over them.
#include <QString>

namespace xavora {

// True when the key must be dropped (with a beep): Delete with nothing
// selected on a protected letter after the caret, Backspace with nothing
// selected on one before it, or any key while a protected letter is selected.
bool RecordTypeKeyRefused(const QString& strText, long lngSelStart, long lngSelLength, int intKeyCode);

} // namespace xavora
