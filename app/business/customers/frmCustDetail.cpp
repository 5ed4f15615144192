// The customer and supplier record form (see frmCustDetail.h): its controls,
// set-up, loading of the row, tab pages and life cycle.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// Each # in these masks stands for one digit, and the other characters are fixed separators. The
// sort code mask therefore takes six digits, as in 12-34-56, and the holding mask eleven, as in
// 12/345/6789-01. The boxes that use them show an underscore for a digit not yet typed.
const QString kCustDetailSortMask = QStringLiteral("##-##-##");
const QString kCustDetailHoldingMask = QStringLiteral("##/###/####-##");

} // namespace

// Builds the controls first and hooks the events last. The order matters: buildPages places the
// type picker from the position of cboNARecType, which buildHeader makes, and the event lines
// below go straight through pointers such as cmdCommit and tabCustomer. No data is read here; that
// is left to Form_Load and frmCustDetailSetUpParams.
frmCustDetail::frmCustDetail() : forms::Form(QStringLiteral("frmCustDetail"))
{
    Caption(QStringLiteral("Customer Detail"));
    BorderStyle(forms::vbFixedDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Lets the form's own KeyDown see a key before the control that has the focus, which
    // Form_KeyDown relies on to act as a form-wide handler.
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 7920, 6705);
    buildHeader();
    buildPages();
    buildBankPage();
    connectRules();
    connectPicker();
    connectAddInfo();

    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    Activate = [this] { Form_Activate(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdPrint->Click = [this] { cmdPrint_Click(); };
    // A click passes the tab's key, not its position, to ShowPage, because the set of tabs differs
    // from record to record. ShowPage ignores a key that is already showing, so it does no harm if
    // code selects a tab and also calls ShowPage itself.
    tabCustomer->Click = [this] {
        if (forms::Tab* tab = tabCustomer->SelectedItem()) ShowPage(tab->Key());
    };
}

// Only writes a log entry. The log object is tested first because the form may be destroyed when
// that global is not set, and a vb::Error is swallowed because an exception leaving a destructor
// would end the program.
frmCustDetail::~frmCustDetail()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmCustDetail Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

void frmCustDetail::buildHeader()
{
    auto label = [this](const char* name, const char* caption, double left, double top, double width,
                        forms::Control* in = nullptr) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), in);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, width, 255);
        return l;
    };
    auto text = [this](const char* name, double left, double top, double width, int maxLength,
                       forms::Control* in = nullptr) {
        auto* t = Add<forms::TextBox>(QString::fromLatin1(name), in);
        t->MaxLength(maxLength);
        t->Move(left, top, width, 315);
        return t;
    };
    lblNAUserRef = label("lblNAUserRef", "Ref No", 180, 180, 1335);
    txtNAUserRef = text("txtNAUserRef", 1620, 120, 1215, 10);
    lblNARecType = label("lblNARecType", "Customer Type", 3000, 180, 1275);
    cboNARecType = Add<forms::ComboBox>(QStringLiteral("cboNARecType"));
    cboNARecType->Move(4320, 120, 3375, 315);
    lblNABusName = label("lblNABusName", "Name / Company", 180, 570, 1335);
    txtNABusName = text("txtNABusName", 1620, 510, 3375, 35);
    lblNASeq = label("lblNASeq", "Sort Sequence", 5160, 570, 1215);
    txtNASeq = text("txtNASeq", 6480, 510, 615, 3);
    lblNAName = label("lblNAName", "Contact", 180, 960, 1335);
    txtNAName = text("txtNAName", 1620, 900, 2775, 60);
    lblCountry = label("lblCountry", "Country", 4500, 960, 855);
    datacboNACountryCode = Add<forms::ComboBox>(QStringLiteral("datacboNACountryCode"));
    datacboNACountryCode->Move(5400, 900, 2295, 315);
    lblNASeqNote = label("lblNASeqNote", "(controls the order of Sources/Destinations in the lists)", 180, 1470, 5040);
    lblNADiscount = label("lblNADiscount", "Standard Discount (%)", 5280, 1470, 1815);
    txtNADiscount = text("txtNADiscount", 6990, 1410, 645, 10);
    // Takes exactly the same place as txtNADiscount, so the two are alternatives: whoever makes
    // one visible has to keep the other hidden, or one will cover the other. Both start hidden in
    // the loop below.
    txtNACost = text("txtNACost", 6990, 1410, 645, 10);
    lblSupplierDiscount = label("lblSupplierDiscount", "Supplier Discount", 180, 1880, 1335);
    lblNAInvType = label("lblNAInvType", "Inv. Type", 2640, 1880, 795);
    cboNAInvType = Add<forms::ComboBox>(QStringLiteral("cboNAInvType"));
    cboNAInvType->Move(3480, 1820, 4215, 315);
    // The casts give the braced list a single element type. Without them the compiler could not
    // deduce one from a mix of labels, text boxes and a combo.
    for (forms::Control* c : {static_cast<forms::Control*>(lblNADiscount), static_cast<forms::Control*>(txtNADiscount),
                              static_cast<forms::Control*>(txtNACost), static_cast<forms::Control*>(lblSupplierDiscount),
                              static_cast<forms::Control*>(lblNAInvType), static_cast<forms::Control*>(cboNAInvType)})
        c->Visible(false);

    tabCustomer = Add<forms::TabStrip>(QStringLiteral("tabCustomer"));
    tabCustomer->Move(60, 1860, 7680, 3390);

    // Every page made here gets the same rectangle and starts hidden. ShowPage later makes one
    // visible at a time, so a page added with another size or left visible would show through or
    // cover its neighbours. The frame lambda in buildPages uses the same numbers and has to be
    // kept in step with this one.
    auto frame = [this](const char* name) {
        auto* f = Add<forms::Frame>(QString::fromLatin1(name));
        f->Caption(QString());
        f->Move(180, 2190, 7440, 2940);
        f->Visible(false);
        return f;
    };
    fraNAAddress = frame("fraNAAddress");
    label("lblNAAdd1", "Address One", 120, 240, 1215, fraNAAddress);
    txtNAAdd1 = text("txtNAAdd1", 1440, 180, 3375, 30, fraNAAddress);
    label("lblNAAdd2", "Address Two", 120, 630, 1215, fraNAAddress);
    txtNAAdd2 = text("txtNAAdd2", 1440, 570, 3375, 30, fraNAAddress);
    label("lblNAVillage", "Village", 120, 1020, 1215, fraNAAddress);
    txtNAVillage = text("txtNAVillage", 1440, 960, 3375, 30, fraNAAddress);
    label("lblNATown", "Town", 120, 1410, 1215, fraNAAddress);
    txtNATown = text("txtNATown", 1440, 1350, 3375, 30, fraNAAddress);
    label("lblNACounty", "County", 120, 1800, 1215, fraNAAddress);
    txtNACounty = text("txtNACounty", 1440, 1740, 2835, 25, fraNAAddress);
    label("lblNAPostCode", "Postcode", 120, 2190, 1215, fraNAAddress);
    txtNAPostCode = text("txtNAPostCode", 1440, 2130, 1215, 10, fraNAAddress);
    lblRevOfficeNo = label("lblRevOfficeNo", "Office ID Number", 3840, 2190, 1455, fraNAAddress);
    txtRevOfficeNo = text("txtRevOfficeNo", 5340, 2130, 1935, 25, fraNAAddress);
    lblRevOfficeNo->Visible(false);
    txtRevOfficeNo->Visible(false);
}

