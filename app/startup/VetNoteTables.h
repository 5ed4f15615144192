#pragma once
// The vet tables of a data set: the diary of the vet client data sets
// (XavSchedule), the vet notes (XavNotes) and the infectious-disease list
// (XavInfDiseases).
#include "platform/jet/Database.h"

namespace Xav_Functions {

// The diary table in use.
inline const QString g_strScheduleTable = QStringLiteral("XavSchedule");

// With bDrop the three tables are dropped; otherwise each is created when
// missing and the disease rows that carry no information are deleted.  db
// nullptr: the open data set.
void CreateVetNoteTables(jet::Database* db = nullptr, bool bDrop = false);

} // namespace Xav_Functions
