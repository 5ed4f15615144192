#pragma once
// A user's mouse and keys on the screens, for the end-to-end runs.  A click is
// sent where the window shows the control: the widget the window has at that
// point must be the control or a part of it, or the test fails (a frame lying
// on top, a control moved away or hidden).  Keys go to the widget that has
// the focus in the control's window, which must be the one the user expects.
// Pictures of the whole screen are kept when the run is on a real X display
// (see KeepScreenPicture).
#include "app/tests/Screenshots.h"
#include "platform/forms/Control.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "tests/RealWheel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace xavtest {

inline std::string WidgetName(const QWidget* w)
{
    if (!w) return "nothing";
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const QString n = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path = path.isEmpty() ? n : n + QLatin1Char('/') + path;
        if (p->isWindow()) break;
    }
    return path.toStdString();
}

// Clicks (or double-clicks) w at pos (its centre when not given) as the
// mouse would: the event goes to whatever widget the window has there, and
// the test fails when that is not w or a part of w.
inline bool Click(QWidget* w, QPoint pos = QPoint(-1, -1), bool twice = false,
                  Qt::MouseButton button = Qt::LeftButton)
{
    if (!w || !w->isVisible()) {
        ADD_FAILURE() << "not on the screen: " << WidgetName(w);
        return false;
    }
    if (pos == QPoint(-1, -1)) pos = w->rect().center();
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, pos);
    QWidget* hit = window->childAt(inWindow);
    if (!hit) hit = window;
    if (hit != w && !w->isAncestorOf(hit)) {
        ADD_FAILURE() << "a click meant for " << WidgetName(w) << " lands on " << WidgetName(hit);
        return false;
    }
    const QPoint at = hit->mapFrom(window, inWindow);
    QTest::mouseClick(hit, button, Qt::NoModifier, at);
    if (twice) {
        // What a mouse sends for a double-click: a click, then a second
        // press that the system reports as the double-click, and its
        // release.  The first click has done its work (the current row
        // moved, say) before the second press comes, at the same place.
        QCoreApplication::processEvents();
        QWidget* second = window->childAt(inWindow);
        if (!second) second = window;
        if (second != hit) {
            ADD_FAILURE() << "the second click of a double-click meant for " << WidgetName(w) << " lands on "
                          << WidgetName(second);
            return false;
        }
        // The double-click may take the widget away (a panel drawn again):
        // the release then goes to what the window has there.
        QPointer<QWidget> alive(hit);
        QTest::mousePress(hit, button, Qt::NoModifier, at);
        if (alive) QTest::mouseDClick(hit, button, Qt::NoModifier, at);
        if (alive) {
            QTest::mouseRelease(hit, button, Qt::NoModifier, at);
        } else {
            QWidget* under = window->childAt(inWindow);
            QTest::mouseRelease(under ? under : window, button, Qt::NoModifier,
                                under ? under->mapFrom(window, inWindow) : inWindow);
        }
    }
    QCoreApplication::processEvents();
    return true;
}

inline bool Click(forms::Control* c, bool twice = false)
{
    if (!c) {
        ADD_FAILURE() << "no such control";
        return false;
    }
    return Click(c->widget(), QPoint(-1, -1), twice);
}

// A cell of a grid, as shown (the grid scrolls it into view first, as a user
// would scroll to it).
inline bool ClickCell(forms::FlexGrid& grid, long row, long col, bool twice = false)
{
    QRect cell = grid.cellRect(row, col);
    if (cell.isEmpty() && row >= grid.FixedRows()) {
        grid.TopRow(row);
        cell = grid.cellRect(row, col);
    }
    if (cell.isEmpty()) {
        ADD_FAILURE() << "cell " << row << "," << col << " of " << WidgetName(grid.widget()) << " is not shown";
        return false;
    }
    return Click(grid.viewport(), cell.center(), twice);
}

// A tab by its key.
inline bool ClickTab(forms::TabStrip& strip, const QString& key)
{
    forms::Tab* tab = strip.Item(key);
    QTabBar* bar = strip.bar();
    const QRect r = bar->tabRect(tab->Index() - 1);
    if (r.isEmpty()) {
        ADD_FAILURE() << "tab " << key.toStdString() << " is not shown";
        return false;
    }
    return Click(bar, r.center());
}

