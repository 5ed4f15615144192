#pragma once
// The report chooser ("Select Report"): the report catalogue by area, group
// and report code, the user's favourites, the criteria panel of the chosen
// report and the dispatch of a report to the screen that produces it.
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

#include "app/ui/CProgressBar.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/jet/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class ImageList;
namespace jet::ado { class Recordset; }
namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Frame;
class Image;
class Label;
class ListItem;
class ListView;
class Node;
class PictureBox;
class ProgressBar;
class TabStrip;
class TextBox;
class TreeView;
} // namespace forms

class frmReportTest : public forms::Form {
public:
    frmReportTest();
    ~frmReportTest() override;

    // ==== Catalogue, form, favourites, user-designed reports

    // Prepares the chooser before it is shown: "RPT" for all reports,
    // "RPT|UD" for the user-designed reports alone.
    void frmReportTestSetUpParams(const QString& strModeIn);

    // Lays out tree, splitter, list and titles for a splitter position
    // (twips, clamped in place).
    void SizeControls(float& x);
    // The tree's width, in twips, that shows its groups' names whole.
    double TreeWidthForGroups() const;

    // Favourites switched off (True) or on; the number of sections of the
    // favourites file that hold at least one line.
    void DisableFavs(bool blnDisableFavs);
    long FavIniSectionsUsed();

    // One report code into the report list (smallImage empty: "FileAmendable");
    // codes never listed add nothing.
    void AddReportItem(const QString& strCode, const QString& strSmallImage = QString(), bool blnJohnesTitle = false);
    // Fills the report list with a group's reports; an empty key is the group
    // selected in the tree (the outer call, which clears and finishes the list).
    void LoadGroupReports(const QString& strGroupKey = QString(), bool blnWithoutBlock = false,
                          bool blnJohnesTitles = false);
    // Selects the first report of the list and handles it as clicked.
    void SelectFirstReport();

    // Favourites of one area's section of "favreports.ulv".
    void LoadFavourites(const QString& strArea);
    bool IsFavourite(const QString& strKey);
    QString AddFavourite(const QString& strArea, const QString& strKey);
    QString RemoveFavourite(const QString& strArea, const QString& strKey);
    void ReplaceFavSection(const QString& strArea, const QString& strText);
    // The favourites file's full path.
    static QString FavouritesFile();

    // The first dispatcher: new designs ("BARN", "SARN") and saved designs
    // ("BMAR|name", "SMAR|name"); True when it claims the code.
    bool PerformUserDesignedReportAction(int intMode, int intComboNo, const QString& strCode);
    // The design name of a design file name ("BMARWeekly.ULV" gives "Weekly"):
    // from its fifth character up to its first ".", in full.
    static QString DesignNameOfFile(const QString& strFileName);
    // The folder of the saved designs, with its trailing separator.
    static QString DesignsFolder();
    // Whether a design name from a report key may name a file: no path
    // separator and no "..".
    static bool IsSafeDesignName(const QString& strName);

    // Event handling of the spine, callable as the user's actions.
    void tabArea_Click();
    void tvTreeView_NodeClick(forms::Node* node);
    void lvListView_Click();
    void lvListView_DblClick();
    void lvListView_KeyUp(int& KeyCode, int Shift);
    void lblAddToFav_Click();
    // Drag of a report entry onto "My Favourites": start, hover over a node
    // (True when the drop is offered) and drop on a node (nullptr: on the list).
    void lvListView_StartDrag();
    bool tvTreeView_DragOver(forms::Node* node);
    void tvTreeView_DragDrop(forms::Node* node);
    void imgSplitter_MouseDown(int Button, int Shift, double X, double Y);
    void imgSplitter_MouseMove(int Button, int Shift, double X, double Y);
    void imgSplitter_MouseUp(int Button, int Shift, double X, double Y);
    void cmdExit_Click();

    // Remembered for the rest of the run: per area, its group key, "\",
    // report key, "\" and criteria values as the user last left it.
    static QMap<QString, QString> g_strAreaState;

