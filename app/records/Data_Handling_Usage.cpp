// The record layer's usage rows and animal rows.
#include "app/records/Data_Handling.h"

#include "platform/vb/Error.h"

namespace Data_Handling {

namespace {
[[noreturn]] void NotYet(const char* member)
{
    vb::Raise(429, QString::fromLatin1(member), QStringLiteral("Not yet available"));
}
} // namespace

UsageArray NewUsageArray() { return UsageArray(kUsageElements + 1); }

bool CreateSimpleUsageRecord(UsageArray&, const jet::RecordsetPtr&, bool, bool, bool, std::int32_t*, bool,
                             const jet::RecordsetPtr&, bool)
{
    NotYet("CreateSimpleUsageRecord");
}
bool AmendSimpleUsageRecord(UsageArray&, const jet::RecordsetPtr&, bool, bool) { NotYet("AmendSimpleUsageRecord"); }
bool DeleteSimpleUsageRecord(const jet::RecordsetPtr&, bool, bool) { NotYet("DeleteSimpleUsageRecord"); }
bool LoadUsageRecord(jet::RecordsetPtr&, std::int32_t, const QString&, const QString&) { NotYet("LoadUsageRecord"); }
bool LoadLSIDtoArray(std::int32_t, std::vector<vb::Variant>&, vb::DictionaryPtr*, bool) { NotYet("LoadLSIDtoArray"); }
std::int32_t LookUpDSFixed(const QString&) { NotYet("LookUpDSFixed"); }
void RefreshNextACCHash() { NotYet("RefreshNextACCHash"); }
QString RemoveQuotedCommas(const QString&) { NotYet("RemoveQuotedCommas"); }
QString GetNextDocumentNo(const QString&, const QString&, const QString&, bool) { NotYet("GetNextDocumentNo"); }

} // namespace Data_Handling
