// The shared helper object: creation, registration with the loader and the
// data-set handle its members read through.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvShared, PublicFunctions, PublicFunctions)

PublicFunctions::PublicFunctions() = default;

PublicFunctions::~PublicFunctions()
{
    if (m_logFile) m_logFile->close();
}

jet::Database& PublicFunctions::db()
{
    // 91: object variable not set, as reading an unset DBDll gives.
    if (!g || !g->DBDll) vb::Raise(91);
    return *g->DBDll;
}
