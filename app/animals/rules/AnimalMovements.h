#pragma once
// Recording a movement of an animal or batch record, identity-document and
// premium-claim events, and the small lookups, loads and the amendment of
// movement records.  Works on the open data set (xavora::g_dbDataSet).
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

namespace forms { class Form; }

#include <QString>

#include <cstdint>

namespace IndividualAnimalStatusModule {

// The one way a movement is added: writes the Movements row with the day's
// next order letter (through IndividualAnimalStatus), rebuilds the animal's
// movement chain and group moves, stores the registration fields and, for
// cattle, refreshes the animal's fertility data and days at risk.  A source
// of 0 adds without working out the status first (the order letter is then
// A).  Only the first letter of the trimmed, upper-cased code counts: A an
// arrival that is not a purchase, S or Y a sale, D or Z a death, "+" or "-"
// a batch increase or decrease, anything else (empty included) a move.
// True when the movement was written; the errors of the status walk pass on.
bool RecordAnimalMovement(std::int32_t lngLSIDNo, vb::Date dtmDate, std::int32_t lngSource,
                          std::int32_t lngDestination, std::int32_t lngInvID, const QString& strCode,
                          const QString& strDesc, const QString& strDocNo, bool blnDoubleQty,
                          std::int32_t lngOperator, std::int32_t lngRegStatus, std::int32_t lngQty = 0,
                          const QString& strIDMark = {}, const QString& strTransporter = {},
                          const QString& strTime = {}, std::int32_t lngRegRow = 0, const QString& strRegTID = {},
                          std::int32_t lngRegStatus2 = 0, std::int32_t lngRegRow2 = 0,
                          const QString& strRegTID2 = {}, bool blnBothSets = false, const QString& strTransReg = {},
                          float sngTransHours = 0.0f, bool blnDummy = false);

// Records an identity-document or premium-claim event (Usage type S, subtype
// the first letter of the upper-cased kind) of the animal on the date, with
// the business.  Raises 2003 when the animal does not exist.
bool CreateBSPSClaim(std::int32_t lngLSIDNo, const QString& strClaimKind, vb::Date dtmDate, std::int32_t lngNAID);

// While one lives, CreateBSPSClaim writes its events into the open data set
// through one prepared insert of the fields it sets, in place of a recordset
// of new rows: the same rows, the fields it leaves taking the table's
// defaults.  Made inside the caller's transaction (outside any it does
// nothing), around the calls, and gone before that ends.  The rows stay when
// it goes; a refused row raises as before, undoing every event written
// through it.
class ClaimBatch {
public:
    ClaimBatch();
    ~ClaimBatch();
    ClaimBatch(const ClaimBatch&) = delete;
    ClaimBatch& operator=(const ClaimBatch&) = delete;
};

// Cattle heifers, bulls and steers (H, B, S) and sheep lambs and
// unclassified (L, M, U).
bool IsYoungOrMaleSex(const QString& strSex, const QString& strLSType);

// Whether a calving date applies: C, E always; H, G, L never; F when born
// more than 26 months before the date.  Raises 20060 for any other code.
bool AskCalvedDate(const QString& strSex, vb::Date dtmDOB, vb::Date dtmDate);

} // namespace IndividualAnimalStatusModule

