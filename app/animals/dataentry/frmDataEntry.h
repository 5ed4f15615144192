#pragma once
// The bulk data entry screen: one grid in which many rows are typed at once,
// in one of nine modes (stock take, stock valuation, retail prices, milk
// recording and its processing variant, feed results, field map linking,
// recording line numbers, management codes).  Its opener loads it, calls
// frmDataEntrySetUpParams with a mode code and shows it; typed cells are
// checked and stored into the grid, which is the screen's only buffer until
// the commit writes it to the data set.
//
// The screen's code is spread over files by area, frmDataEntry_<area>.cpp:
// the frame and set-up (frmDataEntry.cpp), keys, focus gate and clearing
// (_Keys), the grid loader (_Loader), the criteria checks (_Checks), the
// layout procedures (_Layout), the cell editor (_Editor), storing and derived
// values (_Store); the mode areas (milk recording, management codes, stock,
// prices, feed, field maps, line numbers, commit and printing) each in files
// of their own.
//
// How the frame calls the mode areas: the set-up calls the mode's SetUp...
// member (the stock-take one answers whether it took the Control row lock,
// which the unload then lets go); the grid loader compares and remembers the
// criteria of the stock, price, feed and field grids, binds the row source
// their ...Rows member opens and calls their Build...Columns layout, while
// the milk, line-number, management-code and sequence-sheet loaders
// (LoadMilkRecordingGrid and the like) run their whole branch themselves,
// remembered criteria included.  Until an area's file exists its members
// stand in (frmDataEntry_Pending.cpp).
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

class ReportDesigner;

#include <cstdint>
#include <functional>
#include <memory>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class DTPicker;
class FlexGrid;
class Frame;
class HFlexGrid;
class Label;
class OptionButton;
class PictureBox;
class RichTextBox;
class TabStrip;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }
class QKeyEvent;
class ulvCheckBox;
class ulvCombo;
class ulvGrid;
class ulvHGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

// The values a caller hands to frmDataEntrySetUpParams, in its order; a mode
// reads only its own, the others may stay empty.
struct frmDataEntryArgs {
    QString strModeIn;
    QString strFilterIn;
    QString strEnterpriseTypeIn;
    vb::Variant dtmDateIn;
    QString strEarTagIn;
    vb::DictionaryPtr dicFeedResultsIn;
    vb::DictionaryPtr dicFeedItemsIn;
    vb::Variant vntFeedCalcIn;
    jet::RecordsetPtr rsFeedUsageIn;
    std::int32_t lngFeedIDIn = 0;
    std::int32_t lngNAIDIn = 0;
    QString strRecQueryIn;
    bool blnParlourLinksIn = false;
    bool blnShowDetailIn = false;
    QString strIntroModeIn;
    std::int32_t lngSampleCountIn = 0, lngRecordingCountIn = 0, lngBoxNumberIn = 0, lngDiskIDIn = 0;
    QString strProgTypeIn;
    std::int32_t lngHerdIDIn = 0;
    bool blnFirstRecordingIn = false;
    bool blnSeqDoneIn = false, blnYieldsDoneIn = false;
    vb::Variant varLeftHeadersIn, varRightHeadersIn;
    vb::Variant dtmLastRecordingIn;
    bool blnSingleYieldIn = false;
    float sngHoursSinceLastIn = 0;
    vb::Variant dtmRecTimeIn;
    forms::Form* frmOwnerIn = nullptr;
    bool blnAmendIn = false;
};

class frmDataEntry : public forms::Form, public ResizableForm {
public:
    frmDataEntry();
    ~frmDataEntry() override;

