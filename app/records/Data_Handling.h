#pragma once
// The record layer the main screen, the diary and the logins read through.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace forms { class Form; }

namespace Data_Handling {

// Works through the data sets that mail brought into the spool folder
// ("ReRunSPOOL" when blnReRun): each is put in place of the data set of its
// name (app/backup/DownloadedDataSets.cpp).  True when one was handled or the
// open one is to be replaced at the next start.
bool CheckDownloadedDataSets(bool blnReRun, forms::Form* frmOwner = nullptr);

// Opens the diary row numbered lngSchID as an updatable dynaset into rs; True
// when a row was found.  Number 0 opens an empty recordset for adding.  Any
// error answers False.
bool OpenScheduleRecord(long lngSchID, jet::RecordsetPtr& rs);
// Closes every open recordset of the data set whose first field is "SchDone"
// (the diary's own selections); returns how many it closed.
long CloseScheduleRecordsets();

// Opens the main-address customers (NARecType containing "^") into the
// program's main-address recordset; True when there is exactly one, else the
// recordset is closed and the answer is False.
bool LoadMainAddress();
// The main-address recordset LoadMainAddress opened (nullptr when none).
jet::RecordsetPtr MainAddressRS();

// Reloads the main screen's reminders grid from the diary (due-only, farm
// mode), regenerating the system entries for the working date first when
// blnRegenerate.
void RefreshIntroReminders(bool& blnRegenerate);

// Read-only: the customers that may have a login (the home address first,
// then the operators by NASeq) with NAID, every Logins field, NABusName
// ("Administrator" for the home address) and PWDSet.  Without blnAllUsers
// only those with a Logins row.
jet::RecordsetPtr GetLoginUsersRS(bool& blnAllUsers);

// Read-only: NAID and NABusName of the operators (not beginning "#"), an
// operator that is also the main address first, the others by strSortField.
jet::RecordsetPtr GetOperatorsRS(const QString& strSortField);

// ---- Usage records and animal rows

// The usage array: one value per element, numbered from 1 (index 0 unused):
// 1 UseDSIDType, 2 UseDSID, 3 UseLSIDType, 4 UseLSID, 5 UseType ("U" or "P"),
// 6 UseSubType, 7 UseDate, 9 UseQtyPerDay, 10 UseDays, 11 UseDesc,
// 12 UseValue, 13 UseNAID, 14 UseBatchNo, 21 UseDSLoc, 22 UseLSSize,
// 23 UseTrans, 24 UseIDMark, 25 UseSeasonNo, 26 UseAddInfo1, 28-31 the
// estimates, 32 UseStatus, 33-36 the quarters FL, FR, BL, BR, 37 UseChecked,
// 38 UseLink.
using UsageArray = std::vector<vb::Variant>;
constexpr int kUsageElements = 38;
// A new usage array of kUsageElements elements, all Empty.
UsageArray NewUsageArray();

// Adds one Usage row from the array (into rsUsage when given, else a
// selection of its own).  A stocked item's actual row gets its double entry
// (the item's trading nominal, its stock type's asset nominal, the cost
// centre of the animal's group, a group usage's group or the livestock
// type; blnCCFromStockType: the item's stock type's) and its value at cost,
// and the item is revalued for the row's accounting year unless
// blnNoRevalue.  An estimate (position 32 below 2) keeps only its estimate
// figures.  For cattle the fertility data (unless blnNoFertility) and days
// at risk are refreshed; a calving or drying off of an animal kept one by one
// ends its feed records and moves it to the group its parameter names
// (unless blnNoGroupMove).  rsDeadstock, when it holds rows, must hold the
// item (else 2057).  Gives true and the new UseID in lngUseIDOut.  Refusals
// raise 2056 with the text as source and description; every error is raised
// again with "CreateSimpleUsageRecord|" put before its source.  The row and
// what follows from it are written together or not at all: in a transaction
// of their own, or, with blnCallersTransaction and a transaction open, in
// the caller's, which it undoes whole on an error (an import).
bool CreateSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage = nullptr,
                             bool blnCCFromStockType = false, bool blnUnused = false, bool blnNoRevalue = false,
                             std::int32_t* lngUseIDOut = nullptr, bool blnNoGroupMove = false,
                             const jet::RecordsetPtr& rsDeadstock = nullptr, bool blnNoFertility = false,
                             bool blnCallersTransaction = false);

