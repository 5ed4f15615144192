// Snapshot reads through the engine against the raw sqlite3 C API on the same
// encrypted file, key, page cache and collation, with the SQL text the
// translator writes for the same Jet statement: open + full read of a
// 10-field table by field index and by field name, and the memory each side
// holds at the largest size.  The summary after the run gives each ratio
// beside its goal.
//
// What each side measures:
// - Read times: both sides read through the engine's own connection, so with
//   its page cache (PRAGMA cache_size in Database.cpp, 512 MB).  The file of
//   1,000,000 rows (about 80 MB) then stays in the cache between runs and
//   neither side decrypts a page in the timed loop: the ratio is the engine's
//   own work (a copy of each row kept for the snapshot, Variants made when
//   read) against a bare loop over SQLite's values.  With a cache smaller
//   than the file both sides decrypt every page on every run, which adds the
//   same time to each and brings the ratio down (by index at 1,000,000 rows
//   on a loaded machine: 1.2x to 1.4x with a 32 MB cache, the raw side taking
//   about 1.5 s; 1.4x to 2.3x with 128 MB, the raw side 0.55 s to 1 s).
// - Memory: a fresh connection each, both with the page cache the engine's
//   connection has, so that the same pages are held on both sides.  The raw
//   reader keeps no rows; a snapshot keeps a copy of every row (its records,
//   about the size of the values, and a pointer a row), which is what the
//   engine holds above the raw side.
//
// Also rows added through AddNew/Update against a prepared INSERT, rows
// changed through Edit/Update against a prepared UPDATE, and
// FindFirst against a plain loop over the values in memory.
//
// 10,000 and 100,000 rows always; 1,000,000 rows with XAVORA_BENCH_1M=1 set
// (building that table takes a while).
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/SqlFunctions.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace bench_reads {

// ---------------------------------------------------------------- counted heap
// Every heap block of the program (engine, Qt, SQLite) is counted here, so the
// memory a side holds at its peak is measured the same way for both.
extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
inline void Counted(void* p)
{
    if (!p) return;
    const long long now = g_live.fetch_add(static_cast<long long>(malloc_usable_size(p))) + static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}
inline void Uncounted(void* p)
{
    if (p) g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}
} // namespace

extern "C" {
void* malloc(size_t n) { void* p = __libc_malloc(n); Counted(p); return p; }
void free(void* p) { Uncounted(p); __libc_free(p); }
void* calloc(size_t a, size_t b) { void* p = __libc_calloc(a, b); Counted(p); return p; }
void* realloc(void* old, size_t n)
{
    const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, n);
    if (!p) return p;
    g_live.fetch_sub(before);
    Counted(p);
    return p;
}
void* memalign(size_t a, size_t n) { void* p = __libc_memalign(a, n); Counted(p); return p; }
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n)
{
    void* p = __libc_memalign(a, n);
    if (!p) return 12;   // ENOMEM
    Counted(p);
    *out = p;
    return 0;
}
}

using namespace jet;

namespace {

const char* kPassword = "bench-reads";
constexpr int kFieldCount = 10;

bool WithMillion()
{
    const char* v = std::getenv("XAVORA_BENCH_1M");
    return v && *v && *v != '0';
}

QString TableFor(long rows) { return QStringLiteral("Wide%1").arg(rows); }

struct ReadsFile {
    QTemporaryDir dir;
    QString path;
    DatabasePtr db;
    ReadsFile()
    {
        path = dir.filePath(QStringLiteral("reads.vdf"));
        db = Database::Create(path, QString::fromLatin1(kPassword));
        std::vector<long> sizes{10000, 100000};
        if (WithMillion()) sizes.push_back(1000000);
        for (long n : sizes) {
            const QString t = TableFor(n);
            db->Execute(QStringLiteral("CREATE TABLE %1 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(20), "
                                       "Breed TEXT(30), Born DATETIME, Sex TEXT(1), Weight DOUBLE, Herd LONG, "
                                       "Price CURRENCY, Active YESNO, Notes TEXT(50))").arg(t), dbFailOnError);
            sqlite3* h = db->handle();
            ExecSql(h, QStringLiteral("BEGIN"));
            ExecSql(h, QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                "INSERT INTO %1 (Tag, Breed, Born, Sex, Weight, Herd, Price, Active, Notes) "
                "SELECT 'UK' || (100000000 + i), CASE i % 4 WHEN 0 THEN 'Holstein' WHEN 1 THEN 'Jersey' "
                "WHEN 2 THEN 'Ayrshire' ELSE 'Shorthorn' END, 40000 + i % 5000 + (i % 3) * 0.25, "
                "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END, 300 + (i % 400) * 0.5, i % 50, (i % 1000) * 0.25, "
                "CASE i % 2 WHEN 0 THEN -1 ELSE 0 END, CASE WHEN i % 3 = 0 THEN NULL ELSE 'Note for row ' || i END FROM n")
                        .arg(t).arg(n));
            ExecSql(h, QStringLiteral("COMMIT"));
        }
    }
};

