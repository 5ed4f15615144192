// The places list of the backup and transfer tabs: drives by kind, the mail
// rows with the last data set's transfer recipients from the data-set list,
// and the documents row only when it holds a backup.
#include "app/utilities/Shared_Functions.h"

#include "app/startup/VarSet.h"
#include "app/tests/OwnHomeFolder.h"
#include "app/tests/ProgramFolder.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace Shared_Functions_Drives_tests {

class DriveList : public ::testing::Test {
protected:
    void TearDown() override
    {
        os::resetDrives();
        os::resetRootMappings();
    }
    QStringList rows(bool cd, bool mail, bool recipients, bool docs, bool docsBackups, bool mailOnly, bool sending)
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        Shared_Functions::LoadDriveList(rs, cd, mail, recipients, docs, docsBackups, mailOnly, sending);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::CStr(rs->Fields(QStringLiteral("DriveLetter")).Value()) + QLatin1Char('|') +
                       vb::CStr(rs->Fields(QStringLiteral("FullDescription")).Value());
        return out;
    }
    xavtest::ProgramFolder home;
};

TEST_F(DriveList, DrivesMailRowsAndRecipientsOfTheLastDataSet)
{
    QDir().mkpath(home.filePath(QStringLiteral("stick")));
    QDir().mkpath(home.filePath(QStringLiteral("share")));
    QDir().mkpath(home.filePath(QStringLiteral("disc")));
    os::setRootMapping(QStringLiteral("E:\\"), home.filePath(QStringLiteral("stick")));
    os::setDriveKind(QStringLiteral("E"), os::DriveKind::Removable);
    os::setRootMapping(QStringLiteral("N:\\"), home.filePath(QStringLiteral("share")));
    os::setDriveKind(QStringLiteral("N"), os::DriveKind::Remote);
    os::setRootMapping(QStringLiteral("R:\\"), home.filePath(QStringLiteral("disc")));
    os::setDriveKind(QStringLiteral("R"), os::DriveKind::CdRom);
    // The data-set list with recipients of two data sets, addresses scrambled.
    const QString list = os::joinPath(home.path(), FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid));
    os::replaceFile(list, ("[Settings]\r\nPassword,\r\n[EmailData]\r\nFARM,Low Carr Vets," + CRCStuff::HASH(QStringLiteral("desk@lowcarr.example")) +
                           "\r\nHILL,Hill Office," + CRCStuff::HASH(QStringLiteral("hill@example.com")) +
                           "\r\nFARM,Smith[comma] J," + CRCStuff::HASH(QStringLiteral("js@example.com")) + "\r\n")
                              .toLatin1());
    const std::vector<VarSet::TransferRecipient> recipients = VarSet::TransferRecipientList();
    ASSERT_EQ(recipients.size(), 3u);
    EXPECT_EQ(recipients[0].address, QStringLiteral("desk@lowcarr.example"));
    EXPECT_EQ(recipients[2].name, QStringLiteral("Smith, J"));
    xavora::g->strLastDataSet = QStringLiteral("FARM");

    const struct {
        const char* what;
        bool cd, mail, recipients, mailOnly, sending;
        QStringList expected;
    } cases[] = {
        {"transfer out", false, true, true, false, true,
         {"E|E: - stick", "N|N: - Network Drive", "@0|Email Ulvor", "@-1|Email Technical Vet Support",
          "@1|Email Low Carr Vets", "@3|Email Smith, J"}},
        {"transfer out, mail only", false, true, false, true, true, {"@0|Email Ulvor", "@-1|Email Technical Vet Support"}},
        {"transfer in", true, true, false, false, false,
         {"E|E: - stick", "N|N: - Network Drive", "R|R: - CD/DVD Drive", "@0|From Ulvor"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.cd, c.mail, c.recipients, false, false, c.mailOnly, c.sending), c.expected) << c.what;
}

TEST_F(DriveList, TheDocumentsRowWhenItHoldsABackup)
{
    // The documents folder of the test's own home.
    const xavtest::OwnHomeFolder home;
    ASSERT_TRUE(home.isValid());
    const QString ulvor = QDir(home.documents()).filePath(QStringLiteral("Ulvor"));
    EXPECT_EQ(rows(false, false, false, true, false, true, false), QStringList{"MD0|My Documents\\Ulvor"});
    EXPECT_TRUE(rows(false, false, false, true, true, true, false).isEmpty());
    QDir().mkpath(ulvor);
    os::replaceFile(QDir(ulvor).filePath(QStringLiteral("XavSCONT000.001")), "{ID}\r\n");
    EXPECT_EQ(rows(false, false, false, true, true, true, false), QStringList{"MD0|My Documents\\Ulvor"});
}

} // namespace Shared_Functions_Drives_tests
