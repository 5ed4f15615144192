#pragma once
// The generic view and amend screen: one form serving several lists of
// records, each chosen by a short report type code ("REJ" the animals a
// milk-recording export rejected, "APHIS" the registrations sent under one
// confirmation id, "PREC" the passports received, "LBR" the customers for
// address labels ...).  Every type shows a selection area, one grid and a
// detail area; the set-up lays out the type's frames, fills its lists and
// loads the grid.  The types whose loading, amending and commit are not in
// this build show the not-yet-available notice.
//
// The caller loads the form, calls frmGenericAmendScreenSetUpParams and shows
// it modally when that answers True (frmGenericAmendScreenEntry.h does all three).
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class HFlexGrid;
class Label;
class OptionButton;
class PictureBox;
class RichTextBox;
class TextBox;
class Timer;
} // namespace forms
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;
class ulvCombo;
class ulvGrid;
class ulvHGrid;
class GridWrapper;

class frmGenericAmendScreen : public forms::Form, public ResizableForm {
public:
    using AdoRecordsetPtr = std::shared_ptr<jet::ado::Recordset>;

    frmGenericAmendScreen();
    ~frmGenericAmendScreen() override;

    // Prepares the screen for the report type strRptType: the stock type,
    // the start date, the owner (the screen stands at its left and top), the
    // end date, the payment account, invoice number and reference, the
    // customer type codes, the "Date" box value, the from-ledger and
    // return-to-total flags, the file name (the rejected-animals file of
    // "REJ"), the owner-is-modal and show-estimates flags.  True when the
    // screen is to be shown; a type that is not in this build shows the
    // not-yet-available notice and answers False.  Any other type raises
    // 88001 "Unknown Report Type".
    bool frmGenericAmendScreenSetUpParams(const QString& strRptType, const QString& strStockType,
                                          const vb::Variant& dtmStart, forms::Form* owner,
                                          const vb::Variant& dtmEnd = {}, const QString& strPayNom = {},
                                          long lngPayInvID = 0, const QString& strPayRef = {},
                                          const QString& strCusTypes = {}, bool blnUseDate = false,
                                          bool blnFromLedger = false, bool blnReturnToTotal = false,
                                          const QString& strFileName = {}, bool blnOwnerModal = false,
                                          bool blnShowEstimates = false);

    // ---- Shell ----------------------------------------------------------------
    // Validates the controls that stand before ctl in the validation order
    // (every enabled, visible one, each failure beeping); True when all passed.
    bool ValidatePrecedingControls(forms::Control* ctl);
    void BuildValidationList();
    static float NumberOrZero(const QString& text);
    // One control by name; a changed selection reloads the grid.
    bool ValidateControl(const QString& strName);

    // ---- Loading --------------------------------------------------------------
    // Reset-only forgets the last selection; force loads even when the
    // selection is unchanged.  blnNoRecords comes back True when "PREC" found
    // no applications.
    void LoadReportGrid(bool blnResetOnly, bool blnForce, bool& blnNoRecords);
    void LoadReportGrid(bool blnForce = true);
    bool SelectionChanged(bool blnReset);

    // ---- Grid events and modes --------------------------------------------------
    void SetSelectionMode(bool blnEnable, bool blnKeepGrid = false);
    void SetDetailFields(bool blnOpen, bool blnHideDate = false);
    void RemoveTotalLine();
    void AddTotalLine();
    void OpenRowDetail();
    // Opens the current row (or an empty record for a new entry) in the
    // detail frame; rows that cannot be opened beep.
    void AmendCurrentRow(bool blnAdd);
    // Stores what the detail frame holds; removes what it has open.
    void cmdCommit_Click();
    void cmdDelete_Click();
    void PrintPreview();
    void cmdAbandon_Click();

    // ---- Rejected animals ("REJ") ----------------------------------------------
    AdoRecordsetPtr LoadRejectedAnimalsFile(const QString& strFileName);
    void FormatRejectedGrid();
    QString RejectedFileType() const { return m_strRejFileType; }