ReadsFile& TheFile()
{
    static ReadsFile file;
    return file;
}

QString JetSelect(long rows) { return QStringLiteral("SELECT * FROM %1").arg(TableFor(rows)); }

// The SQLite text the translator writes for the snapshot's Jet statement.
QByteArray TranslatedSql(long rows)
{
    TranslateOptions to;
    to.includeRowIds = false;
    Translation t = Translate(JetSelect(rows), TheFile().db->catalog(), to);
    return t.statements.last().toUtf8();
}

// What a reader does with each value: numbers summed, texts measured.
inline double Use(const vb::Variant& v)
{
    if (v.IsNull()) return 0;
    if (v.IsString()) return std::get<QString>(v.storage()).size();
    return v.ToDouble();
}

// ---------------------------------------------------------------- the raw C API
// A hand-written reader: the column types are known, texts become QString.
double RawRead(sqlite3* h, const QByteArray& sql, long* rowsOut)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) std::abort();
    double sum = 0;
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < kFieldCount; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: break;
            case SQLITE_TEXT: {
                const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                    sqlite3_column_bytes(st, c));
                sum += s.size();
                break;
            }
            case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(st, c)); break;
            default: sum += sqlite3_column_double(st, c); break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    *rowsOut = rows;
    return sum;
}

double EngineByIndex(const DatabasePtr& db, long rows)
{
    auto rs = db->OpenRecordset(JetSelect(rows), dbOpenSnapshot);
    double sum = 0;
    while (!rs->EOF_()) {
        for (long c = 0; c < kFieldCount; ++c) sum += Use(rs->Fields(c).Value());
        rs->MoveNext();
    }
    return sum;
}

double EngineByName(const DatabasePtr& db, long rows)
{
    static const QString names[] = {"ID", "Tag", "Breed", "Born", "Sex", "Weight", "Herd", "Price", "Active", "Notes"};
    auto rs = db->OpenRecordset(JetSelect(rows), dbOpenSnapshot);
    double sum = 0;
    while (!rs->EOF_()) {
        for (const QString& n : names) sum += Use(rs->Fields(n).Value());
        rs->MoveNext();
    }
    return sum;
}

