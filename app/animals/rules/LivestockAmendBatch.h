#pragma once
// While one lives, the record routines keep track of which animals have a
// row of further details (LSAddInfo, a table searched by animal without an
// index): an animal known to have none is read without the look-up, and its
// new row is added through one recordset kept open for the open data set.
// A caller amending many animals in a row (an import) holds one around the
// calls; the rows written are the same.  Rows of further details must be
// written only through AmendLSRecord while one lives.
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace IndividualAnimalStatusModule {

class LivestockAmendBatch {
public:
    LivestockAmendBatch();
    ~LivestockAmendBatch();
    LivestockAmendBatch(const LivestockAmendBatch&) = delete;
    LivestockAmendBatch& operator=(const LivestockAmendBatch&) = delete;
};

// True only while a batch lives and the animal is known to have no row of
// further details.
bool KnownWithoutAddInfo(std::int32_t lngLSIDNo);

// While a batch lives: the Livestock rows of the animals, read now, a few
// hundred to a statement, for AmendLSRecordAsRead to amend each of them
// without reading it again.  The caller changes those rows no other way
// until each is amended (or the batch ends).
void ReadRowsToAmend(const std::vector<std::int32_t>& animals);

// While a batch lives: the parents of those of the animals that are of the
// kind, read now with what an amendment tidies (kind, EID and colour) in one
// statement over the kind, for AmendLSParentsWhereChanged to link each of
// them without reading her row.  Only an animal of one row that is already
// tidy and known to have no row of further details is read, and none when
// fewer than half the animals have no such row or a Livestock field is not
// required (a row may then hold a Null its amendment fills).  The animals
// not read are given back, for the caller to read their rows ahead.  The
// caller changes those rows no other way until each is amended (or the
// batch ends).
// Given kindRows, the kind's rows when it is read (each row's number with
// its sire, genetic dam and dam as stored, in the order read) go there too,
// and kindRead says whether it was.
std::vector<std::int32_t> ReadParentsToAmend(const QString& strLSIDType, const std::vector<std::int32_t>& animals,
                                             std::vector<std::pair<std::int32_t, std::array<vb::Variant, 3>>>* kindRows = nullptr,
                                             bool* kindRead = nullptr);

} // namespace IndividualAnimalStatusModule
