// The customer record form's record-type picker (a tick list of the roles a
// customer may play) and the layout that follows the type letters and the
// country.
#include "app/business/customers/frmCustDetail.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/ui/ImageList.h"
#include "app/ui/RecordTypeKeys.h"
#include "app/ui/Resizer.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <QTimer>

namespace {

// One row of the picker. A locked role is shown grey and cannot be toggled. A hidden one keeps its
// row at height 0, so a stored letter is not lost.
struct CustTypeRole {
    QString code;
    QString description;
    bool locked;
    bool hidden;
};

// The roles the picker offers, in the record layer's order for the record
// form: the farm's own records and the office letters are locked, "@" by the
// caller's test; the "R" row is there but hidden unless retail sales, the
// contractor's diary or order processing is on.
std::vector<CustTypeRole> custTypeRoles(bool blnAtLocked, bool blnDeliveryAddress)
{
    const auto& g = *xavora::g;
    // Any one of the three options is enough to show the "R" row.
    const bool ordersShown = g.g_blnRetailSales || g.g_blnCD || g.g_blnOrderProcessing;
    std::vector<CustTypeRole> roles;
    auto rs = Data_Handling::LoadCustomerTypesRS(false, blnDeliveryAddress, false);
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const QString code = vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
        // "@" follows the caller's test alone. Other codes are locked when they appear in the
        // fixed list of letters.
        const bool locked = code == QLatin1String("@") ? blnAtLocked : QStringLiteral("^P~VT").contains(code);
        roles.push_back({code, vb::NzStr(rs->Fields(QStringLiteral("Description")).Value()).trimmed(), locked,
                         code == QLatin1String("R") && !ordersShown});
    }
    return roles;
}

} // namespace

// Connects the type combo and the picker grid. Focus on the combo opens the grid, ticks in the
// grid rewrite the combo's text, and a change of text lays the form out again.
void frmCustDetail::connectPicker()
{
    cboNARecType->GotFocus = [this] {
        // Focus passes on to the name box in two cases: the user is leaving the picker with Shift
        // held, or the picker has only just closed. Otherwise the picker would open again and trap
        // the user.
        if (m_skipPicker || m_pickerClosing) {
            m_skipPicker = false;
            txtNAName->SetFocus();
            return;
        }
        flexCustType->ZOrder(0);
        flexCustType->Visible(true);
        flexCustType->SetFocus();
    };
    cboNARecType->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            return;
        }
        const QString before = cboNARecType->Text();
        // Backspace (8) skips the letter tests, as it adds nothing.
        if (KeyAscii != 8) {
            QChar ch = QChar(KeyAscii).toUpper();
            KeyAscii = ch.unicode();
            const QString valid = vb::NzStr(xavora::g->g_cnstValidCustTypes);
            // A letter must be a known type and not already present. With "FS" in the box, typing
            // "f" becomes "F" and is refused as a repeat.
            if (!valid.contains(ch) || before.contains(ch)) {
                KeyAscii = 0;
                forms::Beep();
                return;
            }
        }
        FillTypeGrid(before);
    };
    cboNARecType->KeyDown = [this](int& KeyCode, int) {
        // Some editing keys, such as Delete, raise no KeyPress, so they are checked here with the
        // caret and the selection.
        if (xavora::RecordTypeKeyRefused(cboNARecType->Text(), cboNARecType->SelStart(), cboNARecType->SelLength(),
                                         KeyCode)) {
            KeyCode = 0;
            forms::Beep();
        }
    };
    cboNARecType->Change = [this] { ApplyTypeLayout(); };

    flexCustType->KeyPress = [this](int& KeyAscii) {
        // Plus and minus do the same thing: each flips the tick on the current row.
        if (KeyAscii == '+' || KeyAscii == '-') {
            KeyAscii = 0;
            togglePickerRow(flexCustType->Row());
        }
        // Toggling a row changes only the grid, so the text is rebuilt after it. The mouse handler
        // does the same.
        TypeTextFromGrid();
    };
    flexCustType->KeyDown = [this](int& KeyCode, int Shift) {
        // Shift held down in the grid suggests Shift+Tab back to the combo, so the next focus
        // there must not reopen the picker. KeyUp clears the flag once no modifier is held.
        if (Shift == 1) m_skipPicker = true;
        if (KeyCode == forms::vbKeyF4) {
            KeyCode = 0;
            flexCustType->Visible(false);
            txtNAName->SetFocus();
        }
    };
    flexCustType->KeyUp = [this](int&, int Shift) {
        if (Shift == 0) m_skipPicker = false;
    };
    flexCustType->MouseDown = [this](int Button, int, double X, double Y) {
        if (Button != 1) return;
        const long row = Shared_Functions::GetGridRow(Y, flexCustType);
        // Only a click in the tick column of a real row toggles. Clicks on the description, the
        // code or the header are ignored.
        if (xavora::pf->GetGridColumn(static_cast<float>(X), *flexCustType) != 1 || row < 1) return;
        flexCustType->Row(row);
        togglePickerRow(row);
        TypeTextFromGrid();
    };
    flexCustType->LostFocus = [this] {
        // The text is taken from the ticks before the grid is hidden, so leaving the picker by any
        // route keeps the choice.
        TypeTextFromGrid();
        flexCustType->Visible(false);
        // The focus does not come back to the type combo only to reopen the picker.
        m_pickerClosing = true;
        // A zero delay runs the reset when control returns to the event loop, after the focus
        // changes now in progress have finished.
        QTimer::singleShot(0, [this] { m_pickerClosing = false; });
    };
}

