#include "app/ui/frmCheckResetProg.h"

#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"

frmCheckResetProg::frmCheckResetProg() : forms::Form(QStringLiteral("frmCheckResetProg"))
{
    Frame1 = Add<forms::Frame>(QStringLiteral("Frame1"));
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), Frame1);
    lblSubAction = Add<forms::Label>(QStringLiteral("lblSubAction"), Frame1);
    lblOverall = Add<forms::Label>(QStringLiteral("lblOverall"), Frame1);
    prgInvoices = Add<forms::ProgressBar>(QStringLiteral("prgInvoices"), Frame1);
}
