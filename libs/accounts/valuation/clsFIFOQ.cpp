/*
 * Keeps two parallel arrays of receipts: one is worked down as stock is taken, the other records
 * what was received. A put-back compares the two to find how much a record can take back and at
 * what price. DeQ serves both directions, repeating QDeQ from the head forwards or QPutBack from
 * the head backwards.
 */
#include "libs/accounts/valuation/clsFIFOQ.h"

#include "platform/vb/Error.h"

#include <cmath>

namespace {

constexpr std::int32_t kFIFOQGrowth = 100;
constexpr std::int32_t kFIFOQMaxRecords = 1000000;

// Money times a ratio, back to currency rounded to four places (halves to even).
vb::Currency fifoQScaled(vb::Currency value, double factor) { return vb::Currency::FromDouble(value.ToDouble() * factor); }

} // namespace

clsFIFOQ::clsFIFOQ() : m_work(kFIFOQGrowth + 2), m_received(kFIFOQGrowth + 2) {}

float clsFIFOQ::TopQuantity() const { return QIsEmpty() ? 0.0f : m_work[m_head].qty; }

void clsFIFOQ::EnQ(float sngQtyIn, vb::Currency curNetIn)
{
    // Written as a negated test so that a NaN quantity is dropped too.
    if (!(sngQtyIn >= 0.00001f)) return;
    if (m_tail == m_capacity) {
        if (m_capacity >= kFIFOQMaxRecords)
            vb::Raise(3056, QStringLiteral("clsFIFOQ: QEnQ"), QStringLiteral("Bad news: Max queue length exceeded."));
        m_capacity += kFIFOQGrowth;
        m_work.resize(m_capacity + 2);
        m_received.resize(m_capacity + 2);
    }
    ++m_tail;
    m_work[m_tail] = m_received[m_tail] = Record{sngQtyIn, curNetIn};
}

vb::Currency clsFIFOQ::QDeQ(float& sngQtyInOut)
{
    if (QIsEmpty()) vb::Raise(4892, QStringLiteral("clsFIFOQ: QDeQ"), QStringLiteral("Nothing left to DeQ"));
    Record& r = m_work[m_head];
    // An exact take falls through to the whole-record path, which hands over all the net that is
    // left, so no rounding remainder stays behind. Taking 4 from 10 at 30.00 costs 12.00 and
    // leaves 6 at 18.00.
    if (r.qty > sngQtyInOut) {
        const float share = sngQtyInOut / r.qty;
        const vb::Currency cost = fifoQScaled(r.net, share);
        r.net -= cost;
        r.qty -= sngQtyInOut;
        sngQtyInOut = 0.0f;
        return cost;
    }
    const vb::Currency cost = r.net;
    sngQtyInOut -= r.qty;
    r = Record{};
    ++m_head;
    return cost;
}

vb::Currency clsFIFOQ::QPutBack(float& sngQtyInOut)
{
    float p = -sngQtyInOut;
    // An untouched head means the last take emptied the record before it.
    if (takenPart(m_head) < 0.0001f && m_head > 1) --m_head;
    Record& r = m_work[m_head];
    Record& got = m_received[m_head];
    vb::Currency back;
    const float taken = takenPart(m_head);
    if (taken >= p) {
        back = fifoQScaled(got.net, p / got.qty);
        r.qty += p;
        r.net += back;
        p = 0.0f;
    } else if (m_head == 1) {
        // More comes back than was taken from the first record: it grows at its own unit cost, and
        // the received copy grows with it so that takenPart does not turn negative.
        if (std::abs(got.qty) > 0.001f) back = vb::Currency::FromDouble(got.net.ToDouble() / got.qty * p);
        r.qty += p;
        r.net += back;
        got = r;
        p = 0.0f;
    } else {
        back = got.net - r.net;
        r = got;
        p -= taken;
    }
    sngQtyInOut = -p;
    return -back;
}

vb::Currency clsFIFOQ::DeQ(float& sngQtyInOut)
{
    vb::Currency total;
    if (sngQtyInOut < -0.0001f) {
        while (sngQtyInOut < -0.0001f) {
            const float before = sngQtyInOut;
            total += QPutBack(sngQtyInOut);
            if (sngQtyInOut == before) break;   // nothing more can go back
        }
    } else {
        while (sngQtyInOut > 0.0f && !QIsEmpty()) total += QDeQ(sngQtyInOut);
    }
    return total;
}
