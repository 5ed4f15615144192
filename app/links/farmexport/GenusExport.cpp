// The breeding-company export: prepares the animal library's writer and
// reports the result.
#include "app/links/farmexport/GenusExport.h"

#include "app/Globals.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/modResize.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

namespace Xav_Functions_Vorlen {

QString GenusExportFolder() { return os::appPath() + QStringLiteral("\\Export\\Genus"); }

// The file type goes to the writer unchecked, and the comparison below is case-sensitive. Errors
// raised here or by the writer are not caught; a writer that returns false ends the call without a
// further message.
void ExportGenusData(const QString& strFileType)
{
    Declarations& g = *xavora::g;
    // The cast gives null both when no object comes back and when the object is of another type,
    // so the one test below covers both cases and raises error 91 before anything is written.
    auto handling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!handling)
        vb::Raise(91, QStringLiteral("ExportGenusData"), QStringLiteral("Object variable or With block variable not set"));
    xavora::fp->checkBackupDir(QStringLiteral("Export\\Genus"));
    const bool written = handling->ExportGenusDataFile(strFileType, GenusExportFolder(), g.g_dtmToday,
                                                       xavora::g_strFirstBovineType, GetDataSetCaption());
    // Gives up this function's hold on the writer before the message box opens, so the object is
    // not kept for as long as the box stays on screen.
    handling.reset();
    // The library has told the user why it wrote nothing.
    if (!written) return;
    // Only an exact "G" or "R" gets its own wording; every other value reads as both. With "R" the
    // box says "Genus (RMS) Output Complete to", followed by the folder and a full stop.
    const QString what = strFileType == QLatin1String("G")   ? QStringLiteral("GMS")
                         : strFileType == QLatin1String("R") ? QStringLiteral("RMS")
                                                              : QStringLiteral("GMS and RMS");
    modResize::MsgBoxCenterOnForm(QStringLiteral("Genus (") + what + QStringLiteral(") Output Complete to ") +
                                      GenusExportFolder() + u'.',
                                  forms::vbInformation, g.g_strProgName);
}

} // namespace Xav_Functions_Vorlen
