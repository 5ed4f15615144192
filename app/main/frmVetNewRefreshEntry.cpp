/*
 * Runs one showing of the form from start to finish: set-up, the caller's hook, the modal show,
 * copying the boxes out, then the unload.
 */
#include "app/main/frmVetNewRefreshEntry.h"

#include "app/main/frmVetNewRefresh.h"
#include "platform/forms/TextBox.h"

bool frmVetNewRefreshShow(const frmVetNewRefreshArgs& args)
{
    frmVetNewRefresh frm;
    int mode = args.intMode;
    if (!frm.SetUpParams(mode) && !args.blnShowWhenNotSetUp) return false;
    if (args.beforeShow) args.beforeShow();
    frm.Show(forms::vbModal, args.owner);
    // The boxes are read before the unload below, while the form still holds them; after a cancel,
    // only blnCancelled is filled in.
    if (args.afterShow) {
        frmVetNewRefreshDetails d;
        d.blnCancelled = frm.wasCancelled();
        if (!d.blnCancelled) {
            d.name = frm.txtName->Text();
            d.busName = frm.txtBusName->Text();
            d.tel1 = frm.txtTel1->Text();
            d.tel2 = frm.txtTel2->Text();
            d.comment1 = frm.txtCom1->Text();
            d.comment2 = frm.txtCom2->Text();
            d.uid = frm.txtUID->Text();
            d.holding = frm.txtHolding->Text();
            d.newDataSet = frm.NewDataSetName();
        }
        args.afterShow(d);
    }
    if (frm.Loaded()) forms::Unload(frm);
    return true;
}
