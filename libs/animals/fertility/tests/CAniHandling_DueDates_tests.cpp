// The due dates of planned fertility actions, worked out from the engine's
// state after one animal's events: heifers and cows, heat and service,
// returns, diagnosis, drying off, calving, the vet's checks, the cap and the
// caching of looked-up day counts.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"

#include "platform/jet/Recordset.h"

#include <gtest/gtest.h>

using namespace fertility_test;

// The wrappers below fix the stock type and, except where a test passes its own, a cap of -1 and
// an empty report date. Day counts go in and out by reference: -1 asks for a lookup, and the count
// found is left in the variable for the next call.
class CAniHandlingDueDatesTest : public FertilityHerd {
protected:
    // Passes the animal's events through the engine.
    void feed(int id, vb::Date dob)
    {
        // A new engine for every call, so nothing carries over from the animal fed before. Events
        // added after a feed are not seen until the animal is fed again.
        f = std::make_unique<CFertility>();
        f->Init_Class();
        f->CreateFertilityRecordset(id);
        auto rs = f->FertilityRecordset();
        f->InitialiseAnimal(id, dob, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("B1"),
                            QStringLiteral("HO"));
        // An animal without events has no row to move to; the engine then keeps just the state set
        // by InitialiseAnimal, which is what the heifer test relies on.
        if (!(rs->BOF_() && rs->EOF_()))
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                // Neither call takes a row: the engine works on the record that the loop has made
                // current, and the event type has to be set before the record is processed.
                f->SetEventType();
                f->ProcessFertilityRecord();
            }
    }
    vb::Date firstHeat(std::int32_t& n, std::int32_t cap = -1, vb::Date report = {})
    {
        return h.GetFirstHeatDueDate(*f, n, type, cap, report);
    }
    vb::Date dryOff(std::int32_t& n) { return h.GetDryOffDueDate(*f, n, type); }
    vb::Date serve(std::int32_t& heifer, std::int32_t& vwp, std::int32_t& ret)
    {
        return h.GetServeDueDate(*f, heifer, vwp, ret, type, -1, vb::Date());
    }
    vb::Date firstReturn(std::int32_t& n) { return h.GetFirstReturnDate(*f, n, type, -1, vb::Date()); }
    vb::Date secondReturn(std::int32_t& n) { return h.GetSecondReturnDate(*f, n, type, -1, vb::Date()); }
    vb::Date pdDue(std::int32_t& n, bool excludeUE = false) { return h.GetPDDueDate(*f, n, type, excludeUE, -1, vb::Date()); }
    vb::Variant calving() { return h.GetCalvingDueDate(*f); }
    // Takes the waiting period before the heifer count, the reverse of serve(). Both are plain
    // integers, so swapped arguments would still compile.
    vb::Date notServed(std::int32_t& vwp, std::int32_t& heifer, std::int32_t afterFailure)
    {
        return h.GetNotServedActionDate(*f, vwp, heifer, type, -1, vb::Date(), afterFailure);
    }
    vb::Date postNC(vb::Date visit, std::int32_t from, std::int32_t to) { return h.GetPostNCActionDate(*f, visit, from, to); }
    vb::Date preNC(vb::Date visit, std::int32_t from, std::int32_t to) { return h.GetPreNCActionDate(*f, visit, from, to); }

    CAniHandling h;
    std::unique_ptr<CFertility> f;
    QString type = QStringLiteral("B1");
};

TEST_F(CAniHandlingDueDatesTest, HeiferIsServedByAgeAndHasNoHeatOrDryingOffDate)
{
    animal(1, "H", day(2021, 1, 1));
    feed(1, day(2021, 1, 1));
    std::int32_t heat = -1, dry = -1, heifer = -1, vwp = -1, ret = -1;
    EXPECT_EQ(firstHeat(heat), vb::Date());
    EXPECT_EQ(dryOff(dry), vb::Date());
    EXPECT_EQ(heat, -1);   // a rule whose condition fails looks nothing up
    // No heat or service is on file, so age decides: 450 days from 1 January 2021 is 27 March
    // 2022.
    EXPECT_EQ(serve(heifer, vwp, ret), day(2021, 1, 1) + 450);
    EXPECT_EQ(heifer, 450);
    EXPECT_EQ(vwp, -1);
    std::int32_t own = 0;
    EXPECT_EQ(serve(own, vwp, ret), day(2021, 1, 1));   // a count of 0 is used as 0
    std::int32_t nsHeifer = -1;
    // There is no failed diagnosis for the 18 days to count from, so the age rule applies here
    // too.
    EXPECT_EQ(notServed(vwp, nsHeifer, 18), day(2021, 1, 1) + 450);
}

