#include "libs/shared/mail/clsOutlookFunctions.h"

// Placeholder bodies while the members are written.
QString clsOutlookFunctions::MailProgram() { return QStringLiteral("xdg-email"); }
void clsOutlookFunctions::SetLauncher(Launcher) {}
QStringList clsOutlookFunctions::MailArguments(const QString&, const QString&, const QString&, const QString&,
                                               const QString&, const QString&) { return {}; }
bool clsOutlookFunctions::SendEmail(const QString&, const QString&, const QString&, bool, const QString&,
                                    const QString&, const QString&, const QString&, bool) { return false; }
bool clsOutlookFunctions::SetOutlookFolder(vb::ObjectPtr&, const QString&) { return false; }
bool clsOutlookFunctions::MoveEmail(const QString&, const vb::ObjectPtr&) { return false; }
long clsOutlookFunctions::GetEmailCount(const QString&) { return 0; }
