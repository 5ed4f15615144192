#pragma once
// The fixture herd data set the program's benchmarks run on: the file that
// XAVORA_BENCH_HERD names is copied into a fresh home folder and opened as
// the program's data set, with the fixture's working date and the bench's
// PC id.  The named file is never written to.
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace benchdataset {

struct OpenedHerd {
    QTemporaryDir home;
    // False when no fixture is named or it could not be copied.
    bool ok = false;

    explicit OpenedHerd(vb::Date today)
    {
        const QString kept = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (kept.isEmpty()) return;
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        const QString copy = home.filePath(QStringLiteral("HERD.VDF"));
        if (!QFile::copy(kept, copy)) return;
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        xavora::OpenDataSet(copy);
        HerdFixture::SetFixtureGlobals(today);
        xavora::g->g_strPCID = QStringLiteral("BENCHPC");
        ok = true;
    }
    ~OpenedHerd() { xavora::ClearOpenDataSet(); }
    OpenedHerd(const OpenedHerd&) = delete;
    OpenedHerd& operator=(const OpenedHerd&) = delete;
};

// What a benchmark file keeps for the whole run (a herd opened once, a
// screen loaded on it) is made here and let go by EndOfRun, which the
// program's main calls while its application object still stands: windows
// must not outlive it.
inline std::vector<std::function<void()>>& KeptForRunEnds()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

template <class T>
T& KeptForRun()
{
    static T* kept = nullptr;
    if (!kept) {
        kept = new T();
        KeptForRunEnds().push_back([] {
            delete kept;
            kept = nullptr;
        });
    }
    return *kept;
}

// Lets go of everything kept for the run, the last made first.
inline void EndOfRun()
{
    auto& ends = KeptForRunEnds();
    while (!ends.empty()) {
        const std::function<void()> end = ends.back();
        ends.pop_back();
        end();
    }
}

} // namespace benchdataset
