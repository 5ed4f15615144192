// The report screen's herd analyses on the fixture herd (3,000 cows, ten
// years; goal: each view drawn under 200 ms): every view of the mobility,
// cell-count and pregnancy-rate analyses drawn from the data of one run, and
// apart from them what the run itself costs: the selection of the cows and
// the analysis data built for it.  XAVORA_BENCH_HERD names the fixture data
// set; it is copied first and never written.
#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/DTPicker.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace herd_analyses_bench {

namespace {

// Measures three analyses on one report screen that all benchmarks here share. A loader sets the
// report code, builds the cow selection and leaves its results in the screen's members; the view
// benchmarks then draw from those members again and again. Because the analyses use the same
// members, the report code in m_strRpt tells whose data is loaded, and a view benchmark loads its
// own again when the code differs. This lets a view run alone or after another analysis. Loading
// inside a view benchmark happens before its loop and is not timed.
const vb::Date kToday = vb::DateSerial(2025, 12, 31);

// The fixture herd opened once for every benchmark of this file, with a
// report screen loaded on it.
struct Herd {
    // Declared before the screen, so the data set is open when the constructor body runs and is
    // destroyed after the screen.
    benchdataset::OpenedHerd data{kToday};
    // Turns true only at the end of the constructor, so a herd that failed to open stays false and
    // has no screen.
    bool ok = false;
    std::unique_ptr<frmGenericAniReport> screen;
    QString query;
    Herd()
    {
        if (!data.ok) return;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        ulvanimals::g = xavora::g;
        // The scores are written before the screen exists, so everything it loads already sees
        // them.
        addMobilityScores();
        screen = std::make_unique<frmGenericAniReport>();
        forms::Load(*screen);
        // A fixed size keeps the drawing work the same from run to run.
        screen->resize(1280, 1024);
        ok = true;
    }
    // The screen is unloaded and released here, while the data set is still open; members are
    // destroyed only after this body. If the herd did not open, the screen is null and nothing is
    // unloaded.
    ~Herd()
    {
        if (screen && screen->Loaded()) forms::Unload(*screen);
        screen.reset();
    }
    // The fixture herd has no mobility scoring: the copy gets a scoring of
    // every calved cow on the first of each month of the last three years.
    static void addMobilityScores()
    {
        jet::Database& db = *xavora::g_dbDataSet;
        // The next free number is taken over all item types, not only 'ZZ', because the insert
        // below joins Usage to Deadstock on the number alone. A number shared with a 'B' item
        // would make the scores count as calvings. A highest number of 57 gives 58.
        const std::int32_t item =
            vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock"))->Fields(0).Value()) + 1;
        db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, "
                                  "DSFixed, DSLTypeUse) VALUES ('ZZ', %1, False, True, 'Mobility Score', 0, '1', 'B')")
                       .arg(item));
        // Months past 12 roll into the next years: m = 12 asks for month 13 of 2023, which is 1
        // January 2024, and m = 35 gives 1 December 2025, still before kToday.
        for (int m = 0; m < 36; ++m) {
            const QString day = ulvshared::SqlDate(vb::DateSerial(2023, 1 + m, 1));
            // The score is the animal number plus the month index, modulo 4, so it stays within 0
            // to 3 and moves on each month: animal 10 gets 2, 3, 0, 1 and then 2 again. The
            // subquery admits a cow only from her first calving on or before the day, and IN gives
            // her one row however often she has calved. Both %2 places are filled by the single
            // day argument.
            db.Execute(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                                      "UseQtyPerDay) SELECT 'ZZ', %1, 'B1', LSIDNo, 'Z', %2, (LSIDNo + %3) MOD 4 "
                                      "FROM Livestock WHERE LSIDType = 'B1' AND LSIDNo IN (SELECT UseLSID FROM Usage "
                                      "INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE "
                                      "Deadstock.DSFixed = 'B' AND UseDate <= %2)")
                           .arg(item)
                           .arg(day)
                           .arg(m));
        }
    }
    // The screen's selection of the herd's cows, saved as its base query.
    static std::unique_ptr<clsAniSelectSQL> cows()
    {
        // Only the selection object is built here; the callers save it through CreateBaseQuery or
        // hand it to a loader. Each call gives a new one, so the extra columns one caller switches
        // on do not reach another.
        auto sel = std::make_unique<clsAniSelectSQL>();
        sel->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
        sel->Selection->LSIDType = QStringLiteral("B1");
        sel->Selection->RealSex = QStringLiteral("F");
        // Leaves out females that have not yet begun a first lactation.
        sel->Selection->LactRange(QStringLiteral(">=1"));
        return sel;
    }
};

// Every benchmark reaches the herd through this call, so each finds the screen's members as the
// one before left them.
Herd& herd() { return benchdataset::KeptForRun<Herd>(); }

