// The set-up wizard: its controls, loading, preparation, checks and commit
// (see frmSetUp.h).
#include "app/config/frmSetUp.h"

#include "app/Globals.h"
#include "app/config/editors/EditorKeys.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kSetUpFormName = QStringLiteral("frmSetUp");
const QString kSetUpHoldingMask = QStringLiteral("##/###/####-##");

// The placeholders of a fresh data set's main address and operator.
const QString kSetUpPlaceholderName = QStringLiteral("Your Name");
// Compared letter for letter with the stored text, spelling included: a stored value that differs
// in one letter is shown as real data.
const QString kSetUpPlaceholderBusiness = QStringLiteral("Your Busines/Trading Name");
const QString kSetUpPlaceholderAddress = QStringLiteral("Farm Name");
const QString kSetUpPlaceholderOperator = QStringLiteral("My Operator");

QString setUpFieldText(const jet::RecordsetPtr& rs, const char* field)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
}

// An exact match gives an empty string, so the box opens blank instead of offering "Your Name" as
// if it had been entered.
QString setUpUnlessPlaceholder(const QString& value, const QString& placeholder)
{
    return value == placeholder ? QString() : value;
}

} // namespace

// The pages and buttons are built before the events are wired, because the wiring writes handlers
// straight into the controls and needs their pointers set.
frmSetUp::frmSetUp() : forms::Form(kSetUpFormName)
{
    Caption(QStringLiteral("Set Up Wizard"));
    BorderStyle(forms::vbFixedDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form sees keys before the focused control does, which the closing key handled in
    // wireEvents depends on.
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 7920, 6755);

    buildIntroPage();
    buildDetailsPage();
    buildDataSetPage();
    buildHiddenFields();

    cmdContinue = Add<forms::CommandButton>(QStringLiteral("cmdContinue"));
    cmdContinue->Caption(QStringLiteral("&Continue"));
    cmdContinue->Move(3165, 5460, 1455, 375);
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(90, 5800, 1455, 375);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(1635, 5800, 1455, 375);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(6285, 5800, 1455, 375);
    // The bottom buttons do not run the fields' own checks when clicked.
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdHelp}) {
        b->CausesValidation(false);
        b->Visible(false);
    }

    wireEvents();
    wireHiddenFieldEvents();
    wirePageEvents();
}

// An exception leaving a destructor would end the program, so a vb::Error from the log write is
// dropped. pf is tested because the globals may already be gone when the form is destroyed.
frmSetUp::~frmSetUp()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmSetUp Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

void frmSetUp::buildIntroPage()
{
    fraIntro = Add<forms::Frame>(QStringLiteral("fraIntro"));
    fraIntro->Move(90, 60, 7650, 5300);
    rtbMessage = Add<forms::RichTextBox>(QStringLiteral("rtbMessage"), fraIntro);
    rtbMessage->Move(240, 300, 7170, 1335);
    rtbMessage->Locked(true);
    rtbMessage->TabStop(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraIntro);
    aniPie->Move(3345, 1920, 960, 960);

    // The offer to pre-populate quota data from a file (never shown).
    fraQMPopData = Add<forms::Frame>(QStringLiteral("fraQMPopData"), fraIntro);
    fraQMPopData->BorderStyle(0);
    fraQMPopData->Move(240, 3000, 7170, 2160);
    fraQMPopData->Visible(false);
    auto popLabel = [this](const char* name, const char* caption, double top) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), fraQMPopData);
        l->Caption(QString::fromLatin1(caption));
        l->Alignment(2);
        l->WordWrap(true);
        l->ForeColor(0xC00000);   // red 0, green 0, blue 192
        l->FontName(QStringLiteral("Times New Roman"));
        l->FontSize(12);
        l->Move(0, top, 7170, 615);
        return l;
    };
    lblQMPop1 = popLabel("lblQMPop1",
                         "You can pre-populate your Quota data from a DataStream file or special import file. Please "
                         "click on 'Find File' if you wish to do so.",
                         0);
    lblQMPop2 = popLabel("lblQMPop2",
                         "Dead animals and youngstock less than 12 months old on 01/04/07 will be excluded from the load.",
                         720);
    cmdFindFile = Add<forms::CommandButton>(QStringLiteral("cmdFindFile"), fraQMPopData);
    cmdFindFile->Caption(QStringLiteral("&Find File"));
    cmdFindFile->Move(2857, 1560, 1455, 435);
}