    // ---- Controls
    // Criteria of the stock, price, feed and milk modes.
    forms::Frame* fraSel1 = nullptr;
    forms::Label *lblParamOne = nullptr, *lblDate = nullptr, *lblFeed = nullptr, *lblCowID = nullptr,
                 *lblNoRecs = nullptr;
    forms::ComboBox *cboType = nullptr, *cboParamOne = nullptr, *cboStkValDates = nullptr, *cboCowID = nullptr,
                    *cboNoRecs = nullptr;
    forms::DTPicker* dtpStkDate = nullptr;
    forms::RichTextBox* rtbWarning = nullptr;
    forms::PictureBox* picFeedDates = nullptr;
    forms::OptionButton *optFeedStart = nullptr, *optFeedSpecific = nullptr;
    forms::CheckBox *chkFatProtein = nullptr, *chkCellCounts = nullptr, *chkSampleIDs = nullptr,
                    *chkLactose = nullptr;
    // The date range (shown by no mode).
    forms::Frame* fraSel2 = nullptr;
    forms::DTPicker *dtpFrom = nullptr, *dtpTo = nullptr;
    // Field, group and status criteria.
    forms::Frame* fraSel3 = nullptr;
    forms::Label *lblStatus = nullptr, *lblGroup = nullptr, *lblEnterprise = nullptr;
    forms::ComboBox *cboStatus = nullptr, *cboGroup = nullptr, *cboEnterprise = nullptr;
    // The recording organisation's processing parameters.
    forms::Frame* fraOZRIMRECProcessingParams = nullptr;
    forms::PictureBox *picOZRIYieldFor = nullptr, *picOZRIOrderBy = nullptr;
    forms::Label *lblOZRIInput = nullptr, *lblOZRIInputRec = nullptr, *lblOZRIOrder = nullptr;
    forms::OptionButton *optOZRIInput1 = nullptr, *optOZRIInput2 = nullptr, *optOZRIInput3 = nullptr,
                        *optOZRIInputAll = nullptr, *optOZRIOrderSeq = nullptr, *optOZRIOrderLine = nullptr;
    forms::CommandButton* cmdFactor = nullptr;
    // The grids.
    forms::Frame *fraStock = nullptr, *fraGrid2 = nullptr;
    forms::FlexGrid* msgStock = nullptr;
    forms::HFlexGrid *flexReport = nullptr, *mhgGrid2 = nullptr;
    forms::FlexGrid* msgPrint = nullptr;
    // The editor laid over the current grid cell.
    forms::TextBox* txtGridAmend = nullptr;
    // The animal detail panel of the management-code mode.
    forms::Frame *fraFullAniSummary = nullptr, *fraOnFarm = nullptr, *fraOffFarm = nullptr;
    forms::PictureBox* picAniDetail = nullptr;
    forms::Label *lblFullAniSummary = nullptr, *lblEarTag = nullptr, *lblDOB = nullptr, *lblSex = nullptr,
                 *lblAge = nullptr, *lblAniAgeUnit = nullptr, *lblColour = nullptr, *lblDOF = nullptr;
    forms::TextBox *txtCowName = nullptr, *txtMgtCode = nullptr;
    forms::CheckBox* chkOnFarm = nullptr;
    forms::DTPicker* dtpOffFarm = nullptr;
    forms::ComboBox *cboDestination = nullptr, *cboReason = nullptr, *cboComment = nullptr;
    forms::CommandButton* cmdSaveAnimal = nullptr;
    // The welcome frame.
    forms::Frame* fraIntro = nullptr;
    forms::Label* lblIntroHeading = nullptr;
    forms::RichTextBox* rtbIntroText = nullptr;
    forms::CommandButton* cmdContinue = nullptr;
    // Milk recording's tabs.
    forms::TabStrip* tabDataEntry = nullptr;
    // The payroll-days summary and the data sources (shown by no mode).
    forms::Frame *fraCalSummary = nullptr, *fraData = nullptr, *fraCalculating = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;
    // Bottom buttons.
    forms::CommandButton *cmdPrint = nullptr, *cmdHelp = nullptr, *cmdDelete = nullptr, *cmdAbandon = nullptr,
                         *cmdCommit = nullptr;

