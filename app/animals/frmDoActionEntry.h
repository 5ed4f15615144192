#pragma once
// Opening the Do Action dialog (frmDoAction) from outside its own files.
#include <QString>
#include <functional>

namespace forms { class Form; }

struct frmDoActionArgs {
    QString strMode;
    bool blnParameterOne = false;
    long lngParameterOne = 0;
    QString strParameterOne;
    long lngParameterTwo = 0;
    forms::Form* owner = nullptr;       // shown modally over it
    std::function<void()> beforeShow;   // after a set-up that went on, before it shows
};

// Loads the dialog and sets it up; when the set-up goes on, shows it.  It is
// unloaded either way.  False when the set-up refused.
bool frmDoActionShow(const frmDoActionArgs& args);
