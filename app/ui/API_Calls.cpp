/*
 * Gives widgets numeric handles, freezes and releases their drawing, and measures the time since
 * the last input. Handles come from a rising counter and are kept both on the widget and in a
 * table that leads back to it. The window lock works on those handles and keeps one frozen window
 * at a time, while FreezeGuard works on a widget directly and takes no part in that lock. The
 * input watch is a separate event filter on the application, there only between its start and its
 * stop.
 */
#include "app/ui/API_Calls.h"

#include "app/Globals.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace API_Calls {

namespace {

const char* const kHandleProperty = "xavoraWindowHandle";

// The guarded pointers turn null when their widget is destroyed, so a handle kept too long never
// leads to a dead window.
QHash<std::int32_t, QPointer<QWidget>>& handles()
{
    static QHash<std::int32_t, QPointer<QWidget>> h;
    return h;
}

// The counter only rises, so the handle of a window that has gone is not handed to a new one: the
// first window gets 65536, the next 65537.
std::int32_t& nextHandle()
{
    static std::int32_t n = 0x10000;
    return n;
}

QPointer<QWidget>& frozenWindow()
{
    static QPointer<QWidget> w;
    return w;
}

std::int32_t& frozenHandle()
{
    static std::int32_t h = 0;
    return h;
}

void recordLocked(std::int32_t hWnd)
{
    if (xavora::g)
        xavora::g->g_lngLockedWindow = vb::Variant(static_cast<std::int32_t>(hWnd));
}

// Notes the time of every key and mouse input the program receives.
class InputWatch : public QObject {
public:
    InputWatch() { m_last.start(); }
    void note() { m_last.restart(); }
    double seconds() const { return static_cast<double>(m_last.elapsed()) / 1000.0; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            m_last.restart();
            break;
        default:
            break;
        }
        // The base class answers false, so the event still reaches its receiver; the watch only
        // observes.
        return QObject::eventFilter(watched, e);
    }

private:
    QElapsedTimer m_last;
};

InputWatch*& inputWatch()
{
    static InputWatch* w = nullptr;
    return w;
}

} // namespace

std::int32_t WindowHandle(QWidget* window)
{
    if (!window)
        return 0;
    const QVariant v = window->property(kHandleProperty);
    if (v.isValid())
        return v.toInt();
    const std::int32_t h = nextHandle()++;
    window->setProperty(kHandleProperty, h);
    handles().insert(h, window);
    return h;
}

QWidget* WindowOfHandle(std::int32_t hWnd)
{
    auto it = handles().find(hWnd);
    if (it == handles().end())
        return nullptr;
    // Entries of destroyed windows are dropped here, when somebody next asks for them.
    if (!it.value()) {
        handles().erase(it);
        return nullptr;
    }
    return it.value().data();
}

void SetLockedWindow(std::int32_t hWnd)
{
    // The earlier window is released before the new handle is looked up, so an unknown handle
    // leaves nothing frozen and 0 recorded.
    if (QWidget* old = frozenWindow().data())
        old->setUpdatesEnabled(true);
    frozenWindow() = nullptr;
    frozenHandle() = 0;
    QWidget* w = hWnd ? WindowOfHandle(hWnd) : nullptr;
    if (w) {
        w->setUpdatesEnabled(false);
        frozenWindow() = w;
        frozenHandle() = hWnd;
    }
    recordLocked(w ? hWnd : 0);
}

std::int32_t LockedWindow()
{
    // The window may have been destroyed while frozen; its number is then cleared so that a new
    // lock can be taken.
    if (!frozenWindow())
        frozenHandle() = 0;
    return frozenHandle();
}

LockedWindowGuard::LockedWindowGuard(QWidget* window)
{
    // With a lock already held m_froze stays false, so an inner guard does not end the lock of an
    // outer one.
    if (window && LockedWindow() == 0) {
        SetLockedWindow(WindowHandle(window));
        m_froze = LockedWindow() != 0;
    }
}

LockedWindowGuard::~LockedWindowGuard()
{
    if (m_froze)
        SetLockedWindow(0);
}

FreezeGuard::FreezeGuard(QWidget* widget) : m_widget(widget)
{
    // Only the guard that found drawing enabled turns it back on, so the outermost of nested
    // guards decides. The pointer is a plain one: the widget must outlive the guard.
    if (m_widget && m_widget->updatesEnabled()) {
        m_widget->setUpdatesEnabled(false);
        m_froze = true;
    }
}

FreezeGuard::~FreezeGuard()
{
    if (m_froze && m_widget)
        m_widget->setUpdatesEnabled(true);
}

bool ShowPrinterProperties(std::int32_t hWnd, const QString& strPrinterName)
{
    forms::DialogRequest r;
    r.kind = forms::DialogKind::PageSetup;
    r.title = strPrinterName;
    r.fileName = strPrinterName;
    // The form is null when the handle is unknown or its window is not a Form.
    r.form = dynamic_cast<forms::Form*>(WindowOfHandle(hWnd));
    return !forms::Dialogs::Ask(r).cancelled;
}

void LoadFontNames(forms::ComboBox& combo)
{
    for (const QString& family : QFontDatabase::families())
        combo.AddItem(family);
}

bool IsAppForeground()
{
    return QApplication::activeWindow() != nullptr;
}

bool SysColourIs(int colourIndex, int red, int green, int blue)
{
    const QColor c = forms::SystemColour(colourIndex);
    return c.red() == red && c.green() == green && c.blue() == blue;
}

void StartInputWatch()
{
    // A second start keeps the running watch and its time.
    if (inputWatch() || !qApp)
        return;
    inputWatch() = new InputWatch;
    qApp->installEventFilter(inputWatch());
}

void StopInputWatch()
{
    if (!inputWatch())
        return;
    if (qApp)
        qApp->removeEventFilter(inputWatch());
    delete inputWatch();
    inputWatch() = nullptr;
}

bool InputWatchRunning() { return inputWatch() != nullptr; }

double SecondsWithoutInput()
{
    return inputWatch() ? inputWatch()->seconds() : -1.0;
}

void NoteInput()
{
    if (inputWatch())
        inputWatch()->note();
}

} // namespace API_Calls
