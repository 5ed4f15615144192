#pragma once
// The hidden holder form of the program's shared image lists, its common
// dialog and the placeholder picture; with the grey switch it is shown
// disabled and maximised as the backdrop behind the screens.
#include "platform/forms/Form.h"

#include "app/ui/ImageList.h"

namespace forms {
class CommonDialog;
class Image;
}

class frmMenus : public forms::Form {
public:
    frmMenus();

    // The program's one menu form, made on first use.
    static frmMenus* Instance();

    ImageList* imlGeneral = nullptr;    // "Tick", "VetPracticeLogoFlat", "OZRI", "BENCHMARKING", "Results"
    ImageList* imlGeneSex = nullptr;    // "MALE", "FEMALE"
    ImageList* imlTreeView = nullptr;   // "STClosedFolder", "STOpenFolder", "FileAmendable" (3), "NoDrop" (19), "DragDrop" (21)
    ImageList* ImlDelAdd = nullptr;     // "DelAdd"
    forms::Image* Image3 = nullptr;     // stands in for a missing invoice header or footer picture
    forms::CommonDialog* CD1 = nullptr;
};
