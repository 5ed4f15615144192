/*
 * Holds the grid's contents and state and applies the rules for changing them, without drawing
 * anything. Texts, formats, height, data and merge flag live in one store per row, while column
 * properties lie in parallel arrays of m_cols entries. Setters that alter the picture check their
 * arguments, write the fields and call changed(), which tells the listener unless Redraw is off.
 * Requests to move the current cell or selection meet in Current(), and scrolling in TopRow and
 * LeftCol; these also call hooks that a derived class overrides. After a change of size,
 * clampCurrent() pulls the stored positions back inside.
 */
#include "platform/forms/grid/FlexGridModel.h"

#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace forms {

namespace {

const QString kSource = QStringLiteral("FlexGrid");

// Leaves by exception. The range-checking setters call it before they write anything, so a refused
// value leaves the grid as it was.
[[noreturn]] void fail(long number, const QString& description)
{
    throw vb::Error(number, kSource, description);
}

bool validAlignment(long a) { return a >= flexAlignLeftTop && a <= flexAlignGeneral; }

// A cell text read as a number the way the grid's sorting and General alignment
// read it: optional blanks, sign, currency sign and thousands separators.
bool parseNumber(const QString& text, double& value)
{
    // Traced for " -£1,234.50 ": the blanks go first, then the minus is noted and cut, then the
    // pound sign and the comma go, and 1234.50 is read and negated to -1234.5.
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QChar(0x00A3)) || t.startsWith(QLatin1Char('$')))
        t = t.mid(1);
    // A lone sign or currency mark counts as text, not as zero.
    if (t.isEmpty())
        return false;
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char(','));
    for (QChar ch : t)
        if (!(ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('e') || ch == QLatin1Char('E')
              || ch == QLatin1Char('-') || ch == QLatin1Char('+')))
            return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        return false;
    value = negative ? -v : v;
    return true;
}

// The numeric sort reads a text as the leading number it starts with (0 when none).
double leadingNumber(const QString& text)
{
    // A text that is a number as a whole is taken first, so "1,200" gives 1200. Failing that, the
    // pattern takes the front part: "12 boxes" gives 12, "boxes" gives 0.
    double v = 0;
    if (parseNumber(text, v))
        return v;
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto m = re.match(text);
    if (m.hasMatch())
        return m.captured(0).trimmed().toDouble();
    return 0;
}

const FlexCellFormat& defaultFormat()
{
    // One shared instance, so that cellFormat() can return a reference even for a row that stores
    // no formats.
    static const FlexCellFormat f;
    return f;
}

} // namespace

const QImage& FlexCellPicture::image() const
{
    // A cell without a picture yields a reference to one shared null image, so callers need no
    // pointer test.
    static const QImage none;
    return m_image ? *m_image : none;
}

// The values tested here are the "not set" markers: -1 for colours, font flags and alignment, 0
// for the size, empty for the name. The Cell... getters fall back to the grid's or column's
// setting on an unset value, so a new field needs its marker here and in its getter.
bool FlexCellFormat::isDefault() const
{
    return backColor == -1 && foreColor == -1 && bold == -1 && italic == -1 && underline == -1
        && alignment == -1 && fontSize == 0 && fontName.isEmpty() && picture.isNull();
}

// The starting size goes through the setters, so that the column arrays and the row stores are
// sized by the same code as later changes. The columns come first and the new rows are then fitted
// to them.
FlexGridModel::FlexGridModel()
{
    Cols(2);
    Rows(2);
}

FlexGridModel::~FlexGridModel() = default;

// While Redraw is off the notice is dropped, not queued; Redraw(true) makes up for it with a
// single Layout change.
void FlexGridModel::changed(Change kind)
{
    if (m_redraw && m_listener)
        m_listener(kind);
}

// ---------------------------------------------------------------- structure

void FlexGridModel::fitRow(RowStore& r) const
{
    // Keeps the rule that a row has exactly m_cols texts, and as many formats if it has any. The
    // unchecked indexing throughout the class rests on it.
    r.text.resize(size_t(m_cols));
    if (r.formats)
        r.formats->resize(size_t(m_cols));
}

// Rows that stay keep their contents, rows cut off are lost, and added rows come blank. The fixed
// rows shrink with the grid, so that m_fixedRows never exceeds the row count.
void FlexGridModel::Rows(long n)
{
    if (n < 0)
        fail(kErrInvalidValue, QStringLiteral("Invalid Rows value"));
    const size_t old = m_rows.size();
    // Taken before the resize, because clampCurrent() has to know whether there was a scrollable
    // row earlier.
    const bool hadRows = Rows() > m_fixedRows;
    m_rows.resize(size_t(n));
    for (size_t i = old; i < m_rows.size(); ++i)
        fitRow(m_rows[i]);
    if (m_fixedRows > n)
        m_fixedRows = n;
    clampCurrent(hadRows, true);
    changed(Change::Layout);
}

// Every row store and every per-column array must be resized together. A column cut off loses its
// texts and settings, and one added later at that index starts with the default width, General
// alignment, zero data and no merging.
void FlexGridModel::Cols(long n)
{
    if (n < 0)
        fail(kErrInvalidValue, QStringLiteral("Invalid Cols value"));
    const bool hadCols = m_cols > m_fixedCols;
    m_cols = n;
    for (auto& r : m_rows)
        fitRow(r);
    m_colWidth.resize(size_t(n), -1);
    m_colAlign.resize(size_t(n), flexAlignGeneral);
    m_colAlignFixed.resize(size_t(n), flexAlignGeneral);
    m_colData.resize(size_t(n), 0);
    m_mergeCol.resize(size_t(n), 0);
    if (m_fixedCols > n)
        m_fixedCols = n;
    clampCurrent(true, hadCols);
    changed(Change::Layout);
}

