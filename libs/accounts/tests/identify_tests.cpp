// The library's binding object: its version, the hand-over of the program's
// objects into library-wide references, and identifyClass.
#include "libs/accounts/Identify.h"
#include "libs/accounts/valuation/CAccFunctions.h"
#include "libs/shared/tests/LibraryIdentifyTests.h"

namespace {

struct Accounts {
    using Identify = ulvaccounts::Identify;
    using Main = CAccFunctions;
    static QString name() { return QStringLiteral("UlvAccounts"); }
    static QString mainClass() { return QStringLiteral("CAccFunctions"); }
    static ulvshared::LibraryReferences references()
    {
        using namespace ulvaccounts;
        return {CallerGlobal, g, fp, pf, DAO_ADO};
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(UlvAccounts, LibraryIdentify, Accounts);
