// The extract area (what goes where, what is refused) and the live-data copy.
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/startup/VarSet.h"
#include "app/utilities/DataSetFileName.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class BackupPMainFolder : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        BackupPMain::PrepareExtractArea();
    }
    QString extract(const QString& name) const { return os::joinPath(BackupPMain::ExtractFolder(), name); }
    // A data set arriving in the extract area, with its identity.
    void arrive(const QString& name, const QString& uid, const QString& tag = QStringLiteral("NEW"))
    {
        auto d = jet::Database::Create(extract(name), ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES (") + ulvshared::SqlQuote(tag) + QLatin1Char(')'),
                   jet::dbFailOnError);
        d->Close();
        setIdentity(extract(name), uid);
    }
};

TEST_F(BackupPMainFolder, EachKindOfFileGoesToItsPlaceAndTheRestStays)
{
    const char* plain[] = {"BMAR01.ULV", "LOGO.JPG", "NOTES.TXT", "SMARTEST.TXT", "X.OCX", "LIB.DLL", "RUN.EXE",
                           "SETUP.SH", "DoThing.txt", "AutoUpdate.txt", "Orvex.TranIn.message", "noAutoUpdate.ulv",
                           "a..b.txt", "C:evil.txt", "sub\\evil.txt"};
    auto arriveAll = [&] {
        BackupPMain::PrepareExtractArea();
        arrive(QStringLiteral("HILL.VDF"), QStringLiteral("UK999"));
        // Written by their native names: a backslash is part of the name here.
        for (const char* n : plain) {
            QFile f(QDir(os::nativePath(BackupPMain::ExtractFolder())).filePath(QString::fromLatin1(n)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n;
            f.write(n);
        }
    };
    arriveAll();

    const struct {
        const char* file;
        const char* landsAt;  // under the program folder; empty: stays in the extract area only
    } cases[] = {
        {"BMAR01.ULV", "Advanced Reports/BMAR01.ULV"},
        {"LOGO.JPG", "Graphics/LOGO.JPG"},
        {"NOTES.TXT", "NOTES.TXT"},
        {"SMARTEST.TXT", "SMARTEST.TXT"},
        {"HILL.VDF", "HILL.VDF"},
        {"X.OCX", ""}, {"LIB.DLL", ""}, {"RUN.EXE", ""}, {"SETUP.SH", ""},
        {"DoThing.txt", ""}, {"AutoUpdate.txt", ""}, {"Orvex.TranIn.message", ""}, {"noAutoUpdate.ulv", ""},
        {"a..b.txt", ""}, {"C:evil.txt", ""}, {"sub\\evil.txt", ""},
    };

    ASSERT_TRUE(BackupPMain::MoveFromExtractArea());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        if (*c.landsAt) {
            EXPECT_TRUE(exists(QString::fromLatin1(c.landsAt)));
        } else {
            EXPECT_FALSE(exists(name));
        }
        // What was put in place leaves the extract area; the rest stays there.
        EXPECT_EQ(QFile::exists(QDir(os::nativePath(BackupPMain::ExtractFolder())).filePath(name)), !*c.landsAt);
    }
    EXPECT_FALSE(exists(QStringLiteral("ReRunSPOOL")));
    EXPECT_FALSE(exists(QStringLiteral("evil.txt")));
    EXPECT_FALSE(exists(QStringLiteral("sub/evil.txt")));
    EXPECT_TRUE(log().contains(QStringLiteral("Extracted file left in the Extract area: X.OCX")));
    EXPECT_TRUE(log().contains(QStringLiteral("Extracted file refused (its name holds a folder): a..b.txt")));

    // With a destination folder every kind that is put in place lands there.
    const QString dest = home(QStringLiteral("dest"));
    QDir().mkpath(dest);
    arriveAll();
    ASSERT_TRUE(BackupPMain::MoveFromExtractArea(dest));
    QStringList landed = QDir(dest).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(landed, (QStringList{QStringLiteral("BMAR01.ULV"), QStringLiteral("HILL.VDF"), QStringLiteral("LOGO.JPG"),
                                   QStringLiteral("NOTES.TXT"), QStringLiteral("SMARTEST.TXT")}));
}

// A data set put in place from the extract area (a restore, a transfer in)
// is readable by its owner alone, whatever mode it arrived with.
TEST_F(BackupPMainFolder, AnArrivingDataSetIsReadableByItsOwnerAlone)
{
    arrive(QStringLiteral("HILL.VDF"), QStringLiteral("UK999"));
    ASSERT_TRUE(QFile::setPermissions(extract(QStringLiteral("HILL.VDF")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(BackupPMain::MoveFromExtractArea());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(home(QStringLiteral("HILL.VDF"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The extract area is its owner's alone, and holds nothing once the data set is in place.
    ASSERT_EQ(::stat(QFile::encodeName(os::nativePath(BackupPMain::ExtractFolder())).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_TRUE(QDir(m_home.path()).entryList({QStringLiteral(".*arriving")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A data set received that cannot be used refuses the whole arrival: the user
// is told the cause, nothing is put in place, and the extract area is emptied.
TEST_F(BackupPMainFolder, ADataSetThatCannotBeUsedRefusesTheWholeArrivalAndSaysWhy)
{
    const QString compat = QStringLiteral(XAVORA_SOURCE_DIR "/platform/jet/tests/data/compat/page4k.vdf");
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* said;
        const char* logged;
    } cases[] = {
        {"a page torn",
         [&](const QString& path) {
             // The fixture's data set, with the password it was made with.
             ulvshared::SetDataSetPassword(QStringLiteral("herd-pass"));
             QFile::copy(compat, path);
             QFile f(path);
             f.open(QIODevice::ReadWrite);
             f.seek(6 * 4096 + 100);
             f.write(QByteArray(32, '\x11'));
         },
         "is damaged and cannot be used. Nothing has been changed.", "(damaged)"},
        {"made with another password",
         [&](const QString& path) {
             auto d = jet::Database::Create(path, QStringLiteral("another password"));
             d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
             d->Close();
         },
         "cannot be opened with this installation's password", "(wrong password)"},
        {"no data set at all", [&](const QString& path) { write(path, "FAKE.VDF"); },
         "cannot be opened with this installation's password", "(wrong password)"},
    };
    const QString password = ulvshared::DataSetPassword();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ulvshared::SetDataSetPassword(password);
        const QByteArray before = read(m_farm);
        BackupPMain::PrepareExtractArea();
        write(extract(QStringLiteral("NOTES.TXT")), "notes");
        arrive(QStringLiteral("HILL.VDF"), QStringLiteral("UK999"));
        c.make(extract(QStringLiteral("FARM.VDF")));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);

        EXPECT_FALSE(BackupPMain::MoveFromExtractArea());

        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The data set received\r\n\r\nFARM.VDF\r\n\r\n")));
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QString::fromLatin1(c.said))) << dialogs.LastAsked().prompt.toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("Extracted data set refused ") + QString::fromLatin1(c.logged) +
                                   QStringLiteral(": FARM.VDF")));
        EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
        EXPECT_FALSE(exists(QStringLiteral("NOTES.TXT")));
        EXPECT_FALSE(exists(QStringLiteral("HILL.VDF")));
        EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
        ulvshared::SetDataSetPassword(password);
        EXPECT_EQ(read(m_farm), before);
    }
}

// The data set's own level or backup, brought back with blnReplaceSameName,
// replaces the data set of its name even when it carries no identity (taken
// before the data set had one), and takes the identity of the one it replaces.
TEST_F(BackupPMainFolder, ADataSetsOwnBackupReplacesItAndKeepsItsIdentity)
{
    setIdentity(m_farm, QStringLiteral("UK123"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123")}});
    arrive(QStringLiteral("FARM.VDF"), QString(), QStringLiteral("OLDER"));

    ASSERT_TRUE(BackupPMain::MoveFromExtractArea(QString(), false, true));

    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("OLDER")});
    EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));

    // One of another identity, unregistered, still never replaces it: it
    // lands under a free name, told.
    BackupPMain::PrepareExtractArea();
    arrive(QStringLiteral("FARM.VDF"), QStringLiteral("UK999"), QStringLiteral("OTHER"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(BackupPMain::MoveFromExtractArea(QString(), false, false));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The data set received as 'FARM' has been named 'FARM(1)': "
                                                         "a different data set already has the name FARM."));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("OLDER")});
    EXPECT_EQ(cows(home(QStringLiteral("FARM(1).VDF"))), QStringList{QStringLiteral("OTHER")});
}

// Names set right to one another's: the farm that arrives as HILL keeps
// HILL, [HILL and #HILL land under free names (never over each other, nor
// over a user's HILL(1) of another identity beside them), and each rename is
// told; a name set right is checked against the rule's length too.  The
// restore of a backup set (its own data sets) and a transfer in alike.
TEST_F(BackupPMainFolder, NamesSetRightToAnotherArrivalsNameNeverTakeItAndAreTold)
{
    const QString longest(Temp_Shared_Stuff::kDataSetNameMaxLength, QLatin1Char('L'));
    for (const bool ownSets : {true, false}) {
        SCOPED_TRACE(ownSets ? "backup set" : "transfer");
        for (const QString& f : QDir(home(QString())).entryList({QStringLiteral("*.VDF")}, QDir::Files))
            if (f != QStringLiteral("FARM.VDF")) QFile::remove(home(f));
        write(home(QStringLiteral("HILL(1).VDF")), "a user's file");
        registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK1")}});
        BackupPMain::PrepareExtractArea();
        arrive(QStringLiteral("[HILL.VDF"), QStringLiteral("UK71"), QStringLiteral("BRACKET"));
        arrive(QStringLiteral("HILL.VDF"), QStringLiteral("UK72"), QStringLiteral("HILL"));
        arrive(QStringLiteral("#HILL.VDF"), QStringLiteral("UK73"), QStringLiteral("HASH"));
        arrive(QStringLiteral("#") + longest + QStringLiteral(".VDF"), QStringLiteral("UK74"), QStringLiteral("LONG HASH"));
        arrive(longest + QStringLiteral(".VDF"), QStringLiteral("UK75"), QStringLiteral("LONG"));

        forms::ScriptedDialogs dialogs;
        QStringList told;
        for (int i = 0; i < 3; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest& r) {
                told << r.prompt;
                return forms::DialogAnswer{forms::vbOK};
            });
        ASSERT_TRUE(BackupPMain::MoveFromExtractArea(QString(), false, ownSets));
        EXPECT_EQ(dialogs.Pending(), 0);

        EXPECT_EQ(cows(home(QStringLiteral("HILL.VDF"))), QStringList{QStringLiteral("HILL")});
        EXPECT_EQ(read(home(QStringLiteral("HILL(1).VDF"))), QByteArray("a user's file"));
        QStringList free{cows(home(QStringLiteral("HILL(2).VDF"))).value(0), cows(home(QStringLiteral("HILL(3).VDF"))).value(0)};
        free.sort();
        EXPECT_EQ(free, (QStringList{QStringLiteral("BRACKET"), QStringLiteral("HASH")}));
        EXPECT_EQ(cows(home(longest + QStringLiteral(".VDF"))), QStringList{QStringLiteral("LONG")});
        const QString longFree = longest.left(longest.size() - 3) + QStringLiteral("(1)");
        EXPECT_EQ(cows(home(longFree + QStringLiteral(".VDF"))), QStringList{QStringLiteral("LONG HASH")});
        // Each name set right is told with the name it now has.
        for (const QString& given : {QStringLiteral("[HILL"), QStringLiteral("#HILL"), QStringLiteral("#") + longest}) {
            bool named = false;
            for (const QString& t : told)
                if (t.startsWith(QStringLiteral("The data set received as '") + given + QStringLiteral("' has been named '")))
                    named = true;
            EXPECT_TRUE(named) << given.toStdString() << "\n" << told.join('\n').toStdString();
        }
        EXPECT_TRUE(told.join('\n').contains(QStringLiteral("' has been named '") + longFree + QStringLiteral("'")));
        QStringList listed;
        for (const auto& e : VarSet::GetDataSetList()) listed << e.name;
        for (const QString& n : {QStringLiteral("HILL"), QStringLiteral("HILL(2)"), QStringLiteral("HILL(3)"), longest, longFree})
            EXPECT_TRUE(listed.contains(n)) << n.toStdString() << ": " << listed.join(',').toStdString();
    }
}

// Two farms whose names only capitals make alike ("\u00DF" is "SS" in
// capitals) arrive together: neither is taken for the other's copy, and each
// lands under its own name with its own rows, listed or new.
TEST_F(BackupPMainFolder, NamesThatOnlyCapitalsMakeAlikeAreTwoDataSets)
{
    const QString sharp = QStringLiteral("STRA\u00DFE"), plain = QStringLiteral("STRASSE");
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "new");
        for (const QString& n : {sharp, plain}) QFile::remove(home(n + QStringLiteral(".VDF")));
        registerDataSets(listed ? QList<QPair<QString, QString>>{{sharp, QStringLiteral("UK81")}, {plain, QStringLiteral("UK82")}}
                                : QList<QPair<QString, QString>>{});
        BackupPMain::PrepareExtractArea();
        arrive(sharp + QStringLiteral(".VDF"), QStringLiteral("UK81"), QStringLiteral("SHARP"));
        arrive(plain + QStringLiteral(".VDF"), QStringLiteral("UK82"), QStringLiteral("PLAIN"));
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(BackupPMain::MoveFromExtractArea());
        EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
        EXPECT_EQ(cows(home(sharp + QStringLiteral(".VDF"))), QStringList{QStringLiteral("SHARP")});
        EXPECT_EQ(cows(home(plain + QStringLiteral(".VDF"))), QStringList{QStringLiteral("PLAIN")});
    }
}

