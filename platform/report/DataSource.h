#pragma once
// Rows that feed a report: values by field name.  The engine's recordsets and
// a flex grid can both stand behind it.
#include "platform/vb/Variant.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace forms { class FlexGridModel; }

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual QStringList fieldNames() const = 0;
    virtual long recordCount() const = 0;
    // The value of a field in a record (0-based); Empty for an unknown field.
    virtual vb::Variant value(long record, const QString& field) const = 0;
};

// Rows held in memory.
class RowsDataSource : public DataSource {
public:
    explicit RowsDataSource(QStringList fields);
    // A row with one value per field, in field order (missing values are Empty).
    void addRow(std::vector<vb::Variant> values);

    QStringList fieldNames() const override { return m_fields; }
    long recordCount() const override { return long(m_rows.size()); }
    vb::Variant value(long record, const QString& field) const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> position
    std::vector<std::vector<vb::Variant>> m_rows;
};

// The rows of a flex grid below its fixed rows.  Fields are named "Col0",
// "Col1", ... and also by the column's heading in fixed row 0 when it has one.
// The grid is read, never changed, and must outlive the source.
class FlexGridDataSource : public DataSource {
public:
    explicit FlexGridDataSource(const forms::FlexGridModel& grid);
    QStringList fieldNames() const override;
    long recordCount() const override;
    vb::Variant value(long record, const QString& field) const override;

private:
    long column(const QString& field) const;
    const forms::FlexGridModel& m_grid;
};

} // namespace report
