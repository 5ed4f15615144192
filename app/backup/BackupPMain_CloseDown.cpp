// The close-down of the open data set when the program closes: temporary
// objects removed, the data set closed and, when it changed, cleaned,
// compacted and kept as internal backup level 00.
#include "app/backup/BackupPMain.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/main/UnattendedRuns.h"
#include "app/startup/VarSet.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/WriteAheadLog.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace BackupPMain {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCompacting = QStringLiteral("Backup\\Compacting\\");
const QString kOtherUsers = QStringLiteral("Other users in data - no backup required");

QString progName() { return xavora::g ? xavora::g->g_strProgName : QString(); }

// A line of the program log: a log that cannot be written (a full disk)
// never stops the close-down.
void closeDownLog(std::int32_t level, const QString& text)
{
    try {
        xavora::pf->WriteLogFile(level, text);
    } catch (const vb::Error&) {
    }
}

void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

forms::Form* loadedForm(const QString& name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// The hidden holder form goes with the data set, except in grey mode where
// it is the backdrop.
void unloadMenus()
{
    if (xavora::g && xavora::g->g_blnRunGreyMode) return;
    try {
        if (forms::Form* menus = loadedForm(QStringLiteral("frmMenus"))) forms::Unload(*menus);
    } catch (const vb::Error&) {
    }
}

// Every loaded form but the main screen.  An unattended run closes each of
// its data sets here and goes on from its own screen: nothing is unloaded.
void unloadAllButMainScreen()
{
    if (xavora::g_blnBenchmarkRun || xavora::g_blnBlockReportRun) return;
    const std::vector<forms::Form*> loaded = forms::Form::Forms();
    for (forms::Form* f : loaded) {
        if (f->Name().compare(QStringLiteral("frmIntro"), Qt::CaseInsensitive) == 0) continue;
        try {
            forms::Unload(*f);
        } catch (const vb::Error&) {
        }
    }
}

// One file of the data set on its way through the close-down.  The file
// keeps its own name throughout: its compacted copy is made beside it, under
// "Backup\Compacting\", and takes its place by one rename once checked, so
// that a close-down stopped at any moment leaves the data set under its name.
struct WorkFile {
    QString folder;  // native, no trailing separator
    QString name;
    std::map<QString, long> rows;  // rows of each table, once cleaned
    QString own() const { return os::joinPath(folder, name); }
    QString compacted() const { return os::nativePath(os::joinPath(folder, QStringLiteral("Backup/Compacting/") + name)); }
};

std::function<void(const QString&)>& momentHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The rows of every table of an open data set, by table name.
std::map<QString, long> tableRows(jet::Database& db)
{
    std::map<QString, long> rows;
    for (const QString& table : db.TableNames()) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + table + QLatin1Char(']'), jet::dbOpenSnapshot);
        rows[table.toUpper()] = rs->EOF_() ? 0 : vb::CLng(rs->Fields(0L).Value());
        rs->Close();
    }
    return rows;
}

// The compacted copy may take the file's place only when it opens with the
// data set's password and holds every table of the file with all its rows.
void checkCompacted(const WorkFile& f, const QString& password)
{
    std::map<QString, long> copied;
    {
        jet::DatabasePtr db = jet::Database::Open(f.compacted(), password, true);
        copied = tableRows(*db);
        db->Close();
    }
    if (copied != f.rows)
        vb::Raise(3049, QStringLiteral("CloseDownDataSet"),
                  QStringLiteral("The compacted copy of ") + f.name + QStringLiteral(" is not complete"));
}