// Marks the run as skipped when the herd is not open; the caller must still return, since
// herd().screen is then null.
bool ready(benchmark::State& state)
{
    if (!herd().ok) state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    return herd().ok;
}

// ---- Mobility ("MOLA")

void loadMobility(frmGenericAniReport& f)
{
    // The report code is set before loading, and BM_MobilityView later reads it to see whether
    // this data is present.
    f.m_Reports->m_strRpt = QStringLiteral("MOLA");
    f.m_Reports->m_strLSType = QStringLiteral("B");
    auto sel = Herd::cows();
    f.LoadMobilityAnalysis(*sel);
}

// Times the whole load, selection included; set against BM_MobilitySelectionAlone it shows what
// the analysis adds.
void BM_MobilityRun(benchmark::State& state)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    for (auto _ : state) loadMobility(f);
    // The dumps and the label come after the loop, where the clock has stopped. Results that are
    // missing are not dumped and count as 0 in the label.
    if (f.m_dicReportData1) udderbench::Dump(QStringLiteral("mola_data")).dictionary(*f.m_dicReportData1);
    if (f.m_Reports->m_rsADORptData) udderbench::Dump(QStringLiteral("mola_rows")).rows(*f.m_Reports->m_rsADORptData);
    state.SetLabel(QStringLiteral("selection, scores of %1 occasions, first view; %2 records")
                       .arg(f.m_dicReportData1 ? f.m_dicReportData1->Count() : 0)
                       .arg(f.m_Reports->m_rsADORptData ? f.m_Reports->m_rsADORptData->RecordCount() : 0)
                       .toStdString());
}
BENCHMARK(BM_MobilityRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MobilitySelectionAlone(benchmark::State& state)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    for (auto _ : state) {
        auto sel = Herd::cows();
        const QString query = f.CreateBaseQuery(*sel);
        auto rs = xavora::g_dbDataSet->OpenRecordset(query, jet::dbOpenSnapshot);
        long n = 0;
        // Every record is walked, so the time covers reading the cows and not just opening the
        // query; DoNotOptimize keeps the count from being dropped as unused.
        for (; !rs->EOF_(); rs->MoveNext()) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MobilitySelectionAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MobilityView(benchmark::State& state, const char* key)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    // Both tests are needed: the record set member also holds the lines of the other analyses, so
    // its being filled does not prove that it holds mobility data.
    if (f.m_Reports->m_strRpt != QLatin1String("MOLA") || !f.m_Reports->m_rsADORptData) loadMobility(f);
    // The drill-down's choice is held in screen members rather than passed as arguments, so it
    // must be in place before the view is drawn.
    f.m_strDrillDownKind = QStringLiteral("L");
    f.m_lngDrillDownPeriod = 24;
    for (auto _ : state) f.FormatMobilityAnalysis(QString::fromLatin1(key), true);
    state.SetLabel("goal < 200 ms");
}
// The second name only labels the result; the string is the key that picks the view, so
// BM_MobilityView/NewLame draws "NEWLAME".
BENCHMARK_CAPTURE(BM_MobilityView, DataIntegrity, "DATAINTEGRITY")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, NewLame, "NEWLAME")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, LameRates, "LAMERATES")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, SoundRates, "SOUNDRATES")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, ChronicRates, "CHRONICRATES")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, CureRates, "CURERATES")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, Overview, "MOBOVERVIEW")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MobilityView, DrillDown, "MOLADRILLDOWN")->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Cell counts ("HPSCC"): the five month tables of one engine run

void loadCellCounts(frmGenericAniReport& f)
{
    f.m_Reports->m_strRpt = QStringLiteral("HPSCC");
    f.m_Reports->m_strLSType = QStringLiteral("B");
    auto sel = Herd::cows();
    // These columns are switched on through pointers to the flags, and this must come before
    // CreateBaseQuery, which builds the query from the selection.
    for (bool* flag : {&sel->Returns->DestinationData, &sel->Returns->SaleData, &sel->Returns->SourceData,
                       &sel->Returns->DueDate, &sel->Returns->LactNo, &sel->Returns->EarTag, &sel->Returns->MgtCode,
                       &sel->Returns->PedDetail})
        *flag = true;
    const QString query = f.CreateBaseQuery(*sel);
    // The analysis is dated by the herd's last milk recording, not by kToday. Its five tables go
    // straight into the screen's members, where the views find them.
    modOZRI_Indices::RunHPSCCReport(Animal_Functions::GetLastRecordingDate(QStringLiteral("B1")), QStringLiteral("B1"),
                                    query, f.m_varAnalysisCells, f.m_varAnalysisCells2, f.m_varAnalysisCells3,
                                    f.m_varAnalysisCells4, f.m_varAnalysisCells5, QString(), QString(), QString(),
                                    true);
    std::shared_ptr<jet::ado::Recordset> lines;
    // Works from the same saved query as the tables above, so both cover the same cows.
    modOZRI_Indices::GetHPSCCAnimalLines(query, lines, f.m_dicReportData, f.m_rsAnimals, QString(), QString(),
                                         QString());
    f.m_Reports->m_rsADORptData = lines;
}