void BM_RawRead(benchmark::State& state)
{
    const long rows = state.range(0);
    ReadsFile& f = TheFile();
    const QByteArray sql = TranslatedSql(rows);
    for (auto _ : state) {
        long n = 0;
        benchmark::DoNotOptimize(RawRead(f.db->handle(), sql, &n));
        if (n != rows) state.SkipWithError("row count");
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_EngineReadByIndex(benchmark::State& state)
{
    const long rows = state.range(0);
    ReadsFile& f = TheFile();
    for (auto _ : state) benchmark::DoNotOptimize(EngineByIndex(f.db, rows));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_EngineReadByName(benchmark::State& state)
{
    const long rows = state.range(0);
    ReadsFile& f = TheFile();
    for (auto _ : state) benchmark::DoNotOptimize(EngineByName(f.db, rows));
    state.counters["rows"] = static_cast<double>(rows);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000);
    if (WithMillion()) b->Arg(1000000);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RawRead)->Apply(Sizes);
BENCHMARK(BM_EngineReadByIndex)->Apply(Sizes);
BENCHMARK(BM_EngineReadByName)->Apply(Sizes);

// ---------------------------------------------------------------- writes
// Rows of four fields added in one transaction: a prepared INSERT bound and
// stepped by hand against AddNew, four fields set and Update.
constexpr int kWriteRows = 10000;

QString WriteTable(const char* side)
{
    const QString t = QStringLiteral("Added%1").arg(QLatin1String(side));
    static std::map<QString, bool> made;
    if (!made[t]) {
        TheFile().db->Execute(QStringLiteral("CREATE TABLE %1 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(20), "
                                             "Breed TEXT(30), Born DATETIME, Weight DOUBLE, Herd LONG, Notes TEXT(50))").arg(t),
                              dbFailOnError);
        made[t] = true;
    }
    return t;
}

QString WriteTag(int i) { return QStringLiteral("UK%1").arg(200000000 + i); }

void BM_RawInsert(benchmark::State& state)
{
    sqlite3* h = TheFile().db->handle();
    const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (Tag, Born, Weight, Herd) VALUES (?, ?, ?, ?)")
                               .arg(WriteTable("Raw")).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) std::abort();
    for (auto _ : state) {
        ExecSql(h, QStringLiteral("BEGIN"));
        for (int i = 0; i < kWriteRows; ++i) {
            const QByteArray tag = WriteTag(i).toUtf8();
            sqlite3_bind_text(st, 1, tag.constData(), static_cast<int>(tag.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, 40000.0 + i % 5000);
            sqlite3_bind_double(st, 3, 300.0 + (i % 400) * 0.5);
            sqlite3_bind_int(st, 4, i % 50);
            if (sqlite3_step(st) != SQLITE_DONE) std::abort();
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(h));
            sqlite3_reset(st);
        }
        ExecSql(h, QStringLiteral("COMMIT"));
    }
    sqlite3_finalize(st);
}

void BM_EngineAddNew(benchmark::State& state)
{
    const DatabasePtr& db = TheFile().db;
    auto rs = db->OpenRecordset(WriteTable("Engine"), dbOpenDynaset);
    Field& tag = rs->Fields("Tag");
    Field& born = rs->Fields("Born");
    Field& weight = rs->Fields("Weight");
    Field& herd = rs->Fields("Herd");
    for (auto _ : state) {
        ExecSql(db->handle(), QStringLiteral("BEGIN"));
        for (int i = 0; i < kWriteRows; ++i) {
            rs->AddNew();
            tag = vb::Variant(WriteTag(i));
            born = vb::Variant(vb::Date(40000.0 + i % 5000));
            weight = vb::Variant(300.0 + (i % 400) * 0.5);
            herd = vb::Variant(i % 50);
            rs->Update();
        }
        ExecSql(db->handle(), QStringLiteral("COMMIT"));
    }
}
// Every tenth row of the 100,000 given a new weight: a prepared UPDATE by
// rowid against Edit, one field set and Update on a dynaset.
void BM_RawUpdate(benchmark::State& state)
{
    sqlite3* h = TheFile().db->handle();
    const QByteArray sql = QStringLiteral("UPDATE \"%1\" SET Weight = ? WHERE rowid = ?").arg(TableFor(100000)).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) std::abort();
    double w = 0;
    for (auto _ : state) {
        ExecSql(h, QStringLiteral("BEGIN"));
        for (long id = 1; id <= 100000; id += 10) {
            sqlite3_bind_double(st, 1, 300.0 + (w += 0.25));
            sqlite3_bind_int64(st, 2, id);
            if (sqlite3_step(st) != SQLITE_DONE) std::abort();
            sqlite3_reset(st);
        }
        ExecSql(h, QStringLiteral("COMMIT"));
    }
    sqlite3_finalize(st);
}

