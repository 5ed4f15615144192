#pragma once
// Opening the note and reminder editor (frmReminderDetail) from outside its
// own files, on the diary row xavora::OpenScheduleRecord opened.
#include <functional>

namespace forms { class Form; }

struct frmReminderDetailArgs {
    bool blnAddRow = false;
    bool blnPRMode = false;
    bool blnLMMode = false;
    forms::Form* owner = nullptr;       // shown modally over it
    std::function<void()> beforeShow;   // after the set-up, before it shows
    std::function<void()> afterShow;    // once it is closed, before it is unloaded
};

// Loads the editor, sets it up, shows it and unloads it.
void frmReminderDetailShow(const frmReminderDetailArgs& args);
