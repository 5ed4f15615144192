#pragma once
// The bulk-tank collection file: a sealed text file of the milk tanks'
// collections (quantity, fat, protein, lactose, TBC and sample per tank and
// day) loaded into the milk analyses of the tanks' animals.  The file is
// checked (seal, installation, data set, layout), written in one transaction
// under the Control lock or not at all, then moved into the program folder's
// "Processed_BulkTankImport" folder with a log beside it.
#include <QString>

namespace forms {
class ProgressBar;
}

namespace Prenkel {

// Loads the file (empty: "BulkTankData.txt" in the program folder).  With
// blnQuiet no message is shown; the progress bar, when given, follows the
// file's lines and is hidden at the end.  A missing file, a file meant for
// another data set, or a lock not obtained leaves the file where it is.
void ImportBulkTankFile(const QString& strPath = {}, bool blnQuiet = false, forms::ProgressBar* prgBar = nullptr);

} // namespace Prenkel
