// The shut-down watch and the update timer: see modAPITimers.h.
#include "app/ui/modAPITimers.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/state/Declarations.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace xavora {
bool g_blnAutoUpdateShowing = false;
bool g_blnAutoShutdownClosing = false;
bool g_blnAutoShutdownDone = false;
} // namespace xavora

namespace modAPITimers {

namespace {

// One instance serves the whole program through timersState(). Replacing or clearing a pointer
// here destroys the timer, and with it the connection made to its timeout.
struct TimersState {
    std::unique_ptr<QTimer> shutdown;
    std::unique_ptr<QTimer> update;
    bool accelerated = false;
    AutomaticWindowHandler handler;
    // The watch's closing of windows: the caption last seen in front and when
    // it changed (0 before the first change is seen).
    QString rememberedCaption;
    qint64 captionSince = 0;
};

TimersState& timersState()
{
    static TimersState s;
    return s;
}

bool markerFileExists(const char* name)
{
    return os::fileExists(os::joinPath(os::appPath(), QString::fromLatin1(name)));
}

void stopTimer(std::unique_ptr<QTimer>& t)
{
    if (t) t->stop();
    t.reset();
}

// A modal widget is taken first because it blocks the other windows. The result is null when no
// window of the program is active, which both callers check.
QWidget* foregroundWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// The key goes to the widget that has the focus, as typed input would, or to the window itself
// when nothing in it has the focus.
void pressEscapeInForeground()
{
    QWidget* w = foregroundWindow();
    if (!w) return;
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (QPointer<QWidget> still = target) QCoreApplication::sendEvent(still, &release);
}

} // namespace

void SetAutomaticWindowHandler(AutomaticWindowHandler handler) { timersState().handler = std::move(handler); }

QString GetForegroundCaption()
{
    QWidget* w = foregroundWindow();
    return w ? w->windowTitle() : QString();
}

void StartShutdownTimer()
{
    TimersState& s = timersState();
    if (!xavora::g_dbDataSet) return;
    // A negative value means the idle time is not known, so a tick would have nothing to hold
    // against its limit.
    if (API_Calls::SecondsWithoutInput() < 0) return;
    ProgramLog::Write(QStringLiteral("shutdown Timer Started"));
    // A second start replaces the running timer, so one watch exists at a time and its two seconds
    // begin afresh.
    stopTimer(s.shutdown);
    s.shutdown = std::make_unique<QTimer>();
    s.shutdown->setInterval(2000);
    QObject::connect(s.shutdown.get(), &QTimer::timeout, [] { ShutdownTimerTick(); });
    s.shutdown->start();
}

// Works in two phases told apart by g_blnAutoShutdownClosing: first it waits for the idle limit
// and opens the window through the handler; once closing, it presses Escape tick by tick and ends
// by setting g_blnAutoShutdownDone.
void ShutdownTimerTick()
{
    TimersState& s = timersState();
    // The watch keeps an open data set: once it is closed the watch ends.
    if (!xavora::g_dbDataSet && !xavora::g_blnAutoShutdownClosing) {
        stopTimer(s.shutdown);
        return;
    }
    if (!xavora::g_blnAutoShutdownClosing) {
        const double idle = API_Calls::SecondsWithoutInput();
        // The limit is in seconds. The marker file is looked up at each waiting tick, so adding or
        // removing it takes effect without a restart.
        const double limit = markerFileExists("QuickShutdown.ulv") ? 20 : 7200;
        if (idle <= limit) return;
        // Both timers stop before the modal window opens, since its event loop would otherwise go
        // on delivering ticks that could open it a second time.
        KillUpdateTimers();
        s.rememberedCaption = GetForegroundCaption();
        s.captionSince = 0;
        if (s.handler.show) s.handler.show(1);
        // The window, when it sets the program closing, starts the watch again.
        s.rememberedCaption = GetForegroundCaption();
        // Zero sends the first closing tick into the changed-caption branch below, so the 3
        // seconds are counted from that tick and not from this one.
        s.captionSince = 0;
        return;
    }
    // Closing: Escape in the window in front until its caption has stayed the
    // same for 3 seconds.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString caption = GetForegroundCaption();
    // With ticks 2 seconds apart, a caption first seen at 0 s gets Escape at 0 s and 2 s; at 4 s
    // it has stood for 4000 ms and the closing ends. A new caption starts the count again.
    if (caption != s.rememberedCaption || s.captionSince == 0) {
        s.rememberedCaption = caption;
        s.captionSince = now;
        pressEscapeInForeground();
        return;
    }
    if (now - s.captionSince < 3000) {
        pressEscapeInForeground();
        return;
    }
    xavora::g_blnAutoShutdownDone = true;
    KillUpdateTimers();
}

// AutoUpdate.txt is the one thing that turns the checks on; each later test can only turn them
// off. The registry value leaves g_AutoUpdateAvailable as it is, while noAutoUpdate.ulv also
// clears it.
void StartUpdateTimer()
{
    TimersState& s = timersState();
    Declarations* g = xavora::g.get();
    bool on = false;
    if (markerFileExists("AutoUpdate.txt")) {
        on = true;
        if (g) g->g_AutoUpdateAvailable = true;
    }
    if (RegistryAccess::RegGetData(QStringLiteral("AUEnabled"), RegistryAccess::HKEY_LOCAL_MACHINE).toUpper() ==
        QStringLiteral("FALSE"))
        on = false;
    if (markerFileExists("noAutoUpdate.ulv")) {
        on = false;
        if (g) g->g_AutoUpdateAvailable = false;
    }
    if (API_Calls::SecondsWithoutInput() < 0) on = false;
    if (!on || (g && g->g_DisableUpdateTimer)) return;
    s.accelerated = markerFileExists("AutoUpdate.Accelerate");
    stopTimer(s.update);
    s.update = std::make_unique<QTimer>();
    s.update->setInterval(s.accelerated ? 1000 : 60000);
    QObject::connect(s.update.get(), &QTimer::timeout, [] { UpdateTimerTick(); });
    s.update->start();
}

void UpdateTimerTick()
{
    TimersState& s = timersState();
    const double idle = API_Calls::SecondsWithoutInput();
    // Off broadband, or before a handler is registered, the tick does nothing and the timer runs
    // on to try again.
    if (!s.handler.onBroadband || !s.handler.onBroadband()) return;
    if (idle <= (s.accelerated ? 10 : 600)) return;
    // A date serial counts days, so 1/1440 is a minute and 1/86400 a second.
    const double unit = s.accelerated ? 1.0 / 86400.0 : 1.0 / 1440.0;
    const vb::Date now = vb::Now();
    double last = 0;
    const QString stored =
        RegistryAccess::RegGetData(QStringLiteral("AULastChecked"), RegistryAccess::HKEY_LOCAL_MACHINE).trimmed();
    bool read = false;
    if (!stored.isEmpty()) {
        // Written day first ("dd/mm/yyyy hh:nn:ss") and read back the same way.
        vb::Date when;
        if (vb::FromQDateTimeText(stored, QStringLiteral("dd/MM/yyyy HH:mm:ss"), when) ||
            vb::FromQDateTimeText(stored, QStringLiteral("dd/MM/yyyy"), when)) {
            last = when.serial;
            read = true;
        }
    }
    // Without a readable time the last check counts as 20 units ago, enough to pass. The test
    // below needs 11 whole units; its 1e-9 keeps an exact 11 from being cut to 10 by rounding in
    // the division.
    if (!read) last = now.serial - 20 * unit;
    // Whole minutes (seconds when accelerated) between the last check and now.
    if (static_cast<long long>((now.serial - last) / unit + 1e-9) <= 10) return;
    KillUpdateTimers();
    if (s.handler.show) s.handler.show(0);
    // Only the watch comes back. The update timer stays stopped until StartUpdateTimer is called
    // again.
    StartShutdownTimer();
}

void KillUpdateTimers()
{
    TimersState& s = timersState();
    stopTimer(s.update);
    stopTimer(s.shutdown);
    ProgramLog::Write(QStringLiteral("Update Timers Killed"));
}

bool ShutdownTimerRunning() { return timersState().shutdown && timersState().shutdown->isActive(); }
bool UpdateTimerRunning() { return timersState().update && timersState().update->isActive(); }
bool UpdateTimerAccelerated() { return timersState().accelerated; }

} // namespace modAPITimers
