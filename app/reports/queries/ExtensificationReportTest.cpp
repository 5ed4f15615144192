// The reconciliation sources a herd can be reconciled against.
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

namespace ExtensificationReportTest {

// True makes Builder write the comparison and error fields and order the records by
// ReconciliationFlag; the other types get the shorter listing layout.
bool IsComparedType(long ertType)
{
    return ertType == ERT_BCMS_STATEMENT || ertType == ERT_USER_CONTROLLED || ertType == ERT_NI_HERD_FILE;
}

std::shared_ptr<jet::ado::Recordset> GetReconciliationSources(const QString& strReportCode, bool blnWithFiles)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adVarChar, 30}});
    auto add = [&rs](int code, const char* title) {
        VarSet::AddListRow(*rs, {vb::Variant(std::int32_t(code)), vb::Variant(QString::fromLatin1(title))});
    };
    // Another report code leaves the list without rows, but the caller still receives a recordset
    // with both columns.
    if (strReportCode == QLatin1String("LREC")) {
        const QString home = xavora::g->g_strHomeCountry;
        // Found in "EWSX": an empty home country counts as one of them.
        const bool mainland = QStringLiteral("EWSX").contains(home);
        // The rows keep the order of these calls. With files, home "E" gives CTS Direct, BCMS
        // File, BCMS Statement, Farm Audit and User Controlled Sort, while "I" gives NI Herd List
        // File, Farm Audit and User Controlled Sort.
        if (blnWithFiles && mainland) add(ERT_REMOTE_CTS_FILE, "CTS Direct");
        if (blnWithFiles) {
            if (home == QLatin1String("I")) add(ERT_NI_HERD_FILE, "NI Herd List File");
            else if (mainland) add(ERT_BCMS_FILE, "BCMS File");
        }
        if (mainland) add(ERT_BCMS_STATEMENT, "BCMS Statement");
        add(ERT_FARM_AUDIT, "Farm Audit");
        add(ERT_USER_CONTROLLED, "User Controlled Sort");
    }
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace ExtensificationReportTest
