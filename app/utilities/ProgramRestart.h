#pragma once
// Starting the program again.
#include <QStringList>

namespace xavora {

// Starts the program again with the given switches, from an argument list.
bool RestartProgram(const QStringList& switches);

} // namespace xavora
