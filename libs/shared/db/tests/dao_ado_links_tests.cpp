// Linked tables of the database helper: which tables get linked and under
// what names, which links are deleted, and re-pointing links at a file.
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/JetErrors.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Links join data sets under the data-set password: both files are keyed.
struct LinksFixture : ulvtest::ScratchDataSet {
    // The tests open Farm.VDF again themselves and need this same password for it.
    LinksFixture() : ScratchDataSet(ulvshared::DataSetPassword()) {}
    DAO_ADO_Functions dao;
    QString sourcePath;

    void SetUp() override
    {
        ScratchDataSet::SetUp();
        g->g_strPCID = QStringLiteral("PC01");
        // Herd is a table of the data set's own, there so that Links() has something to leave out.
        run("CREATE TABLE Herd (HerdID LONG)");
        sourcePath = dir.filePath("Source.VDF");
        auto src = jet::Database::Create(sourcePath, ulvshared::DataSetPassword());
        // Two names begin with MSys in different letter case; linking has to pass over both.
        for (const char* t : {"Drug", "DrugBatch", "Vet", "MSysThing", "msysOther"})
            src->Execute(QStringLiteral("CREATE TABLE [%1] (ID LONG, Name TEXT(20))").arg(QString::fromLatin1(t)));
        src->Execute("INSERT INTO Drug VALUES (1, 'Penicillin')");
        // The source is closed so that the helper opens it by path, and so that tests can rename,
        // copy or overwrite the file.
        src->Close();
    }
    // Names come in the collection's order, which the expected lists follow: DrugPC02 stands
    // before MSysLinkPC01 although it was made after it. Comparisons with this list therefore
    // check the order too.
    QStringList Links()
    {
        QStringList out;
        for (long i = 0; i < g->DBDll->TableDefs().Count(); ++i) {
            auto td = g->DBDll->TableDefs().Item(i);
            // Attributes is a set of bits, so the attached flag is masked out and not compared
            // with the whole value.
            if (td->Attributes() & jet::dbAttachedTable) out << td->Name();
        }
        return out;
    }
    // Makes a link straight through the engine, without the helper under test. The source table is
    // Drug whatever the local name, and the connect text carries no password part, unlike the text
    // that RefreshLinks writes.
    void MakeLink(const QString& local, const QString& file)
    {
        auto td = g->DBDll->CreateTableDef(local);
        td->SetConnect(QStringLiteral(";DATABASE=") + file);
        td->SetSourceTableName(QStringLiteral("Drug"));
        // Append adds the definition to the database, so the connect text and source table have to
        // be set before it.
        g->DBDll->TableDefs().Append(td);
    }
    // Counting through a link reads the linked file, so the number shows that the link works and
    // which file it leads to. The name goes into the SQL without brackets and must be a plain one.
    long DrugRows(const QString& local)
    {
        auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + local, jet::dbOpenSnapshot);
        return vb::CLng(rs->Fields(0L).Value());
    }
};

TEST_F(LinksFixture, CreateLinkOnAMissingFileSaysSoAndFails)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    const QString missing = dir.filePath("Gone.VDF");
    EXPECT_FALSE(dao.LinkedTables_CreateLink(missing, true));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("CreateLinked Tables: Cannot Link Database/Table on ") + missing + " !");
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Cannot Link Database/Table"));
    // The icon is one flag among the button bits, so it is masked out before comparing.
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbCritical, forms::vbCritical);
    EXPECT_TRUE(Links().isEmpty());
}

