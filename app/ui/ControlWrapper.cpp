/*
 * Adds focus colouring and Enter-as-Tab to a control by wrapping the handlers its events already
 * have. The wrapped handlers stay in the events for good and check a shared token to see whether
 * they still apply. The focus flag and the rest colour together decide which back colour shows.
 */
#include "app/ui/ControlWrapper.h"

#include "app/Globals.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ControlWrapper::~ControlWrapper() = default;

long ControlWrapper::FocusColour()
{
    return xavora::g ? static_cast<long>(xavora::g->colHighlightBackColour) : 0x80FFFF;
}

void ControlWrapper::MoveToNextControl(forms::Control& c)
{
    QWidget* w = QApplication::focusWidget();
    // Focus may sit on a child widget inside the control, which then gets the key; focus elsewhere
    // is ignored in favour of the control's own widget.
    if (!w || (w != c.widget() && !c.widget()->isAncestorOf(w)))
        w = c.widget();
    if (!w)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w, &release);
}

void ControlWrapper::attach(forms::Control* c, bool focusColour, bool enterAsTab)
{
    // Replacing the token expires the one held by earlier handlers. It must happen before the
    // chain calls below, which copy the new one.
    m_alive = std::make_shared<int>(0);
    m_control = c;
    m_focused = false;
    if (!c)
        return;
    if (focusColour) {
        chain(c->GotFocus, [this] {
            // A repeated GotFocus would otherwise save the focus colour as the rest colour.
            if (!m_control || m_focused)
                return;
            m_focused = true;
            m_restColour = m_control->BackColor();
            m_control->BackColor(FocusColour());
        });
        chain(c->LostFocus, [this] {
            if (!m_control || !m_focused)
                return;
            m_focused = false;
            m_control->BackColor(m_restColour);
        });
    }
    if (enterAsTab) {
        chainAfter(c->KeyPress, [this](int& KeyAscii) {
            if (KeyAscii != 13 || m_noReturnTab || !m_control)
                return;
            // A form's default button takes Enter before any control sees it.
            if (m_control->Parent() && m_control->Parent()->DefaultButton())
                return;
            // Zero marks the key as taken.
            KeyAscii = 0;
            MoveToNextControl(*m_control);
        });
    }
}

void ControlWrapper::setRestColour(long colour)
{
    m_restColour = colour;
    if (m_control && !m_focused)
        m_control->BackColor(colour);
}