TEST_F(BackupPMainFolder, AnArrivingDataSetNeverOverwritesADifferentOne)
{
    // FARM.VDF of the program folder holds the row "UK1".
    const struct {
        const char* what;
        QList<QPair<QString, QString>> registered;
        bool hillThere;
        const char* farmGets;       // the rows FARM.VDF holds afterwards
        bool copyAsFarm1;
        bool hillRemains;
    } cases[] = {
        {"registered under its own name", {{QStringLiteral("FARM"), QStringLiteral("UK777")}}, false, "NEW", false, false},
        {"not registered", {}, false, "UK1", true, false},
        // Asked, and taken in as HILL (the user says yes): the table's FARM stays.
        {"registered under another name", {{QStringLiteral("HILL"), QStringLiteral("UK777")}}, true, "UK1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackupPMain::PrepareExtractArea();
        QFile::remove(home(QStringLiteral("FARM(1).VDF")));
        registerDataSets(c.registered);
        if (c.hillThere) write(home(QStringLiteral("HILL.VDF")), "hill");
        arrive(QStringLiteral("FARM.VDF"), QStringLiteral("UK777"));
        // The program folder's FARM.VDF is a different data set.
        {
            auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
            d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
            d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK1')"), jet::dbFailOnError);
            d->Close();
        }
        setIdentity(m_farm, QStringLiteral("UK000"));

        // Asked about the copy of HILL; told the free name it lands under.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(c.hillThere ? forms::vbYes : forms::vbOK);
        ASSERT_TRUE(BackupPMain::MoveFromExtractArea());
        EXPECT_EQ(dialogs.Asked().size(), c.hillThere || c.copyAsFarm1 ? 1u : 0u);
        if (c.copyAsFarm1) EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("'FARM(1)'")));

        EXPECT_EQ(cows(m_farm), QStringList{QString::fromLatin1(c.farmGets)});
        EXPECT_EQ(exists(QStringLiteral("FARM(1).VDF")), c.copyAsFarm1);
        if (c.copyAsFarm1) {
            EXPECT_EQ(cows(home(QStringLiteral("FARM(1).VDF"))), QStringList{QStringLiteral("NEW")});
        }
        EXPECT_EQ(exists(QStringLiteral("HILL.VDF")), c.hillRemains);
        if (c.hillRemains) {
            EXPECT_EQ(cows(home(QStringLiteral("HILL.VDF"))), QStringList{QStringLiteral("NEW")});
        }
    }
}

// A copy of a data set that arrives under another name replaces that data set
// only when the user says so, and then under the data set's own name: the
// data-set list and the backup levels stay the data set's.
TEST_F(BackupPMainFolder, ACopyUnderAnotherNameReplacesItsDataSetOnlyWhenTheUserSaysSo)
{
    setIdentity(m_farm, QStringLiteral("UK123"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123")}});
    write(home(QStringLiteral("FARM.b00")), "level 00");
    const QByteArray list = read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid)));
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbYes ? "replaced" : "kept");
        BackupPMain::PrepareExtractArea();
        arrive(QStringLiteral("FARM2.VDF"), QStringLiteral("UK123"), QStringLiteral("COPY"));
        write(extract(QStringLiteral("NOTES.TXT")), "notes");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(answer);

        EXPECT_EQ(BackupPMain::MoveFromExtractArea(), answer == forms::vbYes);

        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const forms::DialogRequest& asked = dialogs.LastAsked();
        EXPECT_TRUE(asked.prompt.startsWith(QStringLiteral("The data set received\r\n\r\nFARM2.VDF\r\n\r\n")))
            << asked.prompt.toStdString();
        EXPECT_TRUE(asked.prompt.contains(QStringLiteral("is a copy of the data set FARM under another name")));
        EXPECT_TRUE(asked.prompt.endsWith(QStringLiteral("Do you wish to replace FARM with it?")));
        EXPECT_EQ(asked.buttons, forms::vbQuestion | forms::vbYesNo);
        EXPECT_EQ(cows(m_farm), QStringList{answer == forms::vbYes ? QStringLiteral("COPY") : QStringLiteral("UK1")});
        EXPECT_EQ(exists(QStringLiteral("NOTES.TXT")), answer == forms::vbYes) << "the arrival is taken whole or not at all";
        EXPECT_FALSE(exists(QStringLiteral("FARM2.VDF")));
        EXPECT_FALSE(exists(QStringLiteral("FARM2(1).VDF")));
        EXPECT_EQ(read(home(QStringLiteral("FARM.b00"))), QByteArray("level 00"));
        EXPECT_EQ(read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid))), list);
        EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));
        EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
        QFile::remove(home(QStringLiteral("NOTES.TXT")));
    }
}

