#include "platform/forms/EventBridge.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

bool EventBridge::resending = false;

namespace {

// The key event last shown to a form's preview by the watch, the widget it
// was sent to and the one it has gone up to since.
struct PreviewedKey {
    const QEvent* event = nullptr;
    QPointer<QWidget> at, last;
};
PreviewedKey& previewed()
{
    static PreviewedKey p;
    return p;
}

// Shows the key sent to a widget of a form's window that no control watches
// to the form's preview; true when the preview took it.
bool previewKey(Form& form, QWidget& target, QKeyEvent& e)
{
    QPointer<Form> alive(&form);
    int keyCode = KeyCodeOf(e);
    const int origCode = keyCode;
    const int shift = ShiftOf(e);
    if (e.type() == QEvent::KeyRelease) {
        if (keyCode != 0 && form.KeyUp)
            form.KeyUp(keyCode, shift);
        return origCode != 0 && keyCode == 0;
    }
    if (keyCode != 0 && form.KeyDown)
        form.KeyDown(keyCode, shift);
    if (!alive || !form.Loaded())
        return true;   // the key closed the form
    if (origCode != 0 && keyCode == 0)
        return true;
    int keyAscii = KeyAsciiOf(e);
    const int origAscii = keyAscii;
    if (keyAscii == 0 || !form.KeyPress)
        return false;
    form.KeyPress(keyAscii);
    if (!alive || !form.Loaded() || keyAscii == 0)
        return true;
    if (keyAscii == origAscii)
        return false;
    // Another character given: that one is sent on instead.
    QKeyEvent changed(QEvent::KeyPress, QChar(keyAscii).toUpper().unicode(), e.modifiers() & ~Qt::ShiftModifier,
                      QString(QChar(keyAscii)));
    EventBridge::resending = true;
    QCoreApplication::sendEvent(&target, &changed);
    EventBridge::resending = false;
    return true;
}

class FormKeyWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        // A key reaches the focus widget first, then goes up to its
        // parents while they leave it: it is shown to the preview once, on
        // its first stop.
        PreviewedKey& p = previewed();
        if (p.event == event && p.last && w == p.last->parentWidget()) {
            p.last = w;
            return false;
        }
        p = {};
        if (EventBridge::resending || w != w->window()->focusWidget())
            return false;
        if (w->property("xavBridged").toBool())
            return false;   // a control's widget: its bridge shows the preview the key
        auto* form = dynamic_cast<Form*>(w->window());
        if (!form || form == w || !form->KeyPreview() || !form->isEnabled())
            return false;
        p = {event, w, w};
        return previewKey(*form, *w, *static_cast<QKeyEvent*>(event));
    }
};

} // namespace

