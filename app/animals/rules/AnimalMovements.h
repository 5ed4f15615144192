#pragma once
// Recording a movement of an animal or batch record, identity-document and
// premium-claim events, and the small lookups, loads and the amendment of
// movement records.  Works on the open data set (xavora::g_dbDataSet).
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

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

// Deletes the animal's passport and CPP12 claim events.
void DeletePassportClaimEvents(std::int32_t lngLSIDNo);

// Comma-separated UseID (blnUsage) or MoveID values of every row.
QString JoinRecordIDs(const jet::RecordsetPtr& rs, bool blnUsage);

} // namespace Animal_Functions

namespace Temp_Shared_Stuff {

// The animal's Livestock row (updatable) with its parents' ear tags
// (LSDamEarTag, LSGenDamEarTag, LSSireEarTag; empty when missing).
void OpenAnimalWithParentsRS(jet::RecordsetPtr& rs, std::int32_t lngLSIDNo);

// "ORDER BY " and the sort columns of the movement reports.
QString MovementReportOrderBy();

// MoveRegStatus of the animal's birth movement (0 when none).
std::int32_t GetBirthMoveRegStatus(std::int32_t lngLSIDNo);

} // namespace Temp_Shared_Stuff
