#pragma once
// The customer and supplier record form: one row of Customers (a client, a
// supplier, an operator, an employee, an office, the farm business itself or
// an associated holding) with its address, contact numbers, bank details,
// identification numbers and status.  Shown modally after
// frmCustDetailSetUpParams; hands back what it saved in g_strLastAmendedItem.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDataCombo.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class MaskEdBox;
class TabStrip;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class frmCustDetail : public forms::Form {
public:
    // Delivery addresses of a new customer, held until it is committed: one
    // entry each, slots 1 to 42 (slot 0 unused) as the commit writes them.
    using DeliveryTable = std::vector<std::vector<vb::Variant>>;

    frmCustDetail();
    ~frmCustDetail() override;

    // Prepares the form: a new record (type letters strType, "B" when empty;
    // business name strName) or the record lngID.  strSetFocusTo names the
    // control focused when the form is first shown; strLastAmendedItemStringIn
    // the Customers field whose saved value is handed back ("NADispName": the
    // reference and the name).  Always True; errors end the program, but for
    // a bank account whose entries cannot be found: the error is shown and
    // the form unloaded.
    bool frmCustDetailSetUpParams(bool& blnNew, long lngID, const QString& strName, const QString& strType,
                                  const QString& strSetFocusTo, bool blnFromPayrollIn,
                                  const QString& strLastAmendedItemStringIn, bool blnDeliveryAddress = false,
                                  bool blnCleanDeliveryAddressIn = false, long lngParentNAID = -1,
                                  const DeliveryTable* vntDelAddressIn = nullptr, int lngDelAddArrayPointerIn = 0,
                                  frmCustDetail* frmOwner = nullptr, const QString& strBankCode = {});
    // The nested delivery-address form hands the grown pending table back.
    void SetDeliveryAddressArrayForNewCust(const DeliveryTable& vntDelivery) { m_pending = vntDelivery; }
    const DeliveryTable& PendingDeliveryAddresses() const { return m_pending; }
    // The additional-information page: one row per extra field with the
    // customer's value; the grid's layout (blnLayoutOnly: columns only).
    void LoadAddInfoGrid();
    void FormatAddInfoGrid(bool blnLayoutOnly);
    bool CanEditAddInfoCell();
    bool PlaceGridEditor();   // false: the cell cannot be shown
    // The delivery-address page: the rows on file, the pending entries and the add row.
    void FormatDeliveryGrid();
    // Opens the address of the grid's current row in a nested form (the add
    // row: a new one, copied from this customer unless its "As Blank" cell).
    void OpenDeliveryAddress();

    // Record-type picker: refilled from a type text (ticks its letters), and
    // the type text rebuilt from the ticks in the picker's order (letters the
    // picker does not list are kept).
    void FillTypeGrid(const QString& strType);
    QString TypeTextFromGrid();
    // Layout by the type text shown and the country code.
    void ApplyTypeLayout();
    void SetCommentLayout(const QString& strCountry);
    void ShiftLowerControls(bool blnCompact);
    // The address block of the label print.
    QString LabelAddressText() const;