void BM_EngineEdit(benchmark::State& state)
{
    const DatabasePtr& db = TheFile().db;
    auto rs = db->OpenRecordset(TableFor(100000), dbOpenDynaset);
    Field& weight = rs->Fields("Weight");
    double w = 0;
    for (auto _ : state) {
        ExecSql(db->handle(), QStringLiteral("BEGIN"));
        for (rs->MoveFirst(); !rs->EOF_(); rs->Move(10)) {
            rs->Edit();
            weight = vb::Variant(300.0 + (w += 0.25));
            rs->Update();
        }
        ExecSql(db->handle(), QStringLiteral("COMMIT"));
    }
}
BENCHMARK(BM_RawUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAddNew)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- finding
// The last row of 100,000 found by its tag: a plain loop over the tags held
// in memory (compared as Jet compares texts, case-insensitively) against
// FindFirst on an open snapshot.
constexpr long kFindRows = 100000;
const QString kFindTag = QStringLiteral("uk100100000");

void BM_LoopFind(benchmark::State& state)
{
    std::vector<QString> tags;
    auto rs = TheFile().db->OpenRecordset(JetSelect(kFindRows), dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) tags.push_back(rs->Fields(1L).Value().ToString());
    for (auto _ : state) {
        long found = -1;
        for (long i = 0; i < static_cast<long>(tags.size()); ++i)
            if (tags[static_cast<std::size_t>(i)].compare(kFindTag, Qt::CaseInsensitive) == 0) { found = i; break; }
        if (found != kFindRows - 1) state.SkipWithError("not found");
    }
}