// Two frames on one page: the address above, and the holding, operator and year ends below.
// cmdCommit_Click can put the lower one away by itself.
void frmSetUp::buildDetailsPage()
{
    fraMain = Add<forms::Frame>(QStringLiteral("fraMain"));
    fraMain->Move(90, 60, 7650, 5300);
    // Enabled does more than block input here: cmdCommit_Click and cmdAbandon_Click read it to
    // tell which page is in use.
    fraMain->Enabled(false);
    fraMain->Visible(false);

    fraAddressDetail = Add<forms::Frame>(QStringLiteral("fraAddressDetail"), fraMain);
    fraAddressDetail->Move(100, 180, 7450, 3390);
    double top = 240;
    // Adds a label and a box, then moves top down by 345 for the next pair. The label's name comes
    // from the box's: txtNATown gives lblNATown. Eight calls take top from 240 to 3000, where the
    // country row goes.
    auto field = [this, &top](forms::Frame* in, const char* label, const char* name, int maxLen, double width) {
        auto* l = Add<forms::Label>(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3), in);
        l->Caption(QString::fromLatin1(label));
        l->Move(120, top + 45, 1815, 255);
        auto* t = Add<forms::TextBox>(QString::fromLatin1(name), in);
        t->MaxLength(maxLen);
        t->Move(2040, top, width, 315);
        top += 345;
        return t;
    };
    txtNABusName = field(fraAddressDetail, "Name / Company", "txtNABusName", 35, 5250);
    txtNAName = field(fraAddressDetail, "Contact", "txtNAName", 35, 5250);
    txtNAAdd1 = field(fraAddressDetail, "Address One", "txtNAAdd1", 30, 4500);
    txtNAAdd2 = field(fraAddressDetail, "Address Two", "txtNAAdd2", 30, 4500);
    txtNAVillage = field(fraAddressDetail, "Village", "txtNAVillage", 30, 4500);
    txtNATown = field(fraAddressDetail, "Town", "txtNATown", 30, 4500);
    txtNACounty = field(fraAddressDetail, "County", "txtNACounty", 20, 3000);
    txtNAPostCode = field(fraAddressDetail, "Postcode", "txtNAPostCode", 10, 1500);
    auto* lblCountry = Add<forms::Label>(QStringLiteral("lblNACountryCode"), fraAddressDetail);
    lblCountry->Caption(QStringLiteral("Country"));
    lblCountry->Move(120, top + 45, 1815, 255);
    datacboNACountryCode = Add<forms::ComboBox>(QStringLiteral("datacboNACountryCode"), fraAddressDetail);
    datacboNACountryCode->Move(2040, top, 3000, 315);

    fraProgOpts = Add<forms::Frame>(QStringLiteral("fraProgOpts"), fraMain);
    fraProgOpts->Move(100, 3630, 7450, 1590);
    top = 240;
    auto* lblHold = Add<forms::Label>(QStringLiteral("lblNAMAFFHold"), fraProgOpts);
    lblHold->Caption(QStringLiteral("Holding No"));
    lblHold->Move(120, top + 45, 1815, 255);
    mebNAMAFFHold = Add<forms::MaskEdBox>(QStringLiteral("mebNAMAFFHold"), fraProgOpts);
    mebNAMAFFHold->Mask(kSetUpHoldingMask);
    mebNAMAFFHold->PromptChar(QStringLiteral("_"));
    mebNAMAFFHold->Move(2040, top, 1800, 315);
    top += 345;
    lblComment = Add<forms::Label>(QStringLiteral("lblComment"), fraProgOpts);
    lblComment->Caption(QStringLiteral("Herd Prefix (EarTags)"));
    lblComment->Move(120, top + 45, 1815, 255);
    txtNAComment = Add<forms::TextBox>(QStringLiteral("txtNAComment"), fraProgOpts);
    txtNAComment->MaxLength(50);
    txtNAComment->Move(2040, top, 1800, 315);
    top += 345;
    auto* lblOperator = Add<forms::Label>(QStringLiteral("lblOperator"), fraProgOpts);
    lblOperator->Caption(QStringLiteral("Main Operators Name"));
    lblOperator->Move(120, top + 45, 1815, 255);
    txtOperator = Add<forms::TextBox>(QStringLiteral("txtOperator"), fraProgOpts);
    txtOperator->MaxLength(50);
    txtOperator->Move(2040, top, 5250, 315);
    top += 345;
    auto* lblLast = Add<forms::Label>(QStringLiteral("lblCFLastYE"), fraProgOpts);
    lblLast->Caption(QStringLiteral("Last Year End Date"));
    lblLast->Move(120, top + 45, 1815, 255);
    dtpCFLastYE = Add<forms::DTPicker>(QStringLiteral("dtpCFLastYE"), fraProgOpts);
    dtpCFLastYE->Format(1);
    dtpCFLastYE->Move(2040, top, 1455, 315);
    auto* lblThis = Add<forms::Label>(QStringLiteral("lblCFThisYE"), fraProgOpts);
    lblThis->Caption(QStringLiteral("Next Year End Date"));
    lblThis->Move(3780, top + 45, 1815, 255);
    dtpCFThisYE = Add<forms::DTPicker>(QStringLiteral("dtpCFThisYE"), fraProgOpts);
    dtpCFThisYE->Format(1);
    dtpCFThisYE->Move(5835, top, 1455, 315);
}