// What a backup or restore stopped outright left behind goes at the next
// start: the extract area with all it holds (a folder an archive brought
// too), the working archives, the working copies beside the data sets, the
// writers' temporary files and the empty working folders; the data sets,
// their levels, the conversion's backups and the other files stay.
TEST_F(BackupPMainFolder, TheWorkingFilesOfAStoppedRestoreGoAtTheNextStart)
{
    QDir().mkpath(home(QStringLiteral("backup")));
    QDir().mkpath(home(QStringLiteral("Extract/FARM")));
    QDir().mkpath(home(QStringLiteral("Backup/Compacting")));
    QDir().mkpath(home(QStringLiteral("Adding")));
    QDir().mkpath(home(QStringLiteral("Graphics")));
    const QString packing = vb::WorkingFolderIn(home(QStringLiteral("SPOOL")), QStringLiteral("Packing"));
    const QString unpacking = vb::WorkingFolderIn(home(QStringLiteral("backup")), QStringLiteral("update-kQz8Tw"));
    const QString converting = vb::WorkingFolderIn(home(QStringLiteral("backup")), QStringLiteral("Converting"));
    for (const QString& folder : {packing, unpacking, converting}) QDir().mkpath(folder);
    // The working files of the program and of the libraries it writes with,
    // by the names the program gives them: the working files beside their
    // targets (and the zip library's temporary beside one), a download's
    // and an attachment's ".part", the packing of a mailed data set, the
    // update's unpacking folder, the conversion's copy.
    auto working = [&](const char* target) {
        return QDir(home(QString())).relativeFilePath(vb::WorkingNameBeside(home(QString::fromLatin1(target)))).toStdString();
    };
    std::vector<std::string> own{working("backup/tmp.zip") + ".a81kz0", working("backup/FARM.VDZ"), working("filedata.ulv"),
                                 working(".FARM.VDF.arriving"), working("Graphics/LOGO.JPG"),
                                 QDir(home(QString())).relativeFilePath(packing + QStringLiteral("/FARM.VDF")).toStdString(),
                                 QDir(home(QString())).relativeFilePath(unpacking + QStringLiteral("/Xavora")).toStdString(),
                                 QDir(home(QString())).relativeFilePath(converting + QStringLiteral("/FARM.VDF")).toStdString(),
                                 QDir(home(QString())).relativeFilePath(converting + QStringLiteral("/FARM.VDF-journal")).toStdString(),
                                 QFileInfo(vb::SetAsideNameOf(m_farm)).fileName().toStdString()};
    std::vector<const char*> stray{"Extract/FARM.VDF", "Extract/Orvex.TranIn.message", "Extract/.hidden", "Extract/FARM/FARM.VDF",
                                   "Backup/Compacting/FARM.VDF",
                                   "backup/tmp.zip", "backup/tmpo.zip", "backup/tmpi.zip", "backup/tmpti.zip", ".FARM.VDF.arriving",
                                   ".HILL.VDF.arriving", "SPOOL/FARM.VDF.at.part", "SPOOL/Orvex.zip.at.part"};
    for (const std::string& name : own) stray.push_back(name.c_str());
    // Names like a writer's temporary that no writer of the program gives.
    const char* kept[] = {"FARM.b00", "backup/FARM.VDZ", "NOTES.TXT", "FARM.VDF.arriving", "backup/FARM.000004.000005.000053",
                          "SPOOL/FARM.VDF.at", "Orvex.TranIn.message", "Graphics/LOGO.JPG", "filedata.ulv", "readme.backup",
                          "backup/tmp.zip.a81kz0", "backup/FARM.VDZ.Qx0rTb", "filedata.ulv.PqRsTu", "Graphics/LOGO.JPG.zzzzz9",
                          "backup/FARM.VDF.Compact", "TEMP_CDLZIP_PC1", "backup/Converting/FARM.VDF"};
    QDir().mkpath(home(QStringLiteral("backup/Converting")));
    for (const char* name : stray) write(home(QString::fromLatin1(name)), name);
    for (const char* name : kept) write(home(QString::fromLatin1(name)), name);
    os::setReadOnly(home(QStringLiteral("Extract/FARM.VDF")), true);
    const QByteArray farm = read(m_farm);
    // A data set that a conversion's restore set aside, stopped before the
    // backup took its place, gets its name back, under the name it has now
    // and the one earlier versions gave it; beside the backup put in place
    // (FARM's set-aside copy above) it is a working file.
    for (const char* name : {"HILL.VDF", "MEAD.VDF"}) {
        MakeDataSet(home(QString::fromLatin1(name)), ulvshared::DataSetPassword());
        setIdentity(home(QString::fromLatin1(name)), QString::fromLatin1(name));
    }
    ASSERT_TRUE(QFile::rename(home(QStringLiteral("HILL.VDF")), vb::SetAsideNameOf(home(QStringLiteral("HILL.VDF")))));
    ASSERT_TRUE(QFile::rename(home(QStringLiteral("MEAD.VDF")), home(QStringLiteral("MEAD.VDF.failed"))));

    BackupPMain::RemoveStrayWorkingFiles();
    for (const char* name : {"HILL.VDF", "MEAD.VDF"}) {
        EXPECT_TRUE(exists(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(QFileInfo::exists(vb::SetAsideNameOf(home(QString::fromLatin1(name))))) << name;
    }
    EXPECT_FALSE(exists(QStringLiteral("MEAD.VDF.failed")));

    for (const char* name : stray) EXPECT_FALSE(exists(QString::fromLatin1(name))) << name;
    for (const char* folder : {"Extract", "Backup/Compacting", "Adding"})
        EXPECT_FALSE(exists(QString::fromLatin1(folder))) << folder;
    for (const QString& folder : {packing, unpacking, converting}) EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    for (const char* name : kept) EXPECT_TRUE(exists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(read(m_farm), farm);
    EXPECT_TRUE(log().contains(QStringLiteral("Working file left by an unfinished backup or restore removed: ") +
                               home(QStringLiteral("backup/tmpo.zip"))));
    // Nothing to remove: nothing happens.
    EXPECT_NO_THROW(BackupPMain::RemoveStrayWorkingFiles());
}

// Runs only as the program killed by the test below: an internal backup of
// the file named, which the test stops outright while it is written.
TEST(BackupPMainStoppedBackup, DISABLED_BacksUpTheFileNamed)
{
    const QString file = qEnvironmentVariable("XAVORA_BACKED_UP_FILE");
    ASSERT_FALSE(file.isEmpty());
    xavora::CreateGlobalObjects();
    BackupPInternal::BackupInternal(file);
    FAIL() << "the backup was not stopped";
}

// A backup killed while the zip library writes its archive leaves the
// archive's working file (the library's temporary beside it, named from
// it); the next start removes it.
TEST_F(BackupPMainFolder, ABackupKilledWhileItsArchiveIsWrittenLeavesNothingAfterTheNextStart)
{
    const QString big = home(QStringLiteral("BIG.DAT"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QRandomGenerator noise(7);
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < 96; ++i) {
            noise.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            ASSERT_EQ(f.write(chunk), chunk.size());
        }
    }
    QDir().mkpath(home(QStringLiteral("backup")));
    const QDir backup(home(QStringLiteral("backup")));
    auto temporaries = [&] { return backup.entryList({QLatin1String(vb::kWorkingNamePrefix) + QStringLiteral("*.tmpi.zip.*")}, QDir::Files | QDir::Hidden); };

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_BACKED_UP_FILE"), big);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=BackupPMainStoppedBackup.DISABLED_BacksUpTheFileNamed")});
    ASSERT_TRUE(child.waitForStarted());
    QDeadlineTimer deadline(120000);
    while (temporaries().isEmpty() && child.state() != QProcess::NotRunning && !deadline.hasExpired()) QThread::usleep(500);
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    ASSERT_FALSE(temporaries().isEmpty()) << "killed before or after the archive was written";

    BackupPMain::RemoveStrayWorkingFiles();
    EXPECT_EQ(backup.entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(exists(QStringLiteral("BIG.DAT")));
    EXPECT_FALSE(exists(QStringLiteral("BIG.b00")));
}

// One file received (a data set that came by mail) goes through the same
// checked way: a sound one is put in place, one that cannot be used is
// refused with its cause; the file received is gone either way.
TEST_F(BackupPMainFolder, AFileReceivedIsTakenThroughTheExtractAreaWithItsChecks)
{
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK777")}});
    const QString spool = home(QStringLiteral("SPOOL"));
    QDir().mkpath(spool);
    const QString sound = os::joinPath(spool, QStringLiteral("FARM.VDF.at"));
    {
        auto d = jet::Database::Create(sound, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('MAILED')"), jet::dbFailOnError);
        d->Close();
        setIdentity(sound, QStringLiteral("UK777"));
    }
    ASSERT_TRUE(BackupPMain::TakeThroughExtractArea(sound, QStringLiteral("FARM.VDF")));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("MAILED")});
    EXPECT_FALSE(QFile::exists(sound));

    const QByteArray before = read(m_farm);
    const QString damaged = os::joinPath(spool, QStringLiteral("FARM.VDF.at"));
    write(damaged, QByteArray(8192, 'x'));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(BackupPMain::TakeThroughExtractArea(damaged, QStringLiteral("FARM.VDF")));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The data set received\r\n\r\nFARM.VDF")));
    EXPECT_EQ(read(m_farm), before);
    EXPECT_FALSE(QFile::exists(damaged));
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
}

