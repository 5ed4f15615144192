// The conversion driver and its chain: refusals, the run from the entry row,
// the statements after the rows, the backup kept or deleted, and a failing
// step that puts the data set back exactly as it was.
#include "app/Globals.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/startup/ReferenceData.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace driver_tests {

using namespace Update_DataSet;

namespace {

// Every table's columns and rows, to compare a data set before and after.
QString dump(const QString& path)
{
    auto d = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
    QString out;
    for (const QString& table : d->TableNames()) {
        out += table + QLatin1Char(':');
        for (const auto& field : d->FieldsOf(table))
            out += QLatin1Char(' ') + field.first.name;
        out += QLatin1Char('\n');
        auto rs = d->OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']'),
                                   jet::dbOpenSnapshot);
        while (!rs->EOF_()) {
            for (long i = 0; i < rs->Fields().Count(); ++i)
                out += QLatin1Char('|') + vb::CStr(rs->Fields(i).Value());
            out += QLatin1Char('\n');
            rs->MoveNext();
        }
    }
    d->Close();
    return out;
}


// An empty data set "Farm.VDF" in a program folder of its own (which gets
// the conversion's backup and log), opened as the program's data set, with
// the end of the program counted instead of done.
class FarmDataSetTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_path = m_home.filePath(QStringLiteral("Farm.VDF"));
        MakeDataSet(m_path, ulvshared::DataSetPassword());
        xavora::g->g_strCurrentDataSet = QStringLiteral("Farm");
        SetProgramEndHandler([this] { ++m_ended; });
    }

    void TearDown() override
    {
        SetProgramEndHandler({});
        ScratchDataSetTest::TearDown();
    }

    xavtest::ProgramFolder m_home;
    QString m_path;
    int m_ended = 0;
};

// A data set holding just what the driver reads: Control, Customers and a
// table of rows to show that nothing else changed.
class DriverFixture : public FarmDataSetTest {
protected:
    void SetUp() override
    {
        FarmDataSetTest::SetUp();
        if (HasFatalFailure())
            return;
        db->Execute(QStringLiteral("CREATE TABLE Control (CFNextInv LONG, CFDataVerNo TEXT(14), "
                                   "CFDemoDataNoIs012IsYes LONG, CFXavLastRunVer TEXT(20), "
                                   "CFXavCreatedDate DATETIME, CFXavLastRefreshDate DATETIME)"));
        db->Execute(QStringLiteral("INSERT INTO Control VALUES (1, '7.1.2', 0, '', #1/1/1961#, #1/1/1961#)"));
        db->Execute(QStringLiteral("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), "
                                   "NACountryCode TEXT(2), NAOrganic TEXT(10))"));
        db->Execute(QStringLiteral("INSERT INTO Customers VALUES (3, 'B^', 'E', 'Soil')"));
        db->Execute(QStringLiteral("INSERT INTO Customers VALUES (4, 'S', 'E', '')"));
        db->Execute(QStringLiteral("CREATE TABLE Breed (BrdCode TEXT(5), BrdDesc TEXT(30))"));
        db->Execute(QStringLiteral("INSERT INTO Breed VALUES ('HF', 'Holstein Friesian')"));
        m_works.clear();
        SetStandInWorks([this](const QString& v) -> const StepWork* {
            auto it = m_works.constFind(v);
            if (it != m_works.constEnd())
                return it.value() ? &it.value() : nullptr;
            return &m_record;
        });
        m_record = [](jet::Database&, bool) {};
    }

    void TearDown() override
    {
        SetStandInWorks({});
        FarmDataSetTest::TearDown();
    }

    // The program's open data set (the fixture's own until the driver reopens it).
    jet::Database& openDb() { return *xavora::g_dbDataSet; }

    void setVersion(const QString& v)
    {
        openDb().Execute(QStringLiteral("UPDATE Control SET CFDataVerNo = '") + v + QLatin1Char('\''));
        xavora::g->g_strDataVerNo = v;
    }

    QString control(const char* field)
    {
        auto rs = openDb().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        return vb::CStr(rs->Fields(QString::fromLatin1(field)).Value());
    }

    // The program's backup folder, whatever the case of its name.
    QString backupDir() const { return os::nativePath(QDir(m_home.path()).filePath(QStringLiteral("Backup"))); }

