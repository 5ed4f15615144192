#pragma once
// The cattle-holdings query of the cattle-movement web service: the animals
// the service holds on the farm's holding, their count and their CSV text.
// No service is configured in this build: the object names no service, holds
// no reply (a count of -1) and its results are empty.
#include "platform/vb/Object.h"

#include <QString>

#include <functional>

class clsCTS_CattleHoldings : public vb::Object {
public:
    // The web service the queries go to; empty when none is configured.
    QString strServiceName() const { return {}; }

    // The holding's login and location for the service.  The password is
    // kept only in memory, never shown or logged.
    void SetCTSUsername(const QString& v) { m_username = v; }
    void SetCTSPassword(const QString& v) { m_password = v; }
    void SetCTSLocation(const QString& v) { m_location = v; }
    void SetCTSSubLocation(const QString& v) { m_subLocation = v; }

    // The number of animals in the last cattle-on-holding reply; -1 while
    // none is held.
    long CowCountFromCTS() const { return -1; }

    // The animals of the last reply as CSV text (columns by strColumns), also
    // written to strFileName.  With no reply held: empty, and no file written.
    QString CTSResults_CSV(const QString& strColumns, bool blnHeader, const QString& strFileName);

    // Raised while a query runs, on a warning of the service and when a
    // reply has been received.
    std::function<void(const QString&)> StatusUpdated;
    std::function<void(const QString&)> CTSWarning;
    std::function<void()> CTSResultsReceived;

private:
    QString m_username, m_password, m_location, m_subLocation;
};
