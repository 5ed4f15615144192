#pragma once
// The table-definition object the global state object holds; data-set
// conversion calls its table-creating members through it.  Creating it does
// nothing else; its table definitions come with the conversion work.
#include "platform/vb/Object.h"

class p_DataDefinition : public vb::Object {
};