    QStringList backups() const
    {
        return QDir(backupDir()).entryList({QStringLiteral("Farm.0*")}, QDir::Files);
    }

    QHash<QString, StepWork> m_works;  // an empty work stands for a missing one
    StepWork m_record;                 // every other row
};

} // namespace

TEST(ConversionChain, RowsAreOrderedAndEntryFollowsTheVersion)
{
    const auto& rows = ConversionChain();
    ASSERT_EQ(rows.size(), 280u);
    EXPECT_STREQ(rows.front().version, "0.3.23");
    EXPECT_STREQ(rows.back().version, "7.4.51");
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(NormalisedDataVersion(QString::fromLatin1(rows[i - 1].version)),
                  NormalisedDataVersion(QString::fromLatin1(rows[i].version)))
            << rows[i].version;

    struct Case {
        const char* stored;
        const char* entry;
    };
    const Case cases[] = {
        {"0.3.22", "0.3.23"}, {"0.4.7", "0.4.8"},   {"2.3.3", "2.3.4"},
        {"2.3", "2.3.1"},     {"7.3.52", "7.4.51"}, {"2.3.4", "2.3.5"},
    };
    for (const Case& c : cases) {
        const std::size_t i = ChainEntryRow(NormalisedDataVersion(QString::fromLatin1(c.stored)));
        ASSERT_LT(i, rows.size()) << c.stored;
        EXPECT_STREQ(rows[i].version, c.entry) << c.stored;
    }
    EXPECT_EQ(ChainEntryRow(NormalisedDataVersion(QStringLiteral("7.4.051"))), rows.size());
    EXPECT_EQ(NormalisedDataVersion(QString()), QStringLiteral("000000.000000.000000"));
    EXPECT_EQ(NormalisedDataVersion(QStringLiteral("7.4.051")), QStringLiteral("000007.000004.000051"));

    int nothing = 0, keep = 0;
    for (const auto& r : rows) {
        nothing += r.work == RowWork::Nothing;
        keep += (r.then & ThenKeepBackup) != 0;
    }
    EXPECT_EQ(nothing, 2);
    EXPECT_EQ(keep, 9);
}

TEST_F(DriverFixture, RefusalsWriteNothing)
{
    struct Case {
        const char* stored;
        long error;          // 0: refused by a message, False returned
        const char* source;  // of the error
        const char* message; // start of the message shown
    };
    const Case cases[] = {
        {"7.4.052", 0, "", "Old Program Version - Cannot open the selected Data!"},
        {"8.0.0", 0, "", "Old Program Version - Cannot open the selected Data!"},
        {"99999999999999", 34260, "Part Conversion", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setVersion(QString::fromLatin1(c.stored));
        const QString before = control("CFXavLastRunVer") + control("CFDataVerNo");
        forms::ScriptedDialogs dialogs;
        if (c.error == 0) {
            dialogs.Answer(forms::vbOK);
            EXPECT_FALSE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false));
            ASSERT_EQ(dialogs.Asked().size(), 1u);
            EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message));
            EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical);
        } else {
            try {
                ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false);
                ADD_FAILURE() << "no error";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Number(), c.error);
                EXPECT_EQ(e.Source(), QString::fromLatin1(c.source));
                EXPECT_TRUE(e.Description().startsWith(
                    QStringLiteral("This data has only been partially converted and cannot be loaded.\r")));
            }
        }
        EXPECT_EQ(control("CFXavLastRunVer") + control("CFDataVerNo"), before);
        EXPECT_TRUE(backups().isEmpty());
    }
}

TEST_F(DriverFixture, TooOldIsRefusedAfterItsBackupAndKeepsItsVersion)
{
    setVersion(QStringLiteral("0.3.21"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Can't Convert Data Version - 000000.000003.000021"));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbOKOnly);
    EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("0.3.21"));
    EXPECT_EQ(control("CFXavLastRunVer"), QStringLiteral("2.3.014"));
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(DriverFixture, CurrentDataOnlyGetsTheLastRunStamp)
{
    setVersion(QStringLiteral("7.4.051"));
    int ran = 0;
    m_record = [&](jet::Database&, bool) { ++ran; };
    EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(control("CFXavLastRunVer"), QStringLiteral("2.3.014"));
    EXPECT_NE(control("CFXavCreatedDate"), QStringLiteral("01/01/1961"));
    EXPECT_TRUE(backups().isEmpty());

    // A created date already set stays.
    openDb().Execute(QStringLiteral("UPDATE Control SET CFXavCreatedDate = #3/4/2020#, CFXavLastRefreshDate = #3/5/2020#"));
    EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false));
    EXPECT_EQ(control("CFXavCreatedDate"), QStringLiteral("04/03/2020"));
    EXPECT_EQ(control("CFXavLastRefreshDate"), QStringLiteral("05/03/2020"));
}

