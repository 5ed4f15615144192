// A vet client's data from the farm's file: a new client data set made from
// the reference data set and filled by the import engine ("Add New Data"),
// or the open client data set brought up to date from the farm's newer file
// ("Refresh Data").  The import engine checks the file with its type's own
// check and writes everything in one transaction, so a refused file or a
// failed merge changes nothing; a new data set is made in a working folder
// and takes its place only when whole, so one that received nothing, or
// whose making was stopped, never shows.
#include "app/links/clients/Xav_Functions.h"

#include "app/Globals.h"
#include "app/backup/Xav_Functions.h"
#include "app/imports/driver/CImportFile.h"
#include "app/startup/VarSet.h"
#include "app/ui/modAPITimers.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/ProgramLog.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace Xav_Functions {

namespace {

// Refusals and failures go to the program log with the file they concern.
void clientDataLog(const QString& strWhat, const QString& strFile, const QString& strWhy)
{
    ProgramLog::Write(strWhat + QStringLiteral(": ") + os::fileName(strFile) + QStringLiteral(" (") + strWhy +
                      QLatin1Char(')'));
}

// The farm's file as the import engine is to read it: a file that is there
// and holds something; a recording organisation's self-extracting archive is
// unpacked in-process into the spool folder (nothing in it is run) and its
// data file read instead.  Empty, with the reason, when it cannot be read.
QString clientDataFileToRead(const QString& strFile, int intImportType, QString& strWhy)
{
    const QFileInfo info(os::nativePath(strFile));
    if (!info.exists() || !info.isFile()) {
        strWhy = QStringLiteral("The file '") + strFile + QStringLiteral("' was not found.");
        return {};
    }
    if (info.size() == 0) {
        strWhy = QStringLiteral("The file '") + strFile + QStringLiteral("' is empty.");
        return {};
    }
    if (intImportType != CImportFile::kCDLMilkRecording || !strFile.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive))
        return info.absoluteFilePath();
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    try {
        os::makeFolders(spool, true);
        for (const os::ZipEntry& e : os::zipList(info.absoluteFilePath())) {
            if (e.isFolder) continue;
            const QString name = e.name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
            if (name.compare(QStringLiteral("CDL.DAT"), Qt::CaseInsensitive) != 0) continue;
            const QString target = os::joinPath(spool, QStringLiteral("CDL.DAT"));
            os::zipExtractEntry(info.absoluteFilePath(), e.name, target);
            return target;
        }
    } catch (const vb::Error&) {
        // Told below, as an archive without the data file is.
    }
    strWhy = QStringLiteral("Unable to Extract the CDL Data file.");
    return {};
}

// One run of the import engine on the open data set; True when its merge was
// written.
void clientDataHerdDetails(const CHerdDetails& herd);

