// Rotating internal backups and the restores through the extract area.
#include "app/utilities/DataSetFileName.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/links/clients/Xav_Functions.h"
#include "platform/vb/Text.h"
#include "libs/shared/files/FileAndPath.h"
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/backup/tests/ReadOnlyFolder.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QCryptographicHash>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using BackupPInternal::GetLevelBaseName;

TEST(BackupPInternal, LevelStems)
{
    const struct {
        const char* file;
        const char* stem;
    } cases[] = {
        {"FARM.VDF", "FARM.b"},
        {"MY.FARM.VDF", "MY.FARM.b"},
        {"FARM", "FARM.b"},
        {"Farm.000", "Farm.b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLevelBaseName(QString::fromLatin1(c.file)), QString::fromLatin1(c.stem)) << c.file;
}

class BackupPInternalFolder : public xavtest::BackupFixture {
protected:
    QString level(int n) const { return home(QStringLiteral("FARM.b%1").arg(n, 2, 10, QLatin1Char('0'))); }
    // Which levels exist, 0 to 99.
    QList<int> levels() const
    {
        QList<int> out;
        for (int i = 0; i < 100; ++i)
            if (QFile::exists(level(i))) out << i;
        return out;
    }
    // FARM, known by its identity, backed up to its first level and then
    // emptied of its cows, so that a restore of the level shows.
    void backUpTheFarmAndEmptyItsCows()
    {
        xavora::ClearOpenDataSet();
        setIdentity(m_farm, QStringLiteral("UK123456"));
        registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123456")}});
        ASSERT_TRUE(BackupPInternal::BackupInternal(m_farm));
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
        d->Close();
    }
};

TEST_F(BackupPInternalFolder, BackupsRotateThroughTheLevels)
{
    const QString file = home(QStringLiteral("FARM.txt"));
    write(file, "new");
    QList<int> all;
    for (int i = 0; i < 20; ++i) all << i;
    const struct {
        const char* what;
        QList<int> before;
        QList<int> after;
    } cases[] = {
        {"no levels yet", {}, {0}},
        {"a gap moves up with the levels", {0, 2}, {0, 1, 3}},
        {"twenty levels stay twenty", all, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 100; ++i) QFile::remove(level(i));
        for (int i : c.before) write(level(i), QByteArray::number(i));

        ASSERT_TRUE(BackupPInternal::BackupInternal(file));

        EXPECT_EQ(levels(), c.after);
        // Level 00 is the new archive; each old level moved up one.
        const auto entries = os::zipList(level(0));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.front().name, QStringLiteral("FARM.txt"));
        for (int i : c.before) {
            if (i + 1 < 20) {
                EXPECT_EQ(read(level(i + 1)), QByteArray::number(i));
            }
        }
    }
}

TEST_F(BackupPInternalFolder, RestoreDepthIsZeroToNineteen)
{
    xavora::g->g_lngNoInternalBackups = 30;
    for (long lvl : {20L, -1L}) {
        try {
            BackupPInternal::RestoreInternal(QStringLiteral("FARM"), lvl);
            ADD_FAILURE() << "no error for level " << lvl;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2000);
            EXPECT_TRUE(e.Source().contains(QStringLiteral(": restore depth out of range >") + QString::number(lvl)))
                << e.Source().toStdString();
        }
    }
    // Check only: whether the level file is there, nothing else.
    EXPECT_FALSE(BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 3, true));
    write(level(3), "x");
    EXPECT_TRUE(BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 3, true));
    EXPECT_FALSE(exists(QStringLiteral("backup/tmpo.zip")));
    EXPECT_FALSE(exists(QStringLiteral("Extract")));
}

TEST_F(BackupPInternalFolder, ALevelRestoresTheDataSet)
{
    backUpTheFarmAndEmptyItsCows();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(cows(m_farm).isEmpty());

    ASSERT_TRUE(BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 0));

    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_TRUE(log().contains(QStringLiteral("DataSet FARM restored from Internal Level 0 On ")));
    EXPECT_TRUE(exists(QStringLiteral("FARM.b00")));  // levels are never changed by a restore
    EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
    // The copy of the level the restore worked on goes with it.
    EXPECT_FALSE(exists(QStringLiteral("backup/tmpo.zip")));
}

