// The vet synchronisation of a data set's local and server copy: changed,
// added and deleted notes meet in both copies, a new note never lands on a
// note that only shares its number, a later amendment wins, a note only the
// server holds comes to the local copy, disease rows travel with their
// status kept, the user's diary entries travel as notes do while system
// entries stay with their copy, a second run changes nothing, a damaged
// server copy is refused with the local copy left as it was, and with three
// copies every change made on one computer reaches the other whatever the
// order of the runs.
#include "app/links/clients/Xav_Functions_Sync.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/StoppedProgram.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSet>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <list>
#include <memory>

namespace VetSynchronise_tests {

struct VetNoteRow {
    long id;
    const char* text;
    int status;
    int amendDay;   // day of January 2025 the note was last saved
};

struct VetDiseaseRow {
    const char* code;
    const char* status;
    int syncStatus;
};

struct VetDiaryRow {
    long id;
    const char* text;
    bool system;
    int status;
};

class VetSynchroniseTest : public ::testing::Test {
protected:
    void addDiary(const QString& path, const std::vector<VetDiaryRow>& rows)
    {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
        for (const VetDiaryRow& r : rows)
            db->Execute(QStringLiteral("INSERT INTO XavSchedule (SchID, SchDate, SchDesc, SchSys, SchSStatus) "
                                       "VALUES (%1, #03/01/2025#, %2, %3, %4)")
                            .arg(r.id)
                            .arg(ulvshared::SqlQuote(QString::fromLatin1(r.text)))
                            .arg(r.system ? QStringLiteral("True") : QStringLiteral("False"))
                            .arg(r.status),
                        jet::dbFailOnError);
        db->Close();
    }
    static QStringList diary(const QString& path)
    {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        QStringList out;
        for (const auto& row : db->Query(QStringLiteral("SELECT SchID, SchDesc, SchSStatus FROM XavSchedule ORDER BY SchID")).rows)
            out << QStringLiteral("%1:%2:%3").arg(row[0].ToLong()).arg(vb::NzStr(row[1])).arg(row[2].ToLong());
        db->Close();
        return out;
    }
    QString copy(const char* name, const std::vector<VetNoteRow>& notes, const std::vector<VetDiseaseRow>& diseases)
    {
        return copyAt(home.filePath(QString::fromLatin1(name) + QStringLiteral(".VDF")), notes, diseases);
    }
    static QString copyAt(const QString& path, const std::vector<VetNoteRow>& notes, const std::vector<VetDiseaseRow>& diseases)
    {
        jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
        // Every copy is one farm's data set.
        db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Control VALUES ('{FARM-UID}')"), jet::dbFailOnError);
        Xav_Functions::CreateVetNoteTables(db.get());
        for (const VetNoteRow& n : notes)
            db->Execute(QStringLiteral("INSERT INTO XavNotes (XavNID, XavNOrigDate, XavNAmendDate, XavNReport, XavNName, "
                                       "XavNText, XavNSStatus) VALUES (%1, #01/01/2025#, %2, 'DIARY', 'Vet', %3, %4)")
                            .arg(n.id)
                            .arg(ulvshared::SqlDate(vb::DateSerial(2025, 1, n.amendDay)))
                            .arg(ulvshared::SqlQuote(QString::fromLatin1(n.text)))
                            .arg(n.status),
                        jet::dbFailOnError);
        for (const VetDiseaseRow& d : diseases)
            db->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfStatus, XavInfSStatus) "
                                       "VALUES (%1, %1, %2, %3)")
                            .arg(ulvshared::SqlQuote(QString::fromLatin1(d.code)),
                                 ulvshared::SqlQuote(QString::fromLatin1(d.status)))
                            .arg(d.syncStatus),
                        jet::dbFailOnError);
        db->Close();
        return path;
    }
    // The notes of a copy as "id:text:status", by number.
    static QStringList notes(const QString& path)
    {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        QStringList out;
        const jet::ResultSet rs =
            db->Query(QStringLiteral("SELECT XavNID, XavNText, XavNSStatus FROM XavNotes ORDER BY XavNID"));
        for (const auto& row : rs.rows)
            out << QStringLiteral("%1:%2:%3").arg(row[0].ToLong()).arg(vb::NzStr(row[1])).arg(row[2].ToLong());
        db->Close();
        return out;
    }
    static QStringList diseases(const QString& path)
    {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        QStringList out;
        const jet::ResultSet rs =
            db->Query(QStringLiteral("SELECT XavInfCode, XavInfStatus, XavInfSStatus FROM XavInfDiseases ORDER BY XavInfCode"));
        for (const auto& row : rs.rows)
            out << QStringLiteral("%1:%2:%3").arg(vb::NzStr(row[0]), vb::NzStr(row[1])).arg(row[2].ToLong());
        db->Close();
        return out;
    }

    xavtest::ProgramFolder home;
};

TEST_F(VetSynchroniseTest, BothCopiesEndWithTheSameNotesAndEveryStatusAtNought)
{
    const QString local = copy("FARM", {
        {1, "shared", 0, 1},
        {2, "amended here", 1, 5},
        {3, "deleted here", 3, 5},
        {4, "as it was", 0, 1},
        {5, "new here, it's mine", 2, 6},   // the server has a new note 5 of its own
        {6, "new here only", 2, 6},
        {8, "amended here later", 1, 9},
        {9, "amended here first", 1, 3},
    }, {{"BVD", "I", 1}, {"IBR", "N", 0}, {"LEPTO", "N", 1}});
    const QString server = copy("SERVER", {
        {1, "shared", 0, 1},
        {2, "as it was", 0, 1},
        {3, "deleted here", 0, 1},
        {4, "amended there", 1, 7},
        {5, "new there", 2, 7},
        {7, "deleted there", 3, 7},
        {8, "amended there first", 1, 4},
        {9, "amended there later", 1, 8},
        {12, "another computer's", 0, 2},   // brought by another computer's synchronisation
    }, {{"BVD", "U", 1}, {"IBR", "U", 1}});
    // The local copy never had note 7: it was the server's, deleted there.

    const Xav_Functions::VetSyncCounts counts = Xav_Functions::VetSynchronise(local, server);
    const QStringList expected{
        QStringLiteral("1:shared:0"),
        QStringLiteral("2:amended here:0"),
        QStringLiteral("4:amended there:0"),
        QStringLiteral("5:new here, it's mine:0"),   // both made a 5: the local copy's keeps it
        QStringLiteral("6:new here only:0"),
        QStringLiteral("8:amended here later:0"),
        QStringLiteral("9:amended there later:0"),
        QStringLiteral("12:another computer's:0"),
        QStringLiteral("13:new there:0"),   // the server's 5, moved on in both copies
    };
    EXPECT_EQ(notes(local), expected);
    EXPECT_EQ(notes(server), expected);
    EXPECT_EQ(counts.notesToServer, 4);     // 2, 8, and the two new ones
    EXPECT_EQ(counts.notesFromServer, 4);   // 4, 9, the server's new one and the other computer's
    EXPECT_EQ(counts.notesDeleted, 2);
    // The local copy's changed disease rows stand in both; statuses stay.
    EXPECT_EQ(diseases(local), (QStringList{QStringLiteral("BVD:I:1"), QStringLiteral("IBR:U:1"), QStringLiteral("LEPTO:N:1")}));
    EXPECT_EQ(diseases(server), (QStringList{QStringLiteral("BVD:I:1"), QStringLiteral("IBR:U:1"), QStringLiteral("LEPTO:N:1")}));

    // Nothing is left to carry: a second run changes no note.
    const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
    EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted, 0);
    EXPECT_EQ(notes(local), expected);
    EXPECT_EQ(notes(server), expected);
}

