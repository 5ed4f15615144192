// The herd udder-health reports on the fixture herd (3,000 cows, ten years):
// the herd cell-count and mastitis analyses over their full month windows
// (goal: under 3 s each), the action list, the cow performance list and the
// herd summary's figures, each with its engine run; and the report data alone,
// read from the working table one run left behind.  XAVORA_BENCH_HERD names
// the fixture data set; it is copied first and never written.  With
// XAVORA_BENCH_DUMP, the saved queries of the selection a run reads are
// written there too (selection_queries.txt).
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/startup/HerdFixture.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace modOZRI_HerdReports_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);
const QString kSelection = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");

// The columns asked of the selection: every one the udder reports read (the
// analyses' and the drying-off lists'), or those the run named reads.
enum class Columns { Every, ActionList, CowPerformance, HerdSummary };

// The report screen's selection of the enterprise's females, saved as kSelection.
void SaveSelection(Columns columns)
{
    auto db = xavora::g->DBDll;
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
    clsAniSelectReturns& r = *sel.Returns;
    if (columns == Columns::Every) {
        for (bool* flag : {&r.DestinationData, &r.SaleData, &r.SourceData, &r.DueDate, &r.LactNo, &r.EarTag, &r.MgtCode,
                           &r.PedDetail})
            *flag = true;
    } else if (columns == Columns::HerdSummary) {
        // The herd summary's own selection: the numbers alone (the run finds
        // the due dates of the cows in the herd itself).
    } else {
        // The cow lists: tags, names, codes, and for the action list the
        // lactation numbers (the cow performance list works out the due
        // dates of the cows it shows itself).
        for (bool* flag : {&r.EarTag, &r.MgtCode}) *flag = true;
        r.LactNo = columns == Columns::ActionList;
    }
    sel.Selection->LSIDType = QStringLiteral("B1");
    sel.Selection->RealSex = QStringLiteral("F");
    db->CreateQueryDef(kSelection, sel.sql());
    // The saved queries the selection wrote, by name, beside the rows.
    udderbench::Dump queries(QStringLiteral("selection_queries"));
    for (int i = 0; queries.on() && i < db->QueryDefs().Count(); ++i)
        queries.line(db->QueryDefs().Item(i)->Name() + QStringLiteral(":\n") + db->QueryDefs().Item(i)->SQL() + QLatin1Char('\n'));
}

struct Herd : benchdataset::OpenedHerd {
    vb::Date recDate;
    explicit Herd(Columns columns = Columns::Every) : OpenedHerd(kToday)
    {
        if (!ok) return;
        ulvanimals::g = xavora::g;
        SaveSelection(columns);
        recDate = Animal_Functions::GetLastRecordingDate(QStringLiteral("B1"));
    }
};

