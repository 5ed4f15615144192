#include "app/conversion/driver/Update_DataSet.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/ui/LoginScreen.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Update_DataSet {

bool m_blnShowConvertProgress = false;
bool m_blnPassedStep2p2p15 = false;
bool m_blnPassedStep2p3p5 = false;

namespace {

const QString kInProgressNormalised = QStringLiteral("999999.999999.999999");

ProgramEndHandler& programEnd()
{
    static ProgramEndHandler handler;
    return handler;
}

void endProgram()
{
    if (programEnd()) {
        programEnd()();
        return;
    }
    // The program's own end: leave the event loop at once; the caller closes
    // the data set on the way out.
    if (QCoreApplication::instance())
        QCoreApplication::exit(1);
}

// The program's backup folder: the one that is there, whatever the case of
// its name ("Backup", "backup"), so the conversion, the shared library's
// zips and the steps' logs all go into one folder.  When there is none it is
// made as "backup", the name the rest of the program makes it under.
QString backupFolder()
{
    return os::nativePath(os::joinPath(os::appPath(), QStringLiteral("backup")));
}

// The note beside the backup that names the zip of a conversion under way, so
// that a data set left marked by a conversion that never ended (a power cut)
// can be put back as it was before.
QString conversionNoteFile(const QString& dataSetName)
{
    return os::joinPath(backupFolder(), dataSetName + QStringLiteral(".converting"));
}

void writeConversionNote(const QString& dataSetName, const QString& zipFile)
{
    QFile f(conversionNoteFile(dataSetName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        vb::Raise(34261, QStringLiteral("Conversion"),
                  QStringLiteral("Data Conversion - Unable to continue without Data Backup!"));
    f.write(zipFile.toUtf8());
}

QString readConversionNote(const QString& dataSetName)
{
    QFile f(conversionNoteFile(dataSetName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

void removeConversionNote(const QString& dataSetName)
{
    QFile::remove(conversionNoteFile(dataSetName));
}

// A compacted copy of the data-set file, zipped as the backup of this
// conversion.  False (and strFileNameOut untouched) when the zip was not made.
// The copy is made in a working folder of its own in "backup",
// which goes with it, and which the next start removes after a stop.
bool takeBackup(QString& strFileNameOut, const QString& dataSetPath, const QString& dataSetName,
                const QString& dataVersion)
{
    try {
        const QString native = os::nativePath(dataSetPath);
        const QString work = vb::WorkingFolderIn(os::nativePath(backupFolder()), QStringLiteral("Converting"));
        QDir(work).removeRecursively();
        os::makeFolders(work, true);
        const QString copy = os::joinPath(work, QFileInfo(native).fileName());
        const QString zip = ConversionBackupFileName(dataSetName, dataVersion);
        QFile::remove(zip);
        struct RemoveWork {
            QString folder;
            ~RemoveWork() { QDir(folder).removeRecursively(); }
        } removeWork{work};
        jet::Database::CompactDatabase(native, copy, ulvshared::DataSetPassword());
        bool made = false;
        try {
            made = os::zipAdd(zip, {copy}) > 0;
        } catch (const vb::Error&) {
            made = false;
        }
        if (!made || !QFileInfo::exists(zip))
            return false;
        strFileNameOut = zip;
        return true;
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Conversion backup failed: ") + e.Description());
        return false;
    }
}

// Puts the backup zip's data-set file back into folder, through the
// installation's restore of an outside archive.  The half-converted file is
// set aside first, so that the copy from before the conversion takes its own
// name again; when the restore does not put it in place the set-aside file
// gets its name back.  True only when the data-set file was put back.
bool restoreBackup(const QString& zipFile, const QString& folder, const QString& dataSetFile)
{
    const QString target = QDir(folder).filePath(dataSetFile);
    const QString aside = vb::SetAsideNameOf(target);
    if (QFileInfo::exists(target)) {
        QFile::remove(aside);
        if (!QFile::rename(target, aside)) {
            ProgramLog::Write(QStringLiteral("Restore of ") + zipFile + QStringLiteral(" failed: ") + target +
                              QStringLiteral(" is in use"));
            return false;
        }
    }
    bool restored = false;
    try {
        restored = BackupPInternal::RestoreFromExternalZip(zipFile, os::toOriginal(folder), true) &&
                   QFileInfo::exists(target);
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Restore of ") + zipFile + QStringLiteral(" failed: ") + e.Description());
    }
    if (restored) {
        QFile::remove(aside);
    } else if (!QFileInfo::exists(target) && QFileInfo::exists(aside)) {
        QFile::rename(aside, target);
    }
    return restored;
}

// Writes the in-progress mark into whichever version fields the data set has.
void writeMark(jet::Database& db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    rs->MoveFirst();
    rs->Edit();
    for (const char* name : {"CFVerNo", "CFDataVerNo"}) {
        const QString field = QString::fromLatin1(name);
        if (rs->Fields().Contains(field))
            rs->Fields(field).SetValue(cnstInProgressMark);
    }
    rs->Update();
    rs->Close();
}

void stampVersion(jet::Database& db, bool& blnKeepBackup)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset, jet::dbDenyWrite);
    rs->MoveFirst();
    rs->Edit();
    rs->Fields(QStringLiteral("CFDataVerNo")).SetValue(cnstCurrentDataVersion);
    rs->Update();
    if (rs->Fields().Contains(QStringLiteral("CFDemoDataNoIs012IsYes")) &&
        vb::CDbl(rs->Fields(QStringLiteral("CFDemoDataNoIs012IsYes")).Value()) > 0)
        blnKeepBackup = false;
    rs->Close();
}

void stampLastRun(jet::Database& db)
{
    try {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        rs->MoveFirst();
        rs->Edit();
        if (rs->Fields().Contains(QStringLiteral("CFXavLastRunVer")))
            rs->Fields(QStringLiteral("CFXavLastRunVer")).SetValue(cnstProgramVersion);
        if (rs->Fields().Contains(QStringLiteral("CFXavCreatedDate")) &&
            rs->Fields().Contains(QStringLiteral("CFXavLastRefreshDate"))) {
            const vb::Variant created = rs->Fields(QStringLiteral("CFXavCreatedDate")).Value();
            if (!created.IsNull() && vb::CDate(created).serial == vb::DateSerial(1961, 1, 1).serial) {
                const vb::Date now = vb::Now();
                rs->Fields(QStringLiteral("CFXavCreatedDate")).SetValue(now);
                rs->Fields(QStringLiteral("CFXavLastRefreshDate")).SetValue(now);
            }
        }
        rs->Update();
        rs->Close();
    } catch (const vb::Error&) {
        // A data set without the stamp fields keeps its values.
    }
}

void readHomeAddress(jet::Database& db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NARecType LIKE '*[^]*'"),
                               jet::dbOpenSnapshot);
    bool found = !rs->EOF_();
    if (found) {
        rs->MoveLast();
        found = rs->RecordCount() == 1;
    }
    if (!found) {
        rs->Close();
        vb::Raise(34260, QStringLiteral("Conversion"), QStringLiteral("Unable to Locate Home Address"));
    }
    auto& g = *xavora::g;
    g.g_strHomeCountry = vb::CStr(rs->Fields(QStringLiteral("NACountryCode")).Value().IsNull()
                                      ? vb::Variant(QString())
                                      : rs->Fields(QStringLiteral("NACountryCode")).Value());
    g.g_lngHomeNAID = vb::CLng(rs->Fields(QStringLiteral("NAID")).Value());
    const vb::Variant organic = rs->Fields(QStringLiteral("NAOrganic")).Value();
    g.g_bOrganic = !organic.IsNull() && !vb::CStr(organic).trimmed().isEmpty();
    rs->Close();
    DataSetSettings::SetEarTagSettings(db);
}

// Runs one step as a single transaction: its many statements are written to
// the file once, at its end, in place of one durable write each.  The backup
// taken before the conversion protects the data set as a whole, so nothing is
// lost by writing a step at once.  A step's own transactions nest inside this
// one; those it leaves open are ended with it.  A step that fails leaves
// nothing of its own behind before the error goes on to the restore.
void runStepInTransaction(jet::Database& db, const StepWork& run, bool blnPassOnIn)
{
    const int outer = db.TransactionLevel();
    db.BeginTrans();
    try {
        run(db, blnPassOnIn);
    } catch (...) {
        while (db.IsOpen() && db.TransactionLevel() > outer) {
            try {
                db.Rollback();
            } catch (...) {
                break;
            }
        }
        throw;
    }
    while (db.TransactionLevel() > outer)
        db.CommitTrans();
}

// Runs every row of the chain from entry to its end.
void runChain(jet::Database& db, std::size_t entry, bool blnPassOnIn, bool& blnKeepBackup, bool& blnResult)
{
    const auto& rows = ConversionChain();
    for (std::size_t i = entry; i < rows.size(); ++i) {
        const ChainRow& row = rows[i];
        const QString version = QString::fromLatin1(row.version);
        if (row.work == RowWork::Registered) {
            const StepWork* work = ChainRowWork(version);
            if (!work)
                vb::Raise(34262, QStringLiteral("Conversion"),
                          QStringLiteral("Conversion step ") + version + QStringLiteral(" is missing"));
            const StepWork run = *work;  // a work may register others; keep our own copy
            schema::SetRecordingStep(version);
            runStepInTransaction(db, run, blnPassOnIn);
        }
        if (row.then & ThenKeepBackup)
            blnKeepBackup = true;
        if (row.then & ThenPassedStep2p2p15)
            m_blnPassedStep2p2p15 = true;
        if (row.then & ThenPassedStep2p3p5)
            m_blnPassedStep2p3p5 = true;
        if (row.then & ThenEndOfChain)
            blnResult = true;
    }
}

// Every row from entry on must have its work in this program before anything
// is written: a missing one raises 34262 naming its version.
void checkChainComplete(std::size_t entry)
{
    const auto& rows = ConversionChain();
    for (std::size_t i = entry; i < rows.size(); ++i) {
        if (rows[i].work == RowWork::Registered && !ChainRowWork(QString::fromLatin1(rows[i].version)))
            vb::Raise(34262, QStringLiteral("Conversion"),
                      QStringLiteral("Conversion step ") + QString::fromLatin1(rows[i].version) +
                          QStringLiteral(" is missing"));
    }
}

// A data set left marked by a conversion that never finished: when the
// backup of that conversion is still there, the data set (db) is closed, put
// back and reopened through the program's workspace like any opening, and db
// becomes the reopened one.
bool recoverInterruptedConversion(const QString& dataSetPath, const QString& dataSetName, jet::DatabasePtr& db)
{
    const QString zip = readConversionNote(dataSetName);
    if (zip.isEmpty() || !QFileInfo::exists(zip))
        return false;
    const QString native = os::nativePath(dataSetPath);
    xavora::ClearOpenDataSet();
    db->Close();
    const bool restored = restoreBackup(zip, QFileInfo(native).absolutePath(), QFileInfo(native).fileName());
    db = xavora::OpenDataSet(native);
    if (!restored)
        return false;
    removeConversionNote(dataSetName);
    xavora::g->g_strDataVerNo = DataSetSettings::ReadDataVersion(*db);
    ProgramLog::Write(QStringLiteral("Interrupted conversion of ") + dataSetName +
                      QStringLiteral(" - data restored from ") + zip);
    return true;
}

[[noreturn]] void raisePartConverted()
{
    vb::Raise(34260, QStringLiteral("Part Conversion"),
              QStringLiteral("This data has only been partially converted and cannot be loaded.") +
                  QLatin1Char('\r') + QStringLiteral("Please contact Ulvor."));
}

// Whether the data set's stored version asks for a conversion (older, or the
// in-progress mark).  A data set that cannot be read says nothing.
bool storedVersionIsConverting(const QString& dataSetPath)
{
    try {
        auto db = jet::Database::Open(os::nativePath(dataSetPath), ulvshared::DataSetPassword(), true);
        const QString stored = DataSetSettings::ReadDataVersion(*db);
        db->Close();
        if (stored == cnstInProgressMark)
            return true;
        return NormalisedDataVersion(stored) < NormalisedDataVersion(cnstCurrentDataVersion);
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace

void SetProgramEndHandler(ProgramEndHandler handler)
{
    programEnd() = std::move(handler);
}

QString ConversionBackupFileName(const QString& dataSetName, const QString& dataVersion)
{
    const QString ver = dataVersion == cnstInProgressMark ? kInProgressNormalised
                                                          : NormalisedDataVersion(dataVersion);
    return os::joinPath(backupFolder(), dataSetName + QLatin1Char('.') + ver);
}

QString ConversionLockPath(const QString& dataSetPath)
{
    const QFileInfo info(os::nativePath(dataSetPath));
    return os::joinPath(info.absolutePath(), info.completeBaseName() + QStringLiteral(".lck"));
}

bool TakeConversionLock(os::LockFile& lock, const QString& dataSetPath, int waitMs)
{
    const QString lockPath = ConversionLockPath(dataSetPath);
    if (lock.tryAcquire(lockPath))
        return true;
    if (storedVersionIsConverting(dataSetPath))
        raisePartConverted();
    return lock.acquire(lockPath, waitMs);
}

bool ConvertDataSet(forms::Frame* /*fraProgressIn*/, bool blnPassOnIn, const QString& dataSetPath,
                    jet::DatabasePtr db, bool blnUnattendedIn, os::LockFile* conversionLock)
{
    auto& g = *xavora::g;
    bool blnResult = false;
    bool blnKeepBackup = false;
    QString strBackupFile;
    // Module switches belong to this conversion only: a data set converted
    // earlier in the same run must not leave them set for the next one.
    m_blnPassedStep2p2p15 = false;
    m_blnPassedStep2p3p5 = false;

    const QString nativePath = os::nativePath(dataSetPath);
    const QString dataSetFolder = QFileInfo(nativePath).absolutePath();
    const QString dataSetName = g.g_strCurrentDataSet.isEmpty() ? QFileInfo(nativePath).completeBaseName()
                                                                : g.g_strCurrentDataSet;

    auto normalise = [](const QString& v) {
        return v == cnstInProgressMark ? kInProgressNormalised : NormalisedDataVersion(v);
    };
    QString strDataVer = normalise(g.g_strDataVerNo);
    const QString strProgDataVer = NormalisedDataVersion(cnstCurrentDataVersion);

    m_blnShowConvertProgress = !g.g_blnAutoForecast;
    if (!xavora::LoginFormLoaded())
        m_blnShowConvertProgress = false;
    if (blnUnattendedIn)
        m_blnShowConvertProgress = false;

    // Nothing is written to the data set but under its conversion lock: a
    // second program converting it at the same time would ruin it.
    os::LockFile ownLock;
    os::LockFile* lock = conversionLock;
    auto holdLock = [&] {
        if (lock)
            return;
        if (!ownLock.tryAcquire(ConversionLockPath(dataSetPath)))
            raisePartConverted();
        lock = &ownLock;
    };

    if (strDataVer == kInProgressNormalised) {
        holdLock();
        if (!recoverInterruptedConversion(dataSetPath, dataSetName, db))
            raisePartConverted();
        strDataVer = normalise(g.g_strDataVerNo);
        if (strDataVer == kInProgressNormalised)
            raisePartConverted();
    }

    if (strDataVer > strProgDataVer) {
        forms::MsgBox(QStringLiteral("Old Program Version - Cannot open the selected Data!"), forms::vbCritical,
                      g.g_strProgName);
        return false;
    }

    if (strDataVer == strProgDataVer) {
        blnResult = true;
    } else {
        const bool tooOld = strDataVer < cnstOldestDataVersion;
        const std::size_t entry = ChainEntryRow(strDataVer);
        readHomeAddress(*db);
        if (!tooOld)
            checkChainComplete(entry);

        holdLock();

        if (!takeBackup(strBackupFile, dataSetPath, dataSetName, g.g_strDataVerNo))
            vb::Raise(34261, QStringLiteral("Conversion"),
                      QStringLiteral("Data Conversion - Unable to continue without Data Backup!"));
        if (!tooOld) {
            writeConversionNote(dataSetName, strBackupFile);
            writeMark(*db);
        }

        try {
            if (tooOld) {
                forms::MsgBox(QStringLiteral("Can't Convert Data Version - ") + strDataVer);
            } else {
                ProgramLog::Write(QStringLiteral("Converting ") + dataSetName + QStringLiteral(" from ") +
                                  g.g_strDataVerNo);
                // The steps value stock and split records at the data set's
                // own year ends.
                DataSetSettings::LoadYearEnds(*db);
                // The backup zip protects the data set while the steps run:
                // their commits need not each wait for the disk.  The version
                // stamp below is written durably again, and with it every
                // step before it.
                db->SetSyncEachCommit(false);
                try {
                    runChain(*db, entry, blnPassOnIn, blnKeepBackup, blnResult);
                } catch (...) {
                    if (db->IsOpen())
                        db->SetSyncEachCommit(true);
                    throw;
                }
                db->SetSyncEachCommit(true);
            }
            if (blnResult) {
                // The login's panel goes back to its loading text.
                if (m_blnShowConvertProgress)
                    if (xavora::ProcessingPanel* login = xavora::LoginProcessingPanel())
                        login->SetProcessingFrame(false, false, QString(), true);
                stampVersion(*db, blnKeepBackup);
                g.g_strDataVerNo = cnstCurrentDataVersion;
            }
        } catch (const std::exception& ex) {
            QString source, description;
            if (const auto* e = dynamic_cast<const vb::Error*>(&ex)) {
                source = e->Source();
                description = e->Description();
            } else {
                source = QStringLiteral("Conversion");
                description = QString::fromLocal8Bit(ex.what());
            }
            ProgramLog::Write(QStringLiteral("Conversion failed (") + source + QLatin1Char('|') + description +
                              QLatin1Char(')'));
            xavora::ClearOpenDataSet();
            db->Close();
            const bool restored = restoreBackup(strBackupFile, dataSetFolder, QFileInfo(nativePath).fileName());
            if (restored)
                removeConversionNote(dataSetName);
            ownLock.release(true);
            const QString tail = QStringLiteral("\r\r(") + source + QLatin1Char('|') + description + QLatin1Char(')');
            if (restored)
                forms::MsgBox(QStringLiteral("An Error occurred whilst converting your data. Data restored to "
                                             "pre-convert position.") + tail,
                              forms::vbCritical, g.g_strProgName);
            else
                forms::MsgBox(QStringLiteral("An Error occurred whilst converting your data. The data could not be "
                                             "restored - the backup taken before the conversion is ") +
                                  strBackupFile + tail,
                              forms::vbCritical, g.g_strProgName);
            endProgram();
            return false;
        }

        removeConversionNote(dataSetName);
        if (!blnKeepBackup && QFileInfo::exists(strBackupFile))
            QFile::remove(strBackupFile);
        ownLock.release(true);
        if (blnResult)
            ProgramLog::Write(QStringLiteral("Converted ") + dataSetName + QStringLiteral(" to ") +
                              cnstCurrentDataVersion);
    }

    stampLastRun(*db);
    return blnResult;
}

} // namespace Update_DataSet
