#pragma once
// The animal library's report queries: the SQL texts and recordsets the
// program's screens and reports read.  Its members are kept in one source file
// per topic.
#include "libs/animals/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }
namespace vb { class Dictionary; }
class clsAniSelectSQL;

class CAniReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniReports();
    ~CAniReports() override;

    // ---- Movements, passports, notifications and scheme claims
    // (libs/animals/movements).  strWhereIn and strAniSelectQ are texts the
    // program writes (a condition; a saved query's name or a sub-query in
    // parentheses with the animal number in XLSIDNo); a caller's own values
    // go into them only through the SQL literal helpers.

    // The holding register (CAniReports_MovementList.cpp): movements, re-tags
    // and sheep ageing rows of cattle and sheep that are not reference
    // animals, saved as "TEMP_MOVEMENTS" + g_strPCID and opened filtered as a
    // snapshot into rsOut (or, with blnADOQueryIn, into *rsadoOut).  Columns
    // in a fixed order (the grids read them by position): LSIDNo,
    // MovementDate, MovementDateSort, AgeInDays, AgeInMonths, LSIDType,
    // LSEarTag, [LSEarTagSort with a selection], LSMgtCode, LSDoB, LSDoBSort,
    // LSSex, LSBreed/LSColour (BrdOfficial/ClrCode with a selection),
    // LSEarTagDam, LSEarTagDamSort, MovementType, [NABusNameSource],
    // NAMAFFHoldSource, [NABusNameDest], NAMAFFHoldDest (the bracketed two in
    // movement-report mode), LSEarTagSire, MoveDocNo, MoveDesc, MoveLSID,
    // MoveType, MoveSubType, MoveQty, MoveID, MoveIDType ("R" for a re-tag),
    // MoveSource, MoveDest, MoveIDMark, InvNet, and for the Northern Ireland
    // herd register SexDesc and the source's and destination's addresses.
    // Dates: Empty, Null or "" set no limit.  Direction "ON", "OFF", "INT",
    // "IEXT" (anything else: none).  strMoveIDTypeIn and strDocNoIn are
    // patterns (the caller gives any wildcard); strExcludeMoveIDTypeIn leaves
    // out the kinds that begin with it; strLSTypeIn one letter: the types
    // beginning with it, longer: that type.
    void MovementQuery8(jet::RecordsetPtr& rsOut, bool blnForHerdBookIn = false, bool blnForMovementReportIn = false,
                        std::int32_t lngLSIDNoIn = 0, const QString& strTempQueryNameIn = {},
                        const vb::Variant& varDtmMovementDateFromIn = {}, const vb::Variant& varDtmMovementDateToIn = {},
                        const QString& strMoveDirectionIn = {}, const QString& strMoveIDTypeIn = {},
                        std::int32_t lngSourceIn = 0, std::int32_t lngDestIn = 0, const QString& strDocNoIn = {},
                        bool blnADOQueryIn = false, std::shared_ptr<jet::ado::Recordset>* rsadoOut = nullptr,
                        bool blnFormatIn = false, const QString& strExcludeMoveIDTypeIn = {},
                        const QString& strLSTypeIn = {});

    // SQL of the cattle movements to report to the cattle tracing service
    // (CAniReports_MovementReporting.cpp): one row per side (on: arrival on an
    // own or hired holding, off: departure from one, a death included) with
    // LSIDNo, LSEarTag, LSMgtCode, LSEID15, HoldingNAID, HoldingID, MoveType
    // ("On", "Off", "Death"), MoveDate, Reference ("DoB:ddmmyy"),
    // [StatusON], Status, [RegRow, RegTID], MoveId, [ReceiptId]; with
    // blnIDOnlyIn only MoveId (and ReceiptId).  ctsStatusIn: a CTS_STATUS.
    // strTxnId is quoted into the statement.
    QString EMailMovementQuery(const QString& strWhereIn = {}, const vb::Variant& varDtmCleardownIn = vb::Variant(0),
                               bool blnFirstTimeCleardownIn = false, bool blnIDOnlyIn = false,
                               bool blnIncOrderByIn = true, std::int32_t ctsStatusIn = CTS_NONE,
                               const QString& strTxnId = {}, bool blnIgnoreCTSCheckIn = false,
                               bool blnIncMoveRegDetailIn = false, bool blnHasMoveRegTransactionIn = false,
                               bool blnONSideOnlyIn = false, bool blnOFFSideOnlyIn = false,
                               bool blnBirthMovementCheckIn = false);

    // The notification reports (CAniReports_Notifications.cpp): "PPN"
    // passport applications, "SBN" still-births, "MMN" movements, opened as
    // an ADO recordset into rsDataOut (another code opens an empty
    // statement).  Dates 0 leave the window open; lngStatus is a
    // MOVEPASS_NOTIFICATION_STATUS; the ids are quoted into the statement.
    void GetNotificationReportData(std::shared_ptr<jet::ado::Recordset>& rsDataOut, const QString& strReport,
                                   const vb::Variant& vntDateFrom = vb::Variant(0),
                                   const vb::Variant& vntDateTo = vb::Variant(0), std::int32_t lngStatus = MNS_NONE_SET,
                                   const QString& strTransactionID = {}, const QString& strReceiptID = {},
                                   const QString& strAniSelectQ = {});
    // SQL of the movement notifications made to the cattle tracing service:
    // one row per notified side with its state text, submission date (from
    // the transaction id), transaction and receipt.
    QString EMailMovementNotificationQuery(const QString& strWhereIn = {},
                                           const vb::Variant& vntDtmNotificationFrom = vb::Variant(0),
                                           const vb::Variant& vntDtmNotificationTo = vb::Variant(0),
                                           std::int32_t lngStatus = MNS_NONE_SET, const QString& strTransactionID = {},
                                           const QString& strReceiptID = {}, const QString& strAniSelectQ = {});

    // SQL of the births of cattle for passport applications
    // (CAniReports_Passports.cpp): the working form (still to apply for, or
    // awaiting the passport; columns LSIDNo, LSEarTag, LSMgtCode, LSDoB,
    // Days, SexReal, the official breed code, DamEarTag, PNAID, PLoc,
    // GenDamEarTag, LSGenDamID, SireEarTag, HomeMAFFHold, LSEID, BNAID, BLoc,
    // RowNo, TxnId, Status, [ReceiptId], [CPP12Marker], MoveId) or, with
    // blnForNotificationsReport, the notification form with status texts.
    QString PassportQuery(const QString& strWhereIn = {}, const vb::Variant& varDtmCleardownIn = vb::Variant(0),
                          bool blnFirstTimeCleardownIn = false, bool blnIDOnlyIn = false, bool blnIncOrderByIn = true,
                          std::int32_t ctsStatusIn = CTS_NONE, const QString& strTxnId = {},
                          bool blnIncCPP12In = false, bool blnCPP12OnlyIn = false, bool blnMarkCPP12In = false,
                          bool blnForNotificationsReport = false,
                          const vb::Variant& vntDtmNotificationFrom = vb::Variant(0),
                          const vb::Variant& vntDtmNotificationTo = vb::Variant(0),
                          std::int32_t lngStatus = MNS_NONE_SET, const QString& strTransactionID = {},
                          const QString& strReceiptID = {}, const QString& strAniSelectQ = {});

    // SQL of the Northern Ireland notifications (CAniReports_APHIS.cpp) of
    // one record type: "B" births, "D" deaths, "S" still-births (calvings
    // with a dead calf), in the working form or the notification form.  With
    // blnAcceptDetailsIn (and not blnFullAcceptDetailIn) the accept columns
    // LSIDNo, LSEarTag, LSEarTagSort, LSMgtCode, NIColour, SexCode, NIBreed,
    // RecordType, RecordID, MoveRegTransactionID, MoveRegReceiptID, the same
    // for the three types.  Another type raises 5.
    QString APHISDataQuery(const QString& strTypeIn, const vb::Variant& vntDtmClearDown = vb::Variant(0),
                           bool blnADOQueryIn = false, bool blnAcceptDetailsIn = false, bool blnIncOrderByIn = true,
                           const QString& strConfirmationIDIn = {}, const QString& strFileIDIn = {},
                           bool blnToBeConfirmedIn = false, bool blnFirstTimeCleardownIn = false,
                           bool blnIDOnlyIn = false, bool blnBlankIsNoneIn = false,
                           bool blnFullAcceptDetailIn = false, bool blnUnsentDataIn = false,
                           bool blnIncludeFileIDDetails = false, const QString& strWhereIn = {},
                           bool blnForNotificationsReport = false,
                           const vb::Variant& vntDtmNotificationFrom = vb::Variant(0),
                           const vb::Variant& vntDtmNotificationTo = vb::Variant(0),
                           std::int32_t lngStatus = MNS_NONE_SET, const QString& strAniSelectQ = {});

    // The group moves of animals (CAniReports_GroupMoveRecords.cpp) as a
    // snapshot of thirty columns in a fixed order: LSIDNo, LSMgtCode, the
    // code's sort key, LSEarTag, the tag's sort key, LSSex,
    // AgeInDaysAtFromDate(-Sort), AgeInMonthsAtFromDate(-Sort), GPMID,
    // GPMPrimary, AgeInDaysAtGroupMove, AgeInMonthsAtGroupMove, DateInPre(-Sort),
    // DateIn(-Sort), DateOut(-Sort), DateOutPost(-Sort), GroupSort, SLGType,
    // SLGNo, SLGDesc, STName, Sort, SubSort1, SubSort2.  A date text that is
    // not a date counts as absent; the group type is quoted.
    jet::RecordsetPtr GetGroupMoveRecords(const QString& strDateFrom = {}, const QString& strDateTo = {},
                                          std::int32_t lngLSIDNo = 0, const QString& strAniSelectQuery = {},
                                          const QString& strGroupEnterprise = {}, std::int32_t lngGroup = 0);

    // The TB movement status of the animals of a selection made with the TB
    // and birth-date columns (CAniReports_TBMovements.cpp), opened as an ADO
    // recordset; strTBMovementStatus "M" those that may still move on the
    // action date, any other text those that may not, empty all.
    void TBMovementStatusReportData(const QString& strAniSelectQueryIn,
                                    std::shared_ptr<jet::ado::Recordset>& rsADODataOut, vb::Date dtmActionDate,
                                    const QString& strTBMovementStatus = {});
    // Empties dicIn and fills it with the kill-detail report's 19 column keys
    // at positions 0 to 18; always returns nothing (a null dictionary).
    std::shared_ptr<vb::Dictionary> BuildMMCDDictionary(vb::Dictionary& dicIn);

    // Whether a thirty-months scheme claim can still be made on dtmCurrent
    // (CAniReports_Premiums.cpp): older than eight months when it left, more
    // than two months on the local holding before it left, and left no more
    // than six months before; strStatus is then "U" (left by its 30-month
    // date) or "O", else empty.
    bool xTMSEligibleByDate(vb::Date dtmDOB, vb::Date dtmOff, vb::Date dtmLocalStart, vb::Date dtmCurrent,
                            QString& strStatus);
    // The beef premium scheme eligibility of the animals of a history
    // recordset (rows of one animal together, in date order): an in-memory
    // recordset filtered by RecordsRequired, and the counts at indexes 1 to
    // 11, 13, 14 and 17 to 20 of totalsarray.  A row without an ear tag,
    // code, sex or date of birth makes its animal not eligible.
    std::shared_ptr<jet::ado::Recordset> GetBSPSRecs(const jet::RecordsetPtr& rsAnis, const QString& RecordsRequired,
                                                     vb::Date matchCIDYearStartDate, vb::Date matchCurrentDate,
                                                     const QString& matchNAMAFFHold,
                                                     std::vector<std::int32_t>& totalsarray);



    // ---- Lameness lesion types (CAniReports_Lesions.cpp)
    // The lesion types of lameness for an animal kind ("B" cattle, "S" sheep;
    // the first letter counts): Code, FullDescription, ShortDescription and
    // Lag (days), five rows in code order with "Other" (0) last.  A kind
    // other than sheep gets the cattle list.  dicShortCodes, when given, maps
    // each short description to its code; strList, when given, gets the full
    // descriptions in list order joined by ";".
    std::shared_ptr<jet::ado::Recordset> GetLameLesionTypeRS(const QString& strLSType,
                                                             vb::Dictionary* dicShortCodes = nullptr,
                                                             QString* strList = nullptr);


    // ---- Animal lists (CAniReports_Lists.cpp)
    // The animal-selection grid: the animals of the stock type(s) with their
    // identity, age, sex, breed, group, arrival, departure, parents and
    // scheme and treatment status, as a snapshot in no set order (sort-key
    // columns beside the displayed ones).  dtmDOBFrom and dtmDOBTo are not
    // used; blnTagAfterCode moves the empty "Tag" column after the codes;
    // blnForOutputIn adds LSEID.
    jet::RecordsetPtr LoadAniSelectGridRecords2(const QString& strType, const QString& strDateOnFF = {},
                                                const QString& strDateOnFT = {}, std::int32_t lngSourceID = 0,
                                                std::int32_t lngGroup = 0, const QString& strBreed = {},
                                                const vb::Variant& dtmDOBFrom = {}, const vb::Variant& dtmDOBTo = {},
                                                const QString& strSex = {}, const QString& strSexReal = {},
                                                std::int32_t lngStatus = 0, const QString& strWeight = QStringLiteral("ALL"),
                                                const QString& strAgeIn = QStringLiteral("ALL"), bool blnForOutputIn = false,
                                                const QString& strLactNoIn = QStringLiteral("ALL"),
                                                const QString& strGroup = {}, const QString& strTagIn = {},
                                                bool blnExactTagMatch = false, bool blnTagAfterCode = false,
                                                bool blnTBEnterprises = false, bool blnMatchMCodeOnly = false,
                                                bool blnExactMCodeMatch = false);
    // The live animals of two-letter stock types (comma list), or of a list
    // of animal numbers (vntLSIDNos, digits and commas), as a snapshot: for
    // individually recorded stock one row per animal with its latest main
    // movement; for stock recorded as groups one row per breed and sex with
    // the head count.  Mode 0 all live, 1 on the farm, 2 away, 3 every group
    // (the diary).  Raises 94993 for a type that is not two letters and 94994
    // for a mix of the two ways of recording.
    jet::RecordsetPtr LoadLiveAniRecords(const QString& strType, const QString& strBreed = {},
                                         const vb::Variant& dtmDOBFrom = {}, const vb::Variant& dtmDOBTo = {},
                                         std::int32_t lngPhysGroupIn = 0, const QString& strPhysGroupPartIn = {},
                                         const QString& strWeight = {}, const QString& strSex = {},
                                         const QString& strSexReal = {},
                                         std::int32_t lngAllLive0OnFarmLive1OffFarmLive2AllForDiary3 = 0,
                                         const vb::Variant& vntLSIDNos = {}, const QString& strAgeRange = {});


    // ---- One animal's progeny (CAniReports_Progeny*.cpp)
    // The progeny summary: in dam mode one row per calf or lamb of the dam
    // (with foster calves when blnIncludeFoster), still-birth rows, for sheep
    // an average row per lambing, and an average row; in calf-at-foot mode
    // the calves of strCalfAtFootCalvesQ grouped by cow (the cows in
    // strCalfAtFootCowsQ), with the averages as one tab-separated line in
    // *strAverageLineOut.  rsadoOut receives a new in-memory recordset (the
    // leading columns read by position).  Errors of the run are shown in the
    // library's error box; the caller gets the rows written so far, and the
    // result is False (True when the summary ran to its end).
    vb::Variant GetProgenySummary(std::shared_ptr<jet::ado::Recordset>& rsadoOut, std::int32_t lngLSIDNoIn,
                                  const QString& strTypeIn, const vb::Variant& dtmDamDoBIn,
                                  bool blnIncludeFoster = false, bool blnCalfAtFoot = false,
                                  const QString& strCalfAtFootCowsQ = {}, const QString& strCalfAtFootCalvesQ = {},
                                  QString* strAverageLineOut = nullptr, bool blnFormatWeights = false,
                                  std::int32_t lngFosterColStyle = 0);


    // ---- Fertility lists, breeding seasons, calving monitor data
    // (libs/animals/fertility/CAniReports_Fert*.cpp)
    // Builds the fertility list table ("TEMP_FERTILITY" followed by the
    // computer's identifier) of a fertility list code: one row per animal of
    // the selection that the code lists, worked out from its events of the
    // current breeding season, and gives the table as a snapshot with the
    // report's total lines.  Zero dates mean "not given" (the report date and
    // the breeding start then stand for today).  The selection gets its
    // due-date column switched on and its base query removed; the caller's
    // reference is left as it was and the selection stays usable.  The
    // "FTVA" vets' action list reads four passes with the windows dtm1In-2,
    // dtmVA3-4, dtmVA5-6 and dtmVA7-8, writing total lines 3 to 6.  After an
    // error the working queries and the table are removed and the error
    // passes on.
    jet::RecordsetPtr GetFertilityReportData(const QString& strRptIn, vb::Date dtm1In, vb::Date dtm2In,
                                             std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                             QString& strTotalLineOut, QString& strTotalLine2Out,
                                             const QString& strLSTypeIn = QStringLiteral("B"),
                                             vb::Date dtmReportDate = vb::Date(), std::int32_t lngNumDaysNoReturn = 60,
                                             std::int32_t lngWaitPeriodIn = 42, std::int32_t lngPeriodDays = 21,
                                             vb::Date dtmBreedStart = vb::Date(), std::int32_t lngInCalfRateDays = 100,
                                             std::int32_t lngDaysInMilk = 305, vb::Date dtmVA3In = vb::Date(),
                                             vb::Date dtmVA4In = vb::Date(), vb::Date dtmVA5In = vb::Date(),
                                             vb::Date dtmVA6In = vb::Date(), QString* strTotalLine3Out = nullptr,
                                             QString* strTotalLine4Out = nullptr, QString* strTotalLine5Out = nullptr,
                                             std::int32_t lngDryDaysIn = 0, QString* strFertilityTableNameOut = nullptr,
                                             vb::Date dtmVA7In = vb::Date(), vb::Date dtmVA8In = vb::Date(),
                                             QString* strTotalLine6Out = nullptr);
    // SQL of every fertility event (Usage joined to Deadstock) with its
    // breeding-season number SeasonNo (0 the latest calving and later, -1 the
    // season before, ...), and DateSeasonNo when strDateToIn is a date;
    // vet actions ("2") only when asked for.  Ordered by animal, date, kind.
    QString FertilitySeasonsTempQuery(const QString& strDateToIn = QString(), bool bIncludeVetAction = false);
    // The eight submission periods from the breeding start: vntPeriodsOut is
    // sized 17 and used from index 1: odd entries the latest calving dates
    // that complete the waiting period by each period's start, even entries
    // the periods' last days.
    void SetSubmissionPeriods(std::vector<vb::Date>& vntPeriodsOut, std::int32_t lngWaitIn,
                              vb::Date dtmBreedingStartIn, std::int32_t lngPeriodDaysIn = 21);
    // The calving monitor: the animals of the fertility list table (built for
    // "FTDC") due to calve between the two dates, ordered by management code,
    // then the 18-month chart data (see GetCowsHeifersCalvedDueData).
    void GetCalvingMonitorReport(vb::Date dtmDueToCalveFrom, vb::Date dtmDueToCalveTo,
                                 const QString& strFertilityTableIn, jet::RecordsetPtr& rsDataOut,
                                 vb::Variant& vntGraphDetail, std::vector<vb::Date>& dtmGraphDates,
                                 const QString& strAniQuery,
                                 std::shared_ptr<jet::ado::Recordset>& rsEventDetail);
    // Calvings and expected calvings per month over 18 months (the working
    // date's month is the 13th) from the engine's calved and due lists.
    // vntGraphDetail: an array 1..18 (index 0 unused) of arrays 1..5: the
    // month label "MMM-YY", cows calved, cows due, heifers calved, maiden
    // heifers due.  dtmGraphDates: sized 19, 1..18 the month ends.  With
    // strAniQuery (a stored query of the selected animals) only those animals
    // count and rsEventDetail receives one row per counted event; without it
    // sBreed may restrict the count to one breed.
    void GetCowsHeifersCalvedDueData(vb::Variant& vntGraphDetail, std::vector<vb::Date>& dtmGraphDates,
                                     const QString& strAniQuery = QString(),
                                     std::shared_ptr<jet::ado::Recordset>* rsEventDetail = nullptr,
                                     const QString& sBreed = QString());
