#pragma once
// The generic animal report screen: one form that shows the animal list
// reports and herd analyses named by a report code.  A caller loads it, calls
// frmGenericAniReportSetUpParams with the code and its arguments, and shows
// it.  The screen lays out the criteria the code needs, has the animal
// library select the animals and build the report data, and lays the data
// into its grids.
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class ListView;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
class Timer;
} // namespace forms
namespace chart { class MSChart; }
namespace reportviews { enum class ViewGroup : int; }
class clsGraphCrosshairs;
namespace jet::ado { class Recordset; }
namespace report { class Report; class ReportPreview; struct Tool; }
class CAniReports;
class CReports;
class CReportsEvents;
class clsAniSelectSQL;
class clsAniSelectReturns;
class clsAniSelectSelections;
class ulvCheckBox;
class ulvCombo;
class ulvGrid;
class ulvHGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

// The screen's callback object handed to its report object: the form handles
// its events (the totals lines while a report is laid out).
class GenericAnimalReportsHelper;

class frmGenericAniReport : public forms::Form, public ResizableForm {
public:
    frmGenericAniReport();
    ~frmGenericAniReport() override;

    // ---- Controls of the criteria panel, the report frame, the filter panel
    // and the report views
    forms::ComboBox *cboType = nullptr, *cboRType = nullptr, *cboPhysGroup = nullptr, *cboRPhysGroup = nullptr,
                    *cboBreed = nullptr, *cboRBreed = nullptr, *cboGenMale = nullptr, *cboSex = nullptr,
                    *cboRSex = nullptr, *cboStatus = nullptr, *cboAge = nullptr, *cboWeight = nullptr,
                    *cboLactNo = nullptr, *cboEvent1 = nullptr, *cboEvent2 = nullptr, *cboADOEvent1 = nullptr,
                    *cboADOEvent2 = nullptr, *cboADOEvent3 = nullptr, *cboADOEvent4 = nullptr,
                    *cboPMBCriteria1 = nullptr, *cboPMBCriteria2 = nullptr, *cboPMBCriteria3 = nullptr,
                    *cboPMBCriteria4 = nullptr, *cboPMBCriteria5 = nullptr, *cboParameter = nullptr,
                    *cboParameter1 = nullptr;
    forms::CheckBox *chkLastCalved = nullptr, *chkShowLast6WeeksOnly = nullptr, *chkDOB = nullptr,
                    *chkUseDate = nullptr, *chkUseDate1 = nullptr, *chkUseDate2 = nullptr, *chkEvent1 = nullptr,
                    *chkEvent2 = nullptr, *chkEvent3 = nullptr, *chkEvent4 = nullptr, *chkPMBCriteria = nullptr,
                    *chkPMBUseDates = nullptr, *chkVALDetailed = nullptr, *chkVALMedication = nullptr,
                    *chkVALFertility = nullptr;
    forms::DTPicker *dtpLCFrom = nullptr, *dtpLCTo = nullptr, *dtpDoBFrom = nullptr, *dtpFrom = nullptr,
                    *dtpTo = nullptr, *dtpFrom1 = nullptr, *dtpTo1 = nullptr, *dtpFrom2 = nullptr, *dtpTo2 = nullptr,
                    *dtpEvent1 = nullptr, *dtpEvent2 = nullptr, *dtpPMBCriteriaFrom = nullptr,
                    *dtpPMBCriteriaTo = nullptr, *dtpVALDate = nullptr;
    forms::TextBox *txtEvent1 = nullptr, *txtEvent2 = nullptr, *txtEvent3 = nullptr, *txtPMBCriteria1 = nullptr,
                   *txtPMBCriteria2 = nullptr, *txtVALNSB = nullptr, *txtVALPoNCFrom = nullptr,
                   *txtVALPoNCTo = nullptr, *txtVALPrNCFrom = nullptr, *txtVALPrNCTo = nullptr,
                   *txtVALS2PD = nullptr, *txtVALVWP = nullptr, *txtVALMedInLast = nullptr,
                   *txtVALRemainOnRpt = nullptr, *txtHHALag = nullptr, *txtHHATarget = nullptr;
    forms::OptionButton *optAll = nullptr, *optAtFoot = nullptr, *optDaily = nullptr, *optMonthly = nullptr,
                        *optWeaned = nullptr, *optWeekly = nullptr;
    forms::CommandButton *cmdHelp = nullptr, *cmdAbandon = nullptr, *cmdPrint = nullptr, *cmdDelete = nullptr,
                         *cmdCommit = nullptr, *cmdMastitisToggle = nullptr, *cmdGraphBack = nullptr,
                         *cmdGraphForward = nullptr, *cmdDateBack = nullptr, *cmdDateForward = nullptr,
                         *cmdPMBToggle = nullptr, *cmdExtraHelp = nullptr, *cmdFindCow = nullptr;
    forms::FlexGrid *msgReport = nullptr, *flexReport = nullptr, *flexReport1 = nullptr;
    chart::MSChart *graReport = nullptr, *graReport1 = nullptr;
    forms::TabStrip* tabRptView = nullptr;
    forms::ListView* lvPMBCriteriaGrp = nullptr;
    forms::Frame *Frame2 = nullptr, *fraPembleCriteria = nullptr, *fraRptCriteria = nullptr,
                 *fraAniCriteriaHolder = nullptr, *fraEventCriteriaHolder = nullptr, *fraHHA = nullptr,
                 *fraVAL = nullptr, *fraRptView = nullptr, *fraRptGridHolder = nullptr, *fraCalculating = nullptr;
    forms::PictureBox *picNotesHolder = nullptr, *picSplitter = nullptr, *picTabCover = nullptr,
                      *picRecInterval = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Timer* tmrFertIndWarn = nullptr;
    forms::Label *lblAction = nullptr, *lblAddInfoLabel = nullptr, *lblAddInfoLabel1 = nullptr,
                 *lblAgeUnit = nullptr, *lblAniLactNo = nullptr, *lblAniSelInfo = nullptr, *lblDateFrom = nullptr,
                 *lblDateTo = nullptr, *lblEnterprise = nullptr, *lblFertIndWarn = nullptr,
                 *lblGeneralInfo = nullptr, *lblGroup = nullptr, *lblLCFrom = nullptr, *lblLCTo = nullptr, *lblNoEvents = nullptr,
                 *lblPMBCriteriaFrom = nullptr, *lblPMBCriteriaTo = nullptr,
                 *lblPMBCriteriaGrp = nullptr, *lblPMBGeneralInfo = nullptr, *lblRBreed = nullptr,
                 *lblREnterprise = nullptr, *lblRGroup = nullptr, *lblRSexLact = nullptr,
                 *lblRecInterval = nullptr, *lblStatus = nullptr, *lblWarn = nullptr, *lblWeight = nullptr;
    // Label arrays, numbered from 1 (element 0 unused).
    std::array<forms::Label*, 5> lblcboADOEvent{};
    std::array<forms::Label*, 3> lblcboEvent{};
    std::array<forms::Label*, 4> lbltxtEvent{};
    std::array<forms::Label*, 3> lbldtpEvent{};
    // The filter panel's labels, numbered from 1 to 7 (element 0 unused).
    std::array<forms::Label*, 8> lblPMBCriteria{};
    // The herd health analysis' lag panel: five rows (0 to 4) of event and
    // lag, and five headers (0 row heading, 1 lag, 2 rate, 3 maximum
    // advisable rate, 4 rate unit).
    std::array<forms::Label*, 5> lblHHALag{}, lblHHALagVal{}, lblHHAHeader{};