void frmSetUp::wireEvents()
{
    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    // The close box is refused: the wizard closes through its buttons or the closing key.
    QueryUnload = [](int& Cancel, int UnloadMode) {
        if (UnloadMode == forms::vbFormControlMenu) Cancel = 1;
    };
    Activate = [this] {
        xavora::g->strLastForm = kSetUpFormName;
        Caption(xavora::pf->SetTitle(QStringLiteral("Set Up Wizard")));
    };
    KeyPress = [](int& KeyAscii) { EditorClosingKeyPress(KeyAscii); };
    KeyDown = [this](int& KeyCode, int) {
        // The closing key abandons, whatever the middle button reads on the
        // page shown ("&Next >", "&Finish"): it never commits.
        if (EditorClosingKey(KeyCode, ActiveControl())) {
            // Cleared before the form unloads, so the key is used up and is not passed on to the
            // control that had the focus.
            KeyCode = 0;
            AbandonSetUp();
        }
    };
    cmdContinue->Click = [this] { cmdContinue_Click(); };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };

    // Each field checks the ones before it as it gets the focus (not the country).
    for (forms::TextBox* t : {txtNABusName, txtNAName, txtNAAdd1, txtNAAdd2, txtNAVillage, txtNATown, txtNACounty,
                              txtNAPostCode, txtNAComment, txtOperator})
        t->GotFocus = [this, t] { ValidatePreceding(t); };
    for (forms::DTPicker* d : {dtpCFLastYE, dtpCFThisYE}) d->GotFocus = [this, d] { ValidatePreceding(d); };
    mebNAMAFFHold->GotFocus = [this] {
        if (ValidatePreceding(mebNAMAFFHold)) mebNAMAFFHold->BackColor(long(xavora::g->colHighlightBackColour));
    };
    mebNAMAFFHold->LostFocus = [this] { mebNAMAFFHold->BackColor(forms::vbWindowBackground); };
    mebNAMAFFHold->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            Public_Functions::DoSendKeys(QStringLiteral("{Tab}"));
        }
    };
    txtNABusName->KeyPress = [](int& KeyAscii) {
        // BusinessNameValid refuses the same two characters, which covers text that arrives
        // without key presses, such as a paste.
        if (KeyAscii == '*' || KeyAscii == '?') {
            KeyAscii = 0;
            forms::Beep();
        }
    };
    for (forms::TextBox* t : {txtNAPostCode, txtNAComment})
        t->KeyPress = [](int& KeyAscii) {
            // The gap between the cases is 32, so b (98) becomes B (66). Digits, spaces and
            // control keys pass unchanged.
            if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
        };
    // Leaving the business name towards a field tests it at once.
    txtNABusName->Validate = [this](bool& Cancel) {
        // Called with false so that an empty name beeps here, where no ValidatePreceding pass does
        // it. Cancel then holds the focus in the box.
        if (!BusinessNameValid(false)) Cancel = true;
    };
    // A new last year end moves the next one to a year after it.
    dtpCFLastYE->Change = [this] {
        const vb::Variant last = dtpCFLastYE->Value();
        if (last.IsNull() || last.IsEmpty()) return;
        dtpCFThisYE->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), 1, vb::CDate(last))));
    };
}

