#pragma once
// The udder-health index engine.  One object serves one run of the
// udder-health driver: the driver sets it up for one report type and one
// recording date, the herd event loop feeds it one cow at a time with her
// movements, events and milk recordings in date order, and at the end the
// engine either writes every cow's months into the computer's working table
// TEMP_OZRI_TABLE<PCID> (WriteOZRIDataToFile) or, for the herd summary and
// the lameness list, completes its herd monthly details (FinalizeArray) and
// hands them out (GetMonthlyDetails, GetMDMap).
//
// Calling order: SetReportDetail; AniSelectQuery; CreateOZRIMonthEndDates;
// SetReportDataStructure; for each cow in ascending LSIDNo SetLSIDNo, then per
// dated row CheckPseudoRecordings, CheckDryDate, SetEventMonth and the
// matching Process member; SetLSIDNo(0); WriteOZRIDataToFile, or FinalizeArray
// and the two dictionaries; release.
//
// Report months: slot 0 is the newest report month, higher slots go back in
// time to m_lngMonthsToReturn (N); N + 1 means before the window.  A cow's
// monthly data are one fixed-width text per monthly field, one slot per
// month, month 0 first; every write goes through SetMonthValue/SetMonthText.
//
// Only one run at a time may hold a computer's working table: the engine
// claims it in SetReportDataStructure and gives it back when it is released.
#include "libs/animals/Identify.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CAniHandling;

// What the herd summary reads of a cow passed over in its run (off the farm
// before the run's first month end): the day of her last calving, and the
// days of her first and last services since and their number, as her months
// would read them back (0 for none).
struct OZRIPassedOverCow {
    std::int32_t lngLSID = 0;
    double dblCalvedDate = 0, dblFirstServeDate = 0, dblLastServeDate = 0, dblNoServes = 0;
};

class clsOZRIReports : public vb::Object, public ulvanimals::HasIdentify {
public:
    clsOZRIReports();
    ~clsOZRIReports() override;
    clsOZRIReports(const clsOZRIReports&) = delete;
    clsOZRIReports& operator=(const clsOZRIReports&) = delete;

    // The engine's own error numbers (component error base plus 4000 ...).
    static constexpr std::int32_t ErrNoReportType = -2147217504;     // "No Report Type Set!"
    static constexpr std::int32_t ErrNoMonthsToReturn = -2147217503; // "No Months to Return Set!"
    static constexpr std::int32_t ErrRunInProgress = -2147217502;    // a second run on this computer
    static constexpr std::int32_t ErrWorkingTable = -2147217501;     // the old working table stayed, wrong columns
    static inline const QString ErrSource = QStringLiteral("clsOZRICowDetail");

    // ---- Set-up
    // Stores the report's settings, re-sorts the recordings "MADate ASC",
    // reads the six thresholds and builds the blank slot texts.  Calling it
    // again replaces every value.
    void SetReportDetail(const QString& strRptTypeIn, vb::Date dtmRecordingDate, const QString& strEnterprise,
                         std::int32_t lngMonthsToReturn, bool blnAddAllAnimals, bool blnPredictHighSCCFromCM,
                         bool blnCurrentLactEventsOnly, std::shared_ptr<jet::ado::Recordset>& rsADORecordingsIn,
                         bool* bNoRecordings = nullptr);
    // Name of the saved query that selects the cows (stored trimmed).
    void AniSelectQuery(const QString& strQueryName) { m_strAniSelectQuery = strQueryName.trimmed(); }
    // Fresh monthly details, the field map, the blank month template, and the
    // working table dropped and created for the report type.  Claims the
    // computer's run (ErrRunInProgress when another engine holds it) and
    // stops with ErrWorkingTable when an old table of other columns stays.
    void SetReportDataStructure();

