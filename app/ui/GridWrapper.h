#pragma once
// The work the two grid wrappers share: click sorting with linked, fixed and
// special sort columns and the sort arrow, the remembered state (sort, row,
// scroll position and the row's unique id), the highlight of the current row,
// row tagging with a tick column, bar-code matching and Enter moving on.
// ulvGrid and ulvHGrid differ only in what they accept as their client.
#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace forms { class FlexGrid; }

class GridWrapper : public QObject {
public:
    GridWrapper();
    ~GridWrapper() override;
    GridWrapper(const GridWrapper&) = delete;
    GridWrapper& operator=(const GridWrapper&) = delete;

    forms::FlexGrid* grid() const { return m_grid; }

    // ---- Sorting
    void AllowSort(bool on) { m_allowSort = on; }
    bool AllowSort() const { return m_allowSort; }
    void SortRow(long row) { m_sortRow = row; }
    long SortRow() const { return m_sortRow; }
    // Comma-separated column numbers read in pairs; a sort on either column of
    // a pair sorts by the other.
    void SortLinks(const QString& links);
    QString SortLinks() const { return m_sortLinksText; }
    long GetSortLinkCol(long lngSortColIn) const;
    // "3" or "3,DESC": sorts by the column; read: "3,ASC" / "3,DESC" ("" before any sort).
    void SortColumn(const QString& sortText);
    QString SortColumn() const;
    void SortColumn_DataAlreadySorted(const QString& sortText);
    bool SortDirectionAscending() const;
    void SetFixedSortColumns(long lngSortColIn, long lngNumSubColsIn);
    void SortSpecial(const QString& cols);
    void SortSpecialSubCol(const QString& cols);
    void ClearSortColArrow(long lngSortColIn);
    void SwapSortColumn(long lngNewColIn);
    // A click on a cell: sorts when it is a heading of the sort row, tags when
    // it is in the tag column (the mouse handling calls it; so may code).
    void CellClicked(long row, long col);

    // ---- Remembered state
    void StoreState(long lngUniqueIDColIn);
    QString StoredState() const;
    void StoredState(const QString& state);
    QString StoredSortColumn() const;
    // With nothing stored: False, and the last row made current when
    // blnDefaultLastRow; otherwise the stored sort again (not when
    // blnFindOnly) and the stored row found by its unique id.
    bool SetToStoredState(bool blnFindOnly, bool blnDefaultLastRow);
    bool SetToStoredSortRow(bool blnDefaultLastRow);
    void ResetStoredState();

    // ---- Highlight of the current row
    void NoHighlight(bool on);
    void HighlightAlways(bool on);
    void ResetHighlight();
    void PartialAmend(bool on);
    void ColouredLines(bool on);
    void LineColourCol(long col);

    // ---- Tagging
    void TagGrid(bool on) { m_tagGrid = on; }
    bool TagGrid() const { return m_tagGrid; }
    void TagCol(long col) { m_tagCol[0] = col; }
    long TagCol() const { return m_tagCol[0]; }
    void TagTextCol(long col) { m_tagTextCol[0] = col; }
    long TagTextCol() const { return m_tagTextCol[0]; }
    void TagCol2(long col) { m_tagCol[1] = col; }
    void TagTextCol2(long col) { m_tagTextCol[1] = col; }
    void UseCrossOnTag(bool on) { m_useCross = on; }
    void TagAll();
    void UnTagAll();
    void TagRow(long row = -1);     // -1: the current row
    void UnTagRow(long row = -1);
    void UpdateTags(int tagColumn = 1);
    long TagCount() const { return m_tagCount; }

    // ---- Bar codes and keys
    void AllowBarCodeMatch(bool on) { m_barCodeMatch = on; }
    void BarCodeMatchCol(long col) { m_barCodeCol = col; }
    // Makes the first data row whose bar-code column holds the code current
    // (blanks and case ignored), tagging it on a taggable grid.  False: no match.
    bool MatchBarCode(const QString& code);
    void NoReturnTab(bool on) { m_noReturnTab = on; }

    // ---- Events
    std::function<void()> SortChanging;
    std::function<void(long& lngSortCol, bool& blnASC)> SortChange;
    std::function<void(long lngRow)> TagCell;
    std::function<void(long lngRow)> UnTagCell;
    std::function<void()> TagsUpdated;

protected:
    // Attaches the grid: fill style repeat, the wrapper's mouse and key
    // handling.  The form's own RowColChange handler, set before (when the
    // form made its controls), keeps running after the wrapper's.
    void attach(forms::FlexGrid* grid);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        bool stored = false;
        long row = 0, col = 0, topRow = 0, leftCol = 0;
        QString sort;
        QString uniqueId;
        long uniqueCol = -1;
    };

    void detach();
    void sortBy(long clickedCol, bool ascending);
    void sortRows(long keyCol, bool ascending);
    void showArrow(long col, bool ascending);
    bool parseSortText(const QString& text, long& col, bool& ascending) const;
    void restoreRow(const State& s);
    void goToLastRow();
    void setTag(long row, bool on, int which);
    // Tags or untags one row (-1: the current one), keeps the count and tells the hook.
    void tagRow(long row, bool on);
    void toggleTag(long row);
    void onRowColChange();
    void paintHighlight();
    void unpaintHighlight();
    bool highlightOn() const;
    long highlightColour() const;

    forms::FlexGrid* m_grid = nullptr;
    QPointer<QAbstractScrollArea> m_view;
    std::function<void()> m_chainedRowColChange;

    bool m_allowSort = false;
    long m_sortRow = 0;
    QString m_sortLinksText;
    std::vector<long> m_sortLinks;
    long m_sortCol = -1;
    bool m_sortAsc = true;
    bool m_nextAsc = true;
    long m_fixedSortCol = -1;
    long m_fixedSortCount = 0;
    std::vector<long> m_special;
    std::vector<long> m_specialSub;

    State m_state;

    bool m_noHighlight = false;
    bool m_highlightAlways = false;
    bool m_hasFocus = false;
    bool m_partialAmend = false;
    bool m_colouredLines = false;
    long m_lineColourCol = -1;
    long m_hlRow = -1;
    long m_hlFirstCol = 0;
    std::vector<long> m_hlSaved;

    bool m_tagGrid = false;
    long m_tagCol[2] = {-1, -1};
    long m_tagTextCol[2] = {-1, -1};
    bool m_useCross = false;
    long m_tagCount = 0;

    bool m_barCodeMatch = false;
    long m_barCodeCol = -1;
    QString m_barCodeBuffer;
    bool m_noReturnTab = false;
};
