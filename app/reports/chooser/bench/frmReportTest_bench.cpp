// The report chooser opened with its whole catalogue (goal: under 0.2 s):
// loading the form and setting it up on "All Reports", with every report of
// the Reports area also held as a favourite.
#include "app/Globals.h"
#include "app/reports/chooser/frmReportTest.h"
#include "libs/animals/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/os/Files.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times one opening of the report chooser on a throwaway home folder: load, set-up, count of the
// listed reports and unload. ChooserHome builds that setting before the timed loop and takes it
// down after it, so neither is measured. The home folder is put in the environment before the
// global objects are created, and the favourites are written once the data set is open. The
// benchmark enters its loop only when ok was set at the end of that chain; a failed copy or a
// vb::Error leaves it false.
struct ChooserHome {
    QTemporaryDir home;
    bool ok = false;
    ChooserHome()
    {
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_intBMLevel = 1;
        g.g_strPCID = QStringLiteral("BENCHPC");
        g.g_dtmToday = vb::DateSerial(2026, 12, 15);
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        const QString path = home.filePath(QStringLiteral("FARM.VDF"));
        if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path))
            return;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            xavora::OpenDataSet(path);
            QString favourites = QStringLiteral("#Favourite Reports Follow\r\n[VET]\r\n");
            for (const char* code : {"FTSH", "FTCO", "FTPR", "FTAC", "FTVA", "CALM", "FTSUM", "MMP", "MCPS", "MBCS",
                                     "PRSUM", "HHAL", "HLMOB", "MOLA", "HLAL", "MACON", "HHAZ", "HPMA", "HPSCC", "ISCC",
                                     "SCCAL", "HDSUM", "HHA", "HERDS", "BLOCK", "JFTD", "JCSR", "JHSF", "JHSG"})
                favourites += QString::fromLatin1(code) + QStringLiteral("\r\n");
            os::replaceFile(home.filePath(QStringLiteral("favreports.ulv")), vb::ToCp1252(favourites));
            ok = true;
        } catch (const vb::Error&) {
            ok = false;
        }
        // Modal forms are unloaded as soon as they are asked for and other dialogs get a default
        // answer, so nothing waits for a user while the clock runs.
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest& r) {
            if (r.kind == forms::DialogKind::ModalForm && r.form) forms::Unload(*r.form);
            return forms::DialogAnswer{};
        });
    }
    ~ChooserHome()
    {
        // Runs after a failed set-up too, since the constructor returns normally then. The data
        // set is closed here before the member home goes and removes the folder that holds it.
        forms::Dialogs::SetAnswerer({});
        xavora::ClearOpenDataSet();
    }
};

void BM_ChooserOpenedWithItsWholeCatalogue(benchmark::State& state)
{
    ChooserHome home;
    if (!home.ok) {
        state.SkipWithError("the data set could not be made");
        return;
    }
    long listed = 0;
    for (auto _ : state) {
        // Every opening starts afresh on the Reports tab's "All Reports".
        xavora::g->g_strLastArea = QStringLiteral("VET");
        xavora::g->g_LastReportGroup = QStringLiteral("ALL");
        xavora::g->g_LastReport.clear();
        frmReportTest chooser;
        forms::Load(chooser);
        chooser.frmReportTestSetUpParams(QStringLiteral("RPT"));
        // Read before the unload, while the list still has its items.
        listed = chooser.lvListView->ListItems().Count();
        forms::Unload(chooser);
    }
    // Checked once, on the count of the last opening: a shorter list would make the time
    // meaningless, so the run is reported as an error.
    if (listed != 57)
        state.SkipWithError(("the whole catalogue was not listed: " + std::to_string(listed) + " reports").c_str());
    state.SetLabel("goal < 0.2 s");
}
BENCHMARK(BM_ChooserOpenedWithItsWholeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
