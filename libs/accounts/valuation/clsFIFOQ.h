#pragma once
// One first-in-first-out queue of stock receipts: each record is a quantity and
// its net value.  Takes come from the oldest record still holding stock; a
// put-back returns stock to the records last taken from.  Private to the
// accounts library: made for one valuation call and dropped with it.
#include "platform/vb/Currency.h"

#include <cstdint>
#include <vector>

class clsFIFOQ {
public:
    clsFIFOQ();

    bool IsEmpty() const { return QIsEmpty(); }
    // Quantity left in the head record; 0 when empty.
    float TopQuantity() const;
    // Adds a receipt; a quantity below 0.00001 is ignored.
    void EnQ(float sngQtyIn, vb::Currency curNetIn);
    // Takes (quantity above -0.0001) or puts back (below): returns the cost of
    // what moved (negative for a put-back) and leaves in sngQtyInOut what the
    // queue could not satisfy.
    vb::Currency DeQ(float& sngQtyInOut);

    // What a slot holds now and as received (slots from 1); for the tests.
    struct Record {
        float qty = 0.0f;
        vb::Currency net;
    };
    Record Working(std::int32_t slot) const { return m_work.at(slot); }
    Record Received(std::int32_t slot) const { return m_received.at(slot); }
    std::int32_t Head() const { return m_head; }
    std::int32_t Tail() const { return m_tail; }

private:
    vb::Currency QDeQ(float& sngQtyInOut);
    vb::Currency QPutBack(float& sngQtyInOut);
    bool QIsEmpty() const { return m_tail < m_head; }
    float takenPart(std::int32_t slot) const { return m_received[slot].qty - m_work[slot].qty; }

    // Slots 1..capacity, and one beyond so that the head may stand past the last record.
    std::vector<Record> m_work, m_received;
    std::int32_t m_capacity = 100;
    std::int32_t m_tail = 0;
    std::int32_t m_head = 1;
};
