#pragma once
// Picture box: a container that can also be drawn on.  Drawing (Cls, Line,
// PSet, Circle, Print) goes into a kept image, so what is drawn stays when the
// box is covered and shown again (AutoRedraw).  Coordinates are twips; Print
// writes at CurrentX/CurrentY and moves CurrentY down one line.
#include "platform/forms/Control.h"

#include <QImage>
#include <QPixmap>

class QPainter;

namespace forms {

class PictureBox : public Control {
public:
    PictureBox();
    QString TypeName() const override { return QStringLiteral("PictureBox"); }
    bool IsContainer() const override { return true; }

    bool AutoRedraw() const { return m_autoRedraw; }
    void AutoRedraw(bool v) { m_autoRedraw = v; }
    bool AutoSize() const { return m_autoSize; }
    void AutoSize(bool v);
    int BorderStyle() const { return m_borderStyle; }   // 0 none, 1 fixed single
    void BorderStyle(int v);
    QPixmap Picture() const { return m_picture; }
    void Picture(const QPixmap& p);
    double CurrentX() const { return m_currentX; }
    void CurrentX(double v) { m_currentX = v; }
    double CurrentY() const { return m_currentY; }
    void CurrentY(double v) { m_currentY = v; }
    int DrawWidth() const { return m_drawWidth; }     // pixels
    void DrawWidth(int v) { m_drawWidth = std::max(1, v); }
    int DrawStyle() const { return m_drawStyle; }     // 0 solid, 1 dash, 2 dot
    void DrawStyle(int v) { m_drawStyle = v; }
    int FillStyle() const { return m_fillStyle; }     // 0 solid, 1 transparent
    void FillStyle(int v) { m_fillStyle = v; }
    long FillColor() const { return m_fillColor; }
    void FillColor(long v) { m_fillColor = v; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Clears the drawing and puts CurrentX/CurrentY back to 0.
    void Cls();
    // Line (x1, y1)-(x2, y2), colour (-1: ForeColor), box: 0 line, 1 "B", 2 "BF".
    void Line(double x1, double y1, double x2, double y2, long colour = -1, int box = 0);
    void PSet(double x, double y, long colour = -1);
    void Circle(double x, double y, double radius, long colour = -1);
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    void PaintPicture(const QPixmap& picture, double x, double y, double width = -1, double height = -1);
    // The drawing as an image (for copying to a printer or a file).
    QImage Image() const { return m_layer; }

    std::function<void()> Paint;
    std::function<void()> Resize;
    std::function<void()> Change;

    // Internal: paints background, picture and drawing.
    void paintTo(QPainter& p);

protected:
    void applyGeometry() override;
    void copyFrom(const Control& src) override;
    bool clickOnMouseUp() const override { return true; }

private:
    void ensureLayer();
    QColor colourOf(long colour) const;
    QImage m_layer;
    QPixmap m_picture;
    bool m_autoRedraw = false;
    bool m_autoSize = false;
    int m_borderStyle = 1;
    double m_currentX = 0, m_currentY = 0;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    int m_fillStyle = 1;
    long m_fillColor = 0;
};

} // namespace forms
