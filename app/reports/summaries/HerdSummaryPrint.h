#pragma once
// The herd summaries shown together in the report screen's embedded viewer.
namespace forms { class Form; }

namespace Xav_Functions_Vorlen {

// Opens the report screen on "ALLSUM" ("All Summaries") with the four herd
// summaries as one report.  The summary reports are not in the program yet:
// the user is told so over owner and nothing opens.
void PrintBlockSummary(forms::Form* owner);

} // namespace Xav_Functions_Vorlen
