// Linked tables: a table of a second encrypted data set read by name through
// this one, kept across reopening, removed without harm to the source, and
// re-pointed at a moved file.
#include "platform/jet/tests/JetFixture.h"

#include "platform/vb/Format.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

namespace db_link_tests {

using namespace jettest;

namespace {

// Builds on JetFixture, which supplies dir, path, password and the open data set db. The source
// file is encrypted with the same password as db, which lets one test leave the password out of
// the connect string.
class LinkTest : public JetFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below use its dir and password.
        JetFixture::SetUp();
        sourcePath = dir.filePath(QStringLiteral("source.vdf"));
        auto src = jet::Database::Create(sourcePath, password);
        src->Execute(QStringLiteral("CREATE TABLE Drug (DrugID LONG, DrugName TEXT(30))"), jet::dbFailOnError);
        src->Execute(QStringLiteral("INSERT INTO Drug VALUES (1, 'Penicillin')"), jet::dbFailOnError);
        src->Execute(QStringLiteral("INSERT INTO Drug VALUES (2, 'Oxytetracycline')"), jet::dbFailOnError);
        // The source is closed here so that each test starts with the file at rest and reaches it
        // only through a link, or by opening it again itself.
        src->Close();
    }

    // Connect string and source table name are set before Append, because Append is the step that
    // tries the link and raises if the file, password or table is wrong. Such an error passes
    // straight out of this helper, so a caller can wrap it in ErrorOf.
    void Link(const QString& local, const QString& connect)
    {
        auto td = db->CreateTableDef(local);
        td->SetConnect(connect);
        td->SetSourceTableName(QStringLiteral("Drug"));
        db->TableDefs().Append(td);
    }

    // Reads through whichever data set is passed in, so the same check serves before and after a
    // reopen. The table name is fixed, so the link must be called LinkedDrug. ORDER BY DrugID
    // keeps the joined string stable: rows 1 and 2 give "Penicillin,Oxytetracycline", and a table
    // without rows gives an empty string.
    QString Names(jet::DatabasePtr d)
    {
        auto rs = d->OpenRecordset(QStringLiteral("SELECT DrugName FROM LinkedDrug ORDER BY DrugID"), jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0L).Value().ToString();
        return out.join(QLatin1Char(','));
    }

    QString sourcePath;
};

