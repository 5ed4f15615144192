#include "platform/jet/TableInserter.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

namespace jet {

namespace {
const QString kInserterSource = QStringLiteral("DAO.Recordset");
} // namespace

TableInserter::TableInserter(const DatabasePtr& db, const QString& table, const QStringList& columns, RowsOf rows)
    : m_db(db), m_ownTransaction(rows == OwnTransaction)
{
    if (!m_db) throw JetError(3420, {}, kInserterSource);
    sqlite3* handle = m_db->checkedHandle();
    const TableInfo* info = m_db->catalog().Info(table.trimmed());
    if (!info) throw JetError(3078, table, kInserterSource);
    if (info->isLink()) throw JetError(3027, {}, kInserterSource);
    QStringList names, marks;
    for (const QString& name : columns) {
        const int i = info->columnIndex(name);
        if (i < 0) throw JetError(3265, {}, kInserterSource);
        const ColumnDef& c = info->def.columns[static_cast<std::size_t>(i)];
        m_columns.push_back(Column{c.type, c.size, c.name});
        names << Quote(c.name);
        marks << QStringLiteral("?");
    }
    // Each row is one statement that changes nothing before its rules are
    // checked: stopped with FAIL it leaves the rows ABORT would, without the
    // library copying the pages it touches aside first (as for a recordset's
    // one-row writes).
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT OR FAIL INTO %1 DEFAULT VALUES").arg(Quote(info->def.name))
        : QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES (%3)")
              .arg(Quote(info->def.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (m_ownTransaction) m_db->BeginTrans();
    m_active = true;
    try {
        m_statement = std::make_unique<Statement>(handle, sql);
        m_bound.assign(m_columns.size(), vb::Variant::Null());
        m_set.assign(m_columns.size(), 0);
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
    if (!m_active) throw JetError(3420, {}, kInserterSource);
}

namespace {
// Whether two stored values are the same value of the same type (numbers
// compared bit for bit: -0 is not 0).
bool SameStored(const vb::Variant& a, const vb::Variant& b)
{
    const auto &x = a.storage(), &y = b.storage();
    if (x.index() != y.index()) return false;
    if (auto d = std::get_if<double>(&x)) return std::memcmp(d, std::get_if<double>(&y), sizeof(double)) == 0;
    if (auto f = std::get_if<float>(&x)) return std::memcmp(f, std::get_if<float>(&y), sizeof(float)) == 0;
    return x == y;
}
} // namespace

void TableInserter::bind(int column, vb::Variant&& stored)
{
    const auto i = static_cast<std::size_t>(column);
    if (!SameStored(stored, m_bound[i])) {
        m_bound[i] = vb::Variant();   // Empty, matching nothing: unknown should the bind fail
        m_statement->Bind(column + 1, stored);
        m_bound[i] = std::move(stored);
    }
    m_set[i] = 1;
}

namespace {
// Whether the value is already of the type the field stores it as, so that
// converting it would give it back unchanged (a text within the field's size).
bool StoredAsItIs(const vb::Variant& v, JetType type, int size)
{
    const auto& s = v.storage();
    switch (type) {
    case JetType::Long: return std::holds_alternative<std::int32_t>(s);
    case JetType::Double: return std::holds_alternative<double>(s);
    case JetType::Date: return std::holds_alternative<vb::Date>(s);
    case JetType::Boolean: return std::holds_alternative<bool>(s);
    case JetType::Integer: return std::holds_alternative<std::int16_t>(s);
    case JetType::Currency: return std::holds_alternative<vb::Currency>(s);
    case JetType::Memo: return std::holds_alternative<QString>(s);
    case JetType::Text: {
        const QString* t = std::get_if<QString>(&s);
        return t && (size <= 0 || t->size() <= size);
    }
    default: return false;
    }
}
} // namespace

void TableInserter::Set(int column, const vb::Variant& v)
{
    checkActive();
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kInserterSource);
    const auto i = static_cast<std::size_t>(column);
    const Column& c = m_columns[i];
    if (StoredAsItIs(v, c.type, c.size)) {
        // The value bound last is written again as it is (many columns keep
        // theirs from row to row); another is copied in.
        if (SameStored(v, m_bound[i])) m_set[i] = 1;
        else bind(column, vb::Variant(v));
        return;
    }
    // A whole number into a whole-number field needs no converting.
    if (c.type == JetType::Long) {
        if (const double* d = std::get_if<double>(&v.storage());
            d && *d == std::trunc(*d) && *d >= -2147483648.0 && *d <= 2147483647.0)
            return bind(column, vb::Variant(static_cast<std::int32_t>(*d)));
    }
    bind(column, ToStored(v, c.type, c.size, c.name));
}

void TableInserter::SetNull(int column)
{
    checkActive();
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kInserterSource);
    bind(column, vb::Variant::Null());
}

void TableInserter::Insert()
{
    checkActive();
    try {
        // The columns this row left unset are Null.
        for (std::size_t i = 0; i < m_set.size(); ++i)
            if (!m_set[i] && !m_bound[i].IsNull()) bind(static_cast<int>(i), vb::Variant::Null());
        m_statement->Step();
        m_lastRowId = sqlite3_last_insert_rowid(m_db->checkedHandle());
    } catch (...) {
        if (!m_ownTransaction) {
            // One statement of one row, checked before it changes anything:
            // the refused row is not there, the rows before it stay.
            sqlite3_reset(m_statement->handle());
            std::fill(m_set.begin(), m_set.end(), 0);
            throw;
        }
        try {
            finish(false);
        } catch (...) {
        }
        throw;
    }
    // Reset keeps the values bound for the next row.
    sqlite3_reset(m_statement->handle());
    std::fill(m_set.begin(), m_set.end(), 0);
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
    if (!m_ownTransaction || !m_db->IsOpen()) return;
    if (commit)
        m_db->CommitTrans();
    else
        m_db->Rollback();
}

} // namespace jet
