// Xavora start-up.  The program folder is XAVORA_HOME when set, else the
// folder of the executable.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Xavora"));
    const QString home = qEnvironmentVariableIsSet("XAVORA_HOME")
                             ? qEnvironmentVariable("XAVORA_HOME")
                             : QCoreApplication::applicationDirPath();
    QMessageBox::information(nullptr, QStringLiteral("Xavora"),
                             QStringLiteral("Xavora\nData sets folder: %1").arg(QDir::toNativeSeparators(home)));
    return 0;
}
