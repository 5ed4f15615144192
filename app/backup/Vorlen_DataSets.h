#pragma once
// Deleting a data set of the installation, and recovering one from its
// newest internal backup, chosen by the user from the program folder's data
// sets.
namespace forms { class Form; }

namespace Vorlen {

// Lists the data sets (not the open one), asks which to delete and confirms;
// the data-set file goes with its journal files and its internal backups.
// A data set another program holds is refused with "Cannot get Exclusive
// Lock on Data".  True when one was deleted.
bool DeleteDataset(forms::Form* owner);

// Lists the data sets with an internal backup (not the open one), asks which
// to recover and confirms ("Attempt Dataset Recovery"); the newest backup is
// restored over it.  True when one was restored.
bool RecoverDataset(forms::Form* owner);

} // namespace Vorlen
