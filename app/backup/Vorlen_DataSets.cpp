/*
 * Deletes a data set of the program folder with its backups, or restores one from its newest
 * internal backup. Both paths build a list without the open data set, let the registered chooser
 * pick a name, ask for confirmation and test the data set's lock file before touching anything.
 * Deletion keeps that lock while the files go and marks the list entry only afterwards; recovery
 * gives it back before the restore starts. The chooser is shared state that must be set
 * beforehand, otherwise both return false without a message.
 */
#include "app/backup/Vorlen_DataSets.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFile>
#include <QRegularExpression>

namespace {

Vorlen::DataSetChooser& vorlenChooser()
{
    // Created on first use and kept for the life of the program. Until SetDataSetChooser is called
    // it is empty, which callers must test, as calling an empty std::function throws.
    static Vorlen::DataSetChooser chooser;
    return chooser;
}

QString vorlenOpenDataSet() { return xavora::g ? xavora::g->g_strCurrentDataSet : QString(); }

// The data sets of the program folder (not the open one) with the farm's
// name of each, as the login lists them.
void vorlenDataSets(QStringList& names, QStringList& farms)
{
    // The two lists run in parallel: farms holds at each index the text for the name at that
    // index, so an entry left out must be left out of both. Where no business name is known the
    // full name takes its place.
    const QString open = vorlenOpenDataSet();
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) {
        if (e.name.compare(open, Qt::CaseInsensitive) == 0) continue;
        names << e.name;
        farms << (e.businessName.isEmpty() ? e.fullName : e.businessName);
    }
}

// Whether nobody else has the data set open: its lock file can be taken.
bool vorlenExclusiveOnDataSet(const QString& name, os::LockFile& lock)
{
    // The lock belongs to the caller's object, so on success it lasts beyond this function until
    // the caller releases it. A lock file found in use is refused before any attempt to take it.
    const QString base = os::joinPath(os::appPath(), name);
    if (os::LockFile::isLocked(base + QStringLiteral(".lck"))) return false;
    return lock.tryAcquire(base + QStringLiteral(".lck"));
}

// The data set's files that recovery or cleaning up may need: its internal
// backups (all levels).
QStringList vorlenRecoveryCopies(const QString& name)
{
    QStringList files;
    const QString stem = BackupPInternal::GetLevelBaseName(name + QStringLiteral(".VDF"));
    static const QRegularExpression level(QStringLiteral("^\\d\\d$"));
    // The wildcard admits any two characters after the stem, so the expression narrows the matches
    // to two digits: an ending of "00" or "07" is kept, "ab" is not. Without it, deletion could
    // take files that are no backup level.
    for (const QString& f : os::listFolder(os::appPath(), stem + QStringLiteral("??")))
        if (level.match(f.mid(stem.size())).hasMatch()) files << os::joinPath(os::appPath(), f);
    return files;
}

// The data set's entry in the data-set list marked with the day it was
// deleted, so that its identity is not taken for a listed data set.
void vorlenMarkDeleted(const QString& name)
{
    // With no settings object, no section or no matching name this does nothing, and the deletion
    // still counts as done.
    if (!xavora::fp) return;
    FileAndPath& fp = *xavora::fp;
    vb::DictionaryPtr security = fp.GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true);
    if (!security) return;
    for (const vb::Variant& k : security->Keys()) {
        if (k.ToString().trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
        QStringList values;
        // Short entries are padded with empty values up to the FDS_UID position, so the entry
        // written back has a field for the identity even if it had none.
        for (const vb::Variant& v : security->Item(k).ArrayRef()) values << v.ToString();
        while (values.size() <= FDS_UID) values << QString();
        values[FDS_DeletedDate] = vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy"));
        // The first value is left out of the joined text because the key is passed separately; the
        // remaining values keep their order, separated by commas.
        const QString t =
            fp.addLineToIni(QStringLiteral("Security"), k.ToString(), INI_FILEDATA, values.mid(1).join(QLatin1Char(',')));
        fp.updateini(QStringLiteral("Security"), t, INI_FILEDATA);
        return;
    }
}

} // namespace

