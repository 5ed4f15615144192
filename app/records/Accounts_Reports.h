#pragma once
// Summaries of the accounts ledgers that the program's reminders and reports read.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace Accounts_Reports {

// The invoice summary of the accounts library (its GetInvoiceSummary, the
// 27 values passed on in their order): rsOut the DAO recordset, rsadoOut
// the ADO one when blnADOOut.
void LoadInvoiceSummary(jet::RecordsetPtr* rsOut, std::int32_t lngNAIDIn, const QString& strStartDateIn,
                        const QString& strEndDateIn, const QString& strInvRefIn, const QString& strTypeFlagIn,
                        bool blnUseAccParams, vb::Date dtmDueBy, bool blnIncPayments, const QString& strStatusAtDate,
                        bool blnStatusDCsOnly, bool blnPRNAIDsOnly, bool blnIncPRPAYECreditor,
                        std::int32_t lngUpdateNomTotsYRNoIn, const QString& strNomTotsTableNameIn, bool blnIncLedger,
                        const QString& strQueryDefIn, const QString& strInvPaidIndIn, bool blnDeleteTempQueries,
                        QStringList* vntTempQueriesToDeleteOut, bool* blnIncLedgerOut, bool blnIncQuantity,
                        const QString& strTableDefIn, bool blnIncLMRunNoIn, bool blnADOOut,
                        std::shared_ptr<jet::ado::Recordset>* rsadoOut, bool blnIncOrderBy);
// The outstanding invoices of every client of the types in strTypeFlag ("P"
// purchases, "S" sales) due by the date given, read-only, with the text
// column Type beginning "Sale", "Purchase" or "M-End Creditor" (the payroll
// PAYE creditor, with blnIncludePAYECreditor); temporary queries deleted.
std::shared_ptr<jet::ado::Recordset> LoadInvoiceSummary(const QString& strTypeFlag = QString(),
                                                        const vb::Variant& vntDueBy = vb::Variant(),
                                                        bool blnIncludePAYECreditor = false);

// The capital flow of the accounting year (or of the period given, its end
// taken as the year end and its start as the last) over the rebuilt monthly
// nominal totals: one row per asset, stock or liability nominal (those named
// "@Empty" too with blnFlag), by NomSeq and NomNo, with NomSeq, NomNo,
// NomType, Code, FullNomCode, Opening, Additions, Disposals, Depreciation,
// Type and Rate (an asset's depreciation method) and Closing, the money
// formatted with strCurFormat.  strSQL gets the query; the rows come back
// only with blnFlag2 (else nullptr).
std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant& vntStart, const vb::Variant& vntEnd,
                                                       bool blnFlag, QString& strSQL, bool blnFlag2 = false);

} // namespace Accounts_Reports
