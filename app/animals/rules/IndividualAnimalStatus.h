#pragma once
// An animal's status worked out from all its movements and events (where it
// is, how long it has been there, what it cost, withdrawal periods, weights,
// claims), the one place where a movement is added to an animal or a batch
// record, the head count of batch records and the expected claim kind.
// Works on the open data set (xavora::g_dbDataSet).
//
// Status letters: A alive on one of the farm's own holdings, F away at an
// outside business, Y sold, Z dead, E deleted, R reference animal (any other
// indicator letter except D and N comes back unchanged), empty when no
// movement decided it.  Claim letters, lowest first: P passport, 1 first
// claim, 2 second claim, B bull claim, S suckler claim, C CPP12 form; W
// awaiting passport; a single blank when none.
#include "libs/shared/state/SharedEnums.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <utility>
#include <vector>

#include <cstdint>

namespace IndividualAnimalStatusModule {

// Every item of the status record and of the movement to add, in the order
// of the long form below.  Items marked "in" are read by the add step;
// the others are written by the status walk (for a batch record only
// lngDaysOnFarm, its head count, is written).
struct StatusItems {
    QString strStatus;                  // in: movement code; out: status letter
    QString strLSIDType;                // out: the animal's stock type, as its row gave it
    std::int32_t lngLocation = 0;       // in: source business of a batch movement; out: last destination
    std::int32_t lngSupplier = 0;       // in: invoice line of the movement; out: supplier of the last purchase
    std::int32_t lngDaysOnFarm = 0;
    std::int32_t lngDaysOnHolding = 0;  // in: head count of a batch movement
    std::int32_t lngDaysAtLocation = 0;
    std::int32_t lngDestination = 0;    // in: destination of the movement to add (0 or less: add nothing)
    vb::Currency curPurchaseNet;
    vb::Date dtmFirstArrival;
    vb::Date dtmLastArrival;
    QString strClaimStatus;
    QString strDocNo;                   // in
    std::int32_t lngAwayAt = 0;
    vb::Date dtmOffDate;
    vb::Currency curSaleNet;
    vb::Date dtmClaimDate;
    bool blnUnderRetention = false;
    vb::Date dtmRetentionEnd;
    bool blnInMeatWithdrawal = false;
    vb::Date dtmMeatWithdrawalEnd;
    bool blnInMilkWithdrawal = false;
    vb::Date dtmMilkWithdrawalEnd;
    std::int32_t lngCurrentTreatment = 0;
    QString strDesc;                    // in
    bool blnDoubleQty = false;          // in
    QString strSchemeStatus;            // out: "U", "O" or " "
    double dblLastWeight = 0.0;
    double dblDailyGain = 0.0;
    double dblWeightGain = 0.0;
    std::int32_t lngOperator = 0;       // in
    std::int32_t lngAge = 0;
    std::int32_t lngRegStatus = 0;      // in: registration state, first set (the value to apply)
    QString strIDMark;                  // in
    QString strTransporter;             // in
    std::int32_t lngCalvings = 0;
    std::int32_t lngPurchaseInvoice = 0;
    bool blnNoEarTag = false;
    QString strTime;                    // in: a text that may hold a time of day
    std::int32_t lngRegRow = 0;         // in: first set
    QString strRegTID;                  // in: first set
    std::int32_t lngRegStatus2 = 0;     // in: registration state, second set
    std::int32_t lngRegRow2 = 0;        // in
    QString strRegTID2;                 // in
    bool blnBothSets = false;           // in
    double dblFirstWeight = 0.0;
    bool blnLookUpPassport = false;     // in
    // in: only the walk's refusals and the letter of the day's next movement
    // are wanted (the figures it works out are not read): its event rows,
    // which neither depends on, are then not read.
    bool blnMovementChecksOnly = false;
    double dblConditionScore = 0.0;
    vb::Date dtmLastCalving;
    vb::Date dtmLastEvent;
    QString strTransReg;                // in
    float sngTransHours = 0.0f;         // in
    bool blnDummy = false;              // in
};

// While one lives, the movement of an animal recorded one by one is written
// into the open data set through one prepared insert of the fields a new
// movement sets, in place of a recordset of new rows: the same rows, the
// fields it leaves taking the table's defaults.  Made inside the caller's
// transaction (outside any it does nothing), around the calls, and gone
// before that ends.  The rows stay when it goes; a refused row raises as
// before, undoing every movement written through it.
// While it lives it also remembers, of each animal whose movements it wrote
// from the first, what a status walk wanting only its refusals and the day's
// next letter reads of them and of the animal's row, and answers such a walk
// without reading them again: the caller changes neither those movements
// nor those fields of the animal's row another way meanwhile, or says so
// (ForgetNewMovementsOf).
class NewMovementBatch {
public:
    NewMovementBatch();
    ~NewMovementBatch();
    NewMovementBatch(const NewMovementBatch&) = delete;
    NewMovementBatch& operator=(const NewMovementBatch&) = delete;
};

// A movement of the animal is changed or removed other than through a
// living NewMovementBatch: the batch reads the animal's movements again.
void ForgetNewMovementsOf(std::int32_t lngLSIDNo);

// What a caller knows of the purchase it is about to record through a
// NewMovementBatch, while this lives: the business the animal comes from,
// and whether she leaves again later in the same run.  The first arrival
// then written is written with the chain fields its rebuild is expected to
// give it (the rebuild still sets them right if not).
class ExpectedArrival {
public:
    ExpectedArrival(std::int32_t lngSourceNAID, bool blnLeavesLater);
    ~ExpectedArrival();
    ExpectedArrival(const ExpectedArrival&) = delete;
    ExpectedArrival& operator=(const ExpectedArrival&) = delete;
};

// What a purchase that has just made the animal's row and the invoice line
// of her arrival knows of both, while this lives around the movement it then
// records for her: the row's type, ear tag, deletion mark and birth date as
// they were stored (the birth date a date or Null), and whether the line
// (lngInvID) belongs to a document of type P or R.  That movement, written
// through a living NewMovementBatch for this animal and this line, then
// reads neither back.
class ArrivalAsWritten {
public:
    ArrivalAsWritten(std::int32_t lngLSIDNo, const QString& strLSIDType, const QString& strEarTag,
                     const QString& strDeleteInd, const vb::Variant& varDOB, std::int32_t lngInvID,
                     bool blnPurchaseInvoice);
    ~ArrivalAsWritten();
    ArrivalAsWritten(const ArrivalAsWritten&) = delete;
    ArrivalAsWritten& operator=(const ArrivalAsWritten&) = delete;
};

// Works out the status of the animal or batch record (LSIDNo) and, when the
// destination is above 0, adds one movement dated dtmStatus (see
// RecordAnimalMovement).  With blnNoStatus only the add step runs.  True
// when a movement was added.  Raises 2003 for an animal not found, with no
// type M movement or whose first one is not an arrival (reference, deleted
// and tag-less animals excepted); errors carry the module's label.
bool IndividualAnimalStatus(std::int32_t lngLSIDNo, bool blnNoStatus, vb::Date dtmStatus, StatusItems& st);

// The long form, item for item as the callers pass them.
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
                            float sngTransHours, bool blnDummy);

