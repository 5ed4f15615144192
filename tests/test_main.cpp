// Test entry point shared by every component's tests: a QApplication on the
// offscreen platform (set by CTest) so widget tests never need a display.
// Components built on the form layer get the program's application object.
// Every test program works in a home of its own (OwnTestHome.h).
#include "tests/OwnTestHome.h"

#include <QApplication>
#include <gtest/gtest.h>

#ifdef XAVORA_FORMS_APPLICATION
#include "platform/forms/Application.h"
using TestApplication = forms::Application;
#else
using TestApplication = QApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = xavtest::TakeAHomeOfItsOwn();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
