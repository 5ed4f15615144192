/*
 * Builds and recognises the codes of the diary's system entries.
 */
#include "app/main/DiaryEntries.h"

namespace Diary {

QString DiseaseEntryCode(const QString& strInfCode, int intSortOrder)
{
    // Longer disease codes are cut to five characters and only the last four digits of the sort
    // order stay: "BVD" with 3 gives "IBVD  0003", and 12345 gives "2345".
    return kDiseaseEntry + strInfCode.left(5).leftJustified(5, QLatin1Char(' ')) +
           QStringLiteral("%1").arg(intSortOrder, 4, 10, QLatin1Char('0')).right(4);
}

bool IsShownRedAndBold(const QString& strSysType)
{
    const QString code = strSysType.trimmed().toUpper();
    return code == QLatin1String("BAPD") || code == QLatin1String("BAPO");
}

bool IsShownInFarmDiary(const QString& strSysType)
{
    const QString code = strSysType.trimmed().toUpper();
    return code == QLatin1String("MND") || code == QLatin1String("YND");
}

bool IsDiseaseEntry(const QString& strSysType)
{
    // Only the first letter counts, in either case, and leading spaces are not trimmed.
    return strSysType.startsWith(kDiseaseEntry, Qt::CaseInsensitive);
}

} // namespace Diary
