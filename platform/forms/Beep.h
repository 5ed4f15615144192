#pragma once
// The warning beep, as the original's Beep statement.  Tests install a handler
// to hear it.
#include <functional>

namespace forms {

void Beep();
// Replaces the sound with a handler (empty: the platform's beep again).
void SetBeepHandler(std::function<void()> handler);

} // namespace forms
