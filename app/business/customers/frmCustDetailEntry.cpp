#include "app/business/customers/frmCustDetailEntry.h"

#include "app/Globals.h"
#include "app/business/customers/frmCustDetail.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"

bool frmCustDetailShow(frmCustDetailArgs& args, forms::Form* showOver)
{
    // The bank-account and delivery-address modes are not in this build.
    if (!args.strBankCode.isEmpty() || args.blnDeliveryAddress) {
        Public_Functions::ShowNotYetAvailable(showOver);
        return false;
    }
    xavora::g->g_strLastAmendedItem.clear();
    frmCustDetail editor;
    forms::Load(editor);
    editor.frmCustDetailSetUpParams(args.blnNew, args.lngNAID, args.strNewName, args.strRecType, args.strFocusControl,
                                    args.blnPayroll, args.strLastAmendedField);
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

const bool kCustDetailComboEditorRegistered = (ulvCombo::SetEditorOpener(1, custDetailFromCombo), true);

} // namespace