// An entry of a tree or a list view (each a tree widget).
inline bool ClickItem(QTreeWidget* tree, const std::function<bool(QTreeWidgetItem*)>& isIt, bool twice = false)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (isIt(*it)) {
            tree->scrollToItem(*it);
            const QRect r = tree->visualItemRect(*it);
            return Click(tree->viewport(), QPoint(r.left() + std::min(40, r.width() / 2), r.center().y()), twice);
        }
    ADD_FAILURE() << "no such entry in " << WidgetName(tree);
    return false;
}
inline bool ClickNode(forms::TreeView& view, const QString& key)
{
    forms::Node* node = view.Nodes().Item(key);
    return ClickItem(view.tree(), [&](QTreeWidgetItem* i) { return view.nodeOf(i) == node; });
}
inline bool ClickListItem(forms::ListView& view, const QString& key, bool twice = false)
{
    forms::ListItem* item = view.ListItems().Item(key);
    return ClickItem(view.tree(), [&](QTreeWidgetItem* i) { return view.itemOf(i) == item; }, twice);
}

// Waits until the window system has made w's window the active one, as a
// person waits for a dialog to come up before clicking in it: the window's
// activation (and whatever its form does then, such as putting the focus on
// its first empty box) must not land after the first clicks.
inline bool WaitUntilActive(QWidget& w)
{
    // The window system's activation reaches the window's handle first and
    // the widgets (their activation events, the form's Activate) a little
    // later: wait for the widgets' own.
    QWidget* window = w.window();
    const bool active = QTest::qWaitFor([window] { return window->isActiveWindow(); }, 10000);
    QCoreApplication::processEvents();
    return active;
}

// The widget that has the focus in w's window, checked to be w or inside it.
inline QWidget* FocusIn(QWidget* w)
{
    QWidget* focus = w ? w->window()->focusWidget() : nullptr;
    if (!focus || (focus != w && !w->isAncestorOf(focus))) {
        ADD_FAILURE() << "the focus is on " << WidgetName(focus) << ", not on " << WidgetName(w);
        return nullptr;
    }
    return focus;
}

// Types text, then presses the keys, into the focused widget (which must be w).
inline void Type(forms::Control* c, const QString& text)
{
    if (QWidget* f = FocusIn(c->widget())) QTest::keyClicks(f, text);
    QCoreApplication::processEvents();
}
inline void Press(QWidget* w, Qt::Key key)
{
    if (QWidget* f = FocusIn(w)) QTest::keyClick(f, key);
    QCoreApplication::processEvents();
}

// Whether c is seen to be disabled: disabled, and nothing it shows as dark as
// the text it shows when enabled (its text is in the style's disabled colour).
inline bool DrawnDisabled(forms::Control* c)
{
    QWidget* w = c ? c->widget() : nullptr;
    if (!w || !w->isVisible() || w->isEnabled()) return false;
    const int text = qGray(w->palette().color(QPalette::Active, w->foregroundRole()).rgb());
    const QImage shot = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest > text + 40;
}

// The picture of the whole screen as the user sees it, window manager and
// all, kept under name in $XAVORA_PICTURES when the run is on an X display;
// elsewhere (the offscreen runs) the window alone is kept with the other
// test pictures.
inline bool KeepScreenPicture(QWidget& shown, const QString& name)
{
    QWidget* window = shown.window();
    const QString folder = qEnvironmentVariable("XAVORA_PICTURES");
    if (QGuiApplication::platformName() != QLatin1String("xcb") || folder.isEmpty())
        return KeepScreenshot(*window, name);
    window->raise();
    window->activateWindow();
    if (window->windowHandle()) (void)QTest::qWaitForWindowExposed(window->windowHandle(), 2000);
    QTest::qWait(250);   // the window manager's frame and the last paint
    QDir().mkpath(folder);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return !screen.isNull() && screen.save(QDir(folder).filePath(name));
}

} // namespace xavtest
