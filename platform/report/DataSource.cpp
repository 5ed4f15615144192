/*
 * Looks up report values by record number and field name, either in rows held in memory or
 * straight from a flex grid. Both match names without regard to case. A name or record that isn't
 * there gives an Empty value, not an error.
 */
#include "platform/report/DataSource.h"

#include "platform/forms/grid/FlexGridModel.h"

namespace report {

RowsDataSource::RowsDataSource(QStringList fields) : m_fields(std::move(fields))
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields[i].toLower(), i);
}

void RowsDataSource::addRow(std::vector<vb::Variant> values)
{
    // Short rows are padded and extra values dropped, so a position from m_index fits each stored
    // row.
    values.resize(size_t(m_fields.size()));
    m_rows.push_back(std::move(values));
}

vb::Variant RowsDataSource::value(long record, const QString& field) const
{
    auto it = m_index.constFind(field.toLower());
    if (it == m_index.constEnd() || record < 0 || record >= long(m_rows.size()))
        return {};
    return m_rows[size_t(record)][size_t(*it)];
}

FlexGridDataSource::FlexGridDataSource(const forms::FlexGridModel& grid) : m_grid(grid) {}

QStringList FlexGridDataSource::fieldNames() const
{
    QStringList names;
    for (long c = 0; c < m_grid.Cols(); ++c)
        names << QStringLiteral("Col%1").arg(c);
    if (m_grid.FixedRows() > 0)
        for (long c = 0; c < m_grid.Cols(); ++c)
            if (!m_grid.TextMatrix(0, c).isEmpty())
                names << m_grid.TextMatrix(0, c);
    return names;
}

long FlexGridDataSource::recordCount() const { return std::max(0L, m_grid.Rows() - m_grid.FixedRows()); }

long FlexGridDataSource::column(const QString& field) const
{
    // "Col2" means column 2 even if another column is headed that way. "Colour" has no number
    // after "Col", so it falls through to the headings.
    if (field.startsWith(QLatin1String("Col"), Qt::CaseInsensitive)) {
        bool ok = false;
        long c = field.mid(3).toLong(&ok);
        if (ok && c >= 0 && c < m_grid.Cols())
            return c;
    }
    if (m_grid.FixedRows() > 0)
        for (long c = 0; c < m_grid.Cols(); ++c)
            if (m_grid.TextMatrix(0, c).compare(field, Qt::CaseInsensitive) == 0)
                return c;
    return -1;
}

vb::Variant FlexGridDataSource::value(long record, const QString& field) const
{
    long c = column(field);
    // With one fixed row, record 0 is grid row 1.
    long row = record + m_grid.FixedRows();
    if (c < 0 || record < 0 || row >= m_grid.Rows())
        return {};
    return vb::Variant(m_grid.TextMatrix(row, c));
}

} // namespace report
