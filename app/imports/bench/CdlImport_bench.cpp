// CDL herd files imported whole.  The herd's own file: the program's CDL
// export of the fixture herd that XAVORA_BENCH_HERD names (every animal with
// its calvings, services, heats, diagnoses and sales; written once, untimed)
// imported into a new data set and into a copy of the herd itself (goal:
// under 5 s for 3,000 cows over ten years, at most 2.2 times as long for
// twice the herd; scripts/bench-scaling runs it on herds of each size).
// Beside it a made-up milk-recording file of about 100,000 lines (3,000 cows
// with three years of monthly recordings) and the reader's share of it.
// XAVORA_BENCH_DUMP names a folder for the tables each import wrote (below).
#include "app/Globals.h"
#include "app/imports/bench/TimedImport.h"
#include "app/imports/driver/CImportFile.h"
#include "app/links/milkrecording/CdlExport.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "app/startup/VarSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <QTextStream>

#include <memory>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace CdlImport_bench {

namespace {

constexpr int kCows = 3000;
constexpr int kMonths = 32;

QString record(const char* code, int fields, std::initializer_list<std::pair<int, QString>> values)
{
    QStringList f(fields);
    f[0] = QString::fromLatin1(code);
    for (const auto& [pos, v] : values) f[pos] = v;
    return f.join(QLatin1Char(','));
}

QString ymd(vb::Date d) { return vb::ToQDate(d).toString(QStringLiteral("yyyyMMdd")); }

// The herd file: header, herd, and per cow her animal line, two calvings
// and a recording a month.
void writeHerdFile(const QString& path)
{
    const QString herd = QStringLiteral("123456789");
    QStringList lines;
    lines << record("990001", 13, {{1, QStringLiteral("DD002")}});
    lines << record("091006", 20, {{1, herd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}});
    for (int i = 0; i < kCows; ++i) {
        const QString n = QString::number(i + 1);
        const QString tag = QStringLiteral("UK123456%1").arg(200000 + i);
        lines << record("990002", 33,
                        {{1, n}, {3, QStringLiteral("20180101")}, {4, QStringLiteral("2")},
                         {8, ymd(vb::DateSerial(2014 + i % 3, 1 + i % 12, 1 + i % 28))}, {10, tag}, {16, herd},
                         {19, QStringLiteral("HO")}, {24, QStringLiteral("1")}, {25, n}, {28, QStringLiteral("1")}});
        for (int year : {2019, 2020})
            lines << record("990011", 15,
                            {{1, n}, {2, ymd(vb::DateSerial(year, 1 + i % 12, 1 + i % 28))}, {13, QStringLiteral("1")},
                             {14, n}});
        for (int m = 0; m < kMonths; ++m)
            lines << record("990005", 20,
                            {{1, n}, {5, QStringLiteral("3.3")}, {6, QString::number(100 + i % 200)},
                             {8, QStringLiteral("4.1")}, {10, ymd(vb::DateSerial(2019, 1 + m, 10))}, {11, herd},
                             {14, QStringLiteral("1")}, {15, n}, {17, QString::number(10 + i % 9)},
                             {18, QString::number(9 + m % 7)}});
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

struct Setting {
    QTemporaryDir home;
    QString file;
    Setting()
    {
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("BENCHPC");
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 10, 1);
        xavora::g->g_lngHomeNAID = 1;
        file = home.filePath(QStringLiteral("CDL.DAT"));
        writeHerdFile(file);
    }
    // Each new data set has a name of its own for the whole run, so that a
    // benchmark run again (repetitions) never meets the last one's file.
    int made = 0;
    // A new data set from the blank one, set up for the dairy herd.
    bool newDataSet()
    {
        xavora::ClearOpenDataSet();
        // The last repetition's data set is closed and of no further use:
        // removed, so that each repetition runs beside no other's files.
        if (made > 0) {
            const QString last = home.filePath(QStringLiteral("FARM%1.VDF").arg(made));
            for (const char* side : {"", "-wal", "-shm", "-journal"}) QFile::remove(last + QLatin1String(side));
        }
        const QString path = home.filePath(QStringLiteral("FARM%1.VDF").arg(++made));
        QFile::remove(path);
        if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path))
            return false;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
        xavora::SetOpenDataSet(db);
        db->Execute(QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) "
                                   "VALUES ('S', 'A', 2, 'B1', 'Dairy Cows')"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 201, 'Milking')"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("UPDATE Control SET CFNextSLGNo = 300"), jet::dbFailOnError);
        VarSet::LoadFertilityDefaultDays();
        return true;
    }

    // A fresh data set, open; False (the run skipped) when no blank data
    // set is at hand.  An import object is made only once it is open.
    bool freshDataSet(benchmark::State& state)
    {
        if (newDataSet()) return true;
        state.SkipWithError("no blank data set");
        return false;
    }
    // The import of the herd file into the enterprise.
    void setUp(CImportFile& imp) const
    {
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(file);
    }
};

