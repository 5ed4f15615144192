#pragma once
// What the chart layouts of the report object share: the screen's controls
// found by name, two-dimensional chart arrays kept as rows of cells, dates
// as whole day numbers and the rounding of the conception charts' numbers.
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cmath>
#include <vector>

namespace reportcharts {

// A control of the screen by name (and element of a control array); a
// control the screen does not have raises 340 like any missing control.
template <class T = forms::Control>
T* control(forms::Form* form, const QString& name, int index = -1)
{
    T* c = form ? form->Find<T>(name, index) : nullptr;
    if (!c)
        vb::Raise(340, QStringLiteral("CReports"),
                  QStringLiteral("Control array element '") + name + QStringLiteral("' doesn't exist"));
    return c;
}

// The view a tabbed layout draws: the tab asked for, else the screen's
// selected view tab (empty when none is selected).
inline QString viewTabKey(forms::Form* form, const QString& asked)
{
    if (!asked.isEmpty()) return asked;
    const forms::Tab* t = control<forms::TabStrip>(form, QStringLiteral("tabRptView"))->SelectedItem();
    return t ? t->Key() : QString();
}

// A chart array of rows by columns (both counted from 1 as the layouts name
// them), kept as rows of cells: as a variant, an array of row arrays whose
// first cell is the row's label and the further cells its series.
class ChartArray {
public:
    ChartArray(int rows, int cols) : m_cells(static_cast<size_t>(rows), vb::VariantArray(static_cast<size_t>(cols))) {}
    vb::Variant& at(int row, int col) { return m_cells.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1)); }
    const vb::Variant& at(int row, int col) const
    {
        return m_cells.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
    }
    int rows() const { return static_cast<int>(m_cells.size()); }
    // The array as a variant: an array of row arrays.
    vb::Variant toVariant() const
    {
        vb::VariantArray rows;
        rows.reserve(m_cells.size());
        for (const auto& r : m_cells) rows.emplace_back(vb::Variant(r));
        return vb::Variant(std::move(rows));
    }

private:
    std::vector<vb::VariantArray> m_cells;
};

// One cell of a variant holding an array of row arrays, both kept with their
// first element unused (row and column from 1 index them directly); Empty
// outside it.
inline vb::Variant cellOf(const vb::Variant& rows, int row, int col)
{
    if (!rows.IsArray()) return vb::Variant();
    const vb::VariantArray& r = rows.ArrayRef();
    if (row < 0 || row >= static_cast<int>(r.size()) || !r.at(static_cast<size_t>(row)).IsArray()) return vb::Variant();
    const vb::VariantArray& cells = r.at(static_cast<size_t>(row)).ArrayRef();
    if (col < 0 || col >= static_cast<int>(cells.size())) return vb::Variant();
    return cells.at(static_cast<size_t>(col));
}

// A whole day number of a field or value (0 for none).
inline long dayNumber(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return 0;
    if (v.IsDateType()) return static_cast<long>(std::floor(vb::CDate(v).serial));
    return static_cast<long>(vb::CDbl(v));
}

// A day number shown "dd/mm/yy".
QString shortDate(long day);

// Halves to the even number, as whole-number conversions do.
inline long roundEven(double v) { return static_cast<long>(std::nearbyint(v)); }

} // namespace reportcharts
