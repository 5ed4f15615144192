#pragma once
// The window of the unattended jobs: in mode 0 the automatic update check, in
// mode 1 the automatic shut-down.  After a ten-second countdown that the user
// can cancel it downloads and unpacks the update archive, or sets the program
// closing its windows.
#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class TextBox;
class Timer;
}

class frmAutomaticUpdate : public forms::Form {
public:
    frmAutomaticUpdate();

    int Mode() const { return m_mode; }
    void Mode(int mode);

    // The update check (the maker's update server), the check for transfer
    // mail and the transfer-in message, as this window carries them out.
    bool AttemptProgramUpdate();
    void AutoTransferIn();
    bool EmailTransferIn();
    void RunTranInMessage();

    // One tick of the countdown (the timer's event).
    void tmrCancel_Timer();
    void cmdAbandon_Click();

    forms::TextBox* txtTransProgress = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::Timer* tmrCancel = nullptr;

    bool UpdateWaiting() const { return m_updateWaiting; }
    bool Busy() const { return m_busy; }

private:
    int m_mode = 0;
    int m_counter = 0;
    bool m_busy = false;
    bool m_updateWaiting = false;
};
