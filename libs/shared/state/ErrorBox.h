#pragma once
// The library's error box: tells the user about an error a member caught.
#include "platform/vb/Error.h"

#include <QString>

namespace ErrorHandling {

// Shows the box for error lngErrNo, with the source and description of the
// error being handled; returns the button pressed as text ("1" OK, "2" Cancel,
// "4" Retry).  Never raises.
QString ShowErrorBox(long lngErrNo, const vb::Error& current);
QString ShowErrorBox(long lngErrNo, const QString& source, const QString& description);

} // namespace ErrorHandling
