#pragma once
// Reading the lines of one accounts document.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace Accounts_Functions {

// Opens the Invoice rows of one document (InvNAID, InvDate, InvRef, types
// among strTypes, letters of "PSORQCD") ordered by InvID, and a recordset of
// their Payments rows; strDocument gets a short description of the document.
// Other letters raise 234233 "Get Invoice Lines" / "Invalid Type".
bool GetInvoiceLines(QString& strDocument, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes);

} // namespace Accounts_Functions

// ---- report-group editor's call (frmAmendRptDetail)
// Written with the accounts look-ups; until it lands, AccountsLookupsPending.cpp
// stands in.
namespace Accounts_Functions {
// A snapshot of one text field CostUnit: the distinct non-empty management
// units of CostCentre and CostCentreGroup.
void LoadCostUnitsRS(jet::RecordsetPtr& rsOut);
} // namespace Accounts_Functions
// ---- end of report-group editor's call
