// The recorder export's watermark parameter and the busy frame shown while
// long work runs.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/os/Path.h"

#include <QCoreApplication>

namespace Data_Handling {

// Reads a herd's comma-separated BMSAB parameter into a list, and shows or hides a busy frame with
// its animation and message around long work.
bool GetBMSABParameter(const QString& strHerd, QStringList& arrOut)
{
    const QString value =
        xavora::pf->GetParameterField(strHerd.trimmed() + QStringLiteral("BMSAB")).trimmed();
    if (value.isEmpty()) return false;
    // Empty parts are kept: "1,,3" gives three entries.
    arrOut = value.split(QLatin1Char(','));
    return true;
}

// Each control may be null and is then skipped; the message control's real type decides how its
// text is set.
void ShowBusyAnimation(forms::Frame* fra, forms::Control* txtMessage, forms::Animation* ani, const QString& strText,
                       double dblLeft)
{
    if (fra) {
        fra->Visible(true);
        if (dblLeft != kBusyFrameStays) fra->Left(dblLeft);
        fra->ZOrder(0);
    }
    if (ani) {
        ani->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
        ani->Play();
    }
    if (auto* rtb = dynamic_cast<forms::RichTextBox*>(txtMessage)) {
        rtb->Text(strText);
    } else if (auto* lbl = dynamic_cast<forms::Label*>(txtMessage)) {
        QString shown = strText;
        // A label reads a single & as an access-key mark, so "B&B" must be passed as "B&&B" to
        // show as typed.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        lbl->Caption(shown);
    } else if (auto* txt = dynamic_cast<forms::TextBox*>(txtMessage)) {
        txt->Text(strText);
    }
    // Lets the frame paint before the caller's long work starts; other waiting events, such as
    // clicks, run here too.
    QCoreApplication::processEvents();
}

void HideBusyAnimation(forms::Frame* fra, forms::Animation* ani, bool blnMoveOff)
{
    if (ani) ani->Stop();
    if (!fra) return;
    fra->Visible(false);
    if (blnMoveOff) fra->Left(kBusyFrameStays);
}

} // namespace Data_Handling