private:
    // The event date a fertility list tests against its window: the event's
    // date when the event code drives the list kind's slot, the zero date for
    // a PD after the last service on the due-for-PD list, else the previous
    // date.  Raises 5 for a list kind below 1.
    vb::Date GetFertilitySlotDate(const QString& strCode, std::int32_t lngSlot, vb::Date dtmEvent,
                                  vb::Date dtmPrevious);
public:


    // ---- end of the fertility lists


    // ---- Fertility performance, conception, service and heat data
    // (libs/animals/fertility/CAniReports_Conception*.cpp, _Performance.cpp)
    // The herd's fertility performance curve from the conception rows of
    // GatherConceptionServiceHeatData: vntDetail becomes an array of 301 rows
    // (day in milk 0 to 300), each an array indexed 1 to 5 (index 0 unused):
    // 1 the axis label ("\" 50\"" on days 0, 50, ... 300, else empty), 2 the
    // cumulative in-calf figure, 3 the cumulative first-service figure (counts,
    // or percentages of lTotalCalvings when that is 1 or more), 4 and 5 on days
    // 100, 200 and 300 columns 2 and 3 as "#0.0" texts.  Only rows whose
    // RecordType holds "H" and whose DaysInMilk is at most 300 count.
    void SetFertilityPerformanceData(vb::Variant& vntDetail, std::shared_ptr<jet::ado::Recordset>& rsReportData,
                                     std::int32_t& lTotalCalvings);
    // True when the later service came 18 to 24 days after the service.
    bool RepeatServeInPeriod(vb::Date dServe, vb::Date& dRepeat);
    // Walks the animals of the saved query strAniQuery (columns XLSIDNo,
    // XLSEarTag, XLSMgtCode, XLSMgtCodeSort, XLSIDType, XLSDOB, SexReal, Sex,
    // BrdOfficial, XLSName, XLSNameSort, DateOffFarmSort, BrdNMREqu) with
    // their fertility events and movements, and fills the conception rows,
    // the in-calf rate rows (one per lactation), the heat, service and
    // waiting-period rows, the 21-day period rows, the first-calving rows and
    // the on-farm period rows, the calvings counted, the month tables of the
    // waiting-period and failure windows, and per animal its details (name,
    // name sort key, code, code sort key, sex, breed, 0 at indexes 1 to 7).
    // sRptType "FTCO", "FTSH" ("SVPF" counts as "FTSH") or empty selects the
    // work done; dates given as text apply only when they read as dates.
    // dicServesPerCow, dicBullStats and vntBullTotals are not filled.
    // strCandidates names a table holding (in its field CandLSID) every
    // animal of strAniQuery and possibly more, such as the candidates' table
    // of the selection that made the query (clsAniSelectSQL::CandidateTable):
    // only those animals' events and movements are then read.  Empty: every
    // animal's are read.
    // Errors go to the caller with the rows written so far.
    void GatherConceptionServiceHeatData(
        const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsConceptionDetail,
        std::shared_ptr<jet::ado::Recordset>& rsInCalfRate, std::shared_ptr<jet::ado::Recordset>& rsServiceDetail,
        std::int32_t& lngCalvings, std::shared_ptr<vb::Dictionary>& dicVWPDates,
        std::shared_ptr<vb::Dictionary>& dicFailedDates, std::shared_ptr<vb::Dictionary>& dicAnimalDetail,
        const QString& strCalvedFrom = {}, const QString& strCalvedTo = {}, const QString& strServesFrom = {},
        const QString& strServesTo = {}, const QString& strLactNoAtEvent = {}, bool blnAssumePDPlus = false,
        bool blnFirstServeOnly = false, const QString& strStartFrom = {},
        std::shared_ptr<vb::Dictionary>* dicServesPerCow = nullptr,
        std::shared_ptr<vb::Dictionary>* dicBullStats = nullptr, vb::Variant* vntBullTotals = nullptr,
        jet::RecordsetPtr* rsAnimalsOut = nullptr, const QString& sRptType = {},
        std::shared_ptr<jet::ado::Recordset>* rsFertilityDetail = nullptr, const QString& strEndDate = {},
        std::shared_ptr<jet::ado::Recordset>* rsFirstCalved = nullptr, bool bDairyBreeds = false,
        std::shared_ptr<jet::ado::Recordset>* rsMovementDetail = nullptr, const QString& strCandidates = {});
