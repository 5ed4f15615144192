/*
 * Tells the user that a facility is not available yet. The constructor builds the whole box, two
 * lines of text and an OK button that unloads it, so a caller only has to show it; no answer is
 * passed back.
 */
#include "app/ui/frmNotYet.h"

#include "app/Globals.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"

frmNotYet::frmNotYet() : forms::Form(QStringLiteral("frmNotYet"))
{
    Caption(xavora::g ? xavora::g->g_strProgName : QString());
    BorderStyle(forms::vbFixedDialog);
    StartUpPosition(forms::vbStartUpOwner);
    ScaleWidth(5295);
    ScaleHeight(1950);

    lblNotYet = Add<forms::Label>(QStringLiteral("lblNotYet"));
    lblNotYet->Caption(QStringLiteral("Sorry but this facility is not yet available....."));
    lblNotYet->Alignment(2);
    lblNotYet->FontBold(true);
    lblNotYet->Move(120, 180, 4935, 255);
    lblExtraLine = Add<forms::Label>(QStringLiteral("lblExtraLine"));
    lblExtraLine->Caption(QStringLiteral("It should be released in the next Update to the Program"));
    lblExtraLine->Alignment(2);
    lblExtraLine->WordWrap(true);
    lblExtraLine->Move(120, 540, 4935, 435);
    cmdOK = Add<forms::CommandButton>(QStringLiteral("cmdOK"));
    cmdOK->Caption(QStringLiteral("&OK"));
    cmdOK->Default(true);
    // With Default also set, Enter and Escape both close the box.
    cmdOK->Cancel(true);
    // Centred on the form: (5295 - 1275) / 2 is 2010.
    cmdOK->Move(2010, 1080, 1275, 375);
    cmdOK->Click = [this] { forms::Unload(*this); };
}
