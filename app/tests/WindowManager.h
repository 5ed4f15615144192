#pragma once
// What the window manager does with a window, for the runs under a real X
// server and window manager (tests/pictures/run-pictures.sh): a close asked
// of the window manager, as its title bar's close button asks it, and
// whether a window is really mapped, as the X server holds it.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <xcb/xcb.h>

namespace xavtest {

inline xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline bool AtAnXDisplay() { return XConnection() != nullptr; }

inline xcb_atom_t XAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// Asks the window manager to close w's window, as a click on its title bar's
// close does (_NET_CLOSE_WINDOW to the root window): the window manager then
// sends the window its close request (WM_DELETE_WINDOW) through the X server.
inline bool AskTheWindowManagerToClose(QWidget& w)
{
    xcb_connection_t* c = XConnection();
    if (!c || !w.window()->windowHandle()) return false;
    const xcb_window_t window = static_cast<xcb_window_t>(w.window()->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = XAtom(c, "_NET_CLOSE_WINDOW");
    e.data.data32[0] = XCB_CURRENT_TIME;
    e.data.data32[1] = 2;   // from a pager or a user's tool, as a close button
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

// Whether the X server shows w's window: mapped, with every window above it
// up to the root (the window manager's frame) mapped too.
inline bool MappedByTheXServer(QWidget& w)
{
    xcb_connection_t* c = XConnection();
    if (!c || !w.window()->testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_window_t window = static_cast<xcb_window_t>(w.window()->winId());
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

// Whether w's window, frame and all, lies on its screen.
inline bool WholeOnTheScreen(QWidget& w)
{
    QWidget* window = w.window();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen && screen->geometry().contains(window->frameGeometry());
}

} // namespace xavtest