TEST_F(LinkTest, LinkedTableIsReadableThroughSqlAndRecordsetsAndSurvivesReopen)
{
    Link(QStringLiteral("LinkedDrug"), QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
    auto td = db->TableDefs(QStringLiteral("LinkedDrug"));
    // Masked, so that other attribute bits on the link would not upset the check. The local Herd
    // table below must have no bits set at all.
    EXPECT_EQ(td->Attributes() & jet::dbAttachedTable, jet::dbAttachedTable);
    EXPECT_EQ(td->SourceTableName(), QStringLiteral("Drug"));
    // Link declares no fields, so the two counted here, DrugID and DrugName, come from the source
    // table.
    EXPECT_EQ(td->Fields().Count(), 2);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Herd"))->Attributes(), 0);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    // Joined with a local table and opened by name.
    EXPECT_EQ(Count(QStringLiteral("LinkedDrug INNER JOIN Herd ON LinkedDrug.DrugID = Herd.HerdID")), 2);
    auto rs = db->OpenRecordset(QStringLiteral("LinkedDrug"));
    // Read without any move: the recordset stands on its first row as soon as it is opened.
    EXPECT_EQ(rs->Fields(QStringLiteral("DrugName")).Value().ToString(), QStringLiteral("Penicillin"));
    rs->Close();

    db->Close();
    db = jet::Database::Open(path, password);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    // The connect string must come back from the reopened data set exactly as it was set, in the
    // same order and with the same separators.
    EXPECT_EQ(db->TableDefs(QStringLiteral("LinkedDrug"))->Connect(),
              QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
}

TEST_F(LinkTest, LinkWithoutPasswordUsesTheDataSetsOwn)
{
    Link(QStringLiteral("LinkedDrug"), QStringLiteral(";DATABASE=") + sourcePath);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
}

TEST_F(LinkTest, DeletingALinkLeavesTheSourceTable)
{
    Link(QStringLiteral("LinkedDrug"), QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
    // Counted with the link already in place, so the delete must bring it down by exactly one.
    const long tables = db->TableDefs().Count();
    db->TableDefs().Delete(QStringLiteral("LinkedDrug"));
    EXPECT_EQ(db->TableDefs().Count(), tables - 1);
    // The two lookups fail differently: asking the collection for a missing name gives 3265, while
    // naming it in SQL gives 3078.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("LinkedDrug")); }), 3265);
    EXPECT_EQ(ErrorOf([&] { Count(QStringLiteral("LinkedDrug")); }), 3078);
    db->Close();
    // Opened directly, not through a link, to show that the delete removed only the link and both
    // source rows remain.
    auto src = jet::Database::Open(sourcePath, password);
    auto rs = src->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Drug"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 2);
}

TEST_F(LinkTest, ErrorsOfMissingFilesAndWrongPasswords)
{
    const QString missing = dir.filePath(QStringLiteral("nowhere.vdf"));
    // One TableDef serves all three attempts below, so a failed Append must leave it fit to be
    // corrected and appended again. Each attempt mends the previous fault and meets the next:
    // file, then password, then table.
    auto td = db->CreateTableDef(QStringLiteral("LinkedDrug"));
    td->SetConnect(QStringLiteral(";DATABASE=") + missing);
    td->SetSourceTableName(QStringLiteral("Drug"));
    // Caught by hand because the description is checked as well as the number; it must name the
    // missing file by its full path.
    try {
        db->TableDefs().Append(td);
        FAIL() << "a link to a missing file was made";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3024);
        EXPECT_EQ(e.Description(), QStringLiteral("Could not find file '%1'.").arg(missing));
    }
    td->SetConnect(QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=wrong"));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(td); }), 3031);
    td->SetConnect(QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
    td->SetSourceTableName(QStringLiteral("NoSuchTable"));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(td); }), 3078);
    // None of the three refused attempts may leave an entry behind in the collection.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("LinkedDrug")); }), 3265);
}

// A linked file goes through the check of files from outside: one holding a
// trigger is not linked, and one that gained a trigger since it was linked is
// let go when the data set is opened again.
TEST_F(LinkTest, AFileHoldingATriggerIsNotLinkedAndOneThatGainedOneIsLetGo)
{
    const QString connect = QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password;
    Link(QStringLiteral("LinkedDrug"), connect);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    db->Close();
    {
        auto src = jet::Database::Open(sourcePath, password);
        // Goes through the raw SQLite handle, so the trigger enters the file without passing
        // through the Jet SQL layer. The data set is closed meanwhile, so the change is met only
        // at the next open.
        ASSERT_EQ(sqlite3_exec(src->handle(), "CREATE TRIGGER Wipe AFTER INSERT ON Drug BEGIN DELETE FROM Drug; END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        src->Close();
    }
    db = jet::Database::Open(path, password);
    // Any error will do here; what matters is that the link made before the trigger existed no
    // longer yields rows.
    EXPECT_NE(ErrorOf([&] { Names(db); }), 0);
    // The same connect string that worked at the start of the test is now refused, so the trigger
    // alone makes the difference.
    EXPECT_EQ(ErrorOf([&] { Link(QStringLiteral("Again"), connect); }), 3049);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("Again")); }), 3265);
}