void frmSetUp::Form_Load()
{
    auto& g = *xavora::g;
    Caption(xavora::pf->SetTitle(QStringLiteral("Set Up Wizard")));
    Resizer::SmallForm_SetSize(*this, 7920, 6755, true);
    cmdContinue->Top(5460);

    auto wrapText = [this](forms::TextBox* t) {
        // The vector holds pointers, so the wrappers stay put in memory when it grows and the raw
        // pointers handed back remain valid. They do so until Form_Unload clears the vector.
        m_wText.push_back(std::make_unique<UlvTextBox>());
        m_wText.back()->Client(t);
        return m_wText.back().get();
    };
    for (forms::TextBox* t : {txtNABusName, txtNAName, txtNAAdd1, txtNAAdd2, txtNAVillage, txtNATown, txtNACounty,
                              txtNAPostCode, txtDSNT, txtDSNQMM})
        wrapText(t);
    m_wComment = wrapText(txtNAComment);
    m_wOperator = wrapText(txtOperator);
    m_wHerdNo = wrapText(txtHerdNo);
    m_wAPHISHerdNo = wrapText(txtAPHISHerdNo);
    m_wCountry = std::make_unique<UlvDataCombo>();
    m_wCountry->Client(datacboNACountryCode);
    m_wCountry->MatchLen(1);   // the first letters typed find the country
    m_wLastYE = std::make_unique<UlvDTPicker>();
    m_wLastYE->Client(dtpCFLastYE);
    m_wThisYE = std::make_unique<UlvDTPicker>();
    m_wThisYE->Client(dtpCFThisYE);
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdHelp, cmdContinue, cmdFindFile}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }

    rtbMessage->Text(QStringLiteral("To start - we need to know some basic details about yourself and your business...."));
    const QString pie = os::joinPath(os::appPath(), g.g_strRotatePieLocation);
    if (!g.g_strRotatePieLocation.isEmpty()) {
        try {
            aniPie->Open(pie);
        } catch (const vb::Error&) {
            // Without its animation the page says the same.
        }
    }

    // The year ends: the data set's own, or from 31 March when its only
    // earlier one is the empty date.
    vb::Date last = g.g_dtmLastYE, next = g.g_dtmThisYE;
    if (VarSet::GetYearEndList() == QLatin1String("31/12/1899")) {
        // Today is the working date in use (a date given at start-up among them).
        const vb::Date today = g.g_dtmToday.serial > 0 ? vb::Date(std::floor(g.g_dtmToday.serial)) : vb::Today();
        last = vb::DateSerial(vb::Year(today), 3, 31);
        // On 10/02/2024 this year's 31 March is still to come, so the last year end becomes
        // 31/03/2023 and the next 31/03/2024. On 31 March itself that day is taken as the last.
        if (last > today) last = vb::DateSerial(vb::Year(today) - 1, 3, 31);
        next = vb::DateAdd(QStringLiteral("yyyy"), 1, last);
    }
    dtpCFLastYE->Value(vb::Variant(last));
    // Written after dtpCFLastYE, whose Change handler sets this date to a year later; in the other
    // order that handler could overwrite the stored date.
    dtpCFThisYE->Value(vb::Variant(next));
    // Once stock has moved, the last year end can no longer be changed here.
    if (StockHasMoved()) m_wLastYE->Enabled(false);
}

// One row from any of the branches is enough, so the query uses UNION ALL and spends nothing on
// removing duplicates, and only the end-of-file test is read.
bool frmSetUp::StockHasMoved()
{
    QString sql = QStringLiteral(
        "SELECT STKDSID FROM StockTake UNION ALL "
        "SELECT InvStkID FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo "
        "WHERE InvType LIKE '[PSRD]' AND DSStkFlag = True UNION ALL "
        "SELECT UseDSID FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
        "WHERE UseType = 'U' AND DSStkFlag = True");
    // Naming a table that is absent would make the whole query fail, so the orders branch is added
    // only after the table is found.
    if (Shared_Functions::TempTableExists(QStringLiteral("Orders")))
        sql += QStringLiteral(" UNION ALL SELECT OrdDSID FROM Orders INNER JOIN Deadstock ON Orders.OrdDSID = "
                              "Deadstock.DSIDNo WHERE OrdStkControl = True AND DSStkFlag = True");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

void frmSetUp::fillCountryList()
{
    datacboNACountryCode->Clear();
    // BOF and EOF together mean an empty recordset, on which MoveFirst would raise an error.
    if (!m_rsCountries || (m_rsCountries->BOF_() && m_rsCountries->EOF_())) return;
    for (m_rsCountries->MoveFirst(); !m_rsCountries->EOF_(); m_rsCountries->MoveNext())
        datacboNACountryCode->AddItem(vb::NzStr(m_rsCountries->Fields("FullDescription").Value()));
    m_rsCountries->MoveFirst();
}

// Opens the rows the wizard works on. The countries come before LoadCustomerFields, which looks up
// the customer's code in them, and m_prepared is set only if no step raised a vb::Error.
void frmSetUp::frmSetUpSetUpParams(long lngNAID, const QString&, const vb::Variant&, const QString&,
                                   bool blnInitialSetUp)
{
    try {
        auto& g = *xavora::g;
        m_lngNAID = lngNAID;
        // Stays open as an editable dynaset, because SaveCustomerFields writes back through the
        // same row at commit.
        m_rsMain = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(lngNAID), jet::dbOpenDynaset);
        const bool found = !m_rsMain->EOF_();
        const QString recType = found ? setUpFieldText(m_rsMain, "NARecType") : QString();
        if (recType.contains(QLatin1Char('^')) || recType.contains(QLatin1Char('@'))) {
            lblComment->Caption(QStringLiteral("Herd Prefix (EarTags)"));
            txtNAComment->MaxLength(8);
            if (!g.C_customerFunctions) g.C_customerFunctions = std::make_shared<clsCustomerFunctions>();
            m_rsCountries = g.C_customerFunctions->GetCountryCodesRS();
            m_wCountry->DataSource(m_rsCountries);
            fillCountryList();
            m_wCountry->Enabled(true);
        } else {
            m_wCountry->Enabled(false);
        }
        if (found) LoadCustomerFields();
        // Comes after the loading, which may have put a country in the box. Blank text fails
        // countryMatches, so a first set-up has to choose one while the box is in use.
        if (blnInitialSetUp) Public_Functions::SetTextQuiet(datacboNACountryCode, QString());
        // The other customers' names, for the duplicate test in BusinessNameValid. The customer
        // being set up is left out, or its own stored name would count as a duplicate.
        m_rsNames = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT NAID,NABusName,NAUserRef FROM Customers ") +
                (found ? QStringLiteral("WHERE NAID <> ") + QString::number(lngNAID) : QString()),
            jet::dbOpenSnapshot);
        m_prepared = true;
    } catch (const vb::Error& e) {
        // The set-up of a data set never ends the program: the user is told,
        // and the data set is offered its set-up again when next opened.
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmSetUpSetUpParams"));
    }
}