void EventBridge::WatchFormKeys()
{
    static FormKeyWatch* watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new FormKeyWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

bool EventBridge::PreviewedBelow(const QEvent* e, const QWidget* w)
{
    const PreviewedKey& p = previewed();
    return p.event == e && p.at && w && (p.at == w || w->isAncestorOf(p.at));
}

namespace {
int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int buttonsOf(Qt::MouseButtons bs)
{
    int r = 0;
    if (bs & Qt::LeftButton) r |= vbLeftButton;
    if (bs & Qt::RightButton) r |= vbRightButton;
    if (bs & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}
} // namespace

bool EventBridge::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, event);
    case QEvent::KeyRelease:
        return keyRelease(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // A handler may unload the control, widget and all (a tile drawn
        // again by its own double-click): the event then goes no further.
        QPointer<QObject> alive(watched);
        mouse(watched, event);
        if (alive)
            return false;
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

bool EventBridge::keyPress(QObject* watched, QEvent* event)
{
    if (resending)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    // A key left by one widget of the control goes up to the next: the
    // control has seen it already.
    auto* at = qobject_cast<QWidget*>(watched);
    if (event == m_lastKey && m_lastKeyAt && at && at != m_lastKeyAt && at->isAncestorOf(m_lastKeyAt))
        return false;
    m_lastKey = event;
    m_lastKeyAt = at;
    Form* form = m_control.Parent();
    int keyCode = KeyCodeOf(*e);
    const int shift = ShiftOf(*e);
    const int origCode = keyCode;
    // A key that a part of the control no bridge watches let go: the
    // preview saw it there.
    const bool preview = form && form->KeyPreview() && !PreviewedBelow(event, m_control.widget());
    if (preview && at) {
        // Seen by the preview here: not again at a widget it goes up to
        // (the control holding this one, the form itself).
        previewed() = {event, at, at};
    }
    // A key that closed the form has done its work.
    // (A form that was never loaded, as a test's or a helper's, has nothing
    // to close.)
    QPointer<Form> alive(form);
    const bool wasLoaded = form && form->Loaded();
    const auto formGone = [&] { return wasLoaded && (!alive || !form->Loaded()); };
    if (keyCode != 0) {
        if (preview && form->KeyDown)
            form->KeyDown(keyCode, shift);
        if (formGone())
            return true;
        if (keyCode != 0 && m_control.KeyDown)
            m_control.KeyDown(keyCode, shift);
        if (formGone())
            return true;
    }
    const bool keyTaken = origCode != 0 && keyCode == 0;
    int keyAscii = KeyAsciiOf(*e);
    const int origAscii = keyAscii;
    if (keyAscii == 0) {
        // An Alt chord no control owns is no character: the widget types
        // none either.
        if (AltChord(*e) && !e->text().isEmpty() && e->text().at(0).isPrint())
            return true;
        return keyTaken;   // a handler took a non-character key
    }
    if (preview && form->KeyPress)
        form->KeyPress(keyAscii);
    if (formGone())
        return true;
    if (keyAscii != 0 && m_control.KeyPress)
        m_control.KeyPress(keyAscii);
    if (keyAscii == 0 || formGone())
        return true;

    // Enter presses the form's default button, Escape its cancel button,
    // unless a KeyDown handler has taken the key.
    if (keyTaken && (keyAscii == 13 || keyAscii == 27))
        return true;
    if (form && (keyAscii == 13 || keyAscii == 27) && !dynamic_cast<CommandButton*>(&m_control)) {
        if (keyAscii == 13 && !m_control.wantsReturnKey()) {
            if (CommandButton* b = form->DefaultButton()) {
                // Not past a value the control refuses.
                if (form->LetsGoTo(b, true))
                    b->Value(true);
                return true;
            }
        }
        if (keyAscii == 27) {
            if (CommandButton* b = form->CancelButton()) {
                b->Value(true);
                return true;
            }
        }
    }
    if (m_control.typeCharacter(keyAscii))
        return true;
    if (keyAscii != origAscii) {
        // A handler gave another character: send that one on instead.
        QString text = QString(QChar(keyAscii));
        int qtKey = keyAscii >= 'a' && keyAscii <= 'z' ? Qt::Key_A + (keyAscii - 'a')
                                                       : QChar(keyAscii).toUpper().unicode();
        if (keyAscii == 13) { qtKey = Qt::Key_Return; text = QStringLiteral("\r"); }
        if (keyAscii == 8) { qtKey = Qt::Key_Backspace; }
        QKeyEvent changed(QEvent::KeyPress, qtKey, e->modifiers() & ~Qt::ShiftModifier, text);
        resending = true;
        QCoreApplication::sendEvent(watched, &changed);
        resending = false;
        return true;
    }
    return false;
}

bool EventBridge::keyRelease(QEvent* event)
{
    if (resending)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    Form* form = m_control.Parent();
    int keyCode = KeyCodeOf(*e);
    const int shift = ShiftOf(*e);
    if (keyCode == 0)
        return false;
    if (form && form->KeyPreview() && form->KeyUp && !PreviewedBelow(event, m_control.widget()))
        form->KeyUp(keyCode, shift);
    if (keyCode != 0 && m_control.KeyUp)
        m_control.KeyUp(keyCode, shift);
    return keyCode == 0;
}

void EventBridge::mouse(QObject* watched, QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    QWidget* base = m_control.widget();
    auto* w = qobject_cast<QWidget*>(watched);
    if (!base || !w)
        return;
    const QPoint p = w == base ? e->position().toPoint() : w->mapTo(base, e->position().toPoint());
    const double x = PixelsToTwips(p.x());
    const double y = PixelsToTwips(p.y());
    const int shift = ShiftFromQt(static_cast<int>(e->modifiers()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_control.MouseDown)
            m_control.MouseDown(buttonOf(e->button()), shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        if (m_control.MouseDown)
            m_control.MouseDown(buttonOf(e->button()), shift, x, y);
        if (e->button() == Qt::LeftButton)
            Control::Raise(m_control.DblClick);
        break;
    case QEvent::MouseButtonRelease:
        if (m_control.MouseUp)
            m_control.MouseUp(buttonOf(e->button()), shift, x, y);
        if (e->button() == Qt::LeftButton && m_control.clickOnMouseUp()
            && base->rect().contains(p))
            Control::Raise(m_control.Click);
        break;
    case QEvent::MouseMove:
        if (m_control.MouseMove)
            m_control.MouseMove(buttonsOf(e->buttons()), shift, x, y);
        break;
    default:
        break;
    }
}

} // namespace forms
