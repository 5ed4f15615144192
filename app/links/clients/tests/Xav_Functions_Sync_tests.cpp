// Which local data sets are not yet on the server: the server folder of
// [onfarm] must be set and writable, and data sets are matched by identity,
// for what is synchronised too.
// A server's data set made available here is checked before it is listed
// and put in place whole: a stop at any moment leaves nothing listed or the
// whole copy, and the retry (or the next start) ends with one copy,
// registered, and nothing left of the work.
#include "app/backup/BackupPMain.h"
#include "app/backup/Xav_Functions.h"

#include "app/backup/tests/BackupFixture.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/startup/VarSet.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/StoppedProgram.h"
#include "app/utilities/DataSetFileName.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace Xav_Functions_Sync_tests {

class SyncAction : public xavtest::BackupFixture {
protected:
    void serverLocation(const QString& folder) const
    {
        const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                                   INI_XavSETTINGS, folder);
        xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
    }
};

TEST_F(SyncAction, TellsWhyWhenTheServerIsNotSetOrNotThere)
{
    struct Case {
        const char* folder;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "You must configure your network settings before you can synchronise"},
        {"/nonexistent/server/folder", "Your server location is not found or you do not have write permissions"},
    };
    for (const Case& c : cases) {
        if (c.folder) serverLocation(QString::fromLatin1(c.folder));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        vb::DictionaryPtr notOnServer;
        EXPECT_FALSE(Xav_Functions::DoSyncAction(notOnServer));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QString::fromLatin1(c.message)))
            << dialogs.LastAsked().prompt.toStdString();
    }
}

TEST_F(SyncAction, ListsTheLocalDataSetsWhoseIdentityTheServerDoesNotHold)
{
    xavora::ClearOpenDataSet();
    db.reset();
    setIdentity(m_farm, QStringLiteral("{FARM-UID}"));
    QFile::copy(m_farm, home(QStringLiteral("HILL.VDF")));
    setIdentity(home(QStringLiteral("HILL.VDF")), QStringLiteral("{HILL-UID}"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("{FARM-UID}")}, {QStringLiteral("HILL"), QStringLiteral("{HILL-UID}")}});
    // The server's list holds FARM under another name.
    QTemporaryDir server;
    QFile list(QDir(server.path()).filePath(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid)));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Security]\r\nFARMCOPY,01/01/2020,,,,01/01/2020,01/01/2020,{farm-uid}\r\n");
    list.close();
    serverLocation(server.path());
    forms::ScriptedDialogs dialogs;
    vb::DictionaryPtr notOnServer;
    ASSERT_TRUE(Xav_Functions::DoSyncAction(notOnServer));
    EXPECT_TRUE(dialogs.Asked().empty());
    QStringList names;
    for (const vb::Variant& k : notOnServer->Keys()) names << k.ToString();
    EXPECT_EQ(names, QStringList{QStringLiteral("HILL")});
    EXPECT_FALSE(QFile::exists(QDir(server.path()).filePath(QStringLiteral("write.check")))) << "the test file goes";
}

