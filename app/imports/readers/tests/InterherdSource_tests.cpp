// The outside herd-health database as the import reads it: the tables copied
// into a temporary data set on which the import's query texts run, and a
// file the reading library cannot take (or crashes on) refused with the
// engine's error, as is every reader that fails to finish its output.
#include "app/imports/readers/tests/OutsideHerdDatabase.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>
#include <ctime>

namespace InterherdSource_tests {

namespace {

using xavtest::OutsideHerdDatabase;

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The herds table's columns the import reads, as the reader writes them
// (inside a shell printf): ID, Ref, Owner, Contact, Postal, PHONE, TagPref.
const QString kHerdColumns = QStringLiteral("C\\tL\\tID\\nC\\tT\\tRef\\nC\\tT\\tOwner\\nC\\tT\\tContact\\nC\\tM\\tPostal\\n"
                                            "C\\tT\\tPHONE\\nC\\tT\\tTagPref\\n");

TEST(InterherdSource, TheImportQueriesRunOnTheCopy)
{
    OutsideHerdDatabase outside;
    outside.Add("Breeds", {{"ID", 1}, {"Name", "Holstein"}, {"Gestation", 283}, {"NMRn", 1}})
        .Add("Breeds", {{"ID", 2}, {"Name", "Jersey"}, {"Gestation", 279}, {"NotifyCode", "JE"}, {"NMRn", 3}})
        .Add("BreedsAnim", {{"ID", 10}, {"Breed", 1}, {"Breed%", 50.0}, {"Sire", "Y"}})
        .Add("BreedsAnim", {{"ID", 10}, {"Breed", 2}, {"Breed%", 50.0}, {"Sire", "N"}})
        .Add("Animals", {{"ID", "10"}, {"Herd", 1}, {"Exit", vb::Variant(vb::Date())}})
        .Add("Animals", {{"ID", "11"}, {"Herd", 1}, {"Exit", vb::Variant(D(2020, 3, 1))}})
        .Add("Animals", {{"ID", "12"}, {"Herd", 2}})
        .Add("EventDefs", {{"id", 5}, {"Code", "LAME"}})
        .Add("EvResNames", {{"EventDef", 5}, {"Sequence", 2}, {"Name", "Sole ulcer"}})
        .Add("Events", {{"Event", 5}, {"Animal", 10}, {"DateA", vb::Variant(D(2024, 2, 1))}, {"Result", 2}})
        .Add("Events", {{"Event", 5}, {"Animal", 10}, {"DateA", vb::Variant(D(2024, 1, 1))}, {"Result", 9}});
    const auto src = outside.Source();
    interherd::Copy copy(*src);
    jet::Database& db = *copy.Database();

    // A breed without an official code reads as an empty text, not Null.
    auto rs = db.OpenRecordset(
        "SELECT BreedsAnim.*, Breeds.Name, Breeds.Gestation, iif(IsNull(Breeds.NotifyCode), '', Breeds.NotifyCode) "
        "AS NotifyCode, Breeds.NMRn FROM BreedsAnim LEFT JOIN Breeds ON BreedsAnim.Breed = Breeds.ID",
        jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("NotifyCode").Value().ToString(), QString());
    EXPECT_FALSE(rs->Fields("NotifyCode").Value().IsNull());
    EXPECT_EQ(vb::CDbl(rs->Fields("Breed%").Value()), 50.0);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("NotifyCode").Value().ToString(), QStringLiteral("JE"));

    // Events in date order within an animal; a result without a name reads empty.
    rs = db.OpenRecordset("SELECT Events.*, iif(isNull(EvResNames.Name), '', EvResNames.Name) AS ResultName FROM "
                          "Events LEFT JOIN EvResNames ON (Events.Event = EvResNames.EventDef AND Events.Result "
                          "=EvResNames.Sequence) ORDER BY Event, Animal, DateA",
                          jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CDate(rs->Fields("DateA").Value()), D(2024, 1, 1));
    EXPECT_EQ(rs->Fields("ResultName").Value().ToString(), QString());
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("ResultName").Value().ToString(), QStringLiteral("Sole ulcer"));

