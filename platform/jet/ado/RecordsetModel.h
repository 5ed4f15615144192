#pragma once
// A table model over an ADO recordset so that a grid can show one: a column
// per field (headed by its name), a row per record in the recordset's current
// order and filter.  Showing never moves the recordset's current record.
#include "platform/jet/ado/Recordset.h"

#include <QAbstractTableModel>
#include <memory>

namespace jet::ado {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(std::shared_ptr<Recordset> recordset = {}, QObject* parent = nullptr);

    std::shared_ptr<Recordset> recordset() const { return m_rs; }
    void setRecordset(std::shared_ptr<Recordset> recordset);
    // Call after changing the recordset's rows, Sort or Filter.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<Recordset> m_rs;
};

} // namespace jet::ado
