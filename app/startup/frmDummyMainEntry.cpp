#include "app/startup/frmDummyMainEntry.h"

#include "app/startup/frmDummyMain.h"

namespace xavora {

int RunStartForm(const QStringList& arguments, const std::function<int()>& runEventLoop)
{
    frmDummyMain start;
    if (!start.Form_Load(arguments))
        return 0;
    return runEventLoop();
}

} // namespace xavora