    // ---- Control wrappers (ulv followed by the control's name)
    std::unique_ptr<ulvCombo> ulvcboType, ulvcboRType, ulvcboPhysGroup, ulvcboRPhysGroup, ulvcboBreed, ulvcboRBreed,
        ulvcboGenMale, ulvcboSex, ulvcboRSex, ulvcboStatus, ulvcboAge, ulvcboWeight, ulvcboLactNo, ulvcboEvent1,
        ulvcboEvent2, ulvcboADOEvent1, ulvcboADOEvent2, ulvcboADOEvent3, ulvcboADOEvent4, ulvcboPMBCriteria1,
        ulvcboPMBCriteria2, ulvcboPMBCriteria3, ulvcboPMBCriteria4, ulvcboPMBCriteria5, ulvcboParameter,
        ulvcboParameter1;
    std::unique_ptr<ulvCheckBox> ulvchkLastCalved, ulvchkShowLast6WeeksOnly, ulvchkDOB, ulvchkUseDate,
        ulvchkUseDate1, ulvchkUseDate2, ulvchkEvent1, ulvchkEvent2, ulvchkEvent3, ulvchkEvent4, ulvchkPMBCriteria,
        ulvchkPMBUseDates, ulvchkVALDetailed, ulvchkVALMedication, ulvchkVALFertility;
    std::unique_ptr<UlvDTPicker> ulvdtpLCFrom, ulvdtpLCTo, ulvdtpDoBFrom, ulvdtpFrom, ulvdtpTo, ulvdtpFrom1,
        ulvdtpTo1, ulvdtpFrom2, ulvdtpTo2, ulvdtpEvent1, ulvdtpEvent2, ulvdtpPMBCriteriaFrom, ulvdtpPMBCriteriaTo,
        ulvdtpVALDate;
    std::unique_ptr<UlvTextBox> ulvtxtEvent1, ulvtxtEvent2, ulvtxtEvent3, ulvtxtPMBCriteria1, ulvtxtPMBCriteria2,
        ulvtxtVALNSB, ulvtxtVALPoNCFrom, ulvtxtVALPoNCTo, ulvtxtVALPrNCFrom, ulvtxtVALPrNCTo, ulvtxtVALS2PD,
        ulvtxtVALVWP, ulvtxtVALMedInLast, ulvtxtVALRemainOnRpt, ulvtxtHHALag, ulvtxtHHATarget;
    std::unique_ptr<UlvCommand> ulvcmdHelp, ulvcmdAbandon, ulvcmdPrint, ulvcmdDelete, ulvcmdCommit,
        ulvcmdMastitisToggle, ulvcmdGraphBack, ulvcmdGraphForward, ulvcmdDateBack, ulvcmdDateForward,
        ulvcmdPMBToggle;
    std::unique_ptr<ulvGrid> ulvmsgReport;
    std::unique_ptr<ulvHGrid> ulvflexReport, ulvflexReport1;

    // ---- Report objects, made once per form instance
    std::shared_ptr<CReports> m_Reports;
    std::shared_ptr<CAniReports> m_AniReports;
    std::shared_ptr<GenericAnimalReportsHelper> m_ReportsHelper;
    bool m_blnReportObjects = false;
    // True from the start of the unload: its wrappers are gone, so an
    // activation the window system still hands the closing screen is let by.
    bool m_blnClosing = false;

    // ---- Form-level state several areas of the screen share
    vb::Variant m_varLHSHeader, m_varRHSHeader;
    QString m_strPDFName;
    vb::DictionaryPtr m_dicParameterOne;
    QString m_strCallerTag;
    bool m_blnLactNoForSex = false;
    bool m_blnLastCalvedOn = false;
    bool m_blnDiaryLayout = false;
    int m_intDiaryWeeks = 0;
    int m_intLast6Weeks = 0;
    bool m_blnCommitOnActivate = false, m_blnReloadOnActivate = false;
    long m_lngCMRElapse = 0;
    // The diary's group treatments the medicine book shows beside its uses.
    long m_lngNoahRemindersShown = 0;
    bool m_blnHerdRecordingDates = false;
    vb::Variant m_dtmTestDate;
    bool m_blnDrillDownFlag = false, m_blnDrillDownFlag2 = false;
    bool m_blnForceFormat = false;
    QString m_strCurrentTab;
    long m_lngGroupStripShift = 0;
    QString m_strEventGroupType;
    long m_lngEventGroupNo = 0;

    // ---- List recordsets behind the choice lists
    jet::RecordsetPtr m_rsStockTypes, m_rsGroups, m_rsBreeds, m_rsEvents;
    std::shared_ptr<jet::ado::Recordset> m_rsADOEvent1, m_rsADOEvent2, m_rsADOEvent3, m_rsSex, m_rsStatus,
        m_rsLactNo, m_rsLesionTypes, m_rsGraphModes, m_rsGraphModes2, m_rsAllRecordingDates;

    // ---- State of a run and the report data it holds
    bool m_blnLoadInProgress = false;
    bool m_blnRunValidating = false;
    bool m_blnReportLoaded = false;
    int m_intChartShift = 0;
    long m_lngLastReconciliationType = 0;
    vb::Variant m_varAnalysisCells, m_varAnalysisCells2, m_varAnalysisCells3, m_varAnalysisCells4,
        m_varAnalysisCells5, m_varAnalysisCells6, m_varAnalysisCells7, m_varAnalysisCells8;
    std::vector<vb::Date> m_dtmGraphDates;
    vb::DictionaryPtr m_dicReportData, m_dicReportData1, m_dicReportData2, m_dicVWPDates, m_dicFailedDates,
        m_dicDrillDown;
    jet::RecordsetPtr m_rsAnimals;
    QString m_strDrillDownKind, m_strParameter2;
    long m_lngParameter1 = 0, m_lngDrillDownPeriod = 0;
    float m_sngParameter1 = 0;
    long m_lngNumberOfSeries = 0, m_lngSeriesMin = 0, m_lngSeriesSelected = 0;
    std::array<long, 3> m_lngMonthStart{};   // elements 1 and 2
    bool m_blnDontAddTotals = false;
    QString m_strBaseSQL, m_strBaseSQLOrder;
    QString m_strGraphTitle3;
    vb::Variant m_arrMobilityScorings;
    vb::DictionaryPtr m_dicMobilitySessions;   // the herd's mobility scoring occasions
    double m_dblMobilityScoreMark = 99999;
    vb::Variant m_dtmYieldWindowStart;
    // The vets' action list day counts as last saved, numbered 1 to 6.
    std::array<QString, 7> m_strVALSettings{};