// Rewrites the Usage row rsUsage stands on from the array.  A new date in
// another accounting year deletes the row and adds it afresh (a new UseID).
// A stocked item's value is its cost (a changed item's DSCost, else the
// stored unit value) times quantity and days; the nominals are rewritten only
// when the item changes.  Revalues the item (and a changed old item), then,
// unless blnNoEstimateMatch, matches the row with an estimate within 14 days.
// Errors are raised again with "AmendSimpleUsageRecord|" put before the
// source; the change is whole or nothing.
bool AmendSimpleUsageRecord(UsageArray& vntUsage, const jet::RecordsetPtr& rsUsage, bool blnNoEstimateMatch = false,
                            bool blnNoFertility = false);

// Deletes the current row of the recordset (only that one) and undoes its
// effects: a stocked row of a closed year moves that year's stock-take gain,
// an actualised row leaves its estimate behind as a new row, the item is
// revalued (unless blnNoRevalue), an open follow-up reopens the one before it,
// and the animal's data is refreshed (unless blnNoAnimalData).  No row
// raises 2056 "No Usage records Supplied".
bool DeleteSimpleUsageRecord(const jet::RecordsetPtr& rsUsage, bool blnNoRevalue = false,
                             bool blnNoAnimalData = false);

// Opens the Usage row lngUseID for editing into rsOut, standing on it: with
// blnWholeEvent every row of its animal, date and UseNAID (event items
// first); with the ageing mark "+" together with the row numbered one lower,
// with "-" one higher.  True when found.  A missing single row gives false
// (the callers pass over a row gone meanwhile); any other failure (an ageing
// pair not of two rows, 21100) is shown in the program's error box, which
// ends the program, and gives false.
bool LoadUsageRecord(jet::RecordsetPtr& rsOut, std::int32_t lngUseID, bool blnWholeEvent = false,
                     const QString& strAgeing = QString());

// Reads the animal's Livestock row with its LSAddInfo row into the 1-based
// livestock field array of 37 values (Null as empty text) and, when asked, a
// new dictionary from field name to element number.  False when not exactly
// one row, raising 99091 "LSID <n> NOT Found" first unless blnQuiet.
bool LoadLSIDtoArray(std::int32_t lngLSIDNo, std::vector<vb::Variant>& vntArrayOut,
                     vb::DictionaryPtr* dicFieldsOut = nullptr, bool blnQuiet = false);

// DSIDNo of the system stock item with that DSFixed code; none or several
// (error 44320) are shown in the error box and give 0, which callers write
// nothing against.
std::int32_t LookUpDSFixed(const QString& strFixed);

// Held around one event, or a batch of animals saved at once: while one
// lives, LookUpDSFixed looks each code up once, and only the first code found
// no or several times is shown, so the user is told once.  Nested ones share
// the outermost.
class FixedItemsBatch {
public:
    FixedItemsBatch();
    ~FixedItemsBatch();
    FixedItemsBatch(const FixedItemsBatch&) = delete;
    FixedItemsBatch& operator=(const FixedItemsBatch&) = delete;
};

// Reads Control.CFNextInv into g_lngNextACCHash.
void RefreshNextACCHash();

// Opens the NominalCodes row of a code made of its type letter and number
// ("S2", "E12") into rsOut: read-only, or as an editable dynaset when
// blnLocked.  True when exactly one row; a code whose number is not a whole
// number finds nothing.  The last row opened is the program's current
// nominal-code record (CurrentNominalCode).
bool OpenNominalCode(jet::RecordsetPtr& rsOut, const QString& strCode, bool blnLocked = false);
// The code last opened by OpenNominalCode with a row found; empty when none.
QString CurrentNominalCode();

// The line without the commas standing inside a pair of single or double
// quotes (when that quote character comes an even number of times), and
// without any "|".
QString RemoveQuotedCommas(const QString& strLine);

