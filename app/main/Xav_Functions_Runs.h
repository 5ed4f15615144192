#pragma once
// The unattended runs over many data sets, started from the data-set tick
// screen: the national benchmarking run and block reporting.  Each ticked
// data set is opened as the program opens it (converted when it is older),
// the main screen is loaded unseen to do that data set's work and unloaded
// again, and the data set is closed through the close-down.  A data set that
// fails is logged ("Errors: ") and the run goes on with the next one.
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace forms { class Form; }

namespace Xav_Functions {

// One ticked data set: its name as listed (without ".VDF") and its file.
struct RunDataSet {
    QString strName;
    QString strPath;
};

// Where a run shows how it goes: a text for the data set at that position of
// the list, or (-1) for the run as a whole.
using RunProgress = std::function<void(int intDataSet, const QString& strText)>;

// How a run ended.
struct RunOutcome {
    QStringList done;       // the data sets whose work was done
    QStringList failed;     // "<data set>: <reason>" of each one that was not
    bool blnAbandoned = false;
    bool blnFileWritten = false;   // benchmarking: the benchmark file was written
};

// The text shown and logged for a data set the user's stop left undone.
inline const QString kRunInterrupted = QStringLiteral("Process Interupted by user.");

// Runs the herd summaries of each data set into a new benchmarking store and
// writes the benchmark file at the end (asking where, and whether the data
// go into the national statistics).  Nothing is written after a user stop.
RunOutcome RunNationalBenchmarking(vb::Date dtmBenchmarkDate, const std::vector<RunDataSet>& dataSets,
                                   const RunProgress& progress, forms::Form* owner);

// Prints or exports (g_strBlockReportOutput "P" / "X") the block summary of
// each data set at the report date.
RunOutcome RunBlockReporting(vb::Date dtmReportDate, const std::vector<RunDataSet>& dataSets,
                             const RunProgress& progress, forms::Form* owner);

} // namespace Xav_Functions