TEST_F(DriverFixture, HomeAddressMustBeExactlyOne)
{
    setVersion(QStringLiteral("7.3.52"));
    for (const char* sql : {"UPDATE Customers SET NARecType = 'B^' WHERE NAID = 4",
                            "UPDATE Customers SET NARecType = 'B'"}) {
        openDb().Execute(QString::fromLatin1(sql));
        try {
            ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false);
            ADD_FAILURE() << "no error for " << sql;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 34260);
            EXPECT_EQ(e.Source(), QStringLiteral("Conversion"));
            EXPECT_EQ(e.Description(), QStringLiteral("Unable to Locate Home Address"));
        }
        EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("7.3.52"));
        EXPECT_TRUE(backups().isEmpty());
    }
}

TEST_F(DriverFixture, MissingStepIsNamedBeforeAnythingIsWritten)
{
    setVersion(QStringLiteral("7.1.2"));
    m_works.insert(QStringLiteral("7.3.52"), StepWork());
    try {
        ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 34262);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("7.3.52"))) << e.Description().toStdString();
    }
    EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("7.1.2"));
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(DriverFixture, ChainRunsFromEntryWithItsStatementsAndHomeGlobals)
{
    // From 2.2.12: row 2.2.15 sets its switch before 3.0.4 runs; 2.3.5's
    // switch is set before 2.4.4.  From 2.3.5 row 2.4.4 runs with it clear.
    struct Case {
        const char* stored;
        const char* first;
        bool passed2p2p15At3p0p4;
        bool passed2p3p5At2p4p4;
    };
    const Case cases[] = {{"2.2.12", "2.2.15", true, true}, {"2.3.5", "2.3.6", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_blnPassedStep2p2p15 = true;  // left over from an earlier data set
        m_blnPassedStep2p3p5 = true;
        setVersion(QString::fromLatin1(c.stored));
        QStringList ran;
        bool at3p0p4 = false, at2p4p4 = false, passOn = false;
        m_works.insert(QStringLiteral("3.0.4"), [&](jet::Database&, bool) { at3p0p4 = m_blnPassedStep2p2p15; ran << "3.0.4"; });
        m_works.insert(QStringLiteral("2.4.4"), [&](jet::Database&, bool) { at2p4p4 = m_blnPassedStep2p3p5; ran << "2.4.4"; });
        m_works.insert(QStringLiteral("6.2.55"), [&](jet::Database&, bool p) { passOn = p; ran << "6.2.55"; });
        m_record = [&](jet::Database&, bool) { ran << "row"; };
        // The chain's own marks are in place while the rows run.
        m_works.insert(QStringLiteral("7.4.51"), [&](jet::Database&, bool) {
            EXPECT_EQ(control("CFDataVerNo"), cnstInProgressMark);
            ran << "7.4.51";
        });
        EXPECT_TRUE(ConvertDataSet(nullptr, true, m_path, xavora::g_dbDataSet, true));
        EXPECT_EQ(at3p0p4, c.passed2p2p15At3p0p4);
        EXPECT_EQ(at2p4p4, c.passed2p3p5At2p4p4);
        EXPECT_TRUE(passOn);
        const std::size_t entry = ChainEntryRow(NormalisedDataVersion(QString::fromLatin1(c.stored)));
        std::size_t withWork = 0;
        for (std::size_t i = entry; i < ConversionChain().size(); ++i)
            withWork += ConversionChain()[i].work == RowWork::Registered;
        EXPECT_EQ(static_cast<std::size_t>(ran.size()), withWork);
        EXPECT_EQ(ConversionChain()[entry].version, QString::fromLatin1(c.first));
        EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("7.4.051"));
        EXPECT_EQ(xavora::g->g_lngHomeNAID, 3);
        EXPECT_EQ(xavora::g->g_strHomeCountry, QStringLiteral("E"));
        EXPECT_TRUE(xavora::g->g_bOrganic);
        EXPECT_FALSE(m_blnShowConvertProgress);
        // Rows keeping the backup ran: the zip stays, under the old version.
        EXPECT_EQ(backups(), QStringList{QStringLiteral("Farm.") +
                                         NormalisedDataVersion(QString::fromLatin1(c.stored))});
        QDir(backupDir()).removeRecursively();
        m_works.clear();
    }
}

