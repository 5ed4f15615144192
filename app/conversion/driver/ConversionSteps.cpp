/*
 * Keeps the works in one map by version text, filled by the registrars and read by the chain.
 * Registering a version again replaces its earlier work.
 */
#include "app/conversion/driver/ConversionSteps.h"

#include <QHash>

namespace Update_DataSet {

namespace {
QHash<QString, StepWork>& registry()
{
    // Made on first use, so registrars in other files can run before main in any order.
    static QHash<QString, StepWork> r;
    return r;
}
} // namespace

void RegisterStepWork(const QString& version, StepWork work)
{
    registry().insert(version, std::move(work));
}

const StepWork* FindStepWork(const QString& version)
{
    auto it = registry().constFind(version);
    // The pointer leads into the map and may not outlast a later registration.
    return it == registry().constEnd() ? nullptr : &it.value();
}

QStringList RegisteredStepVersions()
{
    return registry().keys();
}

} // namespace Update_DataSet
