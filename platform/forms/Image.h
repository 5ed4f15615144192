#pragma once
// Image control (Picture, Stretch) and LoadPicture.
#include "platform/forms/Control.h"

#include <QPixmap>

namespace forms {

// A picture from a file; "" gives an empty picture.  Raises 53 when the file
// does not exist and 481 "Invalid picture" when it cannot be read as one.
QPixmap LoadPicture(const QString& path);

class Image : public Control {
public:
    Image();
    QString TypeName() const override { return QStringLiteral("Image"); }
    QPixmap Picture() const { return m_picture; }
    void Picture(const QPixmap& p);
    // False: the control takes the picture's size; true: the picture fills the control.
    bool Stretch() const { return m_stretch; }
    void Stretch(bool v);
    int BorderStyle() const { return m_borderStyle; }
    void BorderStyle(int v);

protected:
    void applyGeometry() override;
    void copyFrom(const Control& src) override;
    bool clickOnMouseUp() const override { return true; }
    bool HasTabIndex() const override { return false; }

private:
    void refresh();
    QPixmap m_picture;
    bool m_stretch = false;
    int m_borderStyle = 0;
};

} // namespace forms
