#pragma once
// The client of the cattle-movement web service: the one question the
// program asks of it (which animals are on a holding) and its answer.  The
// service's own request and reply formats are not part of this build: a
// client is installed by whoever provides one, and with none installed the
// program offers no service (the cattle-holdings object names none).
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace cts {

// What a cattle-on-holding request carries.  The passwords live only in
// memory for the length of the request; a client never logs or shows them.
struct CattleOnHoldingRequest {
    QString username;
    QString password;
    // The MD5 digest of the software's own password for the service.
    QString softwarePasswordDigest;
    QString location;
    QString subLocation;
};

// One animal of the reply.  A date of 0 means the service gave none.
struct HoldingAnimal {
    QString earTag;
    vb::Date dateOfBirth{0.0};
    QString breed;
    QString sex;
    QString geneticDam;
    QString surrogateDam;
    QString sire;
    vb::Date dateOnHolding{0.0};
    long lineNumber = 0;
};

struct CattleOnHoldingReply {
    // True when the service answered; the animals are then its whole list.
    bool received = false;
    // Why no answer came (empty with one).
    QString error;
    // What the service warned about in its answer.
    QStringList warnings;
    std::vector<HoldingAnimal> animals;
};

// How a running request reports and learns that it must stop.
struct RequestProgress {
    // A state line for the user ("Contacting ...").
    std::function<void(const QString&)> Status;
    // True once the request must end: the user stopped the session, the
    // time-out ran out or the request was closed.
    std::function<bool()> Stopped;
};

class ServiceClient {
public:
    virtual ~ServiceClient() = default;
    // The service's name as the user knows it (never empty).
    virtual QString ServiceName() const = 0;
    // Asks for the animals on the holding.  Returns when answered, refused,
    // failed or stopped; never throws for the service's own failures.
    virtual CattleOnHoldingReply CattleOnHolding(const CattleOnHoldingRequest& request,
                                                 const RequestProgress& progress) = 0;
};

// Installs the client the program's requests go to (nullptr: none).
void SetServiceClient(std::shared_ptr<ServiceClient> client);
// The installed client, or nullptr.
std::shared_ptr<ServiceClient> InstalledServiceClient();

// The software's own password for the service: an installation setting
// (section "Comms", "CTSSoftwarePassword" of the settings store), empty
// until set.
QString SoftwarePassword();

} // namespace cts
