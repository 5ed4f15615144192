#pragma once
// Many new rows written into one table: one prepared INSERT, run once a row,
// inside one transaction of its own.  Each value is converted as a field of
// a recordset converts a value written into it, and goes straight into the
// statement: nothing of the rows is kept in memory, and no row is read back.
//
//     jet::TableInserter ins(db, "Counts", {"AnID", "Month", "Code"});
//     for (...) { ins.Set(0, id); ins.Set(1, month); ins.Set(2, code); ins.Insert(); }
//     ins.Commit();
//
// A column named in the list and left unset in a row is written Null; a
// column of the table left out of the list takes its default.  Rows not
// committed are undone: by Rollback, by a failed Insert (the table is left as
// it was before the inserter was made), or when the inserter goes.  Its
// transaction nests in the caller's as BeginTrans nests; one the caller
// begins while the inserter is at work must end before the inserter does.
//
// Made InCallersTransaction, it takes no transaction of its own: each row is
// written as a recordset's added row is, within whatever transaction the
// caller holds (or none).  A refused row raises and is left unwritten, the
// rows before it stay and the inserter goes on; Commit and Rollback only let
// the statement go, leaving the rows to the caller's transaction.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace jet {

class Statement;

class TableInserter {
public:
    enum RowsOf { OwnTransaction, InCallersTransaction };

    // 3078 when there is no such table, 3265 when a column is not one of
    // its fields, 3027 for a linked table (written through its own file).
    TableInserter(const DatabasePtr& db, const QString& table, const QStringList& columns,
                  RowsOf rows = OwnTransaction);
    ~TableInserter();
    TableInserter(const TableInserter&) = delete;
    TableInserter& operator=(const TableInserter&) = delete;

    // A column's place in the list given (0-based), names compared without
    // regard to case; -1 when it is not there.
    int ColumnIndex(const QString& name) const;

    // The next row's value of the column at that place.  Raises what a
    // recordset field raises for the value (3421 when it cannot be converted,
    // 3163 for a text longer than the field), the row then left unwritten.
    void Set(int column, const vb::Variant& v);
    void SetNull(int column);
    // The next row's value of the column is the one the row before wrote
    // (Null before the first row): as Set with that value, without passing
    // or comparing it.
    void Keep(int column);

    // Writes the row set so far; the next row starts with every column Null.
    // When the table refuses the row (a rule, a key met twice ...) every row
    // of this inserter is undone and the error raised; the inserter is then
    // finished.  InCallersTransaction only the refused row is left unwritten.
    void Insert();
    // Rows given so far (held ones too).
    long Count() const { return m_count; }
    // The value the column at that place took in the last row given, as the
    // table stores it (Null before the first row).
    const vb::Variant& Bound(int column) const { return m_bound.at(static_cast<std::size_t>(column)); }

    // Rows held and written that many to a statement (one INSERT of that many
    // rows, the table's counter and the statement's set-up gone through once
    // for them all), for a table given many rows in a row.  Only with the
    // inserter's own transaction, and where it tests the rows against the
    // table's rules itself; otherwise each row is written as it is given.  A
    // held row is written when the rows held fill a statement, by Flush and
    // by Commit, and before any statement of the connection that reads or
    // writes the table or its counter, ends or marks a transaction or
    // savepoint, or changes the schema: every statement sees the rows given
    // before it.  A row the table refuses then undoes every row of the
    // inserter as Insert does, raised by the call that wrote it (where that
    // was another statement, the inserter's next call raises it too).  One
    // inserter of a connection holds rows at a time; another writes each row
    // as it is given.
    void HoldRows(int rows);
    // Writes the rows held (see HoldRows).
    void Flush();
    // The row number (rowid) the last row written took: its counter field's
    // value when the table numbers its rows by one.
    std::int64_t LastRowId() const { return m_lastRowId; }

    // Makes the rows stay; the inserter is then finished.
    void Commit();
    // Undoes every row written; the inserter is then finished.
    void Rollback();

private:
    struct Column {
        JetType type;
        int size;
        QString name;
        // The table's rules on the field (see Rules), and the size of its text.
        unsigned rules = 0;
        int ruleSize = 0;
        // Whether the table stores a number given it as a whole number where
        // it is one (the column's numeric affinity).
        bool wholeNumbers = false;
    };
    enum Rules : unsigned { NotNull = 1, NotEmpty = 2, WithinSize = 4 };
    void checkActive() const
    {
        if (!m_active) raiseInactive();
    }
    [[noreturn]] void raiseInactive() const;
    static int writeHeldBefore(void* inserter, char** message);
    void stopHolding();
    void bind(int column, vb::Variant&& stored);
    void bindNew(int column, vb::Variant&& stored);
    void bindTo(Statement& statement, int index, std::size_t column, const vb::Variant& stored) const;
    void finish(bool commit);
    void vouchForRows(sqlite3* handle, const TableInfo& info, const QString& sql);
    static bool Holds(const vb::Variant& v, unsigned rules, int size);
    void insertChecked();
    void writeHeld();

    DatabasePtr m_db;
    std::vector<Column> m_columns;
    // The statement each row runs.  Where the inserter tests each row against
    // the table's rules itself (the table's definition is the engine's own and
    // nothing of the table's fires on an insert), it is made without them, and
    // a row that does not pass the test goes through m_checked, made with them,
    // to be refused as the table refuses it.
    std::unique_ptr<Statement> m_statement;
    std::unique_ptr<Statement> m_checked;
    // Of the columns, how many hold a value bound last that the test does not pass.
    int m_failing = 0;
    std::vector<char> m_holds;
    // The statement keeps its values from row to row: each column's value
    // bound last, and whether the row being set has set it, so that only
    // what changes is bound again.
    std::vector<vb::Variant> m_bound;
    std::vector<char> m_set;
    // Rows held (HoldRows): their values, row after row, and the statement
    // of each count of rows written together, with the values bound to it.
    int m_hold = 1;
    int m_heldRows = 0;
    std::vector<vb::Variant> m_held;
    struct Together {
        std::unique_ptr<Statement> statement;
        std::vector<vb::Variant> bound;
    };
    std::vector<Together> m_together;   // by count of rows less one
    QString m_insertHead;                // the INSERT up to its VALUES
    QString m_table;
    // Holding rows for the connection, which has them written before a
    // statement that reads them; a refusal met so.
    bool m_holding = false;
    // The table has relation triggers (see vouchForRows).
    bool m_relationTriggers = false;
    std::exception_ptr m_heldRefusal;
    bool m_active = false;
    bool m_ownTransaction = true;
    long m_count = 0;
    std::int64_t m_lastRowId = 0;
};

} // namespace jet
