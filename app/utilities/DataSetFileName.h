#pragma once
// The names of data sets: the one rule every name a data set is given is
// held to, and renaming the open data set (its database file, the backups
// and working files beside it and its lines in the data-set list).
#include <QString>

namespace Temp_Shared_Stuff {

// Whether a data set may be given the name: one the data-set list and a
// file name can hold, which is what the set-up wizard's rename holds a name
// to (Public_Functions::StripInvalidChars: the letters A to Z, the digits
// and $ + = [ ] % ' - _ @ ~ ! ( ) { } ^ # & `), and not empty.  When it may
// not, *setRight (if given) holds the name without the characters it may
// not hold (empty when none is left).
bool ValidDataSetName(const QString& strName, QString* setRight = nullptr);
// Why a name is refused, as the user is told.
QString DataSetNameRule();

// Whether a data set arriving under a name of its own (a restore, a
// transfer in, a mail) may keep it: a name the data-set list and the
// program's files can hold (spaces and the code page's letters included).
// A name that holds a comma, a full stop, a character a file name cannot
// take (\ / : * ? " < > |), a control character or a letter outside the
// list's code page may not, nor one with spaces at its ends or beginning
// "[" or "#"; *setRight (if given) then holds it without them (empty when
// nothing is left).
bool ListableDataSetName(const QString& strName, QString* setRight = nullptr);
// Why an arriving data set's name is set right, as the user is told.
QString ListableDataSetNameRule();

// Closes the open data set, gives its files in the program folder (the
// database file, its log files and its backups: every file of its base name)
// the new base name, carries the data set's lines of the data-set list over
// to it (sealed again), and opens the data set again under the new name
// (g.g_strCurrentDataSet).  Refused (False, with the data set open as it
// was) for a name a file name cannot take, a name that other files already
// have, and while another program holds the data set, which is told to the
// user.  A file that cannot be renamed puts back the ones already renamed.
// The name is held to ValidDataSetName.
bool ChangeDataFileName(const QString& strNewName);

} // namespace Temp_Shared_Stuff
