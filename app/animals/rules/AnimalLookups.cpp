// Animal lookups by ear tag, management code and electronic identifier.
#include "app/animals/rules/AnimalLookups.h"

#include "platform/vb/Error.h"

namespace {
[[noreturn]] void NotYet(const char* member)
{
    vb::Raise(429, QString::fromLatin1(member), QStringLiteral("Not yet available"));
}
} // namespace

namespace Temp_Shared_Stuff {
bool FindAnimalByEarTag(const QString&, AnimalMatch&, bool, bool, const QString&, std::int32_t, const UnsavedAnimals*)
{
    NotYet("FindAnimalByEarTag");
}
bool GetLSIDNoDetail(std::int32_t, bool, QString&, QString*, std::vector<vb::Variant>*, vb::DictionaryPtr*)
{
    NotYet("GetLSIDNoDetail");
}
} // namespace Temp_Shared_Stuff

namespace Animal_Functions {
bool FindAnimalByMgtCode(const QString&, Temp_Shared_Stuff::AnimalMatch&, bool, bool) { NotYet("FindAnimalByMgtCode"); }
std::int32_t GetLSIDNoByEarTag(const QString&, bool) { NotYet("GetLSIDNoByEarTag"); }
bool GetLSIDNoByEID(const QString&, std::int32_t, std::int32_t&) { NotYet("GetLSIDNoByEID"); }
QString MgtCodeFromEarTag(const QString&) { NotYet("MgtCodeFromEarTag"); }
QString GetTagBucketEID(const QString&, bool) { NotYet("GetTagBucketEID"); }
void SetLSIDNoInTagList(std::int32_t, const jet::RecordsetPtr&) { NotYet("SetLSIDNoInTagList"); }
} // namespace Animal_Functions
