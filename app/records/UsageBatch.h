#pragma once
// While one lives, the usage routines of the record layer remember the fixed
// code of each stock item they look up (for the open data set only) instead
// of reading it again for every row.  A caller writing many usage rows in a
// row (an import) holds one around the calls; the rows written are the same.
// An item's fixed code must not change while one lives.

namespace Data_Handling {

class UsageBatch {
public:
    UsageBatch();
    ~UsageBatch();
    UsageBatch(const UsageBatch&) = delete;
    UsageBatch& operator=(const UsageBatch&) = delete;
};

} // namespace Data_Handling
