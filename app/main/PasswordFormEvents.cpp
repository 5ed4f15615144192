#include "app/main/PasswordFormEvents.h"
#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <cstdint>

void WirePasswordFormEvents(forms::Form& form, forms::CommandButton& cmdCommit,
                            forms::CommandButton& cmdAbandon, std::function<void()> commit,
                            std::function<void()> abandon)
{
    cmdCommit.Click = [&form, commit] {
        // An error no commit can handle (options that cannot be applied
        // again, a store that fails) gets the program's error box: it must
        // not leave the button's event.
        try {
            commit();
        } catch (const vb::Error& e) {
            if (form.Loaded()) forms::Unload(form);
            ErrorHandling::ShowErrorAndEnd(e);
        }
    };
    cmdAbandon.Click = abandon;
    form.KeyDown = [&form, abandon](int& KeyCode, int) {
        if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), form.ActiveControl())) {
            KeyCode = 0;
            abandon();
        }
    };
    form.Unload = [](int&) { xavora::g->strCurValidationList.clear(); };
}
