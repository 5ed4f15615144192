#pragma once
// Column types of the data-set engine, numbered as DAO numbers them, and the
// definitions built on them: fields, indexes, relations, tables and the
// result columns of a SELECT.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace jet {

enum class JetType : int {
    Unknown = 0,
    Boolean = 1,   // YESNO, stored -1/0
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit (COUNTER too, with autoIncrement)
    Currency = 5,  // stored as a double rounded to 4 places
    Single = 6,    // stored rounded through float
    Double = 7,
    Date = 8,      // stored as the day-count double
    Binary = 9,
    Text = 10,     // TEXT(n)
    LongBinary = 11,
    Memo = 12,
    Guid = 15,
};

// Maps a Jet DDL type name (TEXT, CHAR, VARCHAR, LONG, INTEGER, SHORT, BYTE,
// SINGLE, DOUBLE, FLOAT, CURRENCY, MONEY, DATETIME, DATE, YESNO, BIT, LOGICAL,
// MEMO, LONGTEXT, COUNTER, AUTOINCREMENT, NUMBER, ...) to its type.
JetType JetTypeFromName(const QString& name, bool* isCounter = nullptr);
QString JetTypeName(JetType t);  // the DDL name: "TEXT", "LONG", ...

struct ColumnDef {
    QString name;
    JetType type = JetType::Text;
    int size = 0;                 // TEXT(n) size; 0 for other types (255 for a bare TEXT)
    bool autoIncrement = false;   // COUNTER
    bool required = false;
    bool allowZeroLength = true;
    QString defaultValue;         // Jet expression text, as DAO keeps it ("0", "\"N\"", "Now()")
    QString validationRule;
    QString validationText;
};

// One key of an order of rows: a column (by its place) and its direction.
struct RowOrder {
    int column = 0;
    bool descending = false;
};

struct IndexDef {
    QString name;
    QStringList fields;           // field names; a leading "-" means descending
    bool unique = false;
    bool primary = false;
    bool ignoreNulls = false;
    bool required = false;
};

struct RelationDef {
    QString name;
    QString table;                // the primary (one) side
    QString foreignTable;         // the many side
    QStringList fields;
    QStringList foreignFields;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;   // in ordinal order
    std::vector<IndexDef> indexes;
    const ColumnDef* column(const QString& name) const;  // case-insensitive; nullptr when missing
};

// A result column of a SELECT as Jet names and types it.
struct ResultColumn {
    QString name;           // Jet's name: alias, field name, "Expr1000", or "Alias.Field" where two share a name
    JetType type = JetType::Unknown;  // inferred: a Max of a date column is a Date, IIf of two texts Text
    int size = 0;
    QString baseTable;      // for a plain column of a base table (dynaset updates): its table...
    QString baseColumn;     // ...and its column; empty for expressions
    int baseTableIndex = -1;// which FROM table (the order in which FROM names its base tables)
};

} // namespace jet