    // ---- Entry, state, life cycle, running a report, dispatch, closing
    // (share "screena": frmGenericAniReport.cpp, frmGenericAniReport_Run.cpp,
    // frmGenericAniReport_Dispatch.cpp, frmGenericAniReport_Close.cpp)
    // The public entry: prepares the screen for the report code (optionally
    // with a suffix) and, for most codes, runs the report at once.  An error
    // shows the program's error box, after which the program ends.
    void frmGenericAniReportSetUpParams(const QString& strRptIn, const QString& strLSTypeIn,
                                        const vb::Variant& dtmDateFromIn, const vb::Variant& dtmDateTo,
                                        const QString& strEarTagIn, const vb::Variant& vntUseDateVal = vb::Variant(),
                                        long lngDryStartIn = 305, long lngDryEndIn = 600,
                                        const QString& strBCMSFileNameIn = QString(), long ertReconciliationTypeIn = 0,
                                        const QString& strExtraIn = QString(), bool blnExtraIn = false,
                                        bool blnShowReportCriteriaIn = false,
                                        const QString& strCriteria1In = QString(),
                                        const QString& strCriteria2In = QString(),
                                        const QString& strCriteria3In = QString(),
                                        const QString& strCriteria4In = QString(),
                                        const QString& strCriteria5In = QString(),
                                        const QString& strRptTitleIn = QString(),
                                        const QString& strTabRequiredIn = QString(),
                                        report::Report* rptActiveReportIn = nullptr,
                                        const vb::Variant& varLHSHeaderofAR = vb::Variant(),
                                        const vb::Variant& varRHSHeaderofAR = vb::Variant(),
                                        const QString& strPDFNameIn = QString(),
                                        const QString& sOZRIProgType = QString(),
                                        const vb::DictionaryPtr& dicParameterOne = nullptr);
    // Lays out and fills the report-group list above the grids.
    void doVetSetup();
    // "Show Report".
    void cmdCommit_Click();
    // "&Exit" (or "&Return" from a drill-down list).
    void cmdAbandon_Click();
    // Runs the report: True when a run took place and finished.
    bool LoadData(bool blnForce, bool blnRecalculating, bool blnYieldWindowOnly);
    // Shows the calculating notice over the report view.
    void ShowCalculatingFrame();
    // The report code's dispatch within a run.
    void DispatchReport(std::shared_ptr<clsAniSelectSQL>& clsAniSelect, bool blnDisplayOnly);
    // The beef performance reports ("COST", "SALE", "MARG", "PPR", "WEIG"):
    // their records from the criteria, laid into the plain grid and laid
    // out; after a switch between days and months, their age columns.
    void LoadBeefPerformance(clsAniSelectSQL& clsAniSelect);
    // Their criteria: the source (and for sales, margin and profit the
    // destination, the invoice the dates bound and a range); false for
    // another code.
    bool SetUpBeefPerformance();
    void ReshowBeefPerformanceAges();
    // The dairy reports of the chooser (frmGenericAniReport_DairyReports.cpp):
    // dairy margins ("DCPR", cow and month views), milk quality ("DMPR") and
    // the lactation summaries ("DLLS", "DLHS"): their set-up (false for
    // another code) and their runs.
    bool SetUpDairyReports();
    void LoadDairyMargins(std::shared_ptr<clsAniSelectSQL>& clsAniSelect);
    void LoadDairyMilkPerformance(std::shared_ptr<clsAniSelectSQL>& clsAniSelect);
    void LoadLactationSummary(clsAniSelectSQL& clsAniSelect);
    // Milk yield performance ("DYPR", frmGenericAniReport_DairyYield.cpp):
    // its set-up (false for another code) and its run.
    bool SetUpDairyYield();
    void LoadDairyYieldPerformance(std::shared_ptr<clsAniSelectSQL>& clsAniSelect);
    // Its month view (tab "BRINK"): the recording reported on and the three
    // before it, by animal type and month of calving.
    void LoadDairyYieldByMonthCalved(std::shared_ptr<clsAniSelectSQL>& clsAniSelect, vb::Date reported,
                                     const std::vector<vb::Date>& days);
    // The sheep reports (frmGenericAniReport_SheepReports.cpp): the lamb
    // reports of individually recorded sheep ("SLDT", "SLDN", "SLSW", "SEHS",
    // "SSVP") in the hierarchical grid and the flock movement book ("SMVT")
    // in the plain grid, each under two heading rows, and the flock lambing
    // summary ("SLAM"); their set-up is false for another code.
    bool SetUpSheepReports();
    void LoadSheepLambReport(clsAniSelectSQL& clsAniSelect);
    void LoadSheepMovementBook();
    // The flock lambing summary ("SLAM") in the plain grid.
    void LoadSheepLambingSummary();
    // The flock sales ("SSAL") in the plain grid under two heading rows.
    void LoadSheepSales();
    // The flock genetics summary ("SFGN") and financial summary ("SFIN") in
    // the plain grid (frmGenericAniReport_SheepSummaries.cpp): their set-up
    // (false for another code) and their runs.
    bool SetUpSheepSummaries();
    void LoadSheepGeneticsSummary(clsAniSelectSQL& clsAniSelect);
    void LoadSheepFinancialSummary();
    // The health and feed lists (frmGenericAniReport_HealthReports.cpp): the
    // health treatment list ("MED"), the medicine record book ("NOAHH") and
    // the feed report ("FEED") in the hierarchical grid: their set-up (false
    // for another code), their runs and their view after a sort.
    bool SetUpHealthReports();
    void LoadHealthReport(clsAniSelectSQL& clsAniSelect);
    // The flock's health events ("SMED") in the plain grid: the flock
    // records' events (with the recorded sheep when every stock type is
    // chosen), or the recorded sheep's health treatment list.
    void LoadSheepHealthEvents(clsAniSelectSQL& clsAniSelect);
    void ReshowHealthReport(long lngSortCol);
    // Their age columns after a switch between days and months, the view kept.
    void ReshowHealthReportAges();
    // The flock before the movement book's window, for its running total
    // after a sort.
    std::int32_t m_lngSheepOpeningNumbers = 0;
    // The sheep and goat movement book ("STM", frmGenericAniReport_MovementBook.cpp):
    // its set-up (false for another code), the book read once per run, a
    // view tab laid out from the book held (registers and movements in the
    // hierarchical grid, the month-end numbers as a chart), and the
    // movements' running numbers again after a sort.
    bool SetUpMovementBook();
    void LoadMovementBook();
    void ShowMovementBookView(const QString& strKey);
    void MovementBookSortChanging();
    void MovementBookSorted(long lngSortCol, bool blnAscending);
    std::shared_ptr<jet::ado::Recordset> m_rsBookRegisterSheep, m_rsBookRegisterGoats, m_rsBookMovesSheep,
        m_rsBookMovesGoats;
    // Rows 1 to 30: the month "MMM-YY", the number at home, on the keep.
    std::array<std::array<vb::Variant, 4>, 31> m_vntBookNumbersSheep{}, m_vntBookNumbersGoats{};
    bool m_blnBookLoaded = false;
    // The clients a movement came from or went to (NAID, NABusName), the
    // list of the book's source/destination criterion (cboEvent1 and its
    // panel twin cboPMBCriteria3).
    jet::RecordsetPtr m_rsBookBusinesses;
    // The client name the book last refused, said once however often the
    // focus moving on checks it again.
    QString m_strBookClientRefused;
    // Writes the vets' action list day counts that changed since they were
    // last saved (or only remembers them).
    void SaveVetsActionListSettings(bool blnRememberOnly);
    // The temporary query names of this computer ("TEMP_ANI_SELECT_BASE"
    // followed by the computer's identifier ...).
    static QString TempName(const QString& strPurpose);
    // Saves the selection's SQL as the base query; its name.
    QString CreateBaseQuery(clsAniSelectSQL& clsAniSelect);
    // The report grid of the current mode.
    forms::FlexGrid* ReportGrid() const;
    // The column of a key in the report object's column map (0 when missing).
    long ColOf(const QString& strKey) const;
    // Least of the view tabs: the criteria tab and the report tab.
    void BuildReportTabs();
    void SelectStartTab(bool blnShowCriteria, long lngStartTab, const QString& strTabRequired);
    void tabRptView_Click();
    bool IsListTabSelected(const QString& strTabKey) const;
    bool ReturnFromDrillDown();
    void SwitchAH(bool& blnKeep);
    void cmdPrint_Click();
    void SetUpNotesPanel();
    void ShowSummaryReport(report::Report* rptActiveReportIn);
    // The handlers of the callback object's events, raised while the report
    // object lays a report out: the totals lines go on and come off.
    void m_ReportsHelper_AddTotals();
    void m_ReportsHelper_RemoveTotals();
    // The index of the view tab of the key (-1 when there is none).
    long TabIndexOf(const QString& strKey) const;
    // Codes the entry does not run at once: they run when their view is shown.
    static bool RunsOnTabOnly(const QString& strCode);
    // Keys, the "?" button and the warning timer.
    void Form_KeyDown(int& KeyCode, int Shift);
    void cmdExtraHelp_Click();
    void tmrFertIndWarn_Timer();
    // Builds the vets' action list of the animals of the base query from the
    // day counts of the vets' list panel into the report object's ADO data;
    // False when it could not.
    bool BuildVetsActionList(const QString& strBaseQuery);
    // The herd health analysis of the animals of the selection: its events,
    // animal details and month table, the treatments when "Report
    // Treatments" is ticked, then the selected view.
    void LoadHerdHealthAnalysis(clsAniSelectSQL& clsAniSelect);
    // The treatments beside the herd health events, for the base query of
    // the last run and the screen's action dates.
    void LoadHerdHealthTreatments();
    // The udder-health reports ("HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL"),
    // the mastitis contribution ("MACON"), the lameness action list ("HLAL")
    // and the drying-off lists ("DOLC", "DOLD"): the run's builder on the
    // selection, then the report laid out with its sort state.
    void LoadUdderHealthReport(std::shared_ptr<clsAniSelectSQL>& clsAniSelect);
    // The recording date the udder-health reports run to: the chosen row of
    // the recording dates, the working date when there are none.
    vb::Date UdderRecordingDate() const;
    // The cell-count analysis ("HPSCC"): lays out the view of the tab key
    // (empty: the selected tab) from the five month tables of the last run.
    void FormatSCCAnalysis(const QString& strKey, bool blnForce);
    // The top of row i of the herd health lag panel (twips in the panel).
    static constexpr double HHARowTop(int i) { return 240.0 + HHARowHeight * i; }
    // A row's labels are as high as the rows are apart, so none runs into the next.
    static constexpr double HHARowHeight = 200.0;
    // The events diary's condition on the chosen event type: each value that
    // is set, joined by the joining word, the first joining word dropped;
    // the three values are emptied (the text carries them).  Empty when there
    // is no joining word (the values are then passed apart).  A group number
    // that is not a whole number raises 13.
    static QString EventFilterText(const QString& strJoin, QString& strGroupNo, QString& strFixed,
                                   QString& strIDType);
    // Runs a handler's work; an error gets the procedure in front of its
    // source and goes to the program's error box, and the program goes on.
    void RunGuarded(const QString& strProcedure, const std::function<void()>& work);