    // ---- Control wrappers, made at load and held for the form's life
    std::unique_ptr<ulvCombo> ulvcboType, ulvcboParamOne, ulvcboStkValDates, ulvcboCowID, ulvcboNoRecs,
        ulvcboStatus, ulvcboEnterprise, ulvcboGroup, ulvcboDestination, ulvcboReason, ulvcboComment;
    std::unique_ptr<UlvDTPicker> ulvdtpStkDate, ulvdtpFrom, ulvdtpTo, ulvdtpOffFarm;
    std::unique_ptr<ulvCheckBox> ulvchkFatProtein, ulvchkLactose, ulvchkCellCounts, ulvchkSampleIDs, ulvchkOnFarm;
    std::unique_ptr<UlvTextBox> ulvtxtCowName, ulvtxtMgtCode;
    std::unique_ptr<UlvCommand> ulvcmdSaveAnimal, ulvcmdAbandon, ulvcmdPrint, ulvcmdDelete, ulvcmdCommit,
        ulvcmdContinue, ulvcmdFactor, ulvcmdHelp;
    std::unique_ptr<ulvGrid> ulvmsgStock;
    std::unique_ptr<ulvHGrid> ulvflexReport, ulvmhgGrid2;

    // ---- Form state
    QString strMode;          // the mode code handed to the set-up
    QString strTitle;         // the mode's caption before the program title
    QString strEnterpriseType;
    bool blnDataChanged = false;
    bool blnSettingUp = false;
    bool blnQuietUnload = false;
    forms::Form* frmOwner = nullptr;
    std::int32_t lngNAID = 0;
    // Column key to column index of msgStock, filled by the grid layouts.
    vb::DictionaryPtr dicCols;
    // Milk recording.
    bool blnOZRI = false;
    QString strRecQuery;
    bool blnParlourLinks = false, blnShowDetail = false, blnForceTab = false, blnForceLoad = false,
         blnFromInterfaces = false, blnWarnRecorded = false, blnAnomalies = false;
    QString strSavedCommitCaption, strSavedExitCaption;
    QString strLastTab;
    bool blnSkipRequested = false;
    // The recording organisation's processing.
    vb::Variant dtmRecordingDate, dtmLastRecording;
    std::int32_t lngBoxNumber = 0, lngSampleCount = 0, lngRecordingCount = 0, lngDiskID = 0;
    QString strProgType;
    bool blnSeqDone = false, blnYieldsDone = false;
    vb::Variant varLeftHeaders, varRightHeaders;
    bool blnSingleYield = false;
    float sngHoursSinceLast = 0;
    vb::Variant dtmRecTime;
    vb::DictionaryPtr dicKnownCows, dicSeqCows;
    // Management codes.
    QString strIntroMode;
    bool blnIntroOnly = false;
    vb::DictionaryPtr dicAnimalEdits;
    std::int32_t lngShownAnimal = 0;
    // Feed results.
    bool blnAmend = false;
    vb::Variant dtmActionDate;
    std::int32_t lngFeedID = 0;
    vb::DictionaryPtr dicFeedResults, dicFeedItems;
    vb::Variant vntFeedCalc;
    jet::RecordsetPtr rsFeedUsage;
    // Stock modes.
    vb::Variant dtmOpeningYearLYE;
    bool blnSpecialValuation = false;
    // The stock-take set-up took the Control row lock (released at unload).
    bool blnStockTakeLocked = false;
    jet::RecordsetPtr rsFieldMap;
    std::int32_t lngLocationCount = 0;
    std::int32_t lngFirstEntryCol = 0;

    // The lists behind the criteria combos and the animal panel.
    jet::RecordsetPtr rsStockTypes, rsGroups, rsFieldGroups, rsStatus, rsStkValDates, rsDestinations, rsReasons,
        rsComments;
    std::shared_ptr<jet::ado::Recordset> adoStockTypeCodes, adoStatus, adoCowID, adoNoRecs;
    // The stock valuation dates (STDate, STDesc, STSpecial) behind cboStkValDates.
    std::shared_ptr<jet::ado::Recordset> adoStkValDates;
    // The grid's row source of the last load.
    jet::RecordsetPtr rsGrid;

