#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAccounts, clsReports, clsReports)

// The library's own references when the program has bound it; else those of
// the shared library (the same objects in one run).
Declarations& clsReports::G()
{
    if (ulvaccounts::g) return *ulvaccounts::g;
    return ulvshared::G();
}

PublicFunctions& clsReports::PF()
{
    if (ulvaccounts::pf) return *ulvaccounts::pf;
    return ulvshared::PF();
}

DAO_ADO_Functions& clsReports::DAO()
{
    if (ulvaccounts::DAO_ADO) return *ulvaccounts::DAO_ADO;
    if (ulvshared::DAO_ADO) return *ulvshared::DAO_ADO;
    static DAO_ADO_Functions ownReportsHelper;
    return ownReportsHelper;
}

vb::Dictionary& clsReports::dicDef()
{
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    return *m_dicDef;
}

namespace {

// A query has rows when a snapshot opened on it through an unnamed query
// definition counts any.
bool reportsQueryHasRows(const QString& sql)
{
    jet::QueryDefPtr qd = clsReports::G().DBDll->CreateQueryDef(QString(), sql);
    jet::RecordsetPtr rs = qd->OpenRecordset(jet::dbOpenSnapshot);
    const bool rows = rs->RecordCount() != 0;
    rs->Close();
    return rows;
}

} // namespace

bool clsReports::DoContractorsLedgerOrderProcessingExist(std::int32_t lng1isCD2isLM3isOP4isRSIn)
{
    DAO_ADO_Functions& dao = DAO();
    switch (lng1isCD2isLM3isOP4isRSIn) {
    case 2:
        return dao.TempTableExists(QStringLiteral("LMInvoices"))
               && reportsQueryHasRows(QStringLiteral("SELECT * FROM LMInvoices"));
    case 1:
    case 3: {
        // A data set with the member ledger has neither module.
        if (dao.TempTableExists(QStringLiteral("LMInvoices"))) return false;
        if (!dao.TempTableExists(QStringLiteral("Orders"))) return false;
        if (!reportsQueryHasRows(QStringLiteral("SELECT * FROM Orders"))) return false;
        // Order-processing orders carry the marker date 2 January 1961,
        // written month first as the engine reads a date literal.
        const bool marked = reportsQueryHasRows(QStringLiteral("SELECT * FROM Orders WHERE OrdDate = ")
                                                + ulvshared::SqlDate(vb::DateSerial(1961, 1, 2)));
        return lng1isCD2isLM3isOP4isRSIn == 1 ? !marked : marked;
    }
    default:
        return false;
    }
}
