#pragma once
// The start form's entry: the command line's switches and what they leave
// for the rest of the program (the form class is in frmDummyMain.h).
//
// The start form: reads the command line, refuses a second running copy,
// binds the libraries, gives the global state its start-up values, writes
// "Start" to the log and shows the login screen, or with the auto-run switch
// opens the named data set directly.  It has no window of its own.
//
// Command-line switches (each with a leading slash, any case; a switch's value
// is the argument(s) after it up to the next switch):
//   /G            grey backdrop: the menu form is shown disabled behind the screens
//   /R            restarted by the program itself: no refusal of a second copy
//   /U            after an update (g.g_blnUpdate)
//   /H [page]     a help page for the login screen to open (-1: none named)
//   /PRC page     a help page, a number
//   /VER version  the caller's version, which must match the program's
//   /UID user[,nopwd]
//                 the user number to log in with, and whether that user is let
//                 in without the password ("TRUE" or "1").  The administrator
//                 always gives the password: user 0 never gets the flag, and
//                 the data set's own administrator (its home-address customer)
//                 is refused by CommandLineNoPasswordApplies.
//   /SUP          no window hooks (g_blnSuppressHooks)
//   /AR parts     auto-run a data set; ten parts separated by commas, a part
//                 left empty (or missing at the end) taking its default:
//                   1  data set: its file name in the program folder, with or
//                      without ".VDF" (required; no folder, no "..")
//                   2  the name to show for it (g.g_strCurrentDataSetName)
//                   3  the user number to log in with (as /UID, no flag)
//                   4  the task of the unattended run (g.g_strAutoRunMode)
//                   5  the data set's last-modified time with "@" for " at "
//                      (g.g_strLastModifiedTimeTemp)
//                   6  the working date, dd/mm/yyyy (g.g_dtmTodayTemp)
//                   7  split load, "TRUE" or "1": the login screen opens the
//                      data set instead (g.g_blnSplitLoad)
//                   8  no reload on close-down, "TRUE" or "1"
//                      (g.g_blnNoReloadOnClosedown)
//                   9  the contractor whose diary is kept (g.g_strCDName)
//                  10  the screen to return to (g.strLastForm)
// A value that cannot be read refuses the start with a message saying which.
// Unknown switches are logged and ignored.
#include "app/utilities/ProgramRestart.h"
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace xavora {

// Program globals set from the command line.
extern bool g_blnSuppressHooks;      // /SUP: no window hooks (the key hook stays off)
extern long g_lngPRCHelpPage;        // /PRC: the help page asked for, 0 when none
extern long g_lngCommandLineUser;    // /UID or /AR part 3: the user to log in with, -1 when none

// Whether the command line's no-password flag lets this user in without a
// password: never for the administrator (user 0, or the data set's
// home-address customer homeNAID).
bool CommandLineNoPasswordApplies(long userNo, long homeNAID);

// Registry values (the program's key, the user's hive) read at start-up.
inline const QString cnstRegLastDataSet = QStringLiteral("LastDataSet");
inline const QString cnstRegWindowLeft = QStringLiteral("WindowLeft");
inline const QString cnstRegWindowTop = QStringLiteral("WindowTop");
inline const QString cnstRegWindowWidth = QStringLiteral("WindowWidth");
inline const QString cnstRegWindowHeight = QStringLiteral("WindowHeight");
inline const QString cnstRegWindowState = QStringLiteral("WindowState");
// The installation's switch that opens the fertility action table on its
// two-week view (a number; not 0 is on).
inline const QString cnstRegTwoWeekView = QStringLiteral("TwoWeekView");

// The main window's placement in twips as stored; 0 sizes when none is stored.
struct WindowPlacement {
    double left = 0, top = 0, width = 0, height = 0;
    int windowState = 0;
};
extern WindowPlacement g_MainWindowPlacement;

struct AutoRunParts {
    QString dataSet;          // without ".VDF"
    QString dataSetName;
    long user = -1;
    QString mode;
    QString lastModified;     // "@" already written " at "
    vb::Date workingDate;     // date zero when not given
    bool splitLoad = false;
    bool noReloadOnClosedown = false;
    QString contractor;
    QString returnForm;
};

struct StartUpSwitches {
    bool grey = false;             // /G
    bool restarted = false;        // /R
    bool afterUpdate = false;      // /U
    bool help = false;             // /H
    long helpPage = 0;             //   its page, -1 when none named
    bool prc = false;              // /PRC
    long prcPage = 0;
    bool autoRun = false;          // /AR
    AutoRunParts ar;
    bool versionGiven = false;     // /VER
    QString version;
    bool userGiven = false;        // /UID
    long user = -1;
    bool noPassword = false;
    bool noHooks = false;          // /SUP
    QStringList unknown;           // arguments no switch takes
    QString error;                 // why the command line is refused; empty when it is not
};

// Reads the command line's arguments (the program's name not among them).
StartUpSwitches ParseCommandLine(const QStringList& arguments);

// Runs the program: the start form's start sequence over the arguments (the
// program's name not among them), then, unless the program ends there, the
// event loop, whose exit code is returned.
int RunStartForm(const QStringList& arguments, const std::function<int()>& runEventLoop);

} // namespace xavora
