#pragma once
// The flex grid's data without any widget: cells, fixed rows and columns, the
// current cell and selection, column widths and row heights in twips, cell
// formats, merging by content, row data, sorting and the clipboard text.
// Report formatting fills this directly, so the cell store is kept lean: one
// text vector per row, and cell formats only for rows that have any.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

enum FlexAlignment : long {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9
};
enum FlexFillStyle : long { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexMerge : long {
    flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2,
    flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4, flexMergeFixedOnly = 5
};
enum FlexSort : long {
    flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2,
    flexSortNumericAscending = 3, flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5, flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7, flexSortStringDescending = 8
};
enum FlexGridLines : long { flexGridNone = 0, flexGridFlat = 1, flexGridInset = 2, flexGridRaised = 3 };
enum FlexHighLight : long { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum FlexFocusRect : long { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };
enum FlexSelectionMode : long { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FlexResize : long { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };

// System colours as the original encodes them: the high bit set and the index below.
constexpr long kSysColorWindow = 0x80000005L;
constexpr long kSysColorWindowText = 0x80000008L;
constexpr long kSysColorAppWorkspace = 0x8000000CL;
constexpr long kSysColorHighlight = 0x8000000DL;
constexpr long kSysColorHighlightText = 0x8000000EL;
constexpr long kSysColorButtonFace = 0x8000000FL;
constexpr long kSysColorButtonText = 0x80000012L;

// A cell's picture.  Nothing is held until one is set, so that a cell's
// formats cost no image of their own (a list aligns its cells by the
// thousand, each row getting formats for all its cells).
class FlexCellPicture {
public:
    FlexCellPicture() = default;
    FlexCellPicture(const QImage& image) { *this = image; }
    FlexCellPicture& operator=(const QImage& image)
    {
        m_image = image.isNull() ? nullptr : std::make_shared<const QImage>(image);
        return *this;
    }
    bool isNull() const { return !m_image; }
    // The picture, or a null image when the cell has none.
    const QImage& image() const;
    operator const QImage&() const { return image(); }
    QSize size() const { return image().size(); }
    int width() const { return image().width(); }
    int height() const { return image().height(); }
    friend bool operator==(const FlexCellPicture& a, const QImage& b) { return a.image() == b; }

private:
    std::shared_ptr<const QImage> m_image;
};

// Formats one cell may carry; an unset member falls back to the grid's defaults.
struct FlexCellFormat {
    long backColor = -1;      // &H00BBGGRR or a system colour; -1 = grid default
    long foreColor = -1;
    signed char bold = -1;    // -1 = grid font, 0 / 1
    signed char italic = -1;
    signed char underline = -1;
    signed char alignment = -1; // -1 = the column's alignment
    float fontSize = 0;       // points; 0 = grid font
    QString fontName;         // empty = grid font
    FlexCellPicture picture;

    bool isDefault() const;
};

class FlexGridModel {
public:
    static constexpr long kTwipsPerPixel = 15;
    static constexpr long kDefaultColWidth = 960;   // twips
    static constexpr long kDefaultRowHeight = 240;  // twips

    FlexGridModel();
    virtual ~FlexGridModel();
    FlexGridModel(const FlexGridModel&) = delete;
    FlexGridModel& operator=(const FlexGridModel&) = delete;

    // --- structure -------------------------------------------------------------
    long Rows() const { return long(m_rows.size()); }
    void Rows(long n);
    long Cols() const { return m_cols; }
    void Cols(long n);
    long FixedRows() const { return m_fixedRows; }
    void FixedRows(long n);
    long FixedCols() const { return m_fixedCols; }
    void FixedCols(long n);

    // --- texts -----------------------------------------------------------------
    const QString& TextMatrix(long row, long col) const;
    void TextMatrix(long row, long col, const QString& text);
    // Puts texts (one per column) into the row in place of its texts and
    // hands back the texts it held: a list writer fills a row at once.
    std::vector<QString> ExchangeRowTexts(long row, std::vector<QString> texts);
    QString TextArray(long index) const;
    void TextArray(long index, const QString& text);
    // The current cell's text; setting it with FillStyle repeat fills the selection.
    QString Text() const;
    void Text(const QString& text);

    // --- current cell and selection -------------------------------------------
    long Row() const { return m_row; }
    void Row(long r);          // also makes RowSel = r
    long Col() const { return m_col; }
    void Col(long c);          // also makes ColSel = c
    long RowSel() const { return m_rowSel; }
    void RowSel(long r);
    long ColSel() const { return m_colSel; }
    void ColSel(long c);
    // Selected block, normalised: left/top = lowest column/row.
    QRect selection() const;
    // Moves current cell and selection in one step (used by the view).
    void select(long row, long col, long rowSel, long colSel);

