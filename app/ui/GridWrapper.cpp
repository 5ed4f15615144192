/*
 * Turns a plain forms::FlexGrid into one that sorts on heading clicks, highlights its current row,
 * tags rows and finds scanned codes. Once attach has run, eventFilter feeds mouse, key and focus
 * events in, and the grid's RowColChange keeps the highlight on the current row. A heading click
 * runs from CellClicked through sortBy to sortRows, which builds sort keys from the cell texts and
 * hands the grid a new row order. The highlight is painted into the cells themselves, with the old
 * colours held in m_hlSaved, so it has to come off before rows move or its extent changes. Tag
 * state lives in the grid's text column as "Y" or "N"; the picture and m_tagCount follow from it.
 */
#include "app/ui/GridWrapper.h"

#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// ---------------------------------------------------------------- pictures

QImage drawnPicture(int kind)
{
    QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared before anything is drawn.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0: // sort arrow up
    case 1: { // sort arrow down
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(64, 64, 64));
        const QPolygonF up({QPointF(2, 8), QPointF(10, 8), QPointF(6, 3)});
        const QPolygonF down({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)});
        p.drawPolygon(kind == 0 ? up : down);
        break;
    }
    case 2: // tick
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(5, 9), QPointF(10, 2)}));
        break;
    default: // cross
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawLine(QPointF(2, 2), QPointF(10, 10));
        p.drawLine(QPointF(10, 2), QPointF(2, 10));
        break;
    }
    return img;
}

const QImage& arrowPicture(bool ascending)
{
    // Both pictures are drawn on the first call and reused after that; the returned reference
    // stays valid until the program ends.
    static const QImage up = drawnPicture(0), down = drawnPicture(1);
    return ascending ? up : down;
}

const QImage& tagPicture(bool cross)
{
    static const QImage tick = drawnPicture(2), x = drawnPicture(3);
    return cross ? x : tick;
}

// ---------------------------------------------------------------- sort keys

// A cell read as a number: blanks, sign, currency sign, thousands separators
// and a trailing per cent sign allowed.
bool readNumber(const QString& text, double& value)
{
    // A whole number of up to 15 digits (most sort columns hold day counts
    // and ids) is read digit by digit: the same exact value toDouble gives.
    if (const qsizetype n = text.size(); n > 0 && n <= 15) {
        // Fifteen digits stay below 10^15, so neither the 64-bit integer nor the double made from
        // it loses anything.
        std::int64_t whole = 0;
        bool digits = true;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            whole = whole * 10 + (u - u'0');
        }
        if (digits) {
            value = double(whole);
            return true;
        }
        // Digits either side of one point (scores, weights): the digits as a
        // whole number over a power of ten.  Both are exact doubles below
        // 2^53 and 10^22, so the one division is rounded as toDouble rounds.
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // The point needs a digit on both sides here; ".5" and "5." go on to the slower reading
        // below. A second point makes plain false and does the same.
        if (point > 0 && point < n - 1) {
            whole = 0;
            double scale = 1;
            bool plain = true;
            for (qsizetype i = 0; i < n && plain; ++i) {
                if (i == point)
                    continue;
                const char16_t u = text[i].unicode();
                plain = u >= u'0' && u <= u'9';
                // For "12.5" whole grows to 125 and scale to 10, which gives 12.5. What a
                // non-digit adds to whole does no harm, since plain is then false and the result
                // is dropped.
                whole = whole * 10 + (u - u'0');
                if (i > point)
                    scale *= 10;
            }
            if (plain) {
                value = double(whole) / scale;
                return true;
            }
        }
    }
    // The marks come off from the outside in: "-$1,234.50" loses the minus, then the dollar sign,
    // then the comma, and reads as -1234.5. The minus has to stand before the currency sign; "$-5"
    // is refused by the digit check. A per cent sign is dropped without scaling, so "12%" reads as
    // 12.
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QChar(0x00A3)) || t.startsWith(QLatin1Char('$')))
        t = t.mid(1);
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    for (QChar ch : t)
        if (!ch.isDigit() && ch != QLatin1Char('.'))
            return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    value = negative ? -v : v;
    return true;
}