void FlexGridModel::FixedRows(long n)
{
    if (n < 0 || n > Rows())
        fail(kErrInvalidValue, QStringLiteral("Invalid FixedRows value"));
    // Read while m_fixedRows still holds the old count; after the assignment the answer would be
    // about the new layout.
    const bool hadRows = Rows() > m_fixedRows;
    m_fixedRows = n;
    clampCurrent(hadRows, true);
    changed(Change::Layout);
}

void FlexGridModel::FixedCols(long n)
{
    if (n < 0 || n > m_cols)
        fail(kErrInvalidValue, QStringLiteral("Invalid FixedCols value"));
    const bool hadCols = m_cols > m_fixedCols;
    m_fixedCols = n;
    clampCurrent(true, hadCols);
    changed(Change::Layout);
}

// Keeps the current cell, selection and scroll position inside the grid after
// its size or fixed part changed.
void FlexGridModel::clampCurrent(bool hadScrollRows, bool hadScrollCols)
{
    // An empty grid has no last row, yet the position is held at 0 rather than -1. Row 0 does not
    // exist then, which is why the members working on the current cell call checkCell() first.
    const long lastRow = std::max(0L, Rows() - 1);
    const long lastCol = std::max(0L, m_cols - 1);
    auto clamp = [](long v, long lo, long hi) { return std::max(lo, std::min(v, hi)); };
    // The fields are written directly, not through Current(), so a cell moved by a resize does not
    // set off the current-cell and selection hooks.
    long row = clamp(m_row, 0, lastRow), col = clamp(m_col, 0, lastCol);
    m_row = row;
    m_col = col;
    m_rowSel = clamp(m_rowSel, 0, lastRow);
    m_colSel = clamp(m_colSel, 0, lastCol);
    // A grid gaining its first scrollable row or column puts the current cell there.
    if (!hadScrollRows && Rows() > m_fixedRows && m_row < m_fixedRows)
        m_row = m_rowSel = m_fixedRows;
    // With one fixed column in a one-column grid the current column is 0. After Cols(4) it becomes
    // 1, the first scrollable one. If scrollable columns existed before, a current cell in the
    // fixed part is left there.
    if (!hadScrollCols && m_cols > m_fixedCols && m_col < m_fixedCols)
        m_col = m_colSel = m_fixedCols;
    // The lower limit is the first scrollable row, or the last row when all are fixed: with 2
    // rows, both fixed, m_topRow is held at 1.
    m_topRow = clamp(m_topRow, std::min(m_fixedRows, lastRow), lastRow);
    m_leftCol = clamp(m_leftCol, std::min(m_fixedCols, lastCol), lastCol);
    if (m_topRow < m_fixedRows && Rows() > m_fixedRows)
        m_topRow = m_fixedRows;
    if (m_leftCol < m_fixedCols && m_cols > m_fixedCols)
        m_leftCol = m_fixedCols;
}

void FlexGridModel::checkRow(long row, const char* where) const
{
    if (row < 0 || row >= Rows())
        fail(kErrSubscript, QStringLiteral("Subscript out of range (row %1 in %2)").arg(row).arg(QLatin1String(where)));
}

void FlexGridModel::checkCol(long col, const char* where) const
{
    if (col < 0 || col >= m_cols)
        fail(kErrSubscript, QStringLiteral("Subscript out of range (column %1 in %2)").arg(col).arg(QLatin1String(where)));
}

void FlexGridModel::checkCell(long row, long col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        fail(kErrSubscript, QStringLiteral("Subscript out of range (cell %1, %2)").arg(row).arg(col));
}

// ---------------------------------------------------------------- texts

const QString& FlexGridModel::TextMatrix(long row, long col) const
{
    checkCell(row, col);
    // The reference points into the row store, so it must not be kept across a change of the rows,
    // the columns or this text.
    return m_rows[size_t(row)].text[size_t(col)];
}

void FlexGridModel::TextMatrix(long row, long col, const QString& text)
{
    checkCell(row, col);
    m_rows[size_t(row)].text[size_t(col)] = text;
    changed();
}

// Swaps a whole row of texts in one step with a single notice, and hands back the old ones without
// copying the strings. The count must equal m_cols, or the row would break the rule that fitRow()
// keeps. Formats, height and data stay with the row.
std::vector<QString> FlexGridModel::ExchangeRowTexts(long row, std::vector<QString> texts)
{
    checkRow(row, "ExchangeRowTexts");
    if (long(texts.size()) != m_cols)
        fail(kErrInvalidValue, QStringLiteral("Invalid row texts (%1 for %2 columns)").arg(texts.size()).arg(m_cols));
    m_rows[size_t(row)].text.swap(texts);
    changed();
    return texts;
}

// Cells are numbered along the rows: with 4 columns, index 9 is row 2, column 1. The test for no
// columns prevents a division by zero, and an index past the end is caught by TextMatrix().
QString FlexGridModel::TextArray(long index) const
{
    if (m_cols == 0 || index < 0)
        fail(kErrSubscript, QStringLiteral("Subscript out of range"));
    return TextMatrix(index / m_cols, index % m_cols);
}

void FlexGridModel::TextArray(long index, const QString& text)
{
    if (m_cols == 0 || index < 0)
        fail(kErrSubscript, QStringLiteral("Subscript out of range"));
    TextMatrix(index / m_cols, index % m_cols, text);
}

