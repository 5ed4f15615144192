// The FIFO queues of a valuation: takes from the oldest receipt, put-backs,
// the netting of issues made before any receipt, pending usage, and the keys
// of locations and batches.
#include "libs/accounts/valuation/clsFIFOMap.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsFIFOQ_tests {

vb::Currency money(double d) { return vb::Currency::FromDouble(d); }

struct Receipt {
    float qty;
    double net;
};

// A queue given its receipts; each step takes (positive) or puts back (negative).
struct QueueCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    std::vector<Receipt> receipts;
    // Run in order against one queue, so each step starts from the stock the previous one left.
    std::vector<float> steps;
    std::vector<double> costs;        // the cost of each step
    // DeQ writes this back through its argument: asking 5 of an empty queue leaves 5, a met
    // request leaves 0.
    float left;                       // what the last step could not satisfy
    // Slots count from 1. The head moves on once its record is used up, so one record fully taken
    // gives 2, and a queue that never held stock stays at 1.
    int head;                         // the head slot afterwards
    Receipt headRecord;               // the working record at the head afterwards
};

TEST(clsFIFOQ, TakesAndPutBacksCostTheOldestStock)
{
    // Costs are exact to Currency's four decimals. Taking 1 of 3 units worth 10 costs 3.3333, and
    // the last 2 take the remaining 6.6667, so nothing is lost to rounding. Putting 7 back after 4
    // at 2 and 6 at 3 were used refills the newer record first: 6 x 3 + 1 x 2 = 20, and the head
    // returns to slot 1 holding 1 worth 2.
    const QueueCase cases[] = {
        {"part of one record", {{10, 50}}, {4}, {20.0}, 0, 1, {6, 30}},
        {"then the rest", {{10, 50}}, {4, 6}, {20.0, 30.0}, 0, 2, {0, 0}},
        {"thirds add up to the whole", {{3, 10}}, {1, 2}, {3.3333, 6.6667}, 0, 2, {0, 0}},
        {"across two records", {{4, 8}, {6, 18}}, {7}, {17.0}, 0, 2, {3, 9}},
        {"an empty queue gives nothing", {}, {5}, {0.0}, 5, 1, {0, 0}},
        {"put back beyond the first receipt", {{10, 50}}, {4, -6}, {20.0, -30.0}, 0, 1, {12, 60}},
        {"put back across two records", {{4, 8}, {6, 18}}, {10, -7}, {26.0, -20.0}, 0, 1, {1, 2}},
        {"put back into a queue that never held stock", {}, {-3}, {0.0}, 0, 1, {3, 0}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsFIFOQ q;
        for (const Receipt& r : c.receipts) q.EnQ(r.qty, money(r.net));
        float qty = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Set afresh for each step, because DeQ changes the variable it is given.
            qty = c.steps[i];
            EXPECT_EQ(q.DeQ(qty), money(c.costs[i])) << "step " << i;
        }
        EXPECT_FLOAT_EQ(qty, c.left);
        EXPECT_EQ(q.Head(), c.head);
        // After everything is taken the head is one past the last record, and that slot must still
        // read as zero.
        EXPECT_FLOAT_EQ(q.Working(q.Head()).qty, c.headRecord.qty);
        EXPECT_EQ(q.Working(q.Head()).net, money(c.headRecord.net));
    }
}

TEST(clsFIFOQ, PutBackPastTheFirstReceiptRewritesWhatWasReceived)
{
    clsFIFOQ q;
    q.EnQ(10, money(50));
    float qty = 4;
    q.DeQ(qty);
    // 10 - 4 + 6 = 12 exceeds the 10 received, so the first receipt itself grows, at its own price
    // of 5 each: 12 worth 60.
    qty = -6;
    q.DeQ(qty);
    EXPECT_FLOAT_EQ(q.Received(1).qty, 12);
    EXPECT_EQ(q.Received(1).net, money(60));
    EXPECT_TRUE(clsFIFOQ().IsEmpty());
}

TEST(clsFIFOQ, TinyReceiptsAreIgnoredAndTheQueueHasALimit)
{
    clsFIFOQ q;
    // The smallest quantity taken is 0.00001; anything below it, negatives included, is dropped
    // without an error.
    q.EnQ(0.000009f, money(1));
    EXPECT_TRUE(q.IsEmpty());
    q.EnQ(-1, money(1));
    EXPECT_TRUE(q.IsEmpty());
    q.EnQ(0.00001f, money(1));
    EXPECT_FALSE(q.IsEmpty());

    clsFIFOQ full;
    // Fills the queue exactly to its limit; with slots counted from 1, the tail equals the number
    // of records.
    for (int i = 0; i < 1000000; ++i) full.EnQ(1, money(1));
    EXPECT_EQ(full.Tail(), 1000000);
    try {
        full.EnQ(1, money(1));
        FAIL() << "the 1,000,001st record was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3056);
        EXPECT_EQ(e.Source(), QStringLiteral("clsFIFOQ: QEnQ"));
        EXPECT_EQ(e.Description(), QStringLiteral("Bad news: Max queue length exceeded."));
    }
    // The refused record must leave the tail where it was.
    EXPECT_EQ(full.Tail(), 1000000);
}

