/*
 * Declares two drawn controls whose properties are pairs of overloads, a const getter and a setter
 * of the same name. The setters end in a repaint or a new geometry, so code that writes a field
 * directly has to ask for that itself, as both copyFrom methods do.
 */
#pragma once
// Line (end points X1, Y1, X2, Y2 in twips) and Shape (rectangle, square,
// oval, circle, rounded forms): drawn, never taking clicks or the focus.
#include "platform/forms/Control.h"

namespace forms {

// Its place follows from the two end points, which may lie in any order; X1 can be greater than
// X2.
class Line : public Control {
public:
    Line();
    QString TypeName() const override { return QStringLiteral("Line"); }
    bool IsLine() const override { return true; }

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    // Each coordinate setter moves the widget at once, so setting all four passes through three
    // intermediate positions.
    void X1(double v) { m_x1 = v; applyGeometry(); }
    void Y1(double v) { m_y1 = v; applyGeometry(); }
    void X2(double v) { m_x2 = v; applyGeometry(); }
    void Y2(double v) { m_y2 = v; applyGeometry(); }
    long BorderColor() const { return m_borderColor; }
    void BorderColor(long v);
    int BorderWidth() const { return m_borderWidth; }   // pixels
    void BorderWidth(int v);
    int BorderStyle() const { return m_borderStyle; }   // 0 transparent, 1 solid, 2 dash, 3 dot
    void BorderStyle(int v);

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    // Replaces the base class's placement with a rectangle around the end points.
    void applyGeometry() override;
    void copyFrom(const Control& src) override;
    bool HasTabIndex() const override { return false; }

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    long m_borderColor = 0x80000008;
    int m_borderWidth = 1;
    int m_borderStyle = 1;
};

// The values run from 0 to 5 without a gap; ShapeKind clamps to that range, so a new kind needs a
// wider clamp and a case in paintEvent.
constexpr int vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3,
              vbShapeRoundedRectangle = 4, vbShapeRoundedSquare = 5;
constexpr int vbFSSolid = 0, vbFSTransparent = 1;

// Has no applyGeometry of its own, unlike Line, so its rectangle is the base class's affair.
class Shape : public Control {
public:
    Shape();
    QString TypeName() const override { return QStringLiteral("Shape"); }

    int ShapeKind() const { return m_shape; }
    void ShapeKind(int v);
    int FillStyle() const { return m_fillStyle; }   // 0 solid, 1 transparent, 2-7 hatches
    void FillStyle(int v);
    long FillColor() const { return m_fillColor; }
    void FillColor(long v);
    long BorderColor() const { return m_borderColor; }
    void BorderColor(long v);
    int BorderWidth() const { return m_borderWidth; }
    void BorderWidth(int v);
    int BorderStyle() const { return m_borderStyle; }
    void BorderStyle(int v);
    int BackStyle() const { return m_backStyle; }   // 0 transparent, 1 opaque
    void BackStyle(int v);

protected:
    void copyFrom(const Control& src) override;
    bool HasTabIndex() const override { return false; }

private:
    int m_shape = 0;
    // With this and m_backStyle 0, a new shape shows its outline and nothing inside it.
    int m_fillStyle = 1;
    long m_fillColor = 0;
    long m_borderColor = 0x80000008;
    int m_borderWidth = 1;
    int m_borderStyle = 1;
    int m_backStyle = 0;
};

} // namespace forms
