// Grid, label and sort helpers for the screens and report grids: cell
// alignment, the "No Records Found..." line, the last column filling the
// control, texts fitted into labels and names, plural wording and sorting.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Error.h"

#include <cstdlib>

namespace {

// For each range argument, -1 means the default: first to last column, first data row to last row.
// An alignment of -1 copies the alignment of the cell in alignmentRow, by default the last fixed
// row, to the cells below. Without data rows nothing happens. The grid's current cell is moved and
// not put back.
void alignColumns(forms::FlexGridModel& grid, long colIn, long colTo, long rowIn, long rowTo, long alignmentIn,
                  long alignmentRow)
{
    if (grid.Rows() <= grid.FixedRows()) return;
    if (colIn == -1) colIn = 0;
    if (colTo == -1) colTo = grid.Cols() - 1;
    if (rowIn == -1) rowIn = grid.FixedRows();
    if (rowTo == -1) rowTo = grid.Rows() - 1;
    if (alignmentRow == -1) alignmentRow = grid.FixedRows() - 1;
    for (long c = colIn; c <= colTo; ++c) {
        grid.Row(alignmentRow);
        grid.Col(c);
        // Has to be read while the current cell is still in alignmentRow; the next lines move to
        // the rows that are to be set.
        const long alignment = alignmentIn == -1 ? grid.CellAlignment() : alignmentIn;
        grid.Row(rowIn);
        grid.RowSel(rowTo);
        grid.CellAlignment(alignment);
    }
}

// The initial of each word from the first that becomes an initial, words joined by single blanks.
QString joinWords(const QStringList& words, int from, int to)
{
    // Both ends are included and the words are kept whole. A from beyond to gives empty text.
    QStringList part;
    for (int i = from; i <= to; ++i) part << words[i];
    return part.join(QLatin1Char(' '));
}

// After each pass the items beyond the last swap are in their final places, so the next pass stops
// there. For 3, 1, 2 the first pass gives 1, 2, 3 with its last swap at index 1, and the second
// finds nothing to do. In descending order equal neighbours are swapped too; the loop still ends
// because the upper limit falls with each pass.
template <class T, class Greater>
void bubbleSort(std::vector<T>& a, long lower, long upper, bool descending, Greater greater)
{
    long end = upper;
    while (end > lower) {
        long lastSwap = lower;
        bool swapped = false;
        for (long i = lower; i < end; ++i) {
            const bool g = greater(a[size_t(i)], a[size_t(i) + 1]);
            if (descending ? !g : g) {
                std::swap(a[size_t(i)], a[size_t(i) + 1]);
                lastSwap = i;
                swapped = true;
            }
        }
        if (!swapped || lastSwap == 0) break;
        end = lastSwap;
    }
}

} // namespace

void PublicFunctions::DoCellAlignment(forms::FlexGridModel& GridIn, std::int32_t lngColIn, std::int32_t lngColTo,
                                      std::int32_t lngRowIn, std::int32_t lngRowTo, std::int32_t lngAlignmentIn,
                                      std::int32_t lngCellAlignmentRowIn)
{
    alignColumns(GridIn, lngColIn, lngColTo, lngRowIn, lngRowTo, lngAlignmentIn, lngCellAlignmentRowIn);
}

void PublicFunctions::DoCellAlignmentHGrid(forms::FlexGridModel& msgHIn, std::int32_t lngColIn, std::int32_t lngColTo,
                                           std::int32_t lngRowIn, std::int32_t lngRowTo, std::int32_t lngAlignmentIn)
{
    alignColumns(msgHIn, lngColIn, lngColTo, lngRowIn, lngRowTo, lngAlignmentIn, -1);
}