protected:
    // The month tables of the conception walk: the month-end list (indexes 1
    // to 25, index 0 unused; filled only for "FTCO" or empty), the month
    // tables of window A (dicVWPDates, keys 1 to 72) and window B
    // (dicFailedDates) with their reverse indexes (day number of the first of
    // each month to 1..72) and their ends and starts, and the 21-day period
    // ends (indexes 1 to 20, index 0 unused).
    void SetConceptionReportMonths(const QString& strRptType, std::vector<vb::Date>& dtmMonthEnds,
                                   std::shared_ptr<vb::Dictionary>& dicVWPDates, vb::Dictionary& dicVWPIndex,
                                   vb::Date& dtmVWPEnd, vb::Date& dtmVWPStart,
                                   std::shared_ptr<vb::Dictionary>& dicFailedDates, vb::Dictionary& dicFailedIndex,
                                   vb::Date& dtmFailedEnd, vb::Date& dtmFailedStart,
                                   std::vector<vb::Date>& dtmPeriodEnds, const QString& strStartFrom,
                                   const QString& strEndDate);
    // Replaces each recordset with a new, empty, open in-memory one with its
    // columns.
    void CreateConceptionDetailRS(std::shared_ptr<jet::ado::Recordset>& rsConceptionDetail,
                                  std::shared_ptr<jet::ado::Recordset>& rsInCalfRate,
                                  std::shared_ptr<jet::ado::Recordset>& rsServiceDetail,
                                  std::shared_ptr<jet::ado::Recordset>& rsFertilityDetail,
                                  std::shared_ptr<jet::ado::Recordset>& rsFirstCalved,
                                  std::shared_ptr<jet::ado::Recordset>& rsMovementDetail);
