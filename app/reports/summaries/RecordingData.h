#pragma once
// Loading cows with their movements, calvings, dry-offs and lactation milk
// figures into an animal collection (the recording rows of the selected
// cows are built by BuildRecordingData, HerdAnalysisData.h).
#include "platform/vb/Date.h"

#include <QString>

class CAnimalsMain;

namespace Xav_Functions_Vorlen {

// Every cow of the saved selection query (XLSIDNo, XLSEarTag, XLSEID,
// XLSIDType), or with an empty name every cow of the first cattle type, into
// the holder's collection, with her lactation milk figures to
// dtmLactationEnd.  Nothing is loaded when the animals, their movements,
// their calvings and dry-offs or the milk recordings are missing.
void LoadCowLactationDetails(CAnimalsMain& holder, const QString& strSelectionQuery, vb::Date dtmLactationEnd,
                             bool blnQORD, bool blnOfficialYieldOnly, bool blnICAR);

} // namespace Xav_Functions_Vorlen