// Leaves a single row below the fixed rows and shows the message across it. Empty or blank text
// gives the standard message.
void PublicFunctions::SetNoRecordsGrid(forms::FlexGridModel& mshGridIn, long ccLineColourIn, bool blnResetBackColourIn,
                                       const QString& strNoRecsMsgIn)
{
    forms::FlexGridModel& grid = mshGridIn;
    grid.Redraw(false);
    const long fixedRows = grid.FixedRows();
    if (grid.Rows() != fixedRows + 1) grid.Rows(fixedRows + 1);
    const QString msg = strNoRecsMsgIn.trimmed().isEmpty() ? QStringLiteral("No Records Found...") : strNoRecsMsgIn.trimmed();
    long first = 0;
    while (first < grid.Cols() && grid.ColWidth(first) <= 0) ++first;
    // A merged row joins neighbouring cells only when their texts are equal, so each column gets
    // the same message. Hidden columns at the left are passed over.
    for (long c = first; c < grid.Cols(); ++c) grid.TextMatrix(fixedRows, c, msg);
    grid.MergeRow(fixedRows, true);
    // Row and Col set the start of the selection and ColSel stretches it over the row, so this has
    // to come before the cell formats below.
    grid.Row(fixedRows);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(1);
    grid.CellFontBold(false);
    grid.CellFontUnderline(false);
    grid.CellFontSize(9);
    grid.CellForeColor(ccLineColourIn);
    grid.RowData(fixedRows, 8);
    if (blnResetBackColourIn) grid.CellBackColor(forms::vbWindowBackground);
    grid.Redraw(true);
}

// Clears the row data, merging and fonts that SetNoRecordsGrid sets, so the grid can take real
// rows. Texts are emptied only with bResetText, and fixed rows are included only with bAllRows.
// With blnRedrawGrid false, drawing is left to the caller.
void PublicFunctions::ResetFlexGridForData(forms::FlexGridModel& flexReportIn, bool blnRedrawGrid, bool bAllRows,
                                           bool bResetText)
{
    forms::FlexGridModel& grid = flexReportIn;
    const long row = grid.Row();
    if (blnRedrawGrid) grid.Redraw(false);
    for (long r = bAllRows ? 0 : grid.FixedRows(); r < grid.Rows(); ++r) {
        grid.RowData(r, 0);
        grid.Row(r);
        grid.MergeRow(r, false);
        grid.Col(0);
        grid.ColSel(grid.Cols() - 1);
        grid.CellFontBold(false);
        grid.CellFontUnderline(false);
        grid.CellFontSize(9);
        grid.CellForeColor(forms::vbButtonText);
        if (bResetText) grid.Text(QString());
    }
    for (long c = 0; c < grid.Cols(); ++c) grid.MergeCol(c, false);
    if (blnRedrawGrid) grid.Redraw(true);
    // The loop above moves the current row, so the earlier one is put back. The column is not
    // restored.
    if (row < grid.Rows()) grid.Row(row);
}

// Gives column lngCol the width that the other columns, the border and a vertical scroll bar leave
// over. A control of another type raises an error.
void PublicFunctions::CalcFinalColWidth(forms::Control& ctrName, std::int32_t lngCol)
{
    auto* grid = dynamic_cast<forms::FlexGrid*>(&ctrName);
    const QString type = ctrName.TypeName();
    if (!grid || (type != QStringLiteral("MSFlexGrid") && type != QStringLiteral("MSHFlexGrid")))
        vb::Raise(23245, QStringLiteral("CalcFinalColWidth"), QStringLiteral("Invalid Control Type Supplied"));
    long others = 0;
    for (long c = 0; c < grid->Cols(); ++c)
        if (c != lngCol) others += grid->ColWidth(c);
    // Rows after the first are taken to be as high as row 1. With 11 rows, 300 for row 0 and 240
    // for row 1, the total is 10 * 240 + 300 = 2700.
    long allRows = 0;
    if (grid->Rows() > 1) allRows = (grid->Rows() - 1) * grid->RowHeight(1) + grid->RowHeight(0);
    else if (grid->Rows() == 1) allRows = grid->RowHeight(0);
    // A flex grid is three-dimensional unless told otherwise.
    long appearance = 1;
    // If reading the property raises an error, it is swallowed and the default of 1 stays.
    try {
        appearance = vb::CLng(ctrName.Property(QStringLiteral("Appearance")));
    } catch (const vb::Error&) {
    }
    const long border = appearance == 1 ? 75 : 0;
    const long height = static_cast<long>(ctrName.Height());
    // Room for the scroll bar is taken off only when the rows fill the control. A total of 2700
    // with a border of 75 gives 2625, which reaches the limit of 2585 for a height of 2600.
    const long scrollBar = (allRows - border >= height - 15) ? (g ? g->g_lngScrollBarSize : 0) : 0;
    const long width = static_cast<long>(ctrName.Width()) - 15 - others - scrollBar - border;
    // If nothing is left over, the column keeps the width it had.
    if (width > 0) grid->ColWidth(lngCol, width);
}

