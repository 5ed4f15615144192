#include "libs/shared/digests/FileSeal.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fileseal_tests {

using namespace ulvshared;

TEST(FileSeal, CheckValuesAndWords)
{
    // CRC-16 of the CCITT polynomial in its ISO 3309 form; the characters are
    // taken in the system's code page (the euro sign is the byte 0x80).
    EXPECT_EQ(CalcCRC16(QString()), 0);
    EXPECT_EQ(CalcCRC16(QStringLiteral("123456789")), 0x906E);
    EXPECT_EQ(CalcCRC16(QString(QChar(0x20AC))), 0x7470);
    EXPECT_NE(CalcCRC16(QStringLiteral("Farm1,x")), CalcCRC16(QStringLiteral("Farm1,y")));

    // Every value comes back from its four words.
    for (std::int32_t v = 0; v <= 0xFFFF; ++v) {
        const QString line = ChecksumWords(v);
        ASSERT_EQ(line.split(QLatin1Char(' ')).size(), 4) << v;
        ASSERT_EQ(ReadChecksumWords(line), v) << line.toStdString();
    }
    const QString seal = ChecksumWords(0x1234);
    const QString notSeals[] = {QStringLiteral("xxxxx"), QStringLiteral("PROVISONAL FILEDATA"), QStringLiteral("Bogus"),
                                QString(), seal.section(QLatin1Char(' '), 0, 2),
                                seal + QStringLiteral(" ") + seal.section(QLatin1Char(' '), 0, 0), seal.toLower()};
    for (const QString& line : notSeals)
        EXPECT_EQ(ReadChecksumWords(line), -1) << line.toStdString();
    EXPECT_EQ(ReadChecksumWords(QStringLiteral("  ") + QString(seal).replace(QLatin1Char(' '), QStringLiteral("  "))), 0x1234);
}

TEST(FileSeal, WriterAndReaderAgree)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.ulv"));
    vb::WriteTextLines(file, {QString(), QStringLiteral("#File Data Follows"), QStringLiteral("[DataSets]"),
                              QStringLiteral("Farm1,x"), QStringLiteral("[checksum]"), QStringLiteral("xxxxx")});
    EXPECT_FALSE(IsFileSealValid(file));

    WriteUlvFileChecksum(QString(), file);
    QString body, seal;
    ASSERT_TRUE(ReadSumFile(body, seal, file));
    EXPECT_EQ(body, QStringLiteral("\r\n#File Data Follows\r\n[DataSets]\r\nFarm1,x\r\n[checksum]"));
    EXPECT_EQ(ReadChecksumWords(seal), CalcCRC16(body));
    EXPECT_TRUE(IsFileSealValid(file));
    EXPECT_EQ(vb::ReadTextLines(file).size(), 6);

    // Sealing again replaces the seal only.
    WriteUlvFileChecksum(QStringLiteral("list.ulv"), dir.path());
    EXPECT_EQ(vb::ReadTextLines(file).last(), seal);

    // A changed line breaks the seal.
    QStringList lines = vb::ReadTextLines(file);
    lines[3] = QStringLiteral("Farm1,z");
    vb::WriteTextLines(file, lines);
    EXPECT_FALSE(IsFileSealValid(file));

    // One line only: no body, the file stays as it is; a missing file is not made.
    const QString single = dir.filePath(QStringLiteral("one.ulv"));
    vb::WriteTextLines(single, {QStringLiteral("xxxxx")});
    WriteUlvFileChecksum(QString(), single);
    EXPECT_EQ(vb::ReadTextLines(single), QStringList{QStringLiteral("xxxxx")});
    const QString missing = dir.filePath(QStringLiteral("none.ulv"));
    WriteUlvFileChecksum(QString(), missing);
    EXPECT_FALSE(QFile::exists(missing));
    body = QStringLiteral("old");
    EXPECT_FALSE(ReadSumFile(body, seal, missing));
    EXPECT_EQ(seal, QStringLiteral("Bogus"));
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(IsFileSealValid(missing));
}

// The program's own sealed file holds names whose code-page bytes happen to
// be valid UTF-8 ("\u00c9\u2019" is C9 92, "\u00dc\u2013" DC 96): read as it was
// written, letter for letter, and still sealed.
TEST(FileSeal, AFileOfTheProgramsOwnIsReadInTheCodePageItIsWrittenIn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("filedata.ulv"));
    const QStringList names[] = {{QStringLiteral("JOS\u00c9\u2019S FARM")},
                                 {QStringLiteral("\u00e9FARM")},
                                 {QStringLiteral("JOS\u00c9\u2019S FARM"), QStringLiteral("\u00e9FARM")},
                                 {QStringLiteral("M\u00dc\u2013LLER \u00c2\u00b0 \u00d0\u00b7")}};
    for (const QStringList& set : names) {
        QStringList lines{QStringLiteral("#File Data Follows"), QStringLiteral("[DataSets]")};
        for (const QString& name : set) lines << name + QStringLiteral(".VDF,") + name;
        const QString wanted = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n[checksum]");
        lines << QStringLiteral("[checksum]") << QStringLiteral("xxxxx");
        vb::WriteTextLines(file, lines);
        WriteUlvFileChecksum(QString(), file);
        QString body, seal;
        ASSERT_TRUE(ReadSumFile(body, seal, file));
        EXPECT_EQ(body, wanted) << set.join(u',').toStdString();
        EXPECT_TRUE(IsFileSealValid(file)) << set.join(u',').toStdString();
    }
}

// A sealed file from outside (a bulk tank or results file) saved again as
// UTF-8, with the byte-order mark or without: the same body, still sealed.
TEST(FileSeal, ASealedFileFromOutsideIsReadInTheFormItWasWrittenIn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BulkTankData.txt"));
    vb::WriteTextLines(file, {QStringLiteral("[Header Start]"), QStringLiteral("Farm=O\u2019Brien \u00a3 Si\u00e2n"),
                              QStringLiteral("[Header End]"), QStringLiteral("xxxxx")});
    WriteUlvFileChecksum(QString(), file);
    QString body, seal;
    ASSERT_TRUE(ReadOutsideSumFile(body, seal, file));
    EXPECT_EQ(ReadChecksumWords(seal), CalcCRC16(body));
    const QString text = vb::JoinLinesCrLf(vb::ReadTextLines(file));
    for (const QByteArray& bytes : {"\xEF\xBB\xBF" + text.toUtf8(), text.toUtf8()}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QString again, sealAgain;
        ASSERT_TRUE(ReadOutsideSumFile(again, sealAgain, file));
        EXPECT_EQ(again, body);
        EXPECT_EQ(sealAgain, seal);
        EXPECT_EQ(ReadChecksumWords(sealAgain), CalcCRC16(again));
    }
}

} // namespace fileseal_tests
