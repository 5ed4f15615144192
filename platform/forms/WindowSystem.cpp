/*
 * Asks the X server about the program's own windows, and tells it which window another stands
 * over, through the connection the toolkit already holds. Each public function turns its widgets
 * into X window ids first and gives up quietly when there is no connection or no such window. The
 * two waiting functions share one polling loop, which reads a window's state and parent again and
 * again until a condition given as a lambda holds or the time runs out. In a build without
 * XAVORA_X11_WINDOWS the same functions are empty stubs.
 */
#include "platform/forms/WindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if defined(XAVORA_X11_WINDOWS)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#endif

namespace forms::windowsystem {

#if defined(XAVORA_X11_WINDOWS)
namespace {

// Null before the application object exists or when the toolkit runs on another platform than X11;
// callers test for it.
xcb_connection_t* xConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t xAtom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an atom it does not know yet, so a name nobody has used still
    // gives a valid atom. The call waits for the reply, which the caller must free.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The X window of a top-level widget that has one, else 0.
xcb_window_t xWindowOf(const QWidget& w)
{
    // These tests come before winId(), which would otherwise create a native window as a side
    // effect.
    if (!w.isWindow() || !w.testAttribute(Qt::WA_WState_Created) || !w.windowHandle()) return 0;
    // A window that bypasses the window manager is never taken or let go by it, so a wait on it
    // would run to its full length.
    if (w.windowFlags() & Qt::X11BypassWindowManagerHint) return 0;
    return static_cast<xcb_window_t>(w.windowHandle()->winId());
}

xcb_window_t xRootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether a window manager that says so (the EWMH check window) runs.
bool xManaged(xcb_connection_t* c)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xRootOf(c), xAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    // The length is in bytes, so 4 means one whole window id was returned.
    const bool yes = r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return yes;
}

// Where the window manager stands with a window: whether it holds it (its
// WM_STATE says Normal or Iconic) and whether the window sits in a frame of
// its (a parent other than the root).
struct Hold {
    bool state = false;
    bool framed = false;
};

Hold xHoldOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t wmState)
{
    Hold h;
    // Both requests go out before either reply is read, so a poll costs one round trip instead of
    // two.
    const xcb_get_property_cookie_t pc = xcb_get_property(c, 0, w, wmState, wmState, 0, 2);
    const xcb_query_tree_cookie_t tc = xcb_query_tree(c, w);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, pc, nullptr)) {
        // A window without the property answers with another type, which leaves the state false,
        // the same as Withdrawn.
        if (r->type == wmState && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            h.state = *static_cast<const uint32_t*>(xcb_get_property_value(r)) != 0;   // 0: Withdrawn
        std::free(r);
    }
    if (xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, tc, nullptr)) {
        h.framed = r->parent != r->root && r->parent != XCB_WINDOW_NONE;
        std::free(r);
    }
    return h;
}

// How long the program waits for the window manager at most: long enough
// for a window manager on a loaded machine, short enough that one that
// never answers costs no more than a moment.
constexpr auto kLongest = std::chrono::milliseconds(1500);

template <class Done> void awaitWindowManager(const QWidget& window, Done done)
{
    xcb_connection_t* c = xConnection();
    const xcb_window_t w = c ? xWindowOf(window) : 0;
    if (!w || !xManaged(c)) return;
    const xcb_atom_t wmState = xAtom(c, "WM_STATE");
    const auto until = std::chrono::steady_clock::now() + kLongest;
    // The condition is tested before the first sleep, so a window already in the wanted state
    // costs no delay. Running out of time is not reported; the caller simply goes on.
    while (!done(xHoldOf(c, w, wmState)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace

void StandOver(QWidget& window, const QWidget* over)
{
    xcb_connection_t* c = xConnection();
    const xcb_window_t w = c ? xWindowOf(window) : 0;
    const xcb_window_t parent = over && c ? xWindowOf(*over->window()) : 0;
    if (!w || !parent || parent == w) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parent);
    // No reply is awaited here, so without the flush the change could stay in the output buffer.
    xcb_flush(c);
}

unsigned long StandsOver(const QWidget& window)
{
    xcb_connection_t* c = xConnection();
    const xcb_window_t w = c ? xWindowOf(window) : 0;
    if (!w) return 0;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    unsigned long over = 0;
    if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) >= 4)
        over = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return over;
}

QWidget* KeysHolder()
{
    xcb_connection_t* c = xConnection();
    if (!c) return nullptr;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    if (focus == XCB_WINDOW_NONE) return nullptr;
    // The focus is not 0 here, so widgets without an X window, for which xWindowOf gives 0, cannot
    // match.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && xWindowOf(*w) == focus) return w;
    return nullptr;
}

void AwaitLetGo(const QWidget& window)
{
    if (window.isVisible()) return;
    // Both signs must be gone: the state may be cleared while the window still sits in its old
    // frame, or the other way round.
    awaitWindowManager(window, [](const Hold& h) { return !h.state && !h.framed; });
}

void AwaitTaken(const QWidget& window)
{
    if (!window.isVisible()) return;
    // The frame is not asked for, since a window manager may hold a window without framing it.
    awaitWindowManager(window, [](const Hold& h) { return h.state; });
}

#else

QWidget* KeysHolder() { return nullptr; }
void StandOver(QWidget&, const QWidget*) {}
unsigned long StandsOver(const QWidget&) { return 0; }
void AwaitLetGo(const QWidget&) {}
void AwaitTaken(const QWidget&) {}

#endif

} // namespace forms::windowsystem
