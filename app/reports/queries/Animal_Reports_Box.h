#pragma once
// The report queries' error box: an error of a report is shown and the
// report comes back without lines; the program goes on.
#include "platform/vb/Error.h"

namespace Animal_Reports {

// Shows the program's error box for the caught error (its number, source
// and description) with OK only, and returns.
void ShowReportError(const vb::Error& error);

} // namespace Animal_Reports
