#pragma once
// The animal library's handling object: the fertility, milk, days-at-risk and
// Johne's work it does on the open data set (g.DBDll) for the program.  Its
// members are kept in one source file per topic.
#include "libs/animals/Identify.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Object.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }
class CFertility;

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
    // Works out the days-at-risk figures of the animal again.  Nothing is kept yet.
    void SetLivestockDaysAtRisk(const QString& strEnterprise = QStringLiteral("B"), std::int32_t lngLSIDNo = 0);


    // ---- Milk recordings, lactation figures and days at risk (CAniHandling_Milk.cpp)
    // The enterprise's valid milk-recording dates, newest first, into
    // rsAllDates (Code: day number; FullDescription: "dd/mm/yy"), and into
    // rsThisHerd those of the stock type within the date range (texts empty:
    // no limit) and the top-N count (0: all): "To " and the date, or the date
    // alone with blnDateOnlyAsText; with blnUseMonths one row per month end.
    void GetRecordingDatesRS1(const QString& strLSType, std::shared_ptr<jet::ado::Recordset>& rsThisHerd,
                              std::shared_ptr<jet::ado::Recordset>& rsAllDates, bool blnUseMonths = false,
                              bool blnOnlyLastDateInFinalMonth = false, std::int32_t lngTopN = 0,
                              const QString& strDateFrom = QString(), const QString& strDateTo = QString(),
                              bool blnDateOnlyAsText = false, bool blnCellCountRecordings = false,
                              bool blnAllDatesWhenNoIndividualRecordings = false);
    // The valid recording dates of the whole enterprise, newest first.
    std::shared_ptr<jet::ado::Recordset> GetMilkRecordingDatesRS(bool blnCellCountRecordings = false);
    // One cow's milk figures between two dates: kg, value, kg per day, last
    // recording date, fat %, protein %, lactose %, cell count.
    void GetCowLactationMilkDetails(std::int32_t lngLSIDNo, const QString& strLSType, const vb::Date& dtmStart,
                                    const vb::Date& dtmEnd, double& dblKg, double& dblValue, double& dblKgPerDay,
                                    vb::Date& dtmLastRecording, double& dblFatPct, double& dblProteinPct,
                                    double& dblLactosePct, double& dblCellCount);


    // ---- Johne's disease tests (CAniHandling_Johnes.cpp)
    // The Johne's data of one animal for report type 2 (full test details):
    // the test recordset, the results and statuses arrays (one row per month,
    // five columns, both indexes from 1), the cow's current status code, the
    // status colours ("NEGATIVE", "UNCERTAIN", "PROVISIONALLYPOSITIVE",
    // "POSITIVE" and the others, each a red, green, blue array) and the months
    // shown in one window.  Until the Johne's engine is built the tests and
    // arrays come back empty and the status unknown; the colours are given.
    void GetJohnesData(std::shared_ptr<jet::ado::Recordset>& rsTests,
                       std::vector<std::vector<vb::Variant>>& vntResults,
                       std::vector<std::vector<vb::Variant>>& vntStatuses, std::int32_t lngLSIDNo,
                       QString& strCurrentStatus, vb::DictionaryPtr& dicStatusColours, long& lngMonthsToShow,
                       int intReportType);
    // True when any Johne's result is on file.
    bool JT_CheckData();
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
