#include "app/startup/VarSet_Reminders.h"

#include "platform/vb/Error.h"

namespace VarSet {

jet::RecordsetPtr LoadReminders(bool, const QString&, const QString&, const QString&, const QString&, bool, bool,
                                bool)
{
    vb::Raise(438, QStringLiteral("LoadReminders"), QStringLiteral("Object doesn't support this property or method"));
    return nullptr;
}

} // namespace VarSet
