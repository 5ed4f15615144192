#pragma once
// Carries Qt's key, mouse and paint events of a control's widgets to the
// control's and the form's events, with the original's key codes.
#include <QObject>

namespace forms {

class Control;

class EventBridge : public QObject {
public:
    explicit EventBridge(Control& control) : m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set while a key changed by a KeyPress handler is sent on, so that it is
    // not handled twice.
    static bool resending;

private:
    bool keyPress(QObject* watched, QEvent* event);
    bool keyRelease(QEvent* event);
    void mouse(QObject* watched, QEvent* event);
    Control& m_control;
};

} // namespace forms
