#include "app/ui/modResize.h"

#include "platform/forms/Dialogs.h"

namespace modResize {

int MsgBoxCenterOnForm(const QString& prompt, int buttons, const QString& title, forms::Form*)
{
    return forms::MsgBox(prompt, buttons, title);
}

} // namespace modResize