class CloseDown {
public:
    void run();

private:
    void sub(const QString& text)
    {
        m_progress->SubAction(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void action(const QString& text)
    {
        m_progress->Action(text);
    }
    void bar(double value) { m_progress->Bar(value); }
    void barToMax() { bar(m_progress->BarMax()); }
    void openProgress();
    void otherComputerClosing();
    void otherUsersInData();
    void releaseLock()
    {
        if (m_lock != 0) m_lock = xavora::fp->LockFileClose(m_lock);
    }
    // The compacted copies not used (a close-down that failed), and their
    // working folder once it is empty.
    void removeCompactingFolders()
    {
        for (const WorkFile& f : m_files) {
            if (QFileInfo(f.compacted()).isFile()) QFile::remove(f.compacted());
            RemoveEmptyWorkingFolder(os::folderPart(f.compacted()));
        }
    }
    void closeDown();
    void warnNoBackup(const QString& errorLine);
    bool changed() const;
    void compactAndBackUp();
    void finish();

    std::vector<WorkFile> m_files;
    std::unique_ptr<CheckResetProgress> m_progress;
    std::int32_t m_lock = 0;
};

void CloseDown::openProgress()
{
    frmCheckResetProgArgs shown;
    shown.strTitle = QStringLiteral("DataSet Closedown");
    shown.strAction = QStringLiteral("Preparing to Close Down ......");
    shown.blnSubActionOnOverall = true;
    shown.dblBarMax = static_cast<double>(m_files.size()) + 2;
    m_progress = std::make_unique<CheckResetProgress>(shown, loadedForm(QStringLiteral("frmIntro")));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CloseDown::changed() const
{
    const auto& g = *xavora::g;
    if (g.g_blnRPT) return false;
    if (g.g_strLastModifiedTime.trimmed().isEmpty()) return true;
    return xavora::pf->GetFileWrittenTime(m_files.front().own()) != g.g_strLastModifiedTime;
}

void CloseDown::otherComputerClosing()
{
    sub(kOtherUsers);
    while (m_progress->BarValue() < m_progress->BarMax()) {
        pause(500);
        bar(m_progress->BarValue() + 1);
    }
    unloadAllButMainScreen();
}

void CloseDown::otherUsersInData()
{
    sub(kOtherUsers);
    barToMax();
    pause(500);
}

void CloseDown::warnNoBackup(const QString& errorLine)
{
    QString text = QStringLiteral("WARNING: An Error occurred during the shutdown process.") + kCrLf + kCrLf +
                   QStringLiteral("No Internal Backup has been saved!");
    if (!errorLine.isEmpty()) text += kCrLf + kCrLf + errorLine;
    modResize::MsgBoxCenterOnForm(text, forms::vbCritical, progName());
}

QString errorLine(const vb::Error& e)
{
    return QStringLiteral("(Err No:") + QString::number(e.Number()) + QStringLiteral(" - ") + e.Description() +
           QLatin1Char(')');
}

void CloseDown::compactAndBackUp()
{
    const QString password = ulvshared::DataSetPassword();
    bool backedUp = false;
    try {
        action(QStringLiteral("Making Internal Back-Up ......"));
        for (WorkFile& f : m_files) {
            sub(QStringLiteral("Cleaning ") + f.name);
            jet::DatabasePtr db = jet::Database::Open(f.own(), password);
            xavora::DAO_ADO->DeleteTempQueries(&db);
            xavora::DAO_ADO->DeleteTempTables(&db);
            f.rows = tableRows(*db);
            CloseDownMoment(QStringLiteral("Cleaned"));
            db->Close();
        }
        sub(QStringLiteral("Preparing to Squeeze"));
        xavora::fp->checkBackupDir(QStringLiteral("Backup\\Compacting"));
        for (const WorkFile& f : m_files)
            if (os::fileExists(f.compacted())) os::deleteFile(f.compacted(), true);
        for (WorkFile& f : m_files) {
            sub(QStringLiteral("Squeezing ") + f.name);
            jet::Database::CompactDatabase(f.own(), f.compacted(), password);
            CloseDownMoment(QStringLiteral("Squeezed"));
            checkCompacted(f, password);
            os::flushToDisk(f.compacted());
            bar(m_progress->BarValue() + 1);
        }
        sub(QStringLiteral("Backing up......"));
        QList<SupportingFile> list;
        for (const WorkFile& f : m_files) list << SupportingFile{os::withTrailingSlash(f.folder), f.name};
        backedUp = BackupPInternal::BackupInternal(list, QStringLiteral("Backup/Compacting/"));
        CloseDownMoment(QStringLiteral("Backed up"));
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            sub(QStringLiteral("Returning ") + it->name);
            // A log left beside the file would be read into the new file.
            if (os::fileExists(it->own() + QStringLiteral("-wal")) && os::fileSize(it->own() + QStringLiteral("-wal")) > 0)
                vb::Raise(3049, QStringLiteral("CloseDownDataSet"),
                          QStringLiteral("The log of ") + it->name + QStringLiteral(" is still beside it"));
            os::moveFile(it->compacted(), it->own(), true);
        }
        CloseDownMoment(QStringLiteral("Returned"));
    } catch (const vb::Error& e) {
        // The file has kept its name and its rows; the copy is not used.
        removeCompactingFolders();
        releaseLock();
        warnNoBackup(errorLine(e));
        unloadAllButMainScreen();
        return;
    }
    removeCompactingFolders();
    // The compacted copy is in place; a backup that was not written is
    // still reported, so that nobody counts on it.
    if (!backedUp) warnNoBackup(QString());
    finish();
}

// After the lock is released: outside copies, the progress window, the log.
void CloseDown::finish()
{
    auto& g = *xavora::g;
    releaseLock();
    try {
        if (!g.g_blnDemo) CopyLiveData(g.g_strCurrentDataSet + VarSet::cnstDataSetExtension, m_progress->SubActionLabel());
        sub(QString());
        barToMax();
        pause(300);
        m_progress->Close();
        closeDownLog(OVL_PROG_ENDING, QStringLiteral("Ended"));
        unloadMenus();
    } catch (const vb::Error& e) {
        releaseLock();
        if (e.Number() == 75) {
            unloadAllButMainScreen();
        } else {
            modResize::MsgBoxCenterOnForm(QStringLiteral("WARNING: An Error occurred during the shutdown process.") +
                                              kCrLf + kCrLf + errorLine(e),
                                          forms::vbCritical, progName());
        }
    }
}

void CloseDown::run()
{
    try {
        closeDown();
    } catch (const vb::Error& e) {
        // Whatever stopped the close-down (a disk with no room at all) is
        // told, as a failed compaction is: the data set is closed and keeps
        // its name, and nobody counts on a backup.
        removeCompactingFolders();
        releaseLock();
        try {
            VarSet::CloseDataSet();
        } catch (const vb::Error&) {
        }
        warnNoBackup(errorLine(e));
        unloadAllButMainScreen();
    }
}

void CloseDown::closeDown()
{
    auto& g = *xavora::g;
    // A new copy of the program works on the data set now: leave it alone.
    if (xavora::g_blnSplitInProgress) {
        unloadMenus();
        return;
    }

    QList<SupportingFile> list;
    xavora::fp->GetSupportingFilesList(os::toOriginal(os::appPath()), g.g_strCurrentDataSet + VarSet::cnstDataSetExtension, list);
    for (const SupportingFile& f : list) {
        QString folder = os::nativePath(f.folder);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        m_files.push_back(WorkFile{folder, f.name, {}});
    }

    openProgress();
    sub(QStringLiteral("Closing ") + m_files.front().name);
    // Whether the data set changed while it was open is read before this
    // computer's scratch tables and queries are removed: removing them writes
    // the file but changes none of the farm's records.  What was written so
    // far is first moved into the file, so that the file's time covers it.
    if (xavora::g_dbDataSet) jet::MoveLogIntoFile(*xavora::g_dbDataSet);
    const bool wasChanged = changed();
    if (g.DBDll) {
        xavora::DAO_ADO->DeleteTempTables(nullptr, g.g_strPCID);
        xavora::DAO_ADO->DeleteTempQueries(nullptr, g.g_strPCID);
    }
    closeDownLog(OVL_ALWAYS_LOG, QStringLiteral("Shutting Down ") + g.g_strCurrentDataSet);
    xavora::DAO_ADO->CloseCurrentConnection(g.ADOcnDll);
    VarSet::CloseDataSet();
    bar(1);

    const WorkFile& first = m_files.front();
    QString lockFolder = os::withTrailingBackslash(os::toOriginal(first.folder));
    m_lock = xavora::fp->LockFileOpen(os::baseName(first.name) + QStringLiteral(".lck"), &lockFolder);
    if (m_lock == 0) {
        otherComputerClosing();
        return;
    }

    if (!wasChanged) {
        const QString closing = QStringLiteral("Closing ") + first.name + QStringLiteral(" (No Backup Required)");
        sub(closing);
        closeDownLog(OVL_ALWAYS_LOG, closing);
        bar(static_cast<double>(m_files.size()));
        pause(500);
        finish();
        return;
    }

    // Another program with the data set open keeps it: the engine holds its
    // file locked for as long as it is open.  (Renaming would not stop it on
    // this system, so the lock is asked first.)
    for (const WorkFile& f : m_files) {
        if (os::LockFile::isLocked(f.own())) {
            releaseLock();
            otherUsersInData();
            unloadAllButMainScreen();
            return;
        }
    }
    compactAndBackUp();
}

} // namespace

void CloseDownDataSet()
{
    CloseDown().run();
}

void SetCloseDownMomentHook(std::function<void(const QString&)> hook)
{
    momentHook() = std::move(hook);
}

void CloseDownMoment(const QString& moment)
{
    if (momentHook()) momentHook()(moment);
}

} // namespace BackupPMain
