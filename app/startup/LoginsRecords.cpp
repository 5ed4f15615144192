/*
 * Builds the user and operator lists from Customers and Logins, and replaces or deletes a user's
 * Logins row. The lists are snapshots that share one test for the home address, which also puts it
 * first. Both writes run through one transaction helper that turns a database error into False, so
 * callers test the result and need not catch it.
 */
#include "app/startup/LoginsRecords.h"

#include "app/Globals.h"
#include "app/startup/Logins.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <functional>

namespace LoginsRecords {

namespace {

// A bare condition, so that it can stand inside IIf, WHERE and ORDER BY alike; it names its table
// because the user list joins two.
const QString kHome = QStringLiteral("Customers.NARecType LIKE '*[^]*'");

bool inTransaction(const std::function<void(jet::Database&)>& work)
{
    jet::Database& db = *xavora::g_dbDataSet;
    // Begun outside the try: if this fails there is no transaction to roll back, and the error
    // goes to the caller. A failing CommitTrans is caught and rolled back.
    db.BeginTrans();
    try {
        work(db);
        db.CommitTrans();
        return true;
    } catch (const vb::Error& e) {
        db.Rollback();
        // The statement may hold a password's stored form: only the number is logged.
        ProgramLog::Write(QStringLiteral("Logins not changed (error ") + QString::number(e.Number()) +
                          QLatin1Char(')'));
        return false;
    }
}

} // namespace

jet::RecordsetPtr GetLoginUsersRS(bool blnAllUsers)
{
    // The left join keeps customers without a login, their Logins fields Null. PWDSet therefore
    // says that a row exists, not that a password is needed. The brackets round the OR matter:
    // without them the AND added below would bind to the operator test alone, and a home address
    // without a login would still be listed.
    QString sql = QStringLiteral(
                      "SELECT Customers.NAID, Logins.LONAID, Logins.LOPassword, Logins.LOPermissions, "
                      "IIf(%1, 'Administrator', Customers.NABusName) AS NABusName, "
                      "IIf(IsNull(Logins.LONAID), False, True) AS PWDSet "
                      "FROM Customers LEFT JOIN Logins ON Customers.NAID = Logins.LONAID "
                      "WHERE (%1 OR Customers.NARecType LIKE '*O*')")
                      .arg(kHome);
    if (!blnAllUsers) sql += QStringLiteral(" AND NOT IsNull(Logins.LONAID)");
    sql += QStringLiteral(" ORDER BY IIf(%1, 0, 1), Customers.NASeq").arg(kHome);
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

jet::RecordsetPtr GetOperatorsRS(const QString& strSortField)
{
    QString sort = strSortField.trimmed();
    static const QStringList allowed = {QStringLiteral("NAID"), QStringLiteral("NASeq"), QStringLiteral("NABusName")};
    // The field name goes into the SQL unquoted, so only these three pass: " nabusname " is
    // accepted, anything else sorts by NASeq.
    if (!allowed.contains(sort, Qt::CaseInsensitive)) sort = QStringLiteral("NASeq");
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT Customers.NAID, Customers.NABusName FROM Customers "
                       "WHERE Customers.NARecType LIKE '*O*' AND Customers.NABusName NOT LIKE '[#]*' "
                       "ORDER BY IIf(%1, 0, 1), Customers.%2")
            .arg(kHome, sort),
        jet::dbOpenSnapshot);
}

bool SaveLogin(long lngNAID, const QString& strPassword, const QString& strPermissions, const QString& strStoredPwd)
{
    const QString stored = strStoredPwd.isEmpty() ? Logins::StoredFormOf(strPassword) : strStoredPwd;
    // Leaves before the delete, so the user's existing row stays when there is nothing to store.
    if (stored.isEmpty()) return false;
    return inTransaction([&](jet::Database& db) {
        // Deleting first serves new and existing users alike and leaves a single row even if there
        // were several; if the insert fails, the rollback brings the old rows back.
        db.Execute(QStringLiteral("DELETE FROM Logins WHERE LONAID = ") + QString::number(lngNAID), jet::dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (%1, %2, %3)")
                       .arg(QString::number(lngNAID), ulvshared::SqlQuote(stored), ulvshared::SqlQuote(strPermissions)),
                   jet::dbFailOnError);
    });
}

bool DeleteLogin(long lngNAID)
{
    // Deleting no rows is not an error, so a user without a login also gives True.
    return inTransaction([&](jet::Database& db) {
        db.Execute(QStringLiteral("DELETE FROM Logins WHERE LONAID = ") + QString::number(lngNAID), jet::dbFailOnError);
    });
}

} // namespace LoginsRecords
