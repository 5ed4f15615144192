#pragma once
// The mail-client helper the global state object holds.  Its members come with
// the mail hand-off; for now creating it does nothing else.
#include "platform/vb/Object.h"

class clsOutlookFunctions : public vb::Object {
};