    // ---- Report months
    void CreateOZRIMonthEndDates(bool blnUseMonthsIn, bool blnAddLastYearsDateIn, bool blnRecDateInIsCurrentIn,
                                 bool blnUseActualRecDateIn, std::int32_t& lngLastYearsMonthOut,
                                 std::int32_t& lngLast3MonthOut,
                                 std::shared_ptr<jet::ado::Recordset>* rsMonthEndsOut = nullptr);
    // The month of an event date, given the slot the caller's month-end
    // cursor stands at; dtmRecordingDate is not used.
    void SetEventMonth(vb::Date dtmEventDate, std::int32_t lngRecordingMonth, vb::Date dtmRecordingDate,
                       bool blnOnOffFarm, std::int32_t& lngCurMonth, bool blnAddLastYearsDateIn);

    // ---- One cow
    void SetLSIDNo(std::int32_t lngLSID, std::int32_t& lngLSIDOut, std::int32_t lngThisMonth,
                   std::int32_t& lngCurMonth, std::int32_t lngCurrentMonthIn, jet::RecordsetPtr& rsRecordings,
                   vb::Date dtmDueDateIn = vb::Date());
    void CheckDryDate(vb::Date dtmCheckDate, std::int32_t lngThisMonth);
    void CheckPseudoRecordings(vb::Date dtmCheckDate, std::int32_t lngThisMonth, std::int32_t& lngCurMonth,
                               std::int32_t lngCurrentMonth);
    void ProcessOnFarm(vb::Date dtmOnFarm, std::int32_t lngThisMonth, bool blnSetData = true);
    void ProcessCalving(jet::RecordsetPtr& rsEvents, jet::RecordsetPtr& rsRecordings, jet::RecordsetPtr& rsMoveOff,
                        std::int32_t lngThisMonth, std::int32_t lngCurrentMonth, bool blnSetData = true);
    // The fixed code of each product by its number (trimmed), for events
    // that carry their product's number (UseDSID) in place of its code
    // (DSFixed); none: the events carry their codes.
    void SetEventProductCodes(std::shared_ptr<const std::unordered_map<std::int32_t, QString>> codes);
    void ProcessPD(vb::Date dtmPDDate, const QString& strPDResult, std::int32_t lngCurrLactNo,
                   std::int32_t lngThisMonth, std::int32_t lngCurMonth, std::int32_t lngCurrentMonth);
    void ProcessHeat();
    void ProcessServed(vb::Date dtmServeDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                       std::int32_t lngCurrentMonth, bool blnSetData = true);
    void ProcessImplant(vb::Date dtmImplantDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                        std::int32_t lngCurrentMonth, bool blnSetData = true);
    void ProcessRunWith();
    void ProcessDry(vb::Date dtmDryDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                    std::int32_t lngCurrentMonth, bool blnSetData = true);
    void ProcessWeighed();
    void ProcessMastitis(vb::Date dtmMastitisDate, std::int32_t lngMastitisQFL, std::int32_t lngMastitisQFR,
                         std::int32_t lngMastitisQBL, std::int32_t lngMastitisQBR, bool blnMastitisSubClinical,
                         std::int32_t lngMastitisSeverity, std::int32_t lngThisMonth, std::int32_t& lngCurMonth,
                         const QString& strLactNoRangeIn, const QString& strDiMRangeIn, bool blnSetData = true);
    void ProcessLame(vb::Date dtmLameDate, std::int32_t lngCurrLactNo, std::int32_t lngThisMonth,
                     std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth);
    void ProcessAbort(std::int32_t lngThisMonth);
    void ProcessOffFarm(vb::Date dtmOFFDate, const QString& strMoveSubType, const QString& strInvComment,
                        std::int32_t lngThisMonth, std::int32_t lngCurrentMonth, bool blnSetData = true);
    // The same with the invoice's comment asked for only when it is read (a
    // death within a week of her last clinical case); an empty function
    // gives no comment.
    void ProcessOffFarm(vb::Date dtmOFFDate, const QString& strMoveSubType,
                        const std::function<QString()>& fnInvComment, std::int32_t lngThisMonth,
                        std::int32_t lngCurrentMonth, bool blnSetData = true);
    void ProcessRecording(vb::Date dtmRecDate, double dblYield, double dblSCC, double dblFat, double dblProtein,
                          double dblLactose, std::int32_t lngThisMonth, std::int32_t& lngCurMonth,
                          std::int32_t lngCurrentMonth, bool blnSetData = true, bool blnPseudoRecording = false);

