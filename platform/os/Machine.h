#pragma once
// Facts about this computer and its user that the system reads.
#include <QString>

namespace os {

// The computer's network name (host name), upper case as the original showed it.
QString computerName();
// The login name of the user running the program.
QString userName();
// A newly made unique identifier in the original's text form:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
QString newGuidText();

} // namespace os
