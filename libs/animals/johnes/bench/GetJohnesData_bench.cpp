// The Johne's report data of the whole herd: current status (mode 1), the
// herd summary graph (mode 3) and the herd summary (mode 6) on the data set
// that XAVORA_BENCH_HERD names (copied first), with five quarterly tests a
// cow added to the copy when it has no Johne's results (goal for mode 1:
// under 0.5 s).  With XAVORA_BENCH_DUMP naming a folder, the last run's rows
// (each field's type and value) and both arrays are written there, one file
// a mode, so that two builds' results can be compared with cmp.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

// The type name leads, so two builds whose values print alike but differ in type still compare as
// different. A Null gives its type name, the colon and nothing more, because CStr is kept away
// from it.
QString Shown(const vb::Variant& v) { return v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : vb::CStr(v)); }

// Does nothing when no folder is named or the file cannot be opened, so a dump never makes the
// benchmark fail. It walks the recordset and leaves it at its end.
void Dump(int mode, const std::shared_ptr<jet::ado::Recordset>& rs, const CAniHandling::JohnesArray& data1,
          const CAniHandling::JohnesArray& data2)
{
    const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (folder.isEmpty()) return;
    QFile file(QDir(folder).filePath(QStringLiteral("johnes-%1.txt").arg(mode)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    if (rs) {
        if (!rs->EOF_()) rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < static_cast<int>(rs->Fields().Count()); ++i)
                fields << rs->Fields(i).Name() + QLatin1Char('=') + Shown(rs->Fields(i).Value());
            out << fields.join(QLatin1Char('|')) << '\n';
        }
    }
    // Row 0 is written too, and the heading line marks an array even when it is empty.
    for (const auto* data : {&data1, &data2}) {
        out << "array\n";
        for (const auto& row : *data) {
            QStringList cells;
            for (const vb::Variant& v : row) cells << Shown(v);
            out << cells.join(QLatin1Char('|')) << '\n';
        }
    }
}

void BM_JohnesHerdReport(benchmark::State& state)
{
    const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (fixture.isEmpty()) {
        state.SkipWithError("XAVORA_BENCH_HERD names no data set");
        return;
    }
    // Removed with the copy when the function returns; being declared before the database, it is
    // destroyed after it.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
    if (!QFile::copy(fixture, copy)) {
        state.SkipWithError("the fixture data set cannot be copied");
        return;
    }
    // QFile::copy takes over the fixture's permissions, so the copy of a read-only fixture could
    // not take the inserts below.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
    pf->Setg(g);
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_strPCID = QStringLiteral("BENCH0000001");
    g->g_dtmToday = vb::DateSerial(2025, 12, 31);
    g->g_sngMonthsFactor = 30.4f;
    jet::Database& db = *g->DBDll;
    long results = 0;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM JohnesAn"), jet::dbOpenSnapshot);
        results = vb::NzLng(rs->Fields(0L).Value());
    }
    if (results == 0) {
        db.Execute(QStringLiteral("CREATE TABLE BenchStep (N LONG)"), jet::dbFailOnError);
        for (int n = 0; n < 5; ++n)
            db.Execute(QStringLiteral("INSERT INTO BenchStep VALUES (%1)").arg(n), jet::dbFailOnError);
        // The join pairs each cow with steps 0 to 4, so her tests run from 1 January to 31
        // December 2025 (4 * 91 = 364 days), not past the report's end date. The values come from
        // the cow's number and so repeat from build to build: a cow numbered 23 gets 0.23, 0.24,
        // 0.25, 0.26 and 0.27, with results 1, 1, 2, 2 and 2 against the threshold of 0.25.
        db.Execute(QStringLiteral("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) "
                                  "SELECT LSIDNo, #01/01/2025# + 91 * N, ((LSIDNo + N) Mod 30) / 100, "
                                  "IIf((LSIDNo + N) Mod 30 >= 25, 2, IIf((LSIDNo + N) Mod 30 >= 20, 1, 0)), 0.25 "
                                  "FROM Livestock, BenchStep WHERE LSIDType LIKE 'B*' AND LSSex = 'C'"),
                   jet::dbFailOnError);
    }
    const auto mode = static_cast<CAniHandling::JohnesReports>(state.range(0));
    long rows = 0;
    std::shared_ptr<jet::ado::Recordset> lastRs;
    CAniHandling::JohnesArray last1, last2;
    // A new object, recordset and arrays each time keep one run from reusing another's results.
    // The output is moved out for the dump, not copied, since this happens inside the timed loop.
    for (auto _ : state) {
        CAniHandling handling;
        std::shared_ptr<jet::ado::Recordset> rs;
        CAniHandling::JohnesArray data1, data2;
        handling.GetJohnesData(rs, data1, data2, QString(), 0, QString(), QString(), QStringLiteral("31/12/2025"),
                               false, false, nullptr, nullptr, nullptr, false, false, mode);
        // The graph mode gives no recordset; its rows are then counted from the first array, less
        // the unused row 0.
        rows = rs ? rs->RecordCount() : static_cast<long>(data1.size()) - 1;
        lastRs = std::move(rs);
        last1 = std::move(data1);
        last2 = std::move(data2);
    }
    Dump(static_cast<int>(mode), lastRs, last1, last2);
    state.counters["rows"] = static_cast<double>(rows);
    db.Close();
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
}
BENCHMARK(BM_JohnesHerdReport)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
