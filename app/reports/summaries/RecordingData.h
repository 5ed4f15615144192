#pragma once
// Loading cows with their movements, calvings, dry-offs and lactation milk
// figures into an animal collection (the recording rows of the selected
// cows are built by BuildRecordingData, HerdAnalysisData.h).
#include "app/reports/summaries/SummaryFields.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CAnimalsMain;

namespace Xav_Functions_Vorlen {

// Every cow of the saved selection query (XLSIDNo, XLSEarTag, XLSEID,
// XLSIDType), or with an empty name every cow of the first cattle type, into
// the holder's collection, with her lactation milk figures to
// dtmLactationEnd.  Nothing is loaded when the animals, their movements,
// their calvings and dry-offs or the milk recordings are missing.
// lngYieldsFrom: when the cows' yields are asked at no day before it (their
// lactations at such days and their 365-day yields to them) and every cow
// of the selection has a recording on or after lngRecordedFrom, the
// recordings of lactations that no such figure reads are not read (both 0:
// every recording read); the figures asked are the same.
// pCattleUsages, when given, is set to the usages of the calving and
// drying-off items whose stock type is like 'B*' (its first letter B in
// either case, as the engine's Like compares a text of ASCII characters;
// Null is not), when a selection's read of every such usage is made and no
// type holds any other character; else it is left as it is.
void LoadCowLactationDetails(CAnimalsMain& holder, const QString& strSelectionQuery, vb::Date dtmLactationEnd,
                             bool blnQORD, bool blnOfficialYieldOnly, bool blnICAR, std::int32_t lngYieldsFrom = 0,
                             std::int32_t lngRecordedFrom = 0,
                             std::optional<std::vector<summarydata::ItemUse>>* pCattleUsages = nullptr);

} // namespace Xav_Functions_Vorlen