void BM_EngineFindFirst(benchmark::State& state)
{
    auto rs = TheFile().db->OpenRecordset(JetSelect(kFindRows), dbOpenSnapshot);
    const QString criteria = QStringLiteral("Tag = '%1'").arg(kFindTag);
    for (auto _ : state) {
        rs->FindFirst(criteria);
        if (rs->NoMatch()) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LoopFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFindFirst)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- memory
// Peak heap of a fresh connection opening the file and reading every row,
// above what the program held before.
long long PeakOf(const std::function<void()>& work)
{
    // Blocks kept from earlier recordsets would hide the store's own memory.
    ReleaseRowStoreCache();
    const long long base = g_live.load();
    g_peak.store(base);
    work();
    return g_peak.load() - base;
}

// The page cache of the engine's connection, as its PRAGMA cache_size gives it
// (pages, or KiB when negative): the raw side's connection gets the same, so
// that each side holds the same pages of the file.
QByteArray EngineCacheSize()
{
    Statement st(TheFile().db->handle(), QStringLiteral("PRAGMA cache_size"));
    return QByteArray("PRAGMA cache_size = ") + QByteArray::number(st.Step() ? st.ColumnInt(0) : -2000);
}

long long RawMemory(long rows)
{
    const QByteArray sql = TranslatedSql(rows);
    const QByteArray file = TheFile().path.toUtf8();
    const QByteArray cache = EngineCacheSize();
    return PeakOf([&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        detail::HardenConnection(h);
        detail::KeyAndRead(h, TheFile().path, QString::fromLatin1(kPassword));
        sqlite3_exec(h, cache.constData(), nullptr, nullptr, nullptr);
        RegisterSqlFunctions(h);
        long n = 0;
        benchmark::DoNotOptimize(RawRead(h, sql, &n));
        sqlite3_close(h);
    });
}

long long EngineMemory(long rows)
{
    return PeakOf([&] {
        DatabasePtr db = Database::Open(TheFile().path, QString::fromLatin1(kPassword));
        benchmark::DoNotOptimize(EngineByIndex(db, rows));
        db->Close();
    });
}

// ---------------------------------------------------------------- summary

// Keeps each run's time for the summary and hands every report on to the
// reporter the command line asks for (the console's, or JSON for scripts).
class Collector : public benchmark::BenchmarkReporter {
public:
    explicit Collector(bool json)
        : m_inner(json ? std::unique_ptr<BenchmarkReporter>(new benchmark::JSONReporter)
                       : std::unique_ptr<BenchmarkReporter>(new benchmark::ConsoleReporter))
    {
    }
    std::map<std::string, double> ms;   // "name/rows" -> real time per iteration, ms
    bool ReportContext(const Context& context) override { return m_inner->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        m_inner->ReportRuns(runs);
    }
    void Finalize() override { m_inner->Finalize(); }

private:
    std::unique_ptr<BenchmarkReporter> m_inner;
};

// The summary goes beside the console's table, or to the error stream where
// the report is JSON (which must stay whole for the scripts that read it).
FILE* g_summary = stdout;

void Summary(const Collector& c)
{
    if (c.ms.empty() || c.ms.begin()->first.rfind("BM_", 0) != 0) return;
    auto one = [&](const char* name) {
        auto it = c.ms.find(name);
        return it == c.ms.end() ? -1.0 : it->second;
    };
    const double rawInsert = one("BM_RawInsert"), addNew = one("BM_EngineAddNew");
    if (rawInsert > 0 && addNew > 0)
        std::fprintf(g_summary, "\nAddNew + 4 fields + Update / prepared INSERT: %.2f us / %.2f us a row, %.2fx (goal <= 1.5x)\n",
                    addNew * 1000.0 / kWriteRows, rawInsert * 1000.0 / kWriteRows, addNew / rawInsert);
    const double rawUpdate = one("BM_RawUpdate"), edit = one("BM_EngineEdit");
    if (rawUpdate > 0 && edit > 0)
        std::fprintf(g_summary, "\nEdit + 1 field + Update / prepared UPDATE, every tenth of 100,000 rows: %.2f ms / %.2f ms, %.2fx (goal <= 1.5x)\n",
                    edit, rawUpdate, edit / rawUpdate);
    const double loop = one("BM_LoopFind"), findFirst = one("BM_EngineFindFirst");
    if (loop > 0 && findFirst > 0)
        std::fprintf(g_summary, "\nFindFirst / plain loop over %ld rows: %.2f ms / %.2f ms, %.2fx (goal <= 2.0x)\n",
                    kFindRows, findFirst, loop, findFirst / loop);
    bool ranReads = false;
    for (const auto& [name, t] : c.ms) ranReads = ranReads || name.rfind("BM_RawRead", 0) == 0;
    if (!ranReads) return;
    std::vector<long> sizes{10000, 100000};
    if (WithMillion()) sizes.push_back(1000000);
    auto get = [&](const char* name, long rows) {
        auto it = c.ms.find(std::string(name) + "/" + std::to_string(rows));
        return it == c.ms.end() ? -1.0 : it->second;
    };
    std::fprintf(g_summary, "\nSnapshot open + full read, engine / raw C API (goal by index <= 1.5x, by name <= 1.7x)\n");
    std::fprintf(g_summary, "%10s %10s %10s %10s %8s %8s %8s %8s\n", "rows", "raw ms", "index ms", "name ms", "index", "goal", "name", "goal");
    for (long n : sizes) {
        const double raw = get("BM_RawRead", n), ix = get("BM_EngineReadByIndex", n), nm = get("BM_EngineReadByName", n);
        if (raw <= 0 || ix <= 0 || nm <= 0) continue;
        std::fprintf(g_summary, "%10ld %10.2f %10.2f %10.2f %7.2fx %7.1fx %7.2fx %7.1fx\n", n, raw, ix, nm, ix / raw, 1.5, nm / raw, 1.7);
    }
    const long largest = sizes.back();
    const long long raw = RawMemory(largest);
    const long long engine = EngineMemory(largest);
    std::fprintf(g_summary, "\nMemory at %ld rows (peak heap, fresh connection, same page cache: %s): raw %.1f MB, engine %.1f MB, "
                "%.2fx (goal <= 3.0x); the snapshot's copy of the rows %.0f bytes a row\n",
                largest, EngineCacheSize().mid(7).constData(), raw / 1048576.0, engine / 1048576.0,
                static_cast<double>(engine) / static_cast<double>(raw), static_cast<double>(engine - raw) / largest);
}

} // namespace

} // namespace bench_reads

int main(int argc, char** argv)
{
    bool json = false;
    for (int i = 1; i < argc; ++i) json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (json) bench_reads::g_summary = stderr;
    bench_reads::Collector collector(json);
    benchmark::RunSpecifiedBenchmarks(&collector);
    bench_reads::Summary(collector);
    benchmark::Shutdown();
    return 0;
}