bool clientDataImport(const ClientDataImport& request, int intImportType, const QString& strFile, bool blnNewClient)
{
    CImportFile imp;
    imp.Init(intImportType);
    imp.Owner(request.owner);
    imp.ImportFile(strFile);
    imp.Enterprise(QStringLiteral("B1"));
    if (request.progress) {
        const QString major = QStringLiteral("Importing ") + os::fileName(strFile) + QStringLiteral("...");
        auto progress = request.progress;
        imp.ReadingFile = [progress, major](long, const QString& section) { progress(major, section); };
        imp.ReadingFileUpdated = [progress, major](long, const QString& section, float percent) {
            progress(major, (section.isEmpty() ? QStringLiteral("Reading File") : section) + QStringLiteral(" (") +
                                vb::Format(vb::Variant(double(percent)), QStringLiteral("#0")) + QStringLiteral("%)"));
        };
        auto stage = [progress, major](const QString& what) {
            return [progress, major, what](long count, float percent) {
                progress(major, what + QStringLiteral(": ") + QString::number(count) + QStringLiteral(" (") +
                                    vb::Format(vb::Variant(double(percent)), QStringLiteral("#0")) + QStringLiteral("%)"));
            };
        };
        auto started = [progress, major](const QString& what) {
            return [progress, major, what](long total) {
                progress(major, what + QStringLiteral(": ") + QString::number(total));
            };
        };
        imp.AnimalsStarted = started(QStringLiteral("Animals"));
        imp.AnimalsUpdated = stage(QStringLiteral("Animals"));
        imp.GenealogyStarted = started(QStringLiteral("Genealogy"));
        imp.GenealogyUpdated = stage(QStringLiteral("Genealogy"));
        imp.EventsStarted = started(QStringLiteral("Events"));
        imp.EventsUpdated = stage(QStringLiteral("Events"));
        imp.RecordingsStarted = started(QStringLiteral("Recordings"));
        imp.RecordingsUpdated = stage(QStringLiteral("Recordings"));
    }
    if (request.stage) {
        // Each stage's start and progress, after the progress line it shows.
        auto toStage = request.stage;
        auto percentOf = [](float percent) { return static_cast<int>(vb::CInt(vb::Variant(double(percent)))); };
        auto chain = [](auto first, auto then) {
            return [first, then](auto... args) {
                if (first) first(args...);
                then(args...);
            };
        };
        imp.ReadingFile = chain(imp.ReadingFile, [toStage](long, const QString&) { toStage(1, 0); });
        imp.ReadingFileUpdated = chain(imp.ReadingFileUpdated, [toStage, percentOf](long, const QString&, float percent) {
            toStage(1, percentOf(percent));
        });
        imp.QualityStarted = chain(imp.QualityStarted, [toStage](long) { toStage(2, 0); });
        imp.QualityUpdated = chain(imp.QualityUpdated, [toStage, percentOf](long, float percent) {
            toStage(2, percentOf(percent));
        });
        auto started = [toStage](int n) { return [toStage, n](long) { toStage(n, 0); }; };
        auto updated = [toStage, percentOf](int n) {
            return [toStage, percentOf, n](long, float percent) { toStage(n, percentOf(percent)); };
        };
        imp.AnimalsStarted = chain(imp.AnimalsStarted, started(3));
        imp.AnimalsUpdated = chain(imp.AnimalsUpdated, updated(3));
        imp.GenealogyStarted = chain(imp.GenealogyStarted, started(4));
        imp.GenealogyUpdated = chain(imp.GenealogyUpdated, updated(4));
        imp.EventsStarted = chain(imp.EventsStarted, started(5));
        imp.EventsUpdated = chain(imp.EventsUpdated, updated(5));
        imp.RecordingsStarted = chain(imp.RecordingsStarted, started(6));
        imp.RecordingsUpdated = chain(imp.RecordingsUpdated, updated(6));
    }
    if (request.quality) imp.QualityResultsUpdated = request.quality;
    imp.ImportFileData();
    if (!imp.ImportMerged()) return false;

    // The data source is the import's; a new client takes its details from
    // the file's herd where the file names them.
    jet::Database& db = *xavora::g_dbDataSet;
    db.Execute(QStringLiteral("UPDATE Control SET CFXavDataSource = ") + ulvshared::SqlQuote(request.strSourceCode),
               jet::dbFailOnError);
    if (blnNewClient && imp.HerdDetails()) clientDataHerdDetails(*imp.HerdDetails());
    return true;
}

