// The herd production summary's figures worked out by hand on a small event
// stream: its dates and windows, the per-recording columns with dry periods
// and animals in milk, the herd details with an in-calf maiden heifer, the
// fertility snapshots, conception, lameness rates, the cull rule and the
// benchmark fields.
#include "app/reports/summaries/ProductionSummaryData.h"

#include "app/Globals.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace ProductionSummary_tests {

namespace {

using namespace summarydata;

std::int32_t D(int y, int m, int d) { return DayOf(vb::DateSerial(y, m, d)); }

SummaryEvent ev(std::int32_t lsid, std::int32_t day, char type, std::int32_t lact, std::int32_t dim = 0)
{
    SummaryEvent e;
    e.lsid = lsid;
    e.day = day;
    e.type = QLatin1Char(type);
    e.lactNo = lact;
    e.daysInMilk = dim;
    return e;
}

SummaryEvent serve(std::int32_t lsid, std::int32_t day, std::int32_t lact, std::int32_t dim, std::int32_t due)
{
    SummaryEvent e = ev(lsid, day, 'S', lact, dim);
    e.serveNo = 1;
    e.servePregnant = true;
    e.serveDue = due;
    return e;
}

SummaryEvent recording(std::int32_t lsid, std::int32_t day, std::int32_t lact, std::int32_t dim, double y, double fat,
                       double scc)
{
    SummaryEvent e = ev(lsid, day, 'R', lact, dim);
    e.yield = y;
    e.fat = fat;
    e.protein = 3.3;
    e.scc = scc;
    return e;
}

class ProductionSummaryFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!xavora::pf) xavora::CreateGlobalObjects();
    }
    // Report date 10 Jun 2024, the newest recording: the reference date is
    // the working date, 15 Jun 2024.  Dry periods of 60 days.
    static ProductionDates dates()
    {
        return MakeProductionDates(vb::DateSerial(2024, 6, 10), vb::DateSerial(2024, 6, 15), 50, 60,
                                   {D(2024, 6, 10), D(2024, 5, 10), D(2024, 4, 10), D(2024, 3, 10)});
    }
    // Cow 1: calved 20 Jun 2023 (lactation 2), in calf to a service on day
    // 74, due 1 Jul 2024 (a projected calving), lame on 20 May 2024,
    // recorded in May and June.  Cow 2: a maiden heifer in calf to a service
    // of 1 May 2023, calved 7 Feb 2024, recorded in June.
    static std::vector<SummaryEvent> herd()
    {
        return {ev(1, D(2022, 1, 1), 'A', 0),
                ev(1, D(2023, 6, 20), 'B', 2, 1),
                serve(1, D(2023, 9, 1), 2, 74, D(2024, 7, 1)),
                recording(1, D(2024, 5, 10), 2, 326, 25, 4.0, 150),
                ev(1, D(2024, 5, 20), 'L', 2, 336),
                recording(1, D(2024, 6, 10), 2, 357, 20, 4.2, 250),
                [] {
                    SummaryEvent due = ev(1, D(2024, 7, 1), 'B', 2, 378);
                    due.dueDate = true;
                    return due;
                }(),
                ev(2, D(2022, 3, 1), 'A', 0),
                serve(2, D(2023, 5, 1), 0, 0, D(2024, 2, 7)),
                ev(2, D(2024, 2, 7), 'B', 1, 1),
                recording(2, D(2024, 6, 10), 1, 125, 18, 4.4, 90)};
    }
    static std::int32_t birth(std::int32_t lsid) { return lsid == 1 ? D(2020, 1, 1) : D(2021, 1, 1); }
};

TEST_F(ProductionSummaryFigures, DatesAndWindows)
{
    const ProductionDates d = dates();
    EXPECT_EQ(d.R, D(2024, 6, 15));
    EXPECT_EQ(d.H[2], D(2023, 6, 10));
    EXPECT_EQ(d.F[1], D(2024, 4, 26));
    EXPECT_EQ(d.F[4], D(2023, 6, 14));
    EXPECT_EQ(d.F[5], D(2022, 6, 13));
    const struct {
        Span span;
        std::int32_t start, end;
    } windows[] = {
        {d.C[1], D(2024, 3, 1), D(2024, 6, 15)},  {d.C[2], D(2023, 12, 1), D(2024, 2, 29)},
        {d.C[3], D(2023, 6, 11), D(2024, 6, 15)}, {d.C[4], D(2022, 12, 1), D(2023, 5, 31)},
        {d.L[1], D(2024, 5, 12), D(2024, 6, 10)}, {d.L[3], D(2023, 6, 9), D(2024, 6, 10)},
        {d.L[4], D(2022, 6, 7), D(2023, 6, 8)},   {d.M[1], D(2024, 5, 11), D(2024, 6, 10)},
        {d.M[2], D(2024, 3, 11), D(2024, 6, 10)}, {d.M[3], D(2024, 3, 10), D(2024, 6, 10)},
    };
    for (const auto& w : windows) {
        EXPECT_EQ(w.span.start, w.start);
        EXPECT_EQ(w.span.end, w.end);
    }
    EXPECT_EQ(d.N, 4);
    // A report date that is not the newest recording is its own reference.
    EXPECT_EQ(MakeProductionDates(vb::DateSerial(2024, 6, 12), vb::DateSerial(2024, 6, 15), 50, 0, {D(2024, 6, 10)}).R,
              D(2024, 6, 12));
    // No recording: the recording windows catch nothing.
    const ProductionDates none = MakeProductionDates(vb::DateSerial(2024, 6, 12), vb::DateSerial(2024, 6, 15), 50, 0, {});
    EXPECT_EQ(none.N, 0);
    EXPECT_FALSE(none.M[1].Holds(D(2024, 6, 1)));
    // The yield chart ends at the end of the recording's month from the 11th.
    EXPECT_EQ(YieldChartSpan(D(2024, 6, 10)).end, D(2024, 5, 31));
    EXPECT_EQ(YieldChartSpan(D(2024, 6, 11)).end, D(2024, 6, 30));
}

