#include "app/utilities/ProgramLog.h"

#include "app/Globals.h"
#include "platform/vb/Error.h"

namespace ProgramLog {

void Write(const QString& text)
{
    try {
        if (xavora::pf)
            xavora::pf->WriteLogFile(1, text);
    } catch (const vb::Error&) {
        // Logging never stops a data set from opening or converting.
    }
}

} // namespace ProgramLog