// A cell read as a shown date "dd/mm/yyyy" (two-digit years allowed),
// optionally followed by a time "hh:mm" or "hh:mm:ss"; as a day count.
bool readDate(const QString& text, double& value)
{
    const QString t = text.trimmed();
    const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    const QStringList dmy = parts[0].split(QLatin1Char('/'));
    if (dmy.size() != 3)
        return false;
    bool okD = false, okM = false, okY = false;
    const int d = dmy[0].toInt(&okD), m = dmy[1].toInt(&okM);
    int y = dmy[2].toInt(&okY);
    if (!okD || !okM || !okY)
        return false;
    // Two-digit years split at 30: "29" becomes 2029 and "30" becomes 1930.
    if (dmy[2].size() <= 2)
        y += y < 30 ? 2000 : 1900;
    // QDate refuses days that do not exist, such as 31/02/2024, so such a cell makes the reading
    // fail.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    double frac = 0;
    if (parts.size() == 2) {
        const QStringList hms = parts[1].split(QLatin1Char(':'));
        if (hms.size() < 2 || hms.size() > 3)
            return false;
        double secs = 0;
        for (int i = 0; i < hms.size(); ++i) {
            bool ok = false;
            const int v = hms[i].toInt(&ok);
            if (!ok)
                return false;
            secs += v * (i == 0 ? 3600.0 : i == 1 ? 60.0 : 1.0);
        }
        // The time becomes a part of a day: "12:00" gives 43200 / 86400 = 0.5, so times order rows
        // within the same date.
        frac = secs / 86400.0;
    }
    // Julian day numbers run on without gaps across months and years, so plain number comparison
    // gives date order. value is written only on success.
    value = double(date.toJulianDay()) + frac;
    return true;
}

// The keys of one column for the data rows: numbers when every filled cell is
// a number, else dates when every filled cell is a date, else texts compared
// without regard to case.  Empty cells come first in ascending order.
struct ColumnKeys {
    // Tells which list holds the keys: str when true, num when false. Reading the other one would
    // go wrong, since str stays unsized for number and date columns.
    bool text = false;
    std::vector<double> num;
    std::vector<QString> str;
    std::vector<char> empty;
    bool ascending = true;

    // a and b are places among the data rows counted from 0, not grid row numbers. Below zero
    // means a comes first in the chosen direction.
    int compare(long a, long b) const
    {
        int r;
        // With a empty and b filled this gives 0 - 1 = -1, so a comes first; two empty cells are
        // equal. The sign is turned for a descending sort below, which puts the empty cells last.
        if (empty[size_t(a)] || empty[size_t(b)])
            r = int(empty[size_t(b)]) - int(empty[size_t(a)]);
        else if (text)
            r = str[size_t(a)].compare(str[size_t(b)]);
        else
            r = num[size_t(a)] < num[size_t(b)] ? -1 : (num[size_t(a)] > num[size_t(b)] ? 1 : 0);
        return ascending ? r : -r;
    }
};

// A cell that trimmed would be empty, seen without making the trimmed text.
bool blank(const QString& text)
{
    for (const QChar ch : text)
        if (!ch.isSpace())
            return false;
    return true;
}

// The keys of n cells, cell(i) giving the i-th; the cells are read where
// they are, not copied.
template <class Cell> ColumnKeys typedKeys(const Cell& cell, size_t n, bool ascending)
{
    // The strictest reading is tried first, and one kind is used for the whole column, so that
    // values of different kinds are not compared. "10", "9", "n/a" is therefore a text column in
    // the order "10", "9", "n/a", while "10", "9" alone sorts 9 before 10. A column with nothing
    // but blanks keeps number keys that are all equal, which leaves the rows as they are.
    ColumnKeys k;
    k.ascending = ascending;
    k.empty.resize(n);
    k.num.resize(n);
    bool allNumbers = true, allDates = true;
    for (size_t i = 0; i < n; ++i) {
        const QString& c = cell(i);
        k.empty[i] = blank(c);
        if (k.empty[i])
            continue;
        double v = 0;
        if (allNumbers && readNumber(c, v)) {
            k.num[i] = v;
            continue;
        }
        allNumbers = false;
        break;
    }
    if (allNumbers)
        return k;
    for (size_t i = 0; i < n; ++i) {
        if (k.empty[i])
            continue;
        if (!readDate(cell(i), k.num[i])) {
            allDates = false;
            break;
        }
    }
    if (allDates)
        return k;
    k.text = true;
    k.str.resize(n);
    // Folding once here spares compare from doing it for each pair the sort looks at.
    for (size_t i = 0; i < n; ++i)
        k.str[i] = cell(i).toCaseFolded();
    return k;
}

// The caller folds the case beforehand. No cell is marked empty, so empty texts go through the
// ordinary text comparison, which puts them first when ascending.
ColumnKeys textKeys(std::vector<QString> cells, bool ascending)
{
    ColumnKeys k;
    k.text = true;
    k.ascending = ascending;
    k.empty.assign(cells.size(), 0);
    k.str = std::move(cells);
    return k;
}

std::vector<long> parseColumnList(const QString& text)
{
    std::vector<long> cols;
    // Empty parts are skipped, so "3,,5" gives 3 and 5 and an empty text gives an empty list. A
    // part of blanks only is not skipped and counts as an invalid number.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long c = part.trimmed().toLong(&ok);
        if (!ok)
            vb::Raise(380, QStringLiteral("ulvGrid"), QStringLiteral("Invalid property value"));
        cols.push_back(c);
    }
    return cols;
}

// Brings both sides of a bar-code comparison to one form: "ab 12c" becomes "AB12C".
QString normalisedCode(const QString& s)
{
    QString out;
    for (QChar ch : s)
        if (!ch.isSpace())
            out += ch.toUpper();
    return out;
}

} // namespace