// The new client's panel details from the imported herd: farm name, contact,
// holding and telephones, each where the file gave one.
void clientDataHerdDetails(const CHerdDetails& herd)
{
    jet::Database& db = *xavora::g_dbDataSet;
    QStringList sets;
    auto set = [&sets](const char* field, const QString& value) {
        if (!value.trimmed().isEmpty())
            sets << QString::fromLatin1(field) + QStringLiteral(" = ") + ulvshared::SqlQuote(value.trimmed());
    };
    // A file that names its herd only in the address's first line (ICBF)
    // gives that.  The holding is the herd's identifier alone: a herd number
    // is no holding number.
    const QString farm = herd.HerdName1().trimmed().isEmpty() ? herd.HerdAddress1() : herd.HerdName1();
    set("NABusName", farm);
    set("NAName", herd.ContactName());
    set("NAMAFFHold", herd.HerdIdentifier());
    set("NAWorkTel", herd.HerdTelephoneNo());
    set("NAMobileTel", herd.ContactTelephoneNo());
    if (!sets.isEmpty())
        db.Execute(QStringLiteral("UPDATE Customers SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE NARecType LIKE '*^*'"),
                   jet::dbFailOnError);
    if (!farm.trimmed().isEmpty())
        db.Execute(QStringLiteral("UPDATE Control SET CFFullName = %1, CFBusinessName = %1")
                       .arg(ulvshared::SqlQuote(farm.trimmed())),
                   jet::dbFailOnError);
}

// A new client data set has no location for the herd the import puts its
// animals in: the herd's stock type gets its default location, "Main Herd",
// numbered from the data set's counter.
void clientDataHerdLocation(const QString& strLSIDType)
{
    jet::Database& db = *xavora::g_dbDataSet;
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM StockLocGroup WHERE SLGType = ") +
                                                ulvshared::SqlQuote(strLSIDType),
                                            jet::dbOpenSnapshot);
    const long groups = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    if (groups > 0) return;
    PublicFunctions& pf = *xavora::pf;
    if (!pf.LockControl(QStringLiteral("Add New Data"), xavora::g->g_strPCID, true))
        vb::Raise(3260, QStringLiteral("AddNewClientData"), QStringLiteral("Unable to lock the Control record"));
    std::int32_t no = 0;
    try {
        const jet::RecordsetPtr& control = xavora::g->g_rsControl;
        if (!control) vb::Raise(91, QStringLiteral("AddNewClientData"));
        no = vb::NzLng((*control)(QStringLiteral("CFNextSLGNo")));
        control->Edit();
        control->Fields(QStringLiteral("CFNextSLGNo")).SetValue(no + 1);
        control->Update();
    } catch (...) {
        pf.UnlockControl();
        throw;
    }
    pf.UnlockControl();
    db.Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC, SLGRevNom) "
                              "VALUES (%1, %2, 'Main Herd', 0, True, %3, %4)")
                   .arg(ulvshared::SqlQuote(strLSIDType))
                   .arg(no)
                   .arg(ulvshared::SqlQuote(vb::NzStr(pf.GetSTField(strLSIDType, QStringLiteral("STCC")))),
                        ulvshared::SqlQuote(vb::NzStr(pf.GetSTField(strLSIDType, QStringLiteral("STRevNom"))))),
               jet::dbFailOnError);
}

// The client's entry in the data-set list, which the login's tiles show:
// the data source added to its sources (the last is the current one), the
// day it was added (a new client) and the day it was last refreshed.
void clientDataRegister(const QString& strName, const QString& strSourceCode, bool blnAdded)
{
    if (!xavora::fp) return;
    FileAndPath& fp = *xavora::fp;
    vb::DictionaryPtr security = fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true);
    if (!security) return;
    QString key;
    QStringList values;
    for (const vb::Variant& k : security->Keys()) {
        if (k.ToString().trimmed().compare(strName, Qt::CaseInsensitive) != 0) continue;
        key = k.ToString();
        for (const vb::Variant& v : security->Item(k).ArrayRef()) values << v.ToString();
        break;
    }
    if (key.isEmpty()) return;   // not registered: nothing to show
    while (values.size() <= FDS_UID) values << QString();
    QStringList sources = values[FDS_DataSource].split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (sources.isEmpty() || sources.last().trimmed().compare(strSourceCode, Qt::CaseInsensitive) != 0)
        sources << strSourceCode;
    values[FDS_DataSource] = sources.join(QLatin1Char('|'));
    const QString today = vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy"));
    if (blnAdded || values[FDS_Something3].trimmed().isEmpty()) values[FDS_Something3] = today;
    values[FDS_Something4] = blnAdded ? values[FDS_Something3] : today;
    values[FDS_DataName] = key;
    const QString t = fp.addLineToIni(QStringLiteral("Security"), key, INI_FILEDATA, values.mid(1).join(QLatin1Char(',')));
    fp.updateini(QStringLiteral("Security"), t, INI_FILEDATA);
}

