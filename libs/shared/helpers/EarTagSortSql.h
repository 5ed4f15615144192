#pragma once
// The ear-tag sort key as an SQL expression over one ear-tag column, for a
// query that works the key out on the animal's own row instead of joining a
// second reading of the animals (PublicFunctions::EarTagSortJoin gives the
// same key through such a join).
#include <QString>

namespace ulvshared {

// The key of the ear tag in the column named (a plain or table.column name):
// the tag's first eight characters and its last five, right-aligned in
// fourteen.  Cattle of a Northern Ireland data set are keyed by their tags'
// herd and animal numbers instead, which PublicFunctions::EarTagSortJoin
// works out in steps of their own.
QString EarTagSortKeySql(const QString& earTagColumn);

} // namespace ulvshared