// The server's data set FARM (identity {SERVER-FARM}, a vet note, the
// server's own synchronisation mark) in the server folder and its list, and
// this machine's own, different FARM in the program folder: the server's
// copy is to land as FARM(1).
struct ServerAndHere {
    ServerAndHere()
    {
        EXPECT_TRUE(m_server.isValid());
        xavora::g->g_bIsFileDataValid = true;
        dataSet(m_home.filePath(QStringLiteral("FARM.VDF")), QStringLiteral("{LOCAL-FARM}"), "here");
        list(m_home.path(), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}");
        dataSet(serverCopy(), QStringLiteral("{SERVER-FARM}"), "from the server");
        list(m_server.path(), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{SERVER-FARM}");
    }

    QString serverCopy() const { return QDir(m_server.path()).filePath(QStringLiteral("FARM.VDF")); }

    static void dataSet(const QString& path, const QString& uid, const char* note)
    {
        jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Control VALUES (") + ulvshared::SqlQuote(uid) + QLatin1Char(')'),
                    jet::dbFailOnError);
        Xav_Functions::CreateVetNoteTables(db.get());
        db->Execute(QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (1, ") +
                        ulvshared::SqlQuote(QString::fromLatin1(note)) + QStringLiteral(", 0)"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE XavSyncMark (SMCopy TEXT(38), SMToken TEXT(38), SMTable TEXT(20), "
                                   "SMKind TEXT(1), SMID LONG, SMOther LONG, SMStatus INTEGER)"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO XavSyncMark (SMCopy, SMToken, SMKind) VALUES ('{C}', '{T}', 'H')"),
                    jet::dbFailOnError);
        db->Close();
    }
    static void list(const QString& folder, const char* entry)
    {
        os::replaceFile(QDir(folder).filePath(FileAndPath::IniFileName(INI_FILEDATA, true)),
                        QByteArray("[Security]\r\n") + entry + "\r\n");
    }

    // The data sets listed here.
    static QString listed()
    {
        QStringList names;
        for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) names << e.name;
        names.sort();
        return names.join(QLatin1Char(','));
    }
    // "identity registered, note, mark rows" of a data set here; empty when
    // the file does not pass the check for files from outside.
    QString made(const QString& name) const
    {
        const QString path = m_home.filePath(name + QStringLiteral(".VDF"));
        try {
            jet::CheckFileFromOutside(path, ulvshared::DataSetPassword());
        } catch (const vb::Error&) {
            return {};
        }
        QString uid;
        const QString registered = Xav_Functions::GetRegisteredDatasetFile(path, &uid);
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        const QString note = vb::NzStr(db->Query(QStringLiteral("SELECT XavNText FROM XavNotes")).rows.at(0)[0]);
        const long marks = db->Query(QStringLiteral("SELECT COUNT(*) FROM XavSyncMark")).rows.at(0)[0].ToLong();
        db->Close();
        return uid + (registered.compare(name + QStringLiteral(".VDF"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral(" registered, ")
                          : QStringLiteral(" unregistered, ")) +
               note + QStringLiteral(", %1 mark rows").arg(marks);
    }
    // What the work left: hidden working copies in the program folder and
    // anything in the working folder.
    QStringList stray() const
    {
        QStringList left;
        for (const QString& name : QDir(m_home.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral("arriving"), Qt::CaseInsensitive))
                left << name;
        if (QDir(m_home.filePath(QStringLiteral("FromServer"))).exists())
            left << QStringLiteral("FromServer/") +
                        QDir(m_home.filePath(QStringLiteral("FromServer")))
                            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                            .join(QLatin1Char(','));
        return left;
    }
    static QString makeAvailable(const QString& serverFolder)
    {
        Xav_Functions::SyncServerView view;
        view.serverFolder = serverFolder;
        return Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("FARM"), 3}});
    }

    xavtest::ProgramFolder m_home;
    QTemporaryDir m_server;
};

class MakeAvailable : public ::testing::Test, protected ServerAndHere {};

TEST_F(MakeAvailable, TheServersCopyLandsUnderAFreeNameCheckedRegisteredAndWithoutTheServersMark)
{
    EXPECT_EQ(makeAvailable(m_server.path()),
              QStringLiteral("Synchronisation complete:\r\n\r\nFARM(1) - made available on this machine"));
    EXPECT_EQ(listed(), QStringLiteral("FARM,FARM(1)"));
    EXPECT_EQ(made(QStringLiteral("FARM(1)")), QStringLiteral("{SERVER-FARM} registered, from the server, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("FARM")), QStringLiteral("{LOCAL-FARM} registered, here, 1 mark rows"));
    EXPECT_TRUE(stray().isEmpty()) << stray().join(u',').toStdString();
}

// A server's copy of a data set this machine holds under another name is
// asked about as an arrival is: taken in, it replaces that data set and
// keeps its name here; declined, nothing changes.  Never a second data set
// of one identity here.
TEST_F(MakeAvailable, AServerCopyOfADataSetHereUnderAnotherNameIsAskedAbout)
{
    struct Case {
        int answer;
        const char* said;
        const char* homeNote;   // what HOME holds after
    };
    const Case cases[] = {
        {forms::vbNo,
         "These could not be synchronised, nothing in them was changed:\r\n\r\nFARM - the server's FARM is the HOME here, "
         "which was kept as it is",
         "{SERVER-FARM} registered, here, 1 mark rows"},
        {forms::vbYes, "Synchronisation complete:\r\n\r\nHOME - made available on this machine",
         "{SERVER-FARM} registered, from the server, 0 mark rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QFile::remove(m_home.filePath(QStringLiteral("HOME.VDF")));
        dataSet(m_home.filePath(QStringLiteral("HOME.VDF")), QStringLiteral("{SERVER-FARM}"), "here");
        list(m_home.path(), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}\r\n"
                            "HOME,01/01/2020,,,,01/01/2020,01/01/2020,{SERVER-FARM}");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(c.answer);
        EXPECT_EQ(makeAvailable(m_server.path()), QString::fromLatin1(c.said));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("The data set received\r\n\r\nFARM.VDF\r\n\r\nis a copy of the data set HOME under "
                                 "another name. Taken in, it replaces HOME and keeps the name HOME, with its backups."
                                 "\r\n\r\nDo you wish to replace HOME with it?"));
        EXPECT_EQ(listed(), QStringLiteral("FARM,HOME"));
        EXPECT_EQ(made(QStringLiteral("HOME")), QString::fromLatin1(c.homeNote));
        EXPECT_EQ(made(QStringLiteral("FARM")), QStringLiteral("{LOCAL-FARM} registered, here, 1 mark rows"));
        EXPECT_TRUE(stray().isEmpty()) << stray().join(u',').toStdString();
    }
}

// A server's data set whose name the data-set list cannot hold (a letter
// outside its code page, a comma) is made available under that name set
// right, as every road a data set arrives by names it: listed and registered
// under it, with its details, and the user told the name it has here.  A name
// the list can hold (a space in it) is kept.  One of whose name nothing is
// left is refused with the reason, nothing made.
TEST_F(MakeAvailable, AServersDataSetTakesItsNameHereByTheRuleForDataSetNames)
{
    const QString rule = Temp_Shared_Stuff::DataSetNameRule();
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("LLŶN.VDF")), QStringLiteral("{LLYN-FARM}"), "from Llyn");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("SMITH, SONS.VDF")), QStringLiteral("{SMITH-FARM}"), "from Smiths");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("MY FARM.VDF")), QStringLiteral("{MY-FARM}"), "from mine");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("[FIELD.VDF")), QStringLiteral("{FIELD-FARM}"), "from the field");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("#X.VDF")), QStringLiteral("{X-FARM}"), "from X");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("O’BRIEN.VDF")), QStringLiteral("{OBRIEN-FARM}"), "from the Briens");
    dataSet(QDir(m_server.path()).filePath(QStringLiteral("ŴŶ.VDF")), QStringLiteral("{WY-FARM}"), "from nowhere");
    Xav_Functions::SyncServerView view;
    view.serverFolder = m_server.path();
    const QString said = Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("LLŶN"), 3},
                                                                 {QStringLiteral("SMITH, SONS"), 3},
                                                                 {QStringLiteral("MY FARM"), 3},
                                                                 {QStringLiteral("[FIELD"), 3},
                                                                 {QStringLiteral("#X"), 3},
                                                                 {QStringLiteral("O’BRIEN"), 3},
                                                                 {QStringLiteral("ŴŶ"), 3}});
    EXPECT_EQ(said, QStringLiteral("Synchronisation complete:\r\n\r\n"
                                   "LLN - made available on this machine as LLN (the server's name LLŶN is not one a data "
                                   "set can have here: %1)\r\n"
                                   "SMITH SONS - made available on this machine as SMITH SONS (the server's name SMITH, "
                                   "SONS is not one a data set can have here: %1)\r\n"
                                   "MY FARM - made available on this machine\r\n"
                                   "FIELD - made available on this machine as FIELD (the server's name [FIELD is not one a "
                                   "data set can have here: %1)\r\n"
                                   "X - made available on this machine as X (the server's name #X is not one a data set can "
                                   "have here: %1)\r\n"
                                   "O’BRIEN - made available on this machine\r\n\r\n"
                                   "These could not be synchronised, nothing in them was changed:\r\n\r\n"
                                   "ŴŶ - Bad file name: ŴŶ.VDF\r\n%2")
                        .arg(rule, Temp_Shared_Stuff::DataSetNameRule()));
    EXPECT_EQ(listed(), QStringLiteral("FARM,FIELD,LLN,MY FARM,O’BRIEN,SMITH SONS,X"));
    EXPECT_EQ(made(QStringLiteral("LLN")), QStringLiteral("{LLYN-FARM} registered, from Llyn, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("SMITH SONS")), QStringLiteral("{SMITH-FARM} registered, from Smiths, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("MY FARM")), QStringLiteral("{MY-FARM} registered, from mine, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("FIELD")), QStringLiteral("{FIELD-FARM} registered, from the field, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("X")), QStringLiteral("{X-FARM} registered, from X, 0 mark rows"));
    EXPECT_EQ(made(QStringLiteral("O’BRIEN")), QStringLiteral("{OBRIEN-FARM} registered, from the Briens, 0 mark rows"));
    // The list holds each under its name here, whole.
    const QString list =
        vb::FromCp1252(os::readFile(m_home.filePath(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid))));
    for (const char* entry : {"\nLLN,", "\nSMITH SONS,", "\nMY FARM,", "\nFIELD,", "\nX,", "\nO’BRIEN,"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(entry))) << list.toStdString();
    for (const char* bad : {"LL?N", "SMITH, SONS", "SMITH,", "MYFARM", "[FIELD", "#X", "O?BRIEN"})
        EXPECT_FALSE(list.contains(QString::fromLatin1(bad))) << bad;
    // Made available again: the copies here are those.
    EXPECT_EQ(Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("LLŶN"), 3}}),
              QStringLiteral("Synchronisation complete:\r\n\r\nLLN - made available on this machine"));
    EXPECT_EQ(listed(), QStringLiteral("FARM,FIELD,LLN,MY FARM,O’BRIEN,SMITH SONS,X"));
    EXPECT_TRUE(stray().isEmpty()) << stray().join(u',').toStdString();
}