QString FlexGridModel::Text() const
{
    return TextMatrix(m_row, m_col);
}

void FlexGridModel::Text(const QString& text)
{
    checkCell(m_row, m_col);
    // With flexFillRepeat the text goes into every cell of the selection, otherwise into the
    // current cell alone. The listener hears of it once in both cases.
    if (m_fillStyle == flexFillRepeat) {
        const QRect s = selection();
        for (long r = s.top(); r <= s.bottom(); ++r)
            for (long c = s.left(); c <= s.right(); ++c)
                m_rows[size_t(r)].text[size_t(c)] = text;
    } else {
        m_rows[size_t(m_row)].text[size_t(m_col)] = text;
    }
    changed();
}

// ---------------------------------------------------------------- current cell

QRect FlexGridModel::selection() const
{
    // The current cell may be any corner, so the ends are sorted first. Columns are x and rows are
    // y: current cell (5, 3) with RowSel 2 and ColSel 1 gives left 1, top 2, width 3, height 4.
    // QRect's right() and bottom() are inclusive, hence the <= in the loops over it.
    const long l = std::min(m_col, m_colSel), r = std::max(m_col, m_colSel);
    const long t = std::min(m_row, m_rowSel), b = std::max(m_row, m_rowSel);
    return QRect(int(l), int(t), int(r - l + 1), int(b - t + 1));
}

// Does no range checks; the setters below make them. The order matters: currentCellChanging() runs
// while the fields still name the old cell, currentCellChanged() once they name the new one, and
// selectionChanged() last, only if the rectangle differs. The change notice goes out even when
// nothing moved.
void FlexGridModel::Current(long row, long col, long rowSel, long colSel)
{
    const bool cellMoves = row != m_row || col != m_col;
    const QRect oldSel = selection();
    if (cellMoves)
        currentCellChanging();
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if (cellMoves)
        currentCellChanged();
    if (oldSel != selection())
        selectionChanged();
    changed(Change::Current);
}

