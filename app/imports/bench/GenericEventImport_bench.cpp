// A generic event file of 100,000 lines (4,000 animals new to the herd, each
// with its Entered Herd record and two years of recordings, services,
// calvings, treatments and observations; as many animals as the named herd
// has cows when its name says) imported whole into a copy of the fixture
// herd that XAVORA_BENCH_HERD names and into a new data set (goal: under 5 s
// for 3,000 cows, at most 2.2 times as long for twice the herd).  The reader's
// share and the check's are measured on their own too.  When
// XAVORA_BENCH_ROWS names a file, every row of the data set after the import
// is written there (untimed), to compare two builds' writing.
#include "app/Globals.h"
#include "app/imports/bench/TimedImport.h"
#include "app/imports/readers/GenericEventFile.h"
#include "app/imports/readers/tests/DataSetRows.h"
#include "app/startup/VarSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/files/FileAndPath.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Date.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace GenericEventImport_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);
constexpr int kAnimals = 4000;

// The file's animals: as many as the named fixture herd has cows (its file
// name says, HerdFixture_<N>c_...), so that a scaling series grows the file
// with the herd; 4,000 otherwise.
int animalsInFile()
{
    const QString herd = qEnvironmentVariable("XAVORA_BENCH_HERD");
    const qsizetype at = herd.lastIndexOf(QStringLiteral("HerdFixture_"));
    if (at < 0) return kAnimals;
    const QString rest = herd.mid(at + 12);
    bool ok = false;
    const int cows = rest.left(rest.indexOf(QLatin1Char('c'))).toInt(&ok);
    return ok && cows > 0 ? cows : kAnimals;
}

QString dmy(vb::Date d) { return vb::ToQDate(d).toString(QStringLiteral("dd/MM/yyyy")); }

QString record(int fields, std::initializer_list<std::pair<int, QString>> values)
{
    QStringList f(fields);
    for (const auto& [pos, v] : values) f[pos] = v;
    return f.join(QLatin1Char(','));
}

// The file: the herd line, then per animal 25 lines in date order.
void writeEventFile(const QString& path, int animals)
{
    QStringList lines;
    lines << QStringLiteral("123456,Bench Farm");
    for (int i = 0; i < animals; ++i) {
        const QString n = QString::number(50000 + i);
        const QString tag = QStringLiteral("UK987654%1").arg(300000 + i);
        const vb::Date born = vb::DateSerial(2022, 1 + i % 12, 1 + i % 28);
        lines << record(22, {{0, n}, {2, QStringLiteral("11")}, {3, dmy(born)}, {6, QStringLiteral("HO")},
                             {7, dmy(born)}, {8, tag}, {12, QStringLiteral("HO")},
                             {14, QStringLiteral("HOLGBM%1").arg(700 + i % 40)}, {15, QStringLiteral("HO")},
                             {17, QStringLiteral("HOLGBF%1").arg(9000 + i % 500)}, {18, QStringLiteral("HOME BRED")},
                             {20, QStringLiteral("F")}});
        // The animal's events, put in date order before they are written.
        std::vector<std::pair<int, QString>> events;
        const vb::Date start = vb::DateSerial(2024, 1, 1) + double(i % 28);
        auto ev = [&](int dayNo, int code, int fields, std::initializer_list<std::pair<int, QString>> more = {}) {
            QStringList f = record(fields, more).split(QLatin1Char(','));
            f[0] = n;
            f[2] = QString::number(code);
            f[3] = dmy(start + double(dayNo));
            events.emplace_back(dayNo, f.join(QLatin1Char(',')));
        };
        ev(0, 90, 5, {{4, QStringLiteral("bulling")}});
        ev(1, 64, 11, {{9, QStringLiteral("HO")}, {10, QStringLiteral("AB%1").arg(1000 + i % 30)}});
        ev(40, 66, 7, {{5, QStringLiteral("39")}});
        ev(60, 92, 6, {{5, QString::number(400 + i % 100)}});
        ev(220, 55, 4);
        ev(280, 43, 13, {{4, QStringLiteral("1")}});
        for (int m = 0; m < 12; ++m)
            ev(300 + 30 * m, 13, 15,
               {{4, QString::number(20 + m % 9)}, {5, QString::number(18 + m % 7)}, {11, QStringLiteral("4.1")},
                {12, QStringLiteral("4.6")}, {13, QStringLiteral("3.3")}, {14, QString::number(100 + i % 300)}});
        ev(320, 76, 11, {{4, QStringLiteral("clots")}, {5, QStringLiteral("Y")}, {10, QStringLiteral("2")}});
        ev(321, 10001 + i % 3, 5, {{1, QStringLiteral("Mastitis Tube %1").arg(i % 3)}});
        ev(322, 20001, 5, {{1, QStringLiteral("Lame")}});
        ev(340, 73, 9, {{4, QStringLiteral("sole")}, {7, QStringLiteral("Y")}});
        ev(400, 90, 5);
        ev(401, 64, 11, {{9, QStringLiteral("HO")}, {10, QStringLiteral("AB%1").arg(1000 + (i + 7) % 30)}});
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& e : events) lines << e.second;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// The file, written once for every run.
const QString& eventFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("events.csv"));
        writeEventFile(p, animalsInFile());
        return p;
    }();
    return path;
}

