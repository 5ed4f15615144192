#pragma once
// UlvAnimals's binding object and its library-wide references (see
// LibraryIdentify for what the binding object does).
#include "libs/shared/state/LibraryIdentify.h"

#include <memory>

namespace ulvanimals {

// Library-wide references, empty until the program binds the library.
extern vb::ObjectPtr CallerGlobal;
extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

class Identify : public ulvshared::LibraryIdentify {
public:
    Identify();
};

using HasIdentify = ulvshared::IdentifyHolder<Identify>;

} // namespace ulvanimals