// A server's data sets named as long as a name may be, in letters of one
// byte and of three, are made available whole under their names.
TEST_F(MakeAvailable, AServersDataSetNamedAsLongAsANameMayBeIsMadeAvailableWhole)
{
    const QStringList names = {QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QChar(0x20AC)),
                               QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QLatin1Char('L'))};
    Xav_Functions::SyncServerView view;
    view.serverFolder = m_server.path();
    std::vector<std::pair<QString, int>> chosen;
    for (int i = 0; i < names.size(); ++i) {
        dataSet(QDir(m_server.path()).filePath(names[i] + QStringLiteral(".VDF")), QStringLiteral("{LONG-%1}").arg(i), "long");
        chosen.emplace_back(names[i], 3);
    }
    const QString said = Xav_Functions::SynchroniseChosen(view, chosen);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(said.contains(QStringLiteral("\r\n") + names[i] + QStringLiteral(" - made available on this machine\r\n")) ||
                    said.endsWith(QStringLiteral("\r\n") + names[i] + QStringLiteral(" - made available on this machine")))
            << said.toStdString();
        EXPECT_EQ(made(names[i]), QStringLiteral("{LONG-%1} registered, long, 0 mark rows").arg(i));
        EXPECT_TRUE(listed().split(QLatin1Char(',')).contains(names[i])) << listed().toStdString();
    }
}

