#pragma once
// Data-set conversion: the driver that brings a data set of an older data
// version up to the current one, its module state shared with the steps, and
// the step procedures of the chain (declared in the steps' own headers).
#include "platform/jet/Database.h"

#include <QString>
#include <functional>

namespace forms {
class Frame;
}
namespace os {
class LockFile;
}

namespace Update_DataSet {

// Module state shared with the step procedures.
extern bool m_blnShowConvertProgress;
extern bool m_blnPassedStep2p2p15;
extern bool m_blnPassedStep2p3p5;

// The data version this program writes, the oldest it converts and the
// program version stamped as last run.
inline const QString cnstCurrentDataVersion = QStringLiteral("7.4.051");
inline const QString cnstOldestDataVersion = QStringLiteral("000000.000003.000022");
inline const QString cnstInProgressMark = QStringLiteral("99999999999999");
inline const QString cnstProgramVersion = QStringLiteral("2.3.014");

// Brings the data set db - the program's open data set (xavora::g_dbDataSet)
// read from the file dataSetPath, its version in g_strDataVerNo - to the
// current data version; the steps of the chain work on db.  True when the data
// set may be used; False when it was refused with a message (newer data, data
// older than 0.3.22, or a failed conversion after the program was told to
// end).  Raises 34260 (data half converted; no home address), 34261 (no
// backup) and 34262 (a step of the chain is missing from this program) before
// anything is written.  A failing step closes db and the program's open data
// set, puts the backup taken before the conversion back, tells the user and
// ends the program through the program-end handler.  A data set left marked
// by a conversion cut short is closed, put back from that conversion's backup
// and reopened through the program's workspace as the open data set
// (g_dbDataSet, g.WSDll) before it is converted: the caller's db is then
// closed and the open data set is the one to use.
//
// The whole conversion runs under the conversion lock of the data set (see
// TakeConversionLock): conversionLock is the lock the caller took before it
// read the data version; without one the driver takes it itself before it
// writes anything and raises 34260 (as for a data set half converted) when
// another program holds it.
bool ConvertDataSet(forms::Frame* fraProgressIn, bool blnPassOnIn, const QString& dataSetPath, jet::DatabasePtr db,
                    bool blnUnattendedIn, os::LockFile* conversionLock = nullptr);

// The conversion lock of a data set: its lock file ("Farm.lck" beside
// Farm.VDF), the one a backup holds while it renames the data set's files.
QString ConversionLockPath(const QString& dataSetPath);

// Takes the conversion lock of the data set at dataSetPath into lock.  When
// another program holds it while the data set's stored version is not the
// current one, that program is converting it: raises 34260 at once, as for a
// data set half converted.  Held for anything else (a backup), waits up to
// waitMs; False when it is still held then.
bool TakeConversionLock(os::LockFile& lock, const QString& dataSetPath, int waitMs);

// What ends the program after a failed conversion.  The program's handler
// quits the application; tests install their own.  An empty handler restores
// the program's.
using ProgramEndHandler = std::function<void()>;
void SetProgramEndHandler(ProgramEndHandler handler);

// The zip the driver takes before converting, holding the compacted
// data-set file: the program folder's backup folder (named "Backup" or
// "backup", whichever is there), file
// "<data set>.<normalised data version>".
QString ConversionBackupFileName(const QString& dataSetName, const QString& dataVersion);

} // namespace Update_DataSet
