#include "libs/animals/reports/CAniReports.h"

#include "platform/vb/Error.h"

jet::RecordsetPtr CAniReports::LoadAniSelectGridRecords2(const QString&)
{
    vb::Raise(429, QStringLiteral("CAniReports: LoadAniSelectGridRecords2"), QStringLiteral("Not built yet"));
}
