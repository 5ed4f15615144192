/*
 * Values set for a row wait in m_pending, already converted, until Update writes them through an
 * UPDATE prepared for exactly that set of columns. The statements are cached by their sorted
 * column numbers and dropped when the catalogue's generation changes. The constructor looks up the
 * table and key names once, so that Set and Update work by field number.
 */
#include "platform/jet/TableUpdater.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

#include <algorithm>

namespace jet {

namespace {
const QString kUpdaterSource = QStringLiteral("DAO.Recordset");
} // namespace

TableUpdater::TableUpdater(const DatabasePtr& db, const QString& table, const QString& keyColumn) : m_db(db)
{
    if (!m_db) throw JetError(3420, {}, kUpdaterSource);
    m_db->checkedHandle();
    const Catalog& catalog = m_db->catalog();
    const TableInfo* info = catalog.Info(table.trimmed());
    if (!info) throw JetError(3078, table, kUpdaterSource);
    if (info->isLink()) throw JetError(3027, {}, kUpdaterSource);
    const int key = info->columnIndex(keyColumn);
    if (key < 0) throw JetError(3265, {}, kUpdaterSource);
    m_table = info->def.name;
    m_keyColumn = info->def.columns[static_cast<std::size_t>(key)].name;
    for (const ColumnDef& c : info->def.columns) m_columns.push_back(Column{c.type, c.size, c.name});
    // As a recordset's one-row write: stopped with FAIL, unless an update of
    // the table cascades into another.
    m_conflict = QStringLiteral(" OR FAIL");
    for (const RelationDef& r : catalog.Relations())
        if (r.cascadeUpdate && r.table.compare(m_table, Qt::CaseInsensitive) == 0) m_conflict.clear();
    m_generation = catalog.Generation();
}

TableUpdater::~TableUpdater() = default;

int TableUpdater::ColumnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void TableUpdater::Set(int column, const vb::Variant& v)
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kUpdaterSource);
    const Column& c = m_columns[static_cast<std::size_t>(column)];
    // Converted before m_pending is touched, so a value that raises leaves the values set earlier
    // waiting.
    vb::Variant stored = ToStored(v, c.type, c.size, c.name);
    // A column set twice before a write takes the later value; a second entry would put it twice
    // into the SET list.
    for (auto& [at, value] : m_pending)
        if (at == column) {
            value = std::move(stored);
            return;
        }
    m_pending.emplace_back(column, std::move(stored));
}

Statement& TableUpdater::statementFor(const std::vector<int>& columns)
{
    const auto kept = m_statements.find(columns);
    if (kept != m_statements.end()) return *kept->second;
    QStringList sets;
    for (int i : columns) sets << Quote(m_columns[static_cast<std::size_t>(i)].name) + QStringLiteral(" = ?");
    // This arg() fills its four places in one pass, so a %1 inside a name is not taken for a
    // place.
    const QString sql = QStringLiteral("UPDATE%1 %2 SET %3 WHERE %4 = ?")
                            .arg(m_conflict, Quote(m_table), sets.join(QStringLiteral(", ")), Quote(m_keyColumn));
    auto statement = std::make_unique<Statement>(m_db->checkedHandle(), sql);
    return *m_statements.emplace(columns, std::move(statement)).first->second;
}

void TableUpdater::Update(const vb::Variant& key)
{
    std::vector<std::pair<int, vb::Variant>> row;
    // Emptied before anything can raise, so a failed write leaves no values behind for the next
    // row.
    row.swap(m_pending);
    if (row.empty()) return;
    // Statements made before a change of the catalogue are made afresh.
    if (m_generation != m_db->catalog().Generation()) {
        m_statements.clear();
        m_generation = m_db->catalog().Generation();
    }
    // Setting column 5 and then 2 gives {2, 5}, as the other order does, so both share one
    // statement.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> columns;
    columns.reserve(row.size());
    for (const auto& value : row) columns.push_back(value.first);
    Statement& st = statementFor(columns);
    st.Reset();
    int k = 1;
    for (const auto& value : row) st.Bind(k++, value.second);
    // The key takes the place after the SET values, 3 for two columns, and is bound as given,
    // without Set's conversion.
    st.Bind(k, key);
    try {
        st.Step();
    } catch (...) {
        st.Reset();
        throw;
    }
    st.Reset();
}

} // namespace jet
