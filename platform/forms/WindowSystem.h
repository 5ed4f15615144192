#pragma once
// What the form layer tells an X window manager itself, where the toolkit
// has no word for it (elsewhere, and off the screen, each is nothing):
//  - which window a window stands over (WM_TRANSIENT_FOR), so that the window
//    manager keeps it above that one: the toolkit names it only for windows
//    of the dialog kind, and most forms are plain windows;
//  - the hand-over of a window between the program and the window manager:
//    a window is mapped again only once the window manager has let it go
//    after its last unmap, and unmapped only once it has taken it after its
//    last map.  A window mapped again before the window manager has let it
//    go is framed wherever that manager's half-done work leaves it (its title
//    bar off the screen) or never given the keys.
class QWidget;

namespace forms::windowsystem {

// Names `over` as the window `window` stands over; nothing without a window
// manager, or when either has no window of its own yet.
void StandOver(QWidget& window, const QWidget* over);
// The window `over` names for `window`, as the X server holds it (0 when
// none): for tests.
unsigned long StandsOver(const QWidget& window);

// Before `window` is mapped again: waits (a little while at most) until the
// window manager has let it go after its last unmap.
void AwaitLetGo(const QWidget& window);
// Before `window` is unmapped: waits (a little while at most) until the
// window manager has taken it after its last map.
void AwaitTaken(const QWidget& window);

// The shown top-level window of the program that holds the keyboard focus
// in the X server, or nullptr.
QWidget* KeysHolder();

} // namespace forms::windowsystem