GridWrapper::GridWrapper() = default;

GridWrapper::~GridWrapper() { detach(); }

// Can be called again for another grid, as the earlier one is released first; null just releases
// it.
void GridWrapper::attach(forms::FlexGrid* grid)
{
    detach();
    m_grid = grid;
    if (!m_grid)
        return;
    m_grid->FillStyle(forms::flexFillRepeat);
    m_view = m_grid->view();
    // Both widgets are watched because keys and focus are handled on the view, while mouse
    // releases are taken from the viewport.
    m_view->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // The form's own handler of the grid's cell event keeps running after ours.
    m_chainedRowColChange = m_grid->RowColChange;
    // The highlight is moved before the form's handler runs, so that handler sees the grid with
    // the new row already painted. The lambda holds this, which is why detach has to put the old
    // handler back before the wrapper is destroyed.
    m_grid->RowColChange = [this] {
        onRowColChange();
        if (m_chainedRowColChange)
            m_chainedRowColChange();
    };
    // No row of the new grid is painted yet; a row number left from the previous grid would make
    // paintHighlight do nothing.
    m_hlRow = -1;
}

void GridWrapper::detach()
{
    // m_view is a QPointer and turns null when its widget is destroyed; the grid is then left
    // alone and only the members are cleared. Calling this twice does no harm.
    if (m_grid && m_view) {
        m_view->removeEventFilter(this);
        m_grid->viewport()->removeEventFilter(this);
        m_grid->RowColChange = m_chainedRowColChange;
    }
    m_chainedRowColChange = nullptr;
    m_grid = nullptr;
    m_view = nullptr;
}

// ---------------------------------------------------------------- sorting

void GridWrapper::SortLinks(const QString& links)
{
    // Parsed before the text is kept, so an exception over a bad list leaves the old links and the
    // old text in step.
    m_sortLinks = parseColumnList(links);
    m_sortLinksText = links;
}

long GridWrapper::GetSortLinkCol(long lngSortColIn) const
{
    for (size_t i = 0; i < m_sortLinks.size(); ++i) {
        if (m_sortLinks[i] != lngSortColIn)
            continue;
        // Even places start a pair and odd places end one: with "2,7,3,9" column 2 gives 7, 7
        // gives 2 and 9 gives 3. A last number without a partner gives itself, as does a column
        // that is not listed. The first place a column is found at decides.
        if (i % 2 == 0)
            return i + 1 < m_sortLinks.size() ? m_sortLinks[i + 1] : lngSortColIn;
        return m_sortLinks[i - 1];
    }
    return lngSortColIn;
}

bool GridWrapper::parseSortText(const QString& text, long& col, bool& ascending) const
{
    const int comma = text.indexOf(QLatin1Char(','));
    bool ok = false;
    col = (comma < 0 ? text : text.left(comma)).trimmed().toLong(&ok);
    // Whatever follows the comma means ascending unless it holds DESC in upper or lower case, so
    // "3", "3,ASC" and "3,x" are all ascending.
    ascending = comma < 0 || !text.mid(comma + 1).contains(QLatin1String("DESC"), Qt::CaseInsensitive);
    return ok;
}

void GridWrapper::SortColumn(const QString& sortText)
{
    long col = 0;
    bool asc = true;
    if (!parseSortText(sortText, col, asc))
        vb::Raise(380, QStringLiteral("ulvGrid.SortColumn"), QStringLiteral("Invalid property value"));
    sortBy(col, asc);
}

// Gives the column that was asked for, not the linked one that supplied the keys, so feeding the
// text back to SortColumn repeats the same sort.
QString GridWrapper::SortColumn() const
{
    if (m_sortCol < 0)
        return {};
    return QString::number(m_sortCol) + (m_sortAsc ? QStringLiteral(",ASC") : QStringLiteral(",DESC"));
}

void GridWrapper::SortColumn_DataAlreadySorted(const QString& sortText)
{
    long col = 0;
    bool asc = true;
    if (!parseSortText(sortText, col, asc))
        vb::Raise(380, QStringLiteral("ulvGrid.SortColumn_DataAlreadySorted"), QStringLiteral("Invalid property value"));
    // Records the sort and shows its arrow without moving rows or calling SortChanging and
    // SortChange. The next click on this heading then reverses the order.
    m_sortCol = col;
    m_sortAsc = asc;
    m_nextAsc = !asc;
    showArrow(col, asc);
}

// While SortChanging runs this is the direction about to be applied. Once a sort is done,
// SortChange included, it is the opposite one, which a second click on the same heading would
// give.
bool GridWrapper::SortDirectionAscending() const { return m_nextAsc; }

void GridWrapper::SetFixedSortColumns(long lngSortColIn, long lngNumSubColsIn)
{
    m_fixedSortCol = lngSortColIn;
    m_fixedSortCount = lngNumSubColsIn;
}

