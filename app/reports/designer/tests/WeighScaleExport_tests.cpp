// The weigh-scale CSV and its field-map file: reading and writing the map,
// the chosen path, and the lines of the file from a result grid.
#include "app/reports/designer/WeighScaleExport.h"

#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace WeighScaleExport_tests {

namespace {

using namespace WeighScaleExport;

// Section names match in any case and with a space after the "#". The unknown section "#Notes"
// closes the field map, so "Anything=else" is no entry, just as the first "EarTag" line, which
// stands before any section, is none.
TEST(WeighScaleFieldMap, ReadsSectionsInCapitalsAndWritesThemBack)
{
    FieldMap map;
    ParseFieldMap({QStringLiteral("EarTag=Ignored before any section"), QStringLiteral("#File Save"),
                   QStringLiteral(" location = c:\\scale\\ "), QStringLiteral("File=herd1"),
                   QStringLiteral("Other=kept out"), QStringLiteral("# Field Map"), QStringLiteral("EarTag=Vid"),
                   QStringLiteral("no equals sign here"), QStringLiteral("Weight = Wt"), QStringLiteral("#Notes"),
                   QStringLiteral("Anything=else")},
                  map);
    EXPECT_EQ(map.location, QStringLiteral("C:\\SCALE\\"));
    EXPECT_EQ(map.file, QStringLiteral("HERD1"));
    // Only EARTAG and WEIGHT are left: the line without an equals sign is passed over without an
    // error.
    ASSERT_EQ(map.entries.size(), 2u);
    EXPECT_EQ(map.Mapped(QStringLiteral("EARTAG")), QStringLiteral("VID"));
    // A name with no entry comes back as it is, so an unmapped column keeps its own heading.
    EXPECT_EQ(map.Mapped(QStringLiteral("DOB")), QStringLiteral("DOB"));
    // Written back: the lines the reader ignored are not kept.
    EXPECT_EQ(FieldMapLines(map), QStringList({"#FILE SAVE", "LOCATION=C:\\SCALE\\", "FILE=HERD1", "#Field Map",
                                               "EARTAG=VID", "WEIGHT=WT"}));
    // Without a folder or entries the blocks are left out.
    EXPECT_TRUE(FieldMapLines(FieldMap{}).isEmpty());
    FieldMap onlyMap;
    onlyMap.entries = {{QStringLiteral("A"), QStringLiteral("B")}};
    EXPECT_EQ(FieldMapLines(onlyMap), QStringList({"#Field Map", "A=B"}));
}

TEST(WeighScaleFieldMap, ARepeatedKeyIsReportedAndAMissingFileIsNoMap)
{
    FieldMap map;
    // The two keys differ only in case, so they clash only because keys are put in capitals first.
    // 457 is Visual Basic's error for a key already in a collection.
    try {
        ParseFieldMap({QStringLiteral("#FIELD MAP"), QStringLiteral("EarTag=Vid"), QStringLiteral("eartag=Eid")}, map);
        FAIL() << "a repeated key was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 457);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("EARTAG")));
    }
    QTemporaryDir dir;
    FieldMap untouched;
    // A value set beforehand shows that a missing file leaves the caller's map alone instead of
    // clearing it.
    untouched.file = QStringLiteral("KEEP");
    // This has to run before WriteFieldMap below, which creates a file of this very name.
    EXPECT_FALSE(ReadFieldMap(dir.filePath(QStringLiteral("TTCSV.ULV")), untouched));
    EXPECT_EQ(untouched.file, QStringLiteral("KEEP"));

    // A file written is read back the same.
    FieldMap written;
    // The values are in capitals already, because the reader would capitalise them and the
    // comparison after reading back would then fail.
    written.location = QStringLiteral("C:\\SCALE\\");
    written.file = QStringLiteral("HERD1");
    written.entries = {{QStringLiteral("EARTAG"), QStringLiteral("VID")}};
    const QString path = dir.filePath(QStringLiteral("TTCSV.ULV"));
    WriteFieldMap(path, written);
    EXPECT_EQ(vb::ReadTextFile(path), QStringLiteral("#FILE SAVE\r\nLOCATION=C:\\SCALE\\\r\nFILE=HERD1\r\n#Field Map\r\n"
                                                     "EARTAG=VID\r\n"));
    FieldMap back;
    ASSERT_TRUE(ReadFieldMap(path, back));
    EXPECT_EQ(back.location, written.location);
    EXPECT_EQ(back.file, written.file);
    EXPECT_EQ(back.entries, written.entries);
}

// The folder runs to the last backslash and keeps it. The name ends where ".csv" starts, in either
// case: "Herd1.CSV.old" gives "Herd1", while "a.b.csv" keeps its first dot and gives "a.b".
TEST(WeighScaleExportPath, SplitsFolderAndName)
{
    struct Case {
        const char* chosen;
        bool ok;
        const char* location;
        const char* file;
    } cases[] = {
        {"C:\\Scale\\Herd1.csv", true, "C:\\Scale\\", "Herd1"},
        {"C:\\Scale\\Herd1.CSV.old", true, "C:\\Scale\\", "Herd1"},
        {"C:\\Scale\\Herd1", true, "C:\\Scale\\", "Herd1"},
        {"\\\\server\\share\\a.b.csv", true, "\\\\server\\share\\", "a.b"},
        {"Herd1.csv", false, "", ""},
    };
    for (const Case& c : cases) {
        // Fresh strings for each case, so that the refused "Herd1.csv", which has no folder, is
        // seen to leave both empty.
        QString location, file;
        EXPECT_EQ(SplitChosenPath(QString::fromLatin1(c.chosen), location, file), c.ok) << c.chosen;
        EXPECT_EQ(location, QString::fromLatin1(c.location)) << c.chosen;
        EXPECT_EQ(file, QString::fromLatin1(c.file)) << c.chosen;
    }
}

TEST(WeighScaleCsv, VisibleColumnsAndAnimalRowsOnly)
{
    // Column 0 the hidden identity, 1 the ear tag, 2 a hidden sort companion,
    // 3 the weight, 4 a comment; a spacer row, a total and a summary row.
    GridTexts grid;
    // Width 0 hides a column, so columns 1, 3 and 4 reach the file.
    grid.widths = {0, 1200, 0, 800, 1500};
    // Headings are trimmed and capitalised before the map is asked: " EarTag " becomes EARTAG and
    // then VID.
    grid.headers = {QStringLiteral("LSIDNo"), QStringLiteral(" EarTag "), QStringLiteral("EarTagSort"),
                    QStringLiteral("Weight"), QStringLiteral("Comment")};
    // A comma or line break inside a cell would break the line apart, so each such character
    // becomes a space: ", " ends up as two spaces, and so does "\r\n".
    grid.rows = {{QStringLiteral("12"), QStringLiteral("UK123"), QStringLiteral("A"), QStringLiteral("512"),
                  QStringLiteral("lame, left hind")},
                 {QStringLiteral("13"), QStringLiteral("UK124"), QStringLiteral("B"), QStringLiteral("480"),
                  QStringLiteral("two\r\nlines")},
                 {QString(), QString(), QString(), QString(), QString()},
                 {QStringLiteral("Total Animals: 2"), QString(), QString(), QStringLiteral("992"), QString()},
                 {QStringLiteral("Average"), QString(), QString(), QStringLiteral("496"), QString()}};
    FieldMap map;
    map.entries = {{QStringLiteral("EARTAG"), QStringLiteral("VID")}};
    // The identity column (0) is hidden yet still decides which rows count: the last three hold no
    // animal number there and are dropped.
    EXPECT_EQ(CsvLines(QStringLiteral("Herd1"), grid, 0, map),
              QStringList({"Herd1", "VID,WEIGHT,COMMENT", "UK123,512,lame  left hind", "UK124,480,two  lines"}));

    // Without an identity column every row with text is taken, and an empty
    // one-column line is not.
    GridTexts one;
    one.widths = {900};
    one.headers = {QStringLiteral("Tag")};
    one.rows = {{QStringLiteral("UK1")}, {QString()}, {QStringLiteral("UK2")}};
    // -1 stands for no identity column.
    EXPECT_EQ(CsvLines(QStringLiteral("T"), one, -1, FieldMap{}), QStringList({"T", "TAG", "UK1", "UK2"}));
    // The header line is written even when no column shows.
    GridTexts hidden;
    hidden.widths = {0};
    hidden.headers = {QStringLiteral("LSIDNo")};
    EXPECT_EQ(CsvLines(QStringLiteral("T"), hidden, 0, FieldMap{}), QStringList({"T", ""}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Herd1.csv"));
    WriteCsv(path, {QStringLiteral("Herd1"), QStringLiteral("VID"), QStringLiteral("Génisse")});
    // Opened without text mode, so the line ends are compared as the bytes on disk.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The é is the single byte E9, not the two bytes of UTF-8, and the last line ends in CR LF
    // too.
    EXPECT_EQ(f.readAll(), QByteArray("Herd1\r\nVID\r\nG\xe9nisse\r\n"));
}

} // namespace

} // namespace WeighScaleExport_tests