std::int32_t PublicFunctions::GetGridColumn(float XCoord, const forms::FlexGridModel& MSFlexGrid)
{
    const long cols = MSFlexGrid.Cols();
    if (cols == 0) return 0;
    for (long c = 0; c < cols; ++c) {
        const long left = MSFlexGrid.ColPos(c);
        // The right edge is the start of the next column; the last column has none and uses its
        // own width. A position outside the columns gives -1, and a grid without columns gives 0.
        const long right = c + 1 < cols ? MSFlexGrid.ColPos(c + 1) : left + MSFlexGrid.ColWidth(c);
        if (XCoord > left && XCoord < right) return c;
    }
    return -1;
}

// Returns the Index property of the first chosen button. Errors are caught here as well, so -1
// means either that none is chosen or that an error came first, such as an empty pointer in the
// list.
std::int16_t PublicFunctions::GetOptionIndex(const std::vector<forms::OptionButton*>& opts)
{
    try {
        for (forms::OptionButton* o : opts) {
            if (!o) vb::Raise(91);
            if (o->Value()) return static_cast<std::int16_t>(vb::CLng(o->Property(QStringLiteral("Index"))));
        }
    } catch (const vb::Error&) {
    }
    return -1;
}

// Shortens the text at whole words to fit the label. With l false the beginning is kept
// ('Big...'), with l true the end ('...cow'). The label o, if given, does the measuring in place
// of oo. A text of one word is not shortened.
void PublicFunctions::fillLabelWithTruncate(forms::Label& oo, const QString& s, bool l, forms::Label* o)
{
    forms::Label& measure = o ? *o : oo;
    // The width must be read before AutoSize is switched on, since the label then changes its
    // width to fit each caption tried.
    const double target = oo.Width();
    measure.AutoSize(true);
    // A doubled '&' shows as one in a caption but not in a tooltip, so it is halved here. The
    // tooltip holds the full text.
    oo.ToolTipText(QString(s).replace(QStringLiteral("&&"), QStringLiteral("&")));

    QString caption = s;
    const QStringList words = s.split(QLatin1Char(' '));
    if (words.size() > 1) {
        QStringList taken, fitting;
        bool reached = false;
        const int n = static_cast<int>(words.size());
        for (int k = 0; k < n && !reached; ++k) {
            const QString& word = words[l ? n - 1 - k : k];
            if (l) taken.prepend(word);
            else taken.append(word);
            measure.Caption(taken.join(QLatin1Char(' ')) + QStringLiteral("..."));
            // Words are added until the text with its dots reaches the label's width. An exact fit
            // keeps the last word added, a wider text drops it. If the width is not reached, the
            // full text is shown without dots.
            if (measure.Width() >= target) {
                reached = true;
                if (measure.Width() == target) fitting = taken;
                else {
                    fitting = taken;
                    if (l) fitting.removeFirst();
                    else fitting.removeLast();
                }
            }
        }
        if (reached) {
            const QString kept = fitting.join(QLatin1Char(' '));
            caption = fitting.isEmpty() ? QStringLiteral("...")
                      : l               ? QStringLiteral("...") + kept
                                        : kept + QStringLiteral("...");
        }
    }
    // AutoSize goes off before the width is set, and the caption comes last, so the label keeps
    // its first width whatever the text.
    measure.AutoSize(false);
    measure.Width(target);
    oo.Caption(caption);
}

