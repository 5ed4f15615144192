#include "platform/jet/FileCheck.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace jet {

namespace {
// Closes the connection however the check ends, with the statements its
// pool keeps.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection()
    {
        if (!db) return;
        ReleasePooledStatements(db);
        sqlite3_close(db);
    }
};
} // namespace

void CheckFileFromOutside(const QString& path, const QString& password)
{
    if (!QFileInfo::exists(path)) throw JetError(3024, path);
    Connection c;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw JetError(3049, path);
    detail::HardenConnection(c.db);
    RegisterSqlFunctions(c.db);
    const int rc = detail::KeyAndRead(c.db, path, password);
    if ((rc & 0xff) == SQLITE_NOTADB) throw JetError(3031);
    if (rc != SQLITE_OK) throw JetError(3049, path);
    try {
        Statement st(c.db, QStringLiteral("PRAGMA quick_check(1)"));
        if (!st.Step() || st.ColumnText(0) != QLatin1String("ok")) throw JetError(3049, path);
    } catch (const vb::Error& e) {
        if (e.Number() == 3049) throw;
        throw JetError(3049, path);
    }
}

} // namespace jet
