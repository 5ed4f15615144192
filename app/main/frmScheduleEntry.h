#pragma once
// Opening the diary (frmSchedule) from outside its own files.

#include "platform/jet/Recordset.h"

namespace forms { class Form; }

namespace xavora {

// The diary row a screen has opened for amending or running
// (Data_Handling.OpenScheduleRecord), and the payroll and ledger diaries' lists.
inline jet::RecordsetPtr g_rsScheduleRecord;
inline jet::RecordsetPtr g_rsPRSchedule;
inline jet::RecordsetPtr g_rsLMSchedule;

// Shows the diary over the owner (the main screen), which hides itself.
void ShowSchedule(forms::Form* owner);

// Opens g_rsScheduleRecord, for writing, on the diary row
// numbered lngSchID (0: on no row, for a new note).  True when the row was
// found.
bool OpenScheduleRecord(long lngSchID);

} // namespace xavora