public:
    // ---- end of the conception data


    // ---- Lactation milk summary (CAniReports_MilkSummary.cpp)
    // The completed lactations of the cattle of the selection as a new
    // in-memory recordset rsadoOut (LSID, CowCode, LCNo, CalfDate,
    // CalfDateSort, Yield, DiM, KgPerDay, PoundsPerKg, FatPC, ProteinPC,
    // LactosePC, MOC, MOCPerDay, UseID, DaysToFirstService, NoServices, CI,
    // Comment): the last closed lactation of each animal, or with blnSummary
    // one row per cow averaging all its closed lactations.  *strTotalOut,
    // when given, receives the total line (averages, or with blnForHistory
    // the count of animals listed).  strTypeIn must begin with "B": "S..."
    // raises 98540, anything else 98541.  Errors go to the caller; the result
    // is always Empty.
    vb::Variant GetMilkSummary2(std::shared_ptr<jet::ado::Recordset>& rsadoOut, const QString& strTypeIn,
                                clsAniSelectSQL& clsAniSelectIn, bool blnSummary = false,
                                QString* strTotalOut = nullptr, bool blnForHistory = false);


    // ---- Health query (CAniReports_Health.cpp)
    // SQL of the usage rows (events and treatments, type "U") of a set of
    // animals: one animal (lngLSIDNo) or the animals of a saved query or, with
    // blnFertilityTable, of the fertility table named strLSIDQueryNameIn (its
    // first column the animal number as text).  With blnForAnimalEvents the
    // rows carry LSIDNo, UseID, UseDate ("dd/mm/yyyy"), UseDateSort, UseDesc,
    // UseChecked, UseLink, DSFixed, DSIDType, DSGroup, DeadstockDescription
    // and ActionDesc, ordered by animal, ear tag, date and kind (calvings
    // first); that form takes no report options (5).  Otherwise the report
    // form: one row per usage with the animal's age at it, the usage's own
    // columns, OPName, ActionDesc (the item; "CMT"; the marked quarters or
    // feet after ": "; a diagnosis' or test's result in brackets), Cost, the
    // item's DSFixed, DSIDType, DSGroup, DSQtyFlag, Qty, UOM, SLGDesc and the
    // feed columns (FeedMethodDesc, FeedMethod, FeedActiveStatus,
    // FeedCompleteStatus, FeedStart/EndDate(-Sort), FeedDaysLeft), ordered
    // by animal, date, calvings first and weighings (live before carcass)
    // last.  Weighings (fixed code "V") only with blnIncludeWeights; feeds
    // only with blnFeedDetail (only feeds with blnFeedReportOnly); the item
    // type, group, item, batch and comment (contained), operator, medicine
    // book and diary filters as given.  dicOutFields receives the columns.
    // The report form also gives XLSIDNo (the animal number again, as the
    // selections name it) and DeadstockDescription (the item's own words);
    // with blnAdditionalFields also UseQuarterFL/FR/BL/BR, Result (a test's
    // "Positive", "Negative" or "Inconclusive"), SubClinicalMastitis and
    // SeverityLesion (the mastitis severity or lameness lesion).
    // strSpecialSearch keeps the usages whose special text holds each of its
    // comma-separated pieces (SetSpecialSearch).
    QString HealthQuery(bool blnFormatReport = false, const vb::Variant& dtmFrom = vb::Variant(),
                        const vb::Variant& dtmTo = vb::Variant(), std::int32_t lngLSIDNo = 0,
                        const QString& strLSIDQueryNameIn = {}, bool blnIncludeWeights = false,
                        const QString& strItemType = {}, std::int32_t lngStockGroup = 0, std::int32_t lngItem = 0,
                        const QString& strBatch = {}, const QString& strComment = {}, std::int32_t lngOperator = 0,
                        bool blnMedicineBook = false, bool blnDiary = false, bool blnFeedDetail = false,
                        bool blnFeedReportOnly = false, vb::Dictionary* dicOutFields = nullptr,
                        bool blnFertilityTable = false, bool blnForAnimalEvents = false,
                        bool blnAdditionalFields = false, const QString& strSpecialSearch = {});
    // ---- end of the health query


    // ---- Herd health query parts (CAniReports_HealthEvents.cpp)
    // The text a free-word search of usages is matched against: "(" then,
    // joined by " & ", the words of the marked quarters of an udder or foot
    // item (" Q2 FR RF" ...), the mastitis severity and the lameness lesion
    // (each only when asked for), and always the comment with a blank either
    // side, then ") ".  sSeverity and sLesion are emptied first and receive
    // the severity and lesion expressions used.
    QString SetSpecialStringSQL(bool bIncludeQuarters, bool bIncludeSeverity, bool bIncludeLesion,
                                QString& sSeverity, QString& sLesion);
    // A condition that every comma-separated piece of the search text (as
    // typed, not trimmed) occurs in the special text; "" for a blank search.
    // The pieces go into the statement quoted.
    QString SetSpecialSearch(const QString& sSpecialSQL, const QString& sSpecialSearch);
    // A database expression turning a mastitis case's severity code
    // (Usage.UseDSLoc, for a case with Usage.UseAddInfo1 0 of an item whose
    // fixed code is "Z") into its text; "" when the severity list is empty.
    // sSeverity receives the short codes, three characters a code in code
    // order ("   MI MO SV TX ").
    QString GetSeveritySQL(QString& sSeverity, bool bShortDesc = false, bool bBothDesc = false);
    // A database expression giving a lameness case's lesion text (fixed code
    // "L", lesion code in Usage.UseDSLoc) for the animal type ("ALL": the
    // lesions of every kind); "" when there is none.  sLesion receives the
    // short codes, three characters a code in code order.
    QString GetLesionSQL(const QString& strAniType, QString& sLesion, bool bShortDesc = false, bool bBothDesc = false);
    // The texts those expressions give, by code, in the order they test the
    // codes (the first of a code wins).
    using HealthCodeTexts = std::vector<std::pair<int, QString>>;
    HealthCodeTexts GetSeverityTexts(bool bShortDesc = false, bool bBothDesc = false);
    HealthCodeTexts GetLesionTexts(const QString& strAniType, bool bShortDesc = false, bool bBothDesc = false);
    // The smallest and largest UseQtyPerDay of the item's usages, as they are
    // and rounded to whole numbers (halves to even); all 0 without usages.
    void GetMinMaxUseQtyPerDay(std::int32_t lngDSIDIn, float& sngMinOut, float& sngMaxOut, std::int32_t& lngMinOut,
                               std::int32_t& lngMaxOut);
    // The lameness lesions of the animal type (its first letter): two new
    // dictionaries keyed by lesion code, dicLag the lesion's lag in days and
    // dicLastDate 0.
    void GetLameLagPeriods(const QString& sLSIDType, std::shared_ptr<vb::Dictionary>& dicLag,
                           std::shared_ptr<vb::Dictionary>& dicLastDate);
    // ---- end of the herd health query parts


    // ---- Animal relations (CAniReports_Relations.cpp)
    // An animal (generation 0) and its descendants through their sires and
    // genetic dams over lngNoGenerationsIn generations, of the stock types
    // beginning with strLSIDTypeIn, ordered by generation and birth date;
    // descendants with a delete indicator left out when asked.
    jet::RecordsetPtr AnimalRelationsRecordset(std::int32_t lngLSIDNoIn, std::int32_t lngNoGenerationsIn = 5,
                                               bool blnExludeReferenceAnimals = true,
                                               const QString& strLSIDTypeIn = QStringLiteral("B"));


    // ---- Health, feed and group-feed queries
    // The animals' shares of the feeds given to their management groups
    // (usages of feed items recorded for a group: UseLSID 0, the group in
    // UseAddInfo1, its animal-days over the feed in UseLSSize): one row per
    // feed and stay of the animal in the group that overlap, with LSIDNo,
    // LSEarTag, LSEarTagSort, FeedID (the usage), FeedDesc, UseDSIDType,
    // FeedStartDate/-Sort and FeedEndDate/-Sort (the overlap; no end while
    // both the feed and the stay run), FeedTypeMarker (the method code 4-6),
    // FeedMethod ("D" daily, "Q" a drop of a quantity), FeedActiveStatus ("A"
    // while it runs, else "I"), FeedQuantity and FeedCost (the animal's share:
    // its days in the overlap over the group's animal-days), FeedUoM,
    // AgeAtFeedStartInDays and AgeAtFeedStartInMonths; sorted by
    // "LSEarTagSort, LSIDNo, FeedStartDateSort".  One animal (lngLSIDNo) or
    // those of the saved query strAniQuery (first column the animal number);
    // the date texts bound the feeds.  dicFeedCostByAnimal (made when null)
    // sums each animal's cost share by its number; with
    // blnSetCostsDictionaryOnly the recordset has no rows.
    std::shared_ptr<jet::ado::Recordset> GetGroupFeedsRecords(std::int32_t lngLSIDNo = 0,
                                                              const QString& strAniQuery = {},
                                                              const QString& strDateFrom = {},
                                                              const QString& strDateTo = {},
                                                              std::shared_ptr<vb::Dictionary>* dicFeedCostByAnimal = nullptr,
                                                              bool blnSetCostsDictionaryOnly = false);
    // The statement GetGroupFeedsRecords reads: every stay of the animals (one
    // animal, or those of the saved query strAniQuery) in a group beside each
    // group feed usage of that group (feed types 4 to 6), with the usage's
    // season totals (SeasonQtyPerDay, the sum of its season's UseQtyPerDay;
    // SeasonLSSize, its season's animal-days, each group once; SeasonValue).
    QString GroupFeedsQuery(std::int32_t lngLSIDNo = 0, const QString& strAniQuery = {});


    // ---- end of the health and feed queries

    // ---- The report screen's event lists (CAniReports_HealthLists.cpp)
    // The criteria of the lists: the dates of the usages (none: any), the
    // item type, stock group, item, operator, batch and comment (contained)
    // and the special search of the usages (HealthQuery).
    struct HealthListCriteria {
        vb::Variant dtmFrom, dtmTo;
        QString strItemType;
        std::int32_t lngStockGroup = 0;
        std::int32_t lngItem = 0;
        std::int32_t lngOperator = 0;
        QString strBatch, strComment, strSpecialSearch;
    };
    // The health treatment list of the animals of the saved animal list
    // strAnimalQuery (first column the animal number; its identity columns
    // XLSEarTag ... when it has them): one row per usage (weighings and feeds
    // left out), every cell text, in the column order the list's layout
    // reads (LSIDNo, the identity triples, source, action, quantity, dates,
    // withdrawal ends, ages, cost, batch, operator, usage details, comment,
    // Checked, UseID); dicDef gets that column map.  With blnMedicineBook
    // the medicine book's rows and order instead (MedicineBookRS).
    std::shared_ptr<jet::ado::Recordset> HealthTreatmentListRS(const QString& strAnimalQuery,
                                                               const HealthListCriteria& criteria,
                                                               vb::Dictionary& dicDef, bool blnMedicineBook = false);
    // The medicine record book: the medicines given to the animals, one row
    // per use with its finishing day and the ends of its meat, milk and
    // organic withdrawal periods, in the book's column order.
    std::shared_ptr<jet::ado::Recordset> MedicineBookRS(const QString& strAnimalQuery, const HealthListCriteria& criteria,
                                                        vb::Dictionary& dicDef);
    // The feed report: the feeds recorded for the animals and their shares
    // of their groups' feeds (when no filter the group feeds do not carry is
    // set), each animal's rows together by ear tag and start, in the feed
    // report's column order.
    std::shared_ptr<jet::ado::Recordset> FeedReportRS(const QString& strAnimalQuery, const HealthListCriteria& criteria,
                                                      vb::Dictionary& dicDef);
    // ---- end of the report screen's event lists


    // ---- Beef performance records (CAniReports_Performance.cpp)
    // Each stores the selection's query under strTempQueryNameIn (a plain
    // name: letters, digits and "_"; an older query of that name deleted
    // first, the new one left for the caller to delete) and returns a
    // snapshot of the records, one per beef animal (type beginning with "B",
    // not marked deleted), in ear-tag order.  Money is text in strCurFormat.
    // Errors come back with "<3> CAniReports (UlvAnimals): <member>|" before
    // their source.
    //
    // Cost records: 33 fields (LSIDNo ... TotalCost, TotalPoundsPerKg,
    // LastWeight, DLWG, SaleDate ... FirstWeightDate, LastWeightDate); the
    // source and the on-farm dates go onto the selection when given; the
    // range text restricts TotalCost.  The selection returns its purchase,
    // sale, source and weight columns.
    jet::RecordsetPtr GetCostPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                         const QString& strCostRangeIn = {}, const vb::Variant& vntDOFFromIn = {},
                                         const vb::Variant& vntDOFToIn = {}, std::int32_t lngSourceNAIDIn = 0);
    // Sales records of the animals with a sale invoice: 33 fields; strDateType
    // "E" or "S" bounds the sale invoice's date, "P" the purchase invoice's;
    // lngDestIn the destination's client number (0 any); the profit range on
    // Profit.
    jet::RecordsetPtr GetSalesPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                          const vb::Variant& varDtmMovementDateFromIn = {},
                                          const vb::Variant& varDtmMovementDateToIn = {}, std::int32_t lngDestIn = 0,
                                          const QString& strProfitRangeIn = {}, std::int32_t lngSourceIn = 0,
                                          const QString& strDateType = {});
    // Buy and sell margin records of the animals with a sale invoice: 25
    // fields, the dates bounded as the sales records; the range on Margin.
    jet::RecordsetPtr GetMarginReportData(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                          const QString& strMarginRangeIn = {},
                                          const vb::Variant& varDtmMovementDateFromIn = {},
                                          const vb::Variant& varDtmMovementDateToIn = {},
                                          const QString& strDateType = {}, std::int32_t lngSourceNAIDIn = 0,
                                          std::int32_t lngDestNAIDIn = 0);
    // Profit records of the animals sold: a source line ("S", when bought in)
    // before the destination line ("D") of each, 27 fields; the arguments
    // of the cost records, the range text picking animals by their profit.
    jet::RecordsetPtr GetProfitPerfRecords(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                           const QString& strCostRangeIn = {}, const vb::Variant& vntDOFFromIn = {},
                                           const vb::Variant& vntDOFToIn = {}, std::int32_t lngSourceNAIDIn = 0);
    // Weight gain: the rows of this computer's table "TempWeightGain" + PCID
    // (columns F0 to F28), one per weighed animal (its first and last live
    // weighing, or with blnLast2OnlyIn its last two), then the totals row
    // ("n Animals", averages), which *strTotalLine also receives.
    jet::RecordsetPtr GetWeightReportData(const QString& strTempQueryNameIn, clsAniSelectSQL& clsAniSelectIn,
                                          QString* strTotalLine = nullptr, bool blnLast2OnlyIn = false,
                                          const vb::Variant& vntDOFFromIn = {}, const vb::Variant& vntDOFToIn = {},
                                          std::int32_t lngSourceNAIDIn = 0);
