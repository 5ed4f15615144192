#pragma once
// The main screen.
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace forms { class CommandButton; }

// The main screen over the open data set.  Until the full screen is built it
// holds the data set's name in its caption and the "&Closedown" button,
// which closes the data set down and returns to the login screen.
class frmIntro : public forms::Form {
public:
    frmIntro();
    forms::CommandButton* cmdCloseDown = nullptr;

private:
    void cmdCloseDown_Click();
    void Form_Unload(int& Cancel);
};

namespace xavora {

// Shows the main screen over the open data set.
void ShowMainScreen();

// The loaded main screen, or nullptr.
frmIntro* MainScreen();

// How the program starts itself again and how it ends, replaceable for
// tests (empty handlers: the program's own).  The restart gets the
// executable and its arguments and answers whether it started.
using RestartProgramHandler = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetRestartProgramHandler(RestartProgramHandler handler);
void SetQuitProgramHandler(std::function<void()> handler);

} // namespace xavora
