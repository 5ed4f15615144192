// The example range lists, the report groups and the graphics folder's
// pictures as choice lists.
#include "app/records/ChoiceLists.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ChoiceLists_Bands_tests {

// Fills the choice lists of ranges, pictures and report groups and compares them one column at a
// time. ListColumn walks a recordset from its first row to its last and returns one field's texts
// in row order, so the comparisons check order as well as content; an empty recordset gives an
// empty list, and MoveFirst is not called on it. The picture and drive tests work in a
// ProgramFolder of their own, the report groups on a blank data set. The drive test also changes
// drive settings held outside its own objects, so it resets them at both ends.
QStringList ListColumn(jet::ado::Recordset& rs, const QString& field)
{
    QStringList out;
    if (rs.BOF_() && rs.EOF_()) return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << vb::NzStr(rs.Fields(field).Value());
    return out;
}

TEST(ChoiceListsBands, ExampleRangesInOrder)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    // Every maker takes the same shared pointer by reference, so one recordset variable serves all
    // the cases in turn.
    const struct {
        void (*make)(std::shared_ptr<jet::ado::Recordset>&);
        QStringList texts;
    } cases[] = {
        {Data_Handling::MakeDayBandChoicesRS, {"<31", ">=31", "31:60"}},
        {Data_Handling::MakeWideBandChoicesRS, {"<1000", "120:800", ">=200", "500", "1000:900"}},
        {Data_Handling::MakeSignedBandChoicesRS, {"<=0", "0:50", ">=100"}},
    };
    for (const auto& c : cases) {
        c.make(rs);
        EXPECT_EQ(ListColumn(*rs, "Text"), c.texts);
    }
    // The number bands with 45 and no zero.
    Data_Handling::MakeNumberBandChoicesRS(rs, 45, true);
    // The start number goes into the first band only: 45 gives ">=45", while "<10" and "2:15" stay
    // as they are.
    EXPECT_EQ(ListColumn(*rs, "Text"), QStringList({">=45", "<10", "2:15"}));
}

TEST(ChoiceListsBands, GraphicsFolderPictures)
{
    xavtest::ProgramFolder home;
    std::shared_ptr<jet::ado::Recordset> rs;
    Data_Handling::LoadGraphicsFilesRS(rs);
    // The folder must exist once the list has been loaded, and while it holds no picture the list
    // is the single row "None Found!".
    EXPECT_TRUE(QDir(home.filePath("Graphics")).exists());
    EXPECT_EQ(ListColumn(*rs, "FullDescription"), QStringList{"None Found!"});
    // Nothing is written to the file, so a picture of zero length must be listed too.
    QFile f(home.filePath("Graphics/logo.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Data_Handling::LoadGraphicsFilesRS(rs);
    EXPECT_EQ(ListColumn(*rs, "FullDescription"), QStringList({"None", "logo.bmp"}));
    // The "None" row stands first and carries an empty file name, which tells it apart from a
    // picture.
    EXPECT_EQ(ListColumn(*rs, "FileName"), QStringList({"", "logo.bmp"}));
}

TEST(ChoiceListsBands, RemovableDataFileOnTheFirstMediumHoldingOne)
{
    xavtest::ProgramFolder home;
    QString file, root;
    os::resetDrives();
    EXPECT_FALSE(Data_Handling::FindRemovableDataFile(file, root));
    EXPECT_TRUE(file.isEmpty());
    for (const char* folder : {"stick", "disc", "share"}) QDir().mkpath(home.filePath(folder));
    // The ASSERT inside leaves only this lambda when it fails, not the test. The QFile closes
    // itself as it goes out of scope.
    const auto touch = [&](const QString& path) {
        QFile f(home.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("share/QM32A.DAT");   // not removable
    touch("disc/HM32B.DAT");
    touch("stick/notes.txt");
    // Each folder plays the root of a drive: E: is the stick with only a text file, N: the share,
    // R: the disc. The search has to pass E: for want of a data file and N: for its kind, and so
    // ends at R:.
    os::setRootMapping(QStringLiteral("E:\\"), home.filePath("stick"));
    os::setDriveKind(QStringLiteral("E"), os::DriveKind::Removable);
    os::setRootMapping(QStringLiteral("N:\\"), home.filePath("share"));
    os::setDriveKind(QStringLiteral("N"), os::DriveKind::Remote);
    os::setRootMapping(QStringLiteral("R:\\"), home.filePath("disc"));
    os::setDriveKind(QStringLiteral("R"), os::DriveKind::CdRom);
    EXPECT_TRUE(Data_Handling::FindRemovableDataFile(file, root));
    EXPECT_EQ(file, "HM32B.DAT");
    EXPECT_EQ(root, "R:\\");
    // Now E: and R: both hold a data file, and E: has to win.
    touch("stick/QM32C.DAT");
    EXPECT_TRUE(Data_Handling::FindRemovableDataFile(file, root));
    EXPECT_EQ(file, "QM32C.DAT");
    EXPECT_EQ(root, "E:\\");
    // Drive kinds and root mappings are reset separately; left in place, they would still point at
    // this test's folders in later tests.
    os::resetDrives();
    os::resetRootMappings();
}

class ChoiceListsReportGroups : public xavtest::ScratchDataSetTest {};

TEST_F(ChoiceListsReportGroups, ReportGroupsByTitle)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    // Number 7 is higher than the existing group's 1, but "Assets" comes before "Variable Costs",
    // so an order by number would fail here.
    Run("INSERT INTO ReportGroup (RGID, RGType, RGDesc) VALUES (7, 'A', 'Assets')");
    std::shared_ptr<jet::ado::Recordset> rs;
    Data_Handling::LoadReportGroupsRS(rs);
    EXPECT_EQ(ListColumn(*rs, "RGDesc"), QStringList({"Assets", "Variable Costs"}));
    EXPECT_EQ(ListColumn(*rs, "RGID"), QStringList({"7", "1"}));
}

} // namespace ChoiceLists_Bands_tests
