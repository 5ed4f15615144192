#pragma once
// Frame: a container with a caption (QGroupBox); BorderStyle 0 takes the border away.
#include "platform/forms/Control.h"

namespace forms {

class Frame : public Control {
public:
    Frame();
    QString TypeName() const override { return QStringLiteral("Frame"); }
    bool IsContainer() const override { return true; }
    QString Caption() const;
    void Caption(const QString& v);
    int BorderStyle() const { return m_borderStyle; }
    void BorderStyle(int v);

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void copyFrom(const Control& src) override;
    bool clickOnMouseUp() const override { return true; }
    bool HasTabIndex() const override { return true; }

private:
    int m_borderStyle = 1;
};

} // namespace forms
