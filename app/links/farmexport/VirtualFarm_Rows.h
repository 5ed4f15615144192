#pragma once
// What the farm export's driver and its per-table row builders share: the
// columns of each table (name and where its definition comes from), the
// temporary query names, and the row queries that fill a table.
#include <QString>
#include <QStringList>

#include <vector>

namespace VirtualFarm::detail {

// One column of an exported table: its name, its template key and the
// data-set field ("Table.Field") whose definition it copies, or the name of
// a fixed template ("status text", "farm date" ...).
struct ExportColumn {
    QString name;
    QString key;
    QString definition;
};

// The table's columns in creation order; empty for a table the export
// does not know.
std::vector<ExportColumn> TableColumns(const QString& strTable);

// The table's insert columns in the order of its row queries (the creation
// order less the columns the export never writes).
QStringList InsertColumns(const QString& strTable);

// A row query: its select list and its FROM clause (joins, ORDER BY).
struct RowQuery {
    QString select;
    QString from;
};

// The computer's temporary query of the export: n = 0 the animal list (TQ),
// 1 its events (TQ1), 2 the selection's own base query, 3 the scheme claims.
QString TempQueryName(int n);
void DeleteTempQueries();
// Saves the animal list TQ: the selection's rows are kept in a table of this
// computer (made once for the same selection while an export runs, with an
// index on the animal number) that TQ reads, so that the queries built on the
// list do not work out the selection again.  With columns named, the table
// keeps only those (the animal number first), and the selection's others are
// never worked out.  With an order column named, the table has an index on
// it too and the planner's figures of the table, so that a query reading the
// list in that order can go through the list by it.  DropAnimalListTable
// removes it.
void SaveAnimalList(const QString& strSelectionSQL, const QStringList& columns = {}, const QString& orderColumn = {});
void DropAnimalListTable();
// Saves the SQL in the data set under the name, replacing the one there.
void SaveTempQuery(const QString& strName, const QString& strSQL);

// The events of the animal list TQ, saved as TQ1.
void SaveEvents();

// The row queries of each table, the temporary queries they read saved
// first; empty when the table has none.
std::vector<RowQuery> CattleRowQueries(const QString& strTable);
std::vector<RowQuery> SheepRowQueries();
std::vector<RowQuery> TransactionRowQueries();

// The value conventions of the row queries.
QString DateOr1961(const QString& expr);      // a date, else 1 January 1961
QString DateOrNull(const QString& expr);      // a date, else Null
// A day number (as the selection and the events give dates for sorting) as
// a date: when it is none or 0, 1 January 1961, or Null with orNull.
QString DayAsDate(const QString& expr, bool orNull = false);
// A select-list item: the expression under the column's name.
inline QString As(const QString& expr, const char* column) { return expr + QStringLiteral(" AS [") + QLatin1String(column) + u']'; }
QString NumberOr0(const QString& expr);       // a number, else 0
QString MoneyOr0(const QString& expr);        // an amount to the money format's places, else 0

} // namespace VirtualFarm::detail
