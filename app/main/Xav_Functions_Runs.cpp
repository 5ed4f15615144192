// The national benchmarking run and block reporting over the ticked data sets.
#include "app/main/Xav_Functions_Runs.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>

#include <exception>

namespace Xav_Functions {

namespace {

enum class RunsKind { Benchmarking, BlockReporting };

void runsTell(const RunProgress& progress, int i, const QString& text)
{
    if (progress) progress(i, text);
    QApplication::processEvents();
}

// The data set's failure: logged, shown in its row, kept for the caller.
void runsFailed(RunOutcome& out, const RunProgress& progress, int i, const RunDataSet& ds, const QString& why)
{
    ProgramLog::Write(QStringLiteral("Errors: ") + ds.strName + QStringLiteral(" - ") + why);
    out.failed << ds.strName + QStringLiteral(": ") + why;
    runsTell(progress, i, why);
}

// The main screen loaded unseen does the data set's work; whatever goes
// wrong there ends that data set only.
void runsMainScreenWork(const RunDataSet& ds)
{
    try {
        xavora::LoadMainScreenUnseenForm();
        xavora::UnloadMainScreen();
        return;
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Errors: ") + ds.strName + QStringLiteral(" - ") + QString::number(e.Number()) +
                          QStringLiteral(" ") + e.Description());
    } catch (const std::exception& e) {
        ProgramLog::Write(QStringLiteral("Errors: ") + ds.strName + QStringLiteral(" - ") + QString::fromLocal8Bit(e.what()));
    }
    try {
        xavora::UnloadMainScreen();
    } catch (...) {
    }
    xavora::g_strRunMessage = QStringLiteral("Error on running Processes");
}

// One data set: opened, worked on unless it has a problem or the run was
// stopped, closed through the close-down.
void runsOneDataSet(RunsKind kind, RunOutcome& out, const RunProgress& progress, int i, const RunDataSet& ds)
{
    using namespace xavora;
    g_strRunMessage.clear();
    if (g_blnAbandonRun) {
        runsFailed(out, progress, i, ds, kRunInterrupted);
        return;
    }
    VarSet::LoadDataSetOptions options;
    options.blnUnattended = true;
    options.blnBatchMode = true;
    QString loadError;
    bool loaded = false;
    try {
        loaded = VarSet::LoadDataSet(ds.strPath, options, &loadError);
    } catch (const vb::Error& e) {
        loadError = QString::number(e.Number()) + QStringLiteral(" ") + e.Description();
    }
    if (!loaded) {
        // The opening closed the data set again; its reason is the run's
        // message (a data set too old to benchmark) or the opening's own.
        QString why = !g_strRunMessage.isEmpty() ? g_strRunMessage : loadError;
        if (why.isEmpty()) why = QStringLiteral("Unable to Load Data");
        runsFailed(out, progress, i, ds, why);
        return;
    }
    runsTell(progress, i,
             kind == RunsKind::Benchmarking ? QStringLiteral("Running Summary Graphs.....")
                                            : QStringLiteral("Preparing All Summaries....."));
    if (g_strRunMessage.isEmpty() && !g_blnAbandonRun) runsMainScreenWork(ds);
    // A print dialog cancelled in block reporting stops the run as the
    // Abandon button does.
    if (g_blnAbandonRun && (g_strRunMessage.isEmpty() || g_strRunMessage == QStringLiteral("Cancelled by user.")))
        g_strRunMessage = kRunInterrupted;
    const QString message = g_strRunMessage;
    try {
        BackupPMain::CloseDownDataSet();
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Errors: ") + ds.strName + QStringLiteral(" - Closedown ") + e.Description());
    }
    if (xavora::g_dbDataSet) VarSet::CloseDataSet();
    if (message.isEmpty()) {
        out.done << ds.strName;
        runsTell(progress, i, QStringLiteral("Completed"));
    } else {
        runsFailed(out, progress, i, ds, message);
    }
}

// Where the benchmark file goes, and whether its data go into the national
// statistics (no: it is not zipped for sending).  False: the user cancelled.
bool runsAskBenchmarkTarget(vb::Date date, forms::Form* owner, QString& target, bool& blnNoZip)
{
    forms::DialogRequest r;
    r.kind = forms::DialogKind::SaveFile;
    r.title = QStringLiteral("Save Benchmark File");
    r.fileName = Xav_Functions_Vorlen::BenchmarkFileName(date, xavora::g->MY_USER_NO);
    r.initDir = os::appPath();
    r.filter = QStringLiteral("Benchmark Files (*.csv)|*.csv");
    r.form = owner;
    const forms::DialogAnswer a = forms::Dialogs::Ask(r);
    if (a.cancelled || a.text.trimmed().isEmpty()) return false;
    target = os::nativePath(a.text);
    const int answer = modResize::MsgBoxCenterOnForm(
        QStringLiteral("Do you want to include this data in the national statistics?"),
        forms::vbYesNo | forms::vbQuestion, QStringLiteral("National Benchmarking"), owner);
    blnNoZip = answer == forms::vbNo;
    return true;
}

// The run's flags go back however it ends.
struct RunsFlagGuard {
    bool& flag;
    explicit RunsFlagGuard(bool& f) : flag(f) { flag = true; }
    ~RunsFlagGuard() { flag = false; }
    RunsFlagGuard(const RunsFlagGuard&) = delete;
    RunsFlagGuard& operator=(const RunsFlagGuard&) = delete;
};

} // namespace

