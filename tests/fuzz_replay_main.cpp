// Replays a fuzz corpus through one fuzz entry point: every file of the
// folders (or the files) named on the command line, else of the entry's own
// corpus folder.  Built with the sanitizers, a fault in the parser stops the
// run with the sanitizer's report; a clean run prints how many inputs it fed.
// The entry points that run whole imports reach the forms layer, so the
// replay runs as a widgets application (offscreen), in a home of its own
// (OwnTestHome.h).
#include "tests/OwnTestHome.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int replayFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = xavtest::TakeAHomeOfItsOwn();
    QApplication app(argc, argv);
    QStringList roots = app.arguments().mid(1);
    if (roots.isEmpty()) roots << QStringLiteral(XAVORA_FUZZ_CORPUS);
    int fed = 0;
    int failed = 0;
    for (const QString& root : roots) {
        const QFileInfo info(root);
        if (info.isFile()) {
            failed += replayFile(root);
            ++fed;
            continue;
        }
        if (!info.isDir()) {
            std::fprintf(stderr, "no such corpus: %s\n", qPrintable(root));
            return 2;
        }
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            failed += replayFile(it.next());
            ++fed;
        }
    }
    std::printf("%d inputs replayed\n", fed);
    return failed == 0 && fed > 0 ? 0 : 1;
}
