#include "platform/jet/TableInserter.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CoreHeldRows.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

namespace jet {

namespace {
const QString kInserterSource = QStringLiteral("DAO.Recordset");

// Whether the column's declared type gives it numeric affinity (the core's
// rules: INTEGER, REAL or NUMERIC), under which a number that is whole is
// stored as a whole number whichever way it was given.
bool WholeNumbersStored(sqlite3* handle, const QString& table, const QString& column)
{
    const char* declared = nullptr;
    if (sqlite3_table_column_metadata(handle, "main", table.toUtf8().constData(), column.toUtf8().constData(), &declared,
                                      nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    const QByteArray type = QByteArray(declared ? declared : "").toUpper();
    if (type.contains("INT")) return true;
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT")) return false;
    if (type.isEmpty() || type.contains("BLOB")) return false;
    return true;   // REAL, FLOA, DOUB, or NUMERIC
}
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
        m_columns.back().wholeNumbers = WholeNumbersStored(handle, info->def.name, c.name);
        names << Quote(c.name);
        marks << QStringLiteral("?");
    }
    // Each row is one statement that changes nothing before its rules are
    // checked: stopped with FAIL it leaves the rows ABORT would, without the
    // library copying the pages it touches aside first (as for a recordset's
    // one-row writes).
    m_table = info->def.name;
    m_insertHead = QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES ")
                       .arg(Quote(info->def.name), names.join(QStringLiteral(", ")));
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT OR FAIL INTO %1 DEFAULT VALUES").arg(Quote(info->def.name))
        : QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES (%3)")
              .arg(Quote(info->def.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (m_ownTransaction) m_db->BeginTrans();
    m_active = true;
    try {
        m_bound.assign(m_columns.size(), vb::Variant::Null());
        m_set.assign(m_columns.size(), 0);
        try {
            vouchForRows(handle, *info, sql);
        } catch (const vb::Error&) {
            // Not known to hold: every row is checked by the table.
            m_checked.reset();
            m_statement.reset();
        }
        if (!m_statement) m_statement = std::make_unique<Statement>(handle, sql);
    } catch (...) {
        finish(false);
        throw;
    }
}

void TableInserter::vouchForRows(sqlite3* handle, const TableInfo& info, const QString& sql)
{
    // A table of few rules gains less from the test than finding whether it
    // may stand for them costs.
    const std::vector<ColumnRule> rules = TableRules(info);
    if (rules.size() < 8) return;
    // The test stands for the table's CHECK constraints only where they are
    // the engine's own, written from the definition the catalogue holds, and
    // no trigger writes anything when a row is added (its statements would be
    // made without their tables' checks too): the only triggers are the
    // engine's own counter triggers, each numbering a row whose counter is
    // Null, on counters the list gives (the test then requires a value of
    // each: a row without one goes through the checked statement, whose
    // trigger numbers it), and the engine's own relation triggers, of which
    // only the check of a new row's parent fires, reading.  Where nothing
    // writes, a one-row insert without the checks cannot stop after it has
    // written anything, so the core keeps no copy of the pages it changes
    // for the statement.
    {
        Statement table(handle, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1"));
        table.BindText(1, info.def.name);
        if (!table.Step() || table.ColumnText(0) != CreateTableSql(info.def.name, info)) return;
    }
    {
        Statement triggers(handle, QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = lower(?1)"));
        triggers.BindText(1, info.def.name);
        if (!triggers.Step() || triggers.ColumnInt(0) != 0) return;
    }
    std::vector<int> countersGiven;
    {
        const QStringList counters = TriggerCounters(info);
        const QStringList counterSql = AutoNumberTriggerSql(info);
        Statement triggers(handle, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = lower(?1)"));
        triggers.BindText(1, info.def.name);
        // A relation's triggers on the table: the one that fires on an insert
        // checks, before the row is written, that its parent is there, and
        // stays in the statement made without the checks (it is no CHECK
        // constraint); the others fire on changes and removals only.
        QStringList relationSql;
        // Each counter's keeper of its seed fires on removals only, and its
        // refusal of a changed number on changes only; the key's refusal past
        // its last number writes only to take out the row it refuses.
        const QStringList seedSql = CounterSeedTriggerSql(info) + KeyCounterTriggerSql(info) + FixedCounterTriggerSql(info);
        for (const RelationDef& r : m_db->catalog().Relations())
            if (r.table.compare(info.def.name, Qt::CaseInsensitive) == 0
                || r.foreignTable.compare(info.def.name, Qt::CaseInsensitive) == 0)
                relationSql << RelationTriggerSql(r);
        while (triggers.Step()) {
            // The trigger's whole text, its name and column among it.
            const QString text = triggers.ColumnText(0);
            if (relationSql.contains(text)) {
                m_relationTriggers = true;
                continue;
            }
            if (seedSql.contains(text)) continue;
            int given = -1;
            for (qsizetype k = 0; k < counters.size() && k < counterSql.size(); ++k)
                if (text == counterSql[k]) given = ColumnIndex(counters[k]);
            if (given < 0) return;
            countersGiven.push_back(given);
        }
    }
    for (int i : countersGiven) m_columns[static_cast<std::size_t>(i)].rules |= NotNull;
    // Each rule on a column of the list is tested as its values are bound; the
    // columns left out take their defaults, tested here once.
    QStringList defaultsHold;
    for (const ColumnRule& r : rules) {
        if (r.column < 0) return;
        const ColumnDef& c = info.def.columns[static_cast<std::size_t>(r.column)];
        const unsigned rule = r.kind == ColumnRule::NotEmpty     ? NotEmpty
                              : r.kind == ColumnRule::WithinSize ? WithinSize
                                                                 : NotNull;
        bool listed = false;
        for (Column& col : m_columns)
            if (col.name.compare(c.name, Qt::CaseInsensitive) == 0) {
                col.rules |= rule;
                if (rule == WithinSize) col.ruleSize = r.size;
                listed = true;
            }
        if (listed) continue;
        const QString d = SqlDefault(c);
        const QString value = d.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("(") + d + QLatin1Char(')');
        defaultsHold << (rule == NotNull      ? value + QStringLiteral(" IS NOT NULL")
                         : rule == NotEmpty   ? QStringLiteral("coalesce(length(%1) > 0, 1)").arg(value)
                                              : QStringLiteral("coalesce(length(%1) <= %2, 1)").arg(value).arg(r.size));
    }
    if (!defaultsHold.isEmpty()) {
        Statement defaults(handle, QStringLiteral("SELECT ") + defaultsHold.join(QStringLiteral(" AND ")));
        if (!defaults.Step() || defaults.ColumnInt(0) != 1) return;
    }
    m_checked = std::make_unique<Statement>(handle, sql);
    m_statement = std::make_unique<Statement>(handle, sql, Statement::WithoutChecks{});
    m_holds.assign(m_columns.size(), 1);
    m_failing = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (!Holds(m_bound[i], m_columns[i].rules, m_columns[i].ruleSize)) {
            m_holds[i] = 0;
            ++m_failing;
        }
}

// Whether a value bound passes the rules on its field, as the table's CHECK
// constraints would test it (false also where this cannot tell).
bool TableInserter::Holds(const vb::Variant& v, unsigned rules, int size)
{
    if (v.IsNull() || v.IsEmpty()) return (rules & NotNull) == 0;
    if ((rules & (NotEmpty | WithinSize)) == 0) return true;
    // The core's length of a text counts its characters up to a zero
    // character; a text's UTF-16 units are never fewer.
    const QString* t = std::get_if<QString>(&v.storage());
    if (!t) return false;
    if ((rules & NotEmpty) && (t->isEmpty() || t->at(0).unicode() == 0)) return false;
    if ((rules & WithinSize) && t->size() > size) return false;
    return true;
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

void TableInserter::raiseInactive() const
{
    if (m_heldRefusal) std::rethrow_exception(m_heldRefusal);
    throw JetError(3420, {}, kInserterSource);
}

namespace {
// Whether two stored values are the same value of the same type (numbers
// and dates compared bit for bit: -0 is not 0); the kinds a row's values mostly are
// compared without going through the variant's general comparison.
using StoredKinds = vb::Variant::Storage;
static_assert(std::is_same_v<std::variant_alternative_t<0, StoredKinds>, vb::EmptyTag>
              && std::is_same_v<std::variant_alternative_t<1, StoredKinds>, vb::NullTag>
              && std::is_same_v<std::variant_alternative_t<2, StoredKinds>, bool>
              && std::is_same_v<std::variant_alternative_t<3, StoredKinds>, std::uint8_t>
              && std::is_same_v<std::variant_alternative_t<4, StoredKinds>, std::int16_t>
              && std::is_same_v<std::variant_alternative_t<5, StoredKinds>, std::int32_t>
              && std::is_same_v<std::variant_alternative_t<6, StoredKinds>, float>
              && std::is_same_v<std::variant_alternative_t<7, StoredKinds>, double>
              && std::is_same_v<std::variant_alternative_t<8, StoredKinds>, vb::Currency>
              && std::is_same_v<std::variant_alternative_t<9, StoredKinds>, vb::Date>
              && std::is_same_v<std::variant_alternative_t<10, StoredKinds>, QString>);

[[gnu::always_inline]] inline bool SameStored(const vb::Variant& a, const vb::Variant& b)
{
    const auto &x = a.storage(), &y = b.storage();
    if (x.index() != y.index()) return false;
    switch (x.index()) {
    case 0:   // Empty
    case 1:   // Null
        return true;
    case 2: return *std::get_if<bool>(&x) == *std::get_if<bool>(&y);
    case 3: return *std::get_if<std::uint8_t>(&x) == *std::get_if<std::uint8_t>(&y);
    case 4: return *std::get_if<std::int16_t>(&x) == *std::get_if<std::int16_t>(&y);
    case 5: return *std::get_if<std::int32_t>(&x) == *std::get_if<std::int32_t>(&y);
    case 6: return std::memcmp(std::get_if<float>(&x), std::get_if<float>(&y), sizeof(float)) == 0;
    case 7: return std::memcmp(std::get_if<double>(&x), std::get_if<double>(&y), sizeof(double)) == 0;
    case 8: return std::get_if<vb::Currency>(&x)->raw == std::get_if<vb::Currency>(&y)->raw;
    case 9: return std::memcmp(&std::get_if<vb::Date>(&x)->serial, &std::get_if<vb::Date>(&y)->serial, sizeof(double)) == 0;
    case 10: {
        // A text handed on again is most often the same shared copy.
        const QString &t = *std::get_if<QString>(&x), &u = *std::get_if<QString>(&y);
        if (t.size() != u.size()) return false;
        return t.constData() == u.constData() || t == u;
    }
    default: return x == y;
    }
}
} // namespace

void TableInserter::bind(int column, vb::Variant&& stored)
{
    if (!SameStored(stored, m_bound[static_cast<std::size_t>(column)])) bindNew(column, std::move(stored));
    else m_set[static_cast<std::size_t>(column)] = 1;
}

// Binds a stored value to a statement without the table's checks.  A number
// with a fraction-free value into a column of numeric affinity is bound as
// the whole number the core would turn it into before storing it (as it
// does for -0): the row stored is the same, without the turning each time.
void TableInserter::bindTo(Statement& statement, int index, std::size_t column, const vb::Variant& stored) const
{
    if (m_columns[column].wholeNumbers) {
        const auto& s = stored.storage();
        double d;
        bool number = true;
        if (const double* x = std::get_if<double>(&s)) d = *x;
        else if (const vb::Date* t = std::get_if<vb::Date>(&s)) d = t->serial;
        else if (const float* f = std::get_if<float>(&s)) d = static_cast<double>(*f);
        else if (const vb::Currency* c = std::get_if<vb::Currency>(&s)) d = c->ToDouble();
        else number = false;
        if (number && d > -9223372036854775808.0 && d < 9223372036854775808.0) {
            const auto whole = static_cast<std::int64_t>(d);
            if (static_cast<double>(whole) == d && whole > INT64_MIN && whole < INT64_MAX) {
                statement.BindInt64(index, whole);
                return;
            }
        }
    }
    statement.Bind(index, stored);
}

// A value other than the one bound last.
void TableInserter::bindNew(int column, vb::Variant&& stored)
{
    const auto i = static_cast<std::size_t>(column);
    // Rows held are bound to the statement that writes them together.
    if (m_hold == 1) {
        try {
            if (m_checked) bindTo(*m_statement, column + 1, i, stored);
            else m_statement->Bind(column + 1, stored);
        } catch (...) {
            m_bound[i] = vb::Variant();   // Empty, matching nothing: what is bound is unknown
            throw;
        }
    }
    if (m_checked) {
        const char holds = Holds(stored, m_columns[i].rules, m_columns[i].ruleSize) ? 1 : 0;
        m_failing += m_holds[i] - holds;
        m_holds[i] = holds;
    }
    m_bound[i] = std::move(stored);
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
    case JetType::Single: return std::holds_alternative<float>(s);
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
    // The value bound last is written again as it is (many columns keep
    // theirs from row to row): the bound value is of the field's stored type
    // (or Null), so the same value is stored as it is.  (An Empty one is
    // bound as Null.)
    if (SameStored(v, m_bound[i]) && !v.IsEmpty()) {
        m_set[i] = 1;
        return;
    }
    const Column& c = m_columns[i];
    // Another of the field's stored type is copied in.
    if (StoredAsItIs(v, c.type, c.size)) return bindNew(column, vb::Variant(v));
    // A whole number into a whole-number field needs no converting.
    if (c.type == JetType::Long) {
        if (const double* d = std::get_if<double>(&v.storage());
            d && *d == std::trunc(*d) && *d >= -2147483648.0 && *d <= 2147483647.0)
            return bind(column, vb::Variant(static_cast<std::int32_t>(*d)));
    }
    bind(column, ToStored(v, c.type, c.size, c.name));
}

void TableInserter::Keep(int column)
{
    checkActive();
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size()) throw JetError(3265, {}, kInserterSource);
    m_set[static_cast<std::size_t>(column)] = 1;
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
        // The columns this row left unset are Null (most rows set them all).
        const char* set = m_set.data();
        const std::size_t n = m_set.size();
        for (const void* at = std::memchr(set, 0, n); at; ) {
            const auto i = static_cast<std::size_t>(static_cast<const char*>(at) - set);
            if (!m_bound[i].IsNull()) bind(static_cast<int>(i), vb::Variant::Null());
            at = i + 1 < n ? std::memchr(set + i + 1, 0, n - i - 1) : nullptr;
        }
        if (m_hold > 1) {
            if (m_failing != 0) {
                // Refused or written on its own, after the rows before it.
                writeHeld();
                insertChecked();
                m_lastRowId = sqlite3_last_insert_rowid(m_db->checkedHandle());
            } else {
                std::copy(m_bound.begin(), m_bound.end(),
                          m_held.begin() + static_cast<std::ptrdiff_t>(std::size_t(m_heldRows) * m_bound.size()));
                if (++m_heldRows == m_hold) writeHeld();
            }
            std::fill(m_set.begin(), m_set.end(), 0);
            ++m_count;
            return;
        }
        if (m_checked && m_failing != 0)
            insertChecked();
        else
            m_statement->Step();
        m_lastRowId = sqlite3_last_insert_rowid(m_db->checkedHandle());
    } catch (...) {
        if (!m_ownTransaction) {
            // One statement of one row, checked before it changes anything:
            // the refused row is not there, the rows before it stay.
            sqlite3_reset(m_statement->handle());
            if (m_checked) m_checked->Reset();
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

// A row the test does not vouch for: written, or refused, by the statement
// that checks the table's rules.
void TableInserter::insertChecked()
{
    for (std::size_t i = 0; i < m_bound.size(); ++i) m_checked->Bind(static_cast<int>(i) + 1, m_bound[i]);
    m_checked->Step();
    m_checked->Reset();
}

void TableInserter::HoldRows(int rows)
{
    checkActive();
    // A relation's check of a row's parent reads another table: the row is
    // written as it is given, while the parent is there.
    if (rows <= 1 || !m_checked || !m_ownTransaction || m_columns.empty() || m_hold != 1 || m_relationTriggers) return;
    // The b-trees of the table (its rows, its indexes), whose readers have
    // the rows held written first (as have those of the counters).
    sqlite3* handle = m_db->checkedHandle();
    std::vector<unsigned> roots;
    {
        Statement pages(handle, QStringLiteral("SELECT rootpage FROM main.sqlite_master WHERE lower(tbl_name) = lower(?1) "
                                               "AND rootpage > 0"));
        pages.BindText(1, m_table);
        while (pages.Step()) roots.push_back(static_cast<unsigned>(pages.ColumnInt(0)));
    }
    const QByteArray table = m_table.toUtf8();
    if (xav_hold_rows(handle, table.constData(), roots.data(), static_cast<int>(roots.size()),
                      &TableInserter::writeHeldBefore, this)
        != SQLITE_OK)
        return;   // another inserter holds rows: each row is written as given
    m_holding = true;
    m_hold = rows;
    m_held.assign(std::size_t(rows) * m_columns.size(), vb::Variant());
}

// Called by the connection before a statement that reads the rows held.
int TableInserter::writeHeldBefore(void* inserter, char** message)
{
    auto* self = static_cast<TableInserter*>(inserter);
    if (!self->m_active || self->m_heldRows == 0) return SQLITE_OK;
    sqlite3* handle = self->m_db->handle();
    try {
        self->writeHeld();
        return SQLITE_OK;
    } catch (...) {
        // The statement about to run fails as the rows' own would have.
        int rc = handle ? sqlite3_extended_errcode(handle) : SQLITE_ERROR;
        if (rc == SQLITE_OK) rc = SQLITE_ERROR;
        *message = sqlite3_mprintf("%s", handle ? sqlite3_errmsg(handle) : "");
        self->m_heldRefusal = std::current_exception();
        try {
            self->finish(false);
        } catch (...) {
        }
        return rc;
    }
}

void TableInserter::stopHolding()
{
    if (!m_holding) return;
    m_holding = false;
    if (sqlite3* handle = m_db->handle()) xav_hold_rows(handle, nullptr, nullptr, 0, nullptr, this);
}

// The rows held written by one statement of as many rows; a value bound
// there already for that place is not bound again.
void TableInserter::writeHeld()
{
    if (m_heldRows == 0) return;
    const std::size_t rows = std::size_t(m_heldRows);
    if (m_together.size() < rows) m_together.resize(rows);
    Together& t = m_together[rows - 1];
    const std::size_t values = rows * m_columns.size();
    if (!t.statement) {
        QString group = QStringLiteral("(?");
        for (std::size_t i = 1; i < m_columns.size(); ++i) group += QStringLiteral(", ?");
        group += QLatin1Char(')');
        QString sql = m_insertHead + group;
        for (std::size_t r = 1; r < rows; ++r) sql += QStringLiteral(", ") + group;
        t.statement = std::make_unique<Statement>(m_db->checkedHandle(), sql, Statement::WithoutChecks{});
        t.bound.assign(values, vb::Variant());
    }
    m_heldRows = 0;
    for (std::size_t k = 0; k < values; ++k)
        if (!SameStored(m_held[k], t.bound[k])) {
            t.bound[k] = vb::Variant();
            bindTo(*t.statement, static_cast<int>(k) + 1, k % m_columns.size(), m_held[k]);
            t.bound[k] = m_held[k];
        }
    try {
        t.statement->Step();
    } catch (...) {
        sqlite3_reset(t.statement->handle());
        throw;
    }
    sqlite3_reset(t.statement->handle());
    m_lastRowId = sqlite3_last_insert_rowid(m_db->checkedHandle());
}

void TableInserter::Flush()
{
    checkActive();
    try {
        writeHeld();
    } catch (...) {
        try {
            finish(false);
        } catch (...) {
        }
        throw;
    }
}

void TableInserter::Commit()
{
    checkActive();
    Flush();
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
    stopHolding();
    // The statement goes back to its pool before the transaction ends.
    m_statement.reset();
    m_checked.reset();
    m_together.clear();
    m_heldRows = 0;
    if (!m_ownTransaction || !m_db->IsOpen()) return;
    if (commit)
        m_db->CommitTrans();
    else
        m_db->Rollback();
}

} // namespace jet
