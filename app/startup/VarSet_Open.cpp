// VarSet: opening a data set (its conversion, the login and the system
// reminders of the working date), which puts the program together over it.
#include "app/startup/VarSet.h"

#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/main/UnattendedRuns.h"
#include "app/records/Data_Handling.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/Security.h"
#include "app/startup/VetNoteTables.h"
#include "app/startup/Xav_Functions_Vorlen.h"
#include "app/ui/modAPITimers.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/WriteAheadLog.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace VarSet {

namespace {

QString openTextOf(const vb::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v);
}

// The data set's option levels and its active modules, the login, and the
// logged-in user's access areas (applied with the password login only).
bool LoginAndSetOptions()
{
    auto control = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
    auto field = [&](const QString& f) {
        return !control->EOF_() && control->Fields().Contains(f) ? openTextOf(control->Fields(f).Value()) : QString();
    };
    const QString dataParameters = field(QStringLiteral("CFDataParameters"));
    const QString loginMethod = field(QStringLiteral("CFLoginMethod")).trimmed().toUpper();
    // An archive copy is reporting only whatever the options say.
    const QString archive = field(QStringLiteral("CFArchive")).trimmed();
    xavora::g_blnArchiveData = !archive.isEmpty() && archive != QLatin1String("0") &&
                               archive.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    control->Close();

    Security::SetDataSetOptions(dataParameters);
    if (!LoginToDataSet())
        return false;
    if (loginMethod == QLatin1String("P"))
        return Security::ApplyLoginPermissions();
    Security::SetOptionLevels();
    return true;
}

} // namespace

namespace {

// While another program writes to the data set (an import holds its
// transaction) nothing can be written to it: the user is told the data set is
// busy and tries again or stops the opening (false; in the batch modes the
// opening stops with the reason kept for the caller).  `write` is tried
// until it gets through; any other failure is its own.
bool WriteUnlessBusy(const QString& name, const LoadDataSetOptions& options, QString* strLoadErrorOut,
                     const std::function<void()>& write)
{
    const QString busy = QStringLiteral("Data Set '") + name + QStringLiteral("' is busy - another program is writing to it.");
    for (;;) {
        try {
            write();
            return true;
        } catch (const vb::Error& e) {
            if (e.Number() != 3211) throw;
        }
        if (options.blnBatchMode || options.blnBatchMode2) {
            if (strLoadErrorOut) *strLoadErrorOut = QStringLiteral("Unable to Load Data (") + busy + QLatin1Char(')');
            break;
        }
        if (forms::MsgBox(busy + QStringLiteral("\r\rDo you wish to try again?"),
                          forms::vbExclamation | forms::vbRetryCancel, xavora::g->g_strProgName) != forms::vbRetry)
            break;
    }
    ProgramLog::Write(QStringLiteral("Data Set not loaded: ") + name + QStringLiteral(" (busy)"));
    return false;
}

// Whether the data set takes a write now: a write that changes nothing,
// undone.  A data set that cannot be written at all (read-only media) is
// left to the steps that follow, as before.
bool WritableUnlessBusy(jet::Database& db, const QString& name, const LoadDataSetOptions& options,
                        QString* strLoadErrorOut)
{
    return WriteUnlessBusy(name, options, strLoadErrorOut, [&db] {
        db.BeginTrans();
        try {
            db.Execute(QStringLiteral("UPDATE Control SET CFNextNA = CFNextNA"), jet::dbFailOnError);
        } catch (const vb::Error& e) {
            db.Rollback();
            if (e.Number() == 3211) throw;
            return;
        }
        db.Rollback();
    });
}

// The diary's system rows are written afresh for the working date whenever a
// data set opens.  A busy data set is told as above; any other failure is
// logged and does not keep the user out of the data set; the rows written
// before it stay.
bool RegenerateSystemReminders(const QString& name, const LoadDataSetOptions& options, QString* strLoadErrorOut)
{
    try {
        return WriteUnlessBusy(name, options, strLoadErrorOut,
                               [] { ScheduleSystemUpdateTest::ScheduleSystemUpdate(xavora::g->g_dtmToday); });
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("System reminders not updated: ") + QString::number(e.Number()) +
                          QStringLiteral(": ") + e.Description() + QStringLiteral(" (") + e.Source() +
                          QLatin1Char(')'));
        return true;
    }
}

} // namespace

