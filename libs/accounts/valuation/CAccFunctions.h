#pragma once
// The accounts functions object: system-generated accruals and prepayments
// (pairs of accounts lines across a year end, each settled by one payment),
// VAT returns with their on-line submission records, and the posting of a VAT
// period's payment or refund.  The program keeps one, created at start-up.
#include "libs/accounts/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <array>
#include <cstdint>

class CAccFunctions : public vb::Object, public ulvaccounts::HasIdentify {
public:
    // The return array: elements 1 to 15 (VRID, VRClaimID, VRPeriodDate,
    // VRStatus, VRHCID, the nine box values and flags, VRAmendedValues);
    // element 0 is not used.
    using VATReturnArray = std::array<vb::Variant, 16>;

    // ---- Accruals and prepayments
    bool GetAccrualRS(std::int32_t lInvID, jet::RecordsetPtr& rsOut);
    bool ValidAccrual(const jet::RecordsetPtr& rsIn);
    // Rewrites both halves and their payments together: either both are
    // saved or neither.
    bool AmendAccrual(const jet::RecordsetPtr& rsIn, const QString& sType, const QString& sRef, vb::Date dYEDate,
                      std::int32_t lNAID, const QString& sNom, vb::Currency cAmount, const QString& sDesc);
    // Deletes both lines and their payments together.
    bool DeleteAccrual(std::int32_t lInvID);

    // ---- VAT returns
    std::int32_t VATReturns_Add(const VATReturnArray& varArrIn);
    VATReturnArray VATReturns_Get(std::int32_t lVRIDIn);
    // True when the row was saved; errors are raised.
    bool VATReturns_Amend(const VATReturnArray& varArrIn, const jet::RecordsetPtr& rsToAmend);
    jet::RecordsetPtr VATReturns_Get_HMRCComms(std::int32_t lVRStatus = HCRS_UNDERWAY, std::int32_t lHCStatusMax = HCS_READY,
                                               std::int32_t lVRStatusMax = HCRS_UNDERWAY, std::int32_t lVRHCID = -1,
                                               int rsType = 4);
    // The new submission record and its link from the return, together.
    std::int32_t VATReturns_Create_HMRCComms_Rec(std::int32_t lVRID);
    // Posts a VAT payment or refund and marks the period's lines with the run
    // number; True when committed.
    bool UpdateVAT(const jet::RecordsetPtr& rsIn, bool blnRefund, vb::Currency curValue, vb::Date dtmDate,
                   bool blnPay = false, vb::Date dtmPayDueDate = vb::Date(), const vb::Variant& strRef = vb::Variant(),
                   const vb::Variant& strPayAcc = vb::Variant(), bool blnUpdateExceptions = true,
                   const jet::RecordsetPtr& rsQLExceptions = nullptr);
};