// A new client data set is made in a working folder of its own under
// "Adding" in the program folder, held by its lock file beside it, and
// takes its place in the program folder by one rename once it is whole: the
// data-set list never shows it before.
QString clientDataWorkArea()
{
    return os::joinPath(os::appPath(), QStringLiteral("Adding"));
}

// A working folder and everything in it.
void clientDataRemoveWork(const QString& strFolder)
{
    QDir(os::nativePath(strFolder)).removeRecursively();
}

std::function<void(const QString&)>& clientDataMomentHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void clientDataMoment(const QString& moment)
{
    if (clientDataMomentHook()) clientDataMomentHook()(moment);
}

// The note a working folder keeps from the moment its data set is renamed
// into place until the data set is registered: the data set's name and its
// data source, a line each.
QString clientDataNote(const QString& strFolder)
{
    return os::joinPath(strFolder, QStringLiteral("registering"));
}

// True when the data-set list holds the data set with its identity, its
// source as the current one and the day it was added.
bool clientDataRegistered(const QString& strName, const QString& strSourceCode)
{
    if (!xavora::fp) return true;
    vb::DictionaryPtr security =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true);
    if (!security) return false;
    for (const vb::Variant& k : security->Keys()) {
        if (k.ToString().trimmed().compare(strName, Qt::CaseInsensitive) != 0) continue;
        QStringList values;
        for (const vb::Variant& v : security->Item(k).ArrayRef()) values << v.ToString();
        while (values.size() <= FDS_UID) values << QString();
        const QStringList sources = values[FDS_DataSource].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        return !values[FDS_UID].trimmed().isEmpty() && !values[FDS_Something3].trimmed().isEmpty() &&
               !sources.isEmpty() && sources.last().trimmed().compare(strSourceCode, Qt::CaseInsensitive) == 0;
    }
    return false;
}

// A new data set in its place is registered under its name with its source
// and the day it was added, as the login's tile shows them.
void clientDataRegisterNew(const QString& strName, const QString& strSourceCode)
{
    EnsureDataSetIdentity(strName);
    clientDataMoment(QStringLiteral("Identified"));
    if (!clientDataRegistered(strName, strSourceCode)) clientDataRegister(strName, strSourceCode, true);
}

// What a stopped "Add New Data" left: every working folder whose lock
// nobody holds.  A data set that was renamed into place and stopped before
// its registration is registered now; whatever is left is removed.
void clientDataCleanStale()
{
    const QString area = clientDataWorkArea();
    // A link in the working area's place, or in it, is none of its work:
    // what it leads to is never touched.
    if (QFileInfo(os::nativePath(area)).isSymLink()) return;
    for (const QString& folder : os::listFolder(area, QStringLiteral("*"), os::Folders)) {
        const QString lock = os::joinPath(area, folder + QStringLiteral(".lck"));
        if (os::LockFile::isLocked(lock)) continue;
        if (QFileInfo(os::nativePath(os::joinPath(area, folder))).isSymLink()) continue;
        const QString work = os::joinPath(area, folder);
        const QString note = clientDataNote(work);
        if (os::fileExists(note)) {
            const QStringList lines = QString::fromUtf8(os::readFile(note)).split(QLatin1Char('\n'));
            const QString name = lines.value(0).trimmed();
            const QString source = lines.value(1).trimmed();
            const QString file = name + VarSet::cnstDataSetExtension;
            // Renamed: no longer in the working folder, in the program folder.
            if (!name.isEmpty() && !os::fileExists(os::joinPath(work, file)) &&
                os::fileExists(os::resolveCase(os::joinPath(os::appPath(), file)))) {
                if (!clientDataRegistered(name, source)) {
                    clientDataRegisterNew(name, source);
                    ProgramLog::Write(QStringLiteral("Add New Data: ") + name + QStringLiteral(" registered after a stop"));
                }
            }
        }
        clientDataRemoveWork(work);
        QFile::remove(os::nativePath(lock));
    }
}

} // namespace

