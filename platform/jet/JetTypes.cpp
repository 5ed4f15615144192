/*
 * Translates column type names of Jet DDL to JetType values and back, and finds a column of a
 * table by its name. Many spellings lead to one type, and each type has a single spelling going
 * out, which the reading side accepts, so a known type survives the round trip. The counter mark
 * does not: it travels beside the type in a flag, and a counter's type is written as plain LONG.
 */
#include "platform/jet/JetTypes.h"

namespace jet {

JetType JetTypeFromName(const QString& name, bool* isCounter)
{
    // Cleared before any name is tested, so a true left by an earlier call cannot mark this column
    // as a counter; a null pointer means the caller does not ask.
    if (isCounter) *isCounter = false;
    // Only outer spaces and case are forgiven: " Counter " matches, but "TEXT(50)" matches nothing
    // below and ends as Unknown, so a size must be split off first.
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("COUNTER") || n == QLatin1String("AUTOINCREMENT") || n == QLatin1String("IDENTITY")) {
        if (isCounter) *isCounter = true;
        return JetType::Long;
    }
    if (n == QLatin1String("TEXT") || n == QLatin1String("CHAR") || n == QLatin1String("VARCHAR") ||
        n == QLatin1String("STRING") || n == QLatin1String("ALPHANUMERIC") || n == QLatin1String("CHARACTER") ||
        n == QLatin1String("NCHAR") || n == QLatin1String("NVARCHAR")) return JetType::Text;
    // Jet DDL's INTEGER is the 32-bit Long
    if (n == QLatin1String("LONG") || n == QLatin1String("INT") || n == QLatin1String("INTEGER") ||
        n == QLatin1String("INTEGER4") || n == QLatin1String("LONGINTEGER")) return JetType::Long;
    if (n == QLatin1String("SHORT") || n == QLatin1String("SMALLINT") || n == QLatin1String("INTEGER2")) return JetType::Integer;
    if (n == QLatin1String("BYTE") || n == QLatin1String("TINYINT") || n == QLatin1String("INTEGER1")) return JetType::Byte;
    if (n == QLatin1String("SINGLE") || n == QLatin1String("REAL") || n == QLatin1String("FLOAT4") ||
        n == QLatin1String("IEEESINGLE")) return JetType::Single;
    // The exact decimal names share Double with the floating ones, so the type alone no longer
    // tells them apart.
    if (n == QLatin1String("DOUBLE") || n == QLatin1String("FLOAT") || n == QLatin1String("FLOAT8") ||
        n == QLatin1String("IEEEDOUBLE") || n == QLatin1String("NUMBER") || n == QLatin1String("NUMERIC") ||
        n == QLatin1String("DECIMAL")) return JetType::Double;
    if (n == QLatin1String("CURRENCY") || n == QLatin1String("MONEY")) return JetType::Currency;
    if (n == QLatin1String("DATETIME") || n == QLatin1String("DATE") || n == QLatin1String("TIME") ||
        n == QLatin1String("TIMESTAMP")) return JetType::Date;
    if (n == QLatin1String("YESNO") || n == QLatin1String("BIT") || n == QLatin1String("LOGICAL") ||
        n == QLatin1String("LOGICAL1") || n == QLatin1String("BOOLEAN")) return JetType::Boolean;
    if (n == QLatin1String("MEMO") || n == QLatin1String("LONGTEXT") || n == QLatin1String("LONGCHAR") ||
        n == QLatin1String("NOTE") || n == QLatin1String("NTEXT")) return JetType::Memo;
    if (n == QLatin1String("BINARY") || n == QLatin1String("VARBINARY")) return JetType::Binary;
    if (n == QLatin1String("LONGBINARY") || n == QLatin1String("OLEOBJECT") || n == QLatin1String("GENERAL") ||
        n == QLatin1String("IMAGE")) return JetType::LongBinary;
    if (n == QLatin1String("GUID") || n == QLatin1String("UNIQUEIDENTIFIER")) return JetType::Guid;
    return JetType::Unknown;
}

QString JetTypeName(JetType t)
{
    switch (t) {
    case JetType::Boolean: return QStringLiteral("YESNO");
    case JetType::Byte: return QStringLiteral("BYTE");
    // SHORT and not INTEGER, which JetTypeFromName would read back as Long.
    case JetType::Integer: return QStringLiteral("SHORT");
    case JetType::Long: return QStringLiteral("LONG");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::Single: return QStringLiteral("SINGLE");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Date: return QStringLiteral("DATETIME");
    case JetType::Binary: return QStringLiteral("BINARY");
    case JetType::Text: return QStringLiteral("TEXT");
    case JetType::LongBinary: return QStringLiteral("LONGBINARY");
    case JetType::Memo: return QStringLiteral("MEMO");
    case JetType::Guid: return QStringLiteral("GUID");
    case JetType::Unknown: break;
    }
    // VARIANT is not among the names JetTypeFromName knows, so it reads back as Unknown.
    return QStringLiteral("VARIANT");
}

// The pointer leads into this table's own columns, so it must not outlive them or a change to
// their list; null means no such column.
const ColumnDef* TableDef::column(const QString& n) const
{
    // Names are unique whatever their case, so a name spelled as defined (the
    // usual case, and a cheap test) is the one match; only then is case ignored.
    for (const auto& c : columns)
        if (c.name == n) return &c;
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace jet