TEST_F(VetSynchroniseTest, TheUsersDiaryEntriesTravelAndEachCopyKeepsItsOwnSystemEntries)
{
    const QString local = copy("FARM", {}, {});
    const QString server = copy("SERVER", {}, {});
    addDiary(local, {{1, "Ring the farm about the TB test", false, 2}, {2, "Local system entry", true, 0},
                     {3, "Amended here", false, 1}});
    addDiary(server, {{1, "Server system entry", true, 0}, {3, "As it was", false, 0},
                      {5, "From another computer", false, 0}});
    const Xav_Functions::VetSyncCounts counts = Xav_Functions::VetSynchronise(local, server);
    EXPECT_EQ(counts.diaryRowsWritten, 3);
    // The new entry's number is a system entry's on the server: it moves on in both copies.
    EXPECT_EQ(diary(local), (QStringList{QStringLiteral("2:Local system entry:0"), QStringLiteral("3:Amended here:0"),
                                         QStringLiteral("5:From another computer:0"),
                                         QStringLiteral("6:Ring the farm about the TB test:0")}));
    EXPECT_EQ(diary(server), (QStringList{QStringLiteral("1:Server system entry:0"), QStringLiteral("3:Amended here:0"),
                                          QStringLiteral("5:From another computer:0"),
                                          QStringLiteral("6:Ring the farm about the TB test:0")}));
}

TEST_F(VetSynchroniseTest, ADamagedServerCopyIsRefusedAndTheLocalCopyStaysAsItWas)
{
    const QString local = copy("FARM", {{1, "new here", 2, 1}}, {});
    const QString server = copy("SERVER", {{1, "there", 0, 1}}, {});
    // A page of the server's copy spoilt on the way.
    QByteArray bytes = os::readFile(server);
    ASSERT_GT(bytes.size(), 3 * 4096);
    bytes.replace(2 * 4096, 4096, QByteArray(4096, 'x'));
    os::replaceFile(server, bytes);
    try {
        Xav_Functions::VetSynchronise(local, server);
        ADD_FAILURE() << "a damaged copy must be refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3049);
        EXPECT_TRUE(e.Source().contains(QStringLiteral("Xav_Functions.VetSynchronise")));
    }
    EXPECT_EQ(notes(local), QStringList{QStringLiteral("1:new here:2")});
}

// Three copies, A, B and the server, of one farm: every new note, amendment
// and deletion made on A or B reaches the other computer at its next run
// after the one that carried it to the server, whatever the order of the
// runs.  A deletion stands against any amendment made elsewhere, before or
// after it; two amendments of one note: the later saving stands.
TEST_F(VetSynchroniseTest, EveryChangeReachesTheThirdCopyWhateverTheOrderOfRuns)
{
    const std::vector<QStringList> orders{
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")},
        {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")},
    };
    const QStringList expected{QStringLiteral("new on A"), QStringLiteral("new on B"), QStringLiteral("w by B, later"),
                               QStringLiteral("x by A"), QStringLiteral("z by B")};
    int order = 0;
    for (const QStringList& steps : orders) {
        SCOPED_TRACE(steps.join(QStringLiteral(", ")).toStdString());
        const QString stem = QStringLiteral("T%1").arg(order++);
        const std::vector<VetNoteRow> synced{{1, "x", 0, 1}, {2, "y", 0, 1}, {3, "z", 0, 1}, {4, "w", 0, 1}};
        const QString server = copy(qPrintable(stem + QStringLiteral("SERVER")), synced, {});
        // A amends x and w and deletes y; B amends y after that deletion, z,
        // and w later than A; each writes a note of its own.
        const QString a = copy(qPrintable(stem + QStringLiteral("A")),
                               {{1, "x by A", 1, 5}, {2, "y", 3, 5}, {3, "z", 0, 1}, {4, "w by A", 1, 7}, {5, "new on A", 2, 7}}, {});
        const QString b = copy(qPrintable(stem + QStringLiteral("B")),
                               {{1, "x", 0, 1}, {2, "y by B", 1, 6}, {3, "z by B", 1, 6}, {4, "w by B, later", 1, 8},
                                {5, "new on B", 2, 8}},
                               {});
        for (const QString& step : steps) {
            const QString local = step == QLatin1String("A") ? a : b;
            Xav_Functions::VetSynchronise(local, server);
            EXPECT_EQ(notes(local), notes(server));
        }
        auto texts = [](const QString& path) {
            QStringList out;
            for (const QString& n : notes(path)) out << n.section(QLatin1Char(':'), 1, -2);
            out.sort();
            return out;
        };
        EXPECT_EQ(texts(server), expected);
        EXPECT_EQ(notes(a), notes(server));
        EXPECT_EQ(notes(b), notes(server));
        // Nothing is left to carry.
        for (const QString& local : {a, b}) {
            const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
            EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted, 0);
        }
        EXPECT_EQ(notes(a), notes(server));
        EXPECT_EQ(notes(b), notes(server));
    }
}

// A note amended and one deleted on A reach B at its run after A's, though
// B has nothing of its own to carry, and the deleted note, amended on B
// afterwards, comes back nowhere.
TEST_F(VetSynchroniseTest, ADeletedNoteDoesNotComeBackWhenAnotherComputerAmendsIt)
{
    const std::vector<VetNoteRow> synced{{1, "x", 0, 1}, {2, "y", 0, 1}};
    const QString server = copy("SERVER", synced, {});
    const QString a = copy("A", {{1, "x by A", 1, 5}, {2, "y", 3, 5}}, {});
    const QString b = copy("B", synced, {});
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    EXPECT_EQ(notes(b), QStringList{QStringLiteral("1:x by A:0")});
    // B amends the note as its notes panel does, on the screen it had open:
    // the note comes back nowhere.
    {
        jet::DatabasePtr db = jet::Database::Open(b, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE XavNotes SET XavNAmendDate = Now(), XavNText = 'y by B', XavNSStatus = 1 "
                                   "WHERE XavNID = 2"),
                    jet::dbFailOnError);
        db->Close();
    }
    Xav_Functions::VetSynchronise(b, server);
    Xav_Functions::VetSynchronise(a, server);
    for (const QString& copy : {a, b, server}) EXPECT_EQ(notes(copy), QStringList{QStringLiteral("1:x by A:0")});
}

