#include "app/utilities/ProgramLog.h"

#include "app/Globals.h"

namespace ProgramLog {

void Write(const QString& text)
{
    // The log itself never raises: logging never stops a data set from
    // opening or converting.
    if (xavora::pf) xavora::pf->WriteLogFile(1, text);
}

} // namespace ProgramLog
