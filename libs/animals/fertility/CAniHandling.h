#pragma once
// The animal library's handling object: the fertility, milk, days-at-risk and
// Johne's work it does on the open data set (g.DBDll) for the program.  Its
// members are kept in one source file per topic.
#include "libs/animals/Identify.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Object.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }
class CFertility;
class CLivestock;

#include <QString>

#include <cstdint>

class CAniHandling : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniHandling();
    ~CAniHandling() override;

    // ---- Fertility data of the animals, checked events, due dates, action
    // table and vets' action list (share "fertrun": CAniHandling_Fertility.cpp,
    // CAniHandling_Actions.cpp)
    // Brings the shared fertility picture on g (g_rsFertilityData and the
    // fertility lists) up to date through the engine in report mode: every
    // animal of the stock type on the holding, or the one animal lngLSIDNoIn.
    // dtmTodayIn empty or 0: the working date.  A whole-herd run first takes
    // off the lists the animals of its stock type it no longer selects.
    // Nothing happens while g.g_NoFertility is set.
    void GatherFertilityData(const vb::Variant& dtmTodayIn = vb::Variant(), std::int32_t lngLSIDNoIn = 0,
                             const QString& strLSTypeIn = QStringLiteral("B"), std::int32_t lngGroupIn = 0,
                             const QString& strSexIn = QString(), std::int32_t aslStatus = 1,
                             bool blnExcludeReferenceAnimals = true);
    // Marks the animal's uses of the stock item dated within the check
    // interval up to dtmDate as checked, apart from the usage numbers in
    // strUseIDtoExclude (digits and commas only).  lngChkInterval 0: the
    // item's own interval; 0 or less found: nothing is marked.
    void UpdateCheckedEventsForLSID(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate,
                                    const QString& strUseIDtoExclude = QString(), std::int32_t lngChkInterval = 0);
    // Asks, one open vet action required at a time (up to 30 days after the
    // new action), whether the new action completes it; Yes marks it checked
    // and sets bUpdateFertility, Cancel stops and clears
    // g.g_bRunUpdateVetActionRequired.
    void UpdateVetActionRequiredForLSID(std::int32_t lLSID, const QString& sNewAction, vb::Date dtmActionDate,
                                        const QString& sLSIDType, const QString& sDSIDType, const QString& sDSFixed,
                                        bool& bUpdateFertility);
    // The fertility action table: the planned actions (FertilityActionTable
    // codes 1-7) due within fourteen days of dtmTodayIn or overdue, one row
    // per animal and action with its one-week and two-week day keys, and the
    // day parameters behind them.  sAnimalQuery: a saved selection's name or
    // a bracketed SELECT carrying XLSIDNo and XLSMgtCodeSort.
    void GetFertilityActionTableData(std::shared_ptr<jet::ado::Recordset>& rsFATData, vb::Date dtmTodayIn,
                                     vb::DictionaryPtr& dicDayParameters, const QString& sAnimalQuery = QString(),
                                     const QString& sLSIDType = QStringLiteral("B1"));
    // The vets' action list for a herd visit on dtmVADate: each animal on the
    // farm that day with an action due, followed by its events since calving
    // and its recent medicine treatments.  Negative day counts read the herd
    // parameters; negative check windows switch the check off.
    void GetVetsActionListData(std::shared_ptr<jet::ado::Recordset>& rsVALData, vb::Date dtmVADate,
                               std::int32_t lTreatmentsInLastDays, std::int32_t lVWP, std::int32_t lHeat,
                               std::int32_t lServeToPD, std::int32_t lPreNCFromDays, std::int32_t lPreNCToDays,
                               std::int32_t lPostNCFromDays, std::int32_t lPostNCToDays,
                               const QString& sAnimalQuery = QString(), const QString& sLSIDType = QStringLiteral("B1"),
                               std::int32_t lCapDays = 60);


    // ---- Milk recordings, lactation figures and days at risk (libs/animals/milk)
    // The enterprise's valid recording dates: rsAllRecordings all of them
    // (column MADate, newest first), rsThisRecordings a picker list of them
    // (Code: day number; FullDescription: "To dd/mm/yy") within the date
    // window (texts that read as no date set no limit), at most
    // lngTopXRecordsIn + 1 of them (0: all), or with blnUseMonthsIn the newest
    // date and then one month end per older month.
    void GetRecordingDatesRS1(const QString& strLSIDTypeIn, std::shared_ptr<jet::ado::Recordset>& rsThisRecordings,
                              std::shared_ptr<jet::ado::Recordset>& rsAllRecordings, bool blnUseMonthsIn = false,
                              bool blnOnlyLRDInFinalMonthIn = false, std::int32_t lngTopXRecordsIn = 0,
                              const QString& strDateFromIn = QString(), const QString& strDateToIn = QString(),
                              bool blnDateOnlyasTextIn = false, bool blnQORDIn = true,
                              bool blnLoadAllDatesIfNoIORDsIn = false);
    // The valid recording dates of one enterprise (stock type), newest first,
    // as a copy of the list this object keeps; nullptr after blnReset.  A date
    // is valid when more cows than the "BMHdForValidRec" head count had a
    // complete recording (or, with blnQORDIn, a cell count only) that day.
    std::shared_ptr<jet::ado::Recordset> GetMilkRecordingDatesRS(const QString& strEnterpriseIn, bool blnQORDIn,
                                                                 bool blnReset = false,
                                                                 bool blnLoadAllDatesIfNoIORDsIn = false);
    // One MilkAn row as a recordset's fields give its numbers (NumberValue):
    // animal, day, the three quantities, fat, protein, lactose, cell count.
    struct PlainRecording {
        std::int32_t lsid = 0;
        double day = 0, q1 = 0, q2 = 0, q3 = 0, fat = 0, protein = 0, lactose = 0, cells = 0;
    };
    // One cow's milk figures over a window of her lactation, worked out
    // between her recordings and the herd's recording days.  Every output is
    // optional (nullptr: not wanted).  rsRecordingsIn (herd days, ascending
    // MADate) and rsRecsforGetCow (all cows' recordings by animal and date)
    // let a caller walk a herd: their cursors are left for the next cow.
    // vDailyYields gets elements 1 to (end - start) + 1 (element 0 unused).
    // Errors are shown in the library's error box; the call then returns.
    void GetCowLactationMilkDetails(
        std::int32_t lngLSIDNoIn, const QString& strLSIDTypeIn, vb::Date dtmLactStartIn, vb::Date dtmLactEndIn,
        std::int32_t* lngKgOut = nullptr, std::int32_t* lngValueOut = nullptr, float* sngKgDayOut = nullptr,
        float* sngLastRecOut = nullptr, float* sngFatPCOut = nullptr, float* sngProteinPCOut = nullptr,
        float* sngLactosePCOut = nullptr, std::int32_t* lngCellCountOut = nullptr, std::int32_t* lng305KgOut = nullptr,
        float* sng305FatPCOut = nullptr, float* sng305ProteinPCOut = nullptr, float* sng305LactosePCOut = nullptr,
        std::int32_t* lng305CellCountOut = nullptr, std::int32_t* lng305RecordingsOut = nullptr, bool blnQORDIn = false,
        std::shared_ptr<jet::ado::Recordset>* rsMilkDetailOut = nullptr, bool blnNoTotalsIn = false,
        std::int32_t* lng3xMilkingOut = nullptr, bool blnMaintain305RecordingCountIn = false,
        const std::shared_ptr<jet::ado::Recordset>& rsRecordingsIn = nullptr,
        const jet::RecordsetPtr& rsRecsforGetCow = nullptr, std::int32_t* lngNoTests = nullptr,
        std::int32_t* lng305NoTests = nullptr, std::int32_t* lng305_3xMilkingOut = nullptr,
        std::int32_t* lngAverageCellCount = nullptr, std::int32_t* lng305AverageCellCount = nullptr,
        bool bOfficialYieldOnly = false, bool bICARRecording = false, bool bPartLactation = false,
        vb::Date dLastCalved = vb::Date(), vb::Date dDryDate = vb::Date(), vb::Date dNextCalved = vb::Date(),
        bool bSetDailyYields = false, vb::VariantArray* vDailyYields = nullptr, bool blnFlagsFromValuesIn = false,
        const PlainRecording* plainRecordingsIn = nullptr, std::size_t plainRecordingCountIn = 0);
    // (blnFlagsFromValuesIn: rsRecsforGetCow is read without IORD and QORD,
    // whose rows are official by their values: two of the yield, fat, protein
    // and lactose above nought, or with blnQORDIn a cell count and none of
    // fat, protein and lactose; Null counts as nought.  plainRecordingsIn: the
    // cow's recordings from the first one to walk, as the numbers a recordset
    // of them gives, in place of rsRecsforGetCow; official by their values.)
    // The recordings the next LoadRecordingsByEnterprise of this object reads,
    // for a caller that reads them again: those dated after fromDay, in stored
    // order.  complete says whether every row read was taken (each animal a
    // whole number, each day a date, each value a plain number); without it
    // the rows are of no use.
    struct RecordingsRead {
        double fromDay = 0;
        bool complete = false;
        std::vector<PlainRecording> rows;
    };
    // Where that read keeps them (nullptr: nowhere); the caller's to clear.
    void KeepRecordingsRead(RecordingsRead* into) { m_keepRecordings = into; }
    // The recordings the next LoadRecordingsByEnterprise of this object walks
    // in place of reading them itself: a caller's snapshot of every row of
    // MilkAn with its MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat,
    // MAProtein, MALactose and MACellCount, left at its first row
    // (nullptr: read them).  Taken by that read only.
    void ReadRecordingsFrom(jet::RecordsetPtr rs) { m_recordingsFrom = std::move(rs); }
    // The management movements (of type M) that read reads, of the animals
    // asked for (numbers in ascending order), for a caller that reads them
    // again: each one's animal and day as numbers, its kind and stock type as
    // read, in stored order.  complete says whether the read ran and gave
    // every such movement's day as a plain number of the calendar; without it
    // the rows are of no use.
    struct MovementRead {
        std::int32_t lsid = 0;
        double day = 0;
        vb::Variant idType, lsidType;
    };
    struct MovementsRead {
        std::vector<std::int32_t> animals;
        bool complete = false;
        std::vector<MovementRead> rows;
    };
    void KeepMovementsRead(MovementsRead* into) { m_keepMovements = into; }
    // Gives the cow object her recordings of every lactation: her own and one
    // for each valid herd date she was not recorded on, gaps interpolated,
    // each with the days it stands for, and a closing recording on the
    // lactation's last day.  rsAllCowsRecordings (all cows by stock type,
    // animal and date) is walked forward from where the previous cow left it.
    // Errors are shown in the library's error box; the call then returns.
    void SetCowLactationMilkDetails(CLivestock& cCow, const jet::RecordsetPtr& rsAllCowsRecordings,
                                    const std::shared_ptr<jet::ado::Recordset>& rsOfficialRecordings = nullptr,
                                    vb::Date dtmCurrentLactationToDate = vb::Date(), bool blnQORDIn = false,
                                    bool bOfficialYieldOnly = false, bool bICARRecording = false);
    // A herd's valid recording days (rsOfficialRecordings above) read once in
    // day order, for a walk of its cows that need not move their cursor for
    // each cow.  A day that cannot be read raises its error when the walk
    // comes to it, as the cursor's walk raises it.
    struct HerdRecordingDays {
        std::vector<vb::Date> days;
        std::vector<std::exception_ptr> errors;   // by day, or none at all
        std::exception_ptr failure;              // the days could not be read
    };
    static HerdRecordingDays ReadHerdRecordingDays(const std::shared_ptr<jet::ado::Recordset>& rsOfficialRecordings);
    // As above, with the herd's days read beforehand.  With
    // blnFlagsFromValuesIn, rsAllCowsRecordings is read without IORD and
    // QORD, and a row is official by its values as those flags would have
    // it: two of the yield (above nought and at most 99), fat, protein and
    // lactose above nought, or with blnQORDIn a cell count above nought
    // and none of fat, protein and lactose.  The lactations before
    // lngFirstLactationIn are walked as the others (the cursors are left
    // where they leave them) but give the cow none of their recordings.
    void SetCowLactationMilkDetails(CLivestock& cCow, const jet::RecordsetPtr& rsAllCowsRecordings,
                                    const HerdRecordingDays& herdDays, vb::Date dtmCurrentLactationToDate,
                                    bool blnQORDIn, bool bOfficialYieldOnly, bool bICARRecording,
                                    bool blnFlagsFromValuesIn = false, std::int32_t lngFirstLactationIn = 1);
    // Whether every row of a recordset of recordings (MAQty1 to MAQty3,
    // MAFat, MAProtein, MALactose, MACellCount) holds plain numbers whose
    // flags the values give as the query's tests would (see above); the
    // recordset is left on its first row.
    static bool RecordingValuesGiveFlags(jet::Recordset& rs);
    // The feed one cow ate within the window: kilograms, their value, and the
    // kilograms of A feed (feed type 1 or less) and B feed.
    void GetCowLactationFeedDetails(std::int32_t lngLSIDNoIn, vb::Date dtmLactStartIn, vb::Date dtmLactEndIn,
                                    std::int32_t& lngKgOut, std::int32_t& lngValueOut, float& sngAKgOut,
                                    float& sngBKgOut);
    // A report over many cows reads their group feeds and recordings once:
    // each cow's group-feed uses (items of type "ZG") as the feed member
    // reads them, and all recordings of the animals by animal and date with
    // the flags the lactation members read, with where each animal's rows
    // begin.
    struct FeedUse {
        vb::Variant date, days, feedType, qtyPerDay, cost;
    };
    using HerdFeedUses = std::map<std::int32_t, std::vector<FeedUse>>;
    static HerdFeedUses ReadHerdFeedUses(const std::vector<std::int32_t>& animals);
    // As above, over the cow's uses read beforehand (none: no feed).
    static void GetCowLactationFeedDetails(const std::vector<FeedUse>& uses, vb::Date dtmLactStartIn,
                                           vb::Date dtmLactEndIn, std::int32_t& lngKgOut, std::int32_t& lngValueOut,
                                           float& sngAKgOut, float& sngBKgOut);
    struct HerdRecordings {
        jet::RecordsetPtr rs;                       // every recording, by animal and date
        std::map<std::int32_t, long> firstRow;      // each animal's first row (absolute position)
    };
    // (dtmAfterIn: only recordings after it, when it is set; no cow's window
    // may start before it.)
    static HerdRecordings ReadHerdRecordings(const std::vector<std::int32_t>& animals, vb::Date dtmAfterIn = vb::Date());
    // Puts the cursor on the cow's first recording after dtmAfterIn (or past
    // the last row when she has none), for GetCowLactationMilkDetails'
    // rsRecsforGetCow.
    static void PlaceCowRecordings(HerdRecordings& recordings, std::int32_t lngLSIDNoIn, vb::Date dtmAfterIn);
    // Adds one on-farm period of the animal to its days-on-farm record in
    // g.g_dicDaysOnFarm: the report months and months of age, or (with both
    // lactation dates set) the first twelve months of its current or previous
    // lactation.  A record is an array of rows 1 to 4 (element 0 unused), each
    // an array of months 0 to cnstDaysOnFarmMonthsToReturn of day counts.
    void ProcessDaysOnFarmInMonth(std::int32_t lngLSIDNo, vb::Date dtmOnFarm, vb::Date dtmOffFarm, vb::Date dtmDoB,
                                  vb::Date dtmLactStart = vb::Date(), vb::Date dtmLactEnd = vb::Date(),
                                  bool blnUpdateLact = false, bool blnCurrentLact = true);
    // Rebuilds the days-on-farm records of a stock type (lngLSIDNo below 1)
    // or of one animal from its movements, calvings and dryings-off.  Does
    // nothing in the vet-practice flavour (g.conXavora).
    void SetLivestockDaysAtRisk(const QString& strEnterprise = QStringLiteral("B"), std::int32_t lngLSIDNo = 0);

