// Opening balances of nominals, year-end rows, budgets and their planner
// lines, the monthly nominal totals and the fixed work table.
#include "app/records/InvoiceLedger.h"
#include "app/records/OpeningBalances.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <exception>

namespace {

// Keeps the periodic figures of the accounts: it finds or lays out opening-balance transfers,
// stamps year ends, numbers and changes budgets, and adds or clears their planner rows. SQL runs
// through one accessor that dereferences the shared g_dbDataSet, so a data set must be open before
// a call. No transaction is started here; a caller whose steps must stand or fall together has to
// hold one. GetOpeningBalance shows its database errors, UpdateBudget turns them into 0, and the
// other functions let them through.
jet::Database& openingBalancesDb() { return *xavora::g_dbDataSet; }

QString openingBalanceDateLiteral()
{
    return ulvshared::SqlDate(vb::CDate(xavora::g->g_dtmPOTranDate));
}

// The budget named strName, or none; the name compared as Jet compares text.
bool budgetNameInUse(const QString& strName)
{
    jet::RecordsetPtr rs = openingBalancesDb().OpenRecordset(
        QStringLiteral("SELECT BUID FROM Budgets WHERE BUName = %1").arg(ulvshared::SqlQuote(strName)),
        jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    rs->Close();
    return found;
}

// The names are parts of field names, "Jan" giving PLNJan and PLNJanComment, and their order is
// the month index by which AddPlannerRows picks a table row. Reordering them would put values
// under the wrong month.
const char* const kOpeningBalancesMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

namespace Data_Handling {

// rsOut and blnLocked are set before the pair is checked, curAmount only at the end, so after
// False they may hold part of a result and are no balance.
bool GetOpeningBalance(jet::RecordsetPtr& rsOut, const QString& strNominal, vb::Currency& curAmount,
                       bool& blnLocked)
{
    const QString code = strNominal.trimmed();
    try {
        jet::RecordsetPtr rs = openingBalancesDb().OpenRecordset(
            QStringLiteral("SELECT InvID, InvNom FROM Invoice WHERE InvDate = %1 AND InvVatClaim = -2 AND "
                           "(InvType = 'T' OR InvType = 'F') ORDER BY InvID")
                .arg(openingBalanceDateLiteral()),
            jet::dbOpenSnapshot);
        std::int32_t found = 0;
        // The codes are compared here without regard to case; with several matches the lowest
        // InvID wins, because the rows come in that order.
        for (; !rs->EOF_() && found == 0; rs->MoveNext())
            if (vb::NzStr((*rs)(QStringLiteral("InvNom"))).compare(code, Qt::CaseInsensitive) == 0)
                found = vb::NzLng((*rs)(QStringLiteral("InvID")));
        rs->Close();
        if (found == 0)
            vb::Raise(12201, QStringLiteral("Get Opening Balance Function"),
                      QStringLiteral("No Opening Balance Entry for ") + code);
        // The nominal's line is the second of its pair.
        blnLocked = DataBase_Update_Functions::GetTransferLines(rsOut, found - 1, false);
        // The pair is asked for from the line before the match, so InvID 501 gives 500. A null
        // recordset and a pair that ValidTransfer rejects end in the same error, before any amount
        // is read.
        if (!rsOut || !xavora::pf->ValidTransfer(rsOut))
            vb::Raise(12202, QStringLiteral("Get Opening Balance Function"),
                      QStringLiteral("Opening Balance Entry for ") + code + QStringLiteral(" is Invalid"));
        rsOut->MoveLast();
        curAmount = vb::CCur((*rsOut)(QStringLiteral("InvNet")));
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowHandledError(e, QStringLiteral("GetOpeningBalance"));
    }
    return false;
}

void MakeProfitOpeningBalanceLine(vb::VariantArray& vntTransfer, const QString& strNominal, vb::Currency curAmount)
{
    // Only a shorter array grows; a longer one keeps its size, and index 0 and whatever lies past
    // 10 stay as the caller left them.
    if (vntTransfer.size() < 11) vntTransfer.resize(11);
    vntTransfer[1] = vb::Variant();
    vntTransfer[2] = 0;
    vntTransfer[3] = xavora::g->g_dtmPOTranDate;
    vntTransfer[4] = QStringLiteral("Profit");
    vntTransfer[5] = QStringLiteral("P0");
    vntTransfer[6] = QStringLiteral("P0");
    vntTransfer[7] = strNominal;
    vntTransfer[8] = QStringLiteral("P0");
    vntTransfer[9] = strNominal + QStringLiteral(" Opening Balance");
    vntTransfer[10] = curAmount;
}

void LoadBudgetsRS(jet::RecordsetPtr& rsOut, const QString& strType)
{
    QString sql = QStringLiteral("SELECT * FROM Budgets");
    // An empty type means no filter, not budgets with an empty BUType. No order is asked for, and
    // the caller receives the snapshot open.
    if (!strType.isEmpty()) sql += QStringLiteral(" WHERE BUType = ") + ulvshared::SqlQuote(strType);
    rsOut = openingBalancesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

bool AmendOpeningBalance()
{
    modResize::MsgBoxCenterOnForm(QStringLiteral("AmendOpeningBalance - Not Implemented"), forms::vbOKOnly,
                                  xavora::g->g_strProgName);
    return false;
}

bool SaveYearEnd(const vb::Variant& dtmDate, std::int32_t lngYearEnd, std::int32_t lngLastInv,
                 std::int32_t lngLastPay, bool blnNewest)
{
    const QString sql = blnNewest
                            ? QStringLiteral("SELECT TOP 1 * FROM YearEnds ORDER BY YEDate DESC")
                            : QStringLiteral("SELECT * FROM YearEnds WHERE YEID = %1").arg(lngYearEnd);
    jet::RecordsetPtr rs = openingBalancesDb().OpenRecordset(sql, jet::dbOpenDynaset);
    // Edits the row found, or starts a new one when the query came back empty, so one call serves
    // a first and a repeated save.
    if (!rs->EOF_()) rs->Edit();
    else rs->AddNew();
    rs->Fields(QStringLiteral("YEDate")).SetValue(vb::Variant(vb::CDate(dtmDate)));
    rs->Fields(QStringLiteral("YEStampBy")).SetValue(2);
    // Zero means not given: an existing row then keeps its stored YELastInv or YELastPay.
    if (lngLastInv != 0) rs->Fields(QStringLiteral("YELastInv")).SetValue(lngLastInv);
    if (lngLastPay != 0) rs->Fields(QStringLiteral("YELastPay")).SetValue(lngLastPay);
    rs->Update();
    rs->Close();
    return true;
}

std::int32_t AddBudget(const QString& strName, const QString& strType, const vb::Variant& dtmStart,
                       const vb::Variant& dtmEnd, const QString& strPayNom, const QString& strCC, bool blnNet,
                       bool blnStandard)
{
    if (budgetNameInUse(strName)) return -1;
    const jet::RecordsetPtr& control = xavora::g->g_rsControl;
    // The number comes from the shared Control recordset; without one, 91 is raised before
    // anything is written.
    if (!control) vb::Raise(91, QStringLiteral("AddBudget"));
    const std::int32_t id = vb::NzLng((*control)(QStringLiteral("CFNextBUID")));
    const auto& g = *xavora::g;
    const QString name = blnStandard ? QStringLiteral("Basic") : strName;
    const QString type = blnStandard ? QStringLiteral("CF") : strType;
    // A standard budget runs from the day after the last year end to this year end: 31 March gives
    // a start of 1 April, as 1.0 is one day. The dates passed in are not converted then.
    const vb::Date start = blnStandard ? g.g_dtmLastYE + 1.0 : vb::CDate(dtmStart);
    const vb::Date end = blnStandard ? g.g_dtmThisYE : vb::CDate(dtmEnd);
    // The number is filled in first and the texts together in one later pass, so a percent sign in
    // a name is not taken for a placeholder.
    openingBalancesDb().Execute(
        QStringLiteral("INSERT INTO Budgets (BUID, BUName, BUType, BUStart, BUEnd, BUPayNom, BUCC, BUNet, BUOpenBal) "
                       "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 0)")
            .arg(id)
            .arg(ulvshared::SqlQuote(name), ulvshared::SqlQuote(type), ulvshared::SqlDate(start),
                 ulvshared::SqlDate(end), ulvshared::SqlQuote(blnStandard ? QString() : strPayNom),
                 ulvshared::SqlQuote(blnStandard ? QString() : strCC),
                 (!blnStandard && blnNet) ? QStringLiteral("-1") : QStringLiteral("0")),
        jet::dbFailOnError);
    // The counter moves on only after the insert has gone through; if that raises, the number is
    // still free for the next budget.
    control->Edit();
    control->Fields(QStringLiteral("CFNextBUID")).SetValue(id + 1);
    control->Update();
    return 1;
}

std::int32_t UpdateBudget(std::int32_t lngBUID, const QString& strName, const QString& strType,
                          const vb::Variant& dtmStart, const vb::Variant& dtmEnd, const QString& strPayNom,
                          const QString& strCC, bool blnNet, bool blnCheckOnly)
{
    try {
        // The check sits inside the try, so a failed look-up answers 0, apart from both -1 and 1.
        if (blnCheckOnly) return budgetNameInUse(strName) ? -1 : 1;
        openingBalancesDb().Execute(
            QStringLiteral("UPDATE Budgets SET BUName = %1, BUType = %2, BUStart = %3, BUEnd = %4, BUPayNom = %5, "
                           "BUCC = %6, BUNet = %7 WHERE BUID = %8")
                .arg(ulvshared::SqlQuote(strName), ulvshared::SqlQuote(strType),
                     ulvshared::SqlDate(vb::CDate(dtmStart)), ulvshared::SqlDate(vb::CDate(dtmEnd)),
                     ulvshared::SqlQuote(strPayNom), ulvshared::SqlQuote(strCC),
                     blnNet ? QStringLiteral("-1") : QStringLiteral("0"))
                .arg(lngBUID),
            jet::dbFailOnError);
        return 1;
    } catch (const vb::Error&) {
        return 0;
    }
}

void AddPlannerRows(const PlannerTable& vntRows)
{
    // Index 27, the December comment, is the highest one read, hence at least 28 rows.
    if (vntRows.size() < 28) vb::Raise(9, QStringLiteral("AddPlannerRows"), QStringLiteral("Subscript out of range"));
    jet::RecordsetPtr rs = openingBalancesDb().OpenRecordset(
        QStringLiteral("SELECT * FROM Planner WHERE PLNType = 'Z' AND PLNName = 'ZZZZZZ' AND PLNKey = 'ZZZZ'"),
        jet::dbOpenDynaset);
    // The PLNType row sets how many records are added. Column 0 is skipped, so a size of 3 gives
    // two records, and 0 or 1 gives none.
    std::size_t columns = vntRows[1].size();
    for (std::size_t col = 1; col < columns; ++col) {
        // A row shorter than the PLNType row yields an Empty value for the missing column instead
        // of a read past its end.
        auto cell = [&vntRows, col](int row) {
            const auto& r = vntRows[static_cast<std::size_t>(row)];
            return col < r.size() ? r[col] : vb::Variant();
        };
        rs->AddNew();
        rs->Fields(QStringLiteral("PLNType")).SetValue(cell(1));
        rs->Fields(QStringLiteral("PLNName")).SetValue(cell(2));
        rs->Fields(QStringLiteral("PLNKey")).SetValue(cell(3));
        for (int m = 0; m < 12; ++m) {
            const QString month = QString::fromLatin1(kOpeningBalancesMonths[m]);
            rs->Fields(QStringLiteral("PLN") + month).SetValue(cell(4 + m));
            rs->Fields(QStringLiteral("PLN") + month + QStringLiteral("Comment")).SetValue(cell(16 + m));
        }
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
    }
    rs->Close();
}

void DeleteEmptyBudgetPlannerRows(const QString& strBudget)
{
    QString sql = QStringLiteral("DELETE FROM Planner WHERE PLNName = %1 AND PLNType = 'B'")
                      .arg(ulvshared::SqlQuote(strBudget));
    // The 24 conditions are joined by AND, so a single value or comment in any month keeps the
    // row; Nz lets a Null count as 0 or as empty text.
    for (const char* m : kOpeningBalancesMonths) {
        const QString month = QString::fromLatin1(m);
        sql += QStringLiteral(" AND Nz(PLN%1, 0) = 0 AND Nz(PLN%1Comment, '') = ''").arg(month);
    }
    openingBalancesDb().Execute(sql, jet::dbFailOnError);
}

bool UpdateNomTotsMonthly(bool blnDoInv, bool blnDoPay, bool blnDoUse, bool blnDoOther, const QString& strNom,
                          const vb::Variant& vntThisYE, const vb::Variant& vntLastYE, const vb::Variant& vntPreviousYE,
                          std::int32_t lngMCode, std::int32_t lngGCode, std::int32_t lngDSIDNo,
                          bool blnIgnoreCYYEStockTakes)
{
    const auto valuation = std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
    // The cast gives null both when no object came back and when it is of another class, so either
    // case raises 429 before the call.
    if (!valuation)
        vb::Raise(429, QStringLiteral("UpdateNomTotsMonthly"),
                  QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
    return valuation->UpdateNomTotsMonthlyTable(blnDoInv, blnDoPay, blnDoUse, blnDoOther, strNom, vntThisYE,
                                                vntLastYE, vntPreviousYE, lngMCode, lngGCode, lngDSIDNo,
                                                blnIgnoreCYYEStockTakes);
}

void CreateTempTable()
{
    jet::Database& db = openingBalancesDb();
    // Raises an error when TempTable is already there, so a caller that repeats the work has to
    // drop it first.
    db.Execute(QStringLiteral("CREATE TABLE TempTable (TempNomType TEXT(1), TempNomNo LONG, TempDate DATETIME, "
                              "TempNet CURRENCY, TempType TEXT(1))"),
               jet::dbFailOnError);
    db.TableDefs().Refresh();
}

} // namespace DataBase_Update_Functions