// Another program, started by the test below: tries for a write lock on the
// whole data set named by XAVORA_TRY_LOCK, as an engine does before it
// changes the file's journal or removes its log, and prints whether it got it.
TEST(BackupPMainOtherProgram, DISABLED_TriesToLockTheDataSet)
{
    const int fd = ::open(QFile::encodeName(qEnvironmentVariable("XAVORA_TRY_LOCK")).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    printf("write lock %s\n", ::fcntl(fd, F_SETLK, &fl) == 0 ? "taken" : "refused");
    fflush(stdout);
    ::close(fd);
}

TEST_F(BackupPMainFolder, ADataSetInUseIsNotReplaced)
{
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK777")}});
    arrive(QStringLiteral("FARM.VDF"), QStringLiteral("UK777"));
    write(extract(QStringLiteral("NOTES.TXT")), "notes");
    auto inUse = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
    ASSERT_TRUE(inUse->TableExists(QStringLiteral("Cows")));
    inUse->BeginTrans();
    inUse->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK2')"), jet::dbFailOnError);
    inUse->CommitTrans();

    try {
        BackupPMain::MoveFromExtractArea();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 70);
        EXPECT_TRUE(e.Source().contains(QStringLiteral("MoveFromExtractArea")));
        // The data set is named by its path on this system.
        EXPECT_EQ(e.Description(), QStringLiteral("Permission denied: ") + m_farm + QStringLiteral(" is in use"));
    }
    // Nothing of the refused arrival stays behind: no copy in the extract
    // area, no working copy beside the data set.
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_TRUE(QDir(m_home.path()).entryList({QStringLiteral(".*arriving")}, QDir::Files | QDir::Hidden).isEmpty());
    // Asking whether the data set is in use left this program's hold on it:
    // another program still cannot take the file from under it.
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_TRY_LOCK"), m_farm);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=BackupPMainOtherProgram.DISABLED_TriesToLockTheDataSet")});
    ASSERT_TRUE(other.waitForFinished(60000));
    const QString out = QString::fromUtf8(other.readAll());
    EXPECT_EQ(other.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("write lock refused"))) << out.toStdString();
    inUse->Close();
    EXPECT_EQ(cows(m_farm), (QStringList{QStringLiteral("UK1"), QStringLiteral("UK2")}));
}