namespace Animal_Functions {

// MoveID of the latest arrival (births excluded) of the given livestock types
// from 14 days before the date on that starts a standstill, with its date and
// type; on one day a cattle arrival wins, a later batch arrival wins over
// both.  0 when none.
std::int32_t GetLastStandstillMovement(vb::Date dtmDate, vb::Date& dtmMoveDate, const QString& strLSTypes,
                                       QString& strLSType);

// MoveID of the animal's birth movement, 0 when none.
std::int32_t GetBirthMovementID(std::int32_t lngLSIDNo);

// Amends the movement the recordset stands on by deleting it and recording
// it again with the new kind (first letter P purchase, B birth, Y sale, Z
// death, else a move), date, places and registration (blnRegistered: both
// sets confirmed by the user when not yet confirmed; clear: both ready and a
// confirmed set cleared).  A kind of another family (arrivals, departures,
// other moves) raises 50663 "Cannot amend to requested type!"; a failed
// re-recording 50662.  A birth moves the date of birth, and on the animal
// record form (frmCaller named "frmAniRecord", unless blnDoNotTouchForm) its
// date-of-birth picker.  blnOut comes back False.
bool AmendMovementRecord(std::int32_t lngLSIDNo, const QString& strChange, const jet::RecordsetPtr& rsMove,
                         const QString& strNewKind, std::int32_t lngSupplier, std::int32_t lngDestination,
                         vb::Date dtmNew, const QString& strDesc, bool blnRegistered, const QString& strDocNo,
                         const QString& strTransporter, std::int32_t lngOperator, bool blnKeepQty,
                         const QString& strDeathDesc, forms::Form* frmCaller, bool blnDoNotTouchForm, bool& blnOut,
                         const QString& strTransReg = {}, float sngTransHours = 0.0f, bool blnDummy = false,
                         const QString& strIDMark = {}, const QString& strTime = {});

// Records the birth movement the recordset stands on again on the new date
// (its invoice line and the animal's primary group move follow).  Values
// left empty (destination 0, texts empty, states MRS_NONE_SET) are kept from
// the movement; a cleared set gets row 0 and no transaction identifier.
// 50661 when the animal has no primary group move, 50662 when the movement
// cannot be recorded.
void RecreateBirthMovement(const jet::RecordsetPtr& rsMove, std::int32_t lngLSIDNo, vb::Date dtmNew,
                           std::int32_t lngDestination, const QString& strTransporter, const QString& strDocNo,
                           const QString& strDesc, std::int32_t lngRegStatus, std::int32_t lngRegStatus2,
                           bool blnClearFirst, bool blnClearSecond, bool blnBothSets, const QString& strTransReg = {},
                           float sngTransHours = 0.0f, bool blnDummy = false);

// Deletes the animal's passport and CPP12 claim events.
void DeletePassportClaimEvents(std::int32_t lngLSIDNo);

// Comma-separated UseID (blnUsage) or MoveID values of every row.
QString JoinRecordIDs(const jet::RecordsetPtr& rs, bool blnUsage);

// Opens the movement for editing: with subtype "+" it and the one numbered
// one below, with "-" it and the one numbered one above (a batch's ageing
// pair).  A missing movement ends the program through the error box.
bool LoadMovementRecord(jet::RecordsetPtr& rs, std::int32_t lngMoveID, const QString& strSubType);

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

// The animal's Livestock row (updatable) with its parents' ear tags
// (LSDamEarTag, LSGenDamEarTag, LSSireEarTag; empty when missing).
void OpenAnimalWithParentsRS(jet::RecordsetPtr& rs, std::int32_t lngLSIDNo);

// "ORDER BY " and the sort columns of the movement reports.
QString MovementReportOrderBy();

// MoveRegStatus of the animal's birth movement (0 when none).
std::int32_t GetBirthMoveRegStatus(std::int32_t lngLSIDNo);

// The sales and deaths (type M, subtype Y or Z) on the invoice lines listed
// (comma-separated numbers; error 5 otherwise).
jet::RecordsetPtr OpenDepartureMovementsRS(const QString& strInvIDs, bool blnUpdatable);

// The date of the animal's one movement on the invoice line (True); error
// 23423 when there is none or more than one.
bool GetAniMoveDateByInvoice(std::int32_t lngInvID, std::int32_t lngLSIDNo, vb::Date& dtmDate);
// The destination and date of the one sale or death on the invoice line
// (True); error 23423 when there is none or more than one.
bool GetAniDestByInvoice(std::int32_t lngInvID, std::int32_t& lngDestination, vb::Date& dtmDate);

// The live and dead weighings recorded on the departure dates of the
// animals sold or dead on the invoice lines listed (numbers; error 5
// otherwise).  strLSIDs: the animals, the first of which gives the kind of
// weighing item.
jet::RecordsetPtr OpenSaleWeightsRS(const QString& strInvIDs, const QString& strLSIDs, bool blnUpdatable);

} // namespace Temp_Shared_Stuff
