/*
 * Pairs each Button with a QAction that holds its caption, tooltip, enabled, visible and checked
 * state, while the Button keeps key, tag and style. Buttons stores nothing itself: it works on the
 * toolbar's m_buttons, and Add and Remove change that collection and the QToolBar together so
 * their order agrees. A click travels from the action's triggered signal through
 * Toolbar::clicked() to ButtonClick.
 */
#include "platform/forms/Toolbar.h"

#include "platform/vb/Error.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace forms {

namespace {
void checkButtonStyle(int v, const QString& source)
{
    if (v < tbrDefault || v > tbrPlaceholder)
        vb::Raise(380, source, QStringLiteral("Invalid property value"));
}
} // namespace

QString Button::Caption() const { return m_action->text(); }
void Button::Caption(const QString& v) { m_action->setText(v); }
// A QAction without a tooltip of its own returns one made from its text, so a tooltip equal to the
// caption reads as none.
QString Button::ToolTipText() const { return m_action->toolTip() == m_action->text() ? QString() : m_action->toolTip(); }
void Button::ToolTipText(const QString& v) { m_action->setToolTip(v); }
bool Button::Enabled() const { return m_action->isEnabled(); }
void Button::Enabled(bool v) { m_action->setEnabled(v); }
bool Button::Visible() const { return m_action->isVisible(); }
void Button::Visible(bool v) { m_action->setVisible(v); }
int Button::Value() const { return m_action->isChecked() ? tbrPressed : tbrUnpressed; }

void Button::Value(int v)
{
    if (v != tbrUnpressed && v != tbrPressed)
        vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
    // A pressed state is kept for any button, as the original kept it.
    m_action->setCheckable(true);
    // QAction ignores setChecked() unless it is checkable, so checkable is switched on before this
    // and settled after it.
    m_action->setChecked(v == tbrPressed);
    m_action->setCheckable(m_style == tbrCheck || m_style == tbrButtonGroup || v == tbrPressed);
}

void Button::Style(int v)
{
    checkButtonStyle(v, QStringLiteral("Style"));
    m_style = v;
    m_action->setSeparator(v == tbrSeparator);
    // A button already pressed stays checkable, or the change of style would lose its pressed
    // state.
    m_action->setCheckable(v == tbrCheck || v == tbrButtonGroup || m_action->isChecked());
}

int Button::Index() const { return m_bar->m_buttons.indexOf(this); }

QToolButton* Button::button() const
{
    return qobject_cast<QToolButton*>(m_bar->bar()->widgetForAction(m_action));
}

Button* Buttons::Add(int index, const QString& key, const QString& caption, int style)
{
    // Index, style and key are all checked before the action is made, so a refused call adds
    // nothing.
    const int at = m_bar.m_buttons.placeForAdd(index);
    checkButtonStyle(style, QStringLiteral("Buttons.Add"));
    m_bar.m_buttons.checkKeyFree(key);
    auto b = std::make_unique<Button>();
    b->m_bar = &m_bar;
    b->m_key = key;
    b->m_action = new QAction(caption, m_bar.bar());
    Button* raw = b.get();
    raw->Style(style);
    // The action now at that place, which the new one goes in front of. With three buttons, place
    // 1 inserts before the second, and place 3 gives nullptr, which appends.
    QAction* before = at < Count() ? m_bar.m_buttons[static_cast<std::size_t>(at)]->m_action : nullptr;
    m_bar.bar()->insertAction(before, raw->m_action);
    // The lambda may hold the raw pointer because the Button stays at the same address when its
    // unique_ptr moves into the collection, and Remove() deletes the action, ending the
    // connection, before the Button.
    QObject::connect(raw->m_action, &QAction::triggered, m_bar.bar(), [bar = &m_bar, raw] { bar->clicked(raw); });
    m_bar.m_buttons.insert(at, std::move(b));
    return raw;
}

int Buttons::Count() const { return m_bar.m_buttons.Count(); }
Button* Buttons::Item(int index) const { return m_bar.m_buttons.Item(index); }
Button* Buttons::Item(const QString& key) const { return m_bar.m_buttons.Item(key); }

void Buttons::Remove(int index)
{
    Button* b = Item(index);
    // The action goes while the Button still exists; erase() then frees the Button, so pointers to
    // it held by callers end here.
    m_bar.bar()->removeAction(b->m_action);
    delete b->m_action;
    m_bar.m_buttons.erase(index);
}

void Buttons::Clear()
{
    // Works from the end, so no remaining button changes its index.
    while (Count() > 0)
        Remove(Count());
}

Toolbar::Toolbar()
{
    auto* t = new QToolBar;
    t->setMovable(false);
    t->setFloatable(false);
    t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setWidget(t);
}

Toolbar::~Toolbar() = default;

QToolBar* Toolbar::bar() const { return static_cast<QToolBar*>(widget()); }

void Toolbar::clicked(Button* b)
{
    // Separators and placeholders only take up room and raise no event.
    if (b->m_style == tbrSeparator || b->m_style == tbrPlaceholder)
        return;
    if (ButtonClick)
        ButtonClick(b);
}

void Toolbar::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    if (auto* t = dynamic_cast<const Toolbar*>(&src))
        ButtonClick = t->ButtonClick;
}

} // namespace forms
