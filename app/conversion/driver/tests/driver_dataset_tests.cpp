// Data sets of the program folder: a new one copied from the reference data
// set, opened with its globals filled and its opening logged, listed and
// closed; the reference data set's schema against the golden dump.
#include "app/Globals.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/ReferenceData.h"
#include "app/startup/VarSet.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/OlderDataSet.h"
#include "app/tests/ProgramFolder.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/Recordset.h"
#include "platform/os/LockFile.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace {

class DataSetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // A current reference data set with just what opening reads.
        auto db = jet::Database::Create(m_home.filePath(QStringLiteral("Blank.000")), ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("CREATE TABLE Control (CFDataVerNo TEXT(14), CFFullName TEXT(35), "
                                   "CFBusinessName TEXT(35), CFDemoDataNoIs012IsYes LONG, CFCurrency TEXT(10), "
                                   "CFViewModes TEXT(20), CFXavLastRunVer TEXT(20))"));
        db->Execute(QStringLiteral("INSERT INTO Control VALUES ('7.4.051', 'Your Busines/Trading Name', '', 0, "
                                   "'$,3', '-1,0,0', '')"));
        db->Execute(QStringLiteral("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NACountryCode TEXT(2), "
                                   "NAOrganic TEXT(25))"));
        db->Execute(QStringLiteral("INSERT INTO Customers VALUES (1, '^', 'I', '')"));
        db->Execute(QStringLiteral("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))"));
        db->Execute(QStringLiteral("INSERT INTO StockLocGroup VALUES ('NR', 301, 'Payroll')"));
        db->Execute(QStringLiteral("INSERT INTO StockLocGroup VALUES ('NR', 302, 'Ledger')"));
        db->Execute(QStringLiteral("INSERT INTO StockLocGroup VALUES ('NR', 303, 'Birthdays')"));
        db->Execute(QStringLiteral("CREATE TABLE Parameters (PRMName TEXT(50), PRMValue MEMO)"));
        db->Execute(QStringLiteral("INSERT INTO Parameters VALUES ('BMVWP', '50')"));
        db->Execute(QStringLiteral("INSERT INTO Parameters VALUES ('BMFRNSrvLimit', '90')"));
        db->Execute(QStringLiteral("INSERT INTO Parameters VALUES ('BMFRDryCalve2', '600')"));
        db->Execute(QStringLiteral("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STName TEXT(25))"));
        db->Execute(QStringLiteral("INSERT INTO StockTypes VALUES ('B1', False, 'The Dairy Herd')"));
        db->Execute(QStringLiteral("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1), "
                                   "SexOff TEXT(3))"));
        db->Execute(QStringLiteral("CREATE TABLE Usage (UseLSIDType TEXT(2), UseDate DATETIME)"));
        db->Close();
    }

    void TearDown() override
    {
        VarSet::CloseDataSet();
    }

    xavtest::ProgramFolder m_home;
};

} // namespace

TEST_F(DataSetFixture, NewDataSetOpensWithItsGlobalsAndIsListed)
{
    const QString path = VarSet::NewDataSet(QStringLiteral("Hill Farm"));
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Hill Farm.VDF"));

    xavora::g->g_strCurrentDataSet = QStringLiteral("Hill Farm");
    ASSERT_TRUE(VarSet::LoadDataSet(QString()));
    auto& g = *xavora::g;
    EXPECT_EQ(g.g_strDataVerNo, QStringLiteral("7.4.051"));
    EXPECT_EQ(g.DBDll, xavora::g_dbDataSet);
    EXPECT_EQ(g.g_strCurSymbol, QStringLiteral("$"));
    EXPECT_EQ(g.strCurFormat, QStringLiteral("#,##0.000"));
    EXPECT_TRUE(g.g_blnDaysView);
    EXPECT_FALSE(g.g_blnAcresView);
    EXPECT_EQ(g.g_strLedgerName, QStringLiteral("&Ledger"));
    EXPECT_EQ(g.g_lngHomeNAID, 1);
    EXPECT_TRUE(g.g_blnBColours);  // home country I
    EXPECT_EQ(g.g_lngETagLength, 18);
    EXPECT_EQ(g.g_lngPRNRGroup, 301);
    EXPECT_EQ(g.g_lngLMNRGroup, 302);
    EXPECT_EQ(g.g_lngBDayNRGroup, 303);
    // Fertility windows from the named parameters, the day counts before the
    // working date negative; a parameter not on file counts 0.
    EXPECT_EQ(xavora::pf->GetFertDefDays(2, 1), -90);
    EXPECT_EQ(xavora::pf->GetFertDefDays(2, 2), -50);
    EXPECT_EQ(xavora::pf->GetFertDefDays(6, 2), 600);
    EXPECT_EQ(xavora::pf->GetFertDefDays(11, 1), 0);
    ASSERT_TRUE(g.g_rsControl);
    EXPECT_EQ(vb::CStr(g.g_rsControl->Fields(QStringLiteral("CFXavLastRunVer")).Value()), QStringLiteral("2.3.014"));

    VarSet::CloseDataSet();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(g.DBDll, nullptr);
    xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());  // close the log so it can be read
    QFile log(QDir(m_home.path()).filePath(QStringLiteral("Orvex.Log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Data Set Loaded: Hill Farm"))) << text.toStdString();

    const auto list = VarSet::GetDataSetList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QStringLiteral("Hill Farm"));
    EXPECT_EQ(list[0].fullName, QStringLiteral("Your Busines/Trading Name"));
    EXPECT_TRUE(list[0].readable);
}

