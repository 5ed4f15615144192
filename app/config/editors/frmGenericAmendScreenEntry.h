#pragma once
// Opening the generic amend screen (frmGenericAmendScreen) from outside its own
// files.
#include "platform/vb/Variant.h"

#include <QString>

namespace forms { class Form; }

struct frmGenericAmendScreenArgs {
    QString strMode;            // the report type code ("REJ", "MPM" ...)
    QString strType;            // the stock (livestock) type
    long lngParam = 0;          // not read
    forms::Form* owner = nullptr;
    QString strFileName;        // "REJ": the rejected-animals file
    bool blnFlag = false;       // the owner is modal
    long lngParam2 = 0;         // the payment invoice number
    vb::Variant dtmStart, dtmEnd;
    QString strPayNom, strPayRef, strCusTypes;
    bool blnUseDate = false;    // the "Date" box ticked
    bool blnFromLedger = false, blnReturnToTotal = false, blnShowEstimates = false;
};

// Loads the screen and sets it up; when the set-up goes on, shows it modally
// over showOver.  It is unloaded either way.  False: nothing was saved.
bool frmGenericAmendScreenShow(const frmGenericAmendScreenArgs& args, forms::Form* showOver);
