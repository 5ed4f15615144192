/*
 * Runs the record form as one modal call for outside callers and makes it the editor that customer
 * and bank combos open. Both combo handlers turn the combo's state into a frmCustDetailArgs and
 * pass it to frmCustDetailShow, which loads, sets up, shows and unloads a form of its own. The
 * outcome travels through the shared g_strLastAmendedItem, where any text left afterwards counts
 * as a save. A constant's initialiser registers the handlers, so no explicit call connects them.
 */
#include "app/business/customers/frmCustDetailEntry.h"

#include "app/Globals.h"
#include "app/business/customers/frmCustDetail.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

bool frmCustDetailShow(frmCustDetailArgs& args, forms::Form* showOver)
{
    // A delivery address is opened from its customer's form only.
    if (args.blnDeliveryAddress) {
        Public_Functions::ShowNotYetAvailable(showOver);
        return false;
    }
    // Emptied first, or text left by an earlier edit would make an abandoned form return True.
    xavora::g->g_strLastAmendedItem.clear();
    frmCustDetail editor;
    forms::Load(editor);
    editor.frmCustDetailSetUpParams(args.blnNew, args.lngNAID, args.strNewName, args.strRecType, args.strFocusControl,
                                    args.blnPayroll, args.strLastAmendedField, false, false, -1, nullptr, 0, nullptr,
                                    args.strBankCode);
    // Set-up can itself unload the form, so it is shown only if still loaded; the second test
    // unloads a form that closed by hiding.
    if (editor.Loaded()) forms::Dialogs::ShowModalForm(editor, showOver);
    if (editor.Loaded()) forms::Unload(editor);
    return !xavora::g->g_strLastAmendedItem.isEmpty();
}

namespace {

// F2 and F3 in a combo of customers: the customer form, adding (the typed
// name when the list holds no such customer) or amending the one chosen.
void custDetailFromCombo(ulvCombo& combo, bool add)
{
    forms::ComboBox* box = combo.Client();
    forms::Form* form = box ? box->Parent() : nullptr;
    frmCustDetailArgs args;
    args.strLastAmendedField = combo.ListField();
    vb::Variant naid;
    const bool chosen = combo.SelectedField(QStringLiteral("NAID"), naid);
    if (add) {
        args.blnNew = true;
        args.lngNAID = 0;
        args.strRecType = combo.STR1stAmendParam();
        // Typed text is carried over only when no row is chosen: " Smith " without a match starts
        // a record named "Smith".
        if (!chosen && box) args.strNewName = box->Text().trimmed();
    } else {
        if (!chosen || naid.IsNull()) {
            const QString what = combo.STR2ndAmendParam().isEmpty() ? QStringLiteral("a Customer") : combo.STR2ndAmendParam();
            modResize::MsgBoxCenterOnForm(QStringLiteral("You must select ") + what + QStringLiteral(" to amend"),
                                          forms::vbInformation, xavora::g->g_strProgName, form);
            return;
        }
        args.blnNew = false;
        args.lngNAID = vb::CLng(naid);
        args.strRecType.clear();
    }
    frmCustDetailShow(args, form);
}

// F3 on a bank account's code in a nominal-code or payment-account combo:
// the bank's record (a new one when the nominal names none yet).
void custDetailBankFromCombo(ulvCombo& combo, const QString& strBankCode)
{
    forms::ComboBox* box = combo.Client();
    forms::Form* form = box ? box->Parent() : nullptr;
    // One leading character, then digits only: "B1200" looks up nominal 1200, while "B" or "B12x"
    // does nothing. The digits go into the query unquoted.
    bool digits = strBankCode.size() > 1;
    for (int i = 1; i < strBankCode.size(); ++i) digits = digits && strBankCode.at(i).isDigit();
    if (!digits) return;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NomNAID FROM NominalCodes WHERE NomType = 'B' AND NomNo = ") + strBankCode.mid(1), jet::dbOpenSnapshot);
    // No nominal row and a null NomNAID both give 0, which opens a new record.
    const long naid = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    frmCustDetailArgs args;
    args.blnNew = naid == 0;
    args.lngNAID = naid;
    args.strRecType = QStringLiteral("~");
    args.strBankCode = strBankCode;
    frmCustDetailShow(args, form);
}

// The comma operator runs both registrations before the constant becomes true.
const bool kCustDetailComboEditorRegistered = (ulvCombo::SetEditorOpener(1, custDetailFromCombo),
                                               ulvCombo::SetBankEditorOpener(custDetailBankFromCombo), true);

} // namespace
