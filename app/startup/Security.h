#pragma once
// What the logged-in user and the data set may do: the data set's active
// modules, the user's access areas, and the option strings and module levels
// made from them.
#include <QString>

namespace Security {

// Merges two option strings position by position: the lower digit wins,
// except at the reporting-only position (23), where the higher wins.  A
// string shorter than the other counts as "0" where it has no digit.
QString MergeOptionStrings(const QString& strOptionsA, const QString& strOptionsB);

// Sets g's module levels and switches from g_strOptionsAllowed, one option
// position each (an archive copy stays reporting only).
void SetOptionLevels();

// Works out the open data set's option levels (g_strOptionsDataMax) from the
// levels the program offers (g_strOptionsProgramMax) and the data set's
// active modules (Control.CFDataParameters; empty: every module offered) and
// makes them the effective options (g_strOptionsAllowed).
void SetDataSetOptions(const QString& strDataParameters);

// Restricts the effective options to the logged-in user's access areas (the
// administrator is never restricted) and sets the module levels.  False when
// a user other than the administrator has no Logins row.
bool ApplyLoginPermissions();

// Stores the data set's active modules in Control.CFDataParameters (taking
// the Control lock itself when blnLockIn is set; False when it is refused).
// After a change the options are worked out and applied again; a failure
// there raises 999001.
bool SetDataSetActiveModules(const QString& strPermissionsIn, bool blnLockIn, bool* blnChangedOut = nullptr);

} // namespace Security
