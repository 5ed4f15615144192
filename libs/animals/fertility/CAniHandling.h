#pragma once
// The animal library's handling object: the fertility, milk, days-at-risk and
// Johne's work it does on the open data set (g.DBDll) for the program.  Its
// members are kept in one source file per topic.
#include "libs/animals/Identify.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Object.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }

#include <QString>

#include <cstdint>

class CAniHandling : public vb::Object, public ulvanimals::HasIdentify {
public:
    CAniHandling();
    ~CAniHandling() override;

    // ---- Fertility data of the animals, checked events, due dates, action
    // table and vets' action list (share "fertrun": CAniHandling_Fertility.cpp,
    // CAniHandling_Actions.cpp)
    // Works out the fertility data of the animals again (lngLSIDNo: of that
    // animal only).  Nothing is kept yet.
    void GatherFertilityData(const vb::Variant& dtmWorking = vb::Variant(), std::int32_t lngLSIDNo = 0,
                             const QString& strLSType = QStringLiteral("B"), std::int32_t lngGroup = 0,
                             const QString& strSex = QString(), std::int32_t intStatus = 1,
                             bool blnExcludeReference = true);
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
};
