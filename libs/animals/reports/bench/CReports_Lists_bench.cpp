// The vets' action list of a large herd visit laid into the grid (3,000
// animals, each with three events, detailed), its regrouping after a sort by
// code, and the event list's layout over 30,000 bound events.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The labels below spell out the sizes as text, so they have to change together with these
// constants.
constexpr int kAnimals = 3000;
constexpr int kEvents = 30000;

// Sets up the shared library objects for one benchmark and drops them at its end. Each benchmark
// declares it first, so it is destroyed last, after the grid and the report object that work with
// these globals. The QApplication outlives it and is reused by the next one.
struct Globals {
    Globals()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "UlvAnimals_bench";
            static char* argv[] = {name, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QApplication(argc, argv);
        }
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::pf = std::make_shared<PublicFunctions>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    }
    ~Globals()
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
    }
};

// Builds 12,000 records in memory, four per animal: the first carries no action, the next three
// carry events 1 to 3. The columns not set below, such as DiM or LastCalved, keep what AddNew
// gives them.
std::shared_ptr<jet::ado::Recordset> vetsListData()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    const char* fields[] = {"LSIDNo", "LSMgtCode", "LSMgtCodeSort", "SexDesc", "SexReal", "SexSort", "Group",
                            "GroupFull", "Basis", "LastCalved", "LastCalvedSort", "DiM", "DiMSort", "LactNo",
                            "LactNoSort", "AgeDays", "AgeMonths", "Status", "FromToday", "FromTodaySort",
                            "NoServes", "NoServesSort", "ActionDate", "ActionDateSort", "ActionDesc",
                            "ActionComment", "ActionType", "ActionTypeSort"};
    // The columns are appended before Open, since an ADO recordset takes no new fields once it is
    // open.
    for (const char* f : fields) rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 60);
    rs->Open();
    for (int a = 0; a < kAnimals; ++a) {
        // Gives 2,000 cows (0), 800 heifers (1) and 200 bulls (2), already in sex order. The sort
        // code is padded to six digits so that it sorts as text: animal 10 becomes 000010 and
        // follows 000002.
        const int sexSort = a < 2000 ? 0 : a < 2800 ? 1 : 2;
        for (int e = 0; e < 4; ++e) {
            rs->AddNew();
            // Writes into the current record, so it is valid only between AddNew and Update.
            auto set = [&rs](const char* f, const QString& v) { rs->Fields(f) = vb::Variant(v); };
            set("LSIDNo", QString::number(100000 + a));
            set("LSMgtCode", QString::number(a + 1));
            set("LSMgtCodeSort", QStringLiteral("%1").arg(a + 1, 6, 10, QLatin1Char('0')));
            set("SexDesc", sexSort == 0 ? QStringLiteral("Cow") : sexSort == 1 ? QStringLiteral("Heifer") : QStringLiteral("Bull"));
            set("SexReal", sexSort == 2 ? QStringLiteral("M") : QStringLiteral("F"));
            set("SexSort", QString::number(sexSort));
            set("GroupFull", QStringLiteral("Milking"));
            set("AgeDays", QString::number(700 + a));
            set("ActionDate", e ? QStringLiteral("01/0%1/25").arg(e) : QString());
            set("ActionDateSort", QString::number(e ? 45600 + e : 0));
            set("ActionDesc", e ? QStringLiteral("Event %1").arg(e) : QString());
            set("ActionType", e == 0 ? QString() : e == 2 ? QStringLiteral("ZM") : QStringLiteral("ZZ"));
            set("ActionTypeSort", e ? QStringLiteral("1") : QStringLiteral("0"));
            rs->Update();
        }
    }
    return rs;
}

void BM_VetsActionListDetailed(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = vetsListData();
    // The passes share one grid and one recordset, so from the second pass on the list is laid out
    // over the one before.
    for (auto _ : state) r.FormatVetsActionList(true, true);
    state.counters["rows"] = double(grid.Rows());
    state.SetLabel("3,000 animals, 9,000 events");
}

void BM_VetsActionListRegroupedAfterASort(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = vetsListData();
    // Lays the list out once, untimed; the two columns are then looked up by field name and not by
    // a fixed position.
    r.FormatVetsActionList(true, true);
    const long code = r.ListCol(QStringLiteral("LSMgtCode")), dim = r.ListCol(QStringLiteral("DiM"));
    for (auto _ : state) {
        // Sorting by DiM takes the groups away outside the timing, so each timed call has to build
        // them anew; without it, passes after the first would start from a list already grouped by
        // code.
        state.PauseTiming();
        r.FormatVetsActionList3(dim);   // groups off
        state.ResumeTiming();
        r.FormatVetsActionList3(code);
    }
}

void BM_EventListLayout(benchmark::State& state)
{
    Globals globals;
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    // One record is enough for the report object here: the 30,000 events are rows set up directly
    // in the grid.
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adVarChar, 10);
    rs->Open();
    rs->AddNew();
    rs->Fields("LSIDNo") = vb::Variant(QStringLiteral("1"));
    rs->Update();
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = rs;
    for (auto _ : state) {
        state.PauseTiming();
        // The grid's shape is set again before each pass, untimed, so that every layout starts
        // from the same 16 columns and one heading row.
        grid.Cols(16);
        grid.Rows(kEvents + 1);
        grid.FixedRows(1);
        // Puts a text into rows 1, 98, 195 and so on up to 29,974, which makes 310 filled cells in
        // column 7.
        for (long row = 1; row <= kEvents; row += 97) grid.TextMatrix(row, 7, QStringLiteral("Metacam"));
        state.ResumeTiming();
        r.FormatViewAmendEvents(true, false, false);
    }
    state.SetLabel("30,000 events");
}

} // namespace

// No iteration count is given for these three, so the library picks it and may call a function
// several times; everything before the loop is then built again, outside the timing.
BENCHMARK(BM_VetsActionListDetailed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VetsActionListRegroupedAfterASort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventListLayout)->Unit(benchmark::kMillisecond);
