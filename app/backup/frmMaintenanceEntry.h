#pragma once
// Opening the maintenance screen (frmMaintenance) from outside its own files.
// The login screen lends what the maintenance screen places itself by and
// what it brings up to date when the data-set list changes.
#include <QString>
#include <QStringList>

#include <functional>

namespace forms {
class Control;
class Form;
class Label;
} // namespace forms

struct frmMaintenanceLogin {
    forms::Form* form = nullptr;   // the login screen: owner and geometry
    forms::Control* picVetDataSetHolder = nullptr;
    forms::Control* cmdHelp = nullptr;
    forms::Control* fraDataSetDetail = nullptr;
    forms::Label* lblDataSetNameID = nullptr;
    forms::Label* lblBusinessNameID = nullptr;
    forms::Label* lblLastUpdatedID = nullptr;
    // Reads the data-set list afresh and rebuilds the login's tiles.
    std::function<void()> RefreshDataSets;
    // The data set the login screen selects when it shows again.
    QString* pm_strDataToShow = nullptr;
};

// Shows the maintenance screen modally over the login screen.
void frmMaintenanceShow(const frmMaintenanceLogin& login);

// What Launch DOS starts the desktop's terminal with (program, arguments,
// folder); tests record the call.  An empty starter restores the desktop's.
void frmMaintenanceSetTerminalStarter(
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> starter);
