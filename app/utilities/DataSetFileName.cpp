/*
 * Decides which names a data set may have and renames the open one on disk. ListableDataSetName
 * builds the acceptable form of a name and accepts only a name equal to it. ChangeDataFileName
 * makes its name checks first, closes the data set, looks for signs of another holder, renames the
 * files one by one, then updates the list. Its returns after the close reopen the data set, under
 * the old name on failure, because the rest of the program reaches it through shared global state.
 */
#include "app/utilities/DataSetFileName.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/ProgramEnd.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {

// The files of the program folder that belong to the data set: every file
// whose name up to its first dot is the data set's name.
QStringList dataSetFilesOf(const QString& folder, const QString& name)
{
    // For "Farm" this takes "farm.VDF" and "Farm.VDF-wal" but not "Farm2.VDF". Cutting at the
    // first dot works because ListableDataSetName refuses names with full stops.
    QStringList out;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.section(QLatin1Char('.'), 0, 0).compare(name, Qt::CaseInsensitive) == 0) out << f;
    return out;
}

// The data set's lines of the data-set list (first item its name) carried
// over to the new name, the list sealed again.
void renameInDataSetList(const QString& oldName, const QString& newName)
{
    auto& g = *xavora::g;
    const QString file = os::joinPath(os::appPath(), FileAndPath::IniFileName(INI_FILEDATA, g.g_bIsFileDataValid));
    if (!QFileInfo::exists(file)) return;
    QStringList lines = vb::ReadTextLines(file);
    bool changed = false;
    bool inSeal = false;
    for (QString& line : lines) {
        const QString t = line.trimmed();
        // Each bracketed heading sets the state anew: lines under [checksum] belong to the seal
        // and are passed over until another heading comes.
        if (t.startsWith(QLatin1Char('['))) {
            inSeal = t == QLatin1String("[checksum]");
            continue;
        }
        if (inSeal || t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
        const int comma = line.indexOf(QLatin1Char(','));
        const QString first = comma < 0 ? line : line.left(comma);
        if (first.trimmed().compare(oldName, Qt::CaseInsensitive) != 0) continue;
        // Everything from the first comma on is kept, so "Old,a,b" becomes "New,a,b"; a line
        // without a comma is the name alone.
        line = newName + (comma < 0 ? QString() : line.mid(comma));
        changed = true;
    }
    if (!changed) return;
    vb::WriteTextLines(file, lines);
    // The seal is worked out from the file's body, so it can be made only after the changed lines
    // are written.
    if (g.conXavora > 0 && g.g_bIsFileDataValid) CRCStuff::WriteUlvFileChecksum(QString(), file);
}

void reopenDataSetAs(const QString& path, const QString& name)
{
    auto& g = *xavora::g;
    xavora::OpenDataSet(path);
    g.g_strCurrentDataSet = name;
    // The control recordset comes from g_dbDataSet, so the data set has to be open before this
    // line.
    g.g_rsControl = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    if (!g.g_rsControl->EOF_()) g.g_rsControl->MoveFirst();
}

} // namespace

namespace Temp_Shared_Stuff {

bool ListableDataSetName(const QString& strName, QString* setRight)
{
    static const QString refused = QStringLiteral(",.\\/:*?\"<>|");
    auto inCodePage = [](QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
        // Bytes 0x80 to 0x9F of Windows-1252 include characters beyond Latin-1, such as the euro
        // sign (U+20AC) at 0x80, so they are looked up one by one. The test for 0xA0 keeps control
        // codes in that range out.
        for (unsigned char b = 0x80; b < 0xA0; ++b)
            if (vb::Cp1252Char(b) == u && u >= 0xA0) return true;
        return false;
    };
    QString kept;
    for (const QChar c : strName)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !refused.contains(c) && inCodePage(c)) kept += c;
    // Taking off a leading mark can uncover a space or another mark, so the loop trims and tests
    // again: "[# Farm" becomes "# Farm", then "Farm".
    kept = kept.trimmed();
    while (kept.startsWith(QLatin1Char('[')) || kept.startsWith(QLatin1Char('#'))) kept = kept.mid(1).trimmed();
    // The cut can fall just after a space, hence the second trim.
    if (kept.size() > kDataSetNameMaxLength) kept = kept.left(kDataSetNameMaxLength).trimmed();
    if (setRight) *setRight = kept;
    // Any correction refuses the name, even when the corrected form is usable; the caller gets
    // that form through setRight.
    return !kept.isEmpty() && kept == strName;
}

