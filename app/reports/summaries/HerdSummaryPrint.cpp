#include "app/reports/summaries/HerdSummaryPrint.h"

#include "app/utilities/Public_Functions.h"

namespace Xav_Functions_Vorlen {

void PrintBlockSummary(forms::Form* owner)
{
    Public_Functions::ShowNotYetAvailable(owner);
}

} // namespace Xav_Functions_Vorlen
