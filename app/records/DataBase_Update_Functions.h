#pragma once
// The record layer's writes that animal purchases, sales and feed records
// need: invoice lines with their payments, animal profit records, fostering
// events, nominal transfers and stock items.  All arrays have element 0
// unused.  Works on the open data set (xavora::g_dbDataSet).
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

// Adds one Invoice line from the line array (1 InvID ... 26 InvSorDestID)
// with its Payments row when element 21 names a bank or cash nominal (not
// "NP"), its analysis row (vntQuantities: the five analysis values), its
// profit record and the revaluation of a stocked item on a stock-item
// nominal, then rebuilds the document's paid state unless blnFlag.  The
// InvID is the next of Control.CFNextInv, read and advanced under the
// counter's lock, and goes into element 1 and lngNextNo; unless vntValue
// (silent) is True the user is told when it is not the one element 1
// expected.  rsLines/rsPayments are the document's recordsets (may be null).
// strOrigin goes into InvPRCreated, strPayOrigin into PayPRCreated.
// Refusals (the stock-year check, a VAT-claim flag of 0 or above on a type
// other than "P" or "S", a batch number on an EC VAT line) are shown in the
// error box; nothing is written then and the answer is False.
bool AddNewInvoiceLine(vb::VariantArray& vntLine, const jet::RecordsetPtr& rsLines,
                       const jet::RecordsetPtr& rsPayments, const vb::Variant& vntValue, std::int32_t& lngNextNo,
                       const vb::VariantArray* vntQuantities = nullptr, const QString& strOrigin = QString(),
                       bool blnFlag = false, const QString& strPayOrigin = QString());

// Adds (lngUseID 0; it gets the new UseID), amends or removes the profit
// record (Usage type "P") of the invoice line vntLine, of stock or livestock
// type strStkType with profit nominal strTradNom (ProfitRecords.cpp).  For
// an animal or field its value is then worked out again (ULSProfit), in a
// closed year only with blnFlag.  The cost centre (when given) goes beside
// the profit nominal; the value is a kept-as-group animal's, negated.
// Raises 44301, 44302, 44303 for a non-stocked item, no stock type or no
// profit nominal.
void AAPRofitRec(std::int32_t& lngUseID, const vb::VariantArray& vntLine, const QString& strStkType,
                 const QString& strTradNom, bool blnFlag = false, const vb::Variant& vntCostCentre = vb::Variant(),
                 const vb::Variant& vntValue = vb::Variant());

// Records a fostering event (element 4 the calf, 21 the foster dam) as a
// usage record and refreshes the animal's foster dams; refuses group-kept
// types.  blnDone comes back True when the record was written.
bool AddFosterRecord(vb::VariantArray& vntEvent, const QString& strLSType, bool& blnDone);

// Adds a transfer between the nominals of elements 5 (From) and 7 (To) as
// the two Invoice lines "F" and "T" numbered from Control.CFNextInv, with a
// Payments row for each bank or cash side.  blnOpeningBalance marks an
// opening balance (-2, "P0", reconciled 1), blnAutoDepreciation an automatic
// depreciation entry (-5).  lngNewInvID gets the From line's number, the
// two PayIDs the payments' numbers (0 when none).  An error is shown in the
// error box unless blnSilent; nothing is written then and the answer is False.
bool AddNewTransfer(vb::VariantArray& vntTransfer, bool& blnOpeningBalance, bool& blnSilent, std::int32_t& lngNewInvID,
                    std::int32_t& lngFromPayID, std::int32_t& lngToPayID, const QString& strOrigin = QString(),
                    bool blnAutoDepreciation = false);

// Adds a Deadstock row from the stock item field array, numbered from
// Control.CFNextStockID (then raised by one; the caller holds the Control
// lock); gives its DSIDNo.  Element 33 (the date average prices run from)
// defaults to the stock type's; 34 and 35, the follow-up and vet-action days,
// are optional and announced when above 0.  Errors come back with
// "<3> AddNewDSItem|" before their source; nothing is saved then.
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

// ---- Configuration writes: begin
// Adds a Description row numbered from Control.CFNextDes (DesDesc the text,
// DesUse the area code, DesSeq the sequence letter) into rsDescription (a
// selection of its own when null) and raises CFNextDes by one through
// g_rsControl.  True when added, False on any error (nothing kept).
bool AddDescription(const jet::RecordsetPtr& rsDescription, const QString& strText, const QString& strArea,
                    const QString& strSeq);
