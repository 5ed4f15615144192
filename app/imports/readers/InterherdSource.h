#pragma once
// The outside herd-health database (".EDB" files) as the import reads it:
// only ever read.  A source hands over the tables the import needs; the
// tables are copied into a temporary data set, on which the import's query
// texts run.  The real source has the outside file read by a reader program
// of its own (XavoraHerdRead, beside the program), which reads it through the
// mdbtools library, so that a file the library crashes or hangs on ends only
// that process; tests hand over tables of their own through the same
// interface.
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace interherd {

// The kind of a column, as far as the copy needs it.
enum class ColumnKind { Text, Memo, Long, Double, Currency, Date, Boolean };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<std::vector<vb::Variant>> rows;   // one value per column; Null for none
};

// Takes in the tables of a source as they are read, one after another.
class TableSink {
public:
    virtual ~TableSink() = default;
    // A table begins: its name as the database spells it, and its columns.
    virtual void BeginTable(const QString& name, const std::vector<Column>& columns) = 0;
    // One row of that table: one value per column; Null for none.
    virtual void AddRow(const std::vector<vb::Variant>& row) = 0;
};

class Source {
public:
    virtual ~Source() = default;
    // Hands over those of the import's tables (ImportTables, matched without
    // regard to case) the database has, in that order, each with its rows
    // in the order the database keeps them; a row is gone once handed over.
    virtual void ReadTables(TableSink& sink) = 0;
};

// Tables held in memory (tests, and any caller that has the rows already).
class TableSource : public Source {
public:
    explicit TableSource(std::vector<Table> tables) : m_tables(std::move(tables)) {}
    void ReadTables(TableSink& sink) override;
private:
    std::vector<Table> m_tables;
};

// The outside file read by the reader program, its output taken in as it
// comes, a table at a time, in bounded memory; events go on being handled
// (but for the user's input) while the reader runs.  Raises 3343
// "Unrecognized database format '<path>'." when the reader does not finish
// its output (the library cannot read the file, the reader crashes or is
// killed, outlasts its time limit or writes what is not its output), 3044
// when the file is not there and 53 when the reader program is missing.
std::unique_ptr<Source> OpenMdbSource(const QString& path);

// The reader program and the time it is given, in milliseconds (tests put a
// stand-in in its place or shorten the time); an empty program and a time of
// 0 put back the reader beside the program and a time from the file's size.
void SetReaderProgram(const QString& program, int timeLimitMs = 0);

// The tables the import reads.
const QStringList& ImportTables();
// The columns the import reads from one of those tables (matched without
// regard to case); none for another table.
QStringList ImportColumns(const QString& table);

// A source whose tables the import cannot take as they are, found while the
// copy is made and before any of their rows are taken in: a table the import
// reads without one of the columns it reads from it, without columns at all,
// with two columns of one name or a column name the data set cannot hold
// (empty, longer than 64 characters, beginning with a space, or holding a
// control character or any of . ! ` [ ]), or a text past the 255 characters
// of its column.  The file is then no herd-health data the import can read.
class NotHerdData : public vb::Error {
public:
    explicit NotHerdData(const QString& reason);
    const QString& Reason() const { return m_reason; }
private:
    QString m_reason;
};

// A temporary data set holding copies of the source's tables the import
// reads, each row written as it is read; removed with the object.  Tables the source does not have are left
// out (a query on them then fails as on the outside file).  Raises NotHerdData
// for tables the import cannot take.
class Copy {
public:
    explicit Copy(Source& source);
    ~Copy();
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    jet::DatabasePtr Database() const { return m_db; }
    // The texts of the file that held a NUL character, cut at it in the copy:
    // each as 'The name of animal UK123456100011: "Daisy"'.
    const QStringList& CutTexts() const { return m_cutTexts; }
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    jet::DatabasePtr m_db;
    QStringList m_cutTexts;
};

// Opens the outside file named by path as a read-only copy.  The way a path
// becomes a source can be replaced (tests); an empty function puts the
// mdbtools reader back.
std::unique_ptr<Copy> OpenDatabase(const QString& path);
void SetSourceFactory(std::function<std::unique_ptr<Source>(const QString& path)> factory);

} // namespace interherd