// A copy last synchronised with another server folder's copy (the server
// folder moved) takes this server copy's changes from the start, however
// far it had come in the other's.
TEST_F(VetSynchroniseTest, AMarkCountedInAnotherServerCopyTakesThisOnesChangesFromTheStart)
{
    const QString a = copy("A", {{1, "x", 0, 1}, {2, "new on A", 2, 2}}, {});
    const QString oldServer = copy("OLDSERVER", {{1, "x", 0, 1}}, {});
    Xav_Functions::VetSynchronise(a, oldServer);
    const QString server = copy("SERVER", {{1, "x", 0, 1}, {2, "new on A", 0, 2}}, {});
    const QString b = copy("B", {{1, "x by B", 1, 5}, {2, "new on A", 0, 2}}, {});
    Xav_Functions::VetSynchronise(b, server);
    Xav_Functions::VetSynchronise(a, server);
    EXPECT_EQ(notes(a), (QStringList{QStringLiteral("1:x by B:0"), QStringLiteral("2:new on A:0")}));
}

static void runOn(const QString& path, const QString& sql)
{
    jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
    db->Execute(sql, jet::dbFailOnError);
    db->Close();
}

// A server copy whose hidden tables hold what no run writes is refused as it
// comes, neither copy changed: taken as they stood, such rows had every
// later run carry the notes again.
TEST_F(VetSynchroniseTest, AServerCopyWithALogThatCannotBeIsRefused)
{
    struct Case {
        const char* sql;
        const char* why;
    };
    const Case cases[] = {
        {"UPDATE XavSyncLog SET SLSeq = 2147483647 WHERE SLTable <> '#'", "a run number of 2147483647"},
        {"UPDATE XavSyncLog SET SLSeq = 0 WHERE SLTable <> '#'", "a run number of 0"},
        {"INSERT INTO XavSyncLog (SLTable, SLSeq, SLLog) VALUES ('#', 0, '{ANOTHER-LOG}')", "a second identity"},
        {"INSERT INTO XavSyncLog (SLTable, SLID, SLSeq, SLGone) VALUES ('XavNotes', 1, 1, 0)",
         "two rows of one row of XavNotes"},
        {"INSERT INTO XavSyncLog (SLTable, SLID, SLSeq, SLGone) VALUES ('Customers', 1, 1, 1)", "a row of the table Customers"},
        {"INSERT INTO XavSyncLog (SLTable, SLID, SLSeq, SLGone) VALUES ('XavNotes', 9, 1, 2)", "a deletion mark of 2"},
        {"INSERT INTO XavSyncRunRows (SRCopy, SRToken, SRTable, SRServer, SRLocal) VALUES ('{C}', '{T}', 'XavNotes', 1, 1)",
         "rows received by a run not begun"},
        // A number near the top, after which every run would be refused.
        {"UPDATE XavSyncLog SET SLSeq = 2147483646 WHERE SLTable <> '#'", "a run number of 2147483646"},
        {"UPDATE XavSyncLog SET SLSeq = 1000000001 WHERE SLTable <> '#'", "a run number of 1000000001"},
        // The log's identity row taken for a run of its own, with the rows
        // and alone.
        {"UPDATE XavSyncLog SET SLSeq = 5 WHERE SLTable = '#'", "an identity with the run number 5"},
        {"DELETE FROM XavSyncLog WHERE SLTable <> '#'; UPDATE XavSyncLog SET SLSeq = 1", "an identity with the run number 1"},
        // A deletion mark on a note the server copy holds (another computer
        // amended it): this copy would never get the amendment.
        {"UPDATE XavNotes SET XavNText = 'y by B', XavNSStatus = 0 WHERE XavNID = 2; "
         "UPDATE XavSyncLog SET SLGone = 1 WHERE SLTable = 'XavNotes' AND SLID = 2",
         "a deletion mark on the row 2 of XavNotes, which the copy holds"},
        // Statuses and numbers no note writer gives.
        {"UPDATE XavNotes SET XavNText = 'y by B', XavNSStatus = 7 WHERE XavNID = 2", "a row of XavNotes of status 7"},
        {"UPDATE XavNotes SET XavNSStatus = -1 WHERE XavNID = 2", "a row of XavNotes of status -1"},
        {"INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (-5, 'minus five', 0)", "a row of XavNotes numbered -5"},
        {"INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (0, 'nought', False, 0)",
         "a row of XavSchedule numbered 0"},
        {"INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (7, 'seven', False, 9)",
         "a row of XavSchedule of status 9"},
        // A number this copy's counter could not go on from (at the
        // largest Long it gives no more notes), here or in the log.
        {"INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (2147483647, 'last', 0)",
         "a row of XavNotes numbered 2147483647"},
        {"INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (1000000001, 'far', 2)",
         "a row of XavNotes numbered 1000000001"},
        {"INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (2147483647, 'last', False, 0)",
         "a row of XavSchedule numbered 2147483647"},
        {"INSERT INTO XavSyncLog (SLTable, SLID, SLSeq, SLGone) VALUES ('XavNotes', 2147483647, 1, 1)",
         "a row number of 2147483647"},
        // A fraction the file holds, which its field reads as a whole
        // number (1.5 as 2, a new note, which would land twice).
        {"file:UPDATE XavNotes SET XavNText = 'y by B', XavNSStatus = 1.5 WHERE XavNID = 2", "a row of XavNotes of status 1.5"},
        {"file:INSERT INTO XavSchedule (SchID, SchDesc, SchSys, SchSStatus) VALUES (7, 'seven', 0, 0.5)",
         "a row of XavSchedule of status 0.5"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString stem = QStringLiteral("L%1").arg(n++);
        const QString server = copy(qPrintable(stem + QStringLiteral("SERVER")), {}, {});
        const QString a = copy(qPrintable(stem + QStringLiteral("A")), {{1, "x", 2, 1}, {2, "y", 2, 1}}, {});
        Xav_Functions::VetSynchronise(a, server);
        for (const QString& sql : QString::fromLatin1(c.sql).split(QLatin1Char(';'))) {
            if (!sql.startsWith(QLatin1String("file:"))) {
                runOn(server, sql.trimmed());
                continue;
            }
            // Written into the file as it is, past the fields' conversions.
            jet::DatabasePtr db = jet::Database::Open(server, ulvshared::DataSetPassword());
            ASSERT_EQ(sqlite3_exec(db->handle(), sql.mid(5).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            db->Close();
        }
        runOn(a, QStringLiteral("UPDATE XavNotes SET XavNText = 'x by A', XavNSStatus = 1 WHERE XavNID = 1"));
        const QByteArray here = os::readFile(a), there = os::readFile(server);
        try {
            Xav_Functions::VetSynchronise(a, server);
            ADD_FAILURE() << "a log that cannot be must be refused";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description(), QStringLiteral("The server's copy holds a synchronisation log that cannot be (") +
                                           QString::fromLatin1(c.why) + QLatin1Char(')'));
        }
        EXPECT_EQ(os::readFile(a), here);
        EXPECT_EQ(os::readFile(server), there);
    }
}

// A note the server copy holds at the last number a run carries, or just
// below it, is taken, and the notes the copy writes after it (numbered on
// from it by the note writer) travel to every copy, run after run; a note
// above the last number is refused as it comes, neither copy changed.
TEST_F(VetSynchroniseTest, NotesWrittenAfterANoteAtTheLastNumberStillTravel)
{
    const long limit = 1000000000;
    for (const long far : {limit - 1, limit, limit + 1}) {
        SCOPED_TRACE(far);
        const QString stem = QStringLiteral("F%1").arg(far);
        const QString server = copy(qPrintable(stem + QStringLiteral("SERVER")), {}, {});
        const QString a = copy(qPrintable(stem + QStringLiteral("A")), {{1, "x", 2, 1}}, {});
        const QString b = copy(qPrintable(stem + QStringLiteral("B")), {}, {});
        Xav_Functions::VetSynchronise(a, server);
        Xav_Functions::VetSynchronise(b, server);
        runOn(server, QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (%1, 'far', 2)").arg(far));
        if (far > limit) {
            const QByteArray here = os::readFile(a), there = os::readFile(server);
            try {
                Xav_Functions::VetSynchronise(a, server);
                ADD_FAILURE() << "a note above the last number must be refused";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Description(), QStringLiteral("The server's copy holds a synchronisation log that cannot be "
                                                          "(a row of XavNotes numbered %1)").arg(far));
            }
            EXPECT_EQ(os::readFile(a), here);
            EXPECT_EQ(os::readFile(server), there);
            continue;
        }
        Xav_Functions::VetSynchronise(a, server);
        // Ten notes written in A as its note writer numbers them, over
        // three runs of both computers.
        int written = 0;
        for (const int batch : {4, 3, 3}) {
            for (int i = 0; i < batch; ++i)
                runOn(a, QStringLiteral("INSERT INTO XavNotes (XavNText, XavNSStatus) VALUES ('note %1', 2)").arg(++written));
            for (const QString& local : {a, b}) EXPECT_NO_THROW(Xav_Functions::VetSynchronise(local, server));
        }
        for (const QString& local : {a, b}) EXPECT_NO_THROW(Xav_Functions::VetSynchronise(local, server));
        QStringList texts;
        for (const QString& line : notes(server)) {
            EXPECT_LE(line.section(QLatin1Char(':'), 0, 0).toLongLong(), limit) << line.toStdString();
            texts << line.section(QLatin1Char(':'), 1, 1);
        }
        texts.sort();
        EXPECT_EQ(texts.join(u','), QStringLiteral("far,note 1,note 10,note 2,note 3,note 4,note 5,note 6,note 7,note 8,note 9,x"));
        EXPECT_EQ(notes(a), notes(server));
        EXPECT_EQ(notes(b), notes(server));
    }
}

// A note whose text holds a NUL character reaches the other copy whole,
// new or amended, whichever copy it was written in.
TEST_F(VetSynchroniseTest, ANoteHoldingANulCharacterReachesTheOtherCopyWhole)
{
    const QString server = copy("SERVER", {}, {});
    const QString a = copy("A", {{1, "x", 2, 1}, {2, "y", 2, 1}}, {});
    Xav_Functions::VetSynchronise(a, server);
    const QString withNul = QStringLiteral("first") + QChar(0) + QStringLiteral("second");
    auto write = [&](const QString& path, long id, const QString& text, int status) {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM XavNotes WHERE XavNID = %1").arg(id), jet::dbOpenDynaset);
        if (rs->EOF_()) {
            rs->AddNew();
            rs->Fields(QStringLiteral("XavNID")) = vb::Variant(static_cast<std::int32_t>(id));
        } else {
            rs->Edit();
        }
        rs->Fields(QStringLiteral("XavNText")) = vb::Variant(text);
        rs->Fields(QStringLiteral("XavNSStatus")) = vb::Variant(static_cast<std::int16_t>(status));
        rs->Update();
        db->Close();
    };
    write(a, 1, QStringLiteral("amended ") + withNul, 1);
    write(a, 3, QStringLiteral("new ") + withNul, 2);
    write(server, 2, QStringLiteral("on the server ") + withNul, 1);
    Xav_Functions::VetSynchronise(a, server);
    const QStringList both{QStringLiteral("1:amended ") + withNul + QStringLiteral(":0"),
                           QStringLiteral("2:on the server ") + withNul + QStringLiteral(":0"),
                           QStringLiteral("3:new ") + withNul + QStringLiteral(":0")};
    EXPECT_EQ(notes(a), both);
    EXPECT_EQ(notes(server), both);
}

// A disease row whose description and process hold a NUL character reaches
// the other copy whole, new or saved again, whichever copy saved it.
TEST_F(VetSynchroniseTest, ADiseaseRowHoldingANulCharacterReachesTheOtherCopyWhole)
{
    const QString server = copy("SERVER", {}, {{"BVD", "N", 0}});
    const QString a = copy("A", {}, {{"BVD", "N", 0}});
    const QString nul(QChar(0));
    auto save = [](const QString& path, const QString& code, const QString& desc, const QString& process) {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM XavInfDiseases WHERE XavInfCode = ") +
                                        ulvshared::SqlQuote(code),
                                    jet::dbOpenDynaset);
        if (rs->EOF_()) {
            rs->AddNew();
            rs->Fields(QStringLiteral("XavInfCode")) = vb::Variant(code);
        } else {
            rs->Edit();
        }
        rs->Fields(QStringLiteral("XavInfDesc")) = vb::Variant(desc);
        rs->Fields(QStringLiteral("XavInfProcess")) = vb::Variant(process);
        rs->Fields(QStringLiteral("XavInfStatus")) = vb::Variant(QStringLiteral("I"));
        rs->Fields(QStringLiteral("XavInfSStatus")) = vb::Variant(static_cast<std::int16_t>(1));
        rs->Update();
        db->Close();
    };
    save(a, "BVD", "BVD" + nul + "again", "test" + nul + "1");
    save(a, "IBR", "IBR" + nul + "new", "vax" + nul + "2");
    save(server, "LEPTO", "Lepto" + nul + "srv", "blood" + nul + "3");
    Xav_Functions::VetSynchronise(a, server);
    const auto rows = [](const QString& path) {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        QStringList out;
        for (const auto& row :
             db->Query(QStringLiteral("SELECT XavInfCode, XavInfDesc, XavInfProcess FROM XavInfDiseases ORDER BY XavInfCode"))
                 .rows)
            out << vb::NzStr(row[0]) + QLatin1Char('|') + vb::NzStr(row[1]) + QLatin1Char('|') + vb::NzStr(row[2]);
        db->Close();
        return out;
    };
    const QStringList both{"BVD|BVD" + nul + "again|test" + nul + "1", "IBR|IBR" + nul + "new|vax" + nul + "2",
                           "LEPTO|Lepto" + nul + "srv|blood" + nul + "3"};
    EXPECT_EQ(rows(a), both);
    EXPECT_EQ(rows(server), both);
}

// A log at its last run number (as far as a log can go) begins afresh with
// the next run that carries anything, keeping what it holds: every change
// still reaches the other computer, a deletion included, and no later run
// is refused or carries anything again.
TEST_F(VetSynchroniseTest, ALogAtItsLastRunNumberBeginsAfreshAndEveryChangeStillTravels)
{
    const QString server = copy("SERVER", {}, {});
    const QString a = copy("A", {{1, "x", 2, 1}, {2, "y", 2, 1}, {3, "z", 2, 1}}, {});
    const QString b = copy("B", {}, {});
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    runOn(server, QStringLiteral("UPDATE XavSyncLog SET SLSeq = 1000000000 WHERE SLTable <> '#'"));
    runOn(a, QStringLiteral("UPDATE XavNotes SET XavNText = 'x by A', XavNSStatus = 1 WHERE XavNID = 1"));
    runOn(a, QStringLiteral("UPDATE XavNotes SET XavNSStatus = 3 WHERE XavNID = 2"));
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    const QStringList expected{QStringLiteral("1:x by A:0"), QStringLiteral("3:z:0")};
    for (const QString& c : {a, b, server}) EXPECT_EQ(notes(c), expected);
    {
        jet::DatabasePtr db = jet::Database::Open(server, ulvshared::DataSetPassword(), true);
        EXPECT_LT(db->Query(QStringLiteral("SELECT MAX(SLSeq) FROM XavSyncLog")).rows.at(0)[0].ToLong(), 10);
        db->Close();
    }
    runOn(b, QStringLiteral("UPDATE XavNotes SET XavNText = 'z by B', XavNSStatus = 1 WHERE XavNID = 3"));
    for (const QString& local : {b, a}) Xav_Functions::VetSynchronise(local, server);
    for (const QString& local : {a, b}) {
        const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
        EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted, 0);
        EXPECT_EQ(notes(local), (QStringList{QStringLiteral("1:x by A:0"), QStringLiteral("3:z by B:0")}));
    }
}

