// The herd health analysis data with the month table over the whole fixture
// herd that XAVORA_BENCH_HERD names (on a copy; goal: under 1 s): its female
// cattle from the program's own animal selection as the report screen asks
// for it (no further columns: the analysis reads the calvings itself), the
// mastitis cases (case 0; none match when the data set has no mastitis item)
// or every event of the herd (case 1).  The days on farm are built once before, as the report
// screen has them built; their time, the selection's and the event query's
// own time (query_s, opened and read to its end) are counted apart.
// XAVORA_BENCH_DUMP names a file to which the last run's results are written
// in full (every field of every event row, the animal details, the month
// table and the two lines), one file per case, to compare two builds.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/bench/FixtureHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

QString dumpValue(const vb::Variant& v)
{
    if (v.IsArray()) {
        QStringList cells;
        for (const vb::Variant& c : v.ArrayRef()) cells << dumpValue(c);
        return u'{' + cells.join(u';') + u'}';
    }
    if (v.IsEmpty() || v.IsNull()) return v.TypeName();
    return v.TypeName() + u':' + vb::CStr(v);
}

void dumpResults(const QString& path, const std::shared_ptr<jet::ado::Recordset>& events,
                 const vb::DictionaryPtr& animals, const HerdHealthTable& months, const QString& title,
                 const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    out << "title " << title << "\nline " << line << '\n';
    if (events && events->RecordCount() > 0) {
        const long n = events->Fields().Count();
        for (events->MoveFirst(); !events->EOF_(); events->MoveNext()) {
            QStringList cells;
            for (long i = 0; i < n; ++i)
                cells << events->Fields(int(i)).Name() + u'=' + dumpValue(events->Fields(int(i)).Value());
            out << "event " << cells.join(u'|') << '\n';
        }
    }
    if (animals)
        for (const vb::Variant& key : animals->Keys())
            out << "animal " << dumpValue(key) << ' ' << dumpValue(*animals->Find(key)) << '\n';
    if (months.IsSized())
        for (int r = months.RowLBound(); r <= months.RowUBound(); ++r) {
            QStringList cells;
            for (int c = months.ColLBound(); c <= months.ColUBound(); ++c) cells << dumpValue(months(r, c));
            out << "month " << r << ' ' << cells.join(u'|') << '\n';
        }
}

void BM_GetHerdHealthAnalysisData(benchmark::State& state)
{
    if (benchherd::NamedFixture().isEmpty()) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture herd");
        return;
    }
    benchherd::FixtureHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok()) {
        state.SkipWithError(herd.error.c_str());
        return;
    }
    auto& g = *herd.g;
    g.g_rsControl = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    g.strCurFormat = QStringLiteral("#,##0.00");

    QElapsedTimer timer;
    timer.start();
    const QString query = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");
    {
        clsAniSelectSQL selection;
        selection.SubQueryName = QStringLiteral("TEMP_HHA_SUBBENCHPC");
        selection.Selection->LSIDType = QStringLiteral("B");
        selection.Selection->RealSex = QStringLiteral("F");
        g.DBDll->CreateQueryDef(query, selection.sql());
    }
    long selected = 0;
    for (auto rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT XLSIDNo FROM ") + query, jet::dbOpenSnapshot);
         !rs->EOF_(); rs->MoveNext())
        ++selected;
    state.counters["selection_s"] = timer.elapsed() / 1000.0;

    timer.restart();
    CAniHandling handling;
    handling.SetLivestockDaysAtRisk(QStringLiteral("B"));
    state.counters["days_on_farm_s"] = timer.elapsed() / 1000.0;

    const std::int32_t mastitis = herd.pf->GetDSFixedNo(QStringLiteral("Z"), {}, true);
    const std::int32_t item = state.range(0) == 1 ? 0 : (mastitis > 0 ? mastitis : -1);
    std::shared_ptr<jet::ado::Recordset> events;
    vb::DictionaryPtr animals;
    HerdHealthTable months;
    QString line, title;
    for (auto _ : state) {
        CReports r;
        r.GetHerdHealthAnalysisData(query, g.g_dtmToday, events, animals, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    &title, &line, {}, {}, -1, item, {}, {}, {}, QStringLiteral("HHA"), nullptr,
                                    nullptr, nullptr, nullptr, nullptr, -1, 0, &months, nullptr, {});
        benchmark::DoNotOptimize(events);
    }
    if (const QString dump = qEnvironmentVariable("XAVORA_BENCH_DUMP"); !dump.isEmpty())
        dumpResults(dump + u'.' + QString::number(state.range(0)), events, animals, months, title, line);
    // The event query alone (its statement from a run that fills no table).
    {
        QString base, order;
        CReports r;
        r.GetHerdHealthAnalysisData(query, g.g_dtmToday, events, animals, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, {}, {}, -1, item, {}, {}, {}, QStringLiteral("XX"), nullptr,
                                    nullptr, nullptr, &base, &order);
        timer.restart();
        long rows = 0;
        for (auto rs = g.DBDll->OpenRecordset(base + order, jet::dbOpenSnapshot); !rs->EOF_(); rs->MoveNext()) ++rows;
        state.counters["query_s"] = timer.elapsed() / 1000.0;
    }
    state.counters["selected"] = double(selected);
    state.counters["events"] = double(events ? events->RecordCount() : 0);
    state.counters["animals"] = double(animals ? animals->Count() : 0);
    state.SetLabel(item > 0 ? "mastitis" : item < 0 ? "mastitis (no such item)" : "every event");
    g.g_rsControl->Close();
    g.g_rsControl = nullptr;
}
BENCHMARK(BM_GetHerdHealthAnalysisData)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