// A level restored where it cannot be: a disk without room for it, one that
// fills on the way (no file can grow), a program folder that cannot be
// written.  Each is told in words, once, and the data set stays as it was.
TEST_F(BackupPInternalFolder, ARestoreThatCannotBeMadeIsToldInWordsAndTheDataSetStays)
{
    backUpTheFarmAndEmptyItsCows();
    if (HasFatalFailure()) return;
    const QByteArray before = read(m_farm);
    struct Told {
        bool restored = true, told = false, escaped = false;
        std::vector<forms::DialogRequest> asked;
    };
    auto restore = [&] {
        Told t;
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        try {
            t.restored = BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 0, false, &t.told);
        } catch (const vb::Error&) {
            t.escaped = true;
        }
        t.asked = dialogs.Asked();
        return t;
    };
    auto unchanged = [&] {
        EXPECT_EQ(read(m_farm), before);
        EXPECT_FALSE(exists(QStringLiteral("backup/tmpo.zip")));
        EXPECT_FALSE(exists(QStringLiteral("Extract/FARM.VDF")));
    };

    {
        SCOPED_TRACE("no room");
        BackupPBackupDisk::SetDiskSpaceForTests([](const QString&, std::int64_t& cluster, std::int64_t& free) {
            cluster = 512;
            free = 2048;
        });
        const Told t = restore();
        BackupPBackupDisk::SetDiskSpaceForTests({});
        EXPECT_FALSE(t.restored);
        EXPECT_TRUE(t.told);
        ASSERT_EQ(t.asked.size(), 1u);
        EXPECT_TRUE(t.asked[0].prompt.startsWith(QStringLiteral("There is not enough room on ") + os::nativePath(os::appPath())))
            << t.asked[0].prompt.toStdString();
        EXPECT_TRUE(t.asked[0].prompt.endsWith(QStringLiteral("\r\n\r\nNothing has been restored.")));
        unchanged();
    }
    // A disk that fills on the way, and one filled to the byte, where not
    // even the log can grow: told in the restores' own words.
    for (const bool logFull : {false, true}) {
        SCOPED_TRACE(logFull ? "a disk filled to the byte" : "a disk that fills");
        if (logFull) {
            xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
            write(home(QStringLiteral("Orvex.Log")), QByteArray(4096, 'x') + "\r\n");
        }
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit was = limit;
        limit.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const Told t = restore();
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, previousSignal);
        EXPECT_FALSE(t.escaped);
        EXPECT_FALSE(t.restored);
        EXPECT_TRUE(t.told);
        ASSERT_EQ(t.asked.size(), 1u);
        EXPECT_EQ(t.asked[0].prompt, QStringLiteral("There is not enough room on ") + os::nativePath(os::appPath()) +
                                         QStringLiteral(" for this restore.\r\n\r\nNothing has been restored."));
        unchanged();
    }
    {
        SCOPED_TRACE("a program folder that cannot be written");
        xavtest::ReadOnlyFolder readOnly(home(QString()));
        if (!readOnly.Mounted()) GTEST_SKIP() << "no folder can be mounted here";
        const Told t = restore();
        EXPECT_FALSE(t.restored);
        EXPECT_TRUE(t.told);
        ASSERT_EQ(t.asked.size(), 1u);
        EXPECT_EQ(t.asked[0].prompt, QStringLiteral("The program's folder cannot be written:\r\n\r\n") +
                                         os::nativePath(os::appPath()) + QStringLiteral("\r\n\r\nNothing has been restored."));
        unchanged();
    }
}

TEST_F(BackupPInternalFolder, ALevelWithoutTheDatabaseFileChangesNothing)
{
    const QString other = home(QStringLiteral("NOTES.TXT"));
    write(other, "notes");
    os::zipAdd(level(0), {other});
    QFile::remove(other);

    EXPECT_FALSE(BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 0));
    EXPECT_FALSE(exists(QStringLiteral("NOTES.TXT")));
    EXPECT_FALSE(exists(QStringLiteral("backup/tmpo.zip")));
}