TEST_F(DataSetFixture, BadNamesAndMissingFilesAreRefused)
{
    VarSet::NewDataSet(QStringLiteral("Hill Farm"));
    struct Case {
        const char* name;
        long error;
    };
    const Case cases[] = {{"", 5}, {"..\\Other", 5}, {"a/b", 5}, {"x:y", 5}, {"hill farm", 58}};
    for (const Case& c : cases) {
        try {
            VarSet::NewDataSet(QString::fromLatin1(c.name));
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.error) << c.name;
        }
    }
    QFile::remove(m_home.filePath(QStringLiteral("Blank.000")));
    EXPECT_THROW(VarSet::NewDataSet(QStringLiteral("Dale")), vb::Error);

    // Opening a missing data set keeps its error for a batch run.
    QString error;
    VarSet::LoadDataSetOptions batch;
    batch.blnBatchMode = true;
    EXPECT_FALSE(VarSet::LoadDataSet(m_home.filePath(QStringLiteral("None.VDF")), batch, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to Load Data (3024: "))) << error.toStdString();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
}

TEST_F(DataSetFixture, NewerDataIsRefusedAndClosedAgain)
{
    const QString path = VarSet::NewDataSet(QStringLiteral("Hill Farm"));
    {
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Control SET CFDataVerNo = '8.0.1'"));
        db->Close();
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(VarSet::LoadDataSet(path));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Old Program Version - Cannot open the selected Data!"));
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
}

// Run by the next test in a second process: holds the conversion lock of the
// data set named by XAVORA_TEST_LOCKED_DATASET, as a program converting it
// does, until its standard input is closed.
TEST(ConversionLockHolder, DISABLED_HoldsTheLockUntilInputCloses)
{
    const QString path = qEnvironmentVariable("XAVORA_TEST_LOCKED_DATASET");
    ASSERT_FALSE(path.isEmpty());
    os::LockFile lock;
    ASSERT_TRUE(Update_DataSet::TakeConversionLock(lock, path, 0));
    std::cout << "CONVERSION LOCK HELD" << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

namespace {

QByteArray fileDigest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

TEST_F(DataSetFixture, ADataSetAnotherProgramIsConvertingIsLeftAlone)
{
    const QString path = VarSet::NewDataSet(QStringLiteral("Hill Farm"));
    {
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Control SET CFDataVerNo = '7.3.052'"));
        db->Close();
    }
    const QByteArray before = fileDigest(path);

    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_TEST_LOCKED_DATASET"), path);
    // The child runs the one test it is named, whichever shard of the run this is.
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=ConversionLockHolder.DISABLED_HoldsTheLockUntilInputCloses")});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray out;
    while (!out.contains("CONVERSION LOCK HELD") && holder.waitForReadyRead(30000))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("CONVERSION LOCK HELD")) << out.toStdString();

    const QString partly = QStringLiteral("This data has only been partially converted and cannot be loaded.");
    {
        // Opening refuses it with the half-converted message.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(VarSet::LoadDataSet(path));
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(partly)) << dialogs.LastAsked().prompt.toStdString();
        EXPECT_EQ(xavora::g_dbDataSet, nullptr);
        QString error;
        VarSet::LoadDataSetOptions batch;
        batch.blnBatchMode = true;
        EXPECT_FALSE(VarSet::LoadDataSet(path, batch, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to Load Data (34260: ") + partly)) << error.toStdString();
    }
    {
        // The driver called without the lock takes it itself and is refused.
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        xavora::g->g_strDataVerNo = QStringLiteral("7.3.052");
        xavora::g->g_strCurrentDataSet = QStringLiteral("Hill Farm");
        try {
            Update_DataSet::ConvertDataSet(nullptr, false, path, db, true);
            ADD_FAILURE() << "converted a data set another program holds";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 34260);
            EXPECT_TRUE(e.Description().startsWith(partly));
        }
        db->Close();
    }
    EXPECT_EQ(fileDigest(path), before);
    EXPECT_FALSE(QFileInfo::exists(Update_DataSet::ConversionBackupFileName(QStringLiteral("Hill Farm"),
                                                                            QStringLiteral("7.3.052"))));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardOutput().toStdString();
}

namespace {

// The reference data set this build generated; a test fails (not skips)
// when the build made none.
QString generatedBlank()
{
    const QString blank = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000"));
    if (!QFileInfo::exists(blank))
        ADD_FAILURE() << "Blank.000 was not generated by this build (CMake option XAVORA_GENERATE_BLANK is OFF)";
    return QFileInfo::exists(blank) ? blank : QString();
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

long countOf(jet::Database& db, const QString& sql)
{
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    const long n = vb::CLng(rs->Fields(0L).Value());
    rs->Close();
    return n;
}

} // namespace

// The dump written beside Blank.000 (its schema, rows and the record of step
// statements that failed or changed nothing while it was built) is the
// golden dump, and its schema and rows are those of Blank.000.
TEST(ReferenceDataSet, SchemaMatchesTheGoldenDump)
{
    const QString blank = generatedBlank();
    ASSERT_FALSE(blank.isEmpty());
    const QString golden = QStringLiteral(XAVORA_APP_TEST_DATA "/blank_schema.txt");
    const QString expected = readText(golden);
    ASSERT_FALSE(expected.isEmpty()) << "missing " << golden.toStdString()
                                     << ": start it from build/test/bin/blank_schema.txt";
    const QString generated =
        readText(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("blank_schema.txt")));
    EXPECT_EQ(generated.toStdString(), expected.toStdString());

    auto db = jet::Database::Open(blank, ulvshared::DataSetPassword(), true);
    const QString dump = ReferenceData::SchemaDump(*db);
    EXPECT_TRUE(generated.startsWith(dump)) << "Blank.000 differs from the dump written beside it";
    EXPECT_TRUE(generated.mid(dump.size()).startsWith(QStringLiteral("STATEMENTS FAILED OR CHANGING NO ROW ")));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT CFDataVerNo FROM Control"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CStr(rs->Fields(0L).Value()), Update_DataSet::cnstCurrentDataVersion);
    rs->Close();
    auto home = db->OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NARecType LIKE '*[^]*'"),
                                  jet::dbOpenSnapshot);
    home->MoveLast();
    EXPECT_EQ(home->RecordCount(), 1);
    home->Close();
    db->Close();
}

// The dump writes every row of a small table in the order of its fields'
// values (numbers by value), a larger table as a digest of those lines, and
// relations with their fields and cascade flags.
TEST(ReferenceDataSet, SchemaDumpWritesRowsDigestsAndRelations)
{
    QTemporaryDir dir;
    auto db = jet::Database::Create(dir.filePath(QStringLiteral("d.VDF")), ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("CREATE TABLE A (ID LONG, Name TEXT(10), PRIMARY KEY (ID))"));
    db->Execute(QStringLiteral("CREATE TABLE B (AID LONG, N LONG)"));
    for (const char* row : {"10, 'ten'", "2, Null", "3, 'it''s \"x\"'"})
        db->Execute(QStringLiteral("INSERT INTO A VALUES (%1)").arg(QString::fromLatin1(row)));
    for (int i = 0; i < 201; ++i) db->Execute(QStringLiteral("INSERT INTO B VALUES (%1, %2)").arg(i % 3).arg(i));
    jet::RelationDef r;
    r.name = QStringLiteral("AB");
    r.table = QStringLiteral("A");
    r.foreignTable = QStringLiteral("B");
    r.fields = QStringList{QStringLiteral("ID")};
    r.foreignFields = QStringList{QStringLiteral("AID")};
    r.cascadeDelete = true;
    db->CreateRelation(r);

    const QString dump = ReferenceData::SchemaDump(*db);
    const qsizetype rows = dump.indexOf(QStringLiteral("  ROW "));
    EXPECT_EQ(dump.mid(rows, dump.indexOf(QStringLiteral("TABLE B")) - rows),
              QStringLiteral("  ROW 2 | Null\n  ROW 3 | \"it's \\\"x\\\"\"\n  ROW 10 | \"ten\"\n"));
    const QString tableB = dump.mid(dump.indexOf(QStringLiteral("TABLE B ROWS 201")));
    EXPECT_FALSE(tableB.contains(QStringLiteral("  ROW ")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\n  DIGEST [0-9a-f]{64}\n")).match(tableB).hasMatch()) << tableB.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("RELATION AB A(ID) -> B(AID) CASCADEDELETE\n"))) << dump.toStdString();

    // One changed value in the large table changes its digest.
    db->Execute(QStringLiteral("UPDATE B SET N = 1000 WHERE N = 200"));
    EXPECT_NE(ReferenceData::SchemaDump(*db), dump);
    db->Close();
}

// The payroll rows the conversion seeds reach the reference data: the one
// settings row naming nominals that exist, both halves of the PAYE opening
// balance, and the default payment account among the nominals.
TEST(ReferenceDataSet, PayrollSettingsAndOpeningBalanceAreWhole)
{
    const QString blank = generatedBlank();
    ASSERT_FALSE(blank.isEmpty());
    auto db = jet::Database::Open(blank, ulvshared::DataSetPassword(), true);
    const QString nominal = QStringLiteral("SELECT Count(*) FROM NominalCodes WHERE NomType & NomNo = %1");
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT Count(*) FROM PRControl")), 1);
    EXPECT_EQ(countOf(*db, nominal.arg(QStringLiteral("(SELECT CFDefPay FROM Control)"))), 1);
    for (const char* field : {"PRCFLiability", "PRCFExpense", "PRCFPayAcc"})
        EXPECT_EQ(countOf(*db, nominal.arg(QStringLiteral("(SELECT %1 FROM PRControl)").arg(QString::fromLatin1(field)))), 1)
            << field;
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT Count(*) FROM Invoice WHERE InvType = 'T' AND "
                                          "InvNom = (SELECT PRCFLiability FROM PRControl) AND "
                                          "InvDesc = (SELECT PRCFLiability FROM PRControl) & ' Opening Balance'")),
              1);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT Count(*) FROM Invoice WHERE InvType = 'F' AND InvNom = 'P0' AND "
                                          "InvDesc = (SELECT PRCFLiability FROM PRControl) & ' Opening Balance'")),
              1);
    // The later steps renamed the tax office's creditor.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT Count(*) FROM Customers WHERE NABusName = 'HM Revenue & Customs (PAYE)' "
                                          "AND NAID = (SELECT PRCFPAYECreditorNAID FROM PRControl)")),
              1);
    db->Close();
}