void GridWrapper::SortSpecial(const QString& cols) { m_special = parseColumnList(cols); }

void GridWrapper::SortSpecialSubCol(const QString& cols) { m_specialSub = parseColumnList(cols); }

// The given column is the one that keeps its picture; the sort row's other cells lose theirs,
// whatever the picture shows. Passing -1 clears the whole row.
void GridWrapper::ClearSortColArrow(long lngSortColIn)
{
    if (!m_grid || m_grid->Rows() <= m_sortRow || m_sortRow < 0)
        return;
    for (long c = 0; c < m_grid->Cols(); ++c)
        if (c != lngSortColIn && !m_grid->cellFormat(m_sortRow, c).picture.isNull())
            m_grid->setCellPicture(m_sortRow, c, QImage());
}

void GridWrapper::showArrow(long col, bool ascending)
{
    ClearSortColArrow(col);
    if (!m_grid || m_sortRow < 0 || m_sortRow >= m_grid->Rows() || col < 0 || col >= m_grid->Cols())
        return;
    m_grid->setCellPicture(m_sortRow, col, arrowPicture(ascending));
}

// Rows are not sorted again; only the recorded column and the arrow change. A click on the new
// column's heading afterwards reverses the direction.
void GridWrapper::SwapSortColumn(long lngNewColIn)
{
    // The arrow moves with the direction it shows; the current cell stays.
    m_sortCol = lngNewColIn;
    showArrow(lngNewColIn, m_sortAsc);
}

void GridWrapper::CellClicked(long row, long col)
{
    if (!m_grid || col < 0 || col >= m_grid->Cols() || row < 0 || row >= m_grid->Rows())
        return;
    // The sort row counts as a heading only while it is one of the fixed rows; otherwise the click
    // is treated like one on a data row.
    if (row == m_sortRow && row < m_grid->FixedRows()) {
        if (!m_allowSort)
            return;
        // The column already sorted turns round; another column starts ascending.
        sortBy(col, col == m_sortCol ? !m_sortAsc : true);
        return;
    }
    if (m_tagGrid && col == m_tagCol[0])
        toggleTag(row);
}

// The "Y" in the first tag text column decides which way to go; the picture is not looked at.
void GridWrapper::toggleTag(long row)
{
    if (row < m_grid->FixedRows() || row >= m_grid->Rows())
        return;
    const bool tagged = m_tagTextCol[0] >= 0 && m_tagTextCol[0] < m_grid->Cols()
        && m_grid->TextMatrix(row, m_tagTextCol[0]) == QLatin1String("Y");
    if (tagged)
        UnTagRow(row);
    else
        TagRow(row);
}

void GridWrapper::sortBy(long clickedCol, bool ascending)
{
    if (!m_grid)
        return;
    // Checked outside the try, so a bad column is raised to the caller; errors from the sort
    // itself end in the message box below.
    if (clickedCol < 0 || clickedCol >= m_grid->Cols())
        vb::Raise(381, QStringLiteral("ulvGrid.SortColumn"), QStringLiteral("Subscript out of range"));
    const bool redraw = m_grid->Redraw();
    m_grid->Redraw(false);
    try {
        m_nextAsc = ascending;
        // The highlight's saved colours belong to a row number. Once the rows have moved they
        // would be put back on the wrong row, so it comes off first.
        unpaintHighlight();
        if (SortChanging)
            SortChanging();
        // Keys come from the linked column, while the arrow and the recorded sort stay with the
        // clicked one. With links "2,7" a click on 2 sorts by 7 and shows the arrow on 2.
        sortRows(GetSortLinkCol(clickedCol), ascending);
        if (m_grid->Rows() > m_grid->FixedRows()) {
            m_grid->TopRow(m_grid->FixedRows());
            m_grid->Row(m_grid->FixedRows());
        }
        // Setting Row may already have painted through onRowColChange, and then this does nothing;
        // it is needed when the current row was the first data row all along.
        paintHighlight();
        m_sortCol = clickedCol;
        m_sortAsc = ascending;
        m_nextAsc = !ascending;
        showArrow(clickedCol, ascending);
        // SortChange takes references, so it is given copies: what the hook writes there does not
        // alter the recorded sort.
        long col = clickedCol;
        bool asc = ascending;
        if (SortChange)
            SortChange(col, asc);
    } catch (const std::exception&) {
        // The highlight and the earlier Redraw setting come back before the box opens, so the grid
        // is not left frozen behind it.
        paintHighlight();
        m_grid->Redraw(redraw);
        forms::MsgBox(QStringLiteral("Sorry - the Grid sort has failed."), forms::vbExclamation);
        return;
    }
    m_grid->Redraw(redraw);
}

