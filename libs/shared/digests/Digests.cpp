/*
 * Computes CRC-32 with zlib and MD5 and SHA-256 with Qt, and reads files in chunks for the CRC. A
 * stream is opened by File(), handed to GetFileCrc32 and drained there through Read(), which
 * closes it at the end, so it needs File() again before another pass. Refused input and files that
 * cannot be opened are raised as VB errors by number.
 */
#include "libs/shared/digests/MD5.h"
#include "libs/shared/files/cBinaryFileStream.h"
#include "libs/shared/digests/cCRC32.h"
#include "platform/loader/Loader.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QCryptographicHash>
#include <zlib.h>

#include <algorithm>
#include <cstring>

void cBinaryFileStream::File(const QString& name)
{
    // The earlier file is closed before the new name is checked, so after error 53 or 75 the
    // stream is closed and Read() returns 0.
    Dispose();
    m_name = name;
    const QString native = os::nativePath(name);
    if (name.isEmpty() || !os::fileExists(native)) vb::Raise(53, QStringLiteral("UlvShared.File"));
    auto f = std::make_unique<QFile>(native);
    if (!f->open(QIODevice::ReadOnly)) vb::Raise(75, QStringLiteral("UlvShared.File"));
    m_length = static_cast<std::int32_t>(f->size());
    m_pos = 0;
    m_file = std::move(f);
}

std::int32_t cBinaryFileStream::Read(std::vector<std::uint8_t>& buffer, std::int32_t readSize)
{
    if (!m_file) return 0;
    const std::int32_t remaining = m_length - m_pos;
    if (remaining <= 0) {
        Dispose();
        return 0;
    }
    const std::int32_t n = std::min(remaining, readSize);
    // The buffer grows but never shrinks, so only the returned count tells how many bytes are
    // valid. A 10000-byte file read by 8192 gives 8192, then 1808 in a buffer still 8192 long,
    // then 0.
    if (static_cast<std::int32_t>(buffer.size()) < n) buffer.resize(static_cast<size_t>(n));
    const qint64 got = m_file->read(reinterpret_cast<char*>(buffer.data()), n);
    if (got <= 0) {
        Dispose();
        return 0;
    }
    m_pos += static_cast<std::int32_t>(got);
    return static_cast<std::int32_t>(got);
}

void cBinaryFileStream::Dispose()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

std::int32_t cCRC32::GetByteArrayCrc32(const std::vector<std::uint8_t>& buffer) const
{
    if (buffer.size() > 32767) vb::Raise(6, QStringLiteral("GetByteArrayCrc32"));
    // An empty vector may give a null pointer, for which zlib returns 0, also the CRC of no bytes.
    const uLong c = crc32(0L, buffer.data(), static_cast<uInt>(buffer.size()));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c));
}

std::int32_t cCRC32::GetFileCrc32(cBinaryFileStream& stream) const
{
    uLong c = crc32(0L, Z_NULL, 0);
    std::vector<std::uint8_t> buffer(8192);
    for (;;) {
        const std::int32_t n = stream.Read(buffer, 8192);
        if (n <= 0) break;
        c = crc32(c, buffer.data(), static_cast<uInt>(n));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c));
}

std::vector<std::uint8_t> MD5::MD5StringArray(const QString& strInput)
{
    if (strInput.size() > 32767) vb::Raise(6, QStringLiteral("MD5StringArray"));
    const QByteArray bytes = vb::ToCp1252(strInput);
    // A question mark that was not in the text marks a character the code page lacks. The shared
    // index relies on one byte for each character.
    for (int i = 0; i < strInput.size(); ++i)
        if (bytes.at(i) == '?' && strInput.at(i) != QLatin1Char('?')) vb::Raise(6, QStringLiteral("MD5StringArray"));
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    out.push_back(0);
    return out;
}

QString MD5::CalculateMD5(const QString& strMessage)
{
    std::vector<std::uint8_t> bytes = MD5StringArray(strMessage);
    // Drops the closing 0, which would otherwise be hashed with the text.
    bytes.pop_back();
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())),
                                 QCryptographicHash::Md5)
            .toHex());
}

vb::Variant MD5::SHA256(const vb::Variant& sMessage)
{
    const QString text = sMessage.ToString();
    QByteArray bytes;
    bytes.reserve(text.size());
    // No code page is involved, so no character is refused here, unlike in MD5StringArray.
    for (const QChar c : text) bytes.append(static_cast<char>(c.unicode() & 0xFF));
    return vb::Variant(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

bool MD5::compareStrings(const QString& strToCompare, const QString& strOriginal)
{
    // strOriginal is a digest, not a text, and must be in lower case to match.
    return SHA256(vb::Variant(strToCompare)).ToString() == strOriginal;
}

XAVORA_REGISTER_CLASS(UlvShared, cBinaryFileStream, cBinaryFileStream)
XAVORA_REGISTER_CLASS(UlvShared, cCRC32, cCRC32)
XAVORA_REGISTER_CLASS(UlvShared, MD5, MD5)
