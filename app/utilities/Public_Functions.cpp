#include "app/utilities/Public_Functions.h"

namespace Public_Functions {

void ShowNotYetAvailable(forms::Form*, const QString&) {}

} // namespace Public_Functions
