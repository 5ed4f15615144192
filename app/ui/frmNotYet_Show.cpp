// Public_Functions: the not-yet-available notice.
#include "app/utilities/Public_Functions.h"

#include "app/ui/frmNotYet.h"
#include "platform/forms/Label.h"

namespace Public_Functions {

// The notice lives on the stack, so the modal Show must return before the function does; Unload
// runs only while it is still loaded.
void ShowNotYetAvailable(forms::Form* owner, const QString& extraLine)
{
    frmNotYet frm;
    if (!extraLine.isEmpty()) frm.lblExtraLine->Caption(extraLine);
    frm.Show(forms::vbModal, owner);
    if (frm.Loaded()) forms::Unload(frm);
}

} // namespace Public_Functions