    // ---- End of the run
    // One row per cow and report month of the report type's window, all in
    // one transaction (nothing is written when a row fails).
    void WriteOZRIDataToFile();
    // Called by WriteOZRIDataToFile for each row it makes, in order: the
    // columns' names and the row's values (a column a report type leaves out
    // is not among them); the row is written into the table only when it
    // answers true.
    using WrittenRowFn = std::function<bool(const std::vector<QString>& columns, const std::vector<vb::Variant>& values)>;
    void OnWrittenRow(WrittenRowFn fn) { m_fnWrittenRow = std::move(fn); }
    // "HDSUM": completes every cow's months; incrementProgress (may be empty)
    // is called once per cow, as a progress object's IncrementProgress.
    void FinalizeArray(const std::function<void()>& incrementProgress = {});
    // The herd monthly details (key LSIDNo, item the cow's array of field
    // texts, element 0 unused, then by map position) and the field map (key a
    // monthly field name, item its position from 1); the objects themselves,
    // null before SetReportDataStructure.
    vb::DictionaryPtr GetMonthlyDetails() const { return m_dicMonthlyDetails; }
    vb::DictionaryPtr GetMDMap() const { return m_dicMDMap; }

    // ---- Read-only views for readers and tests
    QString RptType() const { return m_strRptType; }
    std::int32_t MonthsToReturn() const { return m_lngMonthsToReturn; }
    vb::Date MonthEnd(std::int32_t lngMonth) const;
    // The first day a cow's rows can count on in the run: a cow all of whose
    // rows come before it, and who is off the farm after them, gets months
    // of no figure and is not among the monthly details.  Unset where every
    // other cow is kept (blnAddAllAnimals, but for the herd summary), for the
    // lameness list, and while a report month has no date.
    vb::Date FirstCountedDay() const;
    // A cow the herd loop passes over is handed in with her events up to
    // the recording date, in the loop's order (the event's day, type and, of
    // a "ZZ" event, fixed code), then closed.  Only the herd summary keeps
    // anything of her: its fertility figures read every cow's last calving
    // and services since, in the herd or not, and those alone of a cow whose
    // rows all come before the first counted day (PassedOverCows, in the
    // order the cows came).
    void PassOverEvent(vb::Date dtmEvent, const QString& strType, const QString& strFixed);
    void PassOverCow(std::int32_t lngLSID);
    const std::vector<OZRIPassedOverCow>& PassedOverCows() const { return m_vecPassedOver; }
    std::int32_t LastDatedMonth() const { return m_lngLastDatedMonth; }
    // The working table's name on this computer.
    static QString WorkingTableName();
    // The working table's column names for a report type, in table order.
    static QStringList WorkingTableColumns(const QString& strRptType);
    // The monthly field names of a report type's map, in position order.
    static QStringList MonthlyFieldNames(const QString& strRptType);
    // Width of a monthly field's slot (0 for an unknown name).
    static std::int32_t FieldWidth(const QString& strField);
    // Whether an udder-health run holds this computer's working table now.
    static bool RunInProgress();
    // The slot text of month m of a field of the current cow (empty when the
    // field is not in the map or the month is outside 0..N).
    QString CowMonthSlot(const QString& strField, std::int32_t lngMonth) const;

protected:
    // ---- Monthly slots of the cow in hand
    void BuildBlankMonthTemplate();
    void ResetCowMonthData();
    void SetMonthValue(std::int32_t lngMonth, std::int32_t lngField, std::int32_t lngWidth, double dblValue,
                       std::int32_t lngDecimals, bool blnAdd, bool blnCarryForward, bool blnKeepSet);
    void SetMonthText(std::int32_t lngMonth, std::int32_t lngField, std::int32_t lngWidth, const QString& strText,
                      bool blnCarryForward);
    static QString RepeatString(std::int32_t lngCount, const QString& vntText);
    // Position of a monthly field in the map, 0 when the run has no such field.
    std::int32_t FieldPos(const QString& strField) const { return m_mapFieldPos.value(strField, 0); }
    bool HasField(const QString& strField) const { return m_mapFieldPos.contains(strField); }

