/*
 * Builds a fixed progress window whose texts, bar and animation sit in one frame. The constructor
 * makes the controls and sets two handlers: Load settles the caption and QueryUnload turns away
 * the user's attempts to close. The progress itself is written from outside through the public
 * control pointers.
 */
#include "app/ui/frmCheckResetProg.h"

#include "app/Globals.h"
#include "platform/forms/Animation.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"

frmCheckResetProg::frmCheckResetProg() : forms::Form(QStringLiteral("frmCheckResetProg"))
{
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(5640);
    ScaleHeight(2280);
    StartUpPosition(forms::vbStartUpOwner);
    Frame1 = Add<forms::Frame>(QStringLiteral("Frame1"));
    Frame1->Caption(QStringLiteral("Progress"));
    Frame1->Move(120, 60, 5280, 1680);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), Frame1);
    lblAction->Move(120, 300, 4320, 300);
    lblSubAction = Add<forms::Label>(QStringLiteral("lblSubAction"), Frame1);
    lblSubAction->Move(120, 720, 4320, 255);
    lblSubAction->Visible(false);
    lblOverall = Add<forms::Label>(QStringLiteral("lblOverall"), Frame1);
    lblOverall->Move(120, 720, 4320, 255);
    prgInvoices = Add<forms::ProgressBar>(QStringLiteral("prgInvoices"), Frame1);
    prgInvoices->Move(120, 1140, 5040, 300);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), Frame1);
    aniPie->Move(4560, 240, 480, 480);

    Load = [this] {
        // The caller's caption (or none) becomes the program's title form of it.
        if (!xavora::pf) return;
        const QString prog = xavora::g ? xavora::g->g_strProgName : QString();
        const QString c = Caption();
        // A caption that already has the title form is left alone, so it does not go through
        // SetTitle twice: with the program name "Prog", "Prog - Import" stays as it is.
        if (c == xavora::pf->SetTitle(QString()) || (!prog.isEmpty() && c.startsWith(prog + QStringLiteral(" - "))))
            return;
        Caption(xavora::pf->SetTitle(c));
    };
    // Only the control-menu mode is refused; an unload in any other mode goes through.
    QueryUnload = [](int& Cancel, int UnloadMode) {
        // Only the caller closes it, when its work is done.
        if (UnloadMode == forms::vbFormControlMenu) Cancel = 1;
    };
}

frmCheckResetProg::~frmCheckResetProg()
{
    ProgramLog::Write(QStringLiteral("frmCheckResetProg Terminate"));
}
