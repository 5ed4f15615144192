// The library's binding object: its version, the hand-over of the program's
// objects into library-wide references, and identifyClass.
#include "libs/animals/Identify.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/shared/tests/LibraryIdentifyTests.h"

namespace {

struct Animals {
    using Identify = ulvanimals::Identify;
    using Main = CAnimalsMain;
    static QString name() { return QStringLiteral("UlvAnimals"); }
    static QString mainClass() { return QStringLiteral("CAnimalsMain"); }
    static ulvshared::LibraryReferences references()
    {
        using namespace ulvanimals;
        return {CallerGlobal, g, fp, pf, DAO_ADO};
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(UlvAnimals, LibraryIdentify, Animals);
