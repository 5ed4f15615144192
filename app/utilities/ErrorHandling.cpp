#include "app/utilities/ErrorHandling.h"

namespace ErrorHandling {

void ShowErrorAndEnd(long, const QString&) {}
void SetProgramEndHandler(std::function<void()>) {}

} // namespace ErrorHandling