QString DataSetNameKey(const QString& strName)
{
    QString out = strName;
    for (QChar& c : out) c = c.toUpper();
    return out;
}

QString DataSetNameRule()
{
    return QStringLiteral("A Data Set name cannot hold commas, full stops, the characters \\ / : * ? \" < > | or letters "
                          "outside the data-set list's character set, cannot begin with [ or # and is at most %1 "
                          "characters long.")
        .arg(kDataSetNameMaxLength);
}

QString DataSetNameSetRight(const QString& strGiven, const QString& strSetRight)
{
    // Joining with + leaves a "%1" inside a given name as it is, where chained arg calls could
    // replace it.
    return QStringLiteral("The Data Set name '") + strGiven + QStringLiteral("' has been set right to '") + strSetRight +
           QStringLiteral("':\r\n") + DataSetNameRule();
}

bool ChangeDataFileName(const QString& strNewName)
{
    auto& g = *xavora::g;
    const QString oldName = g.g_strCurrentDataSet;
    QString newName = strNewName.trimmed();
    // A change of case alone counts as the same name and is refused, before anything has been
    // closed.
    if (newName.isEmpty() || oldName.isEmpty() || !ListableDataSetName(newName) ||
        newName.compare(oldName, Qt::CaseInsensitive) == 0)
        return false;
    const QString folder = os::appPath();
    if (!dataSetFilesOf(folder, newName).isEmpty()) return false;
    const QString oldPath = os::joinPath(folder, oldName + QStringLiteral(".VDF"));
    const QString newPath = os::joinPath(folder, newName + QStringLiteral(".VDF"));

    xavora::CloseDataSetsForExit();
    // The last program to close a data set takes its log files away: while
    // they stay, another program holds it.
    auto held = [&oldPath] {
        return QFileInfo::exists(oldPath + QStringLiteral("-wal")) || QFileInfo::exists(oldPath + QStringLiteral("-shm"));
    };
    // Log files can also remain after a program ended abruptly. Opening and closing the database
    // gives the engine a chance to clear those, so files that remain after this are taken as
    // another user's.
    if (held()) {
        try {
            jet::Database::Open(oldPath, ulvshared::DataSetPassword())->Close();
        } catch (const vb::Error&) {
        }
    }
    if (held()) {
        reopenDataSetAs(oldPath, oldName);
        modResize::MsgBoxCenterOnForm(QStringLiteral("Another user has this data open - it cannot be renamed until "
                                                     "they have closed it."),
                                      forms::vbInformation, g.g_strProgName);
        return false;
    }

    // Records each finished rename, so that a later failure can be undone.
    std::vector<std::pair<QString, QString>> renamed;
    bool ok = true;
    for (const QString& f : dataSetFilesOf(folder, oldName)) {
        const int dot = f.indexOf(QLatin1Char('.'));
        const QString to = newName + (dot < 0 ? QString() : f.mid(dot));
        const QString from = QDir(folder).filePath(f), target = QDir(folder).filePath(to);
        // QFile::rename does not overwrite an existing target but returns false, which ends the
        // loop at the first failure.
        if (!QFile::rename(from, target)) {
            ok = false;
            break;
        }
        renamed.emplace_back(from, target);
    }
    if (!ok) {
        // The old names must be back before the reopening, which looks for the database at
        // oldPath.
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) QFile::rename(it->second, it->first);
        reopenDataSetAs(oldPath, oldName);
        return false;
    }
    // Reached only when all the files have been renamed, so a failed rename leaves the data-set
    // list untouched.
    renameInDataSetList(oldName, newName);
    if (g.strLastDataSet.compare(oldName, Qt::CaseInsensitive) == 0) g.strLastDataSet = newName;
    reopenDataSetAs(newPath, newName);
    ProgramLog::Write(QStringLiteral("Data Set Renamed: ") + oldName + QStringLiteral(" to ") + newName);
    return true;
}

} // namespace Temp_Shared_Stuff
