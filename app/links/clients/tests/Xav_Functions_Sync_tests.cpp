// Which local data sets are not yet on the server: the server folder of
// [onfarm] must be set and writable, and data sets are matched by identity.
#include "app/backup/Xav_Functions.h"

#include "app/backup/tests/BackupFixture.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace Xav_Functions_Sync_tests
