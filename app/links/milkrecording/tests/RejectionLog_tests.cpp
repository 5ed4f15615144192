// The rejection log of the milk-recording exports: the comment block of each
// file type, the count line, the trimmed entries, the warnings-only answer,
// and an empty table leaving an older log alone.
#include "app/links/milkrecording/RejectionLog.h"

#include "app/tests/ProgramFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Animal_Functions::RejectedAnimals;
using Animal_Functions::RejectedAnimalsLogPath;
using Animal_Functions::WriteRejectedAnimalsLog;

// Reads a log back as text, the default log when no name is given. A file that cannot be opened
// gives a marker text, so a missing log cannot be mistaken for an empty one.
QString readLog(const QString& name = {})
{
    QFile f(os::nativePath(RejectedAnimalsLogPath(name)));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return vb::FromCp1252(f.readAll());
}

// Written out in full, with the line ends and trailing spaces, because the log is compared
// character for character.
const char* const kCisBlock =
    "# FILE TYPE = CIS\r\n# This file contains rejected animals from CIS export.\r\n"
    "# The reasons for animals being in this file are:\r\n#      D - Duplicate Animal \r\n"
    "#      N - Non-Numeric Code \r\n#      W - Warning \r\n# Additional Information: \r\n"
    "#      1 - Line Number \r\n";
// Unlike the CIS block it has no line for duplicates, and its first additional figure is an ear
// tag, not a line number.
const char* const kCdlBlock =
    "# FILE TYPE = CDL\r\n# This file contains rejected animals from CDL export.\r\n"
    "# The reasons for animals being in this file are:\r\n#      N - Non-Numeric Code \r\n"
    "#      W - Warning \r\n# Additional Information: \r\n#      1 - Ear Tag \r\n";
// This part follows the block of each type, and opens the log when the type has no block.
const char* const kFormat = "# The file is in the format: \r\n#      LSIDNo|Add Info 1|Add Info 2|Add Info 3|Reason\r\n";

TEST(RejectionLog, WritesTheBlockOfItsTypeTheCountAndTrimmedEntries)
{
    xavtest::ProgramFolder home;
    struct Case {
        const char* type;
        // Each entry is a key and an item of four parts parted by bars: three additional fields,
        // then the reason letter.
        std::vector<std::pair<const char*, const char*>> entries;
        const char* file;  // the name, empty for the default
        const char* expected;
        // True when each entry has the reason W. The XYZ row shows that the reason is trimmed
        // before it is judged, and that the key keeps its spaces: " 8 " is written as it stands
        // while "  ABC  " becomes "ABC".
        bool warningsOnly;
    } cases[] = {
        {"CIS", {{"12", "0012|Dry Record Added (01/03/2021)||W"}}, "",
         "# 1\r\n12|0012|Dry Record Added (01/03/2021)||W\r\n", true},
        {"CIS", {{"1", "7|||W"}, {"2", "X1|||N"}, {"3", "9|||D"}}, "", "# 3s\r\n1|7|||W\r\n2|X1|||N\r\n3|9|||D\r\n", false},
        {"CDL", {{"5", "UK123|||N"}}, "CDLRejectedAnimals.LOG", "# 1\r\n5|UK123|||N\r\n", false},
        // What the code page holds is kept, for the list's reader and for Notepad.
        {"CDL", {{"6", "O\u2019BRIEN \u201CA\u201D \u2013 \u20AC|||N"}}, "CDLRejectedAnimals.LOG",
         "# 1\r\n6|O\u2019BRIEN \u201CA\u201D \u2013 \u20AC|||N\r\n", false},
        {"XYZ", {{" 8 ", "  ABC  | x |   |  W "}, {"9", "|||W"}}, "Other.LOG", "# 2s\r\n 8 |ABC|x||W\r\n9||||W\r\n", true},
    };
    for (const Case& c : cases) {
        RejectedAnimals table;
        for (const auto& [key, item] : c.entries) table.Add(QString::fromUtf8(key), QString::fromUtf8(item));
        // Starts as the opposite of the expected answer, so a call that left the flag untouched
        // would fail the check.
        bool warnings = !c.warningsOnly;
        ASSERT_TRUE(WriteRejectedAnimalsLog(table, QString::fromLatin1(c.file), QString::fromLatin1(c.type), warnings));
        EXPECT_EQ(warnings, c.warningsOnly) << c.type;
        const QString type = QString::fromLatin1(c.type);
        // XYZ has no block of its own, so its log is expected to begin with the format lines.
        const QString block = type == "CIS" ? QString::fromLatin1(kCisBlock) : type == "CDL" ? QString::fromLatin1(kCdlBlock) : QString();
        EXPECT_EQ(readLog(QString::fromLatin1(c.file)), block + QString::fromLatin1(kFormat) + QString::fromUtf8(c.expected))
            << c.type;
    }
}

TEST(RejectionLog, AnEmptyTableWritesNothingAndLeavesTheOldLog)
{
    xavtest::ProgramFolder home;
    RejectedAnimals table;
    bool warnings = true;
    // False means that nothing was written. The flag is then no answer, so a caller has to look at
    // the result first.
    EXPECT_FALSE(WriteRejectedAnimalsLog(table, {}, QStringLiteral("CIS"), warnings));
    EXPECT_TRUE(warnings) << "the caller's flag is left as it was";
    EXPECT_FALSE(os::folderExists(os::appPath() + QStringLiteral("\\Rejected"))) << "no folder is made";

    table.Add(QStringLiteral("1"), QStringLiteral("5|||N"));
    ASSERT_TRUE(WriteRejectedAnimalsLog(table, {}, QStringLiteral("CIS"), warnings));
    const QString before = readLog();
    table.RemoveAll();
    // The first round left the flag true and this one starts from false, so together they show
    // that an empty table changes it neither way.
    warnings = false;
    EXPECT_FALSE(WriteRejectedAnimalsLog(table, {}, QStringLiteral("CIS"), warnings));
    EXPECT_FALSE(warnings);
    // The earlier log is still there after a refused write, so the presence of a log does not show
    // that the latest export rejected anything.
    EXPECT_EQ(readLog(), before);
}

TEST(RejectionLog, ADuplicateKeyIsRefusedAndAShortItemRaises)
{
    xavtest::ProgramFolder home;
    RejectedAnimals table;
    // The four parts are joined with bars under the key, and an empty part keeps its place: "1",
    // "2", empty and "D" become "1|2||D".
    EXPECT_TRUE(table.Add(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("D")));
    // The refused Add leaves the first item under the key, so a second rejection of the same
    // animal does not overwrite the first reason.
    EXPECT_FALSE(table.Add(QStringLiteral("4"), QStringLiteral("9|||N")));
    EXPECT_EQ(table.Item(QStringLiteral("4")), QStringLiteral("1|2||D"));

    // Add takes an item with three parts without complaint; the error comes later, when the log is
    // written and the fourth part is needed.
    table.Add(QStringLiteral("5"), QStringLiteral("only|three|parts"));
    bool warnings = false;
    EXPECT_ANY_THROW(WriteRejectedAnimalsLog(table, {}, QStringLiteral("CIS"), warnings));
}

} // namespace