private:
    // One row of the recording table: its day, the nearest usable values
    // before and after it, its own yield, components and cell count (NaN:
    // the field held no value) and whether it is an official recording.
    struct RecordingTableRow {
        std::array<double, 22> v{};
        bool official = false;
    };
    // Builds the shared recordings-by-enterprise recordset on g.
    void LoadRecordingsByEnterprise();
    void CalcPeriodKg(std::int32_t lngDays, double dblKgPerDay, bool blnComponent, double dblComponent,
                      bool blnPercentage, double& dblResult);
    // Adds a row to the recording table, growing it 20 rows at a time.
    RecordingTableRow& AddRecordingRow(std::int32_t& n);
    // Fills the table's missing yields and components (rows 1 to n).
    void CompleteRecordingTable(std::int32_t n, const std::array<std::array<double, 2>, 4>& startLast,
                                const std::array<std::array<double, 2>, 4>& startNext,
                                std::array<double, 3>& officialPercentages, bool bOfficialYieldOnly);
    // Rows 1 to the room; element 0 unused.  Kept between calls.
    std::vector<RecordingTableRow> m_recordingTable;
    // The last valid-dates list built, and what it was built for.
    QString m_strDatesEnterprise;
    std::shared_ptr<jet::ado::Recordset> m_rsValidDates;
    std::int32_t m_lngDatesQORDMode = 0;
    RecordingsRead* m_keepRecordings = nullptr;
    jet::RecordsetPtr m_recordingsFrom;
    MovementsRead* m_keepMovements = nullptr;
    bool m_blnDatesLoadAll = false;
    friend class CAniHandlingMilkLactation;

