/*
 * Holds UlvShared's library-wide references and the checked accessors to them. Constructing an
 * Identify passes these variables by reference to LibraryIdentify, whose setters then fill them
 * for the whole library.
 */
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
    // Reports an unbound object as a catchable error 91 instead of dereferencing null; the other
    // accessors do the same.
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
    : LibraryIdentify({ulvshared::CallerGlobal, ulvshared::g, ulvshared::fp, ulvshared::pf, ulvshared::DAO_ADO})
{
}

XAVORA_REGISTER_CLASS(UlvShared, Identify, Identify)
