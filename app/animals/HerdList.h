#pragma once
// The herd list: one row per cattle animal of the open data set, kept while
// the data set is open for the animal chooser and the diary's lists.
#include "platform/jet/Recordset.h"

#include <QString>

namespace Xav_Functions_Vorlen {

// Builds the herd list afresh from the animal selection of every cattle
// animal (its base query saved as "TEMP_Xav_ANIMALS_SUBQ" + g_strPCID, the
// selection as "TEMP_Xav_ANIMALS_Q" + g_strPCID), opened as a snapshot
// ordered by the management-code sort key.  Fields: LSIDNo, LSEarTag, LSEarTagSort,
// LSMgtCode, LSMgtCodeSort, AgeInDays, AgeInMonths, Sex, LSPedName, LSPedNo,
// LSEID, CurrentStatus, LiveFlag, LactNo, LactNoSort, DateOffFarm,
// DateOffFarmSort, LSIDType.
void BuildHerdListRS();

// The herd list as last built (nullptr before a build, or when another data
// set has been opened since).
jet::RecordsetPtr HerdListRS();

// Forgets the herd list (the data set closes).
void ClearHerdListRS();

// The names of the two saved queries.
QString HerdListQueryName();
QString HerdListSubQueryName();

} // namespace Xav_Functions_Vorlen
