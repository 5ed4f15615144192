// The main screen's dashboard built from the month records of a 3,000-cow
// herd (goal: under 0.5 s): the one pass over the records and the services,
// and the ten graphs and gauges drawn on a main-screen stand-in.
#include "app/Globals.h"
#include "app/main/Dashboard.h"
#include "app/main/DashboardData.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Dashboard_bench {

namespace {

constexpr int kAnimals = 3000;
constexpr int kMonths = 10;

// Every record starts as blanks at its full width, so a column that is not filled reads as spaces
// and the later columns keep their positions.
QString Padded(int width) { return QString(width, QLatin1Char(' ')); }

// Columns count from 1. The text overwrites as many characters as it has, so the record keeps its
// length only while the text ends inside it.
void Put(QString& rec, int col, const QString& text) { rec.replace(col - 1, text.size(), text); }
// Right-aligns the number with leading spaces. The width is a minimum: a longer number is not cut
// and would spill into the next column.
void PutNum(QString& rec, int col, int width, long v) { Put(rec, col, QStringLiteral("%1").arg(v, width)); }

// A herd of cows in lactations 1 to 6, in-calf maiden heifers and
// youngstock, each with full records in every month and three services.
void MakeHerd()
{
    // Services are appended below, so a list left by an earlier benchmark has to go first;
    // otherwise its ten entries would stay and the resize would cut off the new ones.
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
    // A fixed date keeps the service dates the same on every run.
    const vb::Date today = vb::DateSerial(2026, 12, 1);
    for (int id = 1; id <= kAnimals; ++id) {
        // The last digit of the number decides the kind: 0 to 7 gives 2,400 cows, 8 gives 300
        // heifers and 9 gives 300 youngstock.
        const bool cow = id % 10 < 8;
        const bool heifer = id % 10 == 8;
        xavora::MonthlyAnimalRecords recs(kMonths);
        for (int m = 0; m < kMonths; ++m) {
            QString r1 = Padded(179), r2 = Padded(49), r3 = Padded(18);
            Put(r1, 1, QStringLiteral("UK%1").arg(id, 12, 10, QLatin1Char('0')));
            // Half of the youngstock are male: 9, 29 and 49 are, 19 and 39 are not.
            Put(r1, 74, id % 10 == 9 && id % 20 == 9 ? QStringLiteral("M") : QStringLiteral("F"));
            if (cow || heifer) PutNum(r1, 147, 2, heifer ? 0 : 1 + id % 6);
            // Only the month 0 record of every 97th animal (30 in all) says sold; both words fill
            // five columns.
            Put(r1, 149, id % 97 == 0 && m == 0 ? QStringLiteral("SOLD ") : QStringLiteral("ALIVE"));
            PutNum(r1, 174, 2, 30);
            if (cow) {
                PutNum(r1, 176, 2, id % 3 == 0 ? 10 : 0);
                PutNum(r1, 178, 2, 20);
                PutNum(r2, 1, 2, 1 + id % 7);
                Put(r2, 3, QString::number((id + m) % 2));
                Put(r2, 4, QStringLiteral("1"));
                PutNum(r2, 5, 3, (id + m) % 23 == 0 ? 1 : 0);
                PutNum(r2, 8, 3, (id + m) % 31 == 0 ? 1 : 0);
                PutNum(r2, 11, 2, 3);
                PutNum(r2, 13, 2, 2 + (id % 3));
                Put(r2, 15, QString::number(id % 4 == 0 ? 1 : 0));
                PutNum(r2, 26, 5, 60 + id % 40);
                Put(r2, 31, QStringLiteral("1"));
                PutNum(r2, 32, 5, id % 50);
                Put(r2, 37, QStringLiteral("1"));
                PutNum(r2, 38, 5, 200 + id % 30);
                Put(r2, 43, QStringLiteral("1"));
                PutNum(r2, 44, 5, 55 + id % 10);
                Put(r2, 49, QStringLiteral("1"));
                PutNum(r3, 1, 5, 7000 + id % 900);
                Put(r3, 6, QStringLiteral("1"));
                Put(r3, 7, QString::number(id % 7 == 0 ? 1 : 0));
                Put(r3, 8, QStringLiteral("1"));
                PutNum(r3, 9, 5, 25000);
            } else if (heifer) {
                // Ten characters from column 16 end at column 25, just before the number that cows
                // have at column 26.
                Put(r2, 16, QStringLiteral("01/09/2027"));
            }
            recs[static_cast<size_t>(m)] = {r1, r2, r3};
        }
        xavora::g_dicMonthlyAnimalRecords[id] = std::move(recs);
        if (cow) {
            std::vector<xavora::AnimalService>& s = xavora::g_dicAnimalServices[id];
            for (int k = 0; k < 3; ++k) {
                // Newest first, 45 days apart: cow 1 gets services 21, 66 and 111 days before the
                // fixed date.
                const vb::Date svc(today.serial - 20 - 45 * k - id % 30);
                xavora::AnimalService& service = s.emplace_back();
                service.dtmService = vb::Variant(svc);
                // Lies 17 to 56 days before the service, independent of the 45-day spacing.
                service.dtmPrevious = vb::Variant(vb::Date(svc.serial - 17 - (id + k) % 40));
                service.intMonth = k * 2;
            }
            // Adds seven default-constructed entries behind the three real ones, which the timed
            // code then has to cope with.
            s.resize(10);   // trailing empty columns
        }
    }
}

std::unique_ptr<forms::Form> MakeForm()
{
    auto form = std::make_unique<forms::Form>(QStringLiteral("frmIntro"));
    static const char* titles[10] = {"lblsgherd1", "lblsgFert1", "lblsgFert2", "lblsgFert3", "lblsgMas1",
                                     "lblsgMas2",  "lblsgHlt1",  "lblsgHlt2",  "lblsgMlk1",  "lblsgMlk2"};
    static const int lefts[10] = {120, 1605, 3030, 3960, 4965, 5895, 6900, 7830, 8835, 9765};
    auto* holder = form->Add<forms::PictureBox>(QStringLiteral("picGraphholder"));
    holder->Move(60, 120, 11325, 4125);
    for (int i = 0; i < 10; ++i) {
        // The three wide slots match the gaps in the left positions: slot 0 ends at 120 + 1410 =
        // 1530, before slot 1 at 1605.
        const int width = (i == 0 || i == 1 || i == 9) ? 1410 : 915;
        form->Add<forms::PictureBox>(QStringLiteral("picGraph"), holder, i)->Move(lefts[i], 900, width, 3165);
        form->Add<forms::Label>(QLatin1String(titles[i]), holder)->Move(lefts[i], 300, width, 585);
    }
    return form;
}

void BM_DashboardFigures(benchmark::State& state)
{
    xavora::CreateGlobalObjects();
    MakeHerd();
    for (auto _ : state) {
        const xavora::dashboard::Figures f = xavora::dashboard::GatherFigures(false);
        // Keeps the compiler from dropping work whose result is otherwise unused.
        benchmark::DoNotOptimize(xavora::dashboard::BuildSlotGraphs(f));
    }
    state.SetLabel("goal < 0.5 s (figures of 3,000 animals)");
}

void BM_DashboardGraphsAndGauges(benchmark::State& state)
{
    xavora::CreateGlobalObjects();
    MakeHerd();
    std::unique_ptr<forms::Form> form = MakeForm();
    // Each pass draws on the same form, so later passes meet the controls as the earlier ones left
    // them.
    for (auto _ : state) xavora::BuildDashboardGraphs(*form, false);
    state.SetLabel("goal < 0.5 s (ten graphs and gauges of 3,000 animals)");
    // Releases the herd, which would otherwise stay in the globals after the benchmark.
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
}

} // namespace

// A fixed count of five passes replaces the library's own choice; building the herd comes before
// the timed loop.
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DashboardGraphsAndGauges)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace Dashboard_bench
