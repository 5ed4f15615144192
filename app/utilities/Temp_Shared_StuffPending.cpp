// Stand-in for the data-set rename another branch builds; this file goes
// when it arrives.
#include "app/utilities/Temp_Shared_Stuff.h"

namespace Temp_Shared_Stuff {

bool ChangeDataFileName(const QString&) { return false; }

} // namespace Temp_Shared_Stuff
