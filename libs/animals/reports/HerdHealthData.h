#pragma once
// The tables the herd health analysis hands its views: the month table
// (rows 0 to 71, columns 1 to 10) and the score table (rows 1 to r, columns
// 1 to the band count + 1), each a two-dimensional table of values with the
// bounds it was sized to, and the positions of an animal's details.
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <vector>

class HerdHealthTable {
public:
    HerdHealthTable() = default;
    HerdHealthTable(int rowLo, int rowHi, int colLo, int colHi) { ReDim(rowLo, rowHi, colLo, colHi); }

    // Sizes the table afresh, every cell Empty.
    void ReDim(int rowLo, int rowHi, int colLo, int colHi)
    {
        m_rowLo = rowLo;
        m_rowHi = rowHi;
        m_colLo = colLo;
        m_colHi = colHi;
        const int rows = rowHi >= rowLo ? rowHi - rowLo + 1 : 0;
        const int cols = colHi >= colLo ? colHi - colLo + 1 : 0;
        m_cols = cols;
        m_cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), vb::Variant());
        m_sized = true;
    }
    bool IsSized() const { return m_sized; }
    int RowLBound() const { return m_rowLo; }
    int RowUBound() const { return m_rowHi; }
    int ColLBound() const { return m_colLo; }
    int ColUBound() const { return m_colHi; }

    // The cell; raises 9 (subscript out of range) outside the bounds.
    vb::Variant& operator()(int row, int col) { return m_cells[index(row, col)]; }
    const vb::Variant& operator()(int row, int col) const { return m_cells[index(row, col)]; }

private:
    size_t index(int row, int col) const
    {
        if (!m_sized || row < m_rowLo || row > m_rowHi || col < m_colLo || col > m_colHi)
            vb::Raise(9, QStringLiteral("HerdHealthTable"));
        return static_cast<size_t>(row - m_rowLo) * static_cast<size_t>(m_cols) + static_cast<size_t>(col - m_colLo);
    }
    int m_rowLo = 0, m_rowHi = -1, m_colLo = 0, m_colHi = -1, m_cols = 0;
    bool m_sized = false;
    std::vector<vb::Variant> m_cells;
};

// The month table's columns.
namespace hhcol {
constexpr int CaseCounts = 1;      // rows 0-9: animals with k+1 new cases, then their whole percentage
constexpr int ReportCases = 2;     // new cases in report month k
constexpr int ReportDays = 3;      // days on farm in report month k
constexpr int AgeCases = 4;        // new cases in month k of age
constexpr int AgeDays = 5;         // days on farm in month k of age
constexpr int ThisLactCases = 6;   // rows 0-11: new cases in month k of the current lactation
constexpr int LastLactCases = 7;   // rows 0-11: new cases in month k of the previous lactation
constexpr int ThisLactDays = 8;    // rows 0-11: days on farm, current lactation
constexpr int LastLactDays = 9;    // rows 0-11: days on farm, previous lactation
constexpr int MonthLabel = 10;     // label of report month k ("MMM YY")
} // namespace hhcol

// The positions of an animal's details (the herd health animal dictionary's
// items, arrays indexed 1 to 9, position 0 unused).
namespace hhani {
constexpr int XLSName = 1;
constexpr int XLSNameSort = 2;
constexpr int XLSMgtCode = 3;
constexpr int XLSMgtCodeSort = 4;
constexpr int Sex = 5;
constexpr int Breed = 6;
constexpr int LSIDType = 7;
constexpr int LSDOB = 8;
constexpr int LSDOBSort = 9;
} // namespace hhani