TEST_F(BackupPInternalFolder, AnOutsideArchiveClearsTheTransferFilesAndLogsEachFile)
{
    write(home(QStringLiteral("DoThing.txt")), "old command");
    write(home(QStringLiteral("Orvex.TranIn.message")), "old message");
    const QString notes = home(QStringLiteral("staging/NOTES.TXT"));
    QDir().mkpath(home(QStringLiteral("staging")));
    write(notes, "notes");
    const QString zip = home(QStringLiteral("staging/in.zip"));
    os::zipAdd(zip, {notes});

    ASSERT_TRUE(BackupPInternal::RestoreFromExternalZip(zip));

    EXPECT_FALSE(exists(QStringLiteral("DoThing.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Orvex.TranIn.message")));
    EXPECT_EQ(read(home(QStringLiteral("NOTES.TXT"))), QByteArray("notes"));
    EXPECT_TRUE(log().contains(QStringLiteral("NOTES.TXT restored from External Source On ")));
    // An archive that cannot be read puts nothing in place, and says why.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(BackupPInternal::RestoreFromExternalZip(home(QStringLiteral("staging/missing.zip"))));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The archive received\r\n\r\nmissing.zip\r\n\r\ncannot be unpacked: ")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("Nothing has been changed.")));
}

// A data set restored from an outside archive keeps a name the data-set list
// can hold (spaces and the code page's letters); a name it cannot hold is
// set right first, also where a file of that name is in place, and then a
// free name is found, the user told the name it now has; one whose name
// holds nothing a data set's name may hold is refused with the reason.  A
// data set whose identity the list has under a name no longer in place
// takes that line over: one identity, one line.
TEST_F(BackupPInternalFolder, AnOutsideArchivesDataSetKeepsANameTheListCanHoldAndIsToldAnother)
{
    QDir().mkpath(home(QStringLiteral("staging")));
    setIdentity(m_farm, QStringLiteral("UK1"));
    const struct {
        const char* arriving;
        const char* placed;   // "": refused
        const char* inPlace;  // data sets of another identity already there
    } cases[] = {{"LLŶN", "LLN", ""},
                 {"SMITH, SONS", "SMITH SONS", ""},
                 {"Top Field", "Top Field", ""},
                 {"Brook Farm Café", "Brook Farm Café", ""},
                 {"SMITH, SONS", "SMITH SONS(1)", "SMITH, SONS|SMITH SONS"},
                 {"Old.Farm", "OldFarm", "Old.Farm"},
                 {"[FIELD", "FIELD", ""},
                 {"#X", "X", ""},
                 {"MY FARM", "MY FARM", ""},
                 {"O’BRIEN", "O’BRIEN", ""},
                 {"Lough Farm of the Four Fields and the Long Meadow by the River Bann Below the Hill of "
                  "Slemish in the County of Antrim Which Has a Very Long Name Indeed For a Farm Anywhere "
                  "in These Islands or Beyond Them Across the Sea and Its Own Lane to the Road",
                  "Lough Farm of the Four Fields and the Long Meadow by the River B", ""},
                 {"ŶŴ", "", ""}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arriving);
        const QString name = QString::fromUtf8(c.arriving), placed = QString::fromUtf8(c.placed);
        const QString uid = QStringLiteral("UK9%1").arg(++n);
        // The identity listed under a name whose data set is gone.
        registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK1")}, {QStringLiteral("GONE"), uid}});
        QStringList others;
        for (const QString& other : QString::fromUtf8(c.inPlace).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            ASSERT_TRUE(QFile::copy(m_farm, home(other + QStringLiteral(".VDF"))));
            others << other;
        }
        const QString copy = home(QStringLiteral("staging/") + name + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::copy(m_farm, copy));
        setIdentity(copy, uid);
        const QString zip = home(QStringLiteral("staging/in.zip"));
        QFile::remove(zip);
        os::zipAdd(zip, {copy});
        QFile::remove(copy);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
        bool restored = false;
        try {
            restored = BackupPInternal::RestoreFromExternalZip(zip);
        } catch (const vb::Error& e) {
            EXPECT_TRUE(placed.isEmpty()) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().endsWith(Temp_Shared_Stuff::DataSetNameRule())) << e.Description().toStdString();
        }
        for (const QString& other : others) {
            EXPECT_EQ(cows(home(other + QStringLiteral(".VDF"))), QStringList{QStringLiteral("UK1")}) << "left as it was";
            EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(home(other + QStringLiteral(".VDF"))), QStringLiteral("FARM.VDF"));
        }
        const QString list = vb::FromCp1252(read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid))));
        if (placed.isEmpty()) {
            EXPECT_FALSE(restored);
            EXPECT_FALSE(exists(name + QStringLiteral(".VDF")));
        } else {
            EXPECT_TRUE(restored);
            EXPECT_TRUE(exists(placed + QStringLiteral(".VDF")));
            EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(home(placed + QStringLiteral(".VDF"))), placed + QStringLiteral(".VDF"));
            EXPECT_EQ(list.count(QLatin1Char(',') + uid), 1) << list.toStdString();
            EXPECT_TRUE(list.contains(QLatin1Char('\n') + placed + QLatin1Char(','))) << list.toStdString();
            QStringList told;
            for (const forms::DialogRequest& r : dialogs.Asked()) told << r.prompt;
            const QString renamed = QStringLiteral("The data set received as '") + name + QStringLiteral("' has been named '") +
                                    placed + QStringLiteral("'");
            if (placed == name)
                EXPECT_FALSE(told.join(QLatin1Char('|')).contains(QStringLiteral("has been named"))) << told.join(QLatin1Char('|')).toStdString();
            else
                EXPECT_TRUE(told.join(QLatin1Char('|')).contains(renamed)) << told.join(QLatin1Char('|')).toStdString();
            QFile::remove(home(placed + QStringLiteral(".VDF")));
        }
        for (const QString& other : others) QFile::remove(home(other + QStringLiteral(".VDF")));
        EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    }
}

