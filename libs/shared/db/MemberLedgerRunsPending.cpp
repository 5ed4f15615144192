// Stand-ins for the member-ledger run look-ups until they are built: no run
// on file (a direct-debit run) and no notification.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"

std::int32_t Shared_Orvex_Data_Functions::GetLastLMRun(bool& blnDirectDebitRun) { blnDirectDebitRun = true; return 0; }

bool Shared_Orvex_Data_Functions::HasDDNotification(std::int32_t) { return false; }
