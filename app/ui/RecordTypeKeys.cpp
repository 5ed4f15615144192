/*
 * Judges from the text, the selection and the key code whether a keystroke would remove or replace
 * a protected letter.
 */
#include "app/ui/RecordTypeKeys.h"

#include "platform/forms/KeyCodes.h"

namespace xavora {

namespace {
bool holdsProtected(const QString& s)
{
    return s.contains(QLatin1Char('@')) || s.contains(QLatin1Char('~')) || s.contains(QLatin1Char('V'));
}
} // namespace

bool RecordTypeKeyRefused(const QString& strText, long lngSelStart, long lngSelLength, int intKeyCode)
{
    const QString selected = strText.mid(lngSelStart, lngSelLength);
    bool refuse = holdsProtected(selected);
    // With "A@B" and the caret at 1, Delete tests "@" and is refused, while Backspace tests "A"
    // and passes.
    if (intKeyCode == forms::vbKeyDelete && selected.isEmpty()) refuse = holdsProtected(strText.mid(lngSelStart, 1));
    if (intKeyCode == forms::vbKeyBack && selected.isEmpty() && lngSelStart > 0)
        refuse = holdsProtected(strText.mid(lngSelStart - 1, 1));
    return refuse && (intKeyCode == forms::vbKeyDelete || intKeyCode == forms::vbKeyBack || intKeyCode >= 32);
}

} // namespace xavora