    // ---- Herd monthly details
    void BuildMonthlyFieldMap();
    // Adds the cow in hand under m_lngLSID to the monthly details.
    void AddCowToMonthlyDetails();
    // A stored cow's array of field texts as the engine's working copy.
    static std::vector<QString> StoredCowMonths(const vb::Variant& vntMonths);
    // Takes this computer's run for this engine (ErrRunInProgress when held).
    void ClaimRun();
    // Reading a slot as the writers and readers do: a number when the text,
    // trimmed, spells one (a blank slot does not).
    static bool SlotNumber(const QString& strText, std::int32_t lngStart, std::int32_t lngWidth, double& dblOut);
    // The number a whole-number slot of the width reads back after the value
    // is written into it (0 where it reads as none).
    static double SlotReadsBack(double dblValue, std::int32_t lngWidth);
    // A month's days at risk split into dry-period and lactation days (the
    // first 30 after a calving are dry-period days); lngCountedSince: the
    // days already counted since the calving.
    static std::pair<std::int32_t, std::int32_t> SplitDaysAtRisk(std::int32_t lngDaysAtRisk,
                                                                 std::int32_t lngCountedSince, bool blnEarliestMonth);

    // ---- Cow state, recordings and infection status
    void ResetCowState();
    void ApplyRecordingToMonth(std::int32_t lngThisMonth, std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth,
                               bool blnSetData);
    void SetLactationToDateYields(std::int32_t lngCurrentMonthIn, jet::RecordsetPtr& rsRecordings);
    void UpdateInfectionStatus(std::int32_t lngThreshold);
    void SetDryPeriodOutcome(std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth, bool blnSetData);
    void SetMonthStatusCodes(const vb::Variant& vntMonth, const QString& strStatus, const QString& strINF,
                             const QString& strDP, const QString& strDPSuccess, const QString& strLIMI,
                             const QString& strDCT, bool blnSetData);

    // ---- Working table
    // The CREATE TABLE statement of the report type.
    static QString WorkingTableDefinition(const QString& strRptType);
    void PrepareWorkingTable();
    // Drops the working table (true when it is gone or was never there).
    virtual bool DropWorkingTable(jet::DatabasePtr& db);