    // The cell editor's state.
    std::int32_t lngEditRow = 0, lngEditCol = 0, lngPrevRow = 0, lngPrevCol = 0;
    bool blnSkipStore = false;
    bool blnLoadingGrid = false;
    bool blnGridHasData = false;
    bool blnPrinting = false;
    // Something was typed in the editor since it opened.
    bool blnEditorTyped = false;
    // How often the editor's loss of focus has run.
    long m_lngStoreRuns = 0;
    // The editor's text that was last refused with a message, so that the
    // Commit click that took the focus from it does not ask again.
    QString m_strRefusedText;
    bool m_blnRefused = false;
    // Commit (or Delete) was enabled by typing alone, nothing stored yet.
    bool m_blnCommitOfferedByTyping = false;
    // The grid print preview shown last (it prints msgPrint, so it goes
    // before the screen does).
    std::shared_ptr<ReportDesigner> m_printPreview;
    // The stock take date was refused and set to the nearest date of the
    // year: the press that made the check goes no further on that date.
    bool m_blnStkDateSetByRefusal = false;
    // Uniqueness of line numbers ("MRO") and sample numbers ("MREC"): animal
    // to its key, and key to the animal holding it.
    vb::DictionaryPtr dicKeyByAnimal, dicAnimalByKey;

    // The criteria of the last grid load, compared by LoadGrid before it
    // loads again; all empty at first.
    struct LoadedCriteria {
        vb::Variant dtmDate;
        vb::Variant lngRPRGroup;
        QString strFieldGroup;
        QString strEnterprise;
        QString strLactRange;
        QString strStatus;
        QString strType;
        QString strMilkEnterprise;
        QString strCowID;
        QString strNoRecs;
        QString strFatProtein, strLactose, strCellCounts, strSampleIDs;
    } m_loaded;

    // ---- The frame: load, set-up, closing (frmDataEntry.cpp)
    // The public set-up: lays the form out for the mode and fills its grid.
    bool frmDataEntrySetUpParams(const frmDataEntryArgs& args);
    bool frmDataEntrySetUpParams(const QString& strModeIn, const QString& strFilterIn,
                                 const QString& strEnterpriseTypeIn, const vb::Variant& dtmDateIn,
                                 const QString& strEarTagIn, const vb::DictionaryPtr& dicFeedResultsIn,
                                 const vb::DictionaryPtr& dicFeedItemsIn, const vb::Variant& vntFeedCalcIn,
                                 const jet::RecordsetPtr& rsFeedUsageIn, std::int32_t lngFeedIDIn,
                                 std::int32_t lngNAIDIn, const QString& strRecQueryIn, bool blnParlourLinksIn,
                                 bool blnShowDetailIn, const QString& strIntroModeIn, std::int32_t lngSampleCountIn,
                                 std::int32_t lngRecordingCountIn, std::int32_t lngBoxNumberIn,
                                 std::int32_t lngDiskIDIn, const QString& strProgTypeIn, std::int32_t lngHerdIDIn,
                                 bool blnFirstRecordingIn, bool blnSeqDoneIn, bool blnYieldsDoneIn,
                                 const vb::Variant& varLeftHeadersIn, const vb::Variant& varRightHeadersIn,
                                 const vb::Variant& dtmLastRecordingIn, bool blnSingleYieldIn,
                                 float sngHoursSinceLastIn, const vb::Variant& dtmRecTimeIn, forms::Form* frmOwnerIn,
                                 bool blnAmendIn);
    void Form_Load();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Form_Activate();
    // "&Exit"/"&Abandon" close the form; "Cl&ear" clears the entries.
    void cmdAbandon_Click();
    // Runs a handler's work; an error gets the procedure in front of its
    // source and goes to the program's error box.
    void RunGuarded(const QString& strProcedure, const std::function<void()>& work);

