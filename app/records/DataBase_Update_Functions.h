#pragma once
// The record layer's writes that animal purchases, sales and feed records
// need: invoice lines with their payments, animal profit records, fostering
// events, nominal transfers and stock items.  All arrays have element 0
// unused.  Works on the open data set (xavora::g_dbDataSet).
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

// Adds one Invoice row from the line array (1 InvID ... 26 InvSorDestID) and
// its Payments row when paid.  The InvID is taken from Control.CFNextInv
// under the Control lock and written back into element 1 and lngNextNo.
// rsLines/rsPayments are the document's recordsets (may be null).  Raises
// 10021 for a VAT-claim flag of 0 or above on a type other than "P" or "S".
// True when the line was added.
bool AddNewInvoiceLine(vb::VariantArray& vntLine, const jet::RecordsetPtr& rsLines,
                       const jet::RecordsetPtr& rsPayments, const vb::Variant& vntValue, std::int32_t& lngNextNo,
                       const vb::VariantArray* vntQuantities = nullptr, const QString& strOrigin = QString(),
                       bool blnFlag = false, const QString& strPayOrigin = QString());

// Adds the animal profit record (Usage type "P") of a sale line; lngUseID
// gets its UseID.  Raises 44301, 44302, 44303 for a non-stocked item, no
// stock type or no profit nominal.
void AAPRofitRec(std::int32_t& lngUseID, const vb::VariantArray& vntLine, const QString& strStkType,
                 const QString& strTradNom, bool blnFlag = false, const vb::Variant& vntValue1 = vb::Variant(),
                 const vb::Variant& vntValue2 = vb::Variant());

// Records a fostering event (element 4 the calf, 21 the foster dam) as a
// usage record and refreshes the animal's foster dams; refuses group-kept
// types.  blnDone comes back True when the record was written.
bool AddFosterRecord(vb::VariantArray& vntEvent, const QString& strLSType, bool& blnDone);

// Adds a nominal transfer as two Invoice lines "F" and "T" with their
// Payments rows, numbered from Control.CFNextInv (element 1 the first).
// vntPaymentIDs gets the two payment ids, lngNextNo the next number.
bool AddNewTransfer(vb::VariantArray& vntTransfer, bool& blnFlag, std::int32_t& lngNextNo,
                    vb::VariantArray& vntPaymentIDs, const QString& strOrigin = QString(), bool blnFlag2 = false);

// Adds a Deadstock row numbered from Control.CFNextStockID; gives its DSIDNo.
// Element 33 (the date average prices run from) defaults to the stock type's;
// 34 and 35, the check intervals, are optional.
std::int32_t AddNewDSItem(const vb::VariantArray& vntFields);

// Adds the semen item ("ZI", bought and sold, unit "B") of the bull
// lngBullLSID under the description and stock group given, with the semen
// type's nominal; gives its DSIDNo.
std::int32_t AddBullSemenItem(const QString& strDesc, const vb::Variant& vntStockGroup, std::int32_t lngBullLSID,
                              const vb::Variant& vntTradNom);

// Adds a unit of measure to the open UoM recordset: UoMNo from
// Control.CFNextUoMNo (then raised by 1), UoMCode the trimmed text cut to the
// field's width.  True and the number in lngNewNo; false on failure, with
// "Unit of Measure already exists!" for a code already on file or "An Error
// occurred whilst adding your Unit of Measure" otherwise, unless blnSilent.
bool AddUnitOfMeasure(const jet::RecordsetPtr& rsUoM, const QString& strUnit, std::int32_t& lngNewNo,
                      bool blnSilent = false);

// ---- New customers: begin
// Stores the customer row rsNew stands on (after AddNew, its fields set):
// number from Control.CFNextNA, which the caller holds locked.  Gives the new
// NAID; on failure the row is dropped and, unless blnSilent, the user is told
// "An error occurred whilst adding the customer." and "New Customer NOT
// Added!"; the answer is then 0.
std::int32_t AddCustomerRecord(const jet::RecordsetPtr& rsNew, bool blnSilent = false);
// ---- New customers: end

// ---- Descriptions and year ends
// Adds a Description row (strText, area strUse, sequence letter strSeq) to
// rsDescription numbered Control.CFNextDes, which then goes up by one through
// g.g_rsControl (held under the Control lock).  False on any error.
bool AddDescription(const jet::RecordsetPtr& rsDescription, const QString& strText, const QString& strUse,
                    const QString& strSeq);
// With blnNewest: the newest YearEnds row (added when there is none) takes
// the date and YEStampBy 2, and the last invoice and payment when not 0.
bool SaveYearEnd(vb::Date dtmYearEnd, std::int32_t lngYearEndNo, std::int32_t lngLastInv, std::int32_t lngLastPay,
                 bool blnNewest);

} // namespace DataBase_Update_Functions