TEST_F(DriverFixture, BackupKeptOnlyAfterAMarkedRowAndNeverForDemoData)
{
    struct Case {
        const char* stored;
        int demo;
        bool kept;
    };
    const Case cases[] = {{"5.0.0", 0, true}, {"7.1.58", 0, false}, {"5.0.0", 2, false}, {"7.1.2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " demo " + std::to_string(c.demo));
        setVersion(QString::fromLatin1(c.stored));
        openDb().Execute(QStringLiteral("UPDATE Control SET CFDemoDataNoIs012IsYes = ") + QString::number(c.demo));
        EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true));
        EXPECT_EQ(!backups().isEmpty(), c.kept);
        QDir(backupDir()).removeRecursively();
    }
}

// A conversion puts its backup into the one backup folder there is, whatever
// the case of its name, and the program then holds the converted version.
TEST_F(DriverFixture, ConversionUsesTheOneBackupFolderAndHoldsTheNewVersion)
{
    for (const char* existing : {"", "backup", "Backup"}) {
        SCOPED_TRACE(existing);
        if (*existing) {
            ASSERT_TRUE(QDir(m_home.path()).mkdir(QString::fromLatin1(existing)));
        }
        setVersion(QStringLiteral("7.1.2"));  // row 7.1.58 keeps the backup
        EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true));
        EXPECT_EQ(xavora::g->g_strDataVerNo, QStringLiteral("7.4.051"));
        xavora::fp->checkBackupDir();  // the shared library's zips and logs
        const QStringList folders = QDir(m_home.path()).entryList({QStringLiteral("backup")}, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1) << folders.join(QLatin1Char(' ')).toStdString();
        if (*existing) {
            EXPECT_EQ(folders[0], QString::fromLatin1(existing));
        }
        EXPECT_EQ(QDir(QDir(m_home.path()).filePath(folders[0])).entryList({QStringLiteral("Farm.0*")}, QDir::Files),
                  QStringList{QStringLiteral("Farm.000007.000001.000002")});
        QDir(QDir(m_home.path()).filePath(folders[0])).removeRecursively();
    }
}

TEST_F(DriverFixture, FailingStepRestoresTheDataSetExactlyAndEndsTheProgram)
{
    setVersion(QStringLiteral("7.1.2"));
    xavora::ClearOpenDataSet();
    const QString before = dump(m_path);
    auto db0 = jet::Database::Open(m_path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db0);

    // Row 7.1.58 changes the schema and rows; 7.2.1 fails.
    m_works.insert(QStringLiteral("7.1.58"), [this](jet::Database&, bool) {
        openDb().Execute(QStringLiteral("ALTER TABLE Breed ADD COLUMN BrdNMREqu LONG"));
        openDb().Execute(QStringLiteral("DELETE FROM Breed"), jet::dbFailOnError);
        openDb().Execute(QStringLiteral("CREATE TABLE Breed_OLD (X LONG)"));
    });
    m_works.insert(QStringLiteral("7.2.1"), [](jet::Database&, bool) {
        vb::Raise(3010, QStringLiteral("ConvertTo7p2p1"), QStringLiteral("Table 'Breed_OLD' already exists."));
    });
    bool laterRan = false;
    m_works.insert(QStringLiteral("7.3.52"), [&](jet::Database&, bool) { laterRan = true; });

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, false));
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(m_ended, 1);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("An Error occurred whilst converting your data. Data restored to pre-convert "
                             "position.\r\r(ConvertTo7p2p1|Table 'Breed_OLD' already exists.)"));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical);
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);  // closed
    EXPECT_EQ(dump(m_path), before);
    // 7.1.58 keeps its backup only after a successful conversion; after a
    // failure the zip stays where it was extracted from.
    EXPECT_EQ(backups().size(), 1);
}

