/*
 * Draws rows of bordered text cells on one A4 portrait page, measured in twips. PrintRow splits
 * the markup into cells and, from left to right, draws each cell's lines, sets the font style and
 * places the text. The page's font is shared state: the size lasts between rows, while the styles
 * are set per cell and cleared after the row. The caller holds the row index, so successive calls
 * run down the page.
 */
#include "app/reports/summaries/clsCanvasTextDrawer.h"

#include "platform/report/Report.h"

#include <QStringList>

clsCanvasTextDrawer::clsCanvasTextDrawer()
{
    const QSize size = report::PaperSizeTwips(report::ddPaperA4, report::ddOPortrait);
    m_canvas = std::make_shared<report::Page>(size.width(), size.height());
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    font.setBold(false);
    font.setItalic(false);
    m_canvas->Font = font;
    m_canvas->ForeColor = Qt::black;
}

void clsCanvasTextDrawer::FontSize(double points)
{
    if (m_canvas && points > 0) m_canvas->Font.setPointSizeF(points);
}

void clsCanvasTextDrawer::PrintRow(const QString& strRowMarkup, long& lngRowIndex, bool blnAllowDoubleHeight)
{
    if (!m_canvas) return;
    report::Page& page = *m_canvas;
    const long row = lngRowIndex;
    long column = 1;
    // The split comes before "[pIpE]" is replaced, so a bar inside a text does not start a new
    // cell.
    for (const QString& rawCell : strRowMarkup.split(QLatin1Char('|'))) {
        const QStringList f = rawCell.trimmed().split(QLatin1Char('\\'));
        const QString flags = f.value(0);
        QString text = f.value(1);
        text.replace(QStringLiteral("[pIpE]"), QStringLiteral("|"));
        const long width = f.value(2).trimmed().toLong();
        const QString align = f.size() > 3 ? f.value(3).trimmed().toUpper() : QString();
        const int alignment = align == QLatin1String("L") ? 0 : align == QLatin1String("R") ? 1 : 2;

        // The cell's lines: its left edge is the line of the column before it.
        const int xLeft = int((column - 1) * kColumnWidth + 288);
        // A cell at column 1 that is 10 wide runs from 288 to 1728, and the next, at column 11,
        // starts at 1728, so neighbours share an edge.
        const int xRight = int((column + width - 1) * kColumnWidth + 288);
        const int yTop = int((row + 3) * m_lineHeight);
        const int yBottom = int((row + 4) * m_lineHeight);
        if (flags.contains(QLatin1Char('<'))) page.DrawLine(xLeft, yTop, xLeft, yBottom);
        if (flags.contains(QLatin1Char('>'))) page.DrawLine(xRight, yTop, xRight, yBottom);
        if (flags.contains(QLatin1Char('^'))) page.DrawLine(xLeft, yTop, xRight, yTop);
        if (flags.contains(QLatin1Char('v'), Qt::CaseInsensitive)) page.DrawLine(xLeft, yBottom, xRight, yBottom);

        page.Font.setBold(f.value(4).contains(QLatin1Char('B'), Qt::CaseInsensitive));
        page.Font.setItalic(f.value(5).contains(QLatin1Char('I'), Qt::CaseInsensitive));
        page.Font.setUnderline(f.value(6).contains(QLatin1Char('U'), Qt::CaseInsensitive));
        // Without a margin this equals xLeft: 144 + 144 = 288 for column 1. The margins shift the
        // text, not the lines.
        int left = int(m_adjLeft + column * kColumnWidth + kColumnWidth);
        int cellWidth = int(width * kColumnWidth);
        if (alignment == 0) {
            left += 40;
            cellWidth -= 40;
        } else if (alignment == 2) {
            left += 20;
            cellWidth -= 20;
        }
        int height = m_lineHeight;
        const int textWidth = page.TextWidth(text);
        if (textWidth >= cellWidth) {
            if (blnAllowDoubleHeight) height *= 2;
            else cellWidth = textWidth + 15;
        }
        const int top = int((row + 3) * m_lineHeight + m_adjTop);
        page.DrawText(text, QRect(left, top, cellWidth, height), alignment);
        // Moves on by the markup width even when the text was widened, so later cells keep their
        // columns.
        column += width;
    }
    page.Font.setBold(false);
    page.Font.setItalic(false);
    page.Font.setUnderline(false);
    lngRowIndex = row + 1;
}