    // ---- Controls of the form (created in the constructor)
    forms::TabStrip* tabArea = nullptr;
    forms::Frame* fraChoose = nullptr;
    forms::PictureBox* picTitles = nullptr;
    std::array<forms::Label*, 2> lblTitle{};     // 0 " General Area:", 1 " Reports:"
    forms::Label* lblAddToFav = nullptr;
    forms::TreeView* tvTreeView = nullptr;
    forms::Image* imgSplitter = nullptr;
    forms::ListView* lvListView = nullptr;
    ImageList* imlTreeView = nullptr;
    forms::CommandButton* cmdDefaults = nullptr;        // "Reset Defaults", hidden
    forms::CommandButton* cmdGoReport = nullptr;        // "Show &Report"
    forms::CommandButton* cmdReportCriteria = nullptr;  // "Show F&ull Criteria"
    forms::CommandButton* cmdExit = nullptr;            // "&Exit"
    forms::CommandButton* cmdHelp = nullptr;            // "F1  Help"

    // Criteria panel: fraBasicCriteria inside fraRHSHolder.  Arrays are
    // indexed by the control's number (element 0 unused where numbering
    // starts at 1); the date ranges by 0 (no suffix), 1 and 2.
    forms::Frame* fraRHSHolder = nullptr;
    forms::Frame* fraBasicCriteria = nullptr;
    forms::ComboBox *cboEvent1 = nullptr, *cboEvent2 = nullptr, *cboEvent3 = nullptr, *cboEvent4 = nullptr,
                    *cboEvent5 = nullptr;
    std::array<forms::ComboBox*, 6> cboEvent{};
    std::array<forms::Label*, 6> lblcboEvent{};
    forms::TextBox *txtEvent1 = nullptr, *txtEvent2 = nullptr, *txtEvent3 = nullptr;
    std::array<forms::TextBox*, 4> txtEvent{};
    std::array<forms::Label*, 4> lbltxtEvent{};
    forms::TextBox* txtRangeEventFrom = nullptr;
    forms::TextBox* txtRangeEventTo = nullptr;
    forms::Label* lbltxtRangeEvent = nullptr;
    forms::Label* lbltxtRangeEventTo = nullptr;
    forms::CheckBox* chkEvent1 = nullptr;
    forms::DTPicker *dtpEvent1 = nullptr, *dtpEvent2 = nullptr;
    std::array<forms::DTPicker*, 3> dtpEvent{};
    std::array<forms::Label*, 3> lbldtpEvent{};
    forms::CheckBox *chkUseDate = nullptr, *chkUseDate1 = nullptr, *chkUseDate2 = nullptr;
    forms::Label *lblDateFrom = nullptr, *lblDateFrom1 = nullptr, *lblDateFrom2 = nullptr;
    forms::DTPicker *dtpFrom = nullptr, *dtpFrom1 = nullptr, *dtpFrom2 = nullptr;
    forms::Label *lblDateTo = nullptr, *lblDateTo1 = nullptr, *lblDateTo2 = nullptr;
    forms::DTPicker *dtpTo = nullptr, *dtpTo1 = nullptr, *dtpTo2 = nullptr;
    std::array<forms::CheckBox*, 3> chkUseDateN{};
    std::array<forms::Label*, 3> lblDateFromN{};
    std::array<forms::DTPicker*, 3> dtpFromN{};
    std::array<forms::Label*, 3> lblDateToN{};
    std::array<forms::DTPicker*, 3> dtpToN{};
    forms::Label* lblDateNoCheck = nullptr;
    forms::Label* lblNoEvents = nullptr;

    // Processing panel and progress bar.
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;
    forms::ProgressBar* prgProgress = nullptr;

