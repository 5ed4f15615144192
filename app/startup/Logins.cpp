#include "app/startup/Logins.h"

#include "app/Globals.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/startup/frmDummyMain.h"
#include "app/startup/frmPassword.h"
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

QString installationWord(const char* key, const char* defaultWord)
{
    const QString stored = os::getSetting(QString::fromLatin1(Public_Functions::kSysPwdApp),
                                          QString::fromLatin1(Public_Functions::kSysPwdSection),
                                          QString::fromLatin1(key))
                               .trimmed()
                               .toUpper();
    return stored.isEmpty() ? QString::fromLatin1(defaultWord) : stored;
}

QString typedForm(const QString& typed)
{
    return typed.trimmed().toUpper();
}

QString progName()
{
    return xavora::g->g_strProgName.isEmpty() ? QStringLiteral("Xavora") : xavora::g->g_strProgName;
}

} // namespace

QString NoPasswordWord()
{
    return installationWord(kNoPasswordWordKey, "QAZKE");
}

QString DeleteWord()
{
    return installationWord(kDeleteWordKey, "MELL");
}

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

QString StoredFormOf(const QString& strPasswordIn)
{
    return xavora::Passwords::HashPassword(typedForm(strPasswordIn));
}

bool IsNoPasswordValue(const QString& strStoredIn)
{
    return xavora::Passwords::VerifyPassword(NoPasswordWord(), strStoredIn.trimmed());
}

bool CheckUserPassword(long lngNAID, const QString& strTypedIn, const QString& strStoredIn)
{
    const QString stored = strStoredIn.trimmed();
    QString matched = typedForm(strTypedIn);
    bool rehash = false;
    if (!xavora::Passwords::VerifyPassword(matched, stored, &rehash)) {
        matched = NoPasswordWord();
        if (!xavora::Passwords::VerifyPassword(matched, stored, &rehash)) return false;
    }
    if (rehash) {
        // A value stored in the old encoding is replaced by the hash, once.
        const QString hashed = xavora::Passwords::HashPassword(matched);
        try {
            if (!hashed.isEmpty())
                xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Logins SET LOPassword = %1 WHERE LONAID = %2")
                                                 .arg(ulvshared::SqlQuote(hashed), QString::number(lngNAID)),
                                             jet::dbFailOnError);
            ProgramLog::Write(QStringLiteral("Login Password stored in its new form for user ") +
                              QString::number(lngNAID));
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("Login Password not stored in its new form for user ") +
                              QString::number(lngNAID) + QStringLiteral(" (") + QString::number(e.Number()) +
                              QLatin1Char(')'));
        }
    }
    return true;
}

QString LoginMethod()
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString method;
    if (!rs->EOF_() && rs->Fields().Contains(QStringLiteral("CFLoginMethod")))
        method = vb::NzStr(rs->Fields(QStringLiteral("CFLoginMethod")).Value()).trimmed().toUpper();
    rs->Close();
    return method;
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

    frmPassword dlg;
    dlg.frmPasswordSetUpParams(method == QLatin1String("P") ? QStringLiteral("PWD") : QStringLiteral("OPR"));
    if (method == QLatin1String("O") && dlg.UserList() && dlg.UserList()->EOF_()) {
        // No operator to choose: the administrator, who needs no password here.
        forms::Unload(dlg);
        g.g_lngEffectiveUserNAID = g.g_lngHomeNAID;
        return true;
    }
    dlg.Show(forms::vbModal, frmOwner);
    const bool accepted = dlg.blnFlag();
    forms::Unload(dlg);
    if (!accepted) {
        forms::MsgBox(method == QLatin1String("P") ? QStringLiteral("Invalid Password")
                                                   : QStringLiteral("No Operator Chosen."),
                      forms::vbExclamation, progName());
        return false;
    }
    return true;
}

} // namespace Logins
