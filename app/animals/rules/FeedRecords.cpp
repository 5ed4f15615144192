// Feed records of animals.
#include "app/animals/rules/FeedRecords.h"

#include "platform/vb/Error.h"

namespace Temp_Shared_Stuff {

void EndFeedRecordsAtDate(std::int32_t, vb::Date, bool, const vb::Dictionary*)
{
    vb::Raise(429, QStringLiteral("EndFeedRecordsAtDate"), QStringLiteral("Not yet available"));
}
void FeedTerminate(std::int32_t, vb::Date, bool, bool, bool)
{
    vb::Raise(429, QStringLiteral("FeedTerminate"), QStringLiteral("Not yet available"));
}
void ExtendOpenFeedRecords(vb::Date, vb::Date, bool)
{
    vb::Raise(429, QStringLiteral("ExtendOpenFeedRecords"), QStringLiteral("Not yet available"));
}

} // namespace Temp_Shared_Stuff
