// "Add New Data" stopped midway: the data set is made in a working folder
// and takes its place whole, so a stop at any moment leaves either no data
// set of that name or the whole one, never a half-made one listed; a retry
// after a stop goes through, and a data set stopped between its rename and
// its registration is registered by the retry or by the next start.
#include "app/links/clients/Xav_Functions.h"

#include "app/Globals.h"
#include "app/links/clients/tests/FarmFile.h"
#include "app/tests/StoppedProgram.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>

namespace Xav_Functions_ClientData_tests {

const char* const kMoments[] = {"Made", "Opened", "Imported", "Closed", "Renamed", "Identified", "Registered"};

Xav_Functions::ClientDataImport farmRequest(const QString& file)
{
    Xav_Functions::ClientDataImport request;
    request.strSourceCode = QStringLiteral("ICBF");
    request.strFile = file;
    return request;
}

// The cows of a data set of the program folder; -1 when it does not open.
long cowsIn(const QString& path)
{
    try {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        const jet::ResultSet rs = db->Query(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'"));
        db->Close();
        return rs.rows.empty() ? 0 : rs.rows[0][0].ToLong();
    } catch (const vb::Error&) {
        return -1;
    }
}

// The data set's registration as the login's tile shows it: "identity,
// current source, day added" from the data-set list, empty when the list
// has no entry of that name or its identity is not the data set's own.
QString registrationOf(const QString& name, const QString& path)
{
    vb::DictionaryPtr security =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Security"), INI_FILEDATA, nullptr, false, true);
    if (!security) return {};
    QString own;
    try {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        const jet::ResultSet rs = db->Query(QStringLiteral("SELECT CFXavUID FROM Control"));
        db->Close();
        if (!rs.rows.empty()) own = vb::NzStr(rs.rows[0][0]).trimmed();
    } catch (const vb::Error&) {
        return {};
    }
    for (const vb::Variant& k : security->Keys()) {
        if (k.ToString().trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
        QStringList values;
        for (const vb::Variant& v : security->Item(k).ArrayRef()) values << v.ToString().trimmed();
        while (values.size() <= FDS_UID) values << QString();
        if (own.isEmpty() || values[FDS_UID].compare(own, Qt::CaseInsensitive) != 0 || values[FDS_Something3].isEmpty())
            return {};
        return QStringLiteral("identity, ") + values[FDS_DataSource].section(QLatin1Char('|'), -1) +
               QStringLiteral(", ") + values[FDS_Something3];
    }
    return {};
}

// Runs only as the program stopped by the test below: "Add New Data" of
// WALSH from the farm's file in the program folder it is given, killed
// outright at the moment named.
TEST(AddNewDataStoppedProgram, DISABLED_KilledAtTheMomentNamed)
{
    const QString moment = qEnvironmentVariable("XAVORA_ADD_STOP_AT");
    ASSERT_FALSE(moment.isEmpty());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    forms::ScriptedDialogs none;
    Xav_Functions::SetAddNewDataMomentHook([&](const QString& reached) {
        if (reached == moment) ::raise(SIGKILL);
    });
    QString why;
    Xav_Functions::AddNewClientData(QStringLiteral("WALSH"),
                                    farmRequest(os::joinPath(os::appPath(), QStringLiteral("lough.txt"))), &why);
    FAIL() << "Add New Data never reached " << moment.toStdString() << ": " << why.toStdString();
}

// Each moment twice: once taken up by the retry alone, once by the next
// start before the retry.
TEST(AddNewDataStopped, AStopAtAnyMomentLeavesNoHalfMadeDataSetAndARetryGoesThrough)
{
    int kills = 0, halfMade = 0, whole = 0, none = 0, retried = 0, unregistered = 0, stray = 0;
    for (int round = 0; round < 2 * static_cast<int>(std::size(kMoments)); ++round) {
        const char* stop = kMoments[round / 2];
        const bool started = round % 2 == 1;
        SCOPED_TRACE(std::string(stop) + (started ? ", then the next start" : ", then the retry"));
        xavtest::ProgramFolder home;
        ASSERT_TRUE(home.CopyReferenceDataSet()) << "Blank.000 was not generated by this build";
        ASSERT_TRUE(xavtest::WriteFarmFile(home.filePath(QStringLiteral("lough.txt")), xavtest::FarmFileLines(4)));

        const xavtest::StoppedProgram program = xavtest::RunStoppedProgram(
            QStringLiteral("AddNewDataStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
            {{QStringLiteral("XAVORA_ADD_STOP_AT"), QString::fromLatin1(stop)},
             {QStringLiteral("XAVORA_HOME"), home.path()}});
        ASSERT_TRUE(program.finished);
        ASSERT_TRUE(program.killed) << program.output.toStdString();
        ++kills;

        // Listed: WALSH whole, or nothing at all.
        const QString own = home.filePath(QStringLiteral("WALSH.VDF"));
        QStringList names;
        for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) names << e.name;
        const bool listed = names.contains(QStringLiteral("WALSH"));
        EXPECT_TRUE(names == QStringList() || names == QStringList{QStringLiteral("WALSH")}) << names.join(u',').toStdString();
        if (listed && cowsIn(own) != 4) ++halfMade;
        (listed ? whole : none) += 1;

        // The next start registers a data set that took its place.
        if (started) {
            Xav_Functions::FinishStoppedAddNewData();
            if (listed) {
                EXPECT_EQ(registrationOf(QStringLiteral("WALSH"), own),
                          QStringLiteral("identity, ICBF, ") + vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy")));
            }
        }
        // Again: made when the stop left nothing; refused as there when
        // the stop came after the data set took its place.
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        QString why;
        const bool made = Xav_Functions::AddNewClientData(
            QStringLiteral("WALSH"), farmRequest(home.filePath(QStringLiteral("lough.txt"))), &why);
        if (listed) {
            EXPECT_FALSE(made);
            EXPECT_EQ(why, QStringLiteral("Data Set already exists - WALSH"));
        } else {
            EXPECT_TRUE(made) << why.toStdString();
            retried += made ? 1 : 0;
        }
        EXPECT_EQ(cowsIn(own), 4);
        // Registered with its identity, its source and the day it was added.
        const QString registration = registrationOf(QStringLiteral("WALSH"), own);
        EXPECT_EQ(registration, QStringLiteral("identity, ICBF, ") +
                                    vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy")));
        if (registration.isEmpty()) ++unregistered;
        // One data set, and what the stopped run left in the working folder is gone.
        names.clear();
        for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) names << e.name;
        EXPECT_EQ(names, QStringList{QStringLiteral("WALSH")});
        const QStringList left =
            os::listFolder(home.filePath(QStringLiteral("Adding")), QStringLiteral("*"), os::Files | os::Folders);
        EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Adding")))) << "the working area goes with the work";
        stray += static_cast<int>(left.size()) + (QFileInfo::exists(home.filePath(QStringLiteral("Adding"))) ? 1 : 0);
        EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    }
    EXPECT_EQ(halfMade, 0);
    EXPECT_EQ(unregistered, 0);
    std::printf("[ kills ] %d kills: %d half-made, %d left the whole data set, %d left none (%d retries made it), "
                "%d unregistered, %d stray\n",
                kills, halfMade, whole, none, retried, unregistered, stray);
}

} // namespace Xav_Functions_ClientData_tests