int ImportTypeOfSource(const QString& strSourceCode)
{
    const QString code = strSourceCode.trimmed().toUpper();
    if (code == QLatin1String("CDL")) return CImportFile::kCDLMilkRecording;
    if (code == QLatin1String("EDB")) return CImportFile::kInterherd;
    if (code == QLatin1String("EDIDAP")) return CImportFile::kEDIDAP;
    if (code == QLatin1String("WF-PAR")) return CImportFile::kWestfalia;
    if (code == QLatin1String("ICBF")) return CImportFile::kICBF;
    if (code == QLatin1String("BRSN") || code == QLatin1String("BRIS")) return CImportFile::kBrisant;
    return 0;
}

bool AddNewClientData(const QString& strName, const ClientDataImport& request, QString* strErrorOut)
{
    QString why;
    auto refuse = [&](const QString& text) {
        clientDataLog(QStringLiteral("Add New Data refused"), request.strFile, text);
        if (strErrorOut) *strErrorOut = text;
        return false;
    };
    if (xavora::g_dbDataSet) return refuse(QStringLiteral("Please close the open data set first."));
    // A name the data-set list cannot hold: nothing is made.
    if (!Temp_Shared_Stuff::ListableDataSetName(strName))
        return refuse(QStringLiteral("Invalid Data Set Name - ") + strName + QStringLiteral("\r\n") +
                      Temp_Shared_Stuff::DataSetNameRule());
    const int type = ImportTypeOfSource(request.strSourceCode);
    if (type == 0) return refuse(QStringLiteral("Please choose the source of the farm's data."));
    const QString file = clientDataFileToRead(request.strFile, type, why);
    if (file.isEmpty()) return refuse(why);

    // The data set is made under its own name in a working folder of this
    // run's; what an earlier run stopped midway left there goes first.  The
    // working area goes with the last working folder, however this ends.
    struct AreaGoesWhenEmpty {
        ~AreaGoesWhenEmpty() { QDir().rmdir(os::nativePath(clientDataWorkArea())); }
    } areaGoes;
    os::LockFile workLock;
    QString work;
    QString path;
    try {
        os::makeFolders(clientDataWorkArea(), true);
        clientDataCleanStale();
        const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if (!workLock.tryAcquire(os::joinPath(clientDataWorkArea(), token + QStringLiteral(".lck"))))
            vb::Raise(75, QStringLiteral("AddNewClientData"), QStringLiteral("Path/File access error"));
        work = os::joinPath(clientDataWorkArea(), token);
        os::makeFolders(work, true);
        path = VarSet::NewDataSet(strName, work);
    } catch (const vb::Error& e) {
        if (!work.isEmpty()) clientDataRemoveWork(work);
        workLock.release(true);
        return refuse(e.Description());
    }
    const QString name = QFileInfo(path).completeBaseName();
    const QString target = os::joinPath(os::appPath(), name + VarSet::cnstDataSetExtension);
    auto abandon = [&](const QString& text) {
        clientDataRemoveWork(work);
        workLock.release(true);
        return refuse(text);
    };
    if (QFileInfo::exists(target) || QFileInfo::exists(os::resolveCase(target)))
        return abandon(QStringLiteral("Data Set already exists - ") + name);
    clientDataMoment(QStringLiteral("Made"));
    // Opening a data set starts the idle shut-down and update timers; they
    // go again with it, as no data set was open before.
    const bool timersBefore = modAPITimers::ShutdownTimerRunning() || modAPITimers::UpdateTimerRunning();
    bool made = false;
    try {
        VarSet::LoadDataSetOptions options;
        options.blnUnattended = true;
        if (VarSet::LoadDataSet(path, options)) {
            clientDataMoment(QStringLiteral("Opened"));
            clientDataHerdLocation(QStringLiteral("B1"));
            made = clientDataImport(request, type, file, true);
            if (made) clientDataMoment(QStringLiteral("Imported"));
        } else {
            why = QStringLiteral("The new data set could not be opened.");
        }
    } catch (const vb::Error& e) {
        why = QString::number(e.Number()) + QStringLiteral(": ") + e.Description();
    }
    VarSet::CloseDataSet();
    if (!timersBefore && (modAPITimers::ShutdownTimerRunning() || modAPITimers::UpdateTimerRunning()))
        modAPITimers::KillUpdateTimers();
    if (!made) return abandon(why.isEmpty() ? QStringLiteral("No data was imported from the file.") : why);
    clientDataMoment(QStringLiteral("Closed"));
    // Whole and closed, with nothing of it left in a log beside it, it takes
    // its place by one rename, which never replaces a data set of that name.
    const QString log = path + QStringLiteral("-wal");
    if (os::fileExists(log) && os::fileSize(log) > 0)
        return abandon(QStringLiteral("The new data set could not be closed."));
    // The rename and the registration are one step: a note left in the
    // working folder until the registration is written lets the next start
    // or the next "Add New Data" finish a registration that a stop cut off.
    try {
        os::replaceFile(clientDataNote(work), (name + QLatin1Char('\n') + request.strSourceCode.trimmed()).toUtf8());
    } catch (const vb::Error& e) {
        return abandon(e.Description());
    }
    if (!QFile::rename(os::nativePath(path), os::nativePath(target)))
        return abandon(QFileInfo::exists(target) ? QStringLiteral("Data Set already exists - ") + name
                                                 : QStringLiteral("Unable to create Data Set - ") + target);
    clientDataMoment(QStringLiteral("Renamed"));
    ProgramLog::Write(QStringLiteral("Add New Data: ") + name + QStringLiteral(" from ") + os::fileName(request.strFile));
    clientDataRegisterNew(name, request.strSourceCode.trimmed());
    clientDataMoment(QStringLiteral("Registered"));
    clientDataRemoveWork(work);
    workLock.release(true);
    return true;
}

