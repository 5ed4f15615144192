// Purchase, sale, death and appearance of animals.
#include "app/animals/rules/AnimalTrade.h"

#include "platform/vb/Error.h"

namespace Temp_Shared_Stuff {

BatchTable::BatchTable(int intElements, int intRows)
    : m_elements(intElements), m_rows(intRows),
      m_cells(static_cast<std::size_t>(intElements > 0 && intRows > 0 ? intElements * intRows : 0))
{
}

vb::Variant& BatchTable::operator()(int intElement, int intRow)
{
    if (intElement < 1 || intElement > m_elements || intRow < 1 || intRow > m_rows) vb::Raise(9);
    return m_cells[static_cast<std::size_t>((intRow - 1) * m_elements + (intElement - 1))];
}

const vb::Variant& BatchTable::operator()(int intElement, int intRow) const
{
    return const_cast<BatchTable&>(*this)(intElement, intRow);
}

std::int32_t AddAniPurchOrSale(const BatchTable&, long, const QString&, std::int32_t, std::int32_t, std::int32_t,
                               vb::Date, vb::Date, const QString&, const QString&, int, const QString&,
                               jet::RecordsetPtr&, jet::RecordsetPtr&, const vb::VariantArray*, vb::Date,
                               const vb::VariantArray*, const QString&, const FollowUpEvents*, const vb::Variant&,
                               const QString&, const vb::Variant&, bool, bool, const QString&, const QString&,
                               const QString&, const QString&, const QString&, const QString&)
{
    vb::Raise(429, QStringLiteral("AddAniPurchOrSale"), QStringLiteral("Not yet available"));
}

void PostNominalTransfer(vb::Date, const QString&, const QString&, const QString&, const QString&, vb::Currency,
                         const QString&, const QString&, bool)
{
    vb::Raise(429, QStringLiteral("PostNominalTransfer"), QStringLiteral("Not yet available"));
}

} // namespace Temp_Shared_Stuff