TEST_F(LinkTest, RefreshLinkFollowsAMovedFile)
{
    Link(QStringLiteral("LinkedDrug"), QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
    db->Close();
    const QString moved = dir.filePath(QStringLiteral("moved.vdf"));
    // Done while the data set is closed, since Windows may refuse to rename a file that is still
    // open.
    ASSERT_TRUE(QFile::rename(sourcePath, moved));
    db = jet::Database::Open(path, password);   // the link stays, unreadable
    EXPECT_EQ(ErrorOf([&] { Count(QStringLiteral("LinkedDrug")); }), 3078);

    // A link whose file is gone must still be found by name, otherwise there would be nothing to
    // re-point.
    auto td = db->TableDefs(QStringLiteral("LinkedDrug"));
    // The connect string still names the old path, so the refresh looks there and fails. The two
    // failed refreshes must leave the link able to be mended by the third.
    EXPECT_EQ(ErrorOf([&] { td->RefreshLink(); }), 3024);
    td->SetConnect(QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=wrong"));
    EXPECT_EQ(ErrorOf([&] { td->RefreshLink(); }), 3031);
    td->SetConnect(QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=") + password);
    td->RefreshLink();
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    db->Close();
    // Reopening shows that the refresh stored the new path with the data set and did not just mend
    // the open session.
    db = jet::Database::Open(path, password);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
}

} // namespace

// Statements that write into another data set's file by naming it after
// their target ("IN 'file'"): the file is attached, its own column types
// govern the values, and a missing target or file is an error.
class OtherFileTest : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        // A plain file, as an export writes, in a folder whose name holds a quote.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("farmer's")));
        // The quote in the folder name makes every statement built with In() test the quoting of
        // paths too.
        otherPath = dir.filePath(QStringLiteral("farmer's/out.db"));
        auto out = jet::Database::Create(otherPath, QString());
        out->Execute(QStringLiteral("CREATE TABLE ANIMALS (Tag TEXT(12), Born DATETIME, Yield DOUBLE, Dry YESNO)"),
                     jet::dbFailOnError);
        out->Close();
    }
    // Doubles each quote in the path so that it does not end the SQL literal early:
    // farmer's/out.db becomes farmer''s/out.db. It works on a copy because replace changes the
    // string in place. The leading space lets the clause follow a table name directly.
    QString In() const { return QStringLiteral(" IN '") + QString(otherPath).replace(u'\'', QStringLiteral("''")) + u'\''; }
    // Opens the file on its own, apart from db, so a test sees what was really written to it. The
    // result is used after the file is closed, so it has to hold its rows itself.
    jet::ResultSet Rows(const QString& sql)
    {
        auto out = jet::Database::Open(otherPath, QString());
        jet::ResultSet r = out->Query(sql);
        out->Close();
        return r;
    }
    QString otherPath;
};

TEST_F(OtherFileTest, AppendAndValuesAndMakeTableWriteIntoTheNamedFile)
{
    // The SELECT reads the local Animal table; only the target lies in the other file. Its
    // expressions are worked out before the values are stored: a day is added to DOB, and HerdID =
    // 2 gives the yes/no for Dry.
    db->Execute(QStringLiteral("INSERT INTO [ANIMALS] (Tag, Born, Yield, Dry)") + In() +
                    QStringLiteral(" SELECT Tag, DateAdd('d', 1, DOB), Milk, HerdID = 2 FROM Animal WHERE Milk > 9"),
                jet::dbFailOnError);
    // Checked before the next Execute, which would put its own count in place of this one.
    EXPECT_EQ(db->RecordsAffected(), 2);
    db->Execute(QStringLiteral("INSERT INTO ANIMALS") + In() + QStringLiteral(" VALUES ('UK999', #02/01/2020#, 1.5, False)"),
                jet::dbFailOnError);
    // Both joined tables are local; the IN clause sends only the new HerdSizes table to the other
    // file.
    db->Execute(QStringLiteral("SELECT HerdName, Count(*) AS Beasts INTO HerdSizes") + In() +
                    QStringLiteral(" FROM Herd INNER JOIN Animal ON Herd.HerdID = Animal.HerdID GROUP BY HerdName"),
                jet::dbFailOnError);
    // Nothing of it lands in this data set.
    EXPECT_FALSE(db->TableExists(QStringLiteral("ANIMALS")));
    EXPECT_FALSE(db->TableExists(QStringLiteral("HerdSizes")));

    const jet::ResultSet animals = Rows(QStringLiteral("SELECT Tag, Born, Yield, Dry FROM ANIMALS ORDER BY Tag"));
    // Two rows from the SELECT and one from VALUES. An assertion that stops the test, since the
    // lines below index into the rows; text order puts UK999 last.
    ASSERT_EQ(animals.rows.size(), 3u);
    EXPECT_EQ(animals.rows[0][0].ToString(), QStringLiteral("UK100"));
    // The file's own column types: a date, and the comparison as yes/no.
    EXPECT_TRUE(animals.rows[0][1].IsDateType());
    EXPECT_EQ(vb::Format(animals.rows[0][1], QStringLiteral("yyyy-mm-dd")), QStringLiteral("2020-03-06"));
    EXPECT_FALSE(animals.rows[0][3].ToBool());
    EXPECT_TRUE(animals.rows[1][3].ToBool());
    EXPECT_EQ(animals.rows[2][0].ToString(), QStringLiteral("UK999"));
    const jet::ResultSet sizes = Rows(QStringLiteral("SELECT HerdName, Beasts FROM HerdSizes ORDER BY HerdName"));
    ASSERT_EQ(sizes.rows.size(), 2u);
    EXPECT_EQ(sizes.rows[0][0].ToString(), QStringLiteral("Hill Farm"));
    EXPECT_EQ(vb::CLng(sizes.rows[0][1]), 2);
}