TEST_F(BackupPMainFolder, DiskFreeSpaceShowsTheVolumesGeometry)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    BackupPMain::ShowDiskFreeSpace(m_home.path());
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("GetDiskFreeSpace ret: 1 spc: ")));
    EXPECT_TRUE(dialogs.Asked()[0].prompt.endsWith(QStringLiteral(" Type: 3")));
    EXPECT_TRUE(dialogs.Asked()[1].prompt.startsWith(QStringLiteral("Cluster Size: ")));
}

TEST_F(BackupPMainFolder, NothingIsWrittenIntoTheProgramsOwnFolder)
{
    write(extract(QStringLiteral("NOTES.TXT")), "notes");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);

    EXPECT_FALSE(BackupPMain::MoveFromExtractArea(QCoreApplication::applicationDirPath()));

    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The files received cannot be put in place")));
    EXPECT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("NOTES.TXT"))));
}

// The backup a conversion took goes back wherever the data set was, even
// beside the program itself: it was never received from outside.
TEST_F(BackupPMainFolder, TheProgramsOwnBackupGoesBackBesideTheProgram)
{
    const QString name = QStringLiteral("OWNBACKUP%1.TXT").arg(QCoreApplication::applicationPid());
    const QString landed = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    write(extract(name), "own");
    forms::ScriptedDialogs dialogs;

    EXPECT_TRUE(BackupPMain::MoveFromExtractArea(QCoreApplication::applicationDirPath(), true));

    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(QFile::exists(landed));
    QFile::remove(landed);
}