    // ---- Confirmations ("APHIS") and passport receipts ("PREC") -------------------
    static AdoRecordsetPtr BuildConfirmStatusList();
    void ApplyConfirmStatus(bool blnForce);
    bool APHISCommitAllowed();
    bool PassportCommitAllowed();
    // The CPP12 choice as the passport query's two flags.
    static void PassportChoiceFlags(const QString& strChoice, bool& blnIncCPP12, bool& blnCPP12Only);
    jet::RecordsetPtr LoadPassportApplications(const QString& strChoice);
    jet::RecordsetPtr LoadPassportApplicationDates();
    void FormatAPHISGrid();
    void UntagAPHISFileRows();
    void FormatPassportGrid();

    // ---- Customers for labels ("LBR") -------------------------------------------
    static jet::RecordsetPtr LoadCounties();
    static jet::RecordsetPtr LoadCustomerList(const QString& strType, const QString& strCounty,
                                              const QString& strPostCode, const QString& strComment);
    void FormatCustomerGrid();

    // ---- 'Official' events ("VAB") ---------------------------------------------
    // Lays out the block amendment's grid by the rows it lists (fields,
    // animals kept as groups, animals one by one), builds its total line and
    // notes whether a field row is linked to a FEPA record.
    void FormatBlockUsageGrid();
    // Lays out the 30 columns of the payments grid; with the rows too, fills
    // the payment and receipt columns (CalcPaymentTotals by date).
    void FormatPaymentsGrid(bool blnHeadingsOnly);
    // Lays out the 17 columns of the follow-up grid (sort links, tagging on
    // "Checked"); with the rows too, aligns the cells.
    void FormatFollowUpGrid(bool blnHeadingsOnly);
    // Each row's amount in its payment or receipt column; by date, one net
    // figure per pay date on the day's last row.
    void CalcPaymentTotals(bool blnByDate);
    // Lays out the 50 columns of the events grid, each animal's fields on its
    // first row, and builds the total line (actions, animals, premiums).
    void FormatOfficialEventsGrid();
    // The premium a block set writes into each of n events, and what is left
    // over for the last of them in ear-tag order: a total shared out to the
    // cent (halves to the even cent), or the same amount per head; nothing
    // when the premium box is disabled.
    static void BlockSetShares(vb::Currency curPremium, long n, bool blnTotal, bool blnPremiumEnabled,
                               vb::Currency& curPerEvent, vb::Currency& curRemainder);

    // ---- The other views' layouts (their loading is not in this build) -----------
    void ArrangeOfficialEventsColumns(long lngSortCol, bool blnAscending);
    void ToggleUnitsView();
    void FormatStandingOrdersGrid();
    // The standing order's next due date for a frequency code: code - 12
    // weeks above 12, else that many months.
    static vb::Date NextDueDate(vb::Date dtmInvDate, long lngPeriodCode);
    void LoadWeeklyCheckDefaults();
    void FormatWeeklyChecksGrid();
    void FormatMilkPriceGrid();
    void chkMPSimple_Click();
    void SetSizeColumns();
    void cboSelEvent_Change();
    void chkBlockSet_Click();
    void cboSOFrequency_Change();
    void dtpPayDate_Change();
    // The block amendment's event types (STType, SLGNo, FullDescription).
    void SetBlockEventTypes(const AdoRecordsetPtr& rs);
    void cboBlockSelEventType_Change();
    void LoadBlockEvents(bool blnForce);
    // The usage ids of the displayed records cancelled by a counter-record.
    void FindCancelledUsages();
    const QSet<QString>& CancelledUsages() const { return m_cancelledUsages; }

