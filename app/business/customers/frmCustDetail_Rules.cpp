// The customer record form's field rules as the user types and leaves each
// box, the keyboard of the whole form, and the address label print.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/records/Customer_Functions.h"
#include "app/business/customers/rptCustomerRecord.h"
#include "app/reports/output/labels/Label_Printing.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// Changes only a to z, so 'b' (98) becomes 'B' (66). Digits, control keys and accented letters
// pass through untouched.
void custRulesUpperCase(int& KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii = KeyAscii - 'a' + 'A';
}

bool custRulesIsNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// With no recordset or an empty one there is nothing to clash with. Otherwise the answer is
// whether the search finds the text in the given field.
bool frmCustDetail::isDuplicate(const QString& strField, const QString& strText)
{
    if (!m_rsOthers || (m_rsOthers->BOF_() && m_rsOthers->EOF_())) return false;
    return xavora::DAO_ADO->AlignDAORS(m_rsOthers, strText, strField);
}

// Attaches the rules to the controls. In a Validate handler, setting Cancel refuses the value and
// keeps the user in the box.
void frmCustDetail::connectRules()
{
    auto& g = *xavora::g;
    txtNABusName->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == '*' || KeyAscii == '?') {
            KeyAscii = 0;
            forms::Beep();
        }
    };
    txtNABusName->Validate = [this, &g](bool& Cancel) {
        const QString name = txtNABusName->Text().trimmed();
        if (name.isEmpty()) {
            forms::Beep();
            Cancel = true;
            return;
        }
        // The key filter sees typed characters only, so pasted text is checked again here.
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot have '*' or '?' in the customer name"),
                                          forms::vbInformation, g.g_strProgName, this);
            Cancel = true;
            return;
        }
        // The duplicate search comes last, after the blank and wildcard tests have turned away
        // names not worth looking up.
        if (isDuplicate(QStringLiteral("NABusName"), name)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("A Customer already exists with this name - Please Select a new name"),
                                          forms::vbInformation, g.g_strProgName, this);
            Cancel = true;
        }
    };
    // A sequence is made from the name only while that box is blank, so one already typed or
    // stored is not overwritten.
    txtNABusName->LostFocus = [this] {
        if (txtNASeq->Text().trimmed().isEmpty() && !txtNABusName->Text().trimmed().isEmpty())
            txtNASeq->Text(Customer_Functions::MakeSortCode(txtNABusName->Text().trimmed()));
    };
    txtNAUserRef->KeyPress = [](int& KeyAscii) { custRulesUpperCase(KeyAscii); };
    txtNAUserRef->Validate = [this, &g](bool& Cancel) {
        const QString ref = txtNAUserRef->Text().trimmed();
        // A reference is optional, so a blank one passes. Any other must not already be in use.
        if (!ref.isEmpty() && isDuplicate(QStringLiteral("NAUserRef"), ref)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Ref No already in use - Please Select a new number"),
                                          forms::vbInformation, g.g_strProgName, this);
            Cancel = true;
        }
    };
    txtNASeq->KeyPress = [](int& KeyAscii) { custRulesUpperCase(KeyAscii); };
    txtNASeq->Validate = [this](bool& Cancel) {
        if (txtNASeq->Text().trimmed().isEmpty()) {
            forms::Beep();
            Cancel = true;
        }
    };
    txtNAPostCode->KeyPress = [](int& KeyAscii) { custRulesUpperCase(KeyAscii); };
    txtNAComment->KeyPress = [this](int& KeyAscii) {
        // A new record takes its letters from the type box, as nothing is stored yet; an existing
        // one goes by the stored type. The country handler below makes the same choice.
        const QString type = m_new ? typeText() : m_storedType;
        if (type.contains(QLatin1Char('@')) || type.contains(QLatin1Char('^'))) custRulesUpperCase(KeyAscii);
    };
    txtNADiscount->Validate = [this](bool& Cancel) {
        const QString text = txtNADiscount->Text().trimmed();
        // A blank box counts as not numeric, so the user must enter 0 to mean no discount.
        if (!custRulesIsNumeric(text)) {
            forms::Beep();
            Cancel = true;
            return;
        }
        const double value = text.toDouble();
        // Numbers out of range are corrected, not refused: 120 becomes 99.9 and -5 becomes 0,
        // while 12.5 stays as typed.
        if (value > 99.9) txtNADiscount->Text(QStringLiteral("99.9"));
        else if (value < 0) txtNADiscount->Text(QStringLiteral("0"));
    };
    datacboNACountryCode->Validate = [this](bool& Cancel) {
        if (!listed(m_rsCountry, datacboNACountryCode->Text())) {
            forms::Beep();
            Cancel = true;
            return;
        }
        // The country sets how long a herd prefix may be, so the comment box is laid out again
        // once the country is accepted.
        SetCommentLayout(chosenCode(m_rsCountry, datacboNACountryCode->Text()));
    };
    // The caption changes for a "^" record whose country code is "I" and goes back to "Other Ref"
    // for anything else.
    datacboNACountryCode->Change = [this] {
        const QString type = m_new ? typeText() : m_storedType;
        const QString code = chosenCode(m_rsCountry, datacboNACountryCode->Text());
        lblOtherRef->Caption(type.contains(QLatin1Char('^')) && code == QLatin1String("I") ? QStringLiteral("APHIS Herd No.")
                                                                                          : QStringLiteral("Other Ref"));
    };
    // Choosing from the list can raise Click without Change, so both run the same handler. This
    // line must follow the one that sets Change, as it takes what Change holds at that moment.
    datacboNACountryCode->Click = datacboNACountryCode->Change;
    // The pairs hold the address of each list member, not a copy of its pointer, so a list loaded
    // or replaced after this runs is the one checked.
    for (auto pair : {std::make_pair(cboNAStatus, &m_rsStatus), std::make_pair(cboNAPayType, &m_rsPayType),
                      std::make_pair(cboNAInvType, &m_rsInvType)}) {
        forms::ComboBox* combo = pair.first;
        std::shared_ptr<jet::ado::Recordset>* list = pair.second;
        combo->Validate = [this, combo, list](bool& Cancel) {
            if (!listed(*list, combo->Text())) {
                forms::Beep();
                Cancel = true;
            }
        };
    }
    cboNAInvType->Change = [this] {
        const QString text = cboNAInvType->Text().trimmed();
        // The tip starts empty, so a blank or unmatched invoice type clears the tip left by the
        // previous choice.
        QString tip;
        if (!text.isEmpty() && m_rsInvType &&
            xavora::DAO_ADO->AlignADORS(m_rsInvType, text, QStringLiteral("FullDescription")))
            tip = vb::NzStr(m_rsInvType->Fields("ToolTipText").Value()).trimmed();
        cboNAInvType->ToolTipText(tip);
    };
    cboNAInvType->Click = cboNAInvType->Change;
    for (forms::MaskEdBox* box : {mebNASortCode, mebNAMAFFHold}) {
        box->KeyPress = [](int& KeyAscii) {
            // Enter moves on to the next control as Tab does. The key is zeroed first so the
            // masked box does not handle it as well.
            if (KeyAscii == 13) {
                KeyAscii = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{Tab}"));
            }
        };
        box->GotFocus = [box] { box->BackColor(static_cast<long>(xavora::g->colHighlightBackColour)); };
        box->LostFocus = [box] { box->BackColor(forms::vbWindowBackground); };
    }
    // Whatever the control's name suggests, this button prints the customer record.
    cmdDelete->Click = [this] { PrintRecord(); };
    flexDelAddress->DblClick = [this] { OpenDeliveryAddress(); };
    flexDelAddress->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == forms::vbKeyReturn) {
            KeyCode = 0;
            OpenDeliveryAddress();
        } else if (KeyCode == forms::vbKeyF2) {
            KeyCode = 0;
            // F2 goes to the add row from anywhere in the grid. Column 1 is chosen because column
            // 6 would open a blank address instead of a copy.
            flexDelAddress->Row(flexDelAddress->Rows() - 1);
            flexDelAddress->Col(1);
            OpenDeliveryAddress();
        }
    };
    cmdPrint->MouseDown = [this](int Button, int, double, double) {
        if (Button == 2 && cmdPrint->Enabled()) {
            // The right button prints with editable text. The global must be filled before
            // printLabel(true), which prints from it and not from the address it builds itself.
            xavora::g->g_strExtraText = LabelAddressText();
            printLabel(true);
        }
    };
}

