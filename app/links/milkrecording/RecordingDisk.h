#pragma once
// Recording disks: the files milk-recording organisations and breed bodies
// deliver on removable media or as downloads, found on a removable drive or
// chosen by the user, and placed in the program's spool folder.  Archive
// programs are never run: the zip archive they carry (after their program
// stub) is read and unpacked, and an entry whose name is absolute or climbs
// out of the folder with ".." refuses the whole archive.  Plain files are
// copied.
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace forms { class Form; }

namespace xavora {
// The display name of what the recording load screen loads ("Recording
// Disk", "Sheep Flock Disk" ...); set by that screen.
extern QString g_strLoadSourceName;
} // namespace xavora

namespace NMR_Handling {

// Load kinds.
constexpr int kLoadRecordings = 1, kLoadResults = 2, kLoadPreviousLactations = 3, kLoadFlock = 4;
// Search modes of UnpackNMRDisk.
constexpr int kSearchDrivesOnly = 1, kSearchDialogOnly = 2, kSearchDrivesThenDialog = 3;

// One row of the recording file table: a row whose medium name is empty
// takes no part in a search.
struct RecordingFileRow {
    QString label;        // the dialog's label
    QString mediumName;   // the name (or wildcard pattern) on the medium
    QString spoolName;    // the name in the spool folder
    bool extract = false; // an archive program, unpacked; otherwise copied
};

// The nine rows, row 1 first (index 0), the dialog filter (label and pattern
// pairs, each followed by a NUL character) and the flock flag.
struct RecordingFileTable {
    std::array<RecordingFileRow, 9> rows;
    QString filter;
    bool flock = false;
    RecordingFileRow& row(int n) { return rows[static_cast<size_t>(n - 1)]; }
    const RecordingFileRow& row(int n) const { return rows[static_cast<size_t>(n - 1)]; }
};

// Found files: full path and row number, in the order found, each path once.
using FoundFiles = std::vector<std::pair<QString, int>>;

// Fills the table and its filter for a search.  A kinds list ("NMR,CDL")
// decides which kinds take part; without one, every kind does except those
// excluded, and the Milk Link row follows blnMilkLink.
void BuildRecordingFileTable(RecordingFileTable& table, int intLoadKind, bool blnRestrict, const QString& strHerdNo,
                             bool blnMilkLink, const QString& strKinds, bool blnExcludeNMR, bool blnExcludeUDF);

// With a chosen path: the row the chosen name fits (the first in use), the
// root its drive.  Without: the root folder of the first ready removable or
// CD drive holding files of rows in use.  Returns the root ("E:\"), left
// naming the last ready drive looked at; row 5 takes the name of the flock
// file found.
QString FindRecordingFiles(RecordingFileTable& table, FoundFiles& found, const QString& strChosenPath = {},
                           const QString& strChosenName = {});

// The open-file dialog: the chosen full path (empty when cancelled) and, in
// strFileName, its name.  An empty filter offers all files; a filter index
// not above 0 is 1; an initial folder that does not exist is the program
// folder; an empty title is "Open File".
QString ShowOpenFileDialog(const QString& strFilter, const QString& strTitle, forms::Form* owner,
                           int intFilterIndex, const QString& strInitDir, QString& strFileName);

// Finds one recording file (search mode 1 the drives, 2 the dialog, other
// values the drives then the dialog) and places it in the spool folder.
// True when a file was placed: intFileCode its row (6 for a flock file),
// strPlaced "DSMEMBER.DAT", the full path of "CDL.DAT", or the copied name.
// blnError is set when unpacking failed or the tries ran out; strMessage is
// added to or replaced for the caller to show.  The current folder is the
// same on return.
bool UnpackNMRDisk(int intLoadKind, int& intFileCode, QString& strPlaced, const QString& strHerdNo, bool blnRestrict,
                   bool blnMilkLink, bool& blnError, QString& strMessage, forms::Form* owner, int intSearchMode,
                   bool blnReportNothingFound, int intFilterIndex, const QString& strKinds, bool blnExcludeNMR,
                   bool blnExcludeUDF);

// True when any ready removable or CD drive holds a member disk program, or,
// with blnMilkLink, a Milk Link cow list.
bool IsNMRDiskPresent(bool blnMilkLink);

// Unpacks the zip archive of a file (a plain zip, or a self-extracting
// program whose archive follows its stub) into the folder; nothing in it is
// run.  False after showing why when the archive cannot be read or holds an
// unsafe entry name.
bool ExtractArchive(const QString& strArchive, const QString& strFolder);

} // namespace NMR_Handling
