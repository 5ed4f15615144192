#pragma once
// The schema and statement helpers of the conversion steps.  Every step
// changes the data set it is given (never the program's global one) through
// these: statements with or without the fail-on-error option, questions
// about tables and fields, and table, field and index changes described with
// the table-definition library's FieldSpec, IndexSpec and TableSpec.
//
// Nothing is caught: an engine error goes to the calling step and on to the
// driver.
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Update_DataSet::schema {

using xavdefs::EmptyText;
using xavdefs::FieldSpec;
using xavdefs::IndexSpec;
using xavdefs::TableSpec;
using ulvshared::SqlDate;
using ulvshared::SqlDateTime;
using ulvshared::SqlEscape;
using ulvshared::SqlQuote;

// ------------------------------------------------------------ statements

// Jet SQL without the fail-on-error option: rows that break a rule are skipped.
void Exec(jet::Database& db, const QString& sql);
// Jet SQL with the fail-on-error option: the statement is undone and the error raised.
void ExecFail(jet::Database& db, const QString& sql);
// ------------------------------------------------------ the statement record

// A step statement that failed or, being an INSERT of literal values or an
// UPDATE or DELETE keyed on a literal value, changed no row (an UPDATE or
// DELETE only when its table holds rows).
struct StatementNote {
    QString step;       // the version of the step that ran it
    QString statement;
    QString error;      // the engine's number and text, or "no row changed"
};

// While one lives, Exec and ExecFail note their failures and the literal
// statements that change nothing, so that the build of the reference data
// set shows a dropped row.  Without one (the conversion of a user's data
// set) the statements run exactly as described above.  Only one at a time.
class StatementRecorder {
public:
    StatementRecorder();
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const std::vector<StatementNote>& Notes() const { return m_notes; }

private:
    friend void NoteStatement(const QString&, const QString&);
    friend void SetRecordingStep(const QString&);
    std::vector<StatementNote> m_notes;
    QString m_step;
};

// The version of the step whose statements follow (nothing without a recorder).
void SetRecordingStep(const QString& version);
// Adds a note for the step set last (nothing without a recorder).
void NoteStatement(const QString& statement, const QString& error);
// Whether a statement is one whose changing no row is noted: an INSERT of
// literal values, or an UPDATE or DELETE whose condition sets a field equal
// to, or in a list of, literal texts, numbers or dates.
bool IsLiteralStatement(const QString& sql);

// The first field of the first row of a query; Empty when there is no row
// (a Null field gives Null).
vb::Variant Lookup(jet::Database& db, const QString& sql);
// The same as a whole number: 0 for Null or no row.
long LookupLong(jet::Database& db, const QString& sql);

// ------------------------------------------------------------- questions

// Table (or link) name test, letter case ignored.
bool TableExists(jet::Database& db, const QString& table);
// Field name test, letter case ignored; false for a missing table.
bool FieldExists(jet::Database& db, const QString& table, const QString& field);
// Field name test with the letter case as given; a missing table raises 3265.
bool FieldExistsExactCase(jet::Database& db, const QString& table, const QString& field);
// The number of fields; a missing table raises 3265.
long FieldCount(jet::Database& db, const QString& table);
// The names of the table's fields in the table's physical order.
QStringList FieldNames(jet::Database& db, const QString& table);
// Index name test, letter case ignored; false for a missing table.
bool IndexExists(jet::Database& db, const QString& table, const QString& index);
// The field's ordinal position; a missing table or field raises 3265.
int OrdinalOf(jet::Database& db, const QString& table, const QString& field);

// --------------------------------------------------------- field makers

// A lasting copy of a text for the names and defaults of FieldSpec and
// IndexSpec (a null text gives nullptr: no default).
const char* Keep(const QString& text);

inline const QString kNoDate = QStringLiteral("#1/1/1961#");

// Where AddField and RecreateField put a field (FieldSpec::ordinal): a
// number is that position; 0 is the natural place: for AddField one past the
// highest position, for RecreateField the position of the field it replaces.
// kAfterCount is the field count plus one, kAtCount the field count and
// kPositionZero position 0 (before every numbered field).
inline constexpr int kAfterCount = -1;
inline constexpr int kAtCount = -2;
inline constexpr int kPositionZero = -3;

// A required field; text and memo allow zero length.  def is the default as
// the engine keeps it ("0", "\"\"", "#1/1/1961#"); a null text: none.
FieldSpec Field(const QString& name, jet::JetType type, int size, const QString& def, int ordinal = 0);
FieldSpec TextField(const QString& name, int size, const QString& def = EmptyText);
FieldSpec MemoField(const QString& name, const QString& def = EmptyText);
FieldSpec LongField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec IntegerField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec ByteField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec SingleField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec DoubleField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec CurrencyField(const QString& name, const QString& def = QStringLiteral("0"));
FieldSpec DateField(const QString& name, const QString& def = kNoDate);
FieldSpec YesNoField(const QString& name, bool def);
// An automatic number: a Long, not required, no default.
FieldSpec CounterField(const QString& name);

// The same field not required / refusing empty text / at a position (0
// included: At(f, 0) is position 0).
FieldSpec NotRequired(FieldSpec f);
FieldSpec NoZeroLength(FieldSpec f);
FieldSpec At(FieldSpec f, int ordinal);
// The same field numbered automatically (its required flag and default kept).
FieldSpec AutoIncrement(FieldSpec f);

// Fields stem1..stemN, each made by make(name, number).
void AddRange(std::vector<FieldSpec>& out, const QString& stem, int from, int to,
              const std::function<FieldSpec(const QString&, int)>& make);

// An ascending index; flags of xavdefs::IndexFlag.
IndexSpec Index(const QString& name, const QStringList& fields, unsigned flags = 0);
IndexSpec PrimaryKey(const QStringList& fields, const QString& name = QStringLiteral("PrimaryKey"));
TableSpec Table(const QString& name, std::vector<FieldSpec> fields, std::vector<IndexSpec> indexes = {});

// ------------------------------------------------------- schema changes

// Creates the table with its indexes.  A field whose definition has a positive
// ordinal takes that position, every other one the position after the field
// before it (the first firstOrdinal).  An existing table fails.
void CreateTable(jet::Database& db, const TableSpec& table, int firstOrdinal = 1);
// Drops the table; nothing happens when there is none.
void DropTable(jet::Database& db, const QString& table);
// Adds the field at the place its ordinal says.
void AddField(jet::Database& db, const QString& table, const FieldSpec& field);
// Adds the field right after another field.
void AddFieldAfter(jet::Database& db, const QString& table, const FieldSpec& field, const QString& after);
// Renames the field to <name>Old, adds the new definition at the place its
// ordinal says (0: the old field's position), copies the values across and
// drops the old field.  copySql is the copy statement (empty:
// "UPDATE <table> SET <name> = <name>Old"); it runs with fail-on-error when
// failOnError is set.
void RecreateField(jet::Database& db, const QString& table, const FieldSpec& field, bool failOnError,
                   const QString& copySql = {});
void RenameField(jet::Database& db, const QString& table, const QString& from, const QString& to);
void SetDefault(jet::Database& db, const QString& table, const QString& field, const QString& def);
void SetValidationRule(jet::Database& db, const QString& table, const QString& field, const QString& rule);
void DropField(jet::Database& db, const QString& table, const QString& field);
// Adds an automatic number field after the highest position, numbering the
// existing rows, with the primary index "PrimaryKey" on it.
void AddAutoNumberKey(jet::Database& db, const QString& table, const QString& field);
void AddIndex(jet::Database& db, const QString& table, const IndexSpec& index);
void DropIndex(jet::Database& db, const QString& table, const QString& index);
// Drops every index of the table (none for a missing table).
void DropIndexes(jet::Database& db, const QString& table);

// ---------------------------------------------------- the Control row

// A field of the single Control row (its first row).
vb::Variant ControlValue(jet::Database& db, const QString& field);
void SetControlValue(jet::Database& db, const QString& field, const vb::Variant& value);

} // namespace Update_DataSet::schema
