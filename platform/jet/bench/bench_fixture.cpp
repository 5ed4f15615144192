// Queries on the fixture herd named by XAVORA_BENCH_HERD (a copy of it; the
// named file is never written to): the movements of a long literal list of
// animal numbers, as a report writes the animals it shows, beside a read of
// every movement.  The list should cost about what its rows cost.
//
// XAVORA_BENCH_DUMP names a folder: the rows of each query go into a file of
// their own there, to be compared between two builds of the engine.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/vb/Error.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>
#include <string>

namespace bench_fixture {

using namespace jet;

namespace {

struct Fixture {
    QTemporaryDir dir;
    DatabasePtr db;
    std::string error;
    Fixture()
    {
        const QString named = qEnvironmentVariable("XAVORA_BENCH_HERD");
        const QString copy = dir.filePath(QStringLiteral("FIXTURE.VDF"));
        if (named.isEmpty() || !QFile::copy(named, copy)) {
            error = "no fixture herd: XAVORA_BENCH_HERD names none that can be copied";
            return;
        }
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The data sets' own password unless the run names another.
        QString password = qEnvironmentVariable("XAVORA_BENCH_PASSWORD");
        if (password.isEmpty()) password = QStringLiteral("Xav0ra-DS1");
        try {
            db = Database::Open(copy, password);
        } catch (const vb::Error& e) {
            error = e.Description().toStdString();
        }
    }
};

Fixture& TheFixture()
{
    static Fixture f;
    return f;
}

// The first n animal numbers that have movements, as a literal list "(a, b, ...)".
QString NumberList(long n)
{
    RecordsetPtr rs = TheFixture().db->OpenRecordset(
        QStringLiteral("SELECT DISTINCT Movements.MoveLSID FROM Movements ORDER BY Movements.MoveLSID"), dbOpenSnapshot);
    QStringList numbers;
    for (; !rs->EOF_() && numbers.size() < n; rs->MoveNext()) numbers << rs->Fields(0L).Value().ToString();
    return u'(' + numbers.join(QStringLiteral(", ")) + u')';
}

// A value written so that two equal texts mean the same value: numbers and
// dates to every digit.
QString Exact(const vb::Variant& v)
{
    if (v.IsNull()) return QString();
    switch (v.Type()) {
    case vb::VarType::Single: case vb::VarType::Double: case vb::VarType::Date:
        return QString::number(v.ToDouble(), 'g', 17);
    default: return v.ToString();
    }
}

// Reads every value of every row; the rows go to the dump folder when one is named.
long ReadAll(const RecordsetPtr& rs, const QString& dumpName)
{
    const QString folder = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    std::unique_ptr<QFile> file;
    std::unique_ptr<QTextStream> out;
    if (!folder.isEmpty() && !dumpName.isEmpty()) {
        QDir().mkpath(folder);
        file = std::make_unique<QFile>(QDir(folder).filePath(dumpName));
        if (file->open(QIODevice::WriteOnly | QIODevice::Truncate)) out = std::make_unique<QTextStream>(file.get());
    }
    long rows = 0;
    const long fields = rs->Fields().Count();
    for (; !rs->EOF_(); rs->MoveNext()) {
        for (long k = 0; k < fields; ++k) {
            const vb::Variant v = rs->Fields(k).Value();
            if (out) *out << (k ? "|" : "") << static_cast<int>(v.Type()) << ':' << Exact(v);
            else benchmark::DoNotOptimize(v);
        }
        if (out) *out << '\n';
        ++rows;
    }
    return rows;
}

void BM_MovementsOfNumberList(benchmark::State& state)
{
    if (!TheFixture().db) {
        state.SkipWithError(TheFixture().error.c_str());
        return;
    }
    const QString sql = QStringLiteral("SELECT Movements.* FROM Movements WHERE Movements.MoveLSID IN ") +
                        NumberList(state.range(0)) + QStringLiteral(" ORDER BY Movements.MoveID");
    bool dumped = false;
    long rows = 0;
    for (auto _ : state) {
        RecordsetPtr rs = TheFixture().db->OpenRecordset(sql, dbOpenSnapshot);
        rows = ReadAll(rs, dumped ? QString() : QStringLiteral("movements-list-%1.txt").arg(state.range(0)));
        dumped = true;
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MovementsOfNumberList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_EveryMovement(benchmark::State& state)
{
    if (!TheFixture().db) {
        state.SkipWithError(TheFixture().error.c_str());
        return;
    }
    bool dumped = false;
    long rows = 0;
    for (auto _ : state) {
        RecordsetPtr rs = TheFixture().db->OpenRecordset(
            QStringLiteral("SELECT Movements.* FROM Movements ORDER BY Movements.MoveID"), dbOpenSnapshot);
        rows = ReadAll(rs, dumped ? QString() : QStringLiteral("movements-all.txt"));
        dumped = true;
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_EveryMovement)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The first n numbers of a table's key column, in order.
std::vector<long> KeysOf(const QString& sql, long n)
{
    RecordsetPtr rs = TheFixture().db->OpenRecordset(sql, dbOpenSnapshot);
    std::vector<long> keys;
    for (; !rs->EOF_() && static_cast<long>(keys.size()) < n; rs->MoveNext()) keys.push_back(vb::CLng(rs->Fields(0L).Value()));
    return keys;
}

// A routine's look-up of one row by its number, over and over with other
// numbers (the import's and the herd loops' way): the engine's cost of an
// open beside SQLite's finding of the row.
void BM_OneRowLookups(benchmark::State& state)
{
    if (!TheFixture().db) {
        state.SkipWithError(TheFixture().error.c_str());
        return;
    }
    const std::vector<long> keys = KeysOf(QStringLiteral("SELECT DSIDNo FROM Deadstock ORDER BY DSIDNo"), 2000);
    long found = 0;
    for (auto _ : state) {
        for (const long k : keys) {
            RecordsetPtr rs = TheFixture().db->OpenRecordset(
                QStringLiteral("SELECT DSFixed FROM Deadstock WHERE DSIDNo = %1").arg(k), dbOpenSnapshot);
            if (!rs->EOF_()) {
                benchmark::DoNotOptimize(rs->Fields(QStringLiteral("DSFixed")).Value());
                ++found;
            }
        }
    }
    state.counters["lookups"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_OneRowLookups)->Unit(benchmark::kMillisecond);

// The same with a date in the statement, each time another (an animal's
// group moves after a day).
void BM_LookupsWithADate(benchmark::State& state)
{
    if (!TheFixture().db) {
        state.SkipWithError(TheFixture().error.c_str());
        return;
    }
    const std::vector<long> keys = KeysOf(QStringLiteral("SELECT LSIDNo FROM Livestock ORDER BY LSIDNo"), 2000);
    for (auto _ : state) {
        int day = 0;
        for (const long k : keys) {
            day = (day + 37) % 3000;
            const QDate date = QDate(2016, 1, 1).addDays(day);
            RecordsetPtr rs = TheFixture().db->OpenRecordset(
                QStringLiteral("SELECT TOP 1 * FROM Movements WHERE MoveLSID = %1 AND MoveDate > #%2# ORDER BY MoveDate, MoveID")
                    .arg(k)
                    .arg(date.toString(QStringLiteral("MM/dd/yyyy"))),
                dbOpenSnapshot);
            if (!rs->EOF_()) benchmark::DoNotOptimize(rs->Fields(QStringLiteral("MoveID")).Value());
        }
    }
    state.counters["lookups"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_LookupsWithADate)->Unit(benchmark::kMillisecond);


// The translation alone of a long statement of a remembered shape, each time
// with another animal's number (as an import reads each animal's usages and
// movements): what the engine pays for a statement before it is prepared.
void BM_RememberedLongShape(benchmark::State& state)
{
    if (!TheFixture().db) {
        state.SkipWithError(TheFixture().error.c_str());
        return;
    }
    const QString part = QStringLiteral(
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDOB, Usage.UseType AS UseType, "
        "Usage.UseDate AS UseDate, Deadstock.DSFixed AS DSFixed, 0 AS MoveNAID, '' AS MoveNAMAFFHold, "
        "'Z' & Usage.UseType AS TypeSort FROM (Livestock INNER JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID) "
        "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE Livestock.LSIDNo = %1 UNION ALL "
        "SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSDOB, Movements.MoveType AS UseType, "
        "Movements.MoveDate AS UseDate, '' AS DSFixed, Dest.NAID AS MoveNAID, Dest.NAMAFFHold AS MoveNAMAFFHold, "
        "'A' & Movements.MoveType AS TypeSort FROM ((Livestock LEFT JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID) "
        "LEFT JOIN Invoice AS SaleInv ON (Movements.MoveInvID = SaleInv.InvID AND (SaleInv.InvType = 'S' OR SaleInv.InvType = 'D'))) "
        "LEFT JOIN Customers AS Dest ON Movements.MoveDestination = Dest.NAID WHERE Livestock.LSIDNo = %1 "
        "ORDER BY LSIDNo, UseDate, TypeSort");
    const Catalog& catalog = TheFixture().db->catalog();
    TranslateOptions options;
    options.includeRowIds = true;
    long n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            const Translation t = catalog.TranslateRemembered(part.arg(30000 + k), options);
            n += static_cast<long>(t.numbers.size());
        }
    }
    benchmark::DoNotOptimize(n);
    state.counters["statements"] = 1000;
}
BENCHMARK(BM_RememberedLongShape)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace bench_fixture