    // ---- Focus gate, keys, highlights, clearing (frmDataEntry_Keys.cpp)
    void BuildValidationList();
    // True when every visible, enabled criteria control before ctl (and ctl
    // itself, withItself) holds a valid value; otherwise beeps, moves the
    // focus to the first invalid one and answers False.
    bool ValidateBefore(forms::Control* ctl, bool withItself = false);
    // The checks Commit and Print pass before they act: the cell in edit
    // stored (a text it cannot hold keeps it in edit), a stock take date the
    // last check refused and put right seen by the user first, and every
    // criterion up to and with the control the focus is in.
    bool EntriesLetGo();
    void HighlightFeedDates(bool blnOn);
    void HighlightYieldFor(bool blnOn);
    void HighlightOrderBy(bool blnOn);
    void Form_KeyDown(int& KeyCode, int Shift);
    void optOZRIInput_Click(int n);
    void ClearEntries();

    // ---- The grid loader (frmDataEntry_Loader.cpp)
    void LoadGrid(bool blnResetOnly, bool blnForce);
    // Fills msgStock from a row source: one header row of field names, one
    // row per record, one column per field in the SELECT order.
    void BindGrid(const jet::RecordsetPtr& rs);
    // Whether msgStock had the focus when a load began.
    bool GridHasFocus() const;

    // ---- Criteria checks on leaving a control (frmDataEntry_Checks.cpp)
    bool ValidateControl(const QString& strControlName);
    // The stock-take date window: the refusal text for d (empty when d is
    // accepted), and whether d gets the warning about last year's accounts.
    QString StockTakeDateRefusal(const vb::Date& d) const;

    // ---- Layout procedures (frmDataEntry_Layout.cpp)
    void ResetStockFrame();
    void ShowAgeColumn(bool blnRedraw);
    void ShowYieldColumns(int n);
    void FormatMapGrid();
    // The column of a key in dicCols (-1 when it has none).
    long ColOf(const QString& strKey) const;

    // ---- The grid cell editor (frmDataEntry_Editor.cpp)
    // False when the current cell cannot be shown: no box opens out of sight.
    bool PlaceGridEditor();
    bool CanEditCell();
    std::int32_t NextStockRow(bool blnFromCurrent);
    bool OpenGridEditor();
    // A refused value keeps its editor whatever moves the grid: its cell is
    // made current again and the box takes the focus back.  False when no
    // refused value is waiting.
    bool HoldRefusedCell();
    void msgStock_KeyPress(int& KeyAscii);
    void msgStock_KeyDown(int& KeyCode, int Shift);
    void msgStock_Click();
    void msgStock_DblClick();
    void msgStock_EnterCell();
    void msgStock_GotFocus();
    void msgStock_LostFocus();
    void ulvmsgStock_SortChange(long& lngCol, bool& blnAscending);
    void mhgGrid2_GotFocus();
    void txtGridAmend_GotFocus();
    void txtGridAmend_KeyPress(int& KeyAscii);
    void txtGridAmend_KeyDown(int& KeyCode, int Shift);
    void txtGridAmend_KeyUp(int& KeyCode, int Shift);
    // The commit offered as soon as a cell is typed into, and taken back
    // when Escape drops the typing.
    void OfferCommitForTyping();
    void WithdrawCommitForTyping();
    // Enter in the editor: store and move on.
    void MoveAfterEnter();
    // The row's animal has no feed results recorded yet.
    bool WithoutFeedResult(long row) const;

