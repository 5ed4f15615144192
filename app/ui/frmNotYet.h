#pragma once
// The notice that a facility is not yet available: two lines and "&OK".
// Shown modally over its owner by Public_Functions::ShowNotYetAvailable.
#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class Label;
}

class frmNotYet : public forms::Form {
public:
    frmNotYet();

    forms::Label* lblNotYet = nullptr;      // "Sorry but this facility is not yet available....."
    forms::Label* lblExtraLine = nullptr;   // the second line
    forms::CommandButton* cmdOK = nullptr;
};
