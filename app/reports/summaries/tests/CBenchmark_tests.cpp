// The benchmarking store, the freshness rule and the benchmark file.
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/reports/summaries/CBenchmark.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace CBenchmark_tests {

namespace {

// Checks how benchmarking values are judged, stored and written out. The freshness rule and the
// in-memory sets are tested on local objects, while the last test goes through the program's
// global store and real files. That test creates its globals before use, then clears the store and
// deletes its files at the end. Its steps build on each other, since data sets added early are
// still in the store for later writes.
vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Compares the verdict and the exact message for each row, including the double space that appears
// when the recording alone is too old.
TEST(CBenchmark, FreshnessOfADataSet)
{
    struct Case {
        vb::Date benchmark, recording, action;
        bool unlimited;
        bool accepted;
        const char* message;
    };
    // All rows share the benchmark date 15/06/13, so a row differs by its recording, its action or
    // the unlimited flag. The flag lets a recording ten years old pass. Dates left unset are
    // reported as missing, with the action named before the recording.
    const Case cases[] = {
        {D(2013, 6, 15), D(2013, 4, 20), D(2013, 6, 10), false, true, ""},
        {D(2013, 6, 15), D(2013, 4, 15), D(2013, 6, 10), false, true, ""},   // on the window's first day
        {D(2013, 6, 15), D(2013, 4, 10), D(2013, 6, 10), false, false, "Data too old:  Last Recording: 10/04/13"},
        {D(2013, 6, 15), D(2013, 4, 10), D(2013, 3, 1), false, false,
         "Data too old: Last Action: 01/03/13 and Last Recording: 10/04/13"},
        {D(2013, 6, 15), D(2013, 5, 10), D(2013, 3, 1), false, false, "Data too old: Last Action: 01/03/13"},
        {D(2013, 6, 15), D(2003, 6, 1), D(2013, 6, 10), true, true, ""},
        {D(2013, 6, 15), vb::Date(), D(2013, 6, 10), false, false, "No Recording Date set"},
        {D(2013, 6, 15), vb::Date(), vb::Date(), false, false, "No Last Action Date set and No Recording Date set"},
        {D(2013, 6, 15), D(2013, 6, 1), vb::Date(), false, false, "No Last Action Date set"},
    };
    for (const Case& c : cases) {
        // Arguments go in the order benchmark, recording, action; swapping the last two would
        // still compile.
        const auto f = Xav_Functions_Vorlen::CheckBenchmarkFreshness(c.benchmark, c.recording, c.action, c.unlimited);
        // The expected message is printed on failure to show which row of the table was at fault.
        EXPECT_EQ(f.blnAccepted, c.accepted) << c.message;
        EXPECT_EQ(f.strMessage, QString::fromLatin1(c.message));
    }
}

// No set is created first: adding a value under an unknown reference makes the set, which is why
// one set exists after three calls.
TEST(CBenchmark, FirstValueWinsAndKeysAreSectionAndField)
{
    CBenchmarkDataSets sets;
    sets.AddBenchmarkingField(QStringLiteral("A1"), QStringLiteral("fertility efficiency"), QStringLiteral("5"),
                              vb::Variant(QStringLiteral("first")));
    // The long section name and its code FE lead to the same key FE5, so this second value is
    // dropped and "first" stays.
    sets.AddBenchmarkingField(QStringLiteral("A1"), QStringLiteral("FE"), QStringLiteral("5"),
                              vb::Variant(QStringLiteral("second")));
    sets.AddBenchmarkingField(QStringLiteral("A1"), QStringLiteral("NO SUCH"), QStringLiteral("5"), vb::Variant(7));
    ASSERT_EQ(sets.count(), 1);
    EXPECT_EQ(sets.Item(vb::Variant(QStringLiteral("A1")))->GetBenchmarkingValue(QStringLiteral("FE5")),
              QStringLiteral("first"));
    EXPECT_TRUE(sets.InCatalogue(QStringLiteral("5")));   // stored under the empty section code, never written
    // An unknown text reference gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(sets.Item(vb::Variant(QStringLiteral("B"))), nullptr);
    // A number in the variant is taken as a position, counted from 1: position 1 finds A1 further
    // down, and position 3 does not exist with one set stored.
    EXPECT_FALSE(sets.Exists(vb::Variant(3)));

    // Creating the same reference again replaces its values but keeps the catalogue.
    sets.Create(QStringLiteral("A1"), D(2013, 9, 2), vb::Date(), vb::Date());
    // An empty string is what a field without a value returns, so the old "first" is gone.
    EXPECT_EQ(sets.Item(vb::Variant(1))->GetBenchmarkingValue(QStringLiteral("FE5")), QString());
    EXPECT_TRUE(sets.InCatalogue(QStringLiteral("FE5")));
}

// Uses a comma in the reference and a comma and line break in a value, because the file has no
// quoting and any of them would shift the columns or split the row.
TEST(CBenchmark, FileRowsHoldEveryColumnUnquoted)
{
    CBenchmarkDataSets sets;
    sets.Create(QStringLiteral("Farm,A"), D(2013, 9, 2), D(2013, 8, 20), D(2013, 9, 1));
    // B gets no recording date, to show how an unset date is written.
    sets.Create(QStringLiteral("B"), D(2013, 9, 2), vb::Date(), D(2013, 8, 30));
    sets.AddBenchmarkingField(QStringLiteral("Farm,A"), QStringLiteral("HD"), QStringLiteral("40"),
                              vb::Variant(QStringLiteral("1,5\r\nx")));
    sets.AddBenchmarkingField(QStringLiteral("B"), QStringLiteral("YS"), QStringLiteral("250"), vb::Variant(3.5));

    const QString text = Xav_Functions_Vorlen::BenchmarkFileText(sets, true);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Seven blocks of section line, header and two rows, empty lines between.
    ASSERT_EQ(lines.size(), 7 * 4 + 6 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("[HERD DETAILS]"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("HerdPrefix,Date,LRDate,LADate,HD1,HD2,")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",HD250")));
    const QStringList a = lines[2].split(QLatin1Char(','));
    const QStringList b = lines[3].split(QLatin1Char(','));
    // Four leading columns and 250 numbered fields make 254, whether or not the fields hold
    // values.
    ASSERT_EQ(a.size(), 254);
    ASSERT_EQ(b.size(), 254);
    // In the reference the comma is removed, turning "Farm,A" into "FarmA", while in a value it
    // becomes a space, as the check of field 40 shows.
    EXPECT_EQ(a.mid(0, 4), (QStringList{"FarmA", "02/09/2013", "20/08/2013", "01/09/2013"}));
    // Field n stands at index 4 + n - 1, so HD40 is at 43. The comma, the CR and the LF each turn
    // into one space, hence the two spaces before x.
    EXPECT_EQ(a[4 + 40 - 1], QStringLiteral("1 5  x"));
    EXPECT_EQ(b[4 + 40 - 1], QString());
    EXPECT_EQ(b[2], QStringLiteral("30/12/1899"));   // a date never set
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("[HERD SUMMARY]"));
    EXPECT_EQ(lines[30], QStringLiteral("[HEIFER STATISTICS]"));
    // Index 33 is B's row in the seventh block, after the section line, the header and the first
    // row. Column 253 is 4 + 250 - 1, the last field.
    EXPECT_EQ(lines[33].section(QLatin1Char(','), 253), QStringLiteral("3.5"));
    EXPECT_TRUE(lines.last().isEmpty());   // the last row ends the file with CR LF
}