// Turns words from the left into initials until the estimated length fits into l characters. A
// single word has no initials to give, so it keeps its end: 'Butterfly' with l = 8 becomes
// '...erfly'.
QString PublicFunctions::ShortenNameWithInitials(const QString& s, std::int32_t l)
{
    const QStringList words = s.split(QLatin1Char(' '));
    const int n = static_cast<int>(words.size()) - 1;
    if (n == 0) {
        if (s.size() > l) return QStringLiteral("...") + s.right(std::max(0, l - 3));
        return s;
    }
    int initialsTo = -1;   // words 0..initialsTo become initials
    bool reached = false;
    for (int i = n; i >= 0; --i) {
        // Counts two characters, an initial and a blank, for each word up to i, plus the full
        // words from i on. For 'Anna Maria Smith' and l = 12, i = 2 gives 6 + 5 = 11 and i = 1
        // gives 4 + 11 = 15. That is over the limit, so words 0 and 1 are cut and the result is 'A
        // M Smith'.
        const long estimate = 2L * (i + 1) + joinWords(words, i, n).size();
        if (estimate >= l) {
            initialsTo = estimate > l ? i : i - 1;
            reached = true;
            break;
        }
    }
    if (!reached) return s.trimmed();
    QStringList out;
    for (int i = 0; i <= n; ++i) {
        if (i <= initialsTo) {
            // Doubled blanks in the name leave empty words in the list; these are dropped.
            if (!words[i].isEmpty()) out << words[i].left(1);
        } else if (!words[i].isEmpty()) {
            out << words[i];
        }
    }
    return out.join(QLatin1Char(' ')).trimmed();
}

// Simple mode adds an 's' unless the value is 1, the word already ends in one, or it is one of
// three fixed words. Otherwise strIn is a pattern with 'singular\plural' pieces between '%' signs:
// '%child\children% sold' gives 'children sold' for 3 and 'child sold' for 1 or -1.
QString PublicFunctions::DoPlural(std::int32_t lngInVal, const QString& strIn, bool blnSimple)
{
    if (blnSimple) {
        const QString upper = strIn.toUpper();
        if (upper == QStringLiteral("SHEEP") || upper == QStringLiteral("HA") || upper == QStringLiteral("EACH"))
            return strIn;
        const QString t = strIn.trimmed();
        if (lngInVal == 1 || t.endsWith(QLatin1Char('S')) || t.endsWith(QLatin1Char('s'))) return t;
        return t + QLatin1Char('s');
    }
    const bool singular = std::abs(static_cast<long>(lngInVal)) == 1;
    QString out;
    for (const QString& piece : strIn.split(QLatin1Char('%'))) {
        if (piece.contains(QLatin1Char('\\'))) {
            const QStringList forms = piece.split(QLatin1Char('\\'));
            out += singular ? forms[0] : forms[1];
        } else {
            out += piece;
        }
    }
    return out;
}

// Sorts a copy of the array and puts it back at the end. A value that is not an array is left
// alone. Equal items may change their order.
void PublicFunctions::ShellSortAny(vb::Variant& vntArrayIn, bool blnDescending)
{
    if (!vntArrayIn.IsArray()) return;
    vb::VariantArray a = vntArrayIn.ArrayRef();
    const long n = static_cast<long>(a.size());
    // The gap grows through 1, 4, 13, 40 until it exceeds the number of items, and is then divided
    // by 3 before each pass. Ten items are sorted with gaps 4 and 1. An empty array brings the gap
    // to 0, which ends the loop.
    long gap = 1;
    while (gap <= n) gap = gap * 3 + 1;
    do {
        gap /= 3;
        if (gap < 1) break;
        for (long i = gap; i < n; ++i) {
            vb::Variant value = a[size_t(i)];
            long j = i;
            while (j >= gap) {
                const int c = vb::Compare(a[size_t(j - gap)], value);
                if (blnDescending ? c > 0 : c <= 0) break;
                a[size_t(j)] = a[size_t(j - gap)];
                j -= gap;
            }
            a[size_t(j)] = value;
        }
    } while (gap > 1);
    vntArrayIn = vb::Variant(std::move(a));
}