    // ---- Set-up per code, selection for a report, criteria and filter panels
    // (share "screenb": frmGenericAniReport_SetUp.cpp, frmGenericAniReport_Selection.cpp,
    // frmGenericAniReport_Criteria.cpp)
    // The animals a report is about and the columns its animal query carries,
    // written onto the selection object from the criteria panel and the
    // report-group list; the mixed sheep reports also save the queries of
    // both sides ("TEMP_IS_SELECT_BASE" and "TEMP_ANI_SELECT_BASE" followed
    // by the computer's identifier).  An animal's ear tag or management code
    // typed into the stock-type box gives, for "SREL" and "ANIR", its number
    // in lngLSIDNoOut (0 when several match, unchanged when none does).
    void LoadRptData(std::shared_ptr<clsAniSelectSQL>& objAniSelect, std::int32_t& lngLSIDNoOut,
                     const QString& strRecSheetType, std::int32_t lngGroupNo);
    // Sheep: "ALL" chosen in the stock-type box of a mixed-style flock, and
    // the chosen stock type (or every one) recorded as flock diary records.
    bool m_blnAllStockTypes = false;
    bool m_blnDiaryStockType = false;

    // The combos every report code shares, filled for the code (the
    // lactation filter starts on strLactDefault when it is not empty).
    void SetUpCriteriaCombos(const QString& strLactDefault);
    // The criteria panel of the codes the entry does not lay out itself;
    // False for a code outside its table.
    bool SetCodeCriteria(const QString& strRptIn, const QString& strLSTypeIn, const vb::Variant& dtmDateFromIn,
                         const vb::Variant& dtmDateTo, const QString& strEarTagIn, const vb::Variant& vntUseDateVal,
                         long lngDryStartIn, long lngDryEndIn, const QString& strBCMSFileNameIn,
                         long ertReconciliationTypeIn, const QString& strExtraIn, bool blnExtraIn,
                         bool blnShowReportCriteriaIn, const QString& strCriteria1In, const QString& strCriteria2In,
                         const QString& strCriteria3In, const QString& strCriteria4In, const QString& strCriteria5In,
                         const QString& strRptTitleIn, const QString& strTabRequiredIn,
                         report::Report* rptActiveReportIn);
    // The event rows of a request such as "1DE,1CA" or "1CA,1CD,2T,1CHK":
    // a count digit and a control kind per item ("D" date range, "CA" and
    // "CD" combos, "T" text box, "CHK" check box, "DE" single date).
    void SetEventsSelection(const QString& strRequest);
    // The drying-off lists' day counts, which no criterion on the screen
    // shows: an empty box takes the data set's parameter (the dry period for
    // the list by due date, the lactation window for the list by calving).
    void DryOffDayCountDefaults();
    // The stock-type box changed: the lists and criteria that follow it.
    void cboType_Change();
    void cboType_Click();
    // The rules for sheep kept as flock (diary) records.
    void SetSheepCriteriaState();
    // The filter panel above the grids, for the code.
    void SetFilterCriteria(long lngValue1, long lngValue2, const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                           bool blnKeepEvent);
    // The lay-out of the codes the entry sets up itself (the vets' action
    // list, the fertility lists, the herd health and udder-health analyses,
    // the drying-off lists, the calving monitor, the events diary, the
    // Johne's reports and the fertility action table); False for any other
    // code, which then goes to SetCodeCriteria.
    bool SetUpCodeScreen(const QString& strLSTypeIn, const vb::Variant& dtmDateFromIn, const QString& strEarTagIn,
                         long lngDryStartIn, long lngDryEndIn, const QString& strExtraIn,
                         const QString& strCriteria1In);
    // The status list of the report, on "Alive".
    void LoadStatusList();
    // The events of the event group chosen in the first event combo.
    void RefreshEventList(bool blnForce, bool blnWithAll);
    // The herd's milk-recording dates, and whether it has any.
    void CheckHerdRecordingDates();
    // The events diary's lay-out (only for "EMED").
    void SetUpDiaryLayout();
    // The events diary's "Show Report": the herd health analysis of the
    // chosen event type in a second instance of the screen.
    void DiaryShowReport();
    // Chart time modes (calendar, or with blnSecond the comparison modes) and
    // lactation stages of the analyses' filter panels.
    static std::shared_ptr<jet::ado::Recordset> GetGraphModeList(bool blnSecond);
    static std::shared_ptr<jet::ado::Recordset> GetLactationStageList();
    // The number bands of a lactation or score criterion ("0", ">=n", "<10",
    // "2:15") and the day bands ("<31", ">=31", "31:60"), column "Text".
    static std::shared_ptr<jet::ado::Recordset> MakeNumberBandChoicesRS(long lngFrom);
    static std::shared_ptr<jet::ado::Recordset> MakeDayBandChoicesRS();
    // The n-th label of the filter panel (1 to 7).
    forms::Label* PMBLabel(int n);
    // Cuts a filter label's width so that it ends a pixel short of the
    // control placed beside it on its row.
    static void EndLabelBefore(forms::Label* l, const forms::Control* next);