TEST(CBenchmark, FileNameAndTheFilesItLeaves)
{
    // The name starts with the date as year, month and day in two digits each, and ends with the
    // user number: 2 September 2013 gives 130902.
    EXPECT_EQ(Xav_Functions_Vorlen::BenchmarkFileName(D(2013, 9, 2), QStringLiteral("123")),
              QStringLiteral("130902XavBenchMark123.csv"));

    // The program folder is the test program's own.
    const QDir dir(os::appPath());
    // A zip left by an earlier run would make the check for it below pass without one being
    // written.
    QFile::remove(dir.filePath(QStringLiteral("SPOOL/XavBenchMark123.zip")));
    // The global object has to exist before the user number can be set on it, and that number goes
    // into the file names checked below.
    xavora::CreateGlobalObjects();
    xavora::g->MY_USER_NO = QStringLiteral("123");
    xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    xavora::g_clsBenchmarkMain->BenchmarkDataSets().Create(QStringLiteral("R1"), D(2013, 9, 2), D(2013, 8, 1),
                                                           D(2013, 9, 1));
    const QString target = dir.filePath(QStringLiteral("chosen.csv"));
    EXPECT_TRUE(Xav_Functions_Vorlen::WriteBenchmarkFile(D(2013, 9, 2), target, true, false));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SPOOL/XavBenchMark123.zip"))));
    // Once the zip is written the plain copy in the spool folder is gone, while the chosen file
    // stays.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SPOOL/130902XavBenchMark123.csv"))));

    // Without the zip the chosen copy is written and the spool copy goes too;
    // the file is in the Windows code page the statistics' programs read.
    QFile::remove(target);
    // The name holds a curly apostrophe, which is one byte, 0x92, in the Windows code page but
    // three bytes in UTF-8, so it tells the two encodings apart.
    xavora::g_clsBenchmarkMain->BenchmarkDataSets().Create(QStringLiteral("O\u2019BRIEN"), D(2013, 9, 2), D(2013, 8, 1),
                                                           D(2013, 9, 1));
    EXPECT_TRUE(Xav_Functions_Vorlen::WriteBenchmarkFile(D(2013, 9, 2), target, true, true));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SPOOL/130902XavBenchMark123.csv"))));
    QFile chosen(target);
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    // The literal is split after \x92 because B is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    EXPECT_TRUE(chosen.readAll().contains(QByteArray("\r\nO\x92" "BRIEN,02/09/2013,")));
    chosen.close();

    // A place chosen in the spool folder itself is the user's file: it stays.
    const QString inSpool = dir.filePath(QStringLiteral("SPOOL/130902XavBenchMark123.csv"));
    // The chosen path is the very one the writer uses for its own spool copy, so its clean-up has
    // to spare the file both with and without the zip.
    for (bool noZip : {true, false}) {
        EXPECT_TRUE(Xav_Functions_Vorlen::WriteBenchmarkFile(D(2013, 9, 2), inSpool, true, noZip));
        EXPECT_TRUE(QFile::exists(inSpool)) << noZip;
    }
    // The store is global to the process, so it is released here to keep these data sets out of
    // tests that run later.
    xavora::g_clsBenchmarkMain.reset();
    for (const char* f : {"SPOOL/XavBenchMark123.zip", "SPOOL/130902XavBenchMark123.csv", "chosen.csv"})
        QFile::remove(dir.filePath(QString::fromLatin1(f)));
}

} // namespace

} // namespace CBenchmark_tests
