// Files made to harm whoever opens them: a torn page, hostile planner
// figures, views and triggers calling functions, a header claiming more pages
// than the file holds.  Opened and read through the engine, each gives an
// error of the engine or reads as it is, never a crash; the check for files
// from outside refuses the damaged ones and leaves them as they were.
#include "platform/jet/tests/CipherPagesHelpers.h"
#include "JetFixture.h"
#include "platform/jet/FileCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace jet;
using jettest::ErrorOf;

namespace {

// Whether the outside check refuses the file for its schema (rather than as
// damaged, or not at all).
bool RefusedForItsSchemaByTheCheck(const QString& file, const QString& password)
{
    try {
        CheckFileFromOutside(file, password);
    } catch (const vb::Error& e) {
        return RefusedForItsSchema(e);
    }
    return false;
}

class CraftedFiles : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->Execute(QStringLiteral("CREATE INDEX AnimalTag ON Animal (Tag)"), dbFailOnError);
        db->BeginTrans();
        for (int i = 0; i < 300; ++i)
            db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) VALUES (1, 'GB%1', %2)").arg(i).arg(i % 7),
                        dbFailOnError);
        db->CommitTrans();
        db->Analyze();
        db->Close();
    }

    // Runs SQL on the closed file through a connection of its own, without
    // the engine's settings: as someone crafting the file would.
    void Craft(const QString& file, const QString& pw, const char* sql)
    {
        sqlite3* raw = pw.isEmpty() ? nullptr : jettest::OpenKeyed(file, pw, 4096, SQLITE_OPEN_READWRITE);
        if (!raw) sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        RegisterSqlFunctions(raw);
        char* error = nullptr;
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }

    // Each statement run on a copy of the file makes one the outside check
    // refuses, for its schema (else as damaged), and the check leaves the
    // copy and its folder as they were.
    template <typename Crafts>
    void ExpectEachCraftRefused(const Crafts& crafts, bool forItsSchema = true)
    {
        const QString crafted = dir.filePath(QStringLiteral("crafted.vdf"));
        for (const char* sql : crafts) {
            SCOPED_TRACE(sql);
            QFile::remove(crafted);
            ASSERT_TRUE(QFile::copy(path, crafted));
            Craft(crafted, password, sql);
            const QString before = Folder();
            const QByteArray digest = Digest(crafted);
            EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(crafted, password); }), 3049);
            EXPECT_EQ(RefusedForItsSchemaByTheCheck(crafted, password), forItsSchema)
                << (forItsSchema ? "told as holding code of another's" : "told as damaged");
            EXPECT_EQ(Digest(crafted), digest);
            EXPECT_EQ(Folder(), before);
        }
    }

    static QByteArray Digest(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // The folder's files, side files included.
    QString Folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).join(QLatin1Char(',')); }

    // Every read of the engine either answers or raises its own error.
    static long ReadAll(const QString& file, const QString& pw)
    {
        return ErrorOf([&] {
            auto d = Database::Open(file, pw);
            for (const char* sql : {"SELECT Count(*) FROM Animal", "SELECT Tag FROM Animal WHERE Tag = 'GB17'",
                                    "SELECT Herd.HerdName, Count(*) FROM Herd INNER JOIN Animal ON Herd.HerdID ="
                                    " Animal.HerdID GROUP BY Herd.HerdName ORDER BY 2"}) {
                auto rs = d->OpenRecordset(QString::fromLatin1(sql), dbOpenSnapshot);
                while (!rs->EOF_()) rs->MoveNext();
            }
        });
    }
};

TEST_F(CraftedFiles, ATornPageIsAnErrorAndTheOutsideCheckRefusesTheFile)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8 * 4096);
        f.seek(5 * 4096 + 1000);
        f.write(QByteArray(64, '\x5a'));
    }
    const QByteArray before = Digest(path);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 3049);
    EXPECT_FALSE(RefusedForItsSchemaByTheCheck(path, password)) << "told as damaged";
    EXPECT_EQ(Digest(path), before);
    EXPECT_NE(ReadAll(path, password), 0);
    // A whole file passes, and a wrong password is told as such.
    const QString whole = dir.filePath(QStringLiteral("whole.vdf"));
    auto d = Database::Create(whole, password);
    d->Execute(QStringLiteral("CREATE TABLE T (A LONG)"), dbFailOnError);
    d->Close();
    // The check lets go of the file and its side files whatever it finds.
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    const qsizetype filesBefore = openFiles();
    const QString folderBefore = Folder();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(whole, password); }), 0);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(whole, QStringLiteral("wrong")); }), 3031);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 3049);
    EXPECT_EQ(openFiles(), filesBefore);
    // Nor does it leave side files of its reading beside either file.
    EXPECT_EQ(Folder(), folderBefore);
}