// Needs a current row in m_rsMain. The three fields that a fresh data set fills with placeholder
// text go through setUpUnlessPlaceholder; the others are shown without that step.
void frmSetUp::LoadCustomerFields()
{
    txtNAName->Text(setUpUnlessPlaceholder(setUpFieldText(m_rsMain, "NAName"), kSetUpPlaceholderName));
    txtNABusName->Text(setUpUnlessPlaceholder(setUpFieldText(m_rsMain, "NABusName"), kSetUpPlaceholderBusiness));
    txtNAAdd1->Text(setUpUnlessPlaceholder(setUpFieldText(m_rsMain, "NAAdd1"), kSetUpPlaceholderAddress));
    txtNAAdd2->Text(setUpFieldText(m_rsMain, "NAAdd2"));
    txtNAVillage->Text(setUpFieldText(m_rsMain, "NAVillage"));
    txtNATown->Text(setUpFieldText(m_rsMain, "NATown"));
    txtNACounty->Text(setUpFieldText(m_rsMain, "NACounty"));
    txtNAPostCode->Text(setUpFieldText(m_rsMain, "NAPostCode"));

    // A number the mask cannot take whole (another kind of herd number a
    // farm's file gave) is shown as far as it fits.
    m_holdingStored = setUpFieldText(m_rsMain, "NAMAFFHold");
    Public_Functions::SetMaskedText(*mebNAMAFFHold, m_holdingStored);
    // Read back after the mask has been applied. SaveCustomerFields compares the box with this
    // text to tell an untouched number from an edited one.
    m_holdingShown = mebNAMAFFHold->Text();

    if (m_rsCountries) {
        // When the stored code matches no country, the first one in the list is taken instead. The
        // end-of-file test below covers an empty list.
        if (!xavora::DAO_ADO->AlignADORS(m_rsCountries, setUpFieldText(m_rsMain, "NACountryCode"),
                                         QStringLiteral("Code")) &&
            !(m_rsCountries->BOF_() && m_rsCountries->EOF_()))
            m_rsCountries->MoveFirst();
        if (!m_rsCountries->EOF_())
            Public_Functions::SetTextQuiet(datacboNACountryCode,
                                           vb::NzStr(m_rsCountries->Fields("FullDescription").Value()));
    }
    txtNAComment->Text(setUpFieldText(m_rsMain, "NAComment"));
}

void frmSetUp::cmdContinue_Click()
{
    putAway(fraIntro);
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdHelp}) b->Visible(true);
    cmdContinue->Visible(false);
    // The new page is made visible and enabled before the focus is set, because a control on a
    // hidden or disabled frame cannot take it.
    fraMain->Visible(true);
    fraMain->Enabled(true);
    txtNABusName->SetFocus();
}

void frmSetUp::showFrame(forms::Frame* frame, double left)
{
    frame->Left(left);
    frame->Visible(true);
    frame->Enabled(true);
}

// Visible stays true. ValidatePreceding takes a Left below -10000 as out of sight, and the page
// buttons go by Enabled, so both settings are needed.
void frmSetUp::putAway(forms::Frame* frame)
{
    frame->Left(-20000);
    frame->Enabled(false);
}

// Fills the shared list in the order in which the fields are to be checked. The controls must all
// exist by then, since each one's name and index are read.
void frmSetUp::BuildValidationList()
{
    auto& g = *xavora::g;
    for (long i = g.ValidationObjList->Count(); i >= 1; --i) g.ValidationObjList->Remove(vb::Variant(i));
    const std::vector<forms::Control*> order = {
        txtNABusName, txtNAName,   txtNAAdd1,   txtNAAdd2,   txtNAVillage, txtNATown,     txtNACounty,
        txtNAPostCode, datacboNACountryCode, txtDSNT, optNormal, optSpecial, mebNAMAFFHold, txtHerdNo,
        txtNAComment, txtQLit[0], txtQLit[1], txtQLit[2], txtOperator, txtQFat[0], txtQFat[1], txtQFat[2],
        optQType[0], optQType[1], dtpCFLastYE, dtpCFThisYE, txtDryDays, chkSTUseKeeps, txtSTEIDPrefix,
        cboSTAnimalType, txtDSNQMM, txtDataSetDesc, cmdCommit, cmdAbandon};
    // The index is stored with the name so that controls sharing a name can be told apart.
    // ValidatePreceding builds its key the same way, and the two must match.
    for (forms::Control* c : order) g.ValidationObjList->Add(vb::Variant(QStringLiteral("%1|%2").arg(c->Name()).arg(c->Index())));
    g.strCurValidationList = kSetUpFormName;
}

