// The livestock reconciliation of the report screen.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

namespace Animal_Reports {

// Runs the herd movement query for one date and holding and turns its rows into an in-memory
// recordset, with a separate function supplying the matching sort order.
std::shared_ptr<jet::ado::Recordset> GetReconciliationRS(const QString& strQueryName, vb::Date dtmDate,
                                                         const QString& strHolding, long ertType,
                                                         const std::shared_ptr<jet::ado::Recordset>& rsFile)
{
    // The date goes into the query builder as day-first text, but into the record builder as a
    // date value.
    const QString sql = ExtensificationReportTest::HerdMovementQuery(
        strHolding, vb::Format(vb::Variant(dtmDate), QStringLiteral("dd/mm/yyyy")), strQueryName, true, false);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    auto records = ExtensificationReportTest::BuildReconciliationRecords(dtmDate, rs, ertType, rsFile, true);
    // The records are built before the snapshot is closed, because the builder takes its input
    // from it.
    rs->Close();
    return records;
}

QString ReconciliationOrderBy()
{
    // This is a bare column list without the ORDER BY keywords.
    return QStringLiteral("ReconciliationFlag ASC, DateOnSort ASC, SexDesc ASC, LSEarTagSort ASC");
}

} // namespace Animal_Reports
