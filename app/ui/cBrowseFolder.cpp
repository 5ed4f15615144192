/*
 * Turns the public fields into one folder dialog request and hands back its answer.
 */
#include "app/ui/cBrowseFolder.h"

#include "app/ui/API_Calls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

QString cBrowseFolder::ShowBrowse()
{
    forms::DialogRequest r;
    r.kind = forms::DialogKind::Folder;
    r.title = sTitle;
    r.prompt = sTitle;
    r.initDir = sFolder;
    r.flags = lFlags;
    // A window that is not a Form casts to null, so r.form stays empty.
    r.form = dynamic_cast<forms::Form*>(API_Calls::WindowOfHandle(lHwnd));
    const forms::DialogAnswer a = forms::Dialogs::Ask(r);
    bCancelled = a.cancelled;
    return a.cancelled ? QString() : a.text;
}