void GridWrapper::sortRows(long keyCol, bool ascending)
{
    forms::FlexGrid& g = *m_grid;
    const long first = g.FixedRows(), n = g.Rows() - first;
    if (n < 2)
        return;
    // Copies the column's texts, for the special sort, which cuts and folds them.
    auto cellsOf = [&](long col) {
        std::vector<QString> cells(static_cast<size_t>(n));
        for (long i = 0; i < n; ++i)
            cells[size_t(i)] = g.TextMatrix(first + i, col);
        return cells;
    };
    // The data rows' cells of a column, read in place.
    auto cellIn = [&](long col) {
        return [&g, first, col](size_t i) -> const QString& { return g.TextMatrix(first + long(i), col); };
    };
    auto checkCol = [&](long col) {
        if (col < 0 || col >= g.Cols())
            vb::Raise(381, QStringLiteral("ulvGrid.Sort"), QStringLiteral("Subscript out of range"));
    };
    checkCol(keyCol);

    std::vector<ColumnKeys> keys;
    if (std::find(m_special.begin(), m_special.end(), keyCol) != m_special.end()) {
        // The text less its last character in the chosen direction, then the
        // last character ascending, then the sub-columns as text ascending.
        std::vector<QString> cells = cellsOf(keyCol), stems(cells.size()), last(cells.size());
        // "AB12C" gives the stem "ab12" and the last character "c"; an empty cell gives two empty
        // texts.
        for (size_t i = 0; i < cells.size(); ++i) {
            stems[i] = cells[i].left(cells[i].size() - 1).toCaseFolded();
            last[i] = cells[i].right(1).toCaseFolded();
        }
        // The keys rank in the order they are added. Sorting A1, B2, B1 descending gives B1, B2,
        // A1: the stems run backwards while the last characters still run forwards.
        keys.push_back(textKeys(std::move(stems), ascending));
        keys.push_back(textKeys(std::move(last), true));
        for (long c : m_specialSub) {
            checkCol(c);
            std::vector<QString> sub = cellsOf(c);
            for (auto& s : sub)
                s = s.toCaseFolded();
            keys.push_back(textKeys(std::move(sub), true));
        }
    } else if (m_fixedSortCount > 0) {
        // The sorted column's data goes into the first fixed sort column; the
        // fixed columns then sort left to right, the later ones breaking ties.
        checkCol(m_fixedSortCol);
        // This overwrites the fixed sort column in the grid itself, and has to happen before the
        // keys are built, since they read the cells in place.
        if (keyCol != m_fixedSortCol)
            for (long i = 0; i < n; ++i)
                g.TextMatrix(first + i, m_fixedSortCol, g.TextMatrix(first + i, keyCol));
        // The end is included, so the count is that of the columns after the first:
        // SetFixedSortColumns(5, 2) sorts by 5, 6 and 7, all in the same direction.
        for (long c = m_fixedSortCol; c <= m_fixedSortCol + m_fixedSortCount; ++c) {
            checkCol(c);
            keys.push_back(typedKeys(cellIn(c), size_t(n), ascending));
        }
    } else {
        keys.push_back(typedKeys(cellIn(keyCol), size_t(n), ascending));
    }

    std::vector<long> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0L);
    // Being stable, the sort leaves rows with equal keys in their present order, so sorting by one
    // column and then by another keeps the first order within ties. Negated keys do not change
    // this for descending sorts.
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
        for (const ColumnKeys& k : keys) {
            const int r = k.compare(a, b);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // order holds old places counted from the first data row: 30, 10, 20 ascending gives 1, 2, 0.
    g.reorderRows(order);
}

// ---------------------------------------------------------------- state

void GridWrapper::StoreState(long lngUniqueIDColIn)
{
    // Cleared first, so without a grid nothing counts as stored and no older state lingers.
    m_state = State{};
    if (!m_grid)
        return;
    m_state.stored = true;
    m_state.row = m_grid->Row();
    m_state.col = m_grid->Col();
    m_state.topRow = m_grid->TopRow();
    m_state.leftCol = m_grid->LeftCol();
    m_state.sort = SortColumn();
    m_state.uniqueCol = lngUniqueIDColIn;
    // Without a usable id column the id stays empty, and restoreRow falls back on the row number.
    if (lngUniqueIDColIn >= 0 && lngUniqueIDColIn < m_grid->Cols() && m_state.row < m_grid->Rows())
        m_state.uniqueId = m_grid->TextMatrix(m_state.row, lngUniqueIDColIn);
}

