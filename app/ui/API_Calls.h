#pragma once
// Window helpers of the program: window handles, freezing a window's drawing,
// the installed font names, whether the program is in the foreground, system
// colours, and the time since the user last touched the program.
#include <QString>
#include <cstdint>

class QWidget;

namespace forms { class ComboBox; }

namespace API_Calls {

// The window's handle: a number of the program's own, the same for the
// window's life and never 0.  0 for no window.
std::int32_t WindowHandle(QWidget* window);
// The window of a handle, nullptr when it is gone or unknown.
QWidget* WindowOfHandle(std::int32_t hWnd);

// Freezes the drawing of the window hWnd (only one window is frozen at a
// time: a window frozen before is released first); 0 releases the frozen
// window.  The handle is recorded in g.g_lngLockedWindow (0 for none).
void SetLockedWindow(std::int32_t hWnd);
// The handle of the frozen window, 0 when none.
std::int32_t LockedWindow();

// Freezes the window's drawing for the guard's life unless a window is frozen
// already; releases what it froze, whatever way the scope is left.
class LockedWindowGuard {
public:
    explicit LockedWindowGuard(QWidget* window);
    ~LockedWindowGuard();
    LockedWindowGuard(const LockedWindowGuard&) = delete;
    LockedWindowGuard& operator=(const LockedWindowGuard&) = delete;
    bool froze() const { return m_froze; }

private:
    bool m_froze = false;
};

// Stops a widget's drawing for the guard's life (nested guards allowed); the
// drawing always comes back when the guard goes.
class FreezeGuard {
public:
    explicit FreezeGuard(QWidget* widget);
    ~FreezeGuard();
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    QWidget* m_widget = nullptr;
    bool m_froze = false;
};

// Opens the printer strPrinterName and shows its properties (the page set-up
// dialog, through the dialog seam) owned by the window hWnd.  True when the
// user accepted it.
bool ShowPrinterProperties(std::int32_t hWnd, const QString& strPrinterName);
// Fills the combo box with the installed font family names.
void LoadFontNames(forms::ComboBox& combo);
// True when the active window is one of the program's.
bool IsAppForeground();
// True when the system colour of that index (15 = button face) has exactly
// these red, green and blue values.
bool SysColourIs(int colourIndex, int red, int green, int blue);

// The time without input: the watch notes every key and mouse input the
// program receives from the moment it is started.
void StartInputWatch();
void StopInputWatch();
bool InputWatchRunning();
// Seconds since the last input (since the start of the watch when none);
// -1 while the watch is not running.
double SecondsWithoutInput();
// Counts the present moment as input (tests and synthetic input).
void NoteInput();

} // namespace API_Calls
