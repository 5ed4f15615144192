// The check of data sets that arrived by mail, in a program folder of its own
// holding the open data set FARM.VDF.
#include "app/backup/BackupPMain.h"
#include "app/backup/frmAutomaticUpdate.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/LoopbackTransferMail.h"
#include "app/records/Data_Handling.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"

#include <gtest/gtest.h>

namespace DownloadedDataSets_tests {

class DownloadedDataSets : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        QDir().mkpath(home("SPOOL"));
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            asked << r.title;
            forms::DialogAnswer a;
            a.button = answer;
            return a;
        });
    }
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        BackupFixture::TearDown();
    }
    // A data set holding one cow, as it arrives: SPOOL/<name>.at.
    void Arrive(const QString& name, const QString& tag, const QString& folder = "SPOOL")
    {
        const QString made = home(folder + "/made.tmp");
        {
            auto d = jet::Database::Create(made, ulvshared::DataSetPassword());
            d->Execute("CREATE TABLE Cows (Tag TEXT(20))", jet::dbFailOnError);
            d->Execute("INSERT INTO Cows VALUES ('" + tag + "')", jet::dbFailOnError);
            d->Close();
        }
        ASSERT_TRUE(QFile::rename(made, home(folder + "/" + name + ".at")));
    }
    QStringList asked;
    int answer = forms::vbNo;
};

TEST_F(DownloadedDataSets, NothingArrivedRemovesALeftoverReRun)
{
    QDir().mkpath(home("ReRunSPOOL"));
    write(home("ReRunSPOOL/do.it"), "");
    EXPECT_FALSE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_FALSE(exists("ReRunSPOOL"));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(DownloadedDataSets, ANewDataSetIsPutInPlaceWithoutAQuestion)
{
    Arrive("Farm3.VDF", "UK3");
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_EQ(cows(home("Farm3.VDF")), QStringList{"UK3"});
    EXPECT_FALSE(exists("SPOOL/Farm3.VDF.at"));
    EXPECT_TRUE(asked.isEmpty());
}

// Only data sets are put in place; nothing leaves the program folder.
TEST_F(DownloadedDataSets, AttachmentsThatAreNoDataSetStayInTheSpool)
{
    write(home("SPOOL/Xavora.exe.at"), "program");
    write(home("SPOOL/Notes.SDZ.at"), "not a zip");
    EXPECT_FALSE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_FALSE(exists("Xavora.exe"));
    EXPECT_TRUE(exists("SPOOL/Xavora.exe.at"));
    EXPECT_TRUE(exists("SPOOL/Notes.SDZ.at"));
}

// Another data set of the folder: asked; No keeps it and drops the download.
TEST_F(DownloadedDataSets, AnotherExistingDataSetIsReplacedOnlyOnYes)
{
    const QString farm2 = home("Farm2.VDF");
    {
        auto d = jet::Database::Create(farm2, ulvshared::DataSetPassword());
        d->Execute("CREATE TABLE Cows (Tag TEXT(20))", jet::dbFailOnError);
        d->Execute("INSERT INTO Cows VALUES ('OLD')", jet::dbFailOnError);
        d->Close();
    }
    Arrive("Farm2.VDF", "NEW");
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_EQ(asked, QStringList{"Update Warning"});
    EXPECT_EQ(cows(farm2), QStringList{"OLD"});
    EXPECT_FALSE(exists("SPOOL/Farm2.VDF.at"));
    Arrive("Farm2.VDF", "NEW");
    answer = forms::vbYes;
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_EQ(cows(farm2), QStringList{"NEW"});
}

// A data set that another program has open is never replaced, nor moved
// aside under it: the download stays in the spool folder and the other
// program's later writes are kept.
TEST_F(DownloadedDataSets, ADataSetThatAnotherProgramHasOpenIsNeverReplaced)
{
    const QString farm2 = home("Farm2.VDF");
    {
        auto d = jet::Database::Create(farm2, ulvshared::DataSetPassword());
        d->Execute("CREATE TABLE Cows (Tag TEXT(20))", jet::dbFailOnError);
        d->Execute("INSERT INTO Cows VALUES ('OLD')", jet::dbFailOnError);
        d->Close();
    }
    auto other = jet::Database::Open(farm2, ulvshared::DataSetPassword());
    Arrive("Farm2.VDF", "NEW");
    answer = forms::vbYes;
    EXPECT_FALSE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_EQ(asked, QStringList{"Xavora"}) << "told, not asked";
    other->Execute("INSERT INTO Cows VALUES ('LATER')", jet::dbFailOnError);
    other->Close();
    EXPECT_EQ(cows(farm2), (QStringList{"LATER", "OLD"}));
    EXPECT_TRUE(exists("SPOOL/Farm2.VDF.at"));
    EXPECT_TRUE(log().contains("Downloaded file left in the spool folder (its data set is in use): Farm2.VDF.at"));
}

// The open data set: No drops it; Yes leaves it for the next start, which puts
// it in place without a question.
TEST_F(DownloadedDataSets, TheOpenDataSetIsReplacedAtTheNextStart)
{
    Arrive("FARM.VDF", "UK9");
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(false, nullptr));  // handled, though declined
    EXPECT_EQ(asked, QStringList{"Update Error"});
    EXPECT_EQ(cows(m_farm), QStringList{"UK1"});
    EXPECT_FALSE(exists("SPOOL/FARM.VDF.at"));
    EXPECT_FALSE(exists("SPOOL/FARM.VDF.at.live"));

    Arrive("FARM.VDF", "UK9");
    answer = forms::vbYes;
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(false, nullptr));
    EXPECT_TRUE(exists("ReRunSPOOL/do.it"));
    EXPECT_TRUE(exists("ReRunSPOOL/FARM.VDF.at"));
    EXPECT_EQ(cows(m_farm), QStringList{"UK1"});

    xavora::ClearOpenDataSet();
    asked.clear();
    EXPECT_TRUE(Data_Handling::CheckDownloadedDataSets(true, nullptr));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(cows(m_farm), QStringList{"UK9"});
    EXPECT_FALSE(exists("ReRunSPOOL"));
}