TEST_F(LinksFixture, CreateLinkSelectsTablesAndNamesThem)
{
    // The four texts are passed on in this order: the table name wanted, a prefix of table names,
    // then the prefix and suffix for the local name.
    struct Case { const char* name; const char* prefix; const char* defPrefix; const char* defSuffix; QStringList links; };
    // The name " drug " is trimmed, matched in any letter case and as a whole, so DrugBatch is not
    // taken. As a prefix, drug takes both. In the last case DrugBatch_X precedes Drug_X because B
    // sorts before the underscore.
    const Case cases[] = {
        {"", "", "", "", {"Drug", "DrugBatch", "Vet"}},                   // all, MSys never
        {" drug ", "Vet", "", "", {"Drug"}},                              // the name wins over the prefix
        {"", "drug", "L_", "_X", {"L_Drug", "L_DrugBatch"}},               // prefix of names; local prefix wins
        {"MSysThing", "", "", "", {}},
        {"", "", "", "_X", {"DrugBatch_X", "Drug_X", "Vet_X"}},        // collection order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links.join(',').toStdString());
        // Links() returns a finished list, so deleting definitions while walking it does not
        // disturb the loop. Without this step the links of one case would show up in the next.
        for (const QString& l : Links()) g->DBDll->TableDefs().Delete(l);
        EXPECT_TRUE(dao.LinkedTables_CreateLink(sourcePath, true, c.name, c.prefix, c.defPrefix, c.defSuffix));
        EXPECT_EQ(Links(), c.links);
    }
    // The last case leaves Drug_X in place, and the source's Drug holds one row.
    EXPECT_EQ(DrugRows("Drug_X"), 0 + 1);
}

TEST_F(LinksFixture, CreateLinkIntoAnotherFileAndNeverOverATableOfItsOwn)
{
    // A table of the data set's own is kept with its rows; the others are
    // linked, and the user is told which was not.
    g->DBDll->Execute("CREATE TABLE Vet (Local LONG)");
    g->DBDll->Execute("INSERT INTO Vet VALUES (7)");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // The result is false although Drug and DrugBatch do get linked: one table passed over is
        // enough for the whole call to count as failed.
        EXPECT_FALSE(dao.LinkedTables_CreateLink(sourcePath, true));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("CreateLinked Tables: Cannot Link Table Vet - the database already holds a table of "
                                 "its own of that name, which is kept !"));
        EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Cannot Link Database/Table"));
        EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbCritical, forms::vbCritical);
    }
    EXPECT_EQ(Links(), (QStringList{"Drug", "DrugBatch"}));
    EXPECT_EQ(DrugRows("Vet"), 1);   // the local table is untouched
    // Only the data set's own Vet has a column Local; the source's Vet has ID and Name. Opening
    // this query thus proves that the table was not replaced.
    auto vet = g->DBDll->OpenRecordset("SELECT Local FROM Vet", jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(vet->Fields(0L).Value()), 7);
    vet->Close();

    // A link of the name, made over an earlier link to another file,
    // replaces it.
    const QString elsewhere = dir.filePath("Elsewhere.VDF");
    {
        auto e = jet::Database::Create(elsewhere, ulvshared::DataSetPassword());
        // This Drug stays empty, so the row count tells the files apart: 0 through the old link, 1
        // once it leads to the source.
        e->Execute("CREATE TABLE Drug (ID LONG, Name TEXT(20))");
        e->Close();
    }
    MakeLink("Drug_X", elsewhere);
    ASSERT_EQ(DrugRows("Drug_X"), 0);
    {
        forms::ScriptedDialogs dialogs;
        EXPECT_TRUE(dao.LinkedTables_CreateLink(sourcePath, true, "Drug", {}, {}, "_X"));
        // Replacing a link asks nothing, in contrast to the table of the data set's own above.
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(g->DBDll->TableDefs("Drug_X")->Connect(), QStringLiteral(";DATABASE=") + sourcePath);
    EXPECT_EQ(DrugRows("Drug_X"), 1);

    const QString other = dir.filePath("Other.VDF");
    jet::Database::Create(other, ulvshared::DataSetPassword())->Close();
    // The last argument names the file that receives the link, in place of the open data set. The
    // file is opened afresh below to show that the link was stored in it.
    EXPECT_TRUE(dao.LinkedTables_CreateLink(sourcePath, true, "Drug", {}, {}, {}, other));
    auto db = jet::Database::Open(other, ulvshared::DataSetPassword());
    EXPECT_EQ(db->TableDefs("Drug")->Connect(), QStringLiteral(";DATABASE=") + sourcePath);
}

