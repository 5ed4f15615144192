#pragma once
// Opening the generic amend grid (frmGenericAmendScreen) from outside its own
// files.
#include <QString>

namespace forms { class Form; }

struct frmGenericAmendScreenArgs {
    QString strMode, strType;
    long lngParam = 0;
    forms::Form* owner = nullptr;
    QString strFileName;
    bool blnFlag = false;
    long lngParam2 = 0;
};

// Loads the grid and sets it up; when the set-up goes on, shows it modally
// over showOver.  It is unloaded either way.
void frmGenericAmendScreenShow(const frmGenericAmendScreenArgs& args, forms::Form* showOver);
