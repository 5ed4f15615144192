/*
 * Keeps a control's state in its own members, with measures in twips, and pushes it onto a Qt
 * widget that may be absent or swapped for another. Setters such as Left or Visible store first
 * and then touch the widget if there is one; the font is the exception, as it lives in the widget.
 * setWidget and replaceWidget attach the widget together with its event bridge, and the form, once
 * set, has its say in parenting and tab order. The two Property methods reach the same state by
 * name.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Colors.h"
#include "platform/forms/EventBridge.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace forms {

Control::Control() = default;

Control::~Control()
{
    // The bridge is a member and so outlives this body: the widget goes first, while its event
    // filter still exists.
    if (m_widget)
        delete m_widget.data();
}

void Control::installBridge(QWidget* w)
{
    // One bridge serves the control for life; a replacement widget gets the same one.
    if (!m_bridge)
        m_bridge = std::make_unique<EventBridge>(*this);
    w->setProperty("xavControl", QVariant::fromValue<void*>(this));
    w->setProperty("xavBridged", true);
    w->installEventFilter(m_bridge.get());
    w->setMouseTracking(true);
    // The mouse's events are the control's under it alone: one that this
    // control leaves goes no further up to the control holding it.
    w->setAttribute(Qt::WA_NoMousePropagation);
    // The search is recursive but sees only the children that exist now; one created later has no
    // filter. Children get the bridged mark without the control pointer, which stays on the outer
    // widget.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        child->setProperty("xavBridged", true);
        child->installEventFilter(m_bridge.get());
        child->setMouseTracking(true);
    }
}

void Control::setWidget(QWidget* w)
{
    m_widget = w;
    installBridge(w);
}

// Swaps the widget under a living control. The new one starts with none of the control's state, so
// the stored members are applied again, and what only the old widget knows (parent, font, focus)
// is taken from it before it goes.
void Control::replaceWidget(QWidget* w)
{
    QWidget* old = m_widget;
    QWidget* parent = old ? old->parentWidget() : nullptr;
    if (parent)
        w->setParent(parent);
    w->setObjectName(m_name);
    m_widget = w;
    installBridge(w);
    applyGeometry();
    applyColours();
    // Comes after setParent, which hides a widget and would otherwise undo it.
    w->setHidden(!m_visible);
    w->setEnabled(m_enabled);
    w->setToolTip(m_toolTip);
    if (old) {
        w->setFont(old->font());
        if (old->hasFocus())
            w->setFocus();
        // Deletion waits for the event loop, since the swap may be running inside one of the old
        // widget's own events. Until then it is hidden and out of the form's widget tree.
        old->deleteLater();
        old->hide();
        old->setParent(nullptr);
    }
    // The new widget has no place yet in the form's tab chain.
    if (m_form)
        m_form->applyTabOrder();
}

void Control::applyGeometry()
{
    if (!m_widget)
        return;
    // Pixels are worked out afresh from the stored twips each time, so rounding never adds up over
    // repeated moves.
    m_widget->setGeometry(TwipsToPixels(m_left), TwipsToPixels(m_top), TwipsToPixels(m_width),
                          TwipsToPixels(m_height));
}

void Control::applyColours()
{
    if (!m_widget)
        return;
    QPalette p = m_widget->palette();
    const QColor back = ToQColor(m_backColor);
    const QColor fore = ToQColor(m_foreColor);
    // Without a group, setColor covers the disabled state too: the background, unlike the text,
    // stays the same when the control is disabled.
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    // The text colour is the enabled one: a disabled control keeps the
    // style's disabled text, so that it is seen to be disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, fore);
    m_widget->setPalette(p);
}

void Control::Container(Control* container)
{
    // Checked before anything is stored, so a refused container leaves the old one in place. Null
    // passes the check.
    if (container && !container->IsContainer())
        vb::Raise(380, QStringLiteral("Container"), QStringLiteral("Invalid property value"));
    m_container = container;
    if (m_widget && m_form) {
        // setParent hides the widget and moves it to the new parent's corner, so both the hidden
        // flag and the geometry are put back. isHidden is the widget's own flag; isVisible would
        // also be false merely because the form is not shown.
        const bool hidden = m_widget->isHidden();
        m_widget->setParent(m_form->containerWidget(container));
        m_widget->setHidden(hidden);
        applyGeometry();
    }
}

void Control::Left(double v) { m_left = v; applyGeometry(); }
void Control::Top(double v) { m_top = v; applyGeometry(); }

void Control::Width(double v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("Width"), QStringLiteral("Invalid property value"));
    m_width = v;
    applyGeometry();
}

void Control::Height(double v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("Height"), QStringLiteral("Invalid property value"));
    m_height = v;
    applyGeometry();
}

// NaN stands for a measure not given: Move(100, NaN, 2000, NaN) sets left and width and keeps top
// and height. The widget is moved once, at the end.
void Control::Move(double left, double top, double width, double height)
{
    m_left = left;
    if (!std::isnan(top))
        m_top = top;
    if (!std::isnan(width)) {
        if (width < 0)
            vb::Raise(380, QStringLiteral("Move"), QStringLiteral("Invalid property value"));
        m_width = width;
    }
    if (!std::isnan(height)) {
        if (height < 0)
            vb::Raise(380, QStringLiteral("Move"), QStringLiteral("Invalid property value"));
        m_height = height;
    }
    applyGeometry();
}

void Control::Visible(bool v)
{
    // The control's own wish, not what is on screen: it stays true while a container or the form
    // is hidden.
    m_visible = v;
    if (m_widget)
        m_widget->setHidden(!v);
}

void Control::Enabled(bool v)
{
    m_enabled = v;
    if (m_widget)
        m_widget->setEnabled(v);
}

void Control::ToolTipText(const QString& v)
{
    m_toolTip = v;
    if (m_widget)
        m_widget->setToolTip(v);
}

void Control::TabIndex(int v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("TabIndex"), QStringLiteral("Invalid property value"));
    // On a form the index concerns the other controls as well, so the form is given the new value
    // and nothing is stored here.
    if (m_form)
        m_form->controlTabIndexChanged(this, v);
    else
        m_tabIndex = v;
}

void Control::TabStop(bool v)
{
    m_tabStop = v;
    if (m_form)
        m_form->applyTabOrder();
}

QFont Control::Font() const
{
    // With no widget there is no font to read, and the application's stands in.
    return m_widget ? m_widget->font() : QApplication::font();
}

void Control::Font(const QFont& f)
{
    m_hasFont = true;
    if (m_widget)
        m_widget->setFont(f);
}

// Each of these reads the whole font, changes one attribute and sets it back, so that the others
// are kept.
void Control::FontName(const QString& v) { QFont f = Font(); f.setFamily(v); Font(f); }
void Control::FontSize(double v) { QFont f = Font(); f.setPointSizeF(v); Font(f); }
void Control::FontBold(bool v) { QFont f = Font(); f.setBold(v); Font(f); }
void Control::FontItalic(bool v) { QFont f = Font(); f.setItalic(v); Font(f); }
void Control::FontUnderline(bool v) { QFont f = Font(); f.setUnderline(v); Font(f); }

void Control::ForeColor(long c) { m_foreColor = c; applyColours(); }
void Control::BackColor(long c) { m_backColor = c; applyColours(); }

void Control::SetFocus()
{
    QWidget* w = focusWidget();
    // isVisible also takes in the ancestors: a control with Visible true on a form not yet shown
    // raises error 5 here.
    if (!w || !m_visible || !m_enabled || !w->isVisible())
        vb::Raise(5, QStringLiteral("SetFocus"),
                  QStringLiteral("Invalid procedure call or argument"));
    w->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position)
{
    if (!m_widget)
        return;
    // Zero brings the widget to the front of its siblings; any other value sends it to the back.
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

void Control::Refresh()
{
    if (m_widget)
        m_widget->update();
}

// Gives this control the look, behaviour and handlers of src but not its identity or place in the
// form: name, index, tab index, container and Visible are left alone. Derived classes call this
// first and then copy their own properties.
void Control::copyFrom(const Control& src)
{
    m_left = src.m_left;
    m_top = src.m_top;
    m_width = src.m_width;
    m_height = src.m_height;
    m_enabled = src.m_enabled;
    m_tabStop = src.m_tabStop;
    m_causesValidation = src.m_causesValidation;
    m_tag = src.m_tag;
    m_foreColor = src.m_foreColor;
    m_backColor = src.m_backColor;
    Click = src.Click;
    DblClick = src.DblClick;
    GotFocus = src.GotFocus;
    LostFocus = src.LostFocus;
    KeyDown = src.KeyDown;
    KeyUp = src.KeyUp;
    KeyPress = src.KeyPress;
    MouseDown = src.MouseDown;
    MouseUp = src.MouseUp;
    MouseMove = src.MouseMove;
    Validate = src.Validate;
    // The members above are already set, so this brings the widget into line with them. The font
    // comes from the other widget because no member holds it.
    if (m_widget) {
        if (src.m_widget)
            m_widget->setFont(src.m_widget->font());
        m_widget->setEnabled(m_enabled);
        ToolTipText(src.m_toolTip);
        applyColours();
        applyGeometry();
    }
}

vb::Variant Control::Property(const QString& name) const
{
    // Case is ignored, so "FontName" and "fontname" are the same. A derived class tests its own
    // names first and passes the rest on; a name unknown here too ends in error 438.
    const QString n = name.toLower();
    if (n == u"name") return m_name;
    if (n == u"index") return m_index;
    if (n == u"left") return m_left;
    if (n == u"top") return m_top;
    if (n == u"width") return m_width;
    if (n == u"height") return m_height;
    if (n == u"visible") return m_visible;
    if (n == u"enabled") return m_enabled;
    if (n == u"tag") return m_tag;
    if (n == u"tooltiptext") return m_toolTip;
    if (n == u"tabindex") return m_tabIndex;
    if (n == u"tabstop") return m_tabStop;
    if (n == u"forecolor") return static_cast<int>(m_foreColor);
    if (n == u"backcolor") return static_cast<int>(m_backColor);
    if (n == u"fontname") return FontName();
    if (n == u"fontsize") return FontSize();
    if (n == u"fontbold") return FontBold();
    if (n == u"fontitalic") return FontItalic();
    vb::Raise(438, name, QStringLiteral("Object doesn't support this property or method"));
}

// Goes through the setters, so their checks hold: a "width" of -1 raises 380. "name" and "index"
// can be read but not set, and raise 438. Colours are read out as int and come back through
// uint32, so that one with the top bit set survives where long has 64 bits: -2147483640 becomes
// 2147483656 again.
void Control::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"left") Left(vb::CDbl(value));
    else if (n == u"top") Top(vb::CDbl(value));
    else if (n == u"width") Width(vb::CDbl(value));
    else if (n == u"height") Height(vb::CDbl(value));
    else if (n == u"visible") Visible(vb::CBool(value));
    else if (n == u"enabled") Enabled(vb::CBool(value));
    else if (n == u"tag") Tag(vb::CStr(value));
    else if (n == u"tooltiptext") ToolTipText(vb::CStr(value));
    else if (n == u"tabindex") TabIndex(vb::CLng(value));
    else if (n == u"tabstop") TabStop(vb::CBool(value));
    else if (n == u"forecolor") ForeColor(static_cast<long>(static_cast<std::uint32_t>(vb::CLng(value))));
    else if (n == u"backcolor") BackColor(static_cast<long>(static_cast<std::uint32_t>(vb::CLng(value))));
    else if (n == u"fontname") FontName(vb::CStr(value));
    else if (n == u"fontsize") FontSize(vb::CDbl(value));
    else if (n == u"fontbold") FontBold(vb::CBool(value));
    else if (n == u"fontitalic") FontItalic(vb::CBool(value));
    else
        vb::Raise(438, name, QStringLiteral("Object doesn't support this property or method"));
}

} // namespace forms
