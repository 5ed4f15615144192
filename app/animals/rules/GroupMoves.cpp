// Group moves of individually recorded animals.
#include "app/animals/rules/GroupMoves.h"

#include "platform/vb/Error.h"

namespace Temp_Shared_Stuff {

namespace {
[[noreturn]] void NotYet(const char* what) { vb::Raise(429, QString::fromLatin1(what), QStringLiteral("Not yet available")); }
} // namespace

vb::Date OpenGroupStayDate() { return vb::DateSerial(1961, 1, 1); }

vb::VariantArray NewGroupMoveArray(std::int32_t lngLSID, vb::Date dteDate, std::int32_t lngGroup,
                                   std::int32_t lngOperator, const QString& strDesc)
{
    return {vb::Variant(), lngLSID, dteDate, OpenGroupStayDate(), false, false, lngGroup, lngOperator, strDesc};
}

bool LoadGroupMove(std::int32_t, jet::RecordsetPtr&, vb::VariantArray&) { NotYet("LoadGroupMove"); }
jet::RecordsetPtr OpenGroupMovesRS(const QString&, vb::Date, std::int32_t) { NotYet("OpenGroupMovesRS"); }
void GetGroupAtDate(const jet::RecordsetPtr&, std::int32_t, vb::Date, std::int32_t&, vb::Date&, bool&, bool)
{
    NotYet("GetGroupAtDate");
}
bool MergeNextGroupMove(std::int32_t, vb::Date, std::int32_t, vb::Date, vb::Date&) { NotYet("MergeNextGroupMove"); }
bool AddGroupMove(const vb::VariantArray&, jet::RecordsetPtr, bool, QString&) { NotYet("AddGroupMove"); }
void AmendGroupMove(std::int32_t, const vb::VariantArray&, bool, bool) { NotYet("AmendGroupMove"); }
void DeleteGroupMove(std::int32_t, bool) { NotYet("DeleteGroupMove"); }

} // namespace Temp_Shared_Stuff
