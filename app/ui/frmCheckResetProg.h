#pragma once
// The progress window: a caller loads it, shows it modeless over an owner,
// writes its action texts and bar, and unloads it.
#include "platform/forms/Form.h"

namespace forms {
class Frame;
class Label;
class ProgressBar;
}

class frmCheckResetProg : public forms::Form {
public:
    frmCheckResetProg();

    forms::Frame* Frame1 = nullptr;
    forms::Label* lblAction = nullptr;
    forms::Label* lblSubAction = nullptr;
    forms::Label* lblOverall = nullptr;
    forms::ProgressBar* prgInvoices = nullptr;
};
