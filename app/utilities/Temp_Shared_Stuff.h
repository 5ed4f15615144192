#pragma once
// Data-set file helpers of the program.
#include <QString>

namespace Temp_Shared_Stuff {

// Renames the open data set's database file, its backups and its working
// files to the new data-set code and updates the data-set list; True on
// success.  Refuses with its own message while another program holds the
// file.
bool ChangeDataFileName(const QString& strNewCode);

} // namespace Temp_Shared_Stuff
