// Example range texts, report groups and the pictures of the graphics folder
// as in-memory choice lists (see ChoiceLists.h).
#include "app/records/ChoiceLists.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"

#include <QDir>

#include <initializer_list>

namespace {

// Shared by the three band lists: replaces rsOut with a new list holding the texts in the order
// given. Each text must fit the field's 10 characters.
void ChoiceBandsFill(std::shared_ptr<jet::ado::Recordset>& rsOut, std::initializer_list<const char*> texts)
{
    rsOut = VarSet::NewInMemoryList({{"Text", jet::ado::adVarChar, 10}});
    for (const char* t : texts) VarSet::AddListRow(*rsOut, {vb::Variant(QString::fromLatin1(t))});
    VarSet::ToFirstRow(*rsOut);
}

} // namespace

namespace Data_Handling {

void MakeDayBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut) { ChoiceBandsFill(rsOut, {"<31", ">=31", "31:60"}); }

void MakeWideBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut)
{
    ChoiceBandsFill(rsOut, {"<1000", "120:800", ">=200", "500", "1000:900"});
}

void MakeSignedBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut) { ChoiceBandsFill(rsOut, {"<=0", "0:50", ">=100"}); }

void LoadReportGroupsRS(std::shared_ptr<jet::ado::Recordset>& rsOut)
{
    rsOut = VarSet::NewInMemoryList(
        {{"RGID", jet::ado::adInteger, 0}, {"RGType", jet::ado::adVarChar, 1}, {"RGDesc", jet::ado::adVarChar, 25}});
    // The rows are copied into the list, so it stays usable after the snapshot is closed.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT RGID, RGType, RGDesc FROM ReportGroup ORDER BY RGDesc"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        VarSet::AddListRow(*rsOut, {rs->Fields(QStringLiteral("RGID")).Value(), rs->Fields(QStringLiteral("RGType")).Value(),
                                    rs->Fields(QStringLiteral("RGDesc")).Value()});
    rs->Close();
    VarSet::ToFirstRow(*rsOut);
}

void LoadGraphicsFilesRS(std::shared_ptr<jet::ado::Recordset>& rsOut)
{
    rsOut = VarSet::NewInMemoryList({{"FileName", jet::ado::adVarChar, 60}, {"FullDescription", jet::ado::adVarChar, 60}});
    const QString folder = os::joinPath(os::appPath(), QStringLiteral("Graphics"));
    QDir().mkpath(folder);
    // Takes plain files, not subfolders, in whatever order the file system gives them.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    if (files.isEmpty()) {
        VarSet::AddListRow(*rsOut, {vb::Variant(QString()), vb::Variant(QStringLiteral("None Found!"))});
    } else {
        // Both leading rows have an empty FileName, so a reader can tell "no picture" by that
        // field without comparing the description.
        VarSet::AddListRow(*rsOut, {vb::Variant(QString()), vb::Variant(QStringLiteral("None"))});
        for (const QString& f : files) VarSet::AddListRow(*rsOut, {vb::Variant(f), vb::Variant(f)});
    }
    VarSet::ToFirstRow(*rsOut);
}

bool FindRemovableDataFile(QString& strFileName, QString& strDriveRoot)
{
    // Cleared first so that a failed search leaves no old name behind; strDriveRoot is set on
    // success and otherwise keeps its value.
    strFileName.clear();
    for (const os::Drive& drive : os::drives()) {
        // Drives that are not ready, such as a CD drive without a disc, are passed over before
        // their folder is read.
        if (!drive.ready || (drive.kind != os::DriveKind::Removable && drive.kind != os::DriveKind::CdRom)) continue;
        // Both patterns are tried on one drive before the next, so an HM32 file on an earlier
        // drive wins over a QM32 file on a later one.
        for (const char* pattern : {"QM32*.DAT", "HM32*.DAT"}) {
            // Sorted by name, which makes the choice among several matching files predictable: the
            // first by name is taken.
            const QStringList found = QDir(drive.folder).entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Name);
            if (found.isEmpty()) continue;
            strFileName = found.first();
            strDriveRoot = drive.letter + QStringLiteral(":\\");
            return true;
        }
    }
    return false;
}

} // namespace Data_Handling
