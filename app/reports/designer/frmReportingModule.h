#pragma once
// The user-designed report screen ("Reporting Module"): the user picks the
// animals of one livestock type (or the client records) by criteria, chooses
// the columns, their order and their sort keys while an example grid shows the
// layout, runs the report into a grid, previews and prints it, and saves the
// design as a definition file in "Advanced Reports" that the report chooser
// lists and opens again.  The screen's engine is a CReportingModule.
//
// A caller loads the form, calls frmReportingModuleSetUpParams and shows it
// modeless (app/reports/designer/frmReportingModuleEntry.h opens it from
// outside).
#include "app/reports/designer/CReportingModule.h"
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class ListView;
class ListItem;
class TabStrip;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }
class ulvCheckBox;
class ulvCombo;
class ulvHGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

class frmReportingModule : public forms::Form, public ResizableForm {
public:
    frmReportingModule();
    ~frmReportingModule() override;

    // ---- Controls
    forms::TabStrip* tabReport = nullptr;
    forms::Frame *fraBasicSelection = nullptr, *fraBasicSelectionDB = nullptr, *fraRptFields = nullptr,
                 *fraRptView = nullptr, *fraCalculating = nullptr, *fraUser = nullptr, *fraAddress = nullptr,
                 *fraAddInfo = nullptr, *fraSupport = nullptr, *fraSoftWare = nullptr, *fraActions = nullptr,
                 *fraAdvanced = nullptr;
    // Criteria of an animal report: cboBasicSel1 to cboBasicSel10 (element 0
    // unused) and their labels.
    std::array<forms::ComboBox*, 11> cboBasicSel{};
    forms::ComboBox *&cboBasicSel1 = cboBasicSel[1], *&cboBasicSel2 = cboBasicSel[2],
                    *&cboBasicSel3 = cboBasicSel[3], *&cboBasicSel4 = cboBasicSel[4],
                    *&cboBasicSel5 = cboBasicSel[5], *&cboBasicSel6 = cboBasicSel[6],
                    *&cboBasicSel7 = cboBasicSel[7], *&cboBasicSel8 = cboBasicSel[8],
                    *&cboBasicSel9 = cboBasicSel[9], *&cboBasicSel10 = cboBasicSel[10];
    // The label array lblBasicSel (index 14 is the lactation / season label).
    std::array<forms::Label*, 20> lblBasicSel{};
    // The four date criteria: chkBasic1 "D-o-B", chkBasic2 "On Farm",
    // chkBasic3 "Off Farm", chkBasic4 "Last Calved" / "Last Lambed".
    std::array<forms::CheckBox*, 5> chkBasic{};
    std::array<forms::DTPicker*, 5> dtpBasicFrom{}, dtpBasicTo{};
    // txtBasicSel1 to txtBasicSel5: pedigree name and number, dam, genetic dam
    // and sire ear tags.
    std::array<forms::TextBox*, 6> txtBasicSel{};
    forms::Label *lblAgeUnit = nullptr, *lblDUZCriteriaGrp = nullptr, *lblAction = nullptr,
                 *lblSeclectFrom = nullptr, *lblSelected = nullptr, *lblSortBy = nullptr, *lblToFrom = nullptr,
                 *lblQuickView = nullptr, *lblRptTitle = nullptr, *lblRptInset = nullptr;
    forms::ListView *lvDUZCriteriaGrp = nullptr, *lvFrom = nullptr, *lvTo = nullptr, *lvSort = nullptr;
    forms::CommandButton *cmdAdd = nullptr, *cmdRemove = nullptr, *cmdSortAdd = nullptr, *cmdSortRemove = nullptr;
    forms::CommandButton *cmdCommit = nullptr, *cmdAbandon = nullptr, *cmdDelete = nullptr, *cmdHelp = nullptr,
                         *cmdPrint = nullptr;
    forms::TextBox *txtRptTitle = nullptr, *txtRptInset = nullptr;
    forms::CheckBox* chkPrintCriteria = nullptr;
    forms::FlexGrid *MSG1 = nullptr, *flexReport = nullptr;
    forms::Animation* aniPie = nullptr;
    // Client-list criteria.
    forms::TextBox *txtContact = nullptr, *txtBusName = nullptr, *txtAddress1or2 = nullptr, *txtVillage = nullptr,
                   *txtTown = nullptr, *txtPostCode = nullptr, *txtGridAmend = nullptr;
    forms::ComboBox *cboNARecType = nullptr, *cboNAStatus = nullptr, *cboCounty = nullptr;
    forms::Label *lblContact = nullptr, *lblBusName = nullptr, *lblNARecType = nullptr, *lblNAStatus = nullptr,
                 *lblAddress1or2 = nullptr, *lblVillage = nullptr, *lblTown = nullptr, *lblPostCode = nullptr,
                 *lblCounty = nullptr;
    forms::FlexGrid *flexCustType = nullptr, *flexAddInfo = nullptr;