// The engine's own schema passes the check: the triggers of its counters and
// relations, saved select queries (one over a field deleted since), an action
// query.  A trigger or view of anyone else's is refused, and so is one of the
// engine's names holding another text; the file is left as it was.
TEST_F(CraftedFiles, TheOutsideCheckRefusesTriggersAndViewsTheEngineDoesNotWrite)
{
    {
        auto d = Database::Open(path, password);
        auto rel = d->CreateRelation(QStringLiteral("HerdAnimal"), QStringLiteral("Herd"), QStringLiteral("Animal"),
                                     dbRelationDeleteCascade | dbRelationUpdateCascade);
        auto rf = rel->CreateField(QStringLiteral("HerdID"));
        rf->SetForeignName(QStringLiteral("HerdID"));
        rel->Fields().Append(rf);
        d->Relations().Append(rel);
        for (const char* sql : {"CREATE TABLE Visit (VisitNo COUNTER, HerdID LONG, Note TEXT(20))",
                                "ALTER TABLE Visit ADD CONSTRAINT HerdVisit FOREIGN KEY (HerdID) REFERENCES Herd (HerdID)",
                                "INSERT INTO Visit (HerdID, Note) VALUES (1, 'Fertility')",
                                "CREATE TABLE Spare (A LONG, B LONG)"})
            d->Execute(QString::fromLatin1(sql), dbFailOnError);
        d->CreateQueryDef(QStringLiteral("HerdTotals"),
                          QStringLiteral("SELECT Herd.HerdName, Count(*) AS N FROM Herd INNER JOIN Animal ON Herd.HerdID ="
                                         " Animal.HerdID GROUP BY Herd.HerdName"));
        d->CreateQueryDef(QStringLiteral("Heavy"), QStringLiteral("SELECT Tag, Format(Milk, '0.0') AS M FROM Animal WHERE Milk > 5"));
        d->CreateQueryDef(QStringLiteral("ClearMilk"), QStringLiteral("UPDATE Animal SET Milk = Null WHERE Milk < 0"));
        d->CreateQueryDef(QStringLiteral("OfB"), QStringLiteral("SELECT B FROM Spare"));
        d->Execute(QStringLiteral("ALTER TABLE Spare DROP COLUMN B"), dbFailOnError);
        d->Close();
    }
    const QString folder = Folder();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    EXPECT_EQ(Folder(), folder);

    const char* crafts[] = {
        "CREATE TRIGGER Wipe AFTER DELETE ON Visit BEGIN DELETE FROM Herd; END;",
        "CREATE TRIGGER Again AFTER UPDATE ON Herd BEGIN UPDATE Herd SET Region = Region; END;",
        "DROP TRIGGER \"jr:HerdAnimal:pd\"; CREATE TRIGGER \"jr:HerdAnimal:pd\" AFTER DELETE ON Herd BEGIN"
        " DELETE FROM Animal; DELETE FROM Visit; END;",
        "DROP TRIGGER \"ja:Visit:VisitNo\"; CREATE TRIGGER \"ja:Visit:VisitNo\" AFTER INSERT ON Visit BEGIN"
        " DELETE FROM Herd; END;",
        "CREATE TRIGGER Sly INSTEAD OF INSERT ON Heavy BEGIN DELETE FROM Animal; END;",
        "CREATE VIEW Sneak AS SELECT * FROM Animal;",
        "DROP VIEW Heavy; CREATE VIEW \"Heavy\" (\"Tag\", \"M\") AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL"
        " SELECT x + 1 FROM n) SELECT x, x FROM n;",
        "UPDATE __jet_queries SET isview = 0 WHERE name = 'Heavy';",
    };
    ExpectEachCraftRefused(crafts);
}

