#include "platform/jet/TableInserter.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/Storage.h"

namespace jet {

namespace {
const QString kSource = QStringLiteral("DAO.Recordset");
} // namespace

TableInserter::TableInserter(const DatabasePtr& db, const QString& table, const QStringList& columns) : m_db(db)
{
    if (!m_db) throw JetError(3420, {}, kSource);
    sqlite3* handle = m_db->checkedHandle();
    const TableInfo* info = m_db->catalog().Info(table.trimmed());
    if (!info) throw JetError(3078, table, kSource);
    if (info->isLink()) throw JetError(3027, {}, kSource);
    QStringList names, marks;
    for (const QString& name : columns) {
        const int i = info->columnIndex(name);
        if (i < 0) throw JetError(3265, {}, kSource);
        const ColumnDef& c = info->def.columns[static_cast<std::size_t>(i)];
        m_columns.push_back(Column{c.type, c.size, c.name});
        names << Quote(c.name);
        marks << QStringLiteral("?");
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(info->def.name))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(Quote(info->def.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    m_db->BeginTrans();
    m_active = true;
    try {
        m_statement = std::make_unique<Statement>(handle, sql);
    } catch (...) {
        finish(false);
        throw;
    }
}

TableInserter::~TableInserter()
{
    if (!m_active) return;
    try {
        finish(false);
    } catch (...) {
        // The data set went away first: its transaction went with it.
    }
}

int TableInserter::ColumnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void TableInserter::checkActive() const
{
    if (!m_active) throw JetError(3420, {}, kSource);
}

void TableInserter::Set(int column, const vb::Variant& v)
{
    checkActive();
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kSource);
    const Column& c = m_columns[static_cast<std::size_t>(column)];
    m_statement->Bind(column + 1, ToStored(v, c.type, c.size, c.name));
}

void TableInserter::SetNull(int column)
{
    checkActive();
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kSource);
    m_statement->BindNull(column + 1);
}

void TableInserter::Insert()
{
    checkActive();
    try {
        m_statement->Step();
    } catch (...) {
        try {
            finish(false);
        } catch (...) {
        }
        throw;
    }
    m_statement->Reset();
    ++m_count;
}

void TableInserter::Commit()
{
    checkActive();
    finish(true);
}

void TableInserter::Rollback()
{
    checkActive();
    finish(false);
}

void TableInserter::finish(bool commit)
{
    m_active = false;
    // The statement goes back to its pool before the transaction ends.
    m_statement.reset();
    if (!m_db->IsOpen()) return;
    if (commit)
        m_db->CommitTrans();
    else
        m_db->Rollback();
}

} // namespace jet
