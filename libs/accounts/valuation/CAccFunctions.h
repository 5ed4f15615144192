#pragma once
// The accounts functions object (accruals, prepayments, VAT returns).  For
// now the object the program creates from the library at start-up and binds;
// its members come with the valuation and VAT work.
#include "libs/accounts/Identify.h"
#include "platform/vb/Object.h"

class CAccFunctions : public vb::Object, public ulvaccounts::HasIdentify {
};