// Rebuilds the picker with a tick for each role whose code is in strType. Column 0 holds the
// hidden "Y" tick flag, 1 the picture, 3 the code and 4 the lock mark; togglePickerRow and
// TypeTextFromGrid read these columns.
void frmCustDetail::FillTypeGrid(const QString& strType)
{
    // "@" is locked on an existing record that a stock group or stock type names.
    const bool atLocked = !m_new && !Public_Functions::IsNAIDUsedByGroups(m_naid);
    const std::vector<CustTypeRole> roles = custTypeRoles(atLocked, m_delivery);
    forms::FlexGrid& grid = *flexCustType;
    // Cutting the grid to its header first clears the old rows, so no tick or grey text is left
    // over from the last fill.
    grid.Rows(1);
    grid.Cols(5);
    grid.FixedRows(1);
    grid.FixedCols(0);
    grid.Rows(static_cast<long>(roles.size()) + 1);
    const char* headers[] = {"Tag", "Tag", "Description", "Code", "Lock"};
    const long widths[] = {0, 400, 1850, 510, 0};
    for (long c = 0; c < 5; ++c) {
        grid.TextMatrix(0, c, QString::fromLatin1(headers[c]));
        grid.ColWidth(c, widths[c]);
    }
    grid.ColAlignment(3, 4);
    const QImage tick = ProgramPicture(QStringLiteral("Tick")).toImage();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const long row = static_cast<long>(i) + 1;
        const CustTypeRole& role = roles[i];
        const bool ticked = strType.contains(role.code);
        grid.TextMatrix(row, 0, ticked ? QStringLiteral("Y") : QString());
        grid.setCellPicture(row, 1, ticked ? tick : QImage());
        grid.TextMatrix(row, 2, role.description);
        grid.TextMatrix(row, 3, role.code);
        // "Y" is the mark that blocks toggling. An unlocked "@" carries "@" here, which
        // togglePickerRow lets through.
        grid.TextMatrix(row, 4, role.locked ? QStringLiteral("Y") : (role.code == QLatin1String("@") ? QStringLiteral("@") : QString()));
        // A hidden role still has its tick flag and code, so a stored "R" survives a rewrite of
        // the text even when the row is not shown.
        grid.RowHeight(row, role.hidden ? 0 : 220);
        if (role.locked) {
            // CellForeColor colours the current cell, so the cursor has to visit each cell of the
            // row. It is put back on the first role after the loop.
            grid.Row(row);
            for (long c = 0; c < 5; ++c) {
                grid.Col(c);
                grid.CellForeColor(0x808080);
            }
        }
    }
    grid.Row(1);
    grid.Col(2);
    // The height follows the options in force. The base is 3860; the sales options add 240, a
    // level above 0 adds 480, and both together add 720, giving 4580.
    long height = 3860;
    const bool extras = xavora::g->g_blnRetailSales || xavora::g->g_blnCD || xavora::g->g_blnOrderProcessing;
    if (extras && xavora::g->g_intLMLevel > 0) height = 4580;
    else if (extras) height = 4100;
    else if (xavora::g->g_intLMLevel > 0) height = 4340;
    grid.Height(height);
}

