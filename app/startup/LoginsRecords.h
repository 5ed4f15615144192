#pragma once
// The reads and writes of the Logins table the login forms use: the users
// who may log in, the operators, and a user's login saved or deleted.
#include "platform/jet/Recordset.h"

#include <QString>

namespace LoginsRecords {

// The home address (NABusName "Administrator") and the operators, with their
// Logins fields (NAID, LONAID, LOPassword, LOPermissions, NABusName, PWDSet);
// only those with a Logins row unless blnAllUsers.  The home address first,
// then by NASeq.  Read-only.
jet::RecordsetPtr GetLoginUsersRS(bool blnAllUsers);
// NAID and NABusName of the operators (record type holding "O", name not
// beginning "#"), one that is also the home address first, the others by
// the sort field.  Read-only.
jet::RecordsetPtr GetOperatorsRS(const QString& strSortField);
// Replaces the user's Logins row in one transaction: LOPassword is the
// stored form of the password, or strStoredPwd unchanged when given.  False
// (rolled back) on any error.
bool SaveLogin(long lngNAID, const QString& strPassword, const QString& strPermissions,
               const QString& strStoredPwd = QString());
// Deletes the user's Logins rows in one transaction; False on any error.
bool DeleteLogin(long lngNAID);

} // namespace LoginsRecords
