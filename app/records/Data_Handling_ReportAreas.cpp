// The list of report areas the report dialogs offer.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"

namespace Data_Handling {

// Builds the in-memory list of report areas, a code and a title per row, from the module levels
// and the caller's flags. Payroll-only is tested before quota-only, and either one gives a single
// row whatever the modules. Otherwise the modules add their rows, or one row per stock type when
// blnStockTypes is set, and deadstock rows follow. rsOut is replaced at the end, so a failure on
// the way leaves the caller's old list in place.
void LoadReportAreasRS(std::shared_ptr<jet::ado::Recordset>& rsOut, bool blnStockTypes, bool blnAccDeadstock,
                       bool blnPayrollOnly, bool blnDeadstock, bool blnQuotaOnly)
{
    auto& g = *xavora::g;
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 2}, {"FullDescription", jet::ado::adVarChar, 25}});
    auto add = [&rs](const QString& code, const QString& title) {
        VarSet::AddListRow(*rs, {vb::Variant(code), vb::Variant(title)});
    };
    // One area for a module, or one row per stock type of its kind.
    auto module = [&](int level, const char* code, const char* title, const char* kind) {
        if (level <= 0) return;
        if (!blnStockTypes) {
            add(QString::fromLatin1(code), QString::fromLatin1(title));
            return;
        }
        jet::RecordsetPtr types;
        xavora::pf->LoadStockTypes(types, QStringLiteral("STName"), QString::fromLatin1(kind));
        if (!types) return;
        for (; !types->EOF_(); types->MoveNext())
            add(vb::CStr(types->Fields(QStringLiteral("STType")).Value()).trimmed(),
                vb::CStr(types->Fields(QStringLiteral("STName")).Value()).trimmed());
        types->Close();
    };
    if (blnPayrollOnly) {
        add(QStringLiteral("PR"), QStringLiteral("Payroll"));
    } else if (blnQuotaOnly) {
        add(QStringLiteral("QM"), QStringLiteral("Quota"));
    } else {
        if (g.g_intACCLevel > 0) add(QStringLiteral("AC"), QStringLiteral("Accounts"));
        module(g.g_intBMLevel, "BM", "Bovine", "B");
        module(g.g_intSMLevel, "SM", "Sheep", "S");
        module(g.g_intFMLevel, "FM", "Arable", "F");
        if (!g.g_blnNoLStock) {
            // Accounts above already uses AC when its level is 1 or more, so the code is not
            // listed twice; ST is separate and can appear beside it.
            if (g.g_intACCLevel < 1 && blnAccDeadstock) add(QStringLiteral("AC"), QStringLiteral("Deadstock"));
            if (blnDeadstock) add(QStringLiteral("ST"), QStringLiteral("Deadstock"));
        }
    }
    VarSet::ToFirstRow(*rs);
    rsOut = rs;
}

} // namespace Data_Handling
