#pragma once
// The program's log file (the log of the global PublicFunctions object).

#include <QString>

namespace ProgramLog {

// Writes one line to the log.  A log that cannot be written (or no global
// objects yet) never stops the work that logs: the line is lost.
void Write(const QString& text);

} // namespace ProgramLog
