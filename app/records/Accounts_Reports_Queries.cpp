// The accounts report queries of the program's own: the basis of the
// automatic depreciation of assets, the cost units, and whether contractors',
// ledger, order-processing or retail records exist.
#include "app/records/Accounts_Functions.h"
#include "app/records/Accounts_Reports.h"
#include "app/records/OpeningBalances.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// A value of one nominal's NomTotsMonthly rows of a type and year: summed,
// or only those of the earliest ("Min") or latest ("Max") month of that type
// and year over every nominal.
QString accountsQueriesNomTot(const QString& strType, int intYear, const QString& strMonth = QString())
{
    // Nz makes the value 0 when the nominal has no matching rows, so it can be added and
    // subtracted without a Null spreading. The inner query refers to NominalCodes, so the text
    // works only inside a SELECT from that table.
    QString sql = QStringLiteral("Nz((SELECT Sum(T.NomTotVal) FROM NomTotsMonthly AS T WHERE T.NomTotNom = "
                                 "NominalCodes.NomType & NominalCodes.NomNo AND T.NomTotType = '%1' AND "
                                 "T.NomTotYearID = %2")
                      .arg(strType)
                      .arg(intYear);
    // The month is picked over all nominals, so a nominal without a row in that month gives 0 and
    // not the value of its own nearest month. If type C has months up to 12 and A5 stops at 11,
    // the Max value for A5 is 0.
    if (!strMonth.isEmpty())
        sql += QStringLiteral(" AND T.NomTotMonth = (SELECT %1(M.NomTotMonth) FROM NomTotsMonthly AS M WHERE "
                              "M.NomTotType = '%2' AND M.NomTotYearID = %3)")
                   .arg(strMonth, strType)
                   .arg(intYear);
    return sql + QStringLiteral("), 0)");
}

// Depreciation is the year's L total less its G total: L 300 and G 50 give 250. The brackets keep
// the difference whole when the text is placed in a larger expression.
QString accountsQueriesDepreciation(int intYear)
{
    return QStringLiteral("(") + accountsQueriesNomTot(QStringLiteral("L"), intYear) + QStringLiteral(" - ")
           + accountsQueriesNomTot(QStringLiteral("G"), intYear) + QStringLiteral(")");
}

// Gives the library object or raises error 429, so the caller needs no null test.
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