// "row,col,toprow,leftcol,uniquecol,sortcol,direction,unique id" (the id last,
// so that it may hold commas); "" when nothing is stored.
QString GridWrapper::StoredState() const
{
    if (!m_state.stored)
        return {};
    long sortCol = -1;
    bool asc = true;
    if (!m_state.sort.isEmpty())
        parseSortText(m_state.sort, sortCol, asc);
    // Row 4, column 2, top row 1, left column 0, id column 0, sort "3,DESC" and id "A,7" give
    // "4,2,1,0,0,3,DESC,A,7". Without a sort the two fields stay as empty places, so the id still
    // begins at the eighth.
    return QStringList{QString::number(m_state.row), QString::number(m_state.col),
                       QString::number(m_state.topRow), QString::number(m_state.leftCol),
                       QString::number(m_state.uniqueCol),
                       sortCol < 0 ? QString() : QString::number(sortCol),
                       sortCol < 0 ? QString() : (asc ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                       m_state.uniqueId}
        .join(QLatin1Char(','));
}

void GridWrapper::StoredState(const QString& state)
{
    if (state.isEmpty()) {
        ResetStoredState();
        return;
    }
    const QStringList p = state.split(QLatin1Char(','));
    auto bad = [] {
        vb::Raise(380, QStringLiteral("ulvGrid.StoredState"), QStringLiteral("Invalid property value"));
    };
    // An empty id still leaves its comma, so a complete text has at least eight parts. The
    // indexing below relies on bad() not returning.
    if (p.size() < 8)
        bad();
    State s;
    long v[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = p[i].toLong(&ok);
        if (!ok)
            bad();
    }
    s.stored = true;
    s.row = v[0];
    s.col = v[1];
    s.topRow = v[2];
    s.leftCol = v[3];
    s.uniqueCol = v[4];
    if (!p[5].isEmpty()) {
        bool ok = false;
        p[5].toLong(&ok);
        if (!ok)
            bad();
        // The direction is taken as it stands; parseSortText later reads it as ascending unless it
        // holds DESC.
        s.sort = p[5] + QLatin1Char(',') + p[6];
    }
    // Joins an id that held commas again: "A" and "7" become "A,7".
    s.uniqueId = p.mid(7).join(QLatin1Char(','));
    // Replaced only once the whole text has been read, so an exception on the way leaves the
    // earlier state in place.
    m_state = s;
}

QString GridWrapper::StoredSortColumn() const { return m_state.stored ? m_state.sort : QString(); }

void GridWrapper::ResetStoredState() { m_state = State{}; }

bool GridWrapper::SetToStoredState(bool blnFindOnly, bool blnDefaultLastRow)
{
    if (!m_grid)
        return false;
    if (!m_state.stored) {
        if (blnDefaultLastRow)
            goToLastRow();
        return false;
    }
    // A copy, because sortBy calls the form's hooks, and these may store or reset the state
    // meanwhile.
    const State s = m_state;
    if (!blnFindOnly && !s.sort.isEmpty()) {
        long col = 0;
        bool asc = true;
        parseSortText(s.sort, col, asc);
        // A stored column the grid no longer has is passed over without an error. The sort has to
        // come before restoreRow, since sortBy makes the first data row current.
        if (col >= 0 && col < m_grid->Cols())
            sortBy(col, asc);
    }
    restoreRow(s);
    return true;
}

bool GridWrapper::SetToStoredSortRow(bool blnDefaultLastRow) { return SetToStoredState(true, blnDefaultLastRow); }

void GridWrapper::goToLastRow()
{
    const long last = m_grid->Rows() - 1;
    if (last < m_grid->FixedRows())
        return;
    m_grid->Row(last);
    if (!m_grid->RowIsVisible(last))
        m_grid->TopRow(last);
}

// The stored row found again by its unique id; else the stored row number,
// the last row when that lies beyond it.  The stored top row comes back too.
void GridWrapper::restoreRow(const State& s)
{
    forms::FlexGrid& g = *m_grid;
    const long first = g.FixedRows(), last = g.Rows() - 1;
    if (last < first)
        return;
    long row = -1;
    // The first row whose text equals the id exactly is taken.
    if (s.uniqueCol >= 0 && s.uniqueCol < g.Cols() && !s.uniqueId.isEmpty())
        for (long r = first; r <= last && row < 0; ++r)
            if (g.TextMatrix(r, s.uniqueCol) == s.uniqueId)
                row = r;
    // clamp needs first <= last, which the early return above ensures. With data rows 1 to 8 a
    // stored row 12 becomes 8.
    if (row < 0)
        row = std::clamp(s.row, first, last);
    g.TopRow(std::clamp(s.topRow, first, last));
    if (s.leftCol >= g.FixedCols() && s.leftCol < g.Cols())
        g.LeftCol(s.leftCol);
    g.Row(row);
    if (s.col >= 0 && s.col < g.Cols())
        g.Col(s.col);
    // The stored scroll position wins as long as the row can be seen with it; otherwise the row
    // itself becomes the top one.
    if (!g.RowIsVisible(row))
        g.TopRow(row);
    // Covers the case where setting Row did not bring the highlight along. With the highlight off,
    // m_hlRow is -1 and both calls do nothing.
    if (m_hlRow != row) {
        unpaintHighlight();
        paintHighlight();
    }
}

// ---------------------------------------------------------------- highlight

bool GridWrapper::highlightOn() const
{
    // NoHighlight outranks HighlightAlways; with neither set the highlight shows only while the
    // grid has the focus.
    return m_grid && !m_noHighlight && (m_highlightAlways || m_hasFocus);
}

long GridWrapper::highlightColour() const
{
    // A shared colour of 0 counts as not set, and the grid's own selection colour is used.
    if (xavora::g && xavora::g->colHighlightBackColour != 0)
        return long(xavora::g->colHighlightBackColour);
    return m_grid->BackColorSel();
}

void GridWrapper::paintHighlight()
{
    // Painting twice would save the highlight colour as if it were the cells' own, so a painted
    // row has to be unpainted first.
    if (!highlightOn() || m_hlRow >= 0)
        return;
    forms::FlexGrid& g = *m_grid;
    const long r = g.Row();
    if (r < g.FixedRows() || r >= g.Rows())
        return;
    m_hlFirstCol = g.FixedCols();
    // With partial amend the highlight starts at the row's first editable column, though not to
    // the left of the first unfixed one.
    if (m_partialAmend)
        m_hlFirstCol = std::max(m_hlFirstCol, forms::EditableColumnsOf(g.RowData(r)).first);
    m_hlSaved.clear();
    const long colour = highlightColour();
    for (long c = m_hlFirstCol; c < g.Cols(); ++c) {
        // Entry i of m_hlSaved belongs to column m_hlFirstCol + i; unpaintHighlight counts on
        // this.
        m_hlSaved.push_back(g.cellFormat(r, c).backColor);
        g.setCellBackColor(r, c, colour);
    }
    m_hlRow = r;
}

void GridWrapper::unpaintHighlight()
{
    if (m_hlRow < 0 || !m_grid)
        return;
    forms::FlexGrid& g = *m_grid;
    const long r = m_hlRow;
    // Cleared before the checks below, so that a highlight that cannot be taken back does not
    // block the next paint.
    m_hlRow = -1;
    // A grid reshaped under us keeps what it has now.
    if (r >= g.Rows() || long(m_hlSaved.size()) != g.Cols() - m_hlFirstCol)
        return;
    // With coloured lines the colour is read from the row's cell at this moment, so a value
    // changed while the row was highlighted takes effect. An unreadable or negative value leaves
    // the saved colours in use.
    long lineColour = -1;
    if (m_colouredLines && m_lineColourCol >= 0 && m_lineColourCol < g.Cols()) {
        double v = 0;
        if (readNumber(g.TextMatrix(r, m_lineColourCol), v))
            lineColour = long(v);
    }
    for (long c = m_hlFirstCol; c < g.Cols(); ++c)
        g.setCellBackColor(r, c, lineColour >= 0 ? lineColour : m_hlSaved[size_t(c - m_hlFirstCol)]);
}

void GridWrapper::onRowColChange()
{
    // The event also comes for moves within a row, which need no repainting.
    if (m_grid && m_grid->Row() != m_hlRow) {
        unpaintHighlight();
        paintHighlight();
    }
}

void GridWrapper::NoHighlight(bool on)
{
    m_noHighlight = on;
    ResetHighlight();
}

void GridWrapper::HighlightAlways(bool on)
{
    m_highlightAlways = on;
    ResetHighlight();
}

void GridWrapper::ResetHighlight()
{
    unpaintHighlight();
    paintHighlight();
}

// The row already painted is restored by the m_hlFirstCol remembered from its painting, so the
// flag can change first.
void GridWrapper::PartialAmend(bool on)
{
    m_partialAmend = on;
    ResetHighlight();
}

void GridWrapper::ColouredLines(bool on) { m_colouredLines = on; }

void GridWrapper::LineColourCol(long col) { m_lineColourCol = col; }

// ---------------------------------------------------------------- tagging

void GridWrapper::setTag(long row, bool on, int which)
{
    forms::FlexGrid& g = *m_grid;
    const long textCol = m_tagTextCol[which], picCol = m_tagCol[which];
    if (textCol >= 0 && textCol < g.Cols())
        g.TextMatrix(row, textCol, on ? QStringLiteral("Y") : QStringLiteral("N"));
    if (picCol >= 0 && picCol < g.Cols())
        g.setCellPicture(row, picCol, on ? tagPicture(m_useCross) : QImage());
}

void GridWrapper::tagRow(long row, bool on)
{
    if (!m_grid)
        return;
    if (row < 0)
        row = m_grid->Row();
    if (row < m_grid->FixedRows() || row >= m_grid->Rows())
        return;
    // Read before setTag overwrites the cell, so that tagging a row already marked "Y" does not
    // count it twice.
    const bool was = m_tagTextCol[0] >= 0 && m_grid->TextMatrix(row, m_tagTextCol[0]) == QLatin1String("Y");
    setTag(row, on, 0);
    if (on && !was)
        ++m_tagCount;
    else if (!on && was)
        --m_tagCount;
    // The hook is told even when the row was already in that state.
    const auto& told = on ? TagCell : UnTagCell;
    if (told)
        told(row);
}

void GridWrapper::TagRow(long row) { tagRow(row, true); }

void GridWrapper::UnTagRow(long row) { tagRow(row, false); }

void GridWrapper::TagAll()
{
    if (!m_grid)
        return;
    for (long r = m_grid->FixedRows(); r < m_grid->Rows(); ++r)
        setTag(r, true, 0);
    // Each data row is now tagged, so the count is simply their number. TagCell is not called for
    // them.
    m_tagCount = std::max(0L, m_grid->Rows() - m_grid->FixedRows());
}

void GridWrapper::UnTagAll()
{
    if (!m_grid)
        return;
    for (long r = m_grid->FixedRows(); r < m_grid->Rows(); ++r)
        setTag(r, false, 0);
    m_tagCount = 0;
}

void GridWrapper::UpdateTags(int tagColumn)
{
    if (!m_grid)
        return;
    // 1 picks the first pair of tag columns, any other number the second.
    const int which = tagColumn == 1 ? 0 : 1;
    const long textCol = m_tagTextCol[which];
    long count = 0;
    // Takes the text column as the truth and redraws the pictures from it, for use after code has
    // filled the "Y" texts itself. Only the first pair sets m_tagCount.
    if (textCol >= 0 && textCol < m_grid->Cols())
        for (long r = m_grid->FixedRows(); r < m_grid->Rows(); ++r) {
            const bool on = m_grid->TextMatrix(r, textCol) == QLatin1String("Y");
            count += on;
            const long picCol = m_tagCol[which];
            if (picCol >= 0 && picCol < m_grid->Cols())
                m_grid->setCellPicture(r, picCol, on ? tagPicture(m_useCross) : QImage());
        }
    if (which == 0)
        m_tagCount = count;
    if (TagsUpdated)
        TagsUpdated();
}

// ---------------------------------------------------------------- bar codes and keys

bool GridWrapper::MatchBarCode(const QString& code)
{
    if (!m_grid || m_barCodeCol < 0 || m_barCodeCol >= m_grid->Cols())
        return false;
    const QString wanted = normalisedCode(code);
    // An empty code would match the first row with an empty cell. It returns without the beep,
    // which is kept for a code that was looked for and not found.
    if (wanted.isEmpty())
        return false;
    for (long r = m_grid->FixedRows(); r < m_grid->Rows(); ++r) {
        if (normalisedCode(m_grid->TextMatrix(r, m_barCodeCol)) != wanted)
            continue;
        m_grid->Row(r);
        if (!m_grid->RowIsVisible(r))
            m_grid->TopRow(r);
        // Tags rather than toggles, so scanning the same code twice leaves the row tagged.
        if (m_tagGrid)
            TagRow(r);
        return true;
    }
    QApplication::beep();
    return false;
}

bool GridWrapper::eventFilter(QObject* watched, QEvent* event)
{
    // The grid is about to go: the filters come off before its widget's last events.
    if (event->type() == QEvent::DynamicPropertyChange && watched == m_view
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "xavGridClosing") {
        detach();
        return false;
    }
    if (!m_grid || !m_view)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The viewport passes through this filter too, so the focus flag follows the view alone.
        if (watched == m_view) {
            m_hasFocus = true;
            ResetHighlight();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_view) {
            m_hasFocus = false;
            ResetHighlight();
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        long row = 0, col = 0;
        // cellAt is given the event's position within the viewport, so only the viewport's
        // releases count. The event is not consumed and still reaches the grid.
        if (watched == m_grid->viewport() && me->button() == Qt::LeftButton
            && m_grid->cellAt(me->position().toPoint(), row, col))
            CellClicked(row, col);
        break;
    }
    case QEvent::KeyPress: {
        if (watched != m_view)
            break;
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (m_barCodeMatch) {
            if (enter && !m_barCodeBuffer.isEmpty()) {
                const QString code = m_barCodeBuffer;
                // Emptied before matching, because the match can run the form's hooks, and keys
                // typed from there on belong to a new code.
                m_barCodeBuffer.clear();
                MatchBarCode(code);
                return true;
            }
            const QString t = ke->text();
            // Letters and digits are gathered and kept from the grid until Enter ends the code.
            // Enter with nothing gathered falls through to moving the focus on.
            if (t.size() == 1 && t[0].isLetterOrNumber()) {
                m_barCodeBuffer += t;
                return true;
            }
        }
        if (ke->key() == Qt::Key_Space && m_tagGrid) {
            toggleTag(m_grid->Row());
            return true;
        }
        if (enter && !m_noReturnTab) {
            // Enter moves on to the next control, as Tab does.
            QWidget* w = m_view->nextInFocusChain();
            // The focus chain is a ring, so the walk ends back at the view when no other enabled,
            // visible control takes Tab focus. Enter is consumed in that case as well.
            while (w && w != m_view && !(w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)))
                w = w->nextInFocusChain();
            if (w && w != m_view)
                w->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
