// The record layer's writes of invoice lines, profit records, fostering
// events, transfers and stock items.
#include "app/records/DataBase_Update_Functions.h"

#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

namespace {
[[noreturn]] void NotYet(const char* what) { vb::Raise(429, QString::fromLatin1(what), QStringLiteral("Not yet available")); }
} // namespace

bool AddNewInvoiceLine(vb::VariantArray&, const jet::RecordsetPtr&, const jet::RecordsetPtr&, const vb::Variant&,
                       std::int32_t&, const vb::VariantArray*, const QString&, bool, const QString&)
{
    NotYet("AddNewInvoiceLine");
}
void AAPRofitRec(std::int32_t&, const vb::VariantArray&, const QString&, const QString&, bool, const vb::Variant&,
                 const vb::Variant&)
{
    NotYet("AAPRofitRec");
}
bool AddFosterRecord(vb::VariantArray&, const QString&, bool&) { NotYet("AddFosterRecord"); }
bool AddNewTransfer(vb::VariantArray&, bool&, std::int32_t&, vb::VariantArray&, const QString&, bool)
{
    NotYet("AddNewTransfer");
}
std::int32_t AddNewDSItem(const vb::VariantArray&) { NotYet("AddNewDSItem"); }

} // namespace DataBase_Update_Functions
