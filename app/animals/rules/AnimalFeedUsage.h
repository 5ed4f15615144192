#pragma once
// An animal's own feed of one feed item, as typed in the parlour feed grid:
// one feed record per feeding period.  Works on the open data set and passes
// errors of the record layer and the database to the caller.
#include "app/records/Data_Handling.h"
#include "app/records/FeedPeriods.h"

#include <QString>

#include <cstdint>

namespace Animal_Functions {

// Writes the animal's feed records of lngDSIDNo for the periods at
// dblQtyPerDay.  vntUsage comes filled with the item ("ZG" and its number),
// UseType "U", an empty description and batch number and location 1; the
// animal, its type and the quantity are put in here.  Unless
// blnAmendExisting, the animal's running feed records are first ended at the
// first period's start.  The last period is the current entry (feed type 0)
// unless blnMovedOff, every other an ended one (1).  An entry of the item
// already starting on a period's first day is amended (keeping its feed type;
// with blnAmendExisting only its quantity changes) or, at quantity 0,
// deleted; otherwise a quantity above 0 adds a record.
void AddGroupFeedUsage(std::int32_t lngLSIDNo, const QString& strLSIDType, double dblQtyPerDay,
                       Data_Handling::UsageArray& vntUsage, const DeadStockTest::FeedPeriods& periods,
                       std::int32_t lngDSIDNo, bool blnAmendExisting, bool blnMovedOff);

} // namespace Animal_Functions