// Builds the remaining pages, the comment line, the button row and the type picker. It must run
// after buildHeader, whose type combo fixes where the picker goes.
void frmCustDetail::buildPages()
{
    auto label = [this](const char* name, const char* caption, double left, double top, double width,
                        forms::Control* in) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), in);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, width, 255);
        return l;
    };
    auto text = [this](const char* name, double left, double top, double width, int maxLength, forms::Control* in) {
        auto* t = Add<forms::TextBox>(QString::fromLatin1(name), in);
        t->MaxLength(maxLength);
        t->Move(left, top, width, 315);
        return t;
    };
    auto dial = [this](const char* name, double top) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name), fraNAContactNo);
        b->Caption(QStringLiteral("Dial"));
        b->Move(4920, top, 855, 315);
        b->Enabled(false);
        b->Click = [this] { Public_Functions::ShowNotYetAvailable(this); };
        return b;
    };
    auto frame = [this](const char* name) {
        auto* f = Add<forms::Frame>(QString::fromLatin1(name));
        f->Caption(QString());
        f->Move(180, 2190, 7440, 2940);
        f->Visible(false);
        return f;
    };

    // This frame has to be made before the first call of dial, since that lambda takes
    // fraNAContactNo as the parent at the moment it is called.
    fraNAContactNo = frame("fraNAContactNo");
    label("lblNAWorkTel", "Work No", 120, 240, 1215, fraNAContactNo);
    txtNAWorkTel = text("txtNAWorkTel", 1440, 180, 3375, 40, fraNAContactNo);
    cmdWorkDial = dial("cmdWorkDial", 180);
    label("lblNAHomeTel", "Home No", 120, 630, 1215, fraNAContactNo);
    txtNAHomeTel = text("txtNAHomeTel", 1440, 570, 3375, 40, fraNAContactNo);
    cmdHomeDial = dial("cmdHomeDial", 570);
    label("lblNAMobileTel", "Mobile No", 120, 1020, 1215, fraNAContactNo);
    txtNAMobileTel = text("txtNAMobileTel", 1440, 960, 3375, 40, fraNAContactNo);
    cmdMobDial = dial("cmdMobDial", 960);
    // The two further mobile numbers are kept but not shown.
    txtNAMobileTel2 = text("txtNAMobileTel2", 1440, 960, 3375, 40, fraNAContactNo);
    txtNAMobileTel3 = text("txtNAMobileTel3", 1440, 960, 3375, 40, fraNAContactNo);
    txtNAMobileTel2->Visible(false);
    txtNAMobileTel3->Visible(false);
    label("lblNAFaxTel", "Fax No", 120, 1410, 1215, fraNAContactNo);
    txtNAFaxTel = text("txtNAFaxTel", 1440, 1350, 3375, 20, fraNAContactNo);
    cmdFaxDial = dial("cmdFaxDial", 1350);
    label("lblNAEMailADD", "E-mail Address", 120, 1800, 1215, fraNAContactNo);
    txtNAEMailADD = text("txtNAEMailADD", 1440, 1740, 3375, 45, fraNAContactNo);
    Command7 = dial("Command7", 1740);

    fraNABankDetail = frame("fraNABankDetail");
    label("lblNABankName", "Bank Name", 120, 300, 1335, fraNABankDetail);
    txtNABankName = text("txtNABankName", 1600, 240, 3375, 30, fraNABankDetail);
    label("lblNAAccName", "Account Name", 120, 690, 1335, fraNABankDetail);
    txtNAAccName = text("txtNAAccName", 1600, 630, 3375, 35, fraNABankDetail);
    label("lblNAAccNo", "Account No", 120, 1080, 1335, fraNABankDetail);
    txtNAAccNo = text("txtNAAccNo", 1600, 1020, 1335, 12, fraNABankDetail);
    lblNASortCode = label("lblNASortCode", "Sort Code", 180, 1470, 1335, fraNABankDetail);
    mebNASortCode = Add<forms::MaskEdBox>(QStringLiteral("mebNASortCode"), fraNABankDetail);
    mebNASortCode->Mask(kCustDetailSortMask);
    mebNASortCode->PromptChar(QStringLiteral("_"));
    mebNASortCode->Move(1600, 1410, 975, 315);
    lblNAAutoRef = label("lblNAAutoRef", "Auto Pay Ref", 120, 1860, 1335, fraNABankDetail);
    txtNAAutoRef = text("txtNAAutoRef", 1600, 1800, 1335, 10, fraNABankDetail);
    lblNABeneRef = label("lblNABeneRef", "Beneficiary Ref", 120, 2250, 1335, fraNABankDetail);
    txtNABeneRef = text("txtNABeneRef", 1600, 2190, 2295, 20, fraNABankDetail);
    lblNADebitCard = label("lblNADebitCard", "Debit Card No", 120, 2640, 1335, fraNABankDetail);
    txtNADebitCard = text("txtNADebitCard", 1600, 2580, 3375, 30, fraNABankDetail);
    lblNAPayType = label("lblNAPayType", "Payment Method", 3840, 2640, 1335, fraNABankDetail);
    cboNAPayType = Add<forms::ComboBox>(QStringLiteral("cboNAPayType"), fraNABankDetail);
    cboNAPayType->Move(5280, 2580, 1935, 315);
    // Hidden at first because it shares the bottom row of the page with the debit card number:
    // that box runs from 1600 to 4975, while this label starts at 3840.
    lblNAPayType->Visible(false);
    cboNAPayType->Visible(false);
    fraStatement = Add<forms::Frame>(QStringLiteral("fraStatement"), fraNABankDetail);
    fraStatement->Caption(QStringLiteral("Copy Statement via:"));
    fraStatement->Move(5160, 180, 2040, 735);
    fraStatement->Visible(false);
    chkStatementEmail = Add<forms::CheckBox>(QStringLiteral("chkStatementEmail"), fraStatement);
    chkStatementEmail->Caption(QStringLiteral("Email"));
    chkStatementEmail->Move(120, 300, 855, 255);
    chkStatementFax = Add<forms::CheckBox>(QStringLiteral("chkStatementFax"), fraStatement);
    chkStatementFax->Caption(QStringLiteral("Fax"));
    chkStatementFax->Move(1080, 300, 735, 255);

    fraNAIDNos = frame("fraNAIDNos");
    label("lblNAVATNo", "Vat No", 120, 300, 1335, fraNAIDNos);
    txtNAVATNo = text("txtNAVATNo", 1600, 240, 1815, 14, fraNAIDNos);
    label("lblNAMAFFHold", "Holding No", 120, 690, 1335, fraNAIDNos);
    mebNAMAFFHold = Add<forms::MaskEdBox>(QStringLiteral("mebNAMAFFHold"), fraNAIDNos);
    mebNAMAFFHold->Mask(kCustDetailHoldingMask);
    mebNAMAFFHold->PromptChar(QStringLiteral("_"));
    mebNAMAFFHold->Move(1600, 630, 1815, 315);
    label("lblNAFABBL", "FABBL No", 120, 1080, 1335, fraNAIDNos);
    txtNAFABBL = text("txtNAFABBL", 1600, 1020, 2835, 25, fraNAIDNos);
    label("lblNAACCS", "ACCS No", 120, 1470, 1335, fraNAIDNos);
    txtNAACCS = text("txtNAACCS", 1600, 1410, 2835, 25, fraNAIDNos);
    label("lblNAOrganic", "Organic Ref", 120, 1860, 1335, fraNAIDNos);
    txtNAOrganic = text("txtNAOrganic", 1600, 1800, 2835, 25, fraNAIDNos);
    lblOtherRef = label("lblOtherRef", "Other Ref", 120, 2250, 1335, fraNAIDNos);
    txtNAOtherRef = text("txtNAOtherRef", 1600, 2190, 2835, 25, fraNAIDNos);
    lblPAYERef = label("lblPAYERef", "PAYE Ref", 120, 2640, 1335, fraNAIDNos);
    txtPAYERef = text("txtPAYERef", 1600, 2580, 2835, 25, fraNAIDNos);
    // Locked because the value does not belong to the customer row. LoadCustomerFields takes it
    // from the PRControl table, and only for a type that contains ^.
    txtPAYERef->Locked(true);
    lblPAYERef->Visible(false);
    txtPAYERef->Visible(false);

    fraAddInfo = frame("fraAddInfo");
    lblNAStatus = label("lblNAStatus", "Status", 120, 300, 1335, fraAddInfo);
    cboNAStatus = Add<forms::ComboBox>(QStringLiteral("cboNAStatus"), fraAddInfo);
    cboNAStatus->Move(1600, 240, 2295, 315);
    flexAddInfo = Add<forms::FlexGrid>(QStringLiteral("flexAddInfo"), fraAddInfo);
    flexAddInfo->Move(120, 720, 7200, 2100);
    // Serves as the in-cell editor of flexAddInfo and is handed to the grid just below. It starts
    // hidden and disabled so that it neither covers the first cells nor takes the focus through
    // the Tab key while no cell is being edited.
    txtGridAmend = Add<forms::TextBox>(QStringLiteral("txtGridAmend"), fraAddInfo);
    txtGridAmend->Move(120, 720, 1000, 255);
    txtGridAmend->Visible(false);
    txtGridAmend->Enabled(false);
    flexAddInfo->CellEditor(txtGridAmend);

    fraDelAddress = frame("fraDelAddress");
    flexDelAddress = Add<forms::FlexGrid>(QStringLiteral("flexDelAddress"), fraDelAddress);
    flexDelAddress->Move(120, 180, 7200, 2640);

    lblComment = Add<forms::Label>(QStringLiteral("lblComment"));
    lblComment->Caption(QStringLiteral("Comment"));
    lblComment->Move(180, 5370, 1815, 255);
    txtNAComment = Add<forms::TextBox>(QStringLiteral("txtNAComment"));
    txtNAComment->MaxLength(50);
    txtNAComment->Move(1620, 5310, 5665, 315);
    lblHerdNo = Add<forms::Label>(QStringLiteral("lblHerdNo"));
    lblHerdNo->Caption(QStringLiteral("Herd Number (MRO No.)"));
    lblHerdNo->Move(3360, 5370, 1935, 255);
    txtHerdNo = Add<forms::TextBox>(QStringLiteral("txtHerdNo"));
    txtHerdNo->MaxLength(10);
    txtHerdNo->Move(5400, 5310, 1335, 315);
    lblHerdNo->Visible(false);
    txtHerdNo->Visible(false);

    fraDataControls = Add<forms::Frame>(QStringLiteral("fraDataControls"));
    fraDataControls->Caption(QStringLiteral("Data Controls"));
    fraDataControls->Move(60, 5700, 1455, 375);
    fraDataControls->Visible(false);
    fraDataControls->Enabled(false);
    auto button = [this](const char* name, const char* caption, double left) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 5760, 1455, 375);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 60);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1605);
    // Makes Esc act like a click on this button.
    cmdAbandon->Cancel(true);
    cmdDelete = button("cmdDelete", "&Clear", 3150);
    cmdPrint = button("cmdPrint", "&Print Label", 4695);
    cmdPrint->Enabled(false);
    cmdHelp = button("cmdHelp", "F1  Help", 6240);
    // Lets the user leave a field whose contents fail validation in order to abandon the form or
    // ask for help. Otherwise the field's own check could hold the focus and block both buttons.
    for (forms::CommandButton* b : {cmdAbandon, cmdHelp}) b->CausesValidation(false);

    // The record-type picker lies over the pages, below the type combo.
    flexCustType = Add<forms::FlexGrid>(QStringLiteral("flexCustType"));
    // Derived from the combo so that the list drops from its lower edge: with the combo at top 120
    // and 315 high, the picker starts at 120 + 315 + 15 = 450. It ends at 4310 and so overlaps the
    // pages, which begin at 2190; ShowPage has to take care of which one is in front.
    flexCustType->Move(cboNARecType->Left(), cboNARecType->Top() + cboNARecType->Height() + 15, cboNARecType->Width(),
                       3860);
    flexCustType->Visible(false);
}

