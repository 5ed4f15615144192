// The automatic update and shut-down window: see frmAutomaticUpdate.h.
#include "app/backup/frmAutomaticUpdate.h"
#include "app/backup/frmAutomaticUpdateEntry.h"

#include "app/Globals.h"
#include "app/backup/ProgramUpdate.h"
#include "app/backup/TranInMessage.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/records/Data_Handling.h"
#include "app/ui/Resizer.h"
#include "app/ui/modAPITimers.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/RegistryAccess.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDateTime>

namespace {

// Falls back to "Xavora" while the globals do not exist, so the window's texts have a name to
// show.
QString automaticProgName() { return xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"); }

} // namespace

frmAutomaticUpdate::frmAutomaticUpdate() : forms::Form(QStringLiteral("frmAutomaticUpdate"))
{
    Caption(QStringLiteral("Automatic Update"));
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(4800);
    ScaleHeight(2520);
    txtTransProgress = Add<forms::TextBox>(QStringLiteral("txtTransProgress"));
    txtTransProgress->MultiLine(true);
    txtTransProgress->Locked(true);
    txtTransProgress->Move(120, 120, 4560, 1680);
    txtTransProgress->Text(QStringLiteral("Update Status"));
    txtTransProgress->TabStop(false);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Cancel"));
    cmdAbandon->Move(1740, 1950, 1320, 435);
    cmdAbandon->Cancel(true);
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    tmrCancel = Add<forms::Timer>(QStringLiteral("tmrCancel"));
    tmrCancel->Interval(1000);
    tmrCancel->OnTimer = [this] { tmrCancel_Timer(); };
    // Off until Load switches it on, so merely constructing the window starts no countdown.
    tmrCancel->Enabled(false);

    Load = [this] {
        xavora::g_blnAutoUpdateShowing = true;
        // Each load starts the countdown from the beginning.
        m_counter = 0;
        tmrCancel->Enabled(true);
        for (forms::Form* f : forms::Form::Forms())
            if (f != this && f->Visible()) {
                // The first other visible form in the list is used; when none is visible the
                // window keeps its default place.
                Resizer::SmallForm_CenterOnOther(*this, *f);
                break;
            }
    };
    Unload = [](int&) { xavora::g_blnAutoUpdateShowing = false; };
}

// Mode 0 keeps the texts the constructor set; mode 1 replaces them. To be called before the window
// is shown, as the countdown's end acts on the mode it finds.
void frmAutomaticUpdate::Mode(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        Caption(QStringLiteral("Automatic Shutdown"));
        txtTransProgress->Text(QStringLiteral("Your PC has now been inactive for 2 hours.") + QStringLiteral("\r\n\r\n") +
                               automaticProgName() +
                               QStringLiteral(" will shut down in order to protect your data."));
    }
}

// With the timer at one second, the first ten ticks show "Cancel (10)" down to "Cancel (1)"
// (counter 0 to 9), and the eleventh does the job of the mode.
void frmAutomaticUpdate::tmrCancel_Timer()
{
    if (m_counter <= 9) {
        cmdAbandon->Caption(QStringLiteral("Cancel (") + QString::number(10 - m_counter) + QLatin1Char(')'));
        ++m_counter;
        return;
    }
    // Stopped before the work starts, so that no further tick can come in while a transfer or a
    // message box is running.
    tmrCancel->Enabled(false);
    if (m_mode == 0) {
        // Written before the check itself, so an attempt that fails or is held back still counts
        // as the last one. The text has the day first.
        RegistryAccess::RegSetData(QStringLiteral("AULastChecked"),
                                   QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                   RegistryAccess::HKEY_LOCAL_MACHINE);
        m_counter = 0;
        // cmdAbandon_Click reads this caption: the plain "&Cancel" means a transfer may be in hand
        // and is to be aborted, while a number in it means the countdown is still running.
        cmdAbandon->Caption(QStringLiteral("&Cancel"));
        bool go = true;
        // A value found in the message file decides: true lets the check go on, false skips it.
        // Without the file or the value the check goes on.
        if (os::fileExists(ProgramUpdate::MessageFile())) {
            bool found = false;
            const bool value = ProgramUpdate::NoUpdateValue(ProgramUpdate::MessageFile(), &found);
            if (found) go = value;
        }
        bool downloaded = false;
        if (go) downloaded = AttemptProgramUpdate();
        // Needs a completed download and a user number above 1. A number that is empty or not
        // numeric converts to 0 and so skips the transfer.
        if (xavora::g && xavora::g->MY_USER_NO.toDouble() > 1 && downloaded) AutoTransferIn();
        // AttemptProgramUpdate sets this through the pointer it hands on; when the check was
        // skipped it is still false and no message appears.
        if (m_updateWaiting) {
            const QString name = automaticProgName();
            modResize::MsgBoxCenterOnForm(QStringLiteral("A ") + name +
                                              QStringLiteral(" update has been downloaded for you.") +
                                              QStringLiteral("\r\n\r\n") +
                                              QStringLiteral("The update will be installed next time you start ") + name,
                                          forms::vbInformation, name, this);
        }
        forms::Unload(*this);
        return;
    }
    if (m_mode == 1) {
        xavora::g_blnAutoShutdownClosing = true;
        // Asked twice: once to decide whether to bring the window forward, and again to see
        // whether that worked.
        auto inFront = [this] { return QApplication::activeModalWidget() == this || QApplication::activeWindow() == this; };
        if (!inFront()) {
            activateWindow();
            raise();
        }
        if (inFront()) {
            // In front, the shutdown timer is started before the window goes. Otherwise
            // g_blnAutoShutdownDone is set instead and the timer is left alone.
            modAPITimers::StartShutdownTimer();
            forms::Unload(*this);
        } else {
            xavora::g_blnAutoShutdownDone = true;
            try {
                forms::Unload(*this);
            } catch (const vb::Error&) {
                // The window goes whatever its unload says.
            }
        }
    }
}