    // --- geometry (twips) ------------------------------------------------------
    long ColWidth(long col) const;
    void ColWidth(long col, long twips); // 0 hides, -1 restores the default
    long RowHeight(long row) const;
    void RowHeight(long row, long twips);
    long ColPos(long col) const;   // left of the column relative to the grid, after scrolling
    long RowPos(long row) const;
    bool ColIsVisible(long col) const;
    bool RowIsVisible(long row) const;
    long CellLeft() const { return ColPos(m_col); }
    long CellTop() const { return RowPos(m_row); }
    long CellWidth() const { return ColWidth(m_col); }
    long CellHeight() const { return RowHeight(m_row); }
    long TopRow() const { return m_topRow; }
    void TopRow(long r);
    long LeftCol() const { return m_leftCol; }
    void LeftCol(long c);
    // The size of the area the grid shows, in twips (set by the view; used by the
    // visibility tests and the scroll limits).
    void setClientSize(long widthTwips, long heightTwips);
    long ClientWidth() const { return m_clientWidth; }
    long ClientHeight() const { return m_clientHeight; }
    long MouseRow() const { return m_mouseRow; }
    long MouseCol() const { return m_mouseCol; }
    void setMouseCell(long row, long col) { m_mouseRow = row; m_mouseCol = col; }

    // --- alignment -------------------------------------------------------------
    long ColAlignment(long col) const;
    void ColAlignment(long col, long alignment);
    long ColAlignmentFixed(long col) const;
    void ColAlignmentFixed(long col, long alignment);
    // The alignment a cell is drawn with: its own, else its column's; General
    // resolved to right for numbers and left for other text.
    long effectiveAlignment(long row, long col) const;

    // --- cell formats (current cell; set over the selection with FillStyle repeat)
    long FillStyle() const { return m_fillStyle; }
    void FillStyle(long style);
    long CellBackColor() const;
    void CellBackColor(long colour);
    long CellForeColor() const;
    void CellForeColor(long colour);
    bool CellFontBold() const;
    void CellFontBold(bool on);
    bool CellFontItalic() const;
    void CellFontItalic(bool on);
    bool CellFontUnderline() const;
    void CellFontUnderline(bool on);
    QString CellFontName() const;
    void CellFontName(const QString& name);
    float CellFontSize() const;
    void CellFontSize(float points);
    long CellAlignment() const;
    void CellAlignment(long alignment);
    QImage CellPicture() const;
    void CellPicture(const QImage& picture);
    // The stored format of a cell (defaults when it has none).
    const FlexCellFormat& cellFormat(long row, long col) const;
    // One cell's back colour (-1: the grid's default) and picture, set without
    // moving the current cell or the selection (for wrappers that paint rows).
    void setCellBackColor(long row, long col, long colour);
    void setCellPicture(long row, long col, const QImage& picture);

    // --- grid-wide appearance ----------------------------------------------------
    long BackColor() const { return m_backColor; }
    void BackColor(long c) { m_backColor = c; changed(); }
    long ForeColor() const { return m_foreColor; }
    void ForeColor(long c) { m_foreColor = c; changed(); }
    long BackColorFixed() const { return m_backColorFixed; }
    void BackColorFixed(long c) { m_backColorFixed = c; changed(); }
    long ForeColorFixed() const { return m_foreColorFixed; }
    void ForeColorFixed(long c) { m_foreColorFixed = c; changed(); }
    long BackColorSel() const { return m_backColorSel; }
    void BackColorSel(long c) { m_backColorSel = c; changed(); }
    long ForeColorSel() const { return m_foreColorSel; }
    void ForeColorSel(long c) { m_foreColorSel = c; changed(); }
    long BackColorBkg() const { return m_backColorBkg; }
    void BackColorBkg(long c) { m_backColorBkg = c; changed(); }
    // Colour of every second data row; -1 = none (all rows BackColor).
    long BackColorAlt() const { return m_backColorAlt; }
    void BackColorAlt(long c) { m_backColorAlt = c; changed(); }
    long GridColor() const { return m_gridColor; }
    void GridColor(long c) { m_gridColor = c; changed(); }
    long GridColorFixed() const { return m_gridColorFixed; }
    void GridColorFixed(long c) { m_gridColorFixed = c; changed(); }
    long GridLines() const { return m_gridLines; }
    void GridLines(long v) { m_gridLines = v; changed(); }
    long GridLinesFixed() const { return m_gridLinesFixed; }
    void GridLinesFixed(long v) { m_gridLinesFixed = v; changed(); }
    QString FontName() const { return m_fontName; }
    void FontName(const QString& n) { m_fontName = n; changed(); }
    float FontSize() const { return m_fontSize; }
    void FontSize(float s) { m_fontSize = s; changed(); }
    bool WordWrap() const { return m_wordWrap; }
    void WordWrap(bool on) { m_wordWrap = on; changed(); }
    long HighLight() const { return m_highLight; }
    void HighLight(long v) { m_highLight = v; changed(); }
    long FocusRect() const { return m_focusRect; }
    void FocusRect(long v) { m_focusRect = v; changed(); }
    long SelectionMode() const { return m_selectionMode; }
    void SelectionMode(long v);
    long AllowUserResizing() const { return m_allowUserResizing; }
    void AllowUserResizing(long v) { m_allowUserResizing = v; }