    // The event controls shown, in focus order.
    std::vector<forms::Control*> m_colEventControls;
    std::shared_ptr<jet::ado::Recordset> m_rsAgeBands, m_rsWeightBands, m_rsList4, m_rsList5, m_rsList6,
        m_rsHerdListFile, m_rsLactStages;
    vb::Variant m_dtmYieldWindowLatest;
    QString m_strPendingRecDate;

private:
    bool ShowsAllItem(const ulvCombo* wrapper, const forms::ComboBox* box) const;
    void ApplyCommonCriteria(clsAniSelectSelections& sel, std::initializer_list<const char*> members);
    void ApplyReturnsByCode(clsAniSelectReturns& ret, const QString& strRecSheetType, bool blnIdentifierPath);
    void PreselectStockType(const QString& strExtraIn);
    void FemaleOnly();
    void AliveOnly();
    void ShowNotice(const QString& strText, double dblHeight, double dblGap);
    void SetTitleWhenEmpty(const QString& strTitle);
    void SetYieldWindowStart();
    void RunDateChange();
    void LayDayBoxes(double dblSecondLabelWidth);
    void ApplyDiaryAnimal();
    bool m_blnQuietType = false;   // the stock-type list is being bound

public:


    // ---- Change detection, validation, checks, choice lists, change handlers,
    // date stepping, report groups, totals, sorting, drill-down, result display
    // (share "screenc": frmGenericAniReport_Validation.cpp, frmGenericAniReport_Changes.cpp,
    // frmGenericAniReport_Groups.cpp, frmGenericAniReport_Totals.cpp, frmGenericAniReport_Grid.cpp)
    // Hooks this area's handlers to the controls, the grid wrappers and the
    // report-group menu (made here when the form has none).  Called once, when
    // the form's controls and wrappers exist; handlers the form already put on
    // an event keep running after these.
    void AttachReviewHandlers();
    bool m_blnReviewHandlersAttached = false;
    void AttachChangeHandlers();
    void AttachGroupHandlers();

    // Change detection.  The snapshot of the criteria at the last run: the 35
    // event texts (index 1 to 35) and the animal part.
    bool CompareEventCriteria(int intMode, bool& blnDisplayOnly);
    bool CriteriaChanged(long lngGroupNo, bool& blnDisplayOnly);
    // Writes the animal part of the snapshot from the boxes (after a run).
    void StoreCriteriaSnapshot(long lngGroupNo);
    // Empties the whole snapshot, so the next comparison finds a change.
    void ResetCriteriaSnapshot();
    std::array<QString, 36> m_strEventSnap{};
    QString m_strSnapType, m_strSnapPartGroup, m_strSnapBreed, m_strSnapSex, m_strSnapStatus, m_strSnapAge,
        m_strSnapWeight, m_strSnapLactNo, m_strSnapDOBFrom, m_strSnapDateFrom, m_strSnapDateTo, m_strSnapLCFrom,
        m_strSnapLCTo, m_strSnapTabKey;
    long m_lngSnapGroup = 0, m_lngSnapLast6Weeks = 0;
    bool m_blnSnapDaysView = false, m_blnSnapComment1 = false, m_blnSnapComment2 = false,
         m_blnSnapComment3 = false, m_blnSnapComment4 = false, m_blnSnapGroupA = false, m_blnSnapGroupB = false,
         m_blnSnapGroupC = false;
    // Lists only this area reads: the second event list, the rams of the ram
    // filter (fields Code, Desc) and the lactation stock items (DSDesc, DSAddInfo1).
    jet::RecordsetPtr m_rsEvents2, m_rsLactNoItems;
    std::shared_ptr<jet::ado::Recordset> m_rsGenMale;

    // Validation in focus order.
    void BuildValidationList();
    // The controls before activeControl in the order (and activeControl
    // itself, withItself) checked; false when one refuses.
    bool ValidatePrecedingControls(forms::Control* activeControl, bool withItself = false);
    bool ValidateCriteriaControl(const QString& controlName);
    // This screen's controls in validation order, and the stamp it puts on the
    // program's list (its name and an instance number, so that a second
    // screen open at once keeps its own order).
    std::vector<forms::Control*> m_validationList;
    QString m_strValidationStamp;
    // The interval options and their box take the focus colour (or lose it).
    void HighlightRecInterval(bool blnOn);

