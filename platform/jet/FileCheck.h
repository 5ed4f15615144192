#pragma once
// Data sets that come from outside the program's own folder (a restore, a
// received or linked file, a file the user picked) are checked before their
// first use.
#include <QString>

namespace jet {

// Opens the file with the password, without writing it, and reads every page
// of it through the engine's quick check.  Throws 3049 naming the file when a
// page is damaged or the file is not a data set, and the opening's own error
// otherwise (3031 for a wrong password).  The file is left as it is.
void CheckFileFromOutside(const QString& path, const QString& password);

} // namespace jet
