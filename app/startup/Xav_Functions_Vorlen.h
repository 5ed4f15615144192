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

// The unattended run a data set is opened for: a benchmarking run lowers
// the working date to its benchmark date, a block-reporting run to its
// report date.
struct WorkingDateRun {
    bool blnBenchmarkRun = false;
    vb::Date dtmBenchmarkDate;
    bool blnBlockReportRun = false;
    vb::Date dtmBlockReportDate;
};

// Sets the first cattle type and the working date when a data set opens: a
// working date given on the auto-run command line, else the latest event of
// the first cattle type, never later than today (today when there is none).
// In a benchmarking run that date is the data set's last action date (given
// back through dtmLastActionOut) and the working date becomes the benchmark
// date when that is earlier; in a block-reporting run it becomes the report
// date when that is earlier.
void SetWorkingDate(const WorkingDateRun& run = {}, vb::Date* dtmLastActionOut = nullptr);

} // namespace Xav_Functions_Vorlen