// Flips one row's tick flag and picture together. It leaves the combo's text alone, so the caller
// must run TypeTextFromGrid afterwards.
void frmCustDetail::togglePickerRow(long row)
{
    forms::FlexGrid& grid = *flexCustType;
    // Rows of height 0 are the hidden roles, which must not be changed while out of sight.
    if (row < 1 || row >= grid.Rows() || grid.RowHeight(row) == 0) return;
    if (grid.TextMatrix(row, 4) == QLatin1String("Y")) {
        forms::Beep();
        return;
    }
    const bool ticked = grid.TextMatrix(row, 0) == QLatin1String("Y");
    grid.TextMatrix(row, 0, ticked ? QString() : QStringLiteral("Y"));
    grid.setCellPicture(row, 1, ticked ? QImage() : ProgramPicture(QStringLiteral("Tick")).toImage());
}

// Ticked codes come first in grid order, then letters in the combo that no row lists. With F and S
// ticked and "XF" in the combo, where X has no row, the result is "FSX". A listed code without a
// tick is dropped.
QString frmCustDetail::TypeTextFromGrid()
{
    const forms::FlexGrid& grid = *flexCustType;
    QString out, listedCodes;
    for (long row = 1; row < grid.Rows(); ++row) {
        listedCodes += grid.TextMatrix(row, 3);
        if (grid.TextMatrix(row, 0) == QLatin1String("Y")) out += grid.TextMatrix(row, 3).trimmed();
    }
    // Letters the picker does not offer here stay as they were stored.
    for (QChar c : cboNARecType->Text())
        if (!listedCodes.contains(c) && !out.contains(c)) out += c;
    // The text is written only when it differs, so an unchanged choice gives the Change handler no
    // reason to lay the form out again.
    if (out != cboNARecType->Text()) cboNARecType->Text(out);
    return out;
}

// Lays the form out for the letters in the type box. The reset at the top undoes what an earlier
// set of letters moved or showed, so the steps after it can assume a known start.
void frmCustDetail::ApplyTypeLayout()
{
    auto& g = *xavora::g;
    const QString type = typeText();
    auto has = [&type](char c) { return type.contains(QLatin1Char(c)); };
    const QString currency = g.g_strCurSymbol.trimmed();

    // 1. Reset.
    lblSupplierDiscount->Visible(false);
    lblNAInvType->Visible(false);
    txtNACost->Enabled(false);
    txtNACost->Visible(false);
    cboNAInvType->Enabled(false);
    cboNAInvType->Visible(false);
    txtNADiscount->Move(6990, 1410, 645, 315);
    lblNADiscount->Move(5280, 1470, 1815, 255);
    lblNADiscount->Caption(QStringLiteral("Standard Discount (%)"));
    lblCountry->Left(4500);
    bool memberOrSupplier = false;
    // "R" takes precedence: a retail customer who also has F or S gets the standard discount
    // layout and skips the member and supplier steps.
    if ((g.g_blnRetailSales || g.g_blnCD) && has('R')) {
        // 2. Retail customers: the standard discount.
        ShiftLowerControls(true);
        lblNADiscount->Visible(true);
        txtNADiscount->Visible(true);
    } else {
        // F and S change the layout only when the level is above 0.
        memberOrSupplier = g.g_intLMLevel > 0 && (has('F') || has('S'));
        if (memberOrSupplier) {
            // 3. Members and suppliers.
            lblNADiscount->Move(4400, 1470, 2595, 255);
            lblCountry->Left(4400);
            lblNADiscount->Caption(QStringLiteral("Membership Cost (per Statement) ") + currency);
            txtNADiscount->Move(1620, 1820, 825, 315);
            // The two visibilities differ on purpose of layout: the discount box pairs with
            // lblSupplierDiscount for S, while this label, now captioned as the membership cost,
            // pairs with txtNACost for F.
            txtNADiscount->Visible(has('S'));
            lblNADiscount->Visible(has('F'));
        }
        // 4. Payment method and statement copies of members.
        lblNAPayType->Visible(has('F'));
        cboNAPayType->Visible(has('F'));
        cboNAPayType->Enabled(has('F'));
        fraStatement->Visible(has('F') && g.MY_USER_NO == QLatin1String("828"));
        // 5. The bank fields make room for the payment method.
        if (has('F') && mebNASortCode->Top() != 1020) {
            lblNASortCode->Move(3200, 1080, lblNASortCode->Width(), 255);
            mebNASortCode->Move(4120, 1020, mebNASortCode->Width(), 315);
            lblNAAutoRef->Top(1470);
            txtNAAutoRef->Top(1410);
            lblNABeneRef->Top(1860);
            txtNABeneRef->Top(1800);
            lblNADebitCard->Top(2250);
            txtNADebitCard->Top(2190);
            lblNAPayType->Move(120, 2640, lblNAPayType->Width(), 255);
            cboNAPayType->Move(1600, 2580, cboNAPayType->Width(), 315);
        } else if (!has('F') && mebNASortCode->Top() == 1020) {
            // The reverse move, made only when the fields are in the member position. It must
            // mirror the figures above exactly.
            lblNASortCode->Move(180, 1470, lblNASortCode->Width(), 255);
            mebNASortCode->Move(1600, 1410, mebNASortCode->Width(), 315);
            lblNAAutoRef->Top(1860);
            txtNAAutoRef->Top(1800);
            lblNABeneRef->Top(2250);
            txtNABeneRef->Top(2190);
            lblNADebitCard->Top(2640);
            txtNADebitCard->Top(2580);
        }
        // 6.
        if (memberOrSupplier) {
            // A supplier needs the extra row that holds the discount at 1820, so the lower
            // controls move down for S and stay compact for a member alone.
            ShiftLowerControls(!has('S'));
            lblSupplierDiscount->Visible(has('S'));
            lblNAInvType->Visible(has('S'));
            cboNAInvType->Enabled(has('S'));
            cboNAInvType->Visible(has('S'));
            txtNACost->Enabled(has('F'));
            txtNACost->Visible(has('F'));
        } else {
            ShiftLowerControls(true);
            // Anyone who is neither retail, member nor supplier has no discount, so the label and
            // box shown by other layouts are hidden.
            lblNADiscount->Visible(false);
            txtNADiscount->Visible(false);
        }
    }
    // 7. A new associated holding chooses its country.
    if (!has('^') && m_new) setCountryEnabled(has('@'));
    // 8.
    lblNAUserRef->Caption(has('P') ? QStringLiteral("Staff No") : QStringLiteral("Ref No"));
    // 9.
    SetCommentLayout(datacboNACountryCode->Visible() && m_rsCountry ? chosenCode(m_rsCountry, datacboNACountryCode->Text())
                                                                    : g.g_strHomeCountry);
}

