#pragma once
// The breeding-company export: the data files of the company's mating (GMS)
// and reproduction (RMS) services written into "Export\Genus" under the
// program folder.
#include <QString>

namespace Xav_Functions_Vorlen {

// strFileType "G" (GMS), "R" (RMS) or "B" (both).  Reports
// "Genus (GMS|RMS|GMS and RMS) Output Complete to <folder>." when written.
// Errors reach the caller.
void ExportGenusData(const QString& strFileType);

// "<program folder>\Export\Genus".
QString GenusExportFolder();

} // namespace Xav_Functions_Vorlen
