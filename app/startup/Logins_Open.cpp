// Logins: logging in to the data set that opens (the password field widened,
// the user's password or operator choice asked over the login screen).
#include "app/startup/Logins.h"

#include "app/Globals.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/startup/frmDummyMainEntry.h"
#include "app/startup/frmPasswordEntry.h"
#include "app/ui/modResize.h"
#include "app/utilities/Passwords.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace Logins {

namespace {

QString progName()
{
    return xavora::g->g_strProgName.isEmpty() ? QStringLiteral("Xavora") : xavora::g->g_strProgName;
}

} // namespace


bool WidenPasswordField(jet::Database& db)
{
    namespace schema = Update_DataSet::schema;
    if (!schema::FieldExists(db, QStringLiteral("Logins"), QStringLiteral("LOPassword"))) return false;
    if (db.TableDefs(QStringLiteral("Logins"))->Fields(QStringLiteral("LOPassword")).Size() >= kPasswordFieldSize)
        return false;
    schema::RecreateField(db, QStringLiteral("Logins"),
                          schema::Field(QStringLiteral("LOPassword"), jet::JetType::Text, kPasswordFieldSize,
                                        schema::EmptyText, 0),
                          true);
    return true;
}


bool AdministratorHasLogin()
{
    if (!Update_DataSet::schema::TableExists(*xavora::g_dbDataSet, QStringLiteral("Logins"))) return false;
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LONAID FROM Logins WHERE LONAID = ") + QString::number(xavora::g->g_lngHomeNAID),
        jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    rs->Close();
    return found;
}

bool LogInToOpenDataSet(forms::Form* frmOwner)
{
    auto& g = *xavora::g;
    try {
        if (WidenPasswordField(*xavora::g_dbDataSet))
            ProgramLog::Write(QStringLiteral("Logins password field widened"));
    } catch (const vb::Error& e) {
        // A copy opened read-only keeps its field; old values are still accepted.
        ProgramLog::Write(QStringLiteral("Logins password field not widened (") + QString::number(e.Number()) +
                          QStringLiteral(": ") + e.Description() + QLatin1Char(')'));
    }
    // The user named on the command line logs in to the first data set opened.
    if (xavora::g_lngCommandLineUser > 0) {
        g.g_lngEffectiveUserNAID = xavora::g_lngCommandLineUser;
        xavora::g_lngCommandLineUser = -1;
    }
    const bool noPassword = g.g_blnNoPwdRqd;
    g.g_blnNoPwdRqd = false;

    const QString method = LoginMethod();
    if (method != QLatin1String("P") && method != QLatin1String("O")) {
        g.g_lngEffectiveUserNAID = g.g_lngHomeNAID;
        return true;
    }
    if (g.g_lngEffectiveUserNAID != 0 && noPassword &&
        xavora::CommandLineNoPasswordApplies(g.g_lngEffectiveUserNAID, g.g_lngHomeNAID))
        return true;

    if (method == QLatin1String("P") && !AdministratorHasLogin()) {
        // No administrator row: the system password stands in, so that an
        // empty user list locks nobody out.
        if (!Public_Functions::GetSysPwd(QStringLiteral("Login"), frmOwner, 0)) return false;
        g.g_lngEffectiveUserNAID = g.g_lngHomeNAID;
        return true;
    }

    const frmPasswordResult shown =
        frmPasswordShow({method == QLatin1String("P") ? QStringLiteral("PWD") : QStringLiteral("OPR"), frmOwner});
    if (method == QLatin1String("O") && shown == frmPasswordResult::NoOperator) {
        // No operator to choose: the administrator, who needs no password here.
        g.g_lngEffectiveUserNAID = g.g_lngHomeNAID;
        return true;
    }
    const bool accepted = shown == frmPasswordResult::Accepted;
    if (!accepted) {
        forms::MsgBox(method == QLatin1String("P") ? QStringLiteral("Invalid Password")
                                                   : QStringLiteral("No Operator Chosen."),
                      forms::vbExclamation, progName());
        return false;
    }
    return true;
}

} // namespace Logins
