/*
 * Checks the digests against known values, the CRC of a file against that of the same bytes in
 * memory, and the error for a missing file. The streams run on real files in a temporary folder,
 * which goes away with its QTemporaryDir.
 */
#include "libs/shared/digests/MD5.h"
#include "libs/shared/files/cBinaryFileStream.h"
#include "libs/shared/digests/cCRC32.h"

#include <QFile>
#include <QTemporaryDir>
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

TEST(Digests, Md5Rfc1321Suite)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    // One object serves every case, so a digest must not depend on the one before it.
    MD5 md5;
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(md5.CalculateMD5(QString::fromLatin1(text)), QString::fromLatin1(digest)) << text;
    // An empty text still yields the closing 0.
    EXPECT_EQ(md5.MD5StringArray(QString()).size(), 1u);
}

TEST(Digests, Sha256AndCompare)
{
    MD5 md5;
    md5.loadArrayValues();
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(md5.SHA256(QStringLiteral("abc")).ToString(), abc);
    EXPECT_EQ(md5.SHA256(QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")).ToString(),
              QStringLiteral("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"));
    EXPECT_TRUE(md5.compareStrings(QStringLiteral("abc"), abc));
    EXPECT_FALSE(md5.compareStrings(QStringLiteral("abc"), abc.toUpper()));
    // The euro sign: ANSI 0x80 for MD5, low byte 0xAC for SHA-256.
    EXPECT_EQ(md5.MD5StringArray(QString(QChar(0x20AC)))[0], 0x80);
}

TEST(Digests, Crc32OfBytesAndFiles)
{
    cCRC32 crc;
    const QByteArray check("123456789");
    // Compared as unsigned, since the method returns this value as the negative number -873187034.
    EXPECT_EQ(static_cast<std::uint32_t>(crc.GetByteArrayCrc32({check.begin(), check.end()})), 0xCBF43926u);
    EXPECT_EQ(crc.GetByteArrayCrc32({}), 0);

    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.bin"), full = dir.filePath("full.bin");
    { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    { QFile f(full); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(QByteArray(8192, 'x')); }
    cBinaryFileStream s1;
    s1.File(empty);
    EXPECT_EQ(crc.GetFileCrc32(s1), 0);
    cBinaryFileStream s2;
    s2.File(full);
    EXPECT_EQ(s2.Length(), 8192);
    const std::vector<std::uint8_t> bytes(8192, 'x');
    // The file is exactly one chunk long, so the loop ends on a second Read() that finds nothing
    // left.
    EXPECT_EQ(crc.GetFileCrc32(s2), crc.GetByteArrayCrc32(bytes));
    std::vector<std::uint8_t> buf(10);
    // GetFileCrc32 has drained and closed the stream; a further Read() returns 0 and raises
    // nothing.
    EXPECT_EQ(s2.Read(buf, 10), 0);
    cBinaryFileStream missing;
    try {
        // File() must raise here; if it returned, FAIL() would end the test.
        missing.File(dir.filePath("nothere.bin"));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Source(), QStringLiteral("UlvShared.File"));
    }
}
