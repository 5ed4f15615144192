#pragma once
// Small cell steps the movement, register, notification and reconciliation
// grids share: reading a bound cell as a number, a truth value or a date,
// inserting a row at a place, and formatting one whole row.
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace reportgridcells {

constexpr long kLeft = 1, kCentre = 4, kRight = 7;
constexpr long kRed = 255, kBlue = 16711680;

// A cell that holds a number (an animal's record number, a flag).
inline bool IsNumberCell(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

inline long NumberOfCell(const QString& s) { return static_cast<long>(s.trimmed().toDouble()); }

// A bound Boolean cell: "True" (any case) or a number other than 0.
inline bool IsTrueCell(const QString& s)
{
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

// A date cell rewritten "dd/mm/yy"; a cell that holds no date is kept.
inline QString ShortDateCell(const QString& s)
{
    const vb::Variant v(s.trimmed());
    if (s.trimmed().isEmpty() || !vb::IsDate(v)) return s;
    return vb::Format(vb::Variant(vb::CDate(v)), QStringLiteral("dd/mm/yy"));
}

// Inserts a row (cells separated by tabs) at index r, or appends it when r is
// past the last row.
inline void InsertRowAt(forms::FlexGridModel& grid, long r, const QString& text = QString())
{
    if (r >= grid.Rows()) grid.AddItem(text);
    else grid.AddItem(text, r);
}

// Selects one row from column 0 to the last and applies fn to the selection
// with the repeating fill style, which is put back afterwards.
template <class Fn>
void FormatWholeRow(forms::FlexGridModel& grid, long row, Fn fn)
{
    const long fill = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Row(row);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 1);
    fn(grid);
    grid.FillStyle(fill);
    grid.Col(0);
}

// One cell's alignment (or colour) without touching the others.
inline void AlignCell(forms::FlexGridModel& grid, long row, long col, long alignment)
{
    grid.Row(row);
    grid.Col(col);
    grid.CellAlignment(alignment);
}

inline void ColourCell(forms::FlexGridModel& grid, long row, long col, long colour, bool bold = false)
{
    grid.Row(row);
    grid.Col(col);
    grid.CellForeColor(colour);
    if (bold) grid.CellFontBold(true);
}

} // namespace reportgridcells