void FlexGridModel::Row(long r)
{
    if (r < 0 || r >= Rows())
        fail(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    // Setting the row collapses the selection to that row but keeps its column span. RowSel must
    // therefore be set after Row: Row(3) then RowSel(6) selects rows 3 to 6, the reverse order
    // only row 3.
    Current(r, m_col, r, m_colSel);
}

void FlexGridModel::Col(long c)
{
    if (c < 0 || c >= m_cols)
        fail(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    // As with Row, the column span collapses to the new column while the row span stays.
    Current(m_row, c, m_rowSel, c);
}

void FlexGridModel::RowSel(long r)
{
    if (r < 0 || r >= Rows())
        fail(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    Current(m_row, m_col, r, m_colSel);
}

void FlexGridModel::ColSel(long c)
{
    if (c < 0 || c >= m_cols)
        fail(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    Current(m_row, m_col, m_rowSel, c);
}

// Sets both corners in one move, so the hooks run once instead of once per setter. All four values
// are checked before any is stored.
void FlexGridModel::select(long row, long col, long rowSel, long colSel)
{
    if (row < 0 || row >= Rows() || rowSel < 0 || rowSel >= Rows())
        fail(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    if (col < 0 || col >= m_cols || colSel < 0 || colSel >= m_cols)
        fail(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    Current(row, col, rowSel, colSel);
}

void FlexGridModel::SelectionMode(long v)
{
    if (v < flexSelectionFree || v > flexSelectionByColumn)
        fail(kErrInvalidValue, QStringLiteral("Invalid SelectionMode value"));
    // Stored only: a selection already made is not reshaped and no notice is sent.
    m_selectionMode = v;
}

// ---------------------------------------------------------------- geometry

long FlexGridModel::ColWidth(long col) const
{
    checkCol(col, "ColWidth");
    const long w = m_colWidth[size_t(col)];
    // A stored -1 stands for the default width and is translated here, so callers get 0 for a
    // hidden column and never a negative value.
    return w < 0 ? kDefaultColWidth : w;
}

void FlexGridModel::ColWidth(long col, long twips)
{
    checkCol(col, "ColWidth");
    // -1 is allowed, as it returns the column to the default width; 0 hides it.
    if (twips < -1)
        fail(kErrInvalidValue, QStringLiteral("Invalid ColWidth value"));
    m_colWidth[size_t(col)] = twips;
    changed(Change::Layout);
}

long FlexGridModel::RowHeight(long row) const
{
    checkRow(row, "RowHeight");
    // Follows the same convention as column widths: -1 stored means the default height, 0 a hidden
    // row.
    const long h = m_rows[size_t(row)].height;
    return h < 0 ? kDefaultRowHeight : h;
}

void FlexGridModel::RowHeight(long row, long twips)
{
    checkRow(row, "RowHeight");
    if (twips < -1)
        fail(kErrInvalidValue, QStringLiteral("Invalid RowHeight value"));
    m_rows[size_t(row)].height = twips;
    changed(Change::Layout);
}

// Gives the left edge in twips as currently scrolled. Fixed columns do not move; the others start
// after them, counted from m_leftCol. With one fixed column, all widths 1000 and m_leftCol 3,
// column 4 lies at 2000, column 2 at 0 and column 1 at -1000.
long FlexGridModel::ColPos(long col) const
{
    checkCol(col, "ColPos");
    long x = 0;
    if (col < m_fixedCols) {
        for (long c = 0; c < col; ++c)
            x += ColWidth(c);
        return x;
    }
    for (long c = 0; c < m_fixedCols; ++c)
        x += ColWidth(c);
    if (col >= m_leftCol) {
        for (long c = m_leftCol; c < col; ++c)
            x += ColWidth(c);
    } else {
        // A column scrolled off is placed to the left of the scrollable area's edge, so its result
        // may fall under the fixed columns or below zero.
        for (long c = col; c < m_leftCol; ++c)
            x -= ColWidth(c);
    }
    return x;
}

// The vertical counterpart of ColPos: fixed rows are summed from the top, the others relative to
// m_topRow, with rows scrolled off counted backwards.
long FlexGridModel::RowPos(long row) const
{
    checkRow(row, "RowPos");
    long y = 0;
    if (row < m_fixedRows) {
        for (long r = 0; r < row; ++r)
            y += RowHeight(r);
        return y;
    }
    for (long r = 0; r < m_fixedRows; ++r)
        y += RowHeight(r);
    if (row >= m_topRow) {
        for (long r = m_topRow; r < row; ++r)
            y += RowHeight(r);
    } else {
        for (long r = row; r < m_topRow; ++r)
            y -= RowHeight(r);
    }
    return y;
}

// A column counts as visible when its left edge is inside the client width, even if its right part
// is cut off. The width comes from setClientSize(), so the answer is only as current as that call.
bool FlexGridModel::ColIsVisible(long col) const
{
    const long w = ColWidth(col);
    if (w == 0)
        return false;
    long fixedWidth = 0;
    for (long c = 0; c < m_fixedCols; ++c)
        fixedWidth += ColWidth(c);
    const long x = ColPos(col);
    // A scrollable column starting before the end of the fixed ones has been scrolled away beneath
    // them, even if its position is not negative.
    if (col >= m_fixedCols && x < fixedWidth)
        return false;
    return x < m_clientWidth;
}

bool FlexGridModel::RowIsVisible(long row) const
{
    const long h = RowHeight(row);
    if (h == 0)
        return false;
    long fixedHeight = 0;
    for (long r = 0; r < m_fixedRows; ++r)
        fixedHeight += RowHeight(r);
    const long y = RowPos(row);
    // Rows scrolled off lie above the lower edge of the fixed rows; RowPos() alone would not tell
    // them from shown ones.
    if (row >= m_fixedRows && y < fixedHeight)
        return false;
    return y < m_clientHeight;
}

void FlexGridModel::TopRow(long r)
{
    if (r < 0 || r >= Rows())
        fail(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    // A fixed row cannot be the top one, so a request for it is raised to the first scrollable
    // row: with 2 fixed rows, TopRow(0) gives 2. When all rows are fixed the last one is used.
    r = std::max(r, std::min(m_fixedRows, Rows() - 1));
    if (r == m_topRow)
        return;
    // An unchanged position has returned by now, so scrolled() runs only for a real move. It sees
    // the new position and is called even while Redraw is off, unlike the listener.
    m_topRow = r;
    scrolled();
    changed(Change::Scroll);
}

void FlexGridModel::LeftCol(long c)
{
    if (c < 0 || c >= m_cols)
        fail(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    // The same rule as for TopRow: the fixed columns are skipped, and the limit m_cols - 1 keeps
    // the result a valid index when all are fixed.
    c = std::max(c, std::min(m_fixedCols, m_cols - 1));
    if (c == m_leftCol)
        return;
    m_leftCol = c;
    scrolled();
    changed(Change::Scroll);
}

// Sets the limits that ColIsVisible() and RowIsVisible() test against, without sending a notice.
void FlexGridModel::setClientSize(long widthTwips, long heightTwips)
{
    m_clientWidth = widthTwips;
    m_clientHeight = heightTwips;
}

// ---------------------------------------------------------------- alignment

long FlexGridModel::ColAlignment(long col) const
{
    checkCol(col, "ColAlignment");
    return m_colAlign[size_t(col)];
}

void FlexGridModel::ColAlignment(long col, long alignment)
{
    checkCol(col, "ColAlignment");
    if (!validAlignment(alignment))
        fail(kErrInvalidValue, QStringLiteral("Invalid ColAlignment value"));
    m_colAlign[size_t(col)] = alignment;
    changed();
}

long FlexGridModel::ColAlignmentFixed(long col) const
{
    checkCol(col, "ColAlignmentFixed");
    return m_colAlignFixed[size_t(col)];
}

void FlexGridModel::ColAlignmentFixed(long col, long alignment)
{
    checkCol(col, "ColAlignmentFixed");
    if (!validAlignment(alignment))
        fail(kErrInvalidValue, QStringLiteral("Invalid ColAlignmentFixed value"));
    m_colAlignFixed[size_t(col)] = alignment;
    changed();
}

// The cell's own alignment comes first, then the column's. The fixed variant is chosen by row
// alone, so a fixed column's cells below the fixed rows follow ColAlignment.
long FlexGridModel::effectiveAlignment(long row, long col) const
{
    const FlexCellFormat& f = cellFormat(row, col);
    long a = f.alignment >= 0 ? f.alignment
                              : (row < m_fixedRows ? m_colAlignFixed[size_t(col)] : m_colAlign[size_t(col)]);
    // General is settled by the text: "1,250" reads as a number and goes right, "N/A" goes left. A
    // General set on the cell itself also ends here instead of falling back to the column.
    if (a == flexAlignGeneral) {
        double v;
        a = parseNumber(m_rows[size_t(row)].text[size_t(col)], v) ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    return a;
}

// ---------------------------------------------------------------- cell formats

void FlexGridModel::FillStyle(long style)
{
    if (style != flexFillSingle && style != flexFillRepeat)
        fail(kErrInvalidValue, QStringLiteral("Invalid FillStyle value"));
    m_fillStyle = style;
}

const FlexCellFormat& FlexGridModel::cellFormat(long row, long col) const
{
    checkCell(row, col);
    const auto& f = m_rows[size_t(row)].formats;
    // Reading does not allocate: a row that was never formatted answers with the shared default.
    return f ? (*f)[size_t(col)] : defaultFormat();
}

// For writing. The first format set in a row creates formats for all its columns, so that the
// vector can be indexed by column. It does no range check; callers must have made one.
FlexCellFormat& FlexGridModel::formatFor(long row, long col)
{
    auto& f = m_rows[size_t(row)].formats;
    if (!f)
        f = std::make_unique<std::vector<FlexCellFormat>>(size_t(m_cols));
    return (*f)[size_t(col)];
}

// Shared by the CellXxx setters. The current cell is checked first because an empty grid still has
// position 0, 0; after that the format change goes to the current cell or, with flexFillRepeat, to
// the whole selection.
template <class Fn> void FlexGridModel::applyToSelection(Fn fn)
{
    checkCell(m_row, m_col);
    if (m_fillStyle == flexFillRepeat) {
        const QRect s = selection();
        for (long r = s.top(); r <= s.bottom(); ++r)
            for (long c = s.left(); c <= s.right(); ++c)
                fn(formatFor(r, c));
    } else {
        fn(formatFor(m_row, m_col));
    }
    changed();
}

long FlexGridModel::CellBackColor() const
{
    const auto& f = cellFormat(m_row, m_col);
    // A negative colour means none was set, so the grid's colour shows. Here a fixed row or a
    // fixed column is enough for the fixed colour, while alignment looks at the row only.
    if (f.backColor >= 0)
        return f.backColor;
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_backColorFixed : m_backColor;
}

void FlexGridModel::CellBackColor(long colour)
{
    applyToSelection([colour](FlexCellFormat& f) { f.backColor = colour; });
}

long FlexGridModel::CellForeColor() const
{
    const auto& f = cellFormat(m_row, m_col);
    if (f.foreColor >= 0)
        return f.foreColor;
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_foreColorFixed : m_foreColor;
}

void FlexGridModel::CellForeColor(long colour)
{
    applyToSelection([colour](FlexCellFormat& f) { f.foreColor = colour; });
}

// The flag has three states: -1 not set, 0 off, 1 on. The getter reports the first two as false,
// but the setter stores 0 for false, so the cell no longer counts as isDefault().
bool FlexGridModel::CellFontBold() const { return cellFormat(m_row, m_col).bold == 1; }
void FlexGridModel::CellFontBold(bool on)
{
    applyToSelection([on](FlexCellFormat& f) { f.bold = on ? 1 : 0; });
}

bool FlexGridModel::CellFontItalic() const { return cellFormat(m_row, m_col).italic == 1; }
void FlexGridModel::CellFontItalic(bool on)
{
    applyToSelection([on](FlexCellFormat& f) { f.italic = on ? 1 : 0; });
}

bool FlexGridModel::CellFontUnderline() const { return cellFormat(m_row, m_col).underline == 1; }
void FlexGridModel::CellFontUnderline(bool on)
{
    applyToSelection([on](FlexCellFormat& f) { f.underline = on ? 1 : 0; });
}

QString FlexGridModel::CellFontName() const
{
    const auto& f = cellFormat(m_row, m_col);
    // An empty name stands for the grid's font, so assigning an empty name takes the cell's own
    // font away again.
    return f.fontName.isEmpty() ? m_fontName : f.fontName;
}

void FlexGridModel::CellFontName(const QString& name)
{
    applyToSelection([&name](FlexCellFormat& f) { f.fontName = name; });
}

float FlexGridModel::CellFontSize() const
{
    const auto& f = cellFormat(m_row, m_col);
    return f.fontSize > 0 ? f.fontSize : m_fontSize;
}

void FlexGridModel::CellFontSize(float points)
{
    // Zero is refused because a stored 0 means "use the grid's size".
    if (points <= 0 || points > 2048)
        fail(kErrInvalidValue, QStringLiteral("Invalid CellFontSize value"));
    applyToSelection([points](FlexCellFormat& f) { f.fontSize = points; });
}

long FlexGridModel::CellAlignment() const
{
    const auto& f = cellFormat(m_row, m_col);
    if (f.alignment >= 0)
        return f.alignment;
    // May return General as it stands; effectiveAlignment() is the one that resolves it to left or
    // right by the text.
    return m_row < m_fixedRows ? m_colAlignFixed[size_t(m_col)] : m_colAlign[size_t(m_col)];
}

void FlexGridModel::CellAlignment(long alignment)
{
    if (!validAlignment(alignment))
        fail(kErrInvalidValue, QStringLiteral("Invalid CellAlignment value"));
    // The range check above comes before the narrowing to signed char, which could otherwise turn
    // a large value into a valid-looking one.
    applyToSelection([alignment](FlexCellFormat& f) { f.alignment = static_cast<signed char>(alignment); });
}

QImage FlexGridModel::CellPicture() const { return cellFormat(m_row, m_col).picture; }
// Addresses the cell directly, so neither FillStyle nor the current cell and selection play a
// part, and none of them is disturbed.
void FlexGridModel::setCellBackColor(long row, long col, long colour)
{
    checkCell(row, col);
    formatFor(row, col).backColor = colour;
    changed();
}

void FlexGridModel::setCellPicture(long row, long col, const QImage& picture)
{
    checkCell(row, col);
    formatFor(row, col).picture = picture;
    changed();
}

void FlexGridModel::CellPicture(const QImage& picture)
{
    applyToSelection([&picture](FlexCellFormat& f) { f.picture = picture; });
}

// ---------------------------------------------------------------- merging

void FlexGridModel::MergeCells(long mode)
{
    if (mode < flexMergeNever || mode > flexMergeFixedOnly)
        fail(kErrInvalidValue, QStringLiteral("Invalid MergeCells value"));
    m_mergeCells = mode;
    changed();
}

bool FlexGridModel::MergeRow(long row) const
{
    checkRow(row, "MergeRow");
    return m_rows[size_t(row)].merge;
}

void FlexGridModel::MergeRow(long row, bool on)
{
    checkRow(row, "MergeRow");
    m_rows[size_t(row)].merge = on;
    changed();
}

bool FlexGridModel::MergeCol(long col) const
{
    checkCol(col, "MergeCol");
    return m_mergeCol[size_t(col)] != 0;
}

void FlexGridModel::MergeCol(long col, bool on)
{
    checkCol(col, "MergeCol");
    m_mergeCol[size_t(col)] = on ? 1 : 0;
    changed();
}

// In the fixed-only mode one fixed coordinate is enough, so a cell in a fixed column may merge in
// any row.
bool FlexGridModel::mergeAllowedAt(long row, long col) const
{
    if (m_mergeCells == flexMergeNever)
        return false;
    if (m_mergeCells == flexMergeFixedOnly)
        return row < m_fixedRows || col < m_fixedCols;
    return true;
}

// Two neighbouring cells of a row show as one when the row may merge, both
// cells may merge, they lie on the same side of the fixed columns and their
// texts are equal.  Under the column-restricting modes the cells above must
// be joined too, all the way up.
bool FlexGridModel::canMergeH(long row, long c1, long c2) const
{
    auto basic = [this, c1, c2](long r) {
        const RowStore& rs = m_rows[size_t(r)];
        // Blank texts are equal too, so neighbouring empty cells join when the row's flag is set.
        return rs.merge && mergeAllowedAt(r, c1) && mergeAllowedAt(r, c2)
            && ((c1 < m_fixedCols) == (c2 < m_fixedCols)) && rs.text[size_t(c1)] == rs.text[size_t(c2)];
    };
    if (!basic(row))
        return false;
    // Each row above, up to row 0, must pass the same test, its own MergeRow flag included. A span
    // can thus only be as wide as the one above it: if row 0 reads "A", "B", no row below joins
    // those two columns.
    if (m_mergeCells == flexMergeRestrictColumns || m_mergeCells == flexMergeRestrictAll) {
        for (long r = row - 1; r >= 0; --r)
            if (!basic(r))
                return false;
    }
    return true;
}

long FlexGridModel::hSpanLeft(long row, long col) const
{
    // Walks pair by pair, so for the texts "A", "A", "B" column 1 goes back to 0 and column 2
    // stays where it is.
    while (col > 0 && canMergeH(row, col - 1, col))
        --col;
    return col;
}

long FlexGridModel::hSpanRight(long row, long col) const
{
    while (col + 1 < m_cols && canMergeH(row, col, col + 1))
        ++col;
    return col;
}

// Two cells one above the other show as one when the column may merge, both
// cells may merge and are not already joined across their rows, they lie on
// the same side of the fixed rows and their texts are equal.  Under the
// row-restricting modes the cells to the left must be joined too.
bool FlexGridModel::canMergeV(long r1, long r2, long col) const
{
    auto basic = [this, r1, r2](long c) {
        if (!m_mergeCol[size_t(c)] || !mergeAllowedAt(r1, c) || !mergeAllowedAt(r2, c))
            return false;
        if ((r1 < m_fixedRows) != (r2 < m_fixedRows))
            return false;
        if (m_rows[size_t(r1)].text[size_t(c)] != m_rows[size_t(r2)].text[size_t(c)])
            return false;
        // A cell already in a horizontal span must not join a vertical one too, or blocks would
        // overlap. Both rows are tested against both neighbours.
        for (long r : {r1, r2}) {
            if (c > 0 && canMergeH(r, c - 1, c))
                return false;
            if (c + 1 < m_cols && canMergeH(r, c, c + 1))
                return false;
        }
        return true;
    };
    if (!basic(col))
        return false;
    // The whole test is repeated for each column to the left, so a vertical block cannot run past
    // a break in any of them: groups in column 1 end where those in column 0 end.
    if (m_mergeCells == flexMergeRestrictRows || m_mergeCells == flexMergeRestrictAll) {
        for (long c = col - 1; c >= 0; --c)
            if (!basic(c))
                return false;
    }
    return true;
}

// Returns the block a cell belongs to, with columns as x and rows as y. Horizontal joining has
// priority, so a block is either one row high or one column wide; an unmerged cell gives a 1 by 1
// rectangle.
QRect FlexGridModel::mergedRange(long row, long col) const
{
    checkCell(row, col);
    if (m_mergeCells == flexMergeNever)
        return QRect(int(col), int(row), 1, 1);
    const long left = hSpanLeft(row, col), right = hSpanRight(row, col);
    if (right > left)
        return QRect(int(left), int(row), int(right - left + 1), 1);
    long top = row, bottom = row;
    while (top > 0 && canMergeV(top - 1, top, col))
        --top;
    while (bottom + 1 < Rows() && canMergeV(bottom, bottom + 1, col))
        ++bottom;
    return QRect(int(col), int(top), 1, int(bottom - top + 1));
}

// ---------------------------------------------------------------- row / column data

long FlexGridModel::RowData(long row) const
{
    checkRow(row, "RowData");
    // The value is part of the row store and so travels with the row when rows are sorted,
    // reordered, inserted or removed. Setting it sends no notice.
    return m_rows[size_t(row)].data;
}

void FlexGridModel::RowData(long row, long value)
{
    checkRow(row, "RowData");
    m_rows[size_t(row)].data = value;
}

long FlexGridModel::ColData(long col) const
{
    checkCol(col, "ColData");
    return m_colData[size_t(col)];
}

void FlexGridModel::ColData(long col, long value)
{
    checkCol(col, "ColData");
    m_colData[size_t(col)] = value;
}

// ---------------------------------------------------------------- rows, clip, sort

void FlexGridModel::AddItem(const QString& item, long index)
{
    // -1 appends; an index equal to the row count does the same.
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        fail(kErrSubscript, QStringLiteral("Subscript out of range (AddItem row %1)").arg(index));
    RowStore rs;
    fitRow(rs);
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Surplus parts are dropped and missing ones leave blank cells: in a 3-column grid "a", tab,
    // "b" fills columns 0 and 1.
    for (long c = 0; c < m_cols && c < parts.size(); ++c)
        rs.text[size_t(c)] = parts[c];
    const bool hadRows = Rows() > m_fixedRows;
    m_rows.insert(m_rows.begin() + index, std::move(rs));
    // The current cell and selection keep their indices, so after an insertion above them they
    // name the row that moved into that place.
    clampCurrent(hadRows, true);
    changed(Change::Layout);
}

void FlexGridModel::RemoveItem(long index)
{
    if (index < 0 || index >= Rows())
        fail(kErrSubscript, QStringLiteral("Subscript out of range (RemoveItem row %1)").arg(index));
    if (index < m_fixedRows)
        fail(kErrSubscript, QStringLiteral("Cannot remove a fixed row"));
    // One scrollable row must remain here. Setting Rows to the fixed count is the way to have
    // none.
    if (Rows() - m_fixedRows <= 1)
        fail(kErrRemoveLastRow, QStringLiteral("Cannot remove last non-fixed row"));
    m_rows.erase(m_rows.begin() + index);
    clampCurrent(true, true);
    changed(Change::Layout);
}

// Blanks the texts and formats of all rows, fixed ones included. The size, row heights, column
// widths, merge flags and row data stay.
void FlexGridModel::Clear()
{
    for (auto& r : m_rows) {
        for (auto& t : r.text)
            t.clear();
        r.formats.reset();
    }
    changed();
}

QString FlexGridModel::Clip() const
{
    checkCell(m_row, m_col);
    const QRect s = selection();
    QString out;
    // Cells are parted by tabs and rows by CR, with none after the last: a 2 by 2 selection gives
    // a, tab, b, CR, c, tab, d.
    for (long r = s.top(); r <= s.bottom(); ++r) {
        if (r > s.top())
            out += QLatin1Char('\r');
        for (long c = s.left(); c <= s.right(); ++c) {
            if (c > s.left())
                out += QLatin1Char('\t');
            out += m_rows[size_t(r)].text[size_t(c)];
        }
    }
    return out;
}

void FlexGridModel::Clip(const QString& text)
{
    checkCell(m_row, m_col);
    const QRect s = selection();
    // CR LF stands first in the pattern so that it counts as one break, not as two with an empty
    // row between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A break at the very end closes the last line and does not start another, which would blank
    // the first cell of one more row. A single empty text is kept and blanks the first cell.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // The selection is the limit: lines and cells beyond it are dropped, and cells that the text
    // does not reach keep their contents.
    for (long i = 0; i < lines.size() && s.top() + i <= s.bottom(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (long j = 0; j < cells.size() && s.left() + j <= s.right(); ++j)
            m_rows[size_t(s.top() + i)].text[size_t(s.left() + j)] = cells[j];
    }
    changed();
}

// Sorts the scrollable rows by the columns from Col to ColSel, the leftmost being the first key.
// Keys are prepared, a list of row offsets is sorted, and only then are the rows moved. The
// current cell and selection keep their indices.
void FlexGridModel::Sort(long order)
{
    if (order < flexSortNone || order > flexSortStringDescending)
        fail(kErrInvalidValue, QStringLiteral("Invalid Sort value"));
    if (order == flexSortNone || Rows() - m_fixedRows < 2 || m_cols == 0)
        return;
    const long c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    const long first = m_fixedRows, n = Rows() - m_fixedRows, nk = c2 - c1 + 1;
    // Rests on the numbering of the sort constants: an even order is taken as descending, so a new
    // constant must fit that pattern.
    const bool descending = order % 2 == 0;

    // Keys are read once: numbers for the numeric and generic orders.
    std::vector<double> num;
    std::vector<char> isNum;
    const bool numeric = order == flexSortNumericAscending || order == flexSortNumericDescending;
    const bool generic = order == flexSortGenericAscending || order == flexSortGenericDescending;
    if (numeric || generic) {
        // Both arrays are laid out row by row: key k of row offset i is at i * nk + k. With 2 key
        // columns, the second key of offset 3 is at 7.
        num.resize(size_t(n * nk));
        isNum.resize(size_t(n * nk));
        for (long i = 0; i < n; ++i)
            for (long k = 0; k < nk; ++k) {
                const QString& t = m_rows[size_t(first + i)].text[size_t(c1 + k)];
                double v = 0;
                const bool ok = parseNumber(t, v);
                isNum[size_t(i * nk + k)] = ok;
                // In a numeric order "12 boxes" still sorts as 12. In a generic order it is a
                // text, and the 0 stored here is not used.
                num[size_t(i * nk + k)] = ok ? v : (numeric ? leadingNumber(t) : 0);
            }
    }
    const Qt::CaseSensitivity cs =
        (order == flexSortStringAscending || order == flexSortStringDescending) ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // The arguments a and b are offsets from the first scrollable row, not grid rows. The result
    // is negative, zero or positive in ascending sense; the caller turns it round for descending
    // orders.
    auto compareKey = [&](long a, long b, long k) -> int {
        if (numeric) {
            const double x = num[size_t(a * nk + k)], y = num[size_t(b * nk + k)];
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (generic) {
            const bool nx = isNum[size_t(a * nk + k)], ny = isNum[size_t(b * nk + k)];
            if (nx && ny) {
                const double x = num[size_t(a * nk + k)], y = num[size_t(b * nk + k)];
                return x < y ? -1 : (x > y ? 1 : 0);
            }
            if (nx != ny)
                return nx ? -1 : 1; // numbers before texts
        }
        const QString& x = m_rows[size_t(first + a)].text[size_t(c1 + k)];
        const QString& y = m_rows[size_t(first + b)].text[size_t(c1 + k)];
        return QString::compare(x, y, cs);
    };

    std::vector<long> idx(static_cast<size_t>(n));
    // After sorting, idx[i] is the old offset of the row that belongs at i. The rows must stay put
    // until then, since the comparison reads their texts.
    std::iota(idx.begin(), idx.end(), 0L);
    std::stable_sort(idx.begin(), idx.end(), [&](long a, long b) {
        for (long k = 0; k < nk; ++k) {
            const int r = compareKey(a, b, k);
            // Descending turns the comparison round instead of reversing the finished list, so
            // rows with equal keys keep their former order both ways. It also puts texts before
            // numbers in a generic order.
            if (r != 0)
                return descending ? r > 0 : r < 0;
        }
        return false;
    });

    std::vector<RowStore> sorted;
    sorted.reserve(size_t(n));
    // Rows are moved as whole stores, so heights, formats, merge flags and data go along. A second
    // vector is needed because the source and target places overlap.
    for (long i : idx)
        sorted.push_back(std::move(m_rows[size_t(first + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    changed();
}

// order[i] is the old offset, within the scrollable rows, of the row that goes to i. With one
// fixed row, {2, 0, 1} puts grid row 3 at 1, row 1 at 2 and row 2 at 3.
void FlexGridModel::reorderRows(const std::vector<long>& order)
{
    const long first = m_fixedRows, n = Rows() - m_fixedRows;
    if (long(order.size()) != std::max(n, 0L))
        fail(kErrInvalidValue, QStringLiteral("Invalid row order"));
    // With the size already matched, values in range and without repeats make a full permutation.
    // It is checked before any move, as a repeated offset would take a row that has already been
    // emptied.
    std::vector<char> seen(order.size(), 0);
    for (long i : order) {
        if (i < 0 || i >= n || seen[size_t(i)])
            fail(kErrInvalidValue, QStringLiteral("Invalid row order"));
        seen[size_t(i)] = 1;
    }
    std::vector<RowStore> sorted;
    sorted.reserve(order.size());
    for (long i : order)
        sorted.push_back(std::move(m_rows[size_t(first + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    changed();
}

// "<Name|^Date|>Amount;|Row 1|Row 2": column headings with their alignment
// ('<' left, '^' centre, '>' right) written into row 0, and after ';' row
// headings written into column 0.  The columns become as many as the headings;
// each heading's column is made wide enough for its text.
void FlexGridModel::FormatString(const QString& format)
{
    m_formatString = format;
    const long semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? format : format.left(semi);
    const QString rowPart = semi < 0 ? QString() : format.mid(semi + 1);

    if (!colPart.isEmpty()) {
        const QStringList heads = colPart.split(QLatin1Char('|'));
        // Never fewer columns than are fixed, so a short format does not cut into the fixed part.
        Cols(std::max<long>(long(heads.size()), m_fixedCols));
        if (Rows() == 0)
            Rows(1);
        for (long c = 0; c < heads.size(); ++c) {
            QString h = heads[c];
            long align = -1;
            if (h.startsWith(QLatin1Char('<')))
                align = flexAlignLeftCenter;
            else if (h.startsWith(QLatin1Char('^')))
                align = flexAlignCenterCenter;
            else if (h.startsWith(QLatin1Char('>')))
                align = flexAlignRightCenter;
            if (align >= 0) {
                h = h.mid(1);
                m_colAlign[size_t(c)] = align;
            }
            m_rows[0].text[size_t(c)] = h;
            // Roughly the width of the heading in the grid's font plus margins.
            m_colWidth[size_t(c)] = long(h.size()) * 90 + 120;
        }
    }
    if (!rowPart.isEmpty() && m_cols > 0) {
        const QStringList heads = rowPart.split(QLatin1Char('|'));
        // Rows are only added here, never cut. Entry r belongs to row r, so "|Row 1|Row 2" needs 3
        // rows and its empty first entry stands for row 0.
        if (Rows() < heads.size())
            Rows(long(heads.size()));
        for (long r = 0; r < heads.size(); ++r)
            if (r > 0 || colPart.isEmpty())
                m_rows[size_t(r)].text[0] = heads[r];
    }
    changed(Change::Layout);
}

void FlexGridModel::Redraw(bool on)
{
    const bool was = m_redraw;
    m_redraw = on;
    // Only the step from off to on notifies, and as a Layout change, since anything may have
    // changed in the meantime.
    if (on && !was)
        changed(Change::Layout);
}

} // namespace forms