    // ---- Set-up and run state
    QString m_strRptType;
    vb::Date m_dtmRecordingDate;
    QString m_strEnterprise;
    std::int32_t m_lngMonthsToReturn = 0;
    bool m_blnAddAllAnimals = false;
    // The cows passed over in a herd-summary run, and the one being handed in.
    std::vector<OZRIPassedOverCow> m_vecPassedOver;
    OZRIPassedOverCow m_passingOver;
    bool m_blnPredictHighSCCFromCM = false;
    bool m_blnCurrentLactEventsOnly = false;
    std::shared_ptr<jet::ado::Recordset> m_rsRecordings;
    std::int32_t m_lngSCCEarlyThresh = 0;
    std::int32_t m_lngSCCMainThresh = 0;
    std::int32_t m_lngDCTMainThresh = 0;
    std::int32_t m_lngDCTHeiferThresh = 0;
    std::int32_t m_lngDryPeriodLen = 0;
    std::int32_t m_lngCMRElapse = 0;
    QString m_strZeros4, m_strZeros10, m_strZeros1, m_strZeros2, m_strSpaces4, m_strSpaces5, m_strZeros5,
        m_strSpaces15, m_strSpaces10;
    QString m_strAniSelectQuery;
    vb::DictionaryPtr m_dicMonthlyDetails;
    vb::DictionaryPtr m_dicMDMap;
    QHash<QString, std::int32_t> m_mapFieldPos; // the same map for quick look-ups
    // Each field of the map with its position and slot width, looked up once
    // per value written.
    QHash<QString, std::pair<std::int32_t, std::int32_t>> m_mapFieldSlot;
    // The slots of the field names written most, kept by where each name's
    // text stands (the names are the engine's own literals) with a copy of
    // the text it is checked against; emptied with the map.
    struct SlotMemo {
        const QChar* at = nullptr;
        QString name;
        std::pair<std::int32_t, std::int32_t> slot{0, 0};
    };
    std::array<SlotMemo, 256> m_aSlotMemo{};
    // The position and width of a field of the map ({0, 0} for one it lacks).
    std::pair<std::int32_t, std::int32_t> FieldSlot(const QString& strField);
    // The fields a calving's look ahead reads of each stream, found by name
    // once for the recordset they belong to (afresh when a stream is another).
    struct StreamFields {
        std::weak_ptr<jet::Recordset> bound;
        std::array<const jet::Field*, 4> fields{};
    };
    StreamFields m_calvingEvents, m_calvingRecordings, m_calvingDepartures;
    std::shared_ptr<const std::unordered_map<std::int32_t, QString>> m_pEventCodes;
    bool m_blnHoldsRun = false;                 // this engine holds the computer's run
    QString m_strRunPCID;                       // the computer whose run it holds

    // ---- Report months
    std::vector<vb::Date> m_adtmMonthEnds; // slots 0..N, vb::Date() = empty
    std::int32_t m_lngLastDatedMonth = 0;
    std::int32_t m_lngLastYearsMonth = 0;
    std::shared_ptr<jet::ado::Recordset> m_rsHerdRecordings; // "MADate", latest first
    // The days of m_rsHerdRecordings in its order, read once from the list
    // they are kept with for the walks over them.
    std::shared_ptr<jet::ado::Recordset> m_rsHerdDaysRead;
    std::vector<vb::Date> m_adtmHerdDays;
    bool m_blnHerdRecordingsExist = false;
    std::unordered_set<std::int32_t> m_dicRecordingDates; // herd recording days as day numbers

    // ---- Monthly slots (index = field position; element 0 unused)
    std::vector<QString> m_vntMonthTemplate;
    std::vector<QString> m_vntCowMonths;

