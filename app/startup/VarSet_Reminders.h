#pragma once
// The diary query the main screen's reminders grid and the diary list show.
#include "platform/jet/Database.h"

#include <QString>

namespace VarSet {

// Opens, read-only, the diary rows (g_strScheduleTable) with their group
// names: due-only, a comma list of diary group numbers (empty: all), a
// search text, from and to dates as texts (empty: no limit), payroll and
// ledger modes, done-only.
jet::RecordsetPtr LoadReminders(bool blnDueOnly, const QString& strGroups = QString(),
                                const QString& strSearch = QString(), const QString& strFromDate = QString(),
                                const QString& strToDate = QString(), bool blnPayrollMode = false,
                                bool blnLedgerMode = false, bool blnDoneOnly = false);

} // namespace VarSet
