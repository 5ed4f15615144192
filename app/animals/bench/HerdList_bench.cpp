// The herd list of a 3,000-cow herd (goal: under 0.3 s): building the list
// from the data set, and a search of the chooser that lists every animal.
#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/frmAniSelect.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace HerdList_bench {

namespace {

constexpr int kCows = 3000;

// A data set from the blank one holding kCows cattle: each bought in, one in
// ten sold, one in twenty dead, the cows with one to three calvings.
bool makeHerd(QTemporaryDir& home)
{
    const QString path = home.filePath(QStringLiteral("FARM.VDF"));
    if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    db->Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (50, 'B', 'Market')"),
                jet::dbFailOnError);
    db->BeginTrans();
    for (int i = 0; i < kCows; ++i) {
        const long id = 1000 + i;
        db->Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex, LSDOB) "
                                   "VALUES ('B1', %1, %2, %3, 'F', %4)")
                        .arg(id)
                        .arg(ulvshared::SqlQuote(QStringLiteral("UK123456%1").arg(100000 + i)),
                             ulvshared::SqlQuote(QString::number(i + 1)),
                             ulvshared::SqlDate(vb::DateSerial(2015 + i % 6, 1 + i % 12, 1 + i % 28))),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                                   "MoveDestination) VALUES ('B1', %1, 'M', 'A', %2, 1)")
                        .arg(id)
                        .arg(ulvshared::SqlDate(vb::DateSerial(2018, 1 + i % 12, 1 + i % 28))),
                    jet::dbFailOnError);
        if (i % 10 == 0 || i % 20 == 1)
            db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                                       "MoveDestination) VALUES ('B1', %1, 'M', '%2', %3, 50)")
                            .arg(id)
                            .arg(i % 10 == 0 ? QStringLiteral("Y") : QStringLiteral("Z"))
                            .arg(ulvshared::SqlDate(vb::DateSerial(2020, 1 + i % 12, 1 + i % 28))),
                        jet::dbFailOnError);
        for (int c = 0; c < i % 4; ++c)
            db->Execute(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                                       "SELECT DSIDType, DSIDNo, 'B1', %1, 'U', %2 FROM Deadstock WHERE DSFixed = 'B'")
                            .arg(id)
                            .arg(ulvshared::SqlDate(vb::DateSerial(2019 + c, 3, 1))),
                        jet::dbFailOnError);
    }
    db->CommitTrans();
    // A real data set is analysed when a connection that wrote this many rows
    // closes; without it the planner would keep the empty blank data set's
    // statistics, which no farm's data set has once it holds a herd.
    db->Analyze();
    return true;
}

struct Herd {
    QTemporaryDir home;
    bool ok = false;
    Herd()
    {
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strPCID = QStringLiteral("BENCHPC");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 20);
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        try {
            ok = makeHerd(home);
        } catch (const vb::Error&) {
            ok = false;
        }
    }
    ~Herd()
    {
        Xav_Functions_Vorlen::ClearHerdListRS();
        xavora::ClearOpenDataSet();
    }
};

void BM_HerdListBuiltFor3000Cows(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("the herd could not be made");
        return;
    }
    for (auto _ : state) Xav_Functions_Vorlen::BuildHerdListRS();
    state.SetLabel("goal < 0.3 s");
}
BENCHMARK(BM_HerdListBuiltFor3000Cows)->Unit(benchmark::kMillisecond);

void BM_HerdListSearchListing3000Cows(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("the herd could not be made");
        return;
    }
    Xav_Functions_Vorlen::BuildHerdListRS();
    frmAniSelect chooser;
    forms::Load(chooser);
    bool checkAll = false;
    for (auto _ : state) {
        // The mode alternates so that every pass searches again.
        chooser.txtEarTag->Text(QStringLiteral("UK123456"));
        chooser.DoSearch(checkAll, false);
        checkAll = !checkAll;
    }
    if (chooser.AnimalsFound() != kCows) state.SkipWithError("not every animal was listed");
    state.SetLabel("goal < 0.3 s");
    forms::Unload(chooser);
}
BENCHMARK(BM_HerdListSearchListing3000Cows)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace HerdList_bench
