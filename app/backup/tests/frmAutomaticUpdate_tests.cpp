// The automatic update and shut-down window as a user meets it: the countdown
// on its button, Cancel pressed during it, and what the end of the countdown
// does; and when the update timer starts at all.
#include "app/backup/frmAutomaticUpdate.h"

#include "app/Globals.h"
#include "app/backup/ProgramUpdate.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modAPITimers.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"

#include <QDate>

#include <gtest/gtest.h>

namespace frmAutomaticUpdate_tests {

// The countdown is driven by calling tmrCancel_Timer directly, one call for each step, so no test
// has to wait for it in real time. The flags in xavora and the update timers belong to the whole
// process, not to the window, so the fixture resets the shut-down flags on both sides of a test
// and stops the timers after it.
class AutomaticUpdateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        xavora::g_blnAutoShutdownClosing = false;
        xavora::g_blnAutoShutdownDone = false;
    }
    void TearDown() override
    {
        xavora::g_blnAutoShutdownClosing = false;
        xavora::g_blnAutoShutdownDone = false;
        modAPITimers::KillUpdateTimers();
    }
    // Shows the window as the timers do (modeless here, so that the test can
    // click on it) and counts down the given number of seconds.
    void showAndCount(frmAutomaticUpdate& w, int ticks)
    {
        forms::Load(w);
        w.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(w));
        for (int i = 0; i < ticks; ++i) w.tmrCancel_Timer();
    }
    // Empty as long as no check has been dated, which is how a test tells a cancelled countdown
    // from one that ran out.
    static QString lastChecked()
    {
        return RegistryAccess::RegGetData(QStringLiteral("AULastChecked"), RegistryAccess::HKEY_LOCAL_MACHINE);
    }
    xavtest::ProgramFolder m_home;
};

TEST_F(AutomaticUpdateWindow, CancelDuringTheCountdownClosesItAndStopsTheChecksForTheRun)
{
    frmAutomaticUpdate w;
    showAndCount(w, 7);
    EXPECT_TRUE(xavora::g_blnAutoUpdateShowing);
    EXPECT_EQ(w.Caption(), QStringLiteral("Automatic Update"));
    EXPECT_EQ(w.txtTransProgress->Text(), QStringLiteral("Update Status"));
    // The button shows 11 less the steps counted: 7 steps give 4, and 10 steps give 1.
    EXPECT_EQ(w.cmdAbandon->Caption(), QStringLiteral("Cancel (4)"));
    xavtest::KeepScreenshot(w, QStringLiteral("frmAutomaticUpdate_countdown.png"));
    ASSERT_TRUE(xavtest::Click(w.cmdAbandon));
    EXPECT_FALSE(w.Loaded());
    EXPECT_FALSE(xavora::g_blnAutoUpdateShowing);
    EXPECT_TRUE(xavora::g->g_DisableUpdateTimer);
    EXPECT_TRUE(lastChecked().isEmpty());
}

TEST_F(AutomaticUpdateWindow, AWaitingUpdateIsNotDownloadedAgainAndTheCheckIsDatedDayFirst)
{
    // With this message file in place an update counts as already waiting, so the end of the
    // countdown has nothing to fetch.
    os::replaceFile(ProgramUpdate::MessageFile(), "NOUPDATE:false\r\n");
    frmAutomaticUpdate w;
    // No answers are queued: the object is here to record messages, and the test expects none.
    forms::ScriptedDialogs dialogs;
    showAndCount(w, 10);
    EXPECT_EQ(w.cmdAbandon->Caption(), QStringLiteral("Cancel (1)"));
    EXPECT_TRUE(w.Loaded());
    // The tenth step still leaves the window open at "Cancel (1)"; this eleventh one ends the
    // countdown and closes it.
    w.tmrCancel_Timer();
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(dialogs.Asked().empty());
    // Only the date and the space after it are compared, for example "05/03/2024 " on 5 March
    // 2024; what follows is left open.
    EXPECT_TRUE(lastChecked().startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                         QLatin1Char(' ')))
        << lastChecked().toStdString();
}

