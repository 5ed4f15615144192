#pragma once
// The vet synchronisation: the notes and disease rows of a data set's copy on
// this machine and its copy in the server folder ([onfarm] "Server
// Location") merged, and the login's choice of what to synchronise carried out.
#include "app/startup/VarSet.h"

#include <QHash>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace Xav_Functions {

// What one synchronisation moved.
struct VetSyncCounts {
    long notesToServer = 0;      // notes added or amended in the server copy
    long notesFromServer = 0;    // notes added or amended in the local copy
    long notesDeleted = 0;       // notes deleted in either copy
    long diseasesWritten = 0;    // disease rows written into either copy
    long diaryRowsWritten = 0;   // the user's diary entries added or amended in either copy
};

// Merges the vet notes (XavNotes), the user's own diary entries (XavSchedule
// rows that are not system entries, which each copy writes afresh) and the
// disease rows (XavInfDiseases) of the local and the server copy of one data
// set.  Notes and diary entries are merged alike: each copy's rows of status
// 1 (changed) or 2 (added) go into the other; an added row, or a changed one
// the other copy lacks, as a new row under a number free in both copies (the
// copy it came from takes the same number; when both copies made a new row
// of one number the local copy's keeps it and the server's moves on), never
// over a row that only shares its number; a changed row over the row of its
// number, the later saving winning when both copies changed it (at one
// saving time, and for a diary entry, which keeps none, the local copy's
// wins).  A row the server copy holds and the local copy has never had
// (another computer's, brought there by its synchronisation) comes across
// whatever its status.  A row of status 3 is deleted in both.  Every such
// row of both copies then has status 0.  The server copy keeps a log
// (XavSyncLog, with an identity of its own) of the rows each run changed or
// deleted there, and the local copy's mark how far it has taken that log
// (from the start when the mark is of another log): what other computers
// carried there since this copy's last run counts as changed (or deleted)
// in the server copy, so that every computer's change reaches every other
// one at its next run.  A deletion stands against an amendment made
// anywhere else, earlier or later; a deleted row's number is never taken
// again.  Disease rows whose status is not 0 are written into the other
// copy (updated, or inserted when missing; the local copy's row wins when
// both changed it); their status stays, so a local row counts as changed
// when it holds other than after this copy's last run (the mark keeps what
// it held) and a server row when the log has it from another computer's run
// since.  Two copies are refused, neither changed, unless both files carry
// one identity (Control's CFXavUID).  So is a server copy whose hidden
// tables (its log, its runs begun and the rows they received) or rows hold
// what no run or note writer writes (a run number beyond the last a log
// holds, a deletion mark on a row it holds, a status other than 0 to 3, a
// row number below 1); a log at its last run number begins afresh.  A
// server copy whose log does not carry on from the local copy's mark (of
// another log or none, behind the mark, or lacking a row the local copy
// shared with it that the log does not show deleted: a copy of a
// computer's data set put there afresh, one put back from an older backup)
// tells nothing of deletions but by its own deletion marks: it is read from
// the start, nothing is deleted for what it lacks, and what the local copy
// holds goes there; a row both hold otherwise is taken as changed in both
// (at one saving time the server's where it changed there since, as far
// as its statuses and log show, and not here), and a new row here that it
// already holds as it is is that row.  The server copy passes the
// engine's check for files from outside first.  Each copy is written in one
// transaction, the local copy's committed first with a mark of what the run
// carried (XavSyncMark), the server copy's then: on an error before the
// commits neither copy changes and the error is raised; a run stopped
// between the two commits is taken up by the next one, which ends with both
// copies as one whole run would have left them, no row twice, whatever
// other computers' runs did in between (the server copy keeps, for each run
// begun there, the rows its local copy received, XavSyncRunRows, and every
// run keeps their numbers current as it renumbers rows there).
VetSyncCounts VetSynchronise(const QString& strLocalFile, const QString& strServerFile);

// For tests: a function told each named moment of VetSynchronise as it is
// reached ("Read", "Begun", "Server notes", "Server diary", "Server
// diseases", "Local notes", "Local diary", "Local diseases", "Marked",
// "Local committed", "Server committed"), and of a "make available"
// ("Copied", "Copy checked", "Unmarked", "Noted", "Registered", "Cleared";
// putting the copy in place tells the restores' moments), so that a test can
// stop the program there.  An empty function (the default) is told nothing.
void SetSyncMomentHook(std::function<void(const QString&)> hook);

// The server side of the login's choice of what to synchronise.
struct SyncServerView {
    QString serverFolder;                                // with no trailing separator
    std::vector<VarSet::DataSetListEntry> serverList;    // the server's data sets
    QString bothList;                                    // comma list: those also here
    QHash<QString, QString> localNameOf;                 // server name in capitals -> local name
    QHash<QString, QString> notSynchronised;             // server name in capitals -> "NAME - why not"
};
// The server's data sets and which of them are here too: matched by the
// identity their files carry, never by name alone nor by a list's entry.  A
// server's data set named as one here but of another identity, or of none,
// is not matched and notSynchronised says why; so is the second of two
// server copies of one identity (the one of the name the data set has here
// is synchronised, else the first by name).  False after telling the user why, as
// DoSyncAction does, when the server folder is not set or cannot be written.
bool GetSyncServerView(SyncServerView& viewOut);

// Carries out the choice made on each server data set (its name and its
// tile's choice): 2 synchronise, 3 make available on this machine (a copy
// from the server made in a working folder, checked there as a file from
// outside, its synchronisation mark and the server's log taken off it, then
// put in place under a name no data set here has, as a restore puts a data
// set in place, and registered under that name; when a data set here
// carries its identity under another name the user is asked, as an arrival
// asks, whether the copy replaces it, keeping its name), 4 synchronise only; 1
// nothing.  A data set that fails is logged and the others go on.  The text
// tells the user what was done, and why each data set of notSynchronised
// not made available here was left alone.  A "make available" stopped
// midway leaves no data set listed, or the whole copy, which this (or
// FinishStoppedMakeAvailable) registers instead of making another.
QString SynchroniseChosen(const SyncServerView& view, const std::vector<std::pair<QString, int>>& choices);

// What a stopped "make available" left, taken up at the program's start: a
// copy put in place but not registered is registered; its working copies go.
void FinishStoppedMakeAvailable();

} // namespace Xav_Functions
