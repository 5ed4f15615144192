#include "app/utilities/RegistryAccess.h"

#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace RegistryAccess {

namespace {

const QString kApp = QStringLiteral("Xavora");
const QString kProgramKey = QStringLiteral("Software\\Xavora");

QString section(long lngHive, const QString& strKeyPath)
{
    const QString hive = lngHive == HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                       : QStringLiteral("HKEY_CURRENT_USER");
    return hive + QLatin1Char('\\') + (strKeyPath.isEmpty() ? kProgramKey : strKeyPath);
}

} // namespace

QString RegGetData(const QString& strValueName, long lngHive, bool* blnFound, const QString& strKeyPath)
{
    // A value missing from the machine-wide hive may have gone to the user's
    // when the machine's could not be written.
    const QString missing = QStringLiteral("\x01");
    QString v = os::getSetting(kApp, section(lngHive, strKeyPath), strValueName, missing);
    if (v == missing && lngHive == HKEY_LOCAL_MACHINE)
        v = os::getSetting(kApp, section(HKEY_CURRENT_USER, strKeyPath), strValueName, missing);
    const bool found = v != missing;
    if (blnFound) *blnFound = found;
    return found ? v : QString();
}

void RegSetData(const QString& strValueName, const QString& strValue, long lngHive)
{
    try {
        os::saveSetting(kApp, section(lngHive, {}), strValueName, strValue);
    } catch (const vb::Error&) {
        if (lngHive != HKEY_LOCAL_MACHINE) throw;
        os::saveSetting(kApp, section(HKEY_CURRENT_USER, {}), strValueName, strValue);
    }
}

} // namespace RegistryAccess
