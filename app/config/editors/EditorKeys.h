#pragma once
// The closing key of the configuration editors: Escape or F13 abandon the
// form; Escape in a combo box first closes its open list, and abandons only
// once the list is closed (as the combo wrapper would relay it).  And their
// help key.
#include "app/Globals.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyCodes.h"

#include <QApplication>
#include <cstdint>

// KeyCode becomes 0 when the key has done its work (an open list closed), so
// that nothing else (the form's Cancel button) sees it.
inline bool& EditorEscapeTaken()
{
    static bool taken = false;
    return taken;
}
inline bool EditorClosingKey(int& KeyCode, forms::Control* active)
{
    if (!xavora::pf) return false;
    EditorEscapeTaken() = false;
    if (KeyCode == forms::vbKeyEscape) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            KeyCode = 0;
            EditorEscapeTaken() = true;
            return false;
        }
    }
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), active)) return true;
    return KeyCode == forms::vbKeyEscape && active && active->TypeName() == QLatin1String("ComboBox");
}

// The form's key-press preview: the Escape that closed a list goes no further
// (the form's Cancel button does not see it).
inline void EditorClosingKeyPress(int& KeyAscii)
{
    if (KeyAscii == forms::vbKeyEscape && EditorEscapeTaken()) KeyAscii = 0;
    EditorEscapeTaken() = false;
}

// The help key (F1 as the keyboard hook relays it, and "F1  Help"): the
// form's help page; KeyCode becomes 0.
inline bool EditorHelpKey(int& KeyCode, forms::Form& form)
{
    if (KeyCode != forms::vbKeyF15) return false;
    KeyCode = 0;
    Shared_Functions::ShowHelpPage(&form, form.HelpContextID());
    return true;
}