// The tables and indexes of the engine's own schema pass the check: tables
// made by statements, by SELECT ... INTO and rebuilt by schema changes,
// renamed, their indexes and the counters' own, a linked table, the hidden
// catalogue, and a compacted copy.  A table or index of another text than the
// engine writes for the catalogue is refused (a key that replaces the stored
// row on a duplicate, other collations, a generated column, a table without
// rowids, a partial index, a table the catalogue does not hold), and the
// file is left as it was.  On the engine's own file a duplicate key is an
// error, 3022, where the crafted key would have replaced the row.
TEST_F(CraftedFiles, TheOutsideCheckRefusesTablesAndIndexesTheEngineDoesNotWrite)
{
    const QString linked = dir.filePath(QStringLiteral("linked.vdf"));
    {
        auto other = Database::Create(linked, password);
        other->Execute(QStringLiteral("CREATE TABLE Prices (PID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Item TEXT(20))"),
                       dbFailOnError);
        other->Close();
    }
    {
        auto d = Database::Open(path, password);
        for (const char* sql : {"CREATE TABLE Visit (VisitNo COUNTER, HerdID LONG NOT NULL, Note TEXT(20) DEFAULT 'none', "
                                "Seen DATETIME, CONSTRAINT VisitKey PRIMARY KEY (HerdID, Seen))",
                                "CREATE UNIQUE INDEX VisitNote ON Visit (Note DESC, HerdID)",
                                "SELECT Tag, Milk INTO Heavy FROM Animal WHERE Milk > 5",
                                "ALTER TABLE Heavy ADD COLUMN Weight DOUBLE",
                                "ALTER TABLE Heavy ALTER COLUMN Tag TEXT(30)",
                                "CREATE TABLE Spare (A LONG, B LONG)",
                                "ALTER TABLE Spare DROP COLUMN B"})
            d->Execute(QString::fromLatin1(sql), dbFailOnError);
        d->RenameTable(QStringLiteral("Spare"), QStringLiteral("Spares"));
        auto td = d->CreateTableDef(QStringLiteral("LinkedPrices"));
        td->SetConnect(QStringLiteral(";DATABASE=") + linked);
        td->SetSourceTableName(QStringLiteral("Prices"));
        d->TableDefs().Append(td);
        EXPECT_TRUE(d->TryLock(QStringLiteral("Herd"), QStringLiteral("PC1"), QStringLiteral("Ann"), QStringLiteral("edit")));
        d->Close();
    }
    const QString compacted = dir.filePath(QStringLiteral("compacted.vdf"));
    Database::CompactDatabase(path, compacted, password);
    for (const QString& file : {path, compacted}) EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(file, password); }), 0);
    {
        // The key of the engine's own file refuses a duplicate.
        auto d = Database::Open(path, password);
        EXPECT_EQ(ErrorOf([&] {
                      d->Execute(QStringLiteral("INSERT INTO Herd (HerdID, HerdName) VALUES (1, 'Stranger')"), dbFailOnError);
                  }),
                  3022);
        auto rs = d->OpenRecordset(QStringLiteral("SELECT HerdName FROM Herd WHERE HerdID = 1"), dbOpenSnapshot);
        EXPECT_EQ(rs->Fields(0L).Value().ToString(), QStringLiteral("Home Farm"));
        rs->Close();
        d->Close();
    }

    const char* replacingKey =
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'INTEGER PRIMARY KEY AUTOINCREMENT',"
        " 'INTEGER PRIMARY KEY ON CONFLICT REPLACE AUTOINCREMENT') WHERE name = 'Herd';";
    const char* crafts[] = {
        replacingKey,
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'TEXT(12) COLLATE JETTEXT',"
        " 'TEXT(12) COLLATE NOCASE') WHERE name = 'Animal';",
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '\"HerdID\" LONG INTEGER',"
        " '\"HerdID\" LONG INTEGER NOT NULL ON CONFLICT IGNORE') WHERE name = 'Visit';",
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '\"Note\" DESC', '\"Note\" COLLATE RTRIM DESC')"
        " WHERE type = 'index' AND tbl_name = 'Visit';",
        "DROP TABLE Spares; CREATE TABLE \"Spares\" (\"A\" LONG INTEGER, \"G\" GENERATED ALWAYS AS (A * 2));",
        "DROP TABLE Spares; CREATE TABLE \"Spares\" (\"A\" LONG INTEGER PRIMARY KEY) WITHOUT ROWID;",
        "CREATE INDEX \"ix:Animal:Heavy\" ON \"Animal\" (\"Tag\") WHERE Milk > 5;",
        "CREATE TABLE Stray (A, B UNIQUE ON CONFLICT REPLACE);",
        "CREATE TABLE __jet_extra (A);",
    };
    ExpectEachCraftRefused(crafts);
    const QString crafted = dir.filePath(QStringLiteral("crafted.vdf"));
    // What the refused key would have done: the stranger takes the herd's place.
    QFile::remove(crafted);
    ASSERT_TRUE(QFile::copy(path, crafted));
    Craft(crafted, password, replacingKey);
    auto d = Database::Open(crafted, password);
    EXPECT_EQ(ErrorOf([&] {
                  d->Execute(QStringLiteral("INSERT INTO Herd (HerdID, HerdName) VALUES (1, 'Stranger')"), dbFailOnError);
              }),
              0);
    auto rs = d->OpenRecordset(QStringLiteral("SELECT HerdName FROM Herd WHERE HerdID = 1"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0L).Value().ToString(), QStringLiteral("Stranger"));
}

