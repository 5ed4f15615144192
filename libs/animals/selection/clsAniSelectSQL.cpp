#include "libs/animals/selection/clsAniSelectSQL.h"

#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSQL, clsAniSelectSQL)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSelections, clsAniSelectSelections)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectReturns, clsAniSelectReturns)

clsAniSelectSQL::clsAniSelectSQL() = default;
clsAniSelectSQL::~clsAniSelectSQL() = default;

QString clsAniSelectSQL::sql()
{
    vb::Raise(429, QStringLiteral("clsAniSelectSQL: sql"), QStringLiteral("Not built yet"));
}