TEST_F(BackupPMainFolder, PreparingTheExtractAreaEmptiesIt)
{
    write(extract(QStringLiteral("OLD.TXT")), "old");
    os::setReadOnly(extract(QStringLiteral("OLD.TXT")), true);
    BackupPMain::PrepareExtractArea();
    EXPECT_TRUE(QDir(BackupPMain::ExtractFolder()).isEmpty(QDir::Files | QDir::Hidden));
}

TEST_F(BackupPMainFolder, LiveCopiesAreRefreshedOnlyWhereTheyExist)
{
    const QString copies = home(QStringLiteral("COPIES"));
    QDir().mkpath(copies);
    write(home(QStringLiteral("copylivedata.ulv")),
          (QStringLiteral(" ") + copies + QStringLiteral(" |BAK\r\n\r\n") + copies + QStringLiteral("\r\n") +
           home(QStringLiteral("MISSING")) + QStringLiteral("\r\n"))
              .toLocal8Bit());

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // FARM.BAK is not there yet: no copy is made; the missing folder is reported.
    BackupPMain::CopyLiveData(QStringLiteral("FARM.VDF"));
    EXPECT_FALSE(QFile::exists(copies + QStringLiteral("/FARM.BAK")));
    EXPECT_FALSE(QFile::exists(copies + QStringLiteral("/FARM.VDF")));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
        QStringLiteral("Unable to copy Data, the directory does not exist\r\n\r\n")));

    write(copies + QStringLiteral("/FARM.BAK"), "stale");
    dialogs.Answer(forms::vbOK);
    BackupPMain::CopyLiveData(QStringLiteral("FARM.VDF"));
    EXPECT_EQ(read(copies + QStringLiteral("/FARM.BAK")), read(m_farm));
    EXPECT_FALSE(QFile::exists(copies + QStringLiteral("/FARM.VDF")));
}

// A refreshed copy that cannot be written (its disk full) is told, and the
// close-down's other copies still go.
TEST_F(BackupPMainFolder, ALiveCopyThatCannotBeWrittenIsTold)
{
    const QString copies = home(QStringLiteral("COPIES"));
    QDir().mkpath(copies);
    write(copies + QStringLiteral("/FARM.VDF"), "stale");
    write(home(QStringLiteral("copylivedata.ulv")), (copies + QStringLiteral("\r\n")).toLocal8Bit());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool escaped = false;
    try {
        BackupPMain::CopyLiveData(QStringLiteral("FARM.VDF"));
    } catch (...) {
        escaped = true;
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(escaped);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to copy Data to\r\n\r\n") + copies))
        << dialogs.LastAsked().prompt.toStdString();
}

} // namespace
