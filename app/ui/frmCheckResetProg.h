#pragma once
// The progress window: a caller loads it, shows it modeless over an owner,
// writes its action texts and bar, and unloads it.  Its caption goes through
// PublicFunctions.SetTitle on load; the close box and window menu cannot
// close it; its end is logged.
#include "platform/forms/Form.h"


namespace forms {
class Animation;
class Frame;
class Label;
class ProgressBar;
}

class frmCheckResetProg : public forms::Form {
public:
    frmCheckResetProg();
    ~frmCheckResetProg() override;

    forms::Frame* Frame1 = nullptr;
    forms::Label* lblAction = nullptr;
    forms::Label* lblSubAction = nullptr;
    forms::Label* lblOverall = nullptr;
    forms::ProgressBar* prgInvoices = nullptr;
    forms::Animation* aniPie = nullptr;
};
