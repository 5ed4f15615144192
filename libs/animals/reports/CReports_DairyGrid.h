#pragma once
// What the dairy layouts share: a cell's text read as a number, the heading
// dates handed in as an array, the bulk-tank lines handed back, and the
// grid's drawing put back when a layout stops on an error.
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <exception>

namespace dairygrid {

// A cell that holds a number: plain or money-formatted ("1,234.50"); an
// empty cell does not.
inline bool IsNumberCell(const QString& s)
{
    return !s.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(s));
}
inline double NumberOfCell(const QString& s) { return vb::CDbl(vb::Variant(s)); }

// Element k of the heading dates as text; an array without it (or no array)
// is a subscript error (9).
inline QString HeadingDate(const vb::Variant& vntRptData, long k)
{
    if (!vntRptData.IsArray()) vb::Raise(9, QStringLiteral("CReports"), QStringLiteral("Subscript out of range"));
    const auto& a = vntRptData.ArrayRef();
    if (k < 0 || static_cast<std::size_t>(k) >= a.size())
        vb::Raise(9, QStringLiteral("CReports"), QStringLiteral("Subscript out of range"));
    return vb::NzStr(a[static_cast<std::size_t>(k)]);
}

// The bulk-tank lines: elements 1..n, or a single empty element 0 when none.
inline void AppendBulkTank(vb::Variant& vntBulkTanks, long& lngCount, const QString& strLine)
{
    if (lngCount == 0) vntBulkTanks = vb::Variant(vb::VariantArray{vb::Variant()});
    vb::VariantArray lines = vntBulkTanks.ArrayRef();
    lines.push_back(vb::Variant(strLine));
    vntBulkTanks = vb::Variant(std::move(lines));
    ++lngCount;
}
inline void NoBulkTanks(vb::Variant& vntBulkTanks) { vntBulkTanks = vb::Variant(vb::VariantArray{vb::Variant()}); }

// Puts the grid's drawing back as it was when a layout ends on an error; a
// layout that ends normally sets it itself.
class DrawingOnError {
public:
    explicit DrawingOnError(forms::FlexGridModel& grid) : m_grid(grid), m_was(grid.Redraw()) {}
    ~DrawingOnError()
    {
        if (std::uncaught_exceptions() > m_exceptions) m_grid.Redraw(m_was);
    }
    DrawingOnError(const DrawingOnError&) = delete;
    DrawingOnError& operator=(const DrawingOnError&) = delete;

private:
    forms::FlexGridModel& m_grid;
    bool m_was;
    int m_exceptions = std::uncaught_exceptions();
};

} // namespace dairygrid