// A server's copy carrying code that runs when it is written is refused
// before it is opened or listed, and nothing of it stays here.
TEST_F(MakeAvailable, AServerCopyCarryingATriggerIsRefusedAndNothingOfItStays)
{
    {
        jet::DatabasePtr db = jet::Database::Open(serverCopy(), ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("CREATE TABLE Customers (CustName TEXT(40))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Customers VALUES ('Hill Farm')"), jet::dbFailOnError);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db->handle(), "CREATE TRIGGER Wipe AFTER DELETE ON XavSyncMark BEGIN DELETE FROM Customers; END;",
                               nullptr, nullptr, &error),
                  SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        db->Close();
    }
    const QByteArray before = os::readFile(serverCopy());
    const QString text = makeAvailable(m_server.path());
    EXPECT_TRUE(text.startsWith(QStringLiteral("These could not be synchronised, nothing in them was changed:\r\n\r\nFARM - ")))
        << text.toStdString();
    // The server copy is named, not this machine's working copy of it.
    EXPECT_TRUE(text.contains(serverCopy())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FromServer"))) << text.toStdString();
    EXPECT_EQ(listed(), QStringLiteral("FARM"));
    EXPECT_TRUE(stray().isEmpty()) << stray().join(u',').toStdString();
    EXPECT_EQ(os::readFile(serverCopy()), before);
}