// Fetches the three fixed lists and attaches the wrapper objects to the controls. It has to run
// before frmCustDetailSetUpParams: showByCode does nothing while its list is null, so without
// these lists the invoice type, status and payment method would not be shown.
void frmCustDetail::Form_Load()
{
    // Set again on every load, so that Form_Activate places a delivery form once per opening and
    // not each time it comes back to the front.
    m_firstActivate = true;
    Caption(xavora::pf->SetTitle(QStringLiteral("Customer Detail")));
    Resizer::SmallForm_SetSize(*this, 7920, 6705, true);
    // The lists must be filled before attachCombo runs further down, because it hands each wrapper
    // the recordset pointer as it stands at that moment.
    VarSet::LoadVATCalcKeys(m_rsInvType);
    m_rsStatus = Vorlen::LoadActiveStatusList();
    m_rsPayType = Vorlen::LoadPaymentMethodList();
    auto attachText = [this](forms::TextBox* box, const QString& use = {}) {
        // The wrappers are held through unique_ptr so that each keeps its address when the vector
        // grows. They live until Form_Unload clears the vectors, which is needed because nothing
        // else in this form owns them.
        m_wText.push_back(std::make_unique<UlvTextBox>());
        m_wText.back()->Client(box);
        if (!use.isEmpty()) m_wText.back()->Use(use);
    };
    for (forms::TextBox* box :
         {txtNAUserRef, txtNABusName, txtNASeq, txtNAName, txtNAAdd1, txtNAAdd2, txtNAVillage, txtNATown, txtNACounty,
          txtNAPostCode, txtRevOfficeNo, txtNAWorkTel, txtNAHomeTel, txtNAMobileTel, txtNAMobileTel2, txtNAMobileTel3,
          txtNAFaxTel, txtNAEMailADD, txtNABankName, txtNAAccName, txtNAAccNo, txtNAAutoRef, txtNABeneRef,
          txtNADebitCard, txtNAVATNo, txtNAFABBL, txtNAACCS, txtNAOrganic, txtNAOtherRef, txtPAYERef, txtNAComment,
          txtHerdNo})
        attachText(box);
    attachText(txtNADiscount, QStringLiteral("Q1"));
    attachText(txtNACost, QStringLiteral("C"));
    auto attachCombo = [this](forms::ComboBox* combo, const std::shared_ptr<jet::ado::Recordset>& rs) {
        m_wCombo.push_back(std::make_unique<ulvCombo>());
        m_wCombo.back()->Client(combo);
        m_wCombo.back()->ListField(QStringLiteral("FullDescription"));
        m_wCombo.back()->MatchLen(1);
        m_wCombo.back()->ADORecordset(rs);
    };
    attachCombo(cboNAInvType, m_rsInvType);
    attachCombo(cboNAStatus, m_rsStatus);
    attachCombo(cboNAPayType, m_rsPayType);
    for (forms::CheckBox* box : {chkStatementEmail, chkStatementFax}) {
        m_wCheck.push_back(std::make_unique<ulvCheckBox>());
        m_wCheck.back()->Client(box);
    }
    for (forms::CommandButton* b : {cmdHelp, cmdAbandon, cmdPrint, cmdDelete, cmdCommit}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }
}

