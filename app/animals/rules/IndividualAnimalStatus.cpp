// An animal's status from its movements and events, and the add step of a movement.
#include "app/animals/rules/IndividualAnimalStatus.h"

#include "platform/vb/Error.h"

namespace IndividualAnimalStatusModule {

bool IndividualAnimalStatus(std::int32_t, bool, vb::Date, StatusItems&)
{
    vb::Raise(429, QStringLiteral("IndividualAnimalStatus"));
}

bool IndividualAnimalStatus(std::int32_t lngLSIDNo, bool blnNoStatus, vb::Date dtmStatus, QString& strStatus,
                            std::int32_t& lngLocation, std::int32_t& lngSupplier, std::int32_t& lngDaysOnFarm,
                            std::int32_t& lngDaysOnHolding, std::int32_t& lngDaysAtLocation,
                            std::int32_t lngDestination, vb::Currency& curPurchaseNet, vb::Date& dtmFirstArrival,
                            vb::Date& dtmLastArrival, QString& strClaimStatus, const QString& strDocNo,
                            std::int32_t& lngAwayAt, vb::Date& dtmOffDate, vb::Currency& curSaleNet,
                            vb::Date& dtmClaimDate, bool& blnUnderRetention, vb::Date& dtmRetentionEnd,
                            bool& blnInMeatWithdrawal, vb::Date& dtmMeatWithdrawalEnd, bool& blnInMilkWithdrawal,
                            vb::Date& dtmMilkWithdrawalEnd, std::int32_t& lngCurrentTreatment, QString& strDesc,
                            bool& blnDoubleQty, QString& strSchemeStatus, double& dblLastWeight,
                            double& dblDailyGain, double& dblWeightGain, std::int32_t& lngOperator,
                            std::int32_t& lngAge, std::int32_t& lngRegStatus, const QString& strIDMark,
                            const QString& strTransporter, std::int32_t& lngCalvings,
                            std::int32_t& lngPurchaseInvoice, bool& blnNoEarTag, const QString& strTime,
                            std::int32_t lngRegRow, const QString& strRegTID, std::int32_t lngRegStatus2,
                            std::int32_t lngRegRow2, const QString& strRegTID2, bool blnBothSets,
                            double& dblFirstWeight, bool blnLookUpPassport, double& dblConditionScore,
                            vb::Date& dtmLastCalving, vb::Date& dtmLastEvent, const QString& strTransReg,
                            float sngTransHours, bool blnDummy)
{
    StatusItems st;
    st.strStatus = strStatus;
    st.lngLocation = lngLocation;
    st.lngSupplier = lngSupplier;
    st.lngDaysOnFarm = lngDaysOnFarm;
    st.lngDaysOnHolding = lngDaysOnHolding;
    st.lngDaysAtLocation = lngDaysAtLocation;
    st.lngDestination = lngDestination;
    st.curPurchaseNet = curPurchaseNet;
    st.dtmFirstArrival = dtmFirstArrival;
    st.dtmLastArrival = dtmLastArrival;
    st.strClaimStatus = strClaimStatus;
    st.strDocNo = strDocNo;
    st.lngAwayAt = lngAwayAt;
    st.dtmOffDate = dtmOffDate;
    st.curSaleNet = curSaleNet;
    st.dtmClaimDate = dtmClaimDate;
    st.blnUnderRetention = blnUnderRetention;
    st.dtmRetentionEnd = dtmRetentionEnd;
    st.blnInMeatWithdrawal = blnInMeatWithdrawal;
    st.dtmMeatWithdrawalEnd = dtmMeatWithdrawalEnd;
    st.blnInMilkWithdrawal = blnInMilkWithdrawal;
    st.dtmMilkWithdrawalEnd = dtmMilkWithdrawalEnd;
    st.lngCurrentTreatment = lngCurrentTreatment;
    st.strDesc = strDesc;
    st.blnDoubleQty = blnDoubleQty;
    st.strSchemeStatus = strSchemeStatus;
    st.dblLastWeight = dblLastWeight;
    st.dblDailyGain = dblDailyGain;
    st.dblWeightGain = dblWeightGain;
    st.lngOperator = lngOperator;
    st.lngAge = lngAge;
    st.lngRegStatus = lngRegStatus;
    st.strIDMark = strIDMark;
    st.strTransporter = strTransporter;
    st.lngCalvings = lngCalvings;
    st.lngPurchaseInvoice = lngPurchaseInvoice;
    st.blnNoEarTag = blnNoEarTag;
    st.strTime = strTime;
    st.lngRegRow = lngRegRow;
    st.strRegTID = strRegTID;
    st.lngRegStatus2 = lngRegStatus2;
    st.lngRegRow2 = lngRegRow2;
    st.strRegTID2 = strRegTID2;
    st.blnBothSets = blnBothSets;
    st.dblFirstWeight = dblFirstWeight;
    st.blnLookUpPassport = blnLookUpPassport;
    st.dblConditionScore = dblConditionScore;
    st.dtmLastCalving = dtmLastCalving;
    st.dtmLastEvent = dtmLastEvent;
    st.strTransReg = strTransReg;
    st.sngTransHours = sngTransHours;
    st.blnDummy = blnDummy;

    const bool added = IndividualAnimalStatus(lngLSIDNo, blnNoStatus, dtmStatus, st);

    strStatus = st.strStatus;
    lngLocation = st.lngLocation;
    lngSupplier = st.lngSupplier;
    lngDaysOnFarm = st.lngDaysOnFarm;
    lngDaysOnHolding = st.lngDaysOnHolding;
    lngDaysAtLocation = st.lngDaysAtLocation;
    curPurchaseNet = st.curPurchaseNet;
    dtmFirstArrival = st.dtmFirstArrival;
    dtmLastArrival = st.dtmLastArrival;
    strClaimStatus = st.strClaimStatus;
    lngAwayAt = st.lngAwayAt;
    dtmOffDate = st.dtmOffDate;
    curSaleNet = st.curSaleNet;
    dtmClaimDate = st.dtmClaimDate;
    blnUnderRetention = st.blnUnderRetention;
    dtmRetentionEnd = st.dtmRetentionEnd;
    blnInMeatWithdrawal = st.blnInMeatWithdrawal;
    dtmMeatWithdrawalEnd = st.dtmMeatWithdrawalEnd;
    blnInMilkWithdrawal = st.blnInMilkWithdrawal;
    dtmMilkWithdrawalEnd = st.dtmMilkWithdrawalEnd;
    lngCurrentTreatment = st.lngCurrentTreatment;
    strDesc = st.strDesc;
    blnDoubleQty = st.blnDoubleQty;
    strSchemeStatus = st.strSchemeStatus;
    dblLastWeight = st.dblLastWeight;
    dblDailyGain = st.dblDailyGain;
    dblWeightGain = st.dblWeightGain;
    lngOperator = st.lngOperator;
    lngAge = st.lngAge;
    lngRegStatus = st.lngRegStatus;
    lngCalvings = st.lngCalvings;
    lngPurchaseInvoice = st.lngPurchaseInvoice;
    blnNoEarTag = st.blnNoEarTag;
    dblFirstWeight = st.dblFirstWeight;
    dblConditionScore = st.dblConditionScore;
    dtmLastCalving = st.dtmLastCalving;
    dtmLastEvent = st.dtmLastEvent;
    return added;
}

StatusItems GetAnimalStatus(std::int32_t lngLSIDNo, vb::Date dtmStatus, bool blnLookUpPassport)
{
    StatusItems st;
    st.blnLookUpPassport = blnLookUpPassport;
    IndividualAnimalStatus(lngLSIDNo, false, dtmStatus, st);
    return st;
}

QString StatusQuerySQL(std::int32_t, const QString&)
{
    vb::Raise(429, QStringLiteral("StatusQuerySQL"));
}

QString ExpectedClaimStatus(const QString&, vb::Date, vb::Date, std::int32_t)
{
    vb::Raise(429, QStringLiteral("ExpectedClaimStatus"));
}

} // namespace IndividualAnimalStatusModule

namespace Temp_Shared_Stuff {

std::int32_t CountStockOnHand(const QString&, vb::Date, std::int32_t, std::int32_t)
{
    vb::Raise(429, QStringLiteral("CountStockOnHand"));
}

} // namespace Temp_Shared_Stuff