TEST_F(ProductionSummaryFigures, PageFiguresOfASmallHerd)
{
    const ProductionDates d = dates();
    const ProductionTallies t = WalkProductionEvents(herd(), d, {}, birth);
    const ProductionPage p = ProductionPageFigures(d, t);
    const struct {
        const char* label;
        const char* text;
    } expected[] = {
        // The newest recording: 38 litres from two, one over 200,000 cells of
        // two in milk; cow 1 dry from 2 May (60 days before her due date).
        {"lblCurTYD", "38.0"}, {"lblCurYCD", "19.0"}, {"lblCurFat", "4.29"}, {"lblCurSCC", "174"},
        {"lblCurDry", "60"}, {"lblCurCellsml", "50.0"},
        {"lblPrevTYD", "25.0"}, {"lblPrevYCD", "25.0"},
        {"lbl3MthTYD", "21.0"}, {"lbl3MthYCD", "21.0"},
        // The oldest recording of the year list has no yield.
        {"lbl12MthTYD", ""}, {"lbl12MthYCD", ""},
        // Herd details: a cow and a heifer in milk; the maiden heifer in calf a year ago.
        {"lblThisCiM", "1"}, {"lblThisHiM", "1"}, {"lblThisTotalHerd", "2"}, {"lblLastInCalfRep", "1"},
        {"lblLastTotalHerd", "0"},
        // Cow 1 due 377 days after calving, in calf on day 74; cow 2 calved
        // 37 days before F2 and not yet served.
        {"lbl50DCI", "377"}, {"lbl50D100d", "1.00"}, {"lbl50D300d", "0.00"}, {"lbl50DYTC", ""},
        {"lbl3MthYTC", "100"},
        // Conception on day 74 falls in the twelve months only.
        {"lbl12MthCtC", "74"}, {"lbl3MthCtC", ""},
        // One lameness case over 60 cow-days (the month) and 482 (the year).
        {"lblCurOLR", "608"}, {"lbl12mthOLR", "76"},
        {"lblThisRec", "10 Jun '24"}, {"lblLastRec", "10 May '24"}, {"lblLastYearRec", "10 Mar '24"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(p.labels.value(QString::fromLatin1(e.label)), QString::fromLatin1(e.text)) << e.label;
}

TEST_F(ProductionSummaryFigures, ACullDateFromTheFirstEventKeepsTheCowOutOfTheFertilityFigures)
{
    std::vector<SummaryEvent> events = herd();
    for (SummaryEvent& e : events)
        if (e.lsid == 1) e.cullDay = D(2022, 1, 1);
    const ProductionDates d = dates();
    const ProductionPage p = ProductionPageFigures(d, WalkProductionEvents(events, d, {}, birth));
    EXPECT_EQ(p.labels.value(QStringLiteral("lbl50DCI")), QString());
    EXPECT_EQ(p.labels.value(QStringLiteral("lbl50D100d")), QString());
    // She still counts in production and in the herd.
    EXPECT_EQ(p.labels.value(QStringLiteral("lblCurTYD")), QStringLiteral("38.0"));
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisCiM")), QStringLiteral("1"));
}

TEST_F(ProductionSummaryFigures, BenchmarkFieldsInTheirOrder)
{
    const ProductionDates d = dates();
    const std::vector<BenchmarkValue> v = ProductionBenchmarkValues(d, WalkProductionEvents(herd(), d, {}, birth));
    QStringList heads;
    for (std::size_t i = 0; i < 13 && i < v.size(); ++i) heads << v[i].section + v[i].field;
    EXPECT_EQ(heads, QStringList({"HD2", "HD1", "HD4", "HD3", "HD5", "HD6", "HD7", "HD22", "HD21", "HD24", "HD23",
                                  "HD25", "HD26"}));
    EXPECT_TRUE(v[0].isCount);
    EXPECT_EQ(v[4].count, 2);
    // The average age of the two at the report date, in days.
    const double ages = (D(2024, 6, 10) - D(2020, 1, 1) + 1) + (D(2024, 6, 10) - D(2021, 1, 1) + 1);
    EXPECT_EQ(v[6].text, FormatNumber(ages / 2, "###0"));
    auto value = [&](const char* section, const char* field) {
        for (const BenchmarkValue& b : v)
            if (b.section == QLatin1String(section) && b.field == QLatin1String(field)) return b.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(value("PP", "1"), QStringLiteral("38.0"));
    EXPECT_EQ(value("PP", "61"), QString());
    EXPECT_EQ(value("HP", "91"), QStringLiteral("608"));
    EXPECT_EQ(value("PP", "93"), QString());
    // Every field is sent: 13 herd details, 4 x 13 recording figures, 3
    // lameness rates and 6 yields per case.
    EXPECT_EQ(v.size(), 74u);

    // No animals at all: the average age goes as the number 0.
    const std::vector<BenchmarkValue> empty = ProductionBenchmarkValues(d, WalkProductionEvents({}, d, {}, birth));
    EXPECT_TRUE(empty[6].isCount);
    EXPECT_EQ(empty[6].count, 0);
    EXPECT_EQ(empty[4].count, 0);
}

} // namespace

} // namespace ProductionSummary_tests
