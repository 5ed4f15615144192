#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

namespace ExtensificationReportTest {

std::shared_ptr<jet::ado::Recordset> GetReconciliationSources(const QString& strReportCode, bool blnDirect)
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adInteger, 0}, {"FullDescription", jet::ado::adVarChar, 30}});
    auto add = [&rs](int code, const char* title) {
        VarSet::AddListRow(*rs, {vb::Variant(std::int32_t(code)), vb::Variant(QString::fromLatin1(title))});
    };
    if (strReportCode == QLatin1String("LREC")) {
        const QString home = xavora::g->g_strHomeCountry;
        const bool mainland = home == QLatin1String("E") || home == QLatin1String("W") || home == QLatin1String("S") ||
                              home == QLatin1String("X");
        if (mainland && blnDirect) add(6, "CTS Direct");
        if (home == QLatin1String("I")) add(5, "NI Herd List File");
        if (mainland) {
            add(1, "BCMS File");
            add(2, "BCMS Statement");
        }
        add(3, "Farm Audit");
        add(4, "User Controlled Sort");
    }
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

} // namespace ExtensificationReportTest
