// The drive list of the backup, restore, transfer and update pages.
#include "app/utilities/Shared_Functions.h"

#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QStandardPaths>

namespace Shared_Functions {

namespace {

void addDriveListRow(jet::ado::Recordset& rs, const QString& letter, const QString& description, bool withPath,
                     const QString& path = QString())
{
    rs.AddNew();
    rs.Fields(QStringLiteral("DriveLetter")) = vb::Variant(letter);
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(description.left(50));
    if (withPath) rs.Fields(QStringLiteral("FullPath")) = vb::Variant(path);
    rs.Update();
}

// The user's documents folder holds backup containers: "Ulvor" with a
// control file "XavSCONT..." or "SCONT..." matching "*.001".
bool documentsHoldBackups(const QString& documents)
{
    const QDir dir(QDir(documents).filePath(QStringLiteral("Ulvor")));
    if (!dir.exists()) return false;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString upper = name.toUpper();
        if ((upper.startsWith(QLatin1String("XAVSCONT")) || upper.startsWith(QLatin1String("SCONT"))) &&
            upper.endsWith(QLatin1String(".001")))
            return true;
    }
    return false;
}

} // namespace

void LoadDriveList(std::shared_ptr<jet::ado::Recordset>& rsOut, bool blnWithCDs, bool blnWithMail,
                   bool blnWithRecipients, bool blnWithMyDocuments, bool blnMyDocumentsOnlyWithBackups,
                   bool blnMailOnly, bool blnSendingWording)
{
    rsOut = std::make_shared<jet::ado::Recordset>();
    rsOut->Fields().Append(QStringLiteral("DriveLetter"), jet::ado::adVarChar, 3);
    rsOut->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 50);
    if (blnWithMyDocuments) rsOut->Fields().Append(QStringLiteral("FullPath"), jet::ado::adVarChar, 255);
    rsOut->setCursorLocation(jet::ado::adUseClient);
    rsOut->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    jet::ado::Recordset& rs = *rsOut;

    if (!blnMailOnly) {
        // The program folder's own drive is not a backup destination.
        const QString ownRoot = os::toOriginal(os::appPath()).left(2).toUpper();
        for (const os::Drive& d : os::drives()) {
            const QString letter = d.letter.toUpper();
            switch (d.kind) {
            case os::DriveKind::Removable:
                if (letter == QLatin1String("A") || letter == QLatin1String("B"))
                    addDriveListRow(rs, letter, letter + QStringLiteral(": - Floppy Disk"), blnWithMyDocuments);
                else if (d.ready) {
                    QString volume = QDir(d.folder).dirName();
                    if (volume.isEmpty()) volume = QStringLiteral("Removable Media");
                    addDriveListRow(rs, letter, letter + QStringLiteral(": - ") + volume, blnWithMyDocuments);
                } else {
                    addDriveListRow(rs, letter, letter + QStringLiteral(": - Removable Media"), blnWithMyDocuments);
                }
                break;
            case os::DriveKind::Fixed:
            case os::DriveKind::RamDisk:
                if (letter + QLatin1Char(':') != ownRoot)
                    addDriveListRow(rs, letter, letter + QStringLiteral(": - Internal Hard Disk"), blnWithMyDocuments);
                break;
            case os::DriveKind::Remote:
                addDriveListRow(rs, letter, letter + QStringLiteral(": - Network Drive"), blnWithMyDocuments);
                break;
            case os::DriveKind::CdRom:
                if (blnWithCDs)
                    addDriveListRow(rs, letter, letter + QStringLiteral(": - CD/DVD Drive"), blnWithMyDocuments);
                break;
            default:
                break;
            }
        }
    }

    if (blnWithMail) {
        addDriveListRow(rs, QStringLiteral("@0"),
                        blnSendingWording ? QStringLiteral("Email Ulvor") : QStringLiteral("From Ulvor"),
                        blnWithMyDocuments);
        if (blnSendingWording) {
            addDriveListRow(rs, QStringLiteral("@-1"), QStringLiteral("Email Technical Vet Support"),
                            blnWithMyDocuments);
            if (blnWithRecipients && xavora::g) {
                const auto recipients = TransferRecipientList();
                for (std::size_t i = 0; i < recipients.size(); ++i) {
                    const auto& row = recipients[i];
                    if (row.size() < 2) continue;
                    if (row[0].ToString().compare(xavora::g->strLastDataSet, Qt::CaseInsensitive) != 0) continue;
                    addDriveListRow(rs, QStringLiteral("@") + QString::number(i + 1),
                                    QStringLiteral("Email ") + row[1].ToString(), blnWithMyDocuments);
                }
            }
        }
    }

    if (blnWithMyDocuments) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty() && (!blnMyDocumentsOnlyWithBackups || documentsHoldBackups(documents)))
            addDriveListRow(rs, QStringLiteral("MD0"), QStringLiteral("My Documents\\Ulvor"), true, documents);
    }
    if (!(rs.BOF_() && rs.EOF_())) rs.MoveFirst();
}

} // namespace Shared_Functions
