#pragma once
// A turn of the mouse wheel as the system delivers it: to the widget the
// window shows at the pointer, and on from there to what holds it while the
// widgets under it let it go.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace xavtest {

// Turns the wheel over w (at its centre unless pos is given) by dy (120 a
// notch up, -120 a notch down).  False when what the window shows there is
// not w or a part of it.
inline bool TurnTheWheel(QWidget* w, int dy, QPoint pos = QPoint(-1, -1))
{
    if (!w || !w->isVisible())
        return false;
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, pos);
    QWidget* hit = window->childAt(inWindow);
    if (!hit)
        hit = window;
    const QPointF at = hit->mapFrom(window, inWindow);
    QWheelEvent e(at, hit->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(hit, &e);
    QCoreApplication::processEvents();
    return hit == w || w->isAncestorOf(hit);
}

} // namespace xavtest
