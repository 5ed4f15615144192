#pragma once
// The type letter of a client's additional-information field, from the type
// of its column in Customers_AddInfo: the letter the customer form's page and
// the client-list criteria check what is typed by.
#include "platform/jet/JetTypes.h"

#include <QString>

namespace ulvshared {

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