// A counter goes on from the larger of its seed and the largest number in its
// field, so the check reads both: a seed (of a counter its trigger fills, or
// SQLite's of a key) or a largest number that is not a whole number from 0 to
// the largest Long refuses the file as one that may be damaged, leaving it as
// it was.  A seed below the largest number is how the engine leaves one when
// rows are added after the highest was deleted, and passes.  A seed of no
// counter passes and goes once the file is opened for writing.
TEST_F(CraftedFiles, TheOutsideCheckRefusesCounterSeedsTheEngineDoesNotWrite)
{
    {
        auto d = Database::Open(path, password);
        for (const char* sql : {"CREATE TABLE Visit (VisitNo COUNTER, Note TEXT(20))", "INSERT INTO Visit (Note) VALUES ('a')",
                                "INSERT INTO Visit (Note) VALUES ('b')", "INSERT INTO Visit (Note) VALUES ('c')",
                                "DELETE * FROM Visit WHERE VisitNo = 3", "INSERT INTO Visit (Note) VALUES ('d')",
                                "DELETE * FROM Animal WHERE AnID > 250"})
            d->Execute(QString::fromLatin1(sql), dbFailOnError);
        d->Close();
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);

    const char* crafts[] = {
        "UPDATE __jet_counters SET seed = 'many'",
        "UPDATE __jet_counters SET seed = x'0c'",
        "UPDATE __jet_counters SET seed = 2.5",
        "UPDATE __jet_counters SET seed = NULL",
        "UPDATE __jet_counters SET seed = -5",
        "UPDATE __jet_counters SET seed = 2147483648",
        "UPDATE __jet_counters SET seed = 9223372036854775807",
        "UPDATE sqlite_sequence SET seq = 'many' WHERE name = 'Animal'",
        "UPDATE sqlite_sequence SET seq = -1 WHERE name = 'Animal'",
        "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Herd'",
        "INSERT INTO Visit (VisitNo, Note) VALUES ('zz', 'e')",
        "INSERT INTO Visit (VisitNo, Note) VALUES (7.5, 'e')",
        // (A counter's number is changed past the engine's refusal of it.)
        "DROP TRIGGER \"ju:Visit:VisitNo\"; UPDATE Visit SET VisitNo = 9223372036854775807 WHERE VisitNo = 4",
        "DROP TRIGGER \"ju:Herd:HerdID\"; UPDATE Herd SET HerdID = 9223372036854775807 WHERE HerdID = 2",
    };
    ExpectEachCraftRefused(crafts, false);
    const QString crafted = dir.filePath(QStringLiteral("crafted.vdf"));

    // Seeds of no counter: of a table the file has not, of a field that is no
    // counter, of a key (SQLite keeps the key's).
    QFile::remove(crafted);
    ASSERT_TRUE(QFile::copy(path, crafted));
    Craft(crafted, password,
          "INSERT INTO __jet_counters (tbl, col, seed) VALUES ('Nowhere', 'X', 7), ('Visit', 'Note', 7), ('Herd', 'HerdID', 7)");
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(crafted, password); }), 0);
    const auto seeds = [&] {
        QStringList out;
        sqlite3* raw = jettest::OpenKeyed(crafted, password, 4096, SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT tbl || '.' || col || '=' || seed FROM __jet_counters ORDER BY 1", -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return out.join(QLatin1Char(',')).toStdString();
    };
    ASSERT_EQ(seeds(), "Herd.HerdID=7,Nowhere.X=7,Visit.Note=7,Visit.VisitNo=3");
    Database::Open(crafted, password, true)->Close();
    EXPECT_EQ(seeds(), "Herd.HerdID=7,Nowhere.X=7,Visit.Note=7,Visit.VisitNo=3");
    Database::Open(crafted, password)->Close();
    EXPECT_EQ(seeds(), "Visit.VisitNo=3");
}

// Every statement of the check runs under its time limit: a file that would
// keep it longer is refused, as one that cannot be read.
TEST_F(CraftedFiles, TheOutsideCheckRefusesAFileThatKeepsItPastItsTimeLimit)
{
    EXPECT_EQ(ErrorOf([&] { detail::CheckFileFromOutside(path, password, std::chrono::milliseconds(0)); }), 3049);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
}

