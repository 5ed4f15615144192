// Benchmarks on the default fixture herd (3,000 cows, ten years, seed 1),
// made once by the herd fixture and kept in the build folder for later runs;
// each run works on a copy (delete the kept file to make it again).  A run
// opens its copy afresh, so its first iteration reads and deciphers every
// page it needs from the file and later ones find them in the engine's cache:
// --benchmark_min_time=0 gives the first (one iteration), a long minimum time
// mostly the later ones.  Goals (measured, never asserted): the status of
// every animal on a date < 2 s, the herd list < 0.3 s, system reminders
// regenerated at opening < 1 s, the movement chain of the whole herd rebuilt
// < 2 s.
#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/VarSet.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace HerdFixture_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);

// The kept fixture: made when missing (its making time is printed once).
// XAVORA_BENCH_HERD names another fixture data set to measure instead.
QString KeptHerd()
{
    const QString other = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (!other.isEmpty()) return other;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString path = QDir(dir).filePath(QStringLiteral("HerdFixture_3000c_10y_seed1.VDF"));
    if (QFile::exists(path)) return path;
    const HerdFixture::Summary s =
        HerdFixture::MakeHerdDataSet(QDir(dir).filePath(QStringLiteral("Blank.000")), path, HerdFixture::Options{});
    std::fprintf(stderr,
                 "fixture herd made in %.1f s: %ld bought, %ld calvings, %ld services, %ld milk recordings, %ld sold, "
                 "%ld dead\n",
                 s.seconds, s.purchases, s.calvings, s.services, s.milkRecordings, s.sales, s.deaths);
    return path;
}

// A copy of the kept fixture opened as the program's data set.
struct Herd {
    QTemporaryDir home;
    bool ok = false;
    QString error;
    Herd()
    {
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        try {
            const QString kept = KeptHerd();
            const QString copy = home.filePath(QStringLiteral("HERD.VDF"));
            ok = QFile::copy(kept, copy);
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            if (ok) {
                xavora::OpenDataSet(copy);
                xavora::g->g_strPCID = QStringLiteral("BENCHPC");
                HerdFixture::SetFixtureGlobals(kToday);
            }
        } catch (const vb::Error& e) {
            ok = false;
            error = e.Description();
        }
    }
    ~Herd()
    {
        Xav_Functions_Vorlen::ClearHerdListRS();
        xavora::ClearOpenDataSet();
    }
    // The cattle of the herd (not the bulk tank, not reference parents).
    std::vector<std::int32_t> Animals() const
    {
        std::vector<std::int32_t> ids;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE Left(LSIDType, 1) = 'B' AND LSDeleteInd = '' "
                           "ORDER BY LSIDNo"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        return ids;
    }
};

// XAVORA_BENCH_DUMP names a folder: a bench that supports it writes what it
// worked out there (one line a row, each field's type and value), so that
// two builds' results can be compared with cmp.
QString DumpFile(const char* name)
{
    const QString dir = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".txt"));
}

QString Shown(const vb::Variant& v) { return v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : vb::CStr(v)); }

void DumpRows(jet::Recordset& rs, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    if (!rs.EOF_()) rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList fields;
        for (long i = 0; i < rs.Fields().Count(); ++i)
            fields << rs.Fields(i).Name() + QLatin1Char('=') + Shown(rs.Fields(i).Value());
        out << fields.join(QLatin1Char('|')) << '\n';
    }
    if (!rs.BOF_()) rs.MoveFirst();
}

void DumpStatus(const std::vector<std::pair<std::int32_t, IndividualAnimalStatusModule::StatusItems>>& all,
                const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    out.setRealNumberPrecision(17);
    for (const auto& [id, st] : all) {
        out << id << '|' << st.strStatus << '|' << st.lngLocation << '|' << st.lngSupplier << '|' << st.lngDaysOnFarm
            << '|' << st.lngDaysOnHolding << '|' << st.lngDaysAtLocation << '|' << vb::CStr(vb::Variant(st.curPurchaseNet))
            << '|' << st.dtmFirstArrival.serial << '|' << st.dtmLastArrival.serial << '|' << st.strClaimStatus << '|'
            << st.lngAwayAt << '|' << st.dtmOffDate.serial << '|' << vb::CStr(vb::Variant(st.curSaleNet)) << '|'
            << st.dtmClaimDate.serial << '|' << st.blnUnderRetention << '|' << st.dtmRetentionEnd.serial << '|'
            << st.blnInMeatWithdrawal << '|' << st.dtmMeatWithdrawalEnd.serial << '|' << st.blnInMilkWithdrawal << '|'
            << st.dtmMilkWithdrawalEnd.serial << '|' << st.lngCurrentTreatment << '|' << st.strSchemeStatus << '|'
            << st.dblLastWeight << '|' << st.dblDailyGain << '|' << st.dblWeightGain << '|' << st.lngAge << '|'
            << st.lngCalvings << '|' << st.lngPurchaseInvoice << '|' << st.blnNoEarTag << '|' << st.dblFirstWeight << '|'
            << st.dblConditionScore << '|' << st.dtmLastCalving.serial << '|' << st.dtmLastEvent.serial << '\n';
    }
}