void FinishStoppedAddNewData()
{
    try {
        if (os::folderExists(clientDataWorkArea())) clientDataCleanStale();
        QDir().rmdir(os::nativePath(clientDataWorkArea()));
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Errors: Add New Data: ") + QString::number(e.Number()) + QStringLiteral(" ") +
                          e.Description());
    }
}

void SetAddNewDataMomentHook(std::function<void(const QString&)> hook)
{
    clientDataMomentHook() = std::move(hook);
}

bool RefreshClientData(const ClientDataImport& request, QString* strErrorOut)
{
    QString why;
    auto refuse = [&](const QString& text) {
        clientDataLog(QStringLiteral("Refresh Data refused"), request.strFile, text);
        if (strErrorOut) *strErrorOut = text;
        return false;
    };
    if (!xavora::g_dbDataSet) return refuse(QStringLiteral("There is no data set open to refresh."));
    const int type = ImportTypeOfSource(request.strSourceCode);
    if (type == 0) return refuse(QStringLiteral("Please choose the source of the farm's data."));
    const QString file = clientDataFileToRead(request.strFile, type, why);
    if (file.isEmpty()) return refuse(why);
    try {
        if (!clientDataImport(request, type, file, false))
            return refuse(QStringLiteral("No data was imported from the file."));
    } catch (const vb::Error& e) {
        return refuse(QString::number(e.Number()) + QStringLiteral(": ") + e.Description());
    }
    ProgramLog::Write(QStringLiteral("Refresh Data: ") + xavora::g->g_strCurrentDataSet + QStringLiteral(" from ") +
                      os::fileName(request.strFile));
    clientDataRegister(xavora::g->g_strCurrentDataSet, request.strSourceCode, false);
    return true;
}

} // namespace Xav_Functions