TEST_F(CraftedFiles, HostilePlannersFiguresAreReadWithoutHarm)
{
    const char* figures[] = {
        "0 0", "0", "", "x y z", "-5 -5", "18446744073709551616 0", "1 0 0 0 0 0 0", "300 0 unordered",
        "300 1 sz=0 noskipscan", "4294967296 4294967296",
    };
    for (const char* stat : figures) {
        SCOPED_TRACE(stat);
        Craft(path, password,
              QStringLiteral("UPDATE sqlite_stat1 SET stat = '%1'").arg(QString::fromLatin1(stat)).toUtf8().constData());
        EXPECT_EQ(ReadAll(path, password), 0);
    }
}

TEST_F(CraftedFiles, ViewsAndTriggersMayCallOnlyHarmlessFunctions)
{
    Craft(path, password,
          "CREATE VIEW Formatted AS SELECT jet_format(Milk, '0.00') AS M FROM Animal;"
          "CREATE VIEW Secret AS SELECT sqlite3mc_codec_data('cipher_salt') AS S;"
          "CREATE TRIGGER Rekey AFTER INSERT ON Herd BEGIN SELECT sqlite3mc_config('cipher', 'chacha20'); END;");
    auto d = Database::Open(path, password);
    // The engine's own functions are harmless: the view reads.
    {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(d->handle(), "SELECT Count(M) FROM Formatted", -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 304);
        sqlite3_finalize(st);
    }
    // The core's cipher functions are not, from a file's schema.
    for (const char* sql : {"SELECT S FROM Secret", "INSERT INTO Herd (HerdName) VALUES ('Trap')"}) {
        SCOPED_TRACE(sql);
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(d->handle(), sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        sqlite3_finalize(st);
        EXPECT_EQ(rc, SQLITE_ERROR);
        EXPECT_TRUE(QString::fromUtf8(sqlite3_errmsg(d->handle())).contains(QStringLiteral("unsafe use")))
            << sqlite3_errmsg(d->handle());
    }
    EXPECT_NE(ErrorOf([&] { d->Execute(QStringLiteral("INSERT INTO Herd (HerdName) VALUES ('Trap')"), dbFailOnError); }), 0);
}

TEST_F(CraftedFiles, AHeaderClaimingMorePagesThanTheFileHoldsIsAnError)
{
    // A plain file (as an export writes), so that its header can be edited.
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    {
        auto d = Database::Create(plain, QString());
        d->Execute(QStringLiteral("CREATE TABLE Animal (AnID LONG, Tag TEXT(12), HerdID LONG, Milk DOUBLE)"), dbFailOnError);
        d->Execute(QStringLiteral("CREATE TABLE Herd (HerdID LONG, HerdName TEXT(20))"), dbFailOnError);
        for (int i = 0; i < 200; ++i)
            d->Execute(QStringLiteral("INSERT INTO Animal VALUES (%1, 'GB%1', 1, 2.5)").arg(i), dbFailOnError);
        d->Close();
    }
    const struct {
        int offset;
        QByteArray bytes;
    } edits[] = {
        {28, QByteArray("\x7f\xff\xff\xff", 4)},   // pages in the file
        {32, QByteArray("\x7f\xff\xff\xf0", 4)},   // first free page
        {36, QByteArray("\x7f\xff\xff\xff", 4)},   // free pages
        {52, QByteArray("\x7f\xff\xff\xff", 4)},   // largest root page (vacuum)
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.offset);
        const QString file = dir.filePath(QStringLiteral("crafted%1.db").arg(e.offset));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(plain, file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(e.offset);
            f.write(e.bytes);
        }
        // Read, written and checked: an answer or an error, no crash.
        ReadAll(file, QString());
        ErrorOf([&] {
            auto d = Database::Open(file, QString());
            d->Execute(QStringLiteral("INSERT INTO Animal VALUES (999, 'NEW', 1, 1)"), dbFailOnError);
            d->Execute(QStringLiteral("DELETE FROM Animal WHERE AnID < 100"), dbFailOnError);
        });
        ErrorOf([&] { CheckFileFromOutside(file, QString()); });
    }
    // A file cut short of the pages its header counts is refused by the check.
    const QString cut = dir.filePath(QStringLiteral("cut.db"));
    ASSERT_TRUE(QFile::copy(plain, cut));
    QFile::setPermissions(cut, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(cut, QString()); }), 3049);
    EXPECT_NE(ReadAll(cut, QString()), 0);
}

} // namespace
