/*
 * Paints the cells where a list of shown rows meets a list of shown columns, and measures texts so
 * that columns can be widened to fit them. FlexCellFont serves both jobs, so a measured width
 * belongs to the font the text is drawn in. The model holds sizes in twips and FlexTwipsToPixels
 * turns them into the pixels used here. Nothing is kept between calls: painting reads the model
 * afresh, and only FlexWidenColumnsToTexts changes it.
 */
#include "platform/forms/grid/FlexGridPainter.h"

#include "platform/forms/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QPalette>
#include <set>
#include <utility>

namespace forms {

namespace {

// The horizontal part comes from comparing with the last left and last centre constants, the
// vertical part from the remainder by 3: 0 is top, 1 middle, 2 bottom. The value 4 thus has
// remainder 1 and is centred vertically.
Qt::Alignment qtAlignment(long a)
{
    Qt::Alignment h = a <= flexAlignLeftBottom ? Qt::AlignLeft
                    : a <= flexAlignCenterBottom ? Qt::AlignHCenter : Qt::AlignRight;
    const long v = a % 3;
    return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

// Where a line lies given one of its members in the list and the block's range:
// the block may start before the first listed line (scrolled off or hidden).
std::pair<int, int> blockExtent(const std::vector<FlexGridLine>& lines, size_t at, long first, long last,
                                const std::function<int(long)>& sizeOf)
{
    int start = lines[at].pos;
    for (long i = first; i < lines[at].index; ++i)
        start -= sizeOf(i);
    int size = 0;
    for (long i = first; i <= last; ++i)
        size += sizeOf(i);
    return {start, size};
}

} // namespace

QFont FlexCellFont(const FlexGridModel& g, long row, long col)
{
    QFont font(g.FontName());
    font.setPointSizeF(g.FontSize() > 0 ? g.FontSize() : 8.25);
    const FlexCellFormat& f = g.cellFormat(row, col);
    if (!f.fontName.isEmpty())
        font.setFamily(f.fontName);
    if (f.fontSize > 0)
        font.setPointSizeF(f.fontSize);
    // The three style fields have three states: a negative value leaves the font as it is, 1 turns
    // the style on, and other values turn it off.
    if (f.bold >= 0)
        font.setBold(f.bold == 1);
    if (f.italic >= 0)
        font.setItalic(f.italic == 1);
    if (f.underline >= 0)
        font.setUnderline(f.underline == 1);
    return font;
}

int FlexCellTextWidth(const FlexGridModel& g, long row, long col)
{
    // White space at the end, line breaks included, does not widen a column. A cell with nothing
    // else in it gives 0 even when it has a picture.
    QString text = g.TextMatrix(row, col);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.isEmpty())
        return 0;
    const QFontMetrics fm(FlexCellFont(g, row, col));
    int widest = 0;
    // The CR LF pair stands first in the pattern so that it splits the text once. QRect::right()
    // is the last pixel inside the rectangle, hence the 1 added to get a width from the pen's
    // start.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        widest = std::max(widest, fm.boundingRect(line).right() + 1);
    // Margins of 2 px each side, and the picture with 2 px after it.
    const QImage& picture = g.cellFormat(row, col).picture;
    // A widest line of 50 pixels beside a 16 pixel picture needs 50 + 4 + 18 = 72.
    return widest + 4 + (picture.isNull() ? 0 : picture.width() + 2);
}

void FlexWidenColumnsToTexts(FlexGridModel& g, long except)
{
    if (g.WordWrap())
        return;
    for (long c = 0; c < g.Cols(); ++c) {
        if (c == except || g.ColWidth(c) <= 0)
            continue;
        int need = 0;
        for (long r = 0; r < g.Rows(); ++r) {
            if (g.RowHeight(r) <= 0)
                continue;
            // A block down several rows of one column still counts; only blocks across columns are
            // passed over, as their text has more than this column to lie in.
            const QRect block = g.mergedRange(r, c);
            if (block.width() > 1)
                continue;
            need = std::max(need, FlexCellTextWidth(g, r, c));
        }
        const long twips = long(need) * FlexGridModel::kTwipsPerPixel;
        // Compared in pixels, after rounding, so a column that already shows the text keeps its
        // exact twips. A need of 72 pixels is stored as 72 * 15 = 1080 twips, which converts back
        // to 72, so a second run changes nothing.
        if (FlexTwipsToPixels(g.ColWidth(c)) < need)
            g.ColWidth(c, twips);
    }
}

void PaintFlexGridCells(const FlexGridModel& g, QPainter& p, const std::vector<FlexGridLine>& rows,
                        const std::vector<FlexGridLine>& cols, const QRect& clip, const FlexGridSelectionLook& look)
{
    if (rows.empty() || cols.empty() || clip.isEmpty())
        return;
    p.save();
    // Intersecting keeps a clip the caller has already set; restore() at the end brings that clip,
    // the pen and the font back.
    p.setClipRect(clip, Qt::IntersectClip);

    // The model's rectangles hold columns as x and rows as y, so width() counts columns and
    // height() rows.
    const QRect sel = g.selection();
    const bool singleCell = sel.width() == 1 && sel.height() == 1;
    auto colPx = [&g](long c) { return FlexTwipsToPixels(g.ColWidth(c)); };
    auto rowPx = [&g](long r) { return FlexTwipsToPixels(g.RowHeight(r)); };

    const QColor gridColour = ToQColor(g.GridColor());
    const QColor gridColourFixed = ToQColor(g.GridColorFixed());

    // Merged blocks already painted, by their top left cell. A block is painted whole at the first
    // of its cells met in the lists; painting it again at the others would only repeat the work
    // over the same pixels.
    std::set<std::pair<long, long>> drawnBlocks;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        const long r = rows[ri].index;
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            const long c = cols[ci].index;
            QRect cell(cols[ci].pos, rows[ri].pos, cols[ci].size, rows[ri].size);
            const QRect block = g.mergedRange(r, c);
            if (block.width() > 1 || block.height() > 1) {
                if (!drawnBlocks.insert({block.top(), block.left()}).second)
                    continue;
                const auto [x, w] = blockExtent(cols, ci, block.left(), block.right(), colPx);
                const auto [y, h] = blockExtent(rows, ri, block.top(), block.bottom(), rowPx);
                cell = QRect(x, y, w, h);
            }
            // The top left cell of a block supplies text, format and colours for all of it, even
            // when that cell is itself scrolled out of the lists.
            const long fr = block.top(), fc = block.left();
            const FlexCellFormat& f = g.cellFormat(fr, fc);
            const bool fixed = fr < g.FixedRows() || fc < g.FixedCols();

            long back = fixed ? g.BackColorFixed() : g.BackColor();
            // Rows alternate from the first one that is not fixed: with one fixed row, rows 2, 4
            // and 6 take the alternate colour. The cell's own colours override this, and the
            // selection colours below override both.
            if (!fixed && g.BackColorAlt() >= 0 && (fr - g.FixedRows()) % 2 == 1)
                back = g.BackColorAlt();
            long fore = fixed ? g.ForeColorFixed() : g.ForeColor();
            if (f.backColor >= 0)
                back = f.backColor;
            if (f.foreColor >= 0)
                fore = f.foreColor;
            const bool inSelection = !fixed && sel.intersects(block);
            const bool isCurrent = block.contains(int(g.Col()), int(g.Row()));
            // Two cases stay unhighlighted: the current cell within a larger free selection, so
            // that it stands out, and a single selected cell when the focus frame already marks
            // it.
            if (look.highlight && inSelection && !(isCurrent && !singleCell && g.SelectionMode() == flexSelectionFree)
                && !(singleCell && look.focusRect)) {
                back = g.BackColorSel();
                fore = g.ForeColorSel();
            }
            p.fillRect(cell, ToQColor(back));

            const QFont font = FlexCellFont(g, fr, fc);

            QRect inner = cell.adjusted(2, 0, -2, 0);
            if (!f.picture.isNull()) {
                // Width and height are bounded separately, so a picture larger than the cell is
                // squeezed into it, not cropped.
                const QSize ps = f.picture.size().boundedTo(inner.size());
                const QRect pr(inner.left(), inner.top() + (inner.height() - ps.height()) / 2, ps.width(), ps.height());
                p.drawImage(pr, f.picture);
                inner.setLeft(pr.right() + 2);
            }
            const QString& text = g.TextMatrix(fr, fc);
            if (!text.isEmpty()) {
                p.setFont(font);
                p.setPen(ToQColor(fore));
                int flags = int(qtAlignment(g.effectiveAlignment(fr, fc)));
                if (g.WordWrap())
                    flags |= Qt::TextWordWrap;
                p.drawText(inner, flags, text);
            }

            const long lines = fixed ? g.GridLinesFixed() : g.GridLines();
            if (lines != flexGridNone) {
                // Lines run along the last pixel column and row inside the cell, after the text,
                // so they lie over anything that reaches the edge.
                p.setPen(fixed ? gridColourFixed : gridColour);
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
                p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
                if (fixed && lines == flexGridInset) {
                    p.setPen(QColor(Qt::white));
                    // The white edges stop one pixel short to leave the right and bottom lines
                    // whole.
                    p.drawLine(cell.left(), cell.top(), cell.right() - 1, cell.top());
                    p.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom() - 1);
                }
            }
            if (look.focusRect && isCurrent && !fixed) {
                QPen pen(ToQColor(fore));
                pen.setStyle(look.heavyFocus ? Qt::SolidLine : Qt::DotLine);
                pen.setWidth(look.heavyFocus ? 2 : 1);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                // A drawn outline reaches one pixel beyond its rectangle's right() and bottom(),
                // so the -2 keeps a thin frame clear of the grid lines there.
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
    p.restore();
}

} // namespace forms