// Every system item that the program and the steps look up by its fixed
// letter and animal type is there exactly once, under a livestock or field
// heading; the breeds the program offers first are there.
TEST(ReferenceDataSet, SystemItemsAndBreedsAreThereOnce)
{
    const QString blank = generatedBlank();
    ASSERT_FALSE(blank.isEmpty());
    auto db = jet::Database::Open(blank, ulvshared::DataSetPassword(), true);
    auto count = [&](const QString& sql) {
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long n = vb::CLng(rs->Fields(0L).Value());
        rs->Close();
        return n;
    };
    const struct {
        const char* fixed;
        const char* use;
    } items[] = {{"B", "B"}, {"B", "S"}, {"P", "B"}, {"H", "B"}, {"D", "B"}, {"V", "B"}, {"W", "B"},
                 {"C", "S"}, {"F", "B"}, {"U", "B"}, {"R", "B"}, {"R", "S"}, {"T", "B"}, {"L", "B"},
                 {"Z", "B"}, {"G", "B"}, {"X", "B"}, {"A", "B"}, {"Q", "B"}, {"O", "B"}, {"N", "B"},
                 {"1", "B"}, {"2", "B"}, {"M", "B"}, {"m", "B"}, {"m", "S"}, {"@", "F"}};
    for (const auto& it : items) {
        const QString where = QStringLiteral(" FROM Deadstock WHERE StrComp(DSFixed, '%1', 0) = 0 AND InStr(DSLTypeUse, '%2') > 0")
                                  .arg(QString::fromLatin1(it.fixed), QString::fromLatin1(it.use));
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*)") + where), 1) << it.fixed << " for " << it.use;
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*)") + where + QStringLiteral(" AND (DSGroup < 80 OR DSGroup > 89)")),
                  0)
            << it.fixed << " outside the reserved headings";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Deadstock WHERE DSIDNo >= (SELECT CFNextStockID FROM Control)")), 0);
    for (const char* breed : {"HF", "HFX", "JE", "AA", "LIM", "CH", "SM", "BRB", "FR"})
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Breed WHERE BrdLiveType = 'B' AND BrdCode = '%1'")
                            .arg(QString::fromLatin1(breed))),
                  1)
            << breed;
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Breed WHERE BrdLiveType = 'S' AND BrdCode = 'TEX'")), 1);
    db->Close();
}

