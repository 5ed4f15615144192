// The APHIS notifications waiting for the farmer's confirmation.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

namespace Animal_Reports {

namespace {

// Casts the created object to CAniReports and turns a null result into error 429, so both callers
// can use the pointer without testing it.
std::shared_ptr<CAniReports> ReportObject()
{
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    if (!reports)
        vb::Raise(429, QStringLiteral("APHISConfirmationQuery"), QStringLiteral("ActiveX component can't create object"));
    return reports;
}

} // namespace

// Returns the full rows, or only the distinct receipt IDs when blnIdentifierList is set. The
// empty-ID flag goes unchanged to each of the three part queries.
jet::RecordsetPtr APHISConfirmationQuery(const QString& strConfirmationID, bool blnIdentifierList,
                                         bool blnEmptyIDSelectsNothing)
{
    auto reports = ReportObject();
    QStringList parts;
    for (const char* kind : {"B", "D", "S"})
        parts << QStringLiteral("(") +
                     reports->APHISDataQuery(QString::fromLatin1(kind), vb::Date(), false, true, false, strConfirmationID,
                                             QString(), false, false, false, blnEmptyIDSelectsNothing) +
                     QStringLiteral(")");
    // The confirmation screen's columns: the event's date, the tick and its text.
    const QString joined = QStringLiteral("SELECT Notifications.*, '' AS DateOfRegistration, '' AS Tag, '' AS TagText FROM (") +
                           parts.join(QStringLiteral(" UNION ALL ")) +
                           QStringLiteral(") AS Notifications ORDER BY RecordType, MoveRegTransactionID, LSEarTagSort");
    jet::Database& db = *xavora::g_dbDataSet;
    if (!blnIdentifierList) return db.OpenRecordset(joined, jet::dbOpenSnapshot);
    // Each computer stores the list under a name of its own.
    const QString name = QStringLiteral("TEMP_APHIS_CONF_Q") + xavora::g->g_strPCID;
    // CreateQueryDef fails when the name already exists, so any query left under it has to go
    // first.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    db.CreateQueryDef(name, joined);
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT DISTINCT MoveRegReceiptID FROM ") + name + QStringLiteral(" ORDER BY MoveRegReceiptID"),
        jet::dbOpenSnapshot);
    // The stored query can go only once the snapshot has been opened from it.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    return rs;
}

bool APHISConfirmationsOutstanding(bool& blnBirths, bool& blnDeaths, bool& blnStillBirths)
{
    auto reports = ReportObject();
    jet::Database& db = *xavora::g_dbDataSet;
    // A freshly opened recordset stands at EOF only when it has no rows, so that one test answers
    // the question without counting. Unlike APHISConfirmationQuery, this passes an empty
    // confirmation ID and true for the tenth argument.
    auto waiting = [&](const char* kind) {
        jet::RecordsetPtr rs = db.OpenRecordset(
            reports->APHISDataQuery(QString::fromLatin1(kind), vb::Date(), false, true, false, QString(), QString(), false,
                                    false, true, false),
            jet::dbOpenSnapshot);
        const bool any = !rs->EOF_();
        rs->Close();
        return any;
    };
    // All three queries run before the flags are combined. Putting the calls into the ||
    // expression would stop at the first true one and leave the later output flags unset.
    blnBirths = waiting("B");
    blnDeaths = waiting("D");
    blnStillBirths = waiting("S");
    return blnBirths || blnDeaths || blnStillBirths;
}

} // namespace Animal_Reports
