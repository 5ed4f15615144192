#pragma once
// The program's own key of the settings store, for what the original kept in
// the registry: backup state, window placement, the last data set.  The two
// hives are two sections of the installation's settings store.
#include <QString>

namespace RegistryAccess {

constexpr long HKEY_CURRENT_USER = 0x80000001L;
constexpr long HKEY_LOCAL_MACHINE = 0x80000002L;

// The value's text under the key (empty: the program's key) of the hive;
// empty when missing.  blnFound (when given) says whether it was there.
QString RegGetData(const QString& strValueName, long lngHive = HKEY_CURRENT_USER, bool* blnFound = nullptr,
                   const QString& strKeyPath = QString());

// Writes the value under the program's key of the hive, making the key.  When
// the machine-wide hive cannot be written, the user's hive takes the value.
void RegSetData(const QString& strValueName, const QString& strValue, long lngHive = HKEY_CURRENT_USER);

} // namespace RegistryAccess
