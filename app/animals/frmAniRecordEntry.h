#pragma once
// Opening the animal record (frmAniRecord) from outside its own files.
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>

namespace forms { class Form; }
namespace vb { class Error; }

struct frmAniRecordArgs {
    long lngLSIDNo = 0;
    forms::Form* owner = nullptr;   // the screen it opens from, shown modally over it
    QString strTab;                 // the page to open on ("HOME" ...)
    QString strFlag;
    vb::Variant dtmGridDate;
    // Called once the set-up is over, before the record shows; with the
    // set-up's error (the record then unloaded, nothing shown) when it raised.
    std::function<void(const vb::Error* setUpError)> afterSetUp;
};

// Sets the record up on the animal, shows it modally and unloads it; false
// when the set-up raised.
bool frmAniRecordShow(const frmAniRecordArgs& args);
