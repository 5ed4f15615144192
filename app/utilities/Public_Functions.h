#pragma once
// Program-wide helpers of the screens.
#include <QString>

namespace forms { class Form; }

namespace Public_Functions {

// The modal notice that a facility is not yet available, over the owner
// form; the second line is extraLine, by default "It should be released in
// the next Update to the Program".
void ShowNotYetAvailable(forms::Form* owner, const QString& extraLine = QString());

} // namespace Public_Functions
