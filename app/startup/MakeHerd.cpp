// Builds a herd fixture data set from a copy of the reference data set
// Blank.000 beside the program:
//   MakeHerd <data set> [--cows N] [--years N] [--seed N] [--scenario FILE] [--scenario-only]
// Defaults: 3,000 cows, ten years, seed 1.  The same seed gives the same herd.
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Gives back exit code 2, so main can return the call directly; 2 stands for a bad command line
// and 1 for a failure while running.
int Usage()
{
    std::fprintf(stderr, "usage: MakeHerd <data set> [--cows N] [--years N] [--seed N] [--scenario FILE] "
                         "[--scenario-only]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin as it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt has already taken out the options it handles itself, and mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return Usage();
    const QString target = QDir::current().absoluteFilePath(args.first());
    HerdFixture::Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // This option takes no value, so it is handled before the next argument is fetched as one.
        if (a == QLatin1String("--scenario-only")) {
            options.randomHerd = false;
            continue;
        }
        if (i + 1 >= args.size()) return Usage();
        // Steps past the value as well: for "--cows 50" at 1 and 2, the loop goes on at 3.
        const QString v = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--cows")) options.cows = v.toInt(&ok);
        else if (a == QLatin1String("--years")) options.years = v.toInt(&ok);
        else if (a == QLatin1String("--seed")) options.seed = v.toULongLong(&ok);
        else if (a == QLatin1String("--scenario")) options.scenarioFile = QDir::current().absoluteFilePath(v);
        else return Usage();
        // A failed conversion yields 0, which the range tests accept, so ok has to be tested too.
        // It stays true for --scenario, whose value is not a number. Zero cows or years pass; 101
        // years do not.
        if (!ok || options.cows < 0 || options.years < 0 || options.years > 100) {
            std::fprintf(stderr, "MakeHerd: bad value for %s: %s\n", qPrintable(a), qPrintable(v));
            return 2;
        }
    }

    // Declared outside the try block so that the folder lasts until main returns, when its
    // destructor removes it.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "MakeHerd: no temporary folder\n");
        return 1;
    }
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    try {
        xavora::CreateGlobalObjects();
        // Looked up from the program's own folder, while the target and scenario paths are
        // relative to the current one.
        const QString blank = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000"));
        const HerdFixture::Summary s = HerdFixture::MakeHerdDataSet(blank, target, options);
        std::printf("MakeHerd: %s in %.1f s: %ld bought, %ld born, %ld calvings, %ld heats, %ld services, "
                    "%ld diagnoses, %ld dry-offs, %ld treatments, %ld group moves, %ld milk recordings, "
                    "%ld sold, %ld dead, %ld mobility scores, %ld refused\n",
                    qPrintable(target), s.seconds, s.purchases, s.births, s.calvings, s.heats, s.services,
                    s.diagnoses, s.dryOffs, s.treatments, s.groupMoves, s.milkRecordings, s.sales, s.deaths,
                    s.mobilityScores, s.refused);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "MakeHerd: error %ld (%s) %s\n", e.Number(), qPrintable(e.Source()),
                     qPrintable(e.Description()));
        return 1;
    }
    return 0;
}