    // ---- Control wrappers
    std::array<std::unique_ptr<ulvCombo>, 11> ulvcboBasicSel;
    std::unique_ptr<ulvCombo> ulvcboNAStatus, ulvcboCounty;
    std::array<std::unique_ptr<ulvCheckBox>, 5> ulvchkBasic;
    std::unique_ptr<ulvCheckBox> ulvchkPrintCriteria;
    std::array<std::unique_ptr<UlvDTPicker>, 5> ulvdtpBasicFrom, ulvdtpBasicTo;
    std::unique_ptr<UlvCommand> ulvcmdAbandon, ulvcmdHelp, ulvcmdCommit, ulvcmdDelete, ulvcmdPrint;
    std::array<std::unique_ptr<UlvTextBox>, 6> ulvtxtBasicSel;
    std::unique_ptr<UlvTextBox> ulvtxtRptTitle, ulvtxtRptInset, ulvtxtContact, ulvtxtBusName, ulvtxtAddress1or2,
        ulvtxtVillage, ulvtxtTown, ulvtxtPostCode;
    std::unique_ptr<ulvHGrid> ulvMSG1, ulvflexAddInfo, ulvflexCustType, ulvflexReport;

    // ---- Public state read by the grid and the other areas of the screen
    std::shared_ptr<CReportingModule> m_cRepModule;
    ReportColumnFormats m_vntColFormat;
    bool m_blnColWidthsChange = false;

    // ---- Set-up, tabs and life cycle (frmReportingModule.cpp)
    // The entry: strTypeIn "B", "S" or "CUST"; strSavedReportName empty for a
    // new report, a saved report's name, or "TTCSV.ULV" for the weigh-scale
    // mode; blnShowCriteria opens a saved report on its criteria rather than
    // running it.  Always True.
    bool frmReportingModuleSetUpParams(const QString& strTypeIn, const QString& strSavedReportName,
                                       bool blnFromLedger, bool blnShowCriteria);
    void LoadChooseList();
    void RefreshListIcons();
    void tabReport_Click();
    void SelectTab(const QString& strKey);
    QString CurrentTab() const { return m_strCurTab; }
    void cmdAbandon_Click();
    void chkPrintCriteria_Click();
    void Form_KeyDown(int& KeyCode, int Shift);
    // The file prefix of the subject: "BMAR", "SMAR" or "UDDR".
    QString DefinitionPrefix() const;
    QString SubjectType() const { return m_strSubjectType; }
    QString ReportTitle() const { return m_strReportTitle; }
    QString DefinitionFile() const { return m_strDefinitionFile; }
    double LeftMargin() const { return m_dblLeftMargin; }
    bool WeighScaleMode() const { return m_blnWeighScaleMode; }

    // ---- Saved report definition files (frmReportingModule_Definition.cpp)
    // "&Save" (or "Report" on the criteria and fields tabs).
    void cmdCommit_Click();
    // "&Delete" (or "TruTest CSV" in the weigh-scale mode).
    void cmdDelete_Click();
    // Reads the definition of m_strDefinitionFile; False when refused.
    bool LoadSavedReport();
    // The definition's lines as the writer makes them (without line ends).
    QStringList DefinitionLines();
    // The "Advanced Reports" folder (with its separator at the end).
    static QString AdvancedReportsFolder();
    // A name usable inside "Advanced Reports": a plain file name.
    static bool IsPlainFileName(const QString& strName);
    // A left margin in inches as the definition and the margin box give it:
    // a finite number from 0 to 9999.999; false for any other text.
    static bool ReadLeftMargin(const QString& strText, double& dblMargin);
    // Whether a text criterion can be searched for: the selection matches it
    // as a Like pattern between "*"s, which the engine must be able to take.
    static bool IsSearchableText(const QString& strText);
    // The highest error level of the last load (0 none).
    int m_intLastLoadErrorLevel = 0;

