#pragma once
// Check box (Value 0 unchecked, 1 checked, 2 greyed) and option button
// (Value true/false, exclusive among the option buttons of one container).
// Setting Value from code raises Click when the value changes, as the original did.
#include "platform/forms/Control.h"

namespace forms {

constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

class CheckBox : public Control {
public:
    CheckBox();
    QString TypeName() const override { return QStringLiteral("CheckBox"); }
    QString Caption() const;
    void Caption(const QString& v);
    int Value() const;
    void Value(int v);   // 0, 1 or 2; other values raise 380
    int Alignment() const { return m_alignment; }
    void Alignment(int v);

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void copyFrom(const Control& src) override;

private:
    int m_alignment = 0;
};

class OptionButton : public Control {
public:
    OptionButton();
    QString TypeName() const override { return QStringLiteral("OptionButton"); }
    QString Caption() const;
    void Caption(const QString& v);
    bool Value() const;
    void Value(bool v);

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void copyFrom(const Control& src) override;

private:
    bool m_inCode = false;
};

} // namespace forms
