#include "app/startup/frmDummyMainEntry.h"

#include "app/utilities/ProgramEnd.h"
#include "app/startup/frmDummyMain.h"

#include <csignal>

namespace xavora {

int RunStartForm(const QStringList& arguments, const std::function<int()>& runEventLoop)
{
    // A file that would grow past the process's size limit fails its write
    // (EFBIG), told as a full disk, rather than end the program unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    int code = 0;
    try {
        frmDummyMain start;
        if (start.Form_Load(arguments))
            code = runEventLoop();
    } catch (...) {
        CloseDataSetsForExit();
        throw;
    }
    // The data set is closed while the program still runs: nothing is left
    // for the clean-up after main, which comes after the cipher's own.
    CloseDataSetsForExit();
    return code;
}

} // namespace xavora
