/*
 * Feeds receipts and issues into one pair of queues and nets usage into a running balance before
 * any stock is drawn.
 */
#include "libs/accounts/valuation/clsFIFOInvoiceMap.h"

#include "platform/vb/Error.h"

void clsFIFOInvoiceMap::AddInvoice(const QString& strInvTypeIn, vb::Date, float sngInvQtyIn, vb::Currency curInvNetIn)
{
    if (strInvTypeIn == QLatin1String("R") || strInvTypeIn == QLatin1String("P"))
        m_queues.EnQ(sngInvQtyIn, curInvNetIn);
    else if (strInvTypeIn == QLatin1String("D") || strInvTypeIn == QLatin1String("S"))
        m_queues.EnQNegative(sngInvQtyIn, curInvNetIn);
    else
        vb::Raise(4983, QStringLiteral("clsFIFOInvoiceMap: AddInvoice"),
                  QStringLiteral("strInvTypeIn ") + strInvTypeIn + QStringLiteral(" rejected"));
}

vb::Currency clsFIFOInvoiceMap::SubtractUsage(vb::Date, float sngUseQtyIn)
{
    // A returned 1 leaves -1 pending and costs 0, so a following use of 2 asks the queues for only
    // 1.
    m_pending += sngUseQtyIn;
    float q = static_cast<float>(m_pending);
    vb::Currency cost;
    if (q > 0.0f) {
        if (!m_queues.IsEmpty()) cost = m_queues.DeQ(q);
        m_pending = q;
    }
    return cost;
}
