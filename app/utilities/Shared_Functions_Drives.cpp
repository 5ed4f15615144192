// The list of places a backup or transfer can go to or come from.
#include "app/utilities/Shared_Functions.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/VarSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Shared_Functions {

namespace {

// The letter of the drive that holds the program folder.
QString driveListProgramLetter(const QList<os::Drive>& drives)
{
    // Made absolute, as the drive folders are below, so that the two can be compared as plain
    // text.
    const QString app = QFileInfo(os::nativePath(os::appPath())).absoluteFilePath();
    QString letter;
    qsizetype best = -1;
    // Several drives can hold the program folder, and the longest folder wins: with drives at "/"
    // and "/mnt/data", a program in "/mnt/data/app" lies under both and gets the letter of
    // "/mnt/data".
    for (const os::Drive& d : drives) {
        const QString folder = QFileInfo(d.folder).absoluteFilePath();
        if (folder.isEmpty()) continue;
        // The slash is added before the comparison so that a drive at "/mnt/da" does not count as
        // holding "/mnt/data/app". The root already ends in one and holds every path, so it is
        // tested by itself.
        const bool holds = folder == QLatin1String("/") || app == folder || app.startsWith(folder + QLatin1Char('/'));
        if (holds && folder.size() > best) {
            best = folder.size();
            letter = d.letter.toUpper();
        }
    }
    // Empty when no drive's folder holds the program.
    return letter;
}

// One ".001" file whose name starts with either prefix, in any case, is enough; other files of
// that extension do not count.
bool driveListHoldsBackups(const QString& folder)
{
    for (const QString& name : os::listFolder(folder, QStringLiteral("*.001"), os::Files))
        if (name.startsWith(QStringLiteral("XavSCONT"), Qt::CaseInsensitive) ||
            name.startsWith(QStringLiteral("SCONT"), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// Each call replaces rsOut with a new list, and the rows keep the order in which they are added
// here. blnMailOnly leaves out just the drives: the mail rows and the documents row still follow
// their own switches.
void LoadDriveList(std::shared_ptr<jet::ado::Recordset>& rsOut, bool blnCDDrives, bool blnMailRows,
                   bool blnRecipientRows, bool blnMyDocuments, bool blnMyDocsBackupsOnly, bool blnMailOnly,
                   bool blnSending)
{
    if (blnMyDocuments)
        rsOut = VarSet::NewInMemoryList({{"DriveLetter", jet::ado::adVarChar, 3},
                                         {"FullDescription", jet::ado::adVarChar, 50},
                                         {"FullPath", jet::ado::adVarChar, 255}});
    else
        rsOut = VarSet::NewInMemoryList({{"DriveLetter", jet::ado::adVarChar, 3}, {"FullDescription", jet::ado::adVarChar, 50}});
    // A row must have as many values as the list has columns, so this tests the same switch that
    // chose the columns above. The description is cut to the 50 characters of its column; the path
    // is dropped when there is no "FullPath".
    auto add = [&](const QString& letter, const QString& description, const QString& path = QString()) {
        if (blnMyDocuments)
            VarSet::AddListRow(*rsOut, {vb::Variant(letter), vb::Variant(description.left(50)), vb::Variant(path)});
        else
            VarSet::AddListRow(*rsOut, {vb::Variant(letter), vb::Variant(description.left(50))});
    };

    if (!blnMailOnly) {
        const QList<os::Drive> drives = os::drives();
        // Worked out before the loop, since it needs the whole list of drives to find the closest
        // match.
        const QString programLetter = driveListProgramLetter(drives);
        for (const os::Drive& d : drives) {
            const QString letter = d.letter.toUpper();
            switch (d.kind) {
            case os::DriveKind::Removable:
                // A and B are told by letter before readiness is looked at, so they are listed
                // with or without a disk in them.
                if (letter == QLatin1String("A") || letter == QLatin1String("B")) {
                    add(letter, letter + QStringLiteral(": - Floppy Disk"));
                } else if (d.ready) {
                    // The last part of the drive's folder serves as the volume name:
                    // "/media/STICK" on letter E reads "E: - STICK". A folder without such a part,
                    // as the root, falls back to the general text.
                    const QString volume = QDir(d.folder).dirName();
                    add(letter, letter + QStringLiteral(": - ") + (volume.isEmpty() ? QStringLiteral("Removable Media") : volume));
                } else {
                    add(letter, letter + QStringLiteral(": - Removable Media"));
                }
                break;
            case os::DriveKind::Fixed:
                // Both letters are in upper case by now, so a plain comparison is enough to leave
                // out the program's own drive.
                if (letter != programLetter) add(letter, letter + QStringLiteral(": - Internal Hard Disk"));
                break;
            case os::DriveKind::Remote: add(letter, letter + QStringLiteral(": - Network Drive")); break;
            case os::DriveKind::CdRom:
                if (blnCDDrives) add(letter, letter + QStringLiteral(": - CD/DVD Drive"));
                break;
            default: break;
            }
        }
    }

    if (blnMailRows) {
        add(QStringLiteral("@0"), blnSending ? QStringLiteral("Email Ulvor") : QStringLiteral("From Ulvor"));
        if (blnSending) {
            add(QStringLiteral("@-1"), QStringLiteral("Email Technical Vet Support"));
            if (blnRecipientRows) {
                const QString lastDataSet = xavora::g ? xavora::g->strLastDataSet : QString();
                const std::vector<VarSet::TransferRecipient> recipients = VarSet::TransferRecipientList();
                // The number is the recipient's 1-based place in the whole list, not among the
                // matches: if just the first and third belong to the last data set, the rows are
                // "@1" and "@3". Counting matches instead would make the number point at another
                // recipient.
                for (size_t i = 0; i < recipients.size(); ++i)
                    if (recipients[i].dataSet.compare(lastDataSet, Qt::CaseInsensitive) == 0)
                        add(QStringLiteral("@") + QString::number(i + 1), QStringLiteral("Email ") + recipients[i].name);
            }
        }
    }

    if (blnMyDocuments) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Found as the backup writes into it: whatever the case of its name.
        const QString ulvor = os::nativePath(QDir(documents).filePath(QStringLiteral("Ulvor")));
        // Without blnMyDocsBackupsOnly the row is added even when the "Ulvor" folder does not
        // exist yet. "FullPath" holds the documents folder itself, not the "Ulvor" folder that the
        // description shows.
        if (!blnMyDocsBackupsOnly || (os::folderExists(ulvor) && driveListHoldsBackups(ulvor)))
            add(QStringLiteral("MD0"), QStringLiteral("My Documents\\Ulvor"), documents);
    }
    VarSet::ToFirstRow(*rsOut);
}

} // namespace Shared_Functions
