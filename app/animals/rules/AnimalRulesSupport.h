#pragma once
// Helpers shared by the animal rules.
#include <QString>

#include <initializer_list>

namespace animalrules {

// True when the open data set has the table with every one of the fields.
// Data sets of older versions lack some of what the rules read; for them
// there is nothing of that kind to rebuild.
bool TableHasFields(const QString& table, std::initializer_list<const char*> fields);

} // namespace animalrules