    // Animals still present per herd: the zero date marks them.
    rs = db.OpenRecordset("SELECT Sum(iif(Exit = cdate(0),1,0)) AS AnimalCount, Herd FROM Animals GROUP BY Herd "
                          "ORDER BY Herd",
                          jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CLng(rs->Fields("AnimalCount").Value()), 1);
    rs->MoveNext();
    EXPECT_EQ(vb::CLng(rs->Fields("Herd").Value()), 2);
    EXPECT_EQ(vb::CLng(rs->Fields("AnimalCount").Value()), 1);
}

TEST(InterherdSource, AMissingTableFailsOnlyWhenRead)
{
    OutsideHerdDatabase outside;
    outside.Drop("Parities");
    const auto src = outside.Source();
    interherd::Copy copy(*src);
    EXPECT_NO_THROW(copy.Database()->OpenRecordset("Herds", jet::dbOpenSnapshot));
    EXPECT_THROW(copy.Database()->OpenRecordset("SELECT * FROM Parities ORDER BY Animal, Number", jet::dbOpenSnapshot),
                 vb::Error);
}

// A file in the outside program's own format, read through the library: the
// herd-health import's fuzz seed (app/fuzz/seeds/interherd_import.py makes it).
TEST(InterherdSource, AFileInTheOutsideFormatIsReadThroughTheLibrary)
{
    const auto copy = interherd::OpenDatabase(QStringLiteral(XAVORA_SOURCE_DIR "/app/fuzz/corpus/interherd_import/herd.edb"));
    jet::Database& db = *copy->Database();
    auto rs = db.OpenRecordset("SELECT Owner, Postal, TagPref FROM Herds", jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("Owner").Value().ToString(), QStringLiteral("Hill Farm"));
    EXPECT_TRUE(rs->Fields("Postal").Value().ToString().endsWith(QStringLiteral("\r\nST13 1AA")));
    rs = db.OpenRecordset("SELECT ID, ATag, Birth, PVal, Exit FROM Animals ORDER BY ID", jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("ATag").Value().ToString(), QStringLiteral("UK123456100011"));
    EXPECT_EQ(vb::CDate(rs->Fields("Birth").Value()), D(2019, 3, 4));
    EXPECT_EQ(vb::CDbl(rs->Fields("PVal").Value()), 850.0);
    EXPECT_EQ(vb::CDate(rs->Fields("Exit").Value()), vb::Date()) << "the outside program's zero date";
    rs->MoveNext();
    EXPECT_EQ(vb::CDate(rs->Fields("Exit").Value()), D(2023, 1, 9));
    for (const char* table : {"Groups", "OrigDest", "Sires", "Breeds", "BreedsAnim", "BreedsSire", "EventDefs",
                              "Events", "EvResNames", "EvCatNames", "Yields", "Parities"})
        EXPECT_FALSE(db.OpenRecordset(QString::fromLatin1(table), jet::dbOpenSnapshot)->EOF_()) << table;
}

// Column names as the file has them are the copy's column names, in the
// file's letter case; a name that closes a bracket is none the data set can
// hold, and the table is refused before its rows are taken in.
TEST(InterherdSource, TheFilesColumnNamesAreTakenAsNames)
{
    const auto herdsWith = [](const QString& extra) {
        interherd::Table herds;
        herds.name = QStringLiteral("HERDS");
        for (const QString& c : interherd::ImportColumns(QStringLiteral("Herds")))
            herds.columns.push_back({c.toLower(), interherd::ColumnKind::Text});
        herds.columns.push_back({extra, interherd::ColumnKind::Double});
        herds.rows.emplace_back(herds.columns.size(), vb::Variant::Null());
        herds.rows[0][2] = vb::Variant(QStringLiteral("Hill Farm"));
        herds.rows[0].back() = vb::Variant(50.0);
        return herds;
    };
    interherd::TableSource source({herdsWith(QStringLiteral("Share 50%"))});
    interherd::Copy copy(source);
    auto rs = copy.Database()->OpenRecordset("Herds", jet::dbOpenTable);
    ASSERT_EQ(rs->Fields().Count(), 8);
    EXPECT_EQ(rs->Fields(2L).Name(), QStringLiteral("owner"));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(QStringLiteral("Owner")).Value().ToString(), QStringLiteral("Hill Farm"));
    EXPECT_EQ(vb::CDbl(rs->Fields(QStringLiteral("Share 50%")).Value()), 50.0);

    interherd::TableSource crafted({herdsWith(QStringLiteral("Owner] TEXT(255), [Evil"))});
    EXPECT_THROW(interherd::Copy refused(crafted), interherd::NotHerdData);
}