// Moves the Control counter that strNumber was taken from past it, when the
// number (trimmed, returned so) is numeric and not below the counter: with
// a kind the document counter ("QUOTE", "ORDER", "GOODS", "INVOICE",
// "CREDIT"), else the bank account's cheque or payment-reference counter by
// side ("P": blnRef the reference counter, else the cheque counter; "S" the
// other way round).
void GetNextDocumentNo(QString& strNumber, const QString& strKind = QString(), const QString& strBank = QString(),
                       const QString& strSide = QString(), bool blnRef = false);

// ---- Report areas

// A new in-memory list (Code 2, FullDescription 25) of report areas: with
// blnPayrollOnly only PR "Payroll"; else with blnQuotaOnly only QM "Quota";
// else AC "Accounts", BM "Bovine", SM "Sheep" and FM "Arable" for the modules
// in use (with blnStockTypes one row per stock type of that kind, coded by
// STType and titled by STName), then, unless the data set keeps no
// livestock, AC "Deadstock" (no accounts module and blnAccDeadstock) and
// ST "Deadstock" (blnDeadstock).
void LoadReportAreasRS(std::shared_ptr<jet::ado::Recordset>& rsOut, bool blnStockTypes, bool blnAccDeadstock,
                       bool blnPayrollOnly, bool blnDeadstock, bool blnQuotaOnly);

// ---- Recorder export parameters and the busy animation: begin
// Runs the chosen check and repair steps (strSteps, as the tick-list dialog
// answers them: "|IV|SI|", empty for all) in their fixed order under the
// Control row lock "Check & Reset" (app/records/DataCheck.cpp).  True when the
// run finished or nothing known was chosen; False when the lock was refused
// or an error ended the run.
bool CheckAndResetData(forms::Form* frmOwner, const QString& strSteps = QString());

} // namespace Data_Handling
namespace forms { class Animation; class Control; class Frame; }
namespace Data_Handling {
// The milk-recorder export watermark of a herd: the named parameter of the
// trimmed herd number followed by "BMSAB".  False when its trimmed value is
// empty (arrOut left as it was); otherwise the value split at "," into arrOut.
bool GetBMSABParameter(const QString& strHerd, QStringList& arrOut);
// The left position that leaves the busy frame where it is.
inline constexpr double kBusyFrameStays = -20000000;
// Shows the busy frame (moved to dblLeft unless that is kBusyFrameStays),
// brings it to the front, plays the rotating-pie clip of the program folder,
// puts strText into the text control (a rich text box, a label or a text box)
// and lets pending window events run.  Null controls are passed over.
void ShowBusyAnimation(forms::Frame* fra, forms::Control* txtMessage, forms::Animation* ani, const QString& strText,
                       double dblLeft = kBusyFrameStays);
// Hides the busy frame and stops the clip; with blnMoveOff the frame also goes
// to the left position -20000000.
void HideBusyAnimation(forms::Frame* fra, forms::Animation* ani, bool blnMoveOff = false);
// ---- Recorder export parameters and the busy animation: end


// ---- Configuration look-ups: begin
} // namespace Data_Handling
namespace jet::ado { class Recordset; }
namespace Data_Handling {
// The field strField of the CostCentre row of a code made of its type letter
// and number run together ("M21").  No row raises 34410 ("No Record returned
// for Cost Centre -  " and the code), several 34411 ("Multiple Records
// returned for Cost Centre - " and the code); both reach the program's error
// box.
vb::Variant GetCostCentreField(const QString& strCode, const QString& strField);
// The number of livestock types in use of a livestock letter: the sums of
// LDSNoUsed of the LDTypes rows of kind "L" by LDSCode, counted once per data
// set opened and kept; blnRefreshOnly counts them again and answers True
// (-1), a failure to count raised to the caller.  A letter that is not one
// of the valid livestock types is error 25301 (source "GetNoLSTypes", the
// letter followed by " is an invalid LS Code)"), shown, as any other error
// of a look-up, in the program's error box, which ends the program; the
// answer is then 0.
std::int32_t GetNoLSTypes(const QString& strLetter, bool blnRefreshOnly = false);
// A new in-memory list (Code 1, Description 30) of the customer record types,
// each row with its condition: the farm's own letters (^ @ P ~ V T N > <)
// only when not blnRestricted; R ("Dairy Orders" with order processing on and
// a "Dairy" order-processing name, else "Retail/Orders") when not restricted
// or with order processing or the contractor's diary on; F and S with the
// ledger-members module; D with blnDeliveryAddress.  blnClientMode gives the
// client types alone (A Q E O Y Z I X) whatever the other flags.  An empty
// strCodes is filled with the listed codes in order, without separators; one
// given is left as it is.
std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS(bool blnRestricted, bool blnDeliveryAddress, bool blnClientMode,
                                                         QString& strCodes);
std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS(bool blnRestricted, bool blnDeliveryAddress, bool blnClientMode);
// Updatable: the transfer lines of Invoice (InvType "F" or "T") whose own
// InvNom, or that of the other half of their pair, is the nominal code, by
// InvID; without blnAll only the automatic depreciation transfers.
jet::RecordsetPtr GetNominalTransfersRS(const QString& strNominal, bool blnAll = false);
// Rebuilds the current year's automatic depreciation pairs of one asset
// nominal (all when empty) up to the run date (default the working date),
// under the Control lock "Recalculate Depreciation" unless blnLocked says the
// caller holds it.  strManualOut gets the codes, comma-separated, whose
// depreciation must be entered by hand.  A blank depreciation nominal with a
// depreciating asset raises 55555.
void RecalculateDepreciation(const QString& strNominals, bool blnLocked, const vb::Variant& vntAsAt = vb::Variant(),
                             QString* strManualOut = nullptr);
// ---- Configuration look-ups: end


} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Replaces the customer's login row in one transaction.  The password is
// stored as a salted slow hash; a given stored value is written unchanged.
// False (nothing changed) on any error.
bool SaveLogin(long lngNAID, const QString& strPassword, const QString& strPermissions,
               const QString& strStoredPassword = QString());
