// Writes the compatibility fixtures of this folder with the engine of the
// release before the SQLite core was replaced (SQLCipher 3.4.1 over SQLite
// 3.15.2).  Kept to show how they were made; it is not built with the
// project, as it needs that release's engine.  From a checkout of that
// release, built in build/test:
//
//   g++ -std=c++20 -fPIC -I. $(pkg-config --cflags Qt6Core sqlcipher) -DSQLITE_HAS_CODEC=1 \
//       platform/jet/tests/data/compat/make_fixtures.cpp -o make_fixtures \
//       -Lbuild/test/bin -Wl,-rpath,$PWD/build/test/bin -lXavJet -lXavVb -lXavOs \
//       $(pkg-config --libs Qt6Core sqlcipher)
//   ./make_fixtures <folder>
//
// It writes, each with the password "herd-pass":
//   page4k.vdf  a data set as that release makes one (4 KB cipher pages)
//   page1k.vdf  the same data set with 1 KB cipher pages, as older data sets are
//   linked.vdf  a small data set that another one links a table of
//   backup.zip  an archive holding page4k.vdf as FARM.VDF, as a backup is packed
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/os/Zip.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("herd-pass");

void Run(const jet::DatabasePtr& db, const char* sql) { db->Execute(QString::fromUtf8(sql), jet::dbFailOnError); }

// Herds and animals with a relation between them, an index, a table of every
// storage type, a saved query over them and the planner's figures.
void FillFarm(const QString& path)
{
    jet::DatabasePtr db = jet::Database::Create(path, kPassword);
    Run(db, "CREATE TABLE Herd (HerdID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, HerdName TEXT(20), Region TEXT(10))");
    Run(db, "CREATE TABLE Animal (AnID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, HerdID LONG, Tag TEXT(12),"
            " DOB DATETIME, Milk DOUBLE, CONSTRAINT AnimalHerd FOREIGN KEY (HerdID) REFERENCES Herd (HerdID))");
    Run(db, "CREATE INDEX AnimalTag ON Animal (Tag)");
    Run(db, "CREATE TABLE Kinds (KID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, B BIT, Y BYTE, I SHORT, L LONG,"
            " C CURRENCY, S SINGLE, D DOUBLE, T DATETIME, X TEXT(50), M MEMO)");
    Run(db, "INSERT INTO Herd (HerdName, Region) VALUES ('Home Farm', 'North')");
    Run(db, "INSERT INTO Herd (HerdName, Region) VALUES ('Hill Farm', 'South')");
    Run(db, "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (1, 'UK100', #03/05/2020#, 10.5)");
    Run(db, "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (1, 'UK101', #01/15/2021#, 8)");
    Run(db, "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (2, 'UK200', #07/01/2019#, 12.25)");
    Run(db, "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (2, 'UK201', #12/31/2022#, Null)");
    Run(db, "INSERT INTO Kinds (B, Y, I, L, C, S, D, T, X, M) VALUES (True, 200, -300, 70000, 12.3456, 1.5,"
            " 2.25, #02/29/2024 13:45:00#, 'Caf\xc3\xa9 ''quoted''', 'A long note')");
    // Enough animals that the figures and the pages are not trivial.
    for (int i = 0; i < 400; ++i)
        db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (%1, 'GB%2', #01/01/2018# + %3, %4)")
                        .arg(1 + i % 2).arg(1000 + i).arg(i * 3).arg(i % 40),
                    jet::dbFailOnError);
    db->CreateQueryDef(QStringLiteral("HomeAnimals"),
                       QStringLiteral("SELECT Animal.Tag, Herd.HerdName FROM Herd INNER JOIN Animal ON Herd.HerdID ="
                                      " Animal.HerdID WHERE Herd.Region = 'North' ORDER BY Animal.Tag"));
    db->Analyze();
    db->Close();
}

// The same file rewritten with 1 KB cipher pages, as data sets were written
// before 4 KB pages.
bool RewriteWithOldPages(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile(to).open(QIODevice::WriteOnly);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(from).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    jet::RegisterSqlFunctions(raw);
    char* sql = sqlite3_mprintf("PRAGMA key = %Q; PRAGMA cipher_page_size = 4096;"
                                " ATTACH DATABASE %Q AS old KEY %Q; PRAGMA old.cipher_page_size = 1024;"
                                " SELECT sqlcipher_export('old'); DETACH DATABASE old",
                                kPassword.toUtf8().constData(), QFile::encodeName(to).constData(),
                                kPassword.toUtf8().constData());
    char* error = nullptr;
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) std::fprintf(stderr, "%s\n", error ? error : "?");
    sqlite3_free(sql);
    sqlite3_free(error);
    sqlite3_close(raw);
    return rc == SQLITE_OK;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* f : {"page4k.vdf", "page1k.vdf", "linked.vdf", "backup.zip", "FARM.VDF"}) QFile::remove(out.filePath(QString::fromLatin1(f)));
    FillFarm(out.filePath(QStringLiteral("page4k.vdf")));
    if (!RewriteWithOldPages(out.filePath(QStringLiteral("page4k.vdf")), out.filePath(QStringLiteral("page1k.vdf")))) return 1;
    {
        jet::DatabasePtr db = jet::Database::Create(out.filePath(QStringLiteral("linked.vdf")), kPassword);
        Run(db, "CREATE TABLE Prices (PID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Item TEXT(30), Price CURRENCY)");
        Run(db, "INSERT INTO Prices (Item, Price) VALUES ('Milk', 0.3125)");
        Run(db, "INSERT INTO Prices (Item, Price) VALUES ('Feed', 245.5)");
        db->Close();
    }
    QFile::copy(out.filePath(QStringLiteral("page4k.vdf")), out.filePath(QStringLiteral("FARM.VDF")));
    os::zipAdd(out.filePath(QStringLiteral("backup.zip")), {out.filePath(QStringLiteral("FARM.VDF"))});
    QFile::remove(out.filePath(QStringLiteral("FARM.VDF")));
    return 0;
}
