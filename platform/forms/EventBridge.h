#pragma once
// Carries Qt's key, mouse and paint events of a control's widgets to the
// control's and the form's events, with the original's key codes.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace forms {

class Control;

class EventBridge : public QObject {
public:
    explicit EventBridge(Control& control) : m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set while a key changed by a KeyPress handler is sent on, so that it is
    // not handled twice.
    static bool resending;

    // A form's key preview (KeyPreview) sees every key sent to the form,
    // wherever the focus is: a key for a part of its window that is no
    // control of it (the menu bar, a part a control made later) is shown to
    // the preview there, by a watch over the program's keys that the first
    // form installs.
    static void WatchFormKeys();
    // Whether the preview has seen the key event e already, at a widget
    // inside w (the event is on its way up from there).
    static bool PreviewedBelow(const QEvent* e, const QWidget* w);

private:
    bool keyPress(QObject* watched, QEvent* event);
    bool keyRelease(QEvent* event);
    void mouse(QObject* watched, QEvent* event);
    Control& m_control;
    // The key event last seen and the widget it reached first.
    const QEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyAt;
};

} // namespace forms
