/*
 * Compares typed passwords with stored ones and reads the settings that govern logging in. Typed
 * text and the reserved words are both trimmed and put in capitals before they meet a hash, so
 * case and outer spaces do not count. CheckUserPassword may also rewrite the user's Logins row, so
 * it needs g_dbDataSet open.
 */
#include "app/startup/Logins.h"

#include "app/Globals.h"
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
    // A setting of blanks alone counts as none and gives the default.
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

} // namespace

QString NoPasswordWord()
{
    return installationWord(kNoPasswordWordKey, "QAZKE");
}

QString DeleteWord()
{
    return installationWord(kDeleteWordKey, "MELL");
}

QString StoredFormOf(const QString& strPasswordIn)
{
    return xavora::Passwords::HashPassword(typedForm(strPasswordIn));
}

bool IsNoPasswordValue(const QString& strStoredIn)
{
    // The value is tested against the word now in force: once the setting is changed, a value
    // stored from the former word no longer counts as "no password".
    return xavora::Passwords::VerifyPassword(NoPasswordWord(), strStoredIn.trimmed());
}

bool CheckUserPassword(long lngNAID, const QString& strTypedIn, const QString& strStoredIn)
{
    const QString stored = strStoredIn.trimmed();
    // Holds the text that verified, since that is what gets hashed again below: " abc " is tried
    // as "ABC", and if the no-password word matches instead, that word is rehashed and not what
    // the user typed.
    QString matched = typedForm(strTypedIn);
    bool rehash = false;
    if (!xavora::Passwords::VerifyPassword(matched, stored, &rehash)) {
        matched = NoPasswordWord();
        if (!xavora::Passwords::VerifyPassword(matched, stored, &rehash)) return false;
    }
    if (rehash) {
        // A value stored in the old encoding is replaced by the hash, once.
        const QString hashed = xavora::Passwords::HashPassword(matched);
        // The password has already matched, so a failed write is only logged and the user is still
        // admitted, with the old value left in place.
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
    // All fields are selected so that a Control table without CFLoginMethod gives an empty method;
    // naming the field in the SQL would make the query fail.
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    QString method;
    if (!rs->EOF_() && rs->Fields().Contains(QStringLiteral("CFLoginMethod")))
        method = vb::NzStr(rs->Fields(QStringLiteral("CFLoginMethod")).Value()).trimmed().toUpper();
    rs->Close();
    return method;
}

} // namespace Logins