// A new data set copied from the generated reference data opens without a
// conversion, logs its opening and fills the globals from Control and the
// named parameters.
TEST(ReferenceDataSet, ANewDataSetFromItOpens)
{
    const QString blank = generatedBlank();
    ASSERT_FALSE(blank.isEmpty());
    xavtest::ProgramFolder home;
    ASSERT_TRUE(QFile::copy(blank, home.filePath(QStringLiteral("Blank.000"))));
    auto& g = *xavora::g;
    forms::ScriptedDialogs dialogs;
    VarSet::NewDataSet(QStringLiteral("Brook Farm"));
    g.g_strCurrentDataSet = QStringLiteral("Brook Farm");
    ASSERT_TRUE(VarSet::LoadDataSet(QString()));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(g.g_strDataVerNo, Update_DataSet::cnstCurrentDataVersion);
    EXPECT_EQ(g.g_strCurSymbol, QStringLiteral("\u00a3"));
    EXPECT_EQ(g.strCurFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(g.g_lngHomeNAID, 1);
    EXPECT_EQ(g.g_strHomeCountry, QStringLiteral("E"));
    EXPECT_EQ(xavora::pf->GetFertDefDays(2, 2), -50);  // voluntary waiting period of the cattle parameters
    EXPECT_EQ(g.g_dtmThisYE, vb::DateSerial(2000, 3, 31));
    // The reference data carries no day of its build: the new data set is
    // stamped with its own creation day when first opened.
    auto stamp = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT CFXavCreatedDate FROM Control"),
                                                    jet::dbOpenSnapshot);
    EXPECT_EQ(vb::DateOnly(vb::CDate(stamp->Fields(0L).Value())), vb::DateOnly(vb::Now()));
    stamp->Close();
    VarSet::CloseDataSet();
    xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
    QFile log(home.filePath(QStringLiteral("Orvex.Log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("Data Set Loaded: Brook Farm")));
}

TEST(ReferenceDataSet, VetNoteTablesAreMadeOnceAndDropped)
{
    // No installation disease list: the data set's own rows stand.
    xavtest::ProgramFolder home;
    QTemporaryDir dir;
    auto db = jet::Database::Create(dir.filePath(QStringLiteral("v.VDF")), ulvshared::DataSetPassword());
    Xav_Functions::CreateVetNoteTables(db.get(), false);
    db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode) VALUES ('BVD')"));
    db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfStatus) VALUES ('IBR', 'V')"));
    Xav_Functions::CreateVetNoteTables(db.get(), false);  // tables kept; empty disease rows go
    auto rs = db->OpenRecordset(QStringLiteral("SELECT XavInfCode FROM XavInfDiseases"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->Fields(0L).Value()), QStringLiteral("IBR"));
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    rs->Close();
    db->Execute(QStringLiteral("INSERT INTO XavSchedule (SchDesc) VALUES ('Vaccinate')"));
    auto sch = db->OpenRecordset(QStringLiteral("SELECT SchID, SchDate, SchDone FROM XavSchedule"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(sch->Fields(0L).Value()), 1);
    EXPECT_FALSE(vb::CBool(sch->Fields(2L).Value()));
    sch->Close();
    Xav_Functions::CreateVetNoteTables(db.get(), true);
    for (const char* t : {"XavSchedule", "XavNotes", "XavInfDiseases"})
        EXPECT_FALSE(db->TableExists(QString::fromLatin1(t))) << t;
    db->Close();
}

// What the program writes passes the check of files from outside: the file
// after each step of the conversion that builds the reference data, the
// reference data set, and a herd made from it with its compacted copy.
TEST(ReferenceDataSet, EachStepsOutputAndAHerdMadeFromItPassTheOutsideCheck)
{
    const QString blank = generatedBlank();
    ASSERT_FALSE(blank.isEmpty());
    const QString password = ulvshared::DataSetPassword();
    const auto refusal = [&](const QString& file) {
        try {
            jet::CheckFileFromOutside(file, password);
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(refusal(blank), 0);

    xavtest::ProgramFolder home;
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("Built.VDF"));
    std::map<QString, Update_DataSet::StepWork> checked;
    QStringList refused;
    for (const QString& version : Update_DataSet::RegisteredStepVersions()) {
        const Update_DataSet::StepWork* work = Update_DataSet::FindStepWork(version);
        checked[version] = [&, work, version](jet::Database& db, bool passOn) {
            (*work)(db, passOn);
            if (refusal(built) != 0) refused << version;
        };
    }
    Update_DataSet::SetStandInWorks([&](const QString& version) -> const Update_DataSet::StepWork* {
        const auto it = checked.find(version);
        return it == checked.end() ? nullptr : &it->second;
    });
    try {
        ReferenceData::BuildReferenceDataSet(built);
    } catch (const vb::Error& e) {
        ADD_FAILURE() << e.Description().toStdString();
    }
    Update_DataSet::SetStandInWorks({});
    EXPECT_GT(checked.size(), 100u);
    EXPECT_EQ(refused, QStringList());
    EXPECT_EQ(refusal(built), 0);

    HerdFixture::Options herd;
    herd.cows = 30;
    herd.years = 2;
    const QString farm = dir.filePath(QStringLiteral("FARM.VDF"));
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(blank, farm, herd));
    EXPECT_EQ(refusal(farm), 0);
    const QString compacted = dir.filePath(QStringLiteral("FARM2.VDF"));
    jet::Database::CompactDatabase(farm, compacted, password);
    EXPECT_EQ(refusal(compacted), 0);
}

// The step that makes the ground types from the fields' soil texts, run on an
// older data set (the starting tables brought up to the data version before
// the step) whose five fields carry three soils, one of them written in two
// cases: three ground types numbered apart, and each field linked to its own
// soil's, its soil text moved there.
TEST(OlderDataSet, TheFieldsSoilsBecomeGroundTypesNumberedApartEachFieldLinkedToItsOwn)
{
    xavtest::ProgramFolder home;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OLDFARM.VDF"));
    jet::DatabasePtr db = xavtest::MakeOlderDataSet(path, QStringLiteral("5.5.55"));
    ASSERT_TRUE(db);
    ASSERT_FALSE(db->TableExists(QStringLiteral("GroundTypes")));
    struct Field {
        long id;
        const char* name;
        const char* soil;
    };
    const Field fields[] = {{101, "Top Field", "Clay"}, {102, "Long Meadow", "Loam"}, {103, "Bottoms", "Clay"},
                            {104, "Hill", "Sandy"}, {105, "Orchard", "LOAM"}};
    for (const Field& f : fields)
        db->Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSEID, LSAddInfo2) "
                                   "VALUES ('F1', %1, '%2', '%3', 0)").arg(f.id).arg(QLatin1String(f.name), QLatin1String(f.soil)),
                    jet::dbFailOnError);

    const Update_DataSet::StepWork* step = Update_DataSet::FindStepWork(QStringLiteral("5.5.56"));
    ASSERT_NE(step, nullptr);
    try {
        forms::ScriptedDialogs quiet;
        (*step)(*db, false);
    } catch (const vb::Error& e) {
        FAIL() << e.Number() << " " << e.Description().toStdString();
    }
    std::map<QString, long> typeOf;   // by soil in capitals
    {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT GTID, GTDesc FROM GroundTypes"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) typeOf[rs->Fields(1L).Value().ToString().toUpper()] = rs->Fields(0L).Value().ToLong();
    }
    ASSERT_EQ(typeOf.size(), 3u);
    EXPECT_EQ(std::set<long>({typeOf["CLAY"], typeOf["LOAM"], typeOf["SANDY"]}).size(), 3u);
    for (const auto& [soil, id] : typeOf) EXPECT_GT(id, 0) << soil.toStdString();
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT LSAddInfo2, LSEID FROM Livestock WHERE LSIDNo = %1").arg(f.id),
                                                 jet::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(rs->Fields(0L).Value().ToLong(), typeOf[QString::fromLatin1(f.soil).toUpper()]);
        EXPECT_EQ(rs->Fields(1L).Value().ToString(), QString());
    }
    db->Close();
    xavora::ClearOpenDataSet();
}
