#include "app/links/milkrecording/SheepFlockLoad.h"

#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Identify.h"
#include "platform/os/Path.h"

namespace RecordingLoad {

QString SpoolFullName(const QString& strPlaced)
{
    if (os::isAbsolutePath(strPlaced) || (strPlaced.size() > 1 && strPlaced.at(1) == QLatin1Char(':')))
        return strPlaced;
    return os::toOriginal(ulvshared::AppPath()) + QStringLiteral("\\SPOOL\\") + strPlaced;
}

void LoadFlockFile(int /*intFileCode*/, const QString& /*strPlaced*/, const QString& /*strEnterprise*/,
                   bool /*blnShowResults*/, CShowProgress* /*progress*/, forms::Form* owner)
{
    // The flock loader is not in this build yet.
    Public_Functions::ShowNotYetAvailable(owner);
}

} // namespace RecordingLoad
