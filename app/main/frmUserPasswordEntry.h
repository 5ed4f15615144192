#pragma once
// Opening the user and password dialog (frmUserPassword) from outside its own
// files.
#include <QString>
#include <functional>

namespace forms { class Form; }

struct frmUserPasswordArgs {
    QString strMode;                  // "CTS" the cattle-holdings login ...
    long lngFocus1IsUser2IsPwd = 1;
    bool bSpecial = false;
    forms::Form* owner = nullptr;     // shown modally over it
    std::function<void()> afterShow;  // once closed, before it is unloaded
};

// Loads the dialog, sets it up, shows it and unloads it.
void frmUserPasswordShow(const frmUserPasswordArgs& args);