    // ---- Focus-order validation (frmReportingModule_Validation.cpp)
    void BuildValidationList();
    bool ValidatePrecedingControls(forms::Control* ctlIn);
    bool ValidateControl(const QString& strName, bool blnSilent);

    // ---- Animal criteria and the report run (frmReportingModule_Run.cpp)
    void RefreshReportData(bool blnForce, bool blnWidthOnly);
    QString GetPrintFieldList() const;
    QString GetSequenceFieldList() const;
    void cboBasicSel1_Change();
    void cboBasicSel4_Change();
    void chkBasic_Click(int index);
    // How many data runs have read the data (for the change test's checks).
    int m_intDataRuns = 0;
    // The last progress text shown by a run.
    QString m_strLastRunAction;

    // ---- Client-list criteria (frmReportingModule_Clients.cpp)
    jet::RecordsetPtr LoadDistinctCounties();
    void LoadRecordTypeGrid(const QString& strRecordTypes);
    void RecordTypesFromGrid();
    void FormatAddInfoGrid(bool blnFormatOnly);
    bool IsAddInfoCellEditable();
    bool PlaceGridEditor();   // false: the cell cannot be shown
    // The client-list criteria handed to the engine before a client run.
    void HandOverClientCriteria();
    // The tick of a row of the record-type grid changes (a locked row beeps).
    void ToggleRecordType(long lngRow);
    void cboNARecType_KeyPress(int& KeyAscii);
    // Checks and stores an additional-information edit; False when the text
    // fails its type's check (the editor keeps the focus).
    bool StoreGridEdit();
    // Fills the additional-information grid, one row per field of a client
    // record the data set defines, and marks it loaded.
    void LoadAddInfoGrid();
    // Opens the in-cell editor on the current cell when it may be edited:
    // with the cell's text all selected, or (strFirstKey) with that key typed.
    void OpenGridEditor(const QString& strFirstKey);
    // Properties nothing in the system sets or reads.
    void CurrentOrvexProgs(const QString& v);
    void CurrentOrvexProgsNOT(const QString& v);
    void CurrentDOSProgs(const QString& v);
    void CurrentDOSProgsNOT(const QString& v);
    QString getCurrentOrvexProgs() const { return m_strOrvexProgs; }
    QString getCurrentOrvexProgsNOT() const { return m_strOrvexProgsNOT; }
    QString getCurrentDOSProgs() const { return m_strDOSProgs; }
    QString getCurrentDOSProgsNOT() const { return m_strDOSProgsNOT; }

    // ---- Field, print and sequence lists (frmReportingModule_Lists.cpp)
    static long FindItemByKey(forms::ListView& lv, const QString& strKey);
    static long FindCategoryHeading(forms::ListView& lv, const QString& strCategory);
    bool IsCategoryEmpty(forms::ListView& lv, const QString& strCategory);
    static void CopyListItem(forms::ListView& lvSource, long lngSource, forms::ListView& lvTarget, long lngTarget);
    void TransferListItem(forms::ListView& lvTarget, long lngTarget, forms::ListView& lvSource, long lngSource,
                          bool blnRemove);
    void MoveListItem(forms::ListView& lv, long lngFrom, long lngTo);
    void RestoreCategoryHeading(forms::ListView& lv, const QString& strCategory);
    void ApplyFieldChanges();
    void RefreshExampleOutput();
    void SetExampleGridEnabled();
    // Puts a record set into a grid: the field names in the heading row, one
    // row per record (no records: one empty row).
    static void BindGrid(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs);
    void AddToPrint();
    void RemoveFromPrint();
    void AddToSequence();
    void RemoveFromSequence();
    void lvFrom_KeyDown(int& KeyCode, int Shift);
    void lvTo_KeyDown(int& KeyCode, int Shift);
    void lvSort_KeyDown(int& KeyCode, int Shift);

    // ---- Grid layout, total rows and the days view (frmReportingModule_Grid.cpp)
    void FormatReportGrid(forms::FlexGrid& grid);
    void AddTotalLines(forms::FlexGrid& grid);
    void RemoveTotalLines(forms::FlexGrid& grid);
    void SwitchDaysView(bool blnRefreshOnly);
    void flexReport_DblClick();
    // A width the user dragged in one of the grids, for the column under x
    // (twips within the grid).
    void ColumnWidthDragged(forms::FlexGrid& grid, double x);
    // Has both grids report the widths the user drags in their headings.
    void WatchColumnWidths();