TEST(clsFIFOInvoiceMap, ASaleBeforeAnyPurchaseNetsAgainstTheNextReceipt)
{
    clsFIFOInvoiceMap map;
    // The sale's own 99 plays no part in the cost: 8 bought for 16 less the 5 already sold leaves
    // 3 at 2 each, worth 6.
    map.AddInvoice(QStringLiteral("S"), vb::Date(), 5, money(99));
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 8, money(16));
    EXPECT_FLOAT_EQ(map.Queues().Receipts().TopQuantity(), 3);
    EXPECT_EQ(map.Queues().Receipts().Working(1).net, money(6));
    EXPECT_TRUE(map.Queues().Negatives().IsEmpty());

    // An issue larger than the receipt waits for the next one.
    clsFIFOInvoiceMap more;
    more.AddInvoice(QStringLiteral("D"), vb::Date(), 5, money(0));
    more.AddInvoice(QStringLiteral("R"), vb::Date(), 2, money(4));
    // IsEmpty holds although 3 issued units still wait in Negatives, so it does not mean that
    // nothing is outstanding.
    EXPECT_TRUE(more.Queues().IsEmpty());
    EXPECT_FLOAT_EQ(more.Queues().Negatives().TopQuantity(), 3);
    more.AddInvoice(QStringLiteral("P"), vb::Date(), 10, money(30));
    // 10 received less the 3 still waiting.
    EXPECT_FLOAT_EQ(more.Queues().Receipts().TopQuantity(), 7);
}

TEST(clsFIFOInvoiceMap, UsageWithoutStockStaysPending)
{
    clsFIFOInvoiceMap map;
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 2, money(4));
    // Only the 2 in stock are costed; the other 3 wait and are charged with a later usage, here (3
    // + 1) x 3 = 12.
    EXPECT_EQ(map.SubtractUsage(vb::Date(), 5), money(4));
    EXPECT_DOUBLE_EQ(map.PendingQuantity(), 3);
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 10, money(30));
    EXPECT_EQ(map.SubtractUsage(vb::Date(), 1), money(12));   // 3 pending + 1

    clsFIFOInvoiceMap returned;
    returned.AddInvoice(QStringLiteral("P"), vb::Date(), 10, money(10));
    // Unlike a negative DeQ, a negative usage gives no cost back at once. It stays pending and
    // reduces the next usage: 5 - 2 = 3 units at 1 each.
    EXPECT_EQ(returned.SubtractUsage(vb::Date(), -2), money(0));
    EXPECT_DOUBLE_EQ(returned.PendingQuantity(), -2);
    EXPECT_EQ(returned.SubtractUsage(vb::Date(), 5), money(3));
}

TEST(clsFIFOInvoiceMap, OnlyTheFourTypesAreTaken)
{
    clsFIFOInvoiceMap map;
    try {
        // Types are matched by case, and the message quotes the text as given.
        map.AddInvoice(QStringLiteral("p"), vb::Date(), 1, money(1));
        FAIL() << "a lower-case type was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 4983);
        EXPECT_EQ(e.Source(), QStringLiteral("clsFIFOInvoiceMap: AddInvoice"));
        EXPECT_EQ(e.Description(), QStringLiteral("strInvTypeIn p rejected"));
    }
    EXPECT_TRUE(map.Queues().IsEmpty());
}

TEST(clsFIFOMap, LocationsAndBatchesKeepTheirOwnQueues)
{
    // Keys are trimmed, upper-cased and given a closing X, so a blank batch still has a key.
    EXPECT_EQ(clsFIFOBatchNoMap::BatchKey(QStringLiteral(" ab1 ")), QStringLiteral("AB1X"));
    EXPECT_EQ(clsFIFOBatchNoMap::BatchKey(QString()), QStringLiteral("X"));
    EXPECT_EQ(clsFIFOBatchNoMap::BatchKey(QStringLiteral("   ")), QStringLiteral("X"));

    clsFIFOMap map;
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 4, money(8), QStringLiteral(" ab1 "), 1);
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 4, money(20), QStringLiteral("AB1"), 1);
    map.AddInvoice(QStringLiteral("P"), vb::Date(), 1, money(100), QString(), 2);
    ASSERT_NE(map.Find(1), nullptr);
    // Both spellings of the batch share one queue, hence one entry.
    EXPECT_EQ(map.Find(1)->Count(), 1u);
    // 4 at 2 plus 2 at 5 makes 18; the dear unit at location 2 is not touched.
    EXPECT_EQ(map.SubtractUsage(vb::Date(), 6, 1, QStringLiteral("ab1")), money(18));
    EXPECT_EQ(map.SubtractUsage(vb::Date(), 1, 3, QString()), money(0));
    // Usage at an unknown location or batch costs nothing and must not create an entry for it.
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_EQ(map.SubtractUsage(vb::Date(), 1, 1, QStringLiteral("other")), money(0));
    EXPECT_EQ(map.Find(1)->Find(QStringLiteral("other")), nullptr);
}

} // namespace clsFIFOQ_tests