// Reading only: the status of the animal on the date (nothing added).
StatusItems GetAnimalStatus(std::int32_t lngLSIDNo, vb::Date dtmStatus, bool blnLookUpPassport = false);

// The status of every animal whose LSIDType begins with strLSType (reference
// animals left out) on the date, from one reading of the status query: pairs
// of animal number and status, in ear-tag order.  Each is what
// GetAnimalStatus gives for the animal; the errors are its errors.
std::vector<std::pair<std::int32_t, StatusItems>> StatusOfEveryAnimal(const QString& strLSType, vb::Date dtmStatus);

// SQL of the status query: of one animal (lngLSIDNo 1 or more), else of every
// animal whose LSIDType begins with strLSType and that is not a reference
// animal, ordered by the ear-tag sort key first when lngLSIDNo is 0.
QString StatusQuerySQL(std::int32_t lngLSIDNo, const QString& strLSType);

// The claim kind expected for a new animal (or, with an animal number, its
// scheme status at the date).
QString ExpectedClaimStatus(const QString& strSex, vb::Date dtmDOB, vb::Date dtmDate, std::int32_t lngLSIDNo);

} // namespace IndividualAnimalStatusModule

namespace Temp_Shared_Stuff {

// Head count of the sheep-type records chosen: those of the named query
// (joined on its XLSIDNo column) when strSubQuery is given, else all;
// narrowed to one record when lngLSIDNo is above 0, and without a subquery
// to batch types (intFilter 1) or individually recorded types (2 or more).
// Movements up to dtmDate when it is not 0.
std::int32_t CountStockOnHand(const QString& strSubQuery, vb::Date dtmDate, std::int32_t lngLSIDNo,
                              std::int32_t intFilter);

} // namespace Temp_Shared_Stuff