public:


    // ---- Johne's disease tests (libs/animals/johnes)
    // The report modes of GetJohnesData.
    enum JohnesReports : int {
        JR_CURRENT_STATUS = 1,
        JR_FULL_TEST_DETAILS = 2,
        JR_HERD_SUMMARY_GRAPHICAL = 3,
        JR_RESULTS_BY = 4,
        JR_XMILKAN_UPDATE = 5,
        JR_HERD_SUMMARY = 6,
        JR_RECORDING_EXCEPTIONS = 7,
        JR_FULL_TEST_DETAILS_CUR_STATUS = 8,
    };
    // A 1-based table of values: element 0 of the rows and of each row is
    // unused.  A one-dimensional array is handed back as row 1.
    using JohnesArray = std::vector<std::vector<vb::Variant>>;

    // Feeds one result (0 negative, 2 positive, else uncertain) of animal
    // lLSIDNo into the object's status series and returns her status code
    // after it: "-", "U", "PP" or "P".  A new animal number, animal 0 or
    // bReset starts a new series.  sResultString gets the result word, long
    // ("Negative") with bFullResultsString, short ("Neg") otherwise.
    QString JT_GetStatus(std::int32_t lLSIDNo, std::int16_t iResult, vb::Date dDate, bool bReset = false,
                         QString* sResultString = nullptr, bool bFullResultsString = false);
    // Whether a cow of lactation lLCNo, last tested on dLastTest (the zero
    // date: never), of status sCurStatus with iTestCount tests, is due a test
    // on dNewTest.
    bool JT_TestNow(std::int32_t lLCNo, vb::Date dLastTest, vb::Date dNewTest, const QString& sCurStatus,
                    std::int16_t iTestCount, vb::Date dDOB = vb::Date());
    // The results of animal lngRecordID, or (0) every result with a result
    // code of 0 or more, oldest first, as an updatable recordset.
    void JT_GetResultsData(jet::RecordsetPtr& rsData, std::int32_t lngRecordID = 0);
    // True when any Johne's result is on file.
    bool JT_CheckData();
    // The imported sample lines as an in-memory recordset (Seq, Code,
    // PlateId, PlateLoc, LSID); rsData is left unset when there are none.
    vb::Variant JT_LoadRSXMA(std::shared_ptr<jet::ado::Recordset>& rsData);
    // Runs the status rules over the results of the animals the sample lines
    // are linked to, once per sample line; lngLSIDNo above 0 keeps to that
    // animal's lines.
    vb::Variant JT_ProcessSelection(std::int32_t lngLSIDNo = 0);
    // The status code's text (long, short or very short), sort (0 unknown to
    // 4 positive), fill colour and its parts, and text colour parts.  The code
    // comes in through sStatus and the text goes out through it.
    vb::Variant JT_GetStatusString(QString& sStatus, std::int32_t* lStatusSort = nullptr,
                                   std::int32_t* lStatusColour = nullptr, bool bShortDesc = false,
                                   std::int32_t* lStatusColourR = nullptr, std::int32_t* lStatusColourG = nullptr,
                                   std::int32_t* lStatusColourB = nullptr, bool bForBulkTank = false,
                                   std::int32_t* lStatusColourRText = nullptr,
                                   std::int32_t* lStatusColourGText = nullptr,
                                   std::int32_t* lStatusColourBText = nullptr, bool bVeryShortDesc = false);
    // The data of every Johne's report in one call (see JohnesReport.h for
    // the rows and arrays of each mode).  The outs behind null pointers are
    // not wanted.  sAniQuery names a saved selection carrying XLSIDNo.
    // Modes 3 and 5 leave rsJohnesTests as it was.  Stored animal links of
    // the sample lines and results are never rewritten: programme type "N"
    // links them to its pseudo animals for the call only.
    void GetJohnesData(std::shared_ptr<jet::ado::Recordset>& rsJohnesTests, JohnesArray& vntJohnesData1,
                       JohnesArray& vntJohnesData2, const QString& sAniQuery = {}, std::int32_t lLSIDNo = 0,
                       const QString& sEnterprise = {}, const QString& sDateFrom = {}, const QString& sDateTo = {},
                       bool bLastResultOnly = false, bool bCurrentResult = false, QString* sCurrentStatus = nullptr,
                       vb::DictionaryPtr* dicGraphColours = nullptr, std::int32_t* lNoMonthsToShow = nullptr,
                       bool bOnFarmAtDateTo = false, bool bHasCalved = false,
                       JohnesReports jrReportType = JR_FULL_TEST_DETAILS,
                       vb::DictionaryPtr* dicRejectedAnimals = nullptr, const QString& sOZRIProgType = {},
                       vb::Date* dtmTestDateOut = nullptr);