    // Choice lists and change handlers.
    void cboEvent1_Change();
    void cboEvent1_Click();
    void cboADOEvent1_Change();
    void cboADOEvent2_Change();
    void ShowRecordingIntervalOptions();
    void LayOutHHAPanel();
    void cboSex_Change();
    void chkUseDate_Click();
    void chkUseDate1_Click();
    void chkUseDate2_Click();
    void chkDOB_Click();
    void chkLastCalved_Click();
    void chkPMBUseDates_Click();
    void chkPMBCriteria_Click();
    void chkVALDetailed_Click();
    void chkShowLast6WeeksOnly_Click();
    void chkEvent1_Click();
    void cboAge_Change();
    void txtEvent3_Change();
    void dtpTo_Change();
    void cmdPMBToggle_Click();
    // Copies of a filter's value into the criteria panel (and back), by the
    // control whose value changed.
    void CopyFilterValue(const QString& strSourceName);

    // Date stepping.
    void cmdDateBack_Click();
    void cmdDateForward_Click();

    // Report groups.
    void RefreshReportGroupCounts();
    void ReportGroupMenuAction(const QString& strGroup, bool blnMove, bool blnReplace);
    void ReportGroupMenuClear(const QString& strGroup);
    void MnuXavGpAddAll_Click();
    void lvPMBCriteriaGrp_Click();
    void lvPMBCriteriaGrp_KeyUp();
    void lvPMBCriteriaGrp_MouseMove(double y);
    vb::DictionaryPtr m_dicGroupAnimals;

    // Totals lines.
    void AddTotals();
    void RemoveTotals();
    // Extra total lines of the lactation reports (nothing fills them yet).
    std::vector<QString> m_varExtraTotalLines;

    // Sorting.
    void ulvmsgReport_SortChanging();
    void ulvmsgReport_SortChange(long& lngSortCol, bool& blnASC);
    void ulvflexReport_SortChanging();
    void ulvflexReport_SortChange(long& lngSortCol, bool& blnASC);
    void ulvflexReport_TagCell(long lngRow);
    void ulvflexReport_UnTagCell(long lngRow);

    // Drill-down and row actions.
    void msgReport_DblClick();
    void msgReport_KeyDown(int& KeyCode, int Shift);
    void msgReport_MouseUp(int Button, int Shift, double X, double Y);
    void flexReport_DblClick();
    void flexReport_KeyDown(int& KeyCode, int Shift);
    void flexReport_MouseUp(int Button, int Shift, double X, double Y);
    void OpenFlexReportRow();
    // Opens the animal record modally; tests put their own opener here.
    using AnimalRecordOpenerFn = std::function<void(frmGenericAniReport&, long lngLSIDNo, const QString& strTab,
                                                    const QString& strVetActionFlag, const vb::Variant& dtmGridDate)>;
    static AnimalRecordOpenerFn& AnimalRecordOpener();
    int m_intLastButton = 0;

    // Result display.
    void ShowReportResult(forms::FlexGrid* grid);
    void ShowFindResult();
    void HideCalculating();

    // ---- View tabs, days and months, analysis tab switching, chart periods,
    // chart points, drill-down and return
    // (app/reports/analyses: frmGenericAniReport_Tabs.cpp, _DaysMonths.cpp,
    // _ChartPeriods.cpp, _DrillDown.cpp, _Options.cpp, _AnalysisCalls.cpp)
    // Shows the view of a tab key (empty: the selected tab; a key given is a
    // tab change made by code, which changes no layout).
    void ShowAnalysisTab(const QString& strKey);
    // "&Print Preview" enabled when the view shown has something to print.
    void SetPrintButtonState();
    // The cover over a tab that cannot be chosen ("HHA" lactation, "MMP" quality).
    void PlaceTabCover(const QString& strTabKey, const QString& strCaption);
    void lblTabCover_Change();
    // F6 and activation: ages in days or months.
    void SetScoreDetailAgeColumns(bool blnRedraw);
    void SetServiceDrillDownAgeColumns(bool blnRedraw);
    // The chart period buttons "&<<" and ">&>".
    void cmdGraphBack_Click();
    void cmdGraphForward_Click();
    // A chart point: mode 1 opens its drill-down list, mode 2 collects its
    // animals for the report-group menu.  The chart is named.
    void ChartPointSelected(int intMode, const QString& strChartName);
    void graReport_DblClick(bool blnSecondChart);
    void graReport_KeyDown(int& KeyCode, int Shift);
    void graReport_MouseUp(bool blnSecondChart, int Button, int Shift, double X, double Y);
    // The analyses' choice lists.
    static void AddFertilityRateOptions(std::shared_ptr<jet::ado::Recordset>& rsList, const QString& strKind);
    static void AddMilkIndicatorOptions(std::shared_ptr<jet::ado::Recordset>& rsList, bool blnChartIndicators);
    // The fertility cautions in lblWarn: kind "D" the time frame, "P" assumed pregnancy.
    void ShowGraphCaution(bool blnShow, const QString& strKind);
    void cmdMastitisToggle_Click();
    // The analyses drawn by the other areas of the screen, reached by name.
    void DrawScoreView(const QString& strKey, bool blnForce, bool blnFromCriteria);
    void DrawServiceView(const QString& strKey, bool blnForce);
    void DrawPregnancyRateView(const QString& strKey, bool blnForce, bool blnFromCriteria);
    void DrawMilkView(const QString& strKey, bool blnForce, bool blnFromCriteria);
    void DrawMobilityView(const QString& strKey, bool blnForce);
    // The key of the view tab shown last; the force and reload flags of the
    // next switch; the shift state of the last key on a chart.
    QString m_strLastTabKey;
    bool blnForce = false;
    bool m_blnReloadPending = false;
    int m_intShiftState = 0;
    // A drill-down being prepared; the chart part of the last right-click
    // (part type, four indexes); what the drill-down took from the view.
    bool m_blnDrilling = false;
    std::array<int, 5> m_intChartPart{};
    QString m_strSavedTotalLine;
    long m_intDrillFromTab = 0;
    // The lists of fertility rates and milk indicators the analyses choose from.
    std::shared_ptr<jet::ado::Recordset> m_rsFertilityRates1, m_rsFertilityRates2, m_rsFertilityRates3,
        m_rsMilkIndicators1, m_rsMilkIndicators3;
    // The handlers of this area put on the controls (once, at load).
    void AttachViewHandlers();
    // The tab switch's parts: the report filter copied from the criteria,
    // the score band choice of a score view, whether a view's data exist,
    // and the group's analysis drawn.
    void CopyCriteriaToReportFilter(bool blnSex, bool blnUnused);
    void ChooseScoreBand(const QString& strKey);
    bool ViewDataReady(reportviews::ViewGroup group) const;
    void DrawGroupView(reportviews::ViewGroup group, const QString& strKey, bool blnForceIn, bool blnFromCriteria);
    void StepChartPeriod(bool blnBack);
    // A filter choice of an analysis changed: its view drawn again in place.
    void RedrawFromFilterChoice(const QString& strName);
    void ShowDateCaution();
    void DrawPregnancyRateCuSum();
    // Tells both crosshairs that the plot may have moved.
    void RecalcCrossHairBounds();
    // The event list laid out again in the other age unit.
    void RelayEventListForDays();
    // The milk scatter plot's cows near a point (into m_dicDrillAnimals), and
    // the tip of the one cow there.
    bool ScatterAnimalsNear(long lngSeries, long lngPoint);
    QString ScatterTip(long lngPoint);
    // The crosshairs of graReport and graReport1, made at load.
    void MakeCrosshairs();
    std::shared_ptr<clsGraphCrosshairs> m_Crosshairs1, m_Crosshairs2;
    // The events diary and the Johne's reports of a run.
    void LoadEventsDiary(clsAniSelectSQL& clsAniSelect);
    void LoadJohnesReport(clsAniSelectSQL& clsAniSelect, bool blnDisplayOnly);
    // The fertility indices, the fertility action table, animal relations
    // and calves at foot (frmGenericAniReport_AnimalReports.cpp): their
    // screen set-up (False for any other code) and their runs.
    bool SetUpAnimalReportScreen();
    void LoadFertilityActionTable(clsAniSelectSQL& clsAniSelect);
    void LoadFertilityIndices(std::shared_ptr<clsAniSelectSQL>& clsAniSelect);
    // The two grids of the fertility indices, one under the other.
    void LayFertilityIndicesGrids();
    void LoadAnimalRelations();
    void LoadCalvesAtFoot(clsAniSelectSQL& clsAniSelect);
    // The nine statistics of the last fertility indices run (1 to 9).
    std::vector<double> m_dblFertilityStats;
    // The run moves only the milk analysis's yield window.
    bool m_blnYieldWindowOnlyRun = false;
    bool m_blnChoosingStartTab = false;
    bool m_blnReturningFromDrillDown = false;
    // ---- end of the view tabs

