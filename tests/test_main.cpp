// Test entry point shared by every component's tests: a QApplication on the
// offscreen platform (set by CTest) so widget tests never need a display.
// Components built on the form layer get the program's application object.
// Every test program works in a home of its own (OwnTestHome.h).  An error
// that escaped an event with no box to tell it (a message the test did not
// script, say) fails the test that made it, where the program would have
// shown it to the user.
#include "tests/OwnTestHome.h"

#include <QApplication>
#include <QtDebug>
#include <gtest/gtest.h>

#ifdef XAVORA_FORMS_APPLICATION
#include "platform/forms/Application.h"
using TestApplication = forms::Application;
#else
using TestApplication = QApplication;
#endif

namespace {

QtMessageHandler g_qtHandler = nullptr;

void failOnAnUntoldError(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("An error escaped an event: ")) ||
                                 message.startsWith(QLatin1String("An error box could not be shown: "))))
        ADD_FAILURE() << message.toStdString();
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    g_qtHandler = qInstallMessageHandler(failOnAnUntoldError);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = xavtest::TakeAHomeOfItsOwn();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
