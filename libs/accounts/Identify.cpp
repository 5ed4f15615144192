/*
 * Defines the references shared by the whole library, passes them on as each Identify is
 * constructed, and registers that class for UlvAccounts.
 */
#include "libs/accounts/Identify.h"

#include "platform/loader/Loader.h"

namespace ulvaccounts {

vb::ObjectPtr CallerGlobal;
std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

Identify::Identify()
    : LibraryIdentify({CallerGlobal, g, fp, pf, DAO_ADO})
{
}

} // namespace ulvaccounts

XAVORA_REGISTER_CLASS(UlvAccounts, Identify, ulvaccounts::Identify)
