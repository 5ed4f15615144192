#pragma once
// What the libraries read of the program's application object (the object the
// program hands over as the caller's global) besides its folder and forms:
// the program's help file (App.HelpFile).
#include "platform/vb/Object.h"

#include <QString>

namespace ulvshared {

class CallerApplication : public vb::Object {
public:
    virtual QString HelpFile() const = 0;
};

} // namespace ulvshared