// Checks what comes before ctl in the list and sends the focus to the topmost failure. A null or
// unlisted control gets no place of its own, so the whole list is gone through. CommitSetUp and
// the Next button call it as well as the focus handlers.
bool frmSetUp::ValidatePreceding(forms::Control* ctl)
{
    // Setting the focus below, or a message box shown by a check, can bring a field's focus
    // handler back in here; while the flag is up such a call returns true and does nothing.
    if (m_validating || !xavora::g) return true;
    auto& g = *xavora::g;
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != kSetUpFormName) BuildValidationList();
    const long count = g.ValidationObjList->Count();
    const QString key = ctl ? QStringLiteral("%1|%2").arg(ctl->Name()).arg(ctl->Index()) : QString();
    // Starts past the end, for a control that is not listed. txtOperator is entry 19, so 18 down
    // to 1 are checked for it.
    long place = count + 1;
    for (long i = 1; i <= count; ++i)
        if (vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == key) place = i;
    forms::Control* failed = nullptr;
    m_validating = true;
    // Walked from the end, so that the failing control nearest the top is the one kept.
    for (long i = place - 1; i >= 1; --i) {
        const QString entry = vb::CStr(g.ValidationObjList->Item(vb::Variant(i)));
        forms::Control* c = Find(entry.section(QLatin1Char('|'), 0, 0), entry.section(QLatin1Char('|'), 1).toInt());
        if (!c || !c->Visible() || !c->Enabled()) continue;
        // A control on a page out of sight cannot be used.
        bool shown = true;
        // Looks at the containers all the way up, since a field keeps its own Visible and Enabled
        // when the frame around it is put away.
        for (forms::Control* p = c->Container(); p; p = p->Container())
            if (!p->Visible() || !p->Enabled() || p->Left() < -10000) shown = false;
        if (!shown) continue;
        if (!IsControlValid(c)) failed = c;
    }
    m_validating = false;
    if (failed) {
        forms::Beep();
        m_validating = true;
        // A form on its way out (its focus moving as it unloads) takes no focus.
        if (isVisible() && failed->widget() && failed->widget()->isVisible()) failed->SetFocus();
        m_validating = false;
        return false;
    }
    return true;
}

// blnQuiet drops just the beep for an empty name, since ValidatePreceding beeps by itself; the two
// message boxes appear either way. Spaces around the name are ignored.
bool frmSetUp::BusinessNameValid(bool blnQuiet)
{
    const QString name = txtNABusName->Text().trimmed();
    if (name.isEmpty()) {
        if (!blnQuiet) forms::Beep();
        return false;
    }
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot have '*' or '?' in the customer name"),
                                      forms::vbInformation, xavora::g->g_strProgName, this);
        return false;
    }
    if (m_rsNames && xavora::DAO_ADO->AlignDAORS(m_rsNames, name, QStringLiteral("NABusName"))) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("A Customer already exists with this name - Please Select a new name"),
                                      forms::vbInformation, xavora::g->g_strProgName, this);
        return false;
    }
    return true;
}

// A successful look-up also leaves m_rsCountries on the chosen country, and SaveCustomerFields
// takes the code from that row. Blank text is refused even if the look-up finds a row.
bool frmSetUp::countryMatches()
{
    if (!m_rsCountries) return false;
    return xavora::DAO_ADO->AlignADORS(m_rsCountries, datacboNACountryCode->Text(), QStringLiteral("FullDescription")) &&
           !datacboNACountryCode->Text().isEmpty();
}

bool frmSetUp::IsControlValid(forms::Control* ctl)
{
    if (ctl == txtNABusName) return BusinessNameValid(true);
    if (ctl == datacboNACountryCode) return countryMatches();
    if (ctl == txtOperator) return !txtOperator->Text().trimmed().isEmpty();
    if (ctl == dtpCFThisYE) {
        const vb::Variant last = dtpCFLastYE->Value(), next = dtpCFThisYE->Value();
        // A missing date fails before the conversion is tried. After that the next year end must
        // be strictly later, so two equal dates fail as well.
        if (last.IsNull() || next.IsNull()) return false;
        return vb::CDate(next) > vb::CDate(last);
    }
    return true;
}

