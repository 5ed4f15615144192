// A user report of 20 chosen columns over the fixture herd's live cattle
// (goal: built and shown under a second; the screen's showing is measured
// with the screen): the engine made, the columns chosen and the report
// built into its sorted recordset with its averages line.  Apart from it,
// the animal selection's own query for the same columns.  XAVORA_BENCH_HERD
// names the fixture data set; it is copied first and never written.  With
// XAVORA_BENCH_DUMP naming a folder, the last run's report and selection are
// written there (every field's name, type and size, then every row in the
// recordset's order, each value with its type), and the selection's SQL and
// saved queries, so that two builds can be compared file by file.
#include "app/Globals.h"
#include "app/reports/designer/CReportingModule.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/ado/Recordset.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace report_designer_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);

// The columns a user picks, in the order of the To Print list.
constexpr std::int32_t kColumns[20] = {38, 10, 28, 0, 145, 146, 9, 77, 80, 81,
                                       30, 79, 86, 84, 96, 88, 151, 20, 155, 24};

struct Herd {
    benchdataset::OpenedHerd data{kToday};
    bool ok = false;
    Herd()
    {
        if (!data.ok) return;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        ulvanimals::g = xavora::g;
        ok = true;
    }
};

Herd& TheHerd()
{
    static Herd herd;
    return herd;
}

void Design(CReportingModule& m, bool aliveOnly = false)
{
    m.SetForCriteriaSelection();
    if (aliveOnly) m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    m.ResetSelection();
    for (std::int32_t f : kColumns) m.SelectColumn(f);
    bool reformat = false;
    m.SetColumnDetails(38, QString(), -1, QString(), 1, 1, reformat);
}

// The recordset's fields and rows as text into the dump folder's file `name`
// (nothing without XAVORA_BENCH_DUMP).  The recordset is left at its end.
void Dump(jet::ado::Recordset& rs, const QString& name, const QString& sql = QString())
{
    const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QString out;
    if (!sql.isEmpty()) out += sql + QLatin1Char('\n');
    const long count = rs.Fields().Count();
    for (long i = 0; i < count; ++i)
        out += rs.Fields(int(i)).Name() + QLatin1Char(':') + QString::number(int(rs.Fields(int(i)).Type())) +
               QLatin1Char(':') + QString::number(rs.Fields(int(i)).DefinedSize()) + QLatin1Char('\n');
    if (!rs.BOF_() || !rs.EOF_()) rs.MoveFirst();
    while (!rs.EOF_()) {
        QString line;
        for (long i = 0; i < count; ++i) {
            const vb::Variant v = rs.Fields(int(i)).Value();
            QString value = v.IsNull() ? QString() : v.Type() == vb::VarType::Double ? QString::number(vb::CDbl(v), 'g', 17)
                                                     : v.Type() == vb::VarType::Date ? QString::number(vb::CDate(v).serial, 'g', 17)
                                                                                     : vb::CStr(v);
            line += (i ? QStringLiteral("|") : QString()) + v.TypeName() + QLatin1Char(':') + value;
        }
        out += line + QLatin1Char('\n');
        rs.MoveNext();
    }
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(out.toUtf8());
}

// Every animal of the herd (the screen's criteria as it opens: status "ANY"),
// or the live ones only (range argument 1).
void BM_UserReport20Columns(benchmark::State& state)
{
    const bool aliveOnly = state.range(0) == 1;
    if (!TheHerd().ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        CReportingModule m;
        Design(m, aliveOnly);
        ReportColumnFormats columns;
        QString links, totals, summary;
        bool allow = false, failed = false;
        std::int32_t sortColumn = -1;
        auto rs = m.GetReportDetail(columns, false, links, allow, sortColumn, totals, summary, failed);
        if (!rs || failed) {
            state.SkipWithError("the report did not run");
            return;
        }
        rows = rs->RecordCount();
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        Dump(*rs, aliveOnly ? QStringLiteral("report_alive.txt") : QStringLiteral("report.txt"));
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_UserReport20Columns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The selection's own query with the column groups the 20 columns ask for.
void BM_UserReport20Columns_SelectionOnly(benchmark::State& state)
{
    if (!TheHerd().ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        CReportingModule m;
        Design(m);
        ReportColumnFormats columns;
        QString links, totals, summary;
        bool allow = false, failed = false;
        std::int32_t sortColumn = -1;
        // The example row switches nothing on: set the flags as the run does by running it once.
        state.PauseTiming();
        m.GetReportDetail(columns, false, links, allow, sortColumn, totals, summary, failed);
        state.ResumeTiming();
        std::shared_ptr<jet::ado::Recordset> rs;
        const QString sql = m.m_clsAniSQL->sql();
        rs = std::make_shared<jet::ado::Recordset>();
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(sql, *xavora::g->ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockReadOnly);
        rows = rs->RecordCount();
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        Dump(*rs, QStringLiteral("selection.txt"), sql);
        if (const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP"); !folder.isEmpty()) {
            // The saved queries the selection wrote, by name.
            jet::Database& db = *xavora::g->DBDll;
            QString saved;
            for (int i = 0; i < db.QueryDefs().Count(); ++i)
                saved += db.QueryDefs().Item(i)->Name() + QStringLiteral(":\n") + db.QueryDefs().Item(i)->SQL() + QStringLiteral("\n\n");
            QFile file(folder + QStringLiteral("/selection_queries.sql"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(saved.toUtf8());
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_UserReport20Columns_SelectionOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace report_designer_bench