void ExpectRefused(const QString& path, const char* what)
{
    SCOPED_TRACE(what);
    try {
        interherd::OpenDatabase(path);
        ADD_FAILURE() << "the file was read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3343);
        EXPECT_EQ(e.Description(), QStringLiteral("Unrecognized database format '%1'.").arg(path));
    }
}

// The library's own refusal, and a file it crashes on (found by the
// herd-health import's fuzz entry): the reader's process ends, this one
// goes on.
TEST(InterherdSource, FilesTheLibraryCannotReadAreRefused)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("HERD.EDB");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    ExpectRefused(junk, "no database format");
    ExpectRefused(QStringLiteral(XAVORA_SOURCE_DIR "/app/fuzz/corpus/interherd_import/library_crash.edb"),
                  "the library crashes on it");
    try {
        interherd::OpenDatabase(dir.filePath("MISSING.EDB"));
        FAIL() << "a missing file was read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3044);
    }
}

// A stand-in of the reader program: a shell script with that body, given a
// second; the real reader is back when the object goes.
class StandInReader {
public:
    explicit StandInReader(const QTemporaryDir& dir) : m_program(dir.filePath("reader.sh")) {}
    ~StandInReader() { interherd::SetReaderProgram(QString()); }
    void Write(const QString& body)
    {
        QFile::remove(m_program);
        QFile script(m_program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n" + body).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        interherd::SetReaderProgram(m_program, 1000);
    }
private:
    QString m_program;
};

// Reader programs that fail in their own ways: each file is told as
// damaged, and a reader that outlasts its time is ended, not left behind.
TEST(InterherdSource, AReaderThatDoesNotFinishItsOutputTellsTheFileDamaged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("HERD.EDB");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    StandInReader reader(dir);
    const QString pidFile = dir.filePath("reader.pid");
    const QString header = QStringLiteral("printf 'XAVORA HERD TABLES 1\\nN\\tHerds\\n'\n");
    const QString herds = QStringLiteral("T\\tHerds\\n") + kHerdColumns;
    struct Case {
        const char* name;
        QString body;
    } const cases[] = {
        {"killed half-way", header + QStringLiteral("kill -KILL $$\n")},
        {"crashed", QStringLiteral("kill -SEGV $$\n")},
        {"its time out", QStringLiteral("echo $$ > '%1'\nexec sleep 30\n").arg(pidFile)},
        {"a refusal", QStringLiteral("exit 2\n")},
        {"its output cut short", header},
        {"what is not its output", QStringLiteral("echo hello\n")},
        {"a row of too many values",
         header + QStringLiteral("printf '") + herds + QStringLiteral("R\\t1\\t2\\t\\t\\t\\t\\t\\t\\nE\\nZ\\n'\n")},
        {"a whole number past its kind",
         header + QStringLiteral("printf '") + herds + QStringLiteral("R\\t99999999999\\t\\t\\t\\t\\t\\t\\nE\\nZ\\n'\n")},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(reader.Write(c.body));
        ExpectRefused(file, c.name);
    }

    // The reader whose time ran out is gone.
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t timedOut = static_cast<pid_t>(pid.readAll().trimmed().toInt());
    ASSERT_GT(timedOut, 0);
    EXPECT_EQ(::kill(timedOut, 0), -1);
    EXPECT_EQ(errno, ESRCH);

    // The same output whole is read, its escapes undone.
    ASSERT_NO_FATAL_FAILURE(reader.Write(
        header + QStringLiteral("printf '") + herds + QStringLiteral("R\\t7\\t\\tHill\\\\tFarm\\t\\t\\t\\t\\nE\\nZ\\n'\n")));
    const auto copy = interherd::OpenDatabase(file);
    auto rs = copy->Database()->OpenRecordset("SELECT ID, Owner FROM Herds", jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CLng(rs->Fields("ID").Value()), 7);
    EXPECT_EQ(rs->Fields("Owner").Value().ToString(), QStringLiteral("Hill\tFarm"));
}

// A reader that takes its time, writing a row in two pieces: the window's
// events go on meanwhile (a timer due during the read fires before the
// reading ends), and the row is read whole.
TEST(InterherdSource, EventsGoOnWhileTheReaderRuns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("HERD.EDB");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    StandInReader reader(dir);
    ASSERT_NO_FATAL_FAILURE(reader.Write(QStringLiteral("printf 'XAVORA HERD TABLES 1\\nN\\tHerds\\nT\\tHerds\\n") +
                                         kHerdColumns +
                                         QStringLiteral("R\\t7\\t\\tHill'\n"
                                                        "sleep 0.4\n"
                                                        "printf ' Farm\\t\\t\\t\\t\\nE\\nZ\\n'\n")));
    bool fired = false;
    QObject timerOwner;
    QTimer::singleShot(20, &timerOwner, [&] { fired = true; });
    const auto copy = interherd::OpenDatabase(file);
    EXPECT_TRUE(fired) << "no event was handled while the reader ran";
    auto rs = copy->Database()->OpenRecordset("SELECT ID, Owner FROM Herds", jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("Owner").Value().ToString(), QStringLiteral("Hill Farm"));
}

// On a machine set to UK time, a date in the hour the clocks skip (and in
// the hour they repeat) comes from the file as written, not as Null.
TEST(InterherdSource, ADateInTheHourTheClocksChangeIsKept)
{
    xavtest::UkClock uk;
    ASSERT_FALSE(QDateTime(QDate(2026, 3, 29), QTime(1, 30)).isValid()) << "the local clock skips that hour";
    QTemporaryDir dir;
    const QString file = dir.filePath("HERD.EDB");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    StandInReader reader(dir);
    ASSERT_NO_FATAL_FAILURE(reader.Write(
        QStringLiteral("printf 'XAVORA HERD TABLES 1\\nN\\tHerds\\nT\\tHerds\\n") + kHerdColumns +
        QStringLiteral("C\\tA\\tSeen\\n"
                       "R\\t1\\t\\t\\t\\t\\t\\t\\t2026-03-29 01:30:00\\nR\\t2\\t\\t\\t\\t\\t\\t\\t2026-10-25 01:30:00\\n"
                       "R\\t3\\t\\t\\t\\t\\t\\t\\t2026-02-30 00:00:00\\nE\\nZ\\n'\n")));
    const auto copy = interherd::OpenDatabase(file);
    auto rs = copy->Database()->OpenRecordset("SELECT ID, Seen FROM Herds ORDER BY ID", jet::dbOpenSnapshot);
    const double skipped = D(2026, 3, 29).serial + 1.5 / 24;
    const double repeated = D(2026, 10, 25).serial + 1.5 / 24;
    ASSERT_FALSE(rs->EOF_());
    ASSERT_FALSE(rs->Fields("Seen").Value().IsNull());
    EXPECT_NEAR(vb::CDate(rs->Fields("Seen").Value()).serial, skipped, 1e-6);
    rs->MoveNext();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_NEAR(vb::CDate(rs->Fields("Seen").Value()).serial, repeated, 1e-6);
    rs->MoveNext();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_TRUE(rs->Fields("Seen").Value().IsNull()) << "a date that cannot be is no date";
}

} // namespace

} // namespace InterherdSource_tests
