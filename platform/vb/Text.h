#pragma once
// Windows-1252 text files with CR LF lines, as the system reads and writes them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vb {

// The characters of the code page's bytes 0x80-0x9F, where it differs from
// Latin-1; the five bytes it leaves undefined stand for themselves.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character of one byte of the code page.
inline char16_t Cp1252Char(unsigned char byte)
{
    return byte - 0x80u < 0x20u ? kCp1252High[byte - 0x80] : char16_t(byte);
}

// Text as the code page's bytes, the inverse of FromCp1252 for every character
// the code page holds (the five undefined bytes included); each character it
// cannot hold becomes "?".  How every text file for outside programs is written.
QByteArray ToCp1252(const QString& text);
// Bytes of the code page as text.
QString FromCp1252(QByteArrayView bytes);

// A text file from outside written in UTF-16 (it begins with the byte-order
// mark of either byte order, as a spreadsheet's "Unicode text" does) as the
// same text in UTF-8 behind its byte-order mark; any other bytes as they are.
// Whoever reads such a file by its bytes (cutting its lines at their line
// feeds) takes them through this first.
QByteArray OutsideTextBytes(QByteArray bytes);

// How a text file from outside (an import file, a list), through
// OutsideTextBytes, was written, found once for the whole file: UTF-8 when it
// begins with the byte-order mark (markSize is then 3, the mark being no part
// of its text) or when it is valid UTF-8 and holds bytes past ASCII;
// otherwise the Windows code page.
struct OutsideTextForm {
    bool utf8 = false;
    qsizetype markSize = 0;
};
OutsideTextForm OutsideTextFormOf(QByteArrayView bytes);
// Bytes of such a file (the whole or a line of it, the mark left out) as
// text in the form found for the file.
QString FromOutsideText(QByteArrayView bytes, OutsideTextForm form);
// A whole file's bytes as text: its form found (UTF-16 too), then read in it.
QString FromOutsideText(QByteArrayView bytes);

// Lines ended by CR LF, CR or LF.  A last line without an ending is kept; a
// final ending does not make an empty last line.
QStringList SplitLines(const QString& text);
// Each line followed by CR LF.
QString JoinLinesCrLf(const QStringList& lines);

// Whole files.  Errors: 53 (File not found), 75 (Path/File access error), 76 (Path not found),
// 52 (Bad file name or number) for an empty path.
QString ReadTextFile(const QString& path);
QStringList ReadTextLines(const QString& path);
// A text file from outside, read in the form it was written in (see
// OutsideTextFormOf); errors as ReadTextFile.
QString ReadOutsideTextFile(const QString& path);
QStringList ReadOutsideTextLines(const QString& path);
void WriteTextFile(const QString& path, const QString& text);          // replaces the file
void WriteTextLines(const QString& path, const QStringList& lines);    // CR LF after every line
void AppendTextLines(const QString& path, const QStringList& lines);

} // namespace vb
