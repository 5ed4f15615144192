/*
 * Runs one load from set-up to unload inside a single call, so the caller regains control after
 * the modal screen has gone.
 */
#include "app/imports/dialogs/frmNMRLoadEntry.h"

#include "app/imports/dialogs/frmNMRLoad.h"

void frmNMRLoadShow(const frmNMRLoadArgs& a)
{
    frmNMRLoad frm;
    frm.frmNMRLoadSetUpParams(a.strEnterprise, a.blnLoadPrevLacts, a.blnAddNMRRecordings, a.blnBCMSLoad,
                              a.blnNIHerdLoad, a.blnOrvexLoad, a.blnInterherdLoad, a.blnInterherdOZRILoad,
                              a.blnExcludeBCMSCalvings, a.blnWestfaliaLoad, a.blnGenericFileImport, a.blnCDLFile,
                              a.blnEDIDAPFile, a.blnRecordingsFile, a.blnFromCTSDirect, a.blnLimitedLoad,
                              a.blnLelyLoad, a.blnBreedPlanLoad, a.blnGenericAnimalLoad, a.blnUsageCSVMergeLoad);
    // Loaded is asked before showing and again afterwards, since a finished load closes its own
    // screen.
    if (frm.Loaded()) frm.Show(forms::vbModal, a.owner);
    if (frm.Loaded()) forms::Unload(frm);
}
