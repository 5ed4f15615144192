#include "platform/forms/KeyCodes.h"

#include <QKeyEvent>

namespace forms {

namespace {
struct KeyPair { int qt; int vb; };
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear}, {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift}, {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause}, {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace}, {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd}, {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp}, {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Select, vbKeySelect}, {Qt::Key_Print, vbKeySnapshot}, {Qt::Key_Execute, vbKeyExecute},
    {Qt::Key_Insert, vbKeyInsert}, {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_Help, vbKeyHelp},
    {Qt::Key_NumLock, vbKeyNumlock}, {Qt::Key_ScrollLock, vbKeyScrollLock},
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, 187}, {Qt::Key_Minus, 189},
    {Qt::Key_Comma, 188}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BracketRight, 221},
    {Qt::Key_Backslash, 220}, {Qt::Key_Apostrophe, 192}, {Qt::Key_NumberSign, 222},
    {Qt::Key_QuoteLeft, 223},
};
} // namespace

int KeyCodeFromQt(int qtKey, bool keypad)
{
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return vbKeyNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        default: break;
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vbKey0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const auto& k : kKeys)
        if (k.qt == qtKey)
            return k.vb;
    return 0;
}

int QtKeyFromKeyCode(int keyCode)
{
    if (keyCode >= vbKey0 && keyCode <= vbKey9)
        return Qt::Key_0 + (keyCode - vbKey0);
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ)
        return Qt::Key_A + (keyCode - vbKeyA);
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9)
        return Qt::Key_0 + (keyCode - vbKeyNumpad0);
    if (keyCode >= vbKeyF1 && keyCode <= vbKeyF1 + 23)
        return Qt::Key_F1 + (keyCode - vbKeyF1);
    for (const auto& k : kKeys)
        if (k.vb == keyCode)
            return k.qt;
    return 0;
}

int ShiftFromQt(int qtModifiers)
{
    int shift = 0;
    if (qtModifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (qtModifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (qtModifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

int KeyCodeOf(const QKeyEvent& e)
{
    return KeyCodeFromQt(e.key(), e.modifiers() & Qt::KeypadModifier);
}

int ShiftOf(const QKeyEvent& e)
{
    return ShiftFromQt(static_cast<int>(e.modifiers()));
}

bool AltChord(const QKeyEvent& e)
{
    return (e.modifiers() & Qt::AltModifier) && !(e.modifiers() & Qt::ControlModifier);
}

int KeyAsciiOf(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return e.key() - Qt::Key_A + 1;
    // An Alt chord is a command (an access key, or one nothing owns), never
    // a character typed.  Alt with Ctrl is AltGr on some keyboards: it types.
    if (AltChord(e))
        return 0;
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    const QChar ch = t.at(0);
    if (ch.unicode() < 256 && (ch.unicode() >= 32 || ch.unicode() == 13 || ch.unicode() == 8))
        return ch.unicode();
    // Characters of the Windows-1252 upper half that Unicode places elsewhere.
    static const char16_t upper[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (upper[i] && upper[i] == ch.unicode())
            return 128 + i;
    return ch.unicode() < 32 ? 0 : '?';
}

} // namespace forms
