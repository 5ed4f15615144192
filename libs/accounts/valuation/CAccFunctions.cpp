/*
 * Registers CAccFunctions under UlvAccounts, so the class loader can create it by name.
 */
#include "libs/accounts/valuation/CAccFunctions.h"

#include "platform/loader/Loader.h"

XAVORA_REGISTER_CLASS(UlvAccounts, CAccFunctions, CAccFunctions)
