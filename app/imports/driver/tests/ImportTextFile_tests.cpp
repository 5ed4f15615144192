// Reading an import file into its lines.
#include "app/imports/driver/ImportTextFile.h"
#include "app/tests/OutsideTextForms.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The lines as the whole text gives them: every CR LF and every CR made an
// LF, the one LF at the end taken off, the rest split at each LF.
QStringList LinesOfText(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

TEST(ImportTextLines, EveryLineEndingAndEmptyLineAsTheWholeTextSplits)
{
    const QByteArray cases[] = {
        "", "\n", "\r", "\r\n", "\n\n", "\r\r", "\r\n\r\n", "\n\r", "\r\r\n", "\n\r\n",
        "a", "a\n", "a\r", "a\r\n", "a\n\n", "a\r\n\r\n", "a\r\r\n",
        "a,b\nc,d", "a\r\nb\rc\nd", "\na\n", "\r\na", "a\n\rb", "a\r\n\nb\r\r\n",
        "caf\xe9,\xa3" "5\r\n,,\r\n",
        QByteArray("a\0b\nc", 5),
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const QByteArray& bytes : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(ImportText::ReadLines(path), LinesOfText(bytes)) << bytes.toPercentEncoding().constData();
        // The whole text read once gives the same lines in place.
        const auto text = ImportText::ReadTextLines(path);
        QStringList inPlace;
        for (qsizetype i = 0; i < text->size(); ++i) inPlace << QString(text->line(i));
        EXPECT_EQ(inPlace, LinesOfText(bytes)) << bytes.toPercentEncoding().constData();
    }
}

// A file in the Windows code page, in UTF-8 with the byte-order mark and in
// UTF-8 without it: the same lines, the mark no part of the first.
TEST(ImportTextLines, AFileIsReadInTheFormItWasWrittenIn)
{
    const QStringList lines = {QStringLiteral("EARTAG,NAME"), QStringLiteral("UK1,O\u2019Brien \u00a3")};
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const auto cases = xavtest::OutsideTextForms(text);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(xavtest::WriteFileBytes(path, c.bytes));
        EXPECT_EQ(ImportText::ReadLines(path), lines);
        const auto read = ImportText::ReadTextLines(path);
        ASSERT_EQ(read->size(), 2);
        EXPECT_EQ(read->utf8, c.utf8);
        EXPECT_EQ(QString(read->line(0)), lines[0]);
        const QLatin1String second = read->line(1);
        EXPECT_EQ(vb::FromOutsideText(QByteArrayView(second.data(), second.size()), {c.utf8, 0}), lines[1]);
    }
}

} // namespace

namespace {

TEST(ImportTextLines, WhileKeptAFileIsReadOnceAndOtherFilesAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    write(QStringLiteral("a.txt"), "1\n2\n");
    write(QStringLiteral("b.txt"), "x");
    {
        const ImportText::KeptLines kept;
        EXPECT_EQ(ImportText::ReadLines(a), QStringList({"1", "2"}));
        write(QStringLiteral("a.txt"), "3\n");
        EXPECT_EQ(ImportText::ReadLines(a), QStringList({"1", "2"}));
        EXPECT_EQ(ImportText::ReadLines(b), QStringList({"x"}));
        // Read whole, the file is also read once: its text as it was then.
        write(QStringLiteral("b.txt"), "y\nz");
        EXPECT_EQ(ImportText::ReadTextLines(b)->bytes, QByteArray("y\nz"));
        write(QStringLiteral("b.txt"), "w");
        EXPECT_EQ(ImportText::ReadTextLines(b)->bytes, QByteArray("y\nz"));
        // A file that cannot be opened is refused even while another is kept.
        EXPECT_THROW(ImportText::ReadLines(dir.filePath(QStringLiteral("none.txt"))), vb::Error);
        EXPECT_THROW(ImportText::ReadTextLines(dir.filePath(QStringLiteral("none.txt"))), vb::Error);
    }
    EXPECT_EQ(ImportText::ReadLines(a), QStringList({"3"}));
    EXPECT_EQ(ImportText::ReadTextLines(b)->size(), 1);
}

} // namespace
