#pragma once
// Opening the data-set tick screen of the unattended runs (frmXavFixData)
// from outside its own files.

namespace forms { class Form; }

struct frmXavFixDataArgs {
    int intMode = 5;                 // 5 national benchmarking, 6 block reporting
    forms::Form* owner = nullptr;    // shown modally over it
    forms::Form* placeOver = nullptr;   // the screen whose place it takes (the login)
};

// Loads the screen, places it over placeOver, sets it up for the mode and
// shows it modally; unloads it once closed.
void frmXavFixDataShow(const frmXavFixDataArgs& args);
