#pragma once
// Jet SQL in, SQLite SQL out.  The tokenizer and parser read the Jet dialect
// into a tree; the writer produces SQLite statements with Jet's semantics (see
// the notes at each member).  Pure text work: nothing here touches a database;
// what the writer must know of tables and saved queries it asks the catalog.
#include "platform/jet/JetTypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

// What the translator needs to know of the data set.
class CatalogView {
public:
    virtual ~CatalogView() = default;
    // A table's definition (case-insensitive name), or nothing.
    virtual const TableDef* Table(const QString& name) const = 0;
    // A saved query's result columns (name and inferred type), when it is one.
    virtual std::optional<std::vector<ColumnDef>> QueryColumns(const QString& name) const = 0;
};

enum class StatementKind {
    Select, Insert, Update, Delete, SelectInto,
    CreateTable, AlterTable, DropTable, CreateIndex, DropIndex, Transform
};

// A parsed DDL statement, applied by the engine's schema routines.
struct DdlStatement {
    enum class Action {
        CreateTable, DropTable,
        AddColumn, DropColumn, AlterColumn,
        AddConstraint, DropConstraint,
        CreateIndex, DropIndex
    };
    Action action = Action::CreateTable;
    QString table;
    TableDef tableDef;                 // CreateTable: columns and constraints as indexes
    ColumnDef column;                  // AddColumn / AlterColumn
    QString name;                      // DropColumn / DropConstraint / DropIndex: the name
    QStringList moreNames;             // DropColumn: the further columns of DROP COLUMN a, b
    IndexDef index;                    // CreateIndex / AddConstraint (PRIMARY KEY / UNIQUE)
    std::optional<RelationDef> relation; // AddConstraint FOREIGN KEY ... REFERENCES
};

struct TranslateOptions {
    // Write/DML: skip rows that break a rule (Execute without dbFailOnError)
    // with SQLite's OR IGNORE, or fail the whole statement.
    bool failOnError = false;
    // SELECT: append for each base table in FROM a hidden column
    // "__rowid<N>" holding its rowid (N = index in baseTables), so a dynaset can
    // write edits back.
    bool includeRowIds = false;
    // A statement that writes into another data set's file (INSERT INTO t
    // IN 'file', SELECT ... INTO t IN 'file'): the schema under which the
    // engine attached that file, and for INSERT the target table as that
    // file's catalogue holds it.
    QString otherSchema;
    const TableDef* otherTable = nullptr;
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // SQLite statements to run in order.  For a SELECT the last one yields the
    // rows; earlier ones (temporary helper tables) come first.  Statements in
    // cleanup run afterwards whatever happened.
    QStringList statements;
    QStringList cleanup;
    std::vector<ResultColumn> columns;      // SELECT / SelectInto: the result columns
    QStringList baseTables;                 // SELECT: base tables of FROM, in order
    QString targetTable;                    // INSERT / UPDATE / DELETE / SelectInto / DDL
    std::optional<TableDef> createdTable;   // SelectInto: the typed table created
    std::optional<DdlStatement> ddl;        // DDL kinds: what to apply (statements empty)
    // TRANSFORM: the SELECT that yields the distinct pivot values; the engine
    // runs it, then calls TranslatePivot with the values.
    QString pivotValuesSql;
    // A statement of a remembered shape: the whole numbers bound to its
    // parameters :jn1, :jn2 ... and the texts to :jt1, :jt2 ... (the one
    // statement holds them in its text).
    std::vector<std::int64_t> numbers;
    std::vector<QString> texts;
};

// Raises vb::Error 3075 / 3131 / 3134 / 3144 ... with Jet's description and the
// statement text on a syntax error, and 3078 for an unknown table or query.
Translation Translate(const QString& jetSql, const CatalogView& catalog,
                      const TranslateOptions& options = {});

// The second half of a TRANSFORM ... PIVOT: given the pivot values (as text,
// in the order the engine read them), the SELECT that yields the crosstab.
Translation TranslatePivot(const QString& jetSql, const QStringList& pivotValues,
                           const CatalogView& catalog);

// A Jet criteria expression (FindFirst, Filter, a WHERE fragment) over known
// columns: column references become SQLite parameters ":c<index>" (index into
// columnNames), so the engine evaluates it with "SELECT (<expr>)" binding the
// current row's values.  Raises 3077 on a syntax error in the expression.
QString TranslateCriteria(const QString& criteria, const QStringList& columnNames,
                          const std::vector<JetType>& columnTypes);

// A field's validation rule as an SQLite condition on the field's value,
// written as valueSql (new."F" in a trigger).  Jet writes a field's rule with
// the field left out before each comparison ("BETWEEN 0 AND 1", "> 0 And <
// 10", "Is Not Null"); a rule that names the field itself reads as it
// stands.  Raises 3077 (as criteria do) on a rule that is not an expression.
QString TranslateFieldRule(const QString& rule, const QString& field, JetType type, const QString& valueSql);
// Quotes a name for SQLite ("[My Field]" -> "\"My Field\"").
QString QuoteIdentifier(const QString& name);

} // namespace jet