    // ---- State a caller or test reads -------------------------------------------
    QString ReportType() const { return m_strRptType; }
    QString Title() const { return m_strTitle; }
    bool FlexGridInUse() const { return m_blnFlexGrid; }
    forms::FlexGrid* GridInUse() const;
    GridWrapper* GridWrapperInUse() const;
    long ColOf(const QString& key) const { return m_dicCols.value(key, -1); }
    QString TotalLine() const { return m_strTotalLine; }
    bool Amending() const { return m_blnAmending; }
    bool Adding() const { return m_blnAdding; }
    ulvGrid* ulvmsgReport() const { return m_ulvmsgReport.get(); }
    ulvHGrid* ulvflexReport() const { return m_ulvflexReport.get(); }
    // The grid rows set directly (the views whose loading this build leaves
    // out, and tests): the recordset shown in msgReport.
    void SetGridRecordset(const jet::RecordsetPtr& rs);
    void SetTypeForLayout(const QString& strRptType, const QString& strStockType);
    void SetPSWCDefaults(const QStringList& defaults) { m_psWCDef = defaults; }
    void SetEditRecordset(const jet::RecordsetPtr& rs) { m_rsEdit = rs; }
    // A column of the column map, for the layouts whose grids are set directly.
    void SetColumnKey(const QString& key, long col) { m_dicCols.insert(key, col); }

    // ---- Controls -------------------------------------------------------------
    forms::Frame* fraEventSelection = nullptr;
    forms::CheckBox* chkUseDate = nullptr;
    forms::Label *lblSelDFrom = nullptr, *lblSelDTo = nullptr;
    forms::DTPicker *dtpSelDFrom = nullptr, *dtpSelDTo = nullptr;
    forms::CheckBox* chkBlockSet = nullptr;

    forms::Frame* fraBSPSSelect = nullptr;
    forms::Label *lblSelLSType = nullptr, *lblSelEvent = nullptr;
    forms::ComboBox *cboSelLSType = nullptr, *cboSelEvent = nullptr;

    forms::Frame* fraPaymentsSelect = nullptr;
    forms::Label *lblSelLMPayType = nullptr, *lblSelPayRef = nullptr, *lblSelPayNom = nullptr;
    forms::ComboBox* cboSelLMPayType = nullptr;
    forms::TextBox* txtSelPayRef = nullptr;
    forms::ComboBox* cboSelPayNom = nullptr;

    forms::Frame* fraChecksSelect = nullptr;
    forms::Label *lblSelLocation = nullptr, *lblSelOperator = nullptr;
    forms::ComboBox *cboSelLocation = nullptr, *cboSelOperator = nullptr;

    forms::Frame* fraBlockAmendSelect = nullptr;
    forms::Label *lblBlockSelEventType = nullptr, *lblBlockSelEvent = nullptr;
    forms::ComboBox *cboBlockSelEventType = nullptr, *cboBlockSelEvent = nullptr;

    forms::Frame* fraAPHISSelect = nullptr;
    forms::Label *lblConfirmationID = nullptr, *lblPassFail = nullptr, *lblNoFailed = nullptr,
                 *lblPassportDate = nullptr, *lblPassportText = nullptr, *lblSomeFailedInfo = nullptr;
    forms::ComboBox *cboConfirmationID = nullptr, *cboPassFail = nullptr;
    forms::TextBox* txtNoFailed = nullptr;
    forms::DTPicker* dtpPassportDate = nullptr;

    forms::Frame* fraEventSelection2 = nullptr;
    forms::Label *lblCusType = nullptr, *lblCounty = nullptr, *lblPostCode = nullptr, *lblComment = nullptr;
    forms::ComboBox *cboCusType = nullptr, *cboCounty = nullptr;
    forms::TextBox *txtPostCode = nullptr, *txtComment = nullptr;

    forms::Frame* fraGridHolder = nullptr;
    forms::FlexGrid* msgReport = nullptr;
    forms::HFlexGrid* flexReport = nullptr;

    forms::Frame* fraBSPSEventDetails = nullptr;
    forms::Label *lblEvent = nullptr, *lblActionDate = nullptr, *Label8 = nullptr;
    forms::ComboBox* cboEvent = nullptr;
    forms::DTPicker* dtpActionDate = nullptr;
    forms::TextBox* txtPremium = nullptr;
    forms::PictureBox* picPremiumType = nullptr;
    forms::OptionButton *optTotal = nullptr, *optPerHead = nullptr;

