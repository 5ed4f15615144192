// The configuration explorer's in-place settings, asked in the parameter dialog.
#include "app/reports/chooser/frmGetParamsEntry.h"

#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"

// Returns a check the dialog can call on the text in a box; it hands back the refusal text for the
// limits of the named parameter. The name and caption are captured by value, so the check stays
// valid after the arguments are gone.
std::function<QString(const QString&)> frmGetParamsParameterCheck(const QString& strParameter, const QString& strCaption)
{
    return [strParameter, strCaption](const QString& text) {
        return ulvshared::ReadParameterNumber(strParameter, text, strCaption).refusal;
    };
}

// Builds the dialog from the request, adjusts it and shows it. The general set-up comes first,
// because the later steps alter the controls it has prepared. Nothing is returned and no answer is
// read here.
void frmGetParamsAskSetting(const frmGetParamsSettingRequest& r, forms::Form* owner)
{
    frmGetParams dlg;
    forms::Load(dlg);
    dlg.frmGetParamsSetUpParams(r.caption, r.oneLabel, r.oneDefault, r.oneFormat, r.oneMin, r.oneMax,
                                r.commit0Proceed1, r.twoLabel, r.twoDefault, r.twoFormat, r.twoMin, r.twoMax,
                                r.allowBlankOne, r.oneKind, false, {}, false, false, false, false, false, false,
                                QStringLiteral("Code"), QStringLiteral("FullDescription"), QStringLiteral("Code"),
                                QStringLiteral("FullDescription"), r.threeLabel, r.helpContext, 1515, r.threeKind,
                                r.threeFormat, r.threeDefault, r.threeMin, r.threeMax);
    // Only the first two check boxes are widened, and only where the set-up has made them visible.
    if (r.widenChecks > 0) {
        for (forms::CheckBox* c : {dlg.chkParamOne, dlg.chkParamTwo})
            if (c->Visible()) c->Width(c->Width() + r.widenChecks);
    }
    // Without a list the combo stays as the set-up left it. The text is put in after the list is
    // bound, and an empty text leaves the combo's own choice alone.
    if (r.oneList) {
        ulvCombo* combo = dlg.ulvGPcboParamOne();
        combo->ListField(r.oneListField);
        combo->ADORecordset(r.oneList);
        if (!r.oneComboText.isEmpty()) dlg.cboParamOne->Text(r.oneComboText);
    }
    dlg.NumberCheck(1, r.oneCheck);
    dlg.NumberCheck(2, r.twoCheck);
    dlg.NumberCheck(3, r.threeCheck);
    // A negative position means that the box stays where it is; 0 is a real position at the left
    // edge.
    if (r.oneBoxLeft >= 0) dlg.txtParamOne->Left(r.oneBoxLeft);
    // The tab order is set to match the order on screen: cost, check box, then the two day boxes.
    // The check box is the third one but comes second here.
    if (r.fixedItemLayout) {
        // Cost, the check box under it, then the day boxes, three characters wide.
        dlg.txtParamOne->TabIndex(0);
        dlg.chkParamThree->TabIndex(1);
        dlg.txtParamTwo->Width(450);
        dlg.txtParamTwo->TabIndex(2);
        dlg.txtParamThree->Width(450);
        dlg.txtParamThree->TabIndex(3);
    }
    dlg.Show(forms::vbModal, owner);
    // Unloaded only if the form is still loaded when the modal call returns.
    if (dlg.Loaded()) forms::Unload(dlg);
}
