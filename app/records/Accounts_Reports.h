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

// The capital-flow figures of the year between the dates (Empty: the year's
// own): one row per asset, stock or liability nominal code in use, with
// Code, FullNomCode, Opening, Additions, Disposals, Depreciation and Closing
// (formatted as money with blnFormat); strSQL gets the query used.
std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant& vntDateFrom, const vb::Variant& vntDateTo,
                                                       bool blnFormat, QString& strSQL, bool blnSetUp);

} // namespace Accounts_Reports
