#include "libs/shared/digests/FileSeal.h"

#include "libs/shared/state/Identify.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QByteArrayView>
#include <QStringList>
#include <algorithm>
#include <array>

namespace ulvshared {

namespace {

// The seal word table, held scrambled so the words do not stand in the
// program file as plain text.  Character i of a word is stored XOR (0x5A + i).
const std::array<const char*, 16> kScrambledWords = {
    "\x1b\x08\x14",
    "\x18\x12\x0e\x1e\x16",
    "\x19\x1e\x18\x1c\x0c",
    "\x1e\x1a\x11\x0e\x11\x11",
    "\x1f\x17\x18\x18\x0c",
    "\x1c\x12\x0e",
    "\x1d\x14\x0e\x0e\x1b",
    "\x12\x1a\x06\x18\x12",
    "\x13\x0d\x05",
    "\x10\x0e\x12\x14\x0e\x1a\x32",
    "\x11\x1a\x10\x18",
    "\x16\x1a\x0e\x1e\x16",
    "\x17\x1a\x0c\x11\x1b",
    "\x14\x1e\x08\x09\x12\x1a",
    "\x15\x1a\x17",
    "\x0a\x14\x0c\x11\x1f\x0d",
};

const std::array<QString, 16>& sealWords()
{
    static const std::array<QString, 16> words = [] {
        std::array<QString, 16> w;
        for (std::size_t n = 0; n < kScrambledWords.size(); ++n) {
            QString word;
            const char* s = kScrambledWords[n];
            for (int i = 0; s[i] != '\0'; ++i)
                word += QChar(static_cast<char16_t>((static_cast<unsigned char>(s[i]) ^ (0x5A + i)) & 0xFF));
            w[n] = word;
        }
        return w;
    }();
    return words;
}

// A bare file name is in the program folder; anything with a folder is a path.
QString nativeFileOf(const QString& fileNameOrPath)
{
    if (!fileNameOrPath.contains(QLatin1Char('\\')) && !fileNameOrPath.contains(QLatin1Char('/')))
        return os::nativePath(os::joinPath(AppPath(), fileNameOrPath));
    return os::nativePath(fileNameOrPath);
}

QString bodyText(const QStringList& lines)
{
    return lines.mid(0, lines.size() - 1).join(QStringLiteral("\r\n"));
}

} // namespace

std::int32_t CalcCRC16(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return qChecksum(QByteArrayView(vb::ToCp1252(text)), Qt::ChecksumIso3309);
}

QString ChecksumWords(std::int32_t value)
{
    const auto& words = sealWords();
    QStringList parts;
    for (int shift = 12; shift >= 0; shift -= 4)
        parts << words[static_cast<std::size_t>((value >> shift) & 0xF)];
    return parts.join(QLatin1Char(' '));
}

std::int32_t ReadChecksumWords(const QString& sealLine)
{
    const QStringList parts = sealLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return -1;
    const auto& words = sealWords();
    std::int32_t value = 0;
    for (const QString& part : parts) {
        const auto it = std::find(words.begin(), words.end(), part);
        if (it == words.end())
            return -1;
        value = (value << 4) | static_cast<std::int32_t>(it - words.begin());
    }
    return value;
}

namespace {

// Reads a sealed file's lines with the reader given: body and seal line, or
// False for a missing file (body empty, seal line "Bogus").
bool readSealedFile(QString& body, QString& sealLine, const QString& fileNameOrPath,
                    QStringList (*readLines)(const QString&))
{
    const QString file = nativeFileOf(fileNameOrPath);
    if (fileNameOrPath.isEmpty() || !os::fileExists(file)) {
        body.clear();
        sealLine = QStringLiteral("Bogus");
        return false;
    }
    const QStringList lines = readLines(file);
    body = bodyText(lines);
    sealLine = lines.isEmpty() ? QString() : lines.last();
    return true;
}

} // namespace

bool ReadSumFile(QString& body, QString& sealLine, const QString& fileNameOrPath)
{
    // The program writes its sealed files in the code page (WriteUlvFileChecksum):
    // read back the same way, whatever their letters happen to look like.
    return readSealedFile(body, sealLine, fileNameOrPath, &vb::ReadTextLines);
}

bool ReadOutsideSumFile(QString& body, QString& sealLine, const QString& fileNameOrPath)
{
    return readSealedFile(body, sealLine, fileNameOrPath, &vb::ReadOutsideTextLines);
}

void WriteUlvFileChecksum(const QString& fileName, const QString& path)
{
    const QString file = fileName.isEmpty() ? os::nativePath(path)
                                            : os::nativePath(os::joinOriginalPath(path, fileName));
    if (file.isEmpty() || !os::fileExists(file))
        return;
    QStringList lines = vb::ReadTextLines(file);
    if (lines.size() < 2)
        return;  // no body
    const QString seal = ChecksumWords(CalcCRC16(bodyText(lines)));
    lines.last() = seal;
    // Written beside the file and swapped in: the file is never half sealed.
    os::replaceFile(file, vb::ToCp1252(vb::JoinLinesCrLf(lines)));
}

bool IsFileSealValid(const QString& fileNameOrPath)
{
    QString body, seal;
    if (!ReadSumFile(body, seal, fileNameOrPath))
        return false;
    const std::int32_t value = ReadChecksumWords(seal);
    return value >= 0 && value == CalcCRC16(body);
}

} // namespace ulvshared