    // Header
    forms::Label* lblNAUserRef = nullptr;
    forms::TextBox* txtNAUserRef = nullptr;
    forms::Label* lblNARecType = nullptr;
    forms::ComboBox* cboNARecType = nullptr;
    forms::FlexGrid* flexCustType = nullptr;
    forms::Label* lblNABusName = nullptr;
    forms::TextBox* txtNABusName = nullptr;
    forms::Label* lblNASeq = nullptr;
    forms::TextBox* txtNASeq = nullptr;
    forms::Label* lblNASeqNote = nullptr;
    forms::Label* lblNAName = nullptr;
    forms::TextBox* txtNAName = nullptr;
    forms::Label* lblCountry = nullptr;
    forms::ComboBox* datacboNACountryCode = nullptr;
    forms::Label* lblNADiscount = nullptr;
    forms::TextBox* txtNADiscount = nullptr;
    forms::TextBox* txtNACost = nullptr;
    forms::Label* lblSupplierDiscount = nullptr;
    forms::Label* lblNAInvType = nullptr;
    forms::ComboBox* cboNAInvType = nullptr;
    forms::TabStrip* tabCustomer = nullptr;
    // Address
    forms::Frame* fraNAAddress = nullptr;
    forms::TextBox* txtNAAdd1 = nullptr;
    forms::TextBox* txtNAAdd2 = nullptr;
    forms::TextBox* txtNAVillage = nullptr;
    forms::TextBox* txtNATown = nullptr;
    forms::TextBox* txtNACounty = nullptr;
    forms::TextBox* txtNAPostCode = nullptr;
    forms::Label* lblRevOfficeNo = nullptr;
    forms::TextBox* txtRevOfficeNo = nullptr;
    // Contact No's
    forms::Frame* fraNAContactNo = nullptr;
    forms::TextBox* txtNAWorkTel = nullptr;
    forms::TextBox* txtNAHomeTel = nullptr;
    forms::TextBox* txtNAMobileTel = nullptr;
    forms::TextBox* txtNAMobileTel2 = nullptr;
    forms::TextBox* txtNAMobileTel3 = nullptr;
    forms::TextBox* txtNAFaxTel = nullptr;
    forms::TextBox* txtNAEMailADD = nullptr;
    forms::CommandButton* cmdWorkDial = nullptr;
    forms::CommandButton* cmdHomeDial = nullptr;
    forms::CommandButton* cmdMobDial = nullptr;
    forms::CommandButton* cmdFaxDial = nullptr;
    forms::CommandButton* Command7 = nullptr;
    // Bank Details
    forms::Frame* fraNABankDetail = nullptr;
    forms::TextBox* txtNABankName = nullptr;
    forms::TextBox* txtNAAccName = nullptr;
    forms::TextBox* txtNAAccNo = nullptr;
    forms::Label* lblNASortCode = nullptr;
    forms::MaskEdBox* mebNASortCode = nullptr;
    forms::Label* lblNAAutoRef = nullptr;
    forms::TextBox* txtNAAutoRef = nullptr;
    forms::Label* lblNABeneRef = nullptr;
    forms::TextBox* txtNABeneRef = nullptr;
    forms::Label* lblNADebitCard = nullptr;
    forms::TextBox* txtNADebitCard = nullptr;
    forms::Label* lblNAPayType = nullptr;
    forms::ComboBox* cboNAPayType = nullptr;
    forms::Frame* fraStatement = nullptr;
    forms::CheckBox* chkStatementEmail = nullptr;
    forms::CheckBox* chkStatementFax = nullptr;
    // Identification No's
    forms::Frame* fraNAIDNos = nullptr;
    forms::TextBox* txtNAVATNo = nullptr;
    forms::MaskEdBox* mebNAMAFFHold = nullptr;
    forms::TextBox* txtNAFABBL = nullptr;
    forms::TextBox* txtNAACCS = nullptr;
    forms::TextBox* txtNAOrganic = nullptr;
    forms::Label* lblOtherRef = nullptr;
    forms::TextBox* txtNAOtherRef = nullptr;
    forms::Label* lblPAYERef = nullptr;
    forms::TextBox* txtPAYERef = nullptr;
    // Add. Info.
    forms::Frame* fraAddInfo = nullptr;
    forms::Label* lblNAStatus = nullptr;
    forms::ComboBox* cboNAStatus = nullptr;
    forms::FlexGrid* flexAddInfo = nullptr;
    forms::TextBox* txtGridAmend = nullptr;
    // Del. Address
    forms::Frame* fraDelAddress = nullptr;
    forms::FlexGrid* flexDelAddress = nullptr;
    // Account Details (bank-account mode)
    forms::Frame* fraBankNomDetail = nullptr;
    forms::TextBox* txtNomDesc = nullptr;
    forms::ComboBox* dbcboPLGroup = nullptr;
    forms::Label* lblOpenBal = nullptr;
    forms::TextBox* txtOpenBal = nullptr;
    forms::Label* lblNoAmend = nullptr;
    forms::TextBox* txtODLimit = nullptr;
    forms::TextBox* txtNextChqNo = nullptr;
    forms::TextBox* txtNextPayRef = nullptr;
    // The bank code of bank-account mode; empty in the other modes.
    QString BankCode() const { return m_bankCode; }
    // Writes the bank code's next cheque number and payment reference into the Control row.
    void SaveNextChequeNumbers(std::int32_t lngNextChq, std::int32_t lngNextPayRef);
    // Below the pages
    forms::Label* lblComment = nullptr;
    forms::TextBox* txtNAComment = nullptr;
    forms::Label* lblHerdNo = nullptr;
    forms::TextBox* txtHerdNo = nullptr;
    forms::Frame* fraDataControls = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    void cmdCommit_Click();
    void cmdAbandon_Click();
    void cmdPrint_Click();
    // The third button ("Print"): the record's one-page printout.
    void PrintRecord();
    // The commit: True when the form may close.
    bool CommitCustomer();
    // The latest member-ledger run was not a direct-debit run and the member
    // was sent a direct-debit notification.
    static bool MemberNotifiedForDirectDebit(std::int32_t lngNAID);

private:
    void Form_Load();
    void Form_Unload();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void buildHeader();
    void buildPages();
    void connectRules();
    void connectPicker();
    void LoadCustomerFields();
    void WriteCustomerFields(jet::Recordset& rs);
    void ShowPage(const QString& strKey);
    void ApplyFocusRequest();
    bool isDuplicate(const QString& strField, const QString& strText);
    QString typeText() const;
    bool listed(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& strText) const;
    QString chosenCode(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& strText) const;
    void showByCode(forms::ComboBox* combo, const std::shared_ptr<jet::ado::Recordset>& rs, const QString& strCode);
    void togglePickerRow(long row);
    void printLabel(bool blnEditText);
    void loadDeliveryRows();
    void loadFromEntry(const std::vector<vb::Variant>& entry);
    std::vector<vb::Variant> entryFromFields();
    // A masked box's value as it was stored and as the box first showed it:
    // a value the box cannot show whole (another kind of number a farm's file
    // gave) is written back as it was unless the user changes the box.
    struct MaskedValue {
        QString stored;
        QString shown;
        bool loaded = false;
    };
    void showMasked(forms::MaskEdBox* box, MaskedValue& kept, const QString& strValue);
    QString maskedToStore(forms::MaskEdBox* box, const MaskedValue& kept,
                          QString (*format)(const QString&)) const;
    void SaveNewDeliveryAddresses(std::int32_t lngNewNAID);
    bool hasTab(const QString& strKey) const;
    void setCountryEnabled(bool blnOn);
    void connectAddInfo();
    void buildBankPage();
    // False, with the error shown, when the bank account's nominal or its
    // opening-balance entry cannot be found.
    bool setUpBankAccount();
    // An empty account title: refused on the Account Details page (True).
    bool bankTitleMissing();
    // The nominal, the opening balance and the next numbers of the bank code.
    void writeBankAccount(std::int32_t lngNAID);
    // Ctrl+O of bank-account mode: the opening balance after the system password.
    bool bankCtrlO();
    void startAddInfoEdit(const QString& strFirstKey);
    // Whether the cell's field takes the text typed (a date is given back in
    // its stored form); a value the field cannot hold is refused with a
    // message naming the field and its rule, in strRefusal.
    bool acceptAddInfoValue(QString& strValue, QString& strRefusal) const;
    void WriteAddInfo(std::int32_t lngNAID);
    // The column type of each extra field, by its number, as loaded.
    std::map<long, jet::JetType> m_addInfoTypes;
    bool m_addInfoFilled = false;
    long m_addInfoRows = 0;
    long m_editRow = 0;
    bool m_editCancelled = false;