    // ---- Storing an edited value, derived values (frmDataEntry_Store.cpp)
    void txtGridAmend_LostFocus();
    // Validates, formats and stores the editor's text into its cell; False
    // when the value was refused (the editor keeps the focus).
    bool StoreGridValue();
    // The refusal of a text a numeric or date column cannot hold: the
    // message, then the editor keeps the focus with its text selected.
    bool RefuseCellText(const QString& strMessage);
    // The refusal of a text longer than its field holds.
    bool RefuseTooLong(const QString& strField, int intLength);
    // An animal of the grid as its row names it (code and name or ear tag).
    QString AnimalInGrid(std::int32_t lngLSIDNo) const;
    // How the codes grid shows a calving date: with its century, the day the
    // commit stores.
    static QString CalvedDateFormat();
    // The refusal of a codes-grid row whose calving day (0: none) and
    // lactation number give a calving before the animal's birth, `typed`
    // naming what was typed ("Calved 15/06/1931"); empty when none would.
    QString CalvingBeforeBirth(long row, double calvedDay, long lactNo, const QString& typed) const;
    void RecalcRowYield(std::int32_t row, bool blnSetHasData);
    void frmDataEntryStockTakeUpdateStockDiff(std::int32_t row);
    void frmDataEntryStockValueUpdateStockDiff(std::int32_t row);
    // The first-in-first-out value of a quantity (in base units) of a stock
    // item at a date.
    double StockFIFOValue(std::int32_t lngDSIDNo, double dblQty, const vb::Variant& dtmDate);
    // Moves the focus to a control that can take it (the form shown, the
    // control visible and enabled); nothing otherwise.
    void FocusOn(forms::Control* c);
    // Sets a cell's text colour without the grid's cell-entry handling.
    void SetCellForeColour(long row, long col, long colour);

    // ---- Milk recording (its own files)
    bool SetUpMilkRecording(const frmDataEntryArgs& args);
    void tabDataEntry_Click();
    void MilkRecordingWarning();
    void LoadMilkRecordingGrid(bool blnForce);
    void FormatMilkRecordingGrid();
    QString BuildOZRICowSelection(const QString& strSubQueryNameIn);
    void optOZRIOrderSeq_Click();
    void optOZRIOrderLine_Click();
    void cmdFactor_Click();
    bool LoadNextParlourBatch();
    vb::Variant GetLastParlourBatchDate(const QString& strSTTypeIn);
    void cmdDelete_Click();
    void MarkPocketMilkProcessed();
    void DeleteParlourBatch();
    void LoadMROLineGrid(bool blnForce);
    void FormatMROLineGrid();
    bool SaveMROLineNo(std::int32_t lngLSID, const QString& strLineNo);
    void LoadSequenceSheet();
    void FormatSequenceSheet();
    // The sequence-sheet stage's store of a cow code; False when refused.
    bool StoreSequenceValue(QString& strValue);
    // "&Back" of the processing's yields: the sequence sheets again.
    void StepBackToSequenceSheets();
    // The sequence sheet of box lngBoxNumber in place of the yields: where
    // the processing starts until its sheets are done, and its way back.
    void ShowSequenceSheets();
    // The cow numbers of the recording date (dicKnownCows: cow number to the
    // animal it stands for, 0 for none).
    void LoadKnownCows(vb::Date on);
    // Commit of the sequence sheet: the box's cow numbers written to the
    // date's imported lines in one transaction, then the next box, or the
    // yields once the last box is done.
    void CommitSequenceSheet();
    void WriteSequenceSheet();

    // ---- Management codes (their own files)
    bool SetUpMgtCodes(const frmDataEntryArgs& args);
    void cmdContinue_Click();
    void UpgradeOverAgeMales();
    void LayoutFullGrid();
    void LoadMgtCodeGrid();
    void FormatMgtCodeGrid();
    void ShowAnimalDetail(std::int32_t lsid, bool blnForce, bool blnClearOffFarm);
    void chkOnFarm_Click();
    void txtMgtCode_GotFocus();
    void cmdSaveAnimal_Click();

    // ---- Stock, price, feed and field modes (their own files)
    bool SetUpStockTake(const frmDataEntryArgs& args);
    bool SetUpRetailPrices(const frmDataEntryArgs& args);
    bool SetUpFeedResults(const frmDataEntryArgs& args);
    bool SetUpStockValuation(const frmDataEntryArgs& args);
    bool SetUpFieldMapLinking(const frmDataEntryArgs& args);
    bool SetUpMROLines(const frmDataEntryArgs& args);
    // Row sources of the stock, price, feed and field grids (the loader binds
    // them and calls the layout).
    jet::RecordsetPtr StockTakeRows(const QString& strType);
    jet::RecordsetPtr RetailPriceRows(std::int32_t lngGroup);
    jet::RecordsetPtr ValuationRows();
    jet::RecordsetPtr FeedRows();
    jet::RecordsetPtr FieldMapRows(const QString& strEnterprise, const QString& strGroup);
    void BuildStockTakeColumns();
    void FillStockTakeGrid();
    void BuildValuationColumns();
    void FillValuationGrid();
    void BuildRetailPriceColumns();
    void FillRetailPriceGrid();
    void BuildFeedColumns();
    void BuildFieldMapColumns();
    bool LoadFieldMapList(jet::RecordsetPtr& rs);
    void cboEnterprise_Change();
    void optFeedStart_Click();
    void optFeedSpecific_Click();
    // The map number check of the field map grid (msgStock in "FMLL").
    bool ValidateMapNumbers();
    bool SaveFieldMapNo(std::int16_t intMapNo, std::int16_t intLSIDNo);

