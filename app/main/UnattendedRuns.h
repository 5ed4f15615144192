#pragma once
// The state of the unattended runs over many data sets (national
// benchmarking, block reporting), which load the main screen unseen for
// each data set, and the per-data-set work the main screen's loading hands on.
#include "platform/vb/Date.h"

#include <QString>
#include <functional>

namespace forms { class Form; }

namespace xavora {

extern bool g_blnBenchmarkRun;           // a national benchmarking run is loading data sets
extern bool g_blnBlockReportRun;         // a block-reporting run is loading data sets
extern QString g_strRunMessage;          // the data set's problem text; empty: go on
extern QString g_strBlockReportOutput;   // "P" print, "X" export to PDF files
extern vb::Date g_dtmBlockRunDate;       // report date of the block-reporting run
extern vb::Date g_dtmBenchmarkMilkRecording;
extern vb::Date g_dtmLastMilkRecording;       // last milk recording of the open data set
extern vb::Date g_dtmBlockRunMilkRecording;   // latest recording on or before the working date
extern vb::Date g_dtmBenchmarkDate;           // the date chosen for a benchmarking run
extern vb::Date g_dtmLastActionDate;          // the data set's last action date in a benchmarking run
extern QString g_strBenchmarkUserRef;         // benchmarking user reference of the data set accepted
extern bool g_blnAbandonRun;                  // the run screen's "&Abandon" was pressed
extern QString g_strBlockPrinter;             // printer chosen for the data sets of a block print run

// The herd summaries of a benchmarking run (working date, last recording) and
// the block summary of a block-reporting run (report date, output, file name:
// empty when printing).  The herd-summary engine installs them; until then
// the main screen logs what it would have asked for.
using HerdSummariesHandler = std::function<void(vb::Date dtmWorking, vb::Date dtmLastRecording)>;
using BlockSummaryHandler =
    std::function<void(forms::Form* owner, vb::Date dtmReport, const QString& strOutput, const QString& strFile)>;
void SetHerdSummariesHandler(HerdSummariesHandler handler);
void SetBlockSummaryHandler(BlockSummaryHandler handler);
void RunHerdSummaries(vb::Date dtmWorking, vb::Date dtmLastRecording);
void PrintBlockSummary(forms::Form* owner, vb::Date dtmReport, const QString& strOutput, const QString& strFile);

// The folder of the block summaries: the program folder's
// "Export/Block Reports/", ending in its separator.
QString BlockReportFolder(const QString& strProgramFolder);
// The file name of a data set's block summary: the folder above, the
// data-set caption cleaned of path characters, ".PDF".
QString BlockReportFileName(const QString& strProgramFolder, const QString& strCaption);

} // namespace xavora

#include <QMap>
#include <QStringList>

namespace xavora {

// The first fixed-width month record of each animal (key LSIDNo), one per
// report month end from 0 (the working date) on, as the herd-summary engine
// builds them; the engine installs the provider (none: no animals).
using FirstMonthRecords = QMap<long, QStringList>;
void SetMonthlyRecordsProvider(std::function<FirstMonthRecords()> provider);

// The diagnostic dump of the month-end herd counts: "XavRawData.csv" in the
// folder (13 month ends) and, with blnDetail, "XavRawDataDetail.csv".
// monthEnd(m) gives month end m's date.
void WriteHerdCountsFiles(const QString& strFolder, const FirstMonthRecords& records,
                          const std::function<vb::Date(int)>& monthEnd, bool blnDetail);

} // namespace xavora