    // ---- The cow in hand
    std::int32_t m_lngLSID = 0;
    vb::Variant m_vntFirstRecBookmark;
    bool m_blnDry = true;
    bool m_blnInMilk = false;
    bool m_blnOnFarm = false;
    bool m_blnCowHasData = false;
    bool m_blnClosingCow = false;
    std::int32_t m_lngLactNo = 0;
    vb::Date m_dtmCalvingDate, m_dtmDryDate;
    // The drying-off date the dry-cow therapy window was last worked out
    // for, and the window's first day (three months before it).
    vb::Date m_dtmDCTFromDryDate, m_dtmDCTFrom;
    bool m_blnDCTFromKnown = false;
    vb::Date m_dtmLactStart, m_dtmLactEnd, m_dtmLast305Start, m_dtmLast305End;
    vb::Date m_dtmLYLactStart, m_dtmLYLactEnd, m_dtmLY305Start, m_dtmLY305End;
    std::int32_t m_lngLast305LactNo = 0;
    std::int32_t m_lngLY305LactNo = 0;
    vb::Date m_dtmCurRecDate;
    vb::Date m_dtmLastRecDate;
    double m_dblSCC = 0, m_dblYield = 0, m_dblFat = 0, m_dblProtein = 0, m_dblLactose = 0;
    double m_dblLastSCC = 0, m_dblPrevSCC = 0;
    std::int32_t m_lngPrevSCCThresh = 0;
    std::int32_t m_lngDCTThresh = 0;
    // Mastitis cases: latest dates, cure follow-ups ((0) following, (1) first
    // of its quarter, (2)..(4) the counts since, -1 none) and their months.
    vb::Date m_dtmLastCMDate, m_dtmLastSMDate;
    std::array<vb::Variant, 5> m_avntCMCure;
    std::array<vb::Variant, 5> m_avntSMCure;
    std::int32_t m_lngCMCureMonth = -1;
    std::int32_t m_lngSMCureMonth = -1;
    // Case memory per quarter (ANI_HEALTH_QUARTER 0..4): latest case date of
    // the quarter in the period and its dry-period-origin flag.
    struct QuarterCase {
        vb::Date dtmDate;
        bool blnDryOrigin = false;
    };
    std::array<QuarterCase, 5> m_avntQuarterCM{};
    std::array<QuarterCase, 5> m_avntQuarterSM{};
    // Drying-off, service and implant.
    std::int32_t m_lngDryMonth = -1;
    vb::Date m_dtmLastDryDate;
    std::int32_t m_lngServeDay = 0, m_lngServeMonth = 0;
    std::int32_t m_lngImplantDay = 0, m_lngImplantMonth = 0;
    // Infection state.
    QString m_strCurrentINF = QStringLiteral("COUNINF");
    QString m_strPreviousINF;
    std::array<std::int32_t, 3> m_alngInfSCCs{-1, -1, -1}; // oldest first, -1 empty, 0 uncertain
    QString m_strThirtyDayINF;
    QString m_strDCTStatus = QStringLiteral("CODCTUNI");
    std::array<QString, 5> m_vntDryOffHistory; // (1)..(4); element 0 unused
    std::int32_t m_lngDPOutcomeMonth = -1;
    // Flags of the recording being applied.
    bool m_blnThirtyDayRec = false;
    bool m_blnPredictedHigh = false;
    bool m_blnUncertainRec = false;
    bool m_blnFirstRecPending = false;
    // Milk figures of a lactation, made on first use.
    std::shared_ptr<CAniHandling> m_objAniHandling;

    // ---- Helpers of the cow members (recordings, events, mastitis cases)
public:
    // Refuses a run whose lactation-number or days-in-milk range text cannot
    // be read: raises 10000 "Unknown Range Selector Type" before any cow is
    // fed, so that a bad text gives one message, not one per mastitis case.
    static void CheckMastitisRanges(const QString& strLactNoRange, const QString& strDiMRange);

protected:
    // The write modes of the month slots.
    enum class SlotMode { InMonth, AddInMonth, FromMonthOn, AddFromMonthOn, FromFirstUnsetOn };
    // Writes a number (dates as day numbers) into a monthly field of the cow
    // in hand with the field's own width; a field the run's map lacks, or a
    // month outside 0..N, is left alone.
    void PutMonthValue(const QString& strField, std::int32_t lngMonth, double dblValue, SlotMode mode);
    // An event's day in the month it fell in and the run's current month.
    void PutEventDay(const QString& strField, double dblDay, std::int32_t lngCurMonth, std::int32_t lngCurrentMonth);
    void PutMonthText(const QString& strField, std::int32_t lngMonth, const QString& strText, bool blnFromMonthOn);
    // The dry state a drying-off leaves (event or expected date): mastitis
    // memory cleared, drying-off history moved on, infection state reset.
    void ApplyDryState();
    // Whether a diagnosis or lameness counts for the current month of the
    // action list (within a month of the recording date, or in the current
    // lactation when the report counts only its events).
    bool CurrentEvent(vb::Date dtmEvent, std::int32_t lngCurrLactNo) const;
    // Whether a value meets a report range text; the text is read once.
    bool MeetsRange(const QString& strRange, double dblValue);
    QHash<QString, bool> m_hshRangeReadable;
    WrittenRowFn m_fnWrittenRow;
};