// The caption decides what the button does: "&Commit" stores everything, while with another
// caption it steps between the pages.
void frmSetUp::cmdCommit_Click()
{
    if (cmdCommit->Caption() == QLatin1String("&Commit")) {
        CommitSetUp();
        return;
    }
    if (fraMain->Enabled()) {
        // Page 1 or 3: to the data-set configuration.
        putAway(fraMain);
        showFrame(fraDataSetOpts, 90);
        // cmdAbandon_Click branches on this exact text, ampersand included, so changing a caption
        // changes what the button does.
        cmdAbandon->Caption(QStringLiteral("&Next >"));
        cmdAbandon->Leaves(false);   // it goes on now; Escape still abandons
    } else {
        // Page 2: back to the address.
        showFrame(fraMain, 90);
        showFrame(fraAddressDetail, 100);
        putAway(fraProgOpts);
        putAway(fraDataSetOpts);
        // Switched off while the address is shown; the Next button turns it on again. The focus
        // goes to cmdAbandon because a disabled button cannot hold it.
        cmdCommit->Enabled(false);
        cmdAbandon->SetFocus();
    }
}

void frmSetUp::cmdAbandon_Click()
{
    const QString caption = cmdAbandon->Caption();
    if (caption == QLatin1String("&Abandon")) {
        AbandonSetUp();
    } else if (caption == QLatin1String("&Finish")) {
        CommitSetUp();
    } else if (caption == QLatin1String("&Next >")) {
        // cmdAbandon is the last entry of the list, so this covers the fields on show on the
        // current page. A failure leaves the page as it is.
        if (!ValidatePreceding(cmdAbandon)) return;
        if (fraMain->Enabled()) {
            putAway(fraMain);
            showFrame(fraDataSetOpts, 90);
            cmdCommit->Enabled(true);
            if (txtDSNT->Enabled() && txtDSNT->Visible()) txtDSNT->SetFocus();
        } else if (fraDataSetOpts->Enabled()) {
            GoToProgramOptions();
        }
    }
}

void frmSetUp::AbandonSetUp()
{
    if (!Loaded()) return;
    xavora::g->g_strLastAmendedItem.clear();
    forms::Unload(*this);
}

// Runs inside CommitSetUp's transaction, so a failure here is undone with the rest. It needs a
// current row, which Edit opens and Update stores.
void frmSetUp::SaveCustomerFields()
{
    m_rsMain->Edit();
    auto set = [this](const char* field, const QString& value) {
        m_rsMain->Fields(QString::fromLatin1(field)).SetValue(vb::Variant(value));
    };
    set("NABusName", txtNABusName->Text().trimmed());
    set("NAName", txtNAName->Text().trimmed());
    set("NAAdd1", txtNAAdd1->Text().trimmed());
    set("NAAdd2", txtNAAdd2->Text().trimmed());
    set("NAVillage", txtNAVillage->Text().trimmed());
    set("NATown", txtNATown->Text().trimmed());
    set("NACounty", txtNACounty->Text().trimmed());
    set("NAPostCode", txtNAPostCode->Text().trimmed());
    set("NAComment", txtNAComment->Text().trimmed());
    // If the box still shows what loading put there, the stored number goes back unchanged, so one
    // too long for the mask is not cut short. Edited text is converted from its mask form.
    const QString holding = mebNAMAFFHold->Text();
    set("NAMAFFHold", holding == m_holdingShown ? m_holdingStored : Public_Functions::FormatCPHFromMask(holding));
    // The code comes from the row where validation left the list, not from the text in the box.
    // With no current row the stored code stays.
    if (m_rsCountries && !m_rsCountries->EOF_() && !m_rsCountries->BOF_())
        set("NACountryCode", vb::NzStr(m_rsCountries->Fields("Code").Value()));
    m_rsMain->Update();
}

