// Xavora start-up: the start form runs the start sequence and shows the first
// screen; the program then runs until its last window closes.  The program
// folder is XAVORA_HOME when set, else the folder of the executable.
#include "app/startup/frmDummyMainEntry.h"

#include "platform/forms/Application.h"

int main(int argc, char** argv)
{
    forms::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Xavora"));
    return xavora::RunStartForm(QApplication::arguments().mid(1), [&app] { return app.exec(); });
}