    // --- merging -----------------------------------------------------------------
    long MergeCells() const { return m_mergeCells; }
    void MergeCells(long mode);
    bool MergeRow(long row) const;
    void MergeRow(long row, bool on);
    bool MergeCol(long col) const;
    void MergeCol(long col, bool on);
    // The block of cells shown as one with (row, col): left/top the first column
    // and row, width/height the counts.  A cell that merges with nothing gives 1x1.
    QRect mergedRange(long row, long col) const;

    // --- row and column data ---------------------------------------------------
    long RowData(long row) const;
    void RowData(long row, long value);
    long ColData(long col) const;
    void ColData(long col, long value);

    // --- rows, clipboard, sorting ----------------------------------------------
    // Adds a row at index (-1: at the end) from a text with tabs between cells.
    void AddItem(const QString& item, long index = -1);
    void RemoveItem(long index);
    // Empties every cell and drops every cell format; the structure stays.
    void Clear();
    // The selection's texts: tabs between cells, CR between rows.
    QString Clip() const;
    void Clip(const QString& text);
    // Sorts the non-fixed rows on the columns Col..ColSel (left to right); rows
    // take their data, formats, heights and merge flags with them.
    void Sort(long order);
    // Puts the non-fixed rows in a new order: order[i] is the index, counted
    // from the first non-fixed row, of the row that goes to place i (a
    // permutation of them all).  Rows take their data and formats with them.
    void reorderRows(const std::vector<long>& order);
    QString FormatString() const { return m_formatString; }
    void FormatString(const QString& format);

    // --- painting control ------------------------------------------------------
    bool Redraw() const { return m_redraw; }
    void Redraw(bool on);

    // A listener told of changes (the view repaints on it); not called while
    // Redraw is off.  Kinds: content, current cell, scroll position, layout.
    enum class Change { Content, Current, Scroll, Layout };
    void setChangeListener(std::function<void(Change)> fn) { m_listener = std::move(fn); }

    // Error numbers the grid raises.
    static constexpr long kErrSubscript = 381;       // "Subscript out of range"
    static constexpr long kErrInvalidValue = 380;    // "Invalid property value"
    static constexpr long kErrInvalidRow = 30009;    // "Invalid Row value"
    static constexpr long kErrInvalidCol = 30010;    // "Invalid Col value"
    static constexpr long kErrRemoveLastRow = 30015; // "Cannot remove last non-fixed row"

protected:
    void changed(Change kind = Change::Content);
    // Hooks for the view's events: the current cell is about to change / has
    // changed, the selection changed, the grid scrolled.
    virtual void currentCellChanging() {}
    virtual void currentCellChanged() {}
    virtual void selectionChanged() {}
    virtual void scrolled() {}

private:
    struct RowStore {
        std::vector<QString> text;
        std::unique_ptr<std::vector<FlexCellFormat>> formats; // only when a cell has one
        long height = -1;
        long data = 0;
        bool merge = false;
    };

    void checkRow(long row, const char* where) const;
    void checkCol(long col, const char* where) const;
    void checkCell(long row, long col) const;
    FlexCellFormat& formatFor(long row, long col);
    template <class Fn> void applyToSelection(Fn fn);
    void fitRow(RowStore& r) const;
    bool canMergeH(long row, long c1, long c2) const; // c2 = c1 + 1
    bool canMergeV(long r1, long r2, long col) const; // r2 = r1 + 1
    long hSpanLeft(long row, long col) const;
    long hSpanRight(long row, long col) const;
    bool mergeAllowedAt(long row, long col) const;
    void clampCurrent(bool hadScrollRows, bool hadScrollCols);
    void Current(long row, long col, long rowSel, long colSel);

    std::vector<RowStore> m_rows;
    long m_cols = 2;
    long m_fixedRows = 1;
    long m_fixedCols = 1;
    long m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    long m_topRow = 1, m_leftCol = 1;
    long m_mouseRow = 0, m_mouseCol = 0;
    long m_clientWidth = 1L << 30, m_clientHeight = 1L << 30;

    std::vector<long> m_colWidth;          // -1 = default
    std::vector<long> m_colAlign;
    std::vector<long> m_colAlignFixed;
    std::vector<long> m_colData;
    std::vector<char> m_mergeCol;

    long m_fillStyle = flexFillSingle;
    long m_mergeCells = flexMergeNever;
    long m_backColor = kSysColorWindow;
    long m_foreColor = kSysColorWindowText;
    long m_backColorFixed = kSysColorButtonFace;
    long m_foreColorFixed = kSysColorButtonText;
    long m_backColorSel = kSysColorHighlight;
    long m_foreColorSel = kSysColorHighlightText;
    long m_backColorBkg = kSysColorAppWorkspace;
    long m_backColorAlt = -1;
    long m_gridColor = 0xC0C0C0;
    long m_gridColorFixed = 0x000000;
    long m_gridLines = flexGridFlat;
    long m_gridLinesFixed = flexGridInset;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    float m_fontSize = 8.25f;
    bool m_wordWrap = false;
    long m_highLight = flexHighlightAlways;
    long m_focusRect = flexFocusLight;
    long m_selectionMode = flexSelectionFree;
    long m_allowUserResizing = flexResizeNone;
    bool m_redraw = true;
    QString m_formatString;
    std::function<void(Change)> m_listener;
};

} // namespace forms