private:
    // The Johne's status series: the animal, the results fed, the last three
    // result codes (oldest first) and whether she has become positive.
    std::int32_t m_jtSeriesLSID = 0;
    std::int32_t m_jtSeriesCount = 0;
    std::vector<std::int16_t> m_jtWindow;
    bool m_jtPositive = false;

public:

    // ---- Breeding-company export: begin
    // Writes the breeding company's data file of each service asked for into
    // the folder: strFileType "G" (GMS), "R" (RMS) or "B" (both, GMS first),
    // each named the file name (empty: the open data set's), "_", the
    // service and ".CSV".  Another type shows the warning "File type must be
    // 'G' - GMS, 'R' - RMS Or 'B' - Both!" and writes nothing
    // (libs/animals/movements/CAniHandling_Genus.cpp).  True when the
    // files were written.
    bool ExportGenusDataFile(const QString& strFileType, const QString& strFolder, vb::Date dtmFileDate,
                             const QString& strEnterprise, const QString& strFileName);
    // ---- Breeding-company export: end

    // ---- end of the members

private:
    // ---- Due dates of planned fertility actions, from the engine's state
    // of one animal (fertrun: CAniHandling_DueDates.cpp).  A negative day
    // count is looked up from the herd parameters of strLSIDType's species
    // and kept in the caller's variable; the empty date: not due.  A cap
    // (lngCapDays > 0 and a report date) drops a date more than lngCapDays
    // days before dtmReportDate.
    vb::Date GetFirstHeatDueDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType,
                                 std::int32_t lngCapDays, vb::Date dtmReportDate);
    vb::Date GetDryOffDueDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType);
    vb::Date GetServeDueDate(CFertility& objFertility, std::int32_t& lngHeiferDays, std::int32_t& lngVWPDays,
                             std::int32_t& lngReturnDays, const QString& strLSIDType, std::int32_t lngCapDays,
                             vb::Date dtmReportDate);
    vb::Date GetFirstReturnDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType,
                                std::int32_t lngCapDays, vb::Date dtmReportDate);
    vb::Date GetSecondReturnDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType,
                                 std::int32_t lngCapDays, vb::Date dtmReportDate);
    vb::Date GetPDDueDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType,
                          bool blnExcludeUEAfterPDPlus, std::int32_t lngCapDays, vb::Date dtmReportDate);
    vb::Variant GetCalvingDueDate(CFertility& objFertility);
    vb::Date GetNotServedActionDate(CFertility& objFertility, std::int32_t& lngVWPDays, std::int32_t& lngHeiferDays,
                                    const QString& strLSIDType, std::int32_t lngCapDays, vb::Date dtmReportDate,
                                    std::int32_t lngDaysAfterFailure);
    vb::Date GetPostNCActionDate(CFertility& objFertility, vb::Date dtmVisitDate, std::int32_t lngFromDays,
                                 std::int32_t lngToDays);
    vb::Date GetPreNCActionDate(CFertility& objFertility, vb::Date dtmVisitDate, std::int32_t lngFromDays,
                                std::int32_t lngToDays);
    // Lets the tests reach the due-date rules.
    friend class CAniHandlingDueDatesTest;
};
