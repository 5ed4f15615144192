// Linked tables: a table of a second encrypted data set read by name through
// this one, kept across reopening, removed without harm to the source, and
// re-pointed at a moved file.
#include "platform/jet/tests/JetFixture.h"

#include <QFile>

using namespace jettest;

namespace {

class LinkTest : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        sourcePath = dir.filePath(QStringLiteral("source.vdf"));
        auto src = jet::Database::Create(sourcePath, password);
        src->Execute(QStringLiteral("CREATE TABLE Drug (DrugID LONG, DrugName TEXT(30))"), jet::dbFailOnError);
        src->Execute(QStringLiteral("INSERT INTO Drug VALUES (1, 'Penicillin')"), jet::dbFailOnError);
        src->Execute(QStringLiteral("INSERT INTO Drug VALUES (2, 'Oxytetracycline')"), jet::dbFailOnError);
        src->Close();
    }

    void Link(const QString& local, const QString& connect)
    {
        auto td = db->CreateTableDef(local);
        td->SetConnect(connect);
        td->SetSourceTableName(QStringLiteral("Drug"));
        db->TableDefs().Append(td);
    }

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
    EXPECT_EQ(td->Attributes() & jet::dbAttachedTable, jet::dbAttachedTable);
    EXPECT_EQ(td->SourceTableName(), QStringLiteral("Drug"));
    EXPECT_EQ(td->Fields().Count(), 2);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Herd"))->Attributes(), 0);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    // Joined with a local table and opened by name.
    EXPECT_EQ(Count(QStringLiteral("LinkedDrug INNER JOIN Herd ON LinkedDrug.DrugID = Herd.HerdID")), 2);
    auto rs = db->OpenRecordset(QStringLiteral("LinkedDrug"));
    EXPECT_EQ(rs->Fields(QStringLiteral("DrugName")).Value().ToString(), QStringLiteral("Penicillin"));
    rs->Close();

    db->Close();
    db = jet::Database::Open(path, password);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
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
    const long tables = db->TableDefs().Count();
    db->TableDefs().Delete(QStringLiteral("LinkedDrug"));
    EXPECT_EQ(db->TableDefs().Count(), tables - 1);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("LinkedDrug")); }), 3265);
    EXPECT_EQ(ErrorOf([&] { Count(QStringLiteral("LinkedDrug")); }), 3078);
    db->Close();
    auto src = jet::Database::Open(sourcePath, password);
    auto rs = src->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Drug"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 2);
}

TEST_F(LinkTest, ErrorsOfMissingFilesAndWrongPasswords)
{
    const QString missing = dir.filePath(QStringLiteral("nowhere.vdf"));
    auto td = db->CreateTableDef(QStringLiteral("LinkedDrug"));
    td->SetConnect(QStringLiteral(";DATABASE=") + missing);
    td->SetSourceTableName(QStringLiteral("Drug"));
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
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("LinkedDrug")); }), 3265);
}

TEST_F(LinkTest, RefreshLinkFollowsAMovedFile)
{
    Link(QStringLiteral("LinkedDrug"), QStringLiteral(";DATABASE=") + sourcePath + QStringLiteral(";pwd=") + password);
    db->Close();
    const QString moved = dir.filePath(QStringLiteral("moved.vdf"));
    ASSERT_TRUE(QFile::rename(sourcePath, moved));
    db = jet::Database::Open(path, password);   // the link stays, unreadable
    EXPECT_EQ(ErrorOf([&] { Count(QStringLiteral("LinkedDrug")); }), 3078);

    auto td = db->TableDefs(QStringLiteral("LinkedDrug"));
    EXPECT_EQ(ErrorOf([&] { td->RefreshLink(); }), 3024);
    td->SetConnect(QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=wrong"));
    EXPECT_EQ(ErrorOf([&] { td->RefreshLink(); }), 3031);
    td->SetConnect(QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=") + password);
    td->RefreshLink();
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
    db->Close();
    db = jet::Database::Open(path, password);
    EXPECT_EQ(Names(db), QStringLiteral("Penicillin,Oxytetracycline"));
}

} // namespace
