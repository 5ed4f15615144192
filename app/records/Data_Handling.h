#pragma once
// The record layer the main screen, the diary and the logins read through.
#include "platform/jet/Recordset.h"

#include <QString>

namespace Data_Handling {

// Opens the diary row numbered lngSchID as an updatable dynaset into rs; True
// when a row was found.  Number 0 opens an empty recordset for adding.  Any
// error answers False.
bool OpenScheduleRecord(long lngSchID, jet::RecordsetPtr& rs);

// Opens the main-address customers (NARecType containing "^") into the
// program's main-address recordset; True when there is exactly one, else the
// recordset is closed and the answer is False.
bool LoadMainAddress();
// The main-address recordset LoadMainAddress opened (nullptr when none).
jet::RecordsetPtr MainAddressRS();

// Reloads the main screen's reminders grid from the diary (due-only, farm
// mode), regenerating the system entries for the working date first when
// blnRegenerate.
void RefreshIntroReminders(bool& blnRegenerate);

// Read-only: the customers that may have a login (the home address first,
// then the operators by NASeq) with NAID, every Logins field, NABusName
// ("Administrator" for the home address) and PWDSet.  Without blnAllUsers
// only those with a Logins row.
jet::RecordsetPtr GetLoginUsersRS(bool& blnAllUsers);

// Read-only: NAID and NABusName of the operators (not beginning "#"), an
// operator that is also the main address first, the others by strSortField.
jet::RecordsetPtr GetOperatorsRS(const QString& strSortField);

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Replaces the customer's login row in one transaction.  The password is
// stored as a salted slow hash; a given stored value is written unchanged.
// False (nothing changed) on any error.
bool SaveLogin(long lngNAID, const QString& strPassword, const QString& strPermissions,
               const QString& strStoredPassword = QString());
// Deletes the customer's login rows in one transaction; False on any error.
bool DeleteLogin(long lngNAID);

} // namespace DataBase_Update_Functions