    forms::Frame* fraSODetail = nullptr;
    forms::Label *lblSOFrequency = nullptr, *lblSODue = nullptr;
    forms::ComboBox* cboSOFrequency = nullptr;
    forms::DTPicker* dtpSODue = nullptr;

    forms::Frame* fraPaymentDetails = nullptr;
    forms::Label *lblPayNom = nullptr, *lblPayRef = nullptr, *Label10 = nullptr, *lblPayDate = nullptr,
                 *lblPayDateWarn = nullptr;
    forms::ComboBox* cboPayNom = nullptr;
    forms::TextBox *txtPayRef = nullptr, *txtPayAmount = nullptr;
    forms::DTPicker* dtpPayDate = nullptr;
    forms::Timer* tmrPayDateWarn = nullptr;

    forms::Frame* fraWeeklyCheckDetails = nullptr;
    forms::DTPicker* dtpDate = nullptr;
    forms::Label *lblLocation = nullptr, *lblOperator = nullptr, *lblAction = nullptr;
    forms::ComboBox *cboLocation = nullptr, *cboOperator = nullptr;
    forms::CheckBox *chkBirds = nullptr, *chkRodents = nullptr;
    std::vector<forms::TextBox*> txtTemp;   // A to H
    std::vector<forms::Label*> lblTemp;
    forms::TextBox* txtAction = nullptr;

    forms::Frame* fraMilkPrice = nullptr;
    forms::Label *lblMPDate = nullptr, *lblMPPriceFat = nullptr;
    std::vector<forms::Label*> lblMPComplex;   // 0 Protein, 1 TBC, 2 Season, 3 Transport
    forms::DTPicker* dtpMPDate = nullptr;
    forms::CheckBox* chkMPSimple = nullptr;
    forms::TextBox *txtMPPriceFat = nullptr, *txtMPProtein = nullptr, *txtMPTBC = nullptr, *txtMPSeason = nullptr,
                   *txtMPTrans = nullptr;

    forms::Frame* fraBlockAmendDetails = nullptr;
    forms::Label *lblBlockAction = nullptr, *lblBlockActionDate = nullptr, *lblBlockQty = nullptr,
                 *lblBlockBatchNo = nullptr, *lblBlockOperator = nullptr, *lblBlockComment = nullptr;
    forms::ComboBox *cboBlockAction = nullptr, *cboBlockOperator = nullptr;
    forms::DTPicker* dtpBlockActionDate = nullptr;
    forms::TextBox *txtBlockQty = nullptr, *txtBlockBatchNo = nullptr, *txtBlockComment = nullptr;

    forms::Frame* fraHint = nullptr;
    forms::RichTextBox* rtbHint = nullptr;