    bool m_new = false;
    bool m_delivery = false;         // a nested form editing one delivery address
    bool m_cleanDelivery = false;
    long m_parentNAID = -1;
    int m_entry = 0;                 // the pending entry edited (1-based), 0 none
    frmCustDetail* m_owner = nullptr;
    DeliveryTable m_pending;
    std::shared_ptr<jet::ado::Recordset> m_rsDelivery;
    bool m_firstActivate = true;
    bool m_skipPicker = false;
    bool m_pickerClosing = false;
    long m_naid = 0;
    QString m_resultField;
    QString m_focusRequest;
    bool m_focusPending = false;
    QString m_storedType;      // NARecType as stored (empty for a new record)
    QString m_storedPayType;
    QString m_lastTab;
    jet::RecordsetPtr m_rsCustomer;  // the row being edited
    jet::RecordsetPtr m_rsOthers;    // the other customers, for the uniqueness checks
    std::shared_ptr<jet::ado::Recordset> m_rsCountry, m_rsInvType, m_rsStatus, m_rsPayType;
    std::unique_ptr<UlvDataCombo> m_wCountry;
    std::vector<std::unique_ptr<UlvTextBox>> m_wText;
    std::vector<std::unique_ptr<ulvCombo>> m_wCombo;
    std::vector<std::unique_ptr<ulvCheckBox>> m_wCheck;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
    // Bank-account mode: the code, its nominal row, its report groups, the
    // opening-balance transfer and amount found at set-up, whether it can
    // be amended, and the next numbers read from the Control row.
    QString m_bankCode;
    jet::RecordsetPtr m_rsNominal, m_rsPLGroups, m_rsOpenBal;
    vb::Currency m_openBal;
    bool m_openBalAmendable = false;
    std::int32_t m_nextChq = 0, m_nextPayRef = 0;
    MaskedValue m_sortCode, m_holding;
};
