/*
 * Presents a recordset to Qt views as a table, fields as columns and records as rows in the
 * recordset's current order and filter. Cells are read by position through ValueAt, so painting
 * leaves the current record where it is. Nothing here watches the recordset: after its rows, sort
 * or filter change, refresh() must run before views ask for counts and values again.
 */
#include "platform/jet/ado/RecordsetModel.h"

namespace jet::ado {

RecordsetModel::RecordsetModel(std::shared_ptr<Recordset> recordset, QObject* parent)
    : QAbstractTableModel(parent), m_rs(std::move(recordset))
{
}

void RecordsetModel::setRecordset(std::shared_ptr<Recordset> recordset)
{
    beginResetModel();
    m_rs = std::move(recordset);
    endResetModel();
}

void RecordsetModel::refresh()
{
    // The model keeps no copy of the rows, so an empty reset is enough; views drop their old
    // indexes and selection.
    beginResetModel();
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and table cells have no children.
    if (parent.isValid() || !m_rs || m_rs->State() != adStateOpen)
        return 0;
    return static_cast<int>(m_rs->RecordCount());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_rs)
        return 0;
    return static_cast<int>(m_rs->Fields().Count());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    // Also covers a missing or closed recordset, whose row count is 0.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole) {
        const vb::Variant v = m_rs->ValueAt(index.row(), index.column());
        if (v.IsNull() || v.IsEmpty() || v.IsObject() || v.IsArray())
            return QString();
        return vb::CStr(v);
    }
    if (role == Qt::TextAlignmentRole) {
        switch (m_rs->Fields(index.column()).Type()) {
        case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency: case adTinyInt:
        case adUnsignedTinyInt: case adBigInt: case adNumeric:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        return m_rs->Fields(section).Name();
    }
    // Row headers count from 1: section 0 shows 1.
    return section + 1;
}

} // namespace jet::ado