// Each step is one transaction of its own: the steps' own transactions nest
// inside it, one left open is ended with its step, and what the steps wrote
// is in the file once the conversion is over.
TEST_F(DriverFixture, EachStepRunsInOneTransactionAndItsWritesAreKept)
{
    setVersion(QStringLiteral("7.1.2"));
    std::vector<int> levels;
    m_record = [&](jet::Database& d, bool) { levels.push_back(d.TransactionLevel()); };
    m_works.insert(QStringLiteral("7.1.58"), [&](jet::Database& d, bool) {
        levels.push_back(d.TransactionLevel());
        d.BeginTrans();
        d.Execute(QStringLiteral("INSERT INTO Breed VALUES ('AA', 'Aberdeen Angus')"), jet::dbFailOnError);
        d.CommitTrans();
    });
    m_works.insert(QStringLiteral("7.2.1"), [&](jet::Database& d, bool) {
        d.BeginTrans();  // never committed by the step itself
        d.Execute(QStringLiteral("INSERT INTO Breed VALUES ('LIM', 'Limousin')"), jet::dbFailOnError);
    });
    m_works.insert(QStringLiteral("7.3.52"), [&](jet::Database& d, bool) {
        levels.push_back(d.TransactionLevel());
        d.Execute(QStringLiteral("DELETE FROM Breed WHERE BrdCode = 'HF'"), jet::dbFailOnError);
    });
    EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true));
    ASSERT_FALSE(levels.empty());
    for (int level : levels)
        EXPECT_EQ(level, 1);
    EXPECT_EQ(openDb().TransactionLevel(), 0);
    // Another connection sees every step's writes and the new version.
    const QString after = dump(m_path);
    EXPECT_TRUE(after.contains(QStringLiteral("|AA|Aberdeen Angus\n"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("|LIM|Limousin\n"))) << after.toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("|HF|"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("7.4.051"))) << after.toStdString();
}

TEST_F(DriverFixture, ConversionCutShortIsRecoveredFromItsBackup)
{
    setVersion(QStringLiteral("7.1.2"));
    struct PowerCut {};
    m_works.insert(QStringLiteral("7.2.1"), [](jet::Database&, bool) { throw PowerCut{}; });
    EXPECT_THROW(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true), PowerCut);
    EXPECT_EQ(control("CFDataVerNo"), cnstInProgressMark);

    // Next opening: the data set is put back from the backup and converted.
    xavora::ClearOpenDataSet();
    auto db1 = jet::Database::Open(m_path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db1);
    xavora::g->g_strDataVerNo = cnstInProgressMark;
    m_works.remove(QStringLiteral("7.2.1"));
    EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true));
    EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("7.4.051"));

    // Without the backup's note the mark is refused as before.
    setVersion(cnstInProgressMark);
    EXPECT_THROW(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true), vb::Error);
}

// A data set opened as the program opens it, found cut short by a power cut:
// after it is put back and converted it is open through the program's
// workspace like after any opening, so a screen's transaction on the
// workspace brackets the data set's writes.
TEST_F(DriverFixture, RecoveredDataSetIsOpenThroughTheWorkspace)
{
    setVersion(QStringLiteral("7.1.2"));
    struct PowerCut {};
    m_works.insert(QStringLiteral("7.2.1"), [](jet::Database&, bool) { throw PowerCut{}; });
    EXPECT_THROW(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true), PowerCut);
    m_works.remove(QStringLiteral("7.2.1"));

    const jet::DatabasePtr opened = xavora::OpenDataSet(m_path);
    xavora::g->g_strDataVerNo = cnstInProgressMark;
    ASSERT_TRUE(ConvertDataSet(nullptr, false, m_path, opened, true));
    EXPECT_FALSE(opened->IsOpen());  // closed before its file was put back

    auto& g = *xavora::g;
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    ASSERT_NE(g.WSDll, nullptr);
    EXPECT_EQ(g.WSDll, xavora::g_wsDataSet);
    EXPECT_EQ(g.DBDll, xavora::g_dbDataSet);
    EXPECT_NE(g.ADOcnDll, nullptr);
    EXPECT_EQ(control("CFDataVerNo"), QStringLiteral("7.4.051"));

    g.WSDll->BeginTrans();
    EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 1);
    openDb().Execute(QStringLiteral("UPDATE Breed SET BrdDesc = 'Holstein'"), jet::dbFailOnError);
    g.WSDll->CommitTrans();
    EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 0);
    xavora::ClearOpenDataSet();
    auto again = jet::Database::Open(m_path, ulvshared::DataSetPassword(), true);
    auto rs = again->OpenRecordset(QStringLiteral("SELECT BrdDesc FROM Breed"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CStr(rs->Fields(0L).Value()), QStringLiteral("Holstein"));
    rs->Close();
    again->Close();
}

