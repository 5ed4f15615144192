/*
 * Nets early issues against receipts after every addition, so at least one of the two queues is
 * empty when either add returns.
 */
#include "libs/accounts/valuation/clsFIFODoubleQ.h"

void clsFIFODoubleQ::EnQ(float sngQtyIn, vb::Currency curNetIn)
{
    m_receipts.EnQ(sngQtyIn, curNetIn);
    NetQueues();
}

void clsFIFODoubleQ::EnQNegative(float sngQtyIn, vb::Currency)
{
    m_negative.EnQ(sngQtyIn, vb::Currency());
    NetQueues();
}

void clsFIFODoubleQ::NetQueues()
{
    while (!m_receipts.IsEmpty() && !m_negative.IsEmpty()) {
        const float a = m_negative.TopQuantity();
        float whole = a;
        const vb::Currency v = m_negative.DeQ(whole);
        float x = a;
        m_receipts.DeQ(x);   // the stock the early issue consumes is charged to nothing
        // x is now the part no receipt covered: 8 owed against 5 received puts 3 back.
        if (x > 0.0f && a > 0.0f) m_negative.EnQ(x, vb::Currency::FromDouble(v.ToDouble() * x / a));
    }
}
