#pragma once
// Reading an import file as text lines, and LIKE patterns built from outside
// text.
#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace ImportText {

// The lines of a text file, read in the form it was written in (UTF-16 with
// its byte-order mark, UTF-8 or the Windows code page, found once for the
// file: vb::OutsideTextBytes, vb::OutsideTextFormOf; a byte-order mark is no
// part of its first line).  CR LF, LF or CR ends a
// line; no trailing empty line for a final line end.  A file that cannot be
// opened raises 53 "File not found".
QStringList ReadLines(const QString& strPath);

// A text file read whole: its bytes (a UTF-16 file's as UTF-8) and where
// each of its lines (as ReadLines cuts them, the byte-order mark left out)
// lies in them, without a
// text made for the file or for each line.  A line is given as a view of
// its bytes, to be compared with the ASCII of codes and numbers.  In the
// Windows code page a byte is a character (vb::Cp1252Char); in a UTF-8 file
// (utf8) a byte past ASCII is part of one (vb::FromOutsideText makes text).
struct TextLines {
    struct Span {
        qsizetype from;
        qsizetype size;
    };
    QByteArray bytes;
    std::vector<Span> spans;
    bool utf8 = false;

    qsizetype size() const { return qsizetype(spans.size()); }
    bool isEmpty() const { return spans.empty(); }
    QLatin1String line(qsizetype i) const
    {
        const Span& s = spans[static_cast<std::size_t>(i)];
        return QLatin1String(bytes.constData() + s.from, s.size);
    }
};
// The file's text and lines; raises as ReadLines does.
std::shared_ptr<const TextLines> ReadTextLines(const QString& strPath);

// While one lives, ReadLines and ReadTextLines read each file once: a further call for the
// same path gives the lines the first call read.  Held by a caller that reads
// one file twice in a row (its check, then its reading), the file not
// written between.
class KeptLines {
public:
    KeptLines();
    ~KeptLines();
    KeptLines(const KeptLines&) = delete;
    KeptLines& operator=(const KeptLines&) = delete;
};
// Whether a KeptLines lives.
bool LinesKept();

// Whether a reader may read part of its file on a thread of its own beside
// the calling thread: with more than two processors.  With fewer, all of
// it is read on the calling thread, to the same result.  A test may say
// otherwise: 1 beside, 0 on the calling thread, -1 as the processors say.
bool ReadBeside();
void SetReadBeside(int mode);

// Text for inside a LIKE pattern between apostrophes: apostrophes doubled and
// the pattern characters * ? # [ taken literally.
QString LikeLiteral(const QString& text);

} // namespace ImportText