// A log wiped, dropped or emptied after A deleted a note there no longer
// tells of the deletion, and no longer carries on from either computer's
// mark: nothing is deleted for what the server copy lacks, so the note B
// still holds goes back there and to A (a deleted note back is the lesser
// harm: one lost on every computer cannot be got back).  B's own new note
// and amendment still travel, A keeps none of its older text over them, and
// a second run carries nothing.
TEST_F(VetSynchroniseTest, ANoteDeletedElsewhereComesBackWhenTheLogThatToldOfItWasWiped)
{
    const char* const wipes[] = {"DELETE FROM XavSyncLog", "DROP TABLE XavSyncLog",
                                 "DELETE FROM XavSyncLog WHERE SLTable <> '#'"};
    int n = 0;
    for (const char* wipe : wipes) {
        SCOPED_TRACE(wipe);
        const QString stem = QStringLiteral("W%1").arg(n++);
        const QString server = copy(qPrintable(stem + QStringLiteral("SERVER")), {}, {});
        const QString a = copy(qPrintable(stem + QStringLiteral("A")), {{1, "x", 2, 1}, {2, "y", 2, 1}, {3, "z", 2, 1}}, {});
        const QString b = copy(qPrintable(stem + QStringLiteral("B")), {}, {});
        Xav_Functions::VetSynchronise(a, server);
        Xav_Functions::VetSynchronise(b, server);
        ASSERT_EQ(notes(b), notes(server));
        runOn(a, QStringLiteral("UPDATE XavNotes SET XavNSStatus = 3 WHERE XavNID = 2"));
        Xav_Functions::VetSynchronise(a, server);
        ASSERT_EQ(notes(a), (QStringList{QStringLiteral("1:x:0"), QStringLiteral("3:z:0")}));
        runOn(server, QString::fromLatin1(wipe));
        runOn(b, QStringLiteral("UPDATE XavNotes SET XavNText = 'z by B', XavNAmendDate = #01/05/2025#, XavNSStatus = 1 "
                                "WHERE XavNID = 3"));
        runOn(b, QStringLiteral("INSERT INTO XavNotes (XavNID, XavNText, XavNSStatus) VALUES (4, 'new on B', 2)"));
        Xav_Functions::VetSynchronise(b, server);
        const QStringList expected{QStringLiteral("1:x:0"), QStringLiteral("2:y:0"), QStringLiteral("3:z by B:0"),
                                   QStringLiteral("4:new on B:0")};
        EXPECT_EQ(notes(b), expected);
        EXPECT_EQ(notes(server), expected);
        Xav_Functions::VetSynchronise(a, server);
        EXPECT_EQ(notes(a), expected);
        EXPECT_EQ(notes(server), expected);
        for (const QString& local : {a, b}) {
            const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
            EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted, 0);
            EXPECT_EQ(notes(local), expected);
        }
    }
}