void SetAutoRunReportCriteria()
{
    // An unattended run of the milk-quality reports names the stock type the
    // report chooser starts on in characters 7 and 8 of its mode text.
    auto& g = *xavora::g;
    if (!g.g_strAutoRunMode.startsWith(QStringLiteral("OZRI"))) return;
    const QString stockType = g.g_strAutoRunMode.mid(6, 2);
    if (stockType.size() != 2) return;
    const QString name = GetSTName(stockType, true);
    if (name.isEmpty()) return;
    xavora::g_strReportCriteriaValues = QStringLiteral("C|") + name + QLatin1Char(',');
}

bool LoadDataSet(const QString& strDataSetPathIn, const LoadDataSetOptions& options, QString* strLoadErrorOut)
{
    auto& g = *xavora::g;
    const QString path = strDataSetPathIn.isEmpty()
                             ? os::joinPath(os::appPath(), g.g_strCurrentDataSet + cnstDataSetExtension)
                             : os::nativePath(strDataSetPathIn);
    // A data set left under its working name by an interrupted close-down
    // gets its name back before it is opened.
    TakeBackWorkingName(path);
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    // A program that restarted itself on the data set hands over the time the
    // file had when it was first opened; otherwise it is taken below, once the
    // opening's own writes are in the file.
    const bool timeHandedOver = !g.g_strLastModifiedTimeTemp.isEmpty();

    auto refuseBusy = [&] {
        const QString text = QStringLiteral("Data Set '") + name +
                             QStringLiteral("' is in use by a backup or conversion - please try again later.");
        if (options.blnBatchMode || options.blnBatchMode2) {
            if (strLoadErrorOut)
                *strLoadErrorOut = QStringLiteral("Unable to Load Data (") + text + QLatin1Char(')');
        } else {
            forms::MsgBox(text, forms::vbExclamation, g.g_strProgName);
        }
        return false;
    };
    // A folder where the data set's lock file cannot be made is told as
    // that at once: nobody is working on the data set to wait for.
    auto refuseUnwritable = [&] {
        const QString text = QStringLiteral("Data Set '") + name +
                             QStringLiteral("' cannot be opened: its folder cannot be written.") +
                             QStringLiteral("\r\n\r\n") + info.absolutePath();
        ProgramLog::Write(QStringLiteral("Data Set not loaded: ") + name + QStringLiteral(" (its folder cannot be written: ") +
                          info.absolutePath() + QLatin1Char(')'));
        if (options.blnBatchMode || options.blnBatchMode2) {
            if (strLoadErrorOut)
                *strLoadErrorOut = QStringLiteral("Unable to Load Data (") + text + QLatin1Char(')');
        } else {
            forms::MsgBox(text, forms::vbExclamation, g.g_strProgName);
        }
        return false;
    };
    const bool convert = !options.blnSkipConversion && !options.blnSkipConversion2;
    // A backup holds the data set's lock file while it renames its files.
    if (!convert && !os::LockFile::waitUntilFree(Update_DataSet::ConversionLockPath(path), 15000))
        return refuseBusy();

    // The conversion lock is held from before the version is read until the
    // conversion has finished, so no two programs convert one data set; a
    // program finding it held by a conversion is refused.
    os::LockFile conversionLock;
    try {
        if (convert && !Update_DataSet::TakeConversionLock(conversionLock, path, 15000))
            return conversionLock.heldElsewhere() ? refuseBusy() : refuseUnwritable();

        jet::DatabasePtr db = xavora::OpenDataSet(path);
        // Opening writes to the data set (the conversion's stamp, the
        // login, the reminders): a busy data set is told first, once.
        if (!WritableUnlessBusy(*db, name, options, strLoadErrorOut)) {
            conversionLock.release(true);
            CloseDataSet();
            return false;
        }
        g.g_strCurrentDataSet = name;
        g.g_strDataVerNo = DataSetSettings::ReadDataVersion(*db);

        if (convert) {
            const bool converted = Update_DataSet::ConvertDataSet(nullptr, options.blnPassOn, path, db,
                                                                  options.blnUnattended, &conversionLock);
            conversionLock.release(true);
            if (!converted) {
                CloseDataSet();
                return false;
            }
            // A data set put back after a conversion cut short was closed and
            // opened again by the conversion: the program's open data set is
            // the one it converted.
            db = xavora::g_dbDataSet;
            if (!db || !db->IsOpen())
                vb::Raise(3420, QStringLiteral("LoadDataSet"), QStringLiteral("Object invalid or no longer set"));
        }
        // The diary, the vet notes and the disease list are the program's own
        // tables: a data set from before them (or from another program) gets
        // them here, each time it is opened.
        Xav_Functions::CreateVetNoteTables(db.get(), false);
        SetMainVariables();
        if (!LoginAndSetOptions()) {
            ProgramLog::Write(QStringLiteral("Data Set not loaded: ") + name + QStringLiteral(" (Login)"));
            CloseDataSet();
            return false;
        }
        LoadSheepSexDictionary();
        LoadScheduleParams();
        SetYearEndDates(false);
        SetHerdAndControlGlobals();
        LoadPredictDueDays();
        LoadGestationDays();
        LoadFertilityHeadings();
        // The livestock types in use, counted afresh for this data set (a
        // data set that cannot count them opens all the same, with none).
        try {
            Data_Handling::GetNoLSTypes(QString(), true);
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("GetNoLSTypes: ") + e.Description());
        }
        Xav_Functions_Vorlen::SetWorkingDate({xavora::g_blnBenchmarkRun, xavora::g_dtmBenchmarkDate,
                                              xavora::g_blnBlockReportRun, xavora::g_dtmBlockRunDate},
                                             &xavora::g_dtmLastActionDate);
        // A benchmarking run takes a data set only when its data are recent.
        if (xavora::g_blnBenchmarkRun &&
            !Xav_Functions_Vorlen::CanRunBenchmarking(vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFXavUID"))))) {
            ProgramLog::Write(QStringLiteral("Data Set not loaded: ") + name + QStringLiteral(" (") +
                              xavora::g_strRunMessage + QLatin1Char(')'));
            if (strLoadErrorOut) *strLoadErrorOut = xavora::g_strRunMessage;
            CloseDataSet();
            return false;
        }
        SetAutoRunReportCriteria();
        if (!RegenerateSystemReminders(name, options, strLoadErrorOut)) {
            CloseDataSet();
            return false;
        }
        // The close-down compares the file's last-written time with this one
        // to tell whether anything changed while the data set was open.
        if (!timeHandedOver) {
            jet::MoveLogIntoFile(*xavora::g_dbDataSet);
            // The times compare to the second: a file written in this very
            // second is dated a second back, so that a write later in the same
            // second still shows as a change.
            const qint64 second = QDateTime::currentSecsSinceEpoch();
            if (QFileInfo(path).lastModified().toMSecsSinceEpoch() > (second - 1) * 1000) {
                try {
                    os::setFileModified(path, vb::FromQDateTime(QDateTime::fromSecsSinceEpoch(second - 1)));
                } catch (const vb::Error&) {
                    // Left as it is: a change in this second then goes unseen.
                }
            }
            g.g_strLastModifiedTime = xavora::pf->GetFileWrittenTime(path);
        }
        // The idle program shuts down after two hours, and looks for updates.
        modAPITimers::StartShutdownTimer();
        modAPITimers::StartUpdateTimer();
        ProgramLog::Write(QStringLiteral("Data Set Loaded: ") + name + QStringLiteral(" (") +
                          cnstDataSetExtension.mid(1) + QStringLiteral(" ") + g.g_strDataVerNo + QLatin1Char(')'));
        return true;
    } catch (const vb::Error& e) {
        conversionLock.release(true);
        if (options.blnBatchMode || options.blnBatchMode2) {
            if (strLoadErrorOut)
                *strLoadErrorOut = QStringLiteral("Unable to Load Data (") + QString::number(e.Number()) +
                                   QStringLiteral(": ") + e.Description() + QLatin1Char(')');
        } else {
            forms::MsgBox(QStringLiteral("An error occured trying to load Data Set '") + name +
                              QStringLiteral("'\nError Number - ") + QString::number(e.Number()) +
                              QStringLiteral("\nError Description - ") + e.Description(),
                          forms::vbCritical, g.g_strProgName);
        }
        ProgramLog::Write(QStringLiteral("Data Set not loaded: ") + name + QStringLiteral(" (") +
                          QString::number(e.Number()) + QStringLiteral(": ") + e.Description() + QLatin1Char(')'));
        CloseDataSet();
        return false;
    }
}

} // namespace VarSet
