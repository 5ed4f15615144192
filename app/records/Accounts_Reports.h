#pragma once
// Summaries of the accounts ledgers that the program's reminders and reports read.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <memory>

namespace Accounts_Reports {

// The outstanding invoices of the types in strTypeFlag ("P" purchases, "S"
// sales) due by the date given, one row per invoice, read-only, with a text
// column Type beginning "Sale", "Purchase" or "M-End Creditor" (the payroll
// PAYE creditor, with blnIncludePAYECreditor).  The accounts ledgers are not
// built yet: the summary holds no rows.
std::shared_ptr<jet::ado::Recordset> LoadInvoiceSummary(const QString& strTypeFlag = QString(),
                                                        const vb::Variant& vntDueBy = vb::Variant(),
                                                        bool blnIncludePAYECreditor = false);

// The capital-flow figures of the accounting year: one row per asset, stock
// or liability nominal code in use (NomType "A", "S" or "L", NomDesc not
// "@Empty"), by NomSeq and NomNo, with Code, FullNomCode (the code and the
// description) and the year's Opening, Additions, Disposals, Depreciation and
// Closing, each formatted with strCurFormat.  The amounts are summed from the
// Invoice lines on the nominal: before the year start (the opening), in the
// year (additions the debits, disposals the credits, depreciation the
// automatic depreciation transfers).  strSQL gets the query of the lines.
std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant& vntStart, const vb::Variant& vntEnd,
                                                       bool blnFlag, QString& strSQL, bool blnFlag2 = false);

} // namespace Accounts_Reports
