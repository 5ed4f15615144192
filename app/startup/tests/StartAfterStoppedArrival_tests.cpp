// A new client data set ("Add New Data") or a server's copy ("make
// available") whose run was killed after the data set took its place and
// before it was registered: the next start of the vet program, as a user
// starts it, registers it in the sealed data-set list that the login and
// every later run read, and the same arrival again leaves one data set of
// that identity, registered, with nothing of the stopped run left.  So is a
// mailed data set that the start itself puts in place.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/links/clients/Xav_Functions.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/links/clients/tests/FarmFile.h"
#include "app/tests/StoppedProgram.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace StartAfterStoppedArrival_tests {

using StartAfterStoppedArrival = xavtest::FirstRunTest;

const QString kServerUid = QStringLiteral("{5E7F3A10-2B4C-4D6E-8F90-A1B2C3D4E5F6}");

// The vet program's data-set list as its writers leave it: sealed, naming
// a data set of another farm.
void writeSealedList()
{
    xavora::g->conXavora = 1;
    xavora::g->g_bIsFileDataValid = true;
    const QString t = xavora::fp->addLineToIni(QStringLiteral("Security"), QStringLiteral("OTHER"), INI_FILEDATA,
                                               QStringLiteral("01/01/2020,,,,01/01/2020,01/01/2020,{OTHER-FARM}"));
    xavora::fp->updateini(QStringLiteral("Security"), t, INI_FILEDATA);
}

// The entry of the sealed list (never the temporary one) under that name:
// "identity, current source"; empty when it has none.
QString sealedEntryOf(const QString& folder, const QString& name)
{
    const QString list = FileAndPath::IniFileName(INI_FILEDATA, true);
    if (!os::fileExists(QDir(folder).filePath(list))) return {};
    vb::DictionaryPtr security =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true, list);
    if (!security) return {};
    for (const vb::Variant& k : security->Keys()) {
        if (k.ToString().trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
        QStringList values;
        for (const vb::Variant& v : security->Item(k).ArrayRef()) values << v.ToString().trimmed();
        while (values.size() <= FDS_UID) values << QString();
        return values[FDS_UID] + QStringLiteral(", ") + values[FDS_DataSource].section(QLatin1Char('|'), -1);
    }
    return {};
}

QString identityOf(const QString& path)
{
    jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
    const jet::ResultSet rs = db->Query(QStringLiteral("SELECT CFXavUID FROM Control"));
    db->Close();
    return rs.rows.empty() ? QString() : vb::NzStr(rs.rows[0][0]).trimmed();
}

// The data sets of the folder (by name) carrying that identity.
QStringList ofIdentity(const QString& folder, const QString& uid)
{
    QStringList out;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.VDF")}, QDir::Files))
        if (identityOf(QDir(folder).filePath(file)).compare(uid, Qt::CaseInsensitive) == 0) out << file;
    return out;
}

// What a stopped arrival may leave in the program folder: its working
// folders, hidden notes and working copies, the temporary list.
QStringList strays(const QString& folder)
{
    QStringList left;
    for (const char* work : {"Adding", "FromServer"})
        if (QDir(QDir(folder).filePath(QString::fromLatin1(work))).exists()) left << QString::fromLatin1(work);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1Char('.')) || name.compare(QStringLiteral("filedata.tmp"), Qt::CaseInsensitive) == 0)
            left << name;
    return left;
}

struct Arrival {
    const char* what;
    QString child;                                       // the disabled test that is killed
    QString stopVariable;                                // the variable naming its moment
    QString dataSet;                                     // the name it takes here
    QString source;                                      // the data source its entry names
    std::function<QString(const QString& server)> retry; // the same arrival again: what it says
};

