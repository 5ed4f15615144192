#pragma once
// Report data of the livestock reconciliation: the sources an animal list can
// be reconciled against.
#include <QString>

#include <memory>

namespace jet::ado { class Recordset; }

namespace ExtensificationReportTest {

// The reconciliation sources of report "LREC" for the farm's home country, as
// an in-memory recordset (Code long, FullDescription text 30) on its first
// row: 6 "CTS Direct" (with blnDirect), 1 "BCMS File" and 2 "BCMS Statement"
// in England, Wales, Scotland and Ireland; 5 "NI Herd List File" in Northern
// Ireland; 3 "Farm Audit" and 4 "User Controlled Sort" everywhere.
std::shared_ptr<jet::ado::Recordset> GetReconciliationSources(const QString& strReportCode, bool blnDirect);

} // namespace ExtensificationReportTest
