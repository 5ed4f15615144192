// Fuzz entry point of the ADO criteria grammar (Filter and Find): any text,
// read as UTF-8, is parsed over a fixed set of fields in both forms (a whole
// filter, and Find's single clause), and a parsed criteria is tried on a few
// records.  An invalid-argument or unknown-field error (vb::Error) is a normal
// answer; a crash, a sanitizer report or a hang is a fault.
#include "platform/jet/detail/ado/AdoCriteria.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace jet::ado;

namespace {

FieldDef Field(const char* name, DataTypeEnum type, long definedSize = 0, long attributes = adFldUnspecified)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.definedSize = definedSize;
    f.attributes = attributes;
    return f;
}

const std::vector<FieldDef>& Fields()
{
    static const std::vector<FieldDef> fields = {
        Field("Code", adChar, 6), Field("Name", adVarChar, 20, adFldIsNullable), Field("Lact", adInteger),
        Field("Born", adDate, 0, adFldIsNullable), Field("Yield", adDouble), Field("Sold", adBoolean),
        Field("Price", adCurrency, 0, adFldIsNullable)};
    return fields;
}

const std::vector<std::vector<vb::Variant>>& Records()
{
    static const std::vector<std::vector<vb::Variant>> records = {
        {vb::Variant(QStringLiteral("B12   ")), vb::Variant(QStringLiteral("Bella")), vb::Variant(3),
         vb::Variant(vb::Date(43831.0)), vb::Variant(31.5), vb::Variant(false),
         vb::Variant(vb::Currency::FromRaw(122500))},
        {vb::Variant(QStringLiteral("a9    ")), vb::Variant(), vb::Variant(5), vb::Variant(), vb::Variant(0.0),
         vb::Variant(true), vb::Variant()},
    };
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool singleClause : {false, true}) {
        try {
            const Criteria c = Criteria::Parse(text, Fields(), singleClause);
            for (const auto& record : Records()) c.matches(record);
        } catch (const vb::Error&) {
        }
    }
    return 0;
}
