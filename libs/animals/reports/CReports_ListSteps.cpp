// The steps every list format of the report object shares: the column map,
// the headings of the shown columns, the sort links between a shown column
// and its hidden sort partner, the total line spread over the shown columns
// and the swap of the age columns between days and months.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <algorithm>

namespace {

// A shown column's width, widened where one of its own headings would be
// cut (a heading repeated over the columns beside it heads them all).
long WidthForHeadings(const forms::FlexGrid& grid, long col, long width)
{
    if (width <= 0) return width;
    for (long r = 0; r < grid.FixedRows() && r < grid.Rows(); ++r) {
        const QString heading = grid.TextMatrix(r, col);
        if ((col > 0 && grid.TextMatrix(r, col - 1) == heading) ||
            (col + 1 < grid.Cols() && grid.TextMatrix(r, col + 1) == heading))
            continue;
        width = std::max(width, long(forms::FlexCellTextWidth(grid, r, col)) * forms::FlexGridModel::kTwipsPerPixel);
    }
    return width;
}

} // namespace

void CReports::BuildColumnMap(std::initializer_list<const char*> keys)
{
    BuildColumnMap(keys.begin(), keys.size());
}

void CReports::BuildColumnMap(const char* const* keys, std::size_t count)
{
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->RemoveAll();
    for (std::size_t i = 0; i < count; ++i)
        m_dicDef->Add(QString::fromLatin1(keys[i]), std::int32_t(m_dicDef->Count()));
}

long CReports::ListCol(const QString& key) const
{
    const vb::Variant* v = m_dicDef ? m_dicDef->Find(key) : nullptr;
    if (!v) vb::Raise(5, QStringLiteral("CReports"), QStringLiteral("Invalid procedure call or argument"));
    return static_cast<long>(vb::CLng(*v));
}

void CReports::LayListHeadings(forms::FlexGrid& grid, long lngRow, std::initializer_list<ListHeading> headings) const
{
    grid.Row(lngRow);
    for (const ListHeading& h : headings) {
        const long c = ListCol(QString::fromLatin1(h.key));
        grid.Col(c);
        grid.ColWidth(c, h.width);
        grid.TextMatrix(lngRow, c, QString::fromLatin1(h.heading));
        grid.CellAlignment(h.alignment);
    }
}

QString CReports::ListSortLinks(std::initializer_list<std::pair<const char*, const char*>> pairs) const
{
    QStringList cols;
    for (const auto& [shown, partner] : pairs)
        cols << QString::number(ListCol(QString::fromLatin1(shown))) << QString::number(ListCol(QString::fromLatin1(partner)));
    return cols.join(QLatin1Char(','));
}

QString CReports::ListTotalLine(long lngCols, long lngFirst, const QString& strText)
{
    QStringList fields;
    for (long c = 0; c < lngCols; ++c) fields << (c < lngFirst ? QString() : strText);
    return fields.join(QLatin1Char('\t'));
}

long CReports::FirstShownColumn(const forms::FlexGrid& grid)
{
    long first = 0;
    while (first < grid.Cols() && grid.ColWidth(first) <= 0) ++first;
    return first;
}

void CReports::FitListHeadings(forms::FlexGrid& grid)
{
    for (long c = 0; c < grid.Cols(); ++c) {
        const long width = grid.ColWidth(c);
        const long fitted = WidthForHeadings(grid, c, width);
        if (fitted != width) grid.ColWidth(c, fitted);
    }
}

bool CReports::ListDaysView()
{
    return ulvanimals::g && ulvanimals::g->g_blnDaysView;
}

void CReports::ShowAgeColumns(const QString& strDaysKey, const QString& strMonthsKey, long lngWidth, bool bRedraw)
{
    // Before its list is laid out (the screen activated on its criteria)
    // there is nothing to show again.
    if (!m_flexReport || !m_dicDef || !m_dicDef->Find(strDaysKey) || !m_dicDef->Find(strMonthsKey)) return;
    forms::FlexGrid& grid = *m_flexReport;
    const long days = ListCol(strDaysKey), months = ListCol(strMonthsKey);
    if (bRedraw) grid.Redraw(false);
    grid.ColWidth(days, WidthForHeadings(grid, days, ListDaysView() ? lngWidth : 0));
    grid.ColWidth(months, WidthForHeadings(grid, months, ListDaysView() ? 0 : lngWidth));
    if (bRedraw) grid.Redraw(true);
}