    // ---- Print preview (frmReportingModule_Print.cpp)
    void cmdPrint_Click();
    // The printed width in twips: the margin plus every column's width.
    long PrintedWidth() const;
    // The header lines of the preview (line 1 the title).
    QStringList PrintHeaderLines() const;
    // The preview last opened.
    std::shared_ptr<forms::Form> m_preview;

    // ---- Report groups (the report groups menu comes later)
    void RefreshReportGroupCounts();

    // ---- Weigh-scale export
    // (frmReportingModule_WeighScale.cpp; the writer itself is WeighScaleExport.)
    // Reads the field map "TTCSV.ULV" of the program folder into
    // m_dicTruTestMap, the folder and name of the last export, and switches
    // the weigh-scale mode on; a missing file is told and leaves the mode off.
    void ReadTruTestFieldMap();
    // Writes the result grid as the weigh-scale CSV at a path the user
    // chooses; True when the file was written.  No rows or a cancelled
    // dialog: False without a message.
    bool ExportTruTestCSV();
    // Rewrites the field map with the folder and name of the last export.
    void WriteTruTestFieldMap();
    // The "TruTest CSV" button: the export, then the field map and closing;
    // when nothing was written the focus goes to "&Exit".
    void TruTestExport_Click();
    QString m_strTruTestLocation;
    // ---- end of the weigh-scale export

    // ---- The result of the last run, for the grid, print and export
    std::shared_ptr<jet::ado::Recordset> m_rsRptData;
    QString m_strRptSortLinks;
    bool m_blnRptAllowSort = true;
    std::int32_t m_lngRptSortColumn = -1;
    QString m_strRptTotalLine, m_strRptLSSummary;

    // ---- List record sets behind the criteria
    jet::RecordsetPtr m_rsStockTypes, m_rsGroups, m_rsBreeds, m_rsSources, m_rsDestinations, m_rsCounties;
    std::shared_ptr<jet::ado::Recordset> m_rsSex, m_rsStatus, m_rsAgeBands, m_rsWeightBands, m_rsLactNo,
        m_rsNAStatus, m_rsAddInfo;
    vb::DictionaryPtr m_dicClientFields, m_dicTruTestMap, m_dicAddInfoCols;

private:
    void buildControls();
    void wireAddInfoEditing();
    void buildBasicPanel();
    void buildClientPanel();
    void buildFieldsPanel();
    void Form_Load();
    void Form_Unload(int& Cancel);
    void FillAnimalCriteria();
    void SetUpClientPanel();
    void ShowPanel(forms::Frame* frame, bool show);
    void RunGuarded(const QString& strProcedure, const std::function<void()>& work);
    void WireHandlers();
    void WireFocusValidation();
    forms::Control* ValidationControl(int position) const;
    // The save: writes the file; False when nothing was written.
    bool WriteDefinition(const QString& strPath);
    void ApplyCriteriaLine(const QString& strKey, const QString& strValue, bool& blnStatusRead, bool& blnDOBRead);
    void ApplyFieldLine(const QString& strLine, const QString& strVersion, int& intLevel);

    QString m_strSubjectType;
    bool m_blnFromLedger = false;
    QString m_strFormTitle;
    QString m_strReportTitle;
    QString m_strDefaultTitle = QStringLiteral("New Report");
    QString m_strDefinitionFile;
    double m_dblLeftMargin = 0;
    bool m_blnSettingUp = false;
    QString m_strCurTab;
    bool m_blnChooseLoaded = false;
    bool m_blnWeighScaleMode = false;
    QString m_strTruTestFile;
    bool m_blnValidating = false;
    std::vector<forms::Control*> m_validationList;
    bool m_blnFocusBusy = false;
    // The text criterion last refused as a pattern: a second check of the
    // same attempt (the focus walk, then the tab's click) does not say it twice.
    QString m_strRefusedPattern;

    // The last-run record of the change test.
    struct LastRun {
        long lngWidth = 0;
        QString strPrint, strSequence;
        bool blnDaysView = false;
        QString strStockType, strGroup;
        long lngGroup = 0;
        QString strBreed, strSex, strStatus, strAge, strWeight, strLact;
        std::array<QString, 8> strDates{};
        std::array<QString, 5> strTexts{};
        QString strSource, strDestination, strGroups;
        QStringList strClientTexts, strAddInfo;
        bool blnEverRun = false;
    } m_lastRun;