// Writes the text to CFFertHead01 ... CFFertHead10 of g_rsControl: slot 1 to
// 10, or 0 for the first empty one.  The slot used; 0 when none is empty or
// on an error.
std::int32_t SaveFertHeading(std::int32_t intSlot, const QString& strText);
// With blnNewest edits the newest YearEnds row (by YEDate), or adds one when
// there is none: YEDate the date, YEStampBy 2, YELastInv and YELastPay only
// when given non-zero.  True.
bool SaveYearEnd(const vb::Variant& dtmDate, std::int32_t lngYearEnd, std::int32_t lngLastInv, std::int32_t lngLastPay,
                 bool blnNewest);
// Adds the codes numbered lngPresent + 1 to lngPresent + lngToAdd of a type
// ("E", "R", "C", "A", "S", "L", "B"; "M" cost centres, "G" cost-centre
// groups) in one transaction: cash, asset, stock, liability and bank codes
// with a zero opening balance, bank codes with a customer "Bank A/c No" n
// (the caller holds the Control lock).  Sets g_strLastAmendedItem to
// "AddedNominal".  Another type raises 45340 "Invalid Type Supplied"; a
// failure rolls the run back and shows the error box.
bool AddNominalCodes(const QString& strType, std::int32_t lngPresent, std::int32_t lngToAdd,
                     std::int32_t lngPLGroup = 0, const QString& strStkType = QStringLiteral(" "),
                     const QString& strDesc = QStringLiteral("@Empty"), std::int32_t lngNAID = 0);
// Changes the follow-up days (intWhich 1, DSChkInterval) or the vet-action
// days (2, DSVetChkInterval) of the item rsDeadstock stands on (in edit mode:
// the caller saves the row; else it is saved here).  Switching follow-up off
// asks, then ticks off every usage row of the item; switching vet actions off
// or changing their days asks whether the outstanding vet actions go or are
// re-dated; Cancel changes nothing.  True when changed.
bool ChangeDSReminderDays(const jet::RecordsetPtr& rsDeadstock, std::int32_t lngDays, std::int32_t intWhich);
// ---- Configuration writes: end


} // namespace DataBase_Update_Functions

// ---- Usage services (Data_Handling_Usage*.cpp)
namespace DataBase_Update_Functions {
// Sets the value of the item's use rows from strFrom (to strTo when given)
// to the unit value times days and quantity; field rows only when actual.
void RevalueUsageRecords(std::int32_t lngDSID, const vb::Currency& curUnitValue, const QString& strFrom,
                         const QString& strTo = QString());
// Amends the fostering row rs stands on and rebuilds the animal's foster
// dams; a diary type is refused with a warning (false).
bool AmendFosterRecord(const jet::RecordsetPtr& rs, vb::VariantArray& vntEvent);
// Deletes the fostering row rs stands on and rebuilds the animal's dams.
bool DeleteFosterRecord(const jet::RecordsetPtr& rs);
// Adds a quantity and value gain to the item's year-end stock take of the
// year (0 current, -1 last ...), making one when asked and there is none
// (app/records/YearEndAccruals.cpp).
void Amend_YE_Quantity_Gain(std::int32_t lngDSID, std::int32_t lngLocation, std::int32_t lngYearOrdinal, float sngQty,
                            const vb::Currency& curValue, bool blnCreate);
// A re-tag movement ('R') of an individual animal; the animal's LSEarTag
// follows unless a later re-tag exists (blnChanged then set True, never
// False).  A diary type is refused with a warning (false).
bool AddReTagMove(std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate, std::int32_t lngOperator,
                  const QString& strNewTag, const QString& strDocNo, const QString& strDesc, bool& blnChanged);
// Rewrites the re-tag movement rsMove stands on; the tag changes only when
// no later re-tag exists and it differs from the animal's.
bool AmendReTagMove(const jet::RecordsetPtr& rsMove, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                    std::int32_t lngOperator, const QString& strNewTag, const QString& strDocNo, const QString& strDesc,
                    bool& blnChanged);
// An ageing movement ('Y') of a sheep to the sex/age class strNewSex, with
// LSSex following unless a later ageing exists, and the group moves rebuilt.
bool AgeISheep(std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate, std::int32_t lngOperator,
               const QString& strNewSex, const QString& strDocNo, const QString& strDesc, bool& blnChanged);
bool AmendAgeISheep(const jet::RecordsetPtr& rsMove, std::int32_t lngLSID, const QString& strLSType, vb::Date dtmDate,
                    std::int32_t lngOperator, const QString& strNewSex, const QString& strDocNo, const QString& strDesc,
                    bool& blnChanged);
} // namespace DataBase_Update_Functions
// ---- end of Usage services
