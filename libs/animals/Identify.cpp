/*
 * Defines the library-wide references, which start out empty, passes them to the base class that
 * binds them, and registers the binding class with the loader.
 */
#include "libs/animals/Identify.h"

#include "platform/loader/Loader.h"

namespace ulvanimals {

vb::ObjectPtr CallerGlobal;
std::shared_ptr<Declarations> g;
std::shared_ptr<FileAndPath> fp;
std::shared_ptr<PublicFunctions> pf;
std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

Identify::Identify()
    : LibraryIdentify({CallerGlobal, g, fp, pf, DAO_ADO})
{
}

} // namespace ulvanimals

XAVORA_REGISTER_CLASS(UlvAnimals, Identify, ulvanimals::Identify)