namespace Vorlen {

void SetDataSetChooser(DataSetChooser chooser) { vorlenChooser() = std::move(chooser); }

QStringList DataSetsWithRecoveryCopy()
{
    // The level 00 backup stands for a recovery copy: "HERD.b00" yields the name "HERD", whether
    // or not HERD.VDF still exists. The open data set and names differing only in case are
    // skipped.
    QStringList names;
    const QString open = vorlenOpenDataSet();
    static const QRegularExpression level(QStringLiteral("^(.+)\\.b00$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : os::listFolder(os::appPath(), QStringLiteral("*.b00"))) {
        const QRegularExpressionMatch m = level.match(f);
        if (!m.hasMatch()) continue;
        const QString name = m.captured(1);
        if (name.compare(open, Qt::CaseInsensitive) == 0 || names.contains(name, Qt::CaseInsensitive)) continue;
        // The third argument is true here and false in RecoverDataset, where the restore is really
        // wanted; only names that pass this call are offered.
        if (BackupPInternal::RestoreInternal(name, 0, true)) names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool DeleteDataset(forms::Form* owner)
{
    auto& g = *xavora::g;
    QStringList names, farms;
    vorlenDataSets(names, farms);
    if (names.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There are no other data sets to delete."), forms::vbInformation,
                                      g.g_strProgName, owner);
        return false;
    }
    if (!vorlenChooser()) return false;
    const QString name = vorlenChooser()(QStringLiteral("Delete Orvex Dataset"),
                                         QStringLiteral("Choose the data set to delete:"), names, farms, owner);
    // The answer must be one of the names offered, in the same spelling, so a chooser cannot bring
    // in the open data set or a name from elsewhere.
    if (name.isEmpty() || !names.contains(name)) return false;
    // The second button is the default, so pressing Enter without reading does not delete.
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you wish to delete the data set '") + name +
                                          QStringLiteral("' with its backups?\r\n\r\nThis cannot be undone."),
                                      forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, g.g_strProgName,
                                      owner) != forms::vbYes)
        return false;
    // Held until the files are gone or a deletion has failed, so that no other program opens the
    // data set in between.
    os::LockFile lock;
    if (!vorlenExclusiveOnDataSet(name, lock)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot get Exclusive Lock on Data"), forms::vbExclamation,
                                      g.g_strProgName, owner);
        return false;
    }
    const QString base = os::joinPath(os::appPath(), name);
    QStringList files{base + QStringLiteral(".VDF"),
                      base + QStringLiteral(".VDF-wal"),
                      base + QStringLiteral(".VDF-shm"),
                      base + QStringLiteral(".VDF-journal"),
                      // A copy left under the working name by an interrupted close-down.
                      os::joinPath(os::appPath(), QStringLiteral("A_BAK_") + name + QStringLiteral(".VDF"))};
    // The backups are added behind the data set and its working files, and the loop below deletes
    // in list order.
    files << vorlenRecoveryCopies(name);
    // The data set itself first: when it cannot go, its backups stay too.
    try {
        // The first error ends the loop: later files stay, earlier ones are already gone, and the
        // list entry is not marked. Files that do not exist are skipped, as the journal files
        // often are.
        for (const QString& f : files)
            if (os::fileExists(f)) os::deleteFile(f, true);
    } catch (const vb::Error& e) {
        lock.release(true);
        modResize::MsgBoxCenterOnForm(QStringLiteral("The data set '") + name + QStringLiteral("' could not be deleted:\r\n\r\n") +
                                          e.Description(),
                                      forms::vbExclamation, g.g_strProgName, owner);
        return false;
    }
    lock.release(true);
    vorlenMarkDeleted(name);
    ProgramLog::Write(QStringLiteral("Data Set Deleted: ") + name);
    modResize::MsgBoxCenterOnForm(QStringLiteral("Data set '") + name + QStringLiteral("' deleted."), forms::vbInformation,
                                  g.g_strProgName, owner);
    return true;
}

bool RecoverDataset(forms::Form* owner)
{
    auto& g = *xavora::g;
    const QStringList names = DataSetsWithRecoveryCopy();
    if (names.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("There is no data set with a recovery copy."), forms::vbInformation,
                                      g.g_strProgName, owner);
        return false;
    }
    if (!vorlenChooser()) return false;
    QStringList farms;
    // The second column shows no farm names here; it tells the user which data sets have lost
    // their file and exist only as a backup.
    for (const QString& n : names)
        farms << (os::fileExists(os::joinPath(os::appPath(), n + QStringLiteral(".VDF"))) ? QString()
                                                                                            : QStringLiteral("(file missing)"));
    const QString name = vorlenChooser()(QStringLiteral("Attempt Dataset Recovery"),
                                         QStringLiteral("Choose the data set to recover from its newest backup:"), names,
                                         farms, owner);
    if (name.isEmpty() || !names.contains(name)) return false;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Attempt Dataset Recovery of '") + name +
                                          QStringLiteral("' from its newest backup?"),
                                      forms::vbYesNo + forms::vbQuestion, QStringLiteral("Attempt Dataset Recovery"),
                                      owner) != forms::vbYes)
        return false;
    {
        // The block only tests that nobody holds the data set. The lock is given back before
        // RestoreInternal is called, so it does not cover the restore itself.
        os::LockFile lock;
        if (!vorlenExclusiveOnDataSet(name, lock)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot get Exclusive Lock on Data"), forms::vbExclamation,
                                          g.g_strProgName, owner);
            return false;
        }
        lock.release(true);
    }
    // Both flags start false, so an error raised by the restore ends in the log and in the general
    // failure message below, unless told was already set.
    bool restored = false, told = false;
    try {
        restored = BackupPInternal::RestoreInternal(name, 0, false, &told);
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Dataset Recovery failed: ") + name + QStringLiteral(" (") + e.Description() +
                          QLatin1Char(')'));
    }
    if (restored) ProgramLog::Write(QStringLiteral("Dataset Recovered: ") + name);
    // A restore that has already informed the user sets told, which prevents a second box about
    // the same result.
    if (!told)
        modResize::MsgBoxCenterOnForm(restored ? QStringLiteral("Data set '") + name + QStringLiteral("' recovered.")
                                           : QStringLiteral("The data set could not be recovered."),
                                  restored ? forms::vbInformation : forms::vbExclamation, g.g_strProgName, owner);
    return restored;
}

} // namespace Vorlen