    forms::CommandButton *cmdCommit = nullptr, *cmdAbandon = nullptr, *cmdDelete = nullptr, *cmdPrint = nullptr,
                         *cmdHelp = nullptr;

private:
    void makeControls();
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Unload();
    void LayOutTypeFrames(bool blnOpen);
    void placeGridHolder(double top);
    QStringList currentSelection() const;
    void bindGrid(forms::FlexGrid& grid, jet::Recordset* dao, jet::ado::Recordset* ado);
    void gridKeyDown(int& KeyCode, int Shift);
    void msgReport_DblClick();
    void flexReport_DblClick();
    void msgReport_MouseMove(double X, double Y);
    void gridTagChanged(bool blnFlex);
    void ulvmsgReport_SortChanging();
    void ulvmsgReport_SortChange(long lngSortCol, bool blnASC);
    void ulvflexReport_Sort(bool blnAfter, long lngSortCol);
    void chkUseDate_Click();
    void cboPassFail_Change();
    void openRejectedAnimal();
    void openCustomer();
    void loadCustomerGrid();
    void loadRejectedGrid();
    void loadAPHISGrid();
    void loadPassportGrid(bool& blnNoRecords);
    void showNoRecords(forms::FlexGrid& grid, long colour);
    bool isSelectionControl(const QString& strName) const;
    long tagCount(long tagTextCol) const;
    // Milk prices ("MPM").
    void setUpMilkPrices();
    void layOutMilkPrices();
    void loadMilkPriceGrid();
    void openMilkPrice(bool blnAdd);
    void commitMilkPrice();
    void deleteMilkPrice();
    void afterChangeRefresh();
    // 'Official' events ("VAB").
    void setUpOfficialEvents();
    void layOutOfficialEvents();
    void loadOfficialEventsGrid();
    void openOfficialEvent(bool blnAdd);
    void commitOfficialEvents();
    // Takes the Control lock of a commit; refused, the focus goes to Abandon
    // and Delete is switched off (False).
    bool lockForCommit(const QString& strLock);
    void commitConfirmations();
    void commitPassportReceipts();
    void printCustomerLabels();
    // Produce store weekly checks ("PSWC").
    void setUpWeeklyChecks();
    void layOutWeeklyChecks();
    void loadWeeklyChecksGrid();
    void openWeeklyCheck(bool blnAdd);
    void commitWeeklyCheck();
    void deleteWeeklyCheck();
    long chosenIn(const jet::RecordsetPtr& rs, forms::ComboBox* combo, const QString& strListField,
                  const QString& strKeyField) const;
    void deleteOfficialEvent();
    QString chosenClaimCode() const;
    // Block amendment of usage records ("BAU").
    void setUpBlockUsage();
    void layOutBlockUsage();
    void loadBlockUsageGrid();
    void openBlockUsage();
    void commitBlockUsage();
    void deleteBlockUsage();
    bool validateBlockQty();
    // True with the block events' list standing on the chosen event.
    bool blockEventChosen() const;
    // Payments and receipts ("AP").
    void setUpPayments(const vb::Variant& dtmStart, const vb::Variant& dtmEnd, const QString& strPayNom, const QString& strPayRef);
    // The selection and grid state the screen had when the user went on from
    // it (the newest entry of the drill-down array), put back.
    void restorePaymentsFromDrillDown();
    void layOutPayments();
    void loadPaymentsGrid();
    void openPayment(bool blnAdd);
    void commitPayment();
    void deletePayment();
    // The paid state of the document the payments grid's row belongs to, worked out again.
    void recheckPaymentDocument(long row);
    void paymentsRefresh();
    // The Code of the account a combo shows; empty for "ANY" or none.
    QString chosenPayAccount(const AdoRecordsetPtr& rs, forms::ComboBox* combo) const;
    // Actions and events to follow up ("CEB", "CES").
    void setUpFollowUp();
    void layOutFollowUp();
    void loadFollowUpGrid();
    // The follow-up's double-click: ticks or clears the row's "Checked" mark.
    void followUpRowAction();
    // The DSIDNo of the chosen follow-up event; 0 for "ALL" or none.
    long chosenFollowUpEvent() const;
    // The STType of the chosen enterprise; empty for "ALL" or none.
    QString chosenSelStockType() const;
    // Standing orders ("APS").
    void setUpStandingOrders();
    void layOutStandingOrders();
    void loadStandingOrdersGrid();
    void openStandingOrder(bool blnAdd);
    void commitStandingOrder();
    void deleteStandingOrder();
    void highlightCurrentRow();

    vb::ObjectPtr m_objReports;

    QString m_strRptType, m_strStockType, m_strEnterprise;
    bool m_blnDiary = false;
    QString m_strTitle;
    bool m_blnFlexGrid = false;
    QHash<QString, long> m_dicCols;
    QString m_strTotalLine;
    bool m_blnAmending = false;
    bool m_blnSortOff = false;
    jet::RecordsetPtr m_rsEdit, m_rsGrid;
    AdoRecordsetPtr m_rsADOGrid;
    QStringList m_lastSelection;
    bool m_blnSelectionStored = false;
    bool m_blnLoading = false;
    forms::Control* m_ctlFocus = nullptr;
    forms::Form* m_owner = nullptr;
    bool m_blnOwnerModal = false;
    long m_lngPayInvID = 0;

