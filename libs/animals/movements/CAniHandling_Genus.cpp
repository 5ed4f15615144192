// The breeding company's data files (GMS and RMS).
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

void CAniHandling::ExportGenusDataFile(const QString& strFileType, const QString& strFolder, vb::Date dtmFileDate,
                                       const QString& strEnterprise, const QString& strFileName)
{
    (void)strFolder;
    (void)dtmFileDate;
    (void)strEnterprise;
    (void)strFileName;
    const QString type = strFileType.trimmed().toUpper();
    if (type != QLatin1String("G") && type != QLatin1String("R") && type != QLatin1String("B")) {
        auto g = ulvanimals::g;
        forms::MsgBox(QStringLiteral("File type must be 'G' - GMS, 'R' - RMS Or 'B' - Both!"), forms::vbExclamation,
                      g ? g->g_strProgName : QString());
        return;
    }
    vb::Raise(429, QStringLiteral("CAniHandling.ExportGenusDataFile"),
              QStringLiteral("The breeding company's data files are not available yet."));
}
