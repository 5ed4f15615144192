#pragma once
// Data-set helpers of the vet client module that the backup area needs: which
// name of the installation's data-set list an arriving data-set file belongs to.
#include <QString>

namespace Xav_Functions {

// The name, with ".VDF", under which the data-set file's identity (the
// Control field CFXavUID) is registered in the [Security] section of the
// data-set list: the entry equal to the file's own bare name when there is
// one, else the only entry when there is exactly one, else empty; empty too
// when the identity is blank or not registered.  strUIDOut gets the identity
// read; blnIsDataSetOut whether the file opened as a data set at all.
QString GetRegisteredDatasetFile(const QString& strDataSetPath, QString* strUIDOut = nullptr,
                                 bool* blnIsDataSetOut = nullptr);

} // namespace Xav_Functions