    // Lists behind the selection boxes.
    jet::RecordsetPtr m_rsConfirmIDs, m_rsCounties;
    AdoRecordsetPtr m_rsStatus, m_rsCusTypes;
    QString m_strLastStatus;

    // Rejected animals.
    QString m_strRejFileName, m_strRejFileType;
    // Customers tagged before a reload.
    QSet<long> m_taggedNAIDs;
    // Store-check reading settings (24 entries).
    QStringList m_psWCDef;
    QSet<QString> m_cancelledUsages;
    // The block amendment's event types, events and the type last listed.
    AdoRecordsetPtr m_rsBlockEventTypes;
    jet::RecordsetPtr m_rsBlockEvents;
    QString m_strBlockType;
    long m_lngBlockGroup = 0;
    bool m_blnBlockTypeStored = false;

    std::unique_ptr<ulvGrid> m_ulvmsgReport;
    std::unique_ptr<ulvHGrid> m_ulvflexReport;
    std::unique_ptr<ulvCombo> m_ulvcboSelLMPayType, m_ulvcboConfirmationID, m_ulvcboPassFail, m_ulvcboCusType,
        m_ulvcboCounty;
    std::unique_ptr<UlvTextBox> m_ulvtxtNoFailed, m_ulvtxtPostCode, m_ulvtxtComment;
    std::unique_ptr<UlvTextBox> m_ulvtxtTemp[8];
    std::unique_ptr<UlvDTPicker> m_ulvdtpPassportDate;
    std::vector<std::unique_ptr<UlvCommand>> m_ulvButtons;
    bool m_validating = false;
    // An empty record was opened for a new entry.
    bool m_blnAdding = false;
    std::unique_ptr<UlvTextBox> m_ulvtxtMP[5];
    std::unique_ptr<UlvDTPicker> m_ulvdtpSelDFrom, m_ulvdtpSelDTo;
    // The 'official' events' claim types (both event lists) and stock types.
    AdoRecordsetPtr m_rsClaimTypes, m_rsClaimTypesSel;
    jet::RecordsetPtr m_rsStockTypes;
    std::unique_ptr<ulvCombo> m_ulvcboSelLSType, m_ulvcboSelEvent, m_ulvcboEvent;
    std::unique_ptr<UlvTextBox> m_ulvtxtPremium;
    // The stores and operators of the weekly checks (selection and detail copies).
    jet::RecordsetPtr m_rsStoresSel, m_rsStores, m_rsOperatorsSel, m_rsOperators;
    std::unique_ptr<ulvCombo> m_ulvcboSelLocation, m_ulvcboSelOperator, m_ulvcboLocation, m_ulvcboOperator;
    std::unique_ptr<UlvTextBox> m_ulvtxtAction;
    // The block amendment: estimates shown, some field row linked to a FEPA
    // record, and its wrappers.
    bool m_blnEstimates = false;
    bool m_blnFEPA = false;
    std::unique_ptr<UlvDTPicker> m_ulvdtpBlockActionDate;
    std::unique_ptr<ulvCombo> m_ulvcboBlockSelEventType;
    std::unique_ptr<UlvTextBox> m_ulvtxtBlockQty, m_ulvtxtBlockBatchNo, m_ulvtxtBlockComment;
    // The payments: opened from a ledger, the bank accounts (selection and
    // payment copies), the payment directions.
    bool m_blnFromLedger = false;
    AdoRecordsetPtr m_rsBankSel, m_rsBank, m_rsPayDirections;
    std::unique_ptr<ulvCombo> m_ulvcboSelPayNom, m_ulvcboPayNom;
    std::unique_ptr<UlvTextBox> m_ulvtxtPayRef, m_ulvtxtPayAmount;
    // The standing orders' periods.
    AdoRecordsetPtr m_rsPeriods;
    // The follow-up events of the kind; raised while a type is being set up.
    jet::RecordsetPtr m_rsFollowUpEvents;
    bool m_blnSettingUp = false;
    std::unique_ptr<ulvCombo> m_ulvcboSOFrequency;
};