TEST_F(AutomaticUpdateWindow, TheShutDownAnnouncesItselfAndCancelKeepsTheProgramOpen)
{
    frmAutomaticUpdate w;
    // The mode is set before the window is loaded and shown, so that its caption and text are
    // those of the shut-down.
    w.Mode(1);
    showAndCount(w, 3);
    EXPECT_EQ(w.Caption(), QStringLiteral("Automatic Shutdown"));
    EXPECT_EQ(w.txtTransProgress->Text(),
              QStringLiteral("Your PC has now been inactive for 2 hours.\r\n\r\nXavora will shut down in order to "
                             "protect your data."));
    xavtest::KeepScreenshot(w, QStringLiteral("frmAutomaticUpdate_shutdown.png"));
    // Set by hand, because SetUp cleared it: without this the check after the click would hold
    // even if Cancel did nothing to the flag.
    xavora::g_blnAutoShutdownClosing = true;
    ASSERT_TRUE(xavtest::Click(w.cmdAbandon));
    EXPECT_FALSE(w.Loaded());
    EXPECT_FALSE(xavora::g_blnAutoShutdownClosing);
}

TEST_F(AutomaticUpdateWindow, TheEndOfTheShutDownCountdownSetsTheProgramClosing)
{
    frmAutomaticUpdate w;
    w.Mode(1);
    // Eleven steps are the whole countdown, one more than the last at which the window is still
    // open.
    showAndCount(w, 11);
    EXPECT_TRUE(xavora::g_blnAutoShutdownClosing);
    EXPECT_FALSE(w.Loaded());
}

TEST_F(AutomaticUpdateWindow, TheMarkerFilesDecideWhetherTheUpdateTimerRuns)
{
    // AutoUpdate.txt is needed for the timer to run, noAutoUpdate.ulv overrules it, and "false" in
    // AUEnabled switches it off while an empty value does not. "TRUE" without AutoUpdate.txt
    // starts nothing.
    const struct {
        bool autoUpdate, noAutoUpdate, accelerate;
        const char* enabled;
        bool runs;
    } cases[] = {
        {false, false, false, "", false},  {false, false, false, "TRUE", false}, {true, false, false, "", true},
        {true, false, true, "", true},     {true, true, false, "", false},       {true, false, false, "false", false},
    };
    API_Calls::StartInputWatch();
    for (const auto& c : cases) {
        // Writes or removes the file, so that a marker from the case before does not carry over.
        // The files are empty: their presence is what counts.
        auto marker = [this](const char* name, bool present) {
            const QString path = m_home.filePath(QString::fromLatin1(name));
            if (present) os::replaceFile(path, "");
            else QFile::remove(path);
        };
        marker("AutoUpdate.txt", c.autoUpdate);
        marker("noAutoUpdate.ulv", c.noAutoUpdate);
        marker("AutoUpdate.Accelerate", c.accelerate);
        RegistryAccess::RegSetData(QStringLiteral("AUEnabled"), QString::fromLatin1(c.enabled),
                                   RegistryAccess::HKEY_LOCAL_MACHINE);
        // Cleared for each case, so that a value left by an earlier cancel does not enter into the
        // result.
        xavora::g->g_DisableUpdateTimer = false;
        modAPITimers::StartUpdateTimer();
        EXPECT_EQ(modAPITimers::UpdateTimerRunning(), c.runs) << c.autoUpdate << c.noAutoUpdate << c.enabled;
        if (c.runs) {
            EXPECT_EQ(modAPITimers::UpdateTimerAccelerated(), c.accelerate);
        }
        // Availability follows the two marker files alone: in the last case AUEnabled is "false"
        // and the timer stays off, yet the update still counts as available.
        EXPECT_EQ(xavora::g->g_AutoUpdateAvailable, c.autoUpdate && !c.noAutoUpdate);
        // Stopped before the next case, which would otherwise find this case's timer still
        // running.
        modAPITimers::KillUpdateTimers();
    }
    // Cancelled once in this run: no timer again.
    xavora::g->g_DisableUpdateTimer = true;
    modAPITimers::StartUpdateTimer();
    EXPECT_FALSE(modAPITimers::UpdateTimerRunning());
    API_Calls::StopInputWatch();
}

} // namespace frmAutomaticUpdate_tests
