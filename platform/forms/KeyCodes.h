#pragma once
// The original's key codes (KeyCode in KeyDown/KeyUp), the Shift mask and
// KeyAscii, taken from Qt's key events.
#include <QString>

class QKeyEvent;

namespace forms {

constexpr int vbKeyLButton = 1, vbKeyRButton = 2, vbKeyCancel = 3, vbKeyMButton = 4;
constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13;
constexpr int vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19;
constexpr int vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32;
constexpr int vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36;
constexpr int vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40;
constexpr int vbKeySelect = 41, vbKeyPrint = 42, vbKeyExecute = 43, vbKeySnapshot = 44;
constexpr int vbKeyInsert = 45, vbKeyDelete = 46, vbKeyHelp = 47;
constexpr int vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90;
constexpr int vbKeyNumpad0 = 96, vbKeyNumpad9 = 105;
constexpr int vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySeparator = 108, vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110, vbKeyDivide = 111;
constexpr int vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116;
constexpr int vbKeyF6 = 117, vbKeyF7 = 118, vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121;
constexpr int vbKeyF11 = 122, vbKeyF12 = 123, vbKeyF15 = 126, vbKeyF16 = 127;
constexpr int vbKeyNumlock = 144, vbKeyScrollLock = 145;

// Shift argument of key and mouse events.
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
// Button argument of mouse events.
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

// KeyCode of a Qt key (Qt::Key_*); 0 for keys the original had no code for.
// Keypad digits and operators give the numpad codes when keypad is set.
int KeyCodeFromQt(int qtKey, bool keypad = false);
// The Qt key for a KeyCode (used when a handler changes the code).  0 when none.
int QtKeyFromKeyCode(int keyCode);
// Shift mask of Qt keyboard modifiers (Qt::KeyboardModifiers as an int).
int ShiftFromQt(int qtModifiers);

int KeyCodeOf(const QKeyEvent& e);
int ShiftOf(const QKeyEvent& e);
// Whether the key is pressed with Alt (and not with Ctrl, which with Alt is
// AltGr on some keyboards): a command, which types no character.
bool AltChord(const QKeyEvent& e);
// KeyAscii of a key press: the character's Windows-1252 code, 13 for Enter,
// 8 for Backspace, 27 for Escape, Ctrl+letter as 1-26; 0 when the key gives
// no character, an Alt chord among them.
int KeyAsciiOf(const QKeyEvent& e);

} // namespace forms