// The order of the tests matters: a key goes to the innermost thing open, and only what nothing
// else claims can abandon the form.
void frmCustDetail::Form_KeyDown(int& KeyCode, int Shift)
{
    // The additional-information editor handles its own keys.
    if (txtGridAmend->Visible()) return;
    // Escape closes an open type picker first. Without this return the same key would go on to the
    // abandon test below.
    if (KeyCode == forms::vbKeyEscape && flexCustType->Visible()) {
        KeyCode = 0;
        flexCustType->Visible(false);
        txtNAUserRef->SetFocus();
        return;
    }
    // Key 79 is O and Shift 2 is Ctrl. The bank fields get the first chance at it, and the country
    // is considered only when they decline.
    if (KeyCode == 79 && Shift == 2 && bankCtrlO()) {
        KeyCode = 0;
        return;
    }
    if (KeyCode == 79 && Shift == 2) {
        // Ctrl+O: the main address's country, protected once it is Northern Ireland.
        if (!m_new && m_storedType.contains(QLatin1Char('^')) && datacboNACountryCode->Visible() &&
            !datacboNACountryCode->Enabled() &&
            vb::NzStr(m_rsCustomer->Fields(QStringLiteral("NACountryCode")).Value()) == QLatin1String("I")) {
            KeyCode = 0;
            // The country box opens for editing only after the password call succeeds; otherwise
            // it stays disabled.
            if (Public_Functions::GetSysPwd(QStringLiteral("Change Country Code"), this, 0,
                                            QStringLiteral("System Password is required when changing code from Northern Ireland"))) {
                setCountryEnabled(true);
                datacboNACountryCode->BackColor(forms::vbWindowBackground);
                datacboNACountryCode->SetFocus();
            }
        }
        // Ctrl+O stops here even when the conditions above fail, so it never reaches the abandon
        // test.
        return;
    }
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        cmdAbandon_Click();
    }
}

