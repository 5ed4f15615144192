#pragma once
// The accounts' periodic structure: opening balances of nominals, year-end
// rows, budgets with their twelve-month planner lines, the monthly nominal
// totals and the fixed work table.
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Data_Handling {

// Finds the opening-balance transfer of a nominal (the pair from "P0" dated on
// g_dtmPOTranDate, InvVatClaim -2) and opens it locked into rsOut; curAmount
// gets the second line's InvNet, blnLocked whether the pair could be opened
// locked.  No pair raises 12201, an invalid one 12202; both are shown in the
// error box and the program goes on.  True when found.
bool GetOpeningBalance(jet::RecordsetPtr& rsOut, const QString& strNominal, vb::Currency& curAmount,
                       bool& blnLocked);

// Fills the transfer array (index 0 unused) of an opening balance of the
// nominal: from "P0" to the code, dated g_dtmPOTranDate, reference "Profit".
void MakeProfitOpeningBalanceLine(vb::VariantArray& vntTransfer, const QString& strNominal, vb::Currency curAmount);

// Read-only: every Budgets row, or those of one BUType.
void LoadBudgetsRS(jet::RecordsetPtr& rsOut, const QString& strType = QString());

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Not provided: tells the user so and answers False.
bool AmendOpeningBalance();

// Adds a Budgets row numbered from Control.CFNextBUID (the caller holds the
// Control lock): -1 when a budget of that name exists (nothing added), else
// 1.  With blnStandard the "Basic" "CF" budget of the current year.
std::int32_t AddBudget(const QString& strName, const QString& strType, const vb::Variant& dtmStart,
                       const vb::Variant& dtmEnd, const QString& strPayNom, const QString& strCC, bool blnNet,
                       bool blnStandard);

// Changes the budget lngBUID: 1 when done, 0 on a database error.  With
// blnCheckOnly changes nothing: -1 when a budget of the name exists, else 1.
std::int32_t UpdateBudget(std::int32_t lngBUID, const QString& strName, const QString& strType,
                          const vb::Variant& dtmStart, const vb::Variant& dtmEnd, const QString& strPayNom,
                          const QString& strCC, bool blnNet, bool blnCheckOnly);

// One planner row per column of the table: rows 1-3 PLNType, PLNName, PLNKey;
// 4-15 the values January to December; 16-27 their comments (index 0 of both
// unused).
using PlannerTable = std::vector<std::vector<vb::Variant>>;
void AddPlannerRows(const PlannerTable& vntRows);

// Deletes the budget lines ("B") of the budget whose twelve values are 0 and
// whose twelve comments are empty.
void DeleteEmptyBudgetPlannerRows(const QString& strBudget);

// Rebuilds the monthly nominal totals through the accounts library's
// valuation object; its answer.
bool UpdateNomTotsMonthly(bool blnDoInv, bool blnDoPay, bool blnDoUse, bool blnDoOther, const QString& strNom,
                          const vb::Variant& vntThisYE, const vb::Variant& vntLastYE, const vb::Variant& vntPreviousYE,
                          std::int32_t lngMCode, std::int32_t lngGCode, std::int32_t lngDSIDNo,
                          bool blnIgnoreCYYEStockTakes);

// Creates the work table TempTable.
void CreateTempTable();

} // namespace DataBase_Update_Functions