    // Client-list editing state.
    long m_lngEditRow = 0, m_lngEditCol = 0;
    bool m_blnEditCancel = false, m_blnShiftInTypes = false, m_blnAddInfoLoaded = false;
    // The column type of each additional-information field, by its number.
    std::map<long, jet::JetType> m_addInfoTypes;
    QString m_strOrvexProgs, m_strOrvexProgsNOT, m_strDOSProgs, m_strDOSProgsNOT;
    QStringList m_lstOrvexProgs, m_lstOrvexProgsNOT, m_lstDOSProgs, m_lstDOSProgsNOT;

    // ---- Drag and drop and the report groups menu
public:
    // An entry of one of the field lists, held by its key: none when no key
    // is held or the entry has left the list since.
    class HeldEntry {
    public:
        forms::ListItem* In(forms::ListView& lv) const;
        QString Key() const { return m_key; }
        void Set(forms::ListItem* item);
        void Clear() { m_key.clear(); }
    private:
        QString m_key;
    };
    // The To Print entry under the pointer at the last drag over that list
    // (or the last press on it), and the same for the Sequence list.
    HeldEntry m_itmPrintHover, m_itmSortHover;
    // The Choose list's drop highlight.
    HeldEntry m_itmChooseDropHighlight;
    // The example-grid column at which a drag of the grid began, and the one
    // under the pointer at the last drag over a row of the grid; -1 right of
    // the last column.
    std::int32_t m_lngGridDragCol = 0, m_lngGridDropCol = 0;
    // The insertion line (a picture box) laid across the To Print or
    // Sequence list.
    forms::Control* picInsetLine = nullptr;
    // The control being dragged (nullptr between drags), the key of the entry
    // dragged out of a list, and the drag icon shown: "DragDrop", "NoDrop" or
    // "Screen" (the screen's own icon).
    forms::Control* m_ctlDragSource = nullptr;
    QString m_strDragKey, m_strDragIcon;

    // The drag icon for a dragged control over the control under the pointer.
    void SetDragIcon(forms::Control* ctlDragged, forms::Control* ctlUnder);
    // The insertion line above an entry of a list, or under its last entry.
    void ShowListInsertLine(forms::ListView& lv, forms::ListItem* item, bool blnAtEnd);
    void HideInsertLine();
    // The steps of a drag, from the mouse events of the lists and the example
    // grid (positions in twips within the control named).  A press arms a
    // list (and starts a drag of the grid); a move with the left button
    // (Button 1) over the armed list starts its drag and answers True; any
    // other call (a release: Button 0) disarms.
    void DragMouseDown(forms::Control* ctlPressed, int Button, double x, double y);
    bool DragMouseMove(forms::Control* ctlPressed, int Button);
    void BeginDrag(forms::Control* ctlDragged);
    void DragOver(forms::Control* ctlUnder, double x, double y);
    void DragDrop(forms::Control* ctlUnder, double x, double y);
    void DragListLostFocus(forms::ListView& lv);
    void MSG1_LostFocus();

    // The animals the next group action applies to (none until the first
    // right-click on an animal or the summary row).
    vb::DictionaryPtr m_dicGroupAnimals;
    // The right-click on the result grid (x and y in twips within the grid).
    void flexReport_MouseUp(int Button, int Shift, double x, double y);
    void ReportGroupMenuAction(const QString& strGroup, bool blnMove, bool blnReplace);
    void ReportGroupMenuClear(const QString& strGroup);
    // The "Limit To" list's tool tip for the height y (twips) of the pointer.
    void lvDUZCriteriaGrp_MouseMove(int Button, int Shift, double x, double y);

private:
    void WireDragAndDrop();
    void WireReportGroupsMenu();
    // The drops on each of the lists and the grid; True when a list changed.
    bool DropOnPrintList(forms::Control* ctlSource);
    bool DropOnSequenceList(forms::Control* ctlSource);
    bool DropOnChooseList(forms::Control* ctlSource);
    bool DropOnExampleGrid(forms::Control* ctlSource);
    void EndDrag();
    void ShowChooseDropHighlight(forms::ListItem* item);
    // The To Print position of the example grid's column (0 when none).
    long PrintIndexOfGridColumn(std::int32_t lngCol);
    // The list pressed with an entry under the pointer, until a drag begins
    // or the button is released.
    forms::Control* m_ctlDragArmed = nullptr;
    // ---- end of the drag and drop and groups menu
};