private:
    // The selection the last beef performance records read, its animal
    // numbers kept as this computer's table for GetPerfGroupFeedCosts;
    // dropped once that has read it, by the next records or with this
    // object.
    QString m_perfSelectionQuery;
    QString m_perfSelectionTable;
    const QString& PerfSelectionTable(const QString& strQuery);
    void DropPerfSelection() noexcept;
public:
    // ---- end of the beef performance records
    // The group-feed costs by animal of the selection saved as strAniQuery,
    // as GetGroupFeedsRecords sums them into dicFeedCosts (made when null),
    // straight after this object's beef performance records of that query:
    // read from the animal numbers of the selection the records kept (which
    // then go), without working the selection out again.  Without such
    // records, read from the saved query itself.
    void GetPerfGroupFeedCosts(const QString& strAniQuery, std::shared_ptr<vb::Dictionary>& dicFeedCosts);


    // ---- Sheep report data (libs/animals/sheep/CAniReports_Sheep*.cpp)
    // Query names handed in are work queries of this computer ("TEMP_" ...
    // g_strPCID) and a grouping column is a column of the movement lines;
    // anything else raises 5 before any SQL is made.  Dates: missing, Empty,
    // Null, blank or the zero date set no limit.
    // The flock movement lines (CAniReports_SheepMovements.cpp): stores the
    // 38-column list of every line of the group records of the animal query
    // strTempQueryNameIn (all flock lines when empty) as "TEMP_SDMOVEMENTDATA"
    // + g_strPCID and returns a SELECT over it with the filters.  Direction
    // empty (external lines left out), "ALL", "ON", "OFF", "INT" or "IEXT"
    // (another raises 5); ID type, exclusion and mark are patterns quoted into
    // the statement.
    QString SDMovementDataQuery(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                const vb::Variant& varDtmMovementDateToIn = {}, const QString& strMoveDirectionIn = {},
                                const QString& strMoveIDTypeIn = {}, std::int32_t lngSourceIn = 0,
                                std::int32_t lngDestIn = 0, const QString& strDocNoIn = {},
                                std::int32_t lngCurLocationIn = 0, bool blnIncludeOrder = true,
                                bool blnIncXLSIDPrefix = false, const QString& strExcludeMoveIDTypeIn = {},
                                bool blnForceExcludeAgeingIn = false, const QString& strLSTypeIn = {});
    // The flock numbers and movement book (CAniReports_SheepNumbers.cpp).
    // With blnIncludeIndividual the flock lines are followed (UNION ALL) by
    // the "SMVT" lines of the individually recorded sheep of
    // strTempSIQueryNameIn, the whole in GetMovementsOrderByClause's order.
    QString GetMovementsOrderByClause();
    jet::RecordsetPtr SDMovementData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                     const vb::Variant& varDtmMovementDateToIn = {},
                                     const QString& strMoveDirectionIn = {}, const QString& strMoveIDTypeIn = {},
                                     std::int32_t lngSourceIn = 0, std::int32_t lngDestIn = 0,
                                     const QString& strDocNoIn = {}, std::int32_t lngCurLocationIn = 0,
                                     bool blnIncludeIndividual = false, const QString& strTempSIQueryNameIn = {},
                                     const QString& strTempSIReportQueryIn = {}, const QString& strSexCodeIn = {},
                                     const QString& strRealSexIn = {}, const QString& strOffSexIn = {},
                                     bool blnIncXLSIDPrefix = false);
    // Sum of NetOn (TotNo) with first LSSex and LSBreed, per value of
    // strGroupByIn (one row when empty), of the lines up to the date.
    jet::RecordsetPtr SDNumbersAtUsingTempQuery(const QString& strTempQueryNameIn,
                                                const vb::Variant& varDtmMovementDateToIn = {},
                                                const QString& strGroupByIn = {}, bool blnIncludeIndividual = false,
                                                const QString& strTempSIQueryNameIn = {},
                                                const QString& strTempSIReportQueryIn = {},
                                                const QString& strSexCodeIn = {}, const QString& strRealSexIn = {},
                                                const QString& strOffSexIn = {}, bool blnIncXLSIDPrefix = false,
                                                bool blnIncXLSIDPrefixIndOnly = false);
    std::int32_t SDGetNumbersAtUsingTempQuery(const QString& strTempQueryNameIn,
                                              const vb::Variant& varDtmMovementDateToIn = {},
                                              bool blnIncludeIndividual = false, const QString& strTempSIQueryNameIn = {},
                                              const QString& strTempSIReportQueryIn = {},
                                              const QString& strSexCodeIn = {}, const QString& strRealSexIn = {},
                                              const QString& strOffSexIn = {}, bool blnIncXLSIDPrefix = false);
    // The numbers of the sheep recorded as groups (optionally of one stock
    // type, a sex pattern such as "[LMU]" and a breed) on the farm at a date;
    // with blnIncludeIndividual also the individually recorded sheep of that
    // type ("S*" when none) and breed, picked through the animal selection.
    jet::RecordsetPtr SDNumbersAt(const vb::Variant& varDtmMovementDateToIn, const QString& strGroupByIn = {},
                                  const QString& strSexIn = {}, const QString& strBreedIn = {},
                                  const QString& strLSIDTypeIn = {}, bool blnIncludeIndividual = false,
                                  const QString& strTempSIQueryNameIn = {}, const QString& strTempSIReportQueryIn = {},
                                  const QString& strSexCodeIn = {}, const QString& strRealSexIn = {},
                                  const QString& strOffSexIn = {});
    std::int32_t SDGetNumbersAt(const vb::Variant& varDtmMovementDateToIn, const QString& strSexIn = {},
                                const QString& strBreedIn = {}, const QString& strLSIDTypeIn = {},
                                bool blnIncludeIndividual = false, const QString& strTempSIQueryNameIn = {},
                                const QString& strTempSIReportQueryIn = {}, const QString& strSexCodeIn = {},
                                const QString& strRealSexIn = {}, const QString& strOffSexIn = {});
    // The flock sales (CAniReports_SheepSales.cpp): one row per sale invoice
    // line of the flock records of the query strTempQueryNameIn that a sale
    // movement points to, 24 columns (money texts in strCurFormat), ordered by
    // the invoice date; strDocNoIn a pattern on the movement's mark.  With
    // blnIncludeIndividual the "SSAL" lines of the individually recorded
    // sheep of strTempSIQueryNameIn follow, the whole ordered by InvDateSort.
    jet::RecordsetPtr SDSalesReportData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                        const vb::Variant& varDtmMovementDateToIn = {}, std::int32_t lngDestIn = 0,
                                        const QString& strDocNoIn = {}, bool blnIncludeIndividual = false,
                                        const QString& strTempSIQueryNameIn = {},
                                        const QString& strTempSIReportQueryIn = {}, const QString& strSexCodeIn = {},
                                        const QString& strRealSexIn = {}, const QString& strOffSexIn = {},
                                        bool blnIncXLSIDPrefix = false, std::int32_t lngSireIn = 0);
    // The flock lambing and cost data (CAniReports_SheepFlockLambing.cpp),
    // over the flock records of the work query strTempQueryNameIn (key
    // LSIDNo, or XLSIDNo with blnIncXLSIDPrefix), dates on the usage or
    // invoice date.  Lambings: LSSex, UseDate, UseLSSize of each "B" usage,
    // ordered by date; with blnIncludeIndividual the "SLAM" lambings of the
    // sheep of strTempSIQueryNameIn follow (UNION ALL).
    jet::RecordsetPtr SDLambingData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                    const vb::Variant& varDtmMovementDateToIn = {}, bool blnIncludeIndividual = false,
                                    const QString& strTempSIQueryNameIn = {}, bool blnIncXLSIDPrefix = false);
    // Money per sex (LSSex, PurchCost, HealthEtcCost, FeedCost, LSCost,
    // SaleValue, OtherSalesValue) of the cost lines stored for the call as
    // "TEMP_SDUSAGEDATA" + g_strPCID (dropped again, also on an error); with
    // blnIncludeIndividual the "SFIN" lines of the recorded sheep are added.
    jet::RecordsetPtr SDCostData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                 const vb::Variant& varDtmMovementDateToIn = {}, bool blnIncludeIndividual = false,
                                 const QString& strTempSIQueryNameIn = {}, const QString& strTempSIReportQueryIn = {},
                                 const QString& strSexCodeIn = {}, const QString& strRealSexIn = {},
                                 const QString& strOffSexIn = {}, bool blnIncXLSIDPrefix = false);
    // The flock health events and health assurance record
    // (CAniReports_SheepHealth.cpp): the usages of the flock records of the
    // query strTempQueryNameIn (its LSIDNo column) in the period, with the
    // stock-item, batch, comment and operator filters (batch and comment are
    // LIKE patterns, the comment compared in upper case).  The events have 16
    // columns (21 with the handheld fields) and receive the statement in
    // strSQLOut; the assurance record, the medicines only, 16 columns with
    // the end of the meat withdrawal period.  blnIncludeIndividual adds the
    // recorded sheep of strTempSIQueryNameIn ("SMED" / "SASS") by UNION ALL.
    jet::RecordsetPtr SDHealthEventsData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                         const vb::Variant& varDtmMovementDateToIn, const QString& strDSTypeIn,
                                         std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
                                         const QString& strCommentIn, std::int32_t lngOperatorIn,
                                         bool blnIncludeIndividual, const QString& strTempSIQueryNameIn,
                                         const QString& strTempSIReportQueryIn, const QString& strSexCodeIn,
                                         const QString& strRealSexIn, const QString& strOffSexIn, QString& strSQLOut,
                                         bool blnIncludePocketFields = false, const QString& sSpecialSearch = {});
    jet::RecordsetPtr SDHealthAssuranceData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn = {},
                                            const vb::Variant& varDtmMovementDateToIn = {}, const QString& strDSTypeIn = {},
                                            std::int32_t lngDSGroupIn = 0, std::int32_t lngDSIDNoIn = 0,
                                            const QString& strBatchNoIn = {}, const QString& strCommentIn = {},
                                            std::int32_t lngOperatorIn = 0, bool blnIncludeIndividual = false,
                                            const QString& strTempSIQueryNameIn = {},
                                            const QString& strTempSIReportQueryIn = {}, const QString& strSexCodeIn = {},
                                            const QString& strRealSexIn = {}, const QString& strOffSexIn = {});
    // The lambing data (CAniReports_SheepLambing.cpp).  A ewe's season
    // number at the birth of a lamb (lngLambDOB a day number, 0 no limit):
    // her birth events (fixed item "B" of the type) up to that day, less one;
    // 0 with none.  No or several "B" items raise 78250.
    std::int32_t GetSeasonNo(std::int32_t lngLSIDNoIn, std::int32_t lngLambDOB = 0,
                             const QString& strLSTypeIn = QStringLiteral("S"));
    // The lambing records of individually recorded sheep
    // (CAniReports_SheepLambRecords.cpp): walks the rows of the lambing query
    // strQueryStringIn (one row per weighing, sale or none of a lamb, a lamb's
    // rows together and in date order) and returns an in-memory recordset of
    // one row per lamb ("SLDN", "SLDT" sorted by ewe, "SLSW" weights at 30 to
    // 120 days), per ewe ("SEHS") or per ram ("SSVP"), its columns in a fixed
    // order.  Any other code: a new recordset never opened.  A row without a
    // lamb lists its ewe or ram with no lambs and adds no lamb row.  Texts
    // longer than their column are cut to its width; Null reads as empty or 0.
    std::shared_ptr<jet::ado::Recordset> SILambsRecordset(const QString& strReportType, const QString& strQueryStringIn);
    // Individually recorded sheep (CAniReports_SheepIndividual.cpp).  The
    // query of report code strReportTypeIn over the sheep of the work query
    // strTempSIAnimalsQueryIn: its SQL text, or, with strTempSIReportQueryIn,
    // that text stored under the name and a SELECT over it filtered on the
    // three sex filters.  "SMVT" movements, "SSAL" sales, "SMED" health
    // events, "SASS" health assurance, "SFIN" costs, "SEHS", "SLDT", "SLDN",
    // "SLSW", "SSVP" lambs, "SLAM" lambings and "SFGN" pedigrees; other
    // codes give empty text.
    QString SIReportQueryString(const QString& strTempSIAnimalsQueryIn, const QString& strReportTypeIn,
                                const QString& strTempSIReportQueryIn = {}, const vb::Variant& varDtmDateFromIn = {},
                                const vb::Variant& varDtmDateToIn = {}, const QString& strBreedIn = {},
                                std::int32_t lngCurLocationIn = 0, const QString& strLSIDTypeIn = {},
                                const QString& strSexCodeIn = {}, const QString& strRealSexIn = {},
                                const QString& strOffSexIn = {}, const QString& strMoveDirectionIn = {},
                                const QString& strMoveIDTypeIn = {}, std::int32_t lngDestIn = 0, std::int32_t lngSourceIn = 0,
                                const QString& strDocNoIn = {}, const QString& strDSTypeIn = {}, std::int32_t lngDSGroupIn = 0,
                                std::int32_t lngDSIDNoIn = 0, const QString& strBatchNoIn = {},
                                const QString& strCommentIn = {}, std::int32_t lngOperatorIn = 0,
                                const QString& strGroupByIn = {}, bool blnIncludeOrder = false,
                                bool blnIndividualOnly = false, bool blnFemaleSheep = true,
                                const QString& strSheepStatusIn = QStringLiteral("ANY"), bool blnFullLSTempQuery = false,
                                const QString& strLactNoIn = {}, bool blnIncXLSIDPrefix = false, std::int32_t lngTupIn = 0,
                                std::int32_t lngSireIn = 0, const QString& sSpecialSearch = {});