TEST_F(CAniHandlingDueDatesTest, CowAfterCalvingAndHeat)
{
    animal(2, "C", day(2019, 1, 1));
    use(2, kCalving, day(2023, 1, 1));
    feed(2, day(2019, 1, 1));
    std::int32_t heat = -1, heifer = -1, vwp = -1, ret = -1;
    EXPECT_EQ(firstHeat(heat), day(2023, 1, 26));   // default 25 days
    EXPECT_EQ(heat, 25);
    EXPECT_EQ(serve(heifer, vwp, ret), day(2023, 2, 15));   // waiting period 45
    EXPECT_EQ(vwp, 45);
    // Without a recorded heat the return period is not needed and stays unread. That leaves ret at
    // -1, so the later call looks it up and finds the new parameter.
    EXPECT_EQ(ret, -1);

    // A recorded heat gives the service date whatever the waiting period,
    // and a parameter on file replaces the default.
    use(2, kHeat, day(2023, 1, 30));
    parameter("BMFATRetP", "21");
    feed(2, day(2019, 1, 1));
    // Reset from 45, so that the check below can show that the waiting period was not looked up
    // again.
    vwp = -1;
    // 30 January plus 21 days. The waiting period alone would have given 15 February.
    EXPECT_EQ(serve(heifer, vwp, ret), day(2023, 2, 20));
    EXPECT_EQ(ret, 21);
    EXPECT_EQ(vwp, -1);
    // First return from the heat (no diagnosis).
    std::int32_t r1 = -1;
    EXPECT_EQ(firstReturn(r1), day(2023, 2, 20));
}

TEST_F(CAniHandlingDueDatesTest, ServedCowWithPositiveDiagnosis)
{
    animal(3, "C", day(2019, 1, 1));
    use(3, kCalving, day(2022, 6, 1));
    use(3, kService, day(2022, 9, 1));
    pd(3, day(2022, 10, 20), "+");
    feed(3, day(2019, 1, 1));
    // A zero date means no due date. The checks that follow are worked out from Due(), so the test
    // stops here if there is none.
    ASSERT_GT(f->Due().serial, 0.0);
    std::int32_t r1 = -1, r2 = -1, dry = -1, pdDays = -1, heat = -1, heifer = -1, vwp = -1, ret = -1;
    EXPECT_EQ(firstReturn(r1), day(2022, 9, 19));
    EXPECT_EQ(secondReturn(r2), day(2022, 10, 7));
    EXPECT_EQ(r2, 36);   // twice the return period is kept
    // The second call gets 36 and must use it as it stands. Doubling it again would give 72 days
    // and 12 November.
    EXPECT_EQ(secondReturn(r2), day(2022, 10, 7));
    EXPECT_EQ(dryOff(dry), f->Due() - 60);
    EXPECT_EQ(pdDue(pdDays), vb::Date());   // already diagnosed
    EXPECT_EQ(vb::CDate(calving()), f->Due());
    EXPECT_EQ(firstHeat(heat), vb::Date());   // a due date stands
    EXPECT_EQ(serve(heifer, vwp, ret), vb::Date());

    // Only seen in heat and diagnosed positive: no return is expected.
    animal(4, "C", day(2019, 1, 1));
    use(4, kCalving, day(2022, 6, 1));
    use(4, kHeat, day(2022, 8, 1));
    pd(4, day(2022, 9, 10), "+");
    // Replaces the engine, so cow 3's service and due date cannot affect the results for cow 4.
    feed(4, day(2019, 1, 1));
    std::int32_t r = -1;
    EXPECT_EQ(firstReturn(r), vb::Date());
    EXPECT_EQ(secondReturn(r), vb::Date());
}

