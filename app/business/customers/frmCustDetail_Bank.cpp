// The customer record form's bank-account mode: the name-and-address record
// behind a bank nominal code, with the Account Details page that also edits
// the nominal's title and report group, its opening balance (in the first
// accounting year, or after the system password) and the next cheque and
// payment numbers the Control row keeps for the code.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/records/InvoiceLedger.h"
#include "app/records/OpeningBalances.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

// Edits a bank nominal through a page on the customer form. buildBankPage creates the controls and
// their typing and leaving checks, and setUpBankAccount then fills them from the nominal row, the
// opening-balance entry and the Control row. It keeps the loaded balance and counters in
// m_openBal, m_nextChq and m_nextPayRef, and writeBankAccount compares the boxes with these to
// decide whether the balance and the counters need writing. bankTitleMissing has to be asked
// before the save begins, while bankCtrlO can open a closed balance box at any time after loading.
// The recordsets opened at set-up stay in use until the save, so set-up must have succeeded first.
QString custBankMoney(vb::Currency c)
{
    // Without a currency format in the globals the amount still shows two decimals, so 1234.5
    // reads as 1234.50.
    const QString& f = xavora::g->strCurFormat;
    return vb::Format(vb::Variant(c), f.isEmpty() ? QStringLiteral("0.00") : f);
}

// The Control fields of a bank code's next numbers ("CFB1NextChqNo" ...);
// a code is a type letter and digits, so the name is a plain field name.
QString custBankControlField(const QString& code, const char* what)
{
    return QStringLiteral("CF") + code + QLatin1String(what);
}

// Accepts a B in either case followed by digits only: B12 passes, while B alone and B1a fail. The
// code becomes part of Control field names, so setUpBankAccount refuses other codes before using
// them. The length is tested first because at(0) needs a character to read.
bool custBankCodeIsPlain(const QString& code)
{
    if (code.size() < 2 || code.at(0).toUpper() != QLatin1Char('B')) return false;
    for (int i = 1; i < code.size(); ++i)
        if (!code.at(i).isDigit()) return false;
    return true;
}

} // namespace

