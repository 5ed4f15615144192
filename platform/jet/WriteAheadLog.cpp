/*
 * Runs one passive checkpoint and drops its result, so a checkpoint that fails raises nothing.
 */
#include "platform/jet/WriteAheadLog.h"

#include <sqlite3.h>

namespace jet {

void MoveLogIntoFile(Database& db)
{
    sqlite3* h = db.checkedHandle();
    if (sqlite3_db_readonly(h, "main") == 1) return;
    sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace jet