TEST_F(OtherFileTest, AFileReplacedBetweenStatementsIsWrittenAfresh)
{
    db->Execute(QStringLiteral("INSERT INTO ANIMALS (Tag)") + In() + QStringLiteral(" SELECT Tag FROM Animal"), jet::dbFailOnError);
    // The first statement has already used this path, so anything db keeps about the old file must
    // not be reused for the new one.
    ASSERT_TRUE(QFile::remove(otherPath));
    auto out = jet::Database::Create(otherPath, QString());
    out->Execute(QStringLiteral("CREATE TABLE ANIMALS (Tag TEXT(12))"), jet::dbFailOnError);
    out->Close();
    // One value fits only the new one-column table; the old one had four columns. The single row
    // found afterwards shows that none of the earlier rows came along.
    db->Execute(QStringLiteral("INSERT INTO ANIMALS") + In() + QStringLiteral(" VALUES ('UK1')"), jet::dbFailOnError);
    const jet::ResultSet rows = Rows(QStringLiteral("SELECT Tag FROM ANIMALS"));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].ToString(), QStringLiteral("UK1"));
}

TEST_F(OtherFileTest, MissingTargetOrFileOrExistingMadeTableIsRefused)
{
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO NOSUCH") + In() + QStringLiteral(" VALUES (1)"), jet::dbFailOnError); }), 3078);
    EXPECT_EQ(ErrorOf([&] {
                  // The four values match the columns of ANIMALS, so the missing file is the only
                  // fault. The path can go in undoubled because it does not pass through the
                  // folder with the quote.
                  db->Execute(QStringLiteral("INSERT INTO ANIMALS IN '") + dir.filePath(QStringLiteral("none.db")) +
                                  QStringLiteral("' VALUES ('x', Null, 0, 0)"),
                              jet::dbFailOnError);
              }),
              3024);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("SELECT Tag INTO ANIMALS") + In() + QStringLiteral(" FROM Animal"), jet::dbFailOnError); }), 3010);
    // A statement that fails part-way leaves the target as it was.
    EXPECT_NE(ErrorOf([&] {
                  // Tags such as UK100 are not numbers, so CLng fails while the rows are being
                  // produced, after the target has been found.
                  db->Execute(QStringLiteral("INSERT INTO ANIMALS (Tag, Yield)") + In() +
                                  QStringLiteral(" SELECT Tag, CLng(Tag) FROM Animal"),
                              jet::dbFailOnError);
              }),
              0);
    // Also shows that the refused make-table above neither replaced ANIMALS nor added rows to it.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Tag FROM ANIMALS")).rows.empty());
}

TEST_F(OtherFileTest, AFileIsReadAsPlainOnlyWhenItIsOne)
{
    // A file encrypted with this data set's password, named without one, is
    // still written through that password.
    const QString keyedPath = dir.filePath(QStringLiteral("keyed.db"));
    auto keyed = jet::Database::Create(keyedPath, password);
    keyed->Execute(QStringLiteral("CREATE TABLE ANIMALS (Tag TEXT(12))"), jet::dbFailOnError);
    keyed->Close();
    db->Execute(QStringLiteral("INSERT INTO ANIMALS IN '") + keyedPath + QStringLiteral("' VALUES ('UK7')"),
                jet::dbFailOnError);
    keyed = jet::Database::Open(keyedPath, password);
    const jet::ResultSet rows = keyed->Query(QStringLiteral("SELECT Tag FROM ANIMALS"));
    keyed->Close();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].ToString(), QStringLiteral("UK7"));
    // A file that begins as a plain one but holds no data set is refused as
    // any damaged file is.
    const QString damagedPath = dir.filePath(QStringLiteral("damaged.db"));
    QFile damaged(damagedPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The text has 15 characters, so a length of 16 takes in its closing zero byte and gives the
    // full SQLite signature. The filler brings the file to 16 + 8176 = 8192 bytes, so it is
    // neither empty nor cut short, yet nothing after the signature is a valid header.
    damaged.write(QByteArray("SQLite format 3", 16) + QByteArray(4096 * 2 - 16, '\x5a'));
    damaged.close();
    // The number is the one a wrong password gives in the link tests, so a caller cannot tell the
    // two cases apart by it.
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(QStringLiteral("INSERT INTO ANIMALS IN '") + damagedPath + QStringLiteral("' VALUES ('UK8')"),
                              jet::dbFailOnError);
              }),
              3031);
}

} // namespace db_link_tests