    // ---- Wrappers (attached when the form loads)
    UlvCommand m_ulvExit, m_ulvHelp, m_ulvGoReport, m_ulvReportCriteria;
    std::array<ulvCombo, 6> m_ulvCboEvent;            // by combo number 1-5
    std::array<UlvTextBox, 4> m_ulvTxtEvent;          // by text box number 1-3
    UlvTextBox m_ulvTxtRangeEventFrom, m_ulvTxtRangeEventTo;
    ulvCheckBox m_ulvChkEvent1;
    std::array<ulvCheckBox, 3> m_ulvChkUseDate;       // by date range 0-2
    std::array<UlvDTPicker, 3> m_ulvDtpEvent;         // by single date 1-2
    std::array<UlvDTPicker, 3> m_ulvDtpFrom, m_ulvDtpTo;   // by date range 0-2

    // ---- Shared state of the form
    // Spine and catalogue.
    QString m_strChooserMode;          // "RPT" or "RPT|UD"
    QString m_strCurrentArea;          // key of the area whose tree is built
    QString m_strCurrentNodeKey;       // area key + group key of the list built last
    forms::Node* m_nodOpenFolder = nullptr;
    QString m_strLastReportKey;        // key last handed on by the list's click handling
    bool m_blnDisableFavs = false;
    bool m_blnMovingSplitter = false;
    bool m_blnDragging = false;
    QMap<QString, QString> m_dicReportTitles;   // report code -> full title
    bool m_blnQLExports = false;

    // Action dispatch.
    QString m_strReportCode;           // the chosen key, trimmed and upper-cased
    QString m_strReportTitle;          // its title
    bool m_blnSettingUpCriteria = false;
    std::shared_ptr<CShowProgress> clsShowProg;
    std::unique_ptr<CProgressBar> m_clsProgressBar;

    // Criteria panel.
    QString m_strCriteriaSpec;         // the layout the panel was last laid out from
    QString m_strCriteriaMessage;      // the message last given to the panel
    int m_intEnterpriseCombo = 0;      // combo listing enterprises, 0 none
    bool m_blnKeepCriteria = false;
    QString m_strShowDisabledCombos;   // comma list of combo numbers shown while disabled
    std::vector<forms::Control*> m_colCriteriaControls;
    std::array<jet::RecordsetPtr, 6> m_rsComboDAO;                        // by combo number 1-5
    std::array<std::shared_ptr<jet::ado::Recordset>, 6> m_rsComboADO;     // by combo number 1-5

private:
    // Loading, unloading and the parts of the spine.
    void connectSpineEvents();
    void connectDragToFavourites();
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_KeyDown(int& KeyCode, int Shift);
    void lvListView_Delete();
    void groupClick(forms::Node* node);
    void addAreaGroups(const QString& strArea);
    QString selectedReportKey() const;
    QString selectedGroupKey() const;
    QString selectedAreaKey() const;
    bool hasTab(const QString& key) const;
    bool selectNode(const QString& key);
    static QStringList splitAreaState(const QString& state);
    QString favouritesWithout(const QString& strArea, const QString& strKey);
    QString currentCriteriaValues();
    void setNodeImage(forms::Node* node, const QString& strImage);
    void setItemImage(forms::ListItem* item, const QString& strImage);
    void addDesignEntries(const QString& strChosenGroup);
    QStringList readFavouriteLines();
    static QString firstField(const QString& strLine);
    bool findDesignFile(const QString& strKey, QString* pathOut = nullptr);
    void openDesigner(const QString& strType, const QString& strSavedName, bool blnShowCriteria);
    bool m_blnLoaded = false;
    bool m_blnSettingUpTabs = false;
    forms::Node* m_dropHighlight = nullptr;
public:

    // ==== end of the catalogue

    // ==== Action dispatch, herd reports, criteria panel, validation

