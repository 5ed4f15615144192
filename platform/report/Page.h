#pragma once
// One laid-out page of a report: the items that print on it, each with its
// rectangle in twips from the page's top left corner.  Pages are the report's
// document: the preview shows them, printing and the exports draw or read them.
// A page is also a canvas: the system may draw lines and text on it directly.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace report {

enum class ItemKind { Text, RichText, Line, Shape, Image, Custom };

// Where on its page an item belongs: the body the report runs through, the
// headings that stand at the top of every page (the page header and the
// group headers repeated there), or the page footer.
enum class PagePart { Body, Heading, Footer };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QString name;        // the control's name ("" for canvas drawing)
    QRect rect;          // twips from the page's top left corner
    QString text;        // Text: the text; RichText: the plain text it shows
    QString rtf;         // RichText: the rich text
    QFont font;          // in points
    int alignment = 0;   // 0 left, 1 right, 2 centre
    int verticalAlignment = 0; // 0 top, 1 middle, 2 bottom
    bool wordWrap = true;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    bool opaque = false; // back colour filled
    QLine line;          // Line: end points in page twips
    int lineWeight = 1;  // twips
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;
    int shape = 0;       // Shape: 0 rectangle, 1 ellipse, 2 rounded rectangle
    QImage image;
    int sizeMode = 0;    // Image: 0 clip, 1 stretch, 2 zoom (keep proportions)
    std::function<void(QPainter&, const QRectF&)> paint; // Custom: draws into the rectangle (twips)

    // Page numbering: 1 the page's own number, 2 the number of pages; the
    // text is filled in once every page exists.  format is a Format picture.
    int pageNumberKind = 0;
    QString format;

    PagePart part = PagePart::Body;
};

class Page {
public:
    Page(int widthTwips, int heightTwips) : m_size(widthTwips, heightTwips) {}

    QSize size() const { return m_size; }
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }

    const std::vector<PageItem>& items() const { return m_items; }
    std::vector<PageItem>& items() { return m_items; }
    void add(PageItem item) { m_items.push_back(std::move(item)); }

    // Canvas drawing in twips.
    QFont Font;
    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    void DrawLine(int x1, int y1, int x2, int y2);
    // Text in a rectangle: alignment 0 left, 1 right, 2 centre; wrapped.
    void DrawText(const QString& text, const QRect& rect, int alignment = 0);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text, int widthTwips = 0) const;

    // Draws the page on a painter whose units are twips.
    void paint(QPainter& painter) const;

    // The page's content, one line per item: kind, name, [left,top,width,height] and text.
    QString dump() const;

private:
    QSize m_size;
    std::vector<PageItem> m_items;
};

// Draws one item on a painter whose units are twips.
void PaintItem(QPainter& painter, const PageItem& item);

} // namespace report