// Creates the page's controls and attaches their handlers but loads no data. The handlers read
// members such as m_rsPLGroups when they run, not when they are attached, so the page can be built
// before setUpBankAccount has filled them.
void frmCustDetail::buildBankPage()
{
    auto label = [this](const char* name, const char* caption, double left, double top, double width) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), fraBankNomDetail);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, width, 255);
        return l;
    };
    auto text = [this](const char* name, double left, double top, double width, int maxLength) {
        auto* t = Add<forms::TextBox>(QString::fromLatin1(name), fraBankNomDetail);
        t->MaxLength(maxLength);
        t->Move(left, top, width, 315);
        return t;
    };
    // The frame must exist before the first label or text call, because both lambdas read
    // fraBankNomDetail when called and hand it on as the parent.
    fraBankNomDetail = Add<forms::Frame>(QStringLiteral("fraBankNomDetail"));
    fraBankNomDetail->Caption(QString());
    fraBankNomDetail->Move(180, 2190, 7440, 2940);
    fraBankNomDetail->Visible(false);
    label("lblNomDesc", "Account Title", 120, 300, 1695);
    txtNomDesc = text("txtNomDesc", 1920, 240, 3375, 20);
    label("lblPLGroup", "Report Group", 120, 690, 1695);
    dbcboPLGroup = Add<forms::ComboBox>(QStringLiteral("dbcboPLGroup"), fraBankNomDetail);
    dbcboPLGroup->Move(1920, 630, 3375, 315);
    lblOpenBal = label("lblOpenBal", "Opening Balance ", 120, 1080, 1695);
    txtOpenBal = text("txtOpenBal", 1920, 1020, 1575, 15);
    lblNoAmend = label("lblNoAmend", "Amend Balance not available at this time", 3600, 1080, 3615);
    lblNoAmend->ForeColor(forms::vbRed);
    lblNoAmend->Visible(false);
    label("lblODLimit", "Overdraft Limit", 120, 1470, 1695);
    txtODLimit = text("txtODLimit", 1920, 1410, 1575, 15);
    txtODLimit->Enabled(false);
    label("lblNextChqNo", "Next Cheque No.", 120, 1860, 1695);
    txtNextChqNo = text("txtNextChqNo", 1920, 1800, 1575, 10);
    label("lblNextPayRef", "Next Pay Ref No.", 120, 2250, 1695);
    txtNextPayRef = text("txtNextPayRef", 1920, 2190, 1575, 10);
    // Money in the balance, whole numbers in the two counters.
    auto numbers = [](forms::TextBox* box, bool money) {
        // Setting KeyAscii to 0 swallows the key. A minus is taken only with the caret at the
        // start, so -12.50 can be typed but 12- cannot. Pasted text does not come through here
        // character by character, so the Validate handlers test the whole text again.
        box->KeyPress = [box, money](int& KeyAscii) {
            const QChar c(KeyAscii);
            // Control keys (Backspace, Enter, Ctrl+A, Ctrl+V...) pass.
            const bool ok = c.isDigit() || KeyAscii < 32 ||
                            (money && (c == QLatin1Char('.') || (c == QLatin1Char('-') && box->SelStart() == 0)));
            if (!ok) {
                KeyAscii = 0;
                forms::Beep();
            }
        };
    };
    numbers(txtOpenBal, true);
    numbers(txtNextChqNo, false);
    numbers(txtNextPayRef, false);

    // The boxes as they are left: a refusal beeps (or names its notice) and
    // keeps the focus.
    const auto refuse = [](bool& Cancel) {
        forms::Beep();
        Cancel = true;
    };
    // Holds the same rule as bankTitleMissing, which repeats it at commit for a box the user never
    // entered or left.
    txtNomDesc->Validate = [this, refuse](bool& Cancel) {
        const QString title = txtNomDesc->Text().trimmed();
        if (title.isEmpty()) {
            refuse(Cancel);
        } else if (title == QLatin1String("@Empty")) {
            Public_Functions::ShowNotYetAvailable(this);
            Cancel = true;
        }
    };
    // The text has to match a PLDesc in the loaded list. If no list is loaded, every entry is
    // refused.
    dbcboPLGroup->Validate = [this, refuse](bool& Cancel) {
        const QString group = dbcboPLGroup->Text().trimmed();
        if (!m_rsPLGroups || !xavora::DAO_ADO->AlignDAORS(m_rsPLGroups, group, QStringLiteral("PLDesc"))) refuse(Cancel);
    };
    txtOpenBal->Validate = [this, refuse](bool& Cancel) {
        const QString text = txtOpenBal->Text().trimmed();
        // An emptied balance means zero and is written back in the money format, so the box never
        // stays blank after it is left.
        if (text.isEmpty()) {
            txtOpenBal->Text(custBankMoney(vb::Currency()));
            return;
        }
        // A number, and one an amount can hold.
        const vb::Variant typed(text);
        // The limit is the whole-number part of the largest Currency value, a 64-bit integer
        // scaled by 10,000. Writing the test as "not within the limit" also refuses a NaN, for
        // which every comparison is false.
        if (!vb::IsNumeric(typed) || !(std::fabs(vb::CDbl(typed)) <= 922337203685477.0)) refuse(Cancel);
    };
    for (forms::TextBox* box : {txtNextChqNo, txtNextPayRef}) {
        box->Validate = [box, refuse](bool& Cancel) {
            const QString text = box->Text().trimmed();
            // An emptied counter restarts at 1, whereas a typed 0 is accepted as it stands.
            if (text.isEmpty()) {
                box->Text(QStringLiteral("1"));
                return;
            }
            // A number, and a whole one the Control row's counter can hold.
            const vb::Variant typed(text);
            // Text that is no number becomes -1 and so fails the range test below. 12.5 fails
            // because its floor is 12, and 2147483648 fails because it is one more than a 32-bit
            // counter can hold.
            const double n = vb::IsNumeric(typed) ? vb::CDbl(typed) : -1;
            if (!(n >= 0 && n <= 2147483647.0 && n == std::floor(n))) refuse(Cancel);
        };
    }
}

