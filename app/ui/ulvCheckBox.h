#pragma once
// The check-box wrapper: focus colour, Enter as Tab, and a disabled look that
// greys both the box and its caption.
#include "app/ui/ControlWrapper.h"

namespace forms { class CheckBox; }

class ulvCheckBox : public ControlWrapper {
public:
    ulvCheckBox() = default;

    forms::CheckBox* Client() const { return m_box; }
    void Client(forms::CheckBox* box);

    bool Enabled() const;
    void Enabled(bool v);

private:
    forms::CheckBox* m_box = nullptr;
    long m_captionColour = 0x80000012;
};