// A disease row keeps its status after a run: saved again on one computer,
// it still reaches the others, and a computer that last received it does not
// carry its older row back.  Of two computers saving one row between their
// runs, the one that runs later stands.
TEST_F(VetSynchroniseTest, ADiseaseRowSavedAgainReachesEveryComputer)
{
    const QString server = copy("SERVER", {}, {{"BVD", "N", 0}, {"IBR", "N", 0}});
    const QString a = copy("A", {}, {{"BVD", "N", 0}, {"IBR", "N", 0}});
    const QString b = copy("B", {}, {{"BVD", "N", 0}, {"IBR", "N", 0}});
    auto save = [](const QString& path, const char* code, const char* status) {
        jet::DatabasePtr db = jet::Database::Open(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE XavInfDiseases SET XavInfStatus = '%1', XavInfsStatus = 1 WHERE XavInfCode = '%2'")
                        .arg(QString::fromLatin1(status), QString::fromLatin1(code)),
                    jet::dbFailOnError);
        db->Close();
    };
    save(a, "BVD", "I");
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    EXPECT_EQ(diseases(b), (QStringList{QStringLiteral("BVD:I:1"), QStringLiteral("IBR:N:0")}));
    // B saves BVD again, A saves IBR: each reaches the other.
    save(b, "BVD", "U");
    save(a, "IBR", "U");
    Xav_Functions::VetSynchronise(b, server);
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    const QStringList expected{QStringLiteral("BVD:U:1"), QStringLiteral("IBR:U:1")};
    for (const QString& copy : {a, b, server}) EXPECT_EQ(diseases(copy), expected);
    // Both save BVD between their runs: B, running later, stands.
    save(a, "BVD", "I");
    save(b, "BVD", "N");
    Xav_Functions::VetSynchronise(a, server);
    Xav_Functions::VetSynchronise(b, server);
    Xav_Functions::VetSynchronise(a, server);
    for (const QString& copy : {a, b, server})
        EXPECT_EQ(diseases(copy), (QStringList{QStringLiteral("BVD:N:1"), QStringLiteral("IBR:U:1")}));
    // Nothing is left to carry.
    for (const QString& local : {a, b}) EXPECT_EQ(Xav_Functions::VetSynchronise(local, server).diseasesWritten, 0);
}