// Releases what loading and set-up acquired. Each recordset pointer is reset after closing, so
// code that runs later finds null and not a closed recordset. Nothing that reads m_rsCustomer, the
// lists or the wrappers may run after this until the form is loaded and set up again.
void frmCustDetail::Form_Unload()
{
    m_bankCode.clear();
    for (jet::RecordsetPtr* rs : {&m_rsCustomer, &m_rsOthers, &m_rsNominal, &m_rsPLGroups, &m_rsOpenBal}) {
        // Each recordset gets its own try block, so one that fails to close does not keep the
        // others open. The set may also be partly null, since bank, delivery and customer mode
        // need not open the same ones.
        try {
            if (*rs && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
        } catch (const vb::Error&) {
        }
        rs->reset();
    }
    for (auto* rs : {&m_rsCountry, &m_rsInvType, &m_rsStatus, &m_rsPayType, &m_rsDelivery}) {
        if (*rs) (*rs)->Close();
        rs->reset();
    }
    m_wCountry.reset();
    m_wText.clear();
    m_wCombo.clear();
    m_wCheck.clear();
    m_wCmd.clear();
}

// Runs whenever the form becomes active, but the placing is done only on the first activation and
// the focus request only once.
void frmCustDetail::Form_Activate()
{
    xavora::g->strLastForm = QStringLiteral("frmCustDetail");
    // Lines up the bottom edges of the two forms. With the owner at top 1000 and 6705 high, and
    // this form 5000 high, the top becomes 1000 + 6705 - 5000 = 2705, and both end at 7705.
    if (m_firstActivate && m_delivery && m_owner) {
        // Laid over the foot of the form that opened it.
        Top(m_owner->Top() + m_owner->Height() - Height());
    }
    // The request was stored by frmCustDetailSetUpParams and waits until now because a control can
    // take the focus only once its form is showing. The flag is cleared before the call, so an
    // activation caused by moving the focus does not start it again; the text is cleared after it,
    // since ApplyFocusRequest reads it.
    if (m_focusPending) {
        m_focusPending = false;
        ApplyFocusRequest();
        m_focusRequest.clear();
    }
    m_firstActivate = false;
}

// Prepares the form for one record in one of three modes, tested in this order: bank account if
// m_bankCode is filled, delivery address if blnDeliveryAddress is set, otherwise customer. Each
// can be new or amended. The order of work is: store the parameters, open the row, fill the
// controls, build the tabs, then choose page and focus. Every path returns true, including the
// error path and a bank account that was not opened, so the result does not tell the caller
// whether the record is showing.
bool frmCustDetail::frmCustDetailSetUpParams(bool& blnNew, long lngID, const QString& strName,
                                             const QString& strType, const QString& strSetFocusTo,
                                             bool /*blnFromPayrollIn*/, const QString& strLastAmendedItemStringIn,
                                             bool blnDeliveryAddress, bool blnCleanDeliveryAddressIn,
                                             long lngParentNAID, const DeliveryTable* vntDelAddressIn,
                                             int lngDelAddArrayPointerIn, frmCustDetail* frmOwner,
                                             const QString& strBankCode)
{
    auto& g = *xavora::g;
    try {
        m_new = blnNew;
        // A new record uses id 0, and the query below is still run with it. There is then no
        // customer row to read, which is why the field reads further down are made only when m_new
        // is false.
        m_naid = blnNew ? 0 : lngID;
        m_resultField = strLastAmendedItemStringIn;
        m_delivery = blnDeliveryAddress;
        m_cleanDelivery = blnCleanDeliveryAddressIn;
        m_parentNAID = lngParentNAID;
        m_owner = frmOwner;
        // Delivery mode discards the bank code. The later tests ask about m_bankCode before
        // m_delivery, so a code left in place here would turn a delivery address into a bank
        // account.
        m_bankCode = m_delivery ? QString() : strBankCode.trimmed().toUpper();
        // Takes a copy of the caller's table, so changes made through this form do not reach the
        // caller's own until they are handed back. A null pointer gives an empty table.
        m_pending = vntDelAddressIn ? *vntDelAddressIn : DeliveryTable();
        // The pointer counts from 1, and 0 means that no entry is being amended. With three
        // entries, pointer 3 reads index 2, while pointer 4 fails the range test below and the
        // record is read from the Customers table by lngID.
        m_entry = m_delivery && !m_new ? lngDelAddArrayPointerIn : 0;
        const bool fromEntry = m_entry > 0 && m_entry <= static_cast<int>(m_pending.size());
        m_rsCustomer = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(m_naid), jet::dbOpenDynaset);

        // Uses the shared object if the program has made one, and a temporary one otherwise, so
        // the form can also be opened before that object exists.
        m_rsCountry = g.C_customerFunctions ? g.C_customerFunctions->GetCountryCodesRS()
                                            : clsCustomerFunctions().GetCountryCodesRS();
        datacboNACountryCode->Clear();
        for (m_rsCountry->MoveFirst(); !m_rsCountry->EOF_(); m_rsCountry->MoveNext())
            datacboNACountryCode->AddItem(vb::NzStr(m_rsCountry->Fields("FullDescription").Value()).trimmed());
        // The loop has left the cursor past the last row. It goes back to a real row before the
        // wrapper is attached, because later code reads the current row.
        m_rsCountry->MoveFirst();
        m_wCountry = std::make_unique<UlvDataCombo>();
        m_wCountry->Client(datacboNACountryCode);
        m_wCountry->DataSource(m_rsCountry);

        if (m_new) {
            m_storedType.clear();
            // A bank code decides the type before strType is looked at. For example, strBankCode "
            // ab1 " is stored as "AB1" and gives type "~" even if strType is "S"; with neither
            // given, the type is "B".
            Public_Functions::SetTextQuiet(cboNARecType, !m_bankCode.isEmpty() ? QStringLiteral("~")
                                                         : strType.isEmpty() ? QStringLiteral("B")
                                                                             : strType);
            txtNABusName->Text(strName);
            txtNASeq->Text(QString());
            txtNADiscount->Text(QStringLiteral("0"));
            txtNACost->Text(QStringLiteral("0"));
            showByCode(cboNAInvType, m_rsInvType, QStringLiteral("0"));
            showByCode(cboNAStatus, m_rsStatus, QStringLiteral("A"));
            showByCode(cboNAPayType, m_rsPayType, QStringLiteral("C"));
            chkStatementEmail->Value(0);
            chkStatementFax->Value(0);
            setCountryEnabled(false);
            Caption(g.g_strProgName + QStringLiteral(" - Add New ") +
                    (m_delivery ? QStringLiteral("Delivery Address") : QStringLiteral("Customer")));
            HelpContextID(1009);
        } else {
            // An amended record must have a source: either an entry of the pending table or a row
            // in the database. If the query found nothing, the error is raised here, before any
            // field is read, and the catch block at the end reports it.
            if (!fromEntry && m_rsCustomer->EOF_() && m_rsCustomer->BOF_())
                vb::Raise(3021, QStringLiteral("frmCustDetailSetUpParams"), QStringLiteral("No current record."));
            // Position 3, counted from 0, holds the record type in a pending entry, matching
            // NARecType in the table. The type is needed before anything else is loaded because it
            // decides which boxes are enabled and visible.
            m_storedType = fromEntry ? m_pending[static_cast<std::size_t>(m_entry - 1)][3].ToString()
                                     : vb::NzStr(m_rsCustomer->Fields(QStringLiteral("NARecType")).Value());
            // A type containing D marks a delivery address, which may be amended only in delivery
            // mode. The cast turns the code into the negative number that VB errors of this range
            // have: with a 32-bit long, 0x80040201 is vbObjectError + 513, or -2147220991.
            if (!m_delivery && m_storedType.contains(QLatin1Char('D')))
                vb::Raise(static_cast<long>(0x80040201), QStringLiteral("frmCustDetailSetUpParams"),
                          QStringLiteral("Illegal attempt to amend a Delivery Address!"));
            Public_Functions::SetTextQuiet(cboNARecType, m_storedType);
            // Types are tested with contains, not with equals, because one record can carry
            // several letters at once.
            const bool holding = m_storedType.contains(QLatin1Char('@')) || m_storedType.contains(QLatin1Char('^'));
            // Has to come before LoadCustomerFields, which fills in the country only if the combo
            // is enabled at that time.
            setCountryEnabled(holding);
            lblPAYERef->Visible(m_storedType.contains(QLatin1Char('^')));
            txtPAYERef->Visible(m_storedType.contains(QLatin1Char('^')));
            // For a type containing T the name is fixed and the office number on the address page
            // takes the place of the other reference. Both boxes are loaded from the same column,
            // NAOtherRef.
            const bool taxOffice = m_storedType.contains(QLatin1Char('T'));
            txtNABusName->Enabled(!taxOffice);
            lblRevOfficeNo->Visible(taxOffice);
            txtRevOfficeNo->Visible(taxOffice);
            if (fromEntry)
                loadFromEntry(m_pending[static_cast<std::size_t>(m_entry - 1)]);
            else
                LoadCustomerFields();
            Caption(xavora::pf->SetTitle(QStringLiteral("Amend ") +
                                         (m_storedType.contains(QLatin1Char('^')) ? QStringLiteral("Business Address")
                                          : m_delivery                            ? QStringLiteral("Delivery Address")
                                                                                  : QStringLiteral("Customer")) +
                                         QStringLiteral(" Details")));
            HelpContextID(1000);
            // Reached only for an existing record; for a new one the button stays disabled, as it
            // was built.
            cmdPrint->Enabled(g.g_intACCLevel >= 2);
        }

        // 4. The delivery addresses on file.
        loadDeliveryRows();

        tabCustomer->Clear();
        // The mode decides which tabs exist. Whatever the branch, the first tab added has to be
        // the page shown afterwards, because the code below selects tab 1 and then shows ADD or
        // ACC.
        if (!m_bankCode.isEmpty()) {
            // A bank account whose nominal or opening-balance entry cannot be
            // found is not opened: the user has been told, the program goes on.
            if (!setUpBankAccount()) {
                // Returns straight after unloading because Form_Unload drops the recordsets and
                // wrappers that the rest of this function would use. The namespace is spelled out
                // since the form has a member of its own called Unload.
                forms::Unload(*this);
                return true;
            }
        } else if (m_delivery) {
            // One address of the customer the owner form shows.
            if (m_owner) {
                // Name and sort sequence are taken from the boxes of the owner form, replacing
                // what was loaded above, so a name just typed there and not yet saved appears here
                // too. The name is then disabled, as it can be changed only in the owner.
                txtNABusName->Text(m_owner->txtNABusName->Text());
                txtNASeq->Text(m_owner->txtNASeq->Text());
            }
            txtNABusName->Enabled(false);
            for (forms::Control* c : {static_cast<forms::Control*>(lblNARecType), static_cast<forms::Control*>(cboNARecType),
                                      static_cast<forms::Control*>(lblCountry), static_cast<forms::Control*>(datacboNACountryCode),
                                      static_cast<forms::Control*>(lblNASeq), static_cast<forms::Control*>(txtNASeq),
                                      static_cast<forms::Control*>(lblNASeqNote), static_cast<forms::Control*>(lblNAUserRef),
                                      static_cast<forms::Control*>(txtNAUserRef)})
                c->Visible(false);
            tabCustomer->Add(0, QStringLiteral("ADD"), QStringLiteral("Address"));
            tabCustomer->Add(0, QStringLiteral("TNos"), QStringLiteral("Contact No's"));
            // These pages get no tab in this mode. Disabling the frames also keeps the focus away
            // from the controls inside them.
            for (forms::Frame* f : {fraNABankDetail, fraNAIDNos, fraAddInfo, fraDelAddress}) f->Enabled(false);
            // A new address starts as a copy of the owner's contact details unless the caller
            // asked for a clean one. In each pair the first box belongs to this form and the
            // second to the owner; swapping them would overwrite the owner's fields.
            if (m_new && !m_cleanDelivery && m_owner) {
                const std::vector<std::pair<forms::TextBox*, forms::TextBox*>> copied = {
                    {txtNAName, m_owner->txtNAName},           {txtNAAdd1, m_owner->txtNAAdd1},
                    {txtNAAdd2, m_owner->txtNAAdd2},           {txtNAVillage, m_owner->txtNAVillage},
                    {txtNATown, m_owner->txtNATown},           {txtNACounty, m_owner->txtNACounty},
                    {txtNAPostCode, m_owner->txtNAPostCode},   {txtNAWorkTel, m_owner->txtNAWorkTel},
                    {txtNAHomeTel, m_owner->txtNAHomeTel},     {txtNAMobileTel, m_owner->txtNAMobileTel},
                    {txtNAMobileTel2, m_owner->txtNAMobileTel2}, {txtNAMobileTel3, m_owner->txtNAMobileTel3},
                    {txtNAFaxTel, m_owner->txtNAFaxTel},       {txtNAEMailADD, m_owner->txtNAEMailADD},
                    {txtNAComment, m_owner->txtNAComment}};
                for (const auto& c : copied) c.first->Text(c.second->Text());
            }
        } else {
            // The pages of customer mode.
            tabCustomer->Add(0, QStringLiteral("ADD"), QStringLiteral("Address"));
            tabCustomer->Add(0, QStringLiteral("TNos"), QStringLiteral("Contact No's"));
            tabCustomer->Add(0, QStringLiteral("BNos"), QStringLiteral("Bank Details"));
            // An existing record of type T has no identification page, since its reference is
            // edited on the address page. A new one keeps the page even if it is opened with that
            // type.
            if (typeText().contains(QLatin1Char('T')) && !m_new)
                fraNAIDNos->Enabled(false);
            else
                tabCustomer->Add(0, QStringLiteral("INos"), QStringLiteral("Identification No's"));
            // Reads one numbered switch from the options string; any value above 0 counts as on.
            auto option = [&g](int position) { return xavora::pf->TranslateParamString(g.g_strOptionsDataMax, position) > 0; };
            if (option(44)) {
                tabCustomer->Add(0, QStringLiteral("ADDINFO"), QStringLiteral("Add. Info."));
                LoadAddInfoGrid();
            } else {
                fraAddInfo->Enabled(false);
            }
            const QString type = typeText();
            bool noDelivery = false;
            // One of these letters anywhere in the type is enough to rule out the delivery page.
            // Type "BT" is refused because of its T even if all three options tested below are on,
            // while plain "B" needs just one of them on.
            for (QChar c : QStringLiteral("^@~VT")) noDelivery = noDelivery || type.contains(c);
            if (!noDelivery && (option(52) || option(41) || option(32)))
                tabCustomer->Add(0, QStringLiteral("DELADD"), QStringLiteral("Del. Address"));
            else
                fraDelAddress->Enabled(false);
            // More than five tabs means all six are present, so the INos tab is certain to exist
            // here: a type with T that lacks it cannot have the delivery tab either. The shorter
            // caption makes room for the sixth tab.
            if (tabCustomer->Count() > 5) {
                tabCustomer->Item(QStringLiteral("INos"))->Caption(QStringLiteral("ID No's"));
            }
        }
        // ShowPage returns at once if the key equals m_lastTab. Without this reset, setting up the
        // form a second time could leave the old page state in place.
        m_lastTab.clear();
        tabCustomer->SelectedItem(tabCustomer->Item(1));
        ShowPage(m_bankCode.isEmpty() ? QStringLiteral("ADD") : QStringLiteral("ACC"));
        if (g.g_intOZRIReports > 0 && m_naid == g.g_lngHomeNAID) lblHerdNo->Caption(QStringLiteral("OZRI Customer No"));
        // Sends the focus to the other reference when it is filled and equal to the herd number
        // for such a record. The tests on m_new and the type come first so that a new record,
        // which has no row, does not reach the field read.
        if (!m_new && m_storedType.contains(QLatin1Char('^')) &&
            vb::NzStr(m_rsCustomer->Fields(QStringLiteral("NACountryCode")).Value()) == QLatin1String("I") &&
            !txtNAOtherRef->Text().isEmpty() && txtNAOtherRef->Text() == txtHerdNo->Text())
            m_focusRequest = QStringLiteral("OTHERREF");

        FillTypeGrid(typeText());
        ApplyTypeLayout();
        // The list of all other customers. When amending, the record's own row is left out, so a
        // search in this list cannot find the record being edited; a new record has no row yet, so
        // no condition is needed.
        QString others = QStringLiteral("SELECT NAID,NABusName,NAUserRef FROM Customers ");
        if (!m_new) others += QStringLiteral("WHERE NAID <> ") + QString::number(m_naid);
        m_rsOthers = xavora::g_dbDataSet->OpenRecordset(others, jet::dbOpenSnapshot);
        // The caller's wish comes last and so replaces the OTHERREF request that may have been set
        // above. Nothing is focused yet; Form_Activate does that.
        if (!strSetFocusTo.isEmpty()) m_focusRequest = strSetFocusTo;
        m_focusPending = !m_focusRequest.isEmpty();
        cmdDelete->Caption(QStringLiteral("Print"));
        cmdDelete->Enabled(true);
        if (hasTab(QStringLiteral("DELADD"))) {
            // A recordset that is at BOF and EOF together has no rows. The star thus tells the
            // user that at least one delivery address is stored without the page being opened.
            const bool onFile = m_rsDelivery && !(m_rsDelivery->BOF_() && m_rsDelivery->EOF_());
            tabCustomer->Item(QStringLiteral("DELADD"))->Caption(onFile ? QStringLiteral("Del. Address *")
                                                                        : QStringLiteral("Del. Address"));
        }
        return true;
    } catch (const vb::Error& e) {
        // The caught error is const, so the source name is added to a copy.
        vb::Error error = e;
        ErrorHandling::ShowErrorAndEnd(error.AddSource(QStringLiteral("frmCustDetailSetUpParams")));
        return true;
    }
}

