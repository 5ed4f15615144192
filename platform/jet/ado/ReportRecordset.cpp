/*
 * Builds a recordset from parallel lists of names, engine types and sizes plus the rows: types are
 * mapped first, then fields are made, then the rows are handed over.
 */
#include "platform/jet/ado/ReportRecordset.h"

#include "platform/jet/detail/ado/AdoErrors.h"

namespace jet::ado {

DataTypeEnum AdoTypeOf(JetType type)
{
    switch (type) {
    case JetType::Boolean: return adBoolean;
    case JetType::Byte: return adUnsignedTinyInt;
    case JetType::Integer: return adSmallInt;
    case JetType::Long: return adInteger;
    case JetType::Currency: return adCurrency;
    case JetType::Single: return adSingle;
    case JetType::Double: return adDouble;
    case JetType::Date: return adDate;
    case JetType::Binary: return adVarBinary;
    case JetType::Text: return adVarWChar;
    case JetType::LongBinary: return adLongVarBinary;
    case JetType::Memo: return adLongVarWChar;
    case JetType::Guid: return adGUID;
    case JetType::Unknown: break;
    }
    // An Unknown type ends here; ConvertForField stores any value in an adVariant field unchanged.
    return adVariant;
}

std::vector<FieldDef> ReportFieldDefs(const QStringList& names, const std::vector<JetType>& types,
                                      const std::vector<int>& sizes)
{
    // Checked before any indexing below. Sizes may be left out entirely, but a partial list is
    // refused.
    if (static_cast<std::size_t>(names.size()) != types.size() || (!sizes.empty() && sizes.size() != types.size()))
        RaiseAdo(adErrInvalidArgument, QStringLiteral("ADODB.Recordset"));
    std::vector<FieldDef> fields;
    fields.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        FieldDef f;
        f.name = names[static_cast<qsizetype>(i)];
        f.type = AdoTypeOf(types[i]);
        f.definedSize = sizes.empty() ? 0 : sizes[i];
        // A 0 within a given list also counts as unknown. Other types keep 0, which for a Memo is
        // no matter, as its conversion has no length limit.
        if (f.definedSize == 0 && types[i] == JetType::Text)
            f.definedSize = 255;
        f.attributes = adFldIsNullable | adFldMayBeNull;
        fields.push_back(f);
    }
    return fields;
}

std::shared_ptr<Recordset> MakeReportRecordset(const QStringList& names, const std::vector<JetType>& types,
                                               std::vector<std::vector<vb::Variant>> rows,
                                               const std::vector<int>& sizes)
{
    // The rows are moved, not copied, and their widths are not compared with the fields here.
    return Recordset::FromRows(ReportFieldDefs(names, types, sizes), std::move(rows));
}

} // namespace jet::ado