// A backup archive written by the engine's previous SQLite core restores and
// opens; a damaged data set received is refused, said so, and left as it came.
TEST_F(BackupPInternalFolder, AnOlderCoresArchiveRestoresAndADamagedDataSetIsRefused)
{
    const QString compat = QStringLiteral(XAVORA_SOURCE_DIR "/platform/jet/tests/data/compat/");
    const QString before = ulvshared::DataSetPassword();
    ulvshared::SetDataSetPassword(QStringLiteral("herd-pass"));   // the fixtures' password
    struct Restore {
        QString password;
        ~Restore() { ulvshared::SetDataSetPassword(password); }
    } restore{before};
    xavora::ClearOpenDataSet();
    ASSERT_TRUE(QFile::remove(m_farm));
    QDir().mkpath(home(QStringLiteral("staging")));

    const QString zip = home(QStringLiteral("staging/backup.zip"));
    ASSERT_TRUE(QFile::copy(compat + QStringLiteral("backup.zip"), zip));
    forms::ScriptedDialogs quiet;
    ASSERT_TRUE(BackupPInternal::RestoreFromExternalZip(zip));
    {
        auto d = jet::Database::Open(m_farm, QStringLiteral("herd-pass"));
        auto rs = d->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Animal"), jet::dbOpenSnapshot);
        EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 404);
    }
    EXPECT_TRUE(quiet.Asked().empty());

    // The same data set with a page torn, received under another name.
    const QString torn = home(QStringLiteral("staging/TORN.VDF"));
    ASSERT_TRUE(QFile::copy(compat + QStringLiteral("page4k.vdf"), torn));
    {
        QFile f(torn);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(6 * 4096 + 100);
        f.write(QByteArray(32, '\x11'));
    }
    QFile f(torn);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    const QString second = home(QStringLiteral("staging/torn.zip"));
    os::zipAdd(second, {torn});
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(BackupPInternal::RestoreFromExternalZip(second));
    EXPECT_FALSE(exists(QStringLiteral("TORN.VDF")));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("is damaged and cannot be used")));
    EXPECT_TRUE(log().contains(QStringLiteral("Extracted data set refused (damaged): TORN.VDF")));
    // The log tells the refusal, and no restore.
    EXPECT_FALSE(log().contains(QStringLiteral("TORN.VDF restored from External Source"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Nothing of torn.zip restored from External Source On "))) << log().toStdString();
    // Nothing of it stays in the extract area; the file received is as it came.
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    QFile left(torn);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(left.readAll(), QCryptographicHash::Sha256), digest);
}

} // namespace