    // ---- Herd analyses: mobility, the cow score chart, cell counts, conception
    // The mobility analysis ("MOLA"): draws the view of the key (empty: the
    // selected tab): the data-integrity and five rate charts over the window
    // of scoring occasions that m_lngMonthStart[1] picks, the herd overview
    // ("MOBOVERVIEW") and the drill-down list ("MOLADRILLDOWN").  The view
    // drawn last is drawn again only when forced.
    void FormatMobilityAnalysis(const QString& strKey, bool blnForce);
    // One cow's mobility scores up to the occasion in view (lngCount counted
    // from the window's oldest end; lngStart below 0: the analysis window,
    // else the window starting after occasion lngStart), drawn on graReport1
    // and shown in the chart print preview; her identity from her record or
    // from the current row of msgReport.  Nothing when there is nothing to show.
    void ShowCowScoreChart(long lngLSIDNo, long lngCount, long lngStart, bool blnFromRecord);
    // The pregnancy-rate analysis ("FTPR"): the view of the key (empty: the
    // selected tab): "CONCEPTION", "RATESUMMARY", "SHCUSUM" and the drill-down
    // "FTPRDRILLDOWN"; with blnOnlyWhenChanged the pregnancy chart is left
    // alone when the "Report" choice is the one drawn last.
    void FormatConceptionAnalysis(const QString& strKey, bool blnForce, bool blnOnlyWhenChanged = false);
    // The share of repeat services in each band of days since the previous
    // service ("0-17", "18-24", "25-35", "36-48", "49+"), from the service
    // records of the report object, within the "Served" window when ticked.
    void CountServiceIntervals();
    // The runs of the analyses: build the data for the animals of the
    // selection into the screen and the report object, then draw the selected
    // view with force.
    void LoadMobilityAnalysis(clsAniSelectSQL& clsAniSelect);
    void LoadConceptionAnalysis(clsAniSelectSQL& clsAniSelect);
    // The view each analysis drew last (empty: none yet), and the "Report"
    // choice the pregnancy chart was drawn with.
    QString m_strLastMobilityTab, m_strLastSCCTab, m_strLastConceptionTab, m_strLastConceptionChoice;
    // The score that marks a cow present at an occasion but not scored.
    double m_dblMissingScore = 99999;
    // The service-interval bands that CountServiceIntervals fills: rows 1 to
    // 5, each {label, per cent} (index 0 of either dimension unused).
    vb::Variant m_arrIntervalBands;
    // The views the analyses above draw (after their common steps).
    void FormatMobilityOverview();
    void FormatMobilityDrillDown();
    void FormatSCCChart(const QString& strKey);
    void FormatSCCDetail();
    void FormatSCCDrillDown();
    void ArrangeConceptionCriteria(const QString& strKey);
    void FormatConceptionRates();
    void FormatConceptionSummary();
    void FormatConceptionDrillDown();
    // Hands the cow score chart (graReport1) with its header lines to the
    // chart print preview.
    void ShowCowScorePreview(const QStringList& headerLines);
    // ---- end of the herd analyses (mobility, cell counts, conception)

    // ---- Herd analyses: service and heat detection, milk, condition and mobility scores
    // The analyses' data loading, called by the run's dispatch with the
    // selection of the run: the service rows, month tables and animal lines
    // of "FTSH" (and "SVPF"), then the selected view; the milk recordings and
    // the monthly production table of "MMP" (blnYieldWindowOnly: only the
    // production table, after its window moved); the score month table and
    // score records of "MBCS" and "HLMOB".  Each ends by drawing the view of
    // the selected tab with force.
    void LoadServiceAnalysis(clsAniSelectSQL& clsAniSelect);
    void LoadMilkAnalysis(clsAniSelectSQL& clsAniSelect, bool blnYieldWindowOnly);
    void LoadScoreAnalysis(clsAniSelectSQL& clsAniSelect);
    // Draw the view of a tab key (empty: the selected tab) from the data of
    // the last load.  An unforced call for the view drawn last does nothing;
    // blnComboChange / blnFromCombo: the call comes from a filter combo and
    // draws only when its text changed.  The drill-down keys ("FTSHDRILLDOWN",
    // "SVPFDRILLDOWN", "MMPDRILLDOWN", "SCOREDETAIL") list the animals behind
    // the chart point in m_strDrillDownKind, m_lngDrillDownPeriod and
    // m_lngParameter1 (service) or m_sngParameter1 (scores); the period
    // offsets are m_lngMonthStart[1] and [2].
    void FormatServiceAnalysis(const QString& strKey, bool blnForce);
    void FormatMilkAnalysis(const QString& strKey, bool blnForce, bool blnComboChange);
    void FormatScoreAnalysis(const QString& strKey, bool blnForce, bool blnFromCombo);

    // Service analysis state.
    QString m_strLastServiceTab;
    long m_lngTimingStartDay = 0;
    // Animal number to its detail line (a variant array from 1: name, name
    // sort key, code, code sort key, sex, breed; the score analyses add 7 the
    // current lactation number and 8 the status).
    vb::DictionaryPtr m_dicAnimalLines;

