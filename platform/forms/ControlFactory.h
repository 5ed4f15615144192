#pragma once
// Making a control by its type name ("Frame", "Label", "PictureBox" ...), as
// Controls.Add and the loading of control-array elements need.
#include "platform/forms/Control.h"

#include <memory>

namespace forms {

// nullptr for an unknown name; names compared without regard to case.
std::unique_ptr<Control> CreateControl(const QString& typeName);

} // namespace forms