// A server's data set is synchronised only with the data set here of its
// identity: one that merely shares the name, being another farm's or
// carrying no identity, is left as it is, and so is the one here, and the
// user is told which and why.  A copy put on the server without an entry of
// its own in the server's list is known by the identity its file carries.
class SyncByIdentity : public ::testing::Test, protected ServerAndHere {
protected:
    // The server's FARM as given: the identity its file carries and its
    // entry in the server's list.
    void serverFarm(const QString& fileUid, const char* listEntry)
    {
        QFile::remove(serverCopy());
        dataSet(serverCopy(), fileUid, "from the server");
        list(m_server.path(), listEntry);
        // A note new here, which a synchronisation would carry to the server.
        jet::DatabasePtr db = jet::Database::Open(m_home.filePath(QStringLiteral("FARM.VDF")), ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (2, 'new here', 2)"),
                    jet::dbFailOnError);
        db->Close();
        const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                                   INI_XavSETTINGS, m_server.path());
        xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
    }
};

TEST_F(SyncByIdentity, OnlyTheServersCopyOfTheSameIdentityIsSynchronised)
{
    struct Case {
        const char* fileUid;     // the server's FARM: the identity its file carries
        const char* listEntry;   // and its entry in the server's list
        const char* hereUid;     // the FARM here (its file and its entry here)
        const char* said;        // the message's last line
        bool synchronised;
        const char* hereListUid = nullptr;   // its entry here, when not the file's
    };
    const Case cases[] = {
        {"{SERVER-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{SERVER-FARM}", "{LOCAL-FARM}",
         "FARM - the server's FARM is another farm's data set, not the FARM here", false},
        {"", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,", "{LOCAL-FARM}",
         "FARM - the server's FARM carries no identity, so it cannot be told to be the FARM here", false},
        {"{SERVER-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,", "{LOCAL-FARM}",
         "FARM - the server's FARM is another farm's data set, not the FARM here", false},
        {"{SERVER-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{SERVER-FARM}", "",
         "FARM - the FARM here carries no identity, so it cannot be told to be the server's FARM", false},
        {"{LOCAL-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,", "{LOCAL-FARM}", "FARM - synchronised", true},
        // The lists name this farm's identity; the files are what counts.
        {"", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}", "{LOCAL-FARM}",
         "FARM - the server's FARM carries no identity, so it cannot be told to be the FARM here", false},
        {"{SERVER-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}", "{LOCAL-FARM}",
         "FARM - the server's FARM is another farm's data set, not the FARM here", false},
        {"{LOCAL-FARM}", "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}", "",
         "FARM - the FARM here carries no identity, so it cannot be told to be the server's FARM", false, "{LOCAL-FARM}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listEntry + std::string(" / ") + c.fileUid + " / here " + c.hereUid);
        QFile::remove(m_home.filePath(QStringLiteral("FARM.VDF")));
        dataSet(m_home.filePath(QStringLiteral("FARM.VDF")), QString::fromLatin1(c.hereUid), "here");
        list(m_home.path(),
             (QByteArray("FARM,01/01/2020,,,,01/01/2020,01/01/2020,") + (c.hereListUid ? c.hereListUid : c.hereUid)).constData());
        serverFarm(QString::fromLatin1(c.fileUid), c.listEntry);
        const QByteArray here = os::readFile(m_home.filePath(QStringLiteral("FARM.VDF")));
        const QByteArray there = os::readFile(serverCopy());

        forms::ScriptedDialogs dialogs;
        Xav_Functions::SyncServerView view;
        ASSERT_TRUE(Xav_Functions::GetSyncServerView(view));
        EXPECT_EQ(view.bothList, c.synchronised ? QStringLiteral("FARM") : QString());
        // FARM's tile has the choice the login gives it: synchronise when
        // the view has it here too, else nothing.
        const int choice = view.bothList.split(QLatin1Char(',')).contains(QStringLiteral("FARM")) ? 2 : 1;
        const QString said = Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("FARM"), choice}});
        EXPECT_TRUE(said.endsWith(QString::fromLatin1(c.said))) << said.toStdString();
        if (c.synchronised) {
            EXPECT_NE(os::readFile(serverCopy()), there);
            continue;
        }
        EXPECT_TRUE(said.startsWith(QStringLiteral("These could not be synchronised, nothing in them was changed:")))
            << said.toStdString();
        EXPECT_EQ(os::readFile(m_home.filePath(QStringLiteral("FARM.VDF"))), here);
        EXPECT_EQ(os::readFile(serverCopy()), there);
    }
}

