#pragma once
// Report geometry is kept in twips (1440 to the inch).  Fonts are given in
// points and drawn at a pixel size in twips (20 twips to the point), so that a
// painter whose units are twips (a 1440 dpi PDF writer, or any device with a
// scale applied) draws the same page everywhere, and text is measured the same
// way on every device.
#include <QFont>
#include <QRectF>
#include <QString>

namespace report {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

// The font as drawn in twips units: its point size becomes a pixel size.
QFont TwipsFont(const QFont& font);

// The height of a text wrapped into a width, in twips (an empty text is one
// line high).
int TextHeight(const QString& text, const QFont& font, int widthTwips, bool wordWrap = true);
// The width of a text on one line, in twips.
int TextWidth(const QString& text, const QFont& font);
// The height of rich text laid into a width, in twips.
int RichTextHeight(const QString& rtf, int widthTwips);

} // namespace report

class QPainter;
namespace report {
// Draws rich text laid into a rectangle of a painter whose units are twips.
void DrawRichText(QPainter& painter, const QString& rtf, const QRectF& rect);
} // namespace report
