#pragma once
// The names of data sets: the one rule every name a data set is given is
// held to, and renaming the open data set (its database file, the backups
// and working files beside it and its lines in the data-set list).
#include <QString>

namespace Temp_Shared_Stuff {

// The longest name a data set may have, in characters: its files' names
// (the program's working names and the database engine's side files beside
// them, some forty characters more) stay within what a file name can hold
// however many of its letters take three bytes.
inline constexpr int kDataSetNameMaxLength = 64;
// The longest name of a data set's own file (the database file, its transfer
// file, a line of a backup's file list): the name and its extension
// (".VDF", ".VDZ").
inline constexpr int kDataSetFileNameMaxLength = kDataSetNameMaxLength + 4;

// The one rule every name a data set is given or arrives under is held to:
// whether the data set may have the name, one the data-set list and the
// program's files can hold (spaces and the code page's letters included).
// A name that holds a comma, a full stop, a character a file name cannot
// take (\ / : * ? " < > |), a control character or a letter outside the
// list's code page may not, nor one with spaces at its ends or beginning
// "[" or "#", nor one longer than kDataSetNameMaxLength; *setRight (if
// given) then holds it without them, cut to that length (empty when
// nothing is left).
bool ListableDataSetName(const QString& strName, QString* setRight = nullptr);
// A name of a data set or of its file in capitals letter by letter, as the
// program tells names apart whatever their case: a letter whose capitals are
// two ("\u00DF") stays itself, so that two names are one key only when
// they are one name.
QString DataSetNameKey(const QString& strName);
// Why a name is set right, as the user is told.
QString DataSetNameRule();
// What the user is told of a name set right: the name given, the name it
// has been set right to and why.
QString DataSetNameSetRight(const QString& strGiven, const QString& strSetRight);

// Closes the open data set, gives its files in the program folder (the
// database file, its log files and its backups: every file of its base name)
// the new base name, carries the data set's lines of the data-set list over
// to it (sealed again), and opens the data set again under the new name
// (g.g_strCurrentDataSet).  Refused (False, with the data set open as it
// was) for a name a file name cannot take, a name that other files already
// have, and while another program holds the data set, which is told to the
// user.  A file that cannot be renamed puts back the ones already renamed.
// The name is held to ListableDataSetName.
bool ChangeDataFileName(const QString& strNewName);

} // namespace Temp_Shared_Stuff
