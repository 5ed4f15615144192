// The installed client of the cattle-movement web service.
#include "app/comms/CTSServiceClient.h"

#include "platform/os/Settings.h"

namespace cts {

namespace {
std::shared_ptr<ServiceClient>& ctsInstalledClient()
{
    static std::shared_ptr<ServiceClient> client;
    return client;
}
} // namespace

void SetServiceClient(std::shared_ptr<ServiceClient> client) { ctsInstalledClient() = std::move(client); }

std::shared_ptr<ServiceClient> InstalledServiceClient() { return ctsInstalledClient(); }

QString SoftwarePassword()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QStringLiteral("CTSSoftwarePassword"));
}

} // namespace cts
