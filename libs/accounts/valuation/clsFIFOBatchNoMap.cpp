/*
 * Gives each batch key its own FIFO map and forwards receipts and usage to it, so one batch's
 * usage cannot consume another's stock.
 */
#include "libs/accounts/valuation/clsFIFOBatchNoMap.h"

QString clsFIFOBatchNoMap::BatchKey(const QString& strBatchNoIn)
{
    // The suffix keeps the key of an empty batch number from being empty: "" gives "X" and " b12 "
    // gives "B12X".
    return strBatchNoIn.trimmed().toUpper() + QLatin1Char('X');
}

void clsFIFOBatchNoMap::AddInvoice(const QString& strInvTypeIn, vb::Date dtmInvDateIn, float sngInvQtyIn,
                                   vb::Currency curInvNetIn, const QString& strInvBatchNoIn)
{
    auto& map = m_maps[BatchKey(strInvBatchNoIn)];
    // Indexing has just inserted a null pointer if the key was new.
    if (!map) map = std::make_unique<clsFIFOInvoiceMap>();
    map->AddInvoice(strInvTypeIn, dtmInvDateIn, sngInvQtyIn, curInvNetIn);
}

vb::Currency clsFIFOBatchNoMap::SubtractUsage(vb::Date dtmUseDateIn, float sngUseQtyIn, const QString& strUseBatchNoIn)
{
    const auto it = m_maps.find(BatchKey(strUseBatchNoIn));
    return it == m_maps.end() ? vb::Currency() : it->second->SubtractUsage(dtmUseDateIn, sngUseQtyIn);
}

const clsFIFOInvoiceMap* clsFIFOBatchNoMap::Find(const QString& strBatchNoIn) const
{
    const auto it = m_maps.find(BatchKey(strBatchNoIn));
    return it == m_maps.end() ? nullptr : it->second.get();
}