    // ---- Commit and printing (their own files)
    void cmdCommit_Click();
    void cmdPrint_Click();
    // Fills msgPrint with the mode's entry sheet and gives its header lines,
    // width adjustments and left inset.
    void BuildPrintSheet(QStringList& headers, QString& widthAdjust, int& inset);
    void PrintFeedingSheet();
    // The grid print preview the screen is hidden behind, closed without
    // showing the screen again.
    void ClosePrintPreview();

    // ---- The commit's common steps and the steps of each mode
    // False, after telling the user, for a "Reporting Only" user.
    bool MayWriteDataSet();
    // The writes of a commit in one transaction, under the Control row lock
    // named by strProcess (empty: no lock): a "Reporting Only" user or a lock
    // refused writes nothing; a failure rolls back, releases the lock and is
    // handed to onFailure.  True when everything was written.
    bool RunCommitTransaction(const QString& strProcess, const std::function<void()>& writes,
                              const std::function<void(const vb::Error&)>& onFailure);
    void CommitMilkRecording();
    void CommitMgtCodes();
    void CommitMROLines();
    // The steps of the stock, price, feed and field modes, each with its mode's files.
    void CommitStockTakeStep();
    void CommitStockValuationStep();
    void CommitRetailPricesStep();
    void CommitFeedResultsStep();
    void CommitFieldMapStep();
    // A stock, price or field commit that wrote nothing: the error told, the
    // screen left with its entries.
    void StockCommitFailed(const vb::Error& e);

    // ---- Milk recording's own helpers
    // The anomaly rule of a cow's yields: a total above 70, or one yield more
    // than five times another that is above 0.
    static bool MilkYieldsAnomalous(const QString& strTotal, const QString& strQty1, const QString& strQty2,
                                    const QString& strQty3);
    // The text of a data row's cell under a column key (empty without the column).
    QString MilkCell(long row, const QString& key) const;
    bool CheckMilkAnomalies();
    void WriteMilkRows(vb::Date date);
    // True when the user chose to amend duplicated sample numbers (the grid reloaded).
    bool WarnDuplicateSampleIDs(vb::Date date);
    void AfterMilkCommit(vb::Date date, const QString& stType);
    // The stock type being recorded.
    QString MilkEnterpriseType() const;
    bool MilkFromQueryOrParlour() const;
    void SelectMilkTab(const QString& strKey);
    void MarkParlourBatch(bool blnDelete);
    QString MilkSelectionQueryName() const;
    QString MilkBaseQueryName() const;
    bool m_blnInTabClick = false;

    // ---- Management codes' and line numbers' own helpers
    // The number after "SERVICE BULL " that the next unnamed service bull gets.
    static std::int32_t NextServiceBullNumber();
    void WriteMgtCodes();
    void WriteCalvings();
    void WriteMROLines();
    // The message naming duplicated line numbers (empty when none), for the
    // form's own stock type.
    QString DuplicateLineNumbersText(const QString& strOwnType);
    QString MgtSelectionQueryName() const;
    QString MgtBaseQueryName() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void wireHandlers();
    // The standard place of the criteria frames and grids before a mode lays
    // itself out.
    void ResetLayout();
    // The caption and help of a mode.
    void SetModeCaption(const QString& strCaption, int intHelp);
};
