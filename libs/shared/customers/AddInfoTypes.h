#pragma once
// The type letter of a client's additional-information field, from the type
// of its column in Customers_AddInfo: the letter the customer form's page and
// the client-list criteria check what is typed by.
#include "platform/jet/JetTypes.h"

#include <QString>

namespace ulvshared {

// The extra fields a client record can carry: Customers_AddInfo holds one
// column for each, CAIF1 to CAIF24, and the report designer offers each of
// them as a column and its sort.
inline constexpr int kAddInfoFieldCount = 24;
// The longest name of an extra field (Customers_AddInfo_Def.CAIDFName), as
// the field lists show it.
inline constexpr int kAddInfoNameSize = 50;
// The longest value of an extra field of a new data set (its text column).
inline constexpr int kAddInfoValueSize = 50;

inline QString AddInfoTypeLetter(jet::JetType type)
{
    switch (type) {
    case jet::JetType::Byte:
    case jet::JetType::Integer: return QStringLiteral("I");
    case jet::JetType::Long: return QStringLiteral("L");
    case jet::JetType::Single: return QStringLiteral("S");
    case jet::JetType::Double:
    case jet::JetType::Currency: return QStringLiteral("D");
    case jet::JetType::Date: return QStringLiteral("E");
    case jet::JetType::Boolean: return QStringLiteral("B");
    case jet::JetType::Memo: return QStringLiteral("M");
    default: return QStringLiteral("T");
    }
}

} // namespace ulvshared