// A local and a server copy with something of every kind to carry: notes
// amended, deleted and added on each side, new notes of one number in both,
// a new note on a number the other computer's note holds, another
// computer's notes on the server, the user's diary entries and disease rows.
class VetSynchroniseStopped : public VetSynchroniseTest {
protected:
    std::pair<QString, QString> pair(const QString& stem)
    {
        std::vector<VetNoteRow> here, there;
        for (long id = 1; id <= 40; ++id) {
            const int kind = static_cast<int>(id % 8);
            const char* text = kText(id, "shared");
            here.push_back({id, kind == 1 ? kText(id, "amended here") : text, kind == 1 ? 1 : kind == 2 ? 3 : 0, kind == 1 ? 9 : 1});
            there.push_back({id, kind == 3 ? kText(id, "amended there") : text, kind == 3 ? 1 : kind == 4 ? 3 : 0, kind == 3 ? 8 : 1});
        }
        for (long id = 41; id <= 52; ++id) here.push_back({id, kText(id, "new here"), 2, 10});
        for (long id = 41; id <= 46; ++id) there.push_back({id, kText(id, "new there"), 2, 10});
        for (long id = 60; id <= 64; ++id) there.push_back({id, kText(id, "another computer's"), 0, 5});
        here.push_back({60, kText(60, "new here on theirs"), 2, 10});
        const QString local = copy(qPrintable(stem + QStringLiteral("LOCAL")), here, {{"BVD", "I", 1}, {"IBR", "N", 0}});
        const QString server = copy(qPrintable(stem + QStringLiteral("SERVER")), there, {{"IBR", "U", 1}, {"LEPTO", "P", 1}});
        addDiary(local, {{1, "Ring the farm", false, 2}, {2, "Local system entry", true, 0}, {3, "Amended here", false, 1}});
        addDiary(server, {{1, "Server system entry", true, 0}, {3, "As it was", false, 0}, {4, "Theirs", false, 2}});
        return {local, server};
    }
    // Texts kept alive for the rows above.
    const char* kText(long id, const char* what)
    {
        m_texts.push_back(QByteArray(what) + ' ' + QByteArray::number(static_cast<qlonglong>(id)));
        return m_texts.back().constData();
    }
    // Everything both copies must agree on.
    static QStringList state(const QString& path)
    {
        QStringList out = notes(path);
        for (const QString& d : diary(path))
            if (!d.contains(QStringLiteral("system entry"))) out << QStringLiteral("diary ") + d;
        out << diseases(path);
        return out;
    }
    // No text twice among the notes of a copy.
    static int duplicates(const QString& path)
    {
        QSet<QString> seen;
        int twice = 0;
        for (const QString& n : notes(path)) {
            const QString text = n.section(QLatin1Char(':'), 1, -2);
            if (seen.contains(text)) ++twice;
            seen.insert(text);
        }
        return twice;
    }
    // The synchronisation run as a program of its own, killed at the moment
    // named: true when it was.
    static bool killedAt(const QString& moment, const QString& local, const QString& server)
    {
        const xavtest::StoppedProgram program = xavtest::RunStoppedProgram(
            QStringLiteral("VetSynchroniseStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
            {{QStringLiteral("XAVORA_SYNC_STOP_AT"), moment},
             {QStringLiteral("XAVORA_SYNC_LOCAL"), local},
             {QStringLiteral("XAVORA_SYNC_SERVER"), server}});
        if (program.finished && !program.killed) ADD_FAILURE() << program.output.toStdString();
        return program.killed;
    }

    std::list<QByteArray> m_texts;
};

// Runs only as the program stopped by the test below: synchronises the two
// copies it is given, killed outright at the moment named.
TEST(VetSynchroniseStoppedProgram, DISABLED_KilledAtTheMomentNamed)
{
    const QString moment = qEnvironmentVariable("XAVORA_SYNC_STOP_AT");
    ASSERT_FALSE(moment.isEmpty());
    xavtest::ProgramFolder home;
    Xav_Functions::SetSyncMomentHook([&](const QString& reached) {
        if (reached == moment) ::raise(SIGKILL);
    });
    Xav_Functions::VetSynchronise(qEnvironmentVariable("XAVORA_SYNC_LOCAL"), qEnvironmentVariable("XAVORA_SYNC_SERVER"));
    FAIL() << "the synchronisation never reached " << moment.toStdString();
}

// A synchronisation killed at any of its moments, once or twice over, is
// made good by the next run: both copies end as one whole run leaves them,
// with no note twice.
TEST_F(VetSynchroniseStopped, TheNextRunEndsWithBothCopiesAsOneWholeRunLeavesThem)
{
    const auto [refLocal, refServer] = pair(QStringLiteral("REF"));
    Xav_Functions::VetSynchronise(refLocal, refServer);
    const QStringList expected = state(refLocal);
    ASSERT_EQ(state(refServer), expected);
    ASSERT_EQ(duplicates(refLocal), 0);

    const QStringList moments{QStringLiteral("Read"),           QStringLiteral("Begun"),
                              QStringLiteral("Server notes"),   QStringLiteral("Server diary"),
                              QStringLiteral("Server diseases"), QStringLiteral("Local notes"),
                              QStringLiteral("Local diary"),    QStringLiteral("Local diseases"),
                              QStringLiteral("Marked"),         QStringLiteral("Local committed"),
                              QStringLiteral("Server committed")};
    // Each moment alone, then the stop between the commits followed by a
    // second stop in the run that takes it up.
    std::vector<QStringList> stops;
    for (const QString& m : moments) stops.push_back({m});
    for (const char* m : {"Read", "Begun", "Local diseases", "Local committed", "Server committed"})
        stops.push_back({QStringLiteral("Local committed"), QString::fromLatin1(m)});
    int kills = 0, splitByKill = 0, splitAfter = 0, twice = 0;
    for (const QStringList& stop : stops) {
        SCOPED_TRACE(stop.join(QStringLiteral(", ")).toStdString());
        const auto [local, server] = pair(QStringLiteral("S%1").arg(kills));
        const QStringList localBefore = state(local), serverBefore = state(server);
        for (const QString& m : stop) {
            ASSERT_TRUE(killedAt(m, local, server));
            ++kills;
            // Split: one copy written and the other not.
            if ((state(local) != localBefore) != (state(server) != serverBefore)) ++splitByKill;
        }
        Xav_Functions::VetSynchronise(local, server);
        if (state(local) != state(server)) ++splitAfter;
        twice += duplicates(local) + duplicates(server);
        EXPECT_EQ(state(local), expected);
        EXPECT_EQ(state(server), expected);
        // And nothing is left to carry.
        const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, server);
        EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted + again.diaryRowsWritten, 0);
        EXPECT_EQ(state(local), expected);
    }
    EXPECT_EQ(splitAfter, 0);
    EXPECT_EQ(twice, 0);
    EXPECT_GT(splitByKill, 0) << "the stop between the commits splits the copies until the next run";
    std::printf("[ kills ] %d kills, %d left the copies split, %d split after the next run, %d notes twice\n", kills,
                splitByKill, splitAfter, twice);
}

