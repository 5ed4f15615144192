#pragma once
// The data set exported as a zipped ".SDZ" file.
#include <QString>

namespace Prenkel {

// Exports the open data set to strSavePath (empty: the user is asked where);
// with blnCoMaker the exported copy is marked "Reporting Only".  The data set
// is opened again and the main screen refreshed.  True when the file was saved.
bool ExportSDZ(const QString& strSavePath, bool blnCoMaker);

} // namespace Prenkel