// Joins the filled boxes in label order and leaves out blank ones, so the label has no gaps. "Hill
// Farm", an empty second line, "York" and a postcode make three lines.
QString frmCustDetail::LabelAddressText() const
{
    QString out;
    for (forms::TextBox* box : {txtNAName, txtNABusName, txtNAAdd1, txtNAAdd2, txtNAVillage, txtNATown, txtNACounty,
                                txtNAPostCode}) {
        if (box->Text().trimmed().isEmpty()) continue;
        out += box->Text();
        // Every line ends in a line break but the postcode, which comes last.
        if (box != txtNAPostCode) out += QStringLiteral("\r\n");
    }
    return out;
}

void frmCustDetail::cmdPrint_Click() { printLabel(false); }

// Asks for the label options, then prints. The left button comes here with false and prints the
// address as built; the right button comes with true.
void frmCustDetail::printLabel(bool blnEditText)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString address = LabelAddressText();
    std::int32_t skip = 0, copies = 1;
    // The wait cursor is taken off before the options are asked for and put on again for printing.
    // Override cursors stack in Qt, so each one set needs its own restore.
    QApplication::restoreOverrideCursor();
    if (!Label_Printing::GetLabelPrintOptions(0, this, skip, copies, false, blnEditText)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // At least one entry is added even if copies comes back as 0. The second argument is true
        // on the first pass only.
        for (std::int32_t i = 0; i < std::max<std::int32_t>(copies, 1); ++i) Label_Printing::AddToLabelList(0, i == 0);
        // The global is read here, after the options call, so the text printed is what it holds by
        // then.
        Label_Printing::PrintLabels(this, this, QStringLiteral("TEMP_NAID_LIST"), QStringLiteral("NAID"), nullptr, 0,
                                    false, nullptr, skip, copies, false, false,
                                    blnEditText ? xavora::g->g_strExtraText : address, false);
    } catch (const vb::Error& e) {
        // The cursor is restored before the message, so the user does not answer it under an
        // hourglass.
        QApplication::restoreOverrideCursor();
        modResize::MsgBoxCenterOnForm(e.Description(), forms::vbInformation, xavora::g->g_strProgName, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Prints the saved customer. The delivery addresses come from the grid as it stands, not from a
// fresh query, so they match the last loadDeliveryRows.
void frmCustDetail::PrintRecord()
{
    // A record not yet saved has nothing on file to print.
    if (m_new || m_naid <= 0 || m_delivery) {
        forms::Beep();
        return;
    }
    rptCustomerRecord printout;
    printout.PAYEDisplay(m_storedType.contains(QLatin1Char('^')));
    printout.PAYERef(txtPAYERef->Text());
    QStringList addresses;
    for (long row = 1; row < flexDelAddress->Rows(); ++row) {
        // Only stored addresses have a number above 0. This skips pending rows, which hold 0, and
        // the add row, which holds -1.
        if (flexDelAddress->TextMatrix(row, 0).toLong() <= 0) continue;
        QStringList parts;
        // Columns 1 to 6 are joined with commas and blank ones dropped, so "1 High St", an empty
        // cell and "York" give "1 High St, York".
        for (long c = 1; c <= 6; ++c)
            if (!flexDelAddress->TextMatrix(row, c).trimmed().isEmpty()) parts << flexDelAddress->TextMatrix(row, c).trimmed();
        addresses << parts.join(QStringLiteral(", "));
    }
    printout.DelAddressesDisplay(!addresses.isEmpty());
    printout.DelAddresses(addresses.join(QStringLiteral("\r\n")));
    printout.RecType(m_storedType);
    printout.Customer(m_naid);
    printout.FormToReturnTo(this);
    printout.ShowReturnFormOnClose(false);
    // The preview is modal, so the call does not return until it closes. The printout is a local
    // object and has to last that long.
    printout.ShowPreview(forms::vbModal, this);
}