void frmAutomaticUpdate::cmdAbandon_Click()
{
    if (m_mode == 0) {
        // Set for either kind of cancel in mode 0, during the countdown or during the work.
        if (xavora::g) xavora::g->g_DisableUpdateTimer = true;
        if (cmdAbandon->Caption() == QStringLiteral("&Cancel")) {
            // The window stays up here: the aborted work returns to tmrCancel_Timer, which unloads
            // it.
            EmailPMain::EmailPAbort();
            return;
        }
        forms::Unload(*this);
    } else if (m_mode == 1) {
        // Takes back the closing flag that the countdown's end sets, then starts the timer again
        // so that the watch goes on.
        xavora::g_blnAutoShutdownClosing = false;
        modAPITimers::StartShutdownTimer();
        forms::Unload(*this);
    }
}

bool frmAutomaticUpdate::AttemptProgramUpdate()
{
    // Cleared first so that the outcome of an earlier attempt is not reported again.
    m_updateWaiting = false;
    return ProgramUpdate::AttemptAutomaticUpdate(this, txtTransProgress, &m_updateWaiting, &m_busy);
}

bool frmAutomaticUpdate::EmailTransferIn()
{
    // What arrived before and was not taken in (its data set was in use)
    // stays in the spool folder and is tried again with what arrives now.
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::CheckMail;
    const QString my = xavora::g ? xavora::g->MY_USER_NO : QString();
    const QString hq = xavora::g ? xavora::g->ULVHQ_USER_NO.ToString() : QString();
    // The recipient is the headquarters number, a dot and this user's number padded with zeros to
    // six characters.
    requests[0].recipient = hq + QLatin1Char('.') + Shared_Functions::PadString(my, 6, QLatin1Char('0'), true);
    requests[0].deleteOnServer = true;
    m_busy = true;
    const bool ok = EmailPMain::EmailPTransmit(requests, this, txtTransProgress);
    // The data sets are checked only after a successful transmission; a failed one makes the
    // answer false at once.
    m_busy = false;
    // The check of downloaded data sets puts the arrivals in place.
    return ok && Data_Handling::CheckDownloadedDataSets(false, this);
}

void frmAutomaticUpdate::AutoTransferIn()
{
    // The backup folder is checked before any mail is fetched. The transfer-in message runs only
    // when both the mail and the data set check succeeded.
    if (xavora::fp) xavora::fp->checkBackupDir();
    if (EmailTransferIn()) RunTranInMessage();
}

void frmAutomaticUpdate::RunTranInMessage()
{
    // A true answer ends the program from here, even inside the countdown's tick.
    if (TranInMessage::RunTranInMessage(nullptr)) ErrorHandling::EndProgram();
}

void frmAutomaticUpdateRegister()
{
    modAPITimers::AutomaticWindowHandler handler;
    // Each showing gets a fresh window on the stack. The modal Show holds the handler until the
    // window closes, so the window outlives its own events.
    handler.show = [](int mode) {
        frmAutomaticUpdate window;
        window.Mode(mode);
        window.Show(forms::vbModal);
    };
    // The automatic check runs only on broadband: the communications setting
    // NODIAL (setting 1) is "TRUE".
    handler.onBroadband = [] { return CEmailPUlv().GetEmailPValue(1).toUpper() == QStringLiteral("TRUE"); };
    modAPITimers::SetAutomaticWindowHandler(std::move(handler));
}