// The load has no benchmark of its own: the first of these views to run pays for it outside the
// loop, and the following ones reuse the tables.
void BM_CellCountView(benchmark::State& state, const char* key)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    if (f.m_Reports->m_strRpt != QLatin1String("HPSCC")) loadCellCounts(f);
    f.m_strDrillDownKind = QStringLiteral("HH2");
    f.m_lngDrillDownPeriod = 18;
    for (auto _ : state) f.FormatSCCAnalysis(QString::fromLatin1(key), true);
    state.SetLabel("goal < 200 ms");
}
BENCHMARK_CAPTURE(BM_CellCountView, NewInfection, "LNIR")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CellCountView, HighCount, "HSCC")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CellCountView, DryCure, "DPCR")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CellCountView, Detail, "SCCDETAIL")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CellCountView, DrillDown, "SCCDRILLDOWN")->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Pregnancy rates ("FTPR")

void loadConception(frmGenericAniReport& f)
{
    f.m_Reports->m_strRpt = QStringLiteral("FTPR");
    f.m_Reports->m_strLSType = QStringLiteral("B");
    // The start date must be in the picker before the load. 811 days before 31 December 2025 is 12
    // October 2023. Without the picker the step is passed over.
    if (f.dtpEvent1) f.dtpEvent1->Value(vb::Variant(kToday - 811.0));
    auto sel = Herd::cows();
    f.LoadConceptionAnalysis(*sel);
}

// As for mobility, a single pass over the whole load; it also leaves the data that the views below
// draw from.
void BM_ConceptionRun(benchmark::State& state)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    for (auto _ : state) loadConception(f);
    state.SetLabel(QStringLiteral("selection, service records, first view; %1 records")
                       .arg(f.m_Reports->m_rsADORptData ? f.m_Reports->m_rsADORptData->RecordCount() : 0)
                       .toStdString());
}
BENCHMARK(BM_ConceptionRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConceptionView(benchmark::State& state, const char* key)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    // After the run above the code already matches and nothing is loaded again; when a view is run
    // alone, it loads here first.
    if (f.m_Reports->m_strRpt != QLatin1String("FTPR")) loadConception(f);
    f.m_strDrillDownKind = QStringLiteral("+");
    f.m_lngDrillDownPeriod = 12;
    for (auto _ : state) f.FormatConceptionAnalysis(QString::fromLatin1(key), true, false);
    state.SetLabel("goal < 200 ms");
}
BENCHMARK_CAPTURE(BM_ConceptionView, PregnancyRates, "CONCEPTION")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ConceptionView, RatesSummary, "RATESUMMARY")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ConceptionView, DrillDown, "FTPRDRILLDOWN")->Unit(benchmark::kMillisecond)->Iterations(3);

// Times only the counting of intervals. The service records are gathered once before the loop and
// stay in the screen's m_rsADORptData. The report code is changed with them, so a view of another
// analysis run later would load its own data again.
void BM_ServiceIntervalBands(benchmark::State& state)
{
    if (!ready(state)) return;
    frmGenericAniReport& f = *herd().screen;
    // The service analysis's service records.
    f.m_Reports->m_strRpt = QStringLiteral("FTSH");
    auto sel = Herd::cows();
    // The extra columns are chosen before the query is saved, since the gathering reads its
    // animals through that query.
    sel->Returns->DOBDetail = sel->Returns->EarTag = sel->Returns->MgtCode = sel->Returns->LSType = true;
    sel->Returns->DestinationData = true;
    const QString query = f.CreateBaseQuery(*sel);
    // The gathering call needs these as arguments, but nothing here reads them afterwards.
    std::shared_ptr<jet::ado::Recordset> conception, inCalf;
    std::int32_t calvings = 0;
    f.m_AniReports->GatherConceptionServiceHeatData(query, conception, inCalf, f.m_Reports->m_rsADORptData, calvings,
                                                    f.m_dicVWPDates, f.m_dicFailedDates, f.m_dicReportData, QString(),
                                                    QString(), QString(), QString(), QString(), false, false,
                                                    QString(), nullptr, nullptr, nullptr, nullptr,
                                                    QStringLiteral("FTSH"));
    // Takes no arguments: it works on what the gathering left in the screen, the same for each
    // pass.
    for (auto _ : state) f.CountServiceIntervals();
    state.SetLabel(QStringLiteral("%1 service records")
                       .arg(f.m_Reports->m_rsADORptData ? f.m_Reports->m_rsADORptData->RecordCount() : 0)
                       .toStdString());
}
BENCHMARK(BM_ServiceIntervalBands)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace herd_analyses_bench
