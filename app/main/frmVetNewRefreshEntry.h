#pragma once
// Opening the client-details and refresh form (frmVetNewRefresh) from outside
// its own files.
#include <QString>
#include <functional>

namespace forms { class Form; }

// What the form holds when it closes.
struct frmVetNewRefreshDetails {
    bool blnCancelled = true;
    QString name, busName, tel1, tel2, comment1, comment2, uid, holding;
    QString newDataSet;   // "Add New Data": the data set made
};

struct frmVetNewRefreshArgs {
    int intMode = 0;                    // 1 add new data, 2 refresh the data, 3 edit the client details
    forms::Form* owner = nullptr;       // shown modally over it
    bool blnShowWhenNotSetUp = false;   // shown even when the set-up said no
    std::function<void()> beforeShow;   // after the set-up, before it shows
    std::function<void(const frmVetNewRefreshDetails&)> afterShow;   // once closed, before it is unloaded
};

// Sets the form up for the mode and shows it, then unloads it; false (nothing
// shown) when the set-up said no.
bool frmVetNewRefreshShow(const frmVetNewRefreshArgs& args);