private:
    // The movement book of the sheep (38 columns as the flock movement
    // lines), stored as "TEMP_SIMOVEMENTDATA" + g_strPCID, and a SELECT over
    // it with the filters; a sex change gives an "Off" and an "On" line.
    QString SIMovementsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                   const vb::Variant& varDtmDateToIn, const QString& strMoveDirectionIn,
                                   const QString& strMoveIDTypeIn, std::int32_t lngSourceIn, std::int32_t lngDestIn,
                                   const QString& strDocNoIn, std::int32_t lngCurLocationIn, bool blnIncludeOrder,
                                   bool blnIncXLSIDPrefix);
    // The sales of the sheep, the columns of the flock sales.
    QString SISalesQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                               const vb::Variant& varDtmDateToIn, std::int32_t lngDestIn, const QString& strDocNoIn,
                               bool blnIncludeOrder, bool blnIncXLSIDPrefix, std::int32_t lngSireIn);
    // The health events, health assurance and cost lines of the sheep
    // (CAniReports_SheepIndividualHealth.cpp).  Events: every usage but
    // weighings, the columns of the flock events (23 with
    // blnIndividualOnly: tag, management code, group, birth date and
    // quantity); assurance: the medicines, the columns of the flock
    // assurance record; financial: the union of usage costs, invoice lines
    // and head sold (MoveDate, LSSex, CostType, Cost, SexCode, LSIDNo).
    QString SIHealthEventsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                      const vb::Variant& varDtmDateToIn, const QString& strDSTypeIn,
                                      std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
                                      const QString& strCommentIn, std::int32_t lngOperatorIn, bool blnIncludeOrder,
                                      bool blnIndividualOnly, const QString& sSpecialSearch);
    QString SIAssuranceQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                   const vb::Variant& varDtmDateToIn, const QString& strDSTypeIn, std::int32_t lngDSGroupIn,
                                   std::int32_t lngDSIDNoIn, const QString& strBatchNoIn, const QString& strCommentIn,
                                   std::int32_t lngOperatorIn, bool blnIncludeOrder, bool blnIndividualOnly);
    QString SIFinancialQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                   const vb::Variant& varDtmDateToIn, bool blnIncXLSIDPrefix);
    // The lambing queries (CAniReports_SheepIndividualLambing.cpp).  Lamb
    // by lamb, one row per weighing (and with blnWithSales per sale, joined
    // by UNION) beside the dam and sire columns asked for; strFocusIn says
    // whether the chosen sheep are the lambs ("L"), their dams ("D") or
    // sires ("S"); the sex filters apply to that animal; lngTupIn the ram
    // the dams were served by, lngSireIn the lambs' sire (0 none).
    QString SILambingQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                 const vb::Variant& varDtmDateToIn, const QString& strSexCodeIn,
                                 const QString& strRealSexIn, const QString& strOffSexIn, const QString& strFocusIn,
                                 bool blnSireColumns, bool blnDamColumns, bool blnWithSales, bool blnFullLSTempQuery,
                                 std::int32_t lngTupIn, std::int32_t lngSireIn);
    // The ewes' lambing events: sex at the lambing, date, number of lambs.
    QString SILambingEventsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                       const vb::Variant& varDtmDateToIn, bool blnIncXLSIDPrefix);
    // Three generations of sires and genetic dams of the chosen sheep (key
    // XLSIDNo), on the farm, and with the status "S" or "ANY" for rams the
    // semen sires of insemination items.
    QString SIGeneticsQueryString(const QString& strTempSIAnimalsQueryIn, bool blnFemaleSheep,
                                  const QString& strSheepStatusIn);
    // The flock cost lines (MoveDate, LSSex, CostType, Cost, SexCode, LSIDNo):
    // usages, purchase and sale lines and sale deductions, joined by UNION.
    QString SDCostQueryString(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                              const vb::Variant& varDtmMovementDateToIn, bool blnIncXLSIDPrefix);

