#pragma once
// The write-ahead log of an open data set: what a connection has written is
// kept in the log beside the file until it is moved into the file.
#include "platform/jet/Database.h"

namespace jet {

// Moves what the log holds into the data-set file now, as far as no other
// program's reading stands in the way, so that the file's last-written time
// covers every write so far.  Never waits; does nothing for a connection that
// only reads or a file kept without the log.
void MoveLogIntoFile(Database& db);

} // namespace jet