// Loads everything the page shows. It returns false for a code that is not plain, a nominal that
// cannot be opened or an opening balance that cannot be fetched; the nominal row and the balance
// entry stay open for writeBankAccount.
bool frmCustDetail::setUpBankAccount()
{
    auto& g = *xavora::g;
    HelpContextID(1099);
    // The nominal row, opened for editing.
    if (!custBankCodeIsPlain(m_bankCode) || !Data_Handling::OpenNominalCode(m_rsNominal, m_bankCode, true)) {
        ErrorHandling::ShowHandledError(vb::Error(12211, QStringLiteral("Bank Account Amend Function"),
                                                  QStringLiteral("Failed to locate Opening Balance Entry for ") + m_bankCode),
                                        QStringLiteral("frmCustDetailSetUpParams"));
        return false;
    }
    tabCustomer->Add(0, QStringLiteral("ACC"), QStringLiteral("Account Details"));
    tabCustomer->Add(0, QStringLiteral("ADD"), QStringLiteral("Address"));
    tabCustomer->Add(0, QStringLiteral("TNos"), QStringLiteral("Contact Nos"));
    tabCustomer->Add(0, QStringLiteral("BNos"), QStringLiteral("Bank Details"));
    for (forms::Frame* f : {fraNAIDNos, fraAddInfo, fraDelAddress}) f->Enabled(false);
    // The record type is fixed at ~ and its box locked, so a bank's record cannot be turned into
    // another type from this form.
    Public_Functions::SetTextQuiet(cboNARecType, QStringLiteral("~"));
    cboNARecType->Enabled(false);
    cboNARecType->BackColor(forms::vbButtonFace);
    // The opening balance, open in the first accounting year only.
    lblOpenBal->Caption(QStringLiteral("Opening Balance ") + g.g_strCurSymbol.trimmed());
    m_openBal = vb::Currency();
    m_openBalAmendable = false;
    if (!Data_Handling::GetOpeningBalance(m_rsOpenBal, m_bankCode, m_openBal, m_openBalAmendable)) return false;
    txtOpenBal->Text(custBankMoney(m_openBal));
    // There are three outcomes. An amendable balance in the first year is open; an amendable one
    // in a later year is closed without a notice, and bankCtrlO can open it; one that is not
    // amendable is closed with the red notice, and bankCtrlO leaves it closed.
    if (m_openBalAmendable) {
        txtOpenBal->Enabled(Public_Functions::IsFirstAccountingYear());
        lblNoAmend->Visible(false);
    } else {
        txtOpenBal->Enabled(false);
        lblNoAmend->Visible(true);
    }
    txtODLimit->Enabled(false);
    txtODLimit->BackColor(forms::vbButtonFace);
    // The next numbers the Control row keeps for the code.
    jet::RecordsetPtr control = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    // Gives 0 when there is no Control row or no field for this code. The field is looked up first
    // because asking a recordset for an unknown field name raises an error. For B3 and NextChqNo
    // the name tested is CFB3NextChqNo.
    auto controlNumber = [&](const char* what) -> std::int32_t {
        const QString field = custBankControlField(m_bankCode, what);
        if (control->EOF_() || !xavora::g_dbDataSet->FieldExists(QStringLiteral("Control"), field)) return 0;
        return vb::NzLng(control->Fields(field).Value());
    };
    // These two values are also the baseline writeBankAccount compares with, so they must stay as
    // loaded while the user types.
    m_nextChq = controlNumber("NextChqNo");
    m_nextPayRef = controlNumber("NextPayRef");
    control->Close();
    txtNextChqNo->Text(QString::number(m_nextChq));
    txtNextPayRef->Text(QString::number(m_nextPayRef));
    // Title, caption and report group.
    QString title = vb::NzStr(m_rsNominal->Fields(QStringLiteral("NomDesc")).Value());
    // The placeholder title is shown as blank, so the user has to enter a real one before
    // bankTitleMissing lets the save go on.
    if (title == QLatin1String("@Empty")) title.clear();
    txtNomDesc->Text(title);
    Caption(g.g_strProgName + QStringLiteral(" - Amend Bank Account : ") + m_bankCode + QStringLiteral(" - ") +
            vb::NzStr(m_rsNominal->Fields(QStringLiteral("NomDesc")).Value()));
    // Only the groups loaded for this nominal's type are offered. The recordset stays open because
    // the group box's check and the save both search it by description.
    VarSet::LoadPLGroups(m_rsPLGroups, vb::NzStr(m_rsNominal->Fields(QStringLiteral("NomType")).Value()));
    dbcboPLGroup->Clear();
    for (m_rsPLGroups->MoveFirst(); !m_rsPLGroups->EOF_(); m_rsPLGroups->MoveNext())
        dbcboPLGroup->AddItem(vb::NzStr(m_rsPLGroups->Fields(QStringLiteral("PLDesc")).Value()));
    // The stored group is looked up by number and its description shown. If 7 is stored but not in
    // the list, group 0 is tried instead; if that is absent too, no text is set.
    const QString group = QString::number(vb::NzLng(m_rsNominal->Fields(QStringLiteral("NomPLGroup")).Value()));
    if (xavora::DAO_ADO->AlignDAORS(m_rsPLGroups, group, QStringLiteral("PLGroupNo")) ||
        xavora::DAO_ADO->AlignDAORS(m_rsPLGroups, QStringLiteral("0"), QStringLiteral("PLGroupNo")))
        Public_Functions::SetTextQuiet(dbcboPLGroup, vb::NzStr(m_rsPLGroups->Fields(QStringLiteral("PLDesc")).Value()));
    return true;
}

// Returns true when the save must stop, having already shown the user where. CommitCustomer asks
// it before taking the Control lock, so a missing title never leaves a lock to release.
bool frmCustDetail::bankTitleMissing()
{
    const QString title = txtNomDesc->Text().trimmed();
    if (!title.isEmpty() && title != QLatin1String("@Empty")) return false;
    forms::Beep();
    // The Account Details page is brought up before SetFocus, so that the title box is on view
    // when it receives the focus.
    tabCustomer->SelectedItem(tabCustomer->Item(QStringLiteral("ACC")));
    ShowPage(QStringLiteral("ACC"));
    txtNomDesc->SetFocus();
    return true;
}

