// Two vets' computers keep the notes of one farm's data set in step through
// a server folder: the second computer takes its copy from the server by
// choosing it on the login's tiles, each vet writes a note, and after each
// synchronisation, chosen and started by mouse on the login, the three
// copies hold both notes.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/backup/Xav_Functions.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLogin.h"
#include "app/startup/frmLoginEntry.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace FirstRun_Sync_tests {

using FirstRun = xavtest::FirstRunTest;

// Makes the program folder the one the program runs in, as on that computer,
// with the server folder as its synchronisation server.
void syncOnComputer(const QString& folder, const QString& server)
{
    qputenv("XAVORA_HOME", folder.toLocal8Bit());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->conXavora = 1;
    const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                               INI_XavSETTINGS, server);
    xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
}

// A vet's new note, as the notes panel writes it at the synchronising levels.
void writeNote(const QString& dataSet, const QString& text)
{
    jet::DatabasePtr db = jet::Database::Open(dataSet, ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                               "XavNText, XavNSStatus, XavNAddInfo1) VALUES (Now(), Now(), 'DIARY', 'Vet', 'Vet', ") +
                    ulvshared::SqlQuote(text) + QStringLiteral(", 2, 0)"),
                jet::dbFailOnError);
    db->Close();
}

// The notes of a copy as "text:status", by text.
QStringList notesOf(const QString& dataSet)
{
    jet::DatabasePtr db = jet::Database::Open(dataSet, ulvshared::DataSetPassword(), true);
    QStringList out;
    for (const auto& row : db->Query(QStringLiteral("SELECT XavNText, XavNSStatus FROM XavNotes ORDER BY XavNText")).rows)
        out << vb::NzStr(row[0]) + QStringLiteral(":") + QString::number(row[1].ToLong());
    db->Close();
    return out;
}

// On the login: "S&ynchronise", a click on each named tile to step its
// choice, a picture, then "&Proceed"; the message the run ends with.
QString synchroniseOnTheLogin(const QStringList& tilesToClick, const QString& picture)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo);   // with no data set here: no new one
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    if (!login) {
        ADD_FAILURE() << "no login";
        return {};
    }
    // The login is up before the first click.
    EXPECT_TRUE(login->windowHandle() && QTest::qWaitForWindowExposed(login->windowHandle(), 5000));
    EXPECT_TRUE(login->cmdSync->Visible()) << "the installation synchronises with a server";
    EXPECT_TRUE(xavtest::Click(login->cmdSync));
    EXPECT_TRUE(login->InSyncChoice());
    EXPECT_EQ(login->cmdSync->Caption(), QStringLiteral("&Proceed"));
    EXPECT_EQ(login->cmdExit->Caption(), QStringLiteral("&Back"));
    EXPECT_FALSE(login->cmdContinue->Enabled()) << "no data set opens while choosing";
    EXPECT_FALSE(login->cmdMaintenance->Enabled());
    for (const QString& name : tilesToClick) {
        int index = 0;
        for (const auto& [key, tile] : login->DataSetTiles()->dicNotes())
            if (tile->DataSetFileName() == name) index = tile->NoteVisID();
        EXPECT_GT(index, 0) << name.toStdString();
        if (index > 0) EXPECT_TRUE(xavtest::Click(login->Find(QStringLiteral("PicDataHolder"), index)));
    }
    // Tiles drawn after the window was shown are grabbed once shown again.
    login->hide();
    login->show();
    QCoreApplication::processEvents();
    xavtest::KeepScreenPicture(*login, picture);
    for (const QString& f : xavtest::LayoutFaults(*login)) ADD_FAILURE() << picture.toStdString() << ": " << f.toStdString();
    dialogs.Answer(forms::vbOK);
    EXPECT_TRUE(xavtest::Click(login->cmdSync));
    EXPECT_FALSE(login->InSyncChoice());
    EXPECT_EQ(login->cmdSync->Caption(), QStringLiteral("S&ynchronise"));
    const QString said = dialogs.Asked().empty() ? QString() : dialogs.LastAsked().prompt;
    forms::Unload(*login);
    return said;
}

