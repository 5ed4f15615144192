// The program's seal routines: a sealed file reads back valid, any change to
// its body breaks the seal, and the scrambling round-trips.
#include "app/Globals.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/digests/FileSeal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CRCStuff, SealRoundTripAndTamperedFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("filedata.ulv"));
    writeFile(file, "\r\n#FileData Data Version :0.0.004\r\n[Settings]\r\n\r\nPassword,abc\r\n\r\n[checksum]\r\nxxxxx\r\n");
    EXPECT_FALSE(CRCStuff::IsSealValid(file)) << "the placeholder is no seal";
    CRCStuff::WriteUlvFileChecksum(QString(), file);
    EXPECT_TRUE(CRCStuff::IsSealValid(file));
    QString body, seal;
    ASSERT_TRUE(CRCStuff::ReadSumFile(body, seal, file));
    EXPECT_TRUE(body.endsWith(QStringLiteral("[checksum]")));
    EXPECT_EQ(CRCStuff::ReadChecksumWords(seal), CRCStuff::CalcCRC16(body));
    EXPECT_EQ(CRCStuff::ReadChecksumWords(seal), ulvshared::CalcCRC16(body)) << "one implementation with UlvShared";

    // Any change to the body - a character, a line removed - breaks the seal.
    const QByteArray sealed = readFile(file);
    for (const auto& [from, to] : {std::pair<QByteArray, QByteArray>{"Password,abc", "Password,abd"},
                                   {"Password,abc\r\n", ""},
                                   {"[Settings]", "[settings]"}}) {
        QByteArray tampered = sealed;
        tampered.replace(from, to);
        writeFile(file, tampered);
        EXPECT_FALSE(CRCStuff::IsSealValid(file)) << from.toStdString();
    }
    // A seal that is not four words of the table.
    writeFile(file, "body\r\nfour words not ours\r\n");
    EXPECT_EQ(CRCStuff::ReadChecksumWords(QStringLiteral("four words not ours")), -1);
    EXPECT_FALSE(CRCStuff::IsSealValid(file));

    EXPECT_FALSE(CRCStuff::ReadSumFile(body, seal, dir.filePath(QStringLiteral("none.ulv"))));
    EXPECT_EQ(seal, QStringLiteral("Bogus"));
    EXPECT_EQ(CRCStuff::CalcCRC16(QString()), 0);
}

TEST(CRCStuff, ScramblingRoundTrips)
{
    xavora::CreateGlobalObjects();
    for (const QString& t : {QStringLiteral("farm@example.com"), QStringLiteral("SUPER"), QString()}) {
        const QString h = CRCStuff::HASH(t);
        EXPECT_EQ(CRCStuff::UnHash(h), t);
        if (!t.isEmpty()) {
            EXPECT_NE(h, t);
        }
    }
}
