// Outside copies of the data-set file refreshed at every close-down, and the
// free-space diagnostic.
#include "app/backup/BackupPMain.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QStorageInfo>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace BackupPMain {

namespace {

const QString kLiveCrLf = QStringLiteral("\r\n");

QString liveProgName() { return xavora::g ? xavora::g->g_strProgName : QString(); }

void show(forms::Label* label, const QString& text)
{
    if (!label) return;
    label->Caption(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void CopyLiveData(const QString& strDataFileName, forms::Label* lblProgress)
{
    const QString list = os::joinPath(os::appPath(), QStringLiteral("copylivedata.ulv"));
    if (!os::fileExists(list)) return;
    const QString source = os::joinPath(os::appPath(), strDataFileName);

    for (const QString& line : vb::ReadTextLines(os::nativePath(list))) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        const QString folderField = fields[0];
        show(lblProgress, QStringLiteral("Copying Data to ") + folderField);
        if (!os::folderExists(folderField.trimmed())) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to copy Data, the directory does not exist") + kLiveCrLf +
                                              kLiveCrLf + folderField,
                                          forms::vbInformation, liveProgName());
            continue;
        }
        QString copyName = strDataFileName;
        if (fields.size() > 1) {
            const int dot = copyName.lastIndexOf(QLatin1Char('.'));
            copyName = (dot < 0 ? copyName + QLatin1Char('.') : copyName.left(dot + 1)) + fields[1].trimmed();
        }
        QString folder = folderField.trimmed();
        if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('\\');
        const QString copy = folder + copyName;
        // A copy is only ever refreshed, never made.
        if (!os::fileExists(copy)) {
            show(lblProgress, QStringLiteral("No Copy - Data didn't already exist."));
            continue;
        }
        for (;;) {
            try {
                os::deleteFile(copy);
            } catch (const vb::Error&) {
            }
            if (!os::fileExists(copy)) {
                try {
                    os::copyFile(source, copy, true);
                    show(lblProgress, QStringLiteral("Data ") + strDataFileName + QStringLiteral(" Copied."));
                } catch (const vb::Error& e) {
                    // A copy that could not be written (no room, no right to
                    // write there) is told: nobody counts on it.
                    modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to copy Data to") + kLiveCrLf + kLiveCrLf + copy +
                                                      kLiveCrLf + kLiveCrLf + e.Description(),
                                                  forms::vbExclamation, liveProgName());
                }
                break;
            }
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("The following dataset is in use and can not be replaced") + kLiveCrLf + copy + kLiveCrLf +
                    kLiveCrLf + QStringLiteral("Please shut down any applications that may be using this file and click retry."),
                forms::vbExclamation | forms::vbRetryCancel, liveProgName());
            if (answer != forms::vbRetry) break;
        }
    }
}

void ShowDiskFreeSpace(const QString& strRootPath)
{
    const QStorageInfo volume(os::nativePath(strRootPath));
    // Drive types as the original numbered them: 3 fixed, 4 remote.
    const QByteArray fsType = volume.fileSystemType().toLower();
    const bool remote = fsType.startsWith("nfs") || fsType.startsWith("cifs") || fsType.startsWith("smb") ||
                        fsType.startsWith("fuse.sshfs");
    const int type = !volume.isValid() ? 1 : (remote ? 4 : 3);
    struct statvfs info {};
    const QByteArray path = QFile::encodeName(os::nativePath(strRootPath));
    if (::statvfs(path.constData(), &info) != 0) {
        const int err = errno;
        modResize::MsgBoxCenterOnForm(QStringLiteral("GetDiskFreeSpace error: ") + QString::number(err) +
                                          QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)) +
                                          QStringLiteral(" Type: ") + QString::number(type),
                                      forms::vbOKOnly);
        return;
    }
    // A cluster is a block of the file system; a sector its fragment.
    const qulonglong bytesPerSector = info.f_frsize ? info.f_frsize : info.f_bsize;
    const qulonglong sectorsPerCluster = bytesPerSector ? std::max<qulonglong>(1, info.f_bsize / bytesPerSector) : 1;
    const qulonglong clusterSize = sectorsPerCluster * bytesPerSector;
    const qulonglong clusterBlocks = std::max<qulonglong>(1, clusterSize / bytesPerSector);
    const qulonglong freeClusters = info.f_bavail / clusterBlocks;
    const qulonglong totalClusters = info.f_blocks / clusterBlocks;
    modResize::MsgBoxCenterOnForm(QStringLiteral("GetDiskFreeSpace ret: 1 spc: ") + QString::number(sectorsPerCluster) +
                                      QStringLiteral(" bps: ") + QString::number(bytesPerSector) +
                                      QStringLiteral(" fc: ") + QString::number(freeClusters) +
                                      QStringLiteral(" tc: ") + QString::number(totalClusters) +
                                      QStringLiteral(" Type: ") + QString::number(type),
                                  forms::vbOKOnly);
    modResize::MsgBoxCenterOnForm(QStringLiteral("Cluster Size: ") + QString::number(clusterSize) +
                                      QStringLiteral(" Free Space: ") +
                                      QString::number(static_cast<double>(clusterSize) * static_cast<double>(freeClusters), 'f', 0),
                                  forms::vbOKOnly);
}

} // namespace BackupPMain