// Compares without regard to case. vntNoElements is used as the last index to sort, so 3 sorts the
// four items 0 to 3. Empty or Null means the whole array, and a larger value is cut to the last
// item.
void PublicFunctions::BubbleSortStringArray(std::vector<QString>& strArray, const vb::Variant& vntNoElements,
                                            bool blnDescending)
{
    if (strArray.empty()) return;
    long upper = static_cast<long>(strArray.size()) - 1;
    if (!vntNoElements.IsEmpty() && !vntNoElements.IsNull()) upper = std::min(upper, static_cast<long>(vb::CLng(vntNoElements)));
    bubbleSort(strArray, 0, upper, blnDescending,
               [](const QString& a, const QString& b) { return a.toUpper().compare(b.toUpper()) > 0; });
}

void PublicFunctions::BubbleSortLongArray(std::vector<std::int32_t>& lngArray, const vb::Variant& vntNoElements,
                                          bool blnDescending)
{
    if (lngArray.empty()) return;
    long upper = static_cast<long>(lngArray.size()) - 1;
    if (!vntNoElements.IsEmpty() && !vntNoElements.IsNull()) upper = std::min(upper, static_cast<long>(vb::CLng(vntNoElements)));
    bubbleSort(lngArray, 0, upper, blnDescending, [](std::int32_t a, std::int32_t b) { return a > b; });
}

// Orders the entries by their keys compared as text, case included, so '10' comes before '9'. If
// the keys are already in order, the same dictionary is returned and not a copy, so a change to
// the result then also changes the original.
vb::DictionaryPtr PublicFunctions::SortDictionary(const vb::DictionaryPtr& dicDictionary, bool bDesc)
{
    std::vector<vb::Variant> keys = dicDictionary->Keys();
    bool swapped = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Before each pass the keys in front of i are in order; the pass puts key i in its place
        // among them and moves the larger ones up.
        for (size_t j = 0; j <= i; ++j) {
            const int c = vb::CStr(keys[j]).compare(vb::CStr(keys[i]));
            if (bDesc ? c < 0 : c > 0) {
                std::swap(keys[i], keys[j]);
                swapped = true;
            }
        }
    }
    if (!swapped) return dicDictionary;
    auto sorted = std::make_shared<vb::Dictionary>();
    for (const vb::Variant& k : keys) sorted->Add(k, *dicDictionary->Find(k));
    return sorted;
}

// Keeps the first iNumToReturn entries in key order, from the highest key with btop and from the
// lowest without. The values play no part. The caller's pointer is replaced as well as returned. A
// count of zero or less gives an empty dictionary if there were entries, and a count beyond the
// size keeps them all.
vb::DictionaryPtr PublicFunctions::DictionaryTopX(vb::DictionaryPtr& dicDictionary, std::int16_t iNumToReturn, bool btop)
{
    dicDictionary = SortDictionary(dicDictionary, btop);
    if (iNumToReturn < dicDictionary->Count()) {
        auto top = std::make_shared<vb::Dictionary>();
        const std::vector<vb::Variant> keys = dicDictionary->Keys();
        for (int i = 0; i < iNumToReturn; ++i) top->Add(keys[size_t(i)], *dicDictionary->Find(keys[size_t(i)]));
        dicDictionary = top;
    }
    return dicDictionary;
}
