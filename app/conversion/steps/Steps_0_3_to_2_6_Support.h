#pragma once
// Small helpers the steps 0.3.23 to 2.6.52 share: the open data set, field
// changes through table definitions, the Control row and SQL without options.
#include "platform/jet/Database.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace steps5 {

// The program's open data set.
jet::Database& db();

// A field to create on an existing table.  position 0 puts it last (the
// table's field count plus one); zeroLength -1 leaves the flag unset.
struct NewField {
    QString name;
    jet::JetType type;
    int size = 0;
    QString defaultValue;          // null: none
    bool required = true;
    int zeroLength = -1;
    int position = 0;
    bool autoIncrement = false;
};

inline const char* kEmpty = "\"\"";

NewField TextField(const QString& name, int size, const QString& def = kEmpty, int position = 0);
NewField NumField(const QString& name, jet::JetType type, const QString& def, int position = 0);

// Creates, sets up and appends the field, then refreshes the table definitions.
void AddField(const QString& table, const NewField& f);
// Adds an automatic number as the first field, numbering the existing rows,
// with the primary index "PrimaryKey" on it.
void AddAutoKey(const QString& table, const QString& field);
// Renames the field to <name>Old, creates the new one, copies the values with
// one UPDATE and deletes the old field.
void RecreateField(const QString& table, const NewField& f);
// Renames a field in place.
void RenameField(const QString& table, const QString& from, const QString& to);
void SetDefault(const QString& table, const QString& field, const QString& def);
void DropField(const QString& table, const QString& field);

// Exact-case field name test (missing table: the engine's error).
bool HasField(const QString& table, const QString& field);
// Table name test, letter case ignored.
bool HasTable(const QString& name);
long FieldCount(const QString& table);

// SQL in the engine's dialect, without the fail-on-error option.
void Run(const QString& sql);
// The same with the fail-on-error option.
void RunStrict(const QString& sql);

// The single Control row.
vb::Variant ControlValue(const QString& field);
void SetControl(const QString& field, const vb::Variant& value);

// First field of the first row of a query (Null when there is none).
vb::Variant Lookup(const QString& sql);

// "#mm/dd/yyyy#" for a date.
QString SqlDate(double date);
QString SqlText(const QString& text);

} // namespace steps5

namespace xavdefs { struct TableSpec; }

namespace steps5 {
// Creates and appends a whole table (fields in list order, explicit
// positions) and refreshes the table definitions.
void CreateTable(const xavdefs::TableSpec& layout);
} // namespace steps5

namespace steps5 {
// The names of all fields of a table in the definition's order, joined by ",".
QString FieldList(const QString& table);
// Copies the rows of Deadstock that match where into new items: values is the
// field list with some names replaced by expressions (plain, case-sensitive
// replacement), joined with the Control row for its counters.
void CopyDeadstockItems(const QString& values, const QString& where);
} // namespace steps5