    // All report work of the chooser: mode 0 runs the report, 1 runs it with
    // its full criteria shown first, 2 sets the criteria panel up for a newly
    // chosen report, 3 reacts to a changed criterion (intComboNo: the combo
    // 1-5 that changed, 0 for a date check box).
    void PerformReportAction(const QString& strCode, int intMode, int intComboNo);
    // The processing panel over the criteria, with its message.
    void ShowProcessingPanel(const QString& strMessage);
    void HideProcessingPanel();
    // "Show &Report" and "Show F&ull Criteria".
    void cmdGoReport_Click();
    void cmdReportCriteria_Click();

    // The second dispatcher: the herd reports of the "&Reports" tab; True
    // when it claims the code (in every mode).
    bool PerformHerdReportAction(int intMode, int intComboNo, const QString& strCode);
    // Binds a list to criteria combo n (1-5) showing strField, the DAO list
    // when given else the ADO list; gives the number of rows of the list.
    long FillCriteriaCombo(int intComboNo, const QString& strField, const jet::RecordsetPtr& rsDAO,
                           const std::shared_ptr<jet::ado::Recordset>& rsADO, const QString& strExtraFirstItem);

    // Lays the criteria panel out from a layout text such as "1C,1DE", sets
    // the two report buttons, restores saved values and gives the criteria
    // values text (such as 'C|ALL,DE|15/12/2026,').  The message comes back
    // as the panel shows it.
    QString SetEventsSelection(const QString& strCriteriaSpec, bool blnShowReport, bool blnFullCriteria,
                               QString& strMessage, const QString& strSavedValues = QString());
    QString SetEventsSelection(const QString& strCriteriaSpec, bool blnShowReport, bool blnFullCriteria,
                               const QString& strMessage = QString(), const QString& strSavedValues = QString());
    // Hides every criteria control; with blnReset also resets captions,
    // lists and default dates for a newly chosen report.
    void ClearCriteriaPanel(bool blnReset);
    // Lays the current layout out again with g_strReportCriteriaValues.
    void RestoreCriteriaValues();

    // The kinds of the rows a layout text places, in order ("C", "T", "TR",
    // "CHK", "D", "DX", "DE"); an unknown kind raises 123401.
    static QStringList CriteriaLayoutRows(const QString& strCriteriaSpec);
    // A text value as the criteria values text holds it ("," as "[*]"), and back.
    static QString CriteriaValueText(const QString& strText);
    static QString CriteriaTextValue(const QString& strSaved);

    // Checks on focus change: every visible, enabled criteria control ahead
    // of ctl is checked; False when one failed (it then has the focus).
    bool ValidatePriorControls(forms::Control* ctl);
    void BuildValidationList();
    bool ValidateControl(const QString& strName);

    // Connects the criteria panel's events, the buttons and the progress
    // events (once; the form's loading calls it).
    void ConnectCriteriaPanel();

    // The arguments the herd dispatcher hands the report screen.
    // The animal report dispatcher (frmReportTest_AnimalReports.cpp): the
    // codes of the "Growth & Sales", "Dairy Performance" and "Sheep" groups,
    // run in the report screen; False for any other code.
    bool PerformAnimalReportAction(int intMode, int intComboNo, const QString& strCode);
    static const QStringList& AnimalReportCodes();
    using ReportScreenArgs = frmGenericAniReportArgs;
    // The report-screen arguments of a list report run in mode 0 or 1, read
    // from the criteria controls; False for a code that runs otherwise.
    bool HerdReportArguments(const QString& strCode, int intMode, ReportScreenArgs& args);

private:
    void setUpHerdCriteria(const QString& strCode);
    void reloadRecordings(const QString& strCode);
    void openReportScreen(const ReportScreenArgs& args, bool blnShowBeforeHide);
    void runSummary(const QString& strCode);
    // The fertility action chart, the dashboard's print: shown in the report screen.
    void runFertilityActionChart();
    void runHerdSummaryPrint();
    void openSummaryScreen(forms::Form* report);
    void setComboText(int intComboNo, const QString& strText);
    int criteriaTabStart() const;
    void connectProgress();
    bool m_blnPanelConnected = false;
    bool m_blnLockedForSetUp = false;
public:


    // ==== end of the dispatch
};
