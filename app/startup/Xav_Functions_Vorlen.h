#pragma once
// The working date of an opened data set and the herd's first cattle type.
#include "platform/vb/Date.h"

#include <QString>

namespace Xav_Functions_Vorlen {

// The first cattle stock type (code beginning "B", not a diary type) in code
// order; empty when the data set has none.
QString GetFirstBovineStockType();

// The day of the latest usage record of the animals of a stock type; date
// zero when there is none.
vb::Date GetLastEventDate(const QString& strSTTypeIn);

// Sets the first cattle type and the working date when a data set opens: a
// working date given on the auto-run command line, else the latest event of
// the first cattle type, never later than today (today when there is none).
void SetWorkingDate();

} // namespace Xav_Functions_Vorlen