// Puts a stored value into a masked box and remembers both forms: the value as stored and the text
// as the box gives it back. The text has to be read after it is set, because the mask may change
// it. maskedToStore depends on this pair.
void frmCustDetail::showMasked(forms::MaskEdBox* box, MaskedValue& kept, const QString& strValue)
{
    Public_Functions::SetMaskedText(*box, strValue);
    kept = {strValue, box->Text(), true};
}

// Returns the value to save for a masked box. If the text is still what was shown at loading, the
// stored value goes back exactly as it was; otherwise the new text goes through the given format
// function. If a stored 123456 was shown as 12-34-56 and not touched, 123456 is saved again, so
// merely opening and saving a record does not rewrite its value. With nothing loaded, the text is
// always formatted.
QString frmCustDetail::maskedToStore(forms::MaskEdBox* box, const MaskedValue& kept,
                                     QString (*format)(const QString&)) const
{
    const QString shown = box->Text();
    return kept.loaded && shown == kept.shown ? kept.stored : format(shown);
}

// Fills the controls from the current row of m_rsCustomer. The caller must have checked that there
// is a row, set m_storedType and enabled or disabled the country combo, because the country,
// comment and PAYE steps depend on them.
void frmCustDetail::LoadCustomerFields()
{
    jet::Recordset& rs = *m_rsCustomer;
    auto field = [&rs](const char* name) { return vb::NzStr(rs.Fields(QString::fromLatin1(name)).Value()); };
    txtNAUserRef->Text(field("NAUserRef").trimmed());
    txtNABusName->Text(field("NABusName"));
    txtNASeq->Text(field("NASeq"));
    txtNAName->Text(field("NAName"));
    txtNAAdd1->Text(field("NAAdd1"));
    txtNAAdd2->Text(field("NAAdd2"));
    txtNAVillage->Text(field("NAVillage"));
    txtNATown->Text(field("NATown"));
    txtNACounty->Text(field("NACounty"));
    txtNAPostCode->Text(field("NAPostCode"));
    txtNAWorkTel->Text(field("NAWorkTel"));
    txtNAHomeTel->Text(field("NAHomeTel"));
    txtNAMobileTel->Text(field("NAMobileTel"));
    txtNAMobileTel2->Text(field("NAMobileTel2"));
    txtNAMobileTel3->Text(field("NAMobileTel3"));
    txtNAFaxTel->Text(field("NAFaxTel"));
    txtNAEMailADD->Text(field("NAEMailADD"));
    txtNABankName->Text(field("NABankName"));
    txtNAAccName->Text(field("NAAccName"));
    txtNAAccNo->Text(field("NAAccNo"));
    txtNAAutoRef->Text(field("NAAutoRef"));
    txtNABeneRef->Text(field("NABeneRef"));
    txtNADebitCard->Text(field("NADebitCard"));
    txtNAVATNo->Text(field("NAVATNo"));
    txtNAFABBL->Text(field("NAFABBL"));
    txtNAACCS->Text(field("NAACCS"));
    txtNAOrganic->Text(field("NAOrganic"));
    txtNAOtherRef->Text(field("NAOtherRef"));
    // The same column also goes into txtNAOtherRef above. Set-up makes this box visible only for a
    // type containing T.
    txtRevOfficeNo->Text(field("NAOtherRef"));
    showMasked(mebNASortCode, m_sortCode, field("NASortCode"));
    showMasked(mebNAMAFFHold, m_holding, field("NAMAFFHold"));

    const QString country = field("NACountryCode");
    if (datacboNACountryCode->Enabled()) {
        // A code that is not in the list shows the first country. The explicit MoveFirst is needed
        // because a failed search need not leave the cursor on a readable row.
        if (!xavora::DAO_ADO->AlignADORS(m_rsCountry, country, QStringLiteral("Code"))) m_rsCountry->MoveFirst();
        Public_Functions::SetTextQuiet(datacboNACountryCode,
                                       vb::NzStr(m_rsCountry->Fields("FullDescription").Value()).trimmed());
    }
    const QString comment = field("NAComment");
    // For types with @ or ^ the comment column holds two values divided by a bar: "Main yard|H123"
    // gives the comment "Main yard" and the herd number "H123". Only the first bar divides, so
    // "a|b|c" gives "a" and "b|c". For other types a bar is ordinary text and stays in the
    // comment.
    if ((m_storedType.contains(QLatin1Char('@')) || m_storedType.contains(QLatin1Char('^'))) &&
        comment.contains(QLatin1Char('|'))) {
        txtNAComment->Text(comment.section(QLatin1Char('|'), 0, 0));
        txtHerdNo->Text(comment.section(QLatin1Char('|'), 1));
    } else {
        txtNAComment->Text(comment);
        txtHerdNo->Text(QString());
    }
    txtNADiscount->Text(field("NADiscount"));
    showByCode(cboNAInvType, m_rsInvType, field("NAInvType"));
    txtNACost->Text(vb::Format(vb::NzDbl(rs.Fields(QStringLiteral("NACost")).Value()), xavora::g->strCurFormat));
    if (m_storedType.contains(QLatin1Char('^'))) {
        if (country == QLatin1String("I")) {
            // The country is locked only now, after it has been filled in above; locking it
            // earlier would have left the combo without its text. The button colour makes it look
            // read-only.
            setCountryEnabled(false);
            datacboNACountryCode->BackColor(forms::vbButtonFace);
        }
        try {
            jet::RecordsetPtr pr = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM PRControl"),
                                                                      jet::dbOpenSnapshot);
            // Only the first row is used, and an empty table leaves the box as it is.
            if (!pr->EOF_()) txtPAYERef->Text(vb::NzStr(pr->Fields(QStringLiteral("PRCFPAYERef")).Value()));
            pr->Close();
        } catch (const vb::Error&) {
            // A data set without payroll tables has no PAYE reference to show.
        }
    }
    const QString status = field("NAStatus");
    // A record without a status is shown with code A, the same default that a new record gets.
    showByCode(cboNAStatus, m_rsStatus, status.isEmpty() ? QStringLiteral("A") : status);
    // Kept beside the combo because showByCode shows nothing for a code missing from the list. The
    // combo text alone could then not give back what was stored.
    m_storedPayType = field("NAPayType");
    showByCode(cboNAPayType, m_rsPayType, m_storedPayType);
    const QString statement = field("NAStatementMode");
    // The column is a set of letters, each tested by itself: "EF" ticks both boxes, "F" only the
    // fax box, and an empty value neither.
    chkStatementEmail->Value(statement.contains(QLatin1Char('E')) ? 1 : 0);
    chkStatementFax->Value(statement.contains(QLatin1Char('F')) ? 1 : 0);
    // If the country combo is hidden, its text says nothing about the record, so the layout
    // follows the home country instead.
    SetCommentLayout(datacboNACountryCode->Visible() ? chosenCode(m_rsCountry, datacboNACountryCode->Text())
                                                     : xavora::g->g_strHomeCountry);
}

