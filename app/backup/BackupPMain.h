#pragma once
// The close-down of the open data set, the extract area through which every
// restore puts files in place, and the refreshed outside copies of the data.
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>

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
// "Rotated", "Backed up", "Returned"), and of the restores putting a data set
// in place ("Extracted", "Copied beside", "Checked", "Old log taken in",
// "Renamed", "Registered", "Put in place"), so that a test can stop the program there.  An empty function (the default) is told nothing.
void SetCloseDownMomentHook(std::function<void(const QString&)> hook);
// Tells the hook, when one is set, that the moment has come.
void CloseDownMoment(const QString& moment);

// Makes sure the folder "Extract" under the program folder exists and is
// empty (files only).
void PrepareExtractArea();

// Puts what the extract area holds where each kind belongs (empty
// destination) or into the destination folder, and removes from the area
// what it put in place.  Only data sets (after their identity check), report
// definitions, pictures and plain text are put in place; every other file
// stays in the extract area, logged, and so does a name that holds a folder.
// Every data set is first read whole: one that is damaged or cannot be opened
// with the installation's password refuses the whole arrival with a message
// naming the cause, the area is emptied and the result is False, nothing
// having been put in place.  The data sets are put in place before the other
// files, so that a data set that cannot be leaves none of them behind.  Each
// data set takes its target's place by one rename (PutDataSetInPlace).  An
// arriving data set replaces the file of its name when its identity is registered under that name or is that file's
// identity, and, with blnReplaceSameName (the data set's own level or backup
// coming back), when it is registered under no other name; otherwise it
// lands under a free name.  One that is registered under another name, whose
// data set is in the program folder where it lands, replaces that data set
// only when the user says so, and takes its name (the data-set list and the
// backup levels stay that data set's); declined, False with nothing put in
// place.  An error while files are put in place empties the extract area.
// False, after a message, when the files would be
// written into the folder of the program's own binaries (unless blnOwnBackup:
// a backup the program took itself goes back wherever it came from); nothing
// is moved then.
// Every data set put in place in the program folder is registered in the
// data-set list under its name (Xav_Functions::EnsureDataSetIdentity), one
// without an identity getting one of its own; from before its rename until
// then a hidden note beside it (".NAME.VDF.placing") names it, so that a
// start after a stop in between registers it (FinishStoppedArrivals).  An
// arrival (not the data set's own level or backup) that holds a second copy of one identity (FARM.VDF
// and FARM2.VDF) asks about the second as about a copy under another name:
// taken in, it replaces the first and keeps its name; declined, nothing is
// put in place.  A name set right (to the rule of data sets' names) and a
// free name found for a data set whose name a different one has are never
// the name of another data set of the arrival (nor of outcome->alsoArriving):
// a data set arriving under a name of its own keeps it; every such rename is
// told to the user.  outcome, when given, tells what was put in place and
// whether the user declined.
struct ArrivalOutcome {
    QStringList placedDataSets;   // names (without ".VDF") of the data sets put in place
    bool declined = false;        // the user kept a data set rather than take its copy
    QString kept;                 // that data set's name (without ".VDF")
    // The cause of a refusal for the archive's size or content (a cause of
    // RefusalOfDataSet, or "too large"); empty when it was not refused so.
    QString refusal;
    // Set by the caller for an arrival that is taken in for its data set (a
    // transfer in): one that holds no data set, nor the makers' transfer
    // message, is refused before anything of it is put in place, and
    // noDataSet tells so.
    bool dataSetWanted = false;
    bool noDataSet = false;
    // Set by the caller: the file names (".VDF") of the data sets arriving
    // beside this arrival in the same message (a mail's other attachments).
    // A data set that arrives under a name of its own keeps it; a name set
    // right or a free name found for another is never one of these.
    QStringList alsoArriving;
};
bool MoveFromExtractArea(const QString& strDestinationFolder = QString(), bool blnOwnBackup = false,
                         bool blnReplaceSameName = false, ArrivalOutcome* outcome = nullptr);

// Copies the data-set file strArriving beside strTarget under a working name,
// checks that the copy is whole, writes it to the disk and renames it over
// strTarget, so that the target is, at every moment, the old file or the new
// one.  Error 70 when the target is in use; a log or journal beside the old
// file is taken into it by the engine first, and removed.
void PutDataSetInPlace(const QString& strArriving, const QString& strTarget);
// Removes the working copy that a PutDataSetInPlace stopped before its rename
// left beside strTarget; nothing happens when there is none.
void RemoveStoppedPutInPlace(const QString& strTarget);

// Why a data set from outside cannot be used: "damaged", "foreign code" (its
// schema holds a trigger, view or definition this program does not write),
// "wrong password" (it does not open with the installation's password: made
// with another one, or no data set at all), or empty when it reads whole.
QString RefusalOfDataSet(const QString& strPath);
// The words that follow a refused data set's name in the message to the
// user, for a cause of RefusalOfDataSet (or "too large").
QString RefusalText(const QString& strCause);