class ReaderOnly : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    void Read()
    {
        m_lngProgressTotal = 14;
        long section = 3;
        QString message;
        if (!ValidBrisantFile(message, section)) return;
        std::shared_ptr<PedigreeLookup> sires, dams;
        LoadPedigreeLookups(sires, dams);
        ImportBrisantData(*sires, *dams, section);
    }
};

// The fixture herd opened afresh; none, and the benchmark stopped, when
// there is no fixture.
std::unique_ptr<benchdataset::OpenedHerd> freshHerd(benchmark::State& state)
{
    auto herd = std::make_unique<benchdataset::OpenedHerd>(kToday);
    if (herd->ok) return herd;
    state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    return nullptr;
}

// The import of the event file into the dairy herd.
void setUp(CImportFile& imp, const QString& file)
{
    imp.Init(CImportFile::kBrisant);
    imp.Enterprise(QStringLiteral("B1"));
    imp.ImportFile(file);
}

void BM_GenericEventFileIntoFixtureHerd(benchmark::State& state)
{
    const QString file = eventFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto herd = freshHerd(state);
        if (!herd) return;
        VarSet::LoadFertilityDefaultDays();
        // A fixture made before its maker moved the data set's next customer
        // number on with each customer it made still has it behind them; the
        // merge's "Not Recorded" customer needs it past them (a newer fixture
        // is left as it is).
        jet::Database& db = *xavora::g->DBDll;
        const long next = vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(NAID) AS M FROM Customers"),
                                                     jet::dbOpenSnapshot)->Fields(QStringLiteral("M")).Value()) + 1;
        db.Execute(QStringLiteral("UPDATE Control SET CFNextNA = %1 WHERE CFNextNA < %1").arg(next), jet::dbFailOnError);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 5; ++i) dialogs.Answer(forms::vbOK);
        CImportFile imp;
        setUp(imp, file);
        if (!importbench::TimedImport(state, imp, dialogs)) return;
        const QString rowsFile = qEnvironmentVariable("XAVORA_BENCH_ROWS");
        if (!rowsFile.isEmpty()) {
            QFile out(rowsFile);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(xavtest::DataSetRows(db).toUtf8());
        }
        herd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenericEventFileIntoFixtureHerd)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same file into a new data set (a copy of the blank one set up for the
// dairy herd): every animal is new.
void BM_GenericEventFileIntoNewDataSet(benchmark::State& state)
{
    const QString file = eventFile();
    static QTemporaryDir home;
    static int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("BENCHPC");
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_dtmToday = kToday;
        g.g_lngHomeNAID = 1;
        const QString path = home.filePath(QStringLiteral("FARM%1.VDF").arg(++made));
        QFile::remove(path);
        if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path)) {
            state.SkipWithError("no blank data set");
            return;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
        xavora::SetOpenDataSet(db);
        for (const char* sql : {"INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) "
                                "VALUES ('S', 'A', 2, 'B1', 'Dairy Cows')",
                                "UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'",
                                "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 201, 'Milking')",
                                "UPDATE Control SET CFNextSLGNo = 300"})
            db->Execute(QString::fromLatin1(sql), jet::dbFailOnError);
        VarSet::LoadFertilityDefaultDays();
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 5; ++i) dialogs.Answer(forms::vbOK);
        CImportFile imp;
        setUp(imp, file);
        if (!importbench::TimedImport(state, imp, dialogs)) return;
        db.reset();
        xavora::ClearOpenDataSet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenericEventFileIntoNewDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The check and the reader alone (the existing animals loaded untimed).
void BM_GenericEventFileRead(benchmark::State& state)
{
    const QString file = eventFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto herd = freshHerd(state);
        if (!herd) return;
        ReaderOnly imp;
        setUp(imp, file);
        imp.LoadExistingAnimals();
        state.ResumeTiming();
        imp.Read();
        state.PauseTiming();
        herd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenericEventFileRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// The check alone.
void BM_GenericEventFileCheck(benchmark::State& state)
{
    QFile f(eventFile());
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    for (auto _ : state) benchmark::DoNotOptimize(genericevents::CheckLines(lines, QStringLiteral("B1")).errors.size());
}
BENCHMARK(BM_GenericEventFileCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace GenericEventImport_bench