// Gives the depreciable assets with last year's depreciation and the year's figures, for one
// nominal or, with a blank strNominal, for them all. The monthly totals must be rebuilt before the
// query, because its columns are read from NomTotsMonthly. Year ID 1 supplies LYDepreciation and 2
// the other totals.
jet::RecordsetPtr LoadAssetDepreciationBasisRS(const QString& strNominal)
{
    const QString code = strNominal.trimmed().toUpper();
    DataBase_Update_Functions::UpdateNomTotsMonthly(true, false, true, false,
                                                    code.isEmpty() ? QStringLiteral("A*") : code, vb::Variant(),
                                                    vb::Variant(), vb::Variant(), 0, 0, 0, false);
    const QString closing = accountsQueriesNomTot(QStringLiteral("C"), 2, QStringLiteral("Max"));
    const QString depreciation = accountsQueriesDepreciation(2);
    // NoDepClosing adds the depreciation back to the closing value, so a closing of 800 after 200
    // depreciation gives 1000. Assets whose method is blank, Null or NO are left out.
    QString sql = QStringLiteral("SELECT NominalCodes.NomType & NominalCodes.NomNo AS Code, NominalCodes.NomDepType, "
                                 "NominalCodes.NomDepRate, %1 AS LYDepreciation, %2 AS Opening, %3 AS Additions, "
                                 "%4 AS Disposals, %5 AS Depreciation, %6 AS Closing, (%6 + %5) AS NoDepClosing "
                                 "FROM NominalCodes WHERE NominalCodes.NomType = 'A' AND "
                                 "Nz(NominalCodes.NomDepType, '') <> 'NO' AND Nz(NominalCodes.NomDepType, '') <> ''")
                      .arg(accountsQueriesDepreciation(1), accountsQueriesNomTot(QStringLiteral("O"), 2, QStringLiteral("Min")),
                           accountsQueriesNomTot(QStringLiteral("A"), 2), accountsQueriesNomTot(QStringLiteral("D"), 2),
                           depreciation, closing);
    // The number is taken from behind the type letter, so A12 gives NomNo = 12. Val yields 0 for
    // text without leading digits, in which case the condition asks for nominal number 0.
    if (!code.isEmpty()) sql += QStringLiteral(" AND NominalCodes.NomNo = %1").arg(vb::Val(code.mid(1)), 0, 'f', 0);
    sql += QStringLiteral(" ORDER BY NominalCodes.NomNo");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

jet::RecordsetPtr LoadCostUnitsRS()
{
    // The name carries g_strPCID so that PCs with different IDs do not replace each other's query.
    // A leftover of that name is removed before the new one is made.
    const QString name = QStringLiteral("TEMP_COST_UNIT_Q") + xavora::g->g_strPCID;
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    xavora::DAO_ADO->CreateQueryDefX(
        name, QStringLiteral("SELECT CCCostUnit AS CostUnit FROM CostCentre WHERE Nz(CCCostUnit, '') <> '' UNION SELECT "
                             "CCGCostUnit AS CostUnit FROM CostCentreGroup WHERE Nz(CCGCostUnit, '') <> ''"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT CostUnit FROM [%1] ORDER BY CostUnit").arg(name), jet::dbOpenSnapshot);
    // The rows are read before the query goes.
    if (!rs->EOF_()) {
        // MoveLast makes Jet fetch the whole snapshot, and MoveFirst puts the cursor back for the
        // caller. On an empty recordset MoveLast would raise an error, hence the test.
        rs->MoveLast();
        rs->MoveFirst();
    }
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    return rs;
}

// Hands the selector on unchanged; the library decides what it means and does the lookup.
bool ContractorsLedgerOrdersExist(std::int32_t lng1isCD2isLM3isOP4isRSIn)
{
    return accountsQueriesReports()->DoContractorsLedgerOrderProcessingExist(lng1isCD2isLM3isOP4isRSIn);
}

} // namespace Accounts_Functions

namespace Accounts_Reports {

std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant& vntStart, const vb::Variant& vntEnd,
                                                       bool blnFlag, QString& strSQL, bool blnFlag2)
{
    // With a period its end is the current year end and its start the last,
    // so that the year's columns cover the period.
    vb::Variant thisYE, lastYE, previousYE;
    // The end date decides: without it vntStart is ignored and all three dates are passed on
    // empty.
    if (!(vntEnd.IsEmpty() || vntEnd.IsNull())) {
        thisYE = vb::Variant(vb::CDate(vntEnd));
        const vb::Date start =
            (vntStart.IsEmpty() || vntStart.IsNull()) ? xavora::g->g_dtmLastYE : vb::CDate(vntStart);
        lastYE = vb::Variant(start);
        // This is the day before the start, so a start of 1 April gives 31 March.
        previousYE = vb::Variant(start - 1.0);
    }
    DataBase_Update_Functions::UpdateNomTotsMonthly(true, true, true, false, QString(), thisYE, lastYE, previousYE, 0, 0,
                                                    0, false);
    // Serves as the test of both IIf calls, so that stocks, liabilities and assets with method NO
    // show a blank Type and Rate.
    const QString method = QStringLiteral("(NominalCodes.NomType = 'A' AND Nz(NominalCodes.NomDepType, '') <> 'NO')");
    strSQL = QStringLiteral("SELECT NominalCodes.NomSeq, NominalCodes.NomNo, NominalCodes.NomType, NominalCodes.NomType "
                            "& NominalCodes.NomNo AS Code, NominalCodes.NomType & NominalCodes.NomNo & ' - ' & "
                            "NominalCodes.NomDesc AS FullNomCode, %1 AS Opening, %2 AS Additions, %3 AS Disposals, %4 "
                            "AS Depreciation, IIf(%5, NominalCodes.NomDepType, '') AS Type, IIf(%5, "
                            "NominalCodes.NomDepRate, '') AS Rate, %6 AS Closing FROM NominalCodes WHERE "
                            "(NominalCodes.NomType = 'A' OR NominalCodes.NomType = 'S' OR NominalCodes.NomType = 'L')")
                 .arg(accountsQueriesNomTot(QStringLiteral("O"), 2, QStringLiteral("Min")),
                      accountsQueriesNomTot(QStringLiteral("A"), 2), accountsQueriesNomTot(QStringLiteral("D"), 2),
                      accountsQueriesDepreciation(2), method,
                      accountsQueriesNomTot(QStringLiteral("C"), 2, QStringLiteral("Max")));
    if (!blnFlag) strSQL += QStringLiteral(" AND NominalCodes.NomDesc <> '@Empty'");
    strSQL += QStringLiteral(" ORDER BY NominalCodes.NomSeq, NominalCodes.NomNo");
    // The query text and the rebuilt totals are both ready by here, so a caller can run strSQL
    // itself.
    if (!blnFlag2) return nullptr;

    const QString format = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("#,##0.00") : xavora::g->strCurFormat;
    auto out = VarSet::NewInMemoryList({{"NomSeq", jet::ado::adVarChar, 1},
                                        {"NomNo", jet::ado::adInteger, 0},
                                        {"NomType", jet::ado::adVarChar, 1},
                                        {"Code", jet::ado::adVarChar, 6},
                                        {"FullNomCode", jet::ado::adVarChar, 60},
                                        {"Opening", jet::ado::adVarChar, 20},
                                        {"Additions", jet::ado::adVarChar, 20},
                                        {"Disposals", jet::ado::adVarChar, 20},
                                        {"Depreciation", jet::ado::adVarChar, 20},
                                        {"Type", jet::ado::adVarChar, 2},
                                        {"Rate", jet::ado::adVarChar, 10},
                                        {"Closing", jet::ado::adVarChar, 20}});
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(strSQL, jet::dbOpenSnapshot);
    // Reads the current row of rs, so it must be called inside the loop; a Null becomes 0 before
    // formatting.
    auto money = [&rs, &format](const char* name) {
        return vb::Variant(vb::Format(vb::Nz((*rs)(QString::fromLatin1(name)), 0), format));
    };
    for (; !rs->EOF_(); rs->MoveNext())
        VarSet::AddListRow(*out, {(*rs)(QStringLiteral("NomSeq")), (*rs)(QStringLiteral("NomNo")),
                                  (*rs)(QStringLiteral("NomType")), (*rs)(QStringLiteral("Code")),
                                  (*rs)(QStringLiteral("FullNomCode")), money("Opening"), money("Additions"),
                                  money("Disposals"), money("Depreciation"), vb::Variant(vb::NzStr((*rs)(QStringLiteral("Type")))),
                                  vb::Variant(vb::NzStr((*rs)(QStringLiteral("Rate")))), money("Closing")});
    rs->Close();
    VarSet::ToFirstRow(*out);
    return out;
}

} // namespace Accounts_Reports
