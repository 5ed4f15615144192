#pragma once
// "Ulvor Email": the small status window of a communications session.  It
// shows the progress lines the session writes, a button that stops the
// session, and after a dial-up connection the countdown to hanging up.
#include "platform/forms/Form.h"

#include <memory>

namespace forms {
class Animation;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace forms
class UlvCommand;

class EmailPUserInterface : public forms::Form {
public:
    EmailPUserInterface();
    ~EmailPUserInterface() override;

    // Loads the window and shows it above the others without taking the
    // activation, so the window the user works in keeps the focus.
    void ShowStatus();
    // Unloads the window.
    void HideStatus();

    forms::Frame* frameStatus = nullptr;
    forms::TextBox* txtProgress = nullptr;
    forms::CommandButton* btnGoStop = nullptr;
    forms::Frame* fraHangUp = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;

private:
    void btnGoStop_Click();

    std::unique_ptr<UlvCommand> m_cmdGoStop;
};
