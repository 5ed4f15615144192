// The start of a libFuzzer program of a fuzz entry point (libFuzzer has the
// main function): the entry points that run whole imports reach the forms
// layer, so the program runs as a widgets application (offscreen), as the
// corpus replay does.  The application lives until the program ends.
#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is given only the program's name: the rest is libFuzzer's.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv);
    return 0;
}
