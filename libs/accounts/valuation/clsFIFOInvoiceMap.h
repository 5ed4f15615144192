#pragma once
// The FIFO stock of one item, location and batch: its two queues and the
// usage still pending (usage that found no stock, less usage returned).
#include "libs/accounts/valuation/clsFIFODoubleQ.h"
#include "platform/vb/Date.h"

#include <QString>

class clsFIFOInvoiceMap {
public:
    // "R" and "P" are receipts, "D" and "S" issues; any other type raises 4983.
    void AddInvoice(const QString& strInvTypeIn, vb::Date dtmInvDateIn, float sngInvQtyIn, vb::Currency curInvNetIn);
    vb::Currency SubtractUsage(vb::Date dtmUseDateIn, float sngUseQtyIn);

    double PendingQuantity() const { return m_pending; }
    const clsFIFODoubleQ& Queues() const { return m_queues; }

private:
    clsFIFODoubleQ m_queues;
    double m_pending = 0.0;
};
