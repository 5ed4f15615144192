// Windows-1252 text and text files with CR LF lines.
#include "platform/vb/Text.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace vb {

namespace {

// The byte of one character of the code page, "?" for one it cannot hold.
char Cp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return char(0x80 + i);
    return '?';
}

// 76 when the folder does not exist, else the given number.
[[noreturn]] void RaiseFileError(const QString& path, long number, const QString& source)
{
    if (path.isEmpty())
        Raise(52, source);
    const QFileInfo info(path);
    if (!info.dir().exists())
        Raise(76, source);
    Raise(number, source);
}

QByteArray ReadAll(const QString& path)
{
    const QString source = QStringLiteral("ReadTextFile");
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        RaiseFileError(path, 53, source);
    if (info.isDir())
        Raise(75, source);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Raise(75, source);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        Raise(57, source);
    return bytes;
}

void WriteBytes(const QString& path, const QByteArray& bytes, bool append)
{
    const QString source = append ? QStringLiteral("AppendTextLines") : QStringLiteral("WriteTextFile");
    if (path.isEmpty())
        Raise(52, source);
    if (QFileInfo(path).isDir())
        Raise(75, source);
    if (append) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            RaiseFileError(path, 75, source);
        if (f.write(bytes) != bytes.size())
            Raise(57, source);
        return;
    }
    // Written beside the old file and swapped in, so a failed write leaves it intact.
    WorkingFile f(path);
    if (!f.Open())
        RaiseFileError(path, 75, source);
    if (f.Write(bytes) != bytes.size() || !f.Commit())
        Raise(75, source);
}

} // namespace

QByteArray ToCp1252(const QString& text)
{
    const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (at[i] < 0x80 || (at[i] >= 0xA0 && at[i] <= 0xFF))) ++i;
    if (i == n) return text.toLatin1();   // Latin-1 outside 0x80-0x9F: the same bytes
    QByteArray bytes(n, Qt::Uninitialized);
    char* to = bytes.data();
    for (qsizetype k = 0; k < i; ++k) to[k] = char(at[k]);
    qsizetype j = i;
    for (; i < n; ++i) {
        const char16_t u = at[i];
        // A character beyond the first 65,536 is two units: one "?" for it.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(at[i + 1])) ++i;
        to[j++] = Cp1252Byte(u);
    }
    bytes.truncate(j);
    return bytes;
}

QString FromCp1252(QByteArrayView bytes)
{
    // Latin-1 but for 0x80-0x9F: widened at once, then those put right.
    QString text = QString::fromLatin1(bytes);
    char16_t* at = reinterpret_cast<char16_t*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (at[i] - 0x80u < 0x20u) at[i] = kCp1252High[at[i] - 0x80];
    return text;
}

namespace {

// Whether bytes are UTF-8 throughout (no overlong form, no surrogate, none
// past U+10FFFF) and hold at least one byte past ASCII.
bool Utf8BeyondAscii(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool beyond = false;
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, sizeof word);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyond = true;
        qsizetype more;
        unsigned char low = 0x80, high = 0xBF;   // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, low = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) more = 2;
        else if (c == 0xED) more = 2, high = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) more = 2;
        else if (c == 0xF0) more = 3, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else if (c == 0xF4) more = 3, high = 0x8F;
        else return false;
        if (i + more >= n) return false;   // cut short at the end
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (qsizetype k = 2; k <= more; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return beyond;
}

} // namespace

namespace {

// The byte order of a UTF-16 text by its byte-order mark; none without one.
enum class Utf16Order { None, Little, Big };

Utf16Order Utf16OrderOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE")) return Utf16Order::Little;
    if (bytes.startsWith("\xFE\xFF")) return Utf16Order::Big;
    return Utf16Order::None;
}

// The text of UTF-16 bytes after their mark (an odd last byte is no character).
QString FromUtf16(QByteArrayView bytes, Utf16Order order)
{
    const qsizetype units = (bytes.size() - 2) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
    char16_t* at = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < units; ++i, p += 2)
        at[i] = order == Utf16Order::Little ? char16_t(p[0] | (p[1] << 8)) : char16_t((p[0] << 8) | p[1]);
    return text;
}

} // namespace

QByteArray OutsideTextBytes(QByteArray bytes)
{
    const Utf16Order order = Utf16OrderOf(bytes);
    if (order == Utf16Order::None) return bytes;
    return QByteArrayLiteral("\xEF\xBB\xBF") + FromUtf16(bytes, order).toUtf8();
}

OutsideTextForm OutsideTextFormOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return {true, 3};
    return {Utf8BeyondAscii(bytes), 0};
}

QString FromOutsideText(QByteArrayView bytes, OutsideTextForm form)
{
    return form.utf8 ? QString::fromUtf8(bytes) : FromCp1252(bytes);
}

QString FromOutsideText(QByteArrayView bytes)
{
    if (const Utf16Order order = Utf16OrderOf(bytes); order != Utf16Order::None) return FromUtf16(bytes, order);
    const OutsideTextForm form = OutsideTextFormOf(bytes);
    return FromOutsideText(bytes.sliced(form.markSize), form);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString JoinLinesCrLf(const QStringList& lines)
{
    QString r;
    for (const QString& l : lines) {
        r += l;
        r += QLatin1String("\r\n");
    }
    return r;
}

QString ReadTextFile(const QString& path) { return FromCp1252(ReadAll(path)); }
QStringList ReadTextLines(const QString& path) { return SplitLines(ReadTextFile(path)); }
QString ReadOutsideTextFile(const QString& path) { return FromOutsideText(ReadAll(path)); }
QStringList ReadOutsideTextLines(const QString& path) { return SplitLines(ReadOutsideTextFile(path)); }
void WriteTextFile(const QString& path, const QString& text) { WriteBytes(path, ToCp1252(text), false); }
void WriteTextLines(const QString& path, const QStringList& lines) { WriteBytes(path, ToCp1252(JoinLinesCrLf(lines)), false); }
void AppendTextLines(const QString& path, const QStringList& lines) { WriteBytes(path, ToCp1252(JoinLinesCrLf(lines)), true); }

} // namespace vb
