/*
 * Returns the library's fixed base name, the same word Identify is registered under.
 */
#include "libs/animals/Library.h"

namespace ulvanimals {

QString LibraryName() { return QStringLiteral("UlvAnimals"); }

} // namespace ulvanimals
