/*
 * Opens the diary, main-address, login and operator records from the open data set, and writes or
 * deletes login rows. The main-address recordset is shared state: LoadMainAddress replaces it and
 * MainAddressRS hands out the same object, so loading must come first. Opening a diary row,
 * loading the main address and changing a login answer False on a database error, whereas the
 * login and operator lists let errors through to the caller. Each login change runs in its own
 * transaction.
 */
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/startup/VarSet_Reminders.h"
#include "app/startup/VetNoteTables.h"
#include "app/utilities/Passwords.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Error.h"

#include <exception>

namespace {

// Holder of the one main-address recordset. It is returned by reference so that LoadMainAddress
// can replace or clear what MainAddressRS gives out; null until the first load.
jet::RecordsetPtr& mainAddress()
{
    static jet::RecordsetPtr rs;
    return rs;
}

// Sort fields are column names of Customers: letters, digits and "_" only.
bool isPlainName(const QString& s)
{
    // The name goes unquoted into an ORDER BY, so a space, comma, bracket or quote rules it out,
    // as does an empty text.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

} // namespace

namespace Data_Handling {

bool OpenScheduleRecord(long lngSchID, jet::RecordsetPtr& rs)
{
    try {
        // The caller's earlier recordset is closed first, so after a failure rs is null rather
        // than still on the old row.
        if (rs) {
            rs->Close();
            rs.reset();
        }
        rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM ") + Xav_Functions::g_strScheduleTable +
                                                    QStringLiteral(" WHERE SchID = ") + QString::number(lngSchID),
                                                jet::dbOpenDynaset);
        // Number 0 is for adding, so having no row counts as success. For other numbers a missing
        // row gives False with rs left open and empty.
        if (lngSchID == 0) return true;
        return !rs->EOF_();
    } catch (const std::exception&) {
        rs.reset();
        return false;
    }
}

long CloseScheduleRecordsets()
{
    if (!xavora::g_dbDataSet) return 0;
    long closed = 0;
    for (const jet::RecordsetPtr& rs : xavora::g_dbDataSet->Recordsets()) {
        // The field count is tested first because a recordset without fields has no field 0 to
        // name. The diary's selections are recognised by their first column, so a diary query that
        // puts another column first is not closed here.
        if (rs->Fields().Count() == 0 ||
            rs->Fields(0L).Name().compare(QLatin1String("SchDone"), Qt::CaseInsensitive) != 0)
            continue;
        rs->Close();
        ++closed;
    }
    // The engine reads through to the file: there is no cache to refresh.
    return closed;
}

// Error texts go to the program log and are not shown, so the caller has just the answer to go by.
bool LoadMainAddress()
{
    auto& rs = mainAddress();
    try {
        if (rs) rs->Close();
        rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Customers WHERE NARecType LIKE '*^*'"), jet::dbOpenDynaset);
        long count = 0;
        if (!rs->EOF_()) {
            // The count is complete after MoveLast; MoveFirst then puts the recordset on the
            // address row for its readers.
            rs->MoveLast();
            count = rs->RecordCount();
            rs->MoveFirst();
        }
        // Zero rows raise this error too, with the same text. It is caught just below, logged and
        // turned into False.
        if (count != 1) vb::Raise(83401, QStringLiteral("LoadMainAddress"), QStringLiteral("Multiple Main Addresses Found"));
        return true;
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("LoadMainAddress: ") + e.Description());
    } catch (const std::exception& e) {
        ProgramLog::Write(QStringLiteral("LoadMainAddress: ") + QString::fromUtf8(e.what()));
    }
    // Reached after an error: clearing the shared holder makes MainAddressRS answer null instead
    // of a closed or ambiguous recordset.
    if (rs) rs->Close();
    rs.reset();
    return false;
}

// Callers share one recordset and so its current row: a move by one is seen by the others.
jet::RecordsetPtr MainAddressRS() { return mainAddress(); }

jet::RecordsetPtr GetLoginUsersRS(bool& blnAllUsers)
{
    // The LEFT JOIN keeps customers without a login row; their LONAID is Null, which PWDSet turns
    // into False.
    QString sql = QStringLiteral(
        "SELECT Customers.NAID, Logins.LONAID, Logins.LOPassword, Logins.LOPermissions, "
        "IIf(Customers.NARecType LIKE '*^*', 'Administrator', Customers.NABusName) AS NABusName, "
        "IIf(Logins.LONAID IS NULL, False, True) AS PWDSet "
        "FROM Customers LEFT JOIN Logins ON Customers.NAID = Logins.LONAID "
        "WHERE (Customers.NARecType LIKE '*^*' OR Customers.NARecType LIKE '*O*')");
    if (!blnAllUsers) sql += QStringLiteral(" AND Logins.LONAID IS NOT NULL");
    // The sort key is 0 for the main address and 1 for the others, which puts the main address
    // before the operators whatever its NASeq.
    sql += QStringLiteral(" ORDER BY IIf(Customers.NARecType LIKE '*^*', 0, 1), Customers.NASeq");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

jet::RecordsetPtr GetOperatorsRS(const QString& strSortField)
{
    // "NASeq" is accepted, while "NASeq DESC" contains a space and falls back to NAID.
    const QString sortField = isPlainName(strSortField) ? strSortField : QStringLiteral("NAID");
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NARecType LIKE '*O*' AND NABusName NOT LIKE '[#]*' "
                       "ORDER BY IIf(NARecType LIKE '*^*', 0, 1), ") +
            sortField,
        jet::dbOpenSnapshot);
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

bool SaveLogin(long lngNAID, const QString& strPassword, const QString& strPermissions,
               const QString& strStoredPassword)
{
    auto& db = *xavora::g_dbDataSet;
    // Hashing happens before the transaction begins, so the slow hash does not hold it open. A
    // given stored value is taken as it is and strPassword is then ignored.
    const QString stored =
        strStoredPassword.isEmpty() ? xavora::Passwords::HashPassword(strPassword) : strStoredPassword;
    db.BeginTrans();
    try {
        // Deleting first makes one path serve both a new and an existing login. dbFailOnError
        // turns a failed statement into an exception, which the rollback below depends on.
        db.Execute(QStringLiteral("DELETE FROM Logins WHERE LONAID = ") + QString::number(lngNAID), jet::dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (") +
                       QString::number(lngNAID) + QStringLiteral(", ") + ulvshared::SqlQuote(stored) +
                       QStringLiteral(", ") + ulvshared::SqlQuote(strPermissions) + QLatin1Char(')'),
                   jet::dbFailOnError);
        db.CommitTrans();
        return true;
    } catch (const std::exception&) {
        // Brings back the row deleted above, so a failed insert leaves the old login in force.
        db.Rollback();
        return false;
    }
}

bool DeleteLogin(long lngNAID)
{
    auto& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        // A customer without a login row is no error: nothing is deleted and the answer is True.
        db.Execute(QStringLiteral("DELETE FROM Logins WHERE LONAID = ") + QString::number(lngNAID), jet::dbFailOnError);
        db.CommitTrans();
        return true;
    } catch (const std::exception&) {
        db.Rollback();
        return false;
    }
}

} // namespace DataBase_Update_Functions