TEST_F(FirstRun, TwoCopiesOfADataSetSynchroniseTheirNotesThroughAServerFolder)
{
    QTemporaryDir serverDir, secondDir;
    const QString server = serverDir.path();
    const QString first = home.path();
    const QString second = secondDir.path();

    // The first computer's FARM goes onto the server, listed there by its identity.
    syncOnComputer(first, server);
    VarSet::NewDataSet(QStringLiteral("FARM"));
    home.MarkSetUp(QStringLiteral("FARM"));
    const QString uid = Xav_Functions::EnsureDataSetIdentity(QStringLiteral("FARM"));
    ASSERT_FALSE(uid.isEmpty());
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("FARM.VDF")), QDir(server).filePath(QStringLiteral("FARM.VDF"))));
    {
        QFile list(QDir(server).filePath(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid)));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(("[Security]\r\nFARM,01/01/2025,,,,01/01/2025,01/01/2025," + uid + "\r\n").toLatin1());
    }
    const QString firstFarm = QDir(first).filePath(QStringLiteral("FARM.VDF"));
    const QString secondFarm = QDir(second).filePath(QStringLiteral("FARM.VDF"));
    const QString serverFarm = QDir(server).filePath(QStringLiteral("FARM.VDF"));

    // The second computer has nothing yet: it makes the server's FARM
    // available (a click steps the tile from "not here" to "make available").
    syncOnComputer(second, server);
    QString said = synchroniseOnTheLogin({QStringLiteral("FARM")}, QStringLiteral("sync_choice_make_available.png"));
    EXPECT_TRUE(said.contains(QStringLiteral("FARM - made available on this machine"))) << said.toStdString();
    ASSERT_TRUE(QFile::exists(secondFarm));

    // Each vet writes a note; the first synchronises, then the second, then
    // the first again (FARM is here and on the server: already chosen).
    syncOnComputer(first, server);
    writeNote(firstFarm, QStringLiteral("Vet A: coughing in the heifers"));
    said = synchroniseOnTheLogin({}, QStringLiteral("sync_choice_first.png"));
    EXPECT_TRUE(said.contains(QStringLiteral("FARM - synchronised"))) << said.toStdString();
    EXPECT_EQ(notesOf(serverFarm), QStringList{QStringLiteral("Vet A: coughing in the heifers:0")});

    syncOnComputer(second, server);
    writeNote(secondFarm, QStringLiteral("Vet B: lameness check, it's due"));
    said = synchroniseOnTheLogin({}, QStringLiteral("sync_choice_second.png"));
    EXPECT_TRUE(said.contains(QStringLiteral("FARM - synchronised"))) << said.toStdString();

    syncOnComputer(first, server);
    synchroniseOnTheLogin({}, QStringLiteral("sync_choice_first_again.png"));

    const QStringList both{QStringLiteral("Vet A: coughing in the heifers:0"),
                           QStringLiteral("Vet B: lameness check, it's due:0")};
    EXPECT_EQ(notesOf(firstFarm), both);
    EXPECT_EQ(notesOf(secondFarm), both);
    EXPECT_EQ(notesOf(serverFarm), both);
    qputenv("XAVORA_HOME", first.toLocal8Bit());
}

// A vet's computer holds a FARM of its own, another farm's data set than the
// server's FARM: choosing Synchronise and Proceed on the login changes
// neither, and the message says which and why.
TEST_F(FirstRun, AServersDataSetOfTheSameNameFromAnotherFarmIsLeftAloneAndTheVetToldWhy)
{
    QTemporaryDir serverDir, secondDir;
    const QString server = serverDir.path();
    const QString first = home.path();
    const QString second = secondDir.path();

    // The first computer's FARM goes onto the server, listed there by its
    // identity; the other farm's data set is made here too.
    syncOnComputer(first, server);
    VarSet::NewDataSet(QStringLiteral("FARM"));
    VarSet::NewDataSet(QStringLiteral("OTHER"));
    const QString uid = Xav_Functions::EnsureDataSetIdentity(QStringLiteral("FARM"));
    ASSERT_FALSE(uid.isEmpty());
    const QString serverFarm = QDir(server).filePath(QStringLiteral("FARM.VDF"));
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("FARM.VDF")), serverFarm));
    {
        QFile list(QDir(server).filePath(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid)));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(("[Security]\r\nFARM,01/01/2025,,,,01/01/2025,01/01/2025," + uid + "\r\n").toLatin1());
    }
    writeNote(serverFarm, QStringLiteral("Vet A: coughing in the heifers"));

    // The second computer's FARM is the other farm, with an identity of its own.
    const QString secondFarm = QDir(second).filePath(QStringLiteral("FARM.VDF"));
    ASSERT_TRUE(QFile::rename(home.filePath(QStringLiteral("OTHER.VDF")), secondFarm));
    syncOnComputer(second, server);
    ASSERT_FALSE(Xav_Functions::EnsureDataSetIdentity(QStringLiteral("FARM")).isEmpty());
    writeNote(secondFarm, QStringLiteral("Vet B: another farm's note"));
    const QByteArray here = os::readFile(secondFarm), there = os::readFile(serverFarm);

    const QString said = synchroniseOnTheLogin({}, QStringLiteral("sync_choice_other_farm.png"));
    EXPECT_TRUE(said.contains(QStringLiteral("These could not be synchronised, nothing in them was changed:"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("FARM - the server's FARM is another farm's data set, not the FARM here")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("FARM - synchronised"))) << said.toStdString();
    EXPECT_TRUE(os::readFile(secondFarm) == here) << "the FARM here is as it was";
    EXPECT_TRUE(os::readFile(serverFarm) == there) << "the server's FARM is as it was";
    EXPECT_EQ(notesOf(secondFarm), QStringList{QStringLiteral("Vet B: another farm's note:2")});
    qputenv("XAVORA_HOME", first.toLocal8Bit());
}

} // namespace FirstRun_Sync_tests
