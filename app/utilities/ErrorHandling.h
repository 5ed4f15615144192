#pragma once
// The program's last resort: the error box for an error nothing else can
// handle, after which the program ends.
#include <QString>
#include <functional>

namespace ErrorHandling {

// Shows the program's error box for the error (number, and its text or
// source) and ends the program.
void ShowErrorAndEnd(long lngErrNo, const QString& strTextOrSource);

// What ends the program after the error box: the program's handler quits the
// application; tests install their own.  An empty handler restores the
// program's.
void SetProgramEndHandler(std::function<void()> handler);

} // namespace ErrorHandling