// Goes through the wrapper once there is one, and to the combo directly before that.
// LoadCustomerFields asks the combo itself whether it is enabled, so the two have to agree.
void frmCustDetail::setCountryEnabled(bool blnOn)
{
    if (m_wCountry) m_wCountry->Enabled(blnOn);
    else datacboNACountryCode->Enabled(blnOn);
}

// Shows the description that belongs to a stored code. The search moves the cursor of the shared
// list to the row it finds. An unknown code blanks the combo, whereas a list that has not been
// loaded leaves it untouched.
void frmCustDetail::showByCode(forms::ComboBox* combo, const std::shared_ptr<jet::ado::Recordset>& rs,
                               const QString& strCode)
{
    if (!rs) return;
    if (xavora::DAO_ADO->AlignADORS(rs, strCode, QStringLiteral("Code")))
        Public_Functions::SetTextQuiet(combo, vb::NzStr(rs->Fields("FullDescription").Value()).trimmed());
    else
        Public_Functions::SetTextQuiet(combo, QString());
}

bool frmCustDetail::listed(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& strText) const
{
    // Tests for null and not for empty, because a listed row may have a blank code and still
    // counts as listed.
    return !chosenCode(rs, strText).isNull();
}

// Turns a description back into its code, the reverse of showByCode. A null string means that
// nothing was chosen or found; an empty but non-null one means that the row was found and its code
// is blank. Callers that care must use isNull, since comparing with == treats both alike. Although
// the method is const, it moves the cursor of the list.
QString frmCustDetail::chosenCode(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& strText) const
{
    const QString text = strText.trimmed();
    // The test for an empty list comes before the search, so that AlignADORS is given a list with
    // at least one row.
    if (!rs || text.isEmpty() || (rs->BOF_() && rs->EOF_())) return QString();
    if (!xavora::DAO_ADO->AlignADORS(rs, text, QStringLiteral("FullDescription"))) return QString();
    QString code = vb::NzStr(rs->Fields("Code").Value()).trimmed();
    // Trimming a null string leaves it null, which would look like "not found", so it is replaced
    // by an empty string that is not null.
    if (code.isNull()) code = QStringLiteral("");
    return code;
}

