#pragma once
// Users' logins of a data set: the Logins table's password field, the
// comparison of a typed password with a stored one, the installation's two
// reserved words, the login method, and the login made while a data set
// opens.
#include "platform/jet/Database.h"

#include <QString>

namespace forms { class Form; }

namespace Logins {

// ---- The installation's reserved words (settings of the installation, kept
// in the settings store beside the system password; none stored: the
// defaults).  A typed "no password" word gives a user who needs no password;
// the "delete" word deletes a user's password.
inline const char* const kNoPasswordWordKey = "NoPasswordWord";
inline const char* const kDeleteWordKey = "DeletePasswordWord";
QString NoPasswordWord();   // "QAZKE"
QString DeleteWord();       // "MELL"

// ---- The stored password
// The width LOPassword gets: room for a salted hash.
constexpr int kPasswordFieldSize = 255;
// Widens Logins.LOPassword when it is shorter than kPasswordFieldSize (data
// sets made before passwords were hashed).  True when it was widened; a data
// set without the table is left alone.
bool WidenPasswordField(jet::Database& db);

// The stored form of a user's password: the salted hash of the text trimmed
// and in capitals.
QString StoredFormOf(const QString& strPasswordIn);
// Whether the stored value stands for "no password needed".
bool IsNoPasswordValue(const QString& strStoredIn);
// Whether the typed password (compared trimmed and in capitals) admits the
// user whose stored value is given: it matches, or the stored value stands
// for no password.  A stored value in the old encoding that matches is
// replaced by the hash in the user's Logins row.
bool CheckUserPassword(long lngNAID, const QString& strTypedIn, const QString& strStoredIn);

// ---- The data set's logins
// Control.CFLoginMethod, trimmed and in capitals ("P", "O", "N" or empty).
QString LoginMethod();
// Whether the administrator (the home-address customer) has a Logins row.
bool AdministratorHasLogin();

// The login made while a data set opens, by the data set's login method:
// "P" a user name and password, "O" the choice of an operator, else none (the
// administrator).  A user set beforehand with the no-password flag logs in
// without the dialog, never the administrator.  While no administrator row
// exists the password login asks for the system password instead.  Sets
// g_lngEffectiveUserNAID; False (after saying why) when nobody logged in.
bool LogInToOpenDataSet(forms::Form* frmOwner);

} // namespace Logins