// Two computers, A and B, and the server copy, each with new notes of the
// same numbers, amendments and deletions (all of which reach every copy
// whatever the order of the runs): a run of A or B stopped between its commits and
// another computer's run before its next run.  Whatever the order, the
// stopped computer's next run ends with its copy as the server's with no
// note twice, and once all have run the three copies hold what they hold
// when every run went through whole.
class VetSynchroniseTwoComputers : public VetSynchroniseStopped {
protected:
    struct Copies {
        QString a, server, b;
    };
    Copies trio(const QString& stem)
    {
        std::vector<VetNoteRow> a, server, b;
        for (long id = 1; id <= 20; ++id) {
            const char* shared = kText(id, "shared");
            for (auto* copy : {&a, &server, &b}) copy->push_back({id, shared, 0, 1});
        }
        // Amendments and deletions on each computer, and one note amended
        // on both (B's saving the later).
        a[2] = {3, kText(3, "amended on A"), 1, 5};
        a[3] = {4, kText(4, "shared"), 3, 5};
        b[4] = {5, kText(5, "amended on B"), 1, 6};
        b[5] = {6, kText(6, "shared"), 3, 6};
        a[6] = {7, kText(7, "amended on A"), 1, 5};
        b[6] = {7, kText(7, "amended on B, later"), 1, 6};
        for (long id = 21; id <= 28; ++id) a.push_back({id, kText(id, "new on A"), 2, 10});
        for (long id = 21; id <= 24; ++id) server.push_back({id, kText(id, "new on the server"), 2, 10});
        for (long id = 21; id <= 26; ++id) b.push_back({id, kText(id, "new on B"), 2, 10});
        // Each computer saves a disease row.
        Copies c{copy(qPrintable(stem + QStringLiteral("A")), a, {{"BVD", "I", 1}, {"IBR", "N", 0}}),
                 copy(qPrintable(stem + QStringLiteral("SERVER")), server, {{"BVD", "N", 0}, {"IBR", "N", 0}}),
                 copy(qPrintable(stem + QStringLiteral("B")), b, {{"BVD", "N", 0}, {"IBR", "U", 1}})};
        addDiary(c.a, {{1, "Ring the farm", false, 2}});
        addDiary(c.b, {{1, "Order the vaccine", false, 2}});
        return c;
    }
    // The notes and diary entries of a copy without their numbers, in order.
    static QStringList texts(const QString& path)
    {
        QStringList out;
        for (const QString& row : state(path))
            out << (row.startsWith(QStringLiteral("diary ")) ? QStringLiteral("diary ") : QString()) +
                       row.section(QLatin1Char(':'), 1, -2);
        out.sort();
        return out;
    }
};

