#pragma once
// Opening the animal chooser (frmAniSelect) on a fixed list of animals from
// outside its own files.
#include "platform/vb/Collections.h"

#include <QString>
#include <functional>
#include <memory>

namespace forms { class Form; }

struct frmAniSelectArgs {
    QString strCaption;
    QString strCover;
    std::shared_ptr<vb::Dictionary> dicAnimals;
    bool blnUnexpected = false;
    forms::Form* owner = nullptr;   // shown modally over it
};

// Loads the chooser, sets it up on the animals, shows it and unloads it.
void frmAniSelectShow(const frmAniSelectArgs& args);

// Whether the form is an animal chooser, and reloading one after an animal
// record it opened changed an animal.
bool frmAniSelectIsChooser(const forms::Form* form);
void frmAniSelectReloadChooser(forms::Form& chooser);

// Loads the herd list (empty until the user searches), calls afterLoad, shows
// it modally over owner and unloads it.
void frmAniSelectShowHerdList(forms::Form* owner, const std::function<void()>& afterLoad);
