#pragma once
// The ear-tag sort key as an SQL expression over one ear-tag column, for a
// query that works the key out on the animal's own row instead of joining a
// second reading of the animals (PublicFunctions::EarTagSortJoin gives the
// same key through such a join).
#include <QString>

namespace ulvshared {

// The key of the ear tag in the column named (a plain or table.column name).
// byTagParts: the key of cattle tags read as herd and animal numbers (the
// home country "I"); otherwise the tag's first eight characters and its last
// five, right-aligned in fourteen.
QString EarTagSortKeySql(const QString& earTagColumn, bool byTagParts);

} // namespace ulvshared
