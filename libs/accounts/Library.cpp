/*
 * Returns the same library name that the class registrations use.
 */
#include "libs/accounts/Library.h"

namespace ulvaccounts {

QString LibraryName() { return QStringLiteral("UlvAccounts"); }

} // namespace ulvaccounts