RunOutcome RunNationalBenchmarking(vb::Date dtmBenchmarkDate, const std::vector<RunDataSet>& dataSets,
                                   const RunProgress& progress, forms::Form* owner)
{
    using namespace xavora;
    RunOutcome out;
    g_blnAbandonRun = false;
    g_dtmBenchmarkDate = vb::DateOnly(dtmBenchmarkDate);
    g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    {
        RunsFlagGuard running(g_blnBenchmarkRun);
        for (int i = 0; i < int(dataSets.size()); ++i) runsOneDataSet(RunsKind::Benchmarking, out, progress, i, dataSets[size_t(i)]);
        out.blnAbandoned = g_blnAbandonRun;
        runsTell(progress, -1, QStringLiteral("Tidying up at end of Benchmarking"));
        // A stopped run sends nothing: its figures would be incomplete.
        if (!out.blnAbandoned && g_clsBenchmarkMain->BenchmarkDataSets().count() > 0) {
            QString target;
            bool noZip = false;
            if (runsAskBenchmarkTarget(g_dtmBenchmarkDate, owner, target, noZip)) {
                try {
                    Xav_Functions_Vorlen::WriteBenchmarkFile(g_dtmBenchmarkDate, target, true, noZip);
                    out.blnFileWritten = true;
                } catch (const vb::Error& e) {
                    ProgramLog::Write(QStringLiteral("Errors: Benchmark file - ") + e.Description());
                    modResize::MsgBoxCenterOnForm(QStringLiteral("The benchmark file could not be written.") +
                                                      QStringLiteral("\r\n\r\n(Err No:") + QString::number(e.Number()) +
                                                      QStringLiteral(" - ") + e.Description() + QLatin1Char(')'),
                                                  forms::vbCritical, QStringLiteral("National Benchmarking"), owner);
                }
            }
        }
    }
    runsTell(progress, -1, out.blnAbandoned ? kRunInterrupted : QString());
    return out;
}

RunOutcome RunBlockReporting(vb::Date dtmReportDate, const std::vector<RunDataSet>& dataSets,
                             const RunProgress& progress, forms::Form* owner)
{
    using namespace xavora;
    RunOutcome out;
    g_blnAbandonRun = false;
    g_dtmBlockRunDate = vb::DateOnly(dtmReportDate);
    g_strBlockPrinter.clear();
    {
        RunsFlagGuard running(g_blnBlockReportRun);
        for (int i = 0; i < int(dataSets.size()); ++i) runsOneDataSet(RunsKind::BlockReporting, out, progress, i, dataSets[size_t(i)]);
        out.blnAbandoned = g_blnAbandonRun;
        runsTell(progress, -1, QStringLiteral("Tidying up at end of Block Reporting"));
    }
    if (g_strBlockReportOutput == QStringLiteral("X") && !out.done.isEmpty())
        // The folder as this system names it.
        modResize::MsgBoxCenterOnForm(QStringLiteral("Reports saved to '") + BlockReportFolder(os::appPath()) +
                                          QStringLiteral("'."),
                                      forms::vbInformation, QStringLiteral("Block Reporting"), owner);
    runsTell(progress, -1, out.blnAbandoned ? kRunInterrupted : QString());
    return out;
}

} // namespace Xav_Functions