// Runs in a fixed order: checks, lock, one transaction for the rows, then the globals. A vb::Error
// before the transaction is complete rolls the rows back and leaves the wizard open for another
// try.
void frmSetUp::CommitSetUp()
{
    // Once closed (or committed) the wizard's rows are gone: nothing more to write.
    if (!Loaded() || !m_rsMain) return;
    if (!ValidatePreceding(cmdCommit)) return;
    // ValidatePreceding passes over fields that are not on show, so the operator is tested again
    // here for the pages where its frame is put away.
    if (txtOperator->Text().trimmed().isEmpty()) {
        forms::Beep();
        txtOperator->SetFocus();
        return;
    }
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Override cursors stack up, so the returns below and the normal end each restore it once, and
    // the error path does so before its message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A refused lock writes nothing and keeps the wizard open.
    if (!pf.LockControl(QStringLiteral("Add/Amend Customer"), QString())) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const QString busName = txtNABusName->Text().trimmed();
    // A 35-letter name is cut to 30, and " Data" brings it to 35 again. The trim after the cut
    // avoids a double space when the cut falls just after a space.
    const QString fullName = busName.left(30).trimmed() + QStringLiteral(" Data");
    QString country;
    jet::RecordsetPtr rsOperators;
    try {
        g.WSDll->BeginTrans();
        // The inner block rolls back whatever was thrown and throws it on; for a vb::Error the
        // outer one then frees the lock and tells the user.
        try {
            SaveCustomerFields();
            country = vb::NzStr(m_rsMain->Fields(QStringLiteral("NACountryCode")).Value());

            g.g_rsControl->Edit();
            g.g_rsControl->Fields(QStringLiteral("CFBusinessName")).SetValue(vb::Variant(busName));
            g.g_rsControl->Fields(QStringLiteral("CFFullName")).SetValue(vb::Variant(fullName));
            g.g_rsControl->Fields(QStringLiteral("CFSetup")).SetValue(vb::Variant(true));
            g.g_rsControl->Update();

            QString operatorName = txtOperator->Text().trimmed();
            pf.LoadCustomers(rsOperators, QStringLiteral("O"), true);
            // A fresh data set's placeholder operator is renamed in place, so no second operator
            // row is made beside it.
            if (xavora::DAO_ADO->AlignDAORS(rsOperators, kSetUpPlaceholderOperator, QStringLiteral("NABusName"))) {
                rsOperators->Edit();
                rsOperators->Fields(QStringLiteral("NABusName")).SetValue(vb::Variant(operatorName));
                rsOperators->Update();
            } else {
                QString type = QStringLiteral("O");
                Public_Functions::AutoAddCustomer(operatorName, type, true, true);
            }

            // The row is opened before SaveYearEnd is called and stored after it, so anything that
            // call sets on the control row goes in with the new CFThisYE.
            g.g_rsControl->Edit();
            DataBase_Update_Functions::SaveYearEnd(vb::CDate(dtpCFLastYE->Value()), 0, 0, 0, true);
            g.g_rsControl->Fields(QStringLiteral("CFThisYE")).SetValue(dtpCFThisYE->Value());
            g.g_rsControl->Update();
            g.WSDll->CommitTrans();
        } catch (...) {
            try {
                // A failed rollback is dropped, so the error passed on is the one that stopped the
                // commit.
                g.WSDll->Rollback();
            } catch (const vb::Error&) {
            }
            throw;
        }
    } catch (const vb::Error& e) {
        // Nothing stays written: the rows as they were, the lock free, then the box.
        if (rsOperators) rsOperators->Close();
        try {
            pf.UnlockControl();
        } catch (const vb::Error&) {
        }
        // The old recordset may still be in the middle of an edit; a newly opened one gives the
        // next Commit a usable row.
        m_rsMain->Close();
        m_rsMain = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NAID = ") + QString::number(m_lngNAID), jet::dbOpenDynaset);
        QApplication::restoreOverrideCursor();
        ErrorHandling::ShowHandledError(e, QStringLiteral("CommitSetUp"));
        return;
    }
    if (rsOperators) rsOperators->Close();
    pf.UnlockControl();
    m_committed = true;
    // The globals follow what was stored.
    g.g_strHomeCountry = country;
    DataSetSettings::SetEarTagSettings(*xavora::g_dbDataSet);
    g.g_strCurrentDataSetName = fullName;
    g.strCompName = busName;
    VarSet::SetYearEndDates(false);
    QApplication::restoreOverrideCursor();

    if (m_rsMain) m_rsMain->Close();
    // With the pointer empty, a second CommitSetUp returns at its first test, and Form_Unload has
    // nothing to close for it.
    m_rsMain.reset();
    // The help page, unless payroll is the login's only module.
    if (!vb::Like(g.g_strOptionsAllowed, QStringLiteral("00000[1-9]*")))
        Shared_Functions::ShowHelpPage(this, 32);
    RenameDataSetStep();
    if (Loaded()) forms::Unload(*this);
}

// Releases the recordsets, then the wrappers, then the pointers into them. Rows that CommitSetUp
// has already closed and emptied are passed over, because a null pointer is not closed.
void frmSetUp::Form_Unload()
{
    for (jet::RecordsetPtr* rs : {&m_rsMain, &m_rsNames}) {
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
        rs->reset();
    }
    if (m_rsCountries) m_rsCountries->Close();
    m_rsCountries.reset();
    m_wText.clear();
    m_wCmd.clear();
    m_wCountry.reset();
    m_wLastYE.reset();
    m_wThisYE.reset();
    // These pointed into m_wText, which has just been cleared and has destroyed the wrappers.
    m_wComment = m_wOperator = m_wHerdNo = m_wAPHISHerdNo = nullptr;
    if (xavora::g) {
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
}
