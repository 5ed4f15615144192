// Reading an import file into its lines.
#include "app/imports/driver/ImportTextFile.h"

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
    }
}

} // namespace
