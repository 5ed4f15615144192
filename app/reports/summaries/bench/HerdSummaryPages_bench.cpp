// The herd fertility and production summaries on the fixture herd (about
// 3,000 cows, ten years): each summary's whole report start (selection,
// fertility event table, walk, figures and page), and the walks alone over
// an event stream read beforehand.  The program's animal collection holds
// no animal here, so each report start loads the cows it asks yields of.
// XAVORA_BENCH_HERD names the fixture data set; it is copied first and never
// written.  With XAVORA_BENCH_DUMP naming a folder, the last run's figures
// (every label of each page), the event stream and the rolling-service
// records are written there as text, so two builds can be compared with cmp.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/summaries/FertilitySummaryData.h"
#include "app/reports/summaries/ProductionSummaryData.h"
#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptProductionSummary.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextStream>

namespace HerdSummaryPages_bench {

namespace {

// An unset variable and an empty one both give an empty string, which the callers take as "no
// dump".
QString dumpFolder() { return qEnvironmentVariable("XAVORA_BENCH_DUMP"); }

// Truncates a file of the same name, so repeated passes leave the text of the last one. The folder
// must exist already, because QFile does not create it.
void writeDump(const QString& name, const QString& text)
{
    QFile f(dumpFolder() + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// Writes name=caption for the labels of the page header and the detail, in the order the sections
// hold them, then the event count. Other kinds of control are passed over. Page can be any report
// class that offers Rpt() and EventCount().
template <class Page> QString pageFigures(Page& page)
{
    QString out;
    QTextStream ts(&out);
    for (report::Section* s : {&page.Rpt().PageHeader(), &page.Rpt().Detail()})
        for (const auto& c : s->controls())
            if (c->kind() == report::ControlKind::Label)
                ts << c->Name << '=' << static_cast<const report::Label&>(*c).Caption << '\n';
    ts << "events=" << page.EventCount() << '\n';
    return out;
}

// One line per event, in stream order. Seventeen significant digits tell any two doubles apart,
// where the stream's default of six would let small differences between two builds go unseen. The
// int casts make those members print as numbers.
QString eventDump(const std::vector<summarydata::SummaryEvent>& events)
{
    QString out;
    QTextStream ts(&out);
    ts.setRealNumberPrecision(17);
    for (const auto& e : events)
        ts << e.lsid << ' ' << e.day << ' ' << QString(e.type) << ' ' << e.lactNo << ' ' << e.daysInMilk << ' '
           << e.serveNo << ' ' << int(e.servePregnant) << ' ' << e.serveDue << ' ' << e.yield << ' ' << e.fat << ' '
           << e.protein << ' ' << e.lactose << ' ' << e.scc << ' ' << e.cullDay << ' ' << int(e.dueDate) << '\n';
    return out;
}

// One line per record, with "|" after each value. A missing, closed or empty recordset gives an
// empty text; BOF and EOF together mean no records, and MoveFirst would fail there. Null is
// written as <null> so that it differs from an empty string.
QString recordsetDump(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    QString out;
    if (!rs || rs->State() != jet::ado::adStateOpen || (rs->BOF_() && rs->EOF_())) return out;
    QTextStream ts(&out);
    jet::ado::Fields& f = rs->Fields();
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        for (long i = 0; i < f.Count(); ++i) {
            const vb::Variant v = f.Item(int(i)).Value();
            ts << (v.IsNull() ? QStringLiteral("<null>") : vb::CStr(v)) << '|';
        }
        ts << '\n';
    }
    // The loop moved the caller's own recordset to its end, so it is put back on the first record.
    rs->MoveFirst();
    return out;
}

// Adds only the latest recording date to the opened herd; the benchmarks below that need a query
// create it themselves. latest is set only when ok is true.
struct Herd : benchdataset::OpenedHerd {
    vb::Date latest;
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        auto rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT Max(MADate) AS D FROM MilkAn"),
                                                  jet::dbOpenSnapshot);
        latest = vb::CDate((*rs)(QStringLiteral("D")));
    }
};

// Times a report from construction to destruction, as a new Page is made in each pass. The
// enterprise and the date must be set before RunReport, and the event count is read after it.
template <class Page> void runPage(benchmark::State& state, bool recordingDate, const char* dumpName)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    std::size_t events = 0;
    try {
        for (auto _ : state) {
            Page page;
            page.ThisEnterprise(QStringLiteral("B1"));
            // Production reports as at the latest milk recording (true), fertility as at the
            // program's today (false).
            page.ReportDate(recordingDate ? herd.latest : xavora::g->g_dtmToday);
            page.RunReport();
            events = page.EventCount();
            // This write falls inside the timed loop, so times taken with a dump folder set
            // include it and do not compare with times taken without.
            if (!dumpFolder().isEmpty()) writeDump(QString::fromLatin1(dumpName), pageFigures(page));
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.counters["events"] = double(events);
}

void BM_FertilitySummaryReportStart(benchmark::State& state) { runPage<rptFertilitySummary>(state, false, "fertility_page.txt"); }
void BM_ProductionSummaryReportStart(benchmark::State& state) { runPage<rptProductionSummary>(state, true, "production_page.txt"); }

// The walks alone, over the stream the report start reads.
void BM_SummaryWalks(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    // Everything from here to the loop is preparation and is not timed: the events are read once
    // and both walks then go over the same vector.
    std::vector<summarydata::SummaryEvent> events;
    summarydata::FertilityDates fd;
    summarydata::ProductionDates pd;
    try {
        std::shared_ptr<jet::ado::Recordset> rsDates;
        // One call yields the recording days in two forms: the day numbers go to both date makers,
        // the recordset goes into the event table request.
        const std::vector<std::int32_t> days = summarydata::RecordingDays(QStringLiteral("B1"), &rsDates);
        fd = summarydata::MakeFertilityDates(xavora::g->g_dtmToday, 50, 50, 45, days);
        pd = summarydata::MakeProductionDates(herd.latest, xavora::g->g_dtmToday, 50, 0, days);
        const QString sql = summarydata::SummarySelectionSQL(QStringLiteral("B1"), true);
        const QString query = QStringLiteral("TEMP_FERT_SUM_QBENCHPC");
        // Created once, so nothing is deleted first; BM_SummaryEventTable creates its query in
        // every pass and has to.
        xavora::g->DBDll->CreateQueryDef(query, sql);
        summarydata::EventTableRequest req;
        req.queryName = query;
        // The cut-off and report day come from the production dates but the earliest day from the
        // fertility dates, because this one stream feeds both walks.
        req.cutOff = pd.F[1];
        req.reportDay = pd.RD;
        req.earliest = fd.E;
        req.recordingDates = rsDates;
        req.extraUsage = QStringLiteral("LZ");
        req.projectedCalvings = true;
        const summarydata::EventTable table = summarydata::HerdFertilityEventTable(req);
        events = summarydata::SummaryEventsOf(table);
        if (!dumpFolder().isEmpty()) {
            // rolling belongs to the table, which ends with this block, so both dumps are written
            // here.
            writeDump(QStringLiteral("event_stream.txt"), eventDump(events));
            writeDump(QStringLiteral("rolling.txt"), recordsetDump(table.rolling));
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    const summarydata::AnimalYields yields = summarydata::ProgramAnimalYields();
    for (auto _ : state) {
        auto f = summarydata::WalkFertilityEvents(events, fd, yields);
        auto p = summarydata::WalkProductionEvents(events, pd, yields, {});
        // Nothing else reads the two results; this keeps the compiler from dropping the walks that
        // make them.
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(p);
    }
    state.counters["events"] = double(events.size());
}

// The selection and the fertility event table alone (the production
// summary's request), which the report starts spend most of their time in.
void BM_SummaryEventTable(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    std::size_t events = 0;
    try {
        std::shared_ptr<jet::ado::Recordset> rsDates;
        const std::vector<std::int32_t> days = summarydata::RecordingDays(QStringLiteral("B1"), &rsDates);
        const summarydata::ProductionDates pd =
            summarydata::MakeProductionDates(herd.latest, xavora::g->g_dtmToday, 50, 0, days);
        for (auto _ : state) {
            const QString query = QStringLiteral("TEMP_FERT_SUM_QBENCHPC");
            // The query of the pass before is still in the database, and Jet refuses to create a
            // second one under the same name. The delete is therefore part of what is timed.
            xavora::DAO_ADO->DBDeleteTempQuery(query);
            xavora::g->DBDll->CreateQueryDef(query, summarydata::SummarySelectionSQL(QStringLiteral("B1"), true));
            summarydata::EventTableRequest req;
            req.queryName = query;
            req.cutOff = pd.F[1];
            req.reportDay = pd.RD;
            // back() on an empty vector is undefined, so a missing year list gives 0 as the
            // earliest day.
            req.earliest = pd.YearList.empty() ? 0 : pd.YearList.back();
            req.recordingDates = rsDates;
            req.extraUsage = QStringLiteral("LZ");
            req.projectedCalvings = true;
            // Turning the table into events is timed with the read; only the number of events
            // outlives the pass.
            events = summarydata::SummaryEventsOf(summarydata::HerdFertilityEventTable(req)).size();
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.counters["events"] = double(events);
}

} // namespace

// Iterations(3) fixes the passes at three instead of letting the library choose, so each reported
// time is the mean of three.
BENCHMARK(BM_SummaryEventTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FertilitySummaryReportStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProductionSummaryReportStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SummaryWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace HerdSummaryPages_bench