TEST_F(LinksFixture, DeleteLinksWithoutArgumentsRemovesThisComputersLinksOnly)
{
    // One of these four is to go. MSysLinkPC01 has the right ending but a system prefix, DrugPC02
    // belongs to another identity, and OtherPc01 differs from PC01 in letter case.
    for (const char* l : {"DrugPC01", "MSysLinkPC01", "DrugPC02", "OtherPc01"}) MakeLink(QString::fromLatin1(l), sourcePath);
    // An ordinary table with the same ending, which must not be taken for a link.
    g->DBDll->Execute("CREATE TABLE KeepPC01 (X LONG)");
    EXPECT_TRUE(dao.LinkedTables_DeleteLinks());
    EXPECT_EQ(Links(), (QStringList{"DrugPC02", "MSysLinkPC01", "OtherPc01"}));
    EXPECT_NO_THROW(g->DBDll->TableDefs("KeepPC01"));
    // A suffix given by the caller replaces the computer's identity and can be any ending: 02
    // matches DrugPC02.
    EXPECT_TRUE(dao.LinkedTables_DeleteLinks({}, "02"));
    EXPECT_EQ(Links(), (QStringList{"MSysLinkPC01", "OtherPc01"}));
    auto src = jet::Database::Open(sourcePath, ulvshared::DataSetPassword());
    // Deleting the links must leave the table in the source file.
    EXPECT_NO_THROW(src->TableDefs("Drug"));
}

TEST_F(LinksFixture, RefreshLinksKeepsAskingUntilAFileExistsOrNoAnswer)
{
    MakeLink("LinkA", sourcePath);
    MakeLink("LinkB", sourcePath);
    // The database is closed before the file under its links is renamed, and opened again with
    // both links leading to a path that is gone.
    g->DBDll->Close();
    const QString moved = dir.filePath("Moved.VDF");
    ASSERT_TRUE(QFile::rename(sourcePath, moved));
    g->DBDll = jet::Database::Open(dir.filePath("Farm.VDF"), ulvshared::DataSetPassword());
    const QString prompt = QStringLiteral("This DB does not exist at the location indicated!") + QChar(13) +
                           QStringLiteral("Do you want to enter a new path and file name?");
    {
        forms::ScriptedDialogs dialogs;
        // The first two paths do not exist, so the question comes back each time; the third does,
        // and ends the asking.
        dialogs.AnswerText(dir.filePath("Nope1.VDF")).AnswerText(dir.filePath("Nope2.VDF")).AnswerText(moved);
        // The returned value is empty here and also after the cancelled run below, so it does not
        // tell whether links were changed.
        EXPECT_TRUE(dao.LinkedTables_RefreshLinks(sourcePath).IsEmpty());
        ASSERT_EQ(dialogs.Asked().size(), 3u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, prompt);
        EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("New DB Path and File Name"));
        EXPECT_EQ(dialogs.Asked()[0].defaultText, sourcePath);
        // Each new question offers the previous answer: the first proposes the old path, the third
        // the second wrong one.
        EXPECT_EQ(dialogs.Asked()[2].defaultText, dir.filePath("Nope2.VDF"));
    }
    EXPECT_EQ(DrugRows("LinkA"), 1);
    // One accepted answer serves both links; LinkB brings no question of its own.
    EXPECT_EQ(DrugRows("LinkB"), 1);
    // A refreshed link carries the password in its connect text, which MakeLink had left out.
    EXPECT_EQ(g->DBDll->TableDefs("LinkB")->Connect(),
              QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=") + ulvshared::DataSetPassword());
    {
        forms::ScriptedDialogs dialogs;
        // The old path is still missing, so the question appears again. Cancelling after one wrong
        // path ends it, and the links have to stay at the moved file.
        dialogs.AnswerText(dir.filePath("Nope1.VDF")).Cancel();
        EXPECT_TRUE(dao.LinkedTables_RefreshLinks(sourcePath).IsEmpty());
        EXPECT_EQ(dialogs.Asked().size(), 2u);
    }
    EXPECT_EQ(g->DBDll->TableDefs("LinkA")->Connect(),
              QStringLiteral(";DATABASE=") + moved + QStringLiteral(";pwd=") + ulvshared::DataSetPassword());
}