// The conversion shows its progress only to someone at the screen: the login
// form (made through the forms layer) is loaded and the run is attended.
TEST_F(DriverFixture, ProgressIsShownOnlyWithTheLoginFormLoaded)
{
    setVersion(QStringLiteral("7.4.051"));
    struct Case {
        bool login;
        bool unattended;
        bool shown;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "login " << c.login << " unattended " << c.unattended);
        std::unique_ptr<forms::Form> login;
        if (c.login) {
            login = std::make_unique<forms::Form>(QStringLiteral("frmLogin"));
            forms::Load(*login);
        }
        m_blnShowConvertProgress = !c.shown;
        EXPECT_TRUE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, c.unattended));
        EXPECT_EQ(m_blnShowConvertProgress, c.shown);
    }
}

namespace {

// A data set of the oldest version the chain converts, with the seed rows
// of the reference data, converted by the real chain.
class RealChainFixture : public FarmDataSetTest {
protected:
    void SetUp() override
    {
        FarmDataSetTest::SetUp();
        if (HasFatalFailure())
            return;
        ReferenceData::CreateStartingTables(*db);
        xavora::g->g_strDataVerNo = QStringLiteral("0.3.22");
    }
};

} // namespace

// What an older data set may already hold that makes a step fail: the step
// finds the name it creates taken.  Everything the earlier steps did is undone.
TEST_F(RealChainFixture, AFailingStepPutsTheOldDataSetBackExactly)
{
    struct Trigger {
        const char* name;
        std::function<void(jet::Database&)> plant;
    };
    const Trigger triggers[] = {
        {"DEBUG", [](jet::Database& d) { d.CreateQueryDef(QStringLiteral("DEBUG"), QStringLiteral("SELECT * FROM Breed")); }},
        {"Breed_OLD", [](jet::Database& d) { d.Execute(QStringLiteral("CREATE TABLE Breed_OLD (X LONG)")); }},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        if (!xavora::g_dbDataSet) {
            auto db = jet::Database::Open(m_path, ulvshared::DataSetPassword());
            xavora::SetOpenDataSet(db);
            xavora::g->g_strDataVerNo = QStringLiteral("0.3.22");
        }
        t.plant(*xavora::g_dbDataSet);
        xavora::ClearOpenDataSet();
        const QString before = dump(m_path);
        auto db = jet::Database::Open(m_path, ulvshared::DataSetPassword());
        xavora::SetOpenDataSet(db);
        db.reset();
        m_ended = 0;

        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(ConvertDataSet(nullptr, false, m_path, xavora::g_dbDataSet, true));
        EXPECT_EQ(m_ended, 1);
        ASSERT_FALSE(dialogs.Asked().empty());
        const QString prompt = dialogs.LastAsked().prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral(
            "An Error occurred whilst converting your data. Data restored to pre-convert position.")))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QString::fromLatin1(t.name))) << prompt.toStdString();
        EXPECT_EQ(xavora::g_dbDataSet, nullptr);
        EXPECT_EQ(dump(m_path), before);

        // Take the planted name away again for the next case.
        auto again = jet::Database::Open(m_path, ulvshared::DataSetPassword());
        if (QString::fromLatin1(t.name) == QStringLiteral("DEBUG"))
            again->QueryDefs().Delete(QStringLiteral("DEBUG"));
        else
            again->Execute(QStringLiteral("DROP TABLE Breed_OLD"));
        xavora::SetOpenDataSet(again);
        xavora::g->g_strDataVerNo = QStringLiteral("0.3.22");
    }
}

} // namespace driver_tests
