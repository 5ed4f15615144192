#pragma once
// Data-set helpers of the vet client module that the backup area needs: the
// benchmark parameters, the synchronisation check and data-set identities.
// (Which listed name an arriving data-set file belongs to is in
// app/links/clients/Xav_Functions.h.)
#include "platform/vb/Collections.h"

#include <QString>

namespace Xav_Functions {

// The [bmparams] section of the program settings file (key: the first value
// as text); an empty section first gets the fifteen defaults written.
vb::DictionaryPtr GetBMParamsFromIni();

// Copies the [bmparams] values into the open data set's named parameters.
void CopyBMParamsToParameters();

// True and, in dicNotOnServerOut, the names (without ".VDF") of the local
// data sets that are not on the server of [onfarm] "Server Location" (whose
// identity neither the server's list names nor a file there carries);
// False after telling the user why.
bool DoSyncAction(vb::DictionaryPtr& dicNotOnServerOut);

// The name (without ".VDF") of the data set of the server folder whose file
// carries the identity strUID (the first by name when more than one does);
// empty when none does.
QString ServerCopyOfIdentity(const QString& strServerFolder, const QString& strUID);

// The identity (Control.CFXavUID) of the listed data set strDataSetName
// (without ".VDF") in the program folder.  A data set without one gets a new
// identity, written into the data set and registered under its name in the
// [Security] section of the data-set list, so that a restore or transfer in
// of it later finds its own entry.  Empty when the file is not there or
// cannot be opened.
QString EnsureDataSetIdentity(const QString& strDataSetName);

} // namespace Xav_Functions
