// Registration fields of movements.
#include "app/animals/rules/MovementRegistration.h"

#include "platform/vb/Error.h"

namespace Temp_Shared_Stuff {

void UpdateMoveRegStatus(std::int32_t, bool, bool, bool, const std::optional<MoveRegValues>&, const QString&,
                         std::int32_t, bool, bool)
{
    vb::Raise(429, QStringLiteral("UpdateMoveRegStatus"));
}

} // namespace Temp_Shared_Stuff