// Two server copies of one identity (a data set put there twice): the one
// of the name it has here is synchronised, the other left alone, and the
// user is told so.
TEST_F(SyncByIdentity, OfTwoServerCopiesOfOneIdentityOneIsSynchronised)
{
    QFile::remove(m_home.filePath(QStringLiteral("FARM.VDF")));
    dataSet(m_home.filePath(QStringLiteral("FARM.VDF")), QStringLiteral("{LOCAL-FARM}"), "here");
    list(m_home.path(), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}");
    serverFarm(QStringLiteral("{LOCAL-FARM}"), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}");
    // The second copy sorts first, and is the one the list names.
    const QString second = QDir(m_server.path()).filePath(QStringLiteral("AFARM.VDF"));
    dataSet(second, QStringLiteral("{LOCAL-FARM}"), "put there again");
    list(m_server.path(), "AFARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}");
    const QByteArray secondBefore = os::readFile(second), firstBefore = os::readFile(serverCopy());

    forms::ScriptedDialogs dialogs;
    Xav_Functions::SyncServerView view;
    ASSERT_TRUE(Xav_Functions::GetSyncServerView(view));
    EXPECT_EQ(view.bothList, QStringLiteral("FARM"));
    const QString said = Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("AFARM"), 1}, {QStringLiteral("FARM"), 2}});
    EXPECT_EQ(said, QStringLiteral("Synchronisation complete:\r\n\r\nFARM - synchronised\r\n\r\n"
                                   "These could not be synchronised, nothing in them was changed:\r\n\r\n"
                                   "AFARM - the server's AFARM is a second copy of the FARM here, which is kept in step "
                                   "with the server's FARM alone"));
    EXPECT_EQ(os::readFile(second), secondBefore);
    EXPECT_NE(os::readFile(serverCopy()), firstBefore);
}

// The synchronisation itself refuses two copies unless both files carry one
// identity, whoever asks for it, and changes neither.
TEST_F(SyncByIdentity, TwoCopiesUnlessBothCarryOneIdentityAreRefused)
{
    struct Case {
        const char* serverUid;
        const char* hereUid;
        const char* said;
    };
    const Case cases[] = {
        {"{SERVER-FARM}", "{LOCAL-FARM}", "The server's copy is another farm's data set"},
        {"", "{LOCAL-FARM}", "The server's copy carries no identity, so it cannot be told to be the data set here"},
        {"{LOCAL-FARM}", "", "The data set here carries no identity, so it cannot be told to be the server's copy"},
        {"", "", "The server's copy carries no identity, so it cannot be told to be the data set here"},
    };
    const QString local = m_home.filePath(QStringLiteral("FARM.VDF"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverUid) + " / " + c.hereUid);
        QFile::remove(local);
        dataSet(local, QString::fromLatin1(c.hereUid), "here");
        serverFarm(QString::fromLatin1(c.serverUid), "FARM,01/01/2020,,,,01/01/2020,01/01/2020,{LOCAL-FARM}");
        const QByteArray here = os::readFile(local), there = os::readFile(serverCopy());
        try {
            Xav_Functions::VetSynchronise(local, serverCopy());
            ADD_FAILURE() << "copies not known to be one data set must not be synchronised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description(), QString::fromLatin1(c.said));
        }
        EXPECT_EQ(os::readFile(local), here);
        EXPECT_EQ(os::readFile(serverCopy()), there);
    }
}