TEST_F(LinksFixture, LinksAsksForEachLinkWhoseFileIsMissing)
{
    MakeLink("LinkA", sourcePath);
    g->DBDll->Close();
    const QString moved = dir.filePath("Moved.VDF");
    ASSERT_TRUE(QFile::copy(sourcePath, moved));
    ASSERT_TRUE(QFile::remove(sourcePath));
    g->DBDll = jet::Database::Open(dir.filePath("Farm.VDF"), ulvshared::DataSetPassword());
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(moved);
    // Although the moved file is passed in, the question is still asked, and it offers the link's
    // own missing path and not the argument.
    EXPECT_TRUE(dao.LinkedTables_Links(moved).IsEmpty());
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().defaultText, sourcePath);
    EXPECT_EQ(DrugRows("LinkA"), 1);
}

// Linked tables are read-only: linking reads the other file and never writes
// it, nor leaves anything beside it.
TEST_F(LinksFixture, LinkingLeavesTheLinkedFileAsItWas)
{
    // A file that cannot be opened gives an empty digest. The assertion on before rules that out,
    // since two failed reads would otherwise compare as equal.
    const auto digest = [&] {
        QFile f(sourcePath);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    };
    // Kept with the rollback journal, as a file written on a network drive is.
    {
        auto src = jet::Database::Open(sourcePath, ulvshared::DataSetPassword());
        // This takes the file out of write-ahead logging, so a -wal or -shm file found at the end
        // would come from the linking. It can change the file itself, so the first digest is taken
        // afterwards.
        ASSERT_EQ(sqlite3_exec(src->handle(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        src->Close();
    }
    const QByteArray before = digest();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(dao.LinkedTables_CreateLink(sourcePath, true, "Drug"));
    EXPECT_EQ(DrugRows("Drug"), 1);
    // Closing first lets go of the linked file, so the digest sees its final content.
    g->DBDll->Close();
    EXPECT_EQ(digest(), before);
    EXPECT_FALSE(QFile::exists(sourcePath + "-wal"));
    EXPECT_FALSE(QFile::exists(sourcePath + "-shm"));
}

// A file the check of files from outside refuses (a torn page, a trigger of
// its own) is not linked: the refusal is told in the engine's words and the
// link fails.
TEST_F(LinksFixture, CreateLinkRefusesATornOrCraftedFileInTheEnginesWords)
{
    struct Case {
        const char* what;
        // Receives the path of a fresh copy of the source and damages it in place.
        std::function<void(const QString&)> spoil;
    };
    const Case cases[] = {
        {"torn", [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The block from 8192 to 12287 is overwritten, so the file has to be longer than
             // 12288 bytes for the damage to lie inside it and not lengthen it.
             ASSERT_GT(f.size(), 3 * 4096);
             f.seek(2 * 4096);
             f.write(QByteArray(4096, 'x'));
         }},
        {"trigger", [](const QString& file) {
             auto d = jet::Database::Open(file, ulvshared::DataSetPassword());
             // The file remains a readable database here; the trigger alone is the ground for
             // refusing it.
             ASSERT_EQ(sqlite3_exec(d->handle(), "CREATE TRIGGER Wipe AFTER INSERT ON Vet BEGIN DELETE FROM Drug; END;",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             d->Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString bad = dir.filePath(QStringLiteral("Bad.VDF"));
        // QFile::copy does not overwrite, so the copy spoiled by the previous case has to go
        // first.
        QFile::remove(bad);
        ASSERT_TRUE(QFile::copy(sourcePath, bad));
        c.spoil(bad);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(dao.LinkedTables_CreateLink(bad, true));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        // The engine's words, and for a file refused for its code, that too.
        const bool code = QByteArray(c.what) == "trigger";
        // The expected text is built from the same engine error with the same path, so the two
        // cannot drift apart. The trigger case adds one sentence to it.
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  jet::JetError(3049, bad).Description() +
                      (code ? QStringLiteral("  It holds code that this program does not write.") : QString()));
        EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Cannot Link Database/Table"));
        EXPECT_TRUE(Links().isEmpty());
        // The pattern also matches names that go on after Bad.VDF, and hidden files are listed
        // too, so a journal left by the refused link would show.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Bad.VDF*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Bad.VDF")});
    }
}

} // namespace