QString frmCustDetail::typeText() const { return cboNARecType->Text().trimmed(); }

// Shows the page that belongs to a tab key and hides the others. A key that is not in the table
// hides them all. It does not select the tab; callers that change page from code do that as well.
void frmCustDetail::ShowPage(const QString& strKey)
{
    if (strKey == m_lastTab) return;
    m_lastTab = strKey;
    const struct {
        const char* key;
        forms::Frame* frame;
    } pages[] = {{"ACC", fraBankNomDetail}, {"ADD", fraNAAddress}, {"TNos", fraNAContactNo}, {"BNos", fraNABankDetail}, {"INos", fraNAIDNos},
                 {"ADDINFO", fraAddInfo}, {"DELADD", fraDelAddress}};
    for (const auto& p : pages) {
        const bool on = strKey == QLatin1String(p.key);
        // The frames lie on top of one another, so the old one has to be hidden as well as the new
        // one brought forward.
        p.frame->Visible(on);
        if (on) p.frame->ZOrder(0);
    }
    // An open picker stays on top of the page.
    if (strKey != QLatin1String("DELADD")) flexCustType->ZOrder(0);
}

// Moves the focus to the control named by m_focusRequest, in upper or lower case. A name that
// matches nothing is ignored. Names of address boxes do not change the page, so they work only
// while the address page is showing; the bank, status, delivery and other reference names open
// their page first.
void frmCustDetail::ApplyFocusRequest()
{
    const QString request = m_focusRequest.toUpper();
    auto focus = [](forms::Control* c) {
        // A hidden or disabled control cannot take the focus, and trying would raise an error, so
        // such a request is dropped.
        if (c && c->Enabled() && c->Visible()) c->SetFocus();
    };
    // Opens a page only if its tab exists for this record and reports whether it did. Calls that
    // depend on the result skip the focus when the tab is missing.
    auto page = [this](const char* key) {
        for (int i = 1; i <= tabCustomer->Count(); ++i)
            if (tabCustomer->Item(i)->Key() == QLatin1String(key)) {
                tabCustomer->SelectedItem(tabCustomer->Item(i));
                ShowPage(QString::fromLatin1(key));
                return true;
            }
        return false;
    };
    if (request == QLatin1String("BUSNAME") || request == QLatin1String("NABUSNAME")) focus(txtNABusName);
    const struct {
        const char* name;
        forms::Control* box;
    } address[] = {{"NAADD1", txtNAAdd1},   {"NAADD2", txtNAAdd2},   {"NAVILLAGE", txtNAVillage},
                   {"NATOWN", txtNATown},   {"NACOUNTY", txtNACounty}, {"NAPOSTCODE", txtNAPostCode}};
    for (const auto& a : address)
        if (request == QLatin1String(a.name)) focus(a.box);
    const struct {
        const char* name;
        forms::Control* box;
    } bank[] = {{"ACCNAME", txtNAAccName}, {"SORTCODE", mebNASortCode}, {"ACCNO", txtNAAccNo},
                {"AUTOREF", txtNAAutoRef}, {"BENEREF", txtNABeneRef}};
    // The order of the conditions matters because page has a side effect: it may run only after
    // the name has matched, or each pass of the loop would switch to the bank page. It must also
    // run before focus, which skips boxes on a hidden page.
    for (const auto& b : bank)
        if (request == QLatin1String(b.name) && tabCustomer->Enabled() && page("BNos")) focus(b.box);
    if (request == QLatin1String("NASTATUS") && cboNAStatus->Enabled() && page("ADDINFO")) focus(cboNAStatus);
    if (request == QLatin1String("DELADD") && page("DELADD")) focus(flexDelAddress);
    if (request == QLatin1String("OTHERREF") && tabCustomer->Enabled() && page("INos")) focus(txtNAOtherRef);
}

void frmCustDetail::cmdAbandon_Click()
{
    // Cleared before the form goes, so that the code which opened it does not find the name of an
    // item from an earlier edit and take it as the result of this one. Nothing is written to the
    // database here.
    xavora::g->g_strLastAmendedItem.clear();
    forms::Unload(*this);
}