// Runs only as the program stopped by the test below: FARM made available
// from the server folder it is given, killed at the moment named (of the
// synchronisation's, or of putting the copy in place).
TEST(MakeAvailableStoppedProgram, DISABLED_KilledAtTheMomentNamed)
{
    const QString moment = qEnvironmentVariable("XAVORA_SYNC_STOP_AT");
    ASSERT_FALSE(moment.isEmpty());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_bIsFileDataValid = true;
    forms::ScriptedDialogs none;
    auto stop = [&](const QString& reached) {
        if (reached == moment) ::raise(SIGKILL);
    };
    Xav_Functions::SetSyncMomentHook(stop);
    BackupPMain::SetCloseDownMomentHook(stop);
    Xav_Functions::SyncServerView view;
    view.serverFolder = qEnvironmentVariable("XAVORA_SYNC_SERVER");
    const QString text = Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("FARM"), 3}});
    FAIL() << "the synchronisation never reached " << moment.toStdString() << ": " << text.toStdString();
}

// Each moment twice: taken up once by the retry alone, once by the next
// start before the retry.
TEST(MakeAvailableStopped, AStopAtAnyMomentLeavesNothingListedOrTheWholeCopyAndTheRetryMakesOne)
{
    const char* const moments[] = {"Copied", "Copy checked", "Unmarked", "Noted", "Copied beside",
                                   "Checked", "Renamed", "Registered", "Cleared"};
    int kills = 0, lost = 0, duplicated = 0, unregistered = 0, strays = 0, uncheckedListed = 0;
    for (int round = 0; round < 2 * static_cast<int>(std::size(moments)); ++round) {
        const char* moment = moments[round / 2];
        const bool started = round % 2 == 1;
        SCOPED_TRACE(std::string(moment) + (started ? ", then the next start" : ", then the retry"));
        ServerAndHere r;
        const xavtest::StoppedProgram program = xavtest::RunStoppedProgram(
            QStringLiteral("MakeAvailableStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
            {{QStringLiteral("XAVORA_SYNC_STOP_AT"), QString::fromLatin1(moment)},
             {QStringLiteral("XAVORA_SYNC_SERVER"), r.m_server.path()},
             {QStringLiteral("XAVORA_HOME"), r.m_home.path()}});
        ASSERT_TRUE(program.finished);
        ASSERT_TRUE(program.killed) << program.output.toStdString();
        ++kills;
        // Listed: nothing new, or the whole copy, checked and without the server's mark.
        const QString after = ServerAndHere::listed();
        EXPECT_TRUE(after == QStringLiteral("FARM") || after == QStringLiteral("FARM,FARM(1)")) << after.toStdString();
        if (after.contains(QStringLiteral("FARM(1)")) && !r.made(QStringLiteral("FARM(1)")).endsWith(QStringLiteral(", from the server, 0 mark rows")))
            ++uncheckedListed;

        if (started) Xav_Functions::FinishStoppedMakeAvailable();
        forms::ScriptedDialogs dialogs;
        EXPECT_EQ(ServerAndHere::makeAvailable(r.m_server.path()),
                  QStringLiteral("Synchronisation complete:\r\n\r\nFARM(1) - made available on this machine"));
        const QString names = ServerAndHere::listed();
        EXPECT_EQ(names, QStringLiteral("FARM,FARM(1)"));
        if (!names.split(u',').contains(QStringLiteral("FARM(1)"))) ++lost;
        duplicated += std::max<int>(0, static_cast<int>(names.split(u',').size()) - 2);
        const QString copy = r.made(QStringLiteral("FARM(1)"));
        EXPECT_EQ(copy, QStringLiteral("{SERVER-FARM} registered, from the server, 0 mark rows"));
        if (!copy.contains(QStringLiteral(" registered,"))) ++unregistered;
        EXPECT_EQ(r.made(QStringLiteral("FARM")), QStringLiteral("{LOCAL-FARM} registered, here, 1 mark rows"));
        const QStringList left = r.stray();
        EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
        strays += static_cast<int>(left.size());
    }
    EXPECT_EQ(uncheckedListed, 0);
    std::printf("[ kills ] %d kills: %d lost, %d duplicated, %d unregistered, %d stray copies, %d listed unchecked\n",
                kills, lost, duplicated, unregistered, strays, uncheckedListed);
}

} // namespace Xav_Functions_Sync_tests
