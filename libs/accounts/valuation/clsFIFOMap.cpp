/*
 * Hands each receipt and usage on to the batch map of its location, which the location's first
 * receipt creates.
 */
#include "libs/accounts/valuation/clsFIFOMap.h"

void clsFIFOMap::AddInvoice(const QString& strInvTypeIn, vb::Date dtmInvDateIn, float sngInvQtyIn,
                            vb::Currency curInvNetIn, const QString& strInvBatchNoIn, std::int32_t lngInvLocIn)
{
    auto& map = m_maps[lngInvLocIn];
    // Indexing has just inserted a null pointer for a new location; filling it here is what lets
    // SubtractUsage dereference whatever it finds without a test.
    if (!map) map = std::make_unique<clsFIFOBatchNoMap>();
    map->AddInvoice(strInvTypeIn, dtmInvDateIn, sngInvQtyIn, curInvNetIn, strInvBatchNoIn);
}

vb::Currency clsFIFOMap::SubtractUsage(vb::Date dtmUseDateIn, float sngUseQtyIn, std::int32_t lngUseLocIn,
                                       const QString& strUseBatchNoIn)
{
    const auto it = m_maps.find(lngUseLocIn);
    return it == m_maps.end() ? vb::Currency() : it->second->SubtractUsage(dtmUseDateIn, sngUseQtyIn, strUseBatchNoIn);
}

const clsFIFOBatchNoMap* clsFIFOMap::Find(std::int32_t lngLocIn) const
{
    const auto it = m_maps.find(lngLocIn);
    return it == m_maps.end() ? nullptr : it->second.get();
}