public:
    // ---- end of the sheep report data

    // ---- The sheep and goat movement book
    // (libs/animals/sheep/CAniReports_SheepMovementBook*.cpp).  The caller
    // names the book's two stock types in g_sPrimaryEnterprise and
    // g_sSecondaryEnterprise first.  Nothing is written to the data set.
    // One species' numbers at 30 month ends: rows 1 to 30 (oldest first),
    // column 1 the month "MMM-YY", 2 animals at home, 3 on a keep; index 0 of
    // either dimension is unused.
    using MovementBookNumbers = std::array<std::array<vb::Variant, 4>, 31>;
    // The registers (one record per movement of each listed animal) and the
    // movement lines (one per group that moved together) of sheep and goats,
    // the monthly numbers, and per line (its MoveOrdinal) an array whose
    // cells 1 and 2 list the line's animal and movement numbers joined by
    // "|".  Dates at day 0 set no limit; sMoveType "ON" arrivals, any other
    // text departures; sEID a piece of electronic identification;
    // lSourceOrDest a customer the movement came from or went to.
    void GetMerivoMovementData(std::shared_ptr<jet::ado::Recordset>& rsRegisterSheep,
                               std::shared_ptr<jet::ado::Recordset>& rsRegisterGoats,
                               std::shared_ptr<jet::ado::Recordset>& rsMovementsSheep,
                               std::shared_ptr<jet::ado::Recordset>& rsMovementsGoats,
                               MovementBookNumbers& vntNumbersSheep, MovementBookNumbers& vntNumbersGoats,
                               vb::Date dtmMoveDateFrom = vb::Date(), vb::Date dtmMoveDateTo = vb::Date(),
                               const QString& sMoveType = {}, const QString& sEID = {}, std::int32_t lSourceOrDest = 0,
                               vb::Date dtmNumbersUpTo = vb::Date(), vb::Dictionary* dicAnimalMovements = nullptr);
    // The movements behind one line, for amending it: by the line's entry in
    // the book's dictionary (a list of movement numbers joined by ","), or by
    // the line's values (a condition over the amendment query).  The
    // recordsets are dynasets of the animal, movement, invoice and previous
    // movement columns.  Only a list of digits and commas, and only a
    // condition as GetMerivoAmendMovementWhere writes it, are accepted
    // (anything else raises 5).
    void GetMerivoMoveIDList(const vb::Dictionary& dicMoveDetail, std::int32_t lMoveOrdinal, QString& sMoveIDs);
    QString GetMerivoAmendMovementWhere(std::int32_t lMoveLSID = 0, const QString& sMoveLSIDType = {},
                                        std::int32_t lMoveDateSort = 0, std::int32_t lEventType = 0,
                                        std::int32_t lSourceNAID = 0, const QString& sMoveTrans = {},
                                        const QString& sMoveTransReg = {}, float sngMoveTransHours = 0,
                                        const QString& sMoveDesc = {}, const QString& sMoveDocNo = {});
    void GetMerivoAmendMovementsRS(jet::RecordsetPtr& rsAmendMoves, const QString& sMoveIDs);
    void GetMerivoAmendMovementsRS2(jet::RecordsetPtr& rsAmendMoves, const QString& sWhere);

