/*
 * Wraps Qt's check box and radio button as controls that raise Click both for the user's clicks
 * and for changes of Value made in code. The two sources are kept apart so that one change raises
 * one Click: the check box listens to a signal that code changes do not emit, the option button
 * mutes its signal with m_inCode. Captions go through ButtonAccessKeys, which needs the text set
 * beforehand.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/AccessKeys.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QRadioButton>

namespace forms {

namespace {
// A user's click moves a greyed box to checked and toggles the others, never
// to greyed (only code sets that).
class VbCheck : public QCheckBox {
protected:
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};
} // namespace

CheckBox::CheckBox()
{
    auto* c = new VbCheck;
    setWidget(c);
    // clicked comes after the state has moved on, so a Click handler reads the new Value.
    // setCheckState does not emit it, which is why the Value setter raises Click itself.
    QObject::connect(c, &QCheckBox::clicked, [this] { Raise(Click); });
}

QString CheckBox::Caption() const { return static_cast<QCheckBox*>(widget())->text(); }
void CheckBox::Caption(const QString& v)
{
    auto* c = static_cast<QCheckBox*>(widget());
    c->setText(v);
    ButtonAccessKeys(*c);
}

int CheckBox::Value() const
{
    switch (static_cast<QCheckBox*>(widget())->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::Value(int v)
{
    if (v < 0 || v > 2)
        vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
    // Setting the value it already has raises no Click.
    if (v == Value())
        return;
    auto* c = static_cast<QCheckBox*>(widget());
    c->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    Raise(Click);
}

void CheckBox::Alignment(int v)
{
    m_alignment = v ? 1 : 0;
    widget()->setLayoutDirection(m_alignment ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const CheckBox&>(src);
    // Going through the setter also grabs the access keys for this control's own widget.
    Caption(s.Caption());
    Alignment(s.m_alignment);
}

vb::Variant CheckBox::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return Caption();
    if (n == u"value") return static_cast<std::int16_t>(Value());
    if (n == u"alignment") return m_alignment;
    return Control::Property(name);
}

void CheckBox::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"value") Value(vb::CLng(value));
    else if (n == u"alignment") Alignment(vb::CLng(value));
    else Control::Property(name, value);
}

OptionButton::OptionButton()
{
    auto* r = new QRadioButton;
    r->setAutoExclusive(true);
    setWidget(r);
    // toggled fires for code and user alike, and also on the button that loses its mark when
    // another is chosen. Only the one turned on raises Click.
    QObject::connect(r, &QRadioButton::toggled, [this](bool on) {
        if (on && !m_inCode)
            Raise(Click);
    });
}

QString OptionButton::Caption() const { return static_cast<QRadioButton*>(widget())->text(); }
void OptionButton::Caption(const QString& v)
{
    auto* r = static_cast<QRadioButton*>(widget());
    r->setText(v);
    ButtonAccessKeys(*r);
}
bool OptionButton::Value() const { return static_cast<QRadioButton*>(widget())->isChecked(); }

void OptionButton::Value(bool v)
{
    auto* r = static_cast<QRadioButton*>(widget());
    if (v == r->isChecked())
        return;
    // Mutes the toggled handler while the state changes. Click is raised below, after the flag is
    // cleared, and only when the button was turned on.
    m_inCode = true;
    if (v) {
        r->setChecked(true);
    } else {
        // An exclusive button cannot be cleared by Qt directly.
        r->setAutoExclusive(false);
        r->setChecked(false);
        // Exclusiveness must be back before the next click, or this button could stay on beside
        // another of its container.
        r->setAutoExclusive(true);
    }
    m_inCode = false;
    if (v)
        Raise(Click);
}

void OptionButton::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    Caption(static_cast<const OptionButton&>(src).Caption());
}

vb::Variant OptionButton::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return Caption();
    if (n == u"value") return Value();
    return Control::Property(name);
}

void OptionButton::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"value") Value(vb::CBool(value));
    else Control::Property(name, value);
}

} // namespace forms
