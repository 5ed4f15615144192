#pragma once
// Opening the recording load screen (frmNMRLoad) from outside its own files.
#include <QString>

namespace forms { class Form; }

// What the screen loads; the first flag that is set chooses (see
// frmNMRLoad::frmNMRLoadSetUpParams), none of them a recording disk.
struct frmNMRLoadArgs {
    QString strEnterprise;
    bool blnLoadPrevLacts = false, blnAddNMRRecordings = false, blnBCMSLoad = false, blnNIHerdLoad = false,
         blnOrvexLoad = false, blnInterherdLoad = false, blnInterherdOZRILoad = false,
         blnExcludeBCMSCalvings = false, blnWestfaliaLoad = false, blnGenericFileImport = false,
         blnCDLFile = false, blnEDIDAPFile = false, blnRecordingsFile = false, blnFromCTSDirect = false,
         blnLimitedLoad = false, blnLelyLoad = false, blnBreedPlanLoad = false, blnGenericAnimalLoad = false,
         blnUsageCSVMergeLoad = false;
    forms::Form* owner = nullptr;   // shown modally over it
};

// Sets the screen up and shows it until it closes itself or is abandoned.
void frmNMRLoadShow(const frmNMRLoadArgs& args);
