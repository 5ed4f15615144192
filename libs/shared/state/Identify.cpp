#include "libs/shared/state/Identify.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/loader/Loader.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

namespace ulvshared {

vb::ObjectPtr CallerGlobal;
std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

Declarations& G()
{
    if (!g) vb::Raise(91);
    return *g;
}

FileAndPath& FP()
{
    if (!fp) vb::Raise(91);
    return *fp;
}

PublicFunctions& PF()
{
    if (!pf) vb::Raise(91);
    return *pf;
}

DAO_ADO_Functions& DAO()
{
    if (!DAO_ADO) vb::Raise(91);
    return *DAO_ADO;
}

QString AppPath()
{
    return os::appPath();
}

} // namespace ulvshared

Identify::Identify()
{
    // A fresh database helper for the library, made through the loader as the
    // other libraries make theirs; a failure leaves the reference empty.
    ulvshared::DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("DAO_ADO_Functions")));
    (void)loader::GetInstanceLastError();
}

void Identify::SetCallerGlobal(const vb::ObjectPtr& glbIU) { ulvshared::CallerGlobal = glbIU; }
void Identify::Setg(const vb::ObjectPtr& og) { ulvshared::g = std::dynamic_pointer_cast<Declarations>(og); }
void Identify::Setfp(const vb::ObjectPtr& ofp) { ulvshared::fp = std::dynamic_pointer_cast<FileAndPath>(ofp); }
void Identify::SetDAO_ADO(const vb::ObjectPtr& oDAO_ADO)
{
    ulvshared::DAO_ADO = std::dynamic_pointer_cast<DAO_ADO_Functions>(oDAO_ADO);
}
void Identify::Setpf(const vb::ObjectPtr& opf) { ulvshared::pf = std::dynamic_pointer_cast<PublicFunctions>(opf); }

XAVORA_REGISTER_CLASS(UlvShared, Identify, Identify)
