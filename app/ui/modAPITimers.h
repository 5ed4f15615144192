#pragma once
// The program's window-less timers: the shut-down watch (every 2 s once a data
// set is open; after two hours without input it opens the automatic shut-down
// window and then closes the program's windows) and the update timer (every
// 60 s; opens the automatic update window once a run when the installation
// has been idle long enough).  The automatic update window lives above this
// layer: it registers how it is shown.
#include <QString>

#include <functional>

namespace xavora {
// Program-wide flags of the unattended jobs.
extern bool g_blnAutoUpdateShowing;     // the automatic update window is loaded
extern bool g_blnAutoShutdownClosing;   // the automatic shut-down is closing the windows
extern bool g_blnAutoShutdownDone;      // the automatic shut-down has finished
} // namespace xavora

namespace modAPITimers {

// What the automatic update window gives the timers: how to show it modally
// in a mode (0 update check, 1 automatic shut-down), and whether the
// installation is on broadband (the communications setting NODIAL is "TRUE").
struct AutomaticWindowHandler {
    std::function<void(int mode)> show;
    std::function<bool()> onBroadband;
};
void SetAutomaticWindowHandler(AutomaticWindowHandler handler);

// Starts the shut-down watch when a data set is open and the time without
// input is known; logs "shutdown Timer Started".
void StartShutdownTimer();
void ShutdownTimerTick();
// Decides whether automatic update checks run and starts the update timer.
void StartUpdateTimer();
void UpdateTimerTick();
// Stops both timers; logs "Update Timers Killed".
void KillUpdateTimers();

// The caption of the program's foreground window, empty when none.
QString GetForegroundCaption();

// For tests: whether each timer runs, and the update timer's accelerated flag.
bool ShutdownTimerRunning();
bool UpdateTimerRunning();
bool UpdateTimerAccelerated();

} // namespace modAPITimers
