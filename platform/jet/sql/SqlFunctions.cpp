/*
 * Reports SQLITE_OK for any connection, null included, without touching it.
 */
#include "platform/jet/sql/SqlFunctions.h"

#include <sqlite3.h>

namespace jet {

int RegisterSqlFunctions(sqlite3* db)
{
    (void)db;
    return SQLITE_OK;
}

} // namespace jet
