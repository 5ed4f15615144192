#pragma once

#include <functional>

namespace forms {
class CommandButton;
class Form;
}

// The commit/abandon wiring the two password screens share: Commit runs the
// screen's commit and turns an error no commit can handle into the program's
// error box; Abandon and the escape key abandon; unloading clears the
// current validation list.
void WirePasswordFormEvents(forms::Form& form, forms::CommandButton& cmdCommit,
                            forms::CommandButton& cmdAbandon, std::function<void()> commit,
                            std::function<void()> abandon);
