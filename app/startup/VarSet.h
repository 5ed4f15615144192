#pragma once
// Opening and closing a data set: the list of data sets in the program
// folder, a new data set made from the reference data set, the opening with
// its lock-file wait, conversion and global variables, and the closing.
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QString>
#include <vector>

namespace VarSet {

// The data-set files of the program folder and the reference data set made
// with every build.
inline const QString cnstDataSetExtension = QStringLiteral(".VDF");
inline const QString cnstRefData = QStringLiteral("Blank.000");

struct LoadDataSetOptions {
    bool blnSkipConversion = false;   // the two switches that skip the conversion
    bool blnSkipConversion2 = false;
    bool blnPassOn = false;           // handed to the conversion
    bool blnUnattended = false;       // no progress, no questions
    bool blnBatchMode = false;        // the two unattended batch modes: errors are
    bool blnBatchMode2 = false;       // kept for the caller instead of shown
};

// Opens the data set (empty path: g_strCurrentDataSet in the program folder):
// waits up to 15 seconds while a backup holds its ".lck" file, opens it,
// converts an older data set and fills the global variables.  True when the
// data set is open.  In the batch modes a failure's text goes to
// strLoadErrorOut instead of a message box.
bool LoadDataSet(const QString& strDataSetPathIn, const LoadDataSetOptions& options = {},
                 QString* strLoadErrorOut = nullptr);

// Closes the open data set (database, connection and workspace) and logs it.
void CloseDataSet();

// Globals from the open data set's Control row, home address and diary groups.
void SetMainVariables();

// Fills g.g_dicFertDefDays from the cattle and sheep fertility parameters of
// the open data set: keys 1 to 11, each {empty, start offset, end offset} in
// days from the working date.
void LoadFertilityDefaultDays();

// One data set of the program folder.
struct DataSetListEntry {
    QString name;           // file name without extension
    QString fullName;       // CFFullName
    QString businessName;   // CFBusinessName
    vb::Date lastWritten;   // the file's last write
    long demoData = 0;      // CFDemoDataNoIs012IsYes
    bool readable = true;   // false: the file could not be opened as a data set
};

// The data sets ("*.VDF") of a folder (empty: the program folder), by name.
// Files left under their working name by an interrupted close-down get their
// name back first.
std::vector<DataSetListEntry> GetDataSetList(const QString& strFolderIn = {});

// A new data set named strNameIn in the program folder, a copy of the
// reference data set; its full path.  Raises 5 for a name that is empty or
// holds characters a file name cannot take, 58 when the data set exists and
// 53 when the reference data set is missing.
QString NewDataSet(const QString& strNameIn, const QString& strFolderIn = {});

} // namespace VarSet