    // Milk analysis state.  The production window is m_dtmYieldWindowStart
    // to m_dtmYieldWindowLatest; m_varAnalysisCells holds "EMPTY" until the
    // production table is built, then the first month it was built for.
    QString m_strLastMilkTab, m_strLastQualityReport, m_strLastScatterDate, m_strLastScatterReport;
    std::shared_ptr<jet::ado::Recordset> m_rsQualityReports, m_rsRecordingDates, m_rsScatterIndicators,
        m_rsQualityDates;
    // Monthly production table, rows from 1 (one per month), columns 1 to 6.
    std::vector<std::vector<double>> m_arrProductionTable;
    // The scatter plot: days in milk to the cows plotted there ("|"-joined
    // entries of ten comma-separated parts), point number to "DiM|value";
    // the cows of the clicked point (animal number to the entry's parts).
    vb::DictionaryPtr m_dicScatterByDiM, m_dicScatterPoints, m_dicDrillAnimals;

    // Score analysis state.
    QString m_strLastScoreTab, m_strLastScoreStage, m_strLastScoreMode;
    // 72 month rows by 68 columns, both from 1 (index 0 unused).
    std::vector<std::vector<double>> m_arrMonthTable;
    long m_lngScaleMin = 1, m_lngScaleMax = 5;
    // Chart data row to the month row it stands for (quarterly and plot).
    vb::DictionaryPtr m_dicChartPoints;
    // Per animal, its score in each stage of each month row (the analyses'
    // own header defines it).
    struct StageScores;
    std::shared_ptr<StageScores> m_dicAnimalStageScores;
    // ---- end of the herd analyses (service, milk, scores)

    // ---- Printing, previewing, header lines and the notes panel
    // (app/reports/output/frmGenericAniReport_Print*.cpp)
    // The print of what the screen shows: with a summary in the embedded
    // viewer that report is printed; otherwise the first vet note is handed
    // to the page heading, the header lines are built and the designer of the
    // report code (and view) previews the grid or chart.  A code with nothing
    // to print raises 88001 "Unknown Report Type"; the hourglass and the
    // frozen drawing are undone on every path.
    void PrintPreview();
    // The header lines of the printed report: element 0 the title, then an
    // optional sub-title beginning "\H", then one line per criterion set.
    void BuildPrintHeaderLines(QStringList& HeaderLines);
    // The criteria lines (and title changes) that the report code adds to the
    // header lines before its designer is made.
    void AddPrintCriteriaLines(QStringList& HeaderLines);
    // The computed width-adjustment list of the report code for the grid.
    QString PrintWidthAdjust(const forms::FlexGrid* grid);
    // The Johne's reports' print (or their PDF in "SPOOL" when the screen has
    // a PDF name); nothing for other codes.
    void PrintJohnesReport(QStringList& HeaderLines);
    // "JHSG": the herd summary chart with its summary block.
    void PrintJohnesChart(QStringList& HeaderLines);
    // The recording sheets (False when no animal matched and the press ends
    // there) and the fertility indices report with sections.
    bool PrintRecordingSheet(QStringList& HeaderLines);
    void PrintFertilityIndices(QStringList& HeaderLines);
    // The order of a recording sheet's animals for its sheet type and sort choice.
    static QString RecordingSheetSort(const QString& strSheetType, const QString& strSortCode);
    // The chart, CuSum and herd overview prints of the analysis views.
    void PrintAnalysisView(QStringList& HeaderLines);
    // The service interval table the service-performance print charts
    // (rows of a band label and its per cent), and the code of the chosen
    // milk quality report.
    std::vector<std::vector<vb::Variant>> ServiceIntervalTable() const;
    QString QualityReportCode() const;
    // A finished summary report shown in the embedded viewer; the designer's
    // own tools past the viewer's (its "Export" and "Email") are copied in.
    void ShowSummaryInViewer(report::Report* rpt, const report::ReportPreview* designerTools = nullptr);
    // The designer whose report the next summary shows (its toolbar).
    const report::ReportPreview* m_summaryDesignerTools = nullptr;
    // The viewer's "Export" and "Email": the summary shown, as a PDF.
    void SummaryViewerToolClick(const report::Tool& tool);
    // The notes panel's and the embedded viewer's controls, made with the
    // form's; the panel's blocks, built on every set-up; its buttons.
    void BuildPrintControls();
    void BuildNotesPanel();
    void cmdNewNote_Click();
    void cmdPrintNotes_Click();
    void EditReportNote(int intIndex);
    // Puts each note block's own index on its double-click handlers.
    void WireNoteBlocks();
    // "Prin&t Notes": every note of the report on one document.
    void PrintAllNotes();
    // The Johne's herd summary values the print shows beside the heading (1
    // bulk value, 2 bulk result, 3 test date, 5 on the percentages by status),
    // kept when such a report is loaded.  The status colours are the load's
    // report data dictionaries.
    std::vector<QString> m_strJohnesHerdSummary;
    // Writes a designer's pages as a PDF of a plain file name in "SPOOL".
    void WriteSpoolPDF(const QString& strName, const std::function<void(const QString& path)>& write);
    // The current analysis view the print dispatches on (the view tab shown
    // last).
    QString PrintAnalysisViewKey() const;
    forms::Frame* fraNotes_Base = nullptr;
    forms::CommandButton *cmdNewNote = nullptr, *cmdPrintNotes = nullptr;
    forms::PictureBox *picInnerNoteHolder = nullptr, *PicNote = nullptr;
    // The holder of the embedded report viewer (hidden until a summary shows).
    forms::PictureBox* ARViewer = nullptr;
    // What the print keeps on the form: the embedded viewer, the notes' block
    // list, the notes panel's scroll bar, the designers open now.
    struct PrintState;
    std::shared_ptr<PrintState> m_printState;
    PrintState& Printing();
    // ---- end of printing

    // ---- end of the members

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_Unload(int& Cancel);
    // The title the Terminate log line names, taken while the report object lives.
    void KeepTitleForTerminate();
    void CreateReportObjects();
    void ApplyStartCriteria(long& lngStartTab, bool blnShowReportCriteriaIn, const QString& strCriteria1In,
                            const QString& strCriteria2In, const QString& strCriteria3In,
                            const QString& strCriteria4In, const QString& strCriteria5In);
    void SplitCodeSuffix();
    void ResetRunState();
    bool m_blnGroupStripRoom = false;   // the grids have made room for the report-group list
    // Held by the Terminate handler, which runs after this form's members are gone.
    std::shared_ptr<QString> m_titleForTerminate = std::make_shared<QString>();
    // The bands above the grids (the filter panel, the report frame) serve the
    // report's views: while the criteria page is up they are put away, and the
    // ones the report shows come back with its views.
    void KeepBandsToTheViews();
    // The criteria page's holders reach down to the page's foot, at whatever
    // height the page has.
    void FitCriteriaHolders();
    // The charts of a view start below the title the view gives their frame.
    void KeepChartsBelowTheirTitle();
    bool m_blnPembleAwayForCriteria = false;
    bool m_blnFrame2AwayForCriteria = false;
};
