#pragma once
// The close-down of the open data set, the extract area through which every
// restore puts files in place, and the refreshed outside copies of the data.
#include <QString>

#include <functional>

namespace forms { class Label; }

namespace BackupPMain {

// Ends the work on the open data set when the program closes: removes this
// computer's temporary objects, closes the data set and, when the file
// changed, cleans and compacts it and keeps the compacted copy as internal
// backup level 00 before it takes the file's place.  Called by the main
// screen's unload.
void CloseDownDataSet();

// For tests: a function told each named moment of the close-down's
// compaction and backup as it is reached ("Cleaned", "Squeezed", "Archived",
// "Rotated", "Backed up", "Returned"), so that a test can stop the program
// there.  An empty function (the default) is told nothing.
void SetCloseDownMomentHook(std::function<void(const QString&)> hook);
// Tells the hook, when one is set, that the moment has come.
void CloseDownMoment(const QString& moment);

// Makes sure the folder "Extract" under the program folder exists and is
// empty (files only).
void PrepareExtractArea();

// Copies what the extract area holds to where each kind belongs (empty
// destination) or into the destination folder.  Only data sets (after their
// identity check), report definitions, pictures and plain text are put in
// place; every other file stays in the extract area, logged, and so does a
// name that holds a folder.  False, after a message, when the files would be
// written into the folder of the program's own binaries (unless blnOwnBackup:
// a backup the program took itself goes back wherever it came from); nothing
// is moved then.
bool MoveFromExtractArea(const QString& strDestinationFolder = QString(), bool blnOwnBackup = false);

// Refreshes the copies of the data file (a bare name in the program folder)
// listed in "copylivedata.ulv"; the label, when given, shows the progress.
void CopyLiveData(const QString& strDataFileName, forms::Label* lblProgress = nullptr);

// Shows the free space and geometry of the volume holding the path.
void ShowDiskFreeSpace(const QString& strRootPath);

// The extract area's folder (native).
QString ExtractFolder();

// After a system file call: when blnFailed, raises the program's error for
// the system's error code intSystemError (errno; -1 takes the current one),
// with the source "<3>DLL Call Error: " and the code, and the system's own
// message as description.  Code 0 raises nothing.
void RaiseDllCallError(bool blnFailed = true, int intSystemError = -1);

} // namespace BackupPMain
