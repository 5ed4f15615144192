// The accounts report queries of the program's own: the basis of the
// automatic depreciation of assets, the cost units, and whether contractors',
// ledger, order-processing or retail records exist.
#include "app/records/Accounts_Functions.h"
#include "app/records/OpeningBalances.h"

#include "app/Globals.h"
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

namespace {

// A value of one nominal's NomTotsMonthly rows of a type and year: summed,
// or only those of the earliest ("Min") or latest ("Max") month of that type
// and year over every nominal.
QString accountsQueriesNomTot(const QString& strType, int intYear, const QString& strMonth = QString())
{
    QString sql = QStringLiteral("Nz((SELECT Sum(T.NomTotVal) FROM NomTotsMonthly AS T WHERE T.NomTotNom = "
                                 "NominalCodes.NomType & NominalCodes.NomNo AND T.NomTotType = '%1' AND "
                                 "T.NomTotYearID = %2")
                      .arg(strType)
                      .arg(intYear);
    if (!strMonth.isEmpty())
        sql += QStringLiteral(" AND T.NomTotMonth = (SELECT %1(M.NomTotMonth) FROM NomTotsMonthly AS M WHERE "
                              "M.NomTotType = '%2' AND M.NomTotYearID = %3)")
                   .arg(strMonth, strType)
                   .arg(intYear);
    return sql + QStringLiteral("), 0)");
}

QString accountsQueriesDepreciation(int intYear)
{
    return QStringLiteral("(") + accountsQueriesNomTot(QStringLiteral("L"), intYear) + QStringLiteral(" - ")
           + accountsQueriesNomTot(QStringLiteral("G"), intYear) + QStringLiteral(")");
}

std::shared_ptr<clsReports> accountsQueriesReports()
{
    const auto reports = std::dynamic_pointer_cast<clsReports>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsReports")));
    if (!reports)
        vb::Raise(429, QStringLiteral("clsReports"), QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll clsReports"));
    return reports;
}

} // namespace

namespace Accounts_Functions {

jet::RecordsetPtr LoadAssetDepreciationBasisRS(const QString& strNominal)
{
    const QString code = strNominal.trimmed().toUpper();
    DataBase_Update_Functions::UpdateNomTotsMonthly(true, false, true, false,
                                                    code.isEmpty() ? QStringLiteral("A*") : code, vb::Variant(),
                                                    vb::Variant(), vb::Variant(), 0, 0, 0, false);
    const QString closing = accountsQueriesNomTot(QStringLiteral("C"), 2, QStringLiteral("Max"));
    const QString depreciation = accountsQueriesDepreciation(2);
    QString sql = QStringLiteral("SELECT NominalCodes.NomType & NominalCodes.NomNo AS Code, NominalCodes.NomDepType, "
                                 "NominalCodes.NomDepRate, %1 AS LYDepreciation, %2 AS Opening, %3 AS Additions, "
                                 "%4 AS Disposals, %5 AS Depreciation, %6 AS Closing, (%6 + %5) AS NoDepClosing "
                                 "FROM NominalCodes WHERE NominalCodes.NomType = 'A' AND "
                                 "Nz(NominalCodes.NomDepType, '') <> 'NO' AND Nz(NominalCodes.NomDepType, '') <> ''")
                      .arg(accountsQueriesDepreciation(1), accountsQueriesNomTot(QStringLiteral("O"), 2, QStringLiteral("Min")),
                           accountsQueriesNomTot(QStringLiteral("A"), 2), accountsQueriesNomTot(QStringLiteral("D"), 2),
                           depreciation, closing);
    if (!code.isEmpty()) sql += QStringLiteral(" AND NominalCodes.NomNo = %1").arg(vb::Val(code.mid(1)), 0, 'f', 0);
    sql += QStringLiteral(" ORDER BY NominalCodes.NomNo");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

jet::RecordsetPtr LoadCostUnitsRS()
{
    const QString name = QStringLiteral("TEMP_COST_UNIT_Q") + xavora::g->g_strPCID;
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    xavora::DAO_ADO->CreateQueryDefX(
        name, QStringLiteral("SELECT CCCostUnit AS CostUnit FROM CostCentre WHERE Nz(CCCostUnit, '') <> '' UNION SELECT "
                             "CCGCostUnit AS CostUnit FROM CostCentreGroup WHERE Nz(CCGCostUnit, '') <> ''"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT CostUnit FROM [%1] ORDER BY CostUnit").arg(name), jet::dbOpenSnapshot);
    // The rows are read before the query goes.
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    return rs;
}

bool ContractorsLedgerOrdersExist(std::int32_t lng1isCD2isLM3isOP4isRSIn)
{
    return accountsQueriesReports()->DoContractorsLedgerOrderProcessingExist(lng1isCD2isLM3isOP4isRSIn);
}

} // namespace Accounts_Functions