// Deletes the customer's login rows in one transaction; False on any error.
bool DeleteLogin(long lngNAID);

} // namespace DataBase_Update_Functions

// ---- Usage services (Data_Handling_Usage*.cpp)
namespace Data_Handling {
// Merges a row just amended with its counterpart within 14 days (an actual
// row, status 2, with an estimate before it, else after it; an estimate
// with an actual row after it, else before it): the actual row takes the
// estimate's figures and status 3, the estimate row goes.
void MatchUsageEstimate(std::int32_t lngUseID, std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate,
                        std::int32_t lngStatus);
// After an open follow-up row went: reopens the latest checked row of the
// same item and animal within the interval before it (0: the item's
// DSChkInterval).
void ReopenPreviousFollowUp(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate, std::int32_t lngInterval = 0);
// The vet-action row (fixed item "2") due lngDays after the treatment
// lngUseID, unless that date lies before the working date.
void AddVetActionRecord(std::int32_t lngUseID, std::int32_t lngDays, const QString& strText,
                        const UsageArray& vntTreatment, bool blnChecked, bool blnNoFertility = false);
// Moves the open vet-action rows of the treatment to lngDays after dtmDate.
void RedateVetActionRecords(std::int32_t lngUseID, std::int32_t lngDays, const QString& strDesc, vb::Date dtmDate,
                            bool blnNoFertility = false);
// Deletes the open vet-action rows of the treatment; done ones lose the link.
void RemoveVetActionRecords(std::int32_t lngUseID, bool blnNoFertility = false);
// Moves the animal into the group at the date ("Auto move") unless it has a
// later use of the item or already stays in the group.
void AutoMoveToGroup(std::int32_t lngLSID, std::int32_t lngGroup, vb::Date dtmDate, std::int32_t lngDSID);
// Deletes an individual animal (cattle or sheep kept one by one) that has no
// movements and that nothing refers to (offspring, its own usage rows of the
// fixed item "U", a semen item, fostering rows); one referred to becomes a
// reference animal ('R').  Any other type raises 234422 "Invalid Ani Type".
void Delete_INDI_LS_Record(std::int32_t lngLSID);
} // namespace Data_Handling
// ---- end of Usage services

