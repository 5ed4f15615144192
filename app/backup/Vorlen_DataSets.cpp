#include "app/backup/Vorlen_DataSets.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The data sets of the program folder, by name without extension, the open one left out.
QStringList VorlenDataSetsOtherThanTheOpenOne()
{
    QStringList names;
    const QString open = xavora::g ? xavora::g->g_strCurrentDataSet : QString();
    for (const QString& file : os::listFolder(os::appPath(), QStringLiteral("*.VDF"))) {
        const QString name = file.left(file.size() - 4);
        if (name.compare(open, Qt::CaseInsensitive) != 0) names << name;
    }
    return names;
}

// The user's choice among the names (typed as listed, any case); empty when
// cancelled or not one of them.
QString VorlenChooseDataSet(const QString& title, const QStringList& names, forms::Form* owner)
{
    const QString typed =
        forms::InputBox(QStringLiteral("Enter the name of the data set:\r\n\r\n") + names.join(QStringLiteral("\r\n")),
                        title, QString(), owner)
            .trimmed();
    for (const QString& n : names)
        if (n.compare(typed, Qt::CaseInsensitive) == 0) return n;
    if (!typed.isEmpty())
        modResize::MsgBoxCenterOnForm(QStringLiteral("'") + typed + QStringLiteral("' is not one of the data sets listed."),
                                      forms::vbInformation, xavora::g->g_strProgName, owner);
    return QString();
}

// Whether nobody else has the data set open: its lock file can be taken.
bool VorlenExclusiveOnDataSet(const QString& name, os::LockFile& lock)
{
    const QString base = os::joinPath(os::appPath(), name);
    if (os::LockFile::isLocked(base + QStringLiteral(".lck"))) return false;
    return lock.tryAcquire(base + QStringLiteral(".lck"));
}

} // namespace

namespace Vorlen {

bool DeleteDataset(forms::Form* owner)
{
    auto& g = *xavora::g;
    const QStringList names = VorlenDataSetsOtherThanTheOpenOne();
    if (names.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There are no other data sets to delete."), forms::vbInformation,
                                      g.g_strProgName, owner);
        return false;
    }
    const QString name = VorlenChooseDataSet(QStringLiteral("Delete Dataset"), names, owner);
    if (name.isEmpty()) return false;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you wish to delete the data set '") + name +
                                          QStringLiteral("' with its backups?\r\n\r\nThis cannot be undone."),
                                      forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, g.g_strProgName,
                                      owner) != forms::vbYes)
        return false;
    os::LockFile lock;
    if (!VorlenExclusiveOnDataSet(name, lock)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot get Exclusive Lock on Data"), forms::vbExclamation,
                                      g.g_strProgName, owner);
        return false;
    }
    const QString base = os::joinPath(os::appPath(), name);
    QStringList files{base + QStringLiteral(".VDF"), base + QStringLiteral(".VDF-wal"), base + QStringLiteral(".VDF-shm")};
    const QString stem = BackupPInternal::GetLevelBaseName(name + QStringLiteral(".VDF"));
    for (const QString& level : os::listFolder(os::appPath(), stem + QStringLiteral("??")))
        files << os::joinPath(os::appPath(), level);
    for (const QString& f : files)
        if (os::fileExists(f)) os::deleteFile(f, true);
    lock.release(true);
    modResize::MsgBoxCenterOnForm(QStringLiteral("Data set '") + name + QStringLiteral("' deleted."), forms::vbInformation,
                                  g.g_strProgName, owner);
    return true;
}

bool RecoverDataset(forms::Form* owner)
{
    auto& g = *xavora::g;
    QStringList names;
    for (const QString& n : VorlenDataSetsOtherThanTheOpenOne())
        if (BackupPInternal::RestoreInternal(n, 0, true)) names << n;
    if (names.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There is no data set with a recovery copy."), forms::vbInformation,
                                      g.g_strProgName, owner);
        return false;
    }
    const QString name = VorlenChooseDataSet(QStringLiteral("Attempt Dataset Recovery"), names, owner);
    if (name.isEmpty()) return false;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Attempt Dataset Recovery of '") + name +
                                          QStringLiteral("' from its newest backup?"),
                                      forms::vbYesNo + forms::vbQuestion, QStringLiteral("Attempt Dataset Recovery"),
                                      owner) != forms::vbYes)
        return false;
    {
        os::LockFile lock;
        if (!VorlenExclusiveOnDataSet(name, lock)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot get Exclusive Lock on Data"), forms::vbExclamation,
                                          g.g_strProgName, owner);
            return false;
        }
        lock.release(true);
    }
    const bool restored = BackupPInternal::RestoreInternal(name, 0);
    modResize::MsgBoxCenterOnForm(restored ? QStringLiteral("Data set '") + name + QStringLiteral("' recovered.")
                                           : QStringLiteral("The data set could not be recovered."),
                                  restored ? forms::vbInformation : forms::vbExclamation, g.g_strProgName, owner);
    return restored;
}

} // namespace Vorlen