TEST_F(StartAfterStoppedArrival, TheNextStartRegistersItInTheSealedListAndTheRetryLeavesOneDataSet)
{
    const Arrival arrivals[] = {
        {"Add New Data", QStringLiteral("AddNewDataStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
         QStringLiteral("XAVORA_ADD_STOP_AT"), QStringLiteral("WALSH"), QStringLiteral("ICBF"),
         [this](const QString&) {
             Xav_Functions::ClientDataImport request;
             request.strSourceCode = QStringLiteral("ICBF");
             request.strFile = home.filePath(QStringLiteral("lough.txt"));
             QString why;
             return Xav_Functions::AddNewClientData(QStringLiteral("WALSH"), request, &why) ? QStringLiteral("made")
                                                                                            : why;
         }},
        {"make available", QStringLiteral("MakeAvailableStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
         QStringLiteral("XAVORA_SYNC_STOP_AT"), QStringLiteral("FARM"), QString(),
         [](const QString& server) {
             Xav_Functions::SyncServerView view;
             view.serverFolder = server;
             return Xav_Functions::SynchroniseChosen(view, {{QStringLiteral("FARM"), 3}});
         }},
    };
    for (int round = 0; round < 2 * int(std::size(arrivals)); ++round) {
        const Arrival& a = arrivals[round / 2];
        // The next start by the user, to the login, or an unattended run's.
        const bool unattended = round % 2 == 1;
        SCOPED_TRACE(std::string(a.what) + (unattended ? ", an unattended start" : ", a start to the login"));
        for (const QString& name : QDir(home.path()).entryList({QStringLiteral("*.VDF")}, QDir::Files))
            QFile::remove(home.filePath(name));
        QFile::remove(home.filePath(FileAndPath::IniFileName(INI_FILEDATA, true)));
        writeSealedList();
        ASSERT_TRUE(CRCStuff::IsSealValid(home.filePath(FileAndPath::IniFileName(INI_FILEDATA, true))));
        ASSERT_TRUE(xavtest::WriteFarmFile(home.filePath(QStringLiteral("lough.txt")), xavtest::FarmFileLines(4)));
        // The server's copy of a farm with an identity of its own.
        QTemporaryDir server;
        const QString serverCopy = QDir(server.path()).filePath(QStringLiteral("FARM.VDF"));
        ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Blank.000")), serverCopy));
        {
            jet::DatabasePtr db = jet::Database::Open(serverCopy, ulvshared::DataSetPassword());
            db->Execute(QStringLiteral("UPDATE Control SET CFXavUID = ") + ulvshared::SqlQuote(kServerUid),
                        jet::dbFailOnError);
            db->Close();
        }

        const xavtest::StoppedProgram program =
            xavtest::RunStoppedProgram(a.child, {{a.stopVariable, QStringLiteral("Renamed")},
                                                 {QStringLiteral("XAVORA_SYNC_SERVER"), server.path()},
                                                 {QStringLiteral("XAVORA_HOME"), home.path()}});
        ASSERT_TRUE(program.finished);
        ASSERT_TRUE(program.killed) << program.output.toStdString();
        const QString placed = home.filePath(a.dataSet + QStringLiteral(".VDF"));
        ASSERT_TRUE(os::fileExists(placed)) << "killed after the data set took its place";

        // The next start: the program as the user starts it, to the login,
        // or started for an unattended run on that data set.
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        {
            xavtest::NotedBoxes boxes;
            frmDummyMain start;
            if (unattended) {
                EXPECT_EQ(start.StartUp({QStringLiteral("/AR"), a.dataSet}), frmDummyMain::NextStep::OpenAutoRunDataSet);
            } else {
                ASSERT_TRUE(start.Form_Load(QStringList())) << boxes.said.join(u'\n').toStdString();
                ASSERT_NE(xavora::LoginForm(), nullptr);
            }
            EXPECT_TRUE(xavora::g->g_bIsFileDataValid);
        }
        // A new data set gets its identity with its registration.
        const QString uid = identityOf(placed);
        ASSERT_FALSE(uid.isEmpty());
        const QString list = home.filePath(FileAndPath::IniFileName(INI_FILEDATA, true));
        EXPECT_EQ(sealedEntryOf(home.path(), a.dataSet), uid + QStringLiteral(", ") + a.source);
        EXPECT_TRUE(CRCStuff::IsSealValid(list));
        EXPECT_EQ(sealedEntryOf(home.path(), QStringLiteral("OTHER")), QStringLiteral("{OTHER-FARM}, "));
        EXPECT_EQ(strays(home.path()), QStringList());

        // The same arrival again: one data set of that identity, registered.
        {
            xavtest::NotedBoxes boxes;
            const QString said = a.retry(server.path());
            EXPECT_TRUE(said == QStringLiteral("Data Set already exists - WALSH") ||
                        said == QStringLiteral("Synchronisation complete:\r\n\r\nFARM - made available on this machine"))
                << said.toStdString();
        }
        EXPECT_EQ(ofIdentity(home.path(), uid), QStringList{a.dataSet + QStringLiteral(".VDF")});
        EXPECT_EQ(sealedEntryOf(home.path(), a.dataSet), uid + QStringLiteral(", ") + a.source);
        EXPECT_TRUE(CRCStuff::IsSealValid(list));
        EXPECT_EQ(strays(home.path()), QStringList());
        if (frmLogin* login = xavora::LoginForm()) forms::Unload(*login);
    }
}

// A data set that mail brought while it was open waits for the next start,
// which puts it in place before the login: registered in the sealed list too.
TEST_F(StartAfterStoppedArrival, AMailedDataSetPutInPlaceAtTheStartIsRegisteredInTheSealedList)
{
    writeSealedList();
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("ReRunSPOOL"))));
    const QString waiting = home.filePath(QStringLiteral("ReRunSPOOL/FARM.VDF.at"));
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Blank.000")), waiting));
    {
        jet::DatabasePtr db = jet::Database::Open(waiting, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Control SET CFXavUID = ") + ulvshared::SqlQuote(kServerUid), jet::dbFailOnError);
        db->Close();
    }
    os::replaceFile(home.filePath(QStringLiteral("ReRunSPOOL/do.it")), QByteArray());

    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    {
        xavtest::NotedBoxes boxes;
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load(QStringList())) << boxes.said.join(u'\n').toStdString();
    }
    EXPECT_EQ(ofIdentity(home.path(), kServerUid), QStringList{QStringLiteral("FARM.VDF")});
    EXPECT_TRUE(sealedEntryOf(home.path(), QStringLiteral("FARM")).startsWith(kServerUid))
        << sealedEntryOf(home.path(), QStringLiteral("FARM")).toStdString();
    EXPECT_TRUE(CRCStuff::IsSealValid(home.filePath(FileAndPath::IniFileName(INI_FILEDATA, true))));
    EXPECT_EQ(strays(home.path()), QStringList());
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("ReRunSPOOL"))).exists());
}

} // namespace StartAfterStoppedArrival_tests
