// The CDL export as the configuration explorer starts it: the save
// location, the progress window, the export into the spool folder and the
// pack "cdl.zip" holding "CDL.DAT", read back and checked before it takes the
// target's place.
#include "app/links/milkrecording/CdlExport.h"

#include "app/Globals.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/modResize.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>

#include <memory>

namespace NMR_Handling {

namespace {

// The number a cancelled save dialog raises while CancelError is set; CDLExportWrapper ends
// without a message on it.
constexpr long kCancelled = 32755;

// Written with backslashes under the program folder, so callers pass it through os::nativePath
// before giving it to Qt's file classes.
QString dataFilePath() { return os::appPath() + QStringLiteral("\\SPOOL\\CDL.DAT"); }

// Lets the progress window repaint while clicks and key presses stay queued, so nothing else can
// be started by hand in mid-export.
void events() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Packs the data file into a zip beside the target, reads it back (every
// entry's check sum, exactly one entry "CDL.DAT" of the data file's size and
// check sum) and then puts it in the target's place.  Raises when any of it
// fails; the target is then as it was.
void packDataFile(const QString& data, const QString& target)
{
    const QString nativeTarget = os::nativePath(target);
    // The working name lies in the target's own folder, so the closing rename need not move data
    // between volumes.
    const QString temp = vb::WorkingNameBeside(nativeTarget);
    // The destructor clears the temporary pack on each way out, raised errors included. After a
    // successful rename the name no longer exists and the removal does nothing.
    struct RemoveTemp {
        QString path;
        ~RemoveTemp() { QFile::remove(path); }
    } removeTemp{temp};

    os::zipAdd(temp, {data});
    QString problem;
    if (!os::zipTest(temp, &problem))
        vb::Raise(75, QStringLiteral("CDLExportWrapper"), QStringLiteral("The CDL pack failed its check: ") + problem);
    const QList<os::ZipEntry> entries = os::zipList(temp);
    const QFileInfo info(os::nativePath(data));
    // The name is compared with its case, so an entry "CDL.dat" would be refused. Size and check
    // sum are taken from the data file on disk, which must therefore still be there.
    if (entries.size() != 1 || entries.front().name != QLatin1String("CDL.DAT") || entries.front().size != info.size() ||
        entries.front().crc32 != os::fileCrc32(data))
        vb::Raise(75, QStringLiteral("CDLExportWrapper"),
                  QStringLiteral("The CDL pack does not hold the data file CDL.DAT whole."));
    // QFile::rename does not overwrite an existing file, so the old target has to go first. This
    // comes after both checks, so a pack that fails them never costs the user the earlier file.
    QFile::remove(nativeTarget);
    if (!QFile::rename(temp, nativeTarget))
        vb::Raise(75, QStringLiteral("CDLExportWrapper"), QStringLiteral("Path/File access error: ") + target);
}

// The save dialog: the chosen file, or error 32755 when cancelled.
QString chooseTarget()
{
    forms::CommonDialog dialog;
    // Turns a cancel into an error, so the return below is reached with a chosen name and not with
    // the preset "cdl.zip".
    dialog.CancelError = true;
    const QString folder = CDLDefaultSaveFolder();
    if (!folder.isEmpty()) dialog.InitDir = folder;
    dialog.FileName = QStringLiteral("cdl.zip");
    dialog.Filter = QStringLiteral("Zip Archive (*.zip)|*.zip");
    dialog.DialogTitle = QStringLiteral("Please Choose Save Location");
    dialog.ShowSave();
    return dialog.FileName;
}

} // namespace

QString CDLDefaultSaveFolder()
{
    // Takes the first ready volume by its mount path: one at "/media/user/STICK" matches, the
    // system root "/" does not.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = volume.rootPath();
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
            return QDir::toNativeSeparators(root);
    }
    return {};
}

void CDLExportWrapper(const QString& strLSIDType, forms::Form* frmOwner, const QString& strTarget)
{
    auto& g = *xavora::g;
    // Declared outside the try block so that the handlers can close the window before they show a
    // message.
    std::unique_ptr<CheckResetProgress> progress;
    try {
        // The dialog runs inside the try block because its cancel arrives as an error.
        const QString target = strTarget.isEmpty() ? chooseTarget() : strTarget;
        if (target.isEmpty()) return;
        if (QFileInfo::exists(os::nativePath(target)) &&
            modResize::MsgBoxCenterOnForm(QStringLiteral("Overwrite existing file?"), forms::vbQuestion | forms::vbYesNo) ==
                forms::vbNo)
            return;

        frmCheckResetProgArgs args;
        args.strTitle = QStringLiteral("Exporting to CDL");
        args.strAction = QStringLiteral("Preparing Data.....");
        args.dblBarMax = 100;
        args.blnBarVisible = true;
        if (!g.g_strRotatePieLocation.isEmpty()) args.strAnimation = os::appPath() + g.g_strRotatePieLocation;
        progress = std::make_unique<CheckResetProgress>(args, frmOwner);
        progress->Overall(QStringLiteral("Overall Progress (0%)"));
        events();

        xavora::fp->checkBackupDir(QStringLiteral("Spool"));
        const QString data = dataFilePath();
        // A leftover of an earlier run must go, because the existence test after the export is
        // what decides whether there is something to pack.
        QFile::remove(os::nativePath(data));

        // The flags ask for animals living or not, for numbers to be given to those without a
        // usable one, and for both sexes.
        ProcessCDLExport(data, strLSIDType, false, true, false, progress.get());

        if (QFileInfo::exists(os::nativePath(data))) {
            progress->Action(QStringLiteral("Zipping File....."));
            progress->Overall(QStringLiteral("Nearly There...."));
            events();
            packDataFile(data, target);
            // Reached after a good pack; packDataFile raises otherwise, and the data file then
            // stays in the spool folder.
            QFile::remove(os::nativePath(data));
            progress->Bar(progress->BarMax());
            progress->Overall(QStringLiteral("Finished...."));
            events();
            // Keeps the finished state on screen for a moment before the window closes.
            QThread::msleep(100);
        }
    } catch (const vb::Error& e) {
        if (e.Number() != kCancelled) {
            if (progress) progress->Close();
            // Dropping the window here also makes the Close at the end of the function skip it.
            progress.reset();
            modResize::MsgBoxCenterOnForm(QStringLiteral("CDL Export Error - (") + QString::number(e.Number()) +
                                              QStringLiteral(") CDLExportWrapper|") + e.Source() + QLatin1Char('|') +
                                              e.Description(),
                                          forms::vbOKOnly);
        }
    } catch (const std::exception& e) {
        if (progress) progress->Close();
        progress.reset();
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("CDL Export Error - (0) CDLExportWrapper||") + QString::fromLocal8Bit(e.what()), forms::vbOKOnly);
    }
    if (progress) progress->Close();
}

} // namespace NMR_Handling
