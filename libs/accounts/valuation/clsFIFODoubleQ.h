#pragma once
// The receipts queue of a stock item and its negative queue: quantities that
// went out before there was stock to take them from, set against the oldest
// receipts as they arrive.
#include "libs/accounts/valuation/clsFIFOQ.h"

class clsFIFODoubleQ {
public:
    bool IsEmpty() const { return m_receipts.IsEmpty(); }
    void EnQ(float sngQtyIn, vb::Currency curNetIn);
    // An issue without stock: queued at no value (the net given is dropped).
    void EnQNegative(float sngQtyIn, vb::Currency curNetIn);
    vb::Currency DeQ(float& sngQtyInOut) { return m_receipts.DeQ(sngQtyInOut); }

    const clsFIFOQ& Receipts() const { return m_receipts; }
    const clsFIFOQ& Negatives() const { return m_negative; }

private:
    void NetQueues();
    clsFIFOQ m_receipts, m_negative;
};