void BM_CdlHerdFileIntoNewDataSet(benchmark::State& state)
{
    static Setting setting;
    for (auto _ : state) {
        state.PauseTiming();
        if (!setting.freshDataSet(state)) return;
        forms::ScriptedDialogs dialogs;
        CImportFile imp;
        setting.setUp(imp);
        if (!importbench::TimedImport(state, imp, dialogs)) return;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CdlHerdFileIntoNewDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reader's share of it: the file read into the import's holders.
class ReaderOnly : public CImportFile {
public:
    void Read()
    {
        m_lngProgressTotal = 11;
        vb::DictionaryPtr sireKeys;
        ImportCDLData(sireKeys, 3);
    }
};

void BM_CdlHerdFileRead(benchmark::State& state)
{
    static Setting setting;
    for (auto _ : state) {
        state.PauseTiming();
        if (!setting.freshDataSet(state)) return;
        ReaderOnly imp;
        setting.setUp(imp);
        state.ResumeTiming();
        imp.Read();
    }
}
BENCHMARK(BM_CdlHerdFileRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// The herd's own CDL file: the fixture herd's dairy cattle exported as the
// wrapper exports them (every animal, numbering on), once a run.  Empty when
// no fixture is named or the export failed (the reason in *error).
const QString& herdExport(QString* error)
{
    static QTemporaryDir dir;
    static QString failed;
    static const QString path = []() -> QString {
        benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
        if (!herd.ok) {
            failed = QStringLiteral("XAVORA_BENCH_HERD names no fixture data set");
            return QString();
        }
        // An empty semen list, and a default breed for a herd that has none.
        QFile list(herd.home.filePath(QStringLiteral("SemenList.ulv")));
        if (list.open(QIODevice::WriteOnly)) list.write("# none\r\n");
        list.close();
        jet::Database& db = *xavora::g_dbDataSet;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT STDFBreed FROM StockTypes WHERE STType = 'B1'"),
                                   jet::dbOpenSnapshot);
        const bool missing = rs->EOF_() || vb::NzStr(rs->Fields(0L).Value()).trimmed().isEmpty();
        rs->Close();
        if (missing) {
            auto breed = db.OpenRecordset(
                QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1"), jet::dbOpenSnapshot);
            if (!breed->EOF_())
                db.Execute(QStringLiteral("UPDATE StockTypes SET STDFBreed = ") +
                               ulvshared::SqlQuote(vb::NzStr(breed->Fields(0L).Value())) +
                               QStringLiteral(" WHERE STType = 'B1'"),
                           jet::dbFailOnError);
            breed->Close();
        }
        const QString out = dir.filePath(QStringLiteral("HERD.DAT"));
        forms::ScriptedDialogs dialogs;
        try {
            NMR_Handling::ProcessCDLExport(out, QStringLiteral("B1"), false, true, false);
        } catch (const vb::Error& e) {
            failed = e.Description();
            return QString();
        }
        return QFile::exists(out) ? out : QString();
    }();
    if (error) *error = failed.isEmpty() ? QStringLiteral("the herd's CDL export wrote no file") : failed;
    return path;
}

// XAVORA_BENCH_DUMP names a folder: every table of the data set the import
// wrote goes there, one file a table and one line a row in the order the
// rows are stored (each field's storage class and value), so that two
// builds' imports can be compared with cmp.
void dumpTables(jet::Database& db)
{
    const QString dir = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    sqlite3* h = db.handle();
    std::vector<QString> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    for (const QString& t : tables) {
        QFile f(QDir(dir).filePath(t + QStringLiteral(".txt")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
        QTextStream out(&f);
        const QString quoted = QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                               QLatin1Char('"');
        st = nullptr;
        if (sqlite3_prepare_v2(h, ("SELECT rowid, * FROM " + quoted).toUtf8().constData(), -1, &st, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
            sqlite3_prepare_v2(h, ("SELECT * FROM " + quoted).toUtf8().constData(), -1, &st, nullptr);
        }
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: fields << QStringLiteral("N"); break;
                case SQLITE_INTEGER: fields << QStringLiteral("I:") + QString::number(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: fields << QStringLiteral("F:") + QString::number(sqlite3_column_double(st, i), 'g', 17); break;
                case SQLITE_BLOB:
                    fields << QStringLiteral("B:") +
                                  QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                                                 sqlite3_column_bytes(st, i)).toHex());
                    break;
                default:
                    fields << QStringLiteral("T:") +
                                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                }
            }
            out << fields.join(QLatin1Char('|')) << '\n';
        }
        sqlite3_finalize(st);
    }
}

bool herdExportReady(benchmark::State& state, QString& file)
{
    QString error;
    file = herdExport(&error);
    if (!file.isEmpty()) return true;
    state.SkipWithError(qPrintable(error));
    return false;
}

void BM_CdlHerdExportIntoNewDataSet(benchmark::State& state)
{
    QString file;
    if (!herdExportReady(state, file)) return;
    static Setting setting;   // made after the export, whose run has globals of its own
    for (auto _ : state) {
        state.PauseTiming();
        if (!setting.freshDataSet(state)) return;
        forms::ScriptedDialogs dialogs;
        CImportFile imp;
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(file);
        if (!importbench::TimedImport(state, imp, dialogs)) return;
        dumpTables(*xavora::g_dbDataSet);
        xavora::ClearOpenDataSet();
        state.ResumeTiming();
    }
    state.SetLabel("goal < 5 s for 3,000 cows");
}
BENCHMARK(BM_CdlHerdExportIntoNewDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same file into a copy of the herd it came from: every animal is found
// on file and only what is new to the data set is written.
void BM_CdlHerdExportIntoTheHerd(benchmark::State& state)
{
    QString file;
    if (!herdExportReady(state, file)) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto herd = std::make_unique<benchdataset::OpenedHerd>(vb::DateSerial(2025, 12, 31));
        if (!herd->ok) {
            state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
            return;
        }
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        VarSet::LoadFertilityDefaultDays();
        forms::ScriptedDialogs dialogs;
        CImportFile imp;
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(file);
        if (!importbench::TimedImport(state, imp, dialogs)) return;
        dumpTables(*xavora::g_dbDataSet);
        herd.reset();
        state.ResumeTiming();
    }
    state.SetLabel("goal < 5 s for 3,000 cows");
}
BENCHMARK(BM_CdlHerdExportIntoTheHerd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace CdlImport_bench
