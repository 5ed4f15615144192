#pragma once
// The tick-list dialog (frmGridChoice), asked through this seam by code
// without a window of its own and by other screens.
#include "platform/vb/Variant.h"

#include <QString>

namespace forms { class Form; }

struct frmGridChoiceArgs {
    QString strMode;               // "IHHS" the herds of an import file, "CHKR" the check and reset steps
    vb::Variant vntArg;            // "IHHS": the herd rows (each an array of id, reference and count)
    forms::Form* owner = nullptr;  // shown modally over it
};

// Sets the dialog up and shows it modally.  In "IHHS" the ticked herd ids
// joined by "," come back (empty when cancelled); "CHKR" answers in
// g_vntAnswerOne as the dialog always has.
QString frmGridChoiceShow(const frmGridChoiceArgs& args);