#define NEED_HERD(herd, ...)                                                     \
    Herd herd{__VA_ARGS__};                                                      \
    if (!herd.ok) {                                                              \
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");      \
        return;                                                                  \
    }

void BM_HerdCellCountAnalysis(benchmark::State& state)
{
    NEED_HERD(herd)
    long lines = 0;
    for (auto _ : state) {
        vb::Variant a, b, c, d, e;
        modOZRI_Indices::RunHPSCCReport(herd.recDate, QStringLiteral("B1"), kSelection, a, b, c, d, e,
                                        QStringLiteral(">= 1"), QString(), QString(), true);
        modOZRI_Indices::AdoRecordsetPtr rsLines;
        vb::DictionaryPtr dic;
        jet::RecordsetPtr rsAnimals;
        modOZRI_Indices::GetHPSCCAnimalLines(kSelection, rsLines, dic, rsAnimals, QStringLiteral(">= 1"), QString(), QString());
        lines = rsLines->RecordCount();
        udderbench::Dump tables(QStringLiteral("hpscc_tables"));
        for (const vb::Variant* t : {&a, &b, &c, &d, &e}) tables.line(udderbench::Shown(*t));
        udderbench::Dump(QStringLiteral("hpscc_lines")).rows(*rsLines);
        udderbench::Dump(QStringLiteral("hpscc_animals")).dictionary(*dic);
        udderbench::Dump(QStringLiteral("hpscc_animal_rows")).rows(*rsAnimals);
    }
    state.counters["lines"] = double(lines);
    state.SetLabel("goal < 3 s");
}
BENCHMARK(BM_HerdCellCountAnalysis)->Unit(benchmark::kMillisecond);

void BM_HerdMastitisAnalysis(benchmark::State& state)
{
    NEED_HERD(herd)
    long lines = 0;
    for (auto _ : state) {
        vb::Variant t[8];
        bool noRecordings = false;
        modOZRI_Indices::RunHPMAReport(herd.recDate, QStringLiteral("B1"), kSelection, t[0], t[1], t[2], t[3], t[4], t[5],
                                       t[6], t[7], QStringLiteral(">= 1"), QString(), QString(), noRecordings);
        modOZRI_Indices::AdoRecordsetPtr rsLines;
        vb::DictionaryPtr dic;
        jet::RecordsetPtr rsAnimals;
        modOZRI_Indices::GetHPMAAnimalLines(kSelection, rsLines, dic, rsAnimals, QString());
        lines = rsLines->RecordCount();
        udderbench::Dump tables(QStringLiteral("hpma_tables"));
        for (const vb::Variant& x : t) tables.line(udderbench::Shown(x));
        udderbench::Dump(QStringLiteral("hpma_lines")).rows(*rsLines);
        udderbench::Dump(QStringLiteral("hpma_animals")).dictionary(*dic);
        udderbench::Dump(QStringLiteral("hpma_animal_rows")).rows(*rsAnimals);
    }
    state.counters["lines"] = double(lines);
    state.SetLabel("goal < 3 s");
}
BENCHMARK(BM_HerdMastitisAnalysis)->Unit(benchmark::kMillisecond);

// The two analyses' tables and lines alone, from the working table of one run.
void BM_HerdAnalysesDataOnly(benchmark::State& state)
{
    NEED_HERD(herd)
    const bool mastitis = state.range(0) == 1;
    if (mastitis) {
        // The mastitis run's engine alone, which leaves every row in the table.
        std::int32_t lastYear = 0, last3 = 0;
        vb::DictionaryPtr details, map;
        bool noRecordings = false;
        modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("HPMA"), herd.recDate, QStringLiteral("B1"), kSelection,
                                                   true, false, false, QStringLiteral(">= 1"), QString(), 30, true,
                                                   false, lastYear, last3, true, true, details, map, nullptr,
                                                   noRecordings);
    } else {
        vb::Variant a, b, c, d, e;
        modOZRI_Indices::RunHPSCCReport(herd.recDate, QStringLiteral("B1"), kSelection, a, b, c, d, e,
                                        QStringLiteral(">= 1"), QString(), QString(), true);
    }
    for (auto _ : state) {
        modOZRI_Indices::OZRIReportTable t[8];
        if (mastitis) {
            modOZRI_Indices::BuildHPMATables(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], QStringLiteral(">= 1"),
                                             QString(), QString());
            benchmark::DoNotOptimize(modOZRI_Indices::BuildHPMALines(QString()));
        } else {
            modOZRI_Indices::BuildHPSCCTables(t[0], t[1], t[2], t[3], t[4], QStringLiteral(">= 1"), QString(), QString());
            benchmark::DoNotOptimize(modOZRI_Indices::BuildHPSCCLines(QStringLiteral(">= 1"), QString(), QString()));
        }
    }
    state.SetLabel(mastitis ? "mastitis" : "cell count");
}
BENCHMARK(BM_HerdAnalysesDataOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ActionListAndCowPerformance(benchmark::State& state)
{
    const bool actionList = state.range(0) == 0;
    NEED_HERD(herd, actionList ? Columns::ActionList : Columns::CowPerformance)
    long rows = 0;
    for (auto _ : state) {
        jet::RecordsetPtr rs;
        if (actionList)
            modOZRI_Indices::RunUHALReport(herd.recDate, QStringLiteral("B1"), kSelection, rs, QString(), QString(), QString());
        else
            modOZRI_Indices::RunMCPSReport(herd.recDate, QStringLiteral("B1"), kSelection, rs, QString(), QString(), QString());
        udderbench::Dump(actionList ? QStringLiteral("uhal_rows") : QStringLiteral("mcps_rows")).rows(*rs);
        rows = 0;
        for (; !rs->EOF_(); rs->MoveNext()) ++rows;
        rs->Close();
    }
    state.counters["rows"] = double(rows);
    state.SetLabel(actionList ? "action list" : "cow performance");
}
BENCHMARK(BM_ActionListAndCowPerformance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HerdSummaryFigures(benchmark::State& state)
{
    NEED_HERD(herd, Columns::HerdSummary)
    vb::Variant f, c, i, ch;
    double lact = 0, dry = 0;
    for (auto _ : state) {
        modOZRI_Indices::GetHerdSummaryUdderHealth(QStringLiteral("B1"), herd.recDate, herd.recDate - 365, kSelection, f, c,
                                                   i, ch, lact, dry, vb::Currency::FromDouble(0.3), nullptr);
    }
    udderbench::Dump out(QStringLiteral("hsf_figures"));
    for (const vb::Variant* v : {&f, &c, &i, &ch}) out.line(udderbench::Shown(*v));
    out.line(QString::number(lact, 'g', 17) + QLatin1Char(' ') + QString::number(dry, 'g', 17));
}
BENCHMARK(BM_HerdSummaryFigures)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace modOZRI_HerdReports_bench