bool Ready(benchmark::State& state, const Herd& herd)
{
    if (herd.ok) return true;
    state.SkipWithError(("the fixture herd could not be made: " + herd.error.toStdString()).c_str());
    return false;
}

void BM_StatusOfEveryAnimalOnADate(benchmark::State& state)
{
    Herd herd;
    if (!Ready(state, herd)) return;
    long animals = 0, alive = 0;
    std::vector<std::pair<std::int32_t, IndividualAnimalStatusModule::StatusItems>> all;
    for (auto _ : state) {
        all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), vb::DateSerial(2025, 6, 30));
        animals = static_cast<long>(all.size());
        alive = 0;
        for (const auto& each : all)
            if (each.second.strStatus == QLatin1String("A")) ++alive;
    }
    if (const QString dump = DumpFile("StatusOfEveryAnimal"); !dump.isEmpty()) DumpStatus(all, dump);
    state.counters["animals"] = static_cast<double>(animals);
    state.counters["alive"] = static_cast<double>(alive);
    state.SetLabel("goal < 2 s");
}
BENCHMARK(BM_StatusOfEveryAnimalOnADate)->Unit(benchmark::kMillisecond);

void BM_HerdListOfTheFixtureHerd(benchmark::State& state)
{
    Herd herd;
    if (!Ready(state, herd)) return;
    for (auto _ : state) Xav_Functions_Vorlen::BuildHerdListRS();
    if (const QString dump = DumpFile("HerdList"); !dump.isEmpty())
        DumpRows(*Xav_Functions_Vorlen::HerdListRS(), dump);
    state.SetLabel("goal < 0.3 s");
}
BENCHMARK(BM_HerdListOfTheFixtureHerd)->Unit(benchmark::kMillisecond);

void BM_SystemRemindersRegenerated(benchmark::State& state)
{
    Herd herd;
    if (!Ready(state, herd)) return;
    // A farm with the fertility, stock and accounts modules and the system
    // reminders switched on, as an opening finds them: the fertility lists,
    // VAT, debtors and creditors and the standstill are all worked out.
    auto& g = *xavora::g;
    g.g_intBMLevel = 1;
    g.g_intSMLevel = 1;
    g.g_intACCLevel = 1;
    xavora::g_blnScheduleSwitches.fill(false);
    for (int n : {1, 2, 3}) xavora::g_blnScheduleSwitches[static_cast<std::size_t>(n)] = true;
    VarSet::LoadFertilityDefaultDays();
    long written = 0;
    for (auto _ : state) {
        g.g_dicNotSeenBulling = nullptr;   // the fertility lists are built afresh at an opening
        try {
            ScheduleSystemUpdateTest::ScheduleSystemUpdate(kToday);
        } catch (const vb::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            return;
        }
    }
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT Count(*) FROM XavSchedule WHERE SchSys = True"), jet::dbOpenSnapshot);
        written = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
    }
    state.counters["reminders"] = static_cast<double>(written);
    state.SetLabel("goal < 1 s");
}
BENCHMARK(BM_SystemRemindersRegenerated)->Unit(benchmark::kMillisecond);

void BM_MovementChainRebuiltForTheWholeHerd(benchmark::State& state)
{
    Herd herd;
    if (!Ready(state, herd)) return;
    for (auto _ : state) ToolKit::RebuildGroupMovesFromMovements(0);
    state.SetLabel("goal < 2 s");
}
BENCHMARK(BM_MovementChainRebuiltForTheWholeHerd)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace HerdFixture_bench