TEST_F(VetSynchroniseTwoComputers, AStoppedRunTakenUpAfterAnotherComputersRunLeavesNoNoteTwice)
{
    // Every run whole.
    const Copies ref = trio(QStringLiteral("REF"));
    for (const QString& local : {ref.a, ref.b, ref.a, ref.b}) Xav_Functions::VetSynchronise(local, ref.server);
    const QStringList expected = texts(ref.server);
    ASSERT_EQ(texts(ref.a), expected);
    ASSERT_EQ(texts(ref.b), expected);
    ASSERT_EQ(duplicates(ref.server), 0);
    for (const char* kept : {"amended on A 3", "amended on B 5", "amended on B, later 7"})
        EXPECT_TRUE(expected.contains(QString::fromLatin1(kept))) << kept;
    for (const char* gone : {"shared 3", "shared 4", "shared 5", "shared 6", "amended on A 7"})
        EXPECT_FALSE(expected.contains(QString::fromLatin1(gone))) << gone;
    const QStringList expectedDiseases{QStringLiteral("BVD:I:1"), QStringLiteral("IBR:U:1")};
    for (const QString& copy : {ref.a, ref.server, ref.b}) EXPECT_EQ(diseases(copy), expectedDiseases);

    // Each order: "A!" A's run stopped between its commits, "A" a whole run
    // of A (the same for B); "A~" A's run stopped before its commits.
    const std::vector<QStringList> orders{
        {QStringLiteral("A!"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("B!"), QStringLiteral("A"), QStringLiteral("B")},
        {QStringLiteral("A!"), QStringLiteral("B!"), QStringLiteral("A"), QStringLiteral("B")},
        {QStringLiteral("A!"), QStringLiteral("B!"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("A!"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("A!"), QStringLiteral("B"), QStringLiteral("A!"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("A!"), QStringLiteral("A!"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("A!"), QStringLiteral("B~"), QStringLiteral("B"), QStringLiteral("A")},
    };
    int kills = 0, twice = 0, split = 0, differ = 0, order = 0;
    for (const QStringList& steps : orders) {
        SCOPED_TRACE(steps.join(QStringLiteral(", ")).toStdString());
        const Copies c = trio(QStringLiteral("O%1").arg(order++));
        for (const QString& step : steps) {
            const QString local = step.startsWith(u'A') ? c.a : c.b;
            if (step.size() == 1) {
                Xav_Functions::VetSynchronise(local, c.server);
                // The run ends with its copy as the server's.
                if (state(local) != state(c.server)) ++split;
                EXPECT_EQ(state(local), state(c.server));
            } else {
                ASSERT_TRUE(killedAt(step.endsWith(u'!') ? QStringLiteral("Local committed") : QStringLiteral("Server notes"),
                                     local, c.server));
                ++kills;
            }
            for (const QString& copy : {c.a, c.server, c.b}) twice += duplicates(copy);
        }
        // Once both have run again, the three copies agree, hold what whole
        // runs leave, and a further run changes nothing.
        for (const QString& local : {c.a, c.b, c.a}) Xav_Functions::VetSynchronise(local, c.server);
        EXPECT_EQ(state(c.a), state(c.server));
        EXPECT_EQ(state(c.b), state(c.server));
        if (texts(c.server) != expected || diseases(c.server) != expectedDiseases) ++differ;
        EXPECT_EQ(texts(c.server), expected);
        EXPECT_EQ(diseases(c.server), expectedDiseases);
        for (const QString& local : {c.a, c.b}) {
            const Xav_Functions::VetSyncCounts again = Xav_Functions::VetSynchronise(local, c.server);
            EXPECT_EQ(again.notesToServer + again.notesFromServer + again.notesDeleted + again.diaryRowsWritten, 0);
        }
        for (const QString& copy : {c.a, c.server, c.b}) twice += duplicates(copy);
    }
    EXPECT_EQ(twice, 0);
    std::printf("[ kills ] %d orders, %d kills: %d notes twice, %d runs ending split, %d ending unlike whole runs\n", order,
                kills, twice, split, differ);
}

// Runs only as a computer of the test below: the login's synchronisation,
// in the program folder it is given (XAVORA_HOME), of every data set there
// that the server folder named holds too.
TEST(VetSynchroniseComputer, DISABLED_SynchronisesAsTheLoginDoes)
{
    const QString server = qEnvironmentVariable("XAVORA_SYNC_SERVER");
    ASSERT_FALSE(server.isEmpty());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_bIsFileDataValid = true;
    forms::ScriptedDialogs none;
    const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"), INI_XavSETTINGS, server);
    xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
    Xav_Functions::SyncServerView view;
    ASSERT_TRUE(Xav_Functions::GetSyncServerView(view));
    std::vector<std::pair<QString, int>> choices;
    for (const QString& name : view.bothList.split(QLatin1Char(','), Qt::SkipEmptyParts)) choices.emplace_back(name, 2);
    EXPECT_EQ(Xav_Functions::SynchroniseChosen(view, choices),
              QStringLiteral("Synchronisation complete:\r\n\r\nFARM - synchronised"));
    EXPECT_TRUE(none.Asked().empty());
}

// Three computers, A, B and C, each a program folder of its own with the
// farm's data set FARM, and the server folder's FARM, all in step; each run
// is the login's synchronisation of one computer, a program of its own.  B
// deletes a note, and A adds a note and amends another; then the server's
// file is lost and put there afresh, in each of the four ways it can be: B's
// own file (Put Data On Server), with its synchronisation mark and without
// it, carrying B's own changes not yet synchronised; a server copy put back
// from an older backup (C, behind, still holding the deleted note, which
// that copy's log shows deleted); C's file, carrying a new note of C's.  The
// server copy no longer carries on from A's mark: nothing A holds is deleted
// for its lack.  After one round of runs (A, B, C) every copy holds every
// note, once and under one number, the deleted note comes back nowhere, and
// a further round changes nothing.
class VetSynchroniseServerPutAfresh : public VetSynchroniseTest {
protected:
    struct Computer {
        QTemporaryDir home;
        QString farm() const { return home.filePath(QStringLiteral("FARM.VDF")); }
    };
    static void listFarm(const QString& folder)
    {
        os::replaceFile(QDir(folder).filePath(FileAndPath::IniFileName(INI_FILEDATA, true)),
                        QByteArray("[Security]\r\nFARM,01/01/2020,,,,01/01/2020,01/01/2020,{FARM-UID}\r\n"));
    }
    // One computer's synchronisation, run as a program of its own.
    bool run(const Computer& c)
    {
        const xavtest::StoppedProgram program =
            xavtest::RunStoppedProgram(QStringLiteral("VetSynchroniseComputer.DISABLED_SynchronisesAsTheLoginDoes"),
                                       {{QStringLiteral("XAVORA_HOME"), c.home.path()},
                                        {QStringLiteral("XAVORA_SYNC_SERVER"), m_server->path()}});
        ++m_runs;
        const bool ok = program.finished && !program.killed && program.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
        if (!ok) ADD_FAILURE() << program.output.toStdString();
        return ok;
    }
    QString serverFarm() const { return QDir(m_server->path()).filePath(QStringLiteral("FARM.VDF")); }
    // The texts of a copy's notes, in order.
    static QStringList texts(const QString& path)
    {
        QStringList out;
        for (const QString& n : notes(path)) out << n.section(QLatin1Char(':'), 1, -2);
        out.sort();
        return out;
    }

    std::unique_ptr<QTemporaryDir> m_server;   // the server folder of the case run
    int m_runs = 0;
};

TEST_F(VetSynchroniseServerPutAfresh, NoNoteIsLostAndAfterOneRoundEveryCopyHoldsEveryNote)
{
    enum class Put { BsFile, BsFileWithoutItsMark, OlderServerCopy, CsFile };
    struct Way {
        const char* name;
        Put put;
        long pendingId;   // the number of the new note the copy put there carries (0: none)
        QStringList expected;
    };
    const QStringList common{QStringLiteral("new on A"), QStringLiteral("second, amended on A")};
    const Way ways[] = {
        {"B's file with its mark", Put::BsFile, 5, common + QStringList{"new on B", "third, amended on B"}},
        {"B's file without its mark", Put::BsFileWithoutItsMark, 4, common + QStringList{"new on B", "third, amended on B"}},
        {"an older server copy", Put::OlderServerCopy, 0, common + QStringList{"third"}},
        {"C's file", Put::CsFile, 4, common + QStringList{"new on C", "third"}},
    };
    int lost = 0, twice = 0, unlike = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QStringList expected = way.expected;
        expected.sort();
        Computer a, b, c;
        m_server = std::make_unique<QTemporaryDir>();
        const std::vector<VetNoteRow> start{{1, "first", 0, 1}, {2, "second", 0, 1}, {3, "third", 0, 1}};
        for (const Computer* computer : {&a, &b, &c}) {
            copyAt(computer->farm(), start, {});
            listFarm(computer->home.path());
        }
        copyAt(serverFarm(), start, {});
        listFarm(m_server->path());
        for (const Computer* computer : {&a, &b, &c}) ASSERT_TRUE(run(*computer));

        // B deletes a note; A takes the deletion, and C too unless it is behind.
        runOn(b.farm(), QStringLiteral("UPDATE XavNotes SET XavNSStatus = 3 WHERE XavNID = 1"));
        ASSERT_TRUE(run(b));
        ASSERT_TRUE(run(a));
        if (way.put != Put::OlderServerCopy) ASSERT_TRUE(run(c));
        const QByteArray older = os::readFile(serverFarm());

        // A adds a note and amends one, and synchronises.
        runOn(a.farm(), QStringLiteral("INSERT INTO XavNotes (XavNID, XavNOrigDate, XavNAmendDate, XavNReport, XavNName, "
                                       "XavNText, XavNSStatus) VALUES (4, #01/06/2025#, #01/06/2025#, 'DIARY', 'Vet', "
                                       "'new on A', 2)"));
        runOn(a.farm(), QStringLiteral("UPDATE XavNotes SET XavNText = 'second, amended on A', XavNAmendDate = #01/06/2025#, "
                                       "XavNSStatus = 1 WHERE XavNID = 2"));
        ASSERT_TRUE(run(a));
        ASSERT_EQ(texts(serverFarm()), texts(a.farm()));

        // The server's file is lost, and put there afresh.
        const Computer& putter = way.put == Put::CsFile ? c : b;
        if (way.pendingId != 0) {
            const char* mine = way.put == Put::CsFile ? "new on C" : "new on B";
            runOn(putter.farm(), QStringLiteral("INSERT INTO XavNotes (XavNID, XavNOrigDate, XavNAmendDate, XavNReport, XavNName, "
                                                "XavNText, XavNSStatus) VALUES (%1, #01/05/2025#, #01/05/2025#, 'DIARY', "
                                                "'Vet', '%2', 2)")
                                     .arg(way.pendingId)
                                     .arg(QString::fromLatin1(mine)));
        }
        if (way.put == Put::BsFile || way.put == Put::BsFileWithoutItsMark)
            runOn(b.farm(), QStringLiteral("UPDATE XavNotes SET XavNText = 'third, amended on B', XavNAmendDate = #01/05/2025#, "
                                           "XavNSStatus = 1 WHERE XavNID = 3"));
        ASSERT_TRUE(QFile::remove(serverFarm()));
        if (way.put == Put::OlderServerCopy)
            os::replaceFile(serverFarm(), older);
        else
            ASSERT_TRUE(QFile::copy(putter.farm(), serverFarm()));
        if (way.put == Put::BsFileWithoutItsMark) runOn(serverFarm(), QStringLiteral("DROP TABLE XavSyncMark"));

        // One round.
        for (const Computer* computer : {&a, &b, &c}) ASSERT_TRUE(run(*computer));
        const QStringList numbered = notes(serverFarm());
        for (const QString& copyFile : {a.farm(), b.farm(), c.farm(), serverFarm()}) {
            const QStringList held = texts(copyFile);
            EXPECT_EQ(held, expected) << copyFile.toStdString();
            EXPECT_EQ(notes(copyFile), numbered) << copyFile.toStdString();
            for (const QString& note : expected) lost += held.contains(note) ? 0 : 1;
            twice += static_cast<int>(held.size() - QSet<QString>(held.begin(), held.end()).size());
            if (notes(copyFile) != numbered) ++unlike;
        }
        // A further round changes nothing.
        for (const Computer* computer : {&a, &b, &c}) ASSERT_TRUE(run(*computer));
        for (const QString& copyFile : {a.farm(), b.farm(), c.farm(), serverFarm()})
            EXPECT_EQ(notes(copyFile), numbered) << copyFile.toStdString();
    }
    std::printf("[ runs ] %d runs of separate programs: %d notes missing from a copy, %d twice, %d copies unlike the "
                "server's\n",
                m_runs, lost, twice, unlike);
}

} // namespace VetSynchronise_tests
