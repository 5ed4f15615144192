#pragma once
// The cattle-holdings query of the cattle-movement web service: the animals
// the service holds on the farm's holding, their count and their CSV text.
// The query goes to the installed service client (app/comms/CTSServiceClient.h);
// with none installed the object names no service and holds no reply.
#include "app/comms/CTSServiceClient.h"
#include "platform/vb/Object.h"

#include <QString>

#include <functional>
#include <optional>

class clsCTS_CattleHoldings : public vb::Object {
public:
    // The web service the queries go to; empty when none is configured.
    QString strServiceName() const;

    // The holding's login and location for the service.  The password is
    // kept only in memory, never shown or logged.
    void SetCTSUsername(const QString& v) { m_username = v; }
    void SetCTSPassword(const QString& v) { m_password = v; }
    void SetCTSLocation(const QString& v) { m_location = v; }
    void SetCTSSubLocation(const QString& v) { m_subLocation = v; }

    // The number of animals in the last cattle-on-holding reply; -1 while
    // none is held.
    long CowCountFromCTS() const;

    // The animals of the last reply as CSV text, one line per animal (CR LF
    // after each), the columns by the comma list strColumns: 0 ear tag,
    // 1 date of birth, 2 breed, 3 sex, 4 genetic dam, 5 surrogate dam, 6 sire,
    // 7 date on holding, 8 line number, any other text as written.  Dates
    // are "dd/mm/yyyy", empty when the service gave none.  With blnHeader a
    // line of column headings comes first.  The text is also written to
    // strFileName when one is given.  With no reply held: empty, and no file
    // written.  Raises 75 when the file cannot be written.
    QString CTSResults_CSV(const QString& strColumns, bool blnHeader, const QString& strFileName);

    // Asks the service for the animals on the holding and holds its reply;
    // True when a reply is held.  Any reply held before is dropped first.
    // Raises StatusUpdated while it runs, CTSWarning with each warning of
    // the service or the reason no reply came, CTSResultsReceived once a
    // reply is held.
    bool QueryCattleOnHolding(const cts::RequestProgress& progress);

    // Raised while a query runs, on a warning of the service and when a
    // reply has been received.
    std::function<void(const QString&)> StatusUpdated;
    std::function<void(const QString&)> CTSWarning;
    std::function<void()> CTSResultsReceived;

private:
    QString m_username, m_password, m_location, m_subLocation;
    std::optional<cts::CattleOnHoldingReply> m_reply;
};
