#pragma once
// The home of a test program of its own, made before anything else runs:
// HOME, the XDG folders and with them the Documents, settings, data and
// cache locations, and the temporary folder (TMPDIR) point into a temporary
// folder, and Qt's own locations are in its test mode, so that no test
// reaches the user's own folders and whatever a test leaves in the temporary
// folder goes with the home.  A program a test starts (a child killed on
// purpose, say) shares its parent's home.  Used by the test programs' entry
// points.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace xavtest {

// Takes the home; the folder made goes when the returned object does.
inline std::unique_ptr<QTemporaryDir> TakeAHomeOfItsOwn()
{
    std::unique_ptr<QTemporaryDir> made;
    QString home = qEnvironmentVariable("XAVORA_TEST_HOME");
    if (home.isEmpty() || !QDir(home).exists()) {
        made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/xavora-test-home-XXXXXX"));
        if (!made->isValid()) qFatal("The test program cannot make a home of its own in %s", qPrintable(QDir::tempPath()));
        home = made->path();
        qputenv("XAVORA_TEST_HOME", QFile::encodeName(home));
    }
    const QDir dir(home);
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", ""},
                  {"XDG_CONFIG_HOME", ".config"},
                  {"XDG_DATA_HOME", ".local/share"},
                  {"XDG_STATE_HOME", ".local/state"},
                  {"XDG_CACHE_HOME", ".cache"},
                  {"XDG_RUNTIME_DIR", "runtime"},
                  {"TMPDIR", "tmp"}};
    for (const auto& p : places) {
        const QString path = dir.filePath(QString::fromLatin1(p.folder));
        dir.mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(p.variable, QFile::encodeName(QDir::cleanPath(path)));
    }
    QStandardPaths::setTestModeEnabled(true);
    return made;
}

} // namespace xavtest
