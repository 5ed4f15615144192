// The figures of the pregnancy-rate analysis's charts: services per month
// with their rolling rate, the rates of all, first and return services, the
// axes, and the bands of days between repeat services.
#include "app/reports/analyses/ConceptionRates.h"

#include <gtest/gtest.h>

namespace ConceptionRates_tests {

namespace {

using namespace conceptionrates;

Service service(long month, bool inCalf, long serves, bool counted = true)
{
    Service s;
    s.month = month;
    s.inCalf = inCalf;
    s.serves = serves;
    s.counted = counted;
    return s;
}

TEST(PregnancyRates, MonthsRollingRateAndChoice)
{
    // Month 24 is row 1.  Rows 3 and 4 hold services; rows 1 and 2 none.
    std::vector<Service> s{service(22, true, 1),  service(22, false, 2), service(22, false, 1),
                           service(21, true, 2),  service(21, true, 0),  service(21, false, 3, false),
                           service(30, true, 1)};   // outside the window
    const auto all = PregnancyRows(s, 'A');
    ASSERT_EQ(all.size(), 24u);
    EXPECT_DOUBLE_EQ(all[2].negative, 2);
    EXPECT_DOUBLE_EQ(all[2].positive, 1);
    EXPECT_DOUBLE_EQ(all[3].positive, 2);   // a service numbered 0 counts under "ALL"
    EXPECT_DOUBLE_EQ(all[3].negative, 0);   // a record not of the rates is left out
    EXPECT_DOUBLE_EQ(all[2].rolling, 33);   // 1 of 3, whole
    EXPECT_DOUBLE_EQ(all[0].rolling, all[2].rolling);
    EXPECT_DOUBLE_EQ(all[1].rolling, all[2].rolling);
    EXPECT_DOUBLE_EQ(all[3].rolling, 60);   // 3 of 5 over rows 2 to 4

    const auto returns = PregnancyRows(s, 'R');
    EXPECT_DOUBLE_EQ(returns[2].negative, 1);
    EXPECT_DOUBLE_EQ(returns[2].positive, 0);
    EXPECT_DOUBLE_EQ(returns[3].positive, 1);
    const auto first = PregnancyRows(s, 'F');
    EXPECT_DOUBLE_EQ(first[2].positive + first[2].negative, 2);

    // A window whose first three months have no services.
    const auto late = PregnancyRows({service(20, true, 1)}, 'A');
    EXPECT_DOUBLE_EQ(late[0].rolling, 0);
    EXPECT_DOUBLE_EQ(late[2].rolling, 0);
    EXPECT_DOUBLE_EQ(late[4].rolling, 100);
}

TEST(PregnancyRates, SummaryOfFirstAndReturnServices)
{
    std::vector<Service> s{service(24, true, 1), service(24, false, 1), service(24, false, 1),
                           service(24, true, 2), service(24, true, 0)};   // numbered 0: never in the summary
    const auto rows = SummaryRows(s);
    EXPECT_DOUBLE_EQ(rows[0].all, 50);      // 2 of 4
    EXPECT_DOUBLE_EQ(rows[0].first, 33);    // 1 of 3
    EXPECT_DOUBLE_EQ(rows[0].returns, 100);
    EXPECT_DOUBLE_EQ(rows[1].all, 0);       // no divisor
}

TEST(PregnancyRates, CountAndRateAxes)
{
    struct Case {
        double largest, top;
        long divisions;
    } counts[] = {{23, 25, 5}, {120, 120, 12}, {230, 250, 5}, {0, 1, 1}, {20, 20, 20}},
      rates[] = {{67, 70, 14}, {0, 1, 1}, {15, 15, 15}, {100, 100, 20}, {101, 110, 11}};
    for (const Case& c : counts) {
        EXPECT_DOUBLE_EQ(CountAxis(c.largest).top, c.top) << c.largest;
        EXPECT_EQ(CountAxis(c.largest).divisions, c.divisions) << c.largest;
    }
    for (const Case& c : rates) {
        EXPECT_DOUBLE_EQ(RateAxis(c.largest).top, c.top) << c.largest;
        EXPECT_EQ(RateAxis(c.largest).divisions, c.divisions) << c.largest;
    }
}

TEST(ServiceIntervals, BandsAndTheServicesCounted)
{
    auto interval = [](long days, long number = 2, long day = 100, bool repeat = true, bool known = true) {
        Interval i;
        i.days = days;
        i.serviceNumber = number;
        i.day = day;
        i.repeatService = repeat;
        i.known = known;
        return i;
    };
    const std::vector<Interval> intervals{interval(17), interval(18), interval(48), interval(49), interval(-3),
                                          interval(0, 2, 100, true, false),   // no interval known: "49+"
                                          interval(20, 1),                    // a first service
                                          interval(20, 2, 100, false),        // not a service
                                          interval(20, 2, 300)};              // outside the window
    const auto bands = IntervalBands(intervals, 0, 200);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[0].first, QStringLiteral("0-17"));
    EXPECT_EQ(bands[4].first, QStringLiteral("49+"));
    EXPECT_DOUBLE_EQ(bands[0].second, 100.0 / 6);
    EXPECT_DOUBLE_EQ(bands[1].second, 100.0 / 6);
    EXPECT_DOUBLE_EQ(bands[2].second, 0);
    EXPECT_DOUBLE_EQ(bands[3].second, 100.0 / 6);
    EXPECT_DOUBLE_EQ(bands[4].second, 300.0 / 6);
    // Nothing counted: every band 0.
    for (const auto& b : IntervalBands({interval(20, 1)}, 0, 200)) EXPECT_DOUBLE_EQ(b.second, 0);
}

} // namespace

} // namespace ConceptionRates_tests
