#include "libs/accounts/Identify.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/loader/Loader.h"

namespace ulvaccounts {

vb::ObjectPtr CallerGlobal;
std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

Identify::Identify()
{
    // The library's own database helper, made from UlvShared through the
    // loader; a failure leaves the reference empty.
    DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(
        loader::GetInstance(QStringLiteral("UlvShared.dll"), QStringLiteral("DAO_ADO_Functions")));
    (void)loader::GetInstanceLastError();
}

void Identify::SetCallerGlobal(const vb::ObjectPtr& glbIU) { CallerGlobal = glbIU; }
void Identify::Setg(const vb::ObjectPtr& og) { g = std::dynamic_pointer_cast<Declarations>(og); }
void Identify::Setfp(const vb::ObjectPtr& ofp) { fp = std::dynamic_pointer_cast<FileAndPath>(ofp); }
void Identify::SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO)
{
    DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(oDAO_ADO);
}
void Identify::Setpf(const vb::ObjectPtr& opf) { pf = std::dynamic_pointer_cast<PublicFunctions>(opf); }

} // namespace ulvaccounts

XAVORA_REGISTER_CLASS(UlvAccounts, Identify, ulvaccounts::Identify)
