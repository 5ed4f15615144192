#pragma once
// The start form (its switches and start-up values: frmDummyMainEntry.h).
#include "app/startup/frmDummyMainEntry.h"
#include "platform/os/LockFile.h"

class frmDummyMain {
public:
    enum class NextStep { End, ShowLogin, OpenAutoRunDataSet };

    // The start sequence up to the first screen: the command line, one
    // running copy, binding, the start-up values, the registry and "Start" in
    // the log.  What comes next; End when the program ends here (a message
    // has said why).
    NextStep StartUp(const QStringList& arguments);
    // StartUp, then the login screen or the auto-run data set opened and the
    // main screen.  False when the program ends.
    bool Form_Load(const QStringList& arguments);

    const xavora::StartUpSwitches& Switches() const { return m_switches; }
    // The lock that marks this copy running, in the program folder.
    static QString RunLockPath();
    // How long a copy restarted by the program waits for the lock of the copy
    // that is ending before it goes on without it.
    static inline int RestartLockWaitMs = 10000;

private:
    xavora::StartUpSwitches m_switches;
    os::LockFile m_runLock;
};
