/*
 * Each chooser is a local object that lives for one modal Show. Load comes first, then the set-up
 * or the afterLoad hook runs before the form appears, and Unload follows only if the form is still
 * loaded once Show returns.
 */
#include "app/animals/frmAniSelectEntry.h"

#include "app/animals/frmAniSelect.h"

void frmAniSelectShow(const frmAniSelectArgs& args)
{
    frmAniSelect chooser;
    forms::Load(chooser);
    chooser.frmAniSelectSetupParams(args.strCaption, args.strCover, vb::Variant(args.dicAnimals), args.blnUnexpected);
    chooser.Show(forms::vbModal, args.owner);
    if (chooser.Loaded()) forms::Unload(chooser);
}

bool frmAniSelectIsChooser(const forms::Form* form)
{
    return dynamic_cast<const frmAniSelect*>(form) != nullptr;
}

void frmAniSelectReloadChooser(forms::Form& chooser)
{
    if (auto* f = dynamic_cast<frmAniSelect*>(&chooser)) f->frmAniSelectReload();
}

void frmAniSelectShowHerdList(forms::Form* owner, const std::function<void()>& afterLoad)
{
    frmAniSelect chooser;
    forms::Load(chooser);
    if (afterLoad) afterLoad();
    chooser.Show(forms::vbModal, owner);
    if (chooser.Loaded()) forms::Unload(chooser);
}
