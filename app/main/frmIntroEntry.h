#pragma once
// Opening and reaching the main screen (frmIntro) from outside its own files.
#include <QString>
#include <QStringList>
#include <functional>

namespace forms { class Form; }

namespace xavora {

// Shows the main screen over the open data set.
void ShowMainScreen();
void UnloadMainScreen();
// Loads the main screen without showing it: in an unattended run its loading
// does the data set's work (the run unloads it again).
forms::Form* LoadMainScreenUnseenForm();

// The loaded main screen as a form (an owner, a window to hide), or nullptr.
forms::Form* MainScreenForm();

// What the other screens ask of the loaded main screen; nothing when it is
// not loaded.
void RefreshMainScreen(bool blnReload, bool blnParamsChanged);
void SetMainScreenToLoginOptions();
// Asks the main screen to reload the data set's working values at its next
// refresh (its ReLoadXavoraData).
void SetMainScreenReloadData(bool blnReload);

// The client panel's details, as its labels keep them (their tags; the
// client's UID as shown); false when the main screen is not loaded.
struct MainScreenClient {
    QString ref, name, uid, busName, holding, tel1, tel2, comment1, comment2;
};
bool MainScreenClientDetails(MainScreenClient& out);

// How the program starts itself again and how it ends, replaceable for
// tests (empty handlers: the program's own).  The restart gets the
// executable and its arguments and answers whether it started.
using RestartProgramHandler = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetRestartProgramHandler(RestartProgramHandler handler);
void SetQuitProgramHandler(std::function<void()> handler);

} // namespace xavora