// Moves everything below the discount row by 390, up when compact and down when not. From 1860
// with blnCompact false, the tab strip goes to 2250.
void frmCustDetail::ShiftLowerControls(bool blnCompact)
{
    const double target = blnCompact ? 1860 : 2250;
    // The strip's position stands for the whole group, so a repeated call does nothing. A control
    // added below the discount row must join the list, or it will stay behind.
    if (tabCustomer->Top() == target) return;
    const double by = blnCompact ? -390 : 390;
    std::vector<forms::Control*> moving = {tabCustomer,   fraNAAddress, fraNAContactNo, fraNABankDetail, fraNAIDNos,
                                           fraAddInfo,    fraDelAddress, cmdCommit,   cmdAbandon,     cmdDelete,       cmdPrint,
                                           cmdHelp,       lblComment,   lblHerdNo,      txtNAComment,    txtHerdNo};
    for (forms::Control* c : moving) c->Top(c->Top() + by);
    // The form grows or shrinks by the same amount, which keeps the space below the buttons, and
    // the resizer is then given the new size.
    Height(Height() + by);
    Resizer::SmallForm_SetSize(*this, Width(), Height(), true);
}

// One box serves two uses. For "@" or "^" it is a short herd prefix beside the herd number;
// otherwise it is a wide comment of up to 50 characters.
void frmCustDetail::SetCommentLayout(const QString& strCountry)
{
    const QString type = typeText();
    if (type.contains(QLatin1Char('@')) || type.contains(QLatin1Char('^'))) {
        lblComment->Caption(QStringLiteral("Herd Prefix (EarTags)"));
        lblComment->Width(1815);
        // Country codes "I" and "O" allow 11 characters, any other code 8.
        txtNAComment->MaxLength(strCountry == QLatin1String("I") || strCountry == QLatin1String("O") ? 11 : 8);
        // The current Top is passed back in because ShiftLowerControls may have moved the box. A
        // fixed figure here would undo that.
        txtNAComment->Move(2020, txtNAComment->Top(), 1200, 315);
        lblHerdNo->Visible(true);
        txtHerdNo->Visible(true);
    } else {
        lblComment->Caption(QStringLiteral("Comment"));
        lblComment->Width(1395);
        txtNAComment->MaxLength(50);
        txtNAComment->Move(1620, txtNAComment->Top(), 5665, 315);
        lblHerdNo->Visible(false);
        txtHerdNo->Visible(false);
    }
}
