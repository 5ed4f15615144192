// Type-ahead search of a flex grid: new searches, find-next and find-previous.
#include "libs/shared/forms/cGridSearch.h"

#include "platform/forms/grid/FlexGridModel.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>

XAVORA_REGISTER_CLASS(UlvShared, cGridSearch, cGridSearch)

cGridSearch::cGridSearch() = default;
cGridSearch::~cGridSearch() = default;

// Columns of no width are left out. In animal mode the fixed rows are read from the top and the
// first heading that fits decides; line and code are tried before ear tag, so "EAR TAG CODE"
// counts as a code column. When no column fits, m_columnsBuilt stays false and the next search
// tries again; once built, the list does not follow later changes of width or heading.
void cGridSearch::BuildSearchColumns()
{
    std::vector<long> lineCols, tagCols;
    for (long col = 0; col < m_grid->Cols(); ++col) {
        if (m_grid->ColWidth(col) <= 0) continue;
        if (!AnimalIDSearch) {
            lineCols.push_back(col);
            continue;
        }
        for (long row = 0; row < m_grid->FixedRows(); ++row) {
            const QString heading = vb::UCase(vb::Trim(m_grid->TextMatrix(row, col)));
            if (vb::Like(heading, QStringLiteral("*LINE*")) || vb::Like(heading, QStringLiteral("*CODE*"))) {
                lineCols.push_back(col);
                break;
            }
            if (vb::Like(heading, QStringLiteral("*EAR TAG*")) || vb::Like(heading, QStringLiteral("*EARTAG*"))) {
                tagCols.push_back(col);
                break;
            }
        }
    }
    m_columns = lineCols;
    m_columns.insert(m_columns.end(), tagCols.begin(), tagCols.end());
    m_columnsBuilt = !m_columns.empty();
}

// The number test compares values, so "012" equals 12, and a cell that is no number fails it. The
// text test trims both sides and ignores case; without exact, the text may stand anywhere in the
// cell.
bool cGridSearch::cellMatches(long row, long col, Test test, const QString& text, bool exact) const
{
    const QString cell = m_grid->TextMatrix(row, col);
    if (test == Test::Number) {
        const vb::Variant cellValue(cell);
        return vb::IsNumeric(cellValue) && cellValue.ToDouble() == vb::Variant(text).ToDouble();
    }
    const QString want = vb::UCase(vb::Trim(text));
    const QString have = vb::UCase(vb::Trim(cell));
    if (exact) return have == want;
    return vb::Like(have, QStringLiteral("*") + vb::LikeTyped(want) + QStringLiteral("*"));
}

// Walks the columns from that of the last match and, within each, the rows from beside that match.
// Without text, grid or columns the outputs are left alone; after a search without a match they
// name the first cell past the fixed rows and columns.
bool cGridSearch::DoGridSearch(const QString& sTextToFind, std::int32_t& lRowOut, std::int32_t& lColOut,
                               bool bExactMatch, bool bFindNext, bool bFindPrev)
{
    if (sTextToFind.isEmpty() || !m_grid) return false;
    if (!m_columnsBuilt) BuildSearchColumns();
    if (!m_columnsBuilt) return false;

    const long fixedRows = m_grid->FixedRows();
    const long lastGridRow = m_grid->Rows() - 1;
    if (!bFindNext && !bFindPrev) {
        // Column -1 is in no list, so the search begins at position 1, and m_lastRow just above
        // the data makes the first row looked at fixedRows.
        m_lastCol = -1;
        m_lastRow = fixedRows - 1;
        m_forwardStop = -1;
        m_backwardStop = -1;
    }
    const bool numberSearch = AnimalIDSearch && vb::IsNumeric(vb::Variant(sTextToFind));
    const long count = static_cast<long>(m_columns.size());
    const auto found = std::find(m_columns.begin(), m_columns.end(), m_lastCol);
    const long startPos = found == m_columns.end() ? 1 : long(found - m_columns.begin()) + 1;
    // A pass never looks at more cells than the column holds, whatever its stop.
    const long maxSteps = std::max(0L, lastGridRow - fixedRows + 1);

    long matchRow = -1, matchCol = -1;
    const bool forward = !bFindPrev;
    for (long pos = startPos; forward ? pos <= count : pos >= 1; pos += forward ? 1 : -1) {
        const long col = m_columns[size_t(pos - 1)];
        std::vector<Test> passes;
        if (numberSearch) passes = forward ? std::vector<Test>{Test::Number, Test::Text}
                                           : std::vector<Test>{Test::Text, Test::Number};
        else passes = {Test::Text};

        for (const Test test : passes) {
            long row;
            long end;
            if (forward) {
                row = m_lastRow + 1;
                if (row > lastGridRow) {
                    // The first column is not wrapped: past its last row the search goes on to the
                    // next column. Later columns wrap, because they begin level with the last
                    // match and still have the rows above it to look at.
                    if (pos == 1) break;
                    row = fixedRows;
                }
                end = m_forwardStop;
            } else {
                row = m_lastRow - 1;
                if (row < fixedRows) {
                    if (pos == 1) break;
                    row = lastGridRow;
                }
                // In a later column without a stop, row wraps before it can equal fixedRows - 1,
                // so maxSteps is what ends the pass.
                end = (pos == 1 || m_backwardStop == -1) ? fixedRows - 1 : m_backwardStop;
            }
            for (long steps = 0; steps < maxSteps; ++steps) {
                // A new search in a second column over rows 1 to 3 starts without a stop: row 1 is
                // looked at, at row 2 the stop becomes 1, and after row 3 the wrap to row 1 ends
                // the pass.
                if (forward && end == -1 && row > fixedRows) end = fixedRows;
                if (row == end) break;
                if (cellMatches(row, col, test, sTextToFind, bExactMatch)) {
                    matchRow = row;
                    matchCol = col;
                    break;
                }
                row += forward ? 1 : -1;
                if (forward && row > lastGridRow) {
                    if (pos == 1) break;
                    row = fixedRows;
                } else if (!forward && row < fixedRows) {
                    if (pos == 1) break;
                    row = lastGridRow;
                }
            }
            if (matchRow >= 0) break;
        }
        if (matchRow >= 0) break;
    }

    if (matchRow < 0) {
        lRowOut = static_cast<std::int32_t>(fixedRows);
        lColOut = static_cast<std::int32_t>(m_grid->FixedCols());
        return false;
    }
    if (forward) {
        if (matchCol != m_lastCol) m_forwardStop = -1;
    } else if (matchCol != m_lastCol) {
        m_backwardStop = -1;
    }
    lRowOut = static_cast<std::int32_t>(matchRow);
    lColOut = static_cast<std::int32_t>(matchCol);
    m_lastCol = matchCol;
    m_lastRow = matchRow;
    // The stop for the direction in use keeps the column's first match while the other follows the
    // latest: after forward matches in rows 1 and 2, m_forwardStop is 1 and m_backwardStop is 2.
    if (forward) {
        if (m_forwardStop == -1) m_forwardStop = matchRow;
        m_backwardStop = matchRow;
    } else {
        if (m_backwardStop == -1) m_backwardStop = matchRow;
        m_forwardStop = matchRow;
    }
    return true;
}