// Runs inside CommitCustomer's transaction, after the Customers row is written, because lngNAID of
// a new record is known only then. The nominal is written each time, the balance and the counters
// only when they differ from what was loaded.
void frmCustDetail::writeBankAccount(std::int32_t lngNAID)
{
    auto& g = *xavora::g;
    // The nominal: its report group, title and the record behind it.
    std::int32_t group = 0;
    // Text that matches no loaded group keeps the group already on the nominal instead of
    // resetting it to 0.
    if (m_rsPLGroups && xavora::DAO_ADO->AlignDAORS(m_rsPLGroups, dbcboPLGroup->Text().trimmed(), QStringLiteral("PLDesc")))
        group = vb::NzLng(m_rsPLGroups->Fields(QStringLiteral("PLGroupNo")).Value());
    else
        group = vb::NzLng(m_rsNominal->Fields(QStringLiteral("NomPLGroup")).Value());
    m_rsNominal->Edit();
    m_rsNominal->Fields(QStringLiteral("NomPLGroup")).SetValue(vb::Variant(group));
    m_rsNominal->Fields(QStringLiteral("NomDesc")).SetValue(vb::Variant(txtNomDesc->Text().trimmed()));
    m_rsNominal->Fields(QStringLiteral("NomNAID")).SetValue(vb::Variant(lngNAID));
    m_rsNominal->Update();
    // The opening balance, when it changed.
    const vb::Variant typed(txtOpenBal->Text().trimmed());
    // Text that is not a number falls back to the loaded balance, which then counts as unchanged.
    const vb::Currency amount = vb::IsNumeric(typed) ? vb::CCur(typed) : m_openBal;
    // Comparing the raw scaled integers is exact, so 10 and 10.00 count as the same amount and
    // nothing is written.
    if (amount.raw != m_openBal.raw) {
        bool changed = false;
        // A failure in here does not stop the save. The error ends as a message, and the title,
        // report group and counters are still written in the same transaction.
        try {
            vb::VariantArray transfer;
            Data_Handling::MakeProfitOpeningBalanceLine(transfer, m_bankCode, amount);
            m_rsOpenBal->MoveFirst();
            // The new line is given the InvID of the entry on file, so that the amendment refers
            // to that entry.
            transfer[1] = m_rsOpenBal->Fields(QStringLiteral("InvID")).Value();
            std::int32_t fromPay = 0, toPay = 0;
            changed = DataBase_Update_Functions::AmendTransfer(m_rsOpenBal, transfer, true, fromPay, toPay);
        } catch (const vb::Error&) {
            changed = false;
        }
        if (!changed)
            modResize::MsgBoxCenterOnForm(QStringLiteral("An error occured whilst amending the opening balance\r\rOpening Balance NOT Changed!"),
                                          forms::vbOKOnly, g.g_strProgName, this);
    }
    // The next cheque and payment numbers.
    const std::int32_t chq = vb::NzLng(vb::Variant(txtNextChqNo->Text().trimmed()));
    const std::int32_t payRef = vb::NzLng(vb::Variant(txtNextPayRef->Text().trimmed()));
    // Both counters are written if either changed. With 101 and 5 loaded and 102 and 5 in the
    // boxes, 102 and 5 are written.
    if (chq != m_nextChq || payRef != m_nextPayRef) SaveNextChequeNumbers(chq, payRef);
}

// Writes through the shared Control recordset, not the snapshot the numbers were read from.
// CommitCustomer holds the Control lock around this call and requeries that recordset if the save
// fails.
void frmCustDetail::SaveNextChequeNumbers(std::int32_t lngNextChq, std::int32_t lngNextPayRef)
{
    auto& g = *xavora::g;
    g.g_rsControl->Edit();
    g.g_rsControl->Fields(custBankControlField(m_bankCode, "NextChqNo")).SetValue(vb::Variant(lngNextChq));
    g.g_rsControl->Fields(custBankControlField(m_bankCode, "NextPayRef")).SetValue(vb::Variant(lngNextPayRef));
    g.g_rsControl->Update();
}

// Returns true whenever the form has a bank code, even if the password was refused or not asked
// for; false means the form is not in bank mode.
bool frmCustDetail::bankCtrlO()
{
    if (m_bankCode.isEmpty()) return false;
    // The password is asked for only when it can change something: the box must be closed and the
    // balance amendable.
    if (!txtOpenBal->Enabled() && m_openBalAmendable &&
        Public_Functions::GetSysPwd(QStringLiteral("Amend Opening Balance"), this, 0,
                                    QStringLiteral("You have already run Year End. Please consult Ulvor before changing Year Start Balances.")))
        txtOpenBal->Enabled(true);
    return true;
}