private:
    // A new, open, empty book recordset: mode "R" the register, "M" the
    // movement lines.
    void CreateMovementBookRS(std::shared_ptr<jet::ado::Recordset>& rsBook, const QString& sMode);
    // Adds and saves one record: mode "R" from the current animal and
    // movement rows with the date the animal came onto the holding, mode "M"
    // from a movement line buffer (cells 0 to 20).
    void AddMovementBookRows(jet::ado::Recordset& rsBook, const jet::Recordset* rsAnimal, const jet::Recordset* rsMove,
                             const vb::VariantArray* vntLine, const QString& sMode, vb::Date dtmOnDate);
    // Puts one species' lines in book order, carries the running totals
    // (lTotals[species][1 home, 2 keep]) through them and drops the lines the
    // filters exclude; dicLineEIDs lists each line's identifications.
    void SetMovementBookTotals(jet::ado::Recordset& rsMoves, std::array<std::array<std::int32_t, 3>, 3>& lTotals,
                               vb::Date dtmMoveDateFrom, vb::Date dtmMoveDateTo, const QString& sMoveType,
                               const QString& sEventOrder, const QString& sEID, const vb::Dictionary& dicLineEIDs,
                               std::int32_t lSourceOrDest, int iSpecies);

public:
    // ---- end of the sheep and goat movement book

    // ---- Mastitis severities: begin
    // The mastitis severities (Code, FullDescription, ShortDescription):
    // 0 Unknown, 1 Mild MI, 2 Moderate MO, 3 Severe SV, 4 Toxic TX.
    // strList, when given, gets the full descriptions in code order joined by
    // ";"; dicShortCodes each short description to its code (the empty text
    // to 0).
    std::shared_ptr<jet::ado::Recordset> GetMastitisSeverityRS(QString* strList = nullptr,
                                                               vb::Dictionary* dicShortCodes = nullptr);
    // ---- Mastitis severities: end

    // ---- Dairy performance report data (CAniReports_DairyPerformance.cpp).
    // Errors go on with "<3> CAniReports (UlvAnimals): <member>|" before their
    // source.
    // The dairy cost records of the selection (its returns LactNo,
    // LastCalved, MilkStatus and ConditionScore are set): per cow the
    // calvings and dryings-off of her current lactation, or one row without a
    // usage date, with LSIDNo, LSIDType, LSMgtCode, LSMgtCodeSort,
    // LSEarTagSort, LSName, LSNameSort, NameTag, NameTagSort, LSDepType (the
    // condition score, "###0.0"), UseDate, UseDSIDType, DSFixed, LactNo,
    // MilkStatus and LastCalvedDate; by management code, cows before heifers,
    // calving date, animal and event date.  The selection's queries are
    // deleted and the selection released.
    jet::RecordsetPtr GetDairyCostPeformanceData(std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn);
    // The latest valid milk-recording date of the stock type (zero date: none).
    vb::Date GetCurMRecDate(const QString& strLSIDTypeIn, bool blnQORDIn = false);
    // The milk performance records of the selection at the type's latest
    // recording on or before dtmCurRecDateIn and the two before it (fields as
    // the milk performance layout keys them, the ear tag only blnForPemble):
    // one row per animal recorded on one of those days, the bulk tanks (type
    // "M...") last.  vntDatesOut gets the three dates, indices 1 to 3, as
    // "dd/mm/yy" ("" where there is none).
    std::shared_ptr<jet::ado::Recordset> MilkPerformanceRS(vb::Date dtmCurRecDateIn, const QString& strLSIDTypeIn,
                                                           std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                           vb::Variant& vntDatesOut, bool blnForPemble = false,
                                                           bool blnQORDIn = false);
    // The milk yield performance records of the selection over the
    // recording days given (newest first: the recording reported on and the
    // six before it, as the report's interval thins them; days after the
    // seventh are not read): one row per selected cow recorded on one of the
    // days, then the bulk tanks (type "M..."), fields as the yield
    // performance layout keys them (49, or 50 with the ear tag when
    // blnForPemble).  A recording's yield is "#0.0" with its sort key; the
    // change from the recording before it (the next older day, when she was
    // recorded on it and gave milk) in whole per cent followed by "%", its
    // whole number, and the days between.  vntDatesOut gets the days,
    // indices 1 to 7, as "dd/mm/yy" ("" where there is none).  The
    // selection's queries are deleted afterwards.
    std::shared_ptr<jet::ado::Recordset> MilkYieldPerformanceRS(const std::vector<vb::Date>& dtmRecordingsIn,
                                                                std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                                vb::Variant& vntDatesOut, bool blnForPemble = false);
    // The yield by month calved records of the selection (the month view of
    // the yield performance) over the recording days given, newest first:
    // the one reported on and the three before it (later days are not
    // read).  One line per calving month of the cows (kind "C", second
    // lactation on) and of the heifers ("H", first lactation), then the
    // lines of all cows ("D"), all heifers ("I") and both together ("Z"),
    // in that order; the 22 fields of the month layout.  For each recording
    // the animals of the line that gave milk, their kilograms per animal
    // ("#0.0"), in total ("#0") and the line's share of the recording's
    // total ("#0.0"); a recording without a yield leaves its cells empty.
    // Bulk tanks are left out.  vntDatesOut gets the days, indices 1 to 7,
    // as "dd/mm/yy" ("" where there is none).  The selection's queries are
    // deleted afterwards.
    std::shared_ptr<jet::ado::Recordset> MilkYieldBrinkmanshipRS(const std::vector<vb::Date>& dtmRecordingsIn,
                                                                 std::shared_ptr<clsAniSelectSQL>& clsAniSelectIn,
                                                                 vb::Variant& vntDatesOut);
    // ---- end of the dairy performance report data

    // ---- end of the members

private:
    // The main statement of MovementQuery8 (saved as "TEMP_MOVEMENTS" +
    // g_strPCID); strFilterIn is the filter text built there.
    QString MovementReportQueryString(bool blnForHerdBookIn, const QString& strFilterIn, bool blnForMovementReportIn,
                                      const QString& strTempQueryNameIn, bool blnADOQueryIn, bool blnFormatIn);
};