// Takes one file received (a mailed data set, say) through the extract area:
// the area is emptied, the file moved into it as strName and put in place by
// MoveFromExtractArea() with its checks and messages.  The file given is gone
// afterwards, whatever the result.
bool TakeThroughExtractArea(const QString& strFile, const QString& strName);

// Refreshes the copies of the data file (a bare name in the program folder)
// listed in "copylivedata.ulv"; the label, when given, shows the progress.
void CopyLiveData(const QString& strDataFileName, forms::Label* lblProgress = nullptr);

// Shows the free space and geometry of the volume holding the path.
void ShowDiskFreeSpace(const QString& strRootPath);

// The extract area's folder (native).
QString ExtractFolder();

// What a restore or transfer in stopped outright (a program killed while it
// worked) left half done: a data set renamed into the program folder and not
// yet registered is registered under its name (its note goes; a note whose
// data set never took its place just goes).  Run by the start and by the
// login once they know the data-set list sound, and by every arrival before
// it looks at the identities of what it brings.
void FinishStoppedArrivals();

// Finishes the stopped arrivals (FinishStoppedArrivals) when the data-set
// list is known sound, and gives a data set that a conversion's restore set
// aside (vb::SetAsideNameOf, or "NAME.VDF.failed" as earlier versions named
// it) its name back when the restore was stopped before the backup took its
// place (beside that backup, and of its identity, it goes); a file under such
// a name that is not that data set's copy is left where it is and logged.  Then removes what
// the program's own work left behind when it was stopped outright, and
// nothing else: the extract area with all it holds, the working archives of
// the folder "backup" (tmp.zip, tmpo.zip, tmpi.zip, tmpti.zip), the hidden
// working copies beside the program folder's data sets (".NAME.VDF.arriving"),
// every file and folder named as the program names its working files
// (vb::WorkingFile.h) in the program folder and two levels below it, a
// download's or a mail attachment's ".part" in the spool folders, the
// compacted copies of a stopped close-down ("Backup/Compacting") and that
// folder and "Adding" once they are empty.  A link is never followed: what
// it leads to stays, and a folder reached through one is left alone.  Run at
// start-up, while no other copy of the program works in the program folder;
// failures are only logged.
void RemoveStrayWorkingFiles();

// An archive made of folders (FARM/FARM.VDF, Graphics/LOGO.JPG) unpacks into
// sub-folders of the extract area: each file is taken out of its folder
// under its own name, and the folders go, so that it is put in place by its
// kind.  Two files of one name refuse the archive: that name is returned
// (empty when all went well), and nothing is moved.
QString TakeFilesOutOfFolders();

// Removes a working folder that its work left empty ("Backup/Compacting"
// after a close-down); one that holds anything stays.
void RemoveEmptyWorkingFolder(const QString& strFolder);

// The extract area in use by one piece of work (a restore, a transfer in, a
// collection of transfer mail).  When the outermost piece ends, however it
// ends, the area goes with everything in it, folders too: nothing unpacked
// outlives the work that unpacked it.  User-interface thread only.
class ExtractAreaInUse {
public:
    ExtractAreaInUse();
    ~ExtractAreaInUse();
    ExtractAreaInUse(const ExtractAreaInUse&) = delete;
    ExtractAreaInUse& operator=(const ExtractAreaInUse&) = delete;
};

// A working file of a restore (its working archive, say), removed when the
// restore ends, however it ends.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(const QString& path) : m_path(path) {}
    ~RemovedAtEnd();
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QString m_path;
};

// After a system file call: when blnFailed, raises the program's error for
// the system's error code intSystemError (errno; -1 takes the current one),
// with the source "<3>DLL Call Error: " and the code, and the system's own
// message as description.  Code 0 raises nothing.
void RaiseDllCallError(bool blnFailed = true, int intSystemError = -1);

// The words for a restore that the program folder's disk has no room for,
// before anything of it is unpacked (empty when the room is there): a
// restore of dataBytes (the files it brings, unpacked) needs about
// timesOver times that, for the archive joined again, the files unpacked
// and each data set's copy beside the one it replaces.
QString NoRoomForRestore(qint64 dataBytes, int timesOver = 4);

// The words for an arrival (a restore, a transfer in) into a program folder
// that cannot be written (read-only media, a folder without the permission),
// before anything is begun: the folder as the program shows it, then
// strNothing ("Nothing has been restored.").  Empty when it can be written.
QString ProgramFolderUnwritable(const QString& strNothing);

// Whether an error of a restore is a disk that filled while it worked (61,
// but for an archive's entry refused as too large, or the engine's 3026;
// a file that cannot grow past the process's size limit is one too); such
// an error is told by TellDiskFilled in the restores' own words for a disk
// without room ("There is not enough room on ... for this restore."), with
// what the restore had put in place before it filled, or "Nothing has been
// restored.", and logged with the procedure and the error.
bool IsDiskFilled(const vb::Error& e);
void TellDiskFilled(const vb::Error& e, const QString& strProcName);

} // namespace BackupPMain
