#pragma once
// UlvShared's binding object and its library-wide references.  The program
// hands its shared objects (the global state object g, the FileAndPath and
// PublicFunctions objects, its application object) to each library through an
// Identify object; every object of the library then reaches them here.
#include "libs/shared/state/LibraryIdentify.h"

#include <QString>
#include <memory>

namespace ulvshared {

// Library-wide references, empty until the program binds the library.
extern vb::ObjectPtr CallerGlobal;
extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

// The bound objects; error 91 (object variable not set) before binding.
Declarations& G();
FileAndPath& FP();
PublicFunctions& PF();
DAO_ADO_Functions& DAO();

// The program folder (App.Path), without trailing separator.
QString AppPath();

} // namespace ulvshared

// UlvShared's own binding object (see LibraryIdentify).
class Identify : public ulvshared::LibraryIdentify {
public:
    Identify();
};

using HasIdentify = ulvshared::IdentifyHolder<Identify>;
