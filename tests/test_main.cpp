// Test entry point shared by every component's tests: a QApplication on the
// offscreen platform (set by CTest) so widget tests never need a display.
// Components built on the form layer get the program's application object.
//
// Every test program works in a home of its own, made before anything else
// runs: HOME, the XDG folders and with them the Documents, settings, data
// and cache locations point into a temporary folder, and Qt's own locations
// are in its test mode.  No test reaches the user's own folders.  A program
// a test starts (a child killed on purpose, say) shares its parent's home.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#ifdef XAVORA_FORMS_APPLICATION
#include "platform/forms/Application.h"
using TestApplication = forms::Application;
#else
using TestApplication = QApplication;
#endif

namespace {

// The home of this test program (or the one inherited from the test program
// that started it); the folder it made goes when the program ends.
std::unique_ptr<QTemporaryDir> takeAHomeOfItsOwn()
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
                  {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& p : places) {
        const QString path = dir.filePath(QString::fromLatin1(p.folder));
        dir.mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(p.variable, QFile::encodeName(QDir::cleanPath(path)));
    }
    QStandardPaths::setTestModeEnabled(true);
    return made;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = takeAHomeOfItsOwn();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
