#pragma once
// Reading the lines of one accounts document.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace Accounts_Functions {

// Opens one document of customer lngNAID, date strDate and reference strRef:
// its Invoice lines of the types strTypes (letters of "PSORQCD"; empty, "P",
// "S", "PS" or "SP" stand for purchase and sale lines together) by InvID,
// updatable, left after their last row; the Payments rows of those lines,
// updatable; and the read-only summary of GetInvoiceLinesSummary.  A
// document that does not exist (customer 0, "02/01/61", "XXX") gives three
// empty recordsets with the tables' columns, to build a new document in.
// Other letters raise 234233 "Get Invoice Lines" / "Invalid Type".  True.
bool GetInvoiceLines(jet::RecordsetPtr& rsSummary, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes);

// The summary of the document's lines, one row each by InvID: InvType,
// InvID, InvDesc, InvNom, InvCC, InvNet, InvVAT, InvVatRate (the code, a
// space and InvVatClaim), InvGross, Spare1, Spare2, NoPayments and TotPay
// (empty without payments), Main PayRef, Main PayDate and Main PayNom (on
// the line holding the document's largest payment), InvPaidInd,
// InvDueDate, InvPRCreated, InvNAID, InvOFDate.  Payroll lines reach it
// through InvSOrDestID.  An empty text.
QString GetInvoiceLinesSummary(jet::RecordsetPtr& rsSummary, std::int32_t lngNAID, const QString& strDate,
                               const QString& strRef, const QString& strTypes);

} // namespace Accounts_Functions
