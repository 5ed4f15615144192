#pragma once
// Helpers shared by the animal rules.
#include <QString>

#include <initializer_list>

namespace jet { class Field; }
namespace vb { class Variant; }

namespace animalrules {

// True when the open data set has the table with every one of the fields.
// Data sets of older versions lack some of what the rules read; for them
// there is nothing of that kind to rebuild.
bool TableHasFields(const QString& table, std::initializer_list<const char*> fields);
// The same for one field named at run time.
bool TableHasField(const QString& table, const QString& field);

// While one lives, TableHasFields remembers its answers for the open data
// set.  A caller that changes no table's fields meanwhile and asks many times
// (an import) holds one around the calls; the answers are the same.
class SteadyTables {
public:
    SteadyTables();
    ~SteadyTables();
    SteadyTables(const SteadyTables&) = delete;
    SteadyTables& operator=(const SteadyTables&) = delete;
};

// A comma-separated list of record numbers, checked before it goes into SQL:
// every entry must be a whole number (error 5 from `source` otherwise), blanks
// are dropped.  A list with no numbers gives `strWhenEmpty`.
QString CheckedIDList(const QString& strIDs, const QString& source, const QString& strWhenEmpty = {});

// The nominal of an invoice line: the given one, else the asset nominal of
// the stock type (type letter first, then its number), empty when it has none.
QString LineNominal(const QString& strNominal, const QString& stockType);

// Writes a value into a field.  Empty, and an empty text in a field that is
// not a text, leave the field Null for its default.
void PutOrDefault(jet::Field& f, const vb::Variant& v);

} // namespace animalrules
