#include "app/utilities/ProgramRestart.h"

#include "platform/os/Path.h"
#include "platform/os/Process.h"

#include <QCoreApplication>

namespace xavora {

bool RestartProgram(const QStringList& switches)
{
    return os::startDetached(QCoreApplication::applicationFilePath(), switches, os::appPath());
}

} // namespace xavora
