#pragma once
// What the animal selection's source files share: the open data set and the
// shared helper objects the program handed over (own copies when a caller
// made the builder without the loader).
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <memory>

namespace aniselect {

inline Declarations& state()
{
    if (!ulvanimals::g) vb::Raise(91, QStringLiteral("clsAniSelectSQL"), QStringLiteral("Object variable not set"));
    return *ulvanimals::g;
}

inline jet::Database& db()
{
    Declarations& g = state();
    if (!g.DBDll) vb::Raise(91, QStringLiteral("clsAniSelectSQL"), QStringLiteral("Object variable not set"));
    return *g.DBDll;
}

inline PublicFunctions& pf()
{
    if (ulvanimals::pf) return *ulvanimals::pf;
    static const auto own = std::make_shared<PublicFunctions>();
    own->Setg(ulvanimals::g);
    return *own;
}

inline DAO_ADO_Functions& dao()
{
    if (ulvanimals::DAO_ADO) return *ulvanimals::DAO_ADO;
    static const auto own = std::make_shared<DAO_ADO_Functions>();
    return *own;
}

} // namespace aniselect