// The automatic window collects the transfer mail and hands what arrived to
// the check: a sound data set is put in place, a damaged one is refused and
// nothing of it lands in the program folder.
TEST_F(DownloadedDataSets, MailedDataSetsArePutInPlaceOnlyWhenSound)
{
    xavtest::LoopbackTransferMail mail;
    ASSERT_TRUE(mail.Start());
    QDir().mkpath(home("out"));
    Arrive("Farm3.VDF", "UK3", "out");
    write(home("out/Farm4.VDF.at"), QByteArray(8192, 'x'));
    EmailPMain::SpoolMessage m;
    m.to = QStringLiteral("7.000123@hq.example");
    m.attachments << home("out/Farm3.VDF.at") << home("out/Farm4.VDF.at");
    QByteArray raw;
    ASSERT_TRUE(EmailPMain::ComposeMessage(m, &raw, nullptr));
    raw.replace(".VDF.at\"", ".VDF\"");
    mail.box.Add({QStringLiteral("office@hq.example"), {m.to}, raw});
    // A data set that arrived by an earlier collection and waits in the
    // spool folder (its data set was in use then).
    Arrive("Farm5.VDF", "UK5", "SPOOL");
    const QByteArray before = read(m_farm);
    answer = forms::vbOK;

    frmAutomaticUpdate window;
    forms::Load(window);
    // The refusal is a failure of the collection, told to the user.
    EXPECT_FALSE(window.EmailTransferIn());
    forms::Unload(window);
    EXPECT_EQ(cows(home("Farm3.VDF")), QStringList{"UK3"});
    EXPECT_FALSE(exists("Farm4.VDF")) << "the damaged one is refused";
    EXPECT_FALSE(exists("SPOOL/Farm4.VDF.at")) << "and not offered again";
    EXPECT_EQ(cows(home("Farm5.VDF")), QStringList{"UK5"}) << "what waited is taken in";
    EXPECT_TRUE(log().contains(QStringLiteral("Extracted data set refused"))) << log().toStdString();
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(mail.box.Count(), 0u) << "collected: deleted on the server";
}

} // namespace DownloadedDataSets_tests