TEST_F(CAniHandlingDueDatesTest, DiagnosisDueAndNotServedAfterAFailure)
{
    animal(5, "C", day(2019, 1, 1));
    use(5, kCalving, day(2022, 11, 1));
    use(5, kService, day(2023, 1, 10));
    feed(5, day(2019, 1, 1));
    std::int32_t pdDays = -1;
    // 10 January plus 32 days; the service has no diagnosis after it yet.
    EXPECT_EQ(pdDue(pdDays), day(2023, 2, 11));   // 32 days by default
    EXPECT_EQ(pdDays, 32);

    // A negative diagnosis 80 days after calving: service due 18 days after it.
    animal(6, "C", day(2019, 1, 1));
    use(6, kCalving, day(2022, 6, 1));
    use(6, kService, day(2022, 7, 20));
    pd(6, day(2022, 8, 20), "-");
    feed(6, day(2019, 1, 1));
    // The date after a failure depends on this status, so a wrong one ends the test before the
    // dates are compared.
    ASSERT_EQ(f->FertilityStatus(), QStringLiteral("PD-"));
    std::int32_t vwp = -1, heifer = -1;
    // 20 August plus 18 days is 7 September, later than the end of the waiting period on 16 July.
    EXPECT_EQ(notServed(vwp, heifer, 18), day(2022, 9, 7));
    // With 0 days after a failure the diagnosis is left out of account, and the date falls back to
    // the waiting period from 1 June.
    EXPECT_EQ(notServed(vwp, heifer, 0), day(2022, 7, 16));   // calving + 45
}

TEST_F(CAniHandlingDueDatesTest, CapDropsDatesMoreThanItsDaysBeforeTheReport)
{
    const vb::Date report = day(2023, 3, 1);
    struct Case {
        vb::Date calved;
        std::int32_t cap;
        vb::Date report;
        // An empty date stands for a heat date that the cap has dropped.
        vb::Date expected;
    };
    const Case cases[] = {
        {day(2022, 12, 6), 60, report, day(2022, 12, 31)},   // exactly 60 days before: stays
        {day(2022, 12, 5), 60, report, vb::Date()},          // 61 days: dropped
        {day(2022, 12, 5), 0, report, day(2022, 12, 30)},    // no cap
        {day(2022, 12, 5), 60, vb::Date(), day(2022, 12, 30)},
    };
    animal(7, "C", day(2019, 1, 1));
    for (const Case& c : cases) {
        // Leaves the one cow with a single calving in each case; otherwise the calvings of earlier
        // cases would be fed as well.
        run("DELETE FROM Usage");
        use(7, kCalving, c.calved);
        feed(7, day(2019, 1, 1));
        // Starts at -1 in each case, so the default of 25 days is looked up afresh: 6 December
        // gives 31 December, 60 days before the report.
        std::int32_t heat = -1;
        EXPECT_EQ(firstHeat(heat, c.cap, c.report), c.expected) << c.calved.serial << " cap " << c.cap;
    }
}

TEST_F(CAniHandlingDueDatesTest, CalvingChecksIncludeBothEndsOfTheirWindows)
{
    animal(8, "C", day(2019, 1, 1));
    use(8, kCalving, day(2023, 1, 1));
    feed(8, day(2019, 1, 1));
    const vb::Date calved = day(2023, 1, 1);
    // The visit only decides whether the check is due. The date returned is the day the window
    // opens, 22 January, for a visit on day 21 as well as on day 35.
    EXPECT_EQ(postNC(calved + 21, 21, 35), calved + 21);
    EXPECT_EQ(postNC(calved + 35, 21, 35), calved + 21);
    EXPECT_EQ(postNC(calved + 36, 21, 35), vb::Date());
    EXPECT_EQ(postNC(calved + 20, 21, 35), vb::Date());
    EXPECT_EQ(postNC(calved + 25, -1, 35), vb::Date());   // switched off

    animal(9, "C", day(2019, 1, 1));
    use(9, kCalving, day(2022, 6, 1));
    use(9, kService, day(2022, 9, 1));
    feed(9, day(2019, 1, 1));
    // Taken from the engine, so the window checks hold whatever gestation length it uses.
    const vb::Date due = f->Due();
    ASSERT_GT(due.serial, 0.0);
    // Here the two counts run back from the due date, so the larger one, 60, opens the window and
    // 15 closes it. As above, the opening day is returned for a visit at either end.
    EXPECT_EQ(preNC(due - 60, 15, 60), due - 60);
    EXPECT_EQ(preNC(due - 15, 15, 60), due - 60);
    EXPECT_EQ(preNC(due - 14, 15, 60), vb::Date());
    EXPECT_EQ(preNC(due - 61, 15, 60), vb::Date());
    // A visit 30 days before calving lies inside the usual window, so the empty date comes from
    // the -1 alone.
    EXPECT_EQ(preNC(due - 30, 15, -1), vb::Date());
    EXPECT_EQ(postNC(due, 21, 35), vb::Date());   // not calved since
}

